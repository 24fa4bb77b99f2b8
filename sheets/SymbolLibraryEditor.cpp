// The symbol library editor (General / Symbols in input mode Library): choose an operation (draw, delete, change),
// open a symbol by name, give its frame, draw points, polylines, circles and arcs and texts into it, delete or
// change its elements, and set its base point from two axis lines. Every element is written at once.
#include "sheets/SymbolsCommand.h"

#include "drawing/AttributeRows.h"
#include "drawing/DisplayList.h"
#include "sheets/records/SheetFiles.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/Primitives.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/Transforms.h"
#include "drawing/fonts/Symbols.h"
#include "drawing/fonts/VectorText.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Prompts.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/PointInput.h"
#include "sheets/SymbolGeometry.h"
#include "sheets/View.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"

#include <algorithm>
#include <cmath>

namespace sheets {

namespace {

using drawing::fonts::BuildSymbolImage;
using drawing::fonts::CheckSymbolHeader;
using drawing::fonts::DrawSymbolAt;
using drawing::fonts::DrawSymbolDefinition;
using drawing::fonts::DrawSymbolImage;
using drawing::fonts::PickSymbolFromList;
using sheets::redraw::RedrawSymbolItems;

using drawing::fonts::SymbolElement;

// Attribute rows hold pen numbers as floats. Rounding keeps 2.9999 as pen 3, where a plain cast
// would cut it to 2.
int32_t PenOf(float v) { return static_cast<int32_t>(std::lround(v)); }

void RefreshPicture()
{
    if (drawing::DrawSurface* s = sheets::Editor.picture) s->refresh();
}

// The nearest of the points offered to it from a place: the point, its distance and the record it belongs to
// (the first of equal ones wins).
struct NearestPoint {
    // Starts at the asking place itself with record 0. If nothing is offered, the caller gets its
    // own point back, and record 0 tells it that no element was found.
    NearestPoint(float fromX, float fromY) : fx(fromX), fy(fromY), x(fromX), y(fromY) {}
    void consider(long record, float px, float py)
    {
        const double d = std::hypot(static_cast<double>(px) - fx, static_cast<double>(py) - fy);
        if (d < best) {
            best = d;
            this->record = record;
            x = px;
            y = py;
        }
    }
    float fx, fy;
    double best = 1.1e37;
    long record = 0;
    float x, y;
};

// The points a pick lands on: every vertex of a polyline, a circle's centre, an arc's centre and, unless the arc
// was drawn from its centre, its three points.
void OfferElementPoints(const SymbolElement& e, long record, NearestPoint& near)
{
    // Coordinates are read from index 1 on. Texts, kind 4, offer nothing here; textTool finds them
    // by their insertion point with a search of its own.
    if (e.kind == 1) {
        for (int i = 1; i <= e.points(); ++i) near.consider(record, e.x[i], e.y[i]);
    } else if (e.kind == 2) {
        near.consider(record, e.x[1], e.y[1]);
    } else if (e.kind == 3) {
        near.consider(record, e.x[4], e.y[4]);
        // Sub-kind 3 is the circle drawn by centre and radius. drawLoop fills only its centre and
        // x[5], so indexes 1 to 3 hold no picked points and must not attract a pick.
        if (e.subKind != 3)
            for (int i = 1; i <= 3; ++i) near.consider(record, e.x[i], e.y[i]);
    }
}

// Runs one editing session on one open symbol file at a time. run picks the operation,
// chooseAndWork picks the symbol and opens it, and the step methods then read and write records
// through file_ while the user works. Pen, line type, width, cursor and snap mode are shared by
// the steps, so a choice made in one carries over into the next. No document is held in memory:
// apart from frame_, elements are read back from the file whenever they are needed.
class LibraryEditor {
public:
    explicit LibraryEditor(InputMode& mode) : mode_(mode) {}
    // Also closes a symbol left open when a step ended with Step::End, since those paths return
    // without closeSymbol. Exceptions are swallowed because a destructor must not let them out,
    // and the text scale is restored after the try block so that a failed close cannot prevent it.
    ~LibraryEditor()
    {
        try {
            sheets::Editor.openFiles.closeMarked();
            ResetGraphicInput();
        } catch (...) {
        }
        drawing::Drawing.textSizeFactor = keptTextScale_;
    }
    void run();

private:
    // Back returns to the level above, such as the choice of a symbol. End is passed up through
    // chooseAndWork to run and leaves the editor altogether.
    enum class Step { Back, End };

    // Prompts are numbered from 1. A number outside the loaded list gives an empty text, so a
    // short prompt list costs a caption and not an invalid access.
    std::string P(int k) const
    {
        return k >= 1 && k < static_cast<int>(p_.size()) ? p_[static_cast<std::size_t>(k)] : std::string();
    }
    // One graphic input with its tool buttons and status line. The refresh request is cleared
    // first, so that a later viewRefresh acts only on what came up during this input. False means
    // that a stop was requested, and the callers turn it into Step::End.
    bool ask(PointRequest& q, const std::string& tools, const std::string& line1)
    {
        ShowToolButtons(tools);
        ShowStatusLines(line1, "");
        drawing::Redraw.refresh = drawing::RefreshRequest::None;
        GetGraphicPoint(q);
        return drawing::Redraw.stopRequest <= 0;
    }
    // The sheet is redrawn first and the symbol after it, because the symbol is not part of the
    // sheet and would be missing from the fresh picture. The name goes in as a copy, so the call
    // cannot change name_.
    void viewRefresh()
    {
        const drawing::RefreshRequest m = drawing::Redraw.refresh;
        if (m != drawing::RefreshRequest::None) sheets::redraw::RefreshDrawing(sheets::Editor.picture);
        if (m != drawing::RefreshRequest::None) {
            std::string n = name_;
            DrawSymbolDefinition(sheets::Editor.picture, n);
        }
    }

    bool chooseAndWork(InputMode op);
    bool open(const std::string& name);
    void closeSymbol();
    void viewToFrame();
    Step frameStep(bool& haveFrame);
    Step drawLoop();
    Step basePointStep();
    Step elementLoop(InputMode op);
    Step textTool(InputMode op);
    long store(SymbolElement e, long record = 0);
    void drawElement(const SymbolElement& e, int32_t penOverride = 0);
    void snap(int mode, float& x, float& y);
    bool placeText(std::string& text, long rewrite, int16_t& circled, float& cw, float& ch, float& angle,
                   float& slant, Step& step);
    bool textAttributes(float& cw, float& ch, float& angle, float& slant);
    bool twoPointAngle(float& angle, Step& step);

