// The Locate commands of the sheet editor for beams: placing, placing again, deleting, undoing, moving,
// cancelling a move and clearing beam elevations and sections, each checked against the sheet file, the beam
// record and the beam's rows in the steel quantities; the redraws of the five located kinds; the picker's decisions.
#include "locate_test_support.h"

#include "drawing/DrawingHooks.h"
#include "platform/Messages.h"
#include "quantities/SteelQuantities.h"
#include "sheets/locate/LocateGroupCommands.h"
#include "sheets/SheetOperations.h"
#include "sheets/locate/WholeSheets.h"
#include "shell/Prompts.h"
#include "sheets/records/SheetItemFile.h"
#include "sheets/locate/BeamPickerLogic.h"
#include "structure/PlacedItems.h"

#include <cmath>
#include <limits>
#include <set>

using namespace sheets;
using namespace sheets::records;

namespace {

struct LiveItem {
    long record;
    int16_t kind;
    float x1, y1, x6;
    std::string name1;
    bool operator==(const LiveItem&) const = default;
};

std::ostream& operator<<(std::ostream& o, const LiveItem& i)
{
    return o << "{" << i.record << " k" << i.kind << " (" << i.x1 << "," << i.y1 << ") x6=" << i.x6 << " " << i.name1
             << "}";
}

std::vector<LiveItem> Live(const std::vector<sheets::records::SheetItemRecord>& items)
{
    std::vector<LiveItem> out;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].isLive())
            out.push_back({static_cast<long>(i + 2), items[i].kind, items[i].x[1], items[i].y[1], items[i].x[6],
                           platform::Trim(items[i].name1)});
    return out;
}

} // namespace

class LocateBeamTest : public LocateTest {
protected:
    void SetUp() override
    {
        LocateTest::SetUp();
        writeBeams({Beam("B1"), Beam("B2", 1, 2)});
    }
    InputMode run(InputMode mode, bool section = false)
    {
        InputMode m = mode;
        if (section) locate::LocateBeamSectionCommand(m);
        else locate::LocateBeamCommand(m);
        return m;
    }
};

TEST_F(LocateBeamTest, ElevationStepsKeepItemsMarksAndQuantitiesTogether)
{
    struct Step {
        const char* what;
        InputMode mode;
        std::vector<std::function<bool(locate::BeamPick&)>> picks;
        std::vector<InputEvent> events;
        std::vector<LiveItem> live;
        int16_t located;
        std::string locatedSheet;
        bool rows;   // the beam's rows are in the quantities afterwards
    };
    const std::vector<Step> steps = {
        {"place", InputMode::Draw, {Choose(1)}, {Click(20, 30)}, {{2, 10, 20, 30, 50, "B1"}}, -1, "Sheet1", true},
        // Asked first (the question is answered Yes), the new elevation replaces the earlier item in place, at the
        // scale it was measured at; its bars are numbered again as a new one's, under the same marks here, where
        // the sheet holds no other marks.
        {"place again", InputMode::Draw, {Choose(1, 25)}, {Click(30, 35)}, {{2, 10, 30, 35, 25, "B1"}}, -1, "Sheet1", true},
        {"delete", InputMode::Delete, {}, {Click(31, 36), Ev(EvCancel)}, {}, 0, "", false},
        // Undo brings the item back, and with it the mark and the quantities.
        {"undo", InputMode::Delete, {}, {Tool(7), Ev(EvCancel)}, {}, 0, "", false},
        {"place after delete", InputMode::Draw, {Choose(1)}, {Click(10, 40)}, {{3, 10, 10, 40, 50, "B1"}}, -1, "Sheet1",
         true},
        {"delete and undo", InputMode::Delete, {}, {Click(10, 40), Tool(7), Ev(EvCancel)}, {{3, 10, 10, 40, 50, "B1"}}, -1, "Sheet1",
         true},
        // A move writes a new record; the old one stays deleted and the beam stays placed.
        {"move", InputMode::Change, {}, {Click(11, 41), Click(50, 20), Ev(EvCancel)}, {{4, 10, 50, 20, 50, "B1"}}, -1, "Sheet1", true},
        // Esc while dragging puts the picked item back where it was.
        {"esc during a move", InputMode::Change, {}, {Click(50, 20), Move(70, 30), Ev(EvCancel), Ev(EvCancel)},
         {{4, 10, 50, 20, 50, "B1"}}, -1, "Sheet1", true},
        // Undo after a completed move removes the copy and restores the picked item.
        {"move then undo", InputMode::Change, {}, {Click(50, 20), Click(60, 10), Tool(7), Ev(EvCancel)}, {{4, 10, 50, 20, 50, "B1"}},
         -1, "Sheet1", true},
        {"delete all", InputMode::Delete, {}, {Tool(45)}, {}, 0, "", false},
    };
    // The sheet's frame is its whole window here: every step places inside it.
    drawing::SheetView.frame = {0, 0, 100, 50};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const auto before = rowsOf(1);
        for (const auto& p : s.picks) answers.push_back(p);
        for (const InputEvent& e : s.events) script.post(e);
        run(s.mode);
        EXPECT_EQ(script.remaining(), 0u);
        EXPECT_EQ(Live(items()), s.live);
        const structure::BeamRecord b = beam(1);
        EXPECT_EQ(b.Located, s.located);
        EXPECT_EQ(platform::Trim(b.LocatedSheet), s.locatedSheet);
        // The bar and a stirrup kind of each span's set, numbered from 1 on the sheet (3).
        const auto after = rowsOf(1);
        EXPECT_EQ(!after.empty(), s.rows);
        for (const auto& r : after) EXPECT_EQ(r.ShtIndx, 3);
        // Rows that stay are the rows that were: not written again under other marks.
        if (!before.empty() && !after.empty()) { EXPECT_EQ(after, before); }
    }
    // Delete-all took every item off by its flag, where it stood: none is live. The one question asked was whether
    // to replace the elevation.
    EXPECT_TRUE(sheets::records::ReadLiveSheetItems("Sheet1").empty());
    EXPECT_EQ(questions.size(), 1u);
}

