// Column cross-sections on drawing sheets: bar placement, the ties and their lengths, the outlines, chains and
// texts, measuring, the tie write-back into the group under the column design, and the plot of kinds 16 and 18.
// Expected values are worked by hand from the section's dimensions (sheet cm = member cm / scale).
#include "details_test_support.h"
#include "TestSupport.h"

#include "columns/ColumnDesign.h"
#include "columns/ColumnFiles.h"
#include "details/ColumnSection.h"
#include "details/LocatedDetailPlot.h"
#include "details/UnreadableDetail.h"
#include "drawing/GraphicsServices.h"
#include "platform/Text.h"
#include "state/Project.h"
#include "state/Settings.h"
#include "structure/SlabRecord.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <iterator>

using namespace detailtest;
using columns::ColumnGroupRecord;
using details::ColumnSectionArgs;

namespace {

const double kHook = 5.0 / std::sqrt(2.0);   // a hook's run along each axis, cm

ColumnGroupRecord Group(int shape, float a, float b, float c, float d, float e, float cover, const std::string& bars,
                        int tieSets = 1)
{
    ColumnGroupRecord g;
    g.Flag = "1";
    g.GroupName = "G1";
    g.Shape = int16_t(shape);
    g.DimA = a;
    g.DimB = b;
    g.DimC = c;
    g.DimD = d;
    g.DimE = e;
    g.Length = 300;
    g.GroupSettings.Flag = "1";
    g.GroupSettings.StlCover = cover;
    g.GroupSettings.Fy = {4200, 2400};
    g.GroupSettings.WidthLnk.fill(60);
    g.GroupSettings.Bars[std::size_t(shape - 1)] = bars;
    g.MainBarNo = 5;
    g.MainBarCount = 6;
    g.MainBarDiameter = 16;
    g.MainBarLength = 350;
    g.StirrupKinds = int16_t(tieSets);
    g.StirrupBarNo = {6, 7, 8};
    g.StirrupDiameter = {8, 10, 12};
    g.StirrupSpacing = {15.5f, 20, 25};
    g.StirrupLength = {100, 110, 120};
    return g;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The box of polyline vertices and text insertion points a drawing at target 1 shows.
struct Box {
    double xmin = 1e30, xmax = -1e30, ymin = 1e30, ymax = -1e30;
    void add(double x, double y)
    {
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
    }
};

} // namespace

class ColumnSection : public DetailTest {
protected:
    void SetUp() override
    {
        DetailTest::SetUp();
        structure::SlabRecord slab;
        slab.Flag = '1';
        slab.Name = "S1";
        std::ofstream out(state::Project.Path + "/CIELS.DAT", std::ios::binary);
        const platform::Record r = slab.toRecord();
        out.write(reinterpret_cast<const char*>(r.bytes().data()), std::streamsize(r.bytes().size()));
        state::Project.UnitSystem = 1;
        state::Settings.NonEnglishLanguage = 0;
    }
    void TearDown() override
    {
        DetailTest::TearDown();
    }
    std::string groupsPath(bool necks = false) const
    {
        return columns::GroupsFilePath(state::Project.Path, {1, necks});
    }
    void write(const std::vector<ColumnGroupRecord>& groups, bool necks = false) const
    {
        std::ofstream out(groupsPath(necks), std::ios::binary | std::ios::trunc);
        for (const ColumnGroupRecord& g : groups) {
            const platform::Record r = g.toRecord();
            out.write(reinterpret_cast<const char*>(r.bytes().data()), std::streamsize(r.bytes().size()));
        }
    }
    static ColumnSectionArgs Args(float x, float y, int16_t index = 1, const std::string& label = "C1")
    {
        ColumnSectionArgs a;
        a.originX = x;
        a.originY = y;
        a.slabName = "S1";
        a.elementName = "G1";
        a.index = index;
        a.label = label;
        a.scale = 20;
        a.fontSlot = 1;
        return a;
    }
    // A placed section of kind 16 (column) or 18 (neck) of group record `index`, labelled C1, at scale 20, its
    // outline left open so that the plot's strokes of the outline and the drawing stay apart.
    static sheets::records::SheetItemRecord SectionItem(int16_t kind, int index)
    {
        sheets::records::SheetItemRecord item = Item(kind, {{10, 30}, {18, 30}, {18, 20}, {10, 20}});
        item.name1 = "G1";
        item.name2 = "S1";
        item.name3 = "C1";
        item.x[6] = static_cast<float>(index);
        item.x[10] = 20;
        item.fontSlot = 1;
        return item;
    }
    // Measures, then draws on the picture, the same arguments.
    ColumnSectionArgs measureThenDraw(ColumnSectionArgs a, detailtest::TextLog* log = nullptr)
    {
        surfaceKind = SurfaceKind::Measure;
        details::DrawColumnSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        recorder.reset();
        if (log) log->clear();
        surfaceKind = SurfaceKind::SheetPicture;
        ColumnSectionArgs b = a;
        details::DrawColumnSection(drawing::EditorValuesOn(On(surfaceKind)), b);
        return a;
    }
};

// --- bar placement ---------------------------------------------------------------------------------------------------

TEST_F(ColumnSection, BarsByRowsFollowTheRowListOnRectanglesTeesAndLs)
{
    // Rectangle b 40, a 60, cover 4, scale 20, corner (10, 20): c = 0.2 + 0.1 = 0.3; the depth 3.0 and width 2.0.
    const ColumnGroupRecord rect = Group(1, 60, 40, 0, 0, 0, 4, "");
    const Polyline box{{10, 23}, {12, 23}, {12, 20}, {10, 20}, {10, 23}};
    // Tee a 40, b 15, d 25, e 20, cover 2.5 (the section drawn at (10.5, 26.5)): c = 0.125 + 0.1 = 0.225.
    const ColumnGroupRecord tee = Group(3, 40, 15, 10, 25, 20, 2.5f, "");
    const Polyline teeLine{{10.5, 26.5}, {10.5, 25.75}, {11.0, 25.75}, {11.0, 24.5}, {12.0, 24.5},
                           {12.0, 25.75}, {12.5, 25.75}, {12.5, 26.5}, {10.5, 26.5}};
    // L a 50, b 40, c 20, d 25, cover 2.5 at (0, 10): leg 1.0 wide, arm 0.75 deep, c = 0.225.
    const ColumnGroupRecord ell = Group(4, 50, 40, 20, 25, 0, 2.5f, "");
    const Polyline ellLine{{0, 10}, {0, 8}, {1, 8}, {1, 9.25}, {2.5, 9.25}, {2.5, 10}, {0, 10}};
    struct Case {
        const char* name;
        const ColumnGroupRecord* g;
        const Polyline* outline;
        std::string list;
        Polyline expected;
    };
    const double fl = 25.75 + 0.225, ft = 26.5 - 0.225;   // the two flange rows of the Tee
    const std::vector<Case> cases = {
        {"rectangle 3,2,3", &rect, &box, "3,2,3",
         {{10.3, 20.3}, {11.0, 20.3}, {11.7, 20.3}, {10.3, 21.5}, {11.7, 21.5}, {10.3, 22.7}, {11.0, 22.7}, {11.7, 22.7}}},
        {"rectangle 2,2", &rect, &box, "2,2", {{10.3, 20.3}, {11.7, 20.3}, {10.3, 22.7}, {11.7, 22.7}}},
        // One row: at mid-depth; one bar: in the middle of its row.
        {"rectangle of one row", &rect, &box, "3", {{10.3, 21.5}, {11.0, 21.5}, {11.7, 21.5}}},
        {"rectangle with a row of one bar", &rect, &box, "1,2", {{11.0, 20.3}, {10.3, 22.7}, {11.7, 22.7}}},
        {"rectangle with an empty row", &rect, &box, "2,0,2", {{10.3, 20.3}, {11.7, 20.3}, {10.3, 22.7}, {11.7, 22.7}}},
        // Flange bars 2 and 3 just inside the web faces, 1 and 4 at the flange ends; the web row at its bottom.
        {"Tee 2,4,4", &tee, &teeLine, "2,4,4",
         {{11.225, 24.725}, {11.775, 24.725}, {10.725, fl}, {11.275, fl}, {11.725, fl}, {12.275, fl},
          {10.725, ft}, {11.275, ft}, {11.725, ft}, {12.275, ft}}},
        // A flange row of 7: 4 in the middle of the web, 5 and 6 in the middle of the overhangs moved c inwards.
        {"Tee flange of 7", &tee, &teeLine, "7,7",
         {{10.725, fl}, {11.275, fl}, {11.725, fl}, {11.5, fl}, {12.25 - 0.225, fl}, {10.75 + 0.225, fl}, {12.275, fl},
          {10.725, ft}, {11.275, ft}, {11.725, ft}, {11.5, ft}, {12.25 - 0.225, ft}, {10.75 + 0.225, ft}, {12.275, ft}}},
        {"Tee of one entry", &tee, &teeLine, "4", {}},
        // L arm of 5: 2 inside the leg's right face, 3 in the middle of the leg, 4 half way along the arm, 5 at its end.
        {"L 2,5,2", &ell, &ellLine, "2,5,2",
         {{0.225, 8.225}, {0.775, 8.225}, {0.225, 9.475}, {0.725, 9.475}, {0.5, 9.475}, {1 - 0.225 + 0.75, 9.475},
          {2.275, 9.475}, {0.225, 9.775}, {2.275, 9.775}}},
        {"L of one entry", &ell, &ellLine, "3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string list = c.list;
        const Polyline bars = details::PlaceBarsByRows(*c.g, 20, *c.outline, columns::SplitBarCounts(list));
        ASSERT_EQ(bars.size(), c.expected.size());
        for (std::size_t i = 0; i < bars.size(); ++i)
            EXPECT_TRUE(Near(bars[i], c.expected[i], 1e-4)) << i << ": " << bars[i].x << ", " << bars[i].y;
    }
    // A circle places nothing by rows; more than 50 bars stop at 50.
    std::string list = "8,8";
    EXPECT_TRUE(details::PlaceBarsByRows(Group(2, 40, 0, 0, 0, 0, 4, ""), 20, box, columns::SplitBarCounts(list)).empty());
    list = "30,30";
    EXPECT_EQ(details::PlaceBarsByRows(rect, 20, box, columns::SplitBarCounts(list)).size(), 50u);
}

// --- ties and their lengths ---------------------------------------------------------------------------------------------

TEST_F(ColumnSection, TieLengthsAreTheClosedFormsOfTheirPolylinesWhereverTheTieStands)
{
    // A 9-point tie over W x D with cover c: two hooks of 5, two straights of 0.5, the loop 2(W - 2c) + 2(D - 2c).
    struct Case {
        double w, d, c;
    };
    for (const Case& k : {Case{30, 60, 4}, Case{40, 40, 2.5}, Case{20, 40, 2.5}, Case{26.7, 33.3, 3}}) {
        const double exact = 2 * (k.w - 2 * k.c) + 2 * (k.d - 2 * k.c) + 2 * 0.5 + 2 * 5;
        for (auto [x, y] : std::vector<std::pair<float, float>>{{5, 5}, {731.3f, 417.9f}, {0.1f, 1200.7f}}) {
            const details::DrawnTie t = details::NineDotTie(x, y, k.w, k.d, k.c, 20);
            ASSERT_EQ(t.sheet.size(), 9u);
            EXPECT_FLOAT_EQ(details::DevelopedLengthCm(t), static_cast<float>(std::ceil(exact - 1e-4))) << k.w;
            details::SketchCodes codes{};
            details::SketchValues values{};
            codes.fill(-1);
            details::TieSegmentLengths(t, codes, values);
            EXPECT_EQ(std::vector<int16_t>(codes.begin(), codes.begin() + 9), (std::vector<int16_t>{0, 0, 0, 0, 8, 5, 0, 4, 0}));
            EXPECT_FLOAT_EQ(values[4][0], std::ceil(k.d - 2 * k.c - 1e-4));
            EXPECT_FLOAT_EQ(values[4][1], 4);
            EXPECT_FLOAT_EQ(values[5][0], std::ceil(k.w - 2 * k.c - 1e-4));
            EXPECT_FLOAT_EQ(values[5][1], 5);
            EXPECT_FLOAT_EQ(values[7][0], 5);   // the hook is 5, not 6
            EXPECT_FLOAT_EQ(values[7][1], 9);
            // The sheet points: the member's divided by the scale from the box's top-left corner.
            EXPECT_NEAR(t.sheet[2].x, x + k.c / 20, 5e-4);
            EXPECT_NEAR(t.sheet[4].y, y - (k.d - k.c) / 20, 5e-4);
        }
    }
    // The web tie of the Tee example at scale 20, cover 2.5, from (11.0, 26.5), 1.0 wide and 2.0 deep.
    const details::DrawnTie web = details::NineDotTie(11.0f, 26.5f, 20, 40, 2.5, 20);
    EXPECT_TRUE(Near(web.sheet[0], {11.3018, 26.1732}, 1e-4));
    EXPECT_TRUE(Near(web.sheet[2], {11.125, 26.375}, 1e-5));
    EXPECT_TRUE(Near(web.sheet[4], {11.875, 24.625}, 1e-5));
    EXPECT_TRUE(Near(web.sheet[8], {11.3268, 26.1982}, 1e-4));

    // A circular hoop of radius r on the arc-length polygon: 12 chords of r pi / 6 close the circle, 2 pi r, and two
    // hooks from the first point, each sqrt(h^2 + (h + 0.5)^2).
    const double hook = std::sqrt(kHook * kHook + (kHook + 0.5) * (kHook + 0.5));
    for (double r : {16.0, 21.5, 37.0}) {
        const double exact = 2 * M_PI * r + 2 * hook;
        for (auto [x, y] : std::vector<std::pair<float, float>>{{3, 4}, {917.1f, 503.3f}}) {
            const details::DrawnTie hoop = details::HoopTie(x, y, r, 30, 20);
            ASSERT_EQ(hoop.sheet.size(), 15u);
            EXPECT_FLOAT_EQ(details::DevelopedLengthCm(hoop), static_cast<float>(std::ceil(exact))) << r;
            EXPECT_NEAR(hoop.sheet[1].x, x + r / 20, 5e-4);
            EXPECT_NEAR(hoop.sheet[0].x, x + (r - kHook) / 20, 5e-4);
            EXPECT_NEAR(hoop.sheet[0].y, y - (kHook + 0.5) / 20, 5e-4);
            EXPECT_NEAR(hoop.sheet[14].x, x + (r - kHook - 0.5) / 20, 5e-4);
        }
        EXPECT_EQ(details::HoopTie(0, 0, r, 9, 20).sheet.size(), 43u);
    }
    // A 40 cm circle with 4 cm cover: 2 pi 16 + 10.73 = 111.26, stored as 112.
    EXPECT_FLOAT_EQ(details::DevelopedLengthCm(details::HoopTie(5, 5, 16, 30, 20)), 112);
    EXPECT_TRUE(details::HoopTie(5, 5, 0, 30, 20).sheet.empty());
}

TEST_F(ColumnSection, SaveDrawnBarsStoresOnlyItsSlotAndLength)
{
    ColumnGroupRecord g = Group(1, 60, 30, 0, 0, 0, 4, "2,2", 3);
    g.Stirrup1ShapeCount = 4;
    g.Stirrup1ShapePoints[0] = {1, 2};
    g.Stirrup3ShapeCount = 7;
    g.Stirrup3ShapeCodes[0] = 9;
    const ColumnGroupRecord before = g;
    const details::DrawnTie tie = details::NineDotTie(5, 5, 30, 40, 3, 20);
    details::SketchCodes codes{};
    details::SketchValues values{};
    details::TieSegmentLengths(tie, codes, values);
    int16_t slot = 2;
    details::SaveDrawnBars(g, slot, tie, codes, values);
    EXPECT_FLOAT_EQ(g.StirrupLength[1], 2 * 24 + 2 * 34 + 11);
    EXPECT_EQ(g.Stirrup2ShapeCount, 9);
    EXPECT_FLOAT_EQ(g.Stirrup2ShapePoints[4][0], static_cast<float>(tie.sheet[4].x));
    EXPECT_EQ(g.Stirrup2ShapeCodes[7], 4);
    EXPECT_FLOAT_EQ(g.Stirrup2ShapeValues[5][0], 24);
    // Everything else as it was: the record bytes outside slot 2 and length 2.
    const platform::Record a = before.toRecord(), b = g.toRecord();
    for (std::size_t i = 0; i < a.bytes().size(); ++i) {
        const bool inSlot2 = (i >= 1021 && i < 1025) || (i >= 1703 && i < 2065);
        if (!inSlot2) { ASSERT_EQ(a.bytes()[i], b.bytes()[i]) << "byte " << i; }
    }
    // A slot below 1 becomes 1 and stores nothing; a slot above 3 stores nothing.
    ColumnGroupRecord h = before;
    slot = 0;
    details::SaveDrawnBars(h, slot, tie, codes, values);
    EXPECT_EQ(slot, 1);
    slot = 4;
    details::SaveDrawnBars(h, slot, tie, codes, values);
    EXPECT_EQ(h.toRecord().bytes(), before.toRecord().bytes());
}

// --- the drawing ------------------------------------------------------------------------------------------------------------

TEST_F(ColumnSection, TeeDrawsItsOutlineChainsTiesClearSizesAndLabelsWhereTheyBelong)
{
    // The Tee a 40, b 15, d 25, e 20, cover 2.5 at scale 20 from the origin (10, 30).
    // Three tie sets: the third is neither drawn nor labelled.
    write({Group(3, 40, 15, 10, 25, 20, 2.5f, "2,4,4", 3)});
    detailtest::TextLog log;
    ColumnSectionArgs a = Args(10, 30);
    surfaceKind = SurfaceKind::SheetPicture;
    details::DrawColumnSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    const auto lines = PolylinesOf(recorder);
    ASSERT_FALSE(lines.empty());
    // The title's underline first, then the outline.
    EXPECT_TRUE(SamePolyline(lines[1], {{10.5, 26.5}, {10.5, 25.75}, {11.0, 25.75}, {11.0, 24.5}, {12.0, 24.5},
                                        {12.0, 25.75}, {12.5, 25.75}, {12.5, 26.5}, {10.5, 26.5}}));
    auto has = [&](const Polyline& p) {
        for (const auto& l : lines)
            if (SamePolyline(l, p, 1e-4)) return true;
        return false;
    };
    EXPECT_TRUE(has({{10.5, 22.5}, {11.0, 22.5}, {12.0, 22.5}, {12.5, 22.5}}));   // bottom chain
    EXPECT_TRUE(has({{14.5, 26.5}, {14.5, 25.75}, {14.5, 24.5}}));                 // right chain
    EXPECT_TRUE(has({{15.0, 26.5}, {15.0, 24.5}}));                                // overall height
    struct Text {
        const char* text;
        double x, y, angle;
        int code;
    };
    auto expectText = [&](const Text& t) {
        bool found = false;
        for (const auto& e : log.find(t.text))
            if (const std::optional<AnchoredText> asked = AnchoredAt(e, t.x, t.y)) {
                found = true;
                EXPECT_FLOAT_EQ(asked->angle, t.angle) << t.text;
                EXPECT_EQ(asked->originCode, t.code) << t.text;
            }
        EXPECT_TRUE(found) << t.text << " at " << t.x << ", " << t.y;
    };
    for (const Text& t : std::vector<Text>{
             {"10", 10.75, 22.5, 0, 14}, {"20", 11.5, 22.5, 0, 14}, {"10", 12.25, 22.5, 0, 14},
             {"15", 14.5, 26.125, 90, 14}, {"25", 14.5, 25.125, 90, 14}, {"40", 15.0, 25.5, 90, 14},
             // the clear sizes of the web detail (from (15.7, 25.0)) and the flange detail (from (15.7, 26.5))
             {"35", 15.825, 24.0, 90, 14}, {"15", 16.2, 23.125, 0, 16},
             {"35", 16.7, 25.875, 0, 16}, {"10", 15.825, 26.125, 90, 14},
             {"C1", 11.2, 29.0, 0, 1}}) {
        expectText(t);
    }
    // The tie labels: the web tie set 1 at its inner bottom-right corner + (0.5, 0.2), the flange tie set 2 at its
    // inner top-left corner + (0.5, 0.2); the label 0.3 right of the anchor (by code 11, beside its mark), with
    // the stored length.
    const char sign = static_cast<char>(drawing::GetBarSymbolChar(2400));
    const auto set1 = log.find(std::string(1, sign) + "8@15.5 L=100");
    ASSERT_EQ(set1.size(), 1u);
    EXPECT_TRUE(PlacedAt(set1[0], 17.075 + 0.3, 23.325, 11));
    const auto set2 = log.find(std::string(1, sign) + "10@20 L=110");
    ASSERT_EQ(set2.size(), 1u);
    EXPECT_TRUE(PlacedAt(set2[0], 16.325 + 0.3, 26.575, 11));
    EXPECT_TRUE(log.find(std::string(1, sign) + "12@25 L=120").empty());
    EXPECT_TRUE(log.find("8").empty());
    // Ten bar dots, pen 7, radius 0.075; the scale caption one cm after the underline.
    int dots = 0;
    for (const auto& c : recorder.drawCalls())
        if (c.op == drawing::RecordingSurface::Op::Circle && c.pen.number == 7) {
            ++dots;
            EXPECT_NEAR(c.radius, 0.075, 1e-6);
        }
    EXPECT_EQ(dots, 10);
    ASSERT_EQ(log.find("1:20").size(), 1u);
    EXPECT_NEAR(AnchorOf(log.find("1:20")[0], 1).x, 11.2 + 0.4 + 1, 1e-5);
    // Nothing was stored outside the column design.
    EXPECT_FLOAT_EQ(columns::ReadGroups(groupsPath())[0].StirrupLength[0], 100);
}

TEST_F(ColumnSection, RectangleAndCircleDimensionsTitlesAndMasks)
{
    const char sign = static_cast<char>(drawing::GetBarSymbolChar(2400));
    struct Case {
        int16_t unit, slot, language;
        const char* width;     // the dimension text of b
        double titleX, captionX;
    };
    // Rectangle a 60, b 30 at scale 20 from (10, 30): the section at (12, 27.5), 1.5 wide and 3.0 deep.
    for (const Case& c : {Case{1, 1, 0, "30", 11, 11 + 0.4 + 1}, Case{2, 1, 0, "30.0", 11, 12.4},
                          Case{1, 2, 0, "30", 13, 11}, Case{1, 1, 1, "30", 13, 11}}) {
        SCOPED_TRACE(std::string(c.width) + " slot " + std::to_string(c.slot) + " language " + std::to_string(c.language));
        state::Project.UnitSystem = c.unit;
        state::Settings.NonEnglishLanguage = c.language;
        write({Group(1, 60, 30, 0, 0, 0, 4, "2,2")});
        detailtest::TextLog log;
        ColumnSectionArgs a = Args(10, 30);
        a.fontSlot = c.slot;
        surfaceKind = SurfaceKind::SheetPicture;
        recorder.reset();
        details::DrawColumnSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        const auto lines = PolylinesOf(recorder);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_TRUE(SamePolyline(lines[1], {{12, 27.5}, {13.5, 27.5}, {13.5, 24.5}, {12, 24.5}, {12, 27.5}}));
        ASSERT_EQ(log.find(c.width).size(), 1u);
        EXPECT_TRUE(PlacedAt(log.find(c.width)[0], 12.75, 23.5, 14, 1e-5));
        const auto depth = log.find(c.unit == 1 ? "60" : "60.0");
        ASSERT_EQ(depth.size(), 1u);
        EXPECT_NEAR(AnchorOf(depth[0], 14).x, 10.5, 1e-5);
        EXPECT_FLOAT_EQ(depth[0].angle, 90);
        const auto title = log.find("C1");
        ASSERT_EQ(title.size(), 1u);
        EXPECT_TRUE(PlacedAt(title[0], c.titleX, 29.4, 1, 1e-5));
        EXPECT_EQ(title[0].fontSlot, c.slot);
        ASSERT_EQ(log.find("1:20").size(), 1u);
        EXPECT_NEAR(AnchorOf(log.find("1:20")[0], 1).x, c.captionX, 1e-5);
        EXPECT_EQ(log.find("1:20")[0].fontSlot, 1);
        // The clear sizes of the single tie: 30 - 8 and 60 - 8; the one label below its bottom-left corner.
        EXPECT_EQ(log.find(c.unit == 1 ? "22" : "22.0").size(), 1u);
        EXPECT_EQ(log.find(c.unit == 1 ? "52" : "52.0").size(), 1u);
        EXPECT_EQ(log.find(std::string(1, sign) + "8@15.5 L=100").size(), 1u);
        EXPECT_TRUE(log.find(std::string(1, sign) + "10@20 L=110").empty());
    }
    state::Project.UnitSystem = 1;
    state::Settings.NonEnglishLanguage = 0;

    // Double ties (a 80 above the limit 60): the clear sizes are those of the drawn tie, 2/3 of 80 less the covers.
    write({Group(1, 80, 40, 0, 0, 0, 3, "2,2", 2)});
    {
        detailtest::TextLog log;
        ColumnSectionArgs a = Args(10, 30);
        details::DrawColumnSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        EXPECT_EQ(log.find("34").size(), 1u);   // 40 - 6
        EXPECT_EQ(log.find("47").size(), 1u);   // 80 * 2 / 3 - 6 = 47.33 through "###"
        EXPECT_EQ(log.find(std::string(1, sign) + "10@20 L=110").size(), 1u) << "the second tie is labelled";
    }

    // A circle a 40 with 6 bars, cover 4, scale 20 from (10, 30): centre (13, 26.5), bars 0.725 out; the note 1.7
    // right of and 1.5 above the centre takes its leader from the bar at 60 degrees.
    write({Group(2, 40, 0, 0, 0, 0, 4, "")});
    detailtest::TextLog log;
    ColumnSectionArgs a = Args(10, 30);
    recorder.reset();
    details::DrawColumnSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    std::vector<drawing::PointW> dots;
    for (const auto& c : recorder.drawCalls())
        if (c.op == drawing::RecordingSurface::Op::Circle && c.pen.number == 7) dots.push_back(c.points[0]);
    ASSERT_EQ(dots.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        const double t = k * M_PI / 3;
        EXPECT_TRUE(Near(dots[std::size_t(k)], {13 + 0.725 * std::cos(t), 26.5 + 0.725 * std::sin(t)}, 1e-4)) << k;
    }
    const Polyline leader{{13 + 0.725 * 0.5, 26.5 + 0.725 * std::sqrt(3.0) / 2}, {14.7, 28.0}};
    bool found = false;
    for (const auto& l : PolylinesOf(recorder)) found = found || SamePolyline(l, leader, 1e-4);
    EXPECT_TRUE(found);
    ASSERT_EQ(log.find("40").size(), 1u);
    EXPECT_TRUE(PlacedAt(log.find("40")[0], 13, 25.5 - 1, 14, 1e-5));
    // The tie note 1.0 under the section, at the x of the detail hoop's fifth point (centre 2.5 further right,
    // radius 0.8): four chords of the arc length 0.8 pi / 6, each along the true chord of its 30 degrees.
    double x5 = 15.5 + 0.8;
    for (int k = 0; k < 4; ++k) x5 += 0.8 * M_PI / 6 * std::cos((105.0 + 30 * k) * M_PI / 180);
    const auto note = log.find(std::string(1, sign) + "8@15.5 L=100");
    ASSERT_EQ(note.size(), 1u);
    EXPECT_NEAR(AnchorOf(note[0], 11).y, 24.5, 1e-5);
    EXPECT_NEAR(AnchorOf(note[0], 11).x - 0.3, x5, 1e-4);
}

TEST_F(ColumnSection, MeasuringGivesTheBoxOfTheDrawingAndThePlotDrawsWhatThePictureShows)
{
    const std::vector<ColumnGroupRecord> groups = {
        Group(1, 60, 30, 0, 0, 0, 4, "3,2,3"), Group(1, 80, 90, 0, 0, 0, 3, "4,4", 2),
        Group(2, 40, 0, 0, 0, 0, 4, ""), Group(3, 40, 15, 10, 25, 20, 2.5f, "2,4,4", 2),
        Group(4, 50, 40, 20, 25, 0, 2.5f, "2,5,2", 2)};
    write(groups);
    for (int16_t i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        detailtest::TextLog log;
        ColumnSectionArgs m = Args(0, -3, i);
        m.scale = 0;
        m.fontSlot = 0;
        surfaceKind = SurfaceKind::Measure;
        details::DrawColumnSection(drawing::EditorValuesOn(On(surfaceKind)), m);
        EXPECT_EQ(drawing::Drawing.recordExtents, 0);
        // Written back: the origin 5, 5, scale 20, the default slot.
        EXPECT_FLOAT_EQ(m.originX, 5);
        EXPECT_FLOAT_EQ(m.originY, 5);
        EXPECT_FLOAT_EQ(m.scale, 20);
        EXPECT_EQ(m.fontSlot, drawing::Fonts.defaultSlot);
        // The same call on the picture: polyline vertices and text points, without the caption.
        log.clear();
        recorder.reset();
        surfaceKind = SurfaceKind::SheetPicture;
        ColumnSectionArgs d = m;
        details::DrawColumnSection(drawing::EditorValuesOn(On(surfaceKind)), d);
        // Measured: the whole of what the same call hands a surface, the caption too, plus the margins.
        drawing::RecordingSurface direct;
        ColumnSectionArgs w = m;
        details::DrawColumnSection(drawing::EditorValuesOn(direct), w);
        const drawing::Extents box = detailtest::WholeBox(direct);
        EXPECT_NEAR(m.outWidth, box.xmax - box.xmin + 5, 1e-4);
        EXPECT_NEAR(m.outHeight, box.ymax - box.ymin + 3.5, 1e-4);
        // On a plot with the identity mapping, every polyline of the picture is plotted, in order.
        RecordingPlot plot;
        surfaceKind = SurfaceKind::PlotDevice;
        ColumnSectionArgs p = m;
        details::DrawColumnSection(drawing::EditorValuesOn(On(surfaceKind)), p);
        const auto onPlot = plot.polylines();
        std::size_t at = 0;
        for (const auto& l : PolylinesOf(recorder)) {
            while (at < onPlot.size() && !SamePolyline(onPlot[at], l, 1e-4)) ++at;
            ASSERT_LT(at, onPlot.size()) << "a picture polyline of " << l.size() << " points is not plotted";
            ++at;
        }
    }
}

TEST_F(ColumnSection, ShapesWithoutABodyAndOddRowListsMeasureNothingOrStayWhole)
{
    std::vector<ColumnGroupRecord> groups;
    for (int shape : {5, 6, 7, -1}) {
        ColumnGroupRecord g = Group(1, 60, 30, 0, 0, 0, 4, "2,2");
        g.Shape = int16_t(shape);
        groups.push_back(g);
    }
    groups.push_back(Group(1, 60, 30, 0, 0, 0, 4, "8"));
    groups.push_back(Group(1, 60, 30, 0, 0, 0, 4, "1,1"));
    groups.push_back(Group(3, 40, 15, 10, 25, 20, 2.5f, "4"));
    groups.push_back(Group(4, 50, 40, 20, 25, 0, 2.5f, ""));
    write(groups);
    for (int16_t i = 1; i <= int16_t(groups.size()); ++i) {
        SCOPED_TRACE(i);
        ColumnSectionArgs m = Args(5, 40, i);
        m.outHeight = m.outWidth = 10;
        surfaceKind = SurfaceKind::Measure;
        details::DrawColumnSection(drawing::EditorValuesOn(On(surfaceKind)), m);
        EXPECT_EQ(drawing::Drawing.recordExtents, 0);
        if (i <= 4) {
            EXPECT_EQ(m.outWidth, 0);
            EXPECT_EQ(m.outHeight, 0);
        } else {
            EXPECT_GT(m.outWidth, 5);
            EXPECT_LT(m.outWidth, 30);
            EXPECT_LT(m.outHeight, 30);
        }
        recorder.reset();
        surfaceKind = SurfaceKind::SheetPicture;
        details::DrawColumnSection(drawing::EditorValuesOn(On(surfaceKind)), m);
        EXPECT_EQ(recorder.drawCalls().empty(), i <= 4);
    }
    // A group record that is not there, an empty name or an unknown slab: nothing drawn.
    for (auto [index, slab, name] : std::vector<std::tuple<int16_t, std::string, std::string>>{
             {40, "S1", "G1"}, {1, "S1", " "}, {1, "NOSLAB", "G1"}, {1, " ", "G1"}}) {
        recorder.reset();
        ColumnSectionArgs a = Args(5, 40, index);
        a.slabName = slab;
        a.elementName = name;
        surfaceKind = SurfaceKind::SheetPicture;
        details::DrawColumnSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        EXPECT_TRUE(recorder.drawCalls().empty()) << index << " " << slab;
    }
}

TEST_F(ColumnSection, NecksComeFromTheNecksFileWithoutTitleNoteOrNamesAndTheirDetailAtTheOffsets)
{
    write({Group(3, 40, 15, 10, 25, 20, 2.5f, "2,4,4", 2)}, true);
    detailtest::TextLog log;
    ColumnSectionArgs a = Args(10, 30);
    a.slabName.clear();
    a.elementName.clear();
    a.neckFlag = 1;
    a.tieDetailDX = 4;
    a.tieDetailDY = -1;
    surfaceKind = SurfaceKind::SheetPicture;
    details::DrawColumnSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    const auto lines = PolylinesOf(recorder);
    ASSERT_FALSE(lines.empty());
    // Unshifted: the outline starts at the origin; no title, caption or main-bar label.
    EXPECT_TRUE(Near(lines[0][0], {10, 30}));
    EXPECT_TRUE(log.find("C1").empty());
    EXPECT_TRUE(log.find("1:20").empty());
    for (const auto& e : log.entries()) EXPECT_NE(e.row, 38) << e.text;
    // The web detail from (R + 4, T - 1.5 - 1): R = 12, T = 30; its inner top-left corner is c = 0.125 inside.
    bool found = false;
    for (const auto& l : lines)
        if (l.size() == 9 && Near(l[2], {16.125, 27.375})) found = true;
    EXPECT_TRUE(found);
}

// A tie set's label prints its spacing as the design gave it, to the hundredth of a cm (cut to whole cm, 14.5 read
// 14: the ties of a 300 cm column at 14.5 no longer reach along it at the spacing printed). A spacing the design
// works out itself: 16 main-bar diameters of 12 mm, 19.2 cm, below the least side 30 and 48 tie diameters (38.4).
TEST_F(ColumnSection, TieLabelsPrintTheSpacingAsDesigned)
{
    const std::string tie = std::string(1, static_cast<char>(drawing::GetBarSymbolChar(2400))) + "8@";
    struct Case {
        float spacing;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{{14.5f, "14.5"}, {15, "15"}, {12.25f, "12.25"}, {9.999f, "10"}}) {
        SCOPED_TRACE(c.shown);
        ColumnGroupRecord g = Group(1, 60, 30, 0, 0, 0, 4, "2,2");
        g.StirrupSpacing[0] = c.spacing;
        write({g});
        detailtest::TextLog log;
        ColumnSectionArgs a = Args(10, 30);
        details::DrawColumnSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        EXPECT_EQ(log.find(tie + c.shown + " L=100").size(), 1u);
    }

    ColumnGroupRecord g = Group(1, 60, 30, 0, 0, 0, 4, "2,2");
    g.MainBarDiameter = 12;
    g.GroupSettings.SDiam[0] = 8;
    ASSERT_TRUE(columns::UpdateGroupDetail(g, false, 0));
    EXPECT_FLOAT_EQ(g.StirrupSpacing[0], 19.2f);
    write({g});
    detailtest::TextLog log;
    ColumnSectionArgs a = Args(10, 30);
    details::DrawColumnSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    EXPECT_EQ(log.find(tie + "19.2 L=100").size(), 1u);
    EXPECT_TRUE(log.find(tie + "19 L=100").empty());
}

// A group of shape 0 is read as a rectangle, as the column design reads it: measured and drawn call for call as
// the same group of shape 1.
TEST_F(ColumnSection, AShapeZeroGroupIsDrawnAsARectangle)
{
    ColumnGroupRecord zero = Group(1, 60, 30, 0, 0, 0, 4, "3,2,3");
    zero.Shape = 0;
    write({Group(1, 60, 30, 0, 0, 0, 4, "3,2,3"), zero});
    std::vector<std::vector<drawing::RecordingSurface::Call>> drawn;
    std::vector<ColumnSectionArgs> measured;
    for (int16_t i = 1; i <= 2; ++i) {
        measured.push_back(measureThenDraw(Args(5, 40, i)));
        drawn.push_back(recorder.drawCalls());
    }
    EXPECT_GT(measured[1].outWidth, 0);
    EXPECT_FLOAT_EQ(measured[1].outWidth, measured[0].outWidth);
    EXPECT_FLOAT_EQ(measured[1].outHeight, measured[0].outHeight);
    ASSERT_EQ(drawn[1].size(), drawn[0].size());
    for (std::size_t k = 0; k < drawn[0].size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(drawn[1][k].op, drawn[0][k].op);
        EXPECT_TRUE(SamePolyline(drawn[1][k].points, drawn[0][k].points));
        EXPECT_EQ(drawn[1][k].text, drawn[0][k].text);
    }
}

// --- the tie write-back ---------------------------------------------------------------------------------------------------

TEST_F(ColumnSection, OnlyTheColumnDesignStoresTiesAndTheyDoNotDependOnTheOrigin)
{
    // Rectangle 60 x 30 cover 4: 2 (22 + 52) + 11 = 159. Circle 40 cover 4: 112. Tee web 20 x 40 cover 2.5:
    // 2 (15 + 35) + 11 = 111, its flange 40 x 15: 2 (35 + 10) + 11 = 101. L leg 20 x 40: 111; arm 50 x 15: 2 (45 + 10) + 11 = 121.
    // Double ties of 80 x 40, cover 3: each over 2/3 of the depth, 2 (34 + 47.33) + 11 = 173.67 -> 174.
    const std::vector<ColumnGroupRecord> groups = {
        Group(1, 60, 30, 0, 0, 0, 4, "3,2,3"), Group(2, 40, 0, 0, 0, 0, 4, ""),
        Group(3, 40, 15, 10, 25, 20, 2.5f, "2,4,4", 2), Group(4, 50, 40, 20, 25, 0, 2.5f, "2,5,2", 2),
        Group(1, 80, 40, 0, 0, 0, 3, "4,4", 2)};
    const std::vector<std::array<float, 3>> lengths = {
        {159, 110, 120}, {112, 110, 120}, {111, 101, 120}, {111, 121, 120}, {174, 174, 120}};

    // Drawing for any purpose never writes the file, on any target; storing the section's ties does.
    for (drawing::DetailPurpose context : {drawing::DetailPurpose::Place, drawing::DetailPurpose::SheetRedraw, drawing::DetailPurpose::Plot, drawing::DetailPurpose::PlaceBeamSections, drawing::DetailPurpose::ColumnGroups})
        for (SurfaceKind target : {SurfaceKind::Measure, SurfaceKind::SheetPicture}) {
            write(groups);
            const std::string before = ReadBytes(groupsPath());
            for (int16_t i = 1; i <= 5; ++i) {
                ColumnSectionArgs a = Args(5, 40, i);
                surfaceKind = target;
                drawing::DrawContext c = drawing::EditorValuesOn(On(surfaceKind));
                c.purpose = context;
                details::DrawColumnSection(c, a);
            }
            SCOPED_TRACE(testing::Message() << "context " << static_cast<int>(context) << " target " << target);
            EXPECT_EQ(ReadBytes(groupsPath()), before);
        }
    // The column design with nothing installed stores each group's ties as the section lays them out at scale 20
    // from origin (5, 5), a neck's at the origin itself: drawn there from the group the design wrote, the section
    // draws each stored tie point for point where the group holds it. Drawing state set around the run stays as
    // it was.
    auto run = [&](bool necks) {
        write(groups);
        columns::DesignRun r;
        r.projectFolder = state::Project.Path;
        r.groupsPath = groupsPath();
        r.slabName = "S1";
        r.necks = necks;
        columns::UpdateGroupDetails(r, true, 0);
    };
    // Whether a drawing holds a polyline through the n points given.
    auto drawsTie = [](const std::vector<Polyline>& lines, const auto& points, int n) {
        for (const Polyline& l : lines) {
            if (static_cast<int>(l.size()) != n) continue;
            bool same = true;
            for (int k = 0; k < n; ++k) same = same && Near(l[static_cast<std::size_t>(k)], {points[static_cast<std::size_t>(k)][0], points[static_cast<std::size_t>(k)][1]});
            if (same) return true;
        }
        return false;
    };
    surfaceKind = SurfaceKind::SheetPicture;
    for (bool necks : {true, false}) {
        SCOPED_TRACE(necks ? "necks" : "columns");
        run(necks);
        EXPECT_EQ(surfaceKind, SurfaceKind::SheetPicture);
        const auto fromDesign = columns::ReadGroups(groupsPath());
        ASSERT_EQ(fromDesign.size(), groups.size());
        if (necks) write(fromDesign, true);
        for (std::size_t i = 0; i < groups.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const ColumnGroupRecord& g = fromDesign[i];
            ColumnSectionArgs a = Args(5, 5, static_cast<int16_t>(i + 1));
            a.elementName = g.GroupName;
            a.neckFlag = necks ? 1 : 0;
            drawing::RecordingSurface drawn;
            details::DrawColumnSection(drawing::EditorValuesOn(drawn), a);
            const std::vector<Polyline> lines = PolylinesOf(drawn);
            ASSERT_GT(g.Stirrup1ShapeCount, 0);
            // A circle's hoop is drawn on finer chords than the one the group stores (its figures below).
            if (g.Shape == 2) continue;
            EXPECT_TRUE(drawsTie(lines, g.Stirrup1ShapePoints, g.Stirrup1ShapeCount));
            if (g.Stirrup2ShapeCount > 0) { EXPECT_TRUE(drawsTie(lines, g.Stirrup2ShapePoints, g.Stirrup2ShapeCount)); }
        }
    }
    run(false);
    surfaceKind = SurfaceKind::Measure;
    const auto stored = columns::ReadGroups(groupsPath());
    for (std::size_t i = 0; i < 5; ++i)
        for (std::size_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(stored[i].StirrupLength[k], lengths[i][k]) << i << k;
    // The rectangle's tie: 9 points at the measuring origin (5, 5) + (2, -2.5), codes and lengths of its legs.
    EXPECT_EQ(stored[0].Stirrup1ShapeCount, 9);
    EXPECT_NEAR(stored[0].Stirrup1ShapePoints[2][0], 7 + 0.2, 1e-5);
    EXPECT_NEAR(stored[0].Stirrup1ShapePoints[2][1], 2.5 - 0.2, 1e-5);
    EXPECT_FLOAT_EQ(stored[0].Stirrup1ShapeValues[4][0], 52);
    EXPECT_FLOAT_EQ(stored[0].Stirrup1ShapeValues[5][0], 22);
    EXPECT_EQ(stored[0].Stirrup2ShapeCount, 0);
    // The circle's hoop: 15 points, codes 3 and 33, the pairs (5, 2), (a, 2) and the centre's x with 3.
    EXPECT_EQ(stored[1].Stirrup1ShapeCount, 15);
    EXPECT_EQ(stored[1].Stirrup1ShapeCodes[0], 3);
    EXPECT_EQ(stored[1].Stirrup1ShapeCodes[1], 33);
    EXPECT_FLOAT_EQ(stored[1].Stirrup1ShapeValues[1][0], 40);
    EXPECT_FLOAT_EQ(stored[1].Stirrup1ShapeValues[2][0], 8);
    EXPECT_FLOAT_EQ(stored[1].Stirrup1ShapeValues[2][1], 3);
    // Tee: set 1 the web, set 2 the flange; double rectangle ties: slot 2 carries tie 1's leg values, each over
    // 2/3 of the depth: legs 2/3 x 80 - 2 x 3 = 47.33, shown 48, and 40 - 2 x 3 = 34.
    EXPECT_EQ(stored[2].Stirrup2ShapeCount, 9);
    EXPECT_FLOAT_EQ(stored[4].Stirrup2ShapeValues[4][0], stored[4].Stirrup1ShapeValues[4][0]);
    EXPECT_FLOAT_EQ(stored[4].Stirrup1ShapeValues[4][0], 48);
    EXPECT_FLOAT_EQ(stored[4].Stirrup1ShapeValues[5][0], 34);

    // The section shows the lengths the group holds wherever it stands: the label of each tie set the design
    // gave the double ties, at two distant origins.
    for (auto [x, y] : std::vector<std::pair<float, float>>{{5, 5}, {1234.7f, 987.3f}}) {
        ColumnSectionArgs a = Args(x, y, 5);
        a.elementName = stored[4].GroupName;
        drawing::RecordingSurface drawn;
        details::DrawColumnSection(drawing::EditorValuesOn(drawn), a);
        int labels = 0;
        for (const detailtest::DrawnText& t : detailtest::TextLog::Whole(drawn).entries())
            labels += t.text.size() > 6 && t.text.compare(t.text.size() - 6, 6, " L=174") == 0;
        ASSERT_GE(stored[4].StirrupKinds, 1);
        EXPECT_EQ(labels, stored[4].StirrupKinds);
    }
}

// --- the plot ---------------------------------------------------------------------------------------------------------------

TEST_F(ColumnSection, KindsSixteenAndEighteenPlotTheGroupOfTheItem)
{
    write({Group(1, 60, 30, 0, 0, 0, 4, "2,2"), Group(2, 40, 0, 0, 0, 0, 4, "")});
    write({Group(3, 40, 15, 10, 25, 20, 2.5f, "2,4,4", 2)}, true);
    for (int16_t kind : {16, 18}) {
        SCOPED_TRACE(kind);
        sheets::records::SheetItemRecord item = SectionItem(kind, kind == 16 ? 2 : 1);
        detailtest::TextLog log;
        RecordingPlot plot;
        details::PlotLocatedDetail(item, drawing::EditorValuesOn(*plot.details));
        const auto lines = plot.polylines();
        // The item's outline, then the drawing: the circle (a 40) or the neck's Tee outline at the item's point.
        bool found = false;
        for (const auto& l : lines)
            if (kind == 16 ? (l.size() == 41 && Near(l[0], {14, 26.5}, 1e-4))
                           : (l.size() == 9 && Near(l[0], {10, 30}) && Near(l[3], {10.5, 28})))
                found = true;
        EXPECT_TRUE(found);
        EXPECT_EQ(log.find("C1").size(), kind == 16 ? 1u : 0u);
        // Plotting stores nothing.
        EXPECT_FLOAT_EQ(columns::ReadGroups(groupsPath(kind == 18))[0].StirrupLength[0], 100);
    }
}

// A groups file that is there and cannot be read is not "no group": the drawing raises it, naming the file, so that
// the redraw and the plot tell which column they left out; a record the file does not hold draws nothing, quietly.
TEST_F(ColumnSection, AGroupsFileThatCannotBeReadIsRaisedWithItsName)
{
    write({Group(1, 60, 30, 0, 0, 0, 4, "2,2")});
    write({Group(3, 40, 15, 10, 25, 20, 2.5f, "2,4,4", 2)}, true);
    for (int16_t kind : {16, 18}) {
        SCOPED_TRACE(kind);
        sheets::records::SheetItemRecord item = SectionItem(kind, 1);
        const std::string file = groupsPath(kind == 18);
        {
            testsupport::UnreadableFile unreadable(file);
            RecordingPlot plot;
            try {
                details::PlotLocatedDetail(item, drawing::EditorValuesOn(*plot.details));
                ADD_FAILURE() << "drawn as no group";
            } catch (const details::UnreadableDetailFile& e) {
                EXPECT_EQ(e.path(), file);
                EXPECT_NE(std::string(e.what()).find(file), std::string::npos);
            }
        }
        item.x[6] = 2;   // no such record
        RecordingPlot plot;
        detailtest::TextLog log;
        EXPECT_NO_THROW(details::PlotLocatedDetail(item, drawing::EditorValuesOn(*plot.details)));
        EXPECT_TRUE(log.entries().empty());
    }
}

// A main-bar count as a damaged group file holds it (no number, below zero, far beyond any column): a circular
// section, whose bars follow the count, draws at most the bars it holds and no more items than its fullest
// section, and no bars for a count that is no number or below zero.
TEST_F(ColumnSection, AStoredMainBarCountOfAnyValueIsBounded)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float stored;
        int dotsAtMost, dotsAtLeast;
    };
    const std::vector<Case> cases = {{6, 6, 6},       {1e30f, 50, 1}, {inf, 50, 1}, {-1e30f, 0, 0},
                                     {-5, 0, 0},      {std::nanf(""), 0, 0}, {32767.5f, 50, 1}};
    std::size_t fullest = 0;
    {
        ColumnGroupRecord g = Group(2, 40, 0, 0, 0, 0, 4, "");
        g.MainBarCount = 50;
        write({g});
        recorder.reset();
        ColumnSectionArgs a = Args(10, 30);
        details::DrawColumnSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        fullest = recorder.drawCalls().size();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ColumnGroupRecord g = Group(2, 40, 0, 0, 0, 0, 4, "");
        g.MainBarCount = c.stored;
        write({g});
        recorder.reset();
        ColumnSectionArgs a = Args(10, 30);
        details::DrawColumnSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        int dots = 0;
        for (const auto& call : recorder.drawCalls())
            dots += call.op == drawing::RecordingSurface::Op::Circle && call.pen.number == 7 && call.filled;
        EXPECT_LE(dots, c.dotsAtMost);
        EXPECT_GE(dots, c.dotsAtLeast);
        // The work counted in what is drawn: no more than the section of the most bars a circle holds draws.
        EXPECT_LE(recorder.drawCalls().size(), fullest);
    }
}

TEST_F(ColumnSection, AStoredScaleThatIsNoNumberAboveZeroDrawsAtTheDefaultScale)
{
    const float inf = std::numeric_limits<float>::infinity();
    // A rectangle, a circle, a T and an L: the T and the L lay out two ties each, from the scale.
    write({Group(1, 60, 30, 0, 0, 0, 4, "3,2,3"), Group(2, 40, 0, 0, 0, 0, 4, ""),
           Group(3, 40, 15, 10, 25, 20, 2.5f, "2,4,4", 2), Group(4, 50, 40, 20, 25, 0, 2.5f, "2,5,2", 2)});
    for (int16_t i = 1; i <= 4; ++i) {
        recorder.reset();
        ColumnSectionArgs atDefault = Args(10, 30, i);
        details::DrawColumnSection(drawing::EditorValuesOn(On(surfaceKind)), atDefault);
        const auto expected = PolylinesOf(recorder);
        ASSERT_FALSE(expected.empty());
        for (const float stored : {-20.0f, -inf, inf, std::nanf("")}) {
            SCOPED_TRACE(std::to_string(i) + " at " + std::to_string(stored));
            recorder.reset();
            ColumnSectionArgs a = Args(10, 30, i);
            a.scale = stored;
            details::DrawColumnSection(drawing::EditorValuesOn(On(surfaceKind)), a);
            EXPECT_FLOAT_EQ(a.scale, 20);
            const auto drawn = PolylinesOf(recorder);
            ASSERT_EQ(drawn.size(), expected.size());
            for (std::size_t k = 0; k < drawn.size(); ++k) EXPECT_TRUE(SamePolyline(drawn[k], expected[k], 1e-6));
        }
    }
}
