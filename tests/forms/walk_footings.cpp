#include "tests/forms/walk_footings.h"

#include "foundations/FootingGroups.h"
#include "platform/Text.h"
#include "quantities/SteelQuantities.h"
#include "state/Project.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/walk_support.h"
#include "tests/forms/qezforms_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

void Type(QDialog* d, const char* name, const char* text)
{
    auto* b = qft::Child<QLineEdit>(d, name);
    b->selectAll();
    QTest::keyClicks(b, QString::fromLatin1(text));
}

void Click(QDialog* d, const char* name) { QTest::mouseClick(qft::Child<QPushButton>(d, name), Qt::LeftButton); }

} // namespace

void WalkFootings(MdiQEZ& main, const QString& projectFolder)
{
    ASSERT_EQ(QString::fromStdString(state::Project.Path), projectFolder);
    ASSERT_FALSE(rt::Trim(state::Project.SlabName).empty()) << "the walk needs a current slab";
    bool shown = false;
    qft::OnDialog("FtGroups", [&](QDialog* d) {
        shown = true;
        // No group yet: the window is in new-group mode with a proposed name.
        auto* name = qft::Child<QLineEdit>(d, "NewGrpName");
        EXPECT_EQ(name->text(), "Gr-Ft1");
        name->selectAll();
        QTest::keyClicks(name, "f1");
        QTest::keyClick(name, Qt::Key_Return);
        auto* list = qft::Child<QListWidget>(d, "Grp_List");
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text().trimmed(), "F1");

        qft::OnDialog("FtSeting", [](QDialog* s) { s->done(0); });
        Click(d, "CmdSetting");

        Click(d, "CmdMainData");
        Click(d, "CmdColData1");
        qft::Child<QComboBox>(d, "TabStrip1")->setCurrentIndex(0);
        Type(d, "ShpTxt1", "40");
        Type(d, "ShpTxt2", "40");
        Click(d, "SvColsData");
        Type(d, "IsoTxt2", "150");
        Type(d, "IsoTxt4", "150");
        Type(d, "IsoTxt5", "");
        Click(d, "SvMainData");
        qft::Shot(d, "walk_footings_main_data");
        Click(d, "ExitMainData");

        Click(d, "CmdDsgn");
        Click(d, "CmdResults");
        EXPECT_TRUE(d->findChild<QWidget*>("ResultsPnl")->isVisible());
        qft::Shot(d, "walk_footings_results");
        Click(d, "CmdSaveQnt");
        Click(d, "exitm");
    });
    walk::Click(main, "Menu5", 4);
    QApplication::processEvents();
    EXPECT_TRUE(shown);

    foundations::FootingGroupRecord g;
    ASSERT_TRUE(foundations::ReadFootingGroup(state::Project.Path, 1, g));
    EXPECT_EQ(g.name(), "F1");
    EXPECT_EQ(g.ColumnShapes[0], 1);
    EXPECT_FLOAT_EQ(g.ColumnDimA[0], 40);
    EXPECT_FLOAT_EQ(g.Pu, 150);
    EXPECT_FLOAT_EQ(g.FootingDF, 150);
    EXPECT_EQ(g.DesignedFlag, -1);
    quantities::IronStore store(state::Project.Path);
    const auto rows = store.rowsOfElement(quantities::ElementKey(3, -10, 1));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].IronIndex, g.BarMarkNos[0]);
    EXPECT_FLOAT_EQ(rows[0].Quantity, static_cast<float>(g.BarCounts[0]));
}
