// Column design: section strength against an independent strain-compatibility reference, designs worked by
// hand (axial, slenderness and magnification, minimum eccentricity, growing), ties and lengths, the design run
// over a group file with a fake section measurer, the sheet conventions and the steel quantity rows.
#include "quantities_fixture.h"

#include "columns/ColumnDesign.h"
#include "columns/InteractionDiagram.h"
#include "drawing/RecordingSurface.h"
#include "columns/ColumnFiles.h"
#include "platform/Text.h"
#include "columns/ColumnGroupQuantities.h"
#include "state/Project.h"
#include "state/Program.h"
#include "tests/engine/outside_tools.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

using namespace columns;

namespace {

// ---- an independent reference of the strength model: stress block 0.85 fc over beta1 c, steel stress from the
// strain 0.003 (c - y)/c, limited to fy, compression bars displacing concrete ----
struct RefSection {
    double h, b, cover, fc, fy;
    std::vector<double> counts;
    double barArea;
};
double RefBeta(double fc) { return std::max(0.65, std::min(0.85, 0.85 - 0.05 * (fc - 280) / 70)); }
struct RefPoint {
    double P, M;
};
RefPoint RefAt(const RefSection& s, double c)
{
    const int n = static_cast<int>(s.counts.size());
    const double a = RefBeta(s.fc) * c;
    double P = 0.85 * s.fc * s.b * a, M = P * (s.h / 2 - a / 2);
    for (int i = 0; i < n; ++i) {
        const double y = s.cover + i * (s.h - 2 * s.cover) / (n - 1);
        const double strain = 0.003 * (c - y) / c;
        double stress = std::clamp(strain * 2040000.0, -s.fy, s.fy);
        if (stress > 0) stress -= 0.85 * s.fc;
        const double F = stress * s.counts[std::size_t(i)] * s.barArea;
        P += F;
        M += F * (s.h / 2 - y);
    }
    return {P, M};
}
// The neutral-axis depth whose eccentricity is e, by bisection between lo and hi (e falls as c grows).
double RefDepthFor(const RefSection& s, double e, double lo, double hi)
{
    for (int k = 0; k < 200; ++k) {
        const double mid = (lo + hi) / 2;
        const RefPoint p = RefAt(s, mid);
        if (p.M / p.P > e) lo = mid;
        else hi = mid;
    }
    return (lo + hi) / 2;
}

BarSection Make(const RefSection& r)
{
    BarSection s;
    s.h = r.h;
    s.b = r.b;
    s.cover = r.cover;
    s.fc = r.fc;
    s.fy = r.fy;
    std::string text;
    for (double c : r.counts) text += (text.empty() ? "" : ",") + std::to_string(int(c));
    EXPECT_TRUE(MakeBarLayers(s, text, r.barArea));
    return s;
}

beams::BarList Catalogue()
{
    beams::BarList l;
    for (float d : {10.f, 12.f, 14.f, 16.f, 18.f, 20.f, 22.f, 25.f}) {
        l.diameters.push_back(d);
        l.areas.push_back(static_cast<float>(3.14159265 * d * d / 400));
    }
    return l;
}

structure::ColumnSettingsRecord Settings()
{
    structure::ColumnSettingsRecord s;
    s.Flag = "1";
    s.AnchorLen = 40;
    s.StlCover = 5;
    s.UpperDevLen = 0;
    s.MaxConcStress = 0.85f;
    s.Braced = 1;
    s.Bd = 0.6f;
    s.KFactor = 1;
    s.Fc = 250;
    s.Fy = {4200, 2400};
    for (int k = 0; k < 7; ++k) {
        s.MinbarsQnt[std::size_t(k)] = 6;
        s.MinbarsDiam[std::size_t(k)] = 12;
        s.Phi[std::size_t(k)] = 70;
        s.RedFactor[std::size_t(k)] = 20;
        s.MinPercArea[std::size_t(k)] = 1;
        s.SDiam[std::size_t(k)] = 8;
        s.SSpacing[std::size_t(k)] = {20, 10};
        s.WidthLnk[std::size_t(k)] = 60;
        s.Bars[std::size_t(k)] = "4,4";
    }
    s.Phi[1] = 75;
    s.RedFactor[1] = 15;
    return s;
}

ColumnGroupRecord Group(const std::string& name, int shape, float a, float b, float Pu, float Mmax = 0, float Mmin = 0)
{
    ColumnGroupRecord g;
    g.Flag = "1";
    g.GroupName = name;
    g.ColumnCount = 1;
    g.Shape = int16_t(shape);
    g.DimA = a;
    g.DimB = b;
    g.Length = 300;
    g.Pu = Pu;
    g.MuxMax = Mmax;
    g.MuxMin = Mmin;
    g.GroupSettings = Settings();
    return g;
}

struct Told {
    std::vector<std::string> texts;
    DesignContext ctx()
    {
        DesignContext c;
        c.bars = Catalogue();
        c.message = [this](const std::string& t) { texts.push_back(t); };
        return c;
    }
};

} // namespace

TEST(ColumnSectionStrength, Beta1FollowsTheConcreteStrength)
{
    const std::pair<double, double> cases[] = {{210, 0.85}, {280, 0.85}, {350, 0.80}, {560, 0.65}, {700, 0.65}};
    for (auto [fc, beta] : cases) EXPECT_NEAR(Beta1(fc), beta, 1e-12) << fc;
}

TEST(ColumnSectionStrength, LayerStressesAtTheNeutralAxisAtYieldAndInTension)
{
    BarSection s;
    s.h = 60;
    s.b = 40;
    s.cover = 5;
    s.fc = 250;
    s.fy = 4200;
    ASSERT_TRUE(MakeBarLayers(s, "2,2,2", 2.0));   // layers at 5, 30, 55
    const SteelForces f = CalcSteelForces(s, 30);
    EXPECT_NEAR(f.fs[0], 4200 - 0.85 * 250, 1e-9);     // 0.003*25/30*Es = 5100 > fy: capped, concrete displaced
    EXPECT_NEAR(f.fs[1], 0, 1e-9);                     // on the neutral axis
    EXPECT_NEAR(f.fs[2], -4200, 1e-9);                 // tension capped, no deduction
    EXPECT_NEAR(f.SumF, (3987.5 - 4200) * 4, 1e-6);
    EXPECT_NEAR(f.SumM, 3987.5 * 4 * 25 + 4200 * 4 * 25, 1e-6);
    BarSection one = s;
    EXPECT_FALSE(MakeBarLayers(one, "8", 2.0));         // one layer: no spacing can be formed
    EXPECT_FALSE(MakeBarLayers(one, "1,1,1,1,1,1,1,1,1,1,1", 2.0));
}

// Balanced point, P0 and points of the diagram against the reference, for three sections.
TEST(ColumnSectionStrength, MatchesAnIndependentStrainCompatibilityReference)
{
    const RefSection sections[] = {
        {60, 40, 5, 250, 4200, {4, 4}, 2.0106},
        {50, 30, 4, 350, 3600, {3, 2, 3}, 3.1416},
        {80, 40, 6, 300, 4200, {4, 2, 2, 4}, 2.5447},
    };
    for (const RefSection& r : sections) {
        SCOPED_TRACE(r.h);
        const BarSection s = Make(r);
        const double d = r.h - r.cover;
        const BalancedPoint bp = CalcBalancedPoint(s);
        EXPECT_NEAR(bp.cb, 6100.0 / (6100 + r.fy) * d, 1e-9);
        const RefPoint atB = RefAt(r, bp.cb);
        EXPECT_NEAR(bp.Pnb, atB.P, 1e-6 * std::fabs(atB.P));
        EXPECT_NEAR(bp.Mnb, atB.M, 1e-6 * std::fabs(atB.M));
        double As = 0;
        for (double c : r.counts) As += c * r.barArea;
        EXPECT_NEAR(CalcPlainAxialStrength(r.fc, r.fy, r.b, r.h, As), (r.fy - 0.85 * r.fc) * As + 0.85 * r.fc * r.b * r.h, 1e-6);
        // Points on both sides of the balanced point lie on the reference curve at their eccentricity.
        for (double k : {0.25, 0.5, 0.75, 1.25, 1.5, 2.0}) {
            SearchTuning tuning;
            const double target = k * bp.eb;
            const EccentricityPoint p = AnalyseAtEccentricity(2, s, bp, 0, target, tuning);
            ASSERT_TRUE(p.converged) << k;
            EXPECT_LT(std::fabs(p.e - target) / target, 0.0301) << k;
            const double c = RefDepthFor(r, p.e, 0.05 * r.h, 3 * r.h);
            const RefPoint ref = RefAt(r, c);
            EXPECT_NEAR(p.Pn, ref.P, 1e-4 * std::fabs(ref.P)) << k;
            EXPECT_NEAR(p.Mn, ref.M, 1e-4 * std::fabs(ref.M)) << k;
            EXPECT_EQ(tuning.IterationTolerance, 0.03);
            const double lim = std::min(0.7 * bp.Pnb, 0.1 * r.fc * r.b * r.h);
            EXPECT_NEAR(p.phi, std::max(0.7, 0.9 - 0.2 * 0.7 * p.Pn / lim), 1e-12);
        }
    }
}

