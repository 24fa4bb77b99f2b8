// Program folders, the software settings file, the last-projects file and the folder services.
#include "shell_fixture.h"
#include "app/GnSubs.h"
#include "platform/Paths.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Settings.h"

#include <algorithm>
#include <filesystem>

using app::CheckSourceProject;
using app::FolderExists;
using app::ReadLastProject;
using app::SetDataSourceProject;

namespace fs = std::filesystem;

namespace {

// The tests run start-up and settings routines on real folders and check both what is left on disk
// and the global state::Settings, state::Project and state::Program values. Most write a file byte
// for byte, call the routine and compare. Because that state is global, a test sets the fields it
// depends on first, often to values the routine must overwrite or must leave alone. Folder
// listings are sorted before comparing, since directory iteration has no fixed order.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Settings : public ShellFolders {
protected:
    // Passes the global fields themselves, so the tests read the results there. NonEnglishLanguage
    // is not among the arguments, yet the tests expect a read to set it as well.
    void readSwc()
    {
        app::ReadSoftwareSettings(state::Program.GeneralDirName, state::Settings.CompanyName, state::Settings.CompanyAddress, state::Settings.CompanyTelFax, state::Settings.LanguageName,
                             state::Settings.AccuracySetting, state::Settings.RoundSteelLength, state::Settings.CalculationCode, state::Settings.LogoPicturePath);
    }
};

} // namespace

TEST_F(Settings, FirstStartMakesTheProgramFoldersOnceEach)
{
    // Starts without GENERAL, so finding it in the listing below shows that the calls made it.
    fs::remove_all(program.file("GENERAL"));
    app::SetDefaultGlobals();
    app::MakeDriversDir();
    // The shipped language list, plus two lines that would name folders of their own: a blank one and one that
    // climbs out. No language folder is made for any of them: a language's folder is the one its prompt files
    // are shipped in.
    std::string shipped = readFile(std::string(VELQO_SOURCE_DIR) + "/data/DRIVERS/LANGUAGE.DAT");
    // Pins the shipped list to three lines, because the count of 5 further down is these three
    // plus the two added next.
    ASSERT_EQ(shipped, "ENGLISH\r\nARABIC\r\nHEBREW\r\n");
    writeFile(program.file("DRIVERS/LANGUAGE.DAT"), shipped + "   \r\n../Escaped\r\n");
    app::MakeGeneralDir();
    app::MakeSymbolsDir();
    EXPECT_EQ(state::Project.Path, ""); // no project until the last-projects file names one
    state::Project.Path = projects.file("TOWER.prj");
    app::MakeProjectTmpDir();

    // The exact list also rules out stray folders such as ENGLISH or one with a blank name.
    // "../Escaped" would land beside the program folder, so the parent is checked separately.
    EXPECT_EQ(Entries(program.path()), (std::vector<std::string>{"DRIVERS", "GENERAL", "Symbols"}));
    EXPECT_FALSE(fs::exists(fs::path(program.path()).parent_path() / "Escaped"));
    EXPECT_TRUE(fs::is_directory(project("TMPDIR")));

    // Running again changes nothing and raises nothing.
    app::MakeDriversDir();
    app::MakeGeneralDir();
    app::MakeSymbolsDir();
    EXPECT_EQ(Entries(program.path()).size(), 3u);

    std::vector<std::string> names;
    int16_t count = 0;
    app::ReadLanguageList(names, count);
    // The blank line and the escaping one count as entries too: 3 + 2 = 5. The list is used from
    // index 1, so the second line, ARABIC, is names[2].
    EXPECT_EQ(count, 5);
    EXPECT_EQ(names[2], "ARABIC");
}

TEST_F(Settings, WithoutAProjectNoWorkFolderIsMade)
{
    // A folder name joined to an empty project path would be relative, so a folder made by mistake
    // would turn up in the working folder. That is why the test moves to an empty one first.
    InEmptyWorkingFolder cwd;
    state::Project.Path.clear();
    app::MakeProjectTmpDir();
    EXPECT_TRUE(cwd.empty());
}

TEST_F(Settings, MissingSoftwareSettingsGiveTheDefaults)
{
    // None of these three is a default, so the checks after the read show that a missing file
    // resets old values instead of keeping them.
    state::Settings.CompanyName = "old";
    state::Settings.CalculationCode = 2;
    state::Settings.NonEnglishLanguage = 1;
    readSwc();
    EXPECT_EQ(state::Settings.CompanyName, "");
    EXPECT_EQ(state::Settings.LanguageName, "English");
    EXPECT_EQ(state::Settings.CalculationCode, 1);
    EXPECT_EQ(state::Settings.AccuracySetting, 2);
    EXPECT_EQ(state::Settings.RoundSteelLength, 0);
    EXPECT_EQ(state::Settings.NonEnglishLanguage, 0);
}

