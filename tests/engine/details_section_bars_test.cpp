// The bars of a section: the span bar table read from the bar file, the slots of a row and the groups that
// take them, and the stirrups a placed beam stores back into its bar file.
#include "details_beam_fixture.h"
#include "details_drawing_check.h"

#include "platform/Text.h"

using namespace detailtest;
using details::SectionArgs;

// --- span bar table ----------------------------------------------------------------------------------------------

TEST_F(BeamSectionTest, SpanBarTableTakesTheBarsTheCutCrossesByPosition)
{
    // Joint 1 at 50 cm of the bar drawing (first axis 1 x scale 50), joint 2 at 650. A cut 300 cm into span 1
    // lies at 350 cm = 7.0 units.
    beams::BarRecord stored = Bar(90, 2, 2, 16, {1, 13});
    stored.Origin = beams::OriginSection;
    beams::BarRecord freed = Bar(91, 2, 2, 16, {1, 13});
    freed.Flag = '0';
    const structure::BeamRecord b1 = Beam("B1", 1, {0, 0, 30, 0, 60});
    writeBeams({b1});
    writeBars("B1", {
                        Bar(1, 2, 2, 16, {1, 13}),                       // across the cut
                        Bar(2, 2, 3, 12, {7, 10}),                       // starts at the cut
                        Bar(3, 2, 2, 12, {7.1f, 12}),                    // starts after it
                        Bar(4, 6, 2, 20, {13, 14}),                      // in the next span: not
                        Bar(5, 4, 2, 14, {1, 2, 3, 4, 10, 11, 13}, {0, 0, 4}),   // bent: flat part 4..10
                        Bar(6, 4, 2, 14, {1, 13}),                       // bent without a code-4 point
                        stored, freed,
                        Bar(7, 9, 2, 10, {1, 13}),                       // no such position
                        Bar(8, 3, 1, 10, {1, 13}, {}, 20),               // spread at 20
                    });
    details::SpanBarTable t = details::LoadSpanBarsOf(state::Project.Path, b1, "S1", "B1", 1, 300);
    auto marks = [&](int p) {
        std::vector<int> m;
        for (const auto& b : t.rows[static_cast<std::size_t>(p)]) m.push_back(b.mark);
        return m;
    };
    EXPECT_EQ(marks(2), (std::vector<int>{1, 2}));
    EXPECT_EQ(marks(4), (std::vector<int>{5, 6}));
    EXPECT_EQ(marks(3), (std::vector<int>{8}));
    EXPECT_EQ(marks(6), std::vector<int>{});
    EXPECT_FLOAT_EQ(t.rows[3][0].spacing, 20);
    EXPECT_FLOAT_EQ(t.rows[2][1].count, 3);
    EXPECT_FLOAT_EQ(t.rows[2][1].diameter, 12);

    // The bent bar cut beyond its bends (610 cm = 12.2 units) counts at position 3, after the straight ones;
    // on its inclined leg (175 cm = 3.5 units) not at all.
    t = details::LoadSpanBarsOf(state::Project.Path, b1, "S1", "B1", 1, 560);
    EXPECT_EQ(marks(3), (std::vector<int>{8, 5}));
    EXPECT_EQ(marks(4), (std::vector<int>{6}));
    t = details::LoadSpanBarsOf(state::Project.Path, b1, "S1", "B1", 1, 125);
    EXPECT_EQ(marks(4), (std::vector<int>{6}));
    EXPECT_EQ(marks(3), (std::vector<int>{8}));
    // Span 2 starts at 650: a cut 50 into it meets bar 4 (13..14 units = 650..700).
    t = details::LoadSpanBarsOf(state::Project.Path, b1, "S1", "B1", 2, 50);
    EXPECT_EQ(marks(6), (std::vector<int>{4}));
    // Nothing for a cut of 0, a span out of the beam, a beam with no bar file.
    for (auto [span, cut, beam] : std::vector<std::tuple<int16_t, float, std::string>>{
             {1, 0, "B1"}, {0, 300, "B1"}, {3, 300, "B1"}, {1, 300, "B9"}}) {
        t = details::LoadSpanBarsOf(state::Project.Path, b1, "S1", beam, span, cut);
        for (int p = 1; p <= 7; ++p) EXPECT_EQ(t.count(p), 0) << span << " " << cut << " " << beam;
    }
}

