// The page header, the page breaks of a printed report, the current-printer seam and the report text file.
// Positions come from the recording printer's measure: a column of an s-point font is 12 * s twips wide and a
// line 24 * s twips high.
#include "printing_fixture.h"

#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/Printer.h"
#include "platform/Text.h"
#include "shell/Printing.h"
#include "state/Project.h"
#include "state/Settings.h"

using shell::OpenPrintFile;
using shell::PageHeaderTexts;
using shell::PrintLinesPerPage;
using shell::PrinterReport;

namespace {

double Col(int n, double size) { return (n - 1) * 12.0 * size; }
double LineH(double size) { return 24.0 * size; }

class PageHeader : public PrintingFolders {
protected:
    void SetUp() override
    {
        PrintingFolders::SetUp();
        folder = state::Project.Path;
        state::Project.Path = "/data/TOWER.prj"; // as the header prints it
        state::Settings.CompanyAddress = "  12 Quay Road  ";
        state::Settings.CompanyTelFax = " 555-0100 / 555-0101 ";
    }

    std::string inFolder(const std::string& name) const { return folder + "/" + name; }
    std::string folder; // a real project folder for the report files

    int16_t header(platform::RecordingPrinter& p, const std::string& caption = "PROJECT DATA", int16_t omit = 0,
                   int16_t dateOrder = 0)
    {
        int16_t pageLine = -1;
        shell::PrintPageHeader(p, pageLine, omit, "Tower A", "  Client: City  ", "Site: North", " Job 7 ", caption,
                        dateOrder);
        return pageLine;
    }

    static const platform::PrintedItem& run(const platform::RecordingPrinter& p, const std::string& text)
    {
        for (const auto& r : p.items())
            if (r.kind == platform::PrintedItem::Text && r.text == text) return r;
        ADD_FAILURE() << "no run \"" << text << "\"";
        static platform::PrintedItem none;
        return none;
    }
};

TEST_F(PageHeader, RunsFontsAndTabPositions)
{
    platform::RecordingPrinter p;
    EXPECT_EQ(header(p), 8);

    struct Expect {
        const char* text;
        double x, y, size;
        bool bold, italic;
    };
    // Line 0: one empty line in Courier New 10 (240 twips).
    const double y1 = LineH(10);                 // program, project and date; ends in style 3 (12 pt)
    const double y2 = y1 + LineH(12);            // company lines end in style 2 (16 pt)
    const double y3 = y2 + LineH(16);
    const double y4 = y3 + LineH(16);
    const double y5 = y4 + LineH(16) + LineH(8); // after the empty 8-point line
    const Expect expected[] = {
        {" VELQO Ver 2", 0, y1, 12, true, false},                         // style 1
        {"       /data/TOWER.prj", 12 * 144, y1, 10, true, false},         // size 10, style 1 otherwise
        {"  [Tower A]", 12 * 144 + 22 * 120, y1, 10, true, false},
        {"05-03-26", Col(54, 10), y1, 12, false, false},                   // tab 54 in 10 pt, then style 3
        {" Client: City", 0, y2, 14, false, true},                         // style 4, trimmed
        {"Stone & Steel Ltd", Col(30, 16), y2, 16, false, true},           // style 2, tab 30 in 16 pt
        {" Site: North", 0, y3, 14, false, true},
        {"12 Quay Road", Col(30, 16), y3, 16, false, true},
        {" Job 7", 0, y4, 14, false, true},
        {" Tel-Fax ", Col(17, 14), y4, 14, false, true},                   // tab 17 in style 4
        {"555-0100 / 555-0101", Col(30, 16), y4, 16, false, true},
        {"PROJECT DATA", Col(22, 14), y5, 14, false, false},               // (78 - 12) / 3 = 22, style 6
    };
    const auto runs = p.texts();
    ASSERT_EQ(runs.size(), std::size(expected));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Expect& e = expected[i];
        EXPECT_EQ(runs[i].text, e.text);
        EXPECT_DOUBLE_EQ(runs[i].x, e.x) << e.text;
        EXPECT_DOUBLE_EQ(runs[i].y, e.y) << e.text;
        EXPECT_DOUBLE_EQ(runs[i].font.size, e.size) << e.text;
        EXPECT_EQ(runs[i].font.bold, e.bold) << e.text;
        EXPECT_EQ(runs[i].font.italic, e.italic) << e.text;
        EXPECT_EQ(platform::Trim(runs[i].font.name), "Courier") << e.text;
        EXPECT_EQ(runs[i].page, 1);
    }
    // The header leaves the printer at the start of the line below the caption.
    EXPECT_DOUBLE_EQ(p.xTwips(), 0);
    EXPECT_DOUBLE_EQ(p.yTwips(), y5 + LineH(14));
}

