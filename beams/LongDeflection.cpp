/*
 * Works out the deflection of each span after a time under sustained load, from the moments,
 * deflections and steel already stored in the beam record. RunLongTimeDeflection reads the record,
 * stores the percentage and duration in it, looks for bar depths, calls CalcLongTimeDeflection and
 * puts the resulting lines in the calculation sheet. The calculation goes from service moments to
 * section properties, effective inertias, span averages and deflections, each stage reading what
 * earlier ones left in the result. Calc carries the factors they share and writes many of the
 * sheet lines. DrawDeflectionResults only draws a finished result.
 */
#include "beams/LongDeflection.h"

#include "BASEDLL/Formatting.h"
#include "beams/BarRecord.h"
#include "beams/SheetFormat.h"
#include "beams/SheetSections.h"
#include "drawing/LabelPlacer.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "structure/BeamStructures.h"

#include <algorithm>
#include <cmath>

namespace beams::ldef {

using structure::BeamRecord;

namespace {

const std::string T = "    ";

// A figure as a reader expects it, on the calculation sheet and in the picture alike: a value below 1 with its
// zero before the point ("-0.45", not "-.45"), and a value that shows as zero without a sign ("0.00", not "-.00").
// The field keeps its width.
std::string Readable(std::string field)
{
    // A field without a minus sign comes back as it is.
    const std::size_t minus = field.find('-');
    if (minus == std::string::npos) return field;
    // "  -.00" loses its sign and the blank before the point becomes a zero, which gives "  0.00"
    // in the same six characters.
    if (field.find_first_of("123456789", minus) == std::string::npos) {
        // Nothing but zeros after the sign: a zero.
        field[minus] = ' ';
        const std::size_t point = field.find('.', minus);
        if (point != std::string::npos && (point == 0 || field[point - 1] == ' ')) {
            if (point > 0) field[point - 1] = '0';
            else field.insert(0, "0");
        }
        return field;
    }
    // "  -.45" becomes " -0.45": the sign moves into the blank before it. With no blank there, the
    // zero is inserted and the field grows by one character.
    if (minus + 1 < field.size() && field[minus + 1] == '.') {
        if (minus > 0 && field[minus - 1] == ' ') field.replace(minus - 1, 2, "-0");
        else field.insert(minus + 1, "0");
    }
    return field;
}

// The figures of a mask.
std::string F(float v, std::string_view mask) { return Readable(FormatNo(v, mask)); }
// The mask's formatter cuts; the check's two numbers (a deflection and its limit) are rounded to the decimals
// shown, so that 730 / 360 = 2.0278 reads 2.03.
std::string Fround(float v, std::string_view mask)
{
    // The number of decimals is read from the mask itself, so a changed mask also changes the
    // rounding.
    const double scale = std::pow(10.0, static_cast<double>(basedll::NumberField::of(mask).decimals));
    return F(static_cast<float>(std::round(v * scale) / scale), mask);
}
std::string Fd(double v, std::string_view mask) { return Readable(basedll::FormatNumberByMask(v, mask)); }
// The trailing blank parts the number from the operator or unit that the sheet lines put after it;
// StrI leaves it out.
std::string S(float v) { return platform::Str(v) + " "; }                 // a bare single
std::string Sd(double v) { return platform::Str(v) + " "; }               // a bare double
std::string Si(int v) { return platform::Str(static_cast<double>(v)) + " "; }   // a bare integer
std::string StrI(int v) { return platform::Str(static_cast<double>(v)); }

bool Finite(double v) { return std::isfinite(v); }

// The supporting joint of member i when it is a cantilever end span (its outer joint free, its other one not),
// else 0.
int CantileverSupport(const BeamRecord& rec, int i, int n)
{
    // With three spans, member 1 with a free outer end gives joint 2 and member 3 gives joint 3. A
    // lone span fixed at the left and free at the right gives joint 1, because n is also the
    // number of the last member's left joint. A member free at both ends gives 0.
    const bool leftFree = rec.JointKind(i) == structure::JointFree, rightFree = rec.JointKind(i + 1) == structure::JointFree;
    if (i == 1 && leftFree && !rightFree) return 2;
    if (i == n && rightFree && !leftFree) return n;
    return 0;
}

// The working state of one calculation. It holds references only, so the record, the result and
// the texts must outlive it. L is the result's own sheet: a line pushed here is already in the
// result, and a calculation that stops must clear it.
struct Calc {
    const BeamRecord& rec;
    DeflectionResult& out;
    const DeflectionTexts& texts;
    int n = 0;
    // The sustained part of the live load as a fraction: 20 percent is 0.2.
    float s = 0;
    // Top and bottom cover, dead and live load factor, and concrete strength.
    // CalcLongTimeDeflection refuses load factors of 0 before serviceMoments divides by them.
    float Ct = 0, Cb = 0, fD = 0, fL = 0, fc = 0;
    // Cracking stress, concrete modulus and the steel to concrete modulus ratio, all derived from
    // fc, so fc must be positive.
    float Fr = 0, Ec = 0, N = 0;
    // Null when there are no bar depths; d is then the section depth less the cover.
    const TensionDepths* depths = nullptr;
    std::vector<std::string>& L;

    Calc(const BeamRecord& r, DeflectionResult& o, const DeflectionTexts& t) : rec(r), out(o), texts(t), L(o.sheet) {}

    // Returns false so that section() can end with it in one statement. It records the status and
    // message only; clearing the sheet is left to the caller.
    bool undefined(const std::string& where)
    {
        out.status = DeflectionStatus::Undefined;
        out.message = texts.undefined + where;
        return false;
    }

    void serviceMoments(int q, bool joint, float& mdl, float& mll) const
    {
        // A free end carries no moment, whatever the analysis left at its joint.
        if (joint && rec.JointKind(q) == structure::JointFree) {
            mdl = mll = 0;
            return;
        }
        // The record holds factored magnitudes and the second array is treated as the total, so
        // the dead part is taken off before each part is divided by its own factor. With factors
        // 1.2 and 1.6, a dead moment of 12 and a total of 28 give 12 / 1.2 = 10 and 16 / 1.6 = 10.
        // Signs are dropped first, so mll is negative when the total is smaller in size than the
        // dead part.
        const bool chosen = rec.CaseChosen == -1;
        float dead, total;
        if (joint) {
            dead = std::fabs(rec.JointDeadMoments(q, 2));
            total = std::fabs(chosen ? rec.JointMoments(q, 2) : rec.JointLiveMoments(q, 2));
        } else {
            dead = std::fabs(rec.SpanDeadMoments(q, 2));
            total = std::fabs(chosen ? rec.SpanMoments(q, 2) : rec.SpanLiveMoments(q, 2));
        }
        mll = static_cast<float>((total - dead) / static_cast<double>(fL));
        mdl = static_cast<float>(dead / static_cast<double>(fD));
    }

