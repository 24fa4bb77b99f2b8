// General / Title, Text, Notes and North arrow in the open sheet editor: each run from its menu item with the
// mouse on the drawing area (the lists, boxes and the symbol picker answered by the test), then the sheet drawn
// and saved as a screenshot.
#include "tests/forms/mainwindow_support.h"
#include "support/TestHost.h"
#include "tests/forms/walk_sheets.h"

#include "app/forms/MdiQEZ.h"
#include "drawing/DrawingGlobals.h"
#include "sheets/records/SheetRecords.h"
#include "drawing/DisplayList.h"
#include "sheets/records/SheetFiles.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/Transforms.h"
#include "drawing/fonts/Symbols.h"
#include "drawing/forms/SheetPictureWidget.h"
#include "platform/Units.h"
#include "sheets/CommandLoop.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/PointInput.h"
#include "sheets/forms/Graphics.h"
#include "state/Project.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <optional>

using namespace mwt;

// Builds a temporary program folder and project, opens the sheet editor through the main window,
// then places a title block, a text, a note and a north arrow. Queued answers stand in for the
// dialogs, while a driver built before each menu trigger supplies the clicks and must have used up
// its steps when the trigger returns. The items are then read back from the sheet's records,
// counted, and used to frame the view for the screenshot. The queues are shared by the commands,
// so each block loads its own answers before it triggers.
TEST(SheetGeneralItems, TitleBlockTextNoteAndNorthArrowPlacedFromTheMenus)
{
    ProgramFolder program;
    testsupport::TempFolder projects;
    const std::string project = program.makeProject(projects.path(), "S.prj", "", 1, "Sheets");
    program.writeLastProject(projects.path(), "S.prj");
    namespace fs = std::filesystem;
    const fs::path data = fs::path(VELQO_SOURCE_DIR) / "data";
    fs::create_directories(program.path("GENERAL"));
    // Files already in GENERAL are replaced. Symbols is copied without that option, so a file
    // already there would make the copy throw.
    fs::copy(data / "GENERAL", program.path("GENERAL"), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(data / "Symbols", program.path("Symbols"), fs::copy_options::recursive);
    // The vector fonts the build compiled beside the program.
    const fs::path built = fs::path(VELQO_ARTIFACT_DIR) / ".." / "bin" / "DRIVERS";
    // A font that was not built is skipped, so the test still runs without it.
    for (const char* f : {"QEZFONT.SHX", "COMPLEX.SHX", "NASEK1.SHX"})
        if (fs::exists(built / f)) fs::copy_file(built / f, program.path("DRIVERS/" + std::string(f)), fs::copy_options::overwrite_existing);
    // The main window brings the program's own host with it, so it has to exist before the test
    // host is laid over that one.
    auto main = std::make_unique<app::forms::MdiQEZ>();
    main->MenuClick(QStringLiteral("menu0"), 5);
    QApplication::processEvents();
    sheets::forms::Graphics* g = sheets::forms::Graphics::Loaded();
    ASSERT_TRUE(g);
    g->show();
    QApplication::processEvents();

    // The dialogs answer from the test; the point input is the window's.
    TestHost host(TestHost::Covering);
    // A positive entry is the index to pick; zero, or an empty queue, cancels.
    std::deque<int> listAnswers;
    // An empty optional cancels one box and is used up; an exhausted queue cancels every later
    // box.
    std::deque<std::optional<std::string>> textAnswers;
    host.onPickFromPopupList = [&](int16_t& result, int16_t& index, int16_t, const std::vector<std::string>&,
                                         const std::string&) {
        // Cancel is set first, so a list the test did not expect ends instead of picking
        // something.
        result = 27;
        if (listAnswers.empty()) return;
        const int a = listAnswers.front();
        listAnswers.pop_front();
        if (a > 0) {
            index = static_cast<int16_t>(a);
            result = 0;
        }
    };
    host.onInputText = [&](const std::string&, const std::string&, std::string& text, const sheets::InputFormat&) {
        if (textAnswers.empty() || !textAnswers.front()) {
            if (!textAnswers.empty()) textAnswers.pop_front();
            return false;
        }
        text = *textAnswers.front();
        textAnswers.pop_front();
        return true;
    };
    std::deque<std::vector<float>> sizes;
    host.onPickPenColor = [](int16_t, float&, int32_t&) { return false; };
    host.onFieldInput = [&](int16_t& accepted, int16_t&, state::PromptArray&, std::vector<float>& values, state::PromptArray&,
                                  state::PromptArray&, state::PromptArray&) {
        accepted = 0;
        if (sizes.empty()) return;
        // The values are one-based: {1.2, 1.8, 0, 0} fills values[1] to values[4] and leaves
        // values[0] alone. With no sizes queued the dialog counts as refused.
        for (std::size_t i = 0; i < sizes.front().size(); ++i) values[i + 1] = sizes.front()[i];
        sizes.pop_front();
        accepted = 1;
    };
    host.onPickSymbol = [](drawing::fonts::SymbolPickRequest& r) {
        r.name = "NORTH1";
        r.scaleX = r.scaleY = 3;
        r.rotation = 0;
        return true;
    };

    drawing::forms::SheetPictureWidget* picture = g->picture();
    // Turns fractions of the current view into a widget pixel, measured from xmin and ymin. In a
    // view 100 wide and 50 high starting at 0,0, (0.8, 0.1) is the world point 80,5, which then
    // goes through twips to pixels.
    auto at = [&](double fx, double fy) {
        const drawing::WorldRect v = drawing::SheetView.window.view;
        const float x = static_cast<float>(v.xmin + fx * (v.xmax - v.xmin)), y = static_cast<float>(v.ymin + fy * (v.ymax - v.ymin));
        return QPoint(platform::TwipsToPixelsX(drawing::WorldToScreenX(x)), platform::TwipsToPixelsY(drawing::WorldToScreenY(y)));
    };
    // Takes a function rather than a point, so the pixel is worked out from the view in force when
    // the step runs, not when the step list is built.
    auto click = [&](std::function<QPoint()> pf, Qt::MouseButton b = Qt::LeftButton) {
        return [=] {
            const QPoint p = pf();
            QTest::mouseMove(picture, p);
            QTest::mouseClick(picture, b, {}, p);
        };
    };

    // Title: the shipped block, placed at the lower right; the list then cancelled.
    listAnswers = {1, 0};
    {
        // The 1 picks the first list entry before this click; the 0 answers the list when it comes
        // up again.
        sheetwalk::WaitingDriver d({click([&] { return at(0.8, 0.1); })});
        g->menuAction("Menu3_6")->trigger();
        EXPECT_TRUE(d.done());
    }
    // Text: circle on, two leader points, Enter (the right button); the next box cancelled.
    textAnswers = {std::string("B1 30/60"), std::nullopt};
    sizes = {{1.2f, 1.8f, 0, 0}};
    {
        // The right click repeats the second leader point, so the pointer does not move between
        // that point and Enter.
        sheetwalk::WaitingDriver d({[&] { g->toolButton(20)->click(); }, [&] { g->toolButton(38)->click(); }, click([&] { return at(0.3, 0.4); }), click([&] { return at(0.4, 0.55); }),
                                    click([&] { return at(0.4, 0.55); }, Qt::RightButton)});
        g->menuAction("Menu3_2")->trigger();
        EXPECT_TRUE(d.done());
    }
    // Notes: the general folder, the shipped note, one place, then Escape and the list cancelled.
    listAnswers = {2, 1, 0};
    // Three values here, so values[1] to values[3] are filled and the rest keep what the command
    // put there.
    sizes = {{0.6f, 0.9f, 0}};
    {
        sheetwalk::WaitingDriver d({[&] { g->toolButton(20)->click(); }, click([&] { return at(0.05, 0.9); }), [&] { QTest::keyClick(picture, Qt::Key_Escape); }});
        g->menuAction("Menu3_3")->trigger();
        EXPECT_TRUE(d.done());
    }
    // North arrow at the upper right.
    {
        // The symbol, its scale and its rotation come from onPickSymbol, which leaves the position
        // as the one step to drive.
        sheetwalk::WaitingDriver d({click([&] { return at(0.9, 0.85); })});
        g->menuAction("Menu3_5")->trigger();
        EXPECT_TRUE(d.done());
    }
    // Each command must have ended by itself before the records are read.
    EXPECT_EQ(sheets::Editor.commandActive, 0);

    std::map<int, int> kinds;
    // Starts inside out, so the first point taken sets all four sides: 5,7 gives 5,7,5,7.
    drawing::WorldRect box{1e9f, 1e9f, -1e9f, -1e9f};
    auto take = [&box](float x, float y) {
        box = {std::min(box.xmin, x), std::min(box.ymin, y), std::max(box.xmax, x), std::max(box.ymax, y)};
    };
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(state::Project.SheetName)) {
        if (!it.isLive()) continue;
        ++kinds[it.kind];
        // The kinds keep their points in different slots: 1 and 3 for a title block, 1 for a north
        // arrow, 1 and 6 for a text, 6 for a note.
        if (it.kind == sheets::records::KindTitleBlock || it.kind == sheets::records::KindNorthArrow) take(it.x[1], it.y[1]);
        if (it.kind == sheets::records::KindTitleBlock) take(it.x[3], it.y[3]);
        if (it.kind == sheets::records::KindText || it.kind == sheets::records::KindNote) take(it.x[6], it.y[6]);
        if (it.kind == sheets::records::KindText) take(it.x[1], it.y[1]);
    }
    // A kind that was never stored reads as 0 here, and an item placed twice as 2, so both fail.
    EXPECT_EQ(kinds[sheets::records::KindTitleBlock], 1);
    EXPECT_EQ(kinds[sheets::records::KindText], 1);
    EXPECT_EQ(kinds[sheets::records::KindNote], 1);
    EXPECT_EQ(kinds[sheets::records::KindNorthArrow], 1);

    for (int row : {3, 7, 10, 11}) drawing::Drawing.attributes[static_cast<std::size_t>(row)][1] = 1;
    // The view round what was placed.
    drawing::SheetView.window.view = {box.xmin - 8, box.ymin - 8, box.xmax + 12, box.ymax + 12};
    // Has to follow the change of view and come before the redraw, which would otherwise use the
    // scale of the old view.
    drawing::CalcViewScale();
    std::string sheetPath;
    sheets::records::SaveSheetWindow(state::Project.SheetName, sheetPath);   // as a zoom keeps it
    drawing::ClearDrawingArea(sheets::Editor.picture);
    sheets::redraw::RedrawAll(sheets::Editor.picture);
    QApplication::processEvents();
    QDir().mkpath(VELQO_ARTIFACT_DIR);
    const QImage shot = g->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/sheet_general_items.png"));

    g->close();
    main->close();
    QApplication::processEvents();
    // Processing events does not by itself guarantee that deferred deletions run, so they are
    // flushed here while the temporary folders still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
