// Stirrup design of both calculation codes against hand-worked spans, the bent-up bars of the bar file, the
// stops, and the shear section of the calculation sheet.
#include "bars_fixture.h"

#include "beams/BarRecord.h"
#include "beams/ShearDesign.h"
#include "beams/SheetSections.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "structure/BeamStructures.h"
#include "state/Project.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using beams::BarRecord;
using structure::BeamRecord;
namespace sh = beams::shear;

// Two or three spans of 500 cm, 25 x 60, supports 30 wide (clear span 470); fc 250, fy 3600, fys 2400;
// first stirrup 8 mm, spacings 10 to 20 cm, two sets from 40 cm; phi 0.85, vmin 3.5, covers 2.5 / 3.5.
BeamRecord ShearBeam(int spans = 2)
{
    BeamRecord r = bartest::Beam(std::vector<float>(static_cast<std::size_t>(spans), 500.0f), 25, 60);
    r.ConcreteStrength = 250;
    r.SteelStrength(1) = 3600;
    r.SteelStrength(2) = 2400;
    for (std::size_t t = 0; t < 7; ++t) {
        r.Settings.StirrupBarDiameter[t] = 8;
        r.Settings.MaxStirrupSpacing[t] = 20;
        r.Settings.MinStirrupSpacing[t] = 10;
        r.Settings.DoubleStirrupWidth[t] = 40;
    }
    r.Settings.ShearPhi = 0.85f;
    r.Settings.MinShearStress = 3.5f;
    r.Settings.CantileverSimpleLoadFactor = 1.2f;
    r.Settings.ReduceShear = 0;
    return r;
}

BarRecord BentGroup(int span, int count, float diameter, int shape = 13, char flag = '1', int origin = 1)
{
    BarRecord b;
    b.Flag = flag;
    b.Origin = static_cast<int16_t>(origin);
    b.BarClass = beams::ClassSpan;
    b.BarSpan = static_cast<int16_t>(span);
    b.BarShape = static_cast<int16_t>(shape);
    b.BarCount = static_cast<int16_t>(count);
    b.BarDiameter = diameter;
    return b;
}

struct Collect {
    std::vector<std::string> messages;
    sh::ShearHooks hooks()
    {
        sh::ShearHooks h;
        h.message = [this](const std::string& t) { messages.push_back(t); };
        return h;
    }
};

const double Sqrt250 = std::sqrt(250.0);

