// The beam report engine: which blocks come in which order for each choice of sections (RTF and paper), the
// lines of the text sections, the picture positions on paper, the shear table under the structure picture,
// the escaping of user texts, and the keeping of the project's files around a run.
#include "beams/report/BeamReport.h"
#include "support/TestHost.h"

#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "structure/BeamSettings.h"
#include "state/Settings.h"
#include "shell/Prompts.h"
#include "shell/rtf/RtfWriter.h"
#include "tests/engine/TestSupport.h"
#include "state/Program.h"
#include "tests/engine/report_picture_fit.h"

#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace beams::report;

namespace {

// The pictures' texts are drawn with fonts: a GUI application (offscreen) is needed.
void EnsureGuiApplication()
{
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velqo_engine_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// Prompts whose texts name themselves: ReportPrompts(k) = "Rk", ShearPrompts(k) = "Sk", state::Prompts.Global(k) = "Gk".
ReportTexts StubTexts()
{
    ReportTexts t;
    t.report.assign(36, "");
    for (int k = 1; k <= 35; ++k) t.report[static_cast<std::size_t>(k)] = "R" + std::to_string(k);
    t.shear.assign(23, "");
    for (int k = 1; k <= 22; ++k) t.shear[static_cast<std::size_t>(k)] = "S" + std::to_string(k);
    t.global.assign(121, "");
    for (int k = 1; k <= 120; ++k) t.global[static_cast<std::size_t>(k)] = "G" + std::to_string(k);
    t.own.assign(35, "");
    return t;
}

structure::BeamRecord TwoSpans()
{
    structure::BeamRecord b;
    b.Settings = structure::BeamFactoryDefaults(1);
    b.Flag = "1";
    b.Name = "B1";
    b.JointCount = 3;
    b.ConcreteStrength = 250;
    b.SteelStrength(1) = 3600;
    b.SteelStrength(2) = 2400;
    for (int j = 1; j <= 3; ++j) b.JointCoords(j, 1) = 100 + 500.0f * (j - 1);
    return b;
}

// A picture source of plain images of known sizes; counts its starts and designs.
struct FakeSource : PictureSource {
    int* starts;
    int* designs;
    bool ok;
    std::function<void()> onDesign;
    QSize steelSize{620, 140};
    FakeSource(int* s, int* d, bool good) : starts(s), designs(d), ok(good) {}
    bool start() override
    {
        ++*starts;
        return ok;
    }
    bool design() override
    {
        ++*designs;
        if (onDesign) onDesign();
        return true;
    }
    QImage picture(EditorPicture which) override
    {
        QImage img(which == EditorPicture::SteelAreas ? steelSize : QSize(800, 200), QImage::Format_RGB32);
        img.fill(Qt::red);
        return img;
    }
};

class BeamReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        job.texts = StubTexts();
        job.beam = TwoSpans();
        job.slabName = "GROUND";
        job.beamName = "B1";
        job.project.titleLines[2] = "HOUSE";
        job.notesPath = folder.file("Report.txt");
        job.sheetPath = folder.file("S_B1.Analy");
        folder.write("Report.txt", "note one\r\nnote two\r\n");
        folder.write("S_B1.Analy", "sheet line 1\r\nsheet line 2\r\n");
    }
    PictureSourceFactory factory(bool good = true, std::function<void()> onDesign = {})
    {
        return [this, good, onDesign] {
            ++made;
            auto s = std::make_unique<FakeSource>(&starts, &designs, good);
            s->onDesign = onDesign;
            s->steelSize = steelSize;
            return s;
        };
    }
    static SectionFlags Ticks(std::initializer_list<int> ks)
    {
        SectionFlags f = NoSections();
        for (int k : ks) f[static_cast<std::size_t>(k)] = true;
        return f;
    }

    QSize steelSize{620, 140};   // the design window's steel-area picture, pixels
    testsupport::TempFolder folder;
    ReportJob job;
    int made = 0, starts = 0, designs = 0;
};

// The block a line starts, as a token; empty when it starts none.
std::string Token(const QString& text)
{
    static const std::vector<std::pair<QString, std::string>> heads = {
        {"G79", "ID"}, {" R12", "1"}, {"========== R3 ", "2"}, {"R31", "3"}, {"R27", "4"},
        {"R26", "5"}, {"R30", "6"}, {" R8 ...", "7"},
    };
    for (const auto& [head, token] : heads)
        if (text.startsWith(head)) return token;
    return {};
}

