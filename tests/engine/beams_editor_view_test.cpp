// The beam editor's view: transforms, scales, the press and pointer snaps, and the picking queries.
#include "beams/EditorView.h"

#include <gtest/gtest.h>

#include <cmath>

using beams::EditorView;
using structure::BeamRecord;

namespace {

EditorView FullView(float width, float height, float worldLength = 2500)
{
    EditorView v;
    v.WorldLength = worldLength;
    v.setFullWindow();
    v.setPictureSize(width, height);
    v.setNormal();
    return v;
}

// Joints at the given x; kinds and widths per joint; faces from the widths.
BeamRecord Joints(std::vector<float> xs, std::vector<int> kinds, std::vector<float> widths)
{
    BeamRecord r;
    r.JointCount = static_cast<int16_t>(xs.size());
    for (int j = 1; j <= r.JointCount; ++j) {
        r.JointCoords(j, 1) = xs[static_cast<std::size_t>(j - 1)];
        r.JointKind(j) = static_cast<int16_t>(kinds[static_cast<std::size_t>(j - 1)]);
        r.SupportWidth(j) = widths[static_cast<std::size_t>(j - 1)];
    }
    for (int s = 1; s < r.JointCount; ++s) {
        r.SpanLength(s) = r.JointCoords(s + 1, 1) - r.JointCoords(s, 1);
        r.SpanLine(s, 1) = r.JointCoords(s, 1) + r.SupportWidth(s) / 2;
        r.SpanLine(s, 3) = r.JointCoords(s + 1, 1) - r.SupportWidth(s + 1) / 2;
    }
    return r;
}

} // namespace

TEST(EditorView, FitWindowScaleTakesWorldUnitsPerPixelAndTheLarger)
{
    struct Case {
        float l, t, r, b, wx0, wy0, wx1, wy1, sx, sy, scale;
    };
    const Case cases[] = {
        {0, 0, 400, 200, 0, 0, 2500, 300, 6.25f, 1.5f, 6.25f},
        {0, 0, 1000, 100, 0, 0, 500, 300, 0.5f, 3.0f, 3.0f},
        {0, 0, 500, 100, 0, 0, 2500, 300, 5.0f, 3.0f, 5.0f},
        {400, 200, 0, 0, 0, 0, 2500, 300, 6.25f, 1.5f, 6.25f},   // corners either way round
        {10, 0, 110, 300, 90, 0, 290, 300, 2.0f, 1.0f, 2.0f},
    };
    for (const Case& c : cases) {
        float scale = -1, sx = -1, sy = -1;
        beams::FitWindowScale(c.l, c.t, c.r, c.b, c.wx0, c.wy0, c.wx1, c.wy1, scale, sx, sy);
        EXPECT_FLOAT_EQ(sx, c.sx) << c.r;
        EXPECT_FLOAT_EQ(sy, c.sy) << c.r;
        EXPECT_FLOAT_EQ(scale, c.scale) << c.r;
    }
    // A picture of no width or height gives finite scales instead of a division by zero.
    float scale = 0, sx = 0, sy = 0;
    beams::FitWindowScale(50, 0, 50, 0, 0, 0, 2500, 300, scale, sx, sy);
    EXPECT_TRUE(std::isfinite(sx));
    EXPECT_TRUE(std::isfinite(sy));
    EXPECT_TRUE(std::isfinite(scale));
}

TEST(EditorView, TransformsMapTheWindowOntoThePictureBothWays)
{
    EditorView v = FullView(500, 100);
    EXPECT_FLOAT_EQ(v.ViewScaleX, 5.0f);
    EXPECT_FLOAT_EQ(v.ViewScaleY, 3.0f);
    EXPECT_FLOAT_EQ(v.ViewScaleMax, 5.0f);
    EXPECT_FLOAT_EQ(v.BeamAxisScreenY, 50.0f);
    EXPECT_FLOAT_EQ(v.NormalWorldX1, 2500.0f);

    struct Case {
        float x, y, X, Y;
    };
    const Case cases[] = {
        {0, 0, 0, 100},        // window corner at the picture's bottom left
        {2500, 300, 500, 0},   // and the opposite corner at the top right
        {1250, 150, 250, 50},
        {100, 30, 20, 90},
        {-50, 330, -10, -10},  // outside the window: the same straight line
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(v.BeamXToScreen(c.x), c.X);
        EXPECT_FLOAT_EQ(v.BeamYToScreen(c.y), c.Y);
        EXPECT_FLOAT_EQ(v.ScreenToBeamX(c.X), c.x);
        EXPECT_FLOAT_EQ(v.ScreenToBeamY(c.Y), c.y);
    }
    // A view set for another picture (a diagram) with its own offset, then the structure picture's view back.
    v.setView(20, 0, 220, 80, 100, -40, 500, 40);
    EXPECT_FLOAT_EQ(v.ViewScaleX, 2.0f);
    EXPECT_FLOAT_EQ(v.ViewScaleY, 1.0f);
    EXPECT_FLOAT_EQ(v.BeamXToScreen(100), 20.0f);
    EXPECT_FLOAT_EQ(v.BeamYToScreen(0), 40.0f);
    v.setNormal();
    EXPECT_FLOAT_EQ(v.BeamXToScreen(2500), 500.0f);
    EXPECT_FLOAT_EQ(v.ViewScaleY, 3.0f);
}

