/*
 * Forwards prompts, pickers and messages to the shell's editor and message objects, and handles
 * the view window of the sheet. A window change loads the stored window, gives an unset sheet its
 * defaults, computes the view scale, takes points through GetGraphicPoint, then saves the window
 * and replays the display list. The state is shared through drawing::SheetView, drawing::Redraw,
 * drawing::Drawing and sheets::Editor. Order matters: the load overwrites SheetView, so a new
 * window has to be saved before the next load, and the scale has to be computed before anything is
 * drawn with it.
 */
#include "sheets/View.h"

#include "drawing/DisplayList.h"
#include "sheets/records/SheetFiles.h"
#include "drawing/Primitives.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/Transforms.h"
#include "platform/Paths.h"
#include "platform/Units.h"
#include "drawing/Pens.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/PointInput.h"
#include "shell/Host.h"

#include <algorithm>
#include <cmath>
#include <utility>

using drawing::WorldRect;

namespace sheets {

void ShowStatusLines(const std::string& line1, const std::string& line2, int rightAligned)
{
    shell::TheSheetEditor().showStatusLines(line1, line2, rightAligned);
}

void ShowToolButtons(const std::string& codeList)
{
    shell::TheSheetEditor().showToolButtons(codeList);
}

void ShowPrintLabel(const std::string& text)
{
    shell::TheSheetEditor().showPrintLabel(text);
}

void SetToolButtonState(int code, int state)
{
    shell::TheSheetEditor().setToolButtonState(code, state);
}

void FieldInput(int16_t& accepted, int16_t& count, state::PromptArray& labels, std::vector<float>& values, state::PromptArray& texts,
                state::PromptArray& templates, state::PromptArray& extra)
{
    // Cleared before the call, so the caller reads "not accepted" unless the host sets it.
    accepted = 0;
    shell::TheSheetEditor().fieldInput(accepted, count, labels, values, texts, templates, extra);
}

bool PickPenColor(int16_t mode, float& width, int32_t& pen)
{
    return shell::TheSheetEditor().pickPenColor(mode, width, pen);
}

void PickLineType(int16_t& lineType)
{
    shell::TheSheetEditor().pickLineType(lineType);
}

void ConfirmYesNo(int16_t& answer)
{
    // Starts at 0, so an earlier answer left in the caller's variable cannot pass for a new one.
    answer = 0;
    shell::TheMessages().confirmYesNo(answer);
}

void ShowMessage(const std::string& text)
{
    shell::TheMessages().showMessage(text);
}

void AskYesNo(const std::string& text, int16_t& answer)
{
    answer = 0;
    shell::TheMessages().askYesNo(text, answer);
}

void PickFromPopupList(int16_t& result, int16_t& index, int16_t count, const std::vector<std::string>& options,
                       const std::string& caption)
{
    shell::TheSheetEditor().pickFromPopupList(result, index, count, options, caption);
}

void PickFromItemMenu(const std::array<std::string, 16>& items, int& selection, int& cancelled)
{
    shell::TheSheetEditor().pickFromItemMenu(items, selection, cancelled);
}

bool InputText(const std::string& title, const std::string& label, std::string& text, const InputFormat& format)
{
    return shell::TheSheetEditor().inputText(title, label, text, format);
}

void EditTextFile(const std::string& path)
{
    shell::TheSheetEditor().editTextFile(path);
}

namespace {

// Four exact zeros mark a sheet that has no size yet. One coordinate other than 0 is enough to
// count as set: (0, 0, 0, 5) is.
bool SheetUnset()
{
    const WorldRect& s = drawing::SheetView.window.sheet;
    return s.xmin == 0 && s.ymin == 0 && s.xmax == 0 && s.ymax == 0;
}

// Saves under the sheet name of this moment, so the current sheet must not change between a
// LoadWindow and the SaveWindow that belongs to it.
void SaveWindow()
{
    std::string path;
    sheets::records::SaveSheetWindow(state::Project.SheetName, path);
}

void LoadWindow()
{
    std::string path;
    sheets::records::LoadSheetWindow(state::Project.SheetName, path);
}

// An index past the loaded prompts gives an empty text. Just the upper end is tested, so k must
// not be negative.
std::string Prompt(int k) { return k < static_cast<int>(state::Prompts.Graphics.size()) ? state::Prompts.Graphics[static_cast<std::size_t>(k)] : std::string(); }

} // namespace

void ChkZoomOrFrame()
{
    if (state::Project.Path.empty()) return;
    LoadWindow();
    if (sheets::Editor.drawingScale < 1) sheets::Editor.drawingScale = 1;
    if (SheetUnset()) {
        // The defaults are written back at once, so the next LoadWindow reads them instead of an
        // unset sheet.
        sheets::records::SetSheetDefaults();
        SaveWindow();
    }
    drawing::CalcViewScale();
}

bool AcceptZoomWindow(float x1, float y1, float x2, float y2)
{
    // Ordering the corners first keeps w and h from being negative. Examples: 0.2 by 0.2 has a
    // diagonal of about 0.283 and passes, 0.1 by 0.2 has about 0.224 and is refused, and 5 by 0 is
    // refused as a line.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const float w = x2 - x1, h = y2 - y1;
    return w != 0 && h != 0 && std::sqrt(w * w + h * h) >= 0.25f;
}

void ZoomAndRedraw(int16_t kind, int16_t& key, WorldRect& wnd)
{
    drawing::Redraw.stopRequest = 0;
    key = 0;
    if (kind != 3) {
        LoadWindow();
        if (sheets::Editor.drawingScale < 1) sheets::Editor.drawingScale = 1;
        if (SheetUnset()) sheets::records::SetSheetDefaults();
    }
    drawing::CalcViewScale(wnd.xmin, wnd.ymin, wnd.xmax, wnd.ymax, drawing::SheetView.scale);
    // The first corner is repeated as the fifth point to close the outline.
    const std::vector<drawing::PointW> border{
        {wnd.xmin, wnd.ymin}, {wnd.xmax, wnd.ymin}, {wnd.xmax, wnd.ymax}, {wnd.xmin, wnd.ymax}, {wnd.xmin, wnd.ymin}};
    int32_t pen = sheets::Editor.cursorPen;
    drawing::DrawPolylineW(sheets::Editor.pictureContext(), border, 0, pen, 0, 0.254f);
    if (drawing::DrawSurface* s = sheets::Editor.picture) s->refresh();
    ShowStatusLines(Prompt(kind == 2 ? 8 : 9), "");
    ShowToolButtons("");

    bool haveFirst = false;
    float fx = 0, fy = 0;
    bool changed = false;
    for (;;) {
        // The first request starts in the middle of the window. The second starts 200 further in X
        // and Y than the first point, so its rectangle has a size from the beginning; a pan uses
        // no band.
        auto q = haveFirst ? PointRequest::at(fx + 200, fy + 200)
                                 .bandFrom(kind == 2 ? NoBand : RectangleBand, fx, fy)
                                 .cursor(kind == 2 ? 1 : 0)
                           : PointRequest::at(static_cast<float>((wnd.xmin + wnd.xmax) / 2),
                                              static_cast<float>((wnd.ymin + wnd.ymax) / 2));
        for (const auto& p : border) q.points.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
        GetGraphicPoint(q);
        // A result of -1 cancels only when no tool code came with it; with one, the press is
        // handled as a tool below.
        if (q.keyCode == 27 || (q.result == -1 && q.toolCode == 0)) {
            key = 27;
            break;
        }
        if (q.keyCode == 13) {
            key = 13;
            wnd = drawing::SheetView.window.sheet;
            changed = true;
            break;
        }
        if (q.toolCode != 0) {
            // Undo drops the first point, so the next point is taken as the first again. Other
            // tool buttons leave it as it is.
            if (q.toolCode == tool::Undo) haveFirst = false;
            continue;
        }
        if (kind == 2) {
            // A pan shows no band, so its points are marked on the picture instead.
            int32_t markerPen = sheets::Editor.cursorPen;
            float width = 0;
            drawing::DrawPointMarker(sheets::Editor.picture, drawing::WorldToScreenX(q.pointX), drawing::WorldToScreenY(q.pointY), 0, 1, markerPen, width,
                                 1, 1);
        }
        if (!haveFirst) {
            haveFirst = true;
            fx = q.pointX;
            fy = q.pointY;
            continue;
        }
        if (kind == 2) {
            // The window moves against the drag, which makes the drawing follow it. From x = 10 to
            // x = 13, dx is 3 and a window 0..100 becomes -3..97, so what was at 10 now appears
            // where 13 was.
            const float dx = q.pointX - fx, dy = q.pointY - fy;
            wnd.xmin -= dx;
            wnd.xmax -= dx;
            wnd.ymin -= dy;
            wnd.ymax -= dy;
            changed = true;
            break;
        }
        if (AcceptZoomWindow(fx, fy, q.pointX, q.pointY)) {
            wnd = {std::min(fx, q.pointX), std::min(fy, q.pointY), std::max(fx, q.pointX), std::max(fy, q.pointY)};
            changed = true;
            break;
        }
        // A refused rectangle loses its first corner too, and picking starts again.
        haveFirst = false;
    }
    // After a cancel nothing is written, so the stored window stays as it was loaded.
    if (changed && kind != 3) SaveWindow();
    ShowStatusLines("", "");
    ResetGraphicInput();
    // Reached after a cancel as well: clearing and replaying removes the border and the pan
    // markers. Kind 3 ends with a cleared area, and drawing into it is left to the caller.
    drawing::CalcViewScale(wnd.xmin, wnd.ymin, wnd.xmax, wnd.ymax, drawing::SheetView.scale);
    drawing::ClearDrawingArea(sheets::Editor.picture);
    if (kind != 3) drawing::ReplayDisplayList(sheets::Editor.picture);
}

void FindFrame()
{
    // The extents start inside out, with huge minima and hugely negative maxima, so the first
    // recorded item replaces them. The copy in start shows afterwards whether anything was
    // recorded.
    drawing::Drawing.drawnExtents.xmin = 1.701412E30f;
    drawing::Drawing.drawnExtents.xmax = -1.701412E30f;
    drawing::Drawing.drawnExtents.ymin = 1.701412E30f;
    drawing::Drawing.drawnExtents.ymax = -1.701E30f;
    const drawing::Extents start = drawing::Drawing.drawnExtents;
    if (sheets::Editor.drawingScale < 1) sheets::Editor.drawingScale = 1;
    // The default window is saved before the redraw, so a sheet on which nothing is drawn keeps
    // the defaults and not its former window.
    sheets::records::SetSheetDefaults();
    SaveWindow();
    drawing::CalcViewScale();
    drawing::RemoveScreenBitmap();
    drawing::Drawing.recordExtents = 1;
    // Switches recording off when the redraw throws. Otherwise later drawing would go on widening
    // the extents.
    struct Off {
        ~Off() { drawing::Drawing.recordExtents = 0; }
    } off;
    drawing::ClearDrawingArea(sheets::Editor.picture);
    sheets::Editor.drawingInProgress = true;
    try {
        sheets::redraw::RedrawAll(sheets::Editor.picture);
    } catch (...) {
        sheets::Editor.drawingInProgress = false;
        throw;
    }
    sheets::Editor.drawingInProgress = false;
    // Recording ends before the replay below. e refers to the live extents and not to a copy, so
    // they must not change while they are compared and stored.
    drawing::Drawing.recordExtents = 0;
    const drawing::Extents& e = drawing::Drawing.drawnExtents;
    if (e.xmin != start.xmin || e.xmax != start.xmax || e.ymin != start.ymin || e.ymax != start.ymax) {
        drawing::SheetView.window.sheet = {e.xmin, e.ymin, e.xmax, e.ymax};
        drawing::SheetView.window.view = drawing::SheetView.window.sheet;
        SaveWindow();
        drawing::CalcViewScale();
        drawing::ReplayDisplayList(sheets::Editor.picture);
    }
}

void PickWindow(int16_t& key, float& x1, float& y1, float& x2, float& y2)
{
    // Window and scale are copied, as they may change while points are picked. They are put back
    // once the loop ends, after the corners have been stored in x1 to y2.
    const drawing::ViewWindows kept = drawing::SheetView.window;
    const float keptScale = drawing::SheetView.scale;
    key = 0;
    ShowStatusLines(Prompt(26), "");
    ShowToolButtons("");
    bool haveFirst = false;
    float fx = 0, fy = 0;
    for (;;) {
        // Read afresh in each round, so the suggested centre follows a view that changed during
        // the input.
        const WorldRect& v = drawing::SheetView.window.view;
        auto q = haveFirst ? PointRequest::at(fx, fy).bandFrom(RectangleBand, fx, fy).cursor(0)
                           : PointRequest::at(static_cast<float>((v.xmin + v.xmax) / 2),
                                              static_cast<float>((v.ymin + v.ymax) / 2));
        GetGraphicPoint(q);
        if (q.keyCode == 27) {
            key = 27;
            break;
        }
        if (q.keyCode == 13) {
            key = 13;
            x1 = drawing::SheetView.window.sheet.xmin;
            y1 = drawing::SheetView.window.sheet.ymin;
            x2 = drawing::SheetView.window.sheet.xmax;
            y2 = drawing::SheetView.window.sheet.ymax;
            break;
        }
        // Tool buttons have no effect here, and a first corner already picked is kept.
        if (q.toolCode != 0) continue;
        if (!haveFirst) {
            haveFirst = true;
            fx = q.pointX;
            fy = q.pointY;
            continue;
        }
        if (AcceptZoomWindow(fx, fy, q.pointX, q.pointY)) {
            x1 = std::min(fx, q.pointX);
            x2 = std::max(fx, q.pointX);
            y1 = std::min(fy, q.pointY);
            y2 = std::max(fy, q.pointY);
            break;
        }
        haveFirst = false;
    }
    drawing::SheetView.window = kept;
    drawing::SheetView.scale = keptScale;
    ShowStatusLines("", "");
    ResetGraphicInput();
}

namespace {

// The grid's candidate lines origin + i * step (0 <= i < count) that fall within lo..hi: the first index and how
// many. False when they are no number or more than `most`.
bool GridLinesWithin(double origin, double step, double count, double lo, double hi, double most, double& first, long& n)
{
    // lo and hi are turned into positions counted in steps; min and max allow for a negative step.
    // With origin 0, step 5, count 30 and a range of 12 to 31, a is 2.4 and b is 6.2, so the first
    // index is 3 and the last 6: four lines, at 15, 20, 25 and 30.
    const double a = (lo - origin) / step, b = (hi - origin) / step;
    first = std::max(0.0, std::ceil(std::min(a, b)));
    const double last = std::min(count - 1, std::floor(std::max(a, b)));
    const double span = last - first + 1;
    // Tested before the cast, because converting a double that does not fit in a long is
    // undefined. A range between two lines is no failure: it gives n = 0 and true.
    if (!std::isfinite(span) || span > most) return false;
    n = span > 0 ? static_cast<long>(span) : 0;
    return true;
}

} // namespace

void DrawSnapGrid(float sx, float sy, float angle, int32_t& colour)
{
    if (sx == 0 || sy == 0) return;
    drawing::Redraw.stopRequest = 0;
    if (colour == drawing::SheetView.backPen) colour = 7;
    drawing::DrawSurface* s = sheets::Editor.picture;
    if (!s || !state::Program.Geometry) return;
    drawing::Pen pen;
    pen.number = colour;
    pen.color = drawing::PenColors[static_cast<std::size_t>(colour >= 1 && colour <= 255 ? colour : 7)];
    s->setPen(pen);
    const float xr = drawing::ScreenToWorldX(drawing::SheetView.viewport.right - 1);
    const float yt = drawing::ScreenToWorldY(drawing::SheetView.viewport.top - 1);
    // Candidates lie half the smaller spacing apart, 2 for spacings of 10 and 4, and SNAP moves
    // each one to a node. Several may land on the same node, which just sets that pixel again.
    float step = std::min(sx, sy) * 0.5f;
    if (step == 0) step = 100;
    const WorldRect& sheet = drawing::SheetView.window.sheet;
    const WorldRect& v = drawing::SheetView.window.view;
    // The candidates run from the sheet's corner to the far edge of the view; only those inside the view are
    // walked. A spacing finer than a pixel (screen units are twips) would only fill the view, and a damaged
    // spacing or frame gives counts past what the view can show or no number at all: no grid then.
    const double twipsX = platform::TwipsPerPixelX(), twipsY = platform::TwipsPerPixelY();
    const double stepTwips = drawing::WorldToPixels(std::fabs(step));
    // Written as a negated test so that a spacing that is not a number also ends here.
    if (!(stepTwips >= twipsX && stepTwips >= twipsY)) return;
    const double nx = std::fabs((static_cast<double>(sheet.xmin) - xr) / step) + 2;
    const double ny = std::fabs((static_cast<double>(sheet.ymin) - yt) / step) + 2;
    const drawing::ScreenRect& port = drawing::SheetView.viewport;
    double firstX = 0, firstY = 0;
    long cols = 0, rows = 0;
    if (!GridLinesWithin(sheet.xmin, step, nx, v.xmin, v.xmax, std::fabs(port.right - port.left) / twipsX + 2, firstX, cols) ||
        !GridLinesWithin(sheet.ymin, step, ny, v.ymin, v.ymax, std::fabs(port.bottom - port.top) / twipsY + 2, firstY, rows))
        return;
    for (long i = 0; i < cols; ++i) {
        const float x = static_cast<float>(sheet.xmin + (firstX + i) * step);
        // Rounding to float can push a candidate just over the edge of the view, so it is tested
        // again.
        if (x >= v.xmin && x <= v.xmax) {
            for (long j = 0; j < rows; ++j) {
                const float y = static_cast<float>(sheet.ymin + (firstY + j) * step);
                if (y < v.ymin || y > v.ymax) continue;
                float gx = x, gy = y;
                // SNAP changes its first two arguments, so it gets copies; x is still needed for
                // the other rows of this column.
                state::Program.Geometry->SNAP(gx, gy, sheet.xmin, sheet.ymin, sx, sy, angle);
                s->pixel({gx, gy});
            }
        }
        // Leaves the loop but not the function, so the columns drawn so far are still shown by the
        // refresh.
        if (drawing::Redraw.stopRequest == 2) break;
    }
    s->refresh();
}

// The mode is stored before the event is posted, so it is in place when the event is taken. On
// false the caller does the work itself, as UtilMenu does.
bool PostRefreshRequest(drawing::RefreshRequest mode)
{
    if (!sheets::Editor.commandActive && !Input().running()) return false;
    drawing::Redraw.refresh = mode;
    InputEvent e;
    e.kind = EvView;
    Input().queue().post(e);
    return true;
}

} // namespace sheets
