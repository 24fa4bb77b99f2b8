/*
 * Draws the strokes, circles, ticks and break lines of the detail drawings by selecting a pen on
 * the surface and then making one drawing call. The pen is state held by the surface, so each
 * drawing step sets its own first and leaves it selected afterwards. Only the circle overload that
 * takes a context also touches the drawing's labels; the one that takes a bare surface leaves no
 * trace there.
 */
#include "details/DevicePrimitives.h"

#include "details/DetailText.h"
#include "drawing/Pens.h"
#include "platform/Numbers.h"

#include <cmath>

namespace details {

namespace {

// A tick in pen 1, solid: the picture's markers take that pen; a plotter strokes its own.
void Mark(drawing::DrawSurface& surface, float x, float y, drawing::Tick kind)
{
    surface.setPen(DetailPen(1, 1, 0, 0));
    surface.tick({x, y}, kind);
}

} // namespace

drawing::Pen DetailPen(int32_t pen, int16_t lineType, float width, int16_t drawMode)
{
    drawing::Pen p;
    p.number = pen;
    // A number outside 1..255 takes the colour of pen 1 but keeps its own number: pen 300 stays
    // 300.
    p.color = drawing::PenColors[pen >= 1 && pen <= 255 ? pen : 1];
    p.widthMm = width;
    p.lineType = lineType;
    p.mode = drawMode == 0 ? drawing::RasterMode::Copy : drawing::RasterMode::NotXor;
    return p;
}

void DrawPolylineOnDevice(drawing::DrawSurface& surface, const std::vector<drawing::PointW>& points, int16_t drawMode,
                          int32_t pen, int16_t lineType, float width)
{
    // Returning before setPen leaves the surface's current pen as it was.
    if (points.empty()) return;
    surface.setPen(DetailPen(pen, lineType, width, drawMode));
    surface.polyline(points);
}

void DrawCircleOnDevice(drawing::DrawSurface& surface, int16_t drawMode, int32_t pen, int16_t lineType, float x, float y,
                        float radius, float width, int16_t fill)
{
    (void)lineType;
    surface.setPen(DetailPen(pen, 0, width, drawMode));
    surface.markCircle({x, y}, radius, fill > 0);
}

void DrawCircleOnDevice(const DetailContext& ctx, int16_t drawMode, int32_t pen, int16_t lineType, float x, float y,
                        float radius, float width, int16_t fill)
{
    DrawCircleOnDevice(ctx.out(), drawMode, pen, lineType, x, y, radius, width, fill);
    // The labels take the next text after a ring as its number, so the mark must be drawn straight
    // after this call.
    if (fill <= 0 && ctx.labels) ctx.labels->ring(x, y, radius);
}

void DrawSlashMark(drawing::DrawSurface& surface, float x, float y) { Mark(surface, x, y, drawing::Tick::Slash); }
void DrawVeeMark(drawing::DrawSurface& surface, float x, float y) { Mark(surface, x, y, drawing::Tick::Vee); }
void DrawBackslashMark(drawing::DrawSurface& surface, float x, float y) { Mark(surface, x, y, drawing::Tick::Backslash); }
void DrawVerticalMark(drawing::DrawSurface& surface, float x, float y) { Mark(surface, x, y, drawing::Tick::Vertical); }
void DrawHorizontalMark(drawing::DrawSurface& surface, float x, float y) { Mark(surface, x, y, drawing::Tick::Horizontal); }

float EstimateTextWidth(const DetailContext& ctx, int16_t row, int32_t number)
{
    const float w = ctx.cell(row, 8), h = ctx.cell(row, 9);
    const float s = w >= h ? w : h;
    const float d = static_cast<float>(platform::IntText(number).size());
    // With sizes 0.2 and 0.3, s is 0.3: 7 gives 0.3, and 12 gives 2 x 0.3 / 2 + 0.06 = 0.36.
    return d == 1 ? s : d * s / 2 + 0.2f * s;
}

std::vector<drawing::PointW> BreakMarkPoints(float x, float yTop, float yBottom)
{
    // The steps run downwards, so yTop must be the larger: from 9 to 0, t is 3 and u is 1, giving
    // heights 9.3, 6, 5, 4, 3 and -0.3.
    const float t = std::fabs(yBottom - yTop) / 3, u = t / 3;
    const float y2 = yTop - t, y3 = y2 - u, y4 = y3 - u;
    return {{x, yTop + 0.3f}, {x, y2}, {x - 0.2f, y3}, {x + 0.2f, y4}, {x, yBottom + t}, {x, yBottom - 0.3f}};
}

void DrawBreakMark(drawing::DrawSurface& surface, float x, float yTop, float yBottom, int32_t pen)
{
    surface.setPen(DetailPen(pen, 1, 0.254f, 0));
    surface.breakLine(BreakMarkPoints(x, yTop, yBottom));
}

} // namespace details
