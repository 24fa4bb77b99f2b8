#pragma once
// The program's own files and folders without a window: the defaults of the program state, its fixed folders,
// the software settings file SWC, the last-projects file PRJNO, the language list LANGUAGE.DAT, and the small
// folder and file services of the start-up, the shut-down and the project commands. None shows a message:
// failures come back through out-arguments or leave values at their defaults.

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// Sets the program-wide defaults (folder names, language, units, print choices) once at start-up.
void SetDefaultGlobals();

// Folder makers: each makes its one folder; any failure (already there, no parent, no access) is ignored. The
// language folders (read for their prompt files) and the template project DEFAULT.prj (read for the project data a
// new project starts from) are made by no one: empty, they would hold nothing their readers take, and each reader
// takes a missing one as one without files.
void MakeDriversDir();        // state::Program.Path/DRIVERS
void MakeGeneralDir();        // state::Program.Path/GENERAL
void MakeSymbolsDir();        // state::Program.SymbolsPath
void MakeProjectTmpDir();     // state::Project.Path/TMPDIR, only while a project is open

// -1 when the folder exists, 0 when it does not or the path is blank.
int16_t FolderExists(const std::string& path);

// The lines of DRIVERS/LANGUAGE.DAT in names[1..count] (names[0] unused); count 0 when the file is missing.
void ReadLanguageList(std::vector<std::string>& names, int16_t& count);

// Reads SWC from state::Program.Path/<folderName>; missing lines keep the defaults. Sets NonEnglishLanguage.
void ReadSoftwareSettings(const std::string& folderName, std::string& companyName, std::string& companyAddress,
                          std::string& companyTelFax, std::string& language, int16_t& accuracy,
                          int16_t& roundSteelLength, int16_t& calculationCode, std::string& logoPath);
// Writes SWC whole from the given values (the software settings form's Save). False when it cannot be written.
bool WriteSoftwareSettings(const std::string& folderName, const std::string& companyName,
                           const std::string& companyAddress, const std::string& companyTelFax,
                           const std::string& language, int16_t accuracy, int16_t roundSteelLength,
                           int16_t calculationCode, const std::string& logoPath);

// PRJNO: read into its program-wide variables (a missing file changes nothing) and write them back.
void ReadLastProject();
bool SaveLastProject();
// Where PRJNO lies: the program's settings folder.
std::string LastProjectsFile();

// The project folders ("<name>.prj", lower-case suffix) of a folder, in names[1..count]. The folder text comes
// back trimmed and ending in a separator.
void ListProjectFolders(std::string& folder, int16_t& count, std::vector<std::string>& names);

// Deletes the zero-length ordinary files of a folder; the first failure ends the sweep. A blank folder text
// does nothing (it never sweeps the working folder).
void DeleteEmptyFiles(const std::string& folder);

// Reads a text file whole; failed 0 on success, 1 otherwise.
void ReadWholeTextFile(const std::string& path, std::string& text, int16_t& failed);

// state::Project.DataSourcePath = the text without its leading blanks.
void SetDataSourceProject(const std::string& text);
// result 0 when a data-source project is set, differs from state::Project.Path (letter case and separators aside)
// and its folder can be written to; 1 otherwise.
void CheckSourceProject(int16_t& result);

// True when two folder paths name the same folder: "\" and "/" alike, letter case and trailing separators
// ignored, blanks around them ignored.
bool SamePath(const std::string& a, const std::string& b);

} // namespace app
