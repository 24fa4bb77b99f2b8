#pragma once
// The switched primitives of the detail drawings. A detail drawing is written once and drawn three ways; each
// primitive looks at DrawingTarget first:
//   0 measuring: polylines widen DrawnExtents by their vertices while RecordExtents is 1; circles, marks and
//     break marks never widen it;
//   1 the sheet editor's picture: the kernel primitives (drawing/Primitives.h);
//   2 the running plot: points mapped by plt::ActivePlotDevice()'s WorldToDeviceX/Y and sent to PlotPolyline
//     (circles and marks through plot/DetailPlotPrimitives.h);
//   3, 4 (and anything else): nothing.
// Coordinates are sheet cm; widths mm.
#include "drawing/DrawSurface.h"

#include <cstdint>
#include <vector>

namespace details {

// An empty list draws nothing at all.
void DrawPolylineOnDevice(const std::vector<drw::PointW>& points, int16_t drawMode, int32_t pen, int16_t lineType,
                          float width);
// The line type is not read: circles are continuous. Filled (fill > 0) in the pen's colour.
void DrawCircleOnDevice(int16_t drawMode, int32_t pen, int16_t lineType, float x, float y, float radius, float width,
                        int16_t fill);

// Short strokes centred on a sheet point: on the picture the kernel's point markers (pen 1, size 1), on the
// plot strokes of the current plot pen sized by TextSizeFactor (not by the plot scale), 0.254 mm wide.
void DrawSlashMark(float x, float y);        // "/"
void DrawVeeMark(float x, float y);          // "V" with its point at (x, y)
void DrawBackslashMark(float x, float y);    // "\"
void DrawVerticalMark(float x, float y);
void DrawHorizontalMark(float x, float y);

// The width the label of a whole number takes in the text sizes of an attribute row (columns 8 and 9 of
// DrawAttributeTable, which holds the sheet's set during a plot): s = the larger size; s for one character,
// else characters x s / 2 + 0.2 s. 0 for a row outside 1..50 (1..46 on the plot) and on targets 3 and 4.
float EstimateTextWidth(int16_t row, int32_t number);
inline void EstimateTextWidth(int16_t row, int32_t number, float& width) { width = EstimateTextWidth(row, number); }

// The break line where a section drawing is cut off: a vertical line at x from 0.3 above yTop to 0.3 below
// yBottom with one zig-zag (0.2 each side) in its middle third; six points, 0.254 mm, solid. Not drawn (and
// not measured) at target 0.
std::vector<drw::PointW> BreakMarkPoints(float x, float yTop, float yBottom);
void DrawBreakMark(float x, float yTop, float yBottom, int32_t pen);

} // namespace details