TEST_F(LocateBeamTest, PlacingStoresTheSpansBarsAndDrawsTheElevationWhereTheRedrawDoes)
{
    state::Prompts.Global.assign(110, std::string());
    state::Prompts.Global[52] = " SEC ";
    state::Prompts.Global[93] = "BEAM ";
    answers.push_back(Choose(1));
    script.post(Click(20, 30));
    recorder.reset();
    run(InputMode::Draw);
    const auto byTheCommand = recorder.drawCalls();
    // The elevation placed at the point (its call 1.5 below it, as the redraw reads it), both spans' stirrups
    // stored as their sections lay them out (nothing drawn for them).
    const auto all = items();
    ASSERT_EQ(all.size(), 1u);
    const details::ElevationCall placed = details::ElevationCallOf(all[0]);
    EXPECT_FLOAT_EQ(placed.x, 20);
    EXPECT_FLOAT_EQ(placed.y, 30 - 1.5f);
    EXPECT_EQ(placed.beam, "B1");
    EXPECT_EQ(placed.slab, "S1");
    EXPECT_EQ(sectionStirrupSpans("B1"), (std::vector<int>{1, 2}));
    // The command drew the elevation as the redraw draws the item.
    const auto byTheRedraw = RedrawnDrawing(sheets::records::KindBeamElevation);
    ASSERT_FALSE(byTheRedraw.empty());
    EXPECT_TRUE(Holds(byTheCommand, byTheRedraw));
}

TEST_F(LocateBeamTest, SectionBarsAreStoredEvenAfterARedrawDuringTheDrag)
{
    answers.push_back(Choose(1));
    // A view command while the outline is dragged redraws the whole sheet, sections included.
    script.add([] { sheets::redraw::RedrawAll(sheets::Editor.picture); });
    script.post(Click(20, 30));
    run(InputMode::Draw);
    EXPECT_EQ(sectionStirrupSpans("B1"), (std::vector<int>{1, 2}));
}

TEST_F(LocateBeamTest, OtherInputModesPlaceAndAreWrittenBack)
{
    for (int16_t mode : {1, 5, 6, 7, 8}) {
        SCOPED_TRACE(mode);
        answers.push_back(Choose(1));
        script.post(Click(5.0f * mode, 20));   // the 40 wide frame inside the sheet's
        EXPECT_EQ(run(static_cast<InputMode>(mode)), InputMode::Draw);
        const auto live = Live(items());
        ASSERT_EQ(live.size(), 1u);
        EXPECT_FLOAT_EQ(live[0].x1, 5.0f * mode);
    }
}

TEST_F(LocateBeamTest, StopKeyAndMenuChoiceDuringTheDragEndTheCommand)
{
    for (int kind : {EvStopKey, EvMenu}) {
        SCOPED_TRACE(kind);
        answers.clear();
        answers.push_back(Choose(1));
        answers.push_back(Choose(1));   // a second pick would show the picker again
        picks.clear();
        script.post(Ev(kind));
        run(InputMode::Draw);
        EXPECT_TRUE(Live(items()).empty());
        EXPECT_EQ(picks.size(), 1u);
        EXPECT_TRUE(rowsOf(1).empty());
    }
}

// A beam with nothing to count (no bar in its bar file, no stirrup) is placed unlocated; one whose bars the store refuses is not
// placed at all. Either way the next placement tries again.
TEST_F(LocateBeamTest, FailedQuantitiesLeaveTheBeamUnlocatedSoTheNextPlacementTriesAgain)
{
    for (const int16_t failed : {1, 2}) {
        SCOPED_TRACE(failed);
        if (failed == 1) countSteel("B1", 1, false);
        else RefuseRows(true);
        messages.clear();
        answers.push_back(Choose(1));
        script.post(Click(20, 30));
        run(InputMode::Draw);
        EXPECT_EQ(beam(1).Located, 0);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(Live(items()).size(), failed == 1 ? 1u : 0u);
        if (failed == 2) {
            EXPECT_EQ(messages[0], shell::PromptLine("GNRL", 1524));
        }
        EXPECT_TRUE(rowsOf(1).empty());
        if (failed == 1) countSteel("B1", 1, true);
        else RefuseRows(false);
        answers.push_back(Choose(1));
        script.post(Click(20, 30));
        run(InputMode::Draw);
        EXPECT_EQ(beam(1).Located, -1);
        EXPECT_EQ(Live(items()).size(), 1u);
        EXPECT_FALSE(rowsOf(1).empty());
        // The beam off the sheet again, for the next case.
        script.post(Tool(45));
        run(InputMode::Delete);
        ASSERT_TRUE(Live(items()).empty());
        ASSERT_EQ(beam(1).Located, 0);
        ASSERT_TRUE(rowsOf(1).empty());
    }
}

