#pragma once
// Which surface each drawing target draws on. Surfaces are owned elsewhere (a widget, a printing routine, a
// plot writer, a test) and registered here while they live; a target with nothing registered draws nothing.
// The measuring target always has the measuring surface: measuring never puts anything on a screen.
#include "drawing/DrawContext.h"
#include "drawing/DrawSurface.h"
#include "drawing/DrawingGlobals.h"

#include <cstdint>

namespace drw {

// Whether a value names one of the targets (one made from a number out of their range names none).
constexpr bool IsTarget(DrawTarget target)
{
    return target >= DrawTarget::Measure && target <= DrawTarget::PrinterPage;
}

// The sheet editor's picture: what the kernel primitives draw on whatever drw::Drawing.target says.
DrawSurface* SheetPicture();
void SetSheetPicture(DrawSurface* surface);
// The editor's context on its picture as it stands (the picture may be none): listed, recording extents and
// sized as the editor holds them now.
DrawContext SheetPictureContext();

void SetTargetSurface(DrawTarget target, DrawSurface* surface);  // the measuring one cannot be replaced
DrawSurface* TargetSurface(DrawTarget target);                   // null when none is registered
DrawSurface* CurrentTargetSurface();                      // for drw::Drawing.target

// Registers a surface for a target for the life of the object, then puts the previous one back.
class ScopedTarget {
public:
    ScopedTarget(DrawTarget target, DrawSurface* surface);
    ~ScopedTarget();
    ScopedTarget(const ScopedTarget&) = delete;
    ScopedTarget& operator=(const ScopedTarget&) = delete;

private:
    DrawTarget target_;
    DrawSurface* previous_;
};

} // namespace drw
