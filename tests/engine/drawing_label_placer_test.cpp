// Labels that give way to each other: the smallest step that frees a label, across its line before along it
// unless along is shorter, its own side on a tie, never out of the picture, the gap kept between labels on one
// line, a label drawn twice printing once, an erased label freeing its place, and the box a text covers.
#include "drawing/LabelPlacer.h"
#include "drawing/RecordingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using drawing::LabelBox;
using drawing::LabelOffset;
using drawing::LabelPlacer;
using drawing::LabelRule;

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
    drawing::RecordingSurface s;
    drawing::SurfaceFont f;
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
        const LabelBox b = drawing::TextBox(s, {5, 7}, c.text, f);
        EXPECT_NEAR(b.left, c.expected.left, 1e-9);
        EXPECT_NEAR(b.top, c.expected.top, 1e-9);
        EXPECT_NEAR(b.right, c.expected.right, 1e-9);
        EXPECT_NEAR(b.bottom, c.expected.bottom, 1e-9);
    }
}

namespace {

// A small generator of its own, so that the layouts are the same on every library.
struct Lcg {
    std::uint64_t s;
    int below(int n)
    {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((s >> 33) % static_cast<std::uint64_t>(n));
    }
};

// Where a label goes, found the slow way: every step that brings one of its boxes against an edge of any kept
// box (a hair beyond it), nearest first and its own side first on a tie, checked against every kept box and the
// picture; across first, along when that is nearer.
LabelOffset BruteForce(const std::vector<LabelBox>& kept, const LabelBox& picture, const LabelBox& asked,
                       const LabelRule& rule, LabelOffset& start)
{
    LabelBox box = asked;
    if (rule.turned) box.top -= rule.gap / 2, box.bottom += rule.gap / 2;
    else box.left -= rule.gap / 2, box.right += rule.gap / 2;
    auto into = [](double lo, double hi, double min, double max) {
        if (hi - lo > max - min) return 0.0;
        return lo < min ? min - lo : hi > max ? max - hi : 0.0;
    };
    start = {into(asked.left, asked.right, picture.left, picture.right),
                            into(asked.top, asked.bottom, picture.top, picture.bottom)};
    const double hair = 1e-4 * std::max(asked.width(), asked.height());
    auto ok = [&](double dx, double dy) {
        const LabelBox t = asked.moved(dx, dy);
        if (t.width() <= picture.width() + hair && (t.left < picture.left || t.right > picture.right)) return false;
        if (t.height() <= picture.height() + hair && (t.top < picture.top || t.bottom > picture.bottom)) return false;
        for (const LabelBox& k : kept)
            if (box.moved(dx, dy).overlaps(k)) return false;
        return true;
    };
    if (ok(start.dx, start.dy)) return start;
    const int own = rule.side < 0 ? -1 : 1;
    auto nearest = [&](bool alongX, double limit, double& found) {
        std::vector<double> steps;
        const LabelBox m = box.moved(start.dx, start.dy);
        for (const LabelBox& k : kept) {
            steps.push_back((alongX ? k.right - m.left : k.bottom - m.top) + hair);
            steps.push_back((alongX ? k.left - m.right : k.top - m.bottom) - hair);
        }
        std::stable_sort(steps.begin(), steps.end(), [own](double a, double b) {
            if (std::fabs(std::fabs(a) - std::fabs(b)) > 1e-9) return std::fabs(a) < std::fabs(b);
            return a * own > b * own;
        });
        for (double d : steps)
            if (d != 0 && std::fabs(d) < limit && ok(start.dx + (alongX ? d : 0), start.dy + (alongX ? 0 : d))) {
                found = d;
                return true;
            }
        return false;
    };
    double across = 0, along = 0;
    const bool a = rule.across && nearest(rule.turned, 1e300, across);
    const bool b = rule.slide && nearest(!rule.turned, a ? std::fabs(across) : 1e300, along);
    if (b) return rule.turned ? LabelOffset{start.dx, start.dy + along} : LabelOffset{start.dx + along, start.dy};
    if (a) return rule.turned ? LabelOffset{start.dx + across, start.dy} : LabelOffset{start.dx, start.dy + across};
    return start;
}

} // namespace

