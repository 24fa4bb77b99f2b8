#pragma once
// Scoped settings of two program-wide switches: drw::Drawing.purpose (why a detail drawing draws: it stores its
// bars only when placing) and drw::Drawing.target (the target the kernel's vector texts and symbols stroke on). Each
// puts the value it found back when it goes, so a redraw in the middle of a command cannot leave the command
// drawing for the wrong purpose.
#include "drawing/DrawingGlobals.h"

#include <cstdint>

namespace drw {

class ScopedDetailDrawContext {
public:
    explicit ScopedDetailDrawContext(int16_t value) : saved_(drw::Drawing.purpose) { drw::Drawing.purpose = value; }
    ~ScopedDetailDrawContext() { drw::Drawing.purpose = saved_; }
    ScopedDetailDrawContext(const ScopedDetailDrawContext&) = delete;
    ScopedDetailDrawContext& operator=(const ScopedDetailDrawContext&) = delete;

private:
    int16_t saved_;
};

class ScopedDrawingTarget {
public:
    explicit ScopedDrawingTarget(int16_t value) : saved_(drw::Drawing.target) { drw::Drawing.target = value; }
    ~ScopedDrawingTarget() { drw::Drawing.target = saved_; }
    ScopedDrawingTarget(const ScopedDrawingTarget&) = delete;
    ScopedDrawingTarget& operator=(const ScopedDrawingTarget&) = delete;

private:
    int16_t saved_;
};

} // namespace drw
