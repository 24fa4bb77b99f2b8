#include "plot/DetailPlotPrimitives.h"

#include "drawing/Primitives.h"

#include <cmath>

namespace plot {

std::vector<PointD> CirclePoints41(float cx, float cy, float radius)
{
    std::vector<PointD> pts;
    if (!(radius > 0)) return pts;
    pts.reserve(41);
    for (int k = 0; k <= 40; ++k) {
        if (k == 40) {
            pts.push_back(pts.front());
            break;
        }
        const double a = k * 9.0 * 3.14159265358979 / 180.0;
        pts.push_back({static_cast<float>(cx + radius * std::cos(a)), static_cast<float>(cy + radius * std::sin(a))});
    }
    return pts;
}

void PlotCircle(PlotDevice& device, float cx, float cy, float radius, float width, int16_t fill)
{
    const PlotContext& c = device.context();
    // A DXF file takes the circle whole: two arcs instead of 40 segments and 41 spokes.
    if (device.DxfCircle(cx, cy, radius, width, c.PlotPen, c.PlotLineType, fill > 0)) return;
    const std::vector<PointD> pts = CirclePoints41(cx, cy, radius);
    if (pts.empty()) return;
    device.PlotPolyline(width, pts, c.PlotPen, c.PlotLineType);
    if (fill > 0)
        for (const PointD& p : pts) device.PlotPolyline(width, {{cx, cy}, p}, c.PlotPen, c.PlotLineType);
}

void PlotArc3P(PlotDevice& device, PointD p1, PointD p2, PointD p3, float width)
{
    const std::vector<drawing::PointW> arc = drawing::ArcThroughThreePoints({p1.x, p1.y}, {p2.x, p2.y}, {p3.x, p3.y});
    std::vector<PointD> pts;
    pts.reserve(arc.size());
    for (const drawing::PointW& p : arc) pts.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    const PlotContext& c = device.context();
    device.PlotPolyline(width, pts, c.PlotPen, c.PlotLineType);
}

float MarkUnit(const PlotContext& c, float base)
{
    float u = base * drawing::Drawing.textSizeFactor;
    if (c.PlotKind == PlotDxf) {
        const float d = c.DeviceUnitsPerCm * 400.0f;
        if (d != 0) u /= d;
    }
    return u;
}

void PlotPointMarker(PlotDevice& device, float x, float y, float width)
{
    const float u = MarkUnit(device.context(), 0.9f);
    PlotMarkPolyline(device,
                     {{x + u, y}, {x - u, y}, {x, y + u}, {x + u, y}, {x, y - u}, {x - u, y}, {x, y + u}, {x, y - u}},
                     width);
}

void PlotMarkPolyline(PlotDevice& device, const std::vector<PointD>& points, float width)
{
    if (points.size() < 2) return;
    const PlotContext& c = device.context();
    device.PlotPolyline(width, points, c.PlotPen, c.PlotLineType);
}

RotationMatrix BuildRotationMatrix(float angleDegrees)
{
    RotationMatrix m{};
    const double a = angleDegrees * 3.14159265359 / 180.0;
    const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    m[1][1] = c;
    m[2][2] = c;
    m[1][2] = s;
    m[2][1] = -s;
    m[3][3] = 1;
    m[4][4] = 1;
    return m;
}

void ApplyRotationMatrix(const RotationMatrix& m, float& x, float& y)
{
    // The row (x, y, 0, 1) times the matrix, first two results.
    const float nx = x * m[1][1] + y * m[2][1] + m[4][1];
    const float ny = x * m[1][2] + y * m[2][2] + m[4][2];
    x = nx;
    y = ny;
}

} // namespace plot
