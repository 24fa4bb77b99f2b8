// Beam structures of a slab: creating, copying under a new name, deleting (later structures keep their bars,
// placed items go on every sheet), copying between slabs, and the load-mode and kind conversions.
#include "shell_fixture.h"
#include "structure_test_support.h"


#include "drawing/DisplayList.h"
#include "drawing/RecordingSurface.h"
#include "sheets/records/SheetRecords.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "app/NewSlab.h"
#include "structure/BeamSettings.h"
#include "structure/BeamStructures.h"
#include "structure/CopyStructures.h"
#include "structure/SlabFiles.h"
#include "state/Program.h"
#include "state/Project.h"

#include <cmath>
#include <filesystem>

using namespace structure;

namespace {

// Collects the flag characters of a sheet's item records in order. The loop starts at index 1
// because the sheets written by these tests open with a record that is no placed item, so a sheet
// of five items gives five characters. An empty list or a lone leading record gives an empty
// result.
std::vector<char> Flags(const std::vector<platform::Record>& recs)
{
    std::vector<char> out;
    for (std::size_t i = 1; i < recs.size(); ++i) out.push_back(recs[i].flag());
    return out;
}

// Holds what the tests share: a project with two slabs, where S1 is slab number 1 and S2 is slab
// number 2, and a way to add a structure to either. The tests pass the number or the name as each
// call needs, so the two must stay matched.
class BeamStructuresTest : public ShellFolders {
protected:
    void SetUp() override
    {
        // The base folders come first, since the slab records are written into the project they
        // set up.
        ShellFolders::SetUp();
        // The order fixes the slab numbers. A failed ASSERT here also keeps the test body from
        // running, as GoogleTest skips it after a fatal failure in SetUp.
        for (const char* slab : {"S1", "S2"}) ASSERT_EQ(app::AddNewSlabRecord(slab), app::NewSlabResult::Added);
    }
    // Adds a structure with fixed materials and returns its record number, counted from 1 within
    // the slab. The check is an EXPECT because ASSERT needs a function returning void, so a failed
    // write is reported here but the caller still goes on with the number it gets.
    int create(int slabNo, const std::string& name)
    {
        auto r = CreateStructure(state::Project.Path, slabNo, name, SlabMaterials{250, 4100, 2400},
                                 SettingsForNewBeam(state::Program.GeneralPath(), 1));
        EXPECT_TRUE(r.written) << name;
        return r.recordNo;
    }
};

TEST_F(BeamStructuresTest, ANewStructureStartsLiveNamedAndWithItsOwnSettings)
{
    // The name goes in with blanks around it and in lower case. It must be stored trimmed, in
    // capitals and padded to the fixed field width, or the Duplicate check with "B1" further down
    // would not hold.
    const int no = create(1, "  b1 ");
    EXPECT_EQ(no, 1);
    // One structure makes the file exactly one record long, so record 1 starts at the very
    // beginning with no header before it.
    EXPECT_EQ(platform::FileLen(project("BEAMS.1")), BeamRecordLength);
    BeamRecord rec;
    ASSERT_TRUE(ReadStructure(state::Project.Path, 1, 1, rec));
    EXPECT_TRUE(rec.isLive());
    EXPECT_EQ(rec.Name, "B1                  ");
    EXPECT_EQ(rec.LoadMode, 1);
    EXPECT_EQ(rec.Repetitions, 1);
    EXPECT_EQ(rec.SustainedLoadPercent, 60.0f);
    EXPECT_EQ(rec.DeflectionMonths, 24.0f);
    // The three slab materials 250, 4100 and 2400 arrive in this order: concrete, steel 1, steel
    // 2.
    EXPECT_EQ(rec.ConcreteStrength, 250);
    EXPECT_EQ(rec.SteelStrength(1), 4100);
    EXPECT_EQ(rec.SteelStrength(2), 2400);
    // No program-wide file yet: the copy still holds usable factors, never zeros.
    EXPECT_GT(rec.Settings.DeadLoadFactor[1], 0.0f);
    EXPECT_GT(rec.Settings.LiveLoadFactor[1], 0.0f);

    // Each refused name gives its own reason, and the empty materials and settings passed along do
    // not hide it. The file length checked after the four calls shows that a refusal appends
    // nothing.
    EXPECT_EQ(CreateStructure(state::Project.Path, 1, "B1", {}, {}).name, NameCheck::Duplicate);
    EXPECT_EQ(CreateStructure(state::Project.Path, 1, "../B", {}, {}).name, NameCheck::Unsafe);
    EXPECT_EQ(CreateStructure(state::Project.Path, 1, "B*", {}, {}).name, NameCheck::Unsafe);
    EXPECT_EQ(CreateStructure(state::Project.Path, 1, "", {}, {}).name, NameCheck::Empty);
    EXPECT_EQ(platform::FileLen(project("BEAMS.1")), BeamRecordLength);
}

TEST_F(BeamStructuresTest, FieldsLandAtTheirRecordOffsets)
{
    create(1, "B1");
    BeamRecord rec;
    ASSERT_TRUE(ReadStructure(state::Project.Path, 1, 1, rec));
    // Total and dead load are set at the same indices with different values, so that a mix-up of
    // the two blocks in the file shows in the raw bytes read below.
    rec.SpanLoads(2, 3, LoadTotal) = 1234.5f;
    rec.SpanLoads(2, 3, LoadDead) = 99.0f;
    rec.JointName(31) = "C-31";
    rec.Repetitions = 7;
    ASSERT_TRUE(WriteStructure(state::Project.Path, 1, 1, rec));

    platform::Record raw = ReadRecordFile(project("BEAMS.1"), BeamRecordLength).at(0);
    // Four-byte floats with the first index running fastest, 30 to a column. For indices 2 and 3
    // this gives 1463 + 4 * (1 + 60) = 1707, and the dead load lies 960 bytes further on, at 2667.
    const std::size_t slot = 1463 + 4 * ((2 - 1) + 30 * (3 - 1));
    EXPECT_EQ(raw.f32(slot), 1234.5f);
    EXPECT_EQ(raw.f32(slot + 960), 99.0f);
    // The text field is ten characters wide, so the four of "C-31" are followed by six blanks.
    EXPECT_EQ(raw.rawText(13713, 10), "C-31      ");
    EXPECT_EQ(raw.i16(14471), 7);
    EXPECT_EQ(raw.i16(1457), 1);
    // The structure carries its own copy of the settings inside its record. Decoding it from the
    // raw bytes at this offset checks its place without going through BeamRecord.
    BeamSettingsRecord copy = BeamSettingsRecord::decode(raw, 15983);
    EXPECT_EQ(copy.DeadLoadFactor, rec.Settings.DeadLoadFactor);
    // A record number beyond the next free one is refused.
    EXPECT_FALSE(WriteStructure(state::Project.Path, 1, 3, rec));
}

TEST_F(BeamStructuresTest, DeletingAStructureKeepsTheOthersBarsAndFreesItsItemsOnEverySheet)
{
    // Each bar file is named from the structure and the slab number, as in I_B.1, and its text
    // names its owner. Should a deletion remove or hand on the wrong file, the contents tell.
    for (const char* name : {"A", "B", "C"}) {
        create(1, name);
        writeFile(project(std::string("I_") + name + ".1"), std::string("bars of ") + name);
    }
    // The same name in the other slab must survive: name and slab together identify a structure.
    create(2, "B");
    writeFile(project("I_B.2"), "bars of B in S2");
    // Of the five items after the leading record, the first three belong to B of S1, one of them
    // written in lower case. The other two differ by slab or by name and must stay.
    writeRecords(project("P1.Sht"), sheets::records::SheetItemRecordLength,
                 {platform::Record(sheets::records::SheetItemRecordLength), PlacedItem(sheets::records::KindBeamElevation, "B", "S1"),
                  PlacedItem(sheets::records::KindBeamSection, "b", "s1"), PlacedItem(sheets::records::KindBeamSection, "B", "S1"),
                  PlacedItem(sheets::records::KindBeamSection, "B", "S2"), PlacedItem(sheets::records::KindBeamSection, "C", "S1")});
    // The file name in lower case must be found as a sheet too. Its text item carries B and S1 but
    // is no drawing of a beam, so only the section after it is freed.
    writeRecords(project("p2.sht"), sheets::records::SheetItemRecordLength,
                 {platform::Record(sheets::records::SheetItemRecordLength), PlacedItem(sheets::records::KindText, "B", "S1"),
                  PlacedItem(sheets::records::KindBeamSection, "B", "S1")});

    StructureDeleteResult r = DeleteStructure(state::Project.Path, 1, "S1", "b");
    ASSERT_TRUE(r.found);
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.deletedNo, 2);
    // Three items on P1 and one on p2.
    EXPECT_EQ(r.freedItems, 4);

