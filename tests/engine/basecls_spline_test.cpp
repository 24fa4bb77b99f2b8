// Curve smoothing of a polyline into 70 points of a spline under small tension.
#include "BaseClsTestSupport.h"
#include "BASEDLL/BaseCls.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

using basedll::CreateBaseCls;
using basedll::PointList;

namespace {

// The caller's array: rows 0 to 200.
PointList Polyline(std::initializer_list<std::pair<float, float>> pts) { return testsupport::Points(pts, 200, 0); }

struct Row {
    int row;
    double x, y;
};

void ExpectRows(const PointList& t, std::initializer_list<Row> rows)
{
    for (const Row& r : rows) {
        EXPECT_NEAR(t(r.row, 1), r.x, 6e-5) << "row " << r.row;
        EXPECT_NEAR(t(r.row, 2), r.y, 6e-5) << "row " << r.row;
    }
}

const std::initializer_list<Row> TriangleRows = {{1, 0, 0},           {2, 0.3791, 0.7368},  {3, 0.5815, 1.1141},
                                                 {34, 9.6618, 9.9860}, {35, 10, 10},         {36, 10.3382, 9.9860},
                                                 {68, 19.6209, 0.7368}, {69, 19.8148, 0.3651}, {70, 20, 0}};

TEST(BaseClsSpline, KnownRowsOfASymmetricPeak)
{
    auto base = CreateBaseCls();
    PointList t = Polyline({{0, 0}, {10, 10}, {20, 0}});
    t.set(71, 42, 43);
    base->InterpolateLine(3, t, 70);
    ExpectRows(t, TriangleRows);
    for (int l = 2; l <= 68; ++l) {
        EXPECT_NEAR(t(l, 1) + t(70 - l, 1), 20, 1e-4) << l;
        EXPECT_NEAR(t(l, 2), t(70 - l, 2), 1e-4) << l;
    }
    EXPECT_EQ(t(71, 1), 42);  // rows after D0 keep what they held

    // A repeated point is dropped: the same curve.
    PointList r = Polyline({{0, 0}, {0, 0}, {10, 10}, {20, 0}});
    base->InterpolateLine(4, r, 70);
    ExpectRows(r, TriangleRows);
}

// An ordinary clamped cubic spline in the chord-length parameter, with the same end tangents, solved
// directly; the tension of the member is so small that the two agree closely.
struct ClampedSpline {
    std::vector<double> t, x, y, mx, my;

    static void Solve(const std::vector<double>& t, const std::vector<double>& f, double d0, double dn,
                      std::vector<double>& m)
    {
        // Second derivatives m of the clamped cubic spline (tridiagonal, Thomas algorithm).
        const std::size_t n = t.size();
        std::vector<double> a(n), b(n), c(n), r(n);
        for (std::size_t i = 0; i < n; ++i) {
            if (i == 0) {
                double h = t[1] - t[0];
                b[i] = h / 3, c[i] = h / 6, r[i] = (f[1] - f[0]) / h - d0;
            } else if (i == n - 1) {
                double h = t[i] - t[i - 1];
                a[i] = h / 6, b[i] = h / 3, r[i] = dn - (f[i] - f[i - 1]) / h;
            } else {
                double h0 = t[i] - t[i - 1], h1 = t[i + 1] - t[i];
                a[i] = h0 / 6, b[i] = (h0 + h1) / 3, c[i] = h1 / 6;
                r[i] = (f[i + 1] - f[i]) / h1 - (f[i] - f[i - 1]) / h0;
            }
        }
        for (std::size_t i = 1; i < n; ++i) {
            double w = a[i] / b[i - 1];
            b[i] -= w * c[i - 1];
            r[i] -= w * r[i - 1];
        }
        m.assign(n, 0);
        m[n - 1] = r[n - 1] / b[n - 1];
        for (std::size_t i = n - 1; i-- > 0;) m[i] = (r[i] - c[i] * m[i + 1]) / b[i];
    }

    // Derivative at t0 of the parabola through (t0, f0), (t1, f1), (t2, f2), from its 3 x 3 system.
    static double ParabolaSlope(double t0, double t1, double t2, double f0, double f1, double f2, double at)
    {
        // f = A + B s + C s^2 with s = t - t0.
        double s1 = t1 - t0, s2 = t2 - t0;
        double c = ((f2 - f0) / s2 - (f1 - f0) / s1) / (s2 - s1);
        double b = (f1 - f0) / s1 - c * s1;
        return b + 2 * c * (at - t0);
    }

