#pragma once
// Which surface each drw::Drawing.target draws on. Surfaces are owned elsewhere (a widget, a printing routine, a
// plot writer, a test) and registered here while they live; a target with nothing registered draws nothing.
// Target 0 is always the measuring surface: measuring never puts anything on a screen.
#include "drawing/DrawSurface.h"

namespace drw {

constexpr int TargetMeasure = 0, TargetSheetPicture = 1, TargetPlotDevice = 2, TargetBarEditor = 3,
              TargetPrinterPage = 4;

// The sheet editor's picture (target 1): what the kernel primitives draw on whatever drw::Drawing.target says.
DrawSurface* SheetPicture();
void SetSheetPicture(DrawSurface* surface);

void SetTargetSurface(int target, DrawSurface* surface);  // target 0 cannot be replaced
DrawSurface* TargetSurface(int target);                   // null when none is registered
DrawSurface* CurrentTargetSurface();                      // for drw::Drawing.target

// Registers a surface for a target for the life of the object, then puts the previous one back.
class ScopedTarget {
public:
    ScopedTarget(int target, DrawSurface* surface);
    ~ScopedTarget();
    ScopedTarget(const ScopedTarget&) = delete;
    ScopedTarget& operator=(const ScopedTarget&) = delete;

private:
    int target_;
    DrawSurface* previous_;
};

} // namespace drw
