#pragma once
// Point lists for the geometry library's tests, written as literal lists of (x, y).
#include "BASEDLL/PointList.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace testsupport {

// Points 1..n from the list; the array has rows firstRow..max(n, lastRow), like a caller's larger array.
inline basedll::PointList Points(std::initializer_list<std::pair<float, float>> pts, int lastRow = 0,
                                 int firstRow = 1)
{
    basedll::PointList t(std::max(static_cast<int>(pts.size()), lastRow), 2, firstRow);
    int i = 0;
    for (auto [x, y] : pts) t.set(++i, x, y);
    return t;
}

} // namespace testsupport
