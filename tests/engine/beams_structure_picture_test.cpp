// The structure picture of the beam editor through the recording surface: symbol outlines, text anchors, ticks
// and the layers of a small beam. The view maps 1 cm to 1 pixel: x -> x, y -> 300 - y.
#include "beams/BeamEditor.h"
#include "beams/StructurePicture.h"
#include "beams_editor_fixture.h"
#include "drawing/RecordingSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using beams::SymbolData;
using drawing::RecordingSurface;
using structure::BeamRecord;
using Op = RecordingSurface::Op;

namespace {

// Picture of 1000 by 300 pixels over a world length of 1000 cm, so expected pixels can be worked
// out from centimetres by hand. WorldLength is set before setFullWindow and setNormal comes last,
// the same order as in the editor test at the end.
beams::EditorView OneToOne()
{
    beams::EditorView v;
    v.WorldLength = 1000;
    v.setFullWindow();
    v.setPictureSize(1000, 300);
    v.setNormal();
    return v;
}

struct Pt {
    double x, y;
};
using Line = std::vector<Pt>;
// A text call as recorded: its anchor in pixels, the string with its padding, and the colour of
// the pen it was drawn with.
struct Label {
    double x, y;
    std::string text;
    platform::Color colour;
};

// One entry per polyline call, in drawing order, so callers can check both the number of strokes
// and their sequence. The points are copied, so the result stays valid after the surface is reset.
std::vector<Line> Polylines(const RecordingSurface& s)
{
    std::vector<Line> out;
    for (const auto& c : s.calls())
        if (c.op == Op::Polyline) {
            Line l;
            for (const auto& p : c.points) l.push_back({p.x, p.y});
            out.push_back(l);
        }
    return out;
}

// The anchor is the first point of the call. Drawing order is kept, and the layer test relies on
// it when it compares positions in this list.
std::vector<Label> Texts(const RecordingSurface& s)
{
    std::vector<Label> out;
    for (const auto& c : s.calls())
        if (c.op == Op::Text) out.push_back({c.points[0].x, c.points[0].y, c.text, c.pen.color});
    return out;
}

// The size check protects the indexing below. Being an ASSERT inside a helper, it leaves just this
// function, and the calling test goes on with its next line.
void ExpectLine(const Line& got, const Line& want, const std::string& what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_NEAR(got[k].x, want[k].x, 1e-3) << what << " point " << k;
        EXPECT_NEAR(got[k].y, want[k].y, 1e-3) << what << " point " << k;
    }
}

// Leaves the colour out; tests that care about it compare Label::colour themselves.
void ExpectText(const Label& got, double x, double y, const std::string& text, const std::string& what)
{
    EXPECT_EQ(got.text, text) << what;
    EXPECT_NEAR(got.x, x, 1e-3) << what << " " << text;
    EXPECT_NEAR(got.y, y, 1e-3) << what << " " << text;
}

} // namespace

