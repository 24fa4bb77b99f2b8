// The columns table without its window: rows from the file, the save that keeps the beam fields and never
// loses the old file, the copy from another slab, the delete, the loads taken down from chosen slabs, and the
// printout to a print file and to a PDF.
#include "columns_fixture.h"
#include "structure_test_support.h"

#include "sheets/records/SheetRecords.h"
#include "structure/SlabFiles.h"

#include "columns/ColumnsPrint.h"
#include "columns/ColumnsTable.h"
#include "platform/PainterPrinter.h"
#include "quantities/SteelQuantities.h"
#include "shell/Printing.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "tests/engine/outside_tools.h"

#include <QGuiApplication>
#include <QProcess>

using namespace columns;

namespace {

// Each test starts on a project folder with three slabs, writes column, beam, group or sheet files
// into it, runs one operation of the columns table and reads the files back. Slab 1 (GROUND) is
// the current slab, and its column file is the usual target. The expected values therefore rest on
// what is on disk, not on what the table holds in memory.
class ColumnsTableFiles : public ColumnsProject {
protected:
    void SetUp() override
    {
        ColumnsProject::SetUp();
        // Slab numbers follow this order: GROUND is 1, FIRST 2, SECOND 3. The figure beside the
        // name is the height that comes back as the default column length, 320 for GROUND.
        writeSlabs({{"GROUND", 320}, {"FIRST", 300}, {"SECOND", 280}});
    }
    // The third to fifth dimensions are 0, which suits rectangles and circles. A T row needs all
    // five, so its test sets dims itself. The moment keeps the default of ColumnRow.
    static ColumnRow Row(const std::string& name, float shape, float a, float b, float nd = 0)
    {
        ColumnRow r;
        r.name = name;
        r.shape = shape;
        r.length = 300;
        r.nd = nd;
        r.dims = {a, b, 0, 0, 0};
        return r;
    }
    // One steel row of the slab's first column group, as the groups' quantities keep it.
    static void PutGroupSteelRow(int16_t slab)
    {
        quantities::IronStore store(state::Project.Path);
        quantities::SteelRow row;
        // The key is built from the same slab, group and bar numbers as the fields below, so the
        // two must be changed together. The necks' level passes -10 as its slab.
        row.MainKey = quantities::IronMainKey(2, slab, 1, 1, 1);
        row.SubBuildNo = 2;
        row.CielIndex = slab;
        row.BeamIndex = 1;
        row.IronIndex = 1;
        row.Quantity = 4;
        row.Diameter = 16;
        row.Length = 300;
        // A fatal assertion needs a function returning void, and it leaves only this helper: a
        // test that calls it goes on after a failed upsert.
        ASSERT_TRUE(store.upsert(row));
    }
};

TEST_F(ColumnsTableFiles, RowsShowTheLiveRecordsAndDefaultsForTheRest)
{
    ColumnRecord c1 = Column("C1", 2, 40, 0, 55);
    c1.Moment = 1.25f;
    // After the name, shape and two dimensions come Nd, the beam load and the flag; '0' makes the
    // record dead.
    writeColumns(columnsPath(1), {c1, Column("DEAD", 1, 30, 30, 9, 0, '0'), Column("C3", 1, 50, 30, 70)});
    EXPECT_FLOAT_EQ(DefaultColumnLength(0), 320);
    // Rows go by record position, so a dead record still takes its place. Asking for two of the
    // three records gives C1 and a default row, not C1 and C3.
    auto fewer = LoadColumnRows(columnsPath(1), 2, 320);
    ASSERT_EQ(fewer.size(), 2u);
    EXPECT_EQ(fewer[0].name, "C1");
    EXPECT_FLOAT_EQ(fewer[0].shape, 2);
    EXPECT_FLOAT_EQ(fewer[0].nd, 55);
    EXPECT_FLOAT_EQ(fewer[0].moment, 1.25f);
    EXPECT_FLOAT_EQ(fewer[0].dims[0], 40);
    EXPECT_EQ(fewer[1].name, "2");        // the dead record shows the default row
    EXPECT_FLOAT_EQ(fewer[1].length, 320);
    EXPECT_FLOAT_EQ(fewer[1].shape, 1);
    auto more = LoadColumnRows(columnsPath(1), 5, 320);
    // C3 keeps its third place, and rows 4 and 5, past the end of the file, are defaults named by
    // their own numbers.
    ASSERT_EQ(more.size(), 5u);
    EXPECT_EQ(more[2].name, "C3");
    EXPECT_EQ(more[4].name, "5");
    EXPECT_FLOAT_EQ(more[4].dims[0], 0);
}

TEST_F(ColumnsTableFiles, NeckLengthComesFromTheFoundationSettings)
{
    // Argument 1 chooses the necks instead of the slab's columns. Their length is the footing
    // depth and not the slab height, so 320 plays no part here.
    EXPECT_FLOAT_EQ(DefaultColumnLength(1), 200);
    writeFootingDepth(150);
    EXPECT_FLOAT_EQ(DefaultColumnLength(1), 150);
}

TEST_F(ColumnsTableFiles, IncompleteRowsAreFound)
{
    ColumnRow tee = Row("T", 3, 40, 10);
    // The five values are a, b, c, d and e. The T closes because a = 2c + e: 2 x 15 + 10 = 40.
    // Raising a to 45 below breaks just that rule.
    tee.dims = {40, 10, 15, 30, 10};
    ColumnRow badTee = tee;
    badTee.dims[0] = 45;
    struct Case {
        const char* what;
        ColumnRow row;
        bool complete;
    };
    ColumnRow noLength = Row("C", 1, 30, 30);
    noLength.length = 0;
    for (const Case& c : {Case{"complete rectangle", Row("C", 1, 30, 30), true}, Case{"blank name", Row("  ", 1, 30, 30), false},
                          Case{"shape 0", Row("C", 0, 30, 30), false}, Case{"length 0", noLength, false},
                          Case{"rectangle without b", Row("C", 1, 30, 0), false}, Case{"circle", Row("C", 2, 40, 0), true},
                          Case{"tee a = 2c + e", tee, true}, Case{"tee a ≠ 2c + e", badTee, false}}) {
        // A complete row stands first so that the answer shows its numbering: rows count from 1,
        // the faulty second row gives 2, and 0 means that none is incomplete.
        std::vector<ColumnRow> rows{Row("OK", 1, 30, 30), c.row};
        EXPECT_EQ(FirstIncompleteRow(rows), c.complete ? 0 : 2) << c.what;
    }
}

TEST_F(ColumnsTableFiles, SaveKeepsTheBeamFieldsAndTheSpares)
{
    ColumnRecord c1 = Column("C1", 1, 40, 30, 55, 50);
    // A table row has no place for the beam count, beam loads, beam numbers or spares. A save can
    // keep them only by taking them over from the record already in the file.
    c1.BeamCount = 2;
    c1.BeamLoads = {20, 30};
    c1.BeamNumbers = {3, 7};
    c1.Spare1 = 77;
    c1.Spare4[5] = 1.5f;
    writeColumns(columnsPath(1), {c1, Column("C2", 1, 40, 30, 10, 10), Column("C3", 1, 40, 30, 10, 10)});
    // Two rows (the third record is dropped), the first one renamed, and no third: fewer rows than the file.
    std::vector<ColumnRow> rows{Row("C1x", 1, 45, 30, 60), Row("C2", 1, 40, 30, 12)};
    // The old record is found by its position and not by its name: the renamed C1x still gets the
    // beam fields of C1.
    ASSERT_TRUE(SaveColumnRows(columnsPath(1), rows));
    auto cols = columnsOf(columnsPath(1));
    ASSERT_EQ(cols.size(), 2u);
    // Names are stored padded with blanks to ten characters.
    EXPECT_EQ(cols[0].ColumnName, "C1x       ");
    EXPECT_FLOAT_EQ(cols[0].DimA, 45);
    EXPECT_FLOAT_EQ(cols[0].Nd, 60);
    // The typed Nd went from 55 to 60, while the beam load stays at 50, because it is not a column
    // of the table.
    EXPECT_FLOAT_EQ(cols[0].BeamsLoad, 50);
    EXPECT_EQ(cols[0].BeamCount, 2);
    EXPECT_FLOAT_EQ(cols[0].BeamLoads[1], 30);
    EXPECT_EQ(cols[0].BeamNumbers[1], 7);
    EXPECT_EQ(cols[0].Spare1, 77);
    EXPECT_FLOAT_EQ(cols[0].Spare4[5], 1.5f);
    EXPECT_FALSE(platform::FileExists(project("TMPFIL")));
    // More rows than the file: the new records carry no beam load.
    rows.push_back(Row("NEW", 2, 50, 0, 33));
    // The file now holds two records, so the third row has no old record to draw on. The dropped
    // C3 had a beam load of 10, and the 0 expected below shows that it does not come back.
    ASSERT_TRUE(SaveColumnRows(columnsPath(1), rows));
    cols = columnsOf(columnsPath(1));
    ASSERT_EQ(cols.size(), 3u);
    EXPECT_TRUE(cols[2].isLive());
    EXPECT_FLOAT_EQ(cols[2].BeamsLoad, 0);
    EXPECT_EQ(cols[2].BeamCount, 0);
    EXPECT_FLOAT_EQ(cols[2].Nd, 33);
}

TEST_F(ColumnsTableFiles, ASaveThatFailsAtTheRenameKeepsTheOldFile)
{
    writeColumns(columnsPath(1), {Column("C1", 1, 40, 30, 55, 50)});
    const std::string before = readFile(columnsPath(1));
    // The rename is the last step that puts the scratch file in place of the old one. Making it
    // fail tests the moment when the new data is written but not yet in use.
    ColumnFileRenamer() = [](const std::string&, const std::string&) { return false; };
    bool saved = SaveColumnRows(columnsPath(1), {Row("C9", 1, 45, 30, 60)});
    // The renamer is shared by later saves in the same process, so the real one is put back before
    // the results are checked.
    ColumnFileRenamer() = [](const std::string& a, const std::string& b) { return platform::RenameFile(a, b); };
    EXPECT_FALSE(saved);
    EXPECT_EQ(readFile(columnsPath(1)), before);
    EXPECT_FALSE(platform::FileExists(project("TMPFIL")));
}

TEST_F(ColumnsTableFiles, CopyFromAnotherSlabReplacesTheColumnsAndTheirGroups)
{
    // A1 is dead in the source slab. It is chosen below all the same, and its copy must come out
    // live.
    writeColumns(columnsPath(2), {Column("A1", 1, 40, 30, 5, 5, '0'), Column("A2", 1, 45, 30, 6, 6), Column("A3", 2, 50, 0, 7, 7)});
    writeColumns(columnsPath(1), {Column("OLD", 1, 40, 30)});
    writeRecords(project("COLSGRP.1"), 2857, {ColumnGroupRecord().toRecord()});
    PutGroupSteelRow(1);
    int written = 0;
    // Slab names are compared without regard to letter case, so "ground" is the current slab and
    // is refused as a source for its own columns.
    EXPECT_EQ(CopyColumnsFromSlab("ground", 1, {1}, 0, written), CopyResult::SameSlab);
    EXPECT_EQ(CopyColumnsFromSlab("FIRST", 2, {}, 0, written), CopyResult::NothingChosen);
    EXPECT_EQ(columnsOf(columnsPath(1)).at(0).key(), "OLD");
    // Trailing blanks in the slab name do not matter. The chosen numbers are record positions
    // counted from 1, so {1, 3} takes A1 and A3 and leaves A2 out.
    ASSERT_EQ(CopyColumnsFromSlab("FIRST               ", 2, {1, 3}, 0, written), CopyResult::Copied);
    EXPECT_EQ(written, 2);
    auto cols = columnsOf(columnsPath(1));
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[0].key(), "A1");
    EXPECT_TRUE(cols[0].isLive());
    EXPECT_EQ(cols[1].key(), "A3");
    EXPECT_FLOAT_EQ(cols[1].BeamsLoad, 7);
    EXPECT_FALSE(platform::FileExists(project("COLSGRP.1")));
    // The steel rows of the old groups go with the group file; otherwise the quantities would
    // count steel for groups that no longer exist.
    EXPECT_EQ(quantities::IronStore(state::Project.Path).rowCount(), 0);
    // The necks may be copied from the current slab itself.
    EXPECT_EQ(CopyColumnsFromSlab("GROUND", 1, {2}, 1, written), CopyResult::Copied);
    // After the copy above the current slab holds A1 and A3, so its record 2 is A3. Source and
    // target are different files here, which is why the same slab is allowed.
    EXPECT_EQ(columnsOf(necksPath()).at(0).key(), "A3");
}

