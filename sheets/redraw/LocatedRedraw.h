#pragma once
// The redraw of the located details of the current sheet, every kind by the one table (details/LocatedItems.h):
// the live items of a kind, each with its outline and then the kind's drawing of the item's call, so the sheet
// always shows the element's current data. The sheet's full redraw (sheets::redraw::RedrawAll) draws every kind,
// the Locate commands their own; each draws in the editor's context on the picture it is handed with the redraw's
// purpose, whoever calls it, and stores nothing.
#include "drawing/DrawSurface.h"
#include "sheets/records/SheetRecords.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sheets::redraw {

class LeftOutDetails;

// Every live item of a located kind with points: its outline in its own pen or the one given (as the kind's entry
// says), unless its kind's outline row is off where the screen follows that row, then its drawing. With a slab
// given, only the items of that slab (the main ribs of the current slab), names compared trimmed and in capitals.
// An item whose file cannot be read is left out and noted in leftOut, for its holder to tell; without one, the
// items left out are told when the kind's redraw ends.
void RedrawLocatedItems(drawing::DrawSurface* picture, sheets::records::ItemKind kind, int32_t pen,
                        const std::optional<std::string>& onlySlab = std::nullopt, LeftOutDetails* leftOut = nullptr);

} // namespace sheets::redraw
