// The geometry of the General commands worked by hand, the text command (add with a leader, circle, angle
// from two points, settings, edit, copy, delete, undo, delete all) and the north arrow (one per sheet).
#include "sheets_general_fixture.h"

#include "drawing/FontSlots.h"
#include "shell/Prompts.h"
#include "sheets/SheetOperations.h"

#include <cmath>

using namespace sheets;
using drawing::PointW;
using Op = drawing::RecordingSurface::Op;

// The slots' fonts as a case puts them, given back after it.
struct SlotFonts {
    std::array<std::string, 16> kept = drawing::Fonts.slotNames;
    SlotFonts(const std::string& one, const std::string& two, const std::string& five)
    {
        drawing::Fonts.slotNames[1] = one;
        drawing::Fonts.slotNames[2] = two;
        drawing::Fonts.slotNames[5] = five;
    }
    ~SlotFonts() { drawing::Fonts.slotNames = kept; }
};

TEST(ItemGeometry, TextBoxTurnsAboutItsInsertionPointAndRunsLeftWhereItsSlotHoldsTheRightToLeftFont)
{
    // 3 characters 0.5 wide, 1 high, factor 2: L = 3, H = 2. The box runs the way the text's font writes, in
    // whichever slot the font stands: the factory slots, the Arabic font moved to slot 1 with a left-to-right font
    // in slot 2, and the font named in small letters.
    const struct {
        const char *one, *two, *five;
        int16_t slot;
        double endX;
    } cases[] = {{"QEZFONT", "NASEK1", "ROMANS", 1, 13}, {"QEZFONT", "NASEK1", "ROMANS", 2, 7},
                 {"NASEK1", "QEZFONT", "ROMANS", 1, 7},  {"NASEK1", "QEZFONT", "ROMANS", 2, 13},
                 {"QEZFONT", "ROMANS", "nasek1", 5, 7},  {"QEZFONT", "ROMANS", "nasek1", 2, 13},
                 {"NASEK1", "QEZFONT", "ROMANS", 0, 7}};   // a slot below 1 is slot 1, as its text is drawn
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.one) + "/" + c.two + "/" + c.five + " slot " + std::to_string(c.slot));
        const SlotFonts fonts(c.one, c.two, c.five);
        const auto o = TextOutline(10, 5, 3, 0.5f, 1, 0, c.slot, 2);
        EXPECT_DOUBLE_EQ(o[1].x, 10);
        EXPECT_DOUBLE_EQ(o[2].x, c.endX);
        EXPECT_DOUBLE_EQ(o[3].x, c.endX);
        EXPECT_DOUBLE_EQ(o[3].y, 7);
        EXPECT_DOUBLE_EQ(o[5].x, 10);
    }
    const SlotFonts fonts("QEZFONT", "NASEK1", "ROMANS");
    auto o = TextOutline(10, 5, 3, 0.5f, 1, 0, 1, 2);
    // Turned by 90 degrees: the baseline goes up, the height to the left.
    o = TextOutline(10, 5, 3, 0.5f, 1, 90, 1, 2);
    EXPECT_NEAR(o[2].x, 10, 1e-9);
    EXPECT_NEAR(o[2].y, 8, 1e-9);
    EXPECT_NEAR(o[3].x, 8, 1e-9);
    EXPECT_NEAR(o[3].y, 8, 1e-9);
    EXPECT_NEAR(o[4].x, 8, 1e-9);
    EXPECT_NEAR(o[4].y, 5, 1e-9);
    // The leader ends on the corner nearest the point before it.
    EXPECT_NEAR(LeaderEnd(o, {0, 10}).x, 8, 1e-9);
    EXPECT_NEAR(LeaderEnd(o, {0, 10}).y, 8, 1e-9);
    // The circle: box from half a character outside corners 1 and 3, radius its whole diagonal.
    const CircleW c = TextCircle(TextOutline(0, 0, 4, 0.5f, 1, 0, 1, 1), 0.5f, 1, 1);
    EXPECT_DOUBLE_EQ(c.x, 1);
    EXPECT_DOUBLE_EQ(c.y, 0.5);
    EXPECT_DOUBLE_EQ(c.radius, std::hypot(2.5, 2.0));
}

