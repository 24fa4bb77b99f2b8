/*
 * Lets the user hatch polygons on the sheet interactively. A HatchRun cycles through the spacing
 * dialog, the picking of the boundary, the directions, the building of the hatch and its transfer
 * to a scratch file, until the dialog is cancelled or a stop request comes. The steps hand over
 * through members: the picked points become a closed polygon, which BuildHatch fills using the
 * spacings and angles. Each result passes through a work file into the scratch file, so one run
 * can collect the hatches of several polygons.
 */
#include "sheets/HatchCommand.h"

#include "BASEDLL/BaseCls.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/Primitives.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/Transforms.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "sheets/BuildHatch.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/PlanOutlines.h"
#include "sheets/PointInput.h"
#include "shell/Host.h"
#include "shell/Prompts.h"
#include "state/Program.h"
#include "state/Project.h"

#include <cmath>
#include <memory>

namespace sheets {

namespace {

constexpr int FirstPrompt = 249;
constexpr int MaxBoundaryInput = 50;
constexpr int MessageHatchNotKept = 1692;   // GNRL

std::vector<drawing::PointW> World(const std::vector<PolygonPoint>& pts)
{
    std::vector<drawing::PointW> out;
    out.reserve(pts.size());
    for (const PolygonPoint& p : pts) out.push_back({p.x, p.y});
    return out;
}

// Holds the state of one command run. The destructor closes the scratch file and resets the point
// input, so run can return from wherever it stands without cleaning up.
class HatchRun {
public:
    HatchRun(int16_t mode, int16_t sourceCode, int32_t pen) : mode_(mode), source_(sourceCode), pen_(pen) {}
    ~HatchRun()
    {
        try {
            own_.closeMarked();
            ResetGraphicInput();
        } catch (...) {
            // A destructor must not raise; the next command closes the marked files again as it starts.
        }
    }
    // A copy would hold the same open file number and close it a second time in its destructor.
    HatchRun(const HatchRun&) = delete;
    HatchRun& operator=(const HatchRun&) = delete;

    void run();

private:
    std::string prompt(int line) const
    {
        const int k = line - FirstPrompt + 1;
        return k >= 1 && k < static_cast<int>(prompts_.size()) ? prompts_[static_cast<std::size_t>(k)] : std::string();
    }
    bool dialog(bool& accepted);
    // Closed goes on to the directions, NextCycle returns to the spacing dialog and Leave ends the
    // command.
    enum class Boundary { Closed, NextCycle, Leave };
    Boundary boundaryInput();
    // Done goes on to the build, Abandoned returns to the dialog with the polygon kept, and Leave
    // ends the command.
    enum class Directions { Done, Abandoned, Leave };
    Directions directions();
    bool build();
    void copyToScratch();

    // Serves for erasing too: with the background pen it paints over the outline. To erase, call
    // it before boundary_ changes, while the old points are still there.
    void drawBoundary(int32_t pen)
    {
        int32_t p = pen;
        drawing::DrawPolylineW(sheets::Editor.pictureContext(), World(boundary_), 0, p, 1, 0.254f);
        sheets::redraw::RefreshDrawing(sheets::Editor.picture);
    }
    // After a view change: the boundary on the screen and a mark at the first point of every record so far.
    void redrawOwn()
    {
        if (!boundary_.empty()) drawBoundary(pen_);
        for (long n = 1; n <= counter_; ++n) {
            const platform::Record rec = platform::GetRecord(stm_, n);
            // Records that are not live are passed over, so they get no mark.
            if (!rec.isLive()) continue;
            int32_t p = pen_;
            float width = 1.0f;
            drawing::DrawPointMarker(sheets::Editor.picture, drawing::WorldToScreenX(rec.f32(9)), drawing::WorldToScreenY(rec.f32(13)), 0, 1, p, width, 12,
                                 1);
        }
        sheets::redraw::RefreshDrawing(sheets::Editor.picture);
    }
    // A tool code that only changed the view; false when the command must leave.
    bool viewChange(bool& showAgain)
    {
        const drawing::RefreshRequest mode = drawing::Redraw.refresh;
        // After these two zoom requests the caller has to show its status line and tool buttons
        // again.
        showAgain = mode == drawing::RefreshRequest::ZoomWindow || mode == drawing::RefreshRequest::DynamicZoom;
        if (mode != drawing::RefreshRequest::None) sheets::redraw::RefreshDrawing(sheets::Editor.picture);
        // A plain repaint needs just the boundary put back; the other requests also need the marks
        // of the hatches collected so far.
        if (mode == drawing::RefreshRequest::Repaint) {
            if (!boundary_.empty()) drawBoundary(pen_);
        } else if (mode != drawing::RefreshRequest::None) {
            redrawOwn();
        }
        return drawing::Redraw.stopRequest <= 0;
    }

