// The bar record of the bar files and the shared bar routines: codec offsets, reuse of records, file names,
// areas, rounding, catalogue lists, diameter steps, clear-spacing checks and the choice of bars for an area.
#include "TestSupport.h"
#include "beams/BarRecord.h"
#include "beams/BarUtils.h"
#include "platform/Files.h"
#include "shell/SmallCalcs.h"
#include "state/Prompts.h"
#include "tables/ReferenceRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace beams;

namespace {

BarList List(std::initializer_list<std::pair<float, float>> rows)
{
    BarList l;
    for (auto [d, a] : rows) {
        l.diameters.push_back(d);
        l.areas.push_back(a);
    }
    return l;
}

// The factory catalogue's rounded one-bar areas of 8..20 mm.
BarList Catalogue() { return List({{8, 0.5f}, {10, 0.79f}, {12, 1.13f}, {14, 1.54f}, {16, 2.01f}, {20, 3.14f}}); }

float F32At(const platform::Record& r, std::size_t off)
{
    float f;
    std::memcpy(&f, r.bytes().data() + off, 4);
    return f;
}

} // namespace

TEST(BarRecordCodec, EveryFieldLandsAtItsOffsetColumnByColumnAndComesBack)
{
    BarRecord b;
    b.Flag = '1';
    b.BarClass = 1;
    b.BarSpan = 3;
    b.BarText = "TOP OVER C3";
    b.PointCount = 15;
    for (int k = 1; k <= 15; ++k) {
        b.PointX(k) = 1.0f + k;
        b.PointY(k) = -0.5f * k;
        b.PointCodes(k) = static_cast<int16_t>(100 + k);
        b.PointValues(k, 1) = 10.0f * k;
        b.PointValues(k, 2) = static_cast<float>(k + 1);
    }
    b.BarNumber = 17;
    b.BarCount = 4;
    b.BarDiameter = 16;
    b.BarSpacing = 12.5f;
    b.BarSets = 2;
    b.BarLength = 432;
    b.Layer = 2;
    b.BarShape = 13;
    b.Position = 4;
    b.Origin = 1;
    b.SectionVariant = 5;

    platform::Record r = b.toRecord();
    ASSERT_EQ(r.size(), 335u);
    EXPECT_EQ(r.u8(0), '1');
    EXPECT_EQ(r.i16(1), 1);
    EXPECT_EQ(r.i16(3), 3);
    EXPECT_EQ(r.rawText(5, 30), "TOP OVER C3                   ");
    EXPECT_EQ(r.i16(35), 15);
    // Column by column: the 15 x first, then the 15 y; run lengths first, then run ends.
    EXPECT_EQ(F32At(r, 37), 2.0f);
    EXPECT_EQ(F32At(r, 37 + 4 * 14), 16.0f);
    EXPECT_EQ(F32At(r, 97), -0.5f);
    EXPECT_EQ(r.i16(157), 101);
    EXPECT_EQ(r.i16(157 + 2 * 14), 115);
    EXPECT_EQ(F32At(r, 187), 10.0f);
    EXPECT_EQ(F32At(r, 247), 2.0f);
    EXPECT_EQ(F32At(r, 247 + 4 * 14), 16.0f);
    EXPECT_EQ(r.i16(307), 17);
    EXPECT_EQ(r.i16(309), 4);
    EXPECT_EQ(F32At(r, 311), 16.0f);
    EXPECT_EQ(F32At(r, 315), 12.5f);
    EXPECT_EQ(r.i16(319), 2);
    EXPECT_EQ(F32At(r, 321), 432.0f);
    EXPECT_EQ(r.i16(325), 2);
    EXPECT_EQ(r.i16(327), 13);
    EXPECT_EQ(r.i16(329), 4);
    EXPECT_EQ(r.i16(331), 1);
    EXPECT_EQ(r.i16(333), 5);

    BarRecord back = BarRecord::decode(r);
    BarRecord expect = b;
    expect.BarText = "TOP OVER C3                   ";
    EXPECT_EQ(back, expect);
}

