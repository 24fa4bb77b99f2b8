// Placing, moving and deleting located details, and copying a sheet, cut short at every write: a forked child
// killed (SIGKILL) just before its n-th write of a record, a whole file, a rename, a removal or a quantity row; a
// write that fails as on a full disk; a real size limit on every file. Afterwards (and, for a kill, after the
// next opening of the project) the sheet, the elements' located marks and their quantity rows are in step, and a
// sheet copied over is either the old one or the new one, whole.
#include "details_beam_fixture.h"
#include "support/TestHost.h"
#include "details_footing_fixture.h"
#include "plot_test_support.h"
#include "sheets_test_support.h"
#include "TestSupport.h"

#include "app/ProjectCommands.h"
#include "columns/ColumnDesign.h"
#include "columns/ColumnFiles.h"
#include "details/LocatedDetailPlot.h"
#include "drawing/DrawingHooks.h"
#include "details/LocatedItems.h"
#include "sheets/records/SheetFiles.h"
#include "foundations/FootingGroups.h"
#include "platform/Paths.h"
#include "sheets/SheetOperations.h"
#include "sheets/locate/WholeSheets.h"
#include "shell/Prompts.h"
#include "quantities/SteelQuantities.h"
#include "sheets/locate/LocateBeamCommands.h"
#include "sheets/locate/LocateGroupCommands.h"
#include "sheets/locate/LocateServices.h"
#include "sheets/redraw/LocatedRedraw.h"
#include "sheets/locate/PlacedMarks.h"
#include "structure/BeamStructures.h"
#include "tools/bench/located_fixtures.h"

#include "sheets/CurrentSheet.h"

#include <QSqlQuery>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

using sheets::LoadSheetRecord;
using shell::PromptLine;

namespace fs = std::filesystem;

namespace {

// Every change of a file the work makes, in order: the platform's writes and the quantity rows.
struct WriteCounter {
    explicit WriteCounter(std::function<bool(int, const std::string&)> at)
    {
        platform::SetWriteFaultForTests([this, at](const std::string& p) { return at(++count, p); });
        quantities::SetWriteFailureForTest([this, at](const std::string& key) { return at(++count, "row " + key); });
    }
    ~WriteCounter()
    {
        platform::SetWriteFaultForTests(nullptr);
        quantities::SetWriteFailureForTest(nullptr);
    }
    int count = 0;
};

// Runs work in a forked child killed just before its n-th write. True when it was killed there; false when the
// work ended before it had n writes.
bool KilledBeforeWrite(int n, const std::function<void()>& work)
{
    quantities::CloseIronMdb();   // the child opens the store on its own
    const pid_t pid = ::fork();
    if (pid == 0) {
        WriteCounter counter([n](int k, const std::string&) {
            if (k == n) ::kill(::getpid(), SIGKILL);
            return false;
        });
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

struct Scenario;

class PlacementFaults : public PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        keepNumbering = state::Project.BarMarkNumbering;
        quantities::CloseIronMdb();
        state::Project.SlabName = "S1";
        state::Project.SheetNo = 1;
        state::Project.BarMarkNumbering = 2;
        writeProject();
        sheets::Input().queue().clear();
        sheets::Input().setView(&view);
        sheets::Input().setWaiter(&script);
        host.onPickBeam = [this](sheets::locate::BeamPick& p) {
            if (beamAnswers.empty()) return false;
            std::tie(p.position, p.span) = beamAnswers.front();
            beamAnswers.pop_front();
            p.scale = 50;
            return true;
        };
        auto group = [this](sheets::locate::GroupPick& p) {
            if (groupAnswers.empty()) return false;
            p.position = groupAnswers.front();
            groupAnswers.pop_front();
            p.scale = 40;
            return true;
        };
        host.onPickColumnGroup = group;
        host.onPickFootingGroup = group;
        host.onFieldInput = [](int16_t& accepted, int16_t& count, state::PromptArray&, std::vector<float>& values,
                                     state::PromptArray& texts, state::PromptArray&, state::PromptArray&) {
            accepted = 1;
            if (count == 2) {
                texts[1] = "MAIN RIB";
                values[2] = 20;
            }
        };
        host.onConfirmYesNo = [](int16_t& a) { a = 1; };
        host.onShowMessage = [this](const std::string& t) { messages.push_back(t); };
        host.onTellUser = [this](const std::string& t) { messages.push_back(t); };
        SetView(0, 0, 84.1f, 59.4f, 841, 594);
        freshSheet();
    }
    // An empty Sheet1 of 84.1 x 59.4 cm with its windows.
    void freshSheet()
    {
        MakeSheet({}, {2});
        ASSERT_TRUE(SetSheetSize("Sheet1", 84.1f, 59.4f));
        LoadSheetRecord("Sheet1");   // the sheet's size and frame, as the editor opens it
        SetView(0, 0, 84.1f, 59.4f, 841, 594);
        std::string sheet = "Sheet1", path;
        sheets::records::SaveSheetWindow(sheet, path);
    }
    // Sheet1 holding these items, with its windows, plotted with the given attribute rows on and the others off.
    void WritePlottedSheet(const std::vector<sheets::records::SheetItemRecord>& items, std::initializer_list<int> rows)
    {
        WriteSheet(items);
        std::string sheet = "Sheet1", path;
        sheets::records::SaveSheetWindow(sheet, path);
        drawing::AttributeTable t{};
        sheets::GeneralValues g{};
        for (int row : rows) t[row][1] = 1;
        ASSERT_TRUE(sheets::SaveDrawAttributes(state::Project.Path, sheet, t, g));
    }
    void TearDown() override
    {
        platform::SetWriteFaultForTests(nullptr);
        quantities::SetWriteFailureForTest(nullptr);
        sheets::Input().setView(nullptr);
        sheets::Input().setWaiter(nullptr);
        sheets::Input().queue().clear();
        state::Project.BarMarkNumbering = keepNumbering;
        quantities::CloseIronMdb();
        PlotTest::TearDown();
    }

public:

    // Slab S1, ribbed, with its mesh; beam B1 of two spans with two detailed bars, and rib R1 (its section shows
    // the slab's mesh row) with the same bars; column group C1 (designed); footing group F1 (isolated, designed) on
    // neck group N1.
    void writeProject()
    {
        structure::SlabRecord s = benchfix::RibbedSlab();
        s.MeshCount = 0;
        s.MeshWelded = 0;
        const platform::Record slab = s.toRecord();
        project.write("CIELS.DAT", std::string(slab.bytes().begin(), slab.bytes().end()));
        // The rib needs no stirrups: its sets hold none.
        structure::BeamRecord rib = BeamSectionTest::Beam("R1", 5, {0, 52, 12, 30, 6}, 0, 2);
        for (int span = 1; span <= 2; ++span) rib.StirrupLegs(span, 1) = rib.StirrupLegs(span, 2) = 0;
        std::string beams;
        for (const structure::BeamRecord& b : {BeamSectionTest::Beam("B1", 1, {0, 0, 30, 0, 60}), rib}) {
            platform::Record beam(structure::BeamRecordLength);
            b.encode(beam);
            beams.append(beam.bytes().begin(), beam.bytes().end());
        }
        project.write("BEAMS.1", beams);
        std::string bars;
        for (const auto& bar : {detailtest::Bar(1, 2, 3, 16, {1, 13}), detailtest::Bar(2, 6, 2, 20, {1, 13})}) {
            const platform::Record r = bar.toRecord();
            bars.append(r.bytes().begin(), r.bytes().end());
        }
        project.write("I_B1.1", bars);
        project.write("I_R1.1", bars);
        columns::ColumnGroupRecord c = FootingDetailTest::Neck(1, 60, 30);
        c.GroupName = "C1";
        c.Designed = -1;
        c.GroupSettings.StlCover = 2.5f;
        c.GroupSettings.Fy = {4200, 2400};
        c.GroupSettings.Bars[0] = "3,2,3";
        c.StirrupKinds = 1;
        c.StirrupDiameter = {8, 0, 0};
        c.StirrupSpacing = {15, 0, 0};
        c.StirrupLength = {160, 0, 0};
        // Its bars carry marks, as after its quantities were saved: placing it asks nothing.
        c.MainBarNo = 1;
        c.StirrupBarNo = {2, 0, 0};
        ASSERT_TRUE(columns::PutGroup(columns::GroupsFilePath(state::Project.Path, {1, false}), 1, c));
        foundations::FootingGroupRecord f = FootingDetailTest::Isolated();
        f.DesignedFlag = -1;
        f.BarMarkNos = {3, 4, 5};
        FootingDetailTest::writeGroups({f});
        FootingDetailTest::writeNecks({FootingDetailTest::Neck(1, 50, 30)});
        FootingDetailTest::writeColumnSettings(60);
    }

    static sheets::InputEvent Click(float x, float y) { return ClickAtWorld(x, y); }
    static sheets::InputEvent Esc() { return EscapeKey(); }
    static sheets::InputEvent Tool(int code)
    {
        sheets::InputEvent e;
        e.kind = sheets::EvTool;
        e.toolCode = code;
        return e;
    }

    // The commands as the editor's menu runs them, with their picks and clicks.
    void PlaceElevation(float x = 2, float y = 45, int16_t beam = 1)
    {
        beamAnswers = {{beam, 0}};
        script.post(Click(x, y));
        sheets::InputMode mode = sheets::InputMode::Draw;
        sheets::locate::LocateBeamCommand(mode);
    }
    void PlaceSection(int16_t beam = 1, float x = 46, float y = 57)
    {
        beamAnswers = {{beam, 1}};
        script.post(Click(x, y));
        sheets::InputMode mode = sheets::InputMode::Draw;
        sheets::locate::LocateBeamSectionCommand(mode);
    }
    void PlaceMainRib()
    {
        script.post(Click(2, 57));
        sheets::InputMode mode = sheets::InputMode::Draw;
        sheets::locate::LocateMainRipSectionCommand(mode);
    }
    void PlaceColumn()
    {
        groupAnswers = {1};
        script.post(Click(64, 57));
        sheets::InputMode mode = sheets::InputMode::Draw;
        sheets::locate::LocateColumnSectionCommand(mode);
    }
    void PlaceFooting()
    {
        groupAnswers = {1};
        script.post(Click(25, 32));
        sheets::InputMode mode = sheets::InputMode::Draw;
        sheets::locate::LocateFootingSectionCommand(mode);
    }
    // Delete-all of the beam command (elevations and sections) and of the column command.
    void ClearBeams()
    {
        script.post(Tool(45));
        sheets::InputMode mode = sheets::InputMode::Delete;
        sheets::locate::LocateBeamCommand(mode);
    }
    void ClearColumns()
    {
        script.post(Tool(45));
        sheets::InputMode mode = sheets::InputMode::Delete;
        sheets::locate::LocateColumnSectionCommand(mode);
    }
    void MoveElevation()
    {
        script.post(Click(2, 45));
        script.post(Click(10, 40));
        script.post(Esc());
        sheets::InputMode mode = sheets::InputMode::Change;
        sheets::locate::LocateBeamCommand(mode);
    }
    void DeleteColumn()
    {
        script.post(Click(64, 57));
        script.post(Esc());
        sheets::InputMode mode = sheets::InputMode::Delete;
        sheets::locate::LocateColumnSectionCommand(mode);
    }

    std::vector<sheets::records::SheetItemRecord> live(int16_t kind, const std::string& sheet = "Sheet1")
    {
        std::vector<sheets::records::SheetItemRecord> out;
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(sheet))
            if (it.isLive() && it.kind == kind) out.push_back(it);
        return out;
    }
    bool hasRows(int kind, int element)
    {
        if (!platform::FileExists(state::Project.Path + "/Iron.MDB")) return false;
        quantities::IronStore store(state::Project.Path);
        return !store.rowsOfElement(quantities::ElementKey(kind, 1, element), 1).empty();
    }

