// Decoded character programs: a text drawn from the decoded strokes of a font is the very text the interpreter
// draws from the program bytes, and a font whose programs change is never drawn from what was decoded before.
#include "fonts_test_support.h"

#include "drawing/RecordingSurface.h"

#include <QDateTime>
#include <QFile>

#include <cmath>
#include <tuple>

using namespace drawing::fonts;

namespace {

// Everything a surface received, in order, with the pens.
struct Call {
    int op;
    int pen;
    float width;
    int lineType;
    std::vector<std::pair<double, double>> points;
    bool operator==(const Call&) const = default;
};

std::vector<Call> Calls(const drawing::RecordingSurface& s)
{
    std::vector<Call> out;
    for (const auto& c : s.calls()) {
        out.push_back({static_cast<int>(c.op), c.pen.number, c.pen.widthMm, c.pen.lineType, {}});
        for (const drawing::PointW& p : c.points) out.back().points.emplace_back(p.x, p.y);
    }
    return out;
}

TextContext Context(const ShapeProgramTable* table, float height, float widthFactor, float oblique, float rotation,
                    int16_t vertical)
{
    TextContext c;
    c.programs = table;
    c.surface = sheets::Editor.picture;
    c.listed = true;
    c.pen = 5;
    c.lineWidth = 0.3f;
    c.vertical = vertical;
    c.scaleY = height / 9;
    c.scaleX = c.scaleY * widthFactor;
    c.sinOblique = std::sin(oblique * 0.017453292f);
    c.cosOblique = std::cos(oblique * 0.017453292f);
    c.sinRotation = std::sin(rotation * 0.017453292f);
    c.cosRotation = std::cos(rotation * 0.017453292f);
    c.x = 3.5f;
    c.y = -1.25f;
    return c;
}

struct Outcome {
    std::vector<Call> calls;
    std::vector<int> lengths;
    float x = 0, y = 0, scaleX = 0, scaleY = 0;
};

// Runs every code of a table in one text (so scale changes carry on), as a text does.
Outcome RunAll(drawing::RecordingSurface& recorder, TextContext ctx)
{
    recorder.reset();
    Outcome o;
    for (int code = 0; code <= 255; ++code) o.lengths.push_back(RunShapeProgram(ctx, code));
    o.calls = Calls(recorder);
    o.x = ctx.x;
    o.y = ctx.y;
    o.scaleX = ctx.scaleX;
    o.scaleY = ctx.scaleY;
    return o;
}

void ExpectSame(const Outcome& a, const Outcome& b, const std::string& what)
{
    EXPECT_EQ(a.lengths, b.lengths) << what;
    ASSERT_EQ(a.calls.size(), b.calls.size()) << what;
    EXPECT_TRUE(a.calls == b.calls) << what;
    // Bit for bit, not nearly.
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(a.scaleX, b.scaleX) << what;
    EXPECT_EQ(a.scaleY, b.scaleY) << what;
}

const struct Setting {
    float height, widthFactor, oblique, rotation;
    int16_t vertical;
} Settings[] = {{2.5f, 1, 0, 0, 0}, {0.7f, 0.8f, 15, 0, 0}, {2, 1.2f, -10, 90, 0}, {1.3f, 1, 0, 37.5f, 1},
                {3, 0.9f, 20, 0.5f, 0}, {2, 1, 5, -135, 1}};

} // namespace

// The shipped fonts: each program replayed (first decoded, then from the decoded list) against the same
// programs in a table nobody decodes.
TEST_F(FontTest, DecodedFontProgramsDrawExactlyWhatTheProgramsDraw)
{
    ASSERT_TRUE(LoadVectorFonts());
    for (const char* font : {"QEZFONT", "NASEK1", "COMPLEX"}) {
        float x = 0, y = 0;
        ASSERT_GE(DrawVectorText(0.2f, "A", FontPath(font), 2, 1, 0, 0, 0, x, y, 1, 0, sheets::Editor.picture, true), 0) << font;
        const ShapeProgramTable& decoded = Programs();
        ASSERT_NE(decoded.serial, 0u) << font;
        ShapeProgramTable plain = decoded;
        plain.serial = 0;
        for (const Setting& s : Settings) {
            const std::string what = std::string(font) + " rotation " + std::to_string(s.rotation) + " vertical " +
                                     std::to_string(s.vertical);
            const Outcome reference =
                RunAll(recorder, Context(&plain, s.height, s.widthFactor, s.oblique, s.rotation, s.vertical));
            EXPECT_FALSE(reference.calls.empty()) << what;
            for (int pass = 0; pass < 2; ++pass)
                ExpectSame(RunAll(recorder, Context(&decoded, s.height, s.widthFactor, s.oblique, s.rotation, s.vertical)),
                           reference, what + " pass " + std::to_string(pass));
        }
    }
}