    // Section properties of joint or member q and their sheet lines; false when they cannot be computed.
    bool section(int q, bool joint, SectionResult& r, const std::string& where)
    {
        // A joint takes the dimensions of the span on its right; the last joint has none there and
        // takes those of the last span.
        const int sp = q <= n ? q : n;
        const int type = rec.SectionType(sp);
        const float d1 = rec.SectionDims(sp, 1), d2 = rec.SectionDims(sp, 2), d3 = rec.SectionDims(sp, 3),
                    d4 = rec.SectionDims(sp, 4);
        const bool flangedType = type == 2 || type == 3 || type == 5;
        if (type < 1 || type > 7) return true;   // nothing computed, nothing written
        // The cover on the tension side: the top at a joint, the bottom in a span.
        const float C = joint ? Ct : Cb;
        const double AST = r.AST, ASC = r.ASC;
        // A joint of a flanged beam is worked as a rectangle of the web width d2 and the full
        // depth d3, since its flange lies on the tension side. The other shapes keep their width
        // in d2 and their depth in d4.
        if (joint || !flangedType) {
            const float B = d2;
            const float H = (joint && flangedType) ? d3 : d4;
            float D = H - C;
            // Tension steel partly in a second layer: d to its centroid, as the detailing designed it.
            if (depths) {
                // The clamp keeps the index inside the entries used, 1 to 32. A depth of 0 means
                // that the bars gave none, and D stays H - C.
                const float fromBars = joint ? depths->joint[static_cast<std::size_t>(std::clamp(q, 1, 32))]
                                             : depths->span[static_cast<std::size_t>(std::clamp(q, 1, 32))];
                if (fromBars > 0) {
                    D = fromBars;
                    L.push_back(T + "d to the centroid of the tension steel = " + F(D, "###.##") + " (cm)");
                }
            }
            // Written as negations so that a NaN dimension is refused too. These values are
            // divisors further down.
            if (!(B > 0) || !(H > 0) || !(D > 0)) return undefined(where);
            const double H3 = static_cast<double>(H) * H * H;
            // For a rectangle the two gross inertias are the same number; only the flanged branch
            // works them out separately.
            r.Ig = r.Igr = static_cast<float>(B * H3 / 12.0);
            const float Yt = H / 2;
            r.Mcr = static_cast<float>(static_cast<double>(Fr) * r.Ig / Yt);
            r.Ac = static_cast<float>(static_cast<double>(B) * D);
            const float ROW = static_cast<float>(AST / r.Ac);
            // The transformed compression steel relative to the transformed tension steel. It
            // divides by AST, so the callers stop on an AST of 0 before they call section().
            const float alpha = static_cast<float>(ASC * (N - 1.0) / (static_cast<double>(N) * AST));
            const double nr = static_cast<double>(N) * ROW;
            // The neutral axis depth is the positive root of the quadratic that balances the
            // compressed concrete and steel against the tension steel. With alpha 0, N * ROW 0.08
            // and D 50, under is 0.1664 and c = 50 * (0.408 - 0.08) = 16.4.
            const double under = nr * (nr * std::pow(1.0 + alpha, 2) + 2.0 * (1.0 + alpha * Ct / D));
            if (!(under >= 0)) return undefined(where);
            r.c = static_cast<float>(D * (std::sqrt(under) - nr * (1.0 + alpha)));
            // The compression steel sits at the compression face: the top cover in a span.
            const float Cc = joint ? C : Ct;
            // Inertia about the neutral axis with the concrete in tension left out. The tension
            // steel counts N times, the compression steel N - 1 times because its bars take the
            // place of concrete already counted.
            r.Icr = static_cast<float>(B * std::pow(r.c, 3) / 3.0 + N * AST * std::pow(D - r.c, 2) +
                                       (N - 1.0) * ASC * std::pow(r.c - Cc, 2));
            // The sheet shows the formulas with their numbers. Dividing by 1e5 turns kg.cm into
            // ton.m and gives the inertias in units of 10^5 cm^4.
            L.push_back(T + "Ig =(1 / 12) * B * H ^ 3 =" + "1 / 12" + "*" + S(B) + "*" + Sd(H3) + "= " +
                        Fd(r.Ig / 1e5, "###.##") + " (10^5 cm^4)");
            L.push_back(T + "Yt = H / 2= " + S(H) + "/" + Si(2) + "= " + F(Yt, "###.#") + " (cm)");
            L.push_back(T + "Mcr = Ig * Fr / Yt = " + S(r.Ig) + "*" + S(Fr) + "/" + S(Yt) + "= " +
                        Fd(r.Mcr / 1e5, "###.##") + " (ton.m)");
            L.push_back(T + "N =Es / Ec = " + S(static_cast<float>(SteelModulus)) + "/" + S(Ec) + "=" + F(N, "#####.##"));
            L.push_back(T + "Ac = B * D =" + S(B) + "*" + S(D) + "= " + F(r.Ac, "#####.##") + " (cm^2)");
            L.push_back(T + "ROW = AST / (B * D)= " + S(r.AST) + "/(" + S(B) + "*" + S(D) + ")=" + F(ROW, "#####.####"));
            L.push_back(T + "alpha = ASC * (N - 1) / (N * AST)= " + S(r.ASC) + "* (" + S(N - 1) + ")/ (" + S(N) + "*" +
                        S(r.AST) + ")= " + F(alpha, "#####.##"));
            L.push_back(T + "c = D * (Sqr(N * ROW * (N * ROW * (1 + alpha) ^ 2 + 2 * (1 + alpha * DSU / D))) - N * ROW * "
                            "(1 + alpha))= " + F(r.c, "#####.##"));
            L.push_back(T + "Icr = B * c ^ 3 / 3 + N * AST * (D - c) ^ 2 + (N - 1) * ASC * (c - Cover) ^ 2= " +
                        Fd(r.Icr / 1e5, "###.##") + " (10^5 cm^4)");
        } else {
            // In a span the flange is on the compression side, so its full width B works. The
            // compression steel enters neither c nor Icr in this branch.
            const float B = d1, bw = d2, H = d3, Tf = d4;
            float D = H - Cb;
            if (depths && depths->span[static_cast<std::size_t>(std::clamp(q, 1, 32))] > 0) {
                D = depths->span[static_cast<std::size_t>(std::clamp(q, 1, 32))];
                L.push_back(T + "d to the centroid of the tension steel = " + F(D, "###.##") + " (cm)");
            }
            // A flange as thick as the section is still accepted and leaves a web of height 0; a
            // thicker one would make that height negative.
            if (!(B > 0) || !(bw > 0) || !(H > 0) || !(D > 0) || !(Tf > 0) || Tf > H) return undefined(where);
            const double web = static_cast<double>(H) - Tf;
            // The centroid measured from the bottom, while cg below is measured from the top. With
            // B 100, bw 30, H 50 and Tf 10, yb is 69000 / 2200 = 31.36 and cg is 82000 / 4400 =
            // 18.64, which together make H.
            const double yb = (bw * web * web / 2.0 + static_cast<double>(B) * Tf * (H - Tf / 2.0)) /
                              (static_cast<double>(B) * Tf + bw * web);
            // Web and flange about their own centres, plus each area times its squared distance to
            // yb. This is the inertia the deflections are scaled from later; Ig below reaches the
            // same value by another route and serves Mcr and the effective inertias.
            r.Igr = static_cast<float>((static_cast<double>(B) * Tf * Tf * Tf + bw * web * web * web) / 12.0 +
                                       bw * web * std::pow(yb - web / 2.0, 2) +
                                       static_cast<double>(B) * Tf * std::pow(H - Tf / 2.0 - yb, 2));
            const float Bo = B - bw;
            const float cg = static_cast<float>((static_cast<double>(Bo) * Tf * Tf + static_cast<double>(bw) * H * H) /
                                                (2.0 * (static_cast<double>(Bo) * Tf + static_cast<double>(bw) * H)));
            const float Yt = H - cg;
            // Full width down to the centroid, less the strips beside the web, plus the web below
            // it. A centroid inside the flange needs no case of its own: cg - Tf is then negative
            // and its cube adds the missing strips.
            r.Ig = static_cast<float>(B * std::pow(cg, 3) / 3.0 - Bo / 3.0 * std::pow(cg - Tf, 3) +
                                      bw / 3.0 * std::pow(H - cg, 3));
            r.Mcr = static_cast<float>(static_cast<double>(Fr) * r.Ig / Yt);
            r.Ac = static_cast<float>(static_cast<double>(B) * D);
            const float ROW = static_cast<float>(AST / r.Ac);
            // The first moments of the flange and of the transformed steel about the flange's
            // underside tell where the neutral axis lies. With B 100 and Tf 10, mc is 5000. At N 8
            // and D 45, an AST of 10 gives mt 2800 and an axis in the flange, while an AST of 20
            // gives 5600 and an axis in the web.
            const float mc = static_cast<float>(static_cast<double>(B) * Tf * Tf / 2.0);
            const float mt = static_cast<float>(static_cast<double>(N) * AST * (D - Tf));
            L.push_back(T + "Bo = B - bw = " + S(B) + "-" + S(bw) + "= " + F(Bo, "####.#") + " (cm)");
            L.push_back(T + "cg = (Bo * T ^ 2 + bw * H ^ 2) / (2 * (Bo * T + bw * H))= " + F(cg, "###.##") + " (cm)");
            L.push_back(T + "Yt = H -cg = " + S(H) + "-" + S(cg) + "= " + F(Yt, "###.#") + " (cm)");
            L.push_back(T + "Ig =B * cg ^ 3 / 3 - Bo / 3 * (cg - T) ^ 3 + bw / 3 * (H - cg) ^ 3= " + Fd(r.Ig / 1e5, "###.##") +
                        " (10^5 cm^4)");
            L.push_back(T + "Mcr = Ig * Fr / Yt = " + S(r.Ig) + "*" + S(Fr) + "/" + S(Yt) + "= " +
                        Fd(r.Mcr / 1e5, "###.##") + " (ton.m)");
            L.push_back(T + "N =Es / Ec = " + S(static_cast<float>(SteelModulus)) + "/" + S(Ec) + "=" + F(N, "#####.##"));
            L.push_back(T + "Ac = B * D =" + S(B) + "*" + S(D) + "= " + F(r.Ac, "#####.##") + " (cm^2)");
            L.push_back(T + "ROW = AST / (B * D)= " + S(r.AST) + "/(" + S(B) + "*" + S(D) + ")=" + F(ROW, "#####.####"));
            L.push_back(T + "mc = B * T ^ 2 / 2= " + S(B) + "*" + Sd(static_cast<double>(Tf) * Tf) + "/" + Si(2) + "=" +
                        F(mc, "#####.##") + " (cm^3)");
            L.push_back(T + "mt = N * AST * (D - T)= " + S(N) + "*" + S(r.AST) + "*(" + S(D - Tf) + ") =" + F(mt, "#####.##"));
            const double nr = static_cast<double>(N) * ROW;
            if (mc > mt) {
                // The axis is in the flange, so the section acts as a rectangle of width B and the
                // web width has no part.
                const double under = nr * (nr + 2.0);
                if (!(under >= 0)) return undefined(where);
                r.c = static_cast<float>(D * (std::sqrt(under) - nr));
                r.Icr = static_cast<float>(B * std::pow(r.c, 3) / 3.0 + N * AST * std::pow(D - r.c, 2));
                L.push_back(T + " mc > mt ");
                L.push_back(T + "c = D * (Sqr(N * ROW * (N * ROW + 2)) - N * ROW)= " + F(r.c, "#####.##"));
                L.push_back(T + "Icr = B * cc ^ 3 / 3 + N * AST * (D - cc) ^ 2 = " + Fd(r.Icr / 1e5, "###.##") +
                            " (10^5 cm^4)");
            } else {
                // The axis is in the web, so the flange beside it enters the balance as a separate
                // area. For the example with AST 20 and bw 30, G is 0.637, dt is 0.352 and c comes
                // to 10.5, just below the flange of 10.
                const float G = static_cast<float>((static_cast<double>(Bo) * Tf + N * AST) / (static_cast<double>(bw) * D));
                const float dt = static_cast<float>((static_cast<double>(Bo) * Tf * Tf + 2.0 * N * AST * D) /
                                                    (static_cast<double>(bw) * D * D));
                const double under = static_cast<double>(G) * G + dt;
                if (!(under >= 0)) return undefined(where);
                r.c = static_cast<float>(D * (std::sqrt(under) - G));
                // The first term counts the width B down to c; the last takes back the part beside
                // the web below the flange.
                r.Icr = static_cast<float>(B * std::pow(r.c, 3) / 3.0 + N * AST * std::pow(D - r.c, 2) -
                                           Bo / 3.0 * std::pow(r.c - Tf, 3));
                L.push_back(T + " mc <= mt ");
                L.push_back(T + "G = (Bo * T + N * AST) / (bw * D) = " + F(G, "#####.##"));
                L.push_back(T + "dt = (Bo * T ^ 2 + 2 * N * AST * D) / (bw * D ^ 2)= " + F(dt, "#####.##"));
                L.push_back(T + "c = D * (Sqr(G ^ 2 + dt) - G) " + F(r.c, "#####.##"));
                L.push_back(T + "Icr = B * cc ^ 3 / 3 + N * AST * (D - cc) ^ 2 - Bo / 3 * (cc - T) ^ 3 = " +
                            Fd(r.Icr / 1e5, "###.##") + " (10^5 cm^4)");
            }
        }
        r.computed = true;
        // Catches an overflow or NaN that passed the tests on the dimensions, before it can reach
        // the sheet or the averages.
        if (!Finite(r.Ig) || !Finite(r.Icr) || !Finite(r.Mcr) || !Finite(r.c)) return undefined(where);
        return true;
    }

