// Footing details: the entry, the isolated footing's section, plan, chains, bars, dots, starter bars, neck ties
// and column, the bar drawer and its figures, the drawn-bar store and kind 17 on the plot. Expected values are
// worked by hand from the reference footing of details_footing_fixture.h.
#include "details_footing_fixture.h"

#include "details/LocatedDetailPlot.h"
#include "foundations/FootingGroups.h"
#include "platform/Text.h"
#include "plot/PlotSheet.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <random>

using namespace detailtest;
using details::DetailContext;
using details::SectionArgs;

namespace {

bool Has(const std::vector<Polyline>& lines, const Polyline& expected, double tol = 1e-4)
{
    for (const Polyline& l : lines)
        if (SamePolyline(l, expected, tol)) return true;
    return false;
}

// The entry of the log with this text whose anchor is (x, y).
std::optional<detailtest::AnchoredText> TextAt(const detailtest::TextLog& log, const std::string& text, float x, float y)
{
    return log.at(text, x, y);
}

std::string Sign(int yield) { return std::string(1, static_cast<char>(yield < 3500 ? 182 : 181)); }

std::string FileBytes(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

struct Expected {
    const char* text;
    float x, y, angle;
    int16_t code, row;
};

} // namespace

// --- section, plan and chains -------------------------------------------------------------------------------------

TEST_F(FootingDetailTest, SectionBlindingPlanAndChainsStandWhereTheGroupsDimensionsPutThem)
{
    writeGroups({Isolated()});
    detailtest::TextLog log;
    SectionArgs a = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    const auto lines = PolylinesOf(recorder);
    const std::vector<Polyline> expected = {
        {{12, 29.5}, {12, 32.5}, {16.25, 32.5}, {16.25, 37.5}, {17.75, 37.5}, {17.75, 32.5}, {22, 32.5}, {22, 29.5},
         {12, 29.5}},                                                                     // section with the neck
        {{11.4, 29.5}, {22.6, 29.5}, {22.6, 28.9}, {11.4, 28.9}, {11.4, 29.5}},           // blinding
        {{12, 37.3}, {16.25, 37.3}},                                                      // ground, left
        {{17.75, 37.3}, {22, 37.3}},                                                      // ground, right
        {{11.4, 27.9}, {12, 27.9}, {22, 27.9}, {22.6, 27.9}},                             // length chain
        {{10.6, 28.9}, {10.6, 29.5}, {10.6, 32.5}, {10.6, 37.3}},                         // height chain
        {{12, 27}, {22, 27}, {22, 18}, {12, 18}, {12, 27}},                               // plan
        {{11.4, 27.6}, {22.6, 27.6}, {22.6, 17.4}, {11.4, 17.4}, {11.4, 27.6}},           // plan blinding
        {{12, 17}, {22, 17}},                                                             // B under the plan
        {{11.2, 18}, {11.2, 27}},                                                         // A left of it
        {{12, 22.5}, {17, 22.5}},                                                         // Cx
        {{17, 18}, {17, 22.5}},                                                           // Cy
        {{11, 39.2}, {11.6, 39.2}},                                                       // title underline
    };
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(Has(lines, expected[i])) << i;
    // 28 hatch strokes every 0.4 from the blinding's left end over its 11.2 length.
    for (int k = 0; k < 28; ++k)
        EXPECT_TRUE(Has(lines, {{11.4 + 0.4 * k, 29.5}, {11.4 + 0.4 * k, 28.9}})) << k;
    EXPECT_FALSE(Has(lines, {{11.4 + 0.4 * 28, 29.5}, {11.4 + 0.4 * 28, 28.9}}));

    const std::vector<Expected> texts = {
        {"F-1", 11, 39.4f, 0, 1, 41},     {"1:20", 12.6f, 39.4f, 0, 1, 41},
        {"12", 11.7f, 27.9f, 0, 14, 44},  {"200", 17, 27.9f, 0, 14, 44},   {"12", 22.3f, 27.9f, 0, 14, 44},
        {"12", 10.6f, 29.2f, 90, 14, 44}, {"60", 10.6f, 31, 90, 14, 44},   {"100", 10.6f, 34.9f, 90, 14, 44},
        {"200", 17, 17, 0, 14, 44},       {"180", 11.2f, 22.5f, 90, 14, 44},
        {"100", 13.25f, 22.5f, 0, 16, 44}, {"90", 17, 19.125f, 90, 14, 44},
    };
    for (const Expected& t : texts) {
        const auto e = TextAt(log, t.text, t.x, t.y);
        ASSERT_TRUE(e) << t.text << " at " << t.x << ", " << t.y;
        EXPECT_FLOAT_EQ(e->angle, t.angle) << t.text;
        EXPECT_EQ(e->originCode, t.code) << t.text;
        EXPECT_EQ(e->row, t.row) << t.text;
        EXPECT_EQ(e->fontSlot, 1) << t.text;
    }
    // The position lines are dashed (line type 3) and 0.1 wide.
    int dashed = 0;
    for (const auto& c : recorder.drawCalls())
        if (c.op == drawing::RecordingSurface::Op::Polyline && c.pen.lineType == 3) {
            ++dashed;
            EXPECT_FLOAT_EQ(c.pen.widthMm, 0.1f);
        }
    EXPECT_EQ(dashed, 2);
}

TEST_F(FootingDetailTest, EccentricLoadTypeAndNoBlindingMoveTheColumnAndDropTheBlindingFigures)
{
    foundations::FootingGroupRecord g = Isolated();
    g.LoadType = 2;
    g.Cx1 = 60;   // 3 on paper
    g.Cy1 = 40;   // 2
    g.Footingd = 0;
    writeGroups({g});
    detailtest::TextLog log;
    SectionArgs a = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    const auto lines = PolylinesOf(recorder);
    // The neck from 12 + 3 - 0.75.
    EXPECT_TRUE(Has(lines, {{12, 29.5}, {12, 32.5}, {14.25, 32.5}, {14.25, 37.5}, {15.75, 37.5}, {15.75, 32.5},
                            {22, 32.5}, {22, 29.5}, {12, 29.5}}));
    // No blinding: its outline lies on the footing's bottom, the plan's blinding on the plan; no hatch.
    EXPECT_TRUE(Has(lines, {{12, 29.5}, {22, 29.5}, {22, 29.5}, {12, 29.5}, {12, 29.5}}));
    EXPECT_TRUE(Has(lines, {{12, 27}, {22, 27}, {22, 18}, {12, 18}, {12, 27}}));
    EXPECT_TRUE(Has(lines, {{12, 20}, {15, 20}}));
    EXPECT_TRUE(Has(lines, {{15, 18}, {15, 20}}));
    ASSERT_TRUE(TextAt(log, "60", 12.75f, 20));    // Cx at a quarter of its line
    ASSERT_TRUE(TextAt(log, "40", 15, 18.5f));
    EXPECT_EQ(log.find("12").size(), 0u);                  // no blinding figures ("12" was d)
    ASSERT_TRUE(TextAt(log, "200", 17, 28.5f));     // the length chain 1.0 under the footing
}

TEST_F(FootingDetailTest, GroundMarksRunEveryPointTwoOnBothSidesOfTheNeckButNotAtItsRightFace)
{
    struct Case {
        float B, Cx;
        int16_t loadType;
        std::vector<float> left, right;   // x of the marks
    };
    auto run = [](float from, int first, int last) {
        std::vector<float> xs;
        for (int k = first; k <= last; ++k) xs.push_back(from + 0.2f * k);
        return xs;
    };
    const std::vector<Case> cases = {
        {200, 0, 1, run(12, 0, 20), run(17.75f, 1, 20)},     // 4.25 each side: 21 stretches
        {70, 0, 1, run(12, 0, 4), run(14.5f, 1, 4)},         // 1.0 each side: 5 left, 4 right
        {200, 15, 2, {}, {}},                                // the column flush with the left edge
    };
    for (const Case& c : cases) {
        foundations::FootingGroupRecord g = Isolated();
        g.FootingB = c.B;
        g.LoadType = c.loadType;
        g.Cx1 = c.Cx;
        writeGroups({g});
        RecordingPlot plot;
        surfaceKind = SurfaceKind::PlotDevice;
        SectionArgs a = Args();
        details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        // A vee is three points: (x - 8u, y - 8u), (x, y), (x + 8u, y - 8u) with u = 2.1.
        std::vector<float> xs;
        for (const Polyline& l : plot.polylines())
            if (l.size() == 3 && std::fabs(l[1].y - 37.3) < 1e-4 && std::fabs(l[0].y - (37.3 - 16.8)) < 1e-3 &&
                std::fabs(l[0].x - (l[1].x - 16.8)) < 1e-3)
                xs.push_back(static_cast<float>(l[1].x));
        SCOPED_TRACE(c.B);
        if (c.B == 200) {
            // Every tick of the length chain (y 27.9) has a slash and an upright mark, every tick of the height
            // chain (x 10.6) a level and a backslash mark: u = 2.1 for the slanted marks, 1.7 for the others.
            const auto lines = plot.polylines();
            for (double x : {11.4, 12.0, 22.0, 22.6}) {
                EXPECT_TRUE(Has(lines, {{x + 14.7, 27.9 + 21}, {x - 14.7, 27.9 - 21}}, 1e-3)) << x;
                EXPECT_TRUE(Has(lines, {{x, 27.9 + 11.9}, {x, 27.9 - 11.9}}, 1e-3)) << x;
            }
            for (double y : {28.9, 29.5, 32.5, 37.3}) {
                EXPECT_TRUE(Has(lines, {{10.6 + 34, y}, {10.6 - 34, y}}, 1e-3)) << y;
                EXPECT_TRUE(Has(lines, {{10.6 - 14.7, y + 21}, {10.6 + 14.7, y - 21}}, 1e-3)) << y;
            }
        }
        const float centre = 12 + (c.loadType == 1 ? c.B / 2 : c.Cx) / 20;
        std::vector<float> left, right;
        for (float x : xs) (x < centre ? left : right).push_back(x);
        if (c.loadType == 1) {
            ASSERT_EQ(left.size(), c.left.size());
            for (std::size_t i = 0; i < left.size(); ++i) EXPECT_NEAR(left[i], c.left[i], 1e-4);
            ASSERT_EQ(right.size(), c.right.size());
            for (std::size_t i = 0; i < right.size(); ++i) EXPECT_NEAR(right[i], c.right[i], 1e-4);
        } else {
            EXPECT_TRUE(left.empty());   // a left stretch of 0 has no mark
            EXPECT_FALSE(right.empty());
            for (float x : right) EXPECT_GT(x, 13.5f + 0.1f);
        }
    }
}

// --- bars --------------------------------------------------------------------------------------------------------

TEST_F(FootingDetailTest, BendLengthIsTheLegUnlessTheThicknessLessBothCoversIsShorter)
{
    struct Case {
        float leg, H, cover, bend;
    };
    for (const Case& c : {Case{20, 60, 7, 20}, Case{20, 30, 7, 16}, Case{20, 34, 7, 20}, Case{35, 40, 5, 30}})
        EXPECT_FLOAT_EQ(details::FootingBendLength(c.leg, c.H, c.cover), c.bend) << c.leg << " " << c.H;
}

TEST_F(FootingDetailTest, SectionBarShapesAreTheLeggedBarAndTheHookedLoop)
{
    // Start 12, level 16, cover 7, bend 20, H 60, B 200, length 226, scale 20.
    const details::FootingBar u = details::BuildSectionBarShape(1, 12, 16, 7, 20, 60, 200, 226, 20);
    EXPECT_TRUE(SamePolyline(u.points, {{12.35, 16}, {12.35, 15}, {21.65, 15}, {21.65, 16}}, 1e-5));
    EXPECT_EQ(u.codes, (std::vector<int16_t>{2, 3, 8, 10}));
    EXPECT_EQ(u.values, (std::vector<float>{20, 186, 0, 0}));
    EXPECT_EQ(u.ends, (std::vector<int16_t>{2, 3, 0, 0}));

    // The loop 186 x 46 inside the covers, a 5 cm leg and a 45-degree hook of 5 cm at both ends.
    const double h = 5 / std::sqrt(2.0) / 20, f = 0.25;
    for (int kind : {2, 3}) {
        const details::FootingBar loop = details::BuildSectionBarShape(kind, 12, 32.15f, 7, 20, 60, 200, 226, 20);
        const double x1 = 12.35, x2 = 21.65, y1 = 32.15, y2 = 32.15 - 2.3;
        EXPECT_TRUE(SamePolyline(loop.points,
                                 {{x1 + h, y1 - f - h}, {x1, y1 - f}, {x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1},
                                  {x1 + f, y1}, {x1 + f + h, y1 - h}},
                                 1e-5))
            << kind;
        EXPECT_EQ(loop.values, (std::vector<float>{0, 0, 0, 0, 46, 186, 0, 5, 0}));
        EXPECT_EQ(loop.ends[4], 4);
        EXPECT_EQ(loop.ends[5], 5);
        EXPECT_EQ(loop.ends[7], 9);
    }
    // Any other shape builds nothing (not the last group's bar).
    for (int kind : {0, 4, -1}) EXPECT_TRUE(details::BuildSectionBarShape(kind, 12, 16, 7, 20, 60, 200, 226, 20).points.empty());
}

TEST_F(FootingDetailTest, BarFiguresFollowTheirCodesAndTheLabelStandsOnTheLongestSegment)
{
    // Bar 1 (along X) and bar 2 (upright) of the same legged shape: codes 2, 3, 8, 10.
    const details::FootingBar u = details::BuildSectionBarShape(1, 12, 16, 7, 20, 60, 200, 226, 20);
    details::FootingBarLabel label{11, 12, 226, 20, 3, 4200};
    detailtest::TextLog log;
    DetailContext ctx = DetailContext::On(drawing::EditorValuesOn(On(surfaceKind)));
    details::DrawFootingBar(ctx, u, 1, label, false);
    const auto leg = TextAt(log, "20", 12.35f, 15.5f);
    ASSERT_TRUE(leg);
    EXPECT_FLOAT_EQ(leg->angle, 90);
    EXPECT_EQ(leg->originCode, 14);
    const auto run = TextAt(log, "186", 17, 15);
    ASSERT_TRUE(run);
    EXPECT_FLOAT_EQ(run->angle, 0);
    EXPECT_EQ(run->originCode, 16);   // the run ends at a bend and the bar has end codes
    EXPECT_EQ(run->row, 44);
    // The label: count 1 with the spacing; code 14 puts it centred above the run's middle (17, 15).
    const std::string text = "1" + Sign(4200) + "12 @20  L=226";
    const float L = static_cast<float>(text.size()) * 0.2f;
    const float ox = 17 - L / 2, oy = 15 + 0.125f;
    const auto body = TextAt(log, text, ox + 0.3f, oy);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->originCode, 11);
    EXPECT_EQ(body->row, 42);
    const auto mark = TextAt(log, "3", ox, oy + 0.25f);
    ASSERT_TRUE(mark);
    EXPECT_TRUE(PlacedAt(*mark, ox, oy + 0.25f, 15));   // centred on the ring's centre (codes 5 and 15 alike)
    const auto calls = recorder.drawCalls();
    ASSERT_EQ(calls.back().op, drawing::RecordingSurface::Op::Circle);
    EXPECT_NEAR(calls.back().points[0].x, ox, 1e-4);
    EXPECT_NEAR(calls.back().points[0].y, oy + 0.25, 1e-4);
    EXPECT_NEAR(calls.back().radius, 0.25, 1e-6);
    EXPECT_EQ(calls.back().pen.number, 32);   // row 42's text pen
    EXPECT_FALSE(calls.back().filled);

