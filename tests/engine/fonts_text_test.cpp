// Vector text: slots, sizes, the right-to-left preparation of Hebrew and Arabic texts and the Arabic glyphs.
#include "fonts_test_support.h"

#include "drawing/MeasuringSurface.h"
#include "drawing/PainterSurface.h"
#include "drawing/Primitives.h"
#include "drawing/PictureFiles.h"
#include "state/Program.h"
#include "state/Project.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <tuple>
#include <fstream>
#include <vector>

using drawing::Extents;

using namespace drawing::fonts;

namespace {

std::string Bytes(std::initializer_list<int> codes)
{
    std::string s;
    for (int c : codes) s += static_cast<char>(c);
    return s;
}

struct Box {
    double xmin = 1e30, xmax = -1e30, ymin = 1e30, ymax = -1e30;
};

Box DrawnBox(const drawing::RecordingSurface& s)
{
    Box b;
    for (const auto& stroke : fonttest::Strokes(s))
        for (const auto& p : stroke) {
            b.xmin = std::min(b.xmin, p.x);
            b.xmax = std::max(b.xmax, p.x);
            b.ymin = std::min(b.ymin, p.y);
            b.ymax = std::max(b.ymax, p.y);
        }
    return b;
}

} // namespace

TEST(RightToLeft, HebrewRunsAreReversedUpToABreakingCharacter)
{
    const struct {
        std::string text, prepared;
    } cases[] = {
        {Bytes({224, 225, 226, 49, 50}), Bytes({226, 225, 224, 49, 50})},          // digits end the run
        {Bytes({224, 225, 32, 226, 227}), Bytes({227, 226, 32, 225, 224})},        // a space stays in the run
        {Bytes({224, 225, 44, 226, 227}), Bytes({225, 224, 44, 227, 226})},        // a comma ends it
        {Bytes({65, 224, 225, 32, 66}), Bytes({65, 225, 224, 32, 66})},            // trailing space stays put
        {"plain text 12", "plain text 12"},
    };
    for (const auto& c : cases) {
        std::string t = c.text;
        ReverseHebrewRuns(t);
        EXPECT_EQ(t, c.prepared);
    }
}

TEST(RightToLeft, ArabicDigitRunsAreReversedAndLettersTakeTheirForms)
{
    EXPECT_EQ(PrepareRightToLeft("123", true), "321");
    EXPECT_EQ(PrepareRightToLeft("2.5", true), "5.2");
    EXPECT_EQ(PrepareRightToLeft("12,34", true), "21,43");
    EXPECT_EQ(PrepareRightToLeft(Bytes({49, 50, 230, 51, 52}), true), Bytes({50, 49, 230, 52, 51}));   // waw
    std::string t = Bytes({199, 200, 32, 49, 50});
    ReverseDigitRuns(t);
    EXPECT_EQ(t, Bytes({104, 70, 32, 50, 49}));

    const struct {
        std::string text;
        int position, glyph;
    } glyphs[] = {
        {Bytes({199, 200, 32}), 2, 70},    // beh before a space: final form
        {Bytes({199, 200, 199}), 2, 102},  // beh before a letter: joining form
        {Bytes({200, 32}), 1, 102},        // a beh that begins the text
        {Bytes({32, 200, 65}), 2, 102},    // or follows a space
        {Bytes({200, 237}), 2, 90},        // yeh ending a word after beh
        {Bytes({199, 237}), 2, 68},        // after alef
        {Bytes({237, 200}), 1, 100},
        {Bytes({181}), 1, 64},             // the bar-diameter signs
        {Bytes({182}), 1, 35},
        {"A", 1, 65},                      // codes outside the table are kept
    };
    for (const auto& g : glyphs)
        EXPECT_EQ(ArabicGlyphCode(g.text, g.position, static_cast<unsigned char>(g.text[g.position - 1])), g.glyph)
            << g.position;
    int previous = 0, next = 0;
    EXPECT_EQ(ArabicJoinContext(Bytes({199, 200, 32}), 2, previous, next), 3);
    EXPECT_EQ(previous, 199);
    EXPECT_EQ(next, 32);
}

