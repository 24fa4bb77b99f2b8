// The foundation report: composition of the section groups and their breaks on paper and in RTF, the fixed-width
// lines of the dimension and reinforcement sections, and the places of the sketch and the column icons.
#include "shell_fixture.h"

#include "BASEDLL/Formatting.h"
#include "columns/ColumnFiles.h"
#include "columns/ColumnGroupRecord.h"
#include "foundations/FootingGroups.h"
#include "foundations/report/FootingReport.h"
#include "platform/Paths.h"
#include "platform/Printer.h"
#include "shell/rtf/RtfReader.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Program.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace foundations;
using namespace foundations::report;

namespace {

FootingGroupRecord Group(const std::string& name, int type)
{
    FootingGroupRecord g = FootingGroupRecord::decode(platform::Record(FootingGroupLength));
    g.UsedFlag = "1";
    g.GroupName = name;
    g.FootingType = static_cast<int16_t>(type);
    g.Repetitions = 3;
    g.DesignedFlag = -1;
    g.FootingDF = 150;
    g.FootingH = 50;
    g.FootingA = 210;
    g.FootingB = 230;
    g.Footingd = 10;
    g.Pu = 85.5f;
    g.MuxPu2 = 2.25f;
    g.Muy = 1.5f;
    g.ColumnShapes = {1, 2};
    g.ColumnDimA = {40, 50};
    g.ColumnDimB = {60, 0};
    g.Settings.BearingCapacity = 2.567f;
    g.Settings.ConcreteFc = 250;
    g.Settings.SteelFy = {3600, 2400};
    return g;
}

ReportTexts Texts()
{
    ReportTexts t;
    t.form.assign(36, std::string());
    t.report.assign(61, std::string());
    t.form[2] = "Title page";
    t.form[3] = "GENMARK";
    t.form[8] = "CALCMARK";
    t.form[12] = "TITLEMARK";
    t.form[23] = "Notes";
    t.form[31] = "DIMSMARK";
    t.form[33] = "REINFMARK";
    t.report[19] = "Repetitions";
    t.report[21] = "Pu (t) :";
    t.report[22] = "Mu (t.m)";
    t.report[23] = "Mux (t.m) :";
    t.report[25] = "Reinforcement";
    t.report[29] = "Mark";
    t.report[30] = "Quantity";
    t.report[31] = "Steel type";
    t.report[32] = "Diameter (mm)";
    t.report[33] = "Length (cm)";
    t.report[34] = "Spacing (cm)";
    t.report[36] = "Soil stress";
    t.report[38] = "Muy (t.m) :";
    t.report[45] = "As calc";
    t.report[46] = "Isolated footing";
    t.report[47] = "Combined footing";
    t.report[48] = "Pile footing";
    return t;
}

SectionSet Ticks(std::initializer_list<int> on)
{
    SectionSet s{};
    for (int i : on) s[static_cast<std::size_t>(i)] = true;
    return s;
}

std::string S(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

QImage Box(int wTw, int hTw)
{
    QImage img(wTw / 15, hTw / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    return img;
}

std::string Token(const std::string& text)
{
    for (auto [mark, tok] : {std::pair{"TITLEMARK", "T"}, {"HEADMARK", "H"}, {"GENMARK", "G"}, {"DIMSMARK", "D"},
                             {"REINFMARK", "R"}, {"CALCMARK", "C"}})
        if (text.find(mark) != std::string::npos) return tok;
    return {};
}

} // namespace

class FoundationReport : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        std::filesystem::create_directories(project("TMPDIR"));
        state::Prompts.Global[79] = "HEADMARK";
        state::Prompts.Global[80] = "Reference";
        state::Prompts.Global[22] = "Foundation";
        job.projectFolder = state::Project.Path;
        job.groupRecNo = 1;
        job.texts = Texts();
        job.pictures.footing = Box(4140, 3915);
        job.pictures.column1 = Box(735, 615);
        job.pictures.column2 = Box(735, 615);
    }
    void put(const std::vector<FootingGroupRecord>& groups)
    {
        std::vector<platform::Record> recs;
        for (const auto& g : groups) recs.push_back(g.toRecord());
        writeRecords(project("FootsGRP.Dat"), FootingGroupLength, recs);
    }
    // The blocks of a printed report in order, "|" where a new page begins.
    std::string printed(const SectionSet& on, platform::RecordingPrinter& pr)
    {
        PrintFootReport(job, on, pr);
        std::string seq;
        int page = 1;
        for (const platform::PrintedItem& it : pr.texts()) {
            const std::string tok = Token(it.text);
            if (tok.empty()) continue;
            if (it.page != page) {
                seq += "| ";
                page = it.page;
            }
            seq += tok + " ";
        }
        return seq;
    }
    std::string inRtf(const SectionSet& on, shell::rtf::Document& doc)
    {
        WriteRtfReport(job, on, doc);
        std::string seq;
        for (const shell::rtf::Paragraph& p : doc.paragraphs) {
            const std::string text = p.plainText().toStdString();
            if (text == " " && p.format.leftIndent == 0) seq += "| ";
            const std::string tok = Token(text);
            if (!tok.empty()) seq += tok + " ";
        }
        return seq;
    }
    std::vector<std::string> rtfLines(const SectionSet& on)
    {
        shell::rtf::Document doc;
        WriteRtfReport(job, on, doc);
        std::vector<std::string> lines;
        for (const shell::rtf::Paragraph& p : doc.paragraphs) lines.push_back(p.plainText().toStdString());
        return lines;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& l)
    {
        for (const auto& x : lines)
            if (x == l) return true;
        return false;
    }
    ReportJob job;
};

