#pragma once
// Drawing-sheet items placed from a slab's elements (beam elevations and sections, main-rib and column
// sections): each names the element in its first name and the slab in its second. When an element goes away
// or is replaced, every such item on every sheet of the project is freed, so no sheet keeps drawing it.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace structure {

// Frees (flag "0") every live item of the given kinds, from record 2 of every <sheet>.Sht in the project
// folder, whose second name is the slab and whose first name is the element (both trimmed, letter case
// aside); an empty element name frees the slab's items of those kinds whatever element they show.
// Returns the number of items freed. A sheet that cannot be opened, read or written keeps what it was not freed of,
// and the other sheets are freed all the same: with keptOn, its name (without .Sht) is added there, sheets in the
// order of their names; without, the first such fault is raised once every other sheet has been freed.
int FreePlacedItems(const std::string& projectFolder, const std::string& slabName, const std::string& elementName,
                    std::initializer_list<int16_t> kinds, std::vector<std::string>* keptOn = nullptr);

// The items of one beam structure: its elevation and its span sections.
int FreeStructureItems(const std::string& projectFolder, const std::string& slabName, const std::string& structureName,
                       std::vector<std::string>* keptOn = nullptr);

// One live placed item found on a sheet of the project.
struct PlacedItemRef {
    std::string sheet;   // the sheet's name (its file name without .Sht)
    long record = 0;
    int16_t kind = 0;
    float index = 0;     // X(6): a section's span or group index
    float location = 0;  // X(7): a beam section's cut, cm from the span's first support (0: its middle)
};
// The live items of the given kinds, on every sheet of the project, that show the element of the slab (names
// trimmed, letter case aside), sheet by sheet in the order of the sheet files' names. A located mark or a quantity row of the element is kept while this is not empty.
std::vector<PlacedItemRef> FindPlacedItems(const std::string& projectFolder, const std::string& slabName,
                                           const std::string& elementName, std::initializer_list<int16_t> kinds);

} // namespace structure
