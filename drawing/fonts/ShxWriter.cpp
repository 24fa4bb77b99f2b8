#include "drawing/fonts/ShxWriter.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace drawing::fonts {

namespace {

void Put16(std::vector<uint8_t>& out, int v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

uint8_t Signed(int v) { return static_cast<uint8_t>(static_cast<int8_t>(v)); }

// Splits a displacement into steps that each fit two signed bytes.
std::vector<GlyphPoint> Steps(int dx, int dy)
{
    std::vector<GlyphPoint> steps;
    while (dx != 0 || dy != 0) {
        const int sx = std::clamp(dx, -127, 127), sy = std::clamp(dy, -127, 127);
        steps.push_back({sx, sy});
        dx -= sx;
        dy -= sy;
    }
    return steps;
}

class ProgramBuilder {
public:
    explicit ProgramBuilder(GlyphPoint start) : cur_(start) {}

    void moveTo(GlyphPoint p)
    {
        bytes_.push_back(2);
        for (const GlyphPoint& s : Steps(p.x - cur_.x, p.y - cur_.y)) {
            bytes_.push_back(8);
            bytes_.push_back(Signed(s.x));
            bytes_.push_back(Signed(s.y));
        }
        cur_ = p;
    }

    void polyline(const std::vector<GlyphPoint>& pts)
    {
        moveTo(pts.front());
        bytes_.push_back(1);
        bytes_.push_back(9);
        for (std::size_t i = 1; i < pts.size(); ++i) {
            for (const GlyphPoint& s : Steps(pts[i].x - cur_.x, pts[i].y - cur_.y)) {
                bytes_.push_back(Signed(s.x));
                bytes_.push_back(Signed(s.y));
            }
            cur_ = pts[i];
        }
        bytes_.push_back(0);
        bytes_.push_back(0);
    }

    void circle(const GlyphCircle& c)
    {
        if (c.radius <= 0 || c.radius > 255) throw std::invalid_argument("circle radius out of range");
        moveTo({c.centre.x + c.radius, c.centre.y});
        bytes_.push_back(5);          // keep the start point
        bytes_.push_back(1);
        bytes_.push_back(10);
        bytes_.push_back(static_cast<uint8_t>(c.radius));
        bytes_.push_back(0x08);       // counterclockwise, from octant 0 through all eight
        bytes_.push_back(6);          // back to the start point, pen up
    }

    std::vector<uint8_t> finish(GlyphPoint exit)
    {
        moveTo(exit);
        bytes_.push_back(0);
        return bytes_;
    }

private:
    GlyphPoint cur_;
    std::vector<uint8_t> bytes_;
};

} // namespace

std::vector<uint8_t> EncodeGlyphProgram(const Glyph& glyph, bool leftward)
{
    // Right-to-left glyphs are entered at their right side and left at their left side.
    const GlyphPoint entry{leftward ? glyph.advance : 0, 0};
    const GlyphPoint exit{leftward ? 0 : glyph.advance, 0};
    ProgramBuilder b(entry);
    for (const auto& stroke : glyph.strokes)
        if (stroke.size() >= 2) b.polyline(stroke);
    for (const GlyphCircle& c : glyph.circles) b.circle(c);
    return b.finish(exit);
}

std::vector<uint8_t> CompileShx(const FontDesign& design)
{
    std::vector<std::pair<int, std::vector<uint8_t>>> defs;
    // Shape 0: the font's name, its heights above and below the line, the modes byte and an end byte.
    std::vector<uint8_t> info(design.name.begin(), design.name.end());
    info.push_back(0);
    info.push_back(static_cast<uint8_t>(design.above));
    info.push_back(static_cast<uint8_t>(design.below));
    info.push_back(0);
    info.push_back(0);
    defs.emplace_back(0, info);
    for (const auto& [code, glyph] : design.glyphs) {
        if (code < 1 || code > 255) continue;
        std::vector<uint8_t> def{0};   // empty name
        const std::vector<uint8_t> prog = EncodeGlyphProgram(glyph, design.leftward);
        def.insert(def.end(), prog.begin(), prog.end());
        defs.emplace_back(code, std::move(def));
    }
    std::vector<uint8_t> out(ShxHeaderText, ShxHeaderText + 23);
    out.push_back(26);
    Put16(out, defs.front().first);
    Put16(out, defs.back().first);
    Put16(out, static_cast<int>(defs.size()));
    for (const auto& [code, def] : defs) {
        Put16(out, code);
        Put16(out, static_cast<int>(def.size()));
    }
    for (const auto& d : defs) out.insert(out.end(), d.second.begin(), d.second.end());
    // The reader takes each character's program with the byte after it; the last one finds it here.
    out.push_back(0);
    return out;
}

} // namespace drawing::fonts
