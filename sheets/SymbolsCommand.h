#pragma once
// General / Symbols of the sheet editor. In input mode Draw symbols of the library are placed on the current sheet
// as items of kind 6: one at a time (the symbol follows the cursor), on every point of a hatch pattern, or at a
// spacing along a path. In the other modes (but Library) the symbol items already on the sheet are picked and
// deleted, restored, changed and moved, or all deleted at once. In input mode Library the same menu item runs the
// symbol library editor, which builds and changes the library's symbol files.
#include "sheets/EditorState.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sheets {

// What the Symbols command can be given in place of its own step. hatch lays a pattern of points over an area and
// leaves them in Stm: the editor's hatch command when empty (as in the program); a test gives the points without
// drawing the area by hand.
struct SymbolsServices {
    std::function<void(int16_t mode, int16_t sourceCode, int32_t pen)> hatch;
};
SymbolsServices& SymbolsCommandServices();

// The names of the symbols of the library folder (files <name>.Sym), sorted, blank names left out.
std::vector<std::string> SymbolLibraryNames();

// The command, in every input mode but Library (the mode is not changed).
void SymbolsCommand(InputMode& inputMode);
// The symbol library editor: mode comes back as the operation chosen (Library to draw, Delete, Change).
void SymbolsCommandMode5(InputMode& mode);

} // namespace sheets
