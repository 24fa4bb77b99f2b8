// The long-time deflection check: section properties against closed forms, Branson's inertia, a two-span beam
// worked by hand, the stops, and its sheet section.
#include "bars_fixture.h"

#include "beams/LongDeflection.h"
#include "beams/SheetSections.h"
#include "drawing/LabelPlacer.h"
#include "drawing/RecordingSurface.h"
#include "structure/BeamStructures.h"
#include "state/Project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>

namespace {

using structure::BeamRecord;
namespace ld = beams::ldef;

// Two spans of 500 cm, 25 x 50, analysed with dead and live loads apart; fc 250; covers 3.5 top and bottom;
// factors 1.4 and 1.7; limits L/360 (beams) and L/180 (cantilevers).
BeamRecord DeflectionBeam(int spans = 2)
{
    BeamRecord r = bartest::Beam(std::vector<float>(static_cast<std::size_t>(spans), 500.0f), 25, 50);
    r.ConcreteStrength = 250;
    r.LoadMode = 2;
    r.Analysed = -1;
    r.Settings.Cover[0] = {2.5f, 2.5f, 3.5f, 3.5f};
    r.Settings.DeadLoadFactor = {0.9f, 1.4f};
    r.Settings.LiveLoadFactor = {0.0f, 1.7f};
    r.Settings.DeflectionLimit = {360, 250, 180};
    r.JointKind(1) = r.JointKind(spans + 1) = structure::JointSupport;
    r.SupportFixity(1) = r.SupportFixity(spans + 1) = structure::FixityHinged;
    for (int j = 1; j <= spans + 1; ++j) {
        r.JointSteelProvided(j, 1) = (j == 1 || j == spans + 1) ? 2.26f : 6.0f;
        r.JointSteelProvided(j, 2) = 3.0f;
    }
    for (int i = 1; i <= spans; ++i) {
        r.SpanSteelProvided(i, 1) = 8.0f;
        r.SpanSteelProvided(i, 2) = 2.26f;
        r.SpanDeadMoments(i, 2) = -400000;
        r.SpanLiveMoments(i, 2) = -700000;
        r.SpanDeadDeflections(i, 2) = -3.0f;
        r.SpanLiveDeflections(i, 2) = -5.0f;
        r.SpanDeflections3(i, 1) = 200;
        r.SpanDeflections3(i, 2) = -5.0f;
    }
    if (spans >= 2) {
        r.JointDeadMoments(2, 2) = 700000;
        r.JointLiveMoments(2, 2) = 1200000;
    }
    return r;
}

// The cracked depth of a rectangle with compression steel at d' from the compression face, from its quadratic
// b·c²/2 + (n - 1)·As'·(c - d') = n·As·(d - c), and the cracked inertia about that axis.
struct Cracked {
    double c, Icr;
};
Cracked CrackedRectangle(double b, double d, double n, double as, double asc, double dc)
{
    const double A = b / 2, B = n * as + (n - 1) * asc, C = -(n * as * d + (n - 1) * asc * dc);
    const double c = (-B + std::sqrt(B * B - 4 * A * C)) / (2 * A);
    return {c, b * c * c * c / 3 + n * as * (d - c) * (d - c) + (n - 1) * asc * (c - dc) * (c - dc)};
}

// Branson's effective inertia, between the cracked and the gross inertia; a section without moment is uncracked.
double Branson(double ig, double icr, double mcr, double m)
{
    if (m == 0) return ig;
    return std::clamp(icr + (ig - icr) * std::pow(mcr / m, 3), icr, ig);
}

TEST(LongDeflection, TimeFactor)
{
    const std::pair<float, double> rows[] = {{1, 0.654}, {12, 1.411897}, {60, 1.902775}, {24, 1.623306}};
    for (auto [t, tf] : rows) EXPECT_NEAR(ld::TimeFactor(t), tf, 2e-6) << t;
}

TEST(LongDeflection, RectangleSectionsAgainstClosedForms)
{
    const BeamRecord r = DeflectionBeam();
    const auto res = ld::CalcLongTimeDeflection(r, 60, 24);
    ASSERT_EQ(res.status, ld::DeflectionStatus::Done) << res.message;
    const double n = 2040000.0 / (15100 * std::sqrt(250.0));
    EXPECT_NEAR(res.N, n, 1e-4);
    const double ig = 25.0 * 50 * 50 * 50 / 12, mcr = 2 * std::sqrt(250.0) * ig / 25;
    // Member 1: tension steel 8 at d = 46.5, compression steel 2.26 at the top cover 3.5.
    const Cracked m = CrackedRectangle(25, 46.5, n, 8, 2.26, 3.5);
    const auto& mem = res.members[1];
    EXPECT_NEAR(mem.Ig, ig, ig * 1e-6);
    EXPECT_NEAR(mem.Mcr, mcr, mcr * 1e-6);
    EXPECT_NEAR(mem.c, m.c, 1e-3);
    EXPECT_NEAR(mem.Icr, m.Icr, m.Icr * 1e-5);
    // Joint 2: tension steel 6 at the top, compression 3; the depth from the top cover.
    const Cracked j = CrackedRectangle(25, 46.5, n, 6, 3, 3.5);
    EXPECT_NEAR(res.joints[2].c, j.c, 1e-3);
    EXPECT_NEAR(res.joints[2].Icr, j.Icr, j.Icr * 1e-5);
}

TEST(LongDeflection, FlangedMemberInertiasAndCrackedDepth)
{
    struct Case {
        const char* what;
        float flange, web, depth, thickness, as;
    };
    const Case cases[] = {{"axis in the flange", 100, 25, 60, 12, 8}, {"axis in the web", 60, 25, 60, 8, 25}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BeamRecord r = DeflectionBeam(1);
        r.SectionType(1) = 2;
        r.SectionDims(1, 1) = k.flange;
        r.SectionDims(1, 2) = k.web;
        r.SectionDims(1, 3) = k.depth;
        r.SectionDims(1, 4) = k.thickness;
        r.SpanSteelProvided(1, 1) = k.as;
        const auto res = ld::CalcLongTimeDeflection(r, 60, 24);
        ASSERT_EQ(res.status, ld::DeflectionStatus::Done) << res.message;
        // Gross inertia of the T by parts about its centroid (from the top).
        const double B = k.flange, bw = k.web, H = k.depth, T = k.thickness;
        const double a1 = B * T, a2 = bw * (H - T);
        const double yc = (a1 * T / 2 + a2 * (T + (H - T) / 2)) / (a1 + a2);
        const double ig = B * T * T * T / 12 + a1 * std::pow(yc - T / 2, 2) + bw * std::pow(H - T, 3) / 12 +
                          a2 * std::pow(T + (H - T) / 2 - yc, 2);
        const auto& m = res.members[1];
        EXPECT_NEAR(m.Ig, ig, ig * 1e-5);
        EXPECT_NEAR(m.Igr, ig, ig * 1e-5);
        EXPECT_NEAR(m.Mcr, 2 * std::sqrt(250.0) * ig / (H - yc), 1e-5 * m.Mcr);
        // Cracked depth: B·c²/2 - (B - bw)·(c - T)²/2 (web) = n·As·(d - c).
        const double n = res.N, d = H - 3.5;
        double c = (-n * k.as + std::sqrt(n * k.as * n * k.as + 2 * B * n * k.as * d)) / B;
        double icr = B * c * c * c / 3 + n * k.as * (d - c) * (d - c);
        if (c > T) {
            const double A = bw / 2, Bq = (B - bw) * T + n * k.as, C = -((B - bw) * T * T / 2 + n * k.as * d);
            c = (-Bq + std::sqrt(Bq * Bq - 4 * A * C)) / (2 * A);
            icr = B * c * c * c / 3 - (B - bw) * std::pow(c - T, 3) / 3 + n * k.as * (d - c) * (d - c);
        }
        EXPECT_NEAR(m.c, c, 1e-3);
        EXPECT_NEAR(m.Icr, icr, icr * 1e-5);
    }
}

TEST(LongDeflection, BransonInertiaAtAndBeyondTheCrackingMoment)
{
    // One span: the member's service dead moment set to its cracking moment, then far beyond it, then below it.
    const double ig = 25.0 * 50 * 50 * 50 / 12, mcr = 2 * std::sqrt(250.0) * ig / 25;
    struct Case {
        const char* what;
        double deadService;
        double expectDL;   // < 0: Icr expected within 0.5 %
    };
    const Case cases[] = {{"at Mcr", mcr, ig}, {"far beyond", 50 * mcr, -1}, {"below Mcr: capped at Ig", 0.5 * mcr, ig}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BeamRecord r = DeflectionBeam(1);
        r.SpanDeadMoments(1, 2) = static_cast<float>(k.deadService * 1.4);
        r.SpanLiveMoments(1, 2) = static_cast<float>(k.deadService * 1.4);
        const auto res = ld::CalcLongTimeDeflection(r, 60, 24);
        ASSERT_EQ(res.status, ld::DeflectionStatus::Done) << res.message;
        const auto& m = res.members[1];
        if (k.expectDL > 0) EXPECT_NEAR(m.Ie[1], k.expectDL, k.expectDL * 1e-4);
        else EXPECT_NEAR(m.Ie[1], m.Icr, m.Icr * 5e-3);
        EXPECT_LE(m.Ie[1], m.Ig);
        EXPECT_FLOAT_EQ(m.Ie[0], m.Ig) << "no live moment: the section is uncracked under the live load";
    }
}

TEST(LongDeflection, TwoSpanBeamWorkedByHand)
{
    const BeamRecord r = DeflectionBeam();
    const float p = 60, t = 24;
    const auto res = ld::CalcLongTimeDeflection(r, p, t);
    ASSERT_EQ(res.status, ld::DeflectionStatus::Done) << res.message;
    const double n = 2040000.0 / (15100 * std::sqrt(250.0));
    const double ig = 25.0 * 50 * 50 * 50 / 12, mcr = 2 * std::sqrt(250.0) * ig / 25, s = 0.6;
    const Cracked mem = CrackedRectangle(25, 46.5, n, 8, 2.26, 3.5);
    const Cracked jnt = CrackedRectangle(25, 46.5, n, 6, 3, 3.5);
    // Service moments: member dead 400000/1.4, live (700000 - 400000)/1.7; joint 2 dead 700000/1.4, live 500000/1.7.
    const double mD = 400000 / 1.4, mL = 300000 / 1.7, jD = 700000 / 1.4, jL = 500000 / 1.7;
    auto ie = [&](const Cracked& c, double dl, double ll, int x) {
        const double m[4] = {ll, dl, s * ll + dl, dl + ll};
        return Branson(ig, c.Icr, mcr, m[x]);
    };
    const double tf = 0.305 * std::log(24.0) + 0.654;
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        double avg[4];
        for (int x = 0; x < 4; ++x) avg[x] = 0.85 * ie(mem, mD, mL, x) + 0.15 * ie(jnt, jD, jL, x);
        const auto& got = res.results[static_cast<std::size_t>(i)];
        for (int x = 0; x < 4; ++x) EXPECT_NEAR(got.IeAvg[static_cast<std::size_t>(x)], avg[x], avg[x] * 1e-4) << x;
        // Immediate deflections in cm: dead 0.3, total 0.5; service parts 0.3/1.4 and 0.2/1.7.
        const double dDL = 0.3 / 1.4, dLL = 0.2 / 1.7;
        const double defDL = ig / avg[1] * dDL;
        const double defSus = ig / avg[2] * (s * dLL + dDL) - defDL;
        const double defTot = ig / avg[3] * (dDL + dLL);
        const double defLL = defTot - defDL;
        const double lnda = tf / (1 + 50 * 2.26 / (25 * 46.5));
        const double defLt = defLL + 2 * defDL + lnda * defSus;
        EXPECT_NEAR(got.InitDef, 0.5, 1e-6);
        EXPECT_NEAR(got.DefDL, defDL, 1e-4 * defDL);
        EXPECT_NEAR(got.DefSus, defSus, 1e-3 * std::fabs(defSus) + 1e-7);
        EXPECT_NEAR(got.DefLL, defLL, 1e-3 * std::fabs(defLL) + 1e-7);
        EXPECT_NEAR(got.LNDA, lnda, 1e-5);
        EXPECT_NEAR(got.DefLt, defLt, 1e-3 * defLt);
        EXPECT_NEAR(got.Limit, 500.0 / 360, 1e-5);
        EXPECT_EQ(got.exceeds, defLt >= 500.0 / 360);
    }
}

