// The detailing as the settings allow: beams worked by hand, every layer's clear distance read off the laid bars at
// every section by a rule of this test's own (a checker's reading of the bar drawing, not the detailing's
// routine), the remedies where a layer is crowded, the refusal only where no arrangement exists, and the steel a
// joint is given counted from the bars anchored across it.
#include "bars_fixture.h"
#include "beams_fixture.h"

#include "beams/BarDetailing.h"
#include "beams/LongDeflection.h"
#include "beams/SectionDesign.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>

using namespace beams;
using bartest::FullCatalogue;
using bartest::TwentyBySixtyBeam;

namespace {

constexpr double Pi = 3.14159265358979;

double Area(int count, double diameterMm) { return count * Pi * diameterMm * diameterMm / 400.0; }

// A crowded layer as a checker finds it on the bar drawing.
struct Crowded {
    double x = 0;   // cm from joint 1
    bool top = true;
    int layer = 1;
    int bars = 0;
    double clear = 0;   // cm between the bars
};

// The row a live bar lies in at a cut x (0 top, 1 second top, 2 bottom, 3 second bottom, -1 none): a straight bar
// in its layer's row (positions 1 / 2, 3 top; 6 / 5 bottom); a bent-up bar on its upper level in the top row, on
// its lower level in the bottom row, on an inclined leg in neither (a bar cut straight lies on one level, in the
// bottom row).
int RowAt(const BarRecord& b, double x)
{
    int row = -1;
    if (b.Position == 4) {
        double hi = -1e9, lo = 1e9, y = 0;
        for (int k = 1; k <= b.PointCount; ++k) {
            hi = std::max(hi, static_cast<double>(b.PointY(k)));
            lo = std::min(lo, static_cast<double>(b.PointY(k)));
        }
        // The level at x: on the segment that holds x (the highest, where a segment stands upright).
        bool found = false;
        for (int k = 1; k < b.PointCount; ++k) {
            const double xa = b.PointX(k) * 50.0, xb = b.PointX(k + 1) * 50.0;
            if (x < std::min(xa, xb) - 1e-3 || x > std::max(xa, xb) + 1e-3) continue;
            const double ya = b.PointY(k), yb = b.PointY(k + 1);
            const double yx = std::fabs(xb - xa) < 1e-6 ? std::max(ya, yb) : ya + (yb - ya) * (x - xa) / (xb - xa);
            if (!found || yx > y) y = yx;
            found = true;
        }
        if (hi - lo < 1e-4) row = 2;   // cut straight
        else if (std::fabs(y - hi) < 1e-4) row = 0;
        else if (std::fabs(y - lo) < 1e-4) row = 2;
    } else {
        row = b.Position == 2 || b.Position == 3 ? 0 : b.Position == 1 ? 1 : b.Position == 6 ? 2 : b.Position == 5 ? 3 : -1;
    }
    return row;
}

// The clear distance between the bars of a row (count and diameter of each group) in a clear width (the width less
// both covers and the two stirrup legs, 0.8 cm each).
double ClearOf(const std::vector<std::pair<int, float>>& row, double width)
{
    int n = 0;
    double sum = 0;
    for (auto [c, d] : row) {
        n += c;
        sum += c * d / 10.0;
    }
    return n > 1 ? (width - sum) / (n - 1) : width - sum;
}

// The bars a cut at x meets in each row (0 top, 1 second top, 2 bottom, 3 second bottom), count and diameter, as
// they are built: a lap of two spans' top bars along the spans (position 3) or bottom bars (position 6) stands
// side by side in the first row where the row holds both at the minimum gap; else the later span's bars are cranked
// behind the others, into the second row.
std::array<std::vector<std::pair<int, float>>, 4> BuiltRows(const std::vector<BarRecord>& bars, double x, double width,
                                                          double gap)
{
    struct Held {
        int row, count, span;
        float d;
        bool laps;
    };
    std::vector<Held> held;
    for (const BarRecord& b : bars) {
        if (b.Flag != '1' || b.Origin != 1 || b.PointCount < 1) continue;
        if (x < b.PointX(1) * 50.0 - 1e-3 || x > b.PointX(b.PointCount) * 50.0 + 1e-3) continue;
        const int row = RowAt(b, x);
        if (row < 0) continue;
        const bool laps = b.BarClass == ClassSpan && (b.Position == 3 || b.Position == 6);
        held.push_back({row, b.BarCount, b.BarSpan, b.BarDiameter, laps});
    }
    std::array<std::vector<std::pair<int, float>>, 4> rows;
    for (int first : {0, 2}) {
        int low = 99, high = 0;
        std::vector<std::pair<int, float>> all;
        for (const Held& h : held)
            if (h.row == first) {
                all.push_back({h.count, h.d});
                if (h.laps) {
                    low = std::min(low, h.span);
                    high = std::max(high, h.span);
                }
            }
        if (low < high && ClearOf(all, width) < gap - 1e-4)
            for (Held& h : held)
                if (h.row == first && h.laps && h.span == high) h.row = first + 1;
    }
    for (const Held& h : held) rows[static_cast<std::size_t>(h.row)].push_back({h.count, h.d});
    return rows;
}

// Every section of the beam read as a checker reads the drawing of its bars: at a cut x every live bar whose
// polyline spans x lies in the section. Where the cut meets a bar's polyline decides its row: a straight bar lies
// in its layer's row (positions 1 / 2, 3 top; 6 / 5 bottom); a bent-up bar on its upper level in the top row, on
// its lower level in the bottom row, on an inclined leg in neither (a bar cut straight lies on one level, in the
// bottom row); lapped bars as they are built (BuiltRows). The clear distance of a row: the width less both covers,
// the two stirrup legs (0.8 cm each) and the bars, shared among the gaps.
std::vector<Crowded> CheckEverySection(const structure::BeamRecord& beam, const std::vector<BarRecord>& bars)
{
    const int n = beam.JointCount - 1;
    std::vector<double> jx(static_cast<std::size_t>(n) + 2);
    for (int j = 1; j <= n + 1; ++j) jx[static_cast<std::size_t>(j)] = 50.0 + beam.JointCoords(j, 1) - beam.JointCoords(1, 1);
    std::set<double> cuts;
    for (const BarRecord& b : bars)
        for (int k = 1; k <= b.PointCount; ++k) cuts.insert(std::round(b.PointX(k) * 50.0 * 1000) / 1000);
    for (double x = 0; x <= jx[static_cast<std::size_t>(n) + 1] + 100; x += 1) cuts.insert(x);
    std::vector<Crowded> out;
    for (double x : cuts) {
        // The span whose section it is (the stricter of two at a joint: here all spans share one section).
        int s = 1;
        while (s < n && x > jx[static_cast<std::size_t>(s) + 1]) ++s;
        const int t = beam.SectionType(s);
        const double width = beam.SectionDims(s, 2) - beam.Settings.cover(beam.Kind, 1) - beam.Settings.cover(beam.Kind, 2) - 1.6;
        const double gap = beam.Settings.MinBarGap[static_cast<std::size_t>(t - 1)];
        const auto rows = BuiltRows(bars, x, width, gap);
        for (int r = 0; r < 4; ++r) {
            int count = 0;
            for (auto [c, d] : rows[static_cast<std::size_t>(r)]) count += c;
            if (count < 1) continue;
            const double clear = ClearOf(rows[static_cast<std::size_t>(r)], width);
            if (clear < gap - 1e-4) out.push_back({x, r < 2, r % 2 + 1, count, clear});
        }
    }
    return out;
}

std::string Describe(const std::vector<Crowded>& found)
{
    std::string s;
    for (std::size_t i = 0; i < found.size() && i < 6; ++i)
        s += "\n  x " + std::to_string(found[i].x) + (found[i].top ? " top " : " bottom ") + std::to_string(found[i].layer) +
             ": " + std::to_string(found[i].bars) + " bars, " + std::to_string(found[i].clear) + " cm apart";
    return s;
}

structure::BeamRecord WithSettings(structure::BeamRecord b, float gap, float bentShare, float largest)
{
    for (std::size_t t = 0; t < 7; ++t) {
        b.Settings.MinBarGap[t] = gap;
        b.Settings.NegativeSteelPercent[t] = bentShare;
        b.Settings.MaxFillDiameter[t] = largest;
    }
    return b;
}

// The steel anchored across interior joint j (top) by the laid bars, read off the drawing: a bar that lies on the
// top from Ld before the joint's axis to Ld past it.
double AnchoredTop(const structure::BeamRecord& beam, const std::vector<BarRecord>& bars, int j, double Ld = 30)
{
    const double x = 50.0 + beam.JointCoords(j, 1) - beam.JointCoords(1, 1);
    double a = 0;
    for (const BarRecord& b : bars) {
        if (b.Position < 1 || b.Position > 3) continue;
        if (b.PointX(1) * 50.0 <= x - Ld + 1e-3 && b.PointX(b.PointCount) * 50.0 >= x + Ld - 1e-3) a += Area(b.BarCount, b.BarDiameter);
    }
    return a;
}

} // namespace

// The 20 x 60 beam with a 2.5 cm gap, diameters up to 20 and no bent-up bars. One pair of top bars crosses each
// support (the span before it's, 2 Ø12, 2.26 cm²); the lap lies past the support bars. B needs 10.27 − 2.26 = 8.01
// cm² of its own. Beside the pair (2.4 cm) the first layer of 13.4 cm takes k bars of d while k (d + 2.5) ≤ 8.5:
// two of Ø12 .. Ø16, one of Ø18 or Ø20, never 8.01 cm² (2 Ø16 give 4.02): two layers. Two bars carry at most
// 6.28; three do: 1 Ø20 + 2 Ø20 (9.42), and every three that carry it hold a Ø20 (1 Ø18 + 2 Ø18 give 7.62). With
// one bar behind they do not (2 Ø16 + 1 Ø20 give 7.16); with two behind the smallest bar in front is a Ø16:
// 2.01 + 2 × 3.14 = 8.29 (1 Ø14 + 2 Ø20 give 7.82). No layer is crowded anywhere.
TEST(BarFitting, TheTwentyBySixtyBeamWithoutBentBarsIsDetailedBuildably)
{
    const structure::BeamRecord b = WithSettings(TwentyBySixtyBeam(), 2.5f, 0, 20);
    const DetailingResult r = DetailBeamFitted(b, FullCatalogue(), 0);
    EXPECT_TRUE(r.misfits.empty());
    const ArrangedBars& a = r.arrangement.bars;
    EXPECT_EQ(a.count(3, 2), 1);
    EXPECT_EQ(a.diameter(3, 2), 16.0f);
    EXPECT_EQ(a.count(3, 1), 2);
    EXPECT_EQ(a.diameter(3, 1), 20.0f);
    structure::BeamRecord framed = b;
    framed.DetailFrame = r.frame;
    const std::vector<Crowded> crowded = CheckEverySection(framed, r.bars);
    EXPECT_TRUE(crowded.empty()) << Describe(crowded);
    // The steel each joint is given covers what the design asks there, and one pair of top bars crosses it.
    SumProvidedSteel(framed, r.bars);
    for (int j = 2; j <= 6; ++j) EXPECT_GE(framed.JointSteelProvided(j, 1), framed.JointSteelRequired(j, 1)) << j;
    for (int j = 3; j <= 5; ++j) {
        const double x = 50.0 + b.JointCoords(j, 1) - b.JointCoords(1, 1);
        int pairs = 0;
        for (const BarRecord& bar : r.bars)
            if (bar.Position == 3 && bar.PointX(1) * 50.0 <= x && x <= bar.PointX(bar.PointCount) * 50.0) ++pairs;
        EXPECT_EQ(pairs, 1) << j;
    }
}