// The section groups and their breaks: a new page between groups and before the reinforcement on paper, one
// blank line between groups in RTF (with the head written once there), for every footing type.
TEST_F(FoundationReport, SectionGroupsAndBreaksForEachTickSetAndType)
{
    writeFile(project("TMPDIR/FtGrp_G1.Analy"), "sheet line\r\n");
    struct Case {
        std::initializer_list<int> ticks;
        const char* paper;
        const char* rtf;
    };
    const Case cases[] = {
        {{}, "", ""},
        {{1}, "T ", "T "},
        {{2}, "H G ", "H G "},
        {{1, 2}, "T G ", "T G "},
        {{3}, "H D ", "H D "},
        {{4}, "H R ", "H R "},
        {{3, 4}, "H D | H R ", "H D R "},
        {{5}, "C ", "C "},
        {{1, 3}, "T | H D ", "T | H D "},
        {{2, 3}, "H G | H D ", "H G | D "},
        {{2, 5}, "H G | C ", "H G | C "},
        {{1, 2, 3, 4, 5}, "T G | H D | H R | C ", "T G | H D R | C "},
    };
    for (int type : {0, 1, 2, 3}) {
        put({Group("G1", type)});
        for (const Case& c : cases) {
            platform::RecordingPrinter pr;
            shell::rtf::Document doc;
            const SectionSet on = Ticks(c.ticks);
            const std::string paper = c.paper, rtfSeq = c.rtf;
            EXPECT_EQ(printed(on, pr), paper) << "type " << type << " case " << c.paper;
            EXPECT_EQ(inRtf(on, doc), rtfSeq) << "type " << type << " case " << c.rtf;
        }
    }
}

// A type without a layout (strip footing) still gets its head and counts as written: the sheet follows a break.
TEST_F(FoundationReport, AnUnknownTypeGetsTheHeadAndTheSheetAfterABreak)
{
    writeFile(project("TMPDIR/FtGrp_G1.Analy"), "sheet line\r\n");
    put({Group("G1", 4)});
    platform::RecordingPrinter pr;
    shell::rtf::Document doc;
    EXPECT_EQ(printed(Ticks({3, 4, 5}), pr), "H | H | C ");
    EXPECT_EQ(inRtf(Ticks({3, 4, 5}), doc), "H | C ");
}

// Nothing is written for a group that is not designed, for no group, and no page for an empty report.
TEST_F(FoundationReport, NothingForAnUndesignedGroupAndNoBlankPage)
{
    FootingGroupRecord g = Group("G1", 1);
    g.DesignedFlag = 0;
    put({g, Group("G2", 1)});
    platform::RecordingPrinter pr;
    shell::rtf::Document doc;
    EXPECT_FALSE(PrintFootReport(job, Ticks({1, 2, 3}), pr).composed);
    EXPECT_FALSE(WriteRtfReport(job, Ticks({1, 2, 3}), doc).composed);
    EXPECT_TRUE(pr.items().empty());
    EXPECT_TRUE(doc.paragraphs.empty());
    job.groupRecNo = 0;
    EXPECT_FALSE(WriteRtfReport(job, Ticks({1}), doc).composed);
    job.groupRecNo = 2;
    EXPECT_TRUE(PrintFootReport(job, Ticks({}), pr).composed);
    EXPECT_EQ(pr.pagesInDocument(), 0);
}

