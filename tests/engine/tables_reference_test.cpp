// The reference tables: records, factory tables, first-run files, the bar-diameter list, reading into the grid,
// saving, and printing to a printer and to a tagged file.
#include "tables/ReferenceTables.h"

#include "TestSupport.h"
#include "tables_fake_view.h"

#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <numbers>
#include <sys/resource.h>

using namespace tables;
using testsupport::TempFolder;

namespace {

// Copies the encoded bytes with their exact count, so zero bytes inside floats survive and records
// can be compared or written as ordinary strings.
std::string Bytes(const platform::Record& r) { return std::string(r.bytes().begin(), r.bytes().end()); }

// Puts the encoded records end to end, with no header or separator, so a file holds exactly count
// times record length bytes. It bypasses SaveTableFile on purpose of the tests: records flagged
// '0' or with zero diameters reach the file as given.
template <class T> void WriteRecords(const TempFolder& dir, const std::string& name, const std::vector<T>& records)
{
    std::string bytes;
    for (const T& t : records) bytes += Bytes(t.Encode());
    dir.write(name, bytes);
}

// Builds a bar whose numbers are easy to trace rather than physically true: Bar(12) has weight
// 1.2, Area[0] = 12 and Area[8] = 108. A flag of '0' makes the record not live.
RoundBarRecord Bar(float d, char flag = '1')
{
    RoundBarRecord b;
    b.Flag = flag;
    b.Diameter = d;
    b.Weight = d / 10;
    for (int n = 1; n <= 9; ++n) b.Area[static_cast<std::size_t>(n - 1)] = d * n;
    return b;
}

// A grid loaded from a folder, ready for a test to edit through s and save. Members are
// initialized in declaration order, so s and v must stay above t, which is built from them.
struct Table {
    InputTableState s;
    tablestest::FakeView v;
    InputTable t{s, v};
    ReferenceTableKind kind;
    // With no catalogue in the folder, the bar table comes up with the factory bars, while the
    // mesh table comes up with zeros.
    explicit Table(ReferenceTableKind k, const std::string& folder) : kind(k)
    {
        DefineTableColumns(k, t, s);
        SetTableTexts(k, s, {}, 1);
        ReadTableFile(k, s, folder);
        t.InitInputTable();
    }
    // Rows and columns count from 1. In the bar table column 1 is the diameter, 2 the weight, and
    // 3 to 11 the areas of one to nine bars, so column c holds Area[c - 3].
    double num(int r, int c) const { return s.cell(r, c).toNumber(); }
};

// Stands in for a printer by logging each call in out, so tests can count heads and lines. pages
// starts at 1 because the first page is already there before StartPrinterPage is called, and
// perPage lets a test force page breaks.
class RecordingPrinter : public TablePrinter {
public:
    std::vector<std::string> out;
    int pages = 1, perPage = 50;
    bool ended = false;
    // The result is the number of lines the head takes from the page; with perPage at 8 that
    // leaves room for one more line.
    int PrintPageHeader(const std::string& title) override
    {
        out.push_back("HEAD " + title);
        return 7;
    }
    void SetPrinterFontStyle(int style) override { out.push_back("STYLE " + std::to_string(style)); }
    void PrintLine(const std::string& text) override { out.push_back(text); }
    void StartPrinterPage() override
    {
        ++pages;
        out.push_back("PAGE");
    }
    void EndPrinterDoc() override { ended = true; }
    int LinesPerPage() const override { return perPage; }
};

} // namespace

