#pragma once
// The one text step of the detail drawings and the attribute selection around it, on the drawing's surface.
// Pens, widths, line types and text sizes come from the rows of the context's attribute table (the default set
// on the screen, the sheet's set during a plot):
//   columns 2 line pen, 3 line width, 4 line type, 6 text pen, 7 text pen width, 8 character width,
//   9 character height.
// A text is placed by BaseCls::LabelOriginLO (origin codes 1..19; a slot holding a right-to-left font is started
// at the right end of that room: MoveByOriginCode) and handed to the
// surface as a vector text: a picture strokes it, a DXF plot writes a text entity, a measuring surface takes
// its moved insertion point only. Selecting a row also tells a plotter the row's pen and layer.
#include "details/DetailContext.h"
#include "drawing/LabelPlacer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace details {

// The labels of one detail drawing: every text of the text step and every mark ring, as drawn. A text whose
// strokes would cover one already there moves off it by the smallest step (drawing::LabelPlacer); a mark's number,
// centred in its ring, stays where it is. A drawing's context makes them (DetailContext::On); a drawing drawn
// inside another (a footing's drawer, the column on a footing) is handed the outer one's in its context
// (DetailContext::Inside), so its texts keep off the outer drawing's too.
class DetailLabels {
public:
    // A ring drawn round a bar mark: kept where it is, and texts keep off it.
    void ring(float x, float y, float radius);
    // Where a text asked for at (x, y) goes, as an offset.
    drawing::LabelOffset place(const std::string& text, float x, float y, float height, float width, float angle,
                           int16_t fontSlot);
    // Where a bar mark goes: its ring and its label's strokes moved as one to the nearest free place. Nothing is
    // kept: the ring and the texts keep their places as they are drawn there.
    drawing::LabelOffset mark(float x, float y, float radius, const std::string& label, float labelX, float labelY,
                          float height, float width, int16_t fontSlot, float angle = 0);
    // Room kept clear round every text placed from now on, as a part of its height: texts then never touch (a
    // figure that touches a bar's label reads as a part of it). 0 keeps none.
    void keepClear(float partOfHeight) { clear_ = partOfHeight > 0 ? partOfHeight : 0; }
    // As freshly made, keeping the room its tables have grown to (DetailContext::On hands it to the next drawing).
    void reset();

private:
    // The box of a text's strokes; false when it strokes nothing.
    bool ink(const std::string& text, float x, float y, float height, float width, float angle, int16_t fontSlot,
             drawing::LabelBox& box) const;
    drawing::LabelPlacer placer_;
    std::vector<drawing::LabelBox> boxes_;   // the boxes of the label in hand, kept between labels
    struct Ring {
        float x, y, radius;
    };
    std::vector<Ring> rings_;
    bool numberDue_ = false;        // a ring was just drawn: the next text is its number
    bool labelDue_ = false;         // a mark was placed: its label's box, where mark() found it free
    drawing::LabelBox dueLabel_;
    float clear_ = 0;
};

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
// ctx.row. Right to left when the slot holds a right-to-left font. takesRoom false marks a caption (see
// ShxTextRequest::takesRoom).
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
// Where a bar mark drawn as a ring of radius r standing on (x, y) with its label at (x + 0.3, y) (origin code 11,
// in the text sizes of a row) goes, as an offset from there: clear of the texts and rings the drawing has so far.
drawing::LabelOffset MarkOffset(const DetailContext& ctx, float x, float y, float r, const std::string& label, int16_t row);
// The same for a ring centred on (ringX, ringY) and a label asked for at (labelX, labelY) with an origin code and
// an angle.
drawing::LabelOffset MarkOffsetAt(const DetailContext& ctx, float ringX, float ringY, float r, const std::string& label,
                              float labelX, float labelY, float angle, int16_t originCode, int16_t row);

// Where a text drawn in a font slot starts (character width w, height h) when its origin code puts it at a point:
// the room LabelOriginLO gives it as a left-to-right text, whatever the slot's font. A font that writes to the left
// (drawing::fonts::SlotRunsRightToLeft) starts at the right end of that room, so its strokes cover
// what the same text in another font would: no label runs back over the ring or the figure it stands beside.
void MoveByOriginCode(int16_t code, float x, float y, float angle, const std::string& text, float w, float h,
                      int16_t fontSlot, float& nx, float& ny);
// The direction is the slot's font's, never a flag of the caller's.
void MoveByOriginCode(int16_t, float, float, float, const std::string&, float, float, bool, float&, float&) = delete;
// Where the room an origin code gives a text at a point begins along its line (the start of the text written left
// to right), whatever font draws it: a bar mark's ring stands there with its label after it.
void OriginCodeRoomStart(int16_t code, float x, float y, float angle, const std::string& text, float w, float h,
                         float& nx, float& ny);

// A number in a text: the shortest digits, no leading blank, no zero before the point, no point for whole
// numbers ("20", "12.5", ".5", "-3").
std::string PlainNumber(float v);
// A spacing of bars or stirrups as the design gave it, to the hundredth of a cm: 14.5 reads 14.5 (cut to 14, the
// 33 stirrups it spaces would not reach the 470 cm they cover).
std::string SpacingText(float spacing);
// A beam's or rib's stirrup spacing as its shear window and calculation sheet print it: one decimal, the
// hundredths cut (10.38 reads 10.3, 14.5 14.5), a whole number without its ".0" (15).
std::string StirrupSpacingText(float spacing);

} // namespace details
