#pragma once
// The measuring surface: draws nothing anywhere and only widens a box by the world points it is given (the box
// it was made with, else drawing::Drawing.drawnExtents; it is the surface of the measuring target). Screen-unit calls have no world
// meaning and are ignored.
//
// What takes room: everything a detail draws, so that the frame measured from it holds the whole detail and a
// detail placed beside it does not overprint it: every point of lines, polylines, filled polygons, pixels and
// break lines, the whole box of a circle, a bar mark's ring and a cut bar's dot, the strokes of a tick as a plot
// draws them (sized by its tick-size factor), and the whole box of a vector text (its characters' widths by its
// height, turned by its angle about its insertion point). A surface font's text takes its insertion point.
#include "drawing/DrawSurface.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"

#include <cmath>
#include <utility>

namespace drawing {

class MeasuringSurface : public DrawSurface {
public:
    explicit MeasuringSurface(Extents* box = nullptr) : box_(box) {}
    Extents& box() const { return box_ ? *box_ : drawing::Drawing.drawnExtents; }

    void moveTo(PointW p) override { widen(p); }
    void lineTo(PointW p) override { widen(p); }
    void polyline(const std::vector<PointW>& points) override { for (const PointW& p : points) widen(p); }
    // Moves and lines alike widen the box: a text's strokes take it in one loop.
    void path(const std::vector<PathStep>& steps) override
    {
        Extents& b = box();
        for (const PathStep& s : steps) b.extend(static_cast<float>(s.p.x), static_cast<float>(s.p.y));
    }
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

    void tick(PointW at, Tick kind) override
    {
        // A plotter's tick reaches 10 units of 2.1 x the text-size factor (a level one 20 of 1.7) each way, at 400 units
        // a cm.
        const double reach = (kind == Tick::Horizontal ? 34.0 : 21.0) * tickSizeFactor() / 400.0;
        circle(at, reach, false);
    }
    void markCircle(PointW c, double r, bool filled) override { circle(c, r, filled); }
    void breakLine(const std::vector<PointW>& points) override { polyline(points); }
    void vectorText(ShxTextRequest& r) override
    {
        // The text's own strokes, as every surface that draws it strokes them: a text's box is what the font
        // draws, wide letters, descenders and all. Without the vector-text module, or when the font draws
        // nothing, the box of its characters' widths by its height, turned about the insertion point.
        if (Hooks().drawShxText.ready()) {
            Extents ink;
            MeasuringSurface strokes(&ink);
            // Measuring is not drawing: the editor's drawn extents are left alone.
            if (!r.recordExtents) r.recordExtents = false;
            strokes.DrawSurface::vectorText(r);
            if (!ink.isEmpty()) {
                box().extend(ink.xmin, ink.ymin);
                box().extend(ink.xmax, ink.ymax);
                return;
            }
        }
        const double w = static_cast<double>(r.width) * static_cast<double>(r.text.size()), h = r.height;
        const double a = r.rotation * 3.14159265358979 / 180.0, c = std::cos(a), s = std::sin(a);
        for (const auto& [u, v] : {std::pair{0.0, 0.0}, std::pair{w, 0.0}, std::pair{w, h}, std::pair{0.0, h}})
            widen({r.x + u * c - v * s, r.y + u * s + v * c});
    }
    Extents* measuredBox() override { return &box(); }
    Extents* pathBox() override { return &box(); }

private:
    void widen(PointW p) const { box().extend(static_cast<float>(p.x), static_cast<float>(p.y)); }
    Extents* box_;
};

} // namespace drawing
