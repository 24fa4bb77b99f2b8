#pragma once
// The steel quantity rows of the footing groups (element kind 3 at the foundation level, slab -10): one row per
// bar set that has a length and, for a pile footing, one for the pile ties. The bar numbers go back into the
// group record only after the rows are committed, so a failure leaves the store and the record as they were.
#include <cstdint>
#include <string>

namespace foundations {

// Replaces the rows of footing group GroupNo of ProjectFolder/FootsGRP.Dat: the group's old rows (every sheet)
// go, its new rows take the bar numbers after the highest in use (per sheet: on the sheet the group's section is
// placed on, else the current one), and the numbers are written into BarMarkNos and
// TieMarkNo. The quantities are the counts times the repetitions (below 1 taken as 1), the pile ties as well.
// Result 0 when the group was live and its rows were stored; 1 otherwise (a deleted group, a store that did not
// open, a refused or failed write: old rows and record stay as they were).
void SaveFootsGrpIronQnt(const std::string& ProjectFolder, int16_t GroupNo, int16_t& Result);

// Every footing-group row (kind 3, slab -10) of every sheet, for when all groups are deleted or renumbered.
void DelAllFootsIronQnt(const std::string& ProjectFolder);

} // namespace foundations
