#pragma once
// Where the bars of a beam lie in its cross-sections: the position class a bar takes at a cut, the row of the
// section it lies in there (as the section drawing lays its bars out), and the layers whose bars do not stand at the
// minimum clear distance at some section. Lengths along the beam are cm in the frame of the bar drawing (a point's
// x times the drawing's scale); widths cm; diameters mm.
#include "beams/BarRecord.h"
#include "beams/BarUtils.h"
#include "structure/BeamRecord.h"

#include <array>
#include <initializer_list>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace beams {

// The rows of a cross-section in which bars lie.
enum class SectionRow { None = 0, SecondTop, Top, Bottom, SecondBottom, Flange };

// A stretch of a bar along the beam, with the position class the bar takes there.
struct BarRun {
    float from = 0, to = 0;   // cm, from <= to
    int positionClass = 0;    // 1..7
};

// The stretches of a bar: a straight bar one, at its Position; a bent bar (position 4) its part between the bends at
// class 4 and its straight top parts outside the bends at class 3 (an inclined leg takes none); a bent bar without a
// bend point one stretch at class 4. A position outside 1..7 gives none.
std::vector<BarRun> BarRuns(const BarRecord& bar, float scale);

// The position class of a bar at a cut (both ends of a stretch count), 0 where the cut misses it.
int PositionAtCut(const BarRecord& bar, float scale, float cut);

// The position class of each bar at a cut through a span's section, as the bars are built there: PositionAtCut,
// but where the span bars of two spans lap and the first row cannot hold them side by side, the later span's bars
// stand behind the others (class 1 behind the top bars, 5 behind the bottom bars), as CrowdedLayers counts them.
std::vector<int> PositionsAtCut(const structure::BeamRecord& beam, const std::vector<BarRecord>& bars, int span, float cut);

// The row a position class takes in a section of the type (1..7): 1 the second top row, 2 and 3 the top row, 4 and 6
// the bottom row, 5 the second bottom row; 7 the bottom row of a rectangle (types 1, 4), the flange row of a T or L
// (types 2, 3) and the top row of a rib or a strip.
SectionRow RowOfPosition(int sectionType, int positionClass);

// An arrangement entry: (index, position) of ArrangedBars; index 0 with positions 1 and 2 stands for the top bars
// over the first joint of the beam.
struct EntryKey {
    int index = 0, position = 0;
    bool operator==(const EntryKey&) const = default;
};

// The entry a bar of the detailing belongs to: (joint, position) for a support bar (joint 1 as index 0), (span,
// position) for a span bar.
EntryKey EntryOf(const BarRecord& bar);

// A layer whose bars do not stand at the minimum clear distance along a stretch of the beam, told by the most
// crowded section of the stretch.
struct LayerMisfit {
    int span = 0;             // the span whose section it is
    int joint = 0;            // the joint nearest to that section
    bool atSupport = false;   // the section lies within the support of that joint
    float distance = 0;       // cm from the joint's axis to the section
    bool top = true;          // the top layers (true) or the bottom layers
    int layer = 1;            // 1 the layer at the face, 2 the one behind it (a flange's top bars count as layer 1)
    std::vector<std::pair<int, float>> groups;   // count and diameter of each bar group there, at the worst section
    int bars = 0;
    float needed = 0;         // cm: the bars' diameters and the minimum clear distances between them
    float available = 0;      // cm: the width less both covers and the stirrups
    float minGap = 0;         // cm: the minimum clear distance of the settings
    float gapThatFits = 0;    // cm: the clear distance the bars would have there (0 when they have none)
};

// The layers of the beam's bars that are crowded at some section, every bar that a section cut there would draw
// counted (the live bars of origin 1 with points; spread bars, laid at a spacing, are left out), in the order of the
// stretches along the beam, top before bottom at one place. Where the span bars of two spans lap (the top bars
// along the spans, position 3, or the bottom bars, position 6), they stand side by side in the first row when it
// holds them all at the minimum clear distance; else the later span's bars, their end cranked, stand behind the
// others in the second row, and are counted there.
std::vector<LayerMisfit> CrowdedLayers(const structure::BeamRecord& beam, const std::vector<BarRecord>& bars);

// The distance (cm) between the centres of a section's first and second layer of bars: half the largest bar of
// each, and between them the clear distance of the settings, or the larger bar where it is thicker.
float SecondLayerOffset(float largestFirstMm, float largestSecondMm, float minGap);

// The depth d (cm) from the compression face to the centroid of the tension steel at each design section, read off
// the bars as stored: the top over each joint (index 1..n+1, cut at its axis) and the bottom of each span at its
// largest sagging moment (1..n). The first layer's bars stand at the cover (top or bottom) to their centres, the
// second's SecondLayerOffset behind them. 0 where no second layer holds tension steel: d is then the section's
// depth less the cover, as the design takes it.
struct TensionDepths {
    std::array<float, 33> joint{}, span{};
};
TensionDepths ReadTensionDepths(const structure::BeamRecord& beam, const std::vector<BarRecord>& bars);

// Whether a beam's bars, as stored, cannot be built: a layer of them crowded at some section. A beam the
// detailing refused keeps its best attempt; this is how every screen and sheet knows it from what is stored.
bool BarsRefused(const structure::BeamRecord& beam, const std::vector<BarRecord>& bars);

// What the bars of an arrangement take of every section, read from a detailing of it. The detailing lays an
// entry's bars on the same stretches whatever their count and diameter, and a second layer on the stretches of its
// first (and the other way round), so the model answers for any counts and diameters of the same entries.
class SectionModel {
public:
    SectionModel(const structure::BeamRecord& beam, const std::vector<BarRecord>& bars);

    // The sum over every section and row of how far the bars exceed the room of their layer (cm).
    double excess(const ArrangedBars& a) const;
    // Whether the row the entry lies in is crowded at any section the entry reaches (counted whatever the entry's
    // own count is).
    bool crowdedAlong(const ArrangedBars& a, EntryKey key) const;
    // The entries that lie in crowded layers, each once, in the order of the sections along the beam.
    std::vector<EntryKey> crowdedEntries(const ArrangedBars& a) const;
    // The sum, over every section and row where any of the entries lies, of how far the bars exceed the room of
    // their layer (cm): what a change of those entries alone changes of excess().
    double excessAlong(const ArrangedBars& a, const std::vector<EntryKey>& keys) const;
    // The sections and rows where any of the entries lies, found once for a search that changes those entries
    // alone; excessAlong(a, along) is excessAlong(a, keys) of the same entries. Given stopAbove, the sum stops as
    // soon as it is greater: an arrangement already known to crowd more than the best found is not summed to its end.
    struct Along {
        struct At {
            std::size_t cut;
            int span;
            unsigned rows;
        };
        std::vector<At> at;   // by section, each once
    };
    Along along(const std::vector<EntryKey>& keys) const;
    double excessAlong(const ArrangedBars& a, const Along& along,
                       double stopAbove = std::numeric_limits<double>::infinity()) const;
    // Whether the entry's bars lie anywhere in the detailing the model was read from (or its sibling's do).
    bool reaches(EntryKey key) const;

private:
    struct Impl;
    std::shared_ptr<const Impl> impl_;
};

} // namespace beams
