// A beam placed on a sheet (its elevation and two sections) and the steel quantities that schedule it, along the
// road an engineer takes: detail it again, place it again, give up a placement, delete. At every step the marks the
// sheet shows (read from the drawing of each placed item and from the DXF file the sheet plots to) are the marks of
// the beam's rows, and none is 0; a step the engineer stops changes nothing. Each section carries a mark of its pair
// that the cut on the elevation repeats.
#include "bars_fixture.h"
#include "plot_test_support.h"
#include "sheets_test_support.h"
#include "support/TestHost.h"

#include "beams/BarRecord.h"
#include "beams/BeamChange.h"
#include "beams/BarsCommand.h"
#include "beams/SteelCollectors.h"
#include "details/LocatedDetailPlot.h"
#include "details/SectionMarks.h"
#include "drawing/RecordingSurface.h"
#include "platform/Paths.h"
#include "quantities/SteelQuantities.h"
#include "sheets/locate/BeamPickerLogic.h"
#include "sheets/locate/LocateBeamCommands.h"
#include "sheets/locate/LocateServices.h"
#include "sheets/locate/PlacedMarks.h"
#include "sheets/records/SheetFiles.h"
#include "structure/BeamStructures.h"
#include "structure/ElementLists.h"
#include "structure/SlabRecord.h"
#include "shell/Openers.h"
#include "shell/Prompts.h"
#include "tables/ReferenceRecords.h"

#include <cctype>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

using sheets::LoadSheetRecord;

using namespace plot;

namespace {

using Call = drawing::RecordingSurface::Call;
using Op = drawing::RecordingSurface::Op;

// The mark a stirrup label opens with ("12" of "(12) 34x8@17"), empty for any other text.
std::string StirrupMark(const std::string& text)
{
    const std::size_t close = text.find(')');
    if (text.size() < 3 || text[0] != '(' || close == std::string::npos || close < 2) return {};
    for (std::size_t i = 1; i < close; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return {};
    return text.substr(1, close - 1);
}

// The marks a drawing shows, as a checker reads them: the number in each ring (the first text after the ring) and
// the mark that opens a stirrup label, "(n) ...".
std::multiset<std::string> MarksIn(const std::vector<Call>& calls)
{
    std::multiset<std::string> marks;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Call& c = calls[i];
        if ((c.op == Op::MarkCircle || c.op == Op::Circle) && !c.filled) {
            for (std::size_t k = i + 1; k < calls.size(); ++k)
                if (calls[k].op == Op::VectorText) {
                    marks.insert(calls[k].text);
                    break;
                }
        }
        if (c.op == Op::VectorText) {
            const std::string m = StirrupMark(c.text);
            if (!m.empty()) marks.insert(m);
        }
    }
    return marks;
}

// The texts of a DXF file's TEXT entities, in file order.
std::vector<std::string> DxfTexts(const std::string& dxf)
{
    std::vector<std::string> out;
    const std::string entity = "  0\r\nTEXT\r\n", value = "\r\n  1\r\n";
    for (std::size_t at = dxf.find(entity); at != std::string::npos; at = dxf.find(entity, at + 1)) {
        const std::size_t v = dxf.find(value, at);
        if (v == std::string::npos) break;
        const std::size_t from = v + value.size();
        out.push_back(dxf.substr(from, dxf.find("\r\n", from) - from));
    }
    return out;
}

class PlacedBeamMarks : public PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        quantities::CloseIronMdb();
        state::Program.Geometry = basedll::CreateBaseCls();
        keepGlobal = state::Prompts.Global;
        state::Prompts.Global.assign(121, std::string());
        structure::SlabRecord s;
        s.Flag = '1';
        s.Name = "S1";
        s.Thickness = 15;
        const platform::Record r = s.toRecord();
        project.write("CIELS.DAT", std::string(r.bytes().begin(), r.bytes().end()));
        writeCatalogue();
        state::Project.SlabName = "S1";
        state::Project.SlabNo = 1;
        state::Project.BeamNo = 1;
        state::Project.BeamName = "B1";
        state::Project.SheetNo = 1;
        state::Project.BarMarkNumbering = 2;
        state::Settings.RoundSteelLength = 0;
        // Three spans of 600 cm, 30 x 60, with stirrups of 8 mm in the outer spans and 10 mm in the middle one.
        structure::BeamRecord b = bartest::ThreeSpanBentBeam();
        for (int span = 1; span <= 3; ++span) {
            b.StirrupGroups(span, 1) = 1;
            b.StirrupLegs(span, 1) = static_cast<int16_t>(span == 2 ? 30 : 34);
            b.StirrupDiameter(span, 1) = span == 2 ? 10.0f : 8.0f;
            b.StirrupSpacing(span, 1) = span == 2 ? 20.0f : 17.5f;
            b.StirrupLength(span, 1) = 172;
        }
        platform::Record rec(structure::BeamRecordLength);
        b.encode(rec);
        project.write("BEAMS.1", std::string(rec.bytes().begin(), rec.bytes().end()));
        EXPECT_EQ(beams::GenerateBeamIron(beams::DetailingHooks{}), 0);

        // An A1 sheet, opened as the editor opens it, its located rows plotted.
        MakeSheet({}, {2, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}, "Sheet1", 0);
        ASSERT_TRUE(SetSheetSize("Sheet1", 84.1f, 59.4f));
        LoadSheetRecord("Sheet1");
        SetView(0, 0, 84.1f, 59.4f, 841, 594);
        std::string sheet = "Sheet1", path;
        sheets::records::SaveSheetWindow(sheet, path);
        // The beam elevation's rows (12 to 25) and the sections' (26 to 32).
        PlotRows(sheet, 12, 32, 10);