TEST(ItemGeometry, AnglesFromTwoPoints)
{
    const struct {
        float x, y, text, direction;
    } cases[] = {{-1, -1, 45, 225}, {1, -0.5f, -27, 333.43f}, {0, -1, 90, 270}, {-1, 0, 0, 180},
                 {1, 1, 45, 45},    {1, -1, -45, 315},         {0, 0, 0, 0},    {0, 2, 90, 90}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(TextItemAngleFromTwoPoints(0, 0, c.x, c.y), c.text) << c.x << "," << c.y;
        EXPECT_NEAR(DirectionFromTwoPoints(0, 0, c.x, c.y), c.direction, 1e-4) << c.x << "," << c.y;
    }
}

TEST(ItemGeometry, CornerSnapPutsTheBlockInsideTheViewAgainstTheNearestCorner)
{
    const drawing::WorldRect view{0, 0, 100, 50};
    const struct {
        PointW given, expected;
    } cases[] = {{{3, 2}, {0, 0}},        {{2, 48}, {0, 50 - 5}},   {{97, 49}, {100 - 18, 50 - 5}},
                 {{99, 1}, {100 - 18, 0}}, {{50, 25}, {0, 0}}};   // the centre is as far from all: lower left
    for (const auto& c : cases) {
        const PointW p = CornerSnap(c.given, 18, 5, view);
        EXPECT_DOUBLE_EQ(p.x, c.expected.x) << c.given.x;
        EXPECT_DOUBLE_EQ(p.y, c.expected.y) << c.given.x;
    }
}

TEST(ItemGeometry, VertexFootAndCellSnapsOfTheTitleBlockEditor)
{
    SnapPolyline frame{{{0, 0}, {18, 0}, {18, 5}, {0, 5}, {0, 0}}, true};
    SnapPolyline line{{{0, 2}, {18, 2}}, false};
    PointW p = VertexSnap({17.2, 4.6}, {frame});
    EXPECT_DOUBLE_EQ(p.x, 18);
    EXPECT_DOUBLE_EQ(p.y, 5);
    p = FootSnap({9, 0.4}, {frame});
    EXPECT_DOUBLE_EQ(p.x, 9);
    EXPECT_DOUBLE_EQ(p.y, 0);
    // A foot outside every segment is no candidate; nothing at all leaves the point as given.
    p = FootSnap({30, 7}, {SnapPolyline{{{0, 0}, {10, 0}}, false}});
    EXPECT_DOUBLE_EQ(p.x, 30);
    p = VertexSnap({3, 4}, {});
    EXPECT_DOUBLE_EQ(p.y, 4);
    // Cell: nearest vertex (0, 0), the nearest vertex above 0.22 to (0.4, 0.22) is (0, 2): the field sits 0.3 right
    // of the table line, centred between y 0 and 2: 1 - 0.11.
    p = CellSnap({0.4, 0.3}, {frame, line}, 0.22f);
    EXPECT_NEAR(p.x, 0.3, 1e-6);
    EXPECT_NEAR(p.y, 0.89, 1e-6);
    // In the upper cell: vertex (18, 2), then (18, 5) above it.
    p = CellSnap({17.5, 2.4}, {frame, line}, 0.22f);
    EXPECT_NEAR(p.x, 18.3, 1e-6);
    EXPECT_NEAR(p.y, 2 + 1.5 - 0.11, 1e-6);
    // No line above the vertex: the field sits at its height less half a character.
    p = CellSnap({0.1, 4.9}, {frame}, 0.22f);
    EXPECT_NEAR(p.y, 5 - 0.11, 1e-6);
}

class TextCommandTest : public GeneralCommandTest {
protected:
    void Run(InputMode mode)
    {
        TextCommand(mode);
        drawing::Redraw.stopRequest = 0;
        sheets::Editor.commandActive = 0;
    }
    std::vector<drawing::ShxTextRequest> Redrawn()
    {
        texts.clear();
        recorder.reset();
        sheets::redraw::RedrawTextItems(sheets::Editor.picture);
        return texts;
    }
};

