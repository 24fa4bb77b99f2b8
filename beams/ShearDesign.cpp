/*
 * Finds stirrup diameter and spacing span by span from the shears in the record, or checks a pair
 * the engineer gives, and lays out the shear section of the calculation sheet. DesignStirrups and
 * SpanStirrupDemand hold the same formulas, so a change in one belongs in the other too. Results
 * are set in the record in memory, and the storeSpan hook saves it after each finished span. Under
 * code 2 the steel ratios of the bending design must already be in the record, because they decide
 * the concrete's share. The functions that take a project path read record and bars and leave the
 * design to these routines.
 */
#include "beams/ShearDesign.h"

#include "beams/BarUtils.h"
#include "beams/SheetFormat.h"
#include "beams/SheetSections.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "structure/BeamStructures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace beams::shear {

using structure::BeamRecord;

namespace {

constexpr double Pi = 3.14159265359;
constexpr float HookLength = 5.0f;
constexpr float LargestStirrupDiameter = 50.0f;   // mm; a search that passes it cannot find a spacing

// B and T stay 0 unless the type is 2, 3 or 5. The covers c1 to c4 are left, right, top and
// bottom.
struct SpanSection {
    int type = 1;
    float b = 0, h = 0, d = 0, B = 0, T = 0;
    float c1 = 0, c2 = 0, c3 = 0, c4 = 0;
    float clear = 0;
};

// Both helpers keep damaged values inside the settings tables: an unknown kind counts as 1, and a
// type is clamped to 1..7 and made zero-based.
int KindOf(const BeamRecord& rec) { return (rec.Kind >= 1 && rec.Kind <= 3) ? rec.Kind : 1; }
int TypeIndex(int type) { return std::clamp(type, 1, 7) - 1; }

SpanSection SectionOf(const BeamRecord& rec, int i)
{
    SpanSection s;
    s.type = rec.SectionType(i);
    s.b = rec.SectionDims(i, 2);
    if (s.type == 2 || s.type == 3 || s.type == 5) {
        s.h = rec.SectionDims(i, 3);
        s.B = rec.SectionDims(i, 1);
        s.T = rec.SectionDims(i, 4);
    } else {
        s.h = rec.SectionDims(i, 4);
    }
    const int k = KindOf(rec);
    s.c1 = rec.Settings.cover(k, structure::CoverLeft);
    s.c2 = rec.Settings.cover(k, structure::CoverRight);
    s.c3 = rec.Settings.cover(k, structure::CoverTop);
    s.c4 = rec.Settings.cover(k, structure::CoverBottom);
    s.d = s.h - s.c3;
    // Length between the support faces: a 500 cm span between supports 30 and 40 cm wide leaves
    // 465 cm.
    s.clear = rec.SpanLength(i) - rec.SupportWidth(i) / 2 - rec.SupportWidth(i + 1) / 2;
    return s;
}

// One stirrup around a core w by v, hooks included, rounded up to whole cm.
float StirrupPerimeter(const SpanSection& s, float w, float v)
{
    // A 30 by 50 section with 2.5 cm of cover all round needs 2 · 25 + 2 · 45 + 10 = 150 cm.
    return RoundedUpValue(static_cast<float>(2.0 * (w - s.c1 - s.c2) + 2.0 * (v - s.c3 - s.c4) + 2.0 * HookLength));
}

void Say(const ShearHooks& hooks, const std::string& text, int span)
{
    // The message hook is optional; without one the run reports only through its return value.
    if (hooks.message) hooks.message(text + platform::Str(static_cast<double>(span)));
}

// Count over the clear span; false when the spacing cannot count stirrups.
bool CountStirrups(BeamRecord& rec, int i, const SpanSection& s, float spacing, int sets)
{
    // The negated test refuses a NaN spacing along with zero and negative ones, before the
    // division.
    if (!(spacing > 0)) return false;
    // One stirrup more than the whole spaces, times the sets: 465 cm at 20 cm gives 23 + 1 = 24,
    // or 48 with two sets. The clamp comes before the cast, since converting a double outside the
    // int16 range is undefined.
    const double n = (platform::Int(static_cast<double>(s.clear) / spacing) + 1.0) * sets;
    // A clear span that is no number (a damaged beam) counts none.
    const auto count = std::isnan(n) ? int16_t{0} : static_cast<int16_t>(std::clamp(n, -32768.0, 32767.0));
    rec.StirrupSpacing(i, 1) = spacing;
    // The number of stirrups goes into StirrupLegs; the design sets StirrupCount to 0.
    rec.StirrupLegs(i, 1) = count;
    // Types 2 and 3 carry a second stirrup, so column 2 must repeat spacing and count.
    if (s.type == 2 || s.type == 3) {
        rec.StirrupSpacing(i, 2) = spacing;
        rec.StirrupLegs(i, 2) = count;
    }
    return true;
}

} // namespace

