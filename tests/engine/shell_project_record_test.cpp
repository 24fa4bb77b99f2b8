// The project's general record GEN.CST and the current sheet it names.
#include "shell_fixture.h"
#include "sheets/records/SheetIndexRecord.h"
#include "sheets/CurrentSheet.h"
#include "app/ProjectCommands.h"
#include "app/ProjectRecord.h"
#include "app/Startup.h"
#include "drawing/DrawingGlobals.h"
#include "platform/Text.h"
#include "state/Project.h"

#include <filesystem>

using app::ProjectData;
using app::ReadProjectData;
using app::RefreshProjectData;
using app::WriteProjectData;
using sheets::LoadSheetRecord;
using sheets::records::SheetIndexRecord;

namespace fs = std::filesystem;

namespace {

// Puts project records on disk and clears the shared sheet view before each test. Reading a record
// with 0 as its last argument also changes the program-wide slab and sheet, so the tests check
// state::Project as well as the returned data.
class GeneralRecord : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        // The sheet view is a program-wide object, so a window or size left by an earlier test
        // would otherwise still be there.
        drawing::SheetView.window = {};
        drawing::SheetView.sheetSize = {};
    }

    // A hand-built live record with a known value in every field and text padding as a user leaves it.
    static platform::Record Fixture()
    {
        // The fields follow each other without gaps: the flag at 0, eight titles from 6 to 246,
        // two dates to 266, three header lines to 356, two short texts to 380, eight window values
        // to 412, the data source to 511, and so on to the sheet name at 601, which ends the
        // record at 611.
        platform::Record r(611);
        for (std::size_t k = 0; k < 8; ++k) r.setText(6 + 30 * k, 30, ""); // blank-padded, as written
        for (std::size_t k = 0; k < 3; ++k) r.setText(266 + 30 * k, 30, "");
        r.setFlag('1');
        r.setI16(1, 2);
        r.setText(3, 3, "EUR");
        // The leading blanks are deliberate. Titles must keep them, while the data source and the
        // slab name below must lose theirs when read.
        r.setText(6, 30, "  Tower A");
        r.setText(36, 30, "Second title");
        r.setText(216, 30, "Eighth title");
        r.setText(246, 10, "01-02-2003");
        r.setText(256, 10, "04-05-2006");
        r.setText(266, 30, "Header one");
        r.setText(326, 30, "Header three");
        r.setText(356, 12, "short 1");
        r.setText(368, 12, "short 2");
        // Eight different values, 10 to 80, so that a shifted or swapped window field shows up.
        for (std::size_t k = 0; k < 8; ++k) r.setF32(380 + 4 * k, 10.0f * static_cast<float>(k + 1));
        r.setText(412, 99, "  /Projects/Default.prj  ");
        r.setI16(511, 1);
        r.setText(513, 30, "Report line");
        r.setI16(543, 17);
        r.setText(545, 30, "Report note");
        r.setF32(575, 2.75f);
        r.setText(579, 20, "  ROOF");
        r.setI16(599, 3);
        r.setText(601, 10, "Plan ");
        return r;
    }
    // The file holds this one record and nothing else.
    void writeFixture(const platform::Record& r) const { writeRecords(project("GEN.CST"), 611, {r}); }
};

} // namespace

