// The static-system drawing: its window and transforms, every symbol of the symbol engine as (kind, position,
// text) -> primitives, the pen clamping, and the layers of a beam's static system.
#include "beams/StDraw.h"

#include "drawing/DrawingGlobals.h"
#include "drawing/RecordingSurface.h"
#include "drawing/Pens.h"

#include <gtest/gtest.h>

#include <cmath>

using drawing::PenColors;

using namespace beams::stdraw;
using drawing::RecordingSurface;
using Op = RecordingSurface::Op;
using structure::BeamRecord;

namespace {

struct Pt {
    double x, y;
};

class StDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = PenColors;
        for (int n = 1; n <= 255; ++n) PenColors[static_cast<std::size_t>(n)] = 1000 + n;  // pen n has colour 1000+n
        savedBack = drawing::SheetView.backPen;
        // One picture pixel per cm: picture x = world x, picture y = 300 - world y.
        SetDrawWindow(0, 0, 1000, 300, 0, 0, 1000, 300);
        beam = BeamRecord{};
        beam.JointCount = 2;
        beam.JointName(1) = "C-1";
        beam.LoadMode = 1;
        SetDrawPicture(&rec, beam);
    }
    void TearDown() override
    {
        PenColors = saved;
        drawing::SheetView.backPen = savedBack;
        SetDrawPicture(nullptr, BeamRecord{});
    }

    std::vector<RecordingSurface::Call> of(Op op) const
    {
        std::vector<RecordingSurface::Call> out;
        for (const auto& c : rec.calls())
            if (c.op == op) out.push_back(c);
        return out;
    }
    static void ExpectPoints(const std::vector<drawing::PointW>& got, const std::vector<Pt>& want, const std::string& what)
    {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (std::size_t k = 0; k < want.size(); ++k) {
            EXPECT_NEAR(got[k].x, want[k].x, 1e-3) << what << " point " << k + 1;
            EXPECT_NEAR(got[k].y, want[k].y, 1e-3) << what << " point " << k + 1;
        }
    }
    struct Label {
        std::string text;
        double x, y;
        platform::Color colour;
    };
    std::vector<Label> texts() const
    {
        std::vector<Label> out;
        for (const auto& c : of(Op::Text)) out.push_back({c.text, c.points[0].x, c.points[0].y, c.pen.color});
        return out;
    }

    std::array<platform::Color, 256> saved{};
    int32_t savedBack = 0;
    RecordingSurface rec;
    BeamRecord beam;
};

} // namespace

TEST_F(StDrawTest, WindowScalesAndTransformsBothWays)
{
    SetDrawWindow(0, 0, 800, 200, -50, 0, 1050, 300);
    EXPECT_FLOAT_EQ(DrawWindow().DrawScaleX, 1.375f);
    EXPECT_FLOAT_EQ(DrawWindow().DrawScaleY, 1.5f);
    struct Case {
        double x, y, px, py;
    } cases[] = {{0, 0, 400.0 / 11, 200}, {1050, 300, 800, 0}, {-50, 150, 0, 100}, {500, 75, 400, 150}};
    for (const Case& c : cases) {
        EXPECT_NEAR(WorldToPictureX(c.x), c.px, 1e-3) << c.x;
        EXPECT_NEAR(WorldToPictureY(c.y), c.py, 1e-3) << c.y;
        EXPECT_NEAR(PictureToWorldX(WorldToPictureX(c.x)), c.x, 1e-3);
        EXPECT_NEAR(PictureToWorldY(WorldToPictureY(c.y)), c.y, 1e-3);
    }
    // A rectangle given right to left and bottom to top: the same positive scales, still counted from the
    // left and bottom arguments.
    SetDrawWindow(800, 200, 0, 0, -50, 0, 1050, 300);
    EXPECT_FLOAT_EQ(DrawWindow().DrawScaleX, 1.375f);
    EXPECT_FLOAT_EQ(DrawWindow().DrawScaleY, 1.5f);
    EXPECT_NEAR(WorldToPictureX(-50), 800, 1e-4);
    EXPECT_NEAR(WorldToPictureY(0), 0, 1e-4);
    // A picture of no width or height divides by nothing: a finite mapping.
    SetDrawWindow(0, 0, 0, 0, 0, 0, 100, 300);
    EXPECT_TRUE(std::isfinite(WorldToPictureX(50)));
    EXPECT_TRUE(std::isfinite(WorldToPictureY(50)));
    SetDrawWindow(0, 0, 100, 100, 10, 10, 10, 10);
    EXPECT_TRUE(std::isfinite(WorldToPictureX(50)));
}

