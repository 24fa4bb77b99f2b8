#pragma once
// The located marks of a project's elements (a beam's elevation mark and span entries, a column or footing
// group's mark) and the quantity rows that go with them (a beam's rows, a slab's rib rows), held against the
// located items on the project's sheets. The Locate commands keep them in step: an element is marked, and has
// its rows, while an item of it is placed on some sheet.
#include "quantities/SteelQuantities.h"
#include "sheets/records/SheetRecords.h"

#include <functional>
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

// After a beam's bars were made again (detailed again, edited in the bar editor, its stirrups designed again): a
// beam whose elevation is placed on a sheet and whose rows are no longer those of its bars gets its bars numbered
// again on that sheet, as placing the elevation there numbers them, its rows replaced by theirs and its sections'
// drawn stirrups stored under the new marks; so every sheet that shows the beam shows the marks of its rows. A
// failure (told) keeps the earlier rows; the next opening of the project numbers the bars again. marksOnly: only
// bars whose marks are not their rows' are numbered again (the opening of a project: a row changed by hand stays).
enum class BarsFollowed { NotPlaced, InStep, Renumbered, Failed };
BarsFollowed FollowBeamBars(const std::string& slab, const std::string& beam, bool marksOnly = false);

// A change of a beam's bars (detailed again, edited in the bar editor, its stirrups designed again) made whole
// for a beam placed on sheets: its bar file and its slab's beam records are kept as they are while `change` runs,
// and then its bars follow on every sheet that shows it (FollowBeamBars: a bar that did not change keeps its
// mark, a changed one takes a mark no bar had). When they cannot follow (a file or the store refused them), or
// `change` returns false or fails, the two files go back as they were (told when the change is lost), so the
// sheets and the rows keep naming the bars they named. The files go in place with the rows under a journal
// (beams/BeamChange.h): a kill between their renames and the rows' commit is finished or put back, whichever the
// rows name, when the project is opened next. A beam on no sheet is only changed (NotPlaced).
BarsFollowed ChangePlacedBeam(const std::string& slab, const std::string& beam, const std::function<bool()>& change);

} // namespace sheets::locate
