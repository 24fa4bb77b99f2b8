// The shared ground of the detail drawings: the primitives on every surface, the plot-only primitives, the text
// step with its log, the break mark and the located-detail plot dispatcher.
#include "details_test_support.h"

#include "beams/SheetFormat.h"
#include "details/DetailText.h"
#include "details/LocatedDetailPlot.h"
#include "details/FootingSection.h"
#include "details/LocatedItems.h"
#include "plot/DetailPlotPrimitives.h"
#include "platform/Errors.h"
#include "platform/Text.h"

#include <cmath>
#include <limits>

using namespace detailtest;
using details::DetailContext;

namespace {

const Polyline kZigZag{{1, 1}, {4, 1}, {4, 3}, {2, 5}};

} // namespace

TEST_F(DetailTest, PolylineGoesToTheTargetDrawingTargetNamesAndMeasuresOnlyWhileRecording)
{
    struct Case {
        SurfaceKind target;
        int16_t record;
        bool extents, picture, plot;
    };
    for (const Case& c : {Case{SurfaceKind::Measure, 1, true, false, false}, Case{SurfaceKind::Measure, 0, false, false, false},
                          Case{SurfaceKind::SheetPicture, 0, false, true, false}, Case{SurfaceKind::PlotDevice, 0, false, false, true},
                          Case{SurfaceKind::BarEditor, 0, false, false, false}, Case{SurfaceKind::PrinterPage, 0, false, false, false}}) {
        RecordingPlot plot;
        recorder.reset();
        drawing::Drawing.drawnExtents.reset();
        details::DrawPolylineOnDevice(On(c.target, c.record != 0), kZigZag, 0, 5, 0, 0.35f);
        SCOPED_TRACE(c.target);
        EXPECT_EQ(!drawing::Drawing.drawnExtents.isEmpty(), c.extents);
        if (c.extents) {
            EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.xmin, 1);
            EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.xmax, 4);
            EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.ymin, 1);
            EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.ymax, 5);
        }
        const auto onPicture = PolylinesOf(recorder);
        EXPECT_EQ(onPicture.size(), c.picture ? 1u : 0u);
        if (c.picture) { EXPECT_TRUE(SamePolyline(onPicture[0], kZigZag)); }
        const auto onPlot = plot.polylines();
        EXPECT_EQ(onPlot.size(), c.plot ? 1u : 0u);
        if (c.plot) {
            EXPECT_TRUE(SamePolyline(onPlot[0], kZigZag));
            EXPECT_EQ(plot.vertices.front().pen, 5);
        }
    }
    // No points: nothing, not even on the plot.
    RecordingPlot plot;
    details::DrawPolylineOnDevice(On(SurfaceKind::PlotDevice), {}, 0, 5, 0, 0.35f);
    EXPECT_TRUE(plot.vertices.empty());
}

// A frame holds the whole detail: a measured ring or dot takes its whole circle, a tick the reach of its plotted
// strokes, a break mark its zig-zag.
TEST_F(DetailTest, CirclesMarksAndBreakLinesWidenTheMeasuredBoxByWhatTheyDraw)
{
    drawing::DrawSurface& m = On(SurfaceKind::Measure);
    drawing::Drawing.drawnExtents.reset();
    details::DrawCircleOnDevice(m, 0, 3, 0, 10, 10, 4, 0.2f, 1);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.xmin, 6);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.xmax, 14);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.ymax, 14);
    drawing::Drawing.drawnExtents.reset();
    drawing::Drawing.textSizeFactor = 2;
    details::DrawSlashMark(m, 30, 30);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.xmax, 30 + 10 * 2.1f * 2 / 400);   // 10 units of 2.1 x the factor, 400 a cm
    details::DrawHorizontalMark(m, 30, 30);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.xmin, 30 - 20 * 1.7f * 2 / 400);
    drawing::Drawing.textSizeFactor = 1;
    drawing::Drawing.drawnExtents.reset();
    details::DrawBreakMark(m, 40, 10, 2, 3);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.ymax, 10.3f);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.ymin, 1.7f);
    EXPECT_NEAR(drawing::Drawing.drawnExtents.xmin, 39.8f, 1e-5);
    EXPECT_TRUE(recorder.drawCalls().empty());
}

