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
// Run: build/tools/velqo-locate-redraw-bench [copy.dxf [redraw.png]]; "--open N" runs the opening alone.
#include "app/Startup.h"
#include "details/LocatedDetailPlot.h"
#include "drawing/DisplayList.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/PainterSurface.h"
#include "drawing/DrawingHooks.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/Targets.h"
#include "drawing/Transforms.h"
#include "drawing/fonts/FontDatabase.h"
#include "drawing/fonts/GlyphSource.h"
#include "drawing/fonts/ShxWriter.h"
#include "located_fixtures.h"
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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

#ifdef NDEBUG
constexpr bool Optimised = true;
#else
constexpr bool Optimised = false;
#endif

// What the release before the filled dots wrote of this sheet's DXF plot, in bytes.
constexpr double EarlierDxfBytes = 7'376'602;

// The process's peak resident memory (its own: a child's peak from the system's accounts starts at what its
// parent held when it was started).
double PeakMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

// A figure against its goal; a missed goal counts on the optimised build only.
int missed = 0;
void Goal(bool met, const char* what)
{
    std::printf("  %s: %s\n", what, met ? "met" : (Optimised ? "MISSED" : "missed (not an optimised build)"));
    if (!met && Optimised) ++missed;
}

// The program and project folders with the shipped fonts, the drawing tables, every row of the attribute table
// on, and the elements the details draw from. False when a font cannot be built.
bool SetUpProject(AttributeTable& table, std::vector<std::string>& names)
{
    state::Project.UnitSystem = 1;
    state::Project.SheetName = "Sheet1";
    rt::MakeFolder(state::Program.GeneralPath());
    rt::MakeFolder(state::Program.DriversPath());
    rt::SetTwipsPerPixel(15, 15);
    // The shipped fonts, compiled as the build compiles them, in the slots the font list gives.
    std::string fontList;
    for (const std::string& name : vfont::ShippedFontNames()) {
        vfont::FontDesign design;
        std::string message;
        if (!vfont::BuildFontDesign(name, vfont::DefaultHersheyFolder(), design, message)) {
            std::fprintf(stderr, "font %s: %s\n", name.c_str(), message.c_str());
            return false;
        }
        const std::vector<uint8_t> shx = vfont::CompileShx(design);
        benchfix::Write(state::Program.DriversPath() + "/" + name + ".SHX", std::string(shx.begin(), shx.end()));
    }
    for (const char* name : {"QEZFONT", "NASEK1", "COMPLEX"}) fontList += std::string(name) + "\r\n";
    benchfix::Write(state::Program.DriversPath() + "/FontList.DAT", fontList);
    state::Prompts.Global.assign(121, "");
    state::Prompts.Graphics.assign(41, "");
    state::Prompts.Global[93] = "Beam";
    state::Prompts.Global[94] = "Rib";
    state::Prompts.Global[98] = "Scale";
    state::Prompts.Graphics[30] = " Sec. ";
    startup::LoadDrawingTables();
    // Every row the details draw in is on (elevations from row 13, sections and footings up to 46).
    table = AttributeTable{};
    for (int r = 3; r <= 46; ++r) {
        table[r][1] = 1;
        table[r][2] = static_cast<float>(r % 7 + 1);
        table[r][3] = 0.25f;
        table[r][6] = static_cast<float>(r % 7 + 1);
        table[r][8] = 0.2f;
        table[r][9] = 0.25f;
    }
    drw::Drawing.attributes = table;

    benchfix::WriteSlab();
    // Ten beams: rectangles with several slab junctions, a T, an L, both ribs and a strip.
    names = benchfix::WriteBeams({{1, 0}, {4, 1}, {1, 2}, {4, 3}, {2, 2}, {3, 2}, {5, 2}, {6, 2}, {7, 2}, {1, 5}}, true);
    benchfix::WriteColumnGroups();
    benchfix::WriteFootingGroups();
    return true;
}

