#pragma once
// Program-wide state that outlives any one form: folders, settings, the current slab and sheet, and the
// prompt arrays. Set by the shell (start-up, projects, slabs, software settings), read everywhere.
// Paths are held with "/" separators; a folder path has no trailing separator except ProjectsPath.
#include "BASEDLL/BaseCls.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// 1-based text arrays: element 0 is unused, so p[k] is prompt k as the program numbers them.
using PromptArray = std::vector<std::string>;

// Folders and names.
inline std::string ProgramPath;             // the executable's folder
inline std::string GeneralDirName = "GENERAL";
inline std::string DriversDirName = "DRIVERS";
inline std::string TmpDirName = "TMPDIR";
inline std::string SymbolsPath;             // ProgramPath + "/Symbols"
inline std::string ProjectsPath;            // the projects folder, ending in "/"
inline std::string ProjectPath;             // the current project's folder; empty when no project is open
inline std::string ProjectFolderName;       // "<name>.prj"
inline std::string DataSourceProjectPath;   // the project the current one takes data from
inline std::string CurrentSlabName;
inline int16_t CurrentSlabNo = 0;
inline std::string CurrentSheetName;

// Software settings and project-wide settings.
inline std::string LanguageName = "English";
inline int16_t CalculationCode = 1;
inline int16_t RoundSteelLength = 0;
inline int16_t AccuracySetting = 2;
inline int16_t UnitSystem = 1;
inline float LengthUnitFactor = 1.0f;
inline float SoilBearingCapacity = 0.0f;
inline int16_t NonEnglishLanguage = 0;

// The program's one geometry and utility object: made first at start-up, released when the main window closes.
inline std::unique_ptr<BaseCls> BaseClsObject;

// Texts read at start-up: GlobalPrompts[k] is line 48 + k of block GLBLPRM; GraphicsPrompts[k] line k + 1.
inline PromptArray GlobalPrompts;
inline PromptArray GraphicsPrompts;

// The settings folder of the program: ProgramPath + "/GENERAL".
inline std::string GeneralPath() { return ProgramPath + "/" + GeneralDirName; }
inline std::string DriversPath() { return ProgramPath + "/" + DriversDirName; }
