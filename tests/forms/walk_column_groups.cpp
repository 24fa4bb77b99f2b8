/*
 * Drives the column groups window through its buttons, then reads the groups file and the steel
 * quantities back to check what was stored. The order inside the handler matters: the columns are
 * regrouped first, the groups designed next, and only then are results shown and quantities saved.
 * The necks flag selects the menu entry, the groups file and the quantity key together, so the
 * three must agree.
 */
#include "tests/forms/walk_column_groups.h"

#include "columns/ColumnFiles.h"
#include "columns/ColumnGroupRecord.h"
#include "platform/Text.h"
#include "quantities/SteelQuantities.h"
#include "state/Project.h"
#include "shell/Openers.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/walk_support.h"
#include "tests/forms/qezforms_support.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

void WalkColumnGroups(app::forms::MdiQEZ& main, const QString& projectFolder, bool necks, bool saveQuantities)
{
    ASSERT_EQ(QString::fromStdString(state::Project.Path), projectFolder);
    ASSERT_FALSE(platform::Trim(state::Project.SlabName).empty()) << "the walk needs a current slab";

    bool shown = false;
    bool resultsShown = false;
    qft::OnDialog("ClGroups", [&](QDialog* d) {
        shown = true;
        auto click = [d](const char* name) { QTest::mouseClick(qft::Child<QPushButton>(d, name), Qt::LeftButton); };
        // Setting the state leaves a box that is already ticked as it is, where a click would
        // clear it.
        auto tick = [d](const char* name) { qft::Child<QCheckBox>(d, name)->setChecked(true); };
        click("PrepFromGroupsCmd");
        auto* list = qft::Child<QListWidget>(d, "Grp_List");
        EXPECT_GE(list->count(), 1);
        tick("DsgnAllChk");
        click("CmdDsgn");
        // A group without load stops the run with its main data open: give it an axial load and design again.
        for (int guard = 0; guard < list->count() && d->findChild<QWidget*>("MainDataPnl")->isVisible(); ++guard) {
            // One pass serves one stop of the run. The number of groups limits the passes, so a
            // main data panel that stays open cannot hold the walk here for ever: with three
            // groups, at most three loads are entered.
            qft::Child<QLineEdit>(d, "MainDTxt_2")->setText("60");
            click("SvMainData");
            // Saving has to bring the main panel back before the design is started again from it.
            ASSERT_TRUE(d->findChild<QWidget*>("MAIN_Panel2")->isVisible());
            click("CmdDsgn");
        }
        list->setCurrentRow(0);
        click("CmdResults");
        // Read before ExitResults is pressed, since that button leaves the results panel.
        resultsShown = d->findChild<QWidget*>("ResultsPnl")->isVisible();
        click("ExitResults");
        if (saveQuantities) {
            tick("SvQntAllChk");
            click("CmdSaveQnt");
        }
        click("exitm");
    });
    if (necks) walk::Click(main, "Menu5", 2);
    else walk::Click(main, "Menu4", 3);
    QApplication::processEvents();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(resultsShown);

    const int16_t slab = state::Project.SlabNo;
    const std::vector<columns::ColumnGroupRecord> groups =
        columns::ReadGroups(columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{slab, necks}));
    ASSERT_FALSE(groups.empty());
    quantities::IronStore store(state::Project.Path);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // Skipped records still advance i, so i + 1 remains the record number used in the quantity
        // key.
        if (!groups[i].isLive()) continue;
        EXPECT_EQ(groups[i].Designed, -1) << groups[i].GroupName;
        EXPECT_GT(groups[i].MainBarDiameter, 0) << groups[i].GroupName;
        // The foundation columns use -10 in place of the slab number. The second group of slab 1
        // has the key (2, 1, 2), and as a foundation column group (2, -10, 2).
        const std::size_t rows = store.rowsOfElement(quantities::ElementKey(2, necks ? -10 : slab, int(i + 1))).size();
        if (saveQuantities) {
            EXPECT_GT(groups[i].MainBarNo, 0) << groups[i].GroupName;
            EXPECT_GE(rows, 2u) << groups[i].GroupName;
        } else {
            // Without saving, the design alone must leave the group with no mark and no quantity
            // rows.
            EXPECT_EQ(groups[i].MainBarNo, 0) << groups[i].GroupName;
            EXPECT_EQ(rows, 0u) << groups[i].GroupName;
        }
        // The design measured the group's section, which stored its first tie's length and shape.
        if (groups[i].shape() <= 4) {
            EXPECT_GT(groups[i].StirrupLength[0], 0) << groups[i].GroupName;
            EXPECT_GE(groups[i].Stirrup1ShapeCount, 9) << groups[i].GroupName;
        }
    }
}