TEST(LongDeflection, CantileverLimitAndExceedingSpanOnTheSheet)
{
    // The last joint free: member 2 is tested and shown against L/180; with large deflections it exceeds.
    BeamRecord r = DeflectionBeam();
    r.JointKind(3) = structure::JointFree;
    for (int i = 1; i <= 2; ++i) {
        r.SpanDeadDeflections(i, 2) = -30;
        r.SpanLiveDeflections(i, 2) = -50;
    }
    const auto res = ld::CalcLongTimeDeflection(r, 60, 24);
    ASSERT_EQ(res.status, ld::DeflectionStatus::Done) << res.message;
    EXPECT_NEAR(res.results[1].Limit, 500.0 / 360, 1e-5);
    EXPECT_NEAR(res.results[2].Limit, 500.0 / 180, 1e-5);
    EXPECT_EQ(res.results[2].LimitDivisor, 180);
    ASSERT_TRUE(res.results[2].exceeds);
    bool said = false, shown = false;
    for (const std::string& l : res.sheet) {
        said = said || (l.find("MEMBER # 2") != std::string::npos && l.find("exceeds L/180") != std::string::npos);
        shown = shown || (l.rfind("     2 ", 0) == 0 && l.size() >= 8 && l.substr(l.size() - 8) == "    2.78");
    }
    EXPECT_TRUE(said);
    EXPECT_TRUE(shown) << "the members table shows L/180 = 2.78 for the cantilever (2.7778 rounded)";
}

