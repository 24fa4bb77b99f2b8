#include "details/LocatedDetailPlot.h"

#include "details/DetailContext.h"
#include "drawing/DrawingGlobals.h"
#include "platform/Numbers.h"

#include <functional>

namespace details {

namespace {

using LocatedDetailDrawer = std::function<void(const drawing::DrawContext& draw, LocatedCall& call)>;

// The drawing of each located kind on the plot.
LocatedDetailDrawer DrawerOf(int16_t kind)
{
    switch (kind) {
    case sheets::records::KindBeamElevation: return [](const drawing::DrawContext& s, LocatedCall& c) { PlotElevationCall(s, c.elevation); };
    case sheets::records::KindBeamSection: return [](const drawing::DrawContext& s, LocatedCall& c) { DrawBeamSectionCall(s, c.section); };
    case sheets::records::KindMainRibSection: return [](const drawing::DrawContext& s, LocatedCall& c) { DrawMainRibCall(s, c.mainRib); };
    case sheets::records::KindColumnSection:
    case sheets::records::KindNeckSection: return [](const drawing::DrawContext& s, LocatedCall& c) { DrawColumnSectionCall(s, c.section); };
    case sheets::records::KindFootingSection:
        return [](const drawing::DrawContext& s, LocatedCall& c) { DrawFootingSectionCall(s, c.section); };
    default: return {};
    }
}

} // namespace

void PlotLocatedDetail(const sheets::records::SheetItemRecord& item, int16_t neckFlag, const drawing::DrawContext& draw)
{
    const LocatedKind* kind = LocatedKindOf(item.kind);
    if (!kind || item.pointCount <= 0) return;
    drawing::DrawSurface& surface = draw.out();
    const int16_t row = kind->outlineRow;
    if (draw.cell(row, 1) > 0) {
        surface.setAttributeRow(row);
        const int32_t pen = platform::CLngClamped(draw.cell(row, 2));
        const float width = draw.cell(row, 3);
        const int16_t lineType = platform::CIntClamped(draw.cell(row, 4));
        surface.commandPen(surface.plotterLineType(lineType), pen, width);
        DrawLocatedOutline(surface, item, kind->plotPointLimit, pen, lineType, width);
    }
    LocatedCall call = LocatedCallOf(item);
    call.section.neckFlag = neckFlag;
    const LocatedDetailDrawer drawer = DrawerOf(item.kind);
    if (!drawer) return;
    drawing::DrawContext drawn = draw;
    if (kind->drawnForPlot) drawn.purpose = drawing::DetailPurpose::Plot;
    surface.setAttributeRow(row);
    drawer(drawn, call);
}

} // namespace details
