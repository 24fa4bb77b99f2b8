// Beam and rib sections placed on a sheet and plotted through the plot command: the located-detail dispatcher
// draws each kind-11 item's outline and its section, and readers that are not ours (hp2xx for HP-GL, ezdxf's
// strict reader and audit for DXF) take the files. The test script installs both; a missing one is a failure.
#include "details_beam_fixture.h"
#include "outside_tools.h"
#include "plot_test_support.h"

#include "details/BeamSection.h"
#include "details/LocatedDetailPlot.h"
#include "sheets/records/SheetFiles.h"
#include "sheets/DrawAttributes.h"
#include "shell/Prompts.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace plot;

namespace {

using outside::RunProgram;
using outside::ToolRun;

class SectionPlot : public PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        quantities::CloseIronMdb();
        structure::SlabRecord s;
        s.Flag = '1';
        s.Name = "S1";
        s.Thickness = 15;
        s.FillingDescription = "BLOCK";
        s.FillingW = 40;
        s.FillingH = 20;
        s.FillingL = 25;
        s.CoverHc = 6;
        s.MeshCount = 3;
        s.MeshDiameter = 8;
        s.MeshSpacingX = 20;
        s.MeshSpacingY = 20;
        s.MeshWidth = 2;
        s.MeshLength = 5;
        s.MeshWelded = 1;
        const platform::Record r = s.toRecord();
        project.write("CIELS.DAT", std::string(r.bytes().begin(), r.bytes().end()));
        std::string beams;
        for (const auto& b : {BeamSectionTest::Beam("B1", 1, {0, 0, 30, 0, 60}, 7),
                              BeamSectionTest::Beam("T1", 2, {0, 60, 30, 70, 15}),
                              BeamSectionTest::Beam("R1", 5, {0, 52, 12, 30, 6}, 0, 2),
                              BeamSectionTest::Beam("S7", 7, {0, 0, 100, 0, 20})}) {
            platform::Record rec(structure::BeamRecordLength);
            b.encode(rec);
            beams.append(rec.bytes().begin(), rec.bytes().end());
        }
        project.write("BEAMS.1", beams);
        for (const char* name : {"B1", "T1", "R1", "S7"}) {
            std::string bars;
            for (const auto& b : {detailtest::Bar(1, 2, 3, 16, {1, 13}), detailtest::Bar(2, 6, 2, 20, {1, 13}),
                                  detailtest::Bar(3, 5, 2, 12, {1, 13})}) {
                const platform::Record rec = b.toRecord();
                bars.append(rec.bytes().begin(), rec.bytes().end());
            }
            project.write(std::string("I_") + name + ".1", bars);
        }
    }
    void TearDown() override
    {
        quantities::CloseIronMdb();
        PlotTest::TearDown();
    }

    // A kind-11 item of a span's section at (x, y) with its outline box.
    static sheets::records::SheetItemRecord SectionItem(const std::string& beam, float x, float y, float w = 6, float h = 6)
    {
        sheets::records::SheetItemRecord it = Item(11, {{x, y}, {x + w, y}, {x + w, y - h}, {x, y - h}, {x, y}}, 5);
        it.x[6] = 1;
        it.x[7] = 300;
        it.x[8] = h;
        it.x[9] = w;
        it.x[10] = 20;
        it.name1 = beam;
        it.name2 = "S1";
        it.name3 = "SECTION " + beam;
        it.fontSlot = 1;
        return it;
    }
    // The sheet with the four sections and an attribute set that plots rows 26..32.
    void MakeSections()
    {
        MakeSheet({SectionItem("B1", 2, 19), SectionItem("T1", 10, 19, 8, 7), SectionItem("R1", 2, 10, 9, 8),
                   SectionItem("S7", 16, 10, 8, 5)},
                  {2, 26}, "Sheet1", 0);
        drawing::AttributeTable t{};
        sheets::GeneralValues g{};
        int16_t nf = 1;
        std::string n = "Sheet1";
        sheets::ReadDrawAttributes(state::Project.Path, n, nf, t, g);
        for (int r = 26; r <= 32; ++r) {
            t[r][1] = 1;
            t[r][2] = static_cast<float>(r - 24);
            t[r][3] = 0.25f;
            t[r][6] = static_cast<float>(r - 24);
            t[r][7] = 0.18f;
            t[r][8] = 0.2f;
            t[r][9] = 0.25f;
        }
        t[2][2] = 1;
        ASSERT_TRUE(sheets::SaveDrawAttributes(state::Project.Path, n, t, g));
    }
};

} // namespace

