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

// Edge distances from the column face to the footing edges along A (LY) and along B (LX).
void EdgeDistances(int shape, const std::array<float, 5>& dm, bool centred, float A, float B, float cx, float cy,
                   float& ly, float& lx)
{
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
    switch (shape) {
    case 1: alongA = dm[0]; alongB = dm[1]; break;
    case 2: alongA = dm[0]; alongB = dm[0]; break;
    case 3: alongA = dm[1] + dm[3]; alongB = dm[0]; break;
    case 4: alongA = dm[1]; alongB = dm[0]; break;
    default: alongA = alongB = 0; break;
    }
}

} // namespace

FootingDesignOutcome DesignIsolatedFooting(const FootingDesignInput& in)
{
    FootingDesignOutcome out;
    Sheet sh{out.sheet};
    FootingGroupRecord g = in.group;
    out.result = 1;
    sh.title("FOOTING DESIGN");
    sh.title("ISOLATED FOOTING");
    sh.title("  " + Name20(g));
    if (in.recordNo == 0) return out;

    const DesignValues v = TakeDesignValues(g, 1);
    out.setsBearingCapacity = true;
    out.bearingCapacity = v.qa;
    const ColumnSection& col = in.columns[0];
    auto stop = [&](const std::string& message) {
        out.result = 2;
        out.message = message;
        return out;
    };
    if (ColumnDimsMissing(col)) return stop(FootingDesignText(FtInputColumnDimension));
    if (!SettingsUsable(v)) return stop(Refusal(FtBadSettings, g));
    if (col.shape >= 5 && col.shape <= 7) return stop(Refusal(FtShapeNotOnFooting, g));
    if (in.bars.empty()) return stop(Refusal(FtNoBars, g));
    if (v.minCount < 2) return stop(Refusal(FtMinBarCount, g));

    const int s = col.shape;
    const std::array<float, 5>& dm = col.dims;
    const float a = dm[0], b = dm[1], dd = dm[3];
    const float pu = g.Pu, mux = g.MuxPu2, muy = g.Muy;
    float A = g.FootingA, B = g.FootingB, H = g.FootingH;
    const float c = v.cover;
    float d = H > 0 ? H - c : H;
    const float cx = g.Cx1, cy = g.Cy1;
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

    const bool sizing = A == 0 || B == 0;
    const float P = pu / v.lf;
    const int16_t steelKind = quantities::GetSteelKind(static_cast<int>(rt::RoundHalfEven(v.fy)));
    const double beta1 = Beta1(v.fc);
    const float rowb = static_cast<float>(BalancedRatio(v.fc, v.fy, beta1));
    const float rowMax = 0.5f * rowb;
    sh.heading("CALCULATIONS", "============");
    sh.line("BETA1 = " + SheetMasked(beta1, "######.####"));
    sh.line("Rowb  = (0.85 * Fc / FY) * BETA1  * (6100 / (6100 + FY))=" + SheetMasked(rowb, "######.####"));
    sh.line("RowMax  = FacRowmax  * Rowb =" + SheetNumber(0.5) + "*" + SheetMasked(rowb, "######.####") + "=" +
            SheetMasked(rowMax, "######.####"));
    sh.line("Service load=Pu/LF=" + SheetMasked(P, "####.##") + " ton");

    float alongA = 0, alongB = 0;
    Extents(s, dm, alongA, alongB);
    if (sizing) {
        const float ar = static_cast<float>(P * 1000.0 / v.qa);
        sh.line("Area = P * 1000 / SoilBcapcity!= " + SheetMasked(ar, "######.##") + " cm2");
        float a1, b1;
        if (s == 1) {
            const double x = (-2.0 * (a + b) + std::sqrt(4.0 * (a + b) * (a + b) - 16.0 * (a * b - ar))) / 8.0;
            a1 = static_cast<float>(a + 2 * x);
            b1 = static_cast<float>(b + 2 * x);
        } else {
            a1 = b1 = static_cast<float>(std::sqrt(static_cast<double>(ar)));
        }
        A = RoundUpToStep(5, a1);
        B = RoundUpToStep(5, b1);
        const float minB = s == 1 ? b : a;
        if (B < minB) B = minB;
        // A footing is never narrower than its column along A either.
        if (A < alongA) A = alongA;
        sh.line("B=" + SheetMasked(b1, "###.##") + " cm");
        sh.line("A=" + SheetMasked(a1, "###.##") + " cm");
    } else {
        const bool fits = (alongA == 0 && alongB == 0) ||
                          (static_cast<float>(alongA + d) <= A && static_cast<float>(alongB + d) <= B);
        if (!fits) return stop(FootingDesignText(FtCheckYourData));
    }

    // Eccentricities.
    float ex = 0, ey = 0;
    if (!centred) {
        switch (s) {
        case 1:
        case 2:
            ey = cy - A / 2;
            ex = cx - B / 2;
            break;
        case 3: {
            const double yb = (a * b * (b / 2.0 + dd) + dd * dd * dm[4] / 2.0) / (a * b + dd * dm[4]);
            ey = static_cast<float>(cy - (b + dd) / 2.0 + yb - A / 2.0);
            ex = cx - B / 2;
            break;
        }
        case 4: {
            const double den = a * b - (a - dm[2]) * dd;
            const double yb = (a * b * b / 2.0 - (a - dm[2]) * dd * dd / 2.0) / den;
            ey = static_cast<float>(cy - b / 2.0 + yb - A / 2.0);
            const double xb = (a * a * b / 2.0 - (a - dm[2]) * dd * (dm[2] + (a - dm[2]) / 2.0)) / den;
            ex = static_cast<float>(cx - a / 2.0 + xb - B / 2.0);
            break;
        }
        default: break;
        }
    }
    // Corner pressures.
    const double pk = P * 1000.0;
    const float MX = static_cast<float>(pk * ey + (mux / v.lf) * 100000.0);
    const float MY = static_cast<float>(pk * ex + (muy / v.lf) * 100000.0);
    const float IX = static_cast<float>(static_cast<double>(B) * A * A * A / 12.0);
    const float IY = static_cast<float>(static_cast<double>(A) * B * B * B / 12.0);
    const double af = static_cast<double>(A) * B;
    const double tx = MX * (A / 2.0) / IX, ty = MY * (B / 2.0) / IY;
    std::array<float, 4> Q{static_cast<float>(pk / af + tx - ty), static_cast<float>(pk / af - tx - ty),
                           static_cast<float>(pk / af - tx + ty), static_cast<float>(pk / af + tx + ty)};
    if (ey != 0) {
        sh.line("IX=" + SheetMasked(IX, "##########.##") + " cm^4");
        sh.line("Ey = (Cy + a  / 2) - a / 2 = " + SheetMasked(ey, "######.##") + " cm");
        sh.line("MX = P * 1000 * Ey + (Mux / LF)   = " + SheetMasked(MX / 100000.0, "######.##") + " ton.m");
    }
    if (ex != 0) {
        sh.line("IY = " + SheetMasked(IY, "##########.##") + " cm^4");
        sh.line("Ex = (Cx + b  / 2) - a / 2 = " + SheetMasked(ex, "######.##") + " cm");
        sh.line("My = P * 1000 * Ex + (Muy  / LF)  = " + SheetMasked(MY / 100000.0, "######.##") + " ton.m");
    }
    static const char* qText[4] = {"Q(1)=P*1000/Area + MX * (a/2)/IX - My *(B/2)/IY= ",
                                    "Q(2)=P*1000/Area - MX * (a/2)/IX - My *(B/2)/IY= ",
                                    "Q(3)=P*1000/Area - MX * (a/2)/IX + My *(B/2)/IY= ",
                                    "Q(4)=P*1000/Area + MX * (a/2)/IX + My *(B/2)/IY= "};
    for (int i = 0; i < 4; ++i) sh.line(qText[i] + SheetMasked(Q[static_cast<std::size_t>(i)], "##.##") + " kg/cm2");

    // Soil pressure check.
    {
        std::string corners, values;
        for (int i = 0; i < 4; ++i) {
            if (Q[static_cast<std::size_t>(i)] > v.qa) {
                if (!corners.empty()) { corners += ","; values += ","; }
                corners += " " + std::to_string(i + 1);
                values += SheetMasked(Q[static_cast<std::size_t>(i)], "##.##");
            }
        }
        if (!corners.empty())
            return stop(FootingDesignText(FtPressureExceeds) + corners + "\n" + values + " " +
                        FootingDesignText(FtExceed) + " " + rt::Str(v.qa) + " " + FootingDesignText(FtKgPerCm2) +
                        "\n" + FootingDesignText(FtChangeFootingDimension));
        for (int i = 0; i < 4; ++i) {
            if (Q[static_cast<std::size_t>(i)] < 0) {
                if (!corners.empty()) corners += ",";
                corners += " " + std::to_string(i + 1);
            }
        }
        if (!corners.empty())
            return stop(FootingDesignText(FtTensionStresses) + corners + "\n" +
                        FootingDesignText(FtChangeFootingDimension));
    }
    const float qmax = *std::max_element(Q.begin(), Q.end());
    sh.line("Max stress  Q= " + SheetMasked(qmax, "##.##") + " kg/cm2");

    // Beam shear.
    const float vu = static_cast<float>(0.53 * 0.85 * std::sqrt(static_cast<double>(v.fc)));
    sh.line("Vu= 0.53 * 0.85* Sqr(Fc)= " + SheetMasked(vu, "###.##") + " kg/cm2");
    sh.heading("Depth for beam shear", "====================");
    sh.line("Critical section for beam shear at distance (d) from column face");
    float ly = 0, lx = 0;
    EdgeDistances(s, dm, centred, A, B, cx, cy, ly, lx);
    float L;
    if (static_cast<float>(lx * A) >= static_cast<float>(ly * B)) {
        L = lx;
        sh.line("Length from edge to critical section in X direction = " + SheetMasked(L, "###.##") + " cm");
    } else {
        L = ly;
        sh.line("Length from edge to critical section in Y direction = " + SheetMasked(L, "###.##") + " cm");
    }
    const float qu = qmax * v.lf;
    const float d1 = static_cast<float>(L * static_cast<double>(qu) / (qu + vu));
    sh.line("D = (Length at critical section) * Qu / (Vu + Qu )= " + SheetMasked(d1, "###.##") + " cm");

    // Punching values.
    float l1 = a, l2 = b;
    switch (s) {
    case 1: l1 = a; l2 = b; break;
    case 2: l1 = a; l2 = a; break;
    case 3: l1 = b + dd; l2 = a; break;
    case 4: l1 = b; l2 = a; break;
    default: break;
    }
    const float betac = std::max(l1, l2) / std::min(l1, l2);
    const double sqfc = std::sqrt(static_cast<double>(v.fc));
    float vc = static_cast<float>(0.53 * 0.85 * (1 + 2 / betac) * sqfc);
    const float vcMax = static_cast<float>(1.06 * 0.85 * sqfc);
    if (vcMax < vc) vc = vcMax;
    float A1, p;
    std::string a1Label = "A1 = 4 * Vc= ";
    switch (s) {
    case 2:
        A1 = static_cast<float>(Pi * vc);
        p = static_cast<float>(Pi * a);
        a1Label = "A1 = PI * Vc= ";
        break;
    case 3:
        A1 = 4 * vc;
        p = 2 * (a + b + dd);
        break;
    default:
        A1 = 4 * vc;
        p = 2 * (a + b);
        break;
    }
    const float B1 = vc * p;
    const double C1 = pu * 1000.0;
    auto solve = [&]() {
        return static_cast<float>((-B1 + std::sqrt(static_cast<double>(B1) * B1 + 4.0 * A1 * C1)) / (2.0 * A1));
    };
    auto punchingLines = [&]() {
        sh.heading("Depth for punching shear", "========================");
        sh.line("Critical section for punching shear at distance (d/2) from column face");
        sh.line("To get d for punching solve the following equation:");
        sh.line("A1*D^2 + B1*D - C=0");
        sh.line("Where:");
    };
    float D = 0;
    float dLast = 0;
    if (sizing) {
        punchingLines();
        D = solve();
        sh.line("(max/min column section length)=" + SheetMasked(betac, "###.##"));
        sh.line("If Vc > 1.06 * 0.85 * Sqr(Fc) Then Vc = 1.06 * 0.85 * Sqr(Fc) ");
        sh.line("Vc = 0.53 * 0.85 * (1 + (2 /(max/min column section length))) *  (Fc)^0.5)= " +
                SheetMasked(vc, "###.##") + "  kg/cm2");
        sh.line(a1Label + SheetMasked(A1, "###.##"));
        sh.line("B1 =  Vc * Column circumference= " + SheetMasked(B1, "#######.##"));
        sh.line("C1 = Pu * 1000 ");
        sh.line("D  = (-B1 + Sqr(B1 ^ 2 + 4 * A1 * C1)) / (2 * A1)= " + SheetMasked(D, "###.##") + " cm");
        d = RoundUpToStep(5, std::max(d1, D));
        dLast = d;
        sh.line("Footing dimension");
        sh.line("A=" + SheetNumber(A) + " cm");
        sh.line("B=" + SheetNumber(B) + " cm");
        sh.line("H=" + SheetNumber(d + c) + " cm");
        g.FootingA = A;
        g.FootingB = B;
        g.FootingH = d + c;
        g.Footingd = 10;
        out.writes.push_back(g);
    } else {
        if (d1 > d) return stop(FootingDesignText(FtUnsafeBeamShear));
        punchingLines();
        D = solve();
        sh.line(a1Label + SheetMasked(A1, "###.##"));
        sh.line("B1 =  Vc * Column circumference= " + SheetMasked(B1, "#######.##"));
        sh.line("C1 = Pu * 1000 ");
        sh.line("D = (-B1 + Sqr(B1 ^ 2 + 4 * A1 * C1)) / (2 * A1)= " + SheetMasked(D, "###.##") + "  cm");
        dLast = D;
    }

    // Punching capacity with the depth d.
    float ps;
    std::string psText;
    switch (s) {
    case 2:
        ps = static_cast<float>(Pi * (a + d) * d * vc);
        psText = "Ps = PI * (A0 + H) * H * Vc= ";
        break;
    case 3:
        ps = static_cast<float>((2.0 * (a + d) + 2.0 * (b + d + dd)) * d * vc);
        psText = "Ps = ((A0 + H) * 2 + (B0 + H + D0) * 2) * H * Vc= ";
        break;
    case 4:
        ps = static_cast<float>((2.0 * (a + d) + 2.0 * (b + d)) * d * vc);
        psText = "Ps = ((A0 + H) * 2 + (B0 + H) * 2) * H * Vc= ";
        break;
    default:
        ps = static_cast<float>((2.0 * (a + d) + 2.0 * (b + d)) * d * vc);
        psText = "Ps = ((b + H) * 2 + (a + H) * 2) * H * Vc= ";
        break;
    }
    sh.line(psText + SheetMasked(ps / 1000.0, "###.##") + " ton");
    if (pu * 1000.0 > ps) {
        D = solve();
        sh.line(a1Label + SheetMasked(A1, "###.##"));
        sh.line("B1 =  Vc * Column circumference= " + SheetMasked(B1, "#######.##"));
        sh.line("C1 = Pu * 1000 ");
        sh.line("D = (-B1 + Sqr(B1 ^ 2 + 4 * A1 * C1)) / (2 * A1)= " + SheetMasked(D, "###.##") + "  cm");
        if (!sizing)
            return stop(FootingDesignText(FtUnsafePunching) + " " + SheetMasked(D + c, "###.#"));
        dLast = D;
    }
    sh.line("Ps > Pu    O.K ");
    sh.heading("Final footing dimension", "=======================");
    sh.line("A=" + SheetNumber(A) + "  cm");
    sh.line("B=" + SheetNumber(B) + "  cm");
    const float ddw = std::max({dLast, v.minDepth, d});
    sh.line("H=" + SheetNumber(sizing ? ddw + c : d + c) + " cm");

    // Reinforcement.
    sh.heading("CALCULATE STEEL AREA IN BOTH DIRECTIONS", "======================================");
    sh.line("Steel area in Y-Direction");
    if (centred) {
        const char* t = (s == 3) ? "L = (a - (b + d)) / 2= " : (s == 4) ? "L = (A -b) / 2= " : "L = (A -a) / 2= ";
        sh.line(t + SheetNumber(ly) + " cm");
    } else {
        const char* t = (s == 3)   ? "If L < a - (Cy + (B0 + D0) / 2) Then L = a - (Cy + (B0 + D0) / 2)"
                        : (s == 4) ? "If L < A - (Cy + b/2) Then L = A - (Cy + b/2)"
                                   : "If L < A - (Cy + a/2) Then L = A - (Cy + a/2)";
        sh.line(t);
        sh.line("L = " + SheetNumber(ly) + " cm");
    }
    const float muxD = static_cast<float>(qu * static_cast<double>(ly) * ly / 2.0 * B);
    double rhoY = 0;
    if (!FlexuralRatio(v.k, v.fc, v.fy, muxD, B, ddw, rhoY)) return stop(Refusal(FtSectionFails, g));
    if (rhoY < v.rhoMin) rhoY = v.rhoMin;
    const float asY = static_cast<float>((ddw + c) * rhoY * B);
    sh.line("Mux = (Qu * LF * L ^ 2 / 2) * B= " + SheetMasked(muxD / 100000.0, "###.##") + " ton.m");
    sh.line("R0W=(0.85 * Fc/FY)*(1-Abs((1-((2.61*Mux)/(Fc*B*D^2))))^(1/2)) ");
    sh.line("IF ROW < ROW min  take ROW min");
    sh.line("ROW= " + SheetMasked(v.rhoMin, "###.####"));
    sh.line("AST=ROW*B*D= " + SheetMasked(v.rhoMin, "###.####") + "*" + SheetNumber(B) + "*" + SheetNumber(ddw) + "=" +
            SheetMasked(asY, "###.##"));
    sh.line("Steel area in X-Direction");
    if (centred) {
        sh.line(std::string(s == 1 ? "W = (B - b) / 2= " : "W = (B - a) / 2= ") + SheetNumber(lx) + " cm");
    } else {
        sh.line(s == 1 ? "If w < B - (Cx + b / 2) Then L = B - (Cx + b / 2)"
                       : "If w < B - (Cx + a / 2) Then L = B - (Cx + a / 2)");
        sh.line("w = " + SheetNumber(lx) + " cm");
    }
    const float muyD = static_cast<float>(qu * static_cast<double>(lx) * lx / 2.0 * A);
    double rhoX = 0;
    if (!FlexuralRatio(v.k, v.fc, v.fy, muyD, A, ddw, rhoX)) return stop(Refusal(FtSectionFails, g));
    if (rhoX < v.rhoMin) rhoX = v.rhoMin;
    const float asX = static_cast<float>((ddw + c) * rhoX * A);
    sh.line("Muy = (Qu * LF * W ^ 2 / 2) * A= " + SheetMasked(muyD / 100000.0, "###.##") + " ton.m");
    sh.line("R0W=(0.85*Fc/FY)*(1-Abs((1-((2.61* Muy)/(Fc*A*D^2))))^(1/2)) ");
    sh.line("IF ROW < ROW min  take ROW min");
    sh.line("ROW= " + SheetMasked(v.rhoMin, "###.####"));
    sh.line("AST=ROW*A*D= " + SheetMasked(v.rhoMin, "###.####") + "*" + SheetNumber(A) + "*" + SheetNumber(ddw) + "=" +
            SheetMasked(asX, "###.##"));

    const BarChoice xb = ChooseBarsAcrossWidth(asX, A, c, v.minCount, v.firstDiameter, v.minSpacing, in.bars);
    const BarChoice yb = ChooseBarsAcrossWidth(asY, B, c, v.minCount, v.firstDiameter, v.minSpacing, in.bars);
    if (!xb.ok || !yb.ok) return stop(Refusal(FtNoBars, g));

    // Thickness: when the footing was sized it is the working depth plus the cover, the one the steel is for.
    const float Hf = sizing ? ddw + c : d + c;
    if (sizing) g.FootingH = Hf;
    g.MomentX = muxD / 100000.0f;
    g.MomentY = muyD / 100000.0f;
    g.AsRequired[0] = asX;
    g.AsRequired[1] = asY;
    g.AsProvided[0] = xb.provided;
    g.AsProvided[1] = yb.provided;
    g.SoilStresses = Q;
    float leg = v.anchor;
    if (Hf - 2 * c < leg) leg = Hf - 2 * c;
    float lenX = 0, lenY = 0;
    if (v.barShape == 1) {
        lenX = B - 2 * c + 2 * leg;
        lenY = A - 2 * c + 2 * leg;
    } else if (v.barShape == 2 || v.barShape == 3) {
        lenX = (B - 2 * c) * 2 + (Hf - 2 * c) * 2 + 2 * BarEndExtension;
        lenY = (A - 2 * c) * 2 + (Hf - 2 * c) * 2 + 2 * BarEndExtension;
    }
    sh.line("FINAL STEEL BARS IN Y DIRECTION");
    sh.line("QUANTITY=" + SheetNumber(yb.count) + " DIAMETER=" + SheetNumber(yb.diameter));
    sh.line("FINAL STEEL BARS IN X DIRECTION");
    sh.line("QUANTITY=" + SheetNumber(xb.count) + " DIAMETER=" + SheetNumber(xb.diameter));
    g.BarCounts[0] = static_cast<int16_t>(xb.count);
    g.BarCounts[1] = static_cast<int16_t>(yb.count);
    g.BarDiameters[0] = xb.diameter;
    g.BarDiameters[1] = yb.diameter;
    g.BarLengths[0] = beams::RoundedUpValue(lenX);
    g.BarLengths[1] = beams::RoundedUpValue(lenY);
    g.BarSpacings[0] = static_cast<float>(std::floor(xb.spacing));
    g.BarSpacings[1] = static_cast<float>(std::floor(yb.spacing));
    g.BarSteelKind = steelKind;
    g.DesignedFlag = -1;
    out.writes.push_back(g);
    out.result = 0;
    return out;
}

} // namespace foundations
