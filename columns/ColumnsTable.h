#pragma once
// What the columns table does with the files, without a window: the rows it shows, the check and the save of
// its rows, the delete, the preparation from the beams, the copy from another slab, the necks taken from the
// current slab, the take-down of loads from chosen slabs, and the texts of its lists.
#include "columns/ColumnFiles.h"
#include "columns/ColumnLoads.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace columns {

// One row of the grid: the ten cells.
struct ColumnRow {
    std::string name;          // as stored (a save cuts or pads it to 10 characters)
    float shape = 1;
    float length = 0;
    float nd = 0;
    float moment = 0;
    std::array<float, 5> dims{};   // a..e
};

// The length of a new row: the current slab's floor height, or for the necks the foundation depth of
// FOOTSSET.DAT (200 when 0 or missing).
float DefaultColumnLength(int16_t ForFootsCols1);

// The columns file of the current slab (ForFootsCols1 0) or of the necks; empty when there is no current slab or
// it is not in the project.
std::string CurrentColumnsPath(int16_t ForFootsCols1);

// Rows 1..count: the default row (name = row number, shape 1, the default length) where the file has no live
// record, else the record's values.
std::vector<ColumnRow> LoadColumnRows(const std::string& path, int count, float defaultLength);

// The first row (1-based) whose trimmed name is empty, shape or length 0, or whose dimensions fail
// ChkSectionDims; 0 when every row is complete.
int FirstIncompleteRow(const std::vector<ColumnRow>& rows);

// Writes row j over old record j (a zero record beyond the old end), so fields the table does not show are
// kept, each live; the whole file through TMPFIL renamed over the columns file. False, with the old file whole,
// when that fails.
bool SaveColumnRows(const std::string& path, const std::vector<ColumnRow>& rows);

// Delete: the columns file and the group file of the level, with the groups' quantity rows and placed sections.
void DeleteLevelColumns(int16_t ForFootsCols1);
// Prepare from the beams (slab level): delete the slab's columns and groups, then transfer the beam loads.
TransferResult PrepareColumnsFromBeams();
// The necks of an empty FCOLUMNS.DAT: a copy of the current slab's columns, or from its beams when it has none.
TransferResult NecksFromCurrentSlab();

// The copy panel.
struct SlabListItem {
    int recordNo = 0;
    std::string line;    // name 20, 3 blanks, description 30, 3 blanks, floor height 8
    std::string name;    // the 20-character name as stored
};
std::vector<SlabListItem> CopyPanelSlabs();
// One line per record of a slab's columns file: name 8, shape 3, length 5, BeamsLoad 6, a..e 4 each, one
// blank before each number.
std::vector<std::string> CopyPanelColumnLines(int slabRecordNo);
enum class CopyResult { Copied, NothingChosen, SameSlab, NoSlab, WriteFailed };
constexpr int CopyFailedLine = 1669;   // GNRL: the copy could not be written, the level is unchanged
// Copies the chosen records (1-based numbers, in record order) of a slab's columns over the level's columns,
// renumbered from 1 and live, through TMPFIL renamed over the columns file; only then do the level's old groups
// go (with their quantity rows and placed sections). WriteFailed, with everything as it was, when the new file
// cannot be put in place. written = the records written.
CopyResult CopyColumnsFromSlab(const std::string& sourceSlabName, int sourceSlabNo, const std::vector<int>& chosen,
                               int16_t ForFootsCols1, int& written);

// Loads down from slabs: for every live, named column of the current slab, Nd := its BeamsLoad + the BeamsLoad of
// the first live same-named column of each chosen slab (record numbers). Returns the columns changed.
int TakeLoadsDown(const std::vector<int>& chosenSlabs);
// The loads-down list: one line per live slab other than the current one (name 20, 2 blanks, description 20,
// 2 blanks, floor height 8, 2 blanks, repetitions 8).
std::vector<SlabListItem> LoadsDownSlabs();

// Str(x) cut or padded to a width (the list columns).
std::string ListNumber(double v, std::size_t width);

} // namespace columns