// The isolated footing's dimension lines share one 44-character grid; Cx / Cy only for an eccentric column.
TEST_F(FoundationReport, IsolatedDimensionLinesStandOnTheirGrid)
{
    FootingGroupRecord g = Group("G1", 1);
    g.LoadType = 2;
    g.Cx1 = 80;
    g.Cy1 = 95.25f;
    put({g});
    const auto lines = rtfLines(Ticks({3}));
    // Prompt in 17, left value in 8, five blanks, letter label in 7, value in 7.
    const std::vector<std::string> expected = {
        S(38) + "(cm)" + S(2),
        "Repetitions" + S(9) + "3" + S(9) + "DF :" + S(5) + "150.0",
        "Pu (t) :" + S(12) + "85.50" + S(5) + "H  :" + S(6) + "50.0",
        "Mux (t.m) :" + S(10) + "2.25" + S(5) + "A  :" + S(5) + "210.0",
        "Muy (t.m) :" + S(10) + "1.50" + S(5) + "B  :" + S(5) + "230.0",
        S(30) + "Cx :" + S(6) + "80.0",
        S(30) + "Cy :" + S(6) + "95.2",
        "G1 -" + S(13) + "Isolated footing" + S(11),
        S(5) + "   a     b  ",
        S(5) + "  40.0  60.0",
    };
    for (const std::string& l : expected) EXPECT_TRUE(Has(lines, l)) << "[" << l << "]";
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(expected[i].size(), 44u) << i;
    // The design of a footing on soil gives no d: none is shown.
    for (const std::string& l : lines) EXPECT_EQ(l.find("d  :"), std::string::npos) << l;

    g.LoadType = 1;
    g.Repetitions = 12345;   // wider than its mask: the line keeps its width
    put({g});
    const auto centred = rtfLines(Ticks({3}));
    for (const std::string& l : centred) {
        EXPECT_EQ(l.find("Cx :"), std::string::npos);
        EXPECT_EQ(l.find("Cy :"), std::string::npos);
        if (l.rfind("Repetitions", 0) == 0) { EXPECT_EQ(l.size(), 44u) << l; }
    }
}

// The combined footing's two-column table and the pile footing with and without its cap.
TEST_F(FoundationReport, CombinedAndPileDimensionLines)
{
    FootingGroupRecord c = Group("C1", 2);
    c.MuxPu2 = 60;   // the load of column 2
    c.Cx1 = 45;
    c.Cx2 = 185;
    c.Cy1 = 105;
    c.Cy2 = 105;
    FootingGroupRecord p = Group("P1", 3);
    p.FootingA = 1200;   // pile length
    p.Footingd = 60;
    p.FootingB = 100;
    p.Settings.setPileCap(1, 1);
    FootingGroupRecord q = p;
    q.GroupName = "P2";
    q.Settings.setPileCap(1, 2);
    put({c, p, q});
    auto lines = rtfLines(Ticks({3}));
    for (const std::string& l : {S(17) + " (1)    (2)  " + "H  :" + S(6) + "50.0",
                                 "Pu (t) :" + S(10) + "85.5" + S(2) + "60.0" + S(2) + "A  :" + S(5) + "210.0",
                                 "Cx  (cm)      :" + S(3) + "45.0" + S(1) + "185.0" + S(2) + "B  :" + S(5) + "230.0",
                                 "Cy  (cm)      :" + S(2) + "105.0" + S(1) + "105.0" + S(2),
                                 S(8) + "a" + S(5) + "b" + S(5) + "c" + S(5) + "d" + S(5) + "e",
                                 std::string(" (1)   40.0  60.0"), std::string(" (2)   50.0")})
        EXPECT_TRUE(Has(lines, l)) << "[" << l << "]";

    job.groupRecNo = 2;
    lines = rtfLines(Ticks({3}));
    for (const std::string& l : {"Pu (t) :" + S(12) + "85.50" + S(5) + "L  :" + S(4) + "1200.0",
                                 "d  :" + S(16) + "60.0" + S(6) + "H  :" + S(6) + "50.0",
                                 S(30) + "B  :" + S(5) + "100.0"})
        EXPECT_TRUE(Has(lines, l)) << "[" << l << "]";
    job.groupRecNo = 3;
    lines = rtfLines(Ticks({3}));
    EXPECT_TRUE(Has(lines, "d  :" + S(16) + "60.0" + S(6)));
    for (const std::string& l : lines) EXPECT_EQ(l.find("B  :"), std::string::npos) << l;
}

