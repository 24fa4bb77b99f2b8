#include "drawing/fonts/GlyphSource.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace drawing::fonts {

namespace {

constexpr int HersheyBaseline = 9;   // Hershey y grows downwards; capitals stand on y = 9

std::string Trimmed(const std::string& s)
{
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

std::vector<GlyphPoint> ParsePoints(const std::string& text)
{
    std::vector<GlyphPoint> pts;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok) {
        const auto comma = tok.find(',');
        if (comma == std::string::npos) continue;
        pts.push_back({std::stoi(tok.substr(0, comma)), std::stoi(tok.substr(comma + 1))});
    }
    return pts;
}

void Add(std::map<int, Glyph>& set, int code, const std::string& text) { set[code] = GlyphFromText(text); }

} // namespace

Glyph GlyphFromText(const std::string& text)
{
    Glyph g;
    const std::vector<std::string> parts = Split(text, ';');
    g.advance = std::stoi(Trimmed(parts.at(0)));
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string part = Trimmed(parts[i]);
        if (part.empty()) continue;
        if (part[0] == 'c') {
            const std::vector<std::string> v = Split(Trimmed(part.substr(1)), ',');
            g.circles.push_back({{std::stoi(v.at(0)), std::stoi(v.at(1))}, std::stoi(v.at(2))});
        } else if (part[0] == 'd') {
            const std::vector<GlyphPoint> p = ParsePoints(part.substr(1));
            const int x = p.at(0).x, y = p.at(0).y;
            g.strokes.push_back({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}, {x, y}});
        } else {
            std::vector<GlyphPoint> pts = ParsePoints(part);
            if (pts.size() >= 2) g.strokes.push_back(std::move(pts));
        }
    }
    return g;
}

bool ParseHersheyGlyph(const std::string& line, Glyph& glyph)
{
    // Columns 1-5 the glyph number, 6-8 the vertex count (the bounds pair included), then character pairs
    // offset from 'R'; the pair " R" lifts the pen.
    if (line.size() < 10) return false;
    int count = 0;
    try {
        count = std::stoi(line.substr(5, 3));
    } catch (...) {
        return false;
    }
    if (count < 1 || line.size() < 8 + 2 * static_cast<std::size_t>(count)) return false;
    const int left = line[8] - 'R', right = line[9] - 'R';
    glyph = Glyph{};
    glyph.advance = right - left;
    std::vector<GlyphPoint> stroke;
    auto flush = [&] {
        if (stroke.size() >= 2) glyph.strokes.push_back(stroke);
        stroke.clear();
    };
    for (int i = 1; i < count; ++i) {
        const char cx = line[8 + 2 * i], cy = line[9 + 2 * i];
        if (cx == ' ' && cy == 'R') {
            flush();
            continue;
        }
        const GlyphPoint p{cx - 'R' - left, HersheyBaseline - (cy - 'R')};
        if (stroke.empty() || !(stroke.back() == p)) stroke.push_back(p);
    }
    flush();
    return true;
}

std::optional<std::vector<Glyph>> ReadHersheyFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::vector<Glyph> glyphs;
    std::string line, next;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        if (Trimmed(line).empty()) continue;
        // Long glyphs may be wrapped over several lines: join until the declared count is there.
        int count = 0;
        try {
            count = line.size() >= 8 ? std::stoi(line.substr(5, 3)) : 0;
        } catch (...) {
            count = 0;
        }
        while (count > 0 && line.size() < 8 + 2 * static_cast<std::size_t>(count) && std::getline(in, next)) {
            while (!next.empty() && (next.back() == '\r' || next.back() == '\n')) next.pop_back();
            line += next;
        }
        Glyph g;
        if (ParseHersheyGlyph(line, g)) glyphs.push_back(std::move(g));
        else glyphs.push_back(Glyph{});
    }
    return glyphs;
}

