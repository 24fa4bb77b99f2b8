#pragma once
// The printer as the plot's page: world units are the sheet's centimetres with y upwards. The whole sheet
// (length x width) goes on the page: at full size when the page holds it, else reduced to fit, and scale() says
// by how much. Line widths in mm, the dash style of the line type (2..5 give the printer's styles 1..4), the
// pen's colour. Texts reach the page as strokes of the vector font; text() lays the same text under them,
// unseen, so that a printed PDF can be searched and copied from.
#include "drawing/DrawSurface.h"
#include "platform/Printer.h"

namespace plot {

class PrinterPageSurface : public drawing::DrawSurface {
public:
    PrinterPageSurface(platform::Printer& printer, double sheetLengthCm, double sheetWidthCm);
    // Page centimetres per sheet centimetre: 1 when the sheet fits the page, less when it was reduced.
    double scale() const { return scale_; }
    void moveTo(drawing::PointW p) override { cur_ = p; }
    void lineTo(drawing::PointW p) override;
    void polyline(const std::vector<drawing::PointW>& points) override;
    void circle(drawing::PointW centre, double radius, bool filled) override;
    void fillPolygon(const std::vector<drawing::PointW>& points) override;
    void pixel(drawing::PointW p) override { polyline({p, p}); }
    // The text's top-left corner, its height from the font's size in points, turned about that corner.
    void text(drawing::PointW topLeft, std::string_view text, const drawing::SurfaceFont& font) override;
    void clear() override {}

private:
    double pageX(double x) const { return x * scale_; }
    double pageY(double y) const { return (height_ - y) * scale_; }
    platform::Printer& printer_;
    double height_;
    double scale_ = 1;
    drawing::PointW cur_;
};

// The scale that fits a sheet of length x width on a page of pageWidth x pageHeight (all cm): 1 when it fits
// (a hair's breadth over still counts as fitting), never more.
double FitScale(double sheetLength, double sheetWidth, double pageWidth, double pageHeight);

} // namespace plot
