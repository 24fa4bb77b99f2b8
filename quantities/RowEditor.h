#pragma once
// The engine of the quantity row editor: which element a choice of tab and option means, the element's rows
// as fixed-column list lines, saving a changed or a new row, deleting one or all, and the list position kept
// in record 18 of the project's DEFPARAM.DAT. The window (quantities/forms/SteelUpd) only shows and collects.
#include "quantities/SteelQuantities.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quantities {

constexpr int MaxListRows = 500;
constexpr int ListLineLength = 87;

// The element whose rows are edited: the first 10 characters of its rows' keys.
struct EditedElement {
    int16_t kind = 0;
    int16_t slab = 0;
    int16_t element = 0;
    std::string key() const { return ElementKey(kind, slab, element); }
};

// The element of a tab (1 extra items, 2 slab, 3 foundation) and option, with the slab's record number and the
// record number chosen in the beam, column-group, footing-group or neck-group list of that option.
EditedElement ElementOfChoice(int editMode, int option, int slabNo, int chosenRecord);
// True for the column-group families, whose rows carry sheet 0 in their key (extra items option 2, slab
// option 4).
bool IsColumnGroupFamily(int editMode, int option);

// One list line: running number "#### ", key "\23456789012345678\ ", general "  #  ", quantity " ##### ",
// diameter "  ##.## ", length " ####.## ", steel type " # ", shape " # ", two blanks and the description
// without leading blanks, cut or padded to 25. 87 characters.
std::string ListLine(int rowNo, const SteelRow& row);

// The element's rows in key order, at most MaxListRows (cut is set when there were more).
struct RowList {
    std::vector<std::string> keys;
    std::vector<std::string> lines;
    bool cut = false;
};
RowList FillRowList(IronStore& store, const EditedElement& element);

// The values the field panel shows and gives back, as texts.
struct RowFields {
    std::string sheet;
    std::string quantity;
    std::string diameter;
    std::string length;
    std::string shape;
    std::string description;
    int16_t steelType = 2;
};
// The fields of a stored row (numbers without leading blanks, every digit the row holds).
RowFields FieldsOfRow(const SteelRow& row);
// The fields of a new row: sheet (0 for the column-group families), quantity 0, length 0, diameter 8, shape 1,
// steel type 2, description " ".
RowFields NewRowFields(bool columnGroupFamily, int16_t sheet);

// NothingCounted: a quantity, diameter or length not above 0 (a row that counts no steel is never stored). Gone: the
// row was deleted meanwhile, and nothing was saved.
enum class SaveOutcome { Saved, NotANumber, NothingCounted, KeyTooWide, Failed, Gone };

// Saves a changed row: starts from the row as stored under its key, takes the quantity, diameter, length, steel
// type and description from the fields, and keeps every value whose text is as it was shown. One transaction. A
// row no longer stored under its key is not brought back (Gone).
SaveOutcome SaveChangedRow(IronStore& store, const std::string& key, const RowFields& shown, const RowFields& typed);
// Saves a new row of the element on the typed sheet: its bar number follows the highest in use on that same
// sheet (or in the project, by BarMarkNumbering), so its key is always new. general is the tab (EditMode).
SaveOutcome SaveNewRow(IronStore& store, const EditedElement& element, int16_t general, const RowFields& typed,
                       int32_t* barNo = nullptr);
// Deletes the listed rows of keys in one transaction; the number deleted (0 when none was there any more).
int DeleteRows(IronStore& store, const std::vector<std::string>& keys);

// Record 18 of DEFPARAM.DAT: the list position kept between sessions (0 when the record has no flag "1").
int ReadListPosition(const std::string& projectFolder);
void WriteListPosition(const std::string& projectFolder, int position);

} // namespace quantities