TEST(EditorView, FullViewToggleFitsTheStructureThenReturnsToTheWholeWorld)
{
    EditorView v = FullView(500, 100, 2000);
    const BeamRecord r = Joints({100, 600}, {2, 2}, {30, 30});
    v.toggleFullView(r);   // first press: the structure window, 10 cm either side
    EXPECT_FLOAT_EQ(v.ViewWorldX0, 90.0f);
    EXPECT_FLOAT_EQ(v.ViewWorldX1, 610.0f);
    EXPECT_FLOAT_EQ(v.ViewWorldY1, 300.0f);
    EXPECT_FLOAT_EQ(v.ViewScaleX, 520.0f / 500.0f);
    EXPECT_FLOAT_EQ(v.BeamXToScreen(90), 0.0f);
    v.toggleFullView(r);   // second press: 0 .. WorldLength
    EXPECT_FLOAT_EQ(v.ViewWorldX0, 0.0f);
    EXPECT_FLOAT_EQ(v.ViewWorldX1, 2000.0f);
    EXPECT_FLOAT_EQ(v.ViewScaleX, 4.0f);
    // A beam without joints has nothing to fit: the normal window stays.
    BeamRecord none;
    v.FitWorldToStructure(none);
    EXPECT_FLOAT_EQ(v.ViewWorldX1, 2000.0f);
}

TEST(EditorView, PressSnapRoundsToTheStepWithHalvesUpAboveZeroAndEvenBelow)
{
    struct Case {
        float x, step, angle, expected;
    };
    const Case cases[] = {
        {74.9f, 50, 0, 50}, {75, 50, 0, 100}, {125, 50, 0, 150}, {24.9f, 50, 0, 0}, {25, 50, 0, 50},
        {-74.9f, 50, 0, -50}, {-75, 50, 0, -100}, {-125, 50, 0, -100}, {-80, 50, 0, -100}, {-130, 50, 0, -150},
        {123.4f, 1, 0, 123}, {123.5f, 1, 0, 124}, {122.5f, 1, 0, 123}, {-0.4f, 1, 0, 0},
    };
    for (const Case& c : cases) {
        float x = c.x, y = c.x;
        beams::SnapToRotatedGrid(x, y, 0, 0, c.step, c.step, c.angle);
        EXPECT_FLOAT_EQ(x, c.expected) << c.x << " step " << c.step;
    }
    // A grid turned by 90 degrees: (30, 10) goes to (50, 0) up to the rounding of sine and cosine.
    float x = 30, y = 10;
    beams::SnapToRotatedGrid(x, y, 0, 0, 50, 50, 90);
    EXPECT_NEAR(x, 50.0f, 1e-3f);
    EXPECT_NEAR(y, 0.0f, 1e-3f);
    // An origin moves the grid.
    x = 33;
    y = 0;
    beams::SnapToRotatedGrid(x, y, 10, 0, 20, 20, 0);
    EXPECT_FLOAT_EQ(x, 30.0f);

    // The editor's press: the step while snap is on, whole centimetres when off or while the editor places a
    // point itself.
    EditorView v = FullView(500, 100);
    EXPECT_FLOAT_EQ(v.pressSnap(74.9f, 50, -1), 50.0f);
    EXPECT_FLOAT_EQ(v.pressSnap(74.9f, 50, 0), 75.0f);
    EXPECT_FLOAT_EQ(v.pressSnap(123.5f, 50, 0), 124.0f);
    v.SnapSuspended = 1;
    EXPECT_FLOAT_EQ(v.pressSnap(74.9f, 50, -1), 75.0f);
}