// A cantilever end span has no span moment of its own: its stiffness is that of its support section. Span 1 of
// 500 cm between supports, span 2 a 200 cm cantilever (joint 3 free), both 25 x 50, fc 250, n = 8.5444.
//   Ig = 25 * 50^3 / 12 = 260417 cm4, Mcr = 2 sqrt(250) Ig / 25 = 329404 kg.cm.
//   Support (joint 2): As 6 at d = 46.5, As' 3 at 3.5: c from 12.5 c^2 + (n 6 + (n - 1) 3) c = n 6 46.5 +
//   (n - 1) 3 3.5, Icr = 76920 cm4. Service moments MD = 700000 / 1.4 = 500000, ML = 500000 / 1.7 = 294118;
//   Ie = Icr + (Ig - Icr) (Mcr / M)^3: LL Ig (below Mcr), DL 129389, Sus (676471) 98107, Tot (794118) 90016.
//   The cantilever takes these. Its deflections (dead 1.5 mm, total 2.5 mm at the tip): dDL = 0.15 / 1.4,
//   dLL = 0.1 / 1.7 cm; DefDL = Ig / IeDL dDL = 0.2156, DefSus = 0.1624, DefLL = 0.2645, LNDA = 1.6233 / (1 + 50 *
//   2.26 / 1162.5) = 1.4795, DefLt = 0.936 cm < 200 / 180 = 1.11.
//   Before: the span's own zero moment gave Ie 0 and the average 0.15 Ie(joint 2) (LL 0.15 Ig, DL 0.075 Ig),
//   below Icr; DefLt came out 6.24 cm, failing.
// The free end's joint carries no moment whatever the analysis stored there.
TEST(LongDeflection, CantileverTakesItsSupportSectionAndItsFreeEndHasNoMoment)
{
    BeamRecord r = DeflectionBeam();
    r.SpanLength(2) = 200;
    r.JointKind(3) = structure::JointFree;
    r.SupportFixity(3) = structure::FixityFixed;
    r.SpanDeadMoments(2, 2) = 0;
    r.SpanLiveMoments(2, 2) = 0;
    r.JointDeadMoments(3, 2) = 150000;   // left at the free end by the analysis
    r.JointLiveMoments(3, 2) = 250000;
    r.SpanDeadDeflections(2, 2) = -1.5f;
    r.SpanLiveDeflections(2, 2) = -2.5f;
    r.SpanDeflections3(2, 1) = 200;
    const auto res = ld::CalcLongTimeDeflection(r, 60, 24);
    ASSERT_EQ(res.status, ld::DeflectionStatus::Done) << res.message;

    const double n = 2040000.0 / (15100 * std::sqrt(250.0));
    const double ig = 25.0 * 50 * 50 * 50 / 12, mcr = 2 * std::sqrt(250.0) * ig / 25, s = 0.6;
    const Cracked sup = CrackedRectangle(25, 46.5, n, 6, 3, 3.5);
    ASSERT_NEAR(sup.Icr, 76920, 1);
    const double mD = 700000 / 1.4, mL = 500000 / 1.7;
    const double moments[4] = {mL, mD, s * mL + mD, mD + mL};
    const double hand[4] = {ig, 129389, 98107, 90016};
    const auto& cant = res.results[2];
    for (int x = 0; x < 4; ++x) {
        SCOPED_TRACE(x);
        const double ie = Branson(ig, sup.Icr, mcr, moments[x]);
        EXPECT_NEAR(ie, hand[x], 1);
        EXPECT_NEAR(cant.IeAvg[static_cast<std::size_t>(x)], ie, ie * 1e-4);
        EXPECT_GE(cant.IeAvg[static_cast<std::size_t>(x)], sup.Icr * (1 - 1e-5));
        EXPECT_LE(cant.IeAvg[static_cast<std::size_t>(x)], ig * (1 + 1e-6));
        // Every section's inertia lies between its cracked and gross values; the span without moment is uncracked.
        for (const auto* sec : {&res.joints[1], &res.joints[2], &res.joints[3], &res.members[1], &res.members[2]}) {
            EXPECT_GE(sec->Ie[static_cast<std::size_t>(x)], sec->Icr * (1 - 1e-6));
            EXPECT_LE(sec->Ie[static_cast<std::size_t>(x)], sec->Ig * (1 + 1e-6));
        }
        EXPECT_FLOAT_EQ(res.members[2].Ie[static_cast<std::size_t>(x)], res.members[2].Ig);
    }
    const double dDL = 0.15 / 1.4, dLL = 0.1 / 1.7;
    const double defDL = ig / hand[1] * dDL, defSus = ig / hand[2] * (s * dLL + dDL) - defDL;
    const double defLL = ig / hand[3] * (dDL + dLL) - defDL;
    const double lnda = (0.305 * std::log(24.0) + 0.654) / (1 + 50 * 2.26 / (25 * 46.5));
    const double defLt = defLL + 2 * defDL + lnda * defSus;
    EXPECT_NEAR(defLt, 0.936, 0.001);
    EXPECT_NEAR(cant.DefDL, defDL, 1e-3 * defDL);
    EXPECT_NEAR(cant.DefLt, defLt, 1e-3 * defLt);
    EXPECT_EQ(cant.LimitDivisor, 180);
    EXPECT_FALSE(cant.exceeds);

    // The free end: no service moment in the record of the check nor on the sheet.
    EXPECT_EQ(res.joints[3].MDL, 0);
    EXPECT_EQ(res.joints[3].MLL, 0);
    const auto title = std::find(res.sheet.begin(), res.sheet.end(), "    MAXIMUM SERVICE MOMENT FOR JOINTS");
    ASSERT_NE(title, res.sheet.end());
    ASSERT_LT(title + 5, res.sheet.end());
    std::istringstream row(*(title + 5));   // title, two header lines, joints 1 and 2, joint 3
    int j = 0;
    double dl = -1, ll = -1, tot = -1;
    row >> j >> dl >> ll >> tot;
    EXPECT_EQ(j, 3);
    EXPECT_EQ(dl, 0);
    EXPECT_EQ(ll, 0);
    EXPECT_EQ(tot, 0);
}

