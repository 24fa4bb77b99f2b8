// The footing groups window's commands without the window: names, create, delete one and all with their rows and
// placed sections, prepare, the main data save rules with the fit checks, the results save, the bar sketches and
// the footing-group quantity rows, checked by hand.
#include "quantities_fixture.h"

#include "columns/ColumnGroupRecord.h"
#include "sheets/records/SheetRecords.h"
#include "foundations/FootingGroupCommands.h"
#include "foundations/FootingPictures.h"
#include "foundations/FootingGroupQuantities.h"
#include "structure/FootingSettings.h"
#include "state/Project.h"
#include "tests/engine/outside_tools.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <algorithm>
#include <sstream>
#include <map>
#include <fstream>

using namespace foundations;

namespace {

// Builds an unsaved group from a blank record, live by default. The settings are filled after
// ClearFootingGroup, so nothing that call resets can undo them. The sketch tests rely on these
// values: cover 7 takes 14 off each outer size, the second anchor length 20 is the leg of the
// U-bar, and bar shape 1 selects the U-bar itself. DesignedFlag is left unset here, so tests that
// store quantities set it to -1 themselves.
FootingGroupRecord Group(const std::string& name, int type, char flag = '1')
{
    FootingGroupRecord g = FootingGroupRecord::decode(platform::Record(FootingGroupLength));
    g.UsedFlag = std::string(1, flag);
    g.GroupName = name;
    g.FootingType = static_cast<int16_t>(type);
    g.Repetitions = 1;
    ClearFootingGroup(g);
    g.Settings.SteelCover = 7;
    g.Settings.AnchorLength = {30, 20};
    g.Settings.BarShape = {1, 1, 1, 1, 1};
    return g;
}

// Lets a test give only the dimensions its shape uses; the rest are zero. What a and b mean
// depends on the shape number, so the expected limits have to be worked out shape by shape.
ColumnSection Section(int shape, float a, float b = 0, float c = 0, float d = 0, float e = 0)
{
    return {shape, {a, b, c, d, e}};
}

// A sheet item record of the given kind naming an element.
platform::Record SheetItem(int16_t kind, const std::string& first, const std::string& second = "FOUNDATION")
{
    // The offsets are those of the stored sheet item: flag in byte 0, kind from byte 1, then two
    // texts of 80 characters at 605 and 685. The first text carries the group name that deletion
    // matches against.
    platform::Record r(sheets::records::SheetItemRecordLength);
    r.setFlag('1');
    r.setI16(1, kind);
    r.setText(605, 80, first);
    r.setText(685, 80, second);
    return r;
}

} // namespace

class FootingCommands : public QuantitiesStore {
protected:
    // The position in the vector decides the group number: the first element becomes group 1,
    // which is how get and rowsOf address it. Deleted groups must therefore stay in the list to
    // keep the later numbers right.
    void put(const std::vector<FootingGroupRecord>& groups)
    {
        std::vector<platform::Record> recs;
        for (const auto& g : groups) recs.push_back(g.toRecord());
        writeRecords(project("FootsGRP.Dat"), FootingGroupLength, recs);
    }
    FootingGroupRecord get(int n)
    {
        FootingGroupRecord g;
        EXPECT_TRUE(ReadFootingGroup(state::Project.Path, n, g));
        return g;
    }
    // Footing groups own the rows with kind 3 and slab -10, so group 1 is found under the key
    // 03.-10.001. A store is opened for each call, so the answer reflects what the command has
    // written.
    std::vector<quantities::SteelRow> rowsOf(int group)
    {
        quantities::IronStore s(state::Project.Path);
        return s.rowsOfElement(quantities::ElementKey(3, -10, group));
    }
    // ASSERT_TRUE leaves only this helper when it fails; the calling test is marked as failed but
    // runs on.
    void putRow(int kind, int slab, int element, int bar, int sheet)
    {
        quantities::IronStore s(state::Project.Path);
        ASSERT_TRUE(s.upsert(row(kind, slab, element, bar, sheet)));
    }
    // Steps through the file one record length at a time and keeps the first byte of each, which
    // is the record's flag. The result has one entry per record, the title record included, so
    // entry 1 is the first placed item.
    std::vector<char> sheetFlags(const std::string& sheet)
    {
        std::vector<char> flags;
        const std::string bytes = readFile(project(sheet));
        for (std::size_t p = 0; p < bytes.size(); p += sheets::records::SheetItemRecordLength) flags.push_back(bytes[p]);
        return flags;
    }
};

TEST_F(FootingCommands, NewGroupsAreNamedAppendedAndRefusedAsTheyWouldBeStored)
{
    // With no group file written yet the live list is empty, and the proposal starts at 1.
    EXPECT_EQ(ProposedFootingGroupName(ListLiveFootingGroups(state::Project.Path)), "Gr-Ft1");
    put({Group("A", 1), Group("B", 2), Group("C", 3), Group("D", 1, '0'), Group("E", 1, '0')});
    const auto list = ListLiveFootingGroups(state::Project.Path);
    ASSERT_EQ(list.size(), 3u);
    // The number comes from the three live groups plus one, not from the five records in the file,
    // so deleted groups do not push it up.
    EXPECT_EQ(ProposedFootingGroupName(list), "Gr-Ft4");

    struct Case {
        std::string typed;
        int type;
        NewFootingStatus status;
        int recordNo;
        std::string stored;
        int storedType;
    };
    // The cases run in this order on one store and build on each other: the second is a duplicate
    // only because the first was created. Names are trimmed, put in capitals and cut to 20
    // characters before they are compared. New groups take records 6, 7 and 8, so the deleted
    // records 4 and 5 are not reused. A refusal returns record 0 together with the name as it
    // would have been stored.
    const std::vector<Case> cases = {
        {"  gr-ft4 ", 2, NewFootingStatus::Created, 6, "GR-FT4", 2},
        {"Gr-Ft4", 1, NewFootingStatus::Duplicate, 0, "GR-FT4", 0},
        {" b ", 1, NewFootingStatus::Duplicate, 0, "B", 0},   // trimmed, case aside
        {"D", 0, NewFootingStatus::Created, 7, "D", 1},       // a deleted name is free; no type ticked: isolated
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 3, NewFootingStatus::Created, 8, "ABCDEFGHIJKLMNOPQRST", 3},
        {"abcdefghijklmnopqrstXYZ", 1, NewFootingStatus::Duplicate, 0, "ABCDEFGHIJKLMNOPQRST", 0},   // cut, then equal
        {"..\\X", 1, NewFootingStatus::BadName, 0, "..\\X", 0},
        {"A/B", 1, NewFootingStatus::BadName, 0, "A/B", 0},
        {"F*", 1, NewFootingStatus::BadName, 0, "F*", 0},
        {"   ", 1, NewFootingStatus::Empty, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const NewFootingResult r = NewFootingGroup(state::Project.Path, general(""), c.typed, c.type);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.recordNo, c.recordNo);
        EXPECT_EQ(r.name, c.stored);
        if (r.status == NewFootingStatus::Created) {
            const FootingGroupRecord g = get(r.recordNo);
            EXPECT_EQ(g.name(), c.stored);
            EXPECT_EQ(g.FootingType, c.storedType);
            EXPECT_EQ(g.Repetitions, 1);
        }
    }
    // Five records to begin with and three created; the seven refusals appended nothing.
    EXPECT_EQ(FootingGroupCount(state::Project.Path), 8);
}

