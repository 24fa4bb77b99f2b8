#pragma once
// Program-wide state that outlives any one form: folders, settings, the current slab and sheet, and the
// prompt arrays. Set by the shell (start-up, projects, slabs, software settings), read everywhere.
// Paths are held with "/" separators; a folder path has no trailing separator except ProjectsPath.
#include "BASEDLL/BaseCls.h"
#include "FORMSDLL/FORMSClS.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// 1-based text arrays: element 0 is unused, so p[k] is prompt k as the program numbers them.
using PromptArray = std::vector<std::string>;

// Folders and names.
inline std::string ProgramTitle = "VELQO Ver 2";
inline std::string HeaderProgramTitle = "VELQO Ver 2"; // printed in report page headers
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
// The beam structure the beam forms work on: its record number in the current slab's BEAMS.<n> and its name
// (upper case, blank-padded to 20; 20 blanks when none).
inline int16_t CurrentBeamNo = 0;
inline std::string CurrentBeamName;
inline std::string CurrentSheetName;
// The file the plain-text editor shows next (set by its callers before EditAsc::START).
inline std::string EditorFilePath;

inline std::string FormProjectPath;         // a form's copy of ProjectPath, taken as it loads

// Software settings (file SWC of the settings folder) and project-wide settings.
inline std::string CompanyName;
inline std::string CompanyAddress;
inline std::string CompanyTelFax;
inline std::string LogoPicturePath;
inline std::string LanguageName = "English";
inline int16_t CalculationCode = 1;
inline int16_t RoundSteelLength = 0;
inline int16_t AccuracySetting = 2;
inline int16_t UnitSystem = 1;
inline float LengthUnitFactor = 1.0f;
inline float SoilBearingCapacity = 0.0f;
inline int16_t NonEnglishLanguage = 0;
inline int32_t FormBackColor = 0x800000;    // dark blue (red 0, green 0, blue 128)
inline int16_t DateOrder = 0;               // never set: dates print day first

// Last-projects file (PRJNO of the settings folder).
inline std::string ProjectChoice;           // last folder or project chosen in a project dialog
inline int16_t ProjectChoiceAccepted = 0;
inline std::string PreviousProjectPath;     // the project current when the last new one was made
inline std::array<int16_t, 3> ProjectListReserved{1, 1, 1}; // three reserved numbers, written back as read
inline std::string PrintFileName = "USER";
inline int16_t PrintTarget = 1;             // 1 printer, 2 file
inline int16_t PrintFileMode = 2;           // 2 replace the print file, 0 or 1 append
inline int16_t PointPickMode = 0;           // point picking of the sheet and bar editors (1..3)
inline float BeamSnapSpacing = 0.0f;        // the beam editor's snap step
inline int16_t BeamSnapOn = 0;              // -1 when the beam editor's snap is on

// The project's general record (GEN.CST); the arrays are 1-based.
inline std::string ProjectCurrency;
inline std::array<std::string, 9> ProjectTitleLines;
inline std::array<std::string, 3> ProjectDates;        // "dd-mm-yyyy"
inline std::array<std::string, 4> ProjectHeaderLines;
inline std::array<std::string, 3> ProjectShortTexts;
inline std::string ProjectDataSource;
inline int16_t BarMarkNumbering = 2;        // 1 per project, 2 per sheet
inline std::string ProjectReportLine;
inline int16_t ProjectReportNumber = 1;
inline std::string ProjectReportNote;

// The current drawing sheet (its size, frame and windows: shell/SheetState.h).
inline int16_t CurrentSheetNo = 0;          // record number of the current sheet in Sheets.dat
inline std::vector<std::string> SheetTitleTexts = std::vector<std::string>(8); // titles 1..7, 30 characters each

// The program's one geometry and utility object: made first at start-up, released when the main window closes.
inline std::unique_ptr<BaseCls> BaseClsObject;

// Texts read at start-up: GlobalPrompts[k] is line 48 + k of block GLBLPRM; GraphicsPrompts[k] line k + 1.
inline PromptArray GlobalPrompts;
inline PromptArray GraphicsPrompts;

// The settings folder of the program: ProgramPath + "/GENERAL".
inline std::string GeneralPath() { return ProgramPath + "/" + GeneralDirName; }
inline std::string DriversPath() { return ProgramPath + "/" + DriversDirName; }
inline std::string DefaultProjectPath() { return ProgramPath + "/DEFAULT.prj"; }

// The program's one dialogs object (QezForms): made at start-up beside BaseClsObject, released with it.
inline std::unique_ptr<FORMSClS> FormsClsObject;

// The main window and the work area the child forms fill (twips), set as the main window starts.
inline std::string MainFormTag = "MDIQEZ";     // the main window's tag, shown when no form is active
inline int16_t WorkAreaReserve = 1000;         // kept free above the dialogs
inline int32_t MainWindowWidth = 0;
inline int32_t MainWindowTop = 0;
inline int16_t WorkAreaHeight = 0;
inline std::string TableFontName = "FIXEDSYS"; // the fixed-pitch font of tables and lists

// The number of dimensions of column section kinds 1..7 (element 0 unused).
inline constexpr std::array<int16_t, 8> SectionDimCounts{0, 2, 1, 5, 4, 4, 5, 4};