TEST_F(DetailTest, CircleOnThePictureIsTheKernelCircleAndOnThePlotFortyOnePointsAtNineDegrees)
{
    details::DrawCircleOnDevice(On(SurfaceKind::SheetPicture), 0, 6, 3, 1, 1, 1, 0.2f, 0);
    ASSERT_EQ(recorder.drawCalls().size(), 1u);
    const auto call = recorder.drawCalls()[0];
    EXPECT_EQ(call.op, drawing::RecordingSurface::Op::Circle);
    EXPECT_DOUBLE_EQ(call.radius, 1);
    EXPECT_EQ(call.pen.number, 6);
    EXPECT_EQ(call.pen.dash(), drawing::DashStyle::Solid);   // the line type is not read

    // 1 cm at 400 device units per cm: radius 400 about (400, 400).
    RecordingPlot plot;
    plot.context.PlotScale = 400;
    details::DrawCircleOnDevice(On(SurfaceKind::PlotDevice), 0, 6, 3, 1, 1, 1, 0.2f, 0);
    auto lines = plot.polylines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 41u);
    for (std::size_t k = 0; k < 41; ++k) {
        const double a = (k % 40) * 9.0 * M_PI / 180.0;
        EXPECT_TRUE(Near(lines[0][k], {400 + 400 * std::cos(a), 400 + 400 * std::sin(a)}, 1e-2)) << k;
    }
    EXPECT_EQ(plot.vertices.front().pen, 6);
    // Filled: the outline and 41 spokes from the centre.
    plot.vertices.clear();
    details::DrawCircleOnDevice(On(SurfaceKind::PlotDevice), 0, 6, 3, 1, 1, 1, 0.2f, 1);
    lines = plot.polylines();
    ASSERT_EQ(lines.size(), 42u);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].size(), 2u);
        EXPECT_TRUE(Near(lines[i][0], {400, 400}, 1e-3));
    }
    // A radius of 0 draws nothing.
    plot.vertices.clear();
    details::DrawCircleOnDevice(On(SurfaceKind::PlotDevice), 0, 6, 3, 1, 1, 0, 0.2f, 1);
    EXPECT_TRUE(plot.vertices.empty());
}

TEST_F(DetailTest, MarksOnThePlotFollowTheTextSizeFactorAndTheDxfDivisor)
{
    struct Case {
        void (*mark)(drawing::DrawSurface&, float, float);
        float base;
        Polyline unitPoints;   // device offsets in u
    };
    const std::vector<Case> cases = {
        {details::DrawSlashMark, 2.1f, {{7, 10}, {-7, -10}}},
        {details::DrawVeeMark, 2.1f, {{-8, -8}, {0, 0}, {8, -8}}},
        {details::DrawBackslashMark, 2.1f, {{-7, 10}, {7, -10}}},
        {details::DrawVerticalMark, 1.7f, {{0, 7}, {0, -7}}},
        {details::DrawHorizontalMark, 1.7f, {{20, 0}, {-20, 0}}},
    };
    for (int kind : {plot::PlotHpgl, plot::PlotDxf})
        for (float factor : {1.0f, 2.0f})
            for (const Case& c : cases) {
                RecordingPlot plot(kind);
                plot.context.PlotScale = kind == plot::PlotDxf ? 1 : 400;
                plot.context.DeviceUnitsPerCm = kind == plot::PlotDxf ? 1 : 400;
                plot.context.PlotPen = 9;
                drawing::Drawing.textSizeFactor = factor;
                c.mark(On(SurfaceKind::PlotDevice), 2, 3);
                const double u = c.base * factor / (kind == plot::PlotDxf ? 400.0 : 1.0);
                const double X = 2 * plot.context.PlotScale, Y = 3 * plot.context.PlotScale;
                Polyline expected;
                for (const auto& p : c.unitPoints) expected.push_back({X + p.x * u, Y + p.y * u});
                const auto lines = plot.polylines();
                ASSERT_EQ(lines.size(), 1u);
                EXPECT_TRUE(SamePolyline(lines[0], expected, 1e-4)) << kind << " " << factor << " " << c.base;
                EXPECT_EQ(plot.vertices.front().pen, 9);
                EXPECT_FLOAT_EQ(plot.vertices.front().width, 0.254f);
            }
    drawing::Drawing.textSizeFactor = 1;
    // On the picture: the kernel markers, always in pen 1, the same size whatever the factor.
    details::DrawHorizontalMark(On(SurfaceKind::SheetPicture), 10, 10);
    ASSERT_FALSE(recorder.drawCalls().empty());
    for (const auto& call : recorder.drawCalls()) EXPECT_EQ(call.pen.number, 1);
}

