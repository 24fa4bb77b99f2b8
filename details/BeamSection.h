#pragma once
// The cross-section of one span of a beam or rib on a drawing sheet, for the seven section types of the beam
// record: 1 and 4 rectangles with the adjoining slab, 2 and 3 T and L shapes, 5 and 6 ribs of a ribbed slab,
// 7 a strip of slab. Outline, dimensions, stirrups in place and as a detail with their label, the bars the cut
// crosses with their leaders and labels, the title and the scale. The same call draws on the surface of the context
// it is given (the sheet editor's picture, a plot) or measures on a measuring surface, and writes no file.
// What placing records is a step of its own (StoreBeamSectionRecords), laid out as the drawing lays it out: the
// stirrups in place (a strip's bar line) in the beam's bar file as sheet-drawn bars, and a rib section's mesh row
// in the quantities, whose mark the drawing then shows.
#include "details/DetailContext.h"

namespace details {

// Draws one beam section. args are in and out: names trimmed, scale 0 becomes 20, font slot 0 the editor's
// default slot, cut position 0 half the span; when measuring, outHeight and outWidth are the measured size
// plus 3.5 (0 x 0 when nothing could be drawn).
void DrawBeamSection(const drawing::DrawContext& draw, SectionArgs& args);

// What placing a section records (the drawing's arguments, nothing drawn). A beam placed with its elevation stores
// each span's stirrups as drawn in place (a strip's bar line) into the beam's bar file as sheet-drawn bars, and a
// rib section's mesh row; a section placed on its own stores only the mesh row (the elevation stored the bars).
// The mesh row is the slab's one row, made the first time and kept afterwards. False when the store could not take
// the mesh row or the bar file the stirrups (told by the store or the bar file's step): the placing command then
// places nothing.
enum class PlacedSectionRecords { StirrupsAndMeshRow, MeshRow };
bool StoreBeamSectionRecords(SectionArgs args, PlacedSectionRecords what);

// --- pieces exposed for the tests ----------------------------------------------------------------------------------

// The nine points of the standard closed stirrup of a corner box, with hook projection e and hook offset g.
std::vector<drawing::PointW> StandardStirrup(double x0, double xr, double yt, double yb, double e, double g);
// The real length in cm of a segment given in real cm, rounded up to a whole centimetre (a length within 0.0001
// above a whole number stays on it).
float StirrupSegmentLength(double dx, double dy);

// The x of the n bar slots of a row from xL to xR (slot 1 at the left end, 2 at the right, then alternately
// one more from the left and from the right), before any stirrup move.
std::vector<float> BarRowSlots(float xL, float xR, int n);
// The slots (1-based, in the order taken) of groups of the given whole counts on a row of n slots laid as
// BarRowSlots lays them, the groups in the order they take slots: forward picks take the lowest free slot until
// slot 2 is taken, then each forward pick that leaves the group short is followed by a backward pick (the highest
// free slot). The first group thus holds the row's ends. A group past the last slot gets fewer or none.
std::vector<std::vector<int>> AssignBarGroups(int n, const std::vector<int>& counts);

} // namespace details