TEST_F(Settings, SoftwareSettingsLinesAndTheirLimits)
{
    struct Case {
        const char* content;
        const char* language;
        int16_t code;
        int16_t nonEnglish;
        const char* logo;
    };
    // The lines are company, address, telephone, language, accuracy, steel length, calculation
    // code and logo. Codes are clamped: 5 gives 2, while 0 and -4 give 1. "arabic " keeps its
    // trailing blank and still counts as non-English. Row order matters: the third row leaves
    // NonEnglishLanguage at 1, so the fourth, with no logo line, shows that it goes back to 0.
    const Case cases[] = {
        // A full file: the language as read, the code brought into 1..2.
        {"ACME\r\nMain St\r\n555\r\narabic \r\n 3 \r\n 12 \r\n 5 \r\nC:\\logo.bmp\r\n", "arabic ", 2, 1, "C:\\logo.bmp"},
        {"A\r\nB\r\nC\r\nENGLISH\r\n 2 \r\n 0 \r\n 0 \r\n\r\n", "ENGLISH", 1, 0, ""},
        // The logo path is a delimited field: it ends at a comma.
        {"A\r\nB\r\nC\r\nHEBREW\r\n 2 \r\n 0 \r\n 2 \r\n/pics/a,b.png\r\n", "HEBREW", 2, 1, "/pics/a"},
        // Seven lines: the language is not judged, but a code of 3 is still brought back to 2.
        {"A\r\nB\r\nC\r\nHEBREW\r\n 2 \r\n 0 \r\n 3 \r\n", "HEBREW", 2, 0, ""},
        {"A\r\nB\r\nC\r\nHEBREW\r\n 2 \r\n 0 \r\n -4 \r\n", "HEBREW", 1, 0, ""},
    };
    for (const Case& c : cases) {
        writeFile(general("SWC"), c.content);
        readSwc();
        SCOPED_TRACE(c.content);
        EXPECT_EQ(state::Settings.LanguageName, c.language);
        EXPECT_EQ(state::Settings.CalculationCode, c.code);
        EXPECT_EQ(state::Settings.NonEnglishLanguage, c.nonEnglish);
        EXPECT_EQ(state::Settings.LogoPicturePath, c.logo);
    }
    // These hold what the last row left behind.
    EXPECT_EQ(state::Settings.CompanyName, "A");
    EXPECT_EQ(state::Settings.AccuracySetting, 2);
}

TEST_F(Settings, ShortSoftwareSettingsFillOnlyTheLinesPresent)
{
    // The file ends after the address, so the fields after it must come out as defaults, not as
    // errors.
    writeFile(general("SWC"), "ACME\r\nMain St\r\n");
    readSwc();
    EXPECT_EQ(state::Settings.CompanyName, "ACME");
    EXPECT_EQ(state::Settings.CompanyAddress, "Main St");
    EXPECT_EQ(state::Settings.CompanyTelFax, "");
    EXPECT_EQ(state::Settings.LanguageName, "English");
    EXPECT_EQ(state::Settings.CalculationCode, 1);
}

TEST_F(Settings, SoftwareSettingsWrittenAreReadBack)
{
    ASSERT_TRUE(app::WriteSoftwareSettings(state::Program.GeneralDirName, "ACME", "Main St", "555-1", "ARABIC", 3, 12, 2, "/pics/logo.bmp"));
    // Numbers are written with a blank on each side and text as it stands, each line ending in CR
    // LF. The logo path here has no comma, because the reader would cut it there.
    EXPECT_EQ(readFile(general("SWC")),
              "ACME\r\nMain St\r\n555-1\r\nARABIC\r\n 3 \r\n 12 \r\n 2 \r\n/pics/logo.bmp\r\n");
    readSwc();
    EXPECT_EQ(state::Settings.CompanyTelFax, "555-1");
    EXPECT_EQ(state::Settings.LanguageName, "ARABIC");
    EXPECT_EQ(state::Settings.AccuracySetting, 3);
    EXPECT_EQ(state::Settings.RoundSteelLength, 12);
    EXPECT_EQ(state::Settings.CalculationCode, 2);
    EXPECT_EQ(state::Settings.LogoPicturePath, "/pics/logo.bmp");
    EXPECT_EQ(state::Settings.NonEnglishLanguage, 1);
}

