// The footing groups window with its real widgets, offscreen: new groups, prepare and delete with their questions,
// a neck group linked through the picker, main data saved and refused, design, results corrected, quantities, and
// the walk from the Foundation menu.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/walk_footings.h"

#include "columns/ColumnGroupRecord.h"
#include "columns/forms/SlcClGrp.h"
#include "foundations/FootingDriver.h"
#include "foundations/FootingGroupCommands.h"
#include "foundations/FootingGroups.h"
#include "foundations/forms/FtGroups.h"
#include "platform/Files.h"
#include "quantities/SteelQuantities.h"
#include "app/NewSlab.h"
#include "shell/forms/FormServices.h"
#include "app/forms/MdiQEZ.h"
#include "structure/FootingSettings.h"
#include "structure/forms/FtSeting.h"
#include "tests/forms/bar_picker_support.h"
#include "state/Program.h"
#include "state/Project.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QDeadlineTimer>
#include <QTimer>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

using app::forms::MdiQEZ;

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
        state::Project.Path = projects.path() + "/TOWER.prj";
        fs::create_directories(state::Project.Path);
        ASSERT_EQ(app::AddNewSlabRecord("GROUND"), app::NewSlabResult::Added);
        state::Project.SlabName = "GROUND";
        state::Project.SlabNo = 1;
        quantities::CloseIronMdb();
    }
    void TearDown() override
    {
        quantities::CloseIronMdb();
        platform::CloseAll();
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
            platform::Record r = n.toRecord();
            bytes.append(reinterpret_cast<const char*>(r.bytes().data()), r.size());
        }
        std::ofstream(state::Project.Path + "/FCOLSGRP.DAT", std::ios::binary) << bytes;
    }
    FootingGroupRecord get(int n)
    {
        FootingGroupRecord g;
        EXPECT_TRUE(ReadFootingGroup(state::Project.Path, n, g));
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
    foundations::forms::FtGroups w;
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
    messages.answer = platform::ui::AnsCancel;
    click(&w, "CmdDel");
    EXPECT_EQ(w.groupList()->count(), 2);
    messages.answer = platform::ui::AnsOk;
    click(&w, "CmdDel");
    ASSERT_EQ(w.groupList()->count(), 1);
    EXPECT_EQ(w.groupList()->item(0)->text().trimmed(), "GR-FT2");

    // Prepare from the necks deletes every group: asked first too.
    writeNecks({{true, true}, {false, false}, {true, false}});
    messages.answer = platform::ui::AnsCancel;
    click(&w, "PrepFromGroupsCmd");
    EXPECT_EQ(w.groupList()->item(0)->text().trimmed(), "GR-FT2");
    messages.answer = platform::ui::AnsOk;
    click(&w, "PrepFromGroupsCmd");
    ASSERT_EQ(w.groupList()->count(), 2);
    EXPECT_EQ(get(2).NeckGroupNos[0], 3);

    // A group that is gone by the time it is deleted (taken away elsewhere): the failure is told.
    w.selectGroup(0);
    const int gone = w.groupList()->item(0)->data(Qt::UserRole).toInt();
    FootingGroupRecord g = get(gone);
    g.UsedFlag = "0";
    ASSERT_TRUE(WriteFootingGroup(state::Project.Path, gone, g));
    const int before = static_cast<int>(messages.texts.size());
    click(&w, "CmdDel");
    ASSERT_EQ(static_cast<int>(messages.texts.size()), before + 2);   // the question, then the failure
    EXPECT_EQ(messages.texts.back(), shell::forms::GlobalText(11));
    EXPECT_EQ(w.groupList()->count(), 1);
}

TEST_F(FootingWindow, LinkMainDataDesignResultsAndQuantities)
{
    writeNecks({{true, false}, {true, true}});
    ASSERT_EQ(NewFootingGroup(state::Project.Path, state::Program.GeneralPath(), "ISO", 1).status, NewFootingStatus::Created);
    foundations::forms::FtGroups w;
    ASSERT_TRUE(w.prepare());
    w.show();
    click(&w, "CmdMainData");
    auto* tabs = qft::Child<QTabWidget>(&w, "SSTab1");
    EXPECT_TRUE(tabs->isTabVisible(0));
    EXPECT_FALSE(tabs->isTabVisible(1));

    // Keys: letters and a minus are dropped.
    type(&w, "IsoTxt4", "-1a5x0");
    EXPECT_EQ(qft::Child<QLineEdit>(&w, "IsoTxt4")->text(), "150");
    type(&w, "IsoTxt4", "0");
    click(&w, "SvMainData");
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], "The data are incomplete or invalid.");
    type(&w, "IsoTxt4", "150");
    click(&w, "SvMainData");
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_FLOAT_EQ(get(1).FootingDF, 150);

    // Column 1 linked to the designed neck group 2, the only one offered.
    click(&w, "CmdColData1");
    int offered = 0;
    qft::OnDialog("SlcClGrp", [&](QDialog* d) {
        auto* p = static_cast<columns::forms::SlcClGrp*>(d);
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

    // Linked, the DF is the neck group's length: shown, not typed over.
    auto* df = qft::Child<QLineEdit>(&w, "IsoTxt4");
    EXPECT_EQ(df->text(), "120");
    EXPECT_TRUE(df->isReadOnly());
    df->setFocus();
    QTest::keyClick(df, Qt::Key_Backspace);
    QTest::keyClicks(df, "5");
    EXPECT_EQ(df->text(), "120");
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
    EXPECT_EQ(qft::Child<QLineEdit>(&w, "RTxtIso3")->text(), QString::number(g.BarCounts[0]));
    // A corrected count, typed with a space, is stored as typed without a new design.
    type(&w, "RTxtIso3", "2 1");
    click(&w, "SvResults");
    EXPECT_EQ(get(1).BarCounts[0], 21);
    EXPECT_EQ(get(1).DesignedFlag, -1);
    qft::Shot(&w, "footing_groups_results_isolated");

    click(&w, "CmdSaveQnt");
    quantities::IronStore store(state::Project.Path);
    const auto rows = store.rowsOfElement(quantities::ElementKey(3, -10, 1));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0].Quantity, 63);   // 21 bars times 3 footings
    EXPECT_EQ(get(1).BarMarkNos[0], rows[0].IronIndex);
}

