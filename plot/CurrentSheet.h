#pragma once
// Making a named drawing sheet current: its entry in the project's sheet index Sheets.dat (found, or appended
// with the default size when the sheet has none) fills SheetSize, SheetTitleTexts, state::Project.SheetNo and
// CurrentSheetEntry, and the sheet frame and view window follow from the size.
#include <string>

// A blank name changes nothing. Without an open project nothing is written.
void LoadSheetRecord(const std::string& sheetName);