TEST_F(GeneralRecord, ReadsEveryFieldAtItsOffset)
{
    writeFixture(Fixture());
    ProjectData d;
    int16_t found = 0;
    // The last argument 0 also makes the stored slab and sheet current. They go to state::Project
    // and not into the returned data, which is why they are checked separately below.
    ReadProjectData(found, state::Project.Path, d, 0);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(d.UnitSystem, 2);
    EXPECT_EQ(d.ProjectCurrency, "EUR");
    EXPECT_EQ(d.ProjectTitleLines[1], "  Tower A"); // leading blanks stay, trailing ones go
    EXPECT_EQ(d.ProjectTitleLines[2], "Second title");
    EXPECT_EQ(d.ProjectTitleLines[3], "");
    EXPECT_EQ(d.ProjectTitleLines[8], "Eighth title");
    EXPECT_EQ(d.ProjectDates[2], "04-05-2006");
    EXPECT_EQ(d.ProjectHeaderLines[3], "Header three");
    EXPECT_EQ(d.ProjectShortTexts[2], "short 2");
    EXPECT_FLOAT_EQ(d.ViewWindow[1], 10.0f);
    // The array is counted from 1, so element 8 comes from offset 380 + 4 x 7 = 408.
    EXPECT_FLOAT_EQ(d.ViewWindow[8], 80.0f);
    EXPECT_EQ(d.ProjectDataSource, "/Projects/Default.prj"); // trimmed, letter case kept
    EXPECT_EQ(d.BarMarkNumbering, 1);
    EXPECT_EQ(d.ProjectReportLine, "Report line");
    EXPECT_EQ(d.ProjectReportNumber, 17);
    EXPECT_EQ(d.ProjectReportNote, "Report note");
    EXPECT_FLOAT_EQ(d.SoilBearingCapacity, 2.75f);
    EXPECT_EQ(state::Project.SlabName, "ROOF");
    EXPECT_EQ(state::Project.SlabNo, 3);
    EXPECT_EQ(state::Project.SheetName, "Plan");
    EXPECT_EQ(state::Project.SheetNo, 1); // Plan was added to the sheet index
}

TEST_F(GeneralRecord, KeepingSlabAndSheetChangesNoCurrentValue)
{
    writeFixture(Fixture());
    // These values differ from the ROOF and Plan of the record, so taking over the stored ones
    // would be noticed.
    state::Project.SlabName = "GROUND";
    state::Project.SlabNo = 1;
    state::Project.SheetName = "Sheet7";
    state::Project.SheetNo = 7;
    ProjectData d;
    int16_t found = 0;
    // With 1 the read fills the data but leaves the current slab and sheet alone. The stored sheet
    // is not looked up either, so no index file appears.
    ReadProjectData(found, state::Project.Path, d, 1);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(state::Project.SlabName, "GROUND");
    EXPECT_EQ(state::Project.SlabNo, 1);
    EXPECT_EQ(state::Project.SheetName, "Sheet7");
    EXPECT_EQ(state::Project.SheetNo, 7);
    EXPECT_FALSE(fs::exists(project("Sheets.dat")));
}

TEST_F(GeneralRecord, NoRecordLeavesTheReceiversAlone)
{
    ProjectData d;
    d.ProjectCurrency = "keep";
    d.ProjectDataSource = "  /Other/Source.prj ";
    state::Project.SheetName = "";
    // Starts at 1 so that the 0 below must come from the read.
    int16_t found = 1;
    ReadProjectData(found, state::Project.Path, d, 0);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(d.ProjectCurrency, "keep");
    // The data source is trimmed even when no record is found. It is the one field of the receiver
    // that this read is seen to change.
    EXPECT_EQ(d.ProjectDataSource, "/Other/Source.prj");
    EXPECT_FALSE(fs::exists(project("GEN.CST")));   // reading never writes: no empty file is made
    EXPECT_EQ(state::Project.SheetName, "Sheet1");

    // A record that is not live reads like no record.
    platform::Record dead = Fixture();
    dead.setFlag('0');
    writeFixture(dead);
    ReadProjectData(found, state::Project.Path, d, 1);
    EXPECT_EQ(found, 0);
    // The record on disk says EUR, so "keep" shows that the flag is tested before any field is
    // handed over.
    EXPECT_EQ(d.ProjectCurrency, "keep");
}

TEST_F(GeneralRecord, BlankSheetNameBecomesSheet1AndTheRecordStaysAsStored)
{
    platform::Record r = Fixture();
    r.setText(601, 10, "");
    writeFixture(r);
    // The whole file is kept as bytes, so any write to it during the read would show, not just a
    // changed sheet name.
    const std::string stored = readFile(project("GEN.CST"));
    ProjectData d;
    int16_t found = 0;
    ReadProjectData(found, state::Project.Path, d, 0);
    EXPECT_EQ(state::Project.SheetName, "Sheet1");
    // Reading never writes: the record keeps its blank name until the project data are saved.
    EXPECT_EQ(readFile(project("GEN.CST")), stored);
}