TEST_F(FontTest, SlotsAreBroughtIntoRangeAndNameTheFont)
{
    ASSERT_TRUE(LoadVectorFonts());
    std::string font;
    int16_t slot = 0;
    DrawShxText("H", 0, 0, font, 2, 2, 0, 0, 3, 0, slot, 0.2f, sheets::Editor.picture, true);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(font, "QEZFONT");
    EXPECT_FALSE(fonttest::Strokes(recorder).empty());

    recorder.reset();
    slot = 16;
    DrawShxText("H", 0, 0, font, 2, 2, 0, 0, 3, 0, slot, 0.2f, sheets::Editor.picture, true);
    EXPECT_EQ(slot, 15);
    EXPECT_EQ(font, "");   // slot 15 is empty: nothing drawn
    EXPECT_TRUE(recorder.calls().empty());

    slot = -1;
    font = "COMPLEX";
    DrawShxText("H", 0, 0, font, 2, 2, 0, 0, 3, 0, slot, 0.2f, sheets::Editor.picture, true);
    EXPECT_EQ(font, "COMPLEX");
    EXPECT_FALSE(fonttest::Strokes(recorder).empty());

    // Nothing for an empty text, a zero size, or a font name that reaches out of DRIVERS.
    recorder.reset();
    slot = -1;
    for (const auto& [text, h, w, name] : {std::tuple<std::string, float, float, std::string>{"", 2, 2, "QEZFONT"},
                                           {"H", 0, 2, "QEZFONT"}, {"H", 2, 0, "QEZFONT"},
                                           {"H", 2, 2, "../DRIVERS/QEZFONT"}}) {
        font = name;
        DrawShxText(text, 0, 0, font, h, w, 0, 0, 3, 0, slot, 0.2f, sheets::Editor.picture, true);
    }
    EXPECT_TRUE(recorder.calls().empty());
}

TEST_F(FontTest, TextsStandAsTallAsAskedAndStretchWithTheirWidth)
{
    ASSERT_TRUE(LoadVectorFonts());
    float x = 10, y = 5;
    // A capital H of the simple font stands 21 font units high: height 7 gives 7 world units.
    EXPECT_EQ(DrawVectorText(0.2f, "H", FontPath("QEZFONT"), 7, 1, 0, 0, 0, x, y, 1, 0, sheets::Editor.picture, true), 1);
    const Box normal = DrawnBox(recorder);
    EXPECT_NEAR(normal.ymin, 5, 1e-4);
    EXPECT_NEAR(normal.ymax, 12, 1e-4);
    const float advance = x - 10;
    EXPECT_NEAR(advance, 22.0 / 3.0, 1e-4);   // the H advances 22 units
    recorder.reset();
    x = 10;
    y = 5;
    DrawVectorText(0.2f, "H", FontPath("QEZFONT"), 7, 2, 0, 0, 0, x, y, 1, 0, sheets::Editor.picture, true);
    EXPECT_NEAR(x - 10, 2 * advance, 1e-4);
    EXPECT_NEAR(DrawnBox(recorder).xmax - 10, 2 * (normal.xmax - 10), 1e-4);

    // Turned by 90 degrees the text runs upwards.
    x = y = 0;
    DrawVectorText(0.2f, "HH", FontPath("QEZFONT"), 7, 1, 0, 90, 0, x, y, 1, 0, sheets::Editor.picture, true);
    EXPECT_NEAR(x, 0, 1e-3);
    EXPECT_NEAR(y, 2 * advance, 1e-3);

    // Characters above the font's last shape or without a program do not count.
    x = y = 0;
    EXPECT_EQ(DrawVectorText(0.2f, "ABC" + Bytes({200}), FontPath("QEZFONT"), 7, 1, 0, 0, 0, x, y, 1, 0, sheets::Editor.picture, true), 3);
    EXPECT_EQ(DrawVectorText(0.2f, "A", state::Program.DriversPath() + "/NOFONT.SHX", 7, 1, 0, 0, 0, x, y, 1, 0, sheets::Editor.picture, true), -1);
}

