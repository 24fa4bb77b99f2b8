// Locate / Column section: placing, placing again, deleting, undoing, moving and clearing column sections,
// each checked against the sheet file and the group records' located fields; sections of two slabs on one
// sheet, a group on two sheets, a group that has no drawable section.
#include "locate_test_support.h"
#include "details_footing_fixture.h"

#include "columns/ColumnDesign.h"
#include "columns/ColumnFiles.h"
#include "columns/ColumnGroupQuantities.h"
#include "foundations/FootingGroupQuantities.h"
#include "foundations/FootingGroups.h"
#include "details/LocatedDetailPlot.h"
#include "details/SectionBarFiles.h"
#include "drawing/RecordingSurface.h"
#include "shell/Openers.h"
#include "sheets/SheetOperations.h"
#include "sheets/locate/FootingPickerLogic.h"
#include "sheets/locate/LocateGroupCommands.h"
#include "quantities/SteelQuantities.h"
#include "shell/Prompts.h"
#include "state/Program.h"
#include "state/Settings.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <tuple>

using shell::LoadFormPrompts;

using namespace sheets;

namespace {

struct LiveItem {
    long record;
    int16_t kind;
    float x1, y1, x6;
    std::string name1, name2, name3;
    bool operator==(const LiveItem&) const = default;
};

std::ostream& operator<<(std::ostream& o, const LiveItem& i)
{
    return o << "{" << i.record << " k" << i.kind << " (" << i.x1 << "," << i.y1 << ") x6=" << i.x6 << " " << i.name1
             << "/" << i.name2 << "/" << i.name3 << "}";
}

std::vector<LiveItem> Live(const std::vector<sheets::records::SheetItemRecord>& items)
{
    std::vector<LiveItem> out;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].isLive())
            out.push_back({static_cast<long>(i + 2), items[i].kind, items[i].x[1], items[i].y[1], items[i].x[6],
                           platform::Trim(items[i].name1), platform::Trim(items[i].name2), platform::Trim(items[i].name3)});
    return out;
}

// A group's located fields.
struct Mark {
    int16_t located = 0, sheetNo = 0;
    std::string sheet, title;
    bool operator==(const Mark&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Mark& m)
{
    return o << "{" << m.located << " #" << m.sheetNo << " " << m.sheet << " '" << m.title << "'}";
}

} // namespace

// The program's own English prompt lines in the test's program folder while it lives, so that a question is
// asked in the words the user reads.
struct ShippedPrompts {
    std::string keep = state::Settings.LanguageName;
    ShippedPrompts()
    {
        const std::string folder = state::Program.Path + "/ENGLISH";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT", folder + "/EGNRL.TXT",
                                   std::filesystem::copy_options::overwrite_existing);
        state::Settings.LanguageName = "ENGLISH";
    }
    ~ShippedPrompts() { state::Settings.LanguageName = keep; }
};

class LocateColumnTest : public LocateTest {
protected:
    void SetUp() override
    {
        LocateTest::SetUp();
        // Two slabs: S1 (COLSGRP.1) and S2 (COLSGRP.2).
        std::string bytes;
        for (const char* name : {"S1", "S2"}) {
            structure::SlabRecord s;
            s.Flag = '1';
            s.Name = name;
            s.Thickness = 15;
            const platform::Record r = s.toRecord();
            bytes.append(r.bytes().begin(), r.bytes().end());
        }
        project.write("CIELS.DAT", bytes);
        writeGroups(1, {"G1", "G2"});
        writeGroups(2, {"H1", "H2"});
        host.onPickColumnGroup = [this](sheets::locate::GroupPick& p) {
            picks.push_back(p);
            if (groupAnswers.empty()) return false;
            auto a = groupAnswers.front();
            groupAnswers.pop_front();
            return a(p);
        };
    }
    std::string groupsPath(int slabNo) const
    {
        return columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{slabNo, false});
    }
    void writeGroups(int slabNo, const std::vector<std::string>& names)
    {
        int r = 0;
        for (const auto& n : names) {
            columns::ColumnGroupRecord g;
            g.Flag = "1";
            g.GroupName = n;
            g.Designed = -1;
            g.Shape = 1;
            ASSERT_TRUE(columns::PutGroup(groupsPath(slabNo), ++r, g));
        }
    }
    Mark mark(int slabNo, int recordNo)
    {
        columns::ColumnGroupRecord g;
        EXPECT_TRUE(columns::GetGroup(groupsPath(slabNo), recordNo, g));
        return {g.Located, g.SheetNo, platform::Trim(g.SheetName), platform::Trim(g.SectionTitle)};
    }
    static std::function<bool(sheets::locate::GroupPick&)> Pick(int position, const std::string& label,
                                                               float scale = 0)
    {
        return [=](sheets::locate::GroupPick& p) {
            p.position = static_cast<int16_t>(position);
            p.label = label;
            p.scale = scale;
            return true;
        };
    }
    InputMode run(InputMode mode)
    {
        InputMode m = mode;
        locate::LocateColumnSectionCommand(m);
        return m;
    }
    void onSheet(const std::string& name, int16_t no)
    {
        state::Project.SheetName = name;
        state::Project.SheetNo = no;
        SaveWindows(0, 0, 100, 50);
    }

    std::deque<std::function<bool(sheets::locate::GroupPick&)>> groupAnswers;
    std::vector<sheets::locate::GroupPick> picks;
};

TEST_F(LocateColumnTest, StepsKeepItemsAndTheGroupsMarkTogether)
{
    const Mark placed{1, 3, "Sheet1", "SEC A"}, none{};
    struct Step {
        const char* what;
        InputMode mode;
        std::vector<std::function<bool(locate::GroupPick&)>> picks;
        std::vector<InputEvent> events;
        std::vector<LiveItem> live;
        Mark g1;
    };
    const std::vector<Step> steps = {
        {"place", InputMode::Draw, {Pick(1, " SEC A ")}, {Click(20, 30)}, {{2, 16, 20, 30, 1, "G1", "S1", "SEC A"}}, placed},
        // The earlier item is rewritten in place and keeps its own section name.
        {"place again", InputMode::Draw, {Pick(1, "SEC B", 25)}, {Click(30, 35)}, {{2, 16, 30, 35, 1, "G1", "S1", "SEC A"}}, placed},
        {"delete", InputMode::Delete, {}, {Click(31, 36), Ev(EvCancel)}, {}, none},
        {"undo before a pick", InputMode::Delete, {}, {Tool(7), Ev(EvCancel)}, {}, none},
        {"place after delete", InputMode::Draw, {Pick(1, "SEC A")}, {Click(10, 40)}, {{3, 16, 10, 40, 1, "G1", "S1", "SEC A"}},
         placed},
        {"delete and undo", InputMode::Delete, {}, {Click(10, 40), Tool(7), Ev(EvCancel)}, {{3, 16, 10, 40, 1, "G1", "S1", "SEC A"}},
         placed},
        {"move", InputMode::Change, {}, {Click(11, 41), Click(50, 20), Ev(EvCancel)}, {{4, 16, 50, 20, 1, "G1", "S1", "SEC A"}},
         placed},
        {"esc during a move", InputMode::Change, {}, {Click(50, 20), Move(70, 30), Ev(EvCancel), Ev(EvCancel)},
         {{4, 16, 50, 20, 1, "G1", "S1", "SEC A"}}, placed},
        {"move then undo", InputMode::Change, {}, {Click(50, 20), Click(60, 10), Tool(7), Ev(EvCancel)},
         {{4, 16, 50, 20, 1, "G1", "S1", "SEC A"}}, placed},
        {"delete all", InputMode::Delete, {}, {Tool(45)}, {}, none},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        for (const auto& p : s.picks) groupAnswers.push_back(p);
        for (const InputEvent& e : s.events) script.post(e);
        run(s.mode);
        EXPECT_EQ(script.remaining(), 0u);
        EXPECT_EQ(Live(items()), s.live);
        EXPECT_EQ(mark(1, 1), s.g1);
        EXPECT_EQ(mark(1, 2), none);
    }
    EXPECT_TRUE(Live(items()).empty());   // delete-all took every item off by its flag
    EXPECT_TRUE(rowsOf(1).empty());
}

