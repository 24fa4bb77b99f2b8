#pragma once
// Footing details on drawing sheets. DrawFootingSection is the one entry through which the detail of a footing
// group of FootsGRP.Dat is drawn on the surface it is given (the sheet editor's picture, a plot) or measured on a
// measuring one: it reads the group and hands it, with the file still open, to the drawer of the group's footing
// type. The isolated-footing drawer draws the title and scale, the section through the footing with the
// neck, blinding and ground, the plan with the column's position, the bar shapes with their segment figures and
// bar labels, the bars and bar dots of the section, the starter bars, two neck ties and the column itself.
//
// Every length of the group is in cm; on the sheet it is divided by the scale, while the fixed offsets of the
// layout (0.2, 0.8, 1.0, 2.5 ...) are sheet cm. Attribute rows: 33 and 37 the outline and dimensions of an
// unlinked column, 40 the section, blinding, ground and all dimension marks, 41 title and scale, 42 bar labels,
// 43 bars, 44 dimension lines and their figures, the plan and the bar segment figures.
#include "details/ColumnSection.h"
#include "details/DetailContext.h"
#include "foundations/FootingGroupRecord.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace details {

// The footing groups file a footing drawer is handed, open for the whole call, and the group read from it.
struct FootingFile {
    int16_t kind = 0;           // the group's footing type as read
    int16_t fileNo = 0;
    int16_t recordLength = 0;
    int16_t recordCount = 0;
    foundations::FootingGroupRecord group;   // record args.index as read
};

// The entry. args: slabName (trimmed in place) must name a slab of the project and elementName (the group name)
// must not be blank; index is the group's record number. Scale 0 becomes 20 and font slot 0 the editor's default
// slot, both written back; measuring, an origin not above 0 becomes 5. When measuring, outHeight and outWidth
// are the measured box plus 3.5 and 5, title and scale included; a detail that draws nothing (a group that cannot
// be read, a footing type outside 1..3) measures 0 x 0.
void DrawFootingSection(const drawing::DrawContext& draw, SectionArgs& args);

// The drawers of the three footing types, each in the context the footing section hands it (inside the
// section's, sharing its labels); none writes a file.
void DrawIsolatedFootingSection(const DetailContext& ctx, const FootingFile& file, SectionArgs& args);
void DrawCombinedFootingSection(const DetailContext& ctx, const FootingFile& file, SectionArgs& args);
void DrawPileCapSection(const DetailContext& ctx, const FootingFile& file, SectionArgs& args);

// What placing a footing section records, a step of its own with the drawing's arguments (nothing drawn): a pile
// cap's pile stirrup as the detail lays it out (points, codes, label pairs) with the design's TieLength, stored in
// the group (StorePileCapStirrup, the file open and the group read); an isolated or combined footing records
// nothing. The drawing shows the stored length. True when the group holds what the detail draws (or it draws
// nothing to store); false when the footing groups file cannot be opened or written, told naming the file.
bool StoreFootingSectionRecords(SectionArgs args);
// False when the group's record could not be written (the caller tells); true when stored or nothing to store.
bool StorePileCapStirrup(const FootingFile& file, SectionArgs& args);

// Draws the column of neck group `link` standing on the footing, by the column sections in neck mode
// (details/ColumnSection.h), with its box's top-left corner at (x, y): the footing's slab, label, scale and font
// slot, the given cut position and the offsets of the column's tie detail, on the surface the footing draws on
// and sharing its labels. A footing that measures leaves the column to measure on a box of its own: the footing's
// measured box is its own.
void DrawFootingColumn(const DetailContext& footingCtx, const SectionArgs& footing, int16_t link, float x, float y,
                       float cutPosition, float tieDetailDX, float tieDetailDY);

// Stores the shape of a drawn bar in group recordNo of the open FootsGRP.Dat fileNo: TieLength = length when it is
// not below 0, else the polyline's length times the scale, rounded up to a whole cm (an excess below 0.0001 cm
// dropped); TieShapePointCount =
// count; points and codes 1..count, label pairs 1..min(count, 20) (the record holds 20). Every other byte of the
// record stays as it was. Nothing is read or written for record 0, a record beyond the file, or a count outside
// 0..50 or longer than the arrays given; false then.
bool SaveDrawnFootingBar(int16_t fileNo, int16_t recordNo, int16_t count,
                         const std::vector<std::array<float, 2>>& points, const std::vector<int16_t>& codes,
                         const std::vector<std::array<float, 2>>& pairs, float scale, float length = -1);

// --- pieces of the drawers, exposed for the tests ---------------------------------------------------------

