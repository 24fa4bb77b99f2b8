// Automatic column grouping: load bands at their edges, keys that hold the whole section, the neck loads summed
// over the floors, the copy to the neck files, and a regrouping that discards the old groups' quantity rows and
// placed sections only once the new groups are formed.
#include "columns_fixture.h"
#include "structure_test_support.h"

#include "columns/ColumnTexts.h"
#include "columns/Grouping.h"
#include "sheets/records/SheetRecords.h"
#include "quantities/SteelQuantities.h"
#include "structure/SlabFiles.h"
#include "state/Project.h"

#include <cmath>
#include <limits>

using namespace columns;

namespace {

// Band n runs from min + (n - 1) * step, excluded, to min + n * step, included; the smallest load
// itself belongs to band 1. With min 10 and step 20, 30 is still in band 1 and 30.5 is in band 2.
// A load at the maximum gets the band it falls in, even when that band's top edge lies above the
// maximum.
TEST(ColumnLoadBands, EdgesOfTheBands)
{
    struct Case {
        float nd, min, max, step;
        int band;
    };
    const std::vector<Case> cases = {
        {10, 10, 100, 20, 1},       // the smallest load
        {30, 10, 100, 20, 1},       // 10 < 30 ≤ 30
        {30.5f, 10, 100, 20, 2},
        {50, 10, 100, 20, 2},       // 30 < 50 ≤ 50
        {50.01f, 10, 100, 20, 3},
        {100, 10, 100, 20, 5},      // 90 < 100 ≤ 110
        {45, 45, 45, 20, 1},        // all loads equal
        {30.5f, 10, 100, 0.4f, 2},  // a step that rounds to 0 is 20
        {30.5f, 10, 100, 0, 2},
        {12, 10, 100, 2.5f, 1},     // a step below 20 keeps its value: 10 < 12 ≤ 12.5
        {13, 10, 100, 2.5f, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadBand(c.nd, c.min, c.max, c.step), c.band) << c.nd << " in " << c.min << ".." << c.max << " step " << c.step;
    // Ties go to the even neighbour, so 2.5 goes down to 2 while 3.5 goes up to 4. Ordinary
    // rounding would give 3 for the first.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
}

// Loads, steps and maxima as a damaged file may hold them: each band comes at once (counting through the bands up
// to a stored maximum of 1e15 t took 5e13 passes), a band past the largest int is none, and no value is cast
// out of range. Hand values: step 1 from 0, 999999.5 lies in (999999, 1000000], band 1000000.
TEST(ColumnLoadBands, StoredValuesFarOutOfRangeGiveTheirBandAtOnce)
{
    // Band 0 stands for no band. It is the expected answer when the load is not a number, when the
    // step is negative or infinite, when the first band already starts above the maximum, or when
    // the band number does not fit an int.
    struct Case {
        const char* what;
        float nd, min, max, step;
        int band;
    };
    // An infinite step gives no band, while the finite step 1e30 gives band 1; an infinite maximum
    // sets no limit, so 30.5 still lands in band 2.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    const std::vector<Case> cases = {
        {"1e15 t, beyond the bands an int numbers", 1e15f, 0, 1e15f, 20, 0},
        {"band 1000000", 999999.5f, 0, 1e6f, 1, 1000000},
        {"on the top edge of band 1000000", 1e6f, 0, 1e6f, 1, 1000000},
        {"maximum infinite", 30.5f, 10, inf, 20, 2},
        {"maximum 1e30", 30.5f, 10, 1e30f, 20, 2},
        {"maximum below the first band", 30.5f, 10, -100, 20, 0},
        {"load no number", nan, 10, 100, 20, 0},
        {"step no number, taken as 20", 30.5f, 10, 100, nan, 2},
        {"step infinite", 30.5f, 10, 100, inf, 0},
        {"step 1e30: one band holds all", 30.5f, 10, 100, 1e30f, 1},
        {"step negative", 30.5f, 10, 100, -20, 0},
    };
    for (const Case& c : cases) {
        // Several cases share the load 30.5, so the trace is what tells which one failed.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadBand(c.nd, c.min, c.max, c.step), c.band);
    }
    // Values beyond the range of long are clamped to its nearest end and a value that is not a
    // number becomes 0, because converting such doubles directly to long is undefined behaviour in
    // C++.
    const std::pair<double, long> rounded[] = {
        {-2.5, -2}, {1e300, std::numeric_limits<long>::max()}, {-1e300, std::numeric_limits<long>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<long>::max()}, {std::nan(""), 0}};
    for (auto [v, r] : rounded) EXPECT_EQ(RoundHalfEven(v), r) << v;
}

// Tests of FormGroups on columns held in memory. The settings member is handed to each run made
// through form, so a test changes it before forming the groups.
class ColumnGrouping : public ColumnsProject {
protected:
    structure::ColumnSettingsRecord settings = structure::ColumnFactoryDefaults(1);

