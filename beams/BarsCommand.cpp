#include "beams/BarsCommand.h"

#include "shell/Host.h"

namespace beams {

bool BarsCommandAvailable() { return true; }

int RunBarsCommand(bool longDeflectionDue)
{
    DetailingHooks detailing;
    detailing.message = [](const std::string& text) { svc::TellUser(text); };
    detailing.reopenEditor = [] { svc::TheHost().reopenBeamEditor(); };
    const int result = GenerateBeamIron(detailing);
    if (result != 0) return result;
    if (svc::TheHost().openBarEditor()) svc::TheHost().openShearDesign(longDeflectionDue);
    return result;
}

} // namespace beams
