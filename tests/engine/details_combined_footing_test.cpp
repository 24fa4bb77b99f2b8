// Combined footing details: the section with both stubs, the blinding, ground stretches and chains, the plan with
// the four column-position dimensions, and both columns in the plan (linked through the column sections,
// unlinked as outlines).
//
// The reference combined footing (worked by hand) at origin (10, 40), scale 20: DF 100, H 60, A 180, B 400,
// blinding 10, column 1 a rectangle 40 along X by 50 at Cx 80, Cy 90, column 2 a rectangle 60 along X by 40 at
// Cx 300, Cy 100, an upper development length of 60 (the program's, column 2 being unlinked). On the sheet the
// footing runs from x 12 to 32, its bottom at 29.5 (37.5 - 5 - 3) and top at 32.5; the stubs stand from 15 to 17
// and 25.5 to 28.5 up to 37.5; the plan from y 27 down to 18.
#include "details_footing_fixture.h"

#include "details/DetailText.h"

#include <array>
#include <optional>
#include <cmath>
#include <string>
#include <vector>

using namespace detailtest;
using details::SectionArgs;

namespace {

bool Has(const std::vector<Polyline>& lines, const Polyline& expected, double tol = 1e-4)
{
    for (const Polyline& l : lines)
        if (SamePolyline(l, expected, tol)) return true;
    return false;
}

// The text drawn with its anchor at (x, y) and origin code `code`.
std::optional<detailtest::DrawnText> TextAt(const detailtest::TextLog& log, const std::string& text, float x, float y,
                                            int16_t code)
{
    for (const detailtest::DrawnText& e : log.entries())
        if (e.text == text && PlacedAt(e, x, y, code)) return e;
    return std::nullopt;
}

struct Expected {
    const char* text;
    float x, y, angle;
    int16_t code, row;
};

} // namespace

class CombinedFootingDetailTest : public FootingDetailTest {
public:
    static foundations::FootingGroupRecord Combined()
    {
        foundations::FootingGroupRecord g = Isolated();
        g.FootingType = 2;
        g.GroupName = "C1";
        g.FootingDF = 100;
        g.FootingH = 60;
        g.FootingA = 180;
        g.FootingB = 400;
        g.Footingd = 10;
        g.Cx1 = 80;
        g.Cy1 = 90;
        g.Cx2 = 300;
        g.Cy2 = 100;
        g.ColumnShapes = {1, 1};
        g.ColumnDimA = {50, 40};
        g.ColumnDimB = {40, 60};
        return g;
    }
};

