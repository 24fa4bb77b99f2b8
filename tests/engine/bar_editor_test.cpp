// The bar editor's engine: the view transforms and fit, the one-bar dialog's template grammar and area rule,
// picking, the edit operations on a bar file with the provided areas worked out by hand, the elevation on a
// recording surface and the pointer mailbox.
#include "bars_fixture.h"
#include "beams/BarEditor.h"
#include "drawing/DrawingHooks.h"
#include "drawing/RecordingSurface.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace beams;
using namespace beams::bareditor;

namespace {

float Area(int n, float d) { return static_cast<float>(n * M_PI * (d / 10.0) * (d / 10.0) / 4.0); }

BarRecord Bar(std::vector<std::pair<float, float>> pts, int position = 5, int count = 3, float d = 12)
{
    BarRecord b;
    b.Flag = '1';
    b.Origin = 1;
    b.BarClass = 2;
    b.BarSpan = 1;
    b.Position = static_cast<int16_t>(position);
    b.BarCount = static_cast<int16_t>(count);
    b.BarDiameter = d;
    b.BarLength = 825;
    b.PointCount = static_cast<int16_t>(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        b.PointX(static_cast<int>(i) + 1) = pts[i].first;
        b.PointY(static_cast<int>(i) + 1) = pts[i].second;
    }
    return b;
}

} // namespace

// ---- view ----------------------------------------------------------------------------------------------

TEST(BarEditorView, FitScaleTakesTheLargerScaleAndTheTransformsInvertEachOther)
{
    struct Case {
        float w, h, xmin, ymin, xmax, ymax, scale;
    } cases[] = {
        {1000, 500, 0, 0, 20, 5, 0.02f},    // x scale 0.02 > y scale 0.01
        {1000, 500, 0, 0, 10, 10, 0.02f},   // y scale 0.02 > x scale 0.01
        {2000, 1000, -5, 2, 15, 4, 0.01f},  // 20/2000 against 2/1000
    };
    for (const Case& c : cases) {
        View v;
        v.x2 = c.w;
        v.y2 = c.h;
        v.xmin = c.xmin;
        v.ymin = c.ymin;
        v.xmax = c.xmax;
        v.ymax = c.ymax;
        CalcFitScale(v);
        EXPECT_FLOAT_EQ(v.fitScale, c.scale);
        EXPECT_FLOAT_EQ(v.scaleX, c.scale);
        EXPECT_FLOAT_EQ(v.scaleY, c.scale);
        // The window's lower-left corner lands on the picture's lower-left corner.
        EXPECT_FLOAT_EQ(v.xToPicture(c.xmin), 0);
        EXPECT_FLOAT_EQ(v.yToPicture(c.ymin), c.h);
        for (float x : {c.xmin, c.xmax, 3.25f}) EXPECT_NEAR(v.xFromPicture(v.xToPicture(x)), x, 1e-4);
        for (float y : {c.ymin, c.ymax, -1.5f}) EXPECT_NEAR(v.yFromPicture(v.yToPicture(y)), y, 1e-4);
    }
    View zero;
    zero.scaleX = 0;
    zero.y2 = 100;
    EXPECT_FLOAT_EQ(zero.xToPicture(7), 7);   // scale 0 reads as 1 and stays 1
    EXPECT_FLOAT_EQ(zero.scaleX, 1);
    View empty;   // a picture of no size keeps its scales
    empty.scaleX = empty.scaleY = empty.fitScale = 3;
    empty.xmax = 10;
    CalcFitScale(empty);
    EXPECT_FLOAT_EQ(empty.fitScale, 3);
}

TEST(BarEditorView, ZoomCornersScrollCapsAndTheWidenedWindow)
{
    float a, b, c, d;
    ASSERT_TRUE(ZoomCorners(8, 1, 2, 5, a, b, c, d));   // right-to-left, bottom-to-top
    EXPECT_EQ(std::vector<float>({a, b, c, d}), std::vector<float>({2, 1, 8, 5}));
    EXPECT_FALSE(ZoomCorners(2, 1, 2, 5, a, b, c, d));  // same x
    EXPECT_FALSE(ZoomCorners(2, 1, 6, 1, a, b, c, d));  // same y
    EXPECT_FALSE(ZoomCorners(2, 1, 2.3f, 1.3f, a, b, c, d));   // diagonal 0.42 < 0.5
    EXPECT_EQ(ScrollMaximum(12345.6f), 12346);
    EXPECT_EQ(ScrollMaximum(45000), 32000);
    float x0 = 1, y0 = 0, x1 = 21, y1 = 10;
    ReduceFromZoom(0.2f, x0, y0, x1, y1);
    EXPECT_FLOAT_EQ(x0, -3);
    EXPECT_FLOAT_EQ(x1, 25);
    EXPECT_FLOAT_EQ(y0, -2);
    EXPECT_FLOAT_EQ(y1, 12);
}

// ---- one-bar dialog --------------------------------------------------------------------------------------

