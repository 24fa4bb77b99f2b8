#include "sheets/CurrentSheet.h"

#include "sheets/records/SheetIndexRecord.h"
#include "state/Project.h"
#include "drawing/DrawingGlobals.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include "sheets/records/SheetFiles.h"
#include "sheets/SheetOperations.h"

using sheets::records::SheetIndexRecord;

namespace {

const drawing::SheetSizeData DefaultSheetSize{200, 100, 2, 1, 1, 1, 1};

// The entry of a sheet read into `v`; with addMissing the index gets the entry of a sheet that has none (and what
// a cut-short copy or rewrite left beside its files goes). False for a blank name, no open project, or a sheet
// without an entry whose name cannot be added.
bool ReadEntry(const std::string& sheetName, bool addMissing, sheets::SheetEntry& v)
{
    // A nameless entry would be a live record that no reader of the index ever counts.
    std::string wanted = platform::UCase(platform::Trim(sheetName));
    if (wanted.empty() || platform::Trim(state::Project.Path).empty()) return false;

    const std::string index = platform::JoinPath(state::Project.Path, "Sheets.dat");
    sheets::SheetEntry e;
    if (!addMissing && !platform::FileExists(index)) {
        // Read only: no index is made for a sheet that has none.
        e.number = 1;
        e.size = DefaultSheetSize;
        sheets::records::SetSheetDefaults(e.size, e.frame, e.window);
        v = e;
        return true;
    }
    // What a copy to this sheet or a rewrite of it cut short left beside its files goes as it is opened.
    if (addMissing) sheets::RemoveSheetTemporaries(state::Project.Path, wanted);
    int fileNo = platform::FreeFile();
    platform::OpenRandom(fileNo, index, SheetIndexRecord::Length);
    platform::ScopedFile file(fileNo);
    long count = platform::RecordCount(fileNo);
    long found = 0;
    for (long i = 1; i <= count && found == 0; ++i) {
        SheetIndexRecord r = SheetIndexRecord::decode(platform::GetRecord(fileNo, i));
        if (r.isLive() && platform::UCase(platform::Trim(r.Name)) == wanted) found = i;
    }
    // A name that cannot name a file (a damaged record naming "a/b") would add an entry no command can open or
    // delete.
    if (found == 0 && addMissing && !sheets::IsValidSheetName(sheetName)) return false;
    long no = found != 0 ? found : count + 1;
    e.number = platform::CIntClamped(static_cast<double>(no));
    platform::Record rec = platform::GetRecord(fileNo, no);
    if (found == 0) {
        e.size = DefaultSheetSize;
        SheetIndexRecord r = SheetIndexRecord::decode(rec);
        r.Flag = '1';
        r.Name = sheetName;
        r.SheetLength = e.size.length;
        r.SheetWidth = e.size.width;
        r.MarginA = e.size.marginA;
        r.MarginB = e.size.marginB;
        r.MarginC = e.size.marginC;
        r.MarginD = e.size.marginD;
        r.Orientation = static_cast<int16_t>(e.size.orientation);
        for (std::size_t k = 1; k <= 7; ++k) r.Titles[k].clear();
        r.encode(rec);
        if (addMissing) platform::PutRecord(fileNo, no, rec);
        e.entry = r;
    } else {
        SheetIndexRecord r = SheetIndexRecord::decode(rec);
        e.size = drawing::SheetSizeData{r.SheetLength, r.SheetWidth, static_cast<float>(r.Orientation), r.MarginA, r.MarginB,
                               r.MarginC,     r.MarginD};
        for (std::size_t k = 1; k <= 7; ++k) e.titles[k] = r.Titles[k];
        e.entry = r;
    }
    file.close();
    sheets::records::SetSheetDefaults(e.size, e.frame, e.window);
    v = e;
    return true;
}

} // namespace

namespace sheets {

void LoadSheetRecord(const std::string& sheetName, bool addMissing)
{
    sheets::SheetEntry e;
    if (!ReadEntry(sheetName, addMissing, e)) return;
    state::Project.SheetNo = e.number;
    state::Project.SheetTitleTexts = e.titles;
    sheets::records::CurrentSheetEntry = e.entry;
    drawing::SheetView.sheetSize = e.size;
    drawing::SheetView.frame = e.frame;
    drawing::SheetView.window = e.window;
}

bool ReadSheetEntry(const std::string& sheetName, SheetEntry& out) { return ReadEntry(sheetName, false, out); }

} // namespace sheets