TEST_F(StDrawTest, SecondRectangleAndCallerScalesChangeNothingDrawn)
{
    beam = BeamRecord{};
    beam.JointCount = 2;
    beam.JointCoords(1, 1) = 100;
    beam.JointCoords(2, 1) = 600;
    beam.JointKind(1) = beam.JointKind(2) = structure::JointSupport;
    beam.SupportFixity(1) = beam.SupportFixity(2) = structure::FixityHinged;
    beam.SpanLength(1) = 500;
    beam.SpanLine(1, 3) = 500;
    beam.SectionType(1) = 1;
    float a = 7, b = 8, c = 9;
    SetDrawWindow(0, 0, 800, 200, 1, 2, 3, 4, 50, 0, 650, 300, a, b, c);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 8);
    EXPECT_EQ(c, 9);
    RecordingSurface first, second;
    DrawBeamSystem(5, 100, first, beam);
    float d = 0, e = 0, f = 0;
    SetDrawWindow(0, 0, 800, 200, -500, -500, 9000, 9000, 50, 0, 650, 300, d, e, f);
    DrawBeamSystem(5, 100, second, beam);
    ASSERT_EQ(first.calls().size(), second.calls().size());
    for (std::size_t k = 0; k < first.calls().size(); ++k) {
        EXPECT_EQ(first.calls()[k].op, second.calls()[k].op);
        ASSERT_EQ(first.calls()[k].points.size(), second.calls()[k].points.size());
        for (std::size_t p = 0; p < first.calls()[k].points.size(); ++p) {
            EXPECT_EQ(first.calls()[k].points[p].x, second.calls()[k].points[p].x);
            EXPECT_EQ(first.calls()[k].points[p].y, second.calls()[k].points[p].y);
        }
    }
}

