// The one name rule, as every area that makes file names from a user's name applies it: slabs and beams, sheets
// (the editor and the sheet list), column and footing groups, and projects. A name one area takes, each takes
// (within its own length), and every file name made from it is accepted when the file is made.
#include "TestSupport.h"

#include "beams/BarRecord.h"
#include "columns/ColumnDesign.h"
#include "foundations/FootingDriver.h"
#include "foundations/FootingGroups.h"
#include "foundations/report/FootingReport.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "sheets/SheetOperations.h"
#include "sheets/records/SheetFiles.h"
#include "drawing/fonts/Symbols.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "sheets/GeneralCommands.h"
#include "app/ProjectDataTable.h"
#include "plot/PlotterFile.h"
#include "shell/Printing.h"
#include "state/Program.h"
#include "state/Project.h"
#include "sheets/records/SheetItemFile.h"
#include "state/Settings.h"
#include "app/ProjectCommands.h"
#include "structure/Slabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

struct Area {
    const char* what;
    std::size_t length;   // the longest name the area keeps (a project: its folder "<name>.prj" fits 255 bytes)
    std::function<bool(const std::string&)> takes;
};

std::vector<Area> Areas()
{
    return {
        {"slab or beam", 20, [](const std::string& n) { return structure::CheckNewName(n, {}, 20) == structure::NameCheck::Ok; }},
        {"sheet (editor)", 20, [](const std::string& n) { return sheets::records::SheetNameUsable(n); }},
        {"sheet (list)", 30, [](const std::string& n) { return sheets::IsValidSheetName(n); }},
        {"column group", 20, [](const std::string& n) { return columns::IsSafeGroupName(n); }},
        {"footing group", 20, [](const std::string& n) { return foundations::IsSafeFootingGroupName(n); }},
        {"project", 251, [](const std::string& n) {
             std::string folder;
             return app::CheckNewProjectName(n, folder) == app::NewProjectName::Ok;
         }},
    };
}

class NameRule : public ::testing::Test {
protected:
    void SetUp() override
    {
        keep_ = state::Settings.ProjectsPath;
        state::Settings.ProjectsPath = projects_.path() + "/";
    }
    void TearDown() override { state::Settings.ProjectsPath = keep_; }

private:
    testsupport::TempFolder projects_;
    std::string keep_;
};

} // namespace

TEST_F(NameRule, EveryAreaTakesAndRefusesTheSameNames)
{
    struct Case {
        std::string name;
        bool usable;
    };
    const std::vector<Case> cases = {
        {"B1", true},          {"GROUND FLOOR", true}, {"  x  ", true},     {"R-2_A", true},    {"A.B", true},
        {"ABC.", false},       // its bar file I_ABC..1 would hold ".."
        {".ABC", false},       // <name>.Sht would be hidden from the sheet lists
        {"", false},           {"   ", false},        {"..", false},       {"A..B", false},    {"../X", false},
        {"A/B", false},        {"A\\B", false},       {"C:", false},       {"A*", false},      {"B?", false},
        {"A\"B", false},       {"A<B", false},        {"A>B", false},      {"A|B", false},     {"A\tB", false},
        {"A\x7f", false},
    };
    for (const Area& area : Areas())
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(area.what) + ": [" + c.name + "]");
            EXPECT_EQ(platform::IsUsableName(c.name, 20), c.usable);
            EXPECT_EQ(area.takes(c.name), c.usable);
        }
    // The files made from a name that is taken are themselves accepted.
    for (const Case& c : cases) {
        if (!c.usable) continue;
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(beams::BeamBarFileName(c.name, 1).empty());
        EXPECT_FALSE(columns::GroupSheetPath("/p", "S1", c.name, false).empty());
        EXPECT_TRUE(platform::IsPlainName(platform::Trim(c.name) + ".Sht"));
        EXPECT_EQ(platform::FileNamePart(c.name), platform::Trim(c.name));
    }
}

// Each area keeps names up to its record's width and refuses a longer one rather than cut it.
TEST_F(NameRule, ALongerNameIsRefusedNotCut)
{
    for (const Area& area : Areas()) {
        SCOPED_TRACE(area.what);
        EXPECT_TRUE(area.takes(std::string(area.length, 'A')));
        EXPECT_FALSE(area.takes(std::string(area.length + 1, 'A')));
        EXPECT_FALSE(area.takes(std::string(300, 'B')));
    }
}

// A footing group's sheet, whatever name an older project stored, is written by the design and read by the report
// under one file name, and that name can be made.
TEST_F(NameRule, TheFootingDesignAndItsReportNameTheSheetAlike)
{
    for (const std::string name : {"F1", "A\"B", "A<B>", "A|B", "A*B?", "X..Y", "END.", ".LEAD", "A/B\\C:D"}) {
        SCOPED_TRACE(name);
        const std::string design = foundations::FootingSheetPath("/p", name);
        EXPECT_EQ(design, foundations::report::ReportSheetPath("/p", name));
        const std::string file = design.substr(design.rfind('/') + 1);
        EXPECT_TRUE(platform::IsPlainName(file)) << file;
        EXPECT_TRUE(platform::IsUsableName(file, std::string::npos)) << file;
    }
}