// A copy that cannot be put in place (a folder where the scratch file TMPFIL goes) is refused as a failed write
// and leaves the level's columns, groups, quantity rows and placed sections as they were, on either level.
TEST_F(ColumnsTableFiles, ACopyThatCannotBeWrittenLeavesTheLevelAsItWas)
{
    writeColumns(columnsPath(2), {Column("A1", 1, 40, 30, 5, 5), Column("A2", 1, 45, 30, 6, 6)});
    struct Level {
        int16_t necks;
        std::string columns, groups;
        int16_t slab, sheetKind;
    };
    // The two levels differ in their column file, their group file, the slab number of their steel
    // rows and the kind of their placed sections: 1 and 16 for the slab's columns, -10 and 18 for
    // the necks.
    for (const Level& l : {Level{0, columnsPath(1), project("COLSGRP.1"), 1, 16},
                           Level{1, necksPath(), project("FCOLSGRP.DAT"), -10, 18}}) {
        SCOPED_TRACE(l.necks);
        writeColumns(l.columns, {Column("OLD", 1, 40, 30)});
        writeRecords(l.groups, 2857, {ColumnGroupRecord().toRecord()});
        // The first record of a sheet file is not an item, so a blank one goes before the placed
        // section.
        writeRecords(project("S1.Sht"), sheets::records::SheetItemRecordLength,
                     {platform::Record(sheets::records::SheetItemRecordLength), PlacedItem(l.sheetKind, "Gr-C1", "GROUND")});
        PutGroupSteelRow(l.slab);
        const std::string columnsBefore = readFile(l.columns), groupsBefore = readFile(l.groups),
                          sheetBefore = readFile(project("S1.Sht"));
        // The folder holds a subfolder because an empty one could be cleared by a plain remove,
        // and the write would then succeed.
        std::filesystem::create_directories(project("TMPFIL/KEEP"));
        int written = 0;
        EXPECT_EQ(CopyColumnsFromSlab("FIRST", 2, {1, 2}, l.necks, written), CopyResult::WriteFailed);
        EXPECT_EQ(written, 0);
        EXPECT_EQ(readFile(l.columns), columnsBefore);
        EXPECT_EQ(readFile(l.groups), groupsBefore);
        EXPECT_EQ(readFile(project("S1.Sht")), sheetBefore);
        // One row is right on both passes: the successful copy at the end of the first pass
        // removes its row before the second adds its own.
        EXPECT_EQ(quantities::IronStore(state::Project.Path).rowCount(), 1);
        // With the folder gone the same copy replaces the columns and drops what hung on the old groups.
        std::filesystem::remove_all(project("TMPFIL"));
        ASSERT_EQ(CopyColumnsFromSlab("FIRST", 2, {1, 2}, l.necks, written), CopyResult::Copied);
        EXPECT_EQ(written, 2);
        EXPECT_EQ(columnsOf(l.columns).at(1).key(), "A2");
        EXPECT_FALSE(platform::FileExists(l.groups));
        EXPECT_EQ(quantities::IronStore(state::Project.Path).rowCount(), 0);
        // The sheet file stays, but the section placed from the old groups is marked deleted in
        // it, so its bytes differ.
        EXPECT_NE(readFile(project("S1.Sht")), sheetBefore);
    }
}