TEST_F(FootingCommands, DeletingOneOrAllTakesRowsAndPlacedSectionsOfEverySheet)
{
    put({Group("F1", 1), Group("F2", 1), Group("F3", 1)});
    // Rows of groups 1 and 2 on sheets 1 and 2, a column-neck row and a beam row that must stay.
    putRow(3, -10, 1, 1, 1);
    // The arguments are kind, slab, element, bar number and sheet. Group 1 has rows on sheets 1
    // and 2, so a deletion that looked at one sheet alone would leave a row behind.
    putRow(3, -10, 1, 2, 2);
    putRow(3, -10, 2, 3, 1);
    putRow(3, -10, 2, 4, 2);
    // Kind 2 shares slab -10 and element 1 with footing group 1, so only the kind in the key keeps
    // this row from being deleted along with it.
    putRow(2, -10, 1, 5, 1);
    putRow(1, 1, 1, 6, 2);
    // The first record of a sheet file is its title, not an item. It is left blank here, so its
    // flag reads as a zero byte and shows whether a deletion has touched it.
    const platform::Record title(sheets::records::SheetItemRecordLength);
    writeRecords(project("S1.Sht"), sheets::records::SheetItemRecordLength,
                 {title, SheetItem(sheets::records::KindFootingSection, "F1"), SheetItem(sheets::records::KindFootingSection, "F2"),
                  SheetItem(sheets::records::KindColumnSection, "F1")});
    writeRecords(project("S2.Sht"), sheets::records::SheetItemRecordLength,
                 {title, SheetItem(sheets::records::KindFootingSection, "f1 "), SheetItem(sheets::records::KindFootingSection, "F3")});

    ASSERT_TRUE(DeleteFootingGroupAt(state::Project.Path, 1));
    // The record stays in place with its flag turned off, so group 2 keeps its number and its rows
    // keep their key.
    EXPECT_FALSE(get(1).isLive());
    EXPECT_TRUE(get(2).isLive());
    EXPECT_TRUE(rowsOf(1).empty());
    EXPECT_EQ(rowsOf(2).size(), 2u);
    // In order: the title is untouched, the footing section F1 is switched off, F2 stays, and the
    // column section also named F1 stays because its kind differs.
    EXPECT_EQ(sheetFlags("S1.Sht"), (std::vector<char>{'\0', '0', '1', '1'}));
    // The item was stored as "f1 " and is still switched off, so placed sections are matched with
    // case and outer spaces set aside.
    EXPECT_EQ(sheetFlags("S2.Sht"), (std::vector<char>{'\0', '0', '1'}));
    EXPECT_FALSE(DeleteFootingGroupAt(state::Project.Path, 1));   // already gone
    EXPECT_FALSE(DeleteFootingGroupAt(state::Project.Path, 9));   // no such record

    ASSERT_TRUE(DeleteAllFootingGroups(state::Project.Path));
    // Unlike the deletion of one group, deleting all leaves no records behind, so the count falls
    // from 3 to 0.
    EXPECT_EQ(FootingGroupCount(state::Project.Path), 0);
    EXPECT_TRUE(rowsOf(2).empty());
    quantities::IronStore s(state::Project.Path);
    EXPECT_EQ(s.rowCount(), 2);   // the neck and the beam rows stay
    // The F2 section goes now as well, while the column section keeps its flag: deleting all still
    // respects the item kind.
    EXPECT_EQ(sheetFlags("S1.Sht"), (std::vector<char>{'\0', '0', '0', '1'}));
    EXPECT_EQ(sheetFlags("S2.Sht"), (std::vector<char>{'\0', '0', '0'}));
}

TEST_F(FootingCommands, PreparingMakesOneGroupPerLiveNeckGroupAndDropsTheOldGroupsRows)
{
    EXPECT_FALSE(PrepareFootingGroups(state::Project.Path, general(""), 1).ok);   // no neck groups: nothing changes
    put({Group("OLD1", 1), Group("OLD2", 1)});
    // This row belongs to old group 2. Prepared groups are numbered from 1 again, so a row left
    // here would share its key with the new group 2.
    putRow(3, -10, 2, 1, 3);
    writeRecords(project("S1.Sht"), sheets::records::SheetItemRecordLength,
                 {platform::Record(sheets::records::SheetItemRecordLength), SheetItem(sheets::records::KindFootingSection, "OLD2")});
    std::vector<platform::Record> recs;
    // Five neck records with 2 and 4 deleted. ColumnCount equals the record number, so the
    // repetitions of a prepared group show which neck record it came from.
    for (int i = 1; i <= 5; ++i) {
        columns::ColumnGroupRecord n;
        n.Flag = (i == 2 || i == 4) ? "0" : "1";
        n.ColumnCount = static_cast<int16_t>(i);
        n.Pu = 10.0f * i;
        recs.push_back(n.toRecord());
    }
    writeRecords(project("FCOLSGRP.DAT"), 2857, recs);
    // The earlier refused call and the writing of the neck file have left the two old groups
    // alone; only the call below replaces them.
    EXPECT_EQ(FootingGroupCount(state::Project.Path), 2);

    const FootingPrepareResult r = PrepareFootingGroups(state::Project.Path, general(""), 0);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.count, 3);
    // Live neck groups are taken in file order, and each new footing group keeps the neck record
    // number, not its place among the live ones. Footing group 2 thus refers to neck 3 and takes
    // its 3 repetitions.
    const std::vector<int> necks = {1, 3, 5};
    for (int k = 1; k <= 3; ++k) {
        const FootingGroupRecord g = get(k);
        EXPECT_EQ(g.name(), "Gr-Ft" + std::to_string(k));
        EXPECT_EQ(g.NeckGroupNos[0], necks[k - 1]);
        EXPECT_EQ(g.Repetitions, necks[k - 1]);
        // The type passed to the command was 0, which is stored as the isolated type 1, just as
        // for a new group created with no type.
        EXPECT_EQ(g.FootingType, 1);
    }
    EXPECT_TRUE(rowsOf(2).empty());   // it would be reported under the new Gr-Ft2
    // The placed section named OLD2 is switched off because its group no longer exists.
    EXPECT_EQ(sheetFlags("S1.Sht")[1], '0');
}

