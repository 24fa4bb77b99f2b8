/*
 * Turns queued input events into the answer to one request for a point. PointInput::get starts a
 * PointInputCore on the request, then alternates between waiting and handing it one event until a
 * step other than Continue comes back. The core keeps the point twice, in world units in the
 * request and in twips as the pointer, and the two must be brought into line after each change.
 * The band is removed by drawing it again, so it has to be erased before its end point moves.
 */
#include "sheets/PointInput.h"

#include "drawing/DrawingGlobals.h"
#include "drawing/Transforms.h"
#include "state/Program.h"
#include "state/Project.h"
#include "sheets/EditorState.h"

namespace sheets {

// Only neighbouring moves merge, which keeps the order around other events: move, move, press,
// move is stored as move, press, move. onPost runs for a merged move too.
void EventQueue::post(const InputEvent& e)
{
    if (e.kind == EvMove && !q_.empty() && q_.back().kind == EvMove) q_.back() = e;
    else q_.push_back(e);
    if (onPost) onPost();
}

// The queue must not be empty; callers check empty() first.
InputEvent EventQueue::pop()
{
    InputEvent e = q_.front();
    q_.pop_front();
    return e;
}

const std::array<int, 43>& ToolButtonCodes()
{
    static const std::array<int, 43> codes{0,  7,  12, 13, 14, 15, 16, 17, 18, 19, 84, 20, 71, 62, 25,
                                           26, 27, 28, 29, 76, 30, 31, 32, 24, 90, 36, 21, 22, 23, 37,
                                           79, 58, 91, 92, 38, 70, 46, 69, 55, 57, 45, 11, 94};
    return codes;
}

// Starts at 1 to pass over the unused element, so code 0 gives 0 like an unknown code. Code 84
// gives 10.
int ToolButtonIndex(int code)
{
    const auto& c = ToolButtonCodes();
    for (int i = 1; i <= 42; ++i)
        if (c[static_cast<std::size_t>(i)] == code) return i;
    return 0;
}

// The grid starts at the sheet's lower limits, not at the world origin. With snapping off or no
// geometry object the point stays as it is.
void SnapPoint(const SnapSettings& snap, float& x, float& y)
{
    if (snap.on != 1 || !state::Program.Geometry) return;
    state::Program.Geometry->SNAP(x, y, drawing::SheetView.window.sheet.xmin, drawing::SheetView.window.sheet.ymin,
                                  snap.spacing[0], snap.spacing[1], snap.angle);
}

// --- the state machine of one call ----------------------------------------------------------------------------

void PointInputCore::start(PointRequest& r, float pointerX, float pointerY)
{
    r_ = &r;
    bandDrawn_ = false;
    pX_ = pointerX;
    pY_ = pointerY;
    r.unitsFlag = 1;
    SetUnitFactors(sheets::Editor.units, state::Project.UnitSystem, state::Project.LengthUnitFactor);
    r.result = r.toolCode = r.keyCode = 0;
    float ax = 0, ay = 0;
    // Chooses the band's anchor and the editor's last point. Modes 1 and 3 both anchor at the
    // reference but differ in the last point: mode 1 stores the reference, mode 3 the cursor
    // start. Both fall back to 0, so a request used again anchors at its own point, the previous
    // answer, unless the mode is set anew.
    switch (r.refMode) {
    case 0:
        r.refX = r.pointX;
        r.refY = r.pointY;
        ax = r.pointX;
        ay = r.pointY;
        sheets::Editor.lastPoint.x = r.pointX;
        sheets::Editor.lastPoint.y = r.pointY;
        break;
    case 1:
        r.refMode = 0;
        ax = r.refX;
        ay = r.refY;
        sheets::Editor.lastPoint.x = r.refX;
        sheets::Editor.lastPoint.y = r.refY;
        break;
    case 3:
        r.refMode = 0;
        ax = r.refX;
        ay = r.refY;
        sheets::Editor.lastPoint.x = r.pointX;
        sheets::Editor.lastPoint.y = r.pointY;
        break;
    default: break;   // anchored at the world origin
    }
    aX_ = drawing::WorldToScreenX(ax);
    aY_ = drawing::WorldToScreenY(ay);
    cX_ = drawing::WorldToScreenX(r.pointX);
    cY_ = drawing::WorldToScreenY(r.pointY);
    readout();
    if (view_) view_->drawBand(r.rubberBandMode, aX_, aY_, cX_, cY_);
    bandDrawn_ = true;
    followPickMode();
    if (view_) view_->trackCursor(cursorType_, cX_, cY_);
}

void PointInputCore::followPickMode()
{
    switch (r_->pickMode) {
    case 1: cursorType_ = r_->cursorKind; break;
    case 2: cursorType_ = 3; break;
    case 3: cursorType_ = 4; break;
    default: cursorType_ = 0; break;
    }
}

// Relies on cX_ and cY_ still being those of the last drawing; changing them first would leave the
// old band on screen and draw a second one. The flag makes a repeated call harmless.
void PointInputCore::erase()
{
    if (bandDrawn_ && view_) view_->drawBand(r_->rubberBandMode, aX_, aY_, cX_, cY_);
    bandDrawn_ = false;
}

// Draws at the pointer, so after snapping back() must run first, or the band would end at the
// unsnapped position.
void PointInputCore::show()
{
    cX_ = pX_;
    cY_ = pY_;
    if (view_) view_->drawBand(r_->rubberBandMode, aX_, aY_, cX_, cY_);
    bandDrawn_ = true;
    if (view_) view_->trackCursor(cursorType_, cX_, cY_);
}

void PointInputCore::snap()
{
    if (r_->noSnap == 0) SnapPoint(sheets::Editor.snap, r_->pointX, r_->pointY);
}

// Moves the pointer onto the snapped point. A later tool click carries no position of its own and
// takes its point from here.
void PointInputCore::back()
{
    pX_ = drawing::WorldToScreenX(r_->pointX);
    pY_ = drawing::WorldToScreenY(r_->pointY);
}

void PointInputCore::takePointer()
{
    r_->pointX = drawing::ScreenToWorldX(pX_);
    r_->pointY = drawing::ScreenToWorldY(pY_);
}

// Also stores the angle and length in the editor's last point, even without a view, but not when
// coordinates are switched off.
void PointInputCore::readout()
{
    if (r_->showCoordinates == 0) return;
    ReadoutInput in;
    in.x = r_->pointX;
    in.y = r_->pointY;
    in.refX = r_->refX;
    in.refY = r_->refY;
    in.rubberBandMode = r_->rubberBandMode;
    in.polygon = &r_->points;
    const Readout out = ComputeReadout(in);
    sheets::Editor.lastPoint.angle = out.currentAngle;
    sheets::Editor.lastPoint.length = out.currentLength;
    if (view_) view_->showReadout(out);
}

PointInputCore::Step PointInputCore::handle(const InputEvent& e)
{
    PointRequest& r = *r_;
    const float keptX = r.pointX, keptY = r.pointY;
    auto zero = [&r] { r.toolCode = r.result = r.keyCode = 0; };
    switch (e.kind) {
    case EvMove:
        r.result = 0;
        r.toolCode = 0;
        erase();
        pX_ = e.pointerX;
        pY_ = e.pointerY;
        takePointer();
        snap();
        back();
        readout();
        // Compared after snapping, so moves that land on the same grid point do not answer. The
        // band stays erased when this returns, as the next start draws its own.
        if (r.returnOnMove == 1 && (r.pointX != keptX || r.pointY != keptY)) return Step::AnswerOnMove;
        show();
        return Step::Continue;
    case EvPoint:
        r.result = 1;
        r.toolCode = 0;
        erase();
        pX_ = e.pointerX;
        pY_ = e.pointerY;
        takePointer();
        snap();
        back();
        readout();
        cX_ = pX_;
        cY_ = pY_;
        r.keyCode = e.keyCode;
        return Step::Answer;
    case EvTool: {
        erase();
        takePointer();
        readout();
        cX_ = pX_;
        cY_ = pY_;
        r.result = 1;
        r.toolCode = e.toolCode;
        if (r.toolCode == tool::Enter) r.keyCode = 13;
        if (r.toolCode == tool::Stop) r.keyCode = 27;
        // Codes 8 to 10 become pick modes 1 to 3: code 9 gives 9 - 8 + 1 = 2. In fixed mode 4 the
        // code goes to the caller as an ordinary tool.
        if (r.toolCode >= tool::FreePoint && r.toolCode <= tool::NearestOnLine && r.pickMode != 4) {
            r.pickMode = r.toolCode - tool::FreePoint + 1;
            followPickMode();
            if (r.returnOnPickChange == 0) {
                show();
                zero();
                return Step::Continue;
            }
        }
        return Step::Answer;
    }
    case EvTablet: {
        float tx = e.tabletX, ty = e.tabletY;
        if (r.noConversion != 1) {
            const auto& c = sheets::Editor.digitizerCoefficients;
            // With all four coefficients zero only the drawing scale applies. Otherwise they turn,
            // scale and shift: with c[1] = 0, c[2] = 1, c[3] = 10, c[4] = 0, tablet point (2, 1)
            // becomes (9, 2).
            if (c[1] == 0 && c[2] == 0 && c[3] == 0 && c[4] == 0) {
                tx = e.tabletX * sheets::Editor.drawingScale;
                ty = e.tabletY * sheets::Editor.drawingScale;
            } else {
                tx = static_cast<float>(e.tabletX * c[1] - e.tabletY * c[2] + c[3]);
                ty = static_cast<float>(e.tabletY * c[1] + e.tabletX * c[2] + c[4]);
            }
        }
        r.pointX = tx;
        r.pointY = ty;
        r.result = e.tabletButton;
        erase();
        snap();
        readout();
        back();
        cX_ = pX_;
        cY_ = pY_;
        // Button 0 is a plain move. Unlike a pointer move, it answers under returnOnMove even when
        // the point is unchanged.
        if (r.result >= 1) {
            r.keyCode = r.result == 1 ? 32 : r.result == 2 ? 13 : r.result == 3 ? 27 : 0;
            return Step::Answer;
        }
        if (r.returnOnMove == 1) return Step::AnswerOnMove;
        show();
        return Step::Continue;
    }
    case EvView:
        r.result = -1;
        r.toolCode = -1;
        erase();
        return Step::Answer;
    case EvTyped:
        r.result = 1;
        r.toolCode = 0;
        erase();
        r.pointX = e.typedX;
        r.pointY = e.typedY;
        snap();
        back();
        readout();
        cX_ = pX_;
        cY_ = pY_;
        r.keyCode = 0;
        return Step::Answer;
    case EvPickKind: {
        erase();
        bool honoured = false;
        const int pick = static_cast<int>(sheets::Editor.snap.pick);
        // The allowed list holds tool codes, so pick 2 is looked up as 9. A kind not allowed
        // changes nothing and the wait goes on.
        if (pick >= 1 && pick <= 3 && PickCodeAllowed(r.allowedPickModes, pick + 7)) {
            r.pickMode = pick;
            followPickMode();
            honoured = true;
        }
        zero();
        if (r.returnOnPickChange != 0 && honoured) return Step::Answer;
        show();
        return Step::Continue;
    }
    case EvCancel:
        r.keyCode = 27;
        erase();
        r.result = -1;
        r.toolCode = 0;
        return Step::Answer;
    case EvEnd:
        return Step::Answer;
    case EvSelectMenu:
    case EvMenu:
    case EvStopKey:
        // The stop request tells the two causes apart, 2 for the stop key and 1 for a menu, while
        // the request's own outputs are the same for both.
        drawing::Redraw.stopRequest = e.kind == EvStopKey ? 2 : 1;
        r.keyCode = 27;
        r.result = -1;
        r.toolCode = 0;
        erase();
        return Step::Answer;
    default: return Step::Continue;
    }
}

// --- the running point input ----------------------------------------------------------------------------------

PointInput& Input()
{
    static PointInput input;
    return input;
}

// Events arriving while no call runs are dropped, so they cannot answer a later request.
void PostInputEvent(const InputEvent& e)
{
    if (Input().running()) Input().queue().post(e);
}

void PointInput::get(PointRequest& r)
{
    if (!running_ && !waiter_) waiterMissing_.tell();
    if (running_ || !waiter_) {
        r.result = -1;
        r.keyCode = 27;
        r.toolCode = 0;
        return;
    }
    if (!view_) viewMissing_.tell();
    running_ = true;
    // Clears the flag on every way out, exceptions included; left set, it would make all later
    // calls answer as interrupted.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{running_};
    PointInputCore core(view_);
    core.start(r, pX_, pY_);
    PointInputCore::Step step = PointInputCore::Step::Continue;
    while (step == PointInputCore::Step::Continue) {
        if (queue_.empty() && !waiter_->wait(queue_)) {
            // The wait was given up: end as the stop key does.
            InputEvent stop;
            stop.kind = EvStopKey;
            step = core.handle(stop);
            break;
        }
        // A wait may return true without an event, for instance after a script step that posts
        // none.
        if (queue_.empty()) continue;
        step = core.handle(queue_.pop());
        pX_ = core.pointerX();
        pY_ = core.pointerY();
    }
    // The give-up path leaves the loop before its copy, so the pointer is taken over again here.
    pX_ = core.pointerX();
    pY_ = core.pointerY();
    // After a followed move the cursor stays visible, since each such move ends a call.
    if (step != PointInputCore::Step::AnswerOnMove && view_) view_->hideCursor();
}

void PointInput::reset()
{
    if (onReset) onReset();
}

// Captures the event by value because the step runs later, and posts directly to the queue, past
// the running check.
void ScriptedWaiter::post(const InputEvent& e)
{
    add([e] { Input().queue().post(e); });
}

bool ScriptedWaiter::wait(EventQueue&)
{
    ++waits;
    if (steps_.empty()) return false;
    // Taken off the list before it runs, so a step may itself add further steps.
    Step s = std::move(steps_.front());
    steps_.pop_front();
    s();
    return true;
}

} // namespace sheets