TEST_F(Settings, LastProjectsFileHasItsDefaultLayout)
{
    state::Settings.ProjectsPath.clear();
    state::Project.Path.clear();
    state::Settings.ProjectChoice.clear();
    state::Settings.PreviousProjectPath.clear();
    app::SetDefaultGlobals();
    // Set after SetDefaultGlobals, so whatever that call leaves in these three fields cannot reach
    // the file.
    state::Settings.PointPickMode = 0;
    state::Settings.BeamSnapSpacing = 0;
    state::Settings.BeamSnapOn = 0;
    ASSERT_TRUE(app::SaveLastProject());
    // Thirteen items over four lines: 2 + 5 + 3 + 3. Text is quoted even when empty, and numbers
    // are bare.
    EXPECT_EQ(readFile(general("PRJNO")), "\"\",\"\"\r\n1,1,1,\"\",\"\"\r\n\"USER\",1,2\r\n0,0,0\r\n");
}

TEST_F(Settings, LastProjectsRoundTripAllThirteenItems)
{
    // The commas inside the text values check that the quotes keep each one a single field on
    // reading.
    state::Settings.ProjectsPath = "/work/a,b/";
    state::Project.Path = "/work/a,b/TOWER, NORTH.prj";
    state::Settings.ProjectListReserved = {4, 5, 6};
    state::Settings.ProjectChoice = "x,y";
    state::Settings.PreviousProjectPath = "/old, one.prj";
    state::Settings.PrintFileName = "OUT,1.TXT";
    state::Settings.PrintTarget = 2;
    state::Settings.PrintFileMode = 0;
    state::Settings.PointPickMode = 3;
    state::Settings.BeamSnapSpacing = 12.5f;
    state::Settings.BeamSnapOn = -1;
    ASSERT_TRUE(app::SaveLastProject());

    // Wipes what was saved, so the values compared below can only come from the file.
    state::Settings.ProjectsPath = state::Project.Path = state::Settings.ProjectChoice = state::Settings.PreviousProjectPath = state::Settings.PrintFileName = "";
    state::Settings.ProjectListReserved = {0, 0, 0};
    state::Settings.PrintTarget = state::Settings.PrintFileMode = state::Settings.PointPickMode = state::Settings.BeamSnapOn = 0;
    state::Settings.BeamSnapSpacing = 0;
    ReadLastProject();
    EXPECT_EQ(state::Settings.ProjectsPath, "/work/a,b/");
    EXPECT_EQ(state::Project.Path, "/work/a,b/TOWER, NORTH.prj");
    EXPECT_EQ(state::Settings.ProjectListReserved, (std::array<int16_t, 3>{4, 5, 6}));
    EXPECT_EQ(state::Settings.ProjectChoice, "x,y");
    EXPECT_EQ(state::Settings.PreviousProjectPath, "/old, one.prj");
    EXPECT_EQ(state::Settings.PrintFileName, "OUT,1.TXT");
    EXPECT_EQ(state::Settings.PrintTarget, 2);
    EXPECT_EQ(state::Settings.PrintFileMode, 0);
    EXPECT_EQ(state::Settings.PointPickMode, 3);
    EXPECT_FLOAT_EQ(state::Settings.BeamSnapSpacing, 12.5f);
    EXPECT_EQ(state::Settings.BeamSnapOn, -1);
    // FolderName is not set by this test: reading derives it from the last part of the project
    // path.
    EXPECT_EQ(state::Project.FolderName, "TOWER, NORTH.prj");
}

TEST_F(Settings, ShortLastProjectsFileKeepsTheOtherValues)
{
    state::Settings.PrintFileName = "KEEP";
    state::Settings.BeamSnapOn = -1;
    // The file breaks off in its second line, after two of the three reserved numbers. Items
    // beyond that point keep their values. The path uses backslashes, and FolderName must still be
    // the part after the last one.
    writeFile(general("PRJNO"), "\"D:\\Work\\\",\"D:\\Work\\TOWER.prj\"\r\n1,1");
    ReadLastProject();
    EXPECT_EQ(state::Project.Path, "D:\\Work\\TOWER.prj");
    EXPECT_EQ(state::Project.FolderName, "TOWER.prj");
    EXPECT_EQ(state::Settings.PrintFileName, "KEEP");
    EXPECT_EQ(state::Settings.BeamSnapOn, -1);

    // With no file at all, the read leaves the project path alone.
    fs::remove(general("PRJNO"));
    state::Project.Path = "unchanged";
    ReadLastProject();
    EXPECT_EQ(state::Project.Path, "unchanged");
}

