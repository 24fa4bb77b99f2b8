#pragma once
// A listed record of the project's elements, as the lists of the structure give them and the pickers behind the
// host (shell::Pickers) show them.
#include <cstdint>
#include <string>
#include <vector>

namespace shell {

// One listed record: its record number and its name without surrounding blanks. Rows follow record order.
struct ElementRow {
    int16_t RecordNo = 0;
    std::string Name;
    std::string number() const { return std::to_string(RecordNo); } // the record number as list text
};
using ElementList = std::vector<ElementRow>;

} // namespace shell
