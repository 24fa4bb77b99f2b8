// Benchmark of the bar editor: the full redraw of the elevation of a 30-span beam with its bar file (outline,
// dimensions, every bar, leg figures, labels and areas) on a 1600 x 900 picture, its labels measured in the
// program's vector fonts as the window measures them to keep them apart, and one rubber-band step of a dragged bar
// (erase it with the NOT-XOR pen, draw it again lower). Targets: a redraw within 16 ms, a rubber-band step within
// 2 ms. The frame a user waits for after an edit is measured on its own, in processor time (medians): the redraw
// right after a bar moved, with the labels of the last redraw remembered (those asked before the moved bar keep
// their places) and with nothing remembered; given the same figure of a reference build (its plain redraw, which
// remembered nothing), the goal is at most 1.1 x that, and an optimised build that misses it exits non-zero.
// The same two frames are measured again with the labels stroked in the program's vector fonts, as the window
// draws them (a third figure of the reference build checks those).
// Run: build/tools/velqo-bar-editor-bench [redraws [reference-ms [reference-stroked-ms]]]
#include "bench_program.h"
#include "beams/BarEditor.h"
#include "drawing/DefaultAttributes.h"
#include "drawing/PainterSurface.h"
#include "drawing/fonts/VectorText.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace beams;
using namespace beams::bareditor;