// The sheet: record 1, then the items, 220 to a block of 400 x 250, the blocks side by side in rows of seven.
void WriteSheet(const std::vector<std::string>& names, int details)
{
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
    for (int k = 0; k < details; ++k) {
        const int block = k / 220, i = k % 220;
        const float bx = static_cast<float>(block % 7) * 400, by = static_cast<float>(block / 7) * 250;
        if (i < 20) {
            put(10, bx + 5.0f + (i % 4) * 95, by + 245.0f - (i / 4) * 12, 40, 10, names[i % 10], 50);
        } else if (i < 120) {
            const int j = i - 20;
            put(11, bx + 5.0f + (j % 20) * 19, by + 180.0f - (j / 20) * 14, 8, 8, names[j % 10], 1);
        } else if (i < 170) {
            // Columns G1..G4 in turn.
            const int j = i - 120;
            put(16, bx + 5.0f + (j % 25) * 15, by + 100.0f - (j / 25) * 14, 8, 8, "G" + std::to_string(j % 4 + 1),
                static_cast<float>(j % 4 + 1));
        } else {
            // Footings mostly isolated, every fifth combined and every fifth a pile cap.
            const int j = i - 170;
            const int record = j % 5 == 3 ? 2 : j % 5 == 4 ? 3 : 1;
            put(17, bx + 5.0f + (j % 25) * 15, by + 60.0f - (j / 25) * 14, 8, 8, "F" + std::to_string(record),
                static_cast<float>(record));
        }
    }
    rt::Close(f);
}

// The sheet editor's picture over a whole sheet of the given size.
void ShowSheet(drw::PainterSurface& picture, float length, float width)
{
    drw::SheetView.sheetSize = SheetSizeData{length, width, 2, 1, 1, 1, 1};
    drw::SheetView.frame = {1, 1, length - 1, width - 1};
    drw::SetSheetPicture(&picture);
    drw::SheetView.viewport = {0, 0, 1600 * 15.0f, 1000 * 15.0f};
    drw::SheetView.window.sheet = {0, 0, length, width};
    drw::SheetView.window.view = drw::SheetView.window.sheet;
    drw::CalcViewScale();
}