TEST_F(BeamSectionTest, SpanBarTableHasNoFixedLimitsAndNeverReadsPastABentBar)
{
    const structure::BeamRecord b1 = Beam("B1", 1, {0, 0, 30, 0, 60});
    writeBeams({b1});
    std::vector<beams::BarRecord> bars;
    for (int16_t m = 1; m <= 7; ++m) bars.push_back(Bar(m, 6, 1, 12, {1, 13}));
    // A bend whose code-4 point is the bar's second-last point: its far points are the last one.
    bars.push_back(Bar(20, 4, 2, 14, {1, 6, 13}, {0, 4}));
    beams::BarRecord wild = Bar(21, 2, 2, 14, {1, 13});
    wild.PointCount = 40;   // more points than a record holds
    bars.push_back(wild);
    writeBars("B1", bars);
    const details::SpanBarTable t = details::LoadSpanBarsOf(state::Project.Path, b1, "S1", "B1", 1, 300);
    EXPECT_EQ(t.count(6), 7);
    // Cut at 7.0 units: p1 = 6, p2 = p3 = p4 = 13: beyond nothing, on the leg 6..13, so not entered.
    EXPECT_EQ(t.count(4), 0);
    EXPECT_EQ(t.count(3), 0);
    EXPECT_EQ(t.count(2), 0);   // its last point (the 15th) is 0: it does not reach the cut
}

// --- slots and groups --------------------------------------------------------------------------------------------

TEST_F(BeamSectionTest, RowSlotsAlternateFromBothEnds)
{
    // A row from 0 to 4: the ends 0.05 inside, the rest at (4 / (n - 1)) steps from alternate ends.
    const std::vector<std::vector<float>> expected = {
        {0.05f}, {0.05f, 3.95f}, {0.05f, 3.95f, 2}, {0.05f, 3.95f, 4.0f / 3, 8.0f / 3},
        {0.05f, 3.95f, 1, 3, 2}, {0.05f, 3.95f, 0.8f, 3.2f, 1.6f, 2.4f}};
    for (std::size_t n = 1; n <= expected.size(); ++n) {
        const std::vector<float> xs = details::BarRowSlots(0, 4, static_cast<int>(n));
        ASSERT_EQ(xs.size(), n);
        for (std::size_t i = 0; i < n; ++i) EXPECT_NEAR(xs[i], expected[n - 1][i], 1e-5) << n << " " << i;
    }
    // 200 bars fit.
    EXPECT_EQ(details::BarRowSlots(0, 4, 200).size(), 200u);
}

TEST_F(BeamSectionTest, TheFirstGroupOfARowHoldsItsEndsAndLaterPicksAlternate)
{
    // Slots as BarRowSlots lays them: 1 the left end, 2 the right end, then alternately one more from the left
    // and from the right, so on five slots 3, 5, 4 stand left to right between the ends (5 in the middle).
    struct Case {
        int n;
        std::vector<int> counts;   // the groups in the order they take slots
        std::vector<std::vector<int>> picks;
    };
    for (const Case& c : {
             // One position with groups of 2 and 3: the first takes both ends, the second 3, the middle 5, then 4.
             Case{5, {2, 3}, {{1, 2}, {3, 5, 4}}},
             // Position 3 then position 2, two bars each: position 3 the ends, position 2 the two inner slots.
             Case{4, {2, 2}, {{1, 2}, {3, 4}}},
             // Single bars: the left end, the right end, the middle.
             Case{3, {1, 1, 1}, {{1}, {2}, {3}}},
             // A first group of one bar: the second group still reaches the right end, then alternates.
             Case{4, {1, 3}, {{1}, {2, 4, 3}}},
             // Once both ends are taken a group alternates from the first slot on.
             Case{6, {3, 3}, {{1, 2, 6}, {3, 5, 4}}},
             Case{2, {0, 2}, {{}, {1, 2}}},
             Case{3, {2, 2}, {{1, 2}, {3}}},   // more bars than slots
         }) {
        EXPECT_EQ(details::AssignBarGroups(c.n, c.counts), c.picks) << c.n;
    }
}

