#pragma once
// The drawing of a group's interaction diagram on any drawing surface, in the diagram's own coordinates
// (Mn/(fc b^3) to the right, Pn/(fc b^2) upwards): axes with their titles, the dotted grid with its scale
// texts, the nominal curve (red), the design curve (black) with its cap at 80 % of the design axial strength
// (green) and the line to the balanced point (cyan), the points with their numbers and the group's load point.
#include "columns/ColumnGroupRecord.h"
#include "drawing/DrawSurface.h"

#include <memory>
#include <string>

namespace columns {

struct DiagramView {
    double xmin = -0.1, xmax = 0, ymin = -0.4, ymax = 0;
};
// The ranges of a group's diagram: x up to the balanced point rounded up to 0.05 plus 0.05, y up to P0 rounded
// up to 0.2 plus 0.2.
DiagramView DiagramRange(const ColumnGroupRecord& g);

struct DiagramOptions {
    bool showPn = true;
    bool showPd = true;
    bool strengthCheckFailed = false;
    bool momentCheckFailed = false;
    float failedMoment = 0;
};
// Stored points beyond these are damage, not a section: |Pn/(fc b^2)| and |Mn/(fc b^3)| stay far below 1000 for
// any column (a 1:100 wall with 8 % of steel at fy/fc = 60 stays under 600), and phi lies in 0..1.
constexpr double MaxDiagramValue = 1000;
// True when every stored point (up to 20) is a number within those ranges. When not, the window tells GNRL line
// DiagramOutOfRangeLine with the group's name instead of drawing.
bool DiagramValuesInRange(const ColumnGroupRecord& g);
constexpr int DiagramOutOfRangeLine = 1404;
// Grid lines per axis the picture can show apart; a wider range takes every second, third, ... step instead.
constexpr int MaxDiagramGridLines = 50;
// The moment the group was designed for (t.m): the load's eccentricity of its design times Pu, at least MuxMax.
float DesignMoment(const ColumnGroupRecord& g);

// Draws nothing when the group has no points or its points are out of range (DiagramValuesInRange).
void DrawInteractionDiagram(drawing::DrawSurface& s, const ColumnGroupRecord& g, const DiagramOptions& o);

// A mapping of the diagram's range onto an image of width x height pixels, y upwards.
std::shared_ptr<drawing::DeviceMapping> DiagramMapping(const DiagramView& v, int width, int height);

// The caption: name, " Gamma =", gamma, " R", mu, "=", R mu.
std::string DiagramCaption(const ColumnGroupRecord& g);
// A line of the point list: "01-", e (" ---" for pure bending), Pn (t) and Mn (t.m).
std::string DiagramListLine(int k, float e, float pn, float mn, float fc, float b);

} // namespace columns