// Table test of DrawBeamSymbol: each row is drawn on a fresh surface, then its strokes and texts
// are compared in the order they were drawn. Rows share the view and the beam, which is needed for
// the joint name printed at supports.
TEST(StructureSymbols, OutlinesTextsAndTicksAtTheirPixels)
{
    const beams::EditorView v = OneToOne();
    BeamRecord beam;
    // The leading blanks matter: the support rows expect the name moved to the left and filled up
    // to ten characters, "A1" plus eight blanks.
    beam.JointName(1) = "  A1";
    // One row: the arguments of the call and the expected result. x and y are in centimetres,
    // except that the dimension line takes x as a pixel for its text; lines and texts are in
    // pixels. The colour 0 in the expected texts is not compared.
    struct Case {
        const char* what;
        int kind;
        std::string text;
        float x, y;
        SymbolData D;
        std::vector<Line> lines;
        std::vector<Label> texts;
    };
    SymbolData none;
    SymbolData span400;
    // The span length for the uniform load: from x = 100 the box runs from 105 to 495, 5 pixels in
    // from either end.
    span400(1, 1) = 400;
    SymbolData joint1;
    // For supports the first cell is the joint number, through which the name is found.
    joint1(1, 1) = 1;
    // Two end points, one per row, as x and y. The faces at 115 and 485 are 370 apart, the value
    // the row prints.
    SymbolData dim;
    dim(1, 1) = 115;
    dim(1, 2) = 150;
    dim(2, 1) = 485;
    dim(2, 2) = 150;
    // Row 1 is the span length, row 2 the distance of the peak from the left end. From x = 100 the
    // peak falls at 580 and the end at 600; the text goes to 590, ten pixels before the end.
    SymbolData peakNear;
    peakNear(1, 1) = 500;
    peakNear(2, 1) = 480;
    // With the peak at 400 of 500 the text moves to the other side, 5 pixels right of the peak at
    // x = 500.
    SymbolData peakInside = peakNear;
    peakInside(2, 1) = 400;
    SymbolData rect;
    rect(1, 1) = 25;
    rect(2, 1) = 60;
    // Four different values, so a swapped dimension shows. They are printed in the row order 1, 4,
    // 3, 2: 52, 5, 12, 25.
    SymbolData tee;
    tee(1, 1) = 52;
    tee(2, 1) = 25;
    tee(3, 1) = 12;
    tee(4, 1) = 5;
    // Load heights come from the printed text at 10 cm per unit: "2.5" on the line y = 160 gives
    // 300 - 160 = 140 for the base and 140 - 25 = 115 for the top. Texts move left with their
    // length: "2.5" over a load at 300 starts at 297, "10" at 298.
    const std::vector<Case> cases = {
        {"uniform load of 2.5 t/m on 400 cm: a box 25 cm high on the line y + 10 with strokes at x + 20 + kL/4",
         5, "2.5", 100, 150, span400,
         {{{105, 140}, {105, 115}, {495, 115}, {495, 140}},
          {{220, 115}, {220, 125}},
          {{320, 115}, {320, 125}},
          {{420, 115}, {420, 125}}},
         {{100 + 400.0 / 6, 115, "2.5", 0}}},
        {"a text that is no number: height 0", 5, "x", 100, 150, span400,
         {{{105, 140}, {105, 140}, {495, 140}, {495, 140}},
          {{220, 140}, {220, 150}},
          {{320, 140}, {320, 150}},
          {{420, 140}, {420, 150}}},
         {{100 + 400.0 / 6, 140, "x", 0}}},
        {"hinged support with its width and name", 2, "30", 200, 150, joint1,
         {{{200, 150}, {192, 158}, {208, 158}, {200, 150}}},
         {{200 - 2.0 / 3, 200, "30", 0}, {199, 250, "A1        ", 0}}},
        {"fixed support at the first joint: hatch to the left", 222, "", 200, 150, joint1,
         {{{196, 143}, {200, 141}, {200, 147}, {196, 149}, {200, 147}, {200, 153}, {196, 155}, {200, 153}, {200, 159},
           {196, 161}}},
         {{200, 200, "", 0}, {200, 250, "A1        ", 0}}},
        {"fixed support at the last joint: hatch to the right", 2222, "", 200, 150, joint1,
         {{{204, 143}, {200, 141}, {200, 147}, {204, 149}, {200, 147}, {200, 153}, {204, 155}, {200, 153}, {200, 159},
           {204, 161}}},
         {{200, 200, "", 0}, {200, 250, "A1        ", 0}}},
        {"column: a zigzag, no text", 22, "40", 200, 150, none,
         {{{200, 150}, {208, 154}, {200, 158}, {208, 162}, {200, 166}, {200, 172}}},
         {}},
        {"dimension line between the faces with ticks 10 cm up and down; the text at the given pixel x", 3, "370",
         341.75f, 150, dim,
         {{{115, 150}, {485, 150}}, {{115, 160}, {115, 140}}, {{485, 160}, {485, 140}}},
         {{341.75, 160, "370", 0}}},
        {"concentrated load: value, P and the arrow above the axis", 4, "2.5", 300, 150, none,
         {{{300, 116}, {300, 130}, {300, 130}, {296, 126}, {300, 130}, {304, 126}}},
         {{297, 0, "2.5", 0}, {291, 14, "P", 0}}},
        {"concentrated force at a joint", 41, "10", 300, 150, none,
         {{{300, 110}, {300, 124}, {300, 124}, {296, 120}, {300, 124}, {304, 120}}},
         {{298, 0, "10", 0}}},
        {"triangle with its peak near the span's end: text left of the end", 6, "1", 100, 150, peakNear,
         {{{100, 140}, {580, 130}, {600, 140}, {100, 140}}},
         {{590, 110, "1", 0}}},
        {"triangle with its peak inside: text right of the peak", 6, "1", 100, 150, peakInside,
         {{{100, 140}, {500, 130}, {600, 140}, {100, 140}}},
         {{505, 110, "1", 0}}},
        {"wide rectangle sketch", 25, "", 100, 68, rect,
         {{{100, 232}, {116, 232}, {116, 238}, {100, 238}, {100, 232}}},
         {{101, 239, "25", 0}, {119, 229, "60", 0}}},
        {"T sketch", 26, "", 100, 68, tee,
         {{{100, 232}, {120, 232}, {120, 236}, {114, 236}, {114, 244}, {106, 244}, {106, 236}, {100, 236},
           {100, 232}}},
         {{102, 220, "52", 0}, {122, 228, "5", 0}, {106, 243, "12", 0}, {88, 230, "25", 0}}},
        {"a kind outside the table draws nothing", 7, "x", 100, 150, none, {}, {}},
        {"another one", 30, "x", 100, 150, none, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface s;
        beams::StructurePicture pic(s, v, beam, 1);
        // A copy, because DrawBeamSymbol writes into the text it is given and the row is const.
        std::string text = c.text;
        pic.DrawBeamSymbol(c.kind, text, c.x, c.y, 0, 0, 0, c.D);
        const auto lines = Polylines(s);
        // A wrong count ends the whole test here, so the rows after it are not run; a wrong
        // coordinate is reported and the loop continues.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t k = 0; k < lines.size(); ++k) ExpectLine(lines[k], c.lines[k], c.what);
        const auto texts = Texts(s);
        ASSERT_EQ(texts.size(), c.texts.size());
        for (std::size_t k = 0; k < texts.size(); ++k)
            ExpectText(texts[k], c.texts[k].x, c.texts[k].y, c.texts[k].text, c.what);
        ASSERT_FALSE(s.calls().empty());
        EXPECT_EQ(s.calls().back().op, Op::Refresh);   // every kind refreshes, also one that draws nothing
        if (c.kind == 26) { EXPECT_EQ(text, "25"); }      // the last dimension printed is left in the text
    }
}

// Three things the table does not cover: the pen used for each part of a joint mark, the curved
// moment symbol, and the optional second text of a point load.
TEST(StructureSymbols, JointMarkMomentArcAndSecondLoadText)
{
    const beams::EditorView v = OneToOne();
    BeamRecord beam;
    {
        RecordingSurface s;
        beams::StructurePicture pic(s, v, beam, 1);
        std::string t;
        // Fractions show the rounding to whole pixels: 250.4 becomes 250, and 149.6 becomes 300 -
        // 149.6 = 150.4, drawn at 150.
        pic.DrawBeamSymbol(1, t, 250.4f, 149.6f, beams::PaletteColor(9), 1, 0, SymbolData{});
        // At least two, since further calls may follow the circle and the point; the check guards
        // the two indexed calls.
        ASSERT_GE(s.calls().size(), 2u);
        EXPECT_EQ(s.calls()[0].op, Op::Circle);
        EXPECT_DOUBLE_EQ(s.calls()[0].points[0].x, 250);
        EXPECT_DOUBLE_EQ(s.calls()[0].points[0].y, 150);
        EXPECT_DOUBLE_EQ(s.calls()[0].radius, 1);
        EXPECT_EQ(s.calls()[0].pen.mode, drawing::RasterMode::Xor);   // the caller's pen
        EXPECT_EQ(s.calls()[1].op, Op::Pixel);
        EXPECT_EQ(s.calls()[1].pen.mode, drawing::RasterMode::Copy);  // the point with the plain pen
        EXPECT_EQ(s.calls()[1].pen.color, platform::RGB(0, 0, 255));
    }
    {
        // Moment of "1.5" at (300, 150): centre (A + 8, B) with A = 298.5 (x - n/2) and B = 300 - 220.
        RecordingSurface s;
        beams::StructurePicture pic(s, v, beam, 1);
        std::string t = "1.5";
        pic.DrawBeamSymbol(42, t, 300, 150, 0, 0, 0, SymbolData{});
        const auto lines = Polylines(s);
        // The arc together with its radius line is one polyline; the two strokes of the arrow head
        // follow, both ending at (304.5, 82).
        ASSERT_EQ(lines.size(), 3u);
        const Line& arc = lines[0];
        EXPECT_NEAR(arc.front().x, 306.5, 1e-3);   // the radius line starts at the centre ...
        EXPECT_NEAR(arc.front().y, 80, 1e-3);
        // The ellipse has semi-axes 7.5 and 15, so at 30 degrees the height is 80 - 15 * 0.5 =
        // 72.5.
        EXPECT_NEAR(arc[1].x, 306.5 + 7.5 * std::sqrt(3.0) / 2, 1e-3);   // ... to the 30-degree end, up and right
        EXPECT_NEAR(arc[1].y, 72.5, 1e-3);
        EXPECT_NEAR(arc.back().x, 299, 1e-3);      // the arc ends at 180 degrees
        EXPECT_NEAR(arc.back().y, 80, 1e-3);
        // Pixel y grows downwards, so the highest point of the arc has the smallest y: 80 - 15 =
        // 65. The wider tolerance allows for an arc made of short chords.
        double top = 1e9;
        for (const Pt& p : arc) top = std::min(top, p.y);
        EXPECT_NEAR(top, 65, 0.1);                 // the vertical semi-axis is 15 pixels
        ExpectLine(lines[1], {{303.5, 77}, {304.5, 82}}, "arrow stroke 1");
        ExpectLine(lines[2], {{310.5, 79}, {304.5, 82}}, "arrow stroke 2");
        const auto texts = Texts(s);
        ASSERT_EQ(texts.size(), 1u);
        ExpectText(texts[0], 300, 0, "1.5", "moment");
    }
    // The same call in both modes: mode 1 ignores the second text, mode 2 draws it in green after
    // the value and the P, 4 pixels right of the load and level with the P.
    for (int mode : {1, 2}) {
        RecordingSurface s;
        beams::StructurePicture pic(s, v, beam, mode);
        std::string t = "2";
        pic.DrawBeamSymbol(4, t, 300, 150, 0, 0, 0, SymbolData{}, "3");
        const auto texts = Texts(s);
        ASSERT_EQ(texts.size(), mode == 1 ? 2u : 3u);
        if (mode == 2) {
            ExpectText(texts[2], 304, 14, "3", "dead part");
            EXPECT_EQ(texts[2].colour, platform::RGB(0, 128, 0));
        }
    }
}

TEST(StructurePictureLayers, ASmallBeamIsDrawnJointsSpansLoadsThenSections)
{
    // Fixed supports of width 30 at 100, 500 and 900; a T section on span 2; 12.345 kg/cm on span 1 and a point
    // load of 1.5 t at 200 cm in span 2.
    BeamRecord b = beamtest::MakeBeam({400, 400});
    for (int j = 1; j <= 3; ++j) {
        b.SupportWidth(j) = 30;
        b.SupportFixity(j) = structure::FixityFixed;
        b.JointCoords(j, 2) = 150;
    }
    b.SupportFixity(2) = structure::FixityFixed;   // inner: only its mark
    // The clear span runs between support faces, half a width in from the joints: 100 + 15 = 115
    // to 500 - 15 = 485, and 515 to 885. Both give the dimension 370.
    for (int s = 1; s <= 2; ++s) {
        b.SpanLine(s, 1) = b.JointCoords(s, 1) + 15;
        b.SpanLine(s, 3) = b.JointCoords(s + 1, 1) - 15;
    }
    b.SectionType(2) = 2;
    // Dimensions 10, 20, 30 and 40. The order check below looks for 40, as 30 is also the support
    // width.
    for (int k = 1; k <= 4; ++k) b.SectionDims(2, k) = static_cast<float>(10 * k);
    beamtest::AddUniform(b, 1, 12.345f);
    beamtest::AddPoint(b, 2, 1, 1500, 200);

    const beams::EditorView v = OneToOne();
    RecordingSurface s;
    beams::StructurePicture pic(s, v, b, 1);
    // The result is the number of spans drawn: 2 here, 0 for the single joint further down.
    EXPECT_EQ(pic.RedrawStructure(5), 2);
    ASSERT_FALSE(s.calls().empty());
    EXPECT_EQ(s.calls()[0].op, Op::Clear);
    EXPECT_EQ(pic.TextWidth("370"), 16.5f);   // the recording surface's nominal 5.5 pixels a character

    std::vector<double> marks;
    for (const auto& c : s.calls())
        if (c.op == Op::Circle) marks.push_back(c.points[0].x);
    EXPECT_EQ(marks, (std::vector<double>{100, 500, 900}));
    // Support symbols: 222 at joint 1, nothing at the inner fixed joint, 2222 at joint 3.
    int left = 0, right = 0, inner = 0;
    // Ten points identify the hatch of a fixed support; the hinged outline has four. It starts 4
    // pixels beside the joint, at 96 for the left form and 904 for the right one, so a distance
    // under 5 from 500 would catch either form at the inner joint.
    for (const Line& l : Polylines(s)) {
        if (l.size() != 10) continue;
        if (l[0].x == 96 && l[0].y == 143) ++left;
        if (l[0].x == 904 && l[0].y == 143) ++right;
        if (std::abs(l[0].x - 500) < 5) ++inner;
    }
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(inner, 0);

    const auto texts = Texts(s);
    // Returns the first match or null. The pointer refers to the copied texts, not to the surface.
    auto find = [&](const std::string& t) -> const Label* {
        for (const Label& l : texts)
            if (l.text == t) return &l;
        return nullptr;
    };
    // Clear spans of 370 centred on the faces' middle: 300 - 16.5 / 2, and 700 - 8.25.
    int dims = 0;
    for (const Label& l : texts)
        if (l.text == "370") {
            EXPECT_NEAR(l.y, 160, 1e-3);
            EXPECT_TRUE(std::abs(l.x - 291.75) < 1e-3 || std::abs(l.x - 691.75) < 1e-3) << l.x;
            EXPECT_EQ(l.colour, platform::RGB(0, 0, 128));
            ++dims;
        }
    EXPECT_EQ(dims, 2);
    // 12.345 kg/cm is 1.2345 t/m, shown rounded to 1.23; the block is as high as its text says (12.3 cm).
    const Label* uniform = find("1.23");
    ASSERT_NE(uniform, nullptr);
    EXPECT_NEAR(uniform->x, 100 + 400.0 / 6, 1e-3);
    EXPECT_NEAR(uniform->y, 300 - (150 + 10 + 12.3), 1e-3);
    EXPECT_EQ(uniform->colour, platform::RGB(128, 0, 0));
    // 1500 kg is shown as 1.5 t. The load stands at 500 + 200 = 700, and its three characters move
    // the text 3 pixels left.
    const Label* point = find("1.5");
    ASSERT_NE(point, nullptr);
    EXPECT_NEAR(point->x, 700 - 3, 1e-3);
    // The T sketch of span 2 at a third of the span, y 68: its outline starts at (633, 232) (633.33 rounded).
    bool sketch = false;
    // The T outline is closed and has nine points, against five for a rectangle, so the size tells
    // the two sketches apart.
    for (const Line& l : Polylines(s))
        if (l.size() == 9 && l[0].x == 633 && l[0].y == 232) sketch = true;
    EXPECT_TRUE(sketch);
    // The layers come in order: the last joint symbol before the first dimension text, the loads before the
    // sketch's texts.
    std::size_t lastName = 0, firstDim = 0, loadText = 0, sketchText = 0;
    // Positions in drawing order. The joint name is matched by its beginning because it is printed
    // padded. For firstDim, 0 means not found yet, which works because joint texts precede the
    // dimensions.
    for (std::size_t k = 0; k < texts.size(); ++k) {
        if (texts[k].text.rfind("C-3", 0) == 0) lastName = k;
        if (texts[k].text == "370" && !firstDim) firstDim = k;
        if (texts[k].text == "1.23") loadText = k;
        if (texts[k].text == "40") sketchText = k;
    }
    EXPECT_LT(lastName, firstDim);
    EXPECT_LT(firstDim, loadText);
    EXPECT_LT(loadText, sketchText);

    // Mode 4 draws only the sketches, without clearing; one joint draws no span, load or sketch.
    s.reset();
    pic.RedrawStructure(4);
    for (const auto& c : s.calls()) EXPECT_NE(c.op, Op::Clear);
    EXPECT_EQ(Polylines(s).size(), 2u);   // the sketches of spans 1 and 2
    BeamRecord one = beamtest::MakeBeam({});
    one.JointCoords(1, 2) = 150;
    one.SupportWidth(1) = 30;
    RecordingSurface s1;
    beams::StructurePicture pic1(s1, v, one, 1);
    EXPECT_EQ(pic1.RedrawStructure(5), 0);
    EXPECT_EQ(Polylines(s1).size(), 1u);   // the hinged support only
}

// In mode 2 the dead and live parts of a load get separate texts. DrawLoadsLayer is called
// directly, so no joint, dimension or sketch text gets into the list.
TEST(StructurePictureLayers, DeadAndLivePartsAreDrawnApart)
{
    BeamRecord b = beamtest::MakeBeam({400});
    b.LoadMode = 2;
    b.SpanLoadKinds(1, 3) = structure::LoadUniform;   // both parts 0: nothing drawn
    b.SpanLoadKinds(1, 4) = structure::LoadTriangle;
    b.SpanLoads(1, 4, structure::LoadDead) = 20;
    b.SpanLoads(1, 4, structure::LoadLive) = 5;
    b.SpanLoadPositions(1, 4) = 100;
    b.SpanLoadKinds(1, 1) = structure::LoadPoint;     // a used slot with both parts 0: texts 0 and 0
    b.SpanLoadPositions(1, 1) = 50;
    const beams::EditorView v = OneToOne();
    RecordingSurface s;
    beams::StructurePicture pic(s, v, b, 2);
    pic.DrawLoadsLayer();
    std::vector<std::pair<std::string, platform::Color>> got;
    for (const Label& l : Texts(s)) got.emplace_back(l.text, l.colour);
    // The order is part of the check: the triangle of slot 4 comes before the point load of slot
    // 1, and the triangle starts with its dead part while the point load starts with its live
    // part. Values are divided by 10 to get t/m, so 20 prints as 2 and 5 as .5, without a leading
    // zero.
    const std::vector<std::pair<std::string, platform::Color>> want = {
        {"2", platform::RGB(0, 128, 0)},   // triangle dead part, green
        {".5", platform::RGB(255, 0, 0)},  // live part, light red
        {"0", platform::RGB(0, 0, 0)},     // point load: live ...
        {"P", platform::RGB(0, 0, 0)},
        {"0", platform::RGB(0, 128, 0)},   // ... and dead part
    };
    EXPECT_EQ(got, want);
}

class EditorPicture : public beamtest::EditorProject {};

// Goes through the editor's own add and delete steps instead of calling the picture directly. The
// surface is reset before each step, so the checks see just what that step drew.
TEST_F(EditorPicture, AddedSupportsShowWhichEndTheirHatchFaces)
{
    open(Blank());
    RecordingSurface s;
    ed->setPicture(&s);
    ed->view.setPictureSize(1000, 300);
    ed->view.WorldLength = 1000;
    ed->view.setFullWindow();
    ed->view.setNormal();
    // Reads the side from the first two points of the first ten-point outline: 196 then 200 is a
    // hatch to the left, 204 then 200 one to the right. 0 means no hatch was drawn, which fails
    // either expectation.
    auto hatchDirection = [&]() {
        for (const Line& l : Polylines(s))
            if (l.size() == 10) return l[0].x < l[1].x ? -1 : 1;   // -1: strokes to the left (first joint)
        return 0;
    };
    s.reset();
    addJoint(300, 2, 30, 1);   // the first joint, fixed
    EXPECT_EQ(hatchDirection(), -1);
    s.reset();
    addJoint(700, 2, 30, 1);   // appended later
    // The hatch found first must be that of the new last joint; if the first joint were redrawn
    // ahead of it, this would give -1.
    EXPECT_EQ(hatchDirection(), 1);
    s.reset();
    addJoint(100, 2, 30, 1);   // inserted at the left
    EXPECT_EQ(hatchDirection(), -1);
    // Deleting redraws the whole picture from a cleared one.
    s.reset();
    // The joints now stand at 100, 300 and 700, so the position given is 10 cm beside the last
    // one.
    deleteJoint(690);
    ASSERT_FALSE(s.calls().empty());
    EXPECT_EQ(s.calls()[0].op, Op::Clear);
}