TEST_F(BeamSectionTest, DotsSitInsideTheStirrupWithSecondLayersOneCoverInAndTheFirstGroupAtTheEnds)
{
    writeBeams({Beam("B1", 1, {0, 0, 30, 0, 60})});
    // Position 3 (2 bars) and 2 (2 bars) share the top row; position 1 (2 bars) one top cover lower; position 6
    // two groups of 2 and 1.
    writeBars("B1", {Bar(1, 2, 2, 16, {1, 13}), Bar(2, 3, 2, 12, {1, 13}), Bar(3, 1, 2, 10, {1, 13}),
                     Bar(4, 6, 2, 20, {1, 13}), Bar(5, 6, 1, 14, {1, 13})});
    detailtest::TextLog log;
    surfaceKind = SurfaceKind::SheetPicture;
    SectionArgs a = Args("B1");
    details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    std::vector<drawing::PointW> dots;
    for (const auto& c : recorder.calls())
        if (c.op == drawing::RecordingSurface::Op::Circle && c.filled) dots.push_back(c.points[0]);
    // Stirrup corners: x0 12.1, xr 13.35, yt 27.3, yb 24.75.
    const double xl = 12.1, xr = 13.35, top = 27.3 - 0.05, bottom = 24.75 + 0.05, w = xr - xl;
    const std::vector<drawing::PointW> expected = {
        {xl + 0.05, top - 0.2}, {xr - 0.05, top - 0.2},                                   // pass 1, position 1
        {xl + 0.05, top}, {xr - 0.05, top}, {xl + w / 3, top}, {xr - w / 3, top},         // pass 2: 3 ends, 2 inside
        {xl + 0.05, bottom}, {xr - 0.05, bottom}, {xl + w / 2, bottom},                    // pass 3
    };
    ASSERT_EQ(dots.size(), expected.size());
    for (std::size_t i = 0; i < dots.size(); ++i) EXPECT_TRUE(Near(dots[i], expected[i], 1e-5)) << i;
    // Labels: position 6's first group (2 bars) takes both ends of the bottom row and is labelled below left of the
    // section, its meeting point at (L - 0.7, B - 0.7) = (11.3, 23.8); the second (1 bar) takes the middle and is
    // labelled below right, at (R + 0.7, B - 0.5) = (14.2, 24.0) (L 12, R 13.5, B 27.5 - 3 = 24.5).
    const std::string sign(1, static_cast<char>(181));
    EXPECT_EQ(log.find("2" + sign + "20").size(), 1u);
    EXPECT_EQ(log.find("1" + sign + "14").size(), 1u);
    // The leaders: one per bar, from the dot to its group's meeting point (row 31's pen).
    const auto leaders = Lines(13);
    EXPECT_EQ(leaders.size(), 9u);
    const double row = bottom;
    for (const detailtest::Polyline& l : {detailtest::Polyline{{xl + 0.05, row}, {11.3, 23.8}},
                                          detailtest::Polyline{{xr - 0.05, row}, {11.3, 23.8}},
                                          detailtest::Polyline{{xl + w / 2, row}, {14.2, 24.0}}})
        EXPECT_TRUE(std::any_of(leaders.begin(), leaders.end(),
                                [&](const detailtest::Polyline& m) { return detailtest::SamePolyline(m, l, 1e-4); }))
            << l[0].x << " " << l[0].y;
}

// Every section shape with three labels on each of its top and bottom rows (positions 2, 3, 4, 6 and, where it
// shares one of them, 7) and one on each row between: each bar has one leader, from its dot, and no text prints over
// another text or a mark ring. The bars' order interleaves the groups, so leaders may cross here (the fewest the
// order allows are checked on a rectangle below).
TEST_F(BeamSectionTest, EveryBarHasOneLeaderAndNoLabelPrintsOverAnotherOnAnySectionShape)
{
    struct Shape {
        const char* name;
        int16_t type;
        std::array<float, 5> dims;
        int16_t kind;
    };
    for (const Shape& shape : {Shape{"rectangle", 1, {0, 0, 30, 0, 60}, 1}, Shape{"shallow rectangle", 4, {0, 0, 40, 0, 30}, 1},
                               Shape{"tee", 2, {0, 60, 30, 70, 15}, 1}, Shape{"ell", 3, {0, 60, 30, 70, 15}, 1},
                               Shape{"rib", 5, {0, 52, 12, 30, 6}, 2}, Shape{"rib on blocks", 6, {0, 0, 12, 0, 30}, 2},
                               Shape{"strip", 7, {0, 0, 100, 0, 20}, 3}}) {
        SCOPED_TRACE(shape.name);
        recorder.reset();
        // Covers of 3 at the top and bottom: a rib's mesh then lies inside its 6 cm topping, under its top face.
        structure::BeamRecord beam = Beam("B1", shape.type, shape.dims, 0, shape.kind);
        for (auto& c : beam.Settings.Cover) c = {2, 2, 3, 3};
        writeBeams({beam});
        std::vector<beams::BarRecord> bars;
        int16_t mark = 1;
        int total = 0;
        const bool flanged = shape.type == 2 || shape.type == 3;
        for (int16_t position = 1; position <= 7; ++position) {
            const bool between = position == 1 || position == 5 || (position == 7 && flanged);
            for (int16_t count : between ? std::vector<int16_t>{2} : std::vector<int16_t>{2, 1, 3}) {
                bars.push_back(Bar(mark++, position, count, 12, {1, 13}));
                total += count;
            }
        }
        writeBars("B1", bars);
        surfaceKind = SurfaceKind::SheetPicture;
        SectionArgs a = Args("B1");
        details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        const std::vector<std::string> faults = drawcheck::CheckTexts(recorder.calls(), {-1e6, -1e6, 1e6, 1e6});
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << all;
        std::vector<drawing::PointW> dots;
        for (const auto& c : recorder.calls())
            if (c.op == drawing::RecordingSurface::Op::Circle && c.filled && c.pen.number == 7)
                dots.push_back(c.points[0]);
        // Row 31's other lines (a rib's mesh and block leaders) start elsewhere.
        int fromDots = 0;
        for (const detailtest::Polyline& l : Lines(13))
            fromDots += l.size() == 2 && std::any_of(dots.begin(), dots.end(), [&](drawing::PointW d) { return Near(d, l[0], 1e-5); });
        EXPECT_EQ(fromDots, total);
    }
}

