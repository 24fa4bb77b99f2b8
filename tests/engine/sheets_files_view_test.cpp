// The sheet item file rules (append position, record 1 kept, no stale fields in a new item), the settings
// files PROJSET.DAT and Snap.DAT from hand-made fixtures, and the view window: zoom window, dynamic zoom and
// find frame against hand-worked windows.
#include "sheets_test_support.h"

#include "drawing/GraphicsServices.h"
#include "platform/Text.h"

#include <cmath>
#include <limits>
#include <set>
#include "sheets/redraw/SheetRedraw.h"
#include "sheets/EditorSettings.h"
#include "sheets/records/SheetItemFile.h"
#include "sheets/View.h"
#include "state/Project.h"
#include "state/Prompts.h"

using drawing::ProjSet;

using namespace sheets;
using namespace sheets::records;

class SheetFilesTest : public SheetsTest {};

TEST_F(SheetFilesTest, AppendPositionFollowsTheFileLength)
{
    struct Case {
        long long length;
        long record;
    };
    const Case cases[] = {{0, 2}, {847, 2}, {2 * 847, 3}, {5 * 847, 6}, {5 * 847 + 400, 6}, {5 * 847 + 500, 6}};
    for (const Case& c : cases) EXPECT_EQ(AppendPosition(c.length), c.record) << c.length;
}

// A kill during an item append leaves part of a record at the end. Only whole records are items: a tail of half a
// record and one byte past (424 of 847), or all but one byte, is not counted by any reader, an append goes over it,
// and the next write of the file cuts it off.
TEST_F(SheetFilesTest, APartialRecordAtTheEndIsNoItemAndIsCutByTheNextWrite)
{
    SaveWindows(0, 0, 100, 50);
    {
        SheetItemFile f;
        for (int k = 0; k < 2; ++k) {
            NewSheetItem();
            SheetItem.kind = sheets::records::KindText;
            f.append();
        }
    }
    const std::string whole = project.read("Sheet1.Sht");
    ASSERT_EQ(whole.size(), 3u * 847u);
    struct Case {
        std::size_t tail;
        const char* write;
    };
    const Case cases[] = {{424, "append"}, {424, "set live"}, {846, "append"}, {846, "rewrite"}, {1, "set live"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tail) + " bytes, " + c.write);
        project.write("Sheet1.Sht", whole + std::string(c.tail, '\x31'));
        EXPECT_EQ(sheets::records::ReadSheetItems("Sheet1").size(), 2u);
        EXPECT_EQ(AppendPosition(static_cast<long long>(whole.size() + c.tail)), 4);
        SheetItemFile f;
        EXPECT_EQ(f.recordCount(), 3);
        if (std::string(c.write) == "append") {
            NewSheetItem();
            SheetItem.kind = sheets::records::KindText;
            EXPECT_EQ(f.append(), 4);
            f.close();
            EXPECT_EQ(project.read("Sheet1.Sht").size(), 4u * 847u);
            EXPECT_EQ(sheets::records::ReadSheetItems("Sheet1").size(), 3u);
        } else {
            if (std::string(c.write) == "set live") {
                f.setLive(2, false);
            } else {
                f.read(3);
                f.write(3);
            }
            f.close();
            const std::string after = project.read("Sheet1.Sht");
            ASSERT_EQ(after.size(), 3u * 847u);
            EXPECT_EQ(after.substr(2 * 847), whole.substr(2 * 847));
        }
    }
}

