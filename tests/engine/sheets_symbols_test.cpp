// Symbols on sheets: the geometry of the symbol commands, the writers of symbol files, the Symbols command
// (placing one, many on hatch points and along a path, moving, changing, deleting, restoring, deleting all) and
// the symbol library editor, all driven by scripted input.
#include "sheets_test_support.h"

#include "drawing/fonts/Symbols.h"
#include "platform/Text.h"
#include "sheets/SheetOperations.h"
#include "sheets/HatchCommand.h"
#include "sheets/SymbolGeometry.h"
#include "sheets/SymbolsCommand.h"
#include "state/Settings.h"

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>

using drawing::fonts::LastSymbolRotation;
using drawing::fonts::LastSymbolScaleX;

using namespace sheets;

namespace {

constexpr double Pi = 3.14159265358979323846;

drawing::fonts::SymbolElement Element(int16_t kind, std::vector<std::pair<float, float>> pts, int16_t sub = 0)
{
    drawing::fonts::SymbolElement e;
    e.flag = '1';
    e.kind = kind;
    e.subKind = sub;
    e.pen = 4;
    e.width = 0.25f;
    e.lineType = 1;
    e.pointCount = static_cast<int16_t>(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        e.x[i + 1] = pts[i].first;
        e.y[i + 1] = pts[i].second;
    }
    return e;
}

void WriteSymbol(const std::string& name, const std::vector<drawing::fonts::SymbolElement>& elements)
{
    std::string bytes;
    for (const drawing::fonts::SymbolElement& e : elements) {
        platform::Record rec(drawing::fonts::SymbolRecordLength);
        drawing::fonts::EncodeSymbolElement(e, rec);
        bytes.append(rec.bytes().begin(), rec.bytes().end());
    }
    platform::MakeFolder(state::Program.SymbolsPath);
    ASSERT_TRUE(platform::WriteFileAtomic(state::Program.SymbolsPath + "/" + name + ".Sym", bytes));
}

std::vector<drawing::fonts::SymbolElement> ReadSymbol(const std::string& name)
{
    std::vector<drawing::fonts::SymbolElement> out;
    int f = 0, len = 0;
    long n = 0;
    drawing::fonts::OpenSymbolFile(f, name, len, n);
    for (long r = 1; r <= n; ++r) out.push_back(drawing::fonts::GetSymbolElement(f, r));
    platform::Close(f);
    return out;
}

// Every item record of the sheet (deleted ones too), in record order from record 2.
std::vector<sheets::records::SheetItemRecord> Items() { return sheets::records::ReadSheetItems(state::Project.SheetName); }

} // namespace

// ---- geometry ---------------------------------------------------------------------------------------------