std::map<int, Glyph> HebrewGlyphs()
{
    // Letters 14 units high (the height of Latin small letters), lamed rising to 21, the final forms of kaf,
    // nun, pe and tsadi and the leg of qof going 7 below the line.
    std::map<int, Glyph> h;
    Add(h, 128, "17; 3,14 13,0; 9,8 12,11 12,14; 7,6 4,3 4,0");                    // alef
    Add(h, 129, "17; 3,14 12,14 13,13 13,1; 2,0 15,0");                            // bet
    Add(h, 130, "13; 4,14 8,14 8,3 10,0; 8,5 3,0");                                // gimel
    Add(h, 131, "17; 2,14 14,14; 11,14 11,0");                                     // dalet
    Add(h, 132, "17; 2,14 12,14 13,13 13,0; 4,8 4,0");                             // he
    Add(h, 133, "10; 3,14 6,14 6,0");                                              // vav
    Add(h, 134, "12; 2,14 9,14; 6,14 6,0");                                        // zayin
    Add(h, 135, "17; 3,0 3,14 12,14 13,13 13,0");                                  // het
    Add(h, 136, "17; 3,14 3,1 4,0 12,0 13,1 13,14 9,14 7,10");                     // tet
    Add(h, 137, "10; 3,14 6,14 6,8");                                              // yod
    Add(h, 138, "16; 2,14 11,14 12,13 12,-7");                                     // final kaf
    Add(h, 139, "17; 3,14 11,14 13,12 13,2 11,0 3,0");                             // kaf
    Add(h, 140, "17; 3,21 3,14 12,14 13,13 13,8 8,0");                             // lamed
    Add(h, 141, "17; 3,0 3,14 12,14 13,13 13,0 3,0");                              // final mem
    Add(h, 142, "17; 2,13 4,14 10,14 13,11 13,0 7,0; 6,14 4,0");                   // mem
    Add(h, 143, "10; 3,14 6,14 6,-7");                                             // final nun
    Add(h, 144, "13; 3,14 8,14 9,13 9,0 3,0");                                     // nun
    Add(h, 145, "17; 2,14 11,14 13,12 13,3 10,0 6,0 3,3 3,14");                    // samekh
    Add(h, 146, "17; 3,14 9,2; 13,14 11,2 8,0 2,0");                               // ayin
    Add(h, 147, "16; 2,14 11,14 12,13 12,-7; 2,14 2,9 6,9");                       // final pe
    Add(h, 148, "17; 3,9 6,9 6,14 11,14 13,12 13,2 11,0 3,0");                     // pe
    Add(h, 149, "16; 3,14 9,7 9,-7; 13,14 9,7");                                   // final tsadi
    Add(h, 150, "17; 3,14 11,3 12,0 2,0; 13,14 12,9 9,6");                         // tsadi
    Add(h, 151, "17; 2,14 12,14 13,13 13,0; 4,9 4,-7");                            // qof
    Add(h, 152, "16; 2,14 11,14 13,12 13,0");                                      // resh
    Add(h, 153, "18; 3,14 4,3 6,0 12,0 14,3 15,14; 9,14 9,6 7,0");                 // shin
    Add(h, 154, "17; 2,14 12,14 13,13 13,0; 4,14 4,0 2,0");                        // tav
    return h;
}

std::map<int, Glyph> BarSignGlyphs()
{
    std::map<int, Glyph> s;
    // 181 a circle with an upright stroke through it, 182 the diameter sign (a circle struck through).
    Add(s, 181, "20; c 10,10,7; 10,0 10,20");
    Add(s, 182, "20; c 10,10,7; 3,1 17,19");
    return s;
}