    EXPECT_EQ(ListStructureNames(state::Project.Path, 1), (std::vector<std::string>{"A", "C"}));
    // C moves up from record 3 to record 2. Its bar file needs no renaming, as it goes by name and
    // not by record number.
    EXPECT_EQ(FindStructure(state::Project.Path, 1, "C"), 2);
    EXPECT_FALSE(platform::FileExists(project("I_B.1")));
    EXPECT_EQ(readFile(project("I_A.1")), "bars of A");
    EXPECT_EQ(readFile(project("I_C.1")), "bars of C");
    EXPECT_EQ(readFile(project("I_B.2")), "bars of B in S2");
    EXPECT_EQ(ListStructureNames(state::Project.Path, 2), (std::vector<std::string>{"B"}));

    EXPECT_EQ(Flags(ReadRecordFile(project("P1.Sht"), sheets::records::SheetItemRecordLength)),
              (std::vector<char>{'0', '0', '0', '1', '1'}));
    // A freed item keeps its record with the flag '0', so the records after it do not move.
    EXPECT_EQ(Flags(ReadRecordFile(project("p2.sht"), sheets::records::SheetItemRecordLength)), (std::vector<char>{'1', '0'}));

    // The only structure: the file stays, empty.
    ASSERT_TRUE(DeleteStructure(state::Project.Path, 2, "S2", "B").written);
    EXPECT_TRUE(platform::FileExists(project("BEAMS.2")));
    EXPECT_EQ(platform::FileLen(project("BEAMS.2")), 0);
    // A second deletion meets a file with no records and reports the structure as not found.
    EXPECT_FALSE(DeleteStructure(state::Project.Path, 2, "S2", "B").found);
}

