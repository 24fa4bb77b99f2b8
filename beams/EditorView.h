#pragma once
// The view of the beam editor's structure picture: which world rectangle (cm along the beam, y upwards) is shown
// on which pixel rectangle of a picture (y downwards), the four transforms between them, the snap of a mouse
// press and of the pointer, and the picking queries that find the joint, span or load zone under a position.
//
// The result diagrams borrow the same view for their own pictures: they set the view rectangle and the view
// world, call FitWindowScale and use the transforms, then give the structure picture its view back with
// setNormal(). Both axes are scaled apart, so the world window fills the picture (stretched, not letter-boxed).
//
//   beams::EditorView v;
//   v.WorldLength = structure::UsedMaxStructureLength(rec.Settings);
//   v.setFullWindow(); v.setNormal(pictureWidth, pictureHeight);   // the normal window 0..WorldLength x 0..300
//   float px = v.BeamXToScreen(350);                               // pixel x of the beam's x = 350 cm
//   float x = v.pressSnap(v.ScreenToBeamX(mouseX), BeamSnapSpacing, BeamSnapOn);
#include "structure/BeamRecord.h"

namespace beams {

// Scales of a world window on a pixel rectangle: sx, sy world units per pixel and scale the larger of the two.
// A rectangle of no width or no height counts as one pixel, so the scales stay finite.
void FitWindowScale(float left, float top, float right, float bottom, float wx0, float wy0, float wx1, float wy1,
                    float& scale, float& sx, float& sy);

// Moves (x, y) to the nearest node of a grid with origin (x0, y0), steps stepX and stepY and axes turned by angle
// degrees. An exact half step goes to the upper grid line at or above the origin and to the even multiple below
// it. x is written first, then y (both may name the same variable).
void SnapToRotatedGrid(float& x, float& y, float x0, float y0, float stepX, float stepY, float angle);

// The pointer snap: (x, y) to the lattice ref + k * step, halves to even. A reference not greater than 0 is first
// set to the grid node of the step nearest the point.
void SnapToStepFrom(float& x, float& y, float& rx, float& ry, float dx, float dy);

struct EditorView {
    // The longest structure the picture is laid out for (the settings' maximum length, 2500 by default).
    float WorldLength = 2500;
    // The structure picture's own world window.
    float WorldX0 = 0, WorldY0 = 0, WorldX1 = 2500, WorldY1 = 300;
    // The current view: pixel rectangle and world window of the picture being drawn, and their scales.
    float ViewLeft = 0, ViewTop = 0, ViewRight = 0, ViewBottom = 0;
    float ViewWorldX0 = 0, ViewWorldY0 = 0, ViewWorldX1 = 0, ViewWorldY1 = 0;
    float ViewScaleX = 1, ViewScaleY = 1, ViewScaleMax = 1;
    // Copy of the world window taken when the structure picture's view was last restored.
    float NormalWorldX0 = 0, NormalWorldY0 = 0, NormalWorldX1 = 0, NormalWorldY1 = 0;
    // Size of the structure picture in pixels and the screen y of the beam axis (half its height).
    float PictureWidth = 0, PictureHeight = 0;
    float BeamAxisScreenY = 0;
    int FullViewOn = 0;
    // Mouse state: the last press (x snapped), the last pointer position, the last snapped pointer point
    // (0 = none yet), 1 while the editor places a point itself (typed distances snap to 1 cm).
    float MouseBeamX = 0, MouseBeamY = 0;
    float HoverBeamX = 0, HoverBeamY = 0;
    float CursorSnapX = 0, CursorSnapY = 0;
    int SnapSuspended = 0;
    // 1 when the first joint is the end a typed distance counts from (Ctrl+Enter), else 2.
    int TypedPositionSide = 2;

    // World <-> picture pixels with the view as it stands.
    float BeamXToScreen(float x) const { return ViewLeft + (x - ViewWorldX0) / ViewScaleX; }
    float BeamYToScreen(float y) const { return ViewBottom - (y - ViewWorldY0) / ViewScaleY; }
    float ScreenToBeamX(float X) const { return ViewWorldX0 + (X - ViewLeft) * ViewScaleX; }
    float ScreenToBeamY(float Y) const { return ViewWorldY0 + (ViewBottom - Y) * ViewScaleY; }

    // A picture of a new size: the beam axis goes to half its height.
    void setPictureSize(float width, float height);
    // Gives the structure picture its view: the whole picture shows the world window (maingrp_set_normal).
    void setNormal();
    void setNormal(float width, float height) { PictureWidth = width; PictureHeight = height; setNormal(); }
    // The normal window 0..WorldLength x 0..300 (not yet applied: setNormal applies it).
    void setFullWindow();
    // The structure window: first joint - 10 .. last joint + 10, 0..300, applied at once.
    void FitWorldToStructure(const structure::BeamRecord& rec);
    // The full-view toggle: the structure window, or back to the normal window; applied at once.
    void toggleFullView(const structure::BeamRecord& rec);
    // Sets a view for another picture (the diagrams): pixel rectangle and world window, then the scales.
    void setView(float left, float top, float right, float bottom, float wx0, float wy0, float wx1, float wy1);

    // The snap of a press at world x: to the snap step when snap is on and no point is placed by the editor
    // itself, else to whole centimetres.
    float pressSnap(float x, float snapStep, int snapOn) const;
    // The pointer snap of a mouse move at world (x, y): returns the snapped point and keeps it as the last one.
    void pointerSnap(float& x, float& y, float snapStep, int snapOn);
    // A new snap step: the pointer snap starts afresh.
    void snapStepChanged() { CursorSnapX = 0; CursorSnapY = 0; }
};

// Picking queries on a beam record.
// The end joint a typed distance counts from: joint 1 when side is 1, else the last joint; 0 when no joints.
void FindEndJoint(const structure::BeamRecord& rec, int side, int& kind, int& joint);
// The end joint nearer the pointer's side: 1 left of joint 1, else the last joint (even inside the beam).
void FindNearEndJoint(const structure::BeamRecord& rec, float x, int& kind, int& joint);
// The first span i with x(i) <= x <= x(i + 1); 0 when none or fewer than two joints.
int FindSpanAt(const structure::BeamRecord& rec, float x);
// The span under x, the joint beside it and the zone: 1 on the width of a support (beyond a support face),
// 2 inside the clear span. zone is left as the caller set it when no rule sets it (a span between two free
// joints, or no span).
void LoadZoneAtX(const structure::BeamRecord& rec, float x, int& zone, int& joint, int& span);

} // namespace beams
