#pragma once
// The images command of the sheet editor's General menu. In input modes Draw and Library the user draws image items
// (points, polylines and curves, circles by centre and radius, circles and arcs through three points), snaps to
// drawn items, constructs parallels and perpendiculars, hatches areas (Draw only) and moves or copies items with the
// transform sub-mode; in Delete image items are deleted (and the last one brought back), in Change their pen, line
// type and width are changed.
#include "sheets/EditorState.h"

#include <cstdint>

namespace sheets {

void ImagesCommand(InputMode inputMode);

// Removes every image item and every deleted item of the current sheet's file, keeping record 1 and the live
// items of other kinds; the file is rewritten through a temporary file. False when it could not be rewritten.
bool PackOutImageItems();

} // namespace sheets
