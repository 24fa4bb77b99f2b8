/*
 * Recognises and builds the marks that pair sections with their cuts; CutMarkText falls back on
 * the trimmed label when SectionPairMark returns nothing.
 */
#include "details/SectionMarks.h"

#include "platform/Text.h"

#include <cctype>

namespace details {

std::string SectionPairMark(const std::string& label)
{
    const std::string t = platform::Trim(label);
    const std::string word = t.substr(0, t.find(' '));
    const std::size_t dash = word.find('-');
    // The size test keeps word[dash + 1 + i] in range: "A-A" has dash 1 and size 3, while "1-12"
    // has size 4 and fails.
    if (dash == std::string::npos || dash == 0 || dash > 4 || word.size() != 2 * dash + 1) return {};
    for (std::size_t i = 0; i < dash; ++i)
        if (!std::isalnum(static_cast<unsigned char>(word[i])) || word[i] != word[dash + 1 + i]) return {};
    return word;
}

std::string CutMarkText(const std::string& label)
{
    const std::string pair = SectionPairMark(label);
    return pair.empty() ? platform::Trim(label) : pair;
}

std::string PairMarkOf(int n) { return std::to_string(n) + "-" + std::to_string(n); }

} // namespace details
