#pragma once
// The QPainter target: a persistent image (the screen pictures of the sheet editor and the bar editor) or any
// paint device (a printer page, a PDF writer). No widget is involved: a widget shows the image and asks for
// refreshes through the refresh callback.
//
//   auto screen = std::make_shared<drawing::PainterSurface>(QSize(800, 600));            // sheet view mapping
//   auto page   = std::make_shared<drawing::PainterSurface>(&pdfWriter, paperMapping);    // printer page
//
// An image surface draws without antialiasing at whole pixels, so the NOT-XOR and XOR raster modes restore
// every pixel when a figure is drawn twice. Its background picture is kept apart from the drawn image:
// clear() returns to it, removeBackgroundPicture() forgets it. Its thin solid lines in the copy mode (most of a
// sheet) are written straight into the image by a LineWriter, pixel for pixel as the painter would draw them.
#include "drawing/DrawSurface.h"
#include "drawing/LineWriter.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace drawing {

class PainterSurface : public DrawSurface {
public:
    // How pen widths in mm become device widths: a screen picture draws 1 pixel below 0.5 mm and 2 from
    // 0.5 mm on; a paper device draws the width itself.
    enum class WidthPolicy { ScreenPixels, Millimetres };

    // An image of the given size in pixels, cleared to white; with no mapping, the sheet editor's view mapping.
    explicit PainterSurface(QSize size, std::shared_ptr<const DeviceMapping> mapping = nullptr);
    // Paints on a device that must outlive the surface (or finish() must be called before it goes).
    PainterSurface(QPaintDevice* device, std::shared_ptr<const DeviceMapping> mapping,
                   WidthPolicy widths = WidthPolicy::Millimetres);
    ~PainterSurface() override;
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

    void setMapping(std::shared_ptr<const DeviceMapping> mapping) { mapping_ = std::move(mapping); }
    const DeviceMapping& mapping() const { return *mapping_; }
    // Called by refresh(): a widget repaints itself.
    void setRefreshCallback(std::function<void()> cb) { refreshCb_ = std::move(cb); }
    // Image surfaces: a new size keeps what is drawn at the top left; new parts get the back colour.
    void resize(QSize size);
    QSize size() const;
    // The image as it stands, without copying (image surfaces; a null image otherwise).
    const QImage& imageRef() const { return image_; }
    // Ends painting on the device (a printed page is complete).
    void finish();

    void setPen(const Pen& pen) override;
    void moveTo(PointW p) override;
    void lineTo(PointW p) override;
    void polyline(const std::vector<PointW>& points) override;
    void path(const std::vector<PathStep>& steps) override;
    void circle(PointW centre, double radius, bool filled) override;
    void fillPolygon(const std::vector<PointW>& points) override;
    void pixel(PointW p) override;
    void text(PointW p, std::string_view bytes, const SurfaceFont& font) override;
    QSizeF textExtent(std::string_view bytes, const SurfaceFont& font) const override;
    void polylineScreen(const std::vector<QPointF>& points) override;
    void circleScreen(QPointF centre, double radius, bool filled) override;
    void dotScreen(QPointF p) override;
    void clear() override;
    void refresh() override;
    bool isRaster() const override { return !image_.isNull(); }
    QImage image() const override { return image_.copy(); }
    void setBackgroundPicture(const QImage& picture) override;
    void removeBackgroundPicture() override;
    void blit(const QImage& source, QPoint at) override;

    // Device width in pixels of the current pen.
    int deviceLineWidth() const;
    // Off: every line goes through the painter, as a reference for the writer's pixels (on by default).
    void setLineWriterEnabled(bool on);

private:
    void begin();
    void applyPen(bool forFill);
    // The composition the current pen draws in (its raster mode on an image, else painting over).
    QPainter::CompositionMode penComposition() const;
    // Chooses between the writer and the painter for the current pen's lines.
    void routeLines();
    // Brings the painter's pen up to date before it draws; false without a painter.
    bool painterReady();
    QPointF dev(QPointF p) const;   // whole pixels on raster devices
    void strokeDevice(const QPolygonF& poly);
    // True when the current pen's lines go to the line writer: an image, a solid pen one pixel wide, the copy
    // mode, and the image still the memory the painter paints on.
    bool writesLines() const
    {
        return linesByWriter_ && static_cast<const void*>(lines_.pixels()) == static_cast<const void*>(image_.constBits());
    }
    void circleDevice(QPointF centre, double radius, bool filled);

