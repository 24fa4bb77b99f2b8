#pragma once
// Hands the detail generators to the sheet editor's Locate commands and redraws, and installs those redraws.
// The beam-section and column-section generators are handed in here; the beam elevation, main-rib and footing
// generators are handed in by their own install steps (sheets::locate::DetailGenerators()), and until then
// those details draw nothing but their outlines.
namespace app {

void InstallLocateGenerators();

} // namespace app