    // Rib R1 placed (its elevation below B1's), and the slab's mesh row gone again: placing R1's section stores it.
    void PlaceRibWithoutMeshRow()
    {
        PlaceElevation(2, 25, 2);
        quantities::IronStore store(state::Project.Path);
        ASSERT_TRUE(store.ok() && store.deleteElement(quantities::ElementKey(4, 1, 0)));
    }
    void PlaceRibSection() { PlaceSection(2, 46, 37); }

    // A placement that meets a store unable to take its rows, one way a case.
    struct Refusal {
        const char* what;
        std::function<void()> place;
    };
    // The store refusing every row, and a real full disk for the store: every file may grow by two sheet records,
    // far less than one page of the store's log or journal, so the sheet could take the item and only the store is
    // full.
    static std::vector<Refusal> StoreRefusals(const std::function<void()>& place)
    {
        return {
            {"every row fails",
             [place] {
                 quantities::SetWriteFailureForTest([](const std::string&) { return true; });
                 place();
                 quantities::SetWriteFailureForTest(nullptr);
             }},
            {"the disk is full for the store",
             [place] {
                 const long long sheet = platform::FileLen(state::Project.Path + "/Sheet1.Sht");
                 ASSERT_LT(sheet + 2 * sheets::records::SheetItemRecordLength, 4096);
                 testsupport::FileSizeLimit full(sheet + 2 * sheets::records::SheetItemRecordLength);
                 place();
             }},
        };
    }

    // What is out of step, one line each; empty when every element is marked and has its rows exactly while an
    // item of it is on a sheet. No beam, section or main rib is ever placed without its rows.
    std::string outOfStep()
    {
        std::ostringstream o;
        auto check = [&o](const char* what, bool placed, bool marked) {
            if (placed != marked) o << what << (placed ? " placed but not marked\n" : " marked but not placed\n");
        };
        std::vector<sheets::records::SheetItemRecord> elevations, sections, ribs, cols, foots, ribElevations, ribSections;
        for (const std::string& file : platform::ListFiles(state::Project.Path, "*.Sht")) {
            const std::string sheet = file.substr(0, file.size() - 4);
            for (const auto& it : live(sheets::records::KindBeamElevation, sheet))
                (platform::Trim(it.name1) == "R1" ? ribElevations : elevations).push_back(it);
            for (const auto& it : live(sheets::records::KindBeamSection, sheet))
                (platform::Trim(it.name1) == "R1" ? ribSections : sections).push_back(it);
            for (const auto& it : live(sheets::records::KindMainRibSection, sheet)) ribs.push_back(it);
            for (const auto& it : live(sheets::records::KindColumnSection, sheet)) cols.push_back(it);
            for (const auto& it : live(sheets::records::KindFootingSection, sheet)) foots.push_back(it);
        }
        structure::BeamRecord b;
        EXPECT_TRUE(structure::ReadStructure(state::Project.Path, 1, 1, b));
        check("beam B1", !elevations.empty(), b.Located != 0);
        check("beam B1's rows", !elevations.empty(), hasRows(1, 1));
        check("span 1 of B1", !sections.empty(), b.SectionSheetNo(1) != 0);
        structure::BeamRecord r;
        EXPECT_TRUE(structure::ReadStructure(state::Project.Path, 1, 2, r));
        check("rib R1", !ribElevations.empty(), r.Located != 0);
        check("rib R1's rows", !ribElevations.empty(), hasRows(1, 2));
        check("span 1 of R1", !ribSections.empty(), r.SectionSheetNo(1) != 0);
        // The mesh row is the slab's and stays without a section; a section that shows it is never without it.
        if (!ribSections.empty() && !hasRows(4, 0)) o << "the section of R1 placed without the mesh row\n";
        const bool ribRows = hasRows(5, 0);
        check("the main rib's rows", !ribs.empty(), ribRows);
        columns::ColumnGroupRecord c;
        EXPECT_TRUE(columns::GetGroup(columns::GroupsFilePath(state::Project.Path, {1, false}), 1, c));
        check("column group C1", !cols.empty(), c.Located != 0);
        foundations::FootingGroupRecord f;
        EXPECT_TRUE(foundations::ReadFootingGroup(state::Project.Path, 1, f));
        check("footing group F1", !foots.empty(), f.LocatedFlag != 0);
        return o.str();
    }

