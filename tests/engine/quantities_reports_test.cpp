// The steel quantity reports: weights from first principles, the summary accumulator, the plain text file of
// each level (no cell tags, no word cut) checked line by line against layouts worked out by hand from the report
// rules, paging with total blocks that move whole, and the bar sketches on a recording printer.
#include "quantities_fixture.h"

#include "columns/ColumnGroupRecord.h"
#include "foundations/FootingGroupRecord.h"

#include "platform/Files.h"
#include "platform/Printer.h"
#include "quantities/report/BarSketch.h"
#include "quantities/report/SteelReport.h"
#include "tables/ReferenceRecords.h"
#include "state/Program.h"
#include "state/Project.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <regex>
#include <sstream>

using namespace quantities;
using namespace quantities::report;

namespace {

constexpr double TwipsPerCm = 1440.0 / 2.54;

std::vector<std::string> Prompts()
{
    std::vector<std::string> p(75);
    p[1] = "STEEL QUANTITIES";
    p[4] = "Foundation";
    p[15] = "Shape";
    p[29] = "Extra items of the project";
    p[30] = "Column groups";
    p[31] = "Slab mesh";
    p[32] = "Other items";
    p[33] = "Beams";
    p[34] = "General items";
    p[35] = "Footing groups";
    p[36] = "Ribs";
    p[37] = "Page";
    p[40] = "@0:Bar   @1:Description          @2:Steel   @3:Number  @4:Dia.    @5:Length  @6:Weight@7:";
    p[41] = "@0:mark  @1:                     @2:kind    @3:        @4:mm      @5:cm      @6:kg    @7:";
    p[42] = p[41];
    p[43] = "@0:----- @1:-------------------- @2:------- @3:------- @4:------- @5:------- @6:------@7:";
    p[44] = "Total";
    p[45] = "kg";
    // The shipped kind names, which fit the kind cell's 6 characters (the prompt inventory checks that they do).
    p[46] = "Mild";
    p[47] = "HT";
    p[52] = std::string(65, '-');
    return p;
}

// The prompts as the text file shows them: the heading lines' cells joined, their tags left out.
std::vector<std::string> FilePrompts()
{
    std::vector<std::string> p = Prompts();
    for (std::string& line : p) line = std::regex_replace(line, std::regex("@[0-9]+:"), "");
    return p;
}

DiameterTable Catalogue()
{
    DiameterTable t;
    t.rows = {{8, 0.503f, 0.395f}, {12, 1.131f, 0.888f}, {16, 2.011f, 1.58f}};
    return t;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t e = text.find("\r\n", at);
        if (e == std::string::npos) {
            out.push_back(text.substr(at));
            break;
        }
        out.push_back(text.substr(at, e - at));
        at = e + 2;
    }
    return out;
}

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// A total label in its text field of 43 characters and the blank after it.
std::string Label(const std::string& text) { return text + Blanks(44 - static_cast<int>(text.size())); }

// The head of a text-file page as the report rules give it (p: the file's prompts).
std::vector<std::string> FileHeading(const std::string& titleLine, int page, const std::vector<std::string>& p)
{
    return {"", titleLine, "", Blanks(50) + "Page " + std::to_string(page), p[40], p[41], p[43]};
}

class QuantityReports : public QuantitiesStore {
protected:
    SteelRow item(int kind, int slab, int element, int bar, float qty, float dia, float len, int type,
                  const std::string& desc = " ")
    {
        SteelRow r = row(kind, slab, element, bar, 0);
        r.Quantity = qty;
        r.Diameter = dia;
        r.Length = len;
        r.IronType = static_cast<int16_t>(type);
        r.Description = desc;
        return r;
    }
    void put(const std::vector<SteelRow>& rows)
    {
        IronStore s(state::Project.Path);
        ASSERT_TRUE(s.ok());
        for (const SteelRow& r : rows) ASSERT_TRUE(s.upsert(r)) << r.MainKey;
    }
    ReportContext context(int linesPerPage = 50)
    {
        ReportContext cx;
        cx.prompts = Prompts();
        cx.notWeighedText = "Not weighed:";
        cx.linesPerPage = linesPerPage;
        return cx;
    }
    // Runs a report into a replaced text file and gives its lines back.
    std::vector<std::string> toFile(const ReportRequest& rq, const ReportContext& cx, ReportResult* result = nullptr)
    {
        const std::string path = project("REPORT.TXT");
        std::filesystem::remove(path);
        IronStore s(state::Project.Path);
        EXPECT_TRUE(s.ok());
        const int fileNo = platform::FreeFile();
        platform::OpenOutput(fileNo, path);
        {
            ReportOutput out(fileNo);
            ReportResult r = RunQuantityReport(s, Catalogue(), rq, cx, out);
            if (result) *result = r;
        }
        platform::Close(fileNo);
        return SplitLines(readFile(path));
    }
};

} // namespace

TEST(QuantityReportNumbers, FactoryCatalogueWeighsAsSteelOfItsBarArea)
{
    // 7850 kg/m3 x pi d2 / 4: kg/m = 0.0061654 d2 (d in mm); the catalogue keeps two decimals of the usual
    // three-decimal table values (8 mm: 0.395 kept as 0.40).
    for (const tables::RoundBarRecord& r : tables::FactoryRoundBars()) {
        const double d = r.Diameter;
        const double kgPerM = 7850.0 * 3.14159265358979 * d * d / 4.0 / 1.0e6;
        EXPECT_NEAR(r.Weight, kgPerM, 0.0065) << "diameter " << d;
        EXPECT_NEAR(r.Area[0], 3.14159265358979 * d * d / 4.0 / 100.0, 0.0051) << "diameter " << d;
    }
}

