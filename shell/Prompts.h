#pragma once
// The main program's prompt reader: the same routine as the library's, with the program folder taken
// from state::Program.Path.
#include "state/Prompts.h"

#include <string>
#include <vector>

namespace shell {

// Reads lines start..start+count-1 of block in language into c1[1..count]; erri is the number read.
void ReadPrompts(const std::string& language, const std::string& block, int start, int count, state::PromptArray& c1,
                 int16_t& erri);
// Convenience for forms: a block's run of lines in the current language as a 1-based array of count texts.
state::PromptArray LoadFormPrompts(const std::string& block, int start, int count);

// One line of a prompt block of the current language (file line number), as stored; empty when missing.
std::string PromptLine(const std::string& block, int line);
// `text` with every %k replaced by values[k - 1], the highest k first (so %10 is not read as %1 and a 0).
std::string Replaced(std::string text, const std::vector<std::string>& values);
// What a write in a project folder that cannot be written says (a CD, a read-only share): the message and the
// folder.
std::string ProjectWriteRefusal(const std::string& projectFolder);

} // namespace shell
