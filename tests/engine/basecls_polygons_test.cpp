// Polygon area, centre and inner point, the offset polygon, and point/line/polygon relations.
#include "BaseClsTestSupport.h"
#include "BASEDLL/BaseCls.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

using basedll::CreateBaseCls;
using basedll::PointList;

namespace {

using testsupport::Points;

// Runs counter-clockwise with y up and repeats the first corner, so callers pass a count of 5 for
// four corners.
PointList Square(float side) { return Points({{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}}); }

TEST(BaseClsPolygon, AreaInHectaresOrAcres)
{
    auto base = CreateBaseCls();
    // No area is negative, so a call that wrote nothing would show up against this start value.
    float area = -1;
    PointList closed = Square(10000);
    // The first argument picks the unit: 1 for hectares, 2 for acres. With coordinates in
    // centimetres, 10000 x 10000 is 1e8 square centimetres, which is 1 hectare.
    base->CalcArea(1, 5, closed, area);
    EXPECT_FLOAT_EQ(area, 1);
    base->CalcArea(2, 5, closed, area);
    EXPECT_FLOAT_EQ(area, 2.4711345f);
    PointList open = Points({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
    // Here the count is 4, so the edge from the last point back to the first has to be implied.
    base->CalcArea(1, 4, open, area);
    EXPECT_FLOAT_EQ(area, 1);
    PointList clockwise = Points({{0, 0}, {0, 10000}, {10000, 10000}, {10000, 0}, {0, 0}});
    // Reversing the order flips the sign of a cross-product sum; the reported area must stay
    // positive.
    base->CalcArea(1, 5, clockwise, area);
    EXPECT_FLOAT_EQ(area, 1);
    // A right triangle with legs 20000 and 10000: 1e8 square units.
    PointList triangle = Points({{0, 0}, {20000, 0}, {0, 10000}});
    base->CalcArea(1, 3, triangle, area);
    EXPECT_FLOAT_EQ(area, 1);
    // One point encloses nothing, and the 1 left by the triangle must be overwritten with 0.
    base->CalcArea(1, 1, closed, area);
    EXPECT_EQ(area, 0);
}

TEST(BaseClsPolygon, CentreOfTheOutlineIsLengthWeighted)
{
    auto base = CreateBaseCls();
    float xc = 0, yc = 0;
    PointList sq = Square(2);
    base->CalcCenterOfPolygon(5, sq, xc, yc);
    EXPECT_FLOAT_EQ(xc, 1);
    EXPECT_FLOAT_EQ(yc, 1);
    // L shape (0,0) (4,0) (4,1) (1,1) (1,3) (0,3): edges 4, 1, 3, 2, 1, 3 long, perimeter 14.
    PointList l = Points({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 0}});
    base->CalcCenterOfPolygon(7, l, xc, yc);
    // Each term is an edge's length times the x of its middle: 8 + 4 + 7.5 + 2 + 0.5 + 0 = 22, so
    // xc is 22 / 14, about 1.571. The y terms add up to 15, giving about 1.071.
    const double sx = 4 * 2 + 1 * 4 + 3 * 2.5 + 2 * 1 + 1 * 0.5 + 3 * 0;
    const double sy = 4 * 0 + 1 * 0.5 + 3 * 1 + 2 * 2 + 1 * 3 + 3 * 1.5;
    EXPECT_NEAR(xc, sx / 14, 1e-6);
    EXPECT_NEAR(yc, sy / 14, 1e-6);
    // The area centroid of that L is (1.7, 0.9); the outline's centre differs.
    EXPECT_GT(std::fabs(xc - 1.7), 0.1);
    // A single point has no perimeter to divide by; the results are set to 0 and do not keep the
    // L's centre.
    base->CalcCenterOfPolygon(1, l, xc, yc);
    EXPECT_EQ(xc, 0);
    EXPECT_EQ(yc, 0);
}

TEST(BaseClsPolygon, PointInside)
{
    auto base = CreateBaseCls();
    float x = 0, y = -99;
    PointList sq = Square(3);
    // The expected point is two thirds across the width (2 of 3) and two thirds of the way between
    // the crossings at heights 0 and 3.
    base->GiveMePointInsudPolygon(5, x, y, sq, 0);
    EXPECT_FLOAT_EQ(x, 2);
    EXPECT_FLOAT_EQ(y, 2);
    // An open outline met only once by the vertical at 2/3 leaves the height alone.
    PointList line = Points({{0, 0}, {3, 3}});
    // The square's call left 2 in y, so the marker is set again to show that the next call does
    // not write it.
    y = -99;
    base->GiveMePointInsudPolygon(2, x, y, line, 0);
    EXPECT_EQ(y, -99);
}

TEST(BaseClsOffset, OffsetPointsThroughThePickedPoint)
{
    auto base = CreateBaseCls();
    PointList poly = Points({{0, 0}, {10, 0}, {10, 10}});
    PointList pnorm(2);
    // The result is the segment number. (5, 2) lies 2 from the first segment, so both segment
    // middles move 2 to the left of their direction: (5, 0) to (5, 2) and (10, 5) to (8, 5).
    EXPECT_EQ(base->EQDSTPL(3, 5, 2, poly, pnorm), 1);
    EXPECT_FLOAT_EQ(pnorm(1, 1), 5);
    EXPECT_FLOAT_EQ(pnorm(1, 2), 2);
    EXPECT_NEAR(pnorm(2, 1), 8, 1e-5);
    EXPECT_NEAR(pnorm(2, 2), 5, 1e-5);
    // A picked point on a segment's line: offset 0, every row its segment's middle.
    EXPECT_EQ(base->EQDSTPL(3, 10, 7, poly, pnorm), 2);
    EXPECT_NEAR(pnorm(1, 1), 5, 1e-5);
    EXPECT_NEAR(pnorm(1, 2), 0, 1e-5);
    EXPECT_NEAR(pnorm(2, 1), 10, 1e-5);
    EXPECT_NEAR(pnorm(2, 2), 5, 1e-5);
}

struct InOutCase {
    float x, y;
    // Sets the tolerance. Above the top edge, 0 admits 0.7 but not 1, -1 admits 0.02 but not 0.06,
    // and 8 admits 3 but not 5.
    double tmp;
    int expected;
};

TEST(BaseClsRelations, InOrOutPolygonToleranceRules)
{
    auto base = CreateBaseCls();
    PointList sq = Square(100);
    for (InOutCase c : {InOutCase{50, 50, 0, 1}, InOutCase{0, 0, -1, 1}, InOutCase{50, 0, -1, 1},
                        InOutCase{0, 50, -1, 1}, InOutCase{0, 50, 5, 1}, InOutCase{101, 50, 0, 1},
                        InOutCase{102, 50, 0, 0}, InOutCase{101, 50, -1, 0}, InOutCase{102, 50, -1, 0},
                        InOutCase{50, 100.7f, 0, 1}, InOutCase{50, 101, 0, 0}, InOutCase{50, 100.02f, -1, 1},
                        InOutCase{50, 100.06f, -1, 0}, InOutCase{150, 150, 0, 0}, InOutCase{50, 103, 8, 1},
                        InOutCase{50, 105, 8, 0}}) {
        // The answers must be the same for both values of indr.
        for (int16_t indr : {int16_t{0}, int16_t{7}}) {
            int16_t inout = -1;
            base->InOrOutPolygon(5, c.x, c.y, sq, inout, indr, c.tmp);
            EXPECT_EQ(inout, c.expected) << c.x << "," << c.y << " tmp " << c.tmp;
        }
    }
    // A vertical through a corner shared by two edges counts the corner once: the point above the apex of
    // this diamond lies outside, the point below it inside.
    PointList diamond = Points({{0, 0}, {10, 10}, {20, 0}, {10, -10}, {0, 0}});
    int16_t inout = -1;
    base->InOrOutPolygon(5, 10, 20, diamond, inout, 0, -1);
    EXPECT_EQ(inout, 0);
    // Only the apex (10, 10) lies on the vertical above this point. Counted once it is odd, so
    // inside; counted for both its edges it would be even, and the point would read as outside.
    base->InOrOutPolygon(5, 10, 5, diamond, inout, 0, -1);
    EXPECT_EQ(inout, 1);
}

TEST(BaseClsRelations, PerpendicularFootAndProjection)
{
    auto base = CreateBaseCls();
    float x4 = 0, y4 = 0;
    int16_t k0 = -1;
    base->VertPointOnline(0, 0, 10, 0, 5, 3, x4, y4, k0);
    EXPECT_EQ(x4, 5);
    EXPECT_EQ(y4, 0);
    EXPECT_EQ(k0, 1);
    // The foot is not clamped to the segment: it lands at x = 12, past the end at 10, and k0 = 0
    // reports that.
    base->VertPointOnline(0, 0, 10, 0, 12, 3, x4, y4, k0);
    EXPECT_EQ(x4, 12);
    EXPECT_EQ(k0, 0);
    // Equal ends give no direction, so the shared end comes back as the foot, with k0 = 0.
    base->VertPointOnline(3, 4, 3, 4, 12, 3, x4, y4, k0);
    EXPECT_EQ(x4, 3);
    EXPECT_EQ(y4, 4);
    EXPECT_EQ(k0, 0);
    base->VertPointOnline(0, 0, 10, 10, 0, 10, x4, y4, k0);  // slanted: foot (5, 5)
    EXPECT_NEAR(x4, 5, 1e-5);
    EXPECT_NEAR(y4, 5, 1e-5);
    EXPECT_EQ(k0, 1);
    base->VertPointOnline(2, 0, 2, 10, 7, 4, x4, y4, k0);  // vertical
    EXPECT_EQ(x4, 2);
    EXPECT_EQ(y4, 4);
    EXPECT_EQ(k0, 1);

    // Result 0 means the projection falls between the ends, 1 before the first end and 2 past the
    // second. It is still written unclamped, as in -2 for the second case.
    struct Case { float x0, y0; int result; float nx, ny; };
    for (Case c : {Case{5, 3, 0, 5, 0}, Case{-2, 1, 1, -2, 0}, Case{12, 1, 2, 12, 0}}) {
        float nx = -7, ny = -7;
        EXPECT_EQ(base->NEARLINE2D(0, 0, 10, 0, c.x0, c.y0, nx, ny), c.result);
        EXPECT_EQ(nx, c.nx);
        EXPECT_EQ(ny, c.ny);
    }
    float nx = -7, ny = -7;
    // The ends differ as floats, since the spacing near 1000 is about 0.00006, so the degenerate
    // check works with a tolerance, not equality. The outputs stay untouched.
    EXPECT_EQ(base->NEARLINE2D(1000, 1000, 1000.0005f, 1000.0005f, 5, 5, nx, ny), -1);
    EXPECT_EQ(nx, -7);
    // Both ends at the origin: degenerate too, not a division by zero.
    EXPECT_EQ(base->NEARLINE2D(0, 0, 0, 0, 5, 5, nx, ny), -1);
    EXPECT_EQ(ny, -7);
    // A slanted segment: the projection of (0, 10) on (0,0)-(10,10) is (5, 5).
    EXPECT_EQ(base->NEARLINE2D(0, 0.0, 10, 10, 0, 10, nx, ny), 0);
    EXPECT_NEAR(nx, 5, 1e-5);
    EXPECT_NEAR(ny, 5, 1e-5);
}

TEST(BaseClsRelations, PointsAtADistance)
{
    auto base = CreateBaseCls();
    float x4 = 0, y4 = 0;
    int16_t k0 = 5, updn = 1;
    const float d = std::sqrt(2.0f);
    // With updn = 1 the point goes to the right of the line's direction. For direction (1, 1) and
    // distance sqrt(2) the step is (1, -1), from (5, 5) to (6, 4); -1 takes the left side.
    base->PerpndDistOnLine(updn, 0, 0, 10, 10, 5, 5, x4, y4, d, k0);
    EXPECT_NEAR(x4, 6, 1e-5);
    EXPECT_NEAR(y4, 4, 1e-5);
    EXPECT_EQ(k0, 0);
    updn = -1;
    base->PerpndDistOnLine(updn, 0, 0, 10, 10, 5, 5, x4, y4, d, k0);
    EXPECT_NEAR(x4, 4, 1e-5);
    EXPECT_NEAR(y4, 6, 1e-5);
    updn = 0;  // 0 becomes 1 in the caller's variable
    base->PerpndDistOnLine(updn, 0, 2, 10, 2, 5, 2, x4, y4, 3, k0);
    EXPECT_EQ(updn, 1);
    EXPECT_EQ(x4, 5);
    EXPECT_EQ(y4, -1);
    // updn still holds the 1 written by the call before; right of an upward line is +x, so 4 + 3 =
    // 7.
    base->PerpndDistOnLine(updn, 4, 0, 4, 10, 4, 5, x4, y4, 3, k0);
    EXPECT_EQ(x4, 7);
    EXPECT_EQ(y4, 5);

    float nx = 0, ny = 0;
    // The angle is in degrees, counter-clockwise from the x axis: 90 adds the whole distance to y.
    base->PolarDistFromXY(1, 2, 5, 90, nx, ny);
    EXPECT_NEAR(nx, 1, 1e-5);
    EXPECT_NEAR(ny, 7, 1e-5);
    base->PolarDistFromXY(1, 2, 2, 60, nx, ny);
    EXPECT_NEAR(nx, 2, 1e-5);
    EXPECT_NEAR(ny, 2 + std::sqrt(3.0), 1e-5);

    // PENPER: the axis-parallel cases offset by RR1; a base point on an end swaps the ends in place.
    float x1 = 0, y1 = 0, x2 = 10, y2 = 0;
    // sgy = -1 sends the offset of 3 downwards, to y = -3; sgx enters as 0 and comes back as 1.
    int16_t sgx = 0, sgy = -1;
    base->PENPER(x1, y1, x2, y2, 0, 0, 3, x4, y4, sgx, sgy);
    EXPECT_EQ(sgx, 1);
    EXPECT_EQ(x1, 10);
    EXPECT_EQ(x2, 0);
    EXPECT_EQ(x4, 0);
    EXPECT_EQ(y4, -3);
    // The previous call swapped the ends in these variables, so they are set afresh. sgx goes in
    // as 1, which moves the point to x = 2 + 3.
    x1 = 2, y1 = 0, x2 = 2, y2 = 10;
    base->PENPER(x1, y1, x2, y2, 2, 5, 3, x4, y4, sgx, sgy);
    EXPECT_EQ(x4, 5);
    EXPECT_EQ(y4, 5);
}

} // namespace
