#pragma once
// What the report windows (beams, column groups, foundations) share: the report font, the project values read
// again before a report, the File / Printer choice with its button that opens the last RTF report, the notes
// button, OK and Exit, the section boxes with their "all" box, the printer choice and the opening of the RTF
// report and of the text files in their editors. The windows lay the controls out themselves.
#include "platform/Printer.h"

#include <QString>

#include <memory>
#include <span>
#include <string>

class QCheckBox;
class QDialog;
class QPushButton;
class QRadioButton;
class QWidget;

namespace shell::forms {

// A modal report window named (and tagged) name, with a title and a close button only.
void SetUpReportWindow(QDialog* window, const QString& name);

// The report font: the name of print style 7, "Courier New" when it has none.
std::string ReportFontName();
// The project's values read again from its record (the current slab stays as it is).
void RefreshProjectData();

// OptPrint_1 (File, checked), OptPrint_2 (Printer) and CmdViewRtfFile, made in parent.
struct OutputChoice {
    QRadioButton* toFile = nullptr;
    QRadioButton* toPrinter = nullptr;
    QPushButton* viewRtf = nullptr;
};
OutputChoice MakeOutputChoice(QWidget* parent, const QString& file, const QString& printer, const QString& edit);

// CmdNotes: "&" and the caption without its leading blanks.
QPushButton* MakeNotesButton(QWidget* parent, const std::string& caption);

// CmdOK and Cmdexit, made in parent; Exit closes the window.
struct OkExit {
    QPushButton* ok = nullptr;
    QPushButton* exit = nullptr;
};
OkExit MakeOkExit(QDialog* window, QWidget* parent, const QString& ok, const QString& exit);

// Chk_k, made in parent.
QCheckBox* MakeSectionBox(QWidget* parent, const QString& caption, int k);

// A section box ticked: sections 1..n (n = sections.size() - 1) follow their boxes; box n + 1 ("all") ticks
// every section and locks their boxes while it is on.
void TickSection(std::span<QCheckBox* const> boxes, std::span<bool> sections, int box, bool on);

// The printer (or PDF file) of a printed report, named after the window; null when the user cancels.
std::unique_ptr<platform::Printer> ChooseReportPrinter(QWidget* window);

// Opens the RTF report in the rich-text editor; false when there is none yet (the caller says so).
bool OpenRtfReport(const std::string& path);

} // namespace shell::forms