        sheets::Input().queue().clear();
        sheets::Input().setView(&view);
        sheets::Input().setWaiter(&script);
        host.onPickBeam = [this](sheets::locate::BeamPick& p) {
            if (answers.empty()) return false;
            auto a = answers.front();
            answers.pop_front();
            return a(p);
        };
        host.onAskYesNo = [this](const std::string& text, int16_t& a) {
            questions.push_back(text);
            a = yes;
        };
        host.onShowMessage = [this](const std::string& t) { messages.push_back(t); };
        host.onConfirmYesNo = [](int16_t& a) { a = 1; };
        host.onOpenBarEditor = [] { return false; };   // the bar editor left without the shear design
    }
    void TearDown() override
    {
        sheets::Input().setView(nullptr);
        sheets::Input().setWaiter(nullptr);
        sheets::Input().queue().clear();
        quantities::SetWriteFailureForTest(nullptr);
        quantities::CloseIronMdb();
        state::Program.Geometry.reset();
        state::Prompts.Global = keepGlobal;
        PlotTest::TearDown();
    }

    void writeCatalogue()
    {
        std::string bytes;
        const beams::BarList list = bartest::Catalogue();
        for (int i = 1; i <= list.count(); ++i) {
            tables::RoundBarRecord r;
            r.Diameter = list.diameter(i);
            for (int n = 1; n <= 9; ++n) r.Area[static_cast<std::size_t>(n - 1)] = list.area(i) * n;
            const platform::Record rec = r.Encode();
            bytes.append(reinterpret_cast<const char*>(rec.bytes().data()), rec.size());
        }
        program.write("GENERAL/ROUNDBAR.DAT", bytes);
    }

    static sheets::InputEvent Click(float x, float y) { return ClickAtWorld(x, y); }
    static sheets::InputEvent Escape() { return EscapeKey(); }

    // The picker as its window decides: the beam of row 1, and for a section the span, the label the window
    // offers (or the one typed) and scale 20; a whole beam at 50.
    static std::function<bool(sheets::locate::BeamPick&)> AsThePicker(int span = 0, const std::string& typed = "")
    {
        return [=](sheets::locate::BeamPick& p) {
            if (span > 0) p.span = static_cast<int16_t>(span);
            sheets::locate::BeamPickerLogic logic(p);
            if (!logic.select(0)) return false;
            std::string message;
            const bool ok = logic.accept(std::to_string(span), typed.empty() ? p.label : typed, "0",
                                         p.mode == 2 ? "20" : "50", message);
            EXPECT_TRUE(ok) << message;
            return ok;
        };
    }
    void placeElevation(float x = 4, float y = 20)
    {
        answers.push_back(AsThePicker());
        script.post(Click(x, y));
        sheets::InputMode m = sheets::InputMode::Draw;
        sheets::locate::LocateBeamCommand(m);
    }
    void placeSections(const std::vector<int>& spans)
    {
        float x = 50;
        for (int s : spans) {
            answers.push_back(AsThePicker(s));
            script.post(Click(x, 40));
            x += 12;
        }
        sheets::InputMode m = sheets::InputMode::Draw;
        sheets::locate::LocateBeamSectionCommand(m);
    }

    std::vector<quantities::SteelRow> rows()
    {
        if (!platform::FileExists(state::Project.Path + "/Iron.MDB")) return {};
        quantities::IronStore store(state::Project.Path);
        return store.rowsOfElement(quantities::ElementKey(1, 1, 1));
    }
    // The bars the rows count, marks aside: count, diameter and length.
    std::multiset<std::tuple<double, float, float>> rowBars()
    {
        std::multiset<std::tuple<double, float, float>> bars;
        for (const quantities::SteelRow& r : rows()) bars.insert({r.Quantity, r.Diameter, r.Length});
        return bars;
    }
    std::set<std::string> rowMarks()
    {
        std::set<std::string> marks;
        for (const quantities::SteelRow& r : rows()) marks.insert(std::to_string(r.IronIndex));
        return marks;
    }
    // The marks every placed detail of the sheet shows, as its plot draws it.
    std::multiset<std::string> drawnMarks(const std::string& sheet = "Sheet1")
    {
        std::multiset<std::string> all;
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(sheet)) {
            if (!it.isLive() || (it.kind != sheets::records::KindBeamElevation && it.kind != sheets::records::KindBeamSection))
                continue;
            drawing::RecordingSurface plotted;
            details::PlotLocatedDetail(it, drawing::EditorValuesOn(plotted));
            for (const std::string& m : MarksIn(plotted.calls())) all.insert(m);
        }
        return all;
    }
    // The current sheet, the pick-th of the plot's list, plotted to its DXF file.
    std::string plotDxf(int pick = 1)
    {
        ScriptedPlotUi ui;
        ui.picks = {pick, 1};
        int kind = PlotDxf;
        EXPECT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
        return ReadAll(state::Project.Path + "/" + platform::Trim(state::Project.SheetName) + ".DXF");
    }
    // The sheet becomes the editor's (an A1 sheet, its located rows plotted).
    void openSheet(const std::string& name)
    {
        state::Project.SheetName = name;
        LoadSheetRecord(name);
        ASSERT_TRUE(SetSheetSize(name, 84.1f, 59.4f));
        LoadSheetRecord(name);
        SetView(0, 0, 84.1f, 59.4f, 841, 594);
        std::string sheet = name, path;
        sheets::records::SaveSheetWindow(sheet, path);
        PlotRows(sheet, 12, 32, 10);
    }
    // Every row of the store.
    std::vector<quantities::SteelRow> allRows()
    {
        quantities::IronStore store(state::Project.Path);
        return store.allRows();
    }
    // The marks of a sheet's rows: the beam's and every other element's.
    std::set<int32_t> sheetRowMarks(int16_t sheet, bool beam)
    {
        std::set<int32_t> marks;
        for (const quantities::SteelRow& r : allRows())
            if (r.ShtIndx == sheet && (r.BldClBeam == quantities::ElementKey(1, 1, 1)) == beam) marks.insert(r.IronIndex);
        return marks;
    }
    // The sheet shows the beam's bars under marks of its rows on that sheet, each once among the sheet's marks:
    // none is 0, none is another element's on that sheet.
    void expectSheetInStep(const std::string& sheet, int16_t number, const std::string& when)
    {
        SCOPED_TRACE(when + " on " + sheet);
        const std::multiset<std::string> drawn = drawnMarks(sheet);
        EXPECT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.count("0"), 0u);
        const std::set<int32_t> own = sheetRowMarks(number, true), others = sheetRowMarks(number, false);
        for (const std::string& m : std::set<std::string>(drawn.begin(), drawn.end())) {
            EXPECT_TRUE(own.count(std::stoi(m))) << "mark " << m << " has no row on the sheet";
            EXPECT_FALSE(others.count(std::stoi(m))) << "mark " << m << " names another bar on the sheet";
        }
    }
    // The bar each of the beam's marks names (count, diameter, length), read from its rows.
    std::map<int32_t, std::tuple<double, float, float>> barsByMark()
    {
        std::map<int32_t, std::tuple<double, float, float>> bars;
        for (const quantities::SteelRow& r : rows()) bars[r.IronIndex] = {r.Quantity, r.Diameter, r.Length};
        return bars;
    }
    // The sheet and the schedule name the same bars: every mark drawn is a row's, every row's mark is drawn, none
    // is 0; and the DXF file holds each mark drawn, and no 0 either.
    void expectInStep(const std::string& when)
    {
        SCOPED_TRACE(when);
        const std::multiset<std::string> drawn = drawnMarks();
        const std::set<std::string> rowsHave = rowMarks();
        EXPECT_FALSE(rowsHave.empty());
        EXPECT_EQ(drawn.count("0"), 0u);
        EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()), rowsHave);
        const std::vector<std::string> texts = DxfTexts(plotDxf());
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "0"), 0);
        std::multiset<std::string> inDxf;
        for (const std::string& t : texts) {
            inDxf.insert(t);
            if (const std::string m = StirrupMark(t); !m.empty()) inDxf.insert(m);
        }
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("(0)", 0) == 0; }), 0);
        for (const std::string& m : rowsHave) EXPECT_GE(inDxf.count(m), drawn.count(m)) << "mark " << m;
    }
    // The beam's files, its rows and the sheet as they stand.
    struct Snapshot {
        std::string beams, bars, sheet;
        std::vector<quantities::SteelRow> rows;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot()
    {
        return {project.read("BEAMS.1"), project.read("I_B1.1"), project.read("Sheet1.Sht"), rows()};
    }
    // The journals of placed beams' changes left in the project folder.
    static std::vector<std::string> journals() { return platform::ListFiles(state::Project.Path, "*.~jnl*"); }
    // The design gives the middle span more steel: detailed again, the beam gets other bars.
    void designAgain()
    {
        structure::BeamRecord b;
        ASSERT_TRUE(structure::ReadStructure(state::Project.Path, 1, 1, b));
        b.SpanSteelRequired(2, 1) = 9.0f;
        ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, b));
    }

    sheets::ScriptedWaiter script;
    FakePointView view;
    TestHost host;
    std::deque<std::function<bool(sheets::locate::BeamPick&)>> answers;
    std::vector<std::string> questions, messages;
    int16_t yes = 1;
    state::PromptArray keepGlobal;
};

std::string Gnrl(int line)
{
    const state::PromptArray p = shell::LoadFormPrompts("GNRL", line, 1);
    return p.size() > 1 ? p[1] : std::string();
}

} // namespace

