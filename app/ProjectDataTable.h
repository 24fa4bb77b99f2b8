#pragma once
// The project's general record as the 21-row table of the project data form, and its printout. The form keeps
// the working copies in a ProjectData; these routines move them into and out of the grid, check the number
// rows against their limits and build the printed lines.
#include "state/Prompts.h"
#include "app/ProjectRecord.h"
#include "tables/InputTable.h"

#include <functional>
#include <string>
#include <vector>

namespace app {

constexpr int RowCount = 21;
constexpr int VisibleRows = 19;
constexpr int FirstDataLine = 3;
constexpr int LabelWidth = 45;   // the label column
constexpr int LabelLength = 43; // a row label: "05-" + prompt + dots
constexpr int CellWidth = 30;      // the input length of the text rows
// The column on screen: the widest row (the data source, 40 characters) and a gap, so that no text lies under
// the scroll bar drawn after the column.
constexpr int ColumnWidth = 41;
// The form's prompt block: element k is GNRL line 137 + k; the title is element 1, the row labels 6..26.
constexpr int PromptStart = 138;
constexpr int PromptCount = 34;

// Format and limits strings of a row (1..21).
const std::string& RowFormat(int row);
const std::string& RowLimits(int row);
bool IsNumberRow(int row);

// "05-Street......": the row number in two digits, a hyphen, the prompt without trailing blanks, dots, cut to 43.
std::string RowLabel(int row, const std::string& prompt);
// Today as "dd-mm-yyyy".
std::string TodayText();

// The defaults of a project without a record; the data source is the one in force.
ProjectData Defaults(const std::string& dataSource);

// Dims the arrays and sets the layout, the formats, limits and labels (prompts[6..26]) and the title (prompts[1]).
void SetUpTable(tables::InputTable& table, tables::InputTableState& s, const state::PromptArray& prompts);
// The 21 values into data column 1: texts as texts, rows 17 and 19 whole numbers, row 21 a real.
void PutValues(tables::InputTableState& s, const ProjectData& d);
// The values of data column 1 into d: texts as texts, rows 17 and 19 rounded (a half to the even number).
// Call only after FirstRowOutsideLimits found every number row in range.
void TakeValues(const tables::InputTableState& s, ProjectData& d);

struct LimitBreach {
    int row = 0;        // 0: every number row holds a value within its limits
    bool aboveMaximum = false;
    float limit = 0;
};
// The first number row whose value lies outside its limits (a value read from a file may).
LimitBreach FirstRowOutsideLimits(const tables::InputTable& table, const tables::InputTableState& s);

// ---- printout ----

// One printed row: the label placed in its 45-character field and the value placed by the row's mask.
struct PrintRow {
    std::string label;
    std::string value;
};
std::vector<PrintRow> PrintRows(const ProjectData& d, const std::vector<std::string>& labels);

// What the printout needs of the printer (the printing services provide it).
class ProjectDataPrinter {
public:
    virtual ~ProjectDataPrinter() = default;
    // Prints the page head at the top of the current page (omitProjectPath 0: the head shows the project
    // folder) and returns the lines it used.
    virtual int PrintPageHeader(int omitProjectPath, const std::string& titleLine, const std::string& headerLine1,
                                const std::string& headerLine2, const std::string& headerLine3,
                                const std::string& caption, int dateOrder) = 0;
    virtual void SetPrinterFontStyle(int style) = 0;
    virtual void PrintLine(const std::string& text) = 0;
    virtual void StartPrinterPage() = 0;
    virtual void EndPrinterDoc() = 0;
    virtual int LinesPerPage() const = 0;
};

using Progress = std::function<void(int value)>;

// Prints the rows of d on the printer, the page head taken from d, and ends the document.
void PrintToPrinter(ProjectDataPrinter& printer, const ProjectData& d, const std::vector<std::string>& labels,
                    const std::string& tableTitle, int dateOrder, const Progress& progress = {});
// Writes the tagged print file "name" in the project folder (appended or replaced). The name must be a plain
// file name. Returns the path written, empty when nothing could be written.
std::string PrintToFile(const std::string& projectFolder, const std::string& fileName, bool append,
                        const ProjectData& d, const std::vector<std::string>& labels, const std::string& tableTitle,
                        const Progress& progress = {});

} // namespace app
