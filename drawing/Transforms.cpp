#include "drawing/Transforms.h"

#include "platform/Units.h"

#include <cmath>

namespace drawing {

namespace {
float Scale()
{
    if (drawing::SheetView.scale == 0) drawing::SheetView.scale = 1;
    return drawing::SheetView.scale;
}
} // namespace

long RoundEven(double v)
{
    if (!std::isfinite(v)) return 0;
    if (v > 2.0e9) return 2000000000L;
    if (v < -2.0e9) return -2000000000L;
    return static_cast<long>(std::nearbyint(v));
}

long TwipsToPixelX(double twips) { return RoundEven(twips / platform::TwipsPerPixelX()); }
long TwipsToPixelY(double twips) { return RoundEven(twips / platform::TwipsPerPixelY()); }

float WorldToScreenX(float x) { return drawing::SheetView.viewport.left + (x - drawing::SheetView.window.view.xmin) / Scale(); }
float WorldToScreenY(float y) { return drawing::SheetView.viewport.bottom - (y - drawing::SheetView.window.view.ymin) / Scale(); }
float ScreenToWorldX(float X) { return drawing::SheetView.window.view.xmin + (X - drawing::SheetView.viewport.left) * Scale(); }
float ScreenToWorldY(float Y) { return drawing::SheetView.window.view.ymin + (drawing::SheetView.viewport.bottom - Y) * Scale(); }
float WorldToPixels(float length) { return length / Scale(); }

void CalcViewScale(float xmin, float ymin, float xmax, float ymax, float& scale)
{
    const float w = std::fabs(drawing::SheetView.viewport.right - drawing::SheetView.viewport.left);
    const float h = std::fabs(drawing::SheetView.viewport.bottom - drawing::SheetView.viewport.top);
    // A picture of no size gives no ratio in that direction rather than a division by zero.
    const float sx = w > 0 ? (xmax - xmin) / w : 0;
    const float sy = h > 0 ? (ymax - ymin) / h : 0;
    scale = sx > sy ? sx : sy;
}

void CalcViewScale()
{
    CalcViewScale(drawing::SheetView.window.view.xmin, drawing::SheetView.window.view.ymin, drawing::SheetView.window.view.xmax, drawing::SheetView.window.view.ymax, drawing::SheetView.scale);
}

QPointF SheetViewMapping::worldToDevice(double x, double y) const
{
    const long X = RoundEven(WorldToScreenX(static_cast<float>(x)));
    const long Y = RoundEven(WorldToScreenY(static_cast<float>(y)));
    return QPointF(TwipsToPixelX(X), TwipsToPixelY(Y));
}

namespace {

// RoundEven for a value inside +-2e9: adding and taking away 1.5 x 2^52 leaves the nearest whole number, a half
// going to the even one, as the rounding of the arithmetic does.
inline double Whole(double v)
{
    if (!(std::fabs(v) <= 2.0e9)) return static_cast<double>(RoundEven(v));
    constexpr double shift = 6755399441055744.0;
    return (v + shift) - shift;
}

} // namespace

namespace {

// The view read once for a run of points, each mapped as WorldToScreenX/Y, RoundEven and TwipsToPixelX/Y map it.
struct ViewSnapshot {
    float left = drawing::SheetView.viewport.left, bottom = drawing::SheetView.viewport.bottom;
    float xmin = drawing::SheetView.window.view.xmin, ymin = drawing::SheetView.window.view.ymin, scale = Scale();
    double tx = platform::TwipsPerPixelX(), ty = platform::TwipsPerPixelY();
    QPointF map(double x, double y) const
    {
        const float X = left + (static_cast<float>(x) - xmin) / scale;
        const float Y = bottom - (static_cast<float>(y) - ymin) / scale;
        return QPointF(Whole(Whole(X) / tx), Whole(Whole(Y) / ty));
    }
};

} // namespace

void SheetViewMapping::mapSteps(const std::vector<PathStep>& steps, std::vector<QPointF>& out) const
{
    const ViewSnapshot v;
    out.resize(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) out[i] = v.map(steps[i].p.x, steps[i].p.y);
}

void SheetViewMapping::mapPoints(const std::vector<PointW>& points, std::vector<QPointF>& out) const
{
    const ViewSnapshot v;
    out.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) out[i] = v.map(points[i].x, points[i].y);
}

double SheetViewMapping::worldLengthToDevice(double length) const
{
    return WorldToPixels(static_cast<float>(length)) / platform::TwipsPerPixelX();
}

QPointF SheetViewMapping::screenToDevice(double X, double Y) const
{
    return QPointF(TwipsToPixelX(X), TwipsToPixelY(Y));
}

double SheetViewMapping::screenLengthToDevice(double length) const { return length / platform::TwipsPerPixelX(); }

PaperMapping::PaperMapping(double dotsPerInchX, double dotsPerInchY, double originX, double originY, double scale,
                           double offsetX, double offsetY)
    : dpcX_(dotsPerInchX / 2.54), dpcY_(dotsPerInchY / 2.54), originX_(originX), originY_(originY), scale_(scale),
      offsetX_(offsetX), offsetY_(offsetY), dpiX_(dotsPerInchX), dpiY_(dotsPerInchY)
{
}

QPointF PaperMapping::worldToDevice(double x, double y) const
{
    return QPointF(offsetX_ + (x - originX_) * scale_ * dpcX_, offsetY_ - (y - originY_) * scale_ * dpcY_);
}

double PaperMapping::worldLengthToDevice(double length) const { return length * scale_ * dpcX_; }

QPointF PaperMapping::screenToDevice(double X, double Y) const
{
    return QPointF(offsetX_ + X * dpiX_ / 1440.0, offsetY_ + Y * dpiY_ / 1440.0);
}

double PaperMapping::screenLengthToDevice(double length) const { return length * dpiX_ / 1440.0; }

} // namespace drawing