TEST_F(PlacedBeamMarks, DetailedAgainTheSheetShowsTheNewMarksOfTheNewRows)
{
    placeElevation();
    placeSections({1, 2});
    expectInStep("placed");
    const auto first = rowBars();

    designAgain();
    ASSERT_EQ(beams::RunBarsCommand(), 0);
    // The engineer was told which sheet shows the beam before anything changed.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], Gnrl(1567) + " Sheet1");
    // The new bars carry no marks until they follow: what the sheet would show without the step after the bars.
    EXPECT_GT(drawnMarks().count("0"), 0u);
    EXPECT_EQ(sheets::locate::FollowBeamBars("S1", "B1"), sheets::locate::BarsFollowed::Renumbered);
    expectInStep("detailed again");
    EXPECT_NE(rowBars(), first);   // the span's new steel: other bars, in rows of their own
    // Following again finds nothing to do.
    const Snapshot done = snapshot();
    EXPECT_EQ(sheets::locate::FollowBeamBars("S1", "B1"), sheets::locate::BarsFollowed::InStep);
    EXPECT_EQ(snapshot(), done);
}

TEST_F(PlacedBeamMarks, StoppedBeforeTheBarsNothingChanges)
{
    placeElevation();
    placeSections({1, 2});
    designAgain();
    const Snapshot before = snapshot();
    yes = 0;
    EXPECT_EQ(beams::RunBarsCommand(), beams::BarsStopped);
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(sheets::locate::FollowBeamBars("S1", "B1"), sheets::locate::BarsFollowed::InStep);
    EXPECT_EQ(snapshot(), before);
    expectInStep("stopped");
}

// An elevation whose stirrups the bar file refuses (a full disk at the third change of the file: the bars' marks
// and the first span's stirrups went in) is not placed: the user is told which file and that nothing was placed,
// and the sheet, the beam's record, its bar file and the rows are as they were. Placed again once the file takes
// them, it is in step.
TEST_F(PlacedBeamMarks, AnElevationWhoseStirrupsCannotBeStoredIsNotPlaced)
{
    const Snapshot before = snapshot();
    int barWrites = 0;
    platform::SetWriteFaultForTests([&](const std::string& path) {
        return path.size() > 7 && path.compare(path.size() - 7, 7, "/I_B1.1") == 0 && ++barWrites == 3;
    });
    placeElevation();
    platform::SetWriteFaultForTests(nullptr);
    ASSERT_GE(barWrites, 3);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(drawnMarks().empty());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), Gnrl(1631));
    ASSERT_FALSE(host.told.empty());
    EXPECT_NE(host.told.back().find("I_B1.1"), std::string::npos) << host.told.back();
    structure::BeamRecord b;
    ASSERT_TRUE(structure::ReadStructure(state::Project.Path, 1, 1, b));
    EXPECT_EQ(b.Located, 0);

    placeElevation();
    expectInStep("placed once the bar file takes the stirrups");
}

TEST_F(PlacedBeamMarks, ABeamOnNoSheetIsDetailedWithoutAQuestion)
{
    EXPECT_EQ(beams::RunBarsCommand(), 0);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(sheets::locate::FollowBeamBars("S1", "B1"), sheets::locate::BarsFollowed::NotPlaced);
    EXPECT_TRUE(rows().empty());
}

// Placing an elevation that is on the sheet asks first: No keeps everything; Yes replaces it and numbers the bars
// as a new placement does, so bars detailed again in between (no step after the bars) get their marks there.
TEST_F(PlacedBeamMarks, PlacingTheElevationAgainAsksAndNumbersItAsANewOne)
{
    placeElevation();
    placeSections({1, 2});
    designAgain();
    ASSERT_EQ(beams::GenerateBeamIron(beams::DetailingHooks{}), 0);   // detailed again on another road
    const Snapshot before = snapshot();
    yes = 0;
    placeElevation(6, 22);
    EXPECT_EQ(questions, std::vector<std::string>{Gnrl(1568)});
    EXPECT_EQ(snapshot(), before);
    yes = 1;
    questions.clear();
    placeElevation(6, 22);
    EXPECT_EQ(questions, std::vector<std::string>{Gnrl(1568)});
    int elevations = 0;
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems("Sheet1"))
        elevations += it.isLive() && it.kind == sheets::records::KindBeamElevation;
    EXPECT_EQ(elevations, 1);
    expectInStep("placed again");
}

// The road: placed, detailed again, placed again, a placement given up with Escape, a section deleted, the
// elevation deleted. The sheet and the schedule name the same bars after every step.
TEST_F(PlacedBeamMarks, AlongTheRoadTheSheetAndTheScheduleNameTheSameBars)
{
    placeElevation();
    placeSections({1, 2});
    expectInStep("placed");

    designAgain();
    ASSERT_EQ(beams::RunBarsCommand(), 0);
    sheets::locate::FollowBeamBars("S1", "B1");
    expectInStep("detailed again");

    placeElevation(5, 21);
    expectInStep("placed again");

    // Escape while the section is dragged: nothing stored, nothing placed.
    const Snapshot before = snapshot();
    answers.push_back(AsThePicker(3));
    script.post(Escape());
    sheets::InputMode m = sheets::InputMode::Draw;
    sheets::locate::LocateBeamSectionCommand(m);
    EXPECT_EQ(snapshot(), before);
    expectInStep("given up");

    // The section of span 2 deleted: the sheet still shows the elevation's marks and the other section's.
    const auto items = sheets::records::ReadSheetItems("Sheet1");
    for (const sheets::records::SheetItemRecord& it : items)
        if (it.isLive() && it.kind == sheets::records::KindBeamSection && std::lround(it.x[6]) == 2)
            script.post(Click(it.x[1], it.y[1]));
    script.post(Escape());
    m = sheets::InputMode::Delete;
    sheets::locate::LocateBeamSectionCommand(m);
    expectInStep("section deleted");

    // The elevation deleted: its sections go with it and so do the rows.
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems("Sheet1"))
        if (it.isLive() && it.kind == sheets::records::KindBeamElevation) script.post(Click(it.x[1], it.y[1]));
    script.post(Escape());
    m = sheets::InputMode::Delete;
    sheets::locate::LocateBeamCommand(m);
    EXPECT_TRUE(drawnMarks().empty());
    EXPECT_TRUE(rows().empty());
}

// The bar editor's changes to a placed beam (a bar drawn anew, which carries no mark, and a bar whose diameter
// was changed, which keeps its mark) and a shear design that cleared the stirrups' marks: followed, the sheet and
// the schedule name the same bars again.
TEST_F(PlacedBeamMarks, BarsEditedOrStirrupsDesignedAgainFollowToTheSheetAndTheRows)
{
    placeElevation();
    placeSections({1, 2});
    std::vector<beams::BarRecord> bars;
    {
        platform::ScopedFile f(platform::FreeFile());
        platform::OpenRandom(f.no(), state::Project.Path + "/I_B1.1", beams::BarRecordLength);
        bars = beams::ReadBars(f.no());
        ASSERT_GE(bars.size(), 2u);
        beams::BarRecord added = bars[0];
        added.BarNumber = 0;
        added.BarDiameter = 16;
        beams::PutBar(f.no(), static_cast<long>(bars.size() + 1), added);
        bars[1].BarDiameter = 20;
        beams::PutBar(f.no(), 2, bars[1]);
    }
    EXPECT_FALSE(beams::BeamRowsInStep(state::Project.Path, "S1", "B1"));
    EXPECT_EQ(sheets::locate::FollowBeamBars("S1", "B1"), sheets::locate::BarsFollowed::Renumbered);
    expectInStep("bars edited");
    bool twenty = false;
    for (const quantities::SteelRow& r : rows()) twenty = twenty || r.Diameter == 20;
    EXPECT_TRUE(twenty) << "the changed diameter reaches its row";

    // The shear design clears the stirrups' marks (its stirrups are counted again).
    structure::BeamRecord b;
    ASSERT_TRUE(structure::ReadStructure(state::Project.Path, 1, 1, b));
    for (int span = 1; span <= 3; ++span) b.StirrupCount(span, 1) = 0;
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, b));
    EXPECT_GT(drawnMarks().count("0"), 0u);
    EXPECT_EQ(sheets::locate::FollowBeamBars("S1", "B1"), sheets::locate::BarsFollowed::Renumbered);
    expectInStep("stirrups designed again");
}