    void effective(SectionResult& r) const
    {
        // The order live, dead, sustained, total is fixed: names[], Ie, IeAvg and the deflection
        // formulas all index by it.
        const double moments[4] = {r.MLL, r.MDL, s * r.MLL + r.MDL, r.MDL + r.MLL};
        static const char* names[4] = {"IeLL = Icr + (Ig - Icr) * (Mcr / MomLL) ^ 3 = ",
                                       "IeDL = Icr + (Ig - Icr) * (Mcr / MomDL) ^ 3 = ",
                                       "IeSus = Icr + (Ig - Icr) * (Mcr / MomSus) ^ 3 = ",
                                       "IeTot = Icr + (Ig - Icr) * (Mcr / MomTot) ^ 3 = "};
        // Branson's inertia lies between the cracked and the gross section's: a section without moment (or below
        // its cracking moment) is uncracked, and a moment that the live load lowers does not crack it further.
        const double lo = std::min(r.Icr, r.Ig), hi = std::max(r.Icr, r.Ig);
        // With Ig 5, Icr 2 and Mcr 1, a moment of 2 gives 2 + 3 / 8 = 2.375, and a moment of 0.5
        // gives 26, held at 5. The bounds are sorted beforehand because std::clamp needs the lower
        // one first, and heavy steel can make Icr the larger. A moment of 0 skips the division,
        // keeps Ig and gets no sheet line.
        for (int x = 0; x < 4; ++x) {
            const float m = static_cast<float>(moments[x]);
            double ie = r.Ig;
            if (m != 0) ie = r.Icr + (static_cast<double>(r.Ig) - r.Icr) * std::pow(r.Mcr / static_cast<double>(m), 3);
            ie = std::clamp(ie, lo, hi);
            r.Ie[static_cast<std::size_t>(x)] = static_cast<float>(ie);
            if (m != 0) L.push_back(T + names[x] + S(static_cast<float>(ie)));
        }
    }
};

} // namespace

// Grows with the logarithm of the duration: 1 month gives 0.654, 12 months 1.41 and 60 months
// 1.90. The duration must be above 0, which CalcLongTimeDeflection tests first.
float TimeFactor(float months) { return static_cast<float>(0.305 * std::log(static_cast<double>(months)) + 0.654); }

// p is a percentage and t a number of months. A beam without usable spans, without an analysis or
// with load mode 0 or 1 comes back at once with no sheet lines and no message. Failures found
// later set a status and a message and clear the sheet, so lines are handed over only with a
// complete calculation.
DeflectionResult CalcLongTimeDeflection(const BeamRecord& rec, float p, float t, const DeflectionTexts& texts,
                                        const TensionDepths* depths)
{
    DeflectionResult out;
    Calc c(rec, out, texts);
    c.depths = depths;
    const int n = rec.JointCount - 1;
    if (n < 1 || n > structure::MaxBeamSpans || rec.Analysed == 0 || rec.LoadMode == 0 || rec.LoadMode == 1) return out;
    c.n = n;
    out.spans = n;
    c.s = p / 100.0f;
    // A kind outside 1 to 3 is treated as 1, which keeps the index into the limits valid.
    const int k = (rec.Kind >= 1 && rec.Kind <= 3) ? rec.Kind : 1;
    const auto& st = rec.Settings;
    // A limit stored as 0 counts as not set: 360 then serves for ordinary spans and 100 for
    // cantilevers.
    out.nk = st.DeflectionLimit[static_cast<std::size_t>(k - 1)] != 0 ? st.DeflectionLimit[static_cast<std::size_t>(k - 1)] : 360;
    out.nc = st.DeflectionLimit[2] != 0 ? st.DeflectionLimit[2] : 100;
    c.Ct = st.cover(k, structure::CoverTop);
    c.Cb = st.cover(k, structure::CoverBottom);
    c.fD = st.DeadLoadFactor[1];
    c.fL = st.LiveLoadFactor[1];
    c.fc = rec.ConcreteStrength;
    // These values go into a logarithm, a square root and divisions below, so the test has to come
    // before TimeFactor and the moduli.
    if (!(t > 0) || !(c.fc > 0) || c.fD == 0 || c.fL == 0) {
        c.undefined("");
        out.sheet.clear();
        return out;
    }
    out.TF = TimeFactor(t);
    c.Fr = out.Fr = static_cast<float>(2.0 * std::sqrt(static_cast<double>(c.fc)));
    c.Ec = out.Ec = static_cast<float>(15100.0 * std::sqrt(static_cast<double>(c.fc)));
    c.N = out.N = static_cast<float>(SteelModulus / c.Ec);
    // Joints and members are numbered from 1, so entry 0 stays unused and each list is one longer
    // than its count.
    out.joints.assign(static_cast<std::size_t>(n + 2), {});
    out.members.assign(static_cast<std::size_t>(n + 1), {});
    out.results.assign(static_cast<std::size_t>(n + 1), {});
    auto& L = out.sheet;
    // Drops the lines gathered so far but keeps the status and message already set, so those must
    // be set before the call.
    auto stop = [&out]() {
        out.sheet.clear();
        return out;
    };

    // Head.
    L.push_back("^ ^");
    L.push_back("LONG TIME DEFLECTION ...");
    L.emplace_back();
    L.push_back(T + "Required data:");
    L.push_back(T + "Fr = 2 * Sqr(Fc)          = " + F(c.Fr, "#####.##"));
    L.push_back(T + "Top concrete cover        = " + F(c.Ct, "###") + " (cm)");
    L.push_back(T + "Bottom concrete cover     = " + F(c.Cb, "###") + " (cm)");
    L.push_back(T + "Sustained live load %     = " + F(p, "###") + " %");
    L.push_back(T + "Live load duration        = " + F(t, "####.##") + " (months)");
    L.push_back(T + "Time factor               = " + F(out.TF, "#####.##"));
    L.emplace_back();

    // Service moments.
    auto momentTable = [&](const char* title, int count, bool joint) {
        L.push_back(T + title);
        L.push_back(T + " #   MomDL    MomLL   MomTot");
        L.push_back(T + "--- -----.-- -----.-- -----.--");
        for (int q = 1; q <= count; ++q) {
            // These moments are only printed; the section loops below work them out again and
            // store them.
            float mdl, mll;
            c.serviceMoments(q, joint, mdl, mll);
            L.push_back(T + F(static_cast<float>(q), "##  ") + Fd(mdl / 1e5, "#####.##") + " " + Fd(mll / 1e5, "#####.##") +
                        " " + Fd((static_cast<double>(mdl) + mll) / 1e5, "#####.##"));
        }
        L.emplace_back();
    };
    momentTable("MAXIMUM SERVICE MOMENT FOR JOINTS", n + 1, true);
    momentTable("MAXIMUM SERVICE MOMENT FOR MEMBERS", n, false);

    // Joint sections.
    L.push_back(T + "CALCULATE Ig And Mcr for Joints");
    for (int j = 1; j <= n + 1; ++j) {
        SectionResult& r = out.joints[static_cast<std::size_t>(j)];
        r.AST = rec.JointSteelProvided(j, 1);
        r.ASC = rec.JointSteelProvided(j, 2);
        // Tested before anything is computed, because alpha divides by AST. The test covers the
        // outer joints too, even those the results table leaves out.
        if (r.AST == 0) {
            out.status = DeflectionStatus::NoTensionSteel;
            out.message = "Check AST for Joint # " + std::to_string(j);
            return stop();
        }
        if (j > 1) L.emplace_back();
        L.push_back(T + "JOINT #" + StrI(j));
        L.push_back(T + "AST= " + F(r.AST, "###.##") + " ASC= " + F(r.ASC, "###.##"));
        // The order matters: effective() needs Ig, Icr and Mcr from section() and both moments
        // from serviceMoments().
        if (!c.section(j, true, r, " Joint # " + std::to_string(j))) return stop();
        c.serviceMoments(j, true, r.MDL, r.MLL);
        c.effective(r);
    }
    L.emplace_back();

    // Member sections.
    L.push_back(T + "CALCULATE Ig And Mcr for MEMBERS");
    for (int i = 1; i <= n; ++i) {
        SectionResult& r = out.members[static_cast<std::size_t>(i)];
        r.AST = rec.SpanSteelProvided(i, 1);
        r.ASC = rec.SpanSteelProvided(i, 2);
        if (i > 1) L.emplace_back();
        L.push_back(T + "MEMBER #" + StrI(i));
        L.push_back(T + "AST= " + F(r.AST, "###.##") + " ASC= " + F(r.ASC, "###.##"));
        if (r.AST == 0) {
            out.status = DeflectionStatus::NoTensionSteel;
            out.message = "Check AST for Member # " + std::to_string(i);
            return stop();
        }
        // The same sequence as for the joints, with the span's bottom cover and, for flanged
        // shapes, the flanged formulas.
        if (!c.section(i, false, r, " Member # " + std::to_string(i))) return stop();
        c.serviceMoments(i, false, r.MDL, r.MLL);
        c.effective(r);
    }
    L.emplace_back();

    // Averages.
    L.push_back(T + "CALCULATE Ie average for MEMBERS");
    static const char* avgNames[4] = {"IeLLAvg = ", "IeDLAvg = ", "IesusAvg= ", "IeTotAvg= "};
    for (int i = 1; i <= n; ++i) {
        MemberResult& m = out.results[static_cast<std::size_t>(i)];
        const auto& mi = out.members[static_cast<std::size_t>(i)].Ie;
        // A cantilever's stiffness is that of its support section, where its moment is largest; its own span
        // moment is 0.
        const int support = CantileverSupport(rec, i, n);
        // An end span takes 85 percent of its own inertia and 15 percent of its inner joint's; an
        // inner span takes 70 percent and 15 from each joint. A single span uses its own value
        // alone. With a span value of 4 and joint values of 2 and 3, an inner span gets 2.8 + 0.75
        // = 3.55, while an end span beside the joint with 2 gets 3.4 + 0.3 = 3.7.
        for (std::size_t x = 0; x < 4; ++x) {
            double v;
            if (support > 0) v = out.joints[static_cast<std::size_t>(support)].Ie[x];
            else if (n == 1) v = mi[x];
            else if (i == 1) v = 0.85 * mi[x] + 0.15 * out.joints[2].Ie[x];
            else if (i == n) v = 0.85 * mi[x] + 0.15 * out.joints[static_cast<std::size_t>(n)].Ie[x];
            else
                v = 0.7 * mi[x] + 0.15 * (static_cast<double>(out.joints[static_cast<std::size_t>(i)].Ie[x]) +
                                          out.joints[static_cast<std::size_t>(i + 1)].Ie[x]);
            m.IeAvg[x] = static_cast<float>(v);
        }
        if (n > 1) {
            if (i > 1) L.emplace_back();
            L.push_back(T + "MEMBER #" + StrI(i));
        }
        for (std::size_t x = 0; x < 4; ++x) L.push_back(T + avgNames[x] + S(m.IeAvg[x]));
        // Entries 1 to 3 are the divisors of the deflection formulas below. Entry 0, the live load
        // alone, is printed but never divides, so it is not tested.
        if (m.IeAvg[1] == 0 || m.IeAvg[2] == 0 || m.IeAvg[3] == 0) {
            c.undefined(" Member # " + std::to_string(i));
            return stop();
        }
    }
    L.emplace_back();

    // Deflections.
    L.push_back(T + "CALCULATE long time deflection for MEMBERS");
    const bool chosen = rec.CaseChosen == -1;
    for (int i = 1; i <= n; ++i) {
        MemberResult& m = out.results[static_cast<std::size_t>(i)];
        const SectionResult& sec = out.members[static_cast<std::size_t>(i)];
        const double asc = rec.SpanSteelProvided(i, 2);
        // The division by 10 gives the centimetres used in the tables. As with the moments, the
        // second value is the total, so the live part is the difference.
        float dDL = std::fabs(rec.SpanDeadDeflections(i, 2)) / 10.0f;
        const float dT = std::fabs(chosen ? rec.SpanDeflections3(i, 2) : rec.SpanLiveDeflections(i, 2)) / 10.0f;
        m.InitDef = dT;
        float dLL = dT - dDL;
        dDL = static_cast<float>(dDL / static_cast<double>(c.fD));
        dLL = static_cast<float>(dLL / static_cast<double>(c.fL));
        const double igr = sec.Igr;
        // Each deflection is scaled by gross over effective inertia for its own load level. With
        // dDL 0.4, dLL 0.5, a sustained part of 0.2 and ratios of 1.5, 1.6 and 2.0, DefDL is 0.6,
        // DefSus 1.6 * 0.5 - 0.6 = 0.2 and DefTot 1.8. DefLL is then 1.2: the live part is what
        // the total adds to the dead deflection, not a separate calculation with IeLL.
        m.DefDL = static_cast<float>(igr / m.IeAvg[1] * dDL);
        m.DefSus = static_cast<float>(igr / m.IeAvg[2] * (c.s * static_cast<double>(dLL) + dDL) - m.DefDL);
        m.DefTot = static_cast<float>(igr / m.IeAvg[3] * (static_cast<double>(dDL) + dLL));
        m.DefLL = m.DefTot - m.DefDL;
        if (!(sec.Ac != 0)) {
            c.undefined(" Member # " + std::to_string(i));
            return stop();
        }
        // Compression steel lowers the long-time factor. With TF 1.9, ASC 5 and Ac 1250 the
        // divisor is 1.2 and LNDA is 1.58. The deflections of the example above then give DefLt =
        // 1.2 + 1.2 + 1.58 * 0.2 = 2.72.
        m.LNDA = static_cast<float>(out.TF / (1.0 + 50.0 * asc / sec.Ac));
        m.DefLt = static_cast<float>(static_cast<double>(m.DefLL) + 2.0 * m.DefDL + static_cast<double>(m.LNDA) * m.DefSus);
        if (i > 1) L.emplace_back();
        L.push_back(T + "MEMBER #" + StrI(i));
        L.push_back(T + "InitDef = " + F(m.InitDef, "###.##"));
        L.emplace_back();
        L.push_back(T + "DefDL  = " + F(m.DefDL, "###.##"));
        L.push_back(T + "DefLL  = " + F(m.DefLL, "###.##"));
        L.push_back(T + "DefSus = " + F(m.DefSus, "###.##"));
        L.push_back(T + "LNDA   = TF / (1 + 50 * ASC / Ac) = " + F(m.LNDA, "###.##"));
        L.push_back(T + "DefLt  = DefLL + 2 * DefDL + LNDA * DefSus = " + F(m.DefLt, "###.##"));
        const bool cantilever = CantileverSupport(rec, i, n) > 0;
        m.LimitDivisor = cantilever ? out.nc : out.nk;
        m.Limit = rec.SpanLength(i) / static_cast<float>(m.LimitDivisor);
        // A deflection equal to the limit counts as exceeding it. The test uses the unrounded
        // values, while the table shows both rounded.
        m.exceeds = std::fabs(m.DefLt) >= m.Limit;
    }

    // Results tables.
    L.emplace_back();
    L.push_back(T + "RESULTS FOR JOINTS ");
    L.push_back(T + " #  Igr/10^5 Mcr/10^5 Icr/10^5");
    L.push_back(T + "--- -----.-- -----.-- -----.--");
    for (int j = 1; j <= n + 1; ++j) {
        // Outer joints that are free or hinged are left out of the table. DrawDeflectionResults
        // applies the same rule, so a change here belongs there as well.
        if ((j == 1 || j == n + 1) &&
            (rec.JointKind(j) == structure::JointFree || rec.SupportFixity(j) == structure::FixityHinged))
            continue;
        const SectionResult& r = out.joints[static_cast<std::size_t>(j)];
        L.push_back(T + F(static_cast<float>(j), "##  ") + Fd(r.Ig / 1e5, "#####.##") + " " + Fd(r.Mcr / 1e5, "#####.##") +
                    " " + Fd(r.Icr / 1e5, "#####.##"));
    }
    // The column heading names the limit of ordinary spans. A cantilever's figure in that column
    // comes from its own divisor, which the lines after the table print.
    const std::string caption = "L/" + std::to_string(out.nk);
    L.emplace_back();
    L.push_back(T + "RESULTS FOR MEMBERS ");
    L.push_back(T + " #  InitDef  Igr/10^5  Mcr/10^5   Icr/10^5   ai,d    ai,L   at,sus   " + caption);
    L.push_back(T + "              cm4       kg.cm     cm4        cm      cm      cm      cm      ");
    L.push_back(T + "--- -----.-- -----.-- -----.-- -----.-- -----.-- -----.-- -----.-- -----.--");
    for (int i = 1; i <= n; ++i) {
        const MemberResult& m = out.results[static_cast<std::size_t>(i)];
        const SectionResult& r = out.members[static_cast<std::size_t>(i)];
        L.push_back(T + F(static_cast<float>(i), "##  ") + F(m.InitDef, "#####.##") + " " + Fd(r.Ig / 1e5, "#####.##") +
                    " " + Fd(r.Mcr / 1e5, "#####.##") + " " + Fd(r.Icr / 1e5, "#####.##") + " " +
                    F(m.DefDL, "#####.##") + " " + F(m.DefLL, "#####.##") + " " + Fround(m.DefLt, "#####.##") + " " +
                    Fround(m.Limit, "#####.##"));
    }
    for (int i = 1; i <= n; ++i) {
        const MemberResult& m = out.results[static_cast<std::size_t>(i)];
        if (m.exceeds)
            L.push_back(T + "MEMBER #" + StrI(i) + " : at,sus =" + S(m.DefLt) + "exceeds L/" + std::to_string(m.LimitDivisor) +
                        " =" + S(m.Limit) + "(cm)");
    }
    // Set last, so that no earlier return can report a finished calculation.
    out.status = DeflectionStatus::Done;
    return out;
}

namespace {

// Where the picture puts the beam along x, in pixels: a joint's place, and each span's share of the width. A
// span takes its share of the beam's length, and at least the room of its own column of figures between the
// columns of its two joints, so that every member's figures stand over its own span however short it is.
struct ResultsAlong {
    std::vector<double> at;       // joint j's place, 1..n+1
    std::vector<double> world;    // joint j's coordinate along the beam
    std::vector<double> half;     // half the room joint j's column takes (0: it shows none)

