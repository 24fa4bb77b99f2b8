// The drawing interface on its targets: the picture mapping, pixel-exact rubber bands on an image, the
// primitives' pens, widths, extents and clamping, and the measuring target.
#include "drawing_test_support.h"

#include "drawing/DrawingHooks.h"
#include "drawing/MeasuringSurface.h"
#include "drawing/PainterSurface.h"
#include "drawing/Primitives.h"
#include "drawing/Transforms.h"
#include "platform/Text.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <limits>
#include <functional>

using namespace drawing;

namespace {

QImage Noise(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    QRandomGenerator rng(42);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) img.setPixel(x, y, 0xff000000u | (rng.generate() & 0xffffffu));
    return img;
}

int DifferentPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

} // namespace

TEST_F(DrawingTest, WorldToPixelsRoundsTwiceHalfToEven)
{
    platform::SetTwipsPerPixel(2, 2);
    drawing::SheetView.viewport = {0, 0, 1000, 500};
    drawing::SheetView.window.view = {0, 0, 1000, 500};
    CalcViewScale();
    ASSERT_FLOAT_EQ(drawing::SheetView.scale, 1.0f);
    SheetViewMapping m;
    struct Case {
        double x, y;
        double px, py;
    } cases[] = {
        {2.5, 0.5, 1, 250},     // 2.5 twips -> 2 -> 1 px; 499.5 twips -> 500 -> 250 px
        {3.5, 1.5, 2, 249},     // 3.5 -> 4 -> 2; 498.5 -> 498 -> 249
        {5, 3, 2, 248},         // 5 twips = 2.5 px -> 2; 497 = 248.5 px -> 248
        {7, 5, 4, 248},         // 3.5 px -> 4; 495 = 247.5 px -> 248
        {10.5, 500, 5, 0},
    };
    for (const Case& c : cases) {
        const QPointF p = m.worldToDevice(c.x, c.y);
        EXPECT_EQ(p.x(), c.px) << c.x;
        EXPECT_EQ(p.y(), c.py) << c.y;
    }
    platform::SetTwipsPerPixel(15, 15);
}

TEST_F(DrawingTest, ViewIsAnchoredBottomLeftAndRoundTrips)
{
    SetView(0, 0, 200, 50, 1000, 500);   // wider than the picture's shape: the width decides
    EXPECT_FLOAT_EQ(drawing::SheetView.scale, 200.0f / 15000.0f);
    EXPECT_FLOAT_EQ(WorldToScreenX(0), 0);
    EXPECT_FLOAT_EQ(WorldToScreenY(0), 7500);
    EXPECT_NEAR(WorldToScreenY(50), 7500 - 50 / drawing::SheetView.scale, 1e-2);  // room left at the top
    EXPECT_NEAR(ScreenToWorldX(WorldToScreenX(37.5f)), 37.5f, 1e-4);
    EXPECT_NEAR(ScreenToWorldY(WorldToScreenY(12.25f)), 12.25f, 1e-4);
    EXPECT_NEAR(WorldToPixels(2), 150, 1e-3);
    drawing::SheetView.scale = 0;   // an unset scale counts as 1
    EXPECT_FLOAT_EQ(WorldToScreenX(drawing::SheetView.window.view.xmin + 3), 3);
    EXPECT_FLOAT_EQ(drawing::SheetView.scale, 1);
}

