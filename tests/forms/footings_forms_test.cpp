// The footing groups window with its real widgets, offscreen: new groups, prepare and delete with their questions,
// a neck group linked through the picker, main data saved and refused, design, results corrected, quantities, and
// the walk from the Foundation menu.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/walk_footings.h"

#include "columns/ColumnGroupRecord.h"
#include "columns/forms/SlcClGrp.h"
#include "foundations/FootingGroupCommands.h"
#include "foundations/forms/FtGroups.h"
#include "platform/Files.h"
#include "quantities/SteelQuantities.h"
#include "shell/NewSlab.h"
#include "shell/forms/MdiQEZ.h"
#include "structure/FootingSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <fstream>

using namespace mwt;
using namespace foundations;

namespace {

class FootingWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        main_ = std::make_unique<MdiQEZ>();   // the fresh program's settings, bar catalogue and prompts
        program.closeProjectData.timer.stop();
        fs::copy(fs::path(VELQO_SOURCE_DIR) / "data" / "Pictures", fs::path(program.path()) / "Pictures",
                 fs::copy_options::recursive);
        ProjectPath = projects.path() + "/TOWER.prj";
        fs::create_directories(ProjectPath);
        ASSERT_EQ(AddNewSlabRecord("GROUND"), NewSlabResult::Added);
        CurrentSlabName = "GROUND";
        CurrentSlabNo = 1;
        quantities::CloseIronMdb();
    }
    void TearDown() override
    {
        quantities::CloseIronMdb();
        rt::CloseAll();
    }
    // Neck groups: live and designed as given, each a 40 x 40 rectangle with its load and length.
    void writeNecks(const std::vector<std::pair<bool, bool>>& liveDesigned)
    {
        std::string bytes;
        int i = 0;
        for (auto [live, designed] : liveDesigned) {
            columns::ColumnGroupRecord n;
            n.Flag = live ? "1" : "0";
            n.GroupName = "NECK" + std::to_string(++i);
            n.Designed = designed ? -1 : 0;
            n.ColumnCount = 2;
            n.Shape = 1;
            n.DimA = n.DimB = 40;
            n.Pu = 100.0f + i;
            n.Length = 120;
            rt::Record r = n.toRecord();
            bytes.append(reinterpret_cast<const char*>(r.bytes().data()), r.size());
        }
        std::ofstream(ProjectPath + "/FCOLSGRP.DAT", std::ios::binary) << bytes;
    }
    FootingGroupRecord get(int n)
    {
        FootingGroupRecord g;
        EXPECT_TRUE(ReadFootingGroup(ProjectPath, n, g));
        return g;
    }
    static void click(QWidget* w, const char* name)
    {
        QTest::mouseClick(qft::Child<QPushButton>(w, name), Qt::LeftButton);
    }
    static void type(QWidget* w, const char* name, const char* text)
    {
        auto* b = qft::Child<QLineEdit>(w, name);
        b->selectAll();
        b->del();
        QTest::keyClicks(b, QString::fromLatin1(text));
    }

    ProgramFolder program;
    testsupport::TempFolder projects;
    std::unique_ptr<MdiQEZ> main_;
    Messages messages;
};

TEST_F(FootingWindow, NewGroupsDuplicatesAndDeleteAskFirst)
{
    foundationforms::FtGroups w;
    ASSERT_TRUE(w.prepare());
    w.show();
    auto* name = qft::Child<QLineEdit>(&w, "NewGrpName");
    EXPECT_TRUE(qft::Child<QCheckBox>(&w, "optnew")->isChecked());
    EXPECT_EQ(name->text(), "Gr-Ft1");
    EXPECT_FALSE(qft::Child<QRadioButton>(&w, "TypeOpt3")->isEnabled());
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(name->text(), "Gr-Ft2");   // the next name at once
    qft::ClickBox(qft::Child<QRadioButton>(&w, "TypeOpt1"));
    QTest::keyClick(name, Qt::Key_Return);
    name->setText("gr-ft1 ");
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], "A group with this name already exists.");
    name->setText("..\\up");
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_TRUE(messages.texts[1].startsWith("A group name may not contain"));
    ASSERT_EQ(w.groupList()->count(), 2);
    EXPECT_EQ(get(2).FootingType, 2);
    qft::Shot(&w, "footing_groups_window");

    // Delete asks; Cancel keeps the group.
    w.selectGroup(0);
    messages.answer = ui::AnsCancel;
    click(&w, "CmdDel");
    EXPECT_EQ(w.groupList()->count(), 2);
    messages.answer = ui::AnsOk;
    click(&w, "CmdDel");
    ASSERT_EQ(w.groupList()->count(), 1);
    EXPECT_EQ(w.groupList()->item(0)->text().trimmed(), "GR-FT2");

    // Prepare from the necks deletes every group: asked first too.
    writeNecks({{true, true}, {false, false}, {true, false}});
    messages.answer = ui::AnsCancel;
    click(&w, "PrepFromGroupsCmd");
    EXPECT_EQ(w.groupList()->item(0)->text().trimmed(), "GR-FT2");
    messages.answer = ui::AnsOk;
    click(&w, "PrepFromGroupsCmd");
    ASSERT_EQ(w.groupList()->count(), 2);
    EXPECT_EQ(get(2).NeckGroupNos[0], 3);
}