    // Bar 2: figures turned, the label upright, a two-digit mark in a wider circle left of it.
    recorder.reset();
    detailtest::TextLog log2;
    details::FootingBar y = u;
    y.points = {{24.6, 18.35}, {25.6, 18.35}, {25.6, 26.65}, {24.6, 26.65}};
    y.values = {20, 166, 0, 0};
    details::FootingBarLabel label2{9, 14, 206, 25, 14, 4200};
    details::DrawFootingBar(ctx, y, 2, label2, false);
    const auto leg2 = TextAt(log2, "20", 25.1f, 18.35f);
    ASSERT_TRUE(leg2);
    EXPECT_FLOAT_EQ(leg2->angle, 0);
    EXPECT_EQ(leg2->originCode, 16);
    const auto run2 = TextAt(log2, "166", 25.6f, 22.5f);
    ASSERT_TRUE(run2);
    EXPECT_FLOAT_EQ(run2->angle, 90);
    EXPECT_EQ(run2->originCode, 16);
    const std::string text2 = "1" + Sign(4200) + "14 @25  L=206";
    const float L2 = static_cast<float>(text2.size()) * 0.2f;
    const float ox2 = 25.6f - 0.125f, oy2 = 22.5f - L2 / 2;   // code 14 at 90 degrees
    ASSERT_TRUE(TextAt(log2, text2, ox2, oy2 + 0.3f));
    const float r2 = 2 * 0.25f / 2 + 0.2f * 0.25f;
    ASSERT_TRUE(TextAt(log2, "14", ox2 - r2, oy2));
    EXPECT_NEAR(recorder.drawCalls().back().radius, r2, 1e-6);