TEST_F(LocateColumnTest, TheItemHoldsTheMeasuredSectionAndIsDrawnWithTheSameArguments)
{
    groupAnswers.push_back(Pick(2, "COL"));
    script.post(Click(20, 30));
    run(InputMode::Draw);
    ASSERT_EQ(picks.size(), 2u);   // the picker comes back after a placement
    EXPECT_EQ(picks[0].groups.size(), 2u);
    EXPECT_EQ(picks[0].position, 1);
    const auto all = items();
    ASSERT_EQ(all.size(), 1u);
    const sheets::records::SheetItemRecord& it = all[0];
    // The call read back from the item: group G2 (record 2) of S1 at the placed point, its title, scale 0 become 20.
    const details::LocatedCall placed = details::LocatedCallOf(it);
    const details::SectionArgs& read = placed.column;
    EXPECT_FLOAT_EQ(read.originX, 20);
    EXPECT_FLOAT_EQ(read.originY, 30);
    EXPECT_EQ(read.slabName, "S1");
    EXPECT_EQ(read.elementName, "G2");
    EXPECT_EQ(read.index, 2);
    EXPECT_EQ(read.label, "COL");
    EXPECT_EQ(read.scale, 20);
    // X(6) the group record, X(7) the text size, X(8) height, X(9) width, X(10) scale: the frame round what the
    // column's drawing draws for that call from a 10 x 10 start, the outline that frame from the point.
    details::LocatedCall start = placed;
    start.column.outHeight = start.column.outWidth = 10;
    const details::SectionArgs measured = Measured(start).column;
    const float h = measured.outHeight, w = measured.outWidth;
    EXPECT_GT(h, 0);
    EXPECT_GT(w, 0);
    ExpectFields(std::vector<float>(it.x.begin() + 6, it.x.begin() + 11), std::vector<float>{2, 0, h, w, 20});
    ExpectFields(std::vector<float>(it.x.begin() + 1, it.x.begin() + 6), std::vector<float>{20, 20 + w, 20 + w, 20, 20});
    ExpectFields(std::vector<float>(it.y.begin() + 1, it.y.begin() + 6), std::vector<float>{30, 30, 30 - h, 30 - h, 30});
    EXPECT_EQ(it.pen, 33);
    // The redraw draws what the column's drawing draws for that call.
    ExpectSameDrawing(RedrawnDrawing(sheets::records::KindColumnSection), DrawnOnThePicture(placed));
}

TEST_F(LocateColumnTest, DeletingASectionClearsTheGroupOfTheItemsOwnSlab)
{
    // H2 of S2 and G2 of S1 have the same record number; both placed on this sheet.
    state::Project.SlabName = "S2";
    groupAnswers.push_back(Pick(2, "H"));
    script.post(Click(20, 30));
    run(InputMode::Draw);
    state::Project.SlabName = "S1";
    groupAnswers.push_back(Pick(2, "G"));
    script.post(Click(60, 30));
    run(InputMode::Draw);
    EXPECT_EQ(mark(2, 2).located, 1);
    EXPECT_EQ(mark(1, 2).located, 1);
    // With S1 current, S2's item is deleted: S2's H2 is unmarked, S1's G2 keeps its mark.
    script.post(Click(20, 30));
    script.post(Ev(EvCancel));
    run(InputMode::Delete);
    EXPECT_EQ(mark(2, 2), Mark{});
    EXPECT_EQ(mark(1, 2), (Mark{1, 3, "Sheet1", "G"}));
    EXPECT_EQ(Live(items()), (std::vector<LiveItem>{{3, 16, 60, 30, 2, "G2", "S1", "G"}}));
}

TEST_F(LocateColumnTest, AGroupOnTwoSheetsStaysMarkedUntilItsLastSectionGoes)
{
    groupAnswers.push_back(Pick(1, "A"));
    script.post(Click(20, 30));
    run(InputMode::Draw);
    onSheet("Sheet2", 4);
    groupAnswers.push_back(Pick(1, "A"));
    script.post(Click(40, 30));
    run(InputMode::Draw);
    EXPECT_EQ(mark(1, 1), (Mark{1, 4, "Sheet2", "A"}));
    // Delete-all on Sheet2: the group is still placed on Sheet1, which its record now names.
    script.post(Tool(45));
    run(InputMode::Delete);
    EXPECT_TRUE(Live(items("Sheet2")).empty());
    EXPECT_EQ(mark(1, 1).located, 1);
    EXPECT_EQ(mark(1, 1).sheet, "Sheet1");
    // Declined: nothing changes and the delete mode goes on.
    onSheet("Sheet1", 3);
    yes = 0;
    script.post(Tool(45));
    script.post(Ev(EvCancel));
    run(InputMode::Delete);
    EXPECT_EQ(Live(items()).size(), 1u);
    yes = 1;
    script.post(Tool(45));
    run(InputMode::Delete);
    EXPECT_EQ(mark(1, 1), Mark{});
}

TEST_F(LocateColumnTest, AGroupWithoutADrawableSectionIsRefusedWithAMessage)
{
    // Groups whose section draws nothing, so it measures 0 x 0: a shape the drawing does not know (shape 0 is
    // read as 1 and draws).
    for (int16_t shape : {5, 9, -1}) {
        SCOPED_TRACE(shape);
        columns::ColumnGroupRecord g;
        ASSERT_TRUE(columns::GetGroup(groupsPath(1), 1, g));
        g.Shape = shape;
        ASSERT_TRUE(columns::PutGroup(groupsPath(1), 1, g));
        messages.clear();
        groupAnswers.push_back(Pick(1, "A"));
        run(InputMode::Draw);   // the picker again after the message, cancelled
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_TRUE(items().empty());
        EXPECT_EQ(mark(1, 1), Mark{});
    }
    // Nothing drawable measures 0 x 0, and a size that is no number or lies below 0 is none.
    for (const auto& [w, h] : {std::pair{0.0f, 6.0f}, std::pair{8.0f, -1.0f}, std::pair{std::numeric_limits<float>::infinity(), 6.0f},
                               std::pair{8.0f, std::nanf("")}})
        EXPECT_EQ(locate::SectionSizeRefusal(w, h), 1373) << w << " x " << h;
    EXPECT_EQ(locate::SectionSizeRefusal(8, 6), 0);
    EXPECT_EQ(locate::SectionSizeRefusal(0, 6), 1373);
}

TEST_F(LocateColumnTest, ASlabWithoutDesignedGroupsEndsAtOnce)
{
    columns::ColumnGroupRecord g;
    ASSERT_TRUE(columns::GetGroup(groupsPath(1), 1, g));
    g.Designed = 0;
    ASSERT_TRUE(columns::PutGroup(groupsPath(1), 1, g));
    ASSERT_TRUE(columns::GetGroup(groupsPath(1), 2, g));
    g.Flag = "0";
    ASSERT_TRUE(columns::PutGroup(groupsPath(1), 2, g));
    groupAnswers.push_back(Pick(1, "A"));
    run(InputMode::Draw);
    EXPECT_TRUE(picks.empty());
    EXPECT_TRUE(messages.empty());
}