constexpr double TwipsPerCm = 1440 / 2.54;

std::string RtfBlocks(const shell::rtf::Document& doc)
{
    std::string out;
    for (const shell::rtf::Paragraph& p : doc.paragraphs) {
        const QString text = p.plainText();
        std::string t = Token(text);
        if (t.empty() && text == " " && p.format.leftIndent == 0 && !p.runs.empty() && p.runs[0].format.pointSize == 10)
            t = "|";
        if (!t.empty()) out += (out.empty() ? "" : " ") + t;
    }
    return out;
}

std::string PaperBlocks(const platform::RecordingPrinter& p)
{
    std::string out;
    for (const platform::PrintedItem& i : p.texts()) {
        const std::string t = Token(QString::fromStdString(i.text));
        if (!t.empty()) out += (out.empty() ? "" : " ") + std::to_string(i.page) + ":" + t;
    }
    return out;
}

} // namespace

TEST_F(BeamReportTest, SectionsComeInTheirGroupsWithTheIdentificationBlock)
{
    struct Case {
        std::initializer_list<int> ticks;
        const char* rtf;
        const char* paper;
        int editorRuns;
    };
    const Case cases[] = {
        {{}, "", "", 0},
        {{2}, "ID 2", "1:ID 1:2", 0},
        {{1, 3}, "1 | ID 3", "1:1 2:ID 2:3", 1},
        {{7}, "7", "1:7", 0},
        {{2, 4, 6}, "ID 2 | 4 | 6", "1:ID 1:2 2:ID 2:4 3:ID 3:6", 1},
        {{5}, "ID 5", "1:ID 1:5", 1},
        {{1, 2, 3, 4, 5, 6, 7}, "1 2 | ID 3 4 | 5 6 | 7", "1:1 1:2 2:ID 2:3 2:4 3:ID 3:5 3:6 4:7", 1},
    };
    for (const Case& c : cases) {
        const SectionFlags ticks = Ticks(c.ticks);
        made = starts = designs = 0;
        shell::rtf::Document doc;
        WriteBeamRtfReport(job, ticks, factory(), doc);
        EXPECT_EQ(RtfBlocks(doc), c.rtf);
        EXPECT_EQ(made, c.editorRuns) << c.rtf;
        EXPECT_EQ(starts, c.editorRuns) << c.rtf;
        EXPECT_EQ(designs, ticks[5] ? 1 : 0) << c.rtf;

        made = starts = designs = 0;
        platform::RecordingPrinter printer;
        PrintBeamReport(job, ticks, factory(), printer);
        EXPECT_EQ(PaperBlocks(printer), c.paper) << c.rtf;
        EXPECT_EQ(made, c.editorRuns) << c.paper;
        EXPECT_EQ(printer.documentsEnded(), AnySection(ticks) ? 1 : 0) << c.paper;
    }
}

TEST_F(BeamReportTest, TheRtfDocumentHoldsSixPicturesOfTheReportSizes)
{
    shell::rtf::Document doc;
    WriteBeamRtfReport(job, AllSections(), factory(), doc);
    std::vector<QSize> sizes;
    std::vector<QString> titles;
    for (std::size_t i = 0; i < doc.paragraphs.size(); ++i)
        for (const shell::rtf::Run& r : doc.paragraphs[i].runs)
            if (r.isPicture()) {
                sizes.push_back(r.picture->toImage().size());
                titles.push_back(doc.paragraphs[i - 1].plainText().trimmed());
                // Two paragraph breaks after the picture: its own paragraph ends, then an empty one.
                ASSERT_LT(i + 1, doc.paragraphs.size());
                EXPECT_TRUE(doc.paragraphs[i + 1].plainText().isEmpty());
            }
    const std::vector<QSize> expected = {{500, 107}, {500, 107}, {500, 107}, {500, 107}, {620, 140}, {500, 227}};
    EXPECT_EQ(sizes, expected);
    EXPECT_EQ(titles, (std::vector<QString>{"R31", "R27", "R28", "R29", "R26", "R30"}));
    // Report pictures hold the source at their top left corner, cut: all red.
    for (const shell::rtf::Paragraph& p : doc.paragraphs)
        for (const shell::rtf::Run& r : p.runs)
            if (r.isPicture() && r.picture->widthPx == 500 && r.picture->heightPx == 107) {
                const QImage img = r.picture->toImage();
                EXPECT_EQ(img.pixel(0, 0) & 0xffffff, 0xff0000u);
                EXPECT_EQ(img.pixel(499, 106) & 0xffffff, 0xff0000u);
            }
}