    // Without end codes a run ending at a bend gets no figure; codes 23 and 28 are no label segment.
    details::FootingBar plain;
    plain.points = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    plain.codes = {3, 23, 8, 28};
    plain.values = {40, 30, 0, 0};
    plain.ends = {2, 3, 0, 0};
    detailtest::TextLog log3;
    details::DrawFootingBar(ctx, plain, 1, label, false);
    // Point 2 (code 23) ends at point 3 with code 8 and no end codes: no figure. Point 1 ends at point 2 (23).
    EXPECT_EQ(log3.find("30").size(), 0u);
    ASSERT_EQ(log3.find("40").size(), 1u);
    const auto forty = TextAt(log3, "40", 2, 0);   // the middle of segment 1-2
    ASSERT_TRUE(forty);
    EXPECT_EQ(forty->originCode, 14);
    // The longest segment is 1-2 (4): segment 2-3 (code 23) is passed over.
    const std::string t3 = "1" + Sign(4200) + "12 @20  L=226";
    ASSERT_EQ(log3.find(t3).size(), 1u);
    EXPECT_NEAR(AnchorOf(log3.find(t3)[0], 11).x, 2 - t3.size() * 0.2f / 2 + 0.3f, 1e-4);   // 0.3 right of its ring

    // Of two equal segments the first carries the label; only codes 23/28 segments: no label at all.
    detailtest::TextLog log4;
    details::FootingBar square;
    square.points = {{0, 0}, {0, 5}, {5, 5}};
    square.codes = {0, 0, 0};
    square.values = {0, 0, 0};
    square.ends = {0, 0, 0};
    details::DrawFootingBar(ctx, square, 1, label, false);
    ASSERT_EQ(log4.find(t3).size(), 1u);
    EXPECT_NEAR(AnchorOf(log4.find(t3)[0], 11).y, 2.5f + 0.125f, 1e-4);
    detailtest::TextLog log5;
    square.codes = {23, 28, 0};
    details::DrawFootingBar(ctx, square, 1, label, false);
    EXPECT_TRUE(log5.entries().empty());
    // No labels at all: the line only.
    recorder.reset();
    detailtest::TextLog log6;
    details::DrawFootingBar(ctx, u, 1, label, true);
    EXPECT_TRUE(log6.entries().empty());
    ASSERT_EQ(recorder.drawCalls().size(), 1u);
    EXPECT_EQ(recorder.drawCalls()[0].pen.number, 25);   // row 43
}

