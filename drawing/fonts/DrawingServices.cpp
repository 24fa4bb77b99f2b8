// Vector text and symbols as the drawing kernel's services.
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/fonts/Symbols.h"
#include "drawing/fonts/VectorText.h"

namespace vfont {

void InstallDrawingHooks()
{
    drw::DrawingHooks& h = drw::Hooks();
    h.drawShxText = [](drw::ShxTextRequest& t) {
        DrawShxText(t.text, t.x, t.y, t.fontName, t.height, t.width, t.rotation, t.oblique, t.pen, t.rasterMode,
                    t.fontSlot, t.strokeWidth, t.target, t.surface);
        // The kernel's font name follows the slot a text was drawn in.
        if (t.fontSlot != -1) drw::Fonts.currentName = t.fontName;
    };
    h.checkSymbol = [](const std::string& folder, const std::string& name, float& baseX, float& baseY) {
        std::string n = name;
        return sym::CheckSymbolHeader(folder, n, baseX, baseY);
    };
    h.drawSymbolAt = [](const drw::SymbolPlacement& s) {
        sym::DrawSymbolAt(s.penFlag, s.rasterMode, s.pen, s.name, s.x, s.y, s.baseX, s.baseY, s.sizeFactor, s.angle,
                          s.scaleX, s.scaleY, 0);
    };
    h.redrawSymbolItems = [] {
        std::string last;
        sym::RedrawSymbolItems(last);
        return last;
    };
}

} // namespace vfont