TEST(QuantityReportNumbers, LineWeightsAndCellsCutTheirDecimals)
{
    struct Case {
        float count, kgPerM, length;
        const char* cell;  // in the weight cell "####.#"
    } cases[] = {
        {4, 0.888f, 350, "  12.4"},     // 12.432
        {2.5f, 0.395f, 400, "   3.9"},  // a rib row of 2.5 bars: 3.95, cut
        {1, 1.58f, 101, "   1.5"},      // 1.5958
        {3, 0.395f, 100, "   1.1"},     // 1.185
        {1, 6.31f, 1000, "  63.1"},
    };
    for (const Case& c : cases) {
        const float w = LineWeight(c.count, c.kgPerM, c.length);
        EXPECT_NEAR(w, c.count * c.kgPerM * c.length / 100.0, 1e-4);
        EXPECT_EQ(NumberCell(w, "####.#"), c.cell) << c.count << " x " << c.kgPerM << " x " << c.length;
    }
    struct MaskCase {
        double value;
        const char* mask;
        const char* cell;
    } masks[] = {
        {105, "#####.# ", "  105.0 "},
        {3, " #### ", "    3 "},
        {0.5, "####.#", "   0.5"},
        {12345.67, "####.#", "12345.6"},   // wider than its cell: printed whole, the line grows
        {12345678, "            #######.# ", "            12345678.0 "},   // wider than 9: grows
        {2, "######  ", "     2  "},
    };
    for (const MaskCase& m : masks) EXPECT_EQ(NumberCell(m.value, m.mask), m.cell) << m.value << " in " << m.mask;
}

TEST(QuantityReportSummary, KeysMergeAndSortByDiameterKeepingFilingOrder)
{
    EXPECT_EQ(SummaryKey(12, 350, 2), " 12/ 350/ 2");
    EXPECT_EQ(SummaryKey(8, 127.5f, 1), " 8/ 127.5/ 1");
    SummaryTable t;
    t.add(20, 500, 1, 2);
    t.add(8, 300, 2, 2);
    t.add(12, 350, 4, 1);
    t.add(8, 200, 3, 2);
    t.add(12, 350, 6, 1);   // same key: 4 + 6
    t.add(12, 350, 5, 2);   // other steel kind: its own entry
    t.sort();
    std::vector<std::pair<std::string, float>> got;
    for (const SummaryEntry& e : t.entries()) got.emplace_back(e.key, e.value);
    const std::vector<std::pair<std::string, float>> want = {
        {" 8/ 300/ 2", 2}, {" 8/ 200/ 2", 3}, {" 12/ 350/ 1", 10}, {" 12/ 350/ 2", 5}, {" 20/ 500/ 2", 1}};
    EXPECT_EQ(got, want);
    // Beyond 400 entries the table keeps growing.
    SummaryTable big;
    for (int i = 0; i < 450; ++i) big.add(10, static_cast<float>(100 + i), 1, 2);
    EXPECT_EQ(big.entries().size(), 450u);
}

TEST_F(QuantityReports, CatalogueSkipsDeletedAndEmptyRecordsAndFindsTheFirstOfTwins)
{
    std::vector<platform::Record> recs;
    auto add = [&](char flag, float d, float w) {
        tables::RoundBarRecord r;
        r.Flag = flag;
        r.Diameter = d;
        r.Weight = w;
        r.Area[0] = d / 10;
        recs.push_back(r.Encode());
    };
    add('1', 12, 0.888f);
    add('0', 14, 1.21f);
    add('1', 0, 0.5f);
    add('1', 12, 9.99f);
    writeRecords(general("ROUNDBAR.DAT"), 45, recs);
    bool empty = true;
    const DiameterTable t = LoadDiameterTable(state::Program.Path + "/GENERAL", &empty);
    EXPECT_FALSE(empty);
    ASSERT_EQ(t.rows.size(), 2u);
    float w = -1, a = -1;
    EXPECT_TRUE(t.find(12, w, a));
    EXPECT_FLOAT_EQ(w, 0.888f);
    w = -1;
    EXPECT_FALSE(t.find(14, w, a));
    EXPECT_EQ(w, -1);   // untouched
    std::filesystem::remove(general("ROUNDBAR.DAT"));
    EXPECT_TRUE(LoadDiameterTable(state::Program.Path + "/GENERAL", &empty).rows.empty());
    EXPECT_TRUE(empty);
}

TEST_F(QuantityReports, ExtraItemsScheduleFileLineByLine)
{
    // Category 1: bars 7 and 3 (3 prints first), the first without a description; category 3: one row.
    put({item(0, 0, 0, 7, 2, 8, 101, 1, "Stirrups"), item(0, 0, 0, 3, 4, 12, 350, 2), item(0, 0, 0, 9, 1, 16, 100, 2),
         item(0, 0, 4, 5, 2, 12, 203, 2)});
    ReportRequest rq;
    rq.mode = ExtraItems;
    rq.form = DetailedSchedule;
    rq.filters[1] = 1;
    rq.filters[3] = 1;
    rq.roundup = 5;
    const std::vector<std::string> p = FilePrompts();
    ReportResult res;
    const std::vector<std::string> lines = toFile(rq, context(), &res);
    std::vector<std::string> want = FileHeading(Blanks(19) + "STEEL QUANTITIES General items  ", 1, p);
    // 4 x 0.888 x 350 / 100 = 12.432; 2 x 0.395 x 105 / 100 = 0.8295; 1 x 1.58 x 100 / 100 = 1.58.
    want.push_back("    3 Extra items of the p HT           4     12.0   350.0   12.4");
    want.push_back("    7 Stirrups             Mild         2      8.0   105.0    0.8");
    want.push_back("    9     =                HT           1     16.0   100.0    1.5");
    want.push_back("");
    // 12.432 + 0.8295 + 1.58 = 14.8415
    want.push_back(Label("Total Extra items of the project  ") + Blanks(12) +
                   "     14.8 kg    ");
    want.push_back(p[43]);
    // Category 3: 2 x 0.888 x 205 / 100 = 3.6408
    want.push_back("    5 Slab mesh            HT           2     12.0   205.0    3.6");
    want.push_back("");
    want.push_back(Label("Total Slab mesh  ") + Blanks(12) + "      3.6 kg    ");
    want.push_back(p[43]);
    // Grand total 18.4823, opened by the separator.
    want.push_back(p[43]);
    want.push_back(Label("Total General items  ") + Blanks(12) + "     18.4 kg    ");
    want.push_back(p[43]);
    EXPECT_EQ(lines, want);
    EXPECT_EQ(res.rows, 4);
    EXPECT_NEAR(res.total, 18.4823, 1e-3);
}