// A group whose bars carry no marks (its quantities never saved) would draw mark 0 on every bar. Placing it asks to
// save its quantities first: No places nothing and writes nothing; Yes numbers its rows on this sheet after the
// marks already used there (a beam's 1 and 2), and the section is placed with those marks.
TEST_F(LocateColumnTest, AGroupWithoutMarksIsPlacedOnlyAfterItsQuantitiesAreSaved)
{
    state::Project.BarMarkNumbering = 2;
    {
        columns::ColumnGroupRecord g;
        ASSERT_TRUE(columns::GetGroup(groupsPath(1), 1, g));
        g.ColumnCount = 2;
        g.MainBarCount = 8;
        g.MainBarDiameter = 16;
        g.MainBarLength = 300;
        g.StirrupKinds = 1;
        g.StirrupCount = {30, 0, 0};
        g.StirrupDiameter = {8, 0, 0};
        g.StirrupLength = {150, 0, 0};
        ASSERT_TRUE(columns::PutGroup(groupsPath(1), 1, g));
        quantities::IronStore store(state::Project.Path);
        for (int bar = 1; bar <= 2; ++bar) {
            quantities::SteelRow r;
            r.MainKey = quantities::IronMainKey(1, 1, 1, bar, 3);
            r.SubBuildNo = 1;
            r.CielIndex = 1;
            r.BeamIndex = 1;
            r.IronIndex = bar;
            r.General = 2;
            r.Quantity = 4;
            r.Diameter = 12;
            r.Length = 668;
            r.ShtIndx = 3;
            r.Description = "B1";
            ASSERT_TRUE(store.upsert(r));
        }
    }
    ShippedPrompts prompts;
    const std::string question = LoadFormPrompts("GNRL", 1566, 1).at(1);
    ASSERT_EQ(question.rfind("The bars of this group carry no marks yet", 0), 0u) << question;
    auto groupRows = [] {
        quantities::IronStore store(state::Project.Path);
        return store.rowsOfElement(quantities::ElementKey(2, 1, 1));
    };

    // No: nothing placed, nothing stored, the group still without marks.
    yes = 0;
    groupAnswers.push_back(Pick(1, "C"));
    run(InputMode::Draw);
    EXPECT_EQ(questions, std::vector<std::string>{question});
    EXPECT_TRUE(Live(items()).empty());
    EXPECT_TRUE(groupRows().empty());
    EXPECT_EQ(mark(1, 1), Mark{});

    // Yes: rows 3 (main bars) and 4 (ties) on Sheet1, then the section.
    yes = 1;
    questions.clear();
    groupAnswers.push_back(Pick(1, "C"));
    script.post(Click(20, 30));
    run(InputMode::Draw);
    EXPECT_EQ(questions, std::vector<std::string>{question});
    EXPECT_EQ(Live(items()).size(), 1u);
    columns::ColumnGroupRecord g;
    ASSERT_TRUE(columns::GetGroup(groupsPath(1), 1, g));
    EXPECT_EQ(g.MainBarNo, 3);
    EXPECT_EQ(g.StirrupBarNo[0], 4);
    std::vector<int32_t> marks;
    for (const quantities::SteelRow& r : groupRows()) {
        marks.push_back(r.IronIndex);
        EXPECT_EQ(r.ShtIndx, 3);
    }
    EXPECT_EQ(marks, (std::vector<int32_t>{3, 4}));

    // Marked now: placed again without a question.
    questions.clear();
    groupAnswers.push_back(Pick(1, "C"));
    script.post(Click(30, 30));
    run(InputMode::Draw);
    EXPECT_TRUE(questions.empty());
    quantities::CloseIronMdb();
}

// A store that cannot be read as a placement holds the group's rows (a file under its name that is no store): the
// placement stops, told, and stores nothing; the store read again holds the group's rows as they were, none lost
// to a putting back that knew nothing of them.
TEST_F(LocateColumnTest, AStoreThatCannotBeReadStopsThePlacementAndKeepsTheGroupsRows)
{
    {
        quantities::IronStore store(state::Project.Path);
        for (int bar = 1; bar <= 2; ++bar) {
            quantities::SteelRow r;
            r.MainKey = quantities::IronMainKey(2, 1, 1, bar, 3);
            r.SubBuildNo = 2;
            r.CielIndex = 1;
            r.BeamIndex = 1;
            r.IronIndex = bar;
            r.General = 4;
            r.Quantity = 8;
            r.Diameter = 16;
            r.Length = 300;
            r.ShtIndx = 3;
            r.Description = "C";
            ASSERT_TRUE(store.upsert(r));
        }
    }
    const auto groupRows = [] {
        quantities::IronStore store(state::Project.Path);
        return store.rowsOfElement(quantities::ElementKey(2, 1, 1));
    };
    const auto before = groupRows();
    ASSERT_EQ(before.size(), 2u);
    quantities::CloseIronMdb();
    const std::string store = project.read("Iron.MDB");
    project.write("Iron.MDB", std::string(4096, 'x'));
    ShippedPrompts prompts;
    messages.clear();
    groupAnswers.push_back(Pick(1, "C"));
    script.post(Click(20, 30));
    run(InputMode::Draw);
    EXPECT_EQ(messages, std::vector<std::string>{LoadFormPrompts("GNRL", 1629, 1).at(1)});
    EXPECT_TRUE(Live(items()).empty());
    EXPECT_EQ(mark(1, 1), Mark{});
    EXPECT_EQ(project.read("Iron.MDB"), std::string(4096, 'x'));
    quantities::CloseIronMdb();
    project.write("Iron.MDB", store);
    EXPECT_EQ(groupRows(), before);
    quantities::CloseIronMdb();
}

// Locate / Footing section: footing groups of FootsGRP.Dat, matched on the group name only.
class LocateFootingTest : public LocateColumnTest {
protected:
    void SetUp() override
    {
        LocateColumnTest::SetUp();
        int r = 0;
        for (int16_t type : {1, 2, 3, 4}) {
            foundations::FootingGroupRecord g;
            g.UsedFlag = "1";
            g.GroupName = "F" + std::to_string(type);
            g.FootingType = type;
            g.DesignedFlag = -1;
            ASSERT_TRUE(foundations::WriteFootingGroup(state::Project.Path, ++r, g));
        }
        host.onPickFootingGroup = [this](sheets::locate::GroupPick& p) {
            picks.push_back(p);
            if (groupAnswers.empty()) return false;
            auto a = groupAnswers.front();
            groupAnswers.pop_front();
            return a(p);
        };
    }
    Mark footing(int recordNo)
    {
        foundations::FootingGroupRecord g;
        EXPECT_TRUE(foundations::ReadFootingGroup(state::Project.Path, recordNo, g));
        return {g.LocatedFlag, g.SheetNo, platform::Trim(g.SheetName), platform::Trim(g.SectionLabel)};
    }
    InputMode run(InputMode mode)
    {
        InputMode m = mode;
        locate::LocateFootingSectionCommand(m);
        return m;
    }
};

// A footing group whose bar sets carry no marks asks to save its quantities before its section is placed, like a
// column group: refused, nothing is placed; agreed, its two sets are numbered 1 and 2 on this sheet.
TEST_F(LocateFootingTest, AGroupWithoutMarksIsPlacedOnlyAfterItsQuantitiesAreSaved)
{
    state::Project.BarMarkNumbering = 2;
    foundations::FootingGroupRecord f;
    ASSERT_TRUE(foundations::ReadFootingGroup(state::Project.Path, 1, f));
    f.BarCounts = {10, 12, 0};
    f.BarDiameters = {14, 14, 0};
    f.BarLengths = {250, 260, 0};
    ASSERT_TRUE(foundations::WriteFootingGroup(state::Project.Path, 1, f));
    ShippedPrompts prompts;
    const std::string question = LoadFormPrompts("GNRL", 1566, 1).at(1);
    ASSERT_FALSE(platform::Trim(question).empty());
    for (int16_t answer : {0, 1}) {
        SCOPED_TRACE(answer);
        yes = answer;
        questions.clear();
        groupAnswers.push_back(Pick(1, "F"));
        if (answer == 1) script.post(Click(20, 30));
        run(InputMode::Draw);
        EXPECT_EQ(questions, std::vector<std::string>{question});
        EXPECT_EQ(Live(items()).size(), answer == 1 ? 1u : 0u);
        ASSERT_TRUE(foundations::ReadFootingGroup(state::Project.Path, 1, f));
        EXPECT_EQ((std::vector<int>{f.BarMarkNos[0], f.BarMarkNos[1]}),
                  (answer == 1 ? std::vector<int>{1, 2} : std::vector<int>{0, 0}));
    }
    quantities::CloseIronMdb();
}

