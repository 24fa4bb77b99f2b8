/*
 * Connects the sheet editor's Locate commands and the plot to the detail drawing functions by
 * storing small adapters in their hooks. For beam, column and footing sections, the adapter copies
 * the call into the drawing function's own argument type, draws, then copies the results back to
 * the caller. The elevation and main-rib adapters hand over the call's fields without that round
 * trip. InstallDetailDrawers runs the whole wiring in one go, and a hook has to be filled before a
 * command, redraw or plot can reach its drawing code.
 */
#include "app/LocateGenerators.h"

#include "details/BeamElevation.h"
#include "details/BeamSection.h"
#include "details/ColumnSection.h"
#include "details/FootingSection.h"
#include "details/LocatedDetailPlot.h"
#include "details/MainRipSection.h"
#include "details/SectionBarFiles.h"
#include "plot/PlotSheet.h"
#include "sheets/locate/LocateServices.h"
#include "sheets/locate/LocatedRedraw.h"

#include <cmath>

namespace app {

namespace {

// Serves both argument types because their fields share these names; a type lacking one fails to
// compile. The height and width go in as well, so a drawing that sets neither hands the call's own
// values back.
template <class Args>
Args ArgsOf(const sheets::locate::SectionCall& c)
{
    Args a;
    a.originX = c.x;
    a.originY = c.y;
    a.slabName = c.slab;
    a.elementName = c.element;
    a.index = c.index;
    a.label = c.label;
    a.cutPosition = c.cut;
    a.outHeight = c.height;
    a.outWidth = c.width;
    a.scale = c.scale;
    a.fontSlot = c.fontSlot;
    return a;
}

// Returns every field except the origin, so the call's x and y stay as the caller gave them even
// if the drawing moves its own copy.
template <class Args>
void Back(const Args& a, sheets::locate::SectionCall& c)
{
    c.slab = a.slabName;
    c.element = a.elementName;
    c.index = a.index;
    c.label = a.label;
    c.cut = a.cutPosition;
    c.height = a.outHeight;
    c.width = a.outWidth;
    c.scale = a.scale;
    c.fontSlot = a.fontSlot;
}

} // namespace

void InstallLocateGenerators()
{
    // Bound by reference, since the assignments must land in the shared table and not in a copy.
    auto& g = sheets::locate::DetailGenerators();
    g.beamSection = [](drw::DrawSurface& surface, sheets::locate::SectionCall& c) {
        details::SectionArgs a = ArgsOf<details::SectionArgs>(c);
        details::DrawBeamSection(surface, a);
        Back(a, c);
    };
    g.columnSection = [](drw::DrawSurface& surface, sheets::locate::SectionCall& c) {
        details::ColumnSectionArgs a = ArgsOf<details::ColumnSectionArgs>(c);
        details::DrawColumnSection(surface, a);
        Back(a, c);
    };
    g.footingSection = [](drw::DrawSurface& surface, sheets::locate::SectionCall& c) {
        details::SectionArgs a = ArgsOf<details::SectionArgs>(c);
        details::DrawFootingSection(surface, a);
        Back(a, c);
    };
    // The call's point already lies the elevation's drop below the item's first point.
    g.beamElevation = [](drw::DrawSurface& surface, sheets::locate::ElevationCall& c) {
        details::DrawBeamElevation(surface, c.x, c.y, c.slab, c.beam, c.scale, c.fontSlot);
    };
    g.mainRibSection = [](drw::DrawSurface& surface, sheets::locate::MainRibCall& c) {
        // The first three widths are rounded to the nearest whole number, where a bare cast would
        // cut them: 24.6 becomes 25, not 24. The fourth is passed unrounded.
        details::DrawMainRipSection(surface, c.x, c.y, c.slab, c.label, c.p1, c.p2, c.p3, c.fontSlot,
                                    static_cast<int32_t>(std::lround(c.w1)), static_cast<int32_t>(std::lround(c.w2)),
                                    static_cast<int32_t>(std::lround(c.w3)), c.w4);
    };
    // The main-rib command frees the slab's drawn rib bars when its section is deleted.
    sheets::locate::LocateServices().clearMainRibBars = [](const std::string& slab) {
        int16_t record = 1;
        details::ClearMainRipSectionBars(slab, record);
    };
    sheets::locate::InstallLocatedRedraws();
}

// Assigns the hook and adds to nothing, so a repeated call leaves the same single dispatcher in
// place.
void InstallLocatedDetailPlot()
{
    plt::PlotDetailHooks().plotLocatedDetail = [](const drw::SheetItem& item, int16_t neckFlag,
                                                  drw::DrawSurface& surface) {
        details::PlotLocatedDetail(item, neckFlag, surface);
    };
}

void InstallDetailDrawers()
{
    InstallLocatedDetailPlot();
    details::InstallBeamSectionDrawer();
    details::InstallBeamElevationDrawer();
    details::InstallMainRibSectionDrawer();
    // Column sections plot as kinds 16 and 18.
    details::InstallColumnSectionDrawers();
    // Footing details plot through the located-detail dispatcher and draw their column neck's section.
    details::InstallFootingSectionDrawer();
    // Located details are drawn again from their elements on every redraw of a sheet.
    InstallLocateGenerators();
}

} // namespace app
