#pragma once
// The elevation of one continuous beam or rib (sheet item kind 10): the outline with its supports cut short
// below the beam, the joint axes and faces, the joint names, the drawing label, the scale, the beam's title, the
// span dimension chain with the section labels, the cut marks of placed sections, the stirrup line with its
// texts, and every detailed bar with its segment figures and its mark. Two routines draw it, each on the surface
// it is given:
//   DrawBeamElevationPlot for a plot, DrawBeamElevation for the sheet editor's picture, both at the scales the
//   bar detailing stored with the beam and with the same row switches, so the picture shows what the plot shows.
// Both place the drawing so that the left end of the beam's top lands at (origin x + 0.5, origin y - 1.0).
// Nothing is written to any file.
#include "beams/BarRecord.h"
#include "drawing/DrawContext.h"
#include "drawing/DrawSurface.h"
#include "structure/BeamRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace details {

// One elevation as its sheet item keeps it (kind 10), in and out: names come back trimmed, a font slot of 0 the
// editor's default slot once the beam is found.
struct ElevationCall {
    float x = 0, y = 0;     // the reference point: the item's first point, ElevationOffsetY (details/LocatedItems.h) lower
    std::string slab, beam;
    float scale = 0;        // the item's scale, kept: both routines draw at the scales the bar detailing stored
    int16_t fontSlot = 0;
};

// Plots the elevation of the call's beam and slab with its reference point at the call's point.
void DrawBeamElevationPlot(const drawing::DrawContext& draw, ElevationCall& call);

// Draws the elevation on the sheet editor's picture with its reference point at the call's point, at the beam's
// layout scales as the plot does (the item's scale is taken and not used).
void DrawBeamElevation(const drawing::DrawContext& draw, ElevationCall& call);

// --- pieces shared by both routines, exposed for the tests -----------------------------------------------------

// The frame of one elevation: joint axes, span depths and the levels, in the layout frame (sheet cm).
struct ElevationGeometry {
    int n = 0;                          // spans
    float scaleX = 50, scaleY = 50;
    float left = 1, top = 1;            // x of joint 1, T (the beam's top)
    float frameHeight = 0;              // F: the axes end at F - T
    std::vector<float> X;               // joints 1..n+1 (element 0 unused), all 31 when the beam has them
    std::vector<float> D;               // span depths 1..n
    float dmax = 0;
    float leftHalf = 0, rightHalf = 0;  // the end supports' half widths (0 at a free end)
    int endCase = 1;                    // 1 both ends supported, 2 first free, 3 last free, 4 both free

    float stubLevel() const { return top - (dmax + 1.0f); }                 // B
    float axisStart() const { return top - (dmax + 1.2f); }                 // A
    float dimensionLevel() const { return top - (2.0f / 3.0f + dmax); }    // YD
    float stirrupLevel() const { return top + 1.2f; }                       // YS
};
// Joints from `left` at the given scales; false for a beam without a span.
bool MakeElevationGeometry(const structure::BeamRecord& beam, float scaleX, float scaleY, float left, float top,
                           float frameHeight, ElevationGeometry& g);
// The outline's shapes in drawing order; the first is the top line, which anchors the drawing.
std::vector<std::vector<drawing::PointW>> ElevationOutline(const structure::BeamRecord& beam,
                                                       const ElevationGeometry& g);

// The texts.
std::string SpanSectionLabel(const structure::BeamRecord& beam, int span);
// "(mark) [nX]quantity<sign>diameter@spacing"; empty when the set has no stirrups.
std::string StirrupSetText(const structure::BeamRecord& beam, int span, int set, char sign);
// The beam's title: kind word, "-", name, " X " and the count of like beams, slab part; reversed for a
// non-English language. withSlab says whether the slab part is wanted. language: the prompts' language, whose
// coded labels font slot 2 takes.
std::string ElevationTitle(const structure::BeamRecord& beam, const std::string& slabName, int16_t fontSlot,
                           bool withSlab, int16_t nonEnglish, const std::string& language);
// The drawing label above the scale: the prompt text, or the coded label of font slot 2 in that language.
std::string ElevationDrawingLabel(int16_t fontSlot, const std::string& language);

// One segment figure of a bar, in the layout frame.
struct SegmentFigure {
    std::string text;
    float x = 0, y = 0, angle = 0;
    int16_t originCode = 14;
};
// The figures of a bar by its point codes. A point whose value 2 names no point of the bar gives none.
std::vector<SegmentFigure> BarSegmentFigures(const beams::BarRecord& bar);
// The two ends of the segment the bar's mark stands over: the longest whose first point is not coded 23 or 28
// (the first of equal lengths); false when the bar has none.
bool LongestLabelSegment(const beams::BarRecord& bar, drawing::PointW& a, drawing::PointW& b);
// The position word class of a bar position (1..7); 0 for another position.
int16_t BarLabelKind(int16_t position);

} // namespace details
