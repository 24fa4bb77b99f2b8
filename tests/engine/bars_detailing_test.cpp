// Bar layouts of small beams against layouts worked out by hand: rows, end points, codes, run lengths, bar
// lengths and shape codes; the drawing frame; the steel the bars provide.
#include "bars_fixture.h"

using namespace beams;
using bartest::Beam;
using bartest::Catalogue;
using bartest::Arranged;
using bartest::ExpectPoints;

TEST(BarDetailing, ASingleSpanRunsItsBarsFromFaceToFaceOnTheirRows)
{
    // 500 cm between joints at x 1 and 11, supports 30 cm (0.3 units half width), cover 2.5 cm (0.05): the bars run
    // from 0.75 to 11.25 = 525 cm. Positions 3 and 6 used: first row 1.5 × 3 + 3.5 = 8.0; one-span top bars start
    // 1.5 lower and lower 1.5 again (5.0); the bottom bar 0.9 below (4.1), layer 0 without a second layer.
    structure::BeamRecord b = Beam({500});
    b.SpanSteelRequired(1, 1) = 10.0f;
    DetailingResult r = DetailBeam(b, ArrangeBeamIron(b, Catalogue()), 5);
    ASSERT_EQ(r.bars.size(), 2u);
    const BarRecord& top = r.bars[0];
    ExpectPoints(top, {{0.75f, 5.0f, 3, 525, 4}, {1, 5.0f, 11, 0, 0}, {11, 5.0f, 12, 0, 0}, {11.25f, 5.0f, 8, 0, 0}}, "top");
    EXPECT_EQ(top.Position, 3);
    EXPECT_EQ(top.Layer, 0);
    EXPECT_EQ(top.BarCount, 2);
    EXPECT_EQ(top.BarDiameter, 12.0f);
    EXPECT_EQ(top.BarLength, 525.0f);   // one span: whole cm, the rounding step is not applied
    EXPECT_EQ(top.BarShape, 1);
    EXPECT_EQ(top.BarClass, 2);
    EXPECT_EQ(top.BarSpan, 1);
    EXPECT_EQ(top.Origin, 1);
    EXPECT_EQ(top.BarSets, 1);
    EXPECT_EQ(top.Flag, '1');
    const BarRecord& bottom = r.bars[1];
    ExpectPoints(bottom, {{0.75f, 4.1f, 3, 525, 4}, {1, 4.1f, 11, 0, 0}, {11, 4.1f, 12, 0, 0}, {11.25f, 4.1f, 8, 0, 0}}, "bottom");
    EXPECT_EQ(bottom.Position, 6);
    EXPECT_EQ(bottom.Layer, 0);
    EXPECT_EQ(bottom.BarCount, 5);
    EXPECT_EQ(bottom.BarDiameter, 16.0f);
    // Frame: width 0.3 + 10 + 0.3 + 1, top 1 + 1 + 3 × 1.5 + 4.2 = 10.7 (+0.5), reference level 10.0.
    EXPECT_NEAR(r.frame[0], 11.6f, 1e-5);
    EXPECT_NEAR(r.frame[1], 11.2f, 1e-5);
    EXPECT_EQ(r.frame[2], 50.0f);
    EXPECT_EQ(r.frame[3], 50.0f);
    EXPECT_EQ(r.frame[4], 1.0f);
    EXPECT_NEAR(r.frame[5], 10.0f, 1e-5);
}