// With marks numbered per sheet, a beam whose rows are numbered on another sheet is numbered again when its
// elevation is placed on a second sheet, its rows standing on each sheet the index knows; on the sheet that numbers
// it nothing changes. A save with nothing to count there (its bar file emptied, its stirrups gone) leaves it unlocated and without
// rows, so the next placement numbers it. A store that refuses the rows there places nothing, and the rows stay on
// the sheet that numbers them, for the elevation there.
TEST_F(LocateBeamTest, PlacedWhereItsRowsAreNotTheBeamIsNumberedAgain)
{
    state::Project.BarMarkNumbering = 2;
    drawing::SheetView.frame = {0, 0, 100, 50};
    answers.push_back(Choose(1));
    script.post(Click(20, 30));
    run(InputMode::Draw);
    // B1 (slab 1, record 1): its bar, mark 1, and its stirrup kinds on Sheet1 (3).
    const auto first = rowsOf(1);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0].IronIndex, 1);
    EXPECT_EQ(first[0].ShtIndx, 3);
    struct Step {
        const char* sheet;
        int16_t sheetNo;
        bool bars;             // the beam has its bar and its stirrups (else nothing to count)
        bool refused;          // the store refuses the rows of Sheet2 (4)
        std::set<int16_t> rowsSheets;   // the sheets its rows stand on afterwards
        int16_t located;
        std::size_t placedOnSheet;
    };
    for (const Step& s : {Step{"Sheet1", 3, true, false, {3}, -1, 1},       // its own sheet
                          Step{"Sheet2", 4, true, true, {3}, -1, 0},        // refused: not placed, the rows stay
                          Step{"Sheet2", 4, false, false, {}, 0, 1},        // nothing to count: its rows went
                          // The next one numbers it; Sheet1 has no entry in this project's sheet index, so no
                          // rows can be kept under its number: they stand on Sheet2.
                          Step{"Sheet2", 4, true, false, {4}, -1, 1}}) {
        SCOPED_TRACE(std::string(s.sheet) + (s.refused ? " refused" : ""));
        state::Project.SheetName = s.sheet;
        state::Project.SheetNo = s.sheetNo;
        SaveWindows(0, 0, 100, 50);
        countSteel("B1", 1, s.bars);
        if (s.refused)
            quantities::SetWriteFailureForTest([](const std::string& key) { return key.ends_with(".004"); });
        const auto before = rowsOf(1);
        messages.clear();
        answers.push_back(Choose(1));
        script.post(Click(20, 30));
        run(InputMode::Draw);
        RefuseRows(false);
        const auto after = rowsOf(1);
        std::set<int16_t> on;
        for (const auto& r : after) on.insert(r.ShtIndx);
        EXPECT_EQ(on, s.rowsSheets);
        if (s.rowsSheets == std::set<int16_t>{3}) { EXPECT_EQ(after, before); }   // numbered on Sheet1 as they were
        EXPECT_EQ(beam(1).Located, s.located);
        EXPECT_EQ(Live(items(s.sheet)).size(), s.placedOnSheet);
        if (s.refused) { EXPECT_EQ(messages, std::vector<std::string>{shell::PromptLine("GNRL", 1524)}); }
    }
    EXPECT_EQ(platform::Trim(beam(1).LocatedSheet), "Sheet2");
    quantities::CloseIronMdb();
}

TEST_F(LocateBeamTest, MarksAndRowsStayWhileTheBeamIsPlacedOnAnotherSheet)
{
    answers.push_back(Choose(1));
    script.post(Click(20, 30));
    run(InputMode::Draw);
    state::Project.SheetName = "Sheet2";
    SaveWindows(0, 0, 100, 50);
    answers.push_back(Choose(1));
    script.post(Click(20, 30));
    run(InputMode::Draw);
    EXPECT_EQ(platform::Trim(beam(1).LocatedSheet), "Sheet2");
    const auto placed = rowsOf(1);
    // Deleting it from Sheet2 leaves it placed on Sheet1.
    script.post(Click(20, 30));
    script.post(Ev(EvCancel));
    run(InputMode::Delete);
    EXPECT_EQ(beam(1).Located, -1);
    EXPECT_EQ(platform::Trim(beam(1).LocatedSheet), "Sheet1");
    EXPECT_EQ(rowsOf(1), placed);
    // Deleting the last one unmarks it and removes its rows.
    state::Project.SheetName = "Sheet1";
    script.post(Click(20, 30));
    script.post(Ev(EvCancel));
    run(InputMode::Delete);
    EXPECT_EQ(beam(1).Located, 0);
    EXPECT_TRUE(rowsOf(1).empty());
}

