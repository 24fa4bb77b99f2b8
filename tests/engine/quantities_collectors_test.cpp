// The collectors on small binary fixtures: a beam's bar file and record, a slab's ribs, a welded and a loose
// mesh. Every expected row is worked out by hand from the fixture (lengths by Int(x + 0.6) on the stored single
// value, quantities by count x repetitions, rib factors by length / spacing + 1).
#include "quantities_fixture.h"

#include "beams/BarRecord.h"
#include "platform/Text.h"
#include "beams/SteelCollectors.h"
#include "app/NewSlab.h"
#include "structure/BeamRecord.h"
#include "structure/BeamStructures.h"
#include "structure/Slabs.h"
#include "state/Project.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <utility>

using structure::SlabRecord;

using namespace quantities;
using namespace beams;

namespace {

class QuantityCollectors : public QuantitiesStore {
protected:
    void SetUp() override
    {
        QuantitiesStore::SetUp();
        ASSERT_EQ(app::AddNewSlabRecord("GROUND"), app::NewSlabResult::Added);
        ASSERT_EQ(app::AddNewSlabRecord("FIRST"), app::NewSlabResult::Added); // slab 2
        state::Project.SheetNo = 2;
        state::Project.BarMarkNumbering = 2;
    }

    // BEAMS.2: record 1 "B0", record 2 "B1" with three spans: span 1 and 2 of type 1 with equal widths and
    // depths (one stirrup kind, 10 + 12 stirrups), span 3 of type 2 with two stirrup sets (two kinds).
    void writeBeam(int16_t repetitions, int16_t kind)
    {
        structure::BeamRecord b0, b1;
        b0.Flag = "1";
        b0.Name = "B0";
        b1.Flag = "1";
        b1.Name = "B1";
        b1.Kind = kind;
        b1.JointCount = 4;
        b1.Repetitions = repetitions;
        b1.SteelStrength(1) = 4200;
        b1.SteelStrength(2) = 2400;
        b1.DetailFrame[2] = 50;   // detailed: the record marks its bar file
        const float dims[3][4] = {{10, 25, 99, 50}, {77, 25, 12, 50}, {10, 25, 60, 50}};
        const int16_t types[3] = {1, 1, 2};
        for (int s = 1; s <= 3; ++s) {
            b1.SectionType(s) = types[s - 1];
            for (int d = 1; d <= 4; ++d) b1.SectionDims(s, d) = dims[s - 1][d - 1];
        }
        // Count (6383), diameter, length of span and set; the bar numbers (7343) start as 77 to see them change.
        b1.StirrupLegs(1, 1) = 10, b1.StirrupDiameter(1, 1) = 8, b1.StirrupLength(1, 1) = 150.3f;
        b1.StirrupLegs(2, 1) = 12, b1.StirrupDiameter(2, 1) = 10, b1.StirrupLength(2, 1) = 160.0f;
        b1.StirrupLegs(3, 1) = 5, b1.StirrupDiameter(3, 1) = 8, b1.StirrupLength(3, 1) = 180.45f;
        b1.StirrupLegs(3, 2) = 6, b1.StirrupDiameter(3, 2) = 6, b1.StirrupLength(3, 2) = 90.0f;
        for (int s = 1; s <= 30; ++s)
            for (int k = 1; k <= 2; ++k) b1.StirrupCount(s, k) = 77;
        writeRecords(project("BEAMS.2"), structure::BeamRecordLength, {b0.toRecord(), b1.toRecord()});
    }

