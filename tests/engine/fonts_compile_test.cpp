// The shipped fonts: compiled, read back by the font reader and run glyph by glyph through the interpreter;
// every stroke must land where the glyph's design puts it.
#include "fonts_test_support.h"
#include "state/Program.h"

#include <cmath>

using namespace drawing::fonts;
using drawing::PointW;

namespace {

struct Segment {
    PointW a, b;
};

std::vector<Segment> Segments(const drawing::RecordingSurface& s)
{
    std::vector<Segment> out;
    PointW pos;
    for (const auto& c : s.calls()) {
        if (c.op == drawing::RecordingSurface::Op::MoveTo) pos = c.points.front();
        if (c.op == drawing::RecordingSurface::Op::LineTo) {
            out.push_back({pos, c.points.front()});
            pos = c.points.front();
        }
    }
    return out;
}

ShapeProgramTable TableFromFile(const ShxFileData& data)
{
    ShapeProgramTable t;
    t.fidx = 1;
    for (int code = 0; code <= 255; ++code)
        t.lengths[static_cast<std::size_t>(code)] = GetShapeProgram(data, code, t.programs[static_cast<std::size_t>(code)]);
    return t;
}

} // namespace

class FontCompileTest : public DrawingTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(FontCompileTest, EveryGlyphReadsBackAndDrawsItsDesign)
{
    const FontDesign design = fonttest::Design(GetParam());
    ASSERT_GT(design.glyphs.size(), 90u);
    platform::MakeFolder(state::Program.DriversPath());
    const std::string path = state::Program.DriversPath() + "/" + GetParam() + ".SHX";
    fonttest::WriteBytes(path, CompileShx(design));

    ShxFileData data;
    EXPECT_EQ(ReadShxFile(path, data), design.above);
    EXPECT_EQ(data.fmin, 0);
    EXPECT_EQ(data.fmax, design.glyphs.rbegin()->first);
    EXPECT_EQ(data.fn, static_cast<int>(design.glyphs.size()));
    // The stored index starts with the first character's entry (the space).
    EXPECT_EQ(static_cast<unsigned char>(data.content[0]), 32);

    const ShapeProgramTable table = TableFromFile(data);
    for (int code = 1; code <= 255; ++code) {
        const auto it = design.glyphs.find(code);
        if (it == design.glyphs.end()) {
            EXPECT_EQ(table.lengths[static_cast<std::size_t>(code)], 0) << code;
            continue;
        }
        const Glyph& g = it->second;
        recorder.reset();
        TextContext ctx;
        ctx.programs = &table;
        ctx.surface = sheets::Editor.picture;
        ctx.listed = true;
        ASSERT_GT(RunShapeProgram(ctx, code), 0) << "code " << code;
        const int entryX = design.leftward ? g.advance : 0;
        std::vector<Segment> expected;
        for (const auto& stroke : g.strokes)
            for (std::size_t i = 1; i < stroke.size(); ++i)
                expected.push_back({{double(stroke[i - 1].x - entryX), double(stroke[i - 1].y)},
                                    {double(stroke[i].x - entryX), double(stroke[i].y)}});
        const std::vector<Segment> drawn = Segments(recorder);
        ASSERT_GE(drawn.size(), expected.size()) << "code " << code;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(drawn[i].a.x, expected[i].a.x, 1e-4) << "code " << code << " segment " << i;
            EXPECT_NEAR(drawn[i].a.y, expected[i].a.y, 1e-4) << "code " << code << " segment " << i;
            EXPECT_NEAR(drawn[i].b.x, expected[i].b.x, 1e-4) << "code " << code << " segment " << i;
            EXPECT_NEAR(drawn[i].b.y, expected[i].b.y, 1e-4) << "code " << code << " segment " << i;
        }
        // Circles follow as 179 two-degree chords each, every vertex on the circle.
        ASSERT_EQ(drawn.size(), expected.size() + 179 * g.circles.size()) << "code " << code;
        for (std::size_t k = 0; k < g.circles.size(); ++k) {
            const GlyphCircle& c = g.circles[k];
            for (std::size_t i = 0; i < 179; ++i) {
                const PointW p = drawn[expected.size() + 179 * k + i].b;
                EXPECT_NEAR(std::hypot(p.x - (c.centre.x - entryX), p.y - c.centre.y), c.radius, 0.01) << code;
            }
        }
        // The program ends where the next character starts.
        EXPECT_NEAR(ctx.x, design.leftward ? -g.advance : g.advance, 1e-4) << "code " << code;
        EXPECT_NEAR(ctx.y, 0, 1e-4) << "code " << code;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedFonts, FontCompileTest, ::testing::Values("QEZFONT", "COMPLEX", "NASEK1"));