    // The project folder's files as they are now, and put back as they were.
    std::map<std::string, std::string> snapshot()
    {
        quantities::CloseIronMdb();
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(state::Project.Path))
            if (e.is_regular_file()) files[e.path().filename().string()] = project.read(e.path().filename().string());
        return files;
    }
    void restore(const std::map<std::string, std::string>& files)
    {
        // A command that raised leaves its clicks unread: the next one starts afresh.
        script = sheets::ScriptedWaiter{};
        sheets::Input().queue().clear();
        beamAnswers.clear();
        groupAnswers.clear();
        drawing::Redraw.stopRequest = 0;
        quantities::CloseIronMdb();
        for (const auto& e : fs::directory_iterator(state::Project.Path))
            if (e.is_regular_file()) fs::remove(e.path());
        for (const auto& [name, bytes] : files) project.write(name, bytes);
    }

    FakePointView view;
    sheets::ScriptedWaiter script;
    std::deque<std::pair<int16_t, int16_t>> beamAnswers;
    std::deque<int16_t> groupAnswers;
    std::vector<std::string> messages;
    TestHost host;
    int16_t keepNumbering = 0;

    // The bare project again, for the next case.
    void startOver()
    {
        restore({});
        messages.clear();
        writeProject();
        freshSheet();
    }
    std::vector<Scenario> scenarios();
};

struct Scenario {
    const char* what;
    std::function<void()> before;   // the state the step starts from (not cut short)
    std::function<void()> step;     // the step cut short
};

std::vector<Scenario> PlacementFaults::scenarios()
{
    auto nothing = [] {};
    auto placed = [this] {
        PlaceElevation();
        PlaceSection();
        PlaceMainRib();
        PlaceColumn();
        PlaceFooting();
    };
    auto elevation = [this] { PlaceElevation(); };
    return {
        {"placing a beam elevation", nothing, elevation},
        {"placing a beam section", elevation, [this] { PlaceSection(); }},
        {"placing a rib section", [this] { PlaceRibWithoutMeshRow(); }, [this] { PlaceRibSection(); }},
        {"placing the main rib", nothing, [this] { PlaceMainRib(); }},
        {"placing a column section", nothing, [this] { PlaceColumn(); }},
        {"placing a footing section", nothing, [this] { PlaceFooting(); }},
        {"moving a beam elevation", elevation, [this] { MoveElevation(); }},
        {"deleting a column section", placed, [this] { DeleteColumn(); }},
        {"delete-all of the beams", placed, [this] { ClearBeams(); }},
        {"delete-all of the columns", placed, [this] { ClearColumns(); }},
    };
}

} // namespace

// A kill just before any one write of a placement, a move, a deletion or a delete-all leaves, once the project is
// opened again, the sheet, the marks and the rows in step: the whole step or none of it.
TEST_F(PlacementFaults, AKillBeforeAnyWriteLeavesSheetMarksAndRowsInStepAfterTheNextOpening)
{
    for (const Scenario& s : scenarios()) {
        SCOPED_TRACE(s.what);
        s.before();
        ASSERT_EQ(outOfStep(), "");
        const auto start = snapshot();
        int writes = 0;
        for (int n = 1; n < 400; ++n) {
            SCOPED_TRACE("killed before write " + std::to_string(n));
            restore(start);
            if (!KilledBeforeWrite(n, s.step)) break;
            writes = n;
            sheets::locate::RepairPlacedMarks();   // the next opening of the project
            EXPECT_EQ(outOfStep(), "");
        }
        EXPECT_GE(writes, 1);   // the step was cut short at each of its writes
        // Done whole, the step is in step as well, with nothing to mend.
        restore(start);
        s.step();
        EXPECT_EQ(outOfStep(), "");
        EXPECT_EQ(sheets::locate::RepairPlacedMarks(), 0);
        startOver();
    }
}

// A write that fails (a full disk) at any one place: the step is told, and what it leaves out of step (marks whose
// items went and that could not be cleared) the next opening mends; no item is ever without its rows.
TEST_F(PlacementFaults, AWriteThatFailsAnywhereIsToldAndLeavesNothingOutOfStep)
{
    for (const Scenario& s : scenarios()) {
        SCOPED_TRACE(s.what);
        s.before();
        const auto start = snapshot();
        int writes = 0;
        {
            WriteCounter counter([](int, const std::string&) { return false; });
            s.step();
            writes = counter.count;
        }
        const auto done = snapshot();
        ASSERT_GT(writes, 0);
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE("write " + std::to_string(n) + " fails");
            restore(start);
            messages.clear();
            {
                WriteCounter counter([n](int k, const std::string&) { return k == n; });
                try {
                    s.step();
                } catch (const platform::RuntimeError&) {
                    messages.push_back("raised");   // the editor shows what a command raises
                }
            }
            // A step whose files differ from the step done whole said so; what it left out of step (marks of
            // items that went, which could not be cleared) the next opening mends.
            if (snapshot() != done) { EXPECT_FALSE(messages.empty()); }
            if (!outOfStep().empty()) {
                EXPECT_FALSE(messages.empty());
                sheets::locate::RepairPlacedMarks();
            }
            EXPECT_EQ(outOfStep(), "");
        }
        startOver();
    }
}

// A real size limit on every file (what a full disk does to a file that grows): placing is told and leaves the
// project in step; a delete-all that cannot write the sheet changes nothing and says so.
TEST_F(PlacementFaults, OnAFullDiskPlacingAndDeleteAllAreToldAndChangeNothingOutOfStep)
{
    PlaceMainRib();
    PlaceColumn();
    ASSERT_EQ(outOfStep(), "");
    const auto before = snapshot();
    {
        testsupport::FileSizeLimit full(static_cast<long long>(platform::FileLen(state::Project.Path + "/Sheet1.Sht")));
        messages.clear();
        try {
            PlaceElevation(30, 20);
        } catch (const platform::RuntimeError&) {
            messages.push_back("raised");
        }
    }
    EXPECT_FALSE(messages.empty());
    EXPECT_EQ(outOfStep(), "");
    EXPECT_TRUE(live(sheets::records::KindBeamElevation).empty());

    // The sheet's flags cannot be written: nothing leaves the sheet, the group keeps its mark, and the user hears
    // of it.
    restore(before);
    messages.clear();
    {
        WriteCounter counter([](int, const std::string& path) { return path.find("Sheet1.Sht") != std::string::npos; });
        ClearColumns();
    }
    EXPECT_EQ(live(sheets::records::KindColumnSection).size(), 1u);
    EXPECT_EQ(outOfStep(), "");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], PromptLine("GNRL", 1509));
    EXPECT_EQ(snapshot(), before);
}

