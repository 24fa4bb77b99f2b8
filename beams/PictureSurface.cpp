/*
 * Creates a surface with its own pixel mapping; the back colour is set before clearing.
 */
#include "beams/PictureSurface.h"

namespace beams {

std::unique_ptr<drawing::PainterSurface> NewPictureSurface(QSize size)
{
    auto s = std::make_unique<drawing::PainterSurface>(size, std::make_shared<drawing::PixelMapping>());
    s->setBackColor(platform::RGB(255, 255, 255));
    s->clear();
    return s;
}

} // namespace beams