TEST_F(Settings, ProjectFoldersAreTheLowerCasePrjFolders)
{
    fs::create_directories(projects.file("A.prj"));
    // Left out for its upper-case ending, as C.prj is for being a file and not a folder.
    fs::create_directories(projects.file("B.PRJ"));
    writeFile(projects.file("C.prj"), "x");
    // The trailing blank checks that the routine tidies the caller's folder string in place: blank
    // removed, slash added.
    std::string folder = projects.path() + " ";
    int16_t count = 0;
    std::vector<std::string> names;
    app::ListProjectFolders(folder, count, names);
    EXPECT_EQ(folder, projects.path() + "/");
    ASSERT_EQ(count, 2); // A.prj and the fixture's TOWER.prj
    // Slot 0 is not a project, so the names are taken from index 1.
    std::vector<std::string> listed(names.begin() + 1, names.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"A.prj", "TOWER.prj"}));
}

TEST_F(Settings, EmptyFilesAreSweptFromTheProjectOnly)
{
    // Of the entries made here only the two empty visible files may go. CIELS.DAT has content,
    // .hidden is empty but stays, and TMPDIR is a folder.
    writeFile(project("GEN.CST"), "");
    writeFile(project("DEFPARAM.DAT"), "");
    writeFile(project("CIELS.DAT"), std::string(241, 'x'));
    writeFile(project(".hidden"), "");
    fs::create_directories(project("TMPDIR"));
    app::DeleteEmptyFiles(state::Project.Path);
    EXPECT_EQ(Entries(state::Project.Path), (std::vector<std::string>{".hidden", "CIELS.DAT", "TMPDIR"}));

    // A blank path must not be taken as the current folder. If it were, empty.txt would be
    // deleted.
    InEmptyWorkingFolder cwd;
    writeFile(cwd.path() + "/empty.txt", "");
    app::DeleteEmptyFiles("  ");
    EXPECT_TRUE(fs::exists(cwd.path() + "/empty.txt"));
}

TEST_F(Settings, FolderTestAndWholeFileRead)
{
    // The answer is -1 for yes and 0 for no, and a blank name is no folder.
    EXPECT_EQ(FolderExists("   "), 0);
    EXPECT_EQ(FolderExists(state::Project.Path), -1);
    EXPECT_EQ(FolderExists(projects.file("tower.PRJ")), -1); // letter case aside
    EXPECT_EQ(FolderExists(projects.file("none.prj")), 0);

    // Starts with old text, to show that a failed read empties it as well as setting the flag to
    // 1. The second read must then bring the flag back to 0 and keep the CR LF, adding nothing at
    // the end.
    std::string text = "stale";
    int16_t failed = 0;
    app::ReadWholeTextFile(project("NOTES.TXT"), text, failed);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(text, "");
    writeFile(project("NOTES.TXT"), "line 1\r\nline 2");
    app::ReadWholeTextFile(project("NOTES.TXT"), text, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(text, "line 1\r\nline 2");
}

TEST_F(Settings, DataSourceProjectCheck)
{
    // A result of 0 accepts the source and 1 refuses it. Starting from 0 means the 1 for a blank
    // path has to come from the check.
    int16_t result = 0;
    SetDataSourceProject("   ");
    CheckSourceProject(result);
    EXPECT_EQ(result, 1);

    // The same folder written another way is not a distinct source.
    std::string upper = state::Project.Path;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    // The leading blanks are dropped when the path is stored, but the slash and the capitals stay.
    // The check itself has to see past them to recognise the current project.
    SetDataSourceProject("  " + upper + "/");
    EXPECT_EQ(state::Project.DataSourcePath, upper + "/");
    CheckSourceProject(result);
    EXPECT_EQ(result, 1);

    // A distinct project of another letter case on disk is found and probed.
    fs::create_directories(projects.file("Default.prj"));
    SetDataSourceProject(projects.file("DEFAULT.PRJ"));
    CheckSourceProject(result);
    EXPECT_EQ(result, 0);
    // The probe leaves TMP.DAT behind, in the folder as it is spelled on disk and not as it was
    // asked for.
    EXPECT_TRUE(fs::exists(projects.file("Default.prj/TMP.DAT")));

    // The result is 0 from the check before, so the 1 shows that a folder that does not exist is
    // refused.
    SetDataSourceProject(projects.file("gone.prj"));
    CheckSourceProject(result);
    EXPECT_EQ(result, 1);
}