// A bar that counts no steel (no bars, as a bar file of an earlier version could hold it) has no row: the sheet shows
// none of it, neither in the elevation nor in the section that cuts it, whether it is there when the beam is placed
// or comes afterwards and follows.
TEST_F(PlacedBeamMarks, ABarThatCountsNoSteelIsNotOnTheSheet)
{
    // A bar of span 1 (of a position the span's section cuts) with its count set to 0 in the beam's bar file.
    const auto countNone = [](int16_t position) {
        platform::ScopedFile f(platform::FreeFile());
        platform::OpenRandom(f.no(), state::Project.Path + "/I_B1.1", beams::BarRecordLength);
        std::vector<beams::BarRecord> bars = beams::ReadBars(f.no());
        const auto bar = std::find_if(bars.begin(), bars.end(), [&](const beams::BarRecord& b) {
            return b.isLive() && b.Origin == beams::OriginDetailing && b.BarClass == beams::ClassSpan && b.BarSpan == 1 &&
                   b.Position == position;
        });
        ASSERT_NE(bar, bars.end());
        bar->BarCount = 0;
        beams::PutBar(f.no(), static_cast<long>(bar - bars.begin()) + 1, *bar);
    };
    countNone(3);   // the straight bottom bars
    placeElevation();
    placeSections({1, 2});
    expectInStep("placed with a bar of no count");
    const auto placed = rowBars();
    for (const auto& [quantity, diameter, length] : placed) EXPECT_GT(quantity, 0);

    countNone(6);   // a bar of another position, after the placement
    EXPECT_FALSE(beams::BeamRowsInStep(state::Project.Path, "S1", "B1"));
    EXPECT_EQ(sheets::locate::FollowBeamBars("S1", "B1"), sheets::locate::BarsFollowed::Renumbered);
    expectInStep("a bar's count set to 0 afterwards");
    EXPECT_EQ(rowBars().size() + 1, placed.size());
}

// A detailed beam whose bar file holds no bar (detailed with no longitudinal bar, or every bar removed in the bar
// editor) still has its stirrups: they are steel of the schedule, so they have rows, and the elevation and the
// sections label them with their rows' marks, on the screen and in the plot. The stirrups of the fixture, worked
// out from its record: spans 1 and 3 alike (30 x 60, 34 of 8 mm, 172 cm) make one row of 68, span 2 one of 30 of
// 10 mm.
namespace {
std::multiset<std::tuple<double, float, float>> FixtureStirrups()
{
    return {{68.0, 8.0f, 172.0f}, {30.0, 10.0f, 172.0f}};
}
} // namespace

TEST_F(PlacedBeamMarks, ABeamDetailedWithNoBarIsPlacedWithItsStirrupsScheduled)
{
    project.write("I_B1.1", "");
    placeElevation();
    placeSections({1, 2});
    EXPECT_EQ(rowBars(), FixtureStirrups());
    expectInStep("placed with no longitudinal bar");
    // The elevation too shows them: each stirrup row's mark stands on it.
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems("Sheet1")) {
        if (!it.isLive() || it.kind != sheets::records::KindBeamElevation) continue;
        drawing::RecordingSurface plotted;
        details::PlotLocatedDetail(it, drawing::EditorValuesOn(plotted));
        const std::multiset<std::string> marks = MarksIn(plotted.calls());
        EXPECT_EQ(std::set<std::string>(marks.begin(), marks.end()), rowMarks());
    }
    EXPECT_EQ(sheets::locate::FollowBeamBars("S1", "B1"), sheets::locate::BarsFollowed::InStep);
    EXPECT_EQ(sheets::locate::RepairPlacedMarks(), 0);
}

// A placed beam left with no bar by a change (detailed again to none, every bar removed in the bar editor): its
// stirrups keep rows, under the marks they carried, and every label on the sheet names a row.
TEST_F(PlacedBeamMarks, APlacedBeamLeftWithNoBarKeepsItsStirrupsScheduled)
{
    placeElevation();
    placeSections({1, 2});
    expectInStep("placed");
    std::map<std::tuple<double, float, float>, int32_t> stirrupMarks;
    for (const quantities::SteelRow& r : rows())
        if (r.Shape == 3) stirrupMarks[{r.Quantity, r.Diameter, r.Length}] = r.IronIndex;
    ASSERT_EQ(stirrupMarks.size(), 2u);
    quantities::CloseIronMdb();
    std::map<std::string, std::string> placed;
    for (const char* f : {"BEAMS.1", "I_B1.1", "Iron.MDB"}) placed[f] = project.read(f);
    const struct {
        const char* name;
        std::function<bool()> change;
    } cases[] = {
        {"detailed again with no bar",
         [] { return platform::WriteFileAtomic(state::Project.Path + "/" + shell::FileNameNow("I_B1.1"), ""); }},
        {"every bar removed in the bar editor",
         [] {
             platform::ScopedFile f(platform::FreeFile());
             platform::OpenRandom(f.no(), state::Project.Path + "/" + shell::FileNameNow("I_B1.1"), beams::BarRecordLength);
             std::vector<beams::BarRecord> all = beams::ReadBars(f.no());
             for (std::size_t i = 0; i < all.size(); ++i) {
                 all[i].Flag = '0';
                 beams::PutBar(f.no(), static_cast<long>(i + 1), all[i]);
             }
             return !all.empty();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        quantities::CloseIronMdb();
        for (const auto& [name, bytes] : placed) project.write(name, bytes);
        EXPECT_EQ(sheets::locate::ChangePlacedBeam("S1", "B1", c.change), sheets::locate::BarsFollowed::Renumbered);
        EXPECT_EQ(rowBars(), FixtureStirrups());
        for (const quantities::SteelRow& r : rows())
            EXPECT_EQ(r.IronIndex, (stirrupMarks[{r.Quantity, r.Diameter, r.Length}])) << "a stirrup keeps its mark";
        expectInStep(c.name);
        EXPECT_EQ(sheets::locate::FollowBeamBars("S1", "B1"), sheets::locate::BarsFollowed::InStep);
    }
}

// Bars detailed again and left so by a kill before they followed: the next opening of the project numbers them.
TEST_F(PlacedBeamMarks, TheOpeningOfTheProjectNumbersBarsLeftWithoutTheirRows)
{
    placeElevation();
    placeSections({1});
    designAgain();
    ASSERT_EQ(beams::GenerateBeamIron(beams::DetailingHooks{}), 0);
    EXPECT_FALSE(beams::BeamRowsInStep(state::Project.Path, "S1", "B1"));
    EXPECT_GE(sheets::locate::RepairPlacedMarks(), 1);
    expectInStep("opened again");
    EXPECT_EQ(sheets::locate::RepairPlacedMarks(), 0);
    // A row the engineer changed in the row editor (its count) is not the repair's to undo.
    std::vector<quantities::SteelRow> edited = rows();
    ASSERT_FALSE(edited.empty());
    edited[0].Quantity += 2;
    {
        quantities::IronStore store(state::Project.Path);
        ASSERT_TRUE(store.upsert(edited[0]));
    }
    EXPECT_EQ(sheets::locate::RepairPlacedMarks(), 0);
    EXPECT_EQ(rows(), edited);
}

// Rows the store cannot take: the earlier rows stay, the user is told, and the next follow tries again.
TEST_F(PlacedBeamMarks, RowsTheStoreRefusesKeepTheEarlierOnesAndAreTriedAgain)
{
    placeElevation();
    placeSections({1});
    const std::vector<quantities::SteelRow> earlier = rows();
    designAgain();
    ASSERT_EQ(beams::GenerateBeamIron(beams::DetailingHooks{}), 0);
    quantities::SetWriteFailureForTest([](const std::string&) { return true; });
    EXPECT_EQ(sheets::locate::FollowBeamBars("S1", "B1"), sheets::locate::BarsFollowed::Failed);
    quantities::SetWriteFailureForTest(nullptr);
    EXPECT_EQ(rows(), earlier);
    ASSERT_FALSE(host.told.empty());
    EXPECT_EQ(host.told.back(), Gnrl(1570) + " B1");
    EXPECT_EQ(sheets::locate::FollowBeamBars("S1", "B1"), sheets::locate::BarsFollowed::Renumbered);
    expectInStep("tried again");
}

// Two sections of one beam: each title begins with a mark of its own that its cut on the elevation repeats; a mark
// another section of the sheet carries is refused by the picker; the span's own section keeps its mark.
TEST_F(PlacedBeamMarks, TwoSectionsOfOneBeamCarryDistinctMarksTheirCutsRepeat)
{
    placeElevation();
    placeSections({1, 2});
    std::map<int, std::string> titles;
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems("Sheet1"))
        if (it.isLive() && it.kind == sheets::records::KindBeamSection) titles[static_cast<int>(std::lround(it.x[6]))] = platform::Trim(it.name3);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[1].rfind("1-1 ", 0), 0u) << titles[1];
    EXPECT_EQ(titles[2].rfind("2-2 ", 0), 0u) << titles[2];

    // The elevation's cut marks, as its plot writes them: the two marks, one at each cut.
    std::vector<std::string> cuts;
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems("Sheet1")) {
        if (!it.isLive() || it.kind != sheets::records::KindBeamElevation) continue;
        drawing::RecordingSurface plotted;
        details::PlotLocatedDetail(it, drawing::EditorValuesOn(plotted));
        for (const Call& c : plotted.calls())
            if (c.op == Op::VectorText && (c.text == "1-1" || c.text == "2-2" || c.text.find("B1") != std::string::npos))
                cuts.push_back(c.text);
    }
    EXPECT_EQ(std::count(cuts.begin(), cuts.end(), "1-1"), 1);
    EXPECT_EQ(std::count(cuts.begin(), cuts.end(), "2-2"), 1);
    // The section's title and its cut: the same mark.
    structure::BeamRecord b;
    ASSERT_TRUE(structure::ReadStructure(state::Project.Path, 1, 1, b));
    EXPECT_EQ(details::CutMarkText(b.SectionLabel(1)), "1-1");
    EXPECT_EQ(details::CutMarkText(b.SectionLabel(2)), "2-2");

    // Span 3 typed with span 1's mark: the picker refuses it and says which.
    sheets::locate::BeamPick p;
    p.mode = 2;
    p.slabName = "S1";
    int16_t n = 0;
    std::string slab = "S1";
    structure::ListSlabBeams(slab, n, p.beams);
    p.span = 3;
    sheets::locate::BeamPickerLogic logic(p);
    ASSERT_TRUE(logic.select(0));
    EXPECT_EQ(details::SectionPairMark(p.label), "3-3");
    std::string message;
    EXPECT_FALSE(logic.accept("3", "1-1 Edge", "0", "20", message));
    EXPECT_EQ(message, Gnrl(1571) + " 1-1");
    // Span 1 placed again keeps its own.
    p.span = 1;
    ASSERT_TRUE(logic.select(0));
    EXPECT_EQ(details::SectionPairMark(p.label), "1-1");
    EXPECT_TRUE(logic.accept("1", "1-1 Edge", "0", "20", message)) << message;
}