// Taking details off a sheet on a full disk (no file may grow past the sheet's length, less than a page of the
// store's log or journal): the items and their rows stay together, or go together. A
// delete-all of the beams, the deletion of one elevation and the deletion of the whole sheet each leave the
// beam's items, its mark and its rows where they were and say so; with room again each takes them all, and what
// is on no other sheet keeps nothing. By either way the store writes.
TEST_F(PlacementFaults, OnAFullDiskDeletingLeavesTheItemsAndTheirRowsOrNeither)
{
    auto deleteElevation = [this] {
        script.post(Click(2, 45));
        script.post(Esc());
        sheets::InputMode mode = sheets::InputMode::Delete;
        sheets::locate::LocateBeamCommand(mode);
    };
    auto deleteSheet = [this] {
        std::string name = "Sheet1";
        const sheets::SheetOpResult r = sheets::locate::DeleteSheet(state::Project.Path, name);
        if (r != sheets::SheetOpResult::Done) messages.push_back("sheet not deleted");
    };
    struct Step {
        const char* what;
        std::function<void()> run;
        const char* told;   // what a full disk makes it say
        bool sheetGoes;
    };
    const std::vector<Step> steps = {
        {"delete-all of the beams", [this] { ClearBeams(); }, "GNRL 1317", false},
        {"deleting the elevation", deleteElevation, "GNRL 1317", false},
        {"deleting the sheet", deleteSheet, "sheet not deleted", true},
    };
    const auto beamItems = [this] {
        return live(sheets::records::KindBeamElevation).size() + live(sheets::records::KindBeamSection).size();
    };
    for (bool driverOnly : {false, true})
        for (const Step& st : steps) {
            SCOPED_TRACE(std::string(st.what) + (driverOnly ? ", driver statements" : ", engine statements"));
            quantities::UseDriverStatementsOnlyForTest(driverOnly);
            startOver();
            PlaceElevation();
            PlaceSection();
            PlaceMainRib();
            ASSERT_EQ(outOfStep(), "");
            ASSERT_EQ(beamItems(), 2u);
            const std::string sheet = project.read("Sheet1.Sht");
            const std::vector<quantities::SteelRow> rows = quantities::IronStore(state::Project.Path).allRows();
            const auto start = snapshot();
            messages.clear();
            {
                const long long sheetLength = platform::FileLen(state::Project.Path + "/Sheet1.Sht");
                ASSERT_LT(sheetLength, 4096);
                testsupport::FileSizeLimit full(sheetLength);
                st.run();
            }
            const std::string told = st.told == std::string("GNRL 1317") ? PromptLine("GNRL", 1317) : st.told;
            EXPECT_EQ(messages, std::vector<std::string>{told});
            EXPECT_EQ(project.read("Sheet1.Sht"), sheet);
            EXPECT_EQ(beamItems(), 2u);
            EXPECT_EQ(quantities::IronStore(state::Project.Path).allRows(), rows);
            EXPECT_EQ(outOfStep(), "");
            EXPECT_EQ(sheets::locate::RepairPlacedMarks(), 0);   // nothing left to mend

            restore(start);
            messages.clear();
            st.run();
            EXPECT_TRUE(messages.empty()) << messages.front();
            if (!st.sheetGoes) { EXPECT_EQ(beamItems(), 0u); }
            EXPECT_FALSE(hasRows(1, 1));
            EXPECT_EQ(hasRows(5, 0), !st.sheetGoes);   // the main rib's rows go only with the sheet
            EXPECT_EQ(outOfStep(), "");
            EXPECT_EQ(sheets::locate::RepairPlacedMarks(), 0);
        }
}