// The isolated reinforcement table: X and Y beside the footing's dimensions, then the corner stresses.
TEST_F(FoundationReport, IsolatedReinforcementTable)
{
    FootingGroupRecord g = Group("G1", 1);
    g.MomentX = 21.75f;
    g.MomentY = 19.5f;
    g.AsRequired = {12.345f, 10.5f, 0};
    g.BarMarkNos = {7, 8, 0};
    g.BarCounts = {12, 11, 0};
    g.BarDiameters = {16, 14, 0};
    g.BarLengths = {220, 200, 0};
    g.BarSteelKind = 2;
    g.BarSpacings = {18, 20, 0};
    g.SoilStresses = {1.25f, 1.5f, 1.75f, 2.125f};
    put({g});
    const auto lines = rtfLines(Ticks({4}));
    // Label in 13, X and Y in 8 each, five blanks, letter label in 7 and value in 8.
    for (const std::string& l : {
             S(15) + "(X)" + S(5) + "(Y)" + S(3),
             "Mu (t.m)" + S(8) + "21.75" + S(3) + "19.50",
             "Reinforcement" + S(21) + "DF :" + S(6) + "150.0",
             "As calc" + S(9) + "12.34" + S(3) + "10.50" + S(5) + "H  :" + S(7) + "50.0",
             "Mark" + S(13) + "7" + S(7) + "8" + S(8) + "A  :" + S(6) + "210.0",
             "Quantity" + S(8) + "12" + S(6) + "11" + S(8) + "B  :" + S(6) + "230.0",
             "Diameter (mm)" + S(3) + "16.0" + S(4) + "14.0" + S(1),
             "Length (cm)" + S(4) + "220.0" + S(3) + "200.0" + S(1),
             "Steel type" + S(7) + "2" + S(3),
             "Spacing (cm)" + S(4) + "18.0" + S(4) + "20.0" + S(1),
             "Soil stress" + S(5) + "1" + S(7) + "2" + S(7) + "3" + S(7) + "4" + S(4),
             "(Kg/cm^2)" + S(7) + "1.25" + S(4) + "1.50" + S(4) + "1.75" + S(4) + "2.12" + S(1),
         })
        EXPECT_TRUE(Has(lines, l)) << "[" << l << "]";
}

// The combined footing's three result columns and the pile footing's cap columns, present only with a cap.
TEST_F(FoundationReport, CombinedAndPileReinforcementColumns)
{
    FootingGroupRecord c = Group("C1", 2);
    c.MomentX = 30;
    c.MomentY = 25;
    c.MomentYBetween = 12.5f;
    // Straight bars: sets 1 and 2 lie at the bottom and at the top; their stored counts hold both layers.
    c.Settings.BarShape[1] = 1;
    c.BarCounts = {22, 80, 15};
    FootingGroupRecord p = Group("P1", 3);
    p.AsRequired = {5.5f, 5.5f, 28.26f};
    p.Settings.setPileCap(1, 1);
    FootingGroupRecord q = p;
    q.GroupName = "P2";
    q.Settings.setPileCap(1, 2);
    put({c, p, q});
    const auto combined = rtfLines(Ticks({4}));
    EXPECT_TRUE(Has(combined, "Mu (t.m)" + S(8) + "30.00" + S(3) + "25.00" + S(3) + "12.50" + S(2) + "DF :" + S(2) +
                                  "150.0"));
    // Each count right-aligned in five, three blanks after it: two layers of 11, two of 40, one of 15.
    bool counts = false;
    for (const std::string& l : combined) {
        counts = counts || l.rfind("Quantity" + S(6) + "2x11" + S(4) + "2x40" + S(6) + "15" + S(3), 0) == 0;
    }
    EXPECT_TRUE(counts);
    job.groupRecNo = 2;
    EXPECT_TRUE(Has(rtfLines(Ticks({4})), "As calc" + S(10) + "5.50" + S(4) + "5.50" + S(3) + "28.26" + S(9) +
                                              "DF  :" + S(2) + "150.0"));
    job.groupRecNo = 3;
    EXPECT_TRUE(Has(rtfLines(Ticks({4})), "As calc" + S(9) + "28.26" + S(9) + "DF  :" + S(2) + "150.0"));
}