TEST(SymbolGeometry, PathDivisionPlacesAtTheFirstDistanceThenAtEqualSpacings)
{
    struct Case {
        std::vector<PathPoint> path;
        double first, spacing;
        long count;
        std::vector<PathPoint> places;
    };
    const Case cases[] = {
        // 1000 long, 100 then every 200: places at 100, 300, 500, 700, 900.
        {{{0, 0}, {1000, 0}}, 100, 200, 5, {{100, 0}, {300, 0}, {500, 0}, {700, 0}, {900, 0}}},
        // Three segments of 150 (up, right, up): 200 is 50 into the second; 300 is the second's end, which
        // belongs to the third at 0; 400 is 100 into the third.
        {{{0, 0}, {0, 150}, {150, 150}, {150, 300}}, 200, 100, 3, {{50, 150}, {150, 150}, {150, 250}}},
        // Four segments of 100, 350 then every 100: one place, 50 into the fourth.
        {{{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}, 350, 100, 1, {{350, 0}}},
        // A path of 150 with the first place at 200: none.
        {{{0, 0}, {150, 0}}, 200, 100, 0, {}},
        // A single point: length 0, first place beyond it.
        {{{5, 5}}, 100, 200, 0, {}},
    };
    for (const Case& c : cases) {
        const PathDivision d = DividePath(c.path, c.first, c.spacing);
        EXPECT_EQ(d.count, c.count);
        ASSERT_EQ(d.places.size(), c.places.size());
        for (std::size_t i = 0; i < c.places.size(); ++i) {
            EXPECT_NEAR(d.places[i].x, c.places[i].x, 1e-9);
            EXPECT_NEAR(d.places[i].y, c.places[i].y, 1e-9);
        }
    }
    // A place at the very end of the path is not given: 0..400 with places 0+200k gives 3 by count, 2 placed.
    const PathDivision end = DividePath({{0, 0}, {400, 0}}, 0, 200);
    EXPECT_EQ(end.count, 3);
    EXPECT_EQ(end.places.size(), 2u);
    // A first distance beyond the path by more than one spacing gives a negative count: the dialog comes back.
    EXPECT_LT(DividePath({{0, 0}, {100, 0}}, 500, 100).count, 0);
}

TEST(SymbolGeometry, AnglesFromTwoPoints)
{
    const double t = std::tan(45.67 * Pi / 180);
    const struct {
        float x1, y1, x2, y2, symbol, text;
    } cases[] = {
        {0, 0, 0, 3, 90, 89},                     // vertical upwards: the text takes dx as 1E-5
        {0, 0, 0, -1, 90, -90},                   // vertical downwards
        {0, 0, -1, -1, 45, 45},
        {0, 0, 2, -1, -26.6f, -27},
        {0, 0, 1, static_cast<float>(t), 45.6f, 45},
        {0, 0, 1, static_cast<float>(-t), -45.7f, -46},
        {3, 2, -5, 2, 0, 0},                      // a horizontal line, also leftwards
        {1, 1, 1, 1, 0, 0},                       // one point twice
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(SymbolAngleFromTwoPoints(c.x1, c.y1, c.x2, c.y2), c.symbol, 1e-4) << c.x2 << "," << c.y2;
        EXPECT_FLOAT_EQ(TextAngleFromTwoPoints(c.x1, c.y1, c.x2, c.y2), c.text) << c.x2 << "," << c.y2;
    }
}

TEST(SymbolGeometry, ArcThroughThreePointsAgainstTheCircumcircle)
{
    // The example of the editor: centre (1, 0), radius 1, from 180 through 90 to 0 clockwise.
    const ThreePointArc a = ArcThroughThree(0, 0, 1, 1, 2, 0);
    ASSERT_TRUE(a.ok);
    EXPECT_NEAR(a.cx, 1, 1e-12);
    EXPECT_NEAR(a.cy, 0, 1e-12);
    EXPECT_NEAR(a.radius, 1, 1e-12);
    EXPECT_NEAR(a.an1, 180, 1e-9);
    EXPECT_NEAR(a.an2, 90, 1e-9);
    EXPECT_NEAR(a.sweep, -180, 1e-9);
    EXPECT_FALSE(ArcThroughThree(0, 0, 1, 1, 2, 2).ok);   // one line
    EXPECT_FALSE(ArcThroughThree(3, 0, 3, 1, 3, 7).ok);   // one x
    EXPECT_FALSE(ArcThroughThree(0, 4, 1, 4, 5, 4).ok);   // one y

    // Points on a circle of centre (3, 4) and radius 5, at angles given in both turning directions.
    const struct {
        double a1, a2, a3, sweep;
    } cases[] = {{10, 100, 200, 190}, {200, 100, 10, -190}, {350, 20, 60, 70}, {60, 20, 350, -70}};
    for (const auto& c : cases) {
        auto at = [](double deg, double& x, double& y) {
            x = 3 + 5 * std::cos(deg * Pi / 180);
            y = 4 + 5 * std::sin(deg * Pi / 180);
        };
        double x1, y1, x2, y2, x3, y3;
        at(c.a1, x1, y1);
        at(c.a2, x2, y2);
        at(c.a3, x3, y3);
        // The circumcentre from the crossing of two perpendicular bisectors.
        const double mx1 = (x1 + x2) / 2, my1 = (y1 + y2) / 2, dx1 = x2 - x1, dy1 = y2 - y1;
        const double mx2 = (x2 + x3) / 2, my2 = (y2 + y3) / 2, dx2 = x3 - x2, dy2 = y3 - y2;
        const double s = ((mx2 - mx1) * dx2 + (my2 - my1) * dy2) / (dx1 * dy2 - dy1 * dx2);
        const double cx = mx1 - s * dy1, cy = my1 + s * dx1;
        const ThreePointArc r = ArcThroughThree(x1, y1, x2, y2, x3, y3);
        ASSERT_TRUE(r.ok);
        EXPECT_NEAR(r.cx, cx, 1e-9);
        EXPECT_NEAR(r.cy, cy, 1e-9);
        EXPECT_NEAR(r.radius, std::hypot(x1 - cx, y1 - cy), 1e-9);
        EXPECT_NEAR(r.an1, c.a1, 1e-9);
        EXPECT_NEAR(r.an2, c.a2, 1e-9);
        EXPECT_NEAR(r.sweep, c.sweep, 1e-9);
    }
}

TEST(SymbolGeometry, CircleRadiusAxesCrossingAndTheTextBoxCorner)
{
    EXPECT_FLOAT_EQ(CircleRadius(0, 0, 3, 4), 5);
    EXPECT_FLOAT_EQ(CircleRadius(0, 0, 1.239f, 0), 1.23f);
    EXPECT_FLOAT_EQ(CircleRadius(0, 0, 0.005f, 0), 1);   // within 0.01 of the centre
    PathPoint c;
    ASSERT_TRUE(CrossAxes({PathPoint{0, 5}, PathPoint{20, 5}, PathPoint{7, 0}, PathPoint{7, 10}}, c));
    EXPECT_NEAR(c.x, 7, 1e-12);
    EXPECT_NEAR(c.y, 5, 1e-12);
    EXPECT_FALSE(CrossAxes({PathPoint{0, 0}, PathPoint{1, 1}, PathPoint{0, 1}, PathPoint{1, 2}}, c));
    // A leader from (0, 5) to a text at (10, 0) of height 0.22 ends on the box corner (10, 0.22).
    const auto box = SymbolTextBox(10, 0, 0.14, 0.22, 3, 0, false);
    const auto& corner = box[static_cast<std::size_t>(NearestCorner(box, 0, 5))];
    EXPECT_NEAR(corner.x, 10, 1e-12);
    EXPECT_NEAR(corner.y, 0.22, 1e-12);
    // With the right-to-left slot the box runs to the left; a turn of 90 degrees stands it up.
    EXPECT_NEAR(SymbolTextBox(10, 0, 0.5, 0.2, 4, 0, true)[1].x, 8, 1e-12);
    const auto up = SymbolTextBox(0, 0, 1, 0.5, 2, 90, false);
    EXPECT_NEAR(up[1].x, 0, 1e-12);
    EXPECT_NEAR(up[1].y, 2, 1e-12);
    EXPECT_NEAR(up[3].x, -0.5, 1e-12);
}

// ---- the writers --------------------------------------------------------------------------------------------

class SymbolWriters : public SheetsTest {};

TEST_F(SymbolWriters, AppendDeleteChangeAndPackKeepRecordNumbersAndTheHeaderFirst)
{
    int f = 0, len = 0;
    long n = 0;
    platform::MakeFolder(state::Program.SymbolsPath);
    drawing::fonts::OpenSymbolFile(f, "W1", len, n);
    EXPECT_EQ(n, 0);
    // An empty file: the first element goes to record 2, leaving record 1 for the frame.
    EXPECT_EQ(drawing::fonts::AppendSymbolElement(f, Element(1, {{0, 0}, {1, 1}})), 2);
    drawing::fonts::PutSymbolElement(f, 1, Element(1, {{0, 0}, {4, 4}, {2, 2}, {0, 2}, {4, 2}, {2, 0}, {2, 4}}));
    EXPECT_EQ(drawing::fonts::AppendSymbolElement(f, Element(2, {{3, 3}})), 3);
    EXPECT_EQ(drawing::fonts::AppendSymbolElement(f, Element(4, {{1, 1}})), 4);
    EXPECT_EQ(drawing::fonts::AppendSymbolElement(f, Element(1, {{0, 4}, {4, 0}})), 5);

    // 70 points fit exactly; a 71st is refused and nothing is written.
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 70; ++i) pts.emplace_back(static_cast<float>(i), 0.f);
    EXPECT_EQ(drawing::fonts::AppendSymbolElement(f, Element(1, pts)), 6);
    drawing::fonts::SymbolElement big = Element(1, pts);
    big.pointCount = 71;
    const long long before = platform::Lof(f);
    EXPECT_THROW(drawing::fonts::AppendSymbolElement(f, big), platform::RuntimeError);
    EXPECT_THROW(drawing::fonts::PutSymbolElement(f, 3, big), platform::RuntimeError);
    EXPECT_EQ(platform::Lof(f), before);
    EXPECT_EQ(drawing::fonts::GetSymbolElement(f, 6).pointCount, 70);
    EXPECT_FLOAT_EQ(drawing::fonts::GetSymbolElement(f, 6).x[70], 69);

    // Deleting keeps the length and the numbers; a change rewrites the same record.
    drawing::fonts::SetSymbolElementLive(f, 3, false);
    EXPECT_EQ(platform::Lof(f), before);
    EXPECT_FALSE(drawing::fonts::GetSymbolElement(f, 3).isLive());
    drawing::fonts::SymbolElement changed = drawing::fonts::GetSymbolElement(f, 5);
    changed.pen = 9;
    drawing::fonts::PutSymbolElement(f, 5, changed);
    EXPECT_EQ(drawing::fonts::GetSymbolElement(f, 5).pen, 9);
    EXPECT_EQ(drawing::fonts::GetSymbolElement(f, 5).x[1], 0);
    platform::Close(f);

    // Packing without texts: the header first, then the live elements of other kinds in order.
    std::string name = " W1 ";
    drawing::fonts::CopySymbolThroughTemp(name, 4);
    const auto packed = ReadSymbol("W1");
    ASSERT_EQ(packed.size(), 4u);
    EXPECT_EQ(packed[0].pointCount, 7);
    EXPECT_FLOAT_EQ(packed[0].x[2], 4);
    EXPECT_EQ(packed[1].kind, 1);
    EXPECT_EQ(packed[2].pen, 9);
    EXPECT_EQ(packed[3].pointCount, 70);

    EXPECT_TRUE(drawing::fonts::DeleteSymbolFile("W1"));
    EXPECT_FALSE(platform::FileExists(state::Program.SymbolsPath + "/W1.Sym"));
    EXPECT_FALSE(drawing::fonts::DeleteSymbolFile("../W1"));
}