TEST_F(LocateBeamTest, SectionStepsFollowTheSpanEntry)
{
    // The section picker refuses a beam whose elevation is not placed: place B1's elevation first.
    answers.push_back(Choose(1));
    script.post(Click(5, 45));
    run(InputMode::Draw);
    const auto placed = rowsOf(1);
    const auto stirrups = sectionStirrupSpans("B1");

    answers.push_back(Choose(1, 0, 2, "CUT A"));
    script.post(Click(20, 30));
    run(InputMode::Draw, true);
    auto all = items();
    ASSERT_EQ(all.size(), 2u);
    const sheets::records::SheetItemRecord it = all[1];
    EXPECT_EQ(it.kind, 11);
    EXPECT_EQ(platform::Trim(it.name3), "CUT A");
    // X(6) span, X(7) location (0 became mid-span), X(8) height, X(9) width, X(10) scale (0 became 20): the size
    // the section's drawing measures for span 2 of B1, mid-span, at 20; the outline runs round it from the point.
    details::SectionArgs call;
    call.originX = 20;
    call.originY = 30;
    call.slabName = "S1";
    call.elementName = "B1";
    call.index = 2;
    call.label = "CUT A";
    const details::SectionArgs measured =
        Measured(SectionCall(sheets::records::KindBeamSection, call), drawing::DetailPurpose::PlaceBeamSections).section;
    const float h = measured.outHeight, w = measured.outWidth;
    EXPECT_GT(h, 0);
    EXPECT_GT(w, 0);
    EXPECT_EQ(measured.cutPosition, 300);
    EXPECT_EQ(measured.scale, 20);
    ExpectFields(std::vector<float>(it.x.begin() + 6, it.x.begin() + 11), std::vector<float>{2, 300, h, w, 20});
    ExpectFields(std::vector<float>(it.x.begin() + 1, it.x.begin() + 6), std::vector<float>{20, 20 + w, 20 + w, 20, 20});
    ExpectFields(std::vector<float>(it.y.begin() + 1, it.y.begin() + 6), std::vector<float>{30, 30, 30 - h, 30 - h, 30});
    structure::BeamRecord b = beam(1);
    EXPECT_EQ(b.SectionSheetNo(2), 3);
    EXPECT_EQ(platform::Trim(b.SectionSheetName(2)), "Sheet1");
    EXPECT_EQ(platform::Trim(b.SectionLabel(2)), "CUT A");
    // A section placed on its own stores no stirrups (its beam's were stored with the elevation) and no rows.
    EXPECT_EQ(sectionStirrupSpans("B1"), stirrups);
    EXPECT_EQ(rowsOf(1), placed);

    // Placed again on this sheet: a span has one section, so the engineer is asked before any point is picked.
    // No places nothing and the picker comes back; Yes rewrites the record with the title and scale chosen now,
    // without a further message, the beam's cut mark takes the new title and the picture is drawn anew from the
    // sheet, the elevation with it.
    const std::string question = shell::LoadFormPrompts("GNRL", 1680, 1).at(1);
    const auto itemsBefore = items();
    const std::size_t picksBefore = picks.size();
    messages.clear();
    questions.clear();
    yes = 0;
    answers.push_back(Choose(1, 25, 2, "CUT B"));
    run(InputMode::Draw, true);
    EXPECT_EQ(questions, std::vector<std::string>{question});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(picks.size(), picksBefore + 2) << "asked, then the picker again";
    EXPECT_EQ(items().size(), itemsBefore.size());
    EXPECT_EQ(platform::Trim(items()[1].name3), "CUT A");
    EXPECT_EQ(platform::Trim(beam(1).SectionLabel(2)), "CUT A");
    yes = 1;
    questions.clear();
    answers.push_back(Choose(1, 25, 2, "CUT B"));
    script.post(Click(40, 30));
    recorder.reset();
    run(InputMode::Draw, true);
    EXPECT_EQ(questions, std::vector<std::string>{question});
    const auto byTheCommand = recorder.drawCalls();
    all = items();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(platform::Trim(all[1].name3), "CUT B");
    EXPECT_FLOAT_EQ(all[1].x[1], 40);
    EXPECT_FLOAT_EQ(all[1].x[10], 25);
    EXPECT_EQ(platform::Trim(beam(1).SectionLabel(2)), "CUT B");
    EXPECT_EQ(beam(1).SectionSheetNo(2), 3);
    EXPECT_TRUE(messages.empty());
    // The command's own section drawn as it starts, then the whole picture after the placement: the elevation and
    // the new section, each as its drawing draws the item's call.
    const details::LocatedCall cutA = details::LocatedCallOf(it), cutB = details::LocatedCallOf(all[1]);
    details::ElevationCall elevation = details::ElevationCallOf(all[0]);
    const auto drawnA = DrawnOnThePicture(cutA);
    recorder.reset();
    {
        drawing::SheetPictureSurface picture(sheets::Editor.picture);
        drawing::DrawContext redraw = drawing::EditorContextOn(picture);
        redraw.purpose = drawing::DetailPurpose::SheetRedraw;
        details::DrawBeamElevation(redraw, elevation);
    }
    const auto drawnElevation = recorder.drawCalls();
    const auto drawnB = DrawnOnThePicture(cutB);
    EXPECT_TRUE(HoldsInOrder(byTheCommand, {drawnA, drawnElevation, drawnB}));
    drawing::Hooks() = drawing::DrawingHooks{};

    // Delete clears the entry; undo brings it back.
    script.post(Click(40, 30));
    script.post(Ev(EvCancel));
    run(InputMode::Delete, true);
    EXPECT_EQ(beam(1).SectionSheetNo(2), 0);
    EXPECT_EQ(platform::Trim(beam(1).SectionLabel(2)), "");
    script.post(Tool(7));   // nothing picked in this run: undo does nothing
    script.post(Click(40, 30));
    script.post(Ev(EvCancel));
    run(InputMode::Delete, true);
    EXPECT_EQ(beam(1).SectionSheetNo(2), 0);
}

