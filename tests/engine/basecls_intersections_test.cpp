// Crossings of lines and segments, with their status codes.
#include "BaseClsTestSupport.h"
#include "BASEDLL/BaseCls.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

using basedll::CreateBaseCls;
using basedll::PointList;

namespace {

using testsupport::Points;

// Two lines given by two points each, the status expected from LCROSS and from LCROSC, and the
// crossing point.
struct CrossCase {
    float x1, y1, x2, y2, x3, y3, x4, y4;
    int lcross, lcrosc;
    float xcr, ycr;
};

TEST(BaseClsIntersections, StatusCodesOfBothForms)
{
    auto base = CreateBaseCls();
    EXPECT_EQ(base->XSGN(0), 1);
    EXPECT_EQ(base->XSGN(-0.5f), -1);
    EXPECT_EQ(base->XSGN(3), 1);

    // LCROSS gives 3 when the crossing is on both segments, 1 for the first only, 2 for the second
    // only and 0 for neither. LCROSC gives 2 both for the first row, where both segments are met,
    // and for the third, where only the second is, so its 2 cannot tell those apart. Lines lying
    // on each other give -32765 and the start of the second segment, here (20, 0).
    for (CrossCase c : {CrossCase{0, 0, 10, 10, 0, 10, 10, 0, 3, 2, 5, 5},
                        CrossCase{0, 0, 10, 10, 0, 10, 2, 8, 1, 1, 5, 5},
                        CrossCase{0, 0, 1, 1, 6, 4, 4, 6, 2, 2, 5, 5},
                        CrossCase{0, 0, 1, 1, 0, 10, 2, 8, 0, 0, 5, 5},
                        CrossCase{0, 0, 10, 0, 20, 0, 30, 0, -32765, -32765, 20, 0},
                        // x = 0 meets the segment ending at x = 0 exactly, and misses one ending just short.
                        CrossCase{0, 0, 0, 10, -10, 5, 0, 5, 3, 2, 0, 5},
                        CrossCase{0, 0, 0, 10, -10, 5, -0.000001f, 5, 1, 1, 0, 5}}) {
        float x = -1, y = -1;
        EXPECT_EQ(base->LCROSS(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, x, y), c.lcross);
        EXPECT_NEAR(x, c.xcr, 1e-5);
        EXPECT_NEAR(y, c.ycr, 1e-5);
        // Cleared again so that the next check sees what LCROSC stored and not what LCROSS left
        // behind.
        x = y = -1;
        EXPECT_EQ(base->LCROSC(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, x, y), c.lcrosc);
        EXPECT_NEAR(x, c.xcr, 1e-5);
    }
    // Parallel lines leave the crossing as it was.
    float x = 77, y = 88;
    EXPECT_EQ(base->LCROSS(0, 0, 10, 0, 0, 5, 10, 5, x, y), -32768);
    EXPECT_EQ(x, 77);
    EXPECT_EQ(y, 88);
    EXPECT_EQ(base->LCROSC(0, 0, 10, 0, 0, 5, 10, 5, x, y), -32768);
}

TEST(BaseClsIntersections, FootOfThePerpendicular)
{
    auto base = CreateBaseCls();
    float x = 0, y = 0;
    EXPECT_EQ(base->NORMC(0, 0, 10, 10, 0, 10, x, y), 1);
    EXPECT_NEAR(x, 5, 1e-5);
    EXPECT_NEAR(y, 5, 1e-5);
    // Status 2 means the point already lies on the line; 1 means a foot was worked out away from
    // it.
    EXPECT_EQ(base->NORMC(0, 0, 10, 10, 5, 5, x, y), 2);
    // A vertical line: the foot of (3, 4) on x = 10.
    EXPECT_EQ(base->NORMC(10, 0, 10, 20, 3, 4, x, y), 1);
    EXPECT_NEAR(x, 10, 1e-5);
    EXPECT_NEAR(y, 4, 1e-5);
}

TEST(BaseClsIntersections, CrossingAndPositionOnTheSegments)
{
    auto base = CreateBaseCls();
    struct Case { float x3, y3, x4, y4; int code; float ax, ay; };
    // The first segment runs from x = 0 to 10. Code 2 is a crossing past its end (12), 3 one
    // before its start (-3), 1 one on both segments, and 0 one the second segment does not reach.
    // The last row stops 0.005 short and still counts as touching. The crossing point is stored
    // even with code 0.
    for (Case c : {Case{12, -1, 12, 1, 2, 12, 0}, Case{-3, -1, -3, 1, 3, -3, 0}, Case{5, -1, 5, 1, 1, 5, 0},
                   Case{5, 1, 5, 2, 0, 5, 0}, Case{5, 0.005f, 5, 2, 1, 5, 0}}) {
        float ax = 0, ay = 0;
        int16_t tc0 = 0;
        base->InterSecAndInLine(0, 0, 10, 0, c.x3, c.y3, c.x4, c.y4, ax, ay, tc0);
        EXPECT_EQ(tc0, c.code) << c.x3 << "," << c.y3;
        EXPECT_NEAR(ax, c.ax, 1e-5);
        EXPECT_NEAR(ay, c.ay, 1e-5);
    }
    // Mode 10 asks only whether the lines cross.
    float ax = 0, ay = 0;
    // tc0 carries the mode in and the result out, so it has to be set again before every call.
    int16_t tc0 = 10;
    // The lines are y = x and x + y = 100. They meet at (50, 50), far outside both segments, and
    // the answer is still 1.
    base->InterSecAndInLine(0, 0, 1, 1, 100, 0, 101, -1, ax, ay, tc0);
    EXPECT_EQ(tc0, 1);
    EXPECT_NEAR(ax, 50, 1e-4);
    EXPECT_NEAR(ay, 50, 1e-4);
    // Degenerate segments and parallel lines give 0.
    tc0 = 10;
    base->InterSecAndInLine(1, 1, 1, 1, 0, 0, 5, 5, ax, ay, tc0);
    EXPECT_EQ(tc0, 0);
    tc0 = 10;
    base->InterSecAndInLine(0, 0, 1, 1, 0, 1, 1, 2, ax, ay, tc0);
    EXPECT_EQ(tc0, 0);
}

TEST(BaseClsIntersections, SegmentAgainstPolyline)
{
    auto base = CreateBaseCls();
    // The first corner is repeated at the end to close the outline: five points make four edges.
    PointList square = Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    PointList tint(10, 3);
    int16_t ni = -1;
    // Each row of the table takes x, y and the number of the edge met: x = 5 crosses edge 1 at the
    // bottom and edge 3 at the top.
    base->POLINTR(5, square, 5, -1, 5, 11, ni, tint);
    ASSERT_EQ(ni, 2);
    EXPECT_EQ(tint(1, 1), 5);
    EXPECT_EQ(tint(1, 2), 0);
    EXPECT_EQ(tint(1, 3), 1);
    EXPECT_EQ(tint(2, 1), 5);
    EXPECT_EQ(tint(2, 2), 10);
    EXPECT_EQ(tint(2, 3), 3);
    // The diagonal through the corners (0,0) and (10,10) stores each corner once.
    base->POLINTR(5, square, -5, -5, 15, 15, ni, tint);
    ASSERT_EQ(ni, 2);
    EXPECT_EQ(tint(1, 1), 0);
    // Corner (0, 0) belongs to edges 1 and 4, and (10, 10) to edges 2 and 3; the lower edge number
    // is the one kept.
    EXPECT_EQ(tint(1, 3), 1);
    EXPECT_EQ(tint(2, 1), 10);
    EXPECT_EQ(tint(2, 2), 10);
    EXPECT_EQ(tint(2, 3), 2);

    PointList t4(10, 4);
    int16_t tc0 = -1, ins1 = -1, ins2 = -1;
    base->POLINTR2(5, square, 5, -1, 5, 11, ni, t4, tc0, ins1, ins2);
    EXPECT_EQ(tc0, 1);
    EXPECT_EQ(ni, 2);
    // ins1 and ins2 are the neighbouring points around the last crossing, 3 and 4 for edge 3.
    EXPECT_EQ(ins1, 3);
    EXPECT_EQ(ins2, 4);
    EXPECT_EQ(t4(2, 4), 3);

    PointList poly = Points({{0, 0}, {10, 1}, {11, 10}});
    // The last edge has to be extended past (11, 10) to reach y = 14, so the end point itself is
    // reported. There is no point after it, which leaves ins2 at 0.
    base->POLINTR2(3, poly, 8, 14, 14, 14, ni, t4, tc0, ins1, ins2);
    EXPECT_EQ(tc0, 3);
    EXPECT_EQ(ins1, 3);
    EXPECT_EQ(ins2, 0);
    ASSERT_EQ(ni, 1);
    EXPECT_EQ(t4(1, 1), 11);
    EXPECT_EQ(t4(1, 2), 10);
    EXPECT_EQ(t4(1, 3), 3);
    EXPECT_EQ(t4(1, 4), 1);
    // The segment's line meets the first edge near its start: the first point is reported.
    base->POLINTR2(3, poly, -6, -0.5f, -4, -0.5f, ni, t4, tc0, ins1, ins2);
    EXPECT_EQ(tc0, 2);
    EXPECT_EQ(ins1, 0);
    EXPECT_EQ(ins2, 1);
    EXPECT_EQ(t4(1, 1), 0);
    EXPECT_EQ(t4(1, 3), 1);
    EXPECT_EQ(t4(1, 4), 1);
    // A table without the status column fails with a subscript error.
    PointList narrow(10, 3);
    EXPECT_THROW(base->POLINTR2(5, square, 5, -1, 5, 11, ni, narrow, tc0, ins1, ins2), platform::RuntimeError);
}

} // namespace
