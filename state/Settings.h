#pragma once
// The software settings (file SWC of the settings folder) and the last-projects file (PRJNO): what the user
// chose for every project.
#include <array>
#include <cstdint>
#include <string>

namespace state {

struct SoftwareSettings {
    std::string ProjectsPath;       // the projects folder, ending in "/"
    std::string CompanyName;
    std::string CompanyAddress;
    std::string CompanyTelFax;
    std::string LogoPicturePath;
    std::string LanguageName = "English";
    int16_t CalculationCode = 1;
    int16_t RoundSteelLength = 0;
    int16_t AccuracySetting = 2;
    int16_t NonEnglishLanguage = 0;
    int16_t DateOrder = 0;          // never set: dates print day first

    // The last-projects file.
    std::string ProjectChoice;      // last folder or project chosen in a project dialog
    int16_t ProjectChoiceAccepted = 0;
    std::string PreviousProjectPath; // the project current when the last new one was made
    std::array<int16_t, 3> ProjectListReserved{1, 1, 1}; // three reserved numbers, written back as read
    std::string PrintFileName = "USER";
    int16_t PrintTarget = 1;        // 1 printer, 2 file
    int16_t PrintFileMode = 2;      // 2 replace the print file, 0 or 1 append
    int16_t PointPickMode = 0;      // point picking of the sheet and bar editors (1..3)
    float BeamSnapSpacing = 0.0f;   // the beam editor's snap step
    int16_t BeamSnapOn = 0;         // -1 when the beam editor's snap is on
};

inline SoftwareSettings Settings;

} // namespace state