// The first live bar group of the span with a shape from 12 to 15 wins, and later ones are not
// added to it. A span without one gets a default BentGroup.
BentGroup FindBentGroup(const std::vector<BarRecord>& bars, int span)
{
    for (const BarRecord& bar : bars) {
        if (!bar.isLive() || bar.Origin != OriginDetailing || bar.BarClass != ClassSpan || bar.BarSpan != span) continue;
        if (bar.BarShape < 12 || bar.BarShape > 15) continue;
        return {bar.BarCount, bar.BarDiameter};
    }
    return {};
}

// The band is the number of strength edges reached, and mu is the steel ratio in percent. With fc
// 200 three edges are passed, so band is 3, and mu 0.75 gives 10 + 2 · 0.25 / 0.5 = 11.
float Code2ConcreteStress(int fc, float mu)
{
    int band = 0;
    for (int edge : {80, 105, 160, 215, 265, 320})
        if (fc >= edge) ++band;
    static const float first[7] = {6, 7, 8, 10, 11, 12, 13};
    static const float second[7] = {7, 7, 8, 10, 11, 12, 13};
    static const float secondRise[7] = {2, 2, 2, 2, 3, 3, 3};
    // In every band the third piece starts at the value the second reaches at 1.0 and ends at the
    // last table's value at 1.5. Edited figures must keep these joints, or the stress jumps there.
    static const float third[7] = {9, 9, 10, 12, 14, 15, 16};
    static const float thirdRise[7] = {1, 1, 2, 2, 2, 3, 4};
    static const float last[7] = {10, 10, 12, 14, 16, 18, 20};
    const double m = mu;
    if (m <= 0.5) return first[band];
    if (m <= 1.0) return static_cast<float>(second[band] + secondRise[band] * (m - 0.5) / 0.5);
    if (m < 1.5) return static_cast<float>(third[band] + thirdRise[band] * (m - 1.0) / 0.5);
    return last[band];
}

// A strength equal to an edge belongs to the higher band: 159 gives 30, 160 gives 40.
float Code2MaxStress(int fc)
{
    if (fc < 105) return 20;
    if (fc < 160) return 30;
    if (fc < 215) return 40;
    if (fc < 265) return 50;
    if (fc < 320) return 55;
    return 60;
}