    InputMode& mode_;
    state::PromptArray p_;
    state::PromptArray menu_;
    std::string name_, lastName_, lastText_;
    // Number of the open symbol file, 0 when none is open. closeSymbol relies on the 0 to do
    // nothing.
    int file_ = 0;
    // Copy of record 1 of the open file, the frame. Code that writes record 1 must set this too,
    // or viewToFrame and the next frameStep work with old corners.
    SymbolElement frame_;
    bool hasFrame_ = false;
    // Base point as read when the symbol was opened, kept apart from frame_ because frameStep
    // overwrites the base point there. basePointStep falls back on it.
    float openedBaseX_ = 0, openedBaseY_ = 0;
    int32_t pen_ = 1;
    int16_t lineType_ = 1;
    float width_ = 0.254f;
    // Taken at construction as well as in run, so the destructor has a valid value to restore even
    // if run fails before it gets that far.
    float keptTextScale_ = drawing::Drawing.textSizeFactor;
    float cursorX_ = 0, cursorY_ = 0;
    // 2 draws picks to the points of elements and 3 to the segments of polylines; with other
    // values snap leaves the point as it was picked.
    int snapMode_ = 1;
};

void LibraryEditor::run()
{
    sheets::Editor.openFiles.closeMarked();
    pen_ = PenOf(drawing::Drawing.attributes[drawing::AttrRow::Symbols][2]);
    drawing::Redraw.stopRequest = 0;
    sheets::Editor.commandActive = true;
    p_ = shell::LoadFormPrompts("GRPGNRL", 50, 40);
    menu_ = shell::LoadFormPrompts("GRPUTIL", 65, 4);
    keptTextScale_ = drawing::Drawing.textSizeFactor;
    // Slot names are used from index 1, so a default of 0 is raised to 1.
    drawing::Fonts.currentSlot = std::max<int16_t>(drawing::Fonts.defaultSlot, 1);
    sheets::records::SetSheetDefaults();
    for (;;) {
        // Set anew for each operation, so a width picked in the previous one does not carry over.
        // A stored 0 means no width was set and gives 0.254.
        width_ = drawing::Drawing.attributes[drawing::AttrRow::Spare6][3] != 0 ? drawing::Drawing.attributes[drawing::AttrRow::Spare6][3] : 0.254f;
        // Text sizes inside a symbol are taken unscaled. The scale found at the start is put back
        // by the destructor.
        drawing::Drawing.textSizeFactor = 1;
        sheets::records::SetSheetDefaults();
        drawing::CalcViewScale();
        std::vector<std::string> options(4);
        auto menuText = [this](int line) {
            const int k = line - 64;
            return k >= 1 && k < static_cast<int>(menu_.size()) ? menu_[static_cast<std::size_t>(k)] : std::string();
        };
        options[1] = menuText(68);
        options[2] = menuText(66);
        options[3] = menuText(65);
        int16_t result = 0, index = 1;
        PickFromPopupList(result, index, 3, options, std::string());
        // 27 is the Esc key. Leaving here is the ordinary way out of the editor.
        if (result == 27 || index < 1 || index > 3) return;
        ShowPrintLabel("");
        const InputMode op = index == 1 ? InputMode::Library : index == 2 ? InputMode::Delete : InputMode::Change;
        // mode_ refers to the caller's variable, so the caller also sees which operation was
        // chosen last.
        mode_ = op;
        if (!chooseAndWork(op)) return;
    }
}

// Works on one symbol after another until the user gives no further name. True goes back to the
// choice of operation, false ends the editor.
bool LibraryEditor::chooseAndWork(InputMode op)
{
    for (;;) {
        ShowStatusLines("", "");
        std::string name;
        if (op == InputMode::Library) {
            name = lastName_;
            // The last name is proposed again, so the same symbol can be taken up by simply
            // confirming it.
            if (!InputText(state::Program.Title, P(3), name, TextInput(7))) return true;
            name = platform::Trim(name);
            if (name.empty()) return true;
            // A symbol name is one plain file name of at most 7 characters inside the Symbols folder.
            if (name.size() > 7 || drawing::fonts::SymbolFilePath(name).empty()) {
                ShowMessage(shell::PromptLine("GNRL", 1457));
                continue;
            }
        } else {
            const std::vector<std::string> names = SymbolLibraryNames();
            if (names.empty()) return true;
            std::string list;
            // Names are joined into one string, each followed by the character 1 as its end mark.
            for (const std::string& n : names) list += n + '\x01';
            int16_t position = 1, result = 0;
            float sx = 1, sy = 1, angle = 0;
            name = lastName_;
            PickSymbolFromList(position, static_cast<int16_t>(names.size()), list, name, result, sx, sy, angle);
            if (result == 27) return true;
            name = platform::Trim(name);
            if (name.empty()) return true;
        }
        lastName_ = name;
        if (!open(name)) continue;
        // Changing needs a frame to set the view by. A symbol without one is closed and another
        // asked for, while deleting goes on without a frame.
        if (op == InputMode::Change && !hasFrame_) {
            closeSymbol();
            continue;
        }
        Step s = Step::Back;
        if (op == InputMode::Library) {
            // Starts as what open found and turns true when frameStep stores a frame. If it is
            // still false afterwards, the user gave up before there was anything to draw in, and
            // the symbol is closed again.
            bool haveFrame = hasFrame_;
            s = frameStep(haveFrame);
            if (s == Step::End) return false;
            if (!haveFrame) {
                closeSymbol();
                continue;
            }
            s = drawLoop();
            if (s == Step::End) return false;
            // The base point comes last. Elements were written while drawing, so leaving this step
            // by Esc loses none of them.
            s = basePointStep();
            if (s == Step::End) return false;
            closeSymbol();
        } else {
            s = elementLoop(op);
            if (s == Step::End) return false;
            closeSymbol();
        }
    }
}

// Opens a symbol and shows it. False after a runtime error from the folder or the file, with file_
// at 0; name_ and the frame fields are set only after success, so they still describe the previous
// symbol then.
bool LibraryEditor::open(const std::string& name)
{
    drawing::ClearDrawingArea(sheets::Editor.picture);
    lineType_ = 1;
    sheets::records::SetSheetDefaults();
    drawing::CalcViewScale();
    // The previous file must be closed before file_ is given a new number, or that file could no
    // longer be reached through it.
    closeSymbol();
    int len = 0;
    long count = 0;
    try {
        platform::MakeFolder(state::Program.SymbolsPath);
        drawing::fonts::OpenSymbolFile(file_, name, len, count);
    } catch (const platform::RuntimeError&) {
        file_ = 0;
        return false;
    }
    // Marked files are closed by closeMarked in the destructor, which covers every way out that
    // skips closeSymbol.
    sheets::Editor.openFiles.mark(file_);
    name_ = name;
    ShowPrintLabel(P(2) + name_);
    frame_ = drawing::fonts::GetSymbolElement(file_, 1);
    // Record 1 is the place of the frame, but it counts as one only when it is live and a
    // polyline. Otherwise the symbol is drawn in the present view and frameStep asks for corners.
    hasFrame_ = frame_.isLive() && frame_.kind == 1;
    openedBaseX_ = hasFrame_ ? frame_.x[3] : 0;
    openedBaseY_ = hasFrame_ ? frame_.y[3] : 0;
    if (hasFrame_) viewToFrame();
    else {
        std::string n = name_;
        DrawSymbolDefinition(sheets::Editor.picture, n);
    }
    return true;
}

// May be called with nothing open: open calls it every time, and chooseAndWork calls it again
// after a step has already closed and deleted the file.
void LibraryEditor::closeSymbol()
{
    if (file_ > 0) {
        platform::Close(file_);
        sheets::Editor.openFiles.unmark(file_);
    }
    file_ = 0;
}

void LibraryEditor::viewToFrame()
{
    // The corners may be stored in either order, while the view needs its minimum and maximum
    // sides the right way round.
    const float x1 = std::min(frame_.x[1], frame_.x[2]), x2 = std::max(frame_.x[1], frame_.x[2]);
    const float y1 = std::min(frame_.y[1], frame_.y[2]), y2 = std::max(frame_.y[1], frame_.y[2]);
    const float ex = (x2 - x1) * 1e-12f, ey = (y2 - y1) * 1e-12f;
    drawing::SheetView.window.view = {x1 - ex, y1 - ey, x2 + ex, y2 + ey};
    drawing::ClearDrawingArea(sheets::Editor.picture);
    // Comes after the new window is set, because grid and symbol are drawn next and must use the
    // scale of that window.
    drawing::CalcViewScale();
    int32_t gridPen = pen_;
    DrawSnapGrid(1, 1, sheets::Editor.snap.angle, gridPen);
    std::string n = name_;
    DrawSymbolDefinition(sheets::Editor.picture, n);
    RefreshPicture();
}

// Asks for two opposite corners and writes them as record 1. Esc keeps an existing frame and goes
// on to the outline; without a frame it returns at once with haveFrame still false.
LibraryEditor::Step LibraryEditor::frameStep(bool& haveFrame)
{
    snapMode_ = 1;
    // The cursor starts in the middle of the view: with xmin 100 and xmax 300 it stands at 100 +
    // 200 / 2 = 200.
    cursorX_ = drawing::SheetView.window.view.xmin + (drawing::SheetView.window.view.xmax - drawing::SheetView.window.view.xmin) / 2;
    cursorY_ = drawing::SheetView.window.view.ymin + (drawing::SheetView.window.view.ymax - drawing::SheetView.window.view.ymin) / 2;
    std::vector<PathPoint> pts;
    for (;;) {
        auto q = PointRequest::at(cursorX_, cursorY_);
        if (!pts.empty()) q.bandFrom(RectangleBand, pts[0]);
        if (!ask(q, "07,", P(4))) return Step::End;
        if (q.keyCode == 27 && q.toolCode == 0) {
            if (!haveFrame) return Step::Back;
            break;
        }
        if (q.toolCode == tool::Undo) {
            pts.clear();
            continue;
        }
        if (q.toolCode != 0) {
            viewRefresh();
            continue;
        }
        cursorX_ = q.pointX;
        cursorY_ = q.pointY;
        pts.push_back({q.pointX, q.pointY});
        if (pts.size() < 2) continue;
        const float x1 = static_cast<float>(std::min(pts[0].x, pts[1].x)), x2 = static_cast<float>(std::max(pts[0].x, pts[1].x));
        const float y1 = static_cast<float>(std::min(pts[0].y, pts[1].y)), y2 = static_cast<float>(std::max(pts[0].y, pts[1].y));
        // Two equal corners give no frame to look at: they are dropped and asked for again.
        if (x1 == x2 && y1 == y2) {
            pts.clear();
            continue;
        }
        // An existing frame is the starting point, so that its axis ends in 4 to 7 and whatever
        // else the record holds survive a change of corners.
        SymbolElement f = hasFrame_ ? frame_ : SymbolElement{};
        f.flag = '1';
        f.kind = 1;
        f.pointCount = 7;
        f.pen = pen_;
        f.lineType = lineType_;
        f.width = width_;
        const float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
        // Indexes 1 and 2 are the corners, 3 the base point and 4 to 7 the ends of two axis lines.
        // For corners (0, 0) and (10, 4) the base point is (5, 2), and a new frame gets the axes
        // (0, 2)-(10, 2) and (5, 0)-(5, 4).
        f.x[1] = x1, f.y[1] = y1, f.x[2] = x2, f.y[2] = y2, f.x[3] = cx, f.y[3] = cy;
        if (!hasFrame_) {
            f.x[4] = x1, f.y[4] = cy, f.x[5] = x2, f.y[5] = cy;
            f.x[6] = cx, f.y[6] = y1, f.x[7] = cx, f.y[7] = y2;
        }
        drawing::fonts::PutSymbolElement(file_, 1, f);
        frame_ = f;
        hasFrame_ = haveFrame = true;
        viewToFrame();
        break;
    }
    int32_t framePen = PenOf(drawing::Drawing.attributes[drawing::AttrRow::Symbols][2]);
    // viewToFrame clears the picture, so the outline has to be drawn after it. Esc with an
    // existing frame comes here as well. The fifth point repeats the first to close the rectangle.
    drawing::DrawPolylineW(sheets::Editor.pictureContext(), {{frame_.x[1], frame_.y[1]}, {frame_.x[2], frame_.y[1]}, {frame_.x[2], frame_.y[2]},
                        {frame_.x[1], frame_.y[2]}, {frame_.x[1], frame_.y[1]}},
                       0, framePen, 1, 0.1f);
    lineType_ = 1;
    return Step::Back;
}

// Writes an element and returns its record number. Record 0 appends a new one, a higher number
// overwrites that record. The flag is set on a copy, so every element stored this way is live
// whatever the caller left in it.
long LibraryEditor::store(SymbolElement e, long record)
{
    e.flag = '1';
    if (record > 0) {
        drawing::fonts::PutSymbolElement(file_, record, e);
        return record;
    }
    return drawing::fonts::AppendSymbolElement(file_, e);
}

// Draws one element with its own pen, or with the given one when that is not 0. Callers pass the
// background pen to wipe an element off the picture before it is changed or deleted.
void LibraryEditor::drawElement(const SymbolElement& e, int32_t penOverride)
{
    int32_t p = penOverride != 0 ? penOverride : e.pen;
    const int n = e.points();
    switch (e.kind) {
    case 1: {
        std::vector<drawing::PointW> pts;
        for (int i = 1; i <= n; ++i) pts.push_back({e.x[i], e.y[i]});
        if (pts.size() >= 2) drawing::DrawPolylineW(sheets::Editor.pictureContext(), pts, 0, p, e.lineType, e.width);
        break;
    }
    case 2: drawing::DrawPointW(sheets::Editor.pictureContext(), e.width, 0, p, e.lineType, e.x[1], e.y[1]); break;
    case 3:
        // Only sub-kind 5 is an arc, drawn through its three points. The others are full circles
        // from the centre in index 4 and the radius in x[5].
        if (e.subKind == 5) drawing::DrawArc3P(sheets::Editor.pictureContext(), e.width, 0, p, e.lineType, e.x[1], e.y[1], e.x[2], e.y[2], e.x[3], e.y[3]);
        else drawing::DrawCircleW(sheets::Editor.pictureContext(), 0, p, e.lineType, e.x[4], e.y[4], e.x[5], e.width, 0);
        break;
    case 4: {
        // A text keeps its character count in x[7], its font slot in x[8] and its insertion point
        // in index 6. The count is limited to the real length below, and a count of 0 leaves just
        // the leader.
        const int c = static_cast<int>(std::lround(e.x[7]));
        int16_t slot = static_cast<int16_t>(std::lround(e.x[8]));
        if (c > 0)
            drawing::fonts::DrawShxText(e.text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(c), e.text.size())),
                               e.x[6], e.y[6], drawing::Fonts.currentName, e.charHeight, e.charWidth, e.angle, e.slant, p, 0,
                               slot, e.width, sheets::Editor.picture, true);
        std::vector<drawing::PointW> pts;
        for (int i = 1; i <= n; ++i) pts.push_back({e.x[i], e.y[i]});
        // Points 1 to n of a text are its leader. A text placed by a single point has no line to
        // draw.
        if (pts.size() >= 2) drawing::DrawPolylineW(sheets::Editor.pictureContext(), pts, 0, p, 1, 0.1f);
        break;
    }
    default: break;
    }
    RefreshPicture();
}

