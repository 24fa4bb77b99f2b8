// Benchmark of the redraw of located details: a generated sheet of 20 beam elevations, 100 beam sections, 50
// column sections and 50 footing sections redrawn offscreen through RedrawAll and the located-detail redraws,
// then plotted to DXF. The drawing hooks are the ones the program installs at start-up (LoadDrawingTables), the
// vector fonts are compiled from their designs into the program folder, and every detail draws from real data:
// designed beams with bar files, column groups of four shapes in the slab's group file, isolated, combined and
// pile-cap footing groups. Reports details per second; targets: the whole sheet (220 details) in under 100 ms, its
// DXF plot at most twice the redraw. Run: build-rel/tools/velqo-locate-redraw-bench [copy.dxf [redraw.png]]
#include "app/Startup.h"
#include "details/LocatedDetailPlot.h"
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
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir program, project;
    state::Program.Path = program.path().toStdString();
    state::Project.Path = project.path().toStdString();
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
            return 1;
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
    AttributeTable table{};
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
    const std::vector<std::string> names =
        benchfix::WriteBeams({{1, 0}, {4, 1}, {1, 2}, {4, 3}, {2, 2}, {3, 2}, {5, 2}, {6, 2}, {7, 2}, {1, 5}}, true);
    benchfix::WriteColumnGroups();
    benchfix::WriteFootingGroups();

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
    // Columns G1..G4 in turn; footings mostly isolated, every fifth combined and every fifth a pile cap.
    for (int i = 0; i < 50; ++i)
        put(16, 5.0f + (i % 25) * 15, 100.0f - (i / 25) * 14, 8, 8, "G" + std::to_string(i % 4 + 1),
            static_cast<float>(i % 4 + 1));
    for (int i = 0; i < 50; ++i) {
        const int record = i % 5 == 3 ? 2 : i % 5 == 4 ? 3 : 1;
        put(17, 5.0f + (i % 25) * 15, 60.0f - (i / 25) * 14, 8, 8, "F" + std::to_string(record),
            static_cast<float>(record));
    }
    rt::Close(f);

    // Texts are counted on their way to the vector font.
    long texts = 0;
    auto drawText = drw::Hooks().drawShxText;
    drw::Hooks().drawShxText = [&](drw::ShxTextRequest& t) {
        ++texts;
        drawText(t);
    };
    drw::SheetView.sheetSize = SheetSizeData{400, 250, 2, 1, 1, 1, 1};
    drw::SheetView.frame = {1, 1, 399, 249};
    drw::PainterSurface picture(QSize(1600, 1000));
    drw::SetSheetPicture(&picture);
    drw::SheetView.viewport = {0, 0, 1600 * 15.0f, 1000 * 15.0f};
    drw::SheetView.window.sheet = {0, 0, 400, 250};
    drw::SheetView.window.view = drw::SheetView.window.sheet;
    drw::CalcViewScale();
    const int redraws = 5;
    QElapsedTimer t;
    drw::RedrawAll();   // warm: files cached by the system
    t.start();
    for (int i = 0; i < redraws; ++i) drw::RedrawAll();
    const double redrawMs = static_cast<double>(t.nsecsElapsed()) / 1e6 / redraws;
    if (argc > 2) picture.imageRef().save(QString::fromLocal8Bit(argv[2]));
    drw::SetSheetPicture(nullptr);
    const long textsPerRedraw = texts / (redraws + 1);

    // The DXF plot as the plot command runs it: the items onto a fresh device, then the file written in its parts.
    std::size_t outBytes = 0;
    double itemsMs = 0, dxfMs = 0;
    const int plots = 3;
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
        itemsMs += static_cast<double>(t.nsecsElapsed()) / 1e6 / plots;
        const std::string head = plt::DxfFileHead(c, table, plt::ReadDxfDef(), d.dxfStyles());
        plt::WriteWholeFile(state::Project.Path + "/bench.DXF", {head, d.dxfEntities(), plt::DxfFileEnd});
        dxfMs += static_cast<double>(t.nsecsElapsed()) / 1e6 / plots;
        outBytes = head.size() + d.dxfEntities().size() + plt::DxfFileEnd.size();
        if (argc > 1 && i == plots - 1) plt::WriteWholeFile(argv[1], {head, d.dxfEntities(), plt::DxfFileEnd});
    }

    std::printf("located details: 220 (20 elevations, 100 beam sections, 50 column, 50 footing), %ld texts a redraw\n",
                textsPerRedraw);
    std::printf("redraw: %.1f ms, %.0f details/s (target under 100 ms)\n", redrawMs, 220 / (redrawMs / 1000));
    std::printf("DXF plot: %.1f ms (items %.1f ms), %.0f details/s, %.2f x the redraw (target at most 2), %zu KB\n",
                dxfMs, itemsMs, 220 / (dxfMs / 1000), dxfMs / redrawMs, outBytes / 1024);
    return 0;
}
