// Arcs and circles as point lists; rotation, window widening, label origin, snapping and sorting.
#include "BASEDLL/BaseClsImpl.h"

#include "BASEDLL/Arith.h"
#include "platform/Numbers.h"

#include <cmath>

namespace basedll {

using namespace arith;

namespace {
constexpr float DegToRad = 0.017453292f;             // the generator's factor, a 4-byte float
constexpr double DegToRadD = 0.017453292222222222;   // the factor of the start points and the label angle
// The reciprocal of DegToRadD, so the two conversions undo each other.
constexpr double RadToDeg = 57.295780490442965;
} // namespace

// ---- Arcs and circles ----

namespace {
// The circle through three points; when they are too nearly on one line the list is the three points.
float CircleOrThreePoints(BaseCls& base, float x1, float y1, float x2, float y2, float x3, float y3, float& xc,
                          float& yc, float& an1, float& an3, int16_t& tdir, PointList& txy, int16_t& nps)
{
    // The middle angle only serves RADCEN in finding the direction, so it is dropped here.
    float an2 = 0;
    float r = base.RADCEN(x1, y1, x2, y2, x3, y3, xc, yc, an1, an2, an3, tdir);
    if (r <= 0) {
        txy.set(1, x1, y1);
        txy.set(2, x2, y2);
        txy.set(3, x3, y3);
        nps = 3;
    }
    return r;
}
} // namespace

// Intersects the perpendicular bisectors of chords 1-2 and 2-3. On the -1 return the centre, the
// angles and Tdir keep the values they had on entry.
float BaseClsImpl::RADCEN(const float& X1, const float& y1, const float& X2, const float& Y2, const float& X3,
                          const float& Y3, float& XC, float& YC, float& an1, float& an2, float& AN3,
                          int16_t& Tdir)
{
    const double x1 = X1, yy1 = y1, x2 = X2, y2 = Y2, x3 = X3, y3 = Y3;
    double xm1 = (x1 + x2) / 2, ym1 = (yy1 + y2) / 2, xm2 = (x2 + x3) / 2, ym2 = (y2 + y3) / 2;
    double dy12 = yy1 - y2, dy32 = y3 - y2, dx21 = x2 - x1, dx23 = x2 - x3;
    double det = dy32 * dx21 - dy12 * dx23;
    // det is twice the signed area of the triangle, and the limit is absolute, so a tiny triangle
    // counts as a line too: (0,0), (0.02,0), (0.02,0.02) gives 0.0004 and returns -1.
    if (std::fabs(Sng(det)) <= 0.001f) return -1.0f;
    YC = Sng((ym2 * dy32 * dx21 - ym1 * dy12 * dx23 + (xm1 - xm2) * dx23 * dx21) / det);
    // The second form when the first chord is nearly vertical; a vertical second chord too (possible only
    // when the first is not exactly vertical) keeps the first form rather than divide by zero.
    if (std::fabs(Sng(dx21)) > 0.001f || dx23 == 0) XC = Sng((YC - ym1) * dy12 / dx21 + xm1);
    else XC = Sng((YC - ym2) * dy32 / dx23 + xm2);
    float r = Sng(std::sqrt((YC - yy1) * (YC - yy1) + (XC - x1) * (XC - x1)));
    CClcAngle(X1, y1, XC, YC, r, an1);
    CClcAngle(X2, Y2, XC, YC, r, an2);
    CClcAngle(X3, Y3, XC, YC, r, AN3);
    // Both angles are measured counterclockwise from point 1. With 350, 10 and 40 degrees they
    // become 20 and 50; point 2 is met first, so the direction is 1.
    double s12 = static_cast<double>(an2) - an1, s13 = static_cast<double>(AN3) - an1;
    if (s12 < 0) s12 += 360;
    if (s13 < 0) s13 += 360;
    Tdir = s13 > s12 ? 1 : -1;
    return r;
}

// Walks from the start point chord by chord, turning the chord direction by one step each time, so
// sine and cosine are not called inside the loop. X and Y end at the last point, and DegInit and
// DegEnd come back normalised; callers that need the old values must pass copies.
void BaseClsImpl::SavCARC(float& X, float& Y, const float& RADIUS, float& DegInit, float& DegEnd,
                          const float& DEGSTEP, const int16_t& Tdir, const int16_t& TYL, const Variant& COLR,
                          const int16_t& MODE, PointList& TXY, int16_t& Nps)
{
    const double k = DegToRad;
    const double sS = std::sin(DEGSTEP * k), cS = std::cos(DEGSTEP * k);
    // This is slightly longer than the true chord, but a full turn still closes, because equal
    // chords turned evenly add up to zero.
    const double a = static_cast<double>(RADIUS) * DEGSTEP * k;  // every chord has the arc length of a step
    if (DegInit < 0) DegInit = Sng(DegInit + 360.0);
    // The first chord leaves along the tangent turned by half a step: from 0 degrees with step 9
    // it points at 94.5, or at -94.5 when clockwise.
    const double theta = (Tdir * (DEGSTEP / 2.0 + 90.0) + DegInit) * k;
    double c = std::sin(theta), d = std::cos(theta);
    const double sT = Tdir * sS;
    if (DegEnd < 0) DegEnd = Sng(DegEnd + 360.0);
    // Equal angles become a full turn, and an arc across zero gets a rising range: 350 to 10
    // becomes 350 to 370.
    if (DegEnd <= DegInit) DegEnd = Sng(DegEnd + 360.0);
    // Chords in the counterclockwise span; a zero step raises an error in Div instead of producing
    // a count.
    int n = platform::CInt(Div(static_cast<double>(DegEnd) - DegInit, DEGSTEP) + 0.0001);
    // The clockwise arc is the rest of the circle: 90 down to 0 with step 9 spans 270
    // counterclockwise, 30 chords, which leaves 40 - 30 = 10.
    if (Tdir < 0) n = platform::CInt(360.0 / DEGSTEP - n);
    // One more point than chords.
    n = platform::CInt(n + 1.0);
    // Zero on the first pass, so row 1 is the start point itself.
    double dx = 0, dy = 0;
    for (int i = 1; i <= n; ++i) {
        X = Sng(X + dx);
        Y = Sng(Y + dy);
        TXY(i, 1) = X;
        TXY(i, 2) = Y;
        dx = a * d;
        dy = a * c;
        // Angle-sum formulas; both new values need the old d and c, hence the temporaries.
        double d2 = d * cS - sT * c;
        double c2 = sT * d + c * cS;
        d = d2;
        c = c2;
    }
    Nps = static_cast<int16_t>(n);
}

void BaseClsImpl::SavARC3P(float& X1, float& y1, const float& X2, const float& Y2, const float& X3,
                           const float& Y3, const int16_t& TYL, const Variant& COLR, const int16_t& MODE,
                           PointList& TXY, int16_t& Nps)
{
    float xc = 0, yc = 0, an1 = 0, an3 = 0;
    int16_t tdir = 0;
    float r = CircleOrThreePoints(*this, X1, y1, X2, Y2, X3, Y3, xc, yc, an1, an3, tdir, TXY, Nps);
    if (r <= 0) return;
    // Angle travelled from point 1 to point 3 in the direction tdir: 350 to 40 with tdir 1 gives
    // -310, then 50.
    double sweep = (static_cast<double>(an3) - an1) * tdir;
    if (sweep < 0) sweep += 360;
    // Steps of about 6 degrees; a sweep under 3 degrees is one chord of the sweep itself.
    double m = std::floor(sweep / 6.0 + 0.5);
    if (m == 0) m = 1;
    // A whole number of steps makes the arc end at point 3: a sweep of 50 gives m = 8, a step of
    // 6.25 and 9 points.
    float step = Sng(sweep / m);
    SavCARC(X1, y1, r, an1, an3, step, tdir, TYL, COLR, MODE, TXY, Nps);
}

void BaseClsImpl::SavARCCNT(const float& XC, const float& YC, const float& RADIUS, float& DegInit, float& DegEnd,
                            const float& DEGSTEP, const int16_t& Tdir, const int16_t& TYL, const Variant& COLR,
                            const int16_t& MODE, PointList& TXY, int16_t& Nps)
{
    // The start point is local, so the centre stays unchanged, while SavCARC still normalises the
    // caller's two angles.
    float x = Sng(XC + RADIUS * std::cos(DegInit * DegToRadD));
    float y = Sng(YC + RADIUS * std::sin(DegInit * DegToRadD));
    SavCARC(x, y, RADIUS, DegInit, DegEnd, DEGSTEP, Tdir, TYL, COLR, MODE, TXY, Nps);
}

// Finds the angles of both ends as seen from the centre, then runs counterclockwise. The early
// returns leave TXY and Nps untouched, so a caller cannot tell failure from Nps unless it clears
// it first.
void BaseClsImpl::SavARCSER(float& XS, float& YS, const float& XE, const float& YE, const float& RADIUS,
                            const int16_t& TYL, const Variant& COLR, const int16_t& MODE, PointList& TXY,
                            int16_t& Nps)
{
    if (RADIUS <= 0) return;
    float dx = Sng(static_cast<double>(XE) - XS), dy = Sng(static_cast<double>(YE) - YS);
    double h = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy) / 2.0;
    // Coincident ends give no chord direction, and a chord longer than the diameter fits no
    // circle.
    if (h == 0 || RADIUS < h) return;
    double b;
    // b is the direction from the centre to the middle of the arc, 90 degrees clockwise from the
    // chord: a chord pointing along +x gives 270. atan cannot tell dx from -dx, hence the
    // half-turn correction.
    if (dx != 0) {
        b = std::atan(static_cast<double>(dy) / dx) * RadToDeg + 270.0;
        if (dx < 0) b -= 180.0;
    } else {
        b = dy > 0 ? 0.0 : 180.0;
    }
    // Distance from the centre to the chord; the clamp keeps rounding from passing a negative
    // value to the root.
    double s = std::sqrt(std::max(0.0, static_cast<double>(RADIUS) * RADIUS - h * h));
    double c = s == 0 ? 90.0 : std::atan(h / s) * RadToDeg;
    // c is half the angle of the arc. Radius 10 and chord 10 along +x give c = 30, so 240 to 300
    // in steps of 3.75.
    float degInit = Sng(b - c), degEnd = Sng(b + c), step = Sng(c / 8.0);
    int16_t one = 1;
    SavCARC(XS, YS, RADIUS, degInit, degEnd, step, one, TYL, COLR, MODE, TXY, Nps);
}