TEST_F(QuantityReports, SummariesMergeRowsOfSeveralElementsByRoundedLength)
{
    // Slab 2: general items and ribs, two rows each; 12 mm lengths 341, 350 and 351.
    put({item(0, 2, 0, 1, 4, 12, 341, 2), item(0, 2, 0, 2, 2, 8, 200, 1), item(5, 2, 0, 3, 6, 12, 350, 2),
         item(5, 2, 0, 4, 2.5f, 12, 351, 2), item(5, 2, 0, 5, 1, 20, 100, 2)});
    struct Case {
        float step;
        std::vector<std::string> quantityDiameterLength;   // cells 3 to 5 of each line, in order
    } cases[] = {
        {0, {"     2  |    8.0 |  200.0 ", "     4  |   12.0 |  341.0 ", "     6  |   12.0 |  350.0 ",
             "     2  |   12.0 |  351.0 ", "     1  |   20.0 |  100.0 "}},
        {5, {"     2  |    8.0 |  200.0 ", "     4  |   12.0 |  345.0 ", "     6  |   12.0 |  350.0 ",
             "     2  |   12.0 |  355.0 ", "     1  |   20.0 |  100.0 "}},
        {10, {"     2  |    8.0 |  200.0 ", "    10  |   12.0 |  350.0 ", "     2  |   12.0 |  360.0 ",
              "     1  |   20.0 |  100.0 "}},
    };
    for (const Case& c : cases) {
        ReportRequest rq;
        rq.mode = SlabLevel;
        rq.form = Summary;
        rq.slabNo = 2;
        rq.slabName = "FIRST";
        rq.filters[1] = 1;
        rq.filters[3] = 1;
        rq.roundup = c.step;
        ReportResult res;
        const std::vector<std::string> lines = toFile(rq, context(), &res);
        std::vector<std::string> got;
        for (const std::string& l : lines) {
            // A summary line: its number in the first 6 columns, then cells of 21, 8, 8, 8, 8 and 6 characters.
            if (l.size() != 65 || l[4] < '0' || l[4] > '9') continue;
            got.push_back(l.substr(35, 8) + "|" + l.substr(43, 8) + "|" + l.substr(51, 8));
        }
        EXPECT_EQ(got, c.quantityDiameterLength) << "step " << c.step;
        // The total counts the 20 mm bar as not weighed: it is not in the catalogue.
        EXPECT_EQ(res.notWeighed, 1) << "step " << c.step;
        ASSERT_GE(lines.size(), 4u);
        // Step 0: 1.58 + 12.11232 + 18.648 + 7.7922 = 40.13252; step 5: 1.58 + 12.2544 + 18.648 + 7.881 = 40.3634;
        // step 10: 1.58 + 31.08 + 7.992 = 40.652.
        EXPECT_EQ(lines[lines.size() - 3], Label("Total  FIRST  ") + Blanks(12) +
                                               std::string(c.step == 0 ? "     40.1" : c.step == 5 ? "     40.3" : "     40.6") +
                                               " kg    ")
            << "step " << c.step;
        EXPECT_EQ(lines.back(), "Not weighed: 1");
    }
}

TEST_F(QuantityReports, ASummaryPageHoldsLinesPerPagePlusOneLinesAndTheTotalMovesWhole)
{
    std::vector<SteelRow> rows;
    for (int i = 1; i <= 7; ++i) rows.push_back(item(0, 0, 0, i, 1, 8, 100.0f * i, 2));
    put(rows);
    ReportRequest rq;
    rq.mode = ExtraItems;
    rq.form = Summary;
    rq.filters[1] = 1;
    const std::vector<std::string> lines = toFile(rq, context(4));
    std::vector<std::string> pages;
    std::vector<int> lineNumbers;   // summary line number (cell 0) in order, page marks as -page
    for (const std::string& l : lines) {
        if (l.find("Page ") != std::string::npos && l.rfind(Blanks(50), 0) == 0) lineNumbers.push_back(-std::stoi(l.substr(55)));
        else if (l.size() == 65 && l[4] >= '0' && l[4] <= '9')
            lineNumbers.push_back(std::stoi(l.substr(0, 6)));
        else if (l.rfind("Total", 0) == 0) lineNumbers.push_back(0);
    }
    // Lines 1..5 on page 1 (LineCount passes 4 at the fifth), lines 6 and 7 on page 2; the total's 3 lines would
    // make 5 there: page 3.
    EXPECT_EQ(lineNumbers, (std::vector<int>{-1, 1, 2, 3, 4, 5, -2, 6, 7, -3, 0}));
}

