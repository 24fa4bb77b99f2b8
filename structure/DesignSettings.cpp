/*
 * Runs the beam, column and footing settings checks in turn, catching platform runtime errors
 * separately so that one failing file does not stop the next from being prepared.
 */
#include "structure/DesignSettings.h"

#include "platform/Errors.h"
#include "structure/BeamSettings.h"
#include "structure/ColumnSettings.h"
#include "structure/FootingSettings.h"

#include <functional>

namespace structure {

DesignSettingsStartup EnsureDesignSettings(const std::string& generalFolder, int calculationCode)
{
    DesignSettingsStartup result;
    const auto attempt = [&result](SettingsFileResult& slot, const std::function<SettingsFileResult()>& ensure) {
        try {
            slot = ensure();
        } catch (const platform::RuntimeError& e) {
            // The first message is kept and later ones are dropped. The failed slot keeps its
            // default result, because the assignment never took place.
            if (result.error.empty()) result.error = e.what();
        }
    };
    attempt(result.beams, [&] { return EnsureBeamSettingsFile(generalFolder, calculationCode); });
    attempt(result.columns, [&] { return EnsureColumnSettingsFile(generalFolder, calculationCode); });
    attempt(result.footings, [&] { return EnsureFootingSettingsFile(generalFolder, calculationCode); });
    return result;
}

} // namespace structure