// Linking or unlinking a neck group shows the main page from the record again: values typed there and not saved are
// asked about first, naming their fields; No keeps them (and links nothing), Yes lets them go. Saved values are
// not asked about and stay.
TEST_F(FootingWindow, LinkingANeckGroupAsksBeforeItDropsTypedMainData)
{
    writeNecks({{true, true}, {true, true}});
    ASSERT_EQ(NewFootingGroup(state::Project.Path, state::Program.GeneralPath(), "COMB", 2).status,
              NewFootingStatus::Created);
    foundations::forms::FtGroups w;
    ASSERT_TRUE(w.prepare());
    w.show();
    w.selectGroup(0);
    click(&w, "CmdMainData");
    type(&w, "CombTxt9", "50");
    type(&w, "CombTxt10", "400");
    type(&w, "CombTxt5", "60");
    auto text = [&](const char* name) { return qft::Child<QLineEdit>(&w, name)->text(); };
    // The picker answers as the step wants: -1 cancels it and notes that it opened.
    int pick = -1;
    bool pickerOpened = false;
    auto onPicker = [&] {
        qft::OnDialog("SlcClGrp", [&](QDialog* d) {
            auto* p = static_cast<columns::forms::SlcClGrp*>(d);
            pickerOpened = true;
            if (pick < 0) {
                p->reject();
                return;
            }
            p->list()->setCurrentRow(pick);
            p->okClicked();
        });
    };
    const QString asked = "The main data holds typed values that are not saved; linking or unlinking the neck group "
                          "shows the stored data instead. Discard the typed values?\nCx (1), Cx (2), H";

    click(&w, "CmdColData1");
    messages.texts.clear();
    messages.answer = platform::ui::AnsNo;
    onPicker();
    click(&w, "CmdSlcClGrp");
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], asked);
    EXPECT_FALSE(pickerOpened);
    EXPECT_EQ(get(1).NeckGroupNos[0], 0);
    EXPECT_EQ(text("CombTxt9"), "50");
    EXPECT_EQ(text("CombTxt10"), "400");
    EXPECT_EQ(text("CombTxt5"), "60");

    // Yes: the neck is linked and the page shows the record, which never held the typed values.
    messages.answer = platform::ui::AnsYes;
    pick = 0;
    click(&w, "CmdSlcClGrp");   // the picker handler set above is still waiting
    EXPECT_TRUE(pickerOpened);
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_EQ(messages.texts[1], asked);
    EXPECT_EQ(get(1).NeckGroupNos[0], 1);
    EXPECT_EQ(text("CombTxt9"), "0");
    EXPECT_EQ(text("CombTxt10"), "0");
    click(&w, "ExitColsData");

    // Typed and saved, then column 2 linked: nothing to ask, and the page still shows what was saved.
    type(&w, "CombTxt9", "50");
    type(&w, "CombTxt10", "400");
    type(&w, "CombTxt5", "60");
    click(&w, "SvMainData");
    messages.texts.clear();
    click(&w, "CmdColData2");
    pick = 1;
    pickerOpened = false;
    onPicker();
    click(&w, "CmdSlcClGrp");
    EXPECT_TRUE(pickerOpened);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(" | ").toStdString();
    const FootingGroupRecord g = get(1);
    EXPECT_EQ(g.NeckGroupNos[1], 2);
    EXPECT_FLOAT_EQ(g.Cx1, 50);
    EXPECT_FLOAT_EQ(g.Cx2, 400);
    EXPECT_FLOAT_EQ(g.FootingH, 60);
    EXPECT_EQ(text("CombTxt10"), "400");

    // Unlinking asks the same way: No keeps the link and the typed value.
    type(&w, "CombTxt5", "70");
    messages.answer = platform::ui::AnsNo;
    click(&w, "CmdClrClGrp");
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].endsWith("\nH")) << messages.texts[0].toStdString();
    EXPECT_EQ(get(1).NeckGroupNos[1], 2);
    EXPECT_EQ(text("CombTxt5"), "70");
}

// The DF on the main page is the one the footing's drawing stands on: a linked neck group's own length, also after
// the neck group changed (the group keeps a copy taken when it was linked). Saved, the copy is brought up to date;
// unlinked, the group's own DF is typed again.
TEST_F(FootingWindow, MainPageShowsTheDFOfTheLinkedNeckGroupAsTheDrawingTakesIt)
{
    writeNecks({{true, true}});
    ASSERT_EQ(NewFootingGroup(state::Project.Path, state::Program.GeneralPath(), "ISO", 1).status, NewFootingStatus::Created);
    foundations::forms::FtGroups w;
    ASSERT_TRUE(w.prepare());
    w.show();
    click(&w, "CmdMainData");
    click(&w, "CmdColData1");
    qft::OnDialog("SlcClGrp", [&](QDialog* d) { static_cast<columns::forms::SlcClGrp*>(d)->okClicked(); });
    click(&w, "CmdSlcClGrp");
    click(&w, "ExitColsData");
    auto* df = qft::Child<QLineEdit>(&w, "IsoTxt4");
    EXPECT_EQ(df->text(), "120");

    // The neck made 150 high, as the neck groups window stores it.
    {
        const std::string path = state::Project.Path + "/FCOLSGRP.DAT";
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        columns::ColumnGroupRecord neck = columns::ColumnGroupRecord::decode(platform::Record(bytes));
        neck.Length = 150;
        const platform::Record r = neck.toRecord();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(r.bytes().data()),
                                                    static_cast<std::streamsize>(r.size()));
    }
    EXPECT_FLOAT_EQ(get(1).FootingDF, 120);   // the group's copy is stale
    click(&w, "ExitMainData");
    click(&w, "CmdMainData");
    EXPECT_EQ(df->text(), "150");
    EXPECT_TRUE(df->isReadOnly());
    qft::Shot(&w, "footing_groups_main_neck_df");
    click(&w, "SvMainData");
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(" | ").toStdString();
    EXPECT_FLOAT_EQ(get(1).FootingDF, 150);

    // Unlinked: the group's own DF, typed again.
    click(&w, "CmdColData1");
    click(&w, "CmdClrClGrp");
    click(&w, "ExitColsData");
    EXPECT_FALSE(df->isReadOnly());
    EXPECT_EQ(df->text(), "150");
    type(&w, "IsoTxt4", "90");
    click(&w, "SvMainData");
    EXPECT_FLOAT_EQ(get(1).FootingDF, 90);
}

