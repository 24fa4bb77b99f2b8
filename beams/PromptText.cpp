/*
 * Fetches single lines of the GNRL prompt block through the shell's prompt reader.
 */
#include "beams/PromptText.h"

#include "shell/Prompts.h"

namespace beams {

std::string GnrlLine(int line) { return shell::PromptLine("GNRL", line); }

} // namespace beams