    // Uses EXPECT because ASSERT can only be used in functions that return void. After a failed
    // status the groups are still returned, and the caller's own comparison then shows what was
    // formed.
    std::vector<ColumnGroupRecord> form(const std::vector<ColumnRecord>& cols, float step = 20)
    {
        std::vector<ColumnGroupRecord> groups;
        std::string failed;
        EXPECT_EQ(FormGroups(cols, step, settings, groups, failed), GroupingStatus::Done);
        return groups;
    }
    // One string of member names for each group, in group order, so a whole grouping can be
    // compared with a list of literals.
    static std::vector<std::string> memberLists(const std::vector<ColumnGroupRecord>& groups)
    {
        std::vector<std::string> out;
        for (const auto& g : groups) out.push_back(platform::Trim(g.MemberNames));
        return out;
    }
};

// Two columns share a group when kind, every dimension that counts for the kind, and load band
// agree. Bands start at the smallest live load: in the first case that is 40, so 40 and 50 both
// fall in band 1 and only the section separates C2. Groups come in the order of their first
// members, which is why C1,C3 stands before C2.
TEST_F(ColumnGrouping, ColumnsShareAGroupOnlyWithTheWholeSectionAndBand)
{
    struct Case {
        const char* what;
        std::vector<ColumnRecord> cols;
        std::vector<std::string> groups;
    };
    ColumnRecord tee1 = Column("T1", 3, 40, 10, 50), tee2 = Column("T2", 3, 40, 10, 50);
    tee1.DimC = 15; tee1.DimD = 30; tee1.DimE = 10;
    // The tees agree in load and in dimensions a to d, so only DimE can separate them.
    tee2.DimC = 15; tee2.DimD = 30; tee2.DimE = 12;   // another flange
    const std::vector<Case> cases = {
        {"30 x 50 and 30 x 60 of one band are two sections",
         {Column("C1", 1, 60, 30, 50), Column("C2", 1, 50, 30, 50), Column("C3", 1, 60, 30, 40)},
         {"C1,C3", "C2"}},
        {"equal loads: one band", {Column("C1", 1, 40, 40, 70), Column("C2", 1, 40, 40, 70)}, {"C1,C2"}},
        {"kinds never mixed", {Column("C1", 1, 40, 40, 70), Column("C2", 2, 40, 40, 70), Column("C3", 4, 40, 40, 70)},
         {"C1", "C2", "C3"}},
        {"tees with another e", {tee1, tee2}, {"T1", "T2"}},
        {"a circle's b does not count", {Column("C1", 2, 40, 0, 70), Column("C2", 2, 40, 25, 70)}, {"C1,C2"}},
        {"loads of two bands", {Column("C1", 1, 40, 40, 10), Column("C2", 1, 40, 40, 30), Column("C3", 1, 40, 40, 30.5f)},
         {"C1,C2", "C3"}},
        // A dead column (load 40) would move the smallest load down to 40 and split 50 and 65.
        {"dead columns take no part", {Column("C1", 1, 40, 40, 50), Column("X", 1, 40, 40, 40, 0, '0'), Column("C2", 1, 40, 40, 65)},
         {"C1,C2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order of the groups and of the names within each group is compared too, not just who
        // belongs together.
        EXPECT_EQ(memberLists(form(c.cols)), c.groups);
    }
}

// The values are spread so that each expectation has one source: the length 310 is the first
// member's, the moment 7.5 is the second's, and the load 50 is the largest of 50, 42 and 48. With
// the smallest live load 42 and step 20 all three lie in band 1, so one group must come out.
TEST_F(ColumnGrouping, AGroupTakesItsFirstMemberAndTheLargestLoadAndMoment)
{
    ColumnRecord c1 = Column("c1", 1, 60, 30, 50), c2 = Column("C2", 1, 60, 30, 42), c3 = Column("C3", 1, 60, 30, 48);
    c1.Moment = 2;
    c2.Moment = 7.5f;
    c1.Length = 310;
    c2.Length = 280;
    // Differs from the step 20 passed by form, so the check at the end proves that the group
    // stores the settings record itself and not the step used for the bands.
    settings.LoadIncr = 33;
    // The dead Z sits between the live columns to show that it is skipped but keeps its place in
    // the count.
    auto groups = form({c1, Column("Z", 1, 30, 30, 1, 0, '0'), c2, c3});
    ASSERT_EQ(groups.size(), 1u);
    const ColumnGroupRecord& g = groups[0];
    // The number in the name is the group's number and not its first member's name; the regrouping
    // test below has a Gr-C2 whose first member is C3.
    EXPECT_EQ(platform::Trim(g.GroupName), "Gr-C1");
    EXPECT_TRUE(g.isLive());
    EXPECT_EQ(g.ColumnCount, 3);
    EXPECT_EQ(g.MemberRecords[0], 1);
    // Member numbers are record numbers in the column list, counted from 1. Z holds record 2, so
    // C2 is 3 and C3 is 4; unused places stay 0.
    EXPECT_EQ(g.MemberRecords[1], 3);
    EXPECT_EQ(g.MemberRecords[2], 4);
    EXPECT_EQ(g.MemberRecords[3], 0);
    EXPECT_EQ(platform::Trim(g.MemberNames), "c1,C2,C3");
    EXPECT_FLOAT_EQ(g.Pu, 50);
    EXPECT_FLOAT_EQ(g.MuxMax, 7.5f);
    EXPECT_FLOAT_EQ(g.Length, 310);
    EXPECT_FLOAT_EQ(g.DimA, 60);
    EXPECT_FLOAT_EQ(g.DimB, 30);
    EXPECT_EQ(g.CurvatureOption, 1);
    EXPECT_EQ(g.Designed, 0);
    EXPECT_EQ(g.GroupSettings.Flag, "1");
    EXPECT_FLOAT_EQ(g.GroupSettings.LoadIncr, 33);
}

// A run allows 50 groups, and 50 members in a group. Exactly 50 must pass and 51 must stop the run
// with the name of what did not fit: the column when a new group is needed, the group when it is
// full.
TEST_F(ColumnGrouping, TheFiftyFirstGroupOrMemberStopsTheRun)
{
    std::vector<ColumnRecord> many;
    // Each column has its own b, from 21 to 71, and the same load, so every one needs a group of
    // its own.
    for (int i = 1; i <= 51; ++i) many.push_back(Column("C" + std::to_string(i), 1, 30, 20.0f + i, 10));
    std::vector<ColumnGroupRecord> groups;
    std::string failed;
    EXPECT_EQ(FormGroups(many, 20, settings, groups, failed), GroupingStatus::TooManyGroups);
    EXPECT_EQ(failed, "C51");
    many.pop_back();
    // The same groups and failed variables go into call after call, so the exact sizes checked
    // here also show that results of an earlier run are not carried along.
    EXPECT_EQ(FormGroups(many, 20, settings, groups, failed), GroupingStatus::Done);
    EXPECT_EQ(groups.size(), 50u);

    std::vector<ColumnRecord> crowd;
    // Same section and same load for all 51, so they all want the one group Gr-C1.
    for (int i = 1; i <= 51; ++i) crowd.push_back(Column("C" + std::to_string(i), 1, 30, 30, 10));
    EXPECT_EQ(FormGroups(crowd, 20, settings, groups, failed), GroupingStatus::TooManyMembers);
    EXPECT_EQ(failed, "Gr-C1");
    // Fifty members of 10-character names: the list keeps its first 300 characters, every member is counted.
    crowd.pop_back();
    // Ten characters a name with 49 commas make 549 characters, well past the 300 that are kept.
    // The text may therefore end in the middle of the list, and MemberRecords and ColumnCount are
    // the complete account of the members.
    for (std::size_t i = 0; i < crowd.size(); ++i) crowd[i].ColumnName = "COLUMN" + std::to_string(1000 + i);
    ASSERT_EQ(FormGroups(crowd, 20, settings, groups, failed), GroupingStatus::Done);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].ColumnCount, 50);
    EXPECT_EQ(groups[0].MemberRecords[49], 50);
    EXPECT_EQ(groups[0].MemberNames.size(), 300u);
    // Two names of ten characters, each with its comma, make the 22 characters compared.
    EXPECT_EQ(groups[0].MemberNames.substr(0, 22), "COLUMN1000,COLUMN1001,");
}

// Regrouping on files.
class Regrouping : public ColumnGrouping {
protected:
    // Leaves GROUND as the current slab 1 and a settings file with load step 20. The settings are
    // needed because regrouping refuses to run without them.
    void SetUp() override
    {
        ColumnGrouping::SetUp();
        writeSlabs({{"GROUND", 300}, {"FIRST", 300}, {"SECOND", 300}});
        writeColumnSettings(20);
    }
    std::string groupsPath(int slabNo) const { return project("COLSGRP." + std::to_string(slabNo)); }
    // Writes one steel row for kind 2 (a column group) or kind 1 (a beam). The key is built from
    // kind, slab, element, the fixed iron index 1 and sheet, so calls must differ in at least one
    // of the four arguments to give separate rows. The ASSERTs end only this helper, not the test
    // that called it.
    void addQuantityRow(int kind, int slab, int element, int sheet)
    {
        // The store is local to the call, so no store object of the test is left when
        // RegroupColumns runs.
        quantities::IronStore store(state::Project.Path);
        ASSERT_TRUE(store.ok());
        quantities::SteelRow row;
        row.MainKey = quantities::IronMainKey(kind, slab, element, 1, sheet);
        // These columns repeat the parts of the key and must agree with it, because a row may be
        // looked up by either.
        row.SubBuildNo = static_cast<int16_t>(kind);
        row.CielIndex = static_cast<int16_t>(slab);
        row.BeamIndex = static_cast<int16_t>(element);
        row.IronIndex = 1;
        row.Quantity = 4;
        row.Diameter = 16;
        row.Length = 300;
        row.ShtIndx = static_cast<int16_t>(sheet);
        ASSERT_TRUE(store.upsert(row));
    }
    long long quantityRows()
    {
        quantities::IronStore store(state::Project.Path);
        return store.rowCount();
    }
    std::vector<char> sheetFlags(const std::string& sheet)
    {
        std::vector<char> out;
        auto recs = structure::ReadRecordFile(project(sheet), sheets::records::SheetItemRecordLength);
        // Starts at 1 because the first record of a sheet is not an item; the tests write a blank
        // one there. The result therefore has one flag for each placed item, '1' for live and '0'
        // for discarded.
        for (std::size_t i = 1; i < recs.size(); ++i) out.push_back(recs[i].flag());
        return out;
    }
};

// Surrounds the current slab's groups with near misses: rows of another slab, of the necks and of
// a beam, and items of another slab or another type. Of five quantity rows two belong to slab 1's
// groups, so three must remain.
TEST_F(Regrouping, DiscardsTheLevelsQuantityRowsAndPlacedSectionsOnEverySheet)
{
    writeColumns(columnsPath(1), {Column("C1", 1, 40, 40, 50), Column("C2", 1, 40, 40, 55), Column("C3", 2, 40, 0, 55)});
    addQuantityRow(2, 1, 1, 1);   // a group of this slab, sheet 1
    addQuantityRow(2, 1, 2, 2);   // another group of this slab, sheet 2
    addQuantityRow(2, 2, 1, 1);   // a group of slab 2
    addQuantityRow(2, -10, 1, 1); // a neck group
    addQuantityRow(1, 1, 1, 1);   // a beam of this slab
    // Both sheets get the same items, so a run that stops after the first sheet is caught. Only
    // type 16 on the current slab goes. The last item shows that the slab name is matched without
    // regard to case or outer blanks, and that its group need not be among the new ones.
    for (const char* sheet : {"P1.Sht", "P2.Sht"})
        writeRecords(project(sheet), sheets::records::SheetItemRecordLength,
                     {platform::Record(sheets::records::SheetItemRecordLength), PlacedItem(16, "Gr-C1", "GROUND"),
                      PlacedItem(16, "Gr-C2", "first"), PlacedItem(18, "Gr-C1", "GROUND"),
                      PlacedItem(11, "B1", "GROUND"), PlacedItem(16, "Gr-C7", " ground ")});
    // The argument 0 groups the current slab's columns; 1 groups the necks.
    GroupingResult r = RegroupColumns(0);
    ASSERT_EQ(r.status, GroupingStatus::Done) << GroupingMessage(r);
    EXPECT_EQ(r.groupCount, 2);
    EXPECT_EQ(quantityRows(), 3);
    {
        // A count of three could also come from the wrong rows, so each survivor is looked up by
        // its key.
        quantities::IronStore store(state::Project.Path);
        EXPECT_TRUE(store.rowByKey(quantities::IronMainKey(2, 2, 1, 1, 1)).has_value());
        EXPECT_TRUE(store.rowByKey(quantities::IronMainKey(2, -10, 1, 1, 1)).has_value());
        EXPECT_TRUE(store.rowByKey(quantities::IronMainKey(1, 1, 1, 1, 1)).has_value());
    }
    // In item order: the group on GROUND is gone, the one on FIRST stays, type 18 stays, the beam
    // stays, and Gr-C7 on " ground " is gone.
    for (const char* sheet : {"P1.Sht", "P2.Sht"}) EXPECT_EQ(sheetFlags(sheet), (std::vector<char>{'0', '1', '1', '1', '0'})) << sheet;
    auto groups = ReadGroups(groupsPath(1));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(platform::Trim(groups[0].MemberNames), "C1,C2");
    EXPECT_EQ(platform::Trim(groups[1].GroupName), "Gr-C2");
    // Each group carries its own copy of the program's column settings, marked as written.
    structure::ColumnSettingsRecord program = structure::ColumnFactoryDefaults(1);
    EXPECT_EQ(groups[1].GroupSettings.Flag, "1");
    EXPECT_EQ(groups[1].GroupSettings.Fc, program.Fc);
    EXPECT_EQ(groups[1].GroupSettings.Bars, program.Bars);
    EXPECT_FLOAT_EQ(groups[1].GroupSettings.LoadIncr, 20);
    // The columns existed: nothing is copied to the necks.
    EXPECT_FALSE(platform::FileExists(necksPath()));
}

// Every refusal must come before anything old is touched. The cases run in order on one project,
// each starting from the files the last one left: the first empties the settings file, and the
// second has to write it again to reach its own refusal.
TEST_F(Regrouping, RefusalsLeaveTheOldGroupsTheirRowsAndTheirSections)
{
    writeRecords(groupsPath(1), ColumnGroupRecordLength, {ColumnGroupRecord().toRecord()});
    addQuantityRow(2, 1, 1, 1);
    writeRecords(project("P1.Sht"), sheets::records::SheetItemRecordLength,
                 {platform::Record(sheets::records::SheetItemRecordLength), PlacedItem(16, "Gr-C1", "GROUND")});
    // Taken as raw bytes, so even a rewrite with other content in a dead record would show.
    const std::string oldGroups = readFile(groupsPath(1));
    struct Case {
        const char* what;
        std::function<void()> arrange;
        GroupingStatus status;
    };
    // Each column has another b, which makes 51 sections and so one group too many.
    std::vector<ColumnRecord> tooMany;
    for (int i = 1; i <= 51; ++i) tooMany.push_back(Column("C" + std::to_string(i), 1, 30, 20.0f + i, 10));
    const std::vector<Case> cases = {
        {"no settings", [&] { writeFile(general("COLSSET.DAT"), ""); writeColumns(columnsPath(1), {Column("C1", 1, 40, 40, 5)}); },
         GroupingStatus::NoSettings},
        {"no columns and no beams", [&] { writeColumnSettings(20); platform::RemoveFile(columnsPath(1)); }, GroupingStatus::NoColumns},
        {"51 groups", [&] { writeColumns(columnsPath(1), tooMany); }, GroupingStatus::TooManyGroups},
        {"a load of 1e15 t", [&] { writeColumns(columnsPath(1), {Column("C1", 1, 40, 40, 5), Column("C2", 1, 40, 40, 1e15f)}); },
         GroupingStatus::LoadOutOfRange},
        {"a load that is no number", [&] { writeColumns(columnsPath(1), {Column("C3", 1, 40, 40, std::nanf(""))}); },
         GroupingStatus::LoadOutOfRange},
        {"the group file cannot be written", [&] {
             writeColumns(columnsPath(1), {Column("C1", 1, 40, 40, 5)});
             // The renamer is a replaceable function; returning false makes the final step fail
             // although the grouping itself succeeds. This case proves the order: old rows and
             // sections may be discarded only after the new group file is in place.
             ColumnFileRenamer() = [](const std::string&, const std::string&) { return false; };
         }, GroupingStatus::WriteFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        GroupingResult r = RegroupColumns(0);
        // Put back at once, before any check, since the renamer is shared state and would make
        // later cases and tests fail too.
        ColumnFileRenamer() = [](const std::string& a, const std::string& b) { return platform::RenameFile(a, b); };
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(GroupingMessage(r).empty());
        // The message for a bad load has to name a column, and the columns here all start with C.
        // With smallest load 5 and step 20, 1e15 would need band 5e13, which no int holds.
        if (c.status == GroupingStatus::LoadOutOfRange) { EXPECT_NE(GroupingMessage(r).find(" C"), std::string::npos); }
        EXPECT_EQ(readFile(groupsPath(1)), oldGroups);
        // The old groups keep their quantity rows and their placed sections, a failed rename included.
        EXPECT_EQ(quantityRows(), 1);
        // The sheet has a single placed item, and it must still be live.
        EXPECT_EQ(sheetFlags("P1.Sht"), std::vector<char>{'1'});
    }
    EXPECT_EQ(ColumnText(TxtNoSettings), "No setting enered \"     ");
}

// A project that cannot be written (a CD, a read-only share): its groups and columns are read, and regrouping
// says that the folder cannot be written, leaving every file as it was (before, it failed on "Permission denied").
TEST_F(Regrouping, AReadOnlyProjectIsReadAndRegroupingSaysItCannotBeWritten)
{
    std::filesystem::create_directories(program.file("ENGLISH"));
    std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT", program.file("ENGLISH/EGNRL.TXT"));
    writeColumns(columnsPath(1), {Column("C1", 1, 40, 40, 50), Column("C2", 2, 40, 0, 55)});
    // The old group gets a live flag and a name of its own, so it can be told from anything a
    // regrouping would write.
    ColumnGroupRecord old;
    old.Flag = "1";
    old.GroupName = "OLD";
    writeRecords(groupsPath(1), ColumnGroupRecordLength, {old.toRecord()});
    const std::string groups = readFile(groupsPath(1)), columns = readFile(columnsPath(1));
    GroupingResult r;
    {
        // The guard covers only this block, so whatever the test needs on disk is written before
        // it.
        testsupport::ReadOnlyFolder readOnly(state::Project.Path);
        ASSERT_EQ(ReadGroups(groupsPath(1)).size(), 1u);
        EXPECT_EQ(ColumnRecordCount(columnsPath(1)), 2);
        EXPECT_EQ(ColumnRecordCount(columnsPath(2)), 0);   // a missing file reads as empty and is not made
        // The columns are valid and the settings exist, so the folder is the only reason left for
        // this run to fail.
        r = RegroupColumns(0);
    }
    EXPECT_EQ(r.status, GroupingStatus::WriteFailed);
    EXPECT_EQ(GroupingMessage(r), "The project folder cannot be written (is it on a CD or a read-only share?): " + state::Project.Path);
    EXPECT_EQ(readFile(groupsPath(1)), groups);
    EXPECT_EQ(readFile(columnsPath(1)), columns);
    // Neither the count of a missing file above nor the regrouping may leave an empty COLUMNS.2
    // behind.
    EXPECT_FALSE(platform::FileExists(columnsPath(2)));
}

TEST_F(Regrouping, NecksCarryTheBeamLoadsOfEveryFloor)
{
    // The current slab's columns become the necks; each named neck adds the first live same-named column's
    // BeamsLoad of every other slab to its own (dead records and Nd of other floors are not used).
    writeColumns(columnsPath(1), {Column("C1", 1, 40, 40, 99, 10), Column("c2", 1, 40, 40, 99, 4), Column("C9", 1, 40, 40, 99, 7)});
    // The second C1 of this slab carries 1000 so that adding it by mistake cannot go unnoticed;
    // the loads of 500 do the same for Nd. "C2" here must match the neck "c2", so names are
    // compared without regard to case.
    writeColumns(columnsPath(2), {Column("C1", 1, 40, 40, 500, 20), Column(" c1 ", 1, 40, 40, 500, 1000), Column("C2", 1, 40, 40, 0, 5)});
    // The dead C1 comes first: the search has to pass over it and go on to the live one with 30.
    writeColumns(columnsPath(3), {Column("C1", 1, 40, 40, 0, 800, '0'), Column("C1", 1, 40, 40, 0, 30)});
    GroupingResult r = RegroupColumns(1);
    ASSERT_EQ(r.status, GroupingStatus::Done) << GroupingMessage(r);
    EXPECT_TRUE(r.prepared);
    auto necks = columnsOf(necksPath());
    ASSERT_EQ(necks.size(), 3u);
    // The copied Nd of 99 is replaced, not added to: the sum starts from the neck's own BeamsLoad.
    EXPECT_FLOAT_EQ(necks[0].Nd, 60);   // 10 + 20 + 30
    EXPECT_FLOAT_EQ(necks[1].Nd, 9);    // 4 + 5
    EXPECT_FLOAT_EQ(necks[2].Nd, 7);    // on no other floor: its own
    // The sum goes into Nd alone; BeamsLoad keeps the value copied from the slab.
    EXPECT_FLOAT_EQ(necks[0].BeamsLoad, 10);
    auto groups = ReadGroups(project("FCOLSGRP.DAT"));
    ASSERT_FALSE(groups.empty());
    // The group's load is the summed 60, so the necks are summed before the groups are formed. The
    // loads 60, 9 and 7 put C1 in band 3, (47, 67], and apart from the other two.
    EXPECT_FLOAT_EQ(groups[0].Pu, 60);
    // The slab's own files are not touched.
    EXPECT_FALSE(platform::FileExists(groupsPath(1)));
    EXPECT_FLOAT_EQ(columnsOf(columnsPath(1))[0].Nd, 99);
}

// With no other floor to add, no sum is made: the neck keeps the copied 99 and is not set to its
// BeamsLoad of 10.
TEST_F(Regrouping, OneSlabProjectNecksKeepTheCopiedLoads)
{
    // Replaces the three slabs written by SetUp.
    writeSlabs({{"GROUND", 300}});
    writeColumns(columnsPath(1), {Column("C1", 1, 40, 40, 99, 10)});
    ASSERT_EQ(RegroupColumns(1).status, GroupingStatus::Done);
    EXPECT_FLOAT_EQ(columnsOf(necksPath()).at(0).Nd, 99);
}

// With no column file for the slab, regrouping first makes the columns from the beams' support
// reactions, then groups them, and copies both files to the necks. When the columns already exist,
// as in the earlier test, the necks are left alone.
TEST_F(Regrouping, AnEmptySlabIsBuiltFromItsBeamsAndCopiedToTheNecks)
{
    // Reactions are in kg and column loads in tonnes: (20000 + 10000) / 1000 = 30 for C1 and 60
    // for C2.
    writeBeams(1, {Beam({{"C1", 20000, 10000, 40}, {"C2", 60000, 0, 40}})});
    // Neck files from before are present so that the test shows them replaced, not kept or
    // extended.
    writeColumns(necksPath(), {Column("OLD", 1, 40, 40, 1)});
    writeRecords(project("FCOLSGRP.DAT"), ColumnGroupRecordLength, {ColumnGroupRecord().toRecord(), ColumnGroupRecord().toRecord()});
    GroupingResult r = RegroupColumns(0);
    ASSERT_EQ(r.status, GroupingStatus::Done) << GroupingMessage(r);
    auto cols = columnsOf(columnsPath(1));
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_FLOAT_EQ(cols[0].Nd, 30);
    EXPECT_FLOAT_EQ(cols[1].Nd, 60);
    EXPECT_EQ(r.groupCount, 2);   // 30 in band 1, 60 in band 2 (50 < 60 ≤ 70)
    // Equal bytes mean that the necks are a plain copy here, with no loads summed over the floors.
    EXPECT_EQ(readFile(necksPath()), readFile(columnsPath(1)));
    EXPECT_EQ(readFile(project("FCOLSGRP.DAT")), readFile(groupsPath(1)));
}

} // namespace

#include "columns/GroupPicker.h"

namespace {

// Splits the names over three lines. A text of up to 38 characters stays whole; a longer one
// breaks after the first comma at position 38 or later, and without such a comma it is cut after
// 38 characters. A line can therefore be longer than 38.
TEST(GroupPickerTexts, MemberNamesBreakAfterACommaAtOrAfterCharacter38)
{
    struct Case {
        std::string names;
        std::array<std::string, 3> lines;
    };
    // Sixty characters without a comma are cut into 38 and 22, while exactly 38 need no break.
    const std::string sixty(60, 'X');
    const std::string thirtyEight(38, 'A');
    const std::vector<Case> cases = {
        {"  C1,C2  ", {"C1,C2", "", ""}},
        {thirtyEight, {thirtyEight, "", ""}},
        {sixty, {sixty.substr(0, 38), sixty.substr(38), ""}},
        // A comma before character 38 does not break; the first one at or after it does.
        {std::string(10, 'B') + "," + std::string(30, 'C') + ",D1,D2", {std::string(10, 'B') + "," + std::string(30, 'C') + ",", "D1,D2", ""}},
        {std::string(37, 'E') + ",F", {std::string(37, 'E') + ",", "F", ""}},
        // A long rest is broken again; the third line takes what remains.
        {std::string(40, 'G') + "," + std::string(40, 'H') + "," + std::string(50, 'I'),
         {std::string(40, 'G') + ",", std::string(40, 'H') + ",", std::string(50, 'I')}},
    };
    // In the fourth case the commas stand at positions 11 and 42, so the first line has 42
    // characters. In the fifth the comma is character 38 itself and still counts. In the last, the
    // third line keeps all 50 characters.
    for (const Case& c : cases) EXPECT_EQ(SplitMemberNames(c.names), c.lines) << c.names;
}

TEST(GroupPickerTexts, DefaultTitleAndShownDimensions)
{
    // The first argument is the group number that ends the title.
    EXPECT_EQ(DefaultSectionTitle(3, 1), "Columns CR.S/Gr-C3");
    EXPECT_EQ(ShownDimensionCount(0), 2);
    // The count follows the kind of section: kind 2, the circle, shows only a, and kind 3, the
    // tee, shows a to e. A kind outside the known ones, such as 9, shows none.
    EXPECT_EQ(ShownDimensionCount(2), 1);
    EXPECT_EQ(ShownDimensionCount(3), 5);
    EXPECT_EQ(ShownDimensionCount(6), 5);
    EXPECT_EQ(ShownDimensionCount(7), 4);
    EXPECT_EQ(ShownDimensionCount(9), 0);
}

} // namespace