TEST_F(SheetFilesTest, AppendKeepsRecordOneAndCarriesNoStaleFields)
{
    SaveWindows(0, 0, 100, 50);
    sheets::records::SheetItemRecord placed = Item(sheets::records::KindBeamSection, {{1, 2}, {3, 4}}, 5);
    placed.name2 = "SLAB1";
    placed.x[6] = 7;
    placed.value[2] = 0.4f;
    {
        SheetItemFile f;
        SheetItem = placed;
        EXPECT_EQ(f.append(3), 2);
        f.read(2);   // the buffer now holds the placed detail
        NewSheetItem();
        SheetItem.kind = sheets::records::KindImage;
        SheetItem.subtype = 6;
        SheetItem.pointCount = 1;
        SheetItem.x[1] = 9;
        EXPECT_EQ(f.append(), 3);
        SheetItem.kind = sheets::records::KindText;
        f.write(1);   // refused: record 1 is no item
    }
    const std::string bytes = project.read("Sheet1.Sht");
    ASSERT_EQ(bytes.size(), 3u * 847u);
    platform::Record r1(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 847));
    EXPECT_FLOAT_EQ(r1.f32(45 + 4), 100);   // X(2) of record 1: the sheet's right edge, untouched
    platform::Record r2(std::vector<uint8_t>(bytes.begin() + 847, bytes.begin() + 2 * 847));
    EXPECT_EQ(r2.i16(17), 3);                // font slot of the placed detail
    platform::Record r3(std::vector<uint8_t>(bytes.begin() + 2 * 847, bytes.end()));
    const sheets::records::SheetItemRecord image = sheets::records::DecodeSheetItem(r3);
    EXPECT_EQ(image.flag, '1');
    EXPECT_EQ(image.kind, sheets::records::KindImage);
    EXPECT_EQ(image.x[6], 0);
    EXPECT_EQ(image.value[2], 0);
    EXPECT_EQ(platform::Trim(image.name2), "");
    EXPECT_EQ(r3.i16(17), 0);
    EXPECT_EQ(r3.rawText(5, 10), std::string(10, ' '));

    SheetItemFile f;
    f.setLive(3, false);
    f.read(3);
    EXPECT_EQ(SheetItem.flag, '0');
    f.setLive(3, true);
    f.read(3);
    EXPECT_EQ(SheetItem.flag, '1');
    EXPECT_FLOAT_EQ(SheetItem.x[1], 9);
}

TEST_F(SheetFilesTest, ProjSetWrittenInPrintFormatAndReadBack)
{
    // A PROJSET.DAT of 8 lines: the coefficients keep 0 and the two counts take 5 and 4.
    project.write("PROJSET.DAT", "4\r\n.2\r\n.3\r\n.4\r\n.5\r\n1\r\n1\r\n3\r\n");
    drawing::ReadProjSet();
    TakeProjSet();
    EXPECT_EQ(sheets::Editor.inputMode, sheets::InputMode::Change);
    EXPECT_FLOAT_EQ(drawing::Fonts.generalTextSizes[2], 0.3f);
    EXPECT_EQ(sheets::Editor.snap.on, 1);
    EXPECT_EQ(drawing::Fonts.defaultSlot, 3);
    EXPECT_EQ(sheets::Editor.digitizerCoefficients[1], 0);
    EXPECT_EQ(ProjSet.furtherIntegers[1], 5);
    EXPECT_EQ(ProjSet.furtherIntegers[2], 4);

    sheets::Editor.inputMode = sheets::InputMode::Draw;
    sheets::Editor.digitizerCoefficients[3] = -12.5;
    ASSERT_TRUE(WriteProjSet());
    EXPECT_EQ(project.read("PROJSET.DAT"),
              " 2\r\n .2\r\n .3\r\n .4\r\n .5\r\n 1\r\n 1\r\n 3\r\n 0\r\n 0\r\n-12.5\r\n 0\r\n 5\r\n 4\r\n");
}