TEST(ReferenceRecords, FieldsSitAtTheirOffsets)
{
    RoundBarRecord b = Bar(12);
    platform::Record r = b.Encode();
    // One flag byte and eleven 4-byte floats (diameter, weight, nine areas): 1 + 11 * 4 = 45.
    ASSERT_EQ(r.size(), 45u);
    // The explicit length 5 is needed because the literal contains zero bytes, at which a plain C
    // string would end.
    EXPECT_EQ(Bytes(r).substr(0, 5), std::string("1\x00\x00\x40\x41", 5)); // "1", then 12.0f little-endian
    // Offsets count bytes from 0. The areas start at 1 + 4 + 4 = 9, so the ninth lies at 9 + 32 =
    // 41 and holds 12 * 9 = 108.
    EXPECT_FLOAT_EQ(r.f32(9 + 4 * 8), 108);
    RoundBarRecord back = RoundBarRecord::Decode(r);
    EXPECT_EQ(back.Area, b.Area);
    EXPECT_FLOAT_EQ(back.Weight, 1.2f);

    SpacingRecord sp;
    sp.Spacing = 7.5f;
    // The last of the twenty areas pins the end of the record: 1 + 4 + 19 * 4 = 81, and four more
    // bytes make 85.
    sp.Areas[19] = 3;
    platform::Record rs = sp.Encode();
    ASSERT_EQ(rs.size(), 85u);
    EXPECT_FLOAT_EQ(rs.f32(81), 3);
    EXPECT_FLOAT_EQ(SpacingRecord::Decode(rs).Spacing, 7.5f);

    FillingRecord f;
    f.Description = "Block 20";
    f.RibWidth = 12;
    f.ToppingThickness = 6;
    platform::Record rf = f.Encode();
    ASSERT_EQ(rf.size(), 55u);
    // The description always takes 30 bytes, here 8 letters and 22 blanks. Decode keeps the
    // blanks, so a comparison with the bare text needs a Trim first.
    EXPECT_EQ(Bytes(rf).substr(1, 30), "Block 20" + std::string(22, ' '));
    // Six floats follow the text from offset 31 on; rib width and topping thickness are the last
    // two, at 47 and 51, which ends the record at 55.
    EXPECT_FLOAT_EQ(rf.f32(47), 12);
    EXPECT_FLOAT_EQ(rf.f32(51), 6);
    EXPECT_EQ(FillingRecord::Decode(rf).Description, "Block 20" + std::string(22, ' '));

    NetIronRecord m;
    m.Diameter = 6;
    m.Welded = 1;
    platform::Record rm = m.Encode();
    ASSERT_EQ(rm.size(), 25u);
    // Welded is stored as a float like the other five values, in the last slot: 1 + 5 * 4 = 21.
    EXPECT_FLOAT_EQ(rm.f32(21), 1);
    NetIronRecord mb = NetIronRecord::Decode(rm);
    EXPECT_FLOAT_EQ(mb.Diameter, 6);
    // Flag was never set here, so this also checks that a new mesh record is live by default.
    EXPECT_TRUE(mb.isLive());
}

// Recomputes each bar from its diameter and rounds to the decimals of the listed value. For 12 mm
// the area is 1.13097 cm2, which gives 1.13, and the weight is 0.8878 kg/m, which gives 0.89.
TEST(ReferenceRecords, FactoryBarsMatchTheBarGeometry)
{
    std::vector<RoundBarRecord> bars = FactoryRoundBars();
    ASSERT_EQ(bars.size(), 16u);
    const float diameters[] = {5, 6, 7, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const RoundBarRecord& b = bars[i];
        SCOPED_TRACE(b.Diameter);
        EXPECT_EQ(b.Diameter, diameters[i]);
        double areaCm2 = std::numbers::pi * b.Diameter * b.Diameter / 4 / 100;   // mm2 -> cm2
        double weight = areaCm2 * 1e-4 * 7850;                                   // m2 x kg/m3 = kg/m
        // To the decimals the table gives each value (0.4, 2, 3.8 are listed with fewer than two).
        auto decimalsOf = [](float v) {
            // Tries no decimals, then one, and otherwise settles for two: 2 gives 0, 3.8 gives 1,
            // 1.13 gives 2. The 1e-6 margin absorbs the error of holding a decimal value in a
            // float.
            for (int k = 0; k < 2; ++k)
                if (std::fabs(v - std::round(v * std::pow(10, k)) / std::pow(10, k)) < 1e-6) return k;
            return 2;
        };
        auto rounded = [](double v, int k) { return std::round(v * std::pow(10, k)) / std::pow(10, k); };
        EXPECT_NEAR(b.Area[0], rounded(areaCm2, decimalsOf(b.Area[0])), 1e-5);
        EXPECT_NEAR(b.Weight, rounded(weight, decimalsOf(b.Weight)), 1e-5);
        // The multiples are taken from the rounded area of one bar, not from the exact one: nine
        // bars of 12 mm are 9 * 1.13 = 10.17, where exact geometry would give 10.18.
        for (int n = 2; n <= 9; ++n) EXPECT_NEAR(b.Area[static_cast<std::size_t>(n - 1)], n * b.Area[0], 1e-5);
    }
}

