// The flanged, rib and strip sections: outlines, dimension chains, stirrups, the slab's mesh with its quantity
// row, and the strip's bar lines.
#include "details_beam_fixture.h"

#include "platform/Text.h"

#include <algorithm>
#include <filesystem>
#include <limits>

using namespace detailtest;
using details::SectionArgs;

namespace {

std::string Sign(int code) { return std::string(1, static_cast<char>(code)); }

std::vector<std::string> Texts(const detailtest::TextLog& log)
{
    std::vector<std::string> out;
    for (const auto& e : log.entries()) out.push_back(e.text);
    return out;
}

bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

} // namespace

TEST_F(BeamSectionTest, TeeAndEllSectionsDrawTheirOutlinesWidthChainsHeightsAndBothStirrups)
{
    // B 60, bw 30, h 70, t 15 at 1:20 from (10, 30): L 12, T 26.5, R 15, B 23; flange underside 25.75.
    struct Case {
        int16_t type;
        Polyline outline;
        std::vector<std::string> chain;
        double webLeft;
    };
    for (const Case& c :
         {Case{2,
               {{12, 26.5}, {12, 25.75}, {12.75, 25.75}, {12.75, 23}, {14.25, 23}, {14.25, 25.75}, {15, 25.75}, {15, 26.5}, {12, 26.5}},
               {"15", "30", "15"},
               12.75},
          Case{3, {{12, 26.5}, {12, 23}, {13.5, 23}, {13.5, 25.75}, {15, 25.75}, {15, 26.5}, {12, 26.5}}, {"30", "30"}, 12}}) {
        SCOPED_TRACE(c.type);
        writeBeams({Beam("B1", c.type, {0, 60, 30, 70, 15})});
        recorder.reset();
        detailtest::TextLog log;
        surfaceKind = SurfaceKind::SheetPicture;
        SectionArgs a = Args("B1");
        details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        const auto outline = Lines(8, 0.25f);
        ASSERT_EQ(outline.size(), 1u);
        EXPECT_TRUE(SamePolyline(outline[0], c.outline, 1e-5));
        // The chain 2.0 below the web bottom, figures between the ticks.
        std::vector<std::string> chain;
        for (const auto& e : log.entries())
            if (e.row == 30 && e.angle == 0 && std::fabs(AnchorOf(e, 14).y - 21) < 1e-5) chain.push_back(e.text);
        EXPECT_EQ(chain, c.chain);
        // Heights right of the section at 17: flange 15 and web 55, then the whole 70 at 17.5.
        std::vector<std::string> heights;
        for (const auto& e : log.entries())
            if (e.angle == 90 && (std::fabs(AnchorOf(e, 14).x - 17) < 1e-5 || std::fabs(AnchorOf(e, 14).x - 17.5) < 1e-5))
                heights.push_back(e.text);
        EXPECT_EQ(heights, (std::vector<std::string>{"15", "55", "70"}));
        // Stirrups: web in place, web detail, flange in place, flange detail (row 29).
        const auto st = Lines(11);
        ASSERT_EQ(st.size(), 4u);
        EXPECT_NEAR(st[0][2].x, c.webLeft + 0.1, 1e-5);   // web stirrup's upper left corner
        EXPECT_NEAR(st[0][2].y, 26.3, 1e-5);
        EXPECT_NEAR(st[0][4].y, 23.25, 1e-5);             // bottom leg a bottom cover above the web's underside
        EXPECT_NEAR(st[2][3].x, 14.85, 1e-5);             // flange stirrup's upper right
        EXPECT_NEAR(st[2][4].y, 26.5 - 0.75 + 0.25, 1e-5);
        EXPECT_NEAR(st[1][2].x, 17 + 1.2 + 0.1, 1e-5);    // details at xa + 1.2
        EXPECT_NEAR(st[1][2].y, 26.5 - 1.5 - 0.2, 1e-5);
        EXPECT_NEAR(st[3][2].y, 26.3, 1e-5);
        const auto texts = Texts(log);
        EXPECT_TRUE(Has(texts, Sign(182) + "10@20 L=150"));   // set 2: the web stirrup, no count in front
        EXPECT_TRUE(Has(texts, Sign(182) + "8@15.9 L=172"));
        EXPECT_TRUE(Has(texts, "61"));   // web detail height 70 - 9
        EXPECT_TRUE(Has(texts, "25"));   // web detail width 30 - 5
        EXPECT_TRUE(Has(texts, "55"));   // flange detail width 60 - 5
        EXPECT_TRUE(Has(texts, "6"));    // flange detail height 15 - 9
    }
}