// On paper the sketch stands 2.5 cm right of the DF field and 2 cm above its line, the icon at its offset; a
// sketch that would run past the printable width moves below the table at the left margin.
TEST_F(FoundationReport, SketchAndIconPlacesOnThePrinter)
{
    put({Group("G1", 1)});
    struct Case {
        double pageWidthTw;
        bool fits;
    };
    // The recording printer measures 11 points as 132 twips a character and 264 twips a line, 14 points 336.
    for (const Case& c : {Case{11186, true}, Case{12240 - 720, true}, Case{9000, false}}) {
        platform::RecordingPrinter pr(c.pageWidthTw, 15000);
        PrintFootReport(job, Ticks({3}), pr);
        std::vector<platform::PrintedItem> pics;
        double lastTextY = 0;
        for (const auto& it : pr.items()) {
            if (it.kind == platform::PrintedItem::Picture) pics.push_back(it);
            if (it.kind == platform::PrintedItem::Text) lastTextY = std::max(lastTextY, it.y);
        }
        ASSERT_EQ(pics.size(), 2u);
        // Heading at 3.5 cm; two 14-point lines, then line 3, a blank and the "(cm)" line at 11 points.
        const double line7 = 3.5 * 567 + 2 * 336 + 3 * 264;
        double x = 0.5 * 567 + 37 * 132 + 2.5 * 567;
        double y = line7 - 2.0 * 567;
        if (!c.fits) {
            x = 0.5 * 567;
            y = lastTextY + 264 + 0.5 * 567;
        }
        EXPECT_NEAR(pics[0].x, x, 1) << c.pageWidthTw;
        EXPECT_NEAR(pics[0].y, y, 1) << c.pageWidthTw;
        EXPECT_NEAR(pics[0].x2 - pics[0].x, 4140, 2);
        EXPECT_LE(pics[0].x2, c.pageWidthTw + 1);
        EXPECT_NEAR(pics[1].x, x + 2.487 * 567, 1);
        EXPECT_NEAR(pics[1].y, y + 3.863 * 567, 1);
    }
}

// The general data: the group's bearing capacity, cut to two decimals, while the project's stays; the notes follow.
TEST_F(FoundationReport, GeneralDataTakesTheGroupsBearingCapacityAndTheNotes)
{
    put({Group("G1", 1)});
    state::Prompts.Global[60] = "Soil capacity";
    state::Prompts.Global[73] = "Concrete";
    writeFile(ReportNotesPath(state::Project.Path), "first note\r\n\r\n  indented {brace}\r\n");
    state::Project.SoilBearingCapacity = 2.0f;
    shell::rtf::Document doc;
    WriteRtfReport(job, Ticks({2}), doc);
    EXPECT_FLOAT_EQ(state::Project.SoilBearingCapacity, 2.0f);
    std::vector<std::string> lines;
    for (const auto& p : doc.paragraphs) lines.push_back(p.plainText().toStdString());
    EXPECT_TRUE(Has(lines, "Soil capacity  :" + S(10) + "2.56" + S(3) + "(kg/cm^2)" + S(3)));
    EXPECT_TRUE(Has(lines, "Concrete         :" + S(12) + "250"));
    EXPECT_TRUE(Has(lines, "  indented {brace}"));
    EXPECT_TRUE(Has(lines, ""));
    // The saved file reads back with the braces as text.
    const std::string path = ReportRtfPath(state::Project.Path, "G1");
    writeFile(path, "old report");
    ASSERT_EQ(SaveRtfReport(path, doc), ReportSave::Saved);
    shell::rtf::Document back;
    ASSERT_TRUE(shell::rtf::LoadFile(path, back));
    EXPECT_NE(back.plainText().indexOf(QStringLiteral("indented {brace}")), -1);
    EXPECT_EQ(SaveRtfReport(state::Project.Path + "/missing/folder/x.rtf", doc), ReportSave::Failed);
    // The new report is written beside the old one and renamed over it: while it is written the old one is whole.
    // (A kill at that point leaves the old report and a temporary file the next save clears.)
    writeFile(path + ".~tmp1", "left by a killed save");
    ASSERT_EQ(SaveRtfReport(path, doc), ReportSave::Saved);
    EXPECT_EQ(platform::ListFiles(state::Project.Path + "/" + state::Program.TmpDirName), std::vector<std::string>{"FtGrp_G1.rtf"});
    // A write that fails on a full disk takes the earlier report away rather than leave it to be shown as the new
    // one, and says so; without an earlier report there is nothing to remove.
    {
        testsupport::FileSizeLimit full(16);
        EXPECT_EQ(SaveRtfReport(path, doc), ReportSave::FailedEarlierRemoved);
        EXPECT_EQ(SaveRtfReport(path, doc), ReportSave::Failed);
    }
    EXPECT_TRUE(platform::ListFiles(state::Project.Path + "/" + state::Program.TmpDirName).empty());
}

