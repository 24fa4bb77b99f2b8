/*
 * Runs the interactive drawing and editing of image items. After the setup, run() either enters
 * editLoop to delete or change items, or keeps starting the loop of the current sub-command until
 * one returns End. The loops take their input through ask(), which leaves the point in cur_ and
 * the earlier one in prev_, then handle keys, points and tools. Finished figures are drawn on the
 * picture and stored in the open sheet file. PackOutImageItems works apart from this on the whole
 * file, so the run must close its own file before calling it.
 */
#include "sheets/ImagesCommand.h"

#include "BASEDLL/BaseCls.h"
#include "drawing/AttributeRows.h"
#include "sheets/records/SheetFiles.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/Primitives.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/Transforms.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/HatchCommand.h"
#include "sheets/ImageItems.h"
#include "sheets/PointInput.h"
#include "sheets/PolygonTransform.h"
#include "shell/Prompts.h"
#include "state/Program.h"
#include "state/Project.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace sheets {

namespace {

constexpr int FirstPrompt = 17;
constexpr int MessageNotPacked = 1535;   // GNRL
const char* const DrawTools = "28,29,30,76,07,11,20,18,12,13,14,15,16,19,84,";

std::vector<drawing::PointW> World(const ImagePoints& pts)
{
    std::vector<drawing::PointW> out;
    out.reserve(pts.size());
    for (const PolygonPoint& p : pts) out.push_back({p.x, p.y});
    return out;
}

// Draws a stored image item with the given attributes (the screen's back pen erases it).
void DrawItem(const sheets::records::SheetItemRecord& it, int32_t pen, int16_t lineType, float width)
{
    int32_t p = pen;
    switch (it.subtype) {
    case 1:
    case 2: {
        ImagePoints pts;
        // The same bound as in ItemPoints, since the count comes from the file and is used as an
        // index.
        const int n = std::min<int>(std::max<int>(it.pointCount, 0), MaxPolylinePoints);
        for (int i = 1; i <= n; ++i) pts.push_back({it.x[static_cast<std::size_t>(i)], it.y[static_cast<std::size_t>(i)]});
        drawing::DrawPolylineW(sheets::Editor.pictureContext(), World(pts), 0, p, lineType, width);
        break;
    }
    case 3:
    // Circles keep the radius in X(1) and the centre in X(2), Y(2), hence the order of the
    // arguments.
    case 4: drawing::DrawCircleW(sheets::Editor.pictureContext(), 0, p, lineType, it.x[2], it.y[2], it.x[1], width, 0); break;
    case 5: drawing::DrawArc3P(sheets::Editor.pictureContext(), width, 0, p, lineType, it.x[1], it.y[1], it.x[2], it.y[2], it.x[3], it.y[3]); break;
    case 6: drawing::DrawPointW(sheets::Editor.pictureContext(), width, 0, p, lineType, it.x[1], it.y[1]); break;
    default: break;
    }
    sheets::redraw::RefreshDrawing(sheets::Editor.picture);
}

// The state of one run of the command. pts_ holds the points of the unfinished figure. cur_ is the
// point of the last input and prev_ the one before it; a tool press also overwrites cur_, which is
// why the tool branches put prev_ back.
class ImagesRun {
public:
    explicit ImagesRun(InputMode inputMode) : inputMode_(inputMode) {}
    ~ImagesRun()
    {
        try {
            // The file object is given up before closeMarked runs, so no object is left referring
            // to a file number closed behind its back.
            file_.reset();
            sheets::Editor.openFiles.closeMarked();
            ResetGraphicInput();
        } catch (...) {
            // A destructor must not raise; the next command closes the marked files again as it starts.
        }
    }
    ImagesRun(const ImagesRun&) = delete;
    ImagesRun& operator=(const ImagesRun&) = delete;

    void run();

private:
    std::string prompt(int line) const
    {
        const int k = line - FirstPrompt + 1;
        return k >= 1 && k < static_cast<int>(prompts_.size()) ? prompts_[static_cast<std::size_t>(k)] : std::string();
    }
    // Also used to open the file again after a refused delete-all. The number is marked so that
    // closeMarked can find it if the run ends early.
    void openFile()
    {
        file_ = std::make_unique<records::SheetItemFile>();
        sheets::Editor.openFiles.mark(file_->fileNo());
    }
    // Items are stored with chosenLineType_ while the screen uses lineType_. The two can differ
    // for a time, as when transform() sets lineType_ to 1 for picking.
    ImageStyle style() const { return {pen_, chosenLineType_, width_}; }

