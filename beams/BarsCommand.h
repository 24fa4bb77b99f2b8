#pragma once
// The beam editor's way on to the bars, as its controller runs it after the editor window has closed:
// detail the current beam (GenerateBeamIron); a beam that is not analysed gets its message and the editor back;
// a detailed beam goes on to the bar editor and, when that is left by its shear button, to the shear design. A
// beam shown on drawing sheets is detailed again only when the engineer, told which sheets show it, goes on.
// The windows are the host's (shell::TheMessages: tellUser, askYesNo; shell::TheDesignWindows: reopenBeamEditor,
// openBarEditor, openShearDesign); with none installed the user is told which window is missing and the step gives what a
// cancelled window gives. No widget code here.
#include "beams/BarDetailing.h"

#include <functional>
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
// whole: how a change of the beam's bars is made (the detailing, the bar editor, the shear design, each in turn):
// the caller's rule for a beam shown on sheets, whose bars follow there as part of the change
// (sheets::locate::ChangePlacedBeam); without one each change is only run.
using WholeChange = std::function<void(const std::function<bool()>& change)>;
int RunBarsCommand(bool longDeflectionDue = false, const WholeChange& whole = {});

// The current beam shown on drawing sheets is changed only when the engineer, asked the question of GNRL line
// `question` followed by the sheets' names, goes on. True when it may be changed (also when no sheet shows it).
bool AgreedToChangePlacedBeam(int question);
// GNRL line of the question before the bar editor or the shear design changes a placed beam.
constexpr int QuestionChangePlacedBeam = 1627;

// The sheets of the project that show the beam of the slab (its elevation or a span's section), each once, in
// the order found.
std::vector<std::string> SheetsShowingBeam(const std::string& slabName, const std::string& beamName);

} // namespace beams
