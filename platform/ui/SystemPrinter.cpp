/*
 * Connects a QPrinter to the base class's print job and decides which printer object a report
 * gets. Both choosing functions ask the responder first, then test whether a printer is installed;
 * only then do they build a high-resolution QPrinter and hand it to a SystemPrinter, which owns it
 * from there on. Otherwise the way leads through the file chooser to a PdfPrinter, and nullptr
 * from the dialogs means that the user cancelled. The responder and the names source are
 * process-wide state, so a replacement stays in force until it is set again.
 */
#include "platform/ui/SystemPrinter.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace platform::ui {

SystemPrinter::SystemPrinter(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer))
{
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The settings already on the QPrinter are taken into the base class; otherwise applyLayout
    // would replace the copies picked in the dialog with the base's own count.
    setCopies(printer_->copyCount());
    setOrientation(printer_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1);
}

// Called here and not left to a base destructor, because printer_ and this class's overrides still
// exist at this point.
SystemPrinter::~SystemPrinter() { finishOnDestruction(); }

std::string SystemPrinter::deviceName() const
{
    if (printer_->outputFormat() == QPrinter::PdfFormat) return printer_->outputFileName().toStdString();
    return printer_->printerName().toStdString();
}

QPagedPaintDevice* SystemPrinter::device() const { return printer_.get(); }

void SystemPrinter::applyLayout()
{
    printer_->setCopyCount(copies());
    if (!docName_.isEmpty()) printer_->setDocName(docName_);
}

void SystemPrinter::abortActive() { printer_->abort(); }

namespace {
std::function<QStringList()>& PrinterNamesSource()
{
    // A static inside the function is built on first use, so the source can be set even while
    // other globals are being initialised.
    static std::function<QStringList()> source;
    return source;
}
} // namespace

void SetPrinterNamesSource(std::function<QStringList()> source) { PrinterNamesSource() = std::move(source); }

bool SystemPrinterAvailable()
{
    const QStringList names = PrinterNamesSource() ? PrinterNamesSource()() : QPrinterInfo::availablePrinterNames();
    return !names.isEmpty();
}

namespace {
PrinterResponder g_responder;
} // namespace

void SetPrinterResponder(PrinterResponder r) { g_responder = std::move(r); }

std::unique_ptr<platform::Printer> UseChosenPrinter(const QPrinter& chosen, const ReportPrinterRequest& request,
                                              QWidget* parent)
{
    if (g_responder) return g_responder(request);
    if (!SystemPrinterAvailable()) return ChooseReportPrinter(request, parent);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A QPrinter cannot be copied, so the settings are carried over one by one; `chosen` stays the
    // caller's.
    printer->setPrinterName(chosen.printerName());
    printer->setCopyCount(chosen.copyCount());
    printer->setCollateCopies(chosen.collateCopies());
    printer->setPageLayout(chosen.pageLayout());
    printer->setDocName(request.documentName);
    auto sp = std::make_unique<SystemPrinter>(std::move(printer));
    sp->setDocumentName(request.documentName);
    return sp;
}

std::unique_ptr<platform::Printer> ChooseReportPrinter(const ReportPrinterRequest& request, QWidget* parent)
{
    if (g_responder) return g_responder(request);

    // The paper's size as Qt keeps it: upright, the orientation of the document turning it.
    const bool sized = request.pageSizeMm.width() > 0 && request.pageSizeMm.height() > 0;
    // A sheet of 420 x 297 becomes 297 x 420, which the fuzzy match below takes as A3.
    const QSizeF upright(std::min(request.pageSizeMm.width(), request.pageSizeMm.height()),
                         std::max(request.pageSizeMm.width(), request.pageSizeMm.height()));
    const QPageSize paper = sized ? QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch)
                                  : QPageSize(QPageSize::A4);
    if (SystemPrinterAvailable()) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(request.documentName);
        // A printer that cannot take the paper keeps its own; what is printed is then fitted to it.
        if (sized) printer->setPageSize(paper);
        // The dialog changes the QPrinter in place, so the SystemPrinter is made only after it is
        // accepted: its constructor reads copies and orientation once.
        QPrintDialog dialog(printer.get(), parent);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        if (dialog.exec() != QDialog::Accepted) return nullptr;
        auto sp = std::make_unique<SystemPrinter>(std::move(printer));
        sp->setDocumentName(request.documentName);
        return sp;
    }

    FileRequest file;
    file.save = true;
    file.title = request.pdfDialogTitle.isEmpty() ? QStringLiteral("PDF") : request.pdfDialogTitle;
    file.startFolder = request.pdfFileName.isEmpty() ? request.pdfFolder : QDir(request.pdfFolder).filePath(request.pdfFileName);
    file.filter = QStringLiteral("PDF (*.pdf)|*.pdf");
    QString path = ChooseFile(file, parent);
    if (path.isEmpty()) return nullptr;
    // "report" becomes "report.pdf", while "plan.v2" already has a suffix and stays as it is.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    auto pdf = sized ? std::make_unique<platform::PdfPrinter>(path.toStdString(), paper, QMarginsF(0, 0, 0, 0))
                     : std::make_unique<platform::PdfPrinter>(path.toStdString());
    pdf->setDocumentTitle(request.documentName);
    return pdf;
}

} // namespace platform::ui
