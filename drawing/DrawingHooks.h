#pragma once
// Seams from the drawing kernel to parts built above it: the vector-text module and the project's title texts
// (the windows, such as the sheet editor's zoom and letting events through, are the host's: shell::SheetEditor). The vector fonts (drawing/fonts) sit above the kernel's surfaces, which hand them
// their texts (DrawSurface::vectorText, SheetPictureSurface, MeasuringSurface), so the text drawer stays the
// kernel's one seam for texts; the sheet redraw above calls symbols and located details directly.
// Each is a slot the owner fills once (at start-up or when its window opens); one called while empty tells the
// user which part is missing (shell::Slot), and what it would draw is left out.
#include "drawing/DrawingGlobals.h"
#include "shell/Slot.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace drawing {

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
    // Where its strokes go (null: nowhere; they still widen the extents and, listed, go into the display list).
    DrawSurface* surface = nullptr;
    // The surface is the sheet editor's picture: the strokes are also kept in the display list while a full redraw
    // records.
    bool listed = false;
    // Whether its strokes widen drawing::Drawing.drawnExtents (not told: as the editor records now).
    std::optional<bool> recordExtents;
    // The font name a text in a slot makes current (null: the editor's, drawing::Fonts.currentName).
    std::string* currentFont = nullptr;
    // False: a caption beside its title. Recorded for the tests only: a frame holds every text, so a measuring
    // surface gives it room all the same.
    bool takesRoom = true;
};

// The 19 texts of title-block fields as the project and the sheet drawn hold them (1-based arrays).
struct TitleFieldTexts {
    std::string companyName, companyAddress, companyTelFax;
    std::array<std::string, 9> titleLines;    // 1..8
    std::array<std::string, 3> dates;         // 1..2
    std::array<std::string, 4> headerLines;   // 1..3
    std::array<std::string, 4> sheetTitles;   // 1..3
};

struct DrawContext;

struct DrawingHooks {
    shell::Slot<void(ShxTextRequest&)> drawShxText{"drawShxText"};
    // Reads the project record again and gives its texts, with the titles (1..7) of the sheet the block is drawn
    // on: the editor's current sheet, or the one a plot reads for itself. Not a window, so not the host's: the
    // record's reader is the program's (app/ProjectRecord), above the redraw, which fills this at start-up.
    shell::Slot<TitleFieldTexts(const std::vector<std::string>& sheetTitles)> titleFieldTexts{"titleFieldTexts"};
};

DrawingHooks& Hooks();

// Hands a text to the vector-text module, which strokes it onto the request's own surface; with nothing installed
// the text is left out and the user is told.
void DrawKernelText(ShxTextRequest& request);
// Draws a text of the kernel in a context: on its surface (DrawSurface::vectorText, so a plot's surface writes it
// as its output wants it: strokes, a DXF text entity, or printed text under the strokes), widening the extents as
// the context records them and carrying the context's font. On the editor's listed picture (or with no surface)
// the strokes go to the context's surface and are kept in the display list while a full redraw records.
void DrawKernelText(const DrawContext& on, ShxTextRequest& request);

} // namespace drawing