    // One input of a loop. False when the command must end (a stop request).
    bool ask(PointRequest& q, int statusLine, int band, const std::string& tools = DrawTools,
             const std::string& allowed = "08,09,10,")
    {
        // The buttons are put up only when something has cleared toolsShown_, not on every input.
        // Code that hands the buttons to another command must clear it.
        if (!toolsShown_) {
            ShowToolButtons(tools);
            if (tools == DrawTools) showStates();
            toolsShown_ = true;
        }
        ShowStatusLines(prompt(statusLine), std::string());
        q = PointRequest::at(cur_).band(band).snaps(pickMode_, allowed.c_str()).area(pts_);
        // Saved before the input replaces cur_, so a tool branch can undo the move of the point.
        prev_ = cur_;
        // Cleared first, so that a request found afterwards by viewChange belongs to this input
        // and not to an older one.
        drawing::Redraw.refresh = drawing::RefreshRequest::None;
        GetGraphicPoint(q);
        // The user may change the pick mode during the input; it is kept for the inputs that
        // follow.
        pickMode_ = q.pickMode;
        cur_ = {q.pointX, q.pointY};
        return drawing::Redraw.stopRequest <= 0;
    }
    // The toggles on buttons 18 and 19 and the sub-command pressed among 12..16.
    void showStates()
    {
        SetToolButtonState(tool::ClosePolyline, closeToggle_);
        SetToolButtonState(tool::Chain, curveToggle_);
        // The sub-command number is the tool code less 11, so sub_ 2 presses button 13 and
        // releases 12, 14, 15 and 16.
        for (int code = 12; code <= 16; ++code) SetToolButtonState(code, code == 11 + sub_ ? 1 : 0);
    }
    // A tool that only changed the view. False when the command must end.
    bool viewChange(const std::function<void()>& redrawOwn)
    {
        // Copied before the redraws below, so the later tests still see what the input asked for.
        const drawing::RefreshRequest mode = drawing::Redraw.refresh;
        if (mode != drawing::RefreshRequest::None) sheets::redraw::RefreshDrawing(sheets::Editor.picture);
        if (mode != drawing::RefreshRequest::None) {
            sheets::redraw::RedrawImageItems(sheets::Editor.picture);
            if (drawing::Redraw.stopRequest == 2) return false;
            // The unfinished figure is not in the file, so RedrawImageItems cannot restore it; the
            // loop passes its own drawing step for that.
            if (redrawOwn) redrawOwn();
        }
        if (mode == drawing::RefreshRequest::ZoomWindow || mode == drawing::RefreshRequest::DynamicZoom) toolsShown_ = false;
        return true;
    }
    PolygonPoint snapped(PolygonPoint p, const ImagePoints* drawing = nullptr)
    {
        // In the other pick modes the point is used exactly as it was given.
        if (pickMode_ != 2 && pickMode_ != 3) return p;
        const NearestImage r = FindNearestImagePoint(*file_, *geo_, p.x, p.y, pickMode_, 1.1e37f, drawing);
        return {r.x, r.y};
    }
    // With the back pen this erases, but only while pts_, lineType_ and width_ are still those of
    // the drawn figure. Callers therefore erase before they change any of them and draw again
    // afterwards.
    void drawPts(int32_t pen)
    {
        int32_t p = pen;
        drawing::DrawPolylineW(sheets::Editor.pictureContext(), World(pts_), 0, p, lineType_, width_);
        sheets::redraw::RefreshDrawing(sheets::Editor.picture);
    }
    void penDialog()
    {
        // The dialog works on copies, so when it is given up the current pen and width stay as
        // they were.
        int32_t pen = pen_;
        float width = width_;
        if (PickPenColor(3, width, pen)) {
            pen_ = pen;
            width_ = width;
            chosenPen_ = pen;
        }
    }
    void lineTypeDialog()
    {
        PickLineType(lineType_);
        chosenLineType_ = lineType_;
    }

    // End leaves the command. Switch returns to run(), which starts the loop named by sub_,
    // possibly the same one again.
    enum class Next { End, Switch };
    Next pointLoop();
    Next polylineLoop();
    Next circleLoop();
    Next threePointLoop();
    Next switchTo(int code);
    bool hatch(int16_t hatchMode);
    bool transform();
    void editLoop();
    bool addVertex(PolygonPoint p);
    void completeCurve();
    void endPolyline();
    void finishPolyline();
    bool construction(PolygonPoint p);

