/*
 * Sizes one pile footing from its group record and writes a calculation sheet as it goes. Unusable
 * input is refused first; then the pile length follows from the load that end bearing leaves to
 * friction, and after it come the pile bars, the cap bars and the ties. The outcome carries the
 * sheet, a result code and up to two copies of the record to be written: one with the dimensions
 * alone, one with the complete design. Result 0 means designed, 1 that there is no record, 2 that
 * the design was refused with a message.
 */
#include "foundations/FootingDesign.h"
#include "foundations/FootingDesignSupport.h"

#include "platform/Numbers.h"
#include "quantities/SteelQuantities.h"
#include "shell/SmallCalcs.h"

#include <cmath>

namespace foundations {

using namespace detail;

namespace {
// Areas and friction use 22/7, which is also the factor the sheet prints in its capacity formula;
// bar spacing and tie length use the longer value below. Swapping them shifts stored results
// slightly.
constexpr double Pi7 = 22.0 / 7.0;
constexpr double Pi = 3.14159265359;
constexpr float BarEndExtension = 5.0f;

// One-bar area of a listed diameter (0 when it is not listed).
float ListedArea(const beams::BarList& bars, float diameter)
{
    for (int i = 1; i <= bars.count(); ++i)
        if (bars.diameter(i) == diameter) return bars.area(i);
    return 0;
}
} // namespace

FootingDesignOutcome DesignPileFooting(const FootingDesignInput& in)
{
    FootingDesignOutcome out;
    Sheet sh{out.sheet};
    FootingGroupRecord g = in.group;
    out.result = 1;
    sh.title("FOOTING DESIGN");
    sh.title("PILE FOOTING");
    if (in.recordNo == 0) return out;
    const structure::FootingSettingsRecord& st = g.Settings;
    int pileType = platform::CIntClamped(st.pileCap(1));
    if (pileType == 0) pileType = 1;
    sh.title("  " + Name20(g));
    const DesignValues v = TakeDesignValues(g, 3);
    out.setsBearingCapacity = true;
    out.bearingCapacity = v.qa;
    // Returns a copy of the outcome as it stands, so a refusal after the first write was queued
    // still delivers the dimensions.
    auto stop = [&](const std::string& message) {
        out.result = 2;
        out.message = message;
        return out;
    };
    const ColumnSection& col = in.columns[0];
    if (const std::string missing = ColumnSizeRefusal(col, 1, g); !missing.empty()) {
        sh.plain(missing);
        return stop(missing);
    }
    if (!SettingsUsable(v)) return stop(Refusal(FtBadSettings, g));
    if (col.shape >= 5 && col.shape <= 7) return stop(Refusal(FtShapeNotOnFooting, g));
    if (in.bars.empty()) return stop(Refusal(FtNoBars, g));

    const float f = st.SurfaceFriction;
    const float c = v.cover;
    float L = g.FootingA, B = g.FootingB, H = g.FootingH, d = g.Footingd;
    if (H == 0) H = st.pileCap(3);
    if (d == 0) d = st.pileCap(6);
    // Must follow the line above, because the default width is built on the final diameter: an
    // edge of 15 and d = 40 give 2 * 15 + 40 = 70.
    if (B == 0) B = 2 * st.pileCap(2) + d;
    const float tieSpacing = st.StirrupMaxSpacing[2];
    const int capBars = platform::CIntClamped(st.pileCap(4));
    // Written as !(x > 0) so that NaN is refused too. A spacing that rounds to 0 would later
    // divide by zero in the tie count, and a single cap bar would do so in the bar spacing.
    if (!(d > 0) || !(f > 0) || !(tieSpacing > 0) || platform::RoundHalfEven(tieSpacing) < 1 ||
        (pileType == 1 && capBars < 2))
        return stop(Refusal(FtBadPileValues, g));

    sh.empty();
    sh.heading("INPUT DATA", "==========");
    sh.line("Pu=" + SheetMasked(g.Pu, "####.##") + " ton");
    sh.line("Column dimension");
    sh.line("Type: " + ColumnShapeName(col.shape));
    WriteColumnLines(sh, col);
    sh.line("Fc= " + SheetNumber(v.fc) + " kg/cm2");
    sh.line("Fy= " + SheetNumber(v.fy) + " kg/cm2");
    sh.line("Soil bearing capacity = " + SheetNumber(v.qa) + " kg/cm2");
    sh.line("Surface friction = " + SheetNumber(f) + " kg/cm2");
    sh.line("steel cover           = " + SheetNumber(c) + " cm");
    sh.line("Load factor(LF=Pu/(Pd+Pl))= " + SheetNumber(v.lf));
    sh.line("Min percentage Ast %  = " + SheetMasked(v.minPerc, "###.####") + " %");
    sh.line("Min pile Length   =" + SheetNumber(v.minDepth));

    const int16_t steelKind = quantities::GetSteelKind(static_cast<int>(platform::RoundHalfEven(v.fy)));
    sh.heading("CALCULATIONS", "============");

    // Pile length: the load left after the end bearing of the tip is carried by friction over the shaft's
    // perimeter pi d.
    const double q = g.Pu * 1000.0;
    // Pu is in tons, hence the 1000. With d = 40, qa = 2 and a load factor of 1.5 the tip takes
    // 1257.14 * 3 = 3771.4 kg; for Pu = 60 that leaves 56228.6 kg, and a friction of 0.5 needs
    // about 894.5 cm of shaft.
    const double r = q - Pi7 * d * d * v.lf * v.qa / 4.0;
    const float lreqRaw = static_cast<float>(r / (Pi7 * d * f));
    const float lreq = shell::RoundUpToStep(5, lreqRaw);
    // The entered length is raised when needed, not shortened. It goes back into the record as
    // FootingA, so a later design of the stored record starts from the longer value.
    if (L < lreq) L = lreq;
    if (L < v.minDepth) L = v.minDepth;
    const float asMin = static_cast<float>((v.minPerc / 100.0) * Pi7 * d * d / 4.0);

    sh.plain("Footing dimension");
    sh.line("Pile diameter d= " + SheetNumber(d));
    if (lreq != L) sh.line("Required Pile length L= " + SheetMasked(lreq, "####.#") + " cm");
    sh.line("Pile length L= " + SheetMasked(L, "####.#") + " cm");
    if (pileType == 1) {
        sh.line("Cap width B=" + SheetNumber(B) + " cm");
        sh.line("Cap depth H=" + SheetNumber(H) + " cm");
    }
    g.FootingA = L;
    g.FootingB = B;
    g.FootingH = H;
    g.Footingd = d;
    out.writes.push_back(g);

    // Pile bars.
    float provided = 0, dp = 0;
    int n = 0, index = 0;
    beams::SelectBarsForArea(v.minCount, v.firstDiameter, 0.0f, in.bars, provided, n, dp, asMin, index);
    if (index == 0 || n < 1) return stop(Refusal(FtNoBars, g));
    // The area is worked out again from the chosen count and diameter, so it agrees with the bars
    // that are stored.
    const float as = static_cast<float>(n * static_cast<double>(ListedArea(in.bars, dp)));
    // Bars share the circle inside the cover: d = 40, c = 7 and 6 bars give 26 * 3.14159 / 6 =
    // 13.6 cm, stored as 13.
    const float sp = static_cast<float>((d - 2.0 * c) * Pi / n);
    // Concrete capacity of the pile's area pi d^2 / 4, and its steel.
    const double pCap = Pi7 * d * d / 4.0 * v.fc + as * static_cast<double>(v.fy);
    sh.empty();
    sh.plain("Pile concrete capacity=(22 / 7) * d^2 / 4 * Fc + AST * FY = " + SheetMasked(pCap / 1000.0, "#####.##") +
             " ton");
    sh.empty();
    sh.plain("Pile Steel area");
    sh.line("AST =" + SheetMasked(as, "###.##"));
    sh.line("PILE FINAL STEEL BARS");
    sh.line("QUANTITY=" + SheetNumber(n) + " DIAMETER=" + SheetNumber(dp));
    sh.empty();

    // Cap.
    const float dc = st.pileCap(5);
    float astx = 0, asty = 0, sx = 0, sy = 0;
    if (pileType == 1) {
        astx = asty = static_cast<float>(capBars * static_cast<double>(ListedArea(in.bars, dc)));
        // Five bars have four gaps: B = 70 and c = 5 give 60 / 4 = 15 cm.
        sx = sy = (B - 2 * c) / static_cast<float>(capBars - 1);
        sh.plain("Cap Steel area in X direction");
        sh.line("ASTX =" + SheetMasked(astx, "###.##"));
        sh.line("STEEL BARS");
        sh.line("QUANTITY=" + SheetNumber(capBars) + " DIAMETER=" + SheetNumber(dc));
        sh.empty();
        sh.plain("Cap Steel area in Y direction");
        sh.line("ASTY =" + SheetMasked(asty, "###.##"));
        sh.line("STEEL BARS");
        sh.line("QUANTITY=" + SheetNumber(capBars) + " DIAMETER=" + SheetNumber(dc));
    }
    // Bar lengths.
    const float lowerCover = st.pileCap(7);
    float l1 = 0, l2 = 0, l3 = 0;
    if (pileType == 1) {
        // A closed loop inside the cover plus two 5 cm ends: B = 70, H = 50 and c = 5 give 120 +
        // 80 + 10 = 210 cm.
        l1 = l2 = 2 * (B - 2 * c) + 2 * (H - 2 * c) + 2 * BarEndExtension;
        l3 = L + H - c - lowerCover;
    } else if (pileType == 2) {
        // With no cap to run into, the bar gets the anchor length instead. Any other pile type
        // leaves l3 at 0.
        l3 = L - lowerCover + v.anchor;
    }
    // Ties.
    const float u = L - lowerCover;
    if (!std::isfinite(u)) return stop(Refusal(FtBadPileValues, g));
    const long ui = platform::CLngClamped(u);
    const long si = platform::CLngClamped(tieSpacing);
    const long qt = ui / si;
    // A part spacing needs one more tie: 890 over 20 is 44.5 against a whole 44, so 45 ties; 900
    // over 20 is exactly 45 and stays 45.
    const float tieCount = (static_cast<double>(u) / tieSpacing == static_cast<double>(qt)) ? qt : qt + 1;

    g.MomentX = 0;
    g.MomentY = 0;
    // The three slots are cap X, cap Y and pile, in the same order in the bar arrays below.
    g.AsRequired = {astx, asty, asMin};
    g.AsProvided = {astx, asty, as};
    g.BarCounts = {static_cast<int16_t>(capBars), static_cast<int16_t>(capBars), static_cast<int16_t>(n)};
    g.BarDiameters = {dc, dc, dp};
    g.BarLengths = {beams::RoundedUpValue(l1), beams::RoundedUpValue(l2), beams::RoundedUpValue(l3)};
    g.BarSpacings = {std::floor(sx), std::floor(sy), std::floor(sp)};
    g.BarSteelKind = steelKind;
    g.TieSteelKind = 1;
    g.TieCount = tieCount;
    g.TieDiameter = st.StirrupDiam[2];
    g.TieLength = PileTieLength(d, c);
    g.TieSpacing = tieSpacing;
    // The groups window takes exactly -1 as designed and refuses to show results for any other
    // value.
    g.DesignedFlag = -1;
    out.writes.push_back(g);
    out.result = 0;
    return out;
}

// The circle inside the cover plus two 5 cm ends: d = 40 and c = 7 give 81.7 + 10 = 91.7 cm before
// rounding up. A cover that leaves no circle gives 0.
float PileTieLength(float pileDiameter, float cover)
{
    const double ring = static_cast<double>(pileDiameter) - 2.0 * cover;
    if (!(ring > 0)) return 0;
    return beams::RoundedUpValue(static_cast<float>(ring * Pi + 2 * BarEndExtension));
}

} // namespace foundations
