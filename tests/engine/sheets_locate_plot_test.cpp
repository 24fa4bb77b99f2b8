// A sheet filled by scripted Locate runs (two beam elevations, three beam sections, the real section generator)
// and plotted through the plot command: readers that are not ours (hp2xx for HP-GL, ezdxf's strict reader and
// audit for DXF) take the files. The test script installs both; a missing one is a failure.
#include "details_beam_fixture.h"
#include "support/TestHost.h"
#include "outside_tools.h"
#include "plot_test_support.h"
#include "sheets_test_support.h"

#include "details/BeamSection.h"
#include "details/LocatedDetailPlot.h"
#include "sheets/records/SheetFiles.h"
#include "sheets/CurrentSheet.h"
#include "sheets/DrawAttributes.h"
#include "sheets/locate/LocateBeamCommands.h"
#include "sheets/locate/LocateServices.h"
#include "sheets/redraw/LocatedRedraw.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace plot;

namespace {

using outside::RunProgram;
using outside::ToolRun;

// Fixture that fills one sheet through the real Locate commands. SetUp writes the slab, beam and
// bar files the commands read, the picker takes its choices from answers, and mouse input comes
// from script. Each placement therefore needs one entry in answers and one posted click, in the
// same order.
class LocatedPlot : public PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        quantities::CloseIronMdb();
        structure::SlabRecord s;
        s.Flag = '1';
        s.Name = "S1";
        s.Thickness = 15;
        const platform::Record r = s.toRecord();
        project.write("CIELS.DAT", std::string(r.bytes().begin(), r.bytes().end()));
        std::string beams;
        for (auto b : {BeamSectionTest::Beam("B1", 1, {0, 0, 30, 0, 60}), BeamSectionTest::Beam("T1", 2, {0, 60, 30, 70, 15})}) {
            b.DetailFrame = {10, 4, 50, 50, 1, 3};
            platform::Record rec(structure::BeamRecordLength);
            b.encode(rec);
            // Records are joined end to end in loop order, so B1 is beam 1 and T1 is beam 2, the
            // positions that answers uses.
            beams.append(rec.bytes().begin(), rec.bytes().end());
        }
        project.write("BEAMS.1", beams);
        for (const char* name : {"B1", "T1"}) {
            std::string bars;
            for (const auto& b : {detailtest::Bar(1, 2, 3, 16, {1, 13}), detailtest::Bar(2, 6, 2, 20, {1, 13})}) {
                const platform::Record rec = b.toRecord();
                bars.append(rec.bytes().begin(), rec.bytes().end());
            }
            // Both beams get the same two bars, one file per beam name: I_B1.1 and I_T1.1.
            project.write(std::string("I_") + name + ".1", bars);
        }
        state::Project.SlabName = "S1";
        state::Project.SheetNo = 1;
        // The input object is shared beyond this fixture, so events left in its queue would be
        // taken as this test's clicks. It also holds plain pointers to the members view and
        // script, which TearDown must take back.
        sheets::Input().queue().clear();
        sheets::Input().setView(&view);
        sheets::Input().setWaiter(&script);
        // Returning false acts like a cancelled picker and ends the command, so the length of
        // answers decides how many details a run places.
        host.onPickBeam = [this](sheets::locate::BeamPick& p) {
            if (answers.empty()) return false;
            const auto [position, span] = answers.front();
            answers.pop_front();
            p.position = static_cast<int16_t>(position);
            p.span = static_cast<int16_t>(span);
            return true;
        };
    }
    void TearDown() override
    {
        // Detached before the fixture's members are destroyed, or the shared input would keep
        // pointers to dead objects.
        sheets::Input().setView(nullptr);
        sheets::Input().setWaiter(nullptr);
        sheets::Input().queue().clear();
        quantities::CloseIronMdb();
        PlotTest::TearDown();
    }
    static sheets::InputEvent Click(float x, float y) { return ClickAtWorld(x, y); }

    // Two elevations and three sections placed by the commands, and an attribute set that plots their rows.
    void PlaceDetails()
    {
        MakeSheet({}, {2, 23, 26, 27, 28, 29, 30, 31, 32}, "Sheet1", 0);
        // An A1 sheet, opened as the editor opens it, so that its frame holds every detail placed below.
        ASSERT_TRUE(SetSheetSize("Sheet1", 84.1f, 59.4f));
        sheets::LoadSheetRecord("Sheet1");
        SetView(0, 0, 84.1f, 59.4f, 841, 594);
        std::string sheet = "Sheet1", path;
        sheets::records::SaveSheetWindow(sheet, path);
        // Beam 1 goes to (2, 20) and beam 2 to (15, 20); the third time the picker is asked,
        // answers is empty and the command ends.
        answers = {{1, 0}, {2, 0}};
        script.post(Click(2, 20));
        script.post(Click(15, 20));
        sheets::InputMode mode = sheets::InputMode::Draw;
        sheets::locate::LocateBeamCommand(mode);
        // Sections come after the elevations because the section picker refuses a beam whose
        // elevation is not placed. The pairs are beam and span: beam 1 span 1, then beam 2 spans 1
        // and 2.
        answers = {{1, 1}, {2, 1}, {2, 2}};
        script.post(Click(6, 12));   // each section's frame inside the sheet's
        script.post(Click(30, 30));
        script.post(Click(55, 30));
        sheets::locate::LocateBeamSectionCommand(mode);
        PlotRows("Sheet1", 23, 32, 21);
        int elevations = 0, sections = 0;
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems("Sheet1")) {
            // A deleted item stays in the file with its flag cleared, so only live ones count;
            // each true condition adds 1.
            elevations += it.isLive() && it.kind == 10;
            sections += it.isLive() && it.kind == 11;
        }
        ASSERT_EQ(elevations, 2);
        ASSERT_EQ(sections, 3);
    }

    FakePointView view;
    sheets::ScriptedWaiter script;
    // Beam position and span for each coming pick, taken from the front; elevations use span 0.
    std::deque<std::pair<int, int>> answers;
    TestHost host;   // the pickers and dialogs, as the test answers them
};

} // namespace