// The isolated footing's sketches each name a whole bar set, so their labels give the set's count with its
// spacing, as the quantity rows count it (11 bars of set 1, 9 of set 2), not one bar every spacing.
TEST_F(FootingDetailTest, IsolatedSketchLabelsGiveTheCountOfTheirSet)
{
    writeGroups({Isolated()});
    detailtest::TextLog log;
    SectionArgs a = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    std::vector<std::string> labels;
    for (const auto& e : log.entries())
        if (e.text.find(" L=") != std::string::npos) labels.push_back(e.text);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "11" + Sign(4200) + "12 @20  L=226"), 1) << labels.size();
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "9" + Sign(4200) + "14 @25  L=206"), 1) << labels.size();
    for (const std::string& l : labels) EXPECT_NE(l.rfind("1" + Sign(4200), 0), 0u) << l;
}

TEST_F(FootingDetailTest, DotRowsSpreadTheBarsFromTheLeftCoverAndPutTheLastOneAtTheRightCover)
{
    struct Case {
        int count;
        float spacing;
        std::vector<float> xs;
    };
    // Footing from 12 to 22, cover 0.35: the first dot at 12.45, the last at 21.55.
    std::vector<float> sixtyOne;
    for (int k = 1; k <= 60; ++k) sixtyOne.push_back(12.45f + (k - 1) * 0.15f);
    sixtyOne.push_back(21.55f);
    const std::vector<Case> cases = {
        {9, 1.25f, {12.45f, 13.7f, 14.95f, 16.2f, 17.45f, 18.7f, 19.95f, 21.2f, 21.55f}},   // 1.25 does not divide
        {1, 1.25f, {21.55f}},
        {2, 9.3f, {12.45f, 21.55f}},
        {0, 1.25f, {}},
        {61, 0.15f, sixtyOne},                                                               // beyond 50
    };
    for (const Case& c : cases) {
        const auto dots = details::FootingBarDotRow(12, 22, 0.35f, c.spacing, c.count, 29.95f);
        ASSERT_EQ(dots.size(), c.xs.size()) << c.count;
        for (std::size_t i = 0; i < dots.size(); ++i) {
            EXPECT_NEAR(dots[i].x, c.xs[i], 1e-4) << c.count << " " << i;
            EXPECT_NEAR(dots[i].y, 29.95, 1e-6);
        }
    }
}

TEST_F(FootingDetailTest, SectionBarDotsStarterBarsAndNeckTiesOfTheLeggedAndTheLoopedShape)
{
    for (int kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        foundations::FootingGroupRecord g = Isolated();
        g.Settings.BarShape[0] = static_cast<int16_t>(kind);
        g.BarCounts[1] = 61;   // a 6 m footing at 10 cm has more than 50 bars
        g.BarSpacings[1] = 3;  // 0.15 on paper
        writeGroups({g});
        recorder.reset();
        detailtest::TextLog log;
        SectionArgs a = Args();
        details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        const auto lines = PolylinesOf(recorder);
        if (kind == 1) {
            EXPECT_TRUE(Has(lines, {{12.35, 30.85}, {12.35, 29.85}, {21.65, 29.85}, {21.65, 30.85}}));
            EXPECT_TRUE(Has(lines, {{24.6, 18.35}, {25.6, 18.35}, {25.6, 26.65}, {24.6, 26.65}}));   // Y-bar shape
        } else {
            // The loop hangs from the footing top less the cover: 32.15 down to 29.85.
            const double h = 5 / std::sqrt(2.0) / 20;
            EXPECT_TRUE(Has(lines, {{12.35 + h, 31.9 - h}, {12.35, 31.9}, {12.35, 32.15}, {21.65, 32.15}, {21.65, 29.85},
                                    {12.35, 29.85}, {12.35, 32.15}, {12.6, 32.15}, {12.6 + h, 32.15 - h}}));
            // The Y loop right of the plan: (H - 2 cover) 2.3 wide, (A - 2 cover) 8.3 high from (22.8, 18.35).
            EXPECT_TRUE(Has(lines, {{22.8 + 0.25 + h, 18.35 + h}, {23.05, 18.35}, {22.8, 18.35}, {22.8, 26.65},
                                    {25.1, 26.65}, {25.1, 18.35}, {22.8, 18.35}, {22.8, 18.6}, {22.8 + h, 18.6 + h}}));
            ASSERT_TRUE(TextAt(log, "46", 23.95f, 26.65f));   // H - 2 cover along the top, code 8 of bar 2
            ASSERT_TRUE(TextAt(log, "166", 25.1f, 22.5f));    // A - 2 cover on the far side, code 5
        }
        // Dots: every one of the 61, filled, pen 7, radius 0.075; a second row under a loop's top.
        std::vector<std::pair<double, double>> dots;
        for (const auto& c : recorder.drawCalls())
            if (c.op == drawing::RecordingSurface::Op::Circle && c.filled) {
                EXPECT_EQ(c.pen.number, 7);
                EXPECT_NEAR(c.radius, 0.075, 1e-6);
                dots.push_back({c.points[0].x, c.points[0].y});
            }
        ASSERT_EQ(dots.size(), kind == 1 ? 61u : 122u);
        EXPECT_NEAR(dots[0].first, 12.45, 1e-4);
        EXPECT_NEAR(dots[0].second, 29.95, 1e-4);
        EXPECT_NEAR(dots[60].first, 21.55, 1e-4);
        if (kind != 1) { EXPECT_NEAR(dots[61].second, 32.05, 1e-4); }

        // Starter bars: the left one drawn as it stands, the right one and the shape beside the section.
        EXPECT_TRUE(Has(lines, {{18.1, 29.9}, {16.6, 29.9}, {16.6, 37.9}}));
        EXPECT_TRUE(Has(lines, {{15.9, 29.9}, {17.4, 29.9}, {17.4, 37.9}}));
        EXPECT_TRUE(Has(lines, {{22.8, 29.9}, {24.3, 29.9}, {24.3, 37.9}}));
        // Neck ties 20 and 40 cm above the footing top plus the cover.
        EXPECT_TRUE(Has(lines, {{16.6, 33.85}, {17.4, 33.85}}));
        EXPECT_TRUE(Has(lines, {{16.6, 34.85}, {17.4, 34.85}}));
        // An unlinked column's starter bars carry no figures and no label.
        EXPECT_FALSE(TextAt(log, "30", 23.55f, 29.9f));
    }
    // A shape outside 1..3 draws no bar shape at all and no dots.
    foundations::FootingGroupRecord g = Isolated();
    g.Settings.BarShape[0] = 4;
    writeGroups({g});
    recorder.reset();
    SectionArgs a = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    for (const auto& c : recorder.drawCalls()) EXPECT_FALSE(c.op == drawing::RecordingSurface::Op::Circle && c.filled);
    EXPECT_FALSE(Has(PolylinesOf(recorder), {{12.35, 16}, {12.35, 15}, {21.65, 15}, {21.65, 16}}));
}