TEST_F(BeamReportTest, EveryPictureOfTheRtfFileFitsBetweenTheMarginsOfA4AndLetter)
{
    // The steel areas as the design window draws them: 30.2 cm wide at 15 twips a pixel, wider than any page.
    steelSize = QSize(1142, 280);
    shell::rtf::Document doc;
    WriteBeamRtfReport(job, AllSections(), factory(), doc);
    const std::string path = folder.file("report.rtf");
    ASSERT_TRUE(shell::rtf::SaveFile(path, doc));
    EXPECT_EQ(picturefit::ExpectRtfPicturesFit(path), 6);
    // The steel picture keeps its pixels; only its shown size is made smaller (to the 14.65 cm of A4 with the
    // default margins of 1.25 in, the narrower of the two papers).
    shell::rtf::Document back;
    ASSERT_TRUE(shell::rtf::LoadFile(path, back));
    int steel = 0;
    for (const shell::rtf::Paragraph& p : back.paragraphs)
        for (const shell::rtf::Run& r : p.runs)
            if (r.isPicture() && r.picture->widthPx == 1142) {
                ++steel;
                EXPECT_EQ(r.picture->heightPx, 280);
                EXPECT_NEAR(r.picture->shownWidth() / 567.0, 21.0 - 2 * 1.25 * 2.54, 0.01);
                EXPECT_NEAR(r.picture->shownHeight() / 567.0, (21.0 - 2 * 1.25 * 2.54) * 280 / 1142, 0.01);
            }
    EXPECT_EQ(steel, 1);
}

TEST_F(BeamReportTest, AnEditorThatCannotStartLeavesThePicturesOutAndTheRestIsWritten)
{
    shell::rtf::Document doc;
    WriteBeamRtfReport(job, AllSections(), factory(false), doc);
    EXPECT_EQ(RtfBlocks(doc), "1 2 | ID | | 7");   // the empty groups still count as written
    EXPECT_EQ(made, 1);   // tried once for groups B and C together
}

// A printer that fails at the end of the document.
struct PrinterFailingAtTheEnd : platform::RecordingPrinter {
    void deviceEndDocument() override { throw platform::RuntimeError(platform::ErrPrinter, "printer"); }
};

// A part of the report that fails is left out and the rest is written; the user hears of the part left out and
// of a printout the printer could not finish, in the texts of the prompt file.
TEST_F(BeamReportTest, APartLeftOutAndAnUnfinishedPrintoutAreTold)
{
    const std::string keepProgram = state::Program.Path, keepLanguage = state::Settings.LanguageName;
    state::Program.Path = std::string(VELQO_SOURCE_DIR) + "/data";
    state::Settings.LanguageName = "English";
    TestHost host;
    std::vector<std::string>& told = host.told;
    const std::string partText = shell::PromptLine("GNRL", 1406), printerText = shell::PromptLine("GNRL", 1407);

    shell::rtf::Document doc;
    WriteBeamRtfReport(job, Ticks({1, 5}), factory(), doc);
    EXPECT_TRUE(told.empty());
    WriteBeamRtfReport(job, Ticks({1, 5}), factory(true, [] { throw platform::RuntimeError(platform::ErrDeviceIO, "x"); }), doc);
    EXPECT_EQ(told, std::vector<std::string>{partText});
    EXPECT_EQ(RtfBlocks(doc).substr(0, 1), "1");   // the title page is still written

    told.clear();
    PrinterFailingAtTheEnd printer;
    PrintBeamReport(job, Ticks({1}), factory(), printer);
    EXPECT_EQ(told, std::vector<std::string>{printerText});

    state::Program.Path = keepProgram;
    state::Settings.LanguageName = keepLanguage;
    EXPECT_FALSE(platform::Trim(partText).empty());
    EXPECT_FALSE(platform::Trim(printerText).empty());
}