// Crowded top layers on every shape a section labels bar by bar: the top row holds two continuous corner bars,
// a support bar between them and two more groups, a second layer below it, and the cut stands near a support or
// in the span. The drawing check then finds no dot without its one leader, none with two, no leader crossing
// another or over a dot where the bars' order allows, and no label over another.
TEST_F(BeamSectionTest, CrowdedTopLayersOfEveryShapeReadBarByBar)
{
    struct Shape {
        const char* name;
        int16_t type;
        std::array<float, 5> dims;
        int16_t kind;
        int16_t stirrupsSideBySide;
    };
    struct Top {
        const char* name;
        std::vector<std::pair<int16_t, int16_t>> groups;   // position, count
    };
    const std::vector<Shape> shapes = {{"rectangle", 1, {0, 0, 25, 0, 60}, 1, 1},
                                       {"wide rectangle, two stirrups", 1, {0, 0, 60, 0, 60}, 1, 2},
                                       {"shallow rectangle", 4, {0, 0, 40, 0, 30}, 1, 1},
                                       {"tee", 2, {0, 60, 30, 70, 15}, 1, 1},
                                       {"ell", 3, {0, 60, 30, 70, 15}, 1, 1},
                                       {"strip", 7, {0, 0, 100, 0, 20}, 3, 1}};
    const std::vector<Top> tops = {
        {"five top dots: corners, a support bar, two singles", {{3, 2}, {2, 1}, {2, 1}, {3, 1}, {6, 3}}},
        {"corners, three and two inside, a second layer of three", {{3, 2}, {2, 3}, {2, 2}, {1, 3}, {6, 4}, {5, 2}}},
        {"single bars in every group", {{3, 1}, {2, 1}, {3, 1}, {2, 1}, {3, 1}, {1, 1}, {1, 1}, {6, 2}, {4, 1}}},
        {"a second layer of two groups", {{3, 2}, {2, 2}, {1, 2}, {1, 1}, {6, 3}, {7, 2}}},
    };
    for (const Shape& shape : shapes)
        for (const Top& top : tops)
            for (float cut : {30.0f, 300.0f, 570.0f}) {
                SCOPED_TRACE(std::string(shape.name) + ", " + top.name + ", cut at " + std::to_string(cut));
                recorder.reset();
                structure::BeamRecord beam = Beam("B1", shape.type, shape.dims, 0, shape.kind);
                for (int s = 1; s <= 2; ++s) beam.StirrupGroups(s, 1) = shape.stirrupsSideBySide;
                writeBeams({beam});
                std::vector<beams::BarRecord> bars;
                int16_t mark = 1;
                for (const auto& [position, count] : top.groups) bars.push_back(Bar(mark++, position, count, 16, {1, 13}));
                writeBars("B1", bars);
                surfaceKind = SurfaceKind::SheetPicture;
                SectionArgs a = Args("B1", 1, cut);
                details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
                std::vector<std::string> faults = drawcheck::CheckTexts(recorder.calls(), {-1e6, -1e6, 1e6, 1e6});
                for (std::string& f : drawcheck::CheckLeaders(recorder.calls())) faults.push_back(std::move(f));
                for (std::string& f : drawcheck::CheckDots(recorder.calls())) faults.push_back(std::move(f));
                std::string all;
                for (const std::string& f : faults) all += "\n  " + f;
                EXPECT_TRUE(faults.empty()) << all;
            }
}