TEST_F(LocateFootingTest, StepsKeepItemsAndTheGroupsMarkTogether)
{
    const Mark placed{1, 3, "Sheet1", "FT"}, none{};
    struct Step {
        const char* what;
        InputMode mode;
        std::vector<std::function<bool(locate::GroupPick&)>> picks;
        std::vector<InputEvent> events;
        std::vector<LiveItem> live;
        Mark f2;
    };
    const std::vector<Step> steps = {
        {"place", InputMode::Draw, {Pick(2, "FT")}, {Click(20, 30)}, {{2, 17, 20, 30, 2, "F2", "S1", "FT"}}, placed},
        // Matched on the name only: placed again from another slab, the item is rewritten with its own fields.
        {"place again from S2", InputMode::Draw, {Pick(2, "OTHER")}, {Click(30, 35)}, {{2, 17, 30, 35, 2, "F2", "S1", "FT"}}, placed},
        {"delete", InputMode::Delete, {}, {Click(31, 36), Ev(EvCancel)}, {}, none},
        {"place after delete", InputMode::Draw, {Pick(2, "FT")}, {Click(10, 40)}, {{3, 17, 10, 40, 2, "F2", "S1", "FT"}}, placed},
        {"delete and undo", InputMode::Delete, {}, {Click(10, 40), Tool(7), Ev(EvCancel)}, {{3, 17, 10, 40, 2, "F2", "S1", "FT"}},
         placed},
        {"move", InputMode::Change, {}, {Click(11, 41), Click(50, 20), Ev(EvCancel)}, {{4, 17, 50, 20, 2, "F2", "S1", "FT"}}, placed},
        {"esc during a move", InputMode::Change, {}, {Click(50, 20), Move(70, 30), Ev(EvCancel), Ev(EvCancel)},
         {{4, 17, 50, 20, 2, "F2", "S1", "FT"}}, placed},
        {"move then undo", InputMode::Change, {}, {Click(50, 20), Click(60, 10), Tool(7), Ev(EvCancel)},
         {{4, 17, 50, 20, 2, "F2", "S1", "FT"}}, placed},
        {"delete all", InputMode::Delete, {}, {Tool(45)}, {}, none},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        state::Project.SlabName = std::string(s.what) == "place again from S2" ? "S2" : "S1";
        for (const auto& p : s.picks) groupAnswers.push_back(p);
        for (const InputEvent& e : s.events) script.post(e);
        run(s.mode);
        EXPECT_EQ(script.remaining(), 0u);
        EXPECT_EQ(Live(items()), s.live);
        EXPECT_EQ(footing(2), s.f2);
        EXPECT_EQ(footing(1), none);
    }
    EXPECT_TRUE(Live(items()).empty());   // delete-all took every item off by its flag
    // Footings are measured and drawn like the other sections, the pen from row 40: a placement keeps the size
    // round what the footing's drawing draws for the item's call, and the redraw draws what that drawing draws.
    groupAnswers.push_back(Pick(2, "FT"));
    script.post(Click(20, 30));
    run(InputMode::Draw);
    const auto all = sheets::records::ReadLiveSheetItems("Sheet1");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].pen, 40);
    const details::LocatedCall placed2 = details::LocatedCallOf(all[0]);
    EXPECT_EQ(placed2.section.elementName, "F2");
    EXPECT_EQ(placed2.section.index, 2);
    details::LocatedCall start = placed2;
    start.section.outHeight = start.section.outWidth = 10;
    const details::SectionArgs measured = Measured(start).section;
    EXPECT_FLOAT_EQ(all[0].x[8], measured.outHeight);
    EXPECT_FLOAT_EQ(all[0].x[9], measured.outWidth);
    ExpectSameDrawing(RedrawnDrawing(sheets::records::KindFootingSection), DrawnOnThePicture(placed2));
}

TEST_F(LocateFootingTest, TheSameGroupOnTwoSheetsAndAKindWithoutASection)
{
    groupAnswers.push_back(Pick(1, "A"));
    script.post(Click(20, 30));
    run(InputMode::Draw);
    EXPECT_EQ(items()[0].pen, 40);
    onSheet("Sheet2", 4);
    groupAnswers.push_back(Pick(1, "A"));
    script.post(Click(40, 30));
    run(InputMode::Draw);
    EXPECT_EQ(footing(1), (Mark{1, 4, "Sheet2", "A"}));
    script.post(Tool(45));
    run(InputMode::Delete);
    EXPECT_EQ(footing(1).located, 1);
    EXPECT_EQ(footing(1).sheet, "Sheet1");
    // A group of a kind without a section drawing is refused, and nothing is drawn.
    groupAnswers.push_back(Pick(4, "X"));
    recorder.reset();
    run(InputMode::Draw);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(recorder.drawCalls().empty());
    EXPECT_TRUE(Live(items("Sheet2")).empty());
    EXPECT_EQ(footing(4), Mark{});
}

// Locate / Main rib section: one action per call, one item per slab and sheet, the rib rows written when the
// sheet had no item of the slab, the mesh row made once. The rows go to the project's steel quantities, numbered on
// the sheet (3) after the marks it uses: a slab's three rib rows take the next three marks and its mesh row the one
// after them the first time.
class LocateMainRibTest : public LocateTest {
protected:
    void SetUp() override
    {
        LocateTest::SetUp();
        writeSlabs({"S1", "S2"});
        host.onFieldInput = [this](int16_t& accepted, int16_t& count, state::PromptArray&, std::vector<float>& values,
                                         state::PromptArray& texts, state::PromptArray&, state::PromptArray&) {
            ++dialogs;
            accepted = dialogAnswer;
            if (accepted == 1 && count == 2) {
                if (!typedLabel.empty()) texts[1] = typedLabel;
                values[2] = typedScale;
            }
        };
    }
    InputMode run(InputMode mode)
    {
        InputMode m = mode;
        locate::LocateMainRipSectionCommand(m);
        return m;
    }
    // Slabs of 15 cm with a welded mesh of three sheets and rib bars (2 T12 top and bottom, 600 long, type-1
    // stirrups T8 at 20 over 1200), so that each rib row and the mesh row counts steel. No rib width or filling:
    // the drawing's width does not follow its scale.
    void writeSlabs(const std::vector<std::string>& names)
    {
        std::string bytes;
        for (const std::string& name : names) {
            structure::SlabRecord s;
            s.Flag = '1';
            s.Name = name;
            s.Thickness = 15;
            s.MeshWelded = 1;
            s.MeshCount = 3;
            s.MeshDiameter = 8;
            s.MeshWidth = 300;
            s.MeshLength = 500;
            s.RibTotalLength = 1200;
            s.RibStirrupType = 1;
            s.TopBarCount = 2;
            s.TopBarDiameter = 12;
            s.BottomBarCount = 2;
            s.BottomBarDiameter = 12;
            s.MainBarLength = 600;
            s.RibStirrupDiameter = 8;
            s.RibStirrupSpacing = 20;
            const platform::Record r = s.toRecord();
            bytes.append(r.bytes().begin(), r.bytes().end());
        }
        project.write("CIELS.DAT", bytes);
    }
    // The rows of slab `slab` (its record) of one kind: 5 the rib rows, 4 the mesh row.
    std::vector<quantities::SteelRow> slabRows(int kind, int slab = 1)
    {
        if (!platform::FileExists(state::Project.Path + "/Iron.MDB")) return {};
        quantities::IronStore store(state::Project.Path);
        return store.rowsOfElement(quantities::ElementKey(kind, slab, 0));
    }
    // Record 1 of the slab's main-rib bar file (what placing draws there) live, or freed.
    void setRibBar(const std::string& slab)
    {
        int16_t record = 1;
        details::DrawnBar bar;
        bar.x = {0, 10};
        bar.y = {0, 0};
        bar.codes = {0, 0};
        bar.value1 = {0, 0};
        bar.value2 = {0, 0};
        details::SaveMainRipSectionBars(state::Project.Path, slab, record, 1, 100, 3, bar);
    }
    bool ribBarLive(const std::string& slab)
    {
        int16_t no = 0, length = 0, count = 0;
        std::string name = slab;
        platform::ScopedFile file;
        const bool opened = shell::OpenRibIronFile(no, state::Project.Path, name, length, count);
        file.reset(no);
        return opened && count >= 1 && beams::GetBar(no, 1).isLive();
    }
    // X(6)..X(12) of the live items.
    std::vector<std::vector<float>> fields(const std::string& sheet = "Sheet1")
    {
        std::vector<std::vector<float>> out;
        for (const auto& it : items(sheet))
            if (it.isLive()) out.push_back(std::vector<float>(it.x.begin() + 6, it.x.begin() + 13));
        return out;
    }

    // fields() as expected, its first two (height, width) the frame a placement measures round what the main rib's
    // drawing draws for each live item's call (kept as stored where it draws nothing).
    std::vector<std::vector<float>> fieldsMeasured(std::vector<std::vector<float>> f, const std::string& sheet = "Sheet1")
    {
        std::size_t i = 0;
        for (const auto& it : items(sheet)) {
            if (!it.isLive() || i >= f.size()) continue;
            details::MainRibCall c = details::MainRibCallOf(it);
            locate::MeasuredMainRibOutline(c, drawing::DetailPurpose::Place);
            f[i][0] = c.height;
            f[i][1] = c.width;
            ++i;
        }
        return f;
    }

