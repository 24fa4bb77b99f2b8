#pragma once
// The measuring surface: draws nothing anywhere and only widens a box by the world points it is given (the box
// it was made with, else DrawnExtents; it is the surface of DrawingTarget 0). Screen-unit calls have no world
// meaning and are ignored.
//
// What takes room: every point of lines, polylines, filled polygons and pixels, a circle's whole box, and the
// insertion point of a text (a vector text unless it is marked as taking none). Ticks, the rings of bar marks,
// the dots of cut bars and break lines take none: a detail's frame is its outline, its dimension lines, its bars
// and where its texts begin.
#include "drawing/DrawSurface.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"

namespace drw {

class MeasuringSurface : public DrawSurface {
public:
    explicit MeasuringSurface(Extents* box = nullptr) : box_(box) {}
    Extents& box() const { return box_ ? *box_ : DrawnExtents; }

    void moveTo(PointW p) override { widen(p); }
    void lineTo(PointW p) override { widen(p); }
    void polyline(const std::vector<PointW>& points) override { for (const PointW& p : points) widen(p); }
    // The whole circle's box.
    void circle(PointW c, double r, bool) override
    {
        widen({c.x - r, c.y - r});
        widen({c.x + r, c.y + r});
    }
    void fillPolygon(const std::vector<PointW>& points) override { polyline(points); }
    void pixel(PointW p) override { widen(p); }
    void text(PointW p, std::string_view, const SurfaceFont&) override { widen(p); }
    void clear() override {}

    void tick(PointW, Tick) override {}
    void markCircle(PointW, double, bool) override {}
    void breakLine(const std::vector<PointW>&) override {}
    void vectorText(ShxTextRequest& r) override
    {
        if (r.takesRoom) widen({r.x, r.y});
    }
    Extents* measuredBox() override { return &box(); }

private:
    void widen(PointW p) const { box().extend(static_cast<float>(p.x), static_cast<float>(p.y)); }
    Extents* box_;
};

} // namespace drw