// Leaders of one label crossing another's, counted on what the picture received: row 31's two-point lines from a
// bar dot, grouped by their far end (the label's meeting point).
static int LeaderCrossings(const std::vector<drawing::RecordingSurface::Call>& calls, const std::vector<detailtest::Polyline>& lines)
{
    std::vector<drawing::PointW> dots;
    for (const auto& c : calls)
        if (c.op == drawing::RecordingSurface::Op::Circle && c.filled) dots.push_back(c.points[0]);
    std::vector<detailtest::Polyline> leaders;
    for (const detailtest::Polyline& l : lines)
        if (l.size() == 2 && std::any_of(dots.begin(), dots.end(), [&](drawing::PointW d) { return Near(d, l[0], 1e-5); }))
            leaders.push_back(l);
    auto side = [](drawing::PointW p, drawing::PointW q, drawing::PointW r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    int count = 0;
    for (std::size_t i = 0; i < leaders.size(); ++i)
        for (std::size_t j = i + 1; j < leaders.size(); ++j) {
            const auto &s = leaders[i], &t = leaders[j];
            if (Near(s[1], t[1], 1e-5)) continue;   // one label's fan
            const double d1 = side(s[0], s[1], t[0]), d2 = side(s[0], s[1], t[1]);
            const double d3 = side(t[0], t[1], s[0]), d4 = side(t[0], t[1], s[1]);
            count += d1 * d2 < 0 && d3 * d4 < 0;
        }
    return count;
}

TEST_F(BeamSectionTest, LeadersCrossOnlyWhereTheBarsOrderForcesIt)
{
    // The top row of a rectangle: position 3's groups take slots first, then position 2's. The labels stand above
    // the section, outside the row's ends. A group holding both row ends spans a triangle (its meeting point and
    // the two ends) over every bar between them: a leader from a label outside it to a bar inside crosses one of
    // its two sides. So the fewest crossings are the bars between the ends that other labels own, each crossing
    // once (the end group labelled on one side, the rest on the other); single bars at the ends and in the middle
    // need none.
    struct Case {
        const char* name;
        std::vector<int16_t> position3, position2;   // the groups' bar counts
        int crossings;
    };
    for (const Case& c : {Case{"one bar at either end", {1}, {1}, 0},
                          Case{"two ends and the middle", {1, 1}, {1}, 0},
                          Case{"continuous at the corners, two support bars inside", {2}, {2}, 2},
                          Case{"two and three bars of one position", {2, 3}, {}, 3},
                          Case{"corners, then two and one inside", {2}, {2, 1}, 3}}) {
        SCOPED_TRACE(c.name);
        recorder.reset();
        writeBeams({Beam("B1", 1, {0, 0, 30, 0, 60})});
        std::vector<beams::BarRecord> bars;
        int16_t mark = 1;
        for (int16_t count : c.position2) bars.push_back(Bar(mark++, 2, count, 16, {1, 13}));
        for (int16_t count : c.position3) bars.push_back(Bar(mark++, 3, count, 12, {1, 13}));
        writeBars("B1", bars);
        surfaceKind = SurfaceKind::SheetPicture;
        SectionArgs a = Args("B1");
        details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        EXPECT_EQ(LeaderCrossings(recorder.calls(), Lines(13)), c.crossings);
    }
}

// The section a detailer builds from: near support B the top row holds two continuous bars and two support bars.
// The continuous bars hold the stirrup's upper corners, the support bars stand between them.
TEST_F(BeamSectionTest, TheCornerDotsBelongToTheContinuousBars)
{
    writeBeams({Beam("B1", 1, {0, 0, 30, 0, 60})});
    // The support bar is stored first; the cut 50 cm before joint 2 (at 12 units) crosses both.
    writeBars("B1", {Bar(1, 2, 2, 16, {10, 13}), Bar(2, 3, 2, 12, {1, 13}), Bar(3, 6, 3, 14, {1, 13})});
    detailtest::TextLog log;
    surfaceKind = SurfaceKind::SheetPicture;
    SectionArgs a = Args("B1", 1, 550);
    details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    // Stirrup corners as above: x 12.1 and 13.35, the top row 0.05 under 27.3.
    const double top = 27.25;
    const drawing::PointW left{12.15, top}, right{13.30, top};
    std::vector<drawing::PointW> ends;   // the far end of each corner's leader
    std::vector<drawing::PointW> inner;
    for (const detailtest::Polyline& l : Lines(13)) {
        if (l.size() != 2 || std::fabs(l[0].y - top) > 1e-5) continue;
        if (Near(l[0], left, 1e-5) || Near(l[0], right, 1e-5)) ends.push_back(l[1]);
        else inner.push_back(l[1]);
    }
    ASSERT_EQ(ends.size(), 2u);
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_TRUE(Near(ends[0], ends[1], 1e-5));
    // Each fan leads to the label whose mark ring stands nearest its end: the continuous bars' mark 2 (a mark's
    // number stands centred on its ring's centre, by code 5).
    const auto ring = [&](const std::string& mark) {
        const auto found = log.find(mark);
        return found.empty() ? drawing::PointW{1e9, 1e9} : AnchorOf(found.front(), 5);
    };
    const auto dist = [](drawing::PointW p, drawing::PointW q) { return std::hypot(p.x - q.x, p.y - q.y); };
    EXPECT_LT(dist(ends[0], ring("2")), dist(ends[0], ring("1")));
    EXPECT_LT(dist(inner[0], ring("1")), dist(inner[0], ring("2")));
    const std::string sign(1, static_cast<char>(181));
    EXPECT_EQ(log.find("2" + sign + "12").size(), 1u);
    EXPECT_EQ(log.find("2" + sign + "16").size(), 1u);
    // The bottom row's three bars are one group: the ends and the middle.
    EXPECT_EQ(log.find("3" + sign + "14").size(), 1u);
    // Nothing prints over another text or a mark ring.
    const auto faults = drawcheck::CheckTexts(recorder.calls(), {-1e6, -1e6, 1e6, 1e6});
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << all;
}

TEST_F(BeamSectionTest, WithTwoStirrupsTheMiddleBarMovesToTheRightStirrupsLeftLegOncePerPass)
{
    structure::BeamRecord b = Beam("B1", 1, {0, 0, 60, 0, 60});
    b.StirrupGroups(1, 1) = 2;
    writeBeams({b});
    writeBars("B1", {Bar(1, 2, 3, 16, {1, 13}), Bar(2, 6, 2, 16, {1, 13})});
    surfaceKind = SurfaceKind::SheetPicture;
    SectionArgs a = Args("B1");
    details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    std::vector<drawing::PointW> dots;
    for (const auto& c : recorder.calls())
        if (c.op == drawing::RecordingSurface::Op::Circle && c.filled) dots.push_back(c.points[0]);
    // Width 3.0 on the sheet: first stirrup 12.1 .. 15 - 1 - 0.15 = 13.85; second 12 + 1 + 0.1 = 13.1 .. 14.85.
    // Row 12.1 .. 14.85; the middle slot (13.475) lies right of the second stirrup's left leg (13.1): moved to
    // 13.05.
    ASSERT_EQ(dots.size(), 5u);
    EXPECT_NEAR(dots[0].x, 12.15, 1e-5);
    EXPECT_NEAR(dots[1].x, 14.8, 1e-5);
    EXPECT_NEAR(dots[2].x, 13.05, 1e-5);
}

// --- the write-back ----------------------------------------------------------------------------------------------

TEST_F(BeamSectionTest, OnlyPlacingABeamStoresItsStirrupsAndOnlyTheirRecordChanges)
{
    writeBeams({Beam("B1", 1, {0, 0, 30, 0, 60}), Beam("B2", 7, {0, 0, 100, 0, 20})});
    const std::vector<beams::BarRecord> bars = {Bar(1, 2, 2, 16, {1, 13}), Bar(2, 6, 2, 20, {1, 13})};
    // A drawing for any purpose, and a section placed on its own, leave the bar file alone; a beam's placement
    // adds the stirrup.
    enum class Step { Draw, PlaceSection, PlaceBeam };
    for (Step step : {Step::Draw, Step::PlaceSection, Step::PlaceBeam}) {
        SCOPED_TRACE(static_cast<int>(step));
        writeBars("B1", bars);
        const std::string before = project.read("I_B1.1");
        surfaceKind = SurfaceKind::Measure;
        SectionArgs a = Args("B1");
        if (step == Step::Draw) {
            for (drawing::DetailPurpose purpose : {drawing::DetailPurpose::SheetRedraw, drawing::DetailPurpose::Plot,
                                               drawing::DetailPurpose::PlaceBeamSections, drawing::DetailPurpose::Place}) {
                drawing::DrawContext c = drawing::EditorValuesOn(On(surfaceKind));
                c.purpose = purpose;
                details::DrawBeamSection(c, a);
            }
        } else {
            details::StoreBeamSectionRecords(a, step == Step::PlaceBeam ? details::PlacedSectionRecords::StirrupsAndMeshRow
                                                                        : details::PlacedSectionRecords::MeshRow);
        }
        const std::string after = project.read("I_B1.1");
        if (step != Step::PlaceBeam) {
            EXPECT_EQ(after, before);
            continue;
        }
        ASSERT_EQ(after.size(), before.size() + 335);
        EXPECT_EQ(after.substr(0, before.size()), before);
        const beams::BarRecord r = readBars("I_B1.1")[2];
        EXPECT_EQ(r.Flag, '1');
        EXPECT_EQ(r.Origin, 2);
        EXPECT_EQ(r.BarClass, 2);
        EXPECT_EQ(r.BarSpan, 1);
        EXPECT_EQ(r.BarNumber, 7);
        EXPECT_EQ(r.SectionVariant, 1);
        ASSERT_EQ(r.PointCount, 9);
        // Right leg 60 - 4 - 5 = 51 (code 8 to point 4), bottom 30 - 2 - 3 = 25 (code 5 to point 5), hook 5.
        const std::vector<std::array<float, 3>> codes = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {8, 51, 4},
                                                         {5, 25, 5}, {0, 0, 0}, {4, 5, 9}, {0, 0, 0}};
        for (int i = 1; i <= 9; ++i) {
            EXPECT_EQ(r.PointCodes(i), codes[static_cast<std::size_t>(i - 1)][0]) << i;
            EXPECT_EQ(r.PointValues(i, 1), codes[static_cast<std::size_t>(i - 1)][1]) << i;
            EXPECT_EQ(r.PointValues(i, 2), codes[static_cast<std::size_t>(i - 1)][2]) << i;
        }
        EXPECT_NEAR(r.PointX(3), 12.1, 1e-5);
        EXPECT_NEAR(r.PointY(3), 27.3, 1e-5);
    }
    // The strip's bar line: two points, codes 3 (0, 2) and 8 (0, 0).
    writeBars("B2", {});
    details::StoreBeamSectionRecords(Args("B2"), details::PlacedSectionRecords::StirrupsAndMeshRow);
    const auto strip = readBars("I_B2.1");
    ASSERT_EQ(strip.size(), 1u);
    ASSERT_EQ(strip[0].PointCount, 2);
    EXPECT_EQ(strip[0].PointCodes(1), 3);
    EXPECT_EQ(strip[0].PointValues(1, 2), 2);
    EXPECT_EQ(strip[0].PointCodes(2), 8);
    EXPECT_NEAR(strip[0].PointY(1), 27.5 - 1.0 + 0.25 + 0.05, 1e-5);   // bottom + bottom cover + inset
}

