#include "sheets/redraw/LocatedRedraw.h"

#include "drawing/AttributeRows.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/SheetPictureSurface.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/Targets.h"
#include "platform/Text.h"
#include "sheets/redraw/DetailCalls.h"
#include "state/Project.h"

namespace sheets::locate {

namespace {

void RefreshPicture()
{
    if (drw::DrawSurface* s = drw::SheetPicture()) s->refresh();
}

// The outline of one item on the screen, by its kind's entry: its pen (or the caller's), its width (or its
// kind's fallback row's, or 0.1), its line type.
void DrawItemOutline(drw::DrawSurface& picture, const drw::SheetItem& item, int32_t givenPen,
                     const details::LocatedKind& kind)
{
    const int32_t pen =
        kind.screenPen == details::OutlinePenRule::ItemFirst && item.pen != 0 ? item.pen : givenPen;
    float width = item.width;
    if (width == 0) width = drw::Drawing.attributes[kind.screenWidthRow][3];
    if (width == 0) width = 0.1f;
    details::DrawLocatedOutline(picture, item, drw::MaxItemPoints, pen, item.lineType, width);
    RefreshPicture();
}

// Every live item of a kind with points: its outline (unless its kind's outline row is off where the screen
// follows it), then its drawing with the item's call. keep leaves an item out.
constexpr auto EveryItem = [](const drw::SheetItem&) { return true; };

// The items are drawn on the sheet editor's picture in the editor's context, for the redraw.
template <class Draw, class Keep>
void RedrawKind(drw::ItemKind kind, int32_t pen, Draw draw, Keep keep)
{
    const details::LocatedKind& entry = *details::LocatedKindOf(kind);
    drw::SheetPictureSurface picture;
    drw::DrawContext redraw(picture);
    redraw.purpose = drw::DetailPurpose::SheetRedraw;
    drw::ForEachSheetItem(kind, [&](const drw::SheetItem& item) {
        if (!keep(item) || item.pointCount <= 0) return true;
        if (!entry.screenOutlineSwitched || drw::Drawing.attributes[entry.outlineRow][1] > 0)
            DrawItemOutline(picture, item, pen, entry);
        draw(redraw, item);
        RefreshPicture();
        return true;
    });
}

void RedrawSections(drw::ItemKind kind, int32_t pen, SectionGenerator generator)
{
    RedrawKind(kind, pen, [&](const drw::DrawContext& redraw, const drw::SheetItem& item) {
        SectionCall c = SectionCallOf(item);
        generator(redraw, c);
    }, EveryItem);
}

} // namespace

void RedrawBeamElevations(int32_t pen)
{
    RedrawKind(drw::KindBeamElevation, pen, [](const drw::DrawContext& redraw, const drw::SheetItem& item) {
        ElevationCall c = details::ElevationCallOf(item);
        GenerateBeamElevation(redraw, c);
    }, EveryItem);
}

void RedrawBeamSections(int32_t pen) { RedrawSections(drw::KindBeamSection, pen, &GenerateBeamSection); }

void RedrawColumnSections(int32_t pen) { RedrawSections(drw::KindColumnSection, pen, &GenerateColumnSection); }

void RedrawFootingSections(int32_t pen) { RedrawSections(drw::KindFootingSection, pen, &GenerateFootingSection); }

void RedrawMainRipSections(int16_t allSlabs, int32_t pen)
{
    const std::string current = rt::UCase(rt::Trim(state::Project.SlabName));
    RedrawKind(drw::KindMainRibSection, pen, [&](const drw::DrawContext& redraw, const drw::SheetItem& item) {
        MainRibCall c = details::MainRibCallOf(item);
        GenerateMainRibSection(redraw, c);
    }, [&](const drw::SheetItem& item) { return allSlabs != 0 || rt::UCase(rt::Trim(item.name2)) == current; });
}

} // namespace sheets::locate
