// Footing details plotted through the plot command to HP-GL and DXF files and opened by readers that are not
// ours: hp2xx for HP-GL, ezdxf's strict reader and audit for DXF, whose entity counts per layer must be those a
// recording of the same plot pass drew. The test script installs both; a missing program is a failure.
#include "details_footing_fixture.h"
#include "outside_tools.h"

#include <QFileInfo>
#include <QImage>
#include "plot_test_support.h"

#include "details/LocatedDetailPlot.h"
#include "sheets/records/SheetFiles.h"
#include "shell/Prompts.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <map>
#include <sstream>

using drawing::AttributeTable;

using namespace plot;

namespace {

using outside::RunProgram;
using outside::ToolRun;

class FootingPlotReaders : public PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        keepTable = drawing::Drawing.attributes;
        FootingDetailTest::writeSlab();
        FootingDetailTest::writeColumnSettings(60);
    }
    void TearDown() override
    {
        drawing::Drawing.attributes = keepTable;
        PlotTest::TearDown();
    }
    static sheets::records::SheetItemRecord Footing(float x, float y, int16_t record, const std::string& name)
    {
        sheets::records::SheetItemRecord it = Item(17, {{x, y}, {x + 11, y}, {x + 11, y - 18}, {x, y - 18}, {x, y}});
        it.name1 = name;
        it.name2 = "S1";
        it.name3 = "F-" + std::to_string(record);
        it.x[6] = record;
        it.x[10] = 40;
        it.fontSlot = 1;
        return it;
    }
    // Two isolated groups, one linked to a neck group and one with its own column, on Sheet1 with rows 2 and
    // 33..46 plotted, each row in its own pen, texts 0.2 x 0.25.
    void MakeFixture()
    {
        foundations::FootingGroupRecord own = FootingDetailTest::Isolated();
        foundations::FootingGroupRecord linked = FootingDetailTest::Isolated();
        linked.GroupName = "F2";
        linked.NeckGroupNos[0] = 1;
        linked.Settings.BarShape[0] = 2;
        linked.LoadType = 2;
        // A combined footing with one linked and one unlinked column, and pile caps of both pile types.
        const foundations::FootingGroupRecord combined = FootingDetailTest::Combined();
        const foundations::FootingGroupRecord pile = FootingDetailTest::PileCap(1);
        foundations::FootingGroupRecord bare = FootingDetailTest::PileCap(2);
        bare.GroupName = "P2";
        FootingDetailTest::writeGroups({own, linked, combined, pile, bare});
        FootingDetailTest::writeNecks({FootingDetailTest::Neck(1, 50, 30)});
        MakeSheet({Footing(2, 20, 1, "F1"), Footing(15, 20, 2, "F2"), Footing(2, 40, 3, "C1"), Footing(20, 40, 4, "P1"),
                   Footing(30, 40, 5, "P2")},
                  {2}, "Sheet1", 4);
        ASSERT_TRUE(SetSheetSize("Sheet1", 84.1f, 59.4f));   // room for all five
        AttributeTable t{};
        sheets::GeneralValues g{};
        int16_t nf = 1;
        std::string n = "Sheet1";
        sheets::ReadDrawAttributes(state::Project.Path, n, nf, t, g);
        for (int r = 33; r <= 46; ++r) {
            t[r][1] = 1;
            t[r][2] = static_cast<float>(r - 30);
            t[r][3] = 0.25f;
            t[r][5] = 1;
            t[r][6] = static_cast<float>(r - 30);
            t[r][7] = 0.18f;
            t[r][8] = 0.2f;
            t[r][9] = 0.25f;
        }
        ASSERT_TRUE(sheets::SaveDrawAttributes(state::Project.Path, n, t, g));
        table = t;
    }
    // Entities per DXF layer as a recording pass of the same items draws them: a polyline begins where the pen
    // goes down away from where it was, texts are counted by the row of each (the details drawn for the plot).
    std::map<std::string, int> RecordedLayerCounts(const PlotContext& names)
    {
        detailtest::RecordingPlot plot(PlotDxf);
        std::map<std::string, int> counts;
        bool have = false;
        float lx = 0, ly = 0;
        plot.device->recorder = [&](const DeviceVertex& v) {
            if (v.penDown == 0 && !(have && v.x == lx && v.y == ly)) {
                const int row = plot.device->context().PlotAttributeRow;
                ++counts[names.DxfLayerNames[static_cast<std::size_t>(row)] + " POLYLINE"];
            }
            have = true;
            lx = v.x;
            ly = v.y;
        };
        drawing::Drawing.attributes = table;
        plot::PlotSheetItems(*plot.device, "Sheet1", table);
        // The texts: the same details drawn for the plot on a recording, in the sheet's attribute set, each on the
        // layer of the row the surface was told before it.
        drawing::RecordingSurface drawn;
        drawing::DrawContext pass = drawing::EditorValuesOn(drawn);
        pass.attributes = &table;
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadLiveSheetItems("Sheet1", false))
            details::PlotLocatedDetail(it, pass);
        for (const detailtest::DrawnText& e : detailtest::TextLog::Whole(drawn).entries())
            if (!e.text.empty()) ++counts[names.DxfLayerNames[static_cast<std::size_t>(e.row)] + "_T TEXT"];
        return counts;
    }
    AttributeTable table{};
    AttributeTable keepTable{};
};

} // namespace