TEST_F(DetailTest, AMarkOfOnePointIsNoPolyline)
{
    RecordingPlot plot;
    plot::PlotMarkPolyline(*plot.device, {{1, 1}}, 0.2f);
    EXPECT_TRUE(plot.vertices.empty());
    plot::PlotMarkPolyline(*plot.device, {{1, 1}, {2, 1}}, 0.2f);
    ASSERT_EQ(plot.polylines().size(), 1u);
    EXPECT_TRUE(SamePolyline(plot.polylines()[0], {{1, 1}, {2, 1}}));
}

TEST_F(DetailTest, EstimateTextWidthTakesTheLargerSizeOfTheRowOnEachTarget)
{
    // Row 31: width 0.2, height 0.25, so s = 0.25.
    struct Case {
        int32_t number;
        float width;
    };
    RecordingPlot plot;
    for (SurfaceKind target : {SurfaceKind::Measure, SurfaceKind::SheetPicture, SurfaceKind::PlotDevice})
        for (const Case& c : {Case{7, 0.25f}, Case{12, 0.3f}, Case{125, 0.425f}, Case{-5, 0.3f}, Case{0, 0.25f}}) {
            const DetailContext ctx = DetailContext::On(drawing::EditorValuesOn(On(target)));
            EXPECT_NEAR(details::EstimateTextWidth(ctx, 31, c.number), c.width, 1e-6) << target << " " << c.number;
        }
    // The larger of the two wins also when it is the width.
    drawing::Drawing.attributes[30][8] = 0.4f;
    const DetailContext ctx = DetailContext::On(drawing::EditorValuesOn(On(SurfaceKind::SheetPicture)));
    EXPECT_NEAR(details::EstimateTextWidth(ctx, 30, 3), 0.4f, 1e-6);
    // Rows outside the table have no sizes; the table's 50 rows have them on every surface (a plot's table is
    // the sheet's set, whose rows above 46 no detail reads).
    drawing::Drawing.attributes[48][8] = drawing::Drawing.attributes[48][9] = 0.5f;
    EXPECT_NEAR(details::EstimateTextWidth(ctx, 48, 3), 0.5f, 1e-6);
    EXPECT_NEAR(details::EstimateTextWidth(DetailContext::On(drawing::EditorValuesOn(On(SurfaceKind::PlotDevice))), 48, 3), 0.5f, 1e-6);
    EXPECT_EQ(details::EstimateTextWidth(ctx, 0, 3), 0);
    EXPECT_EQ(details::EstimateTextWidth(ctx, 51, 3), 0);
    // The table is the context's: another table, other sizes.
    drawing::AttributeTable other{};
    other[31][8] = 0.1f;
    other[31][9] = 0.15f;
    DetailContext withOther = ctx;
    withOther.table = &other;
    EXPECT_NEAR(details::EstimateTextWidth(withOther, 31, 3), 0.15f, 1e-6);
}

