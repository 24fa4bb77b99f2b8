#pragma once
// The beam editor's way on to the bars, as its controller runs it after the editor window has closed:
// detail the current beam (GenerateBeamIron); a beam that is not analysed gets its message and the editor back;
// a detailed beam goes on to the bar editor and, when that is left by its shear button, to the shear design. A
// beam shown on drawing sheets is detailed again only when the engineer, told which sheets show it, goes on.
// The windows are the host's (shell::TheMessages: tellUser, askYesNo; shell::TheDesignWindows: reopenBeamEditor,
// openBarEditor, openShearDesign); with none installed the user is told which window is missing and the step gives what a
// cancelled window gives. No widget code here.
#include "beams/BarDetailing.h"

#include <string>
#include <vector>

namespace beams {

// True: the bars command can run (the detailing is part of the program); the editor enables its bars button.
bool BarsCommandAvailable();

// The result of a way on that the engineer stopped before the bars were made again.
constexpr int BarsStopped = 3;

// Runs the way on to the bars through the host. Returns GenerateBeamIron's result, or BarsStopped: the beam is
// shown on drawing sheets (its elevation or a span's section) and the engineer, told which, did not go on; then
// nothing was changed.
// longDeflectionDue: the beam editor's analysis asks for the long-time deflection check after the shear design.
int RunBarsCommand(bool longDeflectionDue = false);

// The sheets of the project that show the beam of the slab (its elevation or a span's section), each once, in
// the order found.
std::vector<std::string> SheetsShowingBeam(const std::string& slabName, const std::string& beamName);

} // namespace beams
