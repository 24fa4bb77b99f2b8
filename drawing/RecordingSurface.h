#pragma once
// A target that draws nothing and keeps every call in order, with the pen and fill state it was made with.
// Tests install it where a picture, a printer page or a plotter would be and check what was asked.
#include "drawing/DrawSurface.h"

#include <string>
#include <vector>

namespace drw {

class RecordingSurface : public DrawSurface {
public:
    enum class Op {
        MoveTo, LineTo, Polyline, Circle, FillPolygon, Pixel, Text, PolylineScreen, CircleScreen, DotScreen,
        Clear, Refresh, Blit, SetClip, ClearClip
    };
    struct Call {
        Op op;
        Pen pen;
        rt::Color fill = 0;
        FillPattern pattern = FillPattern::Solid;
        std::vector<PointW> points;     // world calls
        std::vector<QPointF> screen;    // screen-unit calls
        double radius = 0;
        bool filled = false;
        std::string text;
        SurfaceFont font;               // text calls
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
    void setClip(PointW corner1, PointW corner2) override { add(Op::SetClip, {corner1, corner2}); }
    void clearClip() override { add(Op::ClearClip, {}); }

    const std::vector<Call>& calls() const { return calls_; }
    // Calls that put something on the surface (not refresh, clear or clip changes).
    std::vector<Call> drawCalls() const;
    void reset() { calls_.clear(); }

private:
    Call& add(Op op, std::vector<PointW> points);
    std::vector<Call> calls_;
};

} // namespace drw
