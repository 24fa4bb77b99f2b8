#pragma once
// The sheet editor's one way of asking for a point: GetGraphicPoint. The window's handlers (drawing area,
// coordinate boxes, toolbars, menus, F2) only post input events; the waiting point input takes them one by one
// and decides what each means. Events are queued instead of kept in one slot: presses, keys, tool clicks and
// menu choices all wait their turn, and only pointer moves are merged (the last one counts), so a quick click
// followed by Enter is never lost.
//
// PointInputCore is the pure state machine of one call: start(request) then handle(event) until it answers.
// PointInput runs it: it waits for events through a waiter (the window's nested event loop, or a script in
// tests) and draws the cursor, the rubber band and the read-out through a view.
#include "sheets/Readout.h"
#include "shell/Slot.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sheets {

// Kinds of input events.
enum EventKind : int {
    EvMove = 1, EvPoint = 2, EvTool = 3, EvTablet = 4, EvView = 5, EvTyped = 6, EvPickKind = 7, EvCancel = 8,
    EvEnd = 9, EvSelectMenu = 10, EvMenu = 11, EvStopKey = 12
};

// The codes of the editor's tool buttons that the commands answer: a button's key is "S<code>", its tip the
// GRPUTIL line code + 1. The numbers are what the window posts and PROJSET.DAT never holds; the names are for the
// commands' switches.
namespace tool {
constexpr int Undo = 7;
constexpr int MoveOrCopy = 11;    // moves or copies the figure being drawn (the transformation)
constexpr int FreePoint = 8, NearestPoint = 9, NearestOnLine = 10;   // the snap kinds: pick mode code - 7
constexpr int Point = 12, Polyline = 13, CircleCentreRadius = 14, CircleThreePoints = 15, ArcThreePoints = 16;
constexpr int EndOrFollow = 17;   // ends the polyline; in a transformation, follow the cursor on or off
constexpr int ClosePolyline = 18, Chain = 19;
constexpr int PenAndSizes = 20;
constexpr int Rotate = 25, Scale = 26, Mirror = 27;
constexpr int Parallel = 28, ParallelLimited = 29, Perpendicular = 76;   // the constructions of a polyline's side
constexpr int Hatch = 30, SymbolsAlongPath = 31, MarksAlongPath = 32;
constexpr int Enter = 34;         // answers as the Enter key
constexpr int CircleRoundText = 38;
constexpr int Stop = 40;          // answers as the Esc key
constexpr int DeleteAll = 45;
constexpr int KeepOldFigure = 55, CentreReference = 57;
constexpr int Texts = 62, OtherSymbol = 69, Font = 71, LineType = 84;
} // namespace tool

struct InputEvent {
    int kind = 0;
    float pointerX = 0, pointerY = 0;   // moves and presses: drawing-area twips
    int keyCode = 0;                    // presses and keys: 32, 13, 27
    int toolCode = 0;                   // tool buttons: the code of the button (its key "S<code>")
    float typedX = 0, typedY = 0;       // typed points: world units
    float tabletX = 0, tabletY = 0;     // tablet points: tablet units
    int tabletButton = 0;
};

// Posted events. A move replaces a move still waiting at the end of the queue.
class EventQueue {
public:
    void post(const InputEvent& e);
    bool empty() const { return q_.empty(); }
    InputEvent pop();
    void clear() { q_.clear(); }
    std::size_t size() const { return q_.size(); }
    // Called after each post (the window's waiter wakes up).
    std::function<void()> onPost;

private:
    std::deque<InputEvent> q_;
};

// The tool codes of the 42 buttons of the tool strip, in strip order (index 1..42; element 0 unused).
const std::array<int, 43>& ToolButtonCodes();
// The strip index of a tool code, 0 when no button has it.
int ToolButtonIndex(int code);

// Rubber bands the point input draws from the anchor to the pointer.
enum RubberBand : int { NoBand = 0, LineBand = 1, RectangleBand = 2, CircleBand = 3 };

