/*
 * Opens the project's column groups file and runs SlcClGrp on it with the record numbers of the
 * listed groups; the result is false when no group is listed or the file does not open.
 */
#include "sheets/locate/forms/GroupPickers.h"

#include "columns/forms/SlcClGrp.h"
#include "platform/Files.h"
#include "sheets/locate/LocateServices.h"
#include "shell/Openers.h"
#include "state/Project.h"

namespace sheets::locate::forms {

bool PickColumnGroup(sheets::locate::GroupPick& p)
{
    if (p.groups.empty()) return false;
    int16_t fileNo = 0, recLen = 0, recCount = 0;
    std::string slab = p.slabName;
    if (!shell::OpenColumnGroupsFile(fileNo, state::Project.Path, slab, recLen, recCount, 0)) return false;
    platform::ScopedFile guard(fileNo);
    // Entry 0 is a filler: the first listed group's record number stands at index 1.
    std::vector<int16_t> records{0};
    for (const auto& g : p.groups) records.push_back(g.RecordNo);
    int16_t mode = 2, count = static_cast<int16_t>(p.groups.size());
    return columns::forms::SlcClGrp::START(mode, fileNo, p.position, p.label, p.scale, p.fontSlot, count, records);
}

} // namespace sheets::locate::forms
