// The bar arrangement of small beams set up with their required steel, against arrangements worked out by hand
// from the arrangement rules (required areas, minimum bars, clear spacing, diameter steps, bent-up shares).
#include "bars_fixture.h"

using namespace beams;
using bartest::Beam;
using bartest::Catalogue;
using bartest::ThreeSpanBentBeam;
using bartest::SupportBBeam;
using bartest::WebBeam;

namespace {

struct Entry {
    int index, position, count;
    float diameter;
};

void ExpectArrangement(const Arrangement& a, const std::vector<Entry>& expected, int lastIndex)
{
    for (int i = 1; i <= lastIndex; ++i)
        for (int p = 1; p <= 7; ++p) {
            int count = 0;
            float d = 0;
            for (const Entry& e : expected)
                if (e.index == i && e.position == p) {
                    count = e.count;
                    d = e.diameter;
                }
            EXPECT_EQ(a.bars.count(i, p), count) << "index " << i << " position " << p;
            if (count > 0) {
                EXPECT_EQ(a.bars.diameter(i, p), d) << "index " << i << " position " << p;
            }
        }
}

} // namespace

TEST(BarArrangement, ASingleSpanGrowsTheDiameterUntilTheBottomBarsFitOneLayer)
{
    // 10 cm² over a clear width of 30 − 5 = 25 cm with 2.5 cm gaps: 9 Ø12 (the 8th leaves 1.97 cm) and 7 Ø14 (the
    // 7th leaves 2.27 cm) do not fit; 5 Ø16 leave (25 − 9.6) / 4 = 3.85 cm. No top steel: the minimum 2 Ø12 go to
    // position 3.
    structure::BeamRecord b = Beam({500});
    b.SpanSteelRequired(1, 1) = 10.0f;
    Arrangement a = ArrangeBeamIron(b, Catalogue());
    ExpectArrangement(a, {{1, 3, 2, 12}, {1, 6, 5, 16}}, 2);
    EXPECT_TRUE(a.spansMissingTopMinimum.empty());
    EXPECT_TRUE(a.spansWithoutDiameter.empty());
}

TEST(BarArrangement, ATwoSpanBeamWithACantileverTakesItsSupportBarsAndCantileverMinimum)
{
    // Span 1 400 cm, span 2 a 150 cm cantilever. Span 1: 5 cm² -> 5 Ø12 (4.35 cm gaps). Span 2: no design area,
    // the cantilever minimum 2 Ø10 (1.58 cm²) governs. Support 2: 6 cm². Span 1's top bars stop 320 + 30 cm from
    // its left joint, short of the support, and the cantilever lays none of its own: the support's bars are alone
    // there, 6 Ø12 (6.78) (30 − 5 − 1.6 − 7.2) / 5 = 3.24 cm apart.
    structure::BeamRecord b = Beam({400, 150});
    b.JointKind(3) = structure::JointFree;
    b.SpanSteelRequired(1, 1) = 5.0f;
    b.JointSteelRequired(2, 1) = 6.0f;
    b.MomentSignPoints(1, 2) = 320;
    Arrangement a = ArrangeBeamIron(b, Catalogue());
    ExpectArrangement(a, {{1, 3, 2, 12}, {1, 6, 5, 12}, {2, 2, 6, 12}, {2, 3, 2, 12}, {2, 6, 2, 10}}, 3);
}

TEST(BarArrangement, AThreeSpanBeamBendsUpHalfItsBottomSteelAndCarriesItOverTheSupports)
{
    // Half the bottom area is bent up: 3.0 -> 3 Ø12, 2.0 -> 2 Ø12, 3.0 -> 3 Ø12; the rest straight: 6 − 3.39 = 2.61
    // -> 3 Ø12, 4 − 2.26 = 1.74 -> 2 Ø12. Each support carries 3.39 + 2.26 = 5.65 cm² of bent bars, leaving 2.35,
    // and holds the 5 bent-up Ø12 of both spans (the span tops stop short of it). Beside them 2 Ø12 fit,
    // (30 − 5 − 1.6 − 8.4) / 6 = 2.5, a third not; 2 Ø14 would leave (23.4 − 8.8) / 6 = 2.43. The first layer keeps
    // 2 Ø12 (2.26 cm²), the second takes the 0.09 cm² left: 1 Ø12.
    Arrangement a = ArrangeBeamIron(ThreeSpanBentBeam(), Catalogue());
    ExpectArrangement(a,
                      {{1, 3, 2, 12}, {2, 3, 2, 12}, {3, 3, 2, 12}, {1, 4, 3, 12}, {2, 4, 2, 12}, {3, 4, 3, 12},
                       {1, 6, 3, 12}, {2, 6, 2, 12}, {3, 6, 3, 12}, {2, 2, 2, 12}, {3, 2, 2, 12}, {2, 1, 1, 12},
                       {3, 1, 1, 12}},
                      4);
    EXPECT_NEAR(a.supportArea(2), 5.65f, 1e-5);
    EXPECT_NEAR(a.supportArea(3), 5.65f, 1e-5);
    EXPECT_NEAR(a.spanArea(1), 3.39f, 1e-5);
    EXPECT_NEAR(a.spanArea(2), 2.26f, 1e-5);
}