// Shapes of the symbols: (kind, anchor, text, point list) -> the polylines drawn (picture pixels) and the texts.
TEST_F(StDrawTest, SymbolShapesAndTexts)
{
    struct Case {
        const char* what;
        int kind;
        double x, y;
        std::string text;
        std::vector<std::array<double, 2>> P;
        std::vector<std::vector<Pt>> polylines;
        std::vector<Label> labels;   // colour 0: the pen's colour
        std::string second = {};
        int loadMode = 1;
    };
    const platform::Color pen7 = 1007;
    const std::vector<Case> cases = {
        {"hinged support", 2, 500, 150, "30", {{1, 0}},
         {{{500, 150}, {492, 158}, {508, 158}, {500, 150}}},
         {{"30", 500 - 2.0 / 3, 200, 0}, {"C-1       ", 499, 250, 0}}},
        {"fixed left end", 222, 100, 150, "", {{1, 0}},
         {{{96, 143}, {100, 141}, {100, 147}, {96, 149}, {100, 147}, {100, 153}, {96, 155}, {100, 153}, {100, 159},
           {96, 161}}},
         {{"", 100, 200, 0}, {"C-1       ", 100, 250, 0}}},
        {"fixed right end", 2222, 100, 150, "25", {{1, 0}},
         {{{104, 143}, {100, 141}, {100, 147}, {104, 149}, {100, 147}, {100, 153}, {104, 155}, {100, 153}, {100, 159},
           {104, 161}}},
         {{"25", 100 - 2.0 / 3, 200, 0}, {"C-1       ", 99, 250, 0}}},
        {"spring", 22, 300, 150, "30", {{0, 0}},
         {{{300, 150}, {308, 154}, {300, 158}, {308, 162}, {300, 166}, {300, 172}}}, {}},
        {"rectangle icon", 25, 200, 68, "", {{25, 0}, {60, 0}},
         {{{200, 232}, {216, 232}, {216, 238}, {200, 238}, {200, 232}}},
         {{"25", 201, 239, 0}, {"60", 219, 229, 0}}},
        {"tee icon", 26, 200, 68, "", {{60, 0}, {10, 0}, {25, 0}, {50, 0}},
         {{{200, 232}, {220, 232}, {220, 236}, {214, 236}, {214, 244}, {206, 244}, {206, 236}, {200, 236},
           {200, 232}}},
         {{"60", 202, 220, 0}, {"50", 222, 228, 0}, {"25", 206, 243, 0}, {"10", 188, 230, 0}}},
        {"L icon", 27, 200, 68, "", {{60, 0}, {10, 0}, {25, 0}, {50, 0}},
         {{{200, 232}, {220, 232}, {220, 238}, {210, 238}, {210, 244}, {200, 244}, {200, 232}}},
         {{"60", 202, 220, 0}, {"50", 222, 228, 0}, {"25", 200, 243, 0}, {"10", 188, 230, 0}}},
        {"narrow icon", 28, 200, 68, "", {{12.5, 0}, {0.5, 0}},
         {{{200, 228}, {210, 228}, {210, 244}, {200, 244}, {200, 228}}},
         {{"12.5", 200, 243, 0}, {"0.5", 212, 230, 0}}},
        {"dimension line", 3, 240, 150, "500", {{0, 150}, {500, 150}},
         {{{0, 150}, {500, 150}}, {{0, 160}, {0, 140}}, {{500, 160}, {500, 140}}},
         {{"500", 240, 160, 0}}},
        {"uniform load", 5, 100, 150, "2.5", {{400, 0}},
         {{{105, 140}, {105, 115}, {495, 115}, {495, 140}}, {{220, 115}, {220, 125}}, {{320, 115}, {320, 125}},
          {{420, 115}, {420, 125}}},
         {{"2.5", 100 + 400.0 / 6, 115, 0}}},
        {"uniform load without a value", 5, 100, 150, "", {{400, 0}},
         {{{105, 140}, {105, 140}, {495, 140}, {495, 140}}, {{220, 140}, {220, 150}}, {{320, 140}, {320, 150}},
          {{420, 140}, {420, 150}}},
         {{"", 100 + 400.0 / 6, 140, 0}}},
        {"triangle, text right of the peak", 6, 100, 150, "1", {{400, 0}, {370, 0}},
         {{{100, 140}, {470, 130}, {500, 140}, {100, 140}}}, {{"1", 475, 110, 0}}},
        {"triangle, peak near the end", 6, 100, 150, "1", {{400, 0}, {371, 0}},
         {{{100, 140}, {471, 130}, {500, 140}, {100, 140}}}, {{"1", 490, 110, 0}}},
        {"point load, one case", 4, 300, 150, "2.5", {{0, 0}},
         {{{300, 116}, {300, 130}, {300, 130}, {296, 126}, {300, 130}, {304, 126}}},
         {{"2.5", 297, 0, 0}, {"P", 291, 14, 0}}, "1.5", 1},
        {"point load, dead and live apart", 4, 300, 150, "2.5", {{0, 0}},
         {{{300, 116}, {300, 130}, {300, 130}, {296, 126}, {300, 130}, {304, 126}}},
         {{"2.5", 297, 0, 0}, {"P", 291, 14, 0}, {"1.5", 302, 14, 1002}}, "1.5", 2},
        {"point load, load mode 3", 4, 300, 150, "2.5", {{0, 0}},
         {{{300, 116}, {300, 130}, {300, 130}, {296, 126}, {300, 130}, {304, 126}}},
         {{"2.5", 297, 0, 0}, {"P", 291, 14, 0}}, "1.5", 3},
        {"joint force", 41, 300, 150, "12", {{0, 0}},
         {{{300, 110}, {300, 124}, {300, 124}, {296, 120}, {300, 124}, {304, 120}}}, {{"12", 298, 0, 0}}},
    };
    for (const Case& c : cases) {
        rec.reset();
        beam.LoadMode = static_cast<int16_t>(c.loadMode);
        SetDrawPicture(&rec, beam);
        PointList P(static_cast<int>(c.P.size()));
        P.rows = c.P;
        std::string text = c.text;
        int32_t pen = 7;
        DrawStructuralSymbol(c.kind, text, c.x, c.y, pen, 0, 0, P, c.second);
        const auto lines = of(Op::Polyline);
        ASSERT_EQ(lines.size(), c.polylines.size()) << c.what;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            ExpectPoints(lines[k].points, c.polylines[k], std::string(c.what) + " line " + std::to_string(k + 1));
            EXPECT_EQ(lines[k].pen.color, pen7) << c.what;
        }
        const auto got = texts();
        ASSERT_EQ(got.size(), c.labels.size()) << c.what;
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].text, c.labels[k].text) << c.what;
            EXPECT_NEAR(got[k].x, c.labels[k].x, 1e-3) << c.what << " " << got[k].text;
            EXPECT_NEAR(got[k].y, c.labels[k].y, 1e-3) << c.what << " " << got[k].text;
            EXPECT_EQ(got[k].colour, c.labels[k].colour ? c.labels[k].colour : pen7) << c.what << " " << got[k].text;
        }
        EXPECT_EQ(rec.calls().back().op, Op::Refresh) << c.what;
        if (c.kind == 26) { EXPECT_EQ(text, "10") << "the caller's text holds the last dimension printed"; }
    }
}

