// Symbol files, placed symbols, the definition view and the drag image.
#include "fonts_test_support.h"
#include "support/TestHost.h"

#include "drawing/PainterSurface.h"
#include "drawing/fonts/Symbols.h"
#include "sheets/redraw/SheetRedraw.h"
#include "state/Program.h"
#include "state/Project.h"

#include <cmath>

using namespace drawing::fonts;
using namespace sheets::redraw;
using drawing::PointW;
using Op = drawing::RecordingSurface::Op;

namespace {

// Builds a live element (flag '1') whose points land in slots 1, 2, 3 and so on, because the
// records number their points from 1 while the vector starts at 0. pointCount follows the vector's
// size, so a test that fills later slots with other data, such as the insertion point of a text in
// slot 6, has to set the count back afterwards. Slots beyond the given points are for the caller
// to fill: a circle's radius goes into x[5] by hand.
SymbolElement Element(int16_t kind, std::vector<PointW> pts, int16_t sub = 0, int32_t pen = 7)
{
    SymbolElement e;
    e.flag = '1';
    e.kind = kind;
    e.subKind = sub;
    e.pen = pen;
    e.width = 0.25f;
    e.lineType = 1;
    e.pointCount = static_cast<int16_t>(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        e.x[i + 1] = static_cast<float>(pts[i].x);
        e.y[i + 1] = static_cast<float>(pts[i].y);
    }
    return e;
}

// Makes the element that must come first in a symbol file. It is of kind 1 like an ordinary line,
// so it is its place and not its kind that marks it as the header. The base point sits in slot 3,
// which is why the rewriting test reads x[3] to recognise it.
SymbolElement Header(PointW base)
{
    return Element(1, {{-10, -10}, {10, 10}, base, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
}

// Joins the encoded records without separators, so element n of the vector becomes record n of the
// file, counted from 1. A file of the same name is replaced, which lets a test loop reuse one
// name. The ASSERT ends this helper only: after a failed write the calling test still runs on.
void WriteSymbol(const std::string& name, const std::vector<SymbolElement>& elements)
{
    std::string bytes;
    for (const SymbolElement& e : elements) {
        platform::Record rec(SymbolRecordLength);
        EncodeSymbolElement(e, rec);
        bytes.append(rec.bytes().begin(), rec.bytes().end());
    }
    platform::MakeFolder(state::Program.SymbolsPath);
    ASSERT_TRUE(platform::WriteFileAtomic(state::Program.SymbolsPath + "/" + name + ".Sym", bytes));
}

// Picks out the calls of one operation in the order they were made, so an index into the result
// follows the order of the elements in the file. Only calls since the last recorder.reset() are
// there to be found.
std::vector<drawing::RecordingSurface::Call> Calls(const drawing::RecordingSurface& s, Op op)
{
    std::vector<drawing::RecordingSurface::Call> out;
    for (const auto& c : s.calls())
        if (c.op == op) out.push_back(c);
    return out;
}

} // namespace

class SymbolTest : public FontTest {};

// Case 1 stretches the line from 10 to 20 along the symbol's own x axis and then turns it by 90
// degrees, so from (100, 50) it runs up to (100, 70). Scaling after the turn would leave the
// length at 10, since sx would then act across the line. Case 2 puts the base point (10, 0) on the
// insertion point: the line's start lies 10 to the left of it at (90, 50), and its end falls on
// (100, 50).
TEST_F(SymbolTest, PlacementScalesAlongTheSymbolsAxesThenTurnsAndMovesTheBasePoint)
{
    const struct {
        PointW base;
        float sx, rotation;
        PointW from, to;
    } cases[] = {{{0, 0}, 2, 90, {100, 50}, {100, 70}},
                 {{10, 0}, 1, 0, {90, 50}, {100, 50}}};
    for (const auto& c : cases) {
        WriteSymbol("LINE", {Header(c.base), Element(1, {{0, 0}, {10, 0}})});
        recorder.reset();
        DrawSymbolAt(PictureContext(), 0, 0, 1, "LINE", 100, 50, static_cast<float>(c.base.x), static_cast<float>(c.base.y), 1,
                     c.rotation, c.sx, 1, 0);
        const auto lines = Calls(recorder, Op::Polyline);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(lines[0].points[0].x, c.from.x, 1e-4);
        EXPECT_NEAR(lines[0].points[0].y, c.from.y, 1e-4);
        EXPECT_NEAR(lines[0].points[1].x, c.to.x, 1e-4);
        EXPECT_NEAR(lines[0].points[1].y, c.to.y, 1e-4);
        // The element's own pen 7 is used although 1 is passed as the pen argument, because the
        // first flag is 0. The circle test below passes 1 there and gets the argument's pen
        // instead.
        EXPECT_EQ(lines[0].pen.number, 7);
    }
}

// Circles keep their centre in slot 4. Sub-kind 3 takes its radius from x[5], sub-kind 4 takes the
// distance from the centre to point 1, and sub-kind 5 is an arc through points 1 to 3. The unequal
// scales 2 and 3 show which of them reaches the radius and which the centre.
TEST_F(SymbolTest, CirclesArcsPointsAndPens)
{
    SymbolElement byRadius = Element(3, {{0, 0}, {0, 0}, {0, 0}, {1, 1}}, 3);
    byRadius.x[5] = 5;
    SymbolElement byPoint = Element(3, {{8, 1}, {0, 0}, {0, 0}, {1, 1}}, 4);
    // A decoy: were x[5] read for sub-kind 4 as well, its radius would come out as 10 and not as
    // 14.
    byPoint.x[5] = 5;
    WriteSymbol("CIRC", {Header({0, 0}), byRadius, byPoint, Element(3, {{0, 0}, {0, 0}, {0, 0}, {1, 1}}, 2),
                         Element(3, {{1, 0}, {0, 1}, {-1, 0}, {0, 0}}, 5), Element(2, {{4, 4}})});
    DrawSymbolAt(PictureContext(), 0, 0, 1, "CIRC", 0, 0, 0, 0, 1, 0, 2, 3, 0);
    const auto circles = Calls(recorder, Op::Circle);
    ASSERT_EQ(circles.size(), 2u);                       // sub-kind 2 draws nothing
    EXPECT_NEAR(circles[0].radius, 10, 1e-4);            // 5 x sx, sy does not enter
    EXPECT_NEAR(circles[0].points[0].x, 2, 1e-4);
    EXPECT_NEAR(circles[0].points[0].y, 3, 1e-4);
    // Point 1 at (8, 1) is placed at (16, 3) and the centre (1, 1) at (2, 3), so the radius is 14.
    // Both points are scaled before the distance is taken.
    EXPECT_NEAR(circles[1].radius, std::hypot(16 - 2, 3 - 3), 1e-4);   // through the placed point 1
    EXPECT_EQ(Calls(recorder, Op::Pixel).size(), 1u);
    EXPECT_EQ(Calls(recorder, Op::Polyline).size(), 1u);   // the arc

    // One pen for all.
    recorder.reset();
    DrawSymbolAt(PictureContext(), 1, 0, 5, "CIRC", 0, 0, 0, 0, 1, 0, 1, 1, 0);
    for (const auto& c : recorder.drawCalls()) EXPECT_EQ(c.pen.number, 5);
}

// Slots 1 to 3 hold the outline, slot 6 the insertion point of the characters, x[7] the number of
// characters and x[8] the font slot. The three parts are told apart by operation: characters
// arrive as LineTo, the frame as Circle and the outline as Polyline.
TEST_F(SymbolTest, TextElementsDrawTheirCharactersOutlineAndFrame)
{
    ASSERT_TRUE(drawing::fonts::LoadVectorFonts());
    SymbolElement t = Element(4, {{0, 0}, {6, 0}, {6, 2}, {0, 0}, {0, 0}, {1, 1}});
    // Six slots are filled but only the first three belong to the outline; the sixth is the
    // insertion point and must not be joined to it.
    t.pointCount = 3;
    t.text = "AB";
    t.x[7] = 2;
    t.x[8] = 1;
    t.charWidth = 1;
    t.charHeight = 2;
    t.angle = 30;
    t.frame = 1;
    SymbolElement noChars = t;
    // With no characters to write, the frame goes too, since it is built around them. The outline
    // does not depend on them and stays.
    noChars.x[7] = 0;
    WriteSymbol("TXT", {Header({0, 0}), t});
    DrawSymbolAt(PictureContext(), 0, 0, 1, "TXT", 0, 0, 0, 0, 1, 45, 1, 1, 0);
    EXPECT_FALSE(Calls(recorder, Op::LineTo).empty());   // the characters
    ASSERT_EQ(Calls(recorder, Op::Circle).size(), 1u);
    // Frame: box 2 x 1 by 2 from (1, 1) at 30 degrees, widened by half a character each way; radius the whole
    // diagonal; its centre turned by the symbol's 45 degrees.
    const double a = 30 * M_PI / 180, L = 2, H = 2;
    // The corner of the text box opposite the insertion point. With L = 2 and H = 2 at 30 degrees
    // it is (1.732, 3.732).
    const PointW c3{1 + L * std::cos(a) - H * std::sin(a), 1 + L * std::sin(a) + H * std::cos(a)};
    // Half a character is 0.5 wide and 1 high, giving p1 = (0.5, 0) and p3 = (2.232, 4.732). The
    // widening runs along the x and y axes and not along the turned text. The radius is then about
    // 5.039.
    const PointW p1{1 - 0.5, 1 - 1}, p3{c3.x + 0.5, c3.y + 1};
    const auto circle = Calls(recorder, Op::Circle)[0];
    EXPECT_NEAR(circle.radius, std::hypot(p3.x - p1.x, p3.y - p1.y), 1e-3);
    // The symbol is inserted at (0, 0) with scale 1, so only its rotation moves the centre:
    // (1.366, 2.366) turned by 45 degrees becomes about (-0.707, 2.639).
    const double mx = (p1.x + p3.x) / 2, my = (p1.y + p3.y) / 2, r = 45 * M_PI / 180;
    EXPECT_NEAR(circle.points[0].x, mx * std::cos(r) - my * std::sin(r), 1e-3);
    EXPECT_NEAR(circle.points[0].y, mx * std::sin(r) + my * std::cos(r), 1e-3);

    WriteSymbol("TXT0", {Header({0, 0}), noChars});
    recorder.reset();
    DrawSymbolAt(PictureContext(), 0, 0, 1, "TXT0", 0, 0, 0, 0, 1, 0, 1, 1, 0);
    EXPECT_TRUE(Calls(recorder, Op::LineTo).empty());
    EXPECT_TRUE(Calls(recorder, Op::Circle).empty());
    EXPECT_EQ(Calls(recorder, Op::Polyline).size(), 1u);   // the outline only
}

// Each way into a symbol file refuses such a name in its own manner: opening throws, the header
// check returns false, drawing quietly does nothing and the drag image reports 0. A change to one
// of them has to keep the answer its callers expect.
TEST_F(SymbolTest, NamesFromFilesNeverReachOutOfTheSymbolsFolder)
{
    WriteSymbol("OK", {Header({0, 0}), Element(1, {{0, 0}, {1, 0}})});
    for (const std::string name : {"../OK", "..\\OK", "sub/OK", "..", "/tmp/OK"}) {
        int f = 0, len = 0;
        long n = 0;
        EXPECT_THROW(OpenSymbolFile(f, name, len, n), platform::RuntimeError) << name;
        float bx = 0, by = 0;
        // The header check and the image builder take the name by non-const reference, so each
        // gets a copy of its own and the next call still sees the untouched name.
        std::string copy = name;
        EXPECT_FALSE(CheckSymbolHeader(state::Program.SymbolsPath, copy, bx, by)) << name;
        DrawSymbolAt(PictureContext(), 0, 0, 1, name, 0, 0, 0, 0, 1, 0, 1, 1, 0);
        // Starts at a value that is neither of the two outcomes, so the 0 checked below must have
        // been written by the call.
        int16_t result = 5;
        std::string n2 = name;
        int image = 0;
        BuildSymbolImage(image, 0, 0, 1, 1, 0, 1, state::Project.Path, n2, result);
        EXPECT_EQ(result, 0) << name;
        platform::Close(image);
    }
    // The recorder is not reset inside the loop, so this covers the drawing calls of all five
    // names together.
    EXPECT_TRUE(recorder.drawCalls().empty());
    EXPECT_FALSE(platform::FileExists(state::Project.Path + "/../OK.Sym"));
    // Drawing a symbol that does not exist leaves no file behind.
    DrawSymbolAt(PictureContext(), 0, 0, 1, "GHOST", 0, 0, 0, 0, 1, 0, 1, 1, 0);
    EXPECT_FALSE(platform::FileExists(state::Program.SymbolsPath + "/GHOST.Sym"));
}

// The file starts with four records: the header, a dead line (flag '0'), a text and a circle.
// Dropping kind 4 removes the text and, in the same pass, the dead line, which leaves the header
// and the circle.
TEST_F(SymbolTest, RewritingDropsDeadElementsAndOneKindButKeepsTheHeader)
{
    SymbolElement dead = Element(1, {{0, 0}, {1, 1}});
    dead.flag = '0';
    SymbolElement text = Element(4, {{0, 0}});
    SymbolElement circle = Element(3, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, 3);
    WriteSymbol("RW", {Header({1, 2}), dead, text, circle});
    std::string name = "  RW ";
    CopySymbolThroughTemp(name, 4);
    // The name is trimmed in the caller's variable, so the second call below already works with
    // the clean one.
    EXPECT_EQ(name, "RW");
    int f = 0, len = 0;
    long n = 0;
    OpenSymbolFile(f, "RW", len, n);
    ASSERT_EQ(n, 2);
    // x[3] is the x of the base point (1, 2), which shows that record 1 is still the header.
    EXPECT_EQ(DecodeSymbolElement(platform::GetRecord(f, 1)).x[3], 1);
    EXPECT_EQ(DecodeSymbolElement(platform::GetRecord(f, 2)).kind, 3);
    platform::Close(f);
    // Even a dropped kind of 1 keeps the header in its place.
    CopySymbolThroughTemp(name, 1);
    OpenSymbolFile(f, "RW", len, n);
    EXPECT_EQ(n, 2);
    platform::Close(f);
    // The count is the length divided by the record length, rounded to the nearest whole number:
    // 1030 / 687 is just under 1.5 and gives 1, while 1031 / 687 is just over it and gives 2. A
    // file with a ragged end can therefore count one record more than it holds in full.
    EXPECT_EQ(platform::RecordCountOf(1374, 687), 2);
    EXPECT_EQ(platform::RecordCountOf(1030, 687), 1);
    EXPECT_EQ(platform::RecordCountOf(1031, 687), 2);
}

// This view differs from a placed symbol in its circles: sub-kind 4 is drawn with the stored x[5]
// = 5, where DrawSymbolAt would take the distance of 7 from the centre to point 1.
TEST_F(SymbolTest, TheDefinitionViewDrawsElementsAsStored)
{
    // The table's pen only stands in for pen 0 here: the circle keeps its own pen 12 although 9 is
    // set.
    drawing::Drawing.attributes[8][2] = 9;
    SymbolElement circle = Element(3, {{7, 0}, {0, 0}, {0, 0}, {0, 0}}, 4, 12);
    circle.x[5] = 5;
    SymbolElement ownPen0 = Element(1, {{0, 0}, {3, 3}}, 0, 0);
    SymbolElement noOutline = Element(4, {});
    noOutline.text = "ABCDEFGHIJ";
    noOutline.x[7] = 10;
    noOutline.charWidth = 2;
    noOutline.charHeight = 2;
    WriteSymbol("DEF", {Header({0, 0}), circle, ownPen0, noOutline});
    std::string name = "DEF";
    DrawSymbolDefinition(sheets::Editor.picture, name);
    const auto circles = Calls(recorder, Op::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(circles[0].radius, 5, 1e-6);    // X(5), not the distance to point 1
    EXPECT_EQ(circles[0].pen.number, 12);
    const auto lines = Calls(recorder, Op::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen.number, 9);          // pen 0 takes the symbols' pen of the attribute table
    EXPECT_TRUE(Calls(recorder, Op::LineTo).empty());   // a text without outline shows nothing
}

// Two items are on the sheet, and the second carries a name that is refused. It draws nothing and
// does not stop the redraw, yet it is still reported back as the last name.
TEST_F(SymbolTest, RedrawPutsEverySymbolItemOnTheSheet)
{
    WriteSymbol("MARK", {Header({0, 0}), Element(1, {{0, 0}, {1, 0}}, 0, 4)});
    sheets::records::SheetItemRecord a = Item(sheets::records::KindSymbol, {{10, 10}}, 0);
    a.name1 = "MARK";
    a.value[1] = a.value[2] = 1;
    sheets::records::SheetItemRecord b = a;
    b.x[1] = 20;
    b.name1 = "../MARK";
    WriteSheet({a, b});
    drawing::Drawing.attributes[8][2] = 6;
    std::string last;
    RedrawSymbolItems(sheets::Editor.picture, last);
    EXPECT_EQ(last, "../MARK");
    const auto lines = Calls(recorder, Op::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    // A pen set in the attribute table overrides the element's own pen 4 here, unlike in the
    // definition view, where it only replaces pen 0.
    EXPECT_EQ(lines[0].pen.number, 6);
    // An x of 10 shows that the single line comes from the first item; the second stands at 20.
    EXPECT_NEAR(lines[0].points[0].x, 10, 1e-5);
    // With no symbol pen in the table, each element keeps its own.
    drawing::Drawing.attributes[8][2] = 0;
    recorder.reset();
    RedrawSymbolItems(sheets::Editor.picture, last);
    ASSERT_EQ(Calls(recorder, Op::Polyline).size(), 1u);
    EXPECT_EQ(Calls(recorder, Op::Polyline)[0].pen.number, 4);
}

// An image is one reference vertex at the insertion point followed by 41 vertices for each circle.
// Three circles make 124 vertices, so block 1 is filled with 99 and block 2 takes the other 25.
// The circle of radius 0 adds none.
TEST_F(SymbolTest, TheDragImageHoldsNinetyNineVerticesABlockAndDrawsAtTheCursor)
{
    SymbolElement c = Element(3, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, 3);
    c.x[5] = 2;
    SymbolElement zero = c;
    zero.x[5] = 0;
    WriteSymbol("THREE", {Header({0, 0}), c, c, c, zero});
    int file = 0;
    std::string name = "THREE";
    int16_t result = 0;
    BuildSymbolImage(file, 50, 25, 1, 1, 0, 1, state::Project.Path, name, result);
    EXPECT_EQ(result, 1);
    ASSERT_TRUE(platform::IsOpen(file));
    ASSERT_EQ(platform::RecordCount(file), 2);
    const ImageBlock b1 = DecodeImageBlock(platform::GetRecord(file, 1)), b2 = DecodeImageBlock(platform::GetRecord(file, 2));
    EXPECT_EQ(b1.count, 99);
    EXPECT_EQ(b2.count, 25);    // 1 reference vertex + 3 x 41
    EXPECT_FLOAT_EQ(b1.v[1].x, drawing::WorldToScreenX(50));
    // Circle three starts at vertex 84, so 16 of its vertices are in block 1 and 25 in block 2.
    // With the pen up here the circle would be torn open at the block boundary.
    EXPECT_EQ(b2.v[1].penDown, 1);   // the third circle runs on from block 1

    // Drawn twice at the same cursor point in the rubber-band mode, the picture is as it was.
    drawing::PainterSurface picture(QSize(1000, 500));
    // The local picture replaces the recorder only for the two drawings below. The pointer must go
    // back to the recorder, since the steps after it read recorded calls and the picture ends with
    // this test.
    sheets::Editor.picture = &picture;
    const QImage before = picture.image();
    DrawSymbolImage(sheets::Editor.picture, file, 60, 30, 1, 1, 0);
    const QImage drawn = picture.image();
    // Without this check the comparison after the second drawing would also hold if nothing were
    // drawn at all.
    EXPECT_NE(drawn, before);
    DrawSymbolImage(sheets::Editor.picture, file, 60, 30, 1, 1, 0);
    EXPECT_EQ(picture.image(), before);
    sheets::Editor.picture = &recorder;
    platform::Close(file);

    // At the insertion point used for the build the image lies where the symbol is drawn: a circle about it.
    BuildSymbolImage(file, 50, 25, 1, 1, 0, 1, state::Project.Path, name, result);
    recorder.reset();
    DrawSymbolImage(sheets::Editor.picture, file, 50, 25, 0, 1, 0);
    const auto runs = Calls(recorder, Op::PolylineScreen);
    // One run for each circle, so the one that is split over the two blocks is joined again when
    // drawn.
    ASSERT_EQ(runs.size(), 3u);
    // A circle's first vertex lies at angle 0: 50 + 2 = 52 across and 25 up. Screen positions may
    // be a pixel off through rounding.
    EXPECT_NEAR(runs[0].screen[0].x(), drawing::WorldToScreenX(52), 1.0);
    EXPECT_NEAR(runs[0].screen[0].y(), drawing::WorldToScreenY(25), 1.0);
    platform::Close(file);

    // An empty name builds an empty image; a missing symbol reports it.
    name = "   ";
    BuildSymbolImage(file, 0, 0, 1, 1, 0, 1, state::Project.Path, name, result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(name, "");
    name = "NOPE";
    BuildSymbolImage(file, 0, 0, 1, 1, 0, 1, state::Project.Path, name, result);
    EXPECT_EQ(result, 0);
    platform::Close(file);
}

// The drag image's box of a text element runs the way the font of the element's slot writes: left of the
// insertion point where the slot holds the Arabic font, right where it holds a left-to-right one.
TEST_F(SymbolTest, TheDragImagesTextBoxRunsTheWayItsSlotsFontWrites)
{
    // The slot names and the size factor are shared by the whole program, so both are kept here
    // and put back after the loop.
    const std::array<std::string, 16> fonts = drawing::Fonts.slotNames;
    const float factor = drawing::Drawing.textSizeFactor;
    // The expected box length of 4 characters x 2 = 8 only holds with a factor of 1.
    drawing::Drawing.textSizeFactor = 1;
    const struct {
        const char *one, *two;
        int16_t slot;
        // Each pair of fonts is tried in both orders and with both slots, so a direction tied to
        // the slot number, or always read from slot 1, would fail at least one case.
        bool toLeft;
    } cases[] = {{"QEZFONT", "NASEK1", 1, false}, {"QEZFONT", "NASEK1", 2, true},
                 {"NASEK1", "QEZFONT", 1, true},  {"NASEK1", "QEZFONT", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.one) + "/" + c.two + " slot " + std::to_string(c.slot));
        drawing::Fonts.slotNames[1] = c.one;
        drawing::Fonts.slotNames[2] = c.two;
        SymbolElement t = Element(4, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}});
        t.pointCount = 1;
        t.text = "ABCD";
        t.x[7] = 4;
        t.x[8] = c.slot;
        t.charWidth = 2;
        t.charHeight = 2;
        WriteSymbol("TXTIMG", {Header({0, 0}), t});
        int file = 0;
        std::string name = "TXTIMG";
        int16_t result = 0;
        BuildSymbolImage(file, 0, 0, 1, 1, 0, 1, state::Project.Path, name, result);
        ASSERT_EQ(result, 1);
        const ImageBlock b = DecodeImageBlock(platform::GetRecord(file, 1));
        platform::Close(file);
        // The last five vertices are the box, from the insertion point along the baseline 8 long.
        ASSERT_GE(b.count, 5);
        // The box is a closed run of five vertices at the end of the block. The first is the
        // insertion point and the second the far end of the baseline: 10 + 8 = 18 to the right or
        // 10 - 8 = 2 to the left.
        const ImageBlock::Vertex &start = b.v[static_cast<std::size_t>(b.count - 4)], &end = b.v[static_cast<std::size_t>(b.count - 3)];
        EXPECT_FLOAT_EQ(start.x, drawing::WorldToScreenX(10));
        EXPECT_NEAR(end.x, drawing::WorldToScreenX(c.toLeft ? 2 : 18), 1.0);
    }
    drawing::Fonts.slotNames = fonts;
    drawing::Drawing.textSizeFactor = factor;
}

// Names in the list each end in '\x01', the last one included, and positions count from 1. Names
// are matched without regard to case: "arrow" starts the picker on 1, and the chosen "north1"
// comes back in the list's spelling with position 2.
TEST_F(SymbolTest, ThePickerStartsOnTheGivenNameAndRemembersTheChoice)
{
    std::string list = std::string("ARROW") + '\x01' + "NORTH1" + '\x01' + "LEVEL" + '\x01';
    int16_t startedOn = 0;
    TestHost host;
    host.onPickSymbol = [&](SymbolPickRequest& r) {
        startedOn = r.position;
        r.name = "north1";
        r.scaleX = 2;
        r.scaleY = 3;
        r.rotation = 45;
        return true;
    };
    int16_t position = -2, result = 9;
    std::string name = "arrow";
    float sx = 1, sy = 1, rot = 0;
    PickSymbolFromList(position, 3, list, name, result, sx, sy, rot);
    EXPECT_EQ(startedOn, 1);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(name, "NORTH1");
    EXPECT_EQ(position, 2);
    EXPECT_FLOAT_EQ(drawing::fonts::LastSymbolScaleY, 3);
    EXPECT_FLOAT_EQ(rot, 45);

    host.onPickSymbol = [](SymbolPickRequest&) { return false; };
    // After a cancel the result is 27 and the name the caller came with is kept. An empty list
    // gives the same result and sets the position to 0.
    name = "LEVEL";
    PickSymbolFromList(position, 3, list, name, result, sx, sy, rot);
    EXPECT_EQ(result, 27);
    EXPECT_EQ(name, "LEVEL");
    PickSymbolFromList(position, 0, "", name, result, sx, sy, rot);
    EXPECT_EQ(result, 27);
    EXPECT_EQ(position, 0);
}

// Runs on the symbols of the source tree and not on files written by the test. The base point read
// from each header is handed on to the drawing, as a caller placing the symbol would do.
TEST_F(SymbolTest, ShippedSymbolsHaveHeadersAndDraw)
{
    ASSERT_TRUE(drawing::fonts::LoadVectorFonts());
    state::Program.SymbolsPath = std::string(VELQO_SOURCE_DIR) + "/data/Symbols";
    for (std::string name : {"NORTH1", "NORTH2", "LEVEL"}) {
        float bx = 1, by = 1;
        ASSERT_TRUE(CheckSymbolHeader(state::Program.SymbolsPath, name, bx, by)) << name;
        recorder.reset();
        DrawSymbolAt(PictureContext(), 0, 0, 1, name, 50, 25, bx, by, 1, 0, 1, 1, 0);
        EXPECT_FALSE(recorder.drawCalls().empty()) << name;
    }
    recorder.reset();
    DrawSymbolAt(PictureContext(), 0, 0, 1, "NORTH1", 50, 25, 0, 0, 1, 0, 1, 1, 0);
    EXPECT_FALSE(Calls(recorder, Op::LineTo).empty());   // its letter N
}
