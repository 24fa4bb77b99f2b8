#pragma once
// The static-system drawing of one beam (joints and supports, span dimensions, loads, section icons) into the
// small picture of another form: the structure manager's preview, the shear design, the long-time deflection
// window, the section picker of the sheet editor. It is apart from the beam editor's own symbols on purpose:
// pens from the pen table instead of colours, no icon for section type 7, the second point-load text only in
// load mode 2.
//
//   stdraw::SetDrawWindow(0, 0, width, height, x1 - 50, 0, xn + 50, 300);   // the caller's picture
//   stdraw::DrawBeamSystem(5, height / 2.0f, surface, record);            // everything
//
// The picture is drawn in picture pixels (y downwards): a RecordingSurface, or a PainterSurface made by
// NewPictureSurface. The window and the last drawing's state are one per program: the last caller's hold.
// A text that would print over one drawn before it moves by the smallest step that frees it, away from the
// beam first, and stays inside the picture rectangle; the texts of one symbol move together.
#include "drawing/DrawSurface.h"
#include "drawing/LabelPlacer.h"
#include "structure/BeamRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace beams::stdraw {

// --- the drawing window -------------------------------------------------------------------------------------
struct DrawWindowState {
    float PictureLeft = 0, PictureTop = 0, PictureRight = 0, PictureBottom = 0;
    float WorldLeft = 0, WorldBottom = 0, WorldRight = 0, WorldTop = 0;
    std::array<float, 4> DrawnExtents{};   // the second world rectangle, kept and never used for drawing
    float DrawScaleX = 0, DrawScaleY = 0;  // world units per picture unit
};
DrawWindowState& DrawWindow();

// Picture rectangle (left, top, right, bottom), a second world rectangle kept beside the window, the world
// window (x min, y min, x max, y max), and three caller variables that are neither read nor changed.
void SetDrawWindow(float left, float top, float right, float bottom, float ex0, float ey0, float ex1, float ey1,
                   float wx0, float wy0, float wx1, float wy1, float& callerScale, float& callerScaleX,
                   float& callerScaleY);
// The usual call: the world window is given once.
void SetDrawWindow(float left, float top, float right, float bottom, float wx0, float wy0, float wx1, float wy1);
// Scales from the window as stored. A picture or world extent of 0 counts as 1 (no division by zero).
void ComputeDrawScales();

float WorldToPictureX(double x);
float WorldToPictureY(double y);
float PictureToWorldX(double px);
float PictureToWorldY(double py);

// --- the symbol engine ----------------------------------------------------------------------------------------
// Symbol kinds.
enum SymbolKind {
    SymJoint = 1, SymHinged = 2, SymFixedLeft = 222, SymFixedRight = 2222, SymSpring = 22, SymRectangle = 25,
    SymTee = 26, SymEll = 27, SymNarrow = 28, SymNoIcon = 24, SymDimension = 3, SymPointLoad = 4, SymUniform = 5,
    SymTriangle = 6, SymJointForce = 41, SymJointMoment = 42
};

// A point list, rows 1..n, column 1 x and 2 y. A row or column outside the list throws std::out_of_range.
struct PointList {
    explicit PointList(int n = 1) : rows(static_cast<std::size_t>(n < 1 ? 1 : n), {0.0, 0.0}) {}
    std::vector<std::array<double, 2>> rows;
    double& at(int k, int c);
    double at(int k, int c) const;
};

// What the symbols draw on and read: the picture, its font, the beam being drawn (joint names, load mode).
struct SystemState {
    drawing::DrawSurface* picture = nullptr;
    drawing::SurfaceFont font{"Times New Roman", 8};
    float BaseLineY = 0;
    structure::BeamRecord SystemBeam;
    int spanCount = 0;
    int loadMode = 1;
    drawing::LabelPlacer labels;   // the texts drawn since the picture was last cleared
};
SystemState& System();
// Points the module at a picture (what DrawBeamSystem does first); the beam is the one symbols 2 and 4 read.
void SetDrawPicture(drawing::DrawSurface* picture, const structure::BeamRecord& beam);

// Draws one symbol at world (x, y). The pen is clamped in place (1..255); symbols 25 to 28 leave in `text` the
// last dimension text printed. Any other kind draws nothing; the picture is refreshed after every symbol.
void DrawStructuralSymbol(int kind, std::string& text, double x, double y, int32_t& pen, int mode, int lineType,
                          PointList& P, const std::string& secondText = {});

// The drawing routines of the engine.
void SetPenStyle(int mode, int lineType);
void DrawSymbolCircle(int mode, int32_t& pen, int lineType, double x, double y, double radius);
void PlotSymbolPoint(int mode, int32_t& pen, int lineType, double x, double y);
void DrawWorldPolyline(int n, const PointList& P, int mode, int32_t& pen, int lineType);
void DrawPicturePolyline(int n, const PointList& P, int mode, int32_t& pen, int lineType);

// A load or length as the drawing shows it: rounded to 0.01, halves up; no zero before the point; trimmed.
std::string FormatLoadValue(double w);

// --- the static system ----------------------------------------------------------------------------------------
// kind 1 joints and supports, 2 span dimensions, 3 loads, 5 all three; any other kind only the section icons.
// baseLineY is the picture y of the beam's base line (callers pass half the picture's height). Reads nothing
// from files and writes nothing. False when the record could not be drawn to its end (a corrupt record).
bool DrawBeamSystem(int kind, float baseLineY, drawing::DrawSurface& picture, const structure::BeamRecord& beam,
                    const drawing::SurfaceFont& font = {"Times New Roman", 8});

// The layers and the section icon of span i (module state as DrawBeamSystem leaves it).
void DrawJointsAndSupports();
void DrawSpanDimensions();
void DrawBeamLoads();
void DrawSectionLabel(int span, int sectionType, double x, double y);

} // namespace beams::stdraw
