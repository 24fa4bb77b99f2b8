/*
 * Draws the picture of a continuous beam on a drawing surface: joints and supports, span
 * dimensions, loads and small section sketches. RedrawStructure picks the layers, and each layer
 * reads the beam record and hands its symbols to DrawBeamSymbol, which chooses the shape by a kind
 * number. The view turns beam coordinates into screen pixels, while many symbols then add fixed
 * pixel offsets and keep their size at any scale. Texts, apart from their shapes, pass through one
 * shared label placer that may shift them. The joints layer clears both the surface and the
 * placer, so it has to come before the other layers.
 */
#include "beams/StructurePicture.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace beams {

using structure::BeamRecord;

platform::Color PaletteColor(int index)
{
    static const int rgb[16][3] = {{0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},
                                   {128, 0, 0},   {128, 0, 128},   {128, 128, 0},   {192, 192, 192},
                                   {128, 128, 128}, {0, 0, 255},   {0, 255, 0},     {0, 255, 255},
                                   {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255}};
    // An index outside the table takes the nearest end: -3 gives black and 20 gives white.
    const int i = std::clamp(index, 0, 15);
    return platform::RGB(rgb[i][0], rgb[i][1], rgb[i][2]);
}

std::string PictureValueText(float v)
{
    // Rounds to two decimals by adding a half before the whole part is taken: 3.456 becomes 346.1,
    // then 346, then 3.46.
    const double r = platform::Int(static_cast<double>(v) * 100 + 0.5) / 100;
    return platform::NumText(static_cast<float>(r));
}

namespace {

float Px(float v) { return static_cast<float>(platform::RoundHalfEven(static_cast<double>(v))); }

// The count is held within the record's joint limit, so the layer loops cannot index past it.
int JointLimit(const BeamRecord& r) { return std::clamp<int>(r.JointCount, 0, structure::MaxBeamJoints); }

} // namespace

// Several numbers share a style: 2 and 3 both give 2, 5 and 7 both give 4. The 0 that the layers
// pass falls to the default, 1.
int PictureLineType(int lineType)
{
    switch (lineType) {
    case 2:
    case 3: return 2;
    case 4: return 3;
    case 5:
    case 7: return 4;
    case 6: return 5;
    default: return 1;
    }
}

// A load mode below 1 counts as 1, the mode that shows total loads. Without a placer from the
// caller the picture uses its own.
StructurePicture::StructurePicture(drawing::DrawSurface& surface, const EditorView& view, const BeamRecord& beam,
                                   int loadModeCopy, drawing::LabelPlacer* labels)
    : surface_(surface), view_(view), beam_(beam), loadMode_(loadModeCopy < 1 ? 1 : loadModeCopy),
      labels_(labels ? labels : &ownLabels_)
{
    // The placer gets bounds only when the view has a real size; otherwise its earlier setting
    // stands.
    if (view_.PictureWidth > 0 && view_.PictureHeight > 0)
        labels_->setPicture({0, 0, view_.PictureWidth, view_.PictureHeight});
}

drawing::SurfaceFont StructurePicture::Font()
{
    // The same font serves for measuring and printing, so that the boxes given to the placer fit
    // the texts drawn.
    drawing::SurfaceFont f;
    f.name = "Liberation Serif";   // the picture's Times New Roman
    f.sizePoints = 8.25;
    return f;
}

float StructurePicture::TextWidth(const std::string& text) const
{
    return static_cast<float>(surface_.textExtent(text, Font()).width());
}

float StructurePicture::TextHeight(const std::string& text) const
{
    return static_cast<float>(surface_.textExtent(text, Font()).height());
}

void StructurePicture::setPen(platform::Color colour, int xorFlag, int lineType)
{
    // Starts from the surface's present pen, so settings not named here stay as they are. The new
    // pen remains set afterwards.
    drawing::Pen p = surface_.pen();
    p.color = colour;
    p.widthMm = 0.254f;
    p.lineType = PictureLineType(lineType);
    p.mode = xorFlag != 0 ? drawing::RasterMode::Xor : drawing::RasterMode::Copy;
    surface_.setPen(p);
}

void StructurePicture::printAt(float X, float Y, const std::string& text, platform::Color colour)
{
    // Text is printed in copy mode even in the middle of Xor drawing, and the pen is put back so
    // that the lines that follow keep their colour and mode.
    const drawing::Pen remembered = surface_.pen();
    drawing::Pen p = remembered;
    p.color = colour;
    p.mode = drawing::RasterMode::Copy;
    surface_.setPen(p);
    surface_.text({X, Y}, text, Font());
    surface_.setPen(remembered);
}