// --- the column ----------------------------------------------------------------------------------------------------

TEST_F(FootingDetailTest, UnlinkedColumnOutlinesAndTheirChainsForEachShape)
{
    struct Case {
        int16_t shape;
        float a, b, c, d, e;
        std::vector<Polyline> lines;
        std::vector<Expected> texts;
    };
    const std::vector<Case> cases = {
        {1, 50, 30, 0, 0, 0,
         {{{16.25, 23.75}, {17.75, 23.75}, {17.75, 21.25}, {16.25, 21.25}, {16.25, 23.75}},
          {{16.25, 24.75}, {17.75, 24.75}},
          {{14.75, 23.75}, {14.75, 21.25}}},
         {{"30", 17, 24.75f, 0, 14, 37}, {"50", 14.75f, 22.5f, 90, 14, 37}}},
        {2, 40, 0, 0, 0, 0, {{{16, 24.5}, {18, 24.5}}}, {{"40", 17, 24.5f, 0, 14, 37}}},
        {3, 60, 20, 0, 30, 25,
         {{{15.5, 23.75}, {15.5, 22.75}, {16.375, 22.75}, {16.375, 21.25}, {17.625, 21.25}, {17.625, 22.75},
           {18.5, 22.75}, {18.5, 23.75}, {15.5, 23.75}},
          {{15.5, 25.75}, {16.375, 25.75}, {17.625, 25.75}, {18.5, 25.75}},
          {{19.5, 23.75}, {19.5, 22.75}, {19.5, 21.25}},
          {{20, 23.75}, {20, 21.25}}},
         {{"17", 15.9375f, 25.75f, 0, 14, 37}, {"25", 17, 25.75f, 0, 14, 37}, {"17", 18.0625f, 25.75f, 0, 14, 37},
          {"20", 19.5f, 23.25f, 90, 14, 37}, {"30", 19.5f, 22, 90, 14, 37}, {"50", 20, 22.5f, 90, 14, 37}}},
        {4, 60, 50, 20, 30, 0,
         {{{15.5, 23.75}, {15.5, 21.25}, {16.5, 21.25}, {16.5, 22.75}, {18.5, 22.75}, {18.5, 23.75}, {15.5, 23.75}},
          {{15.5, 25.75}, {16.5, 25.75}, {18.5, 25.75}}},
         {{"20", 16, 25.75f, 0, 14, 37}, {"40", 17.5f, 25.75f, 0, 14, 37}, {"20", 19.5f, 23.25f, 90, 14, 37},
          {"30", 19.5f, 22, 90, 14, 37}, {"50", 20, 22.5f, 90, 14, 37}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        foundations::FootingGroupRecord g = Isolated();
        g.ColumnShapes[0] = c.shape;
        g.ColumnDimA[0] = c.a;
        g.ColumnDimB[0] = c.b;
        g.ColumnDimC[0] = c.c;
        g.ColumnDimD[0] = c.d;
        g.ColumnDimE[0] = c.e;
        writeGroups({g});
        recorder.reset();
        detailtest::TextLog log;
        SectionArgs a = Args();
        details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        const auto lines = PolylinesOf(recorder);
        for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_TRUE(Has(lines, c.lines[i])) << i;
        for (const Expected& t : c.texts) {
            const auto e = TextAt(log, t.text, t.x, t.y);
            ASSERT_TRUE(e) << t.text << " at " << t.x << ", " << t.y;
            EXPECT_FLOAT_EQ(e->angle, t.angle);
            EXPECT_EQ(e->row, 37);
        }
        if (c.shape == 2) {
            // The circle of 41 points about the column's centre (17, 22.5), radius 1.
            bool found = false;
            for (const Polyline& l : lines)
                if (l.size() == 41 && std::fabs(l[0].x - 18) < 1e-4 && std::fabs(l[0].y - 22.5) < 1e-4) {
                    found = true;
                    for (const auto& p : l) EXPECT_NEAR(std::hypot(p.x - 17, p.y - 22.5), 1.0, 0.01);
                }
            EXPECT_TRUE(found);
        }
        // The outline in row 33's pen (15), the chains in row 37's (19).
        int outline = 0;
        for (const auto& call : recorder.drawCalls())
            if (call.op == drawing::RecordingSurface::Op::Polyline && call.pen.number == 15) ++outline;
        EXPECT_EQ(outline, 1);
    }
    // A shape outside 1..4 leaves the plan without a column.
    foundations::FootingGroupRecord g = Isolated();
    g.ColumnShapes[0] = 5;
    writeGroups({g});
    recorder.reset();
    SectionArgs a = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    for (const auto& call : recorder.drawCalls())
        EXPECT_FALSE(call.op == drawing::RecordingSurface::Op::Polyline && (call.pen.number == 15 || call.pen.number == 19));
}

TEST_F(FootingDetailTest, LinkedNeckIsDrawnByTheColumnSectionsInNeckModeInsideTheFootingsMeasuredBox)
{
    foundations::FootingGroupRecord g = Isolated();
    g.NeckGroupNos[0] = 2;
    writeGroups({g});
    writeNecks({Neck(2, 40, 0), Neck(1, 50, 30)});
    detailtest::TextLog log;
    SectionArgs a = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    const auto lines = PolylinesOf(recorder);
    const auto texts = log.entries();
    // The neck's upper development length (80) lowers the footing: its bottom at 37.5 - 5 - 4.
    EXPECT_TRUE(Has(lines, {{12, 28.5}, {12, 31.5}, {16.25, 31.5}, {16.25, 36.5}, {17.75, 36.5},
                            {17.75, 31.5}, {22, 31.5}, {22, 28.5}, {12, 28.5}}));
    // The column the footing hands the column sections: neck group 2 of slab S1 in neck form, the footing's title
    // F-1, scale 20 and font slot 1, its box's corner at (12 + 5 - 0.75, plan bottom 17 + 4.5 + 1.25 less the 1
    // the plan moved down), its tie detail (10 - (0.75 + 5) + 3 + 3.6, |4.5 - (1.25 + 4.5)|) from it.
    EXPECT_EQ(a.slabName, "S1");
    EXPECT_EQ(a.label, "F-1");
    EXPECT_FLOAT_EQ(a.scale, 20);
    EXPECT_EQ(a.fontSlot, 1);
    const details::ColumnSectionArgs seen =
        NeckColumn(a, 2, 16.25f, 23.75f - 1, 10 - (0.75f + 5) + 3 + 3.6f, std::fabs(4.5f - (1.25f + 4.5f)));
    // The linked neck's main bars label the starter-bar shape: 8 bars of 16, 250 long, mark 7.
    const std::string starter = "8" + Sign(4200) + "16 L=250";
    ASSERT_EQ(log.find(starter).size(), 1u);
    EXPECT_FLOAT_EQ(log.find(starter)[0].angle, 90);
    ASSERT_TRUE(TextAt(log, "30", 23.55f, 28.9f));    // the foot
    ASSERT_TRUE(TextAt(log, "180", 24.3f, 33.4f));    // DF + 80

    // The column sections draw neck record 2 (a 50 x 30 rectangle, 2.5 by 1.5 at 1:20) with its box's corner at
    // the point handed on, and everything they draw of it is in the footing's picture.
    EXPECT_TRUE(Has(lines, {{16.25, 22.75}, {17.75, 22.75}, {17.75, 20.25}, {16.25, 20.25}, {16.25, 22.75}}));
    const ColumnDrawing column = drawColumns({seen});
    ASSERT_FALSE(column.lines.empty());
    bool whole = false;
    BoxWithout(lines, texts, column, &whole);
    EXPECT_TRUE(whole);
    const drawing::Extents all = BoxWithout(lines, texts, {});

    // Measuring: the footing measures all it draws, its column too (a detail placed beside it must not reach
    // the column's labels).
    surfaceKind = SurfaceKind::Measure;
    SectionArgs m = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), m);
    EXPECT_GT(m.outWidth, 0);
    EXPECT_NEAR(m.outWidth, all.xmax - all.xmin + 5, 1e-4);
    EXPECT_NEAR(m.outHeight, all.ymax - all.ymin + 3.5, 1e-4);
    EXPECT_EQ(drawing::Drawing.recordExtents, 0);
}