TEST_F(FootingCommands, FitChecksPassAtTheirEdgesAndFailJustBeyond)
{
    // The dimensions are chosen so that the limits come out as round numbers. Shape 6 is far
    // larger than the footings tried below, so it can pass only because that shape is not checked.
    const ColumnSection rect = Section(1, 40, 60), circle = Section(2, 40), tee = Section(3, 50, 20, 15, 30, 20),
                        ell = Section(4, 50, 30), other = Section(6, 500, 500);
    struct Iso {
        ColumnSection c;
        float A, B, H;
        int result;
    };
    // The footing must reach H / 2 beyond the column on both sides, so each side needs the column
    // size plus H. For the rectangle that is 40 + 50 = 90 along A and 60 + 50 = 110 along B; for
    // the circle 40 + 50 = 90 both ways. Equality passes, and 0.1 less returns 1. Shapes 0 and 6
    // return 0 whatever their size.
    for (const Iso& t : std::vector<Iso>{{rect, 90, 110, 50, 0},
                                         {rect, 89.9f, 110, 50, 1},
                                         {rect, 90, 109.9f, 50, 1},
                                         {circle, 90, 90, 50, 0},
                                         {circle, 90, 89.9f, 50, 1},
                                         {tee, 100, 100, 50, 0},        // b + d + H = 100, a + H = 100
                                         {tee, 99.9f, 100, 50, 1},
                                         {ell, 80, 100, 50, 0},         // b + H along A, a + H along B
                                         {ell, 80, 99.9f, 50, 1},
                                         {other, 10, 10, 50, 0},
                                         {Section(0, 500, 500), 10, 10, 50, 0}}) {
        SCOPED_TRACE(testing::Message() << t.c.shape << " " << t.A << " " << t.B);
        EXPECT_EQ(CheckIsoFootingFitsColumn(t.c, t.A, t.B, t.H), t.result);
    }
    // Combined: column 2 a rectangle b = 40, Cx2 = 280: 20 + 280 = 300.
    const ColumnSection c2 = Section(1, 40, 40);
    // Length B must hold the centre distance Cx2 plus half of column 2, while width A must still
    // satisfy the isolated rule with H: column 1 needs 40 + 50 = 90, so 100 passes and 89.9 fails.
    EXPECT_EQ(CheckCombFootingFitsColumns(rect, c2, 100, 300, 50, 280), 0);
    EXPECT_EQ(CheckCombFootingFitsColumns(rect, c2, 100, 299.9f, 50, 280), 1);
    EXPECT_EQ(CheckCombFootingFitsColumns(rect, c2, 89.9f, 300, 50, 280), 1);   // column 1 does not fit
    // Pile: type 1 against B, type 2 against d, other types pass.
    EXPECT_EQ(CheckPileCapFitsColumn(rect, 1, 0, 60), 0);
    EXPECT_EQ(CheckPileCapFitsColumn(rect, 1, 0, 59.9f), 1);
    EXPECT_EQ(CheckPileCapFitsColumn(rect, 2, 60, 0), 0);
    // B is 500 here and would hold the column easily, but type 2 looks at d alone, and 50 is less
    // than the column's 60.
    EXPECT_EQ(CheckPileCapFitsColumn(rect, 2, 50, 500), 1);
    EXPECT_EQ(CheckPileCapFitsColumn(rect, 3, 1, 1), 0);
}