TEST(ReferenceRecords, FactorySpacingsAreAreasPerMetre)
{
    std::vector<SpacingRecord> rows = FactorySpacings();
    ASSERT_EQ(rows.size(), 27u);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Spacings run in half-centimetre steps from 7.0 cm at index 0 to 7 + 26 * 0.5 = 20.0 cm
        // at index 26.
        EXPECT_FLOAT_EQ(rows[r].Spacing, 7.0f + 0.5f * static_cast<float>(r));
        for (std::size_t k = 0; k < 9; ++k) {
            double d = FactorySpacingDiameters[k] / 10.0; // cm
            // A metre holds 100 / spacing bars, so the area of one bar in cm2 is multiplied by
            // that: 20 mm at 18.5 cm gives 3.1416 * 100 / 18.5 = 16.98 cm2 per metre.
            double exact = std::numbers::pi * d * d / 4 * 100 / rows[r].Spacing;
            // The table keeps its published values, which may differ from a fresh computation in the last digit.
            EXPECT_NEAR(rows[r].Areas[k], exact, 0.0125) << rows[r].Spacing << " cm, " << FactorySpacingDiameters[k] << " mm";
        }
        // The factory table fills nine diameters; the other eleven area slots of the record must
        // stay zero.
        for (std::size_t k = 9; k < 20; ++k) EXPECT_EQ(rows[r].Areas[k], 0);
    }
    EXPECT_FLOAT_EQ(rows[23].Areas[8], 16.98f); // 20 mm at 18.5 cm
}

TEST(ReferenceRecords, FirstRunWritesTheFactoryTablesOnce)
{
    TempFolder dir;
    std::string general = dir.file("GENERAL");
    ASSERT_TRUE(EnsureReferenceTables(general));
    // The size proves both the count and the packing: 16 records of 45 bytes make 720, with
    // nothing before or between them.
    EXPECT_EQ(platform::FileLen(general + "/ROUNDBAR.DAT"), 16 * 45);
    EXPECT_EQ(platform::FileLen(general + "/spacing.dat"), 27 * 85);
    EXPECT_EQ(ReadRoundBarFile(general)[5].Diameter, 12);

    // An edited catalogue is left alone; an empty one (as the old opener left it) gets the factory table.
    std::vector<RoundBarRecord> mine = {Bar(10), Bar(16)};
    WriteRecords(dir, "GENERAL/ROUNDBAR.DAT", mine);
    dir.write("GENERAL/spacing.dat", "");
    ASSERT_TRUE(EnsureReferenceTables(general));
    EXPECT_EQ(ReadRoundBarFile(general).size(), 2u);
    EXPECT_EQ(ReadSpacingFile(general).size(), 27u);

    // Another spelling of the same file counts as that file.
    TempFolder other;
    WriteRecords(other, "roundbar.dat", mine);
    ASSERT_TRUE(EnsureReferenceTables(other.path()));
    // Two records instead of sixteen show that the lower-case file was found and that no factory
    // catalogue took its place.
    EXPECT_EQ(ReadRoundBarFile(other.path()).size(), 2u);
}

