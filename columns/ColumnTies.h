#pragma once
// The ties of a column group's cross-section as geometry: the closed 9-point tie with two 135-degree hooks, the
// circular hoop, their developed lengths and leg values, and the set of ties that stand inside a section. The
// column design stores them in the group from here, and the section detail draws the same ties, so what a group
// holds never depends on what is installed around the design.
#include "columns/ColumnGroupRecord.h"
#include "drawing/DrawSurface.h"

#include <array>
#include <cstdint>
#include <vector>

namespace columns {

// A tie as drawn (sheet cm) and the same points in cm of the member about a fixed point of the tie, from which
// its lengths are taken, so they do not depend on where the drawing stands.
struct DrawnTie {
    std::vector<drawing::PointW> sheet;
    std::vector<drawing::PointW> member;
};
using SketchCodes = std::array<int16_t, 50>;
using SketchValues = std::array<std::array<float, 2>, 50>;

// The 9-point closed tie with two 135-degree hooks at its top-left corner over a box of widthCm x depthCm
// whose top-left corner is (x0, y0) on the sheet, coverCm inside every face.
DrawnTie NineDotTie(float x0, float y0, double widthCm, double depthCm, double coverCm, float scale);
// The circular hoop: hook, the arc-length circle of radius radiusCm from angle 0 in steps of stepDeg, hook.
// Empty when the radius or the scale is not above 0.
DrawnTie HoopTie(float cx, float cy, double radiusCm, float stepDeg, float scale);
// The arc-length circle alone (sheet units), from angle 0; empty for a radius not above 0.
std::vector<drawing::PointW> CirclePoints(float cx, float cy, float radius, float stepDeg);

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
void SaveDrawnBars(ColumnGroupRecord& g, int16_t& slot, const DrawnTie& tie, const SketchCodes& codes,
                   const SketchValues& values);

// One tie inside a section, as the group stores it: its slot (1..3), its path, codes and segment values.
struct SectionTie {
    int16_t slot = 1;
    DrawnTie tie;
    SketchCodes codes{};
    SketchValues values{};
};
// The ties inside the section of g whose body's top-left corner stands at (left, top) on the sheet, at scale,
// in the order they are stored. A rectangle (shape 1, or 0 read as 1) has one tie, or two each over two thirds of
// the long side when a side passes the tie width limit (the second carries the first one's leg values); a circle
// its hoop (at 30 degree chords); a Tee or an L the web's tie in slot 1 and the flange's in slot 2. None for
// other shapes.
std::vector<SectionTie> SectionTies(const ColumnGroupRecord& g, float left, float top, float scale);

// The sheet point where the section's body starts when the section is laid out for the group record: scale 20,
// the detail's origin at (5, 5), a neck's body at the origin itself.
constexpr float StoredTieScale = 20;
drawing::PointW StoredSectionCorner(const ColumnGroupRecord& g, bool necks);
// Stores the group's section ties (SectionTies at StoredSectionCorner and StoredTieScale) into g. Shapes
// other than 1..4 (0 read as 1) keep what they hold.
void StoreSectionTies(ColumnGroupRecord& g, bool necks);

} // namespace columns