TEST_F(LocateBeamTest, SectionSpanOutsideTheBeamIsRefused)
{
    answers.push_back(Choose(1));
    script.post(Click(5, 45));
    run(InputMode::Draw);
    structure::BeamRecord b = beam(1);   // two spans
    struct Case {
        int span;
        int refusal;
    };
    for (const Case c : {Case{0, 1192}, Case{1, 0}, Case{2, 0}, Case{3, 1192}, Case{31, 1192}}) {
        SCOPED_TRACE(c.span);
        EXPECT_EQ(locate::SpanRefusal(b, c.span), c.refusal);
    }
    b.JointCount = 32;
    EXPECT_EQ(locate::SpanRefusal(b, 30), 0);
    EXPECT_EQ(locate::SpanRefusal(b, 31), 1192);
    // The command shows the message and the picker again.
    answers.push_back(Choose(1, 20, 3));
    run(InputMode::Draw, true);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(items().size(), 1u);
}

TEST_F(LocateBeamTest, PickerReadsTheBeamByItsRecordNumber)
{
    // Record 1 deleted: the list's first row is record 2.
    structure::BeamRecord gone = Beam("OLD");
    gone.Flag = "0";
    structure::BeamRecord b2 = Beam("B2", 3, 2);
    b2.Analysed = -1;
    b2.Located = -1;
    b2.LocatedSheet = "S2";
    writeBeams({gone, b2});
    locate::BeamPick p;
    p.mode = 1;
    p.slabName = "S1";
    int16_t n = 0;
    std::string slab = "S1";
    structure::ListSlabBeams(slab, n, p.beams);
    ASSERT_EQ(n, 1);
    locate::BeamPickerLogic logic(p);
    ASSERT_TRUE(logic.select(0));
    EXPECT_EQ(platform::Trim(logic.beam().Name), "B2");
    EXPECT_EQ(p.position, 1);
    EXPECT_TRUE(logic.analysed());
    EXPECT_TRUE(logic.elevationPlaced());
    EXPECT_EQ(logic.elevationSheet(), "S2");
    EXPECT_FALSE(logic.sectionsPlaced());
    EXPECT_EQ(logic.kindOption(), 2);

    // Section mode: the default label, and OK refused for a span beyond the beam.
    p.mode = 2;
    p.fontSlot = 1;
    state::Prompts.Global.assign(110, std::string());
    state::Prompts.Global[94] = "RIB";
    ASSERT_TRUE(logic.select(0));
    // The pair's mark of the cut on the elevation, the first free one of the sheet, before the kind and name.
    EXPECT_EQ(p.label, "1-1 RIB B2");
    std::string message;
    EXPECT_FALSE(logic.accept("4", "X", "0", "20", message));
    EXPECT_TRUE(logic.accept("3", " X ", "", "25", message));
    EXPECT_EQ(p.span, 3);
    EXPECT_EQ(p.label, "X");
    EXPECT_EQ(p.location, 0);
    EXPECT_EQ(p.scale, 25);
}

// ---- redraws -----------------------------------------------------------------------------------------------------

