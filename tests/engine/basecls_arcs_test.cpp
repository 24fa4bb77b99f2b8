// Circles through three points, arcs and circles as point lists, rotation, window widening, label origins,
// snapping and sorting.
#include "BaseClsTestSupport.h"
#include "BASEDLL/BaseCls.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cmath>

using basedll::CreateBaseCls;
using basedll::PointList;

namespace {

constexpr double Pi = 3.14159265358979323846;
double Rad(double deg) { return deg * Pi / 180; }

// The arc generator draws chords of the step's arc length, each turned by the step: a regular polygon whose
// corners lie on a circle of radius R' = R (s/2) / sin(s/2), through the start point, with its centre on
// the start point's radius.
struct ChordCircle {
    // Corner positions are given in degrees; cosine and sine repeat, so an arc across zero can ask
    // for 370 as well as 10.
    double cx, cy, r;
    // Radius 10 and step 9 degrees give h = 0.07854 and r = 10 × 0.07854 / 0.07846 = 10.0103; from
    // the start (10, 0) at angle 0 the centre becomes (-0.0103, 0). The step must not be 0,
    // because h / sin(h) would then be 0 / 0.
    ChordCircle(double x0, double y0, double radius, double startDeg, double stepDeg)
    {
        double h = Rad(stepDeg) / 2;
        r = radius * h / std::sin(h);
        cx = x0 - r * std::cos(Rad(startDeg));
        cy = y0 - r * std::sin(Rad(startDeg));
    }
    double x(double deg) const { return cx + r * std::cos(Rad(deg)); }
    double y(double deg) const { return cy + r * std::sin(Rad(deg)); }
};

TEST(BaseClsArcs, CircleThroughThreePoints)
{
    auto base = CreateBaseCls();
    float xc = 0, yc = 0, a1 = 0, a2 = 0, a3 = 0;
    int16_t dir = 0;
    // RADCEN returns the radius and hands back the centre, the angle of each point seen from it in
    // degrees, and the sense of travel. Here the points lie at 0, 90 and 180 degrees,
    // counter-clockwise, so dir is 1.
    EXPECT_NEAR(base->RADCEN(10, 0, 0, 10, -10, 0, xc, yc, a1, a2, a3, dir), 10, 1e-5);
    EXPECT_NEAR(xc, 0, 1e-5);
    EXPECT_NEAR(yc, 0, 1e-5);
    EXPECT_NEAR(a1, 0, 1e-4);
    EXPECT_NEAR(a2, 90, 1e-4);
    EXPECT_NEAR(a3, 180, 1e-4);
    EXPECT_EQ(dir, 1);
    // Moving only the middle point below the axis turns the run 0, 270, 180 degrees, which is
    // clockwise.
    base->RADCEN(10, 0, 0, -10, -10, 0, xc, yc, a1, a2, a3, dir);
    EXPECT_EQ(dir, -1);
    // A right triangle: the centre is the middle of the hypotenuse.
    EXPECT_NEAR(base->RADCEN(0, 0, 4, 0, 0, 3, xc, yc, a1, a2, a3, dir), 2.5, 1e-5);
    EXPECT_NEAR(xc, 2, 1e-5);
    EXPECT_NEAR(yc, 1.5, 1e-5);
    // Seen from the centre (2, 1.5) the first point lies at (-2, -1.5), in the third quadrant:
    // asin(1.5 / 2.5) = 36.87, so the angle is 216.87 degrees and not a negative one.
    EXPECT_NEAR(a1, 180 + std::asin(0.6) * 180 / Pi, 1e-3);
    EXPECT_EQ(dir, 1);
    // A vertical first chord takes the second formula.
    EXPECT_NEAR(base->RADCEN(0, -5, 0, 5, 5, 0, xc, yc, a1, a2, a3, dir), 5, 1e-5);
    EXPECT_NEAR(xc, 0, 1e-5);
    // Points on a line: -1 and nothing written.
    xc = 123;
    EXPECT_EQ(base->RADCEN(0, 0, 1, 1, 2, 2, xc, yc, a1, a2, a3, dir), -1);
    EXPECT_EQ(xc, 123);
}

TEST(BaseClsArcs, FullCircleHas41PointsOnASlightlyLargerCircle)
{
    auto base = CreateBaseCls();
    PointList txy(200, 2, 0);
    int16_t nps = 0;
    float yc = 0;
    // The vertical centre goes in as a variable so that its value can be checked after the call.
    base->SavCCIRCLE(0, yc, 10, 1, 5, 0, txy, nps);
    // The default step is 9 degrees: 360 / 9 = 40 chords, and the closing point that repeats the
    // first makes 41.
    ASSERT_EQ(nps, 41);
    ChordCircle c(10, 0, 10, 0, 9);
    for (int i = 1; i <= 41; ++i) {
        EXPECT_NEAR(txy(i, 1), c.x((i - 1) * 9.0), 1e-3) << i;
        EXPECT_NEAR(txy(i, 2), c.y((i - 1) * 9.0), 1e-3) << i;
    }
    // Point 11 is ten steps of 9 degrees from the start, so it stands at 90 degrees on the chord
    // circle: x is its centre, -0.0103, and y its radius, 10.0103. A true circle of radius 10
    // would fail both checks.
    EXPECT_NEAR(txy(11, 1), -0.0103, 1e-4);
    EXPECT_NEAR(txy(11, 2), 10.0103, 1e-4);
    EXPECT_NEAR(txy(41, 1), txy(1, 1), 1e-3);
    EXPECT_NEAR(txy(41, 2), txy(1, 2), 1e-3);
    EXPECT_EQ(yc, 0);  // the caller's centre does not move

    float step = 0;
    nps = 0;
    // A step of 0 asks for the default, which is written back to the caller's variable; a given
    // step of 30 is used as it is and yields 360 / 30 + 1 = 13 points.
    base->SavCCIRCLEWDegree(0, 0, 10, step, 1, 5, 0, txy, nps);
    EXPECT_EQ(step, 9);
    EXPECT_EQ(nps, 41);
    step = 30;
    base->SavCCIRCLEWDegree(0, 0, 10, step, 1, 5, 0, txy, nps);
    EXPECT_EQ(nps, 13);
    // The -1 is a marker: a circle of radius 0 must return without touching the point count.
    nps = -1;
    base->SavCCIRCLE(0, 0, 0, 1, 5, 0, txy, nps);
    EXPECT_EQ(nps, -1);

    base->SavCIRC3P(10, 0, 0, 10, -10, 0, 1, 5, 0, txy, nps);
    EXPECT_EQ(nps, 41);
    EXPECT_NEAR(txy(11, 2), 10.0103, 1e-3);
    // Three points on a line have no circle, so the list falls back to the three given points
    // themselves.
    base->SavCIRC3P(0, 0, 1, 1, 2, 2, 1, 5, 0, txy, nps);
    EXPECT_EQ(nps, 3);
    EXPECT_EQ(txy(3, 1), 2);
}

TEST(BaseClsArcs, ArcFromCentreAcrossZero)
{
    auto base = CreateBaseCls();
    PointList txy(200);
    int16_t nps = 0;
    float from = 350, to = 10;
    // Counter-clockwise from 350 to 10 the end must lie above the start, so it is raised by 360 to
    // 370 and stays so in the caller's variable. The sweep of 20 degrees in steps of 5 gives 4
    // chords and 5 points.
    base->SavARCCNT(0, 0, 10, from, to, 5, 1, 1, 0, 0, txy, nps);
    ASSERT_EQ(nps, 5);
    EXPECT_EQ(to, 370);
    ChordCircle c(10 * std::cos(Rad(350)), 10 * std::sin(Rad(350)), 10, 350, 5);
    EXPECT_NEAR(txy(5, 1), c.x(370), 1e-3);
    EXPECT_NEAR(txy(5, 2), c.y(370), 1e-3);
    EXPECT_NEAR(txy(5, 1), 9.848, 1e-3);
    EXPECT_NEAR(txy(5, 2), 1.738, 1e-3);
    // Both angles are set again because the previous call left 370 in the end angle. Clockwise
    // from 350 down to 10 is 340 degrees, hence 68 chords and 69 points.
    from = 350, to = 10;
    base->SavARCCNT(0, 0, 10, from, to, 5, -1, 1, 0, 0, txy, nps);
    EXPECT_EQ(nps, 69);
    // Clockwise: the second point is one step below the start.
    ChordCircle cw(10 * std::cos(Rad(350)), 10 * std::sin(Rad(350)), 10, 350, 5);
    EXPECT_NEAR(txy(2, 1), cw.x(345), 1e-3);
    EXPECT_NEAR(txy(2, 2), cw.y(345), 1e-3);
    float zero = 0;
    // A step of 0 must raise the runtime error instead of giving an endless or empty arc.
    EXPECT_THROW(base->SavARCCNT(0, 0, 10, from, to, zero, 1, 1, 0, 0, txy, nps), platform::RuntimeError);
}

TEST(BaseClsArcs, ArcFromStartToEnd)
{
    auto base = CreateBaseCls();
    PointList txy(200);
    int16_t nps = 0;
    float xs = 0, ys = 0;
    // The ends are 10 apart and the radius is 5, so the arc is a half circle about (5, 0) that
    // starts at 180 degrees. The 17 points are 16 chords of 11.25 degrees.
    base->SavARCSER(xs, ys, 10, 0, 5, 1, 0, 0, txy, nps);
    ASSERT_EQ(nps, 17);
    ChordCircle c(0, 0, 5, 180, 11.25);
    // Point 9 is halfway, 180 + 8 × 11.25 = 270 degrees, so the counter-clockwise arc passes below
    // the chord.
    EXPECT_NEAR(txy(9, 1), c.x(270), 1e-3);
    EXPECT_NEAR(txy(9, 2), c.y(270), 1e-3);
    EXPECT_NEAR(txy(9, 1), 5.008, 1e-3);
    EXPECT_NEAR(txy(9, 2), -5.008, 1e-3);
    EXPECT_NEAR(txy(17, 1), 10.016, 1e-3);
    // The written-back point is the last one drawn, 10.016, not the requested end at 10; a caller
    // that continues from it joins the drawn line without a gap.
    EXPECT_NEAR(xs, txy(17, 1), 1e-6);  // the start point ends at the last point
    nps = -1;
    xs = 0, ys = 0;
    // Radius 4 reaches at most 8 across and cannot span ends 10 apart, so the count keeps its
    // marker -1. The next call, with its end at (0, 0), must leave the count alone too.
    base->SavARCSER(xs, ys, 10, 0, 4, 1, 0, 0, txy, nps);
    EXPECT_EQ(nps, -1);
    base->SavARCSER(xs, ys, 0, 0, 4, 1, 0, 0, txy, nps);
    EXPECT_EQ(nps, -1);
}

TEST(BaseClsArcs, ArcThroughThreePoints)
{
    auto base = CreateBaseCls();
    PointList txy(200, 2, 0);
    int16_t nps = 0;
    float x1 = 10, y1 = 0;
    // The half circle is cut into steps of 6 degrees: 30 chords, 31 points. The start coordinates
    // are overwritten with the last point, about (-10.009, 0), so they must be set again before
    // each further call.
    base->SavARC3P(x1, y1, 0, 10, -10, 0, 1, 0, 0, txy, nps);
    ASSERT_EQ(nps, 31);
    ChordCircle c(10, 0, 10, 0, 6);
    for (int i = 1; i <= 31; ++i) EXPECT_NEAR(txy(i, 2), c.y((i - 1) * 6.0), 1e-3) << i;
    EXPECT_NEAR(txy(31, 1), -10.009, 1e-3);
    EXPECT_EQ(x1, txy(31, 1));

    x1 = 0, y1 = 0;
    base->SavARC3P(x1, y1, 1, 1, 2, 2, 1, 0, 0, txy, nps);
    EXPECT_EQ(nps, 3);
    EXPECT_EQ(txy(2, 1), 1);

    // A sweep under 3 degrees is one chord that ends at the third point (within the chord/arc difference).
    x1 = 100, y1 = 0;
    // The second and third points lie at 1 and 2 degrees on a circle of radius 100 about the
    // origin, a total sweep of 2 degrees.
    float x2 = static_cast<float>(100 * std::cos(Rad(1))), y2 = static_cast<float>(100 * std::sin(Rad(1)));
    float x3 = static_cast<float>(100 * std::cos(Rad(2))), y3 = static_cast<float>(100 * std::sin(Rad(2)));
    base->SavARC3P(x1, y1, x2, y2, x3, y3, 1, 0, 0, txy, nps);
    ASSERT_EQ(nps, 2);
    EXPECT_NEAR(txy(2, 1), x3, 0.01);
    EXPECT_NEAR(txy(2, 2), y3, 0.01);
    // The same arc clockwise.
    x1 = x3, y1 = y3;
    base->SavARC3P(x1, y1, x2, y2, 100, 0, 1, 0, 0, txy, nps);
    ASSERT_EQ(nps, 2);
    EXPECT_NEAR(txy(2, 1), 100, 0.01);
    EXPECT_NEAR(txy(2, 2), 0, 0.01);
}

TEST(BaseClsArcs, PointsAroundACircle)
{
    auto base = CreateBaseCls();
    PointList p(4);
    // The points are spread evenly from angle 0 counter-clockwise, and the first is not repeated
    // at the end: 4 asked for, 4 rows filled.
    base->GetCirclePointsAround(4, 0, 0, 1, p);
    const float expected[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(p(i, 1), expected[i - 1][0], 1e-6);
        EXPECT_NEAR(p(i, 2), expected[i - 1][1], 1e-6);
    }
    PointList untouched(2);
    untouched.set(1, 7, 7);
    // A count of zero or less writes nothing, which the 7 stored in the first row shows. Three
    // points do not fit the two rows and must raise the error.
    base->GetCirclePointsAround(0, 0, 0, 1, untouched);
    base->GetCirclePointsAround(-3, 0, 0, 1, untouched);
    EXPECT_EQ(untouched(1, 1), 7);
    EXPECT_THROW(base->GetCirclePointsAround(3, 0, 0, 1, untouched), platform::RuntimeError);
}

TEST(BaseClsPlacement, RotateAndWidenWindow)
{
    auto base = CreateBaseCls();
    float x = 0, y = 0;
    // The arguments are the pole, the point, then sine before cosine: 1 and 0 mean a quarter turn
    // counter-clockwise, which takes (10, 0) to (0, 10).
    base->ROTATE(0, 0, 10, 0, 1, 0, x, y);
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_NEAR(y, 10, 1e-6);
    // A sine of 0.01 counts as no turn and the point comes back exactly. A real turn would give
    // about (9.97, 3.10).
    base->ROTATE(0, 0, 10, 3, 0.01f, 0.99995f, x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 3);
    base->ROTATE(1, 1, 2, 1, 1, 0, x, y);
    EXPECT_NEAR(x, 1, 1e-6);
    EXPECT_NEAR(y, 2, 1e-6);
    base->ROTATE(1, 1, 1, 1, 1, 0, x, y);  // the pole itself
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);

