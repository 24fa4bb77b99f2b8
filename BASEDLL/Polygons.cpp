// Polygon area, centre and inner point; the offset polygon; point, line and polygon relations.
#include "BASEDLL/BaseClsImpl.h"

#include "BASEDLL/Arith.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace basedll {

using namespace arith;

namespace {

double Hypot(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// Inserts a value into a list kept in descending order, after the values not smaller than it.
void InsertDescending(std::vector<double>& list, double value)
{
    // The comparison is reversed to match the descending order; the search works only if the list
    // was built through this function from empty.
    auto at = std::upper_bound(list.begin(), list.end(), value, [](double v, double e) { return v > e; });
    list.insert(at, value);
}

} // namespace

// ---- Area, centre, inner point ----

void BaseClsImpl::CalcArea(const int16_t& U6, const int16_t& NP, const PointList& T, float& Area)
{
    // Sums signed trapezoids between each edge and the y axis. For the square (0,0), (2,0), (2,2),
    // (0,2) the sum is -4; its sign only tells the direction of the outline and is removed before
    // scaling.
    Area = 0;
    if (NP < 2) return;
    for (int i = 1; i <= NP - 1; ++i)
        Area = Sng(Area + (static_cast<double>(T(i, 1)) + T(i + 1, 1)) *
                              (static_cast<double>(T(i, 2)) - T(i + 1, 2)) / 2.0);
    // The closing edge from the last point to the first is added here. If the outline already
    // repeats its first point, this term is 0.
    Area = Sng(Area + (static_cast<double>(T(NP, 1)) + T(1, 1)) * (static_cast<double>(T(NP, 2)) - T(1, 2)) / 2.0);
    Area = Sng(std::fabs(static_cast<double>(Area)) / 100000000.0);
    if (U6 > 1) Area = Sng(Area * 2.4711345);
}

// Averages the midpoints of the edges, weighted by edge length, so this is the centre of the
// outline and not of the area. The closing edge counts only if the list repeats the first point.
void BaseClsImpl::CalcCenterOfPolygon(const int16_t& NP, const PointList& T, float& XCNTR, float& YCNTR)
{
    double sx = 0, sy = 0, s = 0;
    for (int i = 2; i <= NP; ++i) {
        double x0 = T(i - 1, 1), y0 = T(i - 1, 2), x1 = T(i, 1), y1 = T(i, 2);
        double li = Hypot(x1 - x0, y1 - y0);
        // The small factors keep the sums low and cancel in the final division: 0.000001 * 1000 /
        // 0.001 is 1.
        sx += li * 0.000001 * (x0 + x1) / 2.0;
        sy += li * 0.000001 * (y0 + y1) / 2.0;
        s += li * 0.001;
    }
    // With no length at all, as when all points coincide, the first point is the answer.
    if (s > 0) {
        XCNTR = Sng(sx * 1000.0 / s);
        YCNTR = Sng(sy * 1000.0 / s);
    } else {
        XCNTR = T(1, 1);
        YCNTR = T(1, 2);
    }
}

// Draws a vertical line one third of the width in from the largest x and takes a point between its
// two highest crossings. For a square from 0 to 3 that is x = 2, crossings 3 and 0, and y = 2.
void BaseClsImpl::GiveMePointInsudPolygon(const int16_t& NP, float& XPNT, float& YPNT, const PointList& T,
                                          const int16_t& TMP)
{
    // Worked on the mirrored values u = -x, as the member always has.
    double umin = 0, umax = 0;
    for (int i = 1; i <= NP; ++i) {
        double u = -static_cast<double>(T(i, 1));
        if (i == 1 || u < umin) umin = u;
        if (i == 1 || u > umax) umax = u;
    }
    float u0 = Sng(umin + (umax - umin) / 3.0);
    XPNT = -u0;
    std::vector<double> crossings;
    for (int h = 1; h <= NP - 1; ++h) {
        double ua = -static_cast<double>(T(h, 1)), ub = -static_cast<double>(T(h + 1, 1));
        // The lower bound is included and the upper one not, so an outline passing through a
        // vertex on the line is counted once. Vertical edges fail the test, which keeps the
        // division below from meeting 0.
        if (std::min(ua, ub) <= u0 && std::max(ua, ub) > u0) {
            double xh = T(h, 1), xh1 = T(h + 1, 1), yh = T(h, 2), yh1 = T(h + 1, 2);
            InsertDescending(crossings, yh - (yh - yh1) * (-xh - u0) / (xh1 - xh));
        }
    }
    // With fewer than two crossings YPNT keeps the caller's value, although XPNT has been set.
    if (crossings.size() >= 2) YPNT = Sng(crossings[0] + (crossings[1] - crossings[0]) / 3.0);
}

// ---- Offset polygon ----

int16_t BaseClsImpl::EQDSTPL(const int16_t& NP, const float& XOUT, const float& YOUT, const PointList& POLY,
                             PointList& PNORM)
{
    // First finds the edge nearest to the given point, then gives every edge a point opposite its
    // middle at that same offset. PNORM gets one row per edge, 1 to NP - 1. Returns the number of
    // the nearest edge, 0 if no foot was found, or -1 when NORMC fails.
    int best = 0;
    float bestDist = 1E30f;
    float xn = 0, yn = 0;
    for (int b = 1; b <= NP - 1; ++b) {
        float xf = 0, yf = 0;
        int16_t r = NORMC(POLY(b, 1), POLY(b, 2), POLY(b + 1, 1), POLY(b + 1, 2), XOUT, YOUT, xf, yf);
        if (r < 0) return -1;
        // The point lies on this edge: distance 0 cannot be beaten by a later foot, and using the
        // point as its own foot makes the offset exactly 0.
        if (r == 2) {
            best = b;
            bestDist = 0;
            xn = XOUT;
            yn = YOUT;
        } else if (r == 1) {
            // Squared distances are compared; only their order matters.
            float d = DIST2(XOUT, YOUT, xf, yf);
            if (d < bestDist) {
                best = b;
                bestDist = d;
                xn = xf;
                yn = yf;
            }
        }
    }
    if (best == 0) return 0;

    const int s = best;
    float xm = Sng((static_cast<double>(POLY(s, 1)) + POLY(s + 1, 1)) / 2.0);
    float ym = Sng((static_cast<double>(POLY(s, 2)) + POLY(s + 1, 2)) / 2.0);
    // Carries the vector from the foot to the given point over to the middle of the edge. For
    // (0,0)-(10,0) and the point (3, 2), the foot is (3, 0) and the result (5, 2).
    float px = Sng(static_cast<double>(xm) + XOUT - xn);
    float py = Sng(static_cast<double>(ym) + YOUT - yn);
    PNORM(s, 1) = px;
    PNORM(s, 2) = py;

    // The signed offset of that point in the frame of its segment.
    auto frame = [&](int i, float& sn, float& cs, float& len) {
        float x1 = POLY(i, 1), y1 = POLY(i, 2), x2 = POLY(i + 1, 1), y2 = POLY(i + 1, 2);
        DISTANCE(len, x1, y1, x2, y2);
        sn = Sng(Div(static_cast<double>(y2) - y1, len));
        cs = Sng(Div(static_cast<double>(x2) - x1, len));
    };
    float sn = 0, cs = 0, len = 0;
    frame(s, sn, cs, len);
    float xx = 0, yy = 0;
    CONVXY(POLY(s, 1), POLY(s, 2), sn, cs, px, py, xx, yy, 1);
    // The sign tells the side: positive is left of the edge's direction. The points of all edges
    // fall on the same side of the outline only because the edges are walked in one direction.
    const float offset = yy;
    for (int i = 1; i <= NP - 1; ++i) {
        if (i == s) continue;
        frame(i, sn, cs, len);
        // Half the length along the edge and the offset across it, turned back to drawing
        // coordinates. With offset 2, the edge (10,0)-(10,10) gives (8, 5).
        float lx = Sng(len / 2.0), ly = offset, wx = 0, wy = 0;
        CONVXY(POLY(i, 1), POLY(i, 2), sn, cs, wx, wy, lx, ly, -1);
        PNORM(i, 1) = wx;
        PNORM(i, 2) = wy;
    }
    return static_cast<int16_t>(s);
}

// ---- Point, line and polygon relations ----

void BaseClsImpl::InOrOutPolygon(const int16_t& NP, const float& XPNT, const float& YPNT, const PointList& T,
                                 int16_t& INOUT, const int16_t& INDR, const double& TMP)
{
    // Sets INOUT to 1 for a point inside or on the outline and 0 for one outside. Vertices and
    // edges are tried first, then the crossings of a vertical line are taken in pairs. The outline
    // must repeat its first point, because no closing edge is added.
    const double px = XPNT, py = YPNT;
    for (int i = 1; i <= NP; ++i)
        if (T(i, 1) == XPNT && T(i, 2) == YPNT) {
            INOUT = 1;
            return;
        }
    for (int i = 1; i <= NP - 1; ++i) {
        double xi = T(i, 1), yi = T(i, 2), xj = T(i + 1, 1), yj = T(i + 1, 2);
        // The two lengths can add up to the edge's only for a point on the edge or within rounding of it, that
        // is inside the edge's box widened by far less than this margin: points elsewhere skip the roots.
        const double m = 1e-6 * (std::fabs(xi) + std::fabs(xj) + std::fabs(yi) + std::fabs(yj) + 1);
        if (px < std::min(xi, xj) - m || px > std::max(xi, xj) + m || py < std::min(yi, yj) - m ||
            py > std::max(yi, yj) + m)
            continue;
        if (Hypot(px - xi, py - yi) + Hypot(px - xj, py - yj) == Hypot(xj - xi, yj - yi)) {
            INOUT = 1;
            return;
        }
    }
    float tol = Sng(TMP);
    // The order matters: 0 means the default 1.5 and has to be replaced before values below 1 are
    // cut to 0.0001. So 0.5 becomes 0.0001, while 2 stays 2.
    if (tol == 0) tol = 1.5f;
    if (tol < 1) tol = 0.0001f;

    INOUT = 0;
    // The heights at which the vertical through the point crosses the edges, highest first. The list has no
    // fixed room: an outline that meets the vertical more than 20 times is answered like any other.
    // Kept between calls: the test runs once per dot of a hatch, and the list needs no new memory each time.
    thread_local std::vector<double> crossings;
    crossings.clear();
    for (int i = 1; i <= NP - 1; ++i) {
        double xi = T(i, 1), yi = T(i, 2), xj = T(i + 1, 1), yj = T(i + 1, 2);
        // The left end is excluded and the right one included, so a vertex between two edges
        // running the same way counts once, and vertical edges, which would divide by 0, are
        // skipped.
        if (std::min(xi, xj) < px && px <= std::max(xi, xj))
            InsertDescending(crossings, yi - (yi - yj) * (px - xi) / (xj - xi));
    }

    // Without a pair of crossings the point can still lie close to the border, for instance just
    // beside the leftmost edge, so its distance to each edge is compared with the tolerance.
    if (crossings.size() < 2) {
        for (int i = 1; i <= NP - 1; ++i) {
            float fx = 0, fy = 0;
            int16_t k0 = 0;
            VertPointOnline(T(i, 1), T(i, 2), T(i + 1, 1), T(i + 1, 2), XPNT, YPNT, fx, fy, k0);
            if (k0 == 1 && Sng(Hypot(px - fx, py - fy)) <= tol) {
                INOUT = 1;
                return;
            }
        }
        return;
    }
    // Between the first and second height the vertical is inside, between the second and third
    // outside. With heights 9, 6, 4 and 1, y = 7 falls in the first pair, and y = 5 in none.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        double ay = crossings[i], by = crossings[i + 1];
        double pa = std::fabs(py - ay), pb = std::fabs(py - by), ab = std::fabs(ay - by);
        // For a point outside the pair, pa + pb exceeds ab by twice its distance from the nearer
        // height, so a tolerance of 1.5 accepts points up to 0.75 away.
        if (pa + pb == ab || std::floor(10.0 * (pa + pb)) / 10.0 == std::floor(10.0 * ab) / 10.0 ||
            Sng(std::fabs(pa + pb - ab)) <= tol) {
            INOUT = 1;
            return;
        }
    }
}

