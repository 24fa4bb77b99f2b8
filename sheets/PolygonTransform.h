#pragma once
// The polygon transform of the images command: a figure (the points of an item) hangs on the cursor by a
// reference point and is moved, turned about the sheet origin (the next move brings it back under the cursor,
// so it turns about its reference point), scaled by a change of area in percent, or mirrored about a line.
// The geometry is kept apart from the interactive command so it can be checked on its own.
#include "sheets/ImageItems.h"

namespace basedll {
class BaseCls;
}

namespace sheets {

// Every point and the reference point moved so that the reference point lands on (x, y).
void MoveFigure(ImagePoints& pts, PolygonPoint& ref, float x, float y);
// Turned counter-clockwise by angle degrees about the sheet origin (0 leaves it as it is).
void RotateFigure(basedll::BaseCls& geo, ImagePoints& pts, PolygonPoint& ref, float angle);
// Scaled by sqrt(1 + percent / 100) about the sheet origin, so the area changes by percent. False (nothing
// changed) for a percentage below -99.
bool ScaleFigureByArea(ImagePoints& pts, PolygonPoint& ref, float percent);
// Mirrored about the line through a and b (a point when a equals b: a half turn about it).
void MirrorFigure(basedll::BaseCls& geo, ImagePoints& pts, PolygonPoint& ref, PolygonPoint a, PolygonPoint b);
// The centre of the figure's outline (edges from point 1 to point n, weighted by their length).
PolygonPoint FigureCentre(basedll::BaseCls& geo, const ImagePoints& pts);
// The vertex (mode 2) or the foot on an edge's line (mode 3) nearest to a point: index from 1, 0 none.
int NearestOnFigure(basedll::BaseCls& geo, const ImagePoints& pts, float x, float y, int mode, PolygonPoint& found);

// PolygonTransformCommand: the interactive sub-command. keep is toggled by tool 55 and handed back; key comes
// back 27 when the transform was given up. The points are changed in place.
void PolygonTransformCommand(ImagePoints& pts, int16_t& keep, int16_t& key, int32_t pen);

} // namespace sheets
