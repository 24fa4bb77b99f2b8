#pragma once
// The walk's beam on a second drawing sheet: in the sheet editor opened from the main window's Graphics item,
// Sheet / New makes the sheet (its name and an A1 size typed), Locate / Beam elevation places B1's
// elevation on it after the question that names the sheet already showing the beam (answered Yes, and the refused
// beam's question too when the detailing refused it), both sheets are plotted to DXF from the plot menu, and
// Select / Sheet makes the first sheet current again before the editor is left.
#include <QString>
#include <QStringList>

#include <string>

namespace app::forms {
class MdiQEZ;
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