TEST_F(FootingCommands, MainDataIsSavedOnlyWhenCompleteAndFitting)
{
    FootingGroupRecord iso = Group("ISO", 1), comb = Group("COMB", 2), pile = Group("PILE", 3);
    for (FootingGroupRecord* g : {&iso, &comb, &pile}) {
        g->ColumnShapes = {1, 1};
        g->ColumnDimA = {40, 40};
        g->ColumnDimB = {60, 40};
        // Marks the groups as designed beforehand, so the check after the save can tell whether
        // saving the main data disturbs a value it does not own.
        g->DesignedFlag = -1;
    }
    pile.Settings.setPileCap(1, 1);
    put({iso, comb, pile});

    FootingMainData m;
    m.repetitions = 3;
    m.Pu = 120;
    // A zero DF counts as not filled in, so the save stops before any fit check.
    m.DF = 0;
    EXPECT_EQ(SaveFootingMainData(state::Project.Path, 1, m), MainSaveStatus::Incomplete);
    m.DF = 150;
    m.H = 50;
    m.A = 89.9f;
    m.B = 110;
    // The dimensions take part in the fit check when the page shows them. Here the column's 40
    // plus H of 50 needs A = 90, so 89.9 is refused.
    m.dimsShown = true;
    EXPECT_EQ(SaveFootingMainData(state::Project.Path, 1, m), MainSaveStatus::NotSuitable);
    EXPECT_EQ(get(1).Repetitions, 1);   // nothing written
    m.A = 90;
    m.eccentric = true;
    m.bearing = 2.25f;
    // Repetitions are stored in 16 bits, so a larger number is held at 32767 instead of wrapping
    // round to a wrong or negative count.
    m.repetitions = 99999;   // more than the record holds
    ASSERT_EQ(SaveFootingMainData(state::Project.Path, 1, m), MainSaveStatus::Saved);
    FootingGroupRecord g = get(1);
    EXPECT_EQ(g.Repetitions, 32767);
    EXPECT_FLOAT_EQ(g.FootingA, 90);
    // The eccentric tick is stored as load type 2.
    EXPECT_EQ(g.LoadType, 2);
    EXPECT_FLOAT_EQ(g.Settings.BearingCapacity, 2.25f);
    EXPECT_EQ(g.DesignedFlag, -1);   // a save changes only what the page shows

    // The combined page is filled without A, B or H and with dimsShown left at its default, and it
    // can still be saved: dimensions that are not shown are not required.
    FootingMainData c;
    c.repetitions = 1;
    c.DF = 150;
    // Equal distances would put both column centres in the same place, so Cx1 must be strictly
    // less than Cx2. Zero is accepted for Cx1, as the next save shows.
    c.Cx1 = 280;
    c.Cx2 = 280;
    EXPECT_EQ(SaveFootingMainData(state::Project.Path, 2, c), MainSaveStatus::Cx1NotBelowCx2);
    c.Cx1 = 0;
    ASSERT_EQ(SaveFootingMainData(state::Project.Path, 2, c), MainSaveStatus::Saved);
    EXPECT_FLOAT_EQ(get(2).Cx2, 280);

    FootingMainData p;
    p.repetitions = 0;
    EXPECT_EQ(SaveFootingMainData(state::Project.Path, 3, p), MainSaveStatus::Incomplete);
    p.repetitions = 2;
    p.d = 70;
    p.A = 1200;
    // The fit is judged before the other pile rules: a cap of 59.9 is also narrower than the pile
    // size 70, yet the answer is NotSuitable and not Incomplete.
    p.B = 59.9f;   // the column's 60 does not fit the cap
    p.dimsShown = true;
    EXPECT_EQ(SaveFootingMainData(state::Project.Path, 3, p), MainSaveStatus::NotSuitable);
    p.B = 65;   // fits, but the pile is wider than the cap
    EXPECT_EQ(SaveFootingMainData(state::Project.Path, 3, p), MainSaveStatus::Incomplete);
    p.B = 80;
    p.H = 90;
    ASSERT_EQ(SaveFootingMainData(state::Project.Path, 3, p), MainSaveStatus::Saved);
    EXPECT_FLOAT_EQ(get(3).FootingB, 80);
    EXPECT_FLOAT_EQ(get(3).FootingH, 90);
}

TEST_F(FootingCommands, CorrectedResultsAreStoredByThePageOfTheType)
{
    FootingGroupRecord iso = Group("ISO", 1), pile = Group("PILE", 3);
    // The third set holds values that differ from those on the page, so an isolated save that
    // wrote all three sets would show up as 99 and 400 in place of 7 and 333.
    iso.BarCounts = {1, 1, 7};
    iso.BarLengths = {1, 1, 333};
    put({iso, pile});
    FootingResultBars b;
    // Bar counts are whole numbers in the record. A half goes to the even neighbour, so 12.5
    // becomes 12 and 13.5 becomes 14; ordinary rounding would give 13 and 14.
    b.count = {12.5f, 13.5f, 99, 8};   // halves to even
    b.diameter = {14, 16, 18, 8};
    b.length = {250, 310.5f, 400, 120};
    b.steel = {2, 1, 1, 2};
    b.spacing = {15, 12, 20, 25};
    ASSERT_TRUE(SaveFootingResults(state::Project.Path, 1, b));
    FootingGroupRecord g = get(1);
    EXPECT_EQ(g.BarCounts, (std::array<int16_t, 3>{12, 14, 7}));   // no third set on the isolated page
    EXPECT_FLOAT_EQ(g.BarLengths[1], 310.5f);
    EXPECT_FLOAT_EQ(g.BarLengths[2], 333);
    EXPECT_EQ(g.BarSteelKind, 2);
    ASSERT_TRUE(SaveFootingResults(state::Project.Path, 2, b));
    g = get(2);
    EXPECT_EQ(g.BarCounts[2], 99);
    EXPECT_EQ(g.BarSteelKind, 1);   // the pile column decides
    // The fourth entry of each page array belongs to the ties and has its own fields in the
    // record, with its own steel kind, apart from the single kind shared by the main bars.
    EXPECT_FLOAT_EQ(g.TieCount, 8);
    EXPECT_EQ(g.TieSteelKind, 2);
    EXPECT_FLOAT_EQ(g.TieSpacing, 25);
}