// Treats all captions, together with any extra boxes, as one label and returns a single shift for
// the whole group. The caller must add that shift to everything in the group. At least one caption
// or box is needed, because the first box is read below.
drawing::LabelOffset StructurePicture::placeLabels(const std::vector<Caption>& captions, platform::Color colour,
                                              const std::vector<drawing::LabelBox>& with)
{
    std::vector<drawing::LabelBox> boxes = with;
    std::string key;
    for (const Caption& c : captions) {
        boxes.push_back(drawing::TextBox(surface_, {c.X, c.Y}, c.text, Font()));
        key += c.text + '\n';
    }
    drawing::LabelOffset o;
    // The background colour means erasing: the label is released instead of placed. The key is
    // built from the texts, so an erasing call has to pass the same texts in the same order as the
    // drawing call.
    if (colour == BackColor) {
        o = labels_->release(boxes, key);
    } else {
        double top = boxes.front().top, bottom = boxes.front().bottom;
        for (const drawing::LabelBox& b : boxes) top = std::min(top, b.top), bottom = std::max(bottom, b.bottom);
        drawing::LabelRule rule;
        // Screen y grows downwards. A group from 40 to 60 with the beam axis at 100 has its middle
        // at 50, above the axis, and gets side -1; one at or below the axis gets 1.
        rule.side = (top + bottom) / 2 >= view_.BeamAxisScreenY ? 1 : -1;   // away from the beam
        rule.gap = TextWidth(" ");
        o = labels_->place(boxes, rule, key);
    }
    return o;
}

// The colour argument only decides between placing and erasing; each caption is printed in its own
// colour.
void StructurePicture::printLabels(const std::vector<Caption>& captions, platform::Color colour)
{
    const drawing::LabelOffset o = placeLabels(captions, colour);
    for (const Caption& c : captions)
        printAt(c.X + static_cast<float>(o.dx), c.Y + static_cast<float>(o.dy), c.text, c.colour);
}

void StructurePicture::screenPolyline(const std::vector<std::array<float, 2>>& pts, platform::Color colour, int xorFlag,
                                      int lineType)
{
    // Fewer than two points make no line, and the pen is then left untouched.
    if (pts.size() < 2) return;
    setPen(colour, xorFlag, lineType);
    std::vector<drawing::PointW> out;
    out.reserve(pts.size());
    for (const auto& p : pts) out.push_back({Px(p[0]), Px(p[1])});
    surface_.polyline(out);
}

// For shapes given in beam coordinates, which grow and shrink with the view, unlike those built
// from pixel offsets.
void StructurePicture::worldPolyline(const std::vector<std::array<float, 2>>& pts, platform::Color colour, int xorFlag,
                                     int lineType)
{
    std::vector<std::array<float, 2>> screen;
    screen.reserve(pts.size());
    for (const auto& p : pts) screen.push_back({view_.BeamXToScreen(p[0]), view_.BeamYToScreen(p[1])});
    screenPolyline(screen, colour, xorFlag, lineType);
}

void StructurePicture::supportTexts(const std::string& text, float x, float y, platform::Color colour, const SymbolData& D)
{
    const float n = static_cast<float>(text.size());
    // The shift by the text's length is in beam units here, as it is taken off before the
    // conversion.
    printLabels({{view_.BeamXToScreen(x - n / 3), view_.BeamYToScreen(y - 50), text, colour}}, colour);
    // D(1, 1) carries the joint number as a float. Outside the record's joints only the first text
    // is printed, as there is no name to read.
    const long j = platform::RoundHalfEven(static_cast<double>(D(1, 1)));
    if (j < 1 || j > structure::MaxBeamJoints) return;
    std::string name = platform::Trim(beam_.JointName(static_cast<int>(j)));
    // Pads a short name with blanks and cuts a long one, so that the label is always 10
    // characters.
    name.resize(10, ' ');
    printLabels({{view_.BeamXToScreen(x - n / 2), view_.BeamYToScreen(y - 100), name, colour}}, colour);
}

