#pragma once
// The redraws of the located details of the current sheet: each walks the live items of its kind once, draws
// the outline and then the kind's generator with the item's stored fields, so the sheet always shows the
// element's current data. The sheet's full redraw (sheets::redraw::RedrawAll) and the Locate commands call them with the
// sheet editor's picture; each draws in the editor's context on it with the redraw's purpose, whoever calls it,
// and stores nothing.
#include "details/LocatedItems.h"

#include <cstdint>

namespace sheets::redraw {

// Where a beam elevation's generator is called from the item's point 1: the same when the elevation is
// placed, redrawn and plotted.
constexpr float ElevationDrop = details::ElevationOffsetY;

void RedrawBeamElevations(drawing::DrawSurface* picture, int32_t pen);
void RedrawBeamSections(drawing::DrawSurface* picture, int32_t pen);
// allSlabs 0: only the main-rib sections of the current slab.
void RedrawMainRipSections(drawing::DrawSurface* picture, int16_t allSlabs, int32_t pen);
void RedrawColumnSections(drawing::DrawSurface* picture, int32_t pen);
// Footing sections are always outlined in the given pen.
void RedrawFootingSections(drawing::DrawSurface* picture, int32_t pen);

} // namespace sheets::redraw