TEST_F(FootingCommands, TheGroupSettingsCopyIsReadAndWrittenThroughTheGroupRecord)
{
    FootingGroupRecord comb = Group("COMB", 2), zero = Group("ZERO", 0);
    comb.Settings.SettingsFlag = "0";   // never set
    // The load and the bar numbers lie outside the settings copy. They are given values here to
    // show that writing the defaults leaves the rest of the group record as it was.
    comb.Pu = 123;
    comb.BarMarkNos = {4, 5, 6};
    zero.Settings.SettingsFlag = "1";
    put({comb, zero});

    // An unset copy takes the defaults of the calculation code at once (code 2: Fc 160, fy 3500 and 3500).
    FootingGroupSettingsCopy c = LoadFootingGroupSettings(state::Project.Path, 1, 2, 1.75f);
    ASSERT_TRUE(c.found);
    EXPECT_TRUE(c.defaultsWritten);
    EXPECT_FALSE(c.writeFailed);
    EXPECT_EQ(c.type, 2);
    EXPECT_EQ(c.settings.ConcreteFc, 160);
    EXPECT_EQ(c.settings.SteelFy, (std::array<int16_t, 2>{3500, 3500}));
    // The bearing capacity is not taken from the calculation code; it is the value passed in by
    // the caller.
    EXPECT_FLOAT_EQ(c.settings.BearingCapacity, 1.75f);
    FootingGroupRecord g = get(1);
    // The defaults reach the file and the flag is turned on, so the next load finds a set copy and
    // does not write them again.
    EXPECT_EQ(g.Settings.SettingsFlag, "1");
    EXPECT_EQ(g.Settings.ConcreteFc, 160);
    EXPECT_FLOAT_EQ(g.Pu, 123);
    EXPECT_EQ(g.BarMarkNos, (std::array<int16_t, 3>{4, 5, 6}));

    // A set copy is shown as stored; type 0 is the isolated type.
    c = LoadFootingGroupSettings(state::Project.Path, 2, 1, 2.5f);
    ASSERT_TRUE(c.found);
    EXPECT_FALSE(c.defaultsWritten);
    EXPECT_EQ(c.type, 1);
    // Cover 7 is what Group stored. The code and the bearing capacity passed to the load apply
    // only to an unset copy and do not replace a set one.
    EXPECT_FLOAT_EQ(c.settings.SteelCover, 7);

    // Saving edits the copy as the file holds it now; a refusal or a missing group writes nothing.
    g = get(2);
    // Imitates a change made after the settings were loaded. The save must read the record again
    // before it edits the settings; writing back an older copy would lose this load.
    g.Pu = 55;   // written meanwhile by another panel
    ASSERT_TRUE(WriteFootingGroup(state::Project.Path, 2, g));
    EXPECT_EQ(SaveFootingGroupSettings(state::Project.Path, 2, [](structure::FootingSettingsRecord& s) {
                  s.SteelCover = 9;
                  return true;
              }),
              structure::SaveCopyResult::Written);
    // The edit function changes the record and then returns false. The changed copy is thrown
    // away, so the cover read back below is 9 and not 11.
    EXPECT_EQ(SaveFootingGroupSettings(state::Project.Path, 2, [](structure::FootingSettingsRecord& s) {
                  s.SteelCover = 11;
                  return false;
              }),
              structure::SaveCopyResult::Refused);
    g = get(2);
    EXPECT_FLOAT_EQ(g.Settings.SteelCover, 9);
    EXPECT_FLOAT_EQ(g.Pu, 55);
    EXPECT_EQ(g.GroupName.substr(0, 4), "ZERO");
    EXPECT_EQ(SaveFootingGroupSettings(state::Project.Path, 3, [](structure::FootingSettingsRecord&) { return true; }),
              structure::SaveCopyResult::Failed);
    EXPECT_FALSE(LoadFootingGroupSettings(state::Project.Path, 3, 1, 2.5f).found);
    // Saving to and loading from record 3, which does not exist, must not append a group to the
    // file.
    EXPECT_EQ(FootingGroupCount(state::Project.Path), 2);
}

TEST(FootingBarSketches, UBarClosedLoopAndStraightBarWorkedByHand)
{
    FootingGroupRecord g = Group("S", 1);
    g.BarLengths = {250, 310, 0};
    g.FootingB = 200;
    g.FootingA = 180;
    g.FootingH = 47;
    BuildFootingBarSketches(g);
    // U-bar: A = 20, Lk - 2A = 210.
    EXPECT_EQ(g.BarShapePointCounts, (std::array<int16_t, 3>{4, 4, 2}));
    // The points run from the top of one leg, down, along the base and up the other leg. Both legs
    // are part of the bar length, so set 1 has a base of 250 - 40 = 210 and set 2 one of 310 - 40
    // = 270.
    const Points20& u = g.Bar1ShapePoints;
    EXPECT_EQ(u[0], (std::array<float, 2>{0, 20}));
    EXPECT_EQ(u[2], (std::array<float, 2>{210, 0}));
    EXPECT_EQ(u[3], (std::array<float, 2>{210, 20}));
    EXPECT_EQ(g.Bar2ShapePoints[3], (std::array<float, 2>{270, 20}));
    EXPECT_EQ((std::array<int16_t, 4>{g.Bar1ShapeCodes[0], g.Bar1ShapeCodes[1], g.Bar1ShapeCodes[2], g.Bar1ShapeCodes[3]}),
              (std::array<int16_t, 4>{2, 3, 8, 10}));
    EXPECT_EQ(g.Bar1ShapeLabels[0], (std::array<float, 2>{20, 2}));
    EXPECT_EQ(g.Bar1ShapeLabels[1], (std::array<float, 2>{210, 3}));
    // The third set still has two points, but both ends are at zero because its length is zero.
    EXPECT_EQ(g.Bar3ShapePoints[1], (std::array<float, 2>{0, 0}));   // isolated: no third set

    // Closed loop, combined: W - 2c = 186 and 166, H - 2c = 33, h = 5 / sqrt 2.
    g.FootingType = 2;
    // Building again on the same record must replace the U-bar's points, counts, codes and labels.
    // Set 1 now spans FootingB, 200 - 14 = 186, set 2 spans FootingA, 180 - 14 = 166, and the
    // height is 47 - 14 = 33.
    g.Settings.BarShape = {2, 2, 2, 2, 2};
    g.BarLengths[2] = 300;
    BuildFootingBarSketches(g);
    // The two ends of the loop are short tails at 45 degrees, so a length of 5 gives about 3.54 in
    // each direction. The first point is then near (3.54, -8.54) and the last has x near 8.54.
    const double h = 5 / std::sqrt(2.0);
    EXPECT_EQ(g.BarShapePointCounts, (std::array<int16_t, 3>{9, 9, 9}));
    const Points20& p = g.Bar1ShapePoints;
    EXPECT_NEAR(p[0][0], h, 1e-5);
    EXPECT_NEAR(p[0][1], -5 - h, 1e-5);
    EXPECT_EQ(p[3], (std::array<float, 2>{186, 0}));
    EXPECT_EQ(p[4], (std::array<float, 2>{186, -33}));
    EXPECT_EQ(p[5], (std::array<float, 2>{0, -33}));
    EXPECT_NEAR(p[8][0], 5 + h, 1e-5);
    EXPECT_EQ(g.Bar1ShapeCodes[4], 8);
    EXPECT_EQ(g.Bar1ShapeCodes[5], 5);
    EXPECT_EQ(g.Bar1ShapeCodes[7], 4);
    EXPECT_EQ(g.Bar1ShapeLabels[4], (std::array<float, 2>{33, 4}));
    EXPECT_EQ(g.Bar1ShapeLabels[5], (std::array<float, 2>{186, 5}));
    EXPECT_EQ(g.Bar1ShapeLabels[7], (std::array<float, 2>{5, 9}));
    EXPECT_EQ(g.Bar2ShapePoints[3], (std::array<float, 2>{166, 0}));
    EXPECT_EQ(g.Bar3ShapePoints[3], (std::array<float, 2>{290, 0}));   // L3 - 2X

    // Pile: closed loops on the square cap and a straight pile bar.
    g.FootingType = 3;
    g.BarLengths[2] = 1250;
    BuildFootingBarSketches(g);
    // On a pile cap set 2 takes its width from FootingB as well: it is 186, although FootingA is
    // still 180 and gave 166 for the combined footing.
    EXPECT_EQ(g.Bar2ShapePoints[3], (std::array<float, 2>{186, 0}));
    EXPECT_EQ(g.BarShapePointCounts[2], 2);
    // The straight bar is drawn at its full length, with nothing taken off for cover or legs.
    EXPECT_EQ(g.Bar3ShapePoints[1], (std::array<float, 2>{1250, 0}));
    EXPECT_EQ(g.Bar3ShapeCodes[0], 3);
    EXPECT_EQ(g.Bar3ShapeLabels[0], (std::array<float, 2>{1250, 2}));
}