    static beams::BarRecord bar(char flag, int16_t origin, int16_t points, int16_t count, float diameter, float length,
                                int16_t shape)
    {
        beams::BarRecord b;
        b.Flag = flag;
        b.Origin = origin;
        b.PointCount = points;
        b.BarCount = count;
        b.BarDiameter = diameter;
        b.BarLength = length;
        b.BarShape = shape;
        b.BarNumber = 99;
        return b;
    }
    // I_B1.2: three bars that get rows (1, 5, 6) and three that do not (a free record, a section bar, no points).
    void writeBars()
    {
        writeRecords(project("I_B1.2"), beams::BarRecordLength,
                     {bar('1', 1, 4, 3, 16, 612.4f, 2).toRecord(), bar('0', 1, 2, 2, 12, 300, 1).toRecord(),
                      bar('1', 2, 2, 2, 12, 300, 1).toRecord(), bar('1', 1, 0, 2, 12, 300, 1).toRecord(),
                      bar('1', 1, 2, 2, 12, 300.3f, 0).toRecord(), bar('1', 1, 3, 0, 10, 250.5f, 5).toRecord()});
    }
    // Rows already in use: bars 1 to 4 on sheet 2, bar 20 on sheet 1.
    void existingRows()
    {
        IronStore s(state::Project.Path);
        for (int b = 1; b <= 4; ++b) ASSERT_TRUE(s.upsert(row(0, 0, 0, b, 2)));
        ASSERT_TRUE(s.upsert(row(0, 0, 0, 20, 1)));
    }
    std::vector<SteelRow> beamRows()
    {
        IronStore s(state::Project.Path);
        return s.rowsOfElement("01.002.002");
    }
    void setSlab(int slabNo, const std::function<void(SlabRecord&)>& change)
    {
        std::vector<SlabRecord> slabs = structure::ReadSlabs(state::Project.Path);
        SlabRecord s = slabs[static_cast<std::size_t>(slabNo - 1)];
        change(s);
        ASSERT_TRUE(structure::WriteSlab(state::Project.Path, slabNo, s));
    }
};

struct Expected {
    const char* key;
    float quantity;
    int16_t type;
    float diameter;
    float length;
    int16_t shape;
};

void ExpectRows(const std::vector<SteelRow>& rows, const std::vector<Expected>& expected, const std::string& name)
{
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SteelRow& r = rows[i];
        const Expected& e = expected[i];
        EXPECT_EQ(r.MainKey, e.key);
        EXPECT_EQ(r.IronIndex, std::stoi(std::string(e.key).substr(11, 4))) << e.key;
        EXPECT_EQ(r.Quantity, e.quantity) << e.key;
        EXPECT_EQ(r.IronType, e.type) << e.key;
        EXPECT_EQ(r.Diameter, e.diameter) << e.key;
        EXPECT_EQ(r.Length, e.length) << e.key;
        EXPECT_EQ(r.Shape, e.shape) << e.key;
        EXPECT_EQ(r.General, 2) << e.key;
        EXPECT_EQ(r.ShtIndx, 2) << e.key;
        EXPECT_EQ(r.Description, name) << e.key;
    }
}