// The sheet editor opens on the picture kept from the last redraw: once a deletion takes placed items off a
// sheet, that picture is dropped (memory, DRAW.DAT and DRAW.BMP) so the next opening draws the sheet as it is.
TEST_F(BeamStructuresTest, DeletingAPlacedStructureDropsTheKeptPicture)
{
    create(1, "A");
    create(1, "B");
    writeRecords(project("P1.Sht"), sheets::records::SheetItemRecordLength,
                 {platform::Record(sheets::records::SheetItemRecordLength), PlacedItem(sheets::records::KindBeamElevation, "B", "S1")});
    // A redraw kept: one line in the list, and a bitmap beside it.
    drawing::StartDisplayListRecording(state::Project.Path);
    // One recorded line is enough to tell a kept list from a dropped one.
    drawing::RecordPrimitive(1, {{1, 1}, {5, 5}}, 1, 1, 0.25f);
    drawing::EndDisplayListRecording();
    drawing::KeepDisplayList();   // the editor closed
    writeFile(project("DRAW.BMP"), "BM");
    ASSERT_TRUE(platform::FileExists(project("DRAW.DAT")));
    // Counts the draw calls that a replay of the list in memory makes. Zero means the list was
    // dropped, which the files on disk alone cannot show.
    auto replayed = [] {
        drawing::RecordingSurface picture;
        drawing::ReplayDisplayList(&picture);
        return picture.drawCalls().size();
    };

    // A structure placed nowhere: the picture stays.
    ASSERT_TRUE(DeleteStructure(state::Project.Path, 1, "S1", "A").written);
    EXPECT_TRUE(platform::FileExists(project("DRAW.DAT")));
    EXPECT_GT(replayed(), 0u);
    // Without this the check below that DRAW.BMP is gone would pass whatever the deletion does.
    writeFile(project("DRAW.BMP"), "BM");   // the replay removes the bitmap; the editor keeps a new one

    // The placed one: its elevation leaves the sheet and the picture goes with it.
    const StructureDeleteResult r = DeleteStructure(state::Project.Path, 1, "S1", "B");
    ASSERT_TRUE(r.written);
    // The freed item is what sets this deletion apart from that of A, which freed none and left
    // the picture alone.
    EXPECT_EQ(r.freedItems, 1);
    EXPECT_FALSE(platform::FileExists(project("DRAW.DAT")));
    EXPECT_FALSE(platform::FileExists(project("DRAW.BMP")));
    EXPECT_EQ(replayed(), 0u);
}