// A beam whose rows cannot be stored is not placed, whatever keeps them out: a store that fails every row, and a
// real full disk for the store (every file may grow by two sheet records, far less than one page of the store's
// log or journal, so the sheet could take the item and only the store is full). The beam is told, nothing of it is
// written, the store keeps what it held, and once the store can grow again the same placement places it whole.
TEST_F(PlacementFaults, ABeamWhoseRowsCannotBeStoredIsNotPlacedAndTheNextPlacementPlacesItWhole)
{
    PlaceMainRib();   // the store exists, with the rib's rows
    ASSERT_EQ(outOfStep(), "");
    const auto start = snapshot();
    for (const Refusal& c : StoreRefusals([this] { PlaceElevation(); })) {
        SCOPED_TRACE(c.what);
        restore(start);
        messages.clear();
        c.place();
        EXPECT_TRUE(live(sheets::records::KindBeamElevation).empty());
        EXPECT_FALSE(hasRows(1, 1));
        EXPECT_EQ(outOfStep(), "");
        EXPECT_NE(std::find(messages.begin(), messages.end(), PromptLine("GNRL", 1524)), messages.end());
        EXPECT_EQ(std::count(messages.begin(), messages.end(), PromptLine("GNRL", 1508)), 0);   // told once
        {
            quantities::IronStore store(state::Project.Path);
            ASSERT_TRUE(store.ok());
            QSqlQuery check(store.database());
            ASSERT_TRUE(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
            EXPECT_EQ(check.value(0).toString(), QStringLiteral("ok"));
        }
        EXPECT_TRUE(hasRows(5, 0));   // the rib's rows are kept
        EXPECT_EQ(sheets::locate::RepairPlacedMarks(), 0);   // nothing was left to mend

        messages.clear();
        PlaceElevation();
        EXPECT_EQ(live(sheets::records::KindBeamElevation).size(), 1u);
        EXPECT_TRUE(hasRows(1, 1));
        EXPECT_EQ(outOfStep(), "");
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
}

// A main rib whose rows cannot be stored is not placed: the rib's rows refused, or only the slab's mesh row refused
// after the rib's rows went in (those then go again). The user is told once, the sheet and the store keep what they
// held, and once the store takes rows again the same placement places it whole.
TEST_F(PlacementFaults, AMainRibWhoseRowsCannotBeStoredIsNotPlacedAndTheNextPlacementPlacesItWhole)
{
    PlaceElevation();   // the store exists, with the beam's rows
    ASSERT_EQ(outOfStep(), "");
    const auto start = snapshot();
    for (const std::string refused : {"05.", "04."}) {   // rib rows (kind 5), the mesh row (kind 4)
        SCOPED_TRACE(refused);
        restore(start);
        messages.clear();
        quantities::SetWriteFailureForTest([refused](const std::string& key) { return key.rfind(refused, 0) == 0; });
        PlaceMainRib();
        quantities::SetWriteFailureForTest(nullptr);
        EXPECT_TRUE(live(sheets::records::KindMainRibSection).empty());
        EXPECT_FALSE(hasRows(5, 0));
        EXPECT_FALSE(hasRows(4, 0));
        EXPECT_TRUE(hasRows(1, 1));   // the beam's rows are kept
        EXPECT_EQ(outOfStep(), "");
        EXPECT_EQ(std::count(messages.begin(), messages.end(), PromptLine("GNRL", 1590)), 1);
        EXPECT_EQ(std::count(messages.begin(), messages.end(), PromptLine("GNRL", 1508)), 0);
        EXPECT_EQ(std::count(messages.begin(), messages.end(), PromptLine("GNRL", 1374)), 0);

        messages.clear();
        PlaceMainRib();
        EXPECT_EQ(live(sheets::records::KindMainRibSection).size(), 1u);
        EXPECT_TRUE(hasRows(5, 0));
        EXPECT_TRUE(hasRows(4, 0));
        EXPECT_EQ(outOfStep(), "");
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
}

// A rib section whose mesh row cannot be stored is not placed, whatever keeps the row out: every row refused, only
// the mesh row refused, and a real full disk for the store. The user is told once, the sheet, the rib's record and
// the store keep what they held, and once the store takes rows again the same placement places it with its row.
TEST_F(PlacementFaults, ARibSectionWhoseMeshRowCannotBeStoredIsNotPlacedAndTheNextPlacementPlacesItWhole)
{
    PlaceRibWithoutMeshRow();   // the store exists, with the rib's bars and without the mesh row
    ASSERT_EQ(outOfStep(), "");
    ASSERT_EQ(live(sheets::records::KindBeamElevation).size(), 1u);
    const auto start = snapshot();
    std::vector<Refusal> cases = StoreRefusals([this] { PlaceRibSection(); });
    cases.push_back({"the mesh row fails", [this] {
        quantities::SetWriteFailureForTest([](const std::string& key) { return key.rfind("04.", 0) == 0; });
        PlaceRibSection();
        quantities::SetWriteFailureForTest(nullptr);
    }});
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        restore(start);
        messages.clear();
        c.place();
        EXPECT_TRUE(live(sheets::records::KindBeamSection).empty());
        EXPECT_FALSE(hasRows(4, 0));
        EXPECT_TRUE(hasRows(1, 2));   // the rib's own rows are kept
        structure::BeamRecord r;
        ASSERT_TRUE(structure::ReadStructure(state::Project.Path, 1, 2, r));
        EXPECT_EQ(r.SectionSheetNo(1), 0);
        EXPECT_EQ(outOfStep(), "");
        EXPECT_EQ(std::count(messages.begin(), messages.end(), PromptLine("GNRL", 1591)), 1);
        EXPECT_EQ(std::count(messages.begin(), messages.end(), PromptLine("GNRL", 1508)), 0);
        {
            quantities::IronStore store(state::Project.Path);
            ASSERT_TRUE(store.ok());
            QSqlQuery check(store.database());
            ASSERT_TRUE(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
            EXPECT_EQ(check.value(0).toString(), QStringLiteral("ok"));
        }
        EXPECT_EQ(sheets::locate::RepairPlacedMarks(), 0);

        messages.clear();
        PlaceRibSection();
        EXPECT_EQ(live(sheets::records::KindBeamSection).size(), 1u);
        EXPECT_TRUE(hasRows(4, 0));
        EXPECT_EQ(outOfStep(), "");
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
}

// No label that is not a bar becomes a row. Rib R1's elevation stores its two bars and no row for its stirrup
// sets, which hold no stirrups (its elevation draws none); the main rib stores its three rib rows; the slab's loose
// mesh has its one row, worked by hand. A slab mesh as a new slab has it (welded, no sheets typed) counts no steel:
// neither placement stores a row for it, the main rib says so and shows its mesh label without a mark; a main rib
// placed again over an item that kept a mark for such a mesh drops the mark.
TEST_F(PlacementFaults, RibPlacementsStoreNoRowThatCountsNoSteel)
{
    const auto rows = [](int kind, int element) {
        return quantities::IronStore(state::Project.Path).rowsOfElement(quantities::ElementKey(kind, 1, element));
    };
    struct Expected {
        const char* key;
        float quantity, diameter, length;
    };
    const auto expectRows = [](const std::vector<quantities::SteelRow>& got, const std::vector<Expected>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].MainKey, want[i].key);
            EXPECT_EQ(got[i].Quantity, want[i].quantity) << want[i].key;
            EXPECT_EQ(got[i].Diameter, want[i].diameter) << want[i].key;
            EXPECT_EQ(got[i].Length, want[i].length) << want[i].key;
        }
    };
    // The slab with a welded mesh of no sheets: the mesh a new slab is given (8 mm at 50 / 50, 6 x 7), or the
    // fixture's own.
    const auto weldedWithoutSheets = [this](bool newSlabsMesh) {
        structure::SlabRecord s = benchfix::RibbedSlab();
        s.MeshWelded = 1;
        s.MeshCount = 0;
        if (newSlabsMesh) {
            s.MeshDiameter = 8;
            s.MeshSpacingX = s.MeshSpacingY = 50;
            s.MeshWidth = 6;
            s.MeshLength = 7;
        }
        const platform::Record slab = s.toRecord();
        project.write("CIELS.DAT", std::string(slab.bytes().begin(), slab.bytes().end()));
    };
    for (bool driverOnly : {false, true}) {
        SCOPED_TRACE(driverOnly ? "driver statements" : "engine statements");
        quantities::UseDriverStatementsOnlyForTest(driverOnly);
        for (bool meshCounts : {true, false}) {
            SCOPED_TRACE(meshCounts ? "a loose mesh" : "a welded mesh of no sheets");
            startOver();
            if (!meshCounts) weldedWithoutSheets(true);
            PlaceElevation(2, 25, 2);   // rib R1
            ASSERT_EQ(live(sheets::records::KindBeamElevation).size(), 1u);
            // R1's bars: 3 T16 and 2 T20, 600 long, its record repeated once.
            expectRows(rows(1, 2), {{"01.001.002.0001.001", 3, 16, 600}, {"01.001.002.0002.001", 2, 20, 600}});
            structure::BeamRecord r;
            ASSERT_TRUE(structure::ReadStructure(state::Project.Path, 1, 2, r));
            for (int span = 1; span <= 2; ++span) EXPECT_EQ(r.StirrupCount(span, 1), 0) << span;   // a rib's one set
            // The loose mesh of the rib's section: R(500 / 25 + 1) + R(300 / 20 + 1) = 21 + 16 = 37 bars of 8 mm,
            // as long as the longer side, 500.
            if (meshCounts) {
                expectRows(rows(4, 0), {{"04.001.000.0003.001", 37, 8, 500}});
                EXPECT_EQ(rows(4, 0)[0].Description, "#  8 20\\ 25");
            } else {
                EXPECT_TRUE(rows(4, 0).empty());
            }
            messages.clear();
            PlaceMainRib();
            const std::vector<sheets::records::SheetItemRecord> ribs = live(sheets::records::KindMainRibSection);
            ASSERT_EQ(ribs.size(), 1u);
            // The rib rows over 1200: 2 x (1200 / 600 + 1) = 6 T12 and 3 x 3 = 9 T14 of 600; 1200 / 20 + 1 = 61
            // stirrups of 8 mm, as long as the stirrup the placement drew.
            const std::vector<quantities::SteelRow> rib = rows(5, 0);
            ASSERT_EQ(rib.size(), 3u);
            const int first = meshCounts ? 4 : 3;
            expectRows({rib[0], rib[1]}, {{meshCounts ? "05.001.000.0004.001" : "05.001.000.0003.001", 6, 12, 600},
                                          {meshCounts ? "05.001.000.0005.001" : "05.001.000.0004.001", 9, 14, 600}});
            EXPECT_EQ(rib[2].IronIndex, first + 2);
            EXPECT_EQ(rib[2].Quantity, 61);
            EXPECT_EQ(rib[2].Diameter, 8);
            EXPECT_GT(rib[2].Length, 0);
            const details::MainRibCall placed = details::MainRibCallOf(ribs[0]);
            EXPECT_EQ(placed.topBarMark, first);
            if (meshCounts) {
                EXPECT_EQ(placed.meshMark, 3);
                EXPECT_TRUE(messages.empty());
            } else {
                EXPECT_EQ(placed.meshMark, 0);
                EXPECT_TRUE(rows(4, 0).empty());
                EXPECT_EQ(messages, std::vector<std::string>{PromptLine("GNRL", 1375)});
            }
            for (const quantities::SteelRow& row : quantities::IronStore(state::Project.Path).allRows())
                EXPECT_TRUE(quantities::CountsSteel(row)) << row.MainKey;
            EXPECT_EQ(outOfStep(), "");
            if (!meshCounts) continue;
            // A main rib an earlier build placed with a mesh row that counted nothing (the row is gone, removed
            // when the store was opened): placed again, it keeps no mark for the mesh.
            {
                quantities::IronStore store(state::Project.Path);
                ASSERT_TRUE(store.deleteElement(quantities::ElementKey(4, 1, 0)));
            }
            weldedWithoutSheets(false);
            messages.clear();
            PlaceMainRib();
            ASSERT_EQ(live(sheets::records::KindMainRibSection).size(), 1u);
            EXPECT_EQ(details::MainRibCallOf(live(sheets::records::KindMainRibSection)[0]).meshMark, 0);
            EXPECT_EQ(messages, std::vector<std::string>{PromptLine("GNRL", 1375)});
        }
    }
}

// A beam elevation on a sheet whose rows are gone (a store that lost its last commits, a project of an older build
// that placed beams without them): opening the project stores them and marks the beam, numbered on its sheet.
TEST_F(PlacementFaults, OpeningAProjectStoresTheRowsOfABeamPlacedWithoutThem)
{
    PlaceElevation();
    ASSERT_TRUE(hasRows(1, 1));
    const std::vector<quantities::SteelRow> placed =
        quantities::IronStore(state::Project.Path).rowsOfElement(quantities::ElementKey(1, 1, 1));
    quantities::DelBeamNoIronQnt(state::Project.Path, 1, 1);
    structure::BeamRecord b;
    ASSERT_TRUE(structure::ReadStructure(state::Project.Path, 1, 1, b));
    b.Located = 0;
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, b));
    ASSERT_FALSE(hasRows(1, 1));
    state::Project.SheetNo = 9;   // another sheet is current: the rows go with the elevation's
    EXPECT_EQ(sheets::locate::RepairPlacedMarks(), 1);
    state::Project.SheetNo = 1;
    EXPECT_EQ(outOfStep(), "");
    const std::vector<quantities::SteelRow> stored =
        quantities::IronStore(state::Project.Path).rowsOfElement(quantities::ElementKey(1, 1, 1));
    EXPECT_EQ(stored, placed);
    EXPECT_EQ(sheets::locate::RepairPlacedMarks(), 0);
}

