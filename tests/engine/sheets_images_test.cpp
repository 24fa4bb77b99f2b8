// The images command on a sheet: polylines, circles and arcs through three points stored as image items that
// the redraw reads back, the nearest-point search and its tie rules, delete and undelete, the polygon
// transform's geometry and a move through the transform sub-mode, and hatching turned into items.
#include "sheets_test_support.h"
#include "shipped_prompts.h"

#include "platform/Files.h"
#include "plot/PlotDevice.h"
#include "plot/PlotSheet.h"
#include "platform/Paths.h"
#include "sheets/BuildHatch.h"
#include "sheets/HatchCommand.h"
#include "sheets/ImageItems.h"
#include "sheets/ImagesCommand.h"
#include "sheets/PlanOutlines.h"
#include "sheets/PolygonTransform.h"
#include "state/Settings.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

using basedll::CreateBaseCls;

using namespace sheets;
using namespace sheets::records;

namespace {

class ImagesTest : public SheetsTest {
protected:
    void SetUp() override
    {
        SheetsTest::SetUp();
        SaveWindows(0, 0, 100, 50);
        drawing::Redraw.stopRequest = 0;
        // The shipped prompts of the drawing commands.
        keepLanguage = state::Settings.LanguageName;
        state::Settings.LanguageName = "English";
        std::filesystem::create_directories(state::Program.Path + "/ENGLISH");
        for (const char* f : {"EGRPGNRL.TXT", "EGNRL.TXT", "EGLBLPRM.TXT", "EGRPUTIL.TXT"})
            std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/" + f,
                                       state::Program.Path + "/ENGLISH/" + f,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override
    {
        state::Settings.LanguageName = keepLanguage;
        drawing::Redraw.stopRequest = 0;
        sheets::Editor.commandActive = 0;
        SheetsTest::TearDown();
    }
    std::string keepLanguage;
    static InputEvent Enter() { return Tool(34); }
    static InputEvent Esc() { return Ev(EvCancel); }
    // A hatch of a 10 x 4 box, drawn with the hatch tool as a user draws it, up to the end of the command.
    void postBoxHatch()
    {
        script.post(Tool(30));
        for (auto [x, y] : std::vector<std::pair<float, float>>{{0, 0}, {10, 0}, {10, 4}, {0, 4}}) script.post(Typed(x, y));
        script.post(Enter());
        script.post(Esc());   // no direction points: angle 0 from the box
        script.post(Esc());   // the polyline loop, after the hatch: ends the command
    }

    // The items of the sheet file from record 2, deleted ones included, with their record numbers.
    static std::vector<std::pair<long, sheets::records::SheetItemRecord>> Items()
    {
        std::vector<std::pair<long, sheets::records::SheetItemRecord>> out;
        SheetItemFile f;
        for (long r = 2; r <= f.recordCount(); ++r) {
            f.read(r);
            out.emplace_back(r, SheetItem);
        }
        return out;
    }
    static sheets::records::SheetItemRecord Image(int subtype, std::vector<std::pair<float, float>> xy, int16_t count = 0)
    {
        sheets::records::SheetItemRecord it;
        it.flag = '1';
        it.kind = sheets::records::KindImage;
        it.subtype = static_cast<int16_t>(subtype);
        it.pen = 3;
        it.width = 0.1f;
        it.lineType = 1;
        it.pointCount = count;
        for (std::size_t i = 0; i < xy.size(); ++i) {
            it.x[i + 1] = xy[i].first;
            it.y[i + 1] = xy[i].second;
        }
        return it;
    }
};

// The circle through three points, worked out here: centre from the perpendicular bisectors, the signed sweep
// from the first point through the second to the third.
void Circumcircle(double x1, double y1, double x2, double y2, double x3, double y3, double& cx, double& cy, double& r,
                  double& sweep)
{
    const double d = 2 * (x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2));
    const double s1 = x1 * x1 + y1 * y1, s2 = x2 * x2 + y2 * y2, s3 = x3 * x3 + y3 * y3;
    cx = (s1 * (y2 - y3) + s2 * (y3 - y1) + s3 * (y1 - y2)) / d;
    cy = (s1 * (x3 - x2) + s2 * (x1 - x3) + s3 * (x2 - x1)) / d;
    r = std::hypot(x1 - cx, y1 - cy);
    const double a1 = std::atan2(y1 - cy, x1 - cx) * 180 / M_PI, a3 = std::atan2(y3 - cy, x3 - cx) * 180 / M_PI;
    const bool ccw = (x2 - x1) * (y3 - y2) - (y2 - y1) * (x3 - x2) > 0;
    double ccwSweep = std::fmod(a3 - a1 + 720, 360.0);
    sweep = ccw ? ccwSweep : -(360 - ccwSweep);
}

TEST_F(ImagesTest, DrawsAPolylineAThreePointCircleAndAnArcThatTheRedrawReads)
{
    script.post(Typed(10, 10));
    script.post(Typed(20, 10));
    script.post(Typed(20, 20));
    script.post(Enter());
    script.post(Tool(15));   // circle through three points
    script.post(Typed(40, 10));
    script.post(Typed(47, 17));
    script.post(Typed(60, 10));
    script.post(Tool(16));   // arc through three points, clockwise
    script.post(Typed(70, 10));
    script.post(Typed(74, 18));
    script.post(Typed(90, 10));
    script.post(Esc());
    std::map<int, int> pressed;
    host.onSetToolButtonState = [&](int code, int state) { pressed[code] = state; };
    ImagesCommand(InputMode::Draw);
    EXPECT_FALSE(platform::IsOpen(1) && platform::OpenPath(1).find(".Sht") != std::string::npos);
    // The button of the last sub-command (the arc) is shown pressed, the others released.
    EXPECT_EQ(pressed[16], 1);
    EXPECT_EQ(pressed[15], 0);
    EXPECT_EQ(pressed[13], 0);
    EXPECT_EQ(pressed[18], 0);

    const auto items = Items();
    ASSERT_EQ(items.size(), 3u);
    const sheets::records::SheetItemRecord& poly = items[0].second;
    EXPECT_EQ(poly.kind, sheets::records::KindImage);
    EXPECT_EQ(poly.subtype, 1);
    ASSERT_EQ(poly.pointCount, 3);
    EXPECT_EQ(poly.x[3], 20);
    EXPECT_EQ(poly.y[3], 20);

    double cx = 0, cy = 0, r = 0, sweep = 0;
    const sheets::records::SheetItemRecord& circle = items[1].second;
    EXPECT_EQ(circle.subtype, 4);
    Circumcircle(40, 10, 47, 17, 60, 10, cx, cy, r, sweep);
    EXPECT_NEAR(circle.x[1], r, 1e-3);
    EXPECT_NEAR(circle.x[2], cx, 1e-3);
    EXPECT_NEAR(circle.y[2], cy, 1e-3);

    const sheets::records::SheetItemRecord& arc = items[2].second;
    EXPECT_EQ(arc.subtype, 5);
    Circumcircle(70, 10, 74, 18, 90, 10, cx, cy, r, sweep);
    EXPECT_EQ(arc.x[1], 70);
    EXPECT_EQ(arc.y[3], 10);
    EXPECT_NEAR(arc.x[4], r, 1e-3);
    EXPECT_NEAR(arc.y[5], sweep, 1e-2);
    EXPECT_LT(arc.y[5], 0);   // clockwise
    EXPECT_NEAR(arc.x[6], cx, 1e-3);
    EXPECT_NEAR(arc.y[6], cy, 1e-3);

    // The redraw draws what was stored: the polyline through its vertices, the circle about its centre.
    recorder.reset();
    sheets::redraw::RedrawImageItems(sheets::Editor.picture);
    bool polyDrawn = false, circleDrawn = false;
    for (const auto& c : recorder.calls()) {
        if (c.op == drawing::RecordingSurface::Op::Polyline && c.points.size() == 3 && c.points[2].y == 20) polyDrawn = true;
        if (c.op == drawing::RecordingSurface::Op::Circle && std::fabs(c.points[0].x - circle.x[2]) < 1e-3) circleDrawn = true;
    }
    EXPECT_TRUE(polyDrawn);
    EXPECT_TRUE(circleDrawn);

    // The plot reads the same items: the polyline's three vertices and the outlines of the circle and the arc,
    // each in the item's pen.
    plot::PlotContext c;
    c.PlotKind = plot::PlotSimulation;
    c.PlotScale = c.DeviceUnitsPerCm = 1;
    c.PlotWindow = {-1e6f, -1e6f, 1e6f, 1e6f};
    plot::PlotDevice d(c);
    std::vector<plot::DeviceVertex> vertices;
    d.recorder = [&](const plot::DeviceVertex& v) { vertices.push_back(v); };
    drawing::AttributeTable table{};
    table[9][1] = 1;
    plot::PlotSheetItems(d, "Sheet1", table);
    auto near = [&](float x, float y) {
        for (const auto& v : vertices)
            if (std::hypot(v.x - x, v.y - y) < 1e-2) return true;
        return false;
    };
    EXPECT_TRUE(near(10, 10) && near(20, 10) && near(20, 20));
    EXPECT_TRUE(near(circle.x[2] + circle.x[1], circle.y[2]));   // the circle's outline from its east point
    EXPECT_TRUE(near(70, 10) && near(90, 10));                   // the arc's ends
}

TEST_F(ImagesTest, ThreePointConstructionSweepsAndDegenerateCases)
{
    auto geo = CreateBaseCls();
    struct Case {
        float a1, a2, a3;   // angles of the three points about (5, 5), radius 3
        float sweep;
    };
    for (const Case& c : {Case{0, 90, 180, 180}, Case{0, 270, 180, -180}, Case{350, 10, 30, 40}}) {
        auto at = [](float a, float& x, float& y) {
            x = static_cast<float>(5 + 3 * std::cos(a * M_PI / 180));
            y = static_cast<float>(5 + 3 * std::sin(a * M_PI / 180));
        };
        float x1, y1, x2, y2, x3, y3;
        at(c.a1, x1, y1);
        at(c.a2, x2, y2);
        at(c.a3, x3, y3);
        ArcValues arc;
        ASSERT_TRUE(ThreePointArc(*geo, x1, y1, x2, y2, x3, y3, arc));
        EXPECT_NEAR(arc.sweep, c.sweep, 0.05);
        EXPECT_NEAR(arc.radius, 3, 1e-3);
    }
    ArcValues arc;
    EXPECT_FALSE(ThreePointArc(*geo, 1, 1, 1, 1, 5, 5, arc));   // first equals second
    EXPECT_FALSE(ThreePointArc(*geo, 1, 1, 2, 2, 1, 1, arc));   // first equals last: on one line
    EXPECT_FALSE(ThreePointArc(*geo, 0, 0, 1, 1, 2, 2, arc));
    EXPECT_FLOAT_EQ(CircleRadius(0, 0, 0.004f, 0), 1.0f);
    EXPECT_FLOAT_EQ(CircleRadius(0, 0, 3.456f, 0), 3.45f);
}

TEST_F(ImagesTest, NearestPointTiesGoToTheEarlierPassAndRecord)
{
    // Vertices 10 from the query point (0, 0) in three items; the circle lies farther.
    WriteSheet({Image(6, {{0, -10}}),                          // record 2: a point item
                Image(1, {{10, 0}, {20, 0}}, 2),              // record 3: a polyline vertex
                Image(1, {{-10, 0}, {-20, 0}}, 2),            // record 4: another, same distance
                Image(3, {{3, 0}, {0, 20}})});                 // record 5: circle of radius 3 about (0, 20)
    auto geo = CreateBaseCls();
    SheetItemFile f;
    NearestImage r = FindNearestImagePoint(f, *geo, 0, 0, 2);
    EXPECT_EQ(r.pass, 1);
    EXPECT_EQ(r.record, 3);
    EXPECT_FLOAT_EQ(r.x, 10);
    EXPECT_FLOAT_EQ(r.distance, 10);
    // Mode 3: the feet on the polylines' lines fall beyond their ends and the point item is never found: only
    // the circle is left.
    r = FindNearestImagePoint(f, *geo, 0, 0, 3);
    EXPECT_EQ(r.pass, 3);
    EXPECT_EQ(r.record, 5);
    EXPECT_GE(r.distance, 17 - 1e-3);
    // Near the circle's centre the centre wins over the feet on its outline.
    r = FindNearestImagePoint(f, *geo, 0, 19, 3);
    EXPECT_EQ(r.record, 5);
    EXPECT_FLOAT_EQ(r.y, 20);
    // A query beside a polyline's segment finds its foot, with the segment.
    r = FindNearestImagePoint(f, *geo, 12, 3, 3);
    EXPECT_EQ(r.record, 3);
    EXPECT_FLOAT_EQ(r.x, 12);
    EXPECT_FLOAT_EQ(r.y, 0);
    EXPECT_FLOAT_EQ(r.seg[2], 20);
    // Nothing at all: the query point comes back.
    state::Project.SheetName = "Empty";
    SheetItemFile empty;
    r = FindNearestImagePoint(empty, *geo, 4, 5, 2);
    EXPECT_EQ(r.pass, 0);
    EXPECT_EQ(r.record, 0);
    EXPECT_FLOAT_EQ(r.x, 4);
}

TEST_F(ImagesTest, ConstructionsAndTogglesShapeTheStoredPolyline)
{
    struct Case {
        const char* name;
        std::vector<InputEvent> events;   // before Enter
        std::vector<std::pair<float, float>> expected;   // the new polyline's vertices (empty: see below)
        int count;
    };
    const std::vector<Case> cases = {
        // The reference segment (0,0)-(10,0) moved to the last vertex; the point projects 25 along it.
        {"parallel limited to the reference length",
         {Typed(0, 20), Tool(29), Typed(5, 1), Typed(25, 23)}, {{0, 20}, {10, 20}}, 2},
        {"parallel", {Typed(0, 20), Tool(28), Typed(5, 1), Typed(25, 23)}, {{0, 20}, {25, 20}}, 2},
        // Without a vertex the foot of the clicked point itself on the nearest segment's line.
        {"perpendicular with no vertex yet", {Tool(76), Typed(5, 3), Typed(5, 10)}, {{5, 0}, {5, 10}}, 2},
        {"perpendicular from the last vertex", {Typed(3, 8), Tool(76), Typed(9, 1)}, {{3, 8}, {3, 0}}, 2},
        {"closed", {Tool(18), Typed(20, 20), Typed(30, 20), Typed(30, 30)}, {{20, 20}, {30, 20}, {30, 30}, {20, 20}}, 4},
        // A curve through four vertices: 70 points, the first exactly the first vertex.
        {"curve", {Tool(19), Typed(20, 20), Typed(30, 25), Typed(40, 20), Typed(50, 25)}, {{20, 20}}, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RemoveFile(state::Project.Path + "/Sheet1.Sht");
        SaveWindows(0, 0, 100, 50);
        WriteSheet({Image(1, {{0, 0}, {10, 0}}, 2)});
        for (const InputEvent& e : c.events) script.post(e);
        script.post(Enter());
        script.post(Esc());
        ImagesCommand(InputMode::Draw);
        EXPECT_EQ(script.remaining(), 0u);
        const auto items = Items();
        ASSERT_EQ(items.size(), 2u);
        const sheets::records::SheetItemRecord& it = items[1].second;
        ASSERT_EQ(it.pointCount, c.count);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(it.x[i + 1], c.expected[i].first, 1e-4) << i;
            EXPECT_NEAR(it.y[i + 1], c.expected[i].second, 1e-4) << i;
        }
        if (c.count == 70) {
            EXPECT_EQ(it.x[1], 20.0f);
            EXPECT_NEAR(it.x[70], 50, 1e-3);
        }
    }
}

TEST_F(ImagesTest, APolylineOfMoreThan70PointsIsRefusedWithAMessage)
{
    std::vector<std::string> messages;
    host.onShowMessage = [&](const std::string& m) { messages.push_back(m); };
    for (int i = 0; i < 71; ++i) script.post(Typed(static_cast<float>(i), static_cast<float>(i % 2)));
    script.post(Enter());
    script.post(Esc());
    ImagesCommand(InputMode::Draw);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "A polyline can have at most 70 points.");
    const auto items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].second.pointCount, 70);
}