namespace {
// A full circle from the point at angle 0: the start point is a copy, so the caller's centre never moves.
void FullCircle(BaseCls& base, float xc, float yc, float radius, float step, int16_t tyl, const Variant& colr,
                int16_t mode, PointList& txy, int16_t& nps)
{
    float x = Sng(static_cast<double>(xc) + radius), y = yc;
    float from = 0, to = 360;
    base.SavCARC(x, y, radius, from, to, step, 1, tyl, colr, mode, txy, nps);
}
} // namespace

void BaseClsImpl::SavCCIRCLE(const float& XC, const float& YC, const float& RADIUS, const int16_t& TYL,
                             const Variant& COLR, const int16_t& MODE, PointList& TXY, int16_t& Nps)
{
    // A radius of zero or less leaves the list and its count as they were.
    if (RADIUS <= 0) return;
    FullCircle(*this, XC, YC, RADIUS, 9, TYL, COLR, MODE, TXY, Nps);
}

void BaseClsImpl::SavCCIRCLEWDegree(const float& XC, const float& YC, const float& RADIUS, float& DegStp,
                                    const int16_t& TYL, const Variant& COLR, const int16_t& MODE, PointList& TXY,
                                    int16_t& Nps)
{
    if (RADIUS <= 0) return;
    if (DegStp == 0) DegStp = 9;
    // A step that does not divide 360 leaves the ring open: 7 degrees gives 51 chords and stops at
    // 357.
    FullCircle(*this, XC, YC, RADIUS, DegStp, TYL, COLR, MODE, TXY, Nps);
}