// The snap buttons a request lets the user press: free and nearest point, or these and nearest on a line.
inline constexpr const char* PointSnaps = "08,09,";
inline constexpr const char* LineSnaps = "08,09,10,";

// The arguments of GetGraphicPoint, by name. A command states what it asks for in one expression and leaves the
// rest at the defaults below:
//   auto q = PointRequest::at(cursor).bandFrom(LineBand, pts.back()).snaps(pickMode, LineSnaps);
struct PointRequest {
    float pointX = 0, pointY = 0;   // in: where the cursor starts; out: the answer (world units)
    int cursorKind = 1;             // cursor type while pickMode is 1
    int showCoordinates = 1;        // non-zero: the coordinate boxes follow the cursor
    int rubberBandMode = 0;         // 0 none, 1 line (with polygon area), 2 rectangle, 3 circle
    int toolCode = 0;               // out: tool code, 0 none, -1 view change
    int keyCode = 0;                // out: 32, 13, 27 or 0
    int result = 0;                 // out: 1 answer, 0 moved, -1 interrupted, tablet: its button
    int pickMode = 1;               // in/out: 1 free, 2 nearest point, 3 nearest on a line, 4 fixed
    int returnOnPickChange = 0;
    float refX = 0, refY = 0;       // in/out: reference point
    int noSnap = 0;
    int returnOnMove = 0;
    int refMode = 0;                // 0, 1 or 3; comes back 0 after 1 or 3
    int noConversion = 0;           // 1: tablet values taken as they are
    int unitsFlag = 0;              // out: 1
    std::vector<PolygonPoint> points;   // polygon of the area read-out (PointCount = its size)
    std::string allowedPickModes;       // "08,09,10," style
    int commandState = 0;               // the Locate command's own input state, carried through

    // The cursor starts at (x, y).
    static PointRequest at(float x, float y)
    {
        PointRequest q;
        q.pointX = x;
        q.pointY = y;
        return q;
    }
    template <class P>
    static PointRequest at(const P& p)
    {
        return at(static_cast<float>(p.x), static_cast<float>(p.y));
    }
    // A band anchored at (x, y): the read-out measures from there and typed length and angle start there.
    PointRequest& bandFrom(int band, float x, float y)
    {
        rubberBandMode = band;
        refX = x;
        refY = y;
        refMode = 1;
        return *this;
    }
    template <class P>
    PointRequest& bandFrom(int band, const P& p)
    {
        return bandFrom(band, static_cast<float>(p.x), static_cast<float>(p.y));
    }
    // A band anchored where the cursor starts.
    PointRequest& band(int b)
    {
        rubberBandMode = b;
        return *this;
    }
    // The pick mode to start in and the snap buttons that may change it.
    PointRequest& snaps(int mode, const char* allowed)
    {
        pickMode = mode;
        allowedPickModes = allowed;
        return *this;
    }
    PointRequest& pick(int mode)
    {
        pickMode = mode;
        return *this;
    }
    // Every pointer move is an answer (result 0), for commands that draw what follows the cursor themselves.
    PointRequest& followMoves()
    {
        returnOnMove = 1;
        return *this;
    }
    // The polygon whose area the read-out shows.
    PointRequest& area(std::vector<PolygonPoint> polygon)
    {
        points = std::move(polygon);
        return *this;
    }
    PointRequest& cursor(int kind)
    {
        cursorKind = kind;
        return *this;
    }
    PointRequest& state(int s)
    {
        commandState = s;
        return *this;
    }
};

// What the point input shows while it waits. Coordinates in drawing-area twips.
class PointInputView {
public:
    virtual ~PointInputView() = default;
    // Draws the band in an exclusive-or mode: drawing the same band again removes it.
    virtual void drawBand(int mode, float anchorX, float anchorY, float x, float y) = 0;
    virtual void trackCursor(int type, float x, float y) = 0;
    virtual void hideCursor() = 0;
    virtual void showReadout(const Readout& r) = 0;
};

// Waits until an event is posted. False when the wait was given up (the window or the program is closing).
class InputWaiter {
public:
    virtual ~InputWaiter() = default;
    virtual bool wait(EventQueue& queue) = 0;
};

