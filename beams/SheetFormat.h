#pragma once
// Number and text placement by masks for the beam calculation sheets: the library's number-mask formatter
// (cut, never rounded, right-aligned in the run of "#") and text-field formatter (between two "\"), with the
// numbers taken as the single-precision values the sheets hold.
#include "BASEDLL/Formatting.h"

#include <string>
#include <string_view>

namespace beams {

std::string FormatNo(float value, std::string_view mask);
std::string FormatSt(std::string_view text, std::string_view mask);

// A sheet's text built in one string (no string per number or line); every line ends with CR LF.
class SheetText {
public:
    SheetText& no(float value, const basedll::NumberField& mask); // FormatNo appended
    SheetText& st(std::string_view text, std::string_view mask); // FormatSt appended
    SheetText& put(std::string_view text)
    {
        text_.append(text);
        return *this;
    }
    SheetText& col5() { return put("    "); }
    SheetText& end() { return put("\r\n"); }
    SheetText& line(std::string_view text) { return put(text).end(); }
    const std::string& str() const { return text_; }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

// Safe file name of a beam's calculation sheet inside the work folder: Trim(slab) & "_" & Trim(beam) & ext,
// with every character that could leave the folder (path separators, drive colons, "..", control characters)
// replaced by "_". Every subsystem that opens the sheet must build the name through this function.
std::string CalculationSheetName(std::string_view slabName, std::string_view beamName, std::string_view ext);
// state::Project.Path/state::Program.TmpDirName/<name>.
std::string CalculationSheetPath(const std::string& projectPath, std::string_view slabName,
                                 std::string_view beamName, std::string_view ext);

} // namespace beams
