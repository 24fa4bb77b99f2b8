// Beam support reactions taken into the columns of the current slab or of the necks, and the section checks,
// against loads and areas worked by hand.
#include "columns_fixture.h"

#include "columns/ColumnLoads.h"

#include <cmath>

using columns::ColumnRecord;
using columns::TransferBeamReactionsToColumns;
using columns::TransferMessage;
using columns::TransferResult;
using columns::TransferStatus;

namespace {

// Gives these tests their own suite name on top of the shared project fixture. They write small
// slab and beam files, run TransferBeamReactionsToColumns for the current slab, and read the
// column or neck records back from disk, so the file round trip is tested along with the
// arithmetic.
class BeamReactionsToColumns : public ColumnsProject {};

// Name matching, repetitions and the load of one joint: (|R1| + |R2|) / 1000 × repetitions (0 counts as 1).
TEST_F(BeamReactionsToColumns, JointNamesAndRepetitionsGiveTheHandLoads)
{
    struct Case {
        const char* what;
        // Goes into the slab record as its third value, not into the beam, so it multiplies the
        // joint loads of that slab.
        int16_t repetitions;
        std::vector<TestJoint> joints;
        std::vector<std::pair<std::string, float>> loads;   // column -> load (t)
        // Catches columns that should not exist: the loads list alone would not notice a record
        // made from a skipped joint.
        std::size_t columnCount;
    };
    // In the first case three spellings meet in one column: (3500 + 2500 + 1000 + 500) / 1000 =
    // 7.5. In the second the parts are taken without sign, 6000 / 1000 × 3 = 18; a signed sum
    // would give -3.
    const std::vector<Case> cases = {
        {"C1, c1 and blanks all one column", 1,
         {{"C1", -3500, 2500, 30}, {"c1", 1000, 0, 30}, {" C 1 ", 0, 500, 30}}, {{"C1", 7.5f}}, 1},
        {"reaction parts -3500 and 2500 on 3 repetitions", 3, {{"C2", -3500, 2500, 30}}, {{"C2", 18.0f}}, 1},
        {"repetitions 0 count as 1", 0, {{"C2", -3500, 2500, 30}}, {{"C2", 6.0f}}, 1},
        {"names with _ and blank names skipped", 1,
         {{"C1_", 1000, 0, 30}, {"_", 1000, 0, 30}, {"   ", 1000, 0, 30}, {"C3", 2000, 0, 30}}, {{"C3", 2.0f}}, 1},
        {"a joint without support skipped", 1, {{"C4", 1000, 0, 30, 1}, {"C5", 1500, 0, 30}}, {{"C5", 1.5f}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The transfer keeps columns that no beam reaches, so C1 of the first case would otherwise
        // still be in the file and spoil the count of the next one.
        platform::RemoveFile(columnsPath(1));
        writeSlabs({{"GROUND", 320, c.repetitions}});
        writeBeams(1, {Beam(c.joints)});
        TransferResult r = TransferBeamReactionsToColumns(0);
        ASSERT_EQ(r.status, TransferStatus::Done);
        auto cols = columnsOf(columnsPath(1));
        EXPECT_EQ(cols.size(), c.columnCount);
        for (const auto& [name, load] : c.loads) {
            const ColumnRecord* col = find(cols, name);
            // Must stop the test here, because the checks below dereference the pointer.
            ASSERT_NE(col, nullptr) << name;
            EXPECT_FLOAT_EQ(col->BeamsLoad, load);
            EXPECT_FLOAT_EQ(col->Nd, load);
            // The new column takes its length from the slab height written above, as the transfer
            // runs with flag 0.
            EXPECT_FLOAT_EQ(col->Length, 320);
            // A column first met in a beam is created as kind 1, the rectangle.
            EXPECT_EQ(col->Shape, 1);
        }
    }
}

TEST_F(BeamReactionsToColumns, TwoBeamsOnOneColumnAreListedAndASecondRunGivesTheSameLoads)
{
    writeSlabs({{"GROUND", 300, 2}});
    // Beam 2 is a rib, beam 3 never analysed, beam 4 a structure of kind 3: none of them counts.
    writeBeams(1, {Beam({{"C4", 4000, 6000, 40}, {"C5", 2000, 0, 40}}), Beam({{"C4", 9000, 0, 40}}, 2),
                   Beam({{"C4", 9000, 0, 40}}, 1, 0), Beam({{"C4", 9000, 0, 40}}, 3),
                   Beam({{"C5", 1000, 0, 40}, {"c4", 0, -3000, 40}})});
    // Starts with old loads of 55, so the zeros expected below prove that the transfer clears them
    // and does not merely skip the column.
    writeColumns(columnsPath(1), {Column("C9", 1, 40, 30, 55, 55)});   // reached by no beam
    // The second run starts from the file the first one wrote. If loads were added to the stored
    // ones, C4 would show 52 instead of 26.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(TransferBeamReactionsToColumns(0).status, TransferStatus::Done);
        auto cols = columnsOf(columnsPath(1));
        // C4 and C5 are created from the beams, and C9 is kept although nothing rests on it.
        ASSERT_EQ(cols.size(), 3u);
        const ColumnRecord* c4 = find(cols, "C4");
        ASSERT_NE(c4, nullptr);
        EXPECT_EQ(c4->BeamCount, 2);
        EXPECT_FLOAT_EQ(c4->BeamLoads[0], 20.0f);   // (4000 + 6000) / 1000 × 2
        EXPECT_FLOAT_EQ(c4->BeamLoads[1], 6.0f);    // 3000 / 1000 × 2
        // Beam numbers are positions in the beams file counted from 1. The skipped beams 2 to 4
        // still take up a number, so the second entry is 5, not 2.
        EXPECT_EQ(c4->BeamNumbers[0], 1);
        EXPECT_EQ(c4->BeamNumbers[1], 5);
        // Each of the three ignored beams would have added 9000 / 1000 × 2 = 18 to this sum.
        EXPECT_FLOAT_EQ(c4->BeamsLoad, 26.0f);
        EXPECT_FLOAT_EQ(c4->Nd, 26.0f);
        const ColumnRecord* c9 = find(cols, "C9");
        ASSERT_NE(c9, nullptr);
        EXPECT_EQ(c9->BeamCount, 0);
        EXPECT_FLOAT_EQ(c9->Nd, 0);
        EXPECT_FLOAT_EQ(c9->BeamsLoad, 0);
    }
}

TEST_F(BeamReactionsToColumns, SupportWidthsCompleteRectanglesOnlyWithAAtLeastB)
{
    writeSlabs({{"GROUND"}});
    // The last value of each joint is the support width, which is what can fill in a missing
    // dimension. The three N columns are not in the file beforehand; the other three are.
    writeBeams(1, {Beam({{"N30", 1000, 0, 30}, {"N15", 1000, 0, 15}, {"N0", 1000, 0, 0}, {"OLD", 1000, 0, 25},
                         {"TEE", 1000, 0, 25}, {"CIRC", 1000, 0, 0}})});
    // A consistent tee, a = 2c + e = 2 × 15 + 10 = 40, so any change to a, c or e would break it.
    ColumnRecord tee = Column("TEE", 3, 40, 10);
    tee.DimC = 15;
    tee.DimD = 30;
    tee.DimE = 10;
    ColumnRecord circle = Column("CIRC", 2, 40, 0);
    writeColumns(columnsPath(1), {Column("OLD", 1, 40, 0), tee, circle});
    ASSERT_EQ(TransferBeamReactionsToColumns(0).status, TransferStatus::Done);
    auto cols = columnsOf(columnsPath(1));
    struct Expect {
        const char* name;
        float a, b;
    };
    // A new column pairs its width with 20 and puts the larger first: 30 gives 30 × 20, 15 gives
    // 20 × 15. Width 0 leaves both at 0. OLD keeps its a of 40 and gets only the missing b, 25,
    // while TEE ignores the width.
    for (const Expect& e : {Expect{"N30", 30, 20}, Expect{"N15", 20, 15}, Expect{"N0", 0, 0}, Expect{"OLD", 40, 25},
                            Expect{"TEE", 40, 10}}) {
        const ColumnRecord* c = find(cols, e.name);
        ASSERT_NE(c, nullptr) << e.name;
        EXPECT_FLOAT_EQ(c->DimA, e.a) << e.name;
        EXPECT_FLOAT_EQ(c->DimB, e.b) << e.name;
    }
    // The tee keeps its other dimensions, and the circle gets no b of 20 from the rectangle rule.
    const ColumnRecord* t = find(cols, "TEE");
    EXPECT_FLOAT_EQ(t->DimC, 15);
    EXPECT_FLOAT_EQ(t->DimE, 10);
    const ColumnRecord* c = find(cols, "CIRC");
    EXPECT_FLOAT_EQ(c->DimA, 40);
    EXPECT_FLOAT_EQ(c->DimB, 0);
    EXPECT_EQ(c->Shape, 2);
}

TEST_F(BeamReactionsToColumns, ATallTeeIsNotSwappedNorCompleted)
{
    // A tee whose b is larger than a would be swapped by the rectangle rule, breaking a = 2c + e.
    writeSlabs({{"GROUND"}});
    writeBeams(1, {Beam({{"T1", 1000, 0, 25}})});
    ColumnRecord tee = Column("T1", 3, 40, 60);
    tee.DimC = 15;
    tee.DimD = 30;
    tee.DimE = 10;
    writeColumns(columnsPath(1), {tee});
    ASSERT_EQ(TransferBeamReactionsToColumns(0).status, TransferStatus::Done);
    // The file holds this one column, and at() throws rather than reading past the end if the
    // transfer lost it.
    ColumnRecord after = columnsOf(columnsPath(1)).at(0);
    EXPECT_FLOAT_EQ(after.DimA, 40);
    EXPECT_FLOAT_EQ(after.DimB, 60);
}

TEST_F(BeamReactionsToColumns, NecksTakeTheirLengthFromTheFoundationDepthOr200)
{
    struct Case {
        const char* what;
        // Written to the settings file when it is 0 or more, so that a depth of 0 and a missing
        // file are two separate cases with the same fallback of 200.
        float depth;   // < 0: no FOOTSSET.DAT
        int16_t flag;
        float length;
    };
    // Flags 1 and 2 both write the necks file but differ in length: 1 takes the foundation depth,
    // 2 the floor height. The height of 280 differs from both 150 and 200, so the expected length
    // shows which source was used.
    for (const Case& c : {Case{"depth 150", 150, 1, 150}, Case{"no settings file", -1, 1, 200},
                          Case{"depth 0", 0, 1, 200}, Case{"other flag: floor height", 150, 2, 280}}) {
        SCOPED_TRACE(c.what);
        // Both files go before each case: a neck left over would already carry a length, and old
        // settings would hide the case without a file.
        platform::RemoveFile(necksPath());
        platform::RemoveFile(general("FOOTSSET.DAT"));
        if (c.depth >= 0) writeFootingDepth(c.depth);
        writeSlabs({{"GROUND", 280}});
        writeBeams(1, {Beam({{"C1", 1000, 0, 30}})});
        ASSERT_EQ(TransferBeamReactionsToColumns(c.flag).status, TransferStatus::Done);
        auto necks = columnsOf(necksPath());
        ASSERT_EQ(necks.size(), 1u);
        EXPECT_FLOAT_EQ(necks[0].Length, c.length);
        // With a nonzero flag the loads go to the necks instead of the slab's columns, not to
        // both.
        EXPECT_FALSE(platform::FileExists(columnsPath(1)));
    }
}

TEST_F(BeamReactionsToColumns, AnEleventhBeamStillAddsItsLoadAndIsNamed)
{
    writeSlabs({{"GROUND"}});
    std::vector<structure::BeamRecord> beams;
    // Beam number n brings n tonnes, so every slot and the total can be told apart.
    for (int i = 0; i < 12; ++i) beams.push_back(Beam({{"C1", 1000.0f * (i + 1), 0, 30}}));
    writeBeams(1, beams);
    TransferResult r = TransferBeamReactionsToColumns(0);
    ASSERT_EQ(r.status, TransferStatus::Done);
    ColumnRecord c = columnsOf(columnsPath(1)).at(0);
    // A record has room for ten beams. The list stops there, but the total does not: the first ten
    // alone would give 55, not 78.
    EXPECT_EQ(c.BeamCount, 10);
    EXPECT_FLOAT_EQ(c.BeamsLoad, 78.0f);   // 1 + 2 + ... + 12
    EXPECT_FLOAT_EQ(c.Nd, 78.0f);
    // The last slot still belongs to beam 10, so beams 11 and 12 did not overwrite it.
    EXPECT_FLOAT_EQ(c.BeamLoads[9], 10.0f);
    EXPECT_EQ(c.BeamNumbers[9], 10);
    // Two beams found no room, yet the column is named once.
    ASSERT_EQ(r.overfullColumns, std::vector<std::string>{"C1"});
    EXPECT_NE(TransferMessage(r).find("C1"), std::string::npos);
}

TEST_F(BeamReactionsToColumns, RefusalsWriteNothing)
{
    writeSlabs({{"GROUND"}});
    writeBeams(1, {Beam({{"C1", 1000, 0, 30}})});
    struct Case {
        const char* what;
        std::string slab;
        int16_t no;
        TransferStatus status;
    };
    // The first two cases spoil the slab name and the slab number in turn, since either one alone
    // means that there is no current slab.
    for (const Case& c : {Case{"no current slab", "  ", 1, TransferStatus::NoCurrentSlab},
                          Case{"slab number 0", "GROUND", 0, TransferStatus::NoCurrentSlab},
                          Case{"a slab not in the project", "ROOF", 2, TransferStatus::SlabNotFound}}) {
        SCOPED_TRACE(c.what);
        setCurrent(c.slab, c.no);
        TransferResult r = TransferBeamReactionsToColumns(0);
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(TransferMessage(r).empty());
        // The three numbers used by the cases are all checked, including 0, so a file written
        // under the wrong slab number would show.
        EXPECT_FALSE(platform::FileExists(columnsPath(1)));
        EXPECT_FALSE(platform::FileExists(columnsPath(2)));
        EXPECT_FALSE(platform::FileExists(columnsPath(0)));
    }
    // A slab without beams: no message, the columns file untouched.
    setCurrent("GROUND", 1);
    platform::RemoveFile(project("BEAMS.1"));
    writeColumns(columnsPath(1), {Column("C1", 1, 30, 30, 12, 12)});
    // The whole file is compared as bytes, so even a rewrite that changed nothing but spare bytes
    // would be noticed.
    std::string before = readFile(columnsPath(1));
    TransferResult r = TransferBeamReactionsToColumns(0);
    EXPECT_EQ(r.status, TransferStatus::NoBeams);
    EXPECT_TRUE(TransferMessage(r).empty());
    EXPECT_EQ(readFile(columnsPath(1)), before);
    // A project without slabs.
    platform::RemoveFile(project("CIELS.DAT"));
    // The beams file is still missing as well, so this also fixes the order of the checks: missing
    // slabs are reported ahead of missing beams.
    EXPECT_EQ(TransferBeamReactionsToColumns(0).status, TransferStatus::NoSlabs);
}

TEST(SectionChecks, DimensionsOfTheSevenKinds)
{
    struct Case {
        int16_t kind;
        // Index 0 is unused, so that dims[1] is a and dims[5] is e.
        std::array<float, 6> dims;   // [1..5]
        int16_t err;
    };
    // Kinds 0 and 8 lie outside the range and fail whatever their dimensions. Kind 3 must satisfy
    // a = 2c + e, and kind 4 needs a greater than c, so equality fails.
    const std::vector<Case> cases = {
        {0, {0, 30, 30, 0, 0, 0}, 1},
        {1, {0, 30, 50, 0, 0, 0}, 0},
        {1, {0, 30, 0, 0, 0, 0}, 1},
        {2, {0, 40, 0, 0, 0, 0}, 0},
        {2, {0, 0, 40, 0, 0, 0}, 1},
        {3, {0, 40, 10, 15, 30, 10}, 0},   // 2 × 15 + 10 = 40
        {3, {0, 45, 10, 15, 30, 10}, 1},
        {3, {0, 40, 10, 15, 30, 0}, 1},
        {4, {0, 30, 60, 20, 60, 0}, 0},
        {4, {0, 30, 60, 30, 60, 0}, 1},    // a equal to c
        {5, {0, 20, 30, 40, 50, 0}, 0},
        {5, {0, 20, 30, 40, 0, 0}, 1},
        {6, {0, 20, 30, 40, 50, 60}, 0},
        {6, {0, 20, 30, 40, 50, 0}, 1},
        {7, {0, 20, 30, 40, 50, 0}, 0},
        {7, {0, 0, 30, 40, 50, 0}, 1},
        {8, {0, 30, 30, 30, 30, 30}, 1},
    };
    for (const Case& c : cases) {
        // Neither of the two valid results, so a check that returns without setting err fails the
        // comparison.
        int16_t err = -5;
        columns::ChkSectionDims(c.kind, c.dims, err);
        EXPECT_EQ(err, c.err) << "kind " << c.kind << " a " << c.dims[1];
    }
}

TEST(SectionChecks, AreaAndLeastDimensionWorkedByHand)
{
    const double pi = 3.14159265358979;
    struct Case {
        int16_t kind;
        float a, b, c, d, e;
        double area, minDim;
    };
    // The slanted part of kinds 5 and 6 is the hypotenuse of a 30-40-50 triangle, which keeps the
    // areas whole: 700 and 850. Kind 7 gives 20 × (80 + 23.562), about 2071.24. An unknown kind
    // must give zeros.
    const std::vector<Case> cases = {
        {1, 30, 50, 0, 0, 0, 1500, 30},
        {2, 40, 0, 0, 0, 0, 1600 * pi / 4, 40},                       // 1256.637
        {3, 40, 10, 15, 30, 10, 40 * 10 + 30 * 10, 10},               // 700, min(b, e)
        {3, 40, 12, 15, 30, 8, 40 * 12 + 30 * 8, 8},
        {4, 30, 60, 20, 60, 0, 1200, 20},                             // b − d = 0: c
        {4, 30, 60, 20, 25, 0, 30 * 35 + 20 * 25, 20},                // min(35, 20)
        {5, 20, 30, 10, 40, 0, (20 + 50) * 10, 10},                   // √(30² + 40²) = 50
        {6, 10, 20, 30, 40, 15, (20 + 50 + 15) * 10, 10},
        {7, 20, 30, 40, 50, 0, 20 * (30 + 50 + (40 - 10) * pi / 4), 20},
        {8, 30, 30, 30, 30, 30, 0, 0},
    };
    for (const Case& c : cases) {
        // Starts at -1 because kind 8 expects 0: outputs left unset would otherwise pass.
        float area = -1, minDim = -1;
        columns::GetSectionAreaAndMinDim(c.kind, c.a, c.b, c.c, c.d, c.e, area, minDim);
        EXPECT_NEAR(area, c.area, 1e-3) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(minDim, static_cast<float>(c.minDim)) << "kind " << c.kind;
    }
}

} // namespace
