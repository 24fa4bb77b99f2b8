#include "columns/InteractionDiagram.h"

#include "beams/SheetFormat.h"
#include "platform/Text.h"
#include "platform/Units.h"
#include "columns/ColumnLoads.h"
#include "shell/SmallCalcs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace columns {

namespace {

class RangeMapping : public drawing::DeviceMapping {
public:
    RangeMapping(const DiagramView& v, int w, int h) : v_(v), w_(w), h_(h) {}
    QPointF worldToDevice(double x, double y) const override
    {
        return {std::round((x - v_.xmin) / (v_.xmax - v_.xmin) * (w_ - 1)),
                std::round((v_.ymax - y) / (v_.ymax - v_.ymin) * (h_ - 1))};
    }
    double worldLengthToDevice(double length) const override { return length / (v_.xmax - v_.xmin) * w_; }
    QPointF screenToDevice(double X, double Y) const override { return {X / 15.0, Y / 15.0}; }
    double screenLengthToDevice(double length) const override { return length / 15.0; }

private:
    DiagramView v_;
    int w_, h_;
};

void Pen(drawing::DrawSurface& s, int colour, float width, int lineType = 1)
{
    drawing::Pen p;
    p.number = colour + 1;
    p.color = platform::QBColor(colour);
    p.widthMm = width;
    p.lineType = lineType;
    s.setPen(p);
}

void Dot(drawing::DrawSurface& s, double x, double y, int colour, double radius)
{
    Pen(s, colour, 0.6f);
    s.circle({x, y}, radius, true);
}

// Points close together (the last ones crowd at the pure-bending end) would print their numbers over each
// other or over the axis marks: a number whose place lies within one label of an earlier one goes down a line
// until it is free.
// A label is about two digits of the 9-point numbers on the window's 420-pixel picture.
drawing::PointW FreeLabelPlace(drawing::PointW at, const std::vector<drawing::PointW>& taken, const DiagramView& v)
{
    const double w = 0.035 * (v.xmax - v.xmin), h = 0.03 * (v.ymax - v.ymin);
    for (int tries = 0; tries < 20; ++tries) {
        const bool clash = std::any_of(taken.begin(), taken.end(), [&](const drawing::PointW& t) {
            return std::fabs(t.x - at.x) < w && std::fabs(t.y - at.y) < h;
        });
        if (!clash) break;
        at.y -= h;
    }
    return at;
}

} // namespace

float DesignMoment(const ColumnGroupRecord& g)
{
    // The design strength (Pd kg, Md kg.cm) lies on the load's eccentricity e = Md / Pd (cm), which takes in
    // the minimum eccentricity and the slenderness magnification: Mu = Pu e / 100 (t.m).
    double mu = std::fabs(g.MuxMax);
    if (g.Pd > 0 && g.Md > 0 && g.Pu > 0) mu = std::max(mu, double(g.Pu) * (double(g.Md) / g.Pd) / 100.0);
    return static_cast<float>(mu);
}

std::shared_ptr<drawing::DeviceMapping> DiagramMapping(const DiagramView& v, int width, int height)
{
    return std::make_shared<RangeMapping>(v, width, height);
}

DiagramView DiagramRange(const ColumnGroupRecord& g)
{
    DiagramView v;
    v.xmax = shell::RoundUpToStep(0.05f, g.DiagramMn[4]) + 0.05;
    v.ymax = shell::RoundUpToStep(0.2f, g.DiagramPn[0]) + 0.2;
    if (!(v.xmax > 0.1)) v.xmax = 0.1;
    if (!(v.ymax > 0.4)) v.ymax = 0.4;
    return v;
}

bool DiagramValuesInRange(const ColumnGroupRecord& g)
{
    const int n = std::min<int>(g.DiagramCount, 20);
    for (int k = 0; k < n; ++k) {
        const std::size_t i = std::size_t(k);
        if (!(std::fabs(g.DiagramPn[i]) <= MaxDiagramValue) || !(std::fabs(g.DiagramMn[i]) <= MaxDiagramValue) ||
            !(g.DiagramPhi[i] >= 0 && g.DiagramPhi[i] <= 1))
            return false;
    }
    // The range is read from points 1 and 5 even when fewer are stored.
    return std::fabs(g.DiagramPn[0]) <= MaxDiagramValue && std::fabs(g.DiagramMn[4]) <= MaxDiagramValue;
}

