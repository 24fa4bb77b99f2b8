#include "beams/PictureSurface.h"

namespace beams {

std::unique_ptr<drw::PainterSurface> NewPictureSurface(QSize size)
{
    auto s = std::make_unique<drw::PainterSurface>(size, std::make_shared<drw::PixelMapping>());
    s->setBackColor(rt::RGB(255, 255, 255));
    s->clear();
    return s;
}

} // namespace beams
