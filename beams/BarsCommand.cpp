#include "beams/BarsCommand.h"

namespace beams {

BarsCommandHooks& BarsCommandServices()
{
    static BarsCommandHooks hooks;
    return hooks;
}

bool BarsCommandAvailable() { return true; }

int RunBarsCommand(bool longDeflectionDue) { return RunBarsCommand(BarsCommandServices(), longDeflectionDue); }

int RunBarsCommand(const BarsCommandHooks& hooks, bool longDeflectionDue)
{
    DetailingHooks detailing;
    detailing.message = [&hooks](const std::string& text) { hooks.message(text); };
    detailing.reopenEditor = [&hooks] { hooks.reopenEditor(); };
    const int result = GenerateBeamIron(detailing);
    if (result != 0) return result;
    if (hooks.barEditor()) hooks.shearDesign(longDeflectionDue);
    return result;
}

} // namespace beams
