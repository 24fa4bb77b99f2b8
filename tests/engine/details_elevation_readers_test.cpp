// A sheet with a beam elevation (kind 10) and a main-rib section (kind 14) plotted through the plot command to
// HP-GL and DXF, read by readers that are not ours: hp2xx and ezdxf's strict reader with its audit. The test
// script installs both; a missing one is a failure.
#include "details_beam_fixture.h"
#include "outside_tools.h"
#include "plot_test_support.h"

#include "details/BeamElevation.h"
#include "details/LocatedDetailPlot.h"
#include "details/MainRibSection.h"
#include "sheets/DrawAttributes.h"
#include "shell/Prompts.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace plot;

namespace {

using outside::RunProgram;
using outside::ToolRun;

// Sets up a project holding one slab, one beam with its bars, and a sheet with two detail items,
// then plots that sheet and hands the result to outside programs. The fixture writes the data
// files first, then the sheet, then the drawing attributes of that sheet. The tests plot through
// PlotSheet with scripted answers and judge the file by the tool's exit code and printed report.
// The polyline counts in the DXF test rest on the bars and the section written in SetUp, so
// changing either there changes the expected numbers.
class ElevationPlot : public PlotTest {
protected:
    void SetUp() override
    {
        // The base goes first: project and state::Project.Path are used by the steps below.
        PlotTest::SetUp();
        structure::SlabRecord s;
        s.Flag = '1';
        // Both sheet items refer to this slab by its name, S1, through their name2.
        s.Name = "S1";
        s.Thickness = 25;
        s.SteelStrengths = {0, 4200, 2400};
        s.FillingW = 40;
        s.FillingL = 25;
        s.CoverHc = 6;
        s.RibWidth = 20;
        s.RibStirrupType = 2;
        s.TopBarCount = 2;
        s.TopBarDiameter = 12;
        s.BottomBarCount = 2;
        s.BottomBarDiameter = 14;
        s.RibStirrupDiameter = 8;
        s.RibStirrupSpacing = 20;
        s.MeshDiameter = 6;
        s.MeshSpacingX = 20;
        s.MeshSpacingY = 20;
        const platform::Record r = s.toRecord();
        // Built from a byte range rather than a C string, so zero bytes inside the record are
        // kept.
        project.write("CIELS.DAT", std::string(r.bytes().begin(), r.bytes().end()));
        structure::BeamRecord b = BeamSectionTest::Beam("E2", 1, {0, 0, 25, 0, 50});
        // The one section placed on the beam; the DXF test counts a single cut mark for it.
        b.SectionSheetNo(1) = 1;
        b.SectionLabel(1) = "A-A";
        for (int i = 1; i <= 2; ++i) {
            b.StirrupLegs(i, 1) = 30;
            b.SpanLength(i) = 300;   // joints at x = 1, 7, 13 of the layout: the elevation fits the sheet
        }
        platform::Record rec(structure::BeamRecordLength);
        b.encode(rec);
        project.write("BEAMS.1", std::string(rec.bytes().begin(), rec.bytes().end()));
        std::string bars;
        beams::BarRecord bent = detailtest::Bar(3, 6, 2, 20, {1, 1, 6, 6}, {1, 3, 0, 0});
        // The ends lie at 9.0 and the two middle points at 8.4, so the bar is bent, unlike the
        // two-point bars 1 and 2.
        bent.PointY(1) = bent.PointY(4) = 9.0f;
        bent.PointY(2) = bent.PointY(3) = 8.4f;
        bent.PointValues(1, 1) = 30;
        bent.PointValues(1, 2) = 2;
        bent.PointValues(2, 1) = 550;
        bent.PointValues(2, 2) = 3;
        beams::BarRecord deleted = detailtest::Bar(9, 2, 2, 12, {2, 10});
        // Flag '0' marks the record deleted. It is still written to the file, so the plot has to
        // pass over it.
        deleted.Flag = '0';
        // Records are appended end to end: four in the file, of which three are live.
        for (const auto& bar : {detailtest::Bar(1, 2, 3, 16, {1, 7}), detailtest::Bar(2, 2, 2, 16, {7, 13}), bent,
                                deleted}) {
            const platform::Record x = bar.toRecord();
            bars.append(x.bytes().begin(), x.bytes().end());
        }
        project.write("I_E2.1", bars);
        // The outline repeats its first point to close. It spans x 1 to 15, around the joints at 1
        // to 13, and the rib's frame starts at 16, so the two do not overlap.
        sheets::records::SheetItemRecord elevation = Item(10, {{1, 20}, {15, 20}, {15, 8}, {1, 8}, {1, 20}}, 5);
        elevation.name1 = "E2";
        elevation.name2 = "S1";
        elevation.fontSlot = 1;
        sheets::records::SheetItemRecord rib = Item(14, {{16, 20}, {27, 20}, {27, 8}, {16, 8}, {16, 20}}, 5);
        rib.name2 = "S1";
        rib.name3 = "MAIN RIB";
        rib.x[8] = 20;
        for (int k = 9; k <= 12; ++k) rib.x[k] = static_cast<float>(k);
        rib.fontSlot = 1;
        MakeSheet({elevation, rib}, {2, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32},
                  "Sheet1", 0);
        drawing::AttributeTable t{};
        sheets::GeneralValues g{};
        int16_t nf = 1;
        std::string n = "Sheet1";
        // The saved table is read first, so that entries not set below go back unchanged.
        sheets::ReadDrawAttributes(state::Project.Path, n, nf, t, g);
        for (int r = 13; r <= 32; ++r) {
            t[r][1] = 1;
            // Values run from 1 to 8: row 22 gets 22 % 8 + 1 = 7, row 23 gets 8 and row 24 starts
            // again at 1.
            t[r][2] = static_cast<float>(r % 8 + 1);
            t[r][3] = 0.25f;
            t[r][6] = static_cast<float>(r % 8 + 1);
            t[r][7] = 0.18f;
            t[r][8] = 0.2f;
            t[r][9] = 0.25f;
        }
        t[2][2] = 1;
        t[12][1] = 1;   // the plot core's switch of beam elevations
        // A fatal failure in SetUp makes googletest skip the test body, so nothing is plotted with
        // unsaved attributes.
        ASSERT_TRUE(sheets::SaveDrawAttributes(state::Project.Path, n, t, g));
    }
    void TearDown() override
    {
        PlotTest::TearDown();
    }
};

} // namespace