TEST_F(SheetFilesTest, ProjSetValuesPassThroughTheEditorSessionUnchanged)
{
    // Values the toolbar never sets (a snap toggle of 2, a switch of -1, input mode 7) are the file's own: the
    // session keeps them as stored, so writing the settings back gives the file byte for byte.
    const std::string file = " 7\r\n .2\r\n .3\r\n .4\r\n .5\r\n 2\r\n-1\r\n 3\r\n 1.5\r\n-2\r\n 100\r\n .25\r\n 5\r\n 4\r\n";
    project.write("PROJSET.DAT", file);
    drawing::ReadProjSet();
    TakeProjSet();
    EXPECT_EQ(sheets::Editor.snap.on, 2);
    EXPECT_EQ(sheets::Editor.snap.toggleS59, -1);
    EXPECT_EQ(sheets::Editor.inputMode, static_cast<sheets::InputMode>(7));
    // What the writer takes from the session, not from the settings it read.
    ProjSet.inputMode = ProjSet.snapToggle = ProjSet.toggleS59 = ProjSet.defaultFontSlot = 0;
    ProjSet.generalTextSizes = {};
    ProjSet.pointInput = {};
    ASSERT_TRUE(WriteProjSet());
    EXPECT_EQ(project.read("PROJSET.DAT"), file);
}

TEST_F(SheetFilesTest, SnapSettingsFile)
{
    struct Case {
        const char* text;
        int16_t found;
        float x, y, angle;
    };
    const Case cases[] = {
        {"1.5, 2.5 ,30\r\n", 1, 1.5f, 2.5f, 30},
        {" 200           100           45\r\n", 1, 200, 100, 45},
        {"100 50\r\n", 0, 100, 50, 7},   // the angle missing keeps its value
        {"", 0, 9, 9, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        project.write("Snap.DAT", c.text);
        int16_t found = -1;
        float x = 9, y = 9, angle = 7;
        ReadSnapSettings(state::Project.Path, found, x, y, angle);
        EXPECT_EQ(found, c.found);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
        EXPECT_FLOAT_EQ(angle, c.angle);
    }
    // The file in print zones of 14 columns, as it is stored.
    project.write("Snap.DAT", " 30.48" + std::string(8, ' ') + " 61" + std::string(11, ' ') + " 15\r\n");
    int16_t found = 0;
    float x = 0, y = 0, a = 0;
    ReadSnapSettings(state::Project.Path, found, x, y, a);
    EXPECT_EQ(found, 1);
    EXPECT_FLOAT_EQ(x, 30.48f);
    EXPECT_FLOAT_EQ(y, 61);
    EXPECT_FLOAT_EQ(a, 15);
}

class ZoomTest : public SheetsTest {};

TEST_F(ZoomTest, AcceptedWindowsNeedWidthHeightAndAQuarterDiagonal)
{
    EXPECT_TRUE(AcceptZoomWindow(10, 10, 30, 20));
    EXPECT_TRUE(AcceptZoomWindow(30, 20, 10, 10));
    EXPECT_FALSE(AcceptZoomWindow(10, 10, 10, 30));     // one vertical line
    EXPECT_FALSE(AcceptZoomWindow(10, 10, 30, 10));     // one horizontal line
    EXPECT_FALSE(AcceptZoomWindow(10, 10, 10.1f, 10.1f)); // diagonal 0.14
    EXPECT_TRUE(AcceptZoomWindow(0, 0, 0.2f, 0.2f));    // diagonal 0.28
}

TEST_F(ZoomTest, ZoomWindowRefusesThinWindowsAndSavesTheChosenOne)
{
    SaveWindows(0, 0, 100, 50);
    std::vector<std::string> status;
    host.onShowStatusLines = [&](const std::string& l1, const std::string&, int) { status.push_back(l1); };
    state::Prompts.Graphics[9] = "Pick two corners";
    script.post(Typed(10, 10));
    script.post(Typed(10, 30));   // thin: refused, the first corner is asked again
    script.post(Typed(10, 10));
    script.post(Typed(10.1f, 10.1f)); // short diagonal: refused
    script.post(Typed(30, 20));
    script.post(Typed(10, 10));
    int16_t key = -1;
    ZoomAndRedraw(1, key, drawing::SheetView.window.view);
    EXPECT_EQ(key, 0);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.xmin, 10);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.ymin, 10);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.xmax, 30);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.ymax, 20);
    // The 20 x 10 window on a 15000 x 7500 twip picture: 20 / 15000 cm a twip.
    EXPECT_FLOAT_EQ(drawing::SheetView.scale, 20.0f / 15000.0f);
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.front(), "Pick two corners");
    // Saved to record 1: loading the windows again gives the same view.
    drawing::SheetView.window.view = {};
    std::string path;
    sheets::records::LoadSheetWindow(state::Project.SheetName, path);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.xmax, 30);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.sheet.xmax, 100);
}