// ---- the Symbols command -----------------------------------------------------------------------------------

class SymbolsCommandTest : public SheetsTest {
protected:
    void SetUp() override
    {
        SheetsTest::SetUp();
        keepLanguage = state::Settings.LanguageName;
        state::Settings.LanguageName = "English";
        namespace fs = std::filesystem;
        fs::create_directories(state::Program.Path + "/ENGLISH");
        for (const char* f : {"EGRPGNRL.TXT", "EGLBLPRM.TXT", "EGRPUTIL.TXT", "EGNRL.TXT"})
            fs::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/" + f, state::Program.Path + "/ENGLISH/" + f,
                          fs::copy_options::overwrite_existing);
        SaveWindows(0, 0, 100, 50);
        drawing::Drawing.attributes[8][2] = 5;
        drawing::Drawing.attributes[8][3] = 0.35f;
        drawing::Drawing.attributes[8][8] = 0.5f;
        drawing::Drawing.attributes[8][9] = 0.6f;
        LastSymbolScaleX = drawing::fonts::LastSymbolScaleY = LastSymbolRotation = 0;
        // MARK: a cross in a 2 x 2 window with its base point at (1, 1).
        WriteSymbol("MARK", {Element(1, {{0, 0}, {2, 2}, {1, 1}, {0, 1}, {2, 1}, {1, 0}, {1, 2}}),
                             Element(1, {{0, 0}, {2, 2}}), Element(1, {{0, 2}, {2, 0}})});
        WriteSymbol("DOT", {Element(1, {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 1}}),
                            Element(2, {{0, 0}})});
        host.onPickSymbol = [this](drawing::fonts::SymbolPickRequest& r) {
            ++picks;
            offered.push_back(r);
            if (answers.empty()) return false;
            const Answer a = answers.front();
            answers.pop_front();
            if (!a.accept) return false;
            r.name = a.name;
            r.scaleX = a.sx;
            r.scaleY = a.sy;
            r.rotation = a.rotation;
            return true;
        };
    }
    void TearDown() override
    {
        state::Settings.LanguageName = keepLanguage;
        drawing::Redraw.stopRequest = 0;
        sheets::Editor.commandActive = 0;
        SheetsTest::TearDown();
    }
    struct Answer {
        bool accept = true;
        std::string name;
        float sx = 1, sy = 1, rotation = 0;
    };
    void Run(InputMode mode, const HatchStep& hatch = HatchCommand)
    {
        SymbolsCommand(mode, hatch);
        EXPECT_EQ(script.remaining(), 0u) << "input left unused";
    }
    sheets::records::SheetItemRecord SymbolItem(float x, float y, const std::string& name = "MARK", float sx = 1, float sy = 1)
    {
        sheets::records::SheetItemRecord it;
        it.flag = '1';
        it.kind = sheets::records::KindSymbol;
        it.subtype = 1;
        it.pen = 2;
        it.width = 0.5f;
        it.lineType = 3;
        it.value[1] = sx;
        it.value[2] = sy;
        it.value[4] = 15;
        it.x[1] = x;
        it.y[1] = y;
        it.name1 = name;
        return it;
    }

    std::string keepLanguage;
    std::deque<Answer> answers;
    std::vector<drawing::fonts::SymbolPickRequest> offered;
    int picks = 0;
};

TEST_F(SymbolsCommandTest, PlacesCopiesWhereClickedWithThePickedScalesAndAngle)
{
    answers.push_back({true, "MARK", 2, 3, 30});
    std::vector<std::string> labels;
    host.onShowPrintLabel = [&](const std::string& t) { labels.push_back(t); };
    script.post(Move(40, 20));
    script.post(Click(10, 20));
    script.post(Typed(30, 40));
    script.post(Ev(EvCancel));
    Run(InputMode::Draw);
    const auto items = Items();
    ASSERT_EQ(items.size(), 2u);
    const float xs[2] = {10, 30}, ys[2] = {20, 40};
    for (std::size_t i = 0; i < 2; ++i) {
        const sheets::records::SheetItemRecord& it = items[i];
        EXPECT_TRUE(it.isLive());
        EXPECT_EQ(it.kind, sheets::records::KindSymbol);
        EXPECT_EQ(it.subtype, 1);
        EXPECT_EQ(platform::Trim(it.name1), "MARK");
        EXPECT_EQ(it.pen, 5);
        EXPECT_FLOAT_EQ(it.width, 0.35f);
        EXPECT_EQ(it.lineType, 1);
        EXPECT_FLOAT_EQ(it.value[1], 2);
        EXPECT_FLOAT_EQ(it.value[2], 3);
        EXPECT_FLOAT_EQ(it.value[4], 30);
        EXPECT_NEAR(it.x[1], xs[i], 0.01);
        EXPECT_NEAR(it.y[1], ys[i], 0.01);
    }
    // The picker started from the symbols row (no symbol chosen before), and the choice is kept for next time.
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_FLOAT_EQ(offered[0].scaleX, 0.5f);
    EXPECT_FLOAT_EQ(offered[0].scaleY, 0.6f);
    EXPECT_FLOAT_EQ(LastSymbolScaleX, 2);
    EXPECT_FLOAT_EQ(LastSymbolRotation, 30);
    EXPECT_EQ(labels, std::vector<std::string>{"Symbol: MARK"});
    EXPECT_FALSE(platform::IsOpen(1));
}

