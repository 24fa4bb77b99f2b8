#pragma once
// The four reference tables as grid tables: their layout, reading a file into the grid, saving the grid back
// (a whole-file rewrite that leaves the old file intact when it fails), and printing the file to a printer or
// to a tagged print file. The forms in tables/forms show them.
#include "BASEDLL/Formatting.h"
#include "tables/InputTable.h"
#include "tables/ReferenceRecords.h"

#include <string>
#include <vector>

namespace tables {

enum class ReferenceTableKind { RoundBar, Spacing, Filling, NetIron };

struct ReferenceTableInfo {
    ReferenceTableKind kind;
    const char* name;          // the form's name and tag
    const char* fileName;
    int recordLength;
    int promptStart, promptCount; // block GNRL
    int maxRows, colCount;
    int saveCount, printMaximum;
    int viewerHeadLines;
    int titleBlanks;           // blanks before the title in the print file
    bool typingAllowed;        // bar diameters and spacings take no typed characters
    bool reloadAfterSave;
    int captionPrompt;         // state::Prompts.Global element of the form's caption
    int helpContext;
};
const ReferenceTableInfo& InfoOf(ReferenceTableKind kind);

// The grid's layout: sizes, widths, formats and limits. CurRow becomes 1.
void DefineTableColumns(ReferenceTableKind kind, InputTable& table, InputTableState& s);
// Title, head lines and footer from the form's prompt array (1-based); an empty prompt gives a built-in English
// text so a table never shows without heads.
void SetTableTexts(ReferenceTableKind kind, InputTableState& s, const std::vector<std::string>& prompts, int unitSystem);
// The catalogue diameter whose bars give each area column of the spacing table (index 0 for column 2): the
// column's first row with a spacing and an area tells the bar's diameter, d = sqrt(4 A s / 100 pi), which is
// matched to the nearest catalogue diameter within 2 %. 0 for a column with no area or no matching diameter.
std::vector<float> SpacingColumnDiameters(const InputTableState& s, const std::vector<float>& catalogue);
// Heads each spacing area column whose diameter is known with the pattern, its '#' replaced by the diameter, in
// the head line's cell of that column; other columns keep their head.
void HeadSpacingColumns(InputTableState& s, const std::vector<float>& diameters, const std::string& pattern);
// Fills the grid from the table file, or from the factory table when the bar or spacing file holds no record.
void ReadTableFile(ReferenceTableKind kind, InputTableState& s, const std::string& generalFolder);

struct SaveResult {
    bool ok = false;
    int written = 0;
};
// Saves the grid's rows that are not empty by the table's rule, packed from record 1; fields the grid does not
// show keep the values of the old record of the same row number. Without any row the file is deleted.
SaveResult SaveTableFile(ReferenceTableKind kind, const InputTableState& s, const std::string& generalFolder);

// The one-bar area hook of the bar table: when the area of one bar (column 3) changed, the areas of 2..9 bars
// become n times it, rounded half up to two decimals.
class RoundBarAreas {
public:
    void Reset(int rows) { LastBarArea.assign(static_cast<std::size_t>(rows) + 1, 0.0); }
    void RecomputeBarAreas(InputTable& table, InputTableState& s);
    // After a copy or fill command: every row, without marking, then one redraw.
    void RecomputeAllRows(InputTable& table, InputTableState& s);
    std::vector<double> LastBarArea;
    bool BatchRecompute = false;
};

// Printing: the printer side of the printing services that a table uses.
class TablePrinter {
public:
    virtual ~TablePrinter() = default;
    // Prints the page head with the title and returns the lines it used.
    virtual int PrintPageHeader(const std::string& title) = 0;
    virtual void SetPrinterFontStyle(int style) = 0;
    virtual void PrintLine(const std::string& text) = 0;
    virtual void StartPrinterPage() = 0;
    virtual void EndPrinterDoc() = 0;
    virtual int LinesPerPage() const = 0;
};

// The cells of the print line of each live record of the file, formatted by the table's masks.
std::vector<std::vector<std::string>> PrintCells(ReferenceTableKind kind, const std::string& generalFolder,
                                                 int* recordCount = nullptr);
// The head line's cells 0..colCount without their tags, joined.
std::string UntaggedHeadLine(const std::string& headLine, int colCount);
void PrintTableToPrinter(ReferenceTableKind kind, const InputTableState& s, const std::string& generalFolder,
                         TablePrinter& printer);
// Writes the tagged print file (append or replace). The name must be a plain file name inside the project
// folder. Returns the path written, empty on failure.
std::string PrintTableToFile(ReferenceTableKind kind, const InputTableState& s, const std::string& generalFolder,
                             const std::string& projectFolder, const std::string& printFileName, bool append);

// The print lines place numbers and texts by the library's masks.
using basedll::FormatNumberByMask;
using basedll::FormatTextInField;

} // namespace tables