// Rubber bands: whatever lies below, drawing the same figure twice in NOT-XOR (or XOR) puts back every pixel.
TEST_F(DrawingTest, RubberBandsDrawnTwiceRestoreEveryPixel)
{
    PainterSurface picture(QSize(240, 160));
    picture.blit(Noise(QSize(240, 160)), QPoint(0, 0));
    SetView(0, 0, 24, 16, 240, 160);
    sheets::Editor.picture = &picture;
    const QImage before = picture.image();

    auto figure = [](int16_t mode) {
        for (int16_t lineType : {1, 2, 3, 4, 5}) {
            for (float width : {0.25f, 0.6f}) {
                int32_t pen = 10 * lineType + 3;
                DrawPolylineW(PictureContext(), {{1, 1}, {20, static_cast<double>(3 + lineType)}, {7, 14}, {2.5, 9.3}}, mode, pen, lineType, width);
            }
        }
        int32_t pen = 5;
        DrawCircleW(PictureContext(), mode, pen, 1, 12, 8, 4.3f, 0.3f, 0);
        DrawCircleW(PictureContext(), mode, pen, 3, 6, 5, 2, 0.7f, 1);
        DrawArc3P(PictureContext(), 0.3f, mode, pen, 1, 3, 3, 8, 10, 15, 4);
        for (int16_t style : {1, 7, 9, 10, 12, 15, 17, 18, 19, 20, 21, 22, 23}) {
            float width = 0.3f;
            DrawPointMarker(sheets::Editor.picture, 300.0f + 100 * style, 1200, mode, 1, pen, width, style, 2);
        }
        DrawPolylineScreen(sheets::Editor.picture, {{15, 15}, {3000, 2000}, {60, 2300}}, pen, 2, mode);
    };
    figure(1);
    const QImage once = picture.image();
    EXPECT_GT(DifferentPixels(before, once), 500);   // the figure is really there
    figure(1);
    EXPECT_EQ(DifferentPixels(before, picture.image()), 0);

    Pen xorPen;
    xorPen.color = platform::RGB(200, 30, 90);
    xorPen.widthMm = 0.6f;
    xorPen.mode = RasterMode::Xor;
    picture.setPen(xorPen);
    picture.polyline({{0, 0}, {24, 16}, {0, 16}});
    EXPECT_GT(DifferentPixels(before, picture.image()), 100);
    picture.polyline({{0, 0}, {24, 16}, {0, 16}});
    EXPECT_EQ(DifferentPixels(before, picture.image()), 0);
    sheets::Editor.picture = &recorder;
}

// A run of strokes handed to a picture in one call paints the pixels its lines paint one by one: thin and wide
// pens, over a busy background, and in the inverting modes and dash styles too (which draw line by line).
TEST_F(DrawingTest, ARunOfStrokesPaintsWhatItsLinesPaintOneByOne)
{
    SetView(0, 0, 24, 16, 240, 160);
    // Strokes all over, then a text-like run seen from afar: many strokes on the same few pixels, lines of no
    // length, the same line twice and both ways.
    std::vector<PathStep> steps;
    QRandomGenerator rng(7);
    for (int i = 0; i < 300; ++i) {
        const double x = rng.bounded(2400) / 100.0, y = rng.bounded(1600) / 100.0;
        steps.push_back({{x, y}, i % 5 != 0});
    }
    for (int i = 0; i < 200; ++i) {
        const double x = 5 + rng.bounded(30) / 100.0, y = 5 + rng.bounded(30) / 100.0;
        steps.push_back({{x, y}, i % 7 != 0});
    }
    const std::vector<PathStep> again(steps.end() - 40, steps.end());
    steps.insert(steps.end(), again.begin(), again.end());
    steps.insert(steps.end(), again.rbegin(), again.rend());
    for (RasterMode mode : {RasterMode::Copy, RasterMode::NotXor, RasterMode::Xor})
        for (float width : {0.25f, 0.6f})
            for (int lineType : {1, 2}) {
                PainterSurface one(QSize(240, 160)), run(QSize(240, 160));
                for (PainterSurface* p : {&one, &run}) p->blit(Noise(QSize(240, 160)), QPoint(0, 0));
                Pen pen;
                pen.color = platform::RGB(30, 140, 200);
                pen.widthMm = width;
                pen.lineType = lineType;
                pen.mode = mode;
                one.setPen(pen);
                run.setPen(pen);
                for (const PathStep& s : steps) {
                    if (s.down) one.lineTo(s.p);
                    else one.moveTo(s.p);
                }
                run.path(steps);
                EXPECT_EQ(DifferentPixels(one.image(), run.image()), 0)
                    << static_cast<int>(mode) << " " << width << " " << lineType;
                // Where the run ended, a line goes on.
                one.lineTo({12, 8});
                run.lineTo({12, 8});
                EXPECT_EQ(DifferentPixels(one.image(), run.image()), 0);
            }
}

// A picture keeps its painter's brush and mode from one figure to the next and tells the painter only what
// changes: whatever figure came before, each figure paints what it paints on a picture of its own (an outline
// after a fill stays hollow, a copy after an inverting figure or a blit paints its colour).
namespace {
void EnsureGuiForFonts();
} // namespace

