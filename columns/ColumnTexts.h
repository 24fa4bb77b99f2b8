#pragma once
// The messages of the column forms and runs beyond the column prompt blocks: lines 1341 onwards of
// the GNRL block (text k is line 1340 + k), each with its English text for a missing or blank line.
#include <string>

namespace columns {

enum ColumnTextId {
    TxtSlabNotInProject = 1,   // the current slab is not in CIELS.DAT
    TxtOverfullColumns = 2,    // more than 10 beams on a column (names follow)
    TxtSaveFailed = 3,         // the columns file could not be replaced
    TxtTooManyGroups = 4,      // a 51st group
    TxtTooManyMembers = 5,     // a 51st member of a group
    TxtSameSlabCopy = 6,       // copy into the slab it comes from
    TxtFileError = 7,          // a columns or groups file could not be read or written (the reason follows)
    TxtNoSettings = 8,         // COLSSET.DAT has no record
    TxtDefaultTitle = 9,       // default title of a group's cross-section, the list position follows
    TxtBadColumns = 10,        // grouping refused: a live column has an incomplete section (names follow)
    TxtColumnsCount = 11,      // the copy panel's count label, the number follows
    TxtSecondTitle = 12,       // default title in the letters of the right-to-left font of slot 2
    TxtSelectionMenu = 13,     // the columns table's menu that goes back to the start panel
};
constexpr int ColumnTextFirstLine = 1341;
constexpr int ColumnTextCount = 13;

std::string ColumnText(int id);

} // namespace columns
