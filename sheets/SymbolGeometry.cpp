/*
 * Works out the numbers behind dividing paths and placing or turning symbols, without drawing,
 * storing or keeping state between calls. Each function stands alone, except that the arc takes
 * its angles from AngleOf. Angles go in and come out in degrees and are radians only inside. A
 * case with no answer shows in the result itself, as an empty list of places, ok false or a false
 * return, so callers must look at that first.
 */
#include "sheets/SymbolGeometry.h"

#include <cmath>

namespace sheets {

namespace {
constexpr double Pi = 3.14159265359;

// Gives 0 up to 360: atan2 answers between -180 and 180, so a negative angle is raised by a full
// turn, as (0, -1) goes from -90 to 270.
double AngleOf(double dx, double dy)
{
    double a = std::atan2(dy, dx) * 180.0 / Pi;
    if (a < 0) a += 360.0;
    return a;
}
} // namespace

PathDivision DividePath(const std::vector<PathPoint>& path, double first, double spacing)
{
    PathDivision out;
    if (!(spacing > 0) || path.empty()) return out;
    double total = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        total += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    const double n = std::floor((total - first) / spacing) + 1;
    // Limited before the cast, because a double beyond the range of long has no defined
    // conversion.
    out.count = n > 1e9 ? 1000000000L : (n < -1e9 ? -1000000000L : static_cast<long>(n));
    if (out.count <= 0 || out.count > 32764) return out;
    double place = first, running = 0;
    std::size_t seg = 1;
    long found = 0;
    // For a path 10 long with first 1 and spacing 3, count is 4 but only 1, 4 and 7 are found: the
    // strict comparison below leaves out 10, the very end.
    while (found < out.count && seg < path.size()) {
        const PathPoint& a = path[seg - 1];
        const PathPoint& b = path[seg];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (running + len > place && len > 0) {
            // Fraction of this segment from its start; the next place may lie in the same segment.
            const double t = (len - (running + len - place)) / len;
            out.places.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            ++found;
            place += spacing;
            continue;
        }
        running += len;
        ++seg;
    }
    return out;
}

float SymbolAngleFromTwoPoints(float x1, float y1, float x2, float y2)
{
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    double a = 0;
    if (dy == 0) a = 0;
    else if (dx == 0) a = 90;
    else a = std::atan(dy / dx) * 180.0 / Pi;
    // Cut down to tenths, with a tolerance so that an exact 45 stays 45 whatever the rounding of pi.
    return static_cast<float>(std::floor(a * 10.0 + 1e-9) / 10.0);
}

float TextAngleFromTwoPoints(float x1, float y1, float x2, float y2)
{
    const double dy = static_cast<double>(y2) - y1;
    double dx = static_cast<double>(x2) - x1;
    if (dy == 0) return 0;
    if (dx == 0) dx = 1e-5;
    // Cut down to whole degrees, with a tolerance so that a 45-degree line is not taken as 44.
    return static_cast<float>(std::floor(std::atan(dy / dx) * 180.0 / Pi + 1e-9));
}

ThreePointArc ArcThroughThree(double x1, double y1, double x2, double y2, double x3, double y3)
{
    ThreePointArc r;
    if ((x1 == x2 && x2 == x3) || (y1 == y2 && y2 == y3)) return r;
    // Four times the signed area of the triangle, so it nears 0 when the points lie on one line
    // and no centre exists.
    const double d = 2.0 * (x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2));
    if (std::fabs(d) < 1e-12) return r;
    const double s1 = x1 * x1 + y1 * y1, s2 = x2 * x2 + y2 * y2, s3 = x3 * x3 + y3 * y3;
    r.cx = (s1 * (y2 - y3) + s2 * (y3 - y1) + s3 * (y1 - y2)) / d;
    r.cy = (s1 * (x3 - x2) + s2 * (x1 - x3) + s3 * (x2 - x1)) / d;
    r.radius = std::hypot(x1 - r.cx, y1 - r.cy);
    if (!(r.radius > 0)) return r;
    r.an1 = AngleOf(x1 - r.cx, y1 - r.cy);
    r.an2 = AngleOf(x2 - r.cx, y2 - r.cy);
    const double an3 = AngleOf(x3 - r.cx, y3 - r.cy);
    // Turning direction from point 1 through point 2 to point 3: +1 counter-clockwise.
    const double cross = (x2 - x1) * (y3 - y2) - (y2 - y1) * (x3 - x2);
    const double dir = cross > 0 ? 1.0 : -1.0;
    double s = an3 - r.an1;
    // A difference against the turning direction has passed 0 degrees: from 350 to 10
    // counter-clockwise it is -340, which becomes 360 - 340 = 20.
    if (s * dir < 0) s = (360.0 - std::fabs(s)) * dir;
    r.sweep = s;
    r.ok = true;
    return r;
}

float CircleRadius(float cx, float cy, float x, float y)
{
    const double r = std::floor(std::hypot(static_cast<double>(x) - cx, static_cast<double>(y) - cy) * 100.0) / 100.0;
    return r == 0 ? 1.0f : static_cast<float>(r);
}

bool CrossAxes(const std::array<PathPoint, 4>& p, PathPoint& c)
{
    const double d1x = p[1].x - p[0].x, d1y = p[1].y - p[0].y, d2x = p[3].x - p[2].x, d2y = p[3].y - p[2].y;
    const double den = d1x * d2y - d1y * d2x;
    // c keeps its value here, so a caller can fill it beforehand with a fallback.
    if (std::fabs(den) < 1e-12) return false;
    // Place along the first line, not limited to 0..1, so the crossing may lie outside both pairs
    // of points.
    const double t = ((p[2].x - p[0].x) * d2y - (p[2].y - p[0].y) * d2x) / den;
    c = {p[0].x + d1x * t, p[0].y + d1y * t};
    return true;
}

std::array<PathPoint, 4> SymbolTextBox(double x, double y, double w, double h, int n, double angle, bool toLeft)
{
    const double len = (toLeft ? -1.0 : 1.0) * n * w;
    std::array<PathPoint, 4> b{PathPoint{x, y}, PathPoint{x + len, y}, PathPoint{x + len, y + h}, PathPoint{x, y + h}};
    if (angle != 0) {
        const double a = angle * Pi / 180.0, c = std::cos(a), s = std::sin(a);
        for (PathPoint& q : b) {
            const double dx = q.x - x, dy = q.y - y;
            q = {x + dx * c - dy * s, y + dx * s + dy * c};
        }
    }
    return b;
}

int NearestCorner(const std::array<PathPoint, 4>& box, double x, double y)
{
    int best = 0;
    double bestD = 1.1e37;
    for (int k = 0; k < 4; ++k) {
        const double d = std::hypot(box[static_cast<std::size_t>(k)].x - x, box[static_cast<std::size_t>(k)].y - y);
        if (d < bestD) {
            bestD = d;
            best = k;
        }
    }
    return best;
}

} // namespace sheets
