// An A1 sheet printed: on paper of its own size it prints at full size; on a smaller page it is reduced to fit,
// the user is told the scale, and the far corner's items are on the page. The printed PDF's texts can be searched
// (pdftotext finds the title block's texts and the text at the far corner).
#include "plot_test_support.h"

#include "drawing/DrawingHooks.h"
#include "platform/PainterPrinter.h"
#include "plot/PrinterPageSurface.h"
#include "tests/engine/outside_tools.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <filesystem>

using namespace plot;

namespace {

void NeedGuiApplication()
{
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velqo_engine_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// The program's output; ok false when it did not run through.
QString RunTool(const QString& program, const QStringList& args, bool* ok = nullptr)
{
    const outside::ToolRun r = outside::Run(program, args, {60000, {}, false});
    const bool done = r.code == 0;
    if (ok) *ok = done;
    return done ? r.out : QString();
}

} // namespace

TEST(PrinterFit, TheScaleFitsTheWholeSheetAndNeverEnlarges)
{
    struct Case {
        const char* what;
        double l, w, pw, ph, scale;
    };
    const Case cases[] = {
        {"A1 on A1", 84.1, 59.4, 84.1, 59.4, 1},
        {"A4 on A1", 29.7, 21, 84.1, 59.4, 1},
        {"A1 on A4, the length decides", 84.1, 59.4, 29.7, 21, 29.7 / 84.1},
        {"a tall sheet on A4, the width decides", 40, 40, 29.7, 21, 21.0 / 40},
        {"a tenth of a millimetre over prints full size", 29.71, 21, 29.7, 21, 1},
        {"no page size", 84.1, 59.4, 0, 0, 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(FitScale(c.l, c.w, c.pw, c.ph), c.scale, 1e-9) << c.what;
}

class PrinterPageTest : public PlotTest {};

TEST_F(PrinterPageTest, AnA1SheetPrintsWholeOnItsOwnPaperOrReducedOnA4)
{
    NeedGuiApplication();
    // The strokes of the texts are the vector font's business; here the page's own text layer is read.
    drawing::Hooks().drawShxText = [](drawing::ShxTextRequest&) {};
    const float L = 84.1f, W = 59.4f;
    // A title block in the lower right corner and a text and a small square at the far (upper right) corner.
    std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/GENERAL/STANDARD.TIT",
                               state::Program.Path + "/GENERAL/STANDARD.TIT",
                               std::filesystem::copy_options::overwrite_existing);
    drawing::Hooks().titleFieldTexts = [](const std::vector<std::string>&) {
        drawing::TitleFieldTexts t;
        t.companyName = "ACMEBUILD";
        t.titleLines[2] = "RIVERSIDETOWER";
        t.sheetTitles[1] = "S101";
        t.sheetTitles[3] = "SCALEFIFTY";
        return t;
    };
    sheets::records::SheetItemRecord title;
    title.flag = '1';
    title.kind = sheets::records::KindTitleBlock;
    title.name1 = "STANDARD";
    const std::vector<drawing::PointW> frame{{0, 0}, {18, 0}, {18, 5}, {0, 5}, {0, 0}};
    title.pointCount = 5;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        title.x[i + 1] = static_cast<float>(frame[i].x + 64);
        title.y[i + 1] = static_cast<float>(frame[i].y + 2);
    }
    MakeSheet({title, Text("FARCORNER", 76, 56), Polyline({{80, 55}, {83, 55}, {83, 58}, {80, 58}, {80, 55}}, 1, 1)},
              {3, 7, 9});
    ASSERT_TRUE(SetSheetSize("Sheet1", L, W));

    struct Case {
        const char* what;
        QPageSize paper;
        double scale;
        const char* pdfPoints;   // the page size pdfinfo gives
    };
    const Case cases[] = {
        {"paper of the sheet's size", QPageSize(QSizeF(594, 841), QPageSize::Millimeter), 1, "2384 x 1684 pts"},
        {"A4", QPageSize(QPageSize::A4), 29.7 / 84.1, "842 x 595 pts"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string pdf = state::Project.Path + "/print" + std::to_string(++n) + ".pdf";
        platform::PdfPrinter printer(pdf, c.paper, QMarginsF(0, 0, 0, 0));
        struct PrinterUi : ScriptedPlotUi {
            std::string sheet;
            platform::Printer* choosePrinter(float l, float w, const std::string& name) override
            {
                sheet = name;
                return ScriptedPlotUi::choosePrinter(l, w, name);
            }
        } ui;
        ui.printer = &printer;
        ui.picks = {1};
        int kind = PlotPrinter;
        const PlotResult r = PlotSheet(sheets::InputMode::Draw, kind, ui);
        ASSERT_TRUE(r.plotted);
        EXPECT_EQ(ui.sheet, "Sheet1");
        EXPECT_NEAR(r.printScale, c.scale, 1e-3);
        // A reduced print says so, with its scale; a full-size one says nothing.
        if (c.scale < 1) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_NE(ui.messages[0].find("1:2.83 (35 %)"), std::string::npos) << ui.messages[0];
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
        const QString info = RunTool("pdfinfo", {QString::fromStdString(pdf)});
        EXPECT_TRUE(info.contains(c.pdfPoints)) << info.toStdString();
        // The texts can be searched, the far corner's and the title block's among them.
        const QString text = RunTool("pdftotext", {QString::fromStdString(pdf), "-"});
        for (const char* t : {"FARCORNER", "ACMEBUILD", "RIVERSIDETOWER", "S101", "SCALEFIFTY", "COMPANY", "SCALE"})
            EXPECT_TRUE(text.contains(t)) << t << " not in:\n" << text.toStdString();
        // The far corner's square is inked where the scale puts it (x 80..83, y 55..58 on the sheet).
        const QString png = QString::fromStdString(state::Project.Path + "/page" + std::to_string(n));
        bool rendered = false;
        RunTool("pdftoppm", {"-png", "-r", "40", "-singlefile", QString::fromStdString(pdf), png}, &rendered);
        ASSERT_TRUE(rendered);
        const QImage img(png + ".png");
        ASSERT_FALSE(img.isNull());
        const double dpcm = 40 / 2.54 * c.scale;
        const int x = static_cast<int>(std::lround(81.5 * dpcm)), y = static_cast<int>(std::lround((W - 55) * dpcm));
        bool dark = false;
        for (int dy = -2; dy <= 2; ++dy)
            if (y + dy >= 0 && y + dy < img.height() && x < img.width() && qGray(img.pixel(x, y + dy)) < 160) dark = true;
        EXPECT_TRUE(dark) << "the far corner's square is not at " << x << "," << y;
    }
}