TEST_F(ImagesTest, DeleteThenUndeleteBringsTheItemBack)
{
    WriteSheet({Image(1, {{10, 10}, {20, 10}}, 2), Image(6, {{50, 40}})});
    sheets::Editor.snap.pick = sheets::PointPick::NearestPoint;
    script.post(Typed(19, 11));   // nearest vertex: (20, 10) of record 2
    script.add([] {
        const auto items = Items();
        EXPECT_EQ(items[0].second.flag, '0');
        EXPECT_EQ(items[1].second.flag, '1');
        PostInputEvent(Tool(7));
    });
    script.add([] {
        EXPECT_EQ(Items()[0].second.flag, '1');
        PostInputEvent(Ev(EvCancel));
    });
    ImagesCommand(InputMode::Delete);
    EXPECT_EQ(script.remaining(), 0u);
    EXPECT_EQ(Items()[0].second.flag, '1');
}

TEST_F(ImagesTest, ChangeModeSetsPenLineTypeAndWidthOfOneItemOrAll)
{
    sheets::records::SheetItemRecord text = Image(1, {{1, 1}, {2, 2}}, 2);
    text.kind = sheets::records::KindText;
    WriteSheet({Image(1, {{10, 10}, {20, 10}}, 2), Image(6, {{50, 40}}), Image(3, {{2, 0}, {70, 30}}), text});
    sheets::Editor.snap.pick = sheets::PointPick::NearestPoint;
    int penAsks = 0;
    host.onPickPenColor = [&](int16_t mode, float& width, int32_t& pen) {
        EXPECT_EQ(mode, 3);
        ++penAsks;
        if (penAsks == 1) { EXPECT_EQ(pen, 3); }   // starts with the picked item's pen
        pen = penAsks == 1 ? 9 : 12;
        width = penAsks == 1 ? 0.5f : 0.35f;
        return true;
    };
    host.onPickLineType = [&](int16_t& t) { t = static_cast<int16_t>(penAsks == 1 ? 3 : 4); };
    script.post(Typed(50.5f, 40));   // the point item
    script.add([] {
        const auto items = Items();
        EXPECT_EQ(items[1].second.pen, 9);
        EXPECT_EQ(items[1].second.lineType, 3);
        EXPECT_FLOAT_EQ(items[1].second.width, 0.5f);
        EXPECT_EQ(items[0].second.pen, 3);   // the others untouched
        PostInputEvent(Tool(45));            // change all
    });
    script.post(Esc());
    ImagesCommand(InputMode::Change);
    const auto items = Items();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i].second.pen, 12) << i;
        EXPECT_EQ(items[i].second.lineType, 4) << i;
        EXPECT_FLOAT_EQ(items[i].second.width, 0.35f) << i;
    }
    EXPECT_EQ(items[3].second.pen, 3);   // a text is no image item
}