// A damaged record naming a sheet no file can have makes no sheet current, and the index gets no entry that no
// command could open or delete.
TEST_F(GeneralRecord, AStoredSheetNameThatCannotNameAFileMakesNoSheetCurrent)
{
    // A valid entry gives the index some content, so the comparison covers both an added entry and
    // a damaged existing one.
    SheetIndexRecord plan;
    plan.Flag = '1';
    plan.Name = "Plan";
    // Both kinds of slash, a colon and the parent folder name: each is refused as a sheet name.
    for (const char* name : {"a/b", "x:", "..", "a\\b"}) {
        SCOPED_TRACE(name);
        platform::Record r = Fixture();
        r.setText(601, 10, name);
        writeFixture(r);
        writeRecords(project("Sheets.dat"), 267, {plan.toRecord()});
        const std::string index = readFile(project("Sheets.dat"));
        ProjectData d;
        int16_t found = 0;
        ReadProjectData(found, state::Project.Path, d, 0);
        // The record itself still counts as found, because a bad sheet name does not spoil its
        // other fields.
        EXPECT_EQ(found, 1);
        EXPECT_EQ(state::Project.SheetName, "");
        EXPECT_EQ(readFile(project("Sheets.dat")), index);
        // Nor is one added when such a name is made current directly.
        LoadSheetRecord(name);
        EXPECT_EQ(readFile(project("Sheets.dat")), index);
    }
}

// The record holds ten characters of the current sheet's name: a longer one is found again by them in the index
// (the first of the sheets they begin), and no empty sheet of the cut name is added; a sheet of exactly that name
// stays the one.
TEST_F(GeneralRecord, ALongCurrentSheetNameCutByTheRecordIsFoundAgain)
{
    struct Case {
        std::vector<const char*> sheets;
        const char* current;
    };
    // The stored text is "Foundation", exactly ten characters. In the first case it begins two
    // sheets and the earlier wins. In the second it matches in spite of letter case, and the index
    // spelling becomes current. In the third the exact name wins although a longer match stands
    // before it.
    const Case cases[] = {
        {{"Plan", "Foundations-A", "Foundations-B"}, "Foundations-A"},
        {{"Plan", "foundations-b"}, "foundations-b"},
        {{"Foundations-A", "Foundation"}, "Foundation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        std::vector<platform::Record> entries;
        for (const char* name : c.sheets) {
            SheetIndexRecord e;
            e.Flag = '1';
            e.Name = name;
            entries.push_back(e.toRecord());
        }
        writeRecords(project("Sheets.dat"), 267, entries);
        const std::string index = readFile(project("Sheets.dat"));
        platform::Record r = Fixture();
        r.setText(601, 10, "Foundation");
        writeFixture(r);
        ProjectData d;
        int16_t found = 0;
        ReadProjectData(found, state::Project.Path, d, 0);
        EXPECT_EQ(found, 1);
        EXPECT_EQ(state::Project.SheetName, c.current);
        // An unchanged index shows that the sheet was found and that no entry named "Foundation"
        // was appended.
        EXPECT_EQ(readFile(project("Sheets.dat")), index);
    }
}

TEST_F(GeneralRecord, WriteStoresTheValuesAndTheCurrentSlabAndSheet)
{
    ProjectData d;
    d.ProjectCurrency = "$";
    d.ProjectTitleLines[1] = "A title line that runs past thirty characters";
    d.ProjectDataSource = "/Projects/Lower Case.prj";
    d.SoilBearingCapacity = 2.5f;
    // The slab and sheet are not part of ProjectData. The write takes them from the program-wide
    // state, so they have to be set before the call.
    state::Project.SlabName = "GROUND";
    state::Project.SlabNo = 1;
    state::Project.SheetName = "Sheet1";
    ASSERT_TRUE(WriteProjectData(state::Project.Path, d));
    std::string bytes = readFile(project("GEN.CST"));
    // One record fills the file. The check is an ASSERT because the fields below are read at fixed
    // offsets up to 611.
    ASSERT_EQ(bytes.size(), 611u);
    platform::Record r(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(r.flag(), '1');
    // The title field is 30 characters wide and the rest is cut off without an error. The raw text
    // is compared because a full field has no padding to trim.
    EXPECT_EQ(r.rawText(6, 30), "A title line that runs past th");
    EXPECT_EQ(r.text(412, 99), "/Projects/Lower Case.prj");
    EXPECT_EQ(r.text(579, 20), "GROUND");
    EXPECT_EQ(r.i16(599), 1);
    EXPECT_EQ(r.text(601, 10), "Sheet1");

    ProjectData back;
    int16_t found = 0;
    // Read with 1, so this second look at the file leaves the current slab and sheet as they are.
    ReadProjectData(found, state::Project.Path, back, 1);
    EXPECT_EQ(back.ProjectTitleLines[1], "A title line that runs past th");
    EXPECT_FLOAT_EQ(back.SoilBearingCapacity, 2.5f);
}

// The title blocks read the project's texts again while a sheet is drawn; the view being drawn stays.
TEST_F(GeneralRecord, TitleTextsAreReadAgainWithoutMovingTheView)
{
    ProjectData d;
    d.ProjectTitleLines[2] = "NEW TOWER";
    d.ProjectDates[1] = "01.02.2027";
    // The stored window holds 1 to 8, unlike the view set below, so a read that copied it into the
    // view would fail the checks.
    for (std::size_t k = 1; k <= 8; ++k) d.ViewWindow[k] = static_cast<float>(k);
    ASSERT_TRUE(WriteProjectData(state::Project.Path, d));
    drawing::SheetView.window.sheet = {0, 0, 200, 100};
    drawing::SheetView.window.view = {-5, -4, 90, 80};
    const drawing::TitleFieldTexts t = app::TitleTextsOfProject();
    EXPECT_EQ(platform::Trim(t.titleLines[2]), "NEW TOWER");
    EXPECT_EQ(platform::Trim(t.dates[1]), "01.02.2027");
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.xmin, -5);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.ymax, 80);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.sheet.xmax, 200);
}