TEST_F(BeamSectionTest, RibSectionDrawsTwoRibsFromTheSlabsBlockWidthAndTheMeshWithItsQuantityRow)
{
    // Type 5: flange 52, web 12, height 30, topping 6; blocks 40 wide. 1:20 from (10, 30): L 11.5, T 26.5,
    // width 7/3 x 2 + 2 x 0.6 = 5.8667, B 25.0, topping underside F 26.2.
    writeBeams({Beam("R1", 5, {0, 52, 12, 30, 6}, 0, 2)});
    detailtest::TextLog log;
    surfaceKind = SurfaceKind::SheetPicture;
    SectionArgs a = Args("R1");
    // Placed: the placement stores the stirrup and the mesh row, and the drawing shows the row's mark.
    details::StoreBeamSectionRecords(a, details::PlacedSectionRecords::StirrupsAndMeshRow);
    details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    const double Lx = 11.5, Rx = 11.5 + 14.0 / 3 + 1.2, F = 26.2, Bt = 25.0;
    const double x2 = Lx + 4.0 / 3, x4 = x2 + 0.6, x6 = x4 + 2, x8 = x6 + 0.6;
    const Polyline q{{Lx, F}, {x2, F}, {x2, Bt}, {x4, Bt}, {x4, F}, {x6, F}, {x6, Bt}, {x8, Bt}, {x8, F}, {Rx, F}};
    const auto lines = Lines(8, 0.25f);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(SamePolyline(lines[0], {{Lx, 26.5}, {Rx, 26.5}}, 1e-5));
    EXPECT_TRUE(SamePolyline(lines[1], q, 1e-5));
    // Mesh wires: k = round(5.8667 / 1.0) = 6, so five dots 1.0 apart from L + 1, at the mesh line + 0.05.
    std::vector<drawing::PointW> small;
    for (const auto& c : recorder.calls())
        if (c.op == drawing::RecordingSurface::Op::Circle && c.filled && std::fabs(c.radius - 0.0125) < 1e-6)
            small.push_back(c.points[0]);
    ASSERT_EQ(small.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(Near(small[i], {12.5 + static_cast<double>(i), 26.2 + 0.25 + 0.05 + 0.05}, 1e-5)) << i;
    const auto texts = Texts(log);
    EXPECT_TRUE(Has(texts, "#8@20/20"));
    EXPECT_TRUE(Has(texts, "BLOCK  40/ 20/ 25"));
    EXPECT_TRUE(Has(texts, "40"));          // the block between the ribs
    EXPECT_EQ(log.find("12").size(), 2u);   // each rib's width
    EXPECT_TRUE(Has(texts, "10"));          // the end legs of the open stirrup ("##")
    // The mesh's mark is the slab's quantity row, the same on a second drawing.
    const auto drawn = log.entries();
    const auto label = std::find_if(drawn.begin(), drawn.end(), [](const auto& e) { return e.text == "#8@20/20"; });
    ASSERT_NE(label, drawn.begin());
    const std::string mark = std::prev(label)->text;
    EXPECT_NE(mark, "0");
    log.clear();
    SectionArgs again = Args("R1");
    details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), again);
    const auto again2 = log.entries();
    const auto label2 = std::find_if(again2.begin(), again2.end(), [](const auto& e) { return e.text == "#8@20/20"; });
    ASSERT_NE(label2, again2.begin());
    EXPECT_EQ(std::prev(label2)->text, mark);
    // The first rib's open stirrup is stored with part code 2: end legs 10, bottom 12 - 5 = 7, leg 30 - 6 = 24.
    const auto stored = readBars("I_R1.1");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].SectionVariant, 2);
    const std::vector<std::array<float, 3>> codes = {{3, 10, 2}, {0, 0, 0}, {0, 0, 0}, {5, 7, 5}, {8, 24, 6},
                                                     {0, 0, 0},  {0, 0, 0}, {3, 10, 9}, {0, 0, 0}};
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(stored[0].PointCodes(i), codes[static_cast<std::size_t>(i - 1)][0]) << i;
        EXPECT_EQ(stored[0].PointValues(i, 1), codes[static_cast<std::size_t>(i - 1)][1]) << i;
        EXPECT_EQ(stored[0].PointValues(i, 2), codes[static_cast<std::size_t>(i - 1)][2]) << i;
    }
}