TEST_F(DetailTest, BreakMarkIsSixPointsWithTheZigZagInTheMiddleThirdOnPictureAndPlot)
{
    const Polyline expected{{5, 10.3}, {5, 8}, {4.8, 8 - 2.0 / 3}, {5.2, 8 - 4.0 / 3}, {5, 6}, {5, 3.7}};
    EXPECT_TRUE(SamePolyline(details::BreakMarkPoints(5, 10, 4), expected, 1e-5));
    const Polyline flat{{1, 2.3}, {1, 2}, {0.8, 2}, {1.2, 2}, {1, 2}, {1, 1.7}};
    EXPECT_TRUE(SamePolyline(details::BreakMarkPoints(1, 2, 2), flat, 1e-5));

    details::DrawBreakMark(On(SurfaceKind::SheetPicture), 5, 10, 4, 6);
    const auto onPicture = recorder.drawCalls();
    ASSERT_EQ(onPicture.size(), 1u);
    EXPECT_TRUE(SamePolyline(onPicture[0].points, expected, 1e-5));
    EXPECT_EQ(onPicture[0].pen.number, 6);
    EXPECT_FLOAT_EQ(onPicture[0].pen.widthMm, 0.254f);

    RecordingPlot plot;
    details::DrawBreakMark(On(SurfaceKind::PlotDevice), 5, 10, 4, 6);
    ASSERT_EQ(plot.polylines().size(), 1u);
    EXPECT_TRUE(SamePolyline(plot.polylines()[0], expected, 1e-5));
    EXPECT_EQ(plot.vertices.front().lineType, 0);
}

