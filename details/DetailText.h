#pragma once
// The one text step of the detail drawings and the attribute selection around it, on the drawing's surface.
// Pens, widths, line types and text sizes come from the rows of the context's attribute table (the default set
// on the screen, the sheet's set during a plot):
//   columns 2 line pen, 3 line width, 4 line type, 6 text pen, 7 text pen width, 8 character width,
//   9 character height.
// A text is placed by BaseCls::LabelOriginLO (origin codes 1..19; slot 2 runs right to left) and handed to the
// surface as a vector text: a picture strokes it, a DXF plot writes a text entity, a measuring surface takes
// its moved insertion point only. Selecting a row also tells a plotter the row's pen and layer.
#include "details/DetailContext.h"

#include <cstdint>
#include <string>
#include <vector>

namespace details {

// A cell of the context's attribute table (row 1..50, column 1..9); 0 outside the table.
float AttributeCell(const DetailContext& ctx, int row, int column);
// Line attributes of a row: pen (column 2 rounded), width (3), line type (4 rounded); lineWidth = penWidth. A
// plotter is told the row (its layer) and commanded the pen and its own pattern of the line type.
void SelectLineAttributes(DetailContext& ctx, int16_t row);
// Text pen (column 6) and sizes (8, 9) for a circle drawn before its text; no pen is commanded;
// lineWidth = penWidth.
void SelectTextAttributes(DetailContext& ctx, int16_t row);

// Tells a plotter the context's pen and line type (which its marks and mark circles follow) and its row.
void SyncPlotState(const DetailContext& ctx);

// Draws one text (trimmed) at (x, y) with an origin code, in ctx.textAngle, with the text attributes of
// ctx.row. Right to left in font slot 2. takesRoom false marks a caption (see ShxTextRequest::takesRoom).
void DrawDetailText(DetailContext& ctx, const std::string& text, float x, float y, int16_t originCode,
                    bool takesRoom = true);
// Sets the angle and row, then DrawDetailText.
void PlaceDetailText(DetailContext& ctx, const std::string& text, float x, float y, float angle, int16_t originCode,
                     int16_t row, bool takesRoom = true);
// A bar mark in a circle followed by its label: the anchor is moved by the origin code as the label would be;
// the circle (radius EstimateTextWidth of the mark) stands on the moved point, the mark centred in it, the label
// 0.3 to the right (code 11).
void DrawMarkedLabel(DetailContext& ctx, float anchorX, float anchorY, int16_t anchorCode, const std::string& label,
                     int32_t mark, int16_t row);

// Where LabelOriginLO puts the insertion point of a text (character width w, height h).
void MoveByOriginCode(int16_t code, float x, float y, float angle, const std::string& text, float w, float h,
                      bool rightToLeft, float& nx, float& ny);

// A number in a text: the shortest digits, no leading blank, no zero before the point, no point for whole
// numbers ("20", "12.5", ".5", "-3").
std::string PlainNumber(float v);

// --- the text log (tests) -----------------------------------------------------------------------------------------

struct TextLogEntry {
    std::string text;           // trimmed, as drawn
    float anchorX = 0, anchorY = 0;   // the point given
    int16_t originCode = 0;
    float x = 0, y = 0;         // the insertion point after the origin code
    float angle = 0;
    float width = 0, height = 0;
    int32_t pen = 0;
    int16_t fontSlot = 1;
    int16_t row = 0;
    bool measured = false;      // drawn on a measuring surface
};

// While one lives, every text of the text step (on every surface, measuring too) is appended to its entries.
class ScopedTextLog {
public:
    ScopedTextLog();
    ~ScopedTextLog();
    ScopedTextLog(const ScopedTextLog&) = delete;
    ScopedTextLog& operator=(const ScopedTextLog&) = delete;
    std::vector<TextLogEntry> entries;
    // The entries whose text is s.
    std::vector<TextLogEntry> find(const std::string& s) const;

private:
    ScopedTextLog* previous_;
};

} // namespace details
