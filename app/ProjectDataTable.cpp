// The project data table: rows, formats, limits, the moves between the grid and the working copies, and the
// printout of the stored record.
#include "app/ProjectDataTable.h"

#include "BASEDLL/Formatting.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "state/Prompts.h"

#include <QDate>

#include <array>

namespace app {

namespace {

// The two strings every row starts with in Specs(); a row that differs gets its own there.
const std::string TextFormat30 = "1030.0,";
const std::string TextLimits = "@1:0@2:0@3:";

struct RowSpec {
    std::string format;
    std::string limits;
};

// The array has one element more than there are rows, so a row number indexes it directly and
// element 0 stays empty. It is built once, on the first call, and lives until the program ends,
// which lets RowFormat and RowLimits return references into it.
const std::array<RowSpec, RowCount + 1>& Specs()
{
    static const std::array<RowSpec, RowCount + 1> specs = [] {
        std::array<RowSpec, RowCount + 1> a;
        // Each row starts as a text row and the lines below then change single rows, so this loop
        // has to stay first. Rows 9, 10 and 14 to 16 change the format but keep the text limits;
        // rows 17, 19 and 21 replace both strings.
        for (int r = 1; r <= RowCount; ++r) a[static_cast<std::size_t>(r)] = {TextFormat30, TextLimits};
        a[9].format = a[10].format = "1010.0,";
        a[14].format = a[15].format = "1012.0,";
        a[16].format = "1040.0,";
        a[17] = {"1101.0,", "@1:1@2:2@3:"};
        a[19] = {"1103.0,", "@1:1@2:199@3:"};
        a[21] = {"1103.2,", "@1:0@2:999.99@3:"};
        return a;
    }();
    return specs;
}

// Gives the functions that return a reference something lasting to refer to when a row or an index
// is out of range; a temporary empty string would be gone before the caller could read it.
const std::string& Blank()
{
    static const std::string none;
    return none;
}

// The backslashes count as part of the field, so the mask is two characters longer than its
// blanks: TextMask(28) is 30 long.
std::string TextMask(int blanks) { return "\\" + platform::Space(blanks) + "\\"; }

// The value mask of each text row of the printout.
std::string ValueMask(int row)
{
    // Rows 17, 19 and 21 fall through to the empty mask, because PrintRows has masks of its own
    // for them. Blanks outside the backslashes add to the width: row 14 comes to 13 + 13 = 26
    // characters, row 15 to 11 + 14 + 1 = 26.
    switch (row) {
    case 1: case 2: case 7: case 8: return TextMask(26);
    case 3: return TextMask(28);
    case 4: case 5: return TextMask(29);
    case 6: return TextMask(25);
    case 9: case 10: return TextMask(9) + platform::Space(10);
    case 11: case 12: case 13: return TextMask(29);
    case 14: return TextMask(11) + platform::Space(13);
    case 15: return TextMask(9) + platform::Space(14) + "\\";
    case 16: return TextMask(40);
    case 18: return platform::Space(3) + TextMask(40);
    case 20: return TextMask(28);
    default: return {};
    }
}

// Three blanks and a 42-character text field make the 45 characters in front of the value.
const std::string LabelMask = platform::Space(3) + TextMask(40);

// The text of a row's field in d (the number rows excluded).
const std::string& TextOfRow(const ProjectData& d, int row)
{
    // The arrays are 1-based, so each group subtracts the row just before its first: row 9 reads
    // ProjectDates[1], row 13 ProjectHeaderLines[3], row 15 ProjectShortTexts[2]. StoredTextWidth
    // groups the rows the same way, and the two have to change together.
    if (row >= 1 && row <= 8) return d.ProjectTitleLines[static_cast<std::size_t>(row)];
    if (row == 9 || row == 10) return d.ProjectDates[static_cast<std::size_t>(row - 8)];
    if (row >= 11 && row <= 13) return d.ProjectHeaderLines[static_cast<std::size_t>(row - 10)];
    if (row == 14 || row == 15) return d.ProjectShortTexts[static_cast<std::size_t>(row - 13)];
    if (row == 16) return d.ProjectDataSource;
    if (row == 18) return d.ProjectReportLine;
    if (row == 20) return d.ProjectReportNote;
    return Blank();
}

// Casting const away is allowed because d itself is not const. Call this for text rows only: for
// another row it would hand out the shared empty string of Blank() for writing.
std::string& TextOfRow(ProjectData& d, int row)
{
    return const_cast<std::string&>(TextOfRow(static_cast<const ProjectData&>(d), row));
}

} // namespace

const std::string& RowFormat(int row)
{
    return row >= 1 && row <= RowCount ? Specs()[static_cast<std::size_t>(row)].format : Blank();
}

const std::string& RowLimits(int row)
{
    return row >= 1 && row <= RowCount ? Specs()[static_cast<std::size_t>(row)].limits : Blank();
}

bool IsNumberRow(int row) { return row == 17 || row == 19 || row == 21; }

// A full 43 dots are appended and the surplus is cut, so the length is 43 whatever the prompt:
// "05-Street" has 9 characters and gets 34 dots. A prompt of more than 40 characters loses its
// end.
std::string RowLabel(int row, const std::string& prompt)
{
    std::string number = std::to_string(row);
    if (number.size() < 2) number = "0" + number;
    return (number + "-" + platform::RTrim(prompt) + platform::StringOf(LabelLength, '.')).substr(0, LabelLength);
}

// In a Qt date format the capital MM is the month; small mm would mean minutes. The ten characters
// just fill the stored date field.
std::string TodayText() { return QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")).toStdString(); }

// Fields not set here keep the initial values of ProjectData, such as unit system 1 and empty
// titles.
ProjectData Defaults(const std::string& dataSource)
{
    ProjectData d;
    d.ProjectCurrency = "$";
    d.ProjectDates[1] = d.ProjectDates[2] = TodayText();
    d.ProjectDataSource = dataSource;
    d.ProjectReportNumber = 1;
    d.BarMarkNumbering = 2;
    d.SoilBearingCapacity = 2.5f;
    return d;
}

void SetUpTable(tables::InputTable& table, tables::InputTableState& s, const state::PromptArray& prompts)
{
    table.DimTableArrays(RowCount, 1);
    s.ColCount = 1;
    s.RowCount = RowCount;
    s.VisibleCols = 1;
    s.VisibleRows = VisibleRows;
    s.LinesPerRow = 1;
    s.FirstDataLine = FirstDataLine;
    // 3 + 19 - 1 = 21 is the last screen line with data. The table has 21 rows, so two of them are
    // reached only by scrolling.
    s.LastDataLine = static_cast<int16_t>(FirstDataLine + VisibleRows - 1);
    s.LabelX = 0;
    s.CellsX = LabelWidth;
    s.CellIndent = 0;
    s.TitleIndent = 0;
    s.RowLabelMode = 1;
    s.ShowTitles = 0;
    s.TitleLineCount = 0;
    s.WidthFormatCount = s.FlagFormatCount = RowCount;
    s.CursorX = s.CellsX;
    s.CurRow = s.CurCol = s.CurColSaved = 1;
    s.CurLine = FirstDataLine;
    s.TopRow = s.DrawFromRow = 1;
    s.ColWidths[1] = ColumnWidth;
    s.ColLengths[1] = CellWidth;
    s.ColEnabled[1] = 1;
    // An index past the end of the prompt block gives an empty text, so a short block leaves
    // labels of number and dots only. Row r takes element r + 5: row 1 element 6, row 21 element
    // 26.
    auto prompt = [&](int k) { return k < static_cast<int>(prompts.size()) ? prompts[static_cast<std::size_t>(k)] : Blank(); };
    s.TableTitle = platform::Trim(prompt(1));
    s.TableFooter.clear();
    for (int r = 1; r <= RowCount; ++r) {
        auto i = static_cast<std::size_t>(r);
        s.RowFormats[i] = RowFormat(r);
        s.RowLimits[i] = RowLimits(r);
        s.RowLabels[i] = RowLabel(r, prompt(r + 5));
    }
}

void PutValues(tables::InputTableState& s, const ProjectData& d)
{
    for (int r = 1; r <= RowCount; ++r)
        if (!IsNumberRow(r)) s.cell(r, 1) = tables::CellValue::Txt(TextOfRow(d, r));
    s.cell(17, 1) = tables::CellValue::Num(d.BarMarkNumbering);
    s.cell(19, 1) = tables::CellValue::Num(d.ProjectReportNumber);
    s.cell(21, 1) = tables::CellValue::Sng(d.SoilBearingCapacity);
}

// No row shows the unit system, the currency or the view window, so d keeps what it held for them
// and should come in already filled.
void TakeValues(const tables::InputTableState& s, ProjectData& d)
{
    for (int r = 1; r <= RowCount; ++r)
        if (!IsNumberRow(r)) TextOfRow(d, r) = s.cell(r, 1).toText();
    d.BarMarkNumbering = platform::CIntClamped(s.cell(17, 1).toNumber());
    d.ProjectReportNumber = platform::CIntClamped(s.cell(19, 1).toNumber());
    d.SoilBearingCapacity = static_cast<float>(s.cell(21, 1).toNumber());
}

LimitBreach FirstRowOutsideLimits(const tables::InputTable& table, const tables::InputTableState& s)
{
    for (int r = 1; r <= s.RowCount; ++r) {
        if (!tables::IsNumberKind(table.GetCellInputKind(r, 1))) continue;
        tables::ColumnLimits lim = table.GetColumnLimits(r, 1);
        // The limits are floats, so the value is narrowed before comparing. As a double, 999.99
        // lies slightly above the float nearest to it and would fail a maximum of 999.99.
        auto value = static_cast<float>(s.cell(r, 1).toNumber());
        // A whole-number row stores the value rounded: its limits hold for what would be stored.
        if (table.GetColumnFormat(r, 1).decimals == 0) value = static_cast<float>(platform::RoundHalfEven(value));
        if (value < lim.minimum) return {r, false, lim.minimum};
        // A value that is not a number compares false with both limits and would slip through;
        // only the test against itself catches it, and it is reported as above the maximum.
        if (value > lim.maximum || value != value) return {r, true, lim.maximum};
    }
    return {};
}

// Labels are indexed by row number, element 0 unused, and a missing label prints as blanks. One
// entry is added for each row in order, so both printing routines can take element i as row i + 1.
std::vector<PrintRow> PrintRows(const ProjectData& d, const std::vector<std::string>& labels)
{
    std::vector<PrintRow> rows;
    for (int r = 1; r <= RowCount; ++r) {
        const std::string& label = r < static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(r)] : Blank();
        PrintRow p;
        p.label = basedll::FormatTextInField(label, LabelMask);
        if (r == 17 || r == 19) {
            std::string text = platform::Str(static_cast<double>(r == 17 ? d.BarMarkNumbering : d.ProjectReportNumber));
            p.value = basedll::FormatTextInField(text, r == 17 ? TextMask(1) : TextMask(3));
        } else if (r == 21) {
            p.value = basedll::FormatNumberByMask(basedll::Variant(d.SoilBearingCapacity), "###.##");
        } else {
            p.value = basedll::FormatTextInField(TextOfRow(d, r), ValueMask(r));
        }
        rows.push_back(std::move(p));
    }
    return rows;
}

namespace {

// The progress of the printout: 1 before row 1, 2 after row 3, 3 at row 7, 5 at row 11, 6 after the last row.
void StepBefore(const Progress& progress, int row)
{
    // The progress argument defaults to an empty function, and calling an empty std::function
    // throws.
    if (!progress) return;
    if (row == 1) progress(1);
    else if (row == 4) progress(2);
    else if (row == 7) progress(3);
    else if (row == 11) progress(5);
}

} // namespace

void PrintToPrinter(ProjectDataPrinter& printer, const ProjectData& d, const std::vector<std::string>& labels,
                    const std::string& tableTitle, int dateOrder, const Progress& progress)
{
    // Shared by the first page and a following one. The font style is set after the head, so what
    // follows prints in style 8 whatever style the head used.
    auto head = [&] {
        int lines = printer.PrintPageHeader(0, d.ProjectTitleLines[1], d.ProjectHeaderLines[1], d.ProjectHeaderLines[2],
                                            d.ProjectHeaderLines[3], tableTitle, dateOrder);
        printer.SetPrinterFontStyle(8);
        return lines;
    };
    int lineCount = head();
    std::vector<PrintRow> rows = PrintRows(d, labels);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        StepBefore(progress, static_cast<int>(i) + 1);
        printer.PrintLine(rows[i].label + rows[i].value);
    }
    if (progress) progress(6);
    ++lineCount;
    if (lineCount >= printer.LinesPerPage()) {
        printer.StartPrinterPage();
        head();
    }
    printer.EndPrinterDoc();
}

