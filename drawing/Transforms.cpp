#include "drawing/Transforms.h"

#include "platform/Units.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The points of a run, each mapped as ViewSnapshot::map maps it. A sheet's texts are strokes by the thousand, and
// their mapping was a fifth of a small sheet's redraw: with SSE2 two points go at once, each lane doing map's
// operations in map's order (the float divide, then the rounding, the divide and the rounding in double), so
// every pixel is the same to the bit. A pair with a value the quick rounding cannot take (beyond 2e9, not a
// number) is mapped point by point.
template <class XY>
void MapRun(const ViewSnapshot& v, std::size_t n, XY xy, std::vector<QPointF>& out)
{
    out.resize(n);
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128 mins = _mm_setr_ps(v.xmin, v.xmin, v.ymin, v.ymin);
    const __m128 scale = _mm_set1_ps(v.scale);
    const __m128 base = _mm_setr_ps(v.left, v.left, v.bottom, v.bottom);
    const __m128 minus = _mm_setr_ps(0.0f, 0.0f, -0.0f, -0.0f);   // y goes down: bottom + (-q) is bottom - q
    const __m128d shift = _mm_set1_pd(6755399441055744.0), limit = _mm_set1_pd(2.0e9);
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
    const __m128d tx = _mm_set1_pd(v.tx), ty = _mm_set1_pd(v.ty);
    auto inRange = [&](__m128d a) { return _mm_cmple_pd(_mm_and_pd(a, magnitude), limit); };
    for (; i + 2 <= n; i += 2) {
        const PointW a = xy(i), b = xy(i + 1);
        const __m128 f = _mm_movelh_ps(_mm_cvtpd_ps(_mm_setr_pd(a.x, b.x)), _mm_cvtpd_ps(_mm_setr_pd(a.y, b.y)));
        const __m128 screen = _mm_add_ps(base, _mm_xor_ps(_mm_div_ps(_mm_sub_ps(f, mins), scale), minus));
        const __m128d X = _mm_cvtps_pd(screen), Y = _mm_cvtps_pd(_mm_movehl_ps(screen, screen));
        const __m128d px = _mm_div_pd(_mm_sub_pd(_mm_add_pd(X, shift), shift), tx);
        const __m128d py = _mm_div_pd(_mm_sub_pd(_mm_add_pd(Y, shift), shift), ty);
        const __m128d ok = _mm_and_pd(_mm_and_pd(inRange(X), inRange(Y)), _mm_and_pd(inRange(px), inRange(py)));
        if (_mm_movemask_pd(ok) != 3) {
            out[i] = v.map(a.x, a.y);
            out[i + 1] = v.map(b.x, b.y);
            continue;
        }
        const __m128d wx = _mm_sub_pd(_mm_add_pd(px, shift), shift), wy = _mm_sub_pd(_mm_add_pd(py, shift), shift);
        out[i] = QPointF(_mm_cvtsd_f64(wx), _mm_cvtsd_f64(wy));
        out[i + 1] = QPointF(_mm_cvtsd_f64(_mm_unpackhi_pd(wx, wx)), _mm_cvtsd_f64(_mm_unpackhi_pd(wy, wy)));
    }
#endif
    for (; i < n; ++i) {
        const PointW p = xy(i);
        out[i] = v.map(p.x, p.y);
    }
}

} // namespace

void SheetViewMapping::mapSteps(const std::vector<PathStep>& steps, std::vector<QPointF>& out) const
{
    MapRun(ViewSnapshot{}, steps.size(), [&steps](std::size_t i) { return steps[i].p; }, out);
}

void SheetViewMapping::mapPoints(const std::vector<PointW>& points, std::vector<QPointF>& out) const
{
    MapRun(ViewSnapshot{}, points.size(), [&points](std::size_t i) { return points[i]; }, out);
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
