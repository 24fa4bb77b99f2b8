/*
 * Stores each drawing request at the end of one list instead of drawing it. An entry is stamped
 * with the pen, fill and row in force at that moment, then completed by the method that asked for
 * it, so later state changes leave earlier entries as they were.
 */
#include "drawing/RecordingSurface.h"

#include "drawing/DrawingHooks.h"

namespace drawing {

// The reference points into calls_ and may dangle after the next add, so callers fill the entry in
// at once.
RecordingSurface::Call& RecordingSurface::add(Op op, std::vector<PointW> points)
{
    Call c;
    c.op = op;
    c.pen = pen_;
    c.fill = fill_;
    c.pattern = pattern_;
    c.points = std::move(points);
    c.row = row_;
    calls_.push_back(std::move(c));
    return calls_.back();
}

void RecordingSurface::circle(PointW centre, double radius, bool filled)
{
    Call& c = add(Op::Circle, {centre});
    c.radius = radius;
    c.filled = filled;
}

// The bytes are copied because the view does not own them and the entry outlives the call.
void RecordingSurface::text(PointW p, std::string_view bytes, const SurfaceFont& font)
{
    Call& c = add(Op::Text, {p});
    c.text = std::string(bytes);
    c.font = font;
}

void RecordingSurface::markCircle(PointW centre, double radius, bool filled)
{
    Call& c = add(Op::MarkCircle, {centre});
    c.radius = radius;
    c.filled = filled;
}

void RecordingSurface::vectorText(ShxTextRequest& r)
{
    Call& c = add(Op::VectorText, {{r.x, r.y}});
    c.text = r.text;
    c.height = r.height;
    c.width = r.width;
    c.angle = r.rotation;
    c.strokeWidth = r.strokeWidth;
    c.textPen = r.pen;
    c.fontSlot = r.fontSlot;
    c.takesRoom = r.takesRoom;
}

void RecordingSurface::polylineScreen(const std::vector<QPointF>& points)
{
    add(Op::PolylineScreen, {}).screen = points;
}

void RecordingSurface::circleScreen(QPointF centre, double radius, bool filled)
{
    Call& c = add(Op::CircleScreen, {});
    c.screen = {centre};
    c.radius = radius;
    c.filled = filled;
}

void RecordingSurface::dotScreen(QPointF p) { add(Op::DotScreen, {}).screen = {p}; }

// Only the position is kept, as a screen point; the image is dropped.
void RecordingSurface::blit(const QImage&, QPoint at) { add(Op::Blit, {}).screen = {QPointF(at)}; }

// Returns copies in call order, which survive a reset: Clear, MoveTo, LineTo, Refresh gives
// MoveTo, LineTo.
std::vector<RecordingSurface::Call> RecordingSurface::drawCalls() const
{
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.op != Op::Clear && c.op != Op::Refresh) out.push_back(c);
    return out;
}

} // namespace drawing