TEST_F(LocateTest, RedrawsHandTheStoredFieldsToTheGenerators)
{
    auto item = [this](int16_t kind, float x6, int32_t pen, const std::string& n1) {
        sheets::records::SheetItemRecord it = Item(kind, {{10, 20}, {18, 20}, {18, 14}, {10, 14}, {10, 20}}, pen);
        it.fontSlot = 2;
        for (int i = 6; i <= 12; ++i) it.x[i] = static_cast<float>(i) * 1.5f;
        it.x[6] = x6;
        it.name1 = n1;
        it.name2 = "S1";
        it.name3 = "LABEL";
        return it;
    };
    sheets::records::SheetItemRecord dead = item(11, 1, 3, "DEAD");
    dead.flag = '0';
    WriteSheet({item(10, 40, 3, "B1"), item(11, 2.5f, 0, "B1"), item(11, 3.5f, 3, "B2"), item(14, 1, 3, "MAINRIP"),
                item(16, 2.5f, 3, "C1"), item(17, 1, 7, "F1"), item(18, 1, 3, "N1"), dead});
    const std::vector<sheets::records::SheetItemRecord> written = items();
    sheets::redraw::RedrawAll(sheets::Editor.picture);
    // Every live located item is outlined on the picture from its first point (a column neck too, as the plot
    // draws it), and nothing is stored: no quantities and no bars.
    int outlined = 0;
    for (const auto& c : recorder.drawCalls())
        if (c.op == drawing::RecordingSurface::Op::Polyline && c.points.size() == 5 && c.points[0].x == 10 &&
            c.points[0].y == 20)
            ++outlined;
    EXPECT_EQ(outlined, 7);
    EXPECT_FALSE(platform::FileExists(state::Project.Path + "/Iron.MDB"));
    EXPECT_TRUE(sectionStirrupSpans("B1").empty());
    // The one reading of each item into the call its drawing gets: X(6) rounds half to even (2.5 gives 2, 3.5
    // gives 4), X(7)..X(10) are 1.5 times their number, names trimmed.
    ASSERT_EQ(written.size(), 8u);
    const details::ElevationCall elevation = details::ElevationCallOf(written[0]);
    EXPECT_FLOAT_EQ(elevation.y, 18.5f);
    EXPECT_EQ(elevation.scale, 40);
    EXPECT_EQ(elevation.fontSlot, 2);
    const details::SectionArgs s1 = details::SectionCallOf(written[1]), s2 = details::SectionCallOf(written[2]);
    EXPECT_EQ(s1.index, 2);
    EXPECT_EQ(s2.index, 4);
    EXPECT_EQ(s1.label, "LABEL");
    EXPECT_FLOAT_EQ(s1.cutPosition, 10.5f);
    EXPECT_FLOAT_EQ(s1.outHeight, 12);
    EXPECT_FLOAT_EQ(s1.outWidth, 13.5f);
    EXPECT_FLOAT_EQ(s1.scale, 15);
    // The main rib's marks are whole numbers too, half to even (X(11) 16.5 gives 16).
    const details::MainRibCall rib = details::MainRibCallOf(written[3]);
    EXPECT_FLOAT_EQ(rib.width, 10.5f);
    EXPECT_EQ(rib.stirrupMark, 16);
    EXPECT_EQ(rib.meshMark, 18);
    EXPECT_EQ(details::SectionCallOf(written[4]).index, 2);
    EXPECT_EQ(details::SectionCallOf(written[5]).elementName, "F1");
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(details::LocatedCallOf(written[static_cast<std::size_t>(i)]).kind == 14
                                                    ? details::MainRibCallOf(written[static_cast<std::size_t>(i)]).x
                                                    : i == 0 ? elevation.x : details::SectionCallOf(written[static_cast<std::size_t>(i)]).originX,
                                                10);
}

// Whole numbers kept in an item's X fields as a damaged sheet holds them: a span, group or mark that is no number or
// lies beyond its range reaches the generator as 0, which names nothing; one within it is rounded, half to even.
TEST_F(LocateTest, StoredWholeNumbersOutOfRangeReachTheGeneratorsAsNothing)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    struct Case {
        float stored;
        int16_t whole;
        int32_t mark;
    };
    const std::vector<Case> cases = {{2.5f, 2, 2},      {-3.5f, -4, -4},    {32767, 32767, 32767}, {32768, 0, 32768},
                                     {1e30f, 0, 0},     {-1e30f, 0, 0},     {inf, 0, 0},           {nan, 0, 0},
                                     {3e9f, 0, 0},      {2.1e9f, 0, 2100000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(details::ItemWhole(c.stored), c.whole);
        EXPECT_EQ(details::ItemWholeNumber(c.stored), c.mark);
        sheets::records::SheetItemRecord section = Item(11, {{10, 20}, {18, 20}}, 3);
        section.name1 = "B1";
        section.name2 = "S1";
        section.x[6] = c.stored;
        sheets::records::SheetItemRecord column = section;
        column.kind = 16;
        sheets::records::SheetItemRecord rib = Item(14, {{10, 20}, {18, 20}}, 3);
        rib.name1 = "MAINRIP";
        rib.name2 = "S1";
        rib.x[12] = c.stored;
        WriteSheet({section, column, rib});
        EXPECT_EQ(details::SectionCallOf(section).index, c.whole);
        EXPECT_EQ(details::SectionCallOf(column).index, c.whole);
        EXPECT_EQ(details::MainRibCallOf(rib).meshMark, c.mark);
        // The redraws read them so and draw on.
        recorder.reset();
        for (sheets::records::ItemKind kind : {sheets::records::KindBeamSection, sheets::records::KindColumnSection,
                                               sheets::records::KindMainRibSection})
            redraw::RedrawLocatedItems(sheets::Editor.picture, kind, 1);
        int outlines = 0;
        for (const auto& d : recorder.drawCalls())
            outlines += d.points.size() == 2 && d.points[0].x == 10 && d.points[0].y == 20 && d.points[1].x == 18;
        EXPECT_EQ(outlines, 3);
    }
}

