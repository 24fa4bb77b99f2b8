#pragma once
// The engineer's road through the columns: from the main window's Columns menu, "Columns data" for the current
// slab, two columns typed into the grid and saved, then "Loads down from slabs".
#include <QString>

namespace app::forms {
class MdiQEZ;
}

// Needs an open project whose current slab is set. Opens the columns table (Menu4 1), asks for 2 columns,
// types C1 (rectangle 40 x 30) and C2 (circle 35), saves from the File menu and leaves; then opens the
// loads-down dialog (Menu4 2): with two slabs or more it ticks every slab and takes the loads down, with one
// slab the dialog refuses with its message (the caller's message responder answers it). Checks the columns
// file with gtest expectations.
// fromBeams: the columns are taken from the current slab's analysed beams instead (WalkBeamEditor's beam with
// dead and live loads apart gives C-1, C-2 and C-3), given their length and section, and their loads checked.
void WalkColumns(app::forms::MdiQEZ& main, const QString& projectFolder, bool fromBeams = false);

// The foundation columns (necks) from the main window's Foundation menu (Menu5 1): the form starts with the
// current slab's columns as necks; they are saved as they are and the form left. Checks the necks file.
void WalkNecks(app::forms::MdiQEZ& main, const QString& projectFolder);