// Opening a sheet of many details in the editor of a fresh process: its first redraw, then its bitmap kept.
int OpenSheet(int details)
{
    QTemporaryDir program, project;
    state::Program.Path = program.path().toStdString();
    state::Project.Path = project.path().toStdString();
    AttributeTable table;
    std::vector<std::string> names;
    if (!SetUpProject(table, names)) return 2;
    WriteSheet(names, details);
    const int rows = (details / 220 + 7) / 7;
    drw::PainterSurface picture(QSize(1600, 1000));
    ShowSheet(picture, 7 * 400.0f, static_cast<float>(rows) * 250);
    const double before = PeakMegabytes();
    QElapsedTimer t;
    t.start();
    const double cpu = CpuMs();
    drw::RedrawAll();
    drw::SaveScreenBitmap();
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6, cpuMs = CpuMs() - cpu;
    const double peak = PeakMegabytes();
    // The editor's close: the display list written to DRAW.DAT (not part of the opening).
    t.restart();
    drw::KeepDisplayList();
    const double closeMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
    std::printf("open %d %.1f %.1f %.1f %.1f %.1f %.1f\n", details, ms, cpuMs, peak, before, closeMs,
                static_cast<double>(rt::FileLen(state::Project.Path + "/DRAW.DAT")) / 1048576.0);
    drw::SetSheetPicture(nullptr);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc > 2 && std::string(argv[1]) == "--open") return OpenSheet(std::max(1, std::atoi(argv[2])));
    QTemporaryDir program, project;
    state::Program.Path = program.path().toStdString();
    state::Project.Path = project.path().toStdString();
    AttributeTable table;
    std::vector<std::string> names;
    if (!SetUpProject(table, names)) return 2;
    WriteSheet(names, 220);

    // Texts are counted on their way to the vector font.
    long texts = 0;
    auto drawText = drw::Hooks().drawShxText;
    drw::Hooks().drawShxText = [&](drw::ShxTextRequest& t) {
        ++texts;
        drawText(t);
    };
    drw::PainterSurface picture(QSize(1600, 1000));
    ShowSheet(picture, 400, 250);
    // The first redraw, as the editor's opening draws it, then warm ones.
    const double peakBefore = PeakMegabytes();
    QElapsedTimer t;
    t.start();
    double cpu = CpuMs();
    drw::RedrawAll();
    const double firstMs = static_cast<double>(t.nsecsElapsed()) / 1e6, firstCpuMs = CpuMs() - cpu;
    const double peakFirst = PeakMegabytes();
    const int redraws = 7;
    std::vector<double> warm, warmCpu;
    for (int i = 0; i < redraws; ++i) {
        t.restart();
        cpu = CpuMs();
        drw::RedrawAll();
        warm.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        warmCpu.push_back(CpuMs() - cpu);
    }
    const double redrawMs = Median(warm);
    if (argc > 2) picture.imageRef().save(QString::fromLocal8Bit(argv[2]));
    drw::SetSheetPicture(nullptr);
    const long textsPerRedraw = texts / (redraws + 1);

    // The DXF plot as the plot command runs it: the items onto a fresh device, then the file written in its parts.
    std::size_t outBytes = 0;
    std::vector<double> itemsMs, dxfMs;
    const int plots = 5;
    for (int i = 0; i < plots; ++i) {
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
        itemsMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        const std::string head = plt::DxfFileHead(c, table, plt::ReadDxfDef(), d.dxfStyles());
        plt::WriteWholeFile(state::Project.Path + "/bench.DXF", {head, d.dxfEntities(), plt::DxfFileEnd});
        dxfMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        outBytes = head.size() + d.dxfEntities().size() + plt::DxfFileEnd.size();
        if (argc > 1 && i == plots - 1) plt::WriteWholeFile(argv[1], {head, d.dxfEntities(), plt::DxfFileEnd});
    }
    const double plotMs = Median(dxfMs);

    std::printf("located details: 220 (20 elevations, 100 beam sections, 50 column, 50 footing), %ld texts a redraw\n",
                textsPerRedraw);
    std::printf("first redraw: %.1f ms (%.1f ms CPU), %.2f x a warm one (goal at most 1.5)\n", firstMs, firstCpuMs,
                firstMs / redrawMs);
    std::printf("warm redraw: %.1f ms (%.1f ms CPU), median of %d, %.0f details/s (goal under 100 ms)\n", redrawMs,
                Median(warmCpu), redraws, 220 / (redrawMs / 1000));
    std::printf("peak memory: %.1f MB before the first redraw, %.1f MB after it, %.1f MB at the end\n", peakBefore,
                peakFirst, PeakMegabytes());
    Goal(firstMs <= 1.5 * redrawMs, "first redraw at most 1.5 x a warm one");
    Goal(redrawMs < 100, "warm redraw under 100 ms");
    std::printf("DXF plot: %.1f ms (items %.1f ms), median of %d, %.0f details/s, %.2f x the redraw (goal at most 2)\n",
                plotMs, Median(itemsMs), plots, 220 / (plotMs / 1000), plotMs / redrawMs);
    std::printf("DXF file: %zu KB, %.2f x the %.0f KB of the release before the filled dots (goal at most 1.2)\n",
                outBytes / 1024, static_cast<double>(outBytes) / EarlierDxfBytes, EarlierDxfBytes / 1024);
    Goal(plotMs <= 2 * redrawMs, "DXF plot at most 2 x the redraw");
    Goal(static_cast<double>(outBytes) <= 1.2 * EarlierDxfBytes, "DXF file at most 1.2 x the earlier one");

    // Opening a sheet of 10,000 details, in a process of its own so that its peak memory is its own.
    QProcess open;
    open.start(QCoreApplication::applicationFilePath(), {"--open", "10000"});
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
    return missed == 0 ? 0 : 1;
}