TEST_F(DrawingTest, EachFigurePaintsAsOnAFreshPictureWhateverCameBefore)
{
    EnsureGuiForFonts();   // some figures are texts
    SetView(0, 0, 24, 16, 240, 160);
    const QImage noise = Noise(QSize(40, 40));
    auto pen = [](platform::Color c, float width, RasterMode mode) {
        Pen p;
        p.color = c;
        p.widthMm = width;
        p.mode = mode;
        return p;
    };
    // Each figure in its own cell of 4 x 4 world units (40 x 40 pixels); cell k's bottom left at (4 k mod 24, ...).
    using Figure = std::function<void(PainterSurface&, double, double)>;
    const std::vector<Figure> figures = {
        [&](PainterSurface& s, double x, double y) {   // filled circle in a pattern
            s.setPen(pen(platform::RGB(200, 0, 0), 0.25f, RasterMode::Copy));
            s.setFillColor(platform::RGB(0, 120, 0));
            s.setFillPattern(FillPattern::Cross);
            s.circle({x + 2, y + 2}, 1.5, true);
        },
        [&](PainterSurface& s, double x, double y) {   // hollow circle
            s.setPen(pen(platform::RGB(0, 0, 200), 0.25f, RasterMode::Copy));
            s.circle({x + 2, y + 2}, 1.5, false);
        },
        [&](PainterSurface& s, double x, double y) {   // filled polygon
            s.setPen(pen(platform::RGB(90, 90, 0), 0.6f, RasterMode::Copy));
            s.setFillColor(platform::RGB(10, 20, 230));
            s.setFillPattern(FillPattern::Solid);
            s.fillPolygon({{x + 0.5, y + 0.5}, {x + 3.5, y + 1}, {x + 2, y + 3.5}});
        },
        [&](PainterSurface& s, double x, double y) {   // inverting band
            s.setPen(pen(platform::RGB(30, 200, 90), 0.25f, RasterMode::NotXor));
            s.polyline({{x + 0.5, y + 0.5}, {x + 3.5, y + 3.5}, {x + 0.5, y + 3.5}});
        },
        [&](PainterSurface& s, double x, double y) {   // wide copy line and a run of strokes
            s.setPen(pen(platform::RGB(0, 0, 0), 0.6f, RasterMode::Copy));
            s.polyline({{x + 0.5, y + 2}, {x + 3.5, y + 2.5}});
            s.setPen(pen(platform::RGB(250, 0, 250), 0.25f, RasterMode::Copy));
            s.path({{{x + 1, y + 1}, false}, {{x + 3, y + 3}, true}, {{x + 1, y + 3}, true}});
        },
        [&](PainterSurface& s, double x, double y) {   // a blit, then a thin line over it
            const QPointF at = s.mapping().worldToDevice(x, y + 4);
            s.blit(noise, at.toPoint());
            s.setPen(pen(platform::RGB(255, 255, 0), 0.25f, RasterMode::Copy));
            s.polyline({{x + 0.5, y + 0.5}, {x + 3.5, y + 3}});
        },
        [&](PainterSurface& s, double x, double y) {   // xor circle
            s.setPen(pen(platform::RGB(120, 40, 220), 0.6f, RasterMode::Xor));
            s.circle({x + 2, y + 2}, 1.2, false);
        },
        // Texts in fonts of their own, one after another: each in the font it names, whatever was drawn before.
        [&](PainterSurface& s, double x, double y) {   // a large text
            s.setPen(pen(platform::RGB(0, 0, 0), 0.25f, RasterMode::Copy));
            SurfaceFont f;
            f.sizePoints = 18;
            s.text({x + 0.2, y + 3.8}, "Wg", f);
        },
        [&](PainterSurface& s, double x, double y) {   // a small bold text
            s.setPen(pen(platform::RGB(0, 90, 0), 0.25f, RasterMode::Copy));
            SurfaceFont f;
            f.sizePoints = 7;
            f.bold = true;
            s.text({x + 0.2, y + 3.8}, "88", f);
        },
        [&](PainterSurface& s, double x, double y) {   // a turned text, then a level one in another font
            s.setPen(pen(platform::RGB(0, 0, 160), 0.25f, RasterMode::Copy));
            SurfaceFont turned;
            turned.sizePoints = 10;
            turned.angleDegrees = 90;
            s.text({x + 0.3, y + 0.2}, "Ab", turned);
            SurfaceFont level;
            level.sizePoints = 12;
            level.italic = true;
            s.text({x + 1.8, y + 3.8}, "k", level);
        },
    };
    auto cell = [](std::size_t k) { return std::pair<double, double>{4.0 * static_cast<double>(k % 6), 4.0 * static_cast<double>(k / 6)}; };
    auto cellImage = [](const QImage& img, double x, double y) {
        return img.copy(static_cast<int>(x * 10), static_cast<int>(160 - (y + 4) * 10), 40, 40);
    };
    std::vector<QImage> alone;
    for (std::size_t k = 0; k < figures.size(); ++k) {
        PainterSurface fresh(QSize(240, 160));
        const auto [x, y] = cell(k);
        figures[k](fresh, x, y);
        alone.push_back(cellImage(fresh.image(), x, y));
        ASSERT_GT(DifferentPixels(alone.back(), cellImage(PainterSurface(QSize(240, 160)).image(), x, y)), 20) << k;
    }
    // Every figure after every other one, in a few orders.
    std::vector<std::size_t> order(figures.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    for (int round = 0; round < 4; ++round) {
        PainterSurface all(QSize(240, 160));
        for (std::size_t k : order) {
            const auto [x, y] = cell(k);
            figures[k](all, x, y);
        }
        for (std::size_t k = 0; k < figures.size(); ++k) {
            const auto [x, y] = cell(k);
            EXPECT_EQ(DifferentPixels(cellImage(all.image(), x, y), alone[k]), 0) << "figure " << k << " round " << round;
        }
        std::reverse(order.begin(), order.end());
        if (round == 1) std::rotate(order.begin(), order.begin() + 3, order.end());
    }
}

// A picture's labels repeat a few texts, which the surface shapes once per picture: every text, drawn the first
// time or again, at whole or fractional places, in any font, paints the pixels the painter's own text drawing paints
// with the same font, and a cleared picture draws them as a fresh one does.
TEST_F(DrawingTest, TextsDrawnAgainPaintWhatThePaintersTextDrawingPaints)
{
    EnsureGuiForFonts();
    struct Case {
        const char* text;
        double points;
        bool bold, italic;
    };
    const Case cases[] = {{"3\xd8" "16", 9, false, false},  {"l=600", 8, false, false}, {"Wg", 18, false, false},
                          {"C12", 7, true, false},        {"As 6.80", 10, false, true}, {"  24 ", 12, false, false},
                          {"\xb1" "0.00 kNm", 11, true, true}, {"a\tb", 9, false, false}};
    const QPointF places[] = {{3, 4}, {40.5, 7.25}, {81.3, 2.7}, {120.75, 5.5}};
    auto byPainter = [&](const Case& c) {
        QImage img(QSize(200, 40), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(c.points);
        f.setBold(c.bold);
        f.setItalic(c.italic);
        f.setStyleStrategy(QFont::NoAntialias);
        const double ascent = QFontMetricsF(f, &img).ascent();
        p.setFont(f);
        p.setPen(QColor(0, 0, 160));
        for (const QPointF& at : places)
            p.drawText(QPointF(at.x(), at.y() + ascent), platform::ToUnicode(c.text, 1252));
        p.end();
        return img;
    };
    PainterSurface surface(QSize(200, 40), std::make_shared<PixelMapping>());
    for (int round = 0; round < 3; ++round)
        for (const Case& c : cases) {
            surface.clear();
            Pen pen;
            pen.color = platform::RGB(0, 0, 160);
            surface.setPen(pen);
            SurfaceFont f;
            f.sizePoints = c.points;
            f.bold = c.bold;
            f.italic = c.italic;
            f.codePage = 1252;
            for (const QPointF& at : places) surface.text({at.x(), at.y()}, c.text, f);
            const QImage expected = byPainter(c);
            EXPECT_GT(DifferentPixels(expected, PainterSurface(QSize(200, 40)).image()), 20) << c.text;
            EXPECT_EQ(DifferentPixels(surface.image(), expected), 0) << c.text << " round " << round;
        }
}

// The sheet view maps a run of points in one go exactly as it maps each point: world to whole screen units to
// whole pixels, halves to even, also far outside the picture and for points that are not numbers.
TEST_F(DrawingTest, TheViewMapsARunAsItMapsEachPoint)
{
    SheetViewMapping view;
    std::vector<PointW> points;
    QRandomGenerator rng(11);
    for (int i = 0; i < 2000; ++i) points.push_back({rng.bounded(20000) / 37.0 - 150, rng.bounded(20000) / 41.0 - 150});
    points.push_back({1e12, -1e12});
    points.push_back({std::nan(""), 3});
    points.push_back({0.05, 0.15});   // 7.5 and 22.5 twips from the corner: halves
    // Points taken two at a time: one that cannot be rounded quickly beside one that can, either way round, and
    // values that only just stay inside (or leave) what the picture's units hold.
    points.insert(points.begin() + 5, {3, std::nan("")});
    points.insert(points.begin() + 8, {-1e12, 4});
    points.insert(points.begin() + 11, {-0.0, 1e-310});
    points.insert(points.begin() + 12, {2.0e9 * 0.0013, -2.0e9 * 0.0013});
    points.insert(points.begin() + 15, {std::numeric_limits<double>::infinity(), 2});
    struct View {
        float x0, y0, x1, y1;
        int twipsX, twipsY;
    };
    // The last view is so near that most points land beyond what the picture's units hold.
    for (const View& v : {View{0, 0, 100, 50, 15, 15}, View{-3.3f, 7.1f, 12.9f, 19.4f, 15, 15}, View{0, 0, 100, 50, 12, 9},
                          View{0, 0, 1e-4f, 5e-5f, 1, 1}}) {
        platform::SetTwipsPerPixel(v.twipsX, v.twipsY);
        SetView(v.x0, v.y0, v.x1, v.y1, 1000, 500);
        std::vector<QPointF> run, steps;
        view.mapPoints(points, run);
        std::vector<PathStep> asSteps;
        for (const PointW& p : points) asSteps.push_back({p, true});
        view.mapSteps(asSteps, steps);
        ASSERT_EQ(run.size(), points.size());
        ASSERT_EQ(steps.size(), points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPointF one = view.worldToDevice(points[i].x, points[i].y);
            // To the bit, not within QPointF's tolerance.
            EXPECT_EQ(run[i].x(), one.x()) << i;
            EXPECT_EQ(run[i].y(), one.y()) << i;
            EXPECT_EQ(steps[i].x(), one.x()) << i;
            EXPECT_EQ(steps[i].y(), one.y()) << i;
        }
    }
    platform::SetTwipsPerPixel(15, 15);
}

TEST_F(DrawingTest, CopyModeDrawsPenColourWidthAndDashes)
{
    PainterSurface picture(QSize(200, 100));
    SetView(0, 0, 20, 10, 200, 100);
    sheets::Editor.picture = &picture;
    int32_t pen = 1;   // red
    DrawPolylineW(PictureContext(), {{1, 8}, {19, 8}}, 0, pen, 1, 0.25f);    // solid, 1 pixel
    DrawPolylineW(PictureContext(), {{1, 5}, {19, 5}}, 0, pen, 1, 0.5f);     // solid, 2 pixels
    DrawPolylineW(PictureContext(), {{1, 2}, {19, 2}}, 0, pen, 2, 0.25f);    // dashed
    const QImage img = picture.image();
    auto redAt = [&](int x, int y) { return img.pixel(x, y) == qRgb(255, 0, 0); };
    auto rowCount = [&](int y) {
        int n = 0;
        for (int x = 0; x < 200; ++x) n += redAt(x, y);
        return n;
    };
    auto columnThickness = [&](int x) {
        int n = 0;
        for (int y = 0; y < 100; ++y) n += redAt(x, y);
        return n;
    };
    EXPECT_GE(rowCount(20), 175);                  // y = 8 cm -> row 20
    EXPECT_EQ(columnThickness(100), 3);            // 1 + 2 + (dash or gap: 0 or 1) pixels over the three lines
    const int dashed = rowCount(80);
    EXPECT_GT(dashed, 100);
    EXPECT_LT(dashed, 170);                        // gaps
    EXPECT_EQ(img.pixel(100, 0), qRgb(255, 255, 255));
    sheets::Editor.picture = &recorder;
}

TEST_F(DrawingTest, PenWidths)
{
    struct {
        float mm;
        float draw;
    } cases[] = {{0, 1}, {0.05f, 1}, {0.15f, 1}, {0.2f, 1}, {0.49f, 1}, {0.5f, 2}, {0.95f, 2}, {1.0f, 2}, {3.0f, 2}, {-1, 1}};
    for (const auto& c : cases) {
        float draw = 0;
        PenWidthToDrawWidth(c.mm, draw);
        EXPECT_EQ(draw, c.draw) << c.mm;
    }
}

TEST_F(DrawingTest, PrimitivesClampThePenInTheCallersVariable)
{
    int32_t low = 0, high = 300;
    DrawPolylineW(PictureContext(), {{0, 0}, {1, 1}}, 0, low, 1, 0.2f);
    DrawPointW(PictureContext(), 0.2f, 0, high, 1, 2, 2);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 250);
    ASSERT_EQ(recorder.drawCalls().size(), 2u);
    EXPECT_EQ(recorder.drawCalls()[0].pen.number, 1);
    EXPECT_EQ(recorder.drawCalls()[0].pen.color, drawing::PenColors[1]);
    EXPECT_EQ(recorder.drawCalls()[1].pen.number, 250);
    drawing::SheetView.backPen = 3;   // another background: the top pen is allowed
    high = 300;
    drawing::ChkColorIndex(high);
    EXPECT_EQ(high, 255);
    drawing::SheetView.backPen = 255;
}

TEST_F(DrawingTest, LineTypesRasterModeAndSmallPolylines)
{
    int32_t pen = 4;
    for (int16_t lt : {0, 1, 6, -1}) DrawPolylineW(PictureContext(), {{0, 0}, {1, 0}}, 0, pen, lt, 0.3f);
    DrawPolylineW(PictureContext(), {{0, 0}, {1, 0}}, 0, pen, 4, 0.3f);
    DrawPolylineW(PictureContext(), {{0, 0}, {1, 0}}, 7, pen, 1, 0.3f);
    DrawPolylineW(PictureContext(), {{0, 0}}, 0, pen, 1, 0.3f);      // one vertex: nothing
    DrawPolylineW(PictureContext(), {}, 0, pen, 1, 0.3f);
    const auto calls = recorder.drawCalls();
    ASSERT_EQ(calls.size(), 6u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(calls[static_cast<std::size_t>(i)].pen.dash(), DashStyle::Solid);
    EXPECT_EQ(calls[4].pen.dash(), DashStyle::DashDot);
    EXPECT_EQ(calls[4].pen.mode, RasterMode::Copy);
    EXPECT_EQ(calls[5].pen.mode, RasterMode::NotXor);
}

// Long polylines are drawn whole, however many vertices they have.
TEST_F(DrawingTest, PolylineOfManyVerticesIsDrawnWhole)
{
    std::vector<PointW> pts;
    for (int i = 0; i < 250; ++i) pts.push_back({i * 0.1, (i % 2) * 1.0});
    int32_t pen = 2;
    DrawPolylineW(PictureContext(), pts, 0, pen, 1, 0.2f);
    ASSERT_EQ(recorder.drawCalls().size(), 1u);
    EXPECT_EQ(recorder.drawCalls()[0].points.size(), 250u);
}

TEST_F(DrawingTest, ExtentsWidenOnlyWhileRecordingExtents)
{
    int32_t pen = 1;
    DrawCircleW(PictureContext(), 0, pen, 1, 50, 50, 9, 0.2f, 0);
    EXPECT_TRUE(drawing::Drawing.drawnExtents.isEmpty());
    drawing::Drawing.recordExtents = 1;
    DrawCircleW(PictureContext(), 0, pen, 1, 10, 10, 2, 0.2f, 0);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.xmin, 10);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.ymin, 10);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.xmax, 12);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.ymax, 12);
    DrawPolylineW(PictureContext(), {{-3, 4}, {5, 20}}, 0, pen, 1, 0.2f);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.xmin, -3);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.ymax, 20);
}

