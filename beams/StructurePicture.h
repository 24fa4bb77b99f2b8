#pragma once
// The beam editor's structure picture: the joints and supports, the dimension line of every span, the loads and
// a sketch of every span's cross-section, drawn from a beam record into any drawing surface laid out in pixels
// (a PainterSurface on the picture's image with drawing::PixelMapping, or a RecordingSurface in tests).
//
// Most symbols have a fixed size in pixels at an anchor that follows the view's transforms; the dimension line
// and the two load blocks are laid out in world cm. Texts use the picture's font (a serif face of 8.25 points)
// and stand with their top-left corner at the point given. A text that would print over one drawn before it on
// the picture moves by the smallest step that frees it, away from the beam first; the texts of one symbol (a
// load's value and its letter, a section sketch with its dimensions) move together. The labels drawn are kept
// in a placer that the caller may hold across pictures of one image (single symbols drawn onto a redrawn
// picture); the joints layer, which clears the picture, empties it.
//
//   drawing::PainterSurface image(QSize(w, h), std::make_shared<drawing::PixelMapping>());
//   beams::StructurePicture pic(image, view, beam, loadModeCopy);
//   pic.RedrawStructure(5);
#include "beams/EditorView.h"
#include "drawing/DrawSurface.h"
#include "drawing/LabelPlacer.h"
#include "structure/BeamRecord.h"

#include <array>
#include <string>

namespace beams {

// The 16 standard colours of the pictures by number (0 black ... 15 white).
platform::Color PaletteColor(int index);

// The surface line type of a picture's pen style: 2 or 3 dash, 4 dot, 5 or 7 dash-dot, 6 dash-dot-dot, else
// solid (as the drawing interface numbers them: 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot).
int PictureLineType(int lineType);

// The numbers a symbol takes: D(k, 1) and D(k, 2) for k = 1..4.
struct SymbolData {
    std::array<std::array<float, 3>, 5> d{};
    float& operator()(int k, int c) { return d.at(static_cast<std::size_t>(k)).at(static_cast<std::size_t>(c)); }
    float operator()(int k, int c) const { return d.at(static_cast<std::size_t>(k)).at(static_cast<std::size_t>(c)); }
};

// A value rounded to hundredths as the picture prints it (Int(v * 100 + 0.5) / 100, shortest form).
std::string PictureValueText(float v);

class StructurePicture {
public:
    StructurePicture(drawing::DrawSurface& surface, const EditorView& view, const structure::BeamRecord& beam,
                     int loadModeCopy, drawing::LabelPlacer* labels = nullptr);

    // The picture's font and its colours.
    static drawing::SurfaceFont Font();
    static constexpr platform::Color BackColor = 0xFFFFFF;            // white
    static constexpr platform::Color ForeColor = 0xC0C0C0;            // light grey

    // One symbol of a kind at world (x, y) (kind 3 takes x as the pixel x of its text). Kinds 25 to 28 leave
    // in text the last dimension they printed.
    void DrawBeamSymbol(int kind, std::string& text, float x, float y, platform::Color colour, int xorFlag, int lineType,
                        const SymbolData& D, const std::string& text2 = std::string());

    void DrawJointsLayer();   // clears the picture first
    void DrawSpansLayer();
    void DrawLoadsLayer();
    // Mode 1 draws, 2 erases (in the background colour) the section sketch of a span at the pixel x, which
    // becomes its world x; y is a world y.
    void DrawSectionLabel(int mode, int span, int sectionType, float& x, float y);
    // Mode 1 joints, 2 spans, 3 loads, 5 all three; then the section sketches. Returns the span count
    // (JointCount - 1).
    int RedrawStructure(int mode);

    // The picture's text measures in pixels.
    float TextWidth(const std::string& text) const;
    float TextHeight(const std::string& text) const;

private:
    void setPen(platform::Color colour, int xorFlag, int lineType);
    void printAt(float X, float Y, const std::string& text, platform::Color colour);
    // The texts of one symbol, with the boxes of what moves with them: the offset that puts them over no
    // earlier label (in the background colour: the offset they were printed with, whose place becomes free).
    struct Caption {
        float X, Y;
        std::string text;
        platform::Color colour;
    };
    drawing::LabelOffset placeLabels(const std::vector<Caption>& captions, platform::Color colour,
                                 const std::vector<drawing::LabelBox>& with = {});
    void printLabels(const std::vector<Caption>& captions, platform::Color colour);
    void screenPolyline(const std::vector<std::array<float, 2>>& pts, platform::Color colour, int xorFlag, int lineType);
    void worldPolyline(const std::vector<std::array<float, 2>>& pts, platform::Color colour, int xorFlag, int lineType);
    void supportTexts(const std::string& text, float x, float y, platform::Color colour, const SymbolData& D);
    float axisY() const { return view_.ScreenToBeamY(view_.BeamAxisScreenY); }

    drawing::DrawSurface& surface_;
    const EditorView& view_;
    const structure::BeamRecord& beam_;
    int loadMode_;
    drawing::LabelPlacer ownLabels_;
    drawing::LabelPlacer* labels_;
};

} // namespace beams
