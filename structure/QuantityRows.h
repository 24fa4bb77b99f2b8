#pragma once
// What the slab and structure operations ask of the project's steel quantities (Iron.MDB): rows of a slab or
// of one structure are removed with their element, and rows keyed by a record number follow that element
// when a delete moves it to a lower number. The rows live in the quantities store; a project without a store
// file has no rows, so nothing is done and no store is made. A store that cannot be opened is reported once:
// the moves that follow a failed delete in the same operation pass over it quietly. A change that fails is
// rolled back whole and the user is told.
#include <string>

namespace structure {

// Removes every quantity row of slab number slabNo (nothing for 0).
void DeleteSlabQuantityRows(const std::string& projectFolder, int slabNo);
// Removes every quantity row of one beam structure of a slab (names trimmed, letter case aside).
void DeleteStructureQuantityRows(const std::string& projectFolder, const std::string& slabName,
                                 const std::string& structureName);

// One renumbering of quantity keys. With fromStructureNo 0 every row of slab fromSlabNo moves to slab
// toSlabNo; otherwise only the rows of structure fromStructureNo of slab fromSlabNo move to structure
// toStructureNo of the same slab.
struct QuantityKeyChange {
    int fromSlabNo = 0;
    int toSlabNo = 0;
    int fromStructureNo = 0;
    int toStructureNo = 0;
};
// Called once per moved slab or structure, in ascending order of the old number, after the element's files
// have moved, so the new number is always free when its rows arrive.
void RekeyQuantityRows(const std::string& projectFolder, const QuantityKeyChange& change);

} // namespace structure