// A stored clear distance no section could use (a damaged setting) is searched as far as 10 m: a gap wider than the
// one that fails builds nothing more, so the smaller gap offered is the one the factory gap of 5 cm gets, found in
// a few more trials; a gap that is no number or below zero offers none.
TEST(BarFitting, ADamagedClearDistanceOffersWhatAWideOneWould)
{
    const DetailingResult factory = DetailBeamFitted(TwentyBySixtyBeam(), FullCatalogue(), 0);
    ASSERT_GT(factory.settingsThatFit.minGap, 0);
    const float hostile[] = {1e30f, std::numeric_limits<float>::infinity(), 1000.0f};
    for (float gap : hostile) {
        SCOPED_TRACE(gap);
        const DetailingResult r = DetailBeamFitted(WithSettings(TwentyBySixtyBeam(), gap, 30, 18), FullCatalogue(), 0);
        EXPECT_FALSE(r.misfits.empty());
        EXPECT_FLOAT_EQ(r.settingsThatFit.minGap, factory.settingsThatFit.minGap);
        EXPECT_EQ(r.settingsThatFit.nowMinGap, gap);
        // Halving 2.0 .. 999.9 cm in tenths: at most 1 + 14 trials for the gap, as many again without bent-up bars.
        EXPECT_LE(r.settingsThatFit.trials, 15 + 4 + 1 + 15);
    }
    for (float gap : {std::numeric_limits<float>::quiet_NaN(), -5.0f, -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(gap);
        const DetailingResult r = DetailBeamFitted(WithSettings(TwentyBySixtyBeam(), gap, 30, 18), FullCatalogue(), 0);
        EXPECT_EQ(r.settingsThatFit.minGap, 0);
        EXPECT_EQ(r.settingsThatFit.gapWithoutBentBars, 0);
    }
}

// The detailing grows a crowded layer's diameter through the catalogue in its order. A damaged catalogue (a diameter
// listed again after a larger one, an entry of no number, the list the wrong way round) must not send it round for
// ever: the detailing ends all the same, with bars of the diameters it lists.
TEST(BarFitting, ADamagedCatalogueEndsTheDetailingWithListedBars)
{
    const auto listOf = [](std::initializer_list<float> diameters) {
        BarList l;
        for (float d : diameters) {
            l.diameters.push_back(d);
            l.areas.push_back(static_cast<float>(Area(1, d)));
        }
        return l;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<const char*, BarList> cases[] = {
        {"a diameter listed again after a larger one", listOf({10, 12, 10, 14, 16, 18})},
        {"an entry of no number", listOf({10, 12, nan, 14, 16, 18})},
        {"the wrong way round", listOf({18, 16, 14, 12, 10})},
    };
    for (const auto& [what, list] : cases) {
        SCOPED_TRACE(what);
        const DetailingResult r = DetailBeamFitted(TwentyBySixtyBeam(), list, 0);
        ASSERT_FALSE(r.bars.empty());
        for (const BarRecord& bar : r.bars)
            EXPECT_TRUE(std::find(list.diameters.begin(), list.diameters.end(), bar.BarDiameter) != list.diameters.end())
                << "position " << bar.Position << ": " << bar.BarDiameter;
    }
}

// A table of beams: the arrangement buildable where one exists within the settings, every section checked; the
// layers told only where none exists, for a reason worked by hand, with a change of the settings that, tried, lets
// every layer hold its bars.
TEST(BarFitting, OnlyABeamThatCannotBeBuiltIsRefusedAndEveryCrowdedLayerIsTold)
{
    struct Case {
        const char* what;
        structure::BeamRecord beam;
        BarList catalogue;
        bool buildable;
        SettingsThatFit fits;   // the change expected, when refused
        bool fitsByHand;        // the change is worked by hand (else any change the search finds is tried)
    };
    std::vector<Case> cases;
    // The factory settings: gap 5 cm, 30 % bent up, diameters up to 18. A first layer holds two bars of at least
    // Ø12 at the most (three need 3 × 1.2 + 2 × 5 = 13.6 > 13.4 cm), a second as many: over B, which needs 10.27
    // cm², four bars of Ø18 at the most, 10.18 cm². No arrangement exists; a smaller gap does (what it is the search
    // finds).
    cases.push_back({"the factory settings", TwentyBySixtyBeam(), FullCatalogue(), false, {}, false});
    // Gap 5 without bent-up bars: the same two layers of two bars.
    cases.push_back({"a 5 cm gap without bent-up bars", WithSettings(TwentyBySixtyBeam(), 5, 0, 18), FullCatalogue(), false, {},
                     false});
    // Gap 2.5 with 30 % bent up, diameters up to 20: over each support one pair of Ø12 and a bent-up bar of each
    // span (at least 1 Ø12, 2.4 + 2.4 + 3 × 2.5 = 12.3 of 13.4 cm): it builds.
    cases.push_back({"a 2.5 cm gap with bent-up bars", WithSettings(TwentyBySixtyBeam(), 2.5f, 30, 20), FullCatalogue(), true, {},
                     false});
    // Two spans of 500, 30 x 60 (clear width 30 - 5 - 1.6 = 23.4 cm), 2.5 cm gap, the spans' top bars not running
    // on: support 2 needs 14 cm². Its bars reach a third of each span, over span 1's 2 Ø12 top bars (they stop
    // 30 cm short of the support). Beside them the first layer holds 4 Ø20 at the most (2.4 + 8 + 5 × 2.5 = 22.9
    // cm; a 5th needs 27.4), 12.57 cm²: two layers. Five bars at the least: 4 Ø20 and 1.43 cm² behind in one bar,
    // the smallest that carries it a Ø14 (1.54; a Ø12 gives 1.13).
    {
        structure::BeamRecord b = bartest::Beam({500, 500}, 30, 60);
        b.JointSteelRequired(2, 1) = 14.0f;
        cases.push_back({"support bars over the spans' top bars", b, bartest::Catalogue(), true, {}, false});
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DetailingResult r = DetailBeamFitted(c.beam, c.catalogue, 0);
        structure::BeamRecord framed = c.beam;
        framed.DetailFrame = r.frame;
        const std::vector<Crowded> crowded = CheckEverySection(framed, r.bars);
        if (c.buildable) {
            EXPECT_TRUE(r.misfits.empty());
            EXPECT_TRUE(crowded.empty()) << Describe(crowded);
            if (c.beam.JointCount == 3) {
                EXPECT_EQ(r.arrangement.bars.count(2, 2), 4);
                EXPECT_EQ(r.arrangement.bars.diameter(2, 2), 20.0f);
                EXPECT_EQ(r.arrangement.bars.count(2, 1), 1);
                EXPECT_EQ(r.arrangement.bars.diameter(2, 1), 14.0f);
            }
            continue;
        }
        // Refused, and rightly: a checker counts the most bars of the settings' least diameter a layer of 13.4 cm
        // holds at the gap, and over the joint that needs most, two layers of that many bars of the largest
        // diameter carry less than the design asks.
        const float gapNow = c.beam.Settings.MinBarGap[3];
        const float least = c.beam.Settings.MinTopBarDiameter[3], largest = c.beam.Settings.MaxFillDiameter[3];
        int most = 1;
        while ((most + 1) * least / 10.0 + most * gapNow <= 13.4 + 1e-6) ++most;
        EXPECT_EQ(most, 2);
        double needs = 0;
        for (int j = 2; j < c.beam.JointCount; ++j) needs = std::max(needs, static_cast<double>(c.beam.JointSteelRequired(j, 1)));
        EXPECT_LT(2 * most * Area(1, largest), needs);
        // Every layer the detailing tells a checker finds crowded, every crowded layer a checker finds is told.
        ASSERT_FALSE(r.misfits.empty());
        ASSERT_FALSE(crowded.empty());
        for (const LayerMisfit& m : r.misfits) {
            const bool seen = std::any_of(crowded.begin(), crowded.end(), [&](const Crowded& k) {
                return k.top == m.top && k.layer == m.layer && k.bars == m.bars;
            });
            EXPECT_TRUE(seen) << "joint " << m.joint << (m.top ? " top " : " bottom ") << m.layer << ": " << m.bars << " bars";
        }
        for (const Crowded& k : crowded) {
            const bool told = std::any_of(r.misfits.begin(), r.misfits.end(), [&](const LayerMisfit& m) {
                return m.top == k.top && m.layer == k.layer;
            });
            EXPECT_TRUE(told) << "x " << k.x;
        }
        // The change that lets it build, and a checker's reading of the bars it then gives.
        const SettingsThatFit& f = r.settingsThatFit;
        EXPECT_TRUE(f.any());
        // Found in few trial detailings: each setting halved towards the one that builds, at most 1 + 5 for a gap
        // (the 30 tenths from 2.0 to 4.9 cm), 1 + 3 for the 7 larger diameters of the catalogue, 1 for no bent-up
        // bars and 1 + 5 for a gap without them (one for every value tried would be up to 30 + 7 + 1 + 30).
        EXPECT_GT(f.trials, 0);
        EXPECT_LE(f.trials, 6 + 4 + 1 + 6);
        if (c.fitsByHand) {
            EXPECT_FLOAT_EQ(f.minGap, c.fits.minGap);
            EXPECT_EQ(f.maxDiameter, c.fits.maxDiameter);
            EXPECT_EQ(f.noBentBars, c.fits.noBentBars);
            EXPECT_FLOAT_EQ(f.gapWithoutBentBars, c.fits.gapWithoutBentBars);
        }
        const float gap = f.minGap > 0 ? f.minGap : f.gapWithoutBentBars > 0 ? f.gapWithoutBentBars : c.beam.Settings.MinBarGap[3];
        const float share = f.noBentBars || f.gapWithoutBentBars > 0 ? 0 : c.beam.Settings.NegativeSteelPercent[3];
        const structure::BeamRecord changed = WithSettings(c.beam, gap, share, c.beam.Settings.MaxFillDiameter[3]);
        const DetailingResult again = DetailBeamFitted(changed, c.catalogue, 0);
        structure::BeamRecord framed2 = changed;
        framed2.DetailFrame = again.frame;
        EXPECT_TRUE(again.misfits.empty());
        const std::vector<Crowded> after = CheckEverySection(framed2, again.bars);
        EXPECT_TRUE(after.empty()) << Describe(after);
    }
}

// The steel given at the walk's joints C, D and E, by hand from the bars that cross them (Ld = 30 cm), and what
// the long-time deflection takes as its tension steel there.
class BarFittingDeflection : public beamtest::BeamProject {};

TEST_F(BarFittingDeflection, AJointCountsEveryBarAnchoredAcrossItAndTheDeflectionTakesIt)
{
    // The beam analysed and designed as the walk enters it: dead and live loads apart.
    structure::BeamRecord b = TwentyBySixtyBeam();
    b.LoadMode = 3;
    for (int s = 1; s <= 5; ++s) {
        beamtest::AddUniform(b, s, 13, structure::LoadLive);
        beamtest::AddUniform(b, s, 28, structure::LoadDead);
    }
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
    engine.design();
    engine.close();
    structure::BeamRecord designed = stored();
    // The fixture's areas are this design's.
    const structure::BeamRecord fixture = TwentyBySixtyBeam();
    for (int j = 1; j <= 6; ++j) EXPECT_NEAR(designed.JointSteelRequired(j, 1), fixture.JointSteelRequired(j, 1), 0.006) << j;
    for (int s = 1; s <= 5; ++s) EXPECT_NEAR(designed.SpanSteelRequired(s, 1), fixture.SpanSteelRequired(s, 1), 0.006) << s;

    designed = WithSettings(designed, 2.5f, 0, 20);
    const DetailingResult r = DetailBeamFitted(designed, FullCatalogue(), 0);
    ASSERT_TRUE(r.misfits.empty());
    designed.DetailFrame = r.frame;
    SumProvidedSteel(designed, r.bars);
    // C (joint 4), D (joint 5): what a checker counts of the bars anchored across them, no less than the design
    // asks there; one pair of top bars crosses each.
    const double c = AnchoredTop(designed, r.bars, 4), d = AnchoredTop(designed, r.bars, 5);
    EXPECT_NEAR(designed.JointSteelProvided(4, 1), c, 1e-3);
    EXPECT_NEAR(designed.JointSteelProvided(5, 1), d, 1e-3);
    EXPECT_GE(c, designed.JointSteelRequired(4, 1));
    EXPECT_GE(d, designed.JointSteelRequired(5, 1));
    EXPECT_GE(designed.JointSteelProvided(6, 1), designed.JointSteelRequired(6, 1));

    const beams::ldef::DeflectionResult dr = beams::ldef::CalcLongTimeDeflection(designed, 60, 24);
    ASSERT_EQ(dr.status, beams::ldef::DeflectionStatus::Done) << dr.message;
    EXPECT_NEAR(dr.joints[4].AST, c, 1e-3);
    EXPECT_NEAR(dr.joints[5].AST, d, 1e-3);
    // The cracked inertia at C with that steel (no bottom steel anchored across it): b c²/2 = n As (d - c),
    // Icr = b c³/3 + n As (d - c)², d = 60 - 3.5; about 1.6·10⁵ cm⁴ (the two bars counted before gave 0.44·10⁵).
    const double n = beams::ldef::SteelModulus / (15100 * std::sqrt(300.0));
    const double as = dr.joints[4].AST, dd = 56.5;
    EXPECT_EQ(dr.joints[4].ASC, 0.0f);
    const double cc = (-n * as + std::sqrt(n * n * as * as + 2 * 20 * n * as * dd)) / 20;
    const double icr = 20 * cc * cc * cc / 3 + n * as * (dd - cc) * (dd - cc);
    EXPECT_NEAR(dr.joints[4].Icr, icr, icr * 1e-3);
    EXPECT_GT(dr.joints[4].Icr, 1.5e5);
}

// A rib's end supports need a little top steel that no bar of the rib gives (it lays no top bars of its own): they
// get bars of their own, from the end over the joint into the span, and the steel is counted there.
TEST(BarFitting, ARibsEndSupportsGetTheTopSteelTheyNeed)
{
    structure::BeamRecord b = bartest::Beam({450, 450}, 12, 30);
    b.Kind = 2;
    for (int s = 1; s <= 2; ++s) b.SectionType(s) = 6;
    for (std::size_t t = 0; t < 7; ++t) {
        b.Settings.MinTopBarCount[t] = 0;
        b.Settings.MinBottomBarCount[t] = 1;
        b.Settings.MinFillDiameter[t] = 10;
    }
    b.Settings.ContinuousSteel.fill(1);
    b.SpanSteelRequired(1, 1) = 2.0f;
    b.SpanSteelRequired(2, 1) = 2.0f;
    b.JointSteelRequired(1, 1) = 0.53f;
    b.JointSteelRequired(2, 1) = 2.4f;
    b.JointSteelRequired(3, 1) = 0.44f;
    const DetailingResult r = DetailBeamFitted(b, bartest::Catalogue(), 0);
    // 0.53 and 0.44 cm²: one Ø10 (0.79) each, at the ends (index 0 for the first joint, 3 for the last).
    EXPECT_EQ(r.arrangement.bars.count(0, 2), 1);
    EXPECT_EQ(r.arrangement.bars.diameter(0, 2), 10.0f);
    EXPECT_EQ(r.arrangement.bars.count(3, 2), 1);
    structure::BeamRecord framed = b;
    framed.DetailFrame = r.frame;
    SumProvidedSteel(framed, r.bars);
    EXPECT_NEAR(framed.JointSteelProvided(1, 1), Area(1, 10), 1e-4);
    EXPECT_NEAR(framed.JointSteelProvided(3, 1), Area(1, 10), 1e-4);
    EXPECT_TRUE(SteelShortfalls(framed).empty());
    // Each is a support bar of its joint, from the end (its cover in) a third of the span into it.
    int found = 0;
    for (const BarRecord& bar : r.bars) {
        if (bar.BarClass != ClassSupport || (bar.BarSpan != 1 && bar.BarSpan != 3)) continue;
        ++found;
        EXPECT_EQ(bar.Position, 2);
        EXPECT_EQ(bar.Layer, 1);
        const float from = bar.PointX(1) * 50, to = bar.PointX(bar.PointCount) * 50;
        if (bar.BarSpan == 1) {
            EXPECT_NEAR(from, 50 - 15 + 2.5, 1e-3);   // joint 1 at 50, half its 30 cm support, the cover
            EXPECT_NEAR(to, 50 + 150, 1e-3);
        } else {
            EXPECT_NEAR(from, 950 - 150, 1e-3);
            EXPECT_NEAR(to, 950 + 15 - 2.5, 1e-3);
        }
    }
    EXPECT_EQ(found, 2);
}

namespace {

// The 25 x 60 beam a new user tried: clear spans of 540, 220, 660 and 400 cm between supports 30 wide (A .. E)
// and a cantilever of 180 cm clear past E, 3.0 t/m dead and 1.5 t/m live load, fc 250 and fy 4100, the factory
// settings of code 1 for a narrow rectangle (covers 2.5: 25 - 5 - 1.6 = 18.4 cm between the stirrups).
structure::BeamRecord FiveSupportBeam()
{
    structure::BeamRecord b = beamtest::MakeBeam({570, 250, 690, 430, 195}, 25, 60);
    b.SteelStrength(1) = 4100;
    b.LoadMode = 3;
    const char* names[] = {"", "A", "B", "C", "D", "E", ""};
    for (int j = 1; j <= 6; ++j) {
        b.JointName(j) = names[j];
        b.SupportWidth(j) = 30;
    }
    b.JointKind(6) = structure::JointFree;
    b.SupportWidth(6) = 0;
    for (int s = 1; s <= 5; ++s) {
        b.SectionType(s) = 4;   // a narrow rectangle: 2 top and 2 bottom bars at the least
        beamtest::AddUniform(b, s, 15, structure::LoadLive);
        beamtest::AddUniform(b, s, 30, structure::LoadDead);
    }
    return b;
}

// The bars a cut at x meets in each row (0 top, 1 second top, 2 bottom, 3 second bottom) of the 25 x 60 beam
// (18.4 cm between the stirrups), as they are built.
std::array<std::vector<std::pair<int, float>>, 4> BarsAt(const std::vector<BarRecord>& bars, double x, double gap)
{
    return BuiltRows(bars, x, 18.4, gap);
}

// The tension steel of a section as it is built: its area and d, the depth to its centroid. The first layer's
// bars stand at the design's cover of 3.5 cm to their centres from the tension face; the second layer's stand a
// clear distance behind them (the settings' gap, or the larger bar where it is thicker), centre to centre half of
// each layer's largest bar more.
struct Tension {
    double area = 0, d = 0;
};
Tension TensionOf(const std::vector<std::pair<int, float>>& first, const std::vector<std::pair<int, float>>& second,
                  double h, double gap)
{
    double a1 = 0, a2 = 0, big1 = 0, big2 = 0;
    for (auto [c, d] : first) {
        a1 += Area(c, d);
        big1 = std::max(big1, static_cast<double>(d));
    }
    for (auto [c, d] : second) {
        a2 += Area(c, d);
        big2 = std::max(big2, static_cast<double>(d));
    }
    const double y1 = 3.5, y2 = y1 + big1 / 20 + std::max(gap, std::max(big1, big2) / 10) + big2 / 20;
    Tension t;
    t.area = a1 + a2;
    t.d = t.area > 0 ? h - (a1 * y1 + a2 * y2) / t.area : h - y1;
    return t;
}

// The tension steel a rectangle b x d needs for a moment M (kg.cm), code 1 by hand: ρ = 0.85 fc / fy (1 −
// √(1 − 2 M / (φ 0.85 fc b d²))), no less than 14.01 / fy.
double SteelByHand(double M, double b, double d, double fc, double fy)
{
    const double rho = 0.85 * fc / fy * (1 - std::sqrt(1 - 2 * M / (0.9 * 0.85 * fc * b * d * d)));
    return std::max(rho, 14.01 / fy) * b * d;
}

} // namespace

class FiveSupportBeamDetailing : public beamtest::BeamProject {
protected:
    structure::BeamRecord designed()
    {
        store(FiveSupportBeam());
        beams::BeamEngine engine(job());
        EXPECT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
        engine.design();
        engine.close();
        return stored();
    }
    // Every span's bottom at its largest sagging moment and every interior support's top, read off the laid bars:
    // the steel there is no less than a hand design at the depth those bars give.
    static void ExpectStrongEnoughAtTheirDepth(const structure::BeamRecord& b, const std::vector<BarRecord>& bars)
    {
        const double gap = b.Settings.MinBarGap[0];
        const auto axis = [&](int j) { return 50.0 + b.JointCoords(j, 1) - b.JointCoords(1, 1); };
        for (int s = 1; s <= 4; ++s) {
            const auto rows = BarsAt(bars, axis(s) + b.SpanMoments(s, 1), gap);
            const Tension t = TensionOf(rows[2], rows[3], 60, gap);
            const double need = SteelByHand(std::fabs(b.SpanMoments(s, 2)), 25, t.d, 250, 4100);
            EXPECT_GE(t.area, need - 0.005) << "span " << s << " d " << t.d;
        }
        for (int j = 2; j <= 4; ++j) {
            const auto rows = BarsAt(bars, axis(j), gap);
            const Tension t = TensionOf(rows[0], rows[1], 60, gap);
            const double need = SteelByHand(std::fabs(b.JointMoments(j, 2)), 25, t.d, 250, 4100);
            EXPECT_GE(t.area, need - 0.005) << "joint " << j << " d " << t.d;
        }
    }
};

// The beam under the settings the engineer tried. With a 2.5 cm gap it builds with and without bent-up bars:
// over each support one pair of the top bars that run on (2 Ø12, 2.4 cm) leaves 18.4 − 2.4 − 2.5 = 13.5 cm for
// the rest of the layer. With the factory gap of 5 cm it is refused, and rightly: span AB bends up 30 % of its 9.96
// cm², 2.99, which no one bar of Ø18 at the most carries (2.54), and its bent-up bars lie over A beside the pair of
// top bars: four bars of at least Ø12 need 4 × 1.2 + 3 × 5 = 19.8 > 18.4 cm, and a checker's exhaustive search over
// the diameters (Ø12 up to Ø18 for both) finds none that fits.
TEST_F(FiveSupportBeamDetailing, EveryArrangementTheSettingsAllowIsTriedAndOnlyANoneFittingBeamIsRefused)
{
    const structure::BeamRecord b = designed();
    struct Case {
        const char* what;
        float gap, bentShare;
        bool buildable;
    };
    for (const Case& c : std::vector<Case>{{"gap 2.5, no bent-up bars", 2.5f, 0, true},
                                           {"gap 2.5, 30 % bent up", 2.5f, 30, true},
                                           {"the factory gap of 5 cm", 5, 30, false}}) {
        SCOPED_TRACE(c.what);
        const structure::BeamRecord beam = WithSettings(b, c.gap, c.bentShare, 18);
        const DetailingResult r = DetailBeamFitted(beam, FullCatalogue(), 0);
        structure::BeamRecord framed = beam;
        framed.DetailFrame = r.frame;
        const std::vector<Crowded> crowded = CheckEverySection(framed, r.bars);
        if (c.buildable) {
            EXPECT_TRUE(r.misfits.empty());
            EXPECT_TRUE(r.arrangement.depthShortfalls.empty());
            EXPECT_TRUE(crowded.empty()) << Describe(crowded);
            ExpectStrongEnoughAtTheirDepth(beam, r.bars);
            continue;
        }
        EXPECT_FALSE(r.misfits.empty());
        EXPECT_FALSE(crowded.empty());
        EXPECT_TRUE(std::any_of(r.misfits.begin(), r.misfits.end(),
                                [](const LayerMisfit& m) { return m.joint == 1 && m.top && m.layer == 1; }));
        const double bent = 0.3 * beam.SpanSteelRequired(1, 1);
        bool anyFits = false;
        for (float db : {12.0f, 14.0f, 16.0f, 18.0f}) {
            const int count = static_cast<int>(std::ceil(bent / Area(1, db) - 1e-9));
            for (float dc : {12.0f, 14.0f, 16.0f, 18.0f}) anyFits |= (2 * dc + count * db) / 10.0 + (count + 1) * c.gap <= 18.4 + 1e-6;
        }
        EXPECT_FALSE(anyFits);
    }
}

// Support C (joint 3; gap 2.5, no bent-up bars, diameters up to Ø18) needs 11.56 cm² at d = 60 − 3.5 = 56.5. One
// pair of top bars crosses it (2 Ø12, 2.26 cm²); beside them the first layer holds three Ø18 at the most (2.4 + 5.4
// + 4 × 2.5 = 17.8 of 18.4 cm; a fourth needs 22.1), 2.26 + 7.63 = 9.89 cm², so part of its steel stands in a
// second layer. d is then measured to the centroid of the steel as built, less than 56.5, and the steel a hand
// design asks at that d is more than at 56.5: the bars give no less than that.
TEST_F(FiveSupportBeamDetailing, SteelInTheSecondLayerIsDesignedAtTheDepthItsBarsGive)
{
    structure::BeamRecord b = WithSettings(designed(), 2.5f, 0, 18);
    const DetailingResult r = DetailBeamFitted(b, FullCatalogue(), 0);
    ASSERT_TRUE(r.misfits.empty());
    ASSERT_TRUE(r.arrangement.depthShortfalls.empty());
    b.DetailFrame = r.frame;
    const double x = 50.0 + b.JointCoords(3, 1) - b.JointCoords(1, 1);
    const auto rows = BarsAt(r.bars, x, 2.5);
    ASSERT_FALSE(rows[1].empty());
    const Tension t = TensionOf(rows[0], rows[1], 60, 2.5);
    EXPECT_LT(t.d, 56.5 - 0.5);
    const double M = std::fabs(b.JointMoments(3, 2));
    const double atBars = SteelByHand(M, 25, t.d, 250, 4100), atFirst = SteelByHand(M, 25, 56.5, 250, 4100);
    EXPECT_NEAR(b.JointSteelRequired(3, 1), atFirst, 0.01);   // the design's own figure, at d = 56.5
    EXPECT_GT(atBars, atFirst + 0.05);
    EXPECT_GE(t.area, atBars - 0.005);
    ExpectStrongEnoughAtTheirDepth(b, r.bars);
    // The depth the sheets print and the long-time deflection takes is that d, with that steel.
    const TensionDepths depths = ReadTensionDepths(b, r.bars);
    EXPECT_NEAR(depths.joint[3], t.d, 0.01);
    SumProvidedSteel(b, r.bars);
    const beams::ldef::DeflectionResult dr = beams::ldef::CalcLongTimeDeflection(b, 60, 24, {}, &depths);
    ASSERT_EQ(dr.status, beams::ldef::DeflectionStatus::Done) << dr.message;
    EXPECT_NEAR(dr.joints[3].AST, t.area, 0.01);
    // The joint's part of the deflection sheet prints it (after "JOINT # 3").
    const std::string said = "d to the centroid of the tension steel = ";
    double printed = 0;
    bool joint3 = false;
    for (const std::string& l : dr.sheet) {
        if (l.find("JOINT #") != std::string::npos || l.find("MEMBER #") != std::string::npos)
            joint3 = l.find("JOINT #") != std::string::npos && l.find('3') != std::string::npos;
        if (joint3 && l.find(said) != std::string::npos) printed = std::atof(l.substr(l.find(said) + said.size()).c_str());
    }
    EXPECT_NEAR(printed, t.d, 0.01);   // printed to the hundredth, cut
}

namespace {

// The beam of the end-to-end walk: two spans of 400 cm between the axes of supports 30 cm wide (C-1 .. C-3), 25 x
// 60 of section type 1, 1.2 t/m dead and 0.8 t/m live load, fc 250 and fy 4100, the factory settings of code 1:
// four top and four bottom bars of at least Ø12 along each span, a gap of 5 cm, 30 % bent up, Ø12 .. Ø18.
structure::BeamRecord WalkBeam()
{
    structure::BeamRecord b = beamtest::MakeBeam({400, 400}, 25, 60);
    b.Settings = structure::BeamFactoryDefaults(1);
    b.SteelStrength(1) = 4100;
    b.LoadMode = 3;
    for (int j = 1; j <= 3; ++j) b.SupportWidth(j) = 30;
    for (int s = 1; s <= 2; ++s) {
        beamtest::AddUniform(b, s, 8, structure::LoadLive);
        beamtest::AddUniform(b, s, 12, structure::LoadDead);
    }
    return b;
}

} // namespace

class WalkBeamDetailing : public beamtest::BeamProject {
protected:
    structure::BeamRecord designed()
    {
        store(WalkBeam());
        beams::BeamEngine engine(job());
        EXPECT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
        engine.design();
        engine.close();
        return stored();
    }
};

// Over the middle support the two equal spans give wL²/8 with w = 1.4 × 12 + 1.7 × 8 = 30.4 kg/cm: 608,000 kg.cm,
// which needs 2.98 cm² at d = 56.5, less than the least steel 14.01 / 4100 × 25 × 56.5 = 4.83 cm².
// At the factory gap of 5 cm the beam cannot be built: the four top bars of at least Ø12 each span lays along it
// need 4 × 1.2 + 3 × 5 = 19.8 cm of the 18.4 between the stirrups, whatever their diameter. Without bent-up bars at
// a gap of 4.5 cm it can: four Ø12 need 4.8 + 3 × 4.5 = 18.3 cm. Where the two spans' top bars lap, eight bars side
// by side would need 9.6 + 7 × 4.5 = 41.1 cm: the continuing span's four stand behind the others, each row 18.3 cm.
TEST_F(WalkBeamDetailing, RefusedAtTheFactoryGapAndBuiltWithoutBentBarsAtAGapOfFourAndAHalf)
{
    const structure::BeamRecord b = designed();
    EXPECT_NEAR(b.JointMoments(2, 2), 30.4 * 400 * 400 / 8, 30.4 * 400 * 400 / 8 * 0.01);
    EXPECT_NEAR(SteelByHand(608000, 25, 56.5, 250, 4100), 4.83, 0.005);
    EXPECT_NEAR(b.JointSteelRequired(2, 1), SteelByHand(std::fabs(b.JointMoments(2, 2)), 25, 56.5, 250, 4100), 0.01);

    // The factory settings: refused, a checker finds crowded layers, and every layer of four top bars is.
    {
        const DetailingResult r = DetailBeamFitted(b, FullCatalogue(), 0);
        structure::BeamRecord framed = b;
        framed.DetailFrame = r.frame;
        EXPECT_FALSE(r.misfits.empty());
        EXPECT_FALSE(CheckEverySection(framed, r.bars).empty());
        for (float d : FullCatalogue().diameters) {
            if (d >= 12) {
                EXPECT_GT(4 * d / 10.0 + 3 * 5.0, 18.4);
            }
        }
        const auto mid = BuiltRows(r.bars, 50.0 + 200, 18.4, 5);
        int top = 0;
        for (auto [c, d] : mid[0]) top += c;
        EXPECT_EQ(top, 4);
        // The change the refusal offers lets every layer hold its bars, by a checker's reading.
        const SettingsThatFit& f = r.settingsThatFit;
        ASSERT_TRUE(f.any());
        EXPECT_LE(f.trials, 6 + 4 + 1 + 6);   // as the table of refused beams counts them
        const float gap = f.minGap > 0 ? f.minGap : f.gapWithoutBentBars > 0 ? f.gapWithoutBentBars : 5.0f;
        const float share = f.noBentBars || f.gapWithoutBentBars > 0 ? 0 : 30;
        const structure::BeamRecord changed = WithSettings(b, gap, share, f.maxDiameter > 0 ? f.maxDiameter : 18);
        const DetailingResult again = DetailBeamFitted(changed, FullCatalogue(), 0);
        structure::BeamRecord framed2 = changed;
        framed2.DetailFrame = again.frame;
        EXPECT_TRUE(again.misfits.empty());
        EXPECT_TRUE(CheckEverySection(framed2, again.bars).empty());
    }

    // Gap 4.5 without bent-up bars.
    structure::BeamRecord beam = WithSettings(b, 4.5f, 0, 18);
    const DetailingResult r = DetailBeamFitted(beam, FullCatalogue(), 0);
    EXPECT_TRUE(r.misfits.empty());
    EXPECT_TRUE(r.arrangement.depthShortfalls.empty());
    beam.DetailFrame = r.frame;
    const std::vector<Crowded> crowded = CheckEverySection(beam, r.bars);
    EXPECT_TRUE(crowded.empty()) << Describe(crowded);
    // The lap: a cut that meets the top bars of both spans along them.
    double lap = -1;
    for (const BarRecord& one : r.bars)
        for (const BarRecord& two : r.bars)
            if (one.Position == 3 && two.Position == 3 && one.BarSpan == 1 && two.BarSpan == 2 &&
                two.PointX(1) < one.PointX(one.PointCount))
                lap = (two.PointX(1) + one.PointX(one.PointCount)) * 25.0;
    ASSERT_GT(lap, 0);
    const auto at = BuiltRows(r.bars, lap, 18.4, 4.5);
    ASSERT_EQ(at[0].size(), 1u);
    ASSERT_EQ(at[1].size(), 1u);
    EXPECT_EQ(at[0][0], (std::pair<int, float>(4, 12.0f)));
    EXPECT_EQ(at[1][0], (std::pair<int, float>(4, 12.0f)));
    EXPECT_GE(ClearOf(at[0], 18.4), 4.5 - 1e-6);
    EXPECT_GE(ClearOf(at[1], 18.4), 4.5 - 1e-6);
    // The middle support and each span's largest sagging moment: the steel there no less than a hand design at
    // the depth its bars give.
    const double axis2 = 50.0 + 400;
    const auto over = BuiltRows(r.bars, axis2, 18.4, 4.5);
    const Tension t = TensionOf(over[0], over[1], 60, 4.5);
    EXPECT_GE(t.area, SteelByHand(std::fabs(beam.JointMoments(2, 2)), 25, t.d, 250, 4100) - 0.005) << "d " << t.d;
    for (int s = 1; s <= 2; ++s) {
        const auto rows = BuiltRows(r.bars, 50.0 + 400 * (s - 1) + beam.SpanMoments(s, 1), 18.4, 4.5);
        const Tension ts = TensionOf(rows[2], rows[3], 60, 4.5);
        EXPECT_GE(ts.area, SteelByHand(std::fabs(beam.SpanMoments(s, 2)), 25, ts.d, 250, 4100) - 0.005) << "span " << s;
    }
}

// The depth the bars give is checked at every support that has tension steel in a second layer: at an end support
// held fixed, and over a support the design gave compression steel.
class DepthAtEverySupport : public beamtest::BeamProject {
protected:
    structure::BeamRecord designed(structure::BeamRecord b)
    {
        store(b);
        beams::BeamEngine engine(job());
        EXPECT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
        engine.design();
        engine.close();
        return WithSettings(stored(), 2.5f, 0, 20);
    }
    // The top tension steel over joint j as built, from the joint's axis.
    static Tension TopAt(const structure::BeamRecord& b, const std::vector<BarRecord>& bars, int j, double h, bool& second)
    {
        const auto rows = BuiltRows(bars, 50.0 + b.JointCoords(j, 1) - b.JointCoords(1, 1), 18.4, 2.5);
        second = !rows[1].empty();
        return TensionOf(rows[0], rows[1], h, 2.5);
    }
};

// Two spans of 600 cm, 25 x 60, 9 t/m, both end supports held fixed: each end takes a large hogging moment, more
// steel than one layer of 18.4 cm holds beside the top bars, so part of it stands behind. The steel there is no
// less than a hand design (code 1, the least steel 14.01 / fy) at the depth to the centroid of the bars as built,
// and that depth is the one the sheets and the deflection read.
TEST_F(DepthAtEverySupport, AnEndSupportHeldFixedIsStrongEnoughAtTheDepthItsBarsGive)
{
    structure::BeamRecord b = beamtest::MakeBeam({600, 600}, 25, 60);
    b.SteelStrength(1) = 4100;
    b.SectionType(1) = b.SectionType(2) = 4;
    b.SupportFixity(1) = b.SupportFixity(3) = structure::FixityFixed;
    for (int j = 1; j <= 3; ++j) b.SupportWidth(j) = 30;
    for (int s = 1; s <= 2; ++s) beamtest::AddUniform(b, s, 90);
    b = designed(b);
    ASSERT_EQ(b.JointSteelRequired(1, 2), 0.0f);
    const DetailingResult r = DetailBeamFitted(b, FullCatalogue(), 0);
    EXPECT_TRUE(r.misfits.empty());
    EXPECT_TRUE(r.arrangement.depthShortfalls.empty());
    b.DetailFrame = r.frame;
    EXPECT_TRUE(CheckEverySection(b, r.bars).empty());
    bool second = false;
    const Tension t = TopAt(b, r.bars, 1, 60, second);
    ASSERT_TRUE(second) << "the end support's steel fits one layer: " << b.JointSteelRequired(1, 1);
    const double need = SteelByHand(std::fabs(b.JointMoments(1, 2)), 25, t.d, 250, 4100);
    EXPECT_GT(need, b.JointSteelRequired(1, 1));   // more than at d = 56.5
    EXPECT_GE(t.area, need - 0.005) << "d " << t.d;
    EXPECT_NEAR(ReadTensionDepths(b, r.bars).joint[1], t.d, 0.01);
}

// Two spans of 600 cm, 25 x 50, 7 t/m: over the middle support the moment exceeds what the section carries with
// tension steel alone (code 1 holds the ratio to half the balanced one), and the design adds compression steel. The
// tension steel, more than a layer holds, stands partly behind: by hand, at the depth d its bars give, with c at
// half the balanced depth 0.5 × 6100 d / (6100 + fy), the block takes C = 0.85 fc b β1 c, As1 = C / fy, M1 = φ C
// (d − β1 c / 2); the rest of the moment the couple of the compression steel at d' = 3.5 cm: As2 = (M − M1) / (φ
// (d − d') (fy − 0.85 fc)) when it yields; As = As1 + As2. The bars give no less.
TEST_F(DepthAtEverySupport, ASupportWithCompressionSteelIsStrongEnoughAtTheDepthItsBarsGive)
{
    structure::BeamRecord b = beamtest::MakeBeam({600, 600}, 25, 50);
    b.SteelStrength(1) = 4100;
    b.SectionType(1) = b.SectionType(2) = 4;
    for (int j = 1; j <= 3; ++j) b.SupportWidth(j) = 30;
    for (int s = 1; s <= 2; ++s) beamtest::AddUniform(b, s, 70);
    b = designed(b);
    ASSERT_GT(b.JointSteelRequired(2, 2), 0.0f) << "no compression steel over the middle support";
    const DetailingResult r = DetailBeamFitted(b, FullCatalogue(), 0);
    EXPECT_TRUE(r.misfits.empty());
    EXPECT_TRUE(r.arrangement.depthShortfalls.empty());
    b.DetailFrame = r.frame;
    EXPECT_TRUE(CheckEverySection(b, r.bars).empty());
    bool second = false;
    const Tension t = TopAt(b, r.bars, 2, 50, second);
    ASSERT_TRUE(second);
    const auto doubly = [](double M, double d) {
        const double fc = 250, fy = 4100, b1 = 0.85, dc = 3.5, phi = 0.9;
        const double c = 0.5 * 6100 * d / (6100 + fy);
        const double C = 0.85 * fc * 25 * b1 * c;
        const double M1 = phi * C * (d - b1 * c / 2);
        EXPECT_GE(0.003 * (c - dc) / c, fy / 2040000.0);   // the compression steel yields
        return C / fy + (M - M1) / (phi * (d - dc) * (fy - 0.85 * fc));
    };
    const double M = std::fabs(b.JointMoments(2, 2));
    EXPECT_NEAR(b.JointSteelRequired(2, 1), doubly(M, 50 - 3.5), 0.01);   // the design's own figure, at d = 46.5
    EXPECT_LT(t.d, 46.5 - 0.5);
    EXPECT_GT(doubly(M, t.d), b.JointSteelRequired(2, 1));
    EXPECT_GE(t.area, doubly(M, t.d) - 0.005) << "d " << t.d;
}

// The steel anchored across interior joint j at the bottom by the laid bars, read off the drawing: a bottom bar
// (position 5 or 6) that lies from Ld before the joint's axis to Ld past it.
double AnchoredBottom(const structure::BeamRecord& beam, const std::vector<BarRecord>& bars, int j, double Ld = 30)
{
    const double x = 50.0 + beam.JointCoords(j, 1) - beam.JointCoords(1, 1);
    double a = 0;
    for (const BarRecord& b : bars) {
        if (b.Position != 5 && b.Position != 6) continue;
        if (b.PointX(1) * 50.0 <= x - Ld + 1e-3 && b.PointX(b.PointCount) * 50.0 >= x + Ld - 1e-3) a += Area(b.BarCount, b.BarDiameter);
    }
    return a;
}

// The same beam: the middle support's compression steel lies at its bottom. The bottom bars of both spans run on
// across it, each a development length (30 cm) past its axis, and give no less than the design's rule asks at the
// depth d the top bars give: by hand, with M the support's moment (about w L² / 8 = 70 × 600² / 8 = 3,150,000
// kg.cm), c = 0.5 × 6100 d / 10200, C = 0.85 × 250 × 25 × 0.85 c, M1 = 0.9 C (d − 0.85 c / 2), As' = (M − M1) /
// (0.9 (d − 3.5) (4100 − 0.85 × 250)): at the design's d = 46.5 some 5.7 cm², more at the shallower d. The steel the
// beam record stores as provided there (what the bar editor and the long-time deflection read) is that steel, and
// no shortfall is told. With 5 t/m the support needs no compression steel, and the bottom bars end at its far face
// (15 cm from its axis), as they always did.
TEST_F(DepthAtEverySupport, ASupportsCompressionSteelIsTheBottomBarsAnchoredAcrossIt)
{
    for (const float w : {70.0f, 50.0f}) {
        SCOPED_TRACE(w);
        structure::BeamRecord b = beamtest::MakeBeam({600, 600}, 25, 50);
        b.SteelStrength(1) = 4100;
        b.SectionType(1) = b.SectionType(2) = 4;
        for (int j = 1; j <= 3; ++j) b.SupportWidth(j) = 30;
        for (int s = 1; s <= 2; ++s) beamtest::AddUniform(b, s, w);
        b = designed(b);
        const bool compression = w > 60;
        ASSERT_EQ(b.JointSteelRequired(2, 2) > 0.0f, compression);
        const DetailingResult r = DetailBeamFitted(b, FullCatalogue(), 0);
        EXPECT_TRUE(r.misfits.empty());
        EXPECT_TRUE(r.arrangement.depthShortfalls.empty());
        b.DetailFrame = r.frame;
        EXPECT_TRUE(CheckEverySection(b, r.bars).empty()) << Describe(CheckEverySection(b, r.bars));
        const double axis = 50.0 + 600;
        int bottomBars = 0;
        for (const BarRecord& bar : r.bars) {
            if (bar.Position != 5 && bar.Position != 6) continue;
            ++bottomBars;
            // The end of each span's bottom bars at the middle support.
            const double end = bar.BarSpan == 1 ? bar.PointX(bar.PointCount) * 50.0 - axis : axis - bar.PointX(1) * 50.0;
            if (compression) EXPECT_GE(end, 30.0 - 1e-3) << "span " << bar.BarSpan;
            else EXPECT_NEAR(end, 15.0, 1e-3) << "span " << bar.BarSpan;
        }
        EXPECT_GE(bottomBars, 2);
        const double across = AnchoredBottom(b, r.bars, 2);
        SumProvidedSteel(b, r.bars);
        EXPECT_NEAR(b.JointSteelProvided(2, 2), across, 1e-3);
        for (const SteelShortfall& f : SteelShortfalls(b)) EXPECT_FALSE(f.joint && !f.top) << "joint " << f.index;
        if (!compression) {
            EXPECT_EQ(across, 0.0);
            continue;
        }
        bool second = false;
        const Tension t = TopAt(b, r.bars, 2, 50, second);
        const double M = std::fabs(b.JointMoments(2, 2));
        const auto compressionByHand = [M](double d) {
            const double c = 0.5 * 6100 * d / 10200, C = 0.85 * 250 * 25 * 0.85 * c;
            EXPECT_GE(0.003 * (c - 3.5) / c, 4100 / 2040000.0);   // the compression steel yields
            return (M - 0.9 * C * (d - 0.85 * c / 2)) / (0.9 * (d - 3.5) * (4100 - 0.85 * 250));
        };
        EXPECT_NEAR(b.JointSteelRequired(2, 2), compressionByHand(46.5), 0.01);   // the design's own, at d = 46.5
        EXPECT_NEAR(compressionByHand(46.5), 5.7, 0.2);
        EXPECT_GE(across, compressionByHand(t.d) - 0.005) << "d " << t.d;
    }
}

// The steel a section needs at the depth its bars give, read by the design's own doubly reinforced rule. Two spans
// of 25 x 50 (section type 1), fc 250, fy 4100, code 1 with half the balanced ratio, φ 0.9, β1 0.85, covers 3.5 cm:
// d = 50 − 3.5 = 46.5, d' = 3.5. The section carries Mu = 3,000,000 kg.cm (30 t.m) over what it holds alone
// (φ Mn at ρmax = 0.5 × 0.85 × 0.85 × 250 / 4100 × 6100 / 10200 = 0.013172: 22.94 t.m), so the design gave it
// compression steel. By hand: c = 0.5 × 6100 d / 10200, C = 0.85 fc b β1 c, As1 = C / fy, M1 = φ C (d − β1 c / 2),
// As' = (Mu − M1) / (φ (d − d') (fy − 0.85 fc)) (the strain 0.003 (c − d') / c passes fy / Es = 0.00201), As =
// As1 + As'.
//   d = 46.5: c = 13.904, C = 62,787.1, As1 = 15.314, M1 = 2,293,711, As' = 4.695, As = 20.009;
//   d = 44.0 (tension steel's centroid 6.0 cm from the face): c = 13.157, C = 59,411.5, As1 = 14.491,
//   M1 = 2,053,706, As' = 6.678, As = 21.169.
// A shallower d asks more of the compression steel as well as of the tension steel. A section designed without
// compression steel (the stored As' 0) asks none at any depth.
TEST(DepthSteel, TheCompressionSteelIsDesignedAgainAtTheDepthTheBarsGive)
{
    const auto doubly = [](double M, double d) {
        const double fc = 250, fy = 4100, b1 = 0.85, dc = 3.5, phi = 0.9;
        const double c = 0.5 * 6100 * d / (6100 + fy);
        const double C = 0.85 * fc * 25 * b1 * c;
        const double M1 = phi * C * (d - b1 * c / 2);
        const double comp = (M - M1) / (phi * (d - dc) * (fy - 0.85 * fc));
        return std::pair<double, double>(C / fy + comp, comp);
    };
    const double M = 3000000;
    const auto [As465, Ac465] = doubly(M, 46.5);
    const auto [As44, Ac44] = doubly(M, 44.0);
    EXPECT_NEAR(As465, 20.009, 0.001);
    EXPECT_NEAR(Ac465, 4.695, 0.001);
    EXPECT_NEAR(As44, 21.169, 0.001);
    EXPECT_NEAR(Ac44, 6.678, 0.001);
    structure::BeamRecord b = beamtest::MakeBeam({600, 600}, 25, 50);
    b.SteelStrength(1) = 4100;
    struct Case {
        const char* what;
        int joint, span;
    };
    for (const Case& c : std::vector<Case>{{"the bottom of span 1", 0, 1}, {"the top over joint 2", 2, 0}}) {
        SCOPED_TRACE(c.what);
        structure::BeamRecord r = b;
        if (c.span > 0) {
            r.SpanMoments(1, 2) = static_cast<float>(-M);   // sagging
            r.SpanSteelRequired(1, 1) = static_cast<float>(As465);
            r.SpanSteelRequired(1, 2) = static_cast<float>(Ac465);
        } else {
            for (int k = 1; k <= 3; ++k) r.JointMoments(2, k) = static_cast<float>(M);
            r.JointSteelRequired(2, 1) = static_cast<float>(As465);
            r.JointSteelRequired(2, 2) = static_cast<float>(Ac465);
        }
        const SteelAtDepth at = RequiredSteelAtDepth(r, 1, c.joint, c.span, 6.0, As465);
        EXPECT_NEAR(at.tension, As44, 0.01);
        EXPECT_NEAR(at.compression, Ac44, 0.01);
        EXPECT_NEAR(RequiredTensionSteel(r, 1, c.joint, c.span, 6.0, As465), As44, 0.01);
        // At the design's own depth the reading finds the stored areas again.
        const SteelAtDepth own = RequiredSteelAtDepth(r, 1, c.joint, c.span, 3.5, As465);
        EXPECT_NEAR(own.tension, As465, 0.01);
        EXPECT_NEAR(own.compression, Ac465, 0.01);
    }
    // Singly reinforced (15 t.m, no stored As'): ρ by hand at d = 44, no compression steel.
    structure::BeamRecord r = b;
    r.SpanMoments(1, 2) = -1500000.0f;
    const double singly465 = SteelByHand(1500000, 25, 46.5, 250, 4100);
    r.SpanSteelRequired(1, 1) = static_cast<float>(singly465);
    const SteelAtDepth at = RequiredSteelAtDepth(r, 1, 0, 1, 6.0, singly465);
    EXPECT_NEAR(at.tension, SteelByHand(1500000, 25, 44.0, 250, 4100), 0.01);
    EXPECT_EQ(at.compression, 0.0);
}

namespace {

// One span of 600 cm on two hinged supports 30 cm wide, 25 x 50 (section type 4), fc 250, fy 4100, 6 t/m: the
// sagging moment exceeds what the section carries with tension steel alone and the design adds compression steel
// at the top. With a gap of 2.5 cm and bars up to Ø20 the bottom steel (some 20 cm²) cannot stand in one layer of
// 18.4 cm (four Ø20 need 8.0 + 3 × 2.5 = 15.5 cm, five 20.0), so d is measured to the centroid of the bars as built.
structure::BeamRecord CompressionSpanBeam()
{
    structure::BeamRecord b = beamtest::MakeBeam({600}, 25, 50);
    b.SteelStrength(1) = 4100;
    b.SectionType(1) = 4;
    for (int j = 1; j <= 2; ++j) b.SupportWidth(j) = 30;
    beamtest::AddUniform(b, 1, 60);
    return b;
}

} // namespace

// The span's compression steel, read off the laid bars (the top bars along the span, position 3, at the largest
// sagging moment), is no less than the design's doubly reinforced rule asks at the depth d the bottom bars give:
// by hand, Mu the moment the design took (the stored span moment times the factor on a single span's moments), c
// = 0.5 × 6100 d / (6100 + fy), C = 0.85 fc b β1 c, M1 = φ C (d − β1 c / 2), As' = (Mu − M1) / (φ (d − d') (fy −
// 0.85 fc)), d' = 3.5 cm, As = C / fy + As'. That depth asks more of both than the design's own d = 46.5.
// Mu = 1.2 × 60 × 600² / 8 = 3,240,000 kg.cm; at d = 46.5: As = 21.60, As' = 6.29 (5 Ø14, 7.70 cm², as the design
// top bars are first chosen). Bars such as 4 Ø20 in front and 4 Ø18 behind (22.75 cm²; centres 3.5 and 3.5 + 1.0 +
// 2.5 + 0.9 = 7.9 cm from the face, centroid 5.47) give d = 44.53, where As = 22.58 but As' = 7.92: more than
// the 7.70 of those top bars, so the top bars grow with the depth (four Ø16 give 8.04).
TEST_F(DepthAtEverySupport, ASpanWithCompressionSteelHasEnoughOfItAtTheDepthItsBarsGive)
{
    structure::BeamRecord b = designed(CompressionSpanBeam());
    ASSERT_GT(b.SpanSteelRequired(1, 2), 0.0f) << "no compression steel in the span";
    const DetailingResult r = DetailBeamFitted(b, FullCatalogue(), 0);
    EXPECT_TRUE(r.misfits.empty());
    EXPECT_TRUE(r.arrangement.depthShortfalls.empty());
    b.DetailFrame = r.frame;
    EXPECT_TRUE(CheckEverySection(b, r.bars).empty()) << Describe(CheckEverySection(b, r.bars));
    const auto rows = BuiltRows(r.bars, 50.0 + b.SpanMoments(1, 1), 18.4, 2.5);
    ASSERT_FALSE(rows[3].empty()) << "the bottom steel fits one layer";
    const Tension t = TensionOf(rows[2], rows[3], 50, 2.5);
    double top = 0;
    for (auto [c, d] : rows[0]) top += Area(c, d);
    const double Mu = std::fabs(b.SpanMoments(1, 2)) * structure::UsedCantileverSimpleLoadFactor(b.Settings);
    const auto doubly = [&](double d) {
        const double fc = 250, fy = 4100, b1 = 0.85, dc = 3.5, phi = 0.9;
        const double c = 0.5 * 6100 * d / (6100 + fy);
        const double C = 0.85 * fc * 25 * b1 * c;
        const double M1 = phi * C * (d - b1 * c / 2);
        EXPECT_GE(0.003 * (c - dc) / c, fy / 2040000.0);   // the compression steel yields
        const double comp = (Mu - M1) / (phi * (d - dc) * (fy - 0.85 * fc));
        return std::pair<double, double>(C / fy + comp, comp);
    };
    EXPECT_NEAR(b.SpanSteelRequired(1, 1), doubly(46.5).first, 0.01);    // the design's own figures, at d = 46.5
    EXPECT_NEAR(b.SpanSteelRequired(1, 2), doubly(46.5).second, 0.01);
    EXPECT_LT(t.d, 46.5 - 0.5);
    const auto [As, Ac] = doubly(t.d);
    EXPECT_GT(Ac, b.SpanSteelRequired(1, 2) + 0.05);
    EXPECT_GE(t.area, As - 0.005) << "d " << t.d;
    EXPECT_GE(top, Ac - 0.005) << "d " << t.d;
}

// Where the bottom bars of two spans lap over the support between them and both spans have bars in the second
// layer, those bars stand side by side in that layer (there is no row behind it): the layer holds them only where
// they keep the minimum clear distance, else it is crowded there and told. Two spans of 500 cm, 25 x 50, covers 2.5
// cm and 0.8 cm stirrup legs each side: 25 − 5 − 1.6 = 18.4 cm for the bars, a gap of 2.5 cm. Each span's bars,
// laid by the detailing, run past the face of the support on either side and lap there.
//   a. 2 Ø12 in front, 1 Ø12 behind: over the support 4 Ø12 in front need 4.8 + 3 × 2.5 = 12.3 cm, 2 Ø12 behind
//      4.9 cm: both fit.
//   b. 2 Ø12 in front, 3 Ø16 behind: a span's own 3 Ø16 need 4.8 + 2 × 2.5 = 9.8 cm, but over the support both
//      spans' 6 Ø16 need 9.6 + 5 × 2.5 = 22.1 > 18.4: (18.4 − 9.6) / 5 = 1.76 cm apart.
//   c. 4 Ø16 in front, 1 Ø16 behind: over the support the front row cannot hold 8 Ø16 (12.8 + 7 × 2.5 = 30.3), so
//      the second span's 4 stand behind, beside both spans' bar there: 6 Ø16 again, 1.76 cm apart.
TEST(BarFitting, LappedSecondLayersStandSideBySideOnlyWhereTheyKeepTheClearDistance)
{
    struct Case {
        const char* what;
        int front;
        float frontD;
        int behind;
        float behindD;
        int crowdedBars;   // in the second bottom layer over the support, 0 when it holds them
    };
    for (const Case& c : std::vector<Case>{{"a. both layers hold their bars", 2, 12, 1, 12, 0},
                                           {"b. the two spans' second layers crowd", 2, 12, 3, 16, 6},
                                           {"c. the cranked bars crowd the second layer", 4, 16, 1, 16, 6}}) {
        SCOPED_TRACE(c.what);
        structure::BeamRecord b = bartest::Beam({500, 500}, 25, 50);
        const DetailingResult r = DetailBeam(b, bartest::ArrangedAs({{1, 6, c.front, c.frontD}, {1, 5, c.behind, c.behindD},
                                                                     {2, 6, c.front, c.frontD}, {2, 5, c.behind, c.behindD}}),
                                             0);
        b.DetailFrame = r.frame;
        // The checker's own reading of the drawing, at every section.
        const std::vector<Crowded> seen = CheckEverySection(b, r.bars);
        const std::vector<LayerMisfit> told = CrowdedLayers(b, r.bars);
        EXPECT_EQ(BarsRefused(b, r.bars), c.crowdedBars > 0);
        if (c.crowdedBars == 0) {
            EXPECT_TRUE(seen.empty()) << Describe(seen);
            EXPECT_TRUE(told.empty());
            continue;
        }
        ASSERT_FALSE(seen.empty());
        const double joint2 = 50.0 + 500;
        for (const Crowded& k : seen) {
            EXPECT_FALSE(k.top);
            EXPECT_EQ(k.layer, 2);
            EXPECT_LE(std::fabs(k.x - joint2), 15.0 + 1e-3) << "crowded away from the support, at " << k.x;
            EXPECT_EQ(k.bars, c.crowdedBars);
            EXPECT_NEAR(k.clear, (18.4 - c.crowdedBars * 1.6) / (c.crowdedBars - 1), 1e-6);
        }
        ASSERT_EQ(told.size(), 1u);
        const LayerMisfit& m = told.front();
        EXPECT_FALSE(m.top);
        EXPECT_EQ(m.layer, 2);
        EXPECT_EQ(m.joint, 2);
        EXPECT_TRUE(m.atSupport);
        EXPECT_EQ(m.bars, c.crowdedBars);
        EXPECT_NEAR(m.gapThatFits, 1.7f, 1e-5);   // 1.76 cut to the tenth
        // The section drawn over the support shows the same second layer: every bar that stands there.
        const int span = 1;
        const std::vector<int> at = PositionsAtCut(b, r.bars, span, static_cast<float>(joint2));
        int behind = 0;
        for (std::size_t i = 0; i < r.bars.size(); ++i)
            if (at[i] == 5) behind += r.bars[i].BarCount;
        EXPECT_EQ(behind, c.crowdedBars);
    }
}

// Two spans of 500 cm, 25 x 60 (section type 4), fy 4100, 15 t/m, a gap of 2.5 cm, bars up to Ø16 and none bent
// up. Each span's largest sagging moment is 9 wL² / 128 = 2,636,719 kg.cm; by hand at d = 56.5 it needs ρ = 0.85 ×
// 250 / 4100 × (1 − √(1 − 2M / (0.9 × 0.85 × 250 × 25 × 56.5²))), As = 13.98 cm²: at least 7 Ø16 (2.01 cm² each).
// A layer of 18.4 cm holds five Ø16 (8.0 + 4 × 2.5 = 18.0; six need 21.1), so each span has bars behind. Over the
// middle support both spans' bottom bars, first and second layer, run past the faces and lap: 14 bars or more in
// two rows of five at the most. No arrangement fits there: the beam is refused, the crowded second bottom layer at
// the support told, and the checker finds that layer crowded there too.
TEST_F(WalkBeamDetailing, LappedBottomBarsOfTwoSpansThatNoSecondLayerHoldsAreRefused)
{
    structure::BeamRecord start = beamtest::MakeBeam({500, 500}, 25, 60);
    start.SteelStrength(1) = 4100;
    for (int j = 1; j <= 3; ++j) start.SupportWidth(j) = 30;
    for (int s = 1; s <= 2; ++s) {
        start.SectionType(s) = 4;
        beamtest::AddUniform(start, s, 150);
    }
    store(start);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
    engine.design();
    engine.close();
    structure::BeamRecord b = WithSettings(stored(), 2.5f, 0, 16);
    const double M = 9.0 * 150 * 500 * 500 / 128;
    EXPECT_NEAR(std::fabs(b.SpanMoments(1, 2)), M, M * 0.005);
    EXPECT_NEAR(b.SpanSteelRequired(1, 1), SteelByHand(M, 25, 56.5, 250, 4100), 0.02);
    EXPECT_NEAR(SteelByHand(M, 25, 56.5, 250, 4100), 13.98, 0.01);
    const DetailingResult r = DetailBeamFitted(b, FullCatalogue(), 0);
    b.DetailFrame = r.frame;
    const std::vector<Crowded> seen = CheckEverySection(b, r.bars);
    EXPECT_TRUE(BarsRefused(b, r.bars));
    ASSERT_FALSE(seen.empty());
    const double joint2 = 50.0 + 500;
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const Crowded& k) {
        return !k.top && k.layer == 2 && std::fabs(k.x - joint2) <= 15.0 + 1e-3;
    })) << Describe(seen);
    EXPECT_TRUE(std::any_of(r.misfits.begin(), r.misfits.end(), [](const LayerMisfit& m) {
        return !m.top && m.layer == 2 && m.joint == 2 && m.atSupport;
    }));
    // Every crowded layer the checker finds is told.
    for (const Crowded& k : seen)
        EXPECT_TRUE(std::any_of(r.misfits.begin(), r.misfits.end(), [&](const LayerMisfit& m) {
            return m.top == k.top && m.layer == k.layer;
        })) << "a crowded layer not told, at " << k.x;
}

