/*
 * Prints paged reports with a common header, using print styles held in shared variables. The
 * styles are loaded from the settings file or set directly, and both the font selection and the
 * page-break test then read them, so they must be in place before a report starts. Functions
 * without a printer argument use the current printer and raise an error when there is none. The
 * report class starts pages on demand, counts lines against the page length and closes the
 * document at the end.
 */
#include "shell/Printing.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Settings.h"

#include <cmath>
#include <cstdio>

namespace shell {

namespace {
// Not owned: nothing here deletes it, so the printer must outlive its time as the current one.
// Null means none is chosen.
platform::Printer* g_currentPrinter = nullptr;
// Empty means that the current date is used.
std::optional<QDate> g_printDate;

// The label before the telephone and fax numbers in Hebrew, as code page 1255 bytes.
constexpr char HebrewTelFaxLabel[] = "\x20\xE8\xEC\x2D\xF4\xF7\xF1\x20";
constexpr int HebrewCodePage = 1255;
} // namespace

// ---------------------------------------------------------------- current printer

platform::Printer* CurrentPrinter() { return g_currentPrinter; }
void SetCurrentPrinter(platform::Printer* printer) { g_currentPrinter = printer; }

platform::Printer& ActivePrinter()
{
    if (!g_currentPrinter) throw platform::RuntimeError(platform::ErrPrinter, "No printer is chosen for the report");
    return *g_currentPrinter;
}

// ---------------------------------------------------------------- print styles

namespace {
// Spreads the entries over parallel arrays indexed by style number. Element 0 of each array is
// left untouched.
void CopyPrinterItems(const PrinterItems& items, int16_t& LinesPerPage, int16_t& LogoLines,
                      std::array<std::string, 13>& FontNames, std::array<int16_t, 13>& Bold,
                      std::array<int16_t, 13>& Italic, std::array<int16_t, 13>& Underline,
                      std::array<float, 13>& Sizes)
{
    for (int n = 1; n <= PrinterItemRecord::Count; ++n) {
        FontNames[n] = items[n].FontName;
        Bold[n] = items[n].Bold;
        Italic[n] = items[n].Italic;
        Underline[n] = items[n].Underline;
        Sizes[n] = items[n].FontSize;
    }
    // Entry 12 is the page set-up; as a font style it is bold only when a live record says so.
    if (!items[12].isLive()) Bold[12] = 0;
    // Taken from the entry, not from the array element that may just have been cleared. With the
    // defaults this gives 50 lines per page while style 12 is not bold; a live record holding 50
    // gives 50 lines and a bold style 12.
    LinesPerPage = items[12].Bold;
    LogoLines = items[12].Italic;
}
} // namespace

void ReadPrinterStyles(int16_t& LinesPerPage, int16_t& LogoLines, std::array<std::string, 13>& FontNames,
                       std::array<int16_t, 13>& Bold, std::array<int16_t, 13>& Italic,
                       std::array<int16_t, 13>& Underline, std::array<float, 13>& Sizes)
{
    CopyPrinterItems(ReadPrinterItems(PrinterFilePath()), LinesPerPage, LogoLines, FontNames, Bold, Italic,
                     Underline, Sizes);
}

// Puts entries into effect for later printing without going through the file.
void SetPrinterStyles(const PrinterItems& items)
{
    CopyPrinterItems(items, PrintLinesPerPage, PrintLogoLines, PrintStyleFontNames, PrintStyleBold, PrintStyleItalic,
                     PrintStyleUnderline, PrintStyleSizes);
}

void ReadPrinterStyles()
{
    ReadPrinterStyles(PrintLinesPerPage, PrintLogoLines, PrintStyleFontNames, PrintStyleBold, PrintStyleItalic,
                      PrintStyleUnderline, PrintStyleSizes);
}

void SetPrinterFontStyle(platform::Printer& printer, int16_t Style)
{
    // A style outside 1 to 12 leaves the printer's font as it is and keeps the index inside the
    // arrays.
    if (Style < 1 || Style > PrinterItemRecord::Count) return;
    platform::PrinterFont f;
    // The name is stored padded with blanks to its field width, so it is trimmed before it goes to
    // the printer.
    f.name = platform::Trim(PrintStyleFontNames[Style]);
    f.size = PrintStyleSizes[Style];
    f.bold = PrintStyleBold[Style] > 0;
    f.italic = PrintStyleItalic[Style] > 0;
    f.underline = PrintStyleUnderline[Style] > 0;
    printer.setFont(f);
}

void SetPrinterFontStyle(int16_t Style) { SetPrinterFontStyle(ActivePrinter(), Style); }

// ---------------------------------------------------------------- page header

std::string PrintDateText(const QDate& date, int16_t DateOrder)
{
    char buf[16];
    // Adding 100 before the second remainder keeps the year within 0 to 99 even when it is
    // negative: 2024 gives 24, and -5 gives 95.
    const int d = date.day(), m = date.month(), y = ((date.year() % 100) + 100) % 100;
    // 5 March 2024 becomes 03-05-24 with a DateOrder of 2 or more, and 05-03-24 with any lower
    // value.
    if (DateOrder >= 2) std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", m, d, y);
    else std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", d, m, y);
    return buf;
}

void SetPrintDate(std::optional<QDate> date) { g_printDate = date; }
// Evaluated anew for each header, so a report running past midnight changes date between pages
// unless a date has been set.
QDate PrintDate() { return g_printDate.value_or(QDate::currentDate()); }

// The incoming PageLine is ignored and overwritten. The header switches fonts several times and
// leaves style 6 selected, so the caller must choose its own style before printing the body.
void PrintPageHeader(platform::Printer& printer, int16_t& PageLine, int16_t OmitProjectPath, const std::string& TitleLine,
                     const std::string& HeaderLine1, const std::string& HeaderLine2, const std::string& HeaderLine3,
                     const std::string& Caption, int16_t DateOrder)
{
    printer.setFontName("COURIER NEW");
    printer.setFontSize(10);

    // Logo lines replace the single blank top line instead of adding to it: 3 logo lines start the
    // count at 3, none starts it at 1.
    if (PrintLogoLines > 0) {
        for (int i = 0; i < PrintLogoLines; ++i) printer.printLine();
        PageLine = PrintLogoLines;
    } else {
        printer.printLine();
        PageLine = 1;
    }

    // Program, project and date.
    SetPrinterFontStyle(printer, 1);
    printer.print(" " + state::Program.HeaderTitle);
    printer.setFontSize(10);
    // Only -1 leaves the project path out; 0 and 1 both print it.
    if (OmitProjectPath != -1) printer.print(platform::Space(7) + state::Project.Path);
    printer.print("  [" + TitleLine + "]");
    printer.tab(54);
    SetPrinterFontStyle(printer, 3);
    printer.print(PrintDateText(PrintDate(), DateOrder));
    printer.endLine();

    // Project header lines beside the company lines.
    SetPrinterFontStyle(printer, 4);
    printer.print(" " + platform::Trim(HeaderLine1));
    SetPrinterFontStyle(printer, 2);
    printer.tab(30);
    printer.print(state::Settings.CompanyName);
    printer.endLine();

    SetPrinterFontStyle(printer, 4);
    printer.print(" " + platform::Trim(HeaderLine2));
    SetPrinterFontStyle(printer, 2);
    printer.tab(30);
    printer.print(platform::Trim(state::Settings.CompanyAddress));
    printer.endLine();

    SetPrinterFontStyle(printer, 4);
    printer.print(" " + platform::Trim(HeaderLine3));
    printer.tab(17);
    // The Hebrew label is printed in its own code page, so it reads right whatever the language's code page.
    if (state::Settings.NonEnglishLanguage == 1) printer.print(HebrewTelFaxLabel, HebrewCodePage);
    else printer.print(" Tel-Fax ");
    SetPrinterFontStyle(printer, 2);
    printer.tab(30);
    printer.print(platform::Trim(state::Settings.CompanyTelFax));
    printer.endLine();

    printer.setFontSize(8);
    printer.printLine();

    // The caption, centred on a line of 78 columns.
    int m = static_cast<int>(std::floor((78.0 - static_cast<double>(Caption.size())) / 3.0));
    if (m < 1 || m >= 80) m = 1;
    SetPrinterFontStyle(printer, 6);
    printer.tab(m);
    printer.print(Caption);
    printer.endLine();

    PageLine = static_cast<int16_t>(PageLine + 7);
}

void PrintPageHeader(int16_t& PageLine, int16_t OmitProjectPath, const std::string& TitleLine,
                     const std::string& HeaderLine1, const std::string& HeaderLine2, const std::string& HeaderLine3,
                     const std::string& Caption, int16_t DateOrder)
{
    PrintPageHeader(ActivePrinter(), PageLine, OmitProjectPath, TitleLine, HeaderLine1, HeaderLine2, HeaderLine3,
                    Caption, DateOrder);
}

// ---------------------------------------------------------------- pages and documents

void StartPrinterPage(platform::Printer& printer) { printer.newPage(); }
void StartPrinterPage() { StartPrinterPage(ActivePrinter()); }
void EndPrinterDoc(platform::Printer& printer) { printer.endDoc(); }
void EndPrinterDoc() { EndPrinterDoc(ActivePrinter()); }

// ---------------------------------------------------------------- print file

void OpenPrintFile(const std::string& Path, int16_t& FileNo, int16_t Mode, int16_t& Err)
{
    // Failure is assumed until the last line, so an empty path, an unknown mode or an error raised
    // while opening all leave Err at 1.
    Err = 1;
    if (Path.empty()) return;
    if (FileNo < 1) FileNo = static_cast<int16_t>(platform::FreeFile());
    // This comes before the mode is examined, so even an unknown mode closes whatever the number
    // had open.
    platform::Close(FileNo);
    if (Mode == 0 || Mode == 1) platform::OpenAppend(FileNo, Path);
    else if (Mode == 2) platform::OpenOutput(FileNo, Path);
    else return;
    Err = 0;
}

// A name that is refused gives an empty path, which OpenPrintFile in turn reports as Err 1.
std::string PrintFilePath(const std::string& Folder, const std::string& FileName)
{
    const std::string name = platform::Trim(FileName);
    if (!platform::IsUsableName(name, std::string::npos)) return {};
    return platform::JoinPath(Folder, name);
}

// ---------------------------------------------------------------- report pages

PrinterReport::PrinterReport(platform::Printer& printer, PageHeaderTexts header, int16_t bodyStyle)
    : printer_(printer), header_(std::move(header)), bodyStyle_(bodyStyle)
{
}

void PrinterReport::startPage()
{
    // The first page needs no page feed; each later one does.
    if (started_) StartPrinterPage(printer_);
    started_ = true;
    PrintPageHeader(printer_, pageLine_, header_.OmitProjectPath, header_.TitleLine, header_.HeaderLine1,
                    header_.HeaderLine2, header_.HeaderLine3, header_.Caption, header_.DateOrder);
    if (pageTop_) pageTop_(printer_, pageLine_);
    // Must follow the header and the page-top callback, since the header changes the font and the
    // callback may.
    SetPrinterFontStyle(printer_, bodyStyle_);
    // Taken last, so lines that the callback has counted in pageLine_ belong to the top of the
    // page and not to the body.
    bodyStart_ = pageLine_;
}

// Call this before printing a block that must not be split. With 50 lines per page and 47 used, a
// block of 3 stays, because 50 is not above 50; a block of 4 starts a new page.
void PrinterReport::keepTogether(int lines)
{
    if (!started_) {
        startPage();
        return;
    }
    // A page that holds no body line yet takes the block whatever its length: a new page would be no better,
    // and a page length too short for the header alone must not print header after header.
    if (pageLine_ > bodyStart_ && pageLine_ + lines > PrintLinesPerPage) startPage();
}

void PrinterReport::printLine(std::string_view text)
{
    keepTogether(1);
    printer_.printLine(text);
    ++pageLine_;
}

void PrinterReport::finish()
{
    // A report without any body line still yields one page with its header. Call this once, after
    // the last line: started_ stays set, so the object does not begin a fresh document.
    if (!started_) startPage();
    EndPrinterDoc(printer_);
}

} // namespace shell
