/*
 * Runs the steel report window through its widgets to write two files, then compares their text
 * with lines the caller supplies. The handlers nest: the one for the report window is set before
 * the menu click, and inside it AnswerFile sets those for the file dialog and the viewer before
 * each click on MainOk. Flags captured by reference or passed by pointer tell the function which
 * windows appeared. The files are read only after walked shows that the report window's handler
 * reached its end.
 */
#include "tests/forms/walk_quantity_reports.h"

#include "platform/Paths.h"
#include "quantities/SteelQuantities.h"
#include "shell/forms/FormServices.h"
#include "structure/ElementLists.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/walk_support.h"
#include "tests/forms/qezforms_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using shell::forms::GnrlText;

namespace {

// Answers the printer-or-file dialog with a file of that name (replacing it) and closes the viewer after it.
void AnswerFile(const char* name, bool* viewerShown)
{
    // The lambda keeps the bare name pointer, so the characters must still exist when the dialog
    // opens; both calls pass string literals.
    qft::OnDialog(QStringLiteral("FilePrtr"), [name](QDialog* d) {
        qft::ClickBox(qft::Child<QRadioButton>(d, "FIL"));
        auto* append = qft::Child<QCheckBox>(d, "ApndChk");
        if (append && append->isChecked()) qft::ClickBox(append);
        qft::Child<QLineEdit>(d, "FILNAM")->setText(QString::fromLatin1(name));
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    qft::OnDialog(QStringLiteral("FILESHWF"), [viewerShown](QDialog* d) {
        *viewerShown = true;
        qft::Shot(d, QStringLiteral("walk_steel_report_viewer"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
}

QString ReadText(const QString& path)
{
    QFile f(path);
    // Opened without QIODevice::Text, so the \r\n pairs survive for the heading check below. A
    // file that can't be opened gives an empty text, in which no heading is found.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll());
}

} // namespace

void WalkQuantityReports(app::forms::MdiQEZ& main, const QString& projectFolder, const QuantityReportLines& expected)
{
    int16_t slabCount = 0;
    shell::ElementList slabs;
    structure::ListSlabs(slabCount, slabs);
    // ASSERT returns from this function alone; the caller carries on after a project without
    // slabs.
    ASSERT_FALSE(slabs.empty()) << "the walk needs a slab";
    const QString extraFile = projectFolder + QStringLiteral("/STEELX.TXT");
    const QString summaryFile = projectFolder + QStringLiteral("/STEELS.TXT");
    // Old copies go first, so that text found later can't be left over from an earlier run.
    QFile::remove(extraFile);
    QFile::remove(summaryFile);
    bool walked = false, extraViewer = false, summaryViewer = false;
    qft::OnDialog(QStringLiteral("SteelQnt"), [&](QDialog* d) {
        auto* tabs = qft::Child<QTabWidget>(d, "SSTab1");
        // Extra items, detailed schedule.
        tabs->setCurrentIndex(0);
        auto* extra = qft::Child<QCheckBox>(d, "ExtraChk_1");
        // A click toggles the box, so one that is already ticked must be left alone.
        if (!extra->isChecked()) qft::ClickBox(extra);
        qft::ClickBox(qft::Child<QRadioButton>(d, "FRMOPT_1"));
        qft::Shot(d, QStringLiteral("walk_steel_reports"));
        AnswerFile("STEELX.TXT", &extraViewer);
        QTest::mouseClick(qft::Child<QPushButton>(d, "MainOk"), Qt::LeftButton);
        // The first slab's general items, summary, lengths rounded up to 10 cm.
        tabs->setCurrentIndex(1);
        // ExtraChk_1 is not cleared after the first report, so the extra items are still ticked
        // when the summary is run.
        auto* general = qft::Child<QCheckBox>(d, "CielChk_1");
        if (!general->isChecked()) qft::ClickBox(general);
        qft::ClickBox(qft::Child<QRadioButton>(d, "FRMOPT_2"));
        auto* step = qft::Child<QLineEdit>(d, "RoundupTxt");
        step->selectAll();
        QTest::keyClicks(step, QStringLiteral("10"));
        qft::Shot(d, QStringLiteral("walk_steel_reports_slab"));
        AnswerFile("STEELS.TXT", &summaryViewer);
        QTest::mouseClick(qft::Child<QPushButton>(d, "MainOk"), Qt::LeftButton);
        QTest::mouseClick(qft::Child<QPushButton>(d, "MainExit"), Qt::LeftButton);
        walked = true;
    });
    walk::Click(main, "Menu6", 1);
    QApplication::processEvents();
    ASSERT_TRUE(walked);
    EXPECT_TRUE(extraViewer);
    EXPECT_TRUE(summaryViewer);

    const QString extraText = ReadText(extraFile);
    // One OK reports every tab with a ticked family, each report under the names of what it holds: the extra
    // items and the first slab's general items (ticked at the start).
    EXPECT_FALSE(GnrlText(1410).isEmpty());
    // The trailing \r\n makes the heading end its line, so a longer heading that merely starts the
    // same way does not match.
    for (const QString& holds : {GnrlText(1410) + QStringLiteral(" Extra items of the project"), GnrlText(1410) + QStringLiteral(" General items")})
        EXPECT_TRUE(extraText.contains(holds + QStringLiteral("\r\n"))) << holds.toStdString() << "\n" << extraText.toStdString();
    for (const QString& line : expected.extra) EXPECT_TRUE(extraText.contains(line)) << line.toStdString() << "\n" << extraText.toStdString();
    const QString summaryText = ReadText(summaryFile);
    for (const QString& line : expected.summary)
        EXPECT_TRUE(summaryText.contains(line)) << line.toStdString() << "\n" << summaryText.toStdString();
    // Absence holds for an empty text too, so these checks lean on the summary lines above having
    // been found.
    for (const QString& text : expected.notInSummary) EXPECT_FALSE(summaryText.contains(text)) << text.toStdString();
}