// One beam on two sheets. The second sheet already numbers bars of its own 1 to 40 (a column group); placing the
// beam's elevation there asks, naming the sheet that shows it, and No places nothing. Going on, the beam's marks
// name no other bar on either sheet, each sheet holds a row for every mark it shows (so each sheet's schedule
// lists its bars), and the beam's rows stand once on each sheet. Then its stirrups and one of its bars change:
// the bars that did not change keep their marks on both sheets, each changed one takes a mark that no bar had,
// and the rows follow on both sheets.
TEST_F(PlacedBeamMarks, ABeamOnTwoSheetsKeepsEachSheetsMarksApartAndUnchangedMarksStay)
{
    placeElevation();
    placeSections({1, 2});
    expectInStep("placed on sheet 1");
    MakeSheet({}, {2, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}, "Sheet2", 0);
    const int16_t second = state::Project.SheetNo;
    ASSERT_NE(second, 1);
    {
        quantities::IronStore store(state::Project.Path);
        for (int bar = 1; bar <= 40; ++bar) {
            quantities::SteelRow r;
            r.MainKey = quantities::IronMainKey(2, 1, 1, bar, second);
            r.SubBuildNo = 2;
            r.CielIndex = 1;
            r.BeamIndex = 1;
            r.IronIndex = bar;
            r.General = 4;
            r.Quantity = 4;
            r.IronType = 2;
            r.Diameter = 14;
            r.Length = 300;
            r.Shape = 1;
            r.ShtIndx = second;
            ASSERT_TRUE(store.upsert(r));
        }
    }
    const auto marksBefore = barsByMark();
    ASSERT_FALSE(marksBefore.empty());
    ASSERT_LE(marksBefore.begin()->first, 40) << "the beam's marks on sheet 1 meet sheet 2's";

    openSheet("Sheet2");
    yes = 0;
    const Snapshot before = snapshot();
    placeElevation(6, 22);
    EXPECT_EQ(questions, std::vector<std::string>{Gnrl(1625) + " Sheet1"});
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(drawnMarks("Sheet2").empty());

    yes = 1;
    questions.clear();
    placeElevation(6, 22);
    EXPECT_EQ(questions, std::vector<std::string>{Gnrl(1625) + " Sheet1"});
    expectSheetInStep("Sheet1", 1, "placed on sheet 2");
    expectSheetInStep("Sheet2", second, "placed on sheet 2");
    // The same bars under the same marks on both sheets, the column group's marks left alone.
    EXPECT_EQ(sheetRowMarks(1, true), sheetRowMarks(second, true));
    EXPECT_EQ(sheetRowMarks(second, false).size(), 40u);
    const std::multiset<std::string> drawnTwo = drawnMarks("Sheet2");
    const std::set<std::string> onTwo(drawnTwo.begin(), drawnTwo.end());
    for (const std::string& m : onTwo) EXPECT_GT(std::stoi(m), 40);
    // Each bar once on each sheet: the beam's rows are its bars twice.
    EXPECT_EQ(rows().size(), 2 * sheetRowMarks(1, true).size());
    // The elevation on sheet 2 names the sheet its span's sections stand on at their cuts; sheet 1's need not.
    const auto cutTexts = [](const std::string& sheet) {
        std::multiset<std::string> cuts;
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(sheet)) {
            if (!it.isLive() || it.kind != sheets::records::KindBeamElevation) continue;
            drawing::RecordingSurface plotted;
            drawing::DrawContext on = drawing::EditorValuesOn(plotted);
            on.sheet = sheet;
            details::PlotLocatedDetail(it, on);
            for (const Call& c : plotted.calls())
                if (c.op == Op::VectorText && c.text.rfind("1-1", 0) == 0) cuts.insert(c.text);
                else if (c.op == Op::VectorText && c.text.rfind("2-2", 0) == 0) cuts.insert(c.text);
        }
        return cuts;
    };
    EXPECT_EQ(cutTexts("Sheet1"), (std::multiset<std::string>{"1-1", "2-2"}));
    EXPECT_EQ(cutTexts("Sheet2"), (std::multiset<std::string>{"1-1 (Sheet1)", "2-2 (Sheet1)"}));
    // The sheet plotted names the marks of its rows.
    const std::vector<std::string> texts = DxfTexts(plotDxf(2));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "0"), 0);
    for (int32_t m : sheetRowMarks(second, true))
        EXPECT_NE(std::find_if(texts.begin(), texts.end(), [&](const std::string& t) {
                      return t == std::to_string(m) || StirrupMark(t) == std::to_string(m);
                  }), texts.end()) << "mark " << m;

    // The middle span's stirrups designed again (12 mm, every stirrup mark cleared as the shear design clears
    // them) and a bar's diameter changed in the bar editor (its mark kept by the editor).
    const auto placed = barsByMark();
    const int32_t highest = placed.rbegin()->first;
    structure::BeamRecord b;
    ASSERT_TRUE(structure::ReadStructure(state::Project.Path, 1, 1, b));
    const int32_t outerStirrups = b.StirrupCount(1, 1), oldStirrups = b.StirrupCount(2, 1);
    ASSERT_NE(outerStirrups, oldStirrups);
    b.StirrupDiameter(2, 1) = 12;
    for (int span = 1; span <= 3; ++span) b.StirrupCount(span, 1) = 0;
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, b));
    int32_t editedMark = 0;
    {
        platform::ScopedFile f(platform::FreeFile());
        platform::OpenRandom(f.no(), state::Project.Path + "/I_B1.1", beams::BarRecordLength);
        std::vector<beams::BarRecord> bars = beams::ReadBars(f.no());
        for (std::size_t i = 0; i < bars.size() && editedMark == 0; ++i)
            if (bars[i].isLive() && bars[i].Origin == beams::OriginDetailing && bars[i].BarNumber > 0) {
                editedMark = bars[i].BarNumber;
                bars[i].BarDiameter = bars[i].BarDiameter == 20 ? 25.0f : 20.0f;
                beams::PutBar(f.no(), static_cast<long>(i + 1), bars[i]);
            }
    }
    ASSERT_GT(editedMark, 0);
    EXPECT_EQ(sheets::locate::FollowBeamBars("S1", "B1"), sheets::locate::BarsFollowed::Renumbered);
    expectSheetInStep("Sheet1", 1, "changed");
    expectSheetInStep("Sheet2", second, "changed");
    EXPECT_EQ(sheetRowMarks(1, true), sheetRowMarks(second, true));
    const auto changed = barsByMark();
    // The middle span's old stirrups and the edited bar name nothing now; their bars came under new marks.
    EXPECT_FALSE(changed.count(editedMark));
    EXPECT_FALSE(changed.count(oldStirrups));
    int fresh = 0;
    for (const auto& [mark, bar] : changed) {
        if (mark > highest) {
            ++fresh;
            continue;
        }
        // A mark that stayed names the bar it named.
        ASSERT_TRUE(placed.count(mark)) << "mark " << mark;
        EXPECT_EQ(placed.at(mark), bar) << "mark " << mark;
    }
    EXPECT_EQ(fresh, 2);   // the edited bar and the middle span's new stirrups
    ASSERT_TRUE(structure::ReadStructure(state::Project.Path, 1, 1, b));
    EXPECT_EQ(b.StirrupCount(1, 1), outerStirrups);
    EXPECT_EQ(b.StirrupCount(3, 1), outerStirrups);
    EXPECT_GT(b.StirrupCount(2, 1), highest);
}

