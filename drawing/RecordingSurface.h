#pragma once
// A target that draws nothing and keeps every call in order, with the pen and fill state it was made with and
// the attribute row it was last told (what a plot puts the call on). Tests install it where a picture, a printer
// page or a plotter would be and check what was asked. A run of strokes (path) is kept as the moves and lines it
// stands for; ticks, mark circles, break lines and vector texts are kept as they were asked, not as a picture
// would draw them.
#include "drawing/DrawSurface.h"

#include <string>
#include <vector>

namespace drawing {

class RecordingSurface : public DrawSurface {
public:
    enum class Op {
        MoveTo, LineTo, Polyline, Circle, FillPolygon, Pixel, Text, PolylineScreen, CircleScreen, DotScreen,
        Clear, Refresh, Blit, Tick, MarkCircle, BreakLine, VectorText
    };
    struct Call {
        Op op;
        Pen pen;
        platform::Color fill = 0;
        FillPattern pattern = FillPattern::Solid;
        std::vector<PointW> points;     // world calls
        std::vector<QPointF> screen;    // screen-unit calls
        double radius = 0;
        bool filled = false;
        std::string text;
        SurfaceFont font;               // text calls
        drawing::Tick tick = drawing::Tick::Slash;
        // Vector texts: the text, its insertion point (points), its sizes, angle, stroke width, pen, slot and
        // whether it takes room when measured.
        float height = 0, width = 0, angle = 0, strokeWidth = 0;
        int32_t textPen = 0;
        int16_t fontSlot = 0;
        bool takesRoom = true;
        int16_t row = 0;                // the attribute row told last (0 none)
    };

    void moveTo(PointW p) override { add(Op::MoveTo, {p}); }
    void lineTo(PointW p) override { add(Op::LineTo, {p}); }
    void polyline(const std::vector<PointW>& points) override { add(Op::Polyline, points); }
    void circle(PointW centre, double radius, bool filled) override;
    void fillPolygon(const std::vector<PointW>& points) override { add(Op::FillPolygon, points); }
    void pixel(PointW p) override { add(Op::Pixel, {p}); }
    void text(PointW p, std::string_view bytes, const SurfaceFont& font) override;
    void polylineScreen(const std::vector<QPointF>& points) override;
    void circleScreen(QPointF centre, double radius, bool filled) override;
    void dotScreen(QPointF p) override;
    void clear() override { add(Op::Clear, {}); }
    void refresh() override { add(Op::Refresh, {}); }
    void blit(const QImage&, QPoint at) override;
    void tick(PointW at, drawing::Tick kind) override { add(Op::Tick, {at}).tick = kind; }
    void markCircle(PointW centre, double radius, bool filled) override;
    void breakLine(const std::vector<PointW>& points) override { add(Op::BreakLine, points); }
    void vectorText(ShxTextRequest& request) override;
    void setAttributeRow(int16_t row) override { row_ = row; }

    const std::vector<Call>& calls() const { return calls_; }
    // Calls that put something on the surface (not refresh, clear or clip changes).
    std::vector<Call> drawCalls() const;
    void reset() { calls_.clear(); }

private:
    Call& add(Op op, std::vector<PointW> points);
    std::vector<Call> calls_;
    int16_t row_ = 0;
};

} // namespace drawing