TEST_F(QuantityCollectors, BeamBarsAndStirrupKindsGetRowsAndTheirNumbersGoBack)
{
    writeBeam(4, 1);
    writeBars();
    existingRows();
    const std::string barsBefore = readFile(project("I_B1.2"));
    const std::string beamsBefore = readFile(project("BEAMS.2"));

    std::string slab = " first ", beam = "b1 ";
    int16_t result = 9;
    SaveBeamIronQnt(state::Project.Path, slab, beam, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(slab, "first");
    EXPECT_EQ(beam, "b1");
    // Bars 5 and 6 (x 4 repetitions, steel 4200 -> kind 2); the bar of count 0 counts no steel: no row. Stirrups,
    // steel 2400 -> kind 1, shape 3: spans 1 and 2 share a section but not a diameter, so each has its own row
    // (7: 10 x 4 of 8 mm, 8: 12 x 4 of 10 mm); 9 and 10 are span 3's two sets.
    ExpectRows(beamRows(),
               {{"01.002.002.0005.002", 12, 2, 16, 613, 2},   // Int(612.4 + 0.6)
                {"01.002.002.0006.002", 8, 2, 12, 300, 1},    // Int(300.3 + 0.6); shape 0 taken as 1
                {"01.002.002.0007.002", 40, 1, 8, 150, 3},    // Int(150.3 + 0.6)
                {"01.002.002.0008.002", 48, 1, 10, 160, 3},
                {"01.002.002.0009.002", 20, 1, 8, 181, 3},    // Int(180.45 + 0.6)
                {"01.002.002.0010.002", 24, 1, 6, 90, 3}},
               "b1");

    // The bar file: records 1 and 5 carry their numbers, record 6 (count 0) none, every other byte is as it was.
    std::vector<uint8_t> before(barsBefore.begin(), barsBefore.end());
    const std::string after = readFile(project("I_B1.2"));
    ASSERT_EQ(after.size(), before.size());
    auto numberAt = [&](int rec) {
        return static_cast<int16_t>(static_cast<uint8_t>(after[(rec - 1) * 335 + 307]) |
                                    static_cast<uint8_t>(after[(rec - 1) * 335 + 308]) << 8);
    };
    EXPECT_EQ(numberAt(1), 5);
    EXPECT_EQ(numberAt(5), 6);
    EXPECT_EQ(numberAt(6), 0);
    for (int rec : {2, 3, 4}) EXPECT_EQ(numberAt(rec), 99);
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (i % 335 == 307 || i % 335 == 308) continue;
        ASSERT_EQ(static_cast<uint8_t>(after[i]), before[i]) << i;
    }

    // The beam record: the stirrup bar numbers of each span and set (offset 7343); the others untouched.
    structure::BeamRecord b;
    ASSERT_TRUE(structure::ReadStructure(state::Project.Path, 2, 2, b));
    EXPECT_EQ(b.StirrupCount(1, 1), 7);
    EXPECT_EQ(b.StirrupCount(2, 1), 8);
    EXPECT_EQ(b.StirrupCount(3, 1), 9);
    EXPECT_EQ(b.StirrupCount(3, 2), 10);
    EXPECT_EQ(b.StirrupCount(1, 2), 0); // a type-1 span has one set: its second keeps no mark of an earlier one
    EXPECT_EQ(b.StirrupLegs(1, 1), 10);
    EXPECT_EQ(structure::CurrentBeam.StirrupCount(3, 2), 10);
    // Of the beams file only those numbers changed: the 120 bytes of record 2 from offset 7343 (30 spans by 2 sets
    // of 16 bits); every other byte of both records is as it was.
    const std::string beamsAfter = readFile(project("BEAMS.2"));
    ASSERT_EQ(beamsAfter.size(), beamsBefore.size());
    const std::size_t numbersFrom = structure::BeamRecordLength + 7343, numbersTo = numbersFrom + 120;
    for (std::size_t i = 0; i < beamsBefore.size(); ++i) {
        if (i < numbersFrom || i >= numbersTo) {
            ASSERT_EQ(beamsAfter[i], beamsBefore[i]) << i;
        }
    }

    // Taking the elevation off the sheet and placing it again leaves one set of rows with the same numbers.
    std::string s2 = "FIRST", b2 = "B1";
    DelBeamIronQnt(state::Project.Path, s2, b2);
    SaveBeamIronQnt(state::Project.Path, s2, b2, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(beamRows().size(), 6u);
    EXPECT_EQ(beamRows().back().MainKey, "01.002.002.0010.002");
    EXPECT_TRUE(told.empty());
}

// A placement's rows and bar numbers go straight to the engine under the driver where they can; the driver's own
// statements are the way they went before. A run of placements (bars numbered apart and in one run, two sheets, a
// beam placed twice, numbering over the sheet and over the project) leaves the same rows, bar file and beam record
// either way: one set of rows of the beam, on the sheet it was placed on last.
TEST_F(QuantityCollectors, PlacementsStoreTheSameRowsThroughTheEngineAndThroughTheDriver)
{
    struct Outcome {
        std::vector<SteelRow> rows;
        std::string bars, beams;
        std::vector<int32_t> maxima;
        std::vector<std::string> told;
    };
    const auto run = [this](bool driverOnly) {
        UseDriverStatementsOnlyForTest(driverOnly);
        for (const char* f : {"Iron.MDB", "Iron.MDB-wal", "Iron.MDB-shm"}) std::filesystem::remove(project(f));
        told.clear();
        writeBeam(2, 1);
        writeBars();
        existingRows();
        Outcome o;
        const auto place = [&](int16_t sheet, int16_t numbering) {
            state::Project.SheetNo = sheet;
            state::Project.BarMarkNumbering = numbering;
            std::string slab = "FIRST", beam = "B1";
            int16_t result = 9;
            SaveBeamIronQnt(state::Project.Path, slab, beam, result);
            EXPECT_EQ(result, 0);
            IronStore s(state::Project.Path);
            o.maxima.push_back(s.maxIronIndex());
        };
        place(2, 2);   // bars 1, 5 and 6 of the file numbered apart
        writeRecords(project("I_B1.2"), beams::BarRecordLength,
                     {bar('1', 1, 2, 4, 20, 455.5f, 1).toRecord(), bar('1', 1, 3, 2, 14, 380, 2).toRecord(),
                      bar('1', 1, 2, 3, 12, 120.2f, 1).toRecord()});
        place(3, 2);   // three bars in one run
        place(3, 2);   // the same beam once more on the same sheet
        place(4, 1);   // numbered on over the project
        IronStore s(state::Project.Path);
        o.rows = s.allRows();
        o.bars = readFile(project("I_B1.2"));
        o.beams = readFile(project("BEAMS.2"));
        o.told = told;
        return o;
    };
    const Outcome engine = run(false), driver = run(true);
    // Sheet 2 numbers on from its bar 4 (2 bars that count steel: 5 and 6, 4 stirrup kinds: 7 to 10). On sheet 3
    // the beam's rows replace its earlier ones: its stirrups did not change and keep 7 to 10, its three new bars
    // take 11 to 13, after every mark the beam had; placed there again nothing changes; numbered over the project
    // the marks stay (none is another row's), and the highest is bar 20 of sheet 1.
    EXPECT_EQ(engine.maxima, (std::vector<int32_t>{10, 13, 13, 20}));
    EXPECT_EQ(engine.rows.size(), 5u + 7u);
    EXPECT_EQ(engine.maxima, driver.maxima);
    EXPECT_EQ(engine.rows, driver.rows);
    EXPECT_EQ(engine.bars, driver.bars);
    EXPECT_EQ(engine.beams, driver.beams);
    EXPECT_TRUE(engine.told.empty());
    EXPECT_TRUE(driver.told.empty());
}

TEST_F(QuantityCollectors, RepetitionsOfASolidStructureLeaveItsStirrupsSingle)
{
    struct Case {
        int16_t repetitions, kind;
        float firstBar, firstStirrup;
    } cases[] = {{0, 1, 3, 10}, {4, 3, 12, 10}, {2, 2, 6, 20}};
    for (const Case& c : cases) {
        writeBeam(c.repetitions, c.kind);
        writeBars();
        {
            IronStore s(state::Project.Path);
            ASSERT_TRUE(s.deleteSlab(2));
        }
        std::string slab = "FIRST", beam = "B1";
        int16_t result = 1;
        SaveBeamIronQnt(state::Project.Path, slab, beam, result);
        ASSERT_EQ(result, 0);
        const std::vector<SteelRow> rows = beamRows();
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_EQ(rows[0].Quantity, c.firstBar) << c.repetitions << "/" << c.kind;
        EXPECT_EQ(rows[2].Quantity, c.firstStirrup) << c.repetitions << "/" << c.kind;
        EXPECT_EQ(rows[0].IronIndex, 1); // an empty sheet starts at 1
    }
}

TEST_F(QuantityCollectors, ABeamThatCannotBeStoredLeavesStoreBarFileAndRecordAsTheyWere)
{
    writeBeam(1, 1);
    writeBars();
    existingRows();
    const std::string bars = readFile(project("I_B1.2")), beamsFile = readFile(project("BEAMS.2"));

    struct Case {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"a write failing at the fourth row", [] {
             SetWriteFailureForTest([](const std::string& key) { return key == "01.002.002.0008.002"; });
         }},
        {"a bar number that does not fit", [this] {
             IronStore s(state::Project.Path);
             ASSERT_TRUE(s.upsert(row(0, 0, 0, 9997, 2)));
         }},
    };
    for (const Case& c : cases) {
        c.arrange();
        const long long rowsBefore = IronStore(state::Project.Path).rowCount();
        std::string slab = "FIRST", beam = "B1";
        int16_t result = 0;
        SaveBeamIronQnt(state::Project.Path, slab, beam, result);
        SetWriteFailureForTest(nullptr);
        EXPECT_EQ(result, 2) << c.what;   // bars that could not be stored, unlike a beam with nothing to count
        EXPECT_EQ(IronStore(state::Project.Path).rowCount(), rowsBefore) << c.what;
        EXPECT_TRUE(beamRows().empty()) << c.what;
        EXPECT_EQ(readFile(project("I_B1.2")), bars) << c.what;
        EXPECT_EQ(readFile(project("BEAMS.2")), beamsFile) << c.what;
        EXPECT_EQ(told.size(), 1u) << c.what;
        told.clear();
    }
}