TEST(BarArrangement, BentUpBarsWhoseLegsWouldCrossAreNotArranged)
{
    // L = 400, depth 120 (60°, run of an incline (120 − 7)/tan 60° = 65.2 cm), zero points 190 and 200: the
    // zero-point test passes (|255.2 − 134.8| = 120.5 ≥ 100), but the bend points lie 160 and 170 cm in from the
    // joints, and 160 + 170 + 2 × 65.2 = 460.5 > 400: the legs would cross. The span takes straight bars only.
    structure::BeamRecord b = Beam({400, 400}, 30, 120);
    for (std::size_t t = 0; t < 7; ++t) b.Settings.NegativeSteelPercent[t] = 50;
    b.SpanSteelRequired(1, 1) = 6.0f;
    b.SpanSteelRequired(2, 1) = 6.0f;
    b.MomentSignPoints(1, 1) = 190;
    b.MomentSignPoints(1, 2) = 200;
    b.MomentSignPoints(2, 1) = 120;
    b.MomentSignPoints(2, 2) = 0;
    Arrangement a = ArrangeBeamIron(b, Catalogue());
    EXPECT_EQ(a.bars.count(1, 4), 0);
    EXPECT_EQ(a.bars.count(1, 6), 6);   // 6 cm² straight: 6 Ø12 (6.78)
    EXPECT_EQ(a.spanArea(1), 0.0f);
    // Span 2 bends up: 80 + 80 + 130.5 ≤ 400.
    EXPECT_EQ(a.bars.count(2, 4), 3);
}

TEST(BarArrangement, FlangedSectionsSpreadTheirBarsOverTheWebAndGetFlangeTopBars)
{
    // An L section 100 cm wide at the flange with a 25 cm web: 10 cm² must fit in the web (clear 20 cm): 5 Ø12
    // fit, the 6th leaves 2.24 cm; 5 Ø14 fit, the 6th leaves 2.0; 5 Ø16 leave (20 − 9.6)/4 = 2.6 -> 5 Ø16.
    structure::BeamRecord b = Beam({500, 500});
    for (int s = 1; s <= 2; ++s) {
        b.SectionType(s) = s == 1 ? 3 : 2;
        b.SectionDims(s, 1) = 100;
        b.SectionDims(s, 2) = 25;
        b.SectionDims(s, 3) = 50;
        b.SectionDims(s, 4) = 10;
    }
    b.SpanSteelRequired(1, 1) = 10.0f;
    Arrangement a = ArrangeBeamIron(b, Catalogue());
    // Span 2 needs no bottom area: the minimum 2 Ø12 govern. Both spans: at least 4 top bars (4 Ø12) and the
    // flange top bars 4 Ø12.
    ExpectArrangement(a, {{1, 6, 5, 16}, {2, 6, 2, 12}, {1, 3, 4, 12}, {2, 3, 4, 12}, {1, 7, 4, 12}, {2, 7, 4, 12}}, 3);
}