// A primitive or a kernel text handed a context draws on the context's surface alone, while the editor's picture
// (the recorder) gets only what is drawn on it; the extents follow the context, not the editor's recording. With
// no picture open the context's surface still gets its strokes.
TEST_F(DrawingTest, APrimitiveInAContextDrawsOnlyOnItsOwnSurface)
{
    drawing::RecordingSurface plot;
    drawing::DrawContext on;
    on.surface = &plot;
    on.recordExtents = false;
    drawing::Drawing.recordExtents = 1;   // the editor records; the context does not
    int32_t pen = 3;
    DrawPolylineW(on, {{1, 1}, {2, 2}}, 0, pen, 1, 0.2f);
    DrawPolylineW(PictureContext(), {{5, 5}, {6, 6}}, 0, pen, 1, 0.2f);
    drawing::ShxTextRequest t;
    t.text = "A";
    t.height = t.width = 0.3f;
    t.x = 7;
    t.y = 8;
    drawing::DrawKernelText(on, t);
    using Op = drawing::RecordingSurface::Op;
    const auto mine = plot.drawCalls(), editors = recorder.drawCalls();
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0].op, Op::Polyline);
    EXPECT_EQ(mine[0].points[0].x, 1);
    EXPECT_EQ(mine[1].op, Op::VectorText);
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0].op, Op::Polyline);
    EXPECT_EQ(editors[0].points[0].x, 5);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.xmin, 5) << "only the editor's line widens the editor's extents";
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.xmax, 6);

    sheets::Editor.picture = nullptr;
    plot.reset();
    DrawCircleW(on, 0, pen, 1, 10, 10, 2, 0.2f, 0);
    DrawPointW(on, 0.2f, 0, pen, 1, 3, 4);
    ASSERT_EQ(plot.drawCalls().size(), 2u);
    EXPECT_EQ(plot.drawCalls()[0].op, Op::Circle);
    EXPECT_EQ(plot.drawCalls()[1].op, Op::Pixel);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.xmax, 6);
    drawing::Drawing.recordExtents = 0;
}