// A beam never detailed (an empty bar file under a record without a detail frame), an unknown beam or slab count
// nothing; a detailed beam whose bar file holds no bar still counts the stirrups of its record, one row a kind.
TEST_F(QuantityCollectors, NothingIsWrittenForAnUndetailedOrUnknownBeamButADetailedOneCountsItsStirrups)
{
    writeBeam(1, 1);
    writeRecords(project("I_B0.2"), beams::BarRecordLength, {});
    writeBars();
    struct Case {
        const char* slab;
        const char* beam;
    } cases[] = {{"FIRST", "B0"}, {"FIRST", "B9"}, {"NOWHERE", "B1"}};
    for (const Case& c : cases) {
        std::string slab = c.slab, beam = c.beam;
        int16_t result = 0;
        SaveBeamIronQnt(state::Project.Path, slab, beam, result);
        EXPECT_EQ(result, 1) << c.slab << "/" << c.beam;
    }
    EXPECT_EQ(IronStore(state::Project.Path).rowCount(), 0);

    writeRecords(project("I_B1.2"), beams::BarRecordLength, {});
    std::string slab = "FIRST", beam = "B1";
    int16_t result = 0;
    SaveBeamIronQnt(state::Project.Path, slab, beam, result);
    EXPECT_EQ(result, 0);
    // The record's sets (count, diameter): span 1 10 of 8, span 2 12 of 10, span 3 (a T section, two sets) 5 of 8 and
    // 6 of 6; no two alike in section, diameter and length.
    std::multiset<std::pair<double, float>> stirrups;
    for (const SteelRow& r : beamRows()) {
        EXPECT_EQ(r.Shape, 3);
        stirrups.insert({r.Quantity, r.Diameter});
    }
    EXPECT_EQ(stirrups, (std::multiset<std::pair<double, float>>{{10, 8}, {12, 10}, {5, 8}, {6, 6}}));
}

