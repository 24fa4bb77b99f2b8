#pragma once
// The primitives of the detail drawings, on the surface a drawing is given (details/DetailContext.h). Each turns
// a drawing's pen (number, line type, width in mm, draw mode) into the surface's pen and makes one surface call;
// what each output does with it is the surface's: the sheet editor's picture draws through the kernel, a plot
// device strokes and files it, a measuring surface widens its box by lines (every vertex) only.
// Coordinates are sheet cm; widths mm.
#include "details/DetailContext.h"
#include "drawing/DrawSurface.h"

#include <cstdint>
#include <vector>

namespace details {

// The surface pen of a drawing's pen: the colour of the number (clamped into 1..255 for the colour only).
drawing::Pen DetailPen(int32_t pen, int16_t lineType, float width, int16_t drawMode);

// An empty list draws nothing at all.
void DrawPolylineOnDevice(drawing::DrawSurface& surface, const std::vector<drawing::PointW>& points, int16_t drawMode,
                          int32_t pen, int16_t lineType, float width);
// The ring of a bar mark, or filled (fill > 0) the dot of a cut bar, in the pen's colour. The line type is not
// read: circles are continuous.
void DrawCircleOnDevice(drawing::DrawSurface& surface, int16_t drawMode, int32_t pen, int16_t lineType, float x, float y,
                        float radius, float width, int16_t fill);
// The same on a drawing's surface; a ring (not a dot) joins the drawing's labels, so its texts keep off it.
void DrawCircleOnDevice(const DetailContext& ctx, int16_t drawMode, int32_t pen, int16_t lineType, float x, float y,
                        float radius, float width, int16_t fill);

// The ticks of dimension chains centred on a sheet point: on the picture the kernel's point markers (pen 1, size
// 1), on the plot strokes of the pen the plotter's marks follow, sized by drawing::Drawing.textSizeFactor (not by the plot scale),
// 0.254 mm wide.
void DrawSlashMark(drawing::DrawSurface& surface, float x, float y);        // "/"
void DrawVeeMark(drawing::DrawSurface& surface, float x, float y);          // "V" with its point at (x, y)
void DrawBackslashMark(drawing::DrawSurface& surface, float x, float y);    // "\"
void DrawVerticalMark(drawing::DrawSurface& surface, float x, float y);
void DrawHorizontalMark(drawing::DrawSurface& surface, float x, float y);

// The width the label of a whole number takes in the text sizes of an attribute row (columns 8 and 9 of the
// context's table): s = the larger size; s for one character, else characters x s / 2 + 0.2 s. 0 for a row
// outside 1..50.
float EstimateTextWidth(const DetailContext& ctx, int16_t row, int32_t number);

// The break line where a section drawing is cut off: a vertical line at x from 0.3 above yTop to 0.3 below
// yBottom with one zig-zag (0.2 each side) in its middle third; six points, 0.254 mm, solid. It takes no room
// when measured.
std::vector<drawing::PointW> BreakMarkPoints(float x, float yTop, float yBottom);
void DrawBreakMark(drawing::DrawSurface& surface, float x, float yTop, float yBottom, int32_t pen);

} // namespace details
