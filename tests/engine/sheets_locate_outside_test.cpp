// One sheet that holds a detail of every located kind, placed by the Locate commands as the menu runs them
// (scripted pickers, dialogs and clicks; the real generators and the real steel-quantities store), plotted
// through the plot command and opened by programs that are not ours: hp2xx reads the HP-GL, ezdxf's strict
// reader and audit the DXF, LibreCAD renders the DXF to a page with ink on it and the sqlite3 shell reads the
// main rib's and the mesh's rows from Iron.MDB. The test script installs them all; a missing one fails the test.
#include "details_beam_fixture.h"
#include "support/TestHost.h"
#include "details_footing_fixture.h"
#include "outside_tools.h"
#include "plot_test_support.h"
#include "sheets_test_support.h"

#include "columns/ColumnDesign.h"
#include "columns/ColumnFiles.h"
#include "details/LocatedDetailPlot.h"
#include "sheets/records/SheetFiles.h"
#include "sheets/redraw/SheetRedraw.h"
#include "sheets/DrawAttributes.h"
#include "sheets/SheetOperations.h"
#include "sheets/locate/LocateBeamCommands.h"
#include "sheets/locate/LocateGroupCommands.h"
#include "sheets/locate/LocateServices.h"
#include "located_calls.h"
#include "shell/Prompts.h"
#include "tools/bench/located_fixtures.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <deque>
#include <map>
#include <set>
#include <sstream>

using drawing::Extents;
using shell::LoadFormPrompts;

using namespace plot;

namespace {

using outside::RunProgram;
using outside::ToolRun;

class LocateEveryKind : public PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        keepTable = drawing::Drawing.attributes;
        keepNumbering = state::Project.BarMarkNumbering;
        quantities::CloseIronMdb();
        state::Project.SlabName = "S1";
        state::Project.SheetNo = 1;
        state::Project.BarMarkNumbering = 2;   // marks counted per sheet
        writeProject();
        sheets::Input().queue().clear();
        sheets::Input().setView(&view);
        sheets::Input().setWaiter(&script);
        // The pickers are windows: scripted here. The quantities calls stay the store's own.
        host.onPickBeam = [this](sheets::locate::BeamPick& p) {
            if (beamAnswers.empty()) return false;
            std::tie(p.position, p.span) = beamAnswers.front();
            beamAnswers.pop_front();
            return true;
        };
        auto group = [this](sheets::locate::GroupPick& p) {
            if (groupAnswers.empty()) return false;
            std::tie(p.position, p.label, p.scale) = groupAnswers.front();
            groupAnswers.pop_front();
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
        host.onShowMessage = [this](const std::string& t) { messages.push_back(t); };
    }
    void TearDown() override
    {
        sheets::Input().setView(nullptr);
        sheets::Input().setWaiter(nullptr);
        sheets::Input().queue().clear();
        drawing::Drawing.attributes = keepTable;
        state::Project.BarMarkNumbering = keepNumbering;
        quantities::CloseIronMdb();
        PlotTest::TearDown();
    }

