// The steel quantity schedules on the printer: the bar sketch beside its line (the box 1.7 cm after the line's
// cells, the scale worked by hand), the printer's position kept, lines without a shape file, and a PDF read
// back by pdftotext with every bar mark and total in its text.
#include "quantities_fixture.h"

#include "platform/PainterPrinter.h"
#include "platform/Printer.h"
#include "quantities/report/BarSketch.h"
#include "quantities/report/SteelReport.h"
#include "shell/Printing.h"
#include "state/Project.h"
#include "tests/engine/outside_tools.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>

#include <algorithm>
#include <cstring>

using namespace quantities;
using namespace quantities::report;

namespace {

constexpr double TwipsPerCm = 1440.0 / 2.54;

void GuiApplication()
{
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velqo_engine_tests";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

std::string StraightBar(int number, float length)
{
    std::string r(335, '\0');
    r[0] = '1';
    const int16_t n = 2, num = static_cast<int16_t>(number), origin = 1;
    const float x2 = length;
    std::memcpy(&r[35], &n, 2);
    std::memcpy(&r[37 + 4], &x2, 4);
    std::memcpy(&r[307], &num, 2);
    std::memcpy(&r[331], &origin, 2);
    return r;
}

class PrintedSchedules : public QuantitiesStore {
protected:
    void SetUp() override
    {
        QuantitiesStore::SetUp();
        shell::SetPrintDate(QDate(2026, 1, 5));
        // The ribs of slab 2: bar 31 (a straight bar of 400 cm in IMRip.2) and bar 32 (not in the file).
        writeFile(project("IMRip.2"), StraightBar(31, 400));
        IronStore s(state::Project.Path);
        ASSERT_TRUE(s.ok());
        for (auto [bar, qty] : {std::pair{31, 2.0f}, std::pair{32, 3.0f}}) {
            SteelRow r = row(5, 2, 0, bar, 0);
            r.Quantity = qty;
            r.Diameter = 12;
            r.Length = 400;
            r.Description = "RIB";
            ASSERT_TRUE(s.upsert(r));
        }
        SteelRow m = row(4, 2, 0, 33, 0);
        m.Quantity = 1;
        m.Diameter = 13;   // not in the catalogue
        m.Length = 100;
        ASSERT_TRUE(s.upsert(m));
        rq.mode = SlabLevel;
        rq.form = DetailedSchedule;
        rq.slabNo = 2;
        rq.slabName = "FIRST";
        rq.filters[3] = 1;
        rq.filters[5] = 1;
        cx.prompts.assign(75, std::string());
        cx.prompts[1] = "STEEL QUANTITIES";
        cx.prompts[31] = "Slab mesh";
        cx.prompts[36] = "Ribs";
        cx.prompts[37] = "Page";
        cx.prompts[40] = "@0:Bar   @1:Description          @2:Steel   @3:Number  @4:Dia.    @5:Length  @6:Weight@7:";
        cx.prompts[44] = "Total";
        cx.prompts[45] = "kg";
        cx.prompts[47] = "High-tensile steel";
        cx.prompts[52] = std::string(65, '-');
        cx.notWeighedText = "Not weighed:";
        catalogue.rows = {{12, 1.131f, 0.888f}};
    }
    ReportRequest rq;
    ReportContext cx;
    DiameterTable catalogue;
};

} // namespace

TEST_F(PrintedSchedules, TheSketchStandsInItsBoxAfterTheLineAndThePositionIsKept)
{
    platform::RecordingPrinter printer;
    IronStore s(state::Project.Path);
    ASSERT_TRUE(s.ok());
    FileSketchSource sketches(state::Project.Path);
    ReportOutput out(printer);
    const ReportResult res = RunQuantityReport(s, catalogue, rq, cx, out, &sketches);
    EXPECT_EQ(res.rows, 3);
    EXPECT_EQ(res.notWeighed, 1);
    // 2 x 0.888 x 400 / 100 = 7.104 and 3 x 0.888 x 400 / 100 = 10.656: 17.76 for the ribs and the slab.
    EXPECT_NEAR(res.total, 17.76, 1e-3);
    std::vector<platform::PrintedItem> weights, lines;
    bool notWeighedLine = false, markPrinted = false;
    for (const platform::PrintedItem& i : printer.items()) {
        if (i.kind == platform::PrintedItem::Line) lines.push_back(i);
        if (i.kind != platform::PrintedItem::Text) continue;
        if (i.text == "   7.1" || i.text == "  10.6") weights.push_back(i);
        if (i.text == "     *") markPrinted = true;
        if (i.text == "Not weighed: 1") notWeighedLine = true;
    }
    EXPECT_TRUE(markPrinted);
    EXPECT_TRUE(notWeighedLine);
    ASSERT_EQ(weights.size(), 2u);
    // Only bar 31 has a shape: one stroke, from X + 40 / 96 to X + 440 / 96 (window 480 wide, s = 96) where X is
    // the position of the weight cell plus 1.7 cm, on the box's lower edge Y + 1 - half of 9.6 points.
    ASSERT_EQ(lines.size(), 1u);
    const double X = weights[0].x / TwipsPerCm + 1.7, Y = weights[0].y / TwipsPerCm;
    EXPECT_NEAR(lines[0].x / TwipsPerCm, X + 40.0 / 96.0, 1e-3);
    EXPECT_NEAR(lines[0].x2 / TwipsPerCm, X + 440.0 / 96.0, 1e-3);
    EXPECT_NEAR(lines[0].y / TwipsPerCm, Y + 1 - 0.5 * 9.6 / 72.0 * 2.54, 1e-3);
    // The line after the sketch starts where the printer was: two empty lines below the sketched line.
    const double lineHeight = 9.6 / 72.0 * 2.54;
    EXPECT_NEAR((weights[1].y - weights[0].y) / TwipsPerCm, 3 * lineHeight, 1e-3);
}

TEST_F(PrintedSchedules, APdfScheduleReadsBackWithItsBarMarksAndTotals)
{
    GuiApplication();
    const std::string path = project("SCHEDULE.pdf");
    {
        platform::PdfPrinter printer(path);
        IronStore s(state::Project.Path);
        ASSERT_TRUE(s.ok());
        FileSketchSource sketches(state::Project.Path);
        ReportOutput out(printer);
        RunQuantityReport(s, catalogue, rq, cx, out, &sketches);
        shell::EndPrinterDoc(printer);
    }
    const QString text = outside::OutputOf("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    ASSERT_FALSE(text.isEmpty()) << "pdftotext could not read the schedule";
    for (const char* part : {"31 RIB", "32 RIB", "33 ROW", "7.1", "10.6", "Total Ribs", "17.7", "Total FIRST",
                             "Not weighed: 1"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part << "\n" << text.toStdString();
}

// On the printer a report names what it holds under its title, and of two levels in one run each starts on a
// page of its own.
TEST_F(PrintedSchedules, EachPrintedLevelNamesItsElementsAndStartsOnItsOwnPage)
{
    {
        IronStore s(state::Project.Path);
        ASSERT_TRUE(s.ok());
        SteelRow extra = row(0, 0, 0, 40, 0);
        extra.Quantity = 2;
        extra.Diameter = 12;
        extra.Length = 100;
        extra.Description = "DOWELS";
        ASSERT_TRUE(s.upsert(extra));
    }
    ReportRequest extraItems;
    extraItems.mode = ExtraItems;
    extraItems.filters[1] = 1;
    cx.prompts[29] = "Extra items of the project";
    cx.holdsText = "Holds:";
    platform::RecordingPrinter printer;
    IronStore s(state::Project.Path);
    ASSERT_TRUE(s.ok());
    ReportOutput out(printer);
    const ReportResult res = RunQuantityReports(s, catalogue, {extraItems, rq}, cx, out);
    shell::EndPrinterDoc(printer);
    // Extra: 2 x 0.888 x 100 / 100 = 1.776; the slab's ribs and mesh as above 17.76.
    EXPECT_NEAR(res.total, 1.776 + 17.76, 1e-3);
    EXPECT_EQ(printer.pagesInDocument(), 2);
    const auto texts = [&](int page) {
        std::vector<std::string> t;
        for (const platform::PrintedItem& i : printer.textsOnPage(page)) t.push_back(i.text);
        return t;
    };
    const auto has = [](const std::vector<std::string>& t, const std::string& s) {
        return std::find(t.begin(), t.end(), s) != t.end();
    };
    EXPECT_TRUE(has(texts(1), "Holds: Extra items of the project"));
    EXPECT_FALSE(has(texts(1), "Holds: Ribs"));
    EXPECT_TRUE(has(texts(2), "Holds: Ribs"));
    EXPECT_TRUE(has(texts(2), "       Slab mesh"));
}