TEST_F(QuantityReports, SlabScheduleGroupsElementsWithSubtotalsKindTotalsAndTheSlabTotal)
{
    writeSlabs({{'1', "GROUND"}, {'1', "FIRST"}});
    writeBeams(2, {{'1', "B1"}, {'1', "B2"}});
    // Beam 1: bars 4 and 2; beam 2: bar 8; ribs: bar 1 (2.5 bars); mesh: one row; a column group 3: two rows.
    put({item(1, 2, 1, 4, 2, 12, 350, 2), item(1, 2, 1, 2, 3, 8, 100, 1), item(1, 2, 2, 8, 1, 16, 100, 2),
         item(5, 2, 0, 1, 2.5f, 12, 400, 2, "RIB BARS"), item(4, 2, 0, 6, 10, 8, 300, 2), item(2, 2, 3, 11, 8, 16, 300, 2),
         item(2, 2, 3, 12, 20, 8, 120, 1)});
    ReportRequest rq;
    rq.mode = SlabLevel;
    rq.form = DetailedSchedule;
    rq.slabNo = 2;
    rq.slabName = "FIRST";
    for (int k : {2, 3, 4, 5}) rq.filters[static_cast<std::size_t>(k)] = 1;
    rq.beams.list = {{1, "B1"}, {2, "B2"}};
    rq.beams.chosen = {true, false};           // only B1
    rq.columnGroups.list = {{3, "C1"}};
    rq.columnGroups.chosen = {true};
    const std::vector<std::string> p = FilePrompts();
    const std::vector<std::string> lines = toFile(rq, context());
    std::vector<std::string> want = FileHeading(Blanks(10) + "STEEL QUANTITIES  FIRST ", 1, p);
    // B1: 3 x 0.395 x 100 / 100 = 1.185; 2 x 0.888 x 350 / 100 = 6.216; subtotal 7.401.
    want.push_back("    2 B1                   Mild         3      8.0   100.0    1.1");
    want.push_back("    4                      HT           2     12.0   350.0    6.2");
    want.push_back(p[43]);
    want.push_back(Label("Total B1  ") + Blanks(12) + "      7.4 kg    ");
    want.push_back(p[43]);
    // Ribs: 2.5 x 0.888 x 400 / 100 = 8.88, weighed by the stored 2.5 bars; printed count 2.
    want.push_back("    1 RIB BARS             HT           2     12.0   400.0    8.8");
    want.push_back("");
    want.push_back(Label("Total Ribs  ") + Blanks(12) + "      8.8 kg    ");
    want.push_back(p[43]);
    // C1: 8 x 1.58 x 300 / 100 = 37.92; 20 x 0.395 x 120 / 100 = 9.48; subtotal 47.4.
    want.push_back("   11 C1                   HT           8     16.0   300.0   37.9");
    want.push_back("   12                      Mild        20      8.0   120.0    9.4");
    want.push_back(p[43]);
    want.push_back(Label("Total C1  ") + Blanks(12) + "     47.4 kg    ");
    want.push_back(p[43]);
    // Mesh: 10 x 0.395 x 300 / 100 = 11.85.
    want.push_back("    6 Slab mesh            HT          10      8.0   300.0   11.8");
    want.push_back("");
    want.push_back(Label("Total Slab mesh  ") + Blanks(12) + "     11.8 kg    ");
    want.push_back(p[43]);
    // Slab: 7.401 + 8.88 + 47.4 + 11.85 = 75.531
    want.push_back(Label("Total  FIRST  ") + Blanks(12) + "     75.5 kg    ");
    want.push_back(p[43]);
    EXPECT_EQ(lines, want);
}

// A beam shown on two sheets has each bar's row on both (each sheet's schedule lists what it shows): the slab's
// schedule lists and weighs each bar once, as for a beam on one sheet.
TEST_F(QuantityReports, ABeamOnTwoSheetsIsCountedOnce)
{
    writeSlabs({{'1', "GROUND"}, {'1', "FIRST"}});
    writeBeams(2, {{'1', "B1"}});
    std::vector<SteelRow> rows;
    for (int sheet : {3, 5})
        for (SteelRow r : {item(1, 2, 1, 4, 2, 12, 350, 2), item(1, 2, 1, 2, 3, 8, 100, 1)}) {
            r.ShtIndx = static_cast<int16_t>(sheet);
            r.MainKey = IronMainKey(1, 2, 1, r.IronIndex, sheet);
            rows.push_back(r);
        }
    put(rows);
    ReportRequest rq;
    rq.mode = SlabLevel;
    rq.form = DetailedSchedule;
    rq.slabNo = 2;
    rq.slabName = "FIRST";
    rq.filters[2] = 1;
    rq.beams.list = {{1, "B1"}};
    rq.beams.chosen = {true};
    const std::vector<std::string> p = FilePrompts();
    const std::vector<std::string> lines = toFile(rq, context());
    std::vector<std::string> want = FileHeading(Blanks(10) + "STEEL QUANTITIES  FIRST ", 1, p);
    // B1: 3 x 0.395 x 100 / 100 = 1.185; 2 x 0.888 x 350 / 100 = 6.216; subtotal 7.401, once.
    want.push_back("    2 B1                   Mild         3      8.0   100.0    1.1");
    want.push_back("    4                      HT           2     12.0   350.0    6.2");
    want.push_back(p[43]);
    want.push_back(Label("Total B1  ") + Blanks(12) + "      7.4 kg    ");
    want.push_back(p[43]);
    want.push_back(Label("Total  FIRST  ") + Blanks(12) + "      7.4 kg    ");
    want.push_back(p[43]);
    EXPECT_EQ(lines, want);
}

