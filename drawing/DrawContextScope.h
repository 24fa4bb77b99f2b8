#pragma once
// Scoped settings of two program-wide switches: drw::Drawing.purpose (why a detail drawing draws: it stores its
// bars only when placing) and drw::Drawing.target (the target the kernel's vector texts and symbols stroke on). Each
// puts the value it found back when it goes, so a redraw in the middle of a command cannot leave the command
// drawing for the wrong purpose.
#include "drawing/DrawingGlobals.h"

namespace drw {

class ScopedDetailDrawContext {
public:
    explicit ScopedDetailDrawContext(DetailPurpose value) : saved_(Drawing.purpose) { Drawing.purpose = value; }
    ~ScopedDetailDrawContext() { Drawing.purpose = saved_; }
    ScopedDetailDrawContext(const ScopedDetailDrawContext&) = delete;
    ScopedDetailDrawContext& operator=(const ScopedDetailDrawContext&) = delete;

private:
    DetailPurpose saved_;
};

class ScopedDrawingTarget {
public:
    explicit ScopedDrawingTarget(DrawTarget value) : saved_(Drawing.target) { Drawing.target = value; }
    ~ScopedDrawingTarget() { Drawing.target = saved_; }
    ScopedDrawingTarget(const ScopedDrawingTarget&) = delete;
    ScopedDrawingTarget& operator=(const ScopedDrawingTarget&) = delete;

private:
    DrawTarget saved_;
};

} // namespace drw