// Hand-worked spans, code 1: Vn = Vu/0.85; Vc = 0.53·√fc·b·h; Vs; Vlim = 2.06·√fc·b·h; s = Av·fys·h/Vs; the
// stresses divided by b·d = 25 × 56.5; the count (Int(470/s) + 1)·sets.
TEST(ShearDesignCode1, HandWorkedSpans)
{
    struct Case {
        const char* what;
        float vu;
        int option;
        int bentCount;
        float bentDiameter;
        float angleHeight;
        float ds, s;
        int count;
        double vb;   // bent-bar share, kg
    };
    const double ab16 = 2 * M_PI * 1.6 * 1.6 / 4;   // 2 bars of 16 mm
    const double vs8 = 2 * M_PI * 0.8 * 0.8 / 4 * 2400 * 60;   // Av·fys·h of one 8 mm stirrup
    const Case cases[] = {
        // Vn = 5882 below Vc + vmin·b·h = 17820: Vs = 5250; s = 1.00531·2400·60/5250 = 27.6 -> 20.
        {"minimum stirrups", 5000, 2, 0, 0, 50, 8, 20, 24, 0},
        // Vs = 35294.1 - 12570.1 = 22724.1: 8 mm gives 6.37, 10 mm 9.95 (< 10), 12 mm 14.33.
        {"diameter raised twice", 30000, 2, 0, 0, 50, 12, static_cast<float>(2 * M_PI * 1.44 / 4 * 2400 * 60 / (30000 / 0.85 - 0.53 * Sqrt250 * 1500)), 33, 0},
        // A bent-up group not counted (option 2): the same stirrups.
        {"bent bars not counted", 30000, 2, 2, 16, 50, 12, static_cast<float>(2 * M_PI * 1.44 / 4 * 2400 * 60 / (30000 / 0.85 - 0.53 * Sqrt250 * 1500)), 33, 0},
        // Counted at 60 degrees (h 60 > 50): Vb = Ab·fy·sin 60 = 12536.9; Vs = 10187.2; s = 14.21 with 8 mm.
        {"bent bars at 60 degrees", 30000, 1, 2, 16, 50, 8,
         static_cast<float>(vs8 / (30000 / 0.85 - 0.53 * Sqrt250 * 1500 - ab16 * 3600 * std::sin(M_PI / 3))), 34,
         ab16 * 3600 * std::sin(M_PI / 3)},
        // h equal to the bend-angle height: 45 degrees, Vb = 10236.3.
        {"bent bars at 45 degrees", 30000, 3, 2, 16, 60, 8,
         static_cast<float>(vs8 / (30000 / 0.85 - 0.53 * Sqrt250 * 1500 - ab16 * 3600 * std::sin(M_PI / 4))), 0,
         ab16 * 3600 * std::sin(M_PI / 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BeamRecord r = ShearBeam();
        r.Settings.BendAngleHeight = {c.angleHeight, c.angleHeight, c.angleHeight};
        r.SpanShears(1, 1) = c.vu;
        r.SpanShears(1, 2) = 1;   // the critical-section shear is not used with RedShrChk clear
        std::vector<BarRecord> bars;
        // A freed group and a group of a sheet section come first and never count.
        bars.push_back(BentGroup(1, 5, 20, 12, '0'));
        bars.push_back(BentGroup(1, 4, 20, 14, '1', 2));
        if (c.bentCount) bars.push_back(BentGroup(1, c.bentCount, c.bentDiameter));
        sh::ShearSettings set;
        set.calculationCode = 1;
        set.shearOption = c.option;
        Collect col;
        const sh::ShearRun run = sh::DesignStirrups(r, 1, 0, set, bars, col.hooks(), "LIMIT", "SPACING");
        ASSERT_EQ(run.stop, sh::ShearStop::None);
        EXPECT_TRUE(col.messages.empty());
        EXPECT_FLOAT_EQ(r.StirrupDiameter(1, 1), c.ds);
        EXPECT_NEAR(r.StirrupSpacing(1, 1), c.s, 2e-3);
        const int count = c.count ? c.count : static_cast<int>(std::floor(470.0 / c.s)) + 1;
        EXPECT_EQ(r.StirrupLegs(1, 1), count);
        EXPECT_EQ(r.StirrupGroups(1, 1), 1);
        EXPECT_EQ(r.StirrupLength(1, 1), 156);   // 2·(25 - 5) + 2·(60 - 7) + 2·5
        EXPECT_EQ(r.StirrupCount(1, 1), 0);
        const double bd = 25 * 56.5, vn = c.vu / 0.85;
        EXPECT_NEAR(r.ShearStress(1), vn / bd, 1e-3);
        EXPECT_NEAR(r.ConcreteShearStress(1), 0.53 * Sqrt250 * 1500 / bd, 1e-3);
        EXPECT_NEAR(r.MaxStirrupStress(1), 2.06 * Sqrt250 * 1500 / bd, 1e-3);
        EXPECT_NEAR(r.BentBarShearStress(1), c.vb / bd, 1e-3);
        EXPECT_EQ(r.BentBarCount(1), c.bentCount);
        EXPECT_FLOAT_EQ(r.BentBarDiameter(1), c.bentDiameter);
        EXPECT_EQ(r.StirrupDiameter(2, 1), 0) << "one span designed, the other untouched";
    }
}

// A bent-up bar in a span whose depth equals the bend-angle height lies at 45 degrees in the bar drawing and
// counts at 45 degrees in the shear design. The drawing works in units of 50 cm, and several of these depths
// (60 cm among them) do not come back exactly when multiplied out of the drawing's units.
TEST(BentUpBars, ADepthEqualToTheAngleHeightIsAt45DegreesInTheDrawingAndTheShearDesign)
{
    const double ab16 = 2 * M_PI * 1.6 * 1.6 / 4;
    for (float h : {15.f, 20.f, 35.f, 45.f, 50.f, 55.f, 60.f, 65.f, 70.f, 75.f, 80.f, 90.f, 95.f, 110.f, 115.f, 120.f,
                    130.f, 135.f, 140.f, 155.f, 160.f, 170.f, 185.f, 190.f, 210.f, 230.f, 240.f}) {
        SCOPED_TRACE(h);
        // The drawing: one long span (bend points L/5 = 400 cm from the joints, far from each other), covers 3.5.
        structure::BeamRecord d = bartest::Beam({2000}, 30, h);
        d.Settings.BendAngleHeight = {h, h, h};
        beams::Arrangement a;
        a.bars.count(1, 4) = 2;
        a.bars.diameter(1, 4) = 16;
        const beams::DetailingResult r = beams::DetailBeam(d, a, 0);
        ASSERT_EQ(r.bars.size(), 1u);
        const BarRecord& bent = r.bars[0];
        ASSERT_EQ(bent.PointCount, 8);
        const double drop = bent.PointY(3) - bent.PointY(4), run = bent.PointX(4) - bent.PointX(3);
        EXPECT_NEAR(drop, (h - 7) / 50.0, 1e-5);
        const double drawn = std::atan2(drop, run) * 180 / M_PI;
        EXPECT_NEAR(drawn, 45, 1e-3);
        EXPECT_NEAR(bent.PointX(6) - bent.PointX(5), bent.PointY(6) - bent.PointY(5), 1e-5) << "the other leg alike";

        // The shear design of the same section: the bent bars' share Ab fy sin(alpha) over b d.
        BeamRecord s = ShearBeam();
        s.SectionDims(1, 4) = h;
        s.Settings.BendAngleHeight = {h, h, h};
        s.SpanShears(1, 1) = 5000;
        sh::ShearSettings set;
        set.calculationCode = 1;
        set.shearOption = 1;
        Collect col;
        const sh::ShearRun run1 = sh::DesignStirrups(s, 1, 0, set, {BentGroup(1, 2, 16)}, col.hooks(), "LIMIT", "SPACING");
        ASSERT_EQ(run1.stop, sh::ShearStop::None);
        const double share = s.BentBarShearStress(1) * 25 * (h - 3.5) / (ab16 * 3600);
        EXPECT_NEAR(std::asin(share) * 180 / M_PI, drawn, 1e-2);
    }
}

TEST(ShearDesignCode1, CriticalSectionCantileverAndTwoSets)
{
    // RedShrChk set: the critical-section shear; a free first joint multiplies it by the factor 1.2.
    BeamRecord r = ShearBeam();
    r.Settings.ReduceShear = -1;
    r.JointKind(1) = structure::JointFree;
    r.SpanShears(1, 1) = 99999;
    r.SpanShears(1, 2) = 25000;
    // Span 2: 40 wide (the two-set width): Av = 2·2·π·0.64/4.
    r.SectionDims(2, 2) = 40;
    r.SpanShears(2, 2) = 30000;
    sh::ShearSettings set;
    Collect col;
    const sh::ShearRun run = sh::DesignStirrups(r, 0, 0, set, {}, col.hooks(), "LIMIT", "SPACING");
    ASSERT_EQ(run.stop, sh::ShearStop::None);
    EXPECT_TRUE(run.criticalSection);
    EXPECT_NEAR(r.ShearStress(1), 25000 * 1.2 / 0.85 / (25 * 56.5), 1e-3);
    // Span 2: b·h = 2400, Vc = 20112.1, Vs = 35294.1 - 20112.1 = 15182.0; s = 2.0106·2400·60/15182 = 19.07.
    const double vs = 30000 / 0.85 - 0.53 * Sqrt250 * 2400;
    EXPECT_EQ(r.StirrupGroups(2, 1), 2);
    EXPECT_NEAR(r.StirrupSpacing(2, 1), 2 * 2 * M_PI * 0.64 / 4 * 2400 * 60 / vs, 2e-3);
    EXPECT_EQ(r.StirrupLegs(2, 1), (static_cast<int>(std::floor(470 / r.StirrupSpacing(2, 1))) + 1) * 2);
    // Two stirrups side by side: 2·(2/3)·(40 - 5) + 2·(60 - 7) + 10 = 162.67 -> 163.
    EXPECT_EQ(r.StirrupLength(2, 1), 163);
}

TEST(ShearDesignCode1, TheFirstFailingSpanStopsTheRun)
{
    BeamRecord r = ShearBeam(3);
    r.SpanShears(1, 1) = 5000;
    r.SpanShears(2, 1) = 60000;   // Vs = 70588 - 12570 = 58018 > Vlim = 48857
    r.SpanShears(3, 1) = 5000;
    r.StirrupDiameter(2, 1) = 77;
    r.StirrupDiameter(3, 1) = 99;
    int stored = 0;
    Collect col;
    sh::ShearHooks h = col.hooks();
    h.storeSpan = [&stored](int) { ++stored; return true; };
    const sh::ShearRun run = sh::DesignStirrups(r, 0, 0, {}, {}, h, "Too much shear in span", "SPACING");
    EXPECT_EQ(run.stop, sh::ShearStop::LimitExceeded);
    EXPECT_EQ(run.stopSpan, 2);
    EXPECT_EQ(stored, 1);
    ASSERT_EQ(col.messages.size(), 1u);
    EXPECT_EQ(col.messages[0], "Too much shear in span 2");
    EXPECT_FLOAT_EQ(r.StirrupDiameter(1, 1), 8);
    EXPECT_FLOAT_EQ(r.StirrupDiameter(2, 1), 77);
    EXPECT_FLOAT_EQ(r.StirrupDiameter(3, 1), 99);
}

// A stored support width that is no number (a damaged beam) leaves the span's clear length none either: its
// stirrups are designed and counted as none, and the other span keeps its count.
TEST(ShearDesignCode1, AClearSpanOfNoNumberCountsNoStirrups)
{
    BeamRecord r = ShearBeam();
    BeamRecord sound = r;
    r.SupportWidth(1) = std::numeric_limits<float>::quiet_NaN();
    sh::ShearSettings set;
    Collect col;
    sh::DesignStirrups(r, 0, 0, set, {}, col.hooks(), "LIMIT", "SPACING");
    sh::DesignStirrups(sound, 0, 0, set, {}, col.hooks(), "LIMIT", "SPACING");
    EXPECT_EQ(r.StirrupLegs(1, 1), 0);
    EXPECT_GT(sound.StirrupLegs(1, 1), 0);
    EXPECT_EQ(r.StirrupLegs(2, 1), sound.StirrupLegs(2, 1));
}

TEST(ShearDesignCode2, HandWorkedSpanAndLimit)
{
    // fc 250 (band 215..265), governing end 1, left support ratio 0.8 %: qcu = 11 + 3·0.3/0.5 = 12.8; qmax 50.
    BeamRecord r = ShearBeam();
    r.SpanShears(1, 2) = 20000;
    r.SpanShears(1, 3) = 1;
    r.JointDesignData(1, 1) = 0.008f;
    r.SpanShears(2, 2) = 70000;   // q = 70000/(0.85·1412.5) = 58.3 > 50
    r.SpanShears(2, 3) = 2;
    sh::ShearSettings set;
    set.calculationCode = 2;
    Collect col;
    const sh::ShearRun run = sh::DesignStirrups(r, 0, 0, set, {}, col.hooks(), "LIMIT", "SPACING");
    EXPECT_EQ(run.stop, sh::ShearStop::LimitExceeded);
    EXPECT_EQ(run.stopSpan, 2);
    const double q = 20000 / (0.85 * 1412.5);
    EXPECT_NEAR(r.ShearStress(1), q, 1e-3);
    EXPECT_NEAR(r.ConcreteShearStress(1), 12.8, 1e-4);
    EXPECT_FLOAT_EQ(r.MaxStirrupStress(1), 50);
    // s = Av·fys/((q - qcu/2)·b): 8 mm gives 9.41 (< 10), 10 mm gives 14.70.
    EXPECT_FLOAT_EQ(r.StirrupDiameter(1, 1), 10);
    EXPECT_NEAR(r.StirrupSpacing(1, 1), 2 * M_PI * 1.0 / 4 * 2400 / ((q - 6.4) * 25), 2e-3);
    EXPECT_EQ(r.StirrupLegs(1, 1), 32);
}

TEST(ShearDesignCode2, ConcreteStressBandsAndEdges)
{
    struct Row {
        int fc;
        float mu;
        float qcu;
    };
    const Row rows[] = {{79, 0.5f, 6},     {80, 0.5f, 7},     {100, 1.0f, 9},    {105, 1.0f, 10},  {105, 0.75f, 9},
                        {160, 1.5f, 14},   {159, 1.49f, 10 + 2 * 0.49f / 0.5f}, {215, 0.75f, 12.5f},
                        {265, 1.25f, 16.5f}, {320, 0.4f, 13},  {320, 1.2f, 17.6f}, {400, 2.0f, 20}};
    for (const Row& r : rows)
        EXPECT_NEAR(sh::Code2ConcreteStress(r.fc, r.mu), r.qcu, 1e-4) << "fc " << r.fc << " mu " << r.mu;
    const std::pair<int, float> limits[] = {{104, 20}, {105, 30}, {159, 30}, {160, 40}, {215, 50}, {265, 55}, {319, 55}, {320, 60}};
    for (auto [fc, q] : limits) EXPECT_FLOAT_EQ(sh::Code2MaxStress(fc), q) << fc;
}

TEST(ShearDesignFlanged, TeeSectionHasFlangeAndWebStirrups)
{
    BeamRecord r = ShearBeam();
    r.SectionType(1) = 2;
    r.SectionDims(1, 1) = 100;
    r.SectionDims(1, 2) = 25;
    r.SectionDims(1, 3) = 60;
    r.SectionDims(1, 4) = 12;
    r.SpanShears(1, 1) = 5000;
    Collect col;
    sh::DesignStirrups(r, 1, 0, {}, {}, col.hooks(), "LIMIT", "SPACING");
    EXPECT_EQ(r.StirrupLength(1, 1), 210);   // 2·(100 - 5) + 2·(12 - 7) + 10
    EXPECT_EQ(r.StirrupLength(1, 2), 156);   // 2·(25 - 5) + 2·(60 - 7) + 10
    EXPECT_FLOAT_EQ(r.StirrupSpacing(1, 2), r.StirrupSpacing(1, 1));
    EXPECT_EQ(r.StirrupLegs(1, 2), r.StirrupLegs(1, 1));
    EXPECT_FLOAT_EQ(r.StirrupDiameter(1, 2), 8);
}

TEST(ShearDesignSolid, SolidSlabStripTakesTheSlabStirrups)
{
    // Kind 3, section type 7, 100 wide and 20 deep, eight repetitions: the slab's 6 mm stirrups every 20 cm, 600 long;
    // code 2 lays ceil(8 x 100 / 600) = 2 pieces across the width, code 1 one.
    for (int code : {1, 2}) {
        SCOPED_TRACE(code);
        BeamRecord r = ShearBeam(1);
        r.Kind = 3;
        r.SectionType(1) = 7;
        r.SectionDims(1, 2) = 100;
        r.SectionDims(1, 4) = 20;
        r.Repetitions = 8;
        r.Settings.Cover[2] = {2.5f, 2.5f, 3.5f, 3.5f};
        r.SpanShears(1, 1) = r.SpanShears(1, 2) = 1000;
        r.StirrupDiameter(1, 2) = 9;
        sh::ShearSettings set;
        set.calculationCode = code;
        set.solidDiameter = 6;
        set.solidSpacing = 20;
        set.solidLength = 600;
        Collect col;
        ASSERT_EQ(sh::DesignStirrups(r, 0, 0, set, {}, col.hooks(), "L", "S").stop, sh::ShearStop::None);
        EXPECT_FLOAT_EQ(r.StirrupDiameter(1, 1), 6);
        EXPECT_FLOAT_EQ(r.StirrupSpacing(1, 1), 20);
        EXPECT_EQ(r.StirrupLegs(1, 1), 24);
        EXPECT_FLOAT_EQ(r.StirrupLength(1, 1), 600);
        EXPECT_EQ(r.StirrupGroups(1, 1), code == 2 ? 2 : 1);
        EXPECT_FLOAT_EQ(r.StirrupDiameter(1, 2), 0);
        EXPECT_EQ(r.StirrupLegs(1, 2), 0);
    }
}

TEST(ShearDesignStops, SpacingSettingsThatCannotGiveASpacing)
{
    {
        // Smallest spacing above the largest: a message, no endless diameter search.
        BeamRecord r = ShearBeam();
        r.Settings.MinStirrupSpacing[0] = 25;
        r.SpanShears(1, 1) = 30000;
        Collect col;
        const auto run = sh::DesignStirrups(r, 0, 0, {}, {}, col.hooks(), "LIMIT", "Check the spacings of span");
        EXPECT_EQ(run.stop, sh::ShearStop::BadSpacing);
        ASSERT_EQ(col.messages.size(), 1u);
        EXPECT_EQ(col.messages[0], "Check the spacings of span 1");
    }
    {
        // Typed stirrups with a spacing outside the settings' range are refused with the figures, not moved
        // into the range; without a spacing range the span cannot take any.
        BeamRecord r = ShearBeam();
        sh::DesignStirrups(r, 0, 0, {}, {}, {}, "LIMIT", "SPACING");
        const BeamRecord before = r;
        Collect col;
        sh::StirrupChoiceTexts texts{"LITTLE", "RANGE", "SPACING", "LIMIT", "RECORD"};
        EXPECT_FALSE(sh::SetEngineerStirrups(r, 1, 8, 35, {}, {}, col.hooks(), texts));
        EXPECT_FALSE(sh::SetEngineerStirrups(r, 1, 8, 4, {}, {}, col.hooks(), texts));
        EXPECT_FLOAT_EQ(r.StirrupSpacing(1, 1), before.StirrupSpacing(1, 1));
        EXPECT_EQ(r.StirrupLegs(1, 1), before.StirrupLegs(1, 1));
        ASSERT_EQ(col.messages.size(), 2u);
        EXPECT_EQ(col.messages[0], "RANGE 1: 35.0 (10.0 .. 20.0)");
        EXPECT_EQ(col.messages[1], "RANGE 1: 4.0 (10.0 .. 20.0)");
        r.Settings.MaxStirrupSpacing[0] = 0;
        r.Settings.MinStirrupSpacing[0] = 0;
        EXPECT_FALSE(sh::SetEngineerStirrups(r, 1, 8, 10, {}, {}, col.hooks(), texts));
        ASSERT_EQ(col.messages.size(), 3u);
        EXPECT_EQ(col.messages[2], "SPACING 1");
    }
}

std::vector<std::string> ShearPrompts()
{
    std::vector<std::string> p(23);
    for (int k = 1; k <= 22; ++k) p[static_cast<std::size_t>(k)] = "P" + std::to_string(653 + k);
    return p;
}

TEST(ShearSheetSection, StirrupsAreWrittenWithAndWithoutBentBars)
{
    BeamRecord r = ShearBeam();
    r.ShearStress(1) = 4.16f;
    r.ConcreteShearStress(1) = 8.9f;
    r.MaxStirrupStress(1) = 34.59f;
    r.StirrupDiameter(1, 1) = 12;
    r.StirrupSpacing(1, 1) = 14.33f;
    r.MaxStirrupStress(2) = 0;   // never designed
    auto lines = sh::ShearSheetSection(r, 1, ShearPrompts());
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "^");
    EXPECT_EQ(lines[1], "P654");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "         P661");
    EXPECT_EQ(lines[4], "     #  P662   P663   P665   P666          P667          ");
    EXPECT_EQ(lines[5], "    --- ------ ------ ------ ------------- ------------");
    EXPECT_EQ(lines[6], "     1     4.1    8.9   34.5     12             14.3     ");
    EXPECT_NE(lines[7].find("****** "), std::string::npos);

    r.BentBarShearStress(1) = 8.87f;
    r.BentBarCount(1) = 2;
    r.BentBarDiameter(1) = 16;
    lines = sh::ShearSheetSection(r, 2, ShearPrompts());
    EXPECT_EQ(lines[4], "     #  P671   P672   P674   P666          P667          P668          P669          ");
    EXPECT_EQ(lines[5], "    --- ------ ------ ------ ------------- ------------ ------------- ------------");
    EXPECT_EQ(lines[6], "     1     4.1    8.9   34.5     12             14.3            2          16        ");
}

