#pragma once
// The small geometry of the General commands, kept apart from their input loops so it can be checked by hand:
// the box round a text and where a leader ends on it, the circle round a text, angles given by two points, the
// corner snap of title blocks on the view window and the snaps of the title-block editor.
#include "drawing/DrawSurface.h"
#include "drawing/DrawingGlobals.h"

#include <array>
#include <cstdint>
#include <vector>

namespace sheets {

// The box of a text of `length` characters at (x0, y0): points 1..5 (element 0 unused), closed, turned by
// angle degrees about point 1. Widths and heights are multiplied by factor; a text whose slot holds a
// right-to-left font runs to the left of the insertion point.
std::array<drawing::PointW, 6> TextOutline(double x0, double y0, int length, float charWidth, float charHeight,
                                       float angle, int16_t fontSlot, float factor);

struct CircleW {
    double x = 0, y = 0, radius = 0;
};
// The circle drawn round a text: the box from half a character outside point 1 to half a character outside
// point 3, centred in it, its radius the whole diagonal (as the redraw and the plot draw it).
CircleW TextCircle(const std::array<drawing::PointW, 6>& outline, float charWidth, float charHeight, float factor);

// The corner of the box nearest to the leader point before the last (the first of equal ones).
drawing::PointW LeaderEnd(const std::array<drawing::PointW, 6>& outline, drawing::PointW before);

// The rotation of a text given by two points: whole degrees rounded down, -90..90 (0 for a horizontal or empty
// pair, 90 for a vertical one).
float TextItemAngleFromTwoPoints(float x1, float y1, float x2, float y2);
// The direction from the first point to the second: 0 to below 360 degrees, rounded down to 0.01.
float DirectionFromTwoPoints(float x1, float y1, float x2, float y2);

// Where a block of width w and height h goes when the point given is snapped to the nearest corner of the
// window (lower left, upper left, upper right, lower right; the first of equal distances wins): its lower-left
// point, so that the block lies inside the window against that corner.
drawing::PointW CornerSnap(drawing::PointW given, float w, float h, const drawing::WorldRect& window);

// Polylines of a title block the editor's snaps look at (frame, lines and polylines with at least 2 points).
struct SnapPolyline {
    std::vector<drawing::PointW> points;
    bool frame = false;   // the frame's last point repeats its first
};

// The nearest vertex (mode 2) or the nearest foot of a perpendicular lying within a segment (mode 3); the point
// given when there is no candidate.
drawing::PointW VertexSnap(drawing::PointW given, const std::vector<SnapPolyline>& lines);
drawing::PointW FootSnap(drawing::PointW given, const std::vector<SnapPolyline>& lines);
// The insertion point of a project field in the cell round the point given: 0.3 right of the nearest vertex,
// centred between it and the nearest line above it (characters of height h).
drawing::PointW CellSnap(drawing::PointW given, const std::vector<SnapPolyline>& lines, float h);

} // namespace sheets
