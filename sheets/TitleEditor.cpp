// General / Title in input mode Library: the title-block library editor. The user names a definition (<name>.TIT in
// the general folder), gives the frame of a new one, and adds lines, fixed texts, project fields and symbols
// from a menu; every element is written to the file as soon as it is complete.
#include "sheets/GeneralCommands.h"

#include "drawing/AttributeRows.h"
#include "drawing/DisplayList.h"
#include "sheets/records/SheetFiles.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/Primitives.h"
#include "sheets/redraw/SheetRedraw.h"
#include "sheets/redraw/TitleBlocks.h"
#include "drawing/Transforms.h"
#include "drawing/fonts/Symbols.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "shell/Prompts.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/ItemGeometry.h"
#include "sheets/PointInput.h"
#include "sheets/View.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"

#include <algorithm>
#include <cmath>

using drawing::WorldRect;

namespace sheets {

namespace {

// A fixed text of a title block keeps 10 characters.
constexpr int FixedTextLength = 10;

// What the editor changes for its own drawing surface and puts back whichever way it ends.
struct EditorStateKept {
    // Copies are taken as the object is made, so it has to exist before the editor changes any of
    // these.
    float textScale = sheets::Editor.sheetTextScale, drawingScale = sheets::Editor.drawingScale;
    drawing::ViewWindows window = drawing::SheetView.window;
    drawing::SheetSizeData size = drawing::SheetView.sheetSize;
    drawing::SheetFrameRect frame = drawing::SheetView.frame;
    ~EditorStateKept()
    {
        sheets::Editor.sheetTextScale = textScale;
        sheets::Editor.drawingScale = drawingScale;
        drawing::SheetView.window = window;
        drawing::SheetView.sheetSize = size;
        drawing::SheetView.frame = frame;
        // The view scale is worked out again after the windows are back, otherwise it would still
        // fit the editor's view.
        drawing::CalcViewScale();
        try {
            sheets::Editor.openFiles.closeMarked();
            ResetGraphicInput();
        } catch (...) {
            // A destructor must not raise; the next command closes the marked files as it starts.
        }
    }
};

void Refresh()
{
    if (drawing::DrawSurface* s = sheets::Editor.picture) s->refresh();
}

std::string GraphicsPrompt(std::size_t k)
{
    // An index past the end gives an empty text, so a short prompt table does not stop the editor.
    return k < state::Prompts.Graphics.size() ? state::Prompts.Graphics[k] : std::string();
}

// Number of dashes that stand in for project field k: 25 for fields 1 to 3, 30 for 4 to 8, 10 for
// 9 and 10, and 30 from 11 on. Field 9, for example, shows 10 dashes.
int PlaceholderLength(int k) { return k <= 3 ? 25 : k <= 8 ? 30 : k <= 10 ? 10 : 30; }

// Edits one definition file at a time. run() asks for a name, edit() opens the file and makes sure
// it has a frame, and menu() calls the four element loops. They share the open file, the cursor
// place, pen, width, font and sizes_. The bool results travel up the same way throughout: false
// ends the whole command, true goes back one level, to the menu or to the name.
class TitleEditor {
public:
    void run()
    {
        prompts_ = shell::LoadFormPrompts("GRPGNRL", 187, 55);
        drawing::CalcViewScale();
        // A sheet without a size gets 200 by 100, so that the window below has an extent. The
        // former size comes back when the command ends.
        if (drawing::SheetView.sheetSize.length == 0) drawing::SheetView.sheetSize.length = 200;
        if (drawing::SheetView.sheetSize.width == 0) drawing::SheetView.sheetSize.width = 100;
        // The window is the sheet with half a unit around it; 200 by 100 gives -0.5 to 200.5 and
        // -0.5 to 100.5.
        drawing::SheetView.window.sheet = {-0.5f, -0.5f, drawing::SheetView.sheetSize.length + 0.5f, drawing::SheetView.sheetSize.width + 0.5f};
        drawing::SheetView.window.view = drawing::SheetView.window.sheet;
        // The margins count inwards from the sheet's edges: A from the left, B from the right, C
        // from the top and D from the bottom.
        drawing::SheetView.frame.left = drawing::SheetView.sheetSize.marginA;
        drawing::SheetView.frame.right = drawing::SheetView.sheetSize.length - drawing::SheetView.sheetSize.marginB;
        drawing::SheetView.frame.top = drawing::SheetView.sheetSize.width - drawing::SheetView.sheetSize.marginC;
        drawing::SheetView.frame.bottom = drawing::SheetView.sheetSize.marginD;
        // defaultPen_ keeps the attribute pen for the preview boxes, while pen_ follows the user's
        // choice.
        pen_ = defaultPen_ = drawing::AttributePen(drawing::AttrRow::TitleBlocks, 2);
        width_ = drawing::Drawing.attributes[drawing::AttrRow::TitleBlocks][3] != 0 ? drawing::Drawing.attributes[drawing::AttrRow::TitleBlocks][3] : 0.1f;
        slot_ = drawing::Fonts.defaultSlot;
        // With both scales at 1 the block is drawn in its own coordinates, the ones written to the
        // file.
        sheets::Editor.drawingScale = 1;
        sheets::Editor.sheetTextScale = 1;
        // Fields count from 1, and entry 0 stays empty. The array has 21 entries, so
        // EditorProjectFields must not go above 20.
        for (int k = 1; k <= EditorProjectFields; ++k)
            placeholders_[static_cast<std::size_t>(k)] = std::string(static_cast<std::size_t>(PlaceholderLength(k)), '-');
        const WorldRect& v = drawing::SheetView.window.view;
        cursor_ = {(v.xmin + v.xmax) / 2.0, (v.ymin + v.ymax) / 2.0};

        for (;;) {
            ShowStatusLines("", "");
            // Offers the last name again after Esc in the menu or a file that would not open;
            // cancelling this input ends the editor.
            std::string typed = name_;
            if (!InputText(state::Program.Title, prompt(24), typed, TextInput(8))) return;
            if (drawing::Redraw.stopRequest > 0) return;
            typed = platform::Trim(typed);
            if (typed.empty()) continue;
            if (!LibraryNameUsable(typed)) {
                ShowMessage(shell::PromptLine("GNRL", 1463));
                continue;
            }
            name_ = typed;
            if (!edit()) return;
        }
    }

private:
    std::string prompt(int k) const
    {
        // Prompts count from 1; a number outside the table gives an empty text.
        return k >= 1 && k < static_cast<int>(prompts_.size()) ? prompts_[static_cast<std::size_t>(k)] : std::string();
    }

