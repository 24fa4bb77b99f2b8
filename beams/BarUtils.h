#pragma once
// The shared bar routines of the detailing: the bar catalogue list, bar areas, rounding of lengths, the beam's
// length, the free record of a bar file, the choice of bar count and diameter for a steel area, the step to the
// next catalogue diameter and the clear-spacing checks of the bar layers. Areas cm², diameters mm, lengths cm.
// Values are kept in single precision as they are stored; intermediate sums and products are formed in double
// and rounded to single where the comparisons say so. List indices are 1-based (0 = none).
#include "structure/BeamRecord.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace beams {

// An OK-only message for the user.
using BarMessage = std::function<void(const std::string& text)>;

// The bar catalogue: the live records of ROUNDBAR.DAT in file order, each a diameter (mm) and the area of one bar.
struct BarList {
    std::vector<float> diameters;
    std::vector<float> areas;
    int count() const { return static_cast<int>(diameters.size()); }
    float diameter(int i) const { return diameters[static_cast<std::size_t>(i - 1)]; }
    float area(int i) const { return areas[static_cast<std::size_t>(i - 1)]; }
    bool empty() const { return diameters.empty(); }
};

// Counts and diameters of the bar arrangement by (span or joint 1..31, position 1..7). The top bars over the beam's
// end joints, where the bars that run on do not carry what the design asks there, are (0, 2) and (0, 1) (first and
// second layer) for the first joint and (n + 1, 2) and (n + 1, 1) for the last (n spans).
struct ArrangedBars {
    structure::Table2<int16_t, 0, 31, 1, 7> count;
    structure::Table2<float, 0, 31, 1, 7> diameter;
    void clear() { *this = ArrangedBars(); }
};

// Area of `count` bars of a diameter: count × the single-precision area of one bar; 0 for a count or diameter of 0.
float CalcBarsArea(int count, float diameter);
inline void CalcBarsArea(int16_t count, float diameter, float& area) { area = CalcBarsArea(count, diameter); }

// value := Int(value + 0.6) on the value as stored: 2.4f gives 3, 1.4f gives 1, -1.5 gives -1.
void RoundUpValue(float& value);
float RoundedUpValue(float value);

// Lengths of a beam in cm: the sum of the span lengths, and half the support width at each end that is not a free
// end. A beam without spans shows state::Prompts.Global(91) through the message and leaves the outputs untouched (false).
bool GetBeamLength(const structure::BeamRecord& beam, float& total, float& halfLeft, float& halfRight,
                   const BarMessage& message = {});
// The same for structure::CurrentBeam.
bool GetBeamLength(float& total, float& halfLeft, float& halfRight, const BarMessage& message = {});

// The first record of an open bar file (records 1..count) whose flag is "0", read into CurrentBar; 0 when none.
void FindFreeBarRecord(int fileNo, long count, long& found);

// The next larger listed diameter after `diameter` (see the detailing notes): maxDiameter 0 becomes the last
// listed one; canGrow 0 when diameter ≥ maxDiameter. `area` is the one-bar area of `diameter` when it is listed
// and keeps its value otherwise.
void NextBarDiameter(float& maxDiameter, float diameter, float& nextDiameter, float& area, float& nextArea,
                     int& canGrow, int& index, const BarList& list);

template <class T> void LargerOf(T a, T b, T& result) { result = (a > b) ? a : b; }

// The one rule of every layer: between the covers, less 1.6 cm for the stirrups and the bars' own diameters
// (sumDiametersMm, mm), the clear distance between `bars` bars (the whole clear width for one bar) is at least
// minClear; 1 when it is not. width, covers and minClear in cm.
int LayerTooTight(int bars, double sumDiametersMm, float width, float coverLeft, float coverRight, float minClear);

// The clear-spacing checks of one layer at (index, position) of the arrangement: tooTight 1 when the clear
// distance between the bars is below minClear. width, covers and minClear in cm.
void CheckBottomLayerSpacing(int& tooTight, int span, const ArrangedBars& a, float width, float coverLeft,
                             float coverRight, float minClear);
void CheckSecondBottomLayerSpacing(int& tooTight, int span, const ArrangedBars& a, float width, float coverLeft,
                                   float coverRight, float minClear);
void CheckSupportLayerSpacing(int& tooTight, int withSpanTopBars, int index, const ArrangedBars& a, float width,
                              float coverLeft, float coverRight, float minClear);
void CheckSecondSupportLayerSpacing(int& tooTight, int index, const ArrangedBars& a, float width, float coverLeft,
                                    float coverRight, float minClear);

// Bar count and diameter for a required area, at the entry of minDiameter (the first one when it is not listed)
// with at least minCount bars. index 0 (and count 0) when the list is empty or no listed diameter can carry the
// area (an entry whose area is 0).
void SelectBarsForArea(int minCount, float minDiameter, float maxDiameter, const BarList& list, float& providedArea,
                       int& barCount, float& diameter, float requiredArea, int& index);

// The smallest diameter from startDiameter on whose `count` bars give the required area; index 0 and the outputs
// unchanged when none does.
void SelectDiameterForArea(int count, float requiredArea, float startDiameter, const BarList& list,
                           float& providedArea, float& diameter, int& index);

// The bar catalogue of a settings folder (normally GeneralPath()): the live records in file order.
void ReadRoundBars(const std::string& generalFolder, BarList& list);
void ReadRoundBars(BarList& list);   // GeneralPath()

} // namespace beams