TEST_F(DetailTest, TheSameDrawingOnThePictureAndOnAnIdentityPlotGivesTheSameGeometry)
{
    auto draw = [](drawing::DrawSurface& s) {
        details::DrawPolylineOnDevice(s, kZigZag, 0, 4, 0, 0.3f);
        details::DrawBreakMark(s, 7, 6, 1, 4);
        details::DrawPolylineOnDevice(s, {{0, 0}, {9, 0}, {9, 9}, {0, 9}, {0, 0}}, 0, 2, 2, 0.5f);
        details::DrawCircleOnDevice(s, 0, 4, 0, 3, 3, 0.5f, 0.1f, 0);
    };
    draw(On(SurfaceKind::SheetPicture));
    RecordingPlot plot;
    draw(On(SurfaceKind::PlotDevice));
    const auto onPlot = plot.polylines();
    const auto onPicture = PolylinesOf(recorder);
    ASSERT_EQ(onPicture.size(), 3u);
    ASSERT_EQ(onPlot.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(SamePolyline(onPicture[i], onPlot[i], 1e-5)) << i;
    // The circle: the picture's kernel circle and the plot's 41 points on it.
    const auto calls = recorder.drawCalls();
    ASSERT_EQ(calls.back().op, drawing::RecordingSurface::Op::Circle);
    for (const auto& p : onPlot[3])
        EXPECT_NEAR(std::hypot(p.x - calls.back().points[0].x, p.y - calls.back().points[0].y), calls.back().radius, 1e-5);
}

// --- the text step -----------------------------------------------------------------------------------------------

TEST_F(DetailTest, TextsArePlacedByTheirOriginCodesAndHandedToEveryTarget)
{
    // Row 27: character width 0.2, height 0.25, text pen 17. The character step is the character width.
    struct Case {
        const char* text;
        float x, y, angle;
        int16_t code, slot;
        float ix, iy;
        int16_t loggedSlot;
    };
    const std::vector<Case> cases = {
        {"ABC", 10, 5, 0, 1, 1, 10, 5, 1},
        {"ABC", 10, 5, 0, 5, 1, 9.7f, 4.875f, 1},           // centred on the point
        {"ABC", 10, 5, 0, 11, 1, 10.1f, 5.125f, 1},         // half a step right, half a height up
        {"ABC", 10, 5, 0, 16, 1, 9.7f, 4.625f, 1},          // centred below at h/2
        {"ABC", 10, 5, 0, 19, 1, 9.3f, 4.625f, 1},
        {"12", 3, 4, 90, 14, 1, 2.875f, 3.8f, 1},           // along a height dimension, left of it
        {"AB", 10, 5, 0, 1, 2, 10.4f, 5, 2},                // slot 2: the point is the text's right end
        {"  AB ", 10, 5, 0, 1, 20, 10, 5, 15},              // trimmed; slots above 15 are 15
        {"AB", 10, 5, 0, 1, 0, 10, 5, 1},
    };
    std::vector<drawing::ShxTextRequest> drawn;
    drawing::Hooks().drawShxText = [&](drawing::ShxTextRequest& r) { drawn.push_back(r); };
    for (SurfaceKind target : {SurfaceKind::Measure, SurfaceKind::SheetPicture, SurfaceKind::PlotDevice}) {
        RecordingPlot plot;
        for (const Case& c : cases) {
            detailtest::TextLog log;
            drawn.clear();
            DetailContext ctx = DetailContext::On(drawing::EditorValuesOn(On(target)));
            ctx.fontSlot = c.slot;
            ctx.lineWidth = 0.3f;
            drawing::Drawing.drawnExtents.reset();
            details::PlaceDetailText(ctx, c.text, c.x, c.y, c.angle, c.code, 27);
            SCOPED_TRACE(testing::Message() << target << " " << c.text << " " << c.code);
            ASSERT_EQ(log.entries().size(), 1u);
            const detailtest::DrawnText e = log.entries()[0];
            EXPECT_EQ(e.text, platform::Trim(c.text));
            EXPECT_NEAR(e.x, c.ix, 1e-5);
            EXPECT_NEAR(e.y, c.iy, 1e-5);
            const std::optional<detailtest::AnchoredText> asked = detailtest::AnchoredAt(e, c.x, c.y);
            ASSERT_TRUE(asked);
            EXPECT_EQ(asked->originCode, c.code);
            EXPECT_EQ(e.fontSlot, c.loggedSlot);
            EXPECT_EQ(e.pen, 17);
            EXPECT_FLOAT_EQ(e.width, 0.2f);
            EXPECT_FLOAT_EQ(e.height, 0.25f);
            EXPECT_EQ(e.row, 27);
            if (target == SurfaceKind::Measure) {
                // Measuring: the text is handed to the vector-text module only to be stroked onto a measuring
                // surface (nothing reaches a drawing target); the module here strokes nothing, so the whole text
                // widens the box from its insertion point by its characters' widths by its height (angle 0 here).
                for (const drawing::ShxTextRequest& r : drawn) {
                    EXPECT_NE(r.surface, nullptr) << "stroked onto a surface of its own, not a target";
                    EXPECT_EQ(r.text, e.text);
                }
                const double w = 0.2 * static_cast<double>(e.text.size()), h = 0.25;
                const double a = e.angle * 3.14159265358979 / 180.0;
                double x0 = 1e30, x1 = -1e30, y1 = -1e30;
                for (const auto& [u, v] : {std::pair{0.0, 0.0}, std::pair{w, 0.0}, std::pair{w, h}, std::pair{0.0, h}}) {
                    x0 = std::min(x0, c.ix + u * std::cos(a) - v * std::sin(a));
                    x1 = std::max(x1, c.ix + u * std::cos(a) - v * std::sin(a));
                    y1 = std::max(y1, c.iy + u * std::sin(a) + v * std::cos(a));
                }
                EXPECT_NEAR(drawing::Drawing.drawnExtents.xmin, x0, 1e-5);
                EXPECT_NEAR(drawing::Drawing.drawnExtents.xmax, x1, 1e-5);
                EXPECT_NEAR(drawing::Drawing.drawnExtents.ymax, y1, 1e-5);
            } else {
                ASSERT_EQ(drawn.size(), 1u);
                EXPECT_NEAR(drawn[0].x, c.ix, 1e-5);
                EXPECT_NEAR(drawn[0].y, c.iy, 1e-5);
                EXPECT_EQ(drawn[0].fontSlot, c.loggedSlot);
                EXPECT_EQ(drawn[0].pen, 17);
                EXPECT_FLOAT_EQ(drawn[0].strokeWidth, 0.3f);   // the width in force
                EXPECT_FLOAT_EQ(drawn[0].rotation, c.angle);
            }
        }
    }
    // A surface of its own gets the text as a vector text; the sheet's picture and the text step's hook nothing.
    detailtest::TextLog log;
    drawn.clear();
    recorder.reset();
    DetailContext ctx = DetailContext::On(drawing::EditorValuesOn(elsewhere));
    details::PlaceDetailText(ctx, "X", 1, 1, 0, 1, 27);
    EXPECT_TRUE(drawn.empty());
    EXPECT_TRUE(recorder.drawCalls().empty());
    ASSERT_EQ(elsewhere.drawCalls().size(), 1u);
    EXPECT_EQ(elsewhere.drawCalls()[0].op, drawing::RecordingSurface::Op::VectorText);
    EXPECT_EQ(elsewhere.drawCalls()[0].text, "X");
    ASSERT_EQ(log.entries().size(), 1u);
}

TEST_F(DetailTest, MarkedLabelPutsTheMarkInACircleOnTheLabelsPoint)
{
    // Row 31: sizes 0.2 x 0.25, text pen 21. A one-digit mark: radius 0.25; two digits: 2 x 0.25 / 2 + 0.05.
    for (auto [mark, r] : std::vector<std::pair<int, float>>{{7, 0.25f}, {12, 0.3f}}) {
        recorder.reset();
        detailtest::TextLog log;
        DetailContext ctx = DetailContext::On(drawing::EditorValuesOn(On(SurfaceKind::SheetPicture)));
        details::DrawMarkedLabel(ctx, 5, 5, 1, "3#12", mark, 31);
        const auto calls = recorder.drawCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].op, drawing::RecordingSurface::Op::Circle);
        EXPECT_NEAR(calls[0].points[0].x, 5, 1e-6);
        EXPECT_NEAR(calls[0].points[0].y, 5 + r, 1e-6);
        EXPECT_NEAR(calls[0].radius, r, 1e-6);
        EXPECT_EQ(calls[0].pen.number, 21);
        ASSERT_EQ(log.entries().size(), 2u);
        EXPECT_EQ(log.entries()[0].text, std::to_string(mark));
        // The mark centred on the circle's centre: its anchor by code 5.
        const std::optional<detailtest::AnchoredText> asked = detailtest::AnchoredAt(log.entries()[0], 5, 5 + r, 1e-5);
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->originCode, 5);
        EXPECT_EQ(log.entries()[1].text, "3#12");
        EXPECT_NEAR(log.entries()[1].x, 5.3f + 0.1f, 1e-5);
        EXPECT_NEAR(log.entries()[1].y, 5.125f, 1e-5);
    }
    // With an origin code the circle stands on the moved point: code 8 ("3#12", 4 characters) moves it 0.8 left
    // and 0.125 down.
    recorder.reset();
    DetailContext ctx = DetailContext::On(drawing::EditorValuesOn(On(SurfaceKind::SheetPicture)));
    details::DrawMarkedLabel(ctx, 5, 5, 8, "3#12", 7, 31);
    EXPECT_NEAR(recorder.drawCalls()[0].points[0].x, 4.2, 1e-5);
    EXPECT_NEAR(recorder.drawCalls()[0].points[0].y, 4.875 + 0.25, 1e-5);
}

