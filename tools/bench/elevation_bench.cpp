// Benchmark of a crowded beam elevation: a sheet holding the elevation of a two-span beam whose bar file gives
// 1,600 bars at one position (a hand-edited file, or the detailing run many times over), redrawn on the sheet
// editor's picture and plotted to DXF and HP-GL as the plot command plots it. The position shows the bars its
// height has room for, with their figures and marks, and tells the rest beside it. Goals: the redraw, and either
// plot, at most 500 ms of processor time (on a machine shared with other work the wall clock also counts the waits;
// both are printed); an optimised build that misses one exits non-zero. The project's files are a minute old, as a
// user opens them. With "distinct" the bars have a position each (a damaged file), 5,000 of them unless told: the
// elevation draws what its room holds and tells the rest, so they cost what the drawable bars cost; the same goals.
// Run: build/tools/velqo-elevation-bench [bars [rounds [picture.png]]] or [distinct [bars [rounds]]]
#include "bench_program.h"
#include "drawing/DisplayList.h"
#include "drawing/DrawingHooks.h"
#include "plot/PlotDevice.h"
#include "plot/PlotSheet.h"
#include "sheets/redraw/SheetRedraw.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The sheet's items plotted onto a fresh device of the given kind and written as the plot command writes them;
// the file's size.
std::size_t Plot(int kind, const drawing::AttributeTable& table)
{
    plot::PlotContext c;
    c.PlotKind = kind;
    c.DeviceUnitsPerCm = kind == plot::PlotDxf ? 1 : 400;
    c.PlotScale = c.DeviceUnitsPerCm;
    c.HpglLevel = 2;
    c.PlotP1 = {1 * c.PlotScale, 1 * c.PlotScale};
    c.PlotP2 = {399 * c.PlotScale, 249 * c.PlotScale};
    c.PlotFrameOffset = {1 * c.PlotScale, 1 * c.PlotScale};
    c.PlotWindow = {c.PlotP1.x, c.PlotP1.y, c.PlotP2.x, c.PlotP2.y};
    plot::FillDxfLineTypeNames(c);
    std::array<std::string, 51> layerNames;
    plot::FillDxfLayerNames(c, layerNames);
    plot::PlotDevice d(c);
    const std::string path = state::Project.Path + (kind == plot::PlotHpgl ? "/bench.PLT" : "/bench.DXF");
    plot::WritePlotFile(d, path, table, plot::ReadDxfDef(), [&] { plot::PlotSheetItems(d, "Sheet1", table); });
    return static_cast<std::size_t>(std::max(0LL, platform::FileLen(path)));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool distinct = argc > 1 && std::string(argv[1]) == "distinct";
    if (distinct) {
        --argc;
        ++argv;
    }
    const int bars = argc > 1 ? std::max(1, std::atoi(argv[1])) : (distinct ? 5000 : 1600);
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir program, project;
    state::Program.Path = program.path().toStdString();
    state::Project.Path = project.path().toStdString();
    drawing::AttributeTable table;
    if (!benchfix::SetUpProgram(table)) return 2;
    benchfix::WriteSlab();
    benchfix::WriteBeams({{1, 0}}, false);
    // B1's bar file: every bar straight along the beam at position 1 (or each at a position of its own), two of each
    // mark.
    std::string file;
    for (int k = 1; k <= bars; ++k)
        benchfix::Append(file, benchfix::MakeBar(static_cast<int16_t>(k), distinct ? static_cast<int16_t>(k) : 1, 2).toRecord());
    benchfix::Write(state::Project.Path + "/I_B1.1", file);
    const int f = platform::FreeFile();
    platform::OpenRandom(f, state::Project.Path + "/Sheet1.Sht", sheets::records::SheetItemRecordLength);
    platform::PutRecord(f, 1, platform::Record(sheets::records::SheetItemRecordLength));
    platform::PutRecord(f, 2, benchfix::DetailItem(10, 20, 200, 40, 10, "B1", 50));
    platform::Close(f);
    benchfix::AgeProjectFiles();

    long texts = 0;
    auto drawText = drawing::Hooks().drawShxText;
    drawing::Hooks().drawShxText = [&](drawing::ShxTextRequest& t) {
        ++texts;
        drawText(t);
    };
    drawing::PainterSurface picture(QSize(1600, 1000));
    benchfix::ShowSheet(picture, 400, 250);
    std::vector<double> redraw, redrawCpu, dxf, dxfCpu, hpgl, hpglCpu;
    std::size_t dxfBytes = 0, hpglBytes = 0;
    QElapsedTimer t;
    for (int r = 0; r < rounds; ++r) {
        t.start();
        double cpu = benchfix::CpuMs();
        sheets::redraw::RedrawAll(sheets::Editor.picture);
        redraw.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        redrawCpu.push_back(benchfix::CpuMs() - cpu);
        t.restart();
        cpu = benchfix::CpuMs();
        dxfBytes = Plot(plot::PlotDxf, table);
        dxf.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        dxfCpu.push_back(benchfix::CpuMs() - cpu);
        t.restart();
        cpu = benchfix::CpuMs();
        hpglBytes = Plot(plot::PlotHpgl, table);
        hpgl.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        hpglCpu.push_back(benchfix::CpuMs() - cpu);
    }
    if (argc > 3) {
        // The elevation itself, filling the picture.
        drawing::SheetView.window.view = {15, 185, 75, 205};
        drawing::CalcViewScale();
        drawing::ClearDrawingArea(sheets::Editor.picture);
        sheets::redraw::RedrawAll(sheets::Editor.picture);
        picture.imageRef().save(QString::fromLocal8Bit(argv[3]));
    }
    sheets::Editor.picture = nullptr;
    using benchfix::Median;
    std::printf("elevation of a beam with %d bars %s: %ld texts a pass\n", bars,
                distinct ? "each at a position of its own" : "at one position", texts / (3L * rounds));
    std::printf("redraw %.1f ms (%.1f ms CPU), DXF plot %.1f ms (%.1f ms CPU, %zu KB), HP-GL plot %.1f ms (%.1f ms CPU, "
                "%zu KB); medians of %d\n",
                Median(redraw), Median(redrawCpu), Median(dxf), Median(dxfCpu), dxfBytes / 1024, Median(hpgl),
                Median(hpglCpu), hpglBytes / 1024, rounds);
    const double slowerPlotCpu = std::max(Median(dxfCpu), Median(hpglCpu));
    const bool met = Median(redrawCpu) <= 500 && slowerPlotCpu <= 500;
    std::printf("redraw %.1f ms CPU, the slower plot %.1f ms CPU (goal at most 500 each): %s\n", Median(redrawCpu),
                slowerPlotCpu, met ? "met" : "MISSED");
#if defined(__OPTIMIZE__)
    return met ? 0 : 1;
#else
    std::printf("not an optimised build: the goal is not checked\n");
    return 0;
#endif
}
