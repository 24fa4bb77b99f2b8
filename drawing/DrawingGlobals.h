#pragma once
// Program-wide state of the drawing kernel and the sheet editor's view, in four parts: the editor's drawing values
// (extents, attribute table, factors; never where or why a drawing draws), the sheet view, the redraw control and
// the fonts. Arrays that the program numbers from 1 keep element 0 unused.
#include <array>
#include <cstdint>
#include <string>

#include "drawing/FontSlots.h"

namespace drawing {

struct WorldRect {
    float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

// The sheet window and then the view window of the current sheet, world units (cm).
struct ViewWindows {
    WorldRect sheet;
    WorldRect view;
};

// Left, top, right, bottom of the drawing picture in screen units (twips, y downwards).
struct ScreenRect {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// A box widened by drawn points; reset() makes it empty.
struct Extents {
    float xmin = 1.7e30f, xmax = -1.7e30f, ymin = 1.7e30f, ymax = -1.7e30f;
    void reset() { *this = Extents(); }
    bool isEmpty() const { return xmin > xmax || ymin > ymax; }
    void extend(float x, float y)
    {
        if (x < xmin) xmin = x;
        if (x > xmax) xmax = x;
        if (y < ymin) ymin = y;
        if (y > ymax) ymax = y;
    }
    // Widened by a box made of points as extend() widens it by each of them (a box with nothing in it along an
    // axis leaves that axis as it is).
    void take(const Extents& b)
    {
        if (b.xmin < xmin) xmin = b.xmin;
        if (b.xmax > xmax) xmax = b.xmax;
        if (b.ymin < ymin) ymin = b.ymin;
        if (b.ymax > ymax) ymax = b.ymax;
    }
};

// Sheet length and width, an orientation value, then the left, right, top and bottom margins (cm).
struct SheetSizeData {
    float length = 0, width = 0, orientation = 0;
    float marginA = 0, marginB = 0, marginC = 0, marginD = 0;
};

// The drawing frame inside the sheet margins, world units.
struct SheetFrameRect {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// Rows 1..50, columns 1..9: 1 draw flag, 2 pen, 3 width mm, 4 line type, 5 text flag, 6 text pen,
// 7 text stroke width mm, 8 character width, 9 character height.
using AttributeTable = std::array<std::array<float, 10>, 51>;

// Why a detail drawing draws (drawing::DrawContext::purpose): Place and PlaceBeamSections while a Locate command places
// a detail, SheetRedraw for the sheet's redraw, Plot for a plot; ColumnGroups names the column design's layout. No
// drawing stores anything for any of them: what a placement stores is a step of the placing command.
enum class DetailPurpose : int16_t {
    None = 0, Place = 1, SheetRedraw = 2, Plot = 3, PlaceBeamSections = 4, ColumnGroups = 5
};

// The view change a command was asked for while it waited for input.
// Repaint: the command draws what it shows again without a redraw of the sheet.
enum class RefreshRequest : int16_t { None = 0, Repaint = 1, RedrawAll = 2, Clear = 3, ZoomWindow = 4, DynamicZoom = 5 };

// What the redraw of the sheet is doing.
enum class RedrawPhase : int16_t { Idle = 0, FullRedraw = 1, Replay = 2 };

// What the sheet editor's drawings read while drawing: whether they widen the drawn extents, the attribute table and
// the editor's factors. Where a drawing draws is never here: every drawing is handed its surface (drawing::DrawContext);
// why it draws is its passed context's purpose.
struct DrawingContext {
    int16_t recordExtents = 0;   // 1: drawing widens drawnExtents
    Extents drawnExtents;
    AttributeTable attributes{};
    float textSizeFactor = 1.0f;
    float drawScaleFactor = 1.0f;
};
inline DrawingContext Drawing;

// The sheet editor's view of the current sheet.
struct SheetViewState {
    ViewWindows window;
    ScreenRect viewport;
    float scale = 1.0f;   // world units per screen unit
    SheetSizeData sheetSize;
    SheetFrameRect frame;
    int32_t backPen = 255;
};
inline SheetViewState SheetView;

// A full redraw in progress, the user's stop and the view change a command was asked for.
struct RedrawControl {
    RedrawPhase state = RedrawPhase::Idle;
    int16_t stopRequest = 0;   // 1: another command was chosen while a command waited, 2: the user asked to stop
    RefreshRequest refresh = RefreshRequest::None;
};
inline RedrawControl Redraw;

// The fonts: drawing::Fonts (drawing/FontSlots.h).

} // namespace drawing
