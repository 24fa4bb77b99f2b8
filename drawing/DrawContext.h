#pragma once
// What a drawing depends on besides its own arguments, handed to it by its caller: the surface it draws on, why
// it draws, the attribute table its pens and text sizes come from, the font slot a text takes when none is given,
// the text-size and scale factors, whether what it draws widens drawing::Drawing.drawnExtents, and the font its
// texts leave current. A drawing reads its context and writes no program-wide value; one that needs other values
// for a part of itself (a footing measured at factor 1) hands that part a changed copy.
//
// A context is made by name, so a call says whose values it draws with: the sheet editor's on its picture
// (EditorPictureContext) or on a surface of the editor's (EditorContextOn), the editor's values for measuring
// (MeasuringContext), the plot pass's from the sheet it plots (plot/), and the tests' on a recording surface. The
// purpose only says why (a test sees it): no drawing writes a file for any purpose; what a placement stores is a
// step of the placing command.
#include "drawing/DrawingGlobals.h"
#include "drawing/FontSlots.h"

#include <cstdint>
#include <memory>
#include <string>

namespace drawing {

class DrawSurface;

// The project a drawing reads its records from and writes its figures for, as the context's maker took it from
// the open project and the program's settings: a detail drawing reads these, not the program-wide values.
struct ProjectValues {
    std::string folder;              // the project's folder, where its element files are read
    int16_t unitSystem = 1;          // 1: lengths in whole cm, else with one decimal
    int16_t nonEnglishLanguage = 0;  // the language's kind: 1 (and for a column section any but 0) right to left
    std::string languageName;        // the prompts' language, which a drawing's kept prompt texts were read in
    std::string sheetName;           // the editor's current sheet
};

struct DrawContext {
    DrawSurface* surface = nullptr;
    DetailPurpose purpose = DetailPurpose::None;
    const AttributeTable* attributes = nullptr;   // rows 1..50; never null once made
    int16_t fontSlot = 1;                          // the slot a text takes when none is given (1..15)
    float textWidth = 0.12f, textHeight = 0.15f;   // the general text sizes
    float textSizeFactor = 1;
    float drawScaleFactor = 1;
    bool recordExtents = false;                    // drawing widens drawing::Drawing.drawnExtents
    // The font a text that names no slot takes; a text drawn in a slot makes its font this one. Copies of a
    // context share it, so a drawing's nested parts leave the font where the drawing's next text finds it. Only the
    // editor's contexts hold the editor's own, drawing::Fonts.currentName; every other context holds a value of its
    // own, so measuring, plotting or a test's drawing leaves the editor's font as it was.
    std::shared_ptr<std::string> fontName;
    // The surface is the sheet editor's picture: what the kernel draws on it is also kept in the display list
    // while a full redraw records.
    bool listed = false;
    // The name of the sheet the drawing stands on, where a detail names a part of it that stands on another sheet
    // (a plot's: the sheet it plots); empty: the editor's sheet.
    std::string sheet;
    // The project the drawing draws from.
    ProjectValues project;

    // A blank for a maker to fill, or the context of a layout that draws on no surface (a store step): no
    // surface, the editor's attribute table, the default sizes and factors, a font of its own that starts as
    // the editor's, and the open project's values.
    DrawContext();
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
// extents and sized as drawing::Drawing and drawing::Fonts stand, its texts leaving their font the editor's
// current one. The editor's session owns the picture and hands it in.
DrawContext EditorPictureContext(DrawSurface* picture);
// The same values written into a context the caller keeps: its strings take them in the room they have, so a
// surface that draws each of its figures in the editor's context as it stands then makes no allocation per figure.
void SetEditorPictureContext(DrawContext& context, DrawSurface* picture);
// The editor's values as EditorPictureContext takes them, on a surface that draws for the editor without being
// its picture (the located details' way onto the picture, drawing::SheetPictureSurface): not listed; its texts
// leave their font the editor's current one.
DrawContext EditorContextOn(DrawSurface& surface);
// The editor's values on a surface of the caller's own that is not the editor's (a recording surface a test
// reads, a plot surface a test or a benchmark set up): not listed; the font is a value of the context's own,
// starting as the editor's, so drawing in it changes nothing of the editor's.
DrawContext EditorValuesOn(DrawSurface& surface);
// The same on a surface that measures what a drawing would take (a drawing::MeasuringSurface).
DrawContext MeasuringContext(DrawSurface& surface);

} // namespace drawing
