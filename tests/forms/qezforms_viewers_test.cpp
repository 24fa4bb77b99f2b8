// The report viewers, the printer-or-file chooser and the file and folder selection, through their widgets.
#include "FORMSDLL/FORMSClS.h"
#include "platform/Paths.h"
#include "platform/ui/Dialogs.h"
#include "tests/engine/TestSupport.h"
#include "tests/forms/qezforms_support.h"
#include "state/Prompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

using formsdll::CreateFORMSClS;

namespace fs = std::filesystem;

namespace {

// Drives the report viewers, the printer-or-file chooser and the selection dialogs through their
// widgets, and checks what they show and hand back. Each step queues an action with OnDialog under
// the dialog's name and then makes the FORMSClS call that opens it; the action must close the
// dialog, and the arguments passed in are checked afterwards. The reports come from this helper:
// three head lines, then the body lines, with @n: marks between the columns and optional dots to
// make the lines wide. So TableReport(14) has 17 lines.
std::string TableReport(int bodyLines, int width = 0)
{
    std::string r = "                 BAR DIAMETERS\r\n\r\n@0:No @1:  d @2:   kg/m @3:\r\n";
    for (int i = 1; i <= bodyLines; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "@0:%-3d@1:%4d@2:%8.3f@3:", i, 6 + 2 * i, 0.222 * i);
        r += line;
        if (width > 0) r += std::string(width, '.');
        r += "\r\n";
    }
    return r;
}

// The largest difference in brightness between the pane's back colour (its corner pixel) and any of its pixels:
// the ink of its text.
int InkContrast(QWidget* pane)
{
    // Draws the widget into an image, so what is measured is what was really painted. The weights
    // add up to 1000, which keeps the brightness between 0 and 255: black on white gives 255, and
    // a pane without text gives 0.
    const QImage img = pane->grab().toImage();
    auto luma = [](QRgb c) { return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000; };
    const int paper = luma(img.pixel(0, 0));
    int most = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) most = std::max(most, std::abs(luma(img.pixel(x, y)) - paper));
    // The absolute difference lets the same measure serve dark text on a light pane and light text
    // on a dark one.
    return most;
}

} // namespace