TEST_F(BeamStructuresTest, SaveAsCopiesTheStructureUnanalysedAndUnplaced)
{
    create(1, "A");
    BeamRecord rec;
    ASSERT_TRUE(ReadStructure(state::Project.Path, 1, 1, rec));
    // The fields that tie a structure to its results and its sheets are filled, so that the copy
    // can be seen to clear them. The joint count and the span load are input data and must come
    // through unchanged.
    rec.Analysed = -1;
    rec.Located = -1;
    rec.LocatedSheet = "SH";
    rec.SectionSheetNo(1) = 2;
    rec.Header = "first floor";
    rec.JointCount = 3;
    rec.SpanLoads(1, 1, LoadTotal) = 5000;
    ASSERT_TRUE(WriteStructure(state::Project.Path, 1, 1, rec));

    // The new name is compared without regard to case, so a structure cannot be saved as itself
    // either.
    EXPECT_EQ(SaveStructureAs(state::Project.Path, 1, "A", "a").name, NameCheck::Duplicate);
    EXPECT_FALSE(SaveStructureAs(state::Project.Path, 1, "NONE", "X").sourceFound);
    StructureChange r = SaveStructureAs(state::Project.Path, 1, "A", "copy of a");
    ASSERT_TRUE(r.written);
    EXPECT_EQ(r.recordNo, 2);
    BeamRecord copy;
    ASSERT_TRUE(ReadStructure(state::Project.Path, 1, 2, copy));
    EXPECT_EQ(platform::Trim(copy.Name), "COPY OF A");
    // The header is not carried over with the input data; the copy starts with a blank one.
    EXPECT_EQ(platform::Trim(copy.Header), "");
    EXPECT_EQ(copy.Analysed, 0);
    EXPECT_EQ(copy.Located, 0);
    EXPECT_EQ(copy.SectionSheetNo(1), 0);
    EXPECT_EQ(copy.JointCount, 3);
    EXPECT_EQ(copy.SpanLoads(1, 1, LoadTotal), 5000.0f);
}

