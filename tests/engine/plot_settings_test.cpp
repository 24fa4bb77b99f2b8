// Drawing-attribute sets, the plotter file and its page-table report, the print-style file of a fresh
// installation, and the sheet index with the sheet operations, on hand-made files in a temporary folder.
#include "TestSupport.h"
#include "shipped_prompts.h"
#include "support/TestHost.h"

#include "drawing/DefaultAttributes.h"
#include "sheets/records/SheetRecords.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "sheets/DrawAttributes.h"
#include "drawing/Pens.h"
#include "plot/PlotterFile.h"
#include "shell/PrinterItemRecord.h"
#include "sheets/SheetOperations.h"
#include "sheets/locate/WholeSheets.h"
#include "state/Program.h"
#include "state/Settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

using drawing::AttributeTable;
using shell::PlotterConfig;
using shell::ReadPlotterConfig;

namespace {

// Little-endian fields written byte by byte, the way a fixture file is made by hand.
void PutF32(std::string& b, std::size_t at, float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}
void PutI32(std::string& b, std::size_t at, int32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}
void PutI16(std::string& b, std::size_t at, int16_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((static_cast<uint16_t>(v) >> 8) & 0xFF);
}
int16_t GetI16(const std::string& b, std::size_t at)
{
    return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
int32_t GetI32(const std::string& b, std::size_t at)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
    return static_cast<int32_t>(u);
}

// One DrwPlot.INF record: flag, name (10), general values, and row `row` of columns 2 (pen, Long at 427) and
// 1 (draw flag, Single at 27).
std::string AttributeRecord(char flag, const std::string& name, int row, float drawFlag, int32_t pen)
{
    std::string b(4227, '\0');
    b[0] = flag;
    std::string n = name;
    n.resize(10, ' ');
    b.replace(1, 10, n);
    PutF32(b, 11, 1.5f);
    PutF32(b, 23, 88.0f);
    PutF32(b, 27 + 4 * (row - 1), drawFlag);
    PutI32(b, 427 + 4 * (row - 1), pen);
    return b;
}

class PlotFiles : public ::testing::Test {
protected:
    testsupport::TempFolder dir;
    std::string keepProgram = state::Program.Path;
    void SetUp() override
    {
        platform::MakeFolders(dir.file("GENERAL"));
        state::Program.Path = dir.path();
        platform::SetProgramFolderOverride(dir.path());
        state::Program.GeneralDirName = "GENERAL";
    }
    void TearDown() override
    {
        platform::SetProgramFolderOverride("");
        state::Program.Path = keepProgram;
    }
};

} // namespace

TEST_F(PlotFiles, AttributeSetIsFoundByItsNameWhateverTheCaseAndBlanks)
{
    dir.write("DrwPlot.INF", AttributeRecord('0', "SHEET1", 2, 0, 99) + AttributeRecord('1', "Sheet1", 2, 1, 7) +
                                 AttributeRecord('1', "Other", 2, 1, 3));
    for (const char* name : {"sheet1", "  Sheet1  ", "SHEET1"}) {
        AttributeTable t{};
        sheets::GeneralValues g{};
        int16_t notFound = 9;
        std::string n = name;
        sheets::ReadDrawAttributes(dir.path(), n, notFound, t, g);
        EXPECT_EQ(notFound, 0) << name;
        EXPECT_EQ(n, platform::Trim(name)) << "the caller's name comes back trimmed";
        EXPECT_FLOAT_EQ(t[2][2], 7) << "the live record, not the deleted one before it";
        EXPECT_FLOAT_EQ(g[1], 1.5f);
        EXPECT_FLOAT_EQ(g[4], 88.0f);
    }
    AttributeTable t{};
    t[2][2] = 42;
    sheets::GeneralValues g{};
    int16_t notFound = 0;
    std::string missing = "Sheet2", empty = "   ";
    sheets::ReadDrawAttributes(dir.path(), missing, notFound, t, g);
    EXPECT_EQ(notFound, 1);
    EXPECT_FLOAT_EQ(t[2][2], 42) << "a miss leaves the table";
    sheets::ReadDrawAttributes(dir.path(), empty, notFound, t, g);
    EXPECT_EQ(notFound, 1);
}

TEST_F(PlotFiles, LongSheetNameFindsItsSetAndSavingTwiceKeepsOneRecord)
{
    // A name of 14 characters is stored cut to 10; the lookup compares the same cut, so the set is found and a
    // second save rewrites it instead of appending.
    AttributeTable t{};
    t[5][2] = 2.5f;   // pens round half to even: 2
    t[6][2] = 3.5f;   // 4
    t[7][4] = 2.5f;   // line type alike: 2
    t[8][6] = 3.5f;   // text pen: 4
    t[9][3] = 0.35f;
    sheets::GeneralValues g{0, 1, 2, 3, 4};
    std::string name = "  Foundations01  ";
    ASSERT_TRUE(sheets::SaveDrawAttributes(dir.path(), name, t, g));
    EXPECT_EQ(name, "Foundations01");
    ASSERT_TRUE(sheets::SaveDrawAttributes(dir.path(), name, t, g));
    const std::string bytes = dir.read("DrwPlot.INF");
    ASSERT_EQ(bytes.size(), 4227u);
    EXPECT_EQ(bytes.substr(0, 11), "1Foundation");
    EXPECT_EQ(GetI32(bytes, 427 + 4 * 4), 2);
    EXPECT_EQ(GetI32(bytes, 427 + 4 * 5), 4);
    EXPECT_EQ(GetI16(bytes, 1227 + 2 * 6), 2);
    EXPECT_EQ(GetI32(bytes, 2627 + 4 * 7), 4);

    AttributeTable back{};
    sheets::GeneralValues gb{};
    int16_t notFound = 1;
    std::string again = "FOUNDATIONS01";
    sheets::ReadDrawAttributes(dir.path(), again, notFound, back, gb);
    EXPECT_EQ(notFound, 0);
    EXPECT_FLOAT_EQ(back[9][3], 0.35f);
    EXPECT_FLOAT_EQ(gb[3], 3);
}