// One call of the point input as a state machine.
class PointInputCore {
public:
    enum class Step { Continue, Answer, AnswerOnMove };
    explicit PointInputCore(PointInputView* view = nullptr) : view_(view) {}
    void setView(PointInputView* view) { view_ = view; }
    void start(PointRequest& request, float pointerX, float pointerY);
    Step handle(const InputEvent& e);
    // The last pointer position (twips).
    float pointerX() const { return pX_; }
    float pointerY() const { return pY_; }
    int cursorType() const { return cursorType_; }

private:
    void erase();
    void show();
    void snap();
    void back();
    void takePointer();
    void readout();
    void followPickMode();

    PointInputView* view_ = nullptr;
    PointRequest* r_ = nullptr;
    float aX_ = 0, aY_ = 0;     // anchor, twips
    float cX_ = 0, cY_ = 0;     // current point of the band, twips
    float pX_ = 0, pY_ = 0;     // pointer, twips
    bool bandDrawn_ = false;
    int cursorType_ = 0;
};

// The editor's point input: one at a time. Its view and waiter are the editor window's, set while the window is
// open. Asked for a point without them, it tells the user which is missing (once until it is set or cleared again):
// without a waiter nothing can answer, without a view the cursor, bands and read-out are not shown.
class PointInput {
public:
    EventQueue& queue() { return queue_; }
    void setWaiter(InputWaiter* w)
    {
        waiter_ = w;
        waiterMissing_.rearm();
    }
    InputWaiter* waiter() const { return waiter_; }
    void setView(PointInputView* v)
    {
        view_ = v;
        viewMissing_.rearm();
    }
    PointInputView* view() const { return view_; }
    bool running() const { return running_; }
    // GetGraphicPoint. A call while another one waits (it never nests) or without a waiter answers at once as
    // an interruption (result -1, key 27); the missing waiter is told. Without a view it waits all the same.
    void get(PointRequest& request);
    // Called by ResetGraphicInput.
    std::function<void()> onReset;
    void reset();
    // The pointer as the running call or the last one left it (twips).
    float pointerX() const { return pX_; }
    float pointerY() const { return pY_; }

private:
    EventQueue queue_;
    InputWaiter* waiter_ = nullptr;
    PointInputView* view_ = nullptr;
    shell::MissingPart waiterMissing_{"pointInputWaiter"};
    shell::MissingPart viewMissing_{"pointInputView"};
    bool running_ = false;
    float pX_ = 0, pY_ = 0;
};

PointInput& Input();

// The program-wide point of view of the commands.
inline void GetGraphicPoint(PointRequest& request) { Input().get(request); }
inline void ResetGraphicInput() { Input().reset(); }
// Posts an event to the point input when it waits; otherwise nothing (there is no one to take it).
void PostInputEvent(const InputEvent& e);

// Snaps a world point to the snap grid when snapping is on (the point input passes the editor's, Editor.snap).
struct SnapSettings;
void SnapPoint(const SnapSettings& snap, float& x, float& y);

// A script of steps for tests: each wait runs the next step (which posts events or clicks menus). When the
// script is used up, the wait gives up, so no test can hang.
class ScriptedWaiter : public InputWaiter {
public:
    using Step = std::function<void()>;
    void add(Step s) { steps_.push_back(std::move(s)); }
    void post(const InputEvent& e);   // a step that posts one event
    bool wait(EventQueue& queue) override;
    std::size_t remaining() const { return steps_.size(); }
    int waits = 0;

private:
    std::deque<Step> steps_;
};

// Makes a waiter the point input's for the life of the object.
class ScopedWaiter {
public:
    explicit ScopedWaiter(InputWaiter* w) : previous_(Input().waiter()) { Input().setWaiter(w); }
    ~ScopedWaiter() { Input().setWaiter(previous_); }
    ScopedWaiter(const ScopedWaiter&) = delete;
    ScopedWaiter& operator=(const ScopedWaiter&) = delete;

private:
    InputWaiter* previous_;
};

} // namespace sheets
