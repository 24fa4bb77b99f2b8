/*
 * Draws text and clears as its base surface does, while keeping the string and measured box of
 * each text that is not blank; clear() empties that list together with the picture.
 */
#include "beams/LabelledPicture.h"

#include <memory>

namespace beams {

LabelledPicture::LabelledPicture(QSize size) : drawing::PainterSurface(size, std::make_shared<drawing::PixelMapping>())
{
    setBackColor(platform::RGB(255, 255, 255));
    clear();
}

void LabelledPicture::text(drawing::PointW p, std::string_view bytes, const drawing::SurfaceFont& font)
{
    if (bytes.find_first_not_of(' ') != std::string_view::npos)
        texts_.push_back({std::string(bytes), drawing::TextBox(*this, p, bytes, font)});
    drawing::PainterSurface::text(p, bytes, font);
}

void LabelledPicture::clear()
{
    texts_.clear();
    drawing::PainterSurface::clear();
}

} // namespace beams
