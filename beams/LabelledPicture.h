#pragma once
// A picture of the beam windows, laid out in pixels, that keeps the box of every text drawn on it since it was
// last cleared: what the picture shows of its labels, measured as it drew them (the windows' tests read it).
//
//   beams::LabelledPicture pic(QSize(800, 75));
//   beams::DrawCaseMomentDiagram(view, beam, table, {&pic, 75});
//   for (const auto& t : pic.texts()) ...   // t.text, t.box
#include "drawing/LabelPlacer.h"
#include "drawing/PainterSurface.h"

#include <string>
#include <vector>

namespace beams {

struct PictureText {
    std::string text;
    drawing::LabelBox box;
};

class LabelledPicture : public drawing::PainterSurface {
public:
    // A white picture of the given size in pixels.
    explicit LabelledPicture(QSize size);

    void text(drawing::PointW p, std::string_view bytes, const drawing::SurfaceFont& font) override;
    void clear() override;

    const std::vector<PictureText>& texts() const { return texts_; }

private:
    std::vector<PictureText> texts_;
};

} // namespace beams
