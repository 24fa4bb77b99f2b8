// Benchmark of the sheet editor's point input: one pointer move while a command waits with a rubber band
// (erase the band, take and convert the pointer, compute the read-out, draw the band again) against one full
// redraw of a sheet of about 5,000 items on the same 1200 x 800 picture. The target is a move under 1 % of a
// redraw. Run: build/tools/velqo-sheet-bench [items]
#include "drawing/DefaultAttributes.h"
#include "drawing/DisplayList.h"
#include "sheets/records/SheetFiles.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/PainterSurface.h"
#include "sheets/EditorState.h"
#include "sheets/records/SheetRecords.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/Transforms.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Units.h"
#include "drawing/Pens.h"
#include "state/Program.h"
#include "state/Project.h"
#include "sheets/PointInput.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Draws the band on the picture exactly as the editor window does.
struct PictureView : sheets::PointInputView {
    // Held by reference, so the surface must outlive the view.
    drawing::PainterSurface& s;
    explicit PictureView(drawing::PainterSurface& surface) : s(surface) {}
    void drawBand(int mode, float ax, float ay, float x, float y) override
    {
        // NotXor with black inverts each pixel it touches, so drawing the same band a second time
        // puts the picture back. Erasing is therefore the same call with the same points; another
        // colour or mode would leave traces.
        drawing::Pen pen;
        pen.number = 7;
        pen.color = platform::RGB(0, 0, 0);
        pen.mode = drawing::RasterMode::NotXor;
        s.setPen(pen);
        // The band runs from the anchor (ax, ay) to the pointer (x, y). The rectangle repeats its
        // first corner to close. The circle has the anchor as its centre and passes through the
        // pointer: an offset of 3 and 4 gives radius 5, and 0.001 keeps the radius above zero when
        // the pointer is on the anchor. Any other mode draws nothing.
        if (mode == 1) s.polylineScreen({{ax, ay}, {x, y}});
        else if (mode == 2) s.polylineScreen({{ax, ay}, {ax, y}, {x, y}, {x, ay}, {ax, ay}});
        else if (mode == 3) s.circleScreen({ax, ay}, std::max(0.001, static_cast<double>(std::hypot(x - ax, y - ay))), false);
    }
    // The cursor calls are empty, so the time of a move holds no cursor drawing.
    void trackCursor(int, float, float) override {}
    void hideCursor() override {}
    void showReadout(const sheets::Readout& r) override { last = r.length; }
    std::string last;
};

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int items = argc > 1 ? std::atoi(argv[1]) : 5000;
    QTemporaryDir program, project;
    state::Program.Path = program.path().toStdString();
    state::Project.Path = project.path().toStdString();
    state::Project.SheetName = "Sheet1";
    platform::MakeFolder(state::Program.Path + "/GENERAL");
    platform::SetTwipsPerPixel(15, 15);
    drawing::EnsureDrawingDefaults(state::Program.Path + "/GENERAL");
    for (int row : {7, 8, 9, 10, 11}) drawing::Drawing.attributes[row][1] = 1;

    // A 400 x 250 cm sheet with lines, polylines, circles, arcs and points spread over it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> X(0, 400), Y(0, 250), R(0.5f, 8);
    const int f = platform::FreeFile();
    platform::OpenRandom(f, state::Project.Path + "/Sheet1.Sht", sheets::records::SheetItemRecordLength);
    // Record 1 stays blank and the items start at record 2, hence i + 2 below.
    platform::PutRecord(f, 1, platform::Record(sheets::records::SheetItemRecordLength));
    for (int i = 0; i < items; ++i) {
        sheets::records::SheetItemRecord it;
        it.flag = '1';
        it.kind = sheets::records::KindImage;
        it.pen = 1 + i % 12;
        it.width = 0.25f;
        it.lineType = 1;
        const int shape = i % 4;
        it.subtype = shape == 0 ? 1 : shape == 1 ? 3 : shape == 2 ? 5 : 6;
        if (shape == 0) {
            // Points are stored from index 1, not 0.
            it.pointCount = 6;
            for (int p = 1; p <= 6; ++p) {
                it.x[p] = X(rng);
                it.y[p] = Y(rng);
            }
        } else if (shape == 1) {
            // A circle keeps its radius in x[1] and its centre in the second point.
            it.x[1] = R(rng);
            it.x[2] = X(rng);
            it.y[2] = Y(rng);
        } else if (shape == 2) {
            // Three points on one circle at 0, 1.2 and 2.4 radians. Centre (100, 50) with radius 5
            // gives about (105, 50), (101.8, 54.7) and (96.3, 53.4).
            const float cx = X(rng), cy = Y(rng), r = R(rng);
            for (int p = 0; p < 3; ++p) {
                it.x[p + 1] = cx + r * std::cos(p * 1.2f);
                it.y[p + 1] = cy + r * std::sin(p * 1.2f);
            }
        } else {
            it.x[1] = X(rng);
            it.y[1] = Y(rng);
        }
        platform::Record rec(sheets::records::SheetItemRecordLength);
        sheets::records::EncodeSheetItem(it, rec);
        platform::PutRecord(f, i + 2, rec);
    }
    platform::Close(f);

    drawing::PainterSurface picture(QSize(1200, 800));
    sheets::Editor.picture = &picture;
    // In twips, at 15 to the pixel: 18000 x 12000.
    drawing::SheetView.viewport = {0, 0, 1200 * 15.0f, 800 * 15.0f};
    drawing::SheetView.window.sheet = {0, 0, 400, 250};
    drawing::SheetView.window.view = drawing::SheetView.window.sheet;
    drawing::CalcViewScale();
    drawing::SheetView.sheetSize.length = 400;
    drawing::SheetView.sheetSize.width = 250;
    sheets::records::SetSheetDefaults();

    const int redraws = 5;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < redraws; ++i) {
        drawing::ClearDrawingArea(sheets::Editor.picture);
        sheets::redraw::RedrawAll(sheets::Editor.picture);
    }
    const double redrawMs = t.nsecsElapsed() / 1e6 / redraws;

    PictureView view(picture);
    // The core works through a pointer to the view, so the view is declared first and destroyed
    // last.
    sheets::PointInputCore core(&view);
    auto q = sheets::PointRequest::at(200, 125).band(sheets::LineBand);
    // The pointer starts on the anchor, so the band begins with no length.
    core.start(q, drawing::WorldToScreenX(200), drawing::WorldToScreenY(125));
    const int moves = 20000;
    t.restart();
    for (int i = 0; i < moves; ++i) {
        sheets::InputEvent e;
        e.kind = sheets::EvMove;
        // The pointer stays within 1500 to 16499 across and 1500 to 10499 down, inside the
        // viewport. Successive moves differ by at least 37 twips, over two pixels, so none repeats
        // the position before it.
        e.pointerX = static_cast<float>(1500 + (i * 37) % 15000);
        e.pointerY = static_cast<float>(1500 + (i * 53) % 9000);
        core.handle(e);
    }
    const double moveMs = t.nsecsElapsed() / 1e6 / moves;
    std::printf("items %d\nfull redraw   %10.3f ms\npointer move  %10.4f ms\nmove / redraw %10.4f %%  (target below 1 %%)\n",
                items, redrawMs, moveMs, 100.0 * moveMs / redrawMs);
    // The picture is local to main, so the global pointer is cleared before it goes.
    sheets::Editor.picture = nullptr;
    // The target is only printed: a missed one still exits with 0.
    return 0;
}
