// Benchmark of the plot writers: a generated sheet of 10,000 image items and 1,000 texts plotted to HP-GL, DXF
// and a PDF page, against the sheet editor's full redraw of the same sheet on a 1200 x 800 picture. Targets:
// HP-GL and DXF at most twice the redraw, the writers at least one million vertices a second, the redraw of
// the 11,000 items under 25 ms. Texts are stroked by a stand-in of four strokes a text; the DXF, which writes
// each text as an entity, measures its advances in the shipped font, which the program folder holds as a user's
// does (without it, every text would look for the font on disk, as no installation does).
// Processor time decides the goals; on an optimised build the program exits 1 when one is missed.
// Run: build/tools/velqo-plot-bench [images] [texts]
#include "bench_goals.h"
#include "bench_program.h"
#include "drawing/DefaultAttributes.h"
#include "drawing/DisplayList.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/PainterSurface.h"
#include "drawing/Primitives.h"
#include "sheets/EditorState.h"
#include "sheets/records/SheetRecords.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/Transforms.h"
#include "platform/Files.h"
#include "platform/PainterPrinter.h"
#include "platform/Paths.h"
#include "platform/Units.h"
#include "plot/PlotDevice.h"
#include "plot/PlotSheet.h"
#include "plot/PrinterPageSurface.h"
#include "state/Program.h"
#include "state/Project.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <time.h>

namespace {
// CPU time of this thread: on a machine shared with other work the wall clock also counts the waits.
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int images = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int texts = argc > 2 ? std::atoi(argv[2]) : 1000;
    QTemporaryDir program, project;
    state::Program.Path = program.path().toStdString();
    state::Project.Path = project.path().toStdString();
    state::Project.SheetName = "Sheet1";
    platform::MakeFolder(state::Program.Path + "/GENERAL");
    if (!benchfix::InstallShippedFonts()) return 1;
    platform::SetTwipsPerPixel(15, 15);
    drawing::EnsureDrawingDefaults(state::Program.Path + "/GENERAL");
    drawing::Fonts.slotNames[1] = "QEZFONT";
    drawing::Hooks().drawShxText = [](drawing::ShxTextRequest& t) {
        int32_t pen = t.pen;
        const float w = t.width * static_cast<float>(t.text.size()), h = t.height;
        drawing::DrawPolylineW(sheets::Editor.pictureContext(), {{t.x, t.y}, {t.x + w, t.y}, {t.x + w, t.y + h}, {t.x, t.y + h}, {t.x, t.y}}, 0, pen, 0,
                           t.strokeWidth);
    };

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> X(2, 398), Y(2, 248), D(-3, 3);
    const int f = platform::FreeFile();
    platform::OpenRandom(f, state::Project.Path + "/Sheet1.Sht", sheets::records::SheetItemRecordLength);
    platform::PutRecord(f, 1, platform::Record(sheets::records::SheetItemRecordLength));
    long r = 2;
    for (int i = 0; i < images + texts; ++i) {
        sheets::records::SheetItemRecord it;
        it.flag = '1';
        it.pen = 1 + i % 12;
        it.width = 0.25f;
        it.lineType = 1;
        if (i < images) {
            it.kind = sheets::records::KindImage;
            it.subtype = 1;
            it.pointCount = 6;
            float x = X(rng), y = Y(rng);
            for (int p = 1; p <= 6; ++p) {
                it.x[p] = x;
                it.y[p] = y;
                x += D(rng);
                y += D(rng);
            }
        } else {
            it.kind = sheets::records::KindText;
            it.name1 = "TEXT " + std::to_string(i);
            it.x[7] = static_cast<float>(it.name1.size());
            it.x[8] = 1;
            it.x[6] = X(rng);
            it.y[6] = Y(rng);
            it.value[1] = 0.3f;
            it.value[2] = 0.4f;
        }
        platform::Record rec(sheets::records::SheetItemRecordLength);
        sheets::records::EncodeSheetItem(it, rec);
        platform::PutRecord(f, r++, rec);
    }
    platform::Close(f);

    drawing::AttributeTable table{};
    for (int row : {2, 7, 9}) table[row][1] = 1;
    drawing::Drawing.attributes = table;
    drawing::SheetView.sheetSize = drawing::SheetSizeData{400, 250, 2, 1, 1, 1, 1};
    drawing::SheetView.frame = {1, 1, 399, 249};

    drawing::PainterSurface picture(QSize(1200, 800));
    sheets::Editor.picture = &picture;
    drawing::SheetView.viewport = {0, 0, 1200 * 15.0f, 800 * 15.0f};
    drawing::SheetView.window.sheet = {0, 0, 400, 250};
    drawing::SheetView.window.view = drawing::SheetView.window.sheet;
    drawing::CalcViewScale();
    const int redraws = 5;
    QElapsedTimer t;
    t.start();
    double cpu0 = ThreadCpuMs();
    for (int i = 0; i < redraws; ++i) {
        drawing::ClearDrawingArea(sheets::Editor.picture);
        sheets::redraw::RedrawAll(sheets::Editor.picture);
    }
    const double redrawMs = t.nsecsElapsed() / 1e6 / redraws;
    const double redrawCpu = (ThreadCpuMs() - cpu0) / redraws;
    sheets::Editor.picture = nullptr;

