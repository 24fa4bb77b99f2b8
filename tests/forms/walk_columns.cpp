#include "tests/forms/walk_columns.h"

#include "columns/ColumnFiles.h"
#include "columns/ColumnsTable.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "state/Project.h"
#include "shell/Openers.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/walk_support.h"
#include "tables/forms/InputTableWidget.h"
#include "tests/forms/qezforms_support.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Types the cells of one row over what they hold, each followed by Enter (an empty text leaves the cell as it
// is).
void TypeRow(QLineEdit* editor, const std::vector<const char*>& cells)
{
    for (const char* c : cells) {
        if (*c) {
            editor->selectAll();
            QTest::keyClicks(editor, QString::fromLatin1(c));
        }
        QTest::keyClick(editor, Qt::Key_Return);
    }
}

} // namespace

void WalkColumns(app::forms::MdiQEZ& main, const QString& projectFolder, bool fromBeams)
{
    ASSERT_EQ(QString::fromStdString(state::Project.Path), projectFolder);
    ASSERT_FALSE(platform::Trim(state::Project.SlabName).empty()) << "the walk needs a current slab";

    bool columnsShown = false;
    qft::OnDialog("Columns", [&](QDialog* d) {
        columnsShown = true;
        auto* count = qft::Child<QLineEdit>(d, "NoColsTxt");
        if (fromBeams) {
            // The columns under the beam's supports, with the beam's loads: then their count is offered.
            qft::ClickBox(qft::Child<QRadioButton>(d, "MOpt_1"));
            QTest::mouseClick(qft::Child<QPushButton>(d, "okm"), Qt::LeftButton);
            EXPECT_EQ(count->text(), QStringLiteral("3"));
        } else {
            count->setText("2");
        }
        QTest::mouseClick(qft::Child<QPushButton>(d, "okm"), Qt::LeftButton);
        auto* grid = dynamic_cast<tables::forms::InputTableWidget*>(d->findChild<QWidget*>("Pict1"));
        ASSERT_NE(grid, nullptr);
        QLineEdit* editor = grid->editor();
        if (fromBeams) {
            // Their length and a 40 x 30 section for each; the loads stay as the beam gave them.
            for (int row = 0; row < 3; ++row) TypeRow(editor, {"", "", "300", "", "", "40", "30", "", "", ""});
        } else {
            //          name  shape length Nd    moment a     b     c   d   e
            TypeRow(editor, {"C1", "1", "300", "45", "1.5", "40", "30", "", "", ""});
            TypeRow(editor, {"C2", "2", "300", "30", "", "35", "", "", "", ""});
        }
        d->findChild<QAction*>("SAVE")->trigger();
        d->findChild<QAction*>("CEXIT")->trigger();
    });
    walk::Click(main, "Menu4", 1);
    QApplication::processEvents();
    EXPECT_TRUE(columnsShown);

    std::vector<columns::ColumnRecord> cols = columns::ReadColumns(columns::CurrentColumnsPath(0));
    if (fromBeams) {
        // The beam of two spans of 400 under wu = 30.4 kg/cm (both spans loaded): the middle support takes
        // 5 wu L / 4 = 15200 kg. An end support takes most with its own span loaded and the other under its dead
        // load alone, 12 kg/cm: M = (30.4 + 12) L^2 / 16 = 424000, R = 30.4 L / 2 - M / L = 6080 - 1060 = 5020 kg.
        ASSERT_EQ(cols.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(cols[i].key(), "C-" + std::to_string(i + 1));
            EXPECT_EQ(cols[i].Shape, 1);
            EXPECT_FLOAT_EQ(cols[i].Length, 300);
            EXPECT_FLOAT_EQ(cols[i].DimA, 40);
            EXPECT_FLOAT_EQ(cols[i].DimB, 30);
            EXPECT_FLOAT_EQ(cols[i].Nd, cols[i].BeamsLoad) << cols[i].key();
        }
        EXPECT_NEAR(cols[1].Nd, 15.2, 15.2 * 0.01);
        EXPECT_NEAR(cols[0].Nd, 5.02, 5.02 * 0.01);
        EXPECT_NEAR(cols[2].Nd, 5.02, 5.02 * 0.01);
    }
    if (!fromBeams) {
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[0].key(), "C1");
    EXPECT_EQ(cols[0].Shape, 1);
    EXPECT_FLOAT_EQ(cols[0].DimA, 40);
    EXPECT_FLOAT_EQ(cols[0].DimB, 30);
    EXPECT_FLOAT_EQ(cols[0].Nd, 45);
    EXPECT_FLOAT_EQ(cols[0].Moment, 1.5f);
    EXPECT_EQ(cols[1].key(), "C2");
    EXPECT_EQ(cols[1].Shape, 2);
    EXPECT_FLOAT_EQ(cols[1].DimA, 35);
    }

    int16_t f = 0, len = 0, slabs = 0;
    shell::OpenSlabsFile(f, state::Project.Path, len, slabs);
    platform::Close(f);
    if (slabs >= 2) {
        bool loadsShown = false;
        qft::OnDialog("DlCiels", [&](QDialog* d) {
            loadsShown = true;
            QTest::mouseClick(qft::Child<QCheckBox>(d, "AllSlabsChk"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
            QTest::mouseClick(qft::Child<QPushButton>(d, "OKCIEL"), Qt::LeftButton);
            QTest::mouseClick(qft::Child<QPushButton>(d, "EXCIEL"), Qt::LeftButton);
        });
        walk::Click(main, "Menu4", 2);
        QApplication::processEvents();
        EXPECT_TRUE(loadsShown);
        // No beams were analysed: each named column carries its own beam load (0) plus the other floors' (0).
        cols = columns::ReadColumns(columns::CurrentColumnsPath(0));
        for (const auto& c : cols) EXPECT_FLOAT_EQ(c.Nd, c.BeamsLoad) << c.key();
    } else {
        walk::Click(main, "Menu4", 2);   // refused with a message, no dialog
        QApplication::processEvents();
    }
}

void WalkNecks(app::forms::MdiQEZ& main, const QString& projectFolder)
{
    ASSERT_EQ(QString::fromStdString(state::Project.Path), projectFolder);
    const std::vector<columns::ColumnRecord> slabColumns = columns::ReadColumns(columns::CurrentColumnsPath(0));
    ASSERT_FALSE(slabColumns.empty()) << "the walk needs the slab's columns";
    bool shown = false;
    qft::OnDialog("Columns", [&](QDialog* d) {
        shown = true;
        // No necks yet: the slab's columns become the necks, and their count is offered.
        EXPECT_EQ(qft::Child<QLineEdit>(d, "NoColsTxt")->text(), QString::number(slabColumns.size()));
        EXPECT_FALSE(qft::Child<QRadioButton>(d, "MOpt_1")->isVisible());
        QTest::mouseClick(qft::Child<QPushButton>(d, "okm"), Qt::LeftButton);
        auto* grid = dynamic_cast<tables::forms::InputTableWidget*>(d->findChild<QWidget*>("Pict1"));
        ASSERT_NE(grid, nullptr);
        // The necks stand 120 high: the footings' DF.
        for (std::size_t row = 0; row < slabColumns.size(); ++row)
            TypeRow(grid->editor(), {"", "", "120", "", "", "", "", "", "", ""});
        walk::Shot(d, QStringLiteral("necks_table"));
        d->findChild<QAction*>("SAVE")->trigger();
        d->findChild<QAction*>("CEXIT")->trigger();
    });
    walk::Click(main, "Menu5", 1);
    EXPECT_TRUE(shown);
    const std::vector<columns::ColumnRecord> necks = columns::ReadColumns(columns::CurrentColumnsPath(1));
    ASSERT_EQ(necks.size(), slabColumns.size());
    for (std::size_t i = 0; i < necks.size(); ++i) {
        EXPECT_EQ(necks[i].key(), slabColumns[i].key());
        EXPECT_FLOAT_EQ(necks[i].Nd, slabColumns[i].Nd) << necks[i].key();
        EXPECT_FLOAT_EQ(necks[i].DimA, slabColumns[i].DimA) << necks[i].key();
        EXPECT_FLOAT_EQ(necks[i].Length, 120) << necks[i].key();
    }
}