TEST_F(FontTest, HebrewAndArabicTextsUseTheirGlyphs)
{
    ASSERT_TRUE(LoadVectorFonts());
    // Hebrew letters draw the glyphs 96 below their codes; the bar signs are drawn as they are.
    float x = 0, y = 0;
    EXPECT_EQ(DrawVectorText(0.2f, Bytes({224, 249, 181, 182}), FontPath("COMPLEX"), 7, 1, 0, 0, 0, x, y, 1, 0, sheets::Editor.picture, true), 4);
    // NASEK1 texts run to the left of their start and are scaled as if 27 units high, whatever the slot's
    // spelling.
    drawing::Fonts.slotNames[2] = "nasek1";
    std::string font;
    int16_t slot = 2;
    recorder.reset();
    DrawShxText(Bytes({199, 225, 49}), 50, 0, font, 27, 27, 0, 0, 1, 0, slot, 0.2f, sheets::Editor.picture, true);
    const Box b = DrawnBox(recorder);
    EXPECT_LT(b.xmax, 50.0001);
    EXPECT_LT(b.xmin, 50 - 10);
    // The alef stands 17 font units: 17 world units at height 27.
    EXPECT_NEAR(b.ymax, 21, 1e-3);   // the digit 1 of the Latin set reaches 21 units
    x = 0;
    y = 0;
    EXPECT_EQ(DrawVectorText(0.2f, Bytes({199}), FontPath("NASEK1"), 27, 1, 0, 0, 0, x, y, 1, 0, sheets::Editor.picture, true), 1);
    EXPECT_NEAR(x, -7, 1e-4);   // the alef's advance, leftwards
}

