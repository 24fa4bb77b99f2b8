#pragma once
// The few drawing calls the grid needs: text, filled rectangles, lines and text measures on a surface that
// keeps what was drawn into it (nothing is repainted unless the grid draws it again). Units are the surface's
// own (pixels on screen); texts are code-page bytes.
#include "platform/Units.h"

#include <string>

namespace tables {

class GridSurface {
public:
    virtual ~GridSurface() = default;
    virtual double textWidth(const std::string& text) = 0;
    virtual double textHeight(const std::string& text) = 0;
    virtual double width() const = 0;
    virtual void clear(platform::Color back) = 0;
    virtual void fillRect(double x, double y, double w, double h, platform::Color color) = 0;
    // Text with its top-left corner at (x, y), drawn over what is there (the grid blanks cells itself).
    virtual void drawText(double x, double y, const std::string& text, platform::Color color) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, platform::Color color) = 0;
};

} // namespace tables
