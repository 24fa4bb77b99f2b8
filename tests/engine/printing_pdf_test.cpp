// The PDF back end: a two-page report read back with pdftotext, the fonts it embeds (pdffonts), the font
// mapping, measuring with real fonts, and what an abandoned or impossible document leaves behind.
#include "printing_fixture.h"

#include "platform/Errors.h"
#include "platform/PainterPrinter.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Printing.h"
#include "state/Project.h"
#include "state/Settings.h"
#include "tests/engine/outside_tools.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Fonts can be measured and drawn only with a GUI application; these tests make one (offscreen).
void EnsureGuiApplication()
{
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velqo_engine_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

QString RunTool(const QString& program, const QStringList& args)
{
    const outside::ToolRun r = outside::Run(program, args, {60000, {}, false});
    return r.code == 0 ? r.out : QString();
}

class PdfPrinting : public PrintingFolders {
protected:
    void SetUp() override
    {
        PrintingFolders::SetUp();
        EnsureGuiApplication();
    }
};

TEST_F(PdfPrinting, TwoPageReportCarriesTheHeaderAndPageNumbersOnEveryPage)
{
    const std::string path = project("steel.pdf");
    state::Project.Path = "/data/TOWER.prj"; // short enough for the date to stay on the first line
    shell::PrintLinesPerPage = 20; // header 8 + page number 1: eleven rows a page
    {
        platform::PdfPrinter pdf(path);
        shell::PrinterReport report(pdf, shell::PageHeaderTexts{0, "Tower A", "Client: City", "Site: North", "Job 7",
                                                  "STEEL QUANTITIES", 0});
        report.setPageTop([](platform::Printer& p, int16_t& line) {
            shell::SetPrinterFontStyle(p, 7);
            p.printLine(std::string(50, ' ') + "Page " + std::to_string(p.page()));
            ++line;
        });
        for (int i = 1; i <= 15; ++i) {
            char row[32];
            std::snprintf(row, sizeof row, "Row %02d", i);
            report.printLine(row);
        }
        report.finish();
        EXPECT_FALSE(platform::FileExists(path + ".part"));
    }
    ASSERT_TRUE(platform::FileExists(path));

    const QString text = RunTool("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    ASSERT_FALSE(text.isEmpty()) << "pdftotext could not read the file";
    QStringList pages = text.split('\f');
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    ASSERT_EQ(pages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QString& page = pages[i];
        for (const char* expected : {"VELQO Ver 2", "[Tower A]", "05-03-26", "Client: City", "Stone & Steel Ltd",
                                     "Site: North", "12 Quay Road", "Job 7", "Tel-Fax", "555-0100",
                                     "STEEL QUANTITIES"})
            EXPECT_TRUE(page.contains(expected)) << "page " << i + 1 << " lacks " << expected;
        EXPECT_TRUE(page.contains(QString("Page %1").arg(i + 1))) << page.toStdString();
        EXPECT_FALSE(page.contains(QString("Page %1").arg(2 - i)));
    }
    EXPECT_TRUE(pages[0].contains("Row 11"));
    EXPECT_FALSE(pages[0].contains("Row 12"));
    EXPECT_TRUE(pages[1].contains("Row 12"));
    EXPECT_TRUE(pages[1].contains("Row 15"));
    // The date stands right of the project line, on the same text line.
    for (const QString& line : pages[0].split('\n')) {
        if (line.contains("VELQO Ver 2")) {
            EXPECT_TRUE(line.contains("05-03-26")) << line.toStdString();
        }
    }

    // The fixed-pitch print styles are embedded as a fixed-pitch font.
    const QString fonts = RunTool("pdffonts", {QString::fromStdString(path)});
    EXPECT_TRUE(fonts.contains("LiberationMono")) << fonts.toStdString();
}

TEST_F(PdfPrinting, FontNamesMapToInstalledFontsKeepingFixedPitch)
{
    struct Case {
        const char* name;
        const char* family;
        bool fixed;
    };
    const Case cases[] = {
        {"Courier New", "Liberation Mono", true},     {"COURIER NEW", "Liberation Mono", true},
        {"Courier", "Liberation Mono", true},         {"FIXEDSYS", "Liberation Mono", true},
        {"  Lucida Console ", "Liberation Mono", true}, {"Times New Roman", "Liberation Serif", false},
        {"Ms Sans Serif", "Liberation Sans", false},  {"Arial", "Liberation Sans", false},
        {"", "Liberation Mono", true},                {"Unheard Of Mono", "Liberation Mono", true},
        {"Unheard Of", "Liberation Sans", false},
    };
    for (const Case& c : cases) {
        platform::PrinterFont f;
        f.name = c.name;
        f.size = 10;
        const QFontInfo info(platform::PrinterQFont(f));
        EXPECT_EQ(info.family().toStdString(), c.family) << c.name;
        EXPECT_EQ(info.fixedPitch(), c.fixed) << c.name;
        EXPECT_EQ(platform::MapPrinterFontName(c.name).fixedPitch, c.fixed) << c.name;
    }
}

TEST_F(PdfPrinting, TabColumnsUseTheRealAverageCharacterWidth)
{
    platform::PdfPrinter pdf(project("measure.pdf"));
    // Courier New and its stand-in are 0.6 em wide: 6 points, 120 twips, at 10 points.
    pdf.setFontName("Courier New");
    pdf.setFontSize(10);
    EXPECT_NEAR(pdf.averageCharWidth(), 120, 1.5);
    EXPECT_NEAR(pdf.textWidth("iiiii"), 600, 2);
    EXPECT_NEAR(pdf.textWidth("MMMMM"), 600, 2);
    pdf.print("AB");
    pdf.tab(54);
    EXPECT_NEAR(pdf.xTwips(), 53 * 120, 60);
    pdf.killDoc();
    // A proportional font measures each character.
    pdf.setFontName("Times New Roman");
    EXPECT_LT(pdf.textWidth("iiiii"), pdf.textWidth("MMMMM"));
    EXPECT_FALSE(platform::FileExists(project("measure.pdf")));
}

TEST_F(PdfPrinting, PageSizeFollowsTheOrientation)
{
    platform::PdfPrinter pdf(project("o.pdf"));
    // A4 less 6.35 mm all round: about 197.3 mm by 284.3 mm (A4 is held in whole points here).
    EXPECT_NEAR(pdf.pageWidthTwips(), 197.3 / 25.4 * 1440, 10);
    EXPECT_NEAR(pdf.pageHeightTwips(), 284.3 / 25.4 * 1440, 10);
    pdf.setOrientation(2);
    EXPECT_NEAR(pdf.pageWidthTwips(), 284.3 / 25.4 * 1440, 10);
    pdf.printLine("lying");
    pdf.endDoc();
    const QString info = RunTool("pdfinfo", {QString::fromStdString(project("o.pdf"))});
    EXPECT_TRUE(info.contains("842 x 595")) << info.toStdString(); // A4 lying, in points
}

TEST_F(PdfPrinting, AnAbandonedOrFailedDocumentLeavesTheOldFileAlone)
{
    const std::string path = project("keep.pdf");
    writeFile(path, "old");
    {
        platform::PdfPrinter pdf(path);
        pdf.printLine("half a report");
        pdf.killDoc();
    }
    EXPECT_EQ(readFile(path), "old");
    EXPECT_FALSE(platform::FileExists(path + ".part"));

    platform::PdfPrinter nowhere(project("missing/report.pdf"));
    try {
        nowhere.printLine("x");
        FAIL() << "printing into a missing folder must fail";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.code(), platform::ErrPrinter);
    }
    EXPECT_FALSE(nowhere.documentStarted());
}

TEST_F(PdfPrinting, DestroyingThePrinterFinishesAnOpenDocument)
{
    const std::string path = project("open.pdf");
    {
        platform::PdfPrinter pdf(path);
        pdf.printLine("still sent");
    }
    EXPECT_TRUE(RunTool("pdftotext", {QString::fromStdString(path), "-"}).contains("still sent"));
}

} // namespace

namespace {

TEST_F(PdfPrinting, HebrewLabelReachesThePageInHebrewLetters)
{
    state::Settings.NonEnglishLanguage = 1;
    platform::SetCurrentCodePage(1256); // even with the Arabic code page current
    const std::string path = project("he.pdf");
    {
        platform::PdfPrinter pdf(path);
        int16_t line = 0;
        shell::PrintPageHeader(pdf, line, -1, "T", "1", "2", "3", "C", 0);
        pdf.endDoc();
    }
    platform::SetCurrentCodePage(1252);
    state::Settings.NonEnglishLanguage = 0;
    QString text = RunTool("pdftotext", {QString::fromStdString(path), "-"});
    // Tools differ in the order they give right-to-left words and mark them with embedding controls.
    text.remove(QRegularExpression(QString::fromUtf8("[\u202A-\u202E]")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("פקס")) && text.contains(QString::fromUtf8("טל")))
        << text.toStdString();
}

} // namespace
