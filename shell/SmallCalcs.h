#pragma once
// Small calculations of the shell's general services.
#include <cmath>
#include <cstdint>
#include <span>

namespace shell {

// The lowest pen 1..255 whose colour is the one given; 250 when no pen has it. penColors is 1-based
// (element 0 unused); pens beyond its end are not looked at.
int32_t FindPenIndexByColour(int32_t colour, std::span<const int32_t> penColors);
inline void FindPenIndexByColour(int32_t colour, int32_t& penIndex, std::span<const int32_t> penColors)
{
    penIndex = FindPenIndexByColour(colour, penColors);
}

// The extent of points 1..count of a point list indexed points[i][1] (x) and points[i][2] (y). A count of 0
// gives the start values 1.701412E+20, 1.701412E+20, -1.701412E+20, -1.701E+20.
template <class Points>
void GetArrayMinMax(int16_t count, const Points& points, float& xMin, float& yMin, float& xMax, float& yMax)
{
    xMin = 1.701412E+20f;
    yMin = 1.701412E+20f;
    xMax = -1.701412E+20f;
    yMax = -1.701E+20f;
    for (int i = 1; i <= count; ++i) {
        float x = static_cast<float>(points[i][1]);
        float y = static_cast<float>(points[i][2]);
        if (!(x >= xMin)) xMin = x;
        if (x > xMax) xMax = x;
        if (!(y >= yMin)) yMin = y;
        if (y > yMax) yMax = y;
    }
}

// value rounded up to the next multiple of step, unless it lies above a multiple by less than 0.0001 of a
// step; a step of 0 gives the value back.
float RoundUpToStep(float step, float value);
inline void RoundUpToStep(float step, float value, float& result) { result = RoundUpToStep(step, value); }

} // namespace shell