TEST(ReferenceRecords, PickerListSkipsDeadAndZeroDiameters)
{
    TempFolder dir;
    // catalogueEmpty reports that there are no records at all, which differs from having records
    // of which none can be picked.
    EXPECT_TRUE(LoadBarDiameterList(dir.path()).catalogueEmpty);
    // The zero diameter and the 14 mm bar flagged '0' must drop out without ending the scan, since
    // the 12 mm bar after them is still expected.
    WriteRecords(dir, "ROUNDBAR.DAT", std::vector<RoundBarRecord>{Bar(8), Bar(10), Bar(0), Bar(14, '0'), Bar(12)});
    BarDiameterList list = LoadBarDiameterList(dir.path());
    EXPECT_FALSE(list.catalogueEmpty);
    EXPECT_EQ(list.diameters, (std::vector<float>{8, 10, 12}));

    WriteRecords(dir, "ROUNDBAR.DAT", std::vector<RoundBarRecord>{Bar(0), Bar(14, '0')});
    list = LoadBarDiameterList(dir.path());
    // Both records are unusable, yet the catalogue is not empty: the flag follows the records in
    // the file, not the length of the list.
    EXPECT_FALSE(list.catalogueEmpty);
    EXPECT_TRUE(list.diameters.empty());

    std::vector<RoundBarRecord> many;
    for (int i = 1; i <= 60; ++i) many.push_back(Bar(static_cast<float>(i)));
    WriteRecords(dir, "ROUNDBAR.DAT", many);
    // The list stops at 50 diameters, even with 60 usable records in the file.
    EXPECT_EQ(LoadBarDiameterList(dir.path()).diameters.size(), 50u);
}

TEST(ReferenceTables, BarTableReadsLiveRecordsAndSavesThemPacked)
{
    TempFolder dir;
    std::vector<RoundBarRecord> bars;
    // Diameters run 2, 4, ... 20, and record 4 (8 mm) is the one marked not live.
    for (int i = 1; i <= 10; ++i) bars.push_back(Bar(static_cast<float>(i * 2), i == 4 ? '0' : '1'));
    WriteRecords(dir, "ROUNDBAR.DAT", bars);
    Table t(ReferenceTableKind::RoundBar, dir.path());
    EXPECT_DOUBLE_EQ(t.num(3, 1), 6);
    EXPECT_DOUBLE_EQ(t.num(4, 1), 0);    // not live: a row of zeros
    EXPECT_DOUBLE_EQ(t.num(4, 3), 0);
    EXPECT_DOUBLE_EQ(t.num(11, 1), 0);   // past the end
    // Record 1 as drawn: diameter 2 right-aligned in three characters, and below it the weight 0.2
    // in six characters, without a zero before the point.
    EXPECT_EQ(t.v.surf.at(5, 4, 3), "  2");
    EXPECT_EQ(t.v.surf.at(5, 8, 6), "   .20");

    SaveResult saved = SaveTableFile(ReferenceTableKind::RoundBar, t.s, dir.path());
    EXPECT_TRUE(saved.ok);
    EXPECT_EQ(saved.written, 9);
    std::vector<RoundBarRecord> back = ReadRoundBarFile(dir.path());
    ASSERT_EQ(back.size(), 9u);
    EXPECT_EQ(back[3].Diameter, 10);     // the dead record dropped, the rest moved up
    // Row 5 of the grid is now record 4: 10 mm, with a nine-bar area of 10 * 9 = 90.
    EXPECT_EQ(back[3].Area[8], 90);

    // An empty catalogue shows the factory table; a save of it writes the 16 bars.
    TempFolder fresh;
    Table f(ReferenceTableKind::RoundBar, fresh.path());
    EXPECT_DOUBLE_EQ(f.num(6, 1), 12);
    EXPECT_NEAR(f.num(6, 11), 9 * 1.13, 1e-5);
    EXPECT_EQ(SaveTableFile(ReferenceTableKind::RoundBar, f.s, fresh.path()).written, 16);
}