TEST_F(BeamSectionTest, RibBarsAreDotsOneRibApartWithLeadersFromTheFirstRibOnly)
{
    writeBeams({Beam("R1", 6, {0, 0, 12, 0, 30}, 0, 2)});
    writeBars("R1", {Bar(1, 6, 1, 12, {1, 13}), Bar(2, 2, 1, 10, {1, 13})});
    surfaceKind = SurfaceKind::SheetPicture;
    SectionArgs a = Args("R1");
    details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    std::vector<drawing::PointW> dots;
    for (const auto& c : recorder.calls())
        if (c.op == drawing::RecordingSurface::Op::Circle && c.filled && std::fabs(c.radius - 0.05) < 1e-6)
            dots.push_back(c.points[0]);
    // Type 6: overall width (25 + 12) / 20, blocks 40 wide: ribs 2 + 0.6 apart; each dot twice.
    ASSERT_EQ(dots.size(), 4u);
    EXPECT_NEAR(dots[1].x - dots[0].x, 2.6, 1e-5);
    EXPECT_NEAR(dots[1].y, dots[0].y, 1e-6);
    EXPECT_NEAR(dots[3].x - dots[2].x, 2.6, 1e-5);
    // Leaders start at the first rib's dots only.
    const auto leaders = Lines(13);
    std::vector<drawing::PointW> starts;
    for (const auto& l : leaders)
        if (l.size() == 2 && (Near(l[0], dots[0]) || Near(l[0], dots[2]))) starts.push_back(l[0]);
    EXPECT_EQ(starts.size(), 2u);
    for (const auto& l : leaders) EXPECT_FALSE(Near(l[0], dots[1]) || Near(l[0], dots[3]));
}

TEST_F(BeamSectionTest, AMeshWithoutSpacingGetsNoQuantityRowAndNoMarkButTheSectionStillDraws)
{
    slab.MeshSpacingX = 0;
    slab.MeshWelded = 0;
    writeSlab();
    writeBeams({Beam("R1", 5, {0, 52, 12, 30, 6}, 0, 2)});
    detailtest::TextLog log;
    surfaceKind = SurfaceKind::SheetPicture;
    SectionArgs a = Args("R1");
    details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    const auto label = log.find("#8@0/20");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].row, 28);
    const auto texts = log.entries();
    const auto it = std::find_if(texts.begin(), texts.end(), [](const auto& e) { return e.text == "#8@0/20"; });
    ASSERT_NE(it, texts.begin());
    EXPECT_NE(std::prev(it)->row, 28);   // no mark before it
    EXPECT_FALSE(Lines(11).empty());     // stirrups drawn
    // The rib section asked the quantity store for nothing: no store was even opened.
    EXPECT_FALSE(std::filesystem::exists(project.file("Iron.MDB")));
}

