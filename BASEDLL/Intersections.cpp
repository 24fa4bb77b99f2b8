// Line intersections: sign, crossing of two lines with segment status, foot of a perpendicular, crossings of a
// segment with a polyline.
#include "BASEDLL/BaseClsImpl.h"

#include "BASEDLL/Arith.h"

#include <algorithm>
#include <cmath>

namespace basedll {

using namespace arith;

namespace {

// Both markers lie far below the 0 to 3 that LCROSS and LCROSC give for a real crossing, so one
// int16_t carries either kind of answer.
constexpr int16_t Parallel = -32768;
constexpr int16_t SameLine = -32765;

struct Crossing {
    int16_t status = 0;  // Parallel, SameLine, or 0
    bool onFirst = false;
    bool onSecond = false;
};

// The crossing of the line through (x1, y1)-(x2, y2) with the line through (x3, y3)-(x4, y4), every
// intermediate held as a 4-byte float, and whether it lies on each segment within a tolerance relative to
// the crossing's smaller coordinate.
Crossing CrossLines(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float& xcr,
                    float& ycr)
{
    // With d not 0 the crossing is (v / d, w / d). For (0,0)-(4,0) and (2,-1)-(2,1): t is 0, u is
    // -4, d is 8, v is 16 and w is 0, which gives (2, 0), on both segments.
    Crossing c;
    float a1 = Sng(static_cast<double>(x2) - x1), b1 = Sng(static_cast<double>(y2) - y1);
    float a2 = Sng(static_cast<double>(x4) - x3), b2 = Sng(static_cast<double>(y4) - y3);
    float t = Sng(static_cast<double>(y1) * x2 - static_cast<double>(x1) * y2);
    float u = Sng(static_cast<double>(y3) * x4 - static_cast<double>(y4) * x3);
    float d = Sng(static_cast<double>(a1) * b2 - static_cast<double>(a2) * b1);
    float v = Sng(static_cast<double>(a2) * t - static_cast<double>(a1) * u);
    float w = Sng(static_cast<double>(b2) * t - static_cast<double>(b1) * u);
    // A segment of zero length makes d, v and w all 0, so it is reported as SameLine and not as
    // Parallel. Parallel leaves xcr and ycr as the caller had them; SameLine puts the first point
    // of the second line there.
    if (d == 0) {
        if (v == 0 && w == 0) {
            xcr = x3;
            ycr = y3;
            c.status = SameLine;
        } else {
            c.status = Parallel;
        }
        return c;
    }
    xcr = Sng(static_cast<double>(v) / d);
    ycr = Sng(static_cast<double>(w) / d);
    // The tolerance shrinks with the smaller coordinate: a crossing at (2000, 500) gets 0.005,
    // while one lying on an axis gets 0 and is tested exactly.
    const double h = Sng(0.00001 * std::min(std::fabs(xcr), std::fabs(ycr)));
    auto onSegment = [&](float xs, float ys, float xe, float ye) {
        // The sign turns the axis along the segment, so one pair of comparisons serves both
        // directions. An extent of 0 counts as positive, which then asks the crossing to be within
        // h of that single coordinate.
        double sx = (static_cast<double>(xe) - xs) < 0 ? -1.0 : 1.0;
        double sy = (static_cast<double>(ye) - ys) < 0 ? -1.0 : 1.0;
        return (xcr - static_cast<double>(xs)) * sx >= -h && (xcr - static_cast<double>(xe)) * sx <= h &&
               (ycr - static_cast<double>(ys)) * sy >= -h && (ycr - static_cast<double>(ye)) * sy <= h;
    };
    c.onFirst = onSegment(x1, y1, x2, y2);
    c.onSecond = onSegment(x3, y3, x4, y4);
    return c;
}

double Distance(double xa, double ya, double xb, double yb) { return std::sqrt((xb - xa) * (xb - xa) + (yb - ya) * (yb - ya)); }

} // namespace

float BaseClsImpl::XSGN(const float& X) { return X < 0 ? -1.0f : 1.0f; }

// The two segment flags are added as bits: 1 for the first segment only, 2 for the second only, 3
// for both and 0 for neither. The negative markers pass through unchanged.
int16_t BaseClsImpl::LCROSS(const float& X1, const float& y1, const float& X2, const float& Y2, const float& X3,
                            const float& Y3, const float& X4, const float& Y4, float& XCR, float& YCR)
{
    Crossing c = CrossLines(X1, y1, X2, Y2, X3, Y3, X4, Y4, XCR, YCR);
    if (c.status != 0) return c.status;
    return static_cast<int16_t>((c.onFirst ? 1 : 0) + (c.onSecond ? 2 : 0));
}

// Unlike LCROSS this never returns 3: a crossing on both segments gives 2, because the second
// segment is asked first.
int16_t BaseClsImpl::LCROSC(const float& X1, const float& y1, const float& X2, const float& Y2, const float& X3,
                            const float& Y3, const float& X4, const float& Y4, float& XCR, float& YCR)
{
    Crossing c = CrossLines(X1, y1, X2, Y2, X3, Y3, X4, Y4, XCR, YCR);
    if (c.status != 0) return c.status;
    return c.onSecond ? 2 : (c.onFirst ? 1 : 0);
}

// Finds the foot by crossing the line with a helper segment that runs from N along the normal.
// Returns 2 when N itself lies at the foot, 1 for another foot, 0 when no usable crossing came out
// and -1 for parallel lines, where xNx and yNx stay untouched.
int16_t BaseClsImpl::NORMC(const float& X1, const float& y1, const float& X2, const float& Y2, const float& XN1,
                           const float& yN1, float& xNx, float& yNx)
{
    double d = std::max({std::fabs(X1), std::fabs(y1), std::fabs(X2), std::fabs(Y2)});
    double tol = d * 0.00001;
    // A second point of the normal through N.
    double ax = d / 3.0, ay = d / 3.0;
    double dy = static_cast<double>(y1) - Y2, dx = static_cast<double>(X2) - X1;
    // dy is first minus second and dx second minus first, so dx / dy is already the slope of the
    // normal. For (0,0)-(3,3) and N (3,0), d is 3, ax is 1 and ay is (1 - 3) * (3 / -3) + 0 = 2;
    // the foot is then (1.5, 1.5).
    if (dy != 0 && dx != 0) ay = (d / 3.0 - XN1) * (dx / dy) + yN1;
    if (dy == 0) {
        ax = XN1;
        ay = (static_cast<double>(yN1) + y1) / 3.0;
    }
    if (dx == 0) {
        ax = (static_cast<double>(XN1) + X1) / 3.0;
        ay = yN1;
    }
    float fax = Sng(ax), fay = Sng(ay);
    int16_t r = LCROSC(X1, y1, X2, Y2, XN1, yN1, fax, fay, xNx, yNx);
    if (r == Parallel) return -1;
    // LCROSC answers 2 also when the foot is on both the line's segment and the helper, so 1 and 2
    // must both be accepted.
    if (r == 1 || r == 2) {
        float ex = Sng(std::fabs(static_cast<double>(XN1) - xNx));
        float ey = Sng(std::fabs(static_cast<double>(yN1) - yNx));
        return (ex < tol && ey < tol) ? 2 : 1;
    }
    return 0;
}

void BaseClsImpl::InterSecAndInLine(const float& AX1, const float& AY1, const float& AX2, const float& AY2,
                                    const float& AX3, const float& AY3, const float& AX4, const float& AY4,
                                    float& AX, float& AY, int16_t& TC0)
{
    // TC0 is the mode on entry and the result on return, so it has to be read before it is
    // cleared. The early returns below leave it 0 and do not touch AX and AY.
    const int mode = TC0;
    TC0 = 0;
    const double e = 0.01f;
    double dx1 = static_cast<double>(AX2) - AX1, dy1 = static_cast<double>(AY2) - AY1;
    if (dx1 == 0 && dy1 == 0) return;
    double dx2 = static_cast<double>(AX4) - AX3, dy2 = static_cast<double>(AY4) - AY3;
    if (dx2 == 0 && dy2 == 0) return;
    double det = dx2 * dy1 - dy2 * dx1;
    if (det == 0) return;
    // s is the position along the first segment, 0 at its first end and 1 at its second. For
    // (0,0)-(4,0) and (2,-1)-(2,1), det is -8 and s is -4 / -8 = 0.5, giving (2, 0).
    double s = ((static_cast<double>(AY4) - AY1) * dx2 - (static_cast<double>(AX4) - AX1) * dy2) / det;
    AX = Sng(AX1 + dx1 * s);
    AY = Sng(AY1 + dy1 * s);
    TC0 = 1;
    // Mode 10 asks only for the crossing of the endless lines, so the segments are not looked at.
    if (mode == 10) return;
    double d3 = Distance(AX, AY, AX3, AY3), d4 = Distance(AX, AY, AX4, AY4), d34 = Distance(AX3, AY3, AX4, AY4);
    // A point of the line is inside the segment when neither end is farther from it than the
    // segment is long; e allows 0.01 beyond. On failure TC0 goes back to 0, but AX and AY keep the
    // crossing.
    if (!(d3 - d34 <= e && d4 - d34 <= e)) {
        TC0 = 0;
        return;
    }
    double d1 = Distance(AX, AY, AX1, AY1), d2 = Distance(AX, AY, AX2, AY2), d12 = Distance(AX1, AY1, AX2, AY2);
    // 2 means beyond the second end of the first segment, 3 beyond its first end, and 1 remains
    // for a crossing on it. With (0,0)-(4,0) and a crossing at (6,0), d1 is 6, d2 is 2 and d12 is
    // 4, so the result is 2.
    if (d1 - d2 > e && d1 + d2 - d12 > e) TC0 = 2;
    else if (d2 - d1 > e && d1 + d2 - d12 > e) TC0 = 3;
}

namespace {

// Adds the crossings of a segment with the edges of a polyline to a table (x, y, edge), each point once.
template <class OnAdd>
void AddCrossings(BaseCls& base, int np, const PointList& t, float x1, float y1, float x2, float y2, int16_t& ni,
                  PointList& tint, OnAdd onAdd)
{
    float xc = 0, yc = 0;
    for (int i = 1; i <= np - 1; ++i) {
        int16_t r = base.LCROSS(x1, y1, x2, y2, t(i, 1), t(i, 2), t(i + 1, 1), t(i + 1, 2), xc, yc);
        bool known = false;
        // The comparison is exact, so a vertex shared by two edges is listed once when both edges
        // yield the same floats.
        for (int k = 1; k <= ni && !known; ++k) known = tint(k, 1) == xc && tint(k, 2) == yc;
        // Only 3, on the segment and on the edge, counts; an edge lying along the segment's line
        // gives SameLine and adds nothing.
        if (known || r != 3) continue;
        ++ni;
        tint(ni, 1) = xc;
        tint(ni, 2) = yc;
        tint(ni, 3) = static_cast<float>(i);
        // Called after ni has grown and the row is filled, so the callback can use ni as the
        // number of the new row.
        onAdd(i);
    }
}

} // namespace

void BaseClsImpl::POLINTR(const int16_t& NP, const PointList& T, const float& X1, const float& y1, const float& X2,
                          const float& Y2, int16_t& NI, PointList& TINT)
{
    NI = 0;
    AddCrossings(*this, NP, T, X1, y1, X2, Y2, NI, TINT, [](int) {});
}

void BaseClsImpl::POLINTR2(const int16_t& NP, const PointList& T, const float& X1, const float& y1,
                           const float& X2, const float& Y2, int16_t& NI, PointList& TINT, int16_t& TC0,
                           int16_t& INS1, int16_t& INS2)
{
    NI = 0;
    INS1 = 0;
    INS2 = 0;
    TC0 = 0;
    AddCrossings(*this, NP, T, X1, y1, X2, Y2, NI, TINT, [&](int i) {
        INS1 = static_cast<int16_t>(i);
        INS2 = static_cast<int16_t>(i + 1);
        TC0 = 1;
        // The fourth column holds the LCROSS status, which is 3 for every real crossing; TINT
        // therefore needs four columns here, three in POLINTR. With several crossings INS1 and
        // INS2 end up naming the edge added last.
        TINT(NI, 4) = 3;
    });
    if (TC0 == 1) return;

    // No crossing: which end of the polyline does the segment's line meet nearer?
    int i1 = 1, i2 = 2;
    // A doubled end point would form an edge of zero length without direction, so the next edge is
    // taken instead.
    if (NP > 2 && T(1, 1) == T(2, 1) && T(1, 2) == T(2, 2)) {
        i1 = 2;
        i2 = 3;
    }
    float xf = 0, yf = 0;
    int16_t rF = LCROSS(X1, y1, X2, Y2, T(i1, 1), T(i1, 2), T(i2, 1), T(i2, 2), xf, yf);
    double dF = Distance(T(i1, 1), T(i1, 2), xf, yf);
    int j1 = NP - 1, j2 = NP;
    if (NP > 2 && T(NP - 1, 1) == T(NP, 1) && T(NP - 1, 2) == T(NP, 2)) {
        j1 = NP - 2;
        j2 = NP - 1;
    }
    float xl = 0, yl = 0;
    int16_t rL = LCROSS(X1, y1, X2, Y2, T(j1, 1), T(j1, 2), T(j2, 1), T(j2, 2), xl, yl);
    // Must come before dF and dL are compared: for parallel lines xf, yf or xl, yl are still 0, 0
    // and the distance means nothing.
    if (rF == Parallel || rL == Parallel) return;
    double dL = Distance(T(j2, 1), T(j2, 2), xl, yl);
    if (!(std::abs(rF) <= 3 || std::abs(rL) <= 3)) return;
    // Status 2 means the line meets an end edge outside the given segment, and two zeros mean it
    // meets neither edge nor segment there; both leave NI and TC0 at 0.
    if ((rF == 0 && rL == 0) || rF == 2 || rL == 2) return;
    NI = 1;
    // The row holds the end point of the polyline, not the crossing. INS1 and INS2 name the
    // neighbours of the insertion place, with 0 for the missing one: 0 and 1 before the start, NP
    // and 0 after the end. Equal distances choose the end.
    if (dF < dL) {
        INS1 = 0;
        INS2 = 1;
        TC0 = 2;
        TINT(1, 1) = T(1, 1);
        TINT(1, 2) = T(1, 2);
        TINT(1, 3) = 1;
        TINT(1, 4) = rF;
    } else {
        INS1 = NP;
        INS2 = 0;
        TC0 = 3;
        TINT(1, 1) = T(NP, 1);
        TINT(1, 2) = T(NP, 2);
        TINT(1, 3) = NP;
        TINT(1, 4) = rL;
    }
}

} // namespace basedll