namespace {

// The detailing run on a beam its own analysis and design have just worked: a project with the program's catalogue
// (FullCatalogue) and prompt files, the beam analysed and designed in it (compression steel where a section needs
// it), then GenerateBeamIron.
class DesignedBeamRun : public bartest::BarProject {
protected:
    void SetUp() override
    {
        bartest::BarProject::SetUp();
        writeCatalogue(FullCatalogue());
        std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT", program.file("ENGLISH/EGNRL.TXT"));
        state::Program.TmpDirName = "TMPDIR";
        std::filesystem::create_directories(project.file("TMPDIR"));
    }
    structure::BeamRecord design(const structure::BeamRecord& raw)
    {
        storeBeam(raw);
        const int no = platform::FreeFile();
        platform::OpenRandom(no, project.file("BEAMS.1"), structure::BeamRecordLength);
        beams::BeamJob job;
        job.beamsFileNo = no;
        job.beamNo = 1;
        job.projectPath = project.path();
        job.slabName = "S1";
        job.prompts = beamtest::StubPrompts();
        job.hooks.message = [](const std::string&) {};
        job.hooks.chooseCase = [](int) { return 1; };
        job.hooks.pickOption = [](const std::string&, const std::vector<std::string>&, int) { return 2; };
        {
            beams::BeamEngine engine(job);
            EXPECT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
            engine.design();
            engine.close();
        }
        platform::Close(no);
        return storedBeam();
    }
};

} // namespace