TEST_F(PageHeader, LogoLinesAtTheTop)
{
    struct Case {
        int16_t logo;
        int16_t pageLine;
        double firstY;
    };
    for (const Case c : {Case{3, 10, 3 * LineH(10)}, Case{0, 8, LineH(10)}, Case{-2, 8, LineH(10)}}) {
        shell::PrintLogoLines = c.logo;
        platform::RecordingPrinter p;
        EXPECT_EQ(header(p), c.pageLine) << c.logo;
        EXPECT_DOUBLE_EQ(p.texts().at(0).y, c.firstY) << c.logo;
    }
}

TEST_F(PageHeader, CaptionColumn)
{
    struct Case {
        std::size_t length;
        int column;
    };
    // m = whole part of (78 - length) / 3, and 1 when that is below 1.
    for (const Case c : {Case{18, 20}, Case{1, 25}, Case{72, 2}, Case{75, 1}, Case{78, 1}, Case{120, 1}}) {
        platform::RecordingPrinter p;
        const std::string caption(c.length, 'C');
        header(p, caption);
        EXPECT_EQ(p.texts().back().text, caption);
        EXPECT_DOUBLE_EQ(p.texts().back().x, Col(c.column, 14)) << c.length;
    }
}

TEST_F(PageHeader, ProjectFolderDateOrderAndLabel)
{
    {
        platform::RecordingPrinter p;
        header(p, "X", -1, 2);
        for (const auto& r : p.texts()) EXPECT_EQ(r.text.find("TOWER.prj"), std::string::npos);
        EXPECT_DOUBLE_EQ(run(p, "  [Tower A]").x, 12 * 144);
        EXPECT_EQ(run(p, "03-05-26").font.size, 12);
    }
    {
        platform::RecordingPrinter p;
        header(p, "X", 1, 1);
        run(p, "       /data/TOWER.prj");
        run(p, "05-03-26");
    }
    {
        state::Settings.NonEnglishLanguage = 1;
        platform::RecordingPrinter p;
        header(p);
        const auto& label = run(p, "\x20\xE8\xEC\x2D\xF4\xF7\xF1\x20");
        EXPECT_EQ(label.codePage, 1255);
        EXPECT_DOUBLE_EQ(label.x, Col(17, 14));
    }
    EXPECT_EQ(shell::PrintDateText(QDate(2009, 12, 31), 0), "31-12-09");
    EXPECT_EQ(shell::PrintDateText(QDate(2000, 1, 2), 3), "01-02-00");
}

TEST_F(PageHeader, ALongProjectFolderPushesTheDateToTheNextLine)
{
    state::Project.Path = "/home/engineer/projects/2026/a-rather-long-folder/TOWER.prj";
    platform::RecordingPrinter p;
    header(p);
    const auto& date = run(p, "05-03-26");
    EXPECT_DOUBLE_EQ(date.x, Col(54, 10));
    EXPECT_DOUBLE_EQ(date.y, LineH(10) + LineH(10)); // the line ended in 10 points when the tab passed back
}

TEST_F(PageHeader, ReportBreaksPagesWhenTheCountReachesTheLinesPerPage)
{
    PrintLinesPerPage = 12; // the header takes 8: four body lines a page
    platform::RecordingPrinter p;
    PrinterReport report(p, PageHeaderTexts{0, "Tower A", "h1", "h2", "h3", "STEEL", 0});
    report.setPageTop([](platform::Printer& pr, int16_t& line) {
        shell::SetPrinterFontStyle(pr, 7);
        pr.printLine(std::string(50, ' ') + "Page " + std::to_string(pr.page()));
        ++line;
    });
    // With the page-number line the header part is 9 lines, leaving 3 body lines a page.
    for (int i = 1; i <= 7; ++i) report.printLine("row " + std::to_string(i));
    report.finish();

    EXPECT_EQ(p.documentsEnded(), 1);
    ASSERT_EQ(p.pagesInDocument(), 3);
    const int expectedRows[] = {3, 3, 1};
    int row = 0;
    for (int page = 1; page <= 3; ++page) {
        const auto runs = p.textsOnPage(page);
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.front().text, " VELQO Ver 2") << page;
        int rows = 0;
        bool pageNumber = false;
        for (const auto& r : runs) {
            if (r.text == std::string(50, ' ') + "Page " + std::to_string(page)) pageNumber = true;
            if (r.text.rfind("row ", 0) == 0) {
                ++rows;
                EXPECT_EQ(r.text, "row " + std::to_string(++row));
                EXPECT_DOUBLE_EQ(r.font.size, 8); // style 8: Courier 8 bold
                EXPECT_TRUE(r.font.bold);
            }
        }
        EXPECT_EQ(rows, expectedRows[page - 1]) << page;
        EXPECT_TRUE(pageNumber) << page;
    }
    EXPECT_EQ(report.pageLine(), 9 + 1);
}

