/*
 * Works out boxes, circles, angles and snap points from coordinates handed in, and keeps no state
 * between calls. The outline built by TextOutline is the input of TextCircle and LeaderEnd, so all
 * three count its corners from 1 and leave element 0 alone. The corner, vertex and foot searches
 * share one scheme: start at a huge distance and replace the best only by a strictly smaller one,
 * so the first of equal candidates wins. CellSnap runs that search twice, first for the cell's
 * vertex and then for the line above it.
 */
#include "sheets/ItemGeometry.h"

#include "drawing/fonts/VectorText.h"

#include <cmath>

namespace sheets {

namespace {

constexpr double Pi = 3.14159265359;
// Starting distance of the nearest-point searches; a candidate this far away or farther is not
// taken.
constexpr double Far = 1.1e37;

double Dist(drawing::PointW a, drawing::PointW b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

std::array<drawing::PointW, 6> TextOutline(double x0, double y0, int length, float charWidth, float charHeight,
                                       float angle, int16_t fontSlot, float factor)
{
    // For example 10 characters of width 0.2 and height 0.3 at factor 2 give L = 4 and H = 0.6.
    const double L = static_cast<double>(length) * charWidth * factor, H = static_cast<double>(charHeight) * factor;
    const double xe = drawing::fonts::SlotRunsRightToLeft(fontSlot) ? x0 - L : x0 + L;
    std::array<drawing::PointW, 6> o{};
    o[1] = {x0, y0};
    o[2] = {xe, y0};
    o[3] = {xe, y0 + H};
    o[4] = {x0, y0 + H};
    o[5] = o[1];
    // The signed length l is taken before point 2 is overwritten, so a right-to-left text turns
    // about point 1 as well. Point 3 is built from the turned point 2 and must come after it. With
    // L = 4, H = 0.6 and 90 degrees, point 2 lands 4 above point 1 and point 4 lands 0.6 to its
    // left.
    if (angle != 0) {
        const double a = angle * Pi / 180.0, c = std::cos(a), s = std::sin(a);
        const double l = o[2].x - o[1].x;
        o[2] = {o[1].x + l * c, o[1].y + l * s};
        o[4] = {o[1].x - H * s, o[1].y + H * c};
        o[3] = {o[2].x - H * s, o[2].y + H * c};
    }
    return o;
}

CircleW TextCircle(const std::array<drawing::PointW, 6>& o, float charWidth, float charHeight, float factor)
{
    const double c = static_cast<double>(charWidth) * factor, H = static_cast<double>(charHeight) * factor;
    // For an unturned box from (0, 0) to (4, 0.6) with c = 0.4 and H = 0.6, a is (-0.2, -0.3) and
    // b is (4.2, 0.9): centre (2, 0.3), radius about 4.56.
    const drawing::PointW a{o[1].x - c / 2, o[1].y - H / 2}, b{o[3].x + c / 2, o[3].y + H / 2};
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, Dist(a, b)};
}

drawing::PointW LeaderEnd(const std::array<drawing::PointW, 6>& o, drawing::PointW before)
{
    double best = Far;
    drawing::PointW end = o[1];
    for (int i = 1; i <= 5; ++i) {
        const double d = Dist(o[static_cast<std::size_t>(i)], before);
        if (d < best) {
            best = d;
            end = o[static_cast<std::size_t>(i)];
        }
    }
    return end;
}

float TextItemAngleFromTwoPoints(float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1, dy = y2 - y1;
    // Tested before dx, so two equal points give 0 and not 90. Swapping the two points changes
    // nothing, as only the slope counts; a slope of -0.5 is -26.57 degrees and rounds down to -27.
    if (dy == 0) return 0;
    if (dx == 0) return 90;
    const float t = std::atan(dy / dx);
    const float deg = static_cast<float>(t * 180.0f / static_cast<float>(Pi));
    return std::floor(deg);
}

float DirectionFromTwoPoints(float x1, float y1, float x2, float y2)
{
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    double a;
    if (dx == 0) {
        a = dy > 0 ? 90 : dy < 0 ? -90 : 0;
    } else {
        a = std::atan(dy / dx) * 180.0 / Pi;
        if (dx < 0) a += 180;
    }
    // Only the lower right quadrant and straight down are still negative here: (1, -1) goes from
    // -45 to 315, while (-1, -1) already became 45 + 180 = 225.
    if (dy < 0 && dx >= 0) a += 360;
    const float held = static_cast<float>(a);
    // A tiny excess in single precision is no hundredth of a degree more.
    return static_cast<float>(std::floor(static_cast<double>(held) * 100.0 + 1e-6) / 100.0);
}

drawing::PointW CornerSnap(drawing::PointW p, float w, float h, const drawing::WorldRect& v)
{
    const drawing::PointW corners[4] = {{v.xmin, v.ymin}, {v.xmin, v.ymax}, {v.xmax, v.ymax}, {v.xmax, v.ymin}};
    // Kept in the same order as corners, since the index of the nearest corner picks the place. In
    // a window 100 by 50 from the origin, a 10 by 5 block near the upper right goes to (90, 45).
    const drawing::PointW places[4] = {{v.xmin, v.ymin}, {v.xmin, v.ymax - h}, {v.xmax - w, v.ymax - h}, {v.xmax - w, v.ymin}};
    double best = Far;
    drawing::PointW out = p;
    for (int i = 0; i < 4; ++i) {
        const double d = Dist(p, corners[i]);
        if (d < best) {
            best = d;
            out = places[i];
        }
    }
    return out;
}

drawing::PointW VertexSnap(drawing::PointW p, const std::vector<SnapPolyline>& lines)
{
    double best = Far;
    drawing::PointW out = p;
    for (const SnapPolyline& l : lines) {
        if (l.points.size() < 2) continue;
        for (const drawing::PointW& v : l.points) {
            const double d = Dist(p, v);
            if (d < best) {
                best = d;
                out = v;
            }
        }
    }
    return out;
}

drawing::PointW FootSnap(drawing::PointW p, const std::vector<SnapPolyline>& lines)
{
    double best = Far;
    drawing::PointW out = p;
    for (const SnapPolyline& l : lines) {
        if (l.points.size() < 2) continue;
        for (std::size_t i = 0; i + 1 < l.points.size(); ++i) {
            const drawing::PointW a = l.points[i], b = l.points[i + 1];
            const double ex = b.x - a.x, ey = b.y - a.y, len2 = ex * ex + ey * ey;
            // A segment of no length has no direction, and the division by len2 below would fail.
            if (len2 == 0) continue;
            const double t = ((p.x - a.x) * ex + (p.y - a.y) * ey) / len2;
            // A foot beyond either end is dropped, not moved to the end. On (0, 0)-(10, 0) the
            // point (3, 4) gives t = 0.3 and foot (3, 0), but (12, 4) gives t = 1.2 and no foot.
            if (t < 0 || t > 1) continue;
            const drawing::PointW f{a.x + t * ex, a.y + t * ey};
            const double d = Dist(p, f);
            if (d < best) {
                best = d;
                out = f;
            }
        }
    }
    return out;
}

drawing::PointW CellSnap(drawing::PointW p, const std::vector<SnapPolyline>& lines, float h)
{
    std::vector<drawing::PointW> vertices;
    for (const SnapPolyline& l : lines) {
        if (l.points.size() < 2) continue;
        // The frame's closing point is left out so that its first corner is listed once.
        const std::size_t n = l.frame ? l.points.size() - 1 : l.points.size();
        for (std::size_t i = 0; i < n; ++i) vertices.push_back(l.points[i]);
    }
    double best = Far;
    std::size_t first = vertices.size();
    drawing::PointW p1 = p;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const double d = Dist(p, vertices[i]);
        if (d < best) {
            best = d;
            first = i;
            p1 = vertices[i];
        }
    }
    const drawing::PointW target{p.x, p1.y + h};
    // Stays at the vertex's own height when no vertex lies more than h above it; the text is then
    // centred on that height.
    double y2 = p1.y;
    best = Far;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (i == first || !(vertices[i].y > p1.y + h)) continue;
        const double d = Dist(target, vertices[i]);
        if (d < best) {
            best = d;
            y2 = vertices[i].y;
        }
    }
    // With the vertex at (0, 0), the line above at 1 and h = 0.2, the result is (0.3, 0.4), so the
    // text fills 0.4 to 0.6 of the cell. Without vertices p1 is the given point itself.
    return {p1.x + 0.3, p1.y + std::fabs(y2 - p1.y) / 2 - h / 2.0};
}

} // namespace sheets
