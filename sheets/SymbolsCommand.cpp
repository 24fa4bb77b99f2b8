/*
 * Runs one interactive session for placing, changing or deleting symbol items on the current
 * sheet, with the input mode choosing the route. Drawing picks a symbol from a list, prepares its
 * image and drags that image with the cursor, writing an item per click; it can also place symbols
 * at hatch points or at even steps along a path. Changing and deleting pick the item nearest to a
 * click, wipe it from the picture, then rewrite its record or mark it not live. The steps share
 * the global SheetItem record, the cursor and two sets of symbol values, so these must be set
 * before an image is built or an item written. A failed point request, or a stop request where it
 * is tested, unwinds the loops and ends the session.
 */
#include "sheets/SymbolsCommand.h"

#include "drawing/AttributeRows.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/Primitives.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/Transforms.h"
#include "drawing/fonts/Symbols.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "sheets/CommandPattern.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/PointInput.h"
#include "sheets/GeneralCommands.h"
#include "sheets/HatchCommand.h"
#include "sheets/SymbolGeometry.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"

#include <algorithm>
#include <cmath>

namespace sheets {

std::vector<std::string> SymbolLibraryNames() { return LibraryNames(state::Program.SymbolsPath, "Sym", true); }

namespace {

using drawing::fonts::BuildSymbolImage;
using drawing::fonts::CheckSymbolHeader;
using drawing::fonts::DrawSymbolAt;
using drawing::fonts::DrawSymbolDefinition;
using drawing::fonts::DrawSymbolImage;
using drawing::fonts::PickSymbolFromList;
using sheets::redraw::RedrawSymbolItems;

// The six values of a symbol: pen, line type, angle, X scale, Y scale, line width.
struct SymbolValues {
    float pen = 1, lineType = 1, angle = 0, sx = 1, sy = 1, width = 0;
};

// Pens are held as floats beside the other symbol values; rounding to the nearest makes 2.9999 pen
// 3, where a plain cast would give 2.
int32_t PenOf(float v) { return static_cast<int32_t>(std::lround(v)); }

void RefreshPicture()
{
    if (drawing::DrawSurface* s = sheets::Editor.picture) s->refresh();
}

// One object serves one call of the command. It keeps the hatch step by reference, so that
// callable must outlive the run.
class SymbolsRun {
public:
    SymbolsRun(InputMode mode, const HatchStep& hatch) : mode_(mode), hatch_(hatch), cmd_(92, 20) {}
    void run();

private:
    // How a drag ended: cancelled, another symbol wanted, the whole command to stop, or the item
    // written. Placed occurs only outside Draw mode, because Draw goes on offering copies.
    enum class Drag { Esc, Tool69, End, Placed };
    // Empty means the picker came back with a blank name; the symbol and values chosen before then
    // still hold.
    enum class Choice { Esc, Empty, Chosen };

    // Middle of the visible window: xmin 100 and xmax 300 give 200.
    float centreX() const { return drawing::SheetView.window.view.xmin + (drawing::SheetView.window.view.xmax - drawing::SheetView.window.view.xmin) / 2; }
    float centreY() const { return drawing::SheetView.window.view.ymin + (drawing::SheetView.window.view.ymax - drawing::SheetView.window.view.ymin) / 2; }
    bool sheetEmpty() { return platform::Lof(cmd_.file().fileNo()) == 0; }
    void redrawOwn()
    {
        // The name goes into a throwaway local, so a redraw in the middle of a placement cannot
        // replace name_, the symbol being placed.
        std::string last;
        RedrawSymbolItems(sheets::Editor.picture, last);
    }
    // Passes a view tool on with the symbol redraw as callback. False means the command must end;
    // drag uses the again flag to start its step afresh.
    bool view(bool* again)
    {
        return cmd_.viewRequest([this] { redrawOwn(); }, again);
    }

    void placingLoop();
    Choice pick(int16_t& result);
    bool prepareImage(float x, float y);
    Drag drag(long rewrite);
    void writeItem(long rewrite, float x, float y);
    void drawPlaced(float x, float y, int16_t drawMode);
    bool angleFromTwoPoints(float& angle);
    Choice chooseWithinStep();
    bool hatchPlacement();
    bool pathPlacement(int pathMode);
    void popup();
    void pickingLoop();
    bool deleteAll(bool& ended);
    void restore();

