#pragma once
// Plotting the located details (sheet item kinds 10 beam elevation, 11 beam or rib section, 14 main-rib
// section, 16 column section, 17 footing section, 18 column-neck section). One dispatcher, which the plot pass
// calls, does the steps every kind shares on the plot surface it is handed: the item's outline in the kind's
// outline row (23, 32, 39 or 46, when its column 1 is above 0), the detail's origin, the trimmed names and
// drw::DetailPurpose::Plot (not for elevations); then it calls the kind's drawer.
#include "drawing/DrawSurface.h"
#include "sheets/records/SheetRecords.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace details {

// How far below its item's first point an elevation's reference point lies, on the screen and on the plot.
constexpr float ElevationOffsetY = 1.5f;

// What a drawer gets: copies of the item's values, so a drawing that writes back a default changes nothing
// in the item.
struct LocatedDetailCall {
    drw::SheetItem item;
    float originX = 0, originY = 0;     // (X(1), Y(1)); for elevations (X(1), Y(1) - ElevationOffsetY)
    std::string name1, name2, name3;    // trimmed
    int16_t neckFlag = 0;               // 1 for column-neck sections (kind 18)
};
using LocatedDetailDrawer = std::function<void(drw::DrawSurface& surface, LocatedDetailCall& call)>;

// What a test puts in place of the dispatcher or of a kind's drawer to see what it is handed, while it is set;
// the program sets none.
struct LocatedDetailStandIns {
    std::function<void(const drw::SheetItem& item, int16_t neckFlag, drw::DrawSurface& surface)> plot;
    std::map<int16_t, LocatedDetailDrawer> drawers;
};
LocatedDetailStandIns& StandInLocatedDetails();

// The attribute row of a located kind's outline (0 for another kind) and how many outline points are mapped.
int16_t OutlineRowOfKind(int16_t kind);
int OutlinePointLimit(int16_t kind, int pointCount);

// The dispatcher, inside a plot pass: the item onto the pass's detail surface.
void PlotLocatedDetail(const drw::SheetItem& item, int16_t neckFlag, drw::DrawSurface& surface);

} // namespace details
