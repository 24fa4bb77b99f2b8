#pragma once
// The system printer (CUPS through Qt print support) behind the printer object, and the one place where a
// form gets a printer for a report: the print dialog of the installed printers, or a PDF file when there is
// no printer (or the user picks "print to file" in the dialog). Tests answer the choice with a responder.
#include "platform/PainterPrinter.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace platform::ui {

class SystemPrinter : public platform::PainterPrinter {
public:
    // Takes a QPrinter that is set up already (by the print dialog or by the caller).
    explicit SystemPrinter(std::unique_ptr<QPrinter> printer);
    ~SystemPrinter() override;
    QPrinter& qprinter() { return *printer_; }
    std::string deviceName() const override;
    void setDocumentName(const QString& name) { docName_ = name; }

protected:
    QPagedPaintDevice* device() const override;
    void applyLayout() override;
    void abortActive() override;

private:
    std::unique_ptr<QPrinter> printer_;
    QString docName_;
};

// True when the system has at least one printer.
bool SystemPrinterAvailable();
// Test hook: the names of the installed printers as a test has them (a machine without printers can then take
// the path of one with printers). Pass nullptr to ask the system again.
void SetPrinterNamesSource(std::function<QStringList()> source);

struct ReportPrinterRequest {
    QString documentName;     // the job's name on the printer queue and the PDF's title
    QString pdfFolder;        // where the PDF file chooser starts
    QString pdfDialogTitle;   // caption of the PDF file chooser
    QString pdfFileName;      // the file name the PDF file chooser offers (none: the folder alone)
    // The paper wanted, in mm (a drawing sheet's size; width and height as the page lies); empty: the printer's
    // own. A PDF takes it as it is, without margins; a printer gets it asked for and keeps what it can take.
    QSizeF pageSizeMm;
};

// Asks where a report is printed. With printers installed: the print dialog (a printer, or a PDF file through
// its "print to file"). Without: a PDF file name (".pdf" is added when the name has no extension).
// nullptr when the user cancels.
std::unique_ptr<platform::Printer> ChooseReportPrinter(const ReportPrinterRequest& request, QWidget* parent = nullptr);

// The printer the user chose already (in the printer-or-file chooser): with printers installed, a printer set up
// like `chosen` (its name, copies, page layout) without asking again; without any, a PDF file name as above.
// nullptr when the user cancels the PDF file name.
std::unique_ptr<platform::Printer> UseChosenPrinter(const QPrinter& chosen, const ReportPrinterRequest& request,
                                              QWidget* parent = nullptr);

// Test hook: a responder chooses instead of the dialogs. Pass nullptr to restore them.
using PrinterResponder = std::function<std::unique_ptr<platform::Printer>(const ReportPrinterRequest&)>;
void SetPrinterResponder(PrinterResponder r);

} // namespace platform::ui
