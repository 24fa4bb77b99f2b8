/*
 * Moves the project's general record between the fixed-layout data file, a ProjectData working
 * copy and the program-wide state in state::Project and the sheet view. decode and encode are
 * mirror images over one set of byte offsets, with the reading and writing routines built on top
 * of them. The current slab and sheet are not part of ProjectData: they pass directly between the
 * record and state::Project, so a write stores whatever is current at that moment. Reading can
 * also make the record's sheet the current one, while refreshing and copying take care to keep the
 * current slab and sheet.
 */
#include "app/ProjectRecord.h"

#include "sheets/CurrentSheet.h"
#include "sheets/SheetOperations.h"
#include "state/Project.h"
#include "app/GnSubs.h"
#include "drawing/DrawingGlobals.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>

namespace app {

namespace {

// The fields follow each other without gaps, each offset being the previous one plus its field's
// size: titles 6 + 8 * 30 = 246, dates 246 + 2 * 10 = 266, view window 380 + 8 * 4 = 412, sheet
// name 601 + 10 = 611, the record length. Byte 0 holds the flag.
constexpr std::size_t OffUnitSystem = 1, OffCurrency = 3, OffTitles = 6, OffDates = 246, OffHeaders = 266,
                      OffShortTexts = 356, OffViewWindow = 380, OffDataSource = 412, OffBarMarks = 511,
                      OffReportLine = 513, OffReportNumber = 543, OffReportNote = 545, OffSoil = 575,
                      OffSlabName = 579, OffSlabNo = 599, OffSheetName = 601;
// Changing a width shifts the offsets behind it and the record length, and files already stored
// would then be read wrongly.
constexpr std::size_t CurrencyWidth = 3, TitleWidth = 30, DateWidth = 10, HeaderWidth = 30, ShortWidth = 12,
                      DataSourceWidth = 99, ReportWidth = 30, SlabNameWidth = 20, SheetNameWidth = 10;

const char* const FileName = ProjectRecordFileName;

// The record keeps the first SheetNameWidth characters of the current sheet's name: a longer name comes back cut
// and is found again by them in the index (the first such sheet), rather than made a new, empty sheet of the cut name.
std::string WholeSheetName(const std::string& projectFolder, const std::string& stored)
{
    // A name found in the index as it stands wins, so a sheet really called by the short name is
    // never swapped for a longer one.
    if (sheets::FindSheetEntry(projectFolder, stored) != 0) return stored;
    const std::string cut = platform::UCase(stored);
    // Only names above ten characters can have been cut. The first ten are trimmed on the right
    // because the stored name was trimmed as well: "Elevation north" is cut to "Elevation " and
    // comes in as "Elevation". Without the trim the two would not match.
    for (const std::string& n : sheets::LiveSheetNames(projectFolder))
        if (n.size() > SheetNameWidth && platform::UCase(platform::RTrim(n.substr(0, SheetNameWidth))) == cut) return n;
    return stored;
}

} // namespace

// Rows are those of the project data table, grouped as in its TextOfRow. Rows 17, 19 and 21, and
// numbers outside 1 to 21, give 0.
std::size_t StoredTextWidth(int row)
{
    if (row >= 1 && row <= 8) return TitleWidth;
    if (row == 9 || row == 10) return DateWidth;
    if (row >= 11 && row <= 13) return HeaderWidth;
    if (row == 14 || row == 15) return ShortWidth;
    if (row == 16) return DataSourceWidth;
    if (row == 18 || row == 20) return ReportWidth;
    return 0;
}

namespace {

// Writes the current slab and sheet into a record.
void PutCurrentSlabAndSheet(platform::Record& rec)
{
    // Only these three fields are touched, so a record copied from another project keeps its flag
    // and its other data.
    rec.setText(OffSlabName, SlabNameWidth, state::Project.SlabName);
    rec.setI16(OffSlabNo, state::Project.SlabNo);
    rec.setText(OffSheetName, SheetNameWidth, state::Project.SheetName);
}

} // namespace

ProjectData ProjectDataFromGlobals()
{
    // The counterpart of StoreProjectDataInGlobals. A field added to one has to be added to the
    // other as well, or a later save writes a stale or default value for it.
    ProjectData d;
    d.UnitSystem = state::Project.UnitSystem;
    d.ProjectCurrency = state::Project.Currency;
    d.ProjectTitleLines = state::Project.TitleLines;
    d.ProjectDates = state::Project.Dates;
    d.ProjectHeaderLines = state::Project.HeaderLines;
    d.ProjectShortTexts = state::Project.ShortTexts;
    // Element 0 is a filler that makes the rest 1-based: 1 to 4 the sheet, 5 to 8 the view. The
    // storing routine unpacks them in the same order.
    d.ViewWindow = {0.0f,
                    drawing::SheetView.window.sheet.xmin, drawing::SheetView.window.sheet.ymin, drawing::SheetView.window.sheet.xmax, drawing::SheetView.window.sheet.ymax,
                    drawing::SheetView.window.view.xmin,  drawing::SheetView.window.view.ymin,  drawing::SheetView.window.view.xmax,  drawing::SheetView.window.view.ymax};
    d.ProjectDataSource = state::Project.DataSource;
    d.BarMarkNumbering = state::Project.BarMarkNumbering;
    d.ProjectReportLine = state::Project.ReportLine;
    d.ProjectReportNumber = state::Project.ReportNumber;
    d.ProjectReportNote = state::Project.ReportNote;
    d.SoilBearingCapacity = state::Project.SoilBearingCapacity;
    return d;
}

void StoreProjectDataInGlobals(const ProjectData& d)
{
    state::Project.UnitSystem = d.UnitSystem;
    state::Project.Currency = d.ProjectCurrency;
    state::Project.TitleLines = d.ProjectTitleLines;
    state::Project.Dates = d.ProjectDates;
    state::Project.HeaderLines = d.ProjectHeaderLines;
    state::Project.ShortTexts = d.ProjectShortTexts;
    // This replaces the window of the sheet view too; a caller that wants to keep the view on
    // screen must save and restore it, as RefreshProjectData does.
    const auto& v = d.ViewWindow;
    drawing::SheetView.window.sheet = {v[1], v[2], v[3], v[4]};
    drawing::SheetView.window.view = {v[5], v[6], v[7], v[8]};
    state::Project.DataSource = d.ProjectDataSource;
    state::Project.BarMarkNumbering = d.BarMarkNumbering;
    state::Project.ReportLine = d.ProjectReportLine;
    state::Project.ReportNumber = d.ProjectReportNumber;
    state::Project.ReportNote = d.ProjectReportNote;
    state::Project.SoilBearingCapacity = d.SoilBearingCapacity;
}

ProjectRecord ProjectRecord::decode(const platform::Record& in)
{
    // Works on a copy, as the input is const and a record shorter than 611 bytes has to be
    // lengthened before the fields at its end can be read.
    platform::Record rec = in;
    if (rec.size() < static_cast<std::size_t>(Length)) rec.resize(Length);
    ProjectRecord r;
    ProjectData& d = r.Data;
    r.Flag = static_cast<char>(rec.u8(0));
    d.UnitSystem = rec.i16(OffUnitSystem);
    d.ProjectCurrency = rec.rawText(OffCurrency, CurrencyWidth);
    // Title k starts at 6 + 30 * (k - 1): title 8 at 216, ending at 246 where the dates begin. The
    // texts keep their padding here; ReadProjectData trims them.
    for (std::size_t k = 1; k <= 8; ++k) d.ProjectTitleLines[k] = rec.rawText(OffTitles + TitleWidth * (k - 1), TitleWidth);
    for (std::size_t k = 1; k <= 2; ++k) d.ProjectDates[k] = rec.rawText(OffDates + DateWidth * (k - 1), DateWidth);
    for (std::size_t k = 1; k <= 3; ++k)
        d.ProjectHeaderLines[k] = rec.rawText(OffHeaders + HeaderWidth * (k - 1), HeaderWidth);
    for (std::size_t k = 1; k <= 2; ++k)
        d.ProjectShortTexts[k] = rec.rawText(OffShortTexts + ShortWidth * (k - 1), ShortWidth);
    for (std::size_t k = 1; k <= 8; ++k) d.ViewWindow[k] = rec.f32(OffViewWindow + 4 * (k - 1));
    d.ProjectDataSource = rec.rawText(OffDataSource, DataSourceWidth);
    d.BarMarkNumbering = rec.i16(OffBarMarks);
    d.ProjectReportLine = rec.rawText(OffReportLine, ReportWidth);
    d.ProjectReportNumber = rec.i16(OffReportNumber);
    d.ProjectReportNote = rec.rawText(OffReportNote, ReportWidth);
    d.SoilBearingCapacity = rec.f32(OffSoil);
    r.SlabName = rec.rawText(OffSlabName, SlabNameWidth);
    r.SlabNo = rec.i16(OffSlabNo);
    r.SheetName = rec.rawText(OffSheetName, SheetNameWidth);
    return r;
}

void ProjectRecord::encode(platform::Record& rec) const
{
    if (rec.size() < static_cast<std::size_t>(Length)) rec.resize(Length);
    const ProjectData& d = Data;
    // The flag is written as it stands in the object. Its initial value is not '1', so a caller
    // has to set it, or the record will not count as live when read back.
    rec.setU8(0, static_cast<uint8_t>(Flag));
    rec.setI16(OffUnitSystem, d.UnitSystem);
    rec.setText(OffCurrency, CurrencyWidth, d.ProjectCurrency);
    for (std::size_t k = 1; k <= 8; ++k) rec.setText(OffTitles + TitleWidth * (k - 1), TitleWidth, d.ProjectTitleLines[k]);
    for (std::size_t k = 1; k <= 2; ++k) rec.setText(OffDates + DateWidth * (k - 1), DateWidth, d.ProjectDates[k]);
    for (std::size_t k = 1; k <= 3; ++k)
        rec.setText(OffHeaders + HeaderWidth * (k - 1), HeaderWidth, d.ProjectHeaderLines[k]);
    for (std::size_t k = 1; k <= 2; ++k)
        rec.setText(OffShortTexts + ShortWidth * (k - 1), ShortWidth, d.ProjectShortTexts[k]);
    for (std::size_t k = 1; k <= 8; ++k) rec.setF32(OffViewWindow + 4 * (k - 1), d.ViewWindow[k]);
    rec.setText(OffDataSource, DataSourceWidth, d.ProjectDataSource);
    rec.setI16(OffBarMarks, d.BarMarkNumbering);
    rec.setText(OffReportLine, ReportWidth, d.ProjectReportLine);
    rec.setI16(OffReportNumber, d.ProjectReportNumber);
    rec.setText(OffReportNote, ReportWidth, d.ProjectReportNote);
    rec.setF32(OffSoil, d.SoilBearingCapacity);
    rec.setText(OffSlabName, SlabNameWidth, SlabName);
    rec.setI16(OffSlabNo, SlabNo);
    rec.setText(OffSheetName, SheetNameWidth, SheetName);
}

bool OpenProjectDataFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    try {
        // A number chosen here goes back to the caller through the reference, and the caller has
        // to close it after a successful open.
        if (FileNo < 1) FileNo = static_cast<int16_t>(platform::FreeFile());
        // Frees the number first, in case the caller still has a file open on it.
        platform::Close(FileNo);
        RecLen = ProjectRecord::Length;
        if (platform::Trim(Folder).empty()) return false;
        platform::OpenRandom(FileNo, platform::JoinPath(Folder, FileName), RecLen);
        // The count is returned in 16 bits, so it is capped: 40000 records give 32767, where a
        // plain cast would turn negative.
        RecCount = static_cast<int16_t>(std::min<long>(platform::RecordCount(FileNo), INT16_MAX));
        return true;
    } catch (const platform::RuntimeError&) {
        platform::CloseQuietly(FileNo);
        return false;
    }
}