// A neck group linked to a combined footing's two columns or to a pile cap's column hands on its section: both are
// designed from the window without a size typed. The shape list offers only the sections a footing is designed
// for, each with its name; a column whose size was never given is refused naming the size, and the sheet says so.
TEST_F(FootingWindow, LinkedNecksGiveCombinedFootingsAndPileCapsTheirColumns)
{
    writeNecks({{true, true}, {true, true}});
    for (auto [name, type] : {std::pair{"COMB", 2}, std::pair{"PILE", 3}, std::pair{"BARE", 2}})
        ASSERT_EQ(NewFootingGroup(state::Project.Path, state::Program.GeneralPath(), name, type).status,
                  NewFootingStatus::Created);
    foundations::forms::FtGroups w;
    ASSERT_TRUE(w.prepare());
    w.show();
    auto* shapes = qft::Child<QComboBox>(&w, "TabStrip1");
    ASSERT_EQ(shapes->count(), 4);
    const char* names[4] = {"1 Rectangle", "2 Circle", "3 Tee", "4 L"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shapes->itemText(i), names[i]);

    auto link = [&](int k, int row) {
        click(&w, k == 1 ? "CmdColData1" : "CmdColData2");
        qft::OnDialog("SlcClGrp", [&](QDialog* d) {
            auto* p = static_cast<columns::forms::SlcClGrp*>(d);
            p->list()->setCurrentRow(row);
            p->okClicked();
        });
        click(&w, "CmdSlcClGrp");
        EXPECT_EQ(shapes->currentText(), "1 Rectangle") << k;
        EXPECT_EQ(qft::Child<QLineEdit>(&w, "ShpTxt1")->text(), "40") << k;
        EXPECT_EQ(qft::Child<QLineEdit>(&w, "ShpTxt2")->text(), "40") << k;
        click(&w, "ExitColsData");
    };
    w.selectGroup(0);
    click(&w, "CmdMainData");
    link(1, 0);
    link(2, 1);
    // The plan: columns at 50 and 400, a given thickness of 60 cm, so that the width (40 + 2 * 60) leaves the
    // pressures under the soil's 3 kg/cm2.
    FootingGroupRecord g = get(1);
    g.Cx1 = 50;
    g.Cx2 = 400;
    g.FootingH = 60;
    g.Settings.BearingCapacity = 3;
    ASSERT_TRUE(WriteFootingGroup(state::Project.Path, 1, g));
    click(&w, "CmdDsgn");
    g = get(1);
    EXPECT_EQ(g.NeckGroupNos[0], 1);
    EXPECT_EQ(g.NeckGroupNos[1], 2);
    EXPECT_FLOAT_EQ(g.Pu, 101);
    EXPECT_FLOAT_EQ(g.MuxPu2, 102);
    ASSERT_EQ(g.DesignedFlag, -1) << messages.texts.join(" | ").toStdString();
    // Pu1 101 t at 50, Pu2 102 t at 400: the resultant at 50 + 350 * 102 / 203 = 225.9 cm, (Ex1 + Cx1) * 2 = 451.7
    // rounded up to 455 cm, which reaches past column 2's outer face (420).
    EXPECT_FLOAT_EQ(g.FootingB, 455);
    const std::string combSheet = [&] {
        std::ifstream in(FootingSheetPath(state::Project.Path, "COMB"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    EXPECT_NE(combSheet.find("  COLUMN2 DIMENSION\r\n  Type: Rectangle\r\n  a =  40  cm\r\n  b =  40  cm"),
              std::string::npos);

    w.selectGroup(1);
    click(&w, "CmdMainData");
    link(1, 1);
    click(&w, "CmdDsgn");
    g = get(2);
    EXPECT_EQ(g.NeckGroupNos[0], 2);
    EXPECT_FLOAT_EQ(g.Pu, 102);
    EXPECT_EQ(g.DesignedFlag, -1) << messages.texts.join(" | ").toStdString();

    // No column given and none linked: refused, naming the size and the column, on screen and on the sheet.
    w.selectGroup(2);
    click(&w, "CmdMainData");
    type(&w, "CombTxt4", "150");
    type(&w, "CombTxt2", "60");
    type(&w, "CombTxt3", "90");
    type(&w, "CombTxt9", "50");
    type(&w, "CombTxt10", "400");
    click(&w, "SvMainData");
    messages.texts.clear();
    click(&w, "CmdDsgn");
    const QString refusal = "Input column dimension: a of column 1 is 0; give the column's size in the column data of "
                            "the group, or link a designed neck group. Group: BARE";
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], refusal);
    EXPECT_EQ(get(3).DesignedFlag, 0);
    std::ifstream in(FootingSheetPath(state::Project.Path, "BARE"), std::ios::binary);
    const std::string bare((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(bare.find(refusal.toStdString()), std::string::npos) << bare;
}

TEST_F(FootingWindow, EachFootingTypeShowsOnlyItsPage)
{
    for (int t = 1; t <= 3; ++t)
        ASSERT_EQ(NewFootingGroup(state::Project.Path, state::Program.GeneralPath(), "T" + std::to_string(t), t).status,
                  NewFootingStatus::Created);
    foundations::forms::FtGroups w;
    ASSERT_TRUE(w.prepare());
    w.show();
    auto* tabs = qft::Child<QTabWidget>(&w, "SSTab1");
    for (int t = 1; t <= 3; ++t) {
        w.selectGroup(t - 1);
        click(&w, "CmdMainData");
        for (int i = 0; i < 5; ++i) EXPECT_EQ(tabs->isTabVisible(i), i == t - 1) << t << i;
        EXPECT_EQ(qft::Child<QPushButton>(&w, "CmdColData2")->isVisible(), t == 2);
        if (t < 3) {
            EXPECT_EQ(qft::Child<QLabel>(&w, "ImagePic")->property("picture").toInt(), t);
        }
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
    ASSERT_EQ(state::Project.Path, a);
    Messages messages;
    program.closeProjectData.timer.stop();
    ASSERT_EQ(app::AddNewSlabRecord("GROUND"), app::NewSlabResult::Added);
    state::Project.SlabName = "GROUND";
    state::Project.SlabNo = 1;
    WalkFootings(main, QString::fromStdString(a));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(" | ").toStdString();
    quantities::CloseIronMdb();
}

} // namespace

TEST_F(FootingWindow, ResultsSteppingTurnsBackFromAGroupThatIsNotDesigned)
{
    for (const char* n : {"A", "B", "C"})
        ASSERT_EQ(NewFootingGroup(state::Project.Path, state::Program.GeneralPath(), n, 1).status, NewFootingStatus::Created);
    for (int k : {1, 3}) {
        FootingGroupRecord g = get(k);
        g.DesignedFlag = -1;
        g.BarCounts = {static_cast<int16_t>(10 * k), 5, 0};
        ASSERT_TRUE(WriteFootingGroup(state::Project.Path, k, g));
    }
    foundations::forms::FtGroups w;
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
    EXPECT_EQ(qft::Child<QLineEdit>(&w, "RTxtIso3")->text(), "10");
    // Main data steps over every group; next on the last does nothing.
    w.selectGroup(2);
    click(&w, "CmdResults");
    EXPECT_EQ(qft::Child<QLineEdit>(&w, "RTxtIso3")->text(), "30");
    click(&w, "CmdMainData");
    click(&w, "CmdMovGrpData2");
    EXPECT_EQ(w.groupList()->currentRow(), 2);
    click(&w, "CmdMovGrpData1");
    EXPECT_EQ(w.groupList()->currentRow(), 1);
    EXPECT_EQ(qft::Child<QLabel>(&w, "GrpNameLbl2")->text(), "B");
}

// The window keeps within a 1280 x 800 work area with the results open, its buttons reachable (the panels
// scroll), and shows one group's panel at a time.
TEST_F(FootingWindow, ResultsFitTheWorkAreaAndShowOneGroupAtATime)
{
    for (const char* n : {"A", "B"})
        ASSERT_EQ(NewFootingGroup(state::Project.Path, state::Program.GeneralPath(), n, 1).status, NewFootingStatus::Created);
    for (int k : {1, 2}) {
        FootingGroupRecord g = get(k);
        g.DesignedFlag = -1;
        g.BarCounts = {static_cast<int16_t>(10 * k), 5, 0};
        ASSERT_TRUE(WriteFootingGroup(state::Project.Path, k, g));
    }
    foundations::forms::FtGroups w;
    ASSERT_TRUE(w.prepare());
    const QRect work(0, 0, 1280, 800);
    w.setWorkArea(work);
    w.show();
    QApplication::processEvents();
    auto* mainPanel = w.findChild<QWidget*>(QStringLiteral("MainDataPnl"));
    auto* results = w.findChild<QWidget*>(QStringLiteral("ResultsPnl"));
    ASSERT_NE(mainPanel, nullptr);
    ASSERT_NE(results, nullptr);

    click(&w, "CmdMainData");   // A's main data
    EXPECT_TRUE(mainPanel->isVisible());
    w.selectGroup(1);           // B: A's panel closes
    EXPECT_FALSE(mainPanel->isVisible());
    click(&w, "CmdResults");
    QApplication::processEvents();
    ASSERT_TRUE(w.resultsShown());
    EXPECT_TRUE(results->isVisible());
    EXPECT_FALSE(mainPanel->isVisible());
    EXPECT_EQ(qft::Child<QLabel>(&w, "GrpNameLbl1")->text(), "B");
    EXPECT_EQ(qft::Child<QLineEdit>(&w, "RTxtIso3")->text(), "20");
    EXPECT_FALSE(qft::Child<QLabel>(&w, "RLblIso11")->isVisible());   // no d: the design computes none
    EXPECT_TRUE(work.contains(w.frameGeometry())) << w.frameGeometry().width() << " x " << w.frameGeometry().height();
    auto* area = w.findChild<QScrollArea*>(QStringLiteral("PanelsArea"));
    ASSERT_NE(area, nullptr);
    for (const char* name : {"SvResults", "CmdMovGrpRes1", "CmdMovGrpRes2", "ExitResults", "exitm", "CmdDsgn"}) {
        auto* b = qft::Child<QPushButton>(&w, name);
        if (results->isAncestorOf(b)) area->ensureWidgetVisible(b);
        QApplication::processEvents();
        const QRect shown(b->mapTo(&w, QPoint(0, 0)), b->size());
        EXPECT_TRUE(b->isVisible() && w.rect().contains(shown)) << name;
        if (results->isAncestorOf(b)) {
            const QRect inView(b->mapTo(area->viewport(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(area->viewport()->rect().contains(inView)) << name;
        }
    }
    area->verticalScrollBar()->setValue(0);
    qft::Shot(&w, "footing_groups_results_in_1280x800");

    // Main data again: the results give way.
    click(&w, "CmdMainData");
    EXPECT_TRUE(mainPanel->isVisible());
    EXPECT_FALSE(results->isVisible());
    EXPECT_EQ(qft::Child<QLabel>(&w, "GrpNameLbl2")->text(), "B");
    EXPECT_TRUE(work.contains(w.frameGeometry()));
}

TEST_F(FootingWindow, EnterFollowsTheOrderOfEachMainDataPage)
{
    ASSERT_EQ(NewFootingGroup(state::Project.Path, state::Program.GeneralPath(), "ISO", 1).status, NewFootingStatus::Created);
    ASSERT_EQ(NewFootingGroup(state::Project.Path, state::Program.GeneralPath(), "COMB", 2).status, NewFootingStatus::Created);
    foundations::forms::FtGroups w;
    ASSERT_TRUE(w.prepare());
    w.show();
    QApplication::setActiveWindow(&w);
    struct Case {
        int row;
        std::vector<const char*> order;   // boxes met by Enter from the first
    };
    // Isolated, centred column and no plan yet: A, B, d, Cx and Cy are hidden and passed over.
    for (const Case& c : {Case{0, {"IsoTxt1", "IsoTxt2", "IsoTxt11", "IsoTxt12", "IsoTxt4", "IsoTxt5", "GTxt0", "IsoTxt1"}},
                          Case{1, {"CombTxt1", "CombTxt2", "CombTxt3", "CombTxt9", "CombTxt10", "CombTxt4", "CombTxt5",
                                   "GTxt0", "CombTxt1"}}}) {
        w.selectGroup(c.row);
        click(&w, "CmdMainData");
        auto* box = qft::Child<QLineEdit>(&w, c.order[0]);
        box->setFocus();
        for (std::size_t k = 1; k < c.order.size(); ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.order[k])) << c.row << " " << k;
        }
    }
}

namespace {

bool Inside(QWidget* w, QWidget* ancestor)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p == ancestor) return true;
    return false;
}

} // namespace

TEST_F(FootingWindow, GroupSettingsOpenOnTheGroupsOwnTabAndAreStoredInTheGroup)
{
    ASSERT_EQ(NewFootingGroup(state::Project.Path, state::Program.GeneralPath(), "COMB", 2).status, NewFootingStatus::Created);
    FootingGroupRecord g = get(1);
    g.Pu = 321;
    g.Settings.SettingsFlag = "0";   // never set: the defaults are written on opening
    ASSERT_TRUE(WriteFootingGroup(state::Project.Path, 1, g));
    foundations::forms::FtGroups w;
    ASSERT_TRUE(w.prepare());
    w.show();
    bool opened = false;
    qft::OnDialog("FtSeting", [&](QDialog* d) {
        opened = true;
        auto* f = static_cast<structure::forms::FtSeting*>(d);
        for (int t = 0; t < 5; ++t) EXPECT_EQ(f->tabs()->isTabVisible(t), t == 1) << t;
        EXPECT_TRUE(f->tabs()->isTabVisible(5));
        EXPECT_EQ(f->tabs()->currentIndex(), 1);
        qft::Shot(f, "footing_groups_settings_combined");
        f->tabs()->setCurrentIndex(5);
        auto* cover = qft::Child<QLineEdit>(f, "GTxt_1");
        cover->selectAll();
        cover->del();
        QTest::keyClicks(cover, "6.5");
        QTest::mouseClick(qft::Child<QPushButton>(f, "saveFtSeting"), Qt::LeftButton);
    });
    click(&w, "CmdSetting");
    ASSERT_TRUE(opened);
    g = get(1);
    EXPECT_EQ(g.Settings.SettingsFlag, "1");
    EXPECT_FLOAT_EQ(g.Settings.SteelCover, 6.5f);
    EXPECT_FLOAT_EQ(g.Pu, 321);   // the group's own fields are kept
    EXPECT_EQ(g.name(), "COMB");
}

TEST_F(FootingWindow, ResultsBarTableKeysEnterOrderPickerAndHandEditsStoredAsTyped)
{
    ASSERT_EQ(NewFootingGroup(state::Project.Path, state::Program.GeneralPath(), "ISO", 1).status, NewFootingStatus::Created);
    FootingGroupRecord g = get(1);
    g.DesignedFlag = -1;
    g.LoadType = 1;
    g.Cx1 = 15;
    g.FootingDF = 150;
    g.FootingH = 50;
    g.FootingA = 210;
    g.FootingB = 230.5f;
    g.Footingd = 42;
    g.SoilStresses = {2.999f, 7, 0.5f, 12.345f};
    g.MomentX = 31.256f;
    g.MomentY = 8;
    g.AsRequired = {11.119f, 9.5f, 0};
    g.BarMarkNos = {7, 8, 0};
    g.BarCounts = {11, 12, 0};
    g.BarDiameters = {12, 14, 0};
    g.BarLengths = {220.5f, 240, 0};
    g.BarSpacings = {20, 17.5f, 0};
    g.BarSteelKind = 1;
    g.ColumnShapes = {1, 0};
    g.ColumnDimA = {40, 0};
    g.ColumnDimB = {60, 0};
    g.ColumnDimC = {99, 0};   // not used by a rectangle
    ASSERT_TRUE(WriteFootingGroup(state::Project.Path, 1, g));
    foundations::forms::FtGroups w;
    ASSERT_TRUE(w.prepare());
    w.show();
    QApplication::setActiveWindow(&w);
    click(&w, "CmdResults");
    ASSERT_TRUE(w.resultsShown());
    auto text = [&](const char* name) { return qft::Child<QLabel>(&w, name)->text(); };
    // Masks cut to their decimals and right-align in six characters; plain numbers are the shortest text.
    const std::vector<std::pair<const char*, const char*>> labels = {
        {"RLblIso3", "  2.99"}, {"RLblIso4", "  7.00"}, {"RLblIso5", "  0.50"}, {"RLblIso6", " 12.34"},
        {"RLblIso1", " 31.25"}, {"RLblIso2", "  8.00"}, {"RLblIso14", " 11.11"}, {"RLblIso15", "  9.50"},
        {"RLblIso7", "150"},    {"RLblIso10", "230.5"}, {"RLblIso12", ""}};
    for (const auto& [name, expected] : labels) EXPECT_EQ(text(name), expected) << name;
    EXPECT_FALSE(qft::Child<QLabel>(&w, "RLblIso12")->isVisible());   // a centred column has no Cx, Cy
    EXPECT_FALSE(qft::Child<QCheckBox>(&w, "LTypeChkIso")->isChecked());
    auto* mark = qft::Child<QLineEdit>(&w, "RTxtIso1");
    EXPECT_EQ(mark->text(), "7");
    EXPECT_FALSE(mark->isEnabled());
    EXPECT_FALSE(qft::Child<QLineEdit>(&w, "RTxtIso10")->isVisible());   // one steel type for both sets

    // The column description and the icon follow the results; the main data takes them back.
    auto* description = qft::Child<QWidget>(&w, "FtClDescripPnl");
    auto* resultsTabs = qft::Child<QTabWidget>(&w, "SSTabRslt");
    EXPECT_TRUE(Inside(description, resultsTabs->currentWidget()));
    EXPECT_EQ(text("ClshpTxtLbl1"), "40");
    EXPECT_EQ(text("ClshpTxtLbl2"), "60");
    EXPECT_FALSE(qft::Child<QLabel>(&w, "ClshpTxtLbl3")->isVisible());
    EXPECT_FALSE(qft::Child<QLabel>(&w, "ClShpLbl7")->isVisible());
    auto* icon = qft::Child<QLabel>(&w, "ImagePicCol1Rslt");
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->property("shape").toInt(), 1);
    EXPECT_FALSE(qft::Child<QLabel>(&w, "ImagePicCol2Rslt")->isVisible());
    qft::Shot(&w, "footing_groups_results_isolated_page");

    // Keys: digits only in a quantity, a space let through; "1" and "2" only as steel type; a length stops at
    // seven characters.
    type(&w, "RTxtIso3", "a1 2x9");
    EXPECT_EQ(qft::Child<QLineEdit>(&w, "RTxtIso3")->text(), "1 2");
    type(&w, "RTxtIso9", "32");
    EXPECT_EQ(qft::Child<QLineEdit>(&w, "RTxtIso9")->text(), "2");
    type(&w, "RTxtIso7", "12.5.3-77");
    EXPECT_EQ(qft::Child<QLineEdit>(&w, "RTxtIso7")->text(), "12.5.37");

    // Enter walks the table, steps over the hidden steel type and wraps to the first quantity.
    qft::Child<QLineEdit>(&w, "RTxtIso3")->setFocus();
    for (const char* next : {"RTxtIso4", "RTxtIso5", "RTxtIso6", "RTxtIso7", "RTxtIso8", "RTxtIso9", "RTxtIso11",
                             "RTxtIso12", "RTxtIso3"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
    }

    // A double click on a diameter picks from the catalogue; Cancel leaves the box.
    auto* diameter = qft::Child<QLineEdit>(&w, "RTxtIso5");
    barpicker::AnswerDiameterPicker("16");
    QTest::mouseDClick(diameter, Qt::LeftButton);
    EXPECT_EQ(diameter->text(), "16");
    barpicker::AnswerDiameterPicker("");
    QTest::mouseDClick(diameter, Qt::LeftButton);
    EXPECT_EQ(diameter->text(), "16");

    // Stored as typed: the leading number, blanks ignored; nothing recomputed.
    click(&w, "SvResults");
    g = get(1);
    EXPECT_EQ(g.BarCounts[0], 12);
    EXPECT_FLOAT_EQ(g.BarDiameters[0], 16);
    EXPECT_FLOAT_EQ(g.BarLengths[0], 12.5f);
    EXPECT_EQ(g.BarSteelKind, 2);
    EXPECT_EQ(g.DesignedFlag, -1);
    EXPECT_FLOAT_EQ(g.AsRequired[0], 11.119f);
    EXPECT_EQ(g.BarMarkNos[0], 7);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(" | ").toStdString();

    click(&w, "CmdMainData");
    EXPECT_TRUE(Inside(description, qft::Child<QTabWidget>(&w, "SSTab1")->currentWidget()));
    EXPECT_EQ(qft::Child<QLabel>(&w, "ImagePicCol1")->property("shape").toInt(), 1);
}

TEST_F(FootingWindow, CombinedAndPileResultsShowTheirPagesPicturesAndColumns)
{
    ASSERT_EQ(NewFootingGroup(state::Project.Path, state::Program.GeneralPath(), "COMB", 2).status, NewFootingStatus::Created);
    ASSERT_EQ(NewFootingGroup(state::Project.Path, state::Program.GeneralPath(), "PILE", 3).status, NewFootingStatus::Created);
    FootingGroupRecord c = get(1);
    c.DesignedFlag = -1;
    c.MomentX = 12.345f;
    c.MomentYBetween = 4.567f;
    c.SoilStresses = {1.5f, 0, 0, 0};
    c.ColumnShapes = {3, 2};   // a tee (five dimensions) and a circle (one)
    c.ColumnDimA = {100, 50};
    c.ColumnDimB = {20, 0};
    c.ColumnDimC = {40, 0};
    c.ColumnDimD = {60, 0};
    c.ColumnDimE = {20, 0};
    ASSERT_TRUE(WriteFootingGroup(state::Project.Path, 1, c));
    FootingGroupRecord p = get(2);
    p.DesignedFlag = -1;
    p.Settings.setPileCap(1, 2.0f);   // a pile without a cap
    p.FootingA = 1234.56f;
    p.AsRequired = {3.5f, 0, 17.289f};
    p.TieMarkNo = 9;
    p.TieCount = 12;
    ASSERT_TRUE(WriteFootingGroup(state::Project.Path, 2, p));
    foundations::forms::FtGroups w;
    ASSERT_TRUE(w.prepare());
    w.show();
    auto text = [&](const char* name) { return qft::Child<QLabel>(&w, name)->text(); };
    auto* tabs = qft::Child<QTabWidget>(&w, "SSTabRslt");

    click(&w, "CmdResults");
    ASSERT_TRUE(w.resultsShown());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tabs->isTabVisible(i), i == 1) << i;
    EXPECT_EQ(text("RLblComb1"), " 12.34");   // the moments' mask, as the sheet prints them
    EXPECT_EQ(text("RLblComb3"), "  4.56");
    EXPECT_EQ(text("RMLblComb24"), "  1.50");
    // Both rows of the description; the letters cover the longer one.
    EXPECT_EQ(text("ClshpTxtLbl5"), "20");
    EXPECT_EQ(text("ClshpTxtLbl6"), "50");
    EXPECT_FALSE(qft::Child<QLabel>(&w, "ClshpTxtLbl7")->isVisible());
    EXPECT_TRUE(qft::Child<QLabel>(&w, "ClShpLbl5")->isVisible());
    EXPECT_TRUE(qft::Child<QLabel>(&w, "ClShpLbl7")->isVisible());
    EXPECT_EQ(qft::Child<QLabel>(&w, "ImagePicRslt")->property("picture").toInt(), 2);
    EXPECT_EQ(qft::Child<QLabel>(&w, "ImagePicCol1Rslt")->property("shape").toInt(), 3);
    EXPECT_EQ(qft::Child<QLabel>(&w, "ImagePicCol2Rslt")->property("shape").toInt(), 2);
    qft::Shot(&w, "footing_groups_results_combined_page");

    click(&w, "CmdMovGrpRes2");
    ASSERT_TRUE(w.resultsShown());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tabs->isTabVisible(i), i == 2) << i;
    EXPECT_EQ(text("RLblPile6"), "1234.5");
    EXPECT_EQ(text("RLblPile1"), "3.50");
    EXPECT_EQ(text("RLblPile3"), "17.28");
    EXPECT_FALSE(qft::Child<QLabel>(&w, "RLblPile5")->isVisible());   // no cap: no H, no B
    EXPECT_EQ(qft::Child<QLabel>(&w, "ImagePicRslt")->property("picture").toInt(), 6);
    EXPECT_FALSE(qft::Child<QLabel>(&w, "ImagePicCol1Rslt")->isVisible());
    EXPECT_FALSE(qft::Child<QLabel>(&w, "ClShpLbl7")->isVisible());
    EXPECT_EQ(qft::Child<QLineEdit>(&w, "RTxtPile4")->text(), "9");    // the ties' mark
    EXPECT_EQ(qft::Child<QLineEdit>(&w, "RTxtPile8")->text(), "12");   // the ties' count
    EXPECT_TRUE(qft::Child<QLineEdit>(&w, "RTxtPile18")->isVisible()); // every steel type on the pile page
    qft::Shot(&w, "footing_groups_results_pile_page");

    // The main data of the combined group: its own page, both icons, the description on it.
    w.selectGroup(0);
    click(&w, "CmdMainData");
    EXPECT_EQ(qft::Child<QLabel>(&w, "ImagePicCol2")->property("shape").toInt(), 2);
    EXPECT_TRUE(Inside(qft::Child<QWidget>(&w, "FtClDescripPnl"), qft::Child<QTabWidget>(&w, "SSTab1")->currentWidget()));
    qft::Shot(&w, "footing_groups_main_combined_columns");
}