TEST_F(ColumnsTableFiles, DeleteAndPrepareFromBeamsRemoveTheGroupsToo)
{
    writeColumns(columnsPath(1), {Column("OLD", 1, 40, 30)});
    writeRecords(project("COLSGRP.1"), 2857, {ColumnGroupRecord().toRecord()});
    // The joint's two loads, 3000 and 2000, give the Nd of 5 expected below: their sum divided by
    // a thousand.
    writeBeams(1, {Beam({{"C1", 3000, 2000, 30}})});
    // Placed sections of this slab's groups (16) and of the necks (18) on two sheets, and one of another slab.
    for (const char* sheet : {"S1.Sht", "S2.Sht"})
        writeRecords(project(sheet), sheets::records::SheetItemRecordLength,
                     {platform::Record(sheets::records::SheetItemRecordLength), PlacedItem(16, "Gr-C1", "GROUND"),
                      PlacedItem(18, "Gr-C1", "GROUND"), PlacedItem(16, "Gr-C1", "FIRST")});
    auto flags = [&](const char* sheet) {
        std::string out;
        auto recs = structure::ReadRecordFile(project(sheet), sheets::records::SheetItemRecordLength);
        // One character per item, in file order and without the first record: '1' is live, '0'
        // deleted. The order is this slab's group, the neck's group, the other slab's group.
        for (std::size_t i = 1; i < recs.size(); ++i) out += recs[i].flag();
        return out;
    };
    columns::TransferResult r = PrepareColumnsFromBeams();
    EXPECT_EQ(flags("S1.Sht"), "011");
    EXPECT_EQ(flags("S2.Sht"), "011");
    EXPECT_EQ(r.status, columns::TransferStatus::Done);
    auto cols = columnsOf(columnsPath(1));
    ASSERT_EQ(cols.size(), 1u);
    EXPECT_EQ(cols[0].key(), "C1");
    EXPECT_FLOAT_EQ(cols[0].Nd, 5);
    EXPECT_FALSE(platform::FileExists(project("COLSGRP.1")));
    writeRecords(project("FCOLSGRP.DAT"), 2857, {ColumnGroupRecord().toRecord()});
    writeColumns(necksPath(), {Column("N", 1, 40, 30)});
    DeleteLevelColumns(1);
    // Deleting the necks now clears the second flag as well. The section of slab FIRST stays live
    // on both sheets.
    EXPECT_EQ(flags("S1.Sht"), "001");
    EXPECT_EQ(flags("S2.Sht"), "001");
    EXPECT_FALSE(platform::FileExists(necksPath()));
    EXPECT_FALSE(platform::FileExists(project("FCOLSGRP.DAT")));
    EXPECT_TRUE(platform::FileExists(columnsPath(1)));
}

