/*
 * Works three settings windows from the main window's menus, one after the other, and after each
 * reads the stored settings back to see that the input was kept. The plotter steps depend on their
 * order: the model picked in the second must survive the page table saved in the third. Each
 * window's handler is set before the menu click that opens it.
 */
#include "tests/forms/walk_plot.h"

#include "platform/Paths.h"
#include "plot/PlotterFile.h"
#include "shell/PrinterItemRecord.h"
#include "shell/DeviceConfig.h"
#include "state/Program.h"
#include "shell/Printing.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/walk_support.h"
#include "tables/forms/InputTableWidget.h"
#include "tests/forms/qezforms_support.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

void WalkPlot(app::forms::MdiQEZ& main, const QString& /*projectFolder*/)
{
    // Setting -> Printer: 55 lines per page.
    qft::OnDialog("Prntdata", [](QDialog* d) {
        auto* lines = qft::Child<QLineEdit>(d, "TXT1");
        lines->setFocus();
        // The old value is selected and deleted first, so that the box holds just 55 and not the
        // new digits joined to the old ones.
        lines->selectAll();
        QTest::keyClick(lines, Qt::Key_Backspace);
        QTest::keyClicks(lines, "55");
        QTest::mouseClick(qft::Child<QPushButton>(d, "csave"), Qt::LeftButton);
    });
    walk::Click(main, "Menu7", 1);
    const shell::PrinterItems items = shell::ReadPrinterItems(shell::PrinterFilePath());
    // The lines per page are stored in the Bold field of item 12, while the printing code uses the
    // global checked next.
    EXPECT_EQ(items[12].Bold, 55);
    EXPECT_EQ(shell::PrintLinesPerPage, 55) << "the print styles are read again after the form closes";

    // Setting -> plotter -> Config: an HP-GL/2 model.
    qft::OnDialog("Plotdata", [](QDialog* d) {
        auto* tabs = qft::Child<QTabWidget>(d, "SSTab1");
        tabs->setCurrentIndex(1);
        auto* list = qft::Child<QListWidget>(d, "List2");
        // An exact match must give one entry; with none, the selection is skipped and the checks
        // after the click report it.
        const auto found = list->findItems("HP DesignJet 750C", Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        if (!found.isEmpty()) list->setCurrentItem(found.front());
        QTest::mouseClick(qft::Child<QPushButton>(d, "CmdOk"), Qt::LeftButton);
    });
    walk::Click(main, "menu72", 0);
    shell::PlotterConfig c;
    int16_t ok = 0;
    shell::ReadPlotterConfig(state::Program.GeneralDirName, c, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(c.PlotterOutputDevice, "HP DesignJet 750C");
    EXPECT_FLOAT_EQ(c.HpglLevel(), 2);

    // Setting -> plotter -> page table: the first paper 30.5 long, saved from the File menu.
    bool tableShown = false;
    qft::OnDialog("Plotdata", [&tableShown](QDialog* d) {
        tableShown = true;
        tables::forms::InputTableWidget* grid = nullptr;
        // The grid is found by its type, not by an object name; the first match is kept.
        for (QWidget* w : d->findChildren<QWidget*>())
            if (!grid) grid = dynamic_cast<tables::forms::InputTableWidget*>(w);
        ASSERT_NE(grid, nullptr);
        QLineEdit* editor = grid->editor();
        ASSERT_TRUE(editor->isVisible());
        editor->selectAll();
        QTest::keyClicks(editor, "30.5");
        // Return enters the typed value in the grid before SAVE is triggered.
        QTest::keyClick(editor, Qt::Key_Return);
        qft::Shot(d, "walk_page_table");
        d->findChild<QAction*>("SAVE")->trigger();
        d->findChild<QAction*>("CEXIT")->trigger();
    });
    walk::Click(main, "menu72", 1);
    EXPECT_TRUE(tableShown);
    // A fresh config is filled from disk, so nothing read earlier into c can pass for the saved
    // table.
    shell::PlotterConfig t;
    shell::ReadPlotterConfig(state::Program.GeneralDirName, t, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_FLOAT_EQ(plot::SelectedPageTable(t)[1][1], 30.5f);
    EXPECT_EQ(t.PlotterOutputDevice, "HP DesignJet 750C") << "the model chosen before is kept";
}
