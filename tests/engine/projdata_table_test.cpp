// The project data table: its rows as the grid reads them, the moves between grid and record values, the
// limit check before a save, and the printed lines.
#include "app/ProjectDataTable.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "shell_fixture.h"
#include "tables_fake_view.h"
#include "state/Project.h"
#include "state/Prompts.h"

#include <algorithm>
#include <gtest/gtest.h>

using app::ProjectData;

using namespace app;

namespace {

// Builds the prompt array the table takes its texts from. Only the title and the row names are
// filled in; the other entries keep their initial value.
state::PromptArray Prompts()
{
    state::PromptArray p(PromptCount + 1);
    p[1] = "PROJECT DATA";
    const char* names[] = {"Owner", "Project", "Description", "Plot number", "Street", "District", "City",
                           "Engineer", "Date of issue", "Date of revision", "Report header line 1",
                           "Report header line 2", "Report header line 3", "Short text 1", "Short text 2",
                           "Data source project", "Bar mark numbering (1 or 2)", "Report reference",
                           "Report number", "Report note", "Soil bearing capacity (kg/cm2)"};
    // Row r finds its name at index r + 5: row 1 at 6 and row 21 at 26. The names array itself
    // counts from 0, hence r - 1.
    for (int r = 1; r <= RowCount; ++r) p[static_cast<std::size_t>(r + 5)] = names[r - 1];
    return p;
}

// The view and the state are declared before the table because members are initialised in that
// order and the table is built from both. Moving it up would hand it objects that do not exist
// yet.
struct Table {
    tablestest::FakeView view;
    tables::InputTableState s;
    tables::InputTable t{s, view};
    Table() { SetUpTable(t, s, Prompts()); }
};

// Nearly every field gets a value of its own, so two rows swapped on the way into or out of the
// grid would be noticed. The arrays are filled from index 1.
ProjectData Sample()
{
    ProjectData d;
    for (std::size_t k = 1; k <= 8; ++k) d.ProjectTitleLines[k] = "Title " + std::to_string(k);
    d.ProjectDates[1] = "01-02-2024";
    d.ProjectDates[2] = "15-03-2024";
    d.ProjectHeaderLines[1] = "Header A";
    d.ProjectHeaderLines[2] = "Header B";
    d.ProjectHeaderLines[3] = "Header C";
    d.ProjectShortTexts[1] = "ST1";
    d.ProjectShortTexts[2] = "ST2";
    d.ProjectDataSource = "/SRC/DEFAULT.PRJ";
    d.BarMarkNumbering = 1;
    d.ProjectReportLine = "Ref 7";
    d.ProjectReportNumber = 12;
    d.ProjectReportNote = "Note";
    d.SoilBearingCapacity = 2.5f;
    return d;
}

} // namespace

TEST(ProjectDataTable, RowsReadAsTheGridReadsThem)
{
    Table tb;
    struct Case {
        int row;
        int kind, width, decimals;
        float min, max;
    };
    // Text rows carry "@1:0@2:0@3:"; a text cell is never checked against it.
    const Case cases[] = {{1, 0, 30, 0, 0, 0}, {9, 0, 10, 0, 0, 0}, {14, 0, 12, 0, 0, 0}, {16, 0, 40, 0, 0, 0},
                          {17, 1, 1, 0, 1, 2}, {19, 1, 3, 0, 1, 199}, {21, 1, 6, 2, 0, 999.99f}};
    // Kind 0 marks a text row and kind 1 a number row; for the latter the limits come from the
    // row's format, such as 1 to 199 for row 19.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(tb.t.GetCellFlag(c.row, 1), 1);
        EXPECT_EQ(tb.t.GetCellInputKind(c.row, 1), c.kind);
        EXPECT_EQ(tb.t.GetColumnFormat(c.row, 1).width, c.width);
        EXPECT_EQ(tb.t.GetColumnFormat(c.row, 1).decimals, c.decimals);
        EXPECT_FLOAT_EQ(tb.t.GetColumnLimits(c.row, 1).minimum, c.min);
        EXPECT_FLOAT_EQ(tb.t.GetColumnLimits(c.row, 1).maximum, c.max);
    }
    EXPECT_EQ(tb.s.TableTitle, "PROJECT DATA");
    // A label is a two-digit row number, a hyphen and the name filled with points to 40
    // characters: "Street" has 6, so 34 points follow and the whole is 43 long.
    EXPECT_EQ(tb.s.RowLabels[5], "05-Street" + std::string(34, '.'));
    EXPECT_EQ(tb.s.RowLabels[5].size(), 43u);
    // A name that is too long is cut to 40 characters, so the labels keep one width and the values
    // beside them stay aligned.
    EXPECT_EQ(RowLabel(21, std::string(50, 'x') + "  "), "21-" + std::string(40, 'x'));
    EXPECT_EQ(RowLabel(3, ""), "03-" + std::string(40, '.'));
}

