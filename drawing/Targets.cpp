/*
 * Holds one pointer to the editor's picture, without owning it, and builds drawing contexts from
 * it and the current globals.
 */
#include "drawing/Targets.h"

#include "drawing/DrawingGlobals.h"

namespace drawing {

namespace {
DrawSurface* g_sheetPicture = nullptr;
} // namespace

DrawSurface* SheetPicture() { return g_sheetPicture; }
void SetSheetPicture(DrawSurface* surface) { g_sheetPicture = surface; }

DrawContext SheetPictureContext()
{
    // A snapshot: later changes to the fonts, factors or picture do not reach a context already
    // returned.
    DrawContext c;
    c.surface = SheetPicture();
    c.fontSlot = Fonts.defaultSlot;
    c.textWidth = Fonts.generalTextSizes[1];
    c.textHeight = Fonts.generalTextSizes[2];
    c.textSizeFactor = Drawing.textSizeFactor;
    c.drawScaleFactor = Drawing.drawScaleFactor;
    c.recordExtents = Drawing.recordExtents == 1;
    c.listed = true;
    return c;
}

} // namespace drawing