TEST_F(QuantityReports, FoundationScheduleEndsWithItsFoundationTotal)
{
    // General items (kind 0, slab -10, element 3): bars 7 and 3; footing group 2: bar 20.
    put({item(0, -10, 3, 7, 2, 8, 100, 2, "Dowels"), item(0, -10, 3, 3, 1, 12, 100, 2), item(3, -10, 2, 20, 5, 16, 200, 2),
         item(3, -10, 1, 21, 5, 16, 200, 2)});
    ReportRequest rq;
    rq.mode = FoundationLevel;
    rq.form = DetailedSchedule;
    rq.filters[1] = 1;
    rq.filters[2] = 1;
    rq.footingGroups.list = {{1, "F1"}, {2, "F2"}};
    rq.footingGroups.chosen = {false, true};
    const std::vector<std::string> p = FilePrompts();
    const std::vector<std::string> lines = toFile(rq, context());
    std::vector<std::string> want = FileHeading(Blanks(10) + "STEEL QUANTITIES  Foundation ", 1, p);
    // 1 x 0.888 = 0.888; 2 x 0.395 = 0.79; the general rows show the title when they have no description.
    want.push_back("    3 General items        HT           1     12.0   100.0    0.8");
    want.push_back("    7 Dowels               HT           2      8.0   100.0    0.7");
    want.push_back(p[43]);
    want.push_back(Label("Total General items  ") + Blanks(12) + "      1.6 kg    ");
    want.push_back(p[43]);
    // F2: 5 x 1.58 x 200 / 100 = 15.8.
    want.push_back("   20 F2                   HT           5     16.0   200.0   15.8");
    want.push_back(p[43]);
    want.push_back(Label("Total F2  ") + Blanks(12) + "     15.8 kg    ");
    want.push_back(p[43]);
    // 1.678 + 15.8 = 17.478, opened by an empty line.
    want.push_back("");
    want.push_back(Label("Total Foundation  ") + Blanks(12) + "     17.4 kg    ");
    want.push_back(p[43]);
    EXPECT_EQ(lines, want);
}

TEST_F(QuantityReports, NothingIsWrittenForAnEmptyStoreOrEmptySummary)
{
    ReportRequest rq;
    rq.mode = ExtraItems;
    rq.filters[1] = 1;
    EXPECT_TRUE(toFile(rq, context()).empty());
    put({item(0, 0, 2, 1, 1, 8, 100, 2)});
    // Category 1 has no rows: the detailed list is its heading alone, the summary nothing.
    EXPECT_EQ(toFile(rq, context()).size(), 7u);
    rq.form = Summary;
    EXPECT_TRUE(toFile(rq, context()).empty());
}

// ---- sketches --------------------------------------------------------------------------------------------
namespace {

std::string BarRecordBytes(int number, int origin, const std::vector<std::pair<float, float>>& pts)
{
    std::string r(335, '\0');
    r[0] = '1';
    const int16_t n = static_cast<int16_t>(pts.size());
    std::memcpy(&r[35], &n, 2);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        std::memcpy(&r[37 + 4 * i], &pts[i].first, 4);
        std::memcpy(&r[97 + 4 * i], &pts[i].second, 4);
    }
    const int16_t num = static_cast<int16_t>(number), org = static_cast<int16_t>(origin);
    std::memcpy(&r[307], &num, 2);
    std::memcpy(&r[331], &org, 2);
    return r;
}

std::string TieGroupBytes(int tieNumber, const std::vector<std::pair<float, float>>& pts)
{
    std::string r(2857, '\0');
    r[0] = '1';
    const int16_t sets = 1, num = static_cast<int16_t>(tieNumber), n = static_cast<int16_t>(pts.size());
    std::memcpy(&r[983], &sets, 2);
    std::memcpy(&r[987], &num, 2);
    std::memcpy(&r[1041], &n, 2);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        std::memcpy(&r[1043 + 4 * i], &pts[i].first, 4);
        std::memcpy(&r[1043 + 200 + 4 * i], &pts[i].second, 4);
    }
    return r;
}

std::vector<platform::PrintedItem> Lines(const platform::RecordingPrinter& p)
{
    std::vector<platform::PrintedItem> out;
    for (const platform::PrintedItem& i : p.items())
        if (i.kind == platform::PrintedItem::Line) out.push_back(i);
    return out;
}

} // namespace

TEST(QuantitySketches, StraightBarAndTieFitTheBoxAsWorkedByHand)
{
    struct Case {
        const char* what;
        bool tie;
        double from, to;   // cm from X
    } cases[] = {
        // Window 480 x 0 (margin 0.1 of 400): s = 96; 40 / 96 = 0.4167 and 440 / 96 = 4.5833.
        {"straight bar", false, 40.0 / 96.0, 440.0 / 96.0},
        // Margin 0.25: window 600 wide, s = 120: 100 / 120 = 0.8333 and 500 / 120 = 4.1667.
        {"tie", true, 100.0 / 120.0, 500.0 / 120.0},
    };
    for (const Case& c : cases) {
        platform::RecordingPrinter printer;
        printer.setScaleMode(platform::PrinterScale::Centimeters);
        printer.setFontSize(8);
        printer.setCurrentX(3);
        printer.setCurrentY(5);
        const std::vector<std::pair<float, float>> pts{{0, 0}, {400, 0}};
        SketchShape s;
        bool main = true;
        int origin = 0;
        if (c.tie) ASSERT_TRUE(ColumnGroupShape({TieGroupBytes(31, pts)}, 31, s, main));
        else ASSERT_TRUE(BeamBarShape({BarRecordBytes(31, 1, pts)}, 31, s, origin));
        const float X = 10, Y = 4;
        ASSERT_TRUE(DrawShapeSketch(printer, s, c.tie ? SketchFamily::ColumnGroup : SketchFamily::BeamBar,
                                    c.tie ? 2 : origin, X, Y, false));
        const std::vector<platform::PrintedItem> lines = Lines(printer);
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NEAR(lines[0].x / TwipsPerCm, X + c.from, 1e-3) << c.what;
        EXPECT_NEAR(lines[0].x2 / TwipsPerCm, X + c.to, 1e-3) << c.what;
        // Along the lower edge of the box: Y + 1 - half the height of "ADSAD" (8 points: 9.6 pt line).
        const double lower = Y + 1 - 0.5 * 9.6 / 72.0 * 2.54;
        EXPECT_NEAR(lines[0].y / TwipsPerCm, lower, 1e-3) << c.what;
        EXPECT_NEAR(lines[0].y2 / TwipsPerCm, lower, 1e-3) << c.what;
        EXPECT_NEAR(printer.currentX(), 3, 1e-9) << c.what;
        EXPECT_NEAR(printer.currentY(), 5, 1e-9) << c.what;
        EXPECT_EQ(main, !c.tie);
    }
}