// x and y are beam coordinates, except that kind 3 takes x as a screen position. What D holds
// depends on the kind: a joint number, line ends, a span length with the apex, or section
// dimensions. Kinds 25 to 28 overwrite text, so the caller's string does not survive them.
void StructurePicture::DrawBeamSymbol(int kind, std::string& text, float x, float y, platform::Color colour, int xorFlag,
                                      int lineType, const SymbolData& D, const std::string& text2)
{
    const float X = view_.BeamXToScreen(x);
    const float Y = view_.BeamYToScreen(y);
    const float n = static_cast<float>(text.size());
    switch (kind) {
    case 1:
        setPen(colour, xorFlag, lineType);
        surface_.circle({Px(X), Px(Y)}, 1, false);
        // The centre dot is set in copy mode whatever flag the circle was drawn with.
        setPen(colour, 0, 0);
        surface_.pixel({Px(X), Px(Y)});
        break;
    case 2:
        screenPolyline({{X, Y}, {X - 8, Y + 8}, {X + 8, Y + 8}, {X, Y}}, colour, 0, 0);
        supportTexts(text, x, y, colour, D);
        break;
    case 222:
    case 2222: {
        // The ticks point to smaller X for 222 and to larger X for 2222. The joints layer uses
        // them at the first and last joint, so they lie on the side away from the beam.
        const float h = kind == 222 ? -4.0f : 4.0f;
        screenPolyline({{X + h, Y - 7}, {X, Y - 9}, {X, Y - 3}, {X + h, Y - 1}, {X, Y - 3}, {X, Y + 3},
                        {X + h, Y + 5}, {X, Y + 3}, {X, Y + 9}, {X + h, Y + 11}},
                       colour, 0, 0);
        supportTexts(text, x, y, colour, D);
        break;
    }
    case 22:
        screenPolyline({{X, Y}, {X + 8, Y + 4}, {X, Y + 8}, {X + 8, Y + 12}, {X, Y + 16}, {X, Y + 22}}, colour,
                       xorFlag, lineType);
        break;
    case 3:
        worldPolyline({{D(1, 1), D(1, 2)}, {D(2, 1), D(2, 2)}}, colour, xorFlag, lineType);
        for (int k = 1; k <= 2; ++k)
            worldPolyline({{D(k, 1), D(k, 2) - 10}, {D(k, 1), D(k, 2) + 10}}, colour, xorFlag, lineType);
        // x goes in unconverted because the spans layer has already centred the text in screen
        // pixels.
        printLabels({{x, view_.BeamYToScreen(y - 10), text, colour}}, colour);
        break;
    case 4: {
        const float TX = X - n;
        const float TY = view_.BeamYToScreen(y + 150);
        // The value, the letter and the second load text form one group, so they keep their
        // arrangement when moved. The arrow stays at the load's position, with its tip 20 pixels
        // above the axis.
        std::vector<Caption> texts = {{TX, TY, text, colour}, {TX - 6, TY + 14, "P", colour}};
        if (loadMode_ > 1) texts.push_back({TX + 5, TY + 14, text2, PaletteColor(2)});
        printLabels(texts, colour);
        screenPolyline({{X, Y - 34}, {X, Y - 20}, {X, Y - 20}, {X - 4, Y - 24}, {X, Y - 20}, {X + 4, Y - 24}},
                       colour, xorFlag, lineType);
        break;
    }
    case 41:
        printLabels({{X - n, view_.BeamYToScreen(y + 150), text, colour}}, colour);
        screenPolyline({{X, Y - 40}, {X, Y - 26}, {X, Y - 26}, {X - 4, Y - 30}, {X, Y - 26}, {X + 4, Y - 30}},
                       colour, xorFlag, lineType);
        break;
    case 42: {
        const float A = view_.BeamXToScreen(x - n / 2);
        const float B = view_.BeamYToScreen(y + 70);
        // The pen keeps its raster mode and style; only the colour is the symbol's.
        drawing::Pen p = surface_.pen();
        p.color = colour;
        surface_.setPen(p);
        // Counter-clockwise on the screen (y down) from 30 to 180 degrees is -30 to -180 in the picture's
        // own coordinates; the radius line joins the centre to the 30-degree end.
        const double start = 3.14159265359 / 6;
        const double end = 3.1415927;
        surface_.ellipticArc({A + 8, B}, 7.5, 15, -start, -end, true);
        surface_.polyline({{A + 5, B - 3}, {A + 6, B + 2}});
        surface_.polyline({{A + 12, B - 1}, {A + 6, B + 2}});
        printLabels({{X, view_.BeamYToScreen(y + 150), text, colour}}, colour);
        break;
    }
    case 5: {
        // The height follows the printed value, 10 beam units for each unit: "1.5" draws a block
        // 15 high. The text must therefore be a plain number.
        const float h = 10 * static_cast<float>(platform::Val(text));
        const float L = D(1, 1);
        worldPolyline({{x + 5, y + 10}, {x + 5, y + 10 + h}, {x + L - 5, y + 10 + h}, {x + L - 5, y + 10}}, colour,
                      xorFlag, lineType);
        for (int k = 1; k <= 3; ++k) {
            // Inner ticks at the quarter points, shifted by 20: for x = 0 and L = 400 they stand
            // at 120, 220 and 320.
            const float sx = x + 20 + k * L / 4;
            worldPolyline({{sx, y + 10 + h}, {sx, y + h}}, colour, xorFlag, lineType);
        }
        printLabels({{view_.BeamXToScreen(x + L / 6), view_.BeamYToScreen(y + 10 + h), text, colour}}, colour);
        break;
    }
    case 6: {
        const float h = 10 * static_cast<float>(platform::Val(text));
        const float L = D(1, 1);
        const float a = D(2, 1);
        worldPolyline({{x, y + 10}, {x + a, y + 10 + h}, {x + L, y + 10}, {x, y + 10}}, colour, xorFlag, lineType);
        const float TY = view_.BeamYToScreen(y + 40);
        // The text normally stands 5 pixels right of the apex. When the apex is within 30 of the
        // right end, such as 380 on a span of 400, it starts 10 pixels left of that end instead.
        const float TX = a > L - 30 ? view_.BeamXToScreen(x + L) - 10 : view_.BeamXToScreen(x + a) + 5;
        printLabels({{TX, TY, text, colour}}, colour);
        break;
    }
    case 25:
    case 26:
    case 27:
    case 28: {
        // One dimension text: its row in D and its pixel offset from the sketch's corner.
        struct Dim {
            int k;
            float dx, dy;
        };
        std::vector<std::array<float, 2>> outline;
        std::vector<Dim> dims;
        if (kind == 25) {
            outline = {{X, Y}, {X + 16, Y}, {X + 16, Y + 6}, {X, Y + 6}, {X, Y}};
            dims = {{1, 1, 7}, {2, 19, -3}};
        } else if (kind == 26) {
            outline = {{X, Y},          {X + 20, Y},     {X + 20, Y + 4}, {X + 14, Y + 4}, {X + 14, Y + 12},
                       {X + 6, Y + 12}, {X + 6, Y + 4},  {X, Y + 4},      {X, Y}};
            // The rows are 1 for the overall width on top, 4 for the flange at the right, 3 for
            // the web at the bottom and 2 for the overall height at the left. DrawSectionLabel
            // must fill D in this order.
            dims = {{1, 2, -12}, {4, 22, -4}, {3, 6, 11}, {2, -12, -2}};
        } else if (kind == 27) {
            outline = {{X, Y}, {X + 20, Y}, {X + 20, Y + 6}, {X + 10, Y + 6}, {X + 10, Y + 12}, {X, Y + 12}, {X, Y}};
            dims = {{1, 2, -12}, {4, 22, -4}, {3, 0, 11}, {2, -12, -2}};
        } else {
            // Upright rectangle, begun 4 pixels above Y; kind 25 is the flat one.
            outline = {{X, Y - 4}, {X + 10, Y - 4}, {X + 10, Y + 12}, {X, Y + 12}, {X, Y - 4}};
            dims = {{1, 0, 11}, {2, 12, -2}};
        }
        // The sketch and its dimensions are one label: they move together.
        drawing::LabelBox sketch{X, Y, X, Y};
        for (const auto& p : outline) {
            sketch.left = std::min<double>(sketch.left, p[0]), sketch.right = std::max<double>(sketch.right, p[0]);
            sketch.top = std::min<double>(sketch.top, p[1]), sketch.bottom = std::max<double>(sketch.bottom, p[1]);
        }
        std::vector<Caption> texts;
        for (const Dim& dm : dims) {
            text = platform::NumText(D(dm.k, 1));
            texts.push_back({X + dm.dx, Y + dm.dy, text, colour});
        }
        // The shift has to be known before the outline is drawn, which is why placing comes first.
        const drawing::LabelOffset o = placeLabels(texts, colour, {sketch});
        for (auto& p : outline) p[0] += static_cast<float>(o.dx), p[1] += static_cast<float>(o.dy);
        screenPolyline(outline, colour, xorFlag, lineType);
        for (const Caption& c : texts)
            printAt(c.X + static_cast<float>(o.dx), c.Y + static_cast<float>(o.dy), c.text, c.colour);
        break;
    }
    default: break;   // every other kind draws nothing
    }
    surface_.refresh();
}