// Span 0 designs the whole beam, another number just that span. The run ends at the first span
// that fails, and the spans before it keep their new values, already passed to storeSpan. The
// reason and the span are returned in stop and stopSpan.
ShearRun DesignStirrups(BeamRecord& rec, int span, float diameter, const ShearSettings& settings,
                        const std::vector<BarRecord>& bars, const ShearHooks& hooks, const std::string& limitText,
                        const std::string& badSpacingText)
{
    ShearRun run;
    const int n = std::min<int>(rec.spanCount(), structure::MaxBeamSpans);
    const auto& st = rec.Settings;
    const float phi = structure::UsedShearPhi(st);
    const float cantilever = structure::UsedCantileverSimpleLoadFactor(st);
    // Only the value −1 counts as switched on.
    const bool critical = st.ReduceShear == -1;
    run.criticalSection = critical;
    const int code = settings.calculationCode;
    if (code != 1 && code != 2) return run;
    const int first = span == 0 ? 1 : span;
    const int last = span == 0 ? n : span;
    const int kind = KindOf(rec);
    // A negative strength becomes 0, so the square roots below stay defined.
    const double fc = std::max<int>(rec.ConcreteStrength, 0);
    const double fy = rec.SteelStrength(1);
    const double fys = rec.SteelStrength(2);
    // Declared outside the loop on purpose: under code 2 a span whose end marker is not 1, 2 or 3
    // goes on with the ratio of the span before it.
    double mu = 0;

    // The bounds on i also reject a requested span that the beam does not have; the run then
    // returns with nothing designed.
    for (int i = first; i <= last && i >= 1 && i <= n; ++i) {
        const SpanSection s = SectionOf(rec, i);
        const int t = TypeIndex(s.type);
        float ds, smax, smin;
        if (kind == 3) {
            ds = settings.solidDiameter;
            // One fixed spacing serves as both limits, so the search can only enlarge the
            // diameter.
            smax = smin = settings.solidSpacing;
        } else {
            ds = st.StirrupBarDiameter[static_cast<std::size_t>(t)];
            smax = st.MaxStirrupSpacing[static_cast<std::size_t>(t)];
            smin = st.MinStirrupSpacing[static_cast<std::size_t>(t)];
        }
        // A given diameter is a starting value for one span only; a run over the whole beam
        // ignores it.
        if (span != 0 && diameter != 0) ds = diameter;
        const float wd = st.DoubleStirrupWidth[static_cast<std::size_t>(t)];
        // Sections higher than the limit for their kind bend their bars at 60 degrees, the others
        // at 45.
        const double alpha = (s.h > st.BendAngleHeight[static_cast<std::size_t>(kind - 1)] ? 60.0 : 45.0) * Pi / 180.0;

        // A spacing search needs a positive largest spacing not below the smallest one, a section and a stirrup
        // steel; type 7 counts with the slab's spacing.
        const bool solid = s.type == 7;
        // These tests protect the divisions and the loop below. They are negated so that NaN fails
        // them as well.
        if (!(smax > 0) || smin > smax || !(s.b > 0) || !(s.h > 0) || !(s.d > 0) || !(fys > 0) || !(ds > 0) ||
            (solid && !(settings.solidSpacing > 0))) {
            Say(hooks, badSpacingText, i);
            run.stop = ShearStop::BadSpacing;
            run.stopSpan = i;
            return run;
        }

        // Column 1 is read only by code 1 without the critical section option; code 2 takes column
        // 2 in either case.
        double vu = (code == 1 && !critical) ? rec.SpanShears(i, 1) : rec.SpanShears(i, 2);
        // Only the first and last span can be cantilevers, and they count as such when their outer
        // joint is free.
        if ((i == 1 && rec.JointKind(1) == structure::JointFree) || (i == n && rec.JointKind(n + 1) == structure::JointFree))
            vu *= cantilever;

        const BentGroup bent = FindBentGroup(bars, i);
        // Diameters are in mm and areas in cm²: two 16 mm bars give 4.02 cm². At fy 4200 and 45
        // degrees they resist about 11,940 kg.
        const double ab = bent.count * Pi * std::pow(bent.diameter / 10.0, 2) / 4.0;
        const double vb = settings.shearOption == OptionStirrupsOnly ? 0.0 : ab * fy * std::sin(alpha);

        const double bd = static_cast<double>(s.b) * s.d;
        int sets = 1;
        float spacing = smax;
        double v1 = 0, v2 = 0, v3 = 0, v4 = 0;
        // Besides returning the area, this sets the number of stirrup sets, which the code after
        // the search uses. Each set has two legs, so one 10 mm stirrup gives 1.57 cm².
        auto legsArea = [&](float dia) {
            sets = s.b < wd ? 1 : 2;
            return sets * 2.0 * Pi * std::pow(dia / 10.0, 2) / 4.0;
        };
        bool exceeded = false, endless = false;
        if (code == 1) {
            const double vmin = structure::UsedMinShearStress(st);
            const double vn = vu / phi;
            const double bh = static_cast<double>(s.b) * s.h;
            const double vc = 0.53 * std::sqrt(fc) * bh;
            // Below the concrete's share plus the minimum, the minimum alone governs. With fc 210,
            // b 30, h 50 and a minimum stress of 3.5, vc is 11,520 and the threshold 16,770, so vn
            // 20,000 without bent bars leaves 8,480 kg for the stirrups.
            const double vs = vn < vc + vmin * bh ? vmin * bh : vn - vc - vb;
            const double vlim = 2.06 * std::sqrt(fc) * bh;
            v1 = vn / bd;
            v2 = vc / bd;
            v3 = vb / bd;
            v4 = vlim / bd;
            // Beyond this limit no stirrup is searched for, since a larger diameter would not
            // lower vs.
            if (vs > vlim) {
                exceeded = true;
            } else {
                for (;;) {
                    const double av = legsArea(ds);
                    // Bent bars may take the whole excess and leave vs at zero or below; the
                    // largest spacing then applies and the division is avoided. For vs 8,480, one
                    // 10 mm stirrup, fys 4200 and h 50, the spacing is 38.9 cm.
                    double sp = vs <= 0 ? smax : av * fys * s.h / vs;
                    if (sp > smax) sp = smax;
                    if (sp < smin) {
                        // Too tight a spacing is answered with a thicker bar, as area grows with
                        // the square of the diameter. If 8 mm gives 6 cm and the smallest spacing
                        // is 10, 10 mm gives 9.4 and 12 mm gives 13.5, which is accepted.
                        ds += 2;
                        if (ds > LargestStirrupDiameter) { endless = true; break; }
                        continue;
                    }
                    spacing = static_cast<float>(sp);
                    break;
                }
            }
        } else {
            // Column 3 tells where the governing steel ratio lies: 1 the left joint, 2 the right
            // joint, 3 the span itself. The ratio is turned into percent for Code2ConcreteStress.
            const int e = static_cast<int>(platform::RoundHalfEven(rec.SpanShears(i, 3)));
            if (e == 1) mu = 100.0 * rec.JointDesignData(i, 1);
            else if (e == 2) mu = 100.0 * rec.JointDesignData(i + 1, 1);
            else if (e == 3) mu = 100.0 * rec.JointDesignData(i, 2);
            const double qcu = Code2ConcreteStress(static_cast<int>(fc), static_cast<float>(mu));
            const double qmax = Code2MaxStress(static_cast<int>(fc));
            const double q0 = vu / (phi * bd);
            // Bent bars relieve the stress before it is compared with the limits, while the stress
            // kept for the sheet, q0, includes their part.
            const double q = q0 - vb / (phi * bd);
            v1 = q0;
            v2 = qcu;
            v3 = vb;
            v4 = qmax;
            for (;;) {
                const double av = legsArea(ds);
                double sp;
                // Only half of the concrete stress is deducted once stirrups are needed. With q
                // 15, qcu 10, b 30, fys 2000 and one 10 mm stirrup, the spacing is 3142 / (10 ·
                // 30) = 10.5 cm.
                if (q < qcu) sp = smax;
                else if (q > qmax) { exceeded = true; break; }
                else sp = av * fys / ((q - qcu / 2) * s.b);
                if (sp > smax) sp = smax;
                if (sp < smin) {
                    ds += 2;
                    if (ds > LargestStirrupDiameter) { endless = true; break; }
                    continue;
                }
                spacing = static_cast<float>(sp);
                break;
            }
        }
        // Stops before anything of this span is written, so its earlier stirrups stay in the
        // record.
        if (exceeded || endless) {
            Say(hooks, exceeded ? limitText : badSpacingText, i);
            run.stop = exceeded ? ShearStop::LimitExceeded : ShearStop::BadSpacing;
            run.stopSpan = i;
            return run;
        }

        rec.StirrupDiameter(i, 1) = ds;
        // Type 7 takes its spacing from the settings; the search above serves it only to check the
        // limits.
        if (solid) {
            spacing = settings.solidSpacing;
            sets = 1;
        }
        CountStirrups(rec, i, s, spacing, sets);
        if (s.type == 2 || s.type == 3) {
            // Column 1 is the stirrup in the flange, B by T, and column 2 the one in the web.
            rec.StirrupLength(i, 1) = StirrupPerimeter(s, s.B, s.T);
            rec.StirrupLength(i, 2) = StirrupPerimeter(s, s.b, s.h);
            rec.StirrupGroups(i, 1) = rec.StirrupGroups(i, 2) = static_cast<int16_t>(sets);
            rec.StirrupCount(i, 1) = rec.StirrupCount(i, 2) = 0;
            rec.StirrupDiameter(i, 2) = ds;
        } else if (solid) {
            rec.StirrupDiameter(i, 1) = settings.solidDiameter;
            rec.StirrupLength(i, 1) = settings.solidLength;
            rec.StirrupSpacing(i, 1) = settings.solidSpacing;
            rec.StirrupCount(i, 1) = 0;
            // Under code 2 a total width greater than one stirrup's length is covered by several
            // pieces: 5 repetitions of 40 cm with a length of 120 give 200 / 120, rounded up to 2.
            int16_t pieces = 1;
            if (code == 2) {
                const double width = static_cast<double>(rec.Repetitions) * s.b;
                if (width > settings.solidLength && settings.solidLength > 0)
                    pieces = static_cast<int16_t>(std::min(std::ceil(width / settings.solidLength), 32767.0));
            }
            rec.StirrupGroups(i, 1) = pieces;
            // Column 2 is cleared so that nothing remains from a section type that had a second
            // stirrup.
            rec.StirrupGroups(i, 2) = 0;
            rec.StirrupLength(i, 2) = 0;
            rec.StirrupCount(i, 2) = 0;
            rec.StirrupDiameter(i, 2) = 0;
            rec.StirrupSpacing(i, 2) = 0;
            rec.StirrupLegs(i, 2) = 0;
        } else {
            // Two sets overlap, each spanning two thirds of the core width. For b and h of 50 and
            // covers of 2.5, each is 2 · 30 + 2 · 45 + 10 = 160 cm long.
            rec.StirrupLength(i, 1) =
                sets == 1 ? StirrupPerimeter(s, s.b, s.h)
                          : RoundedUpValue(static_cast<float>(2.0 * (2.0 / 3.0) * (s.b - s.c1 - s.c2) +
                                                              2.0 * (s.h - s.c3 - s.c4) + 2.0 * HookLength));
            rec.StirrupGroups(i, 1) = static_cast<int16_t>(sets);
            rec.StirrupCount(i, 1) = 0;
        }
        // These stresses are what ShearSheetSection prints later, so they belong to the same save
        // as the stirrups.
        rec.ShearStress(i) = static_cast<float>(v1);
        rec.ConcreteShearStress(i) = static_cast<float>(v2);
        rec.BentBarShearStress(i) = static_cast<float>(v3);
        rec.MaxStirrupStress(i) = static_cast<float>(v4);
        rec.BentBarCount(i) = static_cast<int16_t>(bent.count);
        rec.BentBarDiameter(i) = bent.diameter;
        // Called only when every field of the span is set, because the hook may save the whole
        // record. A refusal ends the run, and this span is not counted as designed.
        if (hooks.storeSpan && !hooks.storeSpan(i)) {
            run.stop = ShearStop::NotStored;
            run.stopSpan = i;
            return run;
        }
        ++run.designedSpans;
    }
    return run;
}