void DrawInteractionDiagram(drawing::DrawSurface& s, const ColumnGroupRecord& g, const DiagramOptions& o)
{
    const int n = std::min<int>(g.DiagramCount, 20);
    if (n <= 0 || !DiagramValuesInRange(g)) return;
    const DiagramView v = DiagramRange(g);
    const double r = (v.xmax - v.xmin) / 150;   // dot radius
    drawing::SurfaceFont font;
    font.sizePoints = 7.5;
    // Axes and titles.
    Pen(s, 0, 0.25f);
    s.moveTo({0, 0});
    s.lineTo({v.xmax - 0.025, 0});
    s.moveTo({0, 0});
    s.lineTo({0, v.ymax - 0.1});
    s.text({v.xmax - 0.12, -0.2}, "Mn/(Fc*b^3)", font);
    s.text({-0.09, v.ymax}, "Pn/(Fc*b^2)", font);
    // Dotted grid with scale texts.
    const int nx = static_cast<int>(std::lround((v.xmax - 0.05) / 0.05));
    const int ny = static_cast<int>(std::lround((v.ymax - 0.2) / 0.2));
    // Lines closer than the picture can show apart: every stepX-th (stepY-th) one only.
    const int stepX = nx > MaxDiagramGridLines ? (nx + MaxDiagramGridLines - 1) / MaxDiagramGridLines : 1;
    const int stepY = ny > MaxDiagramGridLines ? (ny + MaxDiagramGridLines - 1) / MaxDiagramGridLines : 1;
    std::vector<drawing::PointW> axisMarks;   // where the moment axis prints its marks
    for (int q = 0; q <= nx; q += stepX) {
        const double x = 0.05 * q;
        if (q == 0) continue;   // the origin's zero is the y axis' own
        Pen(s, 8, 0.25f, 3);
        s.moveTo({x, ny * 0.2});
        s.lineTo({x, 0});
        std::string t = platform::Trim(beams::FormatNo(static_cast<float>(x), "#.##"));
        if (!t.empty() && t[0] == '0') t.erase(0, 1);
        s.text({x - 0.01, 0}, t, font);
        axisMarks.push_back({x - 0.01, 0});
    }
    for (int k = 0; k <= ny; k += stepY) {
        const double y = 0.2 * k;
        if (k == 0) {
            // The origin's one zero stands in the column of the other y marks, not apart from them.
            s.text({-0.09, y + 0.05}, "0", font);
            continue;
        }
        Pen(s, 8, 0.25f, 3);
        s.moveTo({nx * 0.05, y});
        s.lineTo({0, y});
        s.text({-0.09, y + 0.05}, platform::Trim(beams::FormatNo(static_cast<float>(y), "#.#")), font);
    }
    std::vector<drawing::PointW> nominal, design;
    for (int k = 0; k < 10 && k < n; ++k) {
        nominal.push_back({g.DiagramMn[std::size_t(k)], g.DiagramPn[std::size_t(k)]});
        design.push_back({g.DiagramPhi[std::size_t(k)] * g.DiagramMn[std::size_t(k)],
                          g.DiagramPhi[std::size_t(k)] * g.DiagramPn[std::size_t(k)]});
    }
    if (o.showPn && nominal.size() >= 2) {
        Pen(s, 4, 0.25f);
        s.polyline(nominal);
    }
    if (o.showPd && design.size() >= 2) {
        Pen(s, 0, 0.25f);
        s.polyline(design);
        // The cap at 0.8 of the first design point, up to the line through design points 1 and 2.
        const double yc = 0.8 * design[0].y;
        const double dy = design[1].y - design[0].y;
        if (dy != 0) {
            const double t = (yc - design[0].y) / dy;
            const double xc = design[0].x + t * (design[1].x - design[0].x);
            Pen(s, 2, 0.25f);
            s.moveTo({0, yc});
            s.lineTo({xc, yc});
        }
        if (nominal.size() >= 5) {
            Pen(s, 3, 0.25f);
            s.moveTo({0, 0});
            s.lineTo(nominal[4]);
        }
    }
    drawing::SurfaceFont numbers;
    numbers.sizePoints = 9;
    std::vector<drawing::PointW> numbered = axisMarks;   // a number on the axis goes below its marks
    for (int k = 0; k < n; ++k) {
        const double x = g.DiagramMn[std::size_t(k)], y = g.DiagramPn[std::size_t(k)];
        const double phi = g.DiagramPhi[std::size_t(k)];
        if (o.showPn) {
            Dot(s, x, y, 9, r);
            Pen(s, 1, 0.25f);
            const drawing::PointW at = FreeLabelPlace({x + r, y}, numbered, v);
            numbered.push_back(at);
            s.text(at, std::to_string(k + 1), numbers);
        }
        if (o.showPd) Dot(s, phi * x, phi * y, 9, r);
    }
    const double fc = g.GroupSettings.Fc, b = g.DimB;
    if (fc > 0 && b > 0) {
        const double ly = g.Pu * 1000.0 / (fc * b * b);
        Dot(s, DesignMoment(g) * 100000.0 / (fc * b * b * b), ly, o.strengthCheckFailed ? 12 : 10, 2 * r);
        if (o.momentCheckFailed) Dot(s, o.failedMoment * 100000.0 / (fc * b * b * b), ly, 12, 2 * r);
    }
    s.refresh();
}

std::string DiagramCaption(const ColumnGroupRecord& g)
{
    const double h = g.DimA;
    const double cover = g.GroupSettings.StlCover;
    float Ac = 0, m = 0;
    GetSectionAreaAndMinDim(int16_t(g.shape()), g.DimA, g.DimB, g.DimC, g.DimD, g.DimE, Ac, m);
    const double gamma = h > 0 ? (h - 2 * cover) / h : 0;
    const double k = g.GroupSettings.MaxConcStress * double(g.GroupSettings.Fc);
    const double rmu = (Ac > 0 && k > 0) ? (g.SteelArea / Ac) * g.GroupSettings.Fy[0] / k : 0;
    return platform::Trim(g.GroupName) + " Gamma =" + beams::FormatNo(float(gamma), "##.## ") + " R" + std::string(1, char(181)) +
           "=" + beams::FormatNo(float(rmu), "##.##");
}

std::string DiagramListLine(int k, float e, float pn, float mn, float fc, float b)
{
    char num[8];
    std::snprintf(num, sizeof num, "%02d-", k);
    std::string line = num;
    line += e == 1000 ? std::string(" ---") : beams::FormatNo(e, "##.#");
    line += " " + beams::FormatNo(float(double(pn) * fc * b * b / 1000), "###.##");
    line += " " + beams::FormatNo(float(double(mn) * fc * b * b * b / 100000), "##.##");
    return line;
}

} // namespace columns