TEST(ProjectDataTable, DrawsNineteenRowsBelowTheTitleWithTheValues)
{
    Table tb;
    // The values go into the state before the table is initialised, because the drawing checked
    // below already has to show them.
    PutValues(tb.s, Sample());
    tb.t.InitInputTable();
    const auto& surf = tb.view.surf;
    EXPECT_NE(surf.lines[0].find("PROJECT DATA"), std::string::npos);
    EXPECT_EQ(surf.at(3, 0, 10), "01-Owner..");
    EXPECT_EQ(surf.at(3, 45, 7), "Title 1");
    EXPECT_EQ(surf.at(21, 0, 3), "19-");
    EXPECT_EQ(surf.at(21, 45, 3), " 12");      // three places, right-aligned
    EXPECT_EQ(surf.at(22, 0, 3), "   ");       // row 20 waits below the page
    EXPECT_TRUE(tb.view.vbar.visible);
    EXPECT_FALSE(tb.view.h.visible);
    EXPECT_EQ(tb.view.text, "Title 1");         // the editor on row 1
}

TEST(ProjectDataTable, ValuesGoIntoTheGridAndBackRoundingWholeNumbersHalfToEven)
{
    Table tb;
    ProjectData in = Sample();
    PutValues(tb.s, in);
    // The cell type matters as much as the value: rows 17 and 21 must hold numbers, while the data
    // source in row 16 stays text.
    EXPECT_TRUE(tb.s.cell(17, 1).isNumber());
    EXPECT_TRUE(tb.s.cell(21, 1).isNumber());
    EXPECT_TRUE(tb.s.cell(16, 1).isText());

    // The values are taken into an empty record, so a field that is not copied back differs from
    // the sample.
    ProjectData out;
    TakeValues(tb.s, out);
    EXPECT_EQ(out.ProjectTitleLines, in.ProjectTitleLines);
    EXPECT_EQ(out.ProjectDates, in.ProjectDates);
    EXPECT_EQ(out.ProjectHeaderLines, in.ProjectHeaderLines);
    EXPECT_EQ(out.ProjectShortTexts, in.ProjectShortTexts);
    EXPECT_EQ(out.ProjectDataSource, in.ProjectDataSource);
    EXPECT_EQ(out.ProjectReportLine, "Ref 7");
    EXPECT_EQ(out.ProjectReportNote, "Note");
    EXPECT_EQ(out.BarMarkNumbering, 1);
    EXPECT_EQ(out.ProjectReportNumber, 12);
    EXPECT_FLOAT_EQ(out.SoilBearingCapacity, 2.5f);

    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Rounding halves up would
    // turn 198.5 into 199, and 4.4 shows that other fractions go to the nearest whole number.
    const std::pair<double, int> halves[] = {{2.5, 2}, {3.5, 4}, {198.5, 198}, {4.4, 4}};
    for (auto [value, whole] : halves) {
        tb.s.cell(19, 1) = tables::CellValue::Num(value);
        TakeValues(tb.s, out);
        EXPECT_EQ(out.ProjectReportNumber, whole) << value;
    }
    // A number in a text row (a fill from a number cell) is stored as its text.
    tb.s.cell(18, 1) = tables::CellValue::Num(2);
    // The text is "2", without a sign blank or decimals.
    TakeValues(tb.s, out);
    EXPECT_EQ(out.ProjectReportLine, "2");
}