// The fixed right-to-left labels the details draw in font slot 2 (the kind words, the default section names,
// the main-rib label and the elevation's title) must be letters that font has: every character draws a glyph,
// and the text runs to the left of its start as the slot's font does.
TEST_F(FontTest, FixedSlotTwoLabelsDrawEveryLetterInTheirFont)
{
    ASSERT_TRUE(LoadVectorFonts());
    std::ifstream in(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    for (const int n : {1193, 1194, 1195, 1352, 1377, 1378, 1469, 1470, 1471, 1472}) {
        ASSERT_GE(lines.size(), static_cast<std::size_t>(n));
        const std::string text = lines[static_cast<std::size_t>(n - 1)] + "12";   // names take a position
        ASSERT_FALSE(text.size() <= 2) << n;
        float x = 100, y = 0;
        recorder.reset();
        EXPECT_EQ(DrawVectorText(0.2f, text, FontPath(drawing::Fonts.slotNames[2]), 27, 1, 0, 0, 0, x, y, 1, 0, sheets::Editor.picture, true),
                  static_cast<int>(text.size()))
            << "line " << n;
        const Box b = DrawnBox(recorder);
        EXPECT_LT(b.xmax, 100.0001) << "line " << n;
        EXPECT_LT(x, 100 - 5 * static_cast<float>(text.size())) << "line " << n;
    }
}

TEST_F(FontTest, MeasuringAndTheDisplayListSeeTextStrokes)
{
    ASSERT_TRUE(LoadVectorFonts());
    drawing::Drawing.drawnExtents.reset();
    std::string font;
    int16_t slot = 1;
    drawing::MeasuringSurface measuring;   // widens the drawn extents
    DrawShxText("H", 10, 10, font, 7, 7, 0, 0, 1, 0, slot, 0.2f, &measuring);
    EXPECT_TRUE(recorder.calls().empty());   // measuring never draws on the sheet
    EXPECT_NEAR(drawing::Drawing.drawnExtents.ymax, 17, 1e-4);

    drawing::StartDisplayListRecording(state::Project.Path);
    DrawShxText("I", 10, 10, font, 7, 7, 0, 0, 1, 0, slot, 0.2f, sheets::Editor.picture, true);
    drawing::EndDisplayListRecording();
    drawing::KeepDisplayList();   // as the editor's close writes it
    int f = 0, len = 0;
    drawing::OpenDisplayList(f, state::Project.Path, len);
    const drawing::DisplayListRecord rec = drawing::DecodeDisplayListRecord(platform::GetRecord(f, 1));
    platform::Close(f);
    EXPECT_GE(rec.count, 3);
    EXPECT_EQ(rec.entries[1].kind, 1);
}

TEST_F(FontTest, KernelRedrawsDrawTheirTextsThroughTheHooks)
{
    ASSERT_TRUE(LoadVectorFonts());
    InstallDrawingHooks();
    drawing::ShxTextRequest t;
    t.text = "AB";
    t.height = t.width = 3;
    t.fontSlot = 3;
    drawing::DrawKernelText(PictureContext(), t);
    EXPECT_EQ(t.fontName, "COMPLEX");
    EXPECT_EQ(drawing::Fonts.currentName, "COMPLEX");
    EXPECT_FALSE(fonttest::Strokes(recorder).empty());
}

// A surface that counts the runs of strokes it is handed, and what the lines of each run are.
struct RunCounter : drawing::RecordingSurface {
    void path(const std::vector<drawing::PathStep>& steps) override
    {
        runs.push_back(steps);
        drawing::RecordingSurface::path(steps);
    }
    std::vector<std::vector<drawing::PathStep>> runs;
};

TEST_F(FontTest, ATextReachesItsSurfaceAsOneRunInItsPenWhereverItGoes)
{
    ASSERT_TRUE(LoadVectorFonts());
    InstallDrawingHooks();
    // On the sheet's picture (target 1) and on a surface of its own: one run a text, the same strokes, in the
    // text's pen and stroke width; the surface's lines are the strokes the run stands for.
    RunCounter picture, own;
    sheets::Editor.picture = &picture;
    drawing::ShxTextRequest t;
    t.text = "AB 12";
    t.x = 5;
    t.y = 5;
    t.height = t.width = 2;
    t.pen = 6;
    t.fontSlot = 3;
    t.strokeWidth = 0.5f;
    t.surface = sheets::Editor.picture;
    t.listed = true;
    drawing::DrawKernelText(t);
    drawing::ShxTextRequest u = t;
    u.surface = &own;
    u.listed = false;   // a surface of its own: not the editor's picture
    drawing::DrawKernelText(u);
    sheets::Editor.picture = &recorder;
    ASSERT_EQ(picture.runs.size(), 1u);
    ASSERT_EQ(own.runs.size(), 1u);
    ASSERT_GT(picture.runs[0].size(), 20u);
    ASSERT_EQ(picture.runs[0].size(), own.runs[0].size());
    for (std::size_t i = 0; i < own.runs[0].size(); ++i) {
        EXPECT_EQ(picture.runs[0][i].down, own.runs[0][i].down);
        EXPECT_DOUBLE_EQ(picture.runs[0][i].p.x, own.runs[0][i].p.x);
        EXPECT_DOUBLE_EQ(picture.runs[0][i].p.y, own.runs[0][i].p.y);
    }
    for (const RunCounter* s : {&picture, &own}) {
        std::size_t lines = 0;
        for (const auto& c : s->calls()) {
            EXPECT_EQ(c.pen.number, 6);
            EXPECT_FLOAT_EQ(c.pen.widthMm, 0.5f);
            lines += c.op == drawing::RecordingSurface::Op::LineTo;
        }
        EXPECT_EQ(lines, static_cast<std::size_t>(std::count_if(
                             s->runs[0].begin(), s->runs[0].end(), [](const drawing::PathStep& p) { return p.down; })));
    }
    // Only the text on the sheet's picture is in the display list: one entry a stroke.
    drawing::StartDisplayListRecording(state::Project.Path);
    sheets::Editor.picture = &picture;
    drawing::DrawKernelText(t);
    drawing::DrawKernelText(u);
    sheets::Editor.picture = &recorder;
    drawing::EndDisplayListRecording();
    drawing::KeepDisplayList();
    int f = 0, len = 0;
    drawing::OpenDisplayList(f, state::Project.Path, len);
    long entries = 0;
    for (long r = 1; r <= platform::RecordCount(f); ++r) entries += drawing::DecodeDisplayListRecord(platform::GetRecord(f, r)).count;
    platform::Close(f);
    EXPECT_EQ(entries, static_cast<long>(own.runs[0].size()));
}

// A sheet's texts go into the display list as what makes their strokes, not stroke by stroke: the DRAW.DAT the
// editor's close writes is, byte for byte, the list that holds each text's strokes as polyline vertices where
// the text came (in its pen and stroke width, line type 1) among the other entries, even when the fonts were
// closed and their caches dropped in between; and the picture replayed from the list in memory is the one the
// list read back from DRAW.DAT paints. Texts in every shipped font (the Arabic one among them), turned, leaned,
// in Hebrew letters, drawn twice at one place.
TEST_F(FontTest, TheDisplayListKeepsTextsWhoseStrokesItWritesAndReplays)
{
    ASSERT_TRUE(LoadVectorFonts());
    InstallDrawingHooks();
    struct Text {
        std::string text;
        float x, y, height;
        float rotation, oblique;
        int16_t slot;
        int32_t pen;
        float stroke;
    };
    const std::vector<Text> texts = {
        {"SECTION 1-1", 5, 40, 3, 0, 0, 1, 2, 0.25f},
        {Bytes({181, '1', '2', ' ', '@', '2', '0'}), 8, 30, 2, 30, 0, 3, 3, 0.35f},
        {Bytes({199, 200, 32, 49, 50}), 40, 20, 2.5f, 0, 0, 2, 4, 0.18f},
        {Bytes({224, 225, 226, ' ', '1', '2'}), 60, 10, 2, 0, 15, 1, 5, 0.5f},
        {"SECTION 1-1", 5, 40, 3, 0, 0, 1, 2, 0.25f},   // again where it was
        {"2 T16", 70, 35, 1.5f, 90, 10, 3, 6, 0},
    };
    // The redraw: a polyline, the texts with a circle among them. A reference run hands each text to a surface
    // of its own and records its strokes, as the list held them before.
    auto draw = [&](bool reference) {
        drawing::StartDisplayListRecording(state::Project.Path);
        int32_t pen = 1;
        drawing::DrawPolylineW(PictureContext(), {{1, 1}, {50, 1}, {50, 45}}, 0, pen, 1, 0.3f);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const Text& k = texts[i];
            drawing::ShxTextRequest t;
            t.text = k.text;
            t.x = k.x;
            t.y = k.y;
            t.height = t.width = k.height;
            t.rotation = k.rotation;
            t.oblique = k.oblique;
            t.fontSlot = k.slot;
            t.pen = k.pen;
            t.strokeWidth = k.stroke;
            t.surface = sheets::Editor.picture;
            t.listed = true;
            RunCounter own;
            if (reference) {
                t.surface = &own;
                t.listed = false;
            }
            drawing::DrawKernelText(t);
            if (reference) {
                EXPECT_EQ(own.runs.size(), 1u) << i;
                for (const auto& run : own.runs) drawing::RecordSteps(run, k.pen, 1, k.stroke);
            }
            if (i == 2) {
                pen = 7;
                drawing::DrawCircleW(PictureContext(), 0, pen, 1, 30, 25, 4, 0.2f, 1);
            }
        }
        drawing::EndDisplayListRecording();
    };
    drawing::PainterSurface picture(QSize(1000, 500));
    sheets::Editor.picture = &picture;
    draw(false);
    const QImage redrawn = picture.imageRef().copy();
    // The fonts closed and forgotten before the close writes the list.
    CloseVectorFonts();
    ResetFontCaches();
    drawing::KeepDisplayList();
    const std::string written = project.read("DRAW.DAT");
    drawing::ReplayDisplayList(sheets::Editor.picture);   // from memory
    const QImage fromMemory = picture.imageRef().copy();
    drawing::ForgetDisplayList();
    drawing::ReplayDisplayList(sheets::Editor.picture);   // from DRAW.DAT
    const QImage fromFile = picture.imageRef().copy();
    sheets::Editor.picture = &recorder;

    ASSERT_TRUE(LoadVectorFonts());
    draw(true);
    drawing::KeepDisplayList();
    const std::string reference = project.read("DRAW.DAT");
    ASSERT_GT(reference.size(), 2u * drawing::DisplayListRecordLength);
    EXPECT_EQ(written.size(), reference.size());
    EXPECT_TRUE(written == reference);
    EXPECT_TRUE(fromMemory == fromFile);
    long inked = 0;
    for (int y = 0; y < redrawn.height(); ++y)
        for (int x = 0; x < redrawn.width(); ++x) inked += redrawn.pixel(x, y) != redrawn.pixel(0, 0);
    EXPECT_GT(inked, 500);
}

