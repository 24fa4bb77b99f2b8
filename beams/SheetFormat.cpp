#include "beams/SheetFormat.h"

#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "shell/Globals.h"

#include <algorithm>

namespace beams {

namespace {
std::string trim(std::string_view s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}
} // namespace

std::string FormatNo(float value, std::string_view mask)
{
    std::string s = rt::Str(value);
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    const auto p1 = mask.find('#');
    if (mask.empty() || p1 == std::string_view::npos) return s;
    const auto p2 = mask.rfind('#');
    const auto dot = mask.find('.');
    const std::size_t decimals = (dot == std::string_view::npos || dot > p2) ? 0 : p2 - dot;
    const auto point = s.find('.');
    if (point != std::string::npos) {
        std::string intPart = s.substr(0, point);
        std::string frac = s.substr(point + 1);
        frac = frac.substr(0, std::min(frac.size(), decimals));
        frac.append(decimals - frac.size(), '0');
        if (intPart.empty()) intPart = "0";
        s = decimals == 0 ? intPart : intPart + "." + frac;
    } else if (decimals > 0) {
        s += "." + std::string(decimals, '0');
    }
    const std::size_t width = p2 - p1 + 1;
    if (s.size() > width) s = s.substr(s.size() - width);
    else s = std::string(width - s.size(), ' ') + s;
    return std::string(p1, ' ') + s + std::string(mask.size() - p2 - 1, ' ');
}

std::string FormatSt(std::string_view text, std::string_view mask)
{
    const auto p1 = mask.find('\\');
    if (p1 == std::string_view::npos) return std::string(text);
    const auto p2 = mask.find('\\', p1 + 1);
    if (p2 == std::string_view::npos) return std::string(text);
    const std::size_t width = p2 - p1 + 1;
    std::string field(text.substr(0, std::min(text.size(), width)));
    field.append(width - field.size(), ' ');
    return std::string(p1, ' ') + field + std::string(mask.size() - p2 - 1, ' ');
}

std::string CalculationSheetName(std::string_view slabName, std::string_view beamName, std::string_view ext)
{
    std::string name = trim(slabName) + "_" + trim(beamName);
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 32 || u == 127) c = '_';
    }
    for (std::size_t p = name.find(".."); p != std::string::npos; p = name.find("..")) name[p] = '_';
    return name + std::string(ext);
}

std::string CalculationSheetPath(const std::string& projectPath, std::string_view slabName,
                                 std::string_view beamName, std::string_view ext)
{
    return rt::JoinPath(rt::JoinPath(projectPath, TmpDirName), CalculationSheetName(slabName, beamName, ext));
}

} // namespace beams
