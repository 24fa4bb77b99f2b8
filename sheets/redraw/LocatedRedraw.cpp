#include "sheets/redraw/LocatedRedraw.h"

#include "drawing/AttributeRows.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/Primitives.h"
#include "drawing/SheetPictureSurface.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/Targets.h"
#include "platform/Text.h"
#include "sheets/redraw/DetailCalls.h"
#include "state/Project.h"

#include <algorithm>
#include <cmath>

namespace sheets::locate {

namespace {

void RefreshPicture()
{
    if (drw::DrawSurface* s = drw::SheetPicture()) s->refresh();
}

enum class PenRule { ItemFirst, CallerOnly };

// Outline of one item: its pen (or the caller's), its width (or the row's fallback, or 0.1), its line type.
void DrawItemOutline(const drw::SheetItem& item, int32_t givenPen, PenRule rule, AttrRow::Row fallbackRow)
{
    int32_t pen = rule == PenRule::ItemFirst && item.pen != 0 ? item.pen : givenPen;
    float width = item.width;
    if (width == 0) width = drw::Drawing.attributes[fallbackRow][3];
    if (width == 0) width = 0.1f;
    std::vector<drw::PointW> pts;
    const int n = std::min<int>(item.pointCount, drw::MaxItemPoints);
    for (int i = 1; i <= n; ++i) pts.push_back({item.x[i], item.y[i]});
    drw::DrawPolylineW(pts, 0, pen, item.lineType, width);
    RefreshPicture();
}

void RedrawSections(drw::ItemKind kind, int32_t pen, PenRule rule, AttrRow::Row fallbackRow, SectionGenerator generator)
{
    drw::SheetPictureSurface picture;
    drw::ForEachSheetItem(kind, [&](const drw::SheetItem& item) {
        if (item.pointCount <= 0) return true;
        DrawItemOutline(item, pen, rule, fallbackRow);
        SectionCall c = SectionCallOf(item);
        generator(picture, c);
        RefreshPicture();
        return true;
    });
}

} // namespace

void RedrawBeamElevations(int32_t pen)
{
    drw::SheetPictureSurface picture;
    drw::ForEachSheetItem(drw::KindBeamElevation, [&](const drw::SheetItem& item) {
        if (item.pointCount <= 0) return true;
        if (drw::Drawing.attributes[AttrRow::ElevationOutline][1] > 0)
            DrawItemOutline(item, pen, PenRule::ItemFirst, AttrRow::BeamElevations);
        const drw::ElevationView placed(item);
        ElevationCall c{placed.originX(), placed.originY() - ElevationDrop, rt::Trim(item.name2), rt::Trim(item.name1),
                        placed.scale(), item.fontSlot};
        GenerateBeamElevation(picture, c);
        RefreshPicture();
        return true;
    });
}

void RedrawBeamSections(int32_t pen)
{
    RedrawSections(drw::KindBeamSection, pen, PenRule::ItemFirst, AttrRow::SectionConcrete, &GenerateBeamSection);
}

void RedrawColumnSections(int32_t pen)
{
    RedrawSections(drw::KindColumnSection, pen, PenRule::ItemFirst, AttrRow::ColumnConcrete, &GenerateColumnSection);
}

void RedrawFootingSections(int32_t pen)
{
    RedrawSections(drw::KindFootingSection, pen, PenRule::CallerOnly, AttrRow::FootingConcrete,
                   &GenerateFootingSection);
}

void RedrawMainRipSections(int16_t allSlabs, int32_t pen)
{
    const std::string current = rt::UCase(rt::Trim(state::Project.SlabName));
    drw::SheetPictureSurface picture;
    drw::ForEachSheetItem(drw::KindMainRibSection, [&](const drw::SheetItem& item) {
        if (allSlabs == 0 && rt::UCase(rt::Trim(item.name2)) != current) return true;
        if (item.pointCount <= 0) return true;
        DrawItemOutline(item, pen, PenRule::ItemFirst, AttrRow::SectionConcrete);
        const drw::MainRibView placed(item);
        MainRibCall c;
        c.x = placed.originX();
        c.y = placed.originY();
        c.slab = rt::Trim(item.name2);
        c.label = rt::Trim(item.name3);
        c.p1 = placed.outHeight();
        c.p2 = placed.outWidth();
        c.p3 = placed.scale();
        c.fontSlot = item.fontSlot;
        c.w1 = placed.ribBar(1);
        c.w2 = placed.ribBar(2);
        c.w3 = placed.ribBar(3);
        c.w4 = ItemWholeNumber(placed.mesh());
        GenerateMainRibSection(picture, c);
        RefreshPicture();
        return true;
    });
}

} // namespace sheets::locate
