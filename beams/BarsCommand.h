#pragma once
// The beam editor's way on to the bars, as its controller runs it after the editor window has closed:
// detail the current beam (GenerateBeamIron); a beam that is not analysed gets its message and the editor back;
// a detailed beam goes on to the bar editor and, when that is left by its shear button, to the shear design.
// The windows are reached through hooks that their own forms fill at start-up; without a hook the step is passed
// over. No widget code here.
#include "beams/BarDetailing.h"

#include <functional>

namespace beams {

struct BarsCommandHooks {
    BarMessage message;                  // OK-only message box
    std::function<void()> reopenEditor;  // loads the beam editor, START, shows it modally
    std::function<bool()> barEditor;     // the bar editor on the current beam; true: left by its shear button
    // The shear design after the bar editor (start mode 1); its OK goes on to the long-time deflection check
    // when that is due.
    std::function<void(bool longDeflectionDue)> shearDesign;
};

// The program's hooks, filled at start-up by the forms that own the windows.
BarsCommandHooks& BarsCommandServices();

// True: the bars command can run (the detailing is part of the program); the editor enables its bars button.
bool BarsCommandAvailable();

// Runs the way on to the bars with the program's hooks (or the given ones). Returns GenerateBeamIron's result.
// longDeflectionDue: the beam editor's analysis asks for the long-time deflection check after the shear design.
int RunBarsCommand(bool longDeflectionDue = false);
int RunBarsCommand(const BarsCommandHooks& hooks, bool longDeflectionDue = false);

} // namespace beams