// The names the rule refuses where names are made are refused where files are opened by name as well: a sheet's
// item file, a symbol, a title block, the sheet index's entry. Nothing is opened and no file is made for them; a
// name the rule takes opens as before.
TEST_F(NameRule, OpenersRefuseWhatCreationRefusesAndMakeNoFile)
{
    testsupport::TempFolder program, project;
    const std::string keepProgram = state::Program.Path, keepProject = state::Project.Path,
                      keepSymbols = state::Program.SymbolsPath;
    state::Program.Path = program.path();
    state::Program.SymbolsPath = program.path() + "/Symbols";
    state::Project.Path = project.path();
    platform::MakeFolder(state::Program.SymbolsPath);
    platform::MakeFolder(program.path() + "/GENERAL");
    auto filesIn = [](const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) names.push_back(e.path().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto programBefore = filesIn(program.path()), projectBefore = filesIn(project.path());
    for (const std::string name : {"a*?b", "<>|\"", "A|B", "A\"B", "A<B", "A>B", "TRAILING.", ".LEADING", "../evil",
                                   "..", "A/B", "A\\B", "C:", "A\tB"}) {
        SCOPED_TRACE(name);
        int fileNo = 0, length = 0;
        long count = 0;
        std::string sheet = name, path;
        EXPECT_THROW(sheets::records::OpenSheetFile(fileNo, project.path(), sheet, path, length), platform::RuntimeError);
        EXPECT_THROW(drawing::fonts::OpenSymbolFile(fileNo, name, length, count), platform::RuntimeError);
        EXPECT_TRUE(drawing::fonts::SymbolFilePath(name).empty());
        sheets::TitleBlockFile title;
        EXPECT_FALSE(title.open(name));
        EXPECT_FALSE(title.isOpen());
        EXPECT_EQ(sheets::SaveSheetEntry(project.path(), name, sheets::SheetFormValues{}), 0);
        EXPECT_THROW(sheets::records::ReadSheetItems(name), platform::RuntimeError);
    }
    EXPECT_EQ(filesIn(program.path()), programBefore);
    EXPECT_EQ(filesIn(project.path()), projectBefore);
    // Names the rule takes open (and make their files) as they always did.
    for (const std::string name : {"Plan A", "A.B", "R-2_A"}) {
        SCOPED_TRACE(name);
        int fileNo = 0, length = 0;
        long count = 0;
        std::string sheet = name, path;
        EXPECT_NO_THROW(sheets::records::OpenSheetFile(fileNo, project.path(), sheet, path, length));
        platform::Close(fileNo);
        fileNo = 0;
        EXPECT_NO_THROW(drawing::fonts::OpenSymbolFile(fileNo, name, length, count));
        platform::Close(fileNo);
        sheets::TitleBlockFile title;
        EXPECT_TRUE(title.open(name));
        EXPECT_GT(sheets::SaveSheetEntry(project.path(), name, sheets::SheetFormValues{}), 0);
    }
    state::Program.Path = keepProgram;
    state::Program.SymbolsPath = keepSymbols;
    state::Project.Path = keepProject;
}

// A report's print file is named by the user in the project data or a print dialog: the one name rule decides it
// too, so a print file can be made under every name a slab, a sheet or a project could take, and under none they
// could not.
TEST_F(NameRule, PrintFileNamesFollowTheOneRule)
{
    testsupport::TempFolder project;
    const std::string folder = project.path();
    shell::PlotterConfig config;
    config.setDefaults();
    for (const std::string name : {"REPORT", "REPORT.TXT", "A B"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(shell::PrintFilePath(folder, name), platform::JoinPath(folder, name));
        EXPECT_FALSE(plot::WritePageTableReportFile(config, plot::PageTableTexts{}, folder, name, false).empty());
    }
    for (const std::string name : {"A*B", "R?", "<R>", "A|B", "A\"B", "END.", ".HIDDEN", "../OUT", "A\\B", "C:"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(shell::PrintFilePath(folder, name), "");
        EXPECT_TRUE(plot::WritePageTableReportFile(config, plot::PageTableTexts{}, folder, name, false).empty());
        EXPECT_TRUE(app::PrintToFile(folder, name, false, app::ProjectData{}, {}, "T").empty());
    }
    std::vector<std::string> made;
    for (const auto& e : std::filesystem::directory_iterator(folder)) made.push_back(e.path().filename().string());
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{"A B", "REPORT", "REPORT.TXT"}));
}