TEST_F(BeamReportTest, PicturesStandAtTheirPlacesOnThePage)
{
    // Group B alone: identification, then the structure picture at 4 cm (4 cm high) and the three diagrams at
    // 9, 15 and 21 cm (5, 5, 4 cm); section 4 alone: 4, 10 and 16 cm. Every picture from 1.5 cm over the page
    // width less twice 1.5 cm; its title 0.5 cm above it.
    struct Case {
        std::initializer_list<int> ticks;
        std::vector<double> tops, heights;
    };
    const Case cases[] = {
        {{3, 4}, {4, 9, 15, 21}, {4, 5, 5, 4}},
        {{4}, {4, 10, 16}, {5, 5, 4}},
        {{5, 6}, {4, 9}, {4, 8}},
    };
    for (const Case& c : cases) {
        platform::RecordingPrinter printer;
        PrintBeamReport(job, Ticks(c.ticks), factory(), printer);
        std::vector<double> tops, heights;
        for (const platform::PrintedItem& i : printer.items()) {
            if (i.kind != platform::PrintedItem::Picture) continue;
            tops.push_back(i.y / TwipsPerCm);
            heights.push_back((i.y2 - i.y) / TwipsPerCm);
            EXPECT_NEAR(i.x, 1.5 * TwipsPerCm, 0.01);
            EXPECT_NEAR(i.x2 - i.x, 11186 - 2 * 1.5 * TwipsPerCm, 0.01);
        }
        ASSERT_EQ(tops.size(), c.tops.size());
        for (std::size_t k = 0; k < tops.size(); ++k) {
            EXPECT_NEAR(tops[k], c.tops[k], 1e-6);
            EXPECT_NEAR(heights[k], c.heights[k], 1e-6);
        }
        // The titles: 0.5 cm above their pictures.
        std::vector<double> titleTops;
        for (const platform::PrintedItem& i : printer.texts())
            if (Token(QString::fromStdString(i.text)).size() == 1 || QString::fromStdString(i.text).startsWith("R28") ||
                QString::fromStdString(i.text).startsWith("R29"))
                titleTops.push_back(i.y / TwipsPerCm);
        ASSERT_EQ(titleTops.size(), c.tops.size());
        for (std::size_t k = 0; k < titleTops.size(); ++k) EXPECT_NEAR(titleTops[k], c.tops[k] - 0.5, 1e-6);
    }
}

TEST_F(BeamReportTest, ALongSheetGoesOnAtTheTopOfTheNextPages)
{
    std::string sheet;
    for (int i = 1; i <= 200; ++i) sheet += "line " + std::to_string(i) + "\r\n";
    folder.write("S_B1.Analy", sheet);
    platform::RecordingPrinter printer;   // 16118 twips high; a 10-point line is 240 twips: 67 lines a page
    PrintBeamReport(job, Ticks({7}), factory(), printer);
    int expected = 1, lastPage = 1;
    for (const platform::PrintedItem& i : printer.texts()) {
        if (i.text.rfind("line ", 0) != 0) continue;
        EXPECT_EQ(i.text, "line " + std::to_string(expected));
        if (i.page != lastPage) {
            EXPECT_EQ(i.page, lastPage + 1);
            EXPECT_DOUBLE_EQ(i.y, 0);   // the top of the new page, no identification block
            lastPage = i.page;
        }
        EXPECT_LE(i.y + 240, 16118);
        EXPECT_NEAR(i.x, 3.0 * TwipsPerCm, 0.01);   // 1.5 cm + 1.5 cm
        ++expected;
    }
    EXPECT_EQ(expected, 201);
    // Heading block: 1 empty line, the heading, 2 empty lines, then 200 lines: 204 lines of 240 twips.
    EXPECT_EQ(lastPage, 4);
    EXPECT_EQ(printer.pagesInDocument(), 4);
}

