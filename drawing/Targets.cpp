#include "drawing/Targets.h"

#include "drawing/DrawingGlobals.h"
#include "drawing/MeasuringSurface.h"

#include <array>

namespace drw {

namespace {
MeasuringSurface g_measure;
std::array<DrawSurface*, 5> g_targets{&g_measure, nullptr, nullptr, nullptr, nullptr};

std::size_t Slot(DrawTarget target) { return static_cast<std::size_t>(static_cast<int16_t>(target)); }
} // namespace

DrawSurface* SheetPicture() { return g_targets[Slot(DrawTarget::SheetPicture)]; }
void SetSheetPicture(DrawSurface* surface) { g_targets[Slot(DrawTarget::SheetPicture)] = surface; }

DrawContext SheetPictureContext()
{
    DrawContext c;
    c.surface = SheetPicture();
    c.fontSlot = Fonts.defaultSlot;
    c.textWidth = Fonts.generalTextSizes[1];
    c.textHeight = Fonts.generalTextSizes[2];
    c.textSizeFactor = Drawing.textSizeFactor;
    c.drawScaleFactor = Drawing.drawScaleFactor;
    c.recordExtents = Drawing.recordExtents == 1;
    c.listed = true;
    return c;
}

void SetTargetSurface(DrawTarget target, DrawSurface* surface)
{
    if (target == DrawTarget::Measure || Slot(target) >= g_targets.size()) return;
    g_targets[Slot(target)] = surface;
}

DrawSurface* TargetSurface(DrawTarget target)
{
    if (Slot(target) >= g_targets.size()) return nullptr;
    return g_targets[Slot(target)];
}

DrawSurface* CurrentTargetSurface() { return TargetSurface(drw::Drawing.target); }

ScopedTarget::ScopedTarget(DrawTarget target, DrawSurface* surface) : target_(target), previous_(TargetSurface(target))
{
    SetTargetSurface(target, surface);
}

ScopedTarget::~ScopedTarget() { SetTargetSurface(target_, previous_); }

} // namespace drw