// Layouts of a few hundred labels drawn from a fixed generator, crowded into pictures of three sizes, some
// turned, some with a gap, some held across or along, and some erased again: every label goes exactly where the
// slow search over every kept box puts it, so none moves further than the smallest step that frees it and none
// that moved prints over another. Half the layouts stand on a fine grid, where boxes come nearer to each other
// than the hair a step goes beyond an edge: such a narrow place is taken only where a step to an edge lands.
TEST(LabelPlacer, PlacesEveryLabelWhereTheSearchOverEveryKeptBoxDoes)
{
    for (std::uint64_t layout : {1u, 7u, 42u, 3u, 11u, 64u}) {
        Lcg g{layout};
        const bool fine = layout < 7 || layout > 42;
        // A quarter, or a quarter and a few millionths (a fine grid).
        auto at = [&](int quarters) { return quarters / 4.0 + (fine ? g.below(40) * 1e-6 : 0.0); };
        const LabelBox picture{0, 0, 40.0 + 40 * static_cast<double>(layout % 3), 30};
        LabelPlacer p(picture);
        std::vector<std::pair<LabelBox, std::string>> erasable;
        int moved = 0, stuck = 0, same = 0;
        for (int k = 0; k < 300; ++k) {
            SCOPED_TRACE(testing::Message() << "layout " << layout << ", label " << k);
            // Boxes on a grid of quarters, so that no two edges are apart by less than a step's hair.
            LabelRule rule = Rule(g.below(2) ? 1 : -1, g.below(4) == 0, g.below(3) == 0 ? 1 : 0);
            rule.across = g.below(8) != 0;
            rule.slide = g.below(4) != 0;
            const double w = 1 + at(g.below(24)), h = 1 + at(g.below(8));
            const double x = at(g.below(4 * static_cast<int>(picture.right) + 20)) - 5;
            const double y = at(g.below(4 * static_cast<int>(picture.bottom) + 20)) - 5;
            const LabelBox asked = rule.turned ? LabelBox{x, y, x + h, y + w} : LabelBox{x, y, x + w, y + h};
            const std::vector<LabelBox> before = p.boxes();
            LabelOffset start;
            const LabelOffset want = BruteForce(before, picture, asked, rule, start);
            const std::string key = "L" + std::to_string(k);
            const LabelOffset got = p.place({asked}, rule, key);
            const LabelBox placed = p.boxes().back();
            const bool free = std::none_of(before.begin(), before.end(), [&](const LabelBox& k) { return k.overlaps(placed); });
            EXPECT_EQ(got.dx, want.dx);
            EXPECT_EQ(got.dy, want.dy);
            same += got.dx == want.dx && got.dy == want.dy;
            if (got.dx != start.dx || got.dy != start.dy) ++moved;
            if (!free) ++stuck;
            if (g.below(10) == 0) erasable.push_back({asked, key});
            // Now and then a label erased again (a symbol rubbed out): its place is free for the next ones.
            if (g.below(6) == 0 && !erasable.empty()) {
                const auto [box, name] = erasable.back();
                erasable.pop_back();
                const std::size_t count = p.boxes().size();
                p.release({box}, name);
                EXPECT_EQ(p.boxes().size(), count - 1);
            }
        }
        // The layouts are crowded enough that many labels move and some find no place at all.
        EXPECT_GT(moved, 50);
        EXPECT_GT(stuck, 0);
        EXPECT_EQ(same, 300);
    }
}

// Pictures filled until most labels find no place, with nothing erased: once labels stop finding places the placer
// also looks at which rows and columns of the picture are held whole, to end a search where no place can be and to
// start it past the cells that are held. Every label still goes exactly where the slow search over every kept box
// puts it, on a grid of quarters and on a fine grid where boxes come nearer than a step's hair.
TEST(LabelPlacer, AFullPictureGivesEveryLabelTheSpotOfTheSearchOverEveryKeptBox)
{
    for (std::uint64_t layout : {5u, 9u, 23u, 77u}) {
        Lcg g{layout};
        const bool fine = layout > 20;
        auto at = [&](int quarters) { return quarters / 4.0 + (fine ? g.below(40) * 1e-6 : 0.0); };
        const LabelBox picture{0, 0, 24.0 + 8 * static_cast<double>(layout % 3), 16};
        LabelPlacer p(picture);
        int stuck = 0, moved = 0, same = 0;
        const int labels = 260;
        for (int k = 0; k < labels; ++k) {
            SCOPED_TRACE(testing::Message() << "layout " << layout << ", label " << k);
            LabelRule rule = Rule(g.below(2) ? 1 : -1, g.below(5) == 0, g.below(3) == 0 ? 1 : 0);
            const double w = 2 + at(g.below(12)), h = 1 + at(g.below(4));
            const double x = at(g.below(4 * static_cast<int>(picture.right) + 8)) - 2;
            const double y = at(g.below(4 * static_cast<int>(picture.bottom) + 8)) - 2;
            const LabelBox asked = rule.turned ? LabelBox{x, y, x + h, y + w} : LabelBox{x, y, x + w, y + h};
            const std::vector<LabelBox> before = p.boxes();
            LabelOffset start;
            const LabelOffset want = BruteForce(before, picture, asked, rule, start);
            const LabelOffset got = p.place({asked}, rule, "L" + std::to_string(k));
            // The slow search adds a step's parts in another order: on the fine grid its last bit may differ.
            EXPECT_NEAR(got.dx, want.dx, 1e-12);
            EXPECT_NEAR(got.dy, want.dy, 1e-12);
            same += std::fabs(got.dx - want.dx) <= 1e-12 && std::fabs(got.dy - want.dy) <= 1e-12;
            moved += got.dx != start.dx || got.dy != start.dy;
            stuck += p.lastOutcome().stays;
        }
        // Full: most of the later labels find no place, and many found one by moving.
        EXPECT_GT(stuck, labels / 3);
        EXPECT_GT(moved, 20);
        EXPECT_EQ(same, labels);
    }
}