TEST_F(LocateTest, OutlinePensFollowEachKindsRule)
{
    // Item pen 0 takes the caller's pen; a footing section always takes the caller's pen.
    WriteSheet({Item(11, {{1, 1}, {2, 1}}, 0), Item(16, {{1, 1}, {2, 1}}, 9), Item(17, {{1, 1}, {2, 1}}, 9)});
    struct Case {
        sheets::records::ItemKind kind;
        int32_t pen;
    };
    for (const Case c : {Case{sheets::records::KindBeamSection, 44}, Case{sheets::records::KindColumnSection, 9},
                         Case{sheets::records::KindFootingSection, 44}}) {
        recorder.reset();
        redraw::RedrawLocatedItems(&recorder, c.kind, 44);
        const auto drawn = recorder.drawCalls();
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.front().pen.number, c.pen);
    }
}

TEST_F(LocateTest, AppendToAFileWithoutRecordOneWritesTheSheetWindowsFirst)
{
    platform::RemoveFile(state::Project.Path + "/Sheet1.Sht");
    drawing::SheetView.window.sheet = {1, 2, 81, 62};
    drawing::SheetView.window.view = {5, 6, 45, 36};
    {
        SheetItemFile f;
        NewSheetItem().kind = 4;
        EXPECT_EQ(f.append(), 2);
    }
    std::string path;
    drawing::SheetView.window.sheet = {};
    drawing::SheetView.window.view = {};
    std::string sheet = "Sheet1";
    sheets::records::LoadSheetWindow(sheet, path);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.sheet.xmax, 81);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.ymin, 6);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0].kind, 4);
}

TEST_F(LocateBeamTest, DeletingASheetUnmarksOnlyTheBeamsPlacedNowhereElse)
{
    answers.push_back(Choose(1));
    script.post(Click(20, 30));
    run(InputMode::Draw);
    state::Project.SheetName = "Sheet2";
    SaveWindows(0, 0, 100, 50);
    answers.push_back(Choose(1));
    answers.push_back(Choose(2));
    script.post(Click(20, 30));
    script.post(Click(20, 12));   // the frame, 10 high, inside the sheet's
    run(InputMode::Draw);
    ASSERT_EQ(Live(items("Sheet2")).size(), 2u);
    ASSERT_GT(sheets::SaveSheetEntry(state::Project.Path, "Sheet2", sheets::SheetFormValues{}), 0);
    ASSERT_FALSE(rowsOf(2).empty());
    std::string sheet = "Sheet2";
    state::Project.SheetName = "Sheet1";
    ASSERT_EQ(sheets::locate::DeleteSheet(state::Project.Path, sheet), sheets::SheetOpResult::Done);
    EXPECT_EQ(beam(1).Located, -1);
    EXPECT_EQ(platform::Trim(beam(1).LocatedSheet), "Sheet1");
    EXPECT_EQ(beam(2).Located, 0);
    EXPECT_FALSE(rowsOf(1).empty());
    EXPECT_TRUE(rowsOf(2).empty());
}

TEST_F(LocateBeamTest, SectionMovesKeepTheirFieldsAndClearingLeavesTheElevations)
{
    answers.push_back(Choose(1));
    script.post(Click(5, 45));
    run(InputMode::Draw);
    answers.push_back(Choose(1, 25, 1, "A"));
    answers.push_back(Choose(1, 25, 2, "B"));
    script.post(Click(20, 30));
    script.post(Click(40, 30));
    run(InputMode::Draw, true);
    ASSERT_EQ(Live(items()).size(), 3u);
    // Move span 2's section; the moved copy keeps label, span, location, sizes and scale.
    script.post(Click(40, 30));
    script.post(Click(60, 20));
    script.post(Ev(EvCancel));
    run(InputMode::Change, true);
    auto all = items();
    const sheets::records::SheetItemRecord& moved = all.back();
    EXPECT_TRUE(moved.isLive());
    EXPECT_FLOAT_EQ(moved.x[1], 60);
    EXPECT_EQ(platform::Trim(moved.name3), "B");
    details::LocatedCall call = details::LocatedCallOf(moved);
    call.section.outHeight = call.section.outWidth = 0;
    const details::SectionArgs measured = Measured(call, drawing::DetailPurpose::PlaceBeamSections).section;
    EXPECT_GT(measured.outHeight, 0);
    ExpectFields(std::vector<float>(moved.x.begin() + 6, moved.x.begin() + 11),
                 std::vector<float>{2, 300, measured.outHeight, measured.outWidth, 25});
    EXPECT_EQ(beam(1).SectionSheetNo(2), 3);
    // Esc during a move puts it back.
    script.post(Click(60, 20));
    script.post(Move(80, 10));
    script.post(Ev(EvCancel));
    script.post(Ev(EvCancel));
    run(InputMode::Change, true);
    EXPECT_TRUE(items().back().isLive());
    EXPECT_FLOAT_EQ(items().back().x[1], 60);
    // Delete-all removes the sections only and clears their span entries.
    script.post(Tool(45));
    run(InputMode::Delete, true);
    const auto live = Live(items());
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].kind, 10);
    EXPECT_EQ(beam(1).SectionSheetNo(1), 0);
    EXPECT_EQ(beam(1).SectionSheetNo(2), 0);
    EXPECT_EQ(beam(1).Located, -1);
}