// Delete all answered Yes rewrites the sheet without its image items; a rewrite that fails (a full disk) keeps
// every item and is told, as every other delete-all is.
TEST_F(ImagesTest, DeleteAllAnsweredYesKeepsOnlyOtherItems)
{
    sheets::records::SheetItemRecord text = Image(1, {{1, 1}}, 1);
    text.kind = sheets::records::KindText;
    sheets::records::SheetItemRecord gone = Image(6, {{2, 2}});
    gone.flag = '0';
    gone.kind = sheets::records::KindText;
    std::vector<std::string> messages;
    host.onShowMessage = [&](const std::string& m) { messages.push_back(m); };
    host.onConfirmYesNo = [](int16_t& a) { a = 1; };
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "the rewrite fails" : "the rewrite works");
        WriteSheet({Image(1, {{10, 10}, {20, 10}}, 2), text, gone, Image(6, {{50, 40}})});
        const std::string sheet = platform::ResolvePath(state::Project.Path + "/Sheet1.Sht");
        if (full) platform::SetWriteFaultForTests([&](const std::string& p) { return p == sheet; });
        messages.clear();
        script.post(Tool(45));
        ImagesCommand(InputMode::Delete);
        platform::SetWriteFaultForTests(nullptr);
        const auto items = Items();
        if (full) {
            EXPECT_EQ(items.size(), 4u);
            const std::string told = testsupport::ShippedPromptLine("EGNRL.TXT", 1535);
            ASSERT_FALSE(told.empty());
            EXPECT_EQ(messages, std::vector<std::string>{told});
            continue;
        }
        EXPECT_TRUE(messages.empty());
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].second.kind, sheets::records::KindText);
        EXPECT_EQ(items[0].first, 2);
    }
}