TEST_F(SymbolsCommandTest, ToolsChooseAnotherSymbolAndTakeTheAngleFromTwoPoints)
{
    LastSymbolScaleX = 0.5f;
    drawing::fonts::LastSymbolScaleY = 0.7f;
    LastSymbolRotation = 12;
    answers.push_back({true, "MARK", 1, 1, 0});
    answers.push_back({true, "DOT", 1, 1, 0});
    std::vector<std::string> toolLists;
    host.onShowToolButtons = [&](const std::string& l) { toolLists.push_back(l); };
    script.post(Tool(69));                // another symbol
    script.post(Tool(25));                // the angle from two points
    script.post(Typed(0, 0));
    script.post(Typed(2, -1));            // -26.6, then the picker again
    script.post(Click(50, 25));
    script.post(Ev(EvCancel));
    answers.push_back({true, "MARK", 1, 1, 0});   // offered after tool 25
    Run(InputMode::Draw);
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_FLOAT_EQ(offered[0].scaleX, 0.5f);      // both last scales set: they and the last angle are offered
    EXPECT_FLOAT_EQ(offered[0].scaleY, 0.7f);
    EXPECT_FLOAT_EQ(offered[0].rotation, 12);
    EXPECT_NEAR(offered[2].rotation, -26.6, 1e-5);   // the angle of the two points is offered in the picker
    const auto items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(platform::Trim(items[0].name1), "MARK");
    EXPECT_EQ(std::count(toolLists.begin(), toolLists.end(), "07,"), 2);
    EXPECT_EQ(toolLists.front(), "30,31,32,69,");
}

TEST_F(SymbolsCommandTest, EscapeInThePickerAfterTheAngleEndsTheCommand)
{
    answers.push_back({true, "MARK", 1, 1, 0});
    answers.push_back({false, "", 1, 1, 0});
    script.post(Tool(25));
    script.post(Typed(0, 0));
    script.post(Typed(0, 5));
    Run(InputMode::Draw);
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(offered.size(), 2u);
}

TEST_F(SymbolsCommandTest, PlacesOneSymbolOnEveryLivePointTheHatchLeaves)
{
    answers.push_back({true, "DOT", 1.5f, 1.5f, 0});
    int hatchRuns = 0;
    // The hatch step gives its points (one of them not live) without an area drawn by hand.
    const HatchStep hatch = [&](int16_t mode, int16_t source, int32_t pen) {
        ++hatchRuns;
        EXPECT_EQ(mode, 0);
        EXPECT_EQ(source, 1);
        EXPECT_EQ(pen, 5);
        const int f = platform::FreeFile();
        platform::OpenRandom(f, HatchScratchPath(state::Project.Path), HatchScratchRecordLength);
        const HatchScratchRecord points[] = {{true, 1, 0, 10, 5}, {false, 1, 0, 20, 5}, {true, 1, 0, 30, 7}};
        long n = 1;
        for (const auto& p : points) PutHatchScratchRecord(f, n++, p);
        platform::Close(f);
    };
    script.post(Tool(30));
    script.post(Ev(EvCancel));
    Run(InputMode::Draw, hatch);
    EXPECT_EQ(hatchRuns, 1);
    const auto items = Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[0].x[1], 10);
    EXPECT_FLOAT_EQ(items[0].y[1], 5);
    EXPECT_FLOAT_EQ(items[1].x[1], 30);
    EXPECT_FLOAT_EQ(items[1].y[1], 7);
    EXPECT_FLOAT_EQ(items[1].value[1], 1.5f);
    EXPECT_FALSE(platform::FileExists(HatchScratchPath(state::Project.Path)));
}

TEST_F(SymbolsCommandTest, PlacesSymbolsOnTheDotsOfTheEditorsOwnHatch)
{
    // As the window runs it: the hatch tool, then the editor's own hatch of a 4 x 4 square in dots 2 apart along
    // X and along Y, one area and no more. The dots are the corners, edge middles and centre of the square.
    answers.push_back({true, "DOT", 1, 1, 0});
    int dialogs = 0;
    host.onFieldInput = [&](int16_t& accepted, int16_t&, state::PromptArray&, std::vector<float>& values, state::PromptArray&,
                          state::PromptArray&, state::PromptArray&) {
        ++dialogs;
        values[1] = 2;   // dot spacing
        values[2] = 2;   // line spacing
        accepted = dialogs == 1 ? 1 : 0;
    };
    host.onInputText = [](const std::string&, const std::string&, std::string&, const InputFormat&) { return true; };
    script.post(Tool(30));
    for (auto [x, y] : std::vector<std::pair<float, float>>{{0, 0}, {4, 0}, {4, 4}, {0, 4}}) script.post(Typed(x, y));
    script.post(Tool(34));      // the boundary is closed
    script.post(Typed(0, 0));   // the dots' direction: along X
    script.post(Typed(4, 0));
    script.post(Typed(0, 0));   // the rows' direction: along Y
    script.post(Typed(0, 4));
    script.post(Ev(EvCancel));
    Run(InputMode::Draw);
    const auto items = Items();
    ASSERT_EQ(items.size(), 9u);
    std::set<std::pair<long, long>> cells;
    for (const sheets::records::SheetItemRecord& it : items) {
        EXPECT_EQ(it.kind, sheets::records::KindSymbol);
        EXPECT_EQ(platform::Trim(it.name1), "DOT");
        // Each dot within a hundredth of its grid point (the hatch keeps that far inside the boundary).
        const long i = std::lround(it.x[1] / 2), j = std::lround(it.y[1] / 2);
        EXPECT_NEAR(it.x[1], 2.0f * i, 0.011f);
        EXPECT_NEAR(it.y[1], 2.0f * j, 0.011f);
        cells.insert({i, j});
    }
    EXPECT_EQ(cells.size(), 9u);   // every grid point of the square once
    EXPECT_EQ(cells.begin()->first, 0);
    EXPECT_EQ(cells.rbegin()->second, 2);
    EXPECT_FALSE(platform::FileExists(HatchScratchPath(state::Project.Path)));
}

