// The point input of the sheet editor, event kind by event kind: what comes back for each kind of input, the
// reference point used once, snapping of moves, clicks and typed points but not of tool answers, the pick-kind
// buttons, the interruptions and their stop requests, and the rubber band always erased by the end of a call.
#include "sheets_test_support.h"

#include <cmath>

using namespace sheets;

namespace {

struct Answer {
    int result, toolCode, keyCode;
};

} // namespace

class PointInputTest : public SheetsTest {};

// One event from a plain start at (20, 20): the answer of each kind as the point input gives it.
TEST_F(PointInputTest, EachKindOfEventGivesItsAnswer)
{
    struct Case {
        const char* name;
        InputEvent event;
        Answer expected;
        int stopRequest;
    };
    InputEvent tablet2 = Ev(EvTablet);
    tablet2.tabletX = 3;
    tablet2.tabletY = 4;
    tablet2.tabletButton = 2;
    InputEvent tablet4 = tablet2;
    tablet4.tabletButton = 4;
    const Case cases[] = {
        {"left click", Click(30, 10, 32), {1, 0, 32}, 0},
        {"right click", Click(30, 10, 13), {1, 0, 13}, 0},
        {"middle click", Click(30, 10, 27), {1, 0, 27}, 0},
        {"typed point", Typed(12.5f, 7), {1, 0, 0}, 0},
        {"tool 20", Tool(20), {1, 20, 0}, 0},
        {"tool 34 is Enter", Tool(34), {1, 34, 13}, 0},
        {"tool 40 is Escape", Tool(40), {1, 40, 27}, 0},
        {"view change", Ev(EvView), {-1, -1, 0}, 0},
        {"stop button", Ev(EvCancel), {-1, 0, 27}, 0},
        {"menu choice", Ev(EvMenu), {-1, 0, 27}, 1},
        {"select menu or close", Ev(EvSelectMenu), {-1, 0, 27}, 1},
        {"F2", Ev(EvStopKey), {-1, 0, 27}, 2},
        {"tablet button 2", tablet2, {2, 0, 13}, 0},
        {"tablet button 4", tablet4, {4, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drawing::Redraw.stopRequest = 0;
        view = FakePointView{};
        script.post(c.event);
        PointRequest q;
        q.pointX = q.pointY = 20;
        q.rubberBandMode = 1;
        GetGraphicPoint(q);
        EXPECT_EQ(q.result, c.expected.result);
        EXPECT_EQ(q.toolCode, c.expected.toolCode);
        EXPECT_EQ(q.keyCode, c.expected.keyCode);
        EXPECT_EQ(drawing::Redraw.stopRequest, c.stopRequest);
        EXPECT_EQ(q.unitsFlag, 1);
        EXPECT_TRUE(view.bandsErased());
        EXPECT_FALSE(Input().running());
    }
    drawing::Redraw.stopRequest = 0;
}

TEST_F(PointInputTest, PointsLandWhereGiven)
{
    // A click at the screen place of (30, 10) answers (30, 10); a typed point answers itself; a tablet point
    // without coefficients is multiplied by the editor's drawing scale, with coefficients turned and moved.
    script.post(Click(30, 10));
    PointRequest q;
    GetGraphicPoint(q);
    EXPECT_NEAR(q.pointX, 30, 1e-3);
    EXPECT_NEAR(q.pointY, 10, 1e-3);

    script.post(Typed(12.5f, 7));
    GetGraphicPoint(q);
    EXPECT_FLOAT_EQ(q.pointX, 12.5f);
    EXPECT_FLOAT_EQ(q.pointY, 7);

    sheets::Editor.drawingScale = 2;
    InputEvent t = Ev(EvTablet);
    t.tabletX = 3;
    t.tabletY = 4;
    t.tabletButton = 1;
    script.post(t);
    GetGraphicPoint(q);
    EXPECT_FLOAT_EQ(q.pointX, 6);
    EXPECT_FLOAT_EQ(q.pointY, 8);
    EXPECT_EQ(q.keyCode, 32);

    // c1 = cos 90 = 0, c2 = sin 90 = 1, shift (10, 20): (3, 4) -> (0*3 - 1*4 + 10, 0*4 + 1*3 + 20) = (6, 23).
    sheets::Editor.digitizerCoefficients = {0, 0, 1, 10, 20};
    script.post(t);
    GetGraphicPoint(q);
    EXPECT_FLOAT_EQ(q.pointX, 6);
    EXPECT_FLOAT_EQ(q.pointY, 23);

    q.noConversion = 1;
    script.post(t);
    GetGraphicPoint(q);
    EXPECT_FLOAT_EQ(q.pointX, 3);
    EXPECT_FLOAT_EQ(q.pointY, 4);
}

TEST_F(PointInputTest, ReferenceModeIsUsedOnceAndSetsTheLastPoint)
{
    struct Case {
        int refMode;
        float anchorX, anchorY;   // world
        float lastX, lastY;
        int refModeAfter;
    };
    // Start point (20, 20), reference point (5, 6).
    const Case cases[] = {
        {0, 20, 20, 20, 20, 0},
        {1, 5, 6, 5, 6, 0},
        {3, 5, 6, 20, 20, 0},
        {2, 0, 0, 20, 20, 2},   // any other mode: anchored at the world origin, nothing else changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refMode);
        view = FakePointView{};
        sheets::Editor.lastPoint.x = sheets::Editor.lastPoint.y = 20;
        script.post(Ev(EvEnd));
        PointRequest q;
        q.pointX = q.pointY = 20;
        q.refX = 5;
        q.refY = 6;
        q.refMode = c.refMode;
        q.rubberBandMode = 1;
        GetGraphicPoint(q);
        ASSERT_FALSE(view.draws.empty());
        EXPECT_FLOAT_EQ(std::get<1>(view.draws.front()), SX(c.anchorX));
        EXPECT_FLOAT_EQ(std::get<2>(view.draws.front()), SY(c.anchorY));
        EXPECT_FLOAT_EQ(sheets::Editor.lastPoint.x, c.lastX);
        EXPECT_FLOAT_EQ(sheets::Editor.lastPoint.y, c.lastY);
        EXPECT_EQ(q.refMode, c.refModeAfter);
    }
}

TEST_F(PointInputTest, SnapMovesClicksAndTypedPointsButNotToolAnswers)
{
    sheets::Editor.snap.on = 1;
    sheets::Editor.snap.spacing = {5, 5};
    struct Case {
        const char* name;
        InputEvent event;
        float x, y;
    };
    const Case cases[] = {
        {"typed", Typed(12, 7), 10, 5},
        {"click", Click(13, 8), 15, 10},
        {"typed, snap off in the call", Typed(12, 7), 12, 7},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.post(c.event);
        PointRequest q;
        q.noSnap = i++ == 2 ? 1 : 0;
        GetGraphicPoint(q);
        EXPECT_NEAR(q.pointX, c.x, 1e-3);
        EXPECT_NEAR(q.pointY, c.y, 1e-3);
    }

    // A tool answer takes the pointer as it is: (12.4, 7.3) set by the core's start, not snapped.
    PointInputCore core(&view);
    PointRequest q;
    core.start(q, SX(12.4f), SY(7.3f));
    ASSERT_EQ(core.handle(Tool(20)), PointInputCore::Step::Answer);
    EXPECT_NEAR(q.pointX, 12.4f, 0.01);
    EXPECT_NEAR(q.pointY, 7.3f, 0.01);
}

// Requests as the commands build them: where the band starts, where typed length and angle start, the cursor,
// whether a move answers, and which snap buttons are honoured.
TEST_F(PointInputTest, BuiltRequestsAskForWhatTheyState)
{
    struct Case {
        const char* what;
        PointRequest q;
        int band;
        float anchorX, anchorY, lastX, lastY;
        int cursorType;
        bool moveAnswers;
        int pickAfterLineSnap;   // the pick mode after the nearest-on-a-line button
    };
    const Case cases[] = {
        {"plain", PointRequest::at(20, 20), NoBand, 20, 20, 20, 20, 1, false, 1},
        {"band from a point", PointRequest::at(20, 20).bandFrom(LineBand, drawing::PointW{5, 6}), LineBand, 5, 6, 5, 6, 1,
         false, 1},
        {"band from the start", PointRequest::at(drawing::PointW{20, 20}).band(RectangleBand), RectangleBand, 20, 20, 20,
         20, 1, false, 1},
        {"nearest point, points only", PointRequest::at(20, 20).snaps(2, PointSnaps), NoBand, 20, 20, 20, 20, 3, false,
         2},
        {"nearest point, lines too", PointRequest::at(20, 20).snaps(2, LineSnaps).bandFrom(CircleBand, 5, 6),
         CircleBand, 5, 6, 5, 6, 3, false, 3},
        {"follows moves, no cross-hair", PointRequest::at(20, 20).followMoves().cursor(0), NoBand, 20, 20, 20, 20, 0,
         true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view = FakePointView{};
        sheets::Editor.lastPoint.x = sheets::Editor.lastPoint.y = 0;
        PointRequest q = c.q;
        PointInputCore core(&view);
        core.start(q, SX(20), SY(20));
        ASSERT_FALSE(view.draws.empty());
        const auto [band, ax, ay, x, y] = view.draws.front();
        EXPECT_EQ(band, c.band);
        EXPECT_FLOAT_EQ(ax, SX(c.anchorX));
        EXPECT_FLOAT_EQ(ay, SY(c.anchorY));
        EXPECT_FLOAT_EQ(x, SX(20));
        EXPECT_FLOAT_EQ(sheets::Editor.lastPoint.x, c.lastX);
        EXPECT_FLOAT_EQ(sheets::Editor.lastPoint.y, c.lastY);
        EXPECT_EQ(view.lastCursorType, c.cursorType);
        EXPECT_EQ(core.handle(Move(30, 25)),
                  c.moveAnswers ? PointInputCore::Step::AnswerOnMove : PointInputCore::Step::Continue);
        sheets::Editor.snap.pick = sheets::PointPick::NearestOnLine;
        core.handle(Ev(EvPickKind));
        EXPECT_EQ(q.pickMode, c.pickAfterLineSnap);
    }
}

TEST_F(PointInputTest, ReturnOnMoveComparesTheSnappedPoint)
{
    sheets::Editor.snap.on = 1;
    sheets::Editor.snap.spacing = {5, 5};
    PointInputCore core(&view);
    PointRequest q;
    q.pointX = q.pointY = 10;
    q.returnOnMove = 1;
    q.rubberBandMode = 1;
    core.start(q, SX(10), SY(10));
    // (11, 11) snaps back onto (10, 10): the wait goes on.
    EXPECT_EQ(core.handle(Move(11, 11)), PointInputCore::Step::Continue);
    // (13, 13) reaches the node (15, 15): the call ends with result 0.
    EXPECT_EQ(core.handle(Move(13, 13)), PointInputCore::Step::AnswerOnMove);
    EXPECT_EQ(q.result, 0);
    EXPECT_NEAR(q.pointX, 15, 1e-3);
    EXPECT_TRUE(view.bandsErased());

    // Without snapping, any move to a new point ends the wait.
    sheets::Editor.snap.on = 0;
    PointRequest r;
    r.returnOnMove = 1;
    core.start(r, SX(0), SY(0));
    EXPECT_EQ(core.handle(Move(11, 11)), PointInputCore::Step::AnswerOnMove);
}

TEST_F(PointInputTest, PickKindButtonsAreHonouredOnlyWhenListed)
{
    struct Case {
        int pickKind;
        const char* allowed;
        int returnOnChange;
        int pickModeAfter;
        PointInputCore::Step step;
        int cursorType;
    };
    const Case cases[] = {
        {2, "08,09,", 0, 2, PointInputCore::Step::Continue, 3},
        {3, "08,09,", 0, 1, PointInputCore::Step::Continue, 1},
        {3, "08,09,10,", 0, 3, PointInputCore::Step::Continue, 4},
        {2, "", 0, 1, PointInputCore::Step::Continue, 1},
        {2, "08,09,", 1, 2, PointInputCore::Step::Answer, 3},
        {3, "08,09,", 1, 1, PointInputCore::Step::Continue, 1},   // not honoured: the wait goes on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.allowed) + " kind " + std::to_string(c.pickKind));
        PointInputCore core(&view);
        PointRequest q;
        q.pickMode = 1;
        q.cursorKind = 1;
        q.allowedPickModes = c.allowed;
        q.returnOnPickChange = c.returnOnChange;
        core.start(q, 0, 0);
        sheets::Editor.snap.pick = static_cast<sheets::PointPick>(c.pickKind);
        EXPECT_EQ(core.handle(Ev(EvPickKind)), c.step);
        EXPECT_EQ(q.pickMode, c.pickModeAfter);
        EXPECT_EQ(core.cursorType(), c.cursorType);
        EXPECT_EQ(q.result, 0);
        EXPECT_EQ(q.toolCode, 0);
    }
}

TEST_F(PointInputTest, PickToolCodesChangeThePickModeUnlessItIsFixed)
{
    // Codes 8, 9, 10 set pick modes 1, 2, 3 and the wait goes on; with pick mode 4 they are ordinary answers.
    PointInputCore core(&view);
    PointRequest q;
    core.start(q, 0, 0);
    EXPECT_EQ(core.handle(Tool(9)), PointInputCore::Step::Continue);
    EXPECT_EQ(q.pickMode, 2);
    EXPECT_EQ(q.toolCode, 0);
    PointRequest fixed;
    fixed.pickMode = 4;
    core.start(fixed, 0, 0);
    EXPECT_EQ(core.handle(Tool(9)), PointInputCore::Step::Answer);
    EXPECT_EQ(fixed.toolCode, 9);
    EXPECT_EQ(fixed.pickMode, 4);
}

TEST_F(PointInputTest, QueuedPressAndEnterAreBothTakenAndMovesMerge)
{
    // A click and an Enter posted before the command asks: the first call takes the click, the next the Enter,
    // with no wait between.
    script.add([this] {
        Input().queue().post(Click(30, 10));
        InputEvent enter = Ev(EvPoint);
        enter.keyCode = 13;
        enter.pointerX = SX(40);
        enter.pointerY = SY(20);
        Input().queue().post(enter);
    });
    PointRequest q;
    GetGraphicPoint(q);
    EXPECT_EQ(q.keyCode, 32);
    const int waits = script.waits;
    GetGraphicPoint(q);
    EXPECT_EQ(q.keyCode, 13);
    EXPECT_EQ(script.waits, waits);

    EventQueue moves;
    moves.post(Move(1, 1));
    moves.post(Move(2, 2));
    moves.post(Click(3, 3));
    moves.post(Move(4, 4));
    EXPECT_EQ(moves.size(), 3u);
    EXPECT_FLOAT_EQ(moves.pop().pointerX, SX(2));
}

TEST_F(PointInputTest, NeverNestsAndNeverWaitsWithoutAWaiter)
{
    PointRequest inner;
    script.add([&inner] { GetGraphicPoint(inner); });
    script.post(Click(1, 1));
    PointRequest outer;
    GetGraphicPoint(outer);
    EXPECT_EQ(outer.result, 1);
    EXPECT_EQ(inner.result, -1);
    EXPECT_EQ(inner.keyCode, 27);

    Input().setWaiter(nullptr);
    PointRequest alone;
    GetGraphicPoint(alone);
    EXPECT_EQ(alone.result, -1);
}

TEST_F(PointInputTest, AGivenUpWaitEndsAsTheStopKey)
{
    // The script is empty: the wait is given up (the window is closing) and the command is told to stop.
    PointRequest q;
    q.rubberBandMode = 2;
    GetGraphicPoint(q);
    EXPECT_EQ(q.keyCode, 27);
    EXPECT_EQ(drawing::Redraw.stopRequest, 2);
    EXPECT_TRUE(view.bandsErased());
    drawing::Redraw.stopRequest = 0;
}