// A project that cannot be written (a CD, a read-only share) opens with its current slab and sheet, and opening it
// changes none of its files.
TEST_F(GeneralRecord, AReadOnlyProjectOpensWithItsCurrentSlabAndSheet)
{
    ProjectData d;
    d.ProjectCurrency = "$";
    state::Project.SlabName = "GROUND";
    state::Project.SlabNo = 1;
    state::Project.SheetName = "Sheet1";
    // The record has to be written before the folder is made read-only.
    ASSERT_TRUE(WriteProjectData(state::Project.Path, d));
    const std::string stored = readFile(project("GEN.CST"));
    // Cleared so that the values checked later can only have come from the record on disk.
    state::Project.SlabName.clear();
    state::Project.SlabNo = 0;
    state::Project.SheetName.clear();
    {
        // The guard lives just for this block, so the folder is read-only while the project opens
        // and no longer when the results are checked.
        testsupport::ReadOnlyFolder readOnly(state::Project.Path);
        app::OpenProject("TOWER.prj", {});
    }
    // The project was given by name alone, and opening it turned that into a full path below the
    // projects folder.
    EXPECT_EQ(state::Project.Path, projects.path() + "/TOWER.prj");
    EXPECT_EQ(state::Project.SlabName, "GROUND");
    EXPECT_EQ(state::Project.SlabNo, 1);
    EXPECT_EQ(state::Project.SheetName, "Sheet1");
    EXPECT_EQ(readFile(project("GEN.CST")), stored);
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(state::Project.Path)) files.push_back(e.path().filename().string());
    // Sheet1 has no index entry here, and normally one would be appended. The listing shows that
    // no Sheets.dat was made, and the sheet still became current.
    EXPECT_EQ(files, std::vector<std::string>{"GEN.CST"});
}