TEST_F(BeamReportTest, TextLinesFollowTheirFields)
{
    job.project.titleLines[4] = "  PLOT 12 ";
    job.project.titleLines[5] = "";
    job.project.soilBearingCapacity = 2.5f;
    job.project.reportNumber = 7;
    job.project.reportLine = "REF-1";
    const std::vector<std::string> id = IdentificationLines(job);
    ASSERT_EQ(id.size(), 4u);
    EXPECT_EQ(id[0], "G79" + std::string(17, ' ') + "HOUSE" + std::string(25, ' '));
    EXPECT_EQ(id[1].substr(20), "REF-1" + std::string(25, ' '));
    EXPECT_EQ(id[2].substr(20), "GROUND" + std::string(14, ' '));
    EXPECT_EQ(id[3].size(), 40u);

    const std::vector<std::string> gd = GeneralDataLines(job);
    ASSERT_EQ(gd.size(), 6u);
    // fc 250 in " ######": a blank and six places, the last three filled.
    EXPECT_EQ(gd[0].substr(22), "R25 " + std::string("    250"));
    EXPECT_EQ(gd[1].substr(22, 7), "   3600");
    EXPECT_EQ(gd[4].substr(22, 8), "    2.50");
    EXPECT_EQ(gd[5].substr(22), "   7");
    EXPECT_EQ(GeneralDataHeading(job), "========== R3 ==========" + std::string(18, ' '));

    const std::vector<std::string> title = TitlePageLines(job);
    ASSERT_EQ(title.size(), 12u);
    EXPECT_TRUE(title[3].empty() && title[4].empty());
    // Line 17: the two title lines trimmed around " / ".
    EXPECT_EQ(title[7], " R17" + std::string(17, ' ') + " PLOT 12 /" + std::string(43, ' '));
    // Too long for the 52 places: cut.
    job.project.titleLines[4] = std::string(30, 'A');
    job.project.titleLines[5] = std::string(30, 'B');
    EXPECT_EQ(TitlePageLines(job)[7].substr(22), std::string(30, 'A') + " / " + std::string(19, 'B'));
}

TEST_F(BeamReportTest, TheSheetIsReportedAsItWasBeforeTheEditorsDesign)
{
    // The editor's design rebuilds the sheet without the shear section; the report prints the sheet as stored.
    folder.write("S_B1.Analy", "analysis\r\ndesign\r\n^\r\nshear line\r\n");
    auto truncate = [this] { folder.write("S_B1.Analy", "analysis\r\ndesign\r\n"); };
    shell::rtf::Document doc;
    WriteBeamRtfReport(job, AllSections(), factory(true, truncate), doc);
    EXPECT_TRUE(doc.plainText().endsWith("\nshear line"));
    folder.write("S_B1.Analy", "analysis\r\ndesign\r\n^\r\nshear line\r\n");
    platform::RecordingPrinter printer;
    PrintBeamReport(job, AllSections(), factory(true, truncate), printer);
    bool found = false;
    for (const platform::PrintedItem& i : printer.texts()) found = found || i.text == "shear line";
    EXPECT_TRUE(found);
}

TEST_F(BeamReportTest, TheSheetIsPrintedWithoutItsSectionMarkers)
{
    // The shear and deflection runs mark where their sections start; a reader sees the sections, not the marks.
    const std::string sheet = "analysis\r\n^\r\nshear line\r\n  ^ ^ \r\ndeflection line\r\n^^\r\n";
    const std::vector<std::string> shown{"analysis", "shear line", "deflection line", "^^"};
    folder.write("S_B1.Analy", sheet);
    shell::rtf::Document doc;
    WriteBeamRtfReport(job, Ticks({7}), factory(), doc);
    QStringList rtfLines;
    for (const shell::rtf::Paragraph& p : doc.paragraphs) rtfLines << p.plainText();
    const int first = rtfLines.indexOf("analysis");
    ASSERT_GE(first, 0);
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(rtfLines.value(first + static_cast<int>(i)).toStdString(), shown[i]);
    EXPECT_EQ(rtfLines.size(), first + static_cast<int>(shown.size()));

    platform::RecordingPrinter printer;
    PrintBeamReport(job, Ticks({7}), factory(), printer);
    std::vector<std::string> printed;
    bool inSheet = false;
    for (const platform::PrintedItem& i : printer.texts()) {
        inSheet = inSheet || i.text == "analysis";
        if (inSheet) printed.push_back(i.text);
    }
    EXPECT_EQ(printed, shown);
}

TEST_F(BeamReportTest, NotesAndSheetAreLeftOutWhenTheirFilesAreMissing)
{
    folder.write("Report.txt", "");
    shell::rtf::Document doc;
    WriteBeamRtfReport(job, Ticks({2, 7}), factory(), doc);
    QStringList texts;
    for (const shell::rtf::Paragraph& p : doc.paragraphs) texts << p.plainText();
    EXPECT_TRUE(texts.contains(" R23" + QString(9, ' ')));   // an empty notes file: its heading alone
    EXPECT_TRUE(texts.contains("sheet line 2"));

    job.notesPath = folder.file("none.txt");
    job.sheetPath = folder.file("none.Analy");
    shell::rtf::Document doc2;
    WriteBeamRtfReport(job, Ticks({2, 7}), factory(), doc2);
    EXPECT_EQ(RtfBlocks(doc2), "ID 2 |");
    for (const shell::rtf::Paragraph& p : doc2.paragraphs) EXPECT_FALSE(p.plainText().startsWith(" R23"));
}

