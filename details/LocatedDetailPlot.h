#pragma once
// Plotting the located details. The plot pass hands every located item to one routine, which does on the plot
// surface what the sheet's redraw does on the screen, by the same table of kinds (details/LocatedItems.h): the
// item's outline (here in the kind's outline row, when its column 1 is above 0), the one reading of the item into
// its call and the kind's drawing, in the pass's context under drawing::DetailPurpose::Plot (not for elevations,
// which are plotted by a routine of their own).
#include "drawing/DrawContext.h"
#include "sheets/records/SheetRecords.h"

namespace details {

// Inside a plot pass: the item onto the pass's detail surface, in the pass's context (its attribute set). An item
// of no located kind, or without points, plots nothing.
void PlotLocatedDetail(const sheets::records::SheetItemRecord& item, const drawing::DrawContext& draw);

} // namespace details