// Replaces x and y by the nearest point of a live element, however far away it lies. The whole
// file is read on each call, so an element stored a moment ago is already found. With nothing to
// offer, the place stays unchanged.
void LibraryEditor::snap(int mode, float& x, float& y)
{
    if (mode != 2 && mode != 3) return;
    const long count = platform::RecordCount(file_);
    NearestPoint near(x, y);
    for (long r = 1; r <= count; ++r) {
        const SymbolElement e = drawing::fonts::GetSymbolElement(file_, r);
        if (!e.isLive()) continue;
        if (mode == 2) {
            OfferElementPoints(e, r, near);
        } else if (e.kind == 1) {
            for (int i = 2; i <= e.points(); ++i) {
                const double ax = e.x[i - 1], ay = e.y[i - 1], dx = e.x[i] - ax, dy = e.y[i] - ay;
                const double l2 = dx * dx + dy * dy;
                if (l2 == 0) continue;
                // Foot of the perpendicular as a fraction of the segment. From (4, 3) onto (0,
                // 0)-(10, 0) it is 40 / 100 = 0.4, giving (4, 0). Feet beyond either end are
                // skipped, and so are segments without length, which would divide by 0.
                const double t = ((x - ax) * dx + (y - ay) * dy) / l2;
                if (t < 0 || t > 1) continue;
                near.consider(r, static_cast<float>(ax + t * dx), static_cast<float>(ay + t * dy));
            }
        }
    }
    x = near.x;
    y = near.y;
}

