#pragma once
// The cross-section of one column group as a detail of a drawing sheet, for the rectangle, the circle, the Tee
// and the L: the outline with its dimension chains, the main bars as dots with their note, the ties in place
// and again as a tie detail beside the section with their clear sizes and labels, a title and the scale. The
// same call draws on the surface it is given or measures on a measuring one (the scale beside the title takes
// no room in the frame). The ties inside the section are the column design's (columns::SectionTies); the drawing
// writes no file, and placing a section stores nothing of it. Storing the ties in the group (each tie's developed
// length and its shape: points, codes and segment values) is the column design's step (columns::StoreSectionTies,
// at the layout the group is stored at), so the quantities read them from every designed group, placed or not.
//
// Footing drawings draw a column neck through the same call with neckFlag set: the group comes from the
// necks' file, the block is not shifted, there is no title, scale or main-bar note.
#include "columns/BarCounts.h"
#include "columns/ColumnGroupRecord.h"
#include "columns/ColumnTies.h"
#include "details/DetailContext.h"

#include <array>
#include <cstdint>
#include <vector>

namespace details {

// The arguments of every section drawing (SectionArgs: elementName is the group name, index the group's
// record number, cutPosition the reserved output, set to 0) and the column section's own three.
struct ColumnSectionArgs : SectionArgs {
    int16_t neckFlag = 0;              // non-zero: a column neck inside a footing drawing
    float tieDetailDX = 0, tieDetailDY = 0;   // with neckFlag: where the tie detail stands from the section
};

// Draws the group args names (the slab's COLSGRP.<n>, or FCOLSGRP.DAT for a neck). Written back: scale 0
// becomes 20, font slot 0 the editor's default, cutPosition 0; when measuring an origin not above 0 becomes 5,
// and outHeight/outWidth the measured size (spread + 3.5 and + 5; 0 x 0 for a group without a drawable shape).
void DrawColumnSection(const drawing::DrawContext& draw, ColumnSectionArgs& args);
// The same in a context made for it (DetailContext::Inside: a column drawn inside a footing shares its labels).
void DrawColumnSection(DetailContext ctx, ColumnSectionArgs& args);

// --- the pieces, exposed for the tests ----------------------------------------------------------------------------

// The ties are the column design's own geometry (columns/ColumnTies.h): the section draws what the group stores.
using columns::DevelopedLengthCm;
using columns::DrawnTie;
using columns::HoopTie;
using columns::NineDotTie;
using columns::SaveDrawnBars;
using columns::SegmentLengthCm;
using columns::SketchCodes;
using columns::SketchValues;
using columns::TieSegmentLengths;

// The bar centres of a rectangle (shape 1, or 0 read as 1), Tee (3) or L (4) from its outline (the body's point
// order) and bar-row list; none for other shapes. Rows of no bars place nothing, a row of one bar puts it at the row's
// middle, a rectangle of one row puts the row at mid-depth, a Tee or L list of fewer than two rows places no
// bars; at most 50 bars.
std::vector<drawing::PointW> PlaceBarsByRows(const columns::ColumnGroupRecord& g, float scale,
                                         const std::vector<drawing::PointW>& outline, const columns::BarCounts& rows);

} // namespace details