TEST_F(SymbolsCommandTest, PlacesAlongAPathOrOnlyMarksIt)
{
    answers.push_back({true, "MARK", 1, 1, 0});
    std::vector<std::vector<float>> shown;
    std::deque<std::pair<float, float>> typed{{0.1f, 0.2f}, {0.1f, 0.2f}, {0.1f, 0.2f}};
    host.onFieldInput = [&](int16_t& accepted, int16_t& count, state::PromptArray&, std::vector<float>& values, state::PromptArray&,
                          state::PromptArray& templates, state::PromptArray&) {
        EXPECT_EQ(count, 2);
        EXPECT_EQ(templates[2], "1,07.2,@1:.001,@2:9999999");
        shown.push_back(values);
        if (typed.empty()) {
            accepted = 0;
            return;
        }
        values[1] = typed.front().first;
        values[2] = typed.front().second;
        typed.pop_front();
        accepted = 1;
    };
    script.post(Tool(31));
    // 10 and then every 20 units along (0,10)-(60,10)-(60,50): length 100, places at 10, 30, 50, 70 and 90.
    script.post(Typed(0, 10));
    script.post(Typed(60, 10));
    script.post(Typed(60, 50));
    script.post(Click(70, 30, 13));
    // The same path with tool 32: marks only.
    script.post(Tool(32));
    script.post(Typed(0, 10));
    script.post(Typed(60, 10));
    script.post(Click(70, 30, 13));
    script.post(Ev(EvCancel));   // the drag step again
    Run(InputMode::Draw);
    const auto items = Items();
    const float expectX[] = {10, 30, 50, 60, 60}, expectY[] = {10, 10, 10, 20, 40};
    ASSERT_EQ(items.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(items[i].x[1], expectX[i], 1e-4);
        EXPECT_NEAR(items[i].y[1], expectY[i], 1e-4);
    }
    // The distances stay for the next path and the dialog shows them again.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_FLOAT_EQ(shown[0][1], 0);
    EXPECT_FLOAT_EQ(shown[1][1], 0.1f);
    EXPECT_FLOAT_EQ(shown[1][2], 0.2f);
}

TEST_F(SymbolsCommandTest, FootDistancesAreStoredTimesTheUnitFactor)
{
    state::Project.LengthUnitFactor = 0.3048f;
    answers.push_back({true, "MARK", 1, 1, 0});
    std::vector<float> firstShown;
    int calls = 0;
    host.onFieldInput = [&](int16_t& accepted, int16_t&, state::PromptArray&, std::vector<float>& values, state::PromptArray&,
                          state::PromptArray&, state::PromptArray&) {
        firstShown.push_back(values[1]);
        accepted = ++calls <= 1 ? 1 : 0;
        values[1] = calls == 1 ? 1 : 2;
        values[2] = 0.5f;
    };
    script.post(Tool(31));
    script.post(Typed(0, 10));
    script.post(Typed(100, 10));
    script.post(Click(70, 30, 13));   // 30.48 then every 15.24 along 100: 5 places
    script.post(Ev(EvCancel));
    Run(InputMode::Draw);
    ASSERT_EQ(firstShown.size(), 2u);
    EXPECT_NEAR(firstShown[1], 1, 1e-6);   // stored 0.3048 shows as 1
    const auto items = Items();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_NEAR(items[0].x[1], 30.48, 1e-3);
    EXPECT_NEAR(items[4].x[1], 30.48 + 4 * 15.24, 1e-3);
}

TEST_F(SymbolsCommandTest, ChangeModeMovesTheNearestItemKeepingItsPenAndOffersItsOwnValues)
{
    WriteSheet({SymbolItem(10, 10), SymbolItem(40, 20, "MARK", 2, 2)});
    answers.push_back({true, "DOT", 4, 5, 45});
    std::vector<std::string> lines;
    host.onShowStatusLines = [&](const std::string& l1, const std::string&, int) { lines.push_back(l1); };
    script.post(Click(38, 19));     // nearest is the second item
    script.post(Move(60, 30));
    script.post(Click(70, 35));     // put down there
    script.post(Ev(EvCancel));
    Run(InputMode::Change);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_FLOAT_EQ(offered[0].scaleX, 2);
    EXPECT_FLOAT_EQ(offered[0].rotation, 15);
    EXPECT_EQ(offered[0].name, "MARK");
    const auto items = Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[0].x[1], 10);
    const sheets::records::SheetItemRecord& moved = items[1];
    EXPECT_NEAR(moved.x[1], 70, 0.01);
    EXPECT_NEAR(moved.y[1], 35, 0.01);
    EXPECT_EQ(platform::Trim(moved.name1), "DOT");
    EXPECT_EQ(moved.pen, 2);                  // its own pen and line type
    EXPECT_EQ(moved.lineType, 3);
    EXPECT_FLOAT_EQ(moved.width, 0.35f);      // the symbols row's width
    EXPECT_FLOAT_EQ(moved.value[1], 4);
    EXPECT_FLOAT_EQ(moved.value[4], 45);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Pick the symbols to change."), lines.end());
}

TEST_F(SymbolsCommandTest, OtherModesOfferTheCurrentValuesAndEscapeLeavesTheItemInPlace)
{
    WriteSheet({SymbolItem(10, 10, "MARK", 2, 2)});
    host.onPickFromPopupList = [](int16_t& result, int16_t& index, int16_t, const std::vector<std::string>&,
                                const std::string&) {
        result = 0;
        index = 2;
    };
    answers.push_back({true, "DOT", 3, 4, 60});
    script.post(Click(12, 12));
    script.post(Move(50, 30));
    script.post(Ev(EvCancel));      // Esc while it follows the cursor: back where it was
    script.post(Ev(EvCancel));
    Run(InputMode::ViewOnly);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_FLOAT_EQ(offered[0].scaleX, 0.5f);   // the command's values, not the item's
    EXPECT_FLOAT_EQ(offered[0].rotation, 0);
    const auto items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].isLive());
    EXPECT_FLOAT_EQ(items[0].x[1], 10);
    EXPECT_EQ(platform::Trim(items[0].name1), "MARK");   // its old name
    EXPECT_EQ(items[0].pen, 5);                     // the current pen, line type and width
    EXPECT_EQ(items[0].lineType, 1);
    EXPECT_FLOAT_EQ(items[0].width, 0.35f);
    EXPECT_FLOAT_EQ(items[0].value[1], 3);          // and the values chosen
    EXPECT_FLOAT_EQ(items[0].value[4], 60);
}

TEST_F(SymbolsCommandTest, DeleteModePicksRestoresTheLastAndDeletesAll)
{
    WriteSheet({SymbolItem(10, 10), SymbolItem(10, 10), SymbolItem(40, 20), Item(sheets::records::KindText, {{1, 1}})});
    std::vector<std::string> popupOptions;
    int16_t popupChoice = 2;
    host.onPickFromPopupList = [&](int16_t& result, int16_t& index, int16_t count, const std::vector<std::string>& options,
                                 const std::string&) {
        EXPECT_EQ(count, 2);
        EXPECT_EQ(index, 2);
        popupOptions = options;
        result = 0;
        index = popupChoice;
    };
    int16_t yes = 0;
    int asked = 0;
    host.onConfirmYesNo = [&](int16_t& a) {
        ++asked;
        a = yes;
    };
    script.post(Click(11, 11));    // equal distances: the lower record goes
    script.post(Click(41, 21));
    script.post(Tool(7));          // only the second comes back
    script.post(Tool(45));         // answered No: picking goes on
    script.post(Ev(EvCancel));
    Run(InputMode::Delete);
    auto items = Items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_FALSE(items[0].isLive());
    EXPECT_TRUE(items[1].isLive());
    EXPECT_TRUE(items[2].isLive());
    EXPECT_EQ(asked, 1);

    // Choice 1 and Yes: every symbol item goes, and the deleted records with them; other items stay.
    popupChoice = 1;
    yes = 1;
    Run(InputMode::ViewOnly);
    items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, sheets::records::KindText);
    EXPECT_EQ(asked, 2);
}

