#pragma once
// The fonts of the drawing kernel: the vector-font names of the slots, the slot a new text takes and the slot the
// text drawer uses now, and the general text sizes. The sheet editor sets them (PROJSET.DAT, the toolbar) and
// every detail drawing reads them, so they live here, below both.
#include <array>
#include <cstdint>
#include <string>

namespace drawing {

struct FontSet {
    std::array<std::string, 16> slotNames;   // vector-font names of slots 1..15
    std::string currentName;                 // the font of the last text drawn
    int16_t defaultSlot = 1;                 // the slot a new text takes when none is given
    int16_t currentSlot = 1;                 // the slot the text drawer uses now
    std::array<float, 3> generalTextSizes{0, 0.12f, 0.15f};   // 1: width, 2: height of general texts
};
inline FontSet Fonts;

} // namespace drawing