TEST_F(BeamSectionTest, StoredLengthsDoNotDependOnWhereTheDrawingSits)
{
    for (float scale : {20.0f, 50.0f, 12.5f}) {
        std::vector<std::vector<float>> lengths;
        for (auto [x, y] : std::vector<std::pair<float, float>>{{10, 30}, {1000, 800}, {-333.3f, 77.7f}}) {
            writeBeams({Beam("B1", 1, {0, 0, 33.3f, 0, 61.7f})});
            writeBars("B1", {});
            SectionArgs a = Args("B1");
            a.originX = x;
            a.originY = y;
            a.scale = scale;
            details::StoreBeamSectionRecords(a, details::PlacedSectionRecords::StirrupsAndMeshRow);
            const beams::BarRecord r = readBars("I_B1.1").at(0);
            lengths.push_back({r.PointValues(5, 1), r.PointValues(6, 1), r.PointValues(8, 1)});
        }
        // 61.7 - 9 = 52.7 -> 53; 33.3 - 5 = 28.3 -> 29; the hook 5 at every scale.
        for (const auto& l : lengths) EXPECT_EQ(l, (std::vector<float>{53, 29, 5})) << scale;
    }
    EXPECT_EQ(details::StirrupSegmentLength(28.3, 0), 29);
    EXPECT_EQ(details::StirrupSegmentLength(28.00005, 0), 28);
    EXPECT_EQ(details::StirrupSegmentLength(3, 4), 5);
}