TEST_F(DetailTest, LineAndTextAttributesComeFromTheRowAndReachAnHpglPlotter)
{
    drawing::Drawing.attributes[29][4] = 3;   // dot
    DetailContext ctx = DetailContext::On(drawing::EditorValuesOn(On(SurfaceKind::SheetPicture)));
    details::SelectLineAttributes(ctx, 29);
    EXPECT_EQ(ctx.pen, 11);
    EXPECT_FLOAT_EQ(ctx.lineWidth, 0.25f);
    EXPECT_EQ(ctx.lineType, 3);
    details::SelectTextAttributes(ctx, 28);
    EXPECT_EQ(ctx.pen, 18);
    EXPECT_FLOAT_EQ(ctx.textWidth, 0.2f);
    EXPECT_FLOAT_EQ(ctx.lineWidth, 0.25f);   // not read again

    RecordingPlot plot;
    plot.context.HpglCurrentPen = 0;
    ctx = DetailContext::On(drawing::EditorValuesOn(On(SurfaceKind::PlotDevice)));
    details::SelectLineAttributes(ctx, 29);
    EXPECT_EQ(ctx.lineType, 3);   // the polylines keep the stored type
    // The plotter gets pattern 1 for a dotted line, and the pen.
    EXPECT_NE(plot.device->hpgl().text().find("LT 1 "), std::string::npos) << plot.device->hpgl().text();
    EXPECT_NE(plot.device->hpgl().text().find("SP 11 "), std::string::npos) << plot.device->hpgl().text();
    EXPECT_EQ(plot.context.PlotAttributeRow, 29);
}

