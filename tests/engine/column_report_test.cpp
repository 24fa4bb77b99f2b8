// The column group report engine: the bar-count list split, the member lines, the lines of the section and
// reinforcement blocks for a rectangle, a circle and a tee against their layouts, which blocks come in which
// order for each choice of sections (RTF and paper), the shared page of sections 3 and 4 on paper, sections cut
// short by unreadable files, the escaping of user texts and the file names of a group.
#include "columns/BarCounts.h"
#include "support/TestHost.h"
#include "columns/report/ColumnReport.h"

#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "state/Program.h"
#include "state/Settings.h"
#include "shell/Prompts.h"
#include "shell/rtf/RtfReader.h"
#include "shell/rtf/RtfWriter.h"
#include "tests/engine/TestSupport.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace columns::report;
using columns::ColumnGroupRecord;

namespace {

// Prompts whose texts name themselves: ReportPrompts(k) = "Rk", ReportPrompts2(k) = "Sk", state::Prompts.Global(k) = "Gk".
ReportTexts StubTexts()
{
    ReportTexts t;
    t.report.assign(46, "");
    for (int k = 1; k <= 45; ++k) t.report[std::size_t(k)] = "R" + std::to_string(k);
    t.report2.assign(51, "");
    for (int k = 1; k <= 50; ++k) t.report2[std::size_t(k)] = "S" + std::to_string(k);
    t.global.assign(121, "");
    for (int k = 1; k <= 120; ++k) t.global[std::size_t(k)] = "G" + std::to_string(k);
    t.own.assign(OwnLineCount + 1, "");
    return t;
}

ColumnGroupRecord Group(int shape)
{
    ColumnGroupRecord g;
    g.Flag = "1";
    g.GroupName = "C1";
    g.Designed = -1;
    g.Shape = int16_t(shape);
    g.DimA = 40;
    g.DimB = 60;
    g.DimC = 15;
    g.DimD = 20;
    g.DimE = 10;
    g.Length = 300;
    g.Pu = 123.456f;
    g.MuxMin = 2.5f;
    g.MuxMax = 12345.6f;   // wider than " ####.##": loses its leading digit
    g.ColumnCount = 3;
    g.MemberNames = "C1,C2,C3";
    g.Pd = 245000;   // kg
    g.Md = 0;
    g.MainBarNo = 7;
    g.MainBarCount = 12.5f;
    g.MainSteelType = 2;
    g.MainBarDiameter = 16;
    g.MainBarLength = 345;
    g.StirrupKinds = 2;
    g.StirrupSteelType = 1;
    g.StirrupBarNo = {8, 9, 0};
    g.StirrupCount = {13.5f, 4, 0};
    g.StirrupDiameter = {8, 10, 0};
    g.StirrupLength = {180, 95.5f, 0};
    g.StirrupSpacing = {14.99995f, 99, 99};
    auto& s = g.GroupSettings;
    s.KFactor = 1;
    s.Braced = 2;
    s.Bd = 0.6f;
    s.MaxConcStress = 0.85f;
    s.Fc = 250;
    s.Fy = {3600, 2400};
    for (std::size_t k = 0; k < 7; ++k) s.RedFactor[k] = 20 + float(k);
    s.Bars[0] = "4,4";
    s.Bars[2] = "2,4,4";
    return g;
}

ReportJob Job(const ColumnGroupRecord& g)
{
    ReportJob job;
    job.texts = StubTexts();
    job.group = g;
    job.groupName = platform::Trim(g.GroupName);
    job.project.companyName = "ACME";
    job.project.titleLines[2] = "Tower";
    job.project.titleLines[4] = "  Plot 7  ";
    job.project.titleLines[5] = "Main St ";
    job.project.reportLine = "REF-1";
    return job;
}

std::string Blanks(int n) { return std::string(std::size_t(n), ' '); }

} // namespace