TEST_F(BeamReportTest, UserTextsCannotInjectRtf)
{
    job.beamName = "B{\\field{\\*\\fldinst HYPERLINK x}}";
    job.project.titleLines[2] = "}{\\object";
    folder.write("Report.txt", "{\\field{\\*\\fldinst INCLUDETEXT \"x\"}}\r\n");
    folder.write("S_B1.Analy", "\\par}{\\rtf1\r\n");
    shell::rtf::Document doc;
    WriteBeamRtfReport(job, Ticks({2, 7}), factory(), doc);
    const std::string rtfText = shell::rtf::Write(doc);
    EXPECT_EQ(rtfText.find("{\\field"), std::string::npos);
    EXPECT_EQ(rtfText.find("{\\object"), std::string::npos);
    EXPECT_EQ(rtfText.find("{\\rtf1", 5), std::string::npos);
    EXPECT_NE(rtfText.find("B\\{\\\\field\\{"), std::string::npos);
    // Read back, the texts are what the user typed.
    shell::rtf::Document back;
    ASSERT_TRUE(shell::rtf::SaveFile(folder.file("x.rtf"), doc));
    ASSERT_TRUE(shell::rtf::LoadFile(folder.file("x.rtf"), back));
    EXPECT_TRUE(back.plainText().contains("{\\field{\\*\\fldinst INCLUDETEXT \"x\"}}"));
    EXPECT_TRUE(back.plainText().contains("\\par}{\\rtf1"));
}

TEST(BeamReportShearTable, EntriesStandUnderTheirSpans)
{
    // x of span i: under joint i of the structure picture, which shows 0..2500 cm over 500 pixels stretched to
    // 550 from x = 50: 50 + x * 550 / 2500 (joints at 100 and 600: 72 and 182); row 1 at 2 x 53.5 + 10 = 117,
    // each next row a quarter of 53.5 lower.
    structure::BeamRecord b = TwoSpans();
    b.ShearStress(1) = 7.25f;
    b.ConcreteShearStress(1) = 4.5f;
    b.MaxStirrupStress(1) = 0;           // not above 0: " ***** "
    b.StirrupDiameter(1, 1) = 8;
    b.StirrupSpacing(1, 1) = 15;
    b.ShearStress(2) = 12.5f;
    b.ConcreteShearStress(2) = 4.5f;
    b.MaxStirrupStress(2) = 18.75f;
    b.StirrupDiameter(2, 1) = 10;
    b.StirrupSpacing(2, 1) = 12.5f;
    const ReportTexts t = StubTexts();
    EXPECT_FLOAT_EQ(ShearColumnX(b, 1), 72);
    EXPECT_FLOAT_EQ(ShearColumnX(b, 2), 182);
    EXPECT_FLOAT_EQ(ShearRowY(1), 117);
    EXPECT_FLOAT_EQ(ShearRowY(8), 117 + 7 * 13.375f);

    std::map<std::pair<int, int>, std::string> at;   // (x, y*1000) -> text
    for (const TableEntry& e : ShearTableEntries(b, t, 1)) at[{int(e.x), int(e.y * 1000)}] = e.text;
    auto cell = [&](float x, int row) {
        auto it = at.find({int(x), int(ShearRowY(row) * 1000)});
        return it == at.end() ? std::string("<none>") : it->second;
    };
    EXPECT_EQ(cell(5, 1), "S9" + std::string(13, ' '));
    EXPECT_EQ(cell(5, 2), "S10" + std::string(12, ' '));
    EXPECT_EQ(cell(5, 4), "S12" + std::string(12, ' '));
    const std::pair<int, int> aboveRow1{5, int((117 - 13.375f) * 1000)};
    EXPECT_EQ(at[aboveRow1], "S8");   // the units line is not cut to a field
    EXPECT_EQ(cell(72, 1), "   7.2");   // cut, not rounded
    EXPECT_EQ(cell(72, 2), "   4.5");
    EXPECT_EQ(cell(72, 4), " *****  ");   // in a field of 8
    EXPECT_EQ(cell(182, 4), "  18.7");
    // No bent bars count: the stirrups are shown all the same, the bent-bar rows are not.
    EXPECT_EQ(cell(5, 5), "S13" + std::string(12, ' '));
    EXPECT_EQ(cell(72, 5), "  8");   // diameters in whole millimetres
    EXPECT_EQ(cell(182, 6), " 12.5");
    EXPECT_EQ(cell(5, 7), "<none>");
    EXPECT_EQ(cell(72, 7), "<none>");

    // Code 2 labels; bent bars in span 2 give their rows (labels once, values in span 2 only).
    b.BentBarShearStress(2) = 900;
    b.BentBarCount(2) = 2;
    b.BentBarDiameter(2) = 16;
    at.clear();
    for (const TableEntry& e : ShearTableEntries(b, t, 2)) at[{int(e.x), int(e.y * 1000)}] = e.text;
    EXPECT_EQ(cell(5, 1), "S18" + std::string(12, ' '));
    EXPECT_EQ(cell(5, 2), "S19" + std::string(12, ' '));
    EXPECT_EQ(cell(5, 4), "S21" + std::string(12, ' '));
    EXPECT_EQ(cell(5, 7), "S15" + std::string(12, ' '));
    EXPECT_EQ(cell(182, 7), "  2");
    EXPECT_EQ(cell(182, 8), " 16");
    EXPECT_EQ(cell(72, 7), "<none>");
}