TEST(EditorView, PointerSnapKeepsItsLatticeUntilTheStepChanges)
{
    struct Case {
        float x, rx, step, expected, expectedRef;
    };
    const Case cases[] = {
        {81, 20, 50, 70, 20},    // anchored lattice 20 + k 50
        {81, 0, 50, 100, 100},   // no anchor yet: the node nearest the pointer
        {124, 0, 50, 100, 100},
        {45, 20, 50, 20, 20},    // (45 - 20) / 50 = 0.5: halves to even
        {95, 20, 50, 120, 20},   // 1.5 -> 2
    };
    for (const Case& c : cases) {
        float x = c.x, y = 0, rx = c.rx, ry = 0;
        beams::SnapToStepFrom(x, y, rx, ry, c.step, c.step);
        EXPECT_FLOAT_EQ(x, c.expected) << c.x;
        EXPECT_FLOAT_EQ(rx, c.expectedRef) << c.x;
    }

    EditorView v = FullView(500, 100);
    float x = 81, y = 140;
    v.pointerSnap(x, y, 50, -1);
    EXPECT_FLOAT_EQ(x, 100.0f);
    EXPECT_FLOAT_EQ(y, 150.0f);
    EXPECT_FLOAT_EQ(v.CursorSnapX, 100.0f);
    EXPECT_FLOAT_EQ(v.HoverBeamX, 100.0f);
    // The next move snaps on the lattice through the last snapped point.
    x = 161;
    y = 140;
    v.pointerSnap(x, y, 50, -1);
    EXPECT_FLOAT_EQ(x, 150.0f);
    // Snap off: whole centimetres.
    v.snapStepChanged();
    EXPECT_FLOAT_EQ(v.CursorSnapX, 0.0f);
    x = 161.4f;
    y = 140.2f;
    v.pointerSnap(x, y, 50, 0);
    EXPECT_FLOAT_EQ(x, 161.0f);
    EXPECT_FLOAT_EQ(y, 140.0f);
}

TEST(EditorView, PickingQueriesFindEndJointsSpansAndLoadZones)
{
    // Supports of width 40 at 100 and 500, a free joint at 800.
    const BeamRecord r = Joints({100, 500, 800}, {2, 2, 1}, {40, 40, 0});
    struct SpanCase {
        float x;
        int span;
    };
    for (const SpanCase& c : {SpanCase{99, 0}, SpanCase{100, 1}, SpanCase{500, 1}, SpanCase{500.5f, 2},
                              SpanCase{800, 2}, SpanCase{801, 0}})
        EXPECT_EQ(beams::FindSpanAt(r, c.x), c.span) << c.x;
    EXPECT_EQ(beams::FindSpanAt(Joints({100}, {2}, {30}), 100), 0);

    int kind = -1, joint = -1;
    beams::FindNearEndJoint(r, 50, kind, joint);
    EXPECT_EQ(joint, 1);
    EXPECT_EQ(kind, 2);
    beams::FindNearEndJoint(r, 300, kind, joint);   // inside the beam: still the last joint
    EXPECT_EQ(joint, 3);
    EXPECT_EQ(kind, 1);
    beams::FindEndJoint(r, 1, kind, joint);
    EXPECT_EQ(joint, 1);
    beams::FindEndJoint(r, 2, kind, joint);
    EXPECT_EQ(joint, 3);
    beams::FindEndJoint(BeamRecord{}, 2, kind, joint);
    EXPECT_EQ(joint, 0);
    EXPECT_EQ(kind, 0);

    struct ZoneCase {
        float x;
        int zone, joint, span;
    };
    const ZoneCase zones[] = {
        {110, 1, 1, 1},   // on the width of support 1 (face at 120)
        {120, 1, 1, 1},
        {121, 2, 0, 1},
        {480, 2, 0, 1},   // face of support 2 at 480
        {490, 1, 2, 1},
        {510, 1, 2, 2},   // span 2 starts at the face 520 of support 2 ...
        {530, 2, 0, 2},   // ... and runs to its free end joint without a face
        {800, 2, 0, 2},
        {900, 0, 0, 0},   // no span: zone untouched
    };
    for (const ZoneCase& c : zones) {
        int zone = 0, j = -1, s = -1;
        beams::LoadZoneAtX(r, c.x, zone, j, s);
        EXPECT_EQ(zone, c.zone) << c.x;
        EXPECT_EQ(j, c.joint) << c.x;
        EXPECT_EQ(s, c.span) << c.x;
    }
    // Between two free joints only the span is found; the zone stays as the caller set it.
    int zone = 7, j = -1, s = -1;
    beams::LoadZoneAtX(Joints({0, 300}, {1, 1}, {0, 0}), 150, zone, j, s);
    EXPECT_EQ(zone, 7);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(j, 0);
}