// Gives the demand as stirrup area per cm of span, independent of any diameter, so that a chosen
// pair can be compared with it. Each early return leaves known false, and callers must test that
// before using the figures.
StirrupDemand SpanStirrupDemand(const BeamRecord& rec, int i, const ShearSettings& settings,
                                const std::vector<BarRecord>& bars)
{
    StirrupDemand out;
    const int n = std::min<int>(rec.spanCount(), structure::MaxBeamSpans);
    const int code = settings.calculationCode;
    if (i < 1 || i > n || (code != 1 && code != 2)) return out;
    const auto& st = rec.Settings;
    const SpanSection s = SectionOf(rec, i);
    const int t = TypeIndex(s.type);
    const int kind = KindOf(rec);
    if (kind == 3) {
        out.smin = out.smax = settings.solidSpacing;
    } else {
        out.smax = st.MaxStirrupSpacing[static_cast<std::size_t>(t)];
        out.smin = st.MinStirrupSpacing[static_cast<std::size_t>(t)];
    }
    const double fc = std::max<int>(rec.ConcreteStrength, 0);
    const double fy = rec.SteelStrength(1);
    const double fys = rec.SteelStrength(2);
    if (!(out.smax > 0) || out.smin > out.smax || !(s.b > 0) || !(s.h > 0) || !(s.d > 0) || !(fys > 0)) return out;
    const float phi = structure::UsedShearPhi(st);
    const bool critical = st.ReduceShear == -1;
    double vu = (code == 1 && !critical) ? rec.SpanShears(i, 1) : rec.SpanShears(i, 2);
    if ((i == 1 && rec.JointKind(1) == structure::JointFree) || (i == n && rec.JointKind(n + 1) == structure::JointFree))
        vu *= structure::UsedCantileverSimpleLoadFactor(st);
    const double alpha = (s.h > st.BendAngleHeight[static_cast<std::size_t>(kind - 1)] ? 60.0 : 45.0) * Pi / 180.0;
    const BentGroup bent = FindBentGroup(bars, i);
    const double ab = bent.count * Pi * std::pow(bent.diameter / 10.0, 2) / 4.0;
    const double vb = settings.shearOption == OptionStirrupsOnly ? 0.0 : ab * fy * std::sin(alpha);
    out.sets = s.b < st.DoubleStirrupWidth[static_cast<std::size_t>(t)] ? 1 : 2;
    const double bd = static_cast<double>(s.b) * s.d;
    if (code == 1) {
        const double vmin = structure::UsedMinShearStress(st);
        const double vn = vu / phi;
        const double bh = static_cast<double>(s.b) * s.h;
        const double vc = 0.53 * std::sqrt(fc) * bh;
        const double vs = vn < vc + vmin * bh ? vmin * bh : vn - vc - vb;
        out.exceeded = vs > 2.06 * std::sqrt(fc) * bh;
        // For vs 8,480 kg, fys 4200 and h 50 this asks for 0.0404 cm² per cm. A demand wholly met
        // by bent bars becomes 0.
        out.areaPerCm = vs > 0 ? vs / (fys * s.h) : 0.0;
    } else {
        // The steel ratio of the span's governing end, carried from span to span as the design carries it.
        double mu = 0;
        // Walks from the first span even for a single one, since a span without a marker of its
        // own inherits the last ratio found.
        for (int k = 1; k <= i; ++k) {
            const int e = static_cast<int>(platform::RoundHalfEven(rec.SpanShears(k, 3)));
            if (e == 1) mu = 100.0 * rec.JointDesignData(k, 1);
            else if (e == 2) mu = 100.0 * rec.JointDesignData(k + 1, 1);
            else if (e == 3) mu = 100.0 * rec.JointDesignData(k, 2);
        }
        const double qcu = Code2ConcreteStress(static_cast<int>(fc), static_cast<float>(mu));
        const double q = vu / (phi * bd) - vb / (phi * bd);
        // The limit counts only once q reaches qcu, the same order of tests as in the design.
        out.exceeded = q >= qcu && q > Code2MaxStress(static_cast<int>(fc));
        out.areaPerCm = q < qcu ? 0.0 : (q - qcu / 2) * s.b / fys;
    }
    out.known = true;
    return out;
}