// Each group's report, on paper and in RTF, gives the bearing capacity that group was designed with, whatever
// the project's.
TEST_F(FoundationReport, EachGroupPrintsTheCapacityItWasDesignedWith)
{
    FootingGroupRecord a = Group("G1", 1), b = Group("G2", 2);
    a.Settings.BearingCapacity = 2.5f;
    b.Settings.BearingCapacity = 3.0f;
    put({a, b});
    state::Prompts.Global[60] = "Soil capacity";
    const struct {
        int recNo;
        const char* shown;
    } cases[] = {{1, "2.50"}, {2, "3.00"}, {1, "2.50"}};
    state::Project.SoilBearingCapacity = 2.0f;   // the project's, which no report changes
    for (const auto& c : cases) {
        job.groupRecNo = c.recNo;
        const std::string line = "Soil capacity  :" + S(10) + c.shown + S(3) + "(kg/cm^2)" + S(3);
        shell::rtf::Document doc;
        WriteRtfReport(job, Ticks({2}), doc);
        std::vector<std::string> lines;
        for (const auto& p : doc.paragraphs) lines.push_back(p.plainText().toStdString());
        EXPECT_TRUE(Has(lines, line)) << c.recNo;
        platform::RecordingPrinter printer;
        PrintFootReport(job, Ticks({2}), printer);
        bool printed = false;
        for (const platform::PrintedItem& i : printer.texts()) printed = printed || i.text == line;
        EXPECT_TRUE(printed) << c.recNo;
        EXPECT_FLOAT_EQ(state::Project.SoilBearingCapacity, 2.0f) << c.recNo;
    }
}

// A neck-group link past the end of FCOLSGRP.DAT is read as no link: the group's own column is reported.
TEST_F(FoundationReport, ANeckLinkPastTheFileIsAnUnlinkedColumn)
{
    columns::ColumnGroupRecord neck = columns::ColumnGroupRecord::decode(platform::Record(2857));
    neck.Shape = 2;
    neck.DimA = 70;
    writeRecords(columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{0, true}), 2857, {neck.toRecord()});
    FootingGroupRecord g = Group("G1", 1);
    g.NeckGroupNos = {1, 0};
    put({g});
    ReportColumn c = ReadReportColumn(state::Project.Path, g, 1);
    EXPECT_TRUE(c.linked);
    EXPECT_EQ(c.shape, 2);
    EXPECT_FLOAT_EQ(c.dims[0], 70);
    g.NeckGroupNos = {5, 0};
    c = ReadReportColumn(state::Project.Path, g, 1);
    EXPECT_FALSE(c.linked);
    EXPECT_EQ(c.shape, 1);
    EXPECT_FLOAT_EQ(c.dims[1], 60);
    // Report file names cannot leave the work folder.
    EXPECT_EQ(std::filesystem::path(ReportRtfPath(state::Project.Path, "../x")).parent_path().string(), project("TMPDIR"));
}