TEST(ColumnBarCounts, ListsSplitIntoCountsAndTotals)
{
    struct Case {
        std::string list;
        std::vector<int> counts;
        int total;
        std::string trimmed;
    } cases[] = {
        {"2,4,4", {2, 4, 4}, 10, "2,4,4"},
        {"3,2,3", {3, 2, 3}, 8, "3,2,3"},
        {"  4  ", {4}, 4, "4"},
        {"2,,4", {2, 0, 4}, 6, "2,,4"},
        {"2,3,", {2, 3}, 5, "2,3,"},
        {",3", {0, 3}, 3, ",3"},
        {"2.5, 3.5 ,x", {2, 4, 0}, 6, "2.5, 3.5 ,x"},   // halves to even; a text reads as 0
        {"", {}, 0, ""},
        {"   ", {}, 0, ""},
    };
    for (Case& c : cases) {
        std::string list = c.list;
        const columns::BarCounts r = columns::SplitBarCounts(list);
        EXPECT_EQ(r.counts, c.counts) << c.list;
        EXPECT_EQ(r.total, c.total) << c.list;
        EXPECT_EQ(list, c.trimmed) << c.list;
    }
}

TEST(ColumnReportLines, MemberNamesBreakAtTheFirstCommaFromCharacter38)
{
    const std::string s38 = std::string(37, 'A') + "B";
    // 50 characters whose first comma at or after character 38 is character 41.
    const std::string s50 = std::string(20, 'A') + "," + std::string(19, 'B') + "," + std::string(9, 'C');
    ASSERT_EQ(s50.size(), 50u);
    const std::string s60 = std::string(60, 'D');
    // Two breaks: a remainder longer than 38 with a comma at its character 39 gives three lines.
    const std::string r = std::string(38, 'F') + "," + "GG";
    const std::string three = std::string(40, 'E') + "," + r;
    struct Case {
        std::string names;
        std::vector<std::string> lines;
    } cases[] = {
        {s38, {s38}},
        {"  " + s38 + "  ", {s38}},
        {s50, {s50.substr(0, 41), s50.substr(41)}},
        {s60, {s60.substr(0, 38), s60.substr(38)}},
        {three, {three.substr(0, 41), r.substr(0, 39), "GG"}},
        {"", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(MemberLines(c.names), c.lines) << c.names;
    EXPECT_EQ(MemberLines(s50)[0].size(), 41u);
    EXPECT_EQ(MemberLines(s50)[1].size(), 9u);
}

TEST(ColumnReportLines, TitlePageHeaderAndGeneralDataFillTheirFields)
{
    const ReportJob job = Job(Group(1));
    const std::vector<std::string> title = TitlePageLines(job);
    ASSERT_EQ(title.size(), 12u);
    EXPECT_EQ(title[0], " R12" + Blanks(17) + " ACME" + Blanks(48));
    EXPECT_EQ(title[0].size(), 74u);
    EXPECT_EQ(title[3], "");
    EXPECT_EQ(title[4], "");
    EXPECT_EQ(title[7], " R17" + Blanks(17) + " Plot 7 / Main St" + Blanks(36));
    const std::vector<std::string> head = HeaderLines(job);
    ASSERT_EQ(head.size(), 3u);
    EXPECT_EQ(head[0], "G79" + Blanks(17) + "Tower" + Blanks(25));
    EXPECT_EQ(head[1], "G80" + Blanks(17) + "REF-1" + Blanks(25));
    EXPECT_EQ(head[2], "G102" + Blanks(16) + "C1" + Blanks(18));
    const std::vector<std::string> data = GeneralDataLines(job);
    ASSERT_EQ(data.size(), 4u);
    EXPECT_EQ(data[0], Field("========== R3 ==========", 42));
    // fc 250 in " ######": a blank, then 250 right-aligned in six places.
    EXPECT_EQ(data[1], "G73         : " + Blanks(8) + "R25 " + "    250");
    EXPECT_EQ(data[2], "G74         : " + Blanks(8) + "   3600" + "   (kg/cm^2)   ");
    EXPECT_EQ(data[3], "G75      : " + Blanks(11) + "   2400" + "   (kg/cm^2)   ");
    EXPECT_EQ(NotesHeading(job), " R23" + Blanks(9));
    EXPECT_EQ(SheetHeading(job), " R8 ..." + Blanks(24));
}

TEST(ColumnReportLines, SectionLinesOfARectangleACircleAndATee)
{
    const std::string left31 = Blanks(31);
    const std::string length = "S20" + Blanks(12) + "  300.0 ";
    const std::string pu = "S21" + Blanks(12) + "  123.45";          // cut, not rounded
    const std::string muMin = "S36" + Blanks(12) + "    2.50";
    const std::string muMax = "S37" + Blanks(12) + " 2345.60";       // 12345.6: the leading digit is lost
    const std::string a = " a  :   " + std::string("   40.0 ");
    struct Case {
        int shape;
        std::vector<std::string> dimsRows;   // rows 6..10, the left parts
        std::string reduction;
    } cases[] = {
        {1, {a, " b  :      60.0 " + Blanks(15), left31, left31, left31}, " 20.00"},
        {0, {a, " b  :      60.0 " + Blanks(15), left31, left31, left31}, " 20.00"},   // shape 0 read as 1
        {2, {a, left31, left31, left31, left31}, " 21.00"},
        {3,
         {a, " b  :      60.0 " + Blanks(15), " c  :      15.0 " + Blanks(15), " d  :      20.0 " + Blanks(15),
          " e  :      10.0 " + Blanks(15)},
         " 22.00"},
    };
    for (const Case& c : cases) {
        const DimensionsSection d = DimensionsLines(Job(Group(c.shape)));
        EXPECT_EQ(d.title, Field("R31", 52));
        EXPECT_EQ(d.groupName, "C1" + Blanks(15));
        ASSERT_EQ(d.body.size(), 16u) << c.shape;
        EXPECT_EQ(d.body[0].text(), Blanks(10) + "(cm)  ");
        EXPECT_EQ(d.body[1].text(), c.dimsRows[0]) << c.shape;
        const std::string rights[] = {length, pu, muMin, muMax};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(d.body[std::size_t(2 + k)].left, c.dimsRows[std::size_t(1 + k)]) << c.shape << " row " << 7 + k;
            EXPECT_EQ(d.body[std::size_t(2 + k)].left.size(), 31u);
            EXPECT_EQ(d.body[std::size_t(2 + k)].right, rights[k]) << c.shape << " row " << 7 + k;
        }
        EXPECT_EQ(d.body[6].text(), Field("R36", 32) + "  1.00");
        EXPECT_EQ(d.body[7].text(), Field("R37", 32) + Field("R42", 12));   // unbraced
        EXPECT_EQ(d.body[8].text(), Field("R38", 32) + "  0.60");
        EXPECT_EQ(d.body[9].text(), Field("R39", 49) + "  0.85");
        EXPECT_EQ(d.body[10].text(), Field("R40", 49) + c.reduction) << c.shape;
        EXPECT_EQ(d.body[11].text(), Field("S45", 20));   // curvature 0 read as 1
        EXPECT_EQ(d.body[12].text(), Blanks(20));         // no lateral load
        EXPECT_EQ(d.body[13].text(), "");
        EXPECT_EQ(d.body[14].text(), Field("S19", 15) + "    3   ");
        EXPECT_EQ(d.body[15].text(), "C1,C2,C3");
    }
    // Braced, double curvature, lateral load.
    ColumnGroupRecord g = Group(1);
    g.GroupSettings.Braced = 0;
    g.CurvatureOption = 2;
    g.LateralLoad = 1;
    const DimensionsSection d = DimensionsLines(Job(g));
    EXPECT_EQ(d.body[7].text(), Field("R37", 32) + Field("R41", 12));
    EXPECT_EQ(d.body[11].text(), Field("S46", 20));
    EXPECT_EQ(d.body[12].text(), Field("S47", 20));
}

TEST(ColumnReportLines, ReinforcementTablesBarCountsAndTieSets)
{
    ColumnGroupRecord tee = Group(3);
    const ReinforcementSection r = ReinforcementLines(Job(tee));
    EXPECT_EQ(r.title, Field("R33", 52));
    ASSERT_EQ(r.dimensions.size(), 5u);
    EXPECT_EQ(r.dimensions[4], " e  :      10.0 ");
    const std::vector<std::string> body = {
        "",
        Field("S24", 20),
        Field("S27", 15) + "  245.00",   // Pd 245 000 kg = 245 t; Md 0 leaves its line out
        "",
        Field("S25", 20),
        Field("S29", 7) + Field("S30", 9) + Field("S32", 9) + Field("S33", 9) + Field("S31", 10),
        // mark 7, count 12.5 -> 12 (halves to even), 16 mm, 345 cm, steel 2
        "   7   " + std::string("   12    ") + "   16.0  " + "  345.0  " + "    2    ",
        "",
        Field("R35", 26),
        Field("R43", 7) + Field("R44", 9),
        "-----  " + std::string("-------  "),
        // "2,4,4" from the last layer down
        "   3   " + std::string("    4    "),
        "   2   " + std::string("    4    "),
        "   1   " + std::string("    2    "),
        Field("S26", 20),
        Field("S31", 11) + Field("S34", 9) + Field("S35", 11) + Field("S29", 7) + Field("S30", 9) + Field("S32", 9) +
            Field("S33", 9),
    };
    EXPECT_EQ(r.body, body);
    // steel 1, spacing 14.99995 -> 15.0, two sets
    EXPECT_EQ(r.stirrupValues, "     1     " + std::string("   15.0  ") + "     2    ");
    const std::vector<std::string> sets = {
        "    8  " + std::string("   14    ") + "    8.0  " + "  180.0  ",   // 13.5 ties -> 14
        "    9  " + std::string("    4    ") + "   10.0  " + "   95.5  ",
    };
    EXPECT_EQ(r.stirrupSets, sets);

    // A rectangle: "4,4", a moment, a spacing of 12.3 shown as 12.0, no stirrup sets.
    ColumnGroupRecord rect = Group(1);
    rect.Md = 1234567;   // kg.cm = 12.34567 t.m
    rect.MainBarCount = 13.5f;
    rect.StirrupSpacing[0] = 12.3f;
    rect.StirrupKinds = 0;
    const ReinforcementSection q = ReinforcementLines(Job(rect));
    ASSERT_EQ(q.dimensions.size(), 2u);
    EXPECT_EQ(q.body[3], Field("S28", 15) + "   12.34");
    EXPECT_EQ(q.body[7], "   7   " + std::string("   14    ") + "   16.0  " + "  345.0  " + "    2    ");
    EXPECT_EQ(q.body[12], "   2   " + std::string("    4    "));
    EXPECT_EQ(q.body[13], "   1   " + std::string("    4    "));
    EXPECT_EQ(q.stirrupValues, "     1     " + std::string("   12.0  ") + "     0    ");
    EXPECT_TRUE(q.stirrupSets.empty());
    // A circle lists the a row only, and an empty bar list gives no count lines.
    ColumnGroupRecord circle = Group(2);
    circle.GroupSettings.Bars[1] = "";
    const ReinforcementSection c = ReinforcementLines(Job(circle));
    ASSERT_EQ(c.dimensions.size(), 1u);
    EXPECT_EQ(c.body[10], "-----  " + std::string("-------  "));
    EXPECT_EQ(c.body[11], Field("S26", 20));
}

namespace {

// A project with a notes file and a calculation sheet of three lines each.
struct Files {
    testsupport::TempFolder dir;
    std::string notes = dir.path() + "/ClGrpRp.txt";
    std::string sheet = dir.path() + "/GROUND_ClGrp_C1.Analy";
    Files()
    {
        std::ofstream(notes, std::ios::binary) << "note one\r\nnote {two}\r\nnote \\three\r\n";
        std::ofstream(sheet, std::ios::binary) << "sheet one\r\n\r\nsheet three\r\n";
    }
};

SectionFlags Ticks(std::initializer_list<int> ks)
{
    SectionFlags f{};
    for (int k : ks) f[std::size_t(k)] = true;
    return f;
}

// The blocks of a run in order: T title page, H page header, G general data, 3 and 4 the sections, 5 the sheet,
// | a break.
std::string Token(const std::string& text)
{
    if (text.rfind(" R12", 0) == 0) return "T";
    if (text.rfind("G79", 0) == 0) return "H";
    if (text.rfind("==========", 0) == 0) return "G";
    if (text.rfind("R31", 0) == 0) return "3";
    if (text.rfind("R33", 0) == 0) return "4";
    if (text.rfind(" R8 ...", 0) == 0) return "5";
    return "";
}

std::string RtfBlocks(const shell::rtf::Document& doc)
{
    std::string out;
    for (const shell::rtf::Paragraph& p : doc.paragraphs) {
        const std::string text = p.plainText().toStdString();
        if (text == " " && p.format.leftIndent == 0) out += "|";
        out += Token(text);
    }
    return out;
}

std::string PaperBlocks(const platform::RecordingPrinter& printer)
{
    std::string out;
    int page = 1;
    for (const platform::PrintedItem& it : printer.texts()) {
        if (it.page != page) {
            out += "|";
            page = it.page;
        }
        out += Token(it.text);
    }
    return out;
}

} // namespace

TEST(ColumnReportComposition, BlocksPerChoiceOfSectionsInRtfAndOnPaper)
{
    Files files;
    ReportJob job = Job(Group(1));
    job.notesPath = files.notes;
    job.sheetPath = files.sheet;
    struct Case {
        std::initializer_list<int> ticks;
        std::string rtf, paper;
    } cases[] = {
        {{}, "", ""},
        {{1}, "T", "T"},
        {{2}, "HG", "HG"},
        {{1, 2}, "TG", "TG"},
        {{3}, "H3", "H3"},
        {{4}, "H4", "H4"},
        {{3, 4}, "H34", "H34"},
        {{5}, "5", "5"},
        {{2, 4}, "HG|4", "HG|H4"},          // the header once in RTF, on every page on paper
        {{1, 3, 5}, "T|H3|5", "T|H3|5"},
        {{1, 2, 3, 4, 5}, "TG|H34|5", "TG|H34|5"},
    };
    for (const Case& c : cases) {
        const SectionFlags s = Ticks(c.ticks);
        shell::rtf::Document doc;
        const ReportOutcome o = WriteColumnRtfReport(job, s, doc);
        EXPECT_TRUE(o.failedSections.empty());
        EXPECT_EQ(RtfBlocks(doc), c.rtf) << c.paper;
        platform::RecordingPrinter printer;
        PrintColumnReport(job, s, printer);
        EXPECT_EQ(PaperBlocks(printer), c.paper) << c.paper;
        // An empty report prints nothing at all; any other is one document.
        EXPECT_EQ(printer.documentsEnded(), c.paper.empty() ? 0 : 1) << c.paper;
        if (c.paper.empty()) { EXPECT_TRUE(printer.items().empty()); }
    }
}

TEST(ColumnReportComposition, SectionsThreeAndFourShareAPageElevenCentimetresApart)
{
    Files files;
    ReportJob job = Job(Group(3));
    job.shapePicture = QImage(49, 43, QImage::Format_RGB32);
    job.shapePicture.fill(Qt::white);
    job.shapePicture.setDotsPerMeterX(3780);
    job.shapePicture.setDotsPerMeterY(3780);
    const auto titleOf = [](const platform::RecordingPrinter& p, const std::string& start) {
        for (const platform::PrintedItem& it : p.texts())
            if (it.text.rfind(start, 0) == 0) return it;
        return platform::PrintedItem{};
    };
    constexpr double cm = 1440 / 2.54;
    platform::RecordingPrinter both;
    PrintColumnReport(job, Ticks({3, 4}), both);
    EXPECT_EQ(both.pagesInDocument(), 1);
    const platform::PrintedItem t3 = titleOf(both, "R31");
    const platform::PrintedItem t4 = titleOf(both, "R33");
    EXPECT_NEAR(t3.y, 3.5 * cm, 1);
    EXPECT_NEAR(t3.x, 3.0 * cm, 1);
    EXPECT_EQ(t3.font.size, 14);   // the header's size
    EXPECT_NEAR(t4.y, 14.5 * cm, 1);
    EXPECT_EQ(t4.font.size, 11);   // section 3's size
    EXPECT_TRUE(t4.font.bold);
    // The two pictures at their own size: at the margin for section 3, 2 cm in for section 4.
    std::vector<platform::PrintedItem> pictures;
    for (const platform::PrintedItem& it : both.items())
        if (it.kind == platform::PrintedItem::Picture) pictures.push_back(it);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_NEAR(pictures[0].x, 1.5 * cm, 1);
    EXPECT_NEAR(pictures[1].x, 3.5 * cm, 1);
    for (const platform::PrintedItem& p : pictures) {
        EXPECT_NEAR(p.x2 - p.x, 735, 2);
        EXPECT_NEAR(p.y2 - p.y, 645, 2);
    }
    // The dimension rows of section 4 stand right of the picture from its top.
    const platform::PrintedItem row = titleOf(both, " a  :  ");
    EXPECT_NEAR(row.x, 1.5 * cm, 1);   // section 3's first row is at the margin
    // Section 4 alone starts at 3.5 cm in 14 pt; its stirrup sets stand under each other.
    platform::RecordingPrinter alone;
    PrintColumnReport(job, Ticks({4}), alone);
    const platform::PrintedItem t = titleOf(alone, "R33");
    EXPECT_NEAR(t.y, 3.5 * cm, 1);
    EXPECT_EQ(t.font.size, 14);
    const platform::PrintedItem set1 = titleOf(alone, "    8  ");
    const platform::PrintedItem set2 = titleOf(alone, "    9  ");
    const platform::PrintedItem values = titleOf(alone, "     1     ");
    EXPECT_NEAR(set1.x, values.x + values.width, 1);
    EXPECT_NEAR(set2.x, set1.x, 1);
    EXPECT_NEAR(set1.y, values.y, 1);
    EXPECT_GT(set2.y, set1.y);
}

TEST(ColumnReportComposition, RtfPicturesNotesAndSheetLines)
{
    Files files;
    ReportJob job = Job(Group(2));
    job.notesPath = files.notes;
    job.sheetPath = files.sheet;
    job.groupName = "C{1}";
    job.project.companyName = "A\\B {C}";
    job.shapePicture = QImage(49, 43, QImage::Format_RGB32);
    job.shapePicture.fill(Qt::white);
    shell::rtf::Document doc;
    WriteColumnRtfReport(job, AllSections(), doc);
    int pictures = 0;
    for (const shell::rtf::Paragraph& p : doc.paragraphs)
        for (const shell::rtf::Run& r : p.runs)
            if (r.isPicture()) {
                ++pictures;
                EXPECT_EQ(r.picture->shownWidth(), 735);
                EXPECT_EQ(r.picture->shownHeight(), 645);
            }
    EXPECT_EQ(pictures, 2);
    // Every text bold; the notes at 10 pt indented 1701 twips; the empty sheet line kept empty.
    bool notes = false, emptySheetLine = false;
    for (std::size_t i = 0; i < doc.paragraphs.size(); ++i) {
        const shell::rtf::Paragraph& p = doc.paragraphs[i];
        for (const shell::rtf::Run& r : p.runs)
            if (!r.isPicture()) { EXPECT_TRUE(r.format.bold) << r.text.toStdString(); }
        const QString t = p.plainText();
        if (t == "note {two}") {
            notes = true;
            EXPECT_NEAR(p.format.leftIndent, 1701, 0.6);
            EXPECT_EQ(p.runs[0].format.pointSize, 10);
        }
        if (t == "sheet one") emptySheetLine = doc.paragraphs[i + 1].plainText().isEmpty();
    }
    EXPECT_TRUE(notes);
    EXPECT_TRUE(emptySheetLine);
    // Line 25 of section 4 continues with stirrup set 1 in one paragraph.
    bool joined = false;
    for (const shell::rtf::Paragraph& p : doc.paragraphs)
        if (p.plainText().startsWith("     1     ")) joined = p.plainText().contains("    8  ");
    EXPECT_TRUE(joined);
    // User texts survive the RTF file: escaped on writing, read back unchanged.
    const std::string bytes = shell::rtf::Write(doc);
    EXPECT_EQ(bytes.find("C{1}"), std::string::npos);
    testsupport::TempFolder out;
    ASSERT_TRUE(shell::rtf::SaveFile(out.path() + "/r.rtf", doc));
    shell::rtf::Document back;
    ASSERT_TRUE(shell::rtf::LoadFile(out.path() + "/r.rtf", back));
    const QString text = back.plainText();
    EXPECT_TRUE(text.contains("C{1}"));
    EXPECT_TRUE(text.contains("A\\B {C}"));
    EXPECT_TRUE(text.contains("note \\three"));
}

TEST(ColumnReportComposition, ASectionThatCannotReadItsFileIsCutShortAndTheNextOneRuns)
{
    testsupport::TempFolder dir;
    // A notes "file" and a sheet that are folders: they exist but cannot be read.
    std::filesystem::create_directories(dir.path() + "/ClGrpRp.txt");
    std::filesystem::create_directories(dir.path() + "/C1.Analy");
    ReportJob job = Job(Group(1));
    job.notesPath = dir.path() + "/ClGrpRp.txt";
    job.sheetPath = dir.path() + "/C1.Analy";
    shell::rtf::Document doc;
    ReportOutcome o = WriteColumnRtfReport(job, Ticks({2, 3, 5}), doc);
    EXPECT_EQ(o.failedSections, (std::vector<int>{2, 5}));
    EXPECT_EQ(RtfBlocks(doc), "HG|3|");
    platform::RecordingPrinter printer;
    o = PrintColumnReport(job, Ticks({2, 3, 5}), printer);
    EXPECT_EQ(o.failedSections, (std::vector<int>{2, 5}));
    EXPECT_EQ(PaperBlocks(printer), "HG|H3");
    // Missing files are no failure: the notes and the sheet are simply left out.
    job.notesPath = dir.path() + "/none.txt";
    job.sheetPath = dir.path() + "/none.Analy";
    o = WriteColumnRtfReport(job, Ticks({2, 5}), doc);
    EXPECT_TRUE(o.failedSections.empty());
}

// The report is printed but the printer cannot finish the document: the user hears the prompt file's text.
TEST(ColumnReportComposition, APrintoutThePrinterCannotFinishIsTold)
{
    struct PrinterFailingAtTheEnd : platform::RecordingPrinter {
        void deviceEndDocument() override { throw platform::RuntimeError(platform::ErrPrinter, "printer"); }
    };
    const std::string keepProgram = state::Program.Path, keepLanguage = state::Settings.LanguageName;
    state::Program.Path = std::string(VELQO_SOURCE_DIR) + "/data";
    state::Settings.LanguageName = "English";
    TestHost host;
    std::vector<std::string>& told = host.told;

    platform::RecordingPrinter good;
    PrintColumnReport(Job(Group(1)), Ticks({3}), good);
    EXPECT_TRUE(told.empty());
    PrinterFailingAtTheEnd printer;
    const ReportOutcome o = PrintColumnReport(Job(Group(1)), Ticks({3}), printer);
    EXPECT_TRUE(o.failedSections.empty());
    const std::string text = shell::PromptLine("GNRL", 1407);
    EXPECT_EQ(told, std::vector<std::string>{text});

    state::Program.Path = keepProgram;
    state::Settings.LanguageName = keepLanguage;
    EXPECT_FALSE(platform::Trim(text).empty());
}

TEST(ColumnReportFiles, NamesOfAGroupStayInTheWorkFolder)
{
    EXPECT_EQ(GroupFilePath("/p", "GROUND ", " C1 ", false, ".rtf"), "/p/TMPDIR/GROUND_ClGrp_C1.rtf");
    EXPECT_EQ(GroupFilePath("/p", "GROUND", "C1", true, ".Analy"), "/p/TMPDIR/FtClGrp_C1.Analy");
    for (const char* bad : {"../x", "a/b", "a\\b", "", "  "})
        EXPECT_EQ(GroupFilePath("/p", "GROUND", bad, false, ".rtf"), "") << bad;
    // A slab name with a separator cannot lead out either.
    const std::string p = GroupFilePath("/p", "../up", "C1", false, ".rtf");
    EXPECT_EQ(p.rfind("/p/TMPDIR/", 0), 0u);
    EXPECT_EQ(p.find('/', 10), std::string::npos);
    EXPECT_EQ(NotesFilePath("/p", false), "/p/ClGrpRp.txt");
    EXPECT_EQ(NotesFilePath("/p", true), "/p/FClGrpRp.txt");
}
