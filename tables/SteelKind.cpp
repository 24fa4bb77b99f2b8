/*
 * Sorts steels by yield stress: below 3500 gives kind 1, otherwise 2.
 */
#include "tables/SteelKind.h"

namespace tables {

int16_t GetSteelKind(int yieldStress) { return yieldStress < 3500 ? 1 : 2; }

void GetSteelKind(int16_t yieldStress, int16_t& steelKind) { steelKind = GetSteelKind(static_cast<int>(yieldStress)); }

} // namespace tables
