// The figures of detailed bars read as a fixer reads them: one figure on each straight run, standing on the run
// it measures, and the figures of a bar adding up to the length its label prints, whatever the length's rounding.
// The same figures in the elevation, in the bar editor's picture and in the schedule's bar sketch.
#include "bars_fixture.h"
#include "beams/BarEditor.h"
#include "details/BeamElevation.h"
#include "drawing/AttributeRows.h"
#include "drawing/RecordingSurface.h"
#include "quantities/report/BarSketch.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace beams;
using bartest::Arranged;
using bartest::Beam;

namespace {

// One stored part of a bar: from point `from` to point `to`, its figure in cm.
struct Part {
    int from, to;
    float figure;
};

// The figured parts of a bar from its first point, each from its point to the point its figure names; a gap
// (a point with no figure before the last) ends the walk.
std::vector<Part> PartsOf(const BarRecord& bar)
{
    std::vector<Part> parts;
    for (int k = 1; k < bar.PointCount;) {
        const int to = static_cast<int>(std::lround(bar.PointValues(k, 2)));
        if (to <= k) break;
        parts.push_back({k, to, bar.PointValues(k, 1)});
        k = to;
    }
    return parts;
}

// The points a..b lie on one straight line.
bool Straight(const BarRecord& bar, int a, int b)
{
    const double ux = bar.PointX(b) - bar.PointX(a), uy = bar.PointY(b) - bar.PointY(a);
    for (int i = a + 1; i < b; ++i) {
        const double vx = bar.PointX(i) - bar.PointX(a), vy = bar.PointY(i) - bar.PointY(a);
        if (std::fabs(ux * vy - uy * vx) > 1e-6) return false;
    }
    return true;
}

// The point (x, y) lies on the segment of points a and b (within a hair).
bool OnSegment(const BarRecord& bar, int a, int b, double x, double y)
{
    const double ax = bar.PointX(a), ay = bar.PointY(a), bx = bar.PointX(b), by = bar.PointY(b);
    const double len = std::hypot(bx - ax, by - ay);
    if (len == 0) return std::hypot(x - ax, y - ay) < 1e-4;
    const double cross = std::fabs((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / len;
    const double along = ((bx - ax) * (x - ax) + (by - ay) * (y - ay)) / len;
    return cross < 1e-4 && along > -1e-4 && along < len + 1e-4;
}

std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

struct FigureCase {
    const char* name;
    std::vector<float> spans;
    int freeJoint;                          // 0: every joint supported
    float zeroRight1;                       // MomentSignPoints(1, 2)
    float bendLeft, bendRight;              // cm
    std::tuple<int, int, int, float> bars;  // index, position, count, diameter
    int roundStep;
    std::size_t bar;                        // which of the written bars
    float length;                           // the printed L, worked by hand
    std::vector<float> parts;               // the stored figures, one per straight run, first point on
    std::vector<std::string> printed;       // what the elevation writes on the bar
};

// The beams, worked by hand. Joints from x = 1 unit (50 cm a unit), supports 30 cm wide (0.3 units either side),
// covers 2.5 cm at the ends (0.05 units), development length 30 cm. Lengths: the polyline in cm rounded by
// Int(x + 0.6), then up to the project's step; each figure the run in cm rounded up to the whole cm; what the
// figures and the rounding leave between their sum and the length goes to the longest run.
const std::vector<FigureCase>& Cases()
{
    static const std::vector<FigureCase> cases = {
        // Spans 400 and 520 (joints 1, 9, 19.4), top bars over support B, both neighbours supported: a third of
        // each span either side of the joint, 133.3 + 173.3 = 306.7 cm from x 6.333 to 12.467, one straight run.
        // Length Int(307.3) = 307, 310 in steps of 5; its one figure 307 becomes 310. A straight bar without
        // end legs prints no figure of its own: its label's L is its length.
        {"support bar between supported spans", {400, 520}, 0, 0, 0, 0, {2, 2, 3, 16}, 5, 0, 310, {310}, {}},
        // Span 400 and a 150 cm cantilever (joints 1, 9, 12, joint 3 free), zero point of span 1 at 320 cm: the
        // bar over B runs from max(400/3, 400 - 320 + 30) = 133.3 cm left of B to the tip less the cover (x 6.333
        // to 11.95: 280.8 cm), then bends down 20 cm. Length 300.8 -> Int(301.4) = 301 -> 305. Figures 281 + 20 =
        // 301: the run takes the 4 cm: 285 + 20.
        {"support bar over a cantilever, bent at the tip", {400, 150}, 3, 320, 0, 20, {2, 2, 3, 16}, 5, 0, 305,
         {285, 20}, {"285", "20"}},
        // Spans 400 and 400 (joints 1, 9, 17), bottom bars with 15 cm legs up at the beam's ends. Span 1: the leg,
        // then from the outer face less the cover (x 0.75) to the far face of B (9.3): 427.5 cm. Length 442.5 ->
        // Int(443.1) = 443 -> 445; figures 15 + 428 = 443: 15 + 430.
        {"bottom bar with a leg, first span", {400, 400}, 0, 0, 15, 15, {1, 6, 3, 12}, 5, 0, 445, {15, 430},
         {"15", "430"}},
        // Span 2: from the near face of B (8.7) to the end (17.25): 427.5 cm, then the leg: the same figures.
        {"bottom bar with a leg, last span", {400, 400}, 0, 0, 15, 15, {2, 6, 3, 12}, 5, 0, 445, {430, 15},
         {"430", "15"}},
        // Span 1's top bar of two spans of 400, a 15 cm hook down at the outer end, then from x 0.75 to the
        // development length short of B (9 - 0.6 = 8.4): 382.5 cm. Length 397.5 -> Int(398.1) = 398 -> 400;
        // figures 15 + 383 = 398: 15 + 385.
        {"top bar with a hook", {400, 400}, 0, 0, 15, 0, {1, 3, 2, 12}, 5, 0, 400, {15, 385}, {"15", "385"}},
        // The cantilever's own steel: span 400 then a 150 cm cantilever; the bottom bar of span 1 runs from the
        // outer face (0.75) on to the tip less the cover (11.95): 560 cm, one straight run; in steps of 10 the
        // length is 560 and so is its figure. With a 15 cm leg at the start: 575 -> Int(575.6) = 575 -> 580,
        // figures 15 + 560 = 575: 15 + 565.
        {"bottom bar running out over a cantilever", {400, 150}, 3, 0, 15, 0, {1, 6, 3, 12}, 10, 0, 580,
         {15, 565}, {"15", "565"}},
    };
    return cases;
}

structure::BeamRecord CaseBeam(const FigureCase& c)
{
    structure::BeamRecord b = Beam(c.spans);
    if (c.freeJoint > 0) b.JointKind(c.freeJoint) = structure::JointFree;
    b.MomentSignPoints(1, 2) = c.zeroRight1;
    b.Settings.EndBendLeft[0] = c.bendLeft;
    b.Settings.EndBendRight[0] = c.bendRight;
    return b;
}

} // namespace

TEST(BarFigures, EachStraightRunCarriesOneFigureAndTheFiguresAddUpToTheLength)
{
    for (const FigureCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        structure::BeamRecord b = CaseBeam(c);
        auto [index, position, count, diameter] = c.bars;
        const DetailingResult r = DetailBeam(b, Arranged({{index, position, count, diameter}}), c.roundStep);
        ASSERT_GT(r.bars.size(), c.bar);
        const BarRecord& bar = r.bars[c.bar];
        EXPECT_EQ(bar.BarLength, c.length);

        // The stored parts run from the first point to the last, one on each straight run.
        const std::vector<Part> parts = PartsOf(bar);
        ASSERT_FALSE(parts.empty());
        EXPECT_EQ(parts.front().from, 1);
        EXPECT_EQ(parts.back().to, bar.PointCount);
        std::vector<float> figures;
        float sum = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            figures.push_back(parts[i].figure);
            sum += parts[i].figure;
            EXPECT_TRUE(Straight(bar, parts[i].from, parts[i].to)) << "part " << i << " bends";
            if (i + 1 < parts.size()) {
                EXPECT_FALSE(Straight(bar, parts[i].from, parts[i + 1].to)) << "parts " << i << " and " << i + 1
                                                                            << " lie on one line";
            }
        }
        EXPECT_EQ(figures, c.parts);
        EXPECT_EQ(sum, c.length);

        // The elevation writes the figures on the runs they measure.
        const std::vector<details::SegmentFigure> printed = details::BarSegmentFigures(bar);
        std::vector<std::string> texts;
        for (const details::SegmentFigure& f : printed) {
            texts.push_back(f.text);
            const auto part = std::find_if(parts.begin(), parts.end(), [&](const Part& p) {
                return OnSegment(bar, p.from, p.to, f.x, f.y);
            });
            ASSERT_NE(part, parts.end()) << f.text << " stands on no run of the bar";
            EXPECT_EQ(f.text, std::to_string(static_cast<int>(part->figure))) << "a figure on another run";
        }
        EXPECT_EQ(texts, c.printed);

        // The bar editor's picture writes the same figures.
        structure::BeamRecord drawn = b;
        drawn.DetailFrame = r.frame;
        bareditor::AttributeRows at{};
        drawing::RecordingSurface rec;
        std::vector<std::string> editor;
        bareditor::DrawBeamIron(rec, drawn, {bar}, at, {}, [&](const bareditor::Label& l) {
            if (l.row == drawing::AttrRow::ElevationBarFigures) editor.push_back(l.text);
        });
        EXPECT_EQ(Sorted(editor), Sorted(c.printed));

        // The schedule's sketch writes every stored figure whose code it writes: the parts, the straight bar's
        // length among them.
        const platform::Record record = bar.toRecord();
        const std::string bytes(record.bytes().begin(), record.bytes().end());
        quantities::report::SketchShape shape;
        int origin = 0;
        ASSERT_TRUE(quantities::report::BeamBarShape({bytes}, bar.BarNumber, shape, origin));
        float sketched = 0;
        for (int k = 0; k < shape.count(); ++k) {
            const int code = shape.code[static_cast<std::size_t>(k)];
            if (code >= 9 && code <= 12) continue;   // the codes a sketch writes no figure for
            sketched += shape.value1[static_cast<std::size_t>(k)];
        }
        EXPECT_EQ(sketched, c.length);
    }
}

// A leg changed in the bar editor: the figures are measured again and fitted to the new length as the detailing
// fits them.
TEST(BarFigures, ALengthChangedInTheEditorKeepsTheFiguresAddingUp)
{
    const FigureCase& c = Cases()[4];   // the top bar with a 15 cm hook, 15 + 385, L 400
    structure::BeamRecord b = CaseBeam(c);
    auto [index, position, count, diameter] = c.bars;
    BarRecord bar = DetailBeam(b, Arranged({{index, position, count, diameter}}), c.roundStep).bars.at(0);
    // The hook made 25 cm: 25 + 382.5 = 407.5 -> Int(408.1) = 408 -> 410 in steps of 5; the figures 25 + 383 =
    // 408 leave 2 for the run: 25 + 385.
    ASSERT_TRUE(bareditor::ChangeSectionLength(bar, 1, 25, 50, 2, 5));
    EXPECT_EQ(bar.BarLength, 410.0f);
    ASSERT_EQ(PartsOf(bar).size(), 2u);
    EXPECT_EQ(bar.PointValues(1, 1), 25.0f);
    EXPECT_EQ(bar.PointValues(2, 1), 385.0f);
}