std::map<int, Glyph> ArabicGlyphs()
{
    // Right-to-left glyphs, drawn in x 0..advance: every glyph is entered at its right side (x = advance) and
    // left at its left side (x = 0), on the baseline. A joining form (followed by another letter) runs its
    // baseline stroke out to x = 0, where the next letter's right side begins.
    std::map<int, Glyph> a;
    // Non-joining letters: one form.
    Add(a, 120, "7; 5,6 2,6 1,5 2,4 5,4; 5,4 1,2");                                      // hamza
    Add(a, 95, "7; 3,0 3,16; 0,19 2,20 4,19 6,20");                                      // alef with madda
    Add(a, 72, "7; 3,0 3,15; 5,21 3,21 2,20 3,19 5,19; 5,19 2,18");                      // alef with hamza
    Add(a, 99, "9; 6,2 6,5 4,7 2,5 3,3 6,2 6,-1 4,-4 0,-6; 6,12 3,12 2,11 3,10 6,10; 6,10 2,9"); // waw hamza
    Add(a, 122, "7; 7,0 4,0 4,5; 4,0 0,0; 5,11 2,11 1,10 2,9 5,9; 5,9 1,8");             // yeh with hamza
    Add(a, 104, "7; 3,0 3,17");                                                           // alef
    Add(a, 109, "9; 5,1 7,4 5,8 2,6 1,2 3,0 5,1; d 2,11; d 5,11");                       // teh marbuta
    Add(a, 93, "9; 2,10 6,5 6,1 5,0 0,0");                                                // dal
    Add(a, 96, "9; 2,10 6,5 6,1 5,0 0,0; d 2,13");                                       // thal
    Add(a, 118, "7; 5,6 5,1 4,-2 0,-5");                                                  // reh
    Add(a, 210, "7; 5,6 5,1 4,-2 0,-5; d 5,9");                                           // zain
    Add(a, 44, "9; 6,2 6,5 4,7 2,5 3,3 6,2 6,-1 4,-4 0,-6");                              // waw
    Add(a, 39, "13; 13,0 0,0; 2,0 4,4 9,5 11,3 10,0; 4,0 4,15");                          // tah
    Add(a, 47, "13; 13,0 0,0; 2,0 4,4 9,5 11,3 10,0; 4,0 4,15; d 7,9");                   // zah
    // Beh and its relatives: a tooth when joined, a tray when final.
    Add(a, 102, "7; 7,0 0,0; 4,0 4,5; d 3,-3");                                           // beh
    Add(a, 70, "13; 13,4 13,1 12,0 1,0 0,1 0,4; d 6,-3");
    Add(a, 106, "7; 7,0 0,0; 4,0 4,5; d 2,7; d 5,7");                                     // teh
    Add(a, 74, "13; 13,4 13,1 12,0 1,0 0,1 0,4; d 4,5; d 7,5");
    Add(a, 101, "7; 7,0 0,0; 4,0 4,5; d 2,7; d 5,7; d 3,9");                              // theh
    Add(a, 69, "13; 13,4 13,1 12,0 1,0 0,1 0,4; d 4,5; d 7,5; d 5,7");
    Add(a, 107, "7; 7,0 0,0; 4,0 4,5; d 3,7");                                            // noon
    Add(a, 75, "11; 10,5 10,1 8,-3 3,-3 1,-1 1,3; d 5,5");
    Add(a, 100, "7; 7,0 0,0; 4,0 4,5; d 2,-3; d 5,-3");                                   // yeh
    Add(a, 90, "13; 13,0 11,0 9,2 7,1 5,-1 2,-3 1,-5 4,-6 10,-6; d 5,-9; d 8,-9");       // yeh, joined final
    Add(a, 68, "13; 12,6 11,3 8,2 4,2 1,0 3,-3 9,-3; d 4,-6; d 7,-6");                    // yeh, alone
    Add(a, 110, "7; 7,0 0,0; 4,0 4,5");                                                   // alef maksura
    Add(a, 78, "13; 12,6 11,3 8,2 4,2 1,0 3,-3 9,-3");
    // Jeem, hah and khah.
    Add(a, 91, "9; 1,6 6,6 3,3 3,0; 9,0 0,0; d 5,-3");                                    // jeem
    Add(a, 123, "12; 2,7 9,7 3,3 1,-2 3,-6 8,-7 11,-6; d 6,-1");
    Add(a, 112, "9; 1,6 6,6 3,3 3,0; 9,0 0,0");                                           // hah
    Add(a, 80, "12; 2,7 9,7 3,3 1,-2 3,-6 8,-7 11,-6");
    Add(a, 111, "9; 1,6 6,6 3,3 3,0; 9,0 0,0; d 4,9");                                    // khah
    Add(a, 79, "12; 2,7 9,7 3,3 1,-2 3,-6 8,-7 11,-6; d 5,10");
    // Seen and sheen: three teeth, and a bowl when final.
    Add(a, 115, "11; 11,0 0,0; 10,0 10,4; 7,0 7,4; 4,0 4,4");                             // seen
    Add(a, 83, "17; 17,0 10,0 10,-1 8,-4 3,-4 1,-2 1,2; 16,0 16,4; 13,0 13,4; 10,0 10,4");
    Add(a, 97, "11; 11,0 0,0; 10,0 10,4; 7,0 7,4; 4,0 4,4; d 5,7; d 8,7; d 6,9");          // sheen
    Add(a, 65, "17; 17,0 10,0 10,-1 8,-4 3,-4 1,-2 1,2; 16,0 16,4; 13,0 13,4; 10,0 10,4; d 11,7; d 14,7; d 12,9");
    // Sad and dad: a flat loop, and a bowl when final.
    Add(a, 119, "12; 12,0 0,0; 3,0 4,4 8,5 10,3 9,0; 11,0 11,3");                         // sad
    Add(a, 87, "17; 17,0 0,0; 8,0 9,4 13,5 15,3 14,0; 8,0 8,-1 6,-4 2,-4 0,-2 0,1");
    Add(a, 113, "12; 12,0 0,0; 3,0 4,4 8,5 10,3 9,0; 11,0 11,3; d 6,8");                  // dad
    Add(a, 81, "17; 17,0 0,0; 8,0 9,4 13,5 15,3 14,0; 8,0 8,-1 6,-4 2,-4 0,-2 0,1; d 11,8");
    // Ain and ghain.
    Add(a, 117, "9; 7,6 4,7 2,5 4,2 6,0; 9,0 0,0");                                       // ain
    Add(a, 85, "11; 8,6 5,7 3,5 5,3 9,2 11,0; 5,3 2,0 1,-4 4,-7 10,-7");
    Add(a, 121, "9; 7,6 4,7 2,5 4,2 6,0; 9,0 0,0; d 4,10");                               // ghain
    Add(a, 89, "11; 8,6 5,7 3,5 5,3 9,2 11,0; 5,3 2,0 1,-4 4,-7 10,-7; d 5,10");
    // Feh and qaf: a small loop on the line, a tray or a bowl when final.
    Add(a, 116, "9; 9,0 0,0; 5,0 4,3 6,5 8,3 7,0; d 6,8");                                // feh
    Add(a, 84, "15; 15,0 1,0 0,3; 14,0 14,4 12,6 10,4 11,2 14,2; d 12,9");
    Add(a, 114, "9; 9,0 0,0; 5,0 4,3 6,5 8,3 7,0; d 5,8; d 8,8");                         // qaf
    Add(a, 82, "13; 12,2 12,4 10,6 8,4 9,2 12,2 12,-2 10,-5 3,-5 1,-3 1,0; d 8,9; d 11,9");
    // Kaf, lam, meem and heh.
    Add(a, 59, "11; 9,13 3,9 8,5 8,0; 11,0 0,0");                                         // kaf
    Add(a, 58, "14; 13,17 13,0 1,0 0,3; 5,5 7,7 9,6");
    Add(a, 103, "6; 3,17 3,0; 6,0 0,0");                                                  // lam
    Add(a, 71, "11; 10,17 10,0 8,-4 3,-4 1,-2 1,2");
    Add(a, 108, "9; 9,0 0,0; 6,0 4,2 5,4 7,4 8,2 6,0");                                   // meem
    Add(a, 76, "10; 10,0 6,0 4,2 5,4 7,4 8,2 6,0 3,0 2,-2 2,-8");
    Add(a, 105, "9; 9,0 0,0; 5,0 4,6 2,3 6,1");                                           // heh
    Add(a, 73, "10; 10,0 7,1 7,5 4,8 1,5 2,1 5,0 7,1");
    return a;
}