TEST_F(DrawingTest, MarkersRecordTheirFigureAndFixAZeroWidth)
{
    int32_t pen = 3;
    float width = 0;
    DrawPointMarker(sheets::Editor.picture, 1500, 1500, 0, 1, pen, width, 1, 0);
    EXPECT_FLOAT_EQ(width, 0.1f);
    auto calls = recorder.drawCalls();
    ASSERT_EQ(calls.size(), 2u);   // the plus: two strokes
    EXPECT_EQ(calls[0].op, RecordingSurface::Op::PolylineScreen);
    EXPECT_EQ(calls[0].screen.front(), QPointF(1470, 1500));
    EXPECT_EQ(calls[1].screen.back(), QPointF(1500, 1530));
    recorder.reset();
    width = 0.3f;
    DrawPointMarker(sheets::Editor.picture, 1500, 1500, 0, 1, pen, width, 5, 0);   // style 5 draws nothing
    EXPECT_TRUE(recorder.drawCalls().empty());
    DrawPointMarker(sheets::Editor.picture, 1500, 1500, 0, 1, pen, width, 10, 0);  // a solid disc in the pen colour
    calls = recorder.drawCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].filled);
    EXPECT_EQ(calls[0].fill, drawing::PenColors[3]);
    EXPECT_DOUBLE_EQ(calls[0].radius, 45);
}

