#pragma once
// The view window of the sheet editor: reloaded from record 1 of the sheet file before every action, changed
// by a zoom window, a dynamic zoom (a pan) and find frame, and saved back.
#include "drawing/DrawingGlobals.h"

#include <cstdint>

namespace sheets {

// Reloads the sheet's windows, gives an unset sheet its default size and computes the view scale.
void ChkZoomOrFrame();

// Zoom kinds: 1 zoom window, 2 dynamic zoom, 3 zoom window for a caller that keeps its own window.
// key comes back 27 when the user cancelled, 13 when Enter chose the whole sheet, else 0.
void ZoomAndRedraw(int16_t kind, int16_t& key, drawing::WorldRect& window);

// True when two corners make an acceptable zoom window: not thinner than a line, diagonal at least 0.25.
bool AcceptZoomWindow(float x1, float y1, float x2, float y2);

// The whole drawing: redraws the sheet recording what is drawn and, when anything was drawn, shows and keeps
// its bounding box as the sheet rectangle and view window.
void FindFrame();

// Lets the user pick a window of the drawing with two points (rectangle band): key 27 for Escape (nothing
// else changes), 13 for Enter (the whole sheet window), else 0 with two corners that differ in X and in Y and
// lie at least 0.25 apart, ordered x1 < x2, y1 < y2. The view window and scale are as before afterwards.
void PickWindow(int16_t& key, float& x1, float& y1, float& x2, float& y2);

// Sets a pixel at every node of the snap grid (spacing sx, sy, turned by angle about the sheet's lower-left
// corner) inside the view window, in the pen colour; nothing for a spacing of 0. A colour equal to the screen's
// back pen becomes 7 (also in the caller's variable). Stops after a column when drawing::Redraw.stopRequest is 2.
void DrawSnapGrid(float sx, float sy, float angle, int32_t& colour);

// A refresh request of a Util item: posted to a waiting command (true), or nothing to post to (false).
bool PostRefreshRequest(drawing::RefreshRequest mode);

} // namespace sheets
