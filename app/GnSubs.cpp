/*
 * Sets the start values of the shared program, project and settings state, and reads and writes
 * the small files that keep them between runs. SetDefaultGlobals needs the program folder to be
 * known and comes before ReadLastProject, which builds its path from the general folder's name and
 * overwrites only the values its file holds. Each settings file has a reader and a writer that
 * depend on the same field order, so the two must change together. The rest makes, lists and
 * checks folders; CheckSourceProject tests the path that SetDataSourceProject stored.
 */
#include "app/GnSubs.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/TextFields.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Settings.h"

namespace app {

namespace {

// Builds program folder, folderName and name in that order; the two settings files, SWC and PRJNO,
// have no extension.
std::string SettingsFile(const std::string& folderName, const char* name)
{
    return platform::JoinPath(platform::JoinPath(state::Program.Path, folderName), name);
}

// Makes one folder under the program folder, ignoring every failure. Names that would leave the program
// folder (a separator or "..") are not made at all.
void MakeProgramSubfolder(const std::string& name)
{
    // With no program folder the joined path would no longer lie under it, so nothing is made.
    if (platform::Trim(state::Program.Path).empty() || !platform::IsPlainName(name)) return;
    platform::MakeFolder(platform::JoinPath(state::Program.Path, name));
}

} // namespace

void SetDefaultGlobals()
{
    state::Settings.LanguageName = "English";
    state::Project.Path.clear();
    state::Project.FormPath.clear();
    state::Project.UnitSystem = 1;
    state::Project.LengthUnitFactor = 1.0f;
    state::Program.GeneralDirName = "GENERAL";
    // Depends on Program.Path being set already. If it is blank the symbols path stays empty, and
    // MakeSymbolsDir then does nothing.
    state::Program.SymbolsPath = platform::Trim(state::Program.Path).empty() ? std::string() : platform::JoinPath(state::Program.Path, "Symbols");
    state::Settings.PrintFileName = "USER";
    state::Settings.PrintTarget = 1;
    state::Settings.PrintFileMode = 2;
    state::Settings.ProjectListReserved = {1, 1, 1};
}

void MakeDriversDir() { MakeProgramSubfolder(state::Program.DriversDirName); }
// The folder's name comes from SetDefaultGlobals, so that has to run first.
void MakeGeneralDir() { MakeProgramSubfolder(state::Program.GeneralDirName); }

void MakeSymbolsDir()
{
    if (!platform::Trim(state::Program.SymbolsPath).empty()) platform::MakeFolder(state::Program.SymbolsPath);
}

void MakeProjectTmpDir()
{
    if (platform::Trim(state::Project.Path).empty()) return;
    platform::MakeFolder(platform::JoinPath(state::Project.Path, state::Program.TmpDirName));
}

// Yes is -1 and no is 0, so callers should compare with 0 and not with 1. A blank path counts as
// no folder.
int16_t FolderExists(const std::string& path)
{
    if (platform::Trim(path).empty()) return 0;
    return platform::FolderExists(path) ? -1 : 0;
}

void ReadLanguageList(std::vector<std::string>& names, int16_t& count)
{
    count = 0;
    // Slot 0 is a filler, so language i stands at names[i] and count is one less than the vector's
    // size. Without the file the count stays 0.
    names.assign(1, std::string());
    std::string path = platform::JoinPath(state::Program.DriversPath(), "LANGUAGE.DAT");
    if (!platform::FileExists(path)) return;
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) return;
    platform::FieldReader in(std::move(bytes));
    // Stops at the largest 16-bit count so that ++count cannot overflow. An empty line counts as a
    // name.
    while (!in.eof() && count < INT16_MAX) {
        names.push_back(in.lineInput());
        ++count;
    }
}

