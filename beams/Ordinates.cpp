/*
 * Turns a solved beam into tables of moment, shear and deflection along its spans. The loads of
 * each span are gathered once into a SpanLoadSet; closed formulas then give the value at a station
 * from those loads, the span's end forces and, for deflection, its joint displacements. One shared
 * routine walks the stations and marks sign changes, minima and span ends, so the three tables
 * have the same layout. The case must be solved before a table is filled, and reactions come last,
 * because they are read back from a finished shear table.
 */
#include "beams/Ordinates.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

namespace beams {

using structure::BeamRecord;

namespace {

// Spans, joints and displacements count from 1 and vectors from 0. A size is therefore written as
// ix(count + 1): for 3 spans ix(4) gives 3 elements.
std::size_t ix(int oneBased) { return static_cast<std::size_t>(oneBased - 1); }

// Walks the stations of every span, filling columns 1 and 4..7 and the value, then marks each span's smallest
// value (column 3, the first one on ties) and its last station (column 6).
template <class ValueFn>
StationTable FillStations(const BeamRecord& rec, ValueFn value, std::vector<int>* minRows = nullptr)
{
    StationTable t;
    // The cap is applied while the count is still a double, so a huge count is cut down before the
    // conversion to an integer.
    t.rows.reserve(static_cast<std::size_t>(std::min<double>(StationCount(rec), MaxStations)));
    const int n = rec.spanCount();
    const long step = static_cast<long>(platform::RoundHalfEven(StationStep));
    double f = 0;
    if (minRows) minRows->assign(ix(n + 1), 0);
    for (int i = 1; i <= n; ++i) {
        if (i > 1) f += rec.SpanLength(i - 1);
        // Stations run over the rounded length, which can exceed the true one by up to half a
        // unit: 99.6 gives D = 100, and a station at 100 then lies beyond the span.
        const long D = static_cast<long>(platform::RoundHalfEven(rec.SpanLength(i)));
        double minimum = 10.0 * std::pow(double(ElasticModulus), 5);
        int minRow = 0;
        for (long x = 0; x <= D; x += step) {
            const double v = value(i, static_cast<double>(x));
            const float vf = static_cast<float>(v);
            bool signChange = false;
            // The comparison is with the row before, also across a joint into the next span. After
            // an exact zero nothing is marked: in 3, 0, 2 the last station gets no mark.
            if (t.count() > 0) {
                const float prev = t.rows.back()[1];
                signChange = prev != 0 && platform::Sgn(prev) != platform::Sgn(vf);
            }
            // Filled in place: a row built aside and copied in stalls on its own half-written bytes.
            auto& row = t.rows.emplace_back();
            // Column 1 is the distance from the beam's start and column 7 the distance within the
            // span. An inner joint thus has a row from each span when the span length is a
            // multiple of the step.
            row[0] = static_cast<float>(x + f);
            row[1] = vf;
            row[3] = signChange ? 1.0f : 0.0f;
            row[4] = static_cast<float>(i);
            row[5] = x == 0 ? 1.0f : 0.0f;
            row[6] = static_cast<float>(x);
            if (vf < minimum) {
                minimum = vf;
                minRow = t.count();
            }
        }
        // Rows and columns of at() count from 1, so column 3 here is row[2] above. Row 0 means
        // that no station was found.
        if (minRow > 0) t.at(minRow, 3) = 1;
        if (t.count() > 0) t.at(t.count(), 6) = 1;
        if (minRows) (*minRows)[ix(i)] = minRow;
    }
    return t;
}

// Moment about x of the part of the triangle left of x; the load rises from 0 at the left joint to
// q at c and falls to 0 at L. Past the peak, the trapezoid from c to x is split into two
// triangles. With L = 6, c = 2, q = 3 and x = 6 the terms are 0 + 14 + 16 = 30, which is the whole
// load 9 times its arm 10/3.
double TriangleMoment(const SpanLoadSet& s, double x)
{
    if (s.q == 0) return 0;
    const double q = s.q, c = s.c;
    if (x <= c) return c == 0 ? 0 : q * x * x * x / (6 * c);
    const double l = s.L - c;
    // With the peak at the right joint l is 0, yet a station past the true length can still get
    // here, so the division needs its guard.
    const double tail = l > 0 ? q * (x - c) * (x - c) * (s.L - x) / (6 * l) : 0;
    return tail + (x - 2 * c / 3) * (q * c / 2) + q * (x - c) * (x - c) / 3;
}

// The load itself over the same stretch, split the same way: for L = 6, c = 2, q = 3 at x = 6 it
// is 3 + 0 + 6 = 9.
double TriangleLoadUpTo(const SpanLoadSet& s, double x)
{
    if (s.q == 0) return 0;
    const double q = s.q, c = s.c;
    if (x <= c) return c == 0 ? 0 : q * x * x / (2 * c);
    const double l = s.L - c;
    const double tail = l > 0 ? q * (s.L - x) * (x - c) / (2 * l) : 0;
    return q * c / 2 + tail + q * (x - c) / 2;
}

} // namespace

double StationCount(const BeamRecord& rec)
{
    double n = 0;
    for (int i = 1; i <= rec.spanCount(); ++i) {
        // Must round as FillStations does to give the same number of rows: 123 gives floor(24.6) +
        // 1 = 25 stations, from 0 to 120. A negative length has none.
        const double D = platform::RoundHalfEven(rec.SpanLength(i));
        if (D >= 0) n += std::floor(D / 5.0) + 1;
    }
    return n;
}

SpanLoadSet SpanLoadsOf(const BeamRecord& rec, int span, int part)
{
    SpanLoadSet s;
    s.L = rec.SpanLength(span);
    for (int k = 1; k <= 4; ++k) {
        const double v = rec.SpanLoads(span, k, part);
        const double a = rec.SpanLoadPositions(span, k);
        switch (rec.SpanLoadKinds(span, k)) {
        case structure::LoadPoint:
            if (v != 0) s.points.push_back({v, a});
            break;
        case structure::LoadUniform:
            s.w += v;
            break;
        case structure::LoadTriangle:
            // A slot with a zero value leaves the stored peak and its position untouched.
            if (v != 0) {
                s.q = v;
                s.c = a;
            }
            break;
        default:
            break;
        }
    }
    return s;
}

// Sagging comes out negative: w = 2, L = 10, V1 = 10, M1 = 0 give -50 + 25 = -25 at x = 5. The
// smallest value that FillStations marks is therefore the largest sagging moment.
double SpanMomentAt(const SpanLoadSet& s, double V1, double M1, double x)
{
    double m = M1 - V1 * x + s.w * x * x / 2 + TriangleMoment(s, x);
    for (const auto& p : s.points)
        if (x > p.a) m += p.P * (x - p.a);
    return m;
}

// A point load counts only beyond its position, so a station exactly under it shows the shear just
// to its left.
double SpanShearAt(const SpanLoadSet& s, double V1, double x)
{
    double v = V1 - s.w * x - TriangleLoadUpTo(s, x);
    for (const auto& p : s.points)
        if (x > p.a) v -= p.P;
    return v;
}

double PowerOf(double x, int n)
{
    // The largest whole |x| whose n-th power stays below 2^53 (9.007e15), rounded down.
    static constexpr double kExactUpTo[] = {0, 0, 0, 200000, 9000, 1500};
    // The order of the tests matters: n is checked before it indexes the table, and the size of x
    // before the cast to long.
    if (n >= 3 && n <= 5 && std::fabs(x) <= kExactUpTo[n] && x == static_cast<double>(static_cast<long>(x))) {
        double r = x * x * x;
        for (int k = 3; k < n; ++k) r *= x;
        return r;
    }
    return std::pow(x, n);
}

// Integrates the moment twice from a joint whose displacement and rotation are known, so the curve
// starts exactly at the joint's value: d[0] at x = 0, or d[2] at x = L on the branch from the
// right.
double SpanDeflectionAt(const SpanLoadSet& s, double EI, const std::array<float, 4>& f,
                        const std::array<double, 4>& d, double x)
{
    const double V1 = f[0], M1 = f[1], V2 = f[2], M2 = f[3];
    if (s.q == 0 || x <= s.c) {
        double inner = M1 * x * x / 2 - V1 * x * x * x / 6 + s.w * PowerOf(x, 4) / 24;
        if (s.q != 0 && s.c != 0) inner += s.q * PowerOf(x, 5) / (120 * s.c);
        for (const auto& p : s.points)
            if (x > p.a) inner += p.P * PowerOf(x - p.a, 3) / 6;
        return d[0] + d[1] * x - inner / EI;
    }
    // Beyond the triangle's peak the line is integrated from the right joint, so the triangle enters as one ramp.
    const double xr = s.L - x;
    double inner = -M2 * xr * xr / 2 - V2 * xr * xr * xr / 6 + s.w * PowerOf(xr, 4) / 24;
    if (s.L - s.c > 0) inner += s.q * PowerOf(xr, 5) / (120 * (s.L - s.c));
    // Seen from the right joint, a load lies at L - a and enters once the station is left of it:
    // with L = 10 and a = 7, at x = 6, xr = 4 exceeds 3 and the arm is 1.
    for (const auto& p : s.points)
        if (xr > s.L - p.a) inner += p.P * PowerOf(xr - (s.L - p.a), 3) / 6;
    return d[2] - d[3] * xr - inner / EI;
}

StationTable CalcMomentOrdinates(const BeamRecord& rec, const CaseSolution& sol, std::vector<float>* spanMidX,
                                 std::vector<float>* minPosition)
{
    const int n = rec.spanCount();
    std::vector<SpanLoadSet> loads;
    for (int i = 1; i <= n; ++i) loads.push_back(SpanLoadsOf(rec, i));
    std::vector<int> minRows;
    StationTable t = FillStations(
        rec,
        [&](int i, double x) {
            const auto& f = sol.endForces[ix(i)];
            return SpanMomentAt(loads[ix(i)], f[0], f[1], x);
        },
        &minRows);
    if (spanMidX) {
        spanMidX->assign(ix(n + 1), 0.0f);
        double f = 0;
        for (int i = 1; i <= n; ++i) {
            // The offset grows by the previous span before use, so spans of 400 and 500 have their
            // middles at 200 and 650.
            if (i > 1) f += rec.SpanLength(i - 1);
            (*spanMidX)[ix(i)] = static_cast<float>(f + rec.SpanLength(i) / 2.0);
        }
    }
    if (minPosition) {
        minPosition->assign(ix(n + 1), -1.0f);
        for (int i = 1; i <= n; ++i) {
            const int r = minRows[ix(i)];
            // A minimum at the span's first or last station is not a field minimum and leaves -1.
            // Otherwise the position is measured from the span's own left joint.
            if (r > 0 && t.at(r, 6) != 1) (*minPosition)[ix(i)] = t.at(r, 7);
        }
    }
    return t;
}

StationTable CalcShearOrdinates(const BeamRecord& rec, const CaseSolution& sol)
{
    std::vector<SpanLoadSet> loads;
    for (int i = 1; i <= rec.spanCount(); ++i) loads.push_back(SpanLoadsOf(rec, i));
    return FillStations(rec, [&](int i, double x) { return SpanShearAt(loads[ix(i)], sol.endForces[ix(i)][0], x); });
}

StationTable CalcDeflectionOrdinates(const BeamRecord& rec, const BeamModel& m, const CaseSolution& sol)
{
    std::vector<SpanLoadSet> loads;
    for (int i = 1; i <= rec.spanCount(); ++i) loads.push_back(SpanLoadsOf(rec, i));
    return FillStations(rec, [&](int i, double x) {
        const double EI = double(ElasticModulus) * m.spanInertia[ix(i)];
        // Each joint has two displacements, deflection then rotation, and neighbouring spans share
        // those of their common joint: span 1 reads 1 to 4, span 2 reads 3 to 6.
        const std::array<double, 4> d = {sol.displacements[ix(2 * i - 1)], sol.displacements[ix(2 * i)],
                                         sol.displacements[ix(2 * i + 1)], sol.displacements[ix(2 * i + 2)]};
        return SpanDeflectionAt(loads[ix(i)], EI, sol.endForces[ix(i)], d, x);
    });
}

// Expects a shear table. The reaction is the jump in shear at the joint: -10 on the left and 12 on
// the right give 22. The missing outer side of an end joint stays 0.
std::vector<float> ReactionsFromShears(const StationTable& t, int spanCount)
{
    std::vector<float> r(ix(spanCount + 2), 0.0f);
    const auto sides = JointSideShears(t, spanCount);
    for (int j = 1; j <= spanCount + 1; ++j) r[ix(j)] = sides[ix(j)][1] - sides[ix(j)][0];
    return r;
}

std::vector<std::array<float, 2>> JointSideShears(const StationTable& t, int spanCount)
{
    std::vector<std::array<float, 2>> s(ix(spanCount + 2), {0.0f, 0.0f});
    // Relies on the rows of a span standing in order of rising x, since each row overwrites the
    // value for the span's right joint.
    for (int row = 1; row <= t.count(); ++row) {
        const int span = static_cast<int>(t.at(row, 5));
        if (span < 1 || span > spanCount) continue;
        if (t.at(row, 7) == 0) s[ix(span)][1] = t.at(row, 2);   // first station: just right of joint `span`
        s[ix(span + 1)][0] = t.at(row, 2);                        // the last one seen stays: just left of the next
    }
    return s;
}

} // namespace beams
