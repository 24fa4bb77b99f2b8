#pragma once
// A scoped setting of the program-wide drw::Drawing.purpose (why a detail drawing draws: it stores its bars only
// when placing). It puts the value it found back when it goes, so a redraw in the middle of a command cannot leave
// the command drawing for the wrong purpose.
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

} // namespace drw