TEST_F(ImagesTest, PolygonTransformGeometry)
{
    auto geo = CreateBaseCls();
    const ImagePoints square{{2, 1}, {4, 1}, {4, 3}, {2, 3}, {2, 1}};
    // A quarter turn about the reference point (2, 1): the figure turns about the origin and the next move
    // brings the reference point back.
    {
        ImagePoints p = square;
        PolygonPoint ref = p.front();
        RotateFigure(*geo, p, ref, 90);
        MoveFigure(p, ref, 2, 1);
        EXPECT_NEAR(p[1].x, 2, 1e-5);
        EXPECT_NEAR(p[1].y, 3, 1e-5);
        EXPECT_NEAR(p[2].x, 0, 1e-5);
        EXPECT_NEAR(p[2].y, 3, 1e-5);
    }
    // A mirror about the vertical line x = 5; two equal points make a half turn about the point.
    {
        ImagePoints p = square;
        PolygonPoint ref = p.front();
        MirrorFigure(*geo, p, ref, {5, 0}, {5, 10});
        EXPECT_NEAR(p[0].x, 8, 1e-5);
        EXPECT_NEAR(p[1].x, 6, 1e-5);
        EXPECT_NEAR(ref.x, 8, 1e-5);
        ImagePoints q = square;
        PolygonPoint r2 = q.front();
        MirrorFigure(*geo, q, r2, {0, 0}, {0, 0});
        EXPECT_NEAR(q[2].x, -4, 1e-5);
        EXPECT_NEAR(q[2].y, -3, 1e-5);
    }
    // Scaling by area: the sides scale by the square root of the area's factor.
    struct ScaleCase {
        float percent, side;
    };
    for (const ScaleCase c : {ScaleCase{300, 4}, ScaleCase{-75, 1}, ScaleCase{-99, 0.2f}, ScaleCase{0, 2}}) {
        ImagePoints p = square;
        PolygonPoint ref = p.front();
        ASSERT_TRUE(ScaleFigureByArea(p, ref, c.percent));
        MoveFigure(p, ref, 2, 1);
        EXPECT_NEAR(p[1].x - p[0].x, c.side, 1e-5) << c.percent;
    }
    ImagePoints p = square;
    PolygonPoint ref = p.front();
    EXPECT_FALSE(ScaleFigureByArea(p, ref, -100));
    // The centre of a closed square is its middle; the nearest edge is taken on its infinite line.
    const PolygonPoint c = FigureCentre(*geo, square);
    EXPECT_NEAR(c.x, 3, 1e-5);
    EXPECT_NEAR(c.y, 2, 1e-5);
    PolygonPoint found;
    EXPECT_EQ(NearestOnFigure(*geo, square, 10, 1.2f, 3, found), 1);
    EXPECT_NEAR(found.x, 10, 1e-5);
}