// A combined footing with straight bars lays its bars along and across at the bottom and at the top: the results
// show the bars of one layer and the layers, a corrected count is taken per layer, and the quantity rows carry both
// layers. The standard footing (loads 60 and 90 t at 50 and 450 cm, 580 x 155, D = 43, cover 7): along,
// 0.0018 * 155 * 43 = 12.0 cm2 -> 11 x 12 mm, (155 - 14) / 10 = 14.1 cm apart; across, 0.0018 * 580 * 43 = 44.9
// cm2 -> 40 x 12 mm, 566 / 39 = 14.5 cm apart. Twenty-two bars at 14 cm would need 294 cm of the 141.
TEST_F(FootingWindow, CombinedResultsShowTheBarsOfOneLayerAndTheLayers)
{
    ASSERT_EQ(NewFootingGroup(state::Project.Path, state::Program.GeneralPath(), "COMB", 2).status, NewFootingStatus::Created);
    FootingGroupRecord g = get(1);
    g.Repetitions = 2;
    g.Pu = 60;
    g.MuxPu2 = 90;
    g.Cx1 = 50;
    g.Cx2 = 450;
    g.FootingA = g.FootingB = g.FootingH = 0;   // the plan and the depth to the design
    g.ColumnShapes = {1, 1};
    g.ColumnDimA = {40, 40};
    g.ColumnDimB = {40, 40};
    auto& st = g.Settings;
    st.SteelCover = 7;
    st.AnchorLength = {30, 20};
    st.MaxConcStress = 0.85f;
    st.MinBarsDistance = 10;
    st.LoadFactor = 1.5f;
    st.BearingCapacity = 2;
    st.ConcreteFc = 250;
    st.SteelFy = {3600, 2400};
    st.MinBarsQnt[1] = 5;
    st.MinBarsDiam[1] = 12;
    st.MinDepth[1] = 30;
    st.MinPercArea[1] = 0.18f;
    st.BarShape[1] = 1;
    ASSERT_TRUE(WriteFootingGroup(state::Project.Path, 1, g));
    foundations::forms::FtGroups w;
    ASSERT_TRUE(w.prepare());
    w.show();
    click(&w, "CmdDsgn");
    g = get(1);
    ASSERT_EQ(g.DesignedFlag, -1) << messages.texts.join(" | ").toStdString();
    ASSERT_FLOAT_EQ(g.FootingA, 155);
    EXPECT_EQ(g.BarCounts[0], 22);   // stored for both layers
    EXPECT_EQ(g.BarCounts[1], 80);

    click(&w, "CmdResults");
    ASSERT_TRUE(w.resultsShown());
    auto box = [&](const char* name) { return qft::Child<QLineEdit>(&w, name)->text(); };
    auto label = [&](const char* name) { return qft::Child<QLabel>(&w, name)->text(); };
    EXPECT_EQ(box("RTxtComb4"), "11");
    EXPECT_EQ(box("RTxtComb5"), "40");
    EXPECT_EQ(box("RTxtComb6"), QString::number(g.BarCounts[2]));   // between the columns: one layer
    EXPECT_EQ(label("RLblCombLayers1"), "2");
    EXPECT_EQ(label("RLblCombLayers2"), "2");
    EXPECT_EQ(label("RLblCombLayers3"), "1");
    EXPECT_EQ(box("RTxtComb16"), "14");
    EXPECT_EQ(box("RTxtComb17"), "14");
    EXPECT_LE((box("RTxtComb4").toInt() - 1) * box("RTxtComb16").toInt(), 155 - 14);
    EXPECT_LE((box("RTxtComb5").toInt() - 1) * box("RTxtComb17").toInt(), 580 - 14);
    bool perLayer = false;
    for (QLabel* l : w.findChildren<QLabel*>()) perLayer = perLayer || (l->isVisible() && l->text() == "Quantity per layer");
    EXPECT_TRUE(perLayer);
    // The moment through the page's mask: two decimals, cut as on the sheet.
    const QString mu = QString::number(std::floor(g.MomentX * 100.0) / 100.0, 'f', 2);
    EXPECT_EQ(label("RLblComb1").trimmed(), mu);
    qft::Shot(&w, "footing_groups_results_combined_layers");

    // A corrected count is a layer's: stored for both.
    type(&w, "RTxtComb4", "12");
    click(&w, "SvResults");
    EXPECT_EQ(get(1).BarCounts[0], 24);
    click(&w, "CmdResults");
    EXPECT_EQ(box("RTxtComb4"), "12");

    // The quantity rows carry both layers of every footing of the group.
    click(&w, "CmdSaveQnt");
    quantities::IronStore store(state::Project.Path);
    const auto rows = store.rowsOfElement(quantities::ElementKey(3, -10, 1));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0].Quantity, 2 * 12 * 2);
    EXPECT_FLOAT_EQ(rows[1].Quantity, 2 * 40 * 2);
}

