#pragma once
// The engineer's road through plotting a sheet: in the sheet editor opened from the main window's Graphics
// item, the current sheet is plotted to an HP-GL file (file only, no port), to a DXF file and to the screen
// simulation, each from the editor's plot menu with its real pickers; the files <sheet>.PLT, <sheet>.DXF and
// <sheet>.PRP must then exist in the project folder. After the walk's Locate step it is also printed through the
// print window to a PDF file, read back item by item. The editor is left by Select / exit.
//
// The sheet needs items and a drawing-attribute set: the walk saves the sheet's set from plot / attributes, and
// when the current sheet has no item it draws one line into it (the editor has no drawing command to make one),
// so it can follow any earlier step of the road.
#include <QString>

#include <vector>

namespace app::forms {
class MdiQEZ;
}

void WalkPlotting(app::forms::MdiQEZ& main, const QString& projectFolder);

// Answers the plot menu's next option pickers in order: option numbers from 1 (the pre-chosen one when 0).
void AnswerPlotPickers(std::vector<int> options);