// Gives the foot of the perpendicular from the third point on the endless line; K0 is 1 only if
// the foot falls within the segment. A segment of zero length returns its own point with K0 0.
void BaseClsImpl::VertPointOnline(const float& X1, const float& y1, const float& X2, const float& Y2,
                                  const float& X3, const float& Y3, float& X4, float& Y4, int16_t& K0)
{
    K0 = 0;
    if (X1 == X2 && y1 == Y2) {
        X4 = X1;
        Y4 = y1;
        return;
    }
    if (X1 == X2) {
        X4 = X1;
        Y4 = Y3;
    } else {
        double m = (static_cast<double>(y1) - Y2) / (static_cast<double>(X1) - X2);
        if (m == 0) {
            X4 = X3;
            Y4 = y1;
        } else {
            double b = y1 - X1 * m;
            double mp = -1.0 / m;
            double c = X3 / m + Y3;
            // Equates y = m x + b with the perpendicular y = mp x + c. For (0,0)-(4,4) and the
            // point (4, 0), b is 0 and c is 4, so the foot is (2, 2).
            double x4 = (c - b) / (m - mp);
            X4 = Sng(x4);
            Y4 = Sng(mp * x4 + c);
        }
    }
    if (X4 >= std::min(X1, X2) && X4 <= std::max(X1, X2) && Y4 >= std::min(y1, Y2) && Y4 <= std::max(y1, Y2)) K0 = 1;
}