TEST_F(FootingCommands, QuantityRowsMultiplyByRepetitionsRoundLengthsAndNumberTheSets)
{
    // The current sheet is stored in each row and also decides where the bar numbers start, since
    // numbering looks at the bars already on that sheet.
    state::Project.SheetNo = 4;
    FootingGroupRecord iso = Group("ISO", 1), comb = Group("COMB", 2), pile = Group("PILE", 3);
    iso.Repetitions = 3;
    // The third set has a count but no diameter or length. It must give no row and use up no
    // number, so its old mark 77 stays in the record.
    iso.BarCounts = {12, 10, 5};
    iso.BarDiameters = {14, 14, 0};
    iso.BarLengths = {250, 310.5f, 0};
    iso.BarMarkNos = {0, 0, 77};
    iso.BarSteelKind = 2;
    comb.Repetitions = 0;   // counts as 1
    comb.BarCounts = {8, 9, 4};
    comb.BarDiameters = {16, 12, 12};
    comb.BarLengths = {400.3f, 180, 350};
    pile.Repetitions = 2;
    pile.BarCounts = {6, 6, 15};
    pile.BarDiameters = {16, 16, 18};
    // Sets 1 and 2 have counts and diameters but zero length, so the pile group gives rows only
    // for its pile bars and its ties.
    pile.BarLengths = {0, 0, 1200};
    pile.BarSteelKind = 2;
    pile.TieCount = 40;
    pile.TieDiameter = 8;
    pile.TieLength = 157.2f;
    pile.TieSteelKind = 1;
    for (FootingGroupRecord* g : {&iso, &comb, &pile}) g->DesignedFlag = -1;
    put({iso, comb, pile});
    // A beam row with bar 20 on sheet 4 makes the first footing bar 21. Numbering is shared by all
    // the elements on a sheet, not restarted for footings.
    putRow(1, 1, 1, 20, 4);   // the highest bar number in use on the current sheet

    const FootingQuantitiesResult r = SaveFootingGroupsQuantities(state::Project.Path, 1, 3);
    ASSERT_EQ(r.status, FootingQuantitiesStatus::Saved);
    struct Expect {
        int group, bar;
        float quantity, diameter, length;
        int16_t steel;
    };
    // Quantities are the count times the repetitions: 12 x 3 = 36, 15 x 2 = 30 and ties 40 x 2 =
    // 80. Lengths have 0.6 added and are then cut to whole numbers, so 310.5 becomes 311 but 157.2
    // becomes 157. Bar numbers run on from one group to the next without gaps.
    const std::vector<Expect> want = {
        {1, 21, 36, 14, 250, 2}, {1, 22, 30, 14, 311, 2},                            // int(310.5 + 0.6)
        {2, 23, 8, 16, 400, 1},  {2, 24, 9, 12, 180, 1},  {2, 25, 4, 12, 350, 1},   // int(400.3 + 0.6)
        {3, 26, 30, 18, 1200, 2}, {3, 27, 80, 8, 157, 1},                            // ties times 2 as well
    };
    for (int grp = 1; grp <= 3; ++grp) {
        std::vector<Expect> mine;
        for (const Expect& e : want)
            if (e.group == grp) mine.push_back(e);
        const auto rows = rowsOf(grp);
        // The sizes must match before the loop, which indexes both lists with the same counter.
        ASSERT_EQ(rows.size(), mine.size()) << grp;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].MainKey);
            EXPECT_EQ(rows[i].IronIndex, mine[i].bar);
            EXPECT_EQ(rows[i].MainKey, quantities::IronMainKey(3, -10, grp, mine[i].bar, 0));
            EXPECT_FLOAT_EQ(rows[i].Quantity, mine[i].quantity);
            EXPECT_FLOAT_EQ(rows[i].Diameter, mine[i].diameter);
            EXPECT_FLOAT_EQ(rows[i].Length, mine[i].length);
            EXPECT_EQ(rows[i].IronType, mine[i].steel);
            EXPECT_EQ(rows[i].SubBuildNo, 3);
            EXPECT_EQ(rows[i].CielIndex, -10);
            EXPECT_EQ(rows[i].General, 3);
            EXPECT_EQ(rows[i].Shape, 1);
            EXPECT_EQ(rows[i].ShtIndx, 4);
        }
    }
    // The numbers given to the rows are also written back to the group records, so a group and its
    // rows always name the same bars after a successful save.
    EXPECT_EQ(get(1).BarMarkNos, (std::array<int16_t, 3>{21, 22, 77}));   // set 3 keeps its number
    EXPECT_EQ(get(3).BarMarkNos[2], 26);
    EXPECT_EQ(get(3).TieMarkNo, 27);
    EXPECT_EQ(get(1).BarShapePointCounts[0], 4);   // sketches written with the rows
    EXPECT_EQ(rowsOf(1)[0].Description, "ISO");

    // Twice: one set of rows, numbered afresh.
    ASSERT_EQ(SaveFootingGroupsQuantities(state::Project.Path, 1, 1).status, FootingQuantitiesStatus::Saved);
    const auto again = rowsOf(1);
    ASSERT_EQ(again.size(), 2u);
    // Bars up to 27 are in use on the sheet, the last of them by group 3, which this save does not
    // touch. Group 1 therefore gets 28 and 29, not its former 21 and 22.
    EXPECT_EQ(again[0].IronIndex, 28);
}