// A bar edited into the very bar a later one of the bar file is (the same steel, its mark kept by the editor):
// followed, the bar that did not change keeps its mark, and the edited one takes a mark no bar had; the edited bar,
// numbered first, does not take the mark of the row its new steel matches.
TEST_F(PlacedBeamMarks, ABarEditedIntoTheSteelOfALaterBarLeavesThatBarItsMark)
{
    placeElevation();
    expectInStep("placed");
    const auto placed = barsByMark();
    ASSERT_FALSE(placed.empty());
    const int32_t highest = placed.rbegin()->first;
    int32_t editedMark = 0, laterMark = 0;
    std::vector<beams::BarRecord> before;
    {
        platform::ScopedFile f(platform::FreeFile());
        platform::OpenRandom(f.no(), state::Project.Path + "/I_B1.1", beams::BarRecordLength);
        const std::vector<beams::BarRecord> bars = before = beams::ReadBars(f.no());
        const auto marked = [&](const beams::BarRecord& b) {
            return b.isLive() && b.Origin == beams::OriginDetailing && b.BarNumber > 0 && placed.count(b.BarNumber);
        };
        std::size_t edited = bars.size();
        for (std::size_t i = 0; i < bars.size() && edited == bars.size(); ++i)
            if (marked(bars[i])) edited = i;
        ASSERT_LT(edited, bars.size());
        for (std::size_t j = bars.size(); j-- > edited + 1 && laterMark == 0;)
            if (marked(bars[j]) && placed.at(bars[j].BarNumber) != placed.at(bars[edited].BarNumber)) {
                beams::BarRecord copy = bars[j];
                copy.BarNumber = bars[edited].BarNumber;
                beams::PutBar(f.no(), static_cast<long>(edited + 1), copy);
                editedMark = bars[edited].BarNumber;
                laterMark = bars[j].BarNumber;
            }
    }
    ASSERT_GT(laterMark, 0) << "no later bar of another steel";
    EXPECT_EQ(sheets::locate::FollowBeamBars("S1", "B1"), sheets::locate::BarsFollowed::Renumbered);
    expectInStep("edited");
    const auto changed = barsByMark();
    ASSERT_TRUE(changed.count(laterMark)) << "the later bar lost its mark " << laterMark;
    EXPECT_EQ(changed.at(laterMark), placed.at(laterMark));
    EXPECT_FALSE(changed.count(editedMark));
    int fresh = 0;
    for (const auto& [mark, bar] : changed) {
        if (mark <= highest) {
            ASSERT_TRUE(placed.count(mark)) << "mark " << mark;
            EXPECT_EQ(placed.at(mark), bar) << "mark " << mark;
            continue;
        }
        ++fresh;
        EXPECT_EQ(bar, placed.at(laterMark)) << "mark " << mark;
    }
    EXPECT_EQ(fresh, 1);
    // Each bar that did not change carries the mark it carried (bars of one steel included); the edited one a new.
    platform::ScopedFile f(platform::FreeFile());
    platform::OpenRandom(f.no(), state::Project.Path + "/I_B1.1", beams::BarRecordLength);
    const std::vector<beams::BarRecord> after = beams::ReadBars(f.no());
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (!before[i].isLive() || before[i].BarNumber <= 0) continue;
        if (before[i].BarNumber == editedMark) EXPECT_GT(after[i].BarNumber, highest) << "bar record " << i + 1;
        else EXPECT_EQ(after[i].BarNumber, before[i].BarNumber) << "bar record " << i + 1;
    }
}