// A slab that gives no total rib length has one rib as long as its main bars: its stirrups are spaced along that
// rib, as its section labels them, not one stirrup.
TEST_F(QuantityCollectors, RibStirrupsOfASlabWithoutATotalLengthRunAlongOneRib)
{
    struct Case {
        float mainLength, spacing, stirrups;
    } cases[] = {{600, 30, 600.0f / 30 + 1}, {600, 25, 600.0f / 25 + 1}, {450, 20, 450.0f / 20 + 1}};
    writeRecords(project("IMRip.2"), beams::BarRecordLength, {bar('1', 1, 4, 1, 8, 76, 1).toRecord()});
    existingRows();
    for (const Case& c : cases) {
        setSlab(2, [&c](SlabRecord& s) {
            s.RibTotalLength = 0;
            s.MainBarLength = c.mainLength;
            s.TopBarCount = 2;
            s.TopBarDiameter = 12;
            s.BottomBarCount = 2;
            s.BottomBarDiameter = 12;
            s.RibStirrupDiameter = 8;
            s.RibStirrupSpacing = c.spacing;
        });
        std::string slab = "first";
        int32_t top = 0, bottom = 0, stirrup = 0;
        int16_t result = 1;
        SaveRipIronQnt(state::Project.Path, slab, top, bottom, stirrup, result);
        ASSERT_EQ(result, 0);
        IronStore s(state::Project.Path);
        const auto key = [](int32_t bar) {
            char k[32];
            std::snprintf(k, sizeof k, "05.002.000.%04d.002", static_cast<int>(bar));
            return std::string(k);
        };
        const std::optional<SteelRow> topRow = s.rowByKey(key(top)), stirrupRow = s.rowByKey(key(stirrup));
        ASSERT_TRUE(topRow && stirrupRow) << c.mainLength << "/" << c.spacing;
        EXPECT_FLOAT_EQ(topRow->Quantity, 2) << "one rib's two top bars";
        EXPECT_FLOAT_EQ(stirrupRow->Quantity, c.stirrups) << c.mainLength << "/" << c.spacing;
        EXPECT_EQ(stirrupRow->Diameter, 8);
        EXPECT_EQ(stirrupRow->Length, 76);
    }
}

