/*
 * Designs one footing under two columns and writes the calculation sheet as it goes.
 * DesignCombinedFooting checks the record, sizes or checks the plan, repeats pressures and beam
 * shear until the width holds the shear depth, deepens the footing for punching, and turns the
 * moments into steel areas and bars. The Combined functions hold the steps of the calculation and
 * write no text; the Write helpers print their results. Soil pressures come from the service
 * loads, the later steps from the factored ones. Lengths are in cm and forces in kg, with tons in
 * the record and on the sheet.
 */
#include "foundations/FootingDesign.h"
#include "foundations/FootingDesignSupport.h"
#include "foundations/FootingSteps.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "quantities/SteelQuantities.h"
#include "shell/Prompts.h"
#include "shell/SmallCalcs.h"

#include <algorithm>
#include <cmath>

using shell::RoundUpToStep;

namespace foundations {

using namespace detail;

namespace {
constexpr double Pi = 3.14159265359;
// In cm; CombinedBarSets adds it twice to each closed bar, once for each end.
constexpr float BarEndExtension = 5.0f;
constexpr int MaxPasses = 200;        // width passes; the width only grows
constexpr float MaxDepth = 10000.0f;  // cm: punching that needs more is refused
constexpr int Cx1NotBelowCx2Line = 1284;   // GNRL: the group form's refusal of Cx1 >= Cx2

// A column's size along the length B: the second size for shape 1, the first for the others. A 40
// by 60 column of shape 1 takes 60 cm of the length, so its faces stand 30 cm either side of its
// Cx.
float WidthAlongB(const ColumnSection& c) { return c.shape == 1 ? c.dims[1] : c.dims[0]; }
// The size along the width A, at right angles to WidthAlongB. For shape 3 two sizes are added
// together. A shape outside 1..4 gives 0, and CombinedCantileverAcross passes over such a column
// before asking.
float WidthAcross(const ColumnSection& c)
{
    switch (c.shape) {
    case 1:
    case 2: return c.dims[0];
    case 3: return c.dims[1] + c.dims[3];
    case 4: return c.dims[1];
    default: return 0;
    }
}
// Extents along A and along B for the fit check.
void Extents(const ColumnSection& c, float& alongA, float& alongB)
{
    const auto& d = c.dims;
    switch (c.shape) {
    case 1: alongA = d[0]; alongB = d[1]; break;
    case 2: alongA = d[0]; alongB = d[0]; break;
    case 3: alongA = d[1] + d[3]; alongB = d[0]; break;
    case 4: alongA = d[1]; alongB = d[0]; break;
    default: alongA = alongB = 0; break;
    }
}

// b0 and Ar of the punching section of a column for its edge case.
void PunchingSection(const ColumnSection& c, int edgeCase, double D, double& b0, double& ar)
{
    // Edge case 1 is a column so near the footing's end that the section runs out there. The size
    // along B then grows by D / 2 on the inner side only, while the size across still grows by D.
    // That size is b for shape 1 but a for shapes 3 and 4, matching WidthAlongB; a change to one
    // must be made in the other.
    const double a = c.dims[0], b = c.dims[1], cc = c.dims[2], dd = c.dims[3], e = c.dims[4];
    switch (c.shape) {
    case 1:
        if (edgeCase == 1) {
            // Three sides remain. With a = b = 40 and D = 60 the outline is 2 * (40 + 30) + 100 =
            // 240 cm around 70 * 100 = 7000 cm2; away from the edge it is 400 cm around 10000 cm2.
            b0 = 2 * (b + D / 2) + (a + D);
            ar = (b + D / 2) * (a + D);
        } else {
            b0 = 2 * (b + D) + 2 * (a + D);
            ar = (b + D) * (a + D);
        }
        break;
    case 2:
        if (edgeCase == 1) {
            const double s = std::sqrt(a * D + D * D / 4);
            const double t = s / (D / 2 + a);
            const double theta = 2 * std::atan(t / std::sqrt(1 - t * t));
            b0 = (2 * Pi - theta) * (a + D);
            ar = (a + D) * (a + D) * theta / 2;
        } else {
            // a is the column's diameter, for column 1 as for column 2.
            b0 = Pi * (a + D);
            ar = Pi * (a + D) * (a + D) / 4;
        }
        break;
    case 3:
        if (edgeCase == 1) {
            // The outline of the enclosing rectangle less the side b + D that falls on the
            // footing's end. The area is put together from two rectangles, b + D wide and dd wide.
            b0 = 2 * (b + dd + D) + 2 * (a + D / 2) - (b + D);
            ar = (b + D) * (a + D / 2) + dd * (e + D);
        } else {
            b0 = 2 * (b + dd + D) + 2 * (a + D);
            ar = (b + D) * (a + D) + dd * (e + D);
        }
        break;
    default:   // 4, L
        if (edgeCase == 1) {
            b0 = (b + D) + 2 * (a + D / 2);
            // The corner piece dd by a - cc is not part of the L, so it comes off the area. The
            // outline needs no such correction, since stepping round the corner is as long as the
            // enclosing rectangle's sides.
            ar = (b + D) * (a + D / 2) - dd * (a - cc);
        } else {
            b0 = 2 * (b + D) + 2 * (a + D);
            ar = (b + D) * (a + D) - dd * (a - cc);
        }
        break;
    }
}

// The sheet's formula of the punching section of column k (1 or 2) for its edge case.
std::string PunchingText(int k, int shape, int edgeCase)
{
    // Only the symbols are written here; the caller puts the computed value after the equals sign.
    // The edge case must be the one PunchingSection was last called with for this column, or the
    // line would not describe its value.
    const std::string P = k == 1 ? "Ps1" : "Ps2";
    const std::string A0 = k == 1 ? "A10" : "A20", B0 = k == 1 ? "B10" : "B20", C0 = k == 1 ? "C10" : "C20",
                      D0 = k == 1 ? "D10" : "D20", E0 = k == 1 ? "E10" : "E20";
    switch (shape) {
    case 1:
        if (edgeCase == 1)
            return P + "= Vc * ((2 * (" + B0 + " + D / 2) + (" + A0 + " + D)) * D) - (Qu * (" + B0 + " + D / 2) * (" +
                   A0 + " + D)) =";
        return P + "=Vc * ((2 * (" + B0 + " + D) + 2 * (" + A0 + " + D)) * D) + (Qu * (" + B0 + " + D) * (" + A0 +
               " + D)) =";
    case 2:
        if (edgeCase == 1) return {};
        return P + "=Vc * (PI * (" + A0 + " + D)) * D) + (Qu * (PI * (" + A0 + " + D) ^ 2 / 4)) =";
    case 3:
        if (edgeCase == 1)
            return P + "=Vc * (2 * (" + B0 + " + " + D0 + " + D) + 2 * (" + A0 + " + D / 2) - (" + B0 +
                   " + D)) * D) + (Qu * ((" + B0 + " + D) * (" + A0 + " + D / 2) + " + D0 + " * (" + E0 + " + D))) =";
        return P + "=Vc * (2 * (" + B0 + " + " + D0 + " + D) + 2 * (" + A0 + " + D)) * D) + (Qu * ((" + B0 +
               " + D) * (" + A0 + " + D) + " + D0 + " * (" + E0 + " + D))) =";
    default:   // 4, L
        if (edgeCase == 1)
            return P + "=Vc * ((" + B0 + " + D) + 2 * (" + A0 + " + D / 2)) * D) + (Qu * ((" + B0 + " + D) * (" + A0 +
                   " + D / 2) - " + D0 + " * (" + A0 + " - " + C0 + "))) =";
        return P + "=Vc * (2 * (" + B0 + " + D) + 2 * (" + A0 + " + D)) * D) + (Qu * ((" + B0 + " + D) * (" + A0 +
               " + D) - " + D0 + " * (" + A0 + " - " + C0 + "))) =";
    }
}

// The refusal of corner pressures above the bearing capacity or below zero; empty when they pass.
std::string PressureRefusal(const std::array<float, 4>& Q, float qa, const std::string& name20)
{
    // Corners are numbered from 1 and collected, so one message names them together: pressures of
    // 0.88, 0.88, 1.12 and 1.12 against a capacity of 1.0 give the corners 3,4. A pressure equal
    // to the capacity passes.
    std::string corners, values;
    for (int k = 0; k < 4; ++k)
        if (Q[static_cast<std::size_t>(k)] > qa) {
            if (!corners.empty()) { corners += ","; values += ","; }
            corners += std::to_string(k + 1);
            values += SheetMasked(Q[static_cast<std::size_t>(k)], "##.##");
        }
    if (!corners.empty())
        return FootingDesignText(FtPressureExceeds) + corners + "\n" + values + " " + FootingDesignText(FtExceed) +
               " " + platform::NumText(qa) + " " + FootingDesignText(FtKgPerCm2) + "\n" +
               FootingDesignText(FtChangeDimensionFor) + "  " + name20;
    // Reached only when no corner is over the capacity. The pressure runs in a straight line
    // between the two ends, so corners that are not negative mean no tension anywhere under the
    // footing; exactly zero passes.
    for (int k = 0; k < 4; ++k)
        if (Q[static_cast<std::size_t>(k)] < 0) {
            if (!corners.empty()) corners += ",";
            corners += std::to_string(k + 1);
        }
    if (!corners.empty())
        return FootingDesignText(FtTensionStresses) + corners + "\n" + FootingDesignText(FtChangeDimensionFor2) + " " +
               name20;
    return {};
}

// A number of a formula line without the blanks around it.
std::string Bare(double v) { return platform::Trim(SheetNumber(v)); }

// The resultant's distance from the middle of the length; negative towards column 1's end.
void WriteEccentricityLine(Sheet& sh, float e)
{
    sh.line("e = Ex1 + Cx1 - B / 2 = " + SheetMasked(e, "####.##") + " cm");
}

void WritePressureLines(Sheet& sh, const CombinedPressures& pr, float P)
{
    sh.line("AB = a * B = " + SheetNumber(pr.AB));
    sh.line("P = P1 + P2 = " + SheetMasked(P / 1000.0, "#####.##") + " ton");
    // Corners 1 and 2 lie at column 1's end, 3 and 4 at column 2's: the resultant's moment P e about the middle
    // adds 6 P e / (A B^2) at one end and takes it off at the other.
    for (int k = 0; k < 4; ++k)
        sh.line("Q(" + std::to_string(k + 1) + ") = P / AB " + (k < 2 ? "-" : "+") + " 6 * P * e / (A * B ^ 2) =" +
                SheetMasked(pr.Q[static_cast<std::size_t>(k)], "##.##") + " kg/cm2");
}

void WriteBeamLines(Sheet& sh, const CombinedBeam& bm)
{
    // The beam results are in kg and kg cm. Dividing by 1000 gives tons and by 100000 ton metres,
    // so 5,000,000 kg cm prints as 50 ton.m.
    sh.line("Ultimate Max stress  Qu= " + SheetMasked(bm.qu, "##.##") + " kg/cm2");
    // The shears and moments take the factored pressure along the length, from column 1's end to column 2's.
    sh.line("Qu1 = LF * Q(1) = " + SheetMasked(bm.qu1, "##.##") + " kg/cm2");
    sh.line("Qu2 = LF * Q(3) = " + SheetMasked(bm.qu2, "##.##") + " kg/cm2");
    sh.line("V1LT =" + SheetMasked(bm.v1l / 1000.0, "######.##") + " ton");
    sh.line("V1RT =" + SheetMasked(bm.v1r / 1000.0, "######.##") + " ton");
    sh.line("V2LT =" + SheetMasked(bm.v2l / 1000.0, "######.##") + " ton");
    sh.line("V2RT =" + SheetMasked(bm.v2r / 1000.0, "######.##") + " ton");
    sh.line("Max beam shear Vmax = " + SheetMasked(bm.vmax / 1000.0, "######.##") + " ton");
    sh.line("Max B.M under columns =" + SheetMasked(bm.mcol / 100000.0, "########.##") + " ton.m");
    sh.line("Location of Max B.M between columns from left=" + SheetMasked(bm.x0, "#####.#") + " cm");
    sh.line("Max B.M between columns =" + SheetMasked(bm.mmid / 100000.0, "########.##") + " ton.m");
}

// The moment, ratio and area lines of one bar set: the across (Y) bars, the bottom or the top X bars. The ratio
// printed is the one the area is computed with, rounded to six decimals and the area to its one, so the line's
// product gives its area to within the rounding of what it prints.
enum class SteelBlock { Across, Bottom, Top };
// The width is the side of the footing over which the set is spread: B for the across bars, A for
// both sets of X bars. It has to be the width the flexure was computed with, or the printed
// product no longer gives the area.
void WriteSteelLines(Sheet& sh, SteelBlock block, const FootingFlexure& fl, float width)
{
    const std::string rho = SheetRounded(fl.ratio, "###.######");
    const std::string product = rho + "*" + SheetNumber(width) + "*" + SheetRounded(fl.areaDepth, "####.#");
    switch (block) {
    case SteelBlock::Across:
        sh.plain("Mux = (Qu * L ^ 2 / 2) * B= " + SheetMasked(fl.moment / 100000.0, "####.##") + " ton.m");
        sh.plain("ROW=(0.85 * Fc/FY)*(1-Abs((1-((2.61*Mux)/(Fc*B*D^2))))^(1/2)) ");
        sh.plain("IF ROW < ROW min  take ROW min");
        sh.plain("ROW= " + rho);
        sh.plain("AST=ROW*B*D= " + product + "=" + SheetRounded(fl.area, "####.#") + " cm^2");
        break;
    case SteelBlock::Bottom:
        sh.plain("Muy1 = (qu * W ^ 2 / 2) * A= " + SheetMasked(fl.moment / 100000.0, "####.##") + " ton.m");
        sh.plain("R0W=(0.85*Fc/FY)*(1-Abs((1-((2.61*Muy1)/(Fc*A*D^2))))^(1/2)) ");
        sh.plain("IF ROW < ROW min  take ROW min");
        sh.plain("ROW= " + rho);
        sh.plain("AST=ROW*A*D=" + product + "=" + SheetRounded(fl.area, "####.#") + " cm^2");
        break;
    case SteelBlock::Top:
        sh.plain("Muy2 = (qu * W ^ 2 / 2) * A= " + SheetMasked(fl.moment / 100000.0, "####.##") + " ton.m");
        sh.plain("R0W=(0.85*Fc/FY)*(1-Abs((1-((2.61*Muy2)/(Fc*A*D^2))))^(1/2)) ");
        sh.plain("IF ROW < ROW min  take ROW min");
        sh.plain("ROW=" + rho);
        sh.plain("AST=ROW*A*D=" + product + "= " + SheetRounded(fl.area, "####.#") + " cm^2");
        break;
    }
}

} // namespace

// Sizes the plan from the service load. The length is twice the resultant's distance from column
// 1's end, which puts the resultant in the middle. The width is the larger of what the soil needs
// and what the wider column needs with depth plus cover on both sides; byColumn tells the sheet
// which one decided.
CombinedPlan SizeCombinedPlan(float serviceLoad, float bearingCapacity, float ex1, float cx1, float a1, float a2,
                              float depth, float cover)
{
    CombinedPlan p;
    p.area = serviceLoad / bearingCapacity;
    float Bd = (ex1 + cx1) * 2;
    p.centring = Bd;
    // Without a positive length there is nothing to divide the area by, so the plan goes back with
    // ok not set and the design stops.
    if (!(Bd > 0)) return p;
    p.ok = true;
    p.areaWidth = p.area / Bd;
    // The width is taken from the unrounded length. An area of 50000 cm2 over 406 cm needs 123.15
    // cm, rounded up to 125, while the length becomes 410. With a 40 cm column, depth 50 and cover
    // 5 the column asks for 40 + 2 * 55 = 150 cm, and that decides.
    const float Ad = RoundUpToStep(5, p.areaWidth);
    p.length = RoundUpToStep(5, Bd);
    p.columnWidth = (a1 < a2 ? a2 : a1) + (depth + cover) * 2;
    p.width = p.columnWidth;
    p.byColumn = true;
    if (p.width < Ad) {
        p.width = Ad;
        p.byColumn = false;
    }
    return p;
}

// Direct pressure plus bending about the middle of the length, with e positive towards column 2.
// For P = 100000 kg, A = 200, B = 500 and e = 10 the direct part is 1.0 and the bending part 0.12,
// so corners 1 and 2 get 0.88 and corners 3 and 4 get 1.12 kg/cm2. A and B must not be zero.
CombinedPressures CombinedSoilPressures(float serviceLoad, float e, float A, float B)
{
    CombinedPressures r;
    const float P = serviceLoad;
    r.AB = A * B;
    const double I = static_cast<double>(B) * B * B * (A / 12.0);
    const double pe = static_cast<double>(P) * e;
    r.Q[0] = r.Q[1] = static_cast<float>(P / r.AB - (B / 2.0) * pe / I);
    r.Q[2] = r.Q[3] = static_cast<float>(P / r.AB + (B / 2.0) * pe / I);
    r.qmax = r.Q[0];
    for (int k = 1; k < 4; ++k)
        if (r.qmax < r.Q[static_cast<std::size_t>(k)]) r.qmax = r.Q[static_cast<std::size_t>(k)];
    return r;
}

CombinedLinePressure CombinedFactoredPressure(double pu1, double pu2, float cx1, float cx2, float A, float B)
{
    // w0 B + k B^2 / 2 = Pu1 + Pu2 and w0 B^2 / 2 + k B^3 / 3 = Pu1 Cx1 + Pu2 Cx2: the load balances the columns in
    // force and in moment, so k B^3 / 12 = (Pu1 + Pu2) e with e the resultant's distance from the middle.
    CombinedLinePressure w;
    w.A = A;
    if (!(B > 0)) return w;
    const double P = pu1 + pu2, L = B;
    const double pe = pu1 * cx1 + pu2 * static_cast<double>(cx2) - P * L / 2;
    // For Pu1 = 100000 and Pu2 = 140000 kg at 50 and 350 cm on a length of 400, pe is 6,000,000 kg
    // cm. That gives k = 1.125 and w0 = 600 - 225 = 375 kg/cm, rising to 825 at the far end; the
    // mean of 600 over 400 cm carries the 240000 kg.
    w.k = 12 * pe / (L * L * L);
    w.w0 = P / L - w.k * L / 2;
    return w;
}

CombinedBeam CombinedBeamShear(const ColumnSection& c1, const ColumnSection& c2, double pu1, double pu2, float cx1,
                               float cx2, float A, float B, float qmax, float loadFactor, float fc)
{
    CombinedBeam r;
    const double wB1 = WidthAlongB(c1), wB2 = WidthAlongB(c2);
    // Two pressures are kept apart. The highest service pressure times the load factor goes to
    // punching and to the across cantilevers as one even value; the shears and moments along the
    // length use the line that balances the factored column loads.
    r.qu = qmax * loadFactor;
    const CombinedLinePressure w = CombinedFactoredPressure(pu1, pu2, cx1, cx2, A, B);
    r.qu1 = static_cast<float>(w.pressureAt(0));
    r.qu2 = static_cast<float>(w.pressureAt(B));
    r.quMin = std::min(r.qu1, r.qu2);
    // A face beyond the footing's end is taken at the end, where nothing is carried.
    auto at = [&](double x) { return std::clamp(x, 0.0, static_cast<double>(B)); };
    // For 100000 kg on each of two columns 40 cm wide at 50 and 350 cm, B = 400, the pressure is
    // an even 500 kg/cm and the faces lie at 30, 70, 330 and 370. The shears there are 15000,
    // -65000, 65000 and -15000 kg, so Vmax is 65000.
    const double f1l = at(cx1 - wB1 / 2), f1r = at(cx1 + wB1 / 2), f2l = at(cx2 - wB2 / 2), f2r = at(cx2 + wB2 / 2);
    // Shear: the soil's upward force left of the section less the columns standing left of it (a column's load at
    // its axis; its own right face carries it).
    // What is left of a balance at a free end is round-off, not a force: it is taken as 0.
    const double forceScale = std::fabs(pu1) + std::fabs(pu2), momentScale = forceScale * B;
    // The limit is relative to the loads: with 200000 kg in all, anything under 0.0002 kg becomes
    // 0, so no stray sign reaches the sheet.
    auto force = [&](double v) { return static_cast<float>(std::fabs(v) < 1e-9 * forceScale ? 0 : v); };
    r.v1l = force(w.upTo(f1l));
    r.v1r = force(w.upTo(f1r) - pu1);
    r.v2l = force(w.upTo(f2l) - pu1);
    r.v2r = force(w.upTo(f2r) - (pu1 + pu2));
    r.vmax = std::fabs(r.v1l);
    for (float vv : {r.v1r, r.v2l, r.v2r})
        if (std::fabs(vv) >= r.vmax) r.vmax = std::fabs(vv);
    // Moment about the section, positive when the bottom is in tension.
    auto moment = [&](double x) {
        // The soil's moment about x less that of the columns already passed. A load counts only
        // once x is beyond its axis, so a column's left face is free of its own load and its right
        // face is not.
        double m = w.momentUpTo(x);
        if (x > cx1) m -= pu1 * (x - cx1);
        if (x > cx2) m -= pu2 * (x - cx2);
        return std::fabs(m) < 1e-9 * momentScale ? 0 : m;
    };
    // Starting from 0 keeps only tension at the bottom; a face where the top is in tension does
    // not count here.
    r.mcol = 0;
    for (double x : {f1l, f1r, f2l, f2r}) r.mcol = std::max(r.mcol, static_cast<float>(moment(x)));
    // Between the axes the moment is least where the shear upTo(x) - Pu1 is zero (w >= 0: the shear only grows);
    // the root of k x^2 / 2 + w0 x - Pu1 = 0 in the form that holds for k = 0 too.
    const double disc = std::max(0.0, w.w0 * w.w0 + 2 * w.k * pu1);
    const double den = w.w0 + std::sqrt(disc);
    // With an even 500 kg/cm and Pu1 = 100000 this is 200000 / 1000 = 200 cm. The clamp keeps the
    // point between the column axes, the only stretch where the equation for zero shear holds.
    double x0 = den > 0 ? 2 * pu1 / den : static_cast<double>(cx1);
    x0 = std::clamp(x0, static_cast<double>(cx1), static_cast<double>(cx2));
    r.x0 = static_cast<float>(x0);
    // Top tension is negative in the lambda's sign, so it is turned round and stored as a positive
    // moment. In the example, 500 * 200^2 / 2 - 100000 * 150 = -5,000,000, stored as 5,000,000 kg
    // cm. It is 0 when the top is not in tension.
    r.mmid = static_cast<float>(std::max(0.0, -moment(x0)));
    r.vc = static_cast<float>(0.53 * 0.85 * std::sqrt(static_cast<double>(fc)));
    // At a distance D from the face the soil has taken quMin * A * D off the shear, and the
    // concrete carries vc * A * D; setting the two against Vmax gives D. The lower end pressure is
    // used because it relieves less and so asks for more depth. With 65000 kg, A = 200, quMin =
    // 2.5 and vc = 7.12 the depth is about 33.8 cm.
    r.depth = static_cast<float>(r.vmax / (static_cast<double>(r.quMin) * A + static_cast<double>(A) * r.vc));
    return r;
}

// Finds by trial the depth at which each column's punching resistance reaches its factored load.
// The search starts at the beam-shear depth and only goes deeper. A result without ok means the
// depth limit was passed, and its depth must not be used.
CombinedPunching CombinedPunchingDepth(const ColumnSection& c1, const ColumnSection& c2, float B, float cx1,
                                       float cx2, float depth, float qu, double pu1, double pu2, float fc)
{
    CombinedPunching r;
    const double vcp = 1.06 * 0.85 * std::sqrt(static_cast<double>(fc));
    double b0 = 0, ar = 0;
    float D = depth;
    // Free distance from the footing's end to column 1's outer face. With Cx1 = 50 and a 40 cm
    // column it is 30, so from D = 60 on the section counts as cut by the edge.
    const float g1 = cx1 - WidthAlongB(c1) / 2;
    for (;;) {
        // Decided anew for each depth, since a growing D can reach the edge and change the
        // outline.
        r.edgeCase1 = D / 2 >= g1 ? 1 : 2;
        PunchingSection(c1, r.edgeCase1, D, b0, ar);
        // Shear resistance around the outline less the soil pressure inside it. A 40 by 40 column
        // at D = 40 has an outline of 320 cm; with fc = 250 and qu = 2.5 that is about 182350 -
        // 16000 = 166350 kg.
        r.ps1 = vcp * b0 * D - qu * ar;
        if (!(r.ps1 < pu1)) break;
        D += 2;
        if (D > MaxDepth) return r;
    }
    const float g2 = B - (cx2 + WidthAlongB(c2) / 2);
    // Column 2 goes on from the depth column 1 needed. The values kept for column 1 stay those of
    // the depth at which it passed.
    for (;;) {
        r.edgeCase2 = D / 2 >= g2 ? 1 : 2;
        PunchingSection(c2, r.edgeCase2, D, b0, ar);
        r.ps2 = vcp * b0 * D - qu * ar;
        if (!(r.ps2 < pu2)) break;
        D += 2;
        if (D > MaxDepth) return r;
    }
    r.ok = true;
    r.depth = D;
    return r;
}

// The longest overhang across the width, measured from the column faces to both long sides. With A
// = 200, a column 40 cm wide at cy = 100 leaves 80 cm on each side. When both columns stand on the
// centre line, the narrower one decides.
float CombinedCantileverAcross(const ColumnSection& c1, const ColumnSection& c2, float A, float cy1, float cy2)
{
    float vals[4] = {0, 0, 0, 0};
    const float cys[2] = {cy1, cy2};
    const ColumnSection* cols[2] = {&c1, &c2};
    for (int k = 0; k < 2; ++k) {
        const ColumnSection& col = *cols[k];
        // Its two entries stay 0, so a column of another shape does not take part in the
        // comparison.
        if (col.shape < 1 || col.shape > 4) continue;
        const float wa = WidthAcross(col);
        const float left = cys[k] - wa / 2;
        vals[2 * k] = left;
        vals[2 * k + 1] = A - left - wa;
    }
    float L = vals[0];
    for (int i = 1; i < 4; ++i)
        if (L < vals[i]) L = vals[i];
    return L;
}

// Chooses the three bar sets and their lengths. The sets along the length are spread over A, the
// across set over B. The first set without a fitting bar ends the work with ok not set, so the
// caller must test it before using counts or lengths.
CombinedBars CombinedBarSets(const DesignValues& v, float A, float B, float depth, float cx1, float cx2,
                             float bottomArea, float acrossArea, float topArea, const beams::BarList& bars)
{
    CombinedBars r;
    const float c = v.cover, D = depth;
    r.bottom = ChooseBarsAcrossWidth(bottomArea, A, c, v.minCount, v.firstDiameter, v.minSpacing, bars);
    if (!r.bottom.ok) return r;
    // Closed bars: the bottom bars run over the top between the columns too.
    float ast2 = topArea;
    // Only the rest has to be covered by separate top bars: 30 cm2 needed and 22 provided at the
    // bottom leave 8. Nothing left means no top set, which is not a failure. The bottom set must
    // therefore be chosen first.
    if (v.barShape == 2) ast2 -= r.bottom.provided;
    if (ast2 > 0) {
        r.top = ChooseBarsAcrossWidth(ast2, A, c, v.minCount, v.firstDiameter, v.minSpacing, bars);
        if (!r.top.ok) return r;
    } else {
        ast2 = 0;
    }
    r.topArea = ast2;
    r.across = ChooseBarsAcrossWidth(acrossArea, B, c, v.minCount, v.firstDiameter, v.minSpacing, bars);
    if (!r.across.ok) return r;
    r.ok = true;
    float leg = v.anchor;
    // The bent leg cannot be longer than the depth less the cover at both faces.
    if (static_cast<float>(D - 2 * c) < leg) leg = D - 2 * c;
    if (v.barShape == 1) {
        // In the order bottom, across, top. With B = 400, cover 5 and a leg of 30, the bottom bar
        // is 390 + 60 = 450 cm; the top bar is straight at 390.
        r.lengths = {(B - 2 * c) + 2 * leg, (A - 2 * c) + 2 * leg, B - 2 * c};
    } else if (v.barShape == 2 || v.barShape == 3) {
        // Once round the section plus both end extensions: for B = 400, D = 50 and cover 5 this is
        // 780 + 80 + 10 = 870 cm. The top bar reaches from one column axis to the other.
        r.lengths = {2 * (B - 2 * c) + 2 * (D - 2 * c) + 2 * BarEndExtension,
                     2 * (A - 2 * c) + 2 * (D - 2 * c) + 2 * BarEndExtension, cx2 - cx1};
    }
    return r;
}

FootingDesignOutcome DesignCombinedFooting(const FootingDesignInput& in)
{
    FootingDesignOutcome out;
    Sheet sh{out.sheet};
    // The work is done on a copy of the record; the caller gets changes only through the entries
    // pushed to writes.
    FootingGroupRecord g = in.group;
    sh.title("FOOTING DESIGN");
    sh.title("COMBINED FOOTING");
    if (in.recordNo == 0) return out;
    sh.title("  " + Name20(g));
    const std::string name20 = Name20(g);
    const DesignValues v = TakeDesignValues(g, 2);
    // Set ahead of the checks, so a refused design hands back the bearing capacity too.
    out.setsBearingCapacity = true;
    out.bearingCapacity = v.qa;
    // Every refusal leaves through here. The sheet keeps the lines written so far, which show how
    // far the calculation came.
    auto stop = [&](const std::string& message) {
        out.result = 2;
        out.message = message;
        return out;
    };
    const double pu1 = g.Pu * 1000.0, pu2 = g.MuxPu2 * 1000.0;
    float A = g.FootingA, B = g.FootingB;
    const float c = v.cover;
    // The effective depth is the height less the cover. A height of 0 is passed on as it is,
    // because taking off the cover would make a depth below zero.
    float d = g.FootingH > 0 ? g.FootingH - c : g.FootingH;
    float cx1 = g.Cx1, cy1 = g.Cy1, cx2 = g.Cx2, cy2 = g.Cy2;
    // A missing width is taken as twice the larger Cy, which puts that column on the centre line.
    // It happens before planDesign is set, so a record with a length but no width counts as a
    // given plan once a Cy is there.
    if (A == 0) A = 2 * (cy1 > cy2 ? cy1 : cy2);
    const ColumnSection& c1 = in.columns[0];
    const ColumnSection& c2 = in.columns[1];
    for (int k = 1; k <= 2; ++k)
        if (const std::string missing = ColumnSizeRefusal(k == 1 ? c1 : c2, k, g); !missing.empty()) {
            sh.plain(missing);
            return stop(missing);
        }
    if (!SettingsUsable(v)) return stop(Refusal(FtBadSettings, g));
    for (const ColumnSection* col : {&c1, &c2})
        if (col->shape >= 5 && col->shape <= 7) return stop(Refusal(FtShapeNotOnFooting, g));
    if (in.bars.empty()) return stop(Refusal(FtNoBars, g));
    if (v.minCount < 2) return stop(Refusal(FtMinBarCount, g));
    // Also guards the division by the sum of the loads when the resultant is located.
    if (!(pu1 + pu2 > 0)) return stop(Refusal(FtNoCombinedLoad, g));
    // Saving refuses this order; a damaged record may still hold it, and the beam between the columns needs it.
    if (!(cx1 < cx2)) return stop(platform::Trim(shell::PromptLine("GNRL", Cx1NotBelowCx2Line)) + " " + g.name());

    sh.empty();
    sh.heading("INPUT DATA", "==========");
    sh.line("Pu1= " + SheetMasked(pu1 / 1000, "####.##") + " ton");
    sh.line("Pu2= " + SheetMasked(pu2 / 1000, "####.##") + " ton");
    sh.line("Cx1 =" + SheetMasked(cx1, "###.#") + " cm");
    sh.line("Cx2 =" + SheetMasked(cx2, "###.#") + " cm");
    sh.empty();
    for (int i = 0; i < 2; ++i) {
        const ColumnSection& col = in.columns[static_cast<std::size_t>(i)];
        sh.line("COLUMN" + std::to_string(i + 1) + " DIMENSION");
        sh.line("Type: " + ColumnShapeName(col.shape));
        WriteColumnLines(sh, col);
        sh.empty();
    }
    sh.line("Fc=" + SheetNumber(v.fc) + " kg/cm2");
    sh.line("Fy=" + SheetNumber(v.fy) + " kg/cm2");
    sh.line("Soil bearing capacity = " + SheetNumber(v.qa) + " kg/cm2");
    sh.line("Steel cover           = " + SheetNumber(c) + " cm");
    sh.line("Load factor(LF=Pu/(Pd+Pl))= " + SheetNumber(v.lf));
    sh.line("Min percentage Ast %  = " + SheetMasked(v.rhoMin * 100.0f, "###.####") + " %");
    sh.line("MinDepth   =" + SheetNumber(v.minDepth) + " cm");

    const bool planDesign = !(A != 0 && B != 0);
    // The record holds factored loads; the soil is checked with the loads divided by the load
    // factor.
    const float p1s = static_cast<float>(pu1 / v.lf), p2s = static_cast<float>(pu2 / v.lf);
    const int16_t steelKind = quantities::GetSteelKind(static_cast<int>(platform::RoundHalfEven(v.fy)));
    const double beta1 = Beta1(v.fc);
    const float rowb = static_cast<float>(BalancedRatio(v.fc, v.fy, beta1));
    // A factor of 0 in the input means none was set, and half the balanced ratio is used.
    const float facRowmax = in.maxRatioFactor == 0 ? 0.5f : in.maxRatioFactor;
    const float rowMax = facRowmax * rowb;
    sh.heading("CALCULATIONS", "============");
    sh.line("BETA1 = " + SheetMasked(beta1, "######.###"));
    sh.line("Rowb  = (0.85 * Fc / FY) * BETA1  * (6100 / (6100 + FY))=" + SheetMasked(rowb, "######.####"));
    sh.line("RowMax  = FacRowmax  * Rowb =" + SheetNumber(facRowmax) + "*" + SheetMasked(rowb, "######.####") + "=" +
            SheetMasked(rowMax, "######.####"));
    sh.line("Service load for Column 1 =Pu1/LF=" + SheetMasked(p1s / 1000.0, "######.##") + " ton");
    sh.line("Service load for Column 2 =Pu2/LF=" + SheetMasked(p2s / 1000.0, "######.##") + " ton");

    // The resultant's distance from column 1's axis. Equal loads at 50 and 350 cm give 150, so a
    // length of 2 * (150 + 50) = 400 centres it.
    const float ex1 = static_cast<float>((cx2 - cx1) * pu2 / (pu2 + pu1));
    const float P = p1s + p2s;
    float e = 0, Bd = 0;
    const float wB2 = WidthAlongB(c2);
    const float a1 = c1.dims[0], a2 = c2.dims[0];
    bool atLength = false;   // the next pass starts at the length step
    CombinedPlan plan;
    // How the width of the next pass came about: the plan's first pass, or the beam-shear depth on both sides of
    // column 1 or 2.
    int widthFrom = 0;
    float widthDepth = 0;
    if (planDesign) {
        plan = SizeCombinedPlan(P, v.qa, ex1, cx1, a1, a2, d, c);
        sh.line("Area = P / SoilBcapcity!=" + SheetMasked(plan.area, "######.##") + "  cm2");
        if (!plan.ok) return stop(FootingDesignText(FtCheckYourData));
        Bd = plan.length;
        A = plan.width;
        // A planned footing enters the first pass at the length step, which sets B and e. A given
        // one has just had both written and skips that step once.
        atLength = true;
    } else {
        e = ex1 + cx1 - B / 2;
        sh.line("B= " + SheetMasked(B, "###.##") + " cm");
        sh.line("A= " + SheetMasked(A, "###.##") + " cm");
        WriteEccentricityLine(sh, e);
        float y1, x1, y2, x2;
        Extents(c1, y1, x1);
        Extents(c2, y2, x2);
        bool fits = true;
        // Each column, enlarged by the effective depth, has to fit inside A and B. A column with
        // no extents is passed over.
        if ((y1 != 0 || x1 != 0) && (static_cast<float>(y1 + d) > A || static_cast<float>(x1 + d) > B)) fits = false;
        if (fits && (y2 != 0 || x2 != 0) && (static_cast<float>(y2 + d) > A || static_cast<float>(x2 + d) > B))
            fits = false;
        // The width must hold the wider column, and column 2's outer face must not pass the end:
        // at Cx2 = 350 with 40 cm along B the length must be at least 370.
        if (fits && !(A >= std::max(y1, y2) && static_cast<float>(x2 / 2 + cx2) <= B)) fits = false;
        if (!fits) return stop(FootingDesignText(FtCheckYourData));
    }
    const float givenB = B;

    // Width passes: pressures, shears and moments, and the beam-shear depth, until the width holds the depth.
    CombinedPressures pr;
    CombinedBeam bm;
    for (int pass = 0;; ++pass) {
        // Widening normally settles in a few passes; the limit keeps unusual data from looping
        // without end.
        if (pass >= MaxPasses) return stop(FootingDesignText(FtCheckYourData));
        if (atLength) {
            // A given plan keeps its length. A length other than the one that centres the resultant (rounded up,
            // reaching column 2's outer face, or given) leaves the resultant off the middle: the pressures take
            // that eccentricity.
            const float centring = (ex1 + cx1) * 2;
            FootingText why = planDesign ? FtLengthRounded : FtLengthGiven;
            B = planDesign ? Bd : givenB;
            // Centring alone can end the footing under column 2 when its load is the smaller one.
            // The length is then drawn out to that column's outer face, and the eccentricity below
            // takes up the difference.
            if (static_cast<float>(cx2 + wB2 / 2) > B) {
                B = cx2 + wB2 / 2;
                why = FtLengthReachesColumn2;
            }
            e = ex1 + cx1 - B / 2;
            sh.line("Ex1 = PU2 * (Cx2 - Cx1) / (PU1 + PU2)= " + SheetMasked(ex1, "###.##") + " cm");
            sh.line("B=(Ex1 + Cx1) * 2 = " + SheetMasked(centring, "###.##") + " cm");
            if (B != centring) sh.line("B= " + SheetMasked(B, "###.##") + " cm: " + FootingDesignText(why));
            if (widthFrom == 0 && planDesign) {
                sh.line("A=Area / ((Ex1 + Cx1) * 2) = " + platform::Trim(SheetMasked(plan.area, "######.##")) + " / " +
                        platform::Trim(SheetMasked(plan.centring, "###.##")) + " = " + SheetMasked(plan.areaWidth, "###.##") +
                        " cm");
                if (plan.byColumn)
                    sh.line("A = a + 2 * (d + cover) = " + Bare(std::max(a1, a2)) + " + 2 * (" + Bare(d) + " + " + Bare(c) +
                            ") = " + SheetMasked(A, "###.##") + " cm");
                else
                    sh.line("A= " + SheetMasked(A, "###.##") + " cm: " + FootingDesignText(FtLengthRounded));
            } else if (widthFrom != 0) {
                sh.line("A = 2 * D + a" + std::to_string(widthFrom) + " = 2 * " + platform::Trim(SheetMasked(widthDepth, "###.##")) + " + " +
                        Bare(widthFrom == 1 ? a1 : a2) + " = " + SheetMasked(A, "###.##") + " cm");
            }
            WriteEccentricityLine(sh, e);
        }
        atLength = true;
        pr = CombinedSoilPressures(P, e, A, B);
        WritePressureLines(sh, pr, P);
        const std::string refusal = PressureRefusal(pr.Q, v.qa, name20);
        if (!refusal.empty()) return stop(refusal);
        sh.line("Max stress  Q= " + SheetMasked(pr.qmax, "##.##") + " kg/cm2");

        sh.line("CALCULATE BENDING MOMENT And SHEAR FORCE");
        bm = CombinedBeamShear(c1, c2, pu1, pu2, cx1, cx2, A, B, pr.qmax, v.lf, v.fc);
        WriteBeamLines(sh, bm);
        widthDepth = bm.depth;
        // The width must hold the beam-shear depth on both sides of the column. Take A = 100, a2 =
        // 40, Vmax = 65000, 500 kg/cm and vc = 7.12: the depth is 53.6, so A becomes 147.2. The
        // next pass needs 42 cm, or 124 in width, and the loop ends. Pressures have to be worked
        // out again after each widening, hence the continue.
        if (static_cast<float>(2 * bm.depth + a2) > A) {
            A = 2 * bm.depth + a2;
            widthFrom = 2;
            continue;
        }
        if (static_cast<float>(2 * bm.depth + a1) > A) {
            A = 2 * bm.depth + a1;
            widthFrom = 1;
            continue;
        }
        break;
    }
    const float qu = bm.qu;
    float D = bm.depth;
    sh.empty();
    sh.plain("Depth for beam shear  ");
    sh.plain("--------------------  ");
    sh.plain("D = Vmax / (Qumin * A + Vc * A)= " + SheetMasked(D, "###.##") + " cm");
    // A given plan is not deepened for beam shear: needing more than its own depth is a refusal. A
    // planned footing simply takes the depth found.
    if (!planDesign && D > d) return stop(FootingDesignText(FtUnsafeBeamShearFor) + name20);
    // The pressures are not worked out again for the rounded width. A wider footing only lowers
    // them, so the later steps use values on the high side.
    A = RoundUpToStep(5, A);
    D = RoundUpToStep(5, D);
    // Both columns are set on the centre line of the final width, and these positions replace the
    // record's own at the end.
    cy1 = cy2 = A / 2;

    // Punching under each column.
    sh.empty();
    sh.plain("Punching shear");
    sh.plain("------------- ");
    const CombinedPunching pn = CombinedPunchingDepth(c1, c2, B, cx1, cx2, D, qu, pu1, pu2, v.fc);
    if (!pn.ok) return stop(FootingDesignText(FtCheckYourData));
    D = pn.depth;
    // The height is rounded, not the effective depth: D = 42 with cover 5 gives 47, rounded up to
    // 50, so d becomes 45. A footing already higher keeps its height.
    const float hreq = RoundUpToStep(5, D + c);
    if (static_cast<float>(d + c) < hreq) d = hreq - c;
    g.FootingA = A;
    g.FootingB = B;
    g.FootingH = d + c;
    g.Footingd = 10;
    // The dimensions are handed over before the steel is designed, so they are in writes even when
    // a later step refuses.
    out.writes.push_back(g);
    sh.plain(" Final footing dimension");
    sh.plain("A=" + SheetNumber(A) + " cm");
    sh.plain("B=" + SheetNumber(B) + " cm");
    sh.plain("H=" + SheetNumber(d + c) + " cm");
    sh.plain(PunchingText(1, c1.shape, pn.edgeCase1) + SheetMasked(pn.ps1 / 1000.0, "######.###") + " ton");
    sh.plain("Ps1 > Pu1    O.K ");
    sh.plain(PunchingText(2, c2.shape, pn.edgeCase2) + SheetMasked(pn.ps2 / 1000.0, "######.###") + " ton");
    sh.plain("Ps2 > Pu2    O.K ");
    if (D < v.minDepth) D = v.minDepth;
    if (D < d) D = d;

    // Steel: across from the longest cantilever, along from the moments at the faces and between the columns.
    sh.empty();
    sh.plain("CALCULATE STEEL AREA IN BOTH DIRECTION");
    sh.plain("--------------------------------------");
    sh.plain("Steel area in Y-Direction");
    const float L = CombinedCantileverAcross(c1, c2, A, cy1, cy2);
    // The across bars see the footing as a cantilever from the column face, loaded by the highest
    // factored pressure over the whole length.
    const FootingFlexure across = SteelForMoment(v, CantileverMoment(qu, L, B), B, D, D);
    if (!across.carried) return stop(Refusal(FtSectionFails, g));
    WriteSteelLines(sh, SteelBlock::Across, across, B);
    sh.empty();
    sh.plain("Steel area in X-Direction");
    sh.empty();
    const FootingFlexure bottom = SteelForMoment(v, bm.mcol, A, D, D);
    if (!bottom.carried) return stop(Refusal(FtSectionFails, g));
    WriteSteelLines(sh, SteelBlock::Bottom, bottom, A);
    const FootingFlexure top = SteelForMoment(v, bm.mmid, A, D, D);
    if (!top.carried) return stop(Refusal(FtSectionFails, g));
    WriteSteelLines(sh, SteelBlock::Top, top, A);

    const CombinedBars bars = CombinedBarSets(v, A, B, D, cx1, cx2, bottom.area, across.area, top.area, in.bars);
    if (!bars.ok) return stop(Refusal(FtNoBars, g));
    if (planDesign) g.FootingH = d + c;
    g.MomentX = across.moment / 100000.0f;
    g.MomentY = bottom.moment / 100000.0f;
    g.MomentYBetween = top.moment / 100000.0f;
    // Sets are stored in the order bottom, across, top. The counts, diameters, lengths and
    // spacings below use the same indices, and the titles further down rely on it.
    g.AsRequired = {bottom.area, across.area, bars.topArea};
    g.AsProvided = {bars.bottom.provided, bars.across.provided, bars.top.provided};
    g.SoilStresses = pr.Q;
    const BarChoice* sets[3] = {&bars.bottom, &bars.across, &bars.top};
    for (std::size_t k = 0; k < 3; ++k) {
        g.BarCounts[k] = static_cast<int16_t>(sets[k]->count);
        g.BarDiameters[k] = sets[k]->diameter;
        g.BarLengths[k] = beams::RoundedUpValue(bars.lengths[k]);
        g.BarSpacings[k] = std::floor(static_cast<float>(sets[k]->spacing));
    }
    g.BarSteelKind = steelKind;
    if (v.barShape == 1) {
        // Shape 1 is laid at the bottom and again at the top, so nine chosen bars are stored as
        // 18. The spacing and the provided area stay those of one layer, and the top set between
        // the columns is not doubled.
        g.BarCounts[0] = static_cast<int16_t>(2 * bars.bottom.count);
        g.BarCounts[1] = static_cast<int16_t>(2 * bars.across.count);
    }
    // The bars as stored: a set laid at the bottom and at the top shows its layers times the bars of one layer,
    // which is what its spacing is for.
    static const char* setTitles[3] = {"FINAL STEEL BARS IN X DIRECTION", "FINAL STEEL BARS IN Y DIRECTION",
                                       "FINAL TOP STEEL BARS IN X DIRECTION BETWEEN THE COLUMNS"};
    sh.empty();
    // The Y bars are printed first, as in the calculation above. A count of 0 is a top set that
    // was not needed, and it gets no lines.
    for (int k : {2, 1, 3}) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        if (g.BarCounts[i] == 0) continue;
        sh.plain(setTitles[i]);
        sh.plain("QUANTITY= " + FootingBarCountText(g, k) + "  DIAMETER=" + SheetNumber(g.BarDiameters[i]) +
                 " SPACING=" + SheetNumber(g.BarSpacings[i]) + "cm");
    }
    g.Cx1 = cx1;
    g.Cy1 = cy1;
    g.Cx2 = cx2;
    g.Cy2 = cy2;
    g.DesignedFlag = -1;
    out.writes.push_back(g);
    out.result = 0;
    return out;
}

} // namespace foundations