    // Shows the tools and status lines, waits for one input and returns false once a stop is
    // requested.
    bool ask(PointRequest& q, const std::string& tools, const std::string& l1, const std::string& l2 = "")
    {
        ShowToolButtons(tools);
        ShowStatusLines(l1, l2);
        // Cleared before the wait, so that serve() afterwards sees a request made during this wait
        // and not an old one.
        drawing::Redraw.refresh = drawing::RefreshRequest::None;
        GetGraphicPoint(q);
        // This also happens on plain cursor moves. A caller that must draw at the same place after
        // the wait has to copy cursor_ first.
        if (q.result >= 0) cursor_ = {q.pointX, q.pointY};
        return drawing::Redraw.stopRequest <= 0;
    }

    // Opens the named file and works on it until the menu is left. False when the command ends.
    bool edit()
    {
        // The mark goes by file number, so it is taken off while the old file is still open and
        // its number is known.
        if (file_.isOpen()) sheets::Editor.openFiles.unmark(file_.fileNo());
        file_.close();
        if (!file_.open(name_)) {
            ShowMessage(shell::PromptLine("GNRL", 1464));
            // A file that cannot be opened is not an end: true takes the user back to the name
            // input.
            return true;
        }
        // A marked file is closed by EditorStateKept if the command ends without passing here
        // again.
        sheets::Editor.openFiles.mark(file_.fileNo());
        if (file_.recordCount() > 0) {
            // Record 1 is the frame. Its first point is the origin for drawing, and its extent
            // sets the view.
            const sheets::records::TitleBlockElement e = file_.read(1);
            frame_.clear();
            const int n = std::clamp<int>(e.pointCount, 0, sheets::records::MaxItemPoints);
            for (int i = 1; i <= n; ++i) frame_.push_back({e.x[i], e.y[i]});
        } else {
            // With no records the file is started afresh, and a frame has to be given before the
            // menu opens. Esc at that point goes back to the name.
            file_.truncate();
            sizes_ = {0.14f, 0.22f, 0};
            show(true);
            const int r = defineFrame();
            if (r < 0) return false;
            if (r == 0) return true;
        }
        viewOnFrame();
        show(true);
        return menu();
    }