// The column standing on footing column k (1 or 2): a linked neck group of FCOLSGRP.DAT, or the group's own copy.
struct FootingColumn {
    int16_t link = 0;             // record number in FCOLSGRP.DAT, 0 none
    int16_t shape = 0;            // 1 rectangle, 2 circle, 3 tee, 4 L
    float widthX = 0, widthY = 0; // cm: extent along the plan's X and Y (0 for another shape)
    float upperDevLength = 0;     // cm the starter bars reach above the footing
    int16_t neckBarMark = 0;      // the neck group's main bars (0 without a link)
    float neckBarCount = 0, neckBarDiameter = 0, neckBarLength = 0;
    float neckHeight = 0;         // cm: the neck group's length, which its bars were designed for (0 without a link)
};
enum class FootingColumnStatus { Own, Linked, NotInFile };
// NotInFile: the link names no record of FCOLSGRP.DAT (a negative one included); nothing is read then.
FootingColumnStatus ReadFootingColumn(const std::string& projectFolder, const foundations::FootingGroupRecord& g,
                                      int column, FootingColumn& out);

// The neck the footing draws: a linked neck group's own length (its starter bars were designed for it; the
// group's DF is a copy taken when it was linked and goes stale when the necks change), else the group's DF.
float DrawnNeckHeight(const FootingColumn& c, float groupDF);
// The two figures of a starter bar's sketch, foot and upright (the neck plus the development length above it),
// in cm. They add up to the length its label prints: the foot is what the neck group's bar length leaves of the
// upright. Without a link (no label), a neck of no length, or a bar not longer than the upright, the foot is the
// settings'.
struct StarterFigures {
    float foot = 0, upright = 0;
};
StarterFigures StarterBarFigures(const FootingColumn& c, float neckHeight, float settingsFoot);

// The outline of a column without a neck group, from the group's own copy of column 1 or 2, with its box's
// top-left corner at (x0, y0): rows 33 (outline, marks) and 37 (chains, texts). The rectangle's side chain
// stands 1.5 left of the box, or 1.5 right of it with sideChainRight. A shape outside 1..4 draws nothing.
void DrawUnlinkedColumnOutline(DetailContext& ctx, const foundations::FootingGroupRecord& g, int column, float x0,
                               float y0, float scale, bool sideChainRight);

// Both columns of a combined footing in its plan, whose bottom-left corner is (planLeft, planBottom): a linked
// neck group through DrawFootingColumn (the footing's measured box its own),
// an unlinked column as its outline, column 2's side chain on its right.
void PlaceFootingColumns(DetailContext& ctx, SectionArgs& args, const foundations::FootingGroupRecord& g,
                         const std::array<FootingColumn, 2>& columns, int barShapeKind, float planLeft,
                         float planBottom);

// The bend of the footing bars: the leg length, but not more than the thickness less both covers.
float FootingBendLength(float legLength, float H, float cover);

// A bar polyline with its segment figures: at point i (0-based here) a label code, the figure (cm, 0 none) and
// the 1-based number of the point that ends the labelled segment.
struct FootingBar {
    std::vector<drawing::PointW> points;
    std::vector<int16_t> codes;
    std::vector<float> values;
    std::vector<int16_t> ends;
};
// The bar along X in the shape of the foundation settings: 1 a bar with bent-up legs from (startX + cover,
// levelY) down by the bend, 2 and 3 a closed loop inside the covers with 5 cm hooks at 45 degrees; any other
// shape gives no points. Lengths in cm, divided by the scale for the points.
FootingBar BuildSectionBarShape(int shapeKind, float startX, float levelY, float cover, float bendLength, float H,
                                float B, float barLength, float scale);

// What the bar label says: count (shown as 1 with a spacing unless countShown), diameter mm, length cm, spacing
// cm, the mark in its circle and the yield stress that picks the bar sign.
struct FootingBarLabel {
    int16_t count = 0;
    float diameter = 0, length = 0, spacing = 0;
    int16_t mark = 0;
    int16_t yield = 0;
    bool countShown = false;
};
// Draws a bar in row 43; unless noLabels, its segment figures in row 44 and its label in row 42 on the middle of
// its longest segment. view 1 is a bar along X (figures and label horizontal), 2 a bar drawn upright.
void DrawFootingBar(DetailContext& ctx, const FootingBar& bar, int view, const FootingBarLabel& label, bool noLabels);

// The bar of a sketch or the cap loop: DrawFootingBar with view 1 along X, any other view upright; drawOnly
// draws the polyline alone.
void DrawLabelledBar(DetailContext& ctx, const FootingBar& bar, int view, const FootingBarLabel& label, bool drawOnly);

// The column on a pile cap: column 1 of the group, from its neck group when one is linked.
FootingColumnStatus ReadNeckColumn(const std::string& projectFolder, const foundations::FootingGroupRecord& g,
                                   FootingColumn& out);

// The dots of count bars that cross the section between xLeft and xRight at height y: the first count - 1 from
// the left cover at the spacing, the last at the right cover (a count of 1 gives that one only).
std::vector<drawing::PointW> FootingBarDotRow(float xLeft, float xRight, float coverOnPaper, float spacingOnPaper,
                                          int count, float y);
// How many dots such a row holds, a dot's width apart; a count above it draws that many. 0 for a row that is
// not a number.
int FootingBarDotRoom(float xLeft, float xRight, float coverOnPaper);
// Tells, beside a row that ends at (x, y), how many of count bars it does not draw, when count passes room.
void TellDotsNotDrawn(DetailContext& ctx, int count, int room, float x, float y);

} // namespace details
