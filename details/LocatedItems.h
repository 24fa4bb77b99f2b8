#pragma once
// The located details of a sheet (item kinds 10 beam elevation, 11 beam or rib section, 14 main-rib section,
// 16 column section, 17 footing section, 18 column-neck section): one table of the kinds, which takes a sheet
// item to its reading, its drawing and the store step of its placing, one call per kind, and the one outline
// routine. The sheet's redraw (sheets/redraw/LocatedRedraw.h), the Locate commands (sheets/locate/) and the plot
// (details/LocatedDetailPlot.h) all go through the table, so a placed item reaches the screen, the plot and the
// store by the same reading and the same drawing; only the outline's pen, the purpose and the elevation's
// routine differ by output.
#include "details/BeamElevation.h"
#include "details/BeamSection.h"
#include "details/ColumnSection.h"
#include "details/MainRibSection.h"
#include "drawing/DrawContext.h"
#include "drawing/DrawSurface.h"
#include "sheets/records/SheetRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace details {

// How far below its item's first point an elevation's reference point lies, on the screen and on the plot.
constexpr float ElevationOffsetY = 1.5f;

// A whole number an item keeps in one of its X fields (a span, a group record, a mark): rounded, an exact half
// to the even number. A stored value that is not a number or lies outside the range is 0, which names no span,
// group or mark.
int16_t ItemWhole(float stored);
int32_t ItemWholeNumber(float stored);

// What one located item hands its drawing: the call of its kind, as the kind's drawing takes it (the others stay
// empty). Beam and footing sections take a SectionArgs (details/DetailContext.h), column sections and necks a
// ColumnSectionArgs (its neck flag 1 for kind 18), the elevation an ElevationCall, the main rib a MainRibCall.
struct LocatedCall {
    int16_t kind = 0;
    ElevationCall elevation;     // 10
    SectionArgs section;         // 11, 17
    ColumnSectionArgs column;    // 16, 18
    MainRibCall mainRib;         // 14
};
// The section arguments of a section kind's call (11, 16, 17, 18); null for another kind.
SectionArgs* SectionOf(LocatedCall& call);
const SectionArgs* SectionOf(const LocatedCall& call);

// Which pen a screen outline takes: the item's own (the caller's when it has none), or always the caller's.
enum class OutlinePenRule { ItemFirst, CallerOnly };

// One located kind. A footing section is one kind with one drawing although it draws three ways: which way
// (isolated, combined, pile cap) is its group's, read from the footing groups file where it is drawn, not the
// item's, so an item follows its group when the engineer changes the group's type, and the three share the
// measuring and the labels their wrapper (details/FootingSection.h) keeps round them.
struct LocatedKind {
    int16_t kind = 0;
    int16_t outlineRow = 0;         // the attribute row of its outline; column 1 above 0 plots it
    int16_t screenWidthRow = 0;     // the row whose width a screen outline takes when the item keeps none
    OutlinePenRule screenPen = OutlinePenRule::ItemFirst;
    bool screenOutlineSwitched = false;   // the screen, too, outlines it only when the outline row is on
    int plotPointLimit = 0;         // how many outline points the plot maps
    bool drawnForPlot = false;      // drawn with drawing::DetailPurpose::Plot on the plot
    // The reading of a sheet item into the kind's part of the call (see LocatedCallOf).
    void (*read)(const sheets::records::SheetItemRecord& item, LocatedCall& call) = nullptr;
    // The kind's drawing, its call in and out: on the screen, measured and placed (draw), and on the plot (plot;
    // the same drawing but for the elevation, which has a plot routine of its own).
    void (*draw)(const drawing::DrawContext& draw, LocatedCall& call) = nullptr;
    void (*plot)(const drawing::DrawContext& draw, LocatedCall& call) = nullptr;
    // What placing the kind records besides its item, a step of the placing command with the call its drawing takes
    // (nothing drawn): an elevation's spans' sections (each span's stirrups in the beam's bar file and a rib's mesh
    // row, details/BeamSection.h), a beam or rib section's mesh row, a main rib's stirrup
    // (details/MainRibSection.h), a pile cap's stirrup (details/FootingSection.h); each false when it could not be
    // stored, told by the step. Null for a kind whose placing stores nothing of its own here: a column section's
    // ties are the column design's (columns::StoreSectionTies), a neck is never placed on its own. The rows of an
    // elevation's bars are the beam's (its placement stores them before its mark, sheets/locate).
    bool (*store)(const LocatedCall& call) = nullptr;
};
// The table's entry of a kind; null for a kind that is no located detail.
const LocatedKind* LocatedKindOf(int16_t kind);
const std::vector<LocatedKind>& LocatedKinds();

// The one reading of a sheet item into its call: the point (an elevation's ElevationOffsetY lower), the names
// trimmed, X(6) onward through the kind's view, whole numbers by ItemWhole and ItemWholeNumber. A kind that is no
// located detail gives a call with only its kind.
ElevationCall ElevationCallOf(const sheets::records::SheetItemRecord& item);
SectionArgs SectionCallOf(const sheets::records::SheetItemRecord& item);
ColumnSectionArgs ColumnCallOf(const sheets::records::SheetItemRecord& item);   // neckFlag 1 for kind 18
MainRibCall MainRibCallOf(const sheets::records::SheetItemRecord& item);
LocatedCall LocatedCallOf(const sheets::records::SheetItemRecord& item);

// The outline of a located item, the first `limit` of its points, in the pen given, on the surface.
void DrawLocatedOutline(drawing::DrawSurface& surface, const sheets::records::SheetItemRecord& item, int limit, int32_t pen,
                        int16_t lineType, float width);

} // namespace details