// Two spans of 600 cm, 25 x 50 (section type 4), fc 250, fy 4100, 9 t/m on both, both end supports held fixed
// and built in without a width given (the middle support 30 cm wide). Symmetric, each span is held fixed at both
// ends: Mu = w L² / 12 = 90 × 600² / 12 = 2,700,000 kg.cm at all three supports, more than the section carries with
// tension steel alone (code 1 holds the ratio to half the balanced one: 22.94 t.m at d = 46.5), so the design adds
// compression steel at the bottom. By hand, covers 3.5 cm (d = h − 3.5, d' = 3.5), β1 0.85, φ 0.9: c = 0.5 × 6100 d
// / 10200, C = 0.85 fc b β1 c, As1 = C / fy, M1 = φ C (d − β1 c / 2), As' = (Mu − M1) / (φ (d − d') (fy − 0.85 fc))
// (the strain 0.003 (c − d') / c passes fy / Es = 0.00201), As = As1 + As'.
//   the design's d = 46.5: c = 13.904, C = 62,787.1, As1 = 15.314, M1 = 2,293,711, As' = 2.70, As = 18.01.
// Over an end support the top bars stand in two layers of the 18.4 cm between the stirrups (a gap of 2.5 cm):
// in front 3 Ø20 + the spans' 2 Ø12 (11.69 cm², at 3.5 cm from the top), behind 5 Ø14 (7.70 cm², at 3.5 + 1.0 +
// 2.5 + 0.7 = 7.7 cm): the centroid lies (11.69 × 3.5 + 7.70 × 7.7) / 19.38 = 5.17 cm down, d = 44.83, where
//   c = 13.406, C = 60,534.6, As1 = 14.76, M1 = 2,132,098, As' = 567,902 / (0.9 × 41.33 × 3887.5) = 3.93,
//   As = 18.69 (the 19.38 of those bars carry it).
// The bottom bars end at the cover, 2.5 cm inside the axis of an end support with no width, and anchor nothing
// across it: the run refuses the beam and tells both end supports short of their compression steel, on screen and
// on the calculation sheet. Over the middle support the bottom bars of both spans run on across it and give it
// its compression steel; the figures the record stores for the bar editor and the deflection agree.
TEST_F(DesignedBeamRun, AnEndSupportWhoseCompressionSteelNoBottomBarReachesIsRefusedAndTold)
{
    structure::BeamRecord raw = beamtest::MakeBeam({600, 600}, 25, 50);
    raw.SteelStrength(1) = 4100;
    raw.SectionType(1) = raw.SectionType(2) = 4;
    raw.SupportFixity(1) = raw.SupportFixity(3) = structure::FixityFixed;
    raw.SupportWidth(1) = raw.SupportWidth(3) = 0;
    raw.SupportWidth(2) = 30;
    for (int s = 1; s <= 2; ++s) beamtest::AddUniform(raw, s, 90);
    structure::BeamRecord b = design(raw);
    const auto byHand = [](double d) {
        const double fc = 250, fy = 4100, b1 = 0.85, dc = 3.5, phi = 0.9, Mu = 2700000;
        const double c = 0.5 * 6100 * d / 10200, C = 0.85 * fc * 25 * b1 * c;
        EXPECT_GE(0.003 * (c - dc) / c, fy / 2040000.0);   // the compression steel yields
        const double comp = (Mu - phi * C * (d - b1 * c / 2)) / (phi * (d - dc) * (fy - 0.85 * fc));
        return std::pair<double, double>(C / fy + comp, comp);
    };
    EXPECT_NEAR(byHand(46.5).first, 18.01, 0.005);
    EXPECT_NEAR(byHand(46.5).second, 2.70, 0.005);
    for (int j = 1; j <= 3; ++j) {
        EXPECT_NEAR(b.JointMoments(j, 2), 2700000, 1);
        EXPECT_NEAR(b.JointSteelRequired(j, 1), byHand(46.5).first, 0.01) << "joint " << j;
        EXPECT_NEAR(b.JointSteelRequired(j, 2), byHand(46.5).second, 0.01) << "joint " << j;
    }
    storeBeam(WithSettings(b, 2.5f, 0, 20));
    ASSERT_EQ(GenerateBeamIron(hooks()), 0);

    const std::vector<BarRecord> bars = storedBars();
    structure::BeamRecord stored = storedBeam();
    // The top steel over the end supports as built, a little inside the first (no bar reaches its axis).
    const auto rows = BuiltRows(bars, 50.0 + 5, 18.4, 2.5);
    const Tension t = TensionOf(rows[0], rows[1], 50, 2.5);
    ASSERT_FALSE(rows[1].empty()) << "the end support's top steel fits one layer";
    EXPECT_NEAR(t.d, 44.83, 0.005);
    const auto [As, Ac] = byHand(t.d);
    EXPECT_NEAR(Ac, 3.93, 0.005);
    EXPECT_GE(t.area, As - 0.005);
    EXPECT_EQ(AnchoredBottom(stored, bars, 1, 0), 0.0);
    char figures[160];
    std::snprintf(figures, sizeof figures, ": d = %.1f cm, compression steel needs %.2f, has 0.00", t.d, Ac);
    const std::vector<std::string> told = {
        "REFUSED: the bar detailing could not build this beam within its settings; the bars shown are its best attempt and "
        "cannot be built as they stand.",
        "Over these supports the design needs compression steel at the bottom; the bottom bars of the spans beside them, run "
        "on across each a development length past its axis, give less, and no arrangement the settings allow gives enough "
        "(cm\xb2):",
        std::string("support 1 (C-1)") + figures, std::string("support 3 (C-3)") + figures};
    ASSERT_EQ(messages.size(), 1u);
    std::string first;
    for (const std::string& line : told) first += (first.empty() ? "" : "\n") + line;
    EXPECT_EQ(messages[0].substr(0, first.size()), first) << messages[0];
    EXPECT_TRUE(CheckEverySection(stored, bars).empty()) << Describe(CheckEverySection(stored, bars));
    const std::string sheet = project.read("TMPDIR/S1_B1.Analy");
    for (const std::string& line : told) EXPECT_NE(sheet.find("    " + line + "\r\n"), std::string::npos) << line;

    // The middle support: both spans' bottom bars anchored across it, at least what its compression steel asks at
    // the depth its own top bars give; the record's figures are those bars.
    const double across = AnchoredBottom(stored, bars, 2);
    const auto middle = BuiltRows(bars, 50.0 + 600, 18.4, 2.5);
    EXPECT_GE(across, byHand(TensionOf(middle[0], middle[1], 50, 2.5).d).second - 0.005);
    EXPECT_NEAR(stored.JointSteelProvided(2, 2), across, 1e-3);
    EXPECT_EQ(stored.JointSteelProvided(1, 2), 0.0f);
    EXPECT_EQ(stored.JointSteelProvided(3, 2), 0.0f);
    std::vector<int> shortBottom;
    for (const SteelShortfall& f : SteelShortfalls(stored))
        if (f.joint && !f.top) shortBottom.push_back(f.index);
    EXPECT_EQ(shortBottom, (std::vector<int>{1, 3}));
}