TEST_F(CombinedFootingDetailTest, SectionWithBothStubsGroundStretchesAndChains)
{
    writeGroups({Combined()});
    detailtest::TextLog log;
    SectionArgs a = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    const auto lines = PolylinesOf(recorder);
    const std::vector<Polyline> expected = {
        {{12, 29.5}, {12, 32.5}, {15, 32.5}, {15, 37.5}, {17, 37.5}, {17, 32.5}, {25.5, 32.5}, {25.5, 37.5},
         {28.5, 37.5}, {28.5, 32.5}, {32, 32.5}, {32, 29.5}, {12, 29.5}},                             // 13 points
        {{11.5, 29.5}, {32.5, 29.5}, {32.5, 29}, {11.5, 29}, {11.5, 29.5}},                           // blinding
        {{12, 37.3}, {15, 37.3}},                                                                     // ground
        {{17, 37.3}, {25.5, 37.3}},
        {{28.5, 37.3}, {32, 37.3}},
        {{11.5, 28}, {12, 28}, {15, 28}, {17, 28}, {25.5, 28}, {28.5, 28}, {32, 28}, {32.5, 28}},     // length
        {{10.7, 29}, {10.7, 29.5}, {10.7, 32.5}, {10.7, 37.3}},                                       // height
    };
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(Has(lines, expected[i])) << i;
    // 21 / 0.4 = 52.5 rounds to 52 hatch strokes.
    for (int k = 0; k < 52; ++k) EXPECT_TRUE(Has(lines, {{11.5 + 0.4 * k, 29.5}, {11.5 + 0.4 * k, 29}})) << k;
    EXPECT_FALSE(Has(lines, {{11.5 + 0.4 * 52, 29.5}, {11.5 + 0.4 * 52, 29}}));

    const std::vector<Expected> texts = {
        {"10", 11.75f, 28, 0, 14, 44},   {"10", 32.25f, 28, 0, 14, 44},  {"60", 13.5f, 28, 0, 14, 44},
        {"40", 16, 28, 0, 14, 44},       {"170", 21.25f, 28, 0, 14, 44}, {"60", 27, 28, 0, 14, 44},
        {"70", 30.25f, 28, 0, 14, 44},   {"10", 10.7f, 29.25f, 90, 14, 44}, {"60", 10.7f, 31, 90, 14, 44},
        {"100", 10.7f, 34.9f, 90, 14, 44},
    };
    for (const Expected& t : texts) {
        const std::optional<detailtest::DrawnText> e = TextAt(log, t.text, t.x, t.y, t.code);
        ASSERT_TRUE(e) << t.text << " at " << t.x << ", " << t.y << " by code " << t.code;
        EXPECT_FLOAT_EQ(e->angle, t.angle);
        EXPECT_EQ(e->row, t.row);
    }

    // Overhangs and a clear distance of 0 or less lose their texts, the widths stay; no blinding: no d texts.
    foundations::FootingGroupRecord g = Combined();
    g.Cx1 = 20;     // column 1's left face on the footing's end
    g.Cx2 = 370;    // column 2's right face on the other end
    g.Footingd = 0;
    writeGroups({g});
    detailtest::TextLog log2;
    SectionArgs b = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), b);
    EXPECT_TRUE(log2.find("10").empty());
    // The chain 1.0 under the footing's bottom; faces at 12 and 14, 29 and 32: the widths and the clear distance (370 - 30) - (20 + 20) only.
    EXPECT_TRUE(TextAt(log2, "40", 13, 28.5f, 14));
    EXPECT_TRUE(TextAt(log2, "300", 21.5f, 28.5f, 14));
    EXPECT_TRUE(TextAt(log2, "60", 30.5f, 28.5f, 14));
    for (const auto& e : log2.entries()) {
        const drawing::PointW at = AnchorOf(e, 14);   // the chain's figures stand by code 14
        EXPECT_FALSE(std::fabs(at.y - 28.5) < 1e-4 && (at.x < 12.9f || at.x > 30.6f)) << e.text;
    }
}