    int16_t mode_, source_;
    int32_t pen_;
    state::PromptArray prompts_;
    // The command's own open files: the command that called it keeps its own (its sheet file stays open).
    platform::OpenFileFlags own_;
    int stm_ = 0;
    // The number of the last scratch record written. It runs on from polygon to polygon, so later
    // hatches are appended.
    long counter_ = 0;
    // Kept multiplied by the length-unit factor, while the dialog shows them divided by it. They
    // outlast a cycle, so the next dialog offers the last values.
    float dotSpacing_ = 0, lineSpacing_ = 0;
    // boundary_ is the polygon while it is being picked; closed_ is the copy taken at Enter, with
    // the first point repeated at the end.
    std::vector<PolygonPoint> boundary_, closed_;
    // An alignAngle_ of 9999 stands for "not given"; build then derives it from hatchAngle_.
    float hatchAngle_ = 0, alignAngle_ = 9999;
    int pickMode_ = 1;
    PolygonPoint cursor_;
    // Points to the program's geometry object, or to ownGeo_ when the program has none.
    basedll::BaseCls* geo_ = nullptr;
    std::unique_ptr<basedll::BaseCls> ownGeo_;
};

bool HatchRun::dialog(bool& accepted)
{
    for (;;) {
        // In mode 1 the dialog has no field for the dot spacing. The fixed value also keeps build
        // from returning early, as it does for a spacing of 0.
        if (mode_ == 1) dotSpacing_ = 10;
        const float lf = state::Project.LengthUnitFactor > 0 ? state::Project.LengthUnitFactor : 1.0f;
        // Rounds to two decimals by adding half a hundredth and cutting: a stored 1 with the
        // factor 0.3048 is 3.2808, becomes 3.2858 and is shown as 3.28.
        auto shown = [lf](float v) { return static_cast<float>(std::trunc((v / lf + 0.005) * 100) / 100); };
        int16_t ok = 0, count = mode_ == 1 ? 1 : 2;
        state::PromptArray labels(11), texts(11), templates(11), extra(11);
        std::vector<float> values(11, 0.0f);
        if (mode_ == 1) {
            labels[1] = prompt(255);
            values[1] = shown(lineSpacing_);
        } else {
            labels[1] = prompt(253);
            values[1] = shown(dotSpacing_);
            labels[2] = prompt(255);
            values[2] = shown(lineSpacing_);
        }
        for (int i = 1; i <= count; ++i) templates[static_cast<std::size_t>(i)] = "1,04.2,@1:0,@2:9999.99";
        FieldInput(ok, count, labels, values, texts, templates, extra);
        float dot = dotSpacing_ / lf, line = lineSpacing_ / lf;
        if (ok == 1) {
            if (mode_ == 1) {
                line = values[1];
            } else {
                dot = values[1];
                line = values[2];
            }
        }
        if (drawing::Redraw.stopRequest > 0) return false;
        accepted = ok == 1;
        // Written as a negation so that a value that is not a number is refused along with 0 and
        // negative ones. The members have not been changed yet, so the repeated dialog starts from
        // the former spacings.
        if (accepted && !(line > 0)) {
            // A line spacing of 0 would never end the scan: the dialog asks again.
            ShowMessage(shell::PromptLine("GNRL", 1451));
            if (drawing::Redraw.stopRequest > 0) return false;
            continue;
        }
        if (accepted) {
            dotSpacing_ = dot * lf;
            lineSpacing_ = line * lf;
        }
        return true;
    }
}

HatchRun::Boundary HatchRun::boundaryInput()
{
    // Picking starts from the editor's snap choice; a mode changed during the point input then
    // holds for the following points of this stage.
    pickMode_ = static_cast<int>(sheets::Editor.snap.pick);
    bool show = true;
    for (;;) {
        if (show) {
            ShowStatusLines(prompt(250), std::string());
            ShowToolButtons("07,");
            show = false;
        }
        auto q = PointRequest::at(cursor_).snaps(pickMode_, LineSnaps).area(boundary_);
        if (!boundary_.empty()) q.bandFrom(LineBand, boundary_.back());
        // Cleared before each request, so that what viewChange finds afterwards comes from this
        // point input.
        drawing::Redraw.refresh = drawing::RefreshRequest::None;
        const PolygonPoint before = cursor_;
        GetGraphicPoint(q);
        pickMode_ = q.pickMode;
        if (drawing::Redraw.stopRequest > 0) return Boundary::Leave;
        cursor_ = {q.pointX, q.pointY};
        // Esc wipes the outline from the picture before the points are dropped, then goes back to
        // the dialog.
        if (q.keyCode == 27) {
            if (!boundary_.empty()) drawBoundary(::drawing::SheetView.backPen);
            boundary_.clear();
            return Boundary::NextCycle;
        }
        if (q.keyCode == 13) {
            if (boundary_.empty()) return Boundary::NextCycle;
            // Closes the polygon by repeating its first point: A, B, C becomes A, B, C, A, so that
            // each edge is a pair of neighbouring entries.
            boundary_.push_back(boundary_.front());
            drawBoundary(pen_);
            closed_ = boundary_;
            return Boundary::Closed;
        }
        if (q.toolCode == tool::Undo) {
            if (!boundary_.empty()) {
                // The outline is erased with its last point still in place; after the pop the
                // segment to that point could no longer be painted over.
                drawBoundary(::drawing::SheetView.backPen);
                boundary_.pop_back();
                drawBoundary(pen_);
            }
            continue;
        }
        if (q.toolCode != 0) {
            // The point returned with a tool code is not a pick, so the cursor goes back to where
            // it was, or to the last boundary point if there is one.
            cursor_ = before;
            bool again = false;
            if (!viewChange(again)) return Boundary::Leave;
            if (!boundary_.empty()) cursor_ = boundary_.back();
            show = again;
            continue;
        }
        PolygonPoint p{q.pointX, q.pointY};
        // For the nearest-point and nearest-on-line picks the plan geometry may replace the
        // clicked point; a free pick is taken as it is.
        if (pickMode_ == 2 || pickMode_ == 3) {
            float best = 1e38f, s1 = 0, s2 = 0, s3 = 0, s4 = 0;
            ReadPlanGeometry(state::Project.Path, p.x, p.y, best, pickMode_, s1, s2, s3, s4, p.x, p.y);
        }
        cursor_ = p;
        // Room for 50 points: the 51st is ignored (the closing point is added beyond them at Enter).
        if (static_cast<int>(boundary_.size()) >= MaxBoundaryInput) continue;
        boundary_.push_back(p);
        drawBoundary(pen_);
    }
}

// Step 1 sets the hatch angle; step 2, reached in mode 0 alone, sets the alignment angle. Each
// step takes two points or one polygon edge, computes the angle and offers it in an input box. Esc
// in step 1 offers the angle 0 instead, while Esc in step 2 leaves the alignment to build.
HatchRun::Directions HatchRun::directions()
{
    hatchAngle_ = 0;
    alignAngle_ = 9999;
    int steps = 0;
    for (int step = 1;; ++step) {
        pickMode_ = static_cast<int>(sheets::Editor.snap.pick);
        std::vector<PolygonPoint> dir;
        bool show = true, escaped = false;
        while (dir.size() < 2) {
            if (show) {
                ShowStatusLines(prompt(step == 1 ? 251 : 256), std::string());
                ShowToolButtons("07,");
                show = false;
            }
            auto q = PointRequest::at(cursor_).snaps(pickMode_, LineSnaps).area(boundary_);
            if (!dir.empty()) q.bandFrom(LineBand, dir.front());
            drawing::Redraw.refresh = drawing::RefreshRequest::None;
            const PolygonPoint before = cursor_;
            GetGraphicPoint(q);
            pickMode_ = q.pickMode;
            if (drawing::Redraw.stopRequest > 0) return Directions::Leave;
            cursor_ = {q.pointX, q.pointY};
            if (q.keyCode == 27) {
                escaped = true;
                break;
            }
            // Enter has no meaning while a direction is picked, so the point is simply asked for
            // again.
            if (q.keyCode == 13) continue;
            if (q.toolCode == tool::Undo) {
                dir.clear();
                continue;
            }
            if (q.toolCode != 0) {
                cursor_ = before;
                bool again = false;
                if (!viewChange(again)) return Directions::Leave;
                if (!dir.empty()) cursor_ = dir.back();
                show = again;
                continue;
            }
            PolygonPoint p{q.pointX, q.pointY};
            // Unlike in the boundary input, the snaps refer here to the corners and edges of the
            // polygon just closed, not to the plan geometry.
            if (pickMode_ == 2) {
                float best = 1.1e37f;
                for (const PolygonPoint& v : closed_) {
                    const float d = static_cast<float>(std::hypot(static_cast<double>(v.x) - p.x, static_cast<double>(v.y) - p.y));
                    if (d < best) {
                        best = d;
                        cursor_ = v;
                    }
                }
                dir.push_back(cursor_);
            } else if (pickMode_ == 3) {
                // The edge whose line, extended past its ends, passes nearest to the point.
                float best = 1.1e37f;
                int found = 0;
                for (std::size_t i = 0; i + 1 < closed_.size(); ++i) {
                    float fx = 0, fy = 0;
                    int16_t k0 = 0;
                    geo_->VertPointOnline(closed_[i].x, closed_[i].y, closed_[i + 1].x, closed_[i + 1].y, p.x, p.y, fx,
                                          fy, k0);
                    const float d = static_cast<float>(std::hypot(static_cast<double>(fx) - p.x, static_cast<double>(fy) - p.y));
                    if (d < best) {
                        best = d;
                        // Counted from 1 so that 0 can mean that no edge was found: a found of 2
                        // stands for the edge from closed_[1] to closed_[2].
                        found = static_cast<int>(i) + 1;
                    }
                }
                if (found > 0) {
                    // An edge supplies both points at once and ends the loop. It replaces the
                    // list, so a first point picked before is dropped.
                    dir = {closed_[static_cast<std::size_t>(found - 1)], closed_[static_cast<std::size_t>(found)]};
                } else {
                    dir.push_back(p);
                }
            } else {
                dir.push_back(p);
            }
        }
        if (escaped && step == 2) return Directions::Done;
        float angle = 0;
        if (!escaped) geo_->CalcAngleForHatchig(dir[0].x, dir[0].y, dir[1].x, dir[1].y, 3.14159265359, angle);
        // The direction, cut to four decimals, offered for editing.
        angle = static_cast<float>(std::trunc(static_cast<double>(angle) * 10000) / 10000);
        std::string text = platform::Trim(platform::Str(angle));
        bool boxAccepted = false;
        // The box comes back until it holds a finite number below 100000 in size or is cancelled;
        // a cancel counts as the angle 0.
        for (;;) {
            if (!InputText(state::Program.Title, prompt(258), text, NumberInput(6, 4))) {
                angle = 0;
                break;
            }
            try {
                std::size_t used = 0;
                const float v = std::stof(text, &used);
                if (std::isfinite(v) && std::fabs(v) < 100000) {
                    angle = v;
                    boxAccepted = true;
                    break;
                }
            } catch (const std::exception&) {
                // Not a number: asked again.
            }
        }
        if (step == 1) hatchAngle_ = angle;
        else alignAngle_ = angle;
        // The increments decide how many directions are asked for. Mode 0 counts 1, then 2, and
        // ends after step 2; other modes reach 10 at once and end after step 1.
        steps += mode_ == 0 ? 1 : 10;
        if (steps >= 2 && (mode_ != 0 || step == 2)) return Directions::Done;
        if (drawing::Redraw.stopRequest > 0) return Directions::Leave;
        // Reached after step 1 of mode 0, since the other cases have already returned. A cancelled
        // box there gives up the directions, whereas elsewhere its angle 0 is used.
        if (!boxAccepted) return Directions::Abandoned;
    }
}

bool HatchRun::build()
{
    // Without an alignment direction the second angle stands square to the first: a hatch angle of
    // 30 gives 120.
    if (alignAngle_ == 9999) alignAngle_ = hatchAngle_ + 90;
    // A dot spacing of 0, which the dialog accepts outside mode 1, skips BuildHatch, and the
    // command carries on with its cycle.
    if (dotSpacing_ == 0) return true;
    ShowStatusLines(prompt(252), std::string());
    std::vector<HatchPoint> b;
    b.reserve(closed_.size());
    for (const PolygonPoint& p : closed_) b.push_back({p.x, p.y});
    // BuildHatch reports segments and dots in world coordinates through these callbacks, so the
    // hatch appears on the picture while it is being computed.
    HatchSink sink;
    sink.segment = [](double sx, double sy, double ex, double ey) {
        int32_t pen = 2;
        drawing::DrawPolylineScreen(sheets::Editor.picture, {QPointF(drawing::WorldToScreenX(static_cast<float>(sx)), drawing::WorldToScreenY(static_cast<float>(sy))),
                                 QPointF(drawing::WorldToScreenX(static_cast<float>(ex)), drawing::WorldToScreenY(static_cast<float>(ey)))},
                                pen, 0, 0);
    };
    sink.dot = [](float x, float y) {
        if (drawing::DrawSurface* s = sheets::Editor.picture) {
            drawing::Pen pen = s->pen();
            pen.number = 2;
            pen.color = 2;   // the colour value 2 itself: a near-black red
            pen.mode = drawing::RasterMode::Copy;
            s->setPen(pen);
            s->pixel({x, y});
        }
    };
    long polls = 0;
    sink.stopRequested = [&polls] {
        // Window events run now and then so the stop key is seen; a dot run polls often and cheaply.
        if ((++polls & 255) == 0) {
            if (drawing::DrawSurface* s = sheets::Editor.picture) s->refresh();
            shell::TheSheetEditor().processEvents();
        }
        // Request 2 alone breaks off the scan. Another positive request lets it finish, and the
        // check at the end of build then makes run leave before the copy.
        return drawing::Redraw.stopRequest == 2;
    };
    const HatchResult r = BuildHatch(b, hatchAngle_, alignAngle_, dotSpacing_, lineSpacing_, mode_, sheets::Editor.drawingScale, sink);
    // The hatch is stored from the work file: one that cannot be written loses the hatch the picture shows.
    if (r.built && !WriteTmpHatch(TmpHatchPath(state::Project.Path), r.records, mode_))
        ShowMessage(shell::PromptLine("GNRL", MessageHatchNotKept));
    sheets::redraw::RefreshDrawing(sheets::Editor.picture);
    return drawing::Redraw.stopRequest <= 0;
}

void HatchRun::copyToScratch()
{
    const std::string path = TmpHatchPath(state::Project.Path);
    if (!platform::FileExists(path)) return;
    for (const HatchRecord& h : ReadTmpHatch(path, mode_)) {
        HatchScratchRecord s;
        s.sourceCode = source_;
        s.hatchMode = mode_;
        s.x1 = h.x1;
        s.y1 = h.y1;
        // The second point is filled in for mode 1 alone; in other modes the scratch record keeps
        // its default there.
        if (mode_ == 1) {
            s.x2 = static_cast<float>(h.x2);
            s.y2 = static_cast<float>(h.y2);
        }
        // Counting up before the write makes the first record number 1 and leaves counter_ at the
        // last record written, the upper bound redrawOwn uses.
        PutHatchScratchRecord(stm_, ++counter_, s);
    }
    // Removed once copied, so that the next cycle cannot append the same records again.
    platform::RemoveFile(path);
}

void HatchRun::run()
{
    own_.closeMarked();
    // A request left over from before would otherwise make the dialog step leave at once.
    drawing::Redraw.stopRequest = 0;
    sheets::Editor.commandActive = true;
    prompts_ = shell::LoadFormPrompts("GRPGNRL", FirstPrompt, 15);
    drawing::CalcViewScale();
    geo_ = state::Program.Geometry.get();
    if (!geo_) {
        ownGeo_ = basedll::CreateBaseCls();
        geo_ = ownGeo_.get();
    }
    // The scratch file starts afresh for each run, in agreement with counter_ starting at 0.
    DeleteHatchScratch(state::Project.Path);
    stm_ = platform::FreeFile();
    platform::OpenRandom(stm_, HatchScratchPath(state::Project.Path), HatchScratchRecordLength);
    // The mark is what lets the destructor close this file.
    own_.mark(stm_);
    const drawing::WorldRect& v = ::drawing::SheetView.window.view;
    // The pointer starts in the middle of the view: xmin 100 and xmax 500 give 300.
    cursor_ = {v.xmin + (v.xmax - v.xmin) / 2, v.ymin + (v.ymax - v.ymin) / 2};

    for (;;) {
        bool accepted = false;
        // Cancelling the dialog is the regular way out; the hatches collected so far stay in the
        // scratch file.
        if (!dialog(accepted) || !accepted) return;
        const Boundary b = boundaryInput();
        if (b == Boundary::Leave) return;
        if (b == Boundary::NextCycle) continue;
        const Directions d = directions();
        if (d == Directions::Leave) return;
        if (d == Directions::Abandoned) {
            // The polygon is kept, so after the next dialog the picking continues from its last
            // point.
            boundary_ = closed_;
            if (!boundary_.empty()) cursor_ = boundary_.back();
            continue;
        }
        if (!build()) return;
        copyToScratch();
        // The next cycle starts with an empty polygon, while spacings and cursor position carry
        // over.
        boundary_.clear();
    }
}

} // namespace

void HatchCommand(int16_t mode, int16_t sourceCode, int32_t pen)
{
    HatchRun run(mode, sourceCode, pen);
    run.run();
}

} // namespace sheets
