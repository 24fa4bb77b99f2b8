/*
 * Turns a symbol's element records into polylines, dots and circles for the symbol picker.
 * SymbolPreview tests the header record first and returns an empty list when it cannot be used,
 * then walks the other records once, in order, and adds at most one primitive for each. A
 * coordinate passes through two steps: world scales and rotates it, then picture takes off the
 * insertion point, divides by dxy, turns y over and limits the result. Arc receives points that
 * have already been through both steps.
 */
#include "FORMSDLL/SymbolPreview.h"

#include <algorithm>
#include <cmath>

namespace formsdll {

namespace {

constexpr double Pi = 3.14159265359;
// The x array holds 70 four-byte floats and ends where the y array begins: 45 + 4 * 70 = 325.
constexpr int OffKind = 1, OffSubKind = 3, OffCount = 15, OffPen = 19, OffLineType = 27, OffX = 45, OffY = 325;

// Points count from 1, so X(r, 2) reads at 45 + 4 = 49. The index is not tested here; callers keep
// it within 1 to 70.
double X(const platform::Record& r, int i) { return r.f32(OffX + 4 * (i - 1)); }
double Y(const platform::Record& r, int i) { return r.f32(OffY + 4 * (i - 1)); }

// The arc from p1 through p2 to p3 as a polyline of steps of at most 5 degrees; empty for points on one line.
std::vector<PreviewPoint> Arc(PreviewPoint a, PreviewPoint b, PreviewPoint c)
{
    const double d = 2.0 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::fabs(d) < 1e-12) return {};
    const double s1 = a.x * a.x + a.y * a.y, s2 = b.x * b.x + b.y * b.y, s3 = c.x * c.x + c.y * c.y;
    const double cx = (s1 * (b.y - c.y) + s2 * (c.y - a.y) + s3 * (a.y - b.y)) / d;
    const double cy = (s1 * (c.x - b.x) + s2 * (a.x - c.x) + s3 * (b.x - a.x)) / d;
    const double r = std::hypot(a.x - cx, a.y - cy);
    const double a1 = std::atan2(a.y - cy, a.x - cx), a3 = std::atan2(c.y - cy, c.x - cx);
    // The sign of this cross product tells which way the path bends at b, and so which of the two
    // arcs between a and c passes through b.
    const double turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    double sweep = a3 - a1;
    // atan2 jumps at 180 degrees, so the plain difference can run the wrong way round. From 170 to
    // -170 degrees it is -340; with a positive turn, one added circle makes it 20.
    if (turn > 0 && sweep < 0) sweep += 2 * Pi;
    if (turn < 0 && sweep > 0) sweep -= 2 * Pi;
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (5 * Pi / 180))));
    std::vector<PreviewPoint> out;
    for (int k = 0; k <= steps; ++k) {
        const double t = a1 + sweep * k / steps;
        out.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return out;
}

} // namespace

std::vector<PreviewPrimitive> SymbolPreview(const std::vector<platform::Record>& records, const PreviewView& view)
{
    std::vector<PreviewPrimitive> out;
    if (records.empty() || records[0].size() < 687 || !records[0].isLive() || records[0].i16(OffCount) <= 0)
        return out;
    const platform::Record& head = records[0];
    const double x1 = X(head, 1), y1 = Y(head, 1), x2 = X(head, 2), y2 = Y(head, 2);
    // The x corners may come in either order, but y2 must lie at least 1 above y1.
    if ((x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0) || std::fabs(x2 - x1) < 1 || y2 - y1 < 1) return out;
    // Written as a negation so that a NaN is turned away as well; picture divides by dxy.
    if (!(view.dxy > 0)) return out;
    const double c = std::cos(view.r * Pi / 180), s = std::sin(view.r * Pi / 180);
    auto world = [&](double x, double y) {
        x *= view.ss3 * view.h;
        y *= view.ss3 * view.v;
        if (view.r != 0) {
            // The new x waits in nx because the next line still needs the old one.
            const double nx = x * c - y * s;
            y = x * s + y * c;
            x = nx;
        }
        return PreviewPoint{x, y};
    };
    const PreviewPoint ins = world(X(head, 3), Y(head, 3));
    auto limit = [](double v) { return std::clamp(v, -32760.0, 32760.0); };
    // The insertion point on the centre of the picture, y upwards in the symbol and downwards in the picture.
    auto picture = [&](double x, double y) {
        const PreviewPoint w = world(x, y);
        return PreviewPoint{limit(view.width / 2 + (w.x - ins.x) / view.dxy),
                            limit(view.height / 2 - (w.y - ins.y) / view.dxy)};
    };
    for (std::size_t k = 1; k < records.size(); ++k) {
        const platform::Record& e = records[k];
        if (e.size() < 687 || !e.isLive()) continue;
        PreviewPrimitive p;
        int32_t pen = e.i32(OffPen);
        p.pen = pen < 1 ? 1 : (pen > 255 ? 250 : pen);
        p.lineType = e.i16(OffLineType);
        const int kind = e.i16(OffKind);
        if (kind == 1) {
            // The limit of 70 keeps a bad count from reading past the coordinate arrays.
            const int n = std::clamp<int>(e.i16(OffCount), 0, 70);
            for (int i = 1; i <= n; ++i) p.points.push_back(picture(X(e, i), Y(e, i)));
            if (p.points.size() < 2) continue;
            p.kind = 1;
        } else if (kind == 2) {
            p.kind = 2;
            p.points.push_back(picture(X(e, 1), Y(e, 1)));
        } else if (kind == 3) {
            const int sub = e.i16(OffSubKind);
            const PreviewPoint centre = picture(X(e, 4), Y(e, 4));
            if (sub == 3 || sub == 4) {
                p.kind = 3;
                p.points.push_back(centre);
                double r = 0;
                // Sub-kind 3 stores its radius as the x of point 5, scaled by h alone; sub-kind 4
                // measures it from the centre to point 1.
                if (sub == 3) r = X(e, 5) * view.h * view.ss3 / view.dxy;
                else {
                    const PreviewPoint q = picture(X(e, 1), Y(e, 1));
                    r = std::hypot(q.x - centre.x, q.y - centre.y);
                }
                p.radius = std::min(std::fabs(r), 32000.0);
            } else if (sub == 5) {
                p.kind = 1;
                p.points = Arc(picture(X(e, 1), Y(e, 1)), picture(X(e, 2), Y(e, 2)), picture(X(e, 3), Y(e, 3)));
                if (p.points.size() < 2) continue;
            } else {
                continue;
            }
        } else {
            continue;
        }
        out.push_back(std::move(p));
    }
    return out;
}

} // namespace formsdll
