#pragma once
// The steel quantity rows of column groups (element kind 2; slab -10 for the column necks): one row for the
// main bars and one per tie kind, with fresh bar numbers written back into the group record, and the groups
// window's save of one or all groups, which first gives each group's main bars their bent shape.
#include "columns/ColumnGroupRecord.h"

#include <cstdint>
#include <functional>
#include <string>

namespace columns {

// Replaces the rows of group GroupNo of slab SlabNo (NecksFlag not 0: the necks, FCOLSGRP.DAT and slab -10)
// in one transaction: the old rows go, the main-bar row and the tie rows are written with consecutive bar
// numbers from the highest in use (per sheet: on the sheet the group's section is placed on, else the current
// one), and only after the commit the numbers reach the group record. Result 0
// when the live group's rows are all written; 1 otherwise (a failure is told, and store and record stay as
// they were).
void SaveColsGrpIronQnt(const std::string& ProjectFolder, int16_t SlabNo, int16_t GroupNo, int16_t& Result,
                        int16_t NecksFlag);

// The main-bar shape of a group: a bar of length L = MainBarLength bent into a leg X and a straight part L - X.
void SetMainBarShape(columns::ColumnGroupRecord& g, float anchorLength);

struct GroupQuantitiesOutcome {
    int undesignedRecord = 0;   // the first live undesigned group of the range: nothing was stored
    int failedRecord = 0;       // the first group whose rows could not be saved
    int saved = 0;
};
// The groups window's quantities save over records first..last of the level's group file: nothing when one
// live group of the range is not designed; else each live group gets its main-bar shape (anchorage: its own
// settings, or neckAnchorLength for the necks) and its rows.
GroupQuantitiesOutcome SaveColumnGroupsQuantities(const std::string& ProjectFolder, int16_t SlabNo, bool necks,
                                                  float neckAnchorLength, int first, int last);

} // namespace columns