    InputMode mode_;
    const HatchStep& hatch_;
    SheetCommand cmd_;
    std::vector<std::string> names_;
    std::string list_;
    int16_t position_ = 1;
    std::string name_;
    // work_ holds the values used for the image and the written item; params_ holds those to fall
    // back on when a step resets work_. pick writes angle and scales to both.
    SymbolValues params_, work_;
    int32_t marksPen_ = 1;
    // File number of the prepared image, filled in by BuildSymbolImage; 0 until then.
    int imageFile_ = 0;
    // The cursor pair is where the next point request starts, the image pair where the dragged
    // image is drawn. They are separate because a step may move one before the other.
    float cursorX_ = 0, cursorY_ = 0, imageX_ = 0, imageY_ = 0;
    float beforeX_ = 0, beforeY_ = 0;   // the cursor before the last point input
    bool ended_ = false;
    // Draw mode for restore to use when it puts a symbol back; set by drawPlaced and by the delete
    // and cancel branches of pickingLoop.
    int16_t lastDrawMode_ = 0;
    double first_ = 0, spacing_ = 0;    // path distances, stored times LengthUnitFactor

    // The picked item (editing).
    long pickedRecord_ = 0;
    // found_ says that pickedRecord_ may be restored; changed_ says that restore should write the
    // values in work_ instead of keeping the stored ones.
    bool found_ = false, changed_ = false;
    float oldX_ = 0, oldY_ = 0;
};

// Loads the names and starting values, then branches by mode. The values must be complete before
// any branch, since the picker and the image builder read them from work_.
void SymbolsRun::run()
{
    names_ = SymbolLibraryNames();
    for (const std::string& n : names_) list_ += n + '\x01';
    marksPen_ = PenOf(drawing::Drawing.attributes[drawing::AttrRow::Symbols][2]);
    // Delete skips this redraw, because popup redraws the symbols itself once single picking is
    // chosen. The other modes also get name_ from it, which pick later offers as the preset.
    if (mode_ != InputMode::Delete) {
        RedrawSymbolItems(sheets::Editor.picture, name_);
        name_ = platform::Trim(name_);
        if (drawing::Redraw.stopRequest == 2) return;
    }
    params_.pen = static_cast<float>(marksPen_);
    params_.lineType = 1;
    params_.width = drawing::Drawing.attributes[drawing::AttrRow::Symbols][3];
    // Both remembered scales must be nonzero to count. With 2 and 0, for example, the scales come
    // from the sheet attributes and the angle starts at 0.
    if (drawing::fonts::LastSymbolScaleX != 0 && drawing::fonts::LastSymbolScaleY != 0) {
        params_.sx = drawing::fonts::LastSymbolScaleX;
        params_.sy = drawing::fonts::LastSymbolScaleY;
        params_.angle = drawing::fonts::LastSymbolRotation;
    } else {
        params_.sx = drawing::Drawing.attributes[drawing::AttrRow::Symbols][8];
        params_.sy = drawing::Drawing.attributes[drawing::AttrRow::Symbols][9];
        params_.angle = 0;
    }
    work_ = params_;
    cursorX_ = imageX_ = centreX();
    cursorY_ = imageY_ = centreY();
    if (mode_ == InputMode::Draw) {
        placingLoop();
        return;
    }
    // With an empty item file there is nothing to change or delete. Draw has already returned
    // above, so a first symbol can still be placed.
    if (sheetEmpty()) return;
    if (mode_ == InputMode::Change) pickingLoop();
    else popup();
}

// Seeds the picker from work_ and stores the answer in both params_ and work_, so that they agree
// on angle and scales. Esc and a blank name return before anything is stored.
SymbolsRun::Choice SymbolsRun::pick(int16_t& result)
{
    float sx = work_.sx, sy = work_.sy, angle = work_.angle;
    result = 0;
    std::string chosen = name_;
    PickSymbolFromList(position_, static_cast<int16_t>(names_.size()), list_, chosen, result, sx, sy, angle);
    if (result == 27) return Choice::Esc;
    if (platform::Trim(chosen).empty()) return Choice::Empty;
    name_ = platform::Trim(chosen);
    params_.angle = work_.angle = angle;
    params_.sx = work_.sx = sx;
    params_.sy = work_.sy = sy;
    return Choice::Chosen;
}

// Builds the drag image from name_ and the scales and angle in work_, so it must run again after
// any of these change. True only when the builder reports 1.
bool SymbolsRun::prepareImage(float x, float y)
{
    int16_t result = 0;
    BuildSymbolImage(imageFile_, x, y, work_.sx, work_.sy, work_.angle, drawing::Drawing.drawScaleFactor, state::Project.Path, name_,
                     result);
    // A positive file number is registered even when the build did not succeed.
    if (imageFile_ > 0) sheets::Editor.openFiles.mark(imageFile_);
    return result == 1;
}

// Goes round from list to drag. A blank choice or an image that cannot be built reopens the list;
// after a drag only the request for another symbol does.
void SymbolsRun::placingLoop()
{
    if (names_.empty()) return;
    for (;;) {
        int16_t result = 0;
        const Choice c = pick(result);
        if (c == Choice::Esc) return;
        if (c == Choice::Empty) continue;
        if (!prepareImage(centreX(), centreY())) continue;
        ShowPrintLabel(cmd_.prompt(93) + name_);
        cursorX_ = imageX_ = centreX();
        cursorY_ = imageY_ = centreY();
        const Drag d = drag(0);
        if (d != Drag::Tool69) return;
    }
}

// Writes work_, name_ and the position as a symbol item. A positive rewrite number replaces that
// record; 0 appends a new one.
void SymbolsRun::writeItem(long rewrite, float x, float y)
{
    records::SheetItemFile& f = cmd_.file();
    // Reading the old record first keeps the fields that are not set below; a new item starts from
    // NewSheetItem instead.
    if (rewrite > 0) f.read(rewrite);
    else records::NewSheetItem();
    records::SheetItem.flag = '1';
    records::SheetItem.kind = sheets::records::KindSymbol;
    records::SheetItem.subtype = 1;
    records::SheetItem.pen = PenOf(work_.pen);
    records::SheetItem.width = work_.width;
    records::SheetItem.lineType = static_cast<int16_t>(std::lround(work_.lineType));
    // Slots 1 and 2 are the scales and slot 4 the angle; restore and pickingLoop read the same
    // slots, so a change here must be made there too.
    records::SheetItem.value[1] = work_.sx;
    records::SheetItem.value[2] = work_.sy;
    records::SheetItem.value[4] = work_.angle;
    records::SheetItem.x[1] = x;
    records::SheetItem.y[1] = y;
    records::SheetItem.name1 = name_;
    if (rewrite > 0) f.write(rewrite);
    else f.append();
}

// Draws the item just written. The header check must come first, as it supplies bx and by; if it
// fails, nothing is drawn and lastDrawMode_ stays as it was.
void SymbolsRun::drawPlaced(float x, float y, int16_t drawMode)
{
    std::string name = name_;
    float bx = 0, by = 0;
    if (!CheckSymbolHeader(state::Program.SymbolsPath, name, bx, by)) return;
    DrawSymbolAt(sheets::Editor.pictureContext(), 0, drawMode, PenOf(work_.pen), name, x, y, bx, by, drawing::Drawing.drawScaleFactor, work_.angle, work_.sx, work_.sy, 0);
    lastDrawMode_ = drawMode;
}

// Moves the image with the cursor until a click, a tool or Esc. A rewrite number above 0 sends the
// click to that existing record. The inner loop repeats for moves and placed copies; setting
// redrawn starts the outer step again.
SymbolsRun::Drag SymbolsRun::drag(long rewrite)
{
    const std::string tools = mode_ == InputMode::Change ? "20,25," : "30,31,32,69,";
    for (;;) {   // step 1: the tools and status lines (each ask shows them)
        bool redrawn = false;
        while (!redrawn) {
            DrawSymbolImage(sheets::Editor.picture, imageFile_, imageX_, imageY_, 1, PenOf(work_.pen), 0);
            auto q = PointRequest::at(cursorX_, cursorY_).followMoves();
            beforeX_ = cursorX_;
            beforeY_ = cursorY_;
            const bool go = cmd_.ask(q, tools, cmd_.prompt(96));
            // Same arguments as the call before the request. The image position may change only
            // after this line, or the two calls would draw at different places.
            DrawSymbolImage(sheets::Editor.picture, imageFile_, imageX_, imageY_, 1, PenOf(work_.pen), 0);
            if (!go) return Drag::End;
            cursorX_ = imageX_ = q.pointX;
            cursorY_ = imageY_ = q.pointY;
            if (q.keyCode == 27) return Drag::Esc;
            if (q.toolCode == 0 && q.result == 0) continue;   // the pointer moved
            if (q.toolCode == 0) {
                writeItem(rewrite, q.pointX, q.pointY);
                drawPlaced(q.pointX, q.pointY, 0);
                // Only Draw goes on from here: in a view 400 wide and 300 high, the next copy is
                // offered 4 further in x and 3 further in y.
                if (mode_ != InputMode::Draw) return Drag::Placed;
                // The next copy is offered beside the one just placed.
                cursorX_ += 0.01f * (drawing::SheetView.window.view.xmax - drawing::SheetView.window.view.xmin);
                cursorY_ += 0.01f * (drawing::SheetView.window.view.ymax - drawing::SheetView.window.view.ymin);
                imageX_ = cursorX_;
                imageY_ = cursorY_;
                continue;
            }
            if (q.toolCode == tool::OtherSymbol) return Drag::Tool69;
            if (q.toolCode == tool::Hatch && mode_ == InputMode::Draw) {
                if (!hatchPlacement()) return Drag::End;
                redrawn = true;
                continue;
            }
            // Two points set the angle, then the picker opens with it. Cancelling the points keeps
            // the old angle and resumes the drag, while Esc in the picker ends the command.
            if (q.toolCode == tool::Rotate) {
                float angle = params_.angle;
                if (angleFromTwoPoints(angle)) {
                    params_.angle = angle;
                    work_.angle = angle;
                    if (chooseWithinStep() == Choice::Esc) return Drag::End;
                }
                // angleFromTwoPoints returns false both for Esc and for a failed request; ended_
                // tells them apart.
                if (ended_) return Drag::End;
                work_ = params_;
                imageX_ = cursorX_;
                imageY_ = cursorY_;
                redrawn = true;
                continue;
            }
            if ((q.toolCode == tool::SymbolsAlongPath || q.toolCode == tool::MarksAlongPath) && mode_ == InputMode::Draw) {
                // Codes 31 and 32 become path modes 1 and 2; mode 1 writes symbol items, the other
                // only draws markers.
                if (!pathPlacement(q.toolCode - 30)) return Drag::End;
                imageX_ = cursorX_;
                imageY_ = cursorY_;
                redrawn = true;
                continue;
            }
            bool again = false;
            if (!view(&again)) return Drag::End;
            if (again) redrawn = true;
        }
    }
}

// Collects two points and turns them into an angle. The argument is written only on success, so
// after Esc the caller still has its old value.
bool SymbolsRun::angleFromTwoPoints(float& angle)
{
    std::vector<PathPoint> pts;
    for (;;) {
        auto q = PointRequest::at(cursorX_, cursorY_);
        if (!pts.empty()) q.bandFrom(LineBand, pts[0]);
        if (!cmd_.ask(q, "07,", cmd_.prompt(102))) {
            ended_ = true;
            return false;
        }
        if (q.keyCode == 27) return false;
        // Undo drops the first point and puts the cursor back on it, so the step starts again from
        // there.
        if (q.toolCode == tool::Undo) {
            if (!pts.empty()) {
                cursorX_ = static_cast<float>(pts[0].x);
                cursorY_ = static_cast<float>(pts[0].y);
            }
            pts.clear();
            continue;
        }
        if (q.toolCode != 0) continue;   // the angle step takes no view commands
        cursorX_ = q.pointX;
        cursorY_ = q.pointY;
        pts.push_back({q.pointX, q.pointY});
        if (pts.size() == 2) {
            angle = SymbolAngleFromTwoPoints(static_cast<float>(pts[0].x), static_cast<float>(pts[0].y),
                                             static_cast<float>(pts[1].x), static_cast<float>(pts[1].y));
            ShowStatusLines("", "");
            return true;
        }
    }
}

// Reopens the picker during a drag or pick. Values are first copied both ways: pen, line type and
// width from work_, angle and scales from params_, because pick reads its presets from work_.
SymbolsRun::Choice SymbolsRun::chooseWithinStep()
{
    params_.pen = work_.pen;
    params_.lineType = work_.lineType;
    params_.width = work_.width;
    work_.angle = params_.angle;
    work_.sx = params_.sx;
    work_.sy = params_.sy;
    int16_t result = 0;
    const Choice c = pick(result);
    if (c != Choice::Chosen) return c;
    work_.pen = params_.pen;
    work_.lineType = params_.lineType;
    work_.width = params_.width;
    // The click on the tool moved the cursor, so it goes back to where it was before that request.
    // This and the new image happen only after a real choice.
    cursorX_ = beforeX_;
    cursorY_ = beforeY_;
    prepareImage(centreX(), centreY());
    return c;
}

// Lets the hatch step run, then places one symbol at the first point of each live scratch record.
// Without a scratch file nothing is placed and the drag resumes; only a stop request gives false.
bool SymbolsRun::hatchPlacement()
{
    hatch_(0, 1, marksPen_);
    RefreshPicture();
    if (drawing::Redraw.stopRequest > 0) return false;
    const std::string stm = HatchScratchPath(state::Project.Path);
    if (!platform::FileExists(stm)) return true;
    const std::vector<HatchScratchRecord> points = ReadHatchScratch(state::Project.Path);
    for (const HatchScratchRecord& r : points) {
        if (!r.live) continue;
        writeItem(0, r.x1, r.y1);
        drawPlaced(r.x1, r.y1, 1);
    }
    // The records are already in memory, so the scratch file can go; left behind, its points could
    // be placed again by a later call.
    if (!points.empty()) DeleteHatchScratch(state::Project.Path);
    return true;
}

// Asks for distances, then a path, then places symbols or markers along it, and repeats until the
// distances are not accepted. True returns to the drag, false ends the command.
bool SymbolsRun::pathPlacement(int pathMode)
{
    // A factor of 0 counts as 1, which keeps the division in shown valid.
    const float unit = state::Project.LengthUnitFactor != 0 ? state::Project.LengthUnitFactor : 1.0f;
    const int32_t lineType = static_cast<int16_t>(std::lround(work_.lineType));
    for (;;) {   // 1: a new path
        cursorX_ = centreX();
        cursorY_ = centreY();
        int16_t drawMode = 0;
        for (;;) {   // 2: the distances
            int16_t accepted = 0, count = 2;
            state::PromptArray labels(3), texts(3), templates(3), extra(3);
            std::vector<float> values(3);
            labels[1] = cmd_.prompt(99);
            labels[2] = cmd_.prompt(100);
            // Turns a stored distance into the entry unit, rounded to two decimals: 123.8 with a
            // factor of 100 gives 1.238, then 1.24. Zero and negative values are not rounded.
            auto shown = [unit](double v) {
                v /= unit;
                return static_cast<float>(v > 0 ? std::floor((v + 0.005) * 100) / 100 : v);
            };
            values[1] = shown(first_);
            values[2] = shown(spacing_);
            templates[1] = "1,07.2,@1:01,@2:9999999";
            templates[2] = "1,07.2,@1:.001,@2:9999999";
            FieldInput(accepted, count, labels, values, texts, templates, extra);
            if (accepted != 1) return true;
            // Kept in members, so the next path and the next use of the tool in this run offer the
            // same distances again.
            first_ = static_cast<double>(values[1]) * unit;
            spacing_ = static_cast<double>(values[2]) * unit;
            if (drawing::Redraw.stopRequest > 0) return false;
            // A spacing of zero cannot divide a path, so the fields are asked again.
            if (spacing_ != 0) break;
        }
        std::vector<PathPoint> path;
        int32_t pen = marksPen_;
        const float width = drawing::Drawing.attributes[drawing::AttrRow::Symbols][3];
        // Draws the whole path in the given pen; the callers pass the background pen to wipe it.
        // Fewer than two points make no line.
        auto drawPath = [&](int32_t p) {
            if (path.size() < 2) return;
            std::vector<drawing::PointW> pts;
            for (const PathPoint& q : path) pts.push_back({q.x, q.y});
            drawing::DrawPolylineW(sheets::Editor.pictureContext(), pts, 0, p, static_cast<int16_t>(lineType), width);
        };
        bool restart = false, finish = false;
        while (!restart && !finish) {
            auto q = PointRequest::at(cursorX_, cursorY_);
            if (!path.empty()) q.bandFrom(LineBand, path.back());
            const float keptX = cursorX_, keptY = cursorY_;
            if (!cmd_.ask(q, "07,31,32,", cmd_.prompt(101))) return false;
            if (q.toolCode == 0 && q.keyCode == 13) {
                finish = true;
                break;
            }
            if (q.keyCode == 27) {
                int32_t back = drawing::SheetView.backPen;
                drawPath(back);
                return true;
            }
            if (q.toolCode == 0) {
                cursorX_ = q.pointX;
                cursorY_ = q.pointY;
                // A path holds at most ten points; further clicks only move the cursor.
                if (path.size() >= 10) continue;
                path.push_back({q.pointX, q.pointY});
                drawPath(pen);
                continue;
            }
            if (q.toolCode == tool::SymbolsAlongPath || q.toolCode == tool::MarksAlongPath) {
                // Choosing a path tool during the path switches the mode, wipes the points drawn
                // so far and goes back to the distances.
                pathMode = q.toolCode - 30;
                int32_t back = drawing::SheetView.backPen;
                drawPath(back);
                restart = true;
                break;
            }
            if (q.toolCode == tool::Undo) {
                if (path.empty()) continue;
                int32_t back = drawing::SheetView.backPen;
                // The full path is wiped before its last point is removed; the other way round,
                // the last segment would stay in the picture.
                drawPath(back);
                path.pop_back();
                drawPath(pen);
                if (!path.empty()) {
                    cursorX_ = static_cast<float>(path.back().x);
                    cursorY_ = static_cast<float>(path.back().y);
                }
                continue;
            }
            cursorX_ = keptX;
            cursorY_ = keptY;
            bool again = false;
            if (!cmd_.viewRequest([&] {
                    redrawOwn();
                    // redrawOwn brings back only the stored symbols, so the unfinished path has to
                    // be drawn again here.
                    drawPath(pen);
                }, &again))
                return false;
        }
        if (restart) continue;
        int32_t back = drawing::SheetView.backPen;
        drawPath(back);
        if (spacing_ == 0 || path.empty()) continue;
        // Both distances are passed times 100: an entered 2.5 with a unit factor of 1 arrives as
        // 250.
        const PathDivision division = DividePath(path, 100.0 * first_, 100.0 * spacing_);
        // No places, or more than 32764, returns to the drag with nothing placed; a negative count
        // asks for the distances again.
        if (division.count == 0 || division.count > 32764) return true;
        if (division.count < 0) continue;
        for (const PathPoint& p : division.places) {
            const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
            cursorX_ = x;
            cursorY_ = y;
            if (pathMode == 1) {
                writeItem(0, x, y);
                std::string name = name_;
                float bx = 0, by = 0;
                if (CheckSymbolHeader(state::Program.SymbolsPath, name, bx, by)) {
                    DrawSymbolAt(sheets::Editor.pictureContext(), 0, drawMode, PenOf(work_.pen), name, x, y, bx, by, drawing::Drawing.drawScaleFactor, work_.angle,
                                 work_.sx, work_.sy, 0);
                    // The first symbol of a path is drawn with mode 0 and those after it with mode
                    // 1. The markers below use the same variable, so in marker mode it stays 0.
                    drawMode = 1;
                }
            }
            int32_t markPen = marksPen_;
            float markWidth = 1;
            drawing::DrawPointMarker(sheets::Editor.picture, drawing::WorldToScreenX(x), drawing::WorldToScreenY(y), drawMode,
                                 static_cast<int16_t>(lineType), markPen, markWidth, 1, 0);
            RefreshPicture();
        }
    }
}

// Entry to deleting: option 1 removes all symbols after a question, option 2, the preset, picks
// them singly. A label beyond the end of the prompt list is left blank.
void SymbolsRun::popup()
{
    for (;;) {
        std::vector<std::string> options(3);
        const state::PromptArray& g = state::Prompts.Graphics;
        options[1] = g.size() > 19 ? g[19] : std::string();
        options[2] = g.size() > 20 ? g[20] : std::string();
        int16_t result = 0, index = 2;
        PickFromPopupList(result, index, 2, options, cmd_.prompt(94));
        if (result == 27) return;
        if (index == 1) {
            bool ended = false;
            deleteAll(ended);
            return;
        }
        if (index == 2) {
            // run did no redraw in Delete mode, so the symbols are drawn now, before the user has
            // to click on them.
            redrawOwn();
            if (drawing::Redraw.stopRequest == 2) return;
            pickingLoop();
            return;
        }
        if (sheetEmpty()) return;
    }
}

// Returns true once the sheet is packed. ended is also set for a stop request, while the answer no
// leaves both false and lets picking go on.
bool SymbolsRun::deleteAll(bool& ended)
{
    int16_t answer = 0;
    ConfirmYesNo(answer);
    if (drawing::Redraw.stopRequest > 0) {
        ended = true;
        return false;
    }
    if (answer != 1) return false;
    // The item file is closed before packing, so the run must not use it afterwards; both callers
    // leave at once.
    cmd_.file().close();
    PackCurrentSheet(sheets::records::KindSymbol);
    ended = true;
    return true;
}

// Brings back the item picked last, live again at its stored position, and draws it. Without a
// picked item it does nothing.
void SymbolsRun::restore()
{
    if (!found_ || pickedRecord_ == 0) return;
    records::SheetItemFile& f = cmd_.file();
    f.read(pickedRecord_);
    records::SheetItem.kind = sheets::records::KindSymbol;
    records::SheetItem.subtype = 1;
    records::SheetItem.flag = '1';
    if (changed_) {
        records::SheetItem.pen = PenOf(work_.pen);
        records::SheetItem.lineType = static_cast<int16_t>(std::lround(work_.lineType));
        records::SheetItem.width = work_.width;
        records::SheetItem.value[4] = work_.angle;
        records::SheetItem.value[1] = work_.sx;
        records::SheetItem.value[2] = work_.sy;
    }
    f.write(pickedRecord_);
    f.read(pickedRecord_);
    imageX_ = records::SheetItem.x[1];
    imageY_ = records::SheetItem.y[1];
    std::string name = platform::Trim(records::SheetItem.name1);
    if (!changed_) {
        work_.angle = records::SheetItem.value[4];
        work_.sx = records::SheetItem.value[1];
        work_.sy = records::SheetItem.value[2];
    }
    float bx = 0, by = 0;
    if (CheckSymbolHeader(state::Program.SymbolsPath, name, bx, by))
        DrawSymbolAt(sheets::Editor.pictureContext(), 0, lastDrawMode_, records::SheetItem.pen, name, imageX_, imageY_, bx, by, drawing::Drawing.drawScaleFactor, work_.angle,
                     work_.sx, work_.sy, 0);
    RefreshPicture();
}

// Picks items by clicks. Delete stays in the inner loop, so Undo can restore the latest item but
// not earlier ones; Change handles one item, then starts over with the picked state cleared.
void SymbolsRun::pickingLoop()
{
    const std::string tools = mode_ == InputMode::Delete ? "07,45," : "07,69,";
    const std::string line1 = mode_ == InputMode::Delete ? cmd_.prompt(97) : mode_ == InputMode::Change ? cmd_.prompt(98) : std::string();
    for (;;) {   // 1: start over
        pickedRecord_ = 0;
        found_ = false;
        changed_ = false;
        bool startOver = false;
        while (!startOver) {
            const float rememberedX = cursorX_, rememberedY = cursorY_;
            auto q = PointRequest::at(cursorX_, cursorY_);
            beforeX_ = cursorX_;
            beforeY_ = cursorY_;
            if (!cmd_.ask(q, tools, line1)) return;
            if (q.keyCode == 27) return;
            if (q.toolCode == tool::Undo) {
                restore();
                continue;
            }
            if (q.toolCode == tool::OtherSymbol) {
                if (chooseWithinStep() == Choice::Esc) return;
                changed_ = true;
                continue;
            }
            if (q.toolCode == tool::DeleteAll && mode_ == InputMode::Delete) {
                bool ended = false;
                const bool done = deleteAll(ended);
                if (done || ended) return;
                startOver = true;
                continue;
            }
            if (q.toolCode != 0) {
                cursorX_ = rememberedX;
                cursorY_ = rememberedY;
                bool again = false;
                if (!view(&again)) return;
                continue;
            }
            // Pick: the nearest live symbol item anywhere on the sheet; of equal distances the lower record.
            records::SheetItemFile& f = cmd_.file();
            const long bestRecord = f.nearestItem(sheets::records::KindSymbol, 1, q.pointX, q.pointY);
            // Zero means no item was found, so the click has no effect.
            if (bestRecord == 0) continue;
            f.read(bestRecord);
            pickedRecord_ = bestRecord;
            found_ = true;
            oldX_ = cursorX_ = imageX_ = records::SheetItem.x[1];
            oldY_ = cursorY_ = imageY_ = records::SheetItem.y[1];
            std::string name = platform::Trim(records::SheetItem.name1);
            float bx = 0, by = 0;
            const bool header = CheckSymbolHeader(state::Program.SymbolsPath, name, bx, by);
            // Starts from the current values and takes the record's own only if it is live and its
            // header passes.
            SymbolValues item = work_;
            if (records::SheetItem.isLive() && header) {
                item.pen = static_cast<float>(records::SheetItem.pen);
                item.lineType = records::SheetItem.lineType;
                item.width = records::SheetItem.width;
                item.angle = records::SheetItem.value[4];
                item.sx = records::SheetItem.value[1];
                item.sy = records::SheetItem.value[2];
            }
            name_ = name;
            if (header) {
                // Drawing with the item's own values in the background pen wipes it; other scales
                // or another angle would miss the old lines.
                DrawSymbolAt(sheets::Editor.pictureContext(), 1, 0, drawing::SheetView.backPen, name, oldX_, oldY_, bx, by, drawing::Drawing.drawScaleFactor, item.angle, item.sx,
                             item.sy, 0);
                RefreshPicture();
            }
            work_ = params_;
            // In Change the item's own values become the starting values, so the picker opens with
            // its present angle and scales.
            if (mode_ == InputMode::Change) {
                work_.pen = item.pen;
                work_.lineType = item.lineType;
                work_.angle = item.angle;
                work_.sx = item.sx;
                work_.sy = item.sy;
                params_ = work_;
            }
            if (mode_ == InputMode::Delete) {
                // The record stays in the file and is only marked not live, which is what lets
                // restore bring it back.
                f.setLive(bestRecord, false);
                lastDrawMode_ = 0;
                continue;
            }
            // Take the item up: new values in the picker, then it follows the cursor to its new place.
            params_.angle = work_.angle;
            params_.sx = work_.sx;
            params_.sy = work_.sy;
            if (chooseWithinStep() == Choice::Esc || drawing::Redraw.stopRequest > 0) return;
            changed_ = true;
            prepareImage(oldX_, oldY_);
            cursorX_ = imageX_ = oldX_;
            cursorY_ = imageY_ = oldY_;
            const Drag d = drag(bestRecord);
            if (d == Drag::End) return;
            // A cancelled drag has written nothing, so the record still has its old position.
            // restore puts the item back there, with the values from the picker because changed_
            // is set.
            if (d == Drag::Esc) {
                if (drawing::Redraw.stopRequest > 0) return;
                imageX_ = oldX_;
                imageY_ = oldY_;
                lastDrawMode_ = 1;
                restore();
            }
            startOver = true;
        }
    }
}

} // namespace

// The run works on its own copy of the mode, so the caller's variable is not altered.
void SymbolsCommand(InputMode& inputMode, const HatchStep& hatch)
{
    SymbolsRun run(inputMode, hatch);
    run.run();
}

} // namespace sheets