TEST(ReferenceTables, OneBarAreaHookRoundsTheMultiples)
{
    TempFolder dir;
    Table t(ReferenceTableKind::RoundBar, dir.path());
    RoundBarAreas hook;
    // The hook remembers values for each row to detect changes, so it is sized to the grid before
    // its first use.
    hook.Reset(t.s.RowCount);
    t.s.CurRow = 6;
    // Column 3 is the area of one bar, the value from which the hook derives columns 4 to 11. Row
    // 6 is the 12 mm factory bar with 1.13.
    t.s.CurCol = t.s.CurColSaved = 3;
    // Wiping the two-bar area makes the recomputation visible; otherwise the factory value would
    // already be there.
    t.s.cell(6, 4) = CellValue::Num(0);
    hook.RecomputeBarAreas(t.t, t.s);
    // Twice 1.13. EXPECT_DOUBLE_EQ allows a difference of a few units in the last place only, so
    // the bare product of a widened float would fail and the multiples must come out rounded.
    EXPECT_DOUBLE_EQ(t.num(6, 4), 2.26);
    EXPECT_DOUBLE_EQ(t.num(6, 11), 10.17);
    EXPECT_EQ(t.s.Modified, 1);
    t.s.Modified = 0;
    hook.RecomputeBarAreas(t.t, t.s);  // unchanged since: nothing
    EXPECT_EQ(t.s.Modified, 0);
    // After a fill, every row, without marking.
    t.s.cell(2, 3) = CellValue::Num(0.3);
    hook.RecomputeAllRows(t.t, t.s);
    // Column 5 holds three bars: 3 * 0.3 = 0.9. Row 2 is not the current row, which shows that the
    // full pass does not depend on CurRow.
    EXPECT_DOUBLE_EQ(t.num(2, 5), 0.9);
    EXPECT_EQ(t.s.Modified, 0);
}

TEST(ReferenceTables, SpacingSaveKeepsHiddenAreasByRowNumber)
{
    TempFolder dir;
    std::vector<SpacingRecord> rows;
    for (int i = 1; i <= 10; ++i) {
        SpacingRecord r;
        r.Spacing = 6.5f + 0.5f * static_cast<float>(i);
        r.Areas[0] = static_cast<float>(i);
        // A distinct value in each record, so that the saved file reveals which old record the
        // hidden areas came from.
        r.Areas[15] = static_cast<float>(100 + i); // never shown
        rows.push_back(r);
    }
    WriteRecords(dir, "SPACING.DAT", rows);    // another spelling of the same file
    Table t(ReferenceTableKind::Spacing, dir.path());
    EXPECT_DOUBLE_EQ(t.num(10, 2), 10);
    EXPECT_DOUBLE_EQ(t.num(11, 1), 0);
    // A zero spacing alone drops the row, although its areas are still filled in.
    t.s.cell(4, 1) = CellValue::Num(0);        // row 4 cleared
    ASSERT_TRUE(SaveTableFile(ReferenceTableKind::Spacing, t.s, dir.path()).ok);
    std::vector<SpacingRecord> back = ReadSpacingFile(dir.path());
    ASSERT_EQ(back.size(), 9u);
    EXPECT_FLOAT_EQ(back[3].Areas[0], 5);      // row 5 moved up
    // Hidden areas are looked up by grid row before the rows are packed. Row 5 is written as
    // record 4 and must bring 105; a lookup by the new position would give 104.
    EXPECT_FLOAT_EQ(back[3].Areas[15], 105);   // keeping its own hidden areas
    EXPECT_FLOAT_EQ(back[2].Areas[15], 103);
}