TEST_F(ColumnsTableFiles, LoadsDownAddTheBeamLoadsOfTheChosenSlabs)
{
    ColumnRecord unnamed = Column("  ", 1, 40, 40, 42, 3);
    writeColumns(columnsPath(1), {Column("C1", 1, 40, 40, 999, 10), Column("c2 ", 1, 40, 40, 0, 4), unnamed});
    // This slab has a dead C1, a live " c1" and a second live C1. The sum of 60 takes 20 from it:
    // the dead record is passed over, blanks and case are ignored, and only the first live match
    // counts, not the 1000.
    writeColumns(columnsPath(2), {Column("C1", 1, 40, 40, 500, 0, '0'), Column(" c1", 1, 40, 40, 500, 20),
                                  Column("C1", 1, 40, 40, 500, 1000)});
    writeColumns(columnsPath(3), {Column("C1", 1, 40, 40, 0, 30), Column("C2", 1, 40, 40, 0, 6)});
    // The second run must give the same sums. Nd is built afresh from the beam loads, so the Nd
    // written by the first run is not added again.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(TakeLoadsDown({2, 3}), 2);
        auto cols = columnsOf(columnsPath(1));
        EXPECT_FLOAT_EQ(cols[0].Nd, 60);   // 10 + 20 + 30; the typed 999 is replaced
        EXPECT_FLOAT_EQ(cols[1].Nd, 10);   // 4 + 6
        EXPECT_FLOAT_EQ(cols[2].Nd, 42);   // no name: kept
    }
    EXPECT_EQ(TakeLoadsDown({3}), 2);
    // The current slab's own beam load is part of the sum though it is not in the list: 10 + 30 =
    // 40.
    EXPECT_FLOAT_EQ(columnsOf(columnsPath(1))[0].Nd, 40);
    // The list leaves the current slab out.
    auto slabs = LoadsDownSlabs();
    ASSERT_EQ(slabs.size(), 2u);
    EXPECT_EQ(slabs[0].recordNo, 2);
    // Name and description are each filled to 20 characters and the height to 8, with two blanks
    // between the parts.
    EXPECT_EQ(slabs[0].line, "FIRST" + std::string(15 + 2, ' ') + "Floor FIRST" + std::string(9 + 2, ' ') + " 300    " + "  " + " 1      ");
}