// A line packed with labels but for one gap a hair wider than a label, in its middle or at an end of the picture
// (where a label's gap along its line may reach past the edge), once a label has found no place: a label asked over
// the packed line slides into that gap, however far, as the slow search puts it, and a label a hair too wide for it
// keeps its place.
TEST(LabelPlacer, OneGapInAPackedLineIsFoundOnceLabelsStopFindingPlaces)
{
    // The label is 4 x 1 with a gap g along its line; a step to an edge goes a hair (4e-4) beyond it. It fits between
    // kept boxes a and b when b - a >= 4 + g + hair, and against an edge of the picture when the label itself, not
    // its gap, is inside.
    const double hair = 4e-4;
    struct Case {
        const char* what;
        double g;
        double from, to;   // the gap in the line: nothing kept between them
    };
    for (double extra : {0.001, -0.001}) {
        const Case cases[] = {
            {"in the middle", 0, 61, 61 + 4 + hair + extra},
            {"in the middle, with a gap along the line", 1, 61, 61 + 5 + hair + extra},
            {"at the left edge", 1, 0, 4 + 0.5 + hair + extra},
            {"at the right edge", 1, 96 - 0.5 - hair - extra, 100},
            {"near the left", 0, 9, 13 + hair + extra}};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", the label " << (extra > 0 ? "fits" : "is a hair too wide"));
            const LabelBox picture{0, 0, 100, 10};
            LabelPlacer p(picture);
            auto fill = [&](double from, double to) {
                for (double x = from; x + 1e-9 < to; x += 4) p.place({LabelBox{x, 0, std::min(x + 4, to), 1}}, Rule());
            };
            fill(0, c.from);
            fill(c.to, 100);
            // A label held where it is asked, over the others: from now on the placer also looks at its rows.
            LabelRule held = Rule();
            held.across = held.slide = false;
            p.place({LabelBox{40, 0, 44, 1}}, held);
            ASSERT_TRUE(p.lastOutcome().stays);
            LabelRule slide = Rule(1, false, c.g);
            slide.across = false;
            const LabelBox asked{30, 0, 34, 1};
            LabelOffset start;
            const LabelOffset want = BruteForce(p.boxes(), picture, asked, slide, start);
            const LabelOffset got = p.place({asked}, slide);
            EXPECT_NEAR(got.dx, want.dx, 1e-12);
            EXPECT_EQ(got.dy, 0);
            EXPECT_EQ(p.lastOutcome().stays, extra < 0);
        }
    }
}

TEST(LabelPlacer, FourHundredLabelsAskedAtOneSpotStackWithoutOverlap)
{
    // The marks of 400 bars at one position of an elevation: each goes beside the ones before it as long as the
    // picture has room, the rest keep their place.
    LabelPlacer p(LabelBox{0, 0, 100, 400});
    for (int k = 0; k < 400; ++k) p.place({{40, 200, 60, 201}}, Rule(k % 2 ? 1 : -1), "mark " + std::to_string(k));
    const std::vector<LabelBox> all = p.boxes();
    ASSERT_EQ(all.size(), 400u);
    int free = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        bool alone = true;
        for (std::size_t j = 0; j < all.size(); ++j)
            if (i != j && all[i].overlaps(all[j])) alone = false;
        free += alone;
    }
    // Five rows of 20 fit along each 1-high line across 100 wide: every line of the picture holds five labels.
    EXPECT_GE(free, 390);
}