TEST(OneBarDialog, TemplateGrammar)
{
    struct Case {
        const char* tmpl;
        int kind, decimals, maxChars;
        double min, max;
    } cases[] = {
        {"1,04.0,@1:1,@2:9999", 1, 0, 4, 1, 9999},
        {"1,03.0,@1:2,@2:999", 1, 0, 3, 2, 999},
        {"1,05.1,@1:.1,@2:99999.9", 1, 1, 7, 0.1, 99999.9},
        {"1,03.2,@1:.1,@2:999.99", 1, 2, 6, 0.1, 999.99},
        {"1,02.0", 1, 0, 2, 0, 1e36},     // no limits: 0 and 10^36
        {"0,10.0", 0, 0, 10, 0, 1e36},
    };
    for (const Case& c : cases) {
        const FieldTemplate t = ParseFieldTemplate(c.tmpl);
        EXPECT_EQ(t.kind, c.kind) << c.tmpl;
        EXPECT_EQ(t.decimals, c.decimals) << c.tmpl;
        EXPECT_EQ(t.maxChars, c.maxChars) << c.tmpl;
        EXPECT_DOUBLE_EQ(t.minimum, c.min) << c.tmpl;
        EXPECT_DOUBLE_EQ(t.maximum, c.max) << c.tmpl;
    }
    EXPECT_EQ(ParseFieldTemplate("", 0).kind, 0);   // empty: the kind parsed before, defaults otherwise
    EXPECT_EQ(ParseFieldTemplate("", 0).maxChars, 10);
}

TEST(OneBarDialog, RightMarginKeyFilterAndTheOkGate)
{
    EXPECT_EQ(FixRightMargin("350", 7, 1), "  350.0");
    EXPECT_EQ(FixRightMargin("350.55", 7, 1), "  350.5");
    EXPECT_EQ(FixRightMargin("12", 3, 0), " 12");
    EXPECT_EQ(Str(0.1), " .1");
    EXPECT_EQ(Str(-2.5), "-2.5");

    const FieldTemplate length = ParseFieldTemplate("1,05.1,@1:.1,@2:99999.9");
    const FieldTemplate count = ParseFieldTemplate("1,04.0,@1:1,@2:9999");
    struct Case {
        const char* text;
        char key;
        const FieldTemplate* t;
        bool accepted;
    } keys[] = {
        {"12", '5', &count, true},
        {"12", '.', &count, false},        // no decimals in the count
        {"12.5", '.', &length, false},     // a second point
        {"-12", '-', &length, false},      // a second minus
        {"12.5", '3', &length, false},     // a second decimal digit
        {"12.", '3', &length, true},
        {"", 'a', &length, false},
        {"12", 8, &length, true},          // backspace
    };
    for (const Case& c : keys) EXPECT_EQ(KeyAccepted(c.text, c.key, *c.t), c.accepted) << c.text << " + " << c.key;

    struct Gate {
        double n, d, l, s;
        int fields;
        bool ok;
    } gates[] = {
        {4, 14, 350, 0, 3, true}, {0, 14, 350, 0, 3, false}, {4, 1.5, 350, 0, 3, false},
        {4, 14, 0, 0, 3, false},  {4, 14, 350, 0, 4, false}, {4, 14, 350, 3, 4, true},   // spacing 3 passes the gate
    };
    for (const Gate& g : gates) EXPECT_EQ(OneBarOkAllowed(g.n, g.d, g.l, g.s, g.fields), g.ok);
}

TEST(OneBarDialog, TheCountIsKeptToTheInitialArea)
{
    // 4 bars of 14 mm: A0 = 6.158 cm². Typing "1" gives 784 bars of 1 mm (784 x 0.00785 = 6.158), then "16"
    // gives 4 bars of 16 mm (4 x 2.011 = 8.04 >= 6.158 > 3 x 2.011).
    const float a0 = CalcBarsArea(4, 14);
    EXPECT_EQ(CountKeptToArea(a0, 1), 784);
    EXPECT_EQ(CountKeptToArea(a0, 16), 4);
    EXPECT_EQ(CountKeptToArea(CalcBarsArea(2, 16), 16), 2);   // an exact multiple is not raised
    EXPECT_EQ(CountKeptToArea(300.0f, 1), 9999);              // kept within the field's maximum
    EXPECT_EQ(CountKeptToArea(a0, 0), 0);
    // A damaged bar's area: none, no number, or far below zero keeps the field's least count.
    EXPECT_EQ(CountKeptToArea(0.0f, 16), 1);
    EXPECT_EQ(CountKeptToArea(std::numeric_limits<float>::quiet_NaN(), 16), 1);
    EXPECT_EQ(CountKeptToArea(-1e30f, 16), 1);
    EXPECT_EQ(AreaText(4, 14), " 6.15");
}

// ---- picking -------------------------------------------------------------------------------------------