// Collects picks in pts for the current primitive and stores an element as soon as it is complete.
// Points and circles complete themselves by their number of picks; a polyline is open-ended and
// needs finish, the chain tool or the text tool. Esc stores a polyline under way and moves on to
// the base point.
LibraryEditor::Step LibraryEditor::drawLoop()
{
    // 1 point, 2 polyline, 3 circle by centre and radius, 4 circle and 5 arc through three points.
    // Drawing starts with polylines.
    int prim = 2;
    std::vector<PathPoint> pts;
    bool lastOnFinish = false, chain = false;
    snapMode_ = 1;
    // Draws the points picked so far as an open line. With the background pen the same call wipes
    // it, as long as pts, width and line type are unchanged since it was drawn.
    auto preview = [&](int32_t p) {
        if (pts.size() < 2) return;
        std::vector<drawing::PointW> w;
        for (const PathPoint& q : pts) w.push_back({q.x, q.y});
        drawing::DrawPolylineW(sheets::Editor.pictureContext(), w, 0, p, lineType_, width_);
    };
    // Leaves pts alone, so the caller decides whether to clear it or to go on from its last point.
    // The element arrays start at 1, and pts must hold no more than MaxSymbolPoints; the pick and
    // finish both check that.
    auto storePolyline = [&] {
        SymbolElement e;
        e.kind = 1;
        e.pointCount = static_cast<int16_t>(pts.size());
        e.pen = pen_;
        e.lineType = lineType_;
        e.width = width_;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            e.x[i + 1] = static_cast<float>(pts[i].x);
            e.y[i + 1] = static_cast<float>(pts[i].y);
        }
        store(e);
        drawElement(e);
    };
    // Finishing a polyline (Enter, Esc, tool 17, a change of primitive); withCursor for Enter and Esc.
    auto finish = [&](bool withCursor, float cx, float cy) {
        if (prim != 2) {
            pts.clear();
            return;
        }
        // A single point makes no polyline and is dropped without a message.
        if (pts.size() <= 1) {
            pts.clear();
            return;
        }
        // The cursor becomes the last point only if the user switched that on and there is still
        // room for it. A full polyline is stored as it is.
        if (withCursor && lastOnFinish && pts.size() < static_cast<std::size_t>(drawing::fonts::MaxSymbolPoints))
            pts.push_back({cx, cy});
        storePolyline();
        pts.clear();
        chain = false;
    };
    for (;;) {
        const std::string status = prim == 1 ? P(9) : prim == 2 ? P(8) : prim == 3 ? P(10) : prim == 4 ? P(11) : P(12);
        auto q = PointRequest::at(cursorX_, cursorY_).snaps(snapMode_, LineSnaps);
        if (!pts.empty()) q.bandFrom(prim == 3 ? CircleBand : LineBand, pts.back());
        // Kept so that picking a tool can put the cursor back where it stood before the request.
        const float keptX = cursorX_, keptY = cursorY_;
        if (!ask(q, "07,62,12,13,14,15,16,18,20,19,84,", status)) return Step::End;
        // The user may change the snap mode during the input. It is kept for this pick and for the
        // next request.
        snapMode_ = q.pickMode;
        if (q.toolCode == 0 && q.keyCode == 27) {
            finish(true, q.pointX, q.pointY);
            return Step::Back;
        }
        // Enter finishes only a polyline. The other primitives ignore it and keep the points
        // already picked.
        if (q.toolCode == 0 && q.keyCode == 13) {
            if (prim == 2) finish(true, q.pointX, q.pointY);
            continue;
        }
        if (q.toolCode == 0) {
            float x = q.pointX, y = q.pointY;
            snap(snapMode_, x, y);
            cursorX_ = x;
            cursorY_ = y;
            if (prim == 1) {
                SymbolElement e;
                e.kind = 2;
                e.pointCount = 1;
                e.pen = pen_;
                e.lineType = lineType_;
                e.width = width_;
                e.x[1] = x;
                e.y[1] = y;
                store(e);
                drawElement(e);
            } else if (prim == 2) {
                // The pick is refused but the polyline stays, so it can still be finished with the
                // points it has.
                if (pts.size() >= static_cast<std::size_t>(drawing::fonts::MaxSymbolPoints)) {
                    ShowMessage(P(6));
                    continue;
                }
                pts.push_back({x, y});
                preview(pen_);
            } else if (prim == 3) {
                if (pts.empty()) {
                    pts.push_back({x, y});
                    continue;
                }
                SymbolElement e;
                e.kind = 3;
                e.subKind = 3;
                e.pen = pen_;
                e.lineType = lineType_;
                e.width = width_;
                e.x[4] = static_cast<float>(pts[0].x);
                e.y[4] = static_cast<float>(pts[0].y);
                // The second pick gives the radius, cut to hundredths. Picking the centre again
                // gives a circle of radius 1, because CircleRadius never returns 0.
                e.x[5] = CircleRadius(e.x[4], e.y[4], x, y);
                store(e);
                drawElement(e);
                pts.clear();
            } else {
                pts.push_back({x, y});
                preview(pen_);
                if (pts.size() < 3) continue;
                int32_t back = drawing::SheetView.backPen;
                // The helper line through the three picks is wiped before the element is drawn. If
                // the points lie on one line no element is stored, and the picks are dropped just
                // the same.
                preview(back);
                const ThreePointArc a = ArcThroughThree(pts[0].x, pts[0].y, pts[1].x, pts[1].y, pts[2].x, pts[2].y);
                if (a.ok) {
                    SymbolElement e;
                    e.kind = 3;
                    // The primitive number doubles as the sub-kind, which is how drawElement later
                    // tells the arc, 5, from the circle, 4.
                    e.subKind = static_cast<int16_t>(prim);
                    e.pointCount = 3;
                    e.pen = pen_;
                    e.lineType = lineType_;
                    e.width = width_;
                    for (int i = 0; i < 3; ++i) {
                        e.x[i + 1] = static_cast<float>(pts[static_cast<std::size_t>(i)].x);
                        e.y[i + 1] = static_cast<float>(pts[static_cast<std::size_t>(i)].y);
                    }
                    e.x[4] = static_cast<float>(a.cx);
                    e.y[4] = static_cast<float>(a.cy);
                    e.x[5] = static_cast<float>(a.radius);
                    // An arc also keeps the angles of its first two points and the signed sweep
                    // from the first to the third.
                    if (prim == 5) {
                        e.x[6] = static_cast<float>(a.an1);
                        e.x[7] = static_cast<float>(a.an2);
                        e.x[8] = static_cast<float>(a.sweep);
                    }
                    store(e);
                    drawElement(e);
                }
                pts.clear();
            }
            continue;
        }
        switch (q.toolCode) {
        case tool::Undo:
            if (!pts.empty()) {
                int32_t back = drawing::SheetView.backPen;
                // The whole line is wiped with the old points and drawn again without the last
                // one. Popping first would leave the final segment on the picture.
                preview(back);
                pts.pop_back();
                preview(pen_);
            }
            break;
        case tool::Point: case tool::Polyline: case tool::CircleCentreRadius: case tool::CircleThreePoints: case tool::ArcThreePoints:
            // Choosing the point or centre-radius tool again while it is active changes nothing,
            // so a centre already picked is kept. The other tools start afresh.
            if ((prim == 1 && q.toolCode == tool::Point) || (prim == 3 && q.toolCode == tool::CircleCentreRadius)) break;
            // Must run before prim changes, since finish stores pts only while the primitive is
            // still the polyline.
            finish(false, 0, 0);
            cursorX_ = keptX;
            cursorY_ = keptY;
            // Turns the tool code into the primitive number: code 14 gives 3.
            prim = q.toolCode - 11;
            pts.clear();
            break;
        case tool::EndOrFollow: finish(false, 0, 0); break;
        case tool::ClosePolyline:
            // Switches whether Enter and Esc take the cursor position as the last point of the
            // polyline. It stores nothing itself.
            lastOnFinish = !lastOnFinish;
            cursorX_ = keptX;
            cursorY_ = keptY;
            break;
        case tool::Chain:
            if (!chain) {
                if (prim == 2 && pts.size() >= 2) {
                    // Copied before assign replaces the contents of pts. With A, B and C picked,
                    // the first press stores A-B-C and goes on from C; after a pick at D, the
                    // second press stores C-D and ends the chain.
                    const PathPoint last = pts.back();
                    storePolyline();
                    pts.assign(1, last);
                }
                chain = true;
            } else {
                if (prim == 2 && pts.size() >= 2) storePolyline();
                pts.clear();
                chain = false;
            }
            break;
        case tool::PenAndSizes: {
            // The dialog works on copies, so cancelling it leaves pen and width as they were.
            float w = width_;
            int32_t p = pen_;
            if (PickPenColor(3, w, p)) {
                width_ = w;
                pen_ = p;
            }
            preview(pen_);
            break;
        }
        case tool::LineType:
            PickLineType(lineType_);
            preview(pen_);
            break;
        case tool::Texts: {
            // The text tool makes requests of its own, so a polyline under way is stored first and
            // a lone point is dropped.
            if (prim == 2 && pts.size() >= 2) storePolyline();
            pts.clear();
            if (textTool(InputMode::Library) == Step::End) return Step::End;
            break;
        }
        default: viewRefresh(); preview(pen_); break;
        }
    }
}

