#pragma once
// Image items of a sheet (kind 3): polylines (sub-kinds 1, 2), circles by centre and radius (3), circles through
// three points (4), arcs through three points (5) and points (6), how each is held in a sheet item record, the
// circle or arc through three points, the outlines of circles and arcs, and the nearest-point search with which
// new points snap to the drawn items and items are picked for editing.
//
// Geometry in the record: polyline PointCount n and X(1..n), Y(1..n); circle X(1) radius, X(2), Y(2) centre;
// arc X(1..3), Y(1..3) its three points, X(4) radius, Y(4) the first point's angle, X(5) the middle point's,
// Y(5) the signed sweep (counter-clockwise positive, below 360 in size), X(6), Y(6) centre; point X(1), Y(1).
#include "sheets/Readout.h"
#include "sheets/records/SheetItemFile.h"
#include "sheets/SymbolGeometry.h"

#include <cstdint>
#include <vector>

namespace basedll {
class BaseCls;
}

namespace sheets {

using ImagePoints = std::vector<PolygonPoint>;

constexpr int MaxPolylinePoints = 70;

// The circle or arc through three points.
struct ArcValues {
    float x[3] = {0, 0, 0}, y[3] = {0, 0, 0};
    float radius = 0, angle1 = 0, angle2 = 0, sweep = 0, cx = 0, cy = 0;
};
// False (nothing made) when the three points are all equal, the first equals the second or the second the
// third, or they lie on one line.
bool ThreePointArc(basedll::BaseCls& geo, float x1, float y1, float x2, float y2, float x3, float y3, ArcValues& arc);

// The attributes an item is stored with.
struct ImageStyle {
    int32_t pen = 1;
    int16_t lineType = 1;
    float width = 0.1f;
};

// Writes an image item into SheetItem (which holds the record to overwrite, or a fresh one for an append) and
// then into the file: target 0 appends, else the record number. Returns the record written, 0 when nothing was
// (a polyline of fewer than 2 points).
long StorePolyline(records::SheetItemFile& file, const ImagePoints& pts, const ImageStyle& style, long target = 0);
long StoreCircle(records::SheetItemFile& file, int16_t subKind, float cx, float cy, float radius, const ImageStyle& style,
                 long target = 0);
long StoreArc(records::SheetItemFile& file, const ArcValues& arc, const ImageStyle& style, long target = 0);
long StorePoint(records::SheetItemFile& file, float x, float y, const ImageStyle& style, long target = 0);

// The outline of a stored circle or arc item as a point list (circle 41 points at 9 degrees from the point
// east of the centre; arc from the first point through the middle one to the last, steps of about 6 degrees).
ImagePoints ItemOutline(basedll::BaseCls& geo, const sheets::records::SheetItemRecord& item);
// The points of any image item as the transform works on them: a polyline its vertices (at most 70), a point
// twice, a circle or arc its outline.
ImagePoints ItemPoints(basedll::BaseCls& geo, const sheets::records::SheetItemRecord& item);

// The result of a nearest-point search.
struct NearestImage {
    float x = 0, y = 0;         // the point found; the query point when nothing was found
    float distance = 0;
    int pass = 0;               // 1 polyline, 2 point item, 3 circle or arc; 0 none
    long record = 0;            // the item's record; 0 none (or the polyline being drawn)
    float seg[4] = {0, 0, 0, 0};   // mode 3: the segment the point lies on
};

// FindNearestImagePoint: over the live image items of records 2..N, polylines first (and then the polyline
// being drawn, when it has 2 points or more), then point items (mode 2 only), then circles and arcs (their
// outlines, and a circle's centre). Mode 2 takes vertices, mode 3 the feet of the perpendicular that fall on a
// segment. A candidate wins only when strictly nearer than the best so far (bestDistance, lowered as it goes):
// of equal distances the first met wins. No other distance limit.
NearestImage FindNearestImagePoint(records::SheetItemFile& file, basedll::BaseCls& geo, float qx, float qy, int mode,
                                   float bestDistance = 1.1e37f, const ImagePoints* drawing = nullptr);

} // namespace sheets