void ReadProjectData(int16_t& found, const std::string& Folder, ProjectData& d, int16_t keepSlabAndSheet)
{
    found = 0;
    int16_t fileNo = 0, recLen = 0, count = 0;
    // Reading never writes: a project without its data file is not given an empty one.
    const bool exists = !platform::Trim(Folder).empty() && platform::FileExists(platform::JoinPath(Folder, FileName));
    bool opened = exists && OpenProjectDataFile(fileNo, Folder, recLen, count);
    platform::Record rec(ProjectRecord::Length);
    // Built after the open, when fileNo has its number, so that the file is let go on each way
    // out, including an error raised by GetRecord.
    platform::ScopedFile file(fileNo);
    // A file that exists but holds no record counts as not found.
    if (opened && count != 0) {
        rec = platform::GetRecord(fileNo, 1);
        if (rec.isLive()) {
            ProjectRecord r = ProjectRecord::decode(rec);
            ProjectData v = r.Data;
            // Texts lose their trailing blanks only; the data source is trimmed below.
            v.ProjectCurrency = platform::RTrim(v.ProjectCurrency);
            for (std::size_t k = 1; k <= 8; ++k) v.ProjectTitleLines[k] = platform::RTrim(v.ProjectTitleLines[k]);
            for (std::size_t k = 1; k <= 2; ++k) v.ProjectDates[k] = platform::RTrim(v.ProjectDates[k]);
            for (std::size_t k = 1; k <= 3; ++k) v.ProjectHeaderLines[k] = platform::RTrim(v.ProjectHeaderLines[k]);
            for (std::size_t k = 1; k <= 2; ++k) v.ProjectShortTexts[k] = platform::RTrim(v.ProjectShortTexts[k]);
            v.ProjectReportLine = platform::RTrim(v.ProjectReportLine);
            v.ProjectReportNote = platform::RTrim(v.ProjectReportNote);
            // Assigned in one step after the trimming, so a record that is not live leaves the
            // caller's values in place as defaults.
            d = v;
            // With a nonzero keepSlabAndSheet the current slab and sheet stay, which
            // RefreshProjectData needs because it writes them into the record next.
            if (keepSlabAndSheet == 0) {
                state::Project.SlabName = r.SlabName;
                state::Project.SlabNo = r.SlabNo;
                state::Project.SheetName = r.SheetName;
            }
            found = 1;
        }
    }
    // Letter case is kept: paths are compared without regard to it wherever they are compared.
    d.ProjectDataSource = platform::Trim(d.ProjectDataSource);
    // Runs even when no record was found: the names already in state::Project are then trimmed and
    // their sheet is loaded.
    if (keepSlabAndSheet == 0) {
        state::Project.SlabName = platform::Trim(state::Project.SlabName);
        state::Project.SheetName = platform::Trim(state::Project.SheetName);
        // A record without a sheet name gets the first sheet; the record itself is written only by a save.
        if (state::Project.SheetName.empty()) state::Project.SheetName = "Sheet1";
        // The name is looked up in state::Project.Path, not in Folder, so the open project's path
        // has to be set before a call with keepSlabAndSheet 0. It must also come before the load,
        // which needs the whole name.
        state::Project.SheetName = WholeSheetName(state::Project.Path, state::Project.SheetName);
        // A damaged record's name that cannot name a sheet ("a/b", "x:") makes no sheet current.
        if (sheets::IsValidSheetName(state::Project.SheetName)) sheets::LoadSheetRecord(state::Project.SheetName);
        else state::Project.SheetName.clear();
    }
}