// Takes four points, two for each axis line, and makes the crossing the base point of the symbol.
// Nothing is written before the fourth point, so Esc at any earlier moment keeps the stored one.
LibraryEditor::Step LibraryEditor::basePointStep()
{
    snapMode_ = 1;
    std::vector<PathPoint> pts;
    for (;;) {
        auto q = PointRequest::at(cursorX_, cursorY_).followMoves();
        if (pts.size() % 2 == 1) q.bandFrom(LineBand, pts.back());
        // Two guide lines through the cursor across the view, drawn twice to erase them.
        auto guides = [](float x, float y) {
            int32_t p = 1;
            const drawing::WorldRect& v = drawing::SheetView.window.view;
            drawing::DrawPolylineW(sheets::Editor.pictureContext(), {{v.xmin, y}, {v.xmax, y}}, 1, p, 1, 0);
            drawing::DrawPolylineW(sheets::Editor.pictureContext(), {{x, v.ymin}, {x, v.ymax}}, 1, p, 1, 0);
        };
        guides(cursorX_, cursorY_);
        // The second drawing must hit exactly the same place as the first, so the position is kept
        // apart from cursorX_ and cursorY_. It also comes before the stop check, or the lines
        // would remain on the picture.
        const float shownX = cursorX_, shownY = cursorY_;
        const bool go = ask(q, "", pts.size() < 2 ? P(16) : P(17));
        guides(shownX, shownY);
        if (!go) return Step::End;
        if (q.toolCode == 0 && q.keyCode == 27) return Step::Back;
        if (q.toolCode == 0 && q.result == 0) {   // the pointer moved
            cursorX_ = q.pointX;
            cursorY_ = q.pointY;
            continue;
        }
        if (q.toolCode != 0) {
            viewRefresh();
            continue;
        }
        cursorX_ = q.pointX;
        cursorY_ = q.pointY;
        pts.push_back({q.pointX, q.pointY});
        int32_t p1 = 1;
        float mw = 0.1f;
        drawing::DrawPointMarker(sheets::Editor.picture, drawing::WorldToScreenX(q.pointX), drawing::WorldToScreenY(q.pointY), 0, 1, p1, mw, 1, 0);
        if (pts.size() % 2 == 0) {
            const PathPoint& a = pts[pts.size() - 2];
            int32_t lp = 1;
            drawing::DrawPolylineW(sheets::Editor.pictureContext(), {{a.x, a.y}, {q.pointX, q.pointY}}, 0, lp, 4, 0.1f);
        }
        if (pts.size() < 4) continue;
        // Parallel lines have no crossing. CrossAxes then leaves c alone and the base point found
        // at opening is used, which is why its result is not looked at.
        PathPoint c{openedBaseX_, openedBaseY_};
        CrossAxes({pts[0], pts[1], pts[2], pts[3]}, c);
        SymbolElement f = drawing::fonts::GetSymbolElement(file_, 1);
        f.flag = '1';
        if (f.kind != 1) f.kind = 1;
        f.pointCount = 7;
        for (int i = 0; i < 4; ++i) {
            // The picked points replace the axis ends in 4 to 7, the indexes frameStep fills with
            // the middle lines of a new frame.
            f.x[4 + i] = static_cast<float>(pts[static_cast<std::size_t>(i)].x);
            f.y[4 + i] = static_cast<float>(pts[static_cast<std::size_t>(i)].y);
        }
        f.x[3] = static_cast<float>(c.x);
        f.y[3] = static_cast<float>(c.y);
        drawing::fonts::PutSymbolElement(file_, 1, f);
        frame_ = f;
        return Step::Back;
    }
}