// The limit L/n is printed rounded to the two decimals shown: 730 / 360 = 2.0278 reads 2.03, not 2.02.
TEST(LongDeflection, TheLimitIsPrintedRoundedToItsDecimals)
{
    BeamRecord r = DeflectionBeam(1);
    r.SpanLength(1) = 730;
    r.JointCoords(2, 1) = r.JointCoords(1, 1) + 730;
    const auto res = ld::CalcLongTimeDeflection(r, 60, 24);
    ASSERT_EQ(res.status, ld::DeflectionStatus::Done) << res.message;
    EXPECT_NEAR(res.results[1].Limit, 730.0 / 360, 1e-6);
    const auto head = std::find_if(res.sheet.begin(), res.sheet.end(),
                                   [](const std::string& l) { return l.find("RESULTS FOR MEMBERS") != std::string::npos; });
    ASSERT_LT(head + 4, res.sheet.end());
    const std::string& row = *(head + 4);   // heading, three header lines, member 1
    EXPECT_EQ(row.substr(row.size() - 8), "    2.03") << row;

    drawing::RecordingSurface picture;
    ld::DrawDeflectionResults(picture, 800, 300, r, res);
    bool drawn = false;
    for (const auto& c : picture.calls())
        drawn = drawn || (c.op == drawing::RecordingSurface::Op::Text && c.text == "    2.03");
    EXPECT_TRUE(drawn) << "the picture shows the same rounded limit";
}

