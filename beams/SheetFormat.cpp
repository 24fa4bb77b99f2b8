/*
 * Formats numbers and texts into masked fields through basedll, either as single strings or
 * appended to a growing sheet text, and builds the sheet's file name and its path in the work
 * folder.
 */
#include "beams/SheetFormat.h"

#include "BASEDLL/Formatting.h"
#include "platform/Paths.h"
#include "state/Program.h"


namespace beams {

namespace {
// Strips spaces only; text of nothing but spaces gives an empty string.
std::string trim(std::string_view s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}
} // namespace

std::string FormatNo(float value, std::string_view mask) { return basedll::FormatNumberByMask(value, mask); }

std::string FormatSt(std::string_view text, std::string_view mask) { return basedll::FormatTextInField(text, mask); }

SheetText& SheetText::no(float value, const basedll::NumberField& mask)
{
    basedll::AppendNumberInField(text_, value, mask);
    return *this;
}

SheetText& SheetText::st(std::string_view text, std::string_view mask)
{
    basedll::AppendTextInField(text_, text, mask);
    return *this;
}

std::string CalculationSheetName(std::string_view slabName, std::string_view beamName, std::string_view ext)
{
    std::string name = trim(slabName) + "_" + trim(beamName);
    for (char& c : name) {
        // Where char is signed, bytes above 127 would be negative and pass the < 32 test, turning
        // accented letters into "_".
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 32 || u == 127) c = '_';
    }
    // Each pass replaces the first dot of a pair and searches again from the start, so "a...b"
    // becomes "a_..b", then "a__.b".
    for (std::size_t p = name.find(".."); p != std::string::npos; p = name.find("..")) name[p] = '_';
    return name + std::string(ext);
}

std::string CalculationSheetPath(const std::string& projectPath, std::string_view slabName,
                                 std::string_view beamName, std::string_view ext)
{
    return platform::JoinPath(platform::JoinPath(projectPath, state::Program.TmpDirName), CalculationSheetName(slabName, beamName, ext));
}

} // namespace beams
