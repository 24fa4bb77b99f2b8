#pragma once
// The designs of the program's vector fonts before they are compiled into shape files: every glyph as pen
// strokes and circles in whole font units (baseline at y = 0, y upwards), with its advance.
//
// Latin letters, digits and punctuation come from the public-domain Hershey stroke data (the .jhf files of
// the Hershey font collection); the Hebrew letters, the two bar-diameter signs and the Arabic positional
// glyphs are drawn here. Plain C++ only: the font compiler tool builds this file too.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace drawing::fonts {

struct GlyphPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GlyphPoint&) const = default;
};

// A full circle drawn from its rightmost point, counterclockwise.
struct GlyphCircle {
    GlyphPoint centre;
    int radius = 0;
};

struct Glyph {
    int advance = 0;                                   // distance to the next character's start
    std::vector<std::vector<GlyphPoint>> strokes;      // each a polyline of at least one segment
    std::vector<GlyphCircle> circles;
};

struct FontDesign {
    std::string name;           // the font name stored in shape 0 (e.g. "QEZFONT")
    int above = 21;             // height of capitals above the baseline
    int below = 7;              // depth of descenders
    bool leftward = false;      // glyphs start at their right side and end at their left (right-to-left fonts)
    std::map<int, Glyph> glyphs; // by shape number 1..255
};

// One Hershey .jhf file: the glyphs in file order from character code 32 on. A missing or unreadable file
// gives no value; a damaged line is passed over.
std::optional<std::vector<Glyph>> ReadHersheyFile(const std::string& path);
// One Hershey glyph line (continuation lines already joined) into a glyph, x from the left bound, y up from
// the baseline (Hershey y 9 is the baseline). False for a damaged line.
bool ParseHersheyGlyph(const std::string& line, Glyph& glyph);

// Our own glyph sets, in font units on a 21-unit capital height.
std::map<int, Glyph> HebrewGlyphs();      // codes 128..154, the letters in the order of code page 862
std::map<int, Glyph> BarSignGlyphs();     // 181 and 182
std::map<int, Glyph> ArabicGlyphs();      // the positional glyph codes of the Arabic font

// The three fonts the program ships, from the Hershey folder; false with a message when a file is missing.
constexpr const char* SimpleFontName = "QEZFONT";
constexpr const char* ComplexFontName = "COMPLEX";
constexpr const char* ArabicFontName = "NASEK1";
bool BuildFontDesign(const std::string& fontName, const std::string& hersheyFolder, FontDesign& design,
                     std::string& message);
std::vector<std::string> ShippedFontNames();
// Where the build found the Hershey data.
std::string DefaultHersheyFolder();

// A glyph set written as text: "advance; x,y x,y ...; x,y ...; c cx,cy,r; d x,y" (strokes separated by ";",
// "c" a circle, "d" a dot). Used for the glyphs drawn here.
Glyph GlyphFromText(const std::string& text);

} // namespace drawing::fonts
