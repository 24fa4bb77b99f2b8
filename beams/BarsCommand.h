#pragma once
// The beam editor's way on to the bars, as its controller runs it after the editor window has closed:
// detail the current beam (GenerateBeamIron); a beam that is not analysed gets its message and the editor back;
// a detailed beam goes on to the bar editor and, when that is left by its shear button, to the shear design.
// The windows are the host's (shell::Host: tellUser, reopenBeamEditor, openBarEditor, openShearDesign); with none
// installed the user is told which window is missing and the step gives what a cancelled window gives. No widget
// code here.
#include "beams/BarDetailing.h"

namespace beams {

// True: the bars command can run (the detailing is part of the program); the editor enables its bars button.
bool BarsCommandAvailable();

// Runs the way on to the bars through the host. Returns GenerateBeamIron's result.
// longDeflectionDue: the beam editor's analysis asks for the long-time deflection check after the shear design.
int RunBarsCommand(bool longDeflectionDue = false);

} // namespace beams