TEST_F(PlotFiles, SavingKeepsTheRowsAndTextsItDoesNotEdit)
{
    std::string rec = AttributeRecord('1', "S", 60, 5.0f, 123);
    rec.replace(1427, 8, "ROWNAME1");
    dir.write("DrwPlot.INF", rec);
    AttributeTable t{};
    std::string name = "s";
    ASSERT_TRUE(sheets::SaveDrawAttributes(dir.path(), name, t, sheets::GeneralValues{}));
    const std::string bytes = dir.read("DrwPlot.INF");
    ASSERT_EQ(bytes.size(), 4227u);
    EXPECT_EQ(bytes.substr(1427, 8), "ROWNAME1");
    EXPECT_EQ(GetI32(bytes, 427 + 4 * 59), 123) << "row 60 is carried unchanged";
}

TEST(AttributeStyle, ARowOverridesTheItemOnlyWhereItHoldsAValueAboveZero)
{
    struct Case {
        float pen, width, type;    // the row's columns 2, 3, 4
        sheets::ItemStyle item;
        sheets::ItemStyle expected;
    } cases[] = {
        {0, 0, 0, {7, 0.5f, 3}, {7, 0.5f, 3}},          // nothing set: the item's own
        {3, 0, 0, {7, 0.5f, 3}, {3, 0.5f, 3}},          // pen 3 whatever the item has
        {-2, -1, -4, {7, 0.5f, 3}, {7, 0.5f, 3}},       // negatives count as not set
        {2.6f, 0.7f, 5.4f, {7, 0.5f, 3}, {3, 0.7f, 5}}, // rounded to whole pens and types
        {0, 0, 0, {7, 0, 1}, {7, 0.254f, 1}},           // no width anywhere: 0.254 mm
        {0, 0, 0, {7, -0.3f, 1}, {7, 0.254f, 1}},
    };
    for (const Case& c : cases) {
        AttributeTable t{};
        t[14][2] = c.pen;
        t[14][3] = c.width;
        t[14][4] = c.type;
        const sheets::ItemStyle s = sheets::ApplyItemAttributes(t, 14, c.item);
        EXPECT_EQ(s.pen, c.expected.pen) << c.pen;
        EXPECT_FLOAT_EQ(s.width, c.expected.width) << c.width;
        EXPECT_EQ(s.lineType, c.expected.lineType) << c.type;
    }
}

// A pen stored at the top of its Long (a hand-edited or damaged set) reads back as a float just past it; the
// style takes the highest pen, as the plot does, rather than a number no pen has.
TEST_F(PlotFiles, APenStoredAtTheTopOfItsRangeStylesAsTheHighestPen)
{
    for (const int32_t stored : {2147483584, 2147483647}) {
        SCOPED_TRACE(stored);
        dir.write("DrwPlot.INF", AttributeRecord('1', "S", 14, 1, stored));
        AttributeTable t{};
        sheets::GeneralValues g{};
        int16_t notFound = 1;
        std::string name = "S";
        sheets::ReadDrawAttributes(dir.path(), name, notFound, t, g);
        ASSERT_EQ(notFound, 0);
        EXPECT_EQ(sheets::ApplyItemAttributes(t, 14, {7, 0.5f, 3}).pen, 2147483647);
    }
}

TEST(AttributeRows, LockedRowsAndTheGridStringsOfTheForms)
{
    AttributeTable t{};
    sheets::ForceLockedRows(t);
    const std::vector<int> locked = {21, 22, 27, 28, 29, 30, 31, 34, 35, 36, 37, 38, 41, 42, 43, 44, 45};
    for (int r = 1; r <= 46; ++r) {
        const bool isLocked = std::find(locked.begin(), locked.end(), r) != locked.end();
        EXPECT_FLOAT_EQ(t[r][1], isLocked ? 1.0f : 0.0f) << r;
    }
    EXPECT_EQ(sheets::AttributeRowFormat(1, false), "00000000011111111103.1,03.0,02.2,01.0,01.0,03.0,02.2,01.2,01.2,");
    EXPECT_EQ(sheets::AttributeRowFormat(1, true), "10000000011111111103.1,03.0,02.2,01.0,01.0,03.0,02.2,01.2,01.2,");
    EXPECT_EQ(sheets::AttributeRowFormat(21, true), "01111111111111111101.0,03.0,02.2,01.0,01.0,03.0,02.2,01.2,01.2,");
    EXPECT_EQ(sheets::AttributeRowFormat(2, false), "11111111111111111101.0,03.0,02.2,01.0,01.0,03.0,02.2,01.2,01.2,");
    EXPECT_EQ(sheets::AttributeRowLimits(1),
              "@1:0@2:360@3:0@4:256@5:0@6:99.99@7:0@8:7@9:0@10:1@11:0@12:255@13:0@14:99.99@15:.01@16:99@17:.01@18:99@19:");
    EXPECT_EQ(sheets::AttributeRowLimits(30),
              "@1:0@2:1@3:0@4:256@5:0@6:99.99@7:0@8:7@9:0@10:1@11:0@12:255@13:0@14:99.99@15:.01@16:99@17:.01@18:99@19:");
}