TEST_F(SymbolsCommandTest, AMenuChoiceWhileTheSymbolFollowsTheCursorEndsTheCommand)
{
    answers.push_back({true, "MARK", 1, 1, 0});
    script.post(Ev(EvMenu));
    Run(InputMode::Draw);
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(offered.size(), 1u);
}

TEST_F(SymbolsCommandTest, AnEmptySheetInEditingModesAndAnEmptyLibraryEndAtOnce)
{
    int popups = 0;
    host.onPickFromPopupList = [&](int16_t& result, int16_t&, int16_t, const std::vector<std::string>&,
                                 const std::string&) {
        ++popups;
        result = 27;
    };
    platform::RemoveFile(state::Project.Path + "/Sheet1.Sht");
    Run(InputMode::Delete);
    EXPECT_EQ(popups, 0);
    platform::RemoveFile(state::Program.SymbolsPath + "/MARK.Sym");
    platform::RemoveFile(state::Program.SymbolsPath + "/DOT.Sym");
    Run(InputMode::Draw);
    EXPECT_EQ(picks, 0);
}

// ---- the symbol library editor -----------------------------------------------------------------------------

class SymbolLibraryEditorTest : public SymbolsCommandTest {
protected:
    void SetUp() override
    {
        SymbolsCommandTest::SetUp();
        host.onPickFromPopupList = [this](int16_t& result, int16_t& index, int16_t count,
                                        const std::vector<std::string>& options, const std::string&) {
            menus.push_back(options);
            EXPECT_EQ(count, 3);
            if (operations.empty()) {
                result = 27;
                return;
            }
            result = 0;
            index = operations.front();
            operations.pop_front();
        };
        host.onInputText = [this](const std::string&, const std::string& label, std::string& text, const InputFormat& format) {
            EXPECT_GE(format.length, 1) << "a box with no room for its answer";
            labels.push_back(label);
            offeredTexts.push_back(text);
            if (typed.empty()) return false;
            text = typed.front();
            typed.pop_front();
            return true;
        };
        host.onShowMessage = [this](const std::string& m) { messages.push_back(m); };
        host.onShowPrintLabel = [this](const std::string& t) { printLabels.push_back(t); };
    }
    std::deque<int16_t> operations;
    std::deque<std::string> typed;
    std::vector<std::string> labels, offeredTexts, messages, printLabels;
    std::vector<std::vector<std::string>> menus;
};

TEST_F(SymbolLibraryEditorTest, BuildsASymbolFrameElementsTextAndBasePoint)
{
    operations = {1};
    typed = {"TST", "AB"};
    script.post(Typed(0, 0));
    script.post(Typed(20, 10));     // the frame
    script.post(Typed(2, 2));
    script.post(Typed(8, 2));
    script.post(Typed(8, 8));
    script.post(Click(8, 8, 13));   // Enter ends the polyline
    script.post(Tool(16));          // arc through three points
    script.post(Typed(10, 5));
    script.post(Typed(11, 6));
    script.post(Typed(12, 5));
    script.post(Tool(14));          // circle by centre and radius
    script.post(Typed(15, 3));
    script.post(Typed(15, 5.005f));
    script.post(Tool(62));          // a text "AB" with a leader (14, 9) then (16, 8)
    script.post(Move(30, 20));      // its box follows the pointer
    script.post(Typed(14, 9));
    script.post(Typed(16, 8));
    script.post(Click(16, 8, 13));
    script.post(Click(16, 8, 27)); // Esc: a new text is asked, and cancelled
    script.post(Click(0, 0, 27));  // Esc: on to the base point
    script.post(Move(3, 3));        // the guide lines follow the pointer; no point is taken
    script.post(Typed(0, 4));
    script.post(Typed(20, 4));
    script.post(Typed(6, 0));
    script.post(Typed(6, 10));
    sheets::InputMode mode = sheets::InputMode::Library;
    SymbolsCommandMode5(mode);
    EXPECT_EQ(script.remaining(), 0u);
    EXPECT_EQ(mode, sheets::InputMode::Library);

    const auto s = ReadSymbol("TST");
    ASSERT_EQ(s.size(), 5u);
    const drawing::fonts::SymbolElement& frame = s[0];
    EXPECT_TRUE(frame.isLive());
    EXPECT_EQ(frame.kind, 1);
    EXPECT_EQ(frame.pointCount, 7);
    EXPECT_FLOAT_EQ(frame.x[2], 20);
    EXPECT_FLOAT_EQ(frame.y[2], 10);
    EXPECT_FLOAT_EQ(frame.x[3], 6);   // the crossing of the two axis lines
    EXPECT_FLOAT_EQ(frame.y[3], 4);
    EXPECT_FLOAT_EQ(frame.x[4], 0);
    EXPECT_FLOAT_EQ(frame.y[7], 10);
    EXPECT_EQ(s[1].kind, 1);
    EXPECT_EQ(s[1].pointCount, 3);
    EXPECT_FLOAT_EQ(s[1].x[3], 8);
    EXPECT_EQ(s[1].pen, 5);
    EXPECT_EQ(s[2].kind, 3);
    EXPECT_EQ(s[2].subKind, 5);
    EXPECT_NEAR(s[2].x[4], 11, 1e-5);
    EXPECT_NEAR(s[2].y[4], 5, 1e-5);
    EXPECT_NEAR(s[2].x[5], 1, 1e-5);
    EXPECT_NEAR(s[2].x[8], -180, 1e-4);
    EXPECT_EQ(s[3].subKind, 3);
    EXPECT_FLOAT_EQ(s[3].x[5], 2);
    const drawing::fonts::SymbolElement& text = s[4];
    EXPECT_EQ(text.kind, 4);
    EXPECT_EQ(text.text.substr(0, 2), "AB");
    EXPECT_FLOAT_EQ(text.x[7], 2);
    EXPECT_FLOAT_EQ(text.x[6], 16);
    EXPECT_FLOAT_EQ(text.y[6], 8);
    EXPECT_EQ(text.pointCount, 2);
    EXPECT_FLOAT_EQ(text.x[2], 16);     // the leader ends on the box corner nearest (14, 9)
    EXPECT_NEAR(text.y[2], 8.6, 1e-5);
    EXPECT_FLOAT_EQ(text.charWidth, 0.5f);
    // The menu offers draw, delete and change; the name box offers the last name, the text box the symbol's.
    ASSERT_FALSE(menus.empty());
    EXPECT_EQ(menus[0].size(), 4u);
    ASSERT_GE(offeredTexts.size(), 3u);
    EXPECT_EQ(offeredTexts[1], "TST");
    EXPECT_EQ(printLabels, (std::vector<std::string>{"", "Symbol: TST"}));
}

