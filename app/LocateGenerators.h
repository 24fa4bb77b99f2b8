#pragma once
// Hands the detail generators to the sheet editor's Locate commands and redraws, and installs those redraws.
// The beam-section and column-section generators are handed in here; the beam elevation, main-rib and footing
// generators are handed in by their own install steps (sheets::locate::DetailGenerators()), and until then
// those details draw nothing but their outlines.
namespace app {

void InstallLocateGenerators();

// The located-detail dispatcher (details::PlotLocatedDetail) in the plot's seam.
void InstallLocatedDetailPlot();

// Everything a located detail needs to be drawn, redrawn and plotted: the plot dispatcher, the drawer of every
// located kind, the footing's neck drawer and the generators above. Start-up calls it; so do the tests that
// place and plot details end to end, so they run the program's own wiring.
void InstallDetailDrawers();

} // namespace app
