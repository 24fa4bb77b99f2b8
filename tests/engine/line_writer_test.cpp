// The thin-line writer against the raster painter: every segment and polyline drawn once through QPainter
// (aliased, solid, one pixel wide, as the screen picture draws) and once through the writer, compared pixel for
// pixel. Cases: a table of edges (zero length, axis lines both ways, diagonals, lines leaving the image, huge
// and half-pixel coordinates, closed polylines, steps too short to write a pixel) and seeded random ones. Then
// the picture surface: the same random figures in random pens drawn with and without its writer.
#include "drawing/LineWriter.h"
#include "drawing/PainterSurface.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

using drawing::LineWriter;

namespace {

constexpr QRgb kBack = 0xffffffffu;
constexpr QRgb kInk = 0xff1020c0u;

struct Pair {
    QImage byPainter, byWriter;
    explicit Pair(QSize size)
        : byPainter(size, QImage::Format_RGB32), byWriter(size, QImage::Format_RGB32)
    {
        byPainter.fill(kBack);
        byWriter.fill(kBack);
    }
    LineWriter writer()
    {
        LineWriter w(reinterpret_cast<uint32_t*>(byWriter.bits()), static_cast<int>(byWriter.bytesPerLine() / 4),
                     byWriter.width(), byWriter.height());
        w.setColor(kInk);
        return w;
    }
    // The pen the screen picture strokes with: width 1, flat caps, no antialiasing.
    static void Prepare(QPainter& p)
    {
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen pen{QColor::fromRgb(kInk)};
        pen.setWidth(1);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
    }
    void line(QPointF a, QPointF b)
    {
        {
            QPainter p(&byPainter);
            Prepare(p);
            p.drawLine(a, b);
        }
        writer().line(a, b);
    }
    void polyline(const std::vector<QPointF>& pts)
    {
        {
            QPainter p(&byPainter);
            Prepare(p);
            p.drawPolyline(pts.data(), static_cast<int>(pts.size()));
        }
        writer().polyline(pts.data(), static_cast<int>(pts.size()));
    }
    // The differing pixels as "x,y painter/writer" (empty when the same).
    std::string differences() const
    {
        std::ostringstream s;
        int n = 0;
        for (int y = 0; y < byPainter.height(); ++y)
            for (int x = 0; x < byPainter.width(); ++x)
                if (byPainter.pixel(x, y) != byWriter.pixel(x, y) && n++ < 8)
                    s << x << ',' << y << (byPainter.pixel(x, y) == kInk ? " painter " : " writer ");
        if (n > 8) s << "... (" << n << " pixels)";
        return s.str();
    }
    bool same() const
    {
        for (int y = 0; y < byPainter.height(); ++y)
            if (std::memcmp(byPainter.constScanLine(y), byWriter.constScanLine(y), byPainter.width() * 4) != 0)
                return false;
        return true;
    }
};

std::string Describe(const std::vector<QPointF>& pts)
{
    std::ostringstream s;
    s.precision(17);
    for (const QPointF& p : pts) s << '(' << p.x() << ", " << p.y() << ") ";
    return s.str();
}

const QSize kSize(40, 30);

// A coordinate of a random case: mostly near the image (whole, half and arbitrary pixels), sometimes far or huge.
double Coordinate(QRandomGenerator& rng, int extent)
{
    const int kind = rng.bounded(100);
    if (kind < 40) return rng.bounded(-4, extent + 5);                                    // whole pixels
    if (kind < 50) return rng.bounded(-4, extent + 5) + 0.5;                              // half pixels
    if (kind < 75) return rng.bounded(-4 * 64, (extent + 5) * 64) / 64.0;                 // 26.6 steps
    if (kind < 85) return -6.0 + rng.generateDouble() * (extent + 12);                    // anywhere near
    if (kind < 92) return (rng.bounded(2) ? 1 : -1) * rng.bounded(extent, 5000);          // off the image
    const double huge[] = {1e6, 3e7, 2.1e9, 4e9, 1e12, 1e15};
    return (rng.bounded(2) ? 1 : -1) * huge[rng.bounded(6)] * (1 + rng.generateDouble());
}

// whole: rounded to whole pixels, as the screen picture hands its points over.
QPointF RandomPoint(QRandomGenerator& rng, bool whole)
{
    const QPointF p(Coordinate(rng, kSize.width()), Coordinate(rng, kSize.height()));
    return whole ? QPointF(std::round(p.x()), std::round(p.y())) : p;
}

} // namespace