    float w1 = 0, w2 = 0, w3 = 100, w4 = 50;
    // A factor of 0 means 5 percent: each side moves out by 0.05 × 100 = 5 in x and 0.05 × 50 =
    // 2.5 in y. The window is changed in place, so it is reset before the next call.
    base->ReduceFromZomm(0, w1, w2, w3, w4);
    EXPECT_FLOAT_EQ(w1, -5);
    EXPECT_FLOAT_EQ(w2, -2.5);
    EXPECT_FLOAT_EQ(w3, 105);
    EXPECT_FLOAT_EQ(w4, 52.5);
    w1 = 0, w2 = 0, w3 = 100, w4 = 50;
    base->ReduceFromZomm(0.1, w1, w2, w3, w4);
    EXPECT_FLOAT_EQ(w1, -10);
    EXPECT_FLOAT_EQ(w2, -5);
    EXPECT_FLOAT_EQ(w3, 110);
    EXPECT_FLOAT_EQ(w4, 55);
}

TEST(BaseClsPlacement, LabelOriginCodes)
{
    auto base = CreateBaseCls();
    // Text of 4 characters, width 2, height 3: length 8, half length 4, half character 1.
    struct Offset { double dx, dy; };
    // The index is the label code. Entries 0 and 10 are no move; codes 11 to 19 add half a
    // character, 1, and half the height, 1.5, so code 17 has dx = -8 - 1 = -9.
    const Offset ltr[20] = {{0, 0},    {0, 0},     {0, -1.5},  {0, -3},    {-4, 0},    {-4, -1.5}, {-4, -3},
                            {-8, 0},   {-8, -1.5}, {-8, -3},   {0, 0},     {1, 1.5},   {1, -1.5},  {1, -4.5},
                            {-4, 1.5}, {-4, -1.5}, {-4, -4.5}, {-9, 1.5},  {-9, -1.5}, {-9, -4.5}};
    // For codes 1 to 9 and 14 to 16 dx is the left-to-right value plus the text length 8, for
    // example -4 becomes 4. Codes 11 to 13 and 17 to 19 do not follow that, so this table cannot
    // be derived from the other.
    const Offset rtl[20] = {{0, 0},   {8, 0},    {8, -1.5},  {8, -3},   {4, 0},    {4, -1.5}, {4, -3},
                            {0, 0},   {0, -1.5}, {0, -3},    {0, 0},    {1, 1.5},  {-1, -1.5}, {-1, -4.5},
                            {4, 1.5}, {4, -1.5}, {4, -4.5},  {1, 1.5},  {1, -1.5}, {1, -4.5}};
    for (int16_t lo = 0; lo <= 20; ++lo) {
        for (int arab = 0; arab <= 1; ++arab) {
            // Codes 0 and 20 lie outside the valid range and expect no move; the test on the code
            // also keeps index 20 from reading past the tables.
            Offset o = lo >= 1 && lo <= 19 ? (arab ? rtl[lo] : ltr[lo]) : Offset{0, 0};
            double nx = 0, ny = 0;
            base->LabelOriginLO(lo, 100, 100, nx, ny, 0, "ABCD", 2, 3, 0, arab);
            EXPECT_NEAR(nx, 100 + o.dx, 1e-9) << "code " << lo << " rtl " << arab;
            EXPECT_NEAR(ny, 100 + o.dy, 1e-9) << "code " << lo << " rtl " << arab;
            // Turned by 30 degrees, and back again with the inverse.
            base->LabelOriginLO(lo, 100, 100, nx, ny, 30, "ABCD", 2, 3, 0, arab);
            const double c = std::cos(Rad(30)), s = std::sin(Rad(30));
            EXPECT_NEAR(nx, 100 + o.dx * c - o.dy * s, 1e-5);
            EXPECT_NEAR(ny, 100 + o.dx * s + o.dy * c, 1e-5);
            double bx = 0, by = 0;
            // The 1 before the last argument selects the inverse, which starts from the moved
            // point. The return must match within 1e-9, although the turned position itself is
            // only checked to 1e-5.
            base->LabelOriginLO(lo, nx, ny, bx, by, 30, "ABCD", 2, 3, 1, arab);
            EXPECT_NEAR(bx, 100, 1e-9);
            EXPECT_NEAR(by, 100, 1e-9);
        }
    }
    double nx = 0, ny = 0;
    base->LabelOriginLO(5, 100, 100, nx, ny, 90, "ABCD", 2, 3, 0, 0);
    // Code 5 moves by (-4, -1.5); turned by 90 degrees this becomes (1.5, -4), hence (101.5, 96).
    EXPECT_NEAR(nx, 101.5, 1e-5);
    EXPECT_NEAR(ny, 96, 1e-5);
    base->LabelOriginLO(5, 100, 100, nx, ny, 0, "", 2, 0, 0, 0);  // empty text: no division, no move
    EXPECT_EQ(nx, 100);
    EXPECT_EQ(ny, 100);
    EXPECT_THROW(base->LabelOriginLO(5, 100, 100, nx, ny, 0, "A", 2, 0, 0, 0), platform::RuntimeError);
}

