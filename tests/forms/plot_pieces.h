#pragma once
// Plot files read back for the tests: which pieces a DXF or HP-GL file holds, where, and for which item.
#include "drawing/DrawSurface.h"
#include "drawing/DrawingGlobals.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace plotpieces {

// A plot file read back piece by piece: a DXF file's entities (a polyline with its vertices as one) and an HP-GL
// file's strokes (a pen-down run), each with its points in the file's units. The plot ends every item with
// "LO;", so an HP-GL stroke knows the item it was plotted for by the count of those before it.
struct PlotPiece {
    std::string type;    // the DXF entity, or "PD" for an HP-GL stroke
    std::string layer;   // DXF
    std::string text;    // a DXF text's value
    std::vector<std::pair<double, double>> points;
    int item = 0;        // HP-GL
};

std::vector<PlotPiece> DxfPieces(const std::string& file);
std::vector<PlotPiece> HpglStrokes(const std::string& file);
// A PDF file's stroked paths (type "PATH"), from its compressed page streams: the printer strokes a polyline
// segment by segment, so segments that join end to start are one piece again. Points in the page's device units,
// y turned up as the other files have it.
std::vector<PlotPiece> PdfPaths(const std::string& file);

// The sheet's world to a plot file's units, from the sheet frame the plot draws first.
struct FileUnits {
    double ax = 0, bx = 1, ay = 0, by = 1;
    std::pair<double, double> operator()(double x, double y) const { return {ax + bx * x, ay + by * y}; }
    double length(double d) const { return std::fabs(bx) * d; }
};

// The units of the sheet frame, the first closed four-sided piece of the file (a failure when there is none).
FileUnits UnitsOfFrame(const std::vector<PlotPiece>& pieces);
// How many pieces run through these sheet points, in either direction (within a hundredth of a millimetre).
int PiecesAlong(const std::vector<PlotPiece>& pieces, const FileUnits& u, const std::vector<drawing::PointW>& world);
// The pieces lying wholly in a box of the sheet.
std::vector<const PlotPiece*> PiecesWithin(const std::vector<PlotPiece>& pieces, const FileUnits& u, drawing::WorldRect box);
// The plotted items (HP-GL) that drew in a box of the sheet.
std::set<int> ItemsWithin(const std::vector<PlotPiece>& strokes, const FileUnits& u, drawing::WorldRect box);

} // namespace plotpieces
