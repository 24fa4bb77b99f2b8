/*
 * Makes a sheet current: finds its entry in the project's Sheets.dat, or adds one, and copies it
 * into the global size, titles, entry and number. LoadSheetRecord searches the live records, then
 * takes either the stored or the new values. ApplySheetDefaults derives the frame and both view
 * windows from the global size, so it has to run after the size is loaded.
 */
#include "shell/CurrentSheet.h"

#include "plot/SheetIndexRecord.h"
#include "shell/Globals.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

// An unset sheet size takes its default; the frame lies inside the margins and both windows show the sheet.
void ApplySheetDefaults()
{
    if (SheetSize.Length == 0.0f) SheetSize.Length = 200.0f;
    if (SheetSize.Width == 0.0f) SheetSize.Width = 100.0f;
    // A 200 by 100 sheet with margins of 1 gets a frame from (1, 1) to (199, 99).
    SheetFrame.Left = SheetSize.MarginA;
    SheetFrame.Bottom = SheetSize.MarginD;
    SheetFrame.Right = SheetSize.Length - SheetSize.MarginB;
    SheetFrame.Top = SheetSize.Width - SheetSize.MarginC;
    for (int w = 0; w < 2; ++w) {
        // Window 0 fills positions 1..4 and window 1 positions 5..8, the lower corner before the
        // upper one.
        ViewWindow[static_cast<std::size_t>(1 + 4 * w)] = 0.0f;
        ViewWindow[static_cast<std::size_t>(2 + 4 * w)] = 0.0f;
        ViewWindow[static_cast<std::size_t>(3 + 4 * w)] = SheetSize.Length;
        ViewWindow[static_cast<std::size_t>(4 + 4 * w)] = SheetSize.Width;
    }
}

} // namespace

void LoadSheetRecord(const std::string& sheetName)
{
    // A nameless entry would be a live record that no reader of the index ever counts.
    std::string wanted = rt::UCase(rt::Trim(sheetName));
    if (wanted.empty() || rt::Trim(ProjectPath).empty()) return;

    int fileNo = rt::FreeFile();
    rt::OpenRandom(fileNo, rt::JoinPath(ProjectPath, "Sheets.dat"), SheetIndexRecord::Length);
    try {
        long count = rt::RecordCount(fileNo);
        long found = 0;
        // The first live match ends the search; letter case and outer blanks do not count.
        for (long i = 1; i <= count && found == 0; ++i) {
            SheetIndexRecord e = SheetIndexRecord::decode(rt::GetRecord(fileNo, i));
            if (e.isLive() && rt::UCase(rt::Trim(e.Name)) == wanted) found = i;
        }
        // A new entry goes after the last record; one that is no longer live is not reused.
        long no = found != 0 ? found : count + 1;
        CurrentSheetNo = rt::CIntClamped(static_cast<double>(no));
        rt::Record rec = rt::GetRecord(fileNo, no);
        if (found == 0) {
            SheetSize = SheetSizeValues{200.0f, 100.0f, 2, 1.0f, 1.0f, 1.0f, 1.0f};
            SheetTitleTexts.assign(8, std::string());
            SheetIndexRecord e = SheetIndexRecord::decode(rec);
            e.Flag = '1';
            e.Name = sheetName;
            e.SheetLength = SheetSize.Length;
            e.SheetWidth = SheetSize.Width;
            e.MarginA = SheetSize.MarginA;
            e.MarginB = SheetSize.MarginB;
            e.MarginC = SheetSize.MarginC;
            e.MarginD = SheetSize.MarginD;
            e.Orientation = SheetSize.Orientation;
            for (std::size_t k = 1; k <= 7; ++k) e.Titles[k].clear();
            e.encode(rec);
            rt::PutRecord(fileNo, no, rec);
            CurrentSheetEntry = e;
        } else {
            SheetIndexRecord e = SheetIndexRecord::decode(rec);
            SheetSize = SheetSizeValues{e.SheetLength, e.SheetWidth, e.Orientation, e.MarginA,
                                        e.MarginB,     e.MarginC,    e.MarginD};
            SheetTitleTexts.assign(8, std::string());
            for (std::size_t k = 1; k <= 7; ++k) SheetTitleTexts[k] = e.Titles[k];
            CurrentSheetEntry = e;
        }
    } catch (...) {
        // Without this the file would stay open when an error is passed on.
        rt::Close(fileNo);
        throw;
    }
    rt::Close(fileNo);
    // Zero sizes are replaced in the globals here; CurrentSheetEntry and the file keep the values
    // as read.
    ApplySheetDefaults();
}