TEST_F(QuantityCollectors, RibRowsCarryTheFractionalBarCounts)
{
    setSlab(2, [](SlabRecord& s) {
        s.RibTotalLength = 1000;
        s.MainBarLength = 600;
        s.TopBarCount = 2;
        s.TopBarDiameter = 12;
        s.BottomBarCount = 3;
        s.BottomBarDiameter = 14;
        s.RibStirrupDiameter = 6;
        s.RibStirrupSpacing = 20;
        s.SteelStrengths[1] = 4200;
        s.SteelStrengths[2] = 2400;
    });
    writeRecords(project("IMRip.2"), beams::BarRecordLength, {bar('1', 1, 4, 1, 6, 95.5f, 1).toRecord()});
    existingRows();

    std::string slab = "first ";
    int32_t top = 0, bottom = 0, stirrup = 0;
    int16_t result = 1;
    SaveRipIronQnt(state::Project.Path, slab, top, bottom, stirrup, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(slab, "first");
    EXPECT_EQ((std::vector<int32_t>{top, bottom, stirrup}), (std::vector<int32_t>{5, 6, 7}));
    IronStore s(state::Project.Path);
    // 2 x (1000 / 600 + 1) = 16/3 top bars, 3 x 8/3 = 8 bottom bars, 1000 / 20 + 1 = 51 stirrups of Int(95.5 + 0.6).
    ExpectRows(s.rowsOfElement("05.002.000"),
               {{"05.002.000.0005.002", static_cast<float>(16.0 / 3.0), 2, 12, 600, 1},
                {"05.002.000.0006.002", 8, 2, 14, 600, 1},
                {"05.002.000.0007.002", 51, 1, 6, 96, 1}},
               "first");

    // Stirrup spacing 0: one stirrup, with the bar file's length.
    setSlab(2, [](SlabRecord& s) { s.RibStirrupSpacing = 0; });
    SaveRipIronQnt(state::Project.Path, slab, top, bottom, stirrup, result);
    ASSERT_EQ(result, 0);
    std::optional<SteelRow> r = s.rowByKey("05.002.000.0010.002");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Quantity, 1);
    EXPECT_EQ(r->Length, 96);
    // No rib bar file: the stirrups have no length, so they count no steel: no row and number 0, while the bars
    // are numbered and stored. A blank name does nothing.
    std::filesystem::remove(project("IMRip.2"));
    SaveRipIronQnt(state::Project.Path, slab, top, bottom, stirrup, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ((std::vector<int32_t>{top, bottom, stirrup}), (std::vector<int32_t>{11, 12, 0}));
    EXPECT_TRUE(s.rowByKey("05.002.000.0012.002").has_value());
    EXPECT_FALSE(s.rowByKey("05.002.000.0013.002").has_value());
    std::string blank = "  ";
    top = 0;
    SaveRipIronQnt(state::Project.Path, blank, top, bottom, stirrup, result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(top, 0);
}

TEST_F(QuantityCollectors, MeshRowIsMadeOnceAndCountsLooseBarsByBothSpacings)
{
    struct Case {
        const char* what;
        int16_t sheets;
        float diameter, spacingX, spacingY, width, length, welded;
        float quantity, rowLength;
        const char* description;
    } cases[] = {
        {"welded", 6, 8, 15, 15, 2.15f, 5, 1, 6, 5, "#  8 15\\ 15"},
        {"loose", 0, 8, 20, 25, 300, 500, 0, 37, 500, "#  8 20\\ 25"},               // R(21) + R(16)
        {"halves to even", 0, 10, 1, 1, 2.5f, 1.5f, 0, 6, 3, "#  10 1\\ 1"},         // R(2.5) + R(3.5); Int(2.5 + .6)
        {"fractions", 0, 10, 12.5f, 0.5f, 100, 20, 0, 50, 100, "#  10 12.5\\ .5"},  // R(41) + R(9)
    };
    for (const Case& c : cases) {
        {
            IronStore s(state::Project.Path);
            ASSERT_TRUE(s.deleteSlab(2));
        }
        existingRows();
        setSlab(2, [&](SlabRecord& s) {
            s.MeshCount = c.sheets;
            s.MeshDiameter = c.diameter;
            s.MeshSpacingX = c.spacingX;
            s.MeshSpacingY = c.spacingY;
            s.MeshWidth = c.width;
            s.MeshLength = c.length;
            s.MeshWelded = c.welded;
        });
        state::Project.SheetNo = 2;
        std::string slab = " FIRST";
        int32_t barNo = 0;
        float quantity = 0, diameter = 0, length = 0;
        int16_t sheet = 0, result = 1;
        std::string description;
        SaveCielBarQnt(state::Project.Path, slab, barNo, quantity, diameter, length, sheet, description, result);
        ASSERT_EQ(result, 0) << c.what;
        EXPECT_EQ(slab, "FIRST");
        EXPECT_EQ(barNo, 5) << c.what;
        EXPECT_EQ(quantity, c.quantity) << c.what;
        EXPECT_EQ(diameter, c.diameter) << c.what;
        EXPECT_EQ(length, c.rowLength) << c.what;
        EXPECT_EQ(sheet, 2) << c.what;
        EXPECT_EQ(description, c.description) << c.what;
        IronStore s(state::Project.Path);
        std::optional<SteelRow> r = s.rowByKey("04.002.000.0005.002");
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->IronType, 1);
        EXPECT_EQ(r->Shape, 1);
        EXPECT_EQ(r->BeamIndex, 0);

        // Again from sheet 1, after the slab's mesh changed: the first row comes back, no new row.
        setSlab(2, [](SlabRecord& s) { s.MeshDiameter = 20; });
        state::Project.SheetNo = 1;
        int32_t again = 0;
        SaveCielBarQnt(state::Project.Path, slab, again, quantity, diameter, length, sheet, description, result);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(again, 5);
        EXPECT_EQ(diameter, c.diameter);
        EXPECT_EQ(sheet, 2);
        EXPECT_EQ(s.rowsOfElement("04.002.000").size(), 1u);
    }
    EXPECT_TRUE(told.empty());
}

// A slab's rib and mesh rows that the store refuses: result 2 (a failure, unlike a slab with nothing to count), the
// user told once, no number given and the store as it was.
TEST_F(QuantityCollectors, RibAndMeshRowsTheStoreRefusesAreAFailureAndLeaveTheStoreAsItWas)
{
    setSlab(2, [](SlabRecord& s) {
        s.RibTotalLength = 1000;
        s.MainBarLength = 600;
        s.TopBarCount = 2;
        s.TopBarDiameter = 12;
        s.RibStirrupSpacing = 20;
        s.MeshDiameter = 8;
        s.MeshSpacingX = 20;
        s.MeshSpacingY = 25;
        s.MeshWidth = 300;
        s.MeshLength = 500;
        s.MeshWelded = 0;
    });
    existingRows();
    const long long rowsBefore = IronStore(state::Project.Path).rowCount();
    SetWriteFailureForTest([](const std::string&) { return true; });
    std::string slab = "FIRST";
    int32_t top = 9, bottom = 9, stirrup = 9;
    int16_t result = 0;
    SaveRipIronQnt(state::Project.Path, slab, top, bottom, stirrup, result);
    EXPECT_EQ(result, 2);
    EXPECT_EQ((std::vector<int32_t>{top, bottom, stirrup}), (std::vector<int32_t>{9, 9, 9}));   // left alone
    int32_t mesh = 7;
    float quantity = 0, diameter = 0, length = 0;
    int16_t sheet = 0;
    std::string description;
    result = 0;
    SaveCielBarQnt(state::Project.Path, slab, mesh, quantity, diameter, length, sheet, description, result);
    SetWriteFailureForTest(nullptr);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(mesh, 0);
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(IronStore(state::Project.Path).rowCount(), rowsBefore);
}

TEST_F(QuantityCollectors, AMeshWithoutSpacingOrSlabGivesAMessageAndNoRow)
{
    setSlab(2, [](SlabRecord& s) {
        s.MeshDiameter = 8;
        s.MeshSpacingX = 0;
        s.MeshSpacingY = 20;
        s.MeshWidth = 300;
        s.MeshLength = 500;
        s.MeshWelded = 0;
    });
    for (const char* name : {"FIRST", "NOWHERE", "   "}) {
        told.clear();
        std::string slab = name;
        int32_t barNo = 77;
        float quantity = 1, diameter = 1, length = 1;
        int16_t sheet = 1, result = 0;
        std::string description = "x";
        SaveCielBarQnt(state::Project.Path, slab, barNo, quantity, diameter, length, sheet, description, result);
        EXPECT_EQ(result, 1) << name;
        EXPECT_EQ(barNo, 0) << name;
        EXPECT_EQ(description, "") << name;
        EXPECT_EQ(told.size(), platform::Trim(name).empty() ? 0u : 1u) << name;
    }
    EXPECT_EQ(IronStore(state::Project.Path).rowCount(), 0);
}

} // namespace
