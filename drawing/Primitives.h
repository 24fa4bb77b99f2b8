#pragma once
// The kernel's drawing primitives on the surface they are handed: world polylines, circles, three-point arcs,
// pixels and point markers, and two small primitives in screen units. Each clamps its pen (the caller's
// variable changes), sets the picture's pen from the raster mode, line type and width, widens drawing::Drawing.drawnExtents
// while drawing::Drawing.recordExtents is 1, and appends what it drew to the display list while a full redraw records.
// With no surface they still widen the extents and record.
//
// Raster mode: 0 draws normally, any other value draws a rubber band with the NOT-XOR pen (drawing the same
// figure twice removes it). Line type: 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, others solid.
// Width: the pen width in mm (1 pixel on the screen below 0.5 mm, 2 from 0.5 mm on).
#include "drawing/DrawContext.h"
#include "drawing/DrawSurface.h"

#include <cstdint>
#include <vector>

namespace drawing {

// Pen settings shared by every primitive: the surface's raster mode, line width and dash style with the colour of
// a pen number (already clamped).
void ApplyPen(DrawSurface& surface, int32_t pen, int16_t rasterMode, int16_t lineType, float width);

void PenWidthToDrawWidth(float width, float& result);   // 1 or 2
void ExtendExtents(float x, float y);

// The world primitives draw on the surface of the context they are handed (none: they only widen the extents),
// widen drawing::Drawing.drawnExtents when it records extents and are kept in the display list when it is the
// editor's listed picture.
// A polyline through all the points (fewer than 2 draw and record nothing). Any number of points is drawn.
void DrawPolylineW(const DrawContext& on, const std::vector<PointW>& points, int16_t rasterMode, int32_t& pen,
                  int16_t lineType, float width);
void DrawCircleW(const DrawContext& on, int16_t rasterMode, int32_t& pen, int16_t lineType, float x, float y,
                 float radius, float width, int16_t fill);
void DrawArc3P(const DrawContext& on, float width, int16_t rasterMode, int32_t& pen, int16_t lineType, float x1,
               float y1, float x2, float y2, float x3, float y3);
void DrawPointW(const DrawContext& on, float width, int16_t rasterMode, int32_t& pen, int16_t lineType, float x,
                float y);
// The screen-unit primitives draw on the picture they are handed (none: they draw nothing).
// A marker figure at a screen point (twips); a width of 0 becomes 0.1 in the caller's variable. It widens the
// extents while drawing::Drawing.recordExtents is 1 and is kept in the display list while a full redraw records.
void DrawPointMarker(DrawSurface* on, float X, float Y, int16_t rasterMode, int16_t lineType, int32_t& pen,
                     float& width, int16_t style, int16_t sizeFactor);
// A 1-pixel polyline through screen points (twips); never recorded.
void DrawPolylineScreen(DrawSurface* on, const std::vector<QPointF>& points, int32_t& pen, int16_t lineType,
                        int16_t rasterMode);
void DrawPointScreen(DrawSurface* on, float width, int32_t& pen, int16_t lineType, int16_t rasterMode, float X,
                     float Y);

// Points along the arc from point 1 through point 2 to point 3 in steps of about 6 degrees; three points on
// one line come back as they are.
std::vector<PointW> ArcThroughThreePoints(PointW p1, PointW p2, PointW p3);

} // namespace drawing