// The refresh works on the record already on disk. It keeps the stored texts, numbers and window,
// and puts in the current slab and sheet.
TEST_F(GeneralRecord, RefreshStoresOnlyTheCurrentSlabAndSheet)
{
    platform::Record r = Fixture();
    writeFixture(r);
    state::Project.SlabName = "GROUND";
    state::Project.SlabNo = 1;
    state::Project.SheetName = "Sections";
    drawing::SheetView.window.sheet.xmin = 99.0f; // the sheet editor's window is not the record's
    ASSERT_TRUE(RefreshProjectData());
    // The expected file is the original record with these four fields patched, and comparing all
    // 611 bytes catches a change anywhere else.
    r.setText(579, 20, "GROUND");
    r.setI16(599, 1);
    r.setText(601, 10, "Sections");
    r.setText(412, 99, "/Projects/Default.prj"); // the data source is stored as read: trimmed
    std::string expected(r.bytes().begin(), r.bytes().end());
    EXPECT_EQ(readFile(project("GEN.CST")), expected);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.sheet.xmin, 99.0f);
    // The refresh also works in the other direction: the report number stored in the record
    // becomes the program-wide one.
    EXPECT_EQ(state::Project.ReportNumber, 17);

    // Without a live record the program-wide values are written, with a view window of zeros.
    fs::remove(project("GEN.CST"));
    // With the record gone there is nothing to carry over, so this program-wide note is what must
    // turn up in the new file.
    state::Project.ReportNote = "from the program";
    ASSERT_TRUE(RefreshProjectData());
    std::string bytes = readFile(project("GEN.CST"));
    ASSERT_EQ(bytes.size(), 611u);
    platform::Record fresh(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(fresh.text(545, 30), "from the program");
    for (std::size_t k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(fresh.f32(380 + 4 * k), 0.0f);
}

TEST_F(GeneralRecord, RecordCountRoundsAndOnlyRecordOneIsUsed)
{
    // 1222 is exactly two records. The halves lie at 916.5 and 305.5 bytes, so 916 and 305 are the
    // longest files that still round down, to 1 and 0.
    for (auto [length, count] : {std::pair{1222, 2}, std::pair{916, 1}, std::pair{305, 0}}) {
        writeFile(project("GEN.CST"), std::string(static_cast<std::size_t>(length), '\0'));
        int16_t fileNo = 0, recLen = 0, n = -1;
        ASSERT_TRUE(app::OpenProjectDataFile(fileNo, state::Project.Path, recLen, n));
        EXPECT_EQ(recLen, 611);
        EXPECT_EQ(n, count) << length;
        platform::Close(fileNo);
    }
}

TEST_F(GeneralRecord, WithoutAProjectNothingIsOpenedOrWritten)
{
    InEmptyWorkingFolder cwd;
    state::Project.Path.clear();
    int16_t fileNo = 0, recLen = 0, n = 5;
    EXPECT_FALSE(app::OpenProjectDataFile(fileNo, state::Project.Path, recLen, n));
    // Without a project this opener leaves the count untouched, whereas OpenSlabsFile sets it to
    // 0. Callers have to go by the returned bool.
    EXPECT_EQ(n, 5);
    EXPECT_FALSE(platform::IsOpen(fileNo));
    EXPECT_FALSE(WriteProjectData(state::Project.Path, ProjectData{}));
    EXPECT_FALSE(RefreshProjectData());
    ProjectData d;
    // Starts at 1 so that the read has to report the missing record itself.
    int16_t found = 1;
    ReadProjectData(found, state::Project.Path, d, 0);
    EXPECT_EQ(found, 0);
    EXPECT_TRUE(cwd.empty());

    // A project folder that is gone: the read finds nothing, the write reports failure.
    std::string gone = projects.file("gone.prj");
    // For a missing folder the write returns false instead of throwing as OpenSlabsFile does, and
    // it does not create the folder.
    EXPECT_FALSE(WriteProjectData(gone, d));
    EXPECT_FALSE(fs::exists(gone));
}

TEST_F(GeneralRecord, CopyingAnotherProjectsRecordKeepsThisProjectsSlabAndSheet)
{
    std::string other = projects.file("OTHER.prj");
    fs::create_directories(other);
    platform::Record r = Fixture();
    writeRecords(other + "/GEN.CST", 611, {r});
    state::Project.SlabName = "GROUND";
    state::Project.SlabNo = 1;
    state::Project.SheetName = "Sheet1";
    // The copy takes the other project's record but puts in the slab and sheet that are current
    // now, since the stored ones name things of the other project.
    ASSERT_TRUE(app::CopyProjectRecord(other, state::Project.Path));

    r.setText(579, 20, "GROUND");
    r.setI16(599, 1);
    r.setText(601, 10, "Sheet1");
    std::string expected(r.bytes().begin(), r.bytes().end());
    EXPECT_EQ(readFile(project("GEN.CST")), expected);
    ProjectData d;
    int16_t found = 0;
    // Read with 0 on purpose: the slab and sheet now come from the file, which proves that the
    // copy stored this project's values and not ROOF and 3.
    ReadProjectData(found, state::Project.Path, d, 0);
    EXPECT_EQ(d.ProjectTitleLines[2], "Second title");
    EXPECT_EQ(state::Project.SlabName, "GROUND");
    EXPECT_EQ(state::Project.SlabNo, 1);

    // No source record: nothing happens to the target.
    EXPECT_FALSE(app::CopyProjectRecord(projects.file("none.prj"), state::Project.Path));
    EXPECT_EQ(readFile(project("GEN.CST")), expected);
}

// The current sheet --------------------------------------------------------------------------------------

namespace {

// Builds on the general fixture because loading a sheet fills the shared sheet view, which that
// fixture clears before each test.
class Sheets : public GeneralRecord {
protected:
    // The four margins all differ, so a mix-up of sides shows in the frame. The first and last of
    // the seven titles are filled to catch an array that is shifted by one.
    static platform::Record Entry(char flag, const std::string& name, float length, float width, int16_t orientation)
    {
        SheetIndexRecord e = SheetIndexRecord::decode(platform::Record(SheetIndexRecord::Length));
        e.Flag = flag;
        e.Name = name;
        e.SheetLength = length;
        e.SheetWidth = width;
        e.MarginA = 2;
        e.MarginB = 3;
        e.MarginC = 4;
        e.MarginD = 5;
        e.Orientation = orientation;
        e.Titles[1] = "S-01";
        e.Titles[7] = "seventh";
        return e.toRecord();
    }
};

} // namespace

// The 267 bytes are a flag, a 30-character name, length and width at 31 and 35, four margins from
// 39 to 55, the orientation at 55 and seven titles of 30 from 57. Title 7 therefore starts at 57 +
// 30 x 6 = 237 and ends the record.
TEST(SheetIndexRecordCodec, FieldsSitAtTheirOffsets)
{
    SheetIndexRecord e = SheetIndexRecord::decode(platform::Record(267));
    e.Flag = '1';
    e.Name = "Plan";
    e.SheetLength = 84.1f;
    e.SheetWidth = 59.4f;
    e.MarginA = 1;
    e.MarginD = 4;
    e.Orientation = 2;
    e.Titles[1] = "S-01";
    e.Titles[7] = "last";
    platform::Record r = e.toRecord();
    EXPECT_EQ(r.size(), 267u);
    EXPECT_EQ(r.text(1, 30), "Plan");
    EXPECT_FLOAT_EQ(r.f32(31), 84.1f);
    EXPECT_FLOAT_EQ(r.f32(35), 59.4f);
    EXPECT_FLOAT_EQ(r.f32(39), 1.0f);
    EXPECT_FLOAT_EQ(r.f32(51), 4.0f);
    EXPECT_EQ(r.i16(55), 2);
    EXPECT_EQ(r.text(57, 30), "S-01");
    EXPECT_EQ(r.text(237, 30), "last");
    // Decoding keeps the padding blanks of a title, so it is compared at its full width.
    EXPECT_EQ(SheetIndexRecord::decode(r).Titles[7], platform::FixedWidth("last", 30));
}

TEST_F(Sheets, AnExistingEntryBecomesCurrent)
{
    // Record 2 has the wanted name but is deleted, and record 3 carries trailing blanks and
    // another letter case. The lookup must pass over the first and accept the second.
    writeRecords(project("Sheets.dat"), 267,
                 {Entry('1', "Plan", 60, 40, 1), Entry('0', "SHEET1", 10, 10, 1), Entry('1', "SHEET1   ", 84.1f, 59.4f, 2)});
    LoadSheetRecord("sheet1");
    EXPECT_EQ(state::Project.SheetNo, 3);
    EXPECT_FLOAT_EQ(drawing::SheetView.sheetSize.length, 84.1f);
    EXPECT_FLOAT_EQ(drawing::SheetView.sheetSize.width, 59.4f);
    // The orientation is a 16-bit integer in the record and a float in the sheet view.
    EXPECT_FLOAT_EQ(drawing::SheetView.sheetSize.orientation, 2.0f);
    EXPECT_FLOAT_EQ(drawing::SheetView.sheetSize.marginC, 4.0f);
    EXPECT_EQ(state::Project.SheetTitleTexts[1], platform::FixedWidth("S-01", 30)); // 30 characters, blanks kept
    EXPECT_EQ(state::Project.SheetTitleTexts[7], platform::FixedWidth("seventh", 30));
    // The frame lies inside the margins; both windows show the whole sheet.
    EXPECT_FLOAT_EQ(drawing::SheetView.frame.left, 2.0f);
    // Margin A is taken off at the left, B at the right, C at the top and D at the bottom. Here
    // the right edge is 84.1 - 3 = 81.1 and the top 59.4 - 4 = 55.4.
    EXPECT_FLOAT_EQ(drawing::SheetView.frame.right, 84.1f - 3.0f);
    EXPECT_FLOAT_EQ(drawing::SheetView.frame.top, 59.4f - 4.0f);
    EXPECT_FLOAT_EQ(drawing::SheetView.frame.bottom, 5.0f);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.sheet.xmax, 84.1f);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.xmax, 84.1f);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.ymax, 59.4f);
    // Still three records, so finding an entry did not append another.
    EXPECT_EQ(fs::file_size(project("Sheets.dat")), 3u * 267u);
}