TEST(BarRecordCodec, AReusedRecordKeepsItsTextAndSectionBytesAndANewOneHasZeros)
{
    platform::Record old(335);
    for (std::size_t i = 0; i < 335; ++i) old.setU8(i, static_cast<uint8_t>(0xA0 + i % 7));
    old.setU8(0, '0');
    const std::vector<uint8_t> before = old.bytes();

    BarRecord b = BarRecord::decode(old);
    b.Flag = '1';
    b.BarCount = 2;
    b.BarDiameter = 12;
    b.PointCount = 2;
    platform::Record again = old;
    b.encode(again);
    for (std::size_t i = 5; i < 35; ++i) EXPECT_EQ(again.bytes()[i], before[i]) << "text byte " << i;
    EXPECT_EQ(again.bytes()[333], before[333]);
    EXPECT_EQ(again.bytes()[334], before[334]);
    EXPECT_EQ(again.i16(309), 2);

    platform::Record fresh = BarRecord().toRecord();
    for (std::size_t i = 5; i < 35; ++i) EXPECT_EQ(fresh.bytes()[i], 0) << i;
    EXPECT_EQ(fresh.i16(333), 0);

    // A short record (a cut file) decodes as if completed with zeros.
    platform::Record cut(100);
    cut.setU8(0, '1');
    cut.setI16(35, 3);
    BarRecord c = BarRecord::decode(cut);
    EXPECT_EQ(c.PointCount, 3);
    EXPECT_EQ(c.BarCount, 0);
}

TEST(BarFiles, NamesHoldTheTrimmedBeamAndTheBareSlabNumberAndNeverLeaveTheFolder)
{
    EXPECT_EQ(BeamBarFileName("B1", 3), "I_B1.3");
    EXPECT_EQ(BeamBarFileName("  B1   ", 3), "I_B1.3");
    EXPECT_EQ(RibBarFileName(12), "IMRip.12");
    EXPECT_EQ(BeamBarFileName("../B1", 3), "");
    EXPECT_EQ(BeamBarFileName("a/b", 3), "");
    EXPECT_EQ(BeamBarFileName("   ", 3), "");
}