    QImage image_;
    QImage background_;
    QPaintDevice* device_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    std::shared_ptr<const DeviceMapping> mapping_;
    WidthPolicy widths_ = WidthPolicy::ScreenPixels;
    QPointF current_;
    std::function<void()> refreshCb_;
    // What the painter holds of pen_ (and of the fill): the plain pen, the pen with the fill brush, or neither
    // (a new pen, or the painter's state changed for something else). It is told what a call needs, when needed.
    enum class Held : uint8_t { Nothing, Pen, PenAndFill };
    Held held_ = Held::Nothing;
    platform::Color heldFill_ = 0;
    FillPattern heldPattern_ = FillPattern::Solid;
    // The writer on the image's pixels (while the painter is active on it) and whether the pen suits it.
    LineWriter lines_;
    bool writerEnabled_ = true;
    bool linesByWriter_ = false;
    // path(): the device points of a run and its distinct lines (whole pixels, as two keys each, so they sort and
    // compare fast), kept for the next run.
    struct RunLine {
        int64_t from = 0, to = 0;
        static int64_t Key(QPointF p)
        {
            return static_cast<int64_t>(static_cast<uint64_t>(static_cast<int64_t>(p.x())) << 32 |
                                        static_cast<uint32_t>(static_cast<int32_t>(p.y())));
        }
        static RunLine Of(QPointF a, QPointF b) { return {Key(a), Key(b)}; }
        QLineF line() const
        {
            return QLineF(static_cast<double>(static_cast<int32_t>(from >> 32)), static_cast<double>(static_cast<int32_t>(from)),
                          static_cast<double>(static_cast<int32_t>(to >> 32)), static_cast<double>(static_cast<int32_t>(to)));
        }
        bool operator<(const RunLine& o) const { return from != o.from ? from < o.from : to < o.to; }
        bool operator==(const RunLine& o) const { return from == o.from && to == o.to; }
    };
    std::vector<QPointF> points_;
    std::vector<RunLine> runLines_;
    // The fonts of the texts drawn and measured on this device, each made once with its metrics and the widths
    // of the texts measured in it (a picture's labels use a few fonts and measure and draw the same texts again
    // at every redraw); forgotten when the device changes.
    struct FontKey {
        std::string name;
        double sizePoints = 0;
        bool bold = false, italic = false;
        const QPaintDevice* device = nullptr;
        int dpiX = 0, dpiY = 0;
        bool operator==(const FontKey&) const = default;
    };
    struct KnownFont {
        FontKey key;
        std::optional<QFontMetricsF> metrics;   // of the font as measured
        std::optional<QFont> drawn;             // the font as drawn (no antialiasing)
        double drawnAscent = 0;
        std::unordered_map<std::string, double> widths;
        std::uint64_t serial = 0;                // tells it from a font made later in its place
        // The texts drawn on the image since it was last cleared, shaped once each: a picture's labels repeat the
        // same few texts (a bar's count and diameter in every span), and shaping is most of what a text costs.
        // The glyphs are the ones the painter's own text drawing finds, at the same places.
        struct Shaped {
            QList<QGlyphRun> runs;
            double ascent = 0;
            bool plain = false;   // else drawn by the painter's text drawing each time
        };
        std::unordered_map<std::string, Shaped> shaped;
    };
    KnownFont& knownFont(const SurfaceFont& font) const;
    mutable std::vector<KnownFont> fonts_;
    mutable std::uint64_t fontsMade_ = 0;
    std::uint64_t fontInPainter_ = 0;           // the serial of the font the painter holds (0: its own)
};

} // namespace drawing