// A re-detail of the placed beam, one change with its follow (ChangePlacedBeam), cut by the n-th change to a file
// failing as a full disk fails it, n over every change it makes, and then by a store that refuses the rows: after
// each, without an opening in between, the sheet shows the marks of its rows and no 0, and the rows are either the
// earlier bars' or the new ones'.
TEST_F(PlacedBeamMarks, ADetailCutAtAnyWriteLeavesTheSheetAndTheRowsInStep)
{
    placeElevation();
    placeSections({1, 2});
    designAgain();
    quantities::CloseIronMdb();
    std::map<std::string, std::string> placed;
    for (const char* f : {"BEAMS.1", "I_B1.1", "Iron.MDB"}) placed[f] = project.read(f);
    const auto restore = [&] {
        quantities::CloseIronMdb();
        for (const auto& [name, bytes] : placed) project.write(name, bytes);
    };
    const auto redetail = [] {
        return sheets::locate::ChangePlacedBeam("S1", "B1", [] { return beams::GenerateBeamIron(beams::DetailingHooks{}) == 0; });
    };
    const auto earlier = rowBars();
    int writes = 0;
    platform::SetWriteFaultForTests([&](const std::string&) {
        ++writes;
        return false;
    });
    EXPECT_EQ(redetail(), sheets::locate::BarsFollowed::Renumbered);
    platform::SetWriteFaultForTests(nullptr);
    const auto detailed = rowBars();
    ASSERT_NE(detailed, earlier);
    ASSERT_GE(writes, 3);
    const auto inStep = [&](const std::string& when) {
        SCOPED_TRACE(when);
        const std::multiset<std::string> drawn = drawnMarks();
        EXPECT_EQ(drawn.count("0"), 0u);
        EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()), rowMarks());
        const auto now = rowBars();
        EXPECT_TRUE(now == earlier || now == detailed);
        return now == detailed;
    };
    for (int n = 1; n <= writes; ++n) {
        restore();
        int at = 0;
        platform::SetWriteFaultForTests([&](const std::string&) { return ++at == n; });
        redetail();
        platform::SetWriteFaultForTests(nullptr);
        inStep("file change " + std::to_string(n) + " of " + std::to_string(writes) + " failed");
        // A journal stays only when its own removal failed, after the rows' commit: it names what is in place,
        // and the opening's step for it changes nothing but removing it.
        for (const std::string& j : journals()) {
            EXPECT_EQ(rowBars(), detailed) << "file change " << n;
            const std::string bars = project.read("I_B1.1"), records = project.read("BEAMS.1");
            EXPECT_TRUE(beams::FinishLeftChange(state::Project.Path + "/" + j));
            EXPECT_EQ(project.read("I_B1.1"), bars);
            EXPECT_EQ(project.read("BEAMS.1"), records);
        }
        EXPECT_TRUE(journals().empty()) << "file change " << n;
    }
    restore();
    host.told.clear();
    quantities::SetWriteFailureForTest([](const std::string&) { return true; });
    EXPECT_EQ(redetail(), sheets::locate::BarsFollowed::Failed);
    quantities::SetWriteFailureForTest(nullptr);
    EXPECT_FALSE(inStep("the store refused the rows"));
    ASSERT_FALSE(host.told.empty());
    EXPECT_EQ(host.told.back(), Gnrl(1626) + " B1");
    EXPECT_EQ(project.read("I_B1.1"), placed["I_B1.1"]);
    EXPECT_EQ(project.read("BEAMS.1"), placed["BEAMS.1"]);
}

// The same re-detail ended by a kill before its n-th change to a file, n over every change it makes, the middle
// span's stirrups changed too (their mark is in the beam records): what reached the disk is read as it is, without
// an opening in between. The new bars and records wait aside until their rows go in: before the first rename the
// files in place and the rows are the earlier ones; from the first rename to the journal's removal after the rows'
// commit a journal stands beside them, and only the journal's own step of the opening (not the opening's repair of
// marks) is run: it puts the earlier files back (the rows not committed: the beam records renamed in and the bar
// file not yet, or both renamed in) or finishes (committed). After each, the sheet shows the marks of its rows and
// no 0, and the rows are the earlier bars' or the new ones'.
TEST_F(PlacedBeamMarks, ADetailKilledAtAnyWriteLeavesTheSheetAndTheRowsInStep)
{
    placeElevation();
    placeSections({1, 2});
    designAgain();
    {
        structure::BeamRecord b;
        ASSERT_TRUE(structure::ReadStructure(state::Project.Path, 1, 1, b));
        b.StirrupDiameter(2, 1) = 12.0f;
        ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, b));
    }
    quantities::CloseIronMdb();
    std::map<std::string, std::string> placed;
    for (const char* f : {"BEAMS.1", "I_B1.1", "Iron.MDB"}) placed[f] = project.read(f);
    const auto redetail = [] {
        return sheets::locate::ChangePlacedBeam("S1", "B1", [] { return beams::GenerateBeamIron(beams::DetailingHooks{}) == 0; });
    };
    const auto earlier = rowBars();
    std::vector<std::string> changed;
    platform::SetWriteFaultForTests([&](const std::string& path) {
        changed.push_back(path);
        return false;
    });
    EXPECT_EQ(redetail(), sheets::locate::BarsFollowed::Renumbered);
    platform::SetWriteFaultForTests(nullptr);
    const int writes = static_cast<int>(changed.size());
    const auto detailed = rowBars();
    ASSERT_NE(detailed, earlier);
    EXPECT_TRUE(journals().empty());
    // The journal's removal, the change after the rows' commit.
    int removal = 0;
    for (int i = 0; i < writes; ++i)
        if (changed[static_cast<std::size_t>(i)].find(".~jnl") != std::string::npos) removal = i + 1;
    ASSERT_GT(removal, 0);
    struct Killed {};
    const auto killBefore = [&](int n) {
        quantities::CloseIronMdb();
        for (const auto& [name, bytes] : placed) project.write(name, bytes);
        int at = 0;
        platform::SetWriteFaultForTests([&](const std::string&) {
            if (++at == n) throw Killed{};
            return false;
        });
        bool killed = false;
        try {
            redetail();
        } catch (const Killed&) {
            killed = true;
        }
        platform::SetWriteFaultForTests(nullptr);
        EXPECT_TRUE(killed);
        // What a kill leaves: the store's open change goes back with its connection.
        quantities::CloseIronMdb();
    };
    const auto marksInStep = [&] {
        const std::multiset<std::string> drawn = drawnMarks();
        return drawn.count("0") == 0 && std::set<std::string>(drawn.begin(), drawn.end()) == rowMarks();
    };
    const auto finishJournal = [&] {
        const std::vector<std::string> left = journals();
        EXPECT_EQ(left.size(), 1u);
        for (const std::string& j : left) {
            EXPECT_EQ(beams::ChangeJournalPath(state::Project.Path, "I_B1.1"), state::Project.Path + "/" + j);
            EXPECT_TRUE(beams::FinishLeftChange(state::Project.Path + "/" + j));
        }
        EXPECT_TRUE(journals().empty());
        EXPECT_TRUE(platform::ListFiles(state::Project.Path, "*.~tmp*").empty());
    };
    int outOfStepWithJournal = 0;
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE("killed before file change " + std::to_string(n) + " of " + std::to_string(writes));
        killBefore(n);
        if (journals().empty()) {
            EXPECT_TRUE(marksInStep());
        } else {
            if (!marksInStep()) ++outOfStepWithJournal;
            finishJournal();
            EXPECT_TRUE(marksInStep());
        }
        const auto now = rowBars();
        EXPECT_TRUE(now == earlier || now == detailed);
        if (now == earlier) {
            EXPECT_EQ(project.read("I_B1.1"), placed["I_B1.1"]);
            EXPECT_EQ(project.read("BEAMS.1"), placed["BEAMS.1"]);
        }
    }
    // Between the renames: the records carry the new stirrup mark, the bar file and the rows the earlier ones.
    EXPECT_GT(outOfStepWithJournal, 0);
    // Killed after both renames and before the rows' commit: the journal's removal reached with the store as it
    // was before the change is that state. The files go back.
    {
        SCOPED_TRACE("killed before the rows' commit");
        killBefore(removal);
        project.write("Iron.MDB", placed["Iron.MDB"]);
        EXPECT_NE(project.read("BEAMS.1"), placed["BEAMS.1"]);
        EXPECT_FALSE(marksInStep());
        finishJournal();
        EXPECT_TRUE(marksInStep());
        EXPECT_EQ(rowBars(), earlier);
        EXPECT_EQ(project.read("I_B1.1"), placed["I_B1.1"]);
        EXPECT_EQ(project.read("BEAMS.1"), placed["BEAMS.1"]);
    }
    // A journal another program is writing stays, and so do its temporaries; a dead one's is finished or put back
    // by the opening's sweep, which then removes what a kill left beside the bar file.
    killBefore(removal - 1);
    const std::vector<std::string> live = journals();
    ASSERT_EQ(live.size(), 1u);
    beams::RemoveLeftBarTemporaries(state::Project.Path);
    EXPECT_EQ(journals(), live);
    const std::string dead = live[0].substr(0, live[0].rfind(".~jnl")) + ".~jnl999999999";
    ASSERT_TRUE(platform::RenameFile(state::Project.Path + "/" + live[0], state::Project.Path + "/" + dead));
    beams::RemoveLeftBarTemporaries(state::Project.Path);
    EXPECT_TRUE(journals().empty());
    EXPECT_TRUE(marksInStep());
    EXPECT_EQ(rowBars(), earlier);
    const std::string deadBars = "I_B1.1.~tmp999999999", liveBars = platform::TemporaryPathFor("I_B1.1");
    project.write(deadBars, placed["I_B1.1"]);
    project.write(liveBars, placed["I_B1.1"]);
    beams::RemoveLeftBarTemporaries(state::Project.Path);
    EXPECT_FALSE(platform::FileExists(state::Project.Path + "/" + deadBars));
    EXPECT_TRUE(platform::FileExists(state::Project.Path + "/" + liveBars));
}