TEST(BarDetailing, ASingleSpanTakesItsEndBendsAndShapeFromTheSectionSettings)
{
    // End bends of 12.5 cm (left) and 20 cm (right): top bars hook down, bottom bars up. The hook length 12.5 is
    // stored as 13; the bar length 12.5 + 525 + 20 = 557.5 becomes 558.
    structure::BeamRecord b = Beam({500});
    b.Settings.EndBendLeft[0] = 12.5f;
    b.Settings.EndBendRight[0] = 20.0f;
    DetailingResult r = DetailBeam(b, Arranged({{1, 2, 3, 16}, {1, 5, 2, 12}, {1, 6, 4, 16}}), 0);
    ASSERT_EQ(r.bars.size(), 3u);
    // Position 2 without a second layer: layer 0, row 8.0 − 1.5 − 1.5 (positions 2, 5, 6 used: first row 9.5).
    const BarRecord& top = r.bars[0];
    ExpectPoints(top,
                 {{0.75f, 6.25f, 1, 13, 2}, {0.75f, 6.5f, 3, 525, 5}, {1, 6.5f, 11, 0, 0}, {11, 6.5f, 12, 0, 0},
                  {11.25f, 6.5f, 8, 20, 6}, {11.25f, 6.1f, 9, 0, 0}},
                 "top");
    EXPECT_EQ(top.Layer, 0);
    EXPECT_EQ(top.BarShape, 4);
    EXPECT_EQ(top.BarLength, 558.0f);
    // Position 5 lies 0.9 below the last row (row 6.5 − 0.9 = 5.6), position 6 1.2 below it (4.4) with layer 1.
    const BarRecord& second = r.bars[1];
    EXPECT_EQ(second.Layer, 2);
    EXPECT_NEAR(second.PointY(2), 5.6f, 1e-5);
    EXPECT_NEAR(second.PointY(1), 5.85f, 1e-5);
    EXPECT_EQ(second.PointCodes(1), 2);
    EXPECT_EQ(second.PointCodes(6), 10);
    EXPECT_EQ(second.BarShape, 11);
    const BarRecord& first = r.bars[2];
    EXPECT_EQ(first.Layer, 1);
    EXPECT_NEAR(first.PointY(2), 4.4f, 1e-5);
}

TEST(BarDetailing, ASingleSpanBentBarAndCutBar)
{
    // Span 600 (joints x 1 and 13), depth 60 (60° above 50 cm), covers 3.5: the legs drop 60 − 7 = 53 cm = 1.06
    // units and run 53 / tan 60° = 30.6 cm; bend points 120 cm (L/5) from each joint. Positions 4 and 6: first row 8.0, row
    // 8.0 − 1.5 − 2.5 = 4.0.
    structure::BeamRecord b = Beam({600}, 30, 60);
    DetailingResult r = DetailBeam(b, Arranged({{1, 4, 2, 14}, {1, 6, 3, 14}}), 0);
    ASSERT_EQ(r.bars.size(), 2u);
    const float run = 1.06f / std::tan(60.0f * 3.14159265f / 180.0f);
    const BarRecord& bent = r.bars[0];
    ExpectPoints(bent,
                 {{0.75f, 4, 3, 133, 3},     // 0.75 .. 3.4: 132.5 cm, rounded up
                  {1, 4, 111, 0, 0},
                  {3.4f, 4, 4, 62, 4},       // the leg, 61.2 cm
                  {3.4f + run, 2.94f, 5, 296, 5},   // 298.8, less the 3 cm the parts rounded up add
                  {10.6f - run, 2.94f, 6, 62, 6},
                  {10.6f, 4, 7, 133, 8},
                  {13, 4, 112, 0, 0},
                  {13.25f, 4, 8, 0, 0}},
                 "bent");
    EXPECT_EQ(bent.BarShape, 12);
    // 132.5 + 61.2 + 298.8 + 61.2 + 132.5 = 686.2 -> 686, and so the printed figures: 133 + 62 + 296 + 62 + 133.
    EXPECT_EQ(bent.BarLength, 686.0f);
    // The following row lies MaxSpanDepth (1.2) lower: the bottom bar at 4.0 − 1.2 − 0.9 = 1.9.
    EXPECT_NEAR(r.bars[1].PointY(1), 1.9f, 1e-5);

    // The same span with cut bars: set back 0.1 L = 60 cm from both joints, MaxSpanDepth below the row.
    b.Settings.CutNegativeBars[0] = 1;
    DetailingResult c = DetailBeam(b, Arranged({{1, 4, 2, 14}}), 0);
    ASSERT_EQ(c.bars.size(), 1u);
    // Only position 4: first row 6.5, the bar's row 6.5 − 1.5 − 2.5 = 2.5, the cut bar at 2.5 − 1.2 = 1.3.
    ExpectPoints(c.bars[0], {{2.2f, 1.3f, 4, 0, 2}, {2.2f, 1.3f, 5, 480, 3}, {11.8f, 1.3f, 6, 0, 4}, {11.8f, 1.3f, 7, 0, 0}},
                 "cut");
    EXPECT_EQ(c.bars[0].BarLength, 480.0f);
}