    // Slab S1, ribbed: 25 thick with a 6 cm topping over 40 cm blocks, ribs 20 wide of 1200 cm in all, main bars
    // 600 long (2 T12 top, 3 T14 bottom, steel 4200), type-1 stirrups T8 at 20 (steel 2400) and a loose mesh
    // T8 at 20 / 25 over 300 x 500. Beam B1 of two spans with two detailed bars and its bar file; column group
    // C1 (designed, 60 x 30, bars 3,2,3); footing groups F1 (isolated), C1 (combined, one column on neck group
    // N1) and P1 (pile cap), all designed.
    void writeProject()
    {
        structure::SlabRecord s = benchfix::RibbedSlab();
        s.MeshCount = 0;
        s.MeshWelded = 0;
        const platform::Record slab = s.toRecord();
        project.write("CIELS.DAT", std::string(slab.bytes().begin(), slab.bytes().end()));

        const structure::BeamRecord b = BeamSectionTest::Beam("B1", 1, {0, 0, 30, 0, 60});
        platform::Record beam(structure::BeamRecordLength);
        b.encode(beam);
        project.write("BEAMS.1", std::string(beam.bytes().begin(), beam.bytes().end()));
        std::string bars;
        for (const auto& bar : {detailtest::Bar(1, 2, 3, 16, {1, 13}), detailtest::Bar(2, 6, 2, 20, {1, 13})}) {
            const platform::Record r = bar.toRecord();
            bars.append(r.bytes().begin(), r.bytes().end());
        }
        project.write("I_B1.1", bars);

        columns::ColumnGroupRecord c = FootingDetailTest::Neck(1, 60, 30);
        c.GroupName = "C1";
        c.Designed = -1;
        c.GroupSettings.StlCover = 2.5f;
        c.GroupSettings.Fy = {4200, 2400};
        c.GroupSettings.Bars[0] = "3,2,3";
        c.StirrupKinds = 1;
        c.StirrupBarNo = {6, 0, 0};
        c.StirrupDiameter = {8, 0, 0};
        c.StirrupSpacing = {15, 0, 0};
        c.StirrupLength = {160, 0, 0};
        ASSERT_TRUE(columns::PutGroup(columns::GroupsFilePath(state::Project.Path, {1, false}), 1, c));

        std::vector<foundations::FootingGroupRecord> footings = {FootingDetailTest::Isolated(),
                                                                FootingDetailTest::Combined(),
                                                                FootingDetailTest::PileCap(1)};
        // Every set and tie carries its mark, as after the groups' quantities were saved: placing asks nothing.
        for (auto& f : footings) {
            f.DesignedFlag = -1;
            f.BarMarkNos = {3, 14, 15};
            f.TieMarkNo = 16;
        }
        FootingDetailTest::writeGroups(footings);
        FootingDetailTest::writeNecks({FootingDetailTest::Neck(1, 50, 30)});
        FootingDetailTest::writeColumnSettings(60);
    }

    static sheets::InputEvent Click(float x, float y) { return ClickAtWorld(x, y); }

    // The main rib first (its rows take the first marks of the sheet), then a beam elevation and a section of
    // its first span, the column section and the three footings, all on an 84.1 x 59.4 Sheet1 whose rows 2..46
    // plot, each in its own pen.
    void PlaceEveryKind()
    {
        MakeSheet({}, {2}, "Sheet1", 0);
        ASSERT_TRUE(SetSheetSize("Sheet1", 84.1f, 59.4f));
        SetView(0, 0, 84.1f, 59.4f, 841, 594);
        std::string sheet = "Sheet1", path;
        sheets::records::SaveSheetWindow(sheet, path);

        sheets::InputMode mode = sheets::InputMode::Draw;
        script.post(Click(2, 57));
        sheets::locate::LocateMainRipSectionCommand(mode);
        beamAnswers = {{1, 0}};
        script.post(Click(2, 45));
        mode = sheets::InputMode::Draw;
        sheets::locate::LocateBeamCommand(mode);
        beamAnswers = {{1, 1}};
        script.post(Click(46, 57));
        mode = sheets::InputMode::Draw;
        sheets::locate::LocateBeamSectionCommand(mode);
        groupAnswers = {{1, "C-1", 20}};
        script.post(Click(64, 57));
        mode = sheets::InputMode::Draw;
        sheets::locate::LocateColumnSectionCommand(mode);
        groupAnswers = {{1, "F-1", 40}, {2, "F-2", 40}, {3, "F-3", 80}};
        for (float x : {2.0f, 25.0f, 52.0f}) script.post(Click(x, 32));
        mode = sheets::InputMode::Draw;
        sheets::locate::LocateFootingSectionCommand(mode);
        EXPECT_EQ(script.remaining(), 0u);
        EXPECT_TRUE(messages.empty()) << messages.front();

        drawing::AttributeTable t{};
        sheets::GeneralValues g{};
        int16_t nf = 1;
        std::string n = "Sheet1";
        sheets::ReadDrawAttributes(state::Project.Path, n, nf, t, g);
        for (int r = 2; r <= 46; ++r) {
            t[r][1] = 1;
            t[r][2] = static_cast<float>(r % 8 + 1);
            t[r][3] = 0.25f;
            t[r][5] = 1;
            t[r][6] = static_cast<float>(r % 8 + 1);
            t[r][7] = 0.18f;
            t[r][8] = 0.2f;
            t[r][9] = 0.25f;
        }
        ASSERT_TRUE(sheets::SaveDrawAttributes(state::Project.Path, n, t, g));
        table = t;
    }

