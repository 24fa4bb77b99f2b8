#pragma once
// The walk's beam on a second drawing sheet: in the sheet editor opened from the main window's Graphics item,
// Sheet / New makes the sheet (its name and an A1 size typed), Locate / Beam elevation places B1's
// elevation on it after the question that names the sheet already showing the beam (answered Yes, and the refused
// beam's question too when the detailing refused it), both sheets are plotted to DXF from the plot menu, and
// Select / Sheet makes the first sheet current again before the editor is left.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace app::forms {
class MdiQEZ;
}
namespace sheets::forms {
class Graphics;
}

struct SecondSheet {
    std::string first, second;   // the sheet the walk placed the beam on first, and the new one
    QStringList shown;           // the message boxes the step was shown, in order
};

SecondSheet WalkSecondSheet(app::forms::MdiQEZ& main, const QString& projectFolder);

// Both sheets show the beam and keep their marks: on each, no mark names two rows of its schedule and every mark
// its beam details draw (none 0) is one of them; the beam's rows on both schedules name the same bars by the same
// marks; the cut marks of the second sheet's elevation name the first sheet, where its sections stand; and the
// schedule of the slab's beams counts each bar once: the rows and weight of the first sheet's beam rows.
void CheckBeamOnBothSheets(const SecondSheet& sheets);

// What a row of a sheet's schedule holds: diameter (mm), length (mm), count (hundredths) and shape.
using ScheduledBar = std::tuple<int, long, long, int>;
// A sheet's schedule by mark: its rows in the project's steel quantities (all of them, or one element's).
std::multimap<int32_t, ScheduledBar> SheetRows(const std::string& sheet, const std::string& element = {});
// The element key of the walk's beam B1 (the first structure of the current slab).
std::string WalkBeamKey();

// In the open sheet editor, plot / attributes (saved) and plot / DXF (text mode 1, the offered file name) of the
// sheet chosen by its name in the plot pickers: the text of the DXF file written.
std::string PlotSheetToDxf(sheets::forms::Graphics& editor, const std::string& sheet);
