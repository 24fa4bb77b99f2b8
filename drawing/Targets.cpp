#include "drawing/Targets.h"

#include "drawing/DrawingGlobals.h"
#include "drawing/MeasuringSurface.h"

#include <array>

namespace drw {

namespace {
MeasuringSurface g_measure;
std::array<DrawSurface*, 5> g_targets{&g_measure, nullptr, nullptr, nullptr, nullptr};
} // namespace

DrawSurface* SheetPicture() { return g_targets[TargetSheetPicture]; }
void SetSheetPicture(DrawSurface* surface) { g_targets[TargetSheetPicture] = surface; }

void SetTargetSurface(int target, DrawSurface* surface)
{
    if (target <= TargetMeasure || target >= static_cast<int>(g_targets.size())) return;
    g_targets[target] = surface;
}

DrawSurface* TargetSurface(int target)
{
    if (target < 0 || target >= static_cast<int>(g_targets.size())) return nullptr;
    return g_targets[target];
}

DrawSurface* CurrentTargetSurface() { return TargetSurface(drw::Drawing.target); }

ScopedTarget::ScopedTarget(int target, DrawSurface* surface) : target_(target), previous_(TargetSurface(target))
{
    SetTargetSurface(target, surface);
}

ScopedTarget::~ScopedTarget() { SetTargetSurface(target_, previous_); }

} // namespace drw
