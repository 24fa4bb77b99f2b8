#pragma once
// The plain geometry of the symbol commands: places along a path, the angle given by two points, a circle or
// an arc through three points, the crossing of two axis lines, and the box of a symbol text.
#include <array>
#include <cstdint>
#include <vector>

namespace sheets {

struct PathPoint {
    double x = 0, y = 0;
};

// The places along a polyline, the first at `first` sheet units from its start, then every `spacing` units.
// count is floor((L - first) / spacing) + 1 for the path length L (0 when spacing is not above 0); the places
// are found only for 1..32764 of them. A place exactly at a vertex belongs to the next segment; a place at the
// very end of the path or beyond it is not given.
struct PathDivision {
    long count = 0;
    std::vector<PathPoint> places;
};
PathDivision DividePath(const std::vector<PathPoint>& path, double first, double spacing);

// The angle of the line through two points as the symbols take it: its slope in degrees between -90 and 90,
// 0 for a horizontal line or two equal points, 90 for a vertical one, cut down to tenths (45.67 gives 45.6,
// -45.67 gives -45.7).
float SymbolAngleFromTwoPoints(float x1, float y1, float x2, float y2);
// The angle of a symbol text from two points: 0 when dy is 0, else the slope with dx taken as 1E-5 when it is
// 0, cut down to whole degrees (89 upwards, -90 downwards on a vertical line).
float TextAngleFromTwoPoints(float x1, float y1, float x2, float y2);

// A circle or arc through three points: ok false when the three lie on one line or share their x or their y.
// an1, an2 the angles of points 1 and 2 seen from the centre (degrees, 0..360); sweep from point 1 to point 3
// through point 2, positive counter-clockwise.
struct ThreePointArc {
    bool ok = false;
    double cx = 0, cy = 0, radius = 0;
    double an1 = 0, an2 = 0, sweep = 0;
};
ThreePointArc ArcThroughThree(double x1, double y1, double x2, double y2, double x3, double y3);

// The radius of a circle by centre and a point: cut to hundredths; 0 becomes 1.
float CircleRadius(float cx, float cy, float x, float y);

// The crossing of the line through p1, p2 with the line through p3, p4; false for parallel lines.
bool CrossAxes(const std::array<PathPoint, 4>& p, PathPoint& crossing);

// The box of a symbol text at insertion point (x, y): n characters of width w and height h, turned by angle
// degrees about the insertion point; with the right-to-left slot it runs to the left. Corners P1..P4.
std::array<PathPoint, 4> SymbolTextBox(double x, double y, double w, double h, int n, double angle, bool toLeft);
// The corner of a text box nearest to a point (the first of equally near ones), 0-based.
int NearestCorner(const std::array<PathPoint, 4>& box, double x, double y);

} // namespace sheets