// The neck group picker offers at most 100 designed neck groups; past that the user is told the list is full and
// the first 100 are still offered and can be linked. Groups that are not designed do not take a place.
TEST_F(FootingWindow, NeckGroupPickerPastItsBoundSaysTheListIsFullAndOffersTheFirstHundred)
{
    const QString full = QStringLiteral("Only the first 100 neck groups are offered; the list is full.");
    struct Case {
        const char* what;
        bool firstDesigned;   // then 100 more designed neck groups: 101 records in all
        bool told;
        const char* lastOffered;
        const char* notOffered;
    };
    const Case cases[] = {
        {"101 designed", true, true, "NECK100", "NECK101"},
        {"100 designed after one that is not", false, false, "NECK101", "NECK1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<bool, bool>> necks{{true, c.firstDesigned}};
        necks.insert(necks.end(), 100, {true, true});
        writeNecks(necks);
        fs::remove(state::Project.Path + "/FootsGRP.Dat");
        ASSERT_EQ(NewFootingGroup(state::Project.Path, state::Program.GeneralPath(), "ISO", 1).status, NewFootingStatus::Created);
        messages.texts.clear();
        foundations::forms::FtGroups w;
        ASSERT_TRUE(w.prepare());
        w.show();
        click(&w, "CmdMainData");
        click(&w, "CmdColData1");

        QStringList offered;
        qft::OnDialog("SlcClGrp", [&](QDialog* d) {
            auto* p = static_cast<columns::forms::SlcClGrp*>(d);
            for (int i = 0; i < p->list()->count(); ++i) offered << p->list()->item(i)->text().trimmed();
            const qsizetype row = offered.indexOf(QString::fromLatin1(c.lastOffered));
            if (row >= 0) p->selectPosition(static_cast<int>(row) + 1);
            p->okClicked();
        });
        click(&w, "CmdSlcClGrp");
        EXPECT_EQ(messages.texts.contains(full), c.told) << messages.texts.join(" | ").toStdString();
        EXPECT_EQ(offered.size(), 100);
        EXPECT_TRUE(offered.contains(QString::fromLatin1(c.lastOffered)));
        EXPECT_FALSE(offered.contains(QString::fromLatin1(c.notOffered)));
        // The chosen neck group is linked: record n carries the load 100 + n and the length 120.
        const int n = QString::fromLatin1(c.lastOffered).mid(4).toInt();
        const FootingGroupRecord g = get(1);
        EXPECT_EQ(g.NeckGroupNos[0], n);
        EXPECT_FLOAT_EQ(g.Pu, 100.0f + static_cast<float>(n));
        EXPECT_FLOAT_EQ(g.FootingDF, 120);
        click(&w, "ExitColsData");
        platform::CloseAll();
    }
}

namespace {

// Line n of the shipped English prompt file, trimmed.
QString ShippedGnrl(int line)
{
    std::ifstream in(fs::path(VELQO_SOURCE_DIR) / "data" / "ENGLISH" / "EGNRL.TXT", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t at = 0;
    for (int n = 1; n < line && at != std::string::npos; ++n) at = text.find("\r\n", at) + 2;
    return QString::fromLatin1(text.substr(at, text.find("\r\n", at) - at)).trimmed();
}

// The label left of a box in its grid row.
QString CaptionLeftOf(QWidget* box)
{
    for (QGridLayout* grid : box->parentWidget()->findChildren<QGridLayout*>()) {
        const int index = grid->indexOf(box);
        if (index < 0) continue;
        int row = 0, column = 0, rs = 0, cs = 0;
        grid->getItemPosition(index, &row, &column, &rs, &cs);
        if (QLayoutItem* item = grid->itemAtPosition(row, column - 1))
            if (auto* l = qobject_cast<QLabel*>(item->widget())) return l->text().trimmed();
    }
    return QStringLiteral("(none)");
}

} // namespace

// The footing groups window's main data captions against the fields they set, on the isolated and the combined
// page: every field holds a value of its own, the box beside each caption shows it, and a new value typed there
// is saved to that field.
TEST_F(FootingWindow, MainDataCaptionsNameTheFieldsTheirBoxesShowAndSave)
{
    ASSERT_EQ(NewFootingGroup(state::Project.Path, state::Program.GeneralPath(), "ISO", 1).status, NewFootingStatus::Created);
    ASSERT_EQ(NewFootingGroup(state::Project.Path, state::Program.GeneralPath(), "COMB", 2).status, NewFootingStatus::Created);
    FootingGroupRecord iso = get(1), comb = get(2);
    iso.Repetitions = 3;
    iso.Pu = 75;
    iso.MuxPu2 = 4;
    iso.Muy = 5;
    iso.FootingDF = 160;
    iso.FootingH = 50;
    iso.LoadType = 2;   // an eccentric column: Cx and Cy shown
    iso.Cx1 = 11;
    iso.Cy1 = 12;
    iso.Settings.BearingCapacity = 2.25f;
    comb.Repetitions = 2;
    comb.Pu = 61;
    comb.MuxPu2 = 62;   // the second column's load on a combined footing
    comb.FootingDF = 170;
    comb.FootingH = 55;
    comb.Cx1 = 30;
    comb.Cx2 = 330;
    comb.Settings.BearingCapacity = 1.75f;
    ASSERT_TRUE(WriteFootingGroup(state::Project.Path, 1, iso));
    ASSERT_TRUE(WriteFootingGroup(state::Project.Path, 2, comb));
    const int S = 1070;   // the window's prompt k is EGNRL line 1070 + k
    struct Row {
        const char* box;
        QString caption;
        const char* shown;
        const char* typed;
        std::function<float(const FootingGroupRecord&)> field;
    };
    const QString bearing = ShippedGnrl(S + 62) + " (" + ShippedGnrl(S + 61) + ")";
    const std::vector<Row> isoRows = {
        {"IsoTxt1", ShippedGnrl(S + 19), "3", "4", [](const FootingGroupRecord& g) { return float(g.Repetitions); }},
        {"IsoTxt2", ShippedGnrl(S + 21), "75", "76", [](const FootingGroupRecord& g) { return g.Pu; }},
        {"IsoTxt11", ShippedGnrl(S + 23), "4", "6", [](const FootingGroupRecord& g) { return g.MuxPu2; }},
        {"IsoTxt12", ShippedGnrl(S + 38), "5", "7", [](const FootingGroupRecord& g) { return g.Muy; }},
        {"IsoTxt4", "DF :", "160", "165", [](const FootingGroupRecord& g) { return g.FootingDF; }},
        {"IsoTxt5", "H  :", "50", "52", [](const FootingGroupRecord& g) { return g.FootingH; }},
        {"IsoTxt9", "Cx :", "11", "13", [](const FootingGroupRecord& g) { return g.Cx1; }},
        {"IsoTxt10", "Cy :", "12", "14", [](const FootingGroupRecord& g) { return g.Cy1; }},
        {"GTxt0", bearing, "2.25", "2.5", [](const FootingGroupRecord& g) { return g.Settings.BearingCapacity; }},
    };
    const std::vector<Row> combRows = {
        {"CombTxt1", ShippedGnrl(S + 19), "2", "3", [](const FootingGroupRecord& g) { return float(g.Repetitions); }},
        {"CombTxt2", ShippedGnrl(S + 21) + " (1)", "61", "63", [](const FootingGroupRecord& g) { return g.Pu; }},
        {"CombTxt3", ShippedGnrl(S + 21) + " (2)", "62", "64", [](const FootingGroupRecord& g) { return g.MuxPu2; }},
        {"CombTxt9", "Cx (1)", "30", "35", [](const FootingGroupRecord& g) { return g.Cx1; }},
        {"CombTxt10", "Cx (2)", "330", "340", [](const FootingGroupRecord& g) { return g.Cx2; }},
        {"CombTxt4", "DF :", "170", "175", [](const FootingGroupRecord& g) { return g.FootingDF; }},
        {"CombTxt5", "H  :", "55", "57", [](const FootingGroupRecord& g) { return g.FootingH; }},
        {"GTxt0", bearing, "1.75", "2", [](const FootingGroupRecord& g) { return g.Settings.BearingCapacity; }},
    };
    EXPECT_TRUE(ShippedGnrl(S + 21).contains(QStringLiteral("Pu (t)")));
    EXPECT_TRUE(ShippedGnrl(S + 23).contains(QStringLiteral("Mux")));
    EXPECT_TRUE(ShippedGnrl(S + 38).contains(QStringLiteral("Muy")));
    EXPECT_TRUE(bearing.contains(QStringLiteral("Bearing capacity")));
    foundations::forms::FtGroups w;
    ASSERT_TRUE(w.prepare());
    w.show();
    for (int group : {1, 2}) {
        SCOPED_TRACE(group);
        w.selectGroup(group - 1);
        click(&w, "CmdMainData");
        const std::vector<Row>& rows = group == 1 ? isoRows : combRows;
        for (const Row& r : rows) {
            SCOPED_TRACE(r.box);
            auto* box = qft::Child<QLineEdit>(&w, r.box);
            EXPECT_TRUE(box->isVisible());
            EXPECT_EQ(CaptionLeftOf(box), r.caption.trimmed());
            EXPECT_EQ(box->text(), QLatin1String(r.shown)) << "the box shows another field";
            type(&w, r.box, r.typed);
        }
        if (group == 1) {
            auto* eccentric = qft::Child<QCheckBox>(&w, "LoadTypeChk");
            EXPECT_EQ(eccentric->text(), ShippedGnrl(S + 37));
            EXPECT_TRUE(eccentric->isChecked());
            qft::Shot(&w, "footing_groups_main_data_captions");
        }
        click(&w, "SvMainData");
        const FootingGroupRecord saved = get(group);
        for (const Row& r : rows) EXPECT_FLOAT_EQ(r.field(saved), std::stof(r.typed)) << r.box;
        click(&w, "ExitMainData");
    }
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();
}