TEST_F(BeamStructuresTest, CopyingBetweenSlabsAppendsOrReplaces)
{
    create(1, "A");
    create(1, "B");
    create(2, "A");
    BeamRecord rec;
    ASSERT_TRUE(ReadStructure(state::Project.Path, 1, 1, rec));
    // Four joints mark the A of slab S1. The A of S2 still has 0, so the count tells which of the
    // two a later read finds.
    rec.JointCount = 4;
    rec.Analysed = -1;
    ASSERT_TRUE(WriteStructure(state::Project.Path, 1, 1, rec));
    writeFile(project("I_A.2"), "old bars");
    writeRecords(project("P.Sht"), sheets::records::SheetItemRecordLength,
                 {platform::Record(sheets::records::SheetItemRecordLength), PlacedItem(sheets::records::KindBeamElevation, "A", "S2"),
                  PlacedItem(sheets::records::KindBeamSection, "A", "S1")});

    // The receiving slab comes first and the source second, and "s2" counts as the same slab as
    // "S2". The second refusal is for an empty list of record numbers.
    EXPECT_EQ(CopyStructures(state::Project.Path, "s2", "S2", {1}, false).refusal, CopyRefusal::SameSlab);
    EXPECT_EQ(CopyStructures(state::Project.Path, "S2", "S1", {}, false).refusal, CopyRefusal::NothingTicked);

    // Without replacing, A is passed over because S2 has one already, and B is appended. The
    // existing A keeps its joint count of 0 and its old bars.
    StructureCopyResult keep = CopyStructures(state::Project.Path, "S2", "S1", {1, 2}, false);
    EXPECT_EQ(keep.copied, 1);
    EXPECT_EQ(ListStructureNames(state::Project.Path, 2), (std::vector<std::string>{"A", "B"}));
    BeamRecord a2;
    ASSERT_TRUE(ReadStructure(state::Project.Path, 2, 1, a2));
    EXPECT_EQ(a2.JointCount, 0);
    EXPECT_EQ(readFile(project("I_A.2")), "old bars");

    // The records are given as 2, 1, yet the list of S2 stays A, B: a replaced structure is
    // overwritten in its own place.
    StructureCopyResult replace = CopyStructures(state::Project.Path, "S2", "S1", {2, 1}, true);
    EXPECT_EQ(replace.copied, 2);
    EXPECT_EQ(replace.replaced, 2);
    EXPECT_EQ(ListStructureNames(state::Project.Path, 2), (std::vector<std::string>{"A", "B"}));
    ASSERT_TRUE(ReadStructure(state::Project.Path, 2, 1, a2));
    EXPECT_EQ(a2.JointCount, 4);
    // The source is marked as analysed but the copy is not.
    EXPECT_EQ(a2.Analysed, 0);
    // The old bars and the placed elevation belonged to the structure that was replaced, so both
    // go. The item placed from S1 keeps its flag.
    EXPECT_FALSE(platform::FileExists(project("I_A.2")));
    EXPECT_EQ(Flags(ReadRecordFile(project("P.Sht"), sheets::records::SheetItemRecordLength)), (std::vector<char>{'0', '1'}));
}

// A sheet or a bar file that cannot be changed stops neither a delete nor a copy: the rest is done and what kept
// its old contents is named.
TEST_F(BeamStructuresTest, FilesThatCannotBeChangedAreNamedAndStopNothing)
{
    for (const char* name : {"A", "B", "C"}) {
        create(1, name);
        create(2, name);
        writeFile(project(std::string("I_") + name + ".2"), std::string("old bars of ") + name);
    }
    writeFile(project("I_B.1"), "bars of B");
    // Writes a sheet with a single placed elevation, so each flag list read back has one
    // character.
    const auto sheet = [&](const char* file, const char* element, const char* slab) {
        writeRecords(project(file), sheets::records::SheetItemRecordLength,
                     {platform::Record(sheets::records::SheetItemRecordLength), PlacedItem(sheets::records::KindBeamElevation, element, slab)});
    };
    sheet("P1.Sht", "B", "S1");
    sheet("P2.Sht", "B", "S1");
    sheet("Q1.Sht", "A", "S2");
    sheet("Q2.Sht", "B", "S2");
    const auto flags = [&](const char* file) { return Flags(ReadRecordFile(project(file), sheets::records::SheetItemRecordLength)); };
    // P1 and Q1 cannot be written, nor can A's old bar file in S2 be removed.
    platform::SetWriteFaultForTests([](const std::string& p) {
        const std::string name = std::filesystem::path(p).filename().string();
        return name == "P1.Sht" || name == "Q1.Sht" || name == "I_A.2";
    });

    const StructureDeleteResult deleted = DeleteStructure(state::Project.Path, 1, "S1", "B");
    EXPECT_TRUE(deleted.written);
    // The sheet is named without its extension. Its item is not counted as freed, which leaves
    // only the one on P2.
    EXPECT_EQ(deleted.sheetsKept, std::vector<std::string>{"P1"});
    EXPECT_EQ(deleted.freedItems, 1);
    EXPECT_EQ(ListStructureNames(state::Project.Path, 1), (std::vector<std::string>{"A", "C"}));
    EXPECT_FALSE(platform::FileExists(project("I_B.1")));
    EXPECT_EQ(flags("P1.Sht"), std::vector<char>{'1'});
    EXPECT_EQ(flags("P2.Sht"), std::vector<char>{'0'});

    // A and C of S1 replace those of S2: A's sheet cannot be freed and its bar file stays, C's old bars go all
    // the same, and so does B's item on a sheet that can be written.
    create(1, "B");
    // The deletion left A and C as records 1 and 2, and the B just made again became record 3, so
    // the list stands for A, C, B.
    const StructureCopyResult copied = CopyStructures(state::Project.Path, "S2", "S1", {1, 2, 3}, true);
    // The fault stays in force through the deletion and the copy until it is cleared here.
    platform::SetWriteFaultForTests(nullptr);
    EXPECT_EQ(copied.replaced, 3);
    EXPECT_EQ(copied.barFilesKept, std::vector<std::string>{"A"});
    EXPECT_EQ(copied.sheetsKept, std::vector<std::string>{"Q1"});
    // A is counted among the replaced structures even though its old bar file is still there,
    // which is why the result has to name it.
    EXPECT_EQ(readFile(project("I_A.2")), "old bars of A");
    EXPECT_FALSE(platform::FileExists(project("I_B.2")));
    EXPECT_FALSE(platform::FileExists(project("I_C.2")));
    EXPECT_EQ(flags("Q1.Sht"), std::vector<char>{'1'});
    EXPECT_EQ(flags("Q2.Sht"), std::vector<char>{'0'});
}

