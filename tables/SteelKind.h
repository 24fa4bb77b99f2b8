#pragma once
// The steel kind of a yield stress, as the quantities, the bar schedules and the plot output number it.
#include <cstdint>

namespace tables {

// 1 (mild steel) below a yield stress of 3500 kg/cm2, else 2 (high-tensile steel).
int16_t GetSteelKind(int yieldStress);
void GetSteelKind(int16_t yieldStress, int16_t& steelKind);

} // namespace tables
