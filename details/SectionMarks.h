#pragma once
// The mark that pairs a beam's cross-section with its cut on the elevation. A section's label begins with the
// pair's mark, the same number or letters on both sides of a dash ("1-1", "A-A"), which the cut mark on the
// elevation repeats; the rest of the label is the engineer's title ("1-1 Beam B3"). A label without such a first
// word is its own cut mark, as the engineer typed it.
#include <string>

namespace details {

// The pair's mark a label begins with ("1-1" of "1-1 Beam B3"), empty when its first word is not one: one to
// four letters or digits, a dash and the same again.
std::string SectionPairMark(const std::string& label);
// What the elevation writes at a span's cut for the label its section carries: the pair's mark, or else the
// whole label, trimmed.
std::string CutMarkText(const std::string& label);
// The pair's mark of number n: "n-n".
std::string PairMarkOf(int n);

} // namespace details