TEST_F(ImagesTest, TheTransformSubModeMovesAPolylineInPlace)
{
    WriteSheet({Image(1, {{10, 10}, {20, 10}, {20, 15}}, 3)});
    sheets::Editor.snap.pick = sheets::PointPick::NearestPoint;
    script.post(Tool(11));          // transform sub-mode
    script.post(Typed(11, 11));     // picks record 2 by its vertex (10, 10)
    script.post(Tool(55));          // move instead of copy
    script.post(Typed(30, 30));     // the figure's first point goes to (30, 30)
    script.post(Esc());             // the next transform of the same item given up
    script.post(Esc());             // leaves the sub-mode
    script.post(Esc());             // ends the command
    ImagesCommand(InputMode::Draw);
    const auto items = Items();
    ASSERT_EQ(items.size(), 1u);
    const sheets::records::SheetItemRecord& it = items[0].second;
    ASSERT_EQ(it.pointCount, 3);
    EXPECT_FLOAT_EQ(it.x[1], 30);
    EXPECT_FLOAT_EQ(it.y[1], 30);
    EXPECT_FLOAT_EQ(it.x[3], 40);
    EXPECT_FLOAT_EQ(it.y[3], 35);
}

TEST_F(ImagesTest, HatchingARectangleInLineModeMakesTwoPointPolylines)
{
    int dialogs = 0;
    host.onFieldInput = [&](int16_t& accepted, int16_t& count, state::PromptArray&, std::vector<float>& values, state::PromptArray&,
                          state::PromptArray&, state::PromptArray&) {
        ++dialogs;
        EXPECT_EQ(count, 1);   // line mode asks the line spacing only
        if (dialogs == 1) {
            EXPECT_EQ(values[1], 0);
            values[1] = 0;   // refused: asked again
            accepted = 1;
        } else if (dialogs == 2) {
            values[1] = 1;
            accepted = 1;
        } else {
            EXPECT_FLOAT_EQ(values[1], 1);   // the previous cycle's value
            accepted = 0;
        }
    };
    std::vector<std::string> messages;
    host.onShowMessage = [&](const std::string& m) { messages.push_back(m); };
    host.onInputText = [](const std::string&, const std::string&, std::string& text, const InputFormat& format) {
        EXPECT_GE(format.length, 1) << "a box with no room for its answer";
        EXPECT_EQ(text, "0");
        return true;
    };
    postBoxHatch();
    ImagesCommand(InputMode::Draw);
    EXPECT_EQ(dialogs, 3);
    EXPECT_EQ(messages.size(), 1u);
    const auto items = Items();
    ASSERT_EQ(items.size(), 5u);
    const float ys[5] = {0.01f, 1, 2, 3, 3.99f};
    for (std::size_t i = 0; i < 5; ++i) {
        const sheets::records::SheetItemRecord& it = items[i].second;
        EXPECT_EQ(it.subtype, 1);
        ASSERT_EQ(it.pointCount, 2);
        EXPECT_NEAR(it.y[1], ys[i], 1e-4);
        EXPECT_NEAR(it.x[1], 0, 1e-4);
        EXPECT_NEAR(it.x[2], 10, 1e-4);
    }
    EXPECT_FALSE(platform::FileExists(HatchScratchPath(state::Project.Path)));
    EXPECT_FALSE(platform::FileExists(TmpHatchPath(state::Project.Path)));
}