// A text drawn again where it was just drawn (a detail measures its texts, then draws them there) gets exactly
// the strokes it got the first time; a text that differs from the one before in any one thing that moves its
// strokes, even by the last bit of a coordinate, gets its own, and the extents widen by its own strokes.
TEST_F(FontTest, ATextDrawnAgainGetsTheStrokesOfItsOwnPlaceSizeAndFont)
{
    ASSERT_TRUE(LoadVectorFonts());
    struct Case {
        std::string what, text, font;
        float x, y, height, widthFactor, oblique, rotation;
        int16_t vertical;
    };
    const Case base{"base", "AB 12", "QEZFONT", 5, 5, 2, 1, 0, 0, 0};
    auto with = [&base](const std::string& what, auto change) {
        Case c = base;
        c.what = what;
        change(c);
        return c;
    };
    const Case cases[] = {
        base,
        with("x a bit on", [](Case& c) { c.x = std::nextafter(c.x, 10.0f); }),
        with("y a bit on", [](Case& c) { c.y = std::nextafter(c.y, 10.0f); }),
        with("taller", [](Case& c) { c.height = std::nextafter(c.height, 10.0f); }),
        with("wider", [](Case& c) { c.widthFactor = 1.25f; }),
        with("slanted", [](Case& c) { c.oblique = 15; }),
        with("turned", [](Case& c) { c.rotation = 90; }),
        with("vertical", [](Case& c) { c.vertical = 1; }),
        with("other text", [](Case& c) { c.text = "AB 13"; }),
        with("other font", [](Case& c) { c.font = "COMPLEX"; }),
        with("Arabic font", [](Case& c) { c.font = "NASEK1"; }),
        with("Hebrew", [](Case& c) { c.text = std::string("\xE0\xE1 12"); }),
    };
    RunCounter surface;
    auto draw = [&surface](const Case& c, Extents& extents) {
        float x = c.x, y = c.y;
        drawing::Drawing.drawnExtents.reset();
        const int count = DrawVectorText(0.2f, c.text, FontPath(c.font), c.height, c.widthFactor, c.oblique,
                                         c.rotation, c.vertical, x, y, 3, 0, &surface);
        extents = drawing::Drawing.drawnExtents;
        return std::make_tuple(surface.runs.back(), count, x, y);
    };
    auto same = [](const auto& a, const auto& b) {
        const auto& [sa, ca, xa, ya] = a;
        const auto& [sb, cb, xb, yb] = b;
        if (ca != cb || xa != xb || ya != yb || sa.size() != sb.size()) return false;
        for (std::size_t i = 0; i < sa.size(); ++i)
            if (sa[i].p.x != sb[i].p.x || sa[i].p.y != sb[i].p.y || sa[i].down != sb[i].down) return false;
        return true;
    };
    const Case others[] = {with("", [](Case& c) { c.text = "W1"; }), with("", [](Case& c) { c.text = "W2"; }),
                           with("", [](Case& c) { c.text = "W3"; }), with("", [](Case& c) { c.text = "W4"; }),
                           with("", [](Case& c) { c.text = "W5"; })};
    const int16_t keepRecording = drawing::Drawing.recordExtents;
    drawing::Drawing.recordExtents = 1;
    for (const Case& c : cases) {
        Extents e0, e1, e2, unused;
        // Its own strokes: drawn after other texts enough that nothing of the base text is at hand.
        for (const Case& o : others) draw(o, unused);
        const auto fresh = draw(c, e0);
        EXPECT_FALSE(std::get<0>(fresh).empty()) << c.what;
        // Right after the base text (its own strokes long gone), then again.
        for (const Case& o : others) draw(o, unused);
        draw(base, unused);
        const auto afterBase = draw(c, e1);
        const auto again = draw(c, e2);
        EXPECT_TRUE(same(afterBase, fresh)) << c.what;
        EXPECT_TRUE(same(again, fresh)) << c.what;
        for (const Extents* e : {&e1, &e2}) {
            EXPECT_EQ(e->xmin, e0.xmin) << c.what;
            EXPECT_EQ(e->xmax, e0.xmax) << c.what;
            EXPECT_EQ(e->ymin, e0.ymin) << c.what;
            EXPECT_EQ(e->ymax, e0.ymax) << c.what;
        }
    }
    drawing::Drawing.recordExtents = keepRecording;
}