TEST(LineWriter, EdgeLinesMatchThePainter)
{
    const double W = kSize.width(), H = kSize.height();
    const std::vector<std::pair<QPointF, QPointF>> cases = {
        {{5, 5}, {5, 5}},           {{5.5, 5.5}, {5.5, 5.5}},   {{5.49, 7.5}, {5.49, 7.5}}, {{-0.5, 3}, {-0.5, 3}},
        {{-1, 3}, {-1, 3}},         {{W, H}, {W, H}},           {{W - 1, H - 1}, {W - 1, H - 1}},
        {{2, 3}, {30, 3}},          {{30, 3}, {2, 3}},          {{4, 2}, {4, 25}},          {{4, 25}, {4, 2}},
        {{2, 2}, {20, 20}},         {{20, 20}, {2, 2}},         {{2, 20}, {20, 2}},         {{20, 2}, {2, 20}},
        {{3, 4}, {4, 4}},           {{4, 4}, {3, 4}},           {{3, 4}, {3, 5}},           {{3, 5}, {3, 4}},
        {{3, 4}, {4, 5}},           {{4, 5}, {3, 4}},           {{1, 1}, {7, 2}},           {{7, 2}, {1, 1}},
        {{1, 1}, {2, 7}},           {{2, 7}, {1, 1}},           {{-10, 5}, {60, 8}},        {{60, 8}, {-10, 5}},
        {{5, -10}, {9, 50}},        {{9, 50}, {5, -10}},        {{-1, -1}, {W, H}},         {{W, H}, {-1, -1}},
        {{0, 0}, {W - 1, 0}},       {{W - 1, 0}, {0, 0}},       {{0, H - 1}, {0, 0}},       {{-1, 0}, {-1, H}},
        {{W, 0}, {W, H}},           {{0, -1}, {W, -1}},         {{0, H}, {W, H}},           {{-3e9, 7}, {3e9, 7}},
        {{7, -3e9}, {7, 3e9}},      {{-1e12, -1e12}, {1e12, 1e12}}, {{-2e9, 10}, {20, 12}}, {{20, 12}, {2e9, 14}},
        {{0.5, 0.5}, {10.5, 0.5}},  {{10.5, 0.5}, {0.5, 0.5}},  {{0.49, 3.51}, {9.51, 3.49}},
        {{1.25, 2.75}, {1.75, 9.25}}, {{3, 3}, {3.9, 3.2}},     {{3, 3}, {3.2, 3.9}},       {{-0.6, -0.6}, {0.6, 0.6}},
    };
    for (const auto& [a, b] : cases) {
        Pair pair(kSize);
        pair.line(a, b);
        EXPECT_TRUE(pair.same()) << Describe({a, b}) << ": " << pair.differences();
    }
}