bool WriteProjectData(const std::string& Folder, const ProjectData& d)
{
    int16_t fileNo = 0, recLen = 0, count = 0;
    if (!OpenProjectDataFile(fileNo, Folder, recLen, count)) return false;
    bool ok = true;
    try {
        // The old record serves as the base that encode writes over.
        platform::Record rec = platform::GetRecord(fileNo, 1);
        ProjectRecord r;
        r.Flag = '1';
        r.Data = d;
        // Slab and sheet come from the current state, not from d, so they must be right before the
        // call.
        r.SlabName = state::Project.SlabName;
        r.SlabNo = state::Project.SlabNo;
        r.SheetName = state::Project.SheetName;
        r.encode(rec);
        platform::PutRecord(fileNo, 1, rec);
    } catch (const platform::RuntimeError&) {
        ok = false;
    }
    // A separate try, so that the file is closed even after a failed write. An error at the close
    // also makes the result false, since data may reach the disk only then.
    try {
        platform::Close(fileNo);
    } catch (const platform::RuntimeError&) {
        ok = false;
    }
    return ok;
}

bool RefreshProjectData()
{
    if (platform::Trim(state::Project.Path).empty()) return false;
    // The globals serve as a fallback for a project without a live record. When there is one, the
    // read below replaces d, and the globals then take the record's values.
    ProjectData d = ProjectDataFromGlobals();
    d.ViewWindow = {}; // the record's own view window is written back, not the sheet editor's
    int16_t found = 0;
    ReadProjectData(found, state::Project.Path, d, 1);
    // StoreProjectDataInGlobals puts the record's window into the sheet view; restoring the saved
    // one keeps the user's view where it was.
    drawing::ViewWindows keepView = drawing::SheetView.window;
    StoreProjectDataInGlobals(d);
    drawing::SheetView.window = keepView;
    return WriteProjectData(state::Project.Path, d);
}