TEST_F(DetailTest, PlainNumbersHaveNoBlankAndNoLeadingZero)
{
    for (auto [v, s] : std::vector<std::pair<float, std::string>>{
             {20, "20"}, {12.5f, "12.5"}, {0.5f, ".5"}, {-3, "-3"}, {0, "0"}, {-0.25f, "-.25"}})
        EXPECT_EQ(details::PlainNumber(v), s) << v;
}

// A beam's stirrup spacing reads on a drawing as the shear window and the calculation sheet show it: one decimal, the
// hundredths cut (a shear design's 10.38 is 10.3 there), a whole number without its ".0".
TEST_F(DetailTest, StirrupSpacingsReadAsTheShearWindowAndCalculationSheetShowThem)
{
    for (auto [v, s] : std::vector<std::pair<float, std::string>>{
             {10.38f, "10.3"}, {14.5f, "14.5"}, {12.25f, "12.2"}, {15, "15"}, {20.04f, "20"}, {0.5f, "0.5"}, {150, "150"}}) {
        EXPECT_EQ(details::StirrupSpacingText(v), s) << v;
        std::string sheet = platform::Trim(beams::FormatNo(v, "    ###.#     "));
        if (sheet.size() > 2 && sheet.substr(sheet.size() - 2) == ".0") sheet.resize(sheet.size() - 2);
        EXPECT_EQ(details::StirrupSpacingText(v), sheet) << v;
    }
    EXPECT_EQ(details::StirrupSpacingText(std::numeric_limits<float>::infinity()), details::PlainNumber(std::numeric_limits<float>::infinity()));
}

// --- located details on the plot -----------------------------------------------------------------------------------

class LocatedDetailPlot : public DetailTest {
protected:
    void SetUp() override
    {
        DetailTest::SetUp();
        // Slab SLAB1 with column groups and neck groups of their own sizes: the items name group 3, which is the
        // only one of its size in either file.
        WriteColumnGroups("SLAB1", {RectangularGroup("C1", 20, 20), RectangularGroup("C2", 20, 20), RectangularGroup("C3", 60, 30)},
                          {RectangularGroup("N1", 25, 25), RectangularGroup("N2", 25, 25), RectangularGroup("N3", 45, 45)});
    }
    static sheets::records::SheetItemRecord Located(int16_t kind, int points)
    {
        std::vector<drawing::PointW> pts;
        for (int i = 0; i < points; ++i) pts.push_back({10.0 + i, 20.0 + (i % 2)});
        sheets::records::SheetItemRecord it = Item(kind, pts);
        it.name1 = "  B12   ";
        it.name2 = " SLAB1";
        it.name3 = "A-A  ";
        it.fontSlot = 2;
        it.x[6] = 3;
        return it;
    }
};