TEST(LineWriter, EdgePolylinesMatchThePainter)
{
    const double W = kSize.width(), H = kSize.height();
    const std::vector<std::vector<QPointF>> cases = {
        {{2, 2}, {20, 2}, {20, 15}, {2, 15}, {2, 2}},                // closed box
        {{2, 2}, {2, 15}, {20, 15}, {20, 2}, {2, 2}},                // the other way round
        {{5, 5}, {15, 5}, {5, 5}},                                   // there and back
        {{5, 5}, {5, 15}, {5, 5}},
        {{15, 5}, {5, 5}, {15, 5}, {5, 5}},
        {{2, 2}, {10, 6}, {18, 2}, {26, 6}},                         // zigzag of shallow lines
        {{2, 2}, {6, 10}, {2, 18}, {6, 26}},                         // zigzag of steep lines
        {{3, 3}, {10, 4}, {11, 11}, {4, 10}, {3, 3}},                // closed, leaning
        {{3, 3}, {3.3, 3.2}, {3.6, 3.1}, {3.9, 3.4}, {10, 9}},       // steps too short for a pixel
        {{3, 3}, {3.3, 3.2}, {3.6, 3.1}, {3.7, 3.4}},                // ... up to the end
        {{8, 8}, {8, 8}},                                            // one point twice
        {{8, 8}, {8, 8}, {8, 8}},
        {{8, 8}, {12, 8}, {12, 8}, {12, 12}},                        // a point repeated
        {{-5, 5}, {10, 5}, {10, -5}, {20, 20}, {50, 20}, {20, 40}},  // in and out of the image
        {{-1, -1}, {W, -1}, {W, H}, {-1, H}, {-1, -1}},              // around the image, just outside
        {{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}, {0, 0}},    // around the image, just inside
        {{-3e9, 5}, {10, 5}, {10, 3e9}},                             // huge
        {{1e15, 1e15}, {5, 5}, {6, 20}, {-1e15, 8}},
        {{1.5, 1.5}, {8.5, 1.5}, {8.5, 9.5}, {1.5, 1.5}},            // half pixels
        {{10, 10}, {11, 11}, {12, 10}, {13, 11}, {14, 10}},          // one-pixel diagonal steps
        {{10, 10}, {11, 10}, {11, 11}, {12, 11}, {12, 12}},          // stairs
        {{10, 10}, {10, 11}, {11, 11}, {11, 12}, {12, 12}},
        {{20, 20}, {19, 20}, {19, 19}, {18, 19}, {18, 18}},          // stairs backwards
        {{5, 20}, {25, 21}, {5, 22}},                                // sharp turn back
        {{5, 20}, {6, 2}, {7, 20}},
        {{-6, 0.25}, {30.75, 29.75}, {41.25, 6}, {39.75, -0.5}, {24.5, 20.75}, {29, 29.75}},  // on after a jump
    };
    for (const auto& pts : cases) {
        Pair pair(kSize);
        pair.polyline(pts);
        EXPECT_TRUE(pair.same()) << Describe(pts) << ": " << pair.differences();
    }
}

TEST(LineWriter, RandomLinesMatchThePainter)
{
    QRandomGenerator rng(20261215);
    int failures = 0;
    for (int i = 0; i < 20000 && failures < 10; ++i) {
        const bool whole = rng.bounded(2) == 0;
        QPointF a = RandomPoint(rng, whole), b = RandomPoint(rng, whole);
        // Some lines along an axis, some exactly diagonal, some of no length.
        switch (rng.bounded(8)) {
        case 0: b.setY(a.y()); break;
        case 1: b.setX(a.x()); break;
        case 2: b = a + QPointF(1, rng.bounded(2) ? 1 : -1) * rng.bounded(-30, 30); break;
        case 3: b = a; break;
        default: break;
        }
        Pair pair(kSize);
        pair.line(a, b);
        if (!pair.same()) {
            ++failures;
            ADD_FAILURE() << "case " << i << ": " << Describe({a, b}) << ": " << pair.differences();
        }
    }
}

TEST(LineWriter, RandomPolylinesMatchThePainter)
{
    QRandomGenerator rng(4711);
    int failures = 0;
    for (int i = 0; i < 8000 && failures < 10; ++i) {
        const int n = rng.bounded(2, 9);
        const bool whole = rng.bounded(2) == 0;
        std::vector<QPointF> pts;
        pts.push_back(RandomPoint(rng, whole));
        for (int k = 1; k < n; ++k) {
            const QPointF prev = pts.back();
            switch (rng.bounded(6)) {
            case 0:   // less than a pixel on
                pts.push_back(whole ? prev : prev + QPointF(rng.generateDouble() - 0.5, rng.generateDouble() - 0.5));
                break;
            case 1: pts.push_back(prev + QPointF(rng.bounded(-3, 4), rng.bounded(-3, 4))); break;
            case 2: pts.push_back(prev); break;
            default: pts.push_back(RandomPoint(rng, whole)); break;
            }
        }
        if (rng.bounded(4) == 0) pts.push_back(pts.front());   // closed
        Pair pair(kSize);
        pair.polyline(pts);
        if (!pair.same()) {
            ++failures;
            ADD_FAILURE() << "case " << i << ": " << Describe(pts) << ": " << pair.differences();
        }
    }
}