TEST_F(Sheets, ASheetWithoutEntryIsAppendedWithTheDefaults)
{
    writeRecords(project("Sheets.dat"), 267, {Entry('1', "Plan", 60, 40, 1), Entry('0', "Sections", 10, 10, 1)});
    LoadSheetRecord("Sections"); // only a deleted entry has the name
    // The deleted entry's place is not reused: the sheet becomes record 3 behind it, and existing
    // sheet numbers stay valid.
    EXPECT_EQ(state::Project.SheetNo, 3);
    EXPECT_FLOAT_EQ(drawing::SheetView.sheetSize.length, 200.0f);
    EXPECT_FLOAT_EQ(drawing::SheetView.sheetSize.width, 100.0f);
    EXPECT_FLOAT_EQ(drawing::SheetView.sheetSize.orientation, 2.0f);
    // The default sheet is 200 by 100 with margins of 1, so the frame ends at 199 and 99.
    EXPECT_FLOAT_EQ(drawing::SheetView.frame.right, 199.0f);
    EXPECT_FLOAT_EQ(drawing::SheetView.frame.top, 99.0f);
    std::string bytes = readFile(project("Sheets.dat"));
    ASSERT_EQ(bytes.size(), 3u * 267u);
    // Record 3 starts after two records of 267 bytes, at byte 534.
    SheetIndexRecord e = SheetIndexRecord::decode(platform::Record(std::vector<uint8_t>(bytes.begin() + 534, bytes.end())));
    EXPECT_TRUE(e.isLive());
    EXPECT_EQ(platform::Trim(e.Name), "Sections");
    EXPECT_FLOAT_EQ(e.SheetLength, 200.0f);
    EXPECT_FLOAT_EQ(e.MarginB, 1.0f);
    EXPECT_EQ(platform::Trim(e.Titles[1]), "");

    // An index that does not exist yet gets the sheet as its record 1.
    fs::remove(project("Sheets.dat"));
    LoadSheetRecord("Plan");
    EXPECT_EQ(state::Project.SheetNo, 1);
    EXPECT_EQ(fs::file_size(project("Sheets.dat")), 267u);
}

TEST_F(Sheets, ABlankNameChangesNothing)
{
    // Any number other than the ones a load would give. It must survive, since a blank name
    // returns before the index is opened or created.
    state::Project.SheetNo = 4;
    LoadSheetRecord("   ");
    EXPECT_EQ(state::Project.SheetNo, 4);
    EXPECT_FALSE(fs::exists(project("Sheets.dat")));
}
