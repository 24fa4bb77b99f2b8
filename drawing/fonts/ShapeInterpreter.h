#pragma once
// The shape-program interpreter: runs one character's program of pen movements (in font units, in the
// shape-code encoding of compiled shape fonts) and sends every movement, leaned by the oblique angle, scaled
// and rotated into world units, as one stroke to the surface the text is drawn on.
//
// Kept as the fonts were always drawn: a scale change (codes 3 and 4) holds for the rest of the text; the
// oblique angle tilts upright strokes (dx += dy sin a, dy *= cos a) rather than shearing them; arcs are runs of
// 2-degree chords and may end a chord short or long; a rotation closer to 0 than about 0.8 degrees is not
// applied.
#include "drawing/DrawSurface.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/fonts/FontDatabase.h"

#include <cstdint>
#include <vector>

namespace drawing::fonts {

// The context of one text, shared by all its characters.
struct TextContext {
    float lineWidth = 0.254f;
    float scaleX = 1, scaleY = 1;     // world units per font unit; codes 3 and 4 change them for good
    float sinOblique = 0, cosOblique = 1;
    float sinRotation = 0, cosRotation = 1;
    int16_t vertical = 0;
    float x = 0, y = 0;               // the current point, world units
    int32_t pen = 1;
    int16_t drawMode = 0;
    const ShapeProgramTable* programs = nullptr;   // the font's programs (the current font when null)
    // The surface the strokes of the text go to (null: nowhere but the extents and, listed, the display list).
    drawing::DrawSurface* surface = nullptr;
    // The surface is the sheet editor's picture (or the text is made again for its display list): the strokes are
    // kept for the display list, even with no surface.
    bool listed = false;
    // Set: the strokes are gathered here (their extents and display-list entries taken as they come) and handed
    // to the surface as one path when the text is done; null: each goes to the surface as it comes.
    std::vector<drawing::PathStep>* path = nullptr;
    // The strokes widen drawing::Drawing.drawnExtents (unless told, as the editor records when the text is made).
    bool recordExtents = drawing::Drawing.recordExtents == 1;
};

// Runs the program of one character; returns its length (above 0) when it has one, else 0 or less. The
// programs of a table the font database filled are decoded once into the strokes they make (in font units)
// and replayed from then on: the same strokes, in the same order, as running the program.
int RunShapeProgram(TextContext& ctx, int code);
// Forgets every decoded program (the font database's tables were dropped).
void ForgetDecodedGlyphs();
// Moves the current point by a displacement in font units and strokes to it with the pen state.
void MoveAndStroke(TextContext& ctx, float dx, float dy, int penState);
// The displacement of a vector byte (length in the high nibble, one of 16 directions in the low one).
void VectorDirection(uint8_t vectorByte, float& dx, float& dy);
int SignedByte(uint8_t b);
// The arc of a bulge over the chord (dx, dy): radius, direction (+1 counterclockwise) and angles in degrees.
void BulgeToArc(float dx, float dy, int bulge, float& radius, int& direction, float& startAngle, float& endAngle);

// One stroke of a text at its current point: to its surface (DrawFontStroke) or into the text's path.
void TextStroke(TextContext& ctx, int16_t penDown);

// One stroke to a surface: pen-up strokes move the surface's current point, pen-down strokes draw a line to it.
// Every stroke widens drawing::Drawing.drawnExtents while the editor records; a listed stroke (the editor's picture) is
// recorded in the display list during a full redraw; no surface draws nothing.
void DrawFontStroke(float lineWidth, float x, float y, int16_t penDown, int16_t dash, int32_t& pen, int16_t drawMode,
                    drawing::DrawSurface* surface, bool listed = false);

} // namespace drawing::fonts