// One set of 10 mm stirrups every 20 cm gives 1.57 / 20 = 0.0785 cm² per cm.
double StirrupAreaPerCm(float diameter, float spacing, int sets)
{
    if (!(spacing > 0)) return 0;
    return sets * 2.0 * Pi * std::pow(diameter / 10.0, 2) / 4.0 / spacing;
}

namespace {
// Output longer than the buffer is cut off by snprintf, not written past its end.
std::string Figure(double v, int decimals)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}
} // namespace

// Tests the choice in a fixed order: a span that can be computed, the section's limit, the spacing
// range, then the steel area. The record is left alone until all four pass, and each refusal is
// reported through the message hook.
bool SetEngineerStirrups(BeamRecord& rec, int i, float diameter, float spacing, const ShearSettings& settings,
                         const std::vector<BarRecord>& bars, const ShearHooks& hooks, const StirrupChoiceTexts& texts)
{
    const StirrupDemand need = SpanStirrupDemand(rec, i, settings, bars);
    if (!need.known || !(diameter > 0) || !(spacing > 0)) {
        Say(hooks, texts.cannotDesign, i);
        return false;
    }
    if (need.exceeded) {
        Say(hooks, texts.limit, i);
        return false;
    }
    const std::string span = " " + platform::IntText(i) + ": ";
    if (spacing < need.smin || spacing > need.smax) {
        if (hooks.message)
            hooks.message(texts.outOfRange + span + Figure(spacing, 1) + " (" + Figure(need.smin, 1) + " .. " +
                          Figure(need.smax, 1) + ")");
        return false;
    }
    const double given = StirrupAreaPerCm(diameter, spacing, need.sets);
    // The small relative margin lets a choice that exactly meets the demand pass despite rounding.
    if (given < need.areaPerCm * (1 - 1e-6)) {
        if (hooks.message)
            hooks.message(texts.tooLittle + span + Figure(diameter, 0) + " @ " + Figure(spacing, 1) + " = " +
                          Figure(given, 4) + " < " + Figure(need.areaPerCm, 4));
        return false;
    }
    const SpanSection s = SectionOf(rec, i);
    rec.StirrupDiameter(i, 1) = diameter;
    // Uses the number of sets the demand was computed with, so the stored count matches the area
    // just checked.
    CountStirrups(rec, i, s, spacing, need.sets);
    if (s.type == 2 || s.type == 3) {
        rec.StirrupDiameter(i, 2) = diameter;
        rec.StirrupLength(i, 1) = StirrupPerimeter(s, s.B, s.T);
        rec.StirrupLength(i, 2) = StirrupPerimeter(s, s.b, s.h);
        rec.StirrupGroups(i, 1) = rec.StirrupGroups(i, 2) = static_cast<int16_t>(need.sets);
    } else if (s.type != 7) {
        rec.StirrupLength(i, 1) =
            need.sets == 1 ? StirrupPerimeter(s, s.b, s.h)
                           : RoundedUpValue(static_cast<float>(2.0 * (2.0 / 3.0) * (s.b - s.c1 - s.c2) +
                                                               2.0 * (s.h - s.c3 - s.c4) + 2.0 * HookLength));
        rec.StirrupGroups(i, 1) = static_cast<int16_t>(need.sets);
    }
    // On a refusal the record in memory already holds the new stirrups; only the saving is
    // missing.
    if (hooks.storeSpan && !hooks.storeSpan(i)) return false;
    return true;
}