// Returns 0 when the foot is within the segment, 1 when it is before the first end, 2 when past
// the second, and -1 for a segment without length, leaving NX and NY unchanged. The foot is not
// moved to the nearest end: (0,0)-(10,0) with (12, 3) gives (12, 0) and 2.
int16_t BaseClsImpl::NEARLINE2D(const float& X1, const double& y1, const float& X2, const float& Y2,
                                const float& X0, const float& Y0, float& NX, float& NY)
{
    double d = std::max({std::fabs(static_cast<double>(X1)), std::fabs(y1), std::fabs(static_cast<double>(X2)),
                         std::fabs(static_cast<double>(Y2))});
    double eps = d * 0.000001;
    double dx = static_cast<double>(X2) - X1, dy = static_cast<double>(Y2) - y1;
    // Both ends at the origin make eps 0: such a segment is as degenerate as any other.
    if ((std::fabs(dx) < eps && std::fabs(dy) < eps) || (dx == 0 && dy == 0)) return -1;
    double l2 = dx * dx + dy * dy;
    NX = Sng((dy * dy * X1 + dx * dx * X0 + dx * dy * (Y0 - y1)) / l2);
    NY = Sng((dx * dx * y1 + dy * dy * Y0 + dx * dy * (static_cast<double>(X0) - X1)) / l2);
    double sx = Sign(dx), sy = Sign(dy);
    int16_t r = 0;
    // Multiplying by the direction signs makes "before" and "past" follow the segment whichever
    // way it runs.
    if ((NX - static_cast<double>(X1)) * sx < -eps || (NY - y1) * sy < -eps) r = 1;
    if ((NX - static_cast<double>(X2)) * sx > eps || (NY - static_cast<double>(Y2)) * sy > eps) r = 2;
    return r;
}