TEST(BarArrangement, MakeUpTopBarsThatNoStepLaysAreReported)
{
    // Span 1 needs 1.0 cm² on top: 2 Ø12 at the catalogue's 1.13 give 2.26, short of the minimum
    // 2 × π × 1.2² / 4 = 2.262 cm²: make-up bars go to position 2 under index 1, which no step reads.
    structure::BeamRecord b = Beam({400, 400, 400});
    b.SpanSteelRequired(1, 2) = 1.0f;
    b.SpanSteelRequired(2, 2) = 1.0f;
    b.JointSteelRequired(2, 1) = 0.0f;   // support 2 takes no bars: the make-up of span 2 stays there
    b.JointSteelRequired(3, 1) = 6.0f;   // support 3 takes its place with bars of its own
    b.SpanSteelRequired(3, 2) = 1.0f;
    Arrangement a = ArrangeBeamIron(b, Catalogue());
    EXPECT_EQ(a.bars.count(1, 2), 2);
    EXPECT_EQ(a.bars.count(2, 2), 2);
    // Span 3's make-up (2 Ø12, 2.26 cm², counted over support 3 where it lies) is taken on by support 3's own bars:
    // they carry the whole 6.0 cm² (6 Ø12, 6.78), nothing of it is lost, and only span 1 is told.
    EXPECT_EQ(a.bars.count(3, 2), 6);
    EXPECT_EQ(a.bars.diameter(3, 2), 12.0f);
    EXPECT_EQ(a.spansMissingTopMinimum, (std::vector<int>{1}));
}

TEST(BarArrangement, AnEmptyCatalogueArrangesNothingAndSaysSo)
{
    structure::BeamRecord b = Beam({500});
    b.SpanSteelRequired(1, 1) = 10.0f;
    Arrangement a = ArrangeBeamIron(b, BarList());
    EXPECT_TRUE(a.catalogueEmpty);
    EXPECT_EQ(a.bars.count(1, 6), 0);
    // A catalogue whose only entry has no area: no bars, and the span is named.
    BarList zero;
    zero.diameters = {12};
    zero.areas = {0};
    Arrangement z = ArrangeBeamIron(b, zero);
    EXPECT_FALSE(z.catalogueEmpty);
    EXPECT_EQ(z.spansWithoutDiameter, std::vector<int>{1});
}

namespace {

struct LayerFigures {
    int bars = 0;
    double sumCm = 0;
    void add(const Arrangement& a, int i, int p)
    {
        if (i < 1 || a.bars.count(i, p) <= 0) return;
        bars += a.bars.count(i, p);
        sumCm += a.bars.count(i, p) * a.bars.diameter(i, p) / 10.0;
    }
    // The clear distance between the bars of the layer in the 17.4 cm of the web.
    double clear() const { return bars > 1 ? (17.4 - sumCm) / (bars - 1) : 17.4 - sumCm; }
};

// Every layer of the web beam, counted from the arrangement as the bars lie: over an interior joint its support
// bars, the top bars of the span before it when they run on (continuous: one pair crosses the joint, the next
// span's lap with them past it) and the bent-up bars of both spans; in a span its straight and bent-up bottom
// bars; each second layer alone.
void ExpectEveryLayerClear(const Arrangement& a, int spans, bool continuousTop)
{
    for (int j = 2; j <= spans; ++j) {
        LayerFigures top, second;
        top.add(a, j, 2);
        if (continuousTop) top.add(a, j - 1, 3);
        for (int s : {j - 1, j}) top.add(a, s, 4);
        second.add(a, j, 1);
        EXPECT_GE(top.clear(), 2.5 - 1e-4) << "top layer over joint " << j;
        EXPECT_GE(second.clear(), 2.5 - 1e-4) << "second top layer over joint " << j;
    }
    for (int s = 1; s <= spans; ++s) {
        LayerFigures bottom, second;
        bottom.add(a, s, 6);
        bottom.add(a, s, 4);
        second.add(a, s, 5);
        EXPECT_GE(bottom.clear(), 2.5 - 1e-4) << "bottom layer of span " << s;
        EXPECT_GE(second.clear(), 2.5 - 1e-4) << "second bottom layer of span " << s;
    }
}

} // namespace

