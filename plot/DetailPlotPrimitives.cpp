/*
 * Draws circles and short marks, given in device units, through the plot device; pen and line type
 * come from the device's context and not from arguments, so a caller sets them there first.
 */
#include "plot/DetailPlotPrimitives.h"

#include "drawing/Primitives.h"

#include <cmath>

namespace plot {

std::vector<PointD> CirclePoints41(float cx, float cy, float radius)
{
    std::vector<PointD> pts;
    // Written as a negation so that a NaN radius gives no points either.
    if (!(radius > 0)) return pts;
    pts.reserve(41);
    for (int k = 0; k <= 40; ++k) {
        // The last point is a copy of the first, not computed from 360 degrees, so rounding cannot
        // leave a gap.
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

float MarkUnit(const PlotDevice& device, float base, float textSizeFactor)
{
    float u = base * textSizeFactor;
    const float d = device.markUnitDivisor();
    // A divisor of 0 means no division: base 2.1 and factor 2 give 4.2, and with a divisor of 4
    // they give 1.05.
    if (d != 0) u /= d;
    return u;
}

void PlotMarkPolyline(PlotDevice& device, const std::vector<PointD>& points, float width)
{
    if (points.size() < 2) return;
    const PlotContext& c = device.context();
    device.PlotPolyline(width, points, c.PlotPen, c.PlotLineType);
}

} // namespace plot