    // Centres the view on the frame at twice its width and height. A frame from (0,0) to (180,40)
    // gives a view from -90 to 270 and from -20 to 60. The cursor goes to the middle of the frame.
    void viewOnFrame()
    {
        if (frame_.empty()) return;
        double xmin = frame_[0].x, xmax = xmin, ymin = frame_[0].y, ymax = ymin;
        for (const drawing::PointW& p : frame_) {
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
            ymin = std::min(ymin, p.y);
            ymax = std::max(ymax, p.y);
        }
        const double w = xmax - xmin, h = ymax - ymin;
        drawing::SheetView.window.view = {static_cast<float>(xmin - w / 2), static_cast<float>(ymin - h / 2),
                           static_cast<float>(xmax + w / 2), static_cast<float>(ymax + h / 2)};
        // A frame without width or height would give an empty view, so the whole sheet is shown
        // instead.
        if (w == 0 || h == 0) drawing::SheetView.window.view = drawing::SheetView.window.sheet;
        cursor_ = {(xmin + xmax) / 2, (ymin + ymax) / 2};
    }

    // Draws the block in its own coordinates with the placeholders as the project texts.
    void show(bool clear)
    {
        drawing::CalcViewScale();
        if (clear) drawing::ClearDrawingArea(sheets::Editor.picture);
        sheets::redraw::TitleFields fields;
        for (int k = 1; k <= EditorProjectFields; ++k) fields[static_cast<std::size_t>(k)] = placeholders_[static_cast<std::size_t>(k)];
        // Before the frame is defined there is nothing to draw, though the area is still cleared
        // and the grid still shown.
        if (!frame_.empty())
            sheets::redraw::DrawTitleBlock(sheets::Editor.pictureContext(), name_, static_cast<float>(frame_[0].x), static_cast<float>(frame_[0].y), fields);
        Refresh();
        if (sheets::Editor.snap.on == 1) {
            int32_t colour = pen_;
            // A spacing of 0 in either direction is replaced by 1, so the grid has a usable step.
            DrawSnapGrid(sheets::Editor.snap.spacing[0] != 0 ? sheets::Editor.snap.spacing[0] : 1, sheets::Editor.snap.spacing[1] != 0 ? sheets::Editor.snap.spacing[1] : 1, sheets::Editor.snap.angle,
                         colour);
        }
    }

    // A redraw request of the editor's menus while input waits. False when the command ends.
    bool serve()
    {
        const drawing::RefreshRequest mode = drawing::Redraw.refresh;
        switch (mode) {
        case drawing::RefreshRequest::Repaint: show(false); break;
        case drawing::RefreshRequest::RedrawAll: show(true); break;
        case drawing::RefreshRequest::Clear: drawing::ClearDrawingArea(sheets::Editor.picture); break;
        case drawing::RefreshRequest::ZoomWindow:
        case drawing::RefreshRequest::DynamicZoom: {
            // The dynamic zoom needs the view scale worked out before the zoom runs.
            if (mode == drawing::RefreshRequest::DynamicZoom) drawing::CalcViewScale();
            int16_t key = 0;
            WorldRect w = drawing::SheetView.window.view;
            ZoomAndRedraw(3, key, w);
            show(false);
            break;
        }
        default: break;
        }
        return drawing::Redraw.stopRequest <= 0;
    }