// A linked neck of shape 0 is read as a rectangle, as the footing design reads it: the footing section draws the
// same lines as with the neck of shape 1, its neck 30 wide (1.5 at 1:20) as in the test above.
TEST_F(FootingDetailTest, ALinkedNeckOfShapeZeroIsDrawnAsARectangle)
{
    foundations::FootingGroupRecord g = Isolated();
    g.NeckGroupNos[0] = 1;
    writeGroups({g});
    std::vector<std::vector<Polyline>> drawn;
    for (int16_t shape : {int16_t(1), int16_t(0)}) {
        writeNecks({Neck(shape, 50, 30)});
        recorder.reset();
        SectionArgs a = Args();
        details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        drawn.push_back(PolylinesOf(recorder));
    }
    EXPECT_TRUE(Has(drawn[1], {{12, 28.5}, {12, 31.5}, {16.25, 31.5}, {16.25, 36.5}, {17.75, 36.5},
                               {17.75, 31.5}, {22, 31.5}, {22, 28.5}, {12, 28.5}}));
    ASSERT_EQ(drawn[1].size(), drawn[0].size());
    for (std::size_t k = 0; k < drawn[0].size(); ++k) EXPECT_TRUE(SamePolyline(drawn[1][k], drawn[0][k])) << k;
}

// --- measuring and targets -------------------------------------------------------------------------------------------

TEST_F(FootingDetailTest, MeasureEqualsDrawAndThePlotDrawsWhatThePictureDraws)
{
    struct Fixture {
        int16_t link, ownShape, barShape, loadType;
    };
    for (const Fixture& f : {Fixture{0, 1, 1, 1}, Fixture{0, 2, 2, 2}, Fixture{0, 3, 3, 1}, Fixture{0, 4, 1, 2},
                             Fixture{1, 1, 2, 1}, Fixture{2, 1, 1, 2}}) {
        SCOPED_TRACE(std::to_string(f.link) + " " + std::to_string(f.ownShape) + " " + std::to_string(f.barShape));
        foundations::FootingGroupRecord g = Isolated();
        g.NeckGroupNos[0] = f.link;
        g.ColumnShapes[0] = f.ownShape;
        g.ColumnDimA[0] = 60;
        g.ColumnDimB[0] = 30;
        g.ColumnDimC[0] = 20;
        g.ColumnDimD[0] = 20;
        g.ColumnDimE[0] = 20;
        g.Settings.BarShape[0] = f.barShape;
        g.LoadType = f.loadType;
        g.Cx1 = 70;
        g.Cy1 = 110;
        writeGroups({g});
        writeNecks({Neck(1, 50, 30), Neck(2, 40, 0)});
        // Picture: the box of every polyline and text, a linked column's too.
        recorder.reset();
        surfaceKind = SurfaceKind::SheetPicture;
        detailtest::TextLog log;
        SectionArgs a = Args();
        details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        const auto picture = PolylinesOf(recorder);
        // A linked neck is drawn by the column section, an own column is not.
        drawing::RecordingSurface rows;
        SectionArgs r = Args();
        details::DrawFootingSection(drawing::EditorValuesOn(rows), r);
        EXPECT_EQ(DrawsAColumnSection(rows), f.link != 0);
        const drawing::Extents box = BoxWithout(picture, log.entries(), {});
        // Measuring: marks and circles (some outside the box: the dots' radius, the mark circles) never widen it.
        surfaceKind = SurfaceKind::Measure;
        SectionArgs m = Args();
        m.outHeight = m.outWidth = 10;
        details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), m);
        EXPECT_NEAR(m.outWidth, box.xmax - box.xmin + 5, 1e-4);
        EXPECT_NEAR(m.outHeight, box.ymax - box.ymin + 3.5, 1e-4);
        EXPECT_EQ(drawing::Drawing.recordExtents, 0);
        // The plot with an identity mapping: every polyline of the picture, in order, at the same place.
        RecordingPlot plot;
        surfaceKind = SurfaceKind::PlotDevice;
        SectionArgs p = Args();
        details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), p);
        const auto plotted = plot.polylines();
        std::size_t j = 0;
        for (const Polyline& l : picture) {
            while (j < plotted.size() && !SamePolyline(plotted[j], l, 1e-4)) ++j;
            ASSERT_LT(j, plotted.size()) << "picture polyline not plotted, first point " << l[0].x << ", " << l[0].y;
            ++j;
        }
        surfaceKind = SurfaceKind::SheetPicture;
    }
}

