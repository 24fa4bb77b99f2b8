#pragma once
// The current sheet's size, drawing frame and windows. They belong to the drawing kernel's program-wide
// state; where that header is not part of the tree, the same definitions stand here so the shell's sheet and
// project-record services build on their own.
#if __has_include("drawing/DrawingGlobals.h")
#include "drawing/DrawingGlobals.h"
#else
#include <cstdint>

struct WorldRect {
    float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

// The sheet window and then the view window of the current sheet, world units (cm).
struct ViewWindows {
    WorldRect sheet;
    WorldRect view;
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

inline ViewWindows ViewWindow;
inline SheetSizeData SheetSize;
inline SheetFrameRect SheetFrame;
#endif
