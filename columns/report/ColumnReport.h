#pragma once
// The column group report: one designed column group of a slab or of the column necks, as an RTF document or on
// the printer, in the sections the user ticks, laid out in three groups:
//
//   group A  1 title page (company and project lines), 2 general data (materials and the report notes file)
//   group B  the page header, 3 the section with its loads and slenderness data, 4 the reinforcement
//   group C  5 the group's calculation sheet, copied line by line (no page header)
//
// A break comes only between two groups that both wrote something: a new page on paper, a blank line in RTF.
// The page header is printed every time a group asks for it on paper, and at most once in an RTF document.
// On paper sections 3 and 4 share one page, section 4 starting 11 cm below section 3. Every text is bold in the
// report font. A section that fails (a file it reads cannot be read, the output fails) is cut short; the
// drivers note it and go on with the next section, so the window can name it.
//
// No widget header here: the window ClGrpRpt (columns/forms) collects the choices and calls the drivers.
#include "columns/ColumnGroupRecord.h"
#include "platform/Printer.h"
#include "shell/ElementReport.h"
#include "state/Prompts.h"
#include "shell/rtf/RtfDocument.h"

#include <QImage>
#include <array>
#include <string>
#include <vector>

namespace columns::report {

// Sections 1..5 (element 0 unused).
using SectionFlags = std::array<bool, 6>;
SectionFlags AllSections();

// Texts of the report: Report(k) = GNRL line 280 + k (1..45), Report2(k) = GNRL line 925 + k (1..50), the
// program's state::Prompts.Global, and the report's own lines (GNRL 1428 + k).
struct ReportTexts {
    state::PromptArray report, report2, global, own;
    std::string reportText(int k) const;
    std::string report2Text(int k) const;
    std::string globalText(int k) const;
    std::string ownText(int k) const;
};
ReportTexts LoadReportTexts();

enum OwnLine {
    OwnFileOption = 1,       // "File"
    OwnPrinterOption = 2,    // "Printer"
    OwnEditFile = 3,         // "Edit &File"
    OwnNoFileYet = 4,        // "Sorry, no file is prepared yet !"
    OwnNotWritten = 5,       // the report file could not be written (followed by its name)
    OwnSectionFailed = 6,    // a section could not be completed (followed by its name)
    OwnSelectGroup = 7,      // "Select a group"
};
constexpr int OwnLineCount = 7;

// The project values the report prints.
using shell::ReportProject;
using shell::ProjectFromGlobals;

// What one report run reports.
struct ReportJob {
    ReportTexts texts;
    ReportProject project;
    ColumnGroupRecord group;      // the group's record as stored
    std::string groupName;        // trimmed
    std::string notesPath;        // ClGrpRp.txt or FClGrpRp.txt of the project
    std::string sheetPath;        // the group's calculation sheet (empty when the name is not safe)
    std::string fontName = "Courier New";
    QImage shapePicture;          // the picture of the group's section shape (ShapePicture)
};

constexpr double LeftMargin = 1.5;       // cm
constexpr double StartY = 4.0;           // cm, reference height of sections 3 and 4 on a new page
constexpr double PictureSize = 10.0;     // cm, height allowance of sections 3 and 4
constexpr double BlockGap = 1.0;         // cm
constexpr double RtfIndent = LeftMargin * 567;           // 850.5 twips
constexpr double RtfNotesIndent = RtfIndent + 850.5;     // 1701 twips
constexpr int PictureWidthTwips = 735;
constexpr int PictureHeightTwips = 645;

// The picture of a section shape (0 read as 1) at the report's size: 49 x 43 pixels at 96 dots per inch, so
// that its own size is 735 x 645 twips.
QImage ShapePicture(int shape);

// ---------------------------------------------------------------- text lines (single-byte, as printed)
// Field(text, n): the text left-aligned in n characters, cut or padded; BlankField: one blank, then Field.
using shell::BlankField;
using shell::Field;

std::vector<std::string> TitlePageLines(const ReportJob& job);   // 12 lines, 4 and 5 empty ("")
std::vector<std::string> HeaderLines(const ReportJob& job);      // 3 lines (the empty 4th is not included)
std::vector<std::string> GeneralDataLines(const ReportJob& job); // lines 3, 5, 6, 7 of section 2
std::string NotesHeading(const ReportJob& job);
std::string SheetHeading(const ReportJob& job);

// The member names cut into at most three lines at the first comma at or after character 38.
std::vector<std::string> MemberLines(const std::string& memberNames);

// Section 3: the title, the group name, and the lines from "(cm)" on (line 5 to 22); rows 7..10 have a right
// part (right not empty), written on the same line.
struct TextLine {
    std::string left, right;
    std::string text() const { return left + right; }
};
struct DimensionsSection {
    std::string title, groupName;
    std::vector<TextLine> body;
};
DimensionsSection DimensionsLines(const ReportJob& job);

// Section 4: title, group name, the dimension rows, the lines from the empty line after them to the stirrup
// headings (lines 10 to 24), line 25's three values and the stirrup sets.
struct ReinforcementSection {
    std::string title, groupName;
    std::vector<std::string> dimensions;
    std::vector<std::string> body;
    std::string stirrupValues;
    std::vector<std::string> stirrupSets;
};
ReinforcementSection ReinforcementLines(const ReportJob& job);

// Lines of a plain text file without their ends. Missing: false with exists false; present but unreadable:
// false with exists true.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines, bool& exists);

// ---------------------------------------------------------------- drivers
// The sections that were cut short (1..5), in order.
struct ReportOutcome {
    std::vector<int> failedSections;
    bool wroteSomething = false;
};
// The RTF report into doc (emptied first).
ReportOutcome WriteColumnRtfReport(const ReportJob& job, const SectionFlags& sections, shell::rtf::Document& doc);
// The printed report: one document on the printer, ended at the end (an empty report prints nothing).
ReportOutcome PrintColumnReport(const ReportJob& job, const SectionFlags& sections, platform::Printer& printer);

// ---------------------------------------------------------------- files
// The report notes file of the project: ClGrpRp.txt, for the necks FClGrpRp.txt.
std::string NotesFilePath(const std::string& projectPath, bool necks);
// A file of the group in the work folder: <slab>_ClGrp_<group><ext>, for the necks FtClGrp_<group><ext>.
// Empty when the group's name could leave the folder.
std::string GroupFilePath(const std::string& projectPath, const std::string& slabName, const std::string& groupName,
                          bool necks, const std::string& ext);

} // namespace columns::report