std::string PrintToFile(const std::string& projectFolder, const std::string& fileName, bool append,
                        const ProjectData& d, const std::vector<std::string>& labels, const std::string& tableTitle,
                        const Progress& progress)
{
    // The name comes from a dialog and from the last-projects file: it must stay inside the project folder.
    if (!platform::IsUsableName(fileName, std::string::npos) || platform::Trim(projectFolder).empty()) return {};
    const std::string path = platform::JoinPath(projectFolder, fileName);
    // Stays 0 until FreeFile has given a number, which tells the handler below whether there is
    // something to close.
    int f = 0;
    try {
        f = platform::FreeFile();
        if (append) platform::OpenAppend(f, path);
        else platform::OpenOutput(f, path);
        platform::PrintLine(f, "");
        platform::PrintLine(f, platform::Space(14) + tableTitle);
        platform::PrintLine(f, "");
        std::vector<PrintRow> rows = PrintRows(d, labels);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            StepBefore(progress, static_cast<int>(i) + 1);
            platform::PrintLine(f, "@0:" + rows[i].label + "@1:" + rows[i].value + "@2:");
        }
        if (progress) progress(6);
        // Closing inside the try makes an error raised only at the close count as a failed
        // printout too.
        platform::Close(f);
    } catch (const platform::RuntimeError&) {
        if (f > 0) {
            try {
                platform::Close(f);
            } catch (const platform::RuntimeError&) {
                // Clean-up on a failure the empty result already reports.
            }
        }
        // Lines that reached the file before the error are not taken back.
        return {};
    }
    return path;
}

} // namespace app
