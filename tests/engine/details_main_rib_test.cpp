// The main-rib section of a ribbed slab: the stirrup figures and lengths worked by hand, the write-back of
// record 1 of IMRip.<n> (only when placing, independent of where the section sits), the measured size against
// what the picture received, and the picture against the plot.
#include "details_beam_fixture.h"

#include "details/MainRibSection.h"
#include "drawing/GraphicsServices.h"

#include <cmath>

using detailtest::Polyline;

namespace {

class MainRibTest : public BeamSectionTest {
protected:
    void SetUp() override
    {
        BeamSectionTest::SetUp();
        // H = 25, Hc = 6, b = 20, blocks 40 wide; covers 2.5 (no beam settings file).
        slab.Thickness = 25;
        slab.CoverHc = 6;
        slab.FillingW = 40;
        slab.RibWidth = 20;
        slab.RibStirrupType = 1;
        slab.TopBarCount = 2;
        slab.TopBarDiameter = 12;
        slab.BottomBarCount = 1;
        slab.BottomBarDiameter = 14;
        slab.RibStirrupDiameter = 8;
        slab.RibStirrupSpacing = 12.7f;
        slab.MeshDiameter = 6;
        slab.MeshSpacingX = 20;
        slab.MeshSpacingY = 25;
        writeSlab();
    }
    struct Out {
        float h = -1, w = -1, scale = 0;
        int16_t slot = 0;
    };
    // The call of the section at (x, y): label "MAIN RIB", marks 11 (top), 12 (bottom), 13 (stirrup), 14 (mesh).
    static details::MainRibCall Call(float x, float y, const std::string& slabName = "S1")
    {
        details::MainRibCall c;
        c.x = x;
        c.y = y;
        c.slab = slabName;
        c.label = "MAIN RIB";
        c.height = c.width = -1;
        c.topBarMark = 11;
        c.bottomBarMark = 12;
        c.stirrupMark = 13;
        c.meshMark = 14;
        return c;
    }
    Out draw(float x, float y, const std::string& slabName = "S1")
    {
        details::MainRibCall c = Call(x, y, slabName);
        details::DrawMainRipSection(drawing::EditorValuesOn(On(surfaceKind)), c);
        return {c.height, c.width, c.scale, c.fontSlot};
    }
    // What placing the section at (x, y) stores, scale 0 (20) and stirrup mark 13 as draw() hands them.
    static void place(float x, float y, const std::string& slabName = "S1")
    {
        details::StoreMainRibSectionBars(Call(x, y, slabName));
    }
};

// Points worked by hand for the section at (10, 30), scale 20: X0 = 11.5, Y0 = 26.5, the topping's underside
// 26.2, the rib's left face at 11.5 + (2/3)(40/20) = 12.8333, so xl = 12.9583, xr = 13.7083, yt = 26.325 and
// yd = yt - 19/20 = 25.375; hook projection 5/(sqrt 2 x 20), hook offset 0.025, legs 0.5.
TEST(MainRibStirrupFigure, TypesOneAndTwoByHand)
{
    const double x = 11.5 + 4.0 / 3.0, y = 26.2, h = 5 / (std::sqrt(2.0) * 20), e = 0.025;
    const double xl = x + 0.125, xr = x + 1 - 0.125, yt = y + 0.125, yd = yt - 0.95;
    const auto t1 = details::MainRibStirrup(1, x, y, 1, 0.125, 0.125, 0.125, 0.95, h, e, 0.5);
    const Polyline want1 = {{xl + h, yt - e - h}, {xl, yt - e}, {xl, yt}, {xl, yd}, {xr, yd},
                            {xr, yt},             {xr, yt},     {xl + e, yt}, {xl + e + h, yt - h}};
    EXPECT_TRUE(detailtest::SamePolyline(t1, want1, 1e-9));
    const auto t2 = details::MainRibStirrup(2, x, y, 1, 0.125, 0.125, 0.125, 0.95, h, e, 0.5);
    const Polyline want2 = {{xl - 0.5, yt}, {xl, yt}, {xl, yt}, {xl, yd}, {xr, yd}, {xr, yt}, {xr, yt}, {xr, yt}, {xr + 0.5, yt}};
    EXPECT_TRUE(detailtest::SamePolyline(t2, want2, 1e-9));
    EXPECT_TRUE(details::MainRibStirrup(0, x, y, 1, 0, 0, 0, 1, h, e, 0.5).empty());
    // bi = 20 - 5 = 15, hi = 25 - 5 = 20: type 1 2 x 5 + 40 + 30 = 80, type 2 2 x 10 + 40 + 15 = 75.
    EXPECT_EQ(details::MainRibStirrupLength(1, 15, 20), 80);
    EXPECT_EQ(details::MainRibStirrupLength(2, 15, 20), 75);
    EXPECT_EQ(details::MainRibStirrupLength(1, 15.3f, 20), 81);   // 80.6 rounds up
    EXPECT_EQ(details::MainRibStirrupLength(3, 15, 20), 0);
}

// Placing writes record 1: the stirrup as drawn, origin 2, the mark, the length and the codes and real lengths
// (hooks 5, width 15, side H - Hc = 19, type 2's leg 10); the same values wherever the section sits; a drawing
// for any purpose writes nothing.
TEST_F(MainRibTest, PlacingStoresTheStirrupIndependentOfThePosition)
{
    struct Case {
        int16_t type;
        std::vector<std::array<float, 3>> coded;   // point, code, value 1 (value 2 is the next point named)
        std::vector<int> other;
        float length;
    } cases[] = {{1, {{1, 3, 5}, {4, 5, 15}, {5, 8, 19}, {8, 3, 5}}, {2, 5, 6, 9}, 80},
                 {2, {{4, 5, 15}, {5, 8, 19}, {8, 4, 10}}, {5, 6, 9}, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        slab.RibStirrupType = c.type;
        writeSlab();
        project.write("IMRip.1", "");
        surfaceKind = SurfaceKind::SheetPicture;
        for (drawing::DetailPurpose purpose : {drawing::DetailPurpose::Place, drawing::DetailPurpose::SheetRedraw, drawing::DetailPurpose::Plot}) {
            details::MainRibCall call = Call(10, 30);
            call.height = call.width = 0;
            drawing::DrawContext c = drawing::EditorValuesOn(On(surfaceKind));
            c.purpose = purpose;
            details::DrawMainRipSection(c, call);
            EXPECT_TRUE(readBars("IMRip.1").empty()) << "a drawing stores nothing";
        }
        std::vector<beams::BarRecord> stored;
        for (const auto& at : {std::array<float, 2>{10, 30}, std::array<float, 2>{83.3f, 117.9f}}) {
            place(at[0], at[1]);
            const auto bars = readBars("IMRip.1");
            ASSERT_EQ(bars.size(), 1u);
            stored.push_back(bars[0]);
        }
        const beams::BarRecord& r = stored[0];
        EXPECT_EQ(r.Flag, '1');
        EXPECT_EQ(r.Origin, beams::OriginSection);
        EXPECT_EQ(r.BarNumber, 13);
        EXPECT_EQ(r.PointCount, 9);
        EXPECT_FLOAT_EQ(r.BarLength, c.length);
        EXPECT_EQ(r.SectionVariant, c.type);
        for (std::size_t k = 0; k < c.coded.size(); ++k) {
            const int p = static_cast<int>(c.coded[k][0]);
            SCOPED_TRACE(p);
            EXPECT_EQ(r.PointCodes(p), static_cast<int16_t>(c.coded[k][1]));
            EXPECT_FLOAT_EQ(r.PointValues(p, 1), c.coded[k][2]);
            EXPECT_FLOAT_EQ(r.PointValues(p, 2), static_cast<float>(c.other[k]));
        }
        // The points are the stirrup as drawn at (10, 30): point 3 is the top-left corner.
        EXPECT_NEAR(r.PointX(3), 11.5f + 4.0f / 3.0f + 0.125f, 1e-4);
        EXPECT_NEAR(r.PointY(3), 26.325f, 1e-4);
        // Far away on the sheet: only the points move.
        beams::BarRecord a = stored[0], b = stored[1];
        EXPECT_NEAR(b.PointX(3) - a.PointX(3), 73.3f, 1e-3);
        for (int p = 1; p <= 15; ++p) a.PointX(p) = a.PointY(p) = b.PointX(p) = b.PointY(p) = 0;
        EXPECT_TRUE(a.toRecord().bytes() == b.toRecord().bytes());
    }
}

// A slab that is not there, or one without rib data, stores nothing; the missing slab measures 0 x 0 and
// extent recording is off afterwards.
TEST_F(MainRibTest, NoSlabOrNoRibDataStoresNothing)
{
    project.write("IMRip.1", "");
    surfaceKind = SurfaceKind::Measure;
    place(10, 30, "NOSLAB");
    const Out missing = draw(10, 30, "NOSLAB");
    EXPECT_EQ(missing.h, 0);
    EXPECT_EQ(missing.w, 0);
    EXPECT_EQ(drawing::Drawing.recordExtents, 0);
    slab.RibStirrupType = 0;
    writeSlab();
    place(10, 30);
    const Out noRib = draw(10, 30);
    EXPECT_GT(noRib.w, 0) << "the outline is still measured";
    EXPECT_EQ(drawing::Drawing.recordExtents, 0);
    EXPECT_TRUE(readBars("IMRip.1").empty());
}

// Measuring gives the box of every polyline and text insertion point the picture receives, plus 2.5; scale and
// font slot defaults are written back; the labels read as worked by hand.
TEST_F(MainRibTest, MeasuredSizeIsTheDrawnBoxPlusTheMarginAndLabels)
{
    drawing::Fonts.defaultSlot = 3;
    surfaceKind = SurfaceKind::Measure;
    const Out measured = draw(10, 30);
    EXPECT_EQ(measured.scale, 20);
    EXPECT_EQ(measured.slot, 3);
    surfaceKind = SurfaceKind::SheetPicture;
    detailtest::TextLog log;
    draw(10, 30);
    double x0 = 1e30, x1 = -1e30, y0 = 1e30, y1 = -1e30;
    auto add = [&](double x, double y) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    };
    // Everything drawn, whole: lines and break lines, rings and dots, texts with their characters.
    for (const auto& l : detailtest::PolylinesOf(recorder))
        for (const auto& p : l) add(p.x, p.y);
    for (const auto& c : recorder.calls())
        if (c.op == drawing::RecordingSurface::Op::Circle) {
            add(c.points[0].x - c.radius, c.points[0].y - c.radius);
            add(c.points[0].x + c.radius, c.points[0].y + c.radius);
        }
    for (const auto& e : log.entries()) {
        const double w = e.width * static_cast<double>(e.text.size()), a = e.angle * 3.14159265358979 / 180.0;
        for (const auto& [u, v] : {std::pair{0.0, 0.0}, std::pair{w, 0.0}, std::pair{w, 1.0 * e.height},
                                   std::pair{0.0, 1.0 * e.height}})
            add(e.x + u * std::cos(a) - v * std::sin(a), e.y + u * std::sin(a) + v * std::cos(a));
    }
    EXPECT_NEAR(measured.w, x1 - x0 + 2.5, 1e-3);
    EXPECT_NEAR(measured.h, y1 - y0 + 2.5, 1e-3);
    const std::string stirrupSign(1, static_cast<char>(drawing::GetBarSymbolChar(2400)));
    const std::string mainSign(1, static_cast<char>(drawing::GetBarSymbolChar(4200)));
    EXPECT_EQ(log.find("#6@20/25").size(), 1u);
    EXPECT_EQ(log.find(stirrupSign + "8@12.7 L=80").size(), 1u);
    EXPECT_EQ(log.find("2" + mainSign + "12").size(), 1u);
    EXPECT_EQ(log.find("1" + mainSign + "14").size(), 1u);
    EXPECT_EQ(log.find("1:20").size(), 1u);
    for (const char* fig : {"20", "15", "6", "19", "25"}) EXPECT_FALSE(log.find(fig).empty()) << fig;
}

// The picture and the plot with an identity mapping get the same stirrups, mesh line and leaders.
TEST_F(MainRibTest, PictureAndPlotAgree)
{
    surfaceKind = SurfaceKind::SheetPicture;
    draw(10, 30);
    std::vector<Polyline> screen;
    for (const auto& c : recorder.calls())
        if (c.op == drawing::RecordingSurface::Op::Polyline && (c.pen.number == 11 || c.pen.number == 13))
            screen.push_back(c.points);
    detailtest::RecordingPlot plot;
    surfaceKind = SurfaceKind::PlotDevice;
    draw(10, 30);
    std::vector<Polyline> plotted;
    for (const auto& l : plot.polylines()) plotted.push_back(l);
    // Find each screen line among the plotted ones, in order.
    std::size_t from = 0;
    ASSERT_GE(screen.size(), 6u);   // mesh line, two stirrups, two mesh leaders, three bar leaders
    for (const auto& s : screen) {
        bool found = false;
        for (std::size_t i = from; i < plotted.size() && !found; ++i)
            if (detailtest::SamePolyline(s, plotted[i], 2e-4)) {
                found = true;
                from = i + 1;
            }
        EXPECT_TRUE(found) << s.front().x << ", " << s.front().y;
    }
}

} // namespace
