#pragma once
// The full redraw of the current sheet (state::Project.SheetName in state::Project.Path) on the sheet editor's picture
// it is handed (in the editor's context on it; none: nothing is drawn, the extents and the list still are), with its
// recording into the display list, and the screen actions a sheet command can ask for.
#include "drawing/AttributeRows.h"
#include "drawing/fonts/Symbols.h"
#include "sheets/records/SheetRecords.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sheets::redraw {

// Border, frame, title blocks, located details, then images, symbols, texts, notes and the north arrow as the
// draw flags of drawing::Drawing.attributes allow; a stop request (drawing::Redraw.stopRequest 2) is honoured after images, symbols,
// texts and notes. Whatever happens, the recording is closed and drawing::Redraw.state is 0 afterwards; an error is
// passed on to the caller.
void RedrawAll(drawing::DrawSurface* picture);
void RedrawImageItems(drawing::DrawSurface* picture);
void RedrawTextItems(drawing::DrawSurface* picture);
void RedrawNorthArrow(drawing::DrawSurface* picture, int32_t pen);
// Carries out drawing::Redraw.refresh (2 redraw all, 3 clear, 4 zoom window, 5 dynamic zoom); does not reset it.
void RefreshDrawing(drawing::DrawSurface* picture);

// The located details a redraw leaves out because a file they read cannot be read (details::UnreadableDetailFile).
// The redraw that draws them holds one and hands it to the redraws it makes (a full redraw's to every kind's,
// RedrawLocatedItems), which note them in it; its tell() says each file once with the items left out for it, and
// forgets them. One that ends untold (an error passed on) forgets them.
class LeftOutDetails {
public:
    // Notes an item (its name) left out for a file.
    void note(const std::string& file, const std::string& item);
    void tell();

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> files_;   // a file, the items left out for it
};

// Calls fn for every live item of a kind in records 2.. of the current sheet, in file order, until fn returns
// false. The sheet file is read in one pass and closed again, also on an error; within RedrawAll every walk
// uses the one reading of its first walk. Image items come with empty names (no image has one), in and out of a
// redraw alike.
void ForEachSheetItem(records::ItemKind kind, const std::function<bool(const records::SheetItemRecord&)>& fn);

} // namespace sheets::redraw

namespace sheets::redraw {

// A placed symbol's name and where and how it stands: the item's insertion point, turn and scales, at the
// drawing's scale factor. The base point and the pen are the caller's.
drawing::fonts::SymbolPlacement PlacementOfItem(const sheets::records::SheetItemRecord& item);

// Every live symbol item of the current sheet; lastName receives the last one's name (unchanged when the
// sheet has no symbol item).
void RedrawSymbolItems(drawing::DrawSurface* picture, std::string& lastName);

} // namespace sheets::redraw