// The column headings depend on the code, and the two bent-bar columns appear only when some span
// has a bent-bar stress. Heading, rule and rows must keep the same widths to stay aligned.
std::vector<std::string> ShearSheetSection(const BeamRecord& rec, int calculationCode,
                                           const std::vector<std::string>& prompts)
{
    // A prompt list that is too short gives empty texts instead of an access out of range.
    auto P = [&prompts](int k) {
        return k >= 0 && static_cast<std::size_t>(k) < prompts.size() ? prompts[static_cast<std::size_t>(k)] : std::string();
    };
    // Two backslashes with w − 2 spaces between them form a Basic string field w characters wide.
    // w must be at least 2, as a negative count would turn into a huge length.
    auto field = [](const std::string& x, int w) { return FormatSt(x, "\\" + std::string(w - 2, ' ') + "\\") + " "; };
    const std::string tab = "    ";
    const int n = std::min<int>(rec.spanCount(), structure::MaxBeamSpans);
    double sum = 0;
    for (int i = 1; i <= n; ++i) sum += rec.BentBarShearStress(i);
    const bool bent = sum != 0;
    const bool code2 = calculationCode == 2;
    const std::string h1 = P(code2 ? 18 : 9), h2 = P(code2 ? 19 : 10), h3 = P(code2 ? 21 : 12);

    std::vector<std::string> lines;
    // WriteShearSheetSection names this same marker when it replaces the section, so it has to
    // stay the first line.
    lines.push_back(ShearSectionMarker);
    lines.push_back(P(1));
    lines.emplace_back();
    lines.push_back(tab + "     " + P(8));
    std::string head = tab + " #  " + field(h1, 6) + field(h2, 6) + field(h3, 6) + field(P(13), 13) + field(P(14), 13);
    if (bent) head += field(P(15), 13) + field(P(16), 13);
    lines.push_back(head);
    lines.push_back(tab + "--- ------ ------ ------ ------------- ------------" +
                    (bent ? " ------------- ------------" : ""));
    for (int i = 1; i <= n; ++i) {
        // A maximum stress of zero or less is shown as asterisks in a field of the same width.
        std::string row = tab + FormatNo(static_cast<float>(i), "##  ") + FormatNo(rec.ShearStress(i), "####.# ") +
                          FormatNo(rec.ConcreteShearStress(i), "####.# ") +
                          (rec.MaxStirrupStress(i) > 0 ? FormatNo(rec.MaxStirrupStress(i), "####.# ") : field("******", 6)) +
                          FormatNo(rec.StirrupDiameter(i, 1), "    ##        ") +
                          FormatNo(rec.StirrupSpacing(i, 1), "    ###.#     ");
        if (bent)
            row += FormatNo(static_cast<float>(rec.BentBarCount(i)), "     ###      ") +
                   FormatNo(rec.BentBarDiameter(i), "    ##        ");
        lines.push_back(row);
    }
    return lines;
}

