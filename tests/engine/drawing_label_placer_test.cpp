// Labels that give way to each other: the smallest step that frees a label, across its line before along it
// unless along is shorter, its own side on a tie, never out of the picture, the gap kept between labels on one
// line, a label drawn twice printing once, an erased label freeing its place, and the box a text covers.
#include "drawing/LabelPlacer.h"
#include "drawing/RecordingSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using drw::LabelBox;
using drw::LabelOffset;
using drw::LabelPlacer;
using drw::LabelRule;

namespace {

// A step that ends on another label's edge goes a ten-thousandth of the label's size further.
constexpr double Tol = 0.01;

LabelRule Rule(int side = 1, bool turned = false, double gap = 0)
{
    LabelRule r;
    r.side = side;
    r.turned = turned;
    r.gap = gap;
    return r;
}

} // namespace

// One label already placed at (10, 10)-(30, 20) in a picture of 100 x 50; where the next one goes.
TEST(LabelPlacer, StepsAFreshLabelByTheSmallestMoveThatFreesIt)
{
    struct Case {
        const char* what;
        LabelBox asked;
        LabelRule rule;
        bool slide;
        LabelOffset expected;
    };
    const LabelBox A{10, 10, 30, 20};
    const Case cases[] = {
        // Nothing under it: it stays.
        {"free", {40, 10, 60, 20}, Rule(), true, {0, 0}},
        {"touching only", {30, 10, 50, 20}, Rule(), true, {0, 0}},
        // Half a line lower: 5 down frees it (15 up, 18 right, 22 left would too).
        {"half a line below", {12, 15, 32, 25}, Rule(-1), true, {0, 5}},
        // Over its middle, 8 high: 9 up or 9 down; its own side decides.
        {"over the middle, own side down", {10, 11, 30, 19}, Rule(1), true, {0, 9}},
        {"over the middle, own side up", {10, 11, 30, 19}, Rule(-1), true, {0, -9}},
        // Overlapping by 2 along the line: 2 right is shorter than a line across...
        {"end over end", {28, 10, 48, 20}, Rule(), true, {2, 0}},
        // ...unless it may not slide.
        {"end over end, no slide", {28, 10, 48, 20}, Rule(), false, {0, 10}},
        // Near the top edge: 11 up would leave the picture, so 12 down, though up is nearer and its own side.
        {"own side blocked by the edge", {10, 8, 30, 21}, Rule(-1), true, {0, 12}},
        // Partly outside the picture: brought inside first (and there it is free).
        {"outside the corner", {90, 45, 110, 55}, Rule(), true, {-10, -5}},
        // A turned text moves across along x: 5 right frees it (10 up or down would too).
        {"turned", {25, 10, 35, 20}, Rule(1, true), true, {5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabelPlacer p(LabelBox{0, 0, 100, 50});
        p.place({A}, Rule());
        LabelRule rule = c.rule;
        rule.slide = c.slide;
        const LabelOffset o = p.place({c.asked}, rule);
        EXPECT_NEAR(o.dx, c.expected.dx, Tol);
        EXPECT_NEAR(o.dy, c.expected.dy, Tol);
        const LabelBox got = c.asked.moved(o.dx, o.dy);
        EXPECT_FALSE(got.overlaps(A));
        EXPECT_TRUE(got.inside({0, 0, 100, 50}));
    }
}

TEST(LabelPlacer, TurnedTextsOnAColumnMoveSidewaysAndKeepTheirGap)
{
    // Two turned texts 10 wide (their line height), the second asked 4 to the right of the first: 6 right
    // frees it.
    LabelPlacer p(LabelBox{0, 0, 100, 100});
    p.place({{20, 40, 30, 60}}, Rule(1, true));
    const LabelOffset o = p.place({{24, 40, 34, 60}}, Rule(1, true));
    EXPECT_NEAR(o.dx, 6, Tol);
    EXPECT_NEAR(o.dy, 0, Tol);

    // Level texts on one line keep a gap of 4 between them: "12" ending at 30 and "34" asked from 31 moves
    // 3 right (a line up or down would be 10), so that 4 stand free between them.
    LabelPlacer q(LabelBox{0, 0, 100, 50});
    q.place({{10, 10, 30, 20}}, Rule(1, false, 4));
    const LabelOffset g = q.place({{31, 10, 51, 20}}, Rule(1, false, 4));
    EXPECT_NEAR(g.dx, 3, Tol);
    EXPECT_NEAR(g.dy, 0, Tol);
}

TEST(LabelPlacer, ALabelOfSeveralBoxesMovesAsOne)
{
    // A load's value over its letter: the pair asked where the value would cover a placed label moves
    // together, by the 6 that frees the value.
    LabelPlacer p(LabelBox{0, 0, 100, 100});
    p.place({{10, 10, 30, 20}}, Rule());
    const LabelBox value{14, 14, 24, 24}, letter{8, 24, 12, 34};
    LabelRule r = Rule(1);
    r.slide = false;
    const LabelOffset o = p.place({value, letter}, r);
    EXPECT_NEAR(o.dx, 0, Tol);
    EXPECT_NEAR(o.dy, 6, Tol);
    // Both kept where they went.
    EXPECT_EQ(p.boxes().size(), 3u);
    EXPECT_NEAR(p.boxes()[2].top, 30, Tol);
}

TEST(LabelPlacer, ATextDrawnTwicePrintsOnceAndAnErasedOneFreesItsPlace)
{
    LabelPlacer p(LabelBox{0, 0, 100, 50});
    p.place({{10, 10, 30, 20}}, Rule(), "13.24");
    const LabelOffset first = p.place({{12, 12, 32, 22}}, Rule(), "2.31");
    ASSERT_NE(first.dy, 0);
    // The same text asked again at the same place (within a tenth of its size) goes where it went.
    const LabelOffset again = p.place({{12.5, 12, 32.5, 22}}, Rule(), "2.31");
    EXPECT_NEAR(12.5 + again.dx, 12 + first.dx, 1e-9);
    EXPECT_NEAR(12 + again.dy, 12 + first.dy, 1e-9);
    // Another text at that place does not take the same spot.
    const LabelOffset other = p.place({{12, 12, 32, 22}}, Rule(), "5.77");
    EXPECT_FALSE(LabelBox({12, 12, 32, 22}).moved(other.dx, other.dy).overlaps(
        LabelBox({12, 12, 32, 22}).moved(first.dx, first.dy)));

    // Erased (a symbol rubbed out): the offset it was printed with, and its place is free again. "Q", asked
    // on "P", went 10 down; erased, the next label asked there takes that place instead of going 10 up.
    LabelPlacer e(LabelBox{0, 0, 100, 50});
    e.place({{10, 10, 30, 20}}, Rule(), "P");
    const LabelOffset q = e.place({{10, 10, 30, 20}}, Rule(1), "Q");
    EXPECT_NEAR(q.dy, 10, Tol);
    const LabelOffset erased = e.release({{10, 10, 30, 20}}, "Q");
    EXPECT_NEAR(erased.dx, 0, Tol);
    EXPECT_NEAR(erased.dy, 10, Tol);
    EXPECT_EQ(e.boxes().size(), 1u);
    const LabelOffset next = e.place({{10, 10, 30, 20}}, Rule(1), "R");
    EXPECT_NEAR(next.dy, 10, Tol);
    // Nothing kept at that place with that text: nothing to move, nothing freed.
    const LabelOffset none = e.release({{10, 10, 30, 20}}, "Q");
    EXPECT_EQ(none.dx, 0);
    EXPECT_EQ(none.dy, 0);
    EXPECT_EQ(e.boxes().size(), 2u);
}

TEST(LabelPlacer, ManyLabelsAskedAtOneSpotAllStandFreeInsideThePicture)
{
    // Eight joints' names asked at one spot (joints closer than a name is wide), and a row of twelve values
    // asked 5 apart: none prints over another and all stay inside.
    LabelPlacer p(LabelBox{0, 0, 200, 60});
    for (int k = 0; k < 8; ++k) p.place({{90, 25, 110, 35}}, Rule(k % 2 ? 1 : -1), "C-" + std::to_string(k));
    for (int k = 0; k < 12; ++k) p.place({{5.0 * k, 50, 5.0 * k + 20, 60}}, Rule(-1, false, 2), std::to_string(k));
    const std::vector<LabelBox> all = p.boxes();
    ASSERT_EQ(all.size(), 20u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The kept boxes carry the gap along the line; the text itself lies inside.
        const LabelBox text{all[i].left + (i >= 8 ? 1 : 0), all[i].top, all[i].right - (i >= 8 ? 1 : 0), all[i].bottom};
        EXPECT_TRUE(text.inside({0, 0, 200, 60})) << i;
        for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_FALSE(all[i].overlaps(all[j])) << i << " " << j;
    }
}

TEST(LabelPlacer, ALabelWithNoFreePlaceKeepsItsPlaceInside)
{
    LabelPlacer p(LabelBox{0, 0, 20, 10});
    p.place({{0, 0, 20, 10}}, Rule());
    const LabelOffset o = p.place({{0, 0, 20, 10}}, Rule(), "other");
    EXPECT_EQ(o.dx, 0);
    EXPECT_EQ(o.dy, 0);
    // Wider than the picture: no edge along x, still brought inside along y.
    const LabelOffset w = LabelPlacer(LabelBox{0, 0, 20, 10}).place({{-5, 5, 25, 15}}, Rule());
    EXPECT_EQ(w.dx, 0);
    EXPECT_EQ(w.dy, -5);
}

TEST(LabelPlacer, TextBoxLeavesOutBlanksAndTurnsWithTheFont)
{
    // The measuring surface: 6-point text is 4 wide a character and 10 high.
    drw::RecordingSurface s;
    drw::SurfaceFont f;
    f.sizePoints = 6;
    struct Case {
        const char* text;
        double angle;
        LabelBox expected;
    };
    const Case cases[] = {
        {"10", 0, {5, 7, 13, 17}},
        {" 10", 0, {9, 7, 17, 17}},       // the leading blank prints nothing
        {"10  ", 0, {5, 7, 13, 17}},
        {"12", 90, {5, -1, 15, 7}},       // reads upwards from (5, 7): its top faces left
        {" 12", 90, {5, -5, 15, 3}},
        {"   ", 0, {5, 7, 5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        f.angleDegrees = c.angle;
        const LabelBox b = drw::TextBox(s, {5, 7}, c.text, f);
        EXPECT_NEAR(b.left, c.expected.left, 1e-9);
        EXPECT_NEAR(b.top, c.expected.top, 1e-9);
        EXPECT_NEAR(b.right, c.expected.right, 1e-9);
        EXPECT_NEAR(b.bottom, c.expected.bottom, 1e-9);
    }
}
