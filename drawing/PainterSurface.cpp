#include "drawing/PainterSurface.h"

#include "drawing/Transforms.h"
#include "platform/Text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace drawing {

namespace {

QColor ToQColor(platform::Color c) { return QColor(platform::ColorRed(c), platform::ColorGreen(c), platform::ColorBlue(c)); }

// Dash patterns of the screen's dash styles in pixels of a 1-pixel pen (dash, gap, ...).
QList<qreal> DashPattern(DashStyle d)
{
    switch (d) {
    case DashStyle::Dash: return {18, 6};
    case DashStyle::Dot: return {3, 3};
    case DashStyle::DashDot: return {9, 6, 3, 6};
    case DashStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

Qt::BrushStyle BrushFor(FillPattern p)
{
    switch (p) {
    case FillPattern::Horizontal: return Qt::HorPattern;
    case FillPattern::Vertical: return Qt::VerPattern;
    case FillPattern::ForwardDiagonal: return Qt::FDiagPattern;
    case FillPattern::BackwardDiagonal: return Qt::BDiagPattern;
    case FillPattern::Cross: return Qt::CrossPattern;
    case FillPattern::DiagonalCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

} // namespace

PainterSurface::PainterSurface(QSize size, std::shared_ptr<const DeviceMapping> mapping)
    : image_(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32), mapping_(std::move(mapping)),
      widths_(WidthPolicy::ScreenPixels)
{
    if (!mapping_) mapping_ = std::make_shared<SheetViewMapping>();
    image_.fill(ToQColor(back_));
    device_ = &image_;
    begin();
}

PainterSurface::PainterSurface(QPaintDevice* device, std::shared_ptr<const DeviceMapping> mapping, WidthPolicy widths)
    : device_(device), mapping_(std::move(mapping)), widths_(widths)
{
    if (!mapping_) mapping_ = std::make_shared<SheetViewMapping>();
    begin();
}

PainterSurface::~PainterSurface() { finish(); }

void PainterSurface::begin()
{
    painter_ = std::make_unique<QPainter>();
    fontInPainter_ = 0;
    if (!device_ || !painter_->begin(device_)) {
        painter_.reset();
        return;
    }
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    // The painter has made the image's memory its own: the writer writes into the same pixels (read through
    // constBits so that the image is not detached once more).
    if (!image_.isNull())
        lines_ = LineWriter(const_cast<uint32_t*>(reinterpret_cast<const uint32_t*>(image_.constBits())),
                            static_cast<int>(image_.bytesPerLine() / 4), image_.width(), image_.height());
    applyPen(false);
    routeLines();
}

void PainterSurface::finish()
{
    held_ = Held::Nothing;
    linesByWriter_ = false;
    lines_ = LineWriter();
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
    if (image_.isNull()) device_ = nullptr;
}

void PainterSurface::resize(QSize size)
{
    if (image_.isNull()) return;
    size = size.expandedTo(QSize(1, 1));
    if (size == image_.size()) return;
    finish();
    QImage bigger(size, QImage::Format_RGB32);
    bigger.fill(ToQColor(back_));
    {
        QPainter p(&bigger);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(bigger);
    device_ = &image_;
    begin();
}

QSize PainterSurface::size() const
{
    if (!image_.isNull()) return image_.size();
    return device_ ? QSize(device_->width(), device_->height()) : QSize();
}

int PainterSurface::deviceLineWidth() const
{
    if (widths_ == WidthPolicy::ScreenPixels) return ScreenLineWidth(pen_.widthMm);
    const double dpi = device_ ? device_->logicalDpiX() : 96.0;
    const long w = RoundEven(pen_.widthMm * dpi / 25.4);
    return w < 1 ? 1 : static_cast<int>(w);
}

void PainterSurface::setPen(const Pen& pen)
{
    // Most figures of a sheet come in the pen of the one before: the painter keeps what it has.
    if (pen.number == pen_.number && pen.color == pen_.color && pen.widthMm == pen_.widthMm &&
        pen.lineType == pen_.lineType && pen.mode == pen_.mode)
        return;
    DrawSurface::setPen(pen);
    // The painter is told the pen when it next draws: lines the writer draws need nothing of it.
    held_ = Held::Nothing;
    routeLines();
}

void PainterSurface::setLineWriterEnabled(bool on)
{
    writerEnabled_ = on;
    routeLines();
}

void PainterSurface::routeLines()
{
    // A solid pen one pixel wide in the copy mode (an opaque colour painted over) on the image: the painter's
    // thin solid lines are the writer's.
    linesByWriter_ = writerEnabled_ && lines_.isValid() && pen_.mode == RasterMode::Copy &&
                     pen_.dash() == DashStyle::Solid && deviceLineWidth() == 1;
    if (linesByWriter_) lines_.setColor(ToQColor(pen_.color).rgb());
}

bool PainterSurface::painterReady()
{
    if (!painter_) return false;
    if (held_ != Held::Pen) applyPen(false);
    return true;
}

void PainterSurface::applyPen(bool forFill)
{
    held_ = Held::Nothing;
    if (!painter_) return;
    const int width = deviceLineWidth();
    QPen qpen(ToQColor(pen_.color));
    qpen.setWidth(width);
    qpen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
    qpen.setJoinStyle(width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    const QList<qreal> pattern = DashPattern(pen_.dash());
    if (!pattern.isEmpty()) {
        // Patterns are in pen widths; keep the screen's lengths on every device and width.
        const double dpiScale = widths_ == WidthPolicy::ScreenPixels || !device_ ? 1.0 : device_->logicalDpiX() / 96.0;
        QList<qreal> scaled;
        for (qreal v : pattern) scaled << v * dpiScale / width;
        qpen.setDashPattern(scaled);
    }
    painter_->setPen(qpen);
    // A sheet changes pens from figure to figure: the brush and the mode are told only when they change.
    if (forFill) painter_->setBrush(QBrush(ToQColor(fill_), BrushFor(pattern_)));
    else if (painter_->brush().style() != Qt::NoBrush) painter_->setBrush(Qt::NoBrush);
    const QPainter::CompositionMode mode = penComposition();
    if (painter_->compositionMode() != mode) painter_->setCompositionMode(mode);
    held_ = forFill ? Held::PenAndFill : Held::Pen;
    heldFill_ = fill_;
    heldPattern_ = pattern_;
}

QPainter::CompositionMode PainterSurface::penComposition() const
{
    if (isRaster() && pen_.mode == RasterMode::NotXor) return QPainter::RasterOp_NotSourceXorDestination;
    if (isRaster() && pen_.mode == RasterMode::Xor) return QPainter::RasterOp_SourceXorDestination;
    return QPainter::CompositionMode_SourceOver;
}

namespace {

// The Qt font a surface font names, at a size in points.
QFont QtFont(const SurfaceFont& font, double points)
{
    QFont f(QString::fromStdString(font.name));
    f.setPointSizeF(points);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

// A text of one line without tabs or other control characters: laid out, it gives the glyphs drawing it gives.
bool PlainLine(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isLowSurrogate() || c.isHighSurrogate() ||
            c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
            return false;
    return true;
}

// RoundEven inside +-2e9 without a library call (see Transforms.cpp).
inline double WholePixel(double v)
{
    if (!(std::fabs(v) <= 2.0e9)) return static_cast<double>(RoundEven(v));
    constexpr double shift = 6755399441055744.0;
    return (v + shift) - shift;
}

} // namespace

QPointF PainterSurface::dev(QPointF p) const
{
    if (image_.isNull()) return p;
    return QPointF(WholePixel(p.x()), WholePixel(p.y()));
}

void PainterSurface::strokeDevice(const QPolygonF& poly)
{
    if (!painter_ || poly.size() < 2) return;
    if (writesLines()) lines_.polyline(poly.constData(), static_cast<int>(poly.size()));
    else if (painterReady()) painter_->drawPolyline(poly);
}

void PainterSurface::moveTo(PointW p) { current_ = dev(mapping_->worldToDevice(p.x, p.y)); }

void PainterSurface::lineTo(PointW p)
{
    const QPointF to = dev(mapping_->worldToDevice(p.x, p.y));
    if (writesLines()) lines_.line(current_, to);
    else if (painterReady()) painter_->drawLine(current_, to);
    current_ = to;
}

void PainterSurface::polyline(const std::vector<PointW>& points)
{
    // Mapped into the kept buffer and drawn from there: a sheet's figures are mostly short polylines, and a
    // polygon made for each would cost more than the mapping.
    mapping_->mapPoints(points, points_);
    if (!mapping_->givesWholePixels())
        for (QPointF& p : points_) p = dev(p);
    if (painter_ && points_.size() >= 2) {
        if (writesLines()) lines_.polyline(points_.data(), static_cast<int>(points_.size()));
        else if (painterReady()) painter_->drawPolyline(points_.data(), static_cast<int>(points_.size()));
    }
    if (!points_.empty()) current_ = points_.back();
}

void PainterSurface::path(const std::vector<PathStep>& steps)
{
    // An inverting raster mode or a dash pattern: line by line as lineTo draws them (the order and the number
    // of lines matter there).
    if (!painter_ || pen_.mode != RasterMode::Copy || pen_.dash() != DashStyle::Solid) {
        DrawSurface::path(steps);
        return;
    }
    mapping_->mapSteps(steps, points_);
    QPointF at = current_;
    if (image_.isNull()) {
        painterReady();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].down) painter_->drawLine(at, points_[i]);
            at = points_[i];
        }
        current_ = at;
        return;
    }
    // On an image a solid pen that paints gives the same pixels whatever order its lines come in, and a line
    // drawn twice paints nothing new: each distinct line is drawn once, on its own (lines drawn in one call of
    // the painter may differ from line-by-line drawing where they meet). A text seen from afar maps many of its
    // strokes onto the same few pixels.
    runLines_.clear();
    const bool whole = mapping_->givesWholePixels();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const QPointF to = whole ? points_[i] : dev(points_[i]);
        // Strokes that map onto the line just taken (a small text's strokes mostly do) are left out at once.
        if (steps[i].down) {
            const RunLine line = RunLine::Of(at, to);
            if (runLines_.empty() || !(runLines_.back() == line)) runLines_.push_back(line);
        }
        at = to;
    }
    std::sort(runLines_.begin(), runLines_.end());
    runLines_.erase(std::unique(runLines_.begin(), runLines_.end()), runLines_.end());
    if (writesLines())
        for (const RunLine& l : runLines_) {
            const QLineF line = l.line();
            lines_.line(line.p1(), line.p2());
        }
    else if (painterReady())
        for (const RunLine& l : runLines_) painter_->drawLine(l.line());
    current_ = at;
}

void PainterSurface::circleDevice(QPointF centre, double radius, bool filled)
{
    if (!painter_) return;
    radius = std::fabs(radius);
    if (isRaster()) radius = static_cast<double>(RoundEven(radius));
    // An outline wants the plain pen, a disc the pen and the fill; bar dots come one after the other in one pen
    // and fill, and the painter keeps what it holds.
    const bool held = filled ? held_ == Held::PenAndFill && heldFill_ == fill_ && heldPattern_ == pattern_
                             : held_ == Held::Pen;
    if (!held) applyPen(filled);
    painter_->drawEllipse(centre, radius, radius);
}

void PainterSurface::circle(PointW centre, double radius, bool filled)
{
    circleDevice(dev(mapping_->worldToDevice(centre.x, centre.y)), mapping_->worldLengthToDevice(radius), filled);
}

void PainterSurface::fillPolygon(const std::vector<PointW>& points)
{
    if (!painter_ || points.size() < 3) return;
    QPolygonF poly;
    for (const PointW& p : points) poly << dev(mapping_->worldToDevice(p.x, p.y));
    applyPen(true);
    painter_->setPen(Qt::NoPen);
    painter_->drawPolygon(poly);
    held_ = Held::Nothing;
}

void PainterSurface::pixel(PointW p)
{
    const QPointF d = dev(mapping_->worldToDevice(p.x, p.y));
    if (isRaster()) {
        const int x = static_cast<int>(d.x()), y = static_cast<int>(d.y());
        if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height())
            image_.setPixel(x, y, ToQColor(pen_.color).rgb());
        return;
    }
    if (!painter_) return;
    QPen one(ToQColor(pen_.color));
    one.setWidth(1);
    painter_->setPen(one);
    painter_->drawPoint(d);
    applyPen(false);
}

void PainterSurface::text(PointW p, std::string_view bytes, const SurfaceFont& font)
{
    if (!painter_ || bytes.empty()) return;
    KnownFont& k = knownFont(font);
    if (!k.drawn) {
        QFont f = QtFont(font, k.key.sizePoints);
        f.setStyleStrategy(QFont::NoAntialias);
        k.drawnAscent = QFontMetricsF(f, device_).ascent();
        k.drawn.emplace(std::move(f));
    }
    // Setting the font the painter already holds would only make the painter's copy of it anew.
    if (fontInPainter_ != k.serial) {
        painter_->setFont(*k.drawn);
        fontInPainter_ = k.serial;
    }
    const QPointF d = mapping_->worldToDevice(p.x, p.y);
    painterReady();   // the text takes the pen's colour
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    auto unicode = [&] { return font.codePage > 0 ? platform::ToUnicode(bytes, font.codePage) : platform::ToUnicode(bytes); };
    if (font.angleDegrees != 0) {
        painter_->save();
        painter_->translate(d);
        painter_->rotate(-font.angleDegrees);
        painter_->drawText(QPointF(0, k.drawnAscent), unicode());
        painter_->restore();
    } else if (!image_.isNull()) {
        const int codePage = font.codePage > 0 ? font.codePage : platform::CurrentCodePage();
        std::string key(reinterpret_cast<const char*>(&codePage), sizeof codePage);
        key.append(bytes);
        auto shaped = k.shaped.find(key);
        if (shaped == k.shaped.end()) {
            if (k.shaped.size() >= 4096) k.shaped.clear();
            const QString s = unicode();
            KnownFont::Shaped laid;
            laid.plain = PlainLine(s);
            if (laid.plain) {
                // Laid out as the painter lays out a text it draws: the painter's font resolved for its device.
                QTextLayout layout(s, painter_->font(), device_);
                layout.beginLayout();
                const QTextLine line = layout.createLine();
                layout.endLayout();
                laid.runs = layout.glyphRuns();
                laid.ascent = line.isValid() ? line.ascent() : 0;
            }
            shaped = k.shaped.emplace(std::move(key), std::move(laid)).first;
        }
        if (shaped->second.plain) {
            // The runs stand on the line's baseline, its ascent below the layout's top.
            const QPointF at(d.x(), d.y() + k.drawnAscent - shaped->second.ascent);
            for (const QGlyphRun& run : shaped->second.runs) painter_->drawGlyphRun(at, run);
        } else {
            painter_->drawText(QPointF(d.x(), d.y() + k.drawnAscent), unicode());
        }
    } else {
        painter_->drawText(QPointF(d.x(), d.y() + k.drawnAscent), unicode());
    }
    // The pen and the brush stand as the text found them; only a pen of another mode is told its mode again.
    const QPainter::CompositionMode mode = penComposition();
    if (painter_->compositionMode() != mode) painter_->setCompositionMode(mode);
}

PainterSurface::KnownFont& PainterSurface::knownFont(const SurfaceFont& font) const
{
    FontKey key{font.name, font.sizePoints > 0 ? font.sizePoints : 8, font.bold, font.italic, device_,
                device_ ? device_->logicalDpiX() : 0, device_ ? device_->logicalDpiY() : 0};
    for (KnownFont& k : fonts_)
        if (k.key == key) return k;
    if (fonts_.size() >= 16) fonts_.clear();
    fonts_.push_back({std::move(key), {}, {}, 0, {}, ++fontsMade_, {}});
    return fonts_.back();
}

QSizeF PainterSurface::textExtent(std::string_view bytes, const SurfaceFont& font) const
{
    // The answers are the ones measuring afresh gives: the same font on the same device, the same text.
    KnownFont& k = knownFont(font);
    if (!k.metrics) {
        const QFont f = QtFont(font, k.key.sizePoints);
        k.metrics.emplace(device_ ? QFontMetricsF(f, device_) : QFontMetricsF(f));
    }
    const int codePage = font.codePage > 0 ? font.codePage : platform::CurrentCodePage();
    std::string text(reinterpret_cast<const char*>(&codePage), sizeof codePage);
    text.append(bytes);
    auto w = k.widths.find(text);
    if (w == k.widths.end()) {
        if (k.widths.size() >= 16384) k.widths.clear();
        w = k.widths.emplace(std::move(text), k.metrics->horizontalAdvance(platform::ToUnicode(bytes, codePage))).first;
    }
    return {w->second, k.metrics->height()};
}

void PainterSurface::polylineScreen(const std::vector<QPointF>& points)
{
    QPolygonF poly;
    for (const QPointF& p : points) poly << dev(mapping_->screenToDevice(p.x(), p.y()));
    strokeDevice(poly);
}

void PainterSurface::circleScreen(QPointF centre, double radius, bool filled)
{
    circleDevice(dev(mapping_->screenToDevice(centre.x(), centre.y())), mapping_->screenLengthToDevice(radius), filled);
}

void PainterSurface::dotScreen(QPointF p)
{
    if (!painter_) return;
    const QPointF d = dev(mapping_->screenToDevice(p.x(), p.y()));
    if (writesLines()) lines_.line(d, d);
    else if (painterReady()) painter_->drawPoint(d);
}

void PainterSurface::clear()
{
    // A fresh picture shapes its texts afresh.
    for (KnownFont& k : fonts_) k.shaped.clear();
    if (isRaster()) {
        finish();
        image_.fill(ToQColor(back_));
        if (!background_.isNull()) {
            QPainter p(&image_);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, background_);
        }
        device_ = &image_;
        begin();
    }
    refresh();
}

void PainterSurface::refresh()
{
    if (refreshCb_) refreshCb_();
}

void PainterSurface::setBackgroundPicture(const QImage& picture)
{
    background_ = picture.convertToFormat(QImage::Format_RGB32);
    clear();
}

void PainterSurface::removeBackgroundPicture() { background_ = QImage(); }

void PainterSurface::blit(const QImage& source, QPoint at)
{
    if (!painter_) return;
    painter_->setCompositionMode(QPainter::CompositionMode_Source);
    painter_->drawImage(at, source);
    applyPen(false);
}

} // namespace drawing
