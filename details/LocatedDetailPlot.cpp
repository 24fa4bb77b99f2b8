#include "details/LocatedDetailPlot.h"

#include "details/DetailContext.h"
#include "drawing/DrawContextScope.h"
#include "drawing/DrawingGlobals.h"
#include "platform/Numbers.h"

namespace details {

namespace {

// The drawing of each located kind on the plot.
LocatedDetailDrawer DrawerOf(int16_t kind)
{
    if (auto& standIns = StandInLocatedDetails().drawers; standIns.count(kind)) return standIns[kind];
    switch (kind) {
    case drw::KindBeamElevation: return [](drw::DrawSurface& s, LocatedCall& c) { PlotElevationCall(s, c.elevation); };
    case drw::KindBeamSection: return [](drw::DrawSurface& s, LocatedCall& c) { DrawBeamSectionCall(s, c.section); };
    case drw::KindMainRibSection: return [](drw::DrawSurface& s, LocatedCall& c) { DrawMainRibCall(s, c.mainRib); };
    case drw::KindColumnSection:
    case drw::KindNeckSection: return [](drw::DrawSurface& s, LocatedCall& c) { DrawColumnSectionCall(s, c.section); };
    case drw::KindFootingSection:
        return [](drw::DrawSurface& s, LocatedCall& c) { DrawFootingSectionCall(s, c.section); };
    default: return {};
    }
}

} // namespace

LocatedDetailStandIns& StandInLocatedDetails()
{
    static LocatedDetailStandIns standIns;
    return standIns;
}

void PlotLocatedDetail(const drw::SheetItem& item, int16_t neckFlag, drw::DrawSurface& surface)
{
    if (const auto& standIn = StandInLocatedDetails().plot) return standIn(item, neckFlag, surface);
    const LocatedKind* kind = LocatedKindOf(item.kind);
    if (!kind || item.pointCount <= 0) return;
    const int16_t row = kind->outlineRow;
    if (drw::Drawing.attributes[row][1] > 0) {
        surface.setAttributeRow(row);
        const int32_t pen = rt::CLngClamped(drw::Drawing.attributes[row][2]);
        const float width = drw::Drawing.attributes[row][3];
        const int16_t lineType = rt::CIntClamped(drw::Drawing.attributes[row][4]);
        surface.commandPen(surface.plotterLineType(lineType), pen, width);
        DrawLocatedOutline(surface, item, kind->plotPointLimit, pen, lineType, width);
    }
    LocatedCall call = LocatedCallOf(item);
    call.section.neckFlag = neckFlag;
    const LocatedDetailDrawer drawer = DrawerOf(item.kind);
    if (!drawer) return;
    const drw::ScopedDetailDrawContext purpose(kind->drawnForPlot ? PurposePlot : drw::Drawing.purpose);
    surface.setAttributeRow(row);
    drawer(surface, call);
}

} // namespace details
