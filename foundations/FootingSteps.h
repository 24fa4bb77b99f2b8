#pragma once
// The steps of the isolated and the combined footing designs. Each step is a pure function that returns what it
// found in a small struct; the designs chain them, stop where a result is unusable, and write their calculation
// sheets from these structs. Forces are in kg, moments in kg.cm, lengths in cm, stresses in kg/cm2.
#include "foundations/FootingDesign.h"
#include "foundations/FootingDesignSupport.h"

#include <array>

namespace foundations {

// ---------------------------------------------------------------------------------------------------------------
// Shared

// Bottom steel for a moment over a section width: the flexural ratio at the working depth, raised to the minimum
// ratio; the area is the ratio times the width times areaDepth (the isolated footing takes its thickness there).
struct FootingFlexure {
    float moment = 0;      // kg.cm
    bool carried = false;  // false: no ratio carries the moment at this depth
    double ratio = 0;      // the ratio used, at least the minimum
    float depth = 0;       // working depth of the ratio
    float areaDepth = 0;   // depth the area is computed with
    float area = 0;        // cm2
};
FootingFlexure SteelForMoment(const detail::DesignValues& v, float moment, float width, float depth, float areaDepth);
// Moment of a cantilever of the given length under the ultimate pressure qu, over a width.
float CantileverMoment(float qu, float length, float width);

// ---------------------------------------------------------------------------------------------------------------
// Isolated footing

// The column on its footing: the plan A (along Cy) by B (along Cx) and the column's place.
struct IsolatedLayout {
    ColumnSection column;
    bool centred = true;    // the column stands at the middle of the footing
    float A = 0, B = 0;
    float cx = 0, cy = 0;   // column centre from the footing's edges (eccentric placing)
};

// Plan for the service load: the column's projection equal on all sides (rectangle) or a square.
struct IsolatedPlan {
    float area = 0;              // required area, cm2
    float sideA = 0, sideB = 0;  // unrounded sides
    float A = 0, B = 0;          // rounded up to 5 cm, never narrower than the column
};
IsolatedPlan SizeIsolatedPlan(const ColumnSection& column, float serviceLoad, float bearingCapacity);

// Soil pressures at the four corners under the service load and the column moments.
struct IsolatedPressures {
    float ex = 0, ey = 0;      // eccentricities of the column's centroid from the footing's middle
    float MX = 0, MY = 0;      // moments about the two axes, kg.cm
    float IX = 0, IY = 0;      // cm4
    std::array<float, 4> Q{};  // corners 1 to 4
    float qmax = 0;
};
IsolatedPressures IsolatedCornerPressures(const IsolatedLayout& f, float serviceLoad, float mux, float muy,
                                          float loadFactor);

// Beam shear at distance d from the column face: Qu (L - d) = Vc d over the governing cantilever L.
struct IsolatedBeamShear {
    float vc = 0;          // allowed beam shear stress
    float ly = 0, lx = 0;  // cantilevers from the column faces along A and along B
    bool alongX = false;   // the cantilever along B governs
    float length = 0;      // the governing cantilever
    float qu = 0;          // ultimate soil pressure
    float depth = 0;       // d1
};
IsolatedBeamShear IsolatedBeamShearDepth(const IsolatedLayout& f, float qmax, float loadFactor, float fc);

// Punching at d/2 from the column faces: the depth D with A1 D^2 + B1 D - C1 = 0.
struct IsolatedPunching {
    float betac = 0;       // longer over shorter side of the section
    float vc = 0;          // allowed punching stress
    bool circle = false;   // A1 = pi Vc (else 4 Vc)
    float A1 = 0, B1 = 0;  // B1 = Vc times the column's perimeter
    double C1 = 0;         // the factored load, kg
    float depth = 0;       // the positive root
};
IsolatedPunching IsolatedPunchingDepth(const ColumnSection& column, float pu, float fc);

// Punching resistance Ps of the section at a depth d.
struct IsolatedPunchingCapacity {
    float ps = 0;       // kg
    bool safe = false;  // Ps carries the factored load
};
IsolatedPunchingCapacity IsolatedPunchingResistance(const ColumnSection& column, float d, float vc, float pu);

// The bars of both directions and their lengths.
struct IsolatedBars {
    bool ok = false;          // false: the catalogue has no bar for an area
    BarChoice x, y;           // X bars spread across A, Y bars across B
    float thickness = 0;      // H the bars are bent for
    float lengthX = 0, lengthY = 0;
};
IsolatedBars IsolatedBarSets(const detail::DesignValues& v, float A, float B, float thickness, float asX, float asY,
                             const beams::BarList& bars);

// ---------------------------------------------------------------------------------------------------------------
// Combined footing

// Plan for the service loads: the length that puts the resultant at the middle, the width for the area.
struct CombinedPlan {
    float area = 0;         // P / bearing capacity, cm2
    bool ok = false;        // false: the resultant does not lie beyond the footing's start
    float centring = 0;     // (Ex1 + Cx1) * 2, the length that centres the resultant
    float length = 0;       // B, rounded up to 5 cm
    float areaWidth = 0;    // area / centring length
    float columnWidth = 0;  // the wider column's a with the depth and the cover on both sides
    bool byColumn = false;  // the column's width governs (else the area's, rounded up to 5 cm)
    float width = 0;        // A: the wider column with the depth on both sides, at least the area's width
};
CombinedPlan SizeCombinedPlan(float serviceLoad, float bearingCapacity, float ex1, float cx1, float a1, float a2,
                              float depth, float cover);

// Soil pressures of one pass: corners 1, 2 at column 1's end and 3, 4 at column 2's end.
struct CombinedPressures {
    float AB = 0;
    std::array<float, 4> Q{};
    float qmax = 0;
};
CombinedPressures CombinedSoilPressures(float serviceLoad, float e, float A, float B);

// The factored soil pressure along B as a load per cm of length, w(x) = w0 + k x: the linear pressure whose
// resultant is the factored column loads at their resultant's place, that is LF times the corner pressures of
// CombinedSoilPressures (uniform when e = 0). Shears and moments taken from it vanish at both free ends.
struct CombinedLinePressure {
    double w0 = 0, k = 0;   // kg/cm at column 1's end, and its change per cm
    double A = 0;           // the width the load is spread over, cm
    double at(double x) const { return w0 + k * x; }
    double upTo(double x) const { return w0 * x + k * x * x / 2; }               // upward force on 0..x
    double momentUpTo(double x) const { return w0 * x * x / 2 + k * x * x * x / 6; } // its moment about x
    double pressureAt(double x) const { return A > 0 ? at(x) / A : 0; }         // kg/cm2
};
CombinedLinePressure CombinedFactoredPressure(double pu1, double pu2, float cx1, float cx2, float A, float B);

// The footing as a beam along B: face shears and moments, the moment between the columns, the beam-shear depth.
struct CombinedBeam {
    float qu = 0;                    // the largest factored pressure (the across bars take it)
    float qu1 = 0, qu2 = 0;          // the factored pressure at column 1's end and at column 2's end
    float quMin = 0;                 // the smaller of the two (beam shear)
    float v1l = 0, v1r = 0, v2l = 0, v2r = 0, vmax = 0;  // kg
    float mcol = 0;          // largest sagging moment (tension at the bottom) at a column face
    float x0 = 0, mmid = 0;  // least moment between the column axes (zero shear when it lies there) and the hogging
                             // moment there (tension at the top; 0 when the footing does not hog)
    float vc = 0;            // allowed beam shear stress
    float depth = 0;         // D = Vmax / (Qumin A + Vc A)
};
CombinedBeam CombinedBeamShear(const ColumnSection& c1, const ColumnSection& c2, double pu1, double pu2, float cx1,
                               float cx2, float A, float B, float qmax, float loadFactor, float fc);

// Punching under each column: the depth raised by 2 cm until each column's section carries its load. The soil
// pressure qu inside the section is taken off the resistance, so the largest factored pressure is the safe one.
struct CombinedPunching {
    bool ok = false;                  // false: no depth up to the limit is enough
    float depth = 0;
    int edgeCase1 = 0, edgeCase2 = 0; // 1 the section is open towards the footing's end, 2 closed
    double ps1 = 0, ps2 = 0;          // resistances at the final depth, kg
};
CombinedPunching CombinedPunchingDepth(const ColumnSection& c1, const ColumnSection& c2, float B, float cx1,
                                       float cx2, float depth, float qu, double pu1, double pu2, float fc);

// Longest cantilever across the footing from the columns' faces.
float CombinedCantileverAcross(const ColumnSection& c1, const ColumnSection& c2, float A, float cy1, float cy2);

// The three bar sets: 1 bottom along B, 2 across, 3 top between the columns.
struct CombinedBars {
    bool ok = false;
    BarChoice bottom, across, top;
    float topArea = 0;   // the top bars' area after the bottom bars' share (closed bars), 0 when none is needed
    std::array<float, 3> lengths{};
};
CombinedBars CombinedBarSets(const detail::DesignValues& v, float A, float B, float depth, float cx1, float cx2,
                             float bottomArea, float acrossArea, float topArea, const beams::BarList& bars);

} // namespace foundations
