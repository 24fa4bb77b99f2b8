#include "sheets/HatchCommand.h"

#include "state/Project.h"

namespace sheets {

// Until the interactive command lands, a run leaves no pattern: callers find no Stm and place nothing.
void HatchCommand(int16_t, int16_t, int32_t) { DeleteHatchScratch(state::Project.Path); }

} // namespace sheets
