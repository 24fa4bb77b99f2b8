// The sheet redraw: its order of classes, draw flags and stop request, the item renderers, the display list it
// leaves behind, and the sheet window in record 1 of the sheet file.
#include "drawing_test_support.h"
#include "fonts_test_support.h"
#include "support/TestHost.h"

#include "drawing/AttributeRows.h"
#include "drawing/fonts/Symbols.h"
#include "sheets/records/SheetFiles.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/Primitives.h"
#include "drawing/SheetPictureSurface.h"
#include "platform/Errors.h"
#include "state/Project.h"

#include <functional>
#include <stdexcept>
#include <utility>

using namespace drawing;
using namespace sheets::records;
using namespace sheets::redraw;
using Op = RecordingSurface::Op;

// The sheet picture of the redraw tests: it records like any, and adds to a trace each placed symbol it is handed
// (each symbol file holds one line from its base point, which lands on the item's insertion point) and each
// located detail's outline (two points from x 60 to 70, at the height of its kind's number) where the other
// classes leave theirs, so the order of all of them shows.
struct TracingPicture : RecordingSurface {
    std::vector<std::string>* trace = nullptr;
    std::vector<std::pair<PointW, std::string>> symbolsAt;   // insertion point, name
    std::function<void()> onSymbol;
    void polyline(const std::vector<PointW>& points) override
    {
        RecordingSurface::polyline(points);
        if (!trace || points.size() != 2) return;
        for (const auto& [at, name] : symbolsAt)
            if (points[0].x == at.x && points[0].y == at.y) {
                trace->push_back("symbol " + name);
                if (onSymbol) onSymbol();
            }
        if (points[0].x == 60 && points[1].x == 70 && points[0].y == points[1].y)
            trace->push_back("outline " + std::to_string(static_cast<int>(points[0].y)));
    }
};

class RedrawTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // These tests look at the tracing picture (it stands for the fixture's recorder, which it hides).
        sheets::Editor.picture = &recorder;
        recorder.trace = &trace;
        recorder.symbolsAt = {{{40, 10}, "SYM"}, {{50, 40}, "NORTH"}};
        drawing::SheetView.frame = {2, 3, 98, 47};
        DrawingHooks& h = Hooks();
        h.drawShxText = [this](ShxTextRequest& t) { trace.push_back("text " + t.text); };
        // The symbol library: NORTH and SYM, each a line of 1 cm up from its base point (no NORTH2).
        WriteLineSymbol("NORTH");
        WriteLineSymbol("SYM");
    }
    // One item of each located kind, outlined by two points at the height of its kind's number. The main rib's
    // item belongs to another slab: it is drawn only because the redraw asks for all slabs.
    static std::vector<SheetItemRecord> LocatedItems()
    {
        std::vector<SheetItemRecord> items;
        for (int16_t kind : {KindBeamElevation, KindBeamSection, KindMainRibSection, KindColumnSection, KindFootingSection}) {
            items.push_back(Item(kind, {{60, static_cast<double>(kind)}, {70, static_cast<double>(kind)}}, 4));
            items.back().name2 = "OTHER SLAB";
        }
        return items;
    }
    static SheetItemRecord Symbol()
    {
        SheetItemRecord symbol = Item(KindSymbol, {{40, 10}}, 6);
        symbol.name1 = "SYM";
        symbol.value[1] = symbol.value[2] = 1;   // its own size
        return symbol;
    }
    std::vector<std::string> trace;
    TracingPicture recorder;
};

