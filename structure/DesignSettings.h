#pragma once
// Start-up care of the three program-wide design-settings files. Every new beam, column group and footing group
// copies its settings from them; a missing or blank file would hand out all-zero settings, so they are written
// with the factory settings of the calculation code before anything is designed.
#include "structure/SettingsFiles.h"

#include <string>

namespace structure {

struct DesignSettingsStartup {
    SettingsFileResult beams, columns, footings;
    std::string error;   // empty when all three files are usable; else why one could not be written
    bool ok() const { return error.empty(); }
};

// Writes BMSETING.DAT, COLSSET.DAT and FOOTSSET.DAT in the settings folder where they are missing, empty,
// damaged or blank; files with a record are left as they are. Never raises.
DesignSettingsStartup EnsureDesignSettings(const std::string& generalFolder, int calculationCode);

} // namespace structure