// A box widened by another box widens as it would by each point the other was made of: random points with
// empty axes, infinities and NaNs among them, into boxes empty and not.
TEST(ExtentsBox, TakingABoxIsTakingEachOfItsPoints)
{
    std::mt19937 random(1215);
    const float odd[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN(), 0.0f, -0.0f, 1e30f, -1e30f};
    auto pick = [&] {
        if (std::uniform_int_distribution<int>(0, 9)(random) == 0)
            return odd[std::uniform_int_distribution<int>(0, 6)(random)];
        return std::uniform_real_distribution<float>(-100, 100)(random);
    };
    for (int round = 0; round < 500; ++round) {
        Extents start;
        for (int i = std::uniform_int_distribution<int>(0, 3)(random); i > 0; --i) start.extend(pick(), pick());
        std::vector<std::pair<float, float>> points(std::uniform_int_distribution<std::size_t>(0, 12)(random));
        for (auto& p : points) p = {pick(), pick()};
        Extents byPoint = start, box, byBox = start;
        for (const auto& [x, y] : points) {
            byPoint.extend(x, y);
            box.extend(x, y);
        }
        byBox.take(box);
        EXPECT_EQ(std::memcmp(&byPoint, &byBox, sizeof(Extents)), 0) << round;
    }
}

// A text measured on the measuring surface widens its box by exactly the box of its strokes, whether its
// strokes are fresh or kept from the text just measured; one after another, more texts than are kept, each
// gets the box of its own strokes, never one of a text measured before. A surface made from the measuring
// one still gets every stroke.
TEST_F(FontTest, AMeasuredTextWidensItsBoxByItsOwnStrokes)
{
    ASSERT_TRUE(LoadVectorFonts());
    const std::string texts[] = {"AB 12", "W", "1", "ijk", "MMMMMM", "AB 12", "g,", "W", "-"};
    struct Strokes : drawing::MeasuringSurface {
        using drawing::MeasuringSurface::MeasuringSurface;
        void path(const std::vector<drawing::PathStep>& s) override
        {
            steps += s.size();
            drawing::MeasuringSurface::path(s);
        }
        Extents* pathBox() override { return nullptr; }   // it looks at every stroke
        std::size_t steps = 0;
    };
    float angle = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& text : texts) {
            angle += 7.5f;
            for (int twice = 0; twice < 2; ++twice) {
                RunCounter strokes;
                float x = 3, y = 4;
                DrawVectorText(0.2f, text, FontPath("QEZFONT"), 2, 1, 0, angle, 0, x, y, 1, 0,
                               &strokes);
                ASSERT_EQ(strokes.runs.size(), 1u) << text;
                Extents expected;
                for (const drawing::PathStep& s : strokes.runs[0])
                    expected.extend(static_cast<float>(s.p.x), static_cast<float>(s.p.y));
                Extents measured;
                drawing::MeasuringSurface measuring(&measured);
                x = 3, y = 4;
                DrawVectorText(0.2f, text, FontPath("QEZFONT"), 2, 1, 0, angle, 0, x, y, 1, 0,
                               &measuring);
                EXPECT_EQ(std::memcmp(&measured, &expected, sizeof(Extents)), 0) << text << " " << angle;
                Extents made;
                Strokes own(&made);
                x = 3, y = 4;
                DrawVectorText(0.2f, text, FontPath("QEZFONT"), 2, 1, 0, angle, 0, x, y, 1, 0,
                               &own);
                EXPECT_EQ(own.steps, strokes.runs[0].size()) << text;
                EXPECT_EQ(std::memcmp(&made, &expected, sizeof(Extents)), 0) << text;
            }
        }
        angle = 0;   // the second pass meets the same texts and angles again
    }
}