TEST(LabelPlacer, ABoxThatIsNotANumberIsRefusedAndLeavesTheOthersAlone)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const LabelBox bad[] = {{0, 0, inf, 10}, {nan, 0, 10, 10}, {-1e308, 0, 1e308, 10}, {0, -inf, 10, 0}};
    for (const LabelBox& b : bad) {
        SCOPED_TRACE(testing::Message() << b.left << " " << b.top << " " << b.right << " " << b.bottom);
        LabelPlacer p(LabelBox{0, 0, 100, 50});
        LabelPlacer clean(LabelBox{0, 0, 100, 50});
        p.place({{10, 10, 30, 20}}, Rule());
        clean.place({{10, 10, 30, 20}}, Rule());
        // Refused: stays where asked, and is not kept.
        const LabelOffset o = p.place({b}, Rule(), "overflowed");
        EXPECT_EQ(o.dx, 0);
        EXPECT_EQ(o.dy, 0);
        EXPECT_EQ(p.boxes().size(), 1u);
        // A label of several boxes, one of them bad, likewise.
        const LabelOffset several = p.place({{12, 12, 20, 18}, b}, Rule());
        EXPECT_EQ(several.dx, 0);
        EXPECT_EQ(several.dy, 0);
        // The labels after it go where they would have gone without it, with finite steps.
        for (const LabelBox& next : {LabelBox{12, 15, 32, 25}, LabelBox{10, 11, 30, 19}, LabelBox{28, 10, 48, 20}}) {
            const LabelOffset got = p.place({next}, Rule(-1)), want = clean.place({next}, Rule(-1));
            EXPECT_TRUE(std::isfinite(got.dx) && std::isfinite(got.dy));
            EXPECT_EQ(got.dx, want.dx);
            EXPECT_EQ(got.dy, want.dy);
        }
        // A gap that is not a number is refused the same way.
        LabelRule r = Rule();
        r.gap = nan;
        EXPECT_EQ(p.place({{10, 10, 30, 20}}, r).dy, 0);
        EXPECT_EQ(p.boxes().size(), 4u);
    }
    // A picture edge that is not a number is no edge: the label is freed as with no picture.
    LabelPlacer p(LabelBox{0, 0, inf, 50});
    p.place({{10, 10, 30, 20}}, Rule());
    const LabelOffset o = p.place({{10, 11, 30, 19}}, Rule(1));
    EXPECT_NEAR(o.dy, 9, Tol);
}

// Labels asked one after another along a long, low picture, more of them than its line can hold: the line behind
// each new label is packed for a long way, while the free room ahead is near, so a label that finds no place across
// looks along its line on both sides, one of them crowded to the picture's end. Every label goes exactly where the
// slow search over every kept box puts it: the crowded side is looked at only as far as the near side's step.
TEST(LabelPlacer, ALongCrowdedLineGivesEveryLabelTheSpotOfTheSearchOverEveryKeptBox)
{
    for (std::uint64_t layout = 1; layout <= 12; ++layout) {
        Lcg g{layout * 977};
        const bool fine = layout % 2 == 0;
        auto at = [&](int quarters) { return quarters / 4.0 + (fine ? g.below(40) * 1e-6 : 0.0); };
        const LabelBox picture{0, 0, 300, 12.0 + static_cast<double>(layout % 3) * 6};
        LabelPlacer p(picture);
        int far = 0, stuck = 0;
        for (int k = 0; k < 160; ++k) {
            SCOPED_TRACE(testing::Message() << "layout " << layout << ", label " << k);
            LabelRule rule = Rule(g.below(2) ? 1 : -1, g.below(5) == 0, g.below(3) == 0 ? 1 : 0);
            rule.across = g.below(6) != 0;
            const double w = 4 + at(g.below(40)), h = 2 + at(g.below(12));
            // Asked a little further along with every label, so that those before it crowd the line behind.
            const double x = 2 * k + at(g.below(24)) - 3, y = at(g.below(4 * static_cast<int>(picture.bottom)));
            const LabelBox asked = rule.turned ? LabelBox{x, y, x + h, y + w} : LabelBox{x, y, x + w, y + h};
            const std::vector<LabelBox> before = p.boxes();
            LabelOffset start;
            const LabelOffset want = BruteForce(before, picture, asked, rule, start);
            const LabelOffset got = p.place({asked}, rule, "L" + std::to_string(k));
            // Edges of labels that moved lie a hair off the quarters, so two steps can be apart by less than a
            // billionth: they are one place, and the two searches may name either.
            EXPECT_NEAR(got.dx, want.dx, 1e-9);
            EXPECT_NEAR(got.dy, want.dy, 1e-9);
            const LabelBox placed = p.boxes().back();
            if (std::fabs(got.dx - start.dx) > 4 * w) ++far;
            if (std::any_of(before.begin(), before.end(), [&](const LabelBox& b) { return b.overlaps(placed); }))
                ++stuck;
        }
        // Some labels go further along than four of their own widths (beyond the first look), and some find no
        // place at all and look along the whole line.
        EXPECT_GT(far, 0);
        EXPECT_GT(stuck, 0);
    }
}