TEST(BarDetailing, ATwoSpanBeamWithACantilever)
{
    // Span 1 400 cm (joints x 1, 9), span 2 a 150 cm cantilever (x 12), zero point of span 1 at 320 cm.
    structure::BeamRecord b = Beam({400, 150});
    b.JointKind(3) = structure::JointFree;
    b.SpanSteelRequired(1, 1) = 5.0f;
    b.JointSteelRequired(2, 1) = 6.0f;
    b.MomentSignPoints(1, 2) = 320;
    DetailingResult r = DetailBeam(b, bartest::CantileverLayout(), 5);
    // Positions 2, 3, 6 used: first row 1.5 × 4 + 3.5 = 9.5.
    ASSERT_EQ(r.bars.size(), 3u);
    // Support 2, case B (the right span is a cantilever): from max(400/3, 400 − 320 + 30) = 133.3 cm left of the
    // joint to the cantilever's tip less the cover: 6.3333 .. 11.95 = 280.8 cm -> 281, length 285 in steps of 5,
    // and so its one figure: 285.
    const BarRecord& support = r.bars[0];
    ExpectPoints(support, {{6.33333f, 8.3f, 3, 285, 3}, {9, 8.3f, 13, 0, 0}, {11.95f, 8.3f, 8, 0, 0}}, "support");
    EXPECT_EQ(support.BarClass, 1);
    EXPECT_EQ(support.BarSpan, 2);
    EXPECT_EQ(support.Position, 2);
    EXPECT_EQ(support.Layer, 1);
    EXPECT_EQ(support.BarCount, 3);
    EXPECT_EQ(support.BarDiameter, 16.0f);
    EXPECT_EQ(support.BarLength, 285.0f);
    // Span 1's top bar from the outer face to the zero point plus 30 cm: 0.75 .. 8.0 = 362.5 -> 363, 365; its
    // figure 365.
    ExpectPoints(r.bars[1], {{0.75f, 6.8f, 3, 365, 3}, {1, 6.8f, 11, 0, 0}, {8, 6.8f, 8, 0, 0}}, "span top");
    EXPECT_EQ(r.bars[1].BarLength, 365.0f);
    // The cantilever gets no top bar of its own (its end joint is free). The bottom bar of span 1 runs on over
    // the cantilever to its tip: 0.75 .. 11.95 = 560 cm, on row 9.5 − 1.2 − 1.5 − 2 − 1 = 3.8.
    ExpectPoints(r.bars[2], {{0.75f, 3.8f, 3, 560, 4}, {1, 3.8f, 11, 0, 0}, {9, 3.8f, 12, 0, 0}, {11.95f, 3.8f, 8, 0, 0}},
                 "bottom");
    EXPECT_EQ(r.bars[2].Position, 6);
    EXPECT_EQ(r.bars[2].BarLength, 560.0f);
    EXPECT_NEAR(r.frame[0], 12.3f, 1e-5);
    EXPECT_NEAR(r.frame[5], 11.5f, 1e-5);
}

