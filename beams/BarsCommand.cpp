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
    detailing.message = hooks.message;
    detailing.reopenEditor = hooks.reopenEditor;
    const int result = GenerateBeamIron(detailing);
    if (result != 0) return result;
    if (hooks.barEditor && hooks.barEditor() && hooks.shearDesign) hooks.shearDesign(longDeflectionDue);
    return result;
}

} // namespace beams