TEST(QezFormsViewers, ColumnViewerShowsCellsUnderFixedHeadLinesAndRemovesItsLineFile)
{
    testsupport::TempFolder project;
    // 83 lines, each over 300 characters long, so that both scroll bars are needed.
    project.write("USER", TableReport(80, 300));
    auto forms = CreateFORMSClS();
    std::string mt = project.path(), file = project.file("USER");
    // The three head lines of TableReport: title, blank line and column headings.
    int16_t head = 3, top = 1000, height = 9000;
    int32_t back = 0x800000;
    bool lineFileWhileOpen = false, vbarShown = false, hbarShown = false;
    // Start values that a working dialog cannot leave behind, so an action that did not run is
    // noticed. Comparing after with vMax alone would pass with both at -1; the check that vMax is
    // above 0 rules that out.
    int vMax = -1, after = -1, hAfter = -1, contrast = 0;
    QString caption;
    qft::OnDialog("FILASHWF", [&](QDialog* d) {
        // The viewer's line file exists only while the dialog is open, so it has to be looked for
        // from inside the action.
        lineFileWhileOpen = platform::FileExists(project.file("TMP.REC"));
        auto* v = qft::Child<QScrollBar>(d, "VScroll1");
        auto* h = qft::Child<QScrollBar>(d, "HScroll1");
        vbarShown = v->isVisible();
        hbarShown = h->isVisible();
        vMax = v->maximum();
        caption = d->windowTitle();
        contrast = InkContrast(qft::Child<QWidget>(d, "Picture2"));
        qft::Shot(d, "FILASHWF");
        QTest::keyClick(d, Qt::Key_End);
        after = v->value();
        QTest::keyClick(d, Qt::Key_Right);
        hAfter = h->value();
        qft::Shot(d, "FILASHWF-scrolled");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    forms->fileAshwfascii(mt, file, head, top, height, back);
    EXPECT_TRUE(lineFileWhileOpen);
    EXPECT_FALSE(platform::FileExists(project.file("TMP.REC")));
    EXPECT_TRUE(vbarShown);
    EXPECT_TRUE(hbarShown);
    EXPECT_GT(vMax, 0);
    EXPECT_EQ(after, vMax);   // End shows the last page
    EXPECT_EQ(hAfter, 10);    // Right moves ten columns
    // The viewer was given the full path; only its last part becomes the title.
    EXPECT_EQ(caption, "USER");   // the report shown, by its file name
    EXPECT_GE(contrast, 200);     // dark text on the white page
}

TEST(QezFormsViewers, ViewersOpenEmptyOnAMissingReportAndShowWholeLinesWhenAsked)
{
    testsupport::TempFolder project;
    auto forms = CreateFORMSClS();
    std::string mt = project.path(), missing = project.file("NONE"), blank = "  ";
    int16_t head = 1, top = 1000, height = 6000;
    int32_t back = 0;
    // Starts as true, so that the false expected below has to come from the dialog.
    bool bars = true;
    qft::OnDialog("FILASHWF", [&](QDialog* d) {
        // A missing report still opens the window, without either bar, and leaves no line file
        // behind.
        bars = qft::Child<QScrollBar>(d, "VScroll1")->isVisible() || qft::Child<QScrollBar>(d, "HScroll1")->isVisible();
        d->close();
    });
    forms->fileAshwfascii(mt, missing, head, top, height, back);
    EXPECT_FALSE(bars);
    EXPECT_FALSE(platform::FileExists(project.file("TMP.REC")));

    project.write("USER", TableReport(3));
    std::string file = project.file("USER");
    qft::OnDialog("FILESHWF", [&](QDialog* d) {
        qft::Shot(d, "FILESHWF");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    forms->fileshwfascii(mt, file, head, top, height, back);
    EXPECT_FALSE(platform::FileExists(project.file("TMP.REC")));

    // The plain viewer: 16 lines in view; 17 lines bring the vertical bar.
    project.write("PLAIN", TableReport(14, 100));   // 17 lines, the longest beyond 78 columns
    std::string plain = project.file("PLAIN");
    int16_t down = 9000;
    int32_t blue = 0x800000;
    int vMax = -1, contrast = 0;
    QString caption;
    bool hShown = false;
    qft::OnDialog("Fileshow", [&](QDialog* d) {
        auto* v = qft::Child<QScrollBar>(d, "VScroll1");
        // Puts two checks into one number: a hidden bar gives -1, so the 17 expected below means
        // both that the bar is shown and that its range follows the 17 lines.
        vMax = v->isVisible() ? v->maximum() : -1;
        hShown = qft::Child<QScrollBar>(d, "HScroll1")->isVisible();
        caption = d->windowTitle();
        contrast = InkContrast(qft::Child<QWidget>(d, "Fileshow"));
        qft::Shot(d, "Fileshow");
        QTest::keyClick(d, Qt::Key_Down);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    forms->fileshowascii(mt, plain, top, down, blue);
    EXPECT_EQ(vMax, 17);
    EXPECT_TRUE(hShown);
    EXPECT_EQ(caption, "PLAIN");
    // With blue at 128 and no red or green the pane's brightness is 114 x 128 / 1000 = 14, so a
    // difference of 150 asks for text of at least 164.
    EXPECT_GE(contrast, 150);   // light text on the caller's dark blue
    EXPECT_FALSE(platform::FileExists(project.file("TMP.REC")));
    (void)blank;
}

TEST(QezFormsPrinterChooser, ReturnsTheChoiceOnlyWhenAccepted)
{
    auto forms = CreateFORMSClS();
    state::PromptArray prompts = qft::Prompts();
    // Answers the message boxes in place of a user and keeps their texts. It lives for the whole
    // test, so texts add up from one dialog to the next.
    platform::ui::ScopedMessageAnswers answers;
    // Asked once at the start; the last case depends on it.
    const bool printers = !QPrinterInfo::availablePrinterNames().isEmpty();

    // File output with the box ticked: blanks around the name go.
    int16_t output = 2, mode = 0, flag = 0;
    std::string name = "USER";
    // The start values are the opposite of what is expected, so each one must really be read from
    // the dialog.
    bool fileOn = false, appendOn = false, selectEnabled = true;
    qft::OnDialog("FilePrtr", [&](QDialog* d) {
        fileOn = qft::Child<QRadioButton>(d, "FIL")->isChecked();
        appendOn = qft::Child<QCheckBox>(d, "ApndChk")->isChecked();
        // With file output chosen, the SLCT button is disabled.
        selectEnabled = qft::Child<QPushButton>(d, "SLCT")->isEnabled();
        auto* box = qft::Child<QLineEdit>(d, "FILNAM");
        box->setText("  REPORT1  ");
        qft::Shot(d, "FilePrtr");
        qft::ClickBox(qft::Child<QCheckBox>(d, "ApndChk"));
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    forms->FilePrinter(output, mode, name, flag, prompts);
    EXPECT_TRUE(fileOn);
    EXPECT_TRUE(appendOn);
    EXPECT_FALSE(selectEnabled);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(output, 2);
    // Mode 0 opened with the append box ticked; clicking it once unticks it, and that comes back
    // as 2.
    EXPECT_EQ(mode, 2);      // unticked: replace
    EXPECT_EQ(name, "REPORT1");

    // Cancel after changing everything: nothing comes back.
    output = 2, mode = 2, flag = 0, name = "KEEP";
    qft::OnDialog("FilePrtr", [&](QDialog* d) {
        qft::Child<QLineEdit>(d, "FILNAM")->setText("OTHER");
        // Mode 2 opens with the box unticked, so this click ticks it. Mode still being 2
        // afterwards shows that Cancel drops the change.
        qft::ClickBox(qft::Child<QCheckBox>(d, "ApndChk"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    forms->FilePrinter(output, mode, name, flag, prompts);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(output, 2);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(name, "KEEP");

    // A name that would leave the project folder, or a blank one, is not accepted.
    answers.setAnswer(platform::ui::AnsOk);
    output = 2, mode = 1, flag = 0, name = "USER";
    bool stayedOpen = false;
    qft::OnDialog("FilePrtr", [&](QDialog* d) {
        auto* box = qft::Child<QLineEdit>(d, "FILNAM");
        auto* ok = qft::Child<QPushButton>(d, "ok");
        box->setText("../GENERAL/X");
        QTest::mouseClick(ok, Qt::LeftButton);
        box->setText("   ");
        QTest::mouseClick(ok, Qt::LeftButton);
        // Read after both refused names. The action then has to leave by cmdExit, because OK does
        // not close the dialog here.
        stayedOpen = d->isVisible();
        QTest::mouseClick(qft::Child<QPushButton>(d, "cmdExit"), Qt::LeftButton);
    });
    // Taken just before the call, as answers may already hold texts. The two refused OK presses
    // together add one message.
    const int before = answers.texts().size();
    forms->FilePrinter(output, mode, name, flag, prompts);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(answers.texts().size(), before + 1);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(name, "USER");

    // A 33rd character cannot be typed.
    int typedLength = 0;
    qft::OnDialog("FilePrtr", [&](QDialog* d) {
        auto* box = qft::Child<QLineEdit>(d, "FILNAM");
        // The box opens with the current name in it, which would use up part of the 32 characters.
        box->clear();
        box->setFocus();
        // 40 keys are sent one by one, and those after the 32nd have no effect.
        QTest::keyClicks(box, QString(40, 'A'));
        typedLength = box->text().size();
        d->close();
    });
    forms->FilePrinter(output, mode, name, flag, prompts);
    EXPECT_EQ(typedLength, 32);

    // GTEST_SKIP leaves the test at once, so the case that depends on the machine must stay last;
    // the checks above have run by then.
    if (printers) GTEST_SKIP() << "a printer is installed: the no-printer path is not reachable here";
    // No printer: OK with printer output says so and switches to file output; a second OK accepts it.
    output = 1, mode = 2, flag = 0, name = "PRN";
    bool switched = false;
    qft::OnDialog("FilePrtr", [&](QDialog* d) {
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
        // Read between the two clicks: the first OK only changes the choice to file output, and
        // the second one closes the dialog with it.
        switched = qft::Child<QRadioButton>(d, "FIL")->isChecked();
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    forms->FilePrinter(output, mode, name, flag, prompts);
    EXPECT_TRUE(switched);
    EXPECT_EQ(answers.texts().back(), "No printer is installed");
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(output, 2);
}

TEST(QezFormsFileSelection, FileAndFolderDialogsReturnFullPaths)
{
    testsupport::TempFolder work;
    work.write("A.TXT", "a");
    work.write("PLAN.DXF", "d");
    // A folder beside the two files; the file list must leave it out.
    fs::create_directory(work.file("SUB"));
    auto forms = CreateFORMSClS();
    state::PromptArray prompts = qft::Prompts();
    std::string mt = work.path(), file = work.file("A.TXT");
    int16_t flag = -1;
    QStringList all, dxf;
    QString preselected;
    qft::OnDialog("OPENFILE", [&](QDialog* d) {
        auto* files = qft::Child<QListWidget>(d, "filList");
        auto* types = qft::Child<QListWidget>(d, "typelist");
        // The file passed in exists, so its row is current when the dialog opens.
        preselected = files->currentItem() ? files->currentItem()->text() : QString();
        for (int i = 0; i < files->count(); ++i) all << files->item(i)->text();
        qft::Shot(d, "OPENFILE");
        // Item views take mouse events on their viewport, and visualItemRect gives its position in
        // viewport coordinates. Clicking the second type narrows the file list to the .DXF file.
        QTest::mouseClick(types->viewport(), Qt::LeftButton, {}, types->visualItemRect(types->item(1)).center());
        for (int i = 0; i < files->count(); ++i) dxf << files->item(i)->text();
        // Row 0 is now PLAN.DXF, because the list was refilled by the type click. The choice has
        // to be made after that click.
        files->setCurrentRow(0);
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    forms->SELECTAFILE(mt, file, flag, prompts);
    EXPECT_EQ(preselected, "A.TXT");
    EXPECT_EQ(all, (QStringList{"A.TXT", "PLAN.DXF"}));
    EXPECT_EQ(dxf, QStringList{"PLAN.DXF"});
    EXPECT_EQ(file, work.file("PLAN.DXF"));
    EXPECT_EQ(flag, 1);

    // OK with no file chosen keeps the dialog open; Esc is Cancel.
    file = work.file("GONE.TXT");
    bool stayed = false;
    qft::OnDialog("OPENFILE", [&](QDialog* d) {
        qft::Child<QListWidget>(d, "filList")->clearSelection();
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
        stayed = d->isVisible();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    forms->SELECTAFILE(mt, file, flag, prompts);
    EXPECT_TRUE(stayed);
    // Cancel empties the path here, unlike FilePrinter, where a cancelled dialog keeps the name.
    EXPECT_EQ(file, "");
    EXPECT_EQ(flag, 0);
    // Closed by its close box: a file that does not exist comes back empty.
    file = work.file("GONE.TXT");
    qft::OnDialog("OPENFILE", [&](QDialog* d) { d->close(); });
    forms->SELECTAFILE(mt, file, flag, prompts);
    EXPECT_EQ(file, "");

    // The folder dialog: Esc does nothing there; OK returns the folder without a trailing separator.
    std::string folder = work.file("SUB") + "/";
    bool stillOpen = false;
    qft::OnDialog("PathSlct", [&](QDialog* d) {
        // Esc must leave this dialog open, so the OK click after it can still return the folder.
        QTest::keyClick(d, Qt::Key_Escape);
        stillOpen = d->isVisible();
        qft::Shot(d, "PathSlct");
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    forms->SELECTPATH(mt, folder, flag, prompts);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(folder, work.file("SUB"));
    EXPECT_EQ(flag, 1);
    folder = "/";
    qft::OnDialog("PathSlct", [&](QDialog* d) { QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton); });
    forms->SELECTPATH(mt, folder, flag, prompts);
    // The root keeps its separator. Cutting it off would leave an empty string, which is what
    // Cancel returns.
    EXPECT_EQ(folder, "/");
    qft::OnDialog("PathSlct", [&](QDialog* d) { QTest::mouseClick(qft::Child<QPushButton>(d, "cmdExit"), Qt::LeftButton); });
    forms->SELECTPATH(mt, folder, flag, prompts);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(flag, 0);
}

// Uses one forms object for three dialogs in a fixed order. GRP_UT08 takes no language argument,
// so the font checked at the end depends on the earlier CLS_GRP_UT01 call having been given one.
TEST(QezFormsLaterPickers, ACancelledSymbolPickKeepsTheValuesAndTheLineTypePickerKeepsTheLanguage)
{
    auto forms = CreateFORMSClS();
    platform::ui::ScopedMessageAnswers answers;
    state::PromptArray prompts = qft::Prompts();
    int16_t style = 3;
    // The blanks around the language are deliberate: the font check at the end shows that it is
    // still recognised with them.
    std::string program = "/opt/velqo", language = " english ";
    qft::OnDialog("GRP_UT01", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    forms->CLS_GRP_UT01(style, prompts, program, language);
    // A cancelled line-type pick overwrites the style with -1; the caller's 3 is not kept.
    EXPECT_EQ(style, -1);
    float ss = 1, dxy = 1, h = 2, v = 3, rot = 45, inch = 0;
    // Position 4 lies beyond the single symbol, so a position worked out anew from the list would
    // differ from it. The flag starts at 1, so the 0 checked below must come from the cancelled
    // dialog.
    int16_t flag = 1, pos = 4, n = 1;
    std::string dir = "/tmp", name = "NORTH";
    state::PromptArray names{"", "NORTH"};
    formsdll::SingleTable table(51, std::vector<float>(10));
    formsdll::LongArray pens(256);
    qft::OnDialog("GRP_UT10", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    forms->CLS_GRP_UT10(ss, dxy, dir, flag, pos, name, h, v, rot, inch, n, names, table, prompts, pens);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(name, "NORTH");
    EXPECT_EQ(pos, 4);
    EXPECT_FLOAT_EQ(rot, 45);
    // Neither of the two cancelled dialogs may have raised a message.
    EXPECT_TRUE(answers.texts().empty());

    // The language given to the line-type picker stays: labels now take "Courier New".
    int16_t flag0 = -1;
    std::string message = "m";
    QString family;
    qft::OnDialog("GRP_UT08", [&](QDialog* d) {
        // value(0) gives an empty string if the font names no family, so that case fails the
        // comparison and not the list access.
        family = qft::Child<QLabel>(d, "LBL")->font().families().value(0);
        d->close();
    });
    forms->CLS_GRP_UT08(flag0, message, prompts);
    EXPECT_EQ(family, "Courier New");
}
