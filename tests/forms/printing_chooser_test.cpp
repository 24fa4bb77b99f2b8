// Where a report is printed: the chooser (test responder, PDF file when there is no printer) and the system
// printer back end, here driven into a PDF file through Qt print support.
#include "platform/ui/Dialogs.h"
#include "platform/ui/SystemPrinter.h"
#include "shell/Printing.h"

#include "FORMSDLL/DialogLibrary.h"
#include "shell/forms/ReportPrinters.h"
#include "tests/engine/outside_tools.h"

#include <QApplication>
#include <QPrinter>
#include <QTimer>
#include <QWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ReportPrinterChoice, ResponderChoosesInsteadOfTheDialogs)
{
    QString askedFor;
    platform::ui::SetPrinterResponder([&](const platform::ui::ReportPrinterRequest& r) -> std::unique_ptr<platform::Printer> {
        askedFor = r.documentName;
        return std::make_unique<platform::RecordingPrinter>();
    });
    auto printer = platform::ui::ChooseReportPrinter({"Column report", {}, {}, {}, {}});
    platform::ui::SetPrinterResponder(nullptr);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->deviceName(), "Recording");
    EXPECT_EQ(askedFor, "Column report");
}

TEST(ReportPrinterChoice, WithoutAPrinterTheReportGoesToAPdfFile)
{
    if (platform::ui::SystemPrinterAvailable()) GTEST_SKIP() << "this machine has a printer";
    QTemporaryDir dir;
    platform::ui::FileRequest asked;
    platform::ui::SetFileResponder([&](const platform::ui::FileRequest& r) {
        asked = r;
        return dir.filePath("steel");
    });
    auto printer = platform::ui::ChooseReportPrinter({"Steel", dir.path(), "Save the report", {}, {}});
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.startFolder, dir.path());
    EXPECT_EQ(asked.title, "Save the report");
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->deviceName(), dir.filePath("steel.pdf").toStdString());

    // Cancelling the file chooser prints nothing.
    platform::ui::SetFileResponder([](const platform::ui::FileRequest&) { return QString(); });
    EXPECT_EQ(platform::ui::ChooseReportPrinter({"Steel", dir.path(), {}, {}, {}}), nullptr);
    platform::ui::SetFileResponder(nullptr);
}

// A drawing sheet asks for paper of its own size: without a printer the PDF chooser offers the sheet's file name
// and the PDF's page is the sheet's size, lying as the sheet lies, without margins.
TEST(ReportPrinterChoice, ASheetGoesToAPdfOfItsOwnSizeUnderItsOwnName)
{
    if (platform::ui::SystemPrinterAvailable()) GTEST_SKIP() << "this machine has a printer";
    QTemporaryDir dir;
    platform::ui::FileRequest asked;
    platform::ui::SetFileResponder([&](const platform::ui::FileRequest& r) {
        asked = r;
        return r.startFolder;   // the offered name, taken as it stands
    });
    platform::ui::ReportPrinterRequest request;
    request.documentName = "S1";
    request.pdfFolder = dir.path();
    request.pdfFileName = "S1.pdf";
    request.pageSizeMm = QSizeF(841, 594);
    auto printer = platform::ui::ChooseReportPrinter(request);
    platform::ui::SetFileResponder(nullptr);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(asked.startFolder, dir.filePath("S1.pdf"));
    EXPECT_EQ(printer->deviceName(), dir.filePath("S1.pdf").toStdString());
    printer->setOrientation(2);
    printer->setScaleMode(platform::PrinterScale::Centimeters);
    // The whole A1 sheet is the printable area.
    EXPECT_NEAR(printer->scaleWidth(), 84.1, 0.05);
    EXPECT_NEAR(printer->scaleHeight(), 59.4, 0.05);
    printer->line(1, 1, 83, 58);
    printer->endDoc();
    EXPECT_TRUE(outside::OutputOf("pdfinfo", {dir.filePath("S1.pdf")}).contains("2384 x 1684 pts"));
}

// With printers installed, the printer and copies chosen in the printer-or-file chooser are the ones a report is
// printed with: no print dialog opens a second time.
TEST(ReportPrinterChoice, TheChosenPrinterIsUsedWithoutASecondDialog)
{
    platform::ui::SetPrinterNamesSource([] { return QStringList{QStringLiteral("Office")}; });
    QPrinter& chosen = formsdll::CurrentPrinter();
    const int keptCopies = chosen.copyCount();
    const QPageLayout keptLayout = chosen.pageLayout();
    chosen.setCopyCount(3);
    chosen.setPageOrientation(QPageLayout::Landscape);
    // Any dialog that opens is noted and closed, so a second dialog fails the test instead of waiting.
    QStringList dialogs;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&dialogs] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            dialogs << QString::fromLatin1(w->metaObject()->className());
            w->close();
        }
    });
    watch.start();

    std::unique_ptr<platform::Printer> printer = platform::ui::UseChosenPrinter(chosen, {"Areas for bars", {}, {}, {}, {}});
    ASSERT_NE(printer, nullptr);
    auto* system = dynamic_cast<platform::ui::SystemPrinter*>(printer.get());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->qprinter().copyCount(), 3);
    EXPECT_EQ(printer->copies(), 3);
    EXPECT_EQ(system->qprinter().pageLayout().orientation(), QPageLayout::Landscape);
    // The table forms' printer takes the same road.
    EXPECT_NE(shell::forms::OpenTablePrinter(), nullptr);
    EXPECT_NE(shell::forms::OpenProjectDataPrinter(), nullptr);
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(' ').toStdString();

    watch.stop();
    chosen.setCopyCount(keptCopies);
    chosen.setPageLayout(keptLayout);
    platform::ui::SetPrinterNamesSource(nullptr);
}

TEST(SystemPrinterBackEnd, PrintsTheReportThroughQtPrintSupport)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("system.pdf");
    auto qp = std::make_unique<QPrinter>(QPrinter::HighResolution);
    qp->setOutputFormat(QPrinter::PdfFormat);
    qp->setOutputFileName(path);
    {
        platform::ui::SystemPrinter printer(std::move(qp));
        printer.setDocumentName("Project data");
        EXPECT_EQ(printer.deviceName(), path.toStdString());
        shell::ScopedCurrentPrinter use(printer);
        int16_t line = 0;
        shell::PrintPageHeader(line, -1, "Tower A", "h1", "h2", "h3", "PROJECT DATA", 0);
        shell::SetPrinterFontStyle(8);
        printer.printLine("first page");
        shell::StartPrinterPage();
        printer.printLine("second page");
        shell::EndPrinterDoc();
        EXPECT_EQ(line, 8);
    }
    const QStringList pages = outside::OutputOf("pdftotext", {path, "-"}).split('\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("PROJECT DATA"));
    EXPECT_TRUE(pages[0].contains("first page"));
    EXPECT_TRUE(pages[1].contains("second page"));
}

} // namespace
