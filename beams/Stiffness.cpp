/*
 * Analyses a continuous beam by the stiffness method, with two freedoms at each joint.
 * BuildBeamModel reads restraints and span data, and only a model whose check is Ok may go on to
 * AssembleAndFactor. That call leaves the factor in the model's band, so several load cases can be
 * solved against one factorisation. For each case ComputeFixedEndForces must fill the CaseSolution
 * before SolveCase, which turns those forces into loads, solves for displacements and recovers end
 * forces and reactions.
 */
#include "beams/Stiffness.h"

#include <algorithm>
#include <cmath>

namespace beams {

using structure::BeamRecord;

namespace {
bool isRectangle(int t) { return t == 1 || t == 4 || t == 6 || t == 7; }
bool isFlanged(int t) { return t == 2 || t == 3 || t == 5; }
// Joints, spans, freedoms and equations count from 1 here and the vectors from 0. ix(n + 1) is
// therefore n, the size of a vector with n entries.
std::size_t ix(int oneBased) { return static_cast<std::size_t>(oneBased - 1); }
} // namespace

double SectionInertia(int sectionType, const BeamRecord& rec, int span)
{
    if (isRectangle(sectionType)) {
        const double b = rec.SectionDims(span, 2), h = rec.SectionDims(span, 4);
        return b * h * h * h / 12.0;
    }
    if (isFlanged(sectionType)) {
        const double B = rec.SectionDims(span, 1), b = rec.SectionDims(span, 2);
        const double H = rec.SectionDims(span, 3), t = rec.SectionDims(span, 4);
        const double web = H - t;
        const double area = B * t + b * web;
        if (area == 0) return 0;
        // Height of the centroid above the web's bottom edge, the flange lying on top. With B 100,
        // b 20, H 50 and t 10 the area is 1800, y is 33.89 and the inertia about 392778.
        const double y = (b * web * web / 2.0 + B * t * (H - t / 2.0)) / area;
        return (b * web * web * web + B * t * t * t) / 12.0 + b * web * std::pow(y - web / 2.0, 2) +
               B * t * std::pow(H - t / 2.0 - y, 2);
    }
    return 0;
}

// Works column by column on the upper triangle; element (k, i) sits at row k, column i - k + 1.
// Diagonal 4 and 3 with coupling 2 becomes pivot 4, factor 0.5 and pivot 3 - 0.5 * 2 = 2.
bool FactorBandMatrix(BandMatrix& a)
{
    const int n = a.equations;
    const int w = BandWidth;
    if (n == 0) return true;
    if (!(a.at(1, 1) > 0)) return false;
    for (int i = 2; i <= n; ++i) {
        // First row whose band reaches column i: for i = 6 and a width of 4 it is row 3.
        const int f = std::max(1, i - w + 1);
        for (int j = f + 1; j <= i - 1; ++j) {
            double sum = 0;
            for (int k = f; k <= j - 1; ++k) sum += double(a.at(k, i - k + 1)) * a.at(k, j - k + 1);
            a.at(j, i - j + 1) = static_cast<float>(a.at(j, i - j + 1) - sum);
        }
        double d = a.at(i, 1);
        for (int k = f; k <= i - 1; ++k) {
            // The undivided value is kept because the pivot loses factor times undivided value;
            // the division overwrites it.
            const double t = a.at(k, i - k + 1);
            a.at(k, i - k + 1) = static_cast<float>(t / a.at(k, 1));
            d -= double(a.at(k, i - k + 1)) * t;
        }
        // Written as a negated test so that a pivot that is not a number is refused too.
        if (!(d > 0)) return false;
        a.at(i, 1) = static_cast<float>(d);
    }
    return true;
}

// Forward sweep, division by the pivots, then back substitution. b needs at least as many entries
// as there are equations; further ones are ignored. With the factor 4, 0.5, 2 and b = 8, 7 the
// sweeps give 8, 3, then 2, 1.5, then 1.25, 1.5.
std::vector<float> SolveBandSystem(const BandMatrix& a, const std::vector<float>& b)
{
    const int n = a.equations;
    const int w = BandWidth;
    std::vector<float> x(b.begin(), b.begin() + std::min<std::size_t>(b.size(), ix(n + 1)));
    x.resize(ix(n + 1), 0.0f);
    for (int i = 1; i <= n; ++i) {
        double v = b[ix(i)];
        for (int j = std::max(1, i - w + 1); j <= i - 1; ++j) v -= double(x[ix(j)]) * a.at(j, i - j + 1);
        x[ix(i)] = static_cast<float>(v);
    }
    for (int i = 1; i <= n; ++i) x[ix(i)] = static_cast<float>(double(x[ix(i)]) / a.at(i, 1));
    for (int r = n; r >= 1; --r) {
        double v = x[ix(r)];
        for (int j = r + 1; j <= std::min(n, r + w - 1); ++j) v -= double(x[ix(j)]) * a.at(r, j - r + 1);
        x[ix(r)] = static_cast<float>(v);
    }
    return x;
}

std::array<std::array<double, 4>, 4> BeamModel::elementStiffness(int span) const
{
    const double L = spanLength[ix(span)], I = spanInertia[ix(span)], E = ElasticModulus;
    // These are 4EI/L, 6EI/L² and 12EI/L³. L must be above 0, which BuildBeamModel has checked.
    const double a = 4.0 * E * I / L, b = 1.5 * a / L, c = 2.0 * b / L;
    return {{{c, b, -c, b}, {b, a, -b, a / 2.0}, {-c, -b, c, -b}, {b, a / 2.0, -b, a}}};
}

BeamModel BuildBeamModel(const BeamRecord& rec)
{
    BeamModel m;
    m.spanCount = rec.spanCount();
    m.jointCount = m.spanCount + 1;
    m.freedomCount = 2 * m.jointCount;
    m.restrained.assign(ix(m.freedomCount + 1), 0);
    for (int j = 1; j <= m.jointCount; ++j) {
        if (rec.JointKind(j) != structure::JointSupport) continue;
        // Joint j owns freedom 2j - 1 for deflection and 2j for rotation.
        m.restrained[ix(2 * j - 1)] = 1;
        if (rec.SupportFixity(j) == structure::FixityFixed) m.restrained[ix(2 * j)] = 1;
    }
    m.restrainedCount = static_cast<int>(std::count(m.restrained.begin(), m.restrained.end(), 1));
    m.equationCount = m.freedomCount - m.restrainedCount;
    // With fewer than two restraints the beam could move as a rigid body. The span vectors are
    // still empty on this return.
    if (m.restrainedCount < 2) {
        m.check = ModelCheck::TooFewRestraints;
        return m;
    }
    m.spanLength.assign(ix(m.spanCount + 1), 0.0f);
    m.spanInertia.assign(ix(m.spanCount + 1), 0.0f);
    for (int i = 1; i <= m.spanCount; ++i) {
        const int type = rec.SectionType(i);
        m.spanLength[ix(i)] = rec.SpanLength(i);
        m.spanInertia[ix(i)] = static_cast<float>(SectionInertia(type, rec, i));
        m.totalLength += rec.SpanLength(i);
        // A span needs a length, a known section and its two main dimensions; a section that is not known, or
        // sizes that give no positive stiffness, would make the system singular.
        double d1 = 0, d2 = 0;
        if (isRectangle(type)) {
            d1 = rec.SectionDims(i, 2);
            d2 = rec.SectionDims(i, 4);
        } else if (isFlanged(type)) {
            d1 = rec.SectionDims(i, 1);
            d2 = rec.SectionDims(i, 3);
        }
        if (!(rec.SpanLength(i) > 0) || d1 == 0 || d2 == 0 || !(m.spanInertia[ix(i)] > 0)) {
            m.check = ModelCheck::ZeroSpanData;
            m.failedSpan = i;
            return m;
        }
    }
    return m;
}

bool AssembleAndFactor(BeamModel& m)
{
    m.equationNumber.assign(ix(m.freedomCount + 1), 0);
    int s = 0;
    // Free freedoms take the first numbers and restrained ones follow. Two spans on three hinged
    // supports have freedoms 2, 4, 6 as equations 1, 2, 3, and freedoms 1, 3, 5 as numbers 4, 5,
    // 6.
    for (int f = 1; f <= m.freedomCount; ++f) {
        if (m.restrained[ix(f)]) {
            ++s;
            m.equationNumber[ix(f)] = m.equationCount + s;
        } else {
            m.equationNumber[ix(f)] = f - s;
        }
    }
    m.band.equations = m.equationCount;
    m.band.rows.assign(ix(m.equationCount + 1), std::array<float, BandWidth>{});
    for (int i = 1; i <= m.spanCount; ++i) {
        const auto k = m.elementStiffness(i);
        const int fr[4] = {2 * i - 1, 2 * i, 2 * i + 1, 2 * i + 2};
        for (int p = 0; p < 4; ++p)
            for (int q = p; q < 4; ++q) {
                // Restrained freedoms do not move, so their terms drop out of the equations.
                if (m.restrained[ix(fr[p])] || m.restrained[ix(fr[q])]) continue;
                const int r = m.equationNumber[ix(fr[p])], c = m.equationNumber[ix(fr[q])];
                // A span's four freedoms are consecutive and numbering keeps their order, so r and
                // c differ by at most 3 and the column fits the band.
                m.band.at(std::min(r, c), std::abs(r - c) + 1) += static_cast<float>(k[p][q]);
            }
    }
    return FactorBandMatrix(m.band);
}

void ComputeFixedEndForces(const BeamRecord& rec, const BeamModel& m, CaseSolution& s, int part)
{
    s.fixedEndForces.assign(ix(m.spanCount + 1), {0, 0, 0, 0});
    s.loadedSpan.assign(ix(m.spanCount + 1), 0);
    s.loadedSpanCount = 0;
    for (int i = 1; i <= m.spanCount; ++i) {
        double v1 = 0, m1 = 0, v2 = 0, m2 = 0;
        const double L = rec.SpanLength(i);
        for (int k = 1; k <= 4; ++k) {
            const int kind = rec.SpanLoadKinds(i, k);
            if (kind == structure::LoadNone) continue;
            s.loadedSpan[ix(i)] = 1;
            const double W = rec.SpanLoads(i, k, part);
            const double a = rec.SpanLoadPositions(i, k);
            const double b = L - a;
            if (kind == structure::LoadPoint) {
                // Example: W 1000 at a = 100 on L = 400 gives shears 843.75 and 156.25 and moments
                // 56250 and -18750.
                v1 += W * b * b * (3 * a + b) / (L * L * L);
                m1 += W * a * b * b / (L * L);
                v2 += W * a * a * (3 * b + a) / (L * L * L);
                m2 -= W * a * a * b / (L * L);
            } else if (kind == structure::LoadUniform) {
                v1 += W * L / 2;
                m1 += W * L * L / 12;
                v2 += W * L / 2;
                m2 -= W * L * L / 12;
            } else if (kind == structure::LoadTriangle) {
                const double bl = b / L, al = a / L;
                // W is the peak intensity at the apex, a from the left end. An apex at midspan
                // gives 5/96 of W * L * L at both ends.
                const double M1 = (W * L * L / 30) * (1 + bl + bl * bl - 1.5 * bl * bl * bl);
                const double M2 = (W * L * L / 30) * (1 + al + al * al - 1.5 * al * al * al);
                // Moments about the right end give the left shear; the right shear is the rest of
                // the total W * L / 2.
                const double R1 = (M1 - M2 + (W * a / 2) * (a / 3 + b) + (W * b / 2) * (2 * b / 3)) / L;
                v1 += R1;
                m1 += M1;
                v2 += W * L / 2 - R1;
                m2 -= M2;
            }
        }
        s.fixedEndForces[ix(i)] = {static_cast<float>(v1), static_cast<float>(m1), static_cast<float>(v2),
                                   static_cast<float>(m2)};
        s.loadedSpanCount += s.loadedSpan[ix(i)];
    }
}

void SolveCase(const BeamModel& m, CaseSolution& s)
{
    const std::size_t nf = ix(m.freedomCount + 1);
    s.equivalentLoads.assign(nf, 0.0f);
    for (int i = 1; i <= m.spanCount; ++i) {
        if (!s.loadedSpan[ix(i)]) continue;
        for (int r = 0; r < 4; ++r) s.equivalentLoads[ix(2 * i - 1 + r)] -= s.fixedEndForces[ix(i)][ix(r + 1)];
    }
    std::vector<float> load(nf, 0.0f);
    // Loads on restrained freedoms land past the last equation, where the solver does not read
    // them.
    for (int f = 1; f <= m.freedomCount; ++f) load[ix(m.equationNumber[ix(f)])] = s.equivalentLoads[ix(f)];
    const std::vector<float> x = SolveBandSystem(m.band, load);

    s.displacements.assign(nf, 0.0f);
    for (int f = 1; f <= m.freedomCount; ++f)
        if (!m.restrained[ix(f)]) s.displacements[ix(f)] = x[ix(m.equationNumber[ix(f)])];

    s.reactions.assign(nf, 0.0f);
    s.endForces.assign(ix(m.spanCount + 1), {0, 0, 0, 0});
    for (int i = 1; i <= m.spanCount; ++i) {
        const auto k = m.elementStiffness(i);
        double d[4];
        for (int r = 0; r < 4; ++r) d[r] = s.displacements[ix(2 * i - 1 + r)];
        for (int r = 0; r < 4; ++r) {
            double e = 0;
            for (int t = 0; t < 4; ++t) e += k[ix(r + 1)][ix(t + 1)] * d[t];
            s.endForces[ix(i)][ix(r + 1)] = static_cast<float>(s.fixedEndForces[ix(i)][ix(r + 1)] + e);
            const int f = 2 * i - 1 + r;
            // Only the stiffness part is summed here, from both spans that meet at a support. The
            // fixed-end part comes in below through the equivalent loads, so adding endForces
            // instead would count it twice.
            if (m.restrained[ix(f)]) s.reactions[ix(f)] = static_cast<float>(s.reactions[ix(f)] + e);
        }
    }
    for (int f = 1; f <= m.freedomCount; ++f)
        if (m.restrained[ix(f)]) s.reactions[ix(f)] -= s.equivalentLoads[ix(f)];
}

} // namespace beams
