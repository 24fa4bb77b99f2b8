#include "shell/SmallCalcs.h"

namespace shell {

int32_t FindPenIndexByColour(int32_t colour, std::span<const int32_t> penColors)
{
    for (std::size_t i = 1; i <= 255 && i < penColors.size(); ++i)
        if (penColors[i] == colour) return static_cast<int32_t>(i);
    return 250;
}

float RoundUpToStep(float step, float value)
{
    if (step == 0.0f) return value;
    // Single precision throughout, so a value a hair above a multiple stays on it as it always has.
    float t = static_cast<float>(static_cast<double>(step) * 0.9999);
    float q = (t + value) / step;
    return std::floor(q) * step;
}

} // namespace shell