TEST(BaseClsPlacement, SnapToATurnedGrid)
{
    auto base = CreateBaseCls();
    struct Case { float x, y, ex, ey; };
    // These cases fix what happens at half a spacing: x goes away from zero, 15 to 20 and -15 to
    // -20, while y goes upwards, 5 to 10, -5 to 0 and -25 to -20.
    for (Case c : {Case{14, 16, 10, 20}, Case{15, 5, 20, 10}, Case{-15, -5, -20, 0}, Case{-14, -16, -10, -20},
                   Case{25, -25, 30, -20}, Case{0, 0, 0, 0}}) {
        float x = c.x, y = c.y;
        base->SNAP(x, y, 0, 0, 10, 10, 0);
        EXPECT_NEAR(x, c.ex, 1e-5) << c.x << "," << c.y;
        EXPECT_NEAR(y, c.ey, 1e-5) << c.x << "," << c.y;
    }
    float x = 7, y = 8;
    // In grid axes turned by 45 degrees (7, 8) is (10.61, 0.71), which snaps to (10, 0) and turns
    // back to (7.07, 7.07).
    base->SNAP(x, y, 0, 0, 10, 10, 45);
    EXPECT_NEAR(x, 10 / std::sqrt(2.0), 1e-4);
    EXPECT_NEAR(y, 10 / std::sqrt(2.0), 1e-4);
    x = 104, y = 203;  // origin (100, 200), spacings 5 and 2
    // Snapping counts from the origin: 4 / 5 = 0.8 gives one spacing, 105, and 3 / 2 = 1.5 gives
    // two, 204.
    base->SNAP(x, y, 100, 200, 5, 2, 0);
    EXPECT_NEAR(x, 105, 1e-5);
    EXPECT_NEAR(y, 204, 1e-5);
    EXPECT_THROW(base->SNAP(x, y, 0, 0, 0, 10, 0), platform::RuntimeError);
}