std::string DefaultHersheyFolder()
{
#ifdef VELQO_HERSHEY_DIR
    return VELQO_HERSHEY_DIR;
#else
    return "/usr/share/hershey-fonts";
#endif
}

std::vector<std::string> ShippedFontNames() { return {SimpleFontName, ArabicFontName, ComplexFontName}; }

bool BuildFontDesign(const std::string& fontName, const std::string& hersheyFolder, FontDesign& design,
                     std::string& message)
{
    design = FontDesign{};
    design.name = fontName;
    const bool arabic = fontName == ArabicFontName;
    const std::string source = fontName == ComplexFontName ? "timesr.jhf" : "rowmans.jhf";
    const std::string path = hersheyFolder + "/" + source;
    const std::optional<std::vector<Glyph>> latin = ReadHersheyFile(path);
    if (!latin || latin->empty()) {
        message = "cannot read the Hershey font file " + path;
        return false;
    }
    // The files hold the printable characters from the space on.
    for (std::size_t i = 0; i < latin->size(); ++i) {
        const int code = 32 + static_cast<int>(i);
        if (code > 126) break;
        design.glyphs[code] = (*latin)[i];
    }
    if (arabic) {
        // Right to left: every glyph advances to the left; the Arabic glyph codes replace the Latin letters
        // and signs that share their codes. Texts in this font are scaled with a height of 27 units.
        design.leftward = true;
        design.above = 27;
        for (auto& [code, g] : ArabicGlyphs()) design.glyphs[code] = g;
        // The bar-diameter signs of an Arabic text are the glyphs 64 and 35.
        const std::map<int, Glyph> signs = BarSignGlyphs();
        design.glyphs[64] = signs.at(181);
        design.glyphs[35] = signs.at(182);
    } else {
        for (auto& [code, g] : HebrewGlyphs()) design.glyphs[code] = g;
        for (auto& [code, g] : BarSignGlyphs()) design.glyphs[code] = g;
    }
    return true;
}

} // namespace drawing::fonts
