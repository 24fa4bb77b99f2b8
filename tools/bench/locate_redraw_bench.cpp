// Benchmark of the redraw of located details: a generated sheet of 20 beam elevations, 100 beam sections, 50
// column sections and 50 footing sections redrawn offscreen through RedrawAll and the located-detail redraws,
// then plotted to DXF. The drawing hooks are the ones the program installs at start-up (LoadDrawingTables), the
// vector fonts are compiled from their designs into the program folder, and every detail draws from real data:
// designed beams with bar files, column groups of four shapes in the slab's group file, isolated, combined and
// pile-cap footing groups.
//
// Figures and goals (on the optimised build the program exits 1 when one is missed):
// - the first redraw of the sheet, as opening its editor draws it, at most 1.5 x a warm one, and a warm one
//   under 100 ms; the process's peak memory beside them;
// - the DXF plot at most twice the redraw, and its file at most 1.2 x what the release before the filled dots
//   wrote of this sheet;
// - opening a sheet of 10,000 details (the 220 repeated in blocks over a sheet of 2800 x 1750), in a process of
//   its own: its first redraw and the picture's bitmap in under 5 s, the process under 300 MB at its peak.
// The sheet is measured as a user opens it: its files were written a while before (their times are set a minute
// back), so the lookups by name keep what they read; "--fresh" measures files written the moment before, which
// the lookups read again at every detail.
// Run: build/tools/velqo-locate-redraw-bench [--fresh] [copy.dxf [redraw.png]]; "--open N" runs the opening alone.
#include "bench_goals.h"
#include "bench_program.h"
#include "details/LocatedDetailPlot.h"
#include "drawing/DisplayList.h"
#include "drawing/DrawingHooks.h"
#include "sheets/redraw/SheetRedraw.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Units.h"
#include "plot/PlotSheet.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using benchfix::CpuMs;
using benchfix::Median;
using benchfix::PeakMegabytes;
using benchfix::ShowSheet;

using benchgoal::Goal;

// What the release before the filled dots wrote of this sheet's DXF plot, in bytes.
constexpr double EarlierDxfBytes = 7'376'602;

bool fresh = false;