TEST_F(LocatedPlot, PlacedBeamDetailsPlotToHpglAndDxfThatOtherReadersAccept)
{
    PlaceDetails();
    {
        ScriptedPlotUi ui;
        ui.picks = {1, 5};
        ui.texts = {"LOC.PLT"};
        int kind = PlotHpgl;
        ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
        const std::string file = state::Project.Path + "/LOC.PLT";
        const QString png = QString::fromStdString(state::Project.Path + "/loc.png");
        const ToolRun r = RunProgram("hp2xx", {"-m", "png", "-f", png, QString::fromStdString(file)});
        ASSERT_EQ(r.code, 0) << r.out.toStdString();
        // A clean exit is not enough, so the reader's own count of unexpected events must be 0
        // too. The digit has to follow the spaces directly and end there, so a count of 10 does
        // not match.
        EXPECT_TRUE(r.out.contains(QRegularExpression("Unexpected event\\(s\\):\\s+0\\b"))) << r.out.toStdString();
    }
    ScriptedPlotUi ui;
    ui.picks = {1, 1};
    int kind = PlotDxf;
    ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
    const std::string file = state::Project.Path + "/Sheet1.DXF";
    // Run with -c, so sys.argv[1] is the DXF path. A file that readfile rejects raises an
    // exception and gives a non-zero exit code; the entity count is printed but not checked.
    const char* script = R"PY(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print("errors", len(doc.audit().errors))
print("entities", len(doc.modelspace()))
)PY";
    const ToolRun r = RunProgram("/usr/bin/python3", {"-c", script, QString::fromStdString(file)});
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    // The count is printed without leading zeros, so "errors 0" matches only zero: ten errors
    // would print "errors 10".
    EXPECT_NE(r.out.toStdString().find("errors 0"), std::string::npos) << r.out.toStdString();
}