TEST_F(CombinedFootingDetailTest, PlanWithFourDashedPositionDimensionsAndUnlinkedColumnOutlines)
{
    writeGroups({Combined()});
    detailtest::TextLog log;
    SectionArgs a = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    const auto lines = PolylinesOf(recorder);
    const std::vector<Polyline> expected = {
        {{12, 27}, {32, 27}, {32, 18}, {12, 18}, {12, 27}},
        {{11.5, 27.5}, {32.5, 27.5}, {32.5, 17.5}, {11.5, 17.5}, {11.5, 27.5}},
        {{12, 17}, {32, 17}},
        {{10.7, 18}, {10.7, 27}},
        {{12, 22.5}, {16, 22.5}}, {{16, 18}, {16, 22.5}},   // column 1's centre (16, 22.5)
        {{12, 23}, {27, 23}},     {{27, 18}, {27, 23}},     // column 2's centre (27, 23)
        // Unlinked outlines: column 1's box from (15, 23.75), column 2's from (25.5, 24); the side chains left of
        // column 1 and right of column 2.
        {{15, 23.75}, {17, 23.75}, {17, 21.25}, {15, 21.25}, {15, 23.75}},
        {{25.5, 24}, {28.5, 24}, {28.5, 22}, {25.5, 22}, {25.5, 24}},
        {{13.5, 23.75}, {13.5, 21.25}},
        {{30, 24}, {30, 22}},
        {{15, 24.75}, {17, 24.75}},
        {{25.5, 25}, {28.5, 25}},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(Has(lines, expected[i])) << i;
    int dashed = 0;
    for (const auto& c : recorder.drawCalls())
        if (c.op == drawing::RecordingSurface::Op::Polyline && c.pen.lineType == 3) ++dashed;
    EXPECT_EQ(dashed, 4);

    const std::vector<Expected> texts = {
        {"400", 22, 17, 0, 14, 44},        {"180", 10.7f, 22.5f, 90, 14, 44},
        {"80", 13, 22.5f, 0, 16, 44},      {"90", 16, 19.125f, 90, 14, 44},
        {"300", 23.25f, 23, 0, 16, 44},    {"100", 27, 19.25f, 90, 14, 44},
        {"50", 13.5f, 22.5f, 90, 14, 37},  {"40", 30, 23, 90, 14, 37},
    };
    for (const Expected& t : texts) {
        const std::optional<detailtest::DrawnText> e = TextAt(log, t.text, t.x, t.y, t.code);
        ASSERT_TRUE(e) << t.text << " at " << t.x << ", " << t.y << " by code " << t.code;
        EXPECT_FLOAT_EQ(e->angle, t.angle);
        EXPECT_EQ(e->row, t.row);
    }
}

TEST_F(CombinedFootingDetailTest, LinkedColumnsAreDrawnByTheColumnSectionsWithTheirTieDetailOffsets)
{
    foundations::FootingGroupRecord g = Combined();
    g.NeckGroupNos = {1, 2};
    writeGroups({g});
    writeNecks({Neck(1, 50, 40), Neck(2, 60, 0)});
    detailtest::TextLog log;
    SectionArgs a = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    // Both starter-bar sketches are labelled: the foot 30, the leg DF plus column 2's development length 80.
    EXPECT_EQ(log.find("30").size(), 2u);
    EXPECT_EQ(log.find("180").size(), 3u);   // the two legs and the plan's A
    // Column 2's neck gives the development length 80: the footing's bottom at 37.5 - 5 - 4 = 28.5.
    const auto lines = PolylinesOf(recorder);
    EXPECT_TRUE(Has(lines, {{11.5, 28.5}, {32.5, 28.5}, {32.5, 28}, {11.5, 28}, {11.5, 28.5}}));
    // Each neck is drawn by the column section, its lines and texts where the section draws them on its own for
    // the column the footing hands on. The plan moves down with the footing (27 - 1 = 26 to 17). Column 1: box
    // (15, 22.75); tie detail B/s - Cx/s + H/s + 2.4 = 20 - 4 + 3 + 2.4, no Y offset. Column 2, a circle of 60:
    // box (25.5, 23.5); 20 - 15 + 3 + 2.4, and half of A plus its radius on paper.
    const std::vector<detailtest::DrawnText> texts = log.entries();
    for (const details::ColumnSectionArgs& column :
         {NeckColumn(a, 1, 15, 22.75f, 21.4f, 0), NeckColumn(a, 2, 25.5f, 23.5f, 10.4f, 4.5f + 1.5f)}) {
        SCOPED_TRACE(column.index);
        bool whole = false;
        BoxWithout(lines, texts, drawColumns({column}), &whole);
        EXPECT_TRUE(whole);
    }
    // Moved by a tie detail's offset, the column is not the one drawn.
    bool whole = true;
    BoxWithout(lines, texts, drawColumns({NeckColumn(a, 1, 15, 22.75f, 21.4f, 1)}), &whole);
    EXPECT_FALSE(whole);
}

TEST_F(CombinedFootingDetailTest, MeasureEqualsDrawAndAnUnlinkedColumnAfterALinkedOneCounts)
{
    foundations::FootingGroupRecord g = Combined();
    g.NeckGroupNos = {1, 0};
    // Column 2's outline reaches below the plan's dimension (to y 15) and its side chain right of the blinding
    // (x 33.5).
    g.ColumnDimA[1] = 160;
    g.ColumnDimB[1] = 60;
    g.Cx2 = 370;
    g.Cy2 = 20;
    writeGroups({g});
    writeNecks({Neck(1, 50, 40)});
    surfaceKind = SurfaceKind::SheetPicture;
    detailtest::TextLog log;
    SectionArgs a = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    // The linked column is drawn inside the footing's detail, so the footing's box is that of everything drawn,
    // the column's lines and texts too: column 1 with its box at (15, 23.75), the plan where it stands with no
    // linked column 2 (from 27 down to 18), its tie detail 20 - 4 + 3 + 2.4 to the right.
    bool whole = false;
    const auto lines = PolylinesOf(recorder);
    const auto texts = log.entries();
    const auto column = drawColumns({NeckColumn(a, 1, 15, 23.75f, 21.4f, 0)});
    BoxWithout(lines, texts, column, &whole);
    EXPECT_TRUE(whole);
    const drawing::Extents box = BoxWithout(lines, texts, {});
    const drawing::Extents footingOnly = BoxWithout(lines, texts, column);
    EXPECT_GT(box.xmax - box.xmin + box.ymax - box.ymin, footingOnly.xmax - footingOnly.xmin + footingOnly.ymax -
                                                             footingOnly.ymin + 0.5)
        << "the column reaches past the footing's own drawing here";
    surfaceKind = SurfaceKind::Measure;
    SectionArgs m = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), m);
    EXPECT_NEAR(m.outWidth, box.xmax - box.xmin + 5, 1e-4);
    EXPECT_NEAR(m.outHeight, box.ymax - box.ymin + 3.5, 1e-4);
    EXPECT_EQ(drawing::Drawing.recordExtents, 0);
    surfaceKind = SurfaceKind::SheetPicture;
}

