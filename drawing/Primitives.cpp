/*
 * Draws lines, circles, arcs, points and markers on a DrawSurface, in world or screen coordinates.
 * A world primitive brings the pen number into range, optionally widens the drawn extents, sets
 * the pen and draws if there is a surface, and finally records itself if the context is listed and
 * the display list is recording. The screen line and point functions only draw, while
 * DrawPointMarker also converts its position to world coordinates for the extents and the record.
 * Each primitive sets its own pen before drawing, so none relies on the pen left by the one
 * before.
 */
#include "drawing/Primitives.h"

#include "drawing/DisplayList.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/Transforms.h"
#include "drawing/Pens.h"

#include <cmath>

namespace drawing {

namespace {

// Set while DrawPointMarker draws its strokes, so that DrawPolylineScreen leaves out its refresh
// and the marker asks for a single one at the end.
bool g_markerInProgress = false;

RasterMode ModeOf(int16_t rasterMode) { return rasterMode == 0 ? RasterMode::Copy : RasterMode::NotXor; }

// A number outside 1..255 takes the colour of pen 1 instead of indexing past the table.
platform::Color ColourOf(int32_t pen) { return PenColors[pen >= 1 && pen <= 255 ? pen : 1]; }

void WidenBy(const DrawContext& on, const std::vector<PointW>& points)
{
    if (!on.recordExtents) return;
    for (const PointW& p : points) ExtendExtents(static_cast<float>(p.x), static_cast<float>(p.y));
}

} // namespace

void ApplyPen(DrawSurface& surface, int32_t pen, int16_t rasterMode, int16_t lineType, float width)
{
    Pen p;
    p.number = pen;
    p.color = ColourOf(pen);
    p.widthMm = width;
    p.lineType = lineType;
    p.mode = ModeOf(rasterMode);
    surface.setPen(p);
}

void PenWidthToDrawWidth(float width, float& result) { result = static_cast<float>(ScreenLineWidth(width)); }

void ExtendExtents(float x, float y) { drawing::Drawing.drawnExtents.extend(x, y); }

// The caller's pen variable is clamped too, and the clamped number is the one recorded. Extents
// and recording work without a surface, so a picture can be measured or listed without being
// drawn. The raster mode is not recorded.
void DrawPolylineW(const DrawContext& on, const std::vector<PointW>& points, int16_t rasterMode, int32_t& pen,
                  int16_t lineType, float width)
{
    if (points.size() < 2) return;
    drawing::ChkColorIndex(pen);
    WidenBy(on, points);
    if (DrawSurface* s = on.surface) {
        ApplyPen(*s, pen, rasterMode, lineType, width);
        s->polyline(points);
        // In copy mode no refresh is requested here, so a caller drawing many lines can ask for
        // one itself.
        if (rasterMode != 0) s->refresh();
    }
    if (on.listed && IsDisplayListRecording()) RecordPrimitive(1, points, pen, lineType, width);
}

void DrawCircleW(const DrawContext& on, int16_t rasterMode, int32_t& pen, int16_t lineType, float x, float y,
                 float radius, float width, int16_t fill)
{
    drawing::ChkColorIndex(pen);
    if (on.recordExtents) {
        ExtendExtents(x, y);
        ExtendExtents(x + radius, y + radius);
    }
    if (DrawSurface* s = on.surface) {
        ApplyPen(*s, pen, rasterMode, lineType, width);
        if (fill > 0) {
            const FillPattern previous = s->fillPattern();
            s->setFillColor(ColourOf(pen));
            s->setFillPattern(FillPattern::Solid);
            s->circle({x, y}, std::fabs(radius), true);
            // The fill colour goes to that of the background pen, not to its earlier value, while
            // the pattern is put back as it was. A caller with its own fill colour must set it
            // again afterwards.
            s->setFillColor(PenColors[drawing::SheetView.backPen >= 1 && drawing::SheetView.backPen <= 255 ? drawing::SheetView.backPen : 255]);
            s->setFillPattern(previous);
        } else {
            s->circle({x, y}, std::fabs(radius), false);
        }
    }
    if (on.listed && IsDisplayListRecording())
        RecordMarkerOrCircle(fill > 0 ? 33 : 3, x, y, pen, lineType, width, 0, radius);
}

// Finds the centre of the circle through the points, relative to p1, then walks from p1 to p3 in
// steps of about 6 degrees. For (1,0), (0,1), (-1,0), det is 4, the centre (0,0) and the sweep
// 180, giving 30 steps and 31 points. p2 sets the circle and the direction but need not be among
// the points returned.
std::vector<PointW> ArcThroughThreePoints(PointW p1, PointW p2, PointW p3)
{
    const double ax = p2.x - p1.x, ay = p2.y - p1.y, bx = p3.x - p1.x, by = p3.y - p1.y;
    const double det = 2.0 * (ax * by - ay * bx);
    // det is four times the signed area of the triangle, so points nearly in line, or coinciding,
    // stop here before the division and come back as a plain polyline.
    if (std::fabs(det) <= 0.001) return {p1, p2, p3};
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
    const double cx = p1.x + (by * a2 - ay * b2) / det;
    const double cy = p1.y + (ax * b2 - bx * a2) / det;
    const double r = std::hypot(p1.x - cx, p1.y - cy);
    // Written as a negation so that a NaN radius is caught as well as zero.
    if (!(r > 0)) return {p1, p2, p3};
    const double pi = 3.14159265358979;
    auto angle = [&](PointW p) {
        double a = std::atan2(p.y - cy, p.x - cx) * 180.0 / pi;
        return a < 0 ? a + 360.0 : a;
    };
    const double a1 = angle(p1), a3 = angle(p3);
    // Counter-clockwise when point 2 lies on the left of the chord from point 1 to point 3.
    const double dir = det > 0 ? 1.0 : -1.0;
    double sweep = (a3 - a1) * dir;
    // Brings an arc that crosses angle 0 back into range: counter-clockwise from 350 to 20 gives
    // -330, which becomes 30.
    if (sweep < 0) sweep += 360.0;
    long steps = static_cast<long>(std::floor(sweep / 6.0 + 0.5));
    if (steps < 1) steps = 1;
    std::vector<PointW> out;
    out.reserve(static_cast<std::size_t>(steps) + 1);
    for (long i = 0; i <= steps; ++i) {
        const double a = (a1 + dir * sweep * static_cast<double>(i) / static_cast<double>(steps)) * pi / 180.0;
        out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    // The ends are set to the given points exactly, so rounding in the sine and cosine leaves no
    // gap to adjoining lines.
    out.front() = p1;
    out.back() = p3;
    return out;
}

// The arc is drawn, measured and recorded as an ordinary polyline, so the display list holds its
// points and not the three that define it.
void DrawArc3P(const DrawContext& on, float width, int16_t rasterMode, int32_t& pen, int16_t lineType, float x1,
               float y1, float x2, float y2, float x3, float y3)
{
    DrawPolylineW(on, ArcThroughThreePoints({x1, y1}, {x2, y2}, {x3, y3}), rasterMode, pen, lineType, width);
}

void DrawPointW(const DrawContext& on, float width, int16_t rasterMode, int32_t& pen, int16_t lineType, float x,
                float y)
{
    drawing::ChkColorIndex(pen);
    if (on.recordExtents) ExtendExtents(x, y);
    if (DrawSurface* s = on.surface) {
        ApplyPen(*s, pen, rasterMode, lineType, width);
        s->pixel({x, y});
    }
    if (on.listed && IsDisplayListRecording()) RecordVertex(4, 0, x, y, pen, lineType, width);
}

void DrawPolylineScreen(DrawSurface* on, const std::vector<QPointF>& points, int32_t& pen, int16_t lineType,
                        int16_t rasterMode)
{
    drawing::ChkColorIndex(pen);
    DrawSurface* s = on;
    if (!s || points.size() < 2) return;
    // Width 0 is passed on to the surface's pen; DrawPointMarker puts the earlier width back after
    // its strokes.
    ApplyPen(*s, pen, rasterMode, lineType, 0);
    s->polylineScreen(points);
    if (rasterMode != 0 && !g_markerInProgress) s->refresh();
}

void DrawPointScreen(DrawSurface* on, float width, int32_t& pen, int16_t lineType, int16_t rasterMode, float X,
                     float Y)
{
    drawing::ChkColorIndex(pen);
    DrawSurface* s = on;
    if (!s) return;
    ApplyPen(*s, pen, rasterMode, lineType, width);
    s->dotScreen(QPointF(X, Y));
}

void DrawPointMarker(DrawSurface* on, float X, float Y, int16_t rasterMode, int16_t lineType, int32_t& pen,
                     float& width, int16_t style, int16_t sizeFactor)
{
    if (width == 0) width = 0.1f;
    drawing::ChkColorIndex(pen);
    const float wx = ScreenToWorldX(X), wy = ScreenToWorldY(Y);
    if (drawing::Drawing.recordExtents == 1) ExtendExtents(wx, wy);
    // The destructor clears the flag on every way out, including the return without a surface and
    // an exception.
    struct MarkerFlag {
        MarkerFlag() { g_markerInProgress = true; }
        ~MarkerFlag() { g_markerInProgress = false; }
    } flag;
    const double f = sizeFactor > 0 ? sizeFactor : 1;
    const double g = sizeFactor > 0 ? 2.0 * sizeFactor : 2;
    // Recorded before the surface is looked at, so a marker is listed even when nothing is drawn,
    // in world coordinates and with its style number.
    if (IsDisplayListRecording()) RecordMarkerOrCircle(2, wx, wy, pen, lineType, width, style, 0);

    DrawSurface* s = on;
    if (!s) return;
    const Pen saved = s->pen();
    auto line = [&](std::vector<QPointF> pts) { DrawPolylineScreen(s, pts, pen, lineType, rasterMode); };
    auto ring = [&](double radius, bool filled) {
        ApplyPen(*s, pen, rasterMode, lineType, width);
        if (filled) {
            const FillPattern previous = s->fillPattern();
            s->setFillColor(ColourOf(pen));
            s->setFillPattern(FillPattern::Solid);
            s->circleScreen(QPointF(X, Y), radius, true);
            s->setFillColor(PenColors[drawing::SheetView.backPen >= 1 && drawing::SheetView.backPen <= 255 ? drawing::SheetView.backPen : 255]);
            s->setFillPattern(previous);
        } else {
            s->circleScreen(QPointF(X, Y), radius, false);
        }
    };
    switch (style) {
    case 1:
        line({{X - 30, Y}, {X + 30, Y}});
        line({{X, Y - 30}, {X, Y + 30}});
        break;
    case 7: ring(60, false); break;
    case 9: line({{X - 18, Y - 18}, {X + 18, Y - 18}, {X, Y + 18}, {X - 18, Y - 18}}); break;
    case 10: ring(45, true); break;
    case 11:
    case 22: ring(45, false); break;
    case 12: line({{X - 1, Y}, {X, Y + 1}, {X + 1, Y}}); break;
    // The only style that uses sizeFactor. The half size is f * g, so it grows with the square:
    // factor 3 gives 3 * 6 = 18, and 0 or less gives 2.
    case 15: {
        const double d = f * g;
        line({{X - d, Y - d}, {X + d, Y + d}});
        line({{X + d, Y - d}, {X - d, Y + d}});
        line({{X - d, Y}, {X + d, Y}});
        break;
    }
    case 17: DrawPointScreen(s, width, pen, lineType, rasterMode, X, Y); break;
    case 18: line({{X - 30, Y + 30}, {X + 30, Y - 30}}); break;
    case 19: line({{X - 60, Y}, {X + 60, Y}}); break;
    case 20: line({{X, Y - 60}, {X, Y + 60}}); break;
    case 21: line({{X - 30, Y - 30}, {X + 30, Y + 30}}); break;
    case 23: line({{X - 60, Y + 60}, {X, Y}, {X + 60, Y + 60}}); break;
    default: break;
    }
    // Only the width returns to its earlier value; colour, line type and raster mode stay as the
    // marker set them.
    Pen restored = s->pen();
    restored.widthMm = saved.widthMm;
    s->setPen(restored);
    if (rasterMode != 0) s->refresh();
}

} // namespace drawing
