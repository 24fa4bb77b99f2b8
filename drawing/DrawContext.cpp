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

} // namespace drawing
