#pragma once
// What the column group picker shows of a group, without its window: the member names on three lines, the
// default title of a section, and the dimension letters of a section kind.
#include <array>
#include <string>

namespace columns {

// The trimmed member list on three lines of about 38 characters, broken after the first comma at or after
// character 38 (or at 38 when there is none); the third line takes what remains.
std::array<std::string, 3> SplitMemberNames(const std::string& memberNames);

// The title of a group whose section title is blank: "Columns CR.S/Gr-C" followed by the list position
// (language 1), or the second-language prefix (language 2).
std::string DefaultSectionTitle(int listPosition, int language);

// The number of dimensions a section kind shows (kind 0 read as 1): 2, 1, 5, 4, 4, 5, 4.
int ShownDimensionCount(int kind);

} // namespace columns