// Deletes or changes elements one pick at a time. Each change goes straight to the file, and
// foundRecord remembers the last element found so that Undo can write it again.
LibraryEditor::Step LibraryEditor::elementLoop(InputMode op)
{
    const std::string tools = op == InputMode::Delete ? "07,62,45,84," : "07,62,84,";
    long foundRecord = 0;
    bool attributesChosen = false;
    snapMode_ = 2;
    for (;;) {
        auto q = PointRequest::at(cursorX_, cursorY_);
        if (!ask(q, tools, op == InputMode::Delete ? P(13) : P(14))) return Step::End;
        if (q.toolCode == 0 && q.keyCode == 27) return Step::Back;
        if (q.toolCode == 0) {
            // The element owning the nearest point; the frame (record 1) and texts are never found here.
            const long count = platform::RecordCount(file_);
            NearestPoint near(q.pointX, q.pointY);
            for (long r = 2; r <= count; ++r) {
                const SymbolElement e = drawing::fonts::GetSymbolElement(file_, r);
                if (e.isLive()) OfferElementPoints(e, r, near);
            }
            const long bestRecord = near.record;
            // Also set when nothing was found. Undo then has no record to act on.
            foundRecord = bestRecord;
            if (bestRecord == 0) continue;
            cursorX_ = near.x;
            cursorY_ = near.y;
            SymbolElement e = drawing::fonts::GetSymbolElement(file_, bestRecord);
            if (op == InputMode::Delete) {
                drawElement(e, drawing::SheetView.backPen);
                // The record is only marked as not live and stays in its place, so record numbers
                // hold and Undo can bring the element back.
                drawing::fonts::SetSymbolElementLive(file_, bestRecord, false);
                continue;
            }
            // The element's own values become the current ones, so the dialog opens with them and
            // cancelling it writes them back unchanged.
            pen_ = e.pen;
            lineType_ = e.lineType;
            width_ = e.width;
            // Wiped while its old width is still known. A narrower line drawn over it would leave
            // the edges of the old one visible.
            drawElement(e, drawing::SheetView.backPen);
            float w = width_;
            int32_t p = pen_;
            if (PickPenColor(3, w, p)) {
                width_ = w;
                pen_ = p;
            }
            e = drawing::fonts::GetSymbolElement(file_, bestRecord);
            e.pen = pen_;
            e.width = width_;
            e.lineType = lineType_;
            if (e.kind == 3) e.flag = '1';
            drawing::fonts::PutSymbolElement(file_, bestRecord, e);
            // Needed after a cancelled dialog too, since the element has been wiped from the
            // picture.
            drawElement(e);
            continue;
        }
        switch (q.toolCode) {
        case tool::Undo:
            if (foundRecord > 0) {
                SymbolElement e = drawing::fonts::GetSymbolElement(file_, foundRecord);
                // Makes the last found element live again. Once the pen tool has been used in this
                // loop, the element also takes the current pen, line type and width.
                e.flag = '1';
                if (attributesChosen) {
                    e.pen = pen_;
                    e.lineType = lineType_;
                    e.width = width_;
                }
                drawing::fonts::PutSymbolElement(file_, foundRecord, e);
                drawElement(e);
            }
            break;
        case tool::PenAndSizes: {
            float w = width_;
            int32_t p = pen_;
            if (PickPenColor(3, w, p)) {
                width_ = w;
                pen_ = p;
            }
            attributesChosen = true;
            break;
        }
        case tool::LineType: PickLineType(lineType_); break;
        case tool::Texts:
            if (textTool(op) == Step::End) return Step::End;
            break;
        case tool::DeleteAll:
            if (op == InputMode::Delete) {
                int16_t answer = 0;
                ConfirmYesNo(answer);
                if (answer == 1) {
                    // The file is closed before it is deleted. The caller's own closeSymbol then
                    // finds nothing open.
                    closeSymbol();
                    drawing::fonts::DeleteSymbolFile(name_);
                    return Step::Back;
                }
            }
            break;
        default: viewRefresh(); break;
        }
    }
}

// Asks for pen and width, then for the four text values. The two dialogs count separately: a pen
// accepted in the first stays even if the second is cancelled. The text values change together or
// not at all, and false means they did not.
bool LibraryEditor::textAttributes(float& cw, float& ch, float& angle, float& slant)
{
    float w = width_;
    int32_t p = pen_;
    if (PickPenColor(3, w, p)) {
        width_ = w;
        pen_ = p;
    }
    int16_t accepted = 0, count = 4;
    state::PromptArray labels(5), texts(5), templates(5), extra(5);
    std::vector<float> values(5);
    labels[1] = P(30), labels[2] = P(31), labels[3] = P(32), labels[4] = P(33);
    values[1] = cw, values[2] = ch, values[3] = angle, values[4] = slant;
    templates[1] = templates[2] = "1,03.3,@1:.001,@2:999.999";
    templates[3] = "1,03.3,@1:-999.999,@2:999.999";
    templates[4] = "1,02.2,@1:0,@2:99.99";
    FieldInput(accepted, count, labels, values, texts, templates, extra);
    if (accepted != 1) return false;
    cw = values[1], ch = values[2], angle = values[3], slant = values[4];
    return true;
}

