#pragma once
// Locate / Column section (kind 16) and Locate / Footing section (kind 17) of the sheet editor: the placement
// flow over a designed group's cross-section. The group keeps where its section lies; the mark follows the
// items still placed on any sheet.
#include "sheets/EditorState.h"

#include <cstdint>
#include <string>

namespace sheets::locate {

void LocateColumnSectionCommand(InputMode& inputMode);
void LocateFootingSectionCommand(InputMode& inputMode);
// Locate / Main rib section (kind 14): one placement, move (Change) or deletion (Delete) of the current slab's
// main-rib section per call; the rib and mesh rows of the steel quantities go with it.
void LocateMainRipSectionCommand(InputMode& inputMode);

// The marks of a column group of a slab, of a footing group, and the rib rows and drawn rib bars of a slab's main
// rib follow the items still placed on any sheet (recordNo: the group record the item named, 0 when unknown).
void FollowColumnGroupMarks(const std::string& slab, const std::string& group, int recordNo);
void FollowFootingGroupMarks(const std::string& group, int recordNo);
void FollowMainRibRows(const std::string& slab);

// With bar marks numbered per sheet: true when rows of the element (kind, slab, element) are numbered on a sheet
// other than the current one, so that placed here they are numbered again after the marks this sheet uses.
bool RowsNumberedElsewhere(int kind, int slab, int element);

// name1 of a main-rib item.
inline constexpr const char* MainRibName = "MAINRIP";

// Why a section of this measured size cannot be placed: 0 when it can, else the GNRL line of the message
// (nothing drawable: a shape without a section drawing, an unknown footing kind).
int SectionSizeRefusal(float width, float height);

} // namespace sheets::locate