TEST_F(RedrawTest, DrawsBorderFrameAndClassesInOrder)
{
    SheetItemRecord image = Item(KindImage, {{10, 10}, {20, 20}}, 5, 1);
    SheetItemRecord text = Item(KindText, {{30, 30}, {35, 30}});
    text.name1 = "HELLO";
    text.x[6] = 30;
    text.y[6] = 30;
    text.x[7] = 3;       // three characters shown
    text.value[1] = text.value[2] = 0.5f;
    SheetItemRecord arrow1 = Item(KindNorthArrow, {{50, 40}});
    arrow1.name1 = "NORTH";
    SheetItemRecord arrow2 = arrow1;
    arrow2.name1 = "NORTH2";
    std::vector<SheetItemRecord> items = {text, arrow1, image, arrow2, Symbol()};
    for (const SheetItemRecord& located : LocatedItems()) items.push_back(located);
    WriteSheet(items);
    const float keepElevationOutline = drawing::Drawing.attributes[drawing::AttrRow::ElevationOutline][1];
    drawing::Drawing.attributes[drawing::AttrRow::ElevationOutline][1] = 1;

    RedrawAll(sheets::Editor.picture);
    drawing::Drawing.attributes[drawing::AttrRow::ElevationOutline][1] = keepElevationOutline;
    EXPECT_EQ(drawing::Redraw.state, drawing::RedrawPhase::Idle);
    EXPECT_FALSE(IsDisplayListRecording());
    const std::vector<std::string> expected = {"outline 10", "outline 11", "outline 14", "outline 16", "outline 17",
                                               "symbol SYM", "text HEL", "symbol NORTH"};
    EXPECT_EQ(trace, expected);   // only the first north arrow

    // The located details' outlines (two points each) come after the frame and before the image.
    std::vector<RecordingSurface::Call> calls = recorder.drawCalls();
    ASSERT_GE(calls.size(), 7u);
    for (std::size_t i = 2; i < 7; ++i) {
        EXPECT_EQ(calls[i].points.size(), 2u) << i;
        EXPECT_DOUBLE_EQ(calls[i].points[1].x, 70) << i;
    }
    calls.erase(calls.begin() + 2, calls.begin() + 7);

    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].pen.number, 7);   // the sheet border
    EXPECT_EQ(calls[0].points.size(), 5u);
    EXPECT_DOUBLE_EQ(calls[0].points[2].x, 100);
    EXPECT_EQ(calls[1].pen.number, 1);   // the frame
    EXPECT_DOUBLE_EQ(calls[1].points[0].x, 2);
    EXPECT_DOUBLE_EQ(calls[1].points[2].y, 47);
    EXPECT_EQ(calls[2].pen.number, 5);   // the image before the symbol and the text outline
    ASSERT_GE(calls.size(), 5u);
    ASSERT_EQ(calls[3].points.size(), 2u);   // SYM's line, 1 cm up from its insertion point
    EXPECT_DOUBLE_EQ(calls[3].points[1].x, 40);
    EXPECT_DOUBLE_EQ(calls[3].points[1].y, 11);
    EXPECT_FLOAT_EQ(calls[4].pen.widthMm, 0.1f);

    // Everything drawn is in the display list: 5 + 5 + 5 * 2 + 2 + 2 vertices, and 2 for each symbol's line.
    KeepDisplayList();   // as the editor's close writes it
    const int f = platform::FreeFile();
    platform::OpenRandom(f, state::Project.Path + "/DRAW.DAT", DisplayListRecordLength);
    EXPECT_EQ(DecodeDisplayListRecord(platform::GetRecord(f, 1)).count, 24 + 2 * 2);
    platform::Close(f);
}

TEST_F(RedrawTest, DrawFlagsOffLeaveOnlyFrameTitlesAndDetails)
{
    for (int row : {7, 8, 9, 10, 11}) drawing::Drawing.attributes[row][1] = 0;
    SheetItemRecord text = Item(KindText, {{30, 30}, {35, 30}});
    text.name1 = "X";
    text.x[7] = 1;
    std::vector<SheetItemRecord> items = {Item(KindImage, {{10, 10}, {20, 20}}, 5, 1), text, Symbol()};
    for (const SheetItemRecord& located : LocatedItems()) items.push_back(located);
    WriteSheet(items);
    const float keepElevationOutline = drawing::Drawing.attributes[drawing::AttrRow::ElevationOutline][1];
    drawing::Drawing.attributes[drawing::AttrRow::ElevationOutline][1] = 1;
    RedrawAll(sheets::Editor.picture);
    drawing::Drawing.attributes[drawing::AttrRow::ElevationOutline][1] = keepElevationOutline;
    const std::vector<std::string> expected = {"outline 10", "outline 11", "outline 14", "outline 16", "outline 17"};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(recorder.drawCalls().size(), 2u + 5u);   // border, frame and the five outlines
    for (int row : {7, 8, 9, 10, 11}) drawing::Drawing.attributes[row][1] = 1;
}