// Dead and live factors D, L of the copy, the slab's load factor λ and a total T.
struct Split {
    float dead, live, lambda, total;
};

TEST(LoadModes, SplittingAndJoiningKeepTheLoadIdentities)
{
    // With factors D and L, live = T * (1 - D / λ) / (L - D) and dead = T / λ - live. When λ
    // equals D all of the load is dead: 2500 / 1.4 = 1785.71. When λ equals L all of it is live:
    // 800 / 1.7 = 470.59. The other cases cover a negative total and a dead factor above the live
    // one.
    const Split cases[] = {
        {1.4f, 1.7f, 1.5f, 3000}, {1.4f, 1.7f, 1.4f, 2500}, {1.4f, 1.7f, 1.7f, 800},
        {1.2f, 1.6f, 1.45f, -420}, {1.6f, 1.2f, 1.3f, 1000}, {1.0f, 2.0f, 1.25f, 12.5f},
    };
    for (const Split& c : cases) {
        BeamRecord rec;
        rec.JointCount = 3;
        rec.LoadMode = 1;
        rec.Settings.DeadLoadFactor[1] = c.dead;
        rec.Settings.LiveLoadFactor[1] = c.live;
        rec.SpanLoads(2, 4, LoadTotal) = c.total;
        ASSERT_EQ(ConvertLoadMode(rec, 2, c.lambda), LoadModeChange::Converted) << c.dead << " " << c.lambda;
        const double dead = rec.SpanLoads(2, 4, LoadDead), live = rec.SpanLoads(2, 4, LoadLive);
        // The loads are stored as floats, so the tolerance grows with the total: 0.3 for 3000. The
        // floor of 1 keeps it from shrinking to nothing for small totals.
        const double tol = 1e-4 * std::max(1.0, std::abs(double(c.total)));
        EXPECT_NEAR(dead * c.dead + live * c.live, c.total, tol);
        EXPECT_NEAR(dead + live, c.total / c.lambda, tol);
        // A negative total splits into negative parts, so the sign is checked for positive totals
        // only.
        if (c.total > 0) {
            EXPECT_GE(dead, -tol);
            EXPECT_GE(live, -tol);
        }
        EXPECT_EQ(rec.LoadMode, 2);
        // Modes 2 and 3 both hold separate dead and live loads, so going from one to the other has
        // nothing to convert.
        EXPECT_EQ(ConvertLoadMode(rec, 3, c.lambda), LoadModeChange::NothingToDo);

        // Clearing the total proves that the way back works it out from the dead and live loads
        // and does not find the old value still in place.
        rec.SpanLoads(2, 4, LoadTotal) = 0;
        ASSERT_EQ(ConvertLoadMode(rec, 1, c.lambda), LoadModeChange::Converted);
        EXPECT_NEAR(rec.SpanLoads(2, 4, LoadTotal), c.total, tol);
        EXPECT_EQ(rec.LoadMode, 1);
    }
    // The worked case: 3000 with 1.4, 1.7 and 1.5 is 666.67 live and 1333.33 dead.
    BeamRecord rec;
    rec.JointCount = 2;
    rec.LoadMode = 1;
    rec.Settings.DeadLoadFactor[1] = 1.4f;
    rec.Settings.LiveLoadFactor[1] = 1.7f;
    rec.SpanLoads(1, 1, LoadTotal) = 3000;
    ASSERT_EQ(ConvertLoadMode(rec, 3, 1.5), LoadModeChange::Converted);
    EXPECT_NEAR(rec.SpanLoads(1, 1, LoadLive), 666.67, 0.01);
    EXPECT_NEAR(rec.SpanLoads(1, 1, LoadDead), 1333.33, 0.01);
}

