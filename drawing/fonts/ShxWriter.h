#pragma once
// Compiles a font design into a shape font file (.SHX) in the published compiled layout: the header text
// ended by byte 26, the first and last shape numbers and the entry count, the index (shape number and byte
// count of each definition, in rising order), then the definitions in index order. Shape 0 carries the font
// information (name, height above and below the baseline, modes); every character definition has an empty
// name. Plain C++ only: the font compiler tool builds this file too.
#include "drawing/fonts/GlyphSource.h"

#include <cstdint>
#include <string>
#include <vector>

namespace drawing::fonts {

// The header text: 23 characters and byte 26, so the numbers start at byte 25. The compiled shape-file format
// requires this signature word for word: the CAD programs that read .SHX files (those a DXF plot is opened in)
// know a compiled shape font by it, so it stays as the format defines it, the format's maker named in it. Our
// own reader needs only the byte 26 that ends it.
constexpr const char* ShxHeaderText = "AutoCAD-86 shapes 1.0\r\n";

// The shape program of one glyph (ending in the end code 0). Strokes become a pen-up move and a run of
// displacement pairs; circles an octant arc framed by a push and a pop of the position, so the point
// where the circle started is kept exactly. The program starts at the glyph's entry point and ends at its
// exit point (the next character's start).
std::vector<uint8_t> EncodeGlyphProgram(const Glyph& glyph, bool leftward);

// The whole file.
std::vector<uint8_t> CompileShx(const FontDesign& design);

} // namespace drawing::fonts