TEST_F(FootingCommands, ARangeWithAnUndesignedGroupStoresNothing)
{
    FootingGroupRecord a = Group("A", 1), b = Group("B", 1), c = Group("C", 1, '0');
    a.DesignedFlag = -1;
    a.BarLengths = {100, 100, 0};
    a.BarCounts = {5, 5, 0};
    a.BarDiameters = {12, 12, 0};
    c.DesignedFlag = 0;   // a deleted undesigned group does not count
    // The deleted group is placed between the two live ones, so B is record 3. The group number
    // reported below is the record number, not the position among the live groups.
    put({a, c, b});
    const FootingQuantitiesResult r = SaveFootingGroupsQuantities(state::Project.Path, 1, 3);
    EXPECT_EQ(r.status, FootingQuantitiesStatus::NotDesigned);
    EXPECT_EQ(r.group, 3);
    // Group 1 is designed and comes first in the range, yet it has no rows and no bar numbers: the
    // whole range is checked before anything is stored.
    EXPECT_TRUE(rowsOf(1).empty());
    EXPECT_EQ(get(1).BarMarkNos[0], 0);
    EXPECT_EQ(SaveFootingGroupsQuantities(state::Project.Path, 1, 1).status, FootingQuantitiesStatus::Saved);
    EXPECT_EQ(rowsOf(1).size(), 2u);
}

TEST_F(FootingCommands, AFailedWriteKeepsTheOldRowsAndNumbersAndIsReported)
{
    FootingGroupRecord a = Group("A", 1);
    a.DesignedFlag = -1;
    a.BarLengths = {100, 120, 0};
    a.BarCounts = {5, 6, 0};
    a.BarDiameters = {12, 14, 0};
    put({a});
    ASSERT_EQ(SaveFootingGroupsQuantities(state::Project.Path, 1, 1).status, FootingQuantitiesStatus::Saved);
    const auto before = rowsOf(1);
    // Makes every write to the quantities store fail. The hook outlasts the call, so it is cleared
    // straight afterwards, before the checks below and before other tests use the store.
    quantities::SetWriteFailureForTest([](const std::string&) { return true; });
    const FootingQuantitiesResult r = SaveFootingGroupsQuantities(state::Project.Path, 1, 1);
    quantities::SetWriteFailureForTest(nullptr);
    EXPECT_EQ(r.status, FootingQuantitiesStatus::Failed);
    EXPECT_EQ(r.group, 1);
    EXPECT_EQ(rowsOf(1), before);
    // The bar number in the group record still matches the old row. If new numbers were kept after
    // a failed write, the group would name bars that have no rows.
    EXPECT_EQ(get(1).BarMarkNos[0], before[0].IronIndex);
    EXPECT_FALSE(told.empty());
}

TEST_F(FootingCommands, Sqlite3ReadsTheFootingRowsWithTheirFields)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        GTEST_SKIP() << "sqlite3 is not installed (the test script installs it)";
    state::Project.SheetNo = 2;
    FootingGroupRecord pile = Group("PILE P1", 3);
    pile.DesignedFlag = -1;
    pile.Repetitions = 2;
    pile.BarCounts = {6, 6, 15};
    pile.BarDiameters = {16, 16, 18};
    // Set 1 has a length this time and set 2 has none, so the bar numbers must go 1, 2, 3 over set
    // 1, the pile bars and the ties, with no gap for the set left out.
    pile.BarLengths = {240.2f, 0, 1200};
    pile.BarSteelKind = 2;
    pile.TieCount = 40;
    pile.TieDiameter = 8;
    pile.TieLength = 157.5f;
    pile.TieSteelKind = 1;
    put({pile});
    ASSERT_EQ(SaveFootingGroupsQuantities(state::Project.Path, 1, 1).status, FootingQuantitiesStatus::Saved);
    // Closes the program's own hold on the database first, so the separate process reads what is
    // really in the file.
    quantities::CloseIronMdb();
    const outside::ToolRun p = outside::Run(
        QStringLiteral("sqlite3"),
        {QStringLiteral("-batch"), QString::fromStdString(project("Iron.MDB")),
         QStringLiteral("SELECT MAINKEY, BLDCLBEAM, SUBBUILDNO, CIELINDEX, BEAMINDEX, IRONINDEX, GENERAL, QUANTITY, "
                        "IRONTYPE, DIAMETER, LENGTH, SHAPE, SHTINDX, DESCRIPTION FROM SteelQntTable ORDER BY MAINKEY;")},
        {20000, {}, false});
    // Without a successful run there is no output worth comparing, so the test stops here and
    // shows the tool's error text.
    ASSERT_EQ(p.code, 0) << p.err.toStdString();
    // Lengths Int(x + 0.6): 240, 1200, 158; quantities 12, 30 and the ties 80.
    EXPECT_EQ(p.out.toStdString(),
              "03.-10.001.0001.000|03.-10.001|3|-10|1|1|3|12.0|2|16.0|240.0|1|2|PILE P1\n"
              "03.-10.001.0002.000|03.-10.001|3|-10|1|2|3|30.0|2|18.0|1200.0|1|2|PILE P1\n"
              "03.-10.001.0003.000|03.-10.001|3|-10|1|3|3|80.0|1|8.0|158.0|1|2|PILE P1\n");
}

TEST(FootingPictures, EveryLabelLiesWholeInsideThePicture)
{
    if (!QCoreApplication::instance()) {   // fonts need a GUI application, offscreen in the tests
        // QGuiApplication keeps references to argc and argv for as long as it lives, so they are
        // static. The object is not deleted here, and later picture tests in the same process find
        // it through instance().
        static int argc = 1;
        static char name[] = "velqo_engine_tests";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    const std::string path = std::string(VELQO_SOURCE_DIR) + "/data/Pictures/FootingTypes.txt";
    // Labels are drawn in the dimensions' dark red; a label cut by the picture's edge leaves its ink on the edge.
    auto red = [](QRgb c) { return qRed(c) - qGreen(c) > 30 && qRed(c) - qBlue(c) > 30; };
    struct Size {
        int k, w, h;
    };
    // The report's sizes of each picture, the footing window's square and a small one.
    const Size sizes[] = {{1, 213, 273}, {2, 279, 232}, {3, 170, 273}, {6, 170, 274}, {1, 190, 190}, {2, 190, 190},
                          {3, 190, 190}, {6, 190, 190}, {1, 120, 120}, {2, 120, 120}};
    for (const Size& s : sizes) {
        const QImage img = FootingTypePicture(s.k, QSize(s.w, s.h), path);
        // Both counts are needed: ink shows that labels and dimensions were drawn at all, and
        // edgeInk shows whether any of them touches the border.
        int edgeInk = 0, ink = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (!red(img.pixel(x, y))) continue;
                ++ink;
                if (x == 0 || y == 0 || x == img.width() - 1 || y == img.height() - 1) ++edgeInk;
            }
        // A blank picture would also have a clean border, so this check keeps the next one from
        // passing on nothing.
        EXPECT_GT(ink, 50) << s.k << " " << s.w << "x" << s.h;
        EXPECT_EQ(edgeInk, 0) << "picture " << s.k << " at " << s.w << "x" << s.h;
    }
}