    // Starts a live record with the current font, pen, width and sizes. The caller adds the
    // coordinates, the point count and, where the type has one, the text.
    sheets::records::TitleBlockElement element(int16_t type) const
    {
        sheets::records::TitleBlockElement e;
        e.flag = '1';
        e.type = type;
        e.fontSlot = slot_;
        // The pen is held within 0 to 255 before it goes into the smaller field; 300 would be
        // stored as 255.
        e.pen = static_cast<int16_t>(std::clamp<int32_t>(pen_, 0, 255));
        e.width = width_;
        e.a2 = sizes_[0];
        e.a3 = sizes_[1];
        e.a4 = sizes_[2];
        // The text is blank-padded to ten characters even for elements that carry none.
        e.text.assign(10, ' ');
        return e;
    }

    // 1 frame given, 0 Esc (back to the name), -1 the command ends.
    int defineFrame()
    {
        std::vector<drawing::PointW> corners;
        for (;;) {
            auto q = PointRequest::at(cursor_);
            if (!corners.empty()) q.bandFrom(RectangleBand, corners[0]);
            if (!ask(q, "20,07,", prompt(20))) return -1;
            if (q.keyCode == 27) return 0;
            if (q.toolCode == tool::PenAndSizes) {
                PickPenColor(3, width_, pen_);
                continue;
            }
            if (q.toolCode == tool::Undo) {
                corners.clear();
                continue;
            }
            if (q.toolCode != 0 || q.result != 1) {
                if (!serve()) return -1;
                continue;
            }
            corners.push_back({q.pointX, q.pointY});
            if (corners.size() < 2) continue;
            const double xmin = std::min(corners[0].x, corners[1].x), xmax = std::max(corners[0].x, corners[1].x);
            const double ymin = std::min(corners[0].y, corners[1].y), ymax = std::max(corners[0].y, corners[1].y);
            // Too small a frame is thrown away and both corners are asked again. A frame of 0.6 by
            // 0.6 has a diagonal of about 0.85 and is refused; 3 by 0.2 passes.
            if (xmax - xmin == 0 || ymax - ymin == 0 || std::hypot(xmax - xmin, ymax - ymin) < 1) {
                corners.clear();
                continue;
            }
            // Five points, closed, from the lower left corner and round by the lower right. The
            // order matters: point 1 is the block's origin, and point 3, the opposite corner,
            // gives the size when a placed block snaps to a corner.
            frame_ = {{xmin, ymin}, {xmax, ymin}, {xmax, ymax}, {xmin, ymax}, {xmin, ymin}};
            int32_t p = pen_;
            drawing::DrawPolylineW(sheets::Editor.pictureContext(), frame_, 0, p, 1, width_);
            Refresh();
            sheets::records::TitleBlockElement e = element(1);
            e.pointCount = 5;
            for (int i = 1; i <= 5; ++i) {
                e.x[i] = static_cast<float>(frame_[static_cast<std::size_t>(i - 1)].x);
                e.y[i] = static_cast<float>(frame_[static_cast<std::size_t>(i - 1)].y);
            }
            file_.writeNew(e);
            return 1;
        }
    }

    // The element menu until Esc. False when the command ends.
    bool menu()
    {
        for (;;) {
            // Set back on each return to the menu, because symbols() uses the same three values as
            // scales and a rotation.
            sizes_ = {0.14f, 0.22f, 0};
            int16_t result = 27;
            PickFromPopupList(result, menuChoice_, 4, {"", prompt(39), prompt(40), prompt(41), prompt(42)},
                              GraphicsPrompt(3));
            if (drawing::Redraw.stopRequest > 0) return false;
            // A redraw asked for while the list was open is served before the choice is looked at,
            // so it is not lost even when the menu is left.
            if (drawing::Redraw.refresh != drawing::RefreshRequest::None && !serve()) return false;
            // Anything but 0 means the list was left without a choice: back to the name input.
            if (result != 0) return true;
            bool go = true;
            switch (menuChoice_) {
            case 1: go = lines(); break;
            case 2: go = texts(); break;
            case 3: go = projectFields(); break;
            case 4: go = symbols(); break;
            default: break;
            }
            if (!go) return false;
        }
    }

