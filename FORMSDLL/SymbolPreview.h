#pragma once
// The picture of the symbol picker as plain geometry: the symbol's element records in, the lines, dots and
// circles of its preview out, in picture units (twips, y downwards), so it can be checked without a window.
#include "FORMSDLL/FORMSClS.h"
#include "platform/Record.h"

#include <cstdint>
#include <vector>

namespace formsdll {

struct PreviewPoint {
    double x = 0, y = 0;
};

// kind 1: connected lines through points; 2: one dot at points[0]; 3: a circle about points[0] of radius.
struct PreviewPrimitive {
    int kind = 1;
    std::vector<PreviewPoint> points;
    double radius = 0;
    int32_t pen = 1;        // the element's pen, 1..250
    int16_t lineType = 1;
};

struct PreviewView {
    double ss3 = 1;         // a scale applied to every symbol coordinate
    double dxy = 1;         // world units per picture unit
    double h = 1, v = 1;    // the horizontal and vertical factors
    double r = 0;           // rotation, degrees counter-clockwise
    double width = 1700, height = 1700;   // the picture, in its own units
};

// Record 1 is the header (window corners in points 1 and 2, insertion point in point 3); the others are the
// elements. Nothing is drawn for a header that is not live, a window narrower or lower than 1, or an all-zero
// window. The insertion point lands on the picture's centre; symbol lengths become picture units by 1 / dxy;
// coordinates are limited to +-32760 and radii to 32000.
QEZFORMS_EXPORT std::vector<PreviewPrimitive> SymbolPreview(const std::vector<platform::Record>& records,
                                                            const PreviewView& view);

} // namespace formsdll
