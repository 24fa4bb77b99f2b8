#pragma once
// What one call of a detail drawing (beam, rib, column and footing sections, the beam elevation) works with:
// the surface it draws on, the attribute table its pens and text sizes come from, its scale, the arguments its
// caller hands it in and out, and the current drawing state its services set before each line or text. A drawing makes one DetailContext at its start and passes it to the shared services
// (details/DetailText.h, details/DevicePrimitives.h); nothing is kept between calls.
//
// The surface decides where the drawing goes: drawing::SheetPictureSurface for the sheet editor's picture, the plot
// device's detail surface during a plot, a drawing::MeasuringSurface to measure the frame a detail takes, a
// drawing::RecordingSurface in the tests. A drawing asks its surface nothing but whether it measures (it then
// reports the measured size to its caller).
#include "drawing/DrawContext.h"
#include "drawing/DrawSurface.h"
#include "drawing/DrawingGlobals.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace details {

class DetailLabels;   // details/DetailText.h

// The arguments of a section drawing, in and out. The drawing writes back the defaults it applies
// (scale 0 becomes 20, font slot 0 the editor's default slot, a cut position of 0 half the span) and, when
// measuring, the measured height and width.
struct SectionArgs {
    float originX = 0, originY = 0;   // the drawing's reference point, sheet cm
    std::string slabName;             // the slab key
    std::string elementName;          // the beam name (column and footing sections: the group name)
    int16_t index = 0;                // the span number (columns and footings: the group index)
    std::string label;                // the section's title
    float cutPosition = 0;            // cm from the span's start (columns and footings: a text size, passed on)
    float outHeight = 0, outWidth = 0;
    float scale = 0;
    int16_t fontSlot = 0;
};

// The drawing and its current state: the attribute row of what is drawn next, the pen, widths and line type
// read from it, the text sizes, angle and font slot.
struct DetailContext {
    drawing::DrawSurface* surface = nullptr;                 // where it draws; never null once made
    const drawing::AttributeTable* table = &drawing::Drawing.attributes;   // rows 1..50: pens, widths, line types, text sizes
    float scale = 20;                                    // 1:scale, once the drawing has applied its default
    drawing::DrawContext draw;     // the caller's context as handed in, for the drawings drawn inside this one
    int16_t row = 0;           // attribute row of what is drawn next
    int32_t pen = 1;
    float penWidth = 0;        // the width read from the row
    int16_t lineType = 0;
    float lineWidth = 0;       // the width handed to the primitives
    // The character width and height of the text drawn next: columns 8 and 9 of its row, read whenever a row is
    // selected for a text (details/DetailText.h), never the general text sizes of the context.
    float textWidth = 0, textHeight = 0;
    float textAngle = 0;       // degrees, counter-clockwise
    int16_t textPlaced = 0;    // 1: text points are already moved by their origin codes
    int16_t fontSlot = 1;      // the slot texts are drawn in (1..15); 2 runs right to left
    int16_t drawMode = 0;
    // The two stirrup polylines of a section (sheet units), kept for the bars that sit inside them.
    std::vector<drawing::PointW> stirrup1, stirrup2;
    // The texts and mark rings the drawing has placed so far (shared with a drawing drawn inside it).
    std::shared_ptr<DetailLabels> labels;

    // A drawing in its caller's context: its surface and attribute table (the sheet's set during a plot), text
    // sizes 0 until a row gives them, and labels of its own.
    static DetailContext On(const drawing::DrawContext& draw);
    // A drawing drawn inside another while that one draws (a footing's drawer inside the footing section, the
    // column standing on a footing): as On(draw), sharing the outer drawing's labels, so the texts and rings of
    // both keep off each other.
    static DetailContext Inside(const DetailContext& outer, const drawing::DrawContext& draw);
    drawing::DrawSurface& out() const { return *surface; }
    bool measuring() const { return surface->measuredBox() != nullptr; }
    // A cell of the table (row 1..50, column 1..9); 0 outside it.
    float cell(int row, int column) const;
};

// Starts a measured drawing: on a measuring surface the box is emptied; measuredSize reads it however the
// drawing returned.
class MeasureScope {
public:
    explicit MeasureScope(const DetailContext& ctx);
    MeasureScope(const MeasureScope&) = delete;
    MeasureScope& operator=(const MeasureScope&) = delete;
    // Height and width of what was measured plus the margin; 0 x 0 when nothing widened the box (or the surface
    // does not measure).
    void measuredSize(float margin, float& height, float& width) const;

private:
    drawing::Extents* box_;
};

} // namespace details