TEST_F(BeamSectionTest, SavedSectionBarsChooseTheirRecordByMarkThenAFreeOneThenTheEnd)
{
    writeBeams({Beam("B1", 1, {0, 0, 30, 0, 60})});
    details::DrawnBar bar;
    bar.x = {1, 2};
    bar.y = {3, 4};
    bar.codes = {3, 8};
    bar.value1 = {0, 0};
    bar.value2 = {2, 0};
    beams::BarRecord section = Bar(7, 0, 0, 0, {9, 9, 9});
    section.Origin = 2;
    section.BarText = std::string(30, 'T');
    beams::BarRecord freed = Bar(5, 2, 2, 16, {1, 13});
    freed.Flag = '0';
    struct Case {
        std::vector<beams::BarRecord> file;
        int16_t mark;
        std::size_t record;   // 0-based index written
        std::size_t size;
    };
    const beams::BarRecord detailing = Bar(7, 2, 2, 16, {1, 13});
    for (const Case& c : {Case{{detailing, freed, section}, 7, 2, 3},     // the origin-2 record of the mark
                          Case{{detailing, freed, section}, 9, 1, 3},     // else the first free one
                          Case{{detailing, section}, 9, 2, 3},            // else one past the end
                          Case{{}, 9, 0, 1}}) {                           // an empty file: record 1
        writeBars("B1", c.file);
        details::SaveBeamSectionBars(state::Project.Path, "S1", "B1", 2, 1, c.mark, bar);
        const auto out = readBars("I_B1.1");
        ASSERT_EQ(out.size(), c.size) << c.mark;
        const beams::BarRecord& r = out[c.record];
        EXPECT_EQ(r.BarNumber, c.mark);
        EXPECT_EQ(r.PointCount, 2);
        EXPECT_EQ(r.BarSpan, 2);
        EXPECT_EQ(r.Origin, 2);
        if (c.record < c.file.size()) {
            // Every field not written keeps what the record held.
            EXPECT_EQ(r.BarText, c.file[c.record].BarText);
            EXPECT_EQ(r.PointX(3), c.file[c.record].PointX(3));
            EXPECT_EQ(r.BarDiameter, c.file[c.record].BarDiameter);
        }
        for (std::size_t i = 0; i < c.file.size(); ++i)
            if (i != c.record) { EXPECT_EQ(out[i], c.file[i]) << i; }
    }
    // An unknown slab names no file.
    details::SaveBeamSectionBars(state::Project.Path, "S9", "B1", 4, 1, 7, bar);
    EXPECT_FALSE(std::filesystem::exists(project.file("I_B1.0")));
}