// True means only that the record could be read and the design was run; whether the spans were
// designed is told by run.
bool DesignBeamStirrups(const std::string& projectPath, int slabNo, const std::string& slabName, int beamNo, int span,
                        float diameter, const ShearSettings& settings,
                        const std::function<void(const std::string&)>& message, const std::string& limitText,
                        const std::string& badSpacingText, ShearRun* run)
{
    BeamRecord rec;
    if (!structure::ReadStructure(projectPath, slabNo, beamNo, rec)) return false;
    std::vector<BarRecord> bars;
    int fileNo = 0;
    long count = 0;
    // When the bar file cannot be opened the design goes on with no bars, so bent bars carry
    // nothing.
    if (OpenBarFileOf(slabName, rec.Name, fileNo, count)) {
        try {
            bars = ReadBars(fileNo);
        } catch (...) {
            // Bars read only in part are dropped, and the exception is held here so that the file
            // is still closed.
            bars.clear();
        }
        platform::Close(fileNo);
    }
    ShearHooks hooks;
    hooks.message = message;
    // Captures the record by reference, so each call saves the state just reached, and spans
    // before a stop remain on disk.
    hooks.storeSpan = [&](int) { return structure::WriteStructure(projectPath, slabNo, beamNo, rec); };
    const ShearRun r = DesignStirrups(rec, span, diameter, settings, bars, hooks, limitText, badSpacingText);
    if (run) *run = r;
    return true;
}