TEST_F(RedrawTest, StopRequestLeavesLaterClassesUndrawn)
{
    recorder.onSymbol = [] { drawing::Redraw.stopRequest = 2; };   // the stop key pressed while symbols draw
    SheetItemRecord text = Item(KindText, {{30, 30}, {35, 30}});
    text.name1 = "X";
    text.x[7] = 1;
    text.value[1] = text.value[2] = 1;
    WriteSheet({text, Symbol()});
    RedrawAll(sheets::Editor.picture);
    EXPECT_EQ(trace.back(), "symbol SYM");
    EXPECT_EQ(drawing::Redraw.state, drawing::RedrawPhase::Idle);
    EXPECT_FALSE(IsDisplayListRecording());
    KeepDisplayList();
    EXPECT_TRUE(platform::FileExists(state::Project.Path + "/DRAW.DAT"));
}

// A renderer that fails does not leave the editor believing a redraw still runs.
TEST_F(RedrawTest, FailingRendererStillEndsTheRedraw)
{
    // A column whose slab cannot be looked up: the slabs' file cannot be read.
    SheetItemRecord column = Item(KindColumnSection, {{60, 20}, {70, 20}}, 4);
    column.name1 = "C1";
    column.name2 = "S1";
    WriteSheet({column});
    ASSERT_TRUE(platform::WriteFileAtomic(state::Project.Path + "/CIELS.DAT", std::string(200, ' ')));
    testsupport::UnreadableFile unreadable(state::Project.Path + "/CIELS.DAT");
    EXPECT_THROW(RedrawAll(sheets::Editor.picture), platform::RuntimeError);
    EXPECT_EQ(drawing::Redraw.state, drawing::RedrawPhase::Idle);
    EXPECT_FALSE(IsDisplayListRecording());
    // The list is closed and holds what was drawn before the failure (border, frame and the column's outline).
    KeepDisplayList();
    const int f = platform::FreeFile();
    platform::OpenRandom(f, state::Project.Path + "/DRAW.DAT", DisplayListRecordLength);
    EXPECT_EQ(DecodeDisplayListRecord(platform::GetRecord(f, 1)).count, 12);
    platform::Close(f);
}

TEST_F(RedrawTest, ImageItemsBySubtype)
{
    std::vector<PointW> many;
    for (int i = 0; i < 75; ++i) many.push_back({i * 0.5, 1});
    SheetItemRecord longLine = Item(KindImage, many, 2, 2);
    longLine.pointCount = 75;   // more than a record holds
    SheetItemRecord empty = Item(KindImage, {}, 2, 1);
    SheetItemRecord circle = Item(KindImage, {{3, 0}, {40, 20}}, 2, 3);
    SheetItemRecord arc = Item(KindImage, {{10, 0}, {0, 10}, {-10, 0}}, 2, 5);
    SheetItemRecord point = Item(KindImage, {{7, 8}}, 2, 6);
    SheetItemRecord unknown = Item(KindImage, {{1, 1}, {2, 2}}, 2, 7);
    SheetItemRecord dead = Item(KindImage, {{1, 1}, {2, 2}}, 2, 1);
    dead.flag = '0';
    WriteSheet({longLine, empty, circle, arc, point, unknown, dead});
    RedrawImageItems(sheets::Editor.picture);
    const auto calls = recorder.drawCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].points.size(), 70u);
    EXPECT_EQ(calls[1].op, Op::Circle);
    EXPECT_DOUBLE_EQ(calls[1].radius, 3);
    EXPECT_DOUBLE_EQ(calls[1].points[0].x, 40);
    EXPECT_EQ(calls[2].op, Op::Polyline);
    EXPECT_EQ(calls[2].points.size(), 31u);
    EXPECT_EQ(calls[3].op, Op::Pixel);
}