TEST_F(ZoomTest, DynamicZoomMovesTheWindowAndEscapeOrEnterEndIt)
{
    SaveWindows(0, 0, 100, 50);
    script.post(Typed(10, 10));
    script.post(Typed(15, 12));
    int16_t key = -1;
    ZoomAndRedraw(2, key, drawing::SheetView.window.view);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.xmin, -5);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.ymin, -2);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.xmax, 95);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.ymax, 48);

    script.post(Ev(EvCancel));
    ZoomAndRedraw(1, key, drawing::SheetView.window.view);
    EXPECT_EQ(key, 27);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.xmin, -5);

    InputEvent enter = Ev(EvPoint);
    enter.keyCode = 13;
    script.post(Typed(10, 10));
    script.post(enter);
    ZoomAndRedraw(1, key, drawing::SheetView.window.view);
    EXPECT_EQ(key, 13);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.xmin, 0);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.xmax, 100);
    EXPECT_TRUE(view.bandsErased());
}

TEST_F(ZoomTest, FindFrameShowsTheWholeDrawing)
{
    drawing::SheetView.sheetSize = {};
    drawing::SheetView.sheetSize.length = 200;
    drawing::SheetView.sheetSize.width = 100;
    SaveWindows(0, 0, 0, 0);
    // An empty sheet: its border (0, 0)-(200, 100) is all that is drawn.
    FindFrame();
    EXPECT_FLOAT_EQ(drawing::SheetView.window.sheet.xmax, 200);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.sheet.ymax, 100);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.xmax, 200);

    // A line from (150, 50) to (250, 60) reaches past the right edge: the frame grows to x = 250.
    for (int row : {7, 8, 9, 10, 11}) drawing::Drawing.attributes[row][1] = 1;
    WriteSheet({Item(sheets::records::KindImage, {{150, 50}, {250, 60}}, 3, 1)});
    FindFrame();
    EXPECT_FLOAT_EQ(drawing::SheetView.window.sheet.xmin, 0);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.sheet.xmax, 250);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.xmax, 250);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.ymax, 100);
    std::string path;
    sheets::records::LoadSheetWindow(state::Project.SheetName, path);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.xmax, 250);
    EXPECT_EQ(sheets::Editor.drawingInProgress, 0);
    EXPECT_EQ(drawing::Drawing.recordExtents, 0);
}

