#include "drawing/DrawingHooks.h"

namespace drw {

DrawingHooks& Hooks()
{
    static DrawingHooks hooks;
    return hooks;
}

void DrawKernelText(ShxTextRequest& request)
{
    if (request.text.empty() || request.height == 0 || request.width == 0) return;
    Hooks().drawShxText(request);
}

} // namespace drw
