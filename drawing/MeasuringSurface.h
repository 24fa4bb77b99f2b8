#pragma once
// The measuring target (DrawingTarget 0): draws nothing anywhere and only widens a box by the world points it
// is given (DrawnExtents unless another box is named). Screen-unit calls have no world meaning and are ignored.
#include "drawing/DrawSurface.h"
#include "drawing/DrawingGlobals.h"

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

private:
    void widen(PointW p) const { box().extend(static_cast<float>(p.x), static_cast<float>(p.y)); }
    Extents* box_;
};

} // namespace drw
