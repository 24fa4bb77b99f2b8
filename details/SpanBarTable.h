#pragma once
// The longitudinal bars of a beam that a section cut crosses, by their position class 1..7 (a bent bar cut on
// one of its straight outer parts counts at position 3). Read from the beam's bar file; bars a sheet drawing
// stored (origin 2) never count, nor do bars that count no steel (beams::BarCountsSteel: no row, no mark). The
// table has no fixed limits: any number of bars per position fits, and a position outside 1..7 is skipped.
#include "structure/BeamRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace details {

struct SpanBar {
    int16_t mark = 0;       // the record's bar number
    float count = 0;        // number of bars
    float sets = 0;         // the record's auxiliary whole number
    float diameter = 0;     // mm
    float layer = 0;
    float spacing = 0;      // cm, 0 when the bars are counted
};

struct SpanBarTable {
    std::array<std::vector<SpanBar>, 8> rows;   // positions 1..7
    int count(int position) const
    {
        return position >= 1 && position <= 7 ? static_cast<int>(rows[static_cast<std::size_t>(position)].size()) : 0;
    }
};

// The bars a cut crosses, of a beam record already read (the section drawing has it): only the beam's bar file in
// the project folder is opened. Bar abscissae are the bar drawing's x times its horizontal scale (cm); joint j lies at
// firstAxis x scale - x(1) + x(j). A span outside 1..joints-1, a cut at or below 0 or a missing bar file give an
// empty table.
SpanBarTable LoadSpanBarsOf(const std::string& projectFolder, const structure::BeamRecord& beam, std::string slabName,
                            std::string beamName, int16_t spanNo, float cutPosition);

} // namespace details
