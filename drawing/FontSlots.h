#pragma once
// The font slots and general text sizes that the sheet editor sets (PROJSET.DAT, the toolbar) and every detail
// drawing reads: kept with the drawing kernel so the drawings need nothing from the editor. The editor names
// them as its own (sheets/EditorState.h).
#include <array>
#include <cstdint>

namespace drw {

// The font slot a new text takes when none is given, and the slot the text drawer uses now.
inline int16_t DefaultFontSlot = 1;
inline int16_t CurrentFontSlot = 1;
// 1: width, 2: height of general texts (element 0 unused).
inline std::array<float, 3> GeneralTextSizes{0, 0.12f, 0.15f};

} // namespace drw