TEST(BarDetailing, AThreeSpanBeamWithBentUpBars)
{
    // Spans of 600 cm (joints x 1, 13, 25, 37), depth 60, 60° bends, zero points as in the arrangement test.
    // Positions 2, 3, 4, 6: first row 11.0; supports 9.8, span tops 8.3, bent bars 5.8 (the second one
    // 1 + 1.2 lower: 3.6), bottom bars 5.8 − 2.4 − 1 − 1 = 1.4 (the second one 0.4).
    structure::BeamRecord b = bartest::ThreeSpanBentBeam();
    DetailingResult r = DetailBeam(b, bartest::ThreeSpanBentLayout(), 0);
    ASSERT_EQ(r.bars.size(), 11u);
    const int positions[] = {2, 2, 3, 3, 3, 4, 4, 4, 6, 6, 6};
    const int spans[] = {2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3};
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(r.bars[i].Position, positions[i]) << i;
        EXPECT_EQ(r.bars[i].BarSpan, spans[i]) << i;
    }
    // Support 2, case C: 200 cm (a third of the span) each side, one straight run with one figure, 400.
    ExpectPoints(r.bars[0], {{9, 9.8f, 3, 400, 3}, {13, 9.8f, 13, 0, 0}, {17, 9.8f, 8, 0, 0}}, "support 2");
    EXPECT_EQ(r.bars[0].BarLength, 400.0f);
    // Span tops between the zero points, 30 cm beyond them: 0.75 .. 11.2; 14.8 .. 23.2; 26.8 .. 37.25.
    ExpectPoints(r.bars[2], {{0.75f, 8.3f, 3, 523, 3}, {1, 8.3f, 11, 0, 0}, {11.2f, 8.3f, 8, 0, 0}}, "top 1");
    ExpectPoints(r.bars[3], {{14.8f, 8.3f, 3, 420, 2}, {23.2f, 8.3f, 8, 0, 0}}, "top 2");
    ExpectPoints(r.bars[4], {{26.8f, 8.3f, 3, 523, 3}, {37, 8.3f, 12, 0, 0}, {37.25f, 8.3f, 8, 0, 0}}, "top 3");

    const float run = 1.06f / std::tan(60.0f * 3.14159265f / 180.0f);
    // Span 1: from the outer face, bends 120 cm in from each joint, lapping 150 cm into span 2 (max(600/4,
    // 30 + 120)). The parts in whole cm up, 133 + 62 + 299 + 62 + 270 = 826, are 2 more than the bar's 824: the
    // longest part gives them back, so the printed figures add up to the printed length.
    ExpectPoints(r.bars[5],
                 {{0.75f, 5.8f, 3, 133, 3}, {1, 5.8f, 111, 0, 0}, {3.4f, 5.8f, 4, 62, 4}, {3.4f + run, 4.74f, 5, 297, 5},
                  {10.6f - run, 4.74f, 6, 62, 6}, {10.6f, 5.8f, 7, 270, 8}, {13, 5.8f, 112, 0, 0}, {16, 5.8f, 28, 0, 0}},
                 "bent 1");
    EXPECT_EQ(r.bars[5].BarLength, 824.0f);   // 132.5 + 61.2 + 298.8 + 61.2 + 270 = 823.7
    EXPECT_EQ(r.bars[5].BarShape, 12);
    // Span 2 lies on the second row and laps 150 cm into both neighbours; the straight run from the lap's start
    // over the joint to the bend is one part, 150 + 120 = 270 (one figure: two on one straight line would read as
    // two bars): 270 + 61.2 + 298.8 + 61.2 + 270 = 961.2, Int(x + 0.6) = 961, two less than the parts in whole cm
    // up (270 + 62 + 299 + 62 + 270 = 963), which the longest gives back: 297.
    ExpectPoints(r.bars[6],
                 {{10, 3.6f, 23, 270, 3}, {13, 3.6f, 111, 0, 0}, {15.4f, 3.6f, 4, 62, 4}, {15.4f + run, 2.54f, 5, 297, 5},
                  {22.6f - run, 2.54f, 6, 62, 6}, {22.6f, 3.6f, 7, 270, 8}, {25, 3.6f, 112, 0, 0}, {28, 3.6f, 28, 0, 0}},
                 "bent 2");
    EXPECT_EQ(r.bars[6].BarLength, 961.0f);
    ExpectPoints(r.bars[7],
                 {{22, 5.8f, 23, 270, 3}, {25, 5.8f, 111, 0, 0}, {27.4f, 5.8f, 4, 62, 4}, {27.4f + run, 4.74f, 5, 297, 5},
                  {34.6f - run, 4.74f, 6, 62, 6}, {34.6f, 5.8f, 7, 133, 8}, {37, 5.8f, 112, 0, 0}, {37.25f, 5.8f, 8, 0, 0}},
                 "bent 3");
    // Whatever the rounding, the figures of each bent bar add up to its length.
    for (std::size_t i = 5; i <= 7; ++i) {
        float sum = 0;
        for (int k = 1; k < r.bars[i].PointCount;) {
            const int to = static_cast<int>(r.bars[i].PointValues(k, 2));
            ASSERT_GT(to, k) << i << " has a gap at point " << k;
            sum += r.bars[i].PointValues(k, 1);
            k = to;
        }
        EXPECT_EQ(sum, r.bars[i].BarLength) << i;
    }
    // Bottom bars from face to face of the supports, alternating rows.
    ExpectPoints(r.bars[8], {{0.75f, 1.4f, 3, 628, 4}, {1, 1.4f, 11, 0, 0}, {13, 1.4f, 12, 0, 0}, {13.3f, 1.4f, 8, 0, 0}}, "bottom 1");
    // The middle one's parts, 15 from the face to the axis and 615 on, lie on one straight line: one figure, 630.
    ExpectPoints(r.bars[9], {{12.7f, 0.4f, 3, 630, 4}, {13, 0.4f, 11, 0, 0}, {25, 0.4f, 12, 0, 0}, {25.3f, 0.4f, 8, 0, 0}}, "bottom 2");
    ExpectPoints(r.bars[10], {{24.7f, 1.4f, 3, 628, 4}, {25, 1.4f, 11, 0, 0}, {37, 1.4f, 12, 0, 0}, {37.25f, 1.4f, 8, 0, 0}}, "bottom 3");
}