// Pure bending of two equal layers: the compression steel's stress from its quadratic, worked by hand.
TEST(ColumnSectionStrength, PureBendingOfTwoLayersWorkedByHand)
{
    // h 60, b 30, d' 5, fc 250, fy 4200, 3+3 bars of 2 cm2: A1 = An = 6.
    // K = (1 + 6100/4200)/2 = 1.2261905; Q = (1 - 0.85*0.85*250*30*5/(4200*6)) * 6100/4200 = -0.1091447
    // (the bracket is 1 - 27093.75/25200 = -0.0751488); fs' = 4200 (K - sqrt(K^2 - Q)) = 4200 * (1.2261905 -
    // 1.2699160) = -183.649; A' = fs' 6 / 4200 = -0.2623558; T = 6 - A' = 6.2623558; a = 4200 T / (0.85*250*30)
    // = 4.1257874; Mn0 = 4200 T (55 - a/2) + 50 * 4200 A' = 26301.894 * 52.937106 - 55094.72 = 1,337,251 kg.cm.
    BarSection s;
    s.h = 60;
    s.b = 30;
    s.cover = 5;
    s.fc = 250;
    s.fy = 4200;
    ASSERT_TRUE(MakeBarLayers(s, "3,3", 2.0));
    double Mn0 = 0;
    ASSERT_TRUE(CalcPureBendingStrength(s, Mn0));
    EXPECT_NEAR(Mn0, 1337251, 5);
    // Without a compression layer the form divides by nothing: no result.
    BarSection bad = s;
    bad.A[0] = 0;
    EXPECT_FALSE(CalcPureBendingStrength(bad, Mn0));
}

TEST(ColumnSectionStrength, SearchReportsATargetItCannotReachAndRestoresItsTolerance)
{
    const BarSection s = Make({60, 40, 5, 250, 4200, {4, 4}, 2.0106});
    const BalancedPoint bp = CalcBalancedPoint(s);
    SearchTuning tuning;
    tuning.IterationTolerance = 0.03;
    // Two steps of h/2 from the balanced depth (32.6 cm): one step per pass reaches c = 2.6 cm, whose
    // eccentricity is far from 3 eb; the widened tolerance stops at its bound and the point is reported as
    // failing, with the window's tolerance as it was.
    tuning.IterationSteps = 2;
    EccentricityPoint p = AnalyseAtEccentricity(2, s, bp, 0, 3 * bp.eb, tuning);
    EXPECT_FALSE(p.converged);
    EXPECT_EQ(tuning.IterationTolerance, 0.03);
    // fy 6000: cb = 6100/12100 * 55 = 27.7 cm, less than the step h/2: the pass stops instead of taking c
    // below 0, and nothing is reported as a result.
    const BarSection hard = Make({60, 40, 5, 250, 6000, {4, 4}, 2.0106});
    const BalancedPoint hbp = CalcBalancedPoint(hard);
    ASSERT_LT(hbp.cb, 30);
    p = AnalyseAtEccentricity(1, hard, hbp, 10, 3 * hbp.eb, tuning);
    EXPECT_FALSE(p.converged);
    tuning.IterationSteps = 100;
    // Mode 1 takes phi from the factored load: 0 gives 0.9, a load above lim/2 the floor 0.7.
    p = AnalyseAtEccentricity(1, s, bp, 0, 2 * bp.eb, tuning);
    ASSERT_TRUE(p.converged);
    EXPECT_DOUBLE_EQ(p.phi, 0.9);
    p = AnalyseAtEccentricity(1, s, bp, 1000, 2 * bp.eb, tuning);
    EXPECT_DOUBLE_EQ(p.phi, 0.7);
}

// The strength the bending design grants: below the eccentricity at which phi Pn reaches the axial capacity the
// capacity itself (no search: a relative tolerance cannot meet a target near zero), above it the search's point;
// with a capacity the curve never reaches, the limit is the point whose stress block fills the depth.
TEST(ColumnSectionStrength, DesignStrengthIsHeldToTheAxialLimit)
{
    const RefSection r{50, 30, 5, 250, 4200, {4, 4}, 2.0106};
    const BarSection s = Make(r);
    const BalancedPoint bp = CalcBalancedPoint(s);
    const double Pu = 200;   // t
    const double lim = std::min(0.7 * bp.Pnb, 0.1 * 250 * 30 * 50);
    const double phi = std::max(0.7, 0.9 - 0.2 * Pu * 1000 / lim);
    // phi_s psi Ac (k fc (1 - rho) + rho fy) = 0.7 * 0.8 * 1500 * (0.85 * 250 * 0.99 + 42) = 211,995 kg.
    const double cap = 0.7 * 0.8 * 1500 * (0.85 * 250 * 0.99 + 0.01 * 4200);
    // Where phi P reaches the cap on the reference curve (P grows with the depth up to h / beta1).
    double lo = 6100.0 / 10300 * 45, hi = 50 / 0.85;
    for (int k = 0; k < 200; ++k) {
        const double mid = (lo + hi) / 2;
        (phi * RefAt(r, mid).P < cap ? lo : hi) = mid;
    }
    const RefPoint atCap = RefAt(r, hi);
    const double eCap = atCap.M / atCap.P;
    ASSERT_GT(eCap, 1.0);
    ASSERT_LT(eCap, bp.eb);
    SearchTuning tuning;
    for (double eT : {0.0005, 0.05, 0.42, 0.5 * eCap, 0.99 * eCap}) {
        SCOPED_TRACE(eT);
        const EccentricityPoint p = DesignStrengthAtEccentricity(s, bp, Pu, eT, cap, tuning);
        ASSERT_TRUE(p.converged);
        EXPECT_NEAR(p.phiPn, cap, 1e-6 * cap);
        EXPECT_NEAR(p.phiMn, cap * eT, 1e-6 * cap * eT);
        EXPECT_NEAR(p.phi, phi, 1e-12);
    }
    for (double eT : {1.1 * eCap, 0.75 * bp.eb, 1.5 * bp.eb}) {
        SCOPED_TRACE(eT);
        const EccentricityPoint p = DesignStrengthAtEccentricity(s, bp, Pu, eT, cap, tuning);
        const EccentricityPoint q = AnalyseAtEccentricity(1, s, bp, Pu, eT, tuning);
        ASSERT_TRUE(p.converged);
        ASSERT_TRUE(q.converged);
        EXPECT_LT(p.phiPn, cap);
        EXPECT_EQ(p.phiPn, q.phiPn) << "above the limit the search's point stands";
        EXPECT_EQ(p.phiMn, q.phiMn);
    }
    // A capacity beyond the curve: the stress block over the whole depth (c = 50 / 0.85) is the limit, at the
    // eccentricity of that point (1.23 cm for these layers); smaller eccentricities get its strength.
    const RefPoint top = RefAt(r, 50 / 0.85);
    ASSERT_GT(top.M / top.P, 0.5);
    for (double eT : {0.05, 0.5}) {
        const EccentricityPoint p = DesignStrengthAtEccentricity(s, bp, Pu, eT, 1e9, tuning);
        ASSERT_TRUE(p.converged) << eT;
        EXPECT_NEAR(p.phiPn, phi * top.P, 1e-6 * top.P) << eT;
        EXPECT_NEAR(p.phiMn, phi * top.P * eT, 1e-6 * top.P) << eT;
    }
    EXPECT_EQ(tuning.IterationTolerance, 0.03);
}

// A short circle under axial load: required area, bar count from the catalogue, grown once by 5 cm.
TEST(ColumnDesign, AxialDesignOfACircleWorkedByHand)
{
    // phi 0.75, psi 0.85, rho 1 %, k 0.85, fc 250, fy 4200: Areq = (P/0.75) / ((0.85*250*0.99 + 42)*0.85)
    // = P / 160.889; Ac of a 40 cm circle = 1256.637. Pu 200 t: Areq = 1243.09 <= Ac. As = 12.566; six bars
    // (MinbarsQnt of the circle): 16 mm gives 12.064, 18 mm gives 15.268.
    Told told;
    DesignContext ctx = told.ctx();
    ColumnGroupRecord g = Group("C", 2, 40, 0, 200);
    g.GroupSettings.Bars[1] = "9,9";   // ignored for a circle
    SheetText sheet;
    bool hasSheet = false;
    DesignState st = DesignGroup(g, ctx, sheet, hasSheet);
    EXPECT_EQ(st.DesignResult, 0);
    EXPECT_EQ(g.Designed, -1);
    EXPECT_EQ(g.DimA, 40);
    EXPECT_NEAR(g.RequiredArea, 200000 / 160.889, 0.05);
    EXPECT_NEAR(g.RequiredSteelArea, 12.566, 1e-3);
    EXPECT_EQ(g.MainBarDiameter, 18);
    EXPECT_EQ(g.MainBarCount, 6);
    EXPECT_NEAR(g.SteelArea, 6 * 2.5447, 1e-3);
    // Pu 205 t: Areq = 1274.2 > 1256.6, so a becomes 45 (Ac 1590.4) and the sheet shows only that attempt.
    ColumnGroupRecord big = Group("C", 2, 40, 0, 205);
    st = DesignGroup(big, ctx, sheet, hasSheet);
    EXPECT_EQ(st.DesignResult, 0);
    EXPECT_EQ(big.DimA, 45);
    const std::string text = sheet.str();
    EXPECT_NE(text.find("  a =  45  cm"), std::string::npos) << text;
    EXPECT_EQ(text.find("  a =  40  cm"), std::string::npos);
    EXPECT_TRUE(told.texts.empty());
}

TEST(ColumnDesign, NoDiameterOrEmptyCatalogueLeavesTheGroupUndesignedWithAMessage)
{
    Told told;
    DesignContext ctx = told.ctx();
    ctx.bars.diameters.resize(2);   // 10 and 12 mm only: six 12 mm bars give 6.79 < 12.57
    ctx.bars.areas.resize(2);
    ColumnGroupRecord g = Group("C7", 2, 40, 0, 200);
    SheetText sheet;
    bool hasSheet = false;
    DesignState st = DesignGroup(g, ctx, sheet, hasSheet);
    EXPECT_NE(st.DesignResult, 0);
    EXPECT_EQ(g.Designed, 0);
    ASSERT_EQ(told.texts.size(), 1u);
    EXPECT_NE(told.texts[0].find("C7"), std::string::npos);
    // The details of such a group never divide by its diameter of 0.
    UpdateGroupDetail(g, false, 0);
    EXPECT_EQ(g.StirrupSpacing[0], 20);
    EXPECT_TRUE(std::isfinite(g.StirrupCount[0]));
    ctx.bars = beams::BarList{};
    told.texts.clear();
    g = Group("C7", 2, 40, 0, 200);
    DesignGroup(g, ctx, sheet, hasSheet);
    EXPECT_EQ(g.Designed, 0);
    EXPECT_EQ(told.texts.size(), 1u);
}