    FakePointView view;
    sheets::ScriptedWaiter script;
    std::deque<std::pair<int16_t, int16_t>> beamAnswers;
    std::deque<std::tuple<int16_t, std::string, float>> groupAnswers;
    std::vector<std::string> messages;
    TestHost host;   // the pickers and dialogs, as the test answers them
    drawing::AttributeTable table{}, keepTable{};
    int16_t keepNumbering = 0;
};

// Runs sqlite3 on the store with one SQL text (no shell in between).
std::string Sqlite3(const std::string& file, const std::string& sql)
{
    const ToolRun r = RunProgram("sqlite3", {"-batch", QString::fromStdString(file), QString::fromStdString(sql)});
    return r.out.toStdString();
}

} // namespace

TEST_F(LocateEveryKind, PlacedByTheCommandsPlottedAndReadByOutsidePrograms)
{
    PlaceEveryKind();

    // Every kind is on the sheet: one elevation, one section, one main rib, one column, three footings.
    std::map<int, std::vector<sheets::records::SheetItemRecord>> live;
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems("Sheet1"))
        if (it.isLive()) live[it.kind].push_back(it);
    ASSERT_EQ(live[10].size(), 1u);
    ASSERT_EQ(live[11].size(), 1u);
    ASSERT_EQ(live[14].size(), 1u);
    ASSERT_EQ(live[16].size(), 1u);
    ASSERT_EQ(live[17].size(), 3u);
    std::set<std::string> footings;
    for (const auto& it : live[17]) footings.insert(platform::Trim(it.name1));
    EXPECT_EQ(footings, (std::set<std::string>{"F1", "C1", "P1"}));

    // The quantities, worked from the slab by hand. The main rib placed first on sheet 1 takes marks 1..3 for
    // its rib rows and 4 for the mesh:
    //   top     2 T12 x (1200 / 600 + 1) = 6, 600 long, steel kind 2 (4200)
    //   bottom  3 T14 x 3 = 9, 600 long
    //   stirrup 1200 / 20 + 1 = 61 T8 of 2 x 5 + 2 x (25 - 2.5 - 2.5) + 2 x (20 - 2.5 - 2.5) = 80, kind 1 (2400)
    //   mesh    loose: Round(500 / 25 + 1) + Round(300 / 20 + 1) = 21 + 16 = 37 bars T8 of 500
    // The beam's rows (its two detailed bars and one stirrup kind) follow as 5..7; the beam section asks for
    // the slab's mesh again and gets the same row.
    const sheets::records::SheetItemRecord& rib = live[14][0];
    EXPECT_EQ((std::vector<float>{rib.x[9], rib.x[10], rib.x[11], rib.x[12]}), (std::vector<float>{1, 2, 3, 4}));
    quantities::CloseIronMdb();
    const std::string store = state::Project.Path + "/Iron.MDB";
    EXPECT_EQ(Sqlite3(store, "PRAGMA integrity_check;"), "ok\n");
    EXPECT_EQ(Sqlite3(store, "SELECT MAINKEY, SUBBUILDNO, CIELINDEX, IRONINDEX, QUANTITY, IRONTYPE, DIAMETER, LENGTH, "
                             "SHTINDX, DESCRIPTION FROM SteelQntTable WHERE SUBBUILDNO IN (4, 5) ORDER BY IRONINDEX;"),
              "05.001.000.0001.001|5|1|1|6.0|2|12.0|600.0|1|S1\n"
              "05.001.000.0002.001|5|1|2|9.0|2|14.0|600.0|1|S1\n"
              "05.001.000.0003.001|5|1|3|61.0|1|8.0|80.0|1|S1\n"
              "04.001.000.0004.001|4|1|4|37.0|1|8.0|500.0|1|#  8 20\\ 25\n");
    // The stirrup the section stored for the sheet carries the stirrup row's mark and length.
    {
        const std::string bytes = project.read("IMRip.1");
        ASSERT_GE(bytes.size(), static_cast<std::size_t>(beams::BarRecordLength));
        const beams::BarRecord stirrup = beams::BarRecord::decode(
            platform::Record(std::vector<uint8_t>(bytes.begin(), bytes.begin() + beams::BarRecordLength)));
        EXPECT_EQ(stirrup.BarNumber, 3);
        EXPECT_FLOAT_EQ(stirrup.BarLength, 80);
    }
    // The beam's two bars and its one stirrup kind (the same stirrups over both spans).
    EXPECT_EQ(Sqlite3(store, "SELECT group_concat(IRONINDEX) FROM (SELECT IRONINDEX FROM SteelQntTable "
                             "WHERE SUBBUILDNO = 1 ORDER BY IRONINDEX);"),
              "5,6,7\n");
    // 36 stirrups over each span's clear 570 cm, Φ8, 172 cm long.
    EXPECT_EQ(Sqlite3(store, "SELECT QUANTITY, DIAMETER, LENGTH FROM SteelQntTable WHERE SUBBUILDNO = 1 AND IRONINDEX = 7;"),
              "72.0|8.0|172.0\n");

    // Plotting writes no quantities, bars or element records.
    const std::vector<std::string> kept = {"Iron.MDB", "IMRip.1", "I_B1.1", "BEAMS.1", "COLSGRP.1", "FootsGRP.Dat"};
    std::vector<std::string> before;
    for (const auto& f : kept) before.push_back(project.read(f));

    // HP-GL: hp2xx meets no event it does not know.
    {
        ScriptedPlotUi ui;
        ui.picks = {1, 5};
        ui.texts = {"ALL.PLT"};
        int kind = PlotHpgl;
        ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
        const QString png = QString::fromStdString(state::Project.Path + "/all.png");
        const ToolRun r =
            RunProgram("hp2xx", {"-m", "png", "-f", png, QString::fromStdString(state::Project.Path + "/ALL.PLT")});
        ASSERT_EQ(r.code, 0) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QRegularExpression("Unexpected event\\(s\\):\\s+0\\b"))) << r.out.toStdString();
    }

    // DXF: ezdxf's strict reader and audit find no error, and every layer the details draw on holds entities.
    ScriptedPlotUi ui;
    ui.picks = {1, 1};
    int kind = PlotDxf;
    ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
    const QString dxf = QString::fromStdString(state::Project.Path + "/Sheet1.DXF");
    const char* script = R"PY(