TEST(BarArrangement, EveryBarOverASupportOrInASpanCountsInItsLayer)
{
    struct Case {
        const char* what;
        structure::BeamRecord beam;
        int spans;
        bool continuousTop;
        std::vector<Entry> expected;
    };
    std::vector<Case> cases;
    {
        // Support bars alone over the support, 12 cm², at least 2 bars: Ø12 11 bars, 5 fit (5 × 1.2 + 4 × 2.5 =
        // 16), the 6th not (19.7); Ø14 8 bars, 5 fit (17.0); Ø16 6 bars, 4 fit (13.9), 5 not (18.0); Ø20 4 bars
        // (12.56 cm²) all fit: 4 × 2 + 3 × 2.5 = 15.5, clear (17.4 − 8) / 3 = 3.13. The spans' top bars stop
        // short of the support (no zero-moment points near it) and their bottom steel is the minimum 2 Ø12.
        structure::BeamRecord b = WebBeam({500, 500}, false);
        b.JointSteelRequired(2, 1) = 12.0f;
        cases.push_back({"support bars grow to the diameter that fits", b, 2, false,
                         {{1, 3, 2, 12}, {2, 3, 2, 12}, {1, 6, 2, 12}, {2, 6, 2, 12}, {2, 2, 4, 20}}});
    }
    {
        // The same support with the spans' 2 Ø12 top bars running on: one pair (span 1's) crosses it, 2.26 cm²
        // carried, 9.74 left beside 2 Ø12. Three more bars fit at Ø12, Ø14 and Ø16 (2.4 + 3 × 1.6 + 4 × 2.5 =
        // 17.2), four do not; at Ø20 (4 bars for 9.74) two fit (2.4 + 4 + 3 × 2.5 = 13.9), the third not (18.4):
        // the first layer keeps 2 Ø20 (6.28 cm²), the second takes 9.74 − 6.28 = 3.46 cm²: 4 Ø12 (4.52), clear
        // (17.4 − 4.8) / 3 = 4.2.
        structure::BeamRecord b = WebBeam({500, 500}, true);
        b.JointSteelRequired(2, 1) = 12.0f;
        cases.push_back({"the spans' top bars over the support send its own bars to a second layer", b, 2, true,
                         {{1, 3, 2, 12}, {2, 3, 2, 12}, {1, 6, 2, 12}, {2, 6, 2, 12}, {2, 2, 2, 20}, {2, 1, 4, 12}}});
    }
    {
        // 20 cm² in the bottom of one span, at least 2 bars: Ø12 18 bars, 5 fit; Ø14 13, 5 fit; Ø16 10, 4 fit;
        // Ø20 7 bars, 4 fit (15.5), the 5th not (20.0). The first layer keeps 4 Ø20 (12.56), the second takes
        // 7.44 cm²: Ø12 7 bars, 5 fit, the 6th not; Ø14 5 bars (7.70) all fit: 5 × 1.4 + 4 × 2.5 = 17.0.
        structure::BeamRecord b = WebBeam({500}, false);
        b.SpanSteelRequired(1, 1) = 20.0f;
        cases.push_back({"bottom bars in two layers", b, 1, false, {{1, 3, 2, 12}, {1, 6, 4, 20}, {1, 5, 5, 14}}});
    }
    {
        // Bent-up bars beside the bottom bars: span 2 of the support-B beam bends up 3 Ø12 and needs 8.0 − 3.39 =
        // 4.61 cm² more at least 2 bars. Beside 3 Ø12: 2 more Ø12 fit (16.0), 3 not; 2 Ø14 (16.4) but not 3; 2 Ø16
        // (16.8) but not 3 (20.8); at Ø20 the first 2 bars already need 3.6 + 4 + 4 × 2.5 = 17.6 > 17.4: the layer
        // stays at 2 Ø16 (4.02 cm²) and the second takes 0.59 cm²: 1 Ø12. Span 1 bends up 2 Ø12 and needs 4.74
        // more: 3 Ø16 fit beside them (2.4 + 4.8 + 4 × 2.5 = 17.2). Over B the 9 Ø12 do not fit (below); they
        // carry 4.52 + 2.26 + 3.39 = 10.17 of its 12 cm², and the 1.83 left go to the second layer: 2 Ø12.
        structure::BeamRecord b = SupportBBeam();
        cases.push_back({"bent-up bars share the bottom layer", b, 2, true,
                         {{1, 3, 4, 12}, {2, 3, 4, 12}, {1, 4, 2, 12}, {2, 4, 3, 12}, {1, 6, 3, 16}, {2, 6, 2, 16}, {2, 5, 1, 12},
                          {2, 1, 2, 12}}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Arrangement a = ArrangeBeamIron(c.beam, Catalogue());
        ExpectArrangement(a, c.expected, c.spans + 1);
        if (std::string(c.what) == "bent-up bars share the bottom layer") continue;   // B does not fit: below
        ExpectEveryLayerClear(a, c.spans, c.continuousTop);
    }
}