// Braced 30 x 30 column, L 600, K 1, Bd 0.6, fc 250, phi 0.7, Pu 40 t.
//   ry = 9, kl/r = 66.67; Ec = 15100*sqrt(250) = 238751.96; Ix = 67500; EI = Ec Ix / 2.5 / 1.6 = 4.028939e9;
//   Pc = pi^2 EI / 600^2 / 1000 = 110.4557 t; 1 - Pu/(0.7 Pc) = 0.482662.
TEST(ColumnDesign, SlendernessAndMagnificationWorkedByHand)
{
    struct Case {
        float Mmax, Mmin;
        int lateral;
        double limit, Cm, deltaB, e, Mu;
    } cases[] = {
        {2, 1, 0, 28, 0.85, 0.85 / 0.482662, 5, 40 * 0.05 * 0.85 / 0.482662},        // single curvature
        {2, -1, 0, 40, 0.4, 1.0, 5, 2.0},                                               // double: Cm floor, delta 1
        {0.4f, 0.2f, 0, 28, 0.85, 0.85 / 0.482662, 2.4, 40 * 0.024 * 0.85 / 0.482662}, // minimum eccentricity
        {2, 1, 1, 28, 1.0, 1.0 / 0.482662, 5, 40 * 0.05 / 0.482662},                   // lateral load: Cm 1
    };
    for (const Case& c : cases) {
        ColumnGroupRecord g = Group("L", 1, 30, 30, 40, c.Mmax, c.Mmin);
        g.Length = 600;
        g.LateralLoad = int16_t(c.lateral);
        const Slenderness s = WorkOutSlenderness(g);
        SCOPED_TRACE(c.Mmin);
        EXPECT_NEAR(s.klr, 600 / 9.0, 1e-4);
        EXPECT_NEAR(s.limit, c.limit, 1e-5);
        EXPECT_TRUE(s.longColumn);
        EXPECT_NEAR(s.Cm, c.Cm, 1e-6);
        EXPECT_NEAR(s.Pc, 110.4557, 1e-3);
        EXPECT_NEAR(s.deltaB, c.deltaB, 1e-4);
        EXPECT_NEAR(s.e, c.e, 1e-5);
        EXPECT_NEAR(s.Mu, c.Mu, 1e-3);
        EXPECT_FALSE(s.unstable);
    }
    // Pu at phi*Pc or above: unstable, no magnifier.
    ColumnGroupRecord g = Group("L", 1, 30, 30, 0.7f * 110.4557f, 2, 1);
    g.Length = 600;
    EXPECT_TRUE(WorkOutSlenderness(g).unstable);
    g.Pu = 90;
    EXPECT_TRUE(WorkOutSlenderness(g).unstable);
    Told told;
    DesignContext ctx = told.ctx();
    SheetText sheet;
    bool hasSheet = false;
    EXPECT_EQ(DesignGroup(g, ctx, sheet, hasSheet).DesignResult, 1);
    EXPECT_EQ(g.Designed, 0);
    EXPECT_EQ(told.texts.size(), 1u);
}

TEST(ColumnDesign, SlendernessLimitsAndStops)
{
    // MuxMax 0, braced: limit 22, Cm 1.1. kl/r equal to the limit is short.
    ColumnGroupRecord g = Group("S", 1, 30, 30, 40);
    g.Length = 22 * 9;
    Slenderness s = WorkOutSlenderness(g);
    EXPECT_NEAR(s.limit, 22, 1e-9);
    EXPECT_NEAR(s.Cm, 1.1, 1e-9);
    EXPECT_FALSE(s.longColumn);
    // b 20 with a 60: kl/rx = L/6 above 100 stops a braced column and not an unbraced one.
    g = Group("S", 1, 60, 20, 40);
    g.Length = 660;   // kl/rx 110, kl/ry 36.7
    EXPECT_TRUE(WorkOutSlenderness(g).tooSlender);
    g.GroupSettings.Braced = 2;
    EXPECT_FALSE(WorkOutSlenderness(g).tooSlender);
    Told told;
    DesignContext ctx = told.ctx();
    g.GroupSettings.Braced = 1;
    SheetText sheet;
    bool hasSheet = true;
    EXPECT_EQ(DesignGroup(g, ctx, sheet, hasSheet).DesignResult, 3);
    EXPECT_FALSE(hasSheet);
    ASSERT_EQ(told.texts.size(), 1u);
    EXPECT_EQ(told.texts[0].rfind("(K*L/r) > 100\n", 0), 0u);
}

TEST(ColumnDesign, ShortRectangleWithMomentIsDesignedForBendingAndGrowsWhenWeak)
{
    Told told;
    DesignContext ctx = told.ctx();
    // 40 x 30, "4,4", rho 1 %: As = 12, eight 14 mm bars give 12.32.
    ColumnGroupRecord g = Group("B", 1, 40, 30, 60, 6, 3);
    SheetText sheet;
    bool hasSheet = false;
    DesignState st = DesignGroup(g, ctx, sheet, hasSheet);
    ASSERT_EQ(st.DesignResult, 0) << (told.texts.empty() ? "" : told.texts[0]);
    EXPECT_EQ(g.MainBarDiameter, 14);
    EXPECT_EQ(g.MainBarCount, 8);
    EXPECT_GE(g.Pd, 60000);
    EXPECT_GE(g.Md, 600000);
    EXPECT_EQ(g.RequiredArea, float(g.DimA) * 30);   // the section's own area after a bending design
    // Its strength checked independently: phi*Pn at least Pu at an eccentricity near Mu/Pu.
    EXPECT_NEAR(double(g.Md) / g.Pd, 10.0, 0.31);
    // A load beyond the 40 cm section makes it grow in steps of 5 cm.
    ColumnGroupRecord heavy = Group("B", 1, 40, 30, 200, 20, 10);
    st = DesignGroup(heavy, ctx, sheet, hasSheet);
    EXPECT_EQ(st.DesignResult, 0);
    EXPECT_GT(heavy.DimA, 40);
    EXPECT_EQ(std::fmod(heavy.DimA - 40, 5.0f), 0);
    EXPECT_GE(heavy.Pd, 200000);
    // A single bar layer is told, never divided by.
    ColumnGroupRecord one = Group("ONE", 1, 40, 30, 60, 6, 3);
    one.GroupSettings.Bars[0] = "8";
    told.texts.clear();
    st = DesignGroup(one, ctx, sheet, hasSheet);
    EXPECT_NE(st.DesignResult, 0);
    EXPECT_EQ(one.Designed, 0);
    EXPECT_EQ(told.texts.size(), 1u);
}

// A moment on a fixed axial load never lets a smaller section pass nor raises the design axial strength: the
// bending design grants at most what the axial design grants the same section and steel,
// phi_s psi Ac (k fc (1 - rho) + rho fy) = 0.56 Ac 252.375 kg (30 wide: 1500 cm2 at a = 50, 1800 at 60).
// Tiny moments, whose eccentricity a relative search tolerance cannot meet, are designed too, and the
// designed group's interaction diagram draws.
TEST(ColumnDesign, AMomentNeverLetsASmallerSectionPassOrRaisesTheAxialStrength)
{
    const double perArea = 0.7 * 0.8 * (0.85 * 250 * 0.99 + 0.01 * 4200);
    struct Row {
        float Pu;
        float smallestA;   // the section the axial design needs without a moment
    };
    // Pu 200 t: Areq = 200000 / 141.33 = 1415 cm2 (a = 50); 240 t: 1698 cm2 (a = 60); 300 t: 2123 cm2 (a = 75).
    const Row rows[] = {{200, 50}, {240, 60}, {300, 75}};
    for (const Row& row : rows) {
        float lastA = 0, lastPd = 0;
        for (float Mu : {0.f, 0.01f, 0.1f, 1.f, 2.f, 5.f, 10.f, 20.f, 40.f}) {
            SCOPED_TRACE(std::to_string(row.Pu) + " t, " + std::to_string(Mu) + " t.m");
            Told told;
            DesignContext ctx = told.ctx();
            ColumnGroupRecord g = Group("M", 1, 50, 30, row.Pu, Mu, Mu / 2);
            SheetText sheet;
            bool hasSheet = false;
            const DesignState st = DesignGroup(g, ctx, sheet, hasSheet);
            ASSERT_EQ(st.DesignResult, 0) << (told.texts.empty() ? "" : told.texts[0]);
            ASSERT_EQ(g.Designed, -1);
            EXPECT_TRUE(told.texts.empty());
            UpdateGroupDetail(g, false, 0);   // the axial strength of a group without moment
            const double Ac = double(g.DimA) * 30;
            EXPECT_GE(g.DimA, row.smallestA);
            EXPECT_GE(g.Pd, row.Pu * 1000);
            if (Mu > 0) { EXPECT_LE(g.Pd, perArea * Ac * (1 + 1e-6)); }
            if (Mu > 0 && Mu < 1.5f) {
                EXPECT_EQ(g.DimA, row.smallestA) << "a small moment needs no larger section";
                EXPECT_NEAR(g.Pd, perArea * Ac, 1e-5 * perArea * Ac) << "the axial capacity";
            }
            EXPECT_GE(g.DimA, lastA) << "a larger moment never gives a smaller section";
            if (g.DimA == lastA) { EXPECT_LE(g.Pd, lastPd) << "nor, on the same section, a larger Pd"; }
            lastA = g.DimA;
            lastPd = g.Pd;
            if (Mu > 0) {
                ASSERT_TRUE(CalcInteractionPoints(g, ctx)) << (told.texts.empty() ? "" : told.texts[0]);
                drawing::RecordingSurface rec;
                DrawInteractionDiagram(rec, g, DiagramOptions{});
                int curves = 0;
                for (const auto& c : rec.calls()) curves += c.op == drawing::RecordingSurface::Op::Polyline && c.points.size() == 10;
                EXPECT_EQ(curves, 2) << "the nominal and the design curve";
            }
        }
    }
}

