#pragma once
// Plotting the located details. One dispatcher, which the plot pass calls, does on the plot surface it is handed
// what the sheet's redraw does on the screen: the item's outline (here in the kind's outline row, when its
// column 1 is above 0), the one reading of the item into its call (details/LocatedItems.h) and the kind's
// drawing, in the pass's context under drawing::DetailPurpose::Plot (not for elevations, which have a plot routine of
// their own).
#include "details/LocatedItems.h"
#include "drawing/DrawContext.h"
#include "drawing/DrawSurface.h"
#include "sheets/records/SheetRecords.h"

#include <cstdint>

namespace details {

// The dispatcher, inside a plot pass: the item onto the pass's detail surface, in the pass's context (its
// attribute set; neckFlag 1 for a column neck).
void PlotLocatedDetail(const sheets::records::SheetItemRecord& item, int16_t neckFlag, const drawing::DrawContext& draw);

} // namespace details