    // The polylines of the file the snaps look at.
    std::vector<SnapPolyline> snapLines() const
    {
        std::vector<SnapPolyline> out;
        const long count = file_.recordCount();
        for (long r = 1; r <= count; ++r) {
            const sheets::records::TitleBlockElement e = file_.read(r);
            // Element types 1, 3 and 4 are taken as polylines; type 1, the frame, is flagged for
            // the snap functions.
            if (!e.isLive() || !(e.type == 1 || e.type == 3 || e.type == 4)) continue;
            const int n = std::clamp<int>(e.pointCount, 0, sheets::records::MaxItemPoints);
            if (n < 2) continue;
            SnapPolyline l;
            l.frame = e.type == 1;
            for (int i = 1; i <= n; ++i) l.points.push_back({e.x[i], e.y[i]});
            out.push_back(std::move(l));
        }
        return out;
    }

    // Draws the whole polyline in the given pen; the background pen takes it off again. Width must
    // be the same for both, since width_ is read at the time of the call.
    void drawLine(const std::vector<drawing::PointW>& pts, int32_t pen)
    {
        if (pts.size() >= 2) drawing::DrawPolylineW(sheets::Editor.pictureContext(), pts, 0, pen, 1, width_);
        Refresh();
    }

    // --- lines -------------------------------------------------------------------------------------------------
    bool lines()
    {
        std::vector<drawing::PointW> pts;
        int snap = static_cast<int>(sheets::Editor.snap.pick);
        const WorldRect& v = drawing::SheetView.window.view;
        cursor_ = {(v.xmin + v.xmax) / 2.0, (v.ymin + v.ymax) / 2.0};
        for (;;) {
            auto q = PointRequest::at(cursor_).snaps(snap, LineSnaps);
            if (!pts.empty()) q.bandFrom(LineBand, pts.back());
            if (!ask(q, "20,07,18,", prompt(21))) return false;
            // The snap mode may be switched while the input waits; it is carried to the next point
            // and used for this one.
            snap = q.pickMode;
            if (q.keyCode == 27) return true;
            if (q.keyCode == 13) {
                if (pts.size() >= 2) recordLine(pts);
                pts.clear();
                continue;
            }
            if (q.toolCode == tool::ClosePolyline) {
                // Closing adds the first point once more, so it needs at least two points and room
                // for one more under the limit of 20. The line is still not recorded until Enter.
                if (pts.size() >= 2 && pts.size() < 20) {
                    pts.push_back(pts.front());
                    drawLine(pts, pen_);
                }
                continue;
            }
            if (q.toolCode == tool::Undo) {
                if (!pts.empty()) {
                    // The old line is taken off before its last point goes, or the dropped segment
                    // would stay on the screen.
                    drawLine(pts, drawing::SheetView.backPen);
                    pts.pop_back();
                    drawLine(pts, pen_);
                }
                continue;
            }
            if (q.toolCode == tool::PenAndSizes) {
                // Taken off before the picker runs, because the picker may change width_ and the
                // old line has to be covered at its old width.
                drawLine(pts, drawing::SheetView.backPen);
                PickPenColor(3, width_, pen_);
                drawLine(pts, pen_);
                continue;
            }
            if (q.toolCode != 0 || q.result != 1) {
                if (!serve()) return false;
                continue;
            }
            drawing::PointW p{q.pointX, q.pointY};
            if (snap == 2) p = VertexSnap(p, snapLines());
            else if (snap == 3) p = FootSnap(p, snapLines());
            // A polyline holds 20 points; further clicks are ignored until it is recorded or a
            // point is taken back.
            if (pts.size() >= 20) continue;
            pts.push_back(p);
            drawLine(pts, pen_);
        }
    }

    void recordLine(const std::vector<drawing::PointW>& pts)
    {
        sheets::records::TitleBlockElement e = element(3);
        e.pointCount = static_cast<int16_t>(pts.size());
        for (std::size_t i = 0; i < pts.size() && i < 20; ++i) {
            e.x[i + 1] = static_cast<float>(pts[i].x);
            e.y[i + 1] = static_cast<float>(pts[i].y);
        }
        file_.append(e);
    }

    // The box of a text that follows the cursor (not turned).
    void previewBox(drawing::PointW at, int length)
    {
        const auto o = TextOutline(at.x, at.y, length, sizes_[0] * sheets::Editor.drawingScale, sizes_[1] * sheets::Editor.drawingScale,
                                   0, slot_, 1);
        int32_t p = defaultPen_;
        // The outline points are used from index 1 to 5, the box drawn as one polyline.
        drawing::DrawPolylineW(sheets::Editor.pictureContext(), {o[1], o[2], o[3], o[4], o[5]}, 1, p, 1, 0);
    }