TEST_F(ColumnsTableFiles, CopyPanelLinesHaveTheirWidths)
{
    writeColumns(columnsPath(2), {Column("LONGNAME12", 1, 40, 30, 5, 12.5f)});
    auto slabs = CopyPanelSlabs();
    // This list keeps the current slab, unlike the one for the loads, since the necks may be
    // copied from it.
    ASSERT_EQ(slabs.size(), 3u);
    EXPECT_EQ(slabs[1].line, "FIRST" + std::string(15, ' ') + "   " + "Floor FIRST" + std::string(19, ' ') + "   " + " 300    ");
    auto lines = CopyPanelColumnLines(2);
    ASSERT_EQ(lines.size(), 1u);
    // name 8, then each after a blank: " 1 " (3), " 300 " (5), " 12.5 " (6), " 40 " ... (4 each)
    EXPECT_EQ(lines[0], "LONGNAME" " " " 1 " " " " 300 " " " " 12.5 " " " " 40 " " " " 30 " " " " 0  " " " " 0  " " " " 0  ");
}

// A table printer that keeps what it is asked to print.
class RecordingTablePrinter : public tables::TablePrinter {
public:
    int PrintPageHeader(const std::string& title) override
    {
        lines.push_back("[head " + title + "]");
        // The number of lines the heading has used, from which the caller reckons when the page is
        // full.
        return 8;
    }
    void SetPrinterFontStyle(int style) override { lines.push_back("[style " + std::to_string(style) + "]"); }
    void PrintLine(const std::string& text) override { lines.push_back(text); }
    void StartPrinterPage() override { lines.push_back("[page]"); }
    void EndPrinterDoc() override { lines.push_back("[end]"); }
    int LinesPerPage() const override { return perPage; }
    std::vector<std::string> lines;
    int perPage = 60;
};