// Copying a sheet over another: a kill before any write, a failing write or a full disk leaves the target sheet
// either as it was or as the copy, every file whole, and its index entry there.
TEST_F(PlacementFaults, CopyingOverASheetCutShortLeavesTheOldSheetWhole)
{
    PlaceElevation();
    PlaceColumn();
    // Sheet2: an older, smaller sheet with one image, already in the index.
    std::vector<sheets::records::SheetItemRecord> old{Polyline({{1, 1}, {5, 5}})};
    MakeSheet(old, {2}, "Sheet2");
    project.write("Sheet2.PRP", std::string(300, 'p'));
    const std::string oldSheet = project.read("Sheet2.Sht"), oldPrp = project.read("Sheet2.PRP");
    // The copied sheet's settings are larger than its drawing, so a size limit can fall inside either file.
    project.write("Sheet1.PRP", std::string(project.read("Sheet1.Sht").size() + 900, 's'));
    const std::string newSheet = project.read("Sheet1.Sht"), newPrp = project.read("Sheet1.PRP");
    const auto start = snapshot();
    auto copy = [] {
        std::string from = "Sheet1", to = "Sheet2";
        return sheets::locate::CopySheet(state::Project.Path, from, to, [] { return true; });
    };
    auto whole = [&](bool mayBeNew) {
        const std::string sht = project.read("Sheet2.Sht"), prp = project.read("Sheet2.PRP");
        EXPECT_TRUE(sht == oldSheet || (mayBeNew && sht == newSheet)) << sht.size();
        EXPECT_TRUE(prp == oldPrp || (mayBeNew && prp == newPrp)) << prp.size();
        EXPECT_NE(sheets::FindSheetEntry(state::Project.Path, "Sheet2"), 0);
        EXPECT_EQ(project.read("Sheet1.Sht"), newSheet);
    };
    // After the next opening of the target sheet nothing is left beside the project's files.
    auto onlyTheProjectsFiles = [&] {
        LoadSheetRecord("Sheet2");
        for (const auto& e : fs::directory_iterator(state::Project.Path)) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(start.count(name) || name.rfind("Iron.MDB", 0) == 0) << name;
        }
        LoadSheetRecord("Sheet1");   // the current sheet again
    };
    int kills = 0;
    for (int n = 1; n < 100; ++n) {
        SCOPED_TRACE("killed before write " + std::to_string(n));
        restore(start);
        if (!KilledBeforeWrite(n, [&] { copy(); })) break;
        ++kills;
        whole(true);
        onlyTheProjectsFiles();
        whole(true);
    }
    EXPECT_GE(kills, 3);
    // Killed in the middle of writing a file (the size limit's signal ends the process as it writes past the
    // limit). The copy writes the drawing's temporary whole and then the settings' one, each from its first byte
    // and made before it, so each limit below falls inside a temporary: at the drawing's first byte, in its
    // middle, and in the middle of the settings once the drawing's temporary is whole. The part is left there,
    // the sheet stays as it was, and the next opening removes it.
    const long long sht = static_cast<long long>(newSheet.size()), prp = static_cast<long long>(newPrp.size());
    ASSERT_GT(prp, sht);
    for (const long long limit : {0LL, sht / 2, (sht + prp) / 2}) {
        SCOPED_TRACE("killed writing past " + std::to_string(limit) + " bytes");
        restore(start);
        quantities::CloseIronMdb();
        const pid_t pid = ::fork();
        if (pid == 0) {
            rlimit none{0, 0};
            ::setrlimit(RLIMIT_CORE, &none);
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit size{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
            ::setrlimit(RLIMIT_FSIZE, &size);
            copy();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(state::Project.Path))
            if (e.path().filename().string().find(".~tmp") != std::string::npos)
                left.push_back(e.path().filename().string());
        EXPECT_FALSE(left.empty());   // the temporary the kill cut short
        // Only temporaries of the target sheet's files, none renamed over it.
        for (const std::string& name : left)
            EXPECT_TRUE(name.rfind("Sheet2.Sht.~tmp", 0) == 0 || name.rfind("Sheet2.PRP.~tmp", 0) == 0) << name;
        whole(false);
        onlyTheProjectsFiles();
        whole(false);
    }
    // A failing write: the copy says so and the old sheet stays, both files of it.
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE("write " + std::to_string(n) + " fails");
        restore(start);
        WriteCounter counter([n](int k, const std::string&) { return k == n; });
        EXPECT_EQ(copy(), sheets::SheetOpResult::Failed);
        whole(false);
    }
    // A full disk: the new sheet is larger than the limit allows a file to grow.
    restore(start);
    {
        testsupport::FileSizeLimit full(static_cast<long long>(oldSheet.size()));
        EXPECT_EQ(copy(), sheets::SheetOpResult::Failed);
    }
    whole(false);
    for (const auto& e : fs::directory_iterator(state::Project.Path))
        EXPECT_EQ(e.path().filename().string().find(".~tmp"), std::string::npos) << e.path();
    // Done whole, the copy's items are on Sheet2 and the elements stay placed.
    restore(start);
    EXPECT_EQ(copy(), sheets::SheetOpResult::Done);
    whole(true);
    EXPECT_EQ(project.read("Sheet2.Sht"), newSheet);
    EXPECT_EQ(outOfStep(), "");
    // Temporaries older builds left (a temporary saved through a temporary of its own) go at the next copy to the
    // sheet, and at the next opening of the project those of every sheet.
    restore(start);
    project.write("Sheet2.Sht.~tmp4242.~tmp4242", oldSheet);
    project.write("Sheet2.PRP.~tmp17", "p");
    project.write("SHEET2.SHT.~tmp5.~tmp5.~tmp5", "s");
    project.write("Sheet2.Sht.~tmpx", "not a temporary of ours");
    EXPECT_EQ(copy(), sheets::SheetOpResult::Done);
    for (const char* gone : {"Sheet2.Sht.~tmp4242.~tmp4242", "Sheet2.PRP.~tmp17", "SHEET2.SHT.~tmp5.~tmp5.~tmp5"})
        EXPECT_FALSE(fs::exists(project.file(gone))) << gone;
    EXPECT_TRUE(fs::exists(project.file("Sheet2.Sht.~tmpx")));
    fs::remove(project.file("Sheet2.Sht.~tmpx"));
    project.write("Sheet2.Sht.~tmp4242.~tmp4242", oldSheet);
    project.write("Sheet1.PRP.~tmp3", "p");
    {
        const std::string keepProjects = state::Settings.ProjectsPath;
        const fs::path folder(state::Project.Path);
        state::Settings.ProjectsPath = folder.parent_path().string();
        app::OpenProject(folder.filename().string(), {});
        state::Settings.ProjectsPath = keepProjects;
    }
    for (const auto& e : fs::directory_iterator(state::Project.Path))
        EXPECT_EQ(e.path().filename().string().find(".~tmp"), std::string::npos) << e.path();
}

