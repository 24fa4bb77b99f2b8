/*
 * Turns a comma-separated list of bar counts into numbers and their sum, walking from comma to
 * comma over the trimmed text.
 */
#include "columns/BarCounts.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

namespace columns {

BarCounts SplitBarCounts(std::string& list)
{
    BarCounts out;
    list = platform::Trim(list);
    if (list.empty()) return out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        const std::size_t end = comma == std::string::npos ? list.size() : comma;
        const std::string item = platform::Trim(std::string_view(list).substr(start, end - start));
        const int n = platform::CIntClamped(platform::Val(item));
        out.counts.push_back(n);
        out.total += n;
        // Stops at a comma in last place, so "2,4," gives 2 and 4, while "2,,4" gives 2, 0 and 4.
        if (comma == std::string::npos || comma + 1 >= list.size()) break;
        start = comma + 1;
    }
    return out;
}

} // namespace columns