ColumnsPrintTexts Texts(int16_t necks)
{
    std::vector<std::string> p(25);
    p[1] = "COLUMNS";
    // A tag such as @1: opens a cell, and the text up to the next tag sets its width. "Name   " is
    // 7 wide, so LONGNAME12 prints as LONGNA and a blank. A print file keeps the tags, while the
    // printer's lines come without them.
    p[6] = "@0:No @1:Name   @2:Sh@3:Length @4:Nd       @5:Moment @6:a     @7:b     @8:c     @9:d     @10:e     @11:";
    p[7] = "";
    p[8] = "@0:-- @1:------ @2:--@3:------ @4:-------- @5:------ @6:----- @7:----- @8:----- @9:----- @10:----- @11:";
    return ColumnsPrintHead(necks, p);
}

TEST_F(ColumnsTableFiles, PrintFileCarriesTaggedCellsUnderTheHeadLines)
{
    ColumnRecord c1 = Column("LONGNAME12", 1, 40, 30, 55.25f);
    c1.Moment = 3.5f;
    c1.Length = 320;
    // The dead X is left out, but the numbers printed are record positions, so the rows read 1 and
    // 3.
    writeColumns(columnsPath(1), {c1, Column("X", 1, 30, 30, 1, 0, '0'), Column("C3", 2, 50, 0, 7)});
    std::string path = PrintColumnsToFile(columnsPath(1), Texts(0), state::Project.Path, "USER", false);
    ASSERT_FALSE(path.empty());
    std::string text = readFile(path);
    const std::string expected =
        "\r\n" + std::string(30, ' ') + "COLUMNS\r\n\r\n" +
        "@0:No @1:Name   @2:Sh@3:Length @4:Nd       @5:Moment @6:a     @7:b     @8:c     @9:d     @10:e     @11:\r\n"
        "@0:-- @1:------ @2:--@3:------ @4:-------- @5:------ @6:----- @7:----- @8:----- @9:----- @10:----- @11:\r\n"
        "@0: 1 @1:LONGNA @2:1 @3: 320.0 @4:   55.25 @5:  3.50 @6: 40.0 @7: 30.0 @8:  0.0 @9:  0.0 @10:  0.0 @11:\r\n"
        "@0: 3 @1:C3     @2:2 @3: 300.0 @4:    7.00 @5:  0.00 @6: 50.0 @7:  0.0 @8:  0.0 @9:  0.0 @10:  0.0 @11:\r\n";
    EXPECT_EQ(text, expected);
    // The cells match the head line's columns: each cell as wide as the text between its two tags.
    // The necks' title starts with the foundation prompt.
    state::Prompts.Global[22] = " Foundation ";
    EXPECT_EQ(Texts(1).title, " Foundation COLUMNS");
    // A name that leaves the project folder, and an empty file, print nothing.
    EXPECT_TRUE(PrintColumnsToFile(columnsPath(1), Texts(0), state::Project.Path, "../USER", false).empty());
    writeColumns(columnsPath(2), {});
    EXPECT_TRUE(PrintColumnsToFile(columnsPath(2), Texts(0), state::Project.Path, "USER2", false).empty());
    // With no column to print, the file is not even created.
    EXPECT_FALSE(platform::FileExists(project("USER2")));
}