// Here the result does tell whether the choice was accepted and saved.
bool StoreEngineerStirrups(const std::string& projectPath, int slabNo, const std::string& slabName, int beamNo,
                           int span, float diameter, float spacing, const ShearSettings& settings,
                           const std::function<void(const std::string&)>& message, const StirrupChoiceTexts& texts)
{
    BeamRecord rec;
    if (!structure::ReadStructure(projectPath, slabNo, beamNo, rec)) return false;
    std::vector<BarRecord> bars;
    int fileNo = 0;
    long count = 0;
    if (OpenBarFileOf(slabName, rec.Name, fileNo, count)) {
        try {
            bars = ReadBars(fileNo);
        } catch (...) {
            bars.clear();
        }
        platform::Close(fileNo);
    }
    ShearHooks hooks;
    hooks.message = message;
    // A failed write is reported here, because SetEngineerStirrups returns false without a message
    // in that case.
    hooks.storeSpan = [&](int) {
        if (structure::WriteStructure(projectPath, slabNo, beamNo, rec)) return true;
        if (message) message(texts.recordFailed);
        return false;
    };
    return SetEngineerStirrups(rec, span, diameter, spacing, settings, bars, hooks, texts);
}

// The sheet path is built from the slab and beam names, and the result is that of the replacement.
bool WriteShearSheetSection(const std::string& projectPath, const std::string& slabName, const BeamRecord& rec,
                            int calculationCode, const std::vector<std::string>& prompts)
{
    const std::string path = CalculationSheetPath(projectPath, slabName, rec.Name, ".Analy");
    return ReplaceSheetSection(path, ShearSectionMarker, ShearSheetSection(rec, calculationCode, prompts));
}

} // namespace beams::shear
