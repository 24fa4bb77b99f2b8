#include "tests/forms/walk_plot.h"

#include "platform/Paths.h"
#include "plot/PrinterItemRecord.h"
#include "shell/DeviceConfig.h"
#include "shell/Globals.h"
#include "shell/Printing.h"
#include "shell/forms/MdiQEZ.h"
#include "tests/forms/qezforms_support.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

void WalkPlot(MdiQEZ& main, const QString& /*projectFolder*/)
{
    // Setting -> Printer: 55 lines per page.
    qft::OnDialog("Prntdata", [](QDialog* d) {
        auto* lines = qft::Child<QLineEdit>(d, "TXT1");
        lines->setFocus();
        lines->selectAll();
        QTest::keyClick(lines, Qt::Key_Backspace);
        QTest::keyClicks(lines, "55");
        QTest::mouseClick(qft::Child<QPushButton>(d, "csave"), Qt::LeftButton);
    });
    main.MenuClick("Menu7", 1);
    const PrinterItems items = ReadPrinterItems(PrinterFilePath());
    EXPECT_EQ(items[12].Bold, 55);
    EXPECT_EQ(PrintLinesPerPage, 55) << "the print styles are read again after the form closes";

    // Setting -> plotter -> Config: an HP-GL/2 model.
    qft::OnDialog("Plotdata", [](QDialog* d) {
        auto* tabs = qft::Child<QTabWidget>(d, "SSTab1");
        tabs->setCurrentIndex(1);
        auto* list = qft::Child<QListWidget>(d, "List2");
        const auto found = list->findItems("HP DesignJet 750C", Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        if (!found.isEmpty()) list->setCurrentItem(found.front());
        QTest::mouseClick(qft::Child<QPushButton>(d, "CmdOk"), Qt::LeftButton);
    });
    main.MenuClick("menu72", 0);
    PlotterConfig c;
    int16_t ok = 0;
    ReadPlotterConfig(GeneralDirName, c, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(c.PlotterOutputDevice, "HP DesignJet 750C");
    EXPECT_FLOAT_EQ(c.HpglLevel(), 2);
}