    InputMode inputMode_;
    state::PromptArray prompts_;
    std::unique_ptr<records::SheetItemFile> file_;
    // Either borrowed from the program state or pointing into ownGeo_, so it must not be deleted
    // through this pointer.
    basedll::BaseCls* geo_ = nullptr;
    std::unique_ptr<basedll::BaseCls> ownGeo_;
    // 1 points, 2 polyline, 3 circle by centre and radius, 4 circle through three points, 5 arc;
    // from_ is the sub-command left last.
    int sub_ = 2, from_ = 2;
    ImagePoints pts_;
    PolygonPoint cur_, prev_, centre_;
    int pickMode_ = 1;
    // pen_ draws and stores now. startPen_ is the one to return to after a curve or a transform,
    // because both change pen_ for a while.
    int32_t pen_ = 1, startPen_ = 1, chosenPen_ = 1;
    int16_t lineType_ = 1, chosenLineType_ = 1;
    float width_ = 0.1f;
    int closeToggle_ = 0, curveToggle_ = 0;
    bool toolsShown_ = false;
    // 1 moves the picked item by overwriting its record, 0 stores a copy as a new one.
    int16_t moveToggle_ = 0;
    // consKind_ is 0 for none, 1 parallel, 2 parallel limited in length, 3 perpendicular.
    // consStage_ is 0 while the reference segment is awaited and 1 while the end point is.
    // savedPick_ is the pick mode to restore, since picking a reference forces mode 3.
    int consKind_ = 0, consStage_ = 0, savedPick_ = 1;
    float refSeg_[4] = {0, 0, 0, 0};
    // Set by switchTo and used up by the next polylineLoop, which then starts from the points
    // already given.
    bool keepPoints_ = false;
};

void ImagesRun::run()
{
    // Closes the marked files that an earlier command may have left open, before this run opens
    // and marks its own.
    sheets::Editor.openFiles.closeMarked();
    closeToggle_ = 0;
    drawing::Redraw.stopRequest = 0;
    sheets::Editor.commandActive = true;
    prompts_ = shell::LoadFormPrompts("GRPGNRL", FirstPrompt, 13);
    drawing::CalcViewScale();
    // Only draw, delete, change and library have something to do here; view only and the unnamed modes end.
    if (inputMode_ != InputMode::Draw && inputMode_ != InputMode::Delete && inputMode_ != InputMode::Change &&
        inputMode_ != InputMode::Library)
        return;
    sheets::redraw::RedrawImageItems(sheets::Editor.picture);
    if (drawing::Redraw.stopRequest == 2) return;
    geo_ = state::Program.Geometry.get();
    // Without a shared geometry object the run makes its own and keeps it until it ends.
    if (!geo_) {
        ownGeo_ = basedll::CreateBaseCls();
        geo_ = ownGeo_.get();
    }
    openFile();
    pickMode_ = static_cast<int>(sheets::Editor.snap.pick);
    pen_ = drawing::AttributePen(drawing::AttrRow::Images, 2);
    startPen_ = chosenPen_ = pen_;
    width_ = ::drawing::Drawing.attributes[drawing::AttrRow::Images][3];
    // A width of 0 in the attribute row means that none was set, so items get 0.1.
    if (width_ == 0) width_ = 0.1f;
    lineType_ = drawing::AttributeLineType(drawing::AttrRow::Images);
    chosenLineType_ = lineType_;
    moveToggle_ = 0;
    if (inputMode_ == InputMode::Delete || inputMode_ == InputMode::Change) {
        editLoop();
        return;
    }
    sub_ = 2;
    curveToggle_ = 0;
    const drawing::WorldRect& v = ::drawing::SheetView.window.view;
    // The first input starts from the middle of the view: with x from 10 to 30 that is 20.
    cur_ = {v.xmin + (v.xmax - v.xmin) / 2, v.ymin + (v.ymax - v.ymin) / 2};
    for (;;) {
        toolsShown_ = false;
        Next n = Next::End;
        switch (sub_) {
        case 1: n = pointLoop(); break;
        case 2: n = polylineLoop(); break;
        case 3: n = circleLoop(); break;
        // Sub-commands 4 and 5 share one loop, which tells them apart by sub_.
        default: n = threePointLoop(); break;
        }
        if (n == Next::End) return;
    }
}

// Tools 12..16: the new sub-command; the points of a three-point figure carry over into a polyline.
ImagesRun::Next ImagesRun::switchTo(int code)
{
    from_ = sub_;
    sub_ = code - 11;
    cur_ = prev_;
    // With two points of an arc given, a press of the polyline tool goes on with these two as its
    // first vertices. Other switches drop the points.
    keepPoints_ = (from_ == 4 || from_ == 5) && sub_ == 2;
    if (!keepPoints_ && !(from_ == 3 && sub_ == 3)) pts_.clear();
    return Next::Switch;
}

bool ImagesRun::hatch(int16_t hatchMode)
{
    HatchCommand(hatchMode, 1, pen_);
    sheets::redraw::RefreshDrawing(sheets::Editor.picture);
    // The hatch command may have put up its own buttons, so the next ask() shows these again.
    toolsShown_ = false;
    // Tested before the scratch file is touched, because after a stop request that file must be
    // left alone.
    if (drawing::Redraw.stopRequest > 0) return false;
    const std::string path = HatchScratchPath(state::Project.Path);
    // No file means that the hatch made no marks, which is not an error; drawing goes on.
    if (!platform::FileExists(path)) return true;
    const std::vector<HatchScratchRecord> records = ReadHatchScratch(state::Project.Path);
    for (const HatchScratchRecord& r : records) {
        if (!r.live) continue;
        // The mode passed to this call decides how the records are read: a dot uses only X1, Y1,
        // while a line becomes a polyline of two points.
        if (hatchMode == 0) {
            StorePoint(*file_, r.x1, r.y1, style());
            int32_t p = pen_;
            drawing::DrawPointW(sheets::Editor.pictureContext(), width_, 0, p, lineType_, r.x1, r.y1);
        } else {
            const ImagePoints seg{{r.x1, r.y1}, {r.x2, r.y2}};
            StorePolyline(*file_, seg, style());
            int32_t p = pen_;
            drawing::DrawPolylineW(sheets::Editor.pictureContext(), World(seg), 0, p, lineType_, width_);
        }
    }
    sheets::redraw::RefreshDrawing(sheets::Editor.picture);
    // Deleted only after the items are stored, so that a later hatch that leaves no file cannot
    // bring the same marks in again.
    DeleteHatchScratch(state::Project.Path);
    return true;
}

ImagesRun::Next ImagesRun::pointLoop()
{
    pts_.clear();
    for (;;) {
        PointRequest q;
        if (!ask(q, 21, 0)) return Next::End;
        if (q.keyCode == 27) return Next::End;
        if (q.keyCode == 13) continue;
        if (q.toolCode == 0) {
            // Snapped before storing, so the item lies exactly on the found point and not where
            // the pointer was.
            cur_ = snapped(cur_);
            StorePoint(*file_, cur_.x, cur_.y, style());
            int32_t p = pen_;
            drawing::DrawPointW(sheets::Editor.pictureContext(), width_, 0, p, lineType_, cur_.x, cur_.y);
            sheets::redraw::RefreshDrawing(sheets::Editor.picture);
            continue;
        }
        const int t = q.toolCode;
        if (t >= tool::Point && t <= tool::ArcThreePoints) return switchTo(t);
        if (t == tool::Hatch) {
            // In library mode the button does nothing but put the point back.
            if (inputMode_ == InputMode::Draw && !hatch(0)) return Next::End;
            cur_ = prev_;
            continue;
        }
        if (t == tool::MoveOrCopy) {
            cur_ = prev_;
            // sub_ is unchanged, so Switch brings run() back into this same loop with the buttons
            // shown anew.
            return transform() ? Next::Switch : Next::End;
        }
        if (t == tool::PenAndSizes) {
            cur_ = prev_;
            penDialog();
            continue;
        }
        if (t == tool::LineType) {
            cur_ = prev_;
            lineTypeDialog();
            continue;
        }
        cur_ = prev_;
        if (!viewChange(nullptr)) return Next::End;
    }
}

bool ImagesRun::addVertex(PolygonPoint p)
{
    // The 70th vertex is accepted and the 71st refused with a message. This keeps StorePolyline
    // from having to drop points.
    if (static_cast<int>(pts_.size()) + 1 > MaxPolylinePoints) {
        ShowMessage(prompt(17));
        cur_ = prev_;
        return false;
    }
    pts_.push_back(p);
    cur_ = p;
    drawPts(pen_);
    return true;
}

// Smooths the points into a curve, stores it and leaves only its last point in pts_, from which a
// next curve can go on. Two points are stored as a straight line, and a single point stores
// nothing.
void ImagesRun::completeCurve()
{
    if (pts_.size() > 2) {
        // The trial polyline is erased before pen_ changes and before the points are replaced.
        drawPts(::drawing::SheetView.backPen);
        pen_ = startPen_;
        basedll::PointList t(200);
        for (std::size_t i = 0; i < pts_.size(); ++i) t.set(static_cast<int>(i) + 1, pts_[i].x, pts_[i].y);
        const PolygonPoint first = pts_.front();
        try {
            geo_->InterpolateLine(static_cast<int16_t>(pts_.size()), t, MaxPolylinePoints);
            // Cleared only after the smoothing has succeeded, so that an error leaves the given
            // points to be drawn and stored. On success the list holds exactly 70 points.
            pts_.clear();
            for (int i = 1; i <= MaxPolylinePoints; ++i) pts_.push_back({t(i, 1), t(i, 2)});
            // The given first point is put back, so the curve starts exactly where the user or the
            // curve before it left off.
            pts_.front() = first;
        } catch (const platform::RuntimeError&) {
            // A curve the smoothing cannot make stays the polyline it was drawn as.
        }
        drawPts(pen_);
        StorePolyline(*file_, pts_, style());
    } else if (pts_.size() == 2) {
        pen_ = startPen_;
        StorePolyline(*file_, pts_, style());
    }
    if (!pts_.empty()) pts_ = {pts_.back()};
}

void ImagesRun::finishPolyline()
{
    if (pts_.size() < 2) return;
    // Closing adds the first point again at the end: a triangle of 3 points is stored with 4. At
    // 70 points there is no room, so the message is shown and the polyline is stored open.
    if (closeToggle_ == 1) {
        if (static_cast<int>(pts_.size()) + 1 > MaxPolylinePoints) {
            ShowMessage(prompt(17));
            cur_ = prev_;
        } else {
            pts_.push_back(pts_.front());
            cur_ = pts_.front();
        }
    }
    if (curveToggle_ == 1) completeCurve();
    else StorePolyline(*file_, pts_, style());
}

// Ends the polyline for a tool rather than for a key. Unlike finishPolyline it ignores the close
// toggle, and it switches curve mode off once a curve has been completed.
void ImagesRun::endPolyline()
{
    if (pts_.size() >= 2) {
        if (curveToggle_ == 1) {
            completeCurve();
            curveToggle_ = 0;
            SetToolButtonState(tool::Chain, 0);
        } else {
            StorePolyline(*file_, pts_, style());
        }
    }
    pts_.clear();
}

// A point given while a construction waits. True when it was taken by the construction.
bool ImagesRun::construction(PolygonPoint p)
{
    if ((consKind_ == 1 || consKind_ == 2) && consStage_ == 0) {
        consStage_ = 1;
        // The unfinished polyline is searched too, so one of its own segments can serve as the
        // reference.
        const NearestImage r = FindNearestImagePoint(*file_, *geo_, p.x, p.y, 3, 1.1e30f, &pts_);
        for (int i = 0; i < 4; ++i) refSeg_[i] = r.seg[i];
        pickMode_ = savedPick_;
        // The next input starts from the last vertex, not from the spot where the reference was
        // picked.
        cur_ = pts_.empty() ? PolygonPoint{r.x, r.y} : pts_.back();
        return true;
    }
    if (consKind_ == 1 || consKind_ == 2) {
        const int noted = pickMode_;
        const int kind = consKind_;
        // Reset before any return below, so that one press of the tool serves for one vertex.
        consKind_ = consStage_ = 0;
        if (pts_.empty()) {
            addVertex(p);
            return true;
        }
        const PolygonPoint l1 = pts_.back();
        // A second point that gives the line through the last vertex the direction of the
        // reference. For a reference from (0, 0) to (10, 5) and a last vertex (3, 4) it is (13,
        // 9).
        const PolygonPoint l2{l1.x + (refSeg_[2] - refSeg_[0]), l1.y + (refSeg_[3] - refSeg_[1])};
        float fx = 0, fy = 0;
        int16_t k0 = 0;
        // Drops the given point onto that line. k0 is not tested, because the new vertex may lie
        // beyond either end of l1-l2.
        geo_->VertPointOnline(l1.x, l1.y, l2.x, l2.y, p.x, p.y, fx, fy, k0);
        cur_ = {fx, fy};
        if (kind == 1) {
            // When the user picks on lines, the new vertex is carried on to where the parallel
            // meets the nearest segment. Unless the intersection reports 1, the nearest point
            // found on that segment is used instead.
            if (noted == 3) {
                const NearestImage r = FindNearestImagePoint(*file_, *geo_, fx, fy, 3, 1.1e37f, &pts_);
                cur_ = {r.x, r.y};
                if (r.pass != 0) {
                    float ax = 0, ay = 0;
                    int16_t tc = 10;
                    geo_->InterSecAndInLine(l1.x, l1.y, l2.x, l2.y, r.seg[0], r.seg[1], r.seg[2], r.seg[3], ax, ay, tc);
                    if (tc == 1) cur_ = {ax, ay};
                }
            }
        } else {
            const double d = std::hypot(static_cast<double>(refSeg_[2]) - refSeg_[0], static_cast<double>(refSeg_[3]) - refSeg_[1]);
            const double lf = std::hypot(static_cast<double>(fx) - l1.x, static_cast<double>(fy) - l1.y);
            // Shortens the new segment to the length of the reference and never lengthens it: with
            // d = 5 and lf = 8 the offsets are scaled by 5/8. As d is above 0 here, lf is too, and
            // the division is defined.
            if (d != 0 && lf > d)
                cur_ = {static_cast<float>(l1.x + (fx - l1.x) * d / lf), static_cast<float>(l1.y + (fy - l1.y) * d / lf)};
        }
        addVertex(cur_);
        return true;
    }
    if (consKind_ == 3) {
        const NearestImage r = FindNearestImagePoint(*file_, *geo_, p.x, p.y, 3, 1.1e30f, &pts_);
        cur_ = {r.x, r.y};
        // With no vertex yet, the picked point itself stands in for the start of the
        // perpendicular.
        const PolygonPoint b = pts_.empty() ? cur_ : pts_.back();
        if (r.pass != 0) {
            float nx = 0, ny = 0;
            // The foot of the perpendicular from the last vertex replaces the picked point, unless
            // the call reports -1.
            if (geo_->NEARLINE2D(r.seg[0], r.seg[1], r.seg[2], r.seg[3], b.x, b.y, nx, ny) != -1) cur_ = {nx, ny};
        } else {
            cur_ = b;
        }
        pickMode_ = savedPick_;
        consKind_ = consStage_ = 0;
        addVertex(cur_);
        return true;
    }
    return false;
}

ImagesRun::Next ImagesRun::polylineLoop()
{
    // The flag is used up at once, so the next start of this loop begins with no points.
    if (!keepPoints_) pts_.clear();
    keepPoints_ = false;
    consKind_ = consStage_ = 0;
    if (!pts_.empty()) drawPts(pen_);
    for (;;) {
        // Curve points are drawn in pen 2 as a trial; completeCurve and the curve toggle go back
        // to startPen_.
        if (curveToggle_ == 1) pen_ = 2;
        // While a reference for a parallel is being picked, no line is drawn from the last vertex.
        // A perpendicular keeps that line, as its single pick also places the vertex.
        const int band = consKind_ != 0 && consStage_ == 0 && consKind_ != 3 ? 0 : (pts_.empty() ? 0 : 1);
        PointRequest q;
        if (!ask(q, 20, band)) return Next::End;
        // Escape stores the polyline and ends the command, while Enter stores it and waits for a
        // new one.
        if (q.keyCode == 27) {
            finishPolyline();
            return Next::End;
        }
        if (q.keyCode == 13) {
            finishPolyline();
            pts_.clear();
            continue;
        }
        const int t = q.toolCode;
        if (t == 0) {
            // A waiting construction gets the point first, unsnapped, because it does its own
            // search.
            if (consKind_ != 0 && construction(cur_)) continue;
            addVertex(snapped(cur_, &pts_));
            continue;
        }
        if (t >= tool::Point && t <= tool::ArcThreePoints) {
            cur_ = prev_;
            // Stores the unfinished polyline before the switch, which also means that pts_ is
            // empty when switchTo runs.
            endPolyline();
            if (t == tool::Polyline) {
                // The polyline loop again, with a new polyline.
                sub_ = 2;
                return Next::Switch;
            }
            return switchTo(t);
        }
        switch (t) {
        case tool::Undo:
            cur_ = prev_;
            if (!pts_.empty()) {
                // Erased before the vertex is removed, since drawPts knows only the points still
                // in the list.
                drawPts(::drawing::SheetView.backPen);
                pts_.pop_back();
                drawPts(pen_);
                if (!pts_.empty()) cur_ = pts_.back();
            }
            break;
        case tool::EndOrFollow:
            cur_ = prev_;
            endPolyline();
            break;
        case tool::ClosePolyline:
            closeToggle_ = closeToggle_ == 1 ? 0 : 1;
            SetToolButtonState(tool::ClosePolyline, closeToggle_);
            cur_ = prev_;
            break;
        case tool::Chain:
            cur_ = prev_;
            if (curveToggle_ == 0) {
                // Vertices given before curve mode are stored as a straight polyline, and the last
                // of them becomes the start of the curve.
                if (pts_.size() >= 2) {
                    StorePolyline(*file_, pts_, style());
                    pts_ = {pts_.back()};
                }
                curveToggle_ = 1;
            } else {
                // Switching off here does not smooth: the points stay in pts_ and go on as a plain
                // polyline.
                curveToggle_ = 0;
                pen_ = startPen_;
            }
            SetToolButtonState(tool::Chain, curveToggle_);
            break;
        case tool::PenAndSizes:
            drawPts(::drawing::SheetView.backPen);
            penDialog();
            cur_ = prev_;
            drawPts(pen_);
            if (!pts_.empty()) cur_ = pts_.back();
            break;
        case tool::LineType:
            if (!pts_.empty()) drawPts(::drawing::SheetView.backPen);
            lineTypeDialog();
            drawPts(pen_);
            cur_ = pts_.empty() ? prev_ : pts_.back();
            break;
        case tool::Hatch:
            cur_ = prev_;
            if (inputMode_ == InputMode::Draw) {
                if (!pts_.empty()) drawPts(::drawing::SheetView.backPen);
                // An unfinished polyline is given up, not stored, when a hatch starts.
                pts_.clear();
                if (!hatch(1)) return Next::End;
            }
            break;
        case tool::MoveOrCopy:
            cur_ = prev_;
            if (!pts_.empty()) drawPts(::drawing::SheetView.backPen);
            pts_.clear();
            return transform() ? Next::Switch : Next::End;
        case tool::Parallel:
        case tool::ParallelLimited:
            consKind_ = t == tool::Parallel ? 1 : 2;
            consStage_ = 0;
            savedPick_ = pickMode_;
            // A reference must be a segment, and of the two search modes only 3 reports one.
            pickMode_ = 3;
            cur_ = prev_;
            break;
        case tool::Perpendicular:
            consKind_ = 3;
            consStage_ = 0;
            savedPick_ = pickMode_;
            pickMode_ = 3;
            cur_ = prev_;
            break;
        default:
            cur_ = prev_;
            if (!viewChange([this] {
                    if (!pts_.empty()) drawPts(pen_);
                }))
                return Next::End;
            if (!pts_.empty()) cur_ = pts_.back();
            break;
        }
    }
}

ImagesRun::Next ImagesRun::circleLoop()
{
    // True only when this sub-command was left with its centre still in pts_; otherwise the centre
    // is asked for again.
    bool haveCentre = from_ == 3 && !pts_.empty();
    if (!haveCentre) pts_.clear();
    for (;;) {
        PointRequest q;
        if (!ask(q, 22, haveCentre ? 3 : 0)) return Next::End;
        if (q.keyCode == 27) return Next::End;
        if (q.keyCode == 13) continue;
        const int t = q.toolCode;
        if (t == 0) {
            const PolygonPoint p = snapped(cur_);
            cur_ = p;
            // The first point becomes the centre and the second fixes the radius; then the loop
            // waits for a new centre.
            if (!haveCentre) {
                centre_ = p;
                pts_ = {p};
                haveCentre = true;
                continue;
            }
            const float r = CircleRadius(centre_.x, centre_.y, p.x, p.y);
            int32_t pen = pen_;
            drawing::DrawCircleW(sheets::Editor.pictureContext(), 0, pen, lineType_, centre_.x, centre_.y, r, width_, 0);
            sheets::redraw::RefreshDrawing(sheets::Editor.picture);
            StoreCircle(*file_, 3, centre_.x, centre_.y, r, style());
            pts_.clear();
            haveCentre = false;
            continue;
        }
        if (t >= tool::Point && t <= tool::ArcThreePoints) {
            from_ = 3;
            if (t == tool::CircleCentreRadius) {
                cur_ = prev_;
                continue;   // the same loop, the centre kept
            }
            return switchTo(t);
        }
        switch (t) {
        case tool::Undo:
            cur_ = prev_;
            pts_.clear();
            haveCentre = false;
            break;
        case tool::LineType:
            lineTypeDialog();
            cur_ = haveCentre ? centre_ : prev_;
            break;
        case tool::PenAndSizes:
            cur_ = prev_;
            penDialog();
            break;
        case tool::MoveOrCopy:
            cur_ = prev_;
            pts_.clear();
            return transform() ? Next::Switch : Next::End;
        default:
            cur_ = prev_;
            if (!viewChange(nullptr)) return Next::End;
            if (haveCentre) cur_ = centre_;
            break;
        }
    }
}

ImagesRun::Next ImagesRun::threePointLoop()
{
    pts_.clear();
    const int status = sub_ == 4 ? 23 : 24;
    for (;;) {
        // The arc changes from band 1 to band 4 once two points are given; the circle stays with
        // 1.
        const int band = pts_.empty() ? 0 : (sub_ == 5 && pts_.size() >= 2 ? 4 : 1);
        PointRequest q;
        if (!ask(q, status, band)) return Next::End;
        if (q.keyCode == 27) return Next::End;
        if (q.keyCode == 13) continue;
        const int t = q.toolCode;
        if (t == 0) {
            const PolygonPoint p = snapped(cur_);
            cur_ = p;
            pts_.push_back(p);
            drawPts(pen_);
            if (pts_.size() < 3) continue;
            // The trial lines go before the finished figure is drawn. If the points give no
            // circle, as three on one line do, nothing is stored and the user starts over.
            drawPts(::drawing::SheetView.backPen);
            ArcValues arc;
            if (ThreePointArc(*geo_, pts_[0].x, pts_[0].y, pts_[1].x, pts_[1].y, pts_[2].x, pts_[2].y, arc)) {
                int32_t pen = pen_;
                if (sub_ == 4) {
                    drawing::DrawCircleW(sheets::Editor.pictureContext(), 0, pen, lineType_, arc.cx, arc.cy, arc.radius, width_, 0);
                    // Only centre and radius are stored; the three given points are not kept for a
                    // circle.
                    StoreCircle(*file_, 4, arc.cx, arc.cy, arc.radius, style());
                } else {
                    drawing::DrawArc3P(sheets::Editor.pictureContext(), width_, 0, pen, lineType_, arc.x[0], arc.y[0], arc.x[1], arc.y[1], arc.x[2], arc.y[2]);
                    StoreArc(*file_, arc, style());
                }
                sheets::redraw::RefreshDrawing(sheets::Editor.picture);
            }
            pts_.clear();
            continue;
        }
        if (t >= tool::Point && t <= tool::ArcThreePoints) {
            if (!pts_.empty()) drawPts(::drawing::SheetView.backPen);
            return switchTo(t);
        }
        switch (t) {
        case tool::Undo:
            cur_ = prev_;
            if (!pts_.empty()) {
                drawPts(::drawing::SheetView.backPen);
                pts_.pop_back();
                drawPts(pen_);
                if (!pts_.empty()) cur_ = pts_.back();
            }
            break;
        case tool::PenAndSizes:
            drawPts(::drawing::SheetView.backPen);
            penDialog();
            cur_ = prev_;
            drawPts(pen_);
            if (!pts_.empty()) cur_ = pts_.back();
            break;
        case tool::LineType:
            drawPts(::drawing::SheetView.backPen);
            lineTypeDialog();
            drawPts(pen_);
            cur_ = pts_.empty() ? prev_ : pts_.back();
            break;
        case tool::MoveOrCopy:
            cur_ = prev_;
            if (!pts_.empty()) drawPts(::drawing::SheetView.backPen);
            pts_.clear();
            return transform() ? Next::Switch : Next::End;
        default:
            cur_ = prev_;
            if (!viewChange([this] {
                    if (!pts_.empty()) drawPts(pen_);
                }))
                return Next::End;
            if (!pts_.empty()) cur_ = pts_.back();
            break;
        }
    }
}

// The transform sub-mode: pick an item, move or copy it with the polygon transform. False when the command ends.
bool ImagesRun::transform()
{
    toolsShown_ = false;
    const int savedPick = pickMode_;
    const int32_t savedChosenPen = chosenPen_;
    const int16_t savedChosenType = chosenLineType_;
    // Every way out passes through here, because picking and transforming borrow the pick mode,
    // pen and line type of the drawing loop that called.
    auto leave = [&](bool result) {
        pts_.clear();
        pen_ = startPen_;
        pickMode_ = savedPick;
        chosenPen_ = savedChosenPen;
        chosenLineType_ = savedChosenType;
        lineType_ = chosenLineType_;
        toolsShown_ = false;
        return result;
    };
    for (;;) {
        // Picking.
        pickMode_ = sheets::Editor.snap.pick == PointPick::NearestOnLine ? 3 : 2;
        lineType_ = 1;
        toolsShown_ = false;
        long record = 0;
        for (;;) {
            PointRequest q;
            if (!ask(q, 28, 0, "", "09,10,")) return leave(false);
            // Both keys end only the transform, and the drawing loop is started again.
            if (q.keyCode == 27 || q.keyCode == 13) return leave(true);
            if (q.toolCode == tool::LineType) {
                lineTypeDialog();
                continue;
            }
            if (q.toolCode != 0) {
                cur_ = prev_;
                if (!viewChange(nullptr)) return leave(false);
                continue;
            }
            const NearestImage r = FindNearestImagePoint(*file_, *geo_, cur_.x, cur_.y, pickMode_);
            // Without an item record there is nothing to transform, so the user is asked again.
            if (r.pass == 0 || r.record == 0) continue;
            cur_ = {r.x, r.y};
            record = r.record;
            break;
        }
        // Transforming the picked item, again and again until the transform is given up.
        for (;;) {
            // Read afresh in each round. After a move the next round starts from the moved item;
            // after a copy record still names the original, so each copy starts from that.
            file_->read(record);
            const sheets::records::SheetItemRecord item = records::SheetItem;
            pts_ = ItemPoints(*geo_, item);
            if (pts_.empty()) break;
            pen_ = item.pen;
            width_ = item.width;
            lineType_ = chosenLineType_ = item.lineType;
            // PolygonTransformCommand changes pts_ in place, so the old points are kept for
            // erasing a moved item.
            const ImagePoints saved = pts_;
            int16_t key = 0;
            PolygonTransformCommand(pts_, moveToggle_, key, pen_);
            if (drawing::Redraw.stopRequest > 0) return leave(false);
            // Escape in the transform goes back to picking another item, not out of the command.
            if (key == 27) break;
            const bool circle = item.subtype == 3 || item.subtype == 4, arc = item.subtype == 5;
            if (moveToggle_ == 1) {
                int32_t back = ::drawing::SheetView.backPen;
                drawing::DrawPolylineW(sheets::Editor.pictureContext(), World(saved), 0, back, lineType_, width_);
            }
            const long target = moveToggle_ == 1 ? record : 0;
            if (item.subtype == 1 || item.subtype == 2) {
                // A copied polyline takes the starting pen, while a moved one keeps its own.
                if (moveToggle_ == 0) pen_ = startPen_;
                drawPts(pen_);
                StorePolyline(*file_, pts_, style(), target);
            } else if (item.subtype == 6) {
                StorePoint(*file_, pts_[0].x, pts_[0].y, style(), target);
                int32_t p = pen_;
                drawing::DrawPointW(sheets::Editor.pictureContext(), width_, 0, p, lineType_, pts_[0].x, pts_[0].y);
            } else if (circle || arc) {
                // Erased in both cases, so no outline stays under the new figure.
                drawPts(pen_);
                drawPts(::drawing::SheetView.backPen);
                const std::size_t n = pts_.size();
                // Picks three outline points to rebuild the figure from. A circle has 41, and the
                // last repeats the first, so the 1st, 20th and 40th are used: 20.5 rounds to the
                // even 20. An arc of 10 points gives the 1st, 5th and 10th.
                const std::size_t mid = static_cast<std::size_t>(platform::RoundHalfEven(n / 2.0));
                const std::size_t last = circle ? n - 1 : n;
                ArcValues a;
                if (n >= 3 && mid >= 1 &&
                    ThreePointArc(*geo_, pts_[0].x, pts_[0].y, pts_[mid - 1].x, pts_[mid - 1].y, pts_[last - 1].x,
                                  pts_[last - 1].y, a)) {
                    int32_t p = pen_;
                    if (circle) {
                        // A rebuilt circle gets sub-kind 3, also when the picked item was a circle
                        // through three points.
                        StoreCircle(*file_, 3, a.cx, a.cy, a.radius, style(), target);
                        drawing::DrawCircleW(sheets::Editor.pictureContext(), 0, p, lineType_, a.cx, a.cy, a.radius, width_, 0);
                    } else {
                        StoreArc(*file_, a, style(), target);
                        drawing::DrawArc3P(sheets::Editor.pictureContext(), width_, 0, p, lineType_, a.x[0], a.y[0], a.x[1], a.y[1], a.x[2], a.y[2]);
                    }
                }
            }
            sheets::redraw::RefreshDrawing(sheets::Editor.picture);
        }
    }
}

void ImagesRun::editLoop()
{
    const bool del = inputMode_ == InputMode::Delete;
    const std::string tools = del ? "07,45," : "45,";
    for (;;) {
        pickMode_ = sheets::Editor.snap.pick == PointPick::NearestOnLine ? 3 : 2;
        long picked = 0;
        toolsShown_ = false;
        bool restart = false;
        while (!restart) {
            PointRequest q;
            if (!ask(q, del ? 25 : 26, 0, tools, "09,10,")) return;
            if (q.keyCode == 27) return;
            const int t = q.toolCode;
            if (t == 0) {
                const NearestImage r = FindNearestImagePoint(*file_, *geo_, cur_.x, cur_.y, pickMode_);
                if (r.pass == 0 || r.record == 0) continue;
                cur_ = {r.x, r.y};
                picked = r.record;
                // The search has left some other record in the buffer, so the picked one must be
                // loaded again.
                file_->read(picked);
                sheets::records::SheetItemRecord item = records::SheetItem;
                pen_ = item.pen;
                width_ = item.width;
                if (!del) lineType_ = chosenLineType_ = item.lineType;
                DrawItem(item, ::drawing::SheetView.backPen, item.lineType, item.width);
                if (del) {
                    // Only the live flag changes and the data stays in the file, which lets Undo
                    // bring the item back. picked remembers just the latest one.
                    file_->setLive(picked, false);
                    continue;
                }
                int32_t pen = pen_;
                float width = width_;
                if (PickPenColor(3, width, pen)) {
                    pen_ = pen;
                    width_ = width;
                    chosenPen_ = pen;
                    lineTypeDialog();
                } else {
                    // When the dialog is given up, the item's own attributes are taken back. The
                    // steps below then write them unchanged and draw the erased item again.
                    pen_ = item.pen;
                    width_ = item.width;
                    chosenLineType_ = item.lineType;
                }
                file_->read(picked);
                records::SheetItem.pen = pen_;
                records::SheetItem.lineType = chosenLineType_;
                records::SheetItem.width = width_;
                file_->write(picked);
                file_->read(picked);
                DrawItem(records::SheetItem, records::SheetItem.pen, records::SheetItem.lineType, records::SheetItem.width);
                continue;
            }
            if (t == tool::Undo && del) {
                // 0 means that nothing has been picked since the loop started; items begin at
                // record 2.
                if (picked >= 2) {
                    file_->setLive(picked, true);
                    file_->read(picked);
                    DrawItem(records::SheetItem, records::SheetItem.pen, records::SheetItem.lineType, records::SheetItem.width);
                }
                continue;
            }
            if (t == tool::DeleteAll && del) {
                // Closed before the question is asked, because PackOutImageItems opens and
                // replaces the same sheet file.
                file_.reset();
                int16_t answer = 0;
                ConfirmYesNo(answer);
                if (drawing::Redraw.stopRequest > 0) return;
                if (answer == 1) {
                    // A failed rewrite keeps every item: told as PackCurrentSheet tells it.
                    if (!PackOutImageItems()) ShowMessage(shell::PromptLine("GNRL", MessageNotPacked));
                    // The command ends after the rewrite, as record numbers held from before it
                    // may now name other items.
                    return;
                }
                openFile();
                // Leaves the inner loop so that picked is cleared, the pick mode set and the
                // buttons shown again.
                restart = true;
                continue;
            }
            // In change mode the same button gives one pen, width and line type to every live
            // image item.
            if (t == tool::DeleteAll) {
                int32_t pen = pen_;
                float width = width_;
                const bool ok = PickPenColor(3, width, pen);
                if (drawing::Redraw.stopRequest > 0) return;
                if (!ok) continue;
                pen_ = chosenPen_ = pen;
                width_ = width;
                lineTypeDialog();
                startPen_ = pen_;
                const long n = file_->recordCount();
                // Polylines come first, then points, then circles and arcs, so the later kinds are
                // redrawn on top where items cross.
                for (int pass = 1; pass <= 3; ++pass)
                    for (long rec = 2; rec <= n; ++rec) {
                        file_->read(rec);
                        // The copy keeps the old attributes for erasing, while the buffer takes
                        // the new ones for the write.
                        const sheets::records::SheetItemRecord it = records::SheetItem;
                        if (!it.isLive() || it.kind != sheets::records::KindImage) continue;
                        const bool take = pass == 1   ? (it.subtype == 1 || it.subtype == 2) && it.pointCount >= 1
                                          : pass == 2 ? it.subtype == 6
                                                      : it.subtype >= 3 && it.subtype <= 5;
                        if (!take) continue;
                        DrawItem(it, ::drawing::SheetView.backPen, it.lineType, it.width);
                        records::SheetItem.pen = chosenPen_;
                        records::SheetItem.lineType = chosenLineType_;
                        records::SheetItem.width = width_;
                        file_->write(rec);
                        DrawItem(records::SheetItem, startPen_, chosenLineType_, width_);
                    }
                continue;
            }
            if (t == tool::LineType) {
                lineTypeDialog();
                continue;
            }
            cur_ = prev_;
            if (!viewChange(nullptr)) return;
        }
    }
}

} // namespace