TEST_F(StDrawTest, JointDotMomentArcAndKindsThatDrawNothing)
{
    PointList P(1);
    std::string none;
    int32_t pen = 5;
    DrawStructuralSymbol(1, none, 400, 150, pen, 0, 0, P);
    const auto circles = of(Op::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].points[0].x, 400);
    EXPECT_EQ(circles[0].points[0].y, 150);
    EXPECT_EQ(circles[0].radius, 1);
    ASSERT_EQ(of(Op::Pixel).size(), 1u);
    EXPECT_EQ(of(Op::Pixel)[0].pen.color, 1005);

    // The moment at a joint with an empty text: its arc is centred 8 pixels right of the joint, 70 cm above it;
    // semi-axes 7.5 across and 15 up; from 30 degrees to 180 degrees with the radius line to the start.
    rec.reset();
    std::string empty;
    pen = 7;
    DrawStructuralSymbol(42, empty, 400, 150, pen, 0, 0, P);
    const auto lines = of(Op::Polyline);
    ASSERT_EQ(lines.size(), 3u);
    const auto& arc = lines[0].points;
    EXPECT_NEAR(arc.front().x, 408, 1e-6);
    EXPECT_NEAR(arc.front().y, 80, 1e-6);
    EXPECT_NEAR(arc[1].x, 408 + 7.5 * std::cos(M_PI / 6), 1e-6);
    EXPECT_NEAR(arc[1].y, 80 - 15 * 0.5, 1e-6);
    EXPECT_NEAR(arc.back().x, 400.5, 1e-4);
    EXPECT_NEAR(arc.back().y, 80, 1e-4);
    ExpectPoints(lines[1].points, {{405, 77}, {406, 82}}, "arrow head 1");
    ExpectPoints(lines[2].points, {{412, 79}, {406, 82}}, "arrow head 2");

    for (int kind : {0, 24, 7}) {
        rec.reset();
        DrawStructuralSymbol(kind, empty, 400, 150, pen, 0, 0, P);
        EXPECT_TRUE(rec.drawCalls().empty()) << kind;
        ASSERT_EQ(rec.calls().size(), 1u) << kind;
        EXPECT_EQ(rec.calls()[0].op, Op::Refresh) << kind;
    }
}

TEST_F(StDrawTest, PensAreClampedInPlaceAndGiveTheirColour)
{
    struct Case {
        int32_t pen;
        int32_t backPen;
        int32_t clamped;
    } cases[] = {{0, 0, 1}, {-3, 0, 1}, {1, 255, 1}, {255, 255, 255}, {256, 0, 255}, {256, 255, 250},
                 {300, 7, 250}, {300, 12, 255}};
    for (const Case& c : cases) {
        drawing::SheetView.backPen = c.backPen;
        rec.reset();
        PointList P(1);
        std::string none;
        int32_t pen = c.pen;
        DrawStructuralSymbol(1, none, 10, 10, pen, 0, 0, P);
        EXPECT_EQ(pen, c.clamped) << c.pen << " on back pen " << c.backPen;
        ASSERT_FALSE(of(Op::Circle).empty());
        EXPECT_EQ(of(Op::Circle)[0].pen.color, 1000 + c.clamped);
        EXPECT_EQ(of(Op::Circle)[0].pen.number, c.clamped);
    }
}

