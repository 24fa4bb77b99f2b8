#include "details/DevicePrimitives.h"

#include "drawing/DrawingGlobals.h"
#include "drawing/Primitives.h"
#include "drawing/Transforms.h"
#include "platform/Numbers.h"
#include "plot/DetailPlotPrimitives.h"
#include "plot/PlotSheet.h"

#include <cmath>

namespace details {

namespace {

std::vector<plt::PointD> ToDevice(const plt::PlotDevice& d, const std::vector<drw::PointW>& points)
{
    std::vector<plt::PointD> out;
    out.reserve(points.size());
    for (const drw::PointW& p : points)
        out.push_back({d.WorldToDeviceX(static_cast<float>(p.x)), d.WorldToDeviceY(static_cast<float>(p.y))});
    return out;
}

// A mark: on the picture a kernel marker of a style, on the plot the given device offsets times u.
void DrawMark(float x, float y, int16_t style, float base, std::initializer_list<std::pair<float, float>> offsets)
{
    if (DrawingTarget == 1) {
        int32_t pen = 1;
        float width = 0;
        drw::DrawPointMarker(drw::WorldToScreenX(x), drw::WorldToScreenY(y), 0, 1, pen, width, style, 1);
    } else if (DrawingTarget == 2) {
        plt::PlotDevice* d = plt::ActivePlotDevice();
        if (!d) return;
        const float u = plt::MarkUnit(d->context(), base);
        const float X = d->WorldToDeviceX(x), Y = d->WorldToDeviceY(y);
        std::vector<plt::PointD> pts;
        for (auto [dx, dy] : offsets) pts.push_back({X + dx * u, Y + dy * u});
        plt::PlotMarkPolyline(*d, pts, 0.254f);
    }
}

} // namespace

void DrawPolylineOnDevice(const std::vector<drw::PointW>& points, int16_t drawMode, int32_t pen, int16_t lineType,
                          float width)
{
    if (points.empty()) return;
    switch (DrawingTarget) {
    case 0:
        if (RecordExtents == 1)
            for (const drw::PointW& p : points) drw::ExtendExtents(static_cast<float>(p.x), static_cast<float>(p.y));
        break;
    case 1: drw::DrawPolylineW(points, drawMode, pen, lineType, width); break;
    case 2:
        if (plt::PlotDevice* d = plt::ActivePlotDevice()) d->PlotPolyline(width, ToDevice(*d, points), pen, lineType);
        break;
    default: break;
    }
}

void DrawCircleOnDevice(int16_t drawMode, int32_t pen, int16_t lineType, float x, float y, float radius, float width,
                        int16_t fill)
{
    (void)lineType;
    switch (DrawingTarget) {
    case 1: drw::DrawCircleW(drawMode, pen, 0, x, y, radius, width, fill); break;
    case 2:
        if (plt::PlotDevice* d = plt::ActivePlotDevice()) {
            d->context().PlotPen = pen;
            plt::PlotCircle(*d, d->WorldToDeviceX(x), d->WorldToDeviceY(y), radius * d->context().PlotScale, width,
                            fill);
        }
        break;
    default: break;
    }
}

void DrawSlashMark(float x, float y) { DrawMark(x, y, 18, 2.1f, {{7, 10}, {-7, -10}}); }
void DrawVeeMark(float x, float y) { DrawMark(x, y, 23, 2.1f, {{-8, -8}, {0, 0}, {8, -8}}); }
void DrawBackslashMark(float x, float y) { DrawMark(x, y, 21, 2.1f, {{-7, 10}, {7, -10}}); }
void DrawVerticalMark(float x, float y) { DrawMark(x, y, 20, 1.7f, {{0, 7}, {0, -7}}); }
void DrawHorizontalMark(float x, float y) { DrawMark(x, y, 19, 1.7f, {{20, 0}, {-20, 0}}); }

float EstimateTextWidth(int16_t row, int32_t number)
{
    float w = 0, h = 0;
    const int lastRow = DrawingTarget == 2 ? 46 : 50;
    if (DrawingTarget >= 0 && DrawingTarget <= 2 && row >= 1 && row <= lastRow) {
        w = DrawAttributeTable[row][8];
        h = DrawAttributeTable[row][9];
    }
    const float s = w >= h ? w : h;
    const float d = static_cast<float>(rt::IntText(number).size());
    return d == 1 ? s : d * s / 2 + 0.2f * s;
}

std::vector<drw::PointW> BreakMarkPoints(float x, float yTop, float yBottom)
{
    const float t = std::fabs(yBottom - yTop) / 3, u = t / 3;
    const float y2 = yTop - t, y3 = y2 - u, y4 = y3 - u;
    return {{x, yTop + 0.3f}, {x, y2}, {x - 0.2f, y3}, {x + 0.2f, y4}, {x, yBottom + t}, {x, yBottom - 0.3f}};
}

void DrawBreakMark(float x, float yTop, float yBottom, int32_t pen)
{
    const std::vector<drw::PointW> pts = BreakMarkPoints(x, yTop, yBottom);
    if (DrawingTarget == 1) {
        drw::DrawPolylineW(pts, 0, pen, 1, 0.254f);
    } else if (DrawingTarget == 2) {
        if (plt::PlotDevice* d = plt::ActivePlotDevice()) d->PlotPolyline(0.254f, ToDevice(*d, pts), pen, 0);
    }
}

} // namespace details
