#include "details/DetailText.h"

#include "BASEDLL/BaseCls.h"
#include "BASEDLL/Formatting.h"
#include "details/DevicePrimitives.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/MeasuringSurface.h"
#include "drawing/fonts/VectorText.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <cmath>
#include <memory>

namespace details {

namespace {

basedll::BaseCls& Geometry()
{
    static std::unique_ptr<basedll::BaseCls> base = basedll::CreateBaseCls();
    return *base;
}

// The row goes to the plotter with its pen: the plotter gets its own pattern number; the polylines keep the
// stored type (DXF names it).
void SendToPlotter(DetailContext& ctx)
{
    drawing::DrawSurface& s = ctx.out();
    s.setAttributeRow(ctx.row);
    s.commandPen(s.plotterLineType(ctx.lineType), ctx.pen, ctx.penWidth);
    SyncPlotState(ctx);
}

int16_t ClampSlot(int16_t slot) { return slot < 1 ? 1 : (slot > 15 ? 15 : slot); }

} // namespace

void DetailLabels::reset()
{
    placer_.reset();
    rings_.clear();
    numberDue_ = false;
    labelDue_ = false;
    dueLabel_ = {};
    clear_ = 0;
}

void DetailLabels::ring(float x, float y, float radius)
{
    const float r = std::fabs(radius);
    rings_.push_back({x, y, r});
    numberDue_ = true;
    drawing::LabelRule fixed;
    fixed.across = false;
    fixed.slide = false;
    const float c = clear_ * r;
    boxes_.assign(1, {x - r - c, y - r - c, x + r + c, y + r + c});
    placer_.place(boxes_, fixed);
}

bool DetailLabels::ink(const std::string& text, float x, float y, float height, float width, float angle,
                       int16_t fontSlot, drawing::LabelBox& out) const
{
    // Stroked by the vector-text module itself, not through the kernel's text service, which a plot pass turns
    // into a writer of its file. Without the fonts nothing is stroked and nothing moves.
    drawing::Extents box;
    drawing::MeasuringSurface surface(&box);
    // Measuring the text is not drawing it: the drawn extents are left alone.
    std::string fontName;
    int16_t slot = fontSlot;
    drawing::fonts::DrawShxText(text, x, y, fontName, height, width, angle, 0, 1, 0, slot, 0, &surface, false, false);
    if (box.isEmpty()) return false;
    out = {box.xmin, box.ymin, box.xmax, box.ymax};
    return true;
}

drawing::LabelOffset DetailLabels::place(const std::string& text, float x, float y, float height, float width, float angle,
                                     int16_t fontSlot)
{
    // A mark's number, the text drawn right after its ring and centred in it, stands in its ring; its label stands
    // where mark() found room for it, and is kept there. Any other text keeps off every ring, a figure whose middle
    // falls inside another bar's ring included.
    const bool numberDue = numberDue_;
    numberDue_ = false;
    drawing::LabelBox b;
    if (!ink(text, x, y, height, width, angle, fontSlot, b)) return {};
    const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    if (numberDue && !rings_.empty() && std::hypot(cx - rings_.back().x, cy - rings_.back().y) < rings_.back().radius)
        return {};
    const double c = static_cast<double>(clear_) * std::fabs(height);
    const drawing::LabelBox room{b.left - c, b.top - c, b.right + c, b.bottom + c};
    auto near = [](double p, double q) { return std::fabs(p - q) < 1e-3; };
    if (labelDue_ && near(b.left, dueLabel_.left) && near(b.right, dueLabel_.right) && near(b.top, dueLabel_.top) &&
        near(b.bottom, dueLabel_.bottom)) {
        labelDue_ = false;
        drawing::LabelRule fixed;
        fixed.across = false;
        fixed.slide = false;
        boxes_.assign(1, room);
        placer_.place(boxes_, fixed, text);
        return {};
    }
    drawing::LabelRule rule;
    const double a = std::fmod(std::fabs(angle), 180.0);
    rule.turned = std::fabs(a - 90) < 1;
    boxes_.assign(1, room);
    return placer_.place(boxes_, rule, text);
}

drawing::LabelOffset DetailLabels::mark(float x, float y, float radius, const std::string& label, float labelX,
                                    float labelY, float height, float width, int16_t fontSlot, float angle)
{
    const float r = std::fabs(radius);
    const double c = static_cast<double>(clear_) * std::fabs(height);
    std::vector<drawing::LabelBox>& boxes = boxes_;
    boxes.assign(1, {x - r - c, y - r - c, x + r + c, y + r + c});
    drawing::LabelBox b;
    if (ink(label, labelX, labelY, height, width, angle, fontSlot, b))
        boxes.push_back({b.left - c, b.top - c, b.right + c, b.bottom + c});
    const std::string key = "mark " + label;
    drawing::LabelRule rule;
    rule.turned = std::fabs(std::fmod(std::fabs(angle), 180.0f) - 90) < 1;
    const drawing::LabelOffset o = placer_.place(boxes, rule, key);
    placer_.release(boxes, key);
    labelDue_ = boxes.size() > 1;
    if (labelDue_) dueLabel_ = b.moved(o.dx, o.dy);
    return o;
}

float AttributeCell(const DetailContext& ctx, int row, int column) { return ctx.cell(row, column); }

void SyncPlotState(const DetailContext& ctx) { ctx.out().setPlotterState(ctx.pen, ctx.lineType, ctx.row); }

void SelectLineAttributes(DetailContext& ctx, int16_t row)
{
    ctx.row = row;
    ctx.pen = platform::CLngClamped(ctx.cell(row, 2));
    ctx.penWidth = ctx.cell(row, 3);
    ctx.lineType = platform::CIntClamped(ctx.cell(row, 4));
    SendToPlotter(ctx);
    ctx.lineWidth = ctx.penWidth;
}

void SelectTextAttributes(DetailContext& ctx, int16_t row)
{
    ctx.row = row;
    ctx.pen = platform::CLngClamped(ctx.cell(row, 6));
    ctx.textWidth = ctx.cell(row, 8);
    ctx.textHeight = ctx.cell(row, 9);
    ctx.lineWidth = ctx.penWidth;
    SyncPlotState(ctx);
}

void OriginCodeRoomStart(int16_t code, float x, float y, float angle, const std::string& text, float w, float h,
                         float& nx, float& ny)
{
    double ox = x, oy = y;
    // A text of no height takes no room (and its placement would divide by its height).
    if (h != 0) Geometry().LabelOriginLO(code, x, y, ox, oy, angle, text, w, h, 0, 0.0);
    nx = static_cast<float>(ox);
    ny = static_cast<float>(oy);
}

void MoveByOriginCode(int16_t code, float x, float y, float angle, const std::string& text, float w, float h,
                      int16_t fontSlot, float& nx, float& ny)
{
    double ox = x, oy = y;
    // A text of no height takes no room (and its placement would divide by its height).
    if (h != 0) Geometry().LabelOriginLO(code, x, y, ox, oy, angle, text, w, h, 0, 0.0);
    if (h != 0 && drawing::fonts::SlotRunsRightToLeft(ClampSlot(fontSlot))) {
        // Its strokes run to the left of its start: it starts at the room's right end, its characters' widths
        // along its line, so that it covers the room a left-to-right text would and not what stands before it.
        const double run = static_cast<double>(text.size()) * static_cast<double>(w);
        const double a = static_cast<double>(angle) * 3.14159265358979 / 180.0;
        ox += run * std::cos(a);
        oy += run * std::sin(a);
    }
    nx = static_cast<float>(ox);
    ny = static_cast<float>(oy);
}

void DrawDetailText(DetailContext& ctx, const std::string& raw, float x, float y, int16_t originCode, bool takesRoom)
{
    const std::string text = platform::Trim(raw);
    const int16_t row = ctx.row;
    ctx.pen = platform::CLngClamped(ctx.cell(row, 6));
    ctx.penWidth = ctx.cell(row, 7);
    ctx.lineType = 0;
    ctx.textWidth = ctx.cell(row, 8);
    ctx.textHeight = ctx.cell(row, 9);
    SendToPlotter(ctx);
    // A row whose texts have no height shows none of them; the rest of the drawing goes on.
    if (ctx.textHeight == 0) return;
    const int16_t slot = ClampSlot(ctx.fontSlot);
    float ix = x, iy = y;
    if (ctx.textPlaced != 1) MoveByOriginCode(originCode, x, y, ctx.textAngle, text, ctx.textWidth, ctx.textHeight, slot, ix, iy);
    if (ctx.labels) {
        const drawing::LabelOffset o = ctx.labels->place(text, ix, iy, ctx.textHeight, ctx.textWidth, ctx.textAngle, slot);
        ix += static_cast<float>(o.dx);
        iy += static_cast<float>(o.dy);
    }
    drawing::ShxTextRequest r;
    r.text = text;
    r.x = ix;
    r.y = iy;
    r.height = ctx.textHeight;
    r.width = ctx.textWidth;
    r.rotation = ctx.textAngle;
    r.pen = ctx.pen;
    r.rasterMode = 0;
    r.fontSlot = slot;
    r.strokeWidth = ctx.lineWidth;
    r.takesRoom = takesRoom;
    // The font the text leaves current is the caller's context's: the editor's only when the editor draws.
    r.currentFont = ctx.draw.fontName.get();
    ctx.out().vectorText(r);
}

void PlaceDetailText(DetailContext& ctx, const std::string& text, float x, float y, float angle, int16_t originCode,
                     int16_t row, bool takesRoom)
{
    ctx.textAngle = angle;
    ctx.row = row;
    DrawDetailText(ctx, text, x, y, originCode, takesRoom);
}

void DrawMarkedLabel(DetailContext& ctx, float anchorX, float anchorY, int16_t anchorCode, const std::string& label,
                     int32_t mark, int16_t row)
{
    SelectTextAttributes(ctx, row);
    ctx.textAngle = 0;
    float lx = anchorX, ly = anchorY;
    if (ctx.textPlaced != 1)
        MoveByOriginCode(anchorCode, anchorX, anchorY, 0, platform::Trim(label), ctx.textWidth, ctx.textHeight,
                         ClampSlot(ctx.fontSlot), lx, ly);
    const float r = EstimateTextWidth(ctx, row, mark);
    const drawing::LabelOffset o = MarkOffset(ctx, lx, ly, r, label, row);
    lx += static_cast<float>(o.dx);
    ly += static_cast<float>(o.dy);
    DrawCircleOnDevice(ctx, 0, ctx.pen, 0, lx, ly + r, r, 0.1f, 0);
    PlaceDetailText(ctx, platform::IntText(mark), lx, ly + r, 0, 5, row);
    PlaceDetailText(ctx, label, lx + 0.3f, ly, 0, 11, row);
}

drawing::LabelOffset MarkOffset(const DetailContext& ctx, float x, float y, float r, const std::string& raw, int16_t row)
{
    if (!ctx.labels) return {};
    const std::string label = platform::Trim(raw);
    const float w = ctx.cell(row, 8), h = ctx.cell(row, 9);
    if (h == 0) return {};
    const int16_t slot = ClampSlot(ctx.fontSlot);
    float lx = x + 0.3f, ly = y;
    if (ctx.textPlaced != 1) MoveByOriginCode(11, x + 0.3f, y, 0, label, w, h, slot, lx, ly);
    return ctx.labels->mark(x, y + r, r, label, lx, ly, h, w, slot);
}

drawing::LabelOffset MarkOffsetAt(const DetailContext& ctx, float ringX, float ringY, float r, const std::string& raw,
                              float labelX, float labelY, float angle, int16_t originCode, int16_t row)
{
    if (!ctx.labels) return {};
    const std::string label = platform::Trim(raw);
    const float w = ctx.cell(row, 8), h = ctx.cell(row, 9);
    if (h == 0) return {};
    const int16_t slot = ClampSlot(ctx.fontSlot);
    float lx = labelX, ly = labelY;
    if (ctx.textPlaced != 1) MoveByOriginCode(originCode, labelX, labelY, angle, label, w, h, slot, lx, ly);
    return ctx.labels->mark(ringX, ringY, r, label, lx, ly, h, w, slot, angle);
}

std::string PlainNumber(float v) { return platform::NumText(v); }

std::string SpacingText(float spacing)
{
    if (!std::isfinite(spacing)) return PlainNumber(spacing);
    return PlainNumber(static_cast<float>(std::round(static_cast<double>(spacing) * 100.0) / 100.0));
}

std::string StirrupSpacingText(float spacing)
{
    if (!std::isfinite(spacing)) return PlainNumber(spacing);
    // The shear window and the beam's calculation sheet show a spacing in a field of one decimal, the digits past
    // it cut; the drawing shows the same digits, a whole number without its ".0".
    std::string out;
    basedll::AppendNumberByMask(out, spacing, "###.#");
    out = platform::Trim(out);
    if (out.size() > 2 && out.compare(out.size() - 2, 2, ".0") == 0) out.resize(out.size() - 2);
    return out;
}

} // namespace details