TEST(BeamReportShearTable, PictureHoldsTheStretchedStructureAboveAWhiteTable)
{
    EnsureGuiApplication();
    QImage structure(400, 100, QImage::Format_RGB32);
    structure.fill(Qt::blue);
    const QImage img = ShearTablePicture(structure, TwoSpans(), StubTexts(), 1);
    ASSERT_EQ(img.size(), QSize(500, 227));
    EXPECT_EQ(img.pixel(10, 50) & 0xffffff, 0xffffffu);    // left of x = 50: white
    EXPECT_EQ(img.pixel(60, 50) & 0xffffff, 0x0000ffu);    // the structure from x = 50 to the edge
    EXPECT_EQ(img.pixel(499, 106) & 0xffffff, 0x0000ffu);
    EXPECT_EQ(img.pixel(499, 107) & 0xffffff, 0xffffffu);  // under the standard height: the table
    int ink = 0;
    for (int y = 110; y < 227; ++y)
        for (int x = 0; x < 500; ++x) ink += (img.pixel(x, y) & 0xffffff) == 0;
    EXPECT_GT(ink, 50);
}

TEST(BeamReportFiles, KeptFilesArePutBackByteForByte)
{
    testsupport::TempFolder f;
    f.write("BEAMS.1", std::string("\x01\x02record", 8));
    f.write("sheet.Analy", "old sheet\r\n");
    const std::vector<std::string> paths = {f.file("BEAMS.1"), f.file("sheet.Analy"), f.file("LdCases.dat"),
                                            f.file("same.txt")};
    f.write("same.txt", "same");
    FileKeeper keeper(paths);
    f.write("BEAMS.1", "changed and longer");
    f.write("sheet.Analy", "");
    f.write("LdCases.dat", "made by the run");
    EXPECT_TRUE(keeper.restore().empty());
    EXPECT_EQ(f.read("BEAMS.1"), std::string("\x01\x02record", 8));
    EXPECT_EQ(f.read("sheet.Analy"), "old sheet\r\n");
    EXPECT_FALSE(platform::FileExists(f.file("LdCases.dat")));
    EXPECT_EQ(f.read("same.txt"), "same");
}

TEST(BeamReportFiles, TheReportFileStaysInTheWorkFolder)
{
    EXPECT_EQ(RtfReportPath("/p/HOUSE.prj", " GROUND ", "B1 "), "/p/HOUSE.prj/" + state::Program.TmpDirName + "/GROUND_B1.rtf");
    const std::string p = RtfReportPath("/p/HOUSE.prj", "../..", "a/b");
    EXPECT_EQ(p.rfind("/p/HOUSE.prj/" + state::Program.TmpDirName + "/", 0), 0u);
    EXPECT_EQ(p.find("/..", 13), std::string::npos);
}
