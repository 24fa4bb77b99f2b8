#pragma once
// The located marks of a project's elements (a beam's elevation mark and span entries, a column or footing
// group's mark) and the quantity rows that go with them (a beam's rows, a slab's rib rows), held against the
// located items on the project's sheets. The Locate commands keep them in step: an element is marked, and has
// its rows, while an item of it is placed on some sheet.
#include "sheets/records/SheetRecords.h"

#include <vector>

namespace sheets::locate {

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
