#pragma once
// Automatic bar detailing of a designed beam, without any window:
//
//   ArrangeBeamIron     the required steel of the beam record -> bar count and diameter per span or support and
//                       bar position 1..7 (1/2 top bars over a support, 3 top bars along a span, 4 bent-up bars,
//                       5/6 bottom bars, 7 top bars of flanged beams)
//   DetailBeam          the arrangement -> bar groups laid as polylines of the beam's bar drawing (50 cm a unit,
//                       joint 1 at x = 1.0), one record each, in position order with spans ascending
//   SumProvidedSteel    the bars of a bar file -> the steel provided per span and joint
//   GenerateBeamIron    the whole run on the current beam: refuses a beam that is not analysed, rewrites the beam's
//                       bar file as a whole (temporary file, then rename), stores the drawing frame and the provided
//                       steel in the beam record
#include "beams/BarRecord.h"
#include "beams/BarUtils.h"
#include "structure/BeamRecord.h"

#include <functional>
#include <string>
#include <vector>

namespace beams {

// A layer whose bars do not lie at the minimum clear distance between the covers and the stirrups, after the
// diameter has grown and the second layer has taken what it can: a drawing that cannot be built as it stands.
struct LayerMisfit {
    bool support = false;   // true: the top layers over interior joint `index`; false: the bottom layers of span `index`
    int index = 0;
    int layer = 1;          // 1 the layer at the face, 2 the one behind it
    int bars = 0;
    float needed = 0;       // cm: the bars' diameters and the minimum clear distances between them
    float available = 0;    // cm: the width less both covers and the stirrups
};

// What the arrangement leaves for the position steps, and what it could not place.
struct Arrangement {
    ArrangedBars bars;                                   // ArrangedBarCount / ArrangedBarDiameter
    structure::Table1<float, 1, 31> supportArea;         // top steel carried over each joint by span bars
    structure::Table1<float, 1, 31> spanArea;            // bottom steel arranged in each span
    bool catalogueEmpty = false;                         // no bar diameter at all: nothing arranged
    std::vector<int> spansWithoutDiameter;               // spans or joints where no listed diameter carries the area
    std::vector<int> spansMissingTopMinimum;             // spans whose make-up minimum top bars no step can lay
    std::vector<LayerMisfit> misfits;                    // layers that do not hold their bars, joints then spans
};

Arrangement ArrangeBeamIron(const structure::BeamRecord& beam, const BarList& catalogue);

// The drawing values of a detailing run, and its bars.
struct DetailingResult {
    std::vector<BarRecord> bars;          // in record order
    std::array<float, 6> frame{};          // BarDrawingFrame
    Arrangement arrangement;
    bool spreadSpacingMissing = false;     // spread bars (third kind) with no spacing in the settings
};

// Lays the bars of an arranged beam. roundStep is the project's RoundSteelLength (cm, 0 keeps whole cm).
DetailingResult DetailBeam(const structure::BeamRecord& beam, const Arrangement& arrangement, int roundStep);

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
// with points), using the beam's DetailFrame.
void SumProvidedSteel(structure::BeamRecord& beam, const std::vector<BarRecord>& bars);

// Reads the current beam's bar file and record p of the current slab's beams file, sums the provided steel,
// writes the record back and reads it into CurrentBeam again. Nothing changes when the bar file or the beams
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
} // namespace detailing_prompts

// The rows of the layers that cannot hold their bars, e.g. "support 2 (B), top layer 1: 13 bars need 45.6 cm,
// there are 17.4 cm, short by 28.2 cm".
std::vector<std::string> MisfitLines(const structure::BeamRecord& beam, const std::vector<LayerMisfit>& misfits);

} // namespace beams
