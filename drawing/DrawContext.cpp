#include "drawing/DrawContext.h"

#include "drawing/FontSlots.h"

namespace drawing {

DrawContext::DrawContext(DrawSurface& on)
    : surface(&on), attributes(&Drawing.attributes), fontSlot(Fonts.defaultSlot),
      textWidth(Fonts.generalTextSizes[1]), textHeight(Fonts.generalTextSizes[2]),
      textSizeFactor(Drawing.textSizeFactor), drawScaleFactor(Drawing.drawScaleFactor),
      recordExtents(Drawing.recordExtents == 1)
{
}

DrawContext EditorPictureContext(DrawSurface* picture)
{
    DrawContext c;
    c.surface = picture;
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