// With the Arabic font in the slot the editor writes in, a symbol's text runs left of its insertion point: its
// leader ends on the left corner of the box nearest the leader's point, (15, 8.6) and not (16, 8.6).
TEST_F(SymbolLibraryEditorTest, ATextsLeaderEndsOnTheBoxTheSlotsFontWrites)
{
    const std::array<std::string, 16> fonts = drawing::Fonts.slotNames;
    drawing::Fonts.slotNames[1] = "NASEK1";
    drawing::Fonts.slotNames[2] = "QEZFONT";
    operations = {1};
    typed = {"RTL", "AB"};
    script.post(Typed(0, 0));
    script.post(Typed(20, 10));     // the frame
    script.post(Tool(62));          // a text "AB" with a leader (14, 9) then (16, 8)
    script.post(Typed(14, 9));
    script.post(Typed(16, 8));
    script.post(Click(16, 8, 13));
    script.post(Click(16, 8, 27));
    script.post(Click(0, 0, 27));
    script.post(Typed(0, 4));
    script.post(Typed(20, 4));
    script.post(Typed(6, 0));
    script.post(Typed(6, 10));
    sheets::InputMode mode = sheets::InputMode::Library;
    SymbolsCommandMode5(mode);
    drawing::Fonts.slotNames = fonts;
    EXPECT_EQ(script.remaining(), 0u);
    const auto s = ReadSymbol("RTL");
    ASSERT_EQ(s.size(), 2u);
    const drawing::fonts::SymbolElement& text = s[1];
    EXPECT_EQ(text.kind, 4);
    EXPECT_FLOAT_EQ(text.x[8], 1);
    EXPECT_FLOAT_EQ(text.x[6], 16);
    ASSERT_EQ(text.pointCount, 2);
    EXPECT_FLOAT_EQ(text.x[2], 15);
    EXPECT_NEAR(text.y[2], 8.6, 1e-5);
}

// While the cursor is followed (the leader of a text, the two axis lines of the base point) the band and the
// read-out start at the last point given, not at wherever the pointer stood when the input was asked again.
TEST_F(SymbolLibraryEditorTest, FollowedCursorIsMeasuredFromTheLastPointGiven)
{
    operations = {1};
    typed = {"TST", "AB"};
    struct Seen {
        double length = -1;
        bool bandFromAnchor = false;
    };
    // Moves the pointer twice (the second input is asked with the cursor away from the anchor), then notes what
    // the input shows when it is asked again.
    auto movesThenLook = [this](float anchorX, float anchorY, std::pair<float, float> a, std::pair<float, float> b,
                                Seen& seen, InputEvent next) {
        script.add([this, a] { PostInputEvent(Move(a.first, a.second)); });
        script.add([this, b] { PostInputEvent(Move(b.first, b.second)); });
        script.add([this, anchorX, anchorY, &seen, next] {
            ASSERT_FALSE(view.readouts.empty());
            seen.length = view.readouts.back().currentLength;
            ASSERT_FALSE(view.draws.empty());
            const auto [mode, ax, ay, x, y] = view.draws.back();
            seen.bandFromAnchor = mode == 1 && std::fabs(ax - SX(anchorX)) < 1 && std::fabs(ay - SY(anchorY)) < 1;
            PostInputEvent(next);
        });
    };
    Seen leader, axis;
    script.post(Typed(0, 0));
    script.post(Typed(20, 10));     // the frame
    script.post(Tool(62));          // a text "AB" with its leader starting at (14, 9)
    script.post(Typed(14, 9));
    movesThenLook(14, 9, {15, 10}, {17, 13}, leader, Typed(16, 8));
    script.post(Click(16, 8, 13));
    script.post(Click(16, 8, 27));
    script.post(Click(0, 0, 27));   // on to the base point: the first axis line from (0, 4)
    script.post(Typed(0, 4));
    movesThenLook(0, 4, {2, 2}, {3, 8}, axis, Typed(20, 4));
    script.post(Typed(6, 0));
    script.post(Typed(6, 10));
    sheets::InputMode mode = sheets::InputMode::Library;
    SymbolsCommandMode5(mode);
    EXPECT_EQ(script.remaining(), 0u);
    // |(17, 13) - (14, 9)| = 5 and |(3, 8) - (0, 4)| = 5; the pointer lands on whole twips, hence the margin.
    EXPECT_NEAR(leader.length, 5.0, 0.05);
    EXPECT_TRUE(leader.bandFromAnchor);
    EXPECT_NEAR(axis.length, 5.0, 0.05);
    EXPECT_TRUE(axis.bandFromAnchor);
    const auto s = ReadSymbol("TST");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_FLOAT_EQ(s[0].x[3], 6);   // the axes still cross where they were given
    EXPECT_FLOAT_EQ(s[0].y[3], 4);
}

TEST_F(SymbolLibraryEditorTest, RefusesUnsafeNamesAndPolylinesBeyondSeventyPoints)
{
    operations = {1};
    typed = {"../OUT", "A/B", "TOOLONGNAME", "P70"};
    script.post(Typed(0, 0));
    script.post(Typed(80, 40));
    for (int i = 0; i < 71; ++i) script.post(Typed(static_cast<float>(i), static_cast<float>(i % 2)));
    script.post(Click(0, 0, 27));
    script.post(Click(0, 0, 27));   // leave the base point alone
    sheets::InputMode mode = sheets::InputMode::Library;
    SymbolsCommandMode5(mode);
    EXPECT_EQ(messages.size(), 4u);   // three names and the 71st point
    EXPECT_FALSE(platform::FileExists(state::Program.Path + "/OUT.Sym"));
    EXPECT_FALSE(platform::FileExists(state::Program.SymbolsPath + "/TOOLONGNAME.Sym"));
    const auto s = ReadSymbol("P70");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].pointCount, 70);
    EXPECT_FLOAT_EQ(s[1].x[70], 69);
    EXPECT_EQ(messages.back(), "A polyline can have at most 70 points.");
}