TEST_F(DrawingTest, ArcThroughThreePointsFollowsTheMiddlePoint)
{
    // A half circle of radius 10 about the origin, counter-clockwise from (10, 0) through (0, 10).
    const auto ccw = ArcThroughThreePoints({10, 0}, {0, 10}, {-10, 0});
    ASSERT_EQ(ccw.size(), 31u);   // 180 degrees in 30 steps of 6
    for (const PointW& p : ccw) {
        EXPECT_NEAR(std::hypot(p.x, p.y), 10, 1e-9);
        EXPECT_GE(p.y, -1e-9);
    }
    const auto cw = ArcThroughThreePoints({10, 0}, {0, -10}, {-10, 0});
    for (const PointW& p : cw) EXPECT_LE(p.y, 1e-9);
    const auto line = ArcThroughThreePoints({0, 0}, {1, 1}, {2, 2});
    EXPECT_EQ(line.size(), 3u);
}

// Measuring widens the box and puts nothing on any picture, the editor's included.
TEST_F(DrawingTest, MeasuringSurfaceOnlyWidensTheExtents)
{
    MeasuringSurface measuring;
    DrawSurface* s = &measuring;
    s->polyline({{1, 2}, {3, -4}});
    s->circle({10, 10}, 2, false);
    s->polylineScreen({{0, 0}, {100, 100}});
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.xmin, 1);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.ymin, -4);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.xmax, 12);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.ymax, 12);
    EXPECT_TRUE(recorder.calls().empty());
    {
        RecordingSurface printer;
        DrawSurface* page = &printer;
        page->pixel({1, 1});
        EXPECT_EQ(printer.calls().size(), 1u);
    }
    EXPECT_TRUE(recorder.calls().empty());
}