// Opening a sheet of many details in the editor of a fresh process: its first redraw, then its bitmap kept.
int OpenSheet(int details)
{
    QTemporaryDir program, project;
    state::Program.Path = program.path().toStdString();
    state::Project.Path = project.path().toStdString();
    drawing::AttributeTable table;
    std::vector<std::string> names;
    if (!benchfix::SetUpLocatedProject(table, names)) return 2;
    benchfix::WriteLocatedSheet(names, details);
    if (!fresh) benchfix::AgeProjectFiles();
    const int rows = (details / 220 + 7) / 7;
    drawing::PainterSurface picture(QSize(1600, 1000));
    ShowSheet(picture, 7 * 400.0f, static_cast<float>(rows) * 250);
    const double before = PeakMegabytes();
    QElapsedTimer t;
    t.start();
    const double cpu = CpuMs();
    sheets::redraw::RedrawAll(sheets::Editor.picture);
    drawing::SaveScreenBitmap(sheets::Editor.picture);
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6, cpuMs = CpuMs() - cpu;
    const double peak = PeakMegabytes();
    // The editor's close: the display list written to DRAW.DAT (not part of the opening).
    t.restart();
    drawing::KeepDisplayList();
    const double closeMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
    std::printf("open %d %.1f %.1f %.1f %.1f %.1f %.1f\n", details, ms, cpuMs, peak, before, closeMs,
                static_cast<double>(platform::FileLen(state::Project.Path + "/DRAW.DAT")) / 1048576.0);
    sheets::Editor.picture = nullptr;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--fresh") {
        fresh = true;
        --argc;
        ++argv;
    }
    if (argc > 2 && std::string(argv[1]) == "--open") return OpenSheet(std::max(1, std::atoi(argv[2])));
    QTemporaryDir program, project;
    state::Program.Path = program.path().toStdString();
    state::Project.Path = project.path().toStdString();
    drawing::AttributeTable table;
    std::vector<std::string> names;
    if (!benchfix::SetUpLocatedProject(table, names)) return 2;
    benchfix::WriteLocatedSheet(names, 220);
    if (!fresh) benchfix::AgeProjectFiles();
    std::printf("project files: %s\n", fresh ? "written the moment before (--fresh)" : "as a user opens them (a minute old)");

    // Texts are counted on their way to the vector font.
    long texts = 0;
    auto drawText = drawing::Hooks().drawShxText;
    drawing::Hooks().drawShxText = [&](drawing::ShxTextRequest& t) {
        ++texts;
        drawText(t);
    };
    drawing::PainterSurface picture(QSize(1600, 1000));
    ShowSheet(picture, 400, 250);
    // The first redraw, as the editor's opening draws it, then warm ones.
    const double peakBefore = PeakMegabytes();
    QElapsedTimer t;
    t.start();
    double cpu = CpuMs();
    benchfix::Usage usage = benchfix::Usage::Now();
    sheets::redraw::RedrawAll(sheets::Editor.picture);
    const double firstMs = static_cast<double>(t.nsecsElapsed()) / 1e6, firstCpuMs = CpuMs() - cpu;
    const benchfix::Usage firstUsage = benchfix::Usage::Now() - usage;
    const double peakFirst = PeakMegabytes();
    const int redraws = 7;
    std::vector<double> warm, warmCpu;
    usage = benchfix::Usage::Now();
    for (int i = 0; i < redraws; ++i) {
        t.restart();
        cpu = CpuMs();
        sheets::redraw::RedrawAll(sheets::Editor.picture);
        warm.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        warmCpu.push_back(CpuMs() - cpu);
    }
    const benchfix::Usage warmUsage = benchfix::Usage::Now() - usage;
    const double redrawMs = Median(warm);
    if (argc > 2) picture.imageRef().save(QString::fromLocal8Bit(argv[2]));
    sheets::Editor.picture = nullptr;
    const long textsPerRedraw = texts / (redraws + 1);

    // The DXF plot as the plot command runs it: the items onto a fresh device, the file written as they are made.
    std::size_t outBytes = 0;
    std::vector<double> dxfMs;
    const int plots = 5;
    for (int i = 0; i < plots; ++i) {
        plot::PlotContext c;
        c.PlotKind = plot::PlotDxf;
        c.DeviceUnitsPerCm = 1;
        c.PlotScale = 1;
        c.PlotP1 = {1, 1};
        c.PlotP2 = {399, 249};
        c.PlotFrameOffset = {1, 1};
        c.PlotWindow = {1, 1, 399, 249};
        plot::FillDxfLineTypeNames(c);
        std::array<std::string, 51> layerNames;
        plot::FillDxfLayerNames(c, layerNames);
        plot::PlotDevice d(c);
        t.restart();
        const std::string path = argc > 1 && i == plots - 1 ? std::string(argv[1]) : state::Project.Path + "/bench.DXF";
        plot::WritePlotFile(d, path, table, plot::ReadDxfDef(), [&] { plot::PlotSheetItems(d, "Sheet1", table); });
        dxfMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        outBytes = static_cast<std::size_t>(std::max(0LL, platform::FileLen(path)));
    }
    const double plotMs = Median(dxfMs);

    std::printf("located details: 220 (20 elevations, 100 beam sections, 50 column, 50 footing), %ld texts a redraw\n",
                textsPerRedraw);
    std::printf("first redraw: %.1f ms (%.1f ms CPU), %.2f x a warm one (goal at most 1.5)\n", firstMs, firstCpuMs,
                firstMs / redrawMs);
    std::printf("warm redraw: %.1f ms (%.1f ms CPU), median of %d, %.0f details/s (goal under 100 ms)\n", redrawMs,
                Median(warmCpu), redraws, 220 / (redrawMs / 1000));
    std::printf("first redraw %.1f ms user, %.1f ms system, %ld page faults; a warm one on average %.1f ms user, %.1f "
                "ms system, %ld page faults\n",
                firstUsage.userMs, firstUsage.systemMs, firstUsage.faults, warmUsage.userMs / redraws,
                warmUsage.systemMs / redraws, warmUsage.faults / redraws);
    std::printf("peak memory: %.1f MB before the first redraw, %.1f MB after it, %.1f MB at the end\n", peakBefore,
                peakFirst, PeakMegabytes());
    Goal(firstMs <= 1.5 * redrawMs, "first redraw at most 1.5 x a warm one");
    Goal(redrawMs < 100, "warm redraw under 100 ms");
    std::printf("DXF plot: %.1f ms, median of %d, %.0f details/s, %.2f x the redraw (goal at most 2)\n", plotMs, plots,
                220 / (plotMs / 1000), plotMs / redrawMs);
    std::printf("DXF file: %zu KB, %.2f x the %.0f KB of the release before the filled dots (goal at most 1.2)\n",
                outBytes / 1024, static_cast<double>(outBytes) / EarlierDxfBytes, EarlierDxfBytes / 1024);
    Goal(plotMs <= 2 * redrawMs, "DXF plot at most 2 x the redraw");
    Goal(static_cast<double>(outBytes) <= 1.2 * EarlierDxfBytes, "DXF file at most 1.2 x the earlier one");

    // Opening a sheet of 10,000 details, in a process of its own so that its peak memory is its own.
    QProcess open;
    open.start(QCoreApplication::applicationFilePath(),
               fresh ? QStringList{"--fresh", "--open", "10000"} : QStringList{"--open", "10000"});
    const bool finished = open.waitForFinished(600000);
    const QString out = QString::fromLocal8Bit(open.readAllStandardOutput());
    int details = 0;
    double openMs = 0, openCpuMs = 0, openPeak = 0, setUpPeak = 0, closeMs = 0, listMb = 0;
    const bool read = finished && open.exitCode() == 0 &&
                      std::sscanf(out.toLocal8Bit().constData(), "open %d %lf %lf %lf %lf %lf %lf", &details, &openMs,
                                  &openCpuMs, &openPeak, &setUpPeak, &closeMs, &listMb) == 7;
    if (read) {
        std::printf("opening a sheet of %d details: %.0f ms (%.0f ms CPU; goal under 5000), peak memory %.0f MB (%.0f "
                    "MB before its redraw; goal under 300); its DRAW.DAT at the close: %.0f MB in %.0f ms\n",
                    details, openMs, openCpuMs, openPeak, setUpPeak, listMb, closeMs);
    } else {
        std::printf("opening a sheet of 10000 details: did not finish (%s)\n",
                    QString::fromLocal8Bit(open.readAllStandardError()).toLocal8Bit().constData());
    }
    Goal(read && openMs < 5000, "opening 10,000 details under 5 s");
    Goal(read && openPeak < 300, "opening 10,000 details under 300 MB");
    return benchgoal::ExitCode();
}
