#pragma once
// Program-wide state of the drawing kernel and the sheet editor's view, read and written by every routine that
// draws. Arrays that the program numbers from 1 keep element 0 unused.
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

// Where the routines that draw for several targets draw: 0 measuring, 1 the sheet editor's picture, 2 the plot
// device, 3 the bar editor's picture, 4 the printer page.
inline int16_t DrawingTarget = 1;

inline ViewWindows ViewWindow;
inline ScreenRect ViewportRect;
inline float ViewScale = 1.0f;   // world units per screen unit

inline int16_t RecordExtents = 0;  // 1: drawing widens DrawnExtents
inline Extents DrawnExtents;

inline int16_t RedrawState = 0;    // 1 during a full redraw, 2 during a display-list replay
inline int16_t StopRequest = 0;    // 2: the user asked to stop a redraw
inline int16_t RefreshMode = 0;    // 2 redraw all, 3 clear, 4 zoom window, 5 dynamic zoom, 0 nothing
inline int16_t DetailDrawContext = 0; // 1 place, 2 sheet redraw, 3 plot, 4 place beam sections, 5 column groups

// Rows 1..50, columns 1..9: 1 draw flag, 2 pen, 3 width mm, 4 line type, 5 text flag, 6 text pen,
// 7 text stroke width mm, 8 character width, 9 character height.
using AttributeTable = std::array<std::array<float, 10>, 51>;
inline AttributeTable DrawAttributeTable{};

inline float TextSizeFactor = 1.0f;
inline float DrawScaleFactor = 1.0f;
inline int32_t ScreenBackPen = 255;

// Vector-font names of slots 1..15 and the font of the last text drawn.
inline std::array<std::string, 16> FontSlots;
inline std::string CurrentFontName;

inline SheetSizeData SheetSize;
inline SheetFrameRect SheetFrame;
