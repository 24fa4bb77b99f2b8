#include "drawing/DrawingHooks.h"

#include "drawing/DrawContext.h"
#include "drawing/DrawSurface.h"

namespace drawing {

DrawingHooks& Hooks()
{
    static DrawingHooks hooks;
    return hooks;
}

void DrawKernelText(ShxTextRequest& request)
{
    if (request.text.empty() || request.height == 0 || request.width == 0) return;
    Hooks().drawShxText(request);
}

void DrawKernelText(const DrawContext& on, ShxTextRequest& request)
{
    if (request.text.empty() || request.height == 0 || request.width == 0) return;
    request.recordExtents = on.recordExtents;
    request.currentFont = on.fontName.get();
    if (on.surface && !on.listed) return on.surface->vectorText(request);
    // The editor's picture, or none: the strokes only widen the extents and are listed, as on the picture.
    request.surface = on.surface;
    request.listed = true;
    Hooks().drawShxText(request);
}

} // namespace drawing