TEST(BarPicking, ModesTiesAndBarsThatAreNeverPicked)
{
    std::vector<BarRecord> bars;
    bars.push_back(Bar({{0, 0}, {10, 0}}));                // 1
    bars.push_back(Bar({{0, 2}, {10, 2}, {10, 4}}));       // 2
    BarRecord sheet = Bar({{0, 5}, {10, 5}});
    sheet.Origin = 2;                                     // 3: drawn on a sheet
    bars.push_back(sheet);
    BarRecord freed = Bar({{0, 6}, {10, 6}});
    freed.Flag = '0';                                     // 4: freed
    bars.push_back(freed);

    struct Case {
        int mode;
        float x, y;
        long record;
        int index;
    } cases[] = {
        {3, 5, 0.9f, 1, 1},    // section of bar 1 (0.9 away) before bar 2's (1.1 away)
        {3, 5, 1.0f, 1, 1},    // equal distance: the lower record
        {3, 5, 5.0f, 2, 1},    // the sheet bar lies under the point: bar 2's section
        {3, 10.5f, 3.5f, 2, 2},
        {3, 12, 7, 0, 0},      // beyond every section's ends
        {1, 10, 4, 2, 2},      // mode 1: the last point (10, 4) is no candidate
        {2, 10, 4, 2, 3},
        {1, 10, -0.5f, 2, 2},  // bar 1's last point (10, 0) lies 0.5 away but is no candidate in mode 1
        {2, 10, -0.5f, 1, 2},
    };
    for (const Case& c : cases) {
        const Pick p = GetNearestIron(bars, c.mode, c.x, c.y);
        EXPECT_EQ(p.record, c.record) << c.mode << " " << c.x << "," << c.y;
        EXPECT_EQ(p.index, c.index) << c.mode << " " << c.x << "," << c.y;
    }
    const Pick s = GetNearestIron(bars, 3, 10.5f, 3.5f);
    EXPECT_EQ(std::vector<float>({s.x1, s.y1, s.x2, s.y2}), std::vector<float>({10, 2, 10, 4}));
    EXPECT_EQ(GetNearestIron({sheet, freed}, 2, 0, 5).record, 0);
    EXPECT_EQ(GetNearestIron({}, 3, 0, 0).record, 0);
}

// ---- section length ---------------------------------------------------------------------------------------

TEST(SectionLength, PointsMoveByTheirCodesAndLegsAndLengthFollow)
{
    const float k = 50;
    // A top bar: down leg (code 9 at its end), horizontal run starting with code 3 ... a horizontal section with
    // code 3 at j = 2: X(2) = X(3) - d and the leg before it (point 1) moves to the same x.
    BarRecord b = Bar({{2, 4}, {2, 5}, {10, 5}}, 1, 2, 12);
    b.PointCodes(1) = 1;
    b.PointCodes(2) = 3;
    b.PointValues(1, 1) = 50;
    b.PointValues(1, 2) = 2;
    b.PointValues(2, 1) = 400;
    b.PointValues(2, 2) = 3;
    ASSERT_TRUE(ChangeSectionLength(b, 2, 300, k, 1, 0));
    EXPECT_FLOAT_EQ(b.PointX(2), 4);   // 10 - 300/50
    EXPECT_FLOAT_EQ(b.PointX(1), 4);
    EXPECT_FLOAT_EQ(b.PointValues(2, 1), 300);
    EXPECT_FLOAT_EQ(b.PointValues(1, 1), 50);
    EXPECT_FLOAT_EQ(b.BarLength, 350);   // 50 + 300, one span: not rounded to a step

    // Vertical codes 1 and 2 move the section's first point.
    BarRecord v = Bar({{2, 4}, {2, 5}, {10, 5}});
    v.PointCodes(1) = 1;
    ASSERT_TRUE(ChangeSectionLength(v, 1, 75, k, 1, 0));
    EXPECT_FLOAT_EQ(v.PointY(1), 3.5f);

    // A bent bar: slopes 2-3 (code 4) and 4-5 (code 6); changing the first changes both and keeps 2 and 5.
    BarRecord bent = Bar({{0, 1}, {3, 1}, {6, -3}, {10, -3}, {13, 1}, {16, 1}}, 4, 2, 16);
    bent.PointCodes(2) = 4;
    bent.PointCodes(4) = 6;
    ASSERT_TRUE(ChangeSectionLength(bent, 2, 125, k, 1, 0));   // d = 2.5 units along (3, -4)/5
    EXPECT_FLOAT_EQ(bent.PointX(3), 4.5f);
    EXPECT_FLOAT_EQ(bent.PointY(3), -1);
    EXPECT_FLOAT_EQ(bent.PointX(4), 11.5f);
    EXPECT_FLOAT_EQ(bent.PointY(4), -1);
    EXPECT_FLOAT_EQ(bent.PointX(2), 3);
    EXPECT_FLOAT_EQ(bent.PointX(5), 13);
    // 3 + 2.5 + 7 + 2.5 + 3 units = 18 units = 900 cm.
    EXPECT_FLOAT_EQ(bent.BarLength, 900);

    // Two spans: the new length goes up to the steel-length step.
    BarRecord r = Bar({{0, 1}, {10, 1}});
    r.PointCodes(2) = 8;   // code of the last point decides: X(2) = X(1) + d
    ASSERT_TRUE(ChangeSectionLength(r, 1, 333, k, 2, 5));
    EXPECT_FLOAT_EQ(r.PointX(2), 6.66f);
    EXPECT_FLOAT_EQ(r.BarLength, 335);

    // Sections that keep their length, and codes reaching outside the bar, change nothing.
    BarRecord keep = Bar({{0, 1}, {10, 1}, {12, 1}});
    keep.PointCodes(1) = 5;
    keep.PointCodes(2) = 11;
    keep.PointCodes(3) = 12;
    const BarRecord before = keep;
    EXPECT_FALSE(ChangeSectionLength(keep, 1, 100, k, 1, 0));
    EXPECT_FALSE(ChangeSectionLength(keep, 2, 100, k, 1, 0));
    BarRecord outside = Bar({{0, 1}, {3, 1}, {6, -3}});
    outside.PointCodes(2) = 4;
    EXPECT_FALSE(ChangeSectionLength(outside, 2, 100, k, 1, 0));
    EXPECT_EQ(keep, before);
}