TEST_F(PageHeader, APageLengthShorterThanTheHeaderStillPrintsEveryLineOnce)
{
    for (int16_t lines : {int16_t(0), int16_t(5), int16_t(8)}) {
        PrintLinesPerPage = lines;
        platform::RecordingPrinter p;
        PrinterReport report(p, PageHeaderTexts{});
        for (int i = 1; i <= 3; ++i) report.printLine("row");
        report.finish();
        EXPECT_EQ(p.pagesInDocument(), 3) << lines; // one row a page, never a page with a header alone
    }
    // keepTogether moves a block that does not fit, but a page without body lines takes any block.
    PrintLinesPerPage = 12;
    platform::RecordingPrinter p;
    PrinterReport report(p, PageHeaderTexts{});
    report.printLine("a");
    report.keepTogether(4); // 9 + 4 > 12: new page
    EXPECT_EQ(p.page(), 2);
    report.keepTogether(20); // nothing on this page yet: stays
    EXPECT_EQ(p.page(), 2);
    report.finish();
    // A report with no line at all still prints its header page.
    platform::RecordingPrinter empty;
    PrinterReport none(empty, PageHeaderTexts{});
    none.finish();
    EXPECT_EQ(empty.documentsEnded(), 1);
    EXPECT_FALSE(empty.texts().empty());
}

TEST_F(PageHeader, CurrentPrinterSeam)
{
    shell::SetCurrentPrinter(nullptr);
    try {
        shell::SetPrinterFontStyle(8);
        FAIL() << "no printer: an error is expected";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.code(), platform::ErrPrinter);
    }
    platform::RecordingPrinter outer, inner;
    {
        shell::ScopedCurrentPrinter use(outer);
        {
            shell::ScopedCurrentPrinter nested(inner);
            int16_t line = 0;
            shell::PrintPageHeader(line, 0, "T", "1", "2", "3", "C", 0);
            shell::StartPrinterPage();
            shell::EndPrinterDoc();
        }
        EXPECT_EQ(shell::CurrentPrinter(), &outer);
    }
    EXPECT_EQ(shell::CurrentPrinter(), nullptr);
    EXPECT_TRUE(outer.items().empty());
    EXPECT_EQ(inner.documentsEnded(), 1);
    EXPECT_EQ(inner.pagesInDocument(), 1); // the new page stayed empty
}

TEST_F(PageHeader, PrintFileIsAppendedToOrReplaced)
{
    const std::string path = inFolder("USER");
    writeFile(path, "old line\r\n");

    int16_t fileNo = 0, err = -1;
    OpenPrintFile(path, fileNo, 1, err);
    ASSERT_EQ(err, 0);
    EXPECT_GT(fileNo, 0);
    platform::PrintLine(fileNo, "appended");
    platform::Close(fileNo);
    EXPECT_EQ(readFile(path), "old line\r\nappended\r\n");

    OpenPrintFile(path, fileNo, 0, err);
    ASSERT_EQ(err, 0);
    platform::PrintLine(fileNo, "again");
    platform::Close(fileNo);
    EXPECT_EQ(readFile(path), "old line\r\nappended\r\nagain\r\n");

    // The number given is reused: what it had open is closed first.
    const int16_t given = fileNo;
    platform::OpenAppend(given, inFolder("other.txt"));
    OpenPrintFile(path, fileNo, 2, err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(fileNo, given);
    platform::PrintLine(fileNo, "fresh");
    platform::Close(fileNo);
    EXPECT_EQ(readFile(path), "fresh\r\n");

    // Mode 2 on a missing file, mode 1 on a missing file: both make it.
    for (int16_t mode : {int16_t(1), int16_t(2)}) {
        const std::string fresh = inFolder("new" + std::to_string(mode) + ".txt");
        fileNo = 0;
        OpenPrintFile(fresh, fileNo, mode, err);
        ASSERT_EQ(err, 0);
        platform::Close(fileNo);
        EXPECT_TRUE(platform::FileExists(fresh));
    }

    // Unknown modes and an empty path: Err 1 and nothing open; the file keeps its content.
    for (int16_t mode : {int16_t(3), int16_t(-1)}) {
        fileNo = 0;
        OpenPrintFile(path, fileNo, mode, err);
        EXPECT_EQ(err, 1);
        EXPECT_FALSE(platform::IsOpen(fileNo));
    }
    EXPECT_EQ(readFile(path), "fresh\r\n");
    fileNo = 7;
    platform::OpenAppend(7, inFolder("seven.txt"));
    OpenPrintFile("", fileNo, 1, err);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(fileNo, 7);
    EXPECT_TRUE(platform::IsOpen(7)); // untouched
    platform::Close(7);

    // A folder that does not exist: the open's own error reaches the caller.
    fileNo = 0;
    EXPECT_THROW(OpenPrintFile(inFolder("missing/USER"), fileNo, 2, err), platform::RuntimeError);
}

TEST_F(PageHeader, PrintFileNamesStayInsideTheirFolder)
{
    EXPECT_EQ(shell::PrintFilePath("/p/TOWER.prj", " USER "), "/p/TOWER.prj/USER");
    for (const char* bad : {"", "   ", "../USER", "a/b", "..", "a\\b"})
        EXPECT_EQ(shell::PrintFilePath("/p/TOWER.prj", bad), "") << bad;
}

} // namespace