TEST(ReferenceTables, FillingAndMeshRowsFollowTheirEmptyRules)
{
    TempFolder dir;
    FillingRecord old;
    old.Flag = '0';                              // shown whatever the flag, and kept not live unless changed
    old.Description = "Hollow";
    old.Weight = 12;
    old.RibWidth = 12;
    old.ToppingThickness = 8;
    WriteRecords(dir, "FILLING.DAT", std::vector<FillingRecord>{old, old});
    Table f(ReferenceTableKind::Filling, dir.path());
    EXPECT_EQ(platform::Trim(f.s.cell(1, 1).text), "Hollow");
    EXPECT_DOUBLE_EQ(f.num(2, 2), 12);
    // Leaves row 1 with its text but no shown number, so it is dropped on saving, even though its
    // old record still has a rib width and a topping thickness.
    f.s.cell(1, 2) = CellValue::Num(0);          // a description alone does not keep a row
    // Row 3 is the opposite case: no text, but a block width of 40, which is enough to keep it.
    f.s.cell(3, 1) = CellValue::Txt("");
    f.s.cell(3, 3) = CellValue::Num(40);
    ASSERT_TRUE(SaveTableFile(ReferenceTableKind::Filling, f.s, dir.path()).ok);
    std::vector<FillingRecord> back = ReadFillingFile(dir.path());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_FALSE(back[0].isLive());              // old record 2, untouched: still not live
    EXPECT_FLOAT_EQ(back[0].RibWidth, 12);       // from old record 2
    // An empty description is still written as a full field of 30 blanks, since the record length
    // is fixed.
    EXPECT_EQ(back[1].Description, std::string(30, ' '));
    EXPECT_FLOAT_EQ(back[1].BlockWidth, 40);
    EXPECT_FLOAT_EQ(back[1].RibWidth, 0);        // no old record 3

    TempFolder meshes;
    Table m(ReferenceTableKind::NetIron, meshes.path());
    // The mesh table has no factory contents to fall back on, so a missing file shows zeros.
    EXPECT_DOUBLE_EQ(m.num(1, 1), 0);
    m.s.cell(1, 3) = CellValue::Num(20);         // diameter and first spacing 0: skipped
    m.s.cell(2, 1) = CellValue::Num(8);
    m.s.cell(2, 6) = CellValue::Num(1);
    ASSERT_TRUE(SaveTableFile(ReferenceTableKind::NetIron, m.s, meshes.path()).ok);
    std::vector<NetIronRecord> mb = ReadNetIronFile(meshes.path());
    // Row 1 is skipped and row 2 becomes the only record, with the diameter from column 1 and the
    // welded value from column 6.
    ASSERT_EQ(mb.size(), 1u);
    EXPECT_FLOAT_EQ(mb[0].Diameter, 8);
    EXPECT_FLOAT_EQ(mb[0].Welded, 1);

    // No row left: the file is deleted.
    for (int c = 1; c <= 6; ++c) m.s.cell(2, c) = CellValue::Num(0);
    // Row 1 still has 20 in its second spacing, but without a diameter or first spacing it counts
    // as empty. Having nothing to write is a success, not a failed save.
    EXPECT_TRUE(SaveTableFile(ReferenceTableKind::NetIron, m.s, meshes.path()).ok);
    EXPECT_FALSE(platform::FileExists(meshes.file("Netiron.DAT")));
}

// The catalogue shows 16 bars; a file with more keeps the others, byte for byte, when the table is saved.
TEST(ReferenceTables, ABarCatalogueOfTwentyKeepsItsLastFourWhenSaved)
{
    TempFolder dir;
    std::vector<RoundBarRecord> bars;
    for (int i = 1; i <= 20; ++i) bars.push_back(Bar(static_cast<float>(i)));
    WriteRecords(dir, "ROUNDBAR.DAT", bars);
    const std::string before = dir.read("ROUNDBAR.DAT");
    Table t(ReferenceTableKind::RoundBar, dir.path());
    // Changes a shown row so that the save has something to rewrite: the weight of bar 1 goes from
    // 0.1 to 0.5.
    t.s.cell(1, 2) = CellValue::Num(0.5);
    const SaveResult saved = SaveTableFile(ReferenceTableKind::RoundBar, t.s, dir.path());
    ASSERT_TRUE(saved.ok);
    // The count covers the whole file: 16 rows from the grid plus the 4 records beyond it.
    EXPECT_EQ(saved.written, 20);
    const std::string after = dir.read("ROUNDBAR.DAT");
    ASSERT_EQ(after.size(), before.size());
    const std::size_t len = RoundBarRecord::Length;
    // Records 17 to 20 start at byte 16 * 45 = 720. Comparing raw bytes is stricter than comparing
    // decoded fields.
    EXPECT_EQ(after.substr(16 * len), before.substr(16 * len));
    std::vector<RoundBarRecord> back = ReadRoundBarFile(dir.path());
    ASSERT_EQ(back.size(), 20u);
    EXPECT_FLOAT_EQ(back[0].Weight, 0.5f);
    EXPECT_FLOAT_EQ(back[19].Diameter, 20);
}

