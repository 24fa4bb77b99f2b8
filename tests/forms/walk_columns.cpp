#include "tests/forms/walk_columns.h"

#include "columns/ColumnFiles.h"
#include "columns/ColumnsTable.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "shell/Globals.h"
#include "shell/Openers.h"
#include "shell/forms/MdiQEZ.h"
#include "tables/forms/InputTableWidget.h"
#include "tests/forms/qezforms_support.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QCheckBox>
#include <QPushButton>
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

void WalkColumns(MdiQEZ& main, const QString& projectFolder)
{
    ASSERT_EQ(QString::fromStdString(ProjectPath), projectFolder);
    ASSERT_FALSE(rt::Trim(CurrentSlabName).empty()) << "the walk needs a current slab";

    bool columnsShown = false;
    qft::OnDialog("Columns", [&](QDialog* d) {
        columnsShown = true;
        auto* count = qft::Child<QLineEdit>(d, "NoColsTxt");
        count->setText("2");
        QTest::mouseClick(qft::Child<QPushButton>(d, "okm"), Qt::LeftButton);
        auto* grid = dynamic_cast<tables::forms::InputTableWidget*>(d->findChild<QWidget*>("Pict1"));
        ASSERT_NE(grid, nullptr);
        QLineEdit* editor = grid->editor();
        //          name  shape length Nd    moment a     b     c   d   e
        TypeRow(editor, {"C1", "1", "300", "45", "1.5", "40", "30", "", "", ""});
        TypeRow(editor, {"C2", "2", "300", "30", "", "35", "", "", "", ""});
        d->findChild<QAction*>("SAVE")->trigger();
        d->findChild<QAction*>("CEXIT")->trigger();
    });
    main.MenuClick(QStringLiteral("Menu4"), 1);
    QApplication::processEvents();
    EXPECT_TRUE(columnsShown);

    std::vector<columns::ColumnRecord> cols = columns::ReadColumns(columns::CurrentColumnsPath(0));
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

    int16_t f = 0, len = 0, slabs = 0;
    OpenSlabsFile(f, ProjectPath, len, slabs);
    rt::Close(f);
    if (slabs >= 2) {
        bool loadsShown = false;
        qft::OnDialog("DlCiels", [&](QDialog* d) {
            loadsShown = true;
            QTest::mouseClick(qft::Child<QCheckBox>(d, "AllSlabsChk"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
            QTest::mouseClick(qft::Child<QPushButton>(d, "OKCIEL"), Qt::LeftButton);
            QTest::mouseClick(qft::Child<QPushButton>(d, "EXCIEL"), Qt::LeftButton);
        });
        main.MenuClick(QStringLiteral("Menu4"), 2);
        QApplication::processEvents();
        EXPECT_TRUE(loadsShown);
        // No beams were analysed: each named column carries its own beam load (0) plus the other floors' (0).
        cols = columns::ReadColumns(columns::CurrentColumnsPath(0));
        for (const auto& c : cols) EXPECT_FLOAT_EQ(c.Nd, c.BeamsLoad) << c.key();
    } else {
        main.MenuClick(QStringLiteral("Menu4"), 2);   // refused with a message, no dialog
        QApplication::processEvents();
    }
}