TEST(UniteBars, TheSecondBarCarriesBothAreasInWholeBars)
{
    EXPECT_EQ(UniteCount(2, 12, 3, 16), 5);   // ceil((2.262 + 6.032) / 2.011) = ceil(4.12)
    EXPECT_EQ(UniteCount(2, 16, 2, 16), 4);   // exact
}

TEST(DeleteUndo, TheStackHoldsAHundredAndRefusesTheNext)
{
    UndoStack s;
    for (long r = 1; r <= 100; ++r) ASSERT_TRUE(s.push(r));
    EXPECT_FALSE(s.push(101));
    EXPECT_EQ(s.depth(), 100);
    EXPECT_EQ(s.pop(), 100);
    for (int i = 0; i < 99; ++i) s.pop();
    EXPECT_EQ(s.pop(), 0);
}

// ---- operations on the bar file, with the provided areas by hand -------------------------------------------

class BarFileEdits : public bartest::BarProject {
protected:
    void SetUp() override
    {
        BarProject::SetUp();
        // Two spans of 400 cm, joints at 50, 450, 850 cm of the frame (units 1, 9, 17).
        beam = bartest::Beam({400, 400});
        beam.DetailFrame = {20, 8, 50, 50, 1, 6};
        storeBeam(beam);
        std::string bytes;
        for (const BarRecord& b : {Bar({{0.75f, 1.5f}, {17.25f, 1.5f}}, 5, 3, 12),
                                   Bar({{0.75f, 2.0f}, {17.25f, 2.0f}}, 6, 2, 16)}) {
            platform::Record r = b.toRecord();
            bytes.append(reinterpret_cast<const char*>(r.bytes().data()), r.size());
        }
        project.write("I_B1.1", bytes);
    }
    float bottom(int span) const { return storedBeam().SpanSteelProvided(span, 1); }
    structure::BeamRecord beam;
};

TEST_F(BarFileEdits, ChangeCountAndDiameterRewritesTheRecordAndTheAreas)
{
    ASSERT_TRUE(ChangeBarValues(1, 4, 14, 700, 0, 1));
    const auto bars = storedBars();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].BarCount, 4);
    EXPECT_FLOAT_EQ(bars[0].BarDiameter, 14);
    EXPECT_FLOAT_EQ(bars[0].BarLength, 700);
    EXPECT_FLOAT_EQ(bars[0].PointX(2), 17.25f);   // the polyline stays
    for (int s : {1, 2}) EXPECT_NEAR(bottom(s), Area(4, 14) + Area(2, 16), 1e-3);
}

TEST_F(BarFileEdits, DeleteAndUndoFreeAndRestoreTheRecord)
{
    ASSERT_TRUE(SetBarFlag(2, '0', 1));
    EXPECT_EQ(storedBars()[1].Flag, '0');
    EXPECT_EQ(storedBars()[1].BarCount, 2);   // the freed record keeps its data
    EXPECT_NEAR(bottom(1), Area(3, 12), 1e-3);
    ASSERT_TRUE(SetBarFlag(2, '1', 1));
    EXPECT_NEAR(bottom(1), Area(3, 12) + Area(2, 16), 1e-3);
    EXPECT_FALSE(SetBarFlag(3, '0', 1));      // no such record
    EXPECT_EQ(storedBars().size(), 2u);
}

TEST_F(BarFileEdits, UniteFreesTheFirstAndTheSecondCarriesTheSum)
{
    const int n = UniteCount(3, 12, 2, 16);   // ceil((3.393 + 4.021) / 2.011) = 4
    ASSERT_EQ(n, 4);
    ASSERT_TRUE(UniteBars(1, 2, n, 16, 825, 0, 1));
    const auto bars = storedBars();
    EXPECT_EQ(bars[0].Flag, '0');
    EXPECT_EQ(bars[1].BarCount, 4);
    EXPECT_NEAR(bottom(1), Area(4, 16), 1e-3);
    EXPECT_GE(bottom(1), Area(3, 12) + Area(2, 16) - 1e-3f);
    EXPECT_FALSE(UniteBars(2, 2, 4, 16, 825, 0, 1));   // a bar is not united with itself
}

TEST_F(BarFileEdits, CopyAppendsAndMoveKeepsTheAreas)
{
    BarRecord copy = storedBars()[0];
    ShiftBar(copy, 3);
    long rec = 0;
    ASSERT_TRUE(AppendBarRecord(copy, rec, 1));
    EXPECT_EQ(rec, 3);
    auto bars = storedBars();
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_FLOAT_EQ(bars[2].PointY(1), 4.5f);
    EXPECT_FLOAT_EQ(bars[2].PointX(1), 0.75f);
    EXPECT_NEAR(bottom(2), 2 * Area(3, 12) + Area(2, 16), 1e-3);

    BarRecord moved = bars[1];
    ShiftBar(moved, -1);
    ASSERT_TRUE(WriteBarRecord(2, moved, 1, false));
    bars = storedBars();
    EXPECT_FLOAT_EQ(bars[1].PointY(2), 1.0f);
    EXPECT_EQ(bars[1].BarLength, 825);
    EXPECT_NEAR(bottom(2), 2 * Area(3, 12) + Area(2, 16), 1e-3);
}

