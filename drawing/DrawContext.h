#pragma once
// What a drawing depends on besides its own arguments, handed to it by its caller: the surface it draws on, why
// it draws, the attribute table its pens and text sizes come from, the font slot a text takes when none is given,
// the text-size and scale factors, and whether what it draws widens drawing::Drawing.drawnExtents. A drawing reads
// its context and writes no program-wide value; one that needs other values for a part of itself (a footing
// measured at factor 1) hands that part a changed copy.
//
// The caller builds it: the plot pass from its sheet's attribute set and the plot's factors, the sheet redraw and
// the Locate commands with their purpose. The purpose only says why (a test sees it): no drawing writes a file for
// any purpose; what a placement stores is a step of the placing command. A context made from a surface alone is
// the sheet editor's own: the values the editor holds now (drawing::Drawing, drawing::Fonts) and no purpose, so a call
// that names only a surface draws as the editor would.
#include "drawing/DrawingGlobals.h"
#include "drawing/FontSlots.h"

#include <cstdint>
#include <string>

namespace drawing {

class DrawSurface;

struct DrawContext {
    DrawSurface* surface = nullptr;
    DetailPurpose purpose = DetailPurpose::None;
    const AttributeTable* attributes = nullptr;   // rows 1..50; never null once made
    int16_t fontSlot = 1;                          // the slot a text takes when none is given (1..15)
    float textWidth = 0.12f, textHeight = 0.15f;   // the general text sizes
    float textSizeFactor = 1;
    float drawScaleFactor = 1;
    bool recordExtents = false;                    // drawing widens drawing::Drawing.drawnExtents
    // The font a text that names no slot takes; a text drawn in a slot makes its font this one. The editor's is
    // drawing::Fonts.currentName; a plot pass carries its own, so plotting leaves the editor's font as it was.
    std::string* fontName = &Fonts.currentName;
    // The surface is the sheet editor's picture: what the kernel draws on it is also kept in the display list
    // while a full redraw records.
    bool listed = false;

    DrawContext() : attributes(&Drawing.attributes) {}
    // The sheet editor's context on a surface (implicit: a call handed only a surface draws as the editor does).
    DrawContext(DrawSurface& on);   // NOLINT(google-explicit-constructor)
    // The same context on another surface.
    DrawContext on(DrawSurface& other) const
    {
        DrawContext c = *this;
        c.surface = &other;
        return c;
    }
    DrawSurface& out() const { return *surface; }
    // A cell of the attribute table (row 1..50, column 0..9); 0 outside it.
    float cell(int row, int column) const
    {
        if (row < 1 || row > 50 || column < 0 || column > 9) return 0;
        return (*attributes)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
};

// The sheet editor's context on its picture (which may be none) as the editor holds it now: listed, recording
// extents and sized as drawing::Drawing and drawing::Fonts stand. The editor's session owns the picture and hands it in.
DrawContext EditorPictureContext(DrawSurface* picture);

} // namespace drawing