    int16_t dialogAnswer = 1;
    std::string typedLabel;
    float typedScale = 0;
    int dialogs = 0;
};

TEST_F(LocateMainRibTest, StepsKeepTheItemAndTheQuantityRowsTogether)
{
    using F = std::vector<std::vector<float>>;
    struct Step {
        const char* what;
        InputMode mode;
        std::string label;
        float scale;
        std::vector<InputEvent> events;
        F live;
        std::string name3;
        bool ribRows;   // the slab's rib rows are in the quantities afterwards
    };
    const std::vector<Step> steps = {
        // The measured size is stored; the outline stays the 10 x 10 box; a scale of 0 becomes 20. Rib rows 1 to 3,
        // the mesh row 4.
        {"place", InputMode::Draw, "RIB A", 0, {Click(20, 30)}, {{0, 0, 20, 1, 2, 3, 4}}, "RIB A", true},
        // Placed again: the same record moves and keeps its label and scale; the rib rows are not written again.
        {"place again", InputMode::Draw, "RIB B", 50, {Click(40, 35)}, {{0, 0, 20, 1, 2, 3, 4}}, "RIB A", true},
        {"move", InputMode::Change, "", 20, {Click(60, 20)}, {{0, 0, 20, 1, 2, 3, 4}}, "RIB A", true},
        {"esc during a move", InputMode::Change, "", 20, {Move(70, 30), Ev(EvCancel)}, {{0, 0, 20, 1, 2, 3, 4}}, "RIB A", true},
        // The rib rows go, the mesh row stays.
        {"delete", InputMode::Delete, "", 0, {}, {}, "", false},
        {"delete without an item", InputMode::Delete, "", 0, {}, {}, "", false},
        {"move without an item", InputMode::Change, "", 0, {}, {}, "", false},
        // New rib rows after the sheet's marks (the mesh row's 4); the mesh row is the one made first.
        {"place after delete", InputMode::Draw, "RIB C", 30, {Click(10, 40)}, {{0, 0, 30, 5, 6, 7, 4}}, "RIB C", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const auto ribsBefore = slabRows(5);
        const auto meshBefore = slabRows(4);
        typedLabel = s.label;
        typedScale = s.scale;
        for (const InputEvent& e : s.events) script.post(e);
        run(s.mode);
        EXPECT_EQ(script.remaining(), 0u);
        EXPECT_EQ(fields(), fieldsMeasured(s.live));
        const auto ribs = slabRows(5);
        EXPECT_EQ(ribs.size(), s.ribRows ? 3u : 0u);
        if (!ribsBefore.empty() && !ribs.empty()) { EXPECT_EQ(ribs, ribsBefore); }   // not written again
        ASSERT_EQ(slabRows(4).size(), 1u);
        if (!meshBefore.empty()) { EXPECT_EQ(slabRows(4), meshBefore); }
        for (const auto& it : items())
            if (it.isLive()) {
                EXPECT_EQ(it.kind, 14);
                EXPECT_EQ(platform::Trim(it.name1), "MAINRIP");
                EXPECT_EQ(platform::Trim(it.name2), "S1");
                EXPECT_EQ(platform::Trim(it.name3), s.name3);
                // The outline is as wide as the frame the detail measured.
                EXPECT_NEAR(it.x[2] - it.x[1], it.x[7], 1e-4);
                EXPECT_GT(it.y[1] - it.y[3], 0);
            }
    }
    // One record per placement on an empty sheet, the moves rewriting it: the deleted one and the new one.
    EXPECT_EQ(items().size(), 2u);
}

TEST_F(LocateMainRibTest, TwoSlabsOnOneSheetAndOneSlabOnTwoSheets)
{
    typedLabel = "R";
    script.post(Click(20, 30));
    run(InputMode::Draw);
    state::Project.SlabName = "S2";
    script.post(Click(60, 30));
    run(InputMode::Draw);
    EXPECT_EQ(fields().size(), 2u);
    // Any call draws the main ribs of every slab on the sheet once more, the current slab's only afterwards.
    const auto placedRibs = items();
    ASSERT_EQ(placedRibs.size(), 2u);
    details::MainRibCall ribOfS1 = details::MainRibCallOf(placedRibs[0]), ribOfS2 = details::MainRibCallOf(placedRibs[1]);
    EXPECT_EQ(ribOfS1.slab, "S1");
    EXPECT_EQ(ribOfS2.slab, "S2");
    std::vector<std::vector<drawing::RecordingSurface::Call>> expected;
    for (details::MainRibCall* c : {&ribOfS1, &ribOfS2}) {
        recorder.reset();
        drawing::SheetPictureSurface picture(sheets::Editor.picture);
        drawing::DrawContext redraw = drawing::EditorContextOn(picture);
        redraw.purpose = drawing::DetailPurpose::SheetRedraw;
        details::DrawMainRipSection(redraw, *c);
        expected.push_back(recorder.drawCalls());
    }
    recorder.reset();
    dialogAnswer = 0;
    run(InputMode::Draw);
    EXPECT_TRUE(HoldsInOrder(recorder.drawCalls(), expected));
    dialogAnswer = 1;
    // S2's rib rows after S1's rows and mesh row (1 to 4) on the sheet, its own mesh row after them.
    EXPECT_EQ(fields(), fieldsMeasured({{0, 0, 20, 1, 2, 3, 4}, {0, 0, 20, 5, 6, 7, 8}}));
    // S1 placed on Sheet2 as well: its rib rows are not written twice; the item takes their numbers.
    state::Project.SlabName = "S1";
    state::Project.SheetName = "Sheet2";
    SaveWindows(0, 0, 100, 50);
    const auto ribs = slabRows(5), mesh = slabRows(4);
    ASSERT_EQ(ribs.size(), 3u);
    script.post(Click(20, 30));
    run(InputMode::Draw);
    EXPECT_EQ(slabRows(5), ribs);
    EXPECT_EQ(slabRows(4), mesh);
    EXPECT_EQ(fields("Sheet2"), fieldsMeasured({{0, 0, 20, 1, 2, 3, 4}}, "Sheet2"));
    // Deleted from Sheet2: Sheet1 keeps S1's and S2's items, and S1's bars and rows stay for Sheet1.
    setRibBar("S1");
    run(InputMode::Delete);
    EXPECT_TRUE(fields("Sheet2").empty());
    EXPECT_EQ(slabRows(5), ribs);
    EXPECT_TRUE(ribBarLive("S1"));
    const auto left = items("Sheet1");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(left[0].isLive() && left[1].isLive());
    EXPECT_EQ(platform::Trim(left[1].name2), "S2");
    // Deleted from Sheet1 too: now they go; mode 3 only ever touches the current slab's item.
    state::Project.SheetName = "Sheet1";
    run(InputMode::Delete);
    EXPECT_TRUE(slabRows(5).empty());
    EXPECT_FALSE(ribBarLive("S1"));
    EXPECT_EQ(slabRows(5, 2).size(), 3u);   // S2's stay
    EXPECT_EQ(fields().size(), 1u);
}

// A slab with nothing to count (not in the slab file yet): the rib and mesh rows are not saved, which is told, and
// the item is placed without marks; the next placement, the slab there, stores them.
TEST_F(LocateMainRibTest, AFailedRibSaveIsToldAndTriedAgainByTheNextPlacement)
{
    state::Project.SlabName = "S3";
    script.post(Click(20, 30));
    run(InputMode::Draw);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], shell::PromptLine("GNRL", 1374));
    EXPECT_EQ(messages[1], shell::PromptLine("GNRL", 1375));
    // Nothing is measured for a slab the slab file does not hold: the item keeps no size.
    EXPECT_EQ(fields(), (std::vector<std::vector<float>>{{0, 0, 20, 0, 0, 0, 0}}));
    EXPECT_TRUE(slabRows(5, 3).empty());
    writeSlabs({"S1", "S2", "S3"});
    script.post(Click(30, 30));
    run(InputMode::Draw);
    EXPECT_EQ(slabRows(5, 3).size(), 3u);
    EXPECT_EQ(slabRows(4, 3).size(), 1u);
    // Placed again, the item takes the marks and the size its drawing measures now that the slab is there, at the
    // scale it keeps.
    EXPECT_EQ(fields(), fieldsMeasured({{0, 0, 20, 1, 2, 3, 4}}));
}