TEST_F(BarFileEdits, AnEmptyBarFileReadsAsNoBars)
{
    project.write("I_B1.1", "");
    std::vector<BarRecord> bars{Bar({{0, 0}, {1, 0}})};
    ASSERT_TRUE(ReadBarFile(bars));
    EXPECT_TRUE(bars.empty());
    EXPECT_EQ(GetNearestIron(bars, 3, 1, 1).record, 0);
}

// ---- elevation --------------------------------------------------------------------------------------------

TEST(BarElevation, OutlineColumnsTextsAndBarsOfATwoSpanBeam)
{
    structure::BeamRecord b = bartest::Beam({400, 600});   // supports 30 cm, depth 50 cm
    b.Name = "B7";
    b.DetailFrame = {22, 8, 50, 50, 1, 6};
    for (int j = 1; j <= 3; ++j) b.JointName(j) = "C" + std::to_string(j);
    b.SpanSteelRequired(1, 1) = 5;
    b.SpanSteelProvided(1, 1) = 4;   // deficient
    b.SpanSteelRequired(2, 1) = 3;
    b.SpanSteelProvided(2, 1) = 3.39f;
    BarRecord bar = Bar({{1, 1.5f}, {1, 1}, {9, 1}}, 5, 3, 12);
    bar.PointCodes(1) = 1;
    bar.PointValues(1, 1) = 25;
    bar.PointValues(1, 2) = 2;
    BarRecord hidden = Bar({{0, 3}, {5, 3}});
    hidden.Origin = 2;

    AttributeRows at{};
    at[16][2] = 3;
    at[18][1] = 1;
    at[18][2] = 4;
    at[22][2] = 5;
    drawing::RecordingSurface rec;
    std::vector<Label> labels;
    View view;   // 10 twips a unit, picture 300 twips high
    view.x2 = 300;
    view.y2 = 300;
    view.scaleX = view.scaleY = view.fitScale = 0.1f;
    const Elevation e = DrawBeamIron(
        rec, b, {bar, hidden}, at, {}, [&](const Label& l) { labels.push_back(l); },
        [&](float x, float y) { return QPointF(view.xToPicture(x), view.yToPicture(y)); }, 1,
        [](int k) { return k == 93 ? std::string("Beam ") : std::string("?"); });

    // Joints at 1, 9 and 21 units; depth 1 unit; T = 6, Ybot = 4, Ydim = 6 - 5/3, half a support 0.3 units.
    ASSERT_EQ(e.jointX.size(), 4u);
    EXPECT_FLOAT_EQ(e.jointX[2], 9);
    EXPECT_FLOAT_EQ(e.jointX[3], 21);
    EXPECT_FLOAT_EQ(e.xl, 0.7f);
    EXPECT_FLOAT_EQ(e.xr, 21.3f);
    EXPECT_FLOAT_EQ(e.ybot, 4);
    EXPECT_NEAR(e.ydim, 6 - 5.0 / 3.0, 1e-5);
    EXPECT_FLOAT_EQ(e.yaxis, 6 - 8 + 2);

    std::vector<std::vector<drawing::PointW>> lines;
    for (const auto& c : rec.calls())
        if (c.op == drawing::RecordingSurface::Op::Polyline) lines.push_back(c.points);
    auto has = [&](std::vector<drawing::PointW> want) {
        for (const auto& l : lines) {
            if (l.size() != want.size()) continue;
            bool same = true;
            for (std::size_t i = 0; i < l.size(); ++i)
                same = same && std::fabs(l[i].x - want[i].x) < 1e-4 && std::fabs(l[i].y - want[i].y) < 1e-4;
            if (same) return true;
        }
        return false;
    };
    EXPECT_TRUE(has({{0.7, 6}, {21.3, 6}}));                                // top face
    EXPECT_TRUE(has({{1.3, 4}, {1.3, 5}, {8.7, 5}, {8.7, 4}}));             // soffit of span 1
    EXPECT_TRUE(has({{9.3, 4}, {9.3, 5}, {20.7, 5}, {20.7, 4}}));           // soffit of span 2
    EXPECT_TRUE(has({{9, 4}, {9, 0}}));      // column axis of joint 2
    EXPECT_TRUE(has({{1, 1.5}, {1, 1}, {9, 1}}));                           // the bar
    EXPECT_FALSE(has({{0, 3}, {5, 3}}));                                    // the sheet bar is not drawn

    auto label = [&](const std::string& t) -> const Label* {
        for (const Label& l : labels)
            if (l.text == t) return &l;
        return nullptr;
    };
    ASSERT_TRUE(label("(C2)"));
    EXPECT_FLOAT_EQ(label("(C2)")->x, 9);
    ASSERT_TRUE(label("Beam-B7"));   // the kind word of a beam, trimmed
    EXPECT_FLOAT_EQ(label("Beam-B7")->x, 11);
    EXPECT_FLOAT_EQ(label("Beam-B7")->y, 6.5f);
    // Ticks (marker 18, a "/" of 30 twips each way) at both faces of each support on the dimension line: six.
    std::vector<std::vector<QPointF>> ticks;
    for (const auto& c : rec.calls())
        if (c.op == drawing::RecordingSurface::Op::PolylineScreen) ticks.push_back(c.screen);
    ASSERT_EQ(ticks.size(), 6u);
    ASSERT_EQ(ticks[0].size(), 2u);
    const float ydimPic = 300 - static_cast<float>(6 - 5.0 / 3.0) * 10;
    EXPECT_NEAR(ticks[0][0].x(), 0.7 * 10 - 30, 1e-3);   // face x 0.7 units = 7 twips
    EXPECT_NEAR(ticks[0][0].y(), ydimPic + 30, 1e-3);
    EXPECT_NEAR(ticks[0][1].x(), 0.7 * 10 + 30, 1e-3);
    EXPECT_NEAR(ticks[0][1].y(), ydimPic - 30, 1e-3);
    ASSERT_TRUE(label("370.0 R(30/50)"));              // clear span 400 - 15 - 15
    EXPECT_FLOAT_EQ(label("370.0 R(30/50)")->x, 5);
    ASSERT_TRUE(label("570.0 R(30/50)"));
    ASSERT_TRUE(label("25"));                          // the leg figure of the rising leg, at point 1, upright
    EXPECT_FLOAT_EQ(label("25")->rotation, 90);
    // The bar's label: on the longest segment (point 2 to 3, midpoint (5, 1)), 0.3 to the right, code 11; no
    // mark circle while the beam is not placed on a sheet.
    int barLabels = 0;
    for (const Label& l : labels)
        if (l.row == 21) {
            ++barLabels;
            EXPECT_FLOAT_EQ(l.x, 5.3f);
            EXPECT_FLOAT_EQ(l.y, 1);
            EXPECT_EQ(l.justification, 11);
            EXPECT_NE(l.text.find("12"), std::string::npos) << l.text;
        }
    EXPECT_EQ(barLabels, 1);
    for (const auto& c : rec.calls()) EXPECT_NE(c.op, drawing::RecordingSurface::Op::Circle);
    ASSERT_TRUE(label("5 (4)"));
    ASSERT_TRUE(label("3 (3.39)"));
    EXPECT_EQ(e.deficientSpans, std::vector<int>({1}));
    // The area check finds the same pair: span 1's bottom, 4 of the 5 cm² the design needs.
    const std::vector<beams::SteelShortfall> shortfalls = beams::SteelShortfalls(b);
    ASSERT_EQ(shortfalls.size(), 1u);
    EXPECT_FALSE(shortfalls[0].joint);
    EXPECT_EQ(shortfalls[0].index, 1);
    EXPECT_FALSE(shortfalls[0].top);
    EXPECT_EQ(shortfalls[0].required, 5.0f);
    EXPECT_EQ(shortfalls[0].provided, 4.0f);
}

