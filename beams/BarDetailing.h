#pragma once
// Automatic bar detailing of a designed beam, without any window:
//
//   ArrangeBeamIron     the required steel of the beam record -> bar count and diameter per span or support and
//                       bar position 1..7 (1/2 top bars over a support, 3 top bars along a span, 4 bent-up bars,
//                       5/6 bottom bars, 7 top bars of flanged beams)
//   DetailBeam          the arrangement -> bar groups laid as polylines of the beam's bar drawing (50 cm a unit,
//                       joint 1 at x = 1.0), one record each, in position order with spans ascending; over an
//                       interior support the design gave compression steel the spans' bottom bars run on a
//                       development length past its axis
//   SumProvidedSteel    the bars of a bar file -> the steel provided per span and joint
//   GenerateBeamIron    the whole run on the current beam: refuses a beam that is not analysed, rewrites the beam's
//                       bar file as a whole (temporary file, then rename), stores the drawing frame and the provided
//                       steel in the beam record
#include "beams/BarLayers.h"
#include "beams/BarRecord.h"
#include "beams/BarUtils.h"
#include "structure/BeamRecord.h"

#include <functional>
#include <string>
#include <vector>

namespace beams {

// What the arrangement leaves for the position steps, and what it could not place.
struct Arrangement {
    ArrangedBars bars;                                   // ArrangedBarCount / ArrangedBarDiameter
    structure::Table1<float, 1, 31> supportArea;         // top steel carried over each joint by span bars
    structure::Table1<float, 1, 31> spanArea;            // bottom steel arranged in each span
    bool catalogueEmpty = false;                         // no bar diameter at all: nothing arranged
    std::vector<int> spansWithoutDiameter;               // spans or joints where no listed diameter carries the area
    std::vector<int> spansMissingTopMinimum;             // spans whose make-up minimum top bars no step can lay
    // Sections whose tension steel, with bars in the second layer, gives less than the design needs at the depth
    // to its centroid (or whose compression steel gives less than that depth asks of it), and supports whose
    // compression steel, the bottom bars anchored across them, gives less than the design asks at the depth their
    // top bars give; no arrangement within the settings gives enough.
    struct DepthShortfall {
        bool joint = false;   // over a joint (else the bottom of a span)
        int index = 0;
        float required = 0, provided = 0;   // cm²
        float depth = 0;                    // cm: d to the centroid of the tension steel
        bool compression = false;           // the compression steel that d asks for (else the tension steel)
    };
    std::vector<DepthShortfall> depthShortfalls;
};

// The arrangement of the design areas, each place filled in its turn with the clear distance checked at the place
// itself (over a joint, or along a span).
Arrangement ArrangeBeamIron(const structure::BeamRecord& beam, const BarList& catalogue);

// Settings of the beam with which every layer would hold its bars, each tried on its own (0 / false: that one
// would not do), and the values the beam has now.
struct SettingsThatFit {
    static constexpr float SmallestGap = 2.0f;    // cm: no smaller clear distance is offered (the concrete passes)
    float minGap = 0, nowMinGap = 0;              // cm: a smaller minimum clear distance between bars
    float maxDiameter = 0, nowMaxDiameter = 0;    // mm: a larger largest diameter to fill an area
    bool noBentBars = false;                      // no bent-up bars (a bent-up share of 0 %)
    float nowBentShare = 0;                       // %
    float gapWithoutBentBars = 0;                 // cm: when none does on its own, no bent-up bars with this gap
    int trials = 0;                               // the trial detailings the search ran
    bool any() const { return minGap > 0 || maxDiameter > 0 || noBentBars || gapWithoutBentBars > 0; }
};

// The drawing values of a detailing run, and its bars.
struct DetailingResult {
    std::vector<BarRecord> bars;          // in record order
    std::array<float, 6> frame{};          // BarDrawingFrame
    Arrangement arrangement;
    bool spreadSpacingMissing = false;     // spread bars (third kind) with no spacing in the settings
    std::vector<LayerMisfit> misfits;      // layers still crowded at some section (DetailBeamFitted)
    SettingsThatFit settingsThatFit;       // what would let them hold their bars (DetailBeamFitted, with misfits)
};

// Lays the bars of an arranged beam. roundStep is the project's RoundSteelLength (cm, 0 keeps whole cm).
DetailingResult DetailBeam(const structure::BeamRecord& beam, const Arrangement& arrangement, int roundStep);

// The whole detailing as the settings allow. The arrangement is laid out and every section along the beam is
// checked with all the bars a cut there meets; every place that fills layers and every group whose diameter may
// change is then searched over all the arrangements the settings allow (every listed diameter in their range, the
// bars split between the first and the second layer in every way), each taking the one strong enough at the depth
// its bars give (with bars in the second layer, d is measured to the centroid of the tension steel and the steel
// needed there found again with the calculation code), then the one that crowds least, then the fewest layers,
// then in one layer the smaller diameter, in two the fewer bars. What no arrangement within the settings holds is left in misfits (and a
// section still short at its depth in the arrangement's depthShortfalls), with the settings that would let it.
DetailingResult DetailBeamFitted(const structure::BeamRecord& beam, const BarList& catalogue, int roundStep,
                                 int calculationCode = 1);

// Makes a bar's printed segment figures add up to its printed length. The figures that follow each other from the
// first point to the last (each from its point to a later one) are the bar's parts; what the whole-cm figures
// and the length's rounding leave between their sum and the length goes to the longest part; every bar the
// detailing writes is fitted so. A part of no length with the figure 0 (a bend point where no bend is, the ends of
// a cut bar) takes its place in the run. A bar whose figures do not run from end to end is left as it is.
void FitSegmentFigures(BarRecord& bar);

// Parts of a bar's figures that follow each other along one straight line become one part, whose figure is
// their sum: a straight run carries one figure (two on one line read as two bars). The total is kept. A bar
// whose figures do not run from end to end is left as it is.
void MergeStraightFigures(BarRecord& bar);

// Length of a polyline in the units of its points (single-precision running sum).
float CalcPolylineLength(int n, const float* x, const float* y);
float CalcPolylineLength(const BarRecord& bar);

// Recomputes SpanSteelProvided and JointSteelProvided of the beam from its bars (the live records of origin 1
// with points), using the beam's DetailFrame. Over an interior joint a bar counts when it lies on the joint's top
// (positions 1 to 3, a bent-up bar's straight top part) or bottom (positions 5 and 6) from the development length
// of the settings before the joint's axis to the development length past it.
void SumProvidedSteel(structure::BeamRecord& beam, const std::vector<BarRecord>& bars);

// A span or joint whose bars give less steel than the design asks there, as the bar editor's figures show it:
// compared to the hundredth; the top of a hinged end joint is not claimed.
struct SteelShortfall {
    bool joint = false;   // a joint (else a span)
    int index = 0;
    bool top = false;     // the top steel (else the bottom)
    float required = 0, provided = 0;
};
// Spans in order, each followed by its right joint (span 1 by both of its joints).
std::vector<SteelShortfall> SteelShortfalls(const structure::BeamRecord& beam);
// The sentences that tell them, e.g. "Support 4 (C): 2.26 cm² of top steel is anchored across it, the design
// needs 10.03 cm².", after their heading; empty when there is none.
std::vector<std::string> SteelShortfallLines(const structure::BeamRecord& beam);

// Reads the current beam's bar file and record p of the current slab's beams file, sums the provided steel,
// writes the record back and reads it into structure::CurrentBeam again. Nothing changes when the bar file or the beams
// file holds no record. False when a file could not be opened or written.
bool CalcBeamIronAreas(int beamRecordNo);

struct DetailingHooks {
    BarMessage message;                   // OK-only message box
    std::function<void()> reopenEditor;   // a beam that is not analysed: the beam editor is shown again
};

// Result 0: the bars were detailed (the bar file and the beam record written); 1: the beam is not analysed (the
// message was shown and the editor reopened); 2: nothing could be done (a message says why, stored data intact).
int GenerateBeamIron(const DetailingHooks& hooks);

// Prompt lines of the detailing's own messages (GLBLPRM).
namespace detailing_prompts {
constexpr int TopMinimumMissing = 289;
constexpr int NoDiameterFits = 290;
constexpr int SpreadSpacingMissing = 291;
constexpr int BarFileNotWritten = 292;
constexpr int BeamNotReadable = 293;
// GNRL lines: the heading of the layers that cannot hold their bars, and the words of its rows.
constexpr int MisfitHeading = 1538;
constexpr int MisfitWords = 1539;
constexpr int SheetNotReplaced = 1223;
constexpr int SettingsHeading = 1576;    // the settings that would let every layer hold its bars
constexpr int GapSetting = 1577;
constexpr int DiameterSetting = 1578;
constexpr int BentSetting = 1579;
constexpr int NoSettingFits = 1580;
constexpr int ShortfallHeading = 1581;   // supports and spans whose bars give less than the design needs
constexpr int ShortfallWords = 1582;
constexpr int BentAndGapSetting = 1583;
constexpr int WhatWasTried = 1600;       // after the rows of the layers that cannot hold their bars
constexpr int DepthHeading = 1601;       // sections short of steel at the depth their bars give
constexpr int DepthWords = 1602;
constexpr int DepthCompressionWords = 1632;   // the row of a section short of compression steel at that depth
constexpr int SupportCompressionHeading = 1633;   // supports short of compression steel anchored across them
constexpr int RefusedBeam = 1604;        // the bar editor's and the calculation sheet's word that the beam is refused
constexpr int DepthsHeading = 1605;      // the calculation sheet's note of the depths the bars give
constexpr int DepthsWords = 1606;
} // namespace detailing_prompts

// The rows of the layers that cannot hold their bars, e.g. "support 3 (B), top layer 1: 2 x 12 + 2 x 12 + 1 x 12
// mm: 5 bars need 16.0 cm, there are 13.4 cm, short by 2.6; they stand 1.9 cm apart" or "span 4, 20 cm from
// support 4 (C), top layer 1: ...".
std::vector<std::string> MisfitLines(const structure::BeamRecord& beam, const std::vector<LayerMisfit>& misfits);
// The sections short of steel at the depth their bars give: a heading and one row each, e.g. "span 4: d = 53.5 cm,
// needs 10.62, has 9.96" or, for its compression steel, "span 4: d = 53.5 cm, compression steel needs 3.20, has
// 2.26"; then the supports short of compression steel at their bottom under a heading of their own, e.g. "support 2
// (B): d = 46.5 cm, compression steel needs 5.71, has 4.52"; empty when there is none.
std::vector<std::string> DepthShortfallLines(const structure::BeamRecord& beam,
                                             const std::vector<Arrangement::DepthShortfall>& shortfalls);
// One such row.
std::string DepthShortfallRow(const structure::BeamRecord& beam, const Arrangement::DepthShortfall& shortfall);
// The depths d the bars give where a second layer holds tension steel (ReadTensionDepths), one row each, e.g.
// "span 3: d = 53.6", "support 4 (C): d = 55.1"; empty when there is none.
std::vector<std::string> TensionDepthLines(const structure::BeamRecord& beam, const TensionDepths& depths);

// The word that the beam is refused (the bar editor's and the calculation sheet's), when its stored bars cannot be
// built (BarsRefused); empty otherwise.
std::string RefusedNotice(const structure::BeamRecord& beam, const std::vector<BarRecord>& bars);

// The settings that would let them hold their bars: a heading and one row each, or the line that none would.
std::vector<std::string> SettingsThatFitLines(const SettingsThatFit& fit);

} // namespace beams