TEST(QuantitySketches, PageConversionsMirrorTextsAndInvert)
{
    SketchPage page;
    // Points between y = -10 and 0, margin 0.1: the window's upper edge becomes 11, so it is 22 cm high.
    page.setBox(2, 3, 0, -10, 100, 0, 100, 10, 1, 0.4f);
    EXPECT_FLOAT_EQ(page.wy1, -11);
    EXPECT_FLOAT_EQ(page.wy2, 11);
    // Window 120 x 22 into a box 5 x 1: s = larger of 24 and 22.
    EXPECT_FLOAT_EQ(page.scale, 24);
    // The box: x from 2 to 7; lower edge 3 + 1 - 0.2 = 3.8.
    EXPECT_FLOAT_EQ(page.XcmToPixl(-10), 2);
    EXPECT_FLOAT_EQ(page.XcmToPixl(110), 7);
    EXPECT_FLOAT_EQ(page.YcmToPixl(-11), 3.8f);
    EXPECT_NEAR(page.YcmToPixl(11), 3.8 - 22.0 / 24.0, 1e-5);
    EXPECT_FLOAT_EQ(page.XpixlToCm(7), 110);
    EXPECT_FLOAT_EQ(page.YpixlToCm(3.8f), -11);
    // While a text is stroked: x unchanged, y mirrored about the text's base line.
    page.noScale = true;
    page.baseY = 5;
    EXPECT_FLOAT_EQ(page.XcmToPixl(3), 3);
    EXPECT_FLOAT_EQ(page.YcmToPixl(5.3f), 4.7f);
    EXPECT_FLOAT_EQ(page.YcmToPixl(5), 5);
}

TEST(QuantitySketches, LongTiesShapesWithoutSizeAndStrayPartnersAreSafe)
{
    // A tie of 30 points (the record stores up to 50) is drawn whole: 29 segments.
    std::vector<std::pair<float, float>> many;
    for (int i = 0; i < 30; ++i) many.emplace_back(static_cast<float>(i % 2 ? 30 : 0), static_cast<float>(i));
    SketchShape s;
    bool main = false;
    ASSERT_TRUE(ColumnGroupShape({TieGroupBytes(5, many)}, 5, s, main));
    EXPECT_EQ(s.count(), 30);
    platform::RecordingPrinter printer;
    printer.setScaleMode(platform::PrinterScale::Centimeters);
    EXPECT_TRUE(DrawShapeSketch(printer, s, SketchFamily::ColumnGroup, 2, 1, 1, false));
    EXPECT_EQ(Lines(printer).size(), 29u);
    // One point, and several points at one place: nothing drawn, no division by zero.
    for (const auto& pts : {std::vector<std::pair<float, float>>{{5, 5}}, std::vector<std::pair<float, float>>{{5, 5}, {5, 5}, {5, 5}}}) {
        platform::RecordingPrinter p2;
        p2.setScaleMode(platform::PrinterScale::Centimeters);
        SketchShape one;
        int origin = 0;
        ASSERT_TRUE(BeamBarShape({BarRecordBytes(2, 1, pts)}, 2, one, origin));
        EXPECT_FALSE(DrawShapeSketch(p2, one, SketchFamily::BeamBar, 1, 1, 1, true));
        EXPECT_TRUE(Lines(p2).empty());
    }
    // A partner number outside the shape does not reach outside it.
    SketchShape bad;
    bad.x = {0, 100};
    bad.y = {0, 0};
    bad.code = {3, 0};
    bad.value1 = {100, 0};
    bad.value2 = {99, 0};
    platform::RecordingPrinter p3;
    p3.setScaleMode(platform::PrinterScale::Centimeters);
    EXPECT_TRUE(DrawShapeSketch(p3, bad, SketchFamily::BeamBar, 1, 1, 1, true));
    // A point count above what the record stores reads only the stored points.
    std::string rec = BarRecordBytes(3, 1, {{0, 0}, {10, 0}});
    const int16_t tooMany = 400;
    std::memcpy(&rec[35], &tooMany, 2);
    SketchShape capped;
    int origin = 0;
    ASSERT_TRUE(BeamBarShape({rec}, 3, capped, origin));
    EXPECT_EQ(capped.count(), 15);
}

namespace {

std::string FootingBytes()
{
    std::string r(2502, '\0');
    r[0] = '1';
    auto i16 = [&](std::size_t off, int v) {
        const int16_t x = static_cast<int16_t>(v);
        std::memcpy(&r[off], &x, 2);
    };
    auto f32 = [&](std::size_t off, float v) { std::memcpy(&r[off], &v, 4); };
    // Bar numbers of sets 1..3: 11, 12, 13; pile bars 13 too.
    for (int k = 0; k < 3; ++k) {
        i16(297 + 2 * static_cast<std::size_t>(k), 11 + k);
        i16(253 + 2 * static_cast<std::size_t>(k), 5 + k);
        f32(259 + 4 * static_cast<std::size_t>(k), 12);
        f32(271 + 4 * static_cast<std::size_t>(k), 250);
        f32(283 + 4 * static_cast<std::size_t>(k), 20);
        i16(303 + 2 * static_cast<std::size_t>(k), 2);
    }
    // Set 2 is stored at 709 (after set 3 at 509): its second point at x = 222.
    f32(709 + 4, 222);
    f32(509 + 4, 333);
    i16(1391, 13);
    f32(1393, 2.5f);
    f32(1397, 16);
    f32(1401, 900);
    f32(1405, 15);
    i16(1409, 3);
    f32(1411 + 4, 50);
    f32(1411 + 8, 50);
    f32(1411 + 200 + 8, 400);   // third point's y (the y values start after 50 x values)
    i16(2138, 4200);
    return r;
}

} // namespace