import sys, collections, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print("errors", len(doc.audit().errors))
counts = collections.Counter(e.dxf.layer for e in doc.modelspace())
for layer, n in sorted(counts.items()):
    print("layer", layer, n)
)PY";
    const ToolRun r = RunProgram("/usr/bin/python3", {"-c", script, dxf});
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    const std::string out = r.out.toStdString();
    EXPECT_NE(out.find("errors 0\n"), std::string::npos) << out;
    std::map<std::string, int> layers;
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);) {
        std::istringstream w(l);
        std::string tag, layer;
        int n = 0;
        if (w >> tag >> layer >> n && tag == "layer") layers[layer] = n;
    }
    // The rows each kind draws on, as the drawers select them, and the layer names the plot gives those rows.
    const std::map<int16_t, std::vector<std::string>> expected = {
        {10, {"BEAM_ELEVATION_OUTLINE", "BEAM_ELEV_15", "BEAM_ELEV_BARS"}},
        {11, {"BEAM_RIB_SECTION_OUTLINE", "BEAM_SECTION_26", "BEAM_SECTION_30"}},
        {14, {"BEAM_RIB_SECTION_OUTLINE", "BEAM_SECTION_26", "BEAM_SECTION_29", "BEAM_SECTION_31"}},
        {16, {"COLUMN_SECTION_OUTLINE", "COLUMN_SECTION_33", "COLUMN_SECTION_34"}},
        {17, {"FOOTING_SECTION_OUTLINE", "FOOTING_SECTION_40", "FOOTING_SECTION_41", "FOOTING_SECTION_43",
              "FOOTING_SECTION_44"}},
    };
    PlotContext names;
    std::array<std::string, 51> prompts;
    for (int row = 2; row <= 46; ++row) prompts[row] = LoadFormPrompts("GRPPLTR", row + 124, 1)[1];
    FillDxfLayerNames(names, prompts);
    const std::set<std::string> known(names.DxfLayerNames.begin(), names.DxfLayerNames.end());
    for (const auto& [k, want] : expected)
        for (const std::string& layer : want) {
            EXPECT_TRUE(known.count(layer)) << "kind " << k << ": no row is named " << layer;
            EXPECT_GT(layers[layer], 0) << "kind " << k << ": " << layer << "\n" << out;
        }
    // An outline layer holds the frames of its items: a beam section and a main rib, one column, three footings.
    // The elevation's layer also takes the beam's concrete, which selects no row of its own: its top, its two
    // ends and the underside of each of its two spans.
    const std::map<std::string, int> outlines = {{"BEAM_ELEVATION_OUTLINE", 1 + 5}, {"BEAM_RIB_SECTION_OUTLINE", 2},
                                                 {"COLUMN_SECTION_OUTLINE", 1}, {"FOOTING_SECTION_OUTLINE", 3}};
    for (const auto& [layer, n] : outlines) EXPECT_EQ(layers[layer], n) << layer << "\n" << out;

    quantities::CloseIronMdb();
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(project.read(kept[i]) == before[i]) << kept[i];

    // LibreCAD renders the DXF to a page with ink on it.
    EXPECT_GT(outside::RenderedDxfInkShare(dxf, QString::fromStdString(state::Project.Path)), 0.0005);
}