TEST(ProjectDataTable, NumberRowsOutsideTheirLimitsAreFound)
{
    struct Case {
        int row;
        double value;
        int breachRow;
        bool above;
        float limit;
    };
    // A breach row of 0 means that nothing is out of range. Row 19 is judged by its rounded value:
    // 199.4 becomes 199 and passes, 199.5 becomes 200 and fails, and 0.4 becomes 0, below the
    // minimum of 1. In row 21 the float 999.99f is slightly smaller than the double 999.99, so
    // comparing the two as doubles would wrongly refuse the limit itself.
    const Case cases[] = {
        {17, 3, 17, true, 2},       {17, 0, 17, false, 1},      {17, 2, 0, false, 0},
        {19, 200, 19, true, 199},   {19, 199.5, 19, true, 199}, {19, 0.4, 19, false, 1},
        {19, 199.4, 0, false, 0},   {21, 999.99, 0, false, 0},  {21, 1000, 21, true, 999.99f},
        {21, -0.01, 21, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.value));
        // Each case starts from a fresh table with valid sample values, so the one changed cell is
        // the only possible breach.
        Table tb;
        PutValues(tb.s, Sample());
        tb.s.cell(c.row, 1) = tables::CellValue::Num(c.value);
        LimitBreach b = FirstRowOutsideLimits(tb.t, tb.s);
        EXPECT_EQ(b.row, c.breachRow);
        // The direction and the limit are compared only when a breach is expected; without one
        // they carry no meaning for the test.
        if (c.breachRow != 0) {
            EXPECT_EQ(b.aboveMaximum, c.above);
            EXPECT_FLOAT_EQ(b.limit, c.limit);
        }
    }
    // A text in a number cell reads as its leading number: "abc" is 0, below the minimum of row 17.
    Table tb;
    PutValues(tb.s, Sample());
    tb.s.cell(17, 1) = tables::CellValue::Txt("abc");
    EXPECT_EQ(FirstRowOutsideLimits(tb.t, tb.s).row, 17);
}

TEST(ProjectDataTable, PrintedRowsPlaceEachValueInItsMask)
{
    ProjectData d = Sample();
    // Row 3 is the one made too long, to show that a value is cut at its field instead of pushing
    // the line wider.
    d.ProjectTitleLines[3] = std::string(35, 'T');   // longer than its 30-character field
    Table tb;
    std::vector<PrintRow> rows = PrintRows(d, tb.s.RowLabels);
    ASSERT_EQ(rows.size(), 21u);
    // The label field: three blanks, then the 43-character label cut to the 42 characters between the backslashes.
    EXPECT_EQ(rows[0].label, "   " + ("01-Owner" + std::string(35, '.')).substr(0, 42));
    // Three blanks and 42 label characters give 45 for every row, so all values start in the same
    // print column.
    for (const PrintRow& r : rows) EXPECT_EQ(r.label.size(), 45u);

    struct Case {
        int row;
        std::string value;
    };
    // The blanks after a value belong to its mask and are printed too. Numbers are right-aligned
    // in their field: 12 in three places is " 12", and two more blanks make five; 2.5 with two
    // decimals in six places is "  2.50".
    const Case cases[] = {
        {1, "Title 1" + std::string(21, ' ')},            // 28
        {3, std::string(30, 'T')},                         // cut to 30
        {4, "Title 4" + std::string(24, ' ')},            // 31
        {6, "Title 6" + std::string(20, ' ')},            // 27
        {9, "01-02-2024" + std::string(11, ' ')},         // field 11 then 10 blanks
        {11, "Header A" + std::string(23, ' ')},          // 31
        {14, "ST1" + std::string(23, ' ')},               // field 13 then 13 blanks
        {15, "ST2" + std::string(23, ' ')},               // field 11, 14 blanks, a backslash turned blank
        {16, "/SRC/DEFAULT.PRJ" + std::string(26, ' ')},  // 42
        {17, " 1 "},                                       // " 1" in three
        {18, "   Ref 7" + std::string(37, ' ')},          // 45
        {19, " 12  "},                                     // " 12" in five
        {20, "Note" + std::string(26, ' ')},              // 30
        {21, "  2.50"},
    };
    // Rows count from 1 but the vector from 0, hence the subtraction.
    for (const Case& c : cases) EXPECT_EQ(rows[static_cast<std::size_t>(c.row - 1)].value, c.value) << c.row;
}

namespace {

// Stands in for the printer and puts every call into one list, so that the tests can check the
// order of heads, styles, lines and page changes as well as their content.
class RecordingPrinter : public ProjectDataPrinter {
public:
    std::vector<std::string> out;
    // With these values a head of 6 lines and the 21 rows make 27, well within 50, so the plain
    // case stays on one page. A test changes them to force a break.
    int linesPerPage = 50, headLines = 6;
    int PrintPageHeader(int omit, const std::string& title, const std::string& h1, const std::string& h2,
                        const std::string& h3, const std::string& caption, int dateOrder) override
    {
        out.push_back("HEAD " + std::to_string(omit) + "|" + title + "|" + h1 + "|" + h2 + "|" + h3 + "|" + caption +
                      "|" + std::to_string(dateOrder));
        // The caller learns from this result how many lines of the page the head has used up.
        return headLines;
    }
    void SetPrinterFontStyle(int style) override { out.push_back("STYLE " + std::to_string(style)); }
    void PrintLine(const std::string& text) override { out.push_back(text); }
    void StartPrinterPage() override { out.push_back("PAGE"); }
    void EndPrinterDoc() override { out.push_back("END"); }
    int LinesPerPage() const override { return linesPerPage; }
};

} // namespace

