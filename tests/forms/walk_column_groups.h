#pragma once
// The engineer's road through the column groups: from the main window's Columns menu, "Groups data/Design" for
// the current slab: regroup the slab's columns, design all groups (a group without load gets an axial load of
// 60 t in its main data, as the run asks), show the first group's results, save the steel quantities of all
// groups and leave.
#include <QString>

namespace app::forms {
class MdiQEZ;
}

// Needs an open project whose current slab has columns (WalkColumns makes two), the column settings
// (GENERAL/COLSSET.DAT) and a bar catalogue (GENERAL/ROUNDBAR.DAT) with diameters. Opens the groups window
// (Menu4 3; with necks the foundation columns' groups, Menu5 2) and drives it through its buttons; checks with
// gtest expectations that every group is designed and has its steel quantity rows. Messages are answered by the
// caller's message responder. Without saveQuantities the groups are left without rows and marks (a footing placed
// on them asks to save them).
void WalkColumnGroups(app::forms::MdiQEZ& main, const QString& projectFolder, bool necks = false, bool saveQuantities = true);