// Sets angle only when two points were picked. False has two meanings, so callers must look at
// step as well: unchanged after Esc, End after a stop request.
bool LibraryEditor::twoPointAngle(float& angle, Step& step)
{
    std::vector<PathPoint> pts;
    for (;;) {
        auto q = PointRequest::at(cursorX_, cursorY_);
        if (!pts.empty()) q.bandFrom(LineBand, pts[0]);
        if (!ask(q, "07,", P(23))) {
            step = Step::End;
            return false;
        }
        if (q.toolCode == 0 && q.keyCode == 27) return false;
        if (q.toolCode == tool::Undo) {
            pts.clear();
            continue;
        }
        if (q.toolCode != 0) {
            viewRefresh();
            continue;
        }
        pts.push_back({q.pointX, q.pointY});
        if (pts.size() < 2) continue;
        // Only the slope counts, not the direction: (0, 0) to (10, 10) and the same line picked
        // backwards both give 45, so the text is never upside down.
        angle = TextAngleFromTwoPoints(static_cast<float>(pts[0].x), static_cast<float>(pts[0].y),
                                       static_cast<float>(pts[1].x), static_cast<float>(pts[1].y));
        return true;
    }
}

// Places a text with its leader; false when Esc or Enter without a point asked for a new text. rewrite: the
// record of the text being changed.
bool LibraryEditor::placeText(std::string& text, long rewrite, int16_t& circled, float& cw, float& ch, float& angle,
                              float& slant, Step& step)
{
    // The points of the leader in picking order. The last of them is where the text goes.
    std::vector<PathPoint> leader;
    snapMode_ = 1;
    for (;;) {
        auto q = PointRequest::at(cursorX_, cursorY_).followMoves();
        if (!leader.empty()) q.bandFrom(LineBand, leader.back());
        // The text's box (and circle) follows the cursor, drawn twice to erase it.
        const int chars = static_cast<int>(std::min<std::size_t>(text.size(), 80));
        auto follow = [&](float x, float y) {
            const auto box = SymbolTextBox(x, y, cw, ch, chars, angle, drawing::fonts::SlotRunsRightToLeft(drawing::Fonts.currentSlot));
            std::vector<drawing::PointW> outline;
            for (int k : {0, 1, 2, 3, 0}) outline.push_back({box[static_cast<std::size_t>(k)].x, box[static_cast<std::size_t>(k)].y});
            int32_t p = pen_;
            drawing::DrawPolylineW(sheets::Editor.pictureContext(), outline, 1, p, 1, 0);
            if (circled) {
                const double x1 = box[0].x - cw / 2.0, y1 = box[0].y - ch / 2.0;
                const double x3 = box[2].x + cw / 2.0, y3 = box[2].y + ch / 2.0;
                drawing::DrawCircleW(sheets::Editor.pictureContext(), 1, p, 1, static_cast<float>((x1 + x3) / 2), static_cast<float>((y1 + y3) / 2),
                                 static_cast<float>(std::hypot(x3 - x1, y3 - y1)), 0, 0);
            }
        };
        const float shownX = cursorX_, shownY = cursorY_;
        follow(shownX, shownY);
        const bool go = ask(q, "20,25,07,38,71,", P(22));
        // Wiped before the answer is worked on. The tools below change size, angle and font, and a
        // second drawing made after that would no longer cover the first.
        follow(shownX, shownY);
        if (!go) {
            step = Step::End;
            return false;
        }
        if (q.toolCode == 0 && q.keyCode == 0 && q.result == 0) {   // the pointer moved
            cursorX_ = q.pointX;
            cursorY_ = q.pointY;
            continue;
        }
        bool place = false;
        if (q.toolCode == 0 && q.keyCode == 27) return false;
        if (q.toolCode == 0 && q.keyCode == 13) {
            // Enter places the text at the last picked point. Without a point it asks for another
            // text instead, just like Esc.
            if (leader.empty()) return false;
            place = true;
        } else if (q.toolCode == 0) {
            cursorX_ = q.pointX;
            cursorY_ = q.pointY;
            leader.push_back({q.pointX, q.pointY});
            if (leader.size() >= 2) {
                int32_t p = pen_;
                const PathPoint& a = leader[leader.size() - 2];
                drawing::DrawPolylineW(sheets::Editor.pictureContext(), {{a.x, a.y}, {q.pointX, q.pointY}}, 0, p, 1, 0.1f);
            }
            // The fourth point places the text at once. Four leader points end below index 6,
            // where the insertion point is kept.
            place = leader.size() == 4;
        } else {
            switch (q.toolCode) {
            case tool::PenAndSizes: textAttributes(cw, ch, angle, slant); leader.clear(); break;
            case tool::Rotate: {
                float a = angle;
                // The picked angle goes into the form as a proposal that can still be corrected.
                // Points picked before are dropped after it.
                if (twoPointAngle(a, step)) angle = a;
                if (step == Step::End) return false;
                textAttributes(cw, ch, angle, slant);
                leader.clear();
                break;
            }
            case tool::Undo:
                if (!leader.empty()) leader.pop_back();
                if (!leader.empty()) {
                    // The cursor follows back to the point that is now the last one.
                    cursorX_ = static_cast<float>(leader.back().x);
                    cursorY_ = static_cast<float>(leader.back().y);
                }
                break;
            case tool::CircleRoundText: circled = circled ? 0 : 1; break;
            case tool::Font: {
                std::array<std::string, 16> items;
                for (std::size_t i = 1; i < items.size(); ++i) items[i] = drawing::Fonts.slotNames[i];
                int selection = drawing::Fonts.currentSlot, cancelled = 0;
                PickFromItemMenu(items, selection, cancelled);
                // Slots 1 to 15 can be chosen; index 0 of the menu stays empty. The slot is
                // program-wide, so it also holds for texts placed later.
                if (!cancelled && selection >= 1 && selection <= 15) drawing::Fonts.currentSlot = static_cast<int16_t>(selection);
                leader.clear();
                break;
            }
            default: viewRefresh(); break;
            }
            continue;
        }
        if (!place) continue;
        // Copied because the end of the leader is moved next, while the text must stay where it
        // was picked.
        const PathPoint ins = leader.back();
        const int n = static_cast<int>(std::min<std::size_t>(text.size(), 80));
        const auto box = SymbolTextBox(ins.x, ins.y, cw, ch, n, angle, drawing::fonts::SlotRunsRightToLeft(drawing::Fonts.currentSlot));
        // The leader ends at the box corner nearest to the point before it and does not run
        // through the text. For a box from (10, 10) to (20, 13) and a previous point (30, 20),
        // that is corner 2 at (20, 13), 12.2 away against 14.1 for (20, 10).
        if (leader.size() >= 2) leader.back() = box[static_cast<std::size_t>(
            NearestCorner(box, leader[leader.size() - 2].x, leader[leader.size() - 2].y))];
        SymbolElement e;
        e.kind = 4;
        e.pointCount = static_cast<int16_t>(leader.size());
        for (std::size_t i = 0; i < leader.size(); ++i) {
            e.x[i + 1] = static_cast<float>(leader[i].x);
            e.y[i + 1] = static_cast<float>(leader[i].y);
        }
        e.x[6] = static_cast<float>(ins.x);
        e.y[6] = static_cast<float>(ins.y);
        // Count and slot share the coordinate array with the leader; drawElement rounds both back
        // to whole numbers.
        e.x[7] = static_cast<float>(n);
        e.x[8] = drawing::Fonts.currentSlot;
        e.charWidth = cw;
        e.charHeight = ch;
        e.angle = angle;
        e.slant = slant;
        e.frame = circled;
        e.pen = pen_;
        e.width = width_;
        e.lineType = 1;
        e.text = text.substr(0, static_cast<std::size_t>(n));
        store(e, rewrite);
        drawElement(e);
        leader.clear();
        // The same text can be placed again and again, so the cursor moves down by a hundredth of
        // the view height, 3 units in a view 300 high. A changed text is placed just once.
        cursorY_ -= 0.01f * (drawing::SheetView.window.view.ymax - drawing::SheetView.window.view.ymin);
        if (rewrite > 0) return true;
    }
}

