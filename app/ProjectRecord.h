#pragma once
// The project's general record: record 1 of GEN.CST in the project folder, 611 bytes. The record's fields are
// known to the rest of the program through the current project (state/Project.h).
#include "platform/Record.h"

#include <array>
#include <cstdint>
#include <string>

namespace app {

constexpr const char* ProjectRecordFileName = "GEN.CST";

// Fields 2 to 32 of the record: what ReadProjectData fills and WriteProjectData stores. Arrays are 1-based.
struct ProjectData {
    int16_t UnitSystem = 1;
    std::string ProjectCurrency;
    std::array<std::string, 9> ProjectTitleLines;
    std::array<std::string, 3> ProjectDates;
    std::array<std::string, 4> ProjectHeaderLines;
    std::array<std::string, 3> ProjectShortTexts;
    std::array<float, 9> ViewWindow{}; // 1..4 the sheet rectangle, 5..8 the view window (xmin, ymin, xmax, ymax)
    std::string ProjectDataSource;
    int16_t BarMarkNumbering = 2;
    std::string ProjectReportLine;
    int16_t ProjectReportNumber = 1;
    std::string ProjectReportNote;
    float SoilBearingCapacity = 0.0f;
};

// The program-wide variables of the record, gathered and stored back.
ProjectData ProjectDataFromGlobals();
void StoreProjectDataInGlobals(const ProjectData& d);

// The record as stored: texts blank-padded to their widths.
struct ProjectRecord {
    static constexpr int Length = 611;
    char Flag = '\0';
    ProjectData Data;
    std::string SlabName;   // 20
    int16_t SlabNo = 0;
    std::string SheetName;  // 10

    bool isLive() const { return Flag == '1'; }
    static ProjectRecord decode(const platform::Record& rec);
    void encode(platform::Record& rec) const;
};

// Opens GEN.CST of the folder on FileNo (below 1: a free number). Never raises: when the file cannot be
// opened (no folder given, folder missing, no access) it returns false with RecCount as the caller set it and
// nothing open on FileNo.
bool OpenProjectDataFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount);

// Reads record 1 into d; found 1 when the record is live (otherwise d is unchanged). The data source comes back
// trimmed, letter case as stored. With keepSlabAndSheet 0 the record's slab and sheet become current
// (state::Project.SlabName, state::Project.SlabNo, state::Project.SheetName), a blank sheet name becomes "Sheet1" (written back into a
// file that has a record) and the sheet is looked up with LoadSheetRecord; a name that cannot name a sheet
// (sheets::IsValidSheetName) is cleared and makes no sheet current.
void ReadProjectData(int16_t& found, const std::string& Folder, ProjectData& d, int16_t keepSlabAndSheet);
// Stores d, the current slab and sheet and the live flag into record 1; the record's other bytes stay.
// False when the file cannot be opened or written.
bool WriteProjectData(const std::string& Folder, const ProjectData& d);
// The characters the record keeps of the text shown in row `row` (1..21) of the project data table: a longer
// text would be cut as it is written. 0 for a number row.
std::size_t StoredTextWidth(int row);
// Stores the current slab and sheet into the open project's record; its other fields stay as read.
bool RefreshProjectData();

// Copies another project's GEN.CST (a template or a project the user chose) over the target project's one,
// keeping the target's current slab and sheet (state::Project.SlabName, state::Project.SlabNo, state::Project.SheetName): a foreign
// slab number would point into the wrong CIELS.DAT. False when the source is missing or the copy fails; the
// target is then unchanged.
bool CopyProjectRecord(const std::string& sourceFolder, const std::string& targetFolder);

} // namespace app