TEST_F(ColumnsTableFiles, PrinterPagesRepeatTheHeadBlock)
{
    std::vector<ColumnRecord> cols;
    for (int i = 1; i <= 5; ++i) cols.push_back(Column("C" + std::to_string(i), 1, 30, 30, 10));
    writeColumns(columnsPath(1), cols);
    RecordingTablePrinter printer;
    printer.perPage = 11;   // head 8 lines, then 3 rows
    ASSERT_TRUE(PrintColumnsToPrinter(columnsPath(1), Texts(0), printer));
    std::vector<std::string> expectHead{"[head COLUMNS]", "[style 7]", "",
                                        "No Name   ShLength Nd       Moment a     b     c     d     e     ",
                                        "-- ------ -------- -------- ------ ----- ----- ----- ----- ----- ",
                                        "[style 8]"};
    ASSERT_GE(printer.lines.size(), 16u);
    for (std::size_t i = 0; i < expectHead.size(); ++i) EXPECT_EQ(printer.lines[i], expectHead[i]) << i;
    EXPECT_EQ(printer.lines[6].substr(0, 9), " 1 C1    ");
    // Entries 0 to 5 are the head block and 6 to 8 the first three rows, so the break falls at 9.
    // The block's six entries then fill 10 to 15, and row 4 stands at 16.
    EXPECT_EQ(printer.lines[9], "[page]");
    EXPECT_EQ(printer.lines[10], "[head COLUMNS]");
    EXPECT_EQ(printer.lines[16].substr(0, 9), " 4 C4    ");
    EXPECT_EQ(printer.lines.back(), "[end]");
    writeColumns(columnsPath(2), {});
    RecordingTablePrinter none;
    EXPECT_FALSE(PrintColumnsToPrinter(columnsPath(2), Texts(0), none));
    // An empty table must not touch the printer at all: no heading, and no end of document.
    EXPECT_TRUE(none.lines.empty());
}

// The printing services' printer behind the table printer interface, on a PDF file.
class PdfTablePrinter : public tables::TablePrinter {
public:
    explicit PdfTablePrinter(const std::string& path) : pdf(path) {}
    int PrintPageHeader(const std::string& title) override
    {
        // The heading service takes this count by reference and leaves in it the lines it used.
        int16_t lines = 0;
        shell::PrintPageHeader(pdf, lines, 0, state::Project.TitleLines[1], state::Project.HeaderLines[1], state::Project.HeaderLines[2],
                          state::Project.HeaderLines[3], title, state::Settings.DateOrder);
        return lines;
    }
    void SetPrinterFontStyle(int style) override { shell::SetPrinterFontStyle(pdf, static_cast<int16_t>(style)); }
    void PrintLine(const std::string& text) override { pdf.printLine(text); }
    void StartPrinterPage() override { shell::StartPrinterPage(pdf); }
    void EndPrinterDoc() override { shell::EndPrinterDoc(pdf); }
    int LinesPerPage() const override { return shell::PrintLinesPerPage; }
    platform::PdfPrinter pdf;
};

TEST_F(ColumnsTableFiles, PrintedToAPdfEveryColumnNameCanBeReadBack)
{
    // Qt needs an application object before it can draw text, and a process may have only one. It
    // keeps references to argc and argv, so they are static, and the object is left alive for
    // later tests.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "velqo_engine_tests";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    std::vector<ColumnRecord> cols;
    for (int i = 1; i <= 12; ++i) cols.push_back(Column("K" + std::to_string(i * 7), 1, 30, 30, 10.0f * i));
    writeColumns(columnsPath(1), cols);
    const std::string pdfPath = project("columns.pdf");
    {
        // The printer lives in a block of its own so that it is destroyed before the PDF is read
        // back.
        PdfTablePrinter printer(pdfPath);
        ASSERT_TRUE(PrintColumnsToPrinter(columnsPath(1), Texts(0), printer));
    }
    const QString text = outside::OutputOf("pdftotext", {"-layout", QString::fromStdString(pdfPath), "-"});
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains("COLUMNS"));
    EXPECT_TRUE(text.contains("Length"));
    // The names run from K7 to K84 in steps of 7. The blank after the number matters: without it
    // K7 would also be found in K70 and K77.
    for (int i = 1; i <= 12; ++i) EXPECT_TRUE(text.contains(QString("K%1 ").arg(i * 7))) << i;
    // The Nd of the last row, 10 x 12, with its two decimals.
    EXPECT_TRUE(text.contains("120.00"));
}

} // namespace