TEST_F(BeamSectionTest, MainRibBarsGoToTheGivenRecordWithTheFirstValueRoundedUp)
{
    details::DrawnBar bar;
    bar.x = {1, 2, 3};
    bar.y = {1, 1, 2};
    bar.codes = {3, 5, 0};
    bar.value1 = {28.3f, 28.5f, 0};
    bar.value2 = {2.7f, 3, 0};
    int16_t record = 0;
    details::SaveMainRipSectionBars(state::Project.Path, "S1", record, 2, 172, 11, bar);
    EXPECT_EQ(record, 1);
    auto rib = readBars("IMRip.1");
    ASSERT_EQ(rib.size(), 1u);
    EXPECT_EQ(rib[0].PointValues(1, 1), 28);   // Int(x + 0.6)
    EXPECT_EQ(rib[0].PointValues(2, 1), 29);
    EXPECT_FLOAT_EQ(rib[0].PointValues(1, 2), 2.7f);
    EXPECT_EQ(rib[0].BarLength, 172);
    EXPECT_EQ(rib[0].SectionVariant, 2);
    EXPECT_EQ(rib[0].Origin, 2);
    record = 3;
    details::SaveMainRipSectionBars(state::Project.Path, "S1", record, 1, 100, 12, bar);
    EXPECT_EQ(record, 3);
    rib = readBars("IMRip.1");
    ASSERT_EQ(rib.size(), 3u);
    record = 0;
    details::ClearMainRipSectionBars(state::Project.Path, "S1", record);
    EXPECT_EQ(record, 1);
    EXPECT_EQ(readBars("IMRip.1")[0].Flag, '0');
    EXPECT_TRUE(readBars("IMRip.1")[2].isLive());
}

TEST_F(BeamSectionTest, FindBeamByNameIgnoresCaseAndBlanksAndSkipsFreeRecords)
{
    structure::BeamRecord gone = Beam("B7", 1, {0, 0, 30, 0, 60});
    gone.Flag = "0";
    writeBeams({Beam("B1", 1, {0, 0, 30, 0, 60}), gone, Beam("b7", 1, {0, 0, 25, 0, 60})});
    const int f = platform::FreeFile();
    platform::OpenRandom(f, project.file("BEAMS.1"), structure::BeamRecordLength);
    struct Case {
        std::string slab, beam;
        long count;
        int16_t found;
    };
    for (const Case& c : {Case{"S1", " B7 ", 3, 3}, Case{"S1", "b1", 3, 1}, Case{"S1", "B7", 2, 0},
                          Case{"", "B1", 3, 0}, Case{"S1", "  ", 3, 0}, Case{"S1", "B1", 0, 0}}) {
        std::string slabName = c.slab, beamName = c.beam;
        int16_t found = -1;
        details::FindBeamByName(f, c.count, slabName, beamName, found);
        EXPECT_EQ(found, c.found) << c.beam;
        EXPECT_EQ(beamName, platform::Trim(c.beam));
    }
    platform::Close(f);
}

// A beam the bar detailing refused keeps its best attempt: 13 Ø20 in the bottom row of a 30 cm web (26 cm of bars
// in 30 − 2 − 3 − 1.6 = 23.4) cannot stand side by side. Its section draws every dot at least as large as its bar,
// 2.0 / 2 cm at 1:20 = 0.05, so the dots overlap rather than look buildable; a buildable row keeps dots apart.
TEST_F(BeamSectionTest, NoDotIsDrawnSmallerThanItsBar)
{
    for (int count : {13, 3}) {
        SCOPED_TRACE(count);
        writeBeams({Beam("B1", 1, {0, 0, 30, 0, 60})});
        writeBars("B1", {Bar(1, 3, 2, 12, {1, 13}), Bar(2, 6, static_cast<int16_t>(count), 20, {1, 13})});
        recorder.reset();
        surfaceKind = SurfaceKind::SheetPicture;
        SectionArgs a = Args("B1");
        details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        std::vector<std::pair<drawing::PointW, double>> bottom;
        double lowest = 1e9;
        for (const auto& c : recorder.calls())
            if (c.op == drawing::RecordingSurface::Op::Circle && c.filled) lowest = std::min(lowest, c.points[0].y);
        for (const auto& c : recorder.calls())
            if (c.op == drawing::RecordingSurface::Op::Circle && c.filled && std::fabs(c.points[0].y - lowest) < 1e-6)
                bottom.push_back({c.points[0], c.radius});
        ASSERT_EQ(bottom.size(), static_cast<std::size_t>(count));
        bool overlap = false;
        for (std::size_t i = 0; i < bottom.size(); ++i) {
            EXPECT_GE(bottom[i].second, 2.0 / 2 / 20 - 1e-6);
            for (std::size_t j = i + 1; j < bottom.size(); ++j)
                overlap |= std::hypot(bottom[i].first.x - bottom[j].first.x, bottom[i].first.y - bottom[j].first.y) <
                           bottom[i].second + bottom[j].second;
        }
        EXPECT_EQ(overlap, count == 13);
    }
}