// The hatch is stored from its work file: when that cannot be written (a full disk) the hatch the picture shows
// is not kept, and the user hears it.
TEST_F(ImagesTest, AHatchWhoseWorkFileCannotBeWrittenIsToldNotKept)
{
    int dialogs = 0;
    host.onFieldInput = [&](int16_t& accepted, int16_t&, state::PromptArray&, std::vector<float>& values, state::PromptArray&,
                          state::PromptArray&, state::PromptArray&) {
        values[1] = 1;
        accepted = ++dialogs == 1 ? 1 : 0;
    };
    std::vector<std::string> messages;
    host.onShowMessage = [&](const std::string& m) { messages.push_back(m); };
    host.onInputText = [](const std::string&, const std::string&, std::string&, const InputFormat&) { return true; };
    const std::string workFile = platform::ResolvePath(TmpHatchPath(state::Project.Path));
    platform::SetWriteFaultForTests([&](const std::string& p) { return p == workFile; });
    postBoxHatch();
    ImagesCommand(InputMode::Draw);
    platform::SetWriteFaultForTests(nullptr);
    const std::string told = testsupport::ShippedPromptLine("EGNRL.TXT", 1692);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(messages, std::vector<std::string>{told});
    EXPECT_TRUE(Items().empty());
    EXPECT_FALSE(platform::FileExists(TmpHatchPath(state::Project.Path)));
}