TEST_F(FootingPlotReaders, HpglOfFootingDetailsReadsWithoutUnexpectedEvents)
{
    MakeFixture();
    for (int level : {1, 2}) {
        shell::PlotterConfig cfg;
        cfg.setDefaults();
        int16_t ok = 0;
        shell::ReadPlotterConfig(state::Program.GeneralDirName, cfg, ok);
        cfg.PageTableA[12][1] = static_cast<float>(level);
        ASSERT_TRUE(WritePlotterConfig(state::Program.Path + "/GENERAL", cfg));
        ScriptedPlotUi ui;
        ui.picks = {1, 5};
        const std::string name = "F" + std::to_string(level) + ".PLT";
        ui.texts = {name};
        int kind = PlotHpgl;
        ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
        const std::string file = state::Project.Path + "/" + name;
        std::string hpgl = PlotTest::ReadAll(file);
        hpgl.erase(std::remove(hpgl.begin(), hpgl.end(), ' '), hpgl.end());
        // The footing's rows were plotted: their pens were selected (a level-1 plotter of eight pens takes them
        // on its own pens).
        if (level == 2) {
            for (int pen : {10, 13, 14}) EXPECT_NE(hpgl.find("SP" + std::to_string(pen)), std::string::npos) << pen;
        }
        const QString png = QString::fromStdString(state::Project.Path + "/footing" + std::to_string(level) + ".png");
        const ToolRun r = RunProgram("hp2xx", {"-m", "png", "-f", png, QString::fromStdString(file)});
        ASSERT_EQ(r.code, 0) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QRegularExpression("Unexpected event\\(s\\):\\s+0\\b"))) << r.out.toStdString();
    }
}

TEST_F(FootingPlotReaders, DxfOfFootingDetailsPassesEzdxfWithTheRecordedEntitiesPerLayer)
{
    MakeFixture();
    ScriptedPlotUi ui;
    ui.picks = {1, 1};
    int kind = PlotDxf;
    ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
    const std::string file = state::Project.Path + "/Sheet1.DXF";
    const ToolRun r = outside::EzdxfAuditAndCounts(QString::fromStdString(file));
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    const std::string out = r.out.toStdString();
    EXPECT_NE(out.find("errors 0"), std::string::npos) << out;
    std::map<std::string, int> read;
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);) {
        if (l.rfind("count ", 0) != 0) continue;
        std::istringstream w(l.substr(6));
        std::string layer, type;
        int n = 0;
        w >> layer >> type >> n;
        read[layer + " " + type] = n;
    }
    PlotContext names;
    std::array<std::string, 51> prompts;
    for (int row = 2; row <= 46; ++row) prompts[row] = shell::LoadFormPrompts("GRPPLTR", row + 124, 1)[1];
    FillDxfLayerNames(names, prompts);
    const std::map<std::string, int> recorded = RecordedLayerCounts(names);
    ASSERT_FALSE(recorded.empty());
    for (const auto& [key, n] : recorded) EXPECT_EQ(read[key], n) << key << "\n" << out;
    // Every layer of the footing rows the file holds was recorded (the frame's row 2 aside). The bar dots are
    // filled discs, SOLID strips inside their outline polylines.
    const std::string frame = names.DxfLayerNames[2];
    int solids = 0;
    for (const auto& [key, n] : read) {
        if (key.size() > 6 && key.compare(key.size() - 6, 6, " SOLID") == 0) {
            solids += n;
            continue;
        }
        if (key.rfind(frame + " ", 0) != 0 && key.rfind(frame + "_T ", 0) != 0) {
            EXPECT_TRUE(recorded.count(key)) << key << "\n" << out;
        }
    }
    EXPECT_GT(solids, 0) << out;
    // Both details reached the file: the rows of the bars, the labels and the dimensions.
    for (int row : {40, 42, 43, 44, 46})
        EXPECT_GT(read[names.DxfLayerNames[static_cast<std::size_t>(row)] + " POLYLINE"], 0) << row << "\n" << out;
}

namespace {

// LibreCAD renders the DXF of isolated, combined and pile-cap details to a page with ink on it.
TEST_F(FootingPlotReaders, DxfOfFootingDetailsRendersByLibreCadToAPageThatIsNotBlank)
{
    MakeFixture();
    ScriptedPlotUi ui;
    ui.picks = {1, 1};
    int kind = PlotDxf;
    ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
    const QString dxf = QString::fromStdString(state::Project.Path + "/Sheet1.DXF");
    EXPECT_GT(outside::RenderedDxfInkShare(dxf, QString::fromStdString(state::Project.Path)), 0.0005);
}

} // namespace