TEST(QuantitySketches, FootingSetsAreReadWhereTheRecordKeepsThemAndPileBarsWinTies)
{
    const std::vector<std::string> recs{FootingBytes()};
    struct Case {
        int number;
        int points;
        float secondX;
        int count;
        float spacing;
    } cases[] = {
        {11, 2, 0, 5, 20},
        {12, 2, 222, 6, 20},       // set 2 from its own place in the record
        {13, 3, 50, 2, 15},        // set 3 and the pile bars share 13: the pile bars; 2.5 bars round to 2
    };
    for (const Case& c : cases) {
        SketchShape s;
        FootingLabel label;
        ASSERT_TRUE(FootingGroupShape(recs, c.number, s, label)) << c.number;
        EXPECT_EQ(s.count(), c.points) << c.number;
        EXPECT_FLOAT_EQ(s.x[1], c.secondX) << c.number;
        EXPECT_EQ(label.count, c.count) << c.number;
        EXPECT_FLOAT_EQ(label.spacing, c.spacing) << c.number;
        EXPECT_EQ(label.yieldStress, 4200);
    }
    // Without the pile bars' number, bar set 3 is found and shows no spacing.
    std::string noPile = FootingBytes();
    const int16_t zero = 0;
    std::memcpy(&noPile[1391], &zero, 2);
    SketchShape s;
    FootingLabel label;
    ASSERT_TRUE(FootingGroupShape({noPile}, 13, s, label));
    EXPECT_FLOAT_EQ(s.x[1], 333);
    EXPECT_FLOAT_EQ(label.spacing, 0);
    EXPECT_FALSE(FootingGroupShape({noPile}, 99, s, label));
}

// A damaged pile-bar count of any size is read as the footing report reads it: rounded, halves to even, and held
// to the whole numbers a label count holds (-32768 to 32767).
TEST(QuantitySketches, APileBarCountOfAnySizeIsHeldToALabelsCount)
{
    const struct {
        float stored;
        int count;
    } cases[] = {
        {3.5f, 4}, {32767.0f, 32767}, {32768.0f, 32767}, {3e9f, 32767}, {1e30f, 32767}, {-3e9f, -32768},
        {-1e30f, -32768}, {std::numeric_limits<float>::max(), 32767}, {std::nanf(""), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        std::string r = FootingBytes();
        std::memcpy(&r[1393], &c.stored, 4);
        SketchShape s;
        FootingLabel label;
        ASSERT_TRUE(FootingGroupShape({r}, 13, s, label));
        EXPECT_EQ(label.count, c.count);
        EXPECT_FLOAT_EQ(label.diameter, 16);
    }
}

TEST_F(QuantityReports, RightToLeftTitlesAndTotalsComeInMirroredOrder)
{
    put({item(0, 0, 0, 1, 4, 12, 350, 2)});
    ReportRequest rq;
    rq.mode = ExtraItems;
    rq.form = Summary;
    rq.filters[1] = 1;
    ReportContext cx = context();
    cx.nonEnglish = 1;
    const std::vector<std::string> lines = toFile(rq, cx);
    ASSERT_GE(lines.size(), 11u);
    // Title: 19 blanks, then part b, then part a.
    EXPECT_EQ(lines[1], Blanks(19) + "General items  STEEL QUANTITIES ");
    // Total: part 2 in its 12-field, part 1 in the 32-field, the total, then the unit.
    EXPECT_EQ(lines[lines.size() - 2], " General item Total " + Blanks(27) + Blanks(12) + "     12.4 kg    ");
}

TEST_F(QuantityReports, OneChosenNeckGroupIsReported)
{
    // Neck groups 1 and 2 (kind 2, slab -10); only the second is chosen in its list.
    put({item(2, -10, 1, 1, 4, 12, 300, 2), item(2, -10, 2, 2, 6, 16, 250, 2), item(2, -10, 2, 3, 8, 8, 120, 1)});
    ReportRequest rq;
    rq.mode = FoundationLevel;
    rq.form = Summary;
    rq.filters[3] = 1;
    rq.neckGroups.list = {{1, "N1"}, {2, "N2"}};
    rq.neckGroups.chosen = {false, true};
    ReportResult res;
    toFile(rq, context(), &res);
    EXPECT_EQ(res.rows, 2);
    // 6 x 1.58 x 250 / 100 = 23.7 and 8 x 0.395 x 120 / 100 = 3.792.
    EXPECT_NEAR(res.total, 27.492, 1e-3);
    // With the all-groups box the list is read afresh from the project's neck groups; this project has none.
    rq.neckGroups.all = true;
    toFile(rq, context(), &res);
    EXPECT_EQ(res.rows, 0);
}

TEST(QuantitySketches, ShapesAgreeWithTheGroupRecordCodecs)
{
    auto bytesOf = [](const platform::Record& r) { return std::string(r.bytes().begin(), r.bytes().end()); };
    // A footing group written by its own codec: set 2 keeps its shape after set 3 in the record.
    foundations::FootingGroupRecord f;
    f.UsedFlag = "1";
    f.BarMarkNos = {11, 12, 13};
    f.BarCounts = {5, 6, 7};
    f.BarSpacings = {20, 25, 30};
    f.BarShapePointCounts = {2, 2, 2};
    f.Bar2ShapePoints[1] = {222, 5};
    f.Bar3ShapePoints[1] = {333, 6};
    f.Bar2ShapeLabels[0] = {350, 2};
    f.Settings.SteelFy = {4200, 2400};
    SketchShape s;
    FootingLabel label;
    ASSERT_TRUE(FootingGroupShape({bytesOf(f.toRecord())}, 12, s, label));
    EXPECT_FLOAT_EQ(s.x[1], 222);
    EXPECT_FLOAT_EQ(s.y[1], 5);
    EXPECT_FLOAT_EQ(s.value1[0], 350);
    EXPECT_FLOAT_EQ(s.value2[0], 2);
    EXPECT_EQ(label.count, 6);
    EXPECT_FLOAT_EQ(label.spacing, 25);
    EXPECT_EQ(label.yieldStress, 4200);
    ASSERT_TRUE(FootingGroupShape({bytesOf(f.toRecord())}, 13, s, label));
    EXPECT_FLOAT_EQ(s.x[1], 333);
    // A column group: the second tie set.
    columns::ColumnGroupRecord g;
    g.Flag = "1";
    g.MainBarNo = 40;
    g.StirrupKinds = 2;
    g.StirrupBarNo = {41, 42, 0};
    g.Stirrup2ShapeCount = 3;
    g.Stirrup2ShapePoints[2] = {30, 40};
    g.Stirrup2ShapeValues[1] = {25, 3};
    bool main = true;
    ASSERT_TRUE(ColumnGroupShape({bytesOf(g.toRecord())}, 42, s, main));
    EXPECT_FALSE(main);
    ASSERT_EQ(s.count(), 3);
    EXPECT_FLOAT_EQ(s.x[2], 30);
    EXPECT_FLOAT_EQ(s.y[2], 40);
    EXPECT_FLOAT_EQ(s.value1[1], 25);
    EXPECT_FLOAT_EQ(s.value2[1], 3);
    // A tie-set number beyond the group's tie-set count is not looked at.
    g.StirrupKinds = 1;
    EXPECT_FALSE(ColumnGroupShape({bytesOf(g.toRecord())}, 42, s, main));
}

// Under its title a report names what it holds: one line per ticked family, the chosen names of a listed
// family, long lists carried on under the first name.
TEST_F(QuantityReports, TheTitleIsFollowedByTheFamiliesAndElementsTheReportHolds)
{
    writeSlabs({{'1', "GROUND"}, {'1', "FIRST"}});
    put({item(1, 2, 1, 4, 2, 12, 350, 2)});
    ReportRequest rq;
    rq.mode = SlabLevel;
    rq.slabNo = 2;
    rq.slabName = "FIRST";
    for (int k : {1, 2, 4}) rq.filters[static_cast<std::size_t>(k)] = 1;
    rq.beams.list = {{1, "B1"}, {2, "B2"}, {3, "BEAM-LONG-3"}, {4, "B4"}, {5, "B5"}};
    rq.beams.chosen = {true, false, true, true, true};   // B2 left out
    rq.columnGroups.list = {{3, "C1"}};                  // none chosen
    ReportContext cx = context();
    cx.holdsText = "Holds:";
    // "Holds: " is 7 wide; "       Beams:" is 13, so carried names start at column 14. Width 30:
    // "       Beams: B1, BEAM-LONG-3," is 30; " B4," would pass it.
    const std::vector<std::string> want = {"Holds: General items", "       Beams: B1, BEAM-LONG-3,",
                                           "              B4, B5", "       Column groups: -"};
    EXPECT_EQ(ReportContentsLines(rq, cx, 30), want);
    // In the file they stand between the title and the page line, on the first page only.
    const std::vector<std::string> lines = toFile(rq, cx);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[1], Blanks(10) + "STEEL QUANTITIES  FIRST ");
    const std::vector<std::string> wide = ReportContentsLines(rq, cx);
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide[1], "       Beams: B1, BEAM-LONG-3, B4, B5");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 5), wide);
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], Blanks(50) + "Page 1");
    // Without the label (as the reports were) nothing is added.
    cx.holdsText.clear();
    EXPECT_EQ(toFile(rq, cx)[2], "");
}