TEST_F(FootingDetailTest, EntryDefaultsAndWhatCannotBeReadDrawsAndMeasuresNothing)
{
    // Defaults written back; the measuring origin not above 0 becomes 5.
    writeGroups({Isolated()});
    surfaceKind = SurfaceKind::Measure;
    SectionArgs a = Args(1, 0);
    a.fontSlot = 0;
    a.originX = 0;
    a.originY = -3;
    drawing::Fonts.defaultSlot = 0;
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    EXPECT_FLOAT_EQ(a.scale, 20);
    EXPECT_EQ(a.fontSlot, 1);
    EXPECT_FLOAT_EQ(a.originX, 5);
    EXPECT_FLOAT_EQ(a.originY, 5);
    EXPECT_GT(a.outWidth, 0);
    EXPECT_LT(a.outWidth, 100);
    // Drawing keeps the origin and a negative scale as it is.
    surfaceKind = SurfaceKind::SheetPicture;
    SectionArgs b = Args(1, -20);
    b.originX = -2;
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), b);
    EXPECT_FLOAT_EQ(b.scale, -20);
    EXPECT_FLOAT_EQ(b.originX, -2);

    struct Case {
        const char* what;
        std::function<void(SectionArgs&)> change;
    };
    foundations::FootingGroupRecord kind4 = Isolated();
    kind4.FootingType = 4;
    foundations::FootingGroupRecord farLink = Isolated();
    farLink.NeckGroupNos[0] = 3;
    foundations::FootingGroupRecord negLink = Isolated();
    negLink.NeckGroupNos[0] = -1;
    writeGroups({Isolated(), kind4, farLink, negLink, Isolated()});
    writeNecks({Neck(1, 50, 30)});
    const std::vector<Case> cases = {
        {"footing type 4", [](SectionArgs& s) { s.index = 2; }},
        {"record beyond the file", [](SectionArgs& s) { s.index = 6; }},
        {"record 0", [](SectionArgs& s) { s.index = 0; }},
        {"negative record", [](SectionArgs& s) { s.index = -4; }},
        {"link beyond FCOLSGRP.DAT", [](SectionArgs& s) { s.index = 3; }},
        {"negative link", [](SectionArgs& s) { s.index = 4; }},
        {"blank group name", [](SectionArgs& s) { s.elementName = "  "; }},
        {"blank slab", [](SectionArgs& s) { s.slabName = ""; }},
        {"unknown slab", [](SectionArgs& s) { s.slabName = "S9"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (SurfaceKind target : {SurfaceKind::Measure, SurfaceKind::SheetPicture}) {
            surfaceKind = target;
            recorder.reset();
            detailtest::TextLog log;
            SectionArgs s = Args();
            s.outHeight = s.outWidth = 10;
            c.change(s);
            details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), s);
            EXPECT_TRUE(recorder.drawCalls().empty());
            EXPECT_TRUE(log.entries().empty());
            EXPECT_EQ(drawing::Drawing.recordExtents, 0);
            if (target == SurfaceKind::Measure) {
                EXPECT_EQ(s.outWidth, 0);
                EXPECT_EQ(s.outHeight, 0);
            }
        }
    }
    // A project without FootsGRP.Dat draws nothing and does not make the file.
    std::remove((state::Project.Path + "/FootsGRP.Dat").c_str());
    SectionArgs none = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), none);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(state::Project.Path + "/FootsGRP.Dat")));
}

TEST_F(FootingDetailTest, TitleTakesTheCallersFontSlotAndRightToLeftMovesTitleAndScale)
{
    writeGroups({Isolated()});
    // Font slot 1, slot 2 (right to left), and slot 1 in another language than English (right to left too).
    for (int16_t run : {1, 2, 3}) {
        const int16_t slot = run == 2 ? 2 : 1;
        const bool rtl = run != 1;
        state::Settings.NonEnglishLanguage = run == 3 ? 1 : 0;
        detailtest::TextLog log;
        SectionArgs a = Args(1, 12.5f);
        a.fontSlot = slot;
        details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        ASSERT_EQ(log.find("F-1").size(), 1u);
        const auto title = log.find("F-1")[0];
        EXPECT_EQ(title.fontSlot, slot);
        EXPECT_NEAR(AnchorOf(title, 1).x, rtl ? 13.0f : 11.0f, 1e-5);
        ASSERT_EQ(log.find("1:12.5").size(), 1u);
        const auto caption = log.find("1:12.5")[0];
        EXPECT_EQ(caption.fontSlot, 1);
        EXPECT_NEAR(AnchorOf(caption, 1).x, rtl ? 11.0f : 12.6f, 1e-5);
        for (const auto& e : log.entries())
            if (e.text != "F-1") { EXPECT_EQ(e.fontSlot, 1) << e.text; }
    }
}

// --- the drawn-bar store ---------------------------------------------------------------------------------------------

