#include "sheets/redraw/LocatedRedraw.h"

#include "details/UnreadableDetail.h"
#include "drawing/AttributeRows.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/SheetPictureSurface.h"
#include "sheets/redraw/SheetRedraw.h"
#include "platform/Text.h"
#include "sheets/redraw/DetailCalls.h"
#include "state/Project.h"

namespace sheets::redraw {

namespace {

void RefreshPicture(drawing::DrawSurface* picture)
{
    if (picture) picture->refresh();
}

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

// Every live item of a kind with points: its outline (unless its kind's outline row is off where the screen
// follows it), then its drawing with the item's call. keep leaves an item out.
constexpr auto EveryItem = [](const sheets::records::SheetItemRecord&) { return true; };

// The items are drawn on the sheet editor's picture in the editor's context, for the redraw.
template <class Draw, class Keep>
void RedrawKind(drawing::DrawSurface* on, sheets::records::ItemKind kind, int32_t pen, Draw draw, Keep keep)
{
    const details::LocatedKind& entry = *details::LocatedKindOf(kind);
    drawing::SheetPictureSurface picture(on);
    drawing::DrawContext redraw(picture);
    redraw.purpose = drawing::DetailPurpose::SheetRedraw;
    LeftOutDetails leftOut;
    sheets::redraw::ForEachSheetItem(kind, [&](const sheets::records::SheetItemRecord& item) {
        if (!keep(item) || item.pointCount <= 0) return true;
        if (!entry.screenOutlineSwitched || drawing::Drawing.attributes[entry.outlineRow][1] > 0)
            DrawItemOutline(picture, item, pen, entry);
        // A detail whose file cannot be read is left out (its outline stays) and told; the sheet draws on.
        try {
            draw(redraw, item);
        } catch (const details::UnreadableDetailFile& e) {
            LeaveOut(e.path(), item.name1);
        }
        RefreshPicture(on);
        return true;
    });
    leftOut.tell();
}

void RedrawSections(drawing::DrawSurface* on, sheets::records::ItemKind kind, int32_t pen, SectionGenerator generator)
{
    RedrawKind(on, kind, pen, [&](const drawing::DrawContext& redraw, const sheets::records::SheetItemRecord& item) {
        SectionCall c = SectionCallOf(item);
        generator(redraw, c);
    }, EveryItem);
}

} // namespace

void RedrawBeamElevations(drawing::DrawSurface* picture, int32_t pen)
{
    RedrawKind(picture, sheets::records::KindBeamElevation, pen, [](const drawing::DrawContext& redraw, const sheets::records::SheetItemRecord& item) {
        ElevationCall c = details::ElevationCallOf(item);
        GenerateBeamElevation(redraw, c);
    }, EveryItem);
}

void RedrawBeamSections(drawing::DrawSurface* picture, int32_t pen)
{
    RedrawSections(picture, sheets::records::KindBeamSection, pen, &GenerateBeamSection);
}

void RedrawColumnSections(drawing::DrawSurface* picture, int32_t pen)
{
    RedrawSections(picture, sheets::records::KindColumnSection, pen, &GenerateColumnSection);
}

void RedrawFootingSections(drawing::DrawSurface* picture, int32_t pen)
{
    RedrawSections(picture, sheets::records::KindFootingSection, pen, &GenerateFootingSection);
}

void RedrawMainRipSections(drawing::DrawSurface* picture, int16_t allSlabs, int32_t pen)
{
    const std::string current = platform::UCase(platform::Trim(state::Project.SlabName));
    RedrawKind(picture, sheets::records::KindMainRibSection, pen, [&](const drawing::DrawContext& redraw, const sheets::records::SheetItemRecord& item) {
        MainRibCall c = details::MainRibCallOf(item);
        GenerateMainRibSection(redraw, c);
    }, [&](const sheets::records::SheetItemRecord& item) { return allSlabs != 0 || platform::UCase(platform::Trim(item.name2)) == current; });
}

} // namespace sheets::redraw
