#pragma once
// The engineer's road through the column group report: from the main window's Reports menu, "Columns groups"
// for the current slab: the first group chosen, all sections ticked, the report written as an RTF file that
// opens in the rich-text editor; the file is checked and the window closed.
#include <QString>

namespace app::forms {
class MdiQEZ;
}

// Needs an open project whose current slab has a designed column group with its calculation sheet
// (WalkColumnGroups makes them). Opens the report window (Menu8 1) and drives it through its real widgets;
// checks with gtest expectations that the RTF file holds the section titles, the sheet's first line and the
// shape picture twice at 735 x 645 twips. Messages are answered by the caller's message responder.
// With necks, the report of the foundation columns' groups (Menu8 2), which WalkColumnGroups with necks designs.
void WalkColumnReport(app::forms::MdiQEZ& main, const QString& projectFolder, bool necks = false);
