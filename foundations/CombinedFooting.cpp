#include "foundations/FootingDesign.h"
#include "foundations/FootingDesignSupport.h"

#include "platform/Numbers.h"
#include "quantities/SteelQuantities.h"
#include "shell/SmallCalcs.h"

#include <algorithm>
#include <cmath>

namespace foundations {

using namespace detail;

namespace {
constexpr double Pi = 3.14159265359;
constexpr float BarEndExtension = 5.0f;
constexpr int MaxPasses = 200;        // width passes; the width only grows
constexpr float MaxDepth = 10000.0f;  // cm: punching that needs more is refused

float WidthAlongB(const ColumnSection& c) { return c.shape == 1 ? c.dims[1] : c.dims[0]; }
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

// b0 and Ar of the punching section of column k (1 or 2) for its edge case.
void Punching(int k, const ColumnSection& c, int edgeCase, double D, double& b0, double& ar, std::string& text)
{
    const double a = c.dims[0], b = c.dims[1], cc = c.dims[2], dd = c.dims[3], e = c.dims[4];
    const std::string P = k == 1 ? "Ps1" : "Ps2";
    const std::string A0 = k == 1 ? "A10" : "A20", B0 = k == 1 ? "B10" : "B20", C0 = k == 1 ? "C10" : "C20",
                      D0 = k == 1 ? "D10" : "D20", E0 = k == 1 ? "E10" : "E20";
    switch (c.shape) {
    case 1:
        if (edgeCase == 1) {
            b0 = 2 * (b + D / 2) + (a + D);
            ar = (b + D / 2) * (a + D);
            text = P + "= Vc * ((2 * (" + B0 + " + D / 2) + (" + A0 + " + D)) * D) - (Qu * (" + B0 + " + D / 2) * (" +
                   A0 + " + D)) =";
        } else {
            b0 = 2 * (b + D) + 2 * (a + D);
            ar = (b + D) * (a + D);
            text = P + "=Vc * ((2 * (" + B0 + " + D) + 2 * (" + A0 + " + D)) * D) + (Qu * (" + B0 + " + D) * (" + A0 +
                   " + D)) =";
        }
        break;
    case 2:
        if (edgeCase == 1) {
            const double s = std::sqrt(a * D + D * D / 4);
            const double t = s / (D / 2 + a);
            const double theta = 2 * std::atan(t / std::sqrt(1 - t * t));
            b0 = (2 * Pi - theta) * (a + D);
            ar = (a + D) * (a + D) * theta / 2;
            text.clear();
        } else {
            // a is the column's diameter, for column 1 as for column 2.
            b0 = Pi * (a + D);
            ar = Pi * (a + D) * (a + D) / 4;
            text = P + "=Vc * (PI * (" + A0 + " + D)) * D) + (Qu * (PI * (" + A0 + " + D) ^ 2 / 4)) =";
        }
        break;
    case 3:
        if (edgeCase == 1) {
            b0 = 2 * (b + dd + D) + 2 * (a + D / 2) - (b + D);
            ar = (b + D) * (a + D / 2) + dd * (e + D);
            text = P + "=Vc * (2 * (" + B0 + " + " + D0 + " + D) + 2 * (" + A0 + " + D / 2) - (" + B0 +
                   " + D)) * D) + (Qu * ((" + B0 + " + D) * (" + A0 + " + D / 2) + " + D0 + " * (" + E0 + " + D))) =";
        } else {
            b0 = 2 * (b + dd + D) + 2 * (a + D);
            ar = (b + D) * (a + D) + dd * (e + D);
            text = P + "=Vc * (2 * (" + B0 + " + " + D0 + " + D) + 2 * (" + A0 + " + D)) * D) + (Qu * ((" + B0 +
                   " + D) * (" + A0 + " + D) + " + D0 + " * (" + E0 + " + D))) =";
        }
        break;
    default:   // 4, L
        if (edgeCase == 1) {
            b0 = (b + D) + 2 * (a + D / 2);
            ar = (b + D) * (a + D / 2) - dd * (a - cc);
            text = P + "=Vc * ((" + B0 + " + D) + 2 * (" + A0 + " + D / 2)) * D) + (Qu * ((" + B0 + " + D) * (" + A0 +
                   " + D / 2) - " + D0 + " * (" + A0 + " - " + C0 + "))) =";
        } else {
            b0 = 2 * (b + D) + 2 * (a + D);
            ar = (b + D) * (a + D) - dd * (a - cc);
            text = P + "=Vc * (2 * (" + B0 + " + D) + 2 * (" + A0 + " + D)) * D) + (Qu * ((" + B0 + " + D) * (" + A0 +
                   " + D) - " + D0 + " * (" + A0 + " - " + C0 + "))) =";
        }
        break;
    }
}

} // namespace

FootingDesignOutcome DesignCombinedFooting(const FootingDesignInput& in)
{
    FootingDesignOutcome out;
    Sheet sh{out.sheet};
    FootingGroupRecord g = in.group;
    sh.title("FOOTING DESIGN");
    sh.title("COMBINED FOOTING");
    if (in.recordNo == 0) return out;
    sh.title("  " + Name20(g));
    const std::string name20 = Name20(g);
    const DesignValues v = TakeDesignValues(g, 2);
    out.setsBearingCapacity = true;
    out.bearingCapacity = v.qa;
    auto stop = [&](const std::string& message) {
        out.result = 2;
        out.message = message;
        return out;
    };
    const double pu1 = g.Pu * 1000.0, pu2 = g.MuxPu2 * 1000.0;
    float A = g.FootingA, B = g.FootingB;
    const float c = v.cover;
    float d = g.FootingH > 0 ? g.FootingH - c : g.FootingH;
    float cx1 = g.Cx1, cy1 = g.Cy1, cx2 = g.Cx2, cy2 = g.Cy2;
    if (A == 0) A = 2 * (cy1 > cy2 ? cy1 : cy2);
    const ColumnSection& c1 = in.columns[0];
    const ColumnSection& c2 = in.columns[1];
    if (ColumnDimsMissing(c1) || ColumnDimsMissing(c2)) return stop(FootingDesignText(FtInputColumnDimension));
    if (!SettingsUsable(v)) return stop(Refusal(FtBadSettings, g));
    for (const ColumnSection* col : {&c1, &c2})
        if (col->shape >= 5 && col->shape <= 7) return stop(Refusal(FtShapeNotOnFooting, g));
    if (in.bars.empty()) return stop(Refusal(FtNoBars, g));
    if (v.minCount < 2) return stop(Refusal(FtMinBarCount, g));
    if (!(pu1 + pu2 > 0)) return stop(Refusal(FtNoCombinedLoad, g));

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
    const float p1s = static_cast<float>(pu1 / v.lf), p2s = static_cast<float>(pu2 / v.lf);
    const int16_t steelKind = quantities::GetSteelKind(static_cast<int>(rt::RoundHalfEven(v.fy)));
    const double beta1 = Beta1(v.fc);
    const float rowb = static_cast<float>(BalancedRatio(v.fc, v.fy, beta1));
    const float facRowmax = in.maxRatioFactor == 0 ? 0.5f : in.maxRatioFactor;
    const float rowMax = facRowmax * rowb;
    sh.heading("CALCULATIONS", "============");
    sh.line("BETA1 = " + SheetMasked(beta1, "######.###"));
    sh.line("Rowb  = (0.85 * Fc / FY) * BETA1  * (6100 / (6100 + FY))=" + SheetMasked(rowb, "######.####"));
    sh.line("RowMax  = FacRowmax  * Rowb =" + SheetNumber(facRowmax) + "*" + SheetMasked(rowb, "######.####") + "=" +
            SheetMasked(rowMax, "######.####"));
    sh.line("Service load for Column 1 =Pu1/LF=" + SheetMasked(p1s / 1000.0, "######.##") + " ton");
    sh.line("Service load for Column 2 =Pu2/LF=" + SheetMasked(p2s / 1000.0, "######.##") + " ton");

    const float ex1 = static_cast<float>((cx2 - cx1) * pu2 / (pu2 + pu1));
    const float P = p1s + p2s;
    float e = 0, Bd = 0;
    const float wB1 = WidthAlongB(c1), wB2 = WidthAlongB(c2);
    const float a1 = c1.dims[0], a2 = c2.dims[0];
    bool atLength = false;   // the next pass starts at the length step
    if (planDesign) {
        const float area = P / v.qa;
        sh.line("Area = P / SoilBcapcity!=" + SheetMasked(area, "######.##") + "  cm2");
        Bd = (ex1 + cx1) * 2;
        if (!(Bd > 0)) return stop(FootingDesignText(FtCheckYourData));
        float Ad = area / Bd;
        Ad = RoundUpToStep(5, Ad);
        Bd = RoundUpToStep(5, Bd);
        A = (a1 < a2 ? a2 : a1) + (d + c) * 2;
        if (A < Ad) A = Ad;
        atLength = true;
    } else {
        e = ex1 + cx1 - B / 2;
        sh.line("B= " + SheetMasked(B, "###.##") + " cm");
        sh.line("A= " + SheetMasked(A, "###.##") + " cm");
        float y1, x1, y2, x2;
        Extents(c1, y1, x1);
        Extents(c2, y2, x2);
        bool fits = true;
        if ((y1 != 0 || x1 != 0) && (static_cast<float>(y1 + d) > A || static_cast<float>(x1 + d) > B)) fits = false;
        if (fits && (y2 != 0 || x2 != 0) && (static_cast<float>(y2 + d) > A || static_cast<float>(x2 + d) > B))
            fits = false;
        if (fits && !(A >= std::max(y1, y2) && static_cast<float>(x2 / 2 + cx2) <= B)) fits = false;
        if (!fits) return stop(FootingDesignText(FtCheckYourData));
    }
    const float givenB = B;

    std::array<float, 4> Q{};
    float qu = 0, D = 0, mcol = 0, mmid = 0, x0 = 0;
    for (int pass = 0;; ++pass) {
        if (pass >= MaxPasses) return stop(FootingDesignText(FtCheckYourData));
        if (atLength) {
            // A given plan keeps its length; its eccentricity follows it.
            B = planDesign ? Bd : givenB;
            if (static_cast<float>(cx2 + wB2 / 2) > B) B = cx2 + wB2 / 2;
            if (!planDesign) e = ex1 + cx1 - B / 2;
            sh.line("Ex1 = PU2 * (Cx2 - Cx1) / (PU1 + PU2)= " + SheetMasked(ex1, "###.##") + " cm");
            sh.line("B=(Ex1 + Cx1) * 2 = " + SheetMasked(B, "###.##") + " cm");
            sh.line("A=Area / B = " + SheetMasked(A, "###.##") + " cm");
        }
        atLength = true;
        const float AB = A * B;
        const double I = static_cast<double>(B) * B * B * (A / 12.0);
        const double pe = static_cast<double>(P) * e;
        Q[0] = Q[1] = static_cast<float>(P / AB - (B / 2.0) * pe / I);
        Q[2] = Q[3] = static_cast<float>(P / AB + (B / 2.0) * pe / I);
        sh.line("AB = a * B = " + SheetNumber(AB));
        sh.line("P = P1 + P2 = " + SheetMasked(P / 1000.0, "#####.##") + " ton");
        for (int k = 0; k < 4; ++k)
            sh.line("Q(" + std::to_string(k + 1) + ") = P / AB =" + SheetMasked(Q[static_cast<std::size_t>(k)], "##.##") +
                    " kg/cm2");
        {
            std::string corners, values;
            for (int k = 0; k < 4; ++k)
                if (Q[static_cast<std::size_t>(k)] > v.qa) {
                    if (!corners.empty()) { corners += ","; values += ","; }
                    corners += std::to_string(k + 1);
                    values += SheetMasked(Q[static_cast<std::size_t>(k)], "##.##");
                }
            if (!corners.empty())
                return stop(FootingDesignText(FtPressureExceeds) + corners + "\n" + values + " " +
                            FootingDesignText(FtExceed) + " " + rt::NumText(v.qa) + " " + FootingDesignText(FtKgPerCm2) +
                            "\n" + FootingDesignText(FtChangeDimensionFor) + "  " + name20);
            for (int k = 0; k < 4; ++k)
                if (Q[static_cast<std::size_t>(k)] < 0) {
                    if (!corners.empty()) corners += ",";
                    corners += std::to_string(k + 1);
                }
            if (!corners.empty())
                return stop(FootingDesignText(FtTensionStresses) + corners + "\n" +
                            FootingDesignText(FtChangeDimensionFor2) + " " + name20);
        }
        float qmax = Q[0];
        for (int k = 1; k < 4; ++k)
            if (qmax < Q[static_cast<std::size_t>(k)]) qmax = Q[static_cast<std::size_t>(k)];
        sh.line("Max stress  Q= " + SheetMasked(qmax, "##.##") + " kg/cm2");

        // Shears and moments along the footing.
        sh.line("CALCULATE BENDING MOMENT And SHEAR FORCE");
        qu = qmax * v.lf;
        const double quA = static_cast<double>(qu) * A;
        const float v1l = static_cast<float>(quA * (cx1 - wB1 / 2.0));
        const float v1r = static_cast<float>(quA * (wB1 / 2.0 + cx1) - pu1);
        const float v2l = static_cast<float>(quA * (cx2 - wB2 / 2.0) - pu1);
        const float v2r = static_cast<float>(quA * (wB2 / 2.0 + cx2) - (pu1 + pu2));
        float vmax = std::fabs(v1l);
        for (float vv : {v1r, v2l, v2r})
            if (std::fabs(vv) >= vmax) vmax = std::fabs(vv);
        sh.line("Ultimate Max stress  Qu= " + SheetMasked(qu, "##.##") + " kg/cm2");
        sh.line("V1LT =" + SheetMasked(v1l / 1000.0, "######.##") + " ton");
        sh.line("V1RT =" + SheetMasked(v1r / 1000.0, "######.##") + " ton");
        sh.line("V2LT =" + SheetMasked(v2l / 1000.0, "######.##") + " ton");
        sh.line("V2RT =" + SheetMasked(v2r / 1000.0, "######.##") + " ton");
        sh.line("Max beam shear Vmax = " + SheetMasked(vmax / 1000.0, "######.##") + " ton");
        const float m1l = static_cast<float>(std::fabs(quA * std::pow(cx1 - wB1 / 2.0, 2) / 2));
        const float m1r = static_cast<float>(std::fabs(quA * std::pow(wB1 / 2.0 + cx1, 2) / 2 - pu1 * wB1 / 2.0));
        const float m2l =
            static_cast<float>(std::fabs(quA * std::pow(cx2 - wB2 / 2.0, 2) / 2 - (cx2 - cx1 - wB2 / 2.0) * pu1));
        const float m2r = static_cast<float>(std::fabs(quA * std::pow(wB2 / 2.0 + cx2, 2) / 2 -
                                                       (cx2 - cx1 + wB2 / 2.0) * pu1 - pu2 * wB2 / 2.0));
        mcol = m1l;
        for (float m : {m1r, m2l, m2r})
            if (m >= mcol) mcol = m;
        x0 = static_cast<float>(pu1 / quA);
        mmid = static_cast<float>(std::fabs(quA * std::pow(static_cast<double>(x0), 2) / 2 - (x0 - cx1) * pu1));
        sh.line("Max B.M under columns =" + SheetMasked(mcol / 100000.0, "########.##") + " ton.m");
        sh.line("Location of Max B.M between columns from left=" + SheetMasked(x0, "#####.#") + " cm");
        sh.line("Max B.M between columns =" + SheetMasked(mmid / 100000.0, "########.##") + " ton.m");
        const float vc = static_cast<float>(0.53 * 0.85 * std::sqrt(static_cast<double>(v.fc)));
        D = static_cast<float>(vmax / (quA + static_cast<double>(A) * vc));
        if (static_cast<float>(2 * D + a2) > A) {
            A = 2 * D + a2;
            continue;
        }
        if (static_cast<float>(2 * D + a1) > A) {
            A = 2 * D + a1;
            continue;
        }
        break;
    }
    sh.empty();
    sh.plain("Depth for beam shear  ");
    sh.plain("--------------------  ");
    sh.plain("D = vmax / (Qu*a + Vc * a)= " + SheetMasked(D, "###.##") + " cm");
    if (!planDesign && D > d) return stop(FootingDesignText(FtUnsafeBeamShearFor) + name20);
    A = RoundUpToStep(5, A);
    D = RoundUpToStep(5, D);
    cy1 = cy2 = A / 2;

    // Punching under each column.
    sh.empty();
    sh.plain("Punching shear");
    sh.plain("------------- ");
    const double vcp = 1.06 * 0.85 * std::sqrt(static_cast<double>(v.fc));
    double ps1 = 0, ps2 = 0, b0 = 0, ar = 0;
    std::string text1, text2;
    const float g1 = cx1 - wB1 / 2;
    for (;;) {
        Punching(1, c1, D / 2 >= g1 ? 1 : 2, D, b0, ar, text1);
        ps1 = vcp * b0 * D - qu * ar;
        if (!(ps1 < pu1)) break;
        D += 2;
        if (D > MaxDepth) return stop(FootingDesignText(FtCheckYourData));
    }
    const float g2 = B - (cx2 + wB2 / 2);
    for (;;) {
        Punching(2, c2, D / 2 >= g2 ? 1 : 2, D, b0, ar, text2);
        ps2 = vcp * b0 * D - qu * ar;
        if (!(ps2 < pu2)) break;
        D += 2;
        if (D > MaxDepth) return stop(FootingDesignText(FtCheckYourData));
    }
    const float hreq = RoundUpToStep(5, D + c);
    if (static_cast<float>(d + c) < hreq) d = hreq - c;
    g.FootingA = A;
    g.FootingB = B;
    g.FootingH = d + c;
    g.Footingd = 10;
    out.writes.push_back(g);
    sh.plain(" Final footing dimension");
    sh.plain("A=" + SheetNumber(A) + " cm");
    sh.plain("B=" + SheetNumber(B) + " cm");
    sh.plain("H=" + SheetNumber(d + c) + " cm");
    sh.plain(text1 + SheetMasked(ps1 / 1000.0, "######.###") + " ton");
    sh.plain("Ps1 > Pu1    O.K ");
    sh.plain(text2 + SheetMasked(ps2 / 1000.0, "######.###") + " ton");
    sh.plain("Ps2 > Pu2    O.K ");
    if (D < v.minDepth) D = v.minDepth;
    if (D < d) D = d;

    // Steel.
    sh.empty();
    sh.plain("CALCULATE STEEL AREA IN BOTH DIRECTION");
    sh.plain("--------------------------------------");
    sh.plain("Steel area in Y-Direction");
    float L = 0;
    {
        float vals[4] = {0, 0, 0, 0};
        const float cys[2] = {cy1, cy2};
        for (int k = 0; k < 2; ++k) {
            const ColumnSection& col = in.columns[static_cast<std::size_t>(k)];
            if (col.shape < 1 || col.shape > 4) continue;
            const float wa = WidthAcross(col);
            const float left = cys[k] - wa / 2;
            vals[2 * k] = left;
            vals[2 * k + 1] = A - left - wa;
        }
        L = vals[0];
        for (int i = 1; i < 4; ++i)
            if (L < vals[i]) L = vals[i];
    }
    auto ratioArea = [&](double m, double w, float& area) {
        double rho = 0;
        if (!FlexuralRatio(v.k, v.fc, v.fy, m, w, D, rho)) return false;
        if (rho < v.rhoMin) rho = v.rhoMin;
        area = static_cast<float>(rho * D * w);
        return true;
    };
    const float mux = static_cast<float>(static_cast<double>(qu) * L * L / 2 * B);
    float ast = 0, ast1 = 0, ast2 = 0;
    if (!ratioArea(mux, B, ast)) return stop(Refusal(FtSectionFails, g));
    sh.plain("Mux = (Qu * L ^ 2 / 2) * B= " + SheetMasked(mux / 100000.0, "####.##") + " ton.m");
    sh.plain("ROW=(0.85 * Fc/FY)*(1-Abs((1-((2.61*Mux)/(Fc*B*D^2))))^(1/2)) ");
    sh.plain("IF ROW < ROW min  take ROW min");
    sh.plain("ROW= " + SheetMasked(v.rhoMin, "###.####"));
    sh.plain("AST=ROW*B*D= " + SheetMasked(v.rhoMin, "###.####") + "*" + SheetNumber(B) + "*" + SheetMasked(D, "####.#") +
             "=" + SheetMasked(ast, "####.#") + " cm^2");
    sh.empty();
    sh.plain("Steel area in X-Direction");
    sh.empty();
    const float muy1 = mcol, muy2 = mmid;
    if (!ratioArea(muy1, A, ast1)) return stop(Refusal(FtSectionFails, g));
    sh.plain("Muy1 = (qu * W ^ 2 / 2) * A= " + SheetMasked(muy1 / 100000.0, "####.##") + " ton.m");
    sh.plain("R0W=(0.85*Fc/FY)*(1-Abs((1-((2.61*Muy1)/(Fc*A*D^2))))^(1/2)) ");
    sh.plain("IF ROW < ROW min  take ROW min");
    sh.plain("ROW= " + SheetMasked(v.rhoMin, "###.####"));
    sh.plain("AST=ROW*A*D=" + SheetMasked(v.rhoMin, "###.####") + "*" + SheetNumber(A) + "*" + SheetMasked(D, "####.#") +
             "=" + SheetMasked(ast1, "####.#") + " cm^2");
    if (!ratioArea(muy2, A, ast2)) return stop(Refusal(FtSectionFails, g));
    sh.plain("Muy2 = (qu * W ^ 2 / 2) * A= " + SheetMasked(muy2 / 100000.0, "####.##") + " ton.m");
    sh.plain("R0W=(0.85*Fc/FY)*(1-Abs((1-((2.61*Muy2)/(Fc*A*D^2))))^(1/2)) ");
    sh.plain("IF ROW < ROW min  take ROW min");
    sh.plain("ROW=" + SheetMasked(v.rhoMin, "###.####"));
    sh.plain("AST=ROW*A*D=" + SheetMasked(v.rhoMin, "###.####") + "*" + SheetNumber(A) + "*" + SheetMasked(D, "####.#") +
             "= " + SheetMasked(ast2, "####.#") + " cm^2");

    const BarChoice s1 = ChooseBarsAcrossWidth(ast1, A, c, v.minCount, v.firstDiameter, v.minSpacing, in.bars);
    if (!s1.ok) return stop(Refusal(FtNoBars, g));
    BarChoice s3;
    if (v.barShape == 2) ast2 -= s1.provided;
    if (ast2 > 0) {
        s3 = ChooseBarsAcrossWidth(ast2, A, c, v.minCount, v.firstDiameter, v.minSpacing, in.bars);
        if (!s3.ok) return stop(Refusal(FtNoBars, g));
    } else {
        ast2 = 0;
    }
    const BarChoice s2 = ChooseBarsAcrossWidth(ast, B, c, v.minCount, v.firstDiameter, v.minSpacing, in.bars);
    if (!s2.ok) return stop(Refusal(FtNoBars, g));

    float leg = v.anchor;
    if (static_cast<float>(D - 2 * c) < leg) leg = D - 2 * c;
    float len1 = 0, len2 = 0, len3 = 0;
    if (v.barShape == 1) {
        len1 = (B - 2 * c) + 2 * leg;
        len2 = (A - 2 * c) + 2 * leg;
        len3 = B - 2 * c;
    } else if (v.barShape == 2 || v.barShape == 3) {
        len1 = 2 * (B - 2 * c) + 2 * (D - 2 * c) + 2 * BarEndExtension;
        len2 = 2 * (A - 2 * c) + 2 * (D - 2 * c) + 2 * BarEndExtension;
        len3 = cx2 - cx1;
    }
    if (planDesign) g.FootingH = d + c;
    g.MomentX = mux / 100000.0f;
    g.MomentY = muy1 / 100000.0f;
    g.MomentYBetween = muy2 / 100000.0f;
    g.AsRequired = {ast1, ast, ast2};
    g.AsProvided = {s1.provided, s2.provided, s3.provided};
    g.SoilStresses = Q;
    const BarChoice* sets[3] = {&s1, &s2, &s3};
    const float lens[3] = {len1, len2, len3};
    for (std::size_t k = 0; k < 3; ++k) {
        g.BarCounts[k] = static_cast<int16_t>(sets[k]->count);
        g.BarDiameters[k] = sets[k]->diameter;
        g.BarLengths[k] = beams::RoundedUpValue(lens[k]);
        g.BarSpacings[k] = std::floor(static_cast<float>(sets[k]->spacing));
    }
    g.BarSteelKind = steelKind;
    if (v.barShape == 1) {
        g.BarCounts[0] = static_cast<int16_t>(2 * s1.count);
        g.BarCounts[1] = static_cast<int16_t>(2 * s2.count);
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
