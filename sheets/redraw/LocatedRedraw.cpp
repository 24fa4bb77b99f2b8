#include "sheets/redraw/LocatedRedraw.h"

#include "details/LocatedItems.h"
#include "details/UnreadableDetail.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/SheetPictureSurface.h"
#include "platform/Text.h"
#include "sheets/redraw/SheetRedraw.h"

namespace sheets::redraw {

namespace {

// The outline of one item on the screen, by its kind's entry: its pen (or the caller's), its width (or its
// kind's fallback row's, or 0.1), its line type.
void DrawItemOutline(drawing::SheetPictureSurface& picture, const sheets::records::SheetItemRecord& item, int32_t givenPen,
                     const details::LocatedKind& kind)
{
    const int32_t pen =
        kind.screenPen == details::OutlinePenRule::ItemFirst && item.pen != 0 ? item.pen : givenPen;
    float width = item.width;
    if (width == 0) width = drawing::Drawing.attributes[kind.screenWidthRow][3];
    if (width == 0) width = 0.1f;
    details::DrawLocatedOutline(picture, item, sheets::records::MaxItemPoints, pen, item.lineType, width);
    picture.refresh();
}

} // namespace

void RedrawLocatedItems(drawing::DrawSurface* on, sheets::records::ItemKind kind, int32_t pen,
                        const std::optional<std::string>& onlySlab, LeftOutDetails* leftOutBy)
{
    const details::LocatedKind* entry = details::LocatedKindOf(kind);
    if (!entry) return;
    const std::string slab = onlySlab ? platform::UCase(platform::Trim(*onlySlab)) : std::string();
    // The items are drawn on the sheet editor's picture in the editor's context, for the redraw.
    drawing::SheetPictureSurface picture(on);
    drawing::DrawContext redraw = drawing::EditorContextOn(picture);
    redraw.purpose = drawing::DetailPurpose::SheetRedraw;
    LeftOutDetails own;
    LeftOutDetails& leftOut = leftOutBy ? *leftOutBy : own;
    sheets::redraw::ForEachSheetItem(kind, [&](const sheets::records::SheetItemRecord& item) {
        if (item.pointCount <= 0) return true;
        if (onlySlab && platform::UCase(platform::Trim(item.name2)) != slab) return true;
        if (!entry->screenOutlineSwitched || drawing::Drawing.attributes[entry->outlineRow][1] > 0)
            DrawItemOutline(picture, item, pen, *entry);
        // A detail whose file cannot be read is left out (its outline stays) and told; the sheet draws on.
        try {
            details::LocatedCall call = details::LocatedCallOf(item);
            entry->draw(redraw, call);
        } catch (const details::UnreadableDetailFile& e) {
            leftOut.note(e.path(), item.name1);
        }
        if (on) on->refresh();
        return true;
    });
    if (!leftOutBy) own.tell();
}

} // namespace sheets::redraw