TEST(BarElevation, BarMarksOnceTheBeamIsPlacedOnASheet)
{
    structure::BeamRecord b = bartest::Beam({400});
    b.DetailFrame = {10, 8, 50, 50, 1, 6};
    b.Located = -1;
    BarRecord one = Bar({{1, 1}, {9, 1}});
    one.BarNumber = 7;
    BarRecord two = Bar({{1, 2}, {9, 2}});
    two.BarNumber = 12;
    AttributeRows at{};
    at[21][8] = 0.2f;
    at[21][9] = 0.3f;
    drawing::RecordingSurface rec;
    std::vector<Label> labels;
    DrawBeamIron(rec, b, {one, two}, at, {}, [&](const Label& l) { labels.push_back(l); });
    std::vector<std::array<double, 3>> circles;   // centre x, centre y, radius
    for (const auto& c : rec.calls())
        if (c.op == drawing::RecordingSurface::Op::Circle) circles.push_back({c.points[0].x, c.points[0].y, c.radius});
    ASSERT_EQ(circles.size(), 2u);
    std::vector<const Label*> barLabels;
    for (const Label& l : labels)
        if (l.row == 21 && l.justification == 11) barLabels.push_back(&l);
    ASSERT_EQ(barLabels.size(), 2u);
    // The label's origin R is centred on the midpoint (5, y) of the carrier, half a text height above it:
    // R = (5 - L x 0.2 / 2, y + 0.3 / 2) for a label of L characters; the label stands 0.3 right of R.
    // s = the larger size 0.3: one digit r = s; two digits r = 0.3 x 2 / 2 + 0.2 x 0.3 = 0.36; the circle is
    // centred r above R.
    const double rx1 = 5 - barLabels[0]->text.size() * 0.2 / 2, rx2 = 5 - barLabels[1]->text.size() * 0.2 / 2;
    EXPECT_NEAR(barLabels[0]->x, rx1 + 0.3, 1e-5);
    EXPECT_NEAR(barLabels[0]->y, 1.15, 1e-5);
    EXPECT_NEAR(barLabels[1]->x, rx2 + 0.3, 1e-5);
    EXPECT_NEAR(barLabels[1]->y, 2.15, 1e-5);
    EXPECT_NEAR(circles[0][2], 0.3, 1e-6);
    EXPECT_NEAR(circles[0][0], rx1, 1e-5);
    EXPECT_NEAR(circles[0][1], 1.45, 1e-5);
    EXPECT_NEAR(circles[1][2], 0.36, 1e-6);
    EXPECT_NEAR(circles[1][0], rx2, 1e-5);
    EXPECT_NEAR(circles[1][1], 2.51, 1e-5);
    int marks = 0;
    for (const Label& l : labels) marks += (l.text == "7" || l.text == "12") && l.justification == 5;
    EXPECT_EQ(marks, 2);
}