TEST_F(RedrawTest, TextCircleGoesLeftForTheRightToLeftFont)
{
    SheetItemRecord text = Item(KindText, {{0, 0}, {1, 0}});
    text.name1 = "ABCD";
    text.x[6] = 10;
    text.y[6] = 10;
    text.x[7] = 4;
    text.value[1] = 0.5f;   // character width
    text.value[2] = 1;      // height
    text.lastValue = 1;     // circle wanted
    SheetItemRecord rtl = text;
    rtl.x[8] = 2;   // the slot that holds the right-to-left font here
    const std::array<std::string, 16> fonts = drawing::Fonts.slotNames;
    drawing::Fonts.slotNames[1] = "QEZFONT";
    drawing::Fonts.slotNames[2] = "NASEK1";
    SheetItemRecord none = text;
    none.x[7] = 0;          // no characters: outline only
    none.lastValue = 0;
    WriteSheet({text, rtl, none});
    RedrawTextItems(sheets::Editor.picture);
    drawing::Fonts.slotNames = fonts;
    std::vector<RecordingSurface::Call> circles;
    for (const auto& c : recorder.drawCalls())
        if (c.op == Op::Circle) circles.push_back(c);
    ASSERT_EQ(circles.size(), 2u);
    // Box from (9.75, 9.5) to (12.25, 11.5): centre (11, 10.5), radius the whole diagonal.
    EXPECT_NEAR(circles[0].points[0].x, 11, 1e-5);
    EXPECT_NEAR(circles[0].points[0].y, 10.5, 1e-5);
    EXPECT_NEAR(circles[0].radius, std::hypot(2.5, 2.0), 1e-5);
    EXPECT_NEAR(circles[1].points[0].x, 9, 1e-5);   // to the left of the insertion point
    EXPECT_EQ(trace, (std::vector<std::string>{"text ABCD", "text ABCD"}));
}

// Drawn with the shipped fonts, a circled text's strokes and its circle stand on the same side of the insertion
// point, wherever the right-to-left font stands: slot 1 holding it and slot 2 a left-to-right font.
TEST_F(RedrawTest, ACircledTextsStrokesAndCircleStandOnTheSameSide)
{
    fonttest::InstallShippedFonts();
    drawing::fonts::ResetFontCaches();
    ASSERT_TRUE(drawing::fonts::LoadVectorFonts());
    drawing::fonts::InstallDrawingHooks();
    drawing::Fonts.slotNames[1] = "NASEK1";
    drawing::Fonts.slotNames[2] = "QEZFONT";
    for (const int16_t slot : {int16_t{1}, int16_t{2}}) {
        SCOPED_TRACE(slot);
        SheetItemRecord text = Item(KindText, {{0, 0}, {1, 0}});
        text.name1 = "ABCD";
        text.x[6] = 10;
        text.y[6] = 10;
        text.x[7] = 4;
        text.x[8] = slot;
        text.value[1] = 0.5f;
        text.value[2] = 1;
        text.lastValue = 1;
        WriteSheet({text});
        recorder.reset();
        RedrawTextItems(sheets::Editor.picture);
        double sum = 0;
        int points = 0;
        std::optional<double> centre;
        for (const auto& c : recorder.calls()) {
            if (c.op == Op::Circle) centre = c.points[0].x;
            if (c.op == Op::MoveTo || c.op == Op::LineTo) {
                sum += c.points.front().x;
                ++points;
            }
        }
        ASSERT_GT(points, 0);
        ASSERT_TRUE(centre);
        const double strokes = sum / points;
        EXPECT_EQ(strokes < 10, slot == 1) << strokes;
        EXPECT_EQ(*centre < 10, slot == 1) << *centre;
    }
    drawing::fonts::ShutDownVectorFonts();
    drawing::fonts::ResetFontCaches();
}