// The sheet redrawn on the screen as the editor redraws it: every placed item's detail is drawn again from its
// element, inside the item's frame, and the redraw writes no quantities, bars or element records.
TEST_F(LocateEveryKind, ARedrawDrawsEveryItemsDetailInsideItsFrame)
{
    PlaceEveryKind();
    quantities::CloseIronMdb();
    const std::vector<std::string> kept = {"Iron.MDB", "IMRip.1", "I_B1.1", "BEAMS.1", "COLSGRP.1", "FootsGRP.Dat"};
    std::vector<std::string> before;
    for (const auto& f : kept) before.push_back(project.read(f));
    drawing::Drawing.attributes = table;
    recorder.reset();
    sheets::redraw::RedrawAll(sheets::Editor.picture);
    const auto drawn = recorder.drawCalls();
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems("Sheet1")) {
        if (!it.isLive()) continue;
        float x0 = it.x[1], x1 = it.x[1], y0 = it.y[1], y1 = it.y[1];
        for (int i = 1; i <= it.pointCount; ++i) {
            x0 = std::min(x0, it.x[i]), x1 = std::max(x1, it.x[i]);
            y0 = std::min(y0, it.y[i]), y1 = std::max(y1, it.y[i]);
        }
        // Polylines that start strictly inside the frame are the detail's own (the frame runs along its edge).
        int inside = 0;
        for (const auto& c : drawn)
            if (c.op == drawing::RecordingSurface::Op::Polyline && !c.points.empty() && c.points[0].x > x0 + 0.01 &&
                c.points[0].x < x1 - 0.01 && c.points[0].y > y0 + 0.01 && c.points[0].y < y1 - 0.01)
                ++inside;
        EXPECT_GE(inside, 5) << "kind " << it.kind << " " << platform::Trim(it.name1);
    }
    quantities::CloseIronMdb();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_FALSE(before[i].empty()) << kept[i];
        EXPECT_TRUE(project.read(kept[i]) == before[i]) << kept[i];
    }
}

