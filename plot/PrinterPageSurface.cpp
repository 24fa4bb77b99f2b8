/*
 * Draws a plot sheet on a printer page. The constructor fixes one scale for the whole sheet, and
 * pageX and pageY apply it and turn the y axis over. Circles and polygons become point lists for
 * polyline, which passes each segment to lineTo, where the pen is applied.
 */
#include "plot/PrinterPageSurface.h"

#include <algorithm>
#include <cmath>

namespace plot {

double FitScale(double sheetLength, double sheetWidth, double pageWidth, double pageHeight)
{
    // Written as negated comparisons so that NaN is caught along with zero and negative sizes.
    if (!(sheetLength > 0) || !(sheetWidth > 0) || !(pageWidth > 0) || !(pageHeight > 0)) return 1;
    // The tighter direction decides: a 42 x 29.7 sheet on a 29.7 x 21 page gives about 0.707.
    const double s = std::min(pageWidth / sheetLength, pageHeight / sheetWidth);
    // Paper sizes are rounded to the millimetre: a sheet a fraction of a millimetre larger prints full size.
    return s >= 0.998 ? 1.0 : s;
}

PrinterPageSurface::PrinterPageSurface(platform::Printer& printer, double sheetLengthCm, double sheetWidthCm)
    : printer_(printer), height_(sheetWidthCm)
{
    // Must come before the page size is read, as the fit compares centimetres.
    printer_.setScaleMode(platform::PrinterScale::Centimeters);
    scale_ = FitScale(sheetLengthCm, sheetWidthCm, printer_.scaleWidth(), printer_.scaleHeight());
}

void PrinterPageSurface::lineTo(drawing::PointW p)
{
    const drawing::Pen& pen = this->pen();
    printer_.setForeColor(pen.color);
    printer_.setLineWidthMm(pen.widthMm);
    const int lt = pen.lineType;
    printer_.setDrawStyle(lt >= 2 && lt <= 5 ? lt - 1 : 0);
    printer_.line(pageX(cur_.x), pageY(cur_.y), pageX(p.x), pageY(p.y));
    cur_ = p;
}

void PrinterPageSurface::polyline(const std::vector<drawing::PointW>& points)
{
    if (points.size() < 2) return;
    cur_ = points.front();
    for (std::size_t i = 1; i < points.size(); ++i) lineTo(points[i]);
}

void PrinterPageSurface::circle(drawing::PointW centre, double radius, bool)
{
    std::vector<drawing::PointW> pts;
    // Steps of 5 degrees up to and including 360, so the last point meets the first.
    for (int a = 0; a <= 360; a += 5) {
        const double t = a * 3.14159265358979 / 180.0;
        pts.push_back({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
    }
    polyline(pts);
}

void PrinterPageSurface::fillPolygon(const std::vector<drawing::PointW>& points)
{
    if (points.size() < 2) return;
    std::vector<drawing::PointW> closed = points;
    closed.push_back(points.front());
    polyline(closed);
}

void PrinterPageSurface::text(drawing::PointW topLeft, std::string_view text, const drawing::SurfaceFont& font)
{
    const double h = font.sizePoints * 2.54 / 72.0;   // cm on the sheet
    if (text.empty() || !(h > 0)) return;
    // Down from the top-left corner to the baseline's start, turned with the text.
    const double a = font.angleDegrees * 3.14159265358979 / 180.0;
    // At angle 0 the start lies h below the corner; at 90 degrees it lies h to the right.
    const double bx = topLeft.x + h * std::sin(a), by = topLeft.y - h * std::cos(a);
    printer_.placeText(pageX(bx), pageY(by), text, h * scale_, font.angleDegrees, false, font.codePage);
}

} // namespace plot