TEST_F(ImagesTest, HatchCommandCancelledAtOnceLeavesAnEmptyStm)
{
    HatchCommand(0, 1, 3);
    EXPECT_EQ(drawing::Redraw.stopRequest, 0);
    EXPECT_EQ(platform::FileLen(HatchScratchPath(state::Project.Path)), 0);
}

TEST_F(ImagesTest, HatchDotModeWithASecondDirectionAndRecordsContinuingAcrossCycles)
{
    int dialogs = 0;
    host.onFieldInput = [&](int16_t& accepted, int16_t& count, state::PromptArray&, std::vector<float>& values, state::PromptArray&,
                          state::PromptArray&, state::PromptArray&) {
        ++dialogs;
        EXPECT_EQ(count, 2);
        values[1] = 2;   // dot spacing
        values[2] = 2;   // line spacing
        accepted = dialogs <= 2 ? 1 : 0;
    };
    int boxes = 0;
    host.onInputText = [&](const std::string&, const std::string&, std::string& text, const InputFormat& format) {
        EXPECT_GE(format.length, 1) << "a box with no room for its answer";
        ++boxes;
        if (boxes % 2 == 0) { EXPECT_EQ(text, "90"); }   // the second direction from two points straight up
        return true;
    };
    for (int cycle = 0; cycle < 2; ++cycle) {
        const float x0 = cycle * 20.0f;
        for (auto [x, y] : std::vector<std::pair<float, float>>{{x0, 0}, {x0 + 4, 0}, {x0 + 4, 4}, {x0, 4}})
            script.post(Typed(x, y));
        script.post(Enter());
        script.post(Typed(x0, 0));   // first direction: along X
        script.post(Typed(x0 + 4, 0));
        script.post(Typed(x0, 0));   // second direction: along Y
        script.post(Typed(x0, 4));
    }
    HatchCommand(0, 1, 3);
    const auto recs = ReadHatchScratch(state::Project.Path);
    // Each 4 x 4 square: rows at 0.01, 2 and 3.99, three dots each at 0, 1.999, 3.998.
    ASSERT_EQ(recs.size(), 18u);
    EXPECT_NEAR(recs[0].x1, 0, 1e-4);
    EXPECT_NEAR(recs[9].x1, 20, 1e-4);   // the second cycle's records follow the first's
    for (const auto& r : recs) {
        EXPECT_EQ(r.hatchMode, 0);
        EXPECT_EQ(r.sourceCode, 1);
    }
}

TEST_F(ImagesTest, HatchBoundarySnapsToPlanPointsAndAViewChangeMarksTheRecordsSoFar)
{
    // Plan points at the corners of a 10 x 4 rectangle; the clicks land near them.
    std::string pnt;
    for (auto [x, y] : std::vector<std::pair<float, float>>{{0, 0}, {10, 0}, {10, 4}, {0, 4}}) {
        std::string rec(29, '\0');
        rec[0] = '1';
        std::memcpy(rec.data() + 21, &x, 4);
        std::memcpy(rec.data() + 25, &y, 4);
        pnt += rec;
    }
    std::ofstream(state::Project.Path + "/IMG.PNT", std::ios::binary) << pnt;
    sheets::Editor.snap.pick = sheets::PointPick::NearestPoint;
    int dialogs = 0;
    host.onFieldInput = [&](int16_t& accepted, int16_t&, state::PromptArray&, std::vector<float>& values, state::PromptArray&,
                          state::PromptArray&, state::PromptArray&) {
        values[1] = 1;
        accepted = ++dialogs <= 2 ? 1 : 0;
    };
    host.onInputText = [](const std::string&, const std::string&, std::string&, const InputFormat& format) {
        EXPECT_GE(format.length, 1) << "a box with no room for its answer";
        return true;
    };
    for (auto [x, y] : std::vector<std::pair<float, float>>{{0.3f, -0.2f}, {9.8f, 0.1f}, {10.2f, 3.7f}, {-0.1f, 4.4f}})
        script.post(Typed(x, y));
    script.post(Enter());
    script.post(Ev(EvCancel));   // direction: the box's value
    // Second cycle: a view change while the boundary is given redraws a mark at each record's first point.
    std::size_t before = 0;
    script.add([&] {
        before = recorder.calls().size();
        drawing::Redraw.refresh = drawing::RefreshRequest::RedrawAll;
        PostInputEvent(Ev(EvView));
    });
    script.post(Ev(EvCancel));   // Esc: the boundary dropped, the dialog again (cancelled)
    HatchCommand(1, 1, 3);
    const auto recs = ReadHatchScratch(state::Project.Path);
    ASSERT_EQ(recs.size(), 5u);
    for (const auto& r : recs) {
        EXPECT_NEAR(r.x1, 0, 1e-4);
        EXPECT_NEAR(r.x2, 10, 1e-4);
        EXPECT_EQ(r.hatchMode, 1);
    }
    EXPECT_NEAR(recs.back().y1, 3.99f, 1e-4);
    int marks = 0;
    for (std::size_t i = before; i < recorder.calls().size(); ++i)
        if (recorder.calls()[i].op != drawing::RecordingSurface::Op::Refresh && !recorder.calls()[i].screen.empty()) ++marks;
    EXPECT_EQ(marks, 5);   // one tick at the start of each segment written in the first cycle
    EXPECT_EQ(dialogs, 3);
}