// The inertias of the sheet's section lines are printed divided by 10^5 and say so: the number after the last
// "= " times 10^5 is the inertia in cm^4, to within the last printed decimal.
TEST(LongDeflection, InertiaLinesStateTheUnitOfTheirNumbers)
{
    struct Case {
        const char* what;
        int type;
        float flange, thickness, as;
    };
    const Case cases[] = {{"rectangle", 1, 0, 0, 8}, {"T, axis in the flange", 2, 100, 12, 8}, {"T, axis in the web", 2, 60, 8, 25}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BeamRecord r = DeflectionBeam(1);
        if (k.type == 2) {
            r.SectionType(1) = 2;
            r.SectionDims(1, 1) = k.flange;
            r.SectionDims(1, 3) = 50;
            r.SectionDims(1, 4) = k.thickness;
        }
        r.SpanSteelProvided(1, 1) = k.as;
        const auto res = ld::CalcLongTimeDeflection(r, 60, 24);
        ASSERT_EQ(res.status, ld::DeflectionStatus::Done) << res.message;
        const ld::SectionResult* m = nullptr;   // the section whose lines follow
        int seen = 0;
        for (const std::string& line : res.sheet) {
            if (line.rfind("    JOINT # ", 0) == 0) m = &res.joints[std::stoul(line.substr(12))];
            if (line.rfind("    MEMBER # ", 0) == 0) m = &res.members[std::stoul(line.substr(13))];
            const bool ig = line.rfind("    Ig =", 0) == 0, icr = line.rfind("    Icr =", 0) == 0;
            if (!ig && !icr) continue;
            ASSERT_NE(m, nullptr) << line;
            ++seen;
            const std::string unit = " (10^5 cm^4)";
            ASSERT_GE(line.size(), unit.size()) << line;
            EXPECT_EQ(line.substr(line.size() - unit.size()), unit) << line;
            const std::size_t eq = line.rfind("= ");
            ASSERT_NE(eq, std::string::npos) << line;
            const double printed = std::stod(line.substr(eq + 2));
            EXPECT_NEAR(printed * 1e5, ig ? m->Ig : m->Icr, 0.01e5) << line;
        }
        EXPECT_EQ(seen, 6) << "an Ig and an Icr line for each joint and the member";
    }
}

