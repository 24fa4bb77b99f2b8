#pragma once
// The walk's beam B1, shown on two sheets, changed after it was placed: from the Beam menu's structure manager,
// once by its shear design (span 1's stirrups designed with another diameter) and once by the bar editor (one
// longitudinal bar group's diameter changed), each after the question that names the sheets showing the beam,
// answered Yes. Each change takes a snapshot of both sheets' schedules first; CheckPlacedChange then plots both
// sheets to DXF from the sheet editor and holds their marks and rows against it.
#include "tests/forms/walk_second_sheet.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <set>
#include <string>

namespace app::forms {
class MdiQEZ;
}

struct PlacedChange {
    std::string what;                                                    // the change, for the failures' traces
    std::map<std::string, std::multimap<int32_t, ScheduledBar>> before;  // every row of each sheet before it
    std::set<int32_t> changed;                                           // the marks the changed bars had
    std::function<bool(const ScheduledBar&)> madeAnew;                   // what a changed bar's row shows now
    std::size_t madeRows = 0;                                            // how many rows they have on each sheet
    QStringList shown;                                                   // the message boxes of the step, in order
};

// The rows of both sheets as they stand, before a change.
std::map<std::string, std::multimap<int32_t, ScheduledBar>> RowsOfSheets(const SecondSheet& sheets);

// Beam menu, structure manager, B1, "Shear design": the question naming the sheets (Yes), span 1's stirrup
// diameter typed in the shear window's table and taken by Enter, the window left by Exit. The changed bars are
// span 1's stirrups (their marks as the beam's record held them); their rows show the new diameter.
PlacedChange WalkShearOfPlacedBeam(app::forms::MdiQEZ& main, const SecondSheet& sheets);

// Beam menu, structure manager, B1, "Bars": the question naming the sheets (Yes), in the bar editor the mode that
// changes count, diameter and length, a click on a longitudinal bar group of the detailing (3 Ø16 where the beam
// has one), its diameter typed one size up with its count kept, OK, and the editor left by its back button. The
// changed bar is that group; its row shows the new diameter under the same count, length and shape.
PlacedChange WalkBarEditorOfPlacedBeam(app::forms::MdiQEZ& main, const SecondSheet& sheets);

// Every mark either sheet's schedule held before the change.
std::set<int32_t> MarksBefore(const PlacedChange& change);

// After a change of the placed beam, both sheets plotted to DXF from the sheet editor (opened from the main
// window, left by Select / exit) and checked on each sheet: every drawn mark is a text of its DXF file (none 0);
// a row that did not change keeps its mark; a changed bar's old mark names no row and is drawn nowhere; its new
// rows carry marks no row of either sheet had before (nor any of namedEarlier, the marks of earlier points of the
// walk), show what the change made, and are drawn on the first sheet (its elevation and sections); no other row
// comes or goes. The checks of CheckBeamOnBothSheets (each mark once and in its sheet's schedule, the same rows on
// both sheets, the slab's schedule counting each bar once) are run with them.
void CheckPlacedChange(app::forms::MdiQEZ& main, const SecondSheet& sheets, const PlacedChange& change,
                       const std::set<int32_t>& namedEarlier = {});