TEST_F(TextCommandTest, AddingWithAFourPointLeaderEndsTheLeaderOnTheTextBox)
{
    drawing::Drawing.attributes[7][6] = 5;
    textAnswers = {std::string("ABC")};
    // Three leader points, the fourth finishes the text: it is the insertion point.
    for (PointW p : {PointW{10, 10}, PointW{20, 10}, PointW{50, 30}, PointW{40, 20}}) script.post(Typed(float(p.x), float(p.y)));
    Run(InputMode::Draw);
    const auto items = Live(sheets::records::KindText);
    ASSERT_EQ(items.size(), 1u);
    const sheets::records::SheetItemRecord& t = items[0].second;
    EXPECT_EQ(items[0].first, 2);
    EXPECT_EQ(platform::Trim(t.name1), "ABC");
    EXPECT_FLOAT_EQ(t.x[7], 3);
    ASSERT_EQ(t.pointCount, 4);
    EXPECT_FLOAT_EQ(t.x[2], 20);
    // The box of 3 x 0.14 by 0.22 at (40, 20): the corner nearest (50, 30) is its upper right.
    EXPECT_FLOAT_EQ(t.x[4], 40.42f);
    EXPECT_FLOAT_EQ(t.y[4], 20.22f);
    EXPECT_FLOAT_EQ(t.x[6], 40);
    EXPECT_FLOAT_EQ(t.y[6], 20);
    EXPECT_EQ(t.pen, 5);
    EXPECT_FLOAT_EQ(t.value[1], 0.14f);
    EXPECT_FLOAT_EQ(t.value[2], 0.22f);
    EXPECT_EQ(t.lastValue, 0);
    // The kernel draws it back: the text at its insertion point, the leader through the four points.
    const auto again = Redrawn();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].text, "ABC");
    EXPECT_FLOAT_EQ(again[0].x, 40);
    const auto calls = recorder.drawCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].points.size(), 4u);
    EXPECT_NEAR(calls[0].points[3].x, 40.42, 1e-5);
}

// The Arabic font in slot 1 and a left-to-right font in slot 2: "ABC" in slot 1 runs left of its insertion point,
// so its leader ends on the box's upper left corner and its circle stands left of the point; "XY", moved to slot 2,
// runs right. Both as placed and as the sheet redraws them.
TEST_F(TextCommandTest, TheBoxLeaderAndCircleOfATextRunTheWayItsSlotsFontWrites)
{
    const SlotFonts fonts("NASEK1", "QEZFONT", "ROMANS");
    textAnswers = {std::string("ABC"), std::string("XY")};
    fontAnswer = 2;
    script.post(Tool(tool::CircleRoundText));
    script.post(Typed(50, 30));
    script.post(Typed(40, 20));
    script.post(Click(0, 0, 13));
    script.post(Tool(tool::Font));
    script.post(Tool(tool::CircleRoundText));
    script.post(Typed(50, 30));
    script.post(Typed(40, 10));
    script.post(Click(0, 0, 13));
    Run(InputMode::Draw);
    const auto items = Live(sheets::records::KindText);
    ASSERT_EQ(items.size(), 2u);
    const sheets::records::SheetItemRecord &abc = items[0].second, &xy = items[1].second;
    EXPECT_FLOAT_EQ(abc.x[8], 1);
    EXPECT_FLOAT_EQ(xy.x[8], 2);
    // Boxes of 0.14 x 0.22 characters: "ABC" from x 39.58 to 40, "XY" from 40 to 40.28.
    ASSERT_EQ(abc.pointCount, 2);
    EXPECT_FLOAT_EQ(abc.x[2], 40);
    EXPECT_FLOAT_EQ(abc.y[2], 20.22f);
    ASSERT_EQ(xy.pointCount, 2);
    EXPECT_FLOAT_EQ(xy.x[2], 40.28f);
    EXPECT_FLOAT_EQ(xy.y[2], 10.22f);
    Redrawn();
    std::vector<drawing::RecordingSurface::Call> circles;
    for (const auto& c : recorder.drawCalls())
        if (c.op == Op::Circle) circles.push_back(c);
    ASSERT_EQ(circles.size(), 2u);
    // Half a character outside the insertion point and the far upper corner: ((40 - 0.07) + (39.58 + 0.07)) / 2.
    EXPECT_NEAR(circles[0].points[0].x, 39.79, 1e-5);
    EXPECT_NEAR(circles[0].points[0].y, 20.11, 1e-5);
    EXPECT_NEAR(circles[1].points[0].x, 40.14, 1e-5);
    EXPECT_NEAR(circles[1].points[0].y, 10.11, 1e-5);
}