TEST_F(RedrawTest, RefreshModesClearRedrawAndForgetTheBitmap)
{
    WriteSheet({});
    drawing::Redraw.refresh = drawing::RefreshRequest::Clear;
    RefreshDrawing(sheets::Editor.picture);
    EXPECT_EQ(recorder.calls().front().op, Op::Clear);
    EXPECT_TRUE(recorder.drawCalls().empty());
    drawing::Redraw.refresh = drawing::RefreshRequest::RedrawAll;
    RefreshDrawing(sheets::Editor.picture);
    EXPECT_EQ(recorder.drawCalls().size(), 2u);
    EXPECT_EQ(drawing::Redraw.refresh, drawing::RefreshRequest::RedrawAll);   // left for the caller to reset
    platform::WriteFileAtomic(state::Project.Path + "/DRAW.BMP", "x");
    std::string datBefore;
    KeepDisplayList();
    platform::ReadWholeFile(state::Project.Path + "/DRAW.DAT", datBefore);
    int zooms = 0;
    TestHost host;
    host.onZoomAndRedraw = [&](int16_t mode, int16_t&) { zooms += mode; };
    drawing::Redraw.refresh = drawing::RefreshRequest::ZoomWindow;
    RefreshDrawing(sheets::Editor.picture);
    EXPECT_EQ(zooms, 1);
    EXPECT_FALSE(platform::FileExists(state::Project.Path + "/DRAW.BMP"));
    std::string datAfter;
    platform::ReadWholeFile(state::Project.Path + "/DRAW.DAT", datAfter);
    EXPECT_EQ(datBefore, datAfter);
    drawing::Redraw.refresh = drawing::RefreshRequest::None;
}

TEST_F(DrawingTest, SheetFileOpenersAndWindows)
{
    int f = 0, len = 0;
    std::string name = "  Plan A  ", path;
    EXPECT_EQ(OpenSheetFile(f, state::Project.Path, name, path, len), 0);
    EXPECT_EQ(name, "Plan A");
    EXPECT_EQ(path, state::Project.Path + "/Plan A.Sht");
    EXPECT_EQ(len, 847);
    const int first = f;
    name = "";
    OpenSheetFile(f, state::Project.Path, name, path, len);   // the same number: the first file is closed
    EXPECT_EQ(f, first);
    EXPECT_EQ(name, "Sheet1");
    EXPECT_TRUE(platform::FileExists(state::Project.Path + "/Sheet1.Sht"));
    platform::Close(f);
    name = "../outside";
    f = 0;
    EXPECT_THROW(OpenSheetFile(f, state::Project.Path, name, path, len), platform::RuntimeError);
    EXPECT_FALSE(platform::FileExists(state::Project.Path + "/../outside.Sht"));

    name = "New";
    LoadSheetWindow(name, path);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.sheet.xmax, 60);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.ymax, 40);
    drawing::SheetView.window.view = {5, 6, 7, 8};
    SaveSheetWindow(name, path);
    EXPECT_EQ(platform::FileLen(path), 847);
    drawing::SheetView.window = {};
    LoadSheetWindow(name, path);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.sheet.xmax, 60);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.xmin, 5);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.ymax, 8);

    drawing::SheetView.sheetSize = {0, 0, 0, 2, 3, 4, 5};
    SetSheetDefaults();
    EXPECT_FLOAT_EQ(drawing::SheetView.sheetSize.length, 200);
    EXPECT_FLOAT_EQ(drawing::SheetView.sheetSize.width, 100);
    EXPECT_FLOAT_EQ(drawing::SheetView.frame.left, 2);
    EXPECT_FLOAT_EQ(drawing::SheetView.frame.right, 197);
    EXPECT_FLOAT_EQ(drawing::SheetView.frame.top, 96);
    EXPECT_FLOAT_EQ(drawing::SheetView.frame.bottom, 5);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.xmax, 200);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.sheet.ymax, 100);
}