void StructurePicture::DrawJointsLayer()
{
    surface_.setBackColor(BackColor);
    // Wipes the whole picture and forgets the placed labels, so nothing drawn before this layer
    // remains.
    surface_.clear();
    labels_->clear();
    const int n = JointLimit(beam_);
    for (int j = 1; j <= n; ++j) {
        const float x = beam_.JointCoords(j, 1);
        const float y = beam_.JointCoords(j, 2);
        SymbolData D;
        std::string none;
        DrawBeamSymbol(1, none, x, y, PaletteColor(9), 0, 0, D);
        const int kind = beam_.JointKind(j);
        std::string width = platform::NumText(beam_.SupportWidth(j));
        // Set for supportTexts, which reads the joint's name by this number.
        D(1, 1) = static_cast<float>(j);
        if (kind == structure::JointSupport) {
            int symbol = 0;
            if (beam_.SupportFixity(j) == structure::FixityHinged) symbol = 2;
            else if (beam_.SupportFixity(j) == structure::FixityFixed)
                symbol = j == n ? 2222 : (j == 1 ? 222 : 0);
            if (symbol) DrawBeamSymbol(symbol, width, x, y, PaletteColor(0), 0, 0, D);
        } else if (kind == structure::JointSpring) {
            DrawBeamSymbol(22, width, x, y, PaletteColor(0), 0, 0, D);
        }
    }
}

