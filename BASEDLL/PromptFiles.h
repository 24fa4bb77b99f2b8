#pragma once
// Reading prompt texts: the line at a fixed number of a block file in the user's language,
// <folder>/<LANGUAGE>/<E|A|H><block>.TXT, falling back to the English file when the language has none.
#include <string>
#include <vector>

namespace basedll {

// Reads `count` lines from line `start` (from 1) of the block into lines[1..count] (lines is resized to hold
// at least count + 1 elements; elements not reached keep what they held). Returns the number of lines read;
// 0 for a language other than English, Arabic or Hebrew, or when no file exists.
int ReadPromptLines(const std::string& programFolder, const std::string& language, const std::string& block,
                    int start, int count, std::vector<std::string>& lines);

// Whether the language has its own prompt files in the program folder (its folder holds the general block);
// a language without them would be read from the English files.
bool PromptFilesInstalled(const std::string& programFolder, const std::string& language);

} // namespace basedll