// A text the kernel draws in a context goes to the context's own surface (a plot's writes it as its output wants
// it), never to another picture; on the editor's listed picture, or with no surface, the vector-text module strokes
// it onto that surface and lists it. A request handed straight to the module keeps the surface it names.
TEST_F(DrawingTest, KernelTextsReachOnlyTheSurfaceTheyAreHanded)
{
    struct Case {
        const char* what;
        bool listed;       // the context is the editor's listed picture
        bool hasSurface;   // the context has a surface
        bool toSurface;    // the surface's own vectorText gets it
    };
    const std::vector<Case> cases = {
        {"on a plot's surface", false, true, true},
        {"on the editor's picture", true, true, false},
        {"with no surface", false, false, false},
    };
    for (const Case& c : cases) {
        RecordingSurface target, other;
        sheets::Editor.picture = &other;   // another picture open meanwhile
        int toModule = 0;
        DrawSurface* strokedOn = nullptr;
        bool listed = false;
        Hooks().drawShxText = [&](ShxTextRequest& r) {
            ++toModule;
            strokedOn = r.surface;
            listed = r.listed;
        };
        DrawContext on;
        on.surface = c.hasSurface ? &target : nullptr;
        on.listed = c.listed;
        ShxTextRequest t;
        t.text = "AB";
        t.height = t.width = 1;
        DrawKernelText(on, t);
        const bool written = !target.calls().empty() && target.calls().back().op == RecordingSurface::Op::VectorText;
        EXPECT_EQ(written, c.toSurface) << c.what;
        EXPECT_EQ(toModule, c.toSurface ? 0 : 1) << c.what;
        if (!c.toSurface) {
            EXPECT_EQ(strokedOn, c.hasSurface ? &target : nullptr) << c.what;
            EXPECT_TRUE(listed) << c.what;
        }
        EXPECT_TRUE(other.calls().empty()) << c.what;
        sheets::Editor.picture = &recorder;
    }
    // Without a context the request goes to the module with the surface it names, not listed.
    RecordingSurface own;
    DrawSurface* strokedOn = nullptr;
    bool listed = true;
    Hooks().drawShxText = [&](ShxTextRequest& r) {
        strokedOn = r.surface;
        listed = r.listed;
    };
    ShxTextRequest t;
    t.text = "AB";
    t.height = t.width = 1;
    t.surface = &own;
    DrawKernelText(t);
    EXPECT_EQ(strokedOn, &own);
    EXPECT_FALSE(listed);
}

// The editor's picture is handed to what draws on it, never looked up: each drawing of the editor's own (the
// screen-unit primitives, a detail's line through the editor's picture, clearing, the full redraw, a redraw of one
// kind, the replay of the list) draws on the picture it is handed and on no other, whatever picture the editor's
// session holds meanwhile; handed none, it draws nowhere.
TEST_F(DrawingTest, EditorDrawingsReachOnlyThePictureTheyAreHanded)
{
    WriteSheet({Item(KindImage, {{10, 10}, {20, 20}}, 5, 1)});
    struct Case {
        const char* what;
        std::function<void(DrawSurface*)> draw;
    };
    const std::vector<Case> cases = {
        {"a marker",
         [](DrawSurface* s) {
             int32_t pen = 3;
             float width = 0.2f;
             DrawPointMarker(s, 1500, 1500, 0, 1, pen, width, 1, 0);
         }},
        {"a rubber band in screen units",
         [](DrawSurface* s) {
             int32_t pen = 3;
             DrawPolylineScreen(s, {{15, 15}, {300, 200}}, pen, 1, 1);
         }},
        {"a screen point",
         [](DrawSurface* s) {
             int32_t pen = 3;
             DrawPointScreen(s, 0.2f, pen, 1, 0, 150, 150);
         }},
        {"a detail's line on the editor's picture",
         [](DrawSurface* s) {
             SheetPictureSurface detail(s);
             detail.polyline({{1, 1}, {2, 2}});
         }},
        {"clearing the picture", [](DrawSurface* s) { ClearDrawingArea(s); }},
        {"the full redraw", [](DrawSurface* s) { RedrawAll(s); }},
        {"the redraw of the images", [](DrawSurface* s) { RedrawImageItems(s); }},
        {"the replay of the last redraw",
         [](DrawSurface* s) {
             RedrawAll(nullptr);   // the list of a redraw that drew nowhere
             ReplayDisplayList(s);
         }},
    };
    for (const Case& c : cases) {
        RecordingSurface handed, other;
        sheets::Editor.picture = &other;
        recorder.reset();
        c.draw(&handed);
        EXPECT_FALSE(handed.calls().empty()) << c.what;
        EXPECT_TRUE(other.calls().empty()) << c.what;
        EXPECT_TRUE(recorder.calls().empty()) << c.what;
        c.draw(nullptr);
        EXPECT_TRUE(other.calls().empty()) << c.what << ", handed no picture";
        EXPECT_TRUE(recorder.calls().empty()) << c.what << ", handed no picture";
        sheets::Editor.picture = &recorder;
    }
}