TEST_F(StDrawTest, PolylinesRoundToWholePixelsAndNeedTwoPoints)
{
    PointList P(2);
    P.rows = {{10.5, 300 - 20.5}, {11.5, 300 - 21.5}};
    int32_t pen = 5;
    DrawWorldPolyline(1, P, 0, pen, 0);
    EXPECT_TRUE(rec.drawCalls().empty());
    DrawWorldPolyline(2, P, 0, pen, 0);
    ASSERT_EQ(of(Op::Pixel).size(), 1u);
    EXPECT_EQ(of(Op::Pixel)[0].points[0].x, 10);   // halves to even
    EXPECT_EQ(of(Op::Pixel)[0].points[0].y, 20);
    ExpectPoints(of(Op::Polyline)[0].points, {{10, 20}, {12, 22}}, "rounded");
    // Line types and the XOR mode reach the picture's pen.
    struct Style {
        int lineType;
        drawing::DashStyle dash;
    } styles[] = {{0, drawing::DashStyle::Solid}, {1, drawing::DashStyle::Solid}, {2, drawing::DashStyle::Dash},
                  {3, drawing::DashStyle::Dash}, {4, drawing::DashStyle::Dot}, {5, drawing::DashStyle::DashDot},
                  {7, drawing::DashStyle::DashDot}, {6, drawing::DashStyle::DashDotDot}, {9, drawing::DashStyle::Solid}};
    for (const Style& s : styles) {
        rec.reset();
        DrawPicturePolyline(2, P, 1, pen, s.lineType);
        EXPECT_EQ(of(Op::Polyline)[0].pen.dash(), s.dash) << s.lineType;
        EXPECT_EQ(of(Op::Polyline)[0].pen.mode, drawing::RasterMode::Xor);
    }
}

TEST_F(StDrawTest, LoadValuesRoundToHundredthsHalvesUp)
{
    struct Case {
        double w;
        const char* text;
    } cases[] = {{12.346, "12.35"}, {12.344, "12.34"}, {0.004, "0"}, {0.5, ".5"}, {-0.25, "-.25"}, {2, "2"},
                 {0.125, ".13"}, {-0.125, "-.12"}};
    for (const Case& c : cases) EXPECT_EQ(FormatLoadValue(c.w), c.text) << c.w;
}

// ---------------------------------------------------------------------------------------------------------------
// The static system of a beam

namespace {

// Joints at x = 100, 500, 900 (world y 150), spans of 400 cm, hinged supports of width 30; faces 15 cm in.
BeamRecord TwoSpans()
{
    BeamRecord b;
    b.Flag = "1";
    b.JointCount = 3;
    b.LoadMode = 1;
    for (int j = 1; j <= 3; ++j) {
        b.JointCoords(j, 1) = 100 + 400.0f * (j - 1);
        b.JointCoords(j, 2) = 150;
        b.JointKind(j) = structure::JointSupport;
        b.SupportFixity(j) = structure::FixityHinged;
        b.SupportWidth(j) = 30;
        b.JointName(j) = "C-" + std::to_string(j);
    }
    for (int i = 1; i <= 2; ++i) {
        b.SpanLength(i) = 400;
        b.SpanLine(i, 1) = 100 + 400.0f * (i - 1) + 15;
        b.SpanLine(i, 3) = 100 + 400.0f * i - 15;
        b.SectionType(i) = 1;
        b.SectionDims(i, 2) = 25;
        b.SectionDims(i, 4) = 60;
    }
    return b;
}

} // namespace