// Taken off the sheet by the same commands, the main rib's rows and its stored stirrup go and the slab's mesh
// row stays; the beam's rows go with its last elevation.
TEST_F(LocateEveryKind, TakenOffTheSheetTheirQuantityRowsGo)
{
    PlaceEveryKind();
    sheets::InputMode mode = sheets::InputMode::Delete;
    sheets::locate::LocateMainRipSectionCommand(mode);
    sheets::InputEvent cancel;
    cancel.kind = sheets::EvCancel;
    script.post(Click(2.5f, 44.5f));
    script.post(cancel);
    mode = sheets::InputMode::Delete;
    sheets::locate::LocateBeamCommand(mode);
    EXPECT_EQ(script.remaining(), 0u);
    int ribs = 0, elevations = 0;
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems("Sheet1")) {
        ribs += it.isLive() && it.kind == 14;
        elevations += it.isLive() && it.kind == 10;
    }
    EXPECT_EQ(ribs, 0);
    EXPECT_EQ(elevations, 0);
    quantities::CloseIronMdb();
    EXPECT_EQ(Sqlite3(state::Project.Path + "/Iron.MDB",
                      "SELECT SUBBUILDNO, IRONINDEX FROM SteelQntTable ORDER BY IRONINDEX;"),
              "4|4\n");
    const std::string bytes = project.read("IMRip.1");
    ASSERT_GE(bytes.size(), static_cast<std::size_t>(beams::BarRecordLength));
    const std::vector<uint8_t> first(bytes.begin(), bytes.begin() + beams::BarRecordLength);
    EXPECT_EQ(beams::BarRecord::decode(platform::Record(first)).Flag, '0');
    EXPECT_TRUE(messages.empty()) << messages.front();
}

namespace {

// The box of everything a detail hands its surface: strokes, rings and dots whole, ticks where they stand, texts
// whole (their characters' widths by their height, turned about their insertion points).
Extents WholeBox(const drawing::RecordingSurface& s)
{
    Extents box;
    auto widen = [&](double x, double y) { box.extend(static_cast<float>(x), static_cast<float>(y)); };
    for (const auto& c : s.calls()) {
        using Op = drawing::RecordingSurface::Op;
        switch (c.op) {
        case Op::Circle:
        case Op::MarkCircle:
            widen(c.points[0].x - c.radius, c.points[0].y - c.radius);
            widen(c.points[0].x + c.radius, c.points[0].y + c.radius);
            break;
        case Op::VectorText: {
            const double w = c.width * static_cast<double>(c.text.size()), h = c.height;
            const double a = c.angle * 3.14159265358979 / 180.0;
            for (const auto& [u, v] : {std::pair{0.0, 0.0}, std::pair{w, 0.0}, std::pair{w, h}, std::pair{0.0, h}})
                widen(c.points[0].x + u * std::cos(a) - v * std::sin(a), c.points[0].y + u * std::sin(a) + v * std::cos(a));
            break;
        }
        default:
            for (const drawing::PointW& p : c.points) widen(p.x, p.y);
            break;
        }
    }
    return box;
}

// A placed item's detail drawn again as the sheet editor redraws it, on a recording.
void DrawPlaced(const sheets::records::SheetItemRecord& it, drawing::RecordingSurface& s)
{
    if (it.kind == sheets::records::KindBeamElevation) {
        details::ElevationCall c{it.x[1], it.y[1] - details::ElevationOffsetY, platform::Trim(it.name2),
                                 platform::Trim(it.name1), it.x[6], it.fontSlot};
        details::DrawBeamElevation(drawing::EditorValuesOn(s), c);
        return;
    }
    if (it.kind == sheets::records::KindMainRibSection) {
        details::MainRibCall c;
        c.x = it.x[1];
        c.y = it.y[1];
        c.slab = platform::Trim(it.name2);
        c.label = platform::Trim(it.name3);
        c.height = it.x[6];
        c.width = it.x[7];
        c.scale = it.x[8];
        c.fontSlot = it.fontSlot;
        c.topBarMark = details::ItemWholeNumber(it.x[9]);
        c.bottomBarMark = details::ItemWholeNumber(it.x[10]);
        c.stirrupMark = details::ItemWholeNumber(it.x[11]);
        c.meshMark = static_cast<int32_t>(it.x[12]);
        details::DrawMainRipSection(drawing::EditorValuesOn(s), c);
        return;
    }
    details::LocatedCall c =
        SectionCall(it.kind, SectionArgsOf(it.x[1], it.y[1], platform::Trim(it.name2), platform::Trim(it.name1),
                                           details::ItemWhole(it.x[6]), platform::Trim(it.name3), it.x[7], it.x[8],
                                           it.x[9], it.x[10], it.fontSlot));
    DrawLocated(drawing::EditorValuesOn(s), c);
}

} // namespace