TEST_F(LocateMainRibTest, TheDialogAndTheGeneratorCalls)
{
    // Cancelled dialog: nothing written, nothing saved.
    dialogAnswer = 0;
    run(InputMode::Draw);
    EXPECT_TRUE(items().empty());
    EXPECT_TRUE(slabRows(5).empty());
    EXPECT_TRUE(slabRows(4).empty());
    // Other input modes run as Draw and are written back; one placement per call.
    dialogAnswer = 1;
    dialogs = 0;
    typedLabel = "MR";
    script.post(Click(20, 30));
    recorder.reset();
    EXPECT_EQ(run(static_cast<InputMode>(7)), InputMode::Draw);
    EXPECT_EQ(dialogs, 1);
    // Placed at the point with the typed title, the rib rows' and mesh row's marks, the size its drawing measures;
    // drawn on the picture as the drawing draws the item's call.
    const auto all = items();
    ASSERT_EQ(all.size(), 1u);
    details::MainRibCall placed = details::MainRibCallOf(all[0]);
    EXPECT_FLOAT_EQ(placed.x, 20);
    EXPECT_EQ(placed.label, "MR");
    EXPECT_EQ(placed.topBarMark, 1);
    EXPECT_EQ(placed.meshMark, 4);
    EXPECT_EQ(fields(), fieldsMeasured({{0, 0, 20, 1, 2, 3, 4}}));
    const auto byTheCommand = recorder.drawCalls();
    recorder.reset();
    {
        drawing::SheetPictureSurface picture(sheets::Editor.picture);
        drawing::DrawContext redraw = drawing::EditorContextOn(picture);
        redraw.purpose = drawing::DetailPurpose::Place;
        details::DrawMainRipSection(redraw, placed);
    }
    EXPECT_TRUE(Holds(byTheCommand, recorder.drawCalls()));
    EXPECT_EQ(items()[0].pen, 26);
}

// The footing group picker's decisions: the page and values per kind, the columns from the neck groups or the
// group's own data, the default name, and what OK and Cancel hand back.
class FootingPickerTest : public LocateTest {
protected:
    foundations::FootingGroupRecord group(int16_t type, const std::string& name)
    {
        foundations::FootingGroupRecord g;
        g.UsedFlag = "1";
        g.GroupName = name;
        g.FootingType = type;
        g.DesignedFlag = -1;
        g.Repetitions = 3;
        g.Pu = 120.5f;
        g.MuxPu2 = 8;
        g.Muy = 4.25f;
        g.FootingDF = 150;
        g.FootingH = 60;
        g.FootingA = 1234.5f;
        g.FootingB = 180;
        g.Footingd = 52;
        g.Cx1 = 10, g.Cy1 = 20, g.Cx2 = 30, g.Cy2 = 40;
        g.LoadType = 2;
        g.ColumnShapes = {1, 2};
        g.ColumnDimA = {40, 50};
        g.ColumnDimB = {60, 0};
        return g;
    }
    void write(const std::vector<foundations::FootingGroupRecord>& groups)
    {
        int r = 0;
        pick.groups.clear();
        for (const auto& g : groups) {
            ASSERT_TRUE(foundations::WriteFootingGroup(state::Project.Path, ++r, g));
            pick.groups.push_back({static_cast<int16_t>(r), g.name()});
        }
    }
    locate::GroupPick pick;
};

TEST_F(FootingPickerTest, ThePageValuesAndColumnsFollowTheGroupsKind)
{
    auto iso = group(0, "ISO");   // kind 0 shows as isolated
    auto comb = group(2, "COMB");
    auto pile1 = group(3, "PILE1");
    auto pile2 = group(3, "PILE2");
    pile2.Settings.PileCapData[2][0] = 2;
    auto plain = group(1, "CENTRED");
    plain.LoadType = 1;
    auto undesigned = group(3, "PILE0");
    undesigned.DesignedFlag = 0;
    write({iso, comb, pile1, pile2, plain, undesigned});
    locate::FootingPickerLogic logic(pick, "Footing CR.S/Gr-Ft", "X");

    ASSERT_TRUE(logic.select(1));
    auto v = logic.view();
    EXPECT_EQ(v.type, 1);
    EXPECT_EQ(v.sketch, 1);
    EXPECT_EQ(v.values[1], "3");
    EXPECT_EQ(v.values[2], "120.5");
    EXPECT_EQ(v.values[12], "4.25");
    EXPECT_TRUE(v.loadTypeTicked);
    EXPECT_TRUE(v.visible[9] && v.visible[10]);
    EXPECT_FALSE(v.secondColumn);
    EXPECT_EQ(v.columns[0].count, 2);   // a rectangle: a and b
    EXPECT_EQ(v.columns[0].dims[0], "40");
    EXPECT_EQ(v.columns[0].dims[1], "60");
    EXPECT_EQ(v.headerCount, 2);

    ASSERT_TRUE(logic.select(2));
    v = logic.view();
    EXPECT_EQ(v.type, 2);
    EXPECT_EQ(v.sketch, 2);
    EXPECT_EQ(v.values[3], "8");    // Pu of column 2
    EXPECT_EQ(v.values[10], "30");  // Cx of column 2
    EXPECT_EQ(v.values[12], "40");  // Cy of column 2
    EXPECT_TRUE(v.secondColumn);
    EXPECT_EQ(v.columns[1].shape, 2);
    EXPECT_EQ(v.columns[1].count, 1);   // a circle: a only
    EXPECT_EQ(v.headerCount, 2);

    struct PileCase {
        int position;
        int sketch;
        bool l, hb;
    };
    for (const PileCase c : {PileCase{3, 3, true, true}, PileCase{4, 6, true, false}, PileCase{6, 3, false, false}}) {
        SCOPED_TRACE(c.position);
        ASSERT_TRUE(logic.select(c.position));
        v = logic.view();
        EXPECT_EQ(v.type, 3);
        EXPECT_EQ(v.sketch, c.sketch);
        EXPECT_EQ(v.values[6], "1234.5");   // L in the one-decimal mask
        EXPECT_EQ(v.visible[6], c.l);
        EXPECT_EQ(v.visible[7], c.hb);
        EXPECT_EQ(v.visible[8], c.hb);
    }

    ASSERT_TRUE(logic.select(5));
    EXPECT_FALSE(logic.view().loadTypeTicked);
    EXPECT_FALSE(logic.view().visible[9]);
    EXPECT_FALSE(logic.select(7));
    EXPECT_FALSE(logic.select(0));
}

TEST_F(FootingPickerTest, AColumnLinkedToANeckGroupShowsTheNecksShape)
{
    columns::ColumnGroupRecord neck;
    neck.Flag = "1";
    neck.GroupName = "N1";
    neck.Shape = 3;
    neck.DimA = 1, neck.DimB = 2, neck.DimC = 3, neck.DimD = 4, neck.DimE = 5;
    ASSERT_TRUE(columns::PutGroup(columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{0, true}), 2, neck));
    auto g = group(1, "ISO");
    g.NeckGroupNos = {2, 0};
    write({g});
    locate::FootingPickerLogic logic(pick, "D", "X");
    ASSERT_TRUE(logic.select(1));
    const auto& c = logic.view().columns[0];
    EXPECT_EQ(c.shape, 3);
    EXPECT_EQ(c.count, 5);
    EXPECT_EQ(c.dims[4], "5");
    EXPECT_EQ(platform::Trim(columns::CurrentColumnGroup.GroupName), "N1");
}

