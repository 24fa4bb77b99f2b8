// The texts of the bar sketches, stroked in the shipped vector font on the printer page: upright (the world's
// y upward mirrored about the text's base line onto the page's y downward), at their page size, beside their
// anchor, with pen-up moves that put nothing on the paper.
#include "fonts_test_support.h"

#include "platform/Printer.h"
#include "quantities/report/BarSketch.h"

#include <algorithm>
#include <cmath>

using namespace quantities::report;

namespace {

constexpr double TwipsPerCm = 1440.0 / 2.54;

class SketchTexts : public FontTest {
protected:
    // A bar of 400 cm with the value 7 written at its midpoint (code 3, partner point 2).
    static SketchShape SevenAtMidpoint()
    {
        SketchShape s;
        s.x = {0, 400};
        s.y = {0, 0};
        s.code = {3, 0};
        s.value1 = {7, 0};
        s.value2 = {2, 0};
        return s;
    }
};

} // namespace

TEST_F(SketchTexts, AValueStandsUprightAtItsAnchorInItsPageSize)
{
    ASSERT_TRUE(drawing::fonts::LoadVectorFonts());
    const SketchShape s = SevenAtMidpoint();
    platform::RecordingPrinter printer;
    printer.setScaleMode(platform::PrinterScale::Centimeters);
    printer.setFontSize(8);
    const float X = 2, Y = 10;
    SketchPage page;
    ASSERT_TRUE(DrawShapeSketch(printer, s, SketchFamily::BeamBar, 1, X, Y, true, {}, 0, &page));
    std::vector<platform::PrintedItem> lines;
    for (const platform::PrintedItem& i : printer.items())
        if (i.kind == platform::PrintedItem::Line) lines.push_back(i);
    ASSERT_GE(lines.size(), 3u);   // the outline and the strokes of "7"
    // The anchor: the midpoint (200, 0) on the page: X + 240 / 96 and the box's lower edge.
    const double ax = X + 240.0 / 96.0, ay = page.vy2;
    double minY = 1e9, maxY = -1e9, minX = 1e9, maxX = -1e9, barY = 0, barLength = 0;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const platform::PrintedItem& l = lines[k];
        const double x1 = l.x / TwipsPerCm, y1 = l.y / TwipsPerCm, x2 = l.x2 / TwipsPerCm, y2 = l.y2 / TwipsPerCm;
        minY = std::min({minY, y1, y2});
        maxY = std::max({maxY, y1, y2});
        minX = std::min({minX, x1, x2});
        maxX = std::max({maxX, x1, x2});
        if (std::fabs(y1 - y2) < 1e-6 && std::fabs(x2 - x1) > barLength) {
            barLength = std::fabs(x2 - x1);
            barY = y1;
        }
    }
    // One character 0.22 cm high and at most 0.16 cm wide, within a few hundredths of the anchor.
    EXPECT_LE(maxY - minY, 0.22 + 1e-3);
    EXPECT_GE(maxY - minY, 0.15);
    EXPECT_LE(maxX - minX, 0.16 + 1e-3);
    EXPECT_NEAR(minX, ax, 0.25);
    EXPECT_LE(maxY, ay + 0.25);
    EXPECT_GE(minY, ay - 0.5);
    // Upright: the top bar of the 7 is its highest stroke on paper, the smallest page y.
    EXPECT_GT(barLength, 0.05);
    EXPECT_NEAR(barY, minY, 1e-3);
}

// A bar sketch draws on its printer page while the sheet editor's picture is open: each text reaches only the
// surface it is drawn for, before, during and after the sketch.
TEST_F(SketchTexts, ASketchAndTheEditorsPictureEachGetOnlyTheirOwnStrokes)
{
    ASSERT_TRUE(drawing::fonts::LoadVectorFonts());
    const SketchShape s = SevenAtMidpoint();
    auto sketch = [&](platform::RecordingPrinter& printer) {
        printer.setScaleMode(platform::PrinterScale::Centimeters);
        printer.setFontSize(8);
        return DrawShapeSketch(printer, s, SketchFamily::BeamBar, 1, 2, 10, true, {}, 0, nullptr);
    };
    platform::RecordingPrinter alone;
    sheets::Editor.picture = nullptr;   // no editor picture open
    ASSERT_TRUE(sketch(alone));
    sheets::Editor.picture = &recorder;
    ASSERT_GE(alone.items().size(), 3u);   // the outline and the strokes of "7"

    recorder.reset();
    std::string font;
    int16_t slot = 1;
    auto editorText = [&] { drawing::fonts::DrawShxText("H", 10, 10, font, 2, 2, 0, 0, 3, 0, slot, 0.2f, sheets::Editor.picture, true); };
    editorText();
    const std::size_t once = recorder.calls().size();
    ASSERT_GT(once, 0u);
    platform::RecordingPrinter printer;
    ASSERT_TRUE(sketch(printer));
    EXPECT_EQ(recorder.calls().size(), once) << "nothing of the sketch on the editor's picture";
    EXPECT_EQ(printer.items().size(), alone.items().size()) << "the sketch as it draws with no editor open";
    editorText();
    EXPECT_EQ(recorder.calls().size(), 2 * once);
    EXPECT_EQ(printer.items().size(), alone.items().size()) << "nothing of the editor's text on the page";
}
