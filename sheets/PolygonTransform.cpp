/*
 * Edits a figure's points in place while the figure hangs on the pointer, until a click puts it
 * down or the user gives up. The functions that change the figure take its reference point through
 * the same step, so the two stay together. In the command, an inner loop handles pointer moves and
 * toggles, and an outer loop starts afresh after a turn, a scaling or a mirroring. Those three can
 * carry the figure away from the cursor, and the next MoveFigure brings its reference point back.
 */
#include "sheets/PolygonTransform.h"

#include "BASEDLL/BaseCls.h"
#include "drawing/Primitives.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/DrawingGlobals.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/PointInput.h"
#include "shell/Prompts.h"
#include "state/Program.h"
#include "state/Prompts.h"

#include <cmath>
#include <memory>

using basedll::BaseCls;

namespace sheets {

void MoveFigure(ImagePoints& pts, PolygonPoint& ref, float x, float y)
{
    if (pts.empty()) return;
    const float dx = x - ref.x, dy = y - ref.y;
    for (PolygonPoint& p : pts) {
        p.x += dx;
        p.y += dy;
    }
    // Set outright instead of adding dx and dy, so rounding cannot leave the reference point
    // slightly off the target.
    ref = {x, y};
}

void RotateFigure(BaseCls& geo, ImagePoints& pts, PolygonPoint& ref, float angle)
{
    if (angle == 0) return;
    // RotBefMPY takes the angle once and must come before the MPY calls, which get only
    // coordinates and change them in place.
    geo.RotBefMPY(angle);
    for (PolygonPoint& p : pts) geo.MPY(p.x, p.y);
    geo.MPY(ref.x, ref.y);
}

bool ScaleFigureByArea(ImagePoints& pts, PolygonPoint& ref, float percent)
{
    // The negated test refuses NaN as well. From -99 up the root below is at least 0.1, so the
    // figure cannot shrink to a point.
    if (!(percent >= -99)) return false;
    // f is the growth of a length, not of the area: 44 percent gives sqrt(1.44) - 1 = 0.2, so x =
    // 10 becomes 12, while -75 percent gives -0.5 and halves it.
    const double f = std::sqrt(1 + percent / 100.0) - 1;
    auto scale = [f](PolygonPoint& p) {
        p.x = static_cast<float>(p.x + f * p.x);
        p.y = static_cast<float>(p.y + f * p.y);
    };
    for (PolygonPoint& p : pts) scale(p);
    scale(ref);
    return true;
}

void MirrorFigure(BaseCls& geo, ImagePoints& pts, PolygonPoint& ref, PolygonPoint a, PolygonPoint b)
{
    auto mirror = [&](PolygonPoint& p) {
        float fx = 0, fy = 0;
        int16_t k0 = 0;
        geo.VertPointOnline(a.x, a.y, b.x, b.y, p.x, p.y, fx, fy, k0);
        // Twice the way from the point to its foot on the line ends on the other side: p.x = 3
        // with fx = 5 becomes 3 + 2 * 2 = 7.
        p.x = p.x + 2 * (fx - p.x);
        p.y = p.y + 2 * (fy - p.y);
    };
    for (PolygonPoint& p : pts) mirror(p);
    mirror(ref);
}

PolygonPoint FigureCentre(BaseCls& geo, const ImagePoints& pts)
{
    if (pts.empty()) return {};
    basedll::PointList list(static_cast<int>(pts.size()));
    // PointList counts its points from 1, the vector from 0.
    for (std::size_t i = 0; i < pts.size(); ++i) list.set(static_cast<int>(i) + 1, pts[i].x, pts[i].y);
    PolygonPoint c;
    geo.CalcCenterOfPolygon(static_cast<int16_t>(pts.size()), list, c.x, c.y);
    return c;
}

// The strict comparison lets the first of several equally near candidates win. found is written
// only along with an index, so it keeps its old value when 0 comes back.
int NearestOnFigure(BaseCls& geo, const ImagePoints& pts, float x, float y, int mode, PolygonPoint& found)
{
    double best = 1e37;
    int index = 0;
    if (mode == 2) {
        for (std::size_t j = 0; j < pts.size(); ++j) {
            const double d = std::hypot(static_cast<double>(pts[j].x) - x, static_cast<double>(pts[j].y) - y);
            if (d < best) {
                best = d;
                index = static_cast<int>(j) + 1;
                found = pts[j];
            }
        }
        return index;
    }
    // Index i stands for the edge from pts[i - 1] to pts[i], and no edge joins the last point to
    // the first. Adding 1 to j, instead of taking 1 from the unsigned size, keeps an empty figure
    // out of the loop.
    for (std::size_t j = 0; j + 1 < pts.size(); ++j) {
        float fx = 0, fy = 0;
        int16_t k0 = 0;
        geo.VertPointOnline(pts[j].x, pts[j].y, pts[j + 1].x, pts[j + 1].y, x, y, fx, fy, k0);
        const double d = std::hypot(static_cast<double>(fx) - x, static_cast<double>(fy) - y);
        if (d < best) {
            best = d;
            index = static_cast<int>(j) + 1;
            found = {fx, fy};
        }
    }
    return index;
}

namespace {

std::vector<drawing::PointW> World(const ImagePoints& pts)
{
    std::vector<drawing::PointW> out;
    out.reserve(pts.size());
    for (const PolygonPoint& p : pts) out.push_back({p.x, p.y});
    return out;
}

// The command calls this with mode 1 in pairs around a wait for input, and with mode 0 once for
// the figure put down. The points must not change between the two calls of a pair.
void DrawFigure(const ImagePoints& pts, int16_t rasterMode, int32_t pen)
{
    int32_t p = pen;
    drawing::DrawPolylineW(sheets::Editor.pictureContext(), World(pts), rasterMode, p, 0, 0.254f);
    sheets::redraw::RefreshDrawing(sheets::Editor.picture);
}

// A number typed in the one-line box; false when cancelled or not a number.
bool AskNumber(const std::string& label, float& value, const InputFormat& format)
{
    // to_string writes six decimals; the loop trims them for the box, so 12.500000 shows as 12.5
    // and 100.000000 as 100, its whole part untouched.
    std::string text = std::to_string(value);
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        const bool dot = text.back() == '.';
        text.pop_back();
        if (dot) break;
    }
    if (!InputText(state::Program.Title, label, text, format)) return false;
    try {
        std::size_t used = 0;
        const float v = std::stof(text, &used);
        // stof also reads words such as inf and nan, which would spoil every point they were
        // applied to.
        if (!std::isfinite(v)) return false;
        value = v;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

void PolygonTransformCommand(ImagePoints& pts, int16_t& keep, int16_t& key, int32_t pen)
{
    // Owns a geometry object only when the program has none, and keeps it alive until the command
    // returns.
    std::unique_ptr<BaseCls> own;
    BaseCls* geo = state::Program.Geometry.get();
    if (!geo) {
        own = basedll::CreateBaseCls();
        geo = own.get();
    }
    const state::PromptArray glbl = shell::LoadFormPrompts("GLBLPRM", 11, 4);
    const state::PromptArray util = shell::LoadFormPrompts("GRPUTIL", 27, 1);
    auto g = [&](int line) { return line - 11 + 1 < static_cast<int>(glbl.size()) ? glbl[static_cast<std::size_t>(line - 10)] : std::string(); };
    drawing::Redraw.stopRequest = 0;
    key = 0;
    if (pts.empty()) return;
    // Reference point and cursor start on the same point, so the first MoveFigure shifts nothing.
    PolygonPoint ref = pts.front(), cursor = pts.front();
    const PolygonPoint anchor = pts.front();
    int follow = 1;
    float lastNumber = 0;

    auto showTools = [] { ShowToolButtons("57,17,25,26,27,55,"); };
    showTools();
    for (;;) {
        ShowStatusLines(g(13), std::string());
        bool again = true;
        while (again) {
            again = false;
            if (follow == 1) {
                MoveFigure(pts, ref, cursor.x, cursor.y);
                DrawFigure(pts, 1, pen);
            }
            auto q = PointRequest::at(cursor).pick(1).followMoves().bandFrom(LineBand, anchor);
            drawing::Redraw.refresh = drawing::RefreshRequest::None;
            key = 0;
            GetGraphicPoint(q);
            // Pairs with the draw before the wait, so it has to run before the cursor or a tool
            // changes the points.
            if (follow == 1) DrawFigure(pts, 1, pen);
            cursor = {q.pointX, q.pointY};
            // Giving up restores nothing here: the points keep the moves and changes made so far.
            if (drawing::Redraw.stopRequest > 0 || q.keyCode == 27) {
                key = 27;
                return;
            }
            if (q.toolCode == 0 && q.result == 0) {
                again = true;   // a pointer move
                continue;
            }
            if (q.toolCode == 0) {
                // Needed even with following off, when the figure has not been moved to the
                // pointer yet.
                MoveFigure(pts, ref, q.pointX, q.pointY);
                DrawFigure(pts, 0, pen);
                return;
            }
            switch (q.toolCode) {
            case tool::KeepOldFigure: keep = keep == 1 ? 0 : 1; again = true; break;
            case tool::EndOrFollow: follow = follow == 1 ? 0 : 1; again = true; break;
            // The cursor jumps to the new reference point, so the next MoveFigure shifts by zero;
            // with the old cursor the figure would leap.
            case tool::CentreReference: ref = FigureCentre(*geo, pts); cursor = ref; again = true; break;
            case tool::Rotate: {
                // Rotate and scale share the last number, so 30 typed for a turn is offered again
                // for a scaling.
                float a = lastNumber;
                if (!AskNumber(g(11), a, NumberInput(6, 3))) {
                    // This does not end the command: the outer loop goes round and key is cleared
                    // before the next pick.
                    key = 27;
                    break;
                }
                lastNumber = a;
                RotateFigure(*geo, pts, ref, a);
                break;
            }
            case tool::Scale: {
                float p = lastNumber;
                bool ok = false;
                for (;;) {
                    // A number below -99 opens the box again with that number in it; cancelling or
                    // text that is no number leaves the loop.
                    if (!AskNumber(util.size() > 1 ? util[1] : std::string(), p, NumberInput(6, 2))) break;
                    if (p >= -99) {
                        ok = true;
                        break;
                    }
                }
                if (!ok) {
                    key = 27;
                    break;
                }
                lastNumber = p;
                ScaleFigureByArea(pts, ref, p);
                break;
            }
            case tool::Mirror: {
                DrawFigure(pts, 1, pen);
                ShowStatusLines(g(14), std::string());
                PolygonPoint m[2];
                int given = 0;
                int mode = 3;
                PolygonPoint at = pts.front();
                bool cancelled = false;
                while (given < 2) {
                    auto mq = PointRequest::at(at).snaps(static_cast<int16_t>(mode), LineSnaps);
                    if (given > 0) mq.bandFrom(LineBand, m[0]);
                    drawing::Redraw.refresh = drawing::RefreshRequest::None;
                    GetGraphicPoint(mq);
                    mode = mq.pickMode;
                    if (drawing::Redraw.stopRequest > 0 || mq.keyCode == 27) {
                        cancelled = true;
                        break;
                    }
                    if (mq.toolCode != 0) continue;
                    PolygonPoint p{mq.pointX, mq.pointY}, f;
                    // One pick near an edge supplies both points of the mirror line and replaces a
                    // first point already given. A figure without edges yields 0 and the pick is
                    // repeated.
                    if (mode == 3) {
                        const int j = NearestOnFigure(*geo, pts, p.x, p.y, 3, f);
                        if (j > 0) {
                            m[0] = pts[static_cast<std::size_t>(j - 1)];
                            m[1] = pts[static_cast<std::size_t>(j)];
                            given = 2;
                            break;
                        }
                        continue;
                    }
                    if (mode == 2 && NearestOnFigure(*geo, pts, p.x, p.y, 2, f) > 0) p = f;
                    at = p;
                    m[given++] = p;
                }
                // Closes the pair opened at the start of this case, so it comes before
                // MirrorFigure changes the points.
                DrawFigure(pts, 1, pen);
                if (cancelled) {
                    key = 27;
                    // A stop request ends the whole command, while Esc only drops the mirroring
                    // and goes back to moving the figure.
                    if (drawing::Redraw.stopRequest > 0) return;
                    break;
                }
                MirrorFigure(*geo, pts, ref, m[0], m[1]);
                break;
            }
            default: again = true; break;
            }
        }
    }
}

} // namespace sheets