TEST(LongDeflection, SheetHeadAndHeadings)
{
    const BeamRecord r = DeflectionBeam(1);
    const auto res = ld::CalcLongTimeDeflection(r, 60, 24);
    ASSERT_EQ(res.status, ld::DeflectionStatus::Done);
    const std::vector<std::string> head = {
        "^ ^", "LONG TIME DEFLECTION ...", "", "    Required data:",
        "    Fr = 2 * Sqr(Fc)          =    31.62", "    Top concrete cover        =   3 (cm)",
        "    Bottom concrete cover     =   3 (cm)", "    Sustained live load %     =  60 %",
        "    Live load duration        =   24.00 (months)", "    Time factor               =     1.62", ""};
    ASSERT_GE(res.sheet.size(), head.size());
    for (std::size_t k = 0; k < head.size(); ++k) EXPECT_EQ(res.sheet[k], head[k]) << k;
    auto count = [&res](const std::string& s) {
        int c = 0;
        for (const auto& l : res.sheet) c += l == s;
        return c;
    };
    EXPECT_EQ(count("    JOINT # 1"), 1);
    EXPECT_EQ(count("    MEMBER # 1"), 2) << "member sections and deflections; none in the averages of one span";
    // Hinged end joints are left out of the joints results table (here both joints of the one span).
    std::size_t table = 0;
    for (std::size_t k = 0; k < res.sheet.size(); ++k)
        if (res.sheet[k] == "    RESULTS FOR JOINTS ") table = k;
    ASSERT_GT(table, 0u);
    EXPECT_EQ(res.sheet[table + 3], "");
    EXPECT_EQ(res.sheet[table + 4], "    RESULTS FOR MEMBERS ");
    EXPECT_EQ(res.sheet[table + 5],
              "     #  InitDef  Igr/10^5  Mcr/10^5   Icr/10^5   ai,d    ai,L   at,sus   L/360");
}

TEST(LongDeflection, StopsAndUndefinedValues)
{
    {
        BeamRecord r = DeflectionBeam();
        r.JointSteelProvided(2, 1) = 0;
        const auto res = ld::CalcLongTimeDeflection(r, 60, 24);
        EXPECT_EQ(res.status, ld::DeflectionStatus::NoTensionSteel);
        EXPECT_EQ(res.message, "Check AST for Joint # 2");
        EXPECT_TRUE(res.sheet.empty());
    }
    {
        BeamRecord r = DeflectionBeam();
        r.SpanSteelProvided(2, 1) = 0;
        EXPECT_EQ(ld::CalcLongTimeDeflection(r, 60, 24).message, "Check AST for Member # 2");
    }
    const std::pair<const char*, std::function<void(BeamRecord&, float&)>> undefined[] = {
        {"months 0", [](BeamRecord&, float& t) { t = 0; }},
        {"fc 0", [](BeamRecord& r, float&) { r.ConcreteStrength = 0; }},
        {"live factor 0", [](BeamRecord& r, float&) { r.Settings.LiveLoadFactor[1] = 0; }},
        {"depth below the cover", [](BeamRecord& r, float&) { r.SectionDims(1, 4) = 3; }},
    };
    for (const auto& [what, change] : undefined) {
        BeamRecord r = DeflectionBeam();
        float t = 24;
        change(r, t);
        const auto res = ld::CalcLongTimeDeflection(r, 60, t);
        EXPECT_EQ(res.status, ld::DeflectionStatus::Undefined) << what;
        EXPECT_FALSE(res.message.empty()) << what;
        EXPECT_TRUE(res.sheet.empty()) << what;
    }
    BeamRecord oneCase = DeflectionBeam();
    oneCase.LoadMode = 1;
    EXPECT_EQ(ld::CalcLongTimeDeflection(oneCase, 60, 24).status, ld::DeflectionStatus::NotDue);
}

TEST(LongDeflection, PictureShowsTheMembersRows)
{
    BeamRecord r = DeflectionBeam();
    const auto res = ld::CalcLongTimeDeflection(r, 60, 24);
    drawing::RecordingSurface pic;
    ld::DrawDeflectionResults(pic, 480, 240, r, res);
    int texts = 0;
    bool note = false;
    for (const auto& c : pic.calls()) {
        if (c.op != drawing::RecordingSurface::Op::Text) continue;
        ++texts;
        note = note || c.text == "Note: The deflection is given in (cm)";
        EXPECT_GE(c.points[0].x, -1);
        EXPECT_LE(c.points[0].x, 480);
    }
    // 11 row titles, joint 2's three values, 8 values and the position of each member, the note.
    EXPECT_EQ(texts, 11 + 3 + 2 * 9 + 1);
    EXPECT_TRUE(note);
}

