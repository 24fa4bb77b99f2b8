/*
 * Turns required steel areas into bar counts and diameters, and tests whether the bars chosen fit
 * side by side in a beam. The catalogue list has to be filled first; the selection and stepping
 * routines then look up entries by exact diameter and hand back 1-based positions, with 0 for no
 * entry. The layer checks gather the bars of the positions that share a layer and send them
 * through one common spacing rule. Beam lengths come from the beam record, and the search for a
 * free bar record works through the shared CurrentBar.
 */
#include "beams/BarUtils.h"

#include "beams/BarRecord.h"
#include "platform/Files.h"
#include "state/Program.h"
#include "state/Prompts.h"
#include "tables/ReferenceRecords.h"

#include <cmath>

namespace beams {

namespace {
// An index outside the loaded prompts gives an empty text, so a message can come out blank but
// never reads past the array.
std::string GlobalPromptText(int k)
{
    return k >= 0 && static_cast<std::size_t>(k) < state::Prompts.Global.size() ? state::Prompts.Global[static_cast<std::size_t>(k)]
                                                                         : std::string();
}

// The index (1-based) of the first listed diameter equal to d, 0 when none.
int FindDiameter(const BarList& list, float d)
{
    // The comparison is exact, so d must be the same single-precision value as the listed one; a
    // nearly equal diameter counts as not listed.
    for (int i = 1; i <= list.count(); ++i)
        if (list.diameter(i) == d) return i;
    return 0;
}

// One clear-spacing rule: S starts at 16 mm, n at 0; each taken position adds its count (weight times) to n and
// count × diameter to S.
struct LayerSum {
    // Kept in double so that adding up the diameters does not round at each step.
    double sumMm = 16.0;
    int bars = 0;
    void take(const ArrangedBars& a, int index, int position, int countWeight = 1)
    {
        const int c = a.count(index, position);
        if (c <= 0) return;
        bars += countWeight * c;
        sumMm += static_cast<double>(c) * static_cast<double>(a.diameter(index, position));
    }
    int tooTight(float width, float coverLeft, float coverRight, float minClear) const
    {
        // The starting 16 mm is taken off again because LayerTooTight adds it itself; otherwise it
        // would count twice.
        return LayerTooTight(bars, sumMm - 16.0, width, coverLeft, coverRight, minClear);
    }
};
} // namespace

int LayerTooTight(int bars, double sumDiametersMm, float width, float coverLeft, float coverRight, float minClear)
{
    // Width and covers are in cm, the diameters in mm, hence the division by 10. Four 20 mm bars
    // in a width of 30 with covers of 2.5 leave 25 - 9.6 = 15.4 cm, or 5.13 cm in each of the
    // three gaps.
    double clear = (static_cast<double>(width) - coverLeft - coverRight) - (16.0 + sumDiametersMm) / 10.0;
    if (bars > 1) clear /= (bars - 1);
    return static_cast<float>(clear) < minClear ? 1 : 0;
}

float CalcBarsArea(int count, float diameter)
{
    if (diameter == 0.0f || count == 0) return 0.0f;
    const double d = static_cast<double>(diameter) / 10.0;
    // One bar's area is rounded to single before it is multiplied, as the catalogue areas are, so
    // the order of these steps affects the last digits.
    const float one = static_cast<float>(d * d * 3.14159265359 / 4.0);
    return static_cast<float>(count * static_cast<double>(one));
}

// This is not a ceiling: 7.3 becomes 7 and 7.5 becomes 8, the step up starting at a fraction of
// about 0.4.
void RoundUpValue(float& value) { value = static_cast<float>(std::floor(static_cast<double>(value) + 0.6)); }

float RoundedUpValue(float value)
{
    RoundUpValue(value);
    return value;
}

bool GetBeamLength(const structure::BeamRecord& beam, float& total, float& halfLeft, float& halfRight,
                   const BarMessage& message)
{
    const int n = beam.JointCount - 1;
    if (n <= 0) {
        if (message) message(GlobalPromptText(91));
        return false;
    }
    double sum = 0;
    float t = 0;
    for (int s = 1; s <= n && s <= structure::MaxBeamSpans; ++s) {
        // The running total is rounded to single after each span, so adding the spans in another
        // order or wholly in double could change the last digits.
        sum = static_cast<double>(t) + beam.SpanLength(s);
        t = static_cast<float>(sum);
    }
    total = t;
    halfLeft = 0;
    halfRight = 0;
    // Held to the last joint the record has room for, as the loop above holds the spans.
    const int last = std::min<int>(beam.JointCount, structure::MaxBeamJoints);
    if (beam.JointKind(1) != structure::JointFree) halfLeft = beam.SupportWidth(1) / 2.0f;
    if (beam.JointKind(last) != structure::JointFree) halfRight = beam.SupportWidth(last) / 2.0f;
    return true;
}

bool GetBeamLength(float& total, float& halfLeft, float& halfRight, const BarMessage& message)
{
    return GetBeamLength(structure::CurrentBeam, total, halfLeft, halfRight, message);
}

void FindFreeBarRecord(int fileNo, long count, long& found)
{
    found = 0;
    for (long r = 1; r <= count; ++r) {
        // Each record read replaces CurrentBar, so after a search without success it holds the
        // last record of the file, not its former content.
        CurrentBar = GetBar(fileNo, r);
        if (CurrentBar.Flag == '0') {
            found = r;
            return;
        }
    }
}

void NextBarDiameter(float& maxDiameter, float diameter, float& nextDiameter, float& area, float& nextArea,
                     int& canGrow, int& index, const BarList& list)
{
    // This writes the limit back to the caller's variable, so a later call with the same variable
    // sees the last listed diameter instead of 0.
    if (maxDiameter == 0.0f && !list.empty()) maxDiameter = list.diameter(list.count());
    canGrow = 1;
    index = FindDiameter(list, diameter);
    if (index > 0) area = list.area(index);
    if (diameter >= maxDiameter) {
        nextDiameter = diameter;
        nextArea = area;
        canGrow = 0;
    } else if (index == list.count()) {
        // An empty list can also end here, index and count both being 0, which keeps the step
        // below from reading an entry that does not exist.
        nextDiameter = diameter;
        nextArea = area;
    } else {
        // A diameter that is not listed (index 0) steps to the smallest listed one.
        nextDiameter = list.diameter(index + 1);
        nextArea = list.area(index + 1);
    }
}

void CheckBottomLayerSpacing(int& tooTight, int span, const ArrangedBars& a, float width, float coverLeft,
                             float coverRight, float minClear)
{
    // Positions 6 and 4 lie in the same layer and share its width, so they are summed before the
    // test.
    LayerSum s;
    s.take(a, span, 6);
    s.take(a, span, 4);
    tooTight = s.tooTight(width, coverLeft, coverRight, minClear);
}

void CheckSecondBottomLayerSpacing(int& tooTight, int span, const ArrangedBars& a, float width, float coverLeft,
                                   float coverRight, float minClear)
{
    LayerSum s;
    s.take(a, span, 5);
    tooTight = s.tooTight(width, coverLeft, coverRight, minClear);
}

void CheckSupportLayerSpacing(int& tooTight, int withSpanTopBars, int index, const ArrangedBars& a, float width,
                              float coverLeft, float coverRight, float minClear)
{
    LayerSum s;
    s.take(a, index, 2);
    if (withSpanTopBars > 0) s.take(a, index, 3, 2);   // the span's top bars count twice in the number of bars
    s.take(a, index, 4);
    tooTight = s.tooTight(width, coverLeft, coverRight, minClear);
}

void CheckSecondSupportLayerSpacing(int& tooTight, int index, const ArrangedBars& a, float width, float coverLeft,
                                    float coverRight, float minClear)
{
    LayerSum s;
    s.take(a, index, 1);
    tooTight = s.tooTight(width, coverLeft, coverRight, minClear);
}

void SelectBarsForArea(int minCount, float minDiameter, float maxDiameter, const BarList& list, float& providedArea,
                       int& barCount, float& diameter, float requiredArea, int& index)
{
    index = 0;
    if (list.empty()) {
        barCount = 0;
        providedArea = 0;
        return;
    }
    int low = FindDiameter(list, minDiameter);
    if (low == 0) low = 1;
    int high = FindDiameter(list, maxDiameter);
    if (high == 0) high = list.count();
    // The entry of minDiameter is normally used and only the count grows; maxDiameter matters only
    // when its entry comes before that one in the list.
    if (low <= high) {
        const float a = list.area(low);
        const int least = std::max(1, minCount);
        if (!(a > 0.0f)) {
            // Bars of no area never reach a positive requirement.
            if (requiredArea > 0.0f) {
                barCount = 0;
                providedArea = 0;
                return;
            }
        }
        int n = 1;
        // For 7.0 cm² with bars of 2.01 cm² and a minimum of 2, n stops at 4, since 3 bars give
        // 6.03 and 4 give 8.04.
        while (static_cast<float>(n * static_cast<double>(a)) < requiredArea || n < least) {
            if (n >= 32767) {   // the count is a 2-byte integer
                barCount = 0;
                providedArea = 0;
                return;
            }
            ++n;
        }
        barCount = n;
        providedArea = static_cast<float>(n * static_cast<double>(a));
        diameter = list.diameter(low);
        index = low;
        return;
    }
    const float a = list.area(high);
    if (!(a > 0.0f)) {
        barCount = 0;
        providedArea = 0;
        return;
    }
    const double q = static_cast<double>(requiredArea) / a;
    const double whole = std::floor(q);
    // Rounds up to whole bars, but compares in single precision: a quotient of 3.48 gives 4, while
    // 3.00000001 counts as 3 and does not cost an extra bar.
    double count = static_cast<float>(q) != static_cast<float>(whole) ? whole + 1 : q;
    if (count > 32767) count = 32767;
    barCount = static_cast<int>(count);
    providedArea = static_cast<float>(barCount * static_cast<double>(a));
    diameter = list.diameter(high);
    index = high;
}

void SelectDiameterForArea(int count, float requiredArea, float startDiameter, const BarList& list,
                           float& providedArea, float& diameter, int& index)
{
    index = 0;
    int start = FindDiameter(list, startDiameter);
    if (start == 0) start = 1;
    // Takes the first entry that suffices, so the result is the smallest diameter only while the
    // list ascends. With 3 bars for 8 cm², 16 mm gives 6.03 and is passed over, 20 mm gives 9.42
    // and is taken.
    for (int i = start; i <= list.count(); ++i) {
        const float given = static_cast<float>(count * static_cast<double>(list.area(i)));
        if (given >= requiredArea) {
            providedArea = given;
            diameter = list.diameter(i);
            index = i;
            return;
        }
    }
}

void ReadRoundBars(const std::string& generalFolder, BarList& list)
{
    list = BarList();
    for (const tables::RoundBarRecord& b : tables::ReadRoundBarFile(generalFolder)) {
        if (!b.isLive()) continue;
        // Diameter and area are added together because count() looks at the diameters alone, and
        // both lists are read with the same index.
        list.diameters.push_back(b.Diameter);
        list.areas.push_back(b.Area[0]);
    }
}

void ReadRoundBars(BarList& list) { ReadRoundBars(state::Program.GeneralPath(), list); }

} // namespace beams
