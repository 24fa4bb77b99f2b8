/*
 * Turns surface calls into calls of the kernel's primitives, narrowing world coordinates to float
 * and passing the pen's number, line type, width and raster mode with each. Fills, plain texts,
 * clear and refresh go straight to the picture instead and do nothing without one. Lines start
 * from the point that the previous move, line or polyline left behind.
 */
#include "drawing/SheetPictureSurface.h"

#include "drawing/DrawingHooks.h"
#include "drawing/Primitives.h"
#include "drawing/Transforms.h"

namespace drawing {

// Refilled at each call, so a reference kept from an earlier figure shows the newer state too.
const DrawContext& SheetPictureSurface::context()
{
    SetEditorPictureContext(context_, picture_);
    return context_;
}

void SheetPictureSurface::lineTo(PointW p)
{
    polyline({current_, p});
    current_ = p;
}

void SheetPictureSurface::polyline(const std::vector<PointW>& points)
{
    // A local copy, because the primitive clamps the pen in its caller's variable and pen_ must
    // keep the number as set.
    int32_t pen = pen_.number;
    DrawPolylineW(context(), points, rasterMode(), pen, static_cast<int16_t>(pen_.lineType),
                  pen_.widthMm);
    // An empty run leaves the current point where it was.
    if (!points.empty()) current_ = points.back();
}

void SheetPictureSurface::circle(PointW centre, double radius, bool filled)
{
    int32_t pen = pen_.number;
    DrawCircleW(context(), rasterMode(), pen, static_cast<int16_t>(pen_.lineType),
                static_cast<float>(centre.x), static_cast<float>(centre.y), static_cast<float>(radius), pen_.widthMm,
                filled ? 1 : 0);
}

void SheetPictureSurface::fillPolygon(const std::vector<PointW>& points)
{
    // No primitive sets the state here, so pen, colour and pattern are handed on before the fill.
    if (DrawSurface* s = picture_) {
        s->setPen(pen_);
        s->setFillColor(fill_);
        s->setFillPattern(pattern_);
        s->fillPolygon(points);
    }
}

void SheetPictureSurface::pixel(PointW p)
{
    int32_t pen = pen_.number;
    DrawPointW(context(), pen_.widthMm, rasterMode(), pen, static_cast<int16_t>(pen_.lineType),
               static_cast<float>(p.x), static_cast<float>(p.y));
}

void SheetPictureSurface::text(PointW p, std::string_view bytes, const SurfaceFont& font)
{
    if (DrawSurface* s = picture_) {
        s->setPen(pen_);
        s->text(p, bytes, font);
    }
}

void SheetPictureSurface::clear()
{
    if (DrawSurface* s = picture_) s->clear();
}

void SheetPictureSurface::refresh()
{
    if (DrawSurface* s = picture_) s->refresh();
}

// The marker primitive takes twips, so the world point is converted with the sheet view's current
// scale. Width is a local because a 0 would come back as 0.1.
void SheetPictureSurface::tick(PointW at, Tick kind)
{
    int32_t pen = pen_.number;
    float width = pen_.widthMm;
    DrawPointMarker(picture_, WorldToScreenX(static_cast<float>(at.x)), WorldToScreenY(static_cast<float>(at.y)),
                    rasterMode(), static_cast<int16_t>(pen_.lineType), pen, width, TickMarkerStyle(kind), 1);
}

void SheetPictureSurface::vectorText(ShxTextRequest& request)
{
    // Surface and listing are set on a copy; the caller gets back only the font name.
    ShxTextRequest r = request;
    r.surface = picture_;
    r.listed = true;
    DrawKernelText(r);
    request.fontName = r.fontName;
}

} // namespace drawing