// Each frame the Locate commands store holds the whole of its detail: every stroke, text, ring and dot, the
// elevation's last bar row and labels too, so a detail placed against a frame does not overprint the one inside.
TEST_F(LocateEveryKind, EachPlacedFrameHoldsItsWholeDetail)
{
    PlaceEveryKind();
    int checked = 0;
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems("Sheet1")) {
        if (!it.isLive()) continue;
        SCOPED_TRACE("kind " + std::to_string(it.kind) + " " + platform::Trim(it.name1));
        drawing::RecordingSurface s;
        DrawPlaced(it, s);
        const Extents box = WholeBox(s);
        ASSERT_FALSE(box.isEmpty());
        Extents frame;
        for (int i = 1; i <= it.pointCount; ++i) frame.extend(it.x[i], it.y[i]);
        constexpr float tol = 1e-3f;
        EXPECT_GE(box.xmin, frame.xmin - tol);
        EXPECT_LE(box.xmax, frame.xmax + tol);
        EXPECT_GE(box.ymin, frame.ymin - tol);
        EXPECT_LE(box.ymax, frame.ymax + tol);
        ++checked;
    }
    EXPECT_EQ(checked, 7);
}

// A click that would leave part of a detail past the sheet's frame is refused with a message, and the detail stays
// in hand: the next click inside places it, for a new placement and for a move alike.
TEST_F(LocateEveryKind, PlacingPastTheSheetsEdgeIsRefusedAndTheDetailStaysInHand)
{
    PlaceEveryKind();
    const state::PromptArray line = LoadFormPrompts("GNRL", 1560, 1);
    ASSERT_EQ(line.size(), 2u);
    const std::string refusal = line[1];
    ASSERT_FALSE(refusal.empty());
    auto columns = [] {
        std::vector<sheets::records::SheetItemRecord> out;
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems("Sheet1"))
            if (it.isLive() && it.kind == sheets::records::KindColumnSection) out.push_back(it);
        return out;
    };
    ASSERT_EQ(columns().size(), 1u);
    // The editor opens the sheet at its size: an 84.1 x 59.4 sheet framed 1 inside its edges.
    sheets::LoadSheetRecord("Sheet1");
    SetView(0, 0, 84.1f, 59.4f, 841, 594);
    ASSERT_FLOAT_EQ(drawing::SheetView.frame.right, 83.1f);
    ASSERT_FLOAT_EQ(drawing::SheetView.frame.bottom, 1);
    // Placed again past the right edge (84.1 wide) and past the bottom, then inside.
    groupAnswers = {{1, "C-1", 20}};
    script.post(Click(82, 57));
    script.post(Click(64, 1));
    script.post(Click(64, 57));
    sheets::InputMode mode = sheets::InputMode::Draw;
    sheets::locate::LocateColumnSectionCommand(mode);
    EXPECT_EQ(script.remaining(), 0u);
    EXPECT_EQ(messages, (std::vector<std::string>{refusal, refusal}));
    std::vector<sheets::records::SheetItemRecord> placed = columns();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_NEAR(placed[0].x[1], 64, 0.01);
    EXPECT_NEAR(placed[0].y[1], 57, 0.01);
    for (int i = 1; i <= placed[0].pointCount; ++i) {
        EXPECT_LE(placed[0].x[i], drawing::SheetView.frame.right);
        EXPECT_GE(placed[0].y[i], drawing::SheetView.frame.bottom);
    }

    // Moved: a drop past the left edge is refused, the next inside is taken.
    messages.clear();
    script.post(Click(64, 57));
    script.post(Click(-3, 57));
    script.post(Click(60, 56));
    sheets::InputEvent cancel;
    cancel.kind = sheets::EvCancel;
    script.post(cancel);
    mode = sheets::InputMode::Change;
    sheets::locate::LocateColumnSectionCommand(mode);
    EXPECT_EQ(script.remaining(), 0u);
    EXPECT_EQ(messages, (std::vector<std::string>{refusal}));
    placed = columns();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_NEAR(placed[0].x[1], 60, 0.01);
    EXPECT_NEAR(placed[0].y[1], 56, 0.01);
}

