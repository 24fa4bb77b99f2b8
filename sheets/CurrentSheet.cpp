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
    std::string wanted = rt::UCase(rt::Trim(sheetName));
    if (wanted.empty() || rt::Trim(state::Project.Path).empty()) return;

    const std::string index = rt::JoinPath(state::Project.Path, "Sheets.dat");
    if (!addMissing && !rt::FileExists(index)) {
        // Read only: no index is made for a sheet that has none.
        state::Project.SheetNo = 1;
        drw::SheetView.sheetSize = SheetSizeData{200, 100, 2, 1, 1, 1, 1};
        state::Project.SheetTitleTexts.assign(8, std::string());
        CurrentSheetEntry = SheetIndexRecord{};
        drw::SetSheetDefaults();
        return;
    }
    // What a copy to this sheet or a rewrite of it cut short left beside its files goes as it is opened.
    if (addMissing) sheets::RemoveSheetTemporaries(state::Project.Path, wanted);
    int fileNo = rt::FreeFile();
    rt::OpenRandom(fileNo, index, SheetIndexRecord::Length);
    rt::ScopedFile file(fileNo);
    long count = rt::RecordCount(fileNo);
    long found = 0;
    for (long i = 1; i <= count && found == 0; ++i) {
        SheetIndexRecord e = SheetIndexRecord::decode(rt::GetRecord(fileNo, i));
        if (e.isLive() && rt::UCase(rt::Trim(e.Name)) == wanted) found = i;
    }
    long no = found != 0 ? found : count + 1;
    state::Project.SheetNo = rt::CIntClamped(static_cast<double>(no));
    rt::Record rec = rt::GetRecord(fileNo, no);
    if (found == 0) {
        drw::SheetView.sheetSize = SheetSizeData{200, 100, 2, 1, 1, 1, 1};
        state::Project.SheetTitleTexts.assign(8, std::string());
        SheetIndexRecord e = SheetIndexRecord::decode(rec);
        e.Flag = '1';
        e.Name = sheetName;
        e.SheetLength = drw::SheetView.sheetSize.length;
        e.SheetWidth = drw::SheetView.sheetSize.width;
        e.MarginA = drw::SheetView.sheetSize.marginA;
        e.MarginB = drw::SheetView.sheetSize.marginB;
        e.MarginC = drw::SheetView.sheetSize.marginC;
        e.MarginD = drw::SheetView.sheetSize.marginD;
        e.Orientation = static_cast<int16_t>(drw::SheetView.sheetSize.orientation);
        for (std::size_t k = 1; k <= 7; ++k) e.Titles[k].clear();
        e.encode(rec);
        if (addMissing) rt::PutRecord(fileNo, no, rec);
        CurrentSheetEntry = e;
    } else {
        SheetIndexRecord e = SheetIndexRecord::decode(rec);
        drw::SheetView.sheetSize = SheetSizeData{e.SheetLength, e.SheetWidth, static_cast<float>(e.Orientation),
                                  e.MarginA,     e.MarginB,    e.MarginC,
                                  e.MarginD};
        state::Project.SheetTitleTexts.assign(8, std::string());
        for (std::size_t k = 1; k <= 7; ++k) state::Project.SheetTitleTexts[k] = e.Titles[k];
        CurrentSheetEntry = e;
    }
    file.close();
    drw::SetSheetDefaults();
}