void StructurePicture::DrawSpansLayer()
{
    const float y = axisY();
    const int n = JointLimit(beam_);
    for (int s = 1; s <= n - 1; ++s) {
        // A span without length has no dimension line.
        if (beam_.SpanLength(s) == 0) continue;
        const float a = beam_.SpanLine(s, 1);
        const float b = beam_.SpanLine(s, 3);
        // The printed length is the distance between the line's own ends, not the record's span
        // length.
        const float c = b - a;
        std::string text = PictureValueText(c);
        SymbolData D;
        D(1, 1) = a;
        D(1, 2) = y;
        D(2, 1) = b;
        D(2, 2) = y;
        // Half the text's pixel width is taken off after conversion, which centres the text at
        // every scale.
        const float tx = view_.BeamXToScreen(a + c / 2) - TextWidth(text) / 2;
        DrawBeamSymbol(3, text, tx, y, PaletteColor(1), 0, 0, D);
    }
}

void StructurePicture::DrawLoadsLayer()
{
    const int n = JointLimit(beam_);
    if (n <= 1) return;
    const float y = axisY();
    for (int j = 1; j <= n; ++j) {
        const int k = beam_.JointLoadKind(j);
        if (k != 1 && k != 2) continue;
        // Forces kept in kg are shown in tonnes: a joint load of 2500 reads 2.5.
        std::string text = PictureValueText(beam_.JointLoad(j) / 1000);
        DrawBeamSymbol(k == 1 ? 41 : 42, text, beam_.JointCoords(j, 1), y, PaletteColor(0), 0, 0, SymbolData{});
    }
    using structure::LoadDead;
    using structure::LoadLive;
    using structure::LoadTotal;
    for (int s = 1; s <= n - 1; ++s) {
        const float x = beam_.JointCoords(s, 1);
        SymbolData D;
        D(1, 1) = beam_.SpanLength(s);
        // Uniform (slot 3, colour 4) and triangle (slot 4, colour 12; the apex in D(2, 1)).
        for (int slot : {3, 4}) {
            if (beam_.SpanLoadKinds(s, slot) <= 0) continue;
            const int kind = slot == 3 ? 5 : 6;
            const platform::Color colour = PaletteColor(slot == 3 ? 4 : 12);
            if (slot == 4) D(2, 1) = beam_.SpanLoadPositions(s, 4);
            if (loadMode_ <= 1) {
                // From kg/cm to t/m is a division by 10: 15 kg/cm reads 1.5, and that text also
                // sets the height of the drawn load.
                std::string text = PictureValueText(beam_.SpanLoads(s, slot, LoadTotal) / 10);
                DrawBeamSymbol(kind, text, x, y, colour, 0, 0, D);
            } else {
                const float dead = beam_.SpanLoads(s, slot, LoadDead) / 10;
                const float live = beam_.SpanLoads(s, slot, LoadLive) / 10;
                // Dead and live parts are drawn separately from the same base line, and a part of
                // zero is left out so that no flat shape with a 0 appears.
                if (dead != 0) {
                    std::string text = PictureValueText(dead);
                    DrawBeamSymbol(kind, text, x, y, PaletteColor(2), 0, 0, D);
                }
                if (live != 0) {
                    std::string text = PictureValueText(live);
                    DrawBeamSymbol(kind, text, x, y, colour, 0, 0, D);
                }
            }
        }
        for (int slot : {1, 2}) {
            if (beam_.SpanLoadKinds(s, slot) <= 0) continue;
            // Load positions count from the span's left joint.
            const float at = x + beam_.SpanLoadPositions(s, slot);
            std::string text;
            std::string text2;
            if (loadMode_ <= 1) {
                text = PictureValueText(beam_.SpanLoads(s, slot, LoadTotal) / 1000);
            } else {
                text = PictureValueText(beam_.SpanLoads(s, slot, LoadLive) / 1000);
                // The second text holds the dead part; with total loads it stays empty and kind 4
                // does not print it.
                text2 = PictureValueText(beam_.SpanLoads(s, slot, LoadDead) / 1000);
            }
            DrawBeamSymbol(4, text, at, y, PaletteColor(0), 0, 0, SymbolData{}, text2);
        }
    }
}

