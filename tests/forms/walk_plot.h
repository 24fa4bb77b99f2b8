#pragma once
// The engineer's road through the plot settings: Setting -> Printer changes the lines per page and saves;
// Setting -> plotter -> Config chooses a plotter model and saves; Setting -> plotter -> page table changes the
// first paper's length and saves; the forms close.
#include <QString>

namespace app::forms {
class MdiQEZ;
}

// Drives the two forms from the main window's menus with their real widgets and checks what they wrote in the
// program's GENERAL folder (gtest expectations). projectFolder is not needed by these settings (kept for the
// walk's common call form).
void WalkPlot(app::forms::MdiQEZ& main, const QString& projectFolder);