TEST(BarDetailing, ContinuousTopBarsCrossEachSupportAsOnePairAndLapPastItsBars)
{
    // Continuous top bars of kind 1, three spans of 400 (x 1, 9, 17, 25), no zero points, Ld 30. The bars over a
    // support reach 400/3 = 133.3 cm into each span; the lap of 30 cm lies 5 cm past them: the next span's bars
    // begin 138.3 cm past the joint (2.7667 units) and the bars before end 30 cm further (3.3667 units). The room
    // between the support bars of both joints, 400 - 2 × 133.3 = 133.3 cm, holds 5 + 30 + 5.
    // The first bar: 0.75 .. 12.3667 = 580.8 -> 581; the middle one 11.7667 .. 20.3667 = 430; the last one
    // 19.7667 .. 25.25 = 274.2 -> 274. Each is one straight run with one figure, and only one of them crosses
    // each support.
    structure::BeamRecord b = Beam({400, 400, 400});
    b.Settings.ContinuousSteel[0] = 1;
    DetailingResult r = DetailBeam(b, Arranged({{1, 3, 2, 12}, {2, 3, 2, 12}, {3, 3, 2, 12}}), 0);
    ASSERT_EQ(r.bars.size(), 3u);
    // Only position 3: first row 6.5, the bars at 5.0 and 4.0 alternately.
    ExpectPoints(r.bars[0], {{0.75f, 5, 3, 581, 4}, {1, 5, 11, 0, 0}, {9, 5, 12, 0, 0}, {12.366667f, 5, 8, 0, 0}}, "first");
    ExpectPoints(r.bars[1], {{11.766667f, 4, 3, 430, 3}, {17, 4, 12, 0, 0}, {20.366667f, 4, 8, 0, 0}}, "middle");
    ExpectPoints(r.bars[2], {{19.766667f, 5, 3, 274, 3}, {25, 5, 12, 0, 0}, {25.25f, 5, 8, 0, 0}}, "last");
    for (float joint : {9.0f, 17.0f}) {
        int crossing = 0;
        for (const BarRecord& bar : r.bars)
            if (bar.PointX(1) <= joint && joint <= bar.PointX(bar.PointCount)) ++crossing;
        EXPECT_EQ(crossing, 1) << joint;
    }
}

TEST(BarDetailing, FlangeTopBarsLapBySupportWidthAndTwiceTheDevelopmentLength)
{
    // Two spans of 400 (x 1, 9, 17): span 1 from the outer face to gR(2) = 9 + (15 + 30)/50 = 9.9;
    // span 2 from gL(2) = 8.1, one row lower; the bars overlap by (30 + 60)/50 = 1.8 units.
    structure::BeamRecord b = Beam({400, 400});
    DetailingResult r = DetailBeam(b, Arranged({{1, 7, 4, 12}, {2, 7, 4, 12}}), 0);
    ASSERT_EQ(r.bars.size(), 2u);
    // Only position 7: first row 6.5, lowered 1.2 for the row of position 7.
    ExpectPoints(r.bars[0], {{0.75f, 5.3f, 3, 458, 4}, {1, 5.3f, 11, 0, 0}, {9, 5.3f, 12, 0, 0}, {9.9f, 5.3f, 8, 0, 0}}, "span 1");
    ExpectPoints(r.bars[1], {{8.1f, 4.3f, 3, 458, 4}, {9, 4.3f, 11, 0, 0}, {17, 4.3f, 12, 0, 0}, {17.25f, 4.3f, 8, 0, 0}}, "span 2");
    EXPECT_EQ(r.bars[0].Position, 7);
    EXPECT_EQ(r.bars[0].Layer, 0);
}

