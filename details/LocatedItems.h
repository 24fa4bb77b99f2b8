#pragma once
// The located details of a sheet (item kinds 10 beam elevation, 11 beam or rib section, 14 main-rib section,
// 16 column section, 17 footing section, 18 column-neck section): one table of the kinds, one reading of a sheet
// item into its drawing's call, one call per kind, and the one outline routine. The sheet's redraw, the Locate
// commands and the plot all go through here, so a placed item reaches the screen and the plot by the same
// reading and the same drawing; only the outline's pen and the purpose differ by output.
#include "details/BeamSection.h"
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

// The beam elevation's call (kind 10).
struct ElevationCall {
    float x = 0, y = 0;     // the item's first point, ElevationOffsetY lower
    std::string slab, beam;
    float scale = 0;
    int16_t fontSlot = 0;
};

// A section's call (kinds 11, 16, 17, 18), in and out as the drawings take it: names come back trimmed, a scale
// of 0 replaced, the size measured on a measuring surface.
struct SectionCall {
    float x = 0, y = 0;
    std::string slab, element;
    int16_t index = 0;      // beams: the span; columns and footings: the group index
    std::string label;
    float cut = 0;          // beams: the cut's place along the span (0 mid-span); others: a text size
    float height = 0, width = 0;
    float scale = 0;
    int16_t fontSlot = 0;
    int16_t neckFlag = 0;   // 1: a column neck (kind 18), drawn by the column section in its neck form
};

// The main-rib section's call (kind 14) as the item keeps it (X(6)..X(12)).
struct MainRibCall {
    float x = 0, y = 0;
    std::string slab, label;
    float p1 = 0, p2 = 0, p3 = 0;   // X(6) height, X(7) width, X(8) scale
    int16_t fontSlot = 0;
    float w1 = 0, w2 = 0, w3 = 0;   // X(9), X(10), X(11): the rib bars' marks
    int32_t w4 = 0;                 // X(12): the mesh mark
};

// What one located item hands its drawing: the call of its kind (the others stay empty).
struct LocatedCall {
    int16_t kind = 0;
    ElevationCall elevation;
    SectionCall section;
    MainRibCall mainRib;
};

// Which pen a screen outline takes: the item's own (the caller's when it has none), or always the caller's.
enum class OutlinePenRule { ItemFirst, CallerOnly };

// One located kind.
struct LocatedKind {
    int16_t kind = 0;
    int16_t outlineRow = 0;         // the attribute row of its outline; column 1 above 0 plots it
    int16_t screenWidthRow = 0;     // the row whose width a screen outline takes when the item keeps none
    OutlinePenRule screenPen = OutlinePenRule::ItemFirst;
    bool screenOutlineSwitched = false;   // the screen, too, outlines it only when the outline row is on
    int plotPointLimit = 0;         // how many outline points the plot maps
    bool drawnForPlot = false;      // drawn with drawing::DetailPurpose::Plot on the plot
};
// The table's entry of a kind; null for a kind that is no located detail.
const LocatedKind* LocatedKindOf(int16_t kind);
const std::vector<LocatedKind>& LocatedKinds();

// The one reading of a sheet item into its call: the point (an elevation's ElevationOffsetY lower), the names
// trimmed, X(6) onward through the kind's view, whole numbers by ItemWhole and ItemWholeNumber.
ElevationCall ElevationCallOf(const sheets::records::SheetItemRecord& item);
SectionCall SectionCallOf(const sheets::records::SheetItemRecord& item);   // neckFlag 1 for kind 18
MainRibCall MainRibCallOf(const sheets::records::SheetItemRecord& item);
LocatedCall LocatedCallOf(const sheets::records::SheetItemRecord& item);

// The drawings, each with its call in and out. The elevation has a routine for the screen and one for the plot.
void DrawElevationCall(const drawing::DrawContext& draw, ElevationCall& call);
void PlotElevationCall(const drawing::DrawContext& draw, ElevationCall& call);
void DrawBeamSectionCall(const drawing::DrawContext& draw, SectionCall& call);
void DrawColumnSectionCall(const drawing::DrawContext& draw, SectionCall& call);
void DrawFootingSectionCall(const drawing::DrawContext& draw, SectionCall& call);
void DrawMainRibCall(const drawing::DrawContext& draw, MainRibCall& call);

// What placing records besides the sheet item, each a step of the placing command with the call its drawing
// takes (nothing drawn): a beam section's stirrups and mesh row (details/BeamSection.h), a footing section's pile
// stirrup (details/FootingSection.h), a main rib's stirrup (details/MainRibSection.h, its mark from X(11)). The beam
// section's is false when its mesh row could not be stored.
bool StoreBeamSectionCall(const SectionCall& call, PlacedSectionRecords what);
void StoreFootingSectionCall(const SectionCall& call);
void StoreMainRibCall(const MainRibCall& call);

// The outline of a located item, the first `limit` of its points, in the pen given, on the surface.
void DrawLocatedOutline(drawing::DrawSurface& surface, const sheets::records::SheetItemRecord& item, int limit, int32_t pen,
                        int16_t lineType, float width);

} // namespace details