    ClampedSpline(const std::vector<std::pair<double, double>>& p)
    {
        t.push_back(0);
        for (std::size_t i = 0; i < p.size(); ++i) {
            x.push_back(p[i].first);
            y.push_back(p[i].second);
            if (i > 0) t.push_back(t.back() + std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]));
        }
        const std::size_t n = p.size();
        double sx = ParabolaSlope(t[0], t[1], t[2], x[0], x[1], x[2], t[0]);
        double sy = ParabolaSlope(t[0], t[1], t[2], y[0], y[1], y[2], t[0]);
        double ex = ParabolaSlope(t[n - 3], t[n - 2], t[n - 1], x[n - 3], x[n - 2], x[n - 1], t[n - 1]);
        double ey = ParabolaSlope(t[n - 3], t[n - 2], t[n - 1], y[n - 3], y[n - 2], y[n - 1], t[n - 1]);
        double ls = std::hypot(sx, sy), le = std::hypot(ex, ey);
        Solve(t, x, sx / ls, ex / le, mx);
        Solve(t, y, sy / ls, ey / le, my);
    }

    double Eval(const std::vector<double>& f, const std::vector<double>& m, double s) const
    {
        std::size_t j = 0;
        while (j + 2 < t.size() && s > t[j + 1]) ++j;
        double h = t[j + 1] - t[j], a = t[j + 1] - s, b = s - t[j];
        return m[j] * a * a * a / (6 * h) + m[j + 1] * b * b * b / (6 * h) + (f[j] - m[j] * h * h / 6) * a / h +
               (f[j + 1] - m[j + 1] * h * h / 6) * b / h;
    }
    double length() const { return t.back(); }
};

TEST(BaseClsSpline, AgreesWithAnOrdinaryClampedCubicSpline)
{
    auto base = CreateBaseCls();
    const std::vector<std::pair<double, double>> pts = {{0, 0}, {10, 10}, {20, 0}, {35, 5}, {40, 20}, {55, 22}};
    PointList t(200, 2, 0);
    for (std::size_t i = 0; i < pts.size(); ++i)
        t.set(static_cast<int>(i) + 1, static_cast<float>(pts[i].first), static_cast<float>(pts[i].second));
    base->InterpolateLine(static_cast<int16_t>(pts.size()), t, 70);
    ClampedSpline ref(pts);
    for (int l = 2; l <= 69; ++l) {
        double s = l / 70.0 * ref.length();
        EXPECT_NEAR(t(l, 1), ref.Eval(ref.x, ref.mx, s), 1e-4) << l;
        EXPECT_NEAR(t(l, 2), ref.Eval(ref.y, ref.my, s), 1e-4) << l;
    }
    EXPECT_EQ(t(1, 1), 0);
    EXPECT_EQ(t(70, 1), 55);
    EXPECT_EQ(t(70, 2), 22);
}

TEST(BaseClsSpline, StraightAndFlatPolylines)
{
    auto base = CreateBaseCls();
    PointList line = Polyline({{0, 0}, {10, 1}, {20, 2}, {30, 3}});
    base->InterpolateLine(4, line, 70);
    EXPECT_EQ(line(1, 1), 0);
    for (int l = 2; l <= 70; ++l) {
        EXPECT_NEAR(line(l, 1), 30.0 * l / 70, 2e-5) << l;
        EXPECT_NEAR(line(l, 2), 3.0 * l / 70, 2e-5) << l;
    }
    // Equal heights become a zigzag of 0.003, so the curve stays that close to the axis.
    PointList flat = Polyline({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    base->InterpolateLine(4, flat, 70);
    for (int l = 1; l <= 70; ++l) EXPECT_LE(std::fabs(flat(l, 2)), 0.0031) << l;
    EXPECT_EQ(flat(70, 1), 30);
    EXPECT_FLOAT_EQ(flat(70, 2), 0.003f);
}

TEST(BaseClsSpline, ClosedSquareEndsAtItsShiftedLastPoint)
{
    auto base = CreateBaseCls();
    PointList sq = Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    base->InterpolateLine(5, sq, 70);
    ExpectRows(sq, {{1, 0, 0}, {2, 1.1312, -0.3570}, {35, 9.9995, 10.0034}, {69, -0.1774, 0.5545},
                    {70, 0.003, 0}});
}

TEST(BaseClsSpline, GuardsAndLimits)
{
    auto base = CreateBaseCls();
    PointList two = Polyline({{0, 0}, {5, 5}});
    base->InterpolateLine(2, two, 70);
    EXPECT_EQ(two(2, 1), 5);
    EXPECT_EQ(two(3, 1), 0);  // nothing written

    // 71 distinct points cannot be smoothed into 70: the call fails before any row changes.
    PointList many(200, 2, 0);
    for (int i = 1; i <= 71; ++i) many.set(i, static_cast<float>(i), static_cast<float>(i % 2));
    try {
        base->InterpolateLine(71, many, 70);
        FAIL() << "expected a subscript error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.code(), platform::ErrSubscript);
    }
    for (int i = 1; i <= 71; ++i) EXPECT_EQ(many(i, 1), static_cast<float>(i));

    // Only two working points after dropping a repeat: the rows lie evenly on the straight chord.
    PointList pair = Polyline({{0, 0}, {0, 0}, {6, 8}});
    base->InterpolateLine(3, pair, 70);
    EXPECT_EQ(pair(1, 1), 0);
    for (int l = 2; l <= 70; ++l) {
        EXPECT_NEAR(pair(l, 1), 6.0 * l / 70, 1e-5) << l;
        EXPECT_NEAR(pair(l, 2), 8.0 * l / 70, 1e-5) << l;
    }
    // All points equal: every row is that point.
    PointList same = Polyline({{3, 4}, {3, 4}, {3, 4}});
    base->InterpolateLine(3, same, 70);
    for (int l = 1; l <= 70; ++l) {
        EXPECT_EQ(same(l, 1), 3);
        EXPECT_EQ(same(l, 2), 4);
    }
}

} // namespace