TEST_F(DrawingTest, PaperMappingPlacesCentimetresOnTheDevice)
{
    PaperMapping m(254, 254, 0, 20);   // 100 dots per cm; world (0, 20) at the top left
    EXPECT_EQ(m.worldToDevice(0, 20), QPointF(0, 0));
    EXPECT_EQ(m.worldToDevice(3, 18), QPointF(300, 200));
    EXPECT_DOUBLE_EQ(m.worldLengthToDevice(1.5), 150);
    EXPECT_DOUBLE_EQ(m.screenLengthToDevice(1440), 254);
}

TEST(DrawSurfaceArcs, EllipticArcRunsFromItsStartAngleWithTheRadiusLineFirst)
{
    drawing::RecordingSurface rec;
    const double pi = 3.14159265358979;
    // Semi-axes 7.5 and 15 (aspect 2) about (100, 50), from 30 to 180 degrees, radius line to the 30-degree end.
    rec.ellipticArc({100, 50}, 7.5, 15, pi / 6, pi, true);
    ASSERT_EQ(rec.calls().size(), 1u);
    const auto& pts = rec.calls()[0].points;
    ASSERT_GE(pts.size(), 4u);
    EXPECT_DOUBLE_EQ(pts[0].x, 100);
    EXPECT_DOUBLE_EQ(pts[0].y, 50);
    EXPECT_NEAR(pts[1].x, 100 + 7.5 * std::sqrt(3.0) / 2, 1e-9);
    EXPECT_NEAR(pts[1].y, 50 + 7.5, 1e-9);
    EXPECT_NEAR(pts.back().x, 92.5, 1e-9);
    EXPECT_NEAR(pts.back().y, 50, 1e-9);
    // Every point lies on the ellipse, and the 90-degree point (top of the ellipse) is passed.
    double highest = 0;
    for (std::size_t k = 1; k < pts.size(); ++k) {
        const double u = (pts[k].x - 100) / 7.5, v = (pts[k].y - 50) / 15;
        EXPECT_NEAR(u * u + v * v, 1.0, 1e-9);
        highest = std::max(highest, pts[k].y);
    }
    EXPECT_NEAR(highest, 65, 0.1);
    // Without the radius line the stroke starts on the arc.
    rec.reset();
    rec.ellipticArc({0, 0}, 10, 10, 0, pi / 2, false);
    EXPECT_NEAR(rec.calls()[0].points.front().x, 10, 1e-9);
    EXPECT_NEAR(rec.calls()[0].points.back().y, 10, 1e-9);
}