void ReadSoftwareSettings(const std::string& folderName, std::string& companyName, std::string& companyAddress,
                          std::string& companyTelFax, std::string& language, int16_t& accuracy,
                          int16_t& roundSteelLength, int16_t& calculationCode, std::string& logoPath)
{
    // Every output gets its default before the file is opened, so a missing or short file still
    // leaves a full set of values.
    state::Settings.NonEnglishLanguage = 0;
    companyName.clear();
    companyAddress.clear();
    companyTelFax.clear();
    language = "English";
    accuracy = 2;
    roundSteelLength = 0;
    calculationCode = 1;
    logoPath.clear();

    std::string bytes;
    std::string path = SettingsFile(folderName, "SWC");
    if (platform::FileExists(path) && platform::ReadWholeFile(path, bytes)) {
        platform::FieldReader in(std::move(bytes));
        // Counts the fields read so far, and each stage starts only if the one before was
        // complete: 4 lines, 7 with the numbers, 8 with the logo path.
        int read = 0;
        std::string* lines[] = {&companyName, &companyAddress, &companyTelFax, &language};
        for (std::string* line : lines) {
            if (in.eof()) break;
            *line = in.lineInput();
            ++read;
        }
        int16_t* numbers[] = {&accuracy, &roundSteelLength, &calculationCode};
        if (read == 4) {
            for (int16_t* n : numbers) {
                if (in.eof()) break;
                *n = platform::CIntClamped(in.inputNumber());
                ++read;
            }
        }
        if (read == 7 && !in.eof()) {
            logoPath = in.inputText();
            ++read;
        }
        // Set only when all eight fields were present. A file that ends after the language line
        // "German" returns that language but leaves the flag at 0.
        if (read == 8) state::Settings.NonEnglishLanguage = platform::UCase(platform::Trim(language)) != "ENGLISH" ? 1 : 0;
    }
    // A code other than 1 or 2 would leave a new slab without thickness and materials: always bring it in range.
    if (calculationCode < 1) calculationCode = 1;
    // Together with the line above, 0 becomes 1 and 5 becomes 2; this applies to the default as
    // well as to a value from the file.
    if (calculationCode > 2) calculationCode = 2;
}

bool WriteSoftwareSettings(const std::string& folderName, const std::string& companyName,
                           const std::string& companyAddress, const std::string& companyTelFax,
                           const std::string& language, int16_t accuracy, int16_t roundSteelLength,
                           int16_t calculationCode, const std::string& logoPath)
{
    // One field a line, in the order ReadSoftwareSettings takes them: four texts, three numbers,
    // then the logo path. A field added in between would shift all that follow when read back.
    platform::PrintItems out;
    out.text(companyName).newLine();
    out.text(companyAddress).newLine();
    out.text(companyTelFax).newLine();
    out.text(language).newLine();
    out.num(static_cast<int>(accuracy)).newLine();
    out.num(static_cast<int>(roundSteelLength)).newLine();
    out.num(static_cast<int>(calculationCode)).newLine();
    out.text(logoPath).newLine();
    return platform::WriteFileAtomic(platform::ResolvePath(SettingsFile(folderName, "SWC")), out.str());
}

void ReadLastProject()
{
    std::string path = SettingsFile(state::Program.GeneralDirName, "PRJNO");
    std::string bytes;
    if (!platform::FileExists(path) || !platform::ReadWholeFile(path, bytes)) return;
    platform::FieldReader in(std::move(bytes));
    // This and the two helpers below read one field each, or return false at the end of the file
    // and leave the variable untouched. Joined by &&, they stop at the first missing field, so a
    // shorter file keeps the earlier values for the rest.
    auto text = [&](std::string& v) {
        if (in.eof()) return false;
        v = in.inputText();
        return true;
    };
    auto i16 = [&](int16_t& v) {
        if (in.eof()) return false;
        v = platform::CIntClamped(in.inputNumber());
        return true;
    };
    auto f32 = [&](float& v) {
        if (in.eof()) return false;
        v = static_cast<float>(in.inputNumber());
        return true;
    };
    (void)(text(state::Settings.ProjectsPath) && text(state::Project.Path) && i16(state::Settings.ProjectListReserved[0]) && i16(state::Settings.ProjectListReserved[1]) &&
           i16(state::Settings.ProjectListReserved[2]) && text(state::Settings.ProjectChoice) && text(state::Settings.PreviousProjectPath) && text(state::Settings.PrintFileName) &&
           i16(state::Settings.PrintTarget) && i16(state::Settings.PrintFileMode) && i16(state::Settings.PointPickMode) && f32(state::Settings.BeamSnapSpacing) && i16(state::Settings.BeamSnapOn));

    if (!state::Project.Path.empty()) {
        // The project folder's own name: what follows the projects folder, or the last part of the path when
        // the project does not lie in the projects folder.
        if (!state::Settings.ProjectsPath.empty() && state::Project.Path.size() >= state::Settings.ProjectsPath.size() &&
            platform::EqualsNoCase(state::Project.Path.substr(0, state::Settings.ProjectsPath.size()), state::Settings.ProjectsPath)) {
            // With projects folder "C:/Jobs/" and project "C:/Jobs/Hall.prj" this leaves
            // "Hall.prj". Case is ignored in the comparison, but the name keeps the project path's
            // own spelling.
            state::Project.FolderName = state::Project.Path.substr(state::Settings.ProjectsPath.size());
        } else {
            std::string p = platform::NativePath(state::Project.Path);
            while (p.size() > 1 && p.back() == '/') p.pop_back();
            // Trailing slashes are gone by now, so "/data/Hall.prj/" gives "Hall.prj" and not an
            // empty name.
            std::size_t slash = p.rfind('/');
            state::Project.FolderName = slash == std::string::npos ? p : p.substr(slash + 1);
        }
    }
}