// The combined footing's design measures both column centres from the footing's left edge (column 2 fits while
// Cx2 + b2 / 2 <= B): the picture's Cx1 and Cx2 dimensions run from the plan's left edge to each column's centre,
// and the dimension ink on Cx2's row starts at that edge.
TEST(FootingPictures, TheCombinedFootingMeasuresCx1AndCx2FromTheLeftEdgeAsTheDesignDoes)
{
    if (!QCoreApplication::instance()) {   // fonts need a GUI application, offscreen in the tests
        static int argc = 1;
        static char name[] = "velqo_engine_tests";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    const std::string path = std::string(VELQO_SOURCE_DIR) + "/data/Pictures/FootingTypes.txt";
    std::ifstream in(path);
    ASSERT_TRUE(in);
    // Picture 2's plan (the outline below the elevation), its columns and its dimensions, as drawn.
    std::vector<std::vector<double>> planColumns;
    std::vector<double> plan;
    std::map<std::string, std::vector<double>> dims;
    int current = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream ls(line);
        std::string word;
        ls >> word;
        // A PICTURE line sets the number for the lines after it, so a shape belongs to the last
        // heading read.
        if (word == "PICTURE") ls >> current;
        if (current != 2 || (word != "POLY" && word != "FILL" && word != "DIM")) continue;
        std::vector<double> v;
        // The size is tested before the next read. After four numbers of a DIM line a further
        // attempt would meet the label, put the stream in a failed state and leave the label
        // unread.
        for (double x = 0; v.size() < (word == "DIM" ? 4u : 8u) && ls >> x;) v.push_back(x);
        if (word == "DIM") {
            std::string label;
            ls >> label;
            dims[label] = v;
        } else if (v.size() == 8 && v[1] > 40) {
            (word == "POLY" ? plan : (planColumns.emplace_back(), planColumns.back())) = v;
        }
    }
    ASSERT_EQ(plan.size(), 8u);
    ASSERT_EQ(planColumns.size(), 2u);
    // Vectors compare by their first value, here the x of the first corner, so the left column
    // comes first whatever the order in the file.
    std::sort(planColumns.begin(), planColumns.end());
    // Entries 0 and 2 are the x values of the first two corners; for a rectangle drawn along its
    // width their mean is the centre.
    const double left = plan[0], centre1 = (planColumns[0][0] + planColumns[0][2]) / 2,
                 centre2 = (planColumns[1][0] + planColumns[1][2]) / 2;
    // Looking up a missing label with dims[] would add an empty vector and then read past its end,
    // so both labels are confirmed first.
    ASSERT_EQ(dims.count("Cx1"), 1u);
    ASSERT_EQ(dims.count("Cx2"), 1u);
    // A dimension may run either way (its text stands on one side of it).
    auto from = [&](const char* d) { return std::min(dims[d][0], dims[d][2]); };
    auto to = [&](const char* d) { return std::max(dims[d][0], dims[d][2]); };
    EXPECT_DOUBLE_EQ(from("Cx1"), left);
    EXPECT_DOUBLE_EQ(to("Cx1"), centre1);
    EXPECT_DOUBLE_EQ(from("Cx2"), left);
    EXPECT_DOUBLE_EQ(to("Cx2"), centre2);

    // Drawn at 2 pixels a unit: Cx2's line is dimension ink from the left edge to column 2's centre.
    const QImage img = FootingTypePicture(2, QSize(200, 200), path);
    auto red = [](QRgb c) { return qRed(c) - qGreen(c) > 30 && qRed(c) - qBlue(c) > 30; };
    const int y = static_cast<int>(dims["Cx2"][1] * 2);
    // Starts 3 pixels inside the left edge and stops short of the column centre, so the exact
    // pixels at the line's ends do not matter.
    for (int x = static_cast<int>(left * 2) + 3; x < static_cast<int>(centre2 * 2) - 2; ++x)
        EXPECT_TRUE(red(img.pixel(x, y))) << "x " << x;
    // Four pixels left of the plan there must be no dimension ink, which shows that the line
    // starts at the edge and does not merely pass through it.
    EXPECT_FALSE(red(img.pixel(static_cast<int>(left * 2) - 4, y)));
}

TEST(FootingPictures, TheFourUsedPicturesAreDrawnAndTheUnusedOnesStayBlank)
{
    if (!QCoreApplication::instance()) {   // fonts need a GUI application, offscreen in the tests
        static int argc = 1;
        static char name[] = "velqo_engine_tests";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    const std::string path = std::string(VELQO_SOURCE_DIR) + "/data/Pictures/FootingTypes.txt";
    // Counts every pixel that is not pure white, so any ink is noticed, whatever its colour.
    auto inked = [&](int k) {
        const QImage img = FootingTypePicture(k, QSize(120, 120), path);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != qRgb(255, 255, 255)) ++n;
        return n;
    };
    for (int k : {1, 2, 3, 6}) EXPECT_GT(inked(k), 500) << k;
    for (int k : {0, 4, 5, 7}) EXPECT_EQ(inked(k), 0) << k;
    // A missing picture file gives a white image, not a failure. The middle pixel is read, so the
    // image must also have been given its size.
    EXPECT_EQ(FootingTypePicture(1, QSize(50, 50), path + ".missing").pixel(25, 25), qRgb(255, 255, 255));
}
