#pragma once
// Seams to the parts of the suite that draw inside a sheet redraw but are built elsewhere: vector text, symbols,
// the located beam, column and footing details, the project's title texts and the sheet editor's zoom.
// Each is a slot the owner fills once (at start-up or when its window opens); one called while empty tells the
// user which part is missing (svc::Slot), and what it would draw is left out.
#include "shell/Slot.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace drw {

class DrawSurface;

// One text for the vector-text module, as the redraws hand it on.
struct ShxTextRequest {
    std::string text;          // code-page bytes
    float x = 0, y = 0;        // lower-left corner, world units
    std::string fontName;      // in and out: the module sets the font it used
    float height = 0, width = 0;
    float rotation = 0, oblique = 0;   // degrees
    int32_t pen = 1;
    int16_t rasterMode = 0;
    int16_t fontSlot = -1;     // -1: by fontName
    float strokeWidth = 0.254f;
    // Where its strokes go: a surface of its own, or (null) the surface of a drawing target (-1: drw::Drawing.target),
    // recorded in the display list at target 1 during a full redraw.
    DrawSurface* surface = nullptr;
    int16_t target = -1;
    // False: a caption beside its title. Recorded for the tests only: a frame holds every text, so a measuring
    // surface gives it room all the same.
    bool takesRoom = true;
};

// One symbol placed as the redraws place it.
struct SymbolPlacement {
    std::string name;
    int16_t penFlag = 0;       // 0: each element in its own pen
    int32_t pen = 1;
    int16_t rasterMode = 0;
    float x = 0, y = 0;        // insertion point
    float baseX = 0, baseY = 0;
    float sizeFactor = 1, angle = 0, scaleX = 1, scaleY = 1;
    int16_t frameFlag = 0;
};

// The 19 texts of title-block fields as the project and the current sheet hold them (1-based arrays).
struct TitleFieldTexts {
    std::string companyName, companyAddress, companyTelFax;
    std::array<std::string, 9> titleLines;    // 1..8
    std::array<std::string, 3> dates;         // 1..2
    std::array<std::string, 4> headerLines;   // 1..3
    std::array<std::string, 4> sheetTitles;   // 1..3
};

struct DrawingHooks {
    svc::Slot<void(ShxTextRequest&)> drawShxText{"drawShxText"};
    // Base point of a symbol file, false when it cannot be drawn.
    svc::Slot<bool(const std::string& symbolsPath, const std::string& name, float& baseX, float& baseY)> checkSymbol{
        "checkSymbol"};
    svc::Slot<void(const SymbolPlacement&)> drawSymbolAt{"drawSymbolAt"};
    // Every symbol item of the current sheet; returns the name of the last one.
    svc::Slot<std::string()> redrawSymbolItems{"redrawSymbolItems"};
    svc::Slot<void(int32_t pen)> redrawBeamElevations{"redrawBeamElevations"}, redrawBeamSections{"redrawBeamSections"},
        redrawColumnSections{"redrawColumnSections"}, redrawFootingSections{"redrawFootingSections"};
    svc::Slot<void(int16_t allSlabs, int32_t pen)> redrawMainRibSections{"redrawMainRibSections"};
    // Reads the project record again and gives its texts.
    svc::Slot<TitleFieldTexts()> titleFieldTexts{"titleFieldTexts"};
    // Lets pending window events through (the stop key) during a redraw. Left empty where there is no window:
    // then there are no events to let through, and nothing is missing from the drawing.
    std::function<void()> processEvents;
    // The sheet editor's interactive zoom: mode 1 window, 2 dynamic; key 27 when cancelled.
    svc::Slot<void(int16_t mode, int16_t& key)> zoomAndRedraw{"zoomAndRedraw"};
};

DrawingHooks& Hooks();

// Hands a text to the vector-text module; with nothing installed the text is left out and the user is told.
void DrawKernelText(ShxTextRequest& request);

} // namespace drw