// A figure of the picture reads as a number: a small negative deflection that shows as zero prints "0.00" (it
// printed "-.00"), one below 1 keeps its zero ("-0.45", not "-.45"), and each keeps the field's width of 8.
TEST(LongDeflection, PictureFiguresKeepTheirZeroAndNoZeroHasASign)
{
    BeamRecord r = DeflectionBeam(3);
    auto res = ld::CalcLongTimeDeflection(r, 60, 24);
    ASSERT_EQ(res.status, ld::DeflectionStatus::Done) << res.message;
    res.results[2].DefLL = -0.003f;
    res.results[2].DefDL = -0.45f;
    res.results[3].DefLL = -12.5f;
    drawing::RecordingSurface pic;
    ld::DrawDeflectionResults(pic, 480, 240, r, res);
    std::vector<std::string> shown;
    for (const auto& c : pic.calls())
        if (c.op == drawing::RecordingSurface::Op::Text) shown.push_back(c.text);
    auto has = [&](const std::string& t) { return std::find(shown.begin(), shown.end(), t) != shown.end(); };
    EXPECT_TRUE(has("    0.00"));
    EXPECT_TRUE(has("   -0.45"));
    EXPECT_TRUE(has("  -12.50"));
    for (const std::string& t : shown) {
        EXPECT_EQ(t.find("-."), std::string::npos) << t;
        EXPECT_EQ(t.find("-0.00"), std::string::npos) << t;
    }
}

// The calculation sheet prints its figures as the picture does: a small negative that shows as zero prints "0.00"
// (it printed "-.00"), one below 1 keeps its zero ("-0.45", not "-.45"), each in its field's width. One span of
// 500 cm, 25 x 50, with service moments below the cracking moment (dead 100000 / 1.4 = 71429, live 50000 / 1.7 =
// 29412 kg.cm against Mcr = 2 sqrt(250) Ig / 25 = 329404), so every inertia is the gross one and each deflection is
// its immediate part: DefLL = (total - dead) / 1.7, DefSus = 0.6 DefLL.
//   dead 3.0 mm, total 2.97 mm: DefLL = -0.03 / 1.7 = -0.0018 cm, DefSus = -0.0011: both "0.00".
//   dead 10 mm, total 2.265 mm: DefLL = -0.7735 / 1.7 = -0.455 cm ("-0.45"), DefSus = -0.273 ("-0.27").
TEST(LongDeflection, SheetFiguresKeepTheirZeroAndNoZeroHasASign)
{
    struct Case {
        float dead, total;   // mm, as the analysis stores them (downwards negative)
        const char *defLL, *defSus, *tableLL;
    };
    for (const Case& c : std::vector<Case>{{-3.0f, -2.97f, "  0.00", "  0.00", "    0.00"},
                                           {-10.0f, -2.265f, " -0.45", " -0.27", "   -0.45"}}) {
        SCOPED_TRACE(c.defLL);
        BeamRecord r = DeflectionBeam(1);
        r.SpanDeadMoments(1, 2) = -100000;
        r.SpanLiveMoments(1, 2) = -150000;
        r.SpanDeadDeflections(1, 2) = c.dead;
        r.SpanLiveDeflections(1, 2) = c.total;
        const auto res = ld::CalcLongTimeDeflection(r, 60, 24);
        ASSERT_EQ(res.status, ld::DeflectionStatus::Done) << res.message;
        const std::vector<std::string>& sheet = res.sheet;
        auto has = [&](const std::string& line) { return std::find(sheet.begin(), sheet.end(), line) != sheet.end(); };
        EXPECT_TRUE(has(std::string("    DefLL  = ") + c.defLL));
        EXPECT_TRUE(has(std::string("    DefSus = ") + c.defSus));
        // The member's row of the results table: number, InitDef, Igr, Mcr, Icr, ai,d, then ai,L.
        const auto table = std::find(sheet.begin(), sheet.end(), "    RESULTS FOR MEMBERS ");
        const auto row = std::find_if(table, sheet.end(), [](const std::string& l) { return l.rfind("     1  ", 0) == 0; });
        ASSERT_NE(row, sheet.end());
        ASSERT_GE(row->size(), 4u + 4 + 6 * 9u + 8);
        EXPECT_EQ(row->substr(4 + 4 + 5 * 9, 8), c.tableLL) << *row;
        // No figure "-.nn" (a rule of dashes over a column, "-----.--", is none) and no "-0.00".
        const std::regex bareMinus("(^|[^-])-\\.");
        for (const std::string& l : sheet) {
            EXPECT_FALSE(std::regex_search(l, bareMinus)) << l;
            EXPECT_EQ(l.find("-0.00"), std::string::npos) << l;
        }
    }
}