bool CopyProjectRecord(const std::string& sourceFolder, const std::string& targetFolder)
{
    if (platform::Trim(sourceFolder).empty() || platform::Trim(targetFolder).empty()) return false;
    std::string source = platform::JoinPath(sourceFolder, FileName);
    if (!platform::FileExists(source)) return false;
    // The file would be copied onto itself, so this counts as done and the record is left as it
    // is, slab and sheet included.
    if (SamePath(sourceFolder, targetFolder)) return true;
    std::string bytes;
    if (!platform::ReadWholeFile(source, bytes)) return false;
    // An empty source has no record to adjust and is copied as an empty file.
    if (!bytes.empty()) {
        // A file shorter than one record is filled up with zero bytes, as the line below takes a
        // full 611 bytes from it.
        if (bytes.size() < static_cast<std::size_t>(ProjectRecord::Length)) bytes.resize(ProjectRecord::Length, '\0');
        platform::Record rec(std::vector<uint8_t>(bytes.begin(), bytes.begin() + ProjectRecord::Length));
        PutCurrentSlabAndSheet(rec);
        // Only the first record is replaced: in a file of 1222 bytes, those from 611 on are copied
        // unchanged.
        std::copy(rec.bytes().begin(), rec.bytes().end(), bytes.begin());
    }
    // The target is replaced as a whole, so a failed write does not leave a half-copied record
    // behind.
    return platform::WriteFileAtomic(platform::ResolvePath(platform::JoinPath(targetFolder, FileName)), bytes);
}

} // namespace app