TEST_F(PlotFiles, NewSetStartsFromTheDefaultAttributesSoItsSheetPlots)
{
    AttributeTable t{};
    sheets::AttributeStartValues(t);
    // The default rows draw (column 1 = 1) except the outlines and the few hidden elements.
    EXPECT_FLOAT_EQ(t[2][1], 1);
    EXPECT_FLOAT_EQ(t[7][1], 1);
    EXPECT_FLOAT_EQ(t[23][1], 0);
    EXPECT_FLOAT_EQ(t[5][3], 0.35f);
    EXPECT_FLOAT_EQ(t[1][1], 0) << "no plot rotation";
}

TEST_F(PlotFiles, PlotterFileLinesInPrintZones)
{
    PlotterConfig c;
    c.setDefaults();
    c.PlotterOutputDevice = "7475";
    ASSERT_TRUE(plot::WritePlotterConfig(dir.file("GENERAL"), c));
    const std::string text = dir.read("GENERAL/Plotter.DAT");
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), 38u);
    EXPECT_EQ(lines[0], " 1 ");
    EXPECT_EQ(lines[2], " 400 ");
    EXPECT_EQ(lines[4], "COM1:");
    EXPECT_EQ(lines[5], "9600,N,8,1,RS,CS65535,DS,CD");
    EXPECT_EQ(lines[7], "7475");
    // Zones start in columns 1, 15, 29, 43 and 57; ".5" has no zero before the point.
    const std::string sp7(7, ' '), sp9(9, ' '), sp10(10, ' '), sp11(11, ' ');
    EXPECT_EQ(lines[8], " 27.95 " + sp7 + " 21.59 " + sp7 + " 3.9 " + sp9 + " 1.5 " + sp9 + " 1.5 ");
    EXPECT_EQ(lines[9], " 27.95 " + sp7 + " 21.59 " + sp7 + " 2.9 " + sp9 + " .5 " + sp10 + " 1.5 ");
    EXPECT_EQ(lines[30], " 1 " + sp11 + " 0 " + sp11 + " 3.9 " + sp9 + " 1.5 " + sp9 + " 1.5 ") << "the HP-GL level";

    PlotterConfig back;
    int16_t ok = 0;
    ReadPlotterConfig("GENERAL", back, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(back.PlotterOutputDevice, "7475");
    EXPECT_FLOAT_EQ(back.PageTableB[1][3], 2.9f);
    EXPECT_FLOAT_EQ(back.PageTableB[1][4], 0.5f);
    EXPECT_FLOAT_EQ(back.PageTableA[4][1], 83.66f);

    // Without its last line (table B's row 15) the file is not complete: the reader says so.
    dir.write("GENERAL/Plotter.DAT", text.substr(0, text.size() - lines[37].size() - 2));
    ReadPlotterConfig("GENERAL", back, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_FLOAT_EQ(back.PageTableA[15][3], 3.9f);
}

TEST_F(PlotFiles, FirstStartWritesAUsablePlotterFileAndKeepsAnExistingOne)
{
    ASSERT_TRUE(plot::EnsurePlotterFile(dir.file("GENERAL")));
    PlotterConfig c;
    int16_t ok = 0;
    ReadPlotterConfig("GENERAL", c, ok);
    EXPECT_EQ(ok, 1) << "a fresh installation can plot";
    EXPECT_FLOAT_EQ(c.UnitsPerCm(), 400);
    EXPECT_FLOAT_EQ(c.HpglLevel(), 1);

    // A hand-edited file stays as it is.
    c.PlotterValues[3] = 200;
    ASSERT_TRUE(plot::WritePlotterConfig(dir.file("GENERAL"), c));
    const std::string before = dir.read("GENERAL/Plotter.DAT");
    ASSERT_TRUE(plot::EnsurePlotterFile(dir.file("GENERAL")));
    EXPECT_EQ(dir.read("GENERAL/Plotter.DAT"), before);
}

TEST_F(PlotFiles, ModelChoiceChangesOnlyTheModelAndTheLevel)
{
    PlotterConfig c;
    c.setDefaults();
    c.PlotterValues[3] = 200;   // hand-edited units survive
    plot::PlotterModelLists lists;
    ASSERT_TRUE(plot::ReadPlotterModels(std::string(VELQO_SOURCE_DIR) + "/data/DRIVERS", lists));
    EXPECT_EQ(plot::FindPlotterModel(lists.of(2), "  hp designjet 750c "), 2) << "the whole text, not the Plus model";
    EXPECT_EQ(plot::FindPlotterModel(lists.of(1), "HP DesignJet 750C"), -1);
    plot::ChoosePlotterModel(c, 2, lists.of(2)[2]);
    ASSERT_TRUE(plot::WritePlotterConfig(dir.file("GENERAL"), c));
    PlotterConfig back;
    int16_t ok = 0;
    ReadPlotterConfig("GENERAL", back, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(back.PlotterOutputDevice, "HP DesignJet 750C");
    EXPECT_FLOAT_EQ(back.HpglLevel(), 2);
    EXPECT_FLOAT_EQ(back.UnitsPerCm(), 200);
}


// The model lists are shipped data: the program folder's DRIVERS/PLOTTERS.DAT, a line a model after its level. Blank
// lines and lines of no known level are passed over; a list that cannot be read gives none and says so to its caller.
TEST_F(PlotFiles, ModelListsAreReadFromTheShippedFile)
{
    plot::PlotterModelLists lists;
    ASSERT_TRUE(plot::ReadPlotterModels(std::string(VELQO_SOURCE_DIR) + "/data/DRIVERS", lists));
    EXPECT_EQ(lists.of(1).size(), 9u);
    EXPECT_EQ(lists.of(1).front(), "7475");
    EXPECT_EQ(lists.of(1).back(), "7586B & 7596A Roll Feed");
    EXPECT_EQ(lists.of(2).size(), 17u);
    EXPECT_EQ(lists.of(2).front(), "HP DesignJet 755CM");
    EXPECT_EQ(lists.of(2).back(), "HP DraftPro Plus-NR");

    platform::MakeFolders(dir.file("DRIVERS"));
    dir.write("DRIVERS/PLOTTERS.DAT", "2 Wide  Model \r\n\r\n1 Small\r\n3 Elsewhere\r\n1\r\nno level\r\n2 Second");
    ASSERT_TRUE(plot::ReadPlotterModels(dir.file("DRIVERS"), lists));
    EXPECT_EQ(lists.of(1), std::vector<std::string>{"Small"});
    EXPECT_EQ(lists.of(2), (std::vector<std::string>{"Wide  Model", "Second"}));

    platform::RemoveFile(dir.file("DRIVERS/PLOTTERS.DAT"));
    EXPECT_FALSE(plot::ReadPlotterModels(dir.file("DRIVERS"), lists));
    EXPECT_TRUE(lists.of(1).empty());
    EXPECT_TRUE(lists.of(2).empty());
}
TEST(PageTables, RoundingToHundredthsAndTheReportLines)
{
    struct {
        float in, out;
    } rounding[] = {{21.587f, 21.59f}, {12.344f, 12.34f}, {12.346f, 12.35f}, {2.999f, 3.0f}, {0.004f, 0.0f}};
    for (const auto& r : rounding) EXPECT_NEAR(plot::RoundHundredths(r.in), r.out, 1e-5) << r.in;

    // Label field of 10 (three blanks, then 7 characters), values of 9 (" ###.##  "): a value of 1000 or more
    // loses its leading digits.
    std::array<float, 6> row{0, 21.0f, 29.7f, 2.9f, 0.5f, 1000.0f};
    EXPECT_EQ(plot::PageTablePrintedRow("ISO A4 portrait", row), "   ISO A4   21.00    29.70     2.90     0.50   000.00  ");

    PlotterConfig c;
    c.setDefaults();
    c.PageTableA[1][2] = 21.587f;
    std::vector<std::string> prompts(31);
    prompts[197 - 185] = "   PAPER";
    prompts[198 - 185] = " A";
    prompts[199 - 185] = " B";
    prompts[200 - 185] = "@0:Paper@1:L@2:W@3:Left@4:Right@5:Top@6:";
    prompts[201 - 185] = "";
    prompts[203 - 185] = "@0:--@1:--@2:--@3:--@4:--@5:--@6:";
    prompts[204 - 185] = "Letter";
    const plot::PageTableTexts texts = plot::PageTableReportTexts(c, prompts);
    EXPECT_EQ(texts.title, "PAPER A");
    ASSERT_EQ(texts.headerLines.size(), 2u) << "an empty header line is left out";
    EXPECT_EQ(plot::HeaderCells(texts.headerLines[0])[3], "Left");
    const auto lines = plot::PageTableFileLines(c, texts);
    ASSERT_EQ(lines.size(), 3u + 2u + 11u);
    EXPECT_EQ(lines[1], std::string(17, ' ') + "PAPER A");
    EXPECT_EQ(lines[3], "@0:Paper@1:L@2:W@3:Left@4:Right@5:Top@6:");
    EXPECT_EQ(lines[5], "@0:   Letter @1:  27.95  @2:  21.59  @3:   3.90  @4:   1.50  @5:   1.50  @6:");

    c.PlotterValues[4] = 2;
    EXPECT_EQ(plot::PageTableReportTexts(c, prompts).title, "PAPER B");
}

TEST_F(PlotFiles, FirstStartWritesTheDefaultPrintStyles)
{
    const std::string path = dir.file("GENERAL/PRINTER.DAT");
    dir.write("GENERAL/PRINTER.DAT", "");
    ASSERT_TRUE(shell::EnsurePrinterFile(path));
    const std::string b = dir.read("GENERAL/PRINTER.DAT");
    ASSERT_EQ(b.size(), 12u * 63u);
    EXPECT_EQ(b.substr(0, 8), "1Courier");
    EXPECT_EQ(GetI16(b, 51), 1) << "style 1 bold";
    EXPECT_EQ(GetI16(b, 63 + 53), 1) << "style 2 italic";
    EXPECT_EQ(GetI16(b, 11 * 63 + 51), 50) << "50 lines per page";
    // An existing file is left alone.
    std::string edited = b;
    PutI16(edited, 11 * 63 + 51, 60);
    dir.write("GENERAL/PRINTER.DAT", edited);
    ASSERT_TRUE(shell::EnsurePrinterFile(path));
    EXPECT_EQ(dir.read("GENERAL/PRINTER.DAT"), edited);
}

namespace {

std::string SheetEntry(char flag, const std::string& name, float l, float w, int16_t orientation)
{
    std::string b(267, ' ');
    b[0] = flag;
    std::string n = name;
    n.resize(30, ' ');
    b.replace(1, 30, n);
    PutF32(b, 31, l);
    PutF32(b, 35, w);
    for (int k = 0; k < 4; ++k) PutF32(b, 39 + 4 * k, 1.0f + k);
    PutI16(b, 55, orientation);
    return b;
}

// A sheet record: flag and kind, the rest marks which record it was.
std::string Item(char flag, int16_t kind, char mark)
{
    std::string b(847, mark);
    b[0] = flag;
    PutI16(b, 1, kind);
    return b;
}

} // namespace

TEST(SheetNames, OnlyPlainNamesInsideTheProjectFolder)
{
    struct {
        const char* name;
        bool ok;
    } cases[] = {{"Sheet1", true},       {"  Ground floor ", true}, {"", false},          {"   ", false},
                 {"../evil", false},      {"a/b", false},           {"a\\b", false},      {"..", false},
                 {"x..y", false},         {"c:x", false},            {"123456789012345678901234567890", true},
                 {"1234567890123456789012345678901", false}};
    for (const auto& c : cases) EXPECT_EQ(sheets::IsValidSheetName(c.name), c.ok) << c.name;
}

TEST(SheetIndex, SaveRulesOfTheSheetDataForm)
{
    testsupport::TempFolder dir;
    dir.write("Sheets.dat", SheetEntry('0', "Plan", 50, 40, 2));
    sheets::SheetFormValues v;
    v.orientation = 1;
    v.lengthBox = 29.7f;
    v.widthBox = 21.0f;
    v.titles[1] = "S-01";
    // A deleted entry of the same name is not revived: the entry goes at the end.
    EXPECT_EQ(sheets::SaveSheetEntry(dir.path(), " plan ", v), 2);
    std::string b = dir.read("Sheets.dat");
    ASSERT_EQ(b.size(), 2u * 267u);
    EXPECT_EQ(b[0], '0');
    EXPECT_EQ(b.substr(267, 5), "1plan");
    float l, w;
    std::memcpy(&l, b.data() + 267 + 31, 4);
    std::memcpy(&w, b.data() + 267 + 35, 4);
    EXPECT_FLOAT_EQ(l, 21.0f) << "upright: the Width box is the horizontal size";
    EXPECT_FLOAT_EQ(w, 29.7f);
    // Reopening shows the boxes as typed; another save of the name in other letters rewrites the same entry.
    sheets::records::SheetIndexRecord e;
    ASSERT_EQ(sheets::FindSheetEntry(dir.path(), "PLAN", &e), 2);
    const sheets::SheetFormValues shown = sheets::FormValuesOfEntry(e);
    EXPECT_FLOAT_EQ(shown.lengthBox, 29.7f);
    EXPECT_FLOAT_EQ(shown.widthBox, 21.0f);
    EXPECT_EQ(shown.titles[1], "S-01");
    EXPECT_EQ(sheets::SaveSheetEntry(dir.path(), "PLAN", shown), 2);
    EXPECT_EQ(dir.read("Sheets.dat").size(), 2u * 267u);
    // A stored orientation of 0 shows as lying.
    e.Orientation = 0;
    EXPECT_EQ(sheets::FormValuesOfEntry(e).orientation, 2);
    EXPECT_EQ(sheets::SaveSheetEntry(dir.path(), "  ", v), 0);
}

TEST(SheetOperations, PackDropsDeletedItemsAndTheKindAndKeepsRecordOne)
{
    testsupport::TempFolder dir;
    dir.write("S1.Sht", Item('0', 0, 'W') + Item('1', 4, 'a') + Item('0', 6, 'b') + Item('1', 6, 'c') +
                            Item('1', 3, 'd') + Item('1', 6, 'e'));
    std::string name = " S1 ";
    ASSERT_TRUE(sheets::PackSheetItems(dir.path(), name, 6));
    EXPECT_EQ(name, "S1");
    const std::string b = dir.read("S1.Sht");
    ASSERT_EQ(b.size(), 3u * 847u);
    EXPECT_EQ(b[1 * 847 + 5], 'a');
    EXPECT_EQ(b[2 * 847 + 5], 'd');
    EXPECT_EQ(b[5], 'W') << "record 1 stays first though its flag is not 1";
    EXPECT_FALSE(platform::FileExists(dir.file("TMP.DAT")));

    // A kind no item has removes only the deleted items; a sheet of one record is left untouched.
    dir.write("S2.Sht", Item('1', 0, 'W') + Item('0', 4, 'a') + Item('1', 4, 'b'));
    name = "S2";
    ASSERT_TRUE(sheets::PackSheetItems(dir.path(), name, 99));
    EXPECT_EQ(dir.read("S2.Sht"), Item('1', 0, 'W') + Item('1', 4, 'b'));
    dir.write("S3.Sht", Item('0', 4, 'W'));
    name = "S3";
    ASSERT_TRUE(sheets::PackSheetItems(dir.path(), name, 4));
    EXPECT_EQ(dir.read("S3.Sht"), Item('0', 4, 'W'));
}

TEST(SheetOperations, AFailedRenameLeavesTheSheetIntact)
{
    testsupport::TempFolder dir;
    const std::string sheet = Item('1', 0, 'W') + Item('0', 4, 'a') + Item('1', 4, 'b');
    dir.write("S1.Sht", sheet);
    // The packed file cannot be renamed over the sheet (as on a full disk).
    const std::string sheetPath = platform::ResolvePath(dir.file("S1.Sht"));
    platform::SetWriteFaultForTests([&](const std::string& path) { return path == sheetPath; });
    std::string name = "S1";
    EXPECT_FALSE(sheets::PackSheetItems(dir.path(), name, 4));
    platform::SetWriteFaultForTests(nullptr);
    EXPECT_EQ(dir.read("S1.Sht"), sheet);
    EXPECT_FALSE(platform::FileExists(dir.file("TMP.DAT")));
}

// A delete that cannot remove a file of the sheet, or flag its entry, leaves the sheet whole: a sheet file left
// behind a deleted entry would keep its details placed and come back under a new sheet of the name.
TEST(SheetOperations, ADeleteThatCannotChangeAFileLeavesTheSheetWhole)
{
    for (const char* failing : {"Plan.Sht", "Plan.PRP", "Sheets.dat"}) {
        SCOPED_TRACE(failing);
        testsupport::TempFolder dir;
        const std::string index = SheetEntry('1', "Plan", 84.1f, 59.4f, 2);
        dir.write("Sheets.dat", index);
        dir.write("Plan.Sht", Item('1', 0, 'P'));
        dir.write("Plan.PRP", "sim");
        dir.write("DrwPlot.INF", AttributeRecord('1', "Plan", 2, 1, 5));
        // The file and any name it would be set aside under.
        const std::string path = platform::ResolvePath(dir.file(failing));
        platform::SetWriteFaultForTests([&](const std::string& p) { return p.rfind(path, 0) == 0; });
        std::string name = "Plan";
        EXPECT_EQ(sheets::locate::DeleteSheet(dir.path(), name), sheets::SheetOpResult::Failed);
        platform::SetWriteFaultForTests(nullptr);
        EXPECT_EQ(dir.read("Sheets.dat"), index);
        EXPECT_EQ(dir.read("Plan.Sht"), Item('1', 0, 'P'));
        EXPECT_EQ(dir.read("Plan.PRP"), "sim");
        EXPECT_EQ(platform::ListFiles(dir.path(), "*").size(), 4u) << "nothing left beside the sheet";
        AttributeTable t{};
        sheets::GeneralValues g{};
        int16_t notFound = 1;
        sheets::ReadDrawAttributes(dir.path(), name, notFound, t, g);
        EXPECT_EQ(notFound, 0);
    }
}

// A copy over a sheet leaves none of the target's old files beside the source's: a file the source lacks goes
// from the target too. One that cannot go fails the copy and leaves the target as it was.
TEST(SheetOperations, ACopyOverASheetKeepsNoneOfItsOldFiles)
{
    struct {
        const char* sourceFile;   // the one file the source has
        bool fault;               // the target's other file cannot be removed
    } cases[] = {{"Src.Sht", false}, {"Src.PRP", false}, {"Src.Sht", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sourceFile) + (c.fault ? ", the other file stuck" : ""));
        testsupport::TempFolder dir;
        dir.write("Sheets.dat", SheetEntry('1', "Src", 84.1f, 59.4f, 2) + SheetEntry('1', "Tgt", 42, 29.7f, 1));
        dir.write(c.sourceFile, "new");
        dir.write("Tgt.Sht", "old items");
        dir.write("Tgt.PRP", "old simulation");
        const std::string sourceExt = std::string(c.sourceFile).substr(3);
        const std::string other = sourceExt == ".Sht" ? "Tgt.PRP" : "Tgt.Sht";
        const std::string stuck = platform::ResolvePath(dir.file(other));
        if (c.fault) platform::SetWriteFaultForTests([&](const std::string& p) { return p.rfind(stuck, 0) == 0; });
        std::string src = "Src", tgt = "Tgt";
        const sheets::SheetOpResult r = sheets::locate::CopySheet(dir.path(), src, tgt, [] { return true; });
        platform::SetWriteFaultForTests(nullptr);
        if (c.fault) {
            EXPECT_EQ(r, sheets::SheetOpResult::Failed);
            EXPECT_EQ(dir.read("Tgt.Sht"), "old items");
            EXPECT_EQ(dir.read("Tgt.PRP"), "old simulation");
            sheets::records::SheetIndexRecord e;
            ASSERT_EQ(sheets::FindSheetEntry(dir.path(), "Tgt", &e), 2);
            EXPECT_FLOAT_EQ(e.SheetLength, 42);
        } else {
            EXPECT_EQ(r, sheets::SheetOpResult::Done);
            EXPECT_EQ(dir.read("Tgt" + sourceExt), "new");
            EXPECT_FALSE(platform::FileExists(dir.file(other)));
        }
        EXPECT_EQ(platform::ListFiles(dir.path(), "*").size(), c.fault ? 4u : 3u) << "nothing left beside the sheets";
    }
}

TEST(SheetOperations, CopyAndDeleteTakeTheFilesAndTheAttributeSetAlong)
{
    testsupport::TempFolder dir;
    dir.write("Sheets.dat", SheetEntry('1', "First", 84.1f, 59.4f, 2) + SheetEntry('1', "Second", 42, 29.7f, 1));
    dir.write("First.Sht", Item('1', 0, 'F'));
    dir.write("First.PRP", "sim");
    dir.write("Second.Sht", Item('1', 0, 'S'));
    dir.write("DrwPlot.INF", AttributeRecord('1', "First", 2, 1, 5));

    std::string src = "First", tgt = "first";
    EXPECT_EQ(sheets::locate::CopySheet(dir.path(), src, tgt, [] { return true; }), sheets::SheetOpResult::Refused)
        << "its own name in other letters";
    tgt = "../outside";
    EXPECT_EQ(sheets::locate::CopySheet(dir.path(), src, tgt, [] { return true; }), sheets::SheetOpResult::BadName);

    // A new target: entry appended with the source's size, both files, and the attribute set.
    tgt = " Third ";
    ASSERT_EQ(sheets::locate::CopySheet(dir.path(), src, tgt, nullptr), sheets::SheetOpResult::Done);
    sheets::records::SheetIndexRecord e;
    ASSERT_EQ(sheets::FindSheetEntry(dir.path(), "third", &e), 3);
    EXPECT_FLOAT_EQ(e.SheetLength, 84.1f);
    EXPECT_EQ(dir.read("Third.Sht"), Item('1', 0, 'F'));
    EXPECT_EQ(dir.read("Third.PRP"), "sim");
    AttributeTable t{};
    sheets::GeneralValues g{};
    int16_t notFound = 1;
    std::string set = "Third";
    sheets::ReadDrawAttributes(dir.path(), set, notFound, t, g);
    EXPECT_EQ(notFound, 0);
    EXPECT_FLOAT_EQ(t[2][2], 5);

    // An existing target: refused on No, replaced on Yes.
    tgt = "Second";
    EXPECT_EQ(sheets::locate::CopySheet(dir.path(), src, tgt, [] { return false; }), sheets::SheetOpResult::Refused);
    EXPECT_EQ(dir.read("Second.Sht"), Item('1', 0, 'S'));
    ASSERT_EQ(sheets::locate::CopySheet(dir.path(), src, tgt, [] { return true; }), sheets::SheetOpResult::Done);
    EXPECT_EQ(dir.read("Second.Sht"), Item('1', 0, 'F'));
    ASSERT_EQ(sheets::FindSheetEntry(dir.path(), "Second", &e), 2);
    EXPECT_FLOAT_EQ(e.SheetLength, 84.1f);

    // Delete: the entry stays with flag 0, the files and the set go; a new sheet of the name gets a new record.
    std::string del = "first";
    ASSERT_EQ(sheets::locate::DeleteSheet(dir.path(), del), sheets::SheetOpResult::Done);
    const std::string idx = dir.read("Sheets.dat");
    ASSERT_EQ(idx.size(), 3u * 267u);
    EXPECT_EQ(idx[0], '0');
    EXPECT_FALSE(platform::FileExists(dir.file("First.Sht")));
    EXPECT_FALSE(platform::FileExists(dir.file("First.PRP")));
    set = "First";
    sheets::ReadDrawAttributes(dir.path(), set, notFound, t, g);
    EXPECT_EQ(notFound, 1);
    EXPECT_EQ(sheets::SaveSheetEntry(dir.path(), "First", sheets::SheetFormValues{}), 4);
    EXPECT_EQ(sheets::LiveSheetNames(dir.path()), (std::vector<std::string>{"Second", "Third", "First"}));

    std::string bad = "../Second";
    EXPECT_EQ(sheets::locate::DeleteSheet(dir.path(), bad), sheets::SheetOpResult::BadName);
    std::string none = "Nothing";
    EXPECT_EQ(sheets::locate::DeleteSheet(dir.path(), none), sheets::SheetOpResult::NotFound);
    testsupport::TempFolder empty;
    EXPECT_EQ(sheets::locate::DeleteSheet(empty.path(), none), sheets::SheetOpResult::NoIndex);
}

// Sheets whose names begin with the same 10 characters share one stored set (the record keeps 10). Deleting or
// copying onto one of them leaves the set for the other; a copy is told it shares it.
class SharedAttributeSets : public ::testing::Test {
protected:
    testsupport::TempFolder program, dir;
    TestHost host;
    std::string keepProgram = state::Program.Path, keepLanguage = state::Settings.LanguageName;
    void SetUp() override
    {
        std::filesystem::create_directories(program.file("ENGLISH"));
        std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT", program.file("ENGLISH/EGNRL.TXT"));
        state::Program.Path = program.path();
        state::Settings.LanguageName = "English";
        WriteProject();
    }
    // Four sheets; "Foundations-A" and "Foundations-B" store their set as "Foundation".
    void WriteProject()
    {
        dir.write("Sheets.dat", SheetEntry('1', "Foundations-A", 84.1f, 59.4f, 2) +
                                        SheetEntry('1', "Foundations-B", 84.1f, 59.4f, 2) +
                                        SheetEntry('1', "Other", 42, 29.7f, 1) + SheetEntry('1', "NoSet", 42, 29.7f, 1));
        for (const char* n : {"Foundations-A", "Foundations-B", "Other", "NoSet"}) dir.write(std::string(n) + ".Sht", Item('1', 0, 'S'));
        dir.write("DrwPlot.INF", AttributeRecord('1', "Foundation", 2, 1, 5) + AttributeRecord('1', "Other", 2, 1, 7));
    }
    void TearDown() override
    {
        state::Program.Path = keepProgram;
        state::Settings.LanguageName = keepLanguage;
    }
    // The pen of row 2 of the sheet's set, 0 when it has none.
    float SetPen(const std::string& sheet)
    {
        AttributeTable t{};
        sheets::GeneralValues g{};
        int16_t notFound = 1;
        std::string name = sheet;
        sheets::ReadDrawAttributes(dir.path(), name, notFound, t, g);
        return notFound == 0 ? t[2][2] : 0;
    }
};

TEST_F(SharedAttributeSets, DeletingOneSheetKeepsTheSetOfTheOther)
{
    std::string del = "Foundations-A";
    ASSERT_EQ(sheets::locate::DeleteSheet(dir.path(), del), sheets::SheetOpResult::Done);
    EXPECT_FLOAT_EQ(SetPen("Foundations-B"), 5) << "the other sheet still plots with its settings";
    EXPECT_TRUE(host.told.empty());
    // The last sheet of the stored name takes the set with it.
    del = "Foundations-B";
    ASSERT_EQ(sheets::locate::DeleteSheet(dir.path(), del), sheets::SheetOpResult::Done);
    EXPECT_FLOAT_EQ(SetPen("Foundations-B"), 0);
}

TEST_F(SharedAttributeSets, ACopyOntoASharedNameLeavesTheOtherSheetsSetAndSaysSo)
{
    const std::string told = testsupport::ShippedPromptLine("EGNRL.TXT", 1690);
    ASSERT_FALSE(told.empty());
    struct {
        const char* source;
        const char* target;
        const char* sharing;   // the live sheet told
    } cases[] = {
        {"Other", "Foundations-C", "Foundations-A"},   // a new target: the source's set would replace it
        {"NoSet", "Foundations-C", "Foundations-A"},   // a source without a set: it would be deleted
        {"Other", "Foundations-B", "Foundations-A"},   // over an existing sheet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " -> " + c.target);
        WriteProject();
        host.told.clear();
        std::string src = c.source, tgt = c.target;
        ASSERT_EQ(sheets::locate::CopySheet(dir.path(), src, tgt, [] { return true; }), sheets::SheetOpResult::Done);
        EXPECT_FLOAT_EQ(SetPen("Foundations-A"), 5);
        EXPECT_EQ(host.told, std::vector<std::string>{told + " " + c.sharing});
        std::filesystem::remove(dir.file("Foundations-C.Sht"));
    }
    // A target of a name of its own takes the source's set, and nothing is told.
    host.told.clear();
    std::string src = "Other", tgt = "Unrelated";
    ASSERT_EQ(sheets::locate::CopySheet(dir.path(), src, tgt, nullptr), sheets::SheetOpResult::Done);
    EXPECT_FLOAT_EQ(SetPen("Unrelated"), 7);
    EXPECT_TRUE(host.told.empty());
}

TEST(PenPalette, ChkColorIndexOverItsRange)
{
    const int32_t keepBack = drawing::SheetView.backPen;
    struct {
        int32_t in, back, out;
    } cases[] = {{0, 255, 1},     {-7, 255, 1},   {1, 255, 1},     {200, 255, 200}, {255, 7, 255},
                 {256, 255, 250}, {256, 7, 250},  {256, 3, 255},   {99999, 0, 255}};
    for (const auto& c : cases) {
        drawing::SheetView.backPen = c.back;
        int32_t pen = c.in;
        drawing::ChkColorIndex(pen);
        EXPECT_EQ(pen, c.out) << c.in << " on background " << c.back;
    }
    drawing::SheetView.backPen = keepBack;
}

TEST(PenPalette, EveryPenHasOneCellAndTheCellGivesThePenBack)
{
    // The cell of a pen by the palette's layout: pens 1..9 and 250..255 in row 1; pen 10c + o in column c and the
    // row of o (8, 6, 4, 2, 0 in rows 2..6, then 1, 3, 5, 7, 9 in rows 7..11).
    const int rowOfOffset[10] = {6, 7, 5, 8, 4, 9, 3, 10, 2, 11};
    std::set<std::pair<int, int>> cells;
    for (int pen = 1; pen <= 255; ++pen) {
        const int col = pen <= 9 ? pen : (pen >= 250 ? pen - 240 : pen / 10);
        const int row = pen <= 9 || pen >= 250 ? 1 : rowOfOffset[pen % 10];
        int16_t p = static_cast<int16_t>(pen);
        float x = -1, y = -1;
        drawing::CellFromColourIndex(p, x, y);
        EXPECT_FLOAT_EQ(x, 13.0f * (col - 1)) << pen;
        EXPECT_FLOAT_EQ(y, 11.0f * (row - 1)) << pen;
        EXPECT_EQ(drawing::ColourIndexFromCell(x + 6, y + 5), pen) << "the middle of its cell";
        EXPECT_TRUE(cells.insert({col, row}).second) << "two pens share a cell: " << pen;
    }
}
