#pragma once
// The bar-count list of a column section's shape ("2,4,4": the bars of each layer of the section, from the
// first layer on) split into its counts. The column report lists them; the column section drawings place their
// bar rows by them.
#include <string>
#include <vector>

namespace columns {

struct BarCounts {
    int total = 0;            // sum of the counts
    std::vector<int> counts;  // counts[0] is layer 1
    int count() const { return static_cast<int>(counts.size()); }
};

// Splits list (trimmed in place) at every ",": each item, trimmed, read as the decimal number its text starts
// with (0 when none) and rounded to a whole number, halves to the even one. Two commas in a row give a 0 entry,
// a comma at the very end adds no entry, an empty list gives none.
BarCounts SplitBarCounts(std::string& list);

} // namespace columns