// The design through the project's files: the bent-up group read from the beam's bar file, the record stored.
class ShearProject : public bartest::BarProject {};

TEST_F(ShearProject, BentBarsComeFromTheBarFileAndTheRecordIsStored)
{
    BeamRecord r = ShearBeam();
    r.SpanShears(1, 1) = 30000;
    r.SpanShears(2, 1) = 30000;
    r.DetailFrame[2] = 50;   // detailed: the record marks its bar file
    storeBeam(r);
    std::filesystem::create_directories(project.file("TMPDIR"));
    int no = platform::FreeFile();
    platform::OpenRandom(no, project.file("I_B1.1"), beams::BarRecordLength);
    beams::PutBar(no, 1, BentGroup(2, 2, 16));
    platform::Close(no);
    sh::ShearSettings set;
    set.shearOption = 1;
    std::vector<std::string> said;
    sh::ShearRun run;
    ASSERT_TRUE(sh::DesignBeamStirrups(state::Project.Path, 1, "S1", 1, 0, 0, set,
                                       [&said](const std::string& t) { said.push_back(t); }, "L", "S", &run));
    EXPECT_EQ(run.designedSpans, 2);
    const BeamRecord back = storedBeam();
    EXPECT_EQ(back.BentBarCount(1), 0);
    EXPECT_FLOAT_EQ(back.StirrupDiameter(1, 1), 12);
    EXPECT_EQ(back.BentBarCount(2), 2);
    EXPECT_FLOAT_EQ(back.StirrupDiameter(2, 1), 8);
    EXPECT_TRUE(said.empty());

    // A typed diameter for span 1 only: 14 mm gives s = Av·fys·h/Vs; span 2 keeps its values.
    ASSERT_TRUE(sh::DesignBeamStirrups(state::Project.Path, 1, "S1", 1, 1, 14, set, {}, "L", "S"));
    const BeamRecord again = storedBeam();
    EXPECT_FLOAT_EQ(again.StirrupDiameter(1, 1), 14);
    EXPECT_EQ(again.BentBarCount(2), 2);
    EXPECT_FLOAT_EQ(again.StirrupDiameter(2, 1), 8);

    // The sheet's shear section follows the design.
    ASSERT_TRUE(sh::WriteShearSheetSection(state::Project.Path, "S1", again, 1, ShearPrompts()));
    const std::string sheet = project.read("TMPDIR/S1_B1.Analy");
    EXPECT_EQ(sheet.rfind("^\r\nP654\r\n", 0), 0u);
}