// Filling and mesh records marked not live are shown, and a save leaves them not live unless their row was
// changed; a changed row becomes live.
TEST(ReferenceTables, NotLiveFillingAndMeshRecordsStayNotLive)
{
    TempFolder dir;
    FillingRecord dead;
    dead.Flag = '0';
    dead.Description = "Old block";
    dead.Weight = 10;
    dead.BlockWidth = 40;
    // Two identical records, so any difference after the save comes from the edit to row 2 alone.
    WriteRecords(dir, "FILLING.DAT", std::vector<FillingRecord>{dead, dead});
    NetIronRecord mesh;
    mesh.Flag = '0';
    mesh.Diameter = 6;
    mesh.SpacingX = 15;
    WriteRecords(dir, "Netiron.DAT", std::vector<NetIronRecord>{mesh, mesh});

    Table f(ReferenceTableKind::Filling, dir.path());
    // A new weight, 11 instead of 10, is enough to make the record live; row 1 is left untouched
    // as the control.
    f.s.cell(2, 2) = CellValue::Num(11);
    ASSERT_TRUE(SaveTableFile(ReferenceTableKind::Filling, f.s, dir.path()).ok);
    std::vector<FillingRecord> fb = ReadFillingFile(dir.path());
    ASSERT_EQ(fb.size(), 2u);
    EXPECT_FALSE(fb[0].isLive());
    EXPECT_TRUE(fb[1].isLive());
    EXPECT_FLOAT_EQ(fb[1].Weight, 11);

    Table m(ReferenceTableKind::NetIron, dir.path());
    m.s.cell(2, 3) = CellValue::Num(20);
    ASSERT_TRUE(SaveTableFile(ReferenceTableKind::NetIron, m.s, dir.path()).ok);
    std::vector<NetIronRecord> mb = ReadNetIronFile(dir.path());
    ASSERT_EQ(mb.size(), 2u);
    EXPECT_FALSE(mb[0].isLive());
    // The unchanged record keeps its values as well as its flag; being not live does not get it
    // dropped, unlike a bar.
    EXPECT_FLOAT_EQ(mb[0].SpacingX, 15);
    EXPECT_TRUE(mb[1].isLive());
    EXPECT_FLOAT_EQ(mb[1].SpacingY, 20);
}

TEST(ReferenceTables, AFailedSaveKeepsTheOldFile)
{
    TempFolder dir;
    WriteRecords(dir, "ROUNDBAR.DAT", std::vector<RoundBarRecord>{Bar(10)});
    const std::string before = dir.read("ROUNDBAR.DAT");
    Table t(ReferenceTableKind::RoundBar, dir.path());
    // The file gave only one bar, so every row gets a diameter to make all sixteen worth saving:
    // 16 * 45 = 720 bytes.
    for (int r = 1; r <= 16; ++r) t.s.cell(r, 1) = CellValue::Num(r);

    // The disk refuses writes beyond 100 bytes: the new table (720 bytes) cannot be completed.
    signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be
    // restored without privileges.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    SaveResult result = SaveTableFile(ReferenceTableKind::RoundBar, t.s, dir.path());
    // The limit applies to the whole process, so it is lifted before any check runs; later tests
    // and the test output may need to write larger files.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(dir.read("ROUNDBAR.DAT"), before);
}