TEST(ColumnDesign, GrowingKeepsTheSectionValidAndStops)
{
    ColumnGroupRecord tee = Group("T", 3, 50, 20, 10);
    tee.DimC = 20;
    tee.DimD = 15;
    tee.DimE = 10;   // a = 2c + e
    ASSERT_TRUE(GrowSection(tee));
    EXPECT_EQ(tee.DimA, 55);
    EXPECT_EQ(tee.DimA, 2 * tee.DimC + tee.DimE);
    // An L whose area does not grow with a (b not above d): no growth, a message from the design.
    ColumnGroupRecord ell = Group("L4", 4, 30, 20, 2000);
    ell.DimC = 10;
    ell.DimD = 20;
    EXPECT_FALSE(GrowSection(ell));
    Told told;
    DesignContext ctx = told.ctx();
    SheetText sheet;
    bool hasSheet = false;
    DesignState st = DesignGroup(ell, ctx, sheet, hasSheet);
    EXPECT_EQ(st.DesignResult, 1);
    EXPECT_EQ(ell.DimA, 30);
    EXPECT_EQ(told.texts.size(), 1u);
    // A bound on the size: a load no section below 500 cm carries.
    ColumnGroupRecord huge = Group("H", 2, 40, 0, 1e7f);
    told.texts.clear();
    st = DesignGroup(huge, ctx, sheet, hasSheet);
    EXPECT_EQ(st.DesignResult, 1);
    EXPECT_LE(huge.DimA, MaxGrownDimension);
    EXPECT_EQ(told.texts.size(), 1u);
}

TEST(ColumnDesign, TiesAndLengthsOverShapes)
{
    struct Case {
        int shape;
        float a, b, upper, mainDiam;
        int kinds, count;
        float spacing;
    } cases[] = {
        {1, 40, 60, 0, 16, 1, 16, 20},    // s1 38.4, s2 25.6, tmin 40: the settings' 20; 60 not above 60: single
        {1, 70, 40, 0, 16, 1, 32, 20},    // 70 above 60: doubled
        {1, 40, 60, 10, 16, 1, 17, 20},   // an upper development length adds a tie
        {1, 40, 60, 0, 10, 1, 20, 16},    // s2 = 16
        {3, 50, 20, 0, 16, 2, 31, 10},    // tee: two kinds; its least dimension e = 10 rules
        {7, 30, 40, 0, 16, 3, 16, 20},    // shape 7: three kinds
    };
    for (const Case& c : cases) {
        ColumnGroupRecord g = Group("T", c.shape, c.a, c.b, 50);
        g.DimC = 20;
        g.DimD = 15;
        g.DimE = 10;
        g.GroupSettings.UpperDevLen = c.upper;
        g.MainBarDiameter = c.mainDiam;
        g.MainBarCount = 8.5f;
        UpdateGroupDetail(g, false, 0);
        SCOPED_TRACE(c.shape * 100 + c.a);
        EXPECT_EQ(g.StirrupKinds, c.kinds);
        for (int k = 0; k < c.kinds; ++k) {
            EXPECT_EQ(g.StirrupCount[std::size_t(k)], c.count);
            EXPECT_EQ(g.StirrupSpacing[std::size_t(k)], c.spacing);
            EXPECT_EQ(g.StirrupDiameter[std::size_t(k)], 8);
        }
        EXPECT_EQ(g.MainBarCount, 8);   // half to even
        EXPECT_EQ(g.MainBarLength, 300 + 40 + c.upper);
        EXPECT_EQ(g.MainSteelType, 2);
        EXPECT_EQ(g.StirrupSteelType, 1);
    }
    // Necks take the foundation's anchorage; a group without moment and without strength gets its axial one:
    // ((1600 - 12)*0.85*250 + 4200*12)*0.8*0.7 = (337450 + 50400)*0.56 = 217196 kg.
    ColumnGroupRecord g = Group("N", 1, 40, 40, 50);
    g.SteelArea = 12;
    UpdateGroupDetail(g, true, 55);
    EXPECT_EQ(g.MainBarLength, 355);
    EXPECT_NEAR(g.Pd, 217196, 1);
}

TEST(ColumnDesign, UnsafeGroupNamesNameNoSheet)
{
    for (const char* bad : {"A/B", "A\\B", "..", "X..Y", "A*", "B?", "", "   "}) {
        EXPECT_FALSE(IsSafeGroupName(bad)) << bad;
        EXPECT_EQ(GroupSheetPath("/p", "S1", bad, false), "") << bad;
    }
    EXPECT_EQ(GroupSheetPath("/p", "S1 ", "GR-C1   ", false), "/p/TMPDIR/S1_ClGrp_GR-C1.Analy");
    EXPECT_EQ(GroupSheetPath("/p", "S1", "GR-C1", true), "/p/TMPDIR/FtClGrp_GR-C1.Analy");
}

TEST(ColumnDesign, SheetConventions)
{
    SheetText t;
    t.tab(10).text("X").end();
    t.line({"a", SheetText::N(0.85), SheetText::N(-2), SheetText::F(12.345)});
    t.tab(3).text("12345").tab(3).text("Y").end();   // past the column: a new line first
    t.tab(3);
    t.line({"Z"});                                   // the open tab at column 3 writes nothing more
    EXPECT_EQ(t.str(), "         X\r\n  a .85 -2  12.34 \r\n  12345\r\n  Y\r\n  Z\r\n");
}

// ---- the design run over a group file ----

class ColumnDesignRun : public QuantitiesStore {
protected:
    std::string groupsPath() const { return project("COLSGRP.1"); }
    void write(const std::vector<ColumnGroupRecord>& groups) const
    {
        std::vector<platform::Record> recs;
        for (const auto& g : groups) recs.push_back(g.toRecord());
        writeRecords(groupsPath(), ColumnGroupRecordLength, recs);
    }
    DesignRun run()
    {
        DesignRun r;
        r.projectFolder = state::Project.Path;
        r.groupsPath = groupsPath();
        r.slabName = "S1";
        r.ctx.bars = Catalogue();
        r.ctx.message = [this](const std::string& t) { messages.push_back(t); };
        return r;
    }
    std::vector<std::string> messages;
};

TEST_F(ColumnDesignRun, StopsAtAGroupWithoutLoadAfterDesigningTheOthersAndMeasuresTies)
{
    ColumnGroupRecord dead = Group("DEAD", 2, 40, 0, 100);
    dead.Flag = "0";
    write({Group("G1", 2, 40, 0, 100), dead, Group("G3", 2, 40, 0, 150), Group("G4", 2, 40, 0, 0),
           Group("G5", 2, 40, 0, 100)});
    DesignRun r = run();
    RunOutcome out = DesignColumnGroups(r, true, 0);
    EXPECT_EQ(out.lastCode, 2);
    EXPECT_EQ(out.stopRecord, 4);
    std::vector<ColumnGroupRecord> gs = ReadGroups(groupsPath());
    for (const ColumnGroupRecord& g : gs) EXPECT_EQ(g.StirrupLength[0], 0) << g.GroupName;   // a stopped run leaves the details
    EXPECT_EQ(gs[0].Designed, -1);
    EXPECT_EQ(gs[1].Designed, 0);
    EXPECT_EQ(gs[2].Designed, -1);
    EXPECT_EQ(gs[3].Designed, 0);
    EXPECT_TRUE(std::filesystem::exists(state::Project.Path + "/TMPDIR/S1_ClGrp_G1.Analy"));
    EXPECT_FALSE(std::filesystem::exists(state::Project.Path + "/TMPDIR/S1_ClGrp_G4.Analy"));
    // With the load given, the run completes and stores the hoop of each live group, with nothing installed: a
    // circle of 40 with 5 cover has a hoop of radius 15, 2 pi 15 = 94.25 round, two hooks of
    // sqrt(3.5355^2 + 4.0355^2) = 5.365 each: 104.98, stored as 105 cm.
    gs[3].Pu = 80;
    write(gs);
    out = DesignColumnGroups(r, true, 0);
    EXPECT_EQ(out.lastCode, 0);
    gs = ReadGroups(groupsPath());
    for (int i : {0, 2, 3, 4}) {
        EXPECT_EQ(gs[std::size_t(i)].Designed, -1) << i;
        EXPECT_EQ(gs[std::size_t(i)].StirrupLength[0], 105) << i;
        EXPECT_EQ(gs[std::size_t(i)].Stirrup1ShapeCount, 15) << i;
        EXPECT_EQ(gs[std::size_t(i)].StirrupKinds, 1) << i;
    }
    EXPECT_EQ(gs[1].Flag, "0");
    EXPECT_EQ(gs[1].StirrupLength[0], 0);
    // A run of one group stores its ties again and leaves the others as they are.
    gs[0].StirrupLength[0] = 111;
    gs[2].StirrupLength[0] = 111;
    write(gs);
    out = DesignColumnGroups(r, false, 1);
    EXPECT_EQ(ReadGroups(groupsPath())[0].StirrupLength[0], 105);
    EXPECT_EQ(ReadGroups(groupsPath())[2].StirrupLength[0], 111);
}