TEST(LoadModes, FactorsThatCannotSplitAreRefusedAndChangeNothing)
{
    // Equal factors would divide by zero in the split, and zero or negative ones are refused as
    // well. A λ outside the range of the two factors would turn one part negative: 100 with 1.4,
    // 1.7 and 1.2 gives a live load of -55.56.
    const Split cases[] = {
        {1.5f, 1.5f, 1.5f, 100}, {0, 1.7f, 1.5f, 100},    {1.4f, 0, 1.5f, 100}, {1.4f, 1.7f, 1.2f, 100},
        {1.4f, 1.7f, 1.8f, 100}, {1.4f, 1.7f, 0, 100},    {1.4f, 1.7f, -1.5f, 100}, {-1.4f, 1.7f, 1.5f, 100},
    };
    for (const Split& c : cases) {
        BeamRecord rec;
        rec.JointCount = 2;
        rec.LoadMode = 1;
        rec.Settings.DeadLoadFactor[1] = c.dead;
        rec.Settings.LiveLoadFactor[1] = c.live;
        rec.SpanLoads(1, 1, LoadTotal) = c.total;
        // The whole record is compared, so neither the load mode nor a single load may change on a
        // refusal.
        const BeamRecord before = rec;
        EXPECT_EQ(ConvertLoadMode(rec, 2, c.lambda), LoadModeChange::BadFactors) << c.dead << " " << c.live << " " << c.lambda;
        EXPECT_TRUE(rec == before);
    }
    BeamRecord blank;
    blank.JointCount = 2;
    blank.LoadMode = 2;
    blank.SpanLoads(1, 1, LoadDead) = 10;
    // Joining the loads needs factors too, and this record was given none.
    EXPECT_EQ(ConvertLoadMode(blank, 1, 1.5), LoadModeChange::BadFactors);
    EXPECT_EQ(blank.LoadMode, 2);
    // The factors are still unusable here, so the answer shows that the joint count is checked
    // first.
    blank.JointCount = 1;
    EXPECT_EQ(ConvertLoadMode(blank, 1, 1.5), LoadModeChange::TooFewJoints);
}