TEST_F(ImagesTest, PlanOutlinesSnapWithTheirTieOrder)
{
    // IMG.lin: one live line through (10, 0) - (10, 10); a dead one nearer; a count of 500 read as 70.
    std::string lin(581 * 3, '\0');
    auto putLine = [&](int rec, char flag, int16_t count, std::vector<std::pair<float, float>> pts) {
        char* r = lin.data() + 581 * rec;
        r[0] = flag;
        std::memcpy(r + 11, &count, 2);
        for (std::size_t i = 0; i < pts.size(); ++i) {
            std::memcpy(r + 21 + 4 * i, &pts[i].first, 4);
            std::memcpy(r + 301 + 4 * i, &pts[i].second, 4);
        }
    };
    putLine(0, '1', 2, {{10, 0}, {10, 10}});
    putLine(1, '0', 2, {{1, 0}, {1, 10}});
    std::vector<std::pair<float, float>> far;
    for (int i = 0; i < 70; ++i) far.emplace_back(50.0f + i, 50.0f);
    putLine(2, '1', 500, far);
    std::string pnt(29, '\0');
    pnt[0] = '1';
    const float px = -10, py = 0;
    std::memcpy(pnt.data() + 21, &px, 4);
    std::memcpy(pnt.data() + 25, &py, 4);
    std::string cir(77, '\0');
    cir[0] = '1';
    const float cx = 0, cy = 20, rad = 5;
    const int16_t kind = 3;
    std::memcpy(cir.data() + 21, &cx, 4);
    std::memcpy(cir.data() + 25, &cy, 4);
    std::memcpy(cir.data() + 53, &kind, 2);
    std::memcpy(cir.data() + 55, &rad, 4);
    auto write = [](const std::string& name, const std::string& bytes) {
        std::ofstream(state::Project.Path + "/" + name, std::ios::binary) << bytes;
    };
    write("IMG.lin", lin);
    write("img.pnt", pnt);   // names match whatever their case
    write("IMG.CIR", cir);

    float best = 1e38f, s1 = 0, s2 = 0, s3 = 0, s4 = 0, x = 0, y = 0;
    // Mode 2 from the origin: the line's vertex (10, 0) and the plan point (-10, 0) tie; the line comes first.
    ReadPlanGeometry(state::Project.Path, 0, 0, best, 2, s1, s2, s3, s4, x, y);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_FLOAT_EQ(best, 10);
    // Mode 3 beside the line: the foot on it, with its segment.
    best = 1e38f;
    ReadPlanGeometry(state::Project.Path, 12, 4, best, 3, s1, s2, s3, s4, x, y);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_FLOAT_EQ(y, 4);
    EXPECT_FLOAT_EQ(s4, 10);
    // Mode 3 near the circle's centre: the centre wins over the outline's feet.
    best = 1e38f;
    ReadPlanGeometry(state::Project.Path, 0, 19, best, 3, s1, s2, s3, s4, x, y);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 20);
    // No candidate nearer than the best given: the outputs stay.
    best = 0.5f;
    x = y = 77;
    ReadPlanGeometry(state::Project.Path, 100, 100, best, 2, s1, s2, s3, s4, x, y);
    EXPECT_FLOAT_EQ(x, 77);
}

} // namespace