namespace {
// Fonts can be measured only with a GUI application (offscreen).
void EnsureGuiForFonts()
{
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velqo_engine_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}
} // namespace

TEST(DrawSurfaceText, ExtentsGrowWithTheTextAndTheFont)
{
    EnsureGuiForFonts();
    const drawing::SurfaceFont serif{"Liberation Serif", 8.25};
    // The nominal extent of a surface that cannot measure: half an em a character, 1.25 em a line.
    drawing::RecordingSurface rec;
    const QSizeF nominal = rec.textExtent("1234", {"x", 9});
    EXPECT_DOUBLE_EQ(nominal.width(), 4 * 0.5 * 12);
    EXPECT_DOUBLE_EQ(nominal.height(), 1.25 * 12);
    // A picture measures its own font in pixels.
    drawing::PainterSurface pic(QSize(200, 100), std::make_shared<drawing::PixelMapping>());
    const QSizeF one = pic.textExtent("1", serif);
    const QSizeF ten = pic.textExtent("1234ACFDET", serif);
    const QSizeF big = pic.textExtent("1234ACFDET", {"Liberation Serif", 16.5});
    EXPECT_GT(one.width(), 2);
    EXPECT_GT(ten.width(), 5 * one.width());
    EXPECT_GT(ten.height(), 6);
    EXPECT_LT(ten.height(), 30);
    EXPECT_GT(big.width(), 1.6 * ten.width());
    EXPECT_DOUBLE_EQ(pic.textExtent("", serif).width(), 0);
}

TEST(DrawSurfaceText, PixelMappingDrawsAtThePicturesOwnPixels)
{
    drawing::PainterSurface pic(QSize(40, 30), std::make_shared<drawing::PixelMapping>());
    drawing::Pen pen;
    pen.color = platform::RGB(255, 0, 0);
    pic.setPen(pen);
    pic.polyline({{5, 3}, {5, 20}});
    const QImage img = pic.image();
    EXPECT_EQ(QColor(img.pixel(5, 3)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(img.pixel(5, 19)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(img.pixel(5, 25)), QColor(255, 255, 255));   // y grows downwards: nothing below 20
    EXPECT_EQ(QColor(img.pixel(6, 10)), QColor(255, 255, 255));
}