// Two unstable long columns in the middle of a run: each is told by name and left undesigned, and the run goes on
// to design the groups around them. The long one is braced 30 x 30, L 600, K 1, Bd 0.6, fc 250, phi 0.7:
//   Ec = 15100 sqrt(250) = 238751.96; Ix = 30 * 30^3 / 12 = 67500; EI = Ec Ix / 2.5 / 1.6 = 4.028939e9 kg.cm2;
//   Pc = pi^2 EI / (1 * 600)^2 = 110455.7 kg = 110.4557 t; phi Pc = 77.319 t.
// Pu 77.5 t is just above phi Pc: the magnifier Cm / (1 - Pu / (phi Pc)) would be negative. The second has no
// concrete strength (fc 0): Ec, EI and Pc are 0 and the magnifier would divide by nothing.
TEST_F(ColumnDesignRun, AnUnstableGroupIsToldAndSkippedWhileTheOthersAreDesigned)
{
    std::filesystem::create_directories(program.file("ENGLISH"));
    std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT", program.file("ENGLISH/EGNRL.TXT"));
    ColumnGroupRecord above = Group("U1", 1, 30, 30, 77.5f, 2, 1);
    above.Length = 600;
    // The hand value of phi Pc brackets the flag: 0.1 t below it the column is still stable.
    ColumnGroupRecord below = above;
    below.Pu = 77.2f;
    EXPECT_FALSE(WorkOutSlenderness(below).unstable);
    EXPECT_TRUE(WorkOutSlenderness(above).unstable);
    ColumnGroupRecord noConcrete = Group("U2", 1, 30, 30, 40, 2, 1);
    noConcrete.Length = 600;
    noConcrete.GroupSettings.Fc = 0;
    write({Group("G1", 2, 40, 0, 100), above, noConcrete, Group("G4", 2, 40, 0, 150)});

    DesignRun r = run();
    const RunOutcome out = DesignColumnGroups(r, true, 0);
    const std::string unstable = "The factored load reaches the critical load: the column is unstable and stays undesigned:";
    EXPECT_EQ(messages, (std::vector<std::string>{unstable + " U1", unstable + " U2"}));
    EXPECT_EQ(out.lastCode, 0) << "an unstable group does not stop the run";
    EXPECT_EQ(out.stopRecord, 0);
    EXPECT_FALSE(out.readFailed);
    EXPECT_EQ(out.designed, 2);

    const std::vector<ColumnGroupRecord> gs = ReadGroups(groupsPath());
    ASSERT_EQ(gs.size(), 4u);
    EXPECT_EQ(gs[0].Designed, -1);
    EXPECT_EQ(gs[3].Designed, -1);
    EXPECT_GE(gs[3].Pd, 150000) << "the group after the unstable ones carries its load";
    for (int i : {1, 2}) {
        const ColumnGroupRecord& g = gs[std::size_t(i)];
        SCOPED_TRACE(g.GroupName);
        EXPECT_EQ(g.Designed, 0);
        EXPECT_EQ(g.DimA, 30) << "not grown: a larger section is not tried for an unstable column";
        EXPECT_EQ(g.Pd, 0);
        EXPECT_EQ(g.Md, 0);
        EXPECT_EQ(g.SteelArea, 0);
        EXPECT_EQ(g.MainBarDiameter, 0);
        EXPECT_TRUE(std::isfinite(g.RequiredArea) && std::isfinite(g.RequiredSteelArea));
        EXPECT_TRUE(std::isfinite(g.StirrupCount[0]) && std::isfinite(g.StirrupSpacing[0]));
        // The sheet stops before the magnifier: no value of it, no infinity or NaN printed.
        const std::string sheet = readFile(state::Project.Path + "/TMPDIR/S1_ClGrp_" + platform::Trim(g.GroupName) + ".Analy");
        EXPECT_NE(sheet.find("LONG COLUMN"), std::string::npos) << sheet;
        EXPECT_EQ(sheet.find("DeltB"), std::string::npos) << sheet;
        std::string upper = sheet;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(upper.find("INF"), std::string::npos) << sheet;
        EXPECT_EQ(upper.find("NAN"), std::string::npos) << sheet;
    }
}

// A group whose calculation sheet cannot be put in place (here a folder stands where the sheet goes) is told by
// name and stays undesigned, with or without an earlier design; the groups around it are designed.
TEST_F(ColumnDesignRun, AGroupWhoseSheetFailsStaysUndesignedAndIsNamed)
{
    std::filesystem::create_directories(program.file("ENGLISH"));
    std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT", program.file("ENGLISH/EGNRL.TXT"));
    ColumnGroupRecord before = Group("G2", 2, 40, 0, 100);
    before.Designed = -1;   // designed once, before its sheet became unwritable
    write({Group("G1", 2, 40, 0, 100), before, Group("G3", 2, 40, 0, 150)});
    std::filesystem::create_directories(state::Project.Path + "/TMPDIR/S1_ClGrp_G2.Analy");
    for (bool all : {true, false}) {
        SCOPED_TRACE(all ? "all groups" : "the selected group");
        messages.clear();
        DesignRun r = run();
        const RunOutcome out = DesignColumnGroups(r, all, 2);
        EXPECT_EQ(messages, std::vector<std::string>{"The calculation sheet could not be written; the group stays undesigned: G2"});
        EXPECT_EQ(out.designed, all ? 2 : 0);
        const std::vector<ColumnGroupRecord> gs = ReadGroups(groupsPath());
        ASSERT_EQ(gs.size(), 3u);
        EXPECT_EQ(gs[1].Designed, 0);
        if (all) {
            EXPECT_EQ(gs[0].Designed, -1);
            EXPECT_EQ(gs[2].Designed, -1);
            EXPECT_TRUE(std::filesystem::is_regular_file(state::Project.Path + "/TMPDIR/S1_ClGrp_G3.Analy"));
        }
    }
    // In a project that cannot be written the run says so once and changes nothing.
    const std::string groups = readFile(groupsPath());
    messages.clear();
    RunOutcome out;
    {
        testsupport::ReadOnlyFolder readOnly(state::Project.Path);
        DesignRun r = run();
        out = DesignColumnGroups(r, true, 0);
    }
    EXPECT_EQ(messages, std::vector<std::string>{"The project folder cannot be written (is it on a CD or a read-only share?): " + state::Project.Path});
    EXPECT_EQ(out.designed, 0);
    EXPECT_FALSE(out.readFailed);
    EXPECT_EQ(readFile(groupsPath()), groups);
}

// ---- steel quantity rows ----

TEST_F(ColumnDesignRun, QuantityRowsOfAGroupWithTwoTieKinds)
{
    ColumnGroupRecord g = Group("GR-C1", 3, 50, 20, 100);
    g.ColumnCount = 4;
    g.Designed = -1;
    g.MainBarCount = 8;
    g.MainBarDiameter = 16;
    g.MainBarLength = 352.5f;
    g.MainSteelType = 2;
    g.StirrupKinds = 2;
    g.StirrupSteelType = 1;
    g.StirrupCount = {17, 17, 0};
    g.StirrupDiameter = {8, 8, 0};
    g.StirrupLength = {152.25f, 98.75f, 0};
    write({Group("OTHER", 2, 40, 0, 1), g});
    {
        quantities::IronStore s(state::Project.Path);
        ASSERT_TRUE(s.upsert(row(1, 1, 1, 40, 0)));
    }
    state::Project.SheetNo = 3;
    state::Project.BarMarkNumbering = 1;   // numbers over the whole project
    for (int pass = 0; pass < 2; ++pass) {   // the second save replaces the first
        int16_t result = 1;
        columns::SaveColsGrpIronQnt(state::Project.Path, 1, 2, result, 0);
        EXPECT_EQ(result, 0);
        quantities::IronStore s(state::Project.Path);
        std::vector<quantities::SteelRow> rows = s.rowsOfElement(quantities::ElementKey(2, 1, 2));
        ASSERT_EQ(rows.size(), 3u) << pass;
        EXPECT_EQ(rows[0].IronIndex, 41);
        EXPECT_EQ(rows[0].Quantity, 32);
        EXPECT_EQ(rows[0].Diameter, 16);
        EXPECT_EQ(rows[0].Length, 353);
        EXPECT_EQ(rows[0].Shape, 1);
        EXPECT_EQ(rows[0].General, 4);
        EXPECT_EQ(rows[0].ShtIndx, 3);
        EXPECT_EQ(rows[0].MainKey, "02.001.002.0041.000");
        EXPECT_EQ(rows[0].Description, "GR-C1");
        EXPECT_EQ(rows[1].IronIndex, 42);
        EXPECT_EQ(rows[1].Quantity, 68);
        EXPECT_EQ(rows[1].Length, 152);
        EXPECT_EQ(rows[1].Shape, 3);
        EXPECT_EQ(rows[1].IronType, 1);
        EXPECT_EQ(rows[2].IronIndex, 43);
        EXPECT_EQ(rows[2].Length, 99);
    }
    ColumnGroupRecord back;
    ASSERT_TRUE(GetGroup(groupsPath(), 2, back));
    EXPECT_EQ(back.MainBarNo, 41);
    EXPECT_EQ(back.StirrupBarNo[0], 42);
    EXPECT_EQ(back.StirrupBarNo[1], 43);
}