    double map(double x) const
    {
        // at has an unused entry 0, so this n is the number of joints and the search stops at the
        // last span. Positions outside the beam continue the line of the nearest end span. With
        // joints at 0, 100 and 400 placed on pixels 50, 150 and 350, x = 220 gives 150 + 120 * 200
        // / 300 = 230.
        const std::size_t n = at.size() - 1;
        std::size_t i = 1;
        while (i + 1 < n && x > world[i + 1]) ++i;
        const double length = world[i + 1] - world[i];
        if (!(length > 0)) return at[i];
        return at[i] + (x - world[i]) * (at[i + 1] - at[i]) / length;
    }
};

// left, right, column and gap are pixels, and the record's coordinates count only in proportion.
// jointShown is indexed by joint number from 1.
ResultsAlong LayOutAlong(const BeamRecord& rec, int n, double left, double right, double column, double gap,
                         const std::vector<bool>& jointShown)
{
    ResultsAlong a;
    a.at.assign(static_cast<std::size_t>(n) + 2, 0);
    a.world.assign(static_cast<std::size_t>(n) + 2, 0);
    a.half.assign(static_cast<std::size_t>(n) + 2, 0);
    for (int j = 1; j <= n + 1; ++j) {
        const auto k = static_cast<std::size_t>(j);
        a.world[k] = rec.JointCoords(j, 1);
        a.half[k] = jointShown[k] ? column / 2 + gap / 2 : 0;
    }
    std::vector<double> length(static_cast<std::size_t>(n) + 1, 0), least(static_cast<std::size_t>(n) + 1, 0);
    double leastSum = 0;
    for (int i = 1; i <= n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        length[k] = std::max(0.0, a.world[k + 1] - a.world[k]);
        least[k] = a.half[k] + gap + column + gap + a.half[k + 1];
        leastSum += least[k];
    }
    // The distance between the first and the last joint; half a column stays free outside each of
    // them when that joint shows figures.
    const double room = std::max(0.0, right - left - a.half[1] - a.half[static_cast<std::size_t>(n) + 1]);
    // Each span max(least, k x its length), with k such that they fill the room; when even the least do not
    // fit, the least shrunk alike.
    auto share = [&](double k, int i) { return std::max(least[static_cast<std::size_t>(i)], k * length[static_cast<std::size_t>(i)]); };
    std::vector<double> width(static_cast<std::size_t>(n) + 1, 0);
    // Two spans that need 60 each with room for 100 get 50 each. With no least width at all the
    // room is divided evenly.
    if (leastSum >= room || !(leastSum > 0)) {
        for (int i = 1; i <= n; ++i)
            width[static_cast<std::size_t>(i)] = leastSum > 0 ? least[static_cast<std::size_t>(i)] * room / leastSum : room / n;
    } else {
        // The total never falls as k grows, so k can be found by halving an interval. The cap on
        // hi ends the doubling when lengths of 0 keep the total from growing. With least widths of
        // 40, lengths of 100 and 700 and room for 240, the spans get 40 and 200, not the 30 and
        // 210 of plain proportion.
        double lo = 0, hi = 1;
        auto total = [&](double k) {
            double t = 0;
            for (int i = 1; i <= n; ++i) t += share(k, i);
            return t;
        };
        while (total(hi) < room && hi < 1e12) hi *= 2;
        for (int step = 0; step < 100; ++step) {
            const double mid = (lo + hi) / 2;
            (total(mid) < room ? lo : hi) = mid;
        }
        for (int i = 1; i <= n; ++i) width[static_cast<std::size_t>(i)] = share(lo, i);
    }
    a.at[1] = left + a.half[1];
    for (int i = 1; i <= n; ++i) a.at[static_cast<std::size_t>(i) + 1] = a.at[static_cast<std::size_t>(i)] + width[static_cast<std::size_t>(i)];
    return a;
}

} // namespace

void DrawDeflectionResults(drawing::DrawSurface& picture, double width, double height, const BeamRecord& rec,
                           const DeflectionResult& res)
{
    // Cleared first, so a result that is not finished leaves an empty picture instead of the
    // previous beam's figures.
    picture.clear();
    const int n = res.spans;
    if (res.status != DeflectionStatus::Done || n < 1 || width <= 0 || height <= 0) {
        picture.refresh();
        return;
    }
    // Heights are counted in 300 units over the picture, divided into 11 rows: row r lies at 300 *
    // r / 11 and the beam at row 10. sy turns units into pixels.
    const double sy = height / 300.0;
    auto Y = [](double r) { return 300.0 * r / 11.0; };
    const drawing::SurfaceFont font{"Arial", n < 6 ? 8.25 : 7.0};
    // Divided by sy to be in the same units as Y(), so the two can be added; widths stay in
    // pixels.
    const double TH = picture.textExtent("1234ACFDET", font).height() / sy;
    // Eight characters, the length of the mask the figures are written with.
    const double column = picture.textExtent("12345678", font).width();
    const platform::Color black = platform::RGB(0, 0, 0), blue = platform::RGB(0, 0, 128), red = platform::RGB(128, 0, 0),
                    lightRed = platform::RGB(255, 0, 0);
    auto pen = [&picture](platform::Color col) {
        drawing::Pen p;
        p.color = col;
        p.widthMm = 0.1f;
        picture.setPen(p);
    };
    // A text that would print over one printed before it moves by the smallest step that frees it (up, away
    // from the beam's line, when both ways are as short) and stays inside the picture. The values of one joint
    // or one member are a column that keeps its rows: it only moves sideways.
    drawing::LabelPlacer labels({0, 0, width, height});
    drawing::LabelRule rule;
    rule.side = -1;
    rule.gap = picture.textExtent(" ", font).width();
    drawing::LabelRule columnRule = rule;
    columnRule.across = false;
    // Columns of figures side by side read as one number when a blank parts them: two digits of room.
    const double gap = picture.textExtent("00", font).width();
    columnRule.gap = gap;

    // The row titles at the left edge; the beam in the rest of the width.
    const std::pair<const char*, double> titles[] = {{"InitDef", 9.5}, {"Igr/", 8}, {"10^5", 7.5}, {"Mcr/", 7},
                                                     {"10^5", 6.5},    {"Icr/", 6}, {"10^5", 5.5}, {"ai,d", 5},
                                                     {"ai,L", 4},      {"at,sus", 3}};
    const std::string limitTitle = "L/" + std::to_string(res.nk);
    // The widest title sets where the beam begins, so the first column cannot run into the titles.
    double titlesRight = picture.textExtent(limitTitle, font).width();
    for (const auto& [t, r] : titles) titlesRight = std::max(titlesRight, picture.textExtent(t, font).width());
    std::vector<bool> jointShown(static_cast<std::size_t>(n) + 2, false);
    for (int j = 1; j <= n + 1; ++j)
        jointShown[static_cast<std::size_t>(j)] =
            !((j == 1 || j == n + 1) && (rec.JointKind(j) == structure::JointFree || rec.SupportFixity(j) == structure::FixityHinged));
    const ResultsAlong along = LayOutAlong(rec, n, titlesRight + gap, width - gap / 2, column, gap, jointShown);
    auto P = [&](double x, double y) { return drawing::PointW{along.map(x), y * sy}; };

    struct Text {
        double x, y;   // x in pixels, y in the picture's rows
        std::string s;
        platform::Color colour;
    };
    auto texts = [&](const std::vector<Text>& all, const drawing::LabelRule& how) {
        // The whole group is placed by one call and moved by one offset, which keeps its rows in
        // line. Each text sets its own colour; textAt below uses the pen that is already set.
        std::vector<drawing::LabelBox> boxes;
        std::string key;
        for (const Text& t : all) {
            boxes.push_back(drawing::TextBox(picture, {t.x, t.y * sy}, t.s, font));
            key += t.s + '\n';
        }
        const drawing::LabelOffset o = labels.place(boxes, how, key);
        for (const Text& t : all) {
            pen(t.colour);
            picture.text({t.x + o.dx, t.y * sy + o.dy}, t.s, font);
        }
    };
    auto textAt = [&](double px, double y, const std::string& s) {
        const drawing::PointW at{px, y * sy};
        const drawing::LabelOffset o = labels.place({drawing::TextBox(picture, at, s, font)}, rule, s);
        picture.text({at.x + o.dx, at.y + o.dy}, s, font);
    };
    auto line = [&](double x0, double y0, double x1, double y1) {
        // These x values are positions along the beam and go through the layout; texts and textAt
        // take pixels.
        picture.moveTo(P(x0, y0));
        picture.lineTo(P(x1, y1));
    };
    auto X = [&rec](int j) { return static_cast<double>(rec.JointCoords(j, 1)); };
    auto W = [&rec](int j) { return static_cast<double>(rec.SupportWidth(j)); };

    pen(blue);
    // The line runs from support face to support face: after a joint at 300 with a width of 40 it
    // starts at 320.
    for (int i = 1; i <= n; ++i) line(X(i) + W(i) / 2, Y(10), X(i + 1) - W(i + 1) / 2, Y(10));
    pen(black);
    // The titles are placed before any figure, so that later texts are the ones that move.
    for (const auto& [t, r] : titles) textAt(0, Y(r), t);
    textAt(0, Y(2), limitTitle);
    for (int j = 1; j <= n + 1; ++j) {
        if (!jointShown[static_cast<std::size_t>(j)]) continue;
        const SectionResult& r = res.joints[static_cast<std::size_t>(j)];
        const double x = along.at[static_cast<std::size_t>(j)] - column / 2;
        texts({{x, Y(8) - 2 * TH / 3, Fd(r.Ig / 1e5, "#####.##"), black},
               {x, Y(7) - 2 * TH / 3, Fd(r.Mcr / 1e5, "#####.##"), black},
               {x, Y(6) - 2 * TH / 3, Fd(r.Icr / 1e5, "#####.##"), black}},
              columnRule);
    }
    auto marks = [&](int j) {
        pen(black);
        if (rec.JointKind(j) == structure::JointFree) {
            line(X(j), Y(10) - TH / 4, X(j), Y(10) + TH / 4);
        } else {
            line(X(j) - W(j) / 2, Y(10) - TH / 4, X(j) - W(j) / 2, Y(10) + TH / 4);
            line(X(j) + W(j) / 2, Y(10) - TH / 4, X(j) + W(j) / 2, Y(10) + TH / 4);
        }
    };
    // The loop below marks each span's left joint only, so the last joint is marked here.
    marks(n + 1);
    bool lastRed = false;
    for (int i = 1; i <= n; ++i) {
        marks(i);
        const MemberResult& m = res.results[static_cast<std::size_t>(i)];
        const SectionResult& r = res.members[static_cast<std::size_t>(i)];
        // The position is counted from the span's left joint. A deflection of 0, or a position
        // equal to the span length, gets no mark and no figure.
        const double a = rec.SpanDeflections3(i, 1);
        const bool marked = rec.SpanDeflections3(i, 2) != 0 && rec.SpanDeflections3(i, 1) != rec.SpanLength(i);
        if (marked) {
            pen(red);
            line(X(i) + a, Y(10) - TH / 4, X(i) + a, Y(10) + TH / 4);
        }
        // The member's column over its point of largest deflection, kept between its joints' columns.
        const auto k = static_cast<std::size_t>(i);
        // When the spans had to be shrunk, lowest can pass highest. The column then goes midway
        // between the joints, since std::clamp needs its bounds in order.
        const double lowest = along.at[k] + along.half[k] + gap + column / 2;
        const double highest = along.at[k + 1] - along.half[k + 1] - gap - column / 2;
        double centre = along.map(X(i) + a);
        centre = lowest <= highest ? std::clamp(centre, lowest, highest) : (along.at[k] + along.at[k + 1]) / 2;
        const double x = centre - column / 2;
        const std::string v[8] = {F(m.InitDef, "#####.##"), Fd(r.Ig / 1e5, "#####.##"),
                                  Fd(r.Mcr / 1e5, "#####.##"), Fd(r.Icr / 1e5, "#####.##"),
                                  F(m.DefDL, "#####.##"), F(m.DefLL, "#####.##"),
                                  Fround(m.DefLt, "#####.##"), Fround(m.Limit, "#####.##")};
        const double rows[8] = {9.5, 8, 7, 6, 5, 4, 3, 2};
        std::vector<Text> values;
        for (int q = 0; q < 8; ++q)
            values.push_back({x, Y(rows[q]), v[q], q == 0 ? blue : (q == 7 && m.exceeds ? lightRed : black)});
        texts(values, columnRule);
        // The position over its mark comes after the column, so that it is the one that gives way.
        if (marked) {
            pen(red);
            const std::string at = platform::NumText(static_cast<float>(a));
            const double w = picture.textExtent(at, font).width();
            textAt(along.map(X(i) + a) - w / 2, Y(10) - 1.5 * TH, at);
        }
        lastRed = m.exceeds;
    }
    pen(lastRed ? lightRed : black);
    textAt(0, Y(1), "Note: The deflection is given in (cm)");
    picture.refresh();
}

DeflectionRun RunLongTimeDeflection(const std::string& projectPath, int slabNo, const std::string& slabName, int beamNo,
                                    float p, float t, const std::function<void(const std::string&)>& message,
                                    const DeflectionTexts& texts, const std::string& sheetFailedText,
                                    const std::string& recordFailedText)
{
    DeflectionRun run;
    // Nothing is written and no message is given when the record cannot be read; the caller sees
    // it from recordRead.
    if (!structure::ReadStructure(projectPath, slabNo, beamNo, run.record)) return run;
    run.recordRead = true;
    // The two inputs are saved before the calculation, so they stay in the record even when it
    // fails. A failed write is reported but does not stop the run.
    run.record.SustainedLoadPercent = p;
    run.record.DeflectionMonths = t;
    run.recordWritten = structure::WriteStructure(projectPath, slabNo, beamNo, run.record);
    if (!run.recordWritten && message) message(recordFailedText);
    // The depths the beam's bars give, when its bar file is there (read only: a missing one is not made).
    TensionDepths depths;
    bool haveDepths = false;
    const std::string barName = BeamBarFileName(platform::Trim(run.record.Name), slabNo);
    if (!barName.empty() && BeamRecordMarksBars(run.record)) {
        const std::string barPath = platform::JoinPath(projectPath, barName);
        if (platform::FileLen(barPath) > 0) {
            try {
                platform::ScopedFile file{platform::FreeFile()};
                platform::OpenRandom(file.no(), barPath, BarRecordLength);
                depths = ReadTensionDepths(run.record, ReadBars(file.no()));
                // Set only after both reads have succeeded; an error on the way leaves it false,
                // and the calculation gets a null pointer instead of half-read depths.
                haveDepths = true;
            } catch (const platform::RuntimeError&) {
                // Unreadable bars: d is the depth less the cover.
            }
        }
    }
    run.result = CalcLongTimeDeflection(run.record, p, t, texts, haveDepths ? &depths : nullptr);
    // These two outcomes carry a message. Another status that is not Done ends the run without
    // one, and in both cases the sheet on disk stays as it was.
    if (run.result.status == DeflectionStatus::NoTensionSteel || run.result.status == DeflectionStatus::Undefined) {
        if (message) message(run.result.message);
        return run;
    }
    if (run.result.status != DeflectionStatus::Done) return run;
    const std::string path = CalculationSheetPath(projectPath, slabName, run.record.Name, ".Analy");
    // Replaces this calculation's own section of the sheet, found by its marker; a failure is
    // reported with the sheet's name, and the result is still returned.
    run.sheetWritten = ReplaceSheetSection(path, DeflectionSectionMarker, run.result.sheet);
    if (!run.sheetWritten && message) message(sheetFailedText + " " + CalculationSheetName(slabName, run.record.Name, ".Analy"));
    return run;
}

} // namespace beams::ldef
