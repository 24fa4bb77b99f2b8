#pragma once
// Notes: sheet items of kind 5 that show the lines of a note file (<name>.NOT in the project folder or in the
// settings folder) in a frame. A line may start a new style with a field code in braces or brackets:
// P<pen>, S<width>,<height>, R<oblique angle>, F<font name> (F last, since the keys are found anywhere in the
// code, also inside a font name).
#include <cstdint>
#include <string>

namespace drawing {
struct DrawContext;
class DrawSurface;
}

namespace sheets::redraw {

// Every note of the current sheet on the sheet editor's picture it is handed, in the editor's context on it.
void RedrawNoteItems(drawing::DrawSurface* picture);

// Draws (measureOnly 0) or measures (1) one note with its top-left corner at (x, y) (top-right for the
// right-to-left font NASEK1) on the context's surface, in its sizes and font. blockWidth and blockHeight come back in character units; result is 1 when the file was found and the
// block has a width and a height.
void DrawNoteItem(const drawing::DrawContext& on, int16_t& result, float x, float y, float charWidth, float charHeight,
                  int16_t folderFlag, std::string& name, int16_t measureOnly, std::string& fontName,
                  float& blockWidth, float& blockHeight, int32_t pen);

// Finds and reads the field code of a line. openPos and closePos are 1-based, 0 when not found; the other
// values change only for the keys present. A closing bracket before the opening one gives no code.
void ParseNoteField(const std::string& line, std::string& code, int& openPos, int& closePos, int32_t& pen,
                    float& width, float& height, float& oblique, float defaultWidth, float defaultHeight,
                    std::string& fontName);

} // namespace sheets::redraw
