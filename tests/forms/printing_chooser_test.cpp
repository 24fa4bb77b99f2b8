// Where a report is printed: the chooser (test responder, PDF file when there is no printer) and the system
// printer back end, here driven into a PDF file through Qt print support.
#include "platform/ui/Dialogs.h"
#include "platform/ui/SystemPrinter.h"
#include "shell/Printing.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ReportPrinterChoice, ResponderChoosesInsteadOfTheDialogs)
{
    QString askedFor;
    ui::SetPrinterResponder([&](const ui::ReportPrinterRequest& r) -> std::unique_ptr<rt::Printer> {
        askedFor = r.documentName;
        return std::make_unique<rt::RecordingPrinter>();
    });
    auto printer = ui::ChooseReportPrinter({"Column report", {}, {}});
    ui::SetPrinterResponder(nullptr);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->deviceName(), "Recording");
    EXPECT_EQ(askedFor, "Column report");
}

TEST(ReportPrinterChoice, WithoutAPrinterTheReportGoesToAPdfFile)
{
    if (ui::SystemPrinterAvailable()) GTEST_SKIP() << "this machine has a printer";
    QTemporaryDir dir;
    ui::FileRequest asked;
    ui::SetFileResponder([&](const ui::FileRequest& r) {
        asked = r;
        return dir.filePath("steel");
    });
    auto printer = ui::ChooseReportPrinter({"Steel", dir.path(), "Save the report"});
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.startFolder, dir.path());
    EXPECT_EQ(asked.title, "Save the report");
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->deviceName(), dir.filePath("steel.pdf").toStdString());

    // Cancelling the file chooser prints nothing.
    ui::SetFileResponder([](const ui::FileRequest&) { return QString(); });
    EXPECT_EQ(ui::ChooseReportPrinter({"Steel", dir.path(), {}}), nullptr);
    ui::SetFileResponder(nullptr);
}

TEST(SystemPrinterBackEnd, PrintsTheReportThroughQtPrintSupport)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("system.pdf");
    auto qp = std::make_unique<QPrinter>(QPrinter::HighResolution);
    qp->setOutputFormat(QPrinter::PdfFormat);
    qp->setOutputFileName(path);
    {
        ui::SystemPrinter printer(std::move(qp));
        printer.setDocumentName("Project data");
        EXPECT_EQ(printer.deviceName(), path.toStdString());
        ScopedCurrentPrinter use(printer);
        int16_t line = 0;
        PrintPageHeader(line, -1, "Tower A", "h1", "h2", "h3", "PROJECT DATA", 0);
        SetPrinterFontStyle(8);
        printer.printLine("first page");
        StartPrinterPage();
        printer.printLine("second page");
        EndPrinterDoc();
        EXPECT_EQ(line, 8);
    }
    QProcess proc;
    proc.start("pdftotext", {path, "-"});
    ASSERT_TRUE(proc.waitForFinished(60000));
    const QStringList pages = QString::fromUtf8(proc.readAllStandardOutput()).split('\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("PROJECT DATA"));
    EXPECT_TRUE(pages[0].contains("first page"));
    EXPECT_TRUE(pages[1].contains("second page"));
}

} // namespace