TEST(FontDesigns, GlyphsSitAtTheCodesTheTextsUse)
{
    const FontDesign simple = fonttest::Design("QEZFONT"), arabic = fonttest::Design("NASEK1");
    for (int code = 33; code <= 126; ++code) EXPECT_FALSE(simple.glyphs.at(code).strokes.empty()) << code;
    for (int code = 128; code <= 154; ++code) EXPECT_FALSE(simple.glyphs.at(code).strokes.empty()) << code;
    for (int code : {181, 182}) EXPECT_EQ(simple.glyphs.at(code).circles.size(), 1u);
    // Every glyph code an Arabic text can map to has a drawing.
    for (int c : {181, 182, 193, 194, 195, 196, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210,
                  211, 212, 213, 214, 216, 217, 218, 219, 221, 222, 223, 225, 227, 228, 229, 230, 236, 237}) {
        const std::string text(1, static_cast<char>(c));
        for (const std::string& t : {text, text + "A", std::string("\xC7") + text + " "}) {
            for (int i = 1; i <= static_cast<int>(t.size()); ++i) {
                const int g = ArabicGlyphCode(t, i, static_cast<unsigned char>(t[static_cast<std::size_t>(i - 1)]));
                EXPECT_TRUE(arabic.glyphs.count(g)) << "char " << c << " glyph " << g;
            }
        }
    }
    EXPECT_EQ(arabic.above, 27);
    EXPECT_EQ(simple.above, 21);
}

TEST(HersheyData, LinesParseToStrokesFromTheLeftBoundOnTheBaseline)
{
    // The letter I of the simplex set: bounds -4..4, one stroke from (0,-12) down to (0,9) in Hershey units.
    Glyph g;
    ASSERT_TRUE(ParseHersheyGlyph("  510  3NVRFR[", g));
    EXPECT_EQ(g.advance, 8);
    ASSERT_EQ(g.strokes.size(), 1u);
    EXPECT_EQ(g.strokes[0][0], (GlyphPoint{4, 21}));
    EXPECT_EQ(g.strokes[0][1], (GlyphPoint{4, 0}));
    EXPECT_FALSE(ParseHersheyGlyph("  510  9NVRF", g));   // shorter than its count
    EXPECT_FALSE(ReadHersheyFile("/nonexistent/rowmans.jhf").has_value());
}

// Files the reader must understand that our compiler does not write.
TEST_F(DrawingTest, ShapeFilesWithoutFontInformationOrHeaderEnd)
{
    platform::MakeFolder(state::Program.DriversPath());
    // 23 header bytes and byte 26; first shape 65, last 66, two entries; two definitions "\0" + program.
    std::string file = std::string(ShxHeaderText) + "\x1a";
    const std::string defA("\0\x14\0", 3), defB("\0\x8c\0", 3);
    file += std::string("\x41\0\x42\0\x02\0", 6);
    file += std::string("\x41\0\x03\0\x42\0\x03\0", 8);
    file += defA + defB;
    testsupport::TempFolder t;
    t.write("plain.shx", file);
    ShxFileData d;
    EXPECT_EQ(ReadShxFile(t.file("plain.shx"), d), 1);
    EXPECT_EQ(d.fmin, 65);
    EXPECT_EQ(d.fn, 2);
    // FPROG points past the first definition's empty name.
    EXPECT_EQ(d.fprog, 25 + 6 + 8 + 1);
    std::string prog;
    EXPECT_EQ(GetShapeProgram(d, 66, prog), 3);
    EXPECT_EQ(static_cast<unsigned char>(prog[0]), 0x8c);
    EXPECT_EQ(GetShapeProgram(d, 67, prog), 0);

    // A header that claims more shapes than its index holds (65535, an index of two): only the entries there are
    // walked, for every one of the 256 codes, and the two shapes are still found.
    std::string claims = file;
    claims[static_cast<std::size_t>(24 + 4)] = '\xff';
    claims[static_cast<std::size_t>(24 + 5)] = '\xff';
    t.write("claims.shx", claims);
    ShxFileData c;
    EXPECT_EQ(ReadShxFile(t.file("claims.shx"), c), 1);
    EXPECT_LE(static_cast<std::size_t>(c.fn), c.content.size() / 4);
    ShxFileData stored = c;
    stored.fn = 65535;   // as a font kept from before might still say
    for (const ShxFileData* font : {&c, &stored}) {
        int found = 0;
        for (int code = 0; code < 256; ++code) found += GetShapeProgram(*font, code, prog) > 0;
        EXPECT_GE(found, 1);
        EXPECT_EQ(GetShapeProgram(*font, 65, prog), 3);
    }

    t.write("noend.shx", "no header end here");
    ShxFileData e;
    EXPECT_EQ(ReadShxFile(t.file("noend.shx"), e), 0);
}
