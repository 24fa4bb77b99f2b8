// Vector text as the drawing kernel's service.
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/fonts/VectorText.h"

namespace drawing::fonts {

void InstallDrawingHooks()
{
    drawing::DrawingHooks& h = drawing::Hooks();
    h.drawShxText = [](drawing::ShxTextRequest& t) {
        DrawShxText(t.text, t.x, t.y, t.fontName, t.height, t.width, t.rotation, t.oblique, t.pen, t.rasterMode,
                    t.fontSlot, t.strokeWidth, t.surface, t.listed, t.recordExtents);
        // The kernel's font name follows the slot a text was drawn in.
        if (t.fontSlot != -1) *(t.currentFont ? t.currentFont : &drawing::Fonts.currentName) = t.fontName;
    };
}

} // namespace drawing::fonts