// A label in the middle of a packed stretch of a line, its free places on either side as far, or apart by less
// than a billionth, or by a millionth: at every length of the stretch, short and far beyond the label's first look,
// it goes to its own side on a tie and to the nearer side otherwise.
TEST(LabelPlacer, ATieBetweenBothSidesOfALineGoesToItsOwnSideHoweverFarTheyAre)
{
    const double hair = 1e-4 * 10;   // the label is 10 long
    for (double half : {3.0, 14.5, 34.999, 35.0, 35.001, 75.0, 155.0, 634.75, 4000.0}) {
        for (double lean : {0.0, 4e-10, -4e-10, 1e-6, -1e-6}) {
            for (int own : {1, -1}) {
                SCOPED_TRACE(testing::Message() << "half " << half << ", lean " << lean << ", own " << own);
                LabelPlacer p(LabelBox{-10000, -10, 10000, 10});
                // The stretch from -half to half + lean, in pieces at most 10 long; the label asked at -5..5.
                const double lo = -half, hi = half + lean;
                const int pieces = static_cast<int>(std::ceil((hi - lo) / 10));
                for (int i = 0; i < pieces; ++i) {
                    LabelRule fixed = Rule();
                    fixed.across = fixed.slide = false;
                    const double a = lo + (hi - lo) * i / pieces, b = lo + (hi - lo) * (i + 1) / pieces;
                    p.place({{a, 0, b, 1}}, fixed, "piece " + std::to_string(i));
                }
                LabelRule r = Rule(own);
                r.across = false;
                const LabelOffset o = p.place({{-5, 0, 5, 1}}, r, "label");
                EXPECT_EQ(o.dy, 0);
                // Ahead: the stretch's end plus the label's half and the hair; behind likewise.
                const double ahead = hi + 5 + hair, behind = -(half + 5 + hair);
                const double want = std::fabs(lean) < 1e-9 ? (own > 0 ? ahead : behind) : lean < 0 ? ahead : behind;
                EXPECT_NEAR(o.dx, want, 1e-9 * (1 + half));
            }
        }
    }
}

// Labels crowding one place, far more than the picture holds: all asked at one point, or at one point of a label as
// wide as the picture placed first, or at points spread along it, and labels of overflowed sizes. The bound on each
// search never puts a label over another: every label that moved stands free of all kept before it and inside the
// picture; the first ones stack as the whole search stacks them, and the rest keep their place.
TEST(LabelPlacer, LabelsCrowdingOnePlaceFarBeyondThePictureMoveOnlyToFreePlaces)
{
    const LabelBox picture{0, 0, 400, 200};
    struct Crowd {
        const char* what;
        bool wide;
        bool spread;
    };
    for (const Crowd& c : {Crowd{"at one point", false, false}, Crowd{"on a wide label", true, false},
                           Crowd{"spread along a wide label", true, true}}) {
        SCOPED_TRACE(c.what);
        LabelPlacer p(picture);
        std::vector<LabelBox> kept;
        if (c.wide) {
            p.place({{0, 94, 400, 106}}, Rule(), "wide");
            kept.push_back({0, 94, 400, 106});
        }
        int moved = 0, stayed = 0;
        std::uint64_t s = 5;
        for (int k = 0; k < 3000; ++k) {
            s = s * 6364136223846793005ULL + 1442695040888963407ULL;
            const double x = c.spread ? static_cast<double>((s >> 33) % 370) : 185;
            const LabelBox asked{x, 94, x + 30, 106};
            const LabelOffset o = p.place({asked}, Rule(k % 2 ? 1 : -1), "L" + std::to_string(k));
            ASSERT_TRUE(std::isfinite(o.dx) && std::isfinite(o.dy));
            const LabelBox at = asked.moved(o.dx, o.dy);
            if (o.dx != 0 || o.dy != 0) {
                ++moved;
                EXPECT_TRUE(at.inside(picture));
                // Checked against the last thousand kept, where a crowd's neighbours are, and the first.
                for (std::size_t i = kept.size() > 1000 ? kept.size() - 1000 : 0; i < kept.size(); ++i) {
                    ASSERT_FALSE(at.overlaps(kept[i])) << k;
                }
                if (!kept.empty()) {
                    ASSERT_FALSE(at.overlaps(kept.front())) << k;
                }
            } else {
                ++stayed;
            }
            kept.push_back(at);
        }
        // The labels are 30 x 12: above the line (106 to 200) and below it (0 to 94) seven fit; without the wide
        // label the line itself holds six more each side of the point (185 - 6 x 30 = 5, 215 + 6 x 30 = 395). Spread
        // along the wide label, rows of seven above and below it hold up to 13 each, less the gaps left between.
        if (c.spread) EXPECT_GT(moved, 100);
        else EXPECT_EQ(moved, c.wide ? 14 : 26);
        EXPECT_EQ(moved + stayed, 3000);
    }
    // Boxes of an overflowed size, tall and with gaps far below zero, at one point: each gets a finite place (and
    // a box standing the wrong way round across a short line while reaching far along the other way costs no more
    // than any other).
    {
        LabelPlacer crafted(LabelBox{0, 0, 1600, 1000});
        for (int k = 0; k < 75; ++k) {
            LabelRule r = Rule(k % 2 ? 1 : -1, k % 3 == 2, k % 3 == 2 ? -1e8 : 0);
            const LabelBox box = k % 3 == 2 ? LabelBox{800, 500, 800 + 1e8, 530} : LabelBox{800, 500, 830, 512};
            const LabelOffset o = crafted.place({box}, r);
            EXPECT_TRUE(std::isfinite(o.dx) && std::isfinite(o.dy)) << k;
        }
    }
    LabelPlacer p(LabelBox{0, 0, 1600, 1000});
    for (int k = 0; k < 75; ++k) {
        LabelRule r = Rule(k % 2 ? 1 : -1, k % 3 == 1, k % 2 ? -1e8 : 1e8);
        const double w = k % 4 < 2 ? 30 : 1e8, h = k % 3 ? 12 : 1e8;
        const double x = 800 + k % 7, y = 500 + k % 5;
        const LabelOffset o = p.place({{x, y, x + w, y + h}}, r);
        EXPECT_TRUE(std::isfinite(o.dx) && std::isfinite(o.dy)) << k;
    }
}