TEST(BarElevation, LabelOriginCodes)
{
    // Text "ABCD" (4 characters of width 1, height 2) at (10, 20): offsets along and across the baseline.
    struct Case {
        int code;
        float rot;
        double x, y;
    } cases[] = {
        {5, 0, 8, 19},     // centred, middle: -L w / 2, -h / 2
        {11, 0, 10.5, 21}, // start, above: w / 2, h / 2
        {14, 0, 8, 21},    // centred, above
        {16, 0, 8, 17},    // centred, below: -1.5 h
        {1, 0, 10, 20},
        {7, 0, 6, 20},     // end of the text at the anchor
        {14, 90, 9, 18},   // turned a quarter: along (0, 1), across (-1, 0): 20 - 2 and 10 - 1
    };
    for (const Case& c : cases) {
        const QPointF o = LabelOrigin(c.code, 10, 20, c.rot, "ABCD", 1, 2);
        EXPECT_NEAR(o.x(), c.x, 1e-5) << c.code << " " << c.rot;
        EXPECT_NEAR(o.y(), c.y, 1e-5) << c.code << " " << c.rot;
    }
    const QPointF same = LabelOrigin(14, 3, 4, 0, "", 1, 2);
    EXPECT_EQ(same, QPointF(3, 4));
}

TEST(BarElevation, MarkerFigures)
{
    struct Case {
        int kind, po;
        std::vector<std::vector<QPointF>> lines;
        double radius;
    } cases[] = {
        {1, 0, {{{-30, 0}, {30, 0}}, {{0, -30}, {0, 30}}}, 0},
        {16, 0, {{{-30, -30}, {30, -30}, {-30, 30}, {30, 30}, {-30, -30}}}, 0},   // as kind 2
        {13, 0, {{{-2, 0}, {2, 0}}, {{0, -2}, {0, 2}}}, 0},                      // PO 0: half size 2
        {14, 3, {{{-18, -18}, {-18, 18}, {18, 18}, {18, -18}, {-18, -18}}}, 0},  // PO 3: 2 x 3 x 3
        {18, 0, {{{-30, 30}, {30, -30}}}, 0},
        {21, 0, {{{-30, -30}, {30, 30}}}, 0},
        {7, 0, {}, 60},
        {0, 0, {}, 0},
        {22, 0, {}, 0},
        {-1, 0, {}, 0},
    };
    for (const Case& c : cases) {
        const Marker m = FixSymbol(c.kind, c.po);
        EXPECT_EQ(m.lines, c.lines) << c.kind;
        EXPECT_EQ(m.circleRadius, c.radius) << c.kind;
    }
    EXPECT_TRUE(FixSymbol(10, 0).filled);
    EXPECT_TRUE(FixSymbol(17, 0).pixel);
}

TEST(BarEditorView, ReadoutFiguresAreCutNotRounded)
{
    EXPECT_EQ(Fn(12.3456, 3), " 12.345");
    EXPECT_EQ(Fn(5, 3), " 5.000");
    EXPECT_EQ(Fn(-2.5, 3), "-2.500");
    EXPECT_EQ(Fn(0.25, 3), " .250");
    struct Case {
        float x, y;
        const char* angle;
        const char* length;
    } cases[] = {
        {0, 2, " 90.0", " 2.00"},   {0, -2, " 270.0", " 2.00"}, {-3, 0, " 180.0", " 3.00"},
        {0, 0, " 0.0", " 0.00"},    {3, 4, " 53.1", " 5.00"},   {99.9995f, 0, " 0.0", " 100.00"},
    };
    for (const Case& c : cases) {
        const Readout r = PointReadout(c.x, c.y, true, 0, 0);
        EXPECT_EQ(r.angle, c.angle) << c.x << "," << c.y;
        EXPECT_EQ(r.length, c.length) << c.x << "," << c.y;
    }
    float x = 0, y = 0;
    PointFromLengthAngle(1, 1, 2, 90, x, y);
    EXPECT_NEAR(x, 1, 1e-6);
    EXPECT_NEAR(y, 3, 1e-6);
}

// ---- pointer mailbox ---------------------------------------------------------------------------------------