namespace {

class ViewMapping : public drawing::DeviceMapping {
public:
    explicit ViewMapping(View v) : v_(v) {}
    QPointF worldToDevice(double x, double y) const override
    {
        View v = v_;
        return {std::round(v.xToPicture(float(x)) / 15), std::round(v.yToPicture(float(y)) / 15)};
    }
    double worldLengthToDevice(double l) const override { return v_.lengthToPicture(float(l)) / 15; }
    QPointF screenToDevice(double X, double Y) const override { return {X / 15, Y / 15}; }
    double screenLengthToDevice(double l) const override { return l / 15; }

private:
    View v_;
};

BarRecord Bar(std::initializer_list<std::pair<float, float>> pts, int position, int count, float d)
{
    BarRecord b;
    b.Flag = '1';
    b.Origin = 1;
    b.Position = static_cast<int16_t>(position);
    b.BarCount = static_cast<int16_t>(count);
    b.BarDiameter = d;
    b.BarLength = 600;
    int k = 0;
    for (auto [x, y] : pts) {
        ++k;
        b.PointX(k) = x;
        b.PointY(k) = y;
        b.PointCodes(k) = 3;
        b.PointValues(k, 1) = 120;
        b.PointValues(k, 2) = static_cast<float>(k + 1);
    }
    b.PointValues(k, 1) = 0;
    b.PointCount = static_cast<int16_t>(k);
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    // The program's fonts, which the labels are measured in.
    QTemporaryDir program, project;
    state::Program.Path = program.path().toStdString();
    state::Project.Path = project.path().toStdString();
    drawing::AttributeTable programTable;
    if (!benchfix::SetUpProgram(programTable)) return 2;
    structure::BeamRecord beam;
    beam.Flag = "1";
    beam.Name = "B30";
    beam.JointCount = 31;
    float x = 0;
    for (int j = 1; j <= 31; ++j) {
        beam.JointKind(j) = 2;
        beam.SupportWidth(j) = 30;
        beam.JointName(j) = "C" + std::to_string(j);
        beam.JointCoords(j, 1) = x;
        if (j <= 30) {
            beam.SpanLength(j) = 500;
            beam.SectionType(j) = 1;
            beam.SectionDims(j, 2) = 30;
            beam.SectionDims(j, 4) = 60;
            beam.SpanSteelRequired(j, 1) = 6;
            beam.SpanSteelProvided(j, 1) = 6.8f;
            beam.JointSteelRequired(j, 1) = 7;
            beam.JointSteelProvided(j, 1) = 8;
            x += 500;
        }
    }
    beam.DetailFrame = {302, 12, 50, 50, 1, 10};
    std::vector<BarRecord> bars;
    for (int s = 0; s < 30; ++s) {
        const float a = 1 + 10.0f * s, b = a + 10;
        bars.push_back(Bar({{a - 0.3f, 8.2f}, {b + 0.3f, 8.2f}}, 5, 3, 16));
        bars.push_back(Bar({{a + 1, 8.4f}, {b - 1, 8.4f}}, 6, 2, 12));
        bars.push_back(Bar({{a - 2, 9.6f}, {a - 2, 9.9f}, {a + 2, 9.9f}, {a + 2, 9.6f}}, 1, 3, 14));
        bars.push_back(Bar({{a - 1, 9.8f}, {a + 1, 9.8f}}, 2, 2, 12));
        bars.push_back(Bar({{a, 9.7f}, {a + 2, 9.7f}, {a + 3, 8.3f}, {b - 3, 8.3f}, {b - 2, 9.7f}, {b, 9.7f}}, 4, 2, 16));
    }
    drawing::AttributeTable at{};
    drawing::FactoryDrawAttributes(at);
    View v;
    v.x2 = 1600 * 15;
    v.y2 = 900 * 15;
    v.xmin = -60;
    v.xmax = 362;
    v.ymin = -2;
    v.ymax = 14;
    CalcFitScale(v);
    drawing::PainterSurface surface(QSize(1600, 900), std::make_shared<ViewMapping>(v));
    auto pen = [](int) { return platform::RGB(0, 0, 0); };
    drawing::SurfaceFont font;
    auto text = [&](const Label& l) { surface.text({l.x, l.y}, l.text, font); };

    // Redraws as the window makes them, with the labels of its last redraw; every tenth after an edit (one bar of the
    // middle span a little lower), which the labels after it find their places for anew.
    QElapsedTimer t;
    LabelMemory memory;
    double worstRedraw = 0, sumRedraw = 0, sumEdited = 0, cpuAll = 0;
    int edited = 0;
    const double cpu0 = benchfix::CpuMs();
    for (int i = 0; i < runs; ++i) {
        if (i % 10 == 9) {
            bars[75].PointY(1) -= 0.01f;
            bars[75].PointY(2) -= 0.01f;
        }
        t.start();
        surface.clear();
        DrawBeamIron(surface, beam, bars, at, pen, text, {}, 1, {}, &memory);
        const double ms = t.nsecsElapsed() / 1e6;
        worstRedraw = std::max(worstRedraw, ms);
        sumRedraw += ms;
        if (i % 10 == 9) sumEdited += ms, ++edited;
    }
    cpuAll = benchfix::CpuMs() - cpu0;
    // A rubber band across the whole beam: the dragged bar erased and drawn again one step lower each time.
    drawing::Pen band;
    band.mode = drawing::RasterMode::NotXor;
    surface.setPen(band);
    std::vector<drawing::PointW> poly;
    const BarRecord& dragged = bars[4];
    double worstBand = 0, sumBand = 0;
    const int steps = 600;
    for (int i = 0; i < steps; ++i) {
        const float dy = -0.01f * i;
        poly.clear();
        for (int k = 1; k <= dragged.PointCount; ++k) poly.push_back({dragged.PointX(k) + 0.5f * i, dragged.PointY(k) + dy});
        t.start();
        surface.polyline(poly);   // drawn
        surface.polyline(poly);   // erased
        const double ms = t.nsecsElapsed() / 1e6;
        worstBand = std::max(worstBand, ms);
        sumBand += ms;
    }
    std::printf("redraw of 30 spans, %zu bars: mean %.2f ms (%.2f ms CPU), worst %.2f ms (target 16 ms) %s; after an "
                "edit %.2f ms\n",
                bars.size(), sumRedraw / runs, cpuAll / runs, worstRedraw, worstRedraw <= 16 ? "ok" : "SLOW",
                edited > 0 ? sumEdited / edited : 0.0);
    std::printf("rubber-band step: mean %.3f ms, worst %.3f ms (target 2 ms) %s\n", sumBand / steps, worstBand,
                worstBand <= 2 ? "ok" : "SLOW");

    // The frame after an edit, alone: one bar of the middle span a little lower, then the redraw.
    std::vector<double> afterEdit, nothingRemembered;
    for (int i = 0; i < std::max(5, runs / 5); ++i) {
        surface.clear();
        DrawBeamIron(surface, beam, bars, at, pen, text, {}, 1, {}, &memory);
        bars[75].PointY(1) -= 0.01f;
        bars[75].PointY(2) -= 0.01f;
        double cpu = benchfix::CpuMs();
        surface.clear();
        DrawBeamIron(surface, beam, bars, at, pen, text, {}, 1, {}, &memory);
        afterEdit.push_back(benchfix::CpuMs() - cpu);
        LabelMemory none;
        cpu = benchfix::CpuMs();
        surface.clear();
        DrawBeamIron(surface, beam, bars, at, pen, text, {}, 1, {}, &none);
        nothingRemembered.push_back(benchfix::CpuMs() - cpu);
    }
    const double editedMs = benchfix::Median(afterEdit), fresh = benchfix::Median(nothingRemembered);
    std::printf("the redraw after an edit: %.2f ms CPU; with nothing remembered: %.2f ms CPU (medians)\n", editedMs, fresh);

    // The same frames as the window draws them: its labels stroked in the program's vector fonts, where the
    // window's label drawing puts them.
    auto stroked = [&](const Label& l) {
        const float w = at[static_cast<std::size_t>(l.row)][8] * drawing::Drawing.textSizeFactor;
        const float h = at[static_cast<std::size_t>(l.row)][9] * drawing::Drawing.textSizeFactor;
        if (w <= 0 || h <= 0) return;
        const QPointF o = LabelOrigin(l.justification, l.x, l.y, l.rotation, l.text, w, h);
        std::string fontName;
        int16_t slot = static_cast<int16_t>(l.row == 15 ? std::max<int>(1, drawing::Fonts.defaultSlot) : 1);
        drawing::fonts::DrawShxText(l.text, static_cast<float>(o.x()), static_cast<float>(o.y()), fontName, h, w,
                                    l.rotation, 0, l.pen, 0, slot, 0.1f, &surface);
    };
    std::vector<double> strokedEdit, strokedFresh;
    LabelMemory strokedMemory;
    for (int i = 0; i < std::max(5, runs / 5); ++i) {
        surface.clear();
        DrawBeamIron(surface, beam, bars, at, pen, stroked, {}, 1, {}, &strokedMemory);
        bars[75].PointY(1) -= 0.01f;
        bars[75].PointY(2) -= 0.01f;
        double cpu = benchfix::CpuMs();
        surface.clear();
        DrawBeamIron(surface, beam, bars, at, pen, stroked, {}, 1, {}, &strokedMemory);
        strokedEdit.push_back(benchfix::CpuMs() - cpu);
        LabelMemory none;
        cpu = benchfix::CpuMs();
        surface.clear();
        DrawBeamIron(surface, beam, bars, at, pen, stroked, {}, 1, {}, &none);
        strokedFresh.push_back(benchfix::CpuMs() - cpu);
    }
    const double strokedEditMs = benchfix::Median(strokedEdit), strokedFreshMs = benchfix::Median(strokedFresh);
    std::printf("the window's frame (labels stroked in the vector fonts) after an edit: %.2f ms CPU; with nothing "
                "remembered: %.2f ms CPU (medians)\n",
                strokedEditMs, strokedFreshMs);
    const double strokedReference = argc > 3 ? std::atof(argv[3]) : 0;
    if (strokedReference > 0) {
        const bool met = strokedEditMs <= 1.1 * strokedReference && strokedFreshMs <= 1.1 * strokedReference;
        std::printf("reference window's frame %.2f ms: after an edit %.2f x, nothing remembered %.2f x (goal at most "
                    "1.1): %s\n",
                    strokedReference, strokedEditMs / strokedReference, strokedFreshMs / strokedReference,
                    met ? "met" : "MISSED");
#if defined(__OPTIMIZE__)
        if (!met) return 1;
#endif
    }
    const double reference = argc > 2 ? std::atof(argv[2]) : 0;
    if (reference > 0) {
        const bool met = editedMs <= 1.1 * reference && fresh <= 1.1 * reference;
        std::printf("reference redraw %.2f ms: after an edit %.2f x, nothing remembered %.2f x (goal at most 1.1): %s\n",
                    reference, editedMs / reference, fresh / reference, met ? "met" : "MISSED");
#if defined(__OPTIMIZE__)
        if (!met) return 1;
#endif
    } else {
        std::printf("no reference figure given: the goal of 1.1 x a reference build is not checked\n");
    }
    return 0;
}