TEST_F(BeamSectionTest, StripSectionIsABandBetweenBreakMarksWithItsBarLines)
{
    // Width 100, depth 20 at 1:20: L 12, T 27.5, R 17, B 26.5.
    writeBeams({Beam("S7", 7, {0, 0, 100, 0, 20})});
    for (bool topBars : {false, true}) {
        SCOPED_TRACE(topBars);
        writeBars("S7", topBars ? std::vector<beams::BarRecord>{Bar(1, 3, 2, 12, {1, 13}), Bar(2, 6, 2, 12, {1, 13})}
                                : std::vector<beams::BarRecord>{Bar(2, 6, 2, 12, {1, 13})});
        recorder.reset();
        detailtest::TextLog log;
        surfaceKind = SurfaceKind::SheetPicture;
        SectionArgs a = Args("S7");
        details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        const auto row26 = Lines(8, 0.25f);
        ASSERT_EQ(row26.size(), 3u);
        EXPECT_TRUE(SamePolyline(row26[0], {{12, 27.5}, {17, 27.5}}, 1e-5));
        EXPECT_TRUE(SamePolyline(row26[1], {{12, 26.5}, {17, 26.5}}, 1e-5));
        EXPECT_TRUE(SamePolyline(row26[2], {{18.5, 27.5}, {18.5, 26.5}}, 1e-5));   // the depth line
        const auto breaks = Lines(8, 0.254f);
        ASSERT_EQ(breaks.size(), 2u);
        EXPECT_TRUE(SamePolyline(breaks[0], details::BreakMarkPoints(12, 27.5, 26.5), 1e-5));
        // Bottom bar line a bottom cover and the inset above the bottom, and its leader to the label.
        const auto row29 = Lines(11);
        ASSERT_EQ(row29.size(), 2u);
        EXPECT_TRUE(SamePolyline(row29[0], {{12, 26.8}, {17, 26.8}}, 1e-5));
        EXPECT_TRUE(SamePolyline(row29[1], {{13.25, 26.8}, {10.5, 27.5}}, 1e-5));
        EXPECT_EQ(log.find(Sign(182) + "8@15.9").size(), 1u);
        EXPECT_EQ(log.find("20").size(), 1u);
        // The top bar line only with bars at positions 1 to 3.
        const auto row30 = Lines(12);
        if (topBars) {
            ASSERT_EQ(row30.size(), 1u);
            EXPECT_TRUE(SamePolyline(row30[0], {{12, 27.25}, {17, 27.25}}, 1e-5));
        } else {
            EXPECT_TRUE(row30.empty());
        }
    }
}

TEST_F(BeamSectionTest, TitleAndCaptionSwapSidesForARightToLeftSlot)
{
    writeBeams({Beam("B1", 2, {0, 60, 30, 70, 15})});
    detailtest::TextLog log;
    surfaceKind = SurfaceKind::SheetPicture;
    SectionArgs a = Args("B1");
    a.fontSlot = 2;
    details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    const auto title = log.find("A-A");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].fontSlot, 2);
    EXPECT_NEAR(AnchorOf(title[0], 1).x, 13, 1e-5);     // SecLeft + 1
    EXPECT_NEAR(title[0].x, 13 + 3 * 0.2, 1e-5);        // its right end at the point
    const auto caption = log.find("1:20");
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_NEAR(AnchorOf(caption[0], 1).x, 11, 1e-5);   // SecLeft - 1 for flanged sections
    EXPECT_EQ(caption[0].fontSlot, 1);
    for (const auto& e : log.entries())
        if (e.text != "A-A") { EXPECT_EQ(e.fontSlot, 1) << e.text; }
}

// The mesh row of a rib section is stored when the section is placed; a drawing for any purpose only reads its
// mark: a project without a store gets none, and one with a store keeps it byte for byte.
TEST_F(BeamSectionTest, RedrawAndPlotOfARibSectionReadTheMeshRowAndStoreNothing)
{
    writeBeams({Beam("R1", 5, {0, 52, 12, 30, 6}, 0, 2)});
    const std::string store = project.file("Iron.MDB");
    auto markOf = [](const detailtest::TextLog& log) {
        const auto drawn = log.entries();
        const auto label = std::find_if(drawn.begin(), drawn.end(), [](const auto& e) { return e.text == "#8@20/20"; });
        return label == drawn.end() || label == drawn.begin() ? std::string() : std::prev(label)->text;
    };
    const auto drawnFor = [&](drawing::DetailPurpose purpose) {
        drawing::DrawContext c = drawing::EditorValuesOn(On(surfaceKind));
        c.purpose = purpose;
        return c;
    };
    const std::vector<drawing::DetailPurpose> purposes = {
        drawing::DetailPurpose::None, drawing::DetailPurpose::Place, drawing::DetailPurpose::SheetRedraw,
        drawing::DetailPurpose::Plot, drawing::DetailPurpose::PlaceBeamSections, drawing::DetailPurpose::ColumnGroups};
    for (drawing::DetailPurpose purpose : purposes) {
        SectionArgs a = Args("R1");
        details::DrawBeamSection(drawnFor(purpose), a);
        EXPECT_FALSE(std::filesystem::exists(store)) << static_cast<int>(purpose);
    }
    // Placed: the row is made; looking again reads the same mark and leaves the store as it is.
    detailtest::TextLog placedLog;
    SectionArgs placed = Args("R1");
    details::StoreBeamSectionRecords(placed, details::PlacedSectionRecords::MeshRow);
    details::DrawBeamSection(drawnFor(drawing::DetailPurpose::PlaceBeamSections), placed);
    const std::string mark = markOf(placedLog);
    ASSERT_FALSE(mark.empty());
    quantities::CloseIronMdb();
    const std::string bytes = project.read("Iron.MDB");
    const auto time = std::filesystem::last_write_time(store);
    for (drawing::DetailPurpose purpose : purposes) {
        detailtest::TextLog log;
        SectionArgs a = Args("R1");
        details::DrawBeamSection(drawnFor(purpose), a);
        EXPECT_EQ(markOf(log), mark) << static_cast<int>(purpose);
    }
    quantities::CloseIronMdb();
    EXPECT_EQ(project.read("Iron.MDB"), bytes);
    EXPECT_EQ(std::filesystem::last_write_time(store), time);
}

