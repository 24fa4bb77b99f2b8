/*
 * Sizes the bending steel of one beam section by either calculation code and finds the moment it
 * carries without compression steel. MakeDesignBasis gathers materials, covers and factors from
 * the record; the capacity and design routines take everything but the section's dimensions from
 * that basis, so a caller can change a cover in it and design again, as RequiredSteelAtDepth does.
 * Failures come back as flags in the result, and the record stays untouched until
 * StoreSectionResult is called. Moments enter the design routines in kg.cm and capacities in t.m,
 * hence the many factors of 100000.
 */
#include "beams/SectionDesign.h"

#include "beams/Stiffness.h"

#include <algorithm>
#include <cmath>

namespace beams {

using structure::BeamRecord;

namespace {

// Serves to tell whether compression steel yields: with fy 4200 the yield strain is 4200 /
// 2040000, about 0.00206.
constexpr double SteelModulus = 2040000.0; // kg/cm²

// A type in neither list leaves its Shape unknown, and the routines then return before computing
// anything.
bool isRectangle(int t) { return t == 1 || t == 4 || t == 6 || t == 7; }
bool isFlanged(int t) { return t == 2 || t == 3 || t == 5; }

// Drops by 0.05 for each 70 kg/cm² above 280: fc 350 gives 0.80, and from 560 upwards the floor of
// 0.65 holds.
double beta1(double fc)
{
    if (fc <= 280) return 0.85;
    return std::max(0.65, 0.85 - 0.05 * (fc - 280) / 70);
}

// The section a routine works on: a rectangle (b, h) or a flange (B, bw, h, t) with the flange case applied.
struct Shape {
    bool known = false;
    bool flange = false; // flanged with the flange in compression
    // b is the web width, or the full width of a rectangle; B and t stay 0 for a rectangle.
    double b = 0, B = 0, h = 0, t = 0;
};

// The height sits in slot 4 for a rectangle but in slot 3 for a flanged section, whose slot 4 is
// the flange thickness. With the flange in tension the flag stays false, and the section is then
// designed as a rectangle of the web width.
Shape shapeOf(const BeamRecord& rec, int span, int flangeCase)
{
    Shape s;
    const int type = rec.SectionType(span);
    if (isRectangle(type)) {
        s.known = true;
        s.b = rec.SectionDims(span, 2);
        s.h = rec.SectionDims(span, 4);
    } else if (isFlanged(type)) {
        s.known = true;
        s.B = rec.SectionDims(span, 1);
        s.b = rec.SectionDims(span, 2);
        s.h = rec.SectionDims(span, 3);
        s.t = rec.SectionDims(span, 4);
        s.flange = flangeCase == FlangeInCompression;
    }
    return s;
}

// Square root that reports a negative argument (a section that cannot carry the moment) instead of giving NaN.
bool root(double x, double& r)
{
    // Written as a negated comparison so that NaN is refused together with negative values.
    if (!(x >= 0)) return false;
    r = std::sqrt(x);
    return true;
}

// Code 1 tension steel ratio of a web of width w for moment M (kg.cm): (0.85 fc/fy)(1 − √(1 − 2M/(φ·0.85 fc w d²))).
bool rhoCode1(const DesignBasis& b, double M, double w, double d, double& rho)
{
    // Width and depth are tested first because they divide. With fc 210, fy 4200, φ 0.9, w 30, d
    // 50 and M 1,000,000 the root is 0.913 and the ratio 0.0425 · 0.087 = 0.0037, about 5.5 cm² of
    // steel.
    double r;
    if (!(w > 0 && d > 0) || !root(1 - 2 * M / (b.phi * 0.85 * b.fc * w * d * d), r)) return false;
    rho = (0.85 * b.fc / b.fy) * (1 - r);
    return true;
}

// Code 2 relative depth a/d of the block that carries M on a width w.
bool xiCode2(const DesignBasis& b, double M, double w, double d, double& xi)
{
    double r;
    // The smaller root of fc·w·d²·ξ(1 − ξ/2) = M. With fc 100, w 30, d 50 and M 1,000,000 it is
    // about 0.144, a block 7.2 cm deep. M = 0.375 fc·w·d² gives exactly 0.5.
    if (!(w > 0 && d > 0) || !root(1 - 2 * M / (b.fc * w * d * d), r)) return false;
    xi = 1 - r;
    return true;
}

double rhoMaxCode1(const DesignBasis& b)
{
    // The share facRmax of the balanced ratio: fc 210, fy 4200 and facRmax 0.5 give about 0.0107.
    return b.facRmax * 0.85 * beta1(b.fc) * (b.fc / b.fy) * 6100 / (6100 + b.fy);
}

// Factor on moments of determinate members: a single span on two supports or a single cantilever, and the root of
// a cantilever at either end.
double momentFactor(const DesignBasis& b, int joint, int position)
{
    // This case applies to every section of the single span, so it comes before the test of the
    // position.
    if (b.spanCount == 1 && b.restrainedCount == 2) return b.ldfact;
    // The root is the inner joint of the free end span: in a beam of five spans whose joint 6 is
    // free, joint 5 takes the factor.
    if (position == AtSupport &&
        ((joint == 2 && b.firstJointFree) || (joint == b.spanCount && joint >= 1 && b.lastJointFree)))
        return b.ldfact;
    return 1.0;
}

// facRmin has a different unit in each code: code 1 divides it by fy (14.06 / 4200 = 0.0033), code
// 2 reads it as a percentage. Code 2 reports no maximum ratio, which is stored as 0.
void setRatios(const DesignBasis& b, SectionResult& r)
{
    if (b.code == 1) {
        r.rhoMin = b.facRmin / b.fy;
        r.rhoMax = rhoMaxCode1(b);
    } else if (b.code == 2) {
        r.rhoMin = b.facRmin / 100;
        r.rhoMax = 0;
    }
}

// Works on a copy, so the ratio limits already set survive. The designed flag stays true as well,
// so callers must test fails too. The zero ratio and depth are marked for storing and replace
// older values in the record.
SectionResult failed(SectionResult r)
{
    r.fails = true;
    r.As = r.AsComp = 0;
    r.storesRatio = true;
    r.ratio = r.depth = 0;
    return r;
}

} // namespace

DesignBasis MakeDesignBasis(const BeamRecord& rec, int calculationCode)
{
    DesignBasis b;
    b.code = calculationCode;
    b.fc = rec.ConcreteStrength;
    b.fy = rec.SteelStrength(1);
    // A kind outside 1 to 3 is read as kind 1, so the cover lookup gets a valid index.
    const int kind = rec.Kind >= 1 && rec.Kind <= 3 ? rec.Kind : 1;
    b.topCover = rec.Settings.cover(kind, structure::CoverTop);
    b.bottomCover = rec.Settings.cover(kind, structure::CoverBottom);
    b.facRmax = structure::UsedMaxSteelRatioFactor(rec.Settings);
    b.facRmin = structure::UsedMinSteelRatioFactor(rec.Settings, calculationCode);
    b.phi = structure::UsedMomentPhi(rec.Settings);
    b.ldfact = structure::UsedCantileverSimpleLoadFactor(rec.Settings);
    b.spanCount = rec.spanCount();
    const BeamModel m = BuildBeamModel(rec);
    b.restrainedCount = m.restrainedCount;
    // Without spans there are no joints to ask about, and both flags stay false.
    if (b.spanCount >= 1) {
        b.firstJointFree = rec.JointKind(1) == structure::JointFree;
        b.lastJointFree = rec.JointKind(b.spanCount + 1) == structure::JointFree;
    }
    return b;
}

// An unknown section type, an unsupported code or a strength that is not positive returns capacity
// 0 with computed false.
CapacityResult CalcMomentCapacity(const BeamRecord& rec, const DesignBasis& b, int span, int flangeCase)
{
    CapacityResult c;
    const Shape s = shapeOf(rec, span, flangeCase);
    if (!s.known || !(b.fy > 0) || !(b.fc > 0)) return c;
    const double d = s.h - b.bottomCover;
    if (b.code == 1) {
        const double b1 = beta1(b.fc);
        // Neutral axis depth at balance: 6100 · 50 / 10300 = 29.6 cm for d 50 and fy 4200.
        const double cb = 6100 * d / (6100 + b.fy);
        const double rhoMax = rhoMaxCode1(b);
        c.computed = true;
        if (!s.flange) {
            // rhoMax·fy / (1.7 fc) is half the stress block depth over d. For b 30, d 50, fc 210,
            // fy 4200, φ 0.9 and facRmax 0.5 the capacity comes to about 26.5 t.m.
            const double Mn = rhoMax * s.b * d * d * b.fy * (1 - rhoMax * b.fy / (1.7 * b.fc));
            c.capacity = b.phi * Mn / 100000;
        } else {
            // The compression at balance, flange overhangs plus web, sets the steel limit; A below
            // is the concrete area that balances that limited steel.
            const double Cb = 0.85 * b.fc * ((s.B - s.b) * s.t + s.b * b1 * cb);
            const double AsMax = b.facRmax * Cb / b.fy;
            const double A = AsMax * b.fy / (0.85 * b.fc);
            double a;
            if (A <= s.B * s.t) {
                a = AsMax * b.fy / (0.85 * b.fc * s.B);
                c.capacity = b.phi * AsMax * b.fy * (d - a / 2) / 100000;
            } else {
                // The block reaches into the web. With B 100, web 30, t 10 and A 1300, the
                // overhangs take 700 and the remaining 600 over 30 gives a depth of 20 cm.
                a = (A - (s.B - s.b) * s.t) / s.b;
                c.capacity = b.phi *
                             (0.85 * b.fc * (s.B - s.b) * s.t * (d - s.t / 2) + 0.85 * b.fc * s.b * a * (d - a / 2)) /
                             100000;
            }
            c.depth = a;
        }
    } else if (b.code == 2) {
        c.computed = true;
        // The factor 0.375 is 0.5 · (1 − 0.5/2), a block half the effective depth deep.
        if (!s.flange) c.capacity = 0.375 * b.fc * s.b * d * d / 100000;
        else c.capacity = 0.375 * b.fc * (s.B * d * d - (s.B - s.b) * (d - s.t) * (d - s.t)) / 100000;
    }
    return c;
}

// The sign of the moment is dropped, so flangeCase alone tells which side is compressed. A section
// that cannot be designed returns with designed false but storesRatio true, and storing it clears
// the old ratio and depth.
SectionResult DesignSectionSingly(const BeamRecord& rec, const DesignBasis& b, int joint, int span, double moment,
                                  int flangeCase, int position, bool skipMinimum)
{
    SectionResult r;
    setRatios(b, r);
    r.storesRatio = true; // the ratio and depth are always stored (0 when nothing is designed)
    const Shape s = shapeOf(rec, span, flangeCase);
    if (!s.known || (b.code != 1 && b.code != 2) || !(b.fy > 0) || !(b.fc > 0)) return r;
    const double M = std::abs(moment) * momentFactor(b, joint, position);
    const double d = s.h - b.bottomCover;
    r.designed = true;
    if (b.code == 1) {
        if (!s.flange) {
            double rho;
            if (!rhoCode1(b, M, s.b, d, rho)) return failed(r);
            // A hinged end passes skipMinimum; otherwise the ratio is raised before area and depth
            // are derived, so that all three agree.
            if (!skipMinimum && rho < r.rhoMin) rho = r.rhoMin;
            r.As = rho * s.b * d;
            r.ratio = rho;
            r.depth = r.As * b.fy / (0.85 * b.fc * s.b);
        } else if (b.phi * 0.85 * b.fc * s.B * s.t * (d - s.t / 2) >= M) {
            // The flange alone can carry M, so the block stays inside it and the section works as
            // a rectangle of width B.
            double rho;
            if (!rhoCode1(b, M, s.B, d, rho)) return failed(r);
            r.As = rho * s.B * d;
            // The minimum is measured on the web area, while the ratio stored below refers to the
            // flange width.
            if (!skipMinimum && r.As < r.rhoMin * s.b * d) r.As = r.rhoMin * s.b * d;
            r.ratio = rho;
            r.depth = r.As * b.fy / (0.85 * b.fc * s.B);
        } else {
            // The overhangs, fully stressed, carry Mf and the web takes the rest as a rectangle.
            // The depth therefore comes from the web's share of the steel only.
            const double Cf = 0.85 * b.fc * (s.B - s.b) * s.t;
            const double Mf = b.phi * Cf * (d - s.t / 2);
            double rhoW;
            if (!rhoCode1(b, M - Mf, s.b, d, rhoW)) return failed(r);
            const double Asw = rhoW * s.b * d;
            r.As = Cf / b.fy + Asw;
            r.ratio = r.As / (s.b * d);
            r.depth = Asw * b.fy / (0.85 * b.fc * s.b);
        }
    } else {
        double xi;
        if (!s.flange) {
            if (!xiCode2(b, M, s.b, d, xi)) return failed(r);
            r.As = M / (b.fy * d * (1 - xi / 2));
            double rho = r.As / (s.b * d);
            if (!skipMinimum && rho < r.rhoMin) {
                rho = r.rhoMin;
                r.As = rho * s.b * d;
            }
            r.ratio = rho;
            r.depth = xi * d;
        } else {
            // First tried as a rectangle of the flange width; only a block deeper than the flange
            // is split into overhangs and web and solved again.
            if (!xiCode2(b, M, s.B, d, xi)) return failed(r);
            double a = xi * d;
            if (a <= s.t) {
                r.As = M / (b.fy * d * (1 - xi / 2));
            } else {
                const double Mf = b.fc * (s.B - s.b) * s.t * (d - s.t / 2);
                if (!xiCode2(b, M - Mf, s.b, d, xi)) return failed(r);
                a = xi * d;
                r.As = Mf / (b.fy * (d - s.t / 2)) + (M - Mf) / (b.fy * d * (1 - xi / 2));
            }
            r.ratio = r.As / (s.b * d);
            r.depth = a;
        }
    }
    // Keeps an infinite or undefined figure from reaching the record as a design.
    if (!std::isfinite(r.As) || !std::isfinite(r.ratio) || !std::isfinite(r.depth)) return failed(r);
    return r;
}

// The concrete is used up to its limit, and the moment beyond that becomes a couple between top
// and bottom steel over d − dc. The moment must exceed the capacity, or that couple turns
// negative. Rectangles work out their own limit; the capacity argument counts only for a
// compressed flange.
SectionResult DesignSectionFlexure(const BeamRecord& rec, const DesignBasis& b, int joint, int span, double moment,
                                   double capacity, int flangeCase, int position)
{
    SectionResult r;
    const Shape s = shapeOf(rec, span, flangeCase);
    if (b.code != 1 && b.code != 2) return r;
    setRatios(b, r);
    if (!s.known || !(b.fy > 0) || !(b.fc > 0)) return r;
    const double M = std::abs(moment) / 100000 * momentFactor(b, joint, position); // t.m
    const double d = s.h - b.bottomCover;
    const double dc = b.topCover;
    r.designed = true;
    if (b.code == 1) {
        const double b1 = beta1(b.fc);
        const double cmax = b.facRmax * 6100 * d / (6100 + b.fy);
        double As1, T2;
        if (!s.flange) {
            const double C = 0.85 * b.fc * s.b * b1 * cmax;
            As1 = C / b.fy;
            const double M1 = b.phi * C * (d - b1 * cmax / 2) / 100000;
            T2 = (M - M1) * 100000 / (b.phi * (d - dc));
        } else {
            const double Cf = 0.85 * b.fc * (s.B - s.b) * s.t;
            const double Mf = b.phi * Cf * (d - s.t / 2);
            double rhoW;
            if (!rhoCode1(b, capacity * 100000 - Mf, s.b, d, rhoW)) return failed(r);
            As1 = rhoW * s.b * d + Cf / b.fy;
            T2 = (M - capacity) * 100000 / (b.phi * (d - dc));
        }
        // Strain falls linearly from 0.003 at the compressed face to zero at cmax. With cmax 14.8
        // and fy 4200, steel 3 cm deep reaches 0.0024 and yields; at 5 cm it reaches 0.00199 and
        // works at about 4050 kg/cm².
        const double strain = 0.003 * (cmax - dc) / cmax;
        if (strain >= b.fy / SteelModulus) {
            if (!(b.fy - 0.85 * b.fc > 0)) return failed(r);
            // The concrete displaced by the bars was already counted in compression, so its 0.85
            // fc is taken off their stress.
            r.AsComp = T2 / (b.fy - 0.85 * b.fc);
            r.As = As1 + r.AsComp;
        } else {
            const double fs = strain * SteelModulus;
            if (!(fs - 0.85 * b.fc > 0)) return failed(r); // the compression steel cannot work at all
            r.AsComp = T2 / (fs - 0.85 * b.fc);
            // Tension steel works at fy, so it balances the weaker compression steel with only
            // fs/fy of its area.
            r.As = As1 + r.AsComp * fs / b.fy;
        }
        if (!s.flange) {
            // A compressed flange leaves storesRatio false, and the record then keeps its earlier
            // ratio and depth.
            r.storesRatio = true;
            r.depth = r.rhoMax * b.fy * d / (0.85 * b.fc);
            r.ratio = r.As / (s.b * d);
        }
    } else {
        if (!s.flange) {
            const double cap = 0.375 * b.fc * s.b * d * d / 100000;
            r.AsComp = (M - cap) * 100000 / (b.fy * (d - dc));
            // 0.75 d is the lever arm of a block d/2 deep.
            r.As = cap * 100000 / (0.75 * d * b.fy) + r.AsComp;
            double xi;
            if (!xiCode2(b, cap * 100000, s.b, d, xi)) return failed(r);
            r.storesRatio = true;
            r.depth = xi * d;
            r.ratio = r.As / (s.b * d);
        } else {
            r.AsComp = (M - capacity) * 100000 / (b.fy * (d - dc));
            const double m = capacity * 100000 / b.fc;
            double disc;
            // Solves fc·B·a·(d − a/2) = capacity for the block depth a, a quadratic with two
            // roots; the smaller one is taken when it lies within d/2.
            if (!(s.B > 0) || !root(std::pow(2 * s.B * d, 2) - 8 * m * s.B, disc)) return failed(r);
            const double a1 = (2 * s.B * d - disc) / (2 * s.B);
            const double a2 = (2 * s.B * d + disc) / (2 * s.B);
            const double a = (a1 >= 0 && a1 <= d / 2) ? a1 : a2;
            r.As = r.AsComp + capacity * 100000 / (b.fy * (d - a / 2));
        }
    }
    if (!std::isfinite(r.As) || !std::isfinite(r.AsComp)) return failed(r);
    return r;
}

// Shares the whole reading with RequiredSteelAtDepth, so the two cannot disagree on the tension
// area.
double RequiredTensionSteel(const BeamRecord& rec, int calculationCode, int joint, int span, double centroid, double stored)
{
    return RequiredSteelAtDepth(rec, calculationCode, joint, span, centroid, stored).tension;
}

// Designs the section twice: first at the record's own cover to see whether the stored area is
// found again, then at the requested depth. Each way out before the second design succeeds returns
// the stored areas.
SteelAtDepth RequiredSteelAtDepth(const BeamRecord& rec, int calculationCode, int joint, int span, double centroid, double stored)
{
    const int n = rec.spanCount();
    // What the design stored: the reading keeps it wherever it cannot design the section again.
    double storedComp = 0;
    if (joint > 0 && joint <= n + 1 && joint <= structure::MaxBeamJoints) storedComp = rec.JointSteelRequired(joint, 2);
    else if (joint <= 0 && span >= 1 && span <= n) storedComp = rec.SpanSteelRequired(span, 2);
    const SteelAtDepth kept{stored, storedComp};
    DesignBasis b = MakeDesignBasis(rec, calculationCode);
    double M = 0, comp = 0;
    int flangeCase = FlangeInTension, position = InSpan, s = span;
    bool hingedEnd = false;
    if (joint > 0) {
        if (joint > n + 1 || n < 1 || rec.JointKind(joint) == structure::JointFree) return kept;
        const bool reduced = rec.Settings.ReduceMoment != 0;
        // Unreduced moments are in column 2. Reduced ones are taken beside the joint, column 1 on
        // its left and column 3 on its right, so an end joint has just one of them.
        if (!reduced) M = rec.JointMoments(joint, 2);
        else if (joint == 1) M = rec.JointMoments(1, 3);
        else if (joint == n + 1) M = rec.JointMoments(n + 1, 1);
        else M = std::max(rec.JointMoments(joint, 1), rec.JointMoments(joint, 3));
        if (joint == 1) {
            s = 1;
        } else if (joint == n + 1) {
            s = n;
        } else {
            const double left = CalcMomentCapacity(rec, b, joint - 1, FlangeInTension).capacity;
            const double right = CalcMomentCapacity(rec, b, joint, FlangeInTension).capacity;
            // An inner joint is designed with the weaker of its two spans; equal capacities choose
            // the left one.
            s = left > right ? joint : joint - 1;
        }
        position = AtSupport;
        // An end support not held fixed is designed without the minimum steel rule, as the design does.
        hingedEnd = (joint == 1 || joint == n + 1) && rec.SupportFixity(joint) != structure::FixityFixed;
        comp = rec.JointSteelRequired(joint, 2);
    } else {
        if (span < 1 || span > n) return kept;
        M = rec.SpanMoments(span, 2);
        if (!(M < 0)) return kept;   // the bottom steel of a sagging span
        flangeCase = FlangeInCompression;
        comp = rec.SpanSteelRequired(span, 2);
    }
    // A section the design gave compression steel is designed with it again, its capacity without it taken at
    // the new depth.
    const auto design = [&](const DesignBasis& basis) {
        if (comp > 0 && !hingedEnd)
            return DesignSectionFlexure(rec, basis, joint, s, M, CalcMomentCapacity(rec, basis, s, flangeCase).capacity,
                                        flangeCase, position);
        return DesignSectionSingly(rec, basis, joint, s, M, flangeCase, position, hingedEnd);
    };
    const SectionResult own = design(b);
    // The tolerance absorbs rounding: a stored 10 cm² may differ by 0.055.
    if (!own.designed || own.fails || std::fabs(own.As - stored) > 0.005 + 0.005 * std::fabs(stored)) return kept;
    // The effective depth is h − bottomCover in every routine here, so replacing this one field
    // moves the steel.
    b.bottomCover = centroid;
    const SectionResult r = design(b);
    if (!r.designed || r.fails) return kept;
    // Compression steel only where the design gave it: a hinged end is designed without it.
    return {r.As, comp > 0 && !hingedEnd ? r.AsComp : comp};
}

// The ratio limits are written even when the section stores no ratio of its own.
void StoreSectionResult(BeamRecord& rec, const SectionResult& r, int joint, int span, int position)
{
    rec.MinSteelRatio = static_cast<float>(r.rhoMin);
    rec.MaxSteelRatio = static_cast<float>(r.rhoMax);
    if (!r.storesRatio) return;
    // The position picks both index and column: supports go to column 1 by joint, spans to column
    // 2 by span. The code 2 shear design reads the ratios back from there.
    const int k = position == AtSupport ? joint : span;
    if (k < 1 || k > structure::MaxBeamJoints) return;
    rec.JointDesignData(k, position) = static_cast<float>(r.ratio);
    rec.JointDesignData2(k, position) = static_cast<float>(r.depth);
}

} // namespace beams
