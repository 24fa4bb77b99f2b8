#include "plot/PrinterPageSurface.h"

#include <cmath>

namespace plt {

PrinterPageSurface::PrinterPageSurface(rt::Printer& printer, double pageHeightCm) : printer_(printer), height_(pageHeightCm)
{
    printer_.setScaleMode(rt::PrinterScale::Centimeters);
}

void PrinterPageSurface::lineTo(drw::PointW p)
{
    const drw::Pen& pen = this->pen();
    printer_.setForeColor(pen.color);
    printer_.setLineWidthMm(pen.widthMm);
    const int lt = pen.lineType;
    printer_.setDrawStyle(lt >= 2 && lt <= 5 ? lt - 1 : 0);
    printer_.line(cur_.x, height_ - cur_.y, p.x, height_ - p.y);
    cur_ = p;
}

void PrinterPageSurface::polyline(const std::vector<drw::PointW>& points)
{
    if (points.size() < 2) return;
    cur_ = points.front();
    for (std::size_t i = 1; i < points.size(); ++i) lineTo(points[i]);
}

void PrinterPageSurface::circle(drw::PointW centre, double radius, bool)
{
    std::vector<drw::PointW> pts;
    for (int a = 0; a <= 360; a += 5) {
        const double t = a * 3.14159265358979 / 180.0;
        pts.push_back({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
    }
    polyline(pts);
}

void PrinterPageSurface::fillPolygon(const std::vector<drw::PointW>& points)
{
    if (points.size() < 2) return;
    std::vector<drw::PointW> closed = points;
    closed.push_back(points.front());
    polyline(closed);
}

} // namespace plt
