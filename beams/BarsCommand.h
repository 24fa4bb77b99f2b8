#pragma once
// The beam editor's way on to the bars, as its controller runs it after the editor window has closed:
// detail the current beam (GenerateBeamIron); a beam that is not analysed gets its message and the editor back;
// a detailed beam goes on to the bar editor and, when that is left by its shear button, to the shear design.
// The windows are reached through slots that their own forms fill at start-up; a slot left empty tells the user
// which window is missing (svc::Slot) and the step gives what a cancelled window gives. No widget code here.
#include "beams/BarDetailing.h"
#include "shell/Slot.h"

#include <string>

namespace beams {

struct BarsCommandHooks {
    svc::Slot<void(const std::string& text)> message{"barsMessage"};   // OK-only message box
    svc::Slot<void()> reopenEditor{"reopenBeamEditor"};   // loads the beam editor, START, shows it modally
    // The bar editor on the current beam; true: left by its shear button.
    svc::Slot<bool()> barEditor{"barEditor"};
    // The shear design after the bar editor (start mode 1); its OK goes on to the long-time deflection check
    // when that is due.
    svc::Slot<void(bool longDeflectionDue)> shearDesign{"shearDesign"};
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
