#include "beams/PromptText.h"

#include "shell/Prompts.h"

namespace beams {

std::string GnrlLine(int line) { return shell::PromptLine("GNRL", line); }

std::string Replaced(std::string text, const std::vector<std::string>& values)
{
    // From the last marker down, so that %1 does not eat the start of %10.
    for (std::size_t k = values.size(); k >= 1; --k) {
        const std::string tag = "%" + std::to_string(k);
        for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + values[k - 1].size()))
            text.replace(at, tag.size(), values[k - 1]);
    }
    return text;
}

} // namespace beams
