// Values and files as a damaged project or settings folder holds them: numbers far out of range that become
// integers, and a folder where a file is expected. Each reader gives its default or a message, never a crash.
#include "shell_fixture.h"

#include "beams/BarUtils.h"
#include "foundations/FootingDriver.h"
#include "foundations/FootingGroupCommands.h"
#include "foundations/FootingGroups.h"
#include "platform/Paths.h"
#include "plot/PlotSheet.h"
#include "plot/PlotterFile.h"
#include "shell/rtf/RtfDocument.h"
#include "tables/ReferenceRecords.h"
#include "state/Program.h"
#include "state/Project.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

namespace {

// The pile type of a footing group's settings and the HP-GL level of Plotter.DAT from whatever number is stored:
// the pile type rounded (halves to even) within the 16-bit range, 0 and no number read as 1; the level 2 from 2
// up, else 1.
TEST(StoredIntegers, PileTypeAndHpglLevelFromAnyStoredNumber)
{
    struct Case {
        float stored;
        int pileType, hpglLevel;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        {0, 1, 1},          {1, 1, 1},           {2, 2, 2},          {2.5f, 2, 2},  {1.5f, 2, 1},
        {1e30f, 32767, 2},  {-1e30f, -32768, 1}, {inf, 32767, 2},    {-inf, -32768, 1},
        {std::nanf(""), 1, 1},
    };
    for (const Case& c : cases) {
        foundations::FootingGroupRecord g;
        g.Settings.setPileCap(1, c.stored);
        EXPECT_EQ(foundations::PileTypeOf(g), c.pileType) << c.stored;
        EXPECT_EQ(plot::HpglLevelOf(c.stored), c.hpglLevel) << c.stored;
        // The pen count of the plotter follows the same level: none to map for HP-GL/2, else the model's.
        shell::PlotterConfig config;
        config.setDefaults();
        config.PageTableA[12][1] = c.stored;
        const int pens = plot::PlotterPenCount(config);
        if (c.hpglLevel == 2) EXPECT_EQ(pens, 0) << c.stored;
        else EXPECT_TRUE(pens == 6 || pens == 8) << c.stored;
    }
}

// A folder where a file is expected is read as an unreadable file: no exception out of the readers, the bar
// catalogue empty, the rich-text loader refusing it, and the footing design saying it could not read the groups
// rather than designing none.
class FolderInPlaceOfAFile : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        std::filesystem::create_directories(state::Program.Path + "/ENGLISH");
        std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT",
                                   state::Program.Path + "/ENGLISH/EGNRL.TXT");
    }
};

TEST_F(FolderInPlaceOfAFile, EachReaderRefusesItAsUnreadable)
{
    struct Case {
        const char* what;
        std::string path;
        std::function<void()> read;
    };
    const std::vector<Case> cases = {
        {"whole file", project("NOTES.TXT"),
         [this] {
             std::string bytes = "kept?";
             EXPECT_FALSE(platform::ReadWholeFile(project("NOTES.TXT"), bytes));
             EXPECT_TRUE(bytes.empty());
         }},
        {"bar catalogue", general(tables::RoundBarFileName),
         [] {
             beams::BarList bars;
             bars.diameters = {12};
             beams::ReadRoundBars(bars);
             EXPECT_TRUE(bars.diameters.empty());
         }},
        {"rich text", project("REPORT.RTF"),
         [this] {
             shell::rtf::Document doc;
             std::string error;
             EXPECT_FALSE(shell::rtf::LoadFile(project("REPORT.RTF"), doc, &error));
             EXPECT_EQ(error, "the file cannot be read");
         }},
        {"footing groups", foundations::FootingGroupsPath(state::Project.Path),
         [this] {
             std::vector<std::string> told;
             const foundations::FootingDriverResult r = foundations::DesignFootingGroups(
                 state::Project.Path, 1, 0, beams::BarList{}, 1, [&](const std::string& t) { told.push_back(t); });
             EXPECT_EQ(r.result, 2);
             EXPECT_EQ(r.designed, 0);
             EXPECT_EQ(told, std::vector<std::string>{"The footing groups could not be read; nothing was designed. File: " +
                                                      foundations::FootingGroupsPath(state::Project.Path)});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(c.path);
        c.read();
        EXPECT_TRUE(std::filesystem::is_directory(c.path)) << "the folder is left alone";
    }
    // With no group file at all the footing design still has nothing to do and says nothing.
    std::filesystem::remove(foundations::FootingGroupsPath(state::Project.Path));
    std::vector<std::string> told;
    const foundations::FootingDriverResult r =
        foundations::DesignFootingGroups(state::Project.Path, 1, 0, beams::BarList{}, 1, [&](const std::string& t) { told.push_back(t); });
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(told.empty());
}

} // namespace