TEST_F(CombinedFootingDetailTest, BarSketchesSectionBarsDotsStarterBarsAndTiesByBarShape)
{
    // Cover 7 (0.35), leg 20 (1.0), starter foot 30 (1.5), plan from (12, 18) to (32, 27).
    auto group = [](int16_t shape) {
        foundations::FootingGroupRecord g = Combined();
        g.Settings.BarShape[1] = shape;
        g.BarCounts = {21, 9, 5};
        g.BarLengths = {440, 190, 240};
        g.BarSpacings = {20, 25, 0};
        g.BarMarkNos = {3, 14, 8};
        return g;
    };
    auto dotsOf = [&] {
        std::vector<drawing::PointW> out;
        for (const auto& c : recorder.drawCalls())
            if (c.op == drawing::RecordingSurface::Op::Circle && c.filled) out.push_back(c.points[0]);
        return out;
    };
    const double h = 5 / std::sqrt(2.0) / 20, f = 0.25;
    // Shared by every shape: the bar between the columns under the plan, starter bars and ties.
    const std::vector<Polyline> always = {
        {{16, 15.65}, {27, 15.65}},
        {{16.85, 29.9}, {15.35, 29.9}, {15.35, 37.9}},   // left faces, feet inwards, up DF + 60 above the cover
        {{27.35, 29.9}, {25.85, 29.9}, {25.85, 37.9}},
        {{15.15, 29.9}, {16.65, 29.9}, {16.65, 37.9}},   // right faces
        {{26.65, 29.9}, {28.15, 29.9}, {28.15, 37.9}},
        {{32.5, 29.9}, {34, 29.9}, {34, 37.9}},          // sketches right of the section
        {{34.5, 29.9}, {36, 29.9}, {36, 37.9}},
        {{15.35, 33.85}, {16.65, 33.85}}, {{15.35, 34.85}, {16.65, 34.85}},
        {{25.85, 33.85}, {28.15, 33.85}}, {{25.85, 34.85}, {28.15, 34.85}},
    };
    struct Case {
        int16_t shape;
        std::vector<Polyline> bars;
        std::vector<const char*> texts;
        std::vector<drawing::PointW> dots;
    };
    std::vector<drawing::PointW> dots1, dots2;
    for (double y : {32.05, 29.95})
        for (double x : {12.45, 13.7, 14.95, 31.55}) dots1.push_back({x, y});
    for (double y : {29.95, 32.05}) {
        for (int k = 0; k < 8; ++k) dots2.push_back({12.45 + 1.25 * k, y});
        dots2.push_back({31.55, y});
    }
    const std::vector<Case> cases = {
        {1,
         {{{12.35, 13.65}, {12.35, 14.65}, {31.65, 14.65}, {31.65, 13.65}},     // upper bar sketch, legs down
          {{34.28, 18.35}, {33.28, 18.35}, {33.28, 26.65}, {34.28, 26.65}},     // upper cross bar, legs right
          {{12.35, 13.5}, {12.35, 12.5}, {31.65, 12.5}, {31.65, 13.5}},         // section bar sketch
          {{34.6, 18.35}, {35.6, 18.35}, {35.6, 26.65}, {34.6, 26.65}},         // cross bar, legs left
          {{12.35, 31.15}, {12.35, 32.15}, {31.65, 32.15}, {31.65, 31.15}},     // upper bars in the section
          {{12.35, 30.85}, {12.35, 29.85}, {31.65, 29.85}, {31.65, 30.85}}},    // bottom bars in the section
         {"20", "400", "150"},
         dots1},
        {2,
         {{{12.35 + h, 13.5 - f - h}, {12.35, 13.5 - f}, {12.35, 13.5}, {31.65, 13.5}, {31.65, 11.2}, {12.35, 11.2},
           {12.35, 13.5}, {12.35 + f, 13.5}, {12.35 + f + h, 13.5 - h}},
          {{32.8 + f + h, 18.35 + h}, {32.8 + f, 18.35}, {32.8, 18.35}, {32.8, 26.65}, {35.1, 26.65}, {35.1, 18.35},
           {32.8, 18.35}, {32.8, 18.35 + f}, {32.8 + h, 18.35 + f + h}},
          {{12.35 + h, 32.15 - f - h}, {12.35, 32.15 - f}, {12.35, 32.15}, {31.65, 32.15}, {31.65, 29.85},
           {12.35, 29.85}, {12.35, 32.15}, {12.35 + f, 32.15}, {12.35 + f + h, 32.15 - h}}},
         {"46", "430", "180", "5"},
         dots2},
        {3, {}, {"430"}, {}},
        {4, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        writeGroups({group(c.shape)});
        recorder.reset();
        detailtest::TextLog log;
        SectionArgs a = Args();
        details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        const auto lines = PolylinesOf(recorder);
        for (std::size_t i = 0; i < always.size(); ++i) EXPECT_TRUE(Has(lines, always[i])) << "always " << i;
        for (std::size_t i = 0; i < c.bars.size(); ++i) EXPECT_TRUE(Has(lines, c.bars[i])) << i;
        for (const char* t : c.texts) EXPECT_FALSE(log.find(t).empty()) << t;
        // No length text on the bar between the columns; unlinked columns' sketches carry no texts.
        EXPECT_TRUE(log.find("240").empty());
        EXPECT_TRUE(log.find("160").empty());
        const auto dots = dotsOf();
        ASSERT_EQ(dots.size(), c.dots.size());
        for (std::size_t i = 0; i < dots.size(); ++i) EXPECT_TRUE(Near(dots[i], c.dots[i])) << i;
        if (c.shape == 4) {
            // No sketch of sets 1 and 2: under the plan only the bar between the columns.
            for (const Polyline& l : lines)
                for (const auto& p : l) EXPECT_FALSE(p.y < 15.6 && p.x > 11 && p.x < 33) << p.x << ", " << p.y;
        }
    }

    // More than 50 cross bars: every bar is drawn, 61 in each of the two rows.
    foundations::FootingGroupRecord g = group(2);
    g.BarCounts[1] = 61;
    writeGroups({g});
    recorder.reset();
    SectionArgs a = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    EXPECT_EQ(dotsOf().size(), 122u);
}

// Each bar sketch names the bars of one layer, and its label gives their count with their spacing: straight bars
// (shape 1) lay sets 1 and 2 at the bottom and at the top and store both layers' count, so each of their two
// sketches says half of it; closed bars (shape 2) have one sketch per set. What the labels add up to per set is the
// stored count, the count the quantity rows carry.
TEST_F(CombinedFootingDetailTest, EachSketchLabelGivesTheCountOfItsLayer)
{
    struct Case {
        int16_t shape;
        std::array<int16_t, 3> stored;
        std::array<std::vector<int>, 3> labelled;   // the count of each label of the set
    };
    // 11 bars across A = 180 at 16 cm: 10 x 16 = 160 <= 180 - 2 x 7 = 166; 22 would need 336.
    const Case cases[] = {
        {1, {22, 50, 9}, {{{11, 11}, {25, 25}, {9}}}},
        {2, {11, 25, 9}, {{{11}, {25}, {9}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        foundations::FootingGroupRecord g = Combined();
        g.Settings.BarShape[1] = c.shape;
        g.BarCounts = c.stored;
        g.BarDiameters = {12, 14, 16};
        g.BarLengths = {440, 190, 240};
        g.BarSpacings = {16, 15, 20};
        writeGroups({g});
        detailtest::TextLog log;
        SectionArgs a = Args();
        details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        std::array<std::vector<int>, 3> labelled;
        const std::array<std::string, 3> tails = {" @16  L=440", " @15  L=190", " @20  L=240"};
        for (const detailtest::DrawnText& e : log.entries()) {
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t at = e.text.find(tails[k]);
                if (at == std::string::npos) continue;
                // count, the bar sign, the diameter
                const std::string diameter = std::to_string(static_cast<int>(g.BarDiameters[k]));
                ASSERT_GT(at, diameter.size() + 1) << e.text;
                EXPECT_EQ(e.text.substr(at - diameter.size(), diameter.size()), diameter) << e.text;
                labelled[k].push_back(std::stoi(e.text.substr(0, at - diameter.size() - 1)));
            }
        }
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(labelled[k], c.labelled[k]) << "set " << k + 1;
            int drawn = 0;
            for (int n : labelled[k]) drawn += n;
            EXPECT_EQ(drawn, c.stored[k]) << "set " << k + 1;
        }
    }
}