TEST_F(StDrawTest, WholeSystemDrawsLayersInOrder)
{
    BeamRecord b = TwoSpans();
    b.SpanLoadKinds(1, structure::SlotUniform) = structure::LoadUniform;
    b.SpanLoads(1, structure::SlotUniform, 1) = 25;   // 2.5 t/m
    b.SpanLoadKinds(2, structure::SlotPoint1) = structure::LoadPoint;
    b.SpanLoads(2, structure::SlotPoint1, 1) = 3000;
    b.SpanLoadPositions(2, structure::SlotPoint1) = 200;
    b.JointLoadKind(2) = 1;
    b.JointLoad(2) = 1500;
    const float base = 150;   // picture y of the base line = world y 150
    ASSERT_TRUE(DrawBeamSystem(5, base, rec, b));
    ASSERT_FALSE(rec.calls().empty());
    EXPECT_EQ(rec.calls().front().op, Op::Clear);
    // Texts in drawing order: widths and names of the three supports, the two clear spans (370), the joint
    // force, the uniform load, the point load and its P, then the icons' dimensions.
    std::vector<std::string> order;
    for (const auto& t : texts()) order.push_back(t.text);
    const std::vector<std::string> want = {"30", "C-1       ", "30", "C-2       ", "30", "C-3       ", "370", "370",
                                           "1.5", "2.5", "3", "P", "25", "60", "25", "60"};
    EXPECT_EQ(order, want);
    // Pens: joint dots 5, supports 7, dimension lines 5, the uniform load 1, point and joint loads 7.
    const auto circles = of(Op::Circle);
    ASSERT_EQ(circles.size(), 3u);
    for (const auto& c : circles) EXPECT_EQ(c.pen.number, 5);
    // The dimension label is centred on the clear span: width of "370" in the nominal cell of an 8-point font.
    const double w = 0.5 * 8 * 96 / 72 * 3;
    const auto all = texts();
    EXPECT_NEAR(all[6].x, 300 - w / 2, 1e-3);
    EXPECT_NEAR(all[6].y, 160, 1e-3);   // 10 cm below the base line
    // The uniform load stands on the base line of span 1: outline from x 105 to 495, 25 cm high.
    bool uniform = false;
    for (const auto& c : of(Op::Polyline))
        if (c.points.size() == 4 && c.points[0].x == 105 && c.points[1].y == 300 - 185) {
            uniform = true;
            EXPECT_EQ(c.pen.number, 1);
        }
    EXPECT_TRUE(uniform);
    // Section icons one third along each span at world y 68.
    const auto icon = all[12];
    EXPECT_NEAR(icon.x, 100 + 400.0 / 3 + 1, 1e-3);
    EXPECT_NEAR(icon.y, 300 - 68 + 7, 1e-3);
}

TEST_F(StDrawTest, SystemEdgeCases)
{
    // Kind 4: the icons only, over what the picture shows (no clear).
    BeamRecord b = TwoSpans();
    DrawBeamSystem(4, 150, rec, b);
    EXPECT_TRUE(of(Op::Clear).empty());
    EXPECT_TRUE(of(Op::Circle).empty());
    EXPECT_EQ(texts().size(), 4u);

    // One joint, a fixed support: the right-end symbol; no dimension, no loads.
    rec.reset();
    BeamRecord one;
    one.JointCount = 1;
    one.JointCoords(1, 1) = 100;
    one.JointCoords(1, 2) = 150;
    one.JointKind(1) = structure::JointSupport;
    one.SupportFixity(1) = structure::FixityFixed;
    one.SupportWidth(1) = 40;
    DrawBeamSystem(5, 150, rec, one);
    const auto lines = of(Op::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points[0].x, 104);   // hatching to the right

    // An interior fixed support: its joint dot only.
    rec.reset();
    b = TwoSpans();
    b.SupportFixity(2) = structure::FixityFixed;
    b.SectionType(1) = b.SectionType(2) = 0;
    DrawBeamSystem(1, 150, rec, b);
    std::vector<std::string> names;
    for (const auto& t : texts()) names.push_back(t.text);
    EXPECT_EQ(names, (std::vector<std::string>{"30", "C-1       ", "30", "C-3       "}));

    // A span of length 0: no dimension line but its icon, at its first joint; section type 7: no icon.
    rec.reset();
    b = TwoSpans();
    b.SpanLength(1) = 0;
    b.SectionType(2) = 7;
    DrawBeamSystem(2, 150, rec, b);
    names.clear();
    for (const auto& t : texts()) names.push_back(t.text);
    EXPECT_EQ(names, (std::vector<std::string>{"370", "25", "60"}));
    EXPECT_NEAR(texts()[1].x, 101, 1e-3);

    // Clear spans rounded to hundredths.
    struct Span {
        float right;
        const char* text;
    } spans[] = {{12.346f, "12.35"}, {12.344f, "12.34"}, {0.004f, "0"}};
    for (const Span& s : spans) {
        rec.reset();
        b = TwoSpans();
        b.JointCount = 2;
        b.SpanLine(1, 1) = 0;
        b.SpanLine(1, 3) = s.right;
        b.SectionType(1) = 0;
        DrawBeamSystem(2, 150, rec, b);
        ASSERT_EQ(texts().size(), 1u);
        EXPECT_EQ(texts()[0].text, s.text);
    }
}