void BaseClsImpl::SavCIRC3P(const float& X1, const float& y1, const float& X2, const float& Y2, const float& X3,
                            const float& Y3, const int16_t& TYL, const Variant& COLR, const int16_t& MODE,
                            PointList& TXY, int16_t& Nps)
{
    float xc = 0, yc = 0, an1 = 0, an3 = 0;
    int16_t tdir = 0;
    float r = CircleOrThreePoints(*this, X1, y1, X2, Y2, X3, Y3, xc, yc, an1, an3, tdir, TXY, Nps);
    if (r <= 0) return;
    // The list starts at angle 0 of the circle found, not at the first given point.
    FullCircle(*this, xc, yc, r, 9, TYL, COLR, MODE, TXY, Nps);
}

// Computes each point from the centre, so unlike SavCARC it adds no position error from one point
// to the next.
void BaseClsImpl::GetCirclePointsAround(const int16_t& NP, const float& XCNTR, const float& YCNTR,
                                        const float& RADIUS, PointList& PNTX)
{
    if (NP <= 0) return;
    const float s = Sng(360.0 / NP);
    float t = 0;
    for (int i = 1; i <= NP; ++i) {
        PNTX(i, 1) = Sng(XCNTR + RADIUS * std::cos(t * DegToRadD));
        PNTX(i, 2) = Sng(YCNTR + RADIUS * std::sin(t * DegToRadD));
        t = Sng(static_cast<double>(t) + s);
    }
}

