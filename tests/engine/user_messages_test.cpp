// Failures the engine meets while it goes on without a file reach the user through the program's message hook,
// with the text of the prompt file and the file concerned.
#include "shell_fixture.h"
#include "support/TestHost.h"
#include "sheets/records/SheetRecords.h"
#include "foundations/FootingDriver.h"
#include "foundations/FootingGroupCommands.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "sheets/records/SheetIndexRecord.h"
#include "sheets/SheetOperations.h"
#include "shell/Prompts.h"
#include "state/Program.h"
#include "state/Project.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using shell::PromptLine;

namespace fs = std::filesystem;

namespace {

class UserMessages : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        fs::create_directories(state::Program.Path + "/ENGLISH");
        fs::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT", state::Program.Path + "/ENGLISH/EGNRL.TXT",
                      fs::copy_options::overwrite_existing);
        host = std::make_unique<TestHost>();
        host->onTellUser = [this](const std::string& t) { told.push_back(t); };
    }
    void TearDown() override
    {
        host.reset();
        ShellFolders::TearDown();
    }

    // A name that leads to a file that exists but cannot be opened for the program's work: a read-only attribute
    // of the kernel, which no one may open for writing, root included. False where there is none.
    // A link to a file that cannot be opened at all, not even to read (a file that is only read-only is read).
    static bool makeUnopenable(const std::string& path)
    {
        const char* target = "/sys/bus/pci/rescan";
        if (!fs::is_regular_file(target)) return false;
        for (const char* mode : {"rb", "r+b"})
            if (FILE* f = std::fopen(target, mode)) {
                std::fclose(f);
                return false;
            }
        fs::create_symlink(target, path);
        return true;
    }

    std::vector<std::string> told;
    std::unique_ptr<TestHost> host;
};

} // namespace

TEST_F(UserMessages, AnUnreadableFileIsToldWithItsPromptTextAndPath)
{
    const std::string sheetText = PromptLine("GNRL", 1405);
    const std::string columnsText = PromptLine("GNRL", 1347);
    ASSERT_FALSE(platform::Trim(sheetText).empty());
    ASSERT_FALSE(platform::Trim(columnsText).empty());
    if (!makeUnopenable(project("Sheets.dat")) || !makeUnopenable(project("FCOLSGRP.DAT")))
        GTEST_SKIP() << "no file here that cannot be opened";

    struct Case {
        const char* what;
        std::function<void()> run;
        std::string text, file;
    };
    const std::vector<Case> cases = {
        {"the sheet list", [this] { EXPECT_TRUE(sheets::LiveSheetNames(state::Project.Path).empty()); }, sheetText,
         project("Sheets.dat")},
        {"a sheet by name", [this] { EXPECT_EQ(sheets::FindSheetEntry(state::Project.Path, "S1"), 0); }, sheetText,
         project("Sheets.dat")},
        {"the neck group of a footing",
         [this] {
             foundations::FootingGroupRecord g;
             g.NeckGroupNos[0] = 1;
             foundations::ReadFootingColumn(state::Project.Path, g, 1);
         },
         columnsText, project("FCOLSGRP.DAT")},
    };
    for (const Case& c : cases) {
        told.clear();
        c.run();
        ASSERT_EQ(told.size(), 1u) << c.what;
        EXPECT_EQ(told[0], c.text + " " + c.file) << c.what;
    }

    // Read as usual, nothing is told.
    fs::remove(project("Sheets.dat"));
    writeFile(project("Sheets.dat"), std::string(sheets::records::SheetIndexRecord::Length, '\0'));
    told.clear();
    EXPECT_TRUE(sheets::LiveSheetNames(state::Project.Path).empty());
    EXPECT_EQ(sheets::FindSheetEntry(state::Project.Path, "S1"), 0);
    EXPECT_TRUE(told.empty());
}

TEST_F(UserMessages, ASheetThatCannotBeUpdatedIsToldWhileTheOthersAreFreed)
{
    // A sheet whose file cannot be opened (its name leads nowhere) next to one with a placed footing section.
    fs::create_symlink(state::Project.Path + "/missing/folder/B.Sht", project("B.Sht"));
    platform::Record first(sheets::records::SheetItemRecordLength), item(sheets::records::SheetItemRecordLength);
    first.setFlag('1');
    item.setFlag('1');
    item.setI16(1, sheets::records::KindFootingSection);
    item.setText(605, 80, "F1");
    writeRecords(project("A.Sht"), sheets::records::SheetItemRecordLength, {first, item});

    EXPECT_EQ(foundations::FreePlacedFootingSections(state::Project.Path, "F1"), 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(PromptLine("GNRL", 1405)), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("B.Sht"), std::string::npos) << told[0];
}