// The run is a local object, so its destructor closes the file and resets the input on every
// return from run().
void ImagesCommand(InputMode inputMode)
{
    ImagesRun run(inputMode);
    run.run();
}

// Builds the new file in memory from the records to keep, then replaces the sheet file in one
// step. Dead records of any kind go as well as image items. Records move up: if only record 3 of 5
// is dropped, 4 and 5 become 3 and 4, so no record number may be kept across this call.
bool PackOutImageItems()
{
    int no = 0, len = 0;
    std::string sheet = state::Project.SheetName, path;
    std::string bytes;
    {
        // The inner block ends the life of the open file, so it is closed before the same path is
        // written.
        const long n = sheets::records::OpenSheetFile(no, state::Project.Path, sheet, path, len);
        platform::ScopedFile f(no);
        for (long r = 1; r <= n; ++r) {
            const platform::Record rec = platform::GetRecord(no, r);
            // Record 1 is not an item, so it is copied as it stands without being decoded.
            if (r > 1) {
                const sheets::records::SheetItemRecord it = sheets::records::DecodeSheetItem(rec);
                if (!it.isLive() || it.kind == sheets::records::KindImage) continue;
            }
            bytes.append(reinterpret_cast<const char*>(rec.bytes().data()), rec.bytes().size());
        }
    }
    return platform::WriteFileAtomic(path, bytes);
}

} // namespace sheets