    void drawText(const std::string& text, drawing::PointW at)
    {
        drawing::ShxTextRequest t;
        t.text = text;
        t.x = static_cast<float>(at.x);
        t.y = static_cast<float>(at.y);
        t.fontName = drawing::Fonts.currentName;
        // For texts sizes_ holds width, height and oblique, in that order.
        t.height = sizes_[1];
        t.width = sizes_[0];
        t.oblique = sizes_[2];
        t.pen = pen_;
        t.fontSlot = slot_;
        t.strokeWidth = width_;
        drawing::DrawKernelText(sheets::Editor.pictureContext(), t);
        Refresh();
    }

    // Steps down by a twentieth of the view's height, so the next text starts below the last one;
    // in a view 80 high that is 4 units.
    void moveCursorDown()
    {
        const WorldRect& v = drawing::SheetView.window.view;
        cursor_.y -= 0.05 * (v.ymax - v.ymin);
    }

    // The pen picker and the three size fields (the third a rotation for symbols). False after Cancel.
    bool sizeDialog(bool symbol)
    {
        PickPenColor(3, width_, pen_);
        std::vector<float> v{sizes_[0], sizes_[1], sizes_[2]};
        if (!AskSizeFields({prompt(47), prompt(48), prompt(symbol ? 49 : 50)},
                           {"1,03.3,@1:.001,@2:999.999", "1,03.3,@1:.001,@2:999.999",
                            symbol ? "1,03.3,@1:-999.999,@2:999.999" : "1,02.2,@1:0,@2:99.99"},
                           v))
            return false;
        sizes_ = {v[0], v[1], v[2]};
        return true;
    }

    // --- project fields ----------------------------------------------------------------------------------------
    bool projectFields()
    {
        int snap = static_cast<int>(sheets::Editor.snap.pick);
        for (int k = 1; k <= EditorProjectFields; ++k) {
            const std::string& text = placeholders_[static_cast<std::size_t>(k)];
            for (;;) {
                const std::string line1 = " " + std::to_string(k) + " " + prompt(k) + prompt(27);
                auto q = PointRequest::at(cursor_).snaps(snap, PointSnaps).followMoves();
                // ask() moves cursor_, so the place is kept here for the second preview call,
                // which has to match the first.
                const drawing::PointW at = cursor_;
                previewBox(at, static_cast<int>(text.size()));
                const bool go = ask(q, "20,71,", line1, prompt(52));
                previewBox(at, static_cast<int>(text.size()));
                snap = q.pickMode;
                if (!go) return false;
                if (q.keyCode == 27) return true;
                if (q.keyCode == 13) {
                    recordField(k, false, {});
                    break;
                }
                if (q.toolCode == 0 && q.result == 0) continue;
                if (q.toolCode == tool::Font) {
                    ChooseFontSlot(slot_);
                    continue;
                }
                if (q.toolCode == tool::PenAndSizes) {
                    // Puts the cursor back where the box was, as the tool choice may have brought
                    // another point.
                    cursor_ = at;
                    sizeDialog(false);
                    continue;
                }
                if (q.toolCode != 0 || q.result != 1) {
                    if (!serve()) return false;
                    continue;
                }
                drawing::PointW p{q.pointX, q.pointY};
                // Any snap mode above 1 fits the text into a cell of the drawn lines, using the
                // text height.
                if (snap > 1) p = CellSnap(p, snapLines(), sizes_[1]);
                recordField(k, true, p);
                drawText(text, p);
                moveCursorDown();
                break;
            }
        }
        return true;
    }

    // Writes field k with one point when placed and with a point count of 0 when skipped.
    void recordField(int k, bool placed, drawing::PointW at)
    {
        sheets::records::TitleBlockElement e = element(2);
        e.pointCount = placed ? 1 : 0;
        if (placed) {
            e.x[1] = static_cast<float>(at.x);
            e.y[1] = static_cast<float>(at.y);
        }
        // A field has a fixed record, k + 1, behind the frame in record 1: field 3 goes to record
        // 4. Going through the fields again therefore replaces them and adds no second copy.
        file_.write(k + 1, e);
    }

