/*
 * Gives the footing designs their common arithmetic, texts and refusals. The settings of a group
 * are first flattened into design values for one footing kind; a moment then becomes a steel ratio
 * and an area, and the area a count and diameter of bars. Fc and Fy are divisors along that path,
 * so the check of the settings has to come before it. Nothing is kept between calls: the message
 * texts are loaded from the prompts each time, with English ones built in for lines that are
 * absent or blank.
 */
#include "foundations/FootingDesign.h"
#include "foundations/FootingDesignSupport.h"
#include "foundations/FootingSteps.h"

#include "beams/SheetFormat.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "shell/Prompts.h"
#include "state/Prompts.h"

#include <cmath>

namespace foundations {

std::string ColumnShapeName(int shape)
{
    switch (shape) {
    case 1: return "Rectangle";
    case 2: return "Circle";
    case 3: return "Tee";
    case 4: return "L";
    default: return "";
    }
}

int ColumnShapeDimCount(int shape)
{
    // Indexed by shape - 1, so a tee (3) has five sizes and a circle (2) one. An unknown shape
    // gives 0, which makes the loops over the sizes below do nothing.
    static const int counts[7] = {2, 1, 5, 4, 4, 5, 4};
    return shape >= 1 && shape <= 7 ? counts[shape - 1] : 0;
}

std::string SheetNumber(double v) { return platform::Str(static_cast<float>(v)) + " "; }

std::string SheetMasked(double v, const char* mask) { return beams::FormatNo(static_cast<float>(v), mask); }

std::string SheetRounded(double v, const char* mask)
{
    // The mask cuts, so the rounding has to come first: with two decimals 2.678 becomes 268 / 100
    // and prints as 2.68, where the mask alone would show 2.67.
    const basedll::NumberField field = basedll::NumberField::of(mask);
    const double scale = std::pow(10.0, static_cast<double>(field.decimals));
    return SheetMasked(std::round(v * scale) / scale, mask);
}

double Beta1(double fc)
{
    // Falls by 0.05 for each 70 of fc above 280 and stops at 0.65: fc 350 gives 0.80, and the
    // floor is reached at 560.
    double b = fc > 280 ? 0.85 - 0.05 * (fc - 280) / 70 : 0.85;
    return b < 0.65 ? 0.65 : b;
}

double BalancedRatio(double fc, double fy, double beta1) { return (0.85 * fc / fy) * beta1 * (6100 / (6100 + fy)); }

BarChoice ChooseBarsAcrossWidth(double required, double width, double cover, int minCount, float firstDiameter,
                                double minSpacing, const beams::BarList& bars)
{
    BarChoice c;
    // Two bars are the least that have a spacing, as it is divided by n - 1 below; the result then
    // keeps ok false.
    if (bars.empty() || minCount < 2) return c;
    float diameter = firstDiameter;
    // The bound ends the search even if the catalogue kept offering a next diameter.
    for (int guard = 0; guard <= bars.count() + 1; ++guard) {
        float provided = 0, chosen = diameter;
        int n = 0, index = 0;
        beams::SelectBarsForArea(minCount, diameter, 0.0f, bars, provided, n, chosen, static_cast<float>(required),
                                 index);
        if (index == 0 || n < 2) return c;
        diameter = chosen;
        c.count = n;
        c.diameter = chosen;
        c.provided = provided;
        // Between n bars lie n - 1 gaps: width 200, cover 7.5 and 6 bars give 185 / 5 = 37 cm
        // between centres.
        c.spacing = (width - 2 * cover) / (n - 1);
        c.ok = true;
        if (c.spacing >= minSpacing) return c;
        float maxD = 0, next = 0, area = 0, nextArea = 0;
        int more = 0, pos = 0;
        beams::NextBarDiameter(maxD, diameter, next, area, nextArea, more, pos, bars);
        // With no larger diameter left, the crowded choice is still returned with ok true, so a
        // caller that cares about the minimum distance has to compare the spacing itself.
        if (!more) {
            c.provided = static_cast<float>(n * static_cast<double>(area));
            return c;
        }
        diameter = next;
    }
    return c;
}

// Moment at the fixed end of a strip under uniform pressure, qu L^2 / 2 times the width: qu 2,
// length 100 and width 100 give 1,000,000. The product is formed in double and narrowed once at
// the end.
float CantileverMoment(float qu, float length, float width)
{
    return static_cast<float>(static_cast<double>(qu) * length * length / 2.0 * width);
}

// Two depths are taken: depth decides the ratio the moment needs, areaDepth turns that ratio into
// an area. If the section cannot carry the moment, the function returns before carried, ratio and
// area are set, so check carried first.
FootingFlexure SteelForMoment(const detail::DesignValues& v, float moment, float width, float depth, float areaDepth)
{
    FootingFlexure r;
    r.moment = moment;
    r.depth = depth;
    r.areaDepth = areaDepth;
    double rho = 0;
    if (!detail::FlexuralRatio(v.k, v.fc, v.fy, moment, width, depth, rho)) return r;
    // The minimum ratio is a lower bound, so a small or zero moment still gets steel: 0.0018 with
    // areaDepth 50 and width 100 gives 9 cm2.
    if (rho < v.rhoMin) rho = v.rhoMin;
    r.carried = true;
    r.ratio = rho;
    r.area = static_cast<float>(areaDepth * rho * width);
    return r;
}

std::string FootingDesignText(FootingText t)
{
    // Ordered as the FootingText enum, with an unused entry 0. A new text needs its place in both,
    // or later messages shift.
    static const char* fallback[FtTextCount + 1] = {
        "",
        "Input column dimension",
        "Check your data",
        "Pressure exceeds safe bearing capacity at corner(s):",
        "exceed",
        "Kg/cm^2",
        "Change footing dimension",
        "Tension stresses at corner(s):",
        "Unsafe beam shear, increase footing depth",
        "Unsafe punching shear, set footing depth(H) >=",
        "Change footing dimension for",
        "Change footing dimension  for",
        "Unsafe beam shear, increase footing depth for",
        "The settings of this footing group need a load factor, a bearing capacity, Fc and Fy above 0. Group:",
        "The bar catalogue lists no bar diameter; the footing cannot be given bars. Group:",
        "The least bar count of the footing settings must be 2 or more. Group:",
        "A column of shape 5, 6 or 7 cannot stand on a footing; give it a rectangle, circle, tee or L section. Group:",
        "The pile needs a diameter, a surface friction and a tie spacing above 0, and a cap with 2 or more bars. Group:",
        "The two column loads of the combined footing add up to 0. Group:",
        "The section fails: the footing is too thin for its moment; give a larger depth. Group:",
        "The footing group has no load (Pu = 0); enter its load in the main data. Group:",
        "The calculation sheet of the footing group could not be written. Group:",
        "The footing group could not be written; the file keeps its stored data. Group:",
        "rounded up to a whole 5 cm",
        "the footing reaches the outer face of column 2 (Cx2 + b2 / 2)",
        "the given length",
        ("Input column dimension: %1 of column %2 is 0; give the column's size in the column data of the group, or "
         "link a designed neck group. Group:"),
    };
    const int k = static_cast<int>(t);
    if (k < 1 || k > FtTextCount) return {};
    // The texts lie in three separate runs of prompt lines, so k is turned into a position within
    // its run: FtLengthGiven is 25, which becomes 3 in the run starting at FootingTextSecondLine.
    // The fallback table is still indexed by k itself.
    int i = k, first = FootingTextFirstLine, count = FtFirstRunCount;
    if (k > FtSecondRunCount) {
        i = k - FtSecondRunCount;
        first = FootingTextThirdLine;
        count = FtTextCount - FtSecondRunCount;
    } else if (k > FtFirstRunCount) {
        i = k - FtFirstRunCount;
        first = FootingTextSecondLine;
        count = FtSecondRunCount - FtFirstRunCount;
    }
    state::PromptArray p = shell::LoadFormPrompts("GNRL", first, count);
    if (static_cast<std::size_t>(i) < p.size() && !platform::Trim(p[static_cast<std::size_t>(i)]).empty())
        return p[static_cast<std::size_t>(i)];
    return fallback[k];
}

namespace detail {

std::string Name20(const FootingGroupRecord& g)
{
    std::string s = g.GroupName;
    s.resize(20, ' ');
    return s;
}

// kind counts from 1 and picks the entry of the per-kind arrays (bar count, diameter, depth,
// percentage); the other values are shared by all kinds.
DesignValues TakeDesignValues(const FootingGroupRecord& g, int kind)
{
    const structure::FootingSettingsRecord& s = g.Settings;
    const std::size_t k = static_cast<std::size_t>(kind - 1);
    DesignValues v;
    v.qa = s.BearingCapacity;
    v.cover = s.SteelCover;
    v.anchor = s.AnchorLength[1];
    v.k = s.MaxConcStress;
    v.minSpacing = s.MinBarsDistance;
    v.lf = s.LoadFactor;
    v.minCount = s.MinBarsQnt[k];
    v.firstDiameter = s.MinBarsDiam[k];
    v.minDepth = s.MinDepth[k];
    v.minPerc = s.MinPercArea[k];
    // The setting is a percentage and the designs compare ratios: 0.18 becomes 0.0018.
    v.rhoMin = s.MinPercArea[k] / 100.0f;
    v.barShape = structure::UsedBarShape(s, kind);   // 0 is read as open bars, as the drawing reads it
    v.fc = s.ConcreteFc;
    v.fy = s.SteelFy[0];
    return v;
}

bool SettingsUsable(const DesignValues& v) { return v.lf > 0 && v.qa > 0 && v.fc > 0 && v.fy > 0; }

std::string Refusal(FootingText t, const FootingGroupRecord& g) { return FootingDesignText(t) + " " + g.name(); }

// Reports just the first size that is 0, in the order a to e: a rectangle with a = 40 and b = 0 is
// refused for b. Sizes the shape does not use are not looked at.
std::string ColumnSizeRefusal(const ColumnSection& c, int k, const FootingGroupRecord& g)
{
    const int n = ColumnShapeDimCount(c.shape);
    for (int i = 0; i < n; ++i) {
        if (c.dims[static_cast<std::size_t>(i)] != 0.0f) continue;
        std::string text = FootingDesignText(FtColumnSizeMissing);
        const auto put = [&text](const std::string& key, const std::string& value) {
            // The text may come from the prompts, so a missing placeholder is passed over instead
            // of letting replace throw.
            const std::size_t at = text.find(key);
            if (at != std::string::npos) text.replace(at, key.size(), value);
        };
        put("%1", std::string(1, static_cast<char>('a' + i)));
        put("%2", std::to_string(k));
        return text + " " + g.name();
    }
    return {};
}

void WriteColumnLines(Sheet& sh, const ColumnSection& c)
{
    static const char* labels[5] = {"a = ", "b = ", "c = ", "d = ", "e = "};
    const int n = ColumnShapeDimCount(c.shape);
    for (int i = 0; i < n; ++i) sh.line(std::string(labels[i]) + SheetNumber(c.dims[static_cast<std::size_t>(i)]) + " cm");
}

bool FlexuralRatio(double kFactor, double fc, double fy, double mu, double width, double depth, double& rho)
{
    const double inner = 1 - 2.61 * mu / (fc * width * depth * depth);
    // Written as a negated test so that NaN is refused too, as when moment and depth are both 0.
    // rho is left untouched on false.
    if (!(inner >= 0)) return false;
    // Example: mu 1,000,000, fc 250, width 100 and depth 50 give inner 0.958; with kFactor 0.85
    // and fy 4000 the ratio is about 0.0011.
    rho = static_cast<float>((kFactor * fc / fy) * (1 - std::sqrt(inner)));
    return true;
}

} // namespace detail

} // namespace foundations