namespace {

// World = device pixels (y down), so the figures land where the test puts them.
class PixelMapping : public drawing::DeviceMapping {
public:
    QPointF worldToDevice(double x, double y) const override { return {x, y}; }
    double worldLengthToDevice(double length) const override { return length; }
    QPointF screenToDevice(double X, double Y) const override { return {X, Y}; }
    double screenLengthToDevice(double length) const override { return length; }
};

// Texts need a GUI application for their fonts (offscreen).
void EnsureGuiApplication()
{
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velqo_engine_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// One random figure in a random pen on a surface; the same generator state gives the same figure.
void RandomFigure(drawing::PainterSurface& s, QRandomGenerator& rng)
{
    drawing::Pen pen;
    pen.number = rng.bounded(1, 16);
    pen.color = static_cast<platform::Color>(rng.bounded(0x1000000));
    // Mostly thin solid pens in the copy mode (the writer's), sometimes wide, dashed or inverting ones.
    pen.widthMm = rng.bounded(5) == 0 ? 0.6f : 0.25f;
    pen.lineType = rng.bounded(5) == 0 ? rng.bounded(2, 6) : 1;
    const int mode = rng.bounded(8);
    pen.mode = mode == 0 ? drawing::RasterMode::NotXor : mode == 1 ? drawing::RasterMode::Xor : drawing::RasterMode::Copy;
    s.setPen(pen);
    const auto point = [&] {
        return drawing::PointW{Coordinate(rng, kSize.width()), Coordinate(rng, kSize.height())};
    };
    std::vector<drawing::PointW> pts(rng.bounded(2, 7));
    for (auto& p : pts) p = point();
    switch (rng.bounded(9)) {
    case 0: s.moveTo(pts[0]); s.lineTo(pts[1]); break;
    case 1: s.polyline(pts); break;
    case 2: {
        std::vector<drawing::PathStep> steps;
        for (std::size_t i = 0; i < pts.size(); ++i) steps.push_back({pts[i], i > 0 && rng.bounded(4) != 0});
        s.path(steps);
        break;
    }
    case 3: {
        std::vector<QPointF> screen;
        for (const auto& p : pts) screen.emplace_back(p.x, p.y);
        s.polylineScreen(screen);
        break;
    }
    // Between the lines, the painter's own figures on the same pixels.
    case 4: s.setFillColor(static_cast<platform::Color>(rng.bounded(0x1000000))); s.fillPolygon(pts); break;
    case 5: s.circle(pts[0], rng.bounded(1, 12), rng.bounded(2) == 0); break;
    case 6: s.pixel(pts[0]); break;
    case 7: s.dotScreen(QPointF(pts[0].x, pts[0].y)); break;
    default: s.text(pts[0], "Ab", drawing::SurfaceFont{}); break;
    }
}

} // namespace

TEST(LineWriter, PictureSurfaceDrawsTheSamePixelsWithItsWriterAsWithoutIt)
{
    EnsureGuiApplication();
    auto mapping = std::make_shared<PixelMapping>();
    for (int seed = 1; seed <= 40; ++seed) {
        drawing::PainterSurface fast(kSize, mapping), painted(kSize, mapping);
        painted.setLineWriterEnabled(false);
        QRandomGenerator a(seed), b(seed);
        for (int i = 0; i < 60; ++i) {
            RandomFigure(fast, a);
            RandomFigure(painted, b);
        }
        EXPECT_EQ(fast.imageRef(), painted.imageRef()) << "seed " << seed;
        // Cleared and grown, the writer follows the new image.
        fast.resize(kSize + QSize(7, 3));
        painted.resize(kSize + QSize(7, 3));
        for (int i = 0; i < 40; ++i) {
            RandomFigure(fast, a);
            RandomFigure(painted, b);
        }
        EXPECT_EQ(fast.imageRef(), painted.imageRef()) << "seed " << seed << " after a resize";
        fast.clear();
        painted.clear();
        for (int i = 0; i < 40; ++i) {
            RandomFigure(fast, a);
            RandomFigure(painted, b);
        }
        EXPECT_EQ(fast.imageRef(), painted.imageRef()) << "seed " << seed << " after a clear";
    }
}