// A group of shape 0 is read as a rectangle, its ties too: the same count as shape 1 and the same tie, counted in
// the steel quantities. By hand, 40 x 40 with 5 cover: a nine-point tie round 30 x 30, two 0.5 straights and two
// 135-degree hooks of 5 each: 4 x 30 + 2 x 0.5 + 2 x 5 = 131 cm.
TEST_F(ColumnDesignRun, AShapeZeroGroupGetsTheTiesOfARectangle)
{
    write({Group("R", 1, 40, 40, 100), Group("Z", 0, 40, 40, 100)});
    DesignRun r = run();
    EXPECT_EQ(DesignColumnGroups(r, true, 0).lastCode, 0);
    const std::vector<ColumnGroupRecord> gs = ReadGroups(groupsPath());
    ASSERT_EQ(gs.size(), 2u);
    EXPECT_EQ(gs[1].Shape, 0);   // stored as it was
    EXPECT_GT(gs[0].StirrupCount[0], 0);
    for (const ColumnGroupRecord& g : gs) {
        SCOPED_TRACE(g.GroupName);
        EXPECT_EQ(g.Designed, -1);
        EXPECT_EQ(g.DimA, 40);
        EXPECT_EQ(g.StirrupKinds, 1);
        EXPECT_EQ(g.StirrupCount[0], gs[0].StirrupCount[0]);
        EXPECT_EQ(g.StirrupLength[0], 131);
        EXPECT_EQ(g.Stirrup1ShapeCount, 9);
    }
    for (int16_t no : {int16_t(1), int16_t(2)}) {
        SCOPED_TRACE(no);
        int16_t result = 1;
        SaveColsGrpIronQnt(state::Project.Path, 1, no, result, 0);
        EXPECT_EQ(result, 0);
        const std::vector<quantities::SteelRow> rows =
            quantities::IronStore(state::Project.Path).rowsOfElement(quantities::ElementKey(2, 1, no));
        ASSERT_EQ(rows.size(), 2u);   // the main bars and the ties
        EXPECT_EQ(rows[1].Shape, 3);
        EXPECT_EQ(rows[1].Quantity, gs[0].StirrupCount[0]);
        EXPECT_EQ(rows[1].Length, 131);
    }
}

TEST_F(ColumnDesignRun, QuantitiesSaveOfAllGroupsNeedsEveryGroupDesigned)
{
    std::vector<ColumnGroupRecord> gs;
    for (int i = 1; i <= 5; ++i) {
        ColumnGroupRecord g = Group("G" + std::to_string(i), 2, 40, 0, 100);
        g.Designed = i == 3 ? 0 : -1;
        g.MainBarCount = 6;
        g.MainBarDiameter = 16;
        g.MainBarLength = 300;
        gs.push_back(g);
    }
    write(gs);
    columns::GroupQuantitiesOutcome out = columns::SaveColumnGroupsQuantities(state::Project.Path, 1, false, 0, 1, 5);
    EXPECT_EQ(out.undesignedRecord, 3);
    {
        quantities::IronStore s(state::Project.Path);
        EXPECT_EQ(s.rowCount(), 0);
    }
    gs[2].Designed = -1;
    write(gs);
    out = columns::SaveColumnGroupsQuantities(state::Project.Path, 1, false, 0, 1, 5);
    EXPECT_EQ(out.undesignedRecord, 0);
    EXPECT_EQ(out.saved, 5);
    // The main bar is bent: a leg of the anchorage 40 and 260 straight.
    ColumnGroupRecord g;
    ASSERT_TRUE(GetGroup(groupsPath(), 1, g));
    EXPECT_EQ(g.MainShapeCount, 3);
    EXPECT_EQ(g.MainShapePoints[0][1], 40);
    EXPECT_EQ(g.MainShapePoints[2][0], 260);
    EXPECT_EQ(g.MainShapeValues[0][0], 40);
    EXPECT_EQ(g.MainShapeValues[1][0], 260);
    EXPECT_EQ((std::array<int16_t, 5>{2, 3, 8, 0, 0}), g.MainShapeCodes);
}

TEST_F(ColumnDesignRun, NeckRowsCarryTheFoundationSlabAndAFailedStoreIsTold)
{
    ColumnGroupRecord g = Group("N1", 1, 40, 40, 100);
    g.Designed = -1;
    g.MainBarCount = 8;
    g.MainBarDiameter = 16;
    g.MainBarLength = 200;
    g.StirrupKinds = 1;
    g.StirrupCount = {12, 0, 0};
    g.StirrupDiameter = {8, 0, 0};
    g.StirrupLength = {140, 0, 0};
    writeRecords(project("FCOLSGRP.DAT"), ColumnGroupRecordLength, {g.toRecord()});
    int16_t result = 1;
    columns::SaveColsGrpIronQnt(state::Project.Path, 1, 1, result, 1);
    EXPECT_EQ(result, 0);
    {
        quantities::IronStore s(state::Project.Path);
        auto rows = s.rowsOfElement(quantities::ElementKey(2, -10, 1));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].CielIndex, -10);
        EXPECT_EQ(rows[0].MainKey.substr(0, 10), "02.-10.001");
    }
    // A failing write keeps the earlier rows and the record's numbers, and is told.
    quantities::SetWriteFailureForTest([](const std::string&) { return true; });
    told.clear();
    result = 1;
    columns::SaveColsGrpIronQnt(state::Project.Path, 1, 1, result, 1);
    quantities::SetWriteFailureForTest(nullptr);
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(told.empty());
    quantities::IronStore s(state::Project.Path);
    EXPECT_EQ(s.rowsOfElement(quantities::ElementKey(2, -10, 1)).size(), 2u);
    ColumnGroupRecord back;
    ASSERT_TRUE(GetGroup(project("FCOLSGRP.DAT"), 1, back));
    EXPECT_EQ(back.MainBarNo, 1);
}

// Outside check: Debian's sqlite3 reads the rows of a column group as the quantities table states them.
TEST_F(ColumnDesignRun, Sqlite3ReadsTheGroupRows)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        GTEST_SKIP() << "sqlite3 is not installed (the test script installs it)";
    ColumnGroupRecord g = Group("GR-C2", 1, 40, 40, 100);
    g.ColumnCount = 3;
    g.Designed = -1;
    g.MainBarCount = 8;
    g.MainBarDiameter = 16;
    g.MainBarLength = 312.3f;
    g.MainSteelType = 2;
    g.StirrupKinds = 1;
    g.StirrupSteelType = 1;
    g.StirrupCount = {16, 0, 0};
    g.StirrupDiameter = {8, 0, 0};
    g.StirrupLength = {150.5f, 0, 0};
    write({g});
    state::Project.SheetNo = 2;
    int16_t result = 1;
    columns::SaveColsGrpIronQnt(state::Project.Path, 1, 1, result, 0);
    ASSERT_EQ(result, 0);
    quantities::CloseIronMdb();
    const outside::ToolRun p = outside::Run(
        QStringLiteral("sqlite3"),
        {QStringLiteral("-batch"), QString::fromStdString(project("Iron.MDB")),
         QStringLiteral("SELECT MAINKEY, BLDCLBEAM, SUBBUILDNO, CIELINDEX, BEAMINDEX, IRONINDEX, GENERAL, QUANTITY, "
                        "IRONTYPE, DIAMETER, LENGTH, SHAPE, SHTINDX, DESCRIPTION FROM SteelQntTable ORDER BY MAINKEY;")},
        {20000, {}, false});
    ASSERT_EQ(p.code, 0) << p.err.toStdString();
    EXPECT_EQ(p.out.toStdString(),
              "02.001.001.0001.000|02.001.001|2|1|1|1|4|24.0|2|16.0|312.0|1|2|GR-C2\n"
              "02.001.001.0002.000|02.001.001|2|1|1|2|4|48.0|1|8.0|151.0|3|2|GR-C2\n");
}