// A box whose sides stand the wrong way round (a gap far below zero takes more than the text's length) still covers
// what spans it from its right side to its left, also once there are enough labels for the placer to find them by
// cells: a label across it moves as the search over every kept box moves it.
TEST(LabelPlacer, ABoxTheWrongWayRoundStillCoversWhatSpansIt)
{
    const LabelBox picture{0, 0, 400, 100};
    LabelPlacer p(picture);
    // Forty labels far off, so that the kept boxes are found by cells.
    for (int k = 0; k < 40; ++k) p.place({{5.0 * k, 80, 5.0 * k + 4, 84}}, Rule(), "far " + std::to_string(k));
    // 30 long with a gap of -40 along its line: its box runs from 120 back to 110.
    LabelRule inside = Rule();
    inside.gap = -40;
    p.place({{100, 10, 130, 22}}, inside, "wrong way round");
    const std::vector<LabelBox> kept = p.boxes();
    EXPECT_GT(kept.back().left, kept.back().right);
    for (const LabelBox asked : {LabelBox{105, 10, 125, 22}, LabelBox{100, 12, 140, 20}}) {
        LabelOffset start;
        const LabelOffset want = BruteForce(kept, picture, asked, Rule(), start);
        EXPECT_TRUE(want.dx != 0 || want.dy != 0);
        LabelPlacer q = p;
        const LabelOffset got = q.place({asked}, Rule(), "across it");
        EXPECT_EQ(got.dx, want.dx);
        EXPECT_EQ(got.dy, want.dy);
    }
}

// Crafted and crowded labels cost O(n log n) whatever their boxes: the work the placer counts (every box and cell it
// looks at, every place it sorts, every step and edge it passes, every box it keeps) stays within what the searches
// are given, 2^18 at first and 192 x (1 + log2(k + 2)) with the k-th label (about 192 n log2 n in all), plus at most
// 1 + 64 looks + 64 cells for keeping each box, twice over with the cells made anew as the boxes double: within
// 2^19 + 220 n log2 n from 400 labels on, however the boxes are made.
TEST(LabelPlacer, TheWorkOfAnyBoxesGrowsAsNLogN)
{
    const LabelBox picture{0, 0, 1600, 1000};
    struct Shape {
        const char* what;
        LabelBox (*box)(int k, std::uint64_t& s);
    };
    static const auto unit = [](std::uint64_t& s) {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(s >> 11) / 9007199254740992.0;
    };
    const Shape shapes[] = {
        {"alternately 1.66e35 wide and denormal, at one point",
         [](int k, std::uint64_t&) { return k % 2 ? LabelBox{800, 500, 800 + 4e-320, 512} : LabelBox{800, 500, 800 + 1.66e35, 512}; }},
        {"alternately 1.66e35 wide and of denormal size and place",
         [](int k, std::uint64_t&) { return k % 2 ? LabelBox{1e-310, 2e-310, 3e-310, 4e-310} : LabelBox{800, 500, 800 + 1.66e35, 512}; }},
        {"huge, denormal, of no size and the wrong way round in turn",
         [](int k, std::uint64_t&) {
             switch (k % 4) {
             case 0: return LabelBox{800, 500, 800 + 1.66e35, 512};
             case 1: return LabelBox{800, 500, 800 + 4e-320, 500 + 4e-320};
             case 2: return LabelBox{800, 500, 800, 500};
             default: return LabelBox{830, 512, 800, 500};
             }
         }},
        {"30 x 12 at random over the whole picture",
         [](int, std::uint64_t& s) {
             const double x = 1570 * unit(s), y = 988 * unit(s);
             return LabelBox{x, y, x + 30, y + 12};
         }},
        {"30 x 12 at one point", [](int, std::uint64_t&) { return LabelBox{785, 494, 815, 506}; }},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        for (int n = 400; n <= 1600; n *= 2) {
            SCOPED_TRACE(n);
            LabelPlacer p(picture);
            std::uint64_t s = static_cast<std::uint64_t>(n);
            for (int k = 0; k < n; ++k) {
                LabelRule r = Rule(k % 2 ? 1 : -1);
                r.gap = 4;
                const LabelOffset o = p.place({shape.box(k, s)}, r, std::to_string(k));
                ASSERT_TRUE(std::isfinite(o.dx) && std::isfinite(o.dy)) << k;
            }
            EXPECT_LE(static_cast<double>(p.workDone()), (1 << 19) + 220.0 * n * std::log2(n));
        }
    }
}

