/*
 * Turns stored group data into the short texts and counts a picker shows, each function working
 * from its arguments alone.
 */
#include "columns/GroupPicker.h"

#include "columns/ColumnTexts.h"
#include "platform/Text.h"
#include "columns/SectionDimensions.h"

namespace columns {

namespace {

// One line and the rest of a text, as the picker breaks it.
std::pair<std::string, std::string> Break(const std::string& t)
{
    if (t.size() <= 38) return {t, std::string()};
    // The comma stays on the line it ends, so a comma at index 40 gives a line of 41 characters.
    // The search starts at 37, so no earlier comma is considered.
    std::size_t comma = t.find(',', 37);   // character 38 is index 37
    if (comma != std::string::npos) return {t.substr(0, comma + 1), t.substr(comma + 1)};
    return {t.substr(0, 38), t.substr(38)};
}

} // namespace

std::array<std::string, 3> SplitMemberNames(const std::string& memberNames)
{
    std::array<std::string, 3> lines;
    auto [first, rest] = Break(platform::Trim(memberNames));
    lines[0] = first;
    if (rest.size() <= 38) {
        lines[1] = rest;
        return lines;
    }
    auto [second, third] = Break(rest);
    lines[1] = second;
    lines[2] = third;
    return lines;
}

std::string DefaultSectionTitle(int listPosition, int language)
{
    return ColumnText(language == 2 ? TxtSecondTitle : TxtDefaultTitle) + std::to_string(listPosition);
}

int ShownDimensionCount(int kind)
{
    if (kind == 0) kind = 1;
    // A kind outside 1 to 7 gives 0 and never indexes the table.
    return kind >= 1 && kind <= 7 ? SectionDimCounts[static_cast<std::size_t>(kind)] : 0;
}

} // namespace columns