TEST_F(ElevationPlot, HpglReadsWithoutUnexpectedEvents)
{
    ScriptedPlotUi ui;
    ui.picks = {1, 5};
    ui.texts = {"ELEV.PLT"};
    int kind = PlotHpgl;
    ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
    const std::string file = state::Project.Path + "/ELEV.PLT";
    const std::string text = ReadAll(file);
    // HP-GL ends its commands with semicolons, so their number roughly measures how much was
    // drawn; a nearly empty plot would otherwise read without complaint.
    EXPECT_GT(std::count(text.begin(), text.end(), ';'), 300) << "the details add their lines";
    const QString png = QString::fromStdString(state::Project.Path + "/elev.png");
    const ToolRun r = RunProgram("hp2xx", {"-m", "png", "-f", png, QString::fromStdString(file)});
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    // A zero exit code is not enough: the report must also state a count of 0, and a report
    // without that line fails too.
    EXPECT_TRUE(r.out.contains(QRegularExpression("Unexpected event\\(s\\):\\s+0\\b"))) << r.out.toStdString();
}

TEST_F(ElevationPlot, DxfPassesEzdxfAndHasOnePolylinePerDrawnBar)
{
    ScriptedPlotUi ui;
    ui.picks = {1, 1};
    int kind = PlotDxf;
    ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
    const std::string file = state::Project.Path + "/Sheet1.DXF";
    const ToolRun r = outside::EzdxfAuditAndCounts(QString::fromStdString(file));
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    const std::string out = r.out.toStdString();
    EXPECT_NE(out.find("errors 0"), std::string::npos) << out;
    PlotContext names;
    std::array<std::string, 51> prompts;
    // Row 22, for example, takes its prompt from 22 + 124 = 146. Entries outside 2 to 46 stay
    // empty.
    for (int row = 2; row <= 46; ++row) prompts[row] = shell::LoadFormPrompts("GRPPLTR", row + 124, 1)[1];
    FillDxfLayerNames(names, prompts);
    // Looks in the tool's output for "count", the row's layer name, the entity type and a number.
    // No match gives 0, so a missing layer fails the expectations below instead of stopping the
    // test.
    auto count = [&](int row, const std::string& type) {
        const QRegularExpression re(QString::fromStdString("count " + names.DxfLayerNames[row] + " " + type + " (\\d+)"));
        const auto m = re.match(r.out);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    // Three live detailed bars (the deleted one is not drawn): three polylines on the bar row.
    EXPECT_EQ(count(22, "POLYLINE"), 3) << out;
    // The item's frame and the beam's five outline shapes, which select no row of their own.
    EXPECT_EQ(count(23, "POLYLINE"), 6) << out;
    EXPECT_EQ(count(17, "POLYLINE"), 1) << out;   // one placed section, one cut mark
    EXPECT_GE(count(29, "POLYLINE"), 3) << out;   // mesh line, stirrup, stirrup detail
}