// A beam the bar detailing refused keeps its best attempt: here 13 Ø20 in the bottom of its 30 cm web (26 cm of
// bars in 23.4), its elevation placed before it was detailed again. Neither its elevation nor a section of it is
// placed as if it could be built: each is refused with the word why, and nothing is added to the sheet.
TEST_F(LocateEveryKind, ARefusedBeamIsPlacedOnlyWhenTheEngineerSaysSo)
{
    structure::BeamRecord b = BeamSectionTest::Beam("B1", 1, {0, 0, 30, 0, 60});
    b.Located = 1;
    platform::Record beam(structure::BeamRecordLength);
    b.encode(beam);
    project.write("BEAMS.1", std::string(beam.bytes().begin(), beam.bytes().end()));
    std::string bars;
    for (const auto& bar : {detailtest::Bar(1, 2, 3, 16, {1, 13}), detailtest::Bar(2, 6, 13, 20, {1, 13})}) {
        const platform::Record r = bar.toRecord();
        bars.append(r.bytes().begin(), r.bytes().end());
    }
    project.write("I_B1.1", bars);
    MakeSheet({}, {2}, "Sheet1", 0);
    ASSERT_TRUE(SetSheetSize("Sheet1", 84.1f, 59.4f));
    SetView(0, 0, 84.1f, 59.4f, 841, 594);
    std::string sheet = "Sheet1", path;
    sheets::records::SaveSheetWindow(sheet, path);
    const state::PromptArray line = LoadFormPrompts("GNRL", 1603, 1);
    ASSERT_EQ(line.size(), 2u);
    ASSERT_FALSE(line[1].empty());

    // No to both: nothing placed, the question asked once for each.
    std::vector<std::string> questions;
    int16_t yes = 0;
    host.onAskYesNo = [&](const std::string& t, int16_t& a) {
        questions.push_back(t);
        a = yes;
    };
    beamAnswers = {{1, 0}};
    script.post(Click(2, 45));
    sheets::InputMode mode = sheets::InputMode::Draw;
    sheets::locate::LocateBeamCommand(mode);
    beamAnswers = {{1, 1}};
    script.post(Click(46, 57));
    mode = sheets::InputMode::Draw;
    sheets::locate::LocateBeamSectionCommand(mode);
    EXPECT_EQ(questions, (std::vector<std::string>{line[1], line[1]}));
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems("Sheet1"))
        EXPECT_FALSE(it.isLive() && (it.kind == sheets::records::KindBeamElevation || it.kind == sheets::records::KindBeamSection));

    // Yes: the elevation is placed, its best attempt as the detailing left it.
    questions.clear();
    sheets::Input().queue().clear();
    yes = 1;
    beamAnswers = {{1, 0}};
    script.post(Click(2, 45));
    mode = sheets::InputMode::Draw;
    sheets::locate::LocateBeamCommand(mode);
    EXPECT_EQ(questions, (std::vector<std::string>{line[1]}));
    int elevations = 0;
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems("Sheet1"))
        elevations += it.isLive() && it.kind == sheets::records::KindBeamElevation;
    EXPECT_EQ(elevations, 1);
}
