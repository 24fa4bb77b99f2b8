// The bar arrangement of small beams set up with their required steel, against arrangements worked out by hand
// from the arrangement rules (required areas, minimum bars, clear spacing, diameter steps, bent-up shares).
#include "bars_fixture.h"

using namespace beams;
using bartest::Beam;
using bartest::Catalogue;
using bartest::ThreeSpanBentBeam;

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
    // the cantilever minimum 2 Ø10 (1.58 cm²) governs. Support 2: 6 cm² with the span's 2 Ø12 top bars counted
    // twice: 4 Ø12 leave (25 − 8.8)/7 = 2.31, 4 Ø14 (25 − 9.6)/7 = 2.2, 3 Ø16 (25 − 8.8)/6 = 2.7 -> 3 Ø16.
    structure::BeamRecord b = Beam({400, 150});
    b.JointKind(3) = structure::JointFree;
    b.SpanSteelRequired(1, 1) = 5.0f;
    b.JointSteelRequired(2, 1) = 6.0f;
    b.MomentSignPoints(1, 2) = 320;
    Arrangement a = ArrangeBeamIron(b, Catalogue());
    ExpectArrangement(a, {{1, 3, 2, 12}, {1, 6, 5, 12}, {2, 2, 3, 16}, {2, 3, 2, 12}, {2, 6, 2, 10}}, 3);
}

TEST(BarArrangement, AThreeSpanBeamBendsUpHalfItsBottomSteelAndCarriesItOverTheSupports)
{
    // Half the bottom area is bent up: 3.0 -> 3 Ø12, 2.0 -> 2 Ø12, 3.0 -> 3 Ø12; the rest straight: 6 − 3.39 = 2.61
    // -> 3 Ø12, 4 − 2.26 = 1.74 -> 2 Ø12. Each support carries 3.39 + 2.26 = 5.65 cm² of bent bars, leaving 2.35:
    // a third Ø12 beside the bent and the span bars leaves less than 2.5 cm, so 2 Ø14 (3.08 cm²).
    Arrangement a = ArrangeBeamIron(ThreeSpanBentBeam(), Catalogue());
    ExpectArrangement(a,
                      {{1, 3, 2, 12}, {2, 3, 2, 12}, {3, 3, 2, 12}, {1, 4, 3, 12}, {2, 4, 2, 12}, {3, 4, 3, 12},
                       {1, 6, 3, 12}, {2, 6, 2, 12}, {3, 6, 3, 12}, {2, 2, 2, 14}, {3, 2, 2, 14}},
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
    b.JointSteelRequired(3, 1) = 6.0f;   // support 3 overwrites the make-up entry of span 3
    b.SpanSteelRequired(3, 2) = 1.0f;
    Arrangement a = ArrangeBeamIron(b, Catalogue());
    EXPECT_EQ(a.bars.count(1, 2), 2);
    EXPECT_EQ(a.bars.count(2, 2), 2);
    EXPECT_EQ(a.spansMissingTopMinimum, (std::vector<int>{1, 3}));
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