// An old sheet that held a detail no other sheet holds, copied over: that element's mark and rows go with it.
TEST_F(PlacementFaults, ASheetCopiedOverTakesTheMarksOfWhatItHeld)
{
    state::Project.SheetName = "Sheet2";
    MakeSheet({}, {2}, "Sheet2");
    ASSERT_TRUE(SetSheetSize("Sheet2", 84.1f, 59.4f));
    LoadSheetRecord("Sheet2");
    SetView(0, 0, 84.1f, 59.4f, 841, 594);
    std::string sheet = "Sheet2", path;
    sheets::records::SaveSheetWindow(sheet, path);
    PlaceColumn();
    state::Project.SheetName = "Sheet1";
    ASSERT_EQ(live(sheets::records::KindColumnSection, "Sheet2").size(), 1u);
    std::string from = "Sheet1", to = "Sheet2";
    ASSERT_EQ(sheets::locate::CopySheet(state::Project.Path, from, to, [] { return true; }), sheets::SheetOpResult::Done);
    EXPECT_TRUE(live(sheets::records::KindColumnSection, "Sheet2").empty());
    EXPECT_EQ(outOfStep(), "");
}

namespace {

// The plot's questions answered, and the file chooser it offers when the project cannot take the file.
struct ChoosingPlotUi : ScriptedPlotUi {
    std::string chosen;
    std::vector<std::string> reasons;
    bool chooseOutputFile(const std::string& reason, const std::string& suggestedName, std::string& path) override
    {
        reasons.push_back(reason + " | " + suggestedName);
        if (chosen.empty()) return false;
        path = chosen;
        return true;
    }
};

// Size and time of every entry under a folder, the folder itself included.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Stamps(const std::string& folder)
{
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> out;
    out[folder] = {0, fs::last_write_time(folder)};
    for (const auto& e : fs::recursive_directory_iterator(folder))
        out[e.path().string()] = {e.is_regular_file() ? e.file_size() : 0, e.last_write_time()};
    return out;
}

} // namespace

// A project that cannot be written (a CD, a read-only share): its sheet, with a detail of every located kind and a
// rib section among them, is redrawn, replayed for a zoom and plotted; the picture is drawn, every file keeps its
// size and time, and no quantities store is made. The tests run as root, for whom a folder's modes do not stop a
// write: testsupport::ReadOnlyFolder takes the write bits away and has the test's thread give up the right to
// override them, so every write meets "Permission denied" as a user's would.
TEST_F(PlacementFaults, ARedrawAndAPlotOfAReadOnlyProjectDrawEverythingAndWriteNothing)
{
    {
        structure::BeamRecord b = BeamSectionTest::Beam("B1", 1, {0, 0, 30, 0, 60});
        structure::BeamRecord r = BeamSectionTest::Beam("R1", 5, {0, 52, 12, 30, 6}, 0, 2);
        std::string bytes;
        for (const auto* beam : {&b, &r}) {
            platform::Record rec(structure::BeamRecordLength);
            beam->encode(rec);
            bytes.append(rec.bytes().begin(), rec.bytes().end());
        }
        project.write("BEAMS.1", bytes);
    }
    PlaceElevation();
    PlaceSection();
    PlaceMainRib();
    PlaceColumn();
    PlaceFooting();
    // A section of the rib beam as a placement leaves it, then the project without its store.
    std::vector<sheets::records::SheetItemRecord> items = sheets::records::ReadSheetItems("Sheet1");
    sheets::records::SheetItemRecord rib = live(sheets::records::KindBeamSection).front();
    rib.name1 = "R1";
    rib.x[1] += 20;
    items.push_back(rib);
    WriteSheet(items);
    std::string sheet = "Sheet1", path;
    sheets::records::SaveSheetWindow(sheet, path);
    drawing::AttributeTable t{};
    sheets::GeneralValues g{};
    for (int row : {2, 12, 26, 33, 40}) {
        t[row][1] = 1;
        t[row][2] = 3;
        t[row][6] = 3;
    }
    ASSERT_TRUE(sheets::SaveDrawAttributes(state::Project.Path, sheet, t, g));
    quantities::CloseIronMdb();
    fs::remove(project.file("Iron.MDB"));
    messages.clear();

    // The same project written: a redraw makes no store either.
    recorder.reset();
    sheets::redraw::RedrawAll(sheets::Editor.picture);
    EXPECT_FALSE(fs::exists(project.file("Iron.MDB")));
    const std::size_t writableDrawing = recorder.drawCalls().size();
    EXPECT_GT(writableDrawing, 50u);

    const auto before = Stamps(project.path());
    const std::string out = program.path() + "/out";
    fs::create_directories(out);
    {
        testsupport::ReadOnlyFolder readOnly(project.path());
        ASSERT_FALSE(platform::CanWrite(project.file("Sheet1.Sht")));
        recorder.reset();
        EXPECT_NO_THROW(sheets::redraw::RedrawAll(sheets::Editor.picture));
        EXPECT_EQ(recorder.drawCalls().size(), writableDrawing);   // the whole picture
        recorder.reset();
        drawing::ReplayDisplayList(sheets::Editor.picture);   // a zoom or a pan: the list of the redraw, kept in memory
        EXPECT_GE(recorder.drawCalls().size(), writableDrawing);

        // The simulation is shown and told not kept.
        ChoosingPlotUi simulation;
        simulation.picks = {1};
        simulation.picture = &recorder;
        recorder.reset();
        int kind = plot::PlotSimulation;
        const plot::PlotResult shown = plot::PlotSheet(sheets::InputMode::Draw, kind, simulation);
        EXPECT_TRUE(shown.plotted);
        EXPECT_GT(shown.vertices, 50);
        EXPECT_FALSE(recorder.drawCalls().empty());
        ASSERT_EQ(simulation.messages.size(), 1u);
        EXPECT_EQ(simulation.messages[0].rfind(PromptLine("GNRL", 1512), 0), 0u) << simulation.messages[0];

        // HP-GL: no box asks for a place in the project; the chooser is offered with the reason, and the file
        // goes where the user picked.
        ChoosingPlotUi hpgl;
        hpgl.picks = {1, 5};
        hpgl.chosen = out + "/SHEET1.PLT";
        kind = plot::PlotHpgl;
        const plot::PlotResult plotted = plot::PlotSheet(sheets::InputMode::Draw, kind, hpgl);
        EXPECT_TRUE(plotted.plotted);
        EXPECT_EQ(plotted.file, out + "/SHEET1.PLT");
        ASSERT_EQ(hpgl.reasons.size(), 1u);
        EXPECT_NE(hpgl.reasons[0].find(PromptLine("GNRL", 1498)), std::string::npos);
        EXPECT_NE(hpgl.reasons[0].find(project.path()), std::string::npos);
        EXPECT_NE(hpgl.reasons[0].find("Sheet1.PLT"), std::string::npos);
        // Cancelled, nothing is plotted.
        ChoosingPlotUi cancelled;
        cancelled.picks = {1, 5};
        kind = plot::PlotDxf;
        EXPECT_FALSE(plot::PlotSheet(sheets::InputMode::Draw, kind, cancelled).plotted);
    }
    EXPECT_GT(fs::file_size(out + "/SHEET1.PLT"), 1000u);
    EXPECT_EQ(Stamps(project.path()), before);
    EXPECT_FALSE(fs::exists(project.file("Iron.MDB")));
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// A plot that leaves out an item a part of which cannot be read names it; the rest is plotted. The column's part
// that cannot be read: the slabs' file (looking up the column's slab raises) or its groups file.
TEST_F(PlacementFaults, APlotNamesTheItemsItLeftOut)
{
    PlaceColumn();
    std::vector<sheets::records::SheetItemRecord> items = sheets::records::ReadSheetItems("Sheet1");
    items.push_back(Polyline({{2, 2}, {20, 20}}));
    WritePlottedSheet(items, {2, 9, 33});
    for (const char* file : {"CIELS.DAT", "COLSGRP.1"}) {
        testsupport::UnreadableFile unreadable(state::Project.Path + "/" + file);
        for (int kind : {plot::PlotSimulation, plot::PlotHpgl}) {
            SCOPED_TRACE(std::string(file) + " " + std::to_string(kind));
            ChoosingPlotUi ui;
            ui.picks = {1, 5};
            int k = kind;
            const plot::PlotResult r = plot::PlotSheet(sheets::InputMode::Draw, k, ui);
            EXPECT_TRUE(r.plotted);
            EXPECT_GT(r.vertices, 4);   // the frame and the line
            EXPECT_EQ(r.leftOut, std::vector<std::string>{"C1"});
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0], PromptLine("GNRL", 1510) + " C1");
        }
    }
}