// ---- Rotation, window, label origin, snapping, sorting ----

void BaseClsImpl::ROTATE(const float& xPole, const float& yPole, const float& X, const float& Y,
                         const float& sinRot, const float& CosRot, float& xNew, float& yNew)
{
    double dx = static_cast<double>(X) - xPole, dy = static_cast<double>(Y) - yPole;
    // A cosine this close to 1 (within about 0.81 degrees) counts as no rotation.
    if (Sng(std::fabs(1.0 - CosRot)) > 0.0001f) {
        double r = std::sqrt(dx * dx + dy * dy);
        // A point on the pole has no direction; the zero test avoids 0/0 and leaves it there.
        double ux = r == 0 ? 0 : dx / r, uy = r == 0 ? 0 : dy / r;
        dx = r * (ux * CosRot - uy * sinRot);
        dy = r * (ux * sinRot + uy * CosRot);
    }
    xNew = Sng(xPole + dx);
    yNew = Sng(yPole + dy);
}

void BaseClsImpl::ReduceFromZomm(const double& TmpReduce, float& W11, float& W22, float& W33, float& W44)
{
    float t = Sng(TmpReduce);
    if (t <= 0) t = 0.05f;
    // Both margins are taken before a corner moves, since each needs the original size: 0 to 100
    // with 0.05 becomes -5 to 105.
    double wx = std::fabs(static_cast<double>(W33) - W11) * t;
    double wy = std::fabs(static_cast<double>(W44) - W22) * t;
    W11 = Sng(W11 - wx);
    W22 = Sng(W22 - wy);
    W33 = Sng(W33 + wx);
    W44 = Sng(W44 + wy);
}

void BaseClsImpl::SwapSngle(float& X1, float& X2) { std::swap(X1, X2); }

// Chooses an offset in the text's own unrotated frame by code, then turns it by ROT and adds it to
// the point.
void BaseClsImpl::LabelOriginLO(const int16_t& LO, const double& Xdraw, const double& Ydraw, double& NXdraw,
                                double& NYdraw, const double& ROT, const std::string& Text, const double& WIDT,
                                const double& HEIG, const int16_t& UndoLo, const double& ArabLo)
{
    // Counts bytes, each taken as one character width.
    const double n = static_cast<double>(Text.size());
    if (n <= 0) {
        NXdraw = Xdraw;
        NYdraw = Ydraw;
        return;
    }
    // Gives the width back as a float; a zero height raises an error here.
    const double w = Sng(Div(WIDT, HEIG) * HEIG);
    // The sign enters every offset below, so a second call with the same code, angle and text
    // undoes the first.
    const double s = UndoLo == 0 ? 1.0 : -1.0;
    // Half the text length back, the full length back, and half a character forward.
    const double d = -s * n * w / 2, e = -s * n * w, g = s * w / 2;
    // Half a height down, a full one down, half a height up and one and a half down.
    const double ya = -s * HEIG / 2, yb = -s * HEIG, yc = s * HEIG / 2, yd = yb - yc;
    const bool ltr = ArabLo == 0;
    double dx = 0, dy = 0;
    switch (LO) {
    case 1: dx = ltr ? 0 : -e; dy = 0; break;
    case 2: dx = ltr ? 0 : -e; dy = ya; break;
    case 3: dx = ltr ? 0 : -e; dy = yb; break;
    case 4: dx = ltr ? d : -d; dy = 0; break;
    // Code 5 with 10 characters of width 2 and height 3 at (100, 50), unrotated, left to right,
    // gives (90, 48.5).
    case 5: dx = ltr ? d : -d; dy = ya; break;
    case 6: dx = ltr ? d : -d; dy = yb; break;
    case 7: dx = ltr ? e : 0; dy = 0; break;
    case 8: dx = ltr ? e : 0; dy = ya; break;
    case 9: dx = ltr ? e : 0; dy = yb; break;
    case 11: dx = g; dy = yc; break;
    case 12: dx = ltr ? g : -g; dy = ya; break;
    case 13: dx = ltr ? g : -g; dy = yd; break;
    case 14: dx = ltr ? d : -d; dy = yc; break;
    case 15: dx = ltr ? d : -d; dy = ya; break;
    case 16: dx = ltr ? d : -d; dy = yd; break;
    case 17: dx = ltr ? e - g : g; dy = yc; break;
    case 18: dx = ltr ? e - g : g; dy = ya; break;
    case 19: dx = ltr ? e - g : g; dy = yd; break;
    default: break;  // 10 and unknown codes: the point itself
    }
    const double a = Sng(ROT * DegToRadD);
    const double c = std::cos(a), sn = std::sin(a);
    NXdraw = Xdraw + dx * c - dy * sn;
    NYdraw = Ydraw + dx * sn + dy * c;
}

