#include "drawing/DrawingHooks.h"

#include "drawing/DrawContext.h"
#include "drawing/DrawSurface.h"
#include "drawing/Targets.h"

namespace drw {

DrawingHooks& Hooks()
{
    static DrawingHooks hooks;
    return hooks;
}

void DrawKernelText(ShxTextRequest& request)
{
    if (request.text.empty() || request.height == 0 || request.width == 0) return;
    // A text for the plot device goes to the plot's surface when that surface writes texts as its output wants
    // them (strokes, a DXF text entity, or printed text under the strokes).
    const DrawTarget target = request.target.value_or(drw::Drawing.target);
    if (!request.surface && target == DrawTarget::PlotDevice) {
        DrawSurface* plot = TargetSurface(DrawTarget::PlotDevice);
        if (plot && plot->writesTargetTexts()) return plot->vectorText(request);
    }
    Hooks().drawShxText(request);
}

void DrawKernelText(const DrawContext& on, ShxTextRequest& request)
{
    if (request.text.empty() || request.height == 0 || request.width == 0) return;
    request.recordExtents = on.recordExtents;
    request.currentFont = on.fontName;
    if (on.surface && !on.listed) return on.surface->vectorText(request);
    request.target = DrawTarget::SheetPicture;
    request.surface = nullptr;
    if (on.surface) return Hooks().drawShxText(request);
    // No picture: the strokes only widen the extents and are listed, as on the picture.
    Hooks().drawShxText(request);
}

} // namespace drw
