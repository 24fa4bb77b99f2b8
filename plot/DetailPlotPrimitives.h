#pragma once
// Plot-only primitives of the detail drawings and of the item renderers: a circle, an arc through three points,
// a point marker and a short mark polyline, all in device units of the running plot, each drawn with the
// context's PlotPen, PlotLineType and PlotDrawMode through PlotDevice::PlotPolyline. Also the rotation matrix
// of a symbol's angle.
#include "plot/PlotDevice.h"

#include <array>
#include <vector>

namespace plot {

// The 41 points of a circle from angle 0 counter-clockwise in 9-degree steps (the last one closes it); none
// for a radius of 0 or less.
std::vector<PointD> CirclePoints41(float cx, float cy, float radius);

// The circle of centre (cx, cy) and radius r; filled (fill > 0) by 41 spokes from the centre to its points.
// On DXF a circle wholly inside the window is written as arcs (PlotDevice::DxfCircle). A radius of 0 or less
// draws nothing.
void PlotCircle(PlotDevice& device, float cx, float cy, float radius, float width, int16_t fill);
// The arc from p1 through p2 to p3 in steps of about 6 degrees (three points on a line: the three points).
void PlotArc3P(PlotDevice& device, PointD p1, PointD p2, PointD p3, float width);
// A horizontal and a vertical stroke of 2u and the diamond through their ends (u = 0.9 drawing::Drawing.textSizeFactor, divided
// by DeviceUnitsPerCm x 400 on DXF), one polyline of 8 points.
void PlotPointMarker(PlotDevice& device, float x, float y, float width);
// Points of a mark as one polyline when there are at least two.
void PlotMarkPolyline(PlotDevice& device, const std::vector<PointD>& points, float width);

// The mark size unit u of the detail marks and markers: base x drawing::Drawing.textSizeFactor, divided by DeviceUnitsPerCm x 400
// on a DXF plot.
float MarkUnit(const PlotContext& c, float base);

// Rotation about (0, 0, 1), rows and columns 1..4 (index 0 unused).
using RotationMatrix = std::array<std::array<float, 5>, 5>;
RotationMatrix BuildRotationMatrix(float angleDegrees);
// Turns (x, y) in place counter-clockwise by the matrix's angle.
void ApplyRotationMatrix(const RotationMatrix& m, float& x, float& y);

} // namespace plot
