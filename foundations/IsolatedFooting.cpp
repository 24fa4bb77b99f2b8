/*
 * Designs one isolated column footing and writes its calculation sheet along the way.
 * DesignIsolatedFooting runs the steps in a fixed order: input checks, plan, corner pressures,
 * beam shear, punching, steel and bars. Each result feeds the next, so the largest corner pressure
 * sets the shear depth and the moments, and the depth sets the steel and the bar lengths. When the
 * record has no plan, the footing is sized; otherwise the given one is checked, and an unusable
 * result ends the design with a message. Loads enter in ton and ton.m and are turned into kg and
 * kg.cm within the steps.
 */
#include "foundations/FootingDesign.h"
#include "foundations/FootingDesignSupport.h"
#include "foundations/FootingSteps.h"

#include "platform/Numbers.h"
#include "quantities/SteelQuantities.h"
#include "shell/SmallCalcs.h"

#include <algorithm>
#include <cmath>

using shell::RoundUpToStep;

namespace foundations {

using namespace detail;

namespace {

constexpr double Pi = 3.14159265359;
// Added once at each of the two ends of a closed bar, so 10 cm per bar.
constexpr float BarEndExtension = 5.0f;

// Edge distances from the column face to the footing edges along A (LY) and along B (LX).
void EdgeDistances(int shape, const std::array<float, 5>& dm, bool centred, float A, float B, float cx, float cy,
                   float& ly, float& lx)
{
    // t is the section's extent along A and u along B. The T and L sections are taken by their
    // enclosing rectangle, so the cantilevers start from its outer faces.
    const float a = dm[0], b = dm[1], dd = dm[3];
    float t = a, u = b;
    switch (shape) {
    case 1: t = a; u = b; break;
    case 2: t = a; u = a; break;
    case 3: t = b + dd; u = a; break;
    case 4: t = b; u = a; break;
    default: break;
    }
    if (centred) {
        ly = (A - t) / 2;
        lx = (B - u) / 2;
        return;
    }
    // Off centre, the two sides differ and the longer overhang is kept. With A = 200, cy = 80 and
    // t = 40 the sides are 60 and 100, so ly = 100.
    ly = cy - t / 2;
    const float ly2 = A - (t / 2 + cy);
    if (ly2 > ly) ly = ly2;
    lx = cx - u / 2;
    const float lx2 = B - (u / 2 + cx);
    if (lx2 > lx) lx = lx2;
}

// Extents of the section along A and along B (the fit checks' table).
void Extents(int shape, const std::array<float, 5>& dm, float& alongA, float& alongB)
{
    // These extents must agree with t and u in EdgeDistances. A shape outside the table gives 0
    // and 0, which the fit check of the design reads as nothing to check.
    switch (shape) {
    case 1: alongA = dm[0]; alongB = dm[1]; break;
    case 2: alongA = dm[0]; alongB = dm[0]; break;
    case 3: alongA = dm[1] + dm[3]; alongB = dm[0]; break;
    case 4: alongA = dm[1]; alongB = dm[0]; break;
    default: alongA = alongB = 0; break;
    }
}

// The refusal of corner pressures above the bearing capacity or below zero; empty when they pass.
std::string PressureRefusal(const std::array<float, 4>& Q, float qa)
{
    // A pressure equal to qa passes, and so does one of exactly zero. Excess pressure is reported
    // before tension, so a footing with both faults gets only the first message. With qa = 2.5 and
    // pressures 3.25, 1.75, 1.75, 3.25 the corners listed are 1 and 4.
    std::string corners, values;
    for (int i = 0; i < 4; ++i) {
        if (Q[static_cast<std::size_t>(i)] > qa) {
            if (!corners.empty()) { corners += ","; values += ","; }
            corners += " " + std::to_string(i + 1);
            values += SheetMasked(Q[static_cast<std::size_t>(i)], "##.##");
        }
    }
    if (!corners.empty())
        return FootingDesignText(FtPressureExceeds) + corners + "\n" + values + " " + FootingDesignText(FtExceed) +
               " " + platform::Str(qa) + " " + FootingDesignText(FtKgPerCm2) + "\n" +
               FootingDesignText(FtChangeFootingDimension);
    // corners is still empty here, because the excess case has already returned, so it can be
    // reused for the tension list.
    for (int i = 0; i < 4; ++i) {
        if (Q[static_cast<std::size_t>(i)] < 0) {
            if (!corners.empty()) corners += ",";
            corners += " " + std::to_string(i + 1);
        }
    }
    if (!corners.empty())
        return FootingDesignText(FtTensionStresses) + corners + "\n" + FootingDesignText(FtChangeFootingDimension);
    return {};
}

void WritePressureLines(Sheet& sh, const IsolatedPressures& pr)
{
    // The inertia and moment lines appear only for a placing off the centroid in that direction.
    // Dividing by 100000 turns kg.cm into ton.m, so 1000000 prints as 10.
    if (pr.ey != 0) {
        sh.line("IX=" + SheetMasked(pr.IX, "##########.##") + " cm^4");
        sh.line("Ey = (Cy + a  / 2) - a / 2 = " + SheetMasked(pr.ey, "######.##") + " cm");
        sh.line("MX = P * 1000 * Ey + (Mux / LF)   = " + SheetMasked(pr.MX / 100000.0, "######.##") + " ton.m");
    }
    if (pr.ex != 0) {
        sh.line("IY = " + SheetMasked(pr.IY, "##########.##") + " cm^4");
        sh.line("Ex = (Cx + b  / 2) - a / 2 = " + SheetMasked(pr.ex, "######.##") + " cm");
        sh.line("My = P * 1000 * Ex + (Muy  / LF)  = " + SheetMasked(pr.MY / 100000.0, "######.##") + " ton.m");
    }
    // The texts stand in the order in which IsolatedCornerPressures fills Q, and their signs
    // repeat the signs used there. A change to one needs the same change to the other.
    static const char* qText[4] = {"Q(1)=P*1000/Area + MX * (a/2)/IX - My *(B/2)/IY= ",
                                    "Q(2)=P*1000/Area - MX * (a/2)/IX - My *(B/2)/IY= ",
                                    "Q(3)=P*1000/Area - MX * (a/2)/IX + My *(B/2)/IY= ",
                                    "Q(4)=P*1000/Area + MX * (a/2)/IX + My *(B/2)/IY= "};
    for (int i = 0; i < 4; ++i)
        sh.line(qText[i] + SheetMasked(pr.Q[static_cast<std::size_t>(i)], "##.##") + " kg/cm2");
}

void WriteBeamShearLines(Sheet& sh, const IsolatedBeamShear& bs)
{
    sh.line("Vc= 0.53 * 0.85* Sqr(Fc)= " + SheetMasked(bs.vc, "###.##") + " kg/cm2");
    sh.heading("Depth for beam shear", "====================");
    sh.line("Critical section for beam shear at distance (d) from column face");
    sh.line(std::string(bs.alongX ? "Length from edge to critical section in X direction = "
                                  : "Length from edge to critical section in Y direction = ") +
            SheetMasked(bs.length, "###.##") + " cm");
    sh.line("D = (Length at critical section) * Qu / (Vc + Qu )= " + SheetMasked(bs.depth, "###.##") + " cm");
}

void WritePunchingHeading(Sheet& sh)
{
    sh.heading("Depth for punching shear", "========================");
    sh.line("Critical section for punching shear at distance (d/2) from column face");
    sh.line("To get d for punching solve the following equation:");
    sh.line("A1*D^2 + B1*D - C=0");
    sh.line("Where:");
}

// The equation's terms; the depth line of the sizing has one blank less before its unit.
void WritePunchingTerms(Sheet& sh, const IsolatedPunching& pn, bool sizingLine)
{
    sh.line((pn.circle ? "A1 = PI * Vc= " : "A1 = 4 * Vc= ") + SheetMasked(pn.A1, "###.##"));
    sh.line("B1 =  Vc * Column circumference= " + SheetMasked(pn.B1, "#######.##"));
    sh.line("C1 = Pu * 1000 ");
    if (sizingLine)
        sh.line("D  = (-B1 + Sqr(B1 ^ 2 + 4 * A1 * C1)) / (2 * A1)= " + SheetMasked(pn.depth, "###.##") + " cm");
    else
        sh.line("D = (-B1 + Sqr(B1 ^ 2 + 4 * A1 * C1)) / (2 * A1)= " + SheetMasked(pn.depth, "###.##") + "  cm");
}

// The punching resistance is taken at the effective depth d: the line names d.
const char* PunchingCapacityText(int shape)
{
    // Each text states the perimeter that IsolatedPunchingResistance multiplies by d and Vc for
    // that shape, so the two switches have to stay in step.
    switch (shape) {
    case 2: return "Ps = PI * (A0 + d) * d * Vc= ";
    case 3: return "Ps = ((A0 + d) * 2 + (B0 + d + D0) * 2) * d * Vc= ";
    case 4: return "Ps = ((A0 + d) * 2 + (B0 + d) * 2) * d * Vc= ";
    default: return "Ps = ((b + d) * 2 + (a + d) * 2) * d * Vc= ";
    }
}

// The moment, ratio and area lines of one direction; width is the section's width (B or A). The ratio belongs to
// the working depth D of the ratio line above; the area is taken over the thickness D + c. Both are printed, the
// ratio rounded to six decimals and the area to two, so the line's product gives its area to within the rounding
// of what it prints.
void WriteSteelLines(Sheet& sh, const FootingFlexure& fl, bool alongY, float width)
{
    if (alongY) {
        sh.line("Mux = (Qu * LF * L ^ 2 / 2) * B= " + SheetMasked(fl.moment / 100000.0, "###.##") + " ton.m");
        sh.line("R0W=(0.85 * Fc/FY)*(1-Abs((1-((2.61*Mux)/(Fc*B*D^2))))^(1/2)) ");
    } else {
        sh.line("Muy = (Qu * LF * W ^ 2 / 2) * A= " + SheetMasked(fl.moment / 100000.0, "###.##") + " ton.m");
        sh.line("R0W=(0.85*Fc/FY)*(1-Abs((1-((2.61* Muy)/(Fc*A*D^2))))^(1/2)) ");
    }
    sh.line("IF ROW < ROW min  take ROW min");
    // The same rounded text serves the ratio line and the product below it, so a reader can
    // multiply exactly what is printed.
    const std::string ratio = SheetRounded(fl.ratio, "###.######");
    sh.line("ROW= " + ratio);
    // The cover is recovered as areaDepth less depth, which holds because the design passes the
    // working depth and that depth plus the cover.
    sh.line(std::string(alongY ? "AST=ROW*B*(D+c)= " : "AST=ROW*A*(D+c)= ") + ratio + "*" + SheetNumber(width) + "*(" +
            SheetNumber(fl.depth) + "+" + SheetNumber(fl.areaDepth - fl.depth) + ")=" + SheetRounded(fl.area, "###.##"));
}

} // namespace

IsolatedPlan SizeIsolatedPlan(const ColumnSection& column, float serviceLoad, float bearingCapacity)
{
    const int s = column.shape;
    const float a = column.dims[0], b = column.dims[1];
    IsolatedPlan p;
    // Tons become kg before the division: 100 ton on 2 kg/cm2 needs 50000 cm2.
    const float ar = static_cast<float>(serviceLoad * 1000.0 / bearingCapacity);
    p.area = ar;
    if (s == 1) {
        // x is the equal projection, the larger root of (a + 2x)(b + 2x) = area. The root's
        // argument equals 4(a - b)^2 + 16 area, so it cannot go negative for a positive area. For
        // a = 40, b = 60 and 50000 cm2, x is about 86.9 and the sides are 213.8 and 233.8, which
        // round up to 215 and 235. When the column is larger than the needed area, x is negative
        // and the limits below take over.
        const double x = (-2.0 * (a + b) + std::sqrt(4.0 * (a + b) * (a + b) - 16.0 * (a * b - ar))) / 8.0;
        p.sideA = static_cast<float>(a + 2 * x);
        p.sideB = static_cast<float>(b + 2 * x);
    } else {
        p.sideA = p.sideB = static_cast<float>(std::sqrt(static_cast<double>(ar)));
    }
    p.A = RoundUpToStep(5, p.sideA);
    p.B = RoundUpToStep(5, p.sideB);
    // The limits come after the rounding, so a side set by the column keeps the column's own size
    // and need not be a multiple of 5.
    const float minB = s == 1 ? b : a;
    if (p.B < minB) p.B = minB;
    // A footing is never narrower than its column along A either.
    float alongA = 0, alongB = 0;
    Extents(s, column.dims, alongA, alongB);
    if (p.A < alongA) p.A = alongA;
    return p;
}

IsolatedPressures IsolatedCornerPressures(const IsolatedLayout& f, float serviceLoad, float mux, float muy,
                                          float loadFactor)
{
    IsolatedPressures r;
    const std::array<float, 5>& dm = f.column.dims;
    const float a = dm[0], b = dm[1], dd = dm[3];
    const float A = f.A, B = f.B, cx = f.cx, cy = f.cy;
    // A centred footing keeps ex and ey at zero, and cx and cy are then not read.
    if (!f.centred) {
        switch (f.column.shape) {
        case 1:
        case 2:
            r.ey = cy - A / 2;
            r.ex = cx - B / 2;
            break;
        case 3: {
            // yb is the centroid of the T measured from the free end of its web: the flange a by b
            // lies beyond the web dd by dm[4]. With a = 60, b = 20, dd = 40 and dm[4] = 20, yb =
            // 76000 / 2000 = 38, which is 8 past the mid-height of 30. The section is symmetric
            // along B, so ex needs no such shift.
            const double yb = (a * b * (b / 2.0 + dd) + dd * dd * dm[4] / 2.0) / (a * b + dd * dm[4]);
            r.ey = static_cast<float>(cy - (b + dd) / 2.0 + yb - A / 2.0);
            r.ex = cx - B / 2;
            break;
        }
        case 4: {
            // The L is the full rectangle a by b less the missing corner (a - dm[2]) by dd, for
            // the area and for both centroids. With a = b = 60, dm[2] = 20 and dd = 40, den =
            // 2000, yb = 38 and xb = 22.
            const double den = a * b - (a - dm[2]) * dd;
            const double yb = (a * b * b / 2.0 - (a - dm[2]) * dd * dd / 2.0) / den;
            r.ey = static_cast<float>(cy - b / 2.0 + yb - A / 2.0);
            const double xb = (a * a * b / 2.0 - (a - dm[2]) * dd * (dm[2] + (a - dm[2]) / 2.0)) / den;
            r.ex = static_cast<float>(cx - a / 2.0 + xb - B / 2.0);
            break;
        }
        default: break;
        }
    }
    const double pk = serviceLoad * 1000.0;
    // mux and muy are factored, so they are divided by the load factor to match the service load,
    // then turned from ton.m into kg.cm. The eccentricity part is already kg times cm.
    r.MX = static_cast<float>(pk * r.ey + (mux / loadFactor) * 100000.0);
    r.MY = static_cast<float>(pk * r.ex + (muy / loadFactor) * 100000.0);
    // ey is measured along A, so the inertia that resists MX has A cubed, and the one for MY has B
    // cubed.
    r.IX = static_cast<float>(static_cast<double>(B) * A * A * A / 12.0);
    r.IY = static_cast<float>(static_cast<double>(A) * B * B * B / 12.0);
    const double af = static_cast<double>(A) * B;
    // tx and ty are the edge stresses of the two moments, added to or taken from the mean pressure
    // by corner. For 100 ton on 200 by 200 with ey = 10, the mean is 2.5 and tx = 0.75, so corners
    // 1 and 4 get 3.25 and corners 2 and 3 get 1.75. Opposite corners always average to the mean.
    const double tx = r.MX * (A / 2.0) / r.IX, ty = r.MY * (B / 2.0) / r.IY;
    r.Q = {static_cast<float>(pk / af + tx - ty), static_cast<float>(pk / af - tx - ty),
           static_cast<float>(pk / af - tx + ty), static_cast<float>(pk / af + tx + ty)};
    r.qmax = *std::max_element(r.Q.begin(), r.Q.end());
    return r;
}

IsolatedBeamShear IsolatedBeamShearDepth(const IsolatedLayout& f, float qmax, float loadFactor, float fc)
{
    IsolatedBeamShear r;
    r.vc = static_cast<float>(0.53 * 0.85 * std::sqrt(static_cast<double>(fc)));
    EdgeDistances(f.column.shape, f.column.dims, f.centred, f.A, f.B, f.cx, f.cy, r.ly, r.lx);
    r.alongX = static_cast<float>(r.lx * f.A) >= static_cast<float>(r.ly * f.B);
    r.length = r.alongX ? r.lx : r.ly;
    // The largest corner pressure is used over the whole cantilever, and the design reuses this qu
    // for the bending moments.
    r.qu = qmax * loadFactor;
    // This is Qu (L - d) = Vc d solved for d, so no iteration is needed. With L = 80, qu = 3 and
    // fc = 250, vc is about 7.12 and d = 240 / 10.12, about 23.7 cm.
    r.depth = static_cast<float>(r.length * static_cast<double>(r.qu) / (r.qu + r.vc));
    return r;
}

IsolatedPunching IsolatedPunchingDepth(const ColumnSection& column, float pu, float fc)
{
    IsolatedPunching r;
    const int s = column.shape;
    const float a = column.dims[0], b = column.dims[1], dd = column.dims[3];
    float l1 = a, l2 = b;
    switch (s) {
    case 1: l1 = a; l2 = b; break;
    case 2: l1 = a; l2 = a; break;
    case 3: l1 = b + dd; l2 = a; break;
    case 4: l1 = b; l2 = a; break;
    default: break;
    }
    // The ratio divides by the shorter side, so the section's sizes must be positive; the design
    // refuses missing ones before it calls this.
    r.betac = std::max(l1, l2) / std::min(l1, l2);
    const double sqfc = std::sqrt(static_cast<double>(fc));
    // A long section lowers the allowed stress. The limit below governs while betac is under 2: a
    // square gives a factor of 0.53 * 3 = 1.59, cut to 1.06, while betac = 4 gives 0.795 and
    // stays.
    r.vc = static_cast<float>(0.53 * 0.85 * (1 + 2 / r.betac) * sqfc);
    const float vcMax = static_cast<float>(1.06 * 0.85 * sqfc);
    if (vcMax < r.vc) r.vc = vcMax;
    // p is the column's perimeter, for the T and L that of the enclosing rectangle. Moving the
    // section out by d/2 on each side adds 4d to it, or pi d for a circle, which is where A1 comes
    // from.
    float p;
    switch (s) {
    case 2:
        r.A1 = static_cast<float>(Pi * r.vc);
        p = static_cast<float>(Pi * a);
        r.circle = true;
        break;
    case 3:
        r.A1 = 4 * r.vc;
        p = 2 * (a + b + dd);
        break;
    default:
        r.A1 = 4 * r.vc;
        p = 2 * (a + b);
        break;
    }
    r.B1 = r.vc * p;
    r.C1 = pu * 1000.0;
    // C1 is positive, so the root exceeds B1 and the depth is positive. For a 40 by 40 column, 150
    // ton and fc = 250, vc is about 14.25, A1 57 and B1 2279, which gives about 35.1 cm.
    r.depth = static_cast<float>((-r.B1 + std::sqrt(static_cast<double>(r.B1) * r.B1 + 4.0 * r.A1 * r.C1)) /
                                 (2.0 * r.A1));
    return r;
}

IsolatedPunchingCapacity IsolatedPunchingResistance(const ColumnSection& column, float d, float vc, float pu)
{
    const float a = column.dims[0], b = column.dims[1], dd = column.dims[3];
    IsolatedPunchingCapacity r;
    // The perimeters match those behind IsolatedPunchingDepth, so at the depth found there Ps
    // equals the factored load. The soil pressure inside the section is not taken off the load.
    switch (column.shape) {
    case 2: r.ps = static_cast<float>(Pi * (a + d) * d * vc); break;
    case 3: r.ps = static_cast<float>((2.0 * (a + d) + 2.0 * (b + d + dd)) * d * vc); break;
    default: r.ps = static_cast<float>((2.0 * (a + d) + 2.0 * (b + d)) * d * vc); break;
    }
    // Equality counts as carried, since the depth solved from the equation gives just that. pu is
    // in ton and ps in kg.
    r.safe = !(pu * 1000.0 > r.ps);
    return r;
}

IsolatedBars IsolatedBarSets(const DesignValues& v, float A, float B, float thickness, float asX, float asY,
                             const beams::BarList& bars)
{
    IsolatedBars r;
    const float c = v.cover;
    // The bars along X lie side by side across A, so the width passed is A although their length
    // follows B. The Y bars are the other way round.
    r.x = ChooseBarsAcrossWidth(asX, A, c, v.minCount, v.firstDiameter, v.minSpacing, bars);
    r.y = ChooseBarsAcrossWidth(asY, B, c, v.minCount, v.firstDiameter, v.minSpacing, bars);
    // Without bars for both directions the lengths stay 0 and ok stays false, so the caller must
    // test ok before reading the rest.
    if (!r.x.ok || !r.y.ok) return r;
    r.ok = true;
    const float Hf = thickness;
    r.thickness = Hf;
    // The bent leg is the anchor length, limited to the height left between the covers. With an
    // anchor of 30 and c = 5, H = 50 keeps 30, but H = 30 leaves only 20.
    float leg = v.anchor;
    if (Hf - 2 * c < leg) leg = Hf - 2 * c;
    if (v.barShape == 1) {
        r.lengthX = B - 2 * c + 2 * leg;
        r.lengthY = A - 2 * c + 2 * leg;
    } else if (v.barShape == 2 || v.barShape == 3) {
        // A closed bar runs twice along the footing and twice up its height. With B = 200, H = 50
        // and c = 5 this is 380 + 80 + 10 = 470 cm. Shapes other than 1, 2 and 3 keep a length of
        // 0.
        r.lengthX = (B - 2 * c) * 2 + (Hf - 2 * c) * 2 + 2 * BarEndExtension;
        r.lengthY = (A - 2 * c) * 2 + (Hf - 2 * c) * 2 + 2 * BarEndExtension;
    }
    return r;
}

FootingDesignOutcome DesignIsolatedFooting(const FootingDesignInput& in)
{
    FootingDesignOutcome out;
    Sheet sh{out.sheet};
    FootingGroupRecord g = in.group;
    // The result stays 1 for a call without a record, becomes 2 when the design stops with a
    // message and 0 when it is complete.
    out.result = 1;
    sh.title("FOOTING DESIGN");
    sh.title("ISOLATED FOOTING");
    sh.title("  " + Name20(g));
    if (in.recordNo == 0) return out;

    const DesignValues v = TakeDesignValues(g, 1);
    // Set before the refusals, so the bearing capacity is handed back even when the design then
    // stops.
    out.setsBearingCapacity = true;
    out.bearingCapacity = v.qa;
    const ColumnSection& col = in.columns[0];
    // stop changes only the result and the message; records already put in out.writes remain
    // there.
    auto stop = [&](const std::string& message) {
        out.result = 2;
        out.message = message;
        return out;
    };
    if (const std::string missing = ColumnSizeRefusal(col, 1, g); !missing.empty()) {
        sh.plain(missing);
        return stop(missing);
    }
    if (!SettingsUsable(v)) return stop(Refusal(FtBadSettings, g));
    if (col.shape >= 5 && col.shape <= 7) return stop(Refusal(FtShapeNotOnFooting, g));
    if (in.bars.empty()) return stop(Refusal(FtNoBars, g));
    if (v.minCount < 2) return stop(Refusal(FtMinBarCount, g));
    // Only a damaged record holds these; the plan would be sized from them and stored as no number.
    const bool eccentric = g.LoadType != 1;
    // The negated comparison also refuses a Pu that is not a number, which a plain test for Pu <=
    // 0 would let pass. The column's place is tested only when the eccentric placing will use it.
    if (!(g.Pu > 0) || !std::isfinite(g.Pu) || !std::isfinite(g.MuxPu2) || !std::isfinite(g.Muy) ||
        (eccentric && !(std::isfinite(g.Cx1) && std::isfinite(g.Cy1))))
        return stop(Refusal(FtCheckYourData, g));

    const int s = col.shape;
    const float pu = g.Pu, mux = g.MuxPu2, muy = g.Muy;
    float A = g.FootingA, B = g.FootingB, H = g.FootingH;
    const float c = v.cover;
    // This depth serves a given footing only; a sizing replaces it before it is read.
    float d = H > 0 ? H - c : H;
    const bool centred = g.LoadType == 1;

    sh.empty();
    sh.heading("INPUT DATA", "==========");
    sh.line("Pu= " + SheetMasked(pu, "####.##") + " ton");
    if (mux != 0) sh.line("Mux= " + SheetMasked(mux, "######.##") + " ton.m");
    if (muy != 0) sh.line("Muy= " + SheetMasked(muy, "######.##") + " ton.m");
    sh.line("Column dimension");
    sh.line("Type: " + ColumnShapeName(s));
    WriteColumnLines(sh, col);
    sh.line("Fc=" + SheetNumber(v.fc) + " kg/cm2");
    sh.line("Fy=" + SheetNumber(v.fy) + " kg/cm2");
    sh.line("Soil bearing capacity = " + SheetNumber(v.qa) + " kg/cm2");
    sh.line("steel cover           = " + SheetNumber(c) + " cm");
    sh.line("Load factor(LF=Pu/(Pd+Pl))= " + SheetNumber(v.lf));
    sh.line("Min percentage Ast %  = " + SheetMasked(100.0f * v.rhoMin, "###.####") + " %");
    sh.line("MinDepth  = " + SheetNumber(v.minDepth) + " cm");

    // One missing side is enough to size both, so a single given side is not kept.
    const bool sizing = A == 0 || B == 0;
    const float P = pu / v.lf;
    const int16_t steelKind = quantities::GetSteelKind(static_cast<int>(platform::RoundHalfEven(v.fy)));
    const double beta1 = Beta1(v.fc);
    const float rowb = static_cast<float>(BalancedRatio(v.fc, v.fy, beta1));
    const float rowMax = 0.5f * rowb;
    sh.heading("CALCULATIONS", "============");
    sh.line("BETA1 = " + SheetMasked(beta1, "######.####"));
    sh.line("Rowb  = (0.85 * Fc / FY) * BETA1  * (6100 / (6100 + FY))=" + SheetMasked(rowb, "######.####"));
    sh.line("RowMax  = FacRowmax  * Rowb =" + SheetNumber(0.5) + "*" + SheetMasked(rowb, "######.####") + "=" +
            SheetMasked(rowMax, "######.####"));
    sh.line("Service load=Pu/LF=" + SheetMasked(P, "####.##") + " ton");

    // Plan: sized, or the given one checked for room around the column.
    if (sizing) {
        const IsolatedPlan plan = SizeIsolatedPlan(col, P, v.qa);
        sh.line("Area = P * 1000 / SoilBcapcity!= " + SheetMasked(plan.area, "######.##") + " cm2");
        sh.line("B=" + SheetMasked(plan.sideB, "###.##") + " cm");
        sh.line("A=" + SheetMasked(plan.sideA, "###.##") + " cm");
        A = plan.A;
        B = plan.B;
    } else {
        float alongA = 0, alongB = 0;
        Extents(s, col.dims, alongA, alongB);
        // Each side must hold the column and d/2 beyond both its faces. A 40 cm column with d = 45
        // needs at least 85 cm.
        const bool fits = (alongA == 0 && alongB == 0) ||
                          (static_cast<float>(alongA + d) <= A && static_cast<float>(alongB + d) <= B);
        if (!fits) return stop(FootingDesignText(FtCheckYourData));
    }
    const IsolatedLayout layout{col, centred, A, B, g.Cx1, g.Cy1};

    // Corner pressures and the soil check.
    const IsolatedPressures pr = IsolatedCornerPressures(layout, P, mux, muy, v.lf);
    WritePressureLines(sh, pr);
    // The plan was sized for the load alone, so moments or an eccentric column can still push a
    // corner over the limit. Such a footing is refused, not enlarged, and this happens before
    // anything is put in out.writes.
    const std::string refusal = PressureRefusal(pr.Q, v.qa);
    if (!refusal.empty()) return stop(refusal);
    sh.line("Max stress  Q= " + SheetMasked(pr.qmax, "##.##") + " kg/cm2");

    // Beam shear, then punching: the sizing takes the deeper of the two, a given depth must pass both.
    const IsolatedBeamShear bs = IsolatedBeamShearDepth(layout, pr.qmax, v.lf, v.fc);
    WriteBeamShearLines(sh, bs);
    const IsolatedPunching pn = IsolatedPunchingDepth(col, pu, v.fc);
    float dLast = 0;
    if (sizing) {
        WritePunchingHeading(sh);
        sh.line("(max/min column section length)=" + SheetMasked(pn.betac, "###.##"));
        sh.line("If Vc > 1.06 * 0.85 * Sqr(Fc) Then Vc = 1.06 * 0.85 * Sqr(Fc) ");
        sh.line("Vc = 0.53 * 0.85 * (1 + (2 /(max/min column section length))) *  (Fc)^0.5)= " +
                SheetMasked(pn.vc, "###.##") + "  kg/cm2");
        WritePunchingTerms(sh, pn, true);
        // One depth has to satisfy both shears, so the larger is rounded up: 23.7 and 35.1 give
        // 40, and H = 45 with a cover of 5.
        d = RoundUpToStep(5, std::max(bs.depth, pn.depth));
        dLast = d;
        sh.line("Footing dimension");
        sh.line("A=" + SheetNumber(A) + " cm");
        sh.line("B=" + SheetNumber(B) + " cm");
        sh.line("H=" + SheetNumber(d + c) + " cm");
        g.FootingA = A;
        g.FootingB = B;
        g.FootingH = d + c;
        g.Footingd = 10;
        // The sized dimensions are stored already here. If the steel or the bars fail later, the
        // outcome has result 2 but still carries this record; a complete sizing returns two, the
        // later one with the steel.
        out.writes.push_back(g);
    } else {
        if (bs.depth > d) return stop(FootingDesignText(FtUnsafeBeamShear));
        WritePunchingHeading(sh);
        WritePunchingTerms(sh, pn, false);
        dLast = pn.depth;
    }

    // Punching capacity with the depth d.
    const IsolatedPunchingCapacity cap = IsolatedPunchingResistance(col, d, pn.vc, pu);
    sh.line(PunchingCapacityText(s) + SheetMasked(cap.ps / 1000.0, "###.##") + " ton");
    if (!cap.safe) {
        WritePunchingTerms(sh, pn, false);
        // The message names the thickness that would pass, the punching depth plus the cover.
        if (!sizing) return stop(FootingDesignText(FtUnsafePunching) + " " + SheetMasked(pn.depth + c, "###.#"));
        dLast = pn.depth;
    }
    sh.line("Ps > Pu    O.K ");
    sh.heading("Final footing dimension", "=======================");
    sh.line("A=" + SheetNumber(A) + "  cm");
    sh.line("B=" + SheetNumber(B) + "  cm");
    // The minimum depth may exceed the depth found for shear. A sized footing then gets thicker
    // than in the record stored above, and FootingH is set again further down. The added depth
    // only raises the shear resistance.
    const float ddw = std::max({dLast, v.minDepth, d});
    sh.line("H=" + SheetNumber(sizing ? ddw + c : d + c) + " cm");

    // Steel of both directions at the working depth; the area takes the thickness.
    sh.heading("CALCULATE STEEL AREA IN BOTH DIRECTIONS", "======================================");
    sh.line("Steel area in Y-Direction");
    if (centred) {
        const char* t = (s == 3) ? "L = (a - (b + d)) / 2= " : (s == 4) ? "L = (A -b) / 2= " : "L = (A -a) / 2= ";
        sh.line(t + SheetNumber(bs.ly) + " cm");
    } else {
        const char* t = (s == 3)   ? "If L < a - (Cy + (B0 + D0) / 2) Then L = a - (Cy + (B0 + D0) / 2)"
                        : (s == 4) ? "If L < A - (Cy + b/2) Then L = A - (Cy + b/2)"
                                   : "If L < A - (Cy + a/2) Then L = A - (Cy + a/2)";
        sh.line(t);
        sh.line("L = " + SheetNumber(bs.ly) + " cm");
    }
    // Bending in the Y direction works on the cantilever along A, over the full width B. With qu =
    // 3, ly = 80 and B = 200 the moment is 3 * 6400 / 2 * 200 = 1920000 kg.cm, or 19.2 ton.m.
    const FootingFlexure flY = SteelForMoment(v, CantileverMoment(bs.qu, bs.ly, B), B, ddw, ddw + c);
    if (!flY.carried) return stop(Refusal(FtSectionFails, g));
    WriteSteelLines(sh, flY, true, B);
    sh.line("Steel area in X-Direction");
    if (centred) {
        sh.line(std::string(s == 1 ? "W = (B - b) / 2= " : "W = (B - a) / 2= ") + SheetNumber(bs.lx) + " cm");
    } else {
        sh.line(s == 1 ? "If w < B - (Cx + b / 2) Then L = B - (Cx + b / 2)"
                       : "If w < B - (Cx + a / 2) Then L = B - (Cx + a / 2)");
        sh.line("w = " + SheetNumber(bs.lx) + " cm");
    }
    const FootingFlexure flX = SteelForMoment(v, CantileverMoment(bs.qu, bs.lx, A), A, ddw, ddw + c);
    if (!flX.carried) return stop(Refusal(FtSectionFails, g));
    WriteSteelLines(sh, flX, false, A);

    // Thickness: when the footing was sized it is the working depth plus the cover, the one the steel is for.
    const float Hf = sizing ? ddw + c : d + c;
    const IsolatedBars bars = IsolatedBarSets(v, A, B, Hf, flX.area, flY.area, in.bars);
    if (!bars.ok) return stop(Refusal(FtNoBars, g));
    const BarChoice& xb = bars.x;
    const BarChoice& yb = bars.y;
    if (sizing) g.FootingH = Hf;
    // MomentX comes from flY, because the moment about X bends the cantilever along A and is
    // carried by the Y bars. The arrays below go by bar direction instead: index 0 is the X bars
    // and index 1 the Y bars.
    g.MomentX = flY.moment / 100000.0f;
    g.MomentY = flX.moment / 100000.0f;
    g.AsRequired[0] = flX.area;
    g.AsRequired[1] = flY.area;
    g.AsProvided[0] = xb.provided;
    g.AsProvided[1] = yb.provided;
    g.SoilStresses = pr.Q;
    sh.line("FINAL STEEL BARS IN Y DIRECTION");
    sh.line("QUANTITY=" + SheetNumber(yb.count) + " DIAMETER=" + SheetNumber(yb.diameter));
    sh.line("FINAL STEEL BARS IN X DIRECTION");
    sh.line("QUANTITY=" + SheetNumber(xb.count) + " DIAMETER=" + SheetNumber(xb.diameter));
    g.BarCounts[0] = static_cast<int16_t>(xb.count);
    g.BarCounts[1] = static_cast<int16_t>(yb.count);
    g.BarDiameters[0] = xb.diameter;
    g.BarDiameters[1] = yb.diameter;
    g.BarLengths[0] = beams::RoundedUpValue(bars.lengthX);
    g.BarLengths[1] = beams::RoundedUpValue(bars.lengthY);
    // Spacings are rounded down, so the stored value is never wider than the one computed: 17.8
    // becomes 17. Lengths go the other way and are rounded up.
    g.BarSpacings[0] = static_cast<float>(std::floor(xb.spacing));
    g.BarSpacings[1] = static_cast<float>(std::floor(yb.spacing));
    g.BarSteelKind = steelKind;
    // Set only once every check has passed, so the record stored during the sizing does not get
    // the mark from this design.
    g.DesignedFlag = -1;
    out.writes.push_back(g);
    out.result = 0;
    return out;
}

} // namespace foundations
