#pragma once
// The current project: its folder, the current slab, beam and sheet, and the project's general record
// (GEN.CST). The arrays are 1-based (element 0 unused).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace state {

// The most characters a new project's name takes: the width of the name field both new-project boxes hold.
constexpr int ProjectNameWidth = 50;

struct CurrentProject {
    std::string Path;               // the project's folder; empty when no project is open
    std::string FolderName;         // "<name>.prj"
    std::string DataSourcePath;     // the project the current one takes data from
    std::string FormPath;           // a form's copy of Path, taken as it loads

    std::string SlabName;
    int16_t SlabNo = 0;
    // The beam structure the beam forms work on: its record number in the current slab's BEAMS.<n> and its name
    // (upper case, blank-padded to 20; 20 blanks when none).
    int16_t BeamNo = 0;
    std::string BeamName;

    // The current drawing sheet (its size, frame and windows are the drawing kernel's: drawing/DrawingGlobals.h).
    std::string SheetName;
    int16_t SheetNo = 0;            // record number of the current sheet in Sheets.dat
    std::vector<std::string> SheetTitleTexts = std::vector<std::string>(8); // titles 1..7, 30 characters each

    // The general record.
    std::string Currency;
    std::array<std::string, 9> TitleLines;
    std::array<std::string, 3> Dates;          // "dd-mm-yyyy"
    std::array<std::string, 4> HeaderLines;
    std::array<std::string, 3> ShortTexts;
    std::string DataSource;
    int16_t BarMarkNumbering = 2;   // 1 per project, 2 per sheet
    std::string ReportLine;
    int16_t ReportNumber = 1;
    std::string ReportNote;
    int16_t UnitSystem = 1;
    float LengthUnitFactor = 1.0f;
    float SoilBearingCapacity = 0.0f;
};

inline CurrentProject Project;

} // namespace state