// The search ranks thousands of arrangements by how far their layers are crowded, and stops summing one as soon as
// it crowds more than the best found: the sum it is given a bound for is the whole sum until it passes the bound.
TEST(BarFitting, TheCrowdingOfTheSectionsIsSummedWholeUntilItPassesTheBoundItIsGiven)
{
    const structure::BeamRecord beam = TwentyBySixtyBeam();
    const DetailingResult r = DetailBeamFitted(beam, FullCatalogue(), 0);
    structure::BeamRecord framed = beam;
    framed.DetailFrame = r.frame;
    const SectionModel model(framed, r.bars);
    const ArrangedBars& a = r.arrangement.bars;
    const std::vector<EntryKey> crowded = model.crowdedEntries(a);
    ASSERT_FALSE(crowded.empty());   // the factory settings cannot build this beam
    const double whole = model.excessAlong(a, crowded);
    ASSERT_GT(whole, 0);
    const SectionModel::Along along = model.along(crowded);
    EXPECT_EQ(model.excessAlong(a, along), whole);
    EXPECT_EQ(model.excessAlong(a, along, whole), whole);
    // Bound at nothing: the sum ends at the first crowded section, which is not the only one.
    const double first = model.excessAlong(a, along, 0.0);
    EXPECT_GT(first, 0);
    EXPECT_LT(first, whole);
    // Bound just short of the whole: every section is summed.
    EXPECT_EQ(model.excessAlong(a, along, std::nextafter(whole, 0.0)), whole);
}