// A detail whose groups file cannot be read is left out of the sheet's redraw, which draws on and tells the file
// once with the items it left out (column C1, placed twice, is named once); the plot names the same item among
// those it left out. The column groups file keeps out both columns, the necks' groups file the footing F1 that
// stands on neck N1; each time the other detail is drawn whole.
TEST_F(PlacementFaults, ADetailWhoseGroupsFileCannotBeReadIsLeftOutAndTold)
{
    foundations::FootingGroupRecord f = FootingDetailTest::Isolated();
    f.DesignedFlag = -1;
    f.BarMarkNos = {3, 4, 5};
    f.NeckGroupNos = {1, 0};
    FootingDetailTest::writeGroups({f});
    PlaceColumn();
    PlaceFooting();
    ASSERT_EQ(live(sheets::records::KindFootingSection).size(), 1u);
    std::vector<sheets::records::SheetItemRecord> items = sheets::records::ReadSheetItems("Sheet1");
    sheets::records::SheetItemRecord again = live(sheets::records::KindColumnSection).front();
    for (int i = 1; i <= again.pointCount; ++i) again.y[i] -= 20;
    items.push_back(again);
    WritePlottedSheet(items, {2, 33, 40});
    // The texts each detail draws on the screen, as they reach the vector text on their way to the picture: the
    // columns' right of x = 50, the footing's left of it.
    struct Texts {
        std::size_t columns = 0, footing = 0;
    };
    auto redraw = [this] {
        Texts t;
        const auto strokes = drawing::Hooks().drawShxText;
        drawing::Hooks().drawShxText = [&](drawing::ShxTextRequest& r) {
            ++(r.x > 50 ? t.columns : t.footing);
            if (strokes) strokes.function()(r);
        };
        messages.clear();
        EXPECT_NO_THROW(sheets::redraw::RedrawAll(sheets::Editor.picture));
        drawing::Hooks().drawShxText = strokes;
        return t;
    };
    const Texts all = redraw();
    ASSERT_TRUE(messages.empty()) << messages.front();
    ASSERT_GT(all.columns, 0u);
    ASSERT_GT(all.footing, 0u);

    struct Case {
        const char* file;
        const char* leftOut;
        bool columns;   // the columns left out, else the footing
    };
    for (const Case& c : std::vector<Case>{{"COLSGRP.1", "C1", true}, {"FCOLSGRP.DAT", "F1", false}}) {
        SCOPED_TRACE(c.file);
        const std::string file = state::Project.Path + "/" + c.file;
        testsupport::UnreadableFile unreadable(file);
        const Texts shown = redraw();
        EXPECT_EQ(shown.columns, c.columns ? 0u : all.columns);
        EXPECT_EQ(shown.footing, c.columns ? all.footing : 0u);
        EXPECT_EQ(messages, std::vector<std::string>{PromptLine("GNRL", 1573) + " " + file + " (" + c.leftOut + ")"});

        ChoosingPlotUi ui;
        ui.picks = {1, 5};
        int kind = plot::PlotHpgl;
        const plot::PlotResult r = plot::PlotSheet(sheets::InputMode::Draw, kind, ui);
        EXPECT_TRUE(r.plotted);
        EXPECT_EQ(r.leftOut, std::vector<std::string>{c.leftOut});
        EXPECT_EQ(ui.messages, std::vector<std::string>{PromptLine("GNRL", 1510) + " " + c.leftOut});
    }
}

// The next opening is the project's opening from the menu: a placement killed after its marks and rows were written
// and before its item leaves them, and opening the project clears them.
TEST_F(PlacementFaults, OpeningTheProjectMendsWhatAKilledPlacementLeft)
{
    const auto start = snapshot();
    int killedAt = 0;
    for (int n = 1; n < 50 && killedAt == 0; ++n) {
        restore(start);
        ASSERT_TRUE(KilledBeforeWrite(n, [this] { PlaceElevation(); }));
        if (outOfStep() != "") killedAt = n;   // the marks are written, the item is not
    }
    ASSERT_NE(killedAt, 0);
    EXPECT_TRUE(live(sheets::records::KindBeamElevation).empty());
    const std::string keepProjects = state::Settings.ProjectsPath;
    const fs::path folder(state::Project.Path);
    state::Settings.ProjectsPath = folder.parent_path().string();
    app::OpenProject(folder.filename().string(), {});
    state::Settings.ProjectsPath = keepProjects;
    EXPECT_EQ(state::Project.Path, folder.string());
    EXPECT_EQ(outOfStep(), "");
    structure::BeamRecord b;
    ASSERT_TRUE(structure::ReadStructure(state::Project.Path, 1, 1, b));
    EXPECT_EQ(b.Located, 0);
    EXPECT_FALSE(hasRows(1, 1));
}