TEST(PointerMailbox, MovesAreDroppedWhilePendingAndLaterEventsReplaceEarlierOnes)
{
    Mailbox m;
    m.postMove(10, 10);
    m.postMove(20, 20);   // dropped: the first move is still pending
    Mailbox e = m.take();
    EXPECT_EQ(e.kind, EvMove);
    EXPECT_EQ(e.x, 10);
    EXPECT_EQ(m.take().kind, EvNone);

    m.postPoint(5, 6, 27);       // Esc
    m.postPoint(7, 8, 32);       // a click replaces it
    e = m.take();
    EXPECT_EQ(e.kind, EvPoint);
    EXPECT_EQ(e.key, 32);
    EXPECT_EQ(e.x, 7);

    int stop = 0, pick = 3;
    m.post(EvModeChosen);        // a mode chosen mid-step
    TrackResult r = TrackEvent(m.take(), stop, pick, "08,09,10,", 1);
    EXPECT_TRUE(r.returns);
    EXPECT_EQ(r.key, 27);
    EXPECT_EQ(stop, 1);

    stop = 0;
    m.post(EvStop);
    r = TrackEvent(m.take(), stop, pick, "", 1);
    EXPECT_EQ(stop, 2);
    EXPECT_EQ(r.status, -1);

    m.post(EvPickMode);          // pick mode 1 asked; "10," allows only 3
    r = TrackEvent(m.take(), stop, pick, "10,", 1);
    EXPECT_FALSE(r.returns);
    EXPECT_EQ(pick, 3);
    r = TrackEvent(m.take(), stop, pick, "08,09,10,", 1);
    EXPECT_EQ(pick, 3);          // nothing pending: nothing changes
    m.post(EvPickMode);
    TrackEvent(m.take(), stop, pick, "08,09,10,", 1);
    EXPECT_EQ(pick, 1);

    m.post(EvTool);
    r = TrackEvent(m.take(), stop, pick, "", 1);
    EXPECT_EQ(r.function, 7);
    EXPECT_EQ(r.status, 1);
    m.postPoint(1, 1, 17);       // Ctrl + left: nothing given
    r = TrackEvent(m.take(), stop, pick, "", 1);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.returns);
}

// The labels a redraw takes from the picture's last redraw stand where a fresh placing puts them, through redraws
// that ask the same, an edited bar, a bar fewer and other text sizes; a text is measured once for its size, and a
// redraw that asks the same measures none. (The vector font is a stand-in: a text's strokes fill its characters'
// box.)
TEST(BarElevation, ARedrawWithTheLastRedrawsLabelsPlacesThemAsAFreshOneDoes)
{
    int measured = 0;
    drawing::Hooks().drawShxText = [&measured](drawing::ShxTextRequest& t) {
        ++measured;
        const double w = t.width * static_cast<double>(t.text.size()), h = t.height;
        t.surface->path({{{t.x, t.y}, false}, {{t.x + w, t.y + h}, true}});
    };
    structure::BeamRecord b = bartest::Beam({400, 600});
    b.DetailFrame = {22, 8, 50, 50, 1, 6};
    b.Located = -1;
    std::vector<BarRecord> bars;
    // Twelve bars crowding the first span, each with a leg figure and a mark, and three in the second.
    for (int k = 0; k < 15; ++k) {
        const float x0 = k < 12 ? 1.0f + 0.1f * static_cast<float>(k) : 10.0f + static_cast<float>(k), y = 1 + 0.05f * static_cast<float>(k % 4);
        BarRecord bar = Bar({{x0, y + 0.5f}, {x0, y}, {x0 + 7, y}});
        bar.BarNumber = static_cast<int16_t>(k + 1);
        bar.PointCodes(1) = 1;
        bar.PointValues(1, 1) = 25;
        bar.PointValues(1, 2) = 2;
        bars.push_back(bar);
    }
    AttributeRows at{};
    for (int row : {16, 20, 21}) {
        at[static_cast<std::size_t>(row)][8] = 0.2f;
        at[static_cast<std::size_t>(row)][9] = 0.3f;
    }
    auto draw = [&](LabelMemory* memory) {
        drawing::RecordingSurface rec;
        std::vector<Label> labels;
        DrawBeamIron(rec, b, bars, at, {}, [&](const Label& l) { labels.push_back(l); }, {}, 1, {}, memory);
        return labels;
    };
    auto same = [](const std::vector<Label>& a, const std::vector<Label>& e) {
        ASSERT_EQ(a.size(), e.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(e[i].text);
            EXPECT_EQ(a[i].text, e[i].text);
            EXPECT_EQ(a[i].x, e[i].x);
            EXPECT_EQ(a[i].y, e[i].y);
            EXPECT_EQ(a[i].rotation, e[i].rotation);
        }
    };
    LabelMemory memory;
    const std::vector<Label> fresh = draw(nullptr);
    // The crowd moves labels: a mark asked half a text height and its ring's radius above its bar stands higher.
    int moved = 0;
    for (const BarRecord& bar : bars) {
        const std::string mark = std::to_string(bar.BarNumber);
        const double r = mark.size() == 1 ? 0.3 : 0.3 * 2 / 2 + 0.2 * 0.3;
        for (const Label& l : fresh)
            if (l.row == 21 && l.justification == 5 && l.text == mark) moved += std::fabs(l.y - (bar.PointY(2) + 0.15 + r)) > 1e-3;
    }
    EXPECT_GT(moved, 3);
    measured = 0;
    same(draw(&memory), fresh);
    const int first = measured;
    // "25" in one size and angle for the fifteen figures, measured once.
    EXPECT_LT(first, static_cast<int>(fresh.size()) - 10);
    measured = 0;
    same(draw(&memory), fresh);
    EXPECT_EQ(measured, 0);

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"a bar of the crowd lower", [&] { bars[5].PointY(2) = bars[5].PointY(3) = bars[5].PointY(2) - 0.02f; }},
        {"the last bar gone", [&] { bars.pop_back(); }},
        {"the first bar gone", [&] { bars.erase(bars.begin()); }},
        {"larger figures", [&] { at[20][9] = 0.4f; }},
        {"nothing", [] {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        same(draw(&memory), draw(nullptr));
    }
    drawing::Hooks() = drawing::DrawingHooks{};
}