TEST_F(FootingPickerTest, ALinkedFootingShowsTheDFItsNeckGroupWasDesignedWith)
{
    // The groups keep DF 150, copied when their necks were linked; the necks were set to 120 since. The page
    // shows what the drawing and the neck bars use: the first linked neck's length. A neck of no length, or no
    // link, leaves the group's own DF.
    columns::ColumnGroupRecord neck;
    neck.Flag = "1";
    neck.GroupName = "N1";
    neck.Shape = 1;
    neck.DimA = 40, neck.DimB = 40;
    neck.Length = 120;
    const std::string necks = columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{0, true});
    ASSERT_TRUE(columns::PutGroup(necks, 1, neck));
    neck.Length = 0;
    ASSERT_TRUE(columns::PutGroup(necks, 2, neck));
    struct Case {
        int type;
        std::array<int16_t, 2> links;
        const char* df;
    };
    const Case cases[] = {
        {1, {1, 0}, "120"}, {2, {0, 1}, "120"}, {3, {1, 0}, "120"},
        {1, {0, 0}, "150"}, {1, {2, 0}, "150"}, {2, {9, 0}, "150"},
    };
    std::vector<foundations::FootingGroupRecord> groups;
    for (const Case& c : cases) {
        auto g = group(c.type, "G");
        g.NeckGroupNos = c.links;
        groups.push_back(g);
    }
    write(groups);
    locate::FootingPickerLogic logic(pick, "D", "X");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(logic.select(static_cast<int>(i) + 1));
        EXPECT_EQ(logic.view().values[4], cases[i].df);
    }
}

TEST_F(FootingPickerTest, DefaultNamesAndWhatOkAndCancelHandBack)
{
    auto named = group(1, "A");
    named.SectionLabel = "  STORED  ";
    named.LocatedFlag = 1;
    named.SheetName = "S-4";
    write({named, group(1, "B"), group(2, "C")});
    struct Case {
        int16_t fontSlot;
        int position;
        std::string name;
    };
    // A title not stored names the group by its own name, whatever its place in the list.
    for (const Case& c : {Case{1, 3, "Footing CR.S/C"}, Case{2, 2, "CODEDB"}, Case{3, 3, ""}, Case{1, 1, "STORED"}}) {
        SCOPED_TRACE(c.position);
        pick.fontSlot = c.fontSlot;
        locate::FootingPickerLogic logic(pick, "Footing CR.S/Gr-Ft", "CODED");
        ASSERT_TRUE(logic.select(c.position));
        EXPECT_EQ(logic.name(), c.name);
    }
    pick.fontSlot = 1;
    pick.scale = 35;
    locate::FootingPickerLogic logic(pick, "Footing CR.S/Gr-Ft", "CODED");
    ASSERT_TRUE(logic.select(1));
    EXPECT_TRUE(logic.view().located);
    EXPECT_EQ(logic.view().sheet, "S-4");
    ASSERT_TRUE(logic.select(3));
    logic.cancel();
    EXPECT_EQ(pick.position, 3);
    EXPECT_EQ(pick.label, "Footing CR.S/C");
    EXPECT_EQ(pick.scale, 35);
    logic.accept("  MY NAME ");
    EXPECT_EQ(pick.label, "MY NAME");
    EXPECT_EQ(pick.scale, 35);
}

// With bar marks numbered per sheet, a mark names one bar on the sheet it is drawn on: column and footing rows
// saved while another sheet was current are numbered again on the sheet their section is placed on, after the
// marks already used there, and a later save of the group keeps them on that sheet.
TEST_F(LocateFootingTest, PerSheetMarksNameOneBarOnTheSheetTheSectionIsPlacedOn)
{
    state::Project.BarMarkNumbering = 2;
    // Column group G1 of S1: main bars and one tie kind; footing group F1 with two bar sets.
    {
        columns::ColumnGroupRecord g;
        ASSERT_TRUE(columns::GetGroup(groupsPath(1), 1, g));
        g.ColumnCount = 2;
        g.MainBarCount = 8;
        g.MainBarDiameter = 16;
        g.MainBarLength = 400;
        g.StirrupKinds = 1;
        g.StirrupCount = {30, 0, 0};
        g.StirrupDiameter = {8, 0, 0};
        g.StirrupLength = {150, 0, 0};
        ASSERT_TRUE(columns::PutGroup(groupsPath(1), 1, g));
        foundations::FootingGroupRecord f;
        ASSERT_TRUE(foundations::ReadFootingGroup(state::Project.Path, 1, f));
        f.BarCounts = {10, 12, 0};
        f.BarDiameters = {14, 14, 0};
        f.BarLengths = {250, 260, 0};
        ASSERT_TRUE(foundations::WriteFootingGroup(state::Project.Path, 1, f));
    }
    // Both saved from their design windows while Sheet1 (3) was current: marks 1, 2 and 3, 4 there.
    int16_t result = 1;
    columns::SaveColsGrpIronQnt(state::Project.Path, 1, 1, result, 0);
    ASSERT_EQ(result, 0);
    foundations::SaveFootsGrpIronQnt(state::Project.Path, 1, result);
    ASSERT_EQ(result, 0);
    // A beam on Sheet2 (4) already uses marks 1 to 3 there.
    {
        quantities::IronStore store(state::Project.Path);
        for (int bar = 1; bar <= 3; ++bar) {
            quantities::SteelRow r;
            r.MainKey = quantities::IronMainKey(1, 1, 1, bar, 4);
            r.SubBuildNo = 1;
            r.CielIndex = 1;
            r.BeamIndex = 1;
            r.IronIndex = bar;
            r.General = 2;
            r.Quantity = 2;
            r.Diameter = 12;
            r.Length = 300;
            r.ShtIndx = 4;
            r.Description = "B1";
            ASSERT_TRUE(store.upsert(r));
        }
    }
    // Both sections placed on Sheet2.
    onSheet("Sheet2", 4);
    groupAnswers.push_back(Pick(1, "F"));
    script.post(Click(20, 30));
    run(InputMode::Draw);
    groupAnswers.push_back(Pick(1, "C"));
    script.post(Click(60, 30));
    LocateColumnTest::run(InputMode::Draw);

    // Every mark on Sheet2 names one row, and the groups draw the marks their rows carry.
    auto rowsOnSheet = [](int sheet) {
        std::map<int32_t, std::string> marks;
        quantities::IronStore store(state::Project.Path);
        for (const quantities::SteelRow& r : store.allRows()) {
            if (r.ShtIndx != sheet) continue;
            EXPECT_TRUE(marks.emplace(r.IronIndex, r.MainKey).second)
                << "mark " << r.IronIndex << " of " << r.MainKey << " and " << marks[r.IronIndex];
        }
        return marks;
    };
    const auto marks = rowsOnSheet(4);
    EXPECT_EQ(marks.size(), 7u);   // the beam's 3, the footing's 2, the column's 2
    EXPECT_TRUE(rowsOnSheet(3).empty());
    columns::ColumnGroupRecord g;
    ASSERT_TRUE(columns::GetGroup(groupsPath(1), 1, g));
    foundations::FootingGroupRecord f;
    ASSERT_TRUE(foundations::ReadFootingGroup(state::Project.Path, 1, f));
    EXPECT_EQ((std::vector<int>{f.BarMarkNos[0], f.BarMarkNos[1], g.MainBarNo, g.StirrupBarNo[0]}),
              (std::vector<int>{4, 5, 6, 7}));
    for (int mark : {4, 5, 6, 7}) EXPECT_EQ(marks.count(mark), 1u) << mark;

    // Saved again from the column window with Sheet1 current, the group stays numbered on Sheet2.
    onSheet("Sheet1", 3);
    columns::SaveColsGrpIronQnt(state::Project.Path, 1, 1, result, 0);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(rowsOnSheet(4).size(), 7u);
    EXPECT_TRUE(rowsOnSheet(3).empty());
    quantities::CloseIronMdb();
}

// ---- a footing's starters and neck ties, and placements given up ------------------------------------------------