TEST_F(SymbolLibraryEditorTest, DeletesRestoresAndChangesElementsThenDeletesTheSymbol)
{
    WriteSymbol("ED", {Element(1, {{0, 0}, {10, 10}, {5, 5}, {0, 5}, {10, 5}, {5, 0}, {5, 10}}),
                       Element(1, {{1, 1}, {4, 1}}), Element(1, {{4, 1}, {4, 4}}), Element(2, {{8, 8}}),
                       Element(4, {{6, 2}})});
    for (bool accept : {true, false, true, false, true}) answers.push_back({accept, "ED", 1, 1, 0});
    operations = {2, 3, 2};
    host.onPickPenColor = [](int16_t mode, float& width, int32_t& pen) {
        EXPECT_EQ(mode, 3);
        pen = 11;
        width = 0.7f;
        return true;
    };
    int16_t yes = 0;
    host.onConfirmYesNo = [&](int16_t& a) { a = yes; };
    // Delete: the shared vertex (4, 1) belongs to the element stored first; tool 7 brings it back, then the point.
    script.post(Typed(4.2f, 1));
    script.post(Tool(7));
    script.post(Typed(8, 8.5f));
    script.post(Click(0, 0, 27));
    // Change: the nearest element gets the picked pen and width.
    script.post(Typed(4, 3.5f));
    script.post(Click(0, 0, 27));
    // Delete the whole symbol: No, then Yes.
    script.post(Tool(45));
    script.add([&] { yes = 1; });
    script.post(Tool(45));
    sheets::InputMode mode = sheets::InputMode::Library;
    SymbolsCommandMode5(mode);
    EXPECT_EQ(mode, sheets::InputMode::Delete);
    EXPECT_EQ(script.remaining(), 0u);
    EXPECT_FALSE(platform::FileExists(state::Program.SymbolsPath + "/ED.Sym"));
}

TEST_F(SymbolLibraryEditorTest, ChangedAndDeletedElementsAreStoredInPlace)
{
    WriteSymbol("ED", {Element(1, {{0, 0}, {10, 10}, {5, 5}, {0, 5}, {10, 5}, {5, 0}, {5, 10}}),
                       Element(1, {{1, 1}, {4, 1}}), Element(1, {{4, 1}, {4, 4}}), Element(2, {{8, 8}})});
    for (bool accept : {true, false, true}) answers.push_back({accept, "ED", 1, 1, 0});
    operations = {2, 3};
    host.onPickPenColor = [](int16_t, float& width, int32_t& pen) {
        pen = 11;
        width = 0.7f;
        return true;
    };
    script.post(Typed(4.2f, 1));
    script.post(Tool(7));
    script.post(Typed(8, 8.5f));
    script.post(Click(0, 0, 27));
    script.post(Typed(4, 3.5f));
    script.post(Click(0, 0, 27));
    sheets::InputMode mode = sheets::InputMode::Library;
    SymbolsCommandMode5(mode);
    EXPECT_EQ(mode, sheets::InputMode::Change);
    const auto s = ReadSymbol("ED");
    ASSERT_EQ(s.size(), 4u);
    EXPECT_TRUE(s[0].isLive());   // the frame is never found
    EXPECT_TRUE(s[1].isLive());   // deleted, then brought back
    EXPECT_EQ(s[1].pen, 4);
    EXPECT_EQ(s[2].pen, 11);      // changed
    EXPECT_FLOAT_EQ(s[2].width, 0.7f);
    EXPECT_FALSE(s[3].isLive());  // the point, deleted
}

TEST(ShippedSymbols, EveryLibrarySymbolHasAFrameAndElementsWithinBounds)
{
    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(VELQO_SOURCE_DIR) / "data" / "Symbols")) {
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(bytes.size() % drawing::fonts::SymbolRecordLength, 0u) << entry.path();
        std::vector<drawing::fonts::SymbolElement> recs;
        for (std::size_t off = 0; off < bytes.size(); off += drawing::fonts::SymbolRecordLength)
            recs.push_back(drawing::fonts::DecodeSymbolElement(
                platform::Record(std::vector<uint8_t>(bytes.begin() + static_cast<long>(off),
                                                bytes.begin() + static_cast<long>(off) + drawing::fonts::SymbolRecordLength))));
        ASSERT_GE(recs.size(), 2u) << entry.path();
        const drawing::fonts::SymbolElement& f = recs[0];
        EXPECT_TRUE(f.isLive() && f.kind == 1 && f.pointCount == 7) << entry.path();
        EXPECT_GE(f.x[2] - f.x[1], 1) << entry.path();   // wide and high enough for the picker's preview
        EXPECT_GE(f.y[2] - f.y[1], 1) << entry.path();
        for (std::size_t i = 1; i < recs.size(); ++i) {
            EXPECT_TRUE(recs[i].isLive()) << entry.path();
            EXPECT_GE(recs[i].kind, 1);
            EXPECT_LE(recs[i].kind, 4);
            EXPECT_LE(recs[i].pointCount, 70);
        }
    }
    EXPECT_GE(files, 6);
}

TEST_F(SymbolLibraryEditorTest, TextsAreDeletedBroughtBackAndAllRemovedByAPack)
{
    drawing::fonts::SymbolElement t1 = Element(4, {{6, 2}});
    t1.x[6] = 6, t1.y[6] = 2, t1.x[7] = 2, t1.x[8] = 1, t1.text = "T1";
    drawing::fonts::SymbolElement t2 = t1;
    t2.x[6] = 2, t2.y[6] = 8, t2.text = "T2";
    WriteSymbol("TX", {Element(1, {{0, 0}, {10, 10}, {5, 5}, {0, 5}, {10, 5}, {5, 0}, {5, 10}}), t1,
                       Element(1, {{1, 1}, {4, 1}}), t2});
    answers.push_back({true, "TX", 1, 1, 0});
    operations = {2};
    int16_t yes = 0;
    host.onConfirmYesNo = [&](int16_t& a) { a = yes; };
    std::vector<std::string> lines;
    host.onShowStatusLines = [&](const std::string& l1, const std::string&, int) { lines.push_back(l1); };
    script.post(Tool(62));
    script.post(Typed(2.5f, 7.5f));   // T2 goes
    script.post(Typed(6, 2.2f));      // T1 goes
    script.post(Tool(7));             // T1 comes back
    script.add([&] {
        const auto s = ReadSymbol("TX");
        EXPECT_TRUE(s[1].isLive());
        EXPECT_FALSE(s[3].isLive());
        yes = 1;
    });
    script.post(Tool(45));            // every text goes: the file is packed
    script.post(Click(0, 0, 27));     // the element loop, then leave
    sheets::InputMode mode = sheets::InputMode::Library;
    SymbolsCommandMode5(mode);
    EXPECT_EQ(script.remaining(), 0u);
    const auto s = ReadSymbol("TX");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].pointCount, 7);    // the frame stays first
    EXPECT_FLOAT_EQ(s[0].x[3], 5);
    EXPECT_EQ(s[1].kind, 1);
    EXPECT_FLOAT_EQ(s[1].x[2], 4);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Text: T2"), lines.end());
}