TEST(StructureKinds, SectionTypesFollowTheNewKind)
{
    struct Case {
        int16_t newKind, type, expected;
        bool swapped;
    };
    // Kind 1 turns types 5, 6 and 7 into 2, 4 and 1 and leaves 3 alone. Kind 2 turns 1, 4 and 7
    // into 6 and 2 and 3 into 5. Kind 3 gives 7 for both types tried. Dimensions 2 and 4 change
    // places only where kind 2 meets type 1 or 7.
    const Case cases[] = {
        {1, 5, 2, false}, {1, 6, 4, false}, {1, 7, 1, false}, {1, 3, 3, false}, {2, 1, 6, true},
        {2, 7, 6, true},  {2, 2, 5, false}, {2, 3, 5, false}, {2, 4, 6, false}, {2, 5, 5, false},
        {3, 2, 7, false}, {3, 6, 7, false},
    };
    for (const Case& c : cases) {
        BeamRecord rec;
        // The starting kind must differ from the new one for there to be a conversion.
        rec.Kind = c.newKind == 1 ? 2 : 1;
        rec.JointCount = 2;
        rec.SectionType(1) = c.type;
        // Two unequal dimensions, so that a swap can be seen.
        rec.SectionDims(1, 2) = 40;
        rec.SectionDims(1, 4) = 25;
        ConvertStructureKind(rec, c.newKind);
        EXPECT_EQ(rec.Kind, c.newKind);
        EXPECT_EQ(rec.SectionType(1), c.expected) << c.newKind << " " << c.type;
        EXPECT_EQ(rec.SectionDims(1, 2), c.swapped ? 25.0f : 40.0f);
        EXPECT_EQ(rec.SectionDims(1, 4), c.swapped ? 40.0f : 25.0f);
    }
    BeamRecord analysed;
    analysed.Kind = 1;
    analysed.JointCount = 2;
    // An analysed structure takes the new kind but keeps its section types: type 1 stays 1 here,
    // where the table above turns it into 6.
    analysed.Analysed = -1;
    analysed.SectionType(1) = 1;
    ConvertStructureKind(analysed, 2);
    EXPECT_EQ(analysed.Kind, 2);
    EXPECT_EQ(analysed.SectionType(1), 1);
}

TEST(ElementNames, UnsafeNamesAreRefused)
{
    // A name becomes part of a bar file's name, so what is allowed must work there. Blanks at the
    // ends do no harm and those inside are kept.
    for (const char* ok : {"B1", "GROUND FLOOR", "R-2_A", "  x  "}) EXPECT_TRUE(IsSafeElementName(ok)) << ok;
    // Nothing but blanks counts as empty, and two dots are refused even in the middle of a name.
    // The rest are path separators, characters that Windows bars from file names, and a tab.
    for (const char* bad : {"", "   ", "..", "A..B", "A/B", "A\\B", "C:", "*", "B?", "A|B", "A<B", "A\"B", "A\tB"})
        EXPECT_FALSE(IsSafeElementName(bad)) << bad;
}

} // namespace

// A new structure whose write fails on a full disk is reported and leaves nothing in the list: no phantom
// record that would show as a structure, and the kind it was made with is written with it.
TEST_F(BeamStructuresTest, ANewStructureWhoseWriteFailsLeavesNoRecord)
{
    ASSERT_EQ(create(1, "B1"), 1);
    const std::string before = readFile(project("BEAMS.1"));
    {
        // Leaves room for 100 bytes more, far less than a record, so the write fails partway and
        // not at the start. The limit ends with this block, before the file is read back.
        testsupport::FileSizeLimit full(static_cast<long long>(before.size()) + 100);
        const StructureChange r = CreateStructure(state::Project.Path, 1, "B2", SlabMaterials{250, 4100, 2400},
                                                  SettingsForNewBeam(state::Program.GeneralPath(), 1), 2);
        EXPECT_FALSE(r.written);
        EXPECT_EQ(r.recordNo, 0);
    }
    // Comparing every byte shows that the part of the record already written was taken off again.
    EXPECT_EQ(readFile(project("BEAMS.1")), before);
    EXPECT_EQ(FindStructure(state::Project.Path, 1, "B2"), 0);

    // With room again the same call succeeds. The last argument is the kind, and reading the
    // record back shows that it was stored with the new structure.
    const StructureChange r = CreateStructure(state::Project.Path, 1, "R1", SlabMaterials{250, 4100, 2400},
                                              SettingsForNewBeam(state::Program.GeneralPath(), 1), 2);
    ASSERT_TRUE(r.written);
    BeamRecord rec;
    ASSERT_TRUE(ReadStructure(state::Project.Path, 1, r.recordNo, rec));
    EXPECT_EQ(rec.Kind, 2);
}