// A redraw that hands the labels before an edited one their outcomes back, and places the rest, ends where placing
// every label afresh does: the same offsets, the same kept boxes, the same work counted. Among the labels: crowds
// at a few spots, rings with their texts, a text drawn twice, one not a number.
TEST(LabelPlacer, LabelsKeptAsBeforeLeaveThePlacerAsTheirSearchesDid)
{
    std::vector<std::vector<LabelBox>> asks;
    std::vector<LabelRule> rules;
    std::uint32_t seed = 12345;
    auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    for (int i = 0; i < 900; ++i) {
        const double x = (i % 3 == 0) ? 40 + next() % 5 : static_cast<double>(next() % 200);
        const double y = (i % 3 == 0) ? 25 : static_cast<double>(next() % 100);
        std::vector<LabelBox> boxes = {{x, y, x + 6 + next() % 10, y + 3}};
        if (i % 7 == 0) boxes.push_back({x - 2, y - 2, x, y});   // a mark's ring with its text
        asks.push_back(boxes);
        rules.push_back(Rule(i % 2 ? 1 : -1, i % 5 == 0, i % 4 == 0 ? 1.0 : 0.0));
    }
    asks.push_back(asks[10]);   // drawn twice
    rules.push_back(rules[10]);
    asks.push_back({{1, 1, std::numeric_limits<double>::infinity(), 2}});
    rules.push_back(Rule());

    LabelPlacer fresh(LabelBox{0, 0, 200, 100});
    std::vector<LabelOffset> offsets;
    std::vector<LabelPlacer::Outcome> outcomes;
    for (std::size_t i = 0; i < asks.size(); ++i) {
        offsets.push_back(fresh.place(asks[i], rules[i]));
        outcomes.push_back(fresh.lastOutcome());
    }
    for (const std::size_t kept : {std::size_t{1}, std::size_t{300}, asks.size() - 1, asks.size()}) {
        SCOPED_TRACE(kept);
        LabelPlacer again(LabelBox{0, 0, 200, 100});
        for (std::size_t i = 0; i < asks.size(); ++i) {
            const LabelOffset o = i < kept ? again.placeAsBefore(asks[i], rules[i], outcomes[i]) : again.place(asks[i], rules[i]);
            ASSERT_EQ(o.dx, offsets[i].dx) << i;
            ASSERT_EQ(o.dy, offsets[i].dy) << i;
        }
        EXPECT_EQ(again.workDone(), fresh.workDone());
        const std::vector<LabelBox> a = again.boxes(), b = fresh.boxes();
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].left, b[i].left);
            EXPECT_EQ(a[i].top, b[i].top);
        }
    }
}

