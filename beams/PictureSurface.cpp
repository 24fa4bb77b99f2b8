#include "beams/PictureSurface.h"

#include "drawing/PainterSurface.h"
#include "platform/Text.h"

#include <QFont>
#include <QFontMetricsF>

namespace beams {

namespace {

double PixelHeight(const drw::SurfaceFont& font) { return (font.sizePoints > 0 ? font.sizePoints : 8) * 96.0 / 72.0; }

QFont QtFont(const drw::SurfaceFont& font)
{
    QFont f(QString::fromStdString(font.name));
    f.setPointSizeF(font.sizePoints > 0 ? font.sizePoints : 8);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

} // namespace

std::unique_ptr<drw::PainterSurface> NewPictureSurface(QSize size)
{
    auto s = std::make_unique<drw::PainterSurface>(size, std::make_shared<PicturePixels>());
    s->setBackColor(rt::RGB(255, 255, 255));
    s->clear();
    return s;
}

double PictureTextWidth(const drw::DrawSurface& s, std::string_view text, const drw::SurfaceFont& font)
{
    if (s.isRaster()) return QFontMetricsF(QtFont(font)).horizontalAdvance(rt::ToUnicode(text));
    return 0.6 * PixelHeight(font) * static_cast<double>(text.size());
}

double PictureTextHeight(const drw::DrawSurface& s, std::string_view text, const drw::SurfaceFont& font)
{
    if (s.isRaster()) return QFontMetricsF(QtFont(font)).height();
    (void)text;
    return 1.25 * PixelHeight(font);
}

} // namespace beams