TEST_F(TextCommandTest, OneClickAndEnterCircleAngleAndSettings)
{
    textAnswers = {std::string("NORTH"), std::string("XY")};
    // First text: settings (tool 20) answered, circle on (38), one click, Enter.
    fieldAnswers = {{0.5f, 1, 10, 15}};
    script.post(Tool(20));
    script.post(Tool(38));
    script.post(Typed(30, 20));
    script.post(Click(60, 40, 13));
    // Placed once, the box asks for the next: "XY", angle from (0,0) to (-1,-1), its dialog cancelled.
    script.post(Tool(25));
    script.post(Typed(0, 0));
    script.post(Typed(-1, -1));
    script.add([] {});   // the settings dialog after the angle: no answer, cancelled
    script.post(Typed(5, 5));
    script.post(Click(0, 0, 13));
    Run(InputMode::Draw);
    const auto items = Live(sheets::records::KindText);
    ASSERT_EQ(items.size(), 2u);
    const sheets::records::SheetItemRecord& a = items[0].second;
    EXPECT_EQ(a.pointCount, 1);
    EXPECT_FLOAT_EQ(a.x[1], a.x[6]);
    EXPECT_FLOAT_EQ(a.y[1], 20);
    EXPECT_EQ(a.lastValue, 1);
    EXPECT_FLOAT_EQ(a.value[1], 0.5f);
    EXPECT_FLOAT_EQ(a.value[2], 1);
    EXPECT_FLOAT_EQ(a.value[4], 10);
    EXPECT_FLOAT_EQ(a.value[3], 15);
    const sheets::records::SheetItemRecord& b = items[1].second;
    EXPECT_FLOAT_EQ(b.value[4], 45);
    EXPECT_EQ(b.lastValue, 0);   // the circle is switched off for each new text
    ASSERT_EQ(fieldPages.size(), 2u);
    EXPECT_EQ(fieldPages[0][3], "Slant angle");
    EXPECT_EQ(fieldTemplates[0][2], "1,03.3,@1:-999.999,@2:999.999");
    // The circle drawn by the kernel: 5 characters 0.5 wide at (30, 20) turned by 10 degrees.
    Redrawn();
    std::vector<drawing::RecordingSurface::Call> circles;
    for (const auto& c : recorder.drawCalls())
        if (c.op == Op::Circle) circles.push_back(c);
    ASSERT_EQ(circles.size(), 1u);
    const double a10 = 10 * 3.14159265358979 / 180, L = 2.5, H = 1;
    const double x3 = 30 + L * std::cos(a10) - H * std::sin(a10), y3 = 20 + L * std::sin(a10) + H * std::cos(a10);
    EXPECT_NEAR(circles[0].points[0].x, ((30 - 0.25) + (x3 + 0.25)) / 2, 1e-4);
    EXPECT_NEAR(circles[0].points[0].y, ((20 - 0.5) + (y3 + 0.5)) / 2, 1e-4);
    EXPECT_NEAR(circles[0].radius, std::hypot(x3 + 0.25 - 29.75, y3 + 0.5 - 19.5), 1e-4);
}

// One OK places one text: after it is placed the box asks for the next (offering the last), and Esc, or Enter
// with nothing placed, ends the command instead of asking again.
TEST_F(TextCommandTest, EachTextTypedIsPlacedOnceAndEscOrAnEmptyEnterEnds)
{
    const struct {
        const char* name;
        bool esc;   // what the user does at the third text's place: Esc, or Enter (the right button)
    } cases[] = {{"Esc", true}, {"Enter with nothing placed", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RemoveFile(state::Project.Path + "/Sheet1.Sht");
        asked.clear();
        textAnswers = {std::string("ONE"), std::string("TWO"), std::string("THREE"), std::string("NEVER")};
        script.post(Typed(10, 10));
        script.post(Click(0, 0, 13));
        script.post(Typed(20, 10));
        script.post(Click(0, 0, 13));
        if (c.esc) script.post(Ev(EvCancel));
        else script.post(Click(0, 0, 13));
        Run(InputMode::Draw);
        const auto items = Live(sheets::records::KindText);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(platform::Trim(items[0].second.name1), "ONE");
        EXPECT_FLOAT_EQ(items[0].second.x[6], 10);
        EXPECT_EQ(platform::Trim(items[1].second.name1), "TWO");
        EXPECT_FLOAT_EQ(items[1].second.x[6], 20);
        // Three boxes, each offering the text before it; the fourth answer is never asked for.
        ASSERT_EQ(asked.size(), 3u);
        EXPECT_EQ(asked[1].substr(asked[1].find('|')), "|ONE");
        EXPECT_EQ(asked[2].substr(asked[2].find('|')), "|TWO");
        EXPECT_EQ(textAnswers.size(), 1u);
        EXPECT_EQ(script.remaining(), 0u);
        textAnswers.clear();
    }
}

// A text longer than the 80 characters a text item keeps is refused with the limit and its length told, and
// offered again whole; shortened, it is placed as typed. Eighty characters are kept whole.
TEST_F(TextCommandTest, ATextLongerThanItsRecordIsRefusedWithTheLimitToldNeverCut)
{
    std::vector<sheets::InputFormat> formats;
    const auto keptInput = host.onInputText;
    host.onInputText = [&](const std::string& title, const std::string& label, std::string& text,
                                 const sheets::InputFormat& f) {
        formats.push_back(f);
        return keptInput(title, label, text, f);
    };
    const std::string longText(250, 'N'), eighty = std::string(79, 'E') + "!";
    textAnswers = {longText, eighty};
    script.post(Typed(10, 10));
    script.post(Click(0, 0, 13));
    Run(InputMode::Draw);
    // The box takes the long text whole, so that nothing is dropped by the box either.
    ASSERT_GE(formats.size(), 2u);
    EXPECT_TRUE(formats[0].whole);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(" 80\n"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(" 250\n"), std::string::npos) << messages[0];
    const state::PromptArray lines = shell::LoadFormPrompts("GNRL", 1554, 3);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_FALSE(platform::Trim(lines[static_cast<std::size_t>(i)]).empty()) << i;
        EXPECT_NE(messages[0].find(platform::Trim(lines[static_cast<std::size_t>(i)])), std::string::npos) << i;
    }
    // The box came back with the whole text typed, not its first 80 characters.
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[1].substr(asked[1].find('|') + 1), longText);
    const auto items = Live(sheets::records::KindText);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].second.name1, eighty);
    EXPECT_FLOAT_EQ(items[0].second.x[7], 80);
}

