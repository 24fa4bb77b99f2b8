#include "details/DetailText.h"

#include "BASEDLL/BaseCls.h"
#include "details/DevicePrimitives.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <memory>

namespace details {

namespace {

ScopedTextLog* g_log = nullptr;

BaseCls& Geometry()
{
    static std::unique_ptr<BaseCls> base = CreateBaseCls();
    return *base;
}

// The row goes to the plotter with its pen: the plotter gets its own pattern number; the polylines keep the
// stored type (DXF names it).
void SendToPlotter(DetailContext& ctx)
{
    drw::DrawSurface& s = ctx.out();
    s.setAttributeRow(ctx.row);
    s.commandPen(s.plotterLineType(ctx.lineType), ctx.pen, ctx.penWidth);
    SyncPlotState(ctx);
}

int16_t ClampSlot(int16_t slot) { return slot < 1 ? 1 : (slot > 15 ? 15 : slot); }

} // namespace

float AttributeCell(const DetailContext& ctx, int row, int column) { return ctx.cell(row, column); }

void SyncPlotState(const DetailContext& ctx) { ctx.out().setPlotterState(ctx.pen, ctx.lineType, ctx.row); }

void SelectLineAttributes(DetailContext& ctx, int16_t row)
{
    ctx.row = row;
    ctx.pen = rt::CLngClamped(ctx.cell(row, 2));
    ctx.penWidth = ctx.cell(row, 3);
    ctx.lineType = rt::CIntClamped(ctx.cell(row, 4));
    SendToPlotter(ctx);
    ctx.lineWidth = ctx.penWidth;
}

void SelectTextAttributes(DetailContext& ctx, int16_t row)
{
    ctx.row = row;
    ctx.pen = rt::CLngClamped(ctx.cell(row, 6));
    ctx.textWidth = ctx.cell(row, 8);
    ctx.textHeight = ctx.cell(row, 9);
    ctx.lineWidth = ctx.penWidth;
    SyncPlotState(ctx);
}

void MoveByOriginCode(int16_t code, float x, float y, float angle, const std::string& text, float w, float h,
                      bool rightToLeft, float& nx, float& ny)
{
    double ox = x, oy = y;
    // A text of no height takes no room (and its placement would divide by its height).
    if (h == 0) {
        nx = x;
        ny = y;
        return;
    }
    Geometry().LabelOriginLO(code, x, y, ox, oy, angle, text, w, h, 0, rightToLeft ? 1.0 : 0.0);
    nx = static_cast<float>(ox);
    ny = static_cast<float>(oy);
}

void DrawDetailText(DetailContext& ctx, const std::string& raw, float x, float y, int16_t originCode, bool takesRoom)
{
    const std::string text = rt::Trim(raw);
    const int16_t row = ctx.row;
    ctx.pen = rt::CLngClamped(ctx.cell(row, 6));
    ctx.penWidth = ctx.cell(row, 7);
    ctx.lineType = 0;
    ctx.textWidth = ctx.cell(row, 8);
    ctx.textHeight = ctx.cell(row, 9);
    SendToPlotter(ctx);
    // A row whose texts have no height shows none of them; the rest of the drawing goes on.
    if (ctx.textHeight == 0) return;
    const int16_t slot = ClampSlot(ctx.fontSlot);
    const bool rtl = slot == 2;
    float ix = x, iy = y;
    if (ctx.textPlaced != 1) MoveByOriginCode(originCode, x, y, ctx.textAngle, text, ctx.textWidth, ctx.textHeight, rtl, ix, iy);
    if (g_log) {
        TextLogEntry e;
        e.text = text;
        e.anchorX = x;
        e.anchorY = y;
        e.originCode = originCode;
        e.x = ix;
        e.y = iy;
        e.angle = ctx.textAngle;
        e.width = ctx.textWidth;
        e.height = ctx.textHeight;
        e.pen = ctx.pen;
        e.fontSlot = slot;
        e.row = ctx.row;
        e.measured = ctx.measuring();
        g_log->entries.push_back(e);
    }
    drw::ShxTextRequest r;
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
        MoveByOriginCode(anchorCode, anchorX, anchorY, 0, rt::Trim(label), ctx.textWidth, ctx.textHeight,
                         ClampSlot(ctx.fontSlot) == 2, lx, ly);
    const float r = EstimateTextWidth(ctx, row, mark);
    DrawCircleOnDevice(ctx.out(), 0, ctx.pen, 0, lx, ly + r, r, 0.1f, 0);
    PlaceDetailText(ctx, rt::IntText(mark), lx, ly + r, 0, 5, row);
    PlaceDetailText(ctx, label, lx + 0.3f, ly, 0, 11, row);
}

std::string PlainNumber(float v) { return rt::NumText(v); }

ScopedTextLog::ScopedTextLog() : previous_(g_log) { g_log = this; }
ScopedTextLog::~ScopedTextLog() { g_log = previous_; }

std::vector<TextLogEntry> ScopedTextLog::find(const std::string& s) const
{
    std::vector<TextLogEntry> out;
    for (const TextLogEntry& e : entries)
        if (e.text == s) out.push_back(e);
    return out;
}

} // namespace details