    auto setUp = [&](plot::PlotContext& c, int kind) {
        c.PlotKind = kind;
        c.DeviceUnitsPerCm = kind == plot::PlotDxf ? 1 : 400;
        c.PlotScale = c.DeviceUnitsPerCm;
        c.HpglLevel = 2;
        c.PlotP1 = {1 * c.PlotScale, 1 * c.PlotScale};
        c.PlotP2 = {399 * c.PlotScale, 249 * c.PlotScale};
        c.PlotFrameOffset = {1 * c.PlotScale, 1 * c.PlotScale};
        c.PlotWindow = {c.PlotP1.x, c.PlotP1.y, c.PlotP2.x, c.PlotP2.y};
        plot::FillDxfLineTypeNames(c);
        std::array<std::string, 51> names;
        plot::FillDxfLayerNames(c, names);
    };
    double ms[3] = {0, 0, 0}, cpu[3] = {0, 0, 0};
    long vertices[3] = {0, 0, 0};
    std::size_t bytes[2] = {0, 0};
    const int kinds[2] = {plot::PlotHpgl, plot::PlotDxf};
    for (int k = 0; k < 2; ++k) {
        plot::PlotContext c;
        setUp(c, kinds[k]);
        plot::PlotDevice d(c);
        t.restart();
        cpu0 = ThreadCpuMs();
        // Written as the plot command writes them: in blocks as they are made.
        const std::string path = state::Project.Path + (kinds[k] == plot::PlotHpgl ? "/bench.PLT" : "/bench.DXF");
        plot::WritePlotFile(d, path, table, {}, [&] { plot::PlotSheetItems(d, "Sheet1", table); });
        bytes[k] = static_cast<std::size_t>(std::max(0LL, platform::FileLen(path)));
        ms[k] = t.nsecsElapsed() / 1e6;
        cpu[k] = ThreadCpuMs() - cpu0;
        vertices[k] = d.vertexCount();
    }
    {
        plot::PlotContext c;
        setUp(c, plot::PlotPrinter);
        plot::PlotDevice d(c);
        platform::PdfPrinter printer(state::Project.Path + "/bench.pdf", QPageSize(QPageSize::A0));
        t.restart();
        cpu0 = ThreadCpuMs();
        printer.printLine(" ");
        plot::PrinterPageSurface page(printer, 400, 250);
        d.setPrinterPage(&page);
        plot::PlotSheetItems(d, "Sheet1", table);
        printer.endDoc();
        ms[2] = t.nsecsElapsed() / 1e6;
        cpu[2] = ThreadCpuMs() - cpu0;
        vertices[2] = d.vertexCount();
    }
    // The writers alone: one long polyline of 500,000 points (a million device vertices) on each.
    double writerRate[2] = {0, 0}, writerCpuRate[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        plot::PlotContext c;
        setUp(c, kinds[k]);
        plot::PlotDevice d(c);
        std::vector<plot::PointD> pts;
        pts.reserve(500000);
        for (int i = 0; i < 500000; ++i)
            pts.push_back({c.PlotP1.x + static_cast<float>(i % 1000) * 0.37f * c.PlotScale / 10,
                           c.PlotP1.y + static_cast<float>(i / 1000) * 0.41f * c.PlotScale / 10});
        t.restart();
        cpu0 = ThreadCpuMs();
        d.PlotPolyline(0.25f, pts, 3, 1);
        writerRate[k] = d.vertexCount() / (t.nsecsElapsed() / 1e9) / 1e6;
        writerCpuRate[k] = d.vertexCount() / ((ThreadCpuMs() - cpu0) / 1e3) / 1e6;
    }
    std::printf("items %d images + %d texts (wall clock; cpu: this thread's CPU time)\n", images, texts);
    std::printf("writers alone: HP-GL %.2f M vertices/s (cpu %.2f), DXF %.2f M vertices/s (cpu %.2f) (target at least 1)\n",
                writerRate[0], writerCpuRate[0], writerRate[1], writerCpuRate[1]);
    std::printf("full redraw %10.2f ms  cpu %8.2f ms  (target below 25 ms)\n", redrawMs, redrawCpu);
    const char* names[3] = {"HP-GL", "DXF", "PDF"};
    for (int k = 0; k < 3; ++k) {
        std::printf("%-6s %10.2f ms  cpu %8.2f ms  %8ld vertices  %6.2f M vertices/s", names[k], ms[k], cpu[k],
                    vertices[k], vertices[k] / (ms[k] / 1000.0) / 1e6);
        if (k < 2)
            std::printf("  %5.2f x redraw (cpu %5.2f x; target at most 2)  %zu bytes", ms[k] / redrawMs,
                        cpu[k] / redrawCpu, bytes[k]);
        std::printf("\n");
    }
    // The goals, on this thread's processor time, are for the sheet as made by default.
    if (images != 10000 || texts != 1000) {
        std::printf("the goals are for 10,000 images and 1,000 texts: not checked\n");
        return 0;
    }
    benchgoal::Goal(redrawCpu < 25, "the full redraw of the 11,000 items under 25 ms");
    benchgoal::Goal(cpu[0] <= 2 * redrawCpu, "HP-GL at most 2 x the redraw");
    benchgoal::Goal(cpu[1] <= 2 * redrawCpu, "DXF at most 2 x the redraw");
    benchgoal::Goal(writerCpuRate[0] >= 1 && writerCpuRate[1] >= 1, "the writers alone at least 1 M vertices a second");
    return benchgoal::ExitCode();
}
