/*
 * Turns an already chosen printer into the two report interfaces, one for tables and one for
 * project data. Choose obtains the printer, ChosenPrinter owns it, and the OnPrinter template
 * forwards the calls that both interfaces declare alike. The two final classes differ in where
 * their page header comes from. A report calls through the interface, and the printer lives as
 * long as the returned object.
 */
#include "shell/forms/ReportPrinters.h"

#include "FORMSDLL/DialogLibrary.h"
#include "platform/Printer.h"
#include "platform/Paths.h"
#include "platform/ui/SystemPrinter.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Settings.h"
#include "shell/Printing.h"

#include <QString>

namespace shell::forms {

namespace {

std::unique_ptr<platform::Printer> Choose(QWidget* parent)
{
    platform::ui::ReportPrinterRequest request{QString::fromStdString(state::Program.Title),
                                     QString::fromStdString(platform::NativePath(state::Project.Path)), QString(), QString(),
                                     QSizeF()};
    // The printer and copies were chosen in the printer-or-file chooser: they are used without a second dialog.
    return platform::ui::UseChosenPrinter(formsdll::CurrentPrinter(), request, parent);
}

// Page calls shared by both kinds of report on the chosen printer.
class ChosenPrinter {
public:
    // The pointer must not be null, since printer() dereferences it without a test; both Open
    // functions check before they construct.
    explicit ChosenPrinter(std::unique_ptr<platform::Printer> p) : printer_(std::move(p)) {}
    platform::Printer& printer() { return *printer_; }
    // PrintPageHeader reports its line count through a reference argument; it is passed on as the
    // return value so that the caller can count it against LinesPerPage.
    int head(int16_t omitProjectPath, const std::string& titleLine, const std::string& h1, const std::string& h2,
             const std::string& h3, const std::string& caption, int dateOrder)
    {
        int16_t lines = 0;
        shell::PrintPageHeader(*printer_, lines, omitProjectPath, titleLine, h1, h2, h3, caption,
                          static_cast<int16_t>(dateOrder));
        return lines;
    }

private:
    std::unique_ptr<platform::Printer> printer_;
};

// The page calls both report kinds declare alike.
template <class Interface> class OnPrinter : public Interface, protected ChosenPrinter {
public:
    using ChosenPrinter::ChosenPrinter;
    // The shell:: prefix is needed here and in the page calls below: inside the class the plain
    // name finds the member itself, which hides the free function.
    void SetPrinterFontStyle(int style) override { shell::SetPrinterFontStyle(printer(), static_cast<int16_t>(style)); }
    void PrintLine(const std::string& text) override { printer().printLine(text); }
    void StartPrinterPage() override { shell::StartPrinterPage(printer()); }
    void EndPrinterDoc() override { shell::EndPrinterDoc(printer()); }
    // Read from the shared setting at each call, not kept from when the printer was opened.
    int LinesPerPage() const override { return PrintLinesPerPage; }
};

// The table supplies just its title; the other header texts and the date order come from the
// current project and settings each time a page starts. The leading 0 is the omitProjectPath
// argument.
class TableOnPrinter final : public OnPrinter<tables::TablePrinter> {
public:
    using OnPrinter::OnPrinter;
    int PrintPageHeader(const std::string& title) override
    {
        return head(0, state::Project.TitleLines[1], state::Project.HeaderLines[1], state::Project.HeaderLines[2], state::Project.HeaderLines[3],
                    title, state::Settings.DateOrder);
    }
};

// Here the caller supplies the whole header, so nothing is read from the shared project state.
class ProjectDataOnPrinter final : public OnPrinter<app::ProjectDataPrinter> {
public:
    using OnPrinter::OnPrinter;
    int PrintPageHeader(int omitProjectPath, const std::string& titleLine, const std::string& h1,
                        const std::string& h2, const std::string& h3, const std::string& caption,
                        int dateOrder) override
    {
        return head(static_cast<int16_t>(omitProjectPath), titleLine, h1, h2, h3, caption, dateOrder);
    }
};

} // namespace

// Ownership of the printer moves into the wrapper through the constructors inherited from
// ChosenPrinter. The null test must come first, because a wrapper around null would fail at its
// first call.
std::unique_ptr<tables::TablePrinter> OpenTablePrinter(QWidget* parent)
{
    auto p = Choose(parent);
    if (!p) return nullptr;
    return std::make_unique<TableOnPrinter>(std::move(p));
}

std::unique_ptr<app::ProjectDataPrinter> OpenProjectDataPrinter(QWidget* parent)
{
    auto p = Choose(parent);
    if (!p) return nullptr;
    return std::make_unique<ProjectDataOnPrinter>(std::move(p));
}

} // namespace shell::forms