// The engineer's stirrups of a span against the area it needs. Span 1 of 25 x 60, Vu = 23400 kg, code 1:
// Vn = 23400 / 0.85 = 27529.41; Vc = 0.53·sqrt(250)·25·60 = 12569.87; Vn is above Vc + 3.5·25·60 = 17819.87, so
// Vs = 14959.55 and the span needs Vs / (fys·h) = 14959.55 / (2400·60) = 0.103887 cm²/cm. The design's 8 mm
// stirrups (two legs, 1.00531 cm²) go at 1.00531 / 0.103887 = 9.68 cm.
TEST(ShearDesign, EngineerStirrupsAreTakenWhenTheyGiveTheAreaTheSpanNeeds)
{
    BeamRecord r = ShearBeam();
    for (std::size_t t = 0; t < 7; ++t) r.Settings.MinStirrupSpacing[t] = 8;
    r.SpanShears(1, 1) = 23400;
    sh::ShearSettings set;
    const auto need = sh::SpanStirrupDemand(r, 1, set, {});
    ASSERT_TRUE(need.known);
    EXPECT_FALSE(need.exceeded);
    EXPECT_NEAR(need.areaPerCm, 0.103887, 1e-5);
    EXPECT_EQ(need.sets, 1);
    sh::DesignStirrups(r, 1, 0, set, {}, {}, "LIMIT", "SPACING");
    EXPECT_FLOAT_EQ(r.StirrupDiameter(1, 1), 8);
    EXPECT_NEAR(r.StirrupSpacing(1, 1), 9.677, 1e-3);
    EXPECT_NEAR(sh::StirrupAreaPerCm(10, 15, 1), 0.104720, 1e-6);   // 1.5708 / 15

    sh::StirrupChoiceTexts texts{"LITTLE", "RANGE", "SPACING", "LIMIT", "RECORD"};
    struct Case {
        float d, s;
        bool taken;
        const char* said;
    };
    const Case cases[] = {
        {10, 15, true, nullptr},                                  // 0.1047 >= 0.1039
        {10, 16, false, "LITTLE 1: 10 @ 16.0 = 0.0982 < 0.1039"},  // 1.5708 / 16
        {8, 12, false, "LITTLE 1: 8 @ 12.0 = 0.0838 < 0.1039"},    // 1.00531 / 12
        {12, 21, false, "RANGE 1: 21.0 (8.0 .. 20.0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.d) + " @ " + std::to_string(c.s));
        BeamRecord x = r;
        Collect col;
        int stored = 0;
        sh::ShearHooks hooks = col.hooks();
        hooks.storeSpan = [&stored](int) { ++stored; return true; };
        EXPECT_EQ(sh::SetEngineerStirrups(x, 1, c.d, c.s, set, {}, hooks, texts), c.taken);
        if (c.taken) {
            EXPECT_TRUE(col.messages.empty());
            EXPECT_EQ(stored, 1);
            EXPECT_FLOAT_EQ(x.StirrupDiameter(1, 1), c.d);
            EXPECT_FLOAT_EQ(x.StirrupSpacing(1, 1), c.s);
            EXPECT_EQ(x.StirrupLegs(1, 1), 470 / 15 + 1);   // over the clear span of 470
            EXPECT_EQ(x.StirrupLength(1, 1), r.StirrupLength(1, 1)) << "the same stirrup shape";
        } else {
            EXPECT_EQ(stored, 0);
            ASSERT_EQ(col.messages.size(), 1u);
            EXPECT_EQ(col.messages[0], c.said);
            EXPECT_FLOAT_EQ(x.StirrupDiameter(1, 1), 8);
            EXPECT_FLOAT_EQ(x.StirrupSpacing(1, 1), r.StirrupSpacing(1, 1));
        }
    }
}

} // namespace
