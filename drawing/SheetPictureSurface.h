#pragma once
// The sheet editor's picture as the detail drawings draw on it: every call goes through the kernel's primitives
// (drawing/Primitives.h) onto the picture it was made with, in the editor's context on it
// (drawing::EditorPictureContext), so it widens drawing::Drawing.drawnExtents while drawing::Drawing.recordExtents is 1 and is
// recorded in the display list during a full redraw, like every other figure of the sheet. Made with no picture
// it still widens and records. Texts are stroked on that picture, listed, by the vector-text module.
//
// Pens come as they are set: the number (the kernel takes the colour of the number), the width in mm, the line
// type, and the raster mode (Copy draws, any other mode draws the NOT-XOR rubber band).
#include "drawing/DrawContext.h"
#include "drawing/DrawSurface.h"

namespace drawing {

class SheetPictureSurface : public DrawSurface {
public:
    explicit SheetPictureSurface(DrawSurface* picture) : picture_(picture) {}
    void moveTo(PointW p) override { current_ = p; }
    void lineTo(PointW p) override;
    void polyline(const std::vector<PointW>& points) override;
    void circle(PointW centre, double radius, bool filled) override;
    void fillPolygon(const std::vector<PointW>& points) override;
    void pixel(PointW p) override;
    void text(PointW p, std::string_view bytes, const SurfaceFont& font) override;
    void clear() override;
    void refresh() override;
    void tick(PointW at, Tick kind) override;
    void markCircle(PointW centre, double radius, bool filled) override { circle(centre, radius, filled); }
    void vectorText(ShxTextRequest& request) override;

private:
    int16_t rasterMode() const { return pen_.mode == RasterMode::Copy ? 0 : 1; }
    // The editor's context on the picture as it stands now, made in one kept context: a detail draws thousands of
    // figures, each of which would otherwise copy the project's folder and make a font of its own.
    const DrawContext& context();
    DrawSurface* picture_;
    DrawContext context_;
    PointW current_;
};

} // namespace drawing
