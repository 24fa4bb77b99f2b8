#include "beams/BarsCommand.h"

#include "shell/Host.h"

namespace beams {

bool BarsCommandAvailable() { return true; }

int RunBarsCommand(bool longDeflectionDue)
{
    DetailingHooks detailing;
    detailing.message = [](const std::string& text) { shell::TellUser(text); };
    detailing.reopenEditor = [] { shell::TheHost().reopenBeamEditor(); };
    const int result = GenerateBeamIron(detailing);
    if (result != 0) return result;
    if (shell::TheHost().openBarEditor()) shell::TheHost().openShearDesign(longDeflectionDue);
    return result;
}

} // namespace beams
