#pragma once
// Beam design flags shared by the beam analysis, the shear design and the beam report.
#include <cstdint>

inline int16_t LongDeflectionDue = 0; // 1: the shear design's OK opens the long-time deflection check
inline int16_t DesignFromReport = 0;  // 1 while the beam report designs a beam off screen (no dialogs)
