#pragma once
// Thin solid lines written straight into the 32-bit pixels of an image, the way the raster painter draws them
// with an aliased solid pen one pixel wide, no transform and no clip beyond the image: the same pixels, without
// the painter's cost for every call (a sheet's picture is tens of thousands of short lines).
//
//   drawing::LineWriter w(reinterpret_cast<uint32_t*>(image.bits()), image.bytesPerLine() / 4, image.width(),
//                     image.height());
//   w.setColor(0xff000000u);           // opaque black
//   w.line({0, 0}, {10, 4});           // as QPainter::drawLine
//   w.polyline(points, count);         // as QPainter::drawPolyline
//
// A line is stepped along its longer axis in 26.6 fixed point after a rough clip to the image and one pixel
// around it; the painter's rules for where lines meet are kept: a pixel shared by two lines of one polyline is
// written once, a corner the stepping would leave open is filled, a line that turns back is lengthened by half a
// pixel, and points too close to draw a pixel are skipped without moving the start of the next line.
#include <QPointF>
#include <cstdint>

namespace drawing {

class LineWriter {
public:
    LineWriter() = default;
    // pixelsPerLine: the distance between rows, in pixels.
    LineWriter(uint32_t* pixels, int pixelsPerLine, int width, int height);

    bool isValid() const { return pixels_ != nullptr; }
    uint32_t* pixels() const { return pixels_; }
    // The 32-bit value written (0xAARRGGBB; opaque colours only).
    void setColor(uint32_t argb) { color_ = argb; }

    // One line on its own: QPainter::drawLine.
    void line(QPointF a, QPointF b);
    // Open or closed (last point on the first) polyline: QPainter::drawPolyline.
    void polyline(const QPointF* points, int count);

private:
    enum Direction : uint8_t { NoDirection = 0, Down = 1, Up = 2, Right = 4, Left = 8, VerticalDirs = 3, HorizontalDirs = 12 };
    static constexpr int NoPixel = INT32_MIN;

    void begin();
    bool clip(double& x1, double& y1, double& x2, double& y2);
    bool stroke(double x1, double y1, double x2, double y2);
    void endOfClosed(double x1, double y1, double x2, double y2);
    void put(int x, int y)
    {
        if (static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(height_))
            pixels_[static_cast<std::ptrdiff_t>(y) * ppl_ + x] = color_;
    }

    uint32_t* pixels_ = nullptr;
    int ppl_ = 0, width_ = 0, height_ = 0;
    uint32_t color_ = 0xff000000u;
    // The rough clip: the image and one pixel around it (two on the far sides).
    double xmin_ = 0, xmax_ = 0, ymin_ = 0, ymax_ = 0;
    // The stepping state of one painter call: the last pixel written, the direction it was stepped in and
    // whether that line was nearly along an axis.
    int lastX_ = NoPixel, lastY_ = NoPixel;
    Direction lastDir_ = NoDirection;
    bool lastAxisAligned_ = false;
};

} // namespace drawing
