#pragma once
// The section dimensions a..e (DimA..DimE) of a column or column group record by their number 1..5.
#include <array>
#include <cstdint>

namespace columns {

// The number of dimensions of column section kinds 1..7 (element 0 unused).
inline constexpr std::array<int16_t, 8> SectionDimCounts{0, 2, 1, 5, 4, 4, 5, 4};

// The field of dimension k of a record; null outside 1..5.
template <typename Record>
auto SectionDimension(Record& r, int k) -> decltype(&r.DimA)
{
    switch (k) {
    case 1: return &r.DimA;
    case 2: return &r.DimB;
    case 3: return &r.DimC;
    case 4: return &r.DimD;
    case 5: return &r.DimE;
    default: return nullptr;
    }
}

} // namespace columns