TEST_F(FootingWindow, LinkMainDataDesignResultsAndQuantities)
{
    writeNecks({{true, false}, {true, true}});
    ASSERT_EQ(NewFootingGroup(ProjectPath, GeneralPath(), "ISO", 1).status, NewFootingStatus::Created);
    foundationforms::FtGroups w;
    ASSERT_TRUE(w.prepare());
    w.show();
    click(&w, "CmdMainData");
    auto* tabs = qft::Child<QTabWidget>(&w, "SSTab1");
    EXPECT_TRUE(tabs->isTabVisible(0));
    EXPECT_FALSE(tabs->isTabVisible(1));

    // Column 1 linked to the designed neck group 2, the only one offered.
    click(&w, "CmdColData1");
    int offered = 0;
    qft::OnDialog("SlcClGrp", [&](QDialog* d) {
        auto* p = static_cast<columnforms::SlcClGrp*>(d);
        offered = p->list()->count();
        p->okClicked();
    });
    click(&w, "CmdSlcClGrp");
    EXPECT_EQ(offered, 1);
    FootingGroupRecord g = get(1);
    EXPECT_EQ(g.NeckGroupNos[0], 2);
    EXPECT_FLOAT_EQ(g.Pu, 102);
    EXPECT_FLOAT_EQ(g.FootingDF, 120);
    EXPECT_FALSE(qft::Child<QPushButton>(&w, "SvColsData")->isVisible());   // linked: read only
    EXPECT_EQ(qft::Child<QLineEdit>(&w, "IsoTxt2")->text(), "102");
    qft::Shot(&w, "footing_groups_column_data");
    click(&w, "ExitColsData");

    // Keys: letters and a minus are dropped.
    type(&w, "IsoTxt4", "-1a5x0");
    EXPECT_EQ(qft::Child<QLineEdit>(&w, "IsoTxt4")->text(), "150");
    type(&w, "IsoTxt4", "0");
    click(&w, "SvMainData");
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], "The data are incomplete or invalid.");
    type(&w, "IsoTxt4", "150");
    type(&w, "IsoTxt1", "3");
    click(&w, "SvMainData");
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(get(1).Repetitions, 3);
    qft::Shot(&w, "footing_groups_main_isolated");

    click(&w, "CmdResults");   // not designed yet
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_EQ(messages.texts[1], "This group is not designed yet. (ISO)");
    click(&w, "CmdSaveQnt");
    ASSERT_EQ(messages.texts.size(), 3);
    EXPECT_EQ(messages.texts[2], "This group is not designed yet. 1");

    click(&w, "CmdDsgn");
    g = get(1);
    ASSERT_EQ(g.DesignedFlag, -1) << messages.texts.join(" | ").toStdString();
    EXPECT_TRUE(qft::Child<QCheckBox>(&w, "DSGNCheck1")->isChecked());
    click(&w, "CmdResults");
    EXPECT_TRUE(w.resultsShown());
    EXPECT_EQ(qft::Child<QLineEdit>(&w, "RTxt1_0_0")->text(), QString::number(g.BarCounts[0]));
    // A corrected count, typed with a space, is stored as typed without a new design.
    type(&w, "RTxt1_0_0", "2 1");
    click(&w, "SvResults");
    EXPECT_EQ(get(1).BarCounts[0], 21);
    EXPECT_EQ(get(1).DesignedFlag, -1);
    qft::Shot(&w, "footing_groups_results_isolated");

    click(&w, "CmdSaveQnt");
    quantities::IronStore store(ProjectPath);
    const auto rows = store.rowsOfElement(quantities::ElementKey(3, -10, 1));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0].Quantity, 63);   // 21 bars times 3 footings
    EXPECT_EQ(get(1).BarMarkNos[0], rows[0].IronIndex);
}

