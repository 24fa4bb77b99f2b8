#pragma once
// Title blocks: sheet items of kind 8 that place a title-block definition (<name>.TIT in the settings folder)
// at the first point of their outline, with its field places filled from the project and the sheet.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace drawing {
struct PointW;
struct DrawContext;
class DrawSurface;
}

namespace sheets::redraw {

using TitleFields = std::array<std::string, 21>;   // positions 0..20; 1..19 are filled

// Every title block of the current sheet on the sheet editor's picture it is handed, in the editor's context on it.
void RedrawTitleItems(drawing::DrawSurface* picture, int32_t defaultPen);
// Draws the definition so that the first point of its first record (a live polyline) lands on (x, y); a
// definition that does not start with one is drawn where it stands. A missing definition draws nothing (and
// no file is created for it). The k-th live field slot (type 2) shows field k, placed or not; only placed
// slots are drawn, on the context's surface in its text sizes and font. The one rule for the screen, the plot and the title-block editor. A placed block's item draws
// the block's frame as its own outline: given as `drawnFrame`, a first record that lies on it is not drawn again.
void DrawTitleBlock(const drawing::DrawContext& on, const std::string& name, float x, float y, const TitleFields& fields,
                    const std::vector<drawing::PointW>* drawnFrame = nullptr);
// Company lines, project title lines, dates, header lines and the sheet's title texts, positions 1..19: of the
// editor's current sheet, or of the sheet whose titles (1..7) are given (a plot's own).
void FillTitleFields(TitleFields& fields);
void FillTitleFields(TitleFields& fields, const std::vector<std::string>& sheetTitles);

} // namespace sheets::redraw