// Programs no font compiler writes: subshapes that leave positions on their stack, a pop with nothing pushed,
// scale changes (by 0 too), arcs and bulges, the vertical-only command, a subshape calling itself, lengths
// beyond the limit. The decoded list must carry every one of them as the interpreter runs it.
TEST_F(DrawingTest, DecodedHandMadeProgramsDrawExactlyWhatTheProgramsDraw)
{
    ShapeProgramTable table;
    auto program = [&table](int code, std::vector<uint8_t> bytes) {
        table.lengths[static_cast<std::size_t>(code)] = static_cast<int>(bytes.size());
        table.programs[static_cast<std::size_t>(code)] = std::string(bytes.begin(), bytes.end());
    };
    program(65, {5, 0x14, 5, 0x23, 7, 66, 6, 0x10, 6, 0x8C, 6, 0});                    // pushes around a subshape
    program(66, {5, 0x44, 5, 0x28, 2, 0x10, 1, 6, 0});                                 // leaves one pushed
    program(67, {3, 2, 0x44, 4, 3, 0x2F, 3, 0, 4, 0, 0x12, 4, 6, 0});                  // scales, by 0 too
    program(68, {10, 3, 0x23, 10, 5, 0xB4, 11, 40, 200, 0, 4, 0x31, 0});               // octant and fractional arcs
    program(69, {12, 6, 2, 60, 12, 0xF8, 5, 0xC0, 13, 3, 3, 127, 4, 0xFC, 0, 0, 0, 0}); // bulges
    program(70, {14, 0x4C, 14, 8, 2, 0xFE, 14, 9, 1, 1, 0, 0, 0x14, 9, 2, 1, 0xFF, 3, 0, 0, 8, 0, 0, 0});
    program(71, {0x12, 7, 71, 0x21, 0});                                               // calls itself
    program(72, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0x14, 6, 6, 0}); // more pushes than kept
    table.lengths[73] = 4001;
    table.lengths[74] = -2;
    program(75, {7, 65, 7, 68, 0x33, 7, 70, 0});
    ShapeProgramTable decoded = table;
    decoded.serial = 0xFFFFFF01ul;   // a serial no font database reaches: decoded like a font's table
    for (const Setting& s : Settings) {
        const std::string what = "rotation " + std::to_string(s.rotation) + " vertical " + std::to_string(s.vertical);
        const Outcome reference =
            RunAll(recorder, Context(&table, s.height, s.widthFactor, s.oblique, s.rotation, s.vertical));
        EXPECT_FALSE(reference.calls.empty());
        for (int pass = 0; pass < 2; ++pass)
            ExpectSame(RunAll(recorder, Context(&decoded, s.height, s.widthFactor, s.oblique, s.rotation, s.vertical)),
                       reference, what + " pass " + std::to_string(pass));
    }
    ForgetDecodedGlyphs();
}

// A font whose shape file is replaced (the database is rebuilt) or whose programs are saved anew draws its new
// programs, not the strokes decoded from the old ones.
TEST_F(FontTest, AFontWithNewProgramsIsNotDrawnFromItsOldStrokes)
{
    auto draw = [this](const std::string& text) {
        recorder.reset();
        float x = 0, y = 0;
        EXPECT_GT(DrawVectorText(0.2f, text, FontPath("QEZFONT"), 2, 1, 0, 0, 0, x, y, 1, 0, sheets::Editor.picture, true), 0);
        return Calls(recorder);
    };
    // What a table of a shape file's own programs draws, straight from the file.
    auto fromFile = [this](const std::string& file, const std::string& text) {
        ShxFileData data;
        EXPECT_GT(ReadShxFile(state::Program.DriversPath() + "/" + file, data), 0);
        ShapeProgramTable t;
        for (int code = 0; code <= 255; ++code)
            t.lengths[static_cast<std::size_t>(code)] = GetShapeProgram(data, code, t.programs[static_cast<std::size_t>(code)]);
        recorder.reset();
        TextContext c;
        c.programs = &t;
        c.surface = sheets::Editor.picture;   // the editor's picture, listed
        c.listed = true;
        c.lineWidth = 0.2f;
        c.scaleY = c.scaleX = 2.0f / static_cast<float>(data.above);
        DrawFontStroke(c.lineWidth, 0, 0, 0, 0, c.pen, 0, sheets::Editor.picture, true);
        for (char ch : text) RunShapeProgram(c, static_cast<unsigned char>(ch));
        return Calls(recorder);
    };
    ASSERT_TRUE(LoadVectorFonts());
    const std::vector<Call> before = draw("AB");
    EXPECT_TRUE(before == fromFile("QEZFONT.SHX", "AB"));

    // Other programs saved for the font's number take effect at once.
    const std::string path = state::Program.DriversPath() + "/QEZFONT.SHX";
    ShxFileData hand;
    ASSERT_GT(ReadShxFile(path, hand), 0);
    std::array<int, 256> lengths{};
    std::array<std::string, 256> programs;
    for (int code = 0; code <= 255; ++code)
        lengths[static_cast<std::size_t>(code)] = GetShapeProgram(hand, code, programs[static_cast<std::size_t>(code)]);
    std::swap(lengths[65], lengths[66]);
    std::swap(programs[65], programs[66]);
    ASSERT_TRUE(SaveFontPrograms(Current().fidx, lengths, programs));
    EXPECT_TRUE(draw("AB") == fromFile("QEZFONT.SHX", "BA"));
    CloseVectorFonts();

    // A newer shape file of other glyphs: the database is rebuilt on opening and the text follows the file.
    fonttest::WriteBytes(path, CompileShx(fonttest::Design("COMPLEX")));
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    f.close();
    ASSERT_TRUE(LoadVectorFonts());
    const std::vector<Call> after = draw("AB");
    EXPECT_TRUE(after == fromFile("QEZFONT.SHX", "AB"));
    EXPECT_FALSE(after == before);
}

