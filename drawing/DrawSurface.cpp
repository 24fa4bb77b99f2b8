#include "drawing/DrawSurface.h"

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

} // namespace drw