TEST(ReferenceTables, PrintFileIsTaggedAndPrinterPagesRepeatTheHead)
{
    TempFolder general, project;
    // The middle record is not live, which tests both that it is left out and how the ones after
    // it are numbered.
    WriteRecords(general, "ROUNDBAR.DAT", std::vector<RoundBarRecord>{Bar(10), Bar(12, '0'), Bar(16)});
    Table t(ReferenceTableKind::RoundBar, general.path());
    t.s.TableTitle = "BARS";
    // Each tag @n: opens column n of the line, and @12: closes it. The file keeps the tags; the
    // printer gets the text without them.
    t.s.TitleLines[1] = "@0:No@1:Dia@2:kg/m@12:";
    t.s.TitleLines[2] = "";
    t.s.TitleLines[3] = "";
    std::string path = PrintTableToFile(ReferenceTableKind::RoundBar, t.s, general.path(), project.path(), "USER", false);
    ASSERT_FALSE(path.empty());
    std::string text = project.read("USER");
    std::string expectedFirst =
        "@0: 1 @1: 10 @2:   1.00 @3: 10.00 @4: 20.00 @5: 30.00 @6: 40.00 @7: 50.00 @8: 60.00 @9: 70.00 "
        "@10: 80.00 @11: 90.00@12:";
    // The 16 mm bar is numbered 3, its place in the file, because the skipped record still counts.
    // The two empty title lines leave no line behind, and 112.00 fills its six characters, so no
    // blank follows the tag.
    EXPECT_EQ(text, std::string(17, ' ') + "BARS\r\n\r\n@0:No@1:Dia@2:kg/m@12:\r\n" + expectedFirst + "\r\n" +
                        "@0: 3 @1: 16 @2:   1.60 @3: 16.00 @4: 32.00 @5: 48.00 @6: 64.00 @7: 80.00 @8: 96.00 @9:112.00 "
                        "@10:128.00 @11:144.00@12:\r\n");
    // Appending adds a second table; a name that leaves the project folder is refused.
    PrintTableToFile(ReferenceTableKind::RoundBar, t.s, general.path(), project.path(), "USER", true);
    // Appending repeats the head along with the records, so the file is exactly twice as long.
    EXPECT_EQ(project.read("USER").size(), 2 * text.size());
    // Refusal is reported as an empty path. The name used here would otherwise climb out of the
    // project folder with "..".
    EXPECT_TRUE(PrintTableToFile(ReferenceTableKind::RoundBar, t.s, general.path(), project.path(), "../ROUNDBAR.DAT", false).empty());

    RecordingPrinter printer;
    printer.perPage = 8;  // the head uses 7 lines: one record per page
    PrintTableToPrinter(ReferenceTableKind::RoundBar, t.s, general.path(), printer);
    EXPECT_TRUE(printer.ended);
    EXPECT_EQ(printer.pages, 3);
    // The column head as printed, with its tags removed, appears once for each of the three pages.
    EXPECT_EQ(std::count(printer.out.begin(), printer.out.end(), "NoDiakg/m"), 3);
    EXPECT_EQ(std::count(printer.out.begin(), printer.out.end(), " 1  10    1.00  10.00  20.00  30.00  40.00  50.00  60.00  70.00  80.00  90.00"), 1);

    // An empty file prints the head alone.
    TempFolder empty;
    std::string headOnly = PrintTableToFile(ReferenceTableKind::Spacing, t.s, empty.path(), project.path(), "S", false);
    // The titles come from t.s whatever kind is printed, hence the bar texts here. The spacing
    // head begins with a blank line that the bar head does not have.
    EXPECT_EQ(project.read("S"), "\r\n" + std::string(17, ' ') + "BARS\r\n\r\n@0:No@1:Dia@2:kg/m@12:\r\n");
}

TEST(ReferenceTables, PrintMasks)
{
    struct Case {
        float v;
        const char* mask;
        const char* out;
    };
    // The mask sets the width, and surplus decimals are cut, not rounded: 2.999 gives 2.99. A
    // minus sign takes the place of the zero before the point, digits too many on the left are
    // lost (1234.5 gives 234.50), and blanks around the mask are kept.
    const Case cases[] = {{12, "###.##", " 12.00"}, {2.999f, "###.##", "  2.99"}, {0.5f, "###.##", "  0.50"},
                          {-0.5f, "###.##", "  -.50"}, {1234.5f, "###.##", "234.50"}, {12.7f, "####", "  12"},
                          {3, " ###.## ", "   3.00 "}, {1, "  #", "  1"}};
    for (const Case& c : cases) EXPECT_EQ(FormatNumberByMask(c.v, c.mask), c.out) << c.mask << " " << c.v;
    // The field runs from one backslash to the other, both included: 2 + 6 blanks make 8
    // characters, so ABC gets five blanks.
    EXPECT_EQ(FormatTextInField("ABC", "\\      \\"), "ABC     ");
    // Here the field is 6 characters wide, so the text is cut after F, while the blanks outside
    // the backslashes stay.
    EXPECT_EQ(FormatTextInField("ABCDEFGHIJ", "  \\    \\  "), "  ABCDEF  ");
    // A mask without backslashes has no field, and the text comes back unchanged.
    EXPECT_EQ(FormatTextInField("ABC", "no field"), "ABC");
}