// The calculation sheet of a braced long rectangle, reviewed once against the sheet's texts and kept: a
// change of any line (number format, tab, text) shows here.
TEST(ColumnDesignSheet, LongBracedRectangleMatchesTheReviewedSheet)
{
    Told told;
    DesignContext ctx = told.ctx();
    ColumnGroupRecord g = Group("GR-C1", 1, 30, 30, 40, 2, 1);
    g.Length = 600;
    SheetText sheet;
    bool hasSheet = false;
    ASSERT_EQ(DesignGroup(g, ctx, sheet, hasSheet).DesignResult, 0);
    const std::string path = std::string(VELQO_SOURCE_DIR) + "/tests/engine/expected/column_sheet_long_braced.txt";
    if (std::getenv("VELQO_WRITE_EXPECTED")) std::ofstream(path, std::ios::binary) << sheet.str();
    std::ifstream in(path, std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(sheet.str(), expected);
    // Steel areas to the hundredth: 1 % of 30 x 30 cm is 9.00 cm2; eight 12 mm bars 8 pi 1.2^2 / 4 = 9.048 cm2.
    EXPECT_NE(sheet.str().find("REQUIRED STEEL AREA =Ro*Area=  9.00  cm2"), std::string::npos);
    EXPECT_NE(sheet.str().find("FINAL STEEL AREA =  9.05 cm2"), std::string::npos);
}

// The ten base points are stored dimensionless: P0/(fc b^2) first, the balanced point fifth, pure bending last;
// added points follow up to 20.
TEST(ColumnInteractionDiagram, BasePointsAndAddedPointsAgainstClosedForms)
{
    Told told;
    DesignContext ctx = told.ctx();
    ColumnGroupRecord g = Group("D", 1, 40, 30, 60, 6);   // six 16 mm bars: 1.005 %
    g.GroupSettings.Bars[0] = "3,3";
    g.Designed = -1;
    g.MainBarDiameter = 16;
    const double A1 = beams::CalcBarsArea(1, 16);
    g.SteelArea = static_cast<float>(6 * A1);
    ASSERT_TRUE(CalcInteractionPoints(g, ctx)) << (told.texts.empty() ? "" : told.texts[0]);
    ASSERT_EQ(g.DiagramCount, 10);
    const double fc = 250, fy = 4200, b = 30, h = 40;
    const double P0 = (fy - 0.85 * fc) * g.SteelArea + 0.85 * fc * b * h;
    EXPECT_NEAR(g.DiagramPn[0], P0 / (fc * b * b), 1e-6);
    EXPECT_EQ(g.DiagramMn[0], 0);
    EXPECT_NEAR(g.DiagramPhi[0], 0.7, 1e-6);
    // Balanced point from the reference: cb = 6100/10300 * 35.
    const RefSection ref{h, b, 5, fc, fy, {3, 3}, A1};
    const double cb = 6100.0 / 10300 * 35;
    const RefPoint bal = RefAt(ref, cb);
    EXPECT_NEAR(g.DiagramPn[4], bal.P / (fc * b * b), 1e-5);
    EXPECT_NEAR(g.DiagramMn[4], bal.M / (fc * b * b * b), 1e-6);
    EXPECT_NEAR(g.DiagramE[4], bal.M / bal.P, 1e-3);
    EXPECT_EQ(g.DiagramE[9], 1000);
    EXPECT_EQ(g.DiagramPn[9], 0);
    EXPECT_NEAR(g.DiagramPhi[9], 0.9, 1e-6);
    for (int k = 1; k <= 8; ++k) {
        if (k == 4) continue;
        EXPECT_LT(std::fabs(g.DiagramE[std::size_t(k)] - k * 0.25 * g.DiagramE[4]) / (k * 0.25 * g.DiagramE[4]), 0.0301) << k;
    }
    // Added: 0 is the plain axial point, 1000 pure bending, eb a copy of point 5.
    ASSERT_TRUE(AddInteractionPoint(g, 0, ctx));
    ASSERT_TRUE(AddInteractionPoint(g, 1000, ctx));
    ASSERT_TRUE(AddInteractionPoint(g, g.DiagramE[4], ctx));
    EXPECT_EQ(g.DiagramCount, 13);
    EXPECT_EQ(g.DiagramPn[10], g.DiagramPn[0]);
    EXPECT_EQ(g.DiagramMn[11], g.DiagramMn[9]);
    EXPECT_EQ(g.DiagramPn[12], g.DiagramPn[4]);
    while (g.DiagramCount < 20) ASSERT_TRUE(AddInteractionPoint(g, 0, ctx));
    told.texts.clear();
    EXPECT_FALSE(AddInteractionPoint(g, 0, ctx));
    EXPECT_EQ(g.DiagramCount, 20);
    EXPECT_EQ(told.texts.size(), 1u);
    // A steel ratio below the minimum is told and gives no points.
    ColumnGroupRecord thin = g;
    thin.SteelArea = 1;
    thin.DiagramCount = 0;
    told.texts.clear();
    EXPECT_FALSE(CalcInteractionPoints(thin, ctx));
    EXPECT_EQ(thin.DiagramCount, 0);
    EXPECT_EQ(told.texts.size(), 1u);
}

TEST(ColumnInteractionDiagram, PointListLines)
{
    // Pn = 0.5 * 250 * 30^2 / 1000 = 112.5 t; Mn = 0.1 * 250 * 30^3 / 100000 = 6.75 t.m.
    EXPECT_EQ(DiagramListLine(1, 12.34f, 0.5f, 0.1f, 250, 30), "01-12.3 112.50  6.75");
    EXPECT_EQ(DiagramListLine(10, 1000, 0, 0.1f, 250, 30), "10- ---   0.00  6.75");
}

// The diagram on a recording surface: the nominal curve in red through the stored points, the design curve in
// black through phi times them, the cap in green at 0.8 of the first design point, the line to the balanced
// point in cyan, and the load point in light green (light red when the strength check failed).
TEST(ColumnInteractionDiagram, CurvesCapAndLoadPointInThePartsColours)
{
    ColumnGroupRecord g = Group("D", 1, 40, 30, 60, 6);
    g.DiagramCount = 10;
    for (int k = 0; k < 10; ++k) {
        g.DiagramMn[std::size_t(k)] = k == 0 ? 0 : 0.02f * float(k <= 4 ? k : 9 - k);
        g.DiagramPn[std::size_t(k)] = 1.0f - 0.1f * float(k);
        g.DiagramPhi[std::size_t(k)] = 0.7f;
    }
    drawing::RecordingSurface rec;
    DrawInteractionDiagram(rec, g, DiagramOptions{});
    auto colour = [](int qb) { return platform::QBColor(qb); };
    const drawing::RecordingSurface::Call* nominal = nullptr;
    const drawing::RecordingSurface::Call* design = nullptr;
    for (const auto& c : rec.calls())
        if (c.op == drawing::RecordingSurface::Op::Polyline) (c.pen.color == colour(4) ? nominal : design) = &c;
    ASSERT_NE(nominal, nullptr);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->pen.color, colour(0));
    ASSERT_EQ(nominal->points.size(), 10u);
    EXPECT_NEAR(nominal->points[3].x, 0.06, 1e-7);
    EXPECT_NEAR(design->points[3].y, 0.7 * 0.7, 1e-6);
    // Cap: from (0, 0.8*0.7) to where the line through design points 1 (0, 0.7) and 2 (0.014, 0.63) meets it:
    // t = (0.56 - 0.7)/(-0.07) = 2, x = 0.028.
    bool cap = false, balanced = false, load = false;
    const auto& calls = rec.calls();
    for (std::size_t i = 1; i < calls.size(); ++i) {
        const auto& c = calls[i];
        if (c.op == drawing::RecordingSurface::Op::LineTo && c.pen.color == colour(2)) {
            cap = true;
            EXPECT_NEAR(c.points[0].x, 0.028, 1e-6);
            EXPECT_NEAR(c.points[0].y, 0.56, 1e-6);
        }
        if (c.op == drawing::RecordingSurface::Op::LineTo && c.pen.color == colour(3)) {
            balanced = true;
            EXPECT_NEAR(c.points[0].x, 0.08, 1e-7);
        }
        if (c.op == drawing::RecordingSurface::Op::Circle && c.pen.color == colour(10)) {
            load = true;
            EXPECT_NEAR(c.points[0].x, 6e5 / (250.0 * 27000), 1e-9);   // MuxMax 100000 / (fc b^3)
            EXPECT_NEAR(c.points[0].y, 6e4 / (250.0 * 900), 1e-9);
        }
    }
    EXPECT_TRUE(cap);
    EXPECT_TRUE(balanced);
    EXPECT_TRUE(load);
}

// Points that crowd together at the pure-bending end keep their numbers readable: on the window's 420-pixel
// picture a 9-point number is about 12 pixels high and two digits about 14 wide, so no two numbers stand closer
// than that in both directions. A point with room keeps its number beside its dot.
TEST(ColumnInteractionDiagram, NumbersOfCrowdedPointsDoNotPrintOverEachOther)
{
    ColumnGroupRecord g = Group("D", 1, 40, 30, 60, 6);
    g.DiagramCount = 12;
    for (int k = 0; k < 12; ++k) {
        // Up the curve to the balanced point 5, then back towards pure bending, where 10, 11 and 12 meet.
        const float mn = k <= 4 ? 0.02f * float(k) : std::max(0.08f - 0.012f * float(k - 4), 0.02f);
        g.DiagramMn[std::size_t(k)] = mn;
        g.DiagramPn[std::size_t(k)] = std::max(1.0f - 0.1f * float(k), 0.0f);
        g.DiagramPhi[std::size_t(k)] = 0.7f;
    }
    drawing::RecordingSurface rec;
    DrawInteractionDiagram(rec, g, DiagramOptions{});
    const DiagramView v = DiagramRange(g);
    const double w = 14.0 / 420 * (v.xmax - v.xmin), h = 12.0 / 420 * (v.ymax - v.ymin);
    std::map<int, drawing::PointW> numbers;
    std::vector<drawing::PointW> marks;   // the moment axis' marks, printed along y = 0
    for (const auto& c : rec.calls()) {
        if (c.op != drawing::RecordingSurface::Op::Text) continue;
        if (c.font.sizePoints == 9) numbers[std::stoi(c.text)] = c.points[0];
        else if (c.points[0].y == 0 && c.text.rfind('.', 0) == 0) marks.push_back(c.points[0]);
    }
    ASSERT_EQ(numbers.size(), 12u);
    ASSERT_FALSE(marks.empty());
    for (const auto& [a, pa] : numbers) {
        for (const auto& [b, pb] : numbers)
            if (a < b) { EXPECT_TRUE(std::fabs(pa.x - pb.x) >= w || std::fabs(pa.y - pb.y) >= h) << a << " and " << b; }
        for (const auto& m : marks) EXPECT_TRUE(std::fabs(pa.x - m.x) >= w || std::fabs(pa.y - m.y) >= h) << a << " and a mark";
    }
    // Point 1 stands alone at (0, 1): its number is beside it.
    EXPECT_NEAR(numbers[1].y, 1.0, 1e-6);
}