TEST(BarFiles, FindFreeBarRecordTakesTheFirstFreeRecordOrNone)
{
    testsupport::TempFolder folder;
    platform::CloseAll();
    int f = platform::FreeFile();
    platform::OpenRandom(f, folder.file("I_B.1"), 335);
    const char flags[] = {'1', '1', '0', '1', '0'};
    for (int r = 1; r <= 5; ++r) {
        BarRecord b;
        b.Flag = flags[r - 1];
        b.BarNumber = static_cast<int16_t>(r);
        PutBar(f, r, b);
    }
    long found = -1;
    FindFreeBarRecord(f, 5, found);
    EXPECT_EQ(found, 3);
    EXPECT_EQ(CurrentBar.BarNumber, 3);
    FindFreeBarRecord(f, 2, found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(CurrentBar.BarNumber, 2);   // the last record read stays in the buffer
    FindFreeBarRecord(f, 0, found);
    EXPECT_EQ(found, 0);
    platform::Close(f);
}

TEST(BarUtils, BarAreasAreCountTimesTheSingleAreaOfOneBar)
{
    EXPECT_NEAR(CalcBarsArea(1, 16), 2.0106194f, 1e-6);
    EXPECT_NEAR(CalcBarsArea(3, 16), 6.0318584f, 1e-6);
    EXPECT_EQ(CalcBarsArea(0, 16), 0.0f);
    EXPECT_EQ(CalcBarsArea(3, 0), 0.0f);
    float a = -1;
    CalcBarsArea(int16_t(2), 12.0f, a);
    EXPECT_NEAR(a, 2.0 * 1.2 * 1.2 * M_PI / 4, 1e-5);
}

TEST(BarUtils, RoundUpValueDecidesOnTheStoredSingle)
{
    // 2.4f and 3.4f are stored a hair above, 1.4f and 12.4f a hair below their decimal values.
    struct Case {
        float in, out;
    } cases[] = {{2.4f, 3}, {1.4f, 1}, {-1.5f, -1}, {3.4f, 4}, {12.4f, 12}, {12.5f, 13}, {12.39f, 12}, {7, 7}, {0, 0}};
    for (const Case& c : cases) {
        float v = c.in;
        RoundUpValue(v);
        EXPECT_EQ(v, c.out) << c.in;
    }
}

TEST(BarUtils, BeamLengthAddsHalfSupportsOnlyAtSupportedEnds)
{
    structure::BeamRecord b;
    b.JointCount = 3;
    b.SpanLength(1) = 400;
    b.SpanLength(2) = 250.5f;
    b.SupportWidth(1) = 30;
    b.SupportWidth(3) = 40;
    b.JointKind(1) = structure::JointSupport;
    b.JointKind(3) = structure::JointSupport;
    float t = 0, l = 0, r = 0;
    ASSERT_TRUE(GetBeamLength(b, t, l, r));
    EXPECT_EQ(t, 650.5f);
    EXPECT_EQ(l, 15.0f);
    EXPECT_EQ(r, 20.0f);
    b.JointKind(1) = structure::JointFree;
    ASSERT_TRUE(GetBeamLength(b, t, l, r));
    EXPECT_EQ(l, 0.0f);
    EXPECT_EQ(r, 20.0f);

    state::Prompts.Global.assign(121, "");
    state::Prompts.Global[91] = "no spans";
    std::vector<std::string> shown;
    b.JointCount = 1;
    t = l = r = -7;
    EXPECT_FALSE(GetBeamLength(b, t, l, r, [&](const std::string& s) { shown.push_back(s); }));
    EXPECT_EQ(shown, std::vector<std::string>{"no spans"});
    EXPECT_EQ(t, -7.0f);
    EXPECT_EQ(l, -7.0f);
    state::Prompts.Global.clear();
}

TEST(BarUtils, NextBarDiameterStepsThroughTheCatalogue)
{
    const BarList cat = Catalogue();
    struct Case {
        float max, d;
        float maxAfter, next, nextArea;
        int canGrow, index;
    } cases[] = {
        {0, 12, 20, 14, 1.54f, 1, 3},     // max 0 means the last listed diameter
        {16, 12, 16, 14, 1.54f, 1, 3},
        {16, 16, 16, 16, 2.01f, 0, 5},    // at the maximum: no growth
        {25, 20, 25, 20, 3.14f, 1, 6},    // the largest listed diameter below the maximum: same, may grow
        {20, 9, 20, 8, 0.5f, 1, 0},       // not listed: the smallest listed one
    };
    for (const Case& c : cases) {
        float max = c.max, next = -1, area = -5, nextArea = -1;
        int grow = -1, index = -1;
        NextBarDiameter(max, c.d, next, area, nextArea, grow, index, cat);
        EXPECT_EQ(max, c.maxAfter) << c.d;
        EXPECT_EQ(next, c.next) << c.d;
        EXPECT_EQ(nextArea, c.nextArea) << c.d;
        EXPECT_EQ(grow, c.canGrow) << c.d;
        EXPECT_EQ(index, c.index) << c.d;
        if (c.index == 0) {
            EXPECT_EQ(area, -5.0f);   // the area output keeps what it held
        }
    }
    float larger = 0;
    LargerOf(3.0f, 3.0f, larger);
    EXPECT_EQ(larger, 3.0f);
    LargerOf(4.0f, 3.0f, larger);
    EXPECT_EQ(larger, 4.0f);
}

TEST(BarUtils, ClearSpacingChecksMeasureTheGapsBetweenTheBarsOfALayer)
{
    ArrangedBars a;
    // Span 2: 3 Ø16 first bottom layer and 2 Ø12 bent-up: S = 16 + 48 + 24 = 88 mm, 5 bars,
    // clear = (25 − 2.5 − 2.5 − 8.8) / 4 = 2.8 cm.
    a.count(2, 6) = 3;
    a.diameter(2, 6) = 16;
    a.count(2, 4) = 2;
    a.diameter(2, 4) = 12;
    int tight = -1;
    CheckBottomLayerSpacing(tight, 2, a, 25, 2.5f, 2.5f, 2.75f);
    EXPECT_EQ(tight, 0);
    CheckBottomLayerSpacing(tight, 2, a, 25, 2.5f, 2.5f, 2.85f);
    EXPECT_EQ(tight, 1);
    // One bar: the whole clear width less the 1.6 cm allowance and the bar, undivided: 20 − 3.2 = 16.8 cm.
    a.count(2, 5) = 1;
    a.diameter(2, 5) = 16;
    CheckSecondBottomLayerSpacing(tight, 2, a, 25, 2.5f, 2.5f, 16.7f);
    EXPECT_EQ(tight, 0);
    CheckSecondBottomLayerSpacing(tight, 2, a, 25, 2.5f, 2.5f, 16.9f);
    EXPECT_EQ(tight, 1);
    // Support 3: 2 Ø16 first layer, 2 Ø12 span top bars counted twice: n = 6, S = 16 + 32 + 24 = 72 mm,
    // clear = (20 − 7.2) / 5 = 2.56 cm; without the span bars n = 2, S = 48, clear = 15.2 cm.
    a.count(3, 2) = 2;
    a.diameter(3, 2) = 16;
    a.count(3, 3) = 2;
    a.diameter(3, 3) = 12;
    CheckSupportLayerSpacing(tight, 1, 3, a, 25, 2.5f, 2.5f, 2.5f);
    EXPECT_EQ(tight, 0);
    CheckSupportLayerSpacing(tight, 1, 3, a, 25, 2.5f, 2.5f, 2.6f);
    EXPECT_EQ(tight, 1);
    CheckSupportLayerSpacing(tight, 0, 3, a, 25, 2.5f, 2.5f, 15.1f);
    EXPECT_EQ(tight, 0);
    CheckSupportLayerSpacing(tight, 0, 3, a, 25, 2.5f, 2.5f, 15.3f);
    EXPECT_EQ(tight, 1);
    // Second support layer: 4 Ø20: S = 96 mm, clear = (20 − 9.6) / 3 = 3.4667 cm.
    a.count(3, 1) = 4;
    a.diameter(3, 1) = 20;
    CheckSecondSupportLayerSpacing(tight, 3, a, 25, 2.5f, 2.5f, 3.4f);
    EXPECT_EQ(tight, 0);
    CheckSecondSupportLayerSpacing(tight, 3, a, 25, 2.5f, 2.5f, 3.5f);
    EXPECT_EQ(tight, 1);
}

TEST(BarUtils, SelectBarsForAreaTakesTheLeastCountAtTheLowerDiameter)
{
    const BarList cat = Catalogue();
    // Over a range of areas, compared with a search of all counts in the test: the least n ≥ max(1, minCount)
    // whose single-precision n × a reaches the area.
    for (int minCount : {0, 1, 2, 4}) {
        for (float req = 0.05f; req < 30.0f; req += 0.37f) {
            for (float dmin : {8.0f, 12.0f, 9.0f}) {
                float provided = -1, d = -1;
                int count = -1, index = -1;
                SelectBarsForArea(minCount, dmin, 20, cat, provided, count, d, req, index);
                const int low = dmin == 9.0f ? 1 : (dmin == 8.0f ? 1 : 3);
                const float a = cat.area(low);
                int expect = 0;
                for (int n = 1; n < 1000; ++n) {
                    if (n >= minCount && static_cast<float>(n * static_cast<double>(a)) >= req) {
                        expect = n;
                        break;
                    }
                }
                EXPECT_EQ(count, expect) << req << " " << minCount << " " << dmin;
                EXPECT_EQ(d, cat.diameter(low));
                EXPECT_EQ(index, low);
                EXPECT_EQ(provided, static_cast<float>(expect * static_cast<double>(a)));
            }
        }
    }
    // minCount 2, 1.0 cm², 16 mm as the lower diameter: 2 bars of 16 mm.
    float provided = 0, d = 0;
    int count = 0, index = 0;
    SelectBarsForArea(2, 16, 20, cat, provided, count, d, 1.0f, index);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(d, 16.0f);
    EXPECT_EQ(provided, 4.02f);
    // The product is compared as a single: 3 × 1.13f = 3.38999998569... lies exactly halfway between two singles
    // and rounds to the even one, 3.3899998665, below 3.39f, so 3.39 cm² takes a fourth bar; 3.3899 takes three.
    SelectBarsForArea(1, 12, 20, cat, provided, count, d, 3.39f, index);
    EXPECT_EQ(count, 4);
    SelectBarsForArea(1, 12, 20, cat, provided, count, d, 3.3899f, index);
    EXPECT_EQ(count, 3);
}

TEST(BarUtils, SelectBarsForAreaAboveTheMaximumCountsAtTheMaximumWithoutMinCount)
{
    const BarList cat = Catalogue();
    float provided = 0, d = 0;
    int count = 0, index = 0;
    // Lower 16 above upper 12: 5 cm² / 1.13 = 4.42 -> 5 bars of 12, minCount 8 not applied.
    SelectBarsForArea(8, 16, 12, cat, provided, count, d, 5.0f, index);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(d, 12.0f);
    EXPECT_EQ(index, 3);
    EXPECT_NEAR(provided, 5.65f, 1e-5);
    // An exact quotient: 4.52 / 1.13 = 4 bars.
    SelectBarsForArea(8, 16, 12, cat, provided, count, d, 4.52f, index);
    EXPECT_EQ(count, 4);
}

TEST(BarUtils, NoCatalogueOrNoAreaGivesNoBarsInsteadOfACrash)
{
    BarList none;
    float provided = -1, d = 7;
    int count = -1, index = -1;
    SelectBarsForArea(2, 12, 20, none, provided, count, d, 3.0f, index);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(count, 0);
    BarList zero = List({{12, 0.0f}, {16, 0.0f}});
    SelectBarsForArea(2, 12, 16, zero, provided, count, d, 3.0f, index);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(count, 0);
    SelectBarsForArea(2, 16, 12, zero, provided, count, d, 3.0f, index);
    EXPECT_EQ(index, 0);
    float max = 0, next = 0, area = 0, nextArea = 0;
    int grow = 0;
    NextBarDiameter(max, 12, next, area, nextArea, grow, index, none);   // no entry to step to
    EXPECT_EQ(next, 12.0f);
}

TEST(BarUtils, SelectDiameterForAreaFindsTheFirstDiameterThatSuffices)
{
    const BarList cat = Catalogue();
    float provided = -1, d = -1;
    int index = -1;
    // 4 bars for 5.5 cm² from 10 mm: 4 × 0.79 = 3.16, 4 × 1.13 = 4.52, 4 × 1.54 = 6.16 -> 14 mm.
    SelectDiameterForArea(4, 5.5f, 10, cat, provided, d, index);
    EXPECT_EQ(d, 14.0f);
    EXPECT_EQ(index, 4);
    EXPECT_NEAR(provided, 6.16f, 1e-5);
    // Unlisted start: from the first entry.
    SelectDiameterForArea(1, 0.6f, 11, cat, provided, d, index);
    EXPECT_EQ(d, 10.0f);
    // None suffices: index 0, other outputs unchanged.
    provided = -1;
    d = -1;
    SelectDiameterForArea(2, 100.0f, 8, cat, provided, d, index);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(d, -1.0f);
    EXPECT_EQ(provided, -1.0f);
}

TEST(BarUtils, ReadRoundBarsListsTheLiveRecordsInFileOrderWithTheAreaOfOneBar)
{
    testsupport::TempFolder folder;
    std::string bytes;
    auto add = [&](char flag, float d, float a1) {
        tables::RoundBarRecord r;
        r.Flag = flag;
        r.Diameter = d;
        r.Area[0] = a1;
        r.Area[1] = 2 * a1 + 1;   // not the one the list takes
        platform::Record rec = r.Encode();
        bytes.append(reinterpret_cast<const char*>(rec.bytes().data()), rec.size());
    };
    add('1', 10, 0.79f);
    add('0', 12, 1.13f);
    add('1', 16, 2.01f);
    folder.write("ROUNDBAR.DAT", bytes);
    BarList l;
    ReadRoundBars(folder.path(), l);
    ASSERT_EQ(l.count(), 2);
    EXPECT_EQ(l.diameter(1), 10.0f);
    EXPECT_EQ(l.diameter(2), 16.0f);
    EXPECT_EQ(l.area(2), 2.01f);

    testsupport::TempFolder empty;
    ReadRoundBars(empty.path(), l);
    EXPECT_TRUE(l.empty());
}

TEST(BarUtils, RoundUpToStepKeepsValuesWithinATenThousandthOfAStepOnIt)
{
    // Int((value + step × 0.9999) / step) × step in single precision.
    struct Case {
        float step, value, result;
    } cases[] = {
        {1, 123.3f, 124},      {5, 123, 125},        {5, 125, 125},     {1, 270.00005f, 270},
        {1, 270.0002f, 271},   {1, 269.99998f, 270}, {0, 12.34f, 12.34f}, {10, 0.0005f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(shell::RoundUpToStep(c.step, c.value), c.result) << c.step << " " << c.value;
}
