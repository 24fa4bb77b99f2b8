#pragma once
// The shared printing services of the reports: the twelve print styles of PRINTER.DAT, the page header with
// the program title, project, company lines, date and caption, the page and document calls, and the opening
// of a report's text file.
//
// Reports print on the current printer: the form that starts a printed report gets a printer (on screen
// from platform::ui::ChooseReportPrinter, in tests a platform::RecordingPrinter or platform::PdfPrinter) and makes it current for
// the report with ScopedCurrentPrinter; every routine here also comes with an overload that takes the
// printer itself.
#include "platform/Printer.h"
#include "shell/PrinterItemRecord.h"

#include <QDate>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace shell {

// Print styles, 1-based (element 0 unused), filled by ReadPrinterStyles at start-up and after the printer
// settings change. They hold the defaults until then, so a report always prints with usable styles.
inline std::array<std::string, 13> PrintStyleFontNames{"", "Courier", "Courier", "Courier", "Courier", "Courier",
                                                        "Courier", "Courier", "Courier", "Courier", "Courier",
                                                        "Courier", "Courier"};
inline std::array<int16_t, 13> PrintStyleBold{0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0};
inline std::array<int16_t, 13> PrintStyleItalic{0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
inline std::array<int16_t, 13> PrintStyleUnderline{};
inline std::array<float, 13> PrintStyleSizes{0, 12, 16, 12, 14, 8, 14, 8, 8, 8, 8, 8, 8};
inline int16_t PrintLinesPerPage = DefaultLinesPerPage; // a report starts a new page when its count reaches it
inline int16_t PrintLogoLines = 0;                      // empty lines left at the top of every page

// The current printer of the program; nullptr when no report is printing.
platform::Printer* CurrentPrinter();
void SetCurrentPrinter(platform::Printer* printer);
// The current printer; raises platform::RuntimeError(ErrPrinter) when there is none.
platform::Printer& ActivePrinter();

class ScopedCurrentPrinter {
public:
    explicit ScopedCurrentPrinter(platform::Printer& printer) : previous_(CurrentPrinter()) { SetCurrentPrinter(&printer); }
    ~ScopedCurrentPrinter() { SetCurrentPrinter(previous_); }
    ScopedCurrentPrinter(const ScopedCurrentPrinter&) = delete;
    ScopedCurrentPrinter& operator=(const ScopedCurrentPrinter&) = delete;

private:
    platform::Printer* previous_;
};

// The defaults, then PRINTER.DAT of the settings folder (an empty one is made when it is missing). Arrays 1-based.
void ReadPrinterStyles(int16_t& LinesPerPage, int16_t& LogoLines, std::array<std::string, 13>& FontNames,
                       std::array<int16_t, 13>& Bold, std::array<int16_t, 13>& Italic,
                       std::array<int16_t, 13>& Underline, std::array<float, 13>& Sizes);
// Into the program-wide print styles above.
void ReadPrinterStyles();
// Makes the given entries the program-wide print styles (entry 12 also gives the page set-up).
void SetPrinterStyles(const PrinterItems& items);

// Sets the printer's font name (trimmed), size, bold, italic and underline from print style 1..12; any other
// number leaves the font as it is.
void SetPrinterFontStyle(platform::Printer& printer, int16_t Style);
void SetPrinterFontStyle(int16_t Style);

// Prints the page header at the top of the current page and returns in PageLine the lines it used: the logo
// lines (at least one empty line) and seven more. OmitProjectPath -1 leaves the project folder out of the
// first line. DateOrder 2 or more prints the date month first.
void PrintPageHeader(platform::Printer& printer, int16_t& PageLine, int16_t OmitProjectPath, const std::string& TitleLine,
                     const std::string& HeaderLine1, const std::string& HeaderLine2, const std::string& HeaderLine3,
                     const std::string& Caption, int16_t DateOrder);
void PrintPageHeader(int16_t& PageLine, int16_t OmitProjectPath, const std::string& TitleLine,
                     const std::string& HeaderLine1, const std::string& HeaderLine2, const std::string& HeaderLine3,
                     const std::string& Caption, int16_t DateOrder);

// "dd-mm-yy" (DateOrder 0 or 1) or "mm-dd-yy" (2 or more).
std::string PrintDateText(const QDate& date, int16_t DateOrder);
// The date the page header prints: today, unless a fixed date is set (tests, reprints).
void SetPrintDate(std::optional<QDate> date);
QDate PrintDate();

// Ends the printed page and starts a new one; ends the print job and sends it to the printer.
void StartPrinterPage(platform::Printer& printer);
void StartPrinterPage();
void EndPrinterDoc(platform::Printer& printer);
void EndPrinterDoc();

// Opens the text file of a report: Mode 0 or 1 appends (the file is made when missing), Mode 2 replaces it.
// FileNo below 1 takes a free number (returned in FileNo); whatever FileNo had open is closed first. Err 0 when
// the file is open, 1 when the path is empty or the mode unknown (nothing is open then). An error of the open
// itself (missing folder, no access) raises platform::RuntimeError.
void OpenPrintFile(const std::string& Path, int16_t& FileNo, int16_t Mode, int16_t& Err);
// The path of a report's text file named by the user inside a folder; empty (so OpenPrintFile refuses it)
// when the name is blank or would reach outside the folder.
std::string PrintFilePath(const std::string& Folder, const std::string& FileName);

// The page logic of a printed report: the header on every page, the body in one style, and a new page before
// a line when the line count has reached PrintLinesPerPage (so no page is left holding a header alone).
struct PageHeaderTexts {
    int16_t OmitProjectPath = 0;
    std::string TitleLine;
    std::string HeaderLine1, HeaderLine2, HeaderLine3;
    std::string Caption;
    int16_t DateOrder = 0;
};

class PrinterReport {
public:
    // Lines a report prints under the header of every page (page number, column headings); it adds the lines
    // it prints to PageLine.
    using PageTop = std::function<void(platform::Printer&, int16_t& PageLine)>;

    PrinterReport(platform::Printer& printer, PageHeaderTexts header, int16_t bodyStyle = 8);
    void setPageTop(PageTop top) { pageTop_ = std::move(top); }

    // Prints one body line (a new page first when the page is full).
    void printLine(std::string_view text);
    // Makes sure the next `lines` lines fit on the page (a new page otherwise), e.g. to keep a block together.
    void keepTogether(int lines);
    int16_t pageLine() const { return pageLine_; }
    int page() const { return printer_.page(); }
    platform::Printer& printer() { return printer_; }
    // Ends the document (the header is printed first when nothing was printed at all).
    void finish();

private:
    void startPage();
    platform::Printer& printer_;
    PageHeaderTexts header_;
    int16_t bodyStyle_;
    PageTop pageTop_;
    int16_t pageLine_ = 0;
    int16_t bodyStart_ = 0; // the line count where the body of the current page begins
    bool started_ = false;
};

} // namespace shell
