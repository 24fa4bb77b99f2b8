#pragma once
// The engineer's road through the columns: from the main window's Columns menu, "Columns data" for the current
// slab, two columns typed into the grid and saved, then "Loads down from slabs".
#include <QString>

class MdiQEZ;

// Needs an open project whose current slab is set. Opens the columns table (Menu4 1), asks for 2 columns,
// types C1 (rectangle 40 x 30) and C2 (circle 35), saves from the File menu and leaves; then opens the
// loads-down dialog (Menu4 2): with two slabs or more it ticks every slab and takes the loads down, with one
// slab the dialog refuses with its message (the caller's message responder answers it). Checks the columns
// file with gtest expectations.
void WalkColumns(MdiQEZ& main, const QString& projectFolder);