    // --- texts -------------------------------------------------------------------------------------------------
    bool texts()
    {
        for (;;) {
            ShowStatusLines("", "");
            std::string t = lastText_;
            if (!InputText(state::Program.Title, prompt(35), t, TextInput(FixedTextLength))) return drawing::Redraw.stopRequest <= 0;
            if (drawing::Redraw.stopRequest > 0) return false;
            t = platform::Left(t, FixedTextLength);
            if (t.empty()) return true;
            lastText_ = t;
            for (bool placed = false; !placed;) {
                auto q = PointRequest::at(cursor_).pick(1).followMoves();
                const drawing::PointW at = cursor_;
                previewBox(at, static_cast<int>(t.size()));
                const bool go = ask(q, "20,07,71,", prompt(36));
                previewBox(at, static_cast<int>(t.size()));
                if (!go) return false;
                // Esc or Enter gives up placing this text and returns to the text input, where it
                // is offered again.
                if (q.keyCode == 27 || q.keyCode == 13) break;
                if (q.toolCode == 0 && q.result == 0) continue;
                if (q.toolCode == tool::Font) {
                    ChooseFontSlot(slot_);
                    continue;
                }
                if (q.toolCode == tool::PenAndSizes) {
                    cursor_ = at;
                    sizeDialog(false);
                    continue;
                }
                if (q.toolCode == tool::Undo) continue;
                if (q.toolCode != 0 || q.result != 1) {
                    if (!serve()) return false;
                    continue;
                }
                const drawing::PointW p{q.pointX, q.pointY};
                sheets::records::TitleBlockElement e = element(6);
                // For this type the count holds the text's length and not a number of points:
                // "DATE" gives 4. It is taken before the text is padded to ten characters, so the
                // real length is not lost.
                e.pointCount = static_cast<int16_t>(t.size());
                e.x[1] = static_cast<float>(p.x);
                e.y[1] = static_cast<float>(p.y);
                e.text = t;
                e.text.resize(FixedTextLength, ' ');
                file_.append(e);
                drawText(t, p);
                moveCursorDown();
                placed = true;
            }
        }
    }

