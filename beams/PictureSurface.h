#pragma once
// Pictures of the beam window and of the static-system drawing are drawn in picture pixels: the surface's world
// coordinates ARE the picture's pixel x and y, y downwards (what a picture box in pixel scale gives).
#include "drawing/PainterSurface.h"

#include <QSize>
#include <memory>

namespace beams {

// A white picture of the given size in pixels (drawing::PixelMapping).
std::unique_ptr<drawing::PainterSurface> NewPictureSurface(QSize size);

} // namespace beams
