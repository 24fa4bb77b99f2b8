#pragma once
// Making a named drawing sheet current: its entry in the project's sheet index Sheets.dat (found, or appended
// with the default size when the sheet has none) fills drawing::SheetView.sheetSize, SheetTitleTexts, state::Project.SheetNo and
// CurrentSheetEntry, and the sheet frame and view window follow from the size.
#include <string>

// A blank name changes nothing. Without an open project nothing is written. With addMissing false (a plot, which
// only reads) a sheet without an entry takes the default size in memory and the index is not written.
void LoadSheetRecord(const std::string& sheetName, bool addMissing = true);