// A change that leaves the placed beam no steel (its bars and its stirrups gone), killed before its n-th change to a
// file: its rows go with the files, their removal stored last, so the sheet and the rows are the earlier ones or the
// new ones, never the earlier bars on the sheet without their rows.
TEST_F(PlacedBeamMarks, ABeamLeftWithNoSteelLosesItsRowsWithItsFiles)
{
    placeElevation();
    placeSections({1});
    quantities::CloseIronMdb();
    std::map<std::string, std::string> placed;
    for (const char* f : {"BEAMS.1", "I_B1.1", "Iron.MDB"}) placed[f] = project.read(f);
    const auto earlier = rowBars();
    ASSERT_FALSE(earlier.empty());
    const auto noBars = [] {
        return sheets::locate::ChangePlacedBeam("S1", "B1", [] {
            structure::BeamRecord b;
            if (!structure::ReadStructure(state::Project.Path, 1, 1, b)) return false;
            for (int span = 1; span <= b.spanCount(); ++span) b.StirrupLegs(span, 1) = 0;
            return structure::WriteStructure(state::Project.Path, 1, 1, b) &&
                   platform::WriteFileAtomic(state::Project.Path + "/" + shell::FileNameNow("I_B1.1"), "");
        });
    };
    int writes = 0;
    platform::SetWriteFaultForTests([&](const std::string&) {
        ++writes;
        return false;
    });
    noBars();
    platform::SetWriteFaultForTests(nullptr);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(project.read("I_B1.1"), "");
    const std::multiset<std::string> after = drawnMarks();
    EXPECT_TRUE(after.empty()) << "no mark without a row";
    struct Killed {};
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE("killed before file change " + std::to_string(n) + " of " + std::to_string(writes));
        quantities::CloseIronMdb();
        for (const auto& [name, bytes] : placed) project.write(name, bytes);
        int at = 0;
        platform::SetWriteFaultForTests([&](const std::string&) {
            if (++at == n) throw Killed{};
            return false;
        });
        EXPECT_THROW(noBars(), Killed);
        platform::SetWriteFaultForTests(nullptr);
        quantities::CloseIronMdb();
        for (const std::string& j : journals()) EXPECT_TRUE(beams::FinishLeftChange(state::Project.Path + "/" + j));
        const auto now = rowBars();
        if (now.empty()) {
            EXPECT_EQ(project.read("I_B1.1"), "");
            EXPECT_EQ(drawnMarks(), after);
        } else {
            EXPECT_EQ(now, earlier);
            EXPECT_EQ(project.read("I_B1.1"), placed["I_B1.1"]);
            const std::multiset<std::string> drawn = drawnMarks();
            EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()), rowMarks());
        }
    }
}

// A change whose bars the rows name already (a span's section label edited: no mark, count or length changes) goes
// in without the store; killed before any of its changes to a file, the journal's step of the opening (when one is
// left) puts the files in place: the sheet, the files and the rows as the change left them, in step.
TEST_F(PlacedBeamMarks, AChangeTheRowsAgreeWithGoesInWholeAtAnyKill)
{
    placeElevation();
    placeSections({1});
    quantities::CloseIronMdb();
    std::map<std::string, std::string> placed;
    for (const char* f : {"BEAMS.1", "I_B1.1", "Iron.MDB"}) placed[f] = project.read(f);
    const auto rowsBefore = rows();
    const auto respace = [] {
        return sheets::locate::ChangePlacedBeam("S1", "B1", [] {
            structure::BeamRecord b;
            if (!structure::ReadStructure(state::Project.Path, 1, 1, b)) return false;
            b.SectionLabel(3) = "Edited";
            return structure::WriteStructure(state::Project.Path, 1, 1, b);
        });
    };
    int writes = 0;
    platform::SetWriteFaultForTests([&](const std::string&) {
        ++writes;
        return false;
    });
    EXPECT_EQ(respace(), sheets::locate::BarsFollowed::InStep);
    platform::SetWriteFaultForTests(nullptr);
    const std::string records = project.read("BEAMS.1");
    EXPECT_NE(records, placed["BEAMS.1"]);
    EXPECT_EQ(rows(), rowsBefore);
    struct Killed {};
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE("killed before file change " + std::to_string(n) + " of " + std::to_string(writes));
        quantities::CloseIronMdb();
        for (const auto& [name, bytes] : placed) project.write(name, bytes);
        int at = 0;
        platform::SetWriteFaultForTests([&](const std::string&) {
            if (++at == n) throw Killed{};
            return false;
        });
        EXPECT_THROW(respace(), Killed);
        platform::SetWriteFaultForTests(nullptr);
        quantities::CloseIronMdb();
        for (const std::string& j : journals()) EXPECT_TRUE(beams::FinishLeftChange(state::Project.Path + "/" + j));
        EXPECT_EQ(rows(), rowsBefore);
        EXPECT_EQ(project.read("I_B1.1"), placed["I_B1.1"]);
        const std::string now = project.read("BEAMS.1");
        EXPECT_TRUE(now == placed["BEAMS.1"] || now == records);
        const std::multiset<std::string> drawn = drawnMarks();
        EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()), rowMarks());
    }
}

// A journal of a killed change that cannot be read (cut, or not one at all) is neither finished nor put back by
// the opening: it stays, named to the user, and the files beside it are left as they are.
TEST_F(PlacedBeamMarks, AJournalThatCannotBeReadIsToldAndKept)
{
    placeElevation();
    const Snapshot before = snapshot();
    for (const std::string& text : {std::string("not a journal"), std::string("VELQO beam change 1\nelement 01.001.001\nrows 3\n")}) {
        SCOPED_TRACE(text);
        const std::string name = "I_B1.1.~jnl999999999";
        project.write(name, text);
        host.told.clear();
        beams::RemoveLeftBarTemporaries(state::Project.Path);
        EXPECT_EQ(project.read(name), text);
        ASSERT_EQ(host.told.size(), 1u);
        EXPECT_EQ(host.told[0], Gnrl(1630) + " " + platform::NativePath(state::Project.Path + "/" + name));
        EXPECT_EQ(snapshot(), before);
    }
}

TEST(SectionMarks, ThePairsMarkIsTheFirstWordOfTwoEqualHalves)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1-1 Beam B3", "1-1"}, {"  A-A", "A-A"}, {"12-12 x", "12-12"}, {"Beam B3", ""},   {"1-2 Beam", ""},
        {"B3-1 Beam", ""},      {"-", ""},        {"1-1-1", ""},         {"abcde-abcde", ""}, {"", ""},
    };
    for (auto [label, pair] : cases) {
        SCOPED_TRACE(label);
        EXPECT_EQ(details::SectionPairMark(label), pair);
        EXPECT_EQ(details::CutMarkText(label), *pair ? std::string(pair) : platform::Trim(label));
    }
    EXPECT_EQ(details::PairMarkOf(4), "4-4");
}
