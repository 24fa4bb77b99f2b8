#pragma once
// A line of a shipped English prompt file, read here on its own (not through the program's reader), so that a test
// compares what the program told with the text as it ships.
#include <fstream>
#include <string>

namespace testsupport {

// Line n (1-based) of data/ENGLISH/<file>, without its CR; empty past the end.
inline std::string ShippedPromptLine(const std::string& file, int n)
{
    std::ifstream in(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/" + file, std::ios::binary);
    std::string line;
    for (int k = 1; k <= n; ++k)
        if (!std::getline(in, line)) return {};
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

} // namespace testsupport