TEST_F(SectionPlot, EachSectionItemPlotsItsOutlineThenItsSection)
{
    MakeSections();
    PlotContext c;
    c.PlotKind = PlotHpgl;
    c.PlotScale = 1;
    c.DeviceUnitsPerCm = 1;
    c.PlotWindow = {-1e6f, -1e6f, 1e6f, 1e6f};
    PlotDevice device(c);
    std::vector<DeviceVertex> v;
    device.recorder = [&](const DeviceVertex& x) { v.push_back(x); };
    drawing::AttributeTable t{};
    sheets::GeneralValues g{};
    int16_t nf = 1;
    std::string n = "Sheet1";
    sheets::ReadDrawAttributes(state::Project.Path, n, nf, t, g);
    PlotSheetItems(device, "Sheet1", t);
    // Row 32 (pen 8) draws the four outlines, each before its section's lines.
    std::vector<std::size_t> outlineStarts;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i].pen == 8 && v[i].penDown == 0) outlineStarts.push_back(i);
    ASSERT_EQ(outlineStarts.size(), 16u);   // four segments each
    EXPECT_NEAR(v[outlineStarts[0]].x, 2, 1e-5);
    EXPECT_NEAR(v[outlineStarts[0]].y, 19, 1e-5);
    // Between the first and the second outline: the first section, whose outline (row 26, pen 2) starts at
    // (SecLeft, SecTop) = (4, 16.5).
    bool found = false;
    for (std::size_t i = outlineStarts[3]; i < outlineStarts[4]; ++i)
        if (v[i].pen == 2 && std::fabs(v[i].x - 4) < 1e-4 && std::fabs(v[i].y - 16.5) < 1e-4) found = true;
    EXPECT_TRUE(found);
    // The stored item is unchanged: its scale, cut and sizes are those written.
    const auto items = sheets::records::ReadSheetItems("Sheet1");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].x[10], 20);
    EXPECT_EQ(items[0].x[8], 6);
}

TEST_F(SectionPlot, HpglOfSectionsReadsWithoutUnexpectedEvents)
{
    MakeSections();
    shell::PlotterConfig cfg;
    cfg.setDefaults();
    int16_t ok = 0;
    shell::ReadPlotterConfig(state::Program.GeneralDirName, cfg, ok);
    for (int level : {1, 2}) {
        cfg.PageTableA[12][1] = static_cast<float>(level);
        EXPECT_TRUE(WritePlotterConfig(state::Program.Path + "/GENERAL", cfg));
        ScriptedPlotUi ui;
        ui.picks = {1, 5};
        const std::string name = "SEC" + std::to_string(level) + ".PLT";
        ui.texts = {name};
        int kind = PlotHpgl;
        ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
        const std::string file = state::Project.Path + "/" + name;
        const std::string text = ReadAll(file);
        EXPECT_GT(std::count(text.begin(), text.end(), ';'), 400) << "the sections add their lines";
        const QString png = QString::fromStdString(state::Project.Path + "/sec" + std::to_string(level) + ".png");
        const ToolRun r = RunProgram("hp2xx", {"-m", "png", "-f", png, QString::fromStdString(file)});
        ASSERT_EQ(r.code, 0) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QRegularExpression("Unexpected event\\(s\\):\\s+0\\b"))) << r.out.toStdString();
    }
}

TEST_F(SectionPlot, DxfOfSectionsPassesEzdxfStrictReadingAndAuditWithEntitiesPerLayer)
{
    MakeSections();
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
    for (int row = 2; row <= 46; ++row) prompts[row] = shell::LoadFormPrompts("GRPPLTR", row + 124, 1)[1];
    FillDxfLayerNames(names, prompts);
    auto count = [&](int row, const std::string& type) {
        const QRegularExpression re(QString::fromStdString("count " + names.DxfLayerNames[row] + " " + type + " (\\d+)"));
        const auto m = re.match(r.out);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    // Four outlines in row 32; outlines, ticks and break lines in 26; stirrups in 29; leaders and bar dots in 31
    // and a circle polyline per mark; texts are TEXT entities on the text layers.
    EXPECT_EQ(count(32, "POLYLINE"), 4) << out;
    EXPECT_GT(count(26, "POLYLINE"), 20) << out;
    EXPECT_GE(count(29, "POLYLINE"), 9) << out;
    EXPECT_GT(count(31, "POLYLINE"), 10) << out;
    EXPECT_GT(count(30, "POLYLINE"), 4) << out;
    int texts = 0;
    for (const QString& l : r.out.split('\n'))
        if (l.contains(" TEXT ")) texts += l.section(' ', -1).toInt();
    EXPECT_GT(texts, 40) << out;
}