TEST_F(LocateBeamTest, DeletingAnElevationTakesItsSectionsOnThatSheet)
{
    answers.push_back(Choose(1));
    script.post(Click(5, 45));
    run(InputMode::Draw);
    answers.push_back(Choose(1, 20, 1, "A"));
    script.post(Click(40, 20));
    run(InputMode::Draw, true);
    ASSERT_FALSE(rowsOf(1).empty());
    script.post(Click(5, 45));
    script.post(Ev(EvCancel));
    run(InputMode::Delete);
    EXPECT_TRUE(Live(items()).empty());
    const structure::BeamRecord b = beam(1);
    EXPECT_EQ(b.Located, 0);
    EXPECT_EQ(b.SectionSheetNo(1), 0);
    EXPECT_EQ(platform::Trim(b.SectionSheetName(1)), "");
    EXPECT_TRUE(rowsOf(1).empty());
}

TEST_F(LocateBeamTest, ASheetNameThatCannotNameAFileIsRefused)
{
    for (const char* name : {"../OUT", "A/B", "NAME:X"}) {
        SCOPED_TRACE(name);
        state::Project.SheetName = name;
        answers.push_back(Choose(1));
        script.post(Click(20, 30));
        run(InputMode::Draw);
        EXPECT_TRUE(picks.empty());
        EXPECT_EQ(beam(1).Located, 0);
        answers.clear();
        script = sheets::ScriptedWaiter{};
    }
}

TEST_F(LocateTest, RedrawRulesForOutlinesWidthsAndTheMainRibSlabFilter)
{
    sheets::records::SheetItemRecord elevation = Item(10, {{1, 1}, {5, 1}}, 4);
    sheets::records::SheetItemRecord noWidth = Item(11, {{1, 1}, {5, 1}}, 4);
    noWidth.width = 0;
    sheets::records::SheetItemRecord ribHere = Item(14, {{1, 1}, {5, 1}}, 4), ribThere = ribHere;
    ribHere.name2 = "s1";
    ribThere.name2 = "S2";
    WriteSheet({elevation, noWidth, ribHere, ribThere});
    auto outlines = [this] {
        std::vector<drawing::RecordingSurface::Call> out;
        for (const auto& c : recorder.drawCalls())
            if (c.pen.number == 4) out.push_back(c);
        return out;
    };
    // Elevation outlines only while row 23 is on.
    drawing::Drawing.attributes[23][1] = 0;
    recorder.reset();
    redraw::RedrawLocatedItems(sheets::Editor.picture, sheets::records::KindBeamElevation, 9);
    EXPECT_TRUE(outlines().empty());
    // A width of 0 takes row 26's, and 0.1 when that is 0 too.
    for (const auto& [rowWidth, expected] : {std::pair{0.3f, 0.3f}, std::pair{0.0f, 0.1f}}) {
        drawing::Drawing.attributes[26][3] = rowWidth;
        recorder.reset();
        redraw::RedrawLocatedItems(sheets::Editor.picture, sheets::records::KindBeamSection, 9);
        ASSERT_EQ(outlines().size(), 1u);
        EXPECT_FLOAT_EQ(outlines()[0].pen.widthMm, expected);
    }
    // Main-rib sections: all slabs, or only the current one (names compared trimmed, any case).
    for (const auto& [allSlabs, count] : {std::pair{int16_t(1), 2u}, std::pair{int16_t(0), 1u}}) {
        recorder.reset();
        redraw::RedrawLocatedItems(sheets::Editor.picture, sheets::records::KindMainRibSection, 9,
                                   allSlabs != 0 ? std::nullopt : std::optional<std::string>(state::Project.SlabName));
        EXPECT_EQ(outlines().size(), count);
    }
}

// The beam picker with no window behind it tells the user its name: the command ends as after a cancelled window,
// and nothing is placed or stored without a word.
TEST_F(LocateBeamTest, AnEmptyPickerTellsTheUser)
{
    drawing::SheetView.frame = {0, 0, 100, 50};
    std::vector<std::string>& told = host.told;
    told.clear();
    auto toldOf = [&told](const std::string& slot) {
        for (const std::string& t : told)
            if (t.size() >= slot.size() && t.compare(t.size() - slot.size(), slot.size(), slot) == 0) return true;
        return false;
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> slotNames;
        std::size_t live;      // live items on the sheet afterwards
        int16_t located;       // beam B1's mark afterwards
    };
    const std::vector<Case> cases = {
        {"no beam picker: the command ends before placing",
         [&] {
             // The host's own entry: what runs with no picker window behind it.
             host.onPickBeam = [&](shell::BeamPick& p) { return host.shell::Pickers::pickBeam(p); };
             run(InputMode::Draw);
         },
         {"pickBeam"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        c.act();
        for (const std::string& slot : c.slotNames) EXPECT_TRUE(toldOf(slot)) << slot;
        EXPECT_EQ(Live(items()).size(), c.live);
        EXPECT_EQ(beam(1).Located, c.located);
        EXPECT_TRUE(rowsOf(1).empty());
    }
}