namespace {

// What a text's path receives from running every code of a table in one text, with the display extents.
struct PathOutcome {
    std::vector<std::tuple<double, double, bool>> steps;
    std::vector<int> lengths;
    float x = 0, y = 0;
    drawing::Extents extents;
};

PathOutcome RunAllIntoPath(TextContext ctx, drawing::DrawSurface& surface)
{
    std::vector<drawing::PathStep> steps;
    ctx.surface = &surface;
    ctx.path = &steps;
    drawing::Drawing.drawnExtents.reset();
    PathOutcome o;
    for (int code = 0; code <= 255; ++code) o.lengths.push_back(RunShapeProgram(ctx, code));
    for (const drawing::PathStep& s : steps) o.steps.emplace_back(s.p.x, s.p.y, s.down);
    o.x = ctx.x;
    o.y = ctx.y;
    o.extents = drawing::Drawing.drawnExtents;
    return o;
}

void ExpectSamePath(const PathOutcome& a, const PathOutcome& b, const std::string& what)
{
    EXPECT_EQ(a.lengths, b.lengths) << what;
    ASSERT_EQ(a.steps.size(), b.steps.size()) << what;
    EXPECT_TRUE(a.steps == b.steps) << what;   // bit for bit
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(a.extents.xmin, b.extents.xmin) << what;
    EXPECT_EQ(a.extents.xmax, b.extents.xmax) << what;
    EXPECT_EQ(a.extents.ymin, b.extents.ymin) << what;
    EXPECT_EQ(a.extents.ymax, b.extents.ymax) << what;
}

} // namespace

// A text's strokes gathered into its path: every glyph of the shipped fonts, drawn from the strokes kept for
// the text's size, slant and rotation, lands exactly where running its program puts it. The texts come in
// many sizes and turns, each drawn again after others (kept strokes of several turns side by side), and more
// turns than are kept at once (the kept strokes are dropped and made again).
TEST_F(FontTest, KeptStrokesOfEverySizeAndTurnDrawExactlyWhatTheProgramsDraw)
{
    ASSERT_TRUE(LoadVectorFonts());
    std::vector<Setting> turns(std::begin(Settings), std::end(Settings));
    // One size, each of slant, rotation and width on its own.
    for (const Setting& s : {Setting{2, 1, 0, 0, 0}, Setting{2, 1, 15, 0, 0}, Setting{2, 1, 0, 45, 0},
                             Setting{2, 1, 0, -45, 0}, Setting{2, 1.1f, 0, 0, 0}, Setting{2, 1, -15, 0, 0}})
        turns.push_back(s);
    for (int i = 0; i < 70; ++i)
        turns.push_back({0.25f + 0.15f * static_cast<float>(i), i % 3 == 0 ? 0.8f : 1.0f, i % 4 == 1 ? 15.0f : 0.0f,
                         i % 5 == 2 ? 90.0f : (i % 5 == 4 ? -33.0f : 0.0f), static_cast<int16_t>(i % 7 == 6)});
    const int16_t keepRecording = drawing::Drawing.recordExtents;
    drawing::Drawing.recordExtents = 1;
    for (const char* font : {"QEZFONT", "NASEK1", "COMPLEX"}) {
        float x = 0, y = 0;
        ASSERT_GE(DrawVectorText(0.2f, "A", FontPath(font), 2, 1, 0, 0, 0, x, y, 1, 0, sheets::Editor.picture, true), 0) << font;
        const ShapeProgramTable& decoded = Programs();
        ASSERT_NE(decoded.serial, 0u) << font;
        ShapeProgramTable plain = decoded;
        plain.serial = 0;
        drawing::RecordingSurface sink;
        for (int round = 0; round < 2; ++round)
            for (std::size_t i = 0; i < turns.size(); ++i) {
                // This turn, then one drawn before it again.
                for (const Setting& s : {turns[i], turns[i / 2]}) {
                    const std::string what = std::string(font) + " height " + std::to_string(s.height) + " rotation " +
                                             std::to_string(s.rotation) + " round " + std::to_string(round);
                    const PathOutcome reference = RunAllIntoPath(
                        Context(&plain, s.height, s.widthFactor, s.oblique, s.rotation, s.vertical), sink);
                    ASSERT_FALSE(reference.steps.empty()) << what;
                    ExpectSamePath(RunAllIntoPath(Context(&decoded, s.height, s.widthFactor, s.oblique, s.rotation,
                                                          s.vertical),
                                                  sink),
                                   reference, what);
                }
            }
    }
    drawing::Drawing.recordExtents = keepRecording;
}
