#pragma once
// Pictures of the beam window and of the static-system drawing are drawn in picture pixels: the surface's world
// coordinates ARE the picture's pixel x and y, y downwards (what a picture box in pixel scale gives). A
// PainterSurface with PicturePixels draws them on an image; a RecordingSurface keeps them as given.
#include "drawing/DrawSurface.h"

#include <QSize>
#include <memory>
#include <string_view>

namespace drw {
class PainterSurface;
}

namespace beams {

class PicturePixels : public drw::DeviceMapping {
public:
    QPointF worldToDevice(double x, double y) const override { return {x, y}; }
    double worldLengthToDevice(double length) const override { return length; }
    QPointF screenToDevice(double X, double Y) const override { return {X, Y}; }
    double screenLengthToDevice(double length) const override { return length; }
};

// A white picture of the given size in pixels.
std::unique_ptr<drw::PainterSurface> NewPictureSurface(QSize size);

// Width and height in pixels of a text in a font on a surface (TextWidth / TextHeight of a picture). A raster
// surface measures with the font itself; other surfaces use a fixed cell of 0.6 by 1.25 times the font's
// height in pixels, so tests get the same numbers everywhere.
double PictureTextWidth(const drw::DrawSurface& s, std::string_view text, const drw::SurfaceFont& font);
double PictureTextHeight(const drw::DrawSurface& s, std::string_view text, const drw::SurfaceFont& font);

} // namespace beams