// The load point stands at the moment the group was designed for: a group typed without a moment is designed
// at its minimum eccentricity, and its point lies there, not on the axis. The origin carries one zero.
TEST(ColumnInteractionDiagram, TheLoadPointStandsAtTheDesignMomentAndAxialLoad)
{
    struct Case {
        const char* what;
        float muxMax, pd, md;   // t.m, kg, kg.cm
        double mu;              // t.m expected
    };
    // Pu 60 t. A design at e = 476000 / 80000 = 5.95 cm: Mu = 60 x 5.95 / 100 = 3.57 t.m.
    const Case cases[] = {
        {"typed without a moment, designed at e = 5.95 cm", 0, 80000, 476000, 3.57},
        {"typed moment larger than the design's", 5, 80000, 476000, 5},
        {"not designed: the typed moment", 2, 0, 0, 2},
        {"neither: on the axis", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ColumnGroupRecord g = Group("D", 1, 40, 30, 60, c.muxMax);
        g.Pd = c.pd;
        g.Md = c.md;
        g.DiagramCount = 10;
        for (int k = 0; k < 10; ++k) {
            g.DiagramMn[std::size_t(k)] = 0.01f * float(k);
            g.DiagramPn[std::size_t(k)] = 1.0f - 0.1f * float(k);
            g.DiagramPhi[std::size_t(k)] = 0.7f;
        }
        EXPECT_NEAR(DesignMoment(g), c.mu, 1e-5) << c.what;
        drawing::RecordingSurface rec;
        DrawInteractionDiagram(rec, g, DiagramOptions{});
        int loads = 0, zeros = 0;
        for (const auto& call : rec.calls()) {
            if (call.op == drawing::RecordingSurface::Op::Circle && call.pen.color == platform::QBColor(10)) {
                ++loads;
                // fc 250 kg/cm2, b 30 cm: x = Mu 1e5 / (fc b^3), y = Pu 1e3 / (fc b^2).
                EXPECT_NEAR(call.points[0].x, c.mu * 1e5 / (250.0 * 27000), 1e-6) << c.what;
                EXPECT_NEAR(call.points[0].y, 6e4 / (250.0 * 900), 1e-6) << c.what;
            }
            if (call.op == drawing::RecordingSurface::Op::Text && platform::Trim(call.text) == "0") ++zeros;
        }
        EXPECT_EQ(loads, 1) << c.what;
        EXPECT_EQ(zeros, 1) << c.what;
    }
}

// A minimum tie spacing above the maximum is told, naming the group; the ties keep the maximum and the group
// is designed.
TEST_F(ColumnDesignRun, AMinimumTieSpacingAboveTheMaximumIsToldAndTheMaximumKept)
{
    ColumnGroupRecord g = Group("G1", 2, 40, 0, 100);
    g.GroupSettings.SSpacing[1] = {20.0f, 30.0f};   // maximum 20 cm, minimum 30 cm
    write({g});
    DesignRun r = run();
    DesignColumnGroups(r, true, 0);
    ASSERT_EQ(messages.size(), 1u);   // told once, naming the group (the text is the prompt file's)
    EXPECT_NE(messages.front().find("G1"), std::string::npos);
    // Settings in order tell nothing.
    g.GroupSettings.SSpacing[1] = {20.0f, 10.0f};
    write({g});
    messages.clear();
    DesignColumnGroups(r, true, 0);
    EXPECT_TRUE(messages.empty());
    const ColumnGroupRecord back = ReadGroups(groupsPath())[0];
    EXPECT_EQ(back.Designed, -1);
    EXPECT_GT(back.StirrupSpacing[0], 0);
    EXPECT_LE(back.StirrupSpacing[0], 20);
}

// Damaged group records after a design run: a shape none of 1..7 (the settings hold seven) is told by name and
// the record left as stored; a length or a tie spacing that would count ties past any column is bounded. Hand
// values of the sound group: spacing min(40 tmin, 48 x 0.8, max 20) = 20 cm, 300 / 20 + 1 = 16 ties.
TEST_F(ColumnDesignRun, DamagedGroupsAreToldByNameOrTheirTiesBounded)
{
    std::filesystem::create_directories(state::Program.Path + "/ENGLISH");
    std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT", state::Program.Path + "/ENGLISH/EGNRL.TXT");
    const std::string badShape =
        "The section shape of this group is none of 1 to 7; its ties and bar lengths were not worked out. Group: G";
    struct Case {
        const char* what;
        std::function<void(ColumnGroupRecord&)> damage;
        bool told;
        float ties;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        {"sound", [](ColumnGroupRecord&) {}, false, 16},
        {"shape 9", [](ColumnGroupRecord& g) { g.Shape = 9; }, true, 0},
        {"shape -1", [](ColumnGroupRecord& g) { g.Shape = -1; }, true, 0},
        {"shape 32767", [](ColumnGroupRecord& g) { g.Shape = 32767; }, true, 0},
        {"length 1e30 cm", [](ColumnGroupRecord& g) { g.Length = 1e30f; }, false, 1e6f},
        {"length infinite", [inf](ColumnGroupRecord& g) { g.Length = inf; }, false, 1e6f},
        {"length no number", [](ColumnGroupRecord& g) { g.Length = std::nanf(""); }, false, 0},
        {"length -300 cm", [](ColumnGroupRecord& g) { g.Length = -300; }, false, 0},
        {"tie spacing 1e-30 cm", [](ColumnGroupRecord& g) { g.GroupSettings.SSpacing[0][0] = 1e-30f; }, false, 1e6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColumnGroupRecord g = Group("G", 1, 40, 40, 100);
        c.damage(g);
        write({g});
        const std::string stored = readFile(groupsPath());
        messages.clear();
        DesignRun r = run();
        UpdateGroupDetails(r, true, 0);
        if (c.told) {
            EXPECT_EQ(messages, std::vector<std::string>{badShape});
            EXPECT_EQ(readFile(groupsPath()), stored) << "left as stored";
            continue;
        }
        EXPECT_TRUE(messages.empty());
        const ColumnGroupRecord back = ReadGroups(groupsPath())[0];
        EXPECT_EQ(back.StirrupCount[0], c.ties);
        EXPECT_EQ(back.StirrupKinds, 1);
    }
}

// A folder in place of the group file: the run says the groups could not be read, naming the file, instead of
// designing none as from an empty file; a missing file is still no groups, silently.
TEST_F(ColumnDesignRun, AFolderInPlaceOfTheGroupFileIsToldAsUnreadable)
{
    std::filesystem::create_directories(state::Program.Path + "/ENGLISH");
    std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT", state::Program.Path + "/ENGLISH/EGNRL.TXT");
    DesignRun r = run();
    RunOutcome out = DesignColumnGroups(r, true, 0);
    EXPECT_FALSE(out.readFailed);
    EXPECT_TRUE(messages.empty());
    std::filesystem::create_directories(groupsPath());
    out = DesignColumnGroups(r, true, 0);
    EXPECT_TRUE(out.readFailed);
    EXPECT_TRUE(out.groupsUnreadable);
    EXPECT_EQ(out.designed, 0);
    EXPECT_EQ(messages, std::vector<std::string>{"The column groups could not be read; nothing was designed. File: " +
                                                 groupsPath()});
}

// A point count stored below 0 holds no points: an added point becomes point 1 rather than being stored before
// the table.
TEST(ColumnInteractionDiagram, ANegativeStoredCountTakesTheAddedPointAsTheFirst)
{
    Told told;
    DesignContext ctx = told.ctx();
    ColumnGroupRecord g = Group("D", 1, 40, 30, 60, 6);
    g.GroupSettings.Bars[0] = "3,3";
    g.Designed = -1;
    g.MainBarDiameter = 16;
    g.SteelArea = static_cast<float>(6 * beams::CalcBarsArea(1, 16));
    for (int16_t count : {int16_t(-1), int16_t(-32768)}) {
        g.DiagramCount = count;
        g.DiagramPn = {};
        ASSERT_TRUE(AddInteractionPoint(g, 0, ctx)) << count;
        EXPECT_EQ(g.DiagramCount, 1);
        // Point 1 is the plain axial strength: (0.85 fc (bh - As) + fy As) / (fc b^2).
        const double P0 = 0.85 * 250 * (30 * 40 - g.SteelArea) + 4200 * g.SteelArea;
        EXPECT_NEAR(g.DiagramPn[0], P0 / (250.0 * 30 * 30), 1e-5);
    }
}

// Stored diagram points beyond any section are not drawn (the window tells them instead); a wide but real range
// takes every k-th grid line so that at most MaxDiagramGridLines + 1 stand on an axis. Hand count of the sound
// diagram: y up to RoundUpToStep(0.2, 1.0) + 0.2 = 1.2, so five horizontal lines at 0.2 .. 1.0.
TEST(ColumnInteractionDiagram, PointsOutOfRangeAreNotDrawnAndTheGridIsBounded)
{
    struct Case {
        const char* what;
        float pn0;
        float phi;
        bool inRange;
        int horizontalLines;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        {"sound", 1.0f, 0.7f, true, 5},
        {"Pn 1e9", 1e9f, 0.7f, false, 0},
        {"Pn infinite", inf, 0.7f, false, 0},
        {"Pn no number", std::nanf(""), 0.7f, false, 0},
        {"phi 5", 1.0f, 5, false, 0},
        // 1000 is already a step, ymax 1000.2: 5000 steps of 0.2, of which every 100th is drawn (at 20, 40, ...).
        {"Pn 1000", 1000, 0.7f, true, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColumnGroupRecord g = Group("D", 1, 40, 30, 60, 6);
        g.DiagramCount = 10;
        for (int k = 0; k < 10; ++k) {
            g.DiagramMn[std::size_t(k)] = k == 0 ? 0 : 0.02f * float(k <= 4 ? k : 9 - k);
            g.DiagramPn[std::size_t(k)] = 1.0f - 0.1f * float(k);
            g.DiagramPhi[std::size_t(k)] = c.phi;
        }
        g.DiagramPn[0] = c.pn0;
        EXPECT_EQ(DiagramValuesInRange(g), c.inRange);
        drawing::RecordingSurface rec;
        DrawInteractionDiagram(rec, g, DiagramOptions{});
        if (!c.inRange) {
            EXPECT_TRUE(rec.calls().empty());
            continue;
        }
        // Horizontal grid lines: grey (8) dotted moves to x = nx * 0.05 followed by a line to x = 0.
        int horizontal = 0;
        const auto& calls = rec.calls();
        for (std::size_t i = 0; i + 1 < calls.size(); ++i)
            if (calls[i].op == drawing::RecordingSurface::Op::MoveTo && calls[i].pen.color == platform::QBColor(8) &&
                calls[i + 1].op == drawing::RecordingSurface::Op::LineTo && calls[i + 1].points.at(0).x == 0 &&
                calls[i].points.at(0).y > 0)
                ++horizontal;
        EXPECT_EQ(horizontal, c.horizontalLines);
    }
}
