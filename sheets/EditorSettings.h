#pragma once
// The sheet editor's settings files: PROJSET.DAT (read by drawing::ReadProjSet, written here) and Snap.DAT of the
// project folder, and the settings taken when the editor starts.
#include <cstdint>
#include <string>

namespace sheets {

// Takes the values of PROJSET.DAT (drawing::ProjSet) into the editor's settings.
void TakeProjSet();
// Writes the editor's settings back to PROJSET.DAT of state::Project.Path (14 lines), by way of a temporary file.
// False when the file cannot be written (the old file stays).
bool WriteProjSet();

// Snap.DAT: spacing X, spacing Y and angle. found becomes 1 only when all three were read; the values read
// replace those given, the others stay.
void ReadSnapSettings(const std::string& folder, int16_t& found, float& x, float& y, float& angle);

// The editor's start-up settings from the project: units, drawing scale, PROJSET.DAT, fonts and snap.
void LoadEditorSettings();

} // namespace sheets
