/*
 * Gives a surface its inherited behaviour by reducing stroke runs, arcs, ticks, mark circles and
 * vector texts to simpler calls. Pen and fill are shared state, so a routine that needs other
 * values saves the current ones, sets its own through the virtual setters, draws and puts them
 * back. Derived surfaces therefore see both changes.
 */
#include "drawing/DrawSurface.h"

#include "drawing/DrawingHooks.h"
#include "drawing/Transforms.h"

#include <algorithm>
#include <cmath>

namespace drawing {

DashStyle DashStyleForLineType(int lineType)
{
    switch (lineType) {
    case 2: return DashStyle::Dash;
    case 3: return DashStyle::Dot;
    case 4: return DashStyle::DashDot;
    case 5: return DashStyle::DashDotDot;
    default: return DashStyle::Solid;
    }
}

int ScreenLineWidth(float widthMm) { return widthMm >= 0.5f ? 2 : 1; }

QSizeF DrawSurface::textExtent(std::string_view bytes, const SurfaceFont& font) const
{
    // A size of zero or less counts as 8 points. Three bytes at 8 points give em 10.67, so 16 wide
    // and 13.33 high.
    const double em = (font.sizePoints > 0 ? font.sizePoints : 8) * 96.0 / 72.0;
    return {0.5 * em * static_cast<double>(bytes.size()), 1.25 * em};
}

void DrawSurface::ellipticArc(PointW centre, double rx, double ry, double a0, double a1, bool radiusLine)
{
    // About one point every 5 degrees, at least two.
    const double sweep = a1 - a0;
    // The sign of the sweep is dropped only for the count: 42 degrees either way gives 9 steps and
    // 10 points, both ends included.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (3.14159265358979 / 36))));
    std::vector<PointW> pts;
    if (radiusLine) pts.push_back(centre);
    for (int k = 0; k <= steps; ++k) {
        const double a = a0 + sweep * k / steps;
        pts.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    polyline(pts);
}

int16_t TickMarkerStyle(Tick tick)
{
    switch (tick) {
    case Tick::Slash: return 18;
    case Tick::Backslash: return 21;
    case Tick::Vee: return 23;
    case Tick::Vertical: return 20;
    case Tick::Horizontal: return 19;
    }
    return 18;
}

std::vector<QPointF> TickFigure(Tick tick, double X, double Y)
{
    switch (tick) {
    case Tick::Slash: return {{X - 30, Y + 30}, {X + 30, Y - 30}};
    case Tick::Backslash: return {{X - 30, Y - 30}, {X + 30, Y + 30}};
    // Y grows downwards, so the arms hang below the spot.
    case Tick::Vee: return {{X - 60, Y + 60}, {X, Y}, {X + 60, Y + 60}};
    case Tick::Vertical: return {{X, Y - 60}, {X, Y + 60}};
    case Tick::Horizontal: return {{X - 60, Y}, {X + 60, Y}};
    }
    return {};
}

void DrawSurface::path(const std::vector<PathStep>& steps)
{
    for (const PathStep& s : steps) {
        if (s.down) lineTo(s.p);
        else moveTo(s.p);
    }
}

void DrawSurface::tick(PointW at, Tick kind)
{
    const Pen keep = pen();
    Pen thin = keep;
    thin.widthMm = 0;
    setPen(thin);
    polylineScreen(TickFigure(kind, WorldToScreenX(static_cast<float>(at.x)), WorldToScreenY(static_cast<float>(at.y))));
    setPen(keep);
}

// Negative means not set; zero is a set value.
float DrawSurface::tickSizeFactor() const { return tickSize_ < 0 ? Drawing.textSizeFactor : tickSize_; }

void DrawSurface::markCircle(PointW centre, double radius, bool filled)
{
    if (!filled) {
        circle(centre, std::fabs(radius), false);
        return;
    }
    const platform::Color fill = fillColor();
    const FillPattern pattern = fillPattern();
    setFillColor(pen().color);
    setFillPattern(FillPattern::Solid);
    circle(centre, std::fabs(radius), true);
    setFillColor(fill);
    setFillPattern(pattern);
}

void DrawSurface::vectorText(ShxTextRequest& request)
{
    // Works on a copy so the caller's surface pointer stays as it was. The one-argument
    // DrawKernelText goes straight to the hook; the one taking a context could call back into
    // here.
    ShxTextRequest r = request;
    r.surface = this;
    DrawKernelText(r);
    request.fontName = r.fontName;
}

} // namespace drawing
