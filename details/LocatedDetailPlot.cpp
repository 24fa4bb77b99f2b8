#include "details/LocatedDetailPlot.h"

#include "details/BeamElevation.h"
#include "details/BeamSection.h"
#include "details/ColumnSection.h"
#include "details/DetailContext.h"
#include "details/DevicePrimitives.h"
#include "details/FootingSection.h"
#include "details/MainRipSection.h"
#include "drawing/AttributeRows.h"
#include "drawing/DrawContextScope.h"
#include "drawing/DrawingGlobals.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <string>

namespace details {

namespace {

// The drawer of each located kind.
LocatedDetailDrawer DrawerOf(int16_t kind)
{
    if (auto& standIns = StandInLocatedDetails().drawers; standIns.count(kind)) return standIns[kind];
    switch (kind) {
    case drw::KindBeamElevation: return &PlotBeamElevationItem;
    case drw::KindBeamSection: return &PlotBeamSectionItem;
    case drw::KindMainRibSection: return &PlotMainRipSectionItem;
    case drw::KindColumnSection:
    case drw::KindNeckSection: return &PlotColumnSectionItem;
    case drw::KindFootingSection: return &PlotFootingSectionItem;
    default: return {};
    }
}

} // namespace

LocatedDetailStandIns& StandInLocatedDetails()
{
    static LocatedDetailStandIns standIns;
    return standIns;
}

int16_t OutlineRowOfKind(int16_t kind)
{
    switch (kind) {
    case drw::KindBeamElevation: return AttrRow::ElevationOutline;
    case drw::KindBeamSection:
    case drw::KindMainRibSection: return AttrRow::SectionOutline;
    case drw::KindColumnSection:
    case drw::KindNeckSection: return AttrRow::ColumnOutline;
    case drw::KindFootingSection: return AttrRow::FootingOutline;
    default: return 0;
    }
}

int OutlinePointLimit(int16_t kind, int pointCount)
{
    // Elevations map all their points, main-rib sections five, the other sections ten; the rest of a longer
    // outline has no device points and is left out.
    int limit = drw::MaxItemPoints;
    if (kind == drw::KindMainRibSection) limit = 5;
    else if (kind != drw::KindBeamElevation) limit = 10;
    return pointCount < limit ? pointCount : limit;
}

void PlotLocatedDetail(const drw::SheetItem& item, int16_t neckFlag, drw::DrawSurface& surface)
{
    if (const auto& standIn = StandInLocatedDetails().plot) return standIn(item, neckFlag, surface);
    const int16_t kind = item.kind;
    const int16_t row = OutlineRowOfKind(kind);
    if (row == 0 || item.pointCount <= 0) return;
    if (drw::Drawing.attributes[row][1] > 0) {
        surface.setAttributeRow(row);
        const int32_t pen = rt::CLngClamped(drw::Drawing.attributes[row][2]);
        const float width = drw::Drawing.attributes[row][3];
        const int16_t lineType = rt::CIntClamped(drw::Drawing.attributes[row][4]);
        surface.commandPen(surface.plotterLineType(lineType), pen, width);
        std::vector<drw::PointW> pts;
        const int n = OutlinePointLimit(kind, item.pointCount);
        for (int i = 1; i <= n; ++i) pts.push_back({item.x[i], item.y[i]});
        DrawPolylineOnDevice(surface, pts, 0, pen, lineType, width);
    }
    LocatedDetailCall call;
    call.item = item;
    call.originX = item.x[1];
    // An elevation stands where the sheet editor redraws it, 1.5 below the item's first point, so the plot
    // matches the screen.
    call.originY = kind == drw::KindBeamElevation ? item.y[1] - ElevationOffsetY : item.y[1];
    call.name1 = rt::Trim(item.name1);
    call.name2 = rt::Trim(item.name2);
    call.name3 = rt::Trim(item.name3);
    call.neckFlag = neckFlag;
    const LocatedDetailDrawer drawer = DrawerOf(kind);
    if (!drawer) return;
    const drw::ScopedDetailDrawContext purpose(kind != drw::KindBeamElevation ? PurposePlot : drw::Drawing.purpose);
    surface.setAttributeRow(row);
    drawer(surface, call);
}

} // namespace details