// The figures of a joint and of a member whose deflection point lies near that joint share rows: each column
// gives way sideways, and two columns keep two digits of room between their figures ("1.30  0.66", never
// "1.30 0.66" or "1.300.66").
TEST(LongDeflection, FiguresOfNeighbouringColumnsStayTwoDigitsApart)
{
    BeamRecord r = DeflectionBeam(3);
    r.SpanDeflections3(2, 1) = 10;    // member 2's column starts at joint 2's
    const auto res = ld::CalcLongTimeDeflection(r, 60, 24);
    ASSERT_EQ(res.status, ld::DeflectionStatus::Done) << res.message;
    drawing::RecordingSurface pic;
    ld::DrawDeflectionResults(pic, 480, 240, r, res);
    std::vector<drawing::LabelBox> boxes;
    double digit = 0;
    for (const auto& c : pic.calls()) {
        if (c.op != drawing::RecordingSurface::Op::Text || c.text.find('.') == std::string::npos) continue;
        boxes.push_back(drawing::TextBox(pic, c.points[0], c.text, c.font));
        digit = pic.textExtent("0", c.font).width();
    }
    ASSERT_GT(boxes.size(), 8u);
    int sideBySide = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t k = i + 1; k < boxes.size(); ++k) {
            const drawing::LabelBox& a = boxes[i];
            const drawing::LabelBox& b = boxes[k];
            if (a.bottom <= b.top || b.bottom <= a.top) continue;   // different rows
            ++sideBySide;
            const double gap = std::max(b.left - a.right, a.left - b.right);
            EXPECT_GE(gap, 2 * digit - 1e-6) << "boxes " << i << " and " << k;
        }
    EXPECT_GT(sideBySide, 0) << "the case puts figures side by side";
}

class DeflectionProject : public bartest::BarProject {};

TEST_F(DeflectionProject, InputsAreStoredAndAStopLeavesTheSheet)
{
    std::filesystem::create_directories(project.file("TMPDIR"));
    BeamRecord r = DeflectionBeam();
    r.JointSteelProvided(2, 1) = 0;
    storeBeam(r);
    project.write("TMPDIR/S1_B1.Analy", "design\r\n^\r\nshear\r\n^ ^\r\nold\r\n");
    std::vector<std::string> said;
    auto run = ld::RunLongTimeDeflection(state::Project.Path, 1, "S1", 1, 45, 12, [&said](const std::string& t) { said.push_back(t); },
                                         {}, "SHEET");
    EXPECT_FALSE(run.sheetWritten);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "Check AST for Joint # 2");
    EXPECT_EQ(project.read("TMPDIR/S1_B1.Analy"), "design\r\n^\r\nshear\r\n^ ^\r\nold\r\n");
    EXPECT_FLOAT_EQ(storedBeam().SustainedLoadPercent, 45);
    EXPECT_FLOAT_EQ(storedBeam().DeflectionMonths, 12);

    r.JointSteelProvided(2, 1) = 6;
    storeBeam(r);
    run = ld::RunLongTimeDeflection(state::Project.Path, 1, "S1", 1, 60, 24, {}, {}, "SHEET");
    EXPECT_TRUE(run.sheetWritten);
    const std::string sheet = project.read("TMPDIR/S1_B1.Analy");
    EXPECT_EQ(sheet.rfind("design\r\n^\r\nshear\r\n^ ^\r\nLONG TIME DEFLECTION ...\r\n", 0), 0u);
    EXPECT_EQ(sheet.find("old"), std::string::npos);
}

} // namespace

namespace {

TEST(LongDeflection, SpanCompressionSteelSitsAtTheTopCover)
{
    // Bottom cover 5, top cover 3.5: a member's tension steel at d = 50 - 5 and its compression steel 3.5 below the
    // top face, in the cracked depth and in the cracked inertia alike.
    BeamRecord r = DeflectionBeam();
    r.Settings.Cover[0] = {2.5f, 2.5f, 3.5f, 5.0f};
    const auto res = ld::CalcLongTimeDeflection(r, 60, 24);
    ASSERT_EQ(res.status, ld::DeflectionStatus::Done) << res.message;
    const Cracked m = CrackedRectangle(25, 45, res.N, 8, 2.26, 3.5);
    EXPECT_NEAR(res.members[1].c, m.c, 1e-3);
    EXPECT_NEAR(res.members[1].Icr, m.Icr, m.Icr * 1e-5);
    EXPECT_NEAR(res.members[1].Ac, 25 * 45, 1e-3);
}

} // namespace