TEST(BaseClsPlacement, SortInnerPointsAlongTheMainAxis)
{
    auto base = CreateBaseCls();
    // The 9 is a marker that shows the call overwrites this argument.
    int16_t sortBy = 9;
    PointList t = testsupport::Points({{0, 0}, {7, 0}, {3, 0}, {5, 0}, {10, 0}});
    base->SortXYVector(5, t, sortBy);
    EXPECT_EQ(sortBy, 0);
    const float asc[5] = {0, 3, 5, 7, 10};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(t(i, 1), asc[i - 1]);
    // The end points set the direction: from 10 down to 0 the inner points are sorted in falling
    // order.
    PointList d = testsupport::Points({{10, 0}, {3, 1}, {7, 2}, {5, 3}, {0, 0}});
    base->SortXYVector(5, d, sortBy);
    EXPECT_EQ(d(2, 1), 7);
    EXPECT_EQ(d(2, 2), 2);  // whole points move
    EXPECT_EQ(d(3, 1), 5);
    EXPECT_EQ(d(4, 1), 3);
    // The ends differ only in y, so y becomes the sort key.
    PointList v = testsupport::Points({{0, 0}, {0, 8}, {0, 2}, {0, 5}, {0, 10}});
    base->SortXYVector(5, v, sortBy);
    EXPECT_EQ(v(2, 2), 2);
    EXPECT_EQ(v(3, 2), 5);
    EXPECT_EQ(v(4, 2), 8);
    // The ends never move even when they are out of order with the inner points.
    PointList e = testsupport::Points({{5, 0}, {9, 0}, {1, 0}, {6, 0}});
    // The ends 5 and 6 ask for rising order; the inner 9 and 1 change places although both lie
    // outside that range.
    base->SortXYVector(4, e, sortBy);
    EXPECT_EQ(e(1, 1), 5);
    EXPECT_EQ(e(2, 1), 1);
    EXPECT_EQ(e(3, 1), 9);
    EXPECT_EQ(e(4, 1), 6);
}

} // namespace