// Stored values a damaged beam or bar file holds, replayed: a scale near zero (the mesh's wire count no number),
// and bar groups of the largest count a record holds, once and three times on a row. Each section is drawn in
// with at most the bars a row holds, a leader at most
// for each and a bounded rest.
TEST_F(BeamSectionTest, StoredScalesAndBarCountsOfAnyValueDrawBoundedWork)
{
    struct Case {
        const char* what;
        std::string beam;
        float scale;
        std::vector<beams::BarRecord> bars;
    };
    const std::vector<Case> cases = {
        {"rib at a scale near zero", "R1", 1e-30f, {}},
        {"rib at a scale of no number", "R1", std::nanf(""), {}},
        {"rib at an endless scale", "R1", std::numeric_limits<float>::infinity(), {}},
        {"one group of 32767 bars", "B1", 20, {Bar(1, 6, 32767, 12, {1, 13})}},
        {"three groups of 32767 bars", "B1", 20,
         {Bar(1, 6, 32767, 12, {1, 13}), Bar(2, 6, 32767, 12, {1, 13}), Bar(3, 4, 32767, 12, {1, 13})}},
        {"a rib's bars of 32767", "R1", 20, {Bar(1, 6, 32767, 12, {1, 13}), Bar(2, 2, 32767, 10, {1, 13})}},
        {"a group of a negative count", "B1", 20, {Bar(1, 6, -32768, 12, {1, 13}), Bar(2, 6, 3, 12, {1, 13})}},
    };
    writeBeams({Beam("B1", 1, {0, 0, 30, 0, 60}), Beam("R1", 5, {0, 52, 12, 30, 6}, 0, 2)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBars(c.beam, c.bars);
        for (SurfaceKind target : {SurfaceKind::Measure, SurfaceKind::SheetPicture}) {
            recorder.reset();
            surfaceKind = target;
            SectionArgs a = Args(c.beam);
            a.scale = c.scale;
            details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
            // The work counted in what is drawn: the dots, a leader at most for each, and the rest of the
            // section (outline, stirrups, dimensions, a label or two a group) a fixed number of items.
            int dots = 0, leaders = 0;
            std::vector<drawing::PointW> centres;
            for (const auto& call : recorder.calls())
                if (call.op == drawing::RecordingSurface::Op::Circle && call.filled && call.pen.number == 7) {
                    ++dots;
                    centres.push_back(call.points[0]);
                }
            std::sort(centres.begin(), centres.end(),
                      [](drawing::PointW p, drawing::PointW q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
            const auto onDot = [&](drawing::PointW p) {
                return std::binary_search(centres.begin(), centres.end(), p,
                                          [](drawing::PointW u, drawing::PointW v) { return u.x != v.x ? u.x < v.x : u.y < v.y; });
            };
            for (const auto& call : recorder.calls())
                leaders += call.op == drawing::RecordingSurface::Op::Polyline && call.points.size() == 2 &&
                           (onDot(call.points[0]) || onDot(call.points[1]));
            EXPECT_LE(dots, 2 * 2 * 250 + 1000);   // two rows of at most 250, twice in a rib, and the mesh wires
            EXPECT_LE(leaders, dots);
            EXPECT_LE(recorder.calls().size(), static_cast<std::size_t>(dots + leaders + 300));
        }
    }
    surfaceKind = SurfaceKind::SheetPicture;
}