// For Library it asks for texts and places each until the text input is cancelled. For Delete and
// Change it finds existing texts by their insertion point and removes them or edits them in place.
LibraryEditor::Step LibraryEditor::textTool(InputMode op)
{
    // A size of 0 in the attributes means none was set and gives 0.14 wide and 0.22 high.
    float cw = drawing::Drawing.attributes[drawing::AttrRow::Symbols][8] != 0 ? drawing::Drawing.attributes[drawing::AttrRow::Symbols][8] : 0.14f;
    float ch = drawing::Drawing.attributes[drawing::AttrRow::Symbols][9] != 0 ? drawing::Drawing.attributes[drawing::AttrRow::Symbols][9] : 0.22f;
    float angle = 0, slant = 0;
    int16_t circled = 0;
    Step step = Step::Back;
    ShowStatusLines(P(22), "");
    if (op == InputMode::Library) {
        for (;;) {
            circled = 0;
            // The last text is proposed again, and the symbol's own name as long as none has been
            // entered.
            std::string text = lastText_.empty() ? name_ : lastText_;
            if (!InputText(state::Program.Title, P(25), text, TextInput(80))) return Step::Back;
            if (text.size() > 80) text.resize(80);
            lastText_ = text;
            placeText(text, 0, circled, cw, ch, angle, slant, step);
            // The result of placeText is not needed here: whether the text was placed or given up,
            // the next one is asked for, and only a stop leaves the loop.
            if (step == Step::End) return step;
        }
    }
    long found = 0;
    const std::string tools = op == InputMode::Delete ? "07,45," : "20,25,07,71,";
    for (;;) {
        auto q = PointRequest::at(cursorX_, cursorY_);
        if (!ask(q, tools, op == InputMode::Delete ? P(26) : P(27))) return Step::End;
        if (q.toolCode == 0 && q.keyCode == 27) return Step::Back;
        if (q.toolCode == 0) {
            const long count = platform::RecordCount(file_);
            NearestPoint near(q.pointX, q.pointY);
            for (long r = 1; r <= count; ++r) {
                const SymbolElement e = drawing::fonts::GetSymbolElement(file_, r);
                if (e.isLive() && e.kind == 4) near.consider(r, e.x[6], e.y[6]);
            }
            const long bestRecord = near.record;
            if (bestRecord == 0) continue;
            found = bestRecord;
            SymbolElement e = drawing::fonts::GetSymbolElement(file_, bestRecord);
            drawElement(e, drawing::SheetView.backPen);
            // The stored count is held between 0 and the real length, so that substr stays valid:
            // a count of 5 on a text of 3 characters gives 3. Trailing blanks are dropped.
            const std::string text = platform::RTrim(e.text.substr(0, static_cast<std::size_t>(
                std::clamp<long>(std::lround(e.x[7]), 0, static_cast<long>(e.text.size())))));
            if (op == InputMode::Delete) {
                drawing::fonts::SetSymbolElementLive(file_, bestRecord, false);
                ShowStatusLines(P(25) + text, "");
                continue;
            }
            std::string edited = text;
            // Cancelling the input writes the old record back and draws it again, because it was
            // wiped above.
            if (!InputText(state::Program.Title, P(25), edited, TextInput(80))) {
                e.flag = '1';
                drawing::fonts::PutSymbolElement(file_, bestRecord, e);
                drawElement(e);
                continue;
            }
            if (edited.size() > 80) edited.resize(80);
            e.text = edited;
            // The count has to follow the text, since drawElement shows no more characters than it
            // says.
            e.x[7] = static_cast<float>(edited.size());
            e.kind = 4;
            // Written before the text is placed anew. If the placing is given up, the record holds
            // the new wording at the old place.
            drawing::fonts::PutSymbolElement(file_, bestRecord, e);
            // Placing starts with the text's own size, angle and slant, and the cursor goes to
            // where the text stood.
            cw = e.charWidth, ch = e.charHeight, angle = e.angle, slant = e.slant;
            circled = e.frame;
            cursorX_ = e.x[6];
            cursorY_ = e.y[6];
            placeText(edited, bestRecord, circled, cw, ch, angle, slant, step);
            if (step == Step::End) return step;
            continue;
        }
        switch (q.toolCode) {
        case tool::Undo:
            if (found > 0) {
                SymbolElement e = drawing::fonts::GetSymbolElement(file_, found);
                e.flag = '1';
                e.kind = 4;
                // Makes the last picked text live again after a deletion; only one step back is
                // possible.
                drawing::fonts::PutSymbolElement(file_, found, e);
                drawElement(e);
            }
            break;
        case tool::DeleteAll:
            if (op == InputMode::Delete) {
                int16_t answer = 0;
                ConfirmYesNo(answer);
                if (answer == 1) {
                    closeSymbol();
                    std::string n = name_;
                    drawing::fonts::CopySymbolThroughTemp(n, 4);
                    int len = 0;
                    long c = 0;
                    // The file was closed for the copying and has to be opened again here, because
                    // elementLoop goes on reading and writing through file_ after this return.
                    drawing::fonts::OpenSymbolFile(file_, name_, len, c);
                    sheets::Editor.openFiles.mark(file_);
                    return Step::Back;
                }
            }
            break;
        case tool::PenAndSizes: textAttributes(cw, ch, angle, slant); break;
        case tool::Rotate: {
            float a = angle;
            if (twoPointAngle(a, step)) angle = a;
            if (step == Step::End) return step;
            break;
        }
        case tool::Font: {
            std::array<std::string, 16> items;
            for (std::size_t i = 1; i < items.size(); ++i) items[i] = drawing::Fonts.slotNames[i];
            int selection = drawing::Fonts.currentSlot, cancelled = 0;
            PickFromItemMenu(items, selection, cancelled);
            if (!cancelled && selection >= 1 && selection <= 15) drawing::Fonts.currentSlot = static_cast<int16_t>(selection);
            break;
        }
        default: viewRefresh(); break;
        }
    }
}

} // namespace

// The editor lives only for this call. Its destructor closes the symbol file and restores the text
// scale even when run ends with an exception.
void SymbolsCommandMode5(InputMode& mode)
{
    LibraryEditor editor(mode);
    editor.run();
}

} // namespace sheets