TEST_F(StDrawTest, DistributedLoadsStackByLoadMode)
{
    // Load mode 2: dead 25 (2.5 t/m) first at the base with pen 3, live 10 (1.0) 25 cm higher with pen 1, then a
    // triangle of the same span 10 cm above that.
    BeamRecord b = TwoSpans();
    b.LoadMode = 2;
    b.SpanLoadKinds(1, structure::SlotUniform) = structure::LoadUniform;
    b.SpanLoads(1, structure::SlotUniform, structure::LoadDead) = 25;
    b.SpanLoads(1, structure::SlotUniform, structure::LoadLive) = 10;
    b.SpanLoadKinds(1, structure::SlotTriangle) = structure::LoadTriangle;
    b.SpanLoads(1, structure::SlotTriangle, structure::LoadLive) = 20;
    b.SpanLoadPositions(1, structure::SlotTriangle) = 200;
    b.SectionType(1) = b.SectionType(2) = 0;
    DrawBeamSystem(3, 150, rec, b);
    std::vector<std::pair<double, int>> outlines;   // picture y of each outline's first point, pen
    for (const auto& c : of(Op::Polyline))
        if (c.points.size() == 4) outlines.push_back({c.points[0].y, c.pen.number});
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_EQ(outlines[0], (std::pair<double, int>{300 - 160, 3}));
    EXPECT_EQ(outlines[1], (std::pair<double, int>{300 - 185, 1}));
    EXPECT_EQ(outlines[2], (std::pair<double, int>{300 - 195, 1}));   // the triangle's base: 10 above y 185

    // Load mode 2 with both values 0: nothing; load mode 1 with 0: a flat symbol labelled 0.
    rec.reset();
    b = TwoSpans();
    b.LoadMode = 2;
    b.SectionType(1) = b.SectionType(2) = 0;
    b.SpanLoadKinds(1, structure::SlotUniform) = structure::LoadUniform;
    DrawBeamSystem(3, 150, rec, b);
    EXPECT_TRUE(rec.drawCalls().empty());
    b.LoadMode = 1;
    DrawBeamSystem(3, 150, rec, b);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].text, "0");
    EXPECT_EQ(of(Op::Polyline)[0].points[1].y, 140);   // height 0

    // Point loads in mode 2: the live part as the text, the dead part as the second text (pen 2's colour).
    rec.reset();
    b = TwoSpans();
    b.LoadMode = 2;
    b.SectionType(1) = b.SectionType(2) = 0;
    b.SpanLoadKinds(2, structure::SlotPoint2) = structure::LoadPoint;
    b.SpanLoads(2, structure::SlotPoint2, structure::LoadLive) = 1500;
    b.SpanLoads(2, structure::SlotPoint2, structure::LoadDead) = 2250;
    b.SpanLoadPositions(2, structure::SlotPoint2) = 100;
    DrawBeamSystem(3, 150, rec, b);
    const auto t = texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, "1.5");
    EXPECT_EQ(t[2].text, "2.25");
    EXPECT_EQ(t[2].colour, 1002);
    EXPECT_NEAR(t[0].x, 600 - 3, 1e-3);
}

TEST_F(StDrawTest, CorruptJointCountDrawsWhatFitsWithoutCrashing)
{
    BeamRecord b = TwoSpans();
    b.JointCount = 200;
    EXPECT_NO_THROW(DrawBeamSystem(5, 150, rec, b));
    b.JointCount = -4;
    rec.reset();
    EXPECT_TRUE(DrawBeamSystem(5, 150, rec, b));
    EXPECT_EQ(of(Op::Circle).size(), 0u);
}