TEST_F(TextCommandTest, EditCopyDeleteUndoAndDeleteAll)
{
    textAnswers = {std::string("FIRST"), std::string("SECOND")};
    script.post(Typed(10, 10));
    script.post(Click(0, 0, 13));
    script.post(Typed(60, 30));
    script.post(Click(0, 0, 13));
    Run(InputMode::Draw);
    ASSERT_EQ(Live(sheets::records::KindText).size(), 2u);

    // Edit: the text nearest the pick gets a new wording and a new place, in its own record.
    textAnswers = {std::string("EDITED")};
    script.post(Typed(58, 29));
    script.post(Typed(70, 40));
    script.post(Click(0, 0, 13));
    Run(InputMode::Change);
    auto items = Live(sheets::records::KindText);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].first, 3);
    EXPECT_EQ(platform::Trim(items[1].second.name1), "EDITED");
    EXPECT_FLOAT_EQ(items[1].second.x[7], 6);
    EXPECT_FLOAT_EQ(items[1].second.x[6], 70);

    // Copy: a new item with the picked text.
    script.post(Typed(11, 11));
    script.post(Typed(20, 5));
    script.post(Click(0, 0, 13));
    Run(InputMode::ViewOnly);
    items = Live(sheets::records::KindText);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(platform::Trim(items[2].second.name1), "FIRST");
    EXPECT_FLOAT_EQ(items[2].second.x[6], 20);

    // Delete one, undo it, delete it again.
    script.post(Typed(12, 12));
    script.post(Tool(7));
    script.post(Typed(12, 12));
    Run(InputMode::Delete);
    items = Live(sheets::records::KindText);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].first, 3);
    EXPECT_EQ(Records(), 4);
    // Delete all: every text and every deleted item leave the sheet.
    script.post(Tool(45));
    Run(InputMode::Delete);
    EXPECT_TRUE(Live(sheets::records::KindText).empty());
    EXPECT_EQ(Records(), 1);
}

// Delete all on a sheet file that cannot be rewritten: the user is told, and the texts stay in the file.
TEST_F(TextCommandTest, DeleteAllThatCannotRewriteTheSheetTellsAndKeepsTheTexts)
{
    textAnswers = {std::string("FIRST"), std::string("SECOND")};
    script.post(Typed(10, 10));
    script.post(Click(0, 0, 13));
    script.post(Typed(60, 30));
    script.post(Click(0, 0, 13));
    Run(InputMode::Draw);
    ASSERT_EQ(Live(sheets::records::KindText).size(), 2u);
    const int before = Records();
    // The packed sheet cannot be put in place (as on a full disk).
    const std::string sheetPath = platform::ResolvePath(state::Project.Path + "/" + state::Project.SheetName + ".Sht");
    platform::SetWriteFaultForTests([&](const std::string& path) { return path == sheetPath; });
    script.post(Tool(45));
    Run(InputMode::Delete);
    platform::SetWriteFaultForTests(nullptr);
    const state::PromptArray line = shell::LoadFormPrompts("GNRL", 1535, 1);
    ASSERT_GT(line.size(), 1u);
    ASSERT_FALSE(line[1].empty());
    EXPECT_EQ(messages, std::vector<std::string>{line[1]});
    EXPECT_EQ(Live(sheets::records::KindText).size(), 2u);
    EXPECT_EQ(Records(), before);
}

