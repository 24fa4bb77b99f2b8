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

void LoadSheetRecord(const std::string& sheetName, bool addMissing)
{
    // A nameless entry would be a live record that no reader of the index ever counts.
    std::string wanted = platform::UCase(platform::Trim(sheetName));
    if (wanted.empty() || platform::Trim(state::Project.Path).empty()) return;

    const std::string index = platform::JoinPath(state::Project.Path, "Sheets.dat");
    if (!addMissing && !platform::FileExists(index)) {
        // Read only: no index is made for a sheet that has none.
        state::Project.SheetNo = 1;
        drawing::SheetView.sheetSize = SheetSizeData{200, 100, 2, 1, 1, 1, 1};
        state::Project.SheetTitleTexts.assign(8, std::string());
        CurrentSheetEntry = SheetIndexRecord{};
        sheets::records::SetSheetDefaults();
        return;
    }
    // What a copy to this sheet or a rewrite of it cut short left beside its files goes as it is opened.
    if (addMissing) sheets::RemoveSheetTemporaries(state::Project.Path, wanted);
    int fileNo = platform::FreeFile();
    platform::OpenRandom(fileNo, index, SheetIndexRecord::Length);
    platform::ScopedFile file(fileNo);
    long count = platform::RecordCount(fileNo);
    long found = 0;
    for (long i = 1; i <= count && found == 0; ++i) {
        SheetIndexRecord e = SheetIndexRecord::decode(platform::GetRecord(fileNo, i));
        if (e.isLive() && platform::UCase(platform::Trim(e.Name)) == wanted) found = i;
    }
    long no = found != 0 ? found : count + 1;
    state::Project.SheetNo = platform::CIntClamped(static_cast<double>(no));
    platform::Record rec = platform::GetRecord(fileNo, no);
    if (found == 0) {
        drawing::SheetView.sheetSize = SheetSizeData{200, 100, 2, 1, 1, 1, 1};
        state::Project.SheetTitleTexts.assign(8, std::string());
        SheetIndexRecord e = SheetIndexRecord::decode(rec);
        e.Flag = '1';
        e.Name = sheetName;
        e.SheetLength = drawing::SheetView.sheetSize.length;
        e.SheetWidth = drawing::SheetView.sheetSize.width;
        e.MarginA = drawing::SheetView.sheetSize.marginA;
        e.MarginB = drawing::SheetView.sheetSize.marginB;
        e.MarginC = drawing::SheetView.sheetSize.marginC;
        e.MarginD = drawing::SheetView.sheetSize.marginD;
        e.Orientation = static_cast<int16_t>(drawing::SheetView.sheetSize.orientation);
        for (std::size_t k = 1; k <= 7; ++k) e.Titles[k].clear();
        e.encode(rec);
        if (addMissing) platform::PutRecord(fileNo, no, rec);
        CurrentSheetEntry = e;
    } else {
        SheetIndexRecord e = SheetIndexRecord::decode(rec);
        drawing::SheetView.sheetSize = SheetSizeData{e.SheetLength, e.SheetWidth, static_cast<float>(e.Orientation),
                                  e.MarginA,     e.MarginB,    e.MarginC,
                                  e.MarginD};
        state::Project.SheetTitleTexts.assign(8, std::string());
        for (std::size_t k = 1; k <= 7; ++k) state::Project.SheetTitleTexts[k] = e.Titles[k];
        CurrentSheetEntry = e;
    }
    file.close();
    sheets::records::SetSheetDefaults();
}