namespace {

// The footing fixture's reference footing (200 x 180, 60 deep, two bar sets) as group 1, F1, standing on neck
// group 1 (N1: three necks 50 x 30 of 8 bars of 14 mm, 280 long, and 4 ties of 8 mm, 130 long, a neck), neither
// saved to the quantities: no marks.
void WriteFootingOnNecks(const std::string& folder)
{
    foundations::FootingGroupRecord g = FootingDetailTest::Isolated();
    g.DesignedFlag = -1;
    g.BarMarkNos = {0, 0, 0};
    g.NeckGroupNos = {1, 0};
    ASSERT_TRUE(foundations::WriteFootingGroup(folder, 1, g));
    columns::ColumnGroupRecord n = FootingDetailTest::Neck(1, 50, 30);
    n.Designed = -1;
    n.Length = 120;
    n.ColumnCount = 3;
    n.MainBarNo = 0;
    n.MainBarDiameter = 14;
    n.MainBarLength = 280;
    n.StirrupKinds = 1;
    n.StirrupCount = {4, 0, 0};
    n.StirrupDiameter = {8, 0, 0};
    n.StirrupLength = {130, 0, 0};
    ASSERT_TRUE(columns::PutGroup(columns::GroupsFilePath(folder, columns::ColumnLevel{0, true}), 1, n));
}

// The marks a placed item's plot draws, each the number in a ring with the label after it.
std::vector<std::pair<std::string, std::string>> PlottedMarks(const sheets::records::SheetItemRecord& it)
{
    using Op = drawing::RecordingSurface::Op;
    drawing::RecordingSurface plotted;
    details::PlotLocatedDetail(it, drawing::EditorValuesOn(plotted));
    const auto& calls = plotted.calls();
    std::vector<std::pair<std::string, std::string>> marks;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if ((calls[i].op != Op::MarkCircle && calls[i].op != Op::Circle) || calls[i].filled) continue;
        std::vector<std::string> next;
        for (std::size_t k = i + 1; k < calls.size() && next.size() < 2; ++k)
            if (calls[k].op == Op::VectorText) next.push_back(calls[k].text);
        if (next.size() == 2) marks.push_back({next[0], next[1]});
    }
    return marks;
}

} // namespace

// Placed before any quantities were saved, the footing asks once about its own bars and its necks'; agreed, the
// necks are numbered on the sheet first (their starters and ties), then the footing's sets, and every label the
// section draws carries a mark of 1 or more that a row holds.
TEST_F(LocateFootingTest, AFootingOnUnsavedNecksNumbersItsStartersAndTiesWithItsOwnBars)
{
    state::Project.BarMarkNumbering = 2;
    WriteFootingOnNecks(state::Project.Path);
    ShippedPrompts prompts;
    const std::string necksPath = columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{0, true});
    groupAnswers.push_back(Pick(1, "F"));
    script.post(Click(20, 40));
    run(InputMode::Draw);
    EXPECT_EQ(questions, std::vector<std::string>{LoadFormPrompts("GNRL", 1569, 1).at(1) + " F1, N1"});
    ASSERT_EQ(Live(items()).size(), 1u);

    columns::ColumnGroupRecord n;
    ASSERT_TRUE(columns::GetGroup(necksPath, 1, n));
    foundations::FootingGroupRecord f;
    ASSERT_TRUE(foundations::ReadFootingGroup(state::Project.Path, 1, f));
    // Necks first: main bars 1, ties 2; then the footing's sets 3 and 4, all on Sheet1 (3).
    EXPECT_EQ((std::vector<int>{n.MainBarNo, n.StirrupBarNo[0], f.BarMarkNos[0], f.BarMarkNos[1]}),
              (std::vector<int>{1, 2, 3, 4}));
    quantities::IronStore store(state::Project.Path);
    std::map<int32_t, quantities::SteelRow> rows;
    for (const quantities::SteelRow& r : store.allRows()) {
        EXPECT_EQ(r.ShtIndx, 3);
        rows[r.IronIndex] = r;
    }
    ASSERT_EQ(rows.size(), 4u);
    // Counted by hand: three necks of 8 starters, 24 bars of 14 mm, 280 long; three necks of 4 ties, 12 of 8 mm.
    EXPECT_FLOAT_EQ(rows[1].Quantity, 24);
    EXPECT_FLOAT_EQ(rows[1].Diameter, 14);
    EXPECT_FLOAT_EQ(rows[1].Length, 280);
    EXPECT_FLOAT_EQ(rows[2].Quantity, 12);
    EXPECT_FLOAT_EQ(rows[2].Diameter, 8);
    EXPECT_FLOAT_EQ(rows[3].Quantity, 11);
    EXPECT_FLOAT_EQ(rows[4].Quantity, 9);

    // Every mark drawn is 1 or more and a row's; the starters' label carries the necks' main-bar mark.
    const auto marks = PlottedMarks(items()[0]);
    ASSERT_FALSE(marks.empty());
    std::set<int> drawn;
    for (const auto& [number, label] : marks) {
        const int m = std::atoi(number.c_str());
        EXPECT_GE(m, 1) << label;
        EXPECT_EQ(rows.count(m), 1u) << number << " " << label;
        drawn.insert(m);
        if (label.find("L=280") != std::string::npos) { EXPECT_EQ(m, 1) << label; }
    }
    EXPECT_TRUE(drawn.count(1)) << "the starters";
    EXPECT_TRUE(drawn.count(2)) << "the neck ties";
    EXPECT_TRUE(drawn.count(3) && drawn.count(4)) << "the footing's sets";

    // Marked now: placed again, nothing is asked.
    questions.clear();
    groupAnswers.push_back(Pick(1, "F"));
    script.post(Click(20, 40));
    run(InputMode::Draw);
    EXPECT_TRUE(questions.empty());
    quantities::CloseIronMdb();
}

// Yes to saving the quantities, then the placement given up (Escape while the outline is dragged, or a point past
// the sheet's frame refused and then Escape): the store's rows, the group records and the sheet are as they were,
// byte for byte. The pile cap's stirrup, stored in its record as it is measured, goes back too.
TEST_F(LocateFootingTest, AGivenUpPlacementLeavesTheStoreTheRecordsAndTheSheetAsTheyWere)
{
    state::Project.BarMarkNumbering = 2;
    WriteFootingOnNecks(state::Project.Path);
    {
        foundations::FootingGroupRecord p = FootingDetailTest::PileCap();
        p.GroupName = "F3";
        p.DesignedFlag = -1;
        p.BarMarkNos = {0, 0, 0};
        p.BarDiameters = {12, 14, 12};
        p.BarLengths = {226, 206, 300};
        ASSERT_TRUE(foundations::WriteFootingGroup(state::Project.Path, 3, p));
    }
    // A row of another element, so that the store is there before.
    {
        quantities::IronStore store(state::Project.Path);
        quantities::SteelRow r;
        r.MainKey = quantities::IronMainKey(1, 1, 1, 1, 3);
        r.SubBuildNo = 1;
        r.CielIndex = 1;
        r.BeamIndex = 1;
        r.IronIndex = 1;
        r.General = 2;
        r.Quantity = 2;
        r.Diameter = 12;
        r.Length = 300;
        r.ShtIndx = 3;
        r.Description = "B1";
        ASSERT_TRUE(store.upsert(r));
    }
    ShippedPrompts prompts;
    // The sheet's frame: 0..100 by 0..50; a point at (95, 45) leaves the outline past it.
    drawing::SheetView.frame = {0, 0, 100, 50};
    const std::string necks = columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{0, true});
    auto bytes = [&] {
        quantities::IronStore store(state::Project.Path);
        return std::make_tuple(store.allRows(), project.read("FootsGRP.Dat"), project.read("FCOLSGRP.DAT"),
                               project.read("Sheet1.Sht"));
    };
    struct Case {
        const char* what;
        int group;
        std::vector<InputEvent> events;
        std::size_t refusals;   // points refused past the frame
    };
    const Case cases[] = {
        {"footing on necks, Escape", 1, {Ev(EvCancel)}, 0},
        {"footing on necks, a refused point, Escape", 1, {Click(95, 45), Ev(EvCancel)}, 1},
        {"pile cap, Escape", 3, {Ev(EvCancel)}, 0},
        {"pile cap, a refused point, Escape", 3, {Click(95, 45), Ev(EvCancel)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = bytes();
        yes = 1;
        questions.clear();
        messages.clear();
        groupAnswers.push_back(Pick(c.group, "F"));
        for (const InputEvent& e : c.events) script.post(e);
        run(InputMode::Draw);
        EXPECT_EQ(script.remaining(), 0u);
        EXPECT_EQ(questions.size(), 1u);   // the quantities were saved for the placement
        EXPECT_EQ(messages.size(), c.refusals);
        EXPECT_TRUE(Live(items()).empty());
        EXPECT_TRUE(bytes() == before);
    }
    // Placed in the end, the group's rows and marks are there.
    groupAnswers.push_back(Pick(1, "F"));
    script.post(Click(20, 40));
    run(InputMode::Draw);
    foundations::FootingGroupRecord f;
    ASSERT_TRUE(foundations::ReadFootingGroup(state::Project.Path, 1, f));
    EXPECT_GT(f.BarMarkNos[0], 0);
    quantities::CloseIronMdb();
}