void BaseClsImpl::SNAP(float& X, float& Y, const float& XW, const float& YW, const float& GRIDX, const float& GRIDY,
                       const float& ROT)
{
    const double a = ROT * static_cast<double>(DegToRad);
    const double c = std::cos(a), s = std::sin(a);
    const double dx = static_cast<double>(X) - XW, dy = static_cast<double>(Y) - YW;
    // Turns the offset into the grid's frame, where each axis snaps on its own.
    const double u = c * dx + s * dy, v = -s * dx + c * dy;
    // The nearest multiple; at an exact half the larger one for u >= 0 and the even one for u < 0.
    auto snap = [](double value, double grid) {
        double q = platform::RoundHalfEven(Div(value, grid));
        // Starts negative values one cell lower so the test below can step up: -7 on grid 5 goes
        // to -10, and 3 >= 2.5 brings it to -5.
        if (value < 0) q -= 1;
        double nearest = q * grid;
        if (value - nearest >= grid / 2) nearest += grid;
        return nearest;
    };
    // Both axes are snapped before X or Y is written, so a zero grid raises its error with the
    // point unchanged.
    const double nu = snap(u, GRIDX), nv = snap(v, GRIDY);
    X = Sng(XW + c * nu - s * nv);
    Y = Sng(YW + s * nu + c * nv);
}

// Bubble sort in which the first and last points stay fixed and set both the axis and the
// direction.
void BaseClsImpl::SortXYVector(const int16_t& NpNew, PointList& Tnew, int16_t& SortBy)
{
    SortBy = 0;
    const int n = NpNew;
    if (n < 1) return;
    const double x1 = Tnew(1, 1), y1 = Tnew(1, 2), xn = Tnew(n, 1);
    // The tolerance scales with the first point: near 1000 it is 0.01, so ends 0.005 apart in x
    // are sorted by y.
    const double l = 0.00001 * std::max(std::fabs(x1), std::fabs(y1));
    const int axis = (x1 != xn && std::fabs(x1 - xn) >= l) ? 1 : 2;
    const double sign = Tnew(1, axis) > Tnew(n, axis) ? -1.0 : 1.0;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        // Starting at 3 and stopping at n - 1 compares only rows 2 to n - 1; with fewer than four
        // points nothing moves.
        for (int i = 3; i <= n - 1; ++i) {
            // The strict comparison leaves equal values in place; swapping them would keep the
            // outer loop running forever.
            if ((static_cast<double>(Tnew(i, axis)) - Tnew(i - 1, axis)) * sign < 0) {
                std::swap(Tnew(i, 1), Tnew(i - 1, 1));
                std::swap(Tnew(i, 2), Tnew(i - 1, 2));
                swapped = true;
            }
        }
    }
}

} // namespace basedll
