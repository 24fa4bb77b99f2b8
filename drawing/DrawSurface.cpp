#include "drawing/DrawSurface.h"

#include <algorithm>
#include <cmath>

namespace drw {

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
    const double em = (font.sizePoints > 0 ? font.sizePoints : 8) * 96.0 / 72.0;
    return {0.5 * em * static_cast<double>(bytes.size()), 1.25 * em};
}

void DrawSurface::ellipticArc(PointW centre, double rx, double ry, double a0, double a1, bool radiusLine)
{
    // About one point every 5 degrees, at least two.
    const double sweep = a1 - a0;
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (3.14159265358979 / 36))));
    std::vector<PointW> pts;
    if (radiusLine) pts.push_back(centre);
    for (int k = 0; k <= steps; ++k) {
        const double a = a0 + sweep * k / steps;
        pts.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    polyline(pts);
}

} // namespace drw