TEST_F(FootingDetailTest, SaveDrawnFootingBarChangesOnlyTheDrawnBarFields)
{
    // Two records of random bytes (a live group's fields and whatever else), written as they are.
    std::mt19937 rng(56);
    std::string raw(2 * foundations::FootingGroupLength, '\0');
    for (char& ch : raw) ch = static_cast<char>(rng() & 0xff);
    const std::string path = state::Project.Path + "/FootsGRP.Dat";
    auto writeRaw = [&] {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(raw.data(), static_cast<qint64>(raw.size()));
    };
    writeRaw();
    const std::vector<std::array<float, 2>> pts{{0, 0}, {3, 0}, {3, 4}};
    const std::vector<int16_t> codes{1, 2, 3};
    const std::vector<std::array<float, 2>> pairs{{5, 2}, {6, 3}, {7, 4}};

    int16_t fileNo = 0, len = 0, count = 0;
    ASSERT_TRUE(shell::OpenFootingGroupsFile(fileNo, state::Project.Path, len, count));
    ASSERT_TRUE(details::SaveDrawnFootingBar(fileNo, 2, 3, pts, codes, pairs, 20));
    platform::Close(fileNo);
    const std::string after = FileBytes(path);
    ASSERT_EQ(after.size(), raw.size());
    auto allowed = [](std::size_t off) {
        const std::size_t n = 3;
        if (off >= 1401 && off < 1405) return true;   // TieLength
        if (off >= 1409 && off < 1411) return true;   // TieShapePointCount
        for (std::size_t i = 0; i < n; ++i) {
            if (off >= 1411 + 4 * i && off < 1415 + 4 * i) return true;               // x
            if (off >= 1611 + 4 * i && off < 1615 + 4 * i) return true;               // y
            if (off >= 1811 + 2 * i && off < 1813 + 2 * i) return true;               // code
            if (off >= 1911 + 4 * i && off < 1915 + 4 * i) return true;               // value
            if (off >= 1991 + 4 * i && off < 1995 + 4 * i) return true;               // reference
        }
        return false;
    };
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == after[i]) continue;
        ASSERT_GE(i, std::size_t(foundations::FootingGroupLength)) << "record 1 changed at " << i;
        EXPECT_TRUE(allowed(i - foundations::FootingGroupLength)) << "byte " << i - foundations::FootingGroupLength;
    }
    platform::Record rec(std::vector<uint8_t>(after.begin() + foundations::FootingGroupLength, after.end()));
    const foundations::FootingGroupRecord g = foundations::FootingGroupRecord::decode(rec);
    EXPECT_FLOAT_EQ(g.TieLength, 140);   // (3 + 4) x 20
    EXPECT_EQ(g.TieShapePointCount, 3);
    EXPECT_FLOAT_EQ(g.TieShapePoints[2][1], 4);
    EXPECT_EQ(g.TieShapeCodes[1], 2);
    EXPECT_FLOAT_EQ(g.TieShapeLabels[2][0], 7);
    EXPECT_FLOAT_EQ(g.TieShapeLabels[2][1], 4);

    // Nothing for record 0, a record beyond the file or more points than the record holds.
    writeRaw();
    ASSERT_TRUE(shell::OpenFootingGroupsFile(fileNo, state::Project.Path, len, count));
    EXPECT_FALSE(details::SaveDrawnFootingBar(fileNo, 0, 3, pts, codes, pairs, 20));
    EXPECT_FALSE(details::SaveDrawnFootingBar(fileNo, 3, 3, pts, codes, pairs, 20));
    EXPECT_FALSE(details::SaveDrawnFootingBar(fileNo, 1, 51, pts, codes, pairs, 20));
    EXPECT_FALSE(details::SaveDrawnFootingBar(fileNo, 1, 4, pts, codes, pairs, 20));   // arrays too short
    platform::Close(fileNo);
    EXPECT_EQ(FileBytes(path), raw);
}

TEST_F(FootingDetailTest, SaveDrawnFootingBarRoundsTheLengthUpAndKeepsWhatLiesBeyondThePoints)
{
    foundations::FootingGroupRecord g = Isolated();
    for (auto& p : g.TieShapePoints) p = {9, 9};
    for (auto& l : g.TieShapeLabels) l = {8, 8};
    g.TieMarkNo = 5;
    g.TieSpacing = 15;
    writeGroups({g});
    struct Case {
        std::vector<std::array<float, 2>> pts;
        float scale, length;
    };
    const std::vector<Case> cases = {
        {{{0, 0}, {3, 0}, {3, 4}}, 20, 140},
        {{{0, 0}, {7.0000025f, 0}}, 20, 140},   // 140.00005: the excess is dropped
        {{{0, 0}, {7.01f, 0}}, 20, 141},        // 140.2 goes up
        {{}, 20, 0},
    };
    for (const Case& c : cases) {
        int16_t f = 0, len = 0, count = 0;
        ASSERT_TRUE(shell::OpenFootingGroupsFile(f, state::Project.Path, len, count));
        const std::vector<int16_t> codes(c.pts.size(), 0);
        const std::vector<std::array<float, 2>> pairs(c.pts.size(), {0, 0});
        ASSERT_TRUE(details::SaveDrawnFootingBar(f, 1, static_cast<int16_t>(c.pts.size()), c.pts, codes, pairs, c.scale));
        platform::Close(f);
        foundations::FootingGroupRecord back;
        ASSERT_TRUE(foundations::ReadFootingGroup(state::Project.Path, 1, back));
        EXPECT_FLOAT_EQ(back.TieLength, c.length) << c.pts.size();
        EXPECT_EQ(back.TieShapePointCount, static_cast<int16_t>(c.pts.size()));
        EXPECT_FLOAT_EQ(back.TieShapePoints[3][0], 9);   // beyond the points: as the record held it
        EXPECT_EQ(back.TieMarkNo, 5);
        EXPECT_FLOAT_EQ(back.TieSpacing, 15);
    }
    // 25 points: all points and codes, the 20 label pairs the record has room for.
    std::vector<std::array<float, 2>> pts, pairs;
    std::vector<int16_t> codes;
    for (int i = 0; i < 25; ++i) {
        pts.push_back({static_cast<float>(i), 0});
        codes.push_back(static_cast<int16_t>(i));
        pairs.push_back({static_cast<float>(i), 1});
    }
    int16_t f = 0, len = 0, count = 0;
    ASSERT_TRUE(shell::OpenFootingGroupsFile(f, state::Project.Path, len, count));
    ASSERT_TRUE(details::SaveDrawnFootingBar(f, 1, 25, pts, codes, pairs, 1));
    platform::Close(f);
    foundations::FootingGroupRecord back;
    ASSERT_TRUE(foundations::ReadFootingGroup(state::Project.Path, 1, back));
    EXPECT_FLOAT_EQ(back.TieLength, 24);
    EXPECT_FLOAT_EQ(back.TieShapePoints[24][0], 24);
    EXPECT_EQ(back.TieShapeCodes[24], 24);
    EXPECT_FLOAT_EQ(back.TieShapeLabels[19][0], 19);
    EXPECT_FLOAT_EQ(back.Spare2071[0], 0);   // nothing ran past the pairs
}

// --- kind 17 on the plot -------------------------------------------------------------------------------------------

TEST_F(FootingDetailTest, AKindSeventeenItemPlotsItsOutlineAndTheFootingAtItsPoint)
{
    writeGroups({Isolated()});
    sheets::records::SheetItemRecord it = Item(17, {{10, 40}, {30, 40}, {30, 10}, {10, 10}, {10, 40}});
    it.name1 = "F1";
    it.name2 = "S1";
    it.name3 = "F-1";
    it.x[6] = 1;
    it.x[10] = 20;
    it.fontSlot = 1;
    WriteSheet({it});
    RecordingPlot plot;
    plot::PlotSheetItems(*plot.device, "Sheet1", drawing::Drawing.attributes);
    const auto lines = plot.polylines();
    EXPECT_TRUE(Has(lines, {{10, 40}, {30, 40}, {30, 10}, {10, 10}, {10, 40}}));
    EXPECT_TRUE(Has(lines, {{12, 29.5}, {12, 32.5}, {16.25, 32.5}, {16.25, 37.5}, {17.75, 37.5}, {17.75, 32.5},
                            {22, 32.5}, {22, 29.5}, {12, 29.5}}));
    EXPECT_EQ(drawing::Drawing.recordExtents, 0);
}
