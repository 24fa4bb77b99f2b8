#pragma once
// The cross-section of one column group as a detail of a drawing sheet, for the rectangle, the circle, the Tee
// and the L: the outline with its dimension chains, the main bars as dots with their note, the ties in place
// and again as a tie detail beside the section with their clear sizes and labels, a title and the scale. The
// same call draws on the surface it is given or measures on a measuring one (the scale beside the title takes
// no room in the frame). Under DetailDrawContext 5 (the column design collecting its bar data) the ties drawn
// inside the section are stored in the group: each tie's developed length and its shape (points, codes and
// segment values).
//
// Footing drawings draw a column neck through the same call with neckFlag set: the group comes from the
// necks' file, the block is not shifted, there is no title, scale or main-bar note.
#include "columns/BarCounts.h"
#include "columns/ColumnGroupRecord.h"
#include "details/DetailContext.h"
#include "details/LocatedDetailPlot.h"

#include <array>
#include <cstdint>
#include <vector>

namespace details {

// The eleven arguments of every section drawing (SectionArgs: elementName is the group name, index the group's
// record number, cutPosition the reserved output, set to 0) and the column section's own three.
struct ColumnSectionArgs : SectionArgs {
    int16_t neckFlag = 0;              // non-zero: a column neck inside a footing drawing
    float tieDetailDX = 0, tieDetailDY = 0;   // with neckFlag: where the tie detail stands from the section
};

// Draws the group args names (the slab's COLSGRP.<n>, or FCOLSGRP.DAT for a neck). Written back: scale 0
// becomes 20, font slot 0 the editor's default, cutPosition 0; when measuring an origin not above 0 becomes 5,
// and outHeight/outWidth the measured size (spread + 3.5 and + 5; 0 x 0 for a group without a drawable shape).
// Under DetailDrawContext 5 the ties are stored in the group file.
void DrawColumnSection(drw::DrawSurface& surface, ColumnSectionArgs& args);
// The same for a group held in memory (the column design's record): under DetailDrawContext 5 the ties are
// stored in g, and no file is read or written.
void DrawColumnSectionOf(drw::DrawSurface& surface, ColumnSectionArgs& args, columns::ColumnGroupRecord& g);

// The column design's measurer: measures the group's section at scale 20 on a measuring surface of its own
// under DetailDrawContext 5, which stores its ties in g, and puts the context back afterwards.
void MeasureGroupSection(columns::ColumnGroupRecord& g, int recordNo, bool necks);
// Installs it as columns::SetGroupSectionMeasurer, and the plot drawers of kinds 16 and 18.
void InstallColumnSectionMeasurer();
void InstallColumnSectionDrawers();
// The kind-16 and kind-18 drawer of the located-detail plot.
void PlotColumnSectionItem(drw::DrawSurface& surface, LocatedDetailCall& call);

// --- the pieces, exposed for the tests ----------------------------------------------------------------------------

// A tie as drawn (sheet cm) and the same points in cm of the member about a fixed point of the tie, from which
// its lengths are taken, so they do not depend on where the drawing stands.
struct DrawnTie {
    std::vector<drw::PointW> sheet;
    std::vector<drw::PointW> member;
};
using SketchCodes = std::array<int16_t, 50>;
using SketchValues = std::array<std::array<float, 2>, 50>;

// The bar centres of a rectangle (shape 1), Tee (3) or L (4) from its outline (the body's point order) and
// bar-row list; none for other shapes. Rows of no bars place nothing, a row of one bar puts it at the row's
// middle, a rectangle of one row puts the row at mid-depth, a Tee or L list of fewer than two rows places no
// bars; at most 50 bars.
std::vector<drw::PointW> PlaceBarsByRows(const columns::ColumnGroupRecord& g, float scale,
                                         const std::vector<drw::PointW>& outline, const columns::BarCounts& rows);

// The 9-point closed tie with two 135-degree hooks at its top-left corner over a box of widthCm x depthCm
// whose top-left corner is (x0, y0) on the sheet, coverCm inside every face.
DrawnTie NineDotTie(float x0, float y0, double widthCm, double depthCm, double coverCm, float scale);
// The circular hoop: hook, the arc-length circle of radius radiusCm from angle 0 in steps of stepDeg, hook.
// Empty when the radius is not above 0.
DrawnTie HoopTie(float cx, float cy, double radiusCm, float stepDeg, float scale);

// The distance of points i and j (1-based) of the tie in cm of the member, rounded up to a whole cm (an excess
// below 0.0001 cm is dropped).
float SegmentLengthCm(const DrawnTie& tie, int i, int j);
// Codes and segment values of a 9-point tie: the right leg at point 5 (code 8), the bottom leg at 6 (code 5)
// and the second hook at 8 (code 4), each with the number of the segment's other point.
void TieSegmentLengths(const DrawnTie& tie, SketchCodes& codes, SketchValues& values);
// The developed length of a tie in cm of the member, rounded up to a whole cm like SegmentLengthCm.
float DevelopedLengthCm(const DrawnTie& tie);

// Stores a tie into slot 1..3 of the group: its developed length as StirrupLength[slot-1] and its sheet points,
// codes and values into the slot's shape block. A slot below 1 becomes 1 and nothing is stored; a slot above 3
// stores nothing; points beyond the slot's room are left out. Only those fields change.
void SaveDrawnBars(columns::ColumnGroupRecord& g, int16_t& slot, const DrawnTie& tie, const SketchCodes& codes,
                   const SketchValues& values);

} // namespace details