TEST_F(LocatedDetailPlot, EveryKindGetsItsOutlineInItsRowAndItsDrawingTheTrimmedNamesAndOrigin)
{
    struct Case {
        int16_t kind, row;
        std::size_t plotted;   // outline points
        float originDy;
        drawing::DetailPurpose context;
        int16_t neck;
    };
    // An elevation keeps the purpose of the context it is handed (the editor's own: none), the others are
    // drawn for the plot.
    constexpr drawing::DetailPurpose caller = drawing::DetailPurpose::None, plot = drawing::DetailPurpose::Plot;
    for (const Case& c : {Case{10, 23, 14, -1.5f, caller, 0}, Case{11, 32, 10, 0, plot, 0}, Case{14, 32, 5, 0, plot, 0},
                          Case{16, 39, 10, 0, plot, 0}, Case{17, 46, 10, 0, plot, 0}, Case{18, 39, 10, 0, plot, 1}}) {
        SCOPED_TRACE(c.kind);
        const sheets::records::SheetItemRecord item = Located(c.kind, 14);
        // The one reading of the item: names trimmed, the item's first point (an elevation's 1.5 below it).
        details::LocatedCall call = details::LocatedCallOf(item);
        EXPECT_EQ(call.kind, c.kind);
        if (c.kind == 10) {
            EXPECT_FLOAT_EQ(call.elevation.x, 10);
            EXPECT_FLOAT_EQ(call.elevation.y, 20 + c.originDy);
            EXPECT_EQ(call.elevation.beam, "B12");
            EXPECT_EQ(call.elevation.slab, "SLAB1");
            EXPECT_EQ(call.elevation.fontSlot, 2);
        } else if (c.kind == 14) {
            EXPECT_FLOAT_EQ(call.mainRib.x, 10);
            EXPECT_FLOAT_EQ(call.mainRib.y, 20);
            EXPECT_EQ(call.mainRib.slab, "SLAB1");
            EXPECT_EQ(call.mainRib.label, "A-A");
            EXPECT_EQ(call.mainRib.fontSlot, 2);
        } else {
            const details::SectionArgs* section = details::SectionOf(call);
            ASSERT_NE(section, nullptr);
            EXPECT_FLOAT_EQ(section->originX, 10);
            EXPECT_FLOAT_EQ(section->originY, 20);
            EXPECT_EQ(section->elementName, "B12");
            EXPECT_EQ(section->slabName, "SLAB1");
            EXPECT_EQ(section->label, "A-A");
            EXPECT_EQ(section->index, 3);
            EXPECT_EQ(section->fontSlot, 2);
            if (c.kind == 16 || c.kind == 18) {
                EXPECT_EQ(section, &call.column);
                EXPECT_EQ(call.column.neckFlag, c.neck);
            }
        }
        // What the kind's drawing draws for that call on a plot of its own, in the pass's row and for the case's
        // purpose: a column section draws group 3 of its file (a neck of the necks' file), the kinds without data
        // here nothing.
        RecordingPlot expected;
        expected.details->setAttributeRow(static_cast<int16_t>(c.row));
        drawing::DrawContext drawn = drawing::EditorValuesOn(*expected.details);
        drawn.purpose = c.context;
        switch (c.kind) {
        case 10: details::DrawBeamElevationPlot(drawn, call.elevation); break;
        case 11: details::DrawBeamSection(drawn, call.section); break;
        case 14: details::DrawMainRipSection(drawn, call.mainRib); break;
        case 17: details::DrawFootingSection(drawn, call.section); break;
        default: details::DrawColumnSection(drawn, call.column); break;
        }
        if (c.kind == 16 || c.kind == 18) { EXPECT_FALSE(expected.vertices.empty()); }

        RecordingPlot plot;
        details::PlotLocatedDetail(item, drawing::EditorValuesOn(*plot.details));
        EXPECT_EQ(drawing::Drawing.recordExtents, 0);
        const auto lines = plot.polylines();
        ASSERT_GE(lines.size(), 1u);
        ASSERT_EQ(lines[0].size(), c.plotted);
        EXPECT_TRUE(Near(lines[0][0], {10, 20}));
        EXPECT_EQ(plot.vertices[0].pen, c.row - 18);
        // Row switched off: no outline, the drawing all the same, and just what the kind's drawing draws.
        plot.vertices.clear();
        drawing::Drawing.attributes[c.row][1] = 0;
        details::PlotLocatedDetail(item, drawing::EditorValuesOn(*plot.details));
        EXPECT_TRUE(SameVertices(plot.vertices, expected.vertices));
        drawing::Drawing.attributes[c.row][1] = 1;
        // No outline points: nothing at all.
        plot.vertices.clear();
        sheets::records::SheetItemRecord empty = item;
        empty.pointCount = 0;
        details::PlotLocatedDetail(empty, drawing::EditorValuesOn(*plot.details));
        EXPECT_TRUE(plot.vertices.empty());
    }
}

TEST_F(LocatedDetailPlot, APlotPassPlotsTheOutlineOfAnItemWithNothingToDrawAndSurvivesAFailingDrawing)
{
    // A footing with no footing data draws nothing; the column's drawing raises, as the slabs' file cannot be
    // read.
    WriteSheet({Located(17, 5), Located(16, 4)});
    testsupport::UnreadableFile unreadable(state::Project.Path + "/CIELS.DAT");
    drawing::AttributeTable table = drawing::Drawing.attributes;
    table[40][1] = 1;   // footing items plotted
    table[33][1] = 1;   // column items plotted
    RecordingPlot plot;
    plot::PlotSheetItems(*plot.device, "Sheet1", table);
    const auto lines = plot.polylines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 5u);
    EXPECT_EQ(lines[1].size(), 4u);
    EXPECT_EQ(drawing::Drawing.recordExtents, 0);
}