TEST_F(FootingWindow, EachFootingTypeShowsOnlyItsPage)
{
    for (int t = 1; t <= 3; ++t)
        ASSERT_EQ(NewFootingGroup(ProjectPath, GeneralPath(), "T" + std::to_string(t), t).status,
                  NewFootingStatus::Created);
    foundationforms::FtGroups w;
    ASSERT_TRUE(w.prepare());
    w.show();
    auto* tabs = qft::Child<QTabWidget>(&w, "SSTab1");
    for (int t = 1; t <= 3; ++t) {
        w.selectGroup(t - 1);
        click(&w, "CmdMainData");
        for (int i = 0; i < 5; ++i) EXPECT_EQ(tabs->isTabVisible(i), i == t - 1) << t << i;
        EXPECT_EQ(qft::Child<QPushButton>(&w, "CmdColData2")->isVisible(), t == 2);
        if (t < 3) EXPECT_EQ(qft::Child<QLabel>(&w, "ImagePic")->property("picture").toInt(), t);
        qft::Shot(&w, QString("footing_groups_main_type%1").arg(t));
    }
    // Combined: Cx1 not below Cx2 is refused.
    w.selectGroup(1);
    click(&w, "CmdMainData");
    type(&w, "CombTxt4", "150");
    type(&w, "CombTxt9", "200");
    type(&w, "CombTxt10", "200");
    click(&w, "SvMainData");
    ASSERT_FALSE(messages.texts.isEmpty());
    EXPECT_EQ(messages.texts.last(), "CX1 IS GREATER OR EQUAL CX2");
    EXPECT_FLOAT_EQ(get(2).Cx1, 0);   // nothing written
}

TEST(FootingsWalk, FromTheFoundationMenu)
{
    ProgramFolder program;
    testsupport::TempFolder projects;
    const std::string a = program.makeProject(projects.path(), "A.prj", "", 1, "Tower A");
    program.writeLastProject(projects.path(), "A.prj");
    MdiQEZ main;
    ASSERT_EQ(ProjectPath, a);
    Messages messages;
    program.closeProjectData.timer.stop();
    ASSERT_EQ(AddNewSlabRecord("GROUND"), NewSlabResult::Added);
    CurrentSlabName = "GROUND";
    CurrentSlabNo = 1;
    WalkFootings(main, QString::fromStdString(a));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(" | ").toStdString();
    quantities::CloseIronMdb();
}

} // namespace

TEST_F(FootingWindow, ResultsSteppingTurnsBackFromAGroupThatIsNotDesigned)
{
    for (const char* n : {"A", "B", "C"})
        ASSERT_EQ(NewFootingGroup(ProjectPath, GeneralPath(), n, 1).status, NewFootingStatus::Created);
    for (int k : {1, 3}) {
        FootingGroupRecord g = get(k);
        g.DesignedFlag = -1;
        g.BarCounts = {static_cast<int16_t>(10 * k), 5, 0};
        ASSERT_TRUE(WriteFootingGroup(ProjectPath, k, g));
    }
    foundationforms::FtGroups w;
    ASSERT_TRUE(w.prepare());
    w.show();
    click(&w, "CmdResults");
    ASSERT_TRUE(w.resultsShown());
    click(&w, "CmdMovGrpRes1");   // previous on the first entry: nothing
    EXPECT_EQ(w.groupList()->currentRow(), 0);
    EXPECT_TRUE(messages.texts.isEmpty());
    // Next onto B (not designed): its message, then back to A, shown again.
    click(&w, "CmdMovGrpRes2");
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], "This group is not designed yet. (B)");
    EXPECT_EQ(w.groupList()->currentRow(), 0);
    EXPECT_TRUE(w.resultsShown());
    EXPECT_EQ(qft::Child<QLineEdit>(&w, "RTxt1_0_0")->text(), "10");
    // Main data steps over every group; next on the last does nothing.
    w.selectGroup(2);
    click(&w, "CmdResults");
    EXPECT_EQ(qft::Child<QLineEdit>(&w, "RTxt1_0_0")->text(), "30");
    click(&w, "CmdMainData");
    click(&w, "CmdMovGrpData2");
    EXPECT_EQ(w.groupList()->currentRow(), 2);
    click(&w, "CmdMovGrpData1");
    EXPECT_EQ(w.groupList()->currentRow(), 1);
    EXPECT_EQ(qft::Child<QLabel>(&w, "GrpNameLbl2")->text(), "B");
}
