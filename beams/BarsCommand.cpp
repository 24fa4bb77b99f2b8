#include "beams/BarsCommand.h"

namespace beams {

BarsCommandHooks& BarsCommandServices()
{
    static BarsCommandHooks hooks;
    return hooks;
}

bool BarsCommandAvailable() { return true; }

int RunBarsCommand() { return RunBarsCommand(BarsCommandServices()); }

int RunBarsCommand(const BarsCommandHooks& hooks)
{
    DetailingHooks detailing;
    detailing.message = hooks.message;
    detailing.reopenEditor = hooks.reopenEditor;
    const int result = GenerateBeamIron(detailing);
    if (result != 0) return result;
    if (hooks.barEditor && hooks.barEditor() && hooks.shearDesign) hooks.shearDesign();
    return result;
}

} // namespace beams
