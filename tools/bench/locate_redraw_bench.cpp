// Benchmark of the redraw of located details: a generated sheet of 20 beam elevations, 100 beam sections, 50
// column sections and 50 footing sections redrawn offscreen through RedrawAll and the located-detail redraws,
// then plotted to DXF. Reports details per second; targets: the whole sheet (220 details) in under 200 ms, its
// DXF plot at most twice the redraw. Generators not installed in this build (the beam elevation, the footing
// section) draw their outlines only; column sections without a group file draw nothing but their outlines.
// Texts go to a stand-in that draws each text's base line. Run: build-test/tools/velqo-locate-redraw-bench
#include "app/LocateGenerators.h"
#include "beams/BarRecord.h"
#include "details/BeamSection.h"
#include "details/ColumnSection.h"
#include "details/LocatedDetailPlot.h"
#include "drawing/DefaultAttributes.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/PainterSurface.h"
#include "drawing/Primitives.h"
#include "drawing/SheetRedraw.h"
#include "drawing/Targets.h"
#include "drawing/Transforms.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Units.h"
#include "plot/PlotSheet.h"
#include "state/Program.h"
#include "state/Project.h"
#include "structure/BeamRecord.h"
#include "structure/SlabRecord.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void Write(const std::string& path, const std::string& bytes)
{
    QFile f(QString::fromStdString(path));
    if (f.open(QIODevice::WriteOnly)) f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

structure::BeamRecord MakeBeam(const std::string& name, int16_t type, int16_t junction)
{
    structure::BeamRecord b;
    b.Flag = "1";
    b.Name = name;
    b.Kind = type >= 5 ? 2 : 1;
    b.JointCount = 3;
    b.SteelStrength(1) = 4200;
    b.SteelStrength(2) = 2400;
    for (auto& c : b.Settings.Cover) c = {2.5f, 2.5f, 3.5f, 3.5f};
    for (int j = 1; j <= 3; ++j) b.JointCoords(j, 1) = 100.0f + 600.0f * static_cast<float>(j - 1);
    const std::array<float, 5> dims = type == 7 ? std::array<float, 5>{0, 0, 100, 0, 20}
                                      : type == 2 || type == 3 || type == 5 ? std::array<float, 5>{0, 60, 30, 70, 15}
                                                                             : std::array<float, 5>{0, 0, 30, 0, 60};
    for (int s = 1; s <= 2; ++s) {
        b.SpanLength(s) = 600;
        b.SectionType(s) = type;
        for (int i = 1; i <= 4; ++i) b.SectionDims(s, i) = dims[static_cast<std::size_t>(i)];
        b.RectShape(s) = junction;
        b.RectOffset(s) = 10;
        for (int k = 1; k <= 2; ++k) {
            b.StirrupGroups(s, k) = static_cast<int16_t>(type == 4 ? 2 : 1);
            b.StirrupDiameter(s, k) = 8;
            b.StirrupSpacing(s, k) = 15;
            b.StirrupLength(s, k) = 172;
            b.StirrupCount(s, k) = static_cast<int16_t>(10 + k);
        }
    }
    b.DetailFrame = {40, 10, 50, 50, 1, 9.3f};
    return b;
}

beams::BarRecord MakeBar(int16_t mark, int16_t position, int16_t count)
{
    beams::BarRecord r;
    r.Flag = '1';
    r.BarClass = 2;
    r.BarNumber = mark;
    r.BarCount = count;
    r.BarDiameter = 16;
    r.Position = position;
    r.Origin = beams::OriginDetailing;
    r.PointCount = 2;
    r.PointX(1) = 1;
    r.PointX(2) = 25;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir program, project;
    state::Program.Path = program.path().toStdString();
    state::Project.Path = project.path().toStdString();
    state::Project.UnitSystem = 1;
    state::Project.SheetName = "Sheet1";
    rt::MakeFolder(state::Program.Path + "/GENERAL");
    rt::SetTwipsPerPixel(15, 15);
    drw::EnsureDrawingDefaults(state::Program.Path + "/GENERAL");
    AttributeTable table{};
    for (int r = 23; r <= 46; ++r) {
        table[r][1] = 1;
        table[r][2] = static_cast<float>(r % 7 + 1);
        table[r][3] = 0.25f;
        table[r][6] = static_cast<float>(r % 7 + 1);
        table[r][8] = 0.2f;
        table[r][9] = 0.25f;
    }
    DrawAttributeTable = table;

    SlabRecord slab;
    slab.Flag = '1';
    slab.Name = "S1";
    slab.Thickness = 15;
    const rt::Record sr = slab.toRecord();
    Write(state::Project.Path + "/CIELS.DAT", std::string(sr.bytes().begin(), sr.bytes().end()));
    std::vector<std::string> names;
    std::string beamsFile;
    for (int i = 0; i < 10; ++i) {
        const std::string name = "B" + std::to_string(i + 1);
        names.push_back(name);
        const structure::BeamRecord b = MakeBeam(name, static_cast<int16_t>(i % 2 ? 4 : 1), static_cast<int16_t>(i));
        rt::Record rec(structure::BeamRecordLength);
        b.encode(rec);
        beamsFile.append(rec.bytes().begin(), rec.bytes().end());
        std::string bars;
        int16_t mark = 1;
        for (int16_t p = 1; p <= 7; ++p) {
            const rt::Record br = MakeBar(mark++, p, static_cast<int16_t>(1 + p % 3)).toRecord();
            bars.append(br.bytes().begin(), br.bytes().end());
        }
        Write(state::Project.Path + "/I_" + name + ".1", bars);
    }
    Write(state::Project.Path + "/BEAMS.1", beamsFile);

    // The sheet: record 1, then the 220 items on a 400 x 250 sheet.
    const int f = rt::FreeFile();
    rt::OpenRandom(f, state::Project.Path + "/Sheet1.Sht", drw::SheetItemRecordLength);
    rt::PutRecord(f, 1, rt::Record(drw::SheetItemRecordLength));
    long r = 2;
    auto put = [&](int16_t kind, float x, float y, float w, float h, const std::string& n1, float x6) {
        drw::SheetItem it;
        it.flag = '1';
        it.kind = kind;
        it.pen = 3;
        it.width = 0.25f;
        it.lineType = 1;
        it.fontSlot = 1;
        it.pointCount = 5;
        const float xs[5] = {x, x + w, x + w, x, x}, ys[5] = {y, y, y - h, y - h, y};
        for (int i = 0; i < 5; ++i) {
            it.x[i + 1] = xs[i];
            it.y[i + 1] = ys[i];
        }
        it.x[6] = x6;
        it.x[7] = 0.25f;
        it.x[8] = h;
        it.x[9] = w;
        it.x[10] = 20;
        it.name1 = n1;
        it.name2 = "S1";
        it.name3 = "DETAIL " + n1;
        rt::Record rec(drw::SheetItemRecordLength);
        drw::EncodeSheetItem(it, rec);
        rt::PutRecord(f, r++, rec);
    };
    for (int i = 0; i < 20; ++i) put(10, 5.0f + (i % 4) * 95, 245.0f - (i / 4) * 12, 40, 10, names[i % 10], 50);
    for (int i = 0; i < 100; ++i) put(11, 5.0f + (i % 20) * 19, 180.0f - (i / 20) * 14, 8, 8, names[i % 10], 1);
    for (int i = 0; i < 50; ++i) put(16, 5.0f + (i % 25) * 15, 100.0f - (i / 25) * 14, 8, 8, "C1", 1);
    for (int i = 0; i < 50; ++i) put(17, 5.0f + (i % 25) * 15, 60.0f - (i / 25) * 14, 8, 8, "F1", 1);
    rt::Close(f);

    details::InstallLocatedDetailPlot();
    details::InstallBeamSectionDrawer();
    details::InstallColumnSectionDrawers();
    app::InstallLocateGenerators();
    long texts = 0;
    drw::Hooks().drawShxText = [&](drw::ShxTextRequest& t) {
        ++texts;
        int32_t pen = t.pen;
        drw::DrawPolylineW({{t.x, t.y}, {t.x + t.width * static_cast<double>(t.text.size()), t.y}}, 0, pen, 0, 0.1f);
    };
    SheetSize = SheetSizeData{400, 250, 2, 1, 1, 1, 1};
    SheetFrame = {1, 1, 399, 249};
    drw::PainterSurface picture(QSize(1600, 1000));
    drw::SetSheetPicture(&picture);
    ViewportRect = {0, 0, 1600 * 15.0f, 1000 * 15.0f};
    ViewWindow.sheet = {0, 0, 400, 250};
    ViewWindow.view = ViewWindow.sheet;
    drw::CalcViewScale();
    const int redraws = 5;
    QElapsedTimer t;
    drw::RedrawAll();   // warm: files cached by the system
    t.start();
    for (int i = 0; i < redraws; ++i) drw::RedrawAll();
    const double redrawMs = static_cast<double>(t.nsecsElapsed()) / 1e6 / redraws;
    drw::SetSheetPicture(nullptr);

    plt::PlotContext c;
    c.PlotKind = plt::PlotDxf;
    c.DeviceUnitsPerCm = 1;
    c.PlotScale = 1;
    c.PlotP1 = {1, 1};
    c.PlotP2 = {399, 249};
    c.PlotFrameOffset = {1, 1};
    c.PlotWindow = {1, 1, 399, 249};
    plt::FillDxfLineTypeNames(c);
    std::array<std::string, 51> layerNames;
    plt::FillDxfLayerNames(c, layerNames);
    plt::PlotDevice d(c);
    t.restart();
    plt::PlotSheetItems(d, "Sheet1", table);
    const double itemsMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
    const std::string out = plt::DxfFileText(c, table, {}, d.dxfEntities(), d.dxfStyles(), true);
    plt::WriteWholeFile(state::Project.Path + "/bench.DXF", out);
    const double dxfMs = static_cast<double>(t.nsecsElapsed()) / 1e6;

    std::printf("located details: 220 (20 elevations, 100 beam sections, 50 column, 50 footing), %ld texts a redraw\n",
                texts / (redraws + 1));
    std::printf("redraw: %.1f ms, %.0f details/s (target under 200 ms)\n", redrawMs, 220 / (redrawMs / 1000));
    std::printf("DXF plot: %.1f ms (items %.1f ms), %.2f x the redraw (target at most 2)\n", dxfMs, itemsMs,
                dxfMs / redrawMs);
    return 0;
}