// Writes thirteen fields in four lines of 2, 5, 3 and 3, in the exact order ReadLastProject
// expects. The result is that of the file write, so a caller can tell when saving failed.
bool SaveLastProject()
{
    std::string out;
    out += platform::WriteItems().text(state::Settings.ProjectsPath).text(state::Project.Path).str() + "\r\n";
    out += platform::WriteItems()
               .num(static_cast<int>(state::Settings.ProjectListReserved[0]))
               .num(static_cast<int>(state::Settings.ProjectListReserved[1]))
               .num(static_cast<int>(state::Settings.ProjectListReserved[2]))
               .text(state::Settings.ProjectChoice)
               .text(state::Settings.PreviousProjectPath)
               .str() +
           "\r\n";
    out += platform::WriteItems()
               .text(state::Settings.PrintFileName)
               .num(static_cast<int>(state::Settings.PrintTarget))
               .num(static_cast<int>(state::Settings.PrintFileMode))
               .str() +
           "\r\n";
    out += platform::WriteItems()
               .num(static_cast<int>(state::Settings.PointPickMode))
               .num(state::Settings.BeamSnapSpacing)
               .num(static_cast<int>(state::Settings.BeamSnapOn))
               .str() +
           "\r\n";
    return platform::WriteFileAtomic(LastProjectsFile(), out);
}

std::string LastProjectsFile() { return platform::ResolvePath(SettingsFile(state::Program.GeneralDirName, "PRJNO")); }

// folder is also an output: it comes back trimmed and ending in a separator, so a name can be
// appended directly. Names start at index 1, as in ReadLanguageList.
void ListProjectFolders(std::string& folder, int16_t& count, std::vector<std::string>& names)
{
    folder = platform::Trim(folder);
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
    count = 0;
    names.assign(1, std::string());
    for (const platform::DirEntry& e : platform::ListFolder(folder)) {
        if (!e.isDir || e.name == "." || e.name == "..") continue;
        // The length test comes first because size() - 4 would wrap round to a huge number for a
        // shorter name. The ending must match exactly, in lower case.
        if (e.name.size() < 4 || e.name.compare(e.name.size() - 4, 4, ".prj") != 0) continue;
        if (count == INT16_MAX) break;
        names.push_back(e.name);
        ++count;
    }
}

// Works on the folder itself and not on its subfolders; hidden files are left alone even when
// empty.
void DeleteEmptyFiles(const std::string& folder)
{
    if (platform::Trim(folder).empty()) return;
    for (const platform::DirEntry& e : platform::ListFolder(folder)) {
        if (e.isDir || e.hidden) continue;
        std::string path = platform::JoinPath(folder, e.name);
        if (platform::FileLen(path) != 0) continue;
        // The first file that cannot be removed ends the whole run, so later empty files stay.
        if (!platform::RemoveFile(path)) return;
    }
}

void ReadWholeTextFile(const std::string& path, std::string& text, int16_t& failed)
{
    // Counts as failed until the whole file has been read. An empty file gives empty text with
    // failed 0, so only the flag tells it from a missing one.
    failed = 1;
    text.clear();
    if (!platform::FileExists(path)) return;
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) return;
    text = std::move(bytes);
    failed = 0;
}

void SetDataSourceProject(const std::string& text) { state::Project.DataSourcePath = platform::LTrim(text); }

// Compares the paths as text, without regard to case, outer blanks or trailing slashes:
// "/Jobs/Hall/" equals "/jobs/hall". A lone "/" is kept, since the loop stops at one character.
bool SamePath(const std::string& a, const std::string& b)
{
    auto norm = [](const std::string& s) {
        std::string p = platform::NativePath(platform::Trim(s));
        while (p.size() > 1 && p.back() == '/') p.pop_back();
        return p;
    };
    return platform::EqualsNoCase(norm(a), norm(b));
}

// Result 1 means the source cannot be used: no path, the current project itself, or a folder where
// the probe file does not open. 0 means it can.
void CheckSourceProject(int16_t& result)
{
    result = 0;
    if (platform::Trim(state::Project.DataSourcePath).empty() || SamePath(state::Project.DataSourcePath, state::Project.Path)) {
        result = 1;
        return;
    }
    // Probe that the folder is there and can be written to, as the template copy will need.
    try {
        int fileNo = platform::FreeFile();
        // Declared before the open, so the guard covers the file number whether the open succeeds
        // or throws.
        platform::ScopedFile guard{fileNo};
        platform::OpenRandom(fileNo, platform::JoinPath(state::Project.DataSourcePath, "TMP.DAT"), 51);
    } catch (const platform::RuntimeError&) {
        result = 1;
    }
}

} // namespace app
