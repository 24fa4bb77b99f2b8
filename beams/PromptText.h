#pragma once
// Texts of the general prompt block that the beam commands fill in: a line read as stored, and its value markers
// %1, %2, ... replaced.
#include "shell/Prompts.h"

#include <string>
#include <vector>

namespace beams {

// Line `line` of the GNRL block of the current language, as stored; empty when the file or the line is missing.
std::string GnrlLine(int line);

// `text` with every %k replaced by values[k - 1].
using shell::Replaced;

} // namespace beams
