/*
 * Fits a world window to a pixel rectangle, snaps positions to a step and finds the joint, span or
 * load zone at a place along the beam. The view works in two stages: setFullWindow only fills the
 * World fields, and setNormal copies them to the View fields, which the transforms read, and works
 * out the scales. setView fills the View fields alone, so a later setNormal can bring the
 * structure picture back.
 */
#include "beams/EditorView.h"

#include "platform/Numbers.h"

#include <cmath>

namespace beams {

void FitWindowScale(float left, float top, float right, float bottom, float wx0, float wy0, float wx1, float wy1,
                    float& scale, float& sx, float& sy)
{
    float dx = std::fabs(right - left);
    float dy = std::fabs(bottom - top);
    if (!(dx > 0)) dx = 1;
    if (!(dy > 0)) dy = 1;
    sx = (wx1 - wx0) / dx;
    sy = (wy1 - wy0) / dy;
    scale = sx > sy ? sx : sy;
}

namespace {

float Even(float v) { return static_cast<float>(platform::RoundHalfEven(static_cast<double>(v))); }

// One grid coordinate: the nearest grid line, an exact half up at or above zero, to the even multiple below.
float SnapCoordinate(float u, float step)
{
    if (!(step > 0)) return u;
    // With step 10, 25 rounds to 2 lines, g is 20 and the rest of 5 lifts it to 30. -25 rounds to
    // -2, goes down to -3, and the rest of 5 from -30 gives -20.
    float n = Even(u / step);
    if (u < 0) n -= 1;
    float g = n * step;
    const float rest = u - g;
    if (rest >= step / 2) g += step;
    return g;
}

} // namespace

void SnapToRotatedGrid(float& x, float& y, float x0, float y0, float stepX, float stepY, float angle)
{
    const float r = angle * 0.017453292f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    // Both offsets are taken before x is written, so y does not depend on the snapped x.
    const float dx = x - x0;
    const float dy = y - y0;
    const float u = dx * c + dy * s;
    const float v = -dx * s + dy * c;
    const float gu = SnapCoordinate(u, stepX);
    const float gv = SnapCoordinate(v, stepY);
    x = x0 + gu * c - gv * s;
    y = y0 + gu * s + gv * c;
}

void SnapToStepFrom(float& x, float& y, float& rx, float& ry, float dx, float dy)
{
    if (dx > 0) {
        // The caller keeps the node chosen here. With step 10, x 37 and reference 0 the reference
        // becomes 40; an x of 65 against that reference is 2.5 steps away, goes to the even 2 and
        // gives 60.
        if (!(rx > 0)) rx = dx * Even(x / dx);
        const float kx = Even((x - rx) / dx);
        x = (x == rx) ? rx : rx + kx * dx;
    }
    if (dy > 0) {
        if (!(ry > 0)) ry = dy * Even(y / dy);
        const float ky = Even((y - ry) / dy);
        y = ry + ky * dy;
    }
}

void EditorView::setPictureSize(float width, float height)
{
    PictureWidth = width;
    PictureHeight = height;
    BeamAxisScreenY = height / 2;
}

void EditorView::setNormal()
{
    ViewLeft = 0;
    ViewTop = 0;
    ViewRight = PictureWidth;
    ViewBottom = PictureHeight;
    ViewWorldX0 = NormalWorldX0 = WorldX0;
    ViewWorldY0 = NormalWorldY0 = WorldY0;
    ViewWorldX1 = NormalWorldX1 = WorldX1;
    ViewWorldY1 = NormalWorldY1 = WorldY1;
    FitWindowScale(ViewLeft, ViewTop, ViewRight, ViewBottom, ViewWorldX0, ViewWorldY0, ViewWorldX1, ViewWorldY1,
                   ViewScaleMax, ViewScaleX, ViewScaleY);
}

void EditorView::setFullWindow()
{
    // A length of 0 would give a horizontal scale of 0, by which BeamXToScreen divides.
    if (!(WorldLength > 0)) WorldLength = 2500;
    WorldX0 = 0;
    WorldY0 = 0;
    WorldX1 = WorldLength;
    WorldY1 = 300;
}

void EditorView::FitWorldToStructure(const structure::BeamRecord& rec)
{
    const int n = rec.JointCount;
    if (n < 1 || n > structure::MaxBeamJoints) {
        setFullWindow();   // nothing to fit: the normal window
    } else {
        WorldX0 = rec.JointCoords(1, 1) - 10;
        WorldX1 = rec.JointCoords(n, 1) + 10;
        WorldY0 = 0;
        WorldY1 = 300;
    }
    setNormal();
}

void EditorView::toggleFullView(const structure::BeamRecord& rec)
{
    const bool wasOn = FullViewOn != 0;
    // Any non-zero value counts as on, but on is stored as -1.
    FullViewOn = wasOn ? 0 : -1;
    if (wasOn) {
        setFullWindow();
        setNormal();
    } else {
        FitWorldToStructure(rec);
    }
}

void EditorView::setView(float left, float top, float right, float bottom, float wx0, float wy0, float wx1,
                         float wy1)
{
    ViewLeft = left;
    ViewTop = top;
    ViewRight = right;
    ViewBottom = bottom;
    ViewWorldX0 = wx0;
    ViewWorldY0 = wy0;
    ViewWorldX1 = wx1;
    ViewWorldY1 = wy1;
    FitWindowScale(left, top, right, bottom, wx0, wy0, wx1, wy1, ViewScaleMax, ViewScaleX, ViewScaleY);
}

float EditorView::pressSnap(float x, float snapStep, int snapOn) const
{
    // With step 25, x 137.4 goes to 125 and 137.5 to 150.
    const float step = (snapOn == -1 && SnapSuspended == 0 && snapStep > 0) ? snapStep : 1.0f;
    float a = x;
    float b = x;
    SnapToRotatedGrid(a, b, 0, 0, step, step, 0);
    return a;
}

void EditorView::pointerSnap(float& x, float& y, float snapStep, int snapOn)
{
    const float step = (snapOn == -1 && snapStep > 0) ? snapStep : 1.0f;
    // The last snapped point is the reference the next one counts from. A stored coordinate of 0
    // or below makes SnapToStepFrom choose a fresh grid node.
    if (CursorSnapX != x || CursorSnapY != y) {
        SnapToStepFrom(x, y, CursorSnapX, CursorSnapY, step, step);
        CursorSnapX = x;
        CursorSnapY = y;
    }
    HoverBeamX = x;
    HoverBeamY = y;
}

void FindEndJoint(const structure::BeamRecord& rec, int side, int& kind, int& joint)
{
    kind = 0;
    joint = 0;
    if (rec.JointCount < 1 || rec.JointCount > structure::MaxBeamJoints) return;
    joint = side == 1 ? 1 : rec.JointCount;
    kind = rec.JointKind(joint);
}

void FindNearEndJoint(const structure::BeamRecord& rec, float x, int& kind, int& joint)
{
    kind = 0;
    joint = 0;
    if (rec.JointCount < 1 || rec.JointCount > structure::MaxBeamJoints) return;
    joint = x < rec.JointCoords(1, 1) ? 1 : rec.JointCount;
    kind = rec.JointKind(joint);
}

int FindSpanAt(const structure::BeamRecord& rec, float x)
{
    const int n = rec.JointCount;
    if (n < 2 || n > structure::MaxBeamJoints) return 0;
    // A position on a shared joint belongs to the span on its left, which is met first.
    for (int i = 1; i <= n - 1; ++i)
        if (rec.JointCoords(i, 1) <= x && x <= rec.JointCoords(i + 1, 1)) return i;
    return 0;
}

void LoadZoneAtX(const structure::BeamRecord& rec, float x, int& zone, int& joint, int& span)
{
    joint = 0;
    span = FindSpanAt(rec, x);
    if (span == 0) return;
    const int i = span;
    // A position exactly on L counts as support, one exactly on R as clear span. With L 20 and R
    // 480 between two supports, 20 gives zone 1 at joint i, 480 zone 2, and 481 zone 1 at joint i
    // + 1.
    const float L = rec.SpanLine(i, 1);
    const float R = rec.SpanLine(i, 3);
    const int kl = rec.JointKind(i);
    const int kr = rec.JointKind(i + 1);
    if (kl == structure::JointFree && kr == structure::JointFree) return;
    if (kl == structure::JointFree) {
        if (x <= R) {
            zone = 2;
        } else {
            zone = 1;
            joint = i + 1;
        }
    } else if (kr == structure::JointFree) {
        if (x <= L) {
            zone = 1;
            joint = i;
        } else {
            zone = 2;
        }
    } else if (x <= L) {
        zone = 1;
        joint = i;
    } else if (x <= R) {
        zone = 2;
    } else {
        zone = 1;
        joint = i + 1;
    }
}

} // namespace beams
