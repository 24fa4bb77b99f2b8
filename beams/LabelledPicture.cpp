#include "beams/LabelledPicture.h"

#include <memory>

namespace beams {

LabelledPicture::LabelledPicture(QSize size) : drw::PainterSurface(size, std::make_shared<drw::PixelMapping>())
{
    setBackColor(rt::RGB(255, 255, 255));
    clear();
}

void LabelledPicture::text(drw::PointW p, std::string_view bytes, const drw::SurfaceFont& font)
{
    if (bytes.find_first_not_of(' ') != std::string_view::npos)
        texts_.push_back({std::string(bytes), drw::TextBox(*this, p, bytes, font)});
    drw::PainterSurface::text(p, bytes, font);
}

void LabelledPicture::clear()
{
    texts_.clear();
    drw::PainterSurface::clear();
}

} // namespace beams