void BaseClsImpl::PENPER(float& X1, float& y1, float& X2, float& Y2, const float& X3, const float& Y3,
                         const float& RR1, float& X4, float& Y4, int16_t& SGX, int16_t& SGY)
{
    // A side of 0 is taken as 1 and, like swapped end points, is written back to the caller's
    // variables.
    if (SGX == 0) SGX = 1;
    if (SGY == 0) SGY = 1;
    if ((X3 == X1 && Y3 == y1) || (X3 == X2 && Y3 == Y2)) {
        std::swap(X1, X2);
        std::swap(y1, Y2);
    }
    X4 = X3;
    // A level line is left straight up or down, so only y moves and SGY alone decides: from (5, 0)
    // with RR1 2 and SGY -1, the result is (5, -2).
    if (Sng(static_cast<double>(Y3) - y1) == 0) {
        Y4 = Sng(Y3 + static_cast<double>(SGY) * RR1);
        return;
    }
    X4 = Sng(X3 + static_cast<double>(SGX) * RR1);
    if (Sng(static_cast<double>(X3) - X1) == 0) {
        Y4 = Y3;
        return;
    }
    double m = (static_cast<double>(Y3) - y1) / (static_cast<double>(X3) - X1);
    double c = Div(X3, m) + Y3;
    double l = Sqrt(static_cast<double>(X3) * X3 + std::pow(Y3 - Div(X3, m), 2));
    X4 = Sng(X3 + SGX * static_cast<double>(RR1) * Div(X3, l));
    Y4 = Sng(Y3 + SGY * static_cast<double>(RR1) * Div(Y3 - c, l));
}

// Steps DIST away from the line at right angles. For a positive DIST, a positive UPDN goes to
// smaller y, or to larger x on a vertical line; an UPDN of 0 is replaced by 1 in the caller's
// variable.
void BaseClsImpl::PerpndDistOnLine(int16_t& UPDN, const float& X1, const float& y1, const float& X2,
                                   const float& Y2, const float& X3, const float& Y3, float& X4, float& Y4,
                                   const float& DIST, int16_t& K0)
{
    if (UPDN == 0) UPDN = 1;
    K0 = 0;
    const double s = UPDN;
    if (X1 == X2 && y1 == Y2) {
        X4 = X1;
        Y4 = y1;
    } else if (X1 == X2) {
        X4 = Sng(X1 + s * DIST);
        Y4 = Y3;
    } else {
        double m = (static_cast<double>(Y2) - y1) / (static_cast<double>(X2) - X1);
        if (m == 0) {
            X4 = X3;
            // Level and vertical lines measure from the line itself, the sloped case from the
            // third point; the two agree when that point is on the line.
            Y4 = Sng(y1 - s * DIST);
        } else {
            // The root is the cosine of the slope angle. With m = 1, DIST 1.4142 and the point (3,
            // 3), x grows by 1 and y falls by 1, giving (4, 2).
            double x4 = X3 + s * DIST * m * std::sqrt(1.0 / (m * m + 1.0));
            X4 = Sng(x4);
            Y4 = Sng(Y3 - (static_cast<double>(X4) - X3) / m);
        }
    }
}

// ROT is in degrees from the positive x axis: with DIST 2 and ROT 90 the point moves up by 2.
void BaseClsImpl::PolarDistFromXY(const float& X, const float& Y, const float& DIST, const float& ROT, float& NX,
                                  float& NY)
{
    double a = ROT * 3.14159265359 / 180.0;
    NX = Sng(X + DIST * std::cos(a));
    NY = Sng(Y + DIST * std::sin(a));
}

} // namespace basedll
