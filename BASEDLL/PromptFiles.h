#pragma once
// Reading prompt texts: the line at a fixed number of a block file in the user's language,
// <folder>/<LANGUAGE>/<E|A|H><block>.TXT, falling back to the English file when the language has none.
#include <string>
#include <vector>

namespace qezbase {

// Reads `count` lines from line `start` (from 1) of the block into lines[1..count] (lines is resized to hold
// at least count + 1 elements; elements not reached keep what they held). Returns the number of lines read;
// 0 for a language other than English, Arabic or Hebrew, or when no file exists.
int ReadPromptLines(const std::string& programFolder, const std::string& language, const std::string& block,
                    int start, int count, std::vector<std::string>& lines);

} // namespace qezbase
