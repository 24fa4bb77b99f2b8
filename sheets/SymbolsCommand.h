#pragma once
// General / Symbols of the sheet editor. In input mode Draw symbols of the library are placed on the current sheet
// as items of kind 6: one at a time (the symbol follows the cursor), on every point of a hatch pattern, or at a
// spacing along a path. In the other modes (but Library) the symbol items already on the sheet are picked and
// deleted, restored, changed and moved, or all deleted at once. In input mode Library the same menu item runs the
// symbol library editor, which builds and changes the library's symbol files.
#include "sheets/EditorState.h"
#include "sheets/HatchCommand.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sheets {

// The step that lays a pattern of points over an area and leaves them in Stm (hatch mode, source code, pen).
using HatchStep = std::function<void(int16_t mode, int16_t sourceCode, int32_t pen)>;

// The names of the symbols of the library folder (files <name>.Sym), sorted, blank names left out.
std::vector<std::string> SymbolLibraryNames();

// The command, in every input mode but Library (the mode is not changed). Symbols on a hatch pattern are placed
// on the points the hatch step leaves: the editor's hatch command unless another step is given.
void SymbolsCommand(InputMode& inputMode, const HatchStep& hatch = HatchCommand);
// The symbol library editor: mode comes back as the operation chosen (Library to draw, Delete, Change).
void SymbolsCommandMode5(InputMode& mode);

} // namespace sheets
