#pragma once
// Program-wide state of the drawing kernel and the sheet editor's view, read and written by every routine that
// draws, in four parts: the drawing context (where and why it draws), the sheet view, the redraw control and the
// fonts. Arrays that the program numbers from 1 keep element 0 unused.
#include <array>
#include <cstdint>
#include <string>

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

namespace drw {

// Where and why the routines that draw for several targets draw, and what they read while drawing.
struct DrawingContext {
    // 0 measuring, 1 the sheet editor's picture, 2 the plot device, 3 the bar editor's picture, 4 the printer page.
    int16_t target = 1;
    // Why a detail drawing draws: 1 place, 2 sheet redraw, 3 plot, 4 place beam sections, 5 column groups.
    int16_t purpose = 0;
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
    int16_t state = 0;         // 1 during a full redraw, 2 during a display-list replay
    int16_t stopRequest = 0;   // 2: the user asked to stop a redraw
    int16_t refresh = 0;       // 2 redraw all, 3 clear, 4 zoom window, 5 dynamic zoom, 0 nothing
};
inline RedrawControl Redraw;

// Vector-font names of slots 1..15 and the font of the last text drawn.
struct FontSet {
    std::array<std::string, 16> slotNames;
    std::string currentName;
};
inline FontSet Fonts;

} // namespace drw

// TYPEDSTATE-ALIASES: the former names, until every use is renamed.
inline int16_t& DrawingTarget = drw::Drawing.target;
inline int16_t& DetailDrawContext = drw::Drawing.purpose;
inline int16_t& RecordExtents = drw::Drawing.recordExtents;
inline Extents& DrawnExtents = drw::Drawing.drawnExtents;
inline AttributeTable& DrawAttributeTable = drw::Drawing.attributes;
inline float& TextSizeFactor = drw::Drawing.textSizeFactor;
inline float& DrawScaleFactor = drw::Drawing.drawScaleFactor;
inline ViewWindows& ViewWindow = drw::SheetView.window;
inline ScreenRect& ViewportRect = drw::SheetView.viewport;
inline float& ViewScale = drw::SheetView.scale;
inline SheetSizeData& SheetSize = drw::SheetView.sheetSize;
inline SheetFrameRect& SheetFrame = drw::SheetView.frame;
inline int32_t& ScreenBackPen = drw::SheetView.backPen;
inline int16_t& RedrawState = drw::Redraw.state;
inline int16_t& StopRequest = drw::Redraw.stopRequest;
inline int16_t& RefreshMode = drw::Redraw.refresh;
inline std::array<std::string, 16>& FontSlots = drw::Fonts.slotNames;
inline std::string& CurrentFontName = drw::Fonts.currentName;
