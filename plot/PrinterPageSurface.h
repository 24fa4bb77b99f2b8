#pragma once
// The printer as the plot's page: world units are centimetres on the page with y upwards (the page is
// pageHeightCm high, so y is turned over for the printer's downward scale), line widths in mm, the dash style
// of the line type (2..5 give the printer's styles 1..4), the pen's colour.
#include "drawing/DrawSurface.h"
#include "platform/Printer.h"

namespace plt {

class PrinterPageSurface : public drw::DrawSurface {
public:
    PrinterPageSurface(rt::Printer& printer, double pageHeightCm);
    void moveTo(drw::PointW p) override { cur_ = p; }
    void lineTo(drw::PointW p) override;
    void polyline(const std::vector<drw::PointW>& points) override;
    void circle(drw::PointW centre, double radius, bool filled) override;
    void fillPolygon(const std::vector<drw::PointW>& points) override;
    void pixel(drw::PointW p) override { polyline({p, p}); }
    void text(drw::PointW, std::string_view, const drw::SurfaceFont&) override {}
    void clear() override {}

private:
    rt::Printer& printer_;
    double height_;
    drw::PointW cur_;
};

} // namespace plt