TEST(ProjectDataTable, PrinterGetsTheHeadTheRowsAndTheProgress)
{
    Table tb;
    RecordingPrinter p;
    std::vector<int> steps;
    PrintToPrinter(p, Sample(), tb.s.RowLabels, "PROJECT DATA", 0, [&](int v) { steps.push_back(v); });
    // One head, one style change, 21 rows and the closing call make 24 entries; a page change
    // would add to them.
    ASSERT_EQ(p.out.size(), 1u + 1u + 21u + 1u);
    EXPECT_EQ(p.out[0], "HEAD 0|Title 1|Header A|Header B|Header C|PROJECT DATA|0");
    EXPECT_EQ(p.out[1], "STYLE 8");
    EXPECT_EQ(p.out[2], PrintRows(Sample(), tb.s.RowLabels)[0].label + "Title 1" + std::string(21, ' '));
    EXPECT_EQ(p.out.back(), "END");
    // The reported steps leave out 4, so they are not a plain running count.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 5, 6}));

    // The line after the table reaching the page length starts a new page with its head.
    RecordingPrinter shortPage;
    // The head takes 6 lines, so a single line after it already reaches the page length of 7.
    shortPage.linesPerPage = 7;
    PrintToPrinter(shortPage, Sample(), tb.s.RowLabels, "PROJECT DATA", 0);
    ASSERT_GE(shortPage.out.size(), 4u);
    // The entries are counted from the end, because the page changes between the rows come earlier
    // in the list and are not what is checked here.
    EXPECT_EQ(shortPage.out[shortPage.out.size() - 4], "PAGE");
    EXPECT_EQ(shortPage.out[shortPage.out.size() - 3].substr(0, 5), "HEAD ");
}

// Adds nothing to the folder fixture; it only gives the print file tests a suite name of their
// own.
class ProjectDataPrintFile : public ShellFolders {};

TEST_F(ProjectDataPrintFile, WritesTaggedLinesReplacingOrAppending)
{
    Table tb;
    // The result is the path of the written file, and an empty string reports failure. The third
    // argument chooses between replacing (false) and appending (true).
    std::string path = PrintToFile(state::Project.Path, "USER", false, Sample(), tb.s.RowLabels, "PROJECT DATA");
    ASSERT_EQ(path, project("USER"));
    std::string text = readFile(path);
    // A blank line, the title indented by 14 and another blank line come before the rows. In each
    // row @0: opens the label, @1: the value and @2: closes the line.
    std::string expectedStart = "\r\n" + std::string(14, ' ') + "PROJECT DATA\r\n\r\n@0:   01-Owner";
    EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart);
    EXPECT_NE(text.find("@1: 1 @2:\r\n"), std::string::npos);          // row 17
    EXPECT_NE(text.find("@1:  2.50@2:\r\n"), std::string::npos);       // row 21
    std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    // Three heading lines and 21 rows give 24 line ends.
    EXPECT_EQ(lines, 24u);

    // Appending repeats the whole output, heading included, so the file holds the same text twice.
    ASSERT_FALSE(PrintToFile(state::Project.Path, "USER", true, Sample(), tb.s.RowLabels, "PROJECT DATA").empty());
    EXPECT_EQ(readFile(path), text + text);
    // Replacing after the append has to shrink the file to one copy; overwriting without
    // truncating would leave the second copy behind.
    ASSERT_FALSE(PrintToFile(state::Project.Path, "USER", false, Sample(), tb.s.RowLabels, "PROJECT DATA").empty());
    EXPECT_EQ(readFile(path), text);
}

TEST_F(ProjectDataPrintFile, RefusesANameThatLeavesTheProjectFolder)
{
    Table tb;
    // A name may not contain a folder part, be empty or be the parent folder itself. Even
    // "sub/OUT", which would stay below the project folder, is refused.
    for (const char* name : {"../OUT", "sub/OUT", "", ".."})
        EXPECT_TRUE(PrintToFile(state::Project.Path, name, false, Sample(), tb.s.RowLabels, "T").empty()) << name;
    // "../OUT" would land here, one level above the project, so this checks that nothing was
    // written before the name was refused.
    EXPECT_FALSE(platform::FileExists(projects.file("OUT")));
    // A valid name in a folder that does not exist fails in the same way, with an empty path.
    EXPECT_TRUE(PrintToFile(state::Project.Path + "/missing", "USER", false, Sample(), tb.s.RowLabels, "T").empty());
}