void StructurePicture::DrawSectionLabel(int mode, int span, int sectionType, float& x, float y)
{
    platform::Color colour = 0;
    if (mode == 1) colour = PaletteColor(1);
    else if (mode == 2) colour = BackColor;
    else return;
    if (span < 1 || span > structure::MaxBeamSpans) return;
    const float d1 = beam_.SectionDims(span, 1), d2 = beam_.SectionDims(span, 2), d3 = beam_.SectionDims(span, 3),
                d4 = beam_.SectionDims(span, 4);
    SymbolData D;
    // DrawBeamSymbol has no shape for 24, so an unknown section type draws nothing.
    int kind = 24;
    switch (sectionType) {
    case 1:
    case 7:
    case 4:
    case 6:
        kind = (sectionType == 1 || sectionType == 7) ? 25 : 28;
        D(1, 1) = d2;
        D(2, 1) = d4;
        break;
    case 2:
    case 5:
    case 3:
        kind = sectionType == 3 ? 27 : 26;
        D(1, 1) = d1;
        D(2, 1) = d3;
        D(3, 1) = d2;
        D(4, 1) = d4;
        break;
    default: break;
    }
    // The position arrives in screen pixels and is turned back, since DrawBeamSymbol converts it
    // again. The caller's variable is changed and holds a beam coordinate afterwards.
    x = view_.ScreenToBeamX(x);
    std::string text;
    DrawBeamSymbol(kind, text, x, y, colour, 0, 0, D);
}

int StructurePicture::RedrawStructure(int mode)
{
    const int spanCount = beam_.JointCount - 1;
    // Mode 5 draws all three layers, joints first because that layer clears the surface. Modes 2
    // and 3 draw over what is already there, and any other number adds only the section sketches
    // below.
    switch (mode) {
    case 1: DrawJointsLayer(); break;
    case 2: DrawSpansLayer(); break;
    case 3: DrawLoadsLayer(); break;
    case 5:
        DrawJointsLayer();
        DrawSpansLayer();
        DrawLoadsLayer();
        break;
    default: break;
    }
    for (int i = 1; i <= std::min(spanCount, structure::MaxBeamSpans); ++i) {
        const int type = beam_.SectionType(i);
        if (type == 0) continue;
        // A third of the way along the span: a left joint at 400 and a length of 300 give 500. The
        // variable is made anew for each span because DrawSectionLabel overwrites it.
        float px = view_.BeamXToScreen(beam_.JointCoords(i, 1) + beam_.SpanLength(i) / 3);
        DrawSectionLabel(1, i, type, px, 68);
    }
    return spanCount;
}

} // namespace beams