    // --- symbols -----------------------------------------------------------------------------------------------
    bool symbols()
    {
        // For symbols the three values are the scales in x and y and the rotation, and element()
        // stores them in a2, a3 and a4.
        sizes_ = {1, 1, 0};
        const std::vector<std::string> names = LibraryNames(state::Program.SymbolsPath, "Sym", false);
        if (names.empty()) return true;
        std::string list;
        // The list is passed on as one string, with the character 1 after each name.
        for (const std::string& n : names) list += n + '\x01';
        std::string name;
        int image = 0;
        // Closes the symbol image on whichever return is taken. It holds a reference, so it sees
        // the number that a later build puts into image; 0 means there is nothing to close.
        struct Closer {
            int& f;
            ~Closer()
            {
                if (f > 0) platform::CloseQuietly(f);
            }
        } closer{image};
        // Shows the list until a symbol's image is built, and returns false when the list is left
        // or a stop is requested. With again set, an empty choice also counts as leaving; on the
        // first choice the list is shown once more.
        auto pickSymbol = [&](bool again) {
            for (;;) {
                int16_t result = 27;
                std::string chosen = name;
                float sx = sizes_[0], sy = sizes_[1], rot = sizes_[2];
                drawing::fonts::PickSymbolFromList(symbolPos_, static_cast<int16_t>(names.size()), list, chosen, result, sx, sy, rot);
                if (result != 0 || drawing::Redraw.stopRequest > 0) return false;
                chosen = platform::Trim(chosen);
                if (chosen.empty()) {
                    if (again) return false;
                    continue;
                }
                sizes_ = {sx, sy, rot};
                name = chosen;
                const WorldRect& v = drawing::SheetView.window.view;
                int16_t built = 0;
                std::string n = name;
                drawing::fonts::BuildSymbolImage(image, (v.xmin + v.xmax) / 2, (v.ymin + v.ymax) / 2, sx, sy, rot, sheets::Editor.sheetTextScale,
                                      state::Project.Path, n, built);
                // If the image could not be built, the list comes back instead of placing a symbol
                // without a picture.
                if (built == 1) return true;
            }
        };
        for (;;) {
            if (!pickSymbol(false)) return drawing::Redraw.stopRequest <= 0;
            for (bool back = false; !back;) {
                auto q = PointRequest::at(cursor_).pick(1).followMoves();
                const drawing::PointW at = cursor_;
                // The image is drawn before and after the wait at the same saved place, as the
                // preview box is for texts.
                if (image > 0) drawing::fonts::DrawSymbolImage(sheets::Editor.picture, image, static_cast<float>(at.x), static_cast<float>(at.y), 1, sheets::Editor.cursorPen, 1);
                const bool go = ask(q, "69,", prompt(28), "");
                if (image > 0) drawing::fonts::DrawSymbolImage(sheets::Editor.picture, image, static_cast<float>(at.x), static_cast<float>(at.y), 1, sheets::Editor.cursorPen, 1);
                if (!go) return false;
                if (q.keyCode == 27) {
                    back = true;
                    continue;
                }
                if (q.keyCode == 13) return true;
                if (q.toolCode == 0 && q.result == 0) continue;
                if (q.toolCode == tool::OtherSymbol) {
                    if (!pickSymbol(true)) return drawing::Redraw.stopRequest <= 0;
                    continue;
                }
                if (q.toolCode != 0 || q.result != 1) {
                    if (!serve()) return false;
                    continue;
                }
                const drawing::PointW p{q.pointX, q.pointY};
                sheets::records::TitleBlockElement e = element(5);
                e.pointCount = 1;
                e.x[1] = static_cast<float>(p.x);
                e.y[1] = static_cast<float>(p.y);
                // The element keeps the first ten characters of the symbol's name, padded with
                // blanks to that length.
                e.text = platform::Left(name, 10);
                e.text.resize(10, ' ');
                file_.append(e);
                float bx = 0, by = 0;
                std::string n = name;
                // The element is already in the file at this point; a header that cannot be read
                // just means the symbol is not drawn on the screen now.
                if (drawing::fonts::CheckSymbolHeader(state::Program.SymbolsPath, n, bx, by))
                    drawing::fonts::DrawSymbolAt(sheets::Editor.pictureContext(), 1, 0, pen_, n, static_cast<float>(p.x), static_cast<float>(p.y), bx, by,
                                      sheets::Editor.sheetTextScale, sizes_[2], sizes_[0], sizes_[1], 0);
                Refresh();
                const WorldRect& v = drawing::SheetView.window.view;
                // Moves the cursor one hundredth of the view up and to the right, so the next
                // preview does not cover the symbol just placed.
                cursor_ = {p.x + 0.01 * (v.xmax - v.xmin), p.y + 0.01 * (v.ymax - v.ymin)};
            }
        }
    }

    state::PromptArray prompts_;
    TitleBlockFile file_;
    std::string name_, lastText_;
    std::vector<drawing::PointW> frame_;
    std::array<std::string, 21> placeholders_;
    // The meaning depends on the element: width, height and oblique for texts and fields, x scale,
    // y scale and rotation for symbols.
    std::array<float, 3> sizes_{0.14f, 0.22f, 0};
    int32_t pen_ = 1, defaultPen_ = 1;
    float width_ = 0.1f;
    int16_t slot_ = 1;
    int16_t menuChoice_ = 1;
    int16_t symbolPos_ = 1;
    drawing::PointW cursor_{};
};

} // namespace

void TitleCommandMode5(InputMode&)
{
    // Made before the editor, so it is destroyed after it and puts the view and scales back when
    // the editor no longer uses them.
    EditorStateKept keep;
    // Closes files that an earlier command left marked, before this one marks its own.
    sheets::Editor.openFiles.closeMarked();
    sheets::Editor.commandActive = true;
    // A stop request left over from before would end the first input loop at once.
    drawing::Redraw.stopRequest = 0;
    TitleEditor editor;
    editor.run();
}

} // namespace sheets
