#pragma once
// Plot-only primitives of the plot device: a circle and a short mark polyline, in device units of the running
// plot, each drawn with the context's PlotPen and PlotLineType through PlotDevice::PlotPolyline, and the size
// unit of the marks.
#include "plot/PlotDevice.h"

#include <vector>

namespace plot {

// The 41 points of a circle from angle 0 counter-clockwise in 9-degree steps (the last one closes it); none
// for a radius of 0 or less.
std::vector<PointD> CirclePoints41(float cx, float cy, float radius);

// The circle of centre (cx, cy) and radius r; filled (fill > 0) by 41 spokes from the centre to its points.
// On DXF a circle wholly inside the window is written as arcs (PlotDevice::DxfCircle). A radius of 0 or less
// draws nothing.
void PlotCircle(PlotDevice& device, float cx, float cy, float radius, float width, int16_t fill);
// Points of a mark as one polyline when there are at least two.
void PlotMarkPolyline(PlotDevice& device, const std::vector<PointD>& points, float width);

// The mark size unit u of the detail marks: base x the text-size factor of the drawing's context (the plot's sheet
// hands it to its detail surface), divided by what the device's output asks (PlotDevice::markUnitDivisor:
// DeviceUnitsPerCm x 400 on a DXF plot).
float MarkUnit(const PlotDevice& device, float base, float textSizeFactor);

} // namespace plot