TEST_F(TextCommandTest, EditAndDeleteEndAtOnceOnAnEmptySheet)
{
    platform::RemoveFile(state::Project.Path + "/Sheet1.Sht");
    script.post(Typed(1, 1));
    Run(InputMode::Change);
    EXPECT_EQ(script.remaining(), 1u);
    EXPECT_TRUE(asked.empty());
}

class NorthArrowTest : public GeneralCommandTest {
protected:
    void Run(InputMode mode)
    {
        NorthArrowCommand(mode);
        drawing::Redraw.stopRequest = 0;
        sheets::Editor.commandActive = 0;
    }
};

TEST_F(NorthArrowTest, PlacingASecondArrowReplacesTheFirstInItsRecord)
{
    ArrowLibrary(2, 30);
    drawing::Drawing.attributes[10][2] = 6;
    // Whatever the shared buffer held last is not carried into the new item.
    sheets::records::SheetItem.name2 = "STALE";
    sheets::records::SheetItem.x[5] = 99;
    sheets::records::SheetItem.pointCount = 9;
    script.post(Typed(80, 40));
    Run(InputMode::Draw);
    {
        const auto first = Live(sheets::records::KindNorthArrow);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(platform::Trim(first[0].second.name2), "");
        EXPECT_FLOAT_EQ(first[0].second.x[5], 0);
        EXPECT_EQ(first[0].second.pointCount, 0);
    }
    // Another item after the arrow, then a second arrow: the first record is rewritten.
    textAnswers = {std::string("T")};
    script.post(Typed(5, 5));
    script.post(Click(0, 0, 13));
    TextCommand(*std::make_unique<InputMode>(InputMode::Draw));
    drawing::Redraw.stopRequest = 0;
    script.post(Tool(25));
    script.post(Typed(0, 0));
    script.post(Typed(0, -1));     // the angle: 270, then the picker again
    script.post(Typed(10, 45));
    Run(InputMode::Draw);
    const auto arrows = Live(sheets::records::KindNorthArrow);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0].first, 2);
    EXPECT_EQ(Records(), 3);
    const sheets::records::SheetItemRecord& a = arrows[0].second;
    EXPECT_EQ(platform::Trim(a.name1), "NORTH");
    EXPECT_FLOAT_EQ(a.x[1], 10);
    EXPECT_FLOAT_EQ(a.y[2], 45);
    EXPECT_FLOAT_EQ(a.value[1], 2);
    // The picker after the angle answers its own rotation (30): what it gives is what is stored.
    EXPECT_FLOAT_EQ(a.value[4], 30);
    // The kernel draws the one arrow at its new place, its line in the library's own pen (3): the redraw draws
    // an arrow's elements each in its own pen.
    recorder.reset();
    sheets::redraw::RedrawNorthArrow(sheets::Editor.picture, 6);
    // The arrow's line of 1 cm from the insertion point, twice as long and turned 30 degrees counterclockwise
    // from straight up: to (-2 sin 30°, 2 cos 30°) = (-1, 1.73205) from there.
    const auto arrow = ArrowStrokes();
    ASSERT_EQ(arrow.size(), 1u);
    EXPECT_EQ(arrow[0].pen.number, 3);
    EXPECT_FLOAT_EQ(arrow[0].points[0].x, 10);
    EXPECT_FLOAT_EQ(arrow[0].points[0].y, a.y[1]);
    EXPECT_NEAR(arrow[0].points[1].x, 10 - 1, 1e-4);
    EXPECT_NEAR(arrow[0].points[1].y, a.y[1] + 1.73205, 1e-4);

    // Delete mode removes it.
    Run(InputMode::Delete);
    EXPECT_TRUE(Live(sheets::records::KindNorthArrow).empty());
    EXPECT_EQ(Records(), 2);
}

TEST_F(NorthArrowTest, AnEmptyLibraryEndsWithTheMessageAndACancelledPickerPlacesNothing)
{
    script.post(Typed(1, 1));
    Run(InputMode::Draw);
    EXPECT_EQ(messages, std::vector<std::string>{"No symbols"});
    ArrowLibrary();
    pickerCancels = 1;
    Run(InputMode::Draw);
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(Live(sheets::records::KindNorthArrow).empty());
}