// A placer copied or moved (a picture's labels kept aside, or handed on) goes on placing as the original does, and
// what one of them lets go of afterwards leaves the others' boxes as they were.
TEST(LabelPlacer, ACopiedOrMovedPlacerGoesOnAsTheOriginalAndKeepsItsOwnBoxes)
{
    Lcg g{777};
    std::vector<std::vector<LabelBox>> asks;
    for (int i = 0; i < 600; ++i) {
        const double x = g.below(150), y = g.below(60);
        asks.push_back({{x, y, x + 8 + g.below(6), y + 3}});
    }
    auto key = [](std::size_t i) { return "L" + std::to_string(i); };
    LabelPlacer original(LabelBox{0, 0, 160, 70});
    for (std::size_t i = 0; i < 300; ++i) original.place(asks[i], Rule(), key(i));
    LabelPlacer copy(original);
    LabelPlacer assigned(LabelBox{0, 0, 160, 70});
    assigned.place({{1, 1, 5, 5}}, Rule());
    assigned = original;
    LabelPlacer source(original);
    LabelPlacer moved(std::move(source));
    LabelPlacer moveAssigned;
    moveAssigned = LabelPlacer(original);
    const std::vector<LabelPlacer*> others = {&copy, &assigned, &moved, &moveAssigned};
    for (std::size_t i = 300; i < 600; ++i) {
        const LabelOffset o = original.place(asks[i], Rule(), key(i));
        for (LabelPlacer* p : others) {
            const LabelOffset q = p->place(asks[i], Rule(), key(i));
            ASSERT_EQ(q.dx, o.dx) << i;
            ASSERT_EQ(q.dy, o.dy) << i;
        }
    }
    const std::vector<LabelBox> before = original.boxes();
    for (std::size_t i = 0; i < 600; i += 2) copy.release(asks[i], key(i));
    EXPECT_EQ(copy.boxes().size(), before.size() / 2);
    // The copy places anew in the room it freed; the original and the other copies stand as they stood.
    for (std::size_t i = 0; i < 600; i += 2) copy.place(asks[i], Rule(1, true), key(i) + "'");
    for (const LabelPlacer* p : std::vector<const LabelPlacer*>{&original, &assigned, &moved, &moveAssigned}) {
        const std::vector<LabelBox> now = p->boxes();
        ASSERT_EQ(now.size(), before.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].left, before[i].left) << i;
            EXPECT_EQ(now[i].top, before[i].top) << i;
        }
    }
}

// A placer reset after a crowded picture (labels of one and two boxes, some erased, so that the kept ones were
// moved down in its tables; a picture edge; labels that found no place) places every label after it as a placer
// made afresh does, with the same work, and knows none of the labels before it: the labels of each detail of a
// sheet come out as they would from a placer of their own.
TEST(LabelPlacer, AResetPlacerPlacesAsAFreshOne)
{
    Lcg g{4242};
    auto ask = [&] {
        const double x = g.below(120), y = g.below(50);
        std::vector<LabelBox> boxes{{x, y, x + 6 + g.below(8), y + 3}};
        if (g.below(3) == 0) boxes.push_back({x - 4, y, x - 1, y + 3});
        return boxes;
    };
    LabelPlacer used(LabelBox{0, 0, 60, 25});
    std::vector<std::vector<LabelBox>> before;
    for (int i = 0; i < 500; ++i) {
        before.push_back(ask());
        used.place(before.back(), Rule(g.below(2) ? 1 : -1, g.below(4) == 0, g.below(2)), "B" + std::to_string(i));
    }
    for (int i = 0; i < 500; i += 3) used.release(before[static_cast<std::size_t>(i)], "B" + std::to_string(i));
    used.reset();
    EXPECT_TRUE(used.boxes().empty());
    EXPECT_EQ(used.workDone(), 0u);

    LabelPlacer fresh;
    // No picture edge at first, then one; keys of the labels before the reset come again at other places.
    for (int i = 0; i < 400; ++i) {
        if (i == 200) {
            fresh.setPicture({0, 0, 90, 40});
            used.setPicture({0, 0, 90, 40});
        }
        const std::vector<LabelBox> boxes = i % 5 == 0 ? std::vector<LabelBox>{before[static_cast<std::size_t>(i)].front().moved(3, 1)} : ask();
        const LabelRule rule = Rule(g.below(2) ? 1 : -1, g.below(4) == 0, g.below(2));
        const std::string key = i % 5 == 0 ? "B" + std::to_string(i) : "A" + std::to_string(i);
        const LabelOffset a = fresh.place(boxes, rule, key), b = used.place(boxes, rule, key);
        ASSERT_EQ(b.dx, a.dx) << i;
        ASSERT_EQ(b.dy, a.dy) << i;
        if (i % 7 == 0) {
            const LabelOffset ra = fresh.release(boxes, key), rb = used.release(boxes, key);
            ASSERT_EQ(rb.dx, ra.dx) << i;
            ASSERT_EQ(rb.dy, ra.dy) << i;
        }
    }
    EXPECT_EQ(used.workDone(), fresh.workDone());
    const std::vector<LabelBox> a = fresh.boxes(), b = used.boxes();
    ASSERT_EQ(b.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(b[i].left, a[i].left) << i;
        EXPECT_EQ(b[i].top, a[i].top) << i;
        EXPECT_EQ(b[i].right, a[i].right) << i;
        EXPECT_EQ(b[i].bottom, a[i].bottom) << i;
    }
}
