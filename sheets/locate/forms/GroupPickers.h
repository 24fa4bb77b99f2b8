#pragma once
// The group picker of Locate / Column section, the host's pickColumnGroup (the footing groups' is SlcFtGrp).
#include "sheets/locate/LocateServices.h"

namespace sheets::locate::forms {

// SlcClGrp (mode 2) over the listed groups: true after OK.
bool PickColumnGroup(sheets::locate::GroupPick& p);

} // namespace sheets::locate::forms