// Several levels in one run: each level that holds rows is reported in turn into the same file, a level that
// holds nothing is left out, and the results add up.
TEST_F(QuantityReports, SeveralLevelsGoIntoOneOutputAndEmptyOnesAreLeftOut)
{
    writeSlabs({{'1', "GROUND"}});
    // Extra item 2 x 0.395 x 100 / 100 = 0.79; a footing group 5 x 1.58 x 200 / 100 = 15.8.
    put({item(0, 0, 0, 1, 2, 8, 100, 1), item(3, -10, 1, 2, 5, 16, 200, 2)});
    ReportRequest extra, slab, foundation;
    extra.mode = ExtraItems;
    extra.filters[1] = 1;
    slab.mode = SlabLevel;
    slab.slabNo = 1;
    slab.slabName = "GROUND";
    slab.filters[1] = 1;   // the slab's general items: none stored
    foundation.mode = FoundationLevel;
    foundation.filters[2] = 1;
    foundation.footingGroups.list = {{1, "F1"}};
    foundation.footingGroups.chosen = {true};
    const std::string path = project("LEVELS.TXT");
    IronStore s(state::Project.Path);
    ASSERT_TRUE(s.ok());
    const int fileNo = platform::FreeFile();
    platform::OpenOutput(fileNo, path);
    ReportResult r;
    {
        ReportOutput out(fileNo);
        r = RunQuantityReports(s, Catalogue(), {extra, slab, foundation}, context(), out);
    }
    platform::Close(fileNo);
    const std::vector<std::string> lines = SplitLines(readFile(path));
    int pages = 0;
    bool slabTitle = false;
    for (const std::string& l : lines) {
        pages += l == Blanks(50) + "Page 1";
        slabTitle = slabTitle || l.find("GROUND") != std::string::npos;
    }
    EXPECT_EQ(pages, 2);
    EXPECT_FALSE(slabTitle) << "the empty slab level printed a page";
    EXPECT_EQ(r.rows, 2);
    EXPECT_EQ(r.pages, 2);
    EXPECT_NEAR(r.total, 0.79 + 15.8, 1e-4);
    EXPECT_TRUE(r.printedAnything);
}