TEST(BarDetailing, ADeepThreeSpanBeamStaysInsideItsDrawingFrame)
{
    // 2 m deep spans with bars in every position: the rows below the bent-up bars fall below the bottom of the
    // drawing unless the frame grows.
    structure::BeamRecord b = Beam({800, 800, 800}, 40, 200);
    std::vector<std::tuple<int, int, int, float>> entries;
    Arrangement a;
    for (int s = 1; s <= 3; ++s)
        for (int p = 3; p <= 7; ++p) {
            a.bars.count(s, p) = 2;
            a.bars.diameter(s, p) = 16;
        }
    for (int j = 2; j <= 3; ++j)
        for (int p = 1; p <= 2; ++p) {
            a.bars.count(j, p) = 2;
            a.bars.diameter(j, p) = 16;
        }
    DetailingResult r = DetailBeam(b, a, 0);
    ASSERT_FALSE(r.bars.empty());
    float lowest = 1e9f, highest = -1e9f;
    for (const BarRecord& bar : r.bars)
        for (int k = 1; k <= bar.PointCount; ++k) {
            lowest = std::min(lowest, bar.PointY(k));
            highest = std::max(highest, bar.PointY(k));
            EXPECT_GE(bar.PointX(k), 0.0f);
            EXPECT_LE(bar.PointX(k), r.frame[0] + 1.0f);
        }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, r.frame[1]);
    // The bars keep clear of the beam's own place: the top row lies below the reference level by more than the
    // depth (4 units).
    EXPECT_LT(highest, r.frame[5] - 4.0f);
}

TEST(BarDetailing, BarLengthsOfLongerBeamsAreRoundedToTheProjectStep)
{
    // The first span's top bar of a two-span beam runs from the outer face (12.5 cm before joint 1) to the zero
    // point plus 30 cm: with the zero point at 80.8 cm it measures 123.3 cm: 125 in steps of 5, 123 without;
    // at 81.3 cm it measures 123.8 cm: 124.
    structure::BeamRecord b = Beam({400, 400});
    struct Case {
        float z;
        int step;
        float length;
    } cases[] = {{80.8f, 5, 125}, {80.8f, 0, 123}, {81.3f, 0, 124}, {81.3f, 10, 130}};
    for (const Case& c : cases) {
        b.MomentSignPoints(1, 2) = c.z;
        DetailingResult r = DetailBeam(b, Arranged({{1, 3, 2, 12}}), c.step);
        ASSERT_EQ(r.bars.size(), 1u);
        EXPECT_EQ(r.bars[0].BarLength, c.length) << c.z << " step " << c.step;
    }
}