TEST_F(SheetFilesTest, SheetNamesThatCannotNameAFileAreRefused)
{
    struct Case {
        const char* name;
        bool usable;
    };
    const Case cases[] = {
        {"Sheet2", true},        {"  Ground floor ", true}, {"", false},          {"   ", false},
        {"../Sheet", false},     {"a/b", false},            {"a\\b", false},      {"..", false},
        {"x..y", false},         {"a:b", false},            {"a*b", false},       {"a?b", false},
        {"a\"b", false},         {"a<b", false},            {"a|b", false},       {"123456789012345678901", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SheetNameUsable(c.name), c.usable) << c.name;
}

TEST_F(ZoomTest, SnapGridPointsEveryNodeInsideTheViewOnce)
{
    // View 0..100 x 0..50, grid 10 x 10 unturned: nodes at 0, 10, ... 100 by 0, 10, ... 50, 11 x 6 = 66.
    int32_t colour = 3;
    DrawSnapGrid(10, 10, 0, colour);
    std::set<std::pair<double, double>> nodes;
    for (const auto& c : recorder.calls())
        if (c.op == drawing::RecordingSurface::Op::Pixel) nodes.insert({c.points[0].x, c.points[0].y});
    EXPECT_EQ(nodes.size(), 66u);
    EXPECT_TRUE(nodes.count({100, 50}));
    EXPECT_TRUE(nodes.count({30, 20}));

    // Turned by 90 degrees the same square grid has the same nodes; a zero spacing draws nothing.
    recorder.reset();
    DrawSnapGrid(10, 10, 90, colour);
    std::size_t pixels = 0;
    for (const auto& c : recorder.calls()) {
        if (c.op != drawing::RecordingSurface::Op::Pixel) continue;
        ++pixels;
        EXPECT_NEAR(std::remainder(c.points[0].x, 10.0), 0, 1e-3);
        EXPECT_NEAR(std::remainder(c.points[0].y, 10.0), 0, 1e-3);
    }
    EXPECT_GT(pixels, 0u);
    recorder.reset();
    DrawSnapGrid(0, 10, 0, colour);
    EXPECT_TRUE(recorder.calls().empty());
    // The back colour becomes 7, also in the caller's variable.
    colour = drawing::SheetView.backPen;
    DrawSnapGrid(10, 10, 0, colour);
    EXPECT_EQ(colour, 7);
}

// A snap spacing finer than a pixel, no number at all (a hand-edited Snap.DAT) or a frame corner far out draws no
// more dots than the view of 1000 x 500 pixels holds, and none where the grid cannot show. The dots are counted;
// past the bound the run is stopped as the stop key stops it.
namespace {
constexpr long Bound = 1002L * 502L;   // a dot for each pixel of the view and its edges
} // namespace

TEST_F(ZoomTest, ASnapGridTheViewCannotShowDrawsNoMoreDotsThanItHolds)
{
    struct CountingSurface : drawing::RecordingSurface {
        long dots = 0;
        void pixel(drawing::PointW) override
        {
            if (++dots > Bound) drawing::Redraw.stopRequest = 2;
        }
    } counted;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float spacing, cornerX;
        long atMost;
    } cases[] = {
        {"finer than a pixel", 1e-4f, 0, 0},
        {"no number", nan, 0, 0},
        {"a frame corner far out", 10, -3e38f, Bound},
        {"an ordinary grid", 10, 0, 231},   // 21 x 11 candidates at half the spacing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drawing::SheetView.window.sheet.xmin = c.cornerX;
        counted.dots = 0;
        sheets::Editor.picture = &counted;
        int32_t colour = 3;
        DrawSnapGrid(c.spacing, c.spacing, 0, colour);
        sheets::Editor.picture = &recorder;
        EXPECT_LE(counted.dots, c.atMost);
    }
    drawing::Redraw.stopRequest = 0;
}

TEST_F(ZoomTest, PickWindowOrdersTheCornersAndLeavesTheViewAsItWas)
{
    SaveWindows(0, 0, 100, 50);
    int16_t key = -1;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    script.post(Typed(40, 30));
    script.post(Typed(40, 10));   // one vertical line: refused
    script.post(Typed(40, 30));
    script.post(Typed(10, 5));
    PickWindow(key, x1, y1, x2, y2);
    EXPECT_EQ(key, 0);
    EXPECT_FLOAT_EQ(x1, 10);
    EXPECT_FLOAT_EQ(y1, 5);
    EXPECT_FLOAT_EQ(x2, 40);
    EXPECT_FLOAT_EQ(y2, 30);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.xmax, 100);

    InputEvent enter = Ev(EvPoint);
    enter.keyCode = 13;
    script.post(enter);
    PickWindow(key, x1, y1, x2, y2);
    EXPECT_EQ(key, 13);
    EXPECT_FLOAT_EQ(x2, 100);
    EXPECT_FLOAT_EQ(y2, 50);

    script.post(Ev(EvCancel));
    x1 = -1;
    PickWindow(key, x1, y1, x2, y2);
    EXPECT_EQ(key, 27);
    EXPECT_FLOAT_EQ(x1, -1);
    EXPECT_TRUE(view.bandsErased());
}
