#pragma once
// Vector text: texts stroked with the program's shape fonts on any drawing surface, with the right-to-left
// preparation of Hebrew and Arabic texts, and plain-font text printed on a surface.
//
// A text is single-byte characters of the user's code page: Hebrew letters 224..250 (drawn with the glyphs
// 128..154), Arabic letters 193..237 (drawn with the positional glyphs of the Arabic font NASEK1), and 181 and
// 182, the two bar-diameter signs. The text starts at (X, Y) with no justification; in NASEK1 the glyphs run
// to the left of that point.
#include "drawing/DrawSurface.h"
#include "drawing/DrawingGlobals.h"

#include <cstdint>
#include <optional>
#include <string>

namespace drawing::fonts {

constexpr const char* ArabicFontFile = "NASEK1.SHX";
constexpr int ArabicAbove = 27;   // NASEK1 texts are scaled as if the font stood 27 units high

// Draws a text in the font of a slot (1..15; -1: the font named by fontName) at a world point on a surface of
// the surface it is handed (null: nowhere). The slot is brought into 1..15 and fontName set to the slot's name, both
// written back. listed: the surface is the sheet editor's picture, so the strokes are also kept in the display list
// while a full redraw records. recordExtents: whether its strokes widen drawing::Drawing.drawnExtents (not told: as the
// editor records now).
void DrawShxText(const std::string& text, float x, float y, std::string& fontName, float height, float width,
                 float rotation, float oblique, int32_t pen, int16_t drawMode, int16_t& slot, float lineWidth,
                 drawing::DrawSurface* surface, bool listed = false, std::optional<bool> recordExtents = std::nullopt);

// Draws a text in the font of a .SHX path on the surface it is handed (null: nowhere). Returns the number of
// characters drawn, -1 when the font file is missing, 0 when the font database does not know the font, or the
// font's above value when it is 0 or less. X and Y come back at the end of the last character. Every stroke
// widens drawing::Drawing.drawnExtents while drawing::Drawing.recordExtents is 1 (or as recordExtents tells), and a listed
// text (the editor's picture) is recorded in the display list during a full redraw; the surface gets the whole
// text as one path in its pen.
int DrawVectorText(float lineWidth, const std::string& text, const std::string& fontPath, float height,
                   float widthFactor, float oblique, float rotation, int16_t vertical, float& x, float& y,
                   int32_t pen, int16_t drawMode, drawing::DrawSurface* surface, bool listed = false,
                   std::optional<bool> recordExtents = std::nullopt);

// Whether a font writes from a text's start to the left: the Arabic font does, in whichever slot it stands (its
// name in any case, as DrawVectorText chooses its mode by the file's name).
bool RunsRightToLeft(const std::string& fontName);
// The same for the font a slot holds now (1..15, a slot outside taken as the nearest), by the slot names every
// text in a slot is stroked with.
bool SlotRunsRightToLeft(int16_t slot);

// The path of a font name: DRIVERS/<name>.SHX of the program folder; empty for a name that is not one plain
// file name.
std::string FontPath(const std::string& fontName);

// Right-to-left preparation. Hebrew mode reverses runs of Hebrew letters (224..250); Arabic mode reverses runs
// of digits and points (judged by glyph code). ReverseDigitRuns also turns every character into its glyph code.
std::string PrepareRightToLeft(const std::string& text, bool arabic);
void ReverseHebrewRuns(std::string& text);
void ReverseDigitRuns(std::string& text);
// The glyph of the Arabic font for the character at a 1-based position, and its joining context (1 the
// joining form, 3 the final form).
int ArabicGlyphCode(const std::string& text, int position, int code);
int ArabicJoinContext(const std::string& text, int position, int& previous, int& next);

// Installs vector text as the drawing kernel's text service (drawing::Hooks().drawShxText).
void InstallDrawingHooks();

} // namespace drawing::fonts