TEST(BarDetailing, CantileverEndsOfTheSteps)
{
    // Joint 1 free: a 150 cm cantilever (x 1 .. 4) before spans of 300 or 400 cm; cover 2.5 cm (0.05 units).
    {
        // Support bar, case A at the last span: max(300/3, 30 + 280) = 310 > 300, so the bar ends at the end
        // joint less the cover (297.5 cm past joint 2) with a bend point even for a bend of 0.
        structure::BeamRecord b = Beam({150, 300});
        b.JointKind(1) = structure::JointFree;
        b.MomentSignPoints(2, 1) = 280;
        DetailingResult r = DetailBeam(b, Arranged({{2, 2, 2, 16}}), 0);
        ASSERT_EQ(r.bars.size(), 1u);
        ExpectPoints(r.bars[0], {{1.05f, 5.3f, 3, 445, 3}, {4, 5.3f, 13, 0, 0}, {9.95f, 5.3f, 8, 0, 4}, {9.95f, 5.3f, 9, 0, 0}},
                     "case A");
        EXPECT_EQ(r.bars[0].BarShape, 1);
        b.Settings.EndBendRight[0] = 20;
        r = DetailBeam(b, Arranged({{2, 2, 2, 16}}), 0);
        ExpectPoints(r.bars[0], {{1.05f, 5.3f, 3, 445, 3}, {4, 5.3f, 13, 0, 0}, {9.95f, 5.3f, 8, 20, 4}, {9.95f, 4.9f, 9, 0, 0}},
                     "case A with a bend");
        EXPECT_EQ(r.bars[0].BarShape, 3);
        EXPECT_EQ(r.bars[0].BarLength, 465.0f);
    }
    {
        // Bottom bars: span 2 starts at the cantilever's tip and ends at the right face of support 3; span 3 from
        // the left face of support 3 to the outer face of the last support.
        structure::BeamRecord b = Beam({150, 400, 400});
        b.JointKind(1) = structure::JointFree;
        DetailingResult r = DetailBeam(b, Arranged({{1, 6, 2, 10}, {2, 6, 3, 12}, {3, 6, 3, 12}}), 0);
        ASSERT_EQ(r.bars.size(), 2u);
        ExpectPoints(r.bars[0], {{1.05f, 3.5f, 3, 563, 4}, {4, 3.5f, 11, 0, 0}, {12, 3.5f, 12, 0, 0}, {12.3f, 3.5f, 8, 0, 0}},
                     "bottom 2");
        // Span 3's bar: 15 to the axis and 413 on, one straight run: 428.
        ExpectPoints(r.bars[1], {{11.7f, 2.5f, 3, 428, 4}, {12, 2.5f, 11, 0, 0}, {20, 2.5f, 12, 0, 0}, {20.25f, 2.5f, 8, 0, 0}},
                     "bottom 3");
    }
    {
        // Flange bars: the cantilever's bar has no point over the free joint.
        structure::BeamRecord b = Beam({150, 400});
        b.JointKind(1) = structure::JointFree;
        DetailingResult r = DetailBeam(b, Arranged({{1, 7, 4, 12}}), 0);
        ASSERT_EQ(r.bars.size(), 1u);
        ExpectPoints(r.bars[0], {{1.05f, 5.3f, 3, 193, 3}, {4, 5.3f, 12, 0, 0}, {4.9f, 5.3f, 8, 0, 0}}, "flange");
    }
    {
        // Both ends free (x 1, 4, 12, 15): the continuous top bar of span 2 runs from tip to tip and labels the part
        // beyond joint 3 as well; the bent-up bar of span 2 takes both end bends (10 points).
        structure::BeamRecord b = Beam({150, 400, 150});
        b.JointKind(1) = structure::JointFree;
        b.JointKind(4) = structure::JointFree;
        b.Settings.ContinuousSteel[0] = 1;
        DetailingResult r = DetailBeam(b, Arranged({{1, 3, 2, 12}, {2, 3, 2, 12}, {3, 3, 2, 12}}), 0);
        ASSERT_EQ(r.bars.size(), 1u);
        ExpectPoints(r.bars[0], {{1.05f, 5, 3, 695, 4}, {4, 5, 11, 0, 0}, {12, 5, 12, 148, 4}, {14.95f, 5, 8, 0, 0}}, "continuous");

        b.Settings.EndBendLeft[0] = 20;
        b.Settings.EndBendRight[0] = 20;
        r = DetailBeam(b, Arranged({{2, 4, 2, 12}}), 0);
        ASSERT_EQ(r.bars.size(), 1u);
        const BarRecord& bent = r.bars[0];
        ASSERT_EQ(bent.PointCount, 10);
        const int codes[] = {1, 23, 111, 4, 5, 6, 7, 112, 28, 9};
        for (int k = 1; k <= 10; ++k) EXPECT_EQ(bent.PointCodes(k), codes[k - 1]) << k;
        EXPECT_NEAR(bent.PointX(1), 1.05f, 1e-5);
        EXPECT_NEAR(bent.PointY(1), 3.6f, 1e-5);   // the row 6.5 − 2.5, less the 20 cm bend
        EXPECT_EQ(bent.PointValues(1, 1), 20.0f);
        EXPECT_EQ(bent.PointValues(1, 2), 2.0f);
        EXPECT_EQ(bent.PointValues(9, 1), 20.0f);
        EXPECT_EQ(bent.PointValues(9, 2), 10.0f);
        EXPECT_NEAR(bent.PointX(10), 14.95f, 1e-5);
        EXPECT_EQ(bent.BarShape, 15);
    }
}
