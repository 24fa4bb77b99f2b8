// A sheet of column sections (kind 16, one of each shape) plotted through the plot core and read back by readers
// that are not ours: hp2xx for the HP-GL file, ezdxf's strict reader and audit for the DXF file, where every
// item shows as many filled bar dots as its section has bars. The test script installs both; a missing program
// is a failure, not a skip.
#include "plot_test_support.h"
#include "outside_tools.h"

#include "columns/ColumnFiles.h"
#include "details/ColumnSection.h"
#include "details/LocatedDetailPlot.h"
#include "sheets/DrawAttributes.h"
#include "structure/SlabRecord.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace plot;

namespace {

using outside::RunProgram;
using outside::ToolRun;

columns::ColumnGroupRecord Group(int shape, float a, float b, float c, float d, float e, const std::string& bars)
{
    columns::ColumnGroupRecord g;
    g.Flag = "1";
    g.GroupName = "G" + std::to_string(shape);
    g.Shape = int16_t(shape);
    g.DimA = a;
    g.DimB = b;
    g.DimC = c;
    g.DimD = d;
    g.DimE = e;
    g.GroupSettings.StlCover = 2.5f;
    g.GroupSettings.Fy = {4200, 2400};
    g.GroupSettings.WidthLnk.fill(60);
    g.GroupSettings.Bars[std::size_t(shape - 1)] = bars;
    g.MainBarNo = 5;
    g.MainBarCount = 6;
    g.MainBarDiameter = 16;
    g.MainBarLength = 350;
    g.StirrupKinds = 2;
    g.StirrupBarNo = {6, 7, 0};
    g.StirrupDiameter = {8, 8, 0};
    g.StirrupSpacing = {15, 15, 0};
    g.StirrupLength = {120, 140, 0};
    return g;
}

class ColumnSectionPlot : public PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        structure::SlabRecord slab;
        slab.Flag = '1';
        slab.Name = "S1";
        std::ofstream cielo(state::Project.Path + "/CIELS.DAT", std::ios::binary);
        const platform::Record s = slab.toRecord();
        cielo.write(reinterpret_cast<const char*>(s.bytes().data()), std::streamsize(s.bytes().size()));
        // Rectangle 3,2,3 (8 bars), circle of 6, Tee 2,4,4 (10), L 2,5,2 (9).
        std::ofstream groups(columns::GroupsFilePath(state::Project.Path, {1, false}), std::ios::binary);
        for (const auto& g : {Group(1, 60, 30, 0, 0, 0, "3,2,3"), Group(2, 40, 0, 0, 0, 0, ""),
                              Group(3, 40, 15, 10, 25, 20, "2,4,4"), Group(4, 50, 40, 20, 25, 0, "2,5,2")}) {
            const platform::Record r = g.toRecord();
            groups.write(reinterpret_cast<const char*>(r.bytes().data()), std::streamsize(r.bytes().size()));
        }
        groups.close();
        std::vector<sheets::records::SheetItemRecord> items;
        for (int i = 1; i <= 4; ++i) {
            const float x = 1 + 7.0f * float(i - 1), y = 19;
            sheets::records::SheetItemRecord it = Item(16, {{x, y}, {x + 6.5f, y}, {x + 6.5f, y - 6}, {x, y - 6}, {x, y}});
            it.name1 = "G" + std::to_string(i);
            it.name2 = "S1";
            it.name3 = "C" + std::to_string(i);
            it.x[6] = float(i);
            it.x[10] = 20;
            it.fontSlot = 1;
            items.push_back(it);
        }
        std::vector<int> rows{2};
        for (int r = 33; r <= 39; ++r) rows.push_back(r);
        MakeSheet(items, rows, "Sheet1", 3);
        drawing::AttributeTable t{};
        sheets::GeneralValues g{};
        int16_t nf = 1;
        std::string n = "Sheet1";
        sheets::ReadDrawAttributes(state::Project.Path, n, nf, t, g);
        for (int r = 33; r <= 39; ++r) {
            t[r][3] = 0.25f;
            t[r][8] = 0.15f;
            t[r][9] = 0.2f;
        }
        ASSERT_TRUE(sheets::SaveDrawAttributes(state::Project.Path, n, t, g));
    }
    void TearDown() override
    {
        PlotTest::TearDown();
    }
};

} // namespace

TEST_F(ColumnSectionPlot, HpglOfColumnSectionsReadsWithoutUnexpectedEvents)
{
    ScriptedPlotUi ui;
    ui.picks = {1, 5};
    ui.texts = {"COLS.PLT"};
    int kind = PlotHpgl;
    ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
    const std::string file = state::Project.Path + "/COLS.PLT";
    const QString png = QString::fromStdString(state::Project.Path + "/cols.png");
    const ToolRun r = RunProgram("hp2xx", {"-m", "png", "-f", png, QString::fromStdString(file)});
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QRegularExpression("Unexpected event\\(s\\):\\s+0\\b"))) << r.out.toStdString();
}

TEST_F(ColumnSectionPlot, DxfOfColumnSectionsPassesEzdxfAndShowsEveryItemsBars)
{
    ScriptedPlotUi ui;
    ui.picks = {1, 1};
    int kind = PlotDxf;
    ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
    // A filled dot is a disc: its ring (a closed polyline of two half-circle arcs) filled by SOLIDs that lie
    // inside the circle and cover most of it (an octagon covers 90 %). Its centre is the middle of the ring's
    // diameter.
    const char* script = R"PY(
import sys, math, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors))
msp = doc.modelspace()
solids = []
for e in msp.query("SOLID"):
    v = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx3, e.dxf.vtx2]
    area = 0.5 * abs(sum(v[i].x * v[(i + 1) % 4].y - v[(i + 1) % 4].x * v[i].y for i in range(4)))
    solids.append((v, area))
for p in msp.query("POLYLINE"):
    ends = list(p.vertices)
    if not p.is_closed or len(ends) != 2 or any(v.dxf.bulge != 1 for v in ends):
        continue
    a, b = ends[0].dxf.location, ends[1].dxf.location
    cx, cy, r = (a.x + b.x) / 2, (a.y + b.y) / 2, abs(b.x - a.x) / 2
    covered = sum(area for v, area in solids if all(math.hypot(q.x - cx, q.y - cy) <= r * 1.0001 for q in v))
    if covered >= 0.85 * math.pi * r * r:
        print("dot", round(cx, 4), round(cy, 4))
)PY";
    const ToolRun r =
        RunProgram("/usr/bin/python3", {"-c", script, QString::fromStdString(state::Project.Path + "/Sheet1.DXF")});
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    const std::string out = r.out.toStdString();
    EXPECT_NE(out.find("errors 0"), std::string::npos) << out;
    std::vector<double> xs;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("dot ", 0) == 0) xs.push_back(std::stod(line.substr(4)));
    ASSERT_EQ(xs.size(), 8u + 6u + 10u + 9u) << out;
    // The items stand 7 cm apart and their bars within 3 cm: split the dots where x jumps by more than a sixth
    // of their spread.
    std::sort(xs.begin(), xs.end());
    const double gap = (xs.back() - xs.front()) / 6;
    std::vector<int> perItem{1};
    for (std::size_t i = 1; i < xs.size(); ++i) {
        if (xs[i] - xs[i - 1] > gap) perItem.push_back(0);
        ++perItem.back();
    }
    EXPECT_EQ(perItem, (std::vector<int>{8, 6, 10, 9})) << out;
}
