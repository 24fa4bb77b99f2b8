#pragma once
// The prompt texts read at start-up that every area shows.
#include <string>
#include <vector>

namespace state {

// 1-based text arrays: element 0 is unused, so p[k] is prompt k as the program numbers them.
using PromptArray = std::vector<std::string>;

struct PromptTexts {
    PromptArray Global;   // Global[k] is line 48 + k of block GLBLPRM
    PromptArray Graphics; // Graphics[k] is line k + 1 of the graphics block
};

inline PromptTexts Prompts;

} // namespace state
