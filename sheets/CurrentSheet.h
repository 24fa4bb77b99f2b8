#pragma once
// Making a named drawing sheet current: its entry in the project's sheet index Sheets.dat (found, or appended
// with the default size when the sheet has none) fills drawing::SheetView.sheetSize, SheetTitleTexts, state::Project.SheetNo and
// sheets::records::CurrentSheetEntry, and the sheet frame and view window follow from the size. A reader that is not the editor
// (a plot) reads the same entry into a value of its own (sheets::ReadSheetEntry) and makes nothing current.
#include "drawing/DrawingGlobals.h"
#include "sheets/records/SheetIndexRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sheets {

// A blank name changes nothing, nor does a name IsValidSheetName refuses that has no entry (none is added).
// Without an open project nothing is written. With addMissing false (a plot, which
// only reads) a sheet without an entry takes the default size in memory and the index is not written.
void LoadSheetRecord(const std::string& sheetName, bool addMissing = true);

// A sheet's entry as LoadSheetRecord would make it current: its number in the index (the next free one when the
// sheet has no entry), its size, the frame inside its margins, its sheet and view windows (the whole sheet), its
// titles and the entry itself.
struct SheetEntry {
    int16_t number = 1;
    drawing::SheetSizeData size;
    drawing::SheetFrameRect frame;
    drawing::ViewWindows window;
    std::vector<std::string> titles = std::vector<std::string>(8);   // 1..7
    sheets::records::SheetIndexRecord entry;
};

// Reads a sheet's entry into `out` and writes nothing: no index is made, no entry added, no program-wide value
// set (a sheet without an entry takes the default size, as LoadSheetRecord with addMissing false). False, with
// `out` as it was, for a blank name or no open project.
bool ReadSheetEntry(const std::string& sheetName, SheetEntry& out);

} // namespace sheets
