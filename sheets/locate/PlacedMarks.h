#pragma once
// The located marks of a project's elements (a beam's elevation mark and span entries, a column or footing
// group's mark) and the quantity rows that go with them (a beam's rows, a slab's rib rows), held against the
// located items on the project's sheets. The Locate commands keep them in step: an element is marked, and has
// its rows, while an item of it is placed on some sheet.
#include "quantities/SteelQuantities.h"
#include "sheets/records/SheetRecords.h"

#include <string>
#include <vector>

namespace sheets::locate {

// A located item about to leave a sheet: the sheet's name, its record there and what it holds.
struct LeavingItem {
    std::string sheet;
    long record = 0;
    sheets::records::SheetItemRecord item;
};

// Items and their rows leave together, both or neither: the quantity rows that only the leaving items keep (a
// beam's rows while no other elevation of it is placed, a slab's rib rows while no other main rib of it is) go
// first, in one transaction, and the items then leave by what needs no room (their flags where they stand, their
// sheet's files removed or renamed over). A store that cannot take the change (a full disk) changes nothing and
// false is returned: the items stay. The rows taken come back in taken, to be put back (PutRowsBack) should the
// items stay after all. A project without a store has no rows to take, and none is made; a store that cannot be
// opened is told and taken as holding none (the next opening of the project mends what stays).
bool TakeRowsOfLeavingItems(const std::vector<LeavingItem>& leaving, std::vector<quantities::SteelRow>& taken);
// Rows taken out, put back in one transaction; what cannot go back now the next opening of the project stores
// again where an item needs it (RepairPlacedMarks).
void PutRowsBack(const std::vector<quantities::SteelRow>& rows);
// The live located items of a sheet of the current project (the quantity rows of an element follow these kinds).
std::vector<LeavingItem> LocatedItemsOf(const std::string& sheet);

// After located items left the project without their command (their sheet was deleted or copied over): the marks
// and rows of their elements follow the items still placed on other sheets.
void FollowRemovedItems(const std::vector<sheets::records::SheetItemRecord>& removed);

// Clears the marks and rows of the current project that no item on any sheet needs: what a placement or a
// deletion cut short by a kill or a failure can leave (the commands write marks and rows before an item and
// remove them after it, so an item is never left without them). A beam elevation placed without its rows (a
// store that lost its last commits to a power loss, a project of an older build) gets them stored, and one whose
// rows are no longer those of its bars (detailed again and cut short before they followed) gets its bars
// numbered again (FollowBeamBars). Run when a project is opened. Writes nothing when all is in step, and nothing
// in a folder that cannot be written. Returns the number of elements mended.
int RepairPlacedMarks();

} // namespace sheets::locate
