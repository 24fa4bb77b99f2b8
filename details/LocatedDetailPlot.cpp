/*
 * Puts one located item on the plot surface, first its outline when switched on, then the drawing
 * its table entry names.
 */
#include "details/LocatedDetailPlot.h"

#include "details/LocatedItems.h"
#include "platform/Numbers.h"

namespace details {

void PlotLocatedDetail(const sheets::records::SheetItemRecord& item, const drawing::DrawContext& draw)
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
    // The purpose is changed on a copy, so the caller's context keeps its own for the next item.
    drawing::DrawContext drawn = draw;
    if (kind->drawnForPlot) drawn.purpose = drawing::DetailPurpose::Plot;
    // Set whether or not an outline was drawn, so the kind's drawing starts from this row.
    surface.setAttributeRow(row);
    kind->plot(drawn, call);
}

} // namespace details
