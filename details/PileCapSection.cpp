// The detail of a pile footing: title and scale, the column stub on the cap and the broken pile with their
// dimension chains, the pile in plan with its circular stirrup and bars, the cap's loop and dot rows with their
// labels, the starter bars, column stirrups and the column itself, the pile's bars and stirrups, the lower-cover
// dimension and two bar sketches. A pile without a cap (pile type 2) shows the stub on the broken pile only.
// Placing the detail stores the pile stirrup in the group, a step of its own (StorePileCapStirrup).
#include "details/FootingDrawer.h"

#include "BASEDLL/BaseCls.h"
#include "BASEDLL/Formatting.h"
#include "details/ColumnSection.h"
#include "details/DetailText.h"
#include "details/DevicePrimitives.h"
#include "drawing/AttributeRows.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/GraphicsServices.h"
#include "drawing/fonts/VectorText.h"
#include "foundations/FootingDesign.h"
#include "foundations/FootingGroupCommands.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace details {

namespace {

using Points = FootingDrawer::Points;
constexpr float BarUnit = 0.05f;

basedll::BaseCls& Geometry()
{
    static std::unique_ptr<basedll::BaseCls> base = basedll::CreateBaseCls();
    return *base;
}

drawing::PointW Mid(const drawing::PointW& p, const drawing::PointW& q) { return {(p.x + q.x) / 2, (p.y + q.y) / 2}; }

std::string BarSign(int16_t yield) { return std::string(1, static_cast<char>(drawing::GetBarSymbolChar(yield))); }

struct Pile : FootingDrawer {
    Pile(const DetailContext& c, const FootingFile& f, SectionArgs& args) : FootingDrawer(c, f, args) {}

    FootingColumn col;

    float DF = 0, H = 0, L = 0, B = 0, d = 0, E = 0, cover = 0;
    float Hs = 0, Bs = 0, ds = 0, Es = 0, Cs = 0, stub = 0;
    // Working values of the cap drawing (pile type 1).
    float xL = 0, xR = 0, yK = 0, yC = 0, xCR = 0, xPL = 0, xPR = 0, yU = 0, yM = 0, yB = 0;
    float px1 = 0, px2 = 0, py1 = 0, py2 = 0, pcx = 0, pcy = 0;
    float lcCm = 0, lc = 0;

    void setUp();
    // The cap, stub and pile on the sheet, and the pile's plan below them (pile type 1): computed only.
    void frame();
    void plan();
    // The stirrup the group stores (on the plan's 30-degree chords): its sheet points, codes and label pairs.
    columns::DrawnTie storedStirrup() const { return HoopTie(pcx, pcy, d / 2.0 - cover, 30.0f, scale); }
    void outlineWithoutCap();
    void outline();
    void chains();
    void planAndStirrup();
    void capBars();
    void reinforcement();
    void pileStirrups();
    void drawDots(const Points& dots);
    std::size_t nearestDot(const Points& dots, const drawing::PointW& to) const;
    void barLabel(int16_t count, float diameter, float length, int16_t mark, const drawing::PointW& at, int16_t code);
};

void Pile::setUp()
{
    scale = a.scale;
    a.cutPosition = 0;
    savedSlot = a.fontSlot;
    ctx.fontSlot = 1;
    rightToLeft = ctx.draw.project.nonEnglishLanguage == 1 || drawing::fonts::SlotRunsRightToLeft(savedSlot);
    mask = ctx.draw.project.unitSystem == 1 ? "####" : "###";
    DF = DrawnNeckHeight(col, g.FootingDF);
    H = g.FootingH;
    L = g.FootingA;
    B = g.FootingB;
    d = g.Footingd;
    E = (B - d) / 2;
    cover = g.Settings.SteelCover;
    Hs = H / scale;
    Bs = B / scale;
    ds = d / scale;
    Es = E / scale;
    Cs = cover / scale;
    stub = col.widthX / scale;
    X0 = a.originX + 2;
    Y0 = a.originY - 2.5f;
    lcCm = g.Settings.pileCap(7);
    lc = lcCm / scale;
}

void Pile::outlineWithoutCap()
{
    lineRow(drawing::AttrRow::FootingConcrete);
    const float xl = X0 + (ds - stub) / 2;
    for (float x : {xl, xl + stub}) line({{x, Y0}, {x, Y0 - 4.0f}});
    const float top = Y0 - 4.0f, bottom = Y0 - 8.5f;
    line({{X0, top}, {X0 + ds, top}, {X0 + ds, bottom}, {X0, bottom}, {X0, top}});
    for (float y : {bottom, bottom - 0.2f}) line({{X0 - 0.3f, y}, {X0 + ds + 0.3f, y}});
    const float lower = bottom - 0.2f;
    line({{X0, lower}, {X0, lower - 9.0f}, {X0 + ds, lower - 9.0f}, {X0 + ds, lower}});
}

void Pile::frame()
{
    xL = X0 + (Bs - stub) / 2;
    xR = xL + stub;
    yK = Y0 - 4.0f;
    yC = yK - Hs;
    xCR = X0 + Bs;
    xPL = X0 + Es;
    xPR = xPL + ds;
    yU = yC - 4.5f;
    yM = yU - 0.2f;
    yB = yM - 9.0f;
}

void Pile::plan()
{
    px1 = xPL;
    px2 = xPR;
    py1 = yB - 2.0f;
    py2 = py1 - ds;
    pcx = (px1 + px2) / 2;
    pcy = (py1 + py2) / 2;
}

void Pile::outline()
{
    lineRow(drawing::AttrRow::FootingConcrete);
    for (float x : {xL, xR}) line({{x, Y0}, {x, yK}});
    line({{X0, yC}, {X0, yK}, {xCR, yK}, {xCR, yC}, {X0, yC}});
    for (float x : {xPL, xPR}) line({{x, yC}, {x, yU}});
    for (float y : {yU, yM}) line({{xPL - 0.3f, y}, {xPR + 0.3f, y}});
    line({{xPL, yM}, {xPL, yB}, {xPR, yB}, {xPR, yM}});
}

void Pile::chains()
{
    {
        const float x = X0 - 0.8f;
        const Points ticks{{x, yB}, {x, yC}, {x, yK}, {x, Y0}};
        lineRow(drawing::AttrRow::FootingDimensions);
        line(ticks);
        markPen();
        for (const drawing::PointW& p : ticks) {
            DrawHorizontalMark(ctx.out(), x, static_cast<float>(p.y));
            DrawBackslashMark(ctx.out(), x, static_cast<float>(p.y));
        }
        const float values[3] = {L, H, DF};
        for (int i = 0; i < 3; ++i)
            text(figure(values[i]), x, static_cast<float>(Mid(ticks[i], ticks[i + 1]).y), 90, 14,
                 drawing::AttrRow::FootingDimensions);
    }
    {
        const float y = yB - 1.0f;
        const Points ticks{{X0, y}, {xPL, y}, {xPR, y}, {xCR, y}};
        lineRow(drawing::AttrRow::FootingDimensions);
        line(ticks);
        markPen();
        for (const drawing::PointW& p : ticks) {
            DrawSlashMark(ctx.out(), static_cast<float>(p.x), y);
            DrawVerticalMark(ctx.out(), static_cast<float>(p.x), y);
        }
        const float values[3] = {E, d, E};
        for (int i = 0; i < 3; ++i)
            text(figure(values[i]), static_cast<float>(Mid(ticks[i], ticks[i + 1]).x), y, 0, 14,
                 drawing::AttrRow::FootingDimensions);
    }
}

void Pile::drawDots(const Points& dots)
{
    ctx.pen = 7;
    ctx.lineType = 0;
    SyncPlotState(ctx);
    for (const drawing::PointW& p : dots)
        DrawCircleOnDevice(ctx, 0, 7, 0, static_cast<float>(p.x), static_cast<float>(p.y), 1.5f * BarUnit, 0.1f, 1);
}

std::size_t Pile::nearestDot(const Points& dots, const drawing::PointW& to) const
{
    std::size_t best = dots.size();
    double bestDistance = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const double dist = std::hypot(dots[i].x - to.x, dots[i].y - to.y);
        if (dist < bestDistance) {
            bestDistance = dist;
            best = i;
        }
    }
    return best;
}

void Pile::barLabel(int16_t count, float diameter, float length, int16_t mark, const drawing::PointW& at, int16_t code)
{
    std::string label;
    drawing::FormatBarLabel(count, diameter, 0, length, 0, "", label, 0, g.Settings.SteelFy[0], 0);
    DrawMarkedLabel(ctx, static_cast<float>(at.x), static_cast<float>(at.y), code, label, mark,
                    drawing::AttrRow::FootingBarLabels);
}

void Pile::planAndStirrup()
{
    lineRow(drawing::AttrRow::FootingConcrete);
    if (ds > 0) {
        basedll::PointList pts(41);
        int16_t n = 0;
        int32_t colour = static_cast<int32_t>(platform::RoundHalfEven(AttributeCell(ctx, drawing::AttrRow::FootingConcrete, 2)));
        if (colour == 0) colour = 7;
        Geometry().SavCCIRCLE(pcx, pcy, ds / 2, ctx.lineType, basedll::Variant(colour), 0, pts, n);
        Points circle;
        for (int i = 1; i <= n; ++i) circle.push_back({pts.x(i), pts.y(i)});
        line(circle);
    }
    {
        const float y = py2 - 1.0f;
        lineRow(drawing::AttrRow::FootingDimensions);
        line({{px1, y}, {px2, y}});
        markPen();
        for (float x : {px1, px2}) {
            DrawSlashMark(ctx.out(), x, y);
            DrawVerticalMark(ctx.out(), x, y);
        }
        text(figure(d), (px1 + px2) / 2, y, 0, 14, drawing::AttrRow::FootingDimensions);
    }

    // The stirrup inside the cover with its two hooks where the circular column hoop has them; a pile whose
    // radius is not above the cover has none to draw or store.
    const double ringCm = d / 2.0 - cover;
    const DrawnTie drawn = HoopTie(pcx, pcy, ringCm, 9.0f, scale);
    if (!drawn.sheet.empty()) {
        lineRow(drawing::AttrRow::FootingBars);
        line(drawn.sheet);
    }
    // The label stands by the stirrup the group stores; its length is the group's, which placing stores.
    const DrawnTie stored = storedStirrup();
    if (stored.sheet.size() < 3) return;
    const drawing::PointW p3 = stored.sheet[2];

    const drawing::PointW labelAt{px2 + 0.7f, p3.y};
    lineRow(drawing::AttrRow::FootingLabelLeaders);
    line({labelAt, p3});
    const std::string label = BarSign(g.Settings.SteelFy[1]) + platform::NumText(g.TieDiameter) + "@" +
                              SpacingText(g.TieSpacing) + " L=" + platform::NumText(g.TieLength);
    DrawMarkedLabel(ctx, static_cast<float>(labelAt.x), static_cast<float>(labelAt.y), 1, label, g.TieMarkNo,
                    drawing::AttrRow::FootingBarLabels);
}

void Pile::capBars()
{
    // The pile's bars around the plan, 0.075 inside the stirrup.
    {
        const int n = std::max<int>(g.BarCounts[2], 0);
        Points dots;
        const float r = ds / 2 - Cs - 1.5f * BarUnit;
        if (n > 0 && r > 0) {
            basedll::PointList xy(n);
            const int16_t np = static_cast<int16_t>(n);
            Geometry().GetCirclePointsAround(np, pcx, pcy, r, xy);
            for (int i = 1; i <= n; ++i) dots.push_back({xy.x(i), xy.y(i)});
        }
        drawDots(dots);
        const drawing::PointW at{px2 + 0.7f, py1};
        const std::size_t k = nearestDot(dots, at);
        if (k < dots.size()) {
            lineRow(drawing::AttrRow::FootingLabelLeaders);
            line({dots[k], at});
        }
        barLabel(g.BarCounts[2], g.BarDiameters[2], g.BarLengths[2], g.BarMarkNos[2], at, 12);
    }

    // Set 1: one closed loop inside the cap at the cover, drawn without figures.
    {
        const float xl = X0 + Cs, xr = xl + Bs - 2 * Cs, yt = yK - Cs, yb = yt - (Hs - 2 * Cs);
        const float leg = 5 / scale, h = 5 / (std::sqrt(2.0f) * scale);
        FootingBar loop;
        loop.points = {{xl + h, yt - leg - h}, {xl, yt - leg}, {xl, yt}, {xr, yt}, {xr, yb},
                       {xl, yb},          {xl, yt},       {xl + leg, yt}, {xl + leg + h, yt - h}};
        loop.codes = {0, 0, 0, 0, 8, 5, 0, 4, 0};
        loop.values = {0, 0, 0, 0, H - 2 * cover, g.BarLengths[0] - 10, 0, 5, 0};
        loop.ends = {0, 0, 0, 0, 4, 5, 0, 9, 0};
        DrawFootingBar(ctx, loop, 1, FootingBarLabel{}, true);
    }

    // Set 2: a top and a bottom row of dots.
    Points bottom;
    {
        const int n = std::max<int>(g.BarCounts[1], 0);
        const float step = g.BarSpacings[1] != 0 ? g.BarSpacings[1] / scale : Bs - 2 * Cs;
        auto row = [&](float y) {
            Points dots;
            for (int k = 1; k < n; ++k) dots.push_back({X0 + Cs + 2 * BarUnit + (k - 1) * step, y});
            if (n > 0) dots.push_back({xCR - Cs - 2 * BarUnit, y});
            return dots;
        };
        drawDots(row(yK - Cs - 2 * BarUnit));
        bottom = row(yC + Cs + 2 * BarUnit);
        drawDots(bottom);
    }
    const drawing::PointW at2{xCR, yC - 0.5f};
    const std::size_t k = nearestDot(bottom, at2);
    if (k < bottom.size()) {
        lineRow(drawing::AttrRow::FootingLabelLeaders);
        line({bottom[k], at2});
    }
    barLabel(g.BarCounts[1], g.BarDiameters[1], g.BarLengths[1], g.BarMarkNos[1], at2, 13);

    const drawing::PointW at1{xCR - 0.5f, yC - 1.2f};
    if (k < bottom.size()) {
        lineRow(drawing::AttrRow::FootingLabelLeaders);
        line({{bottom[k].x - 0.3, bottom[k].y}, at1});
    }
    barLabel(g.BarCounts[0], g.BarDiameters[0], g.BarLengths[0], g.BarMarkNos[0], at1, 13);
}

void Pile::reinforcement()
{
    const float c = Cs, A = g.Settings.AnchorLength[0] / scale;
    const float yS = yC + c + 2 * BarUnit, yE = Y0 - c;

    // Starter bars: the main bars on one face of the column, the outer two as Ls with their feet inwards.
    const int quantity = platform::CIntClamped(platform::RoundHalfEven(col.neckBarCount));
    const int perFace = quantity / 2 + (quantity % 2 != 0 ? 1 : 0);
    lineRow(drawing::AttrRow::FootingBars);
    if (perFace > 2) {
        const float p = (std::fabs(xR - xL) - 2 * c) / static_cast<float>(perFace - 1);
        for (int k = 1; k <= perFace - 2; ++k) line({{xL + c + k * p, yS}, {xL + c + k * p, yE}});
    }
    line({{xL + c + A, yS}, {xL + c, yS}, {xL + c, yE}});
    line({{xR - c - A, yS}, {xR - c, yS}, {xR - c, yE}});

    // The starter bar beside the cap.
    {
        const float xs = xCR + 0.8f + A;
        const StarterFigures f = StarterBarFigures(col, DF, g.Settings.AnchorLength[0]);
        FootingBar bar;
        bar.points = {{xs - A, yS}, {xs, yS}, {xs, yE}};
        bar.codes = {2, 3, 8};
        bar.values = {f.foot, f.upright, 0};
        bar.ends = {2, 3, 0};
        FootingBarLabel label;
        label.count = static_cast<int16_t>(quantity);
        label.diameter = col.neckBarDiameter;
        label.length = col.neckBarLength;
        label.mark = col.neckBarMark;
        label.yield = g.Settings.SteelFy[0];
        DrawLabelledBar(ctx, bar, 2, label, g.NeckGroupNos[0] <= 0);
    }

    // Three column stirrups in the stub, 20 cm apart.
    lineRow(drawing::AttrRow::FootingBars);
    for (int k = 1; k <= 3; ++k) {
        const float y = yK + c + k * 20 / scale;
        line({{xL + c, y}, {xR - c, y}});
    }

    // The column's own section; its box is not the footing's.
    if (col.link > 0) {
        DrawFootingColumn(ctx, a, col.link, xR + 2.0f + stub / 2, Y0, 0, stub / 2 + 2.8f, 0);
    }

    // The pile's bars, cut at the break and stopping at the lower cover.
    for (const Points& bar : {Points{{xPL + c, yK - c}, {xPL + c, yU}}, Points{{xPR - c, yK - c}, {xPR - c, yU}},
                              Points{{xPL + c, yM}, {xPL + c, yB + lc}}, Points{{xPR - c, yM}, {xPR - c, yB + lc}}}) {
        lineRow(drawing::AttrRow::FootingBars);
        line(bar);
    }

    pileStirrups();

    // The lower cover of the pile.
    {
        const float x = xPL - 0.4f;
        lineRow(drawing::AttrRow::FootingDimensions);
        line({{x, yB}, {x, yB + lc}});
        markPen();
        for (float y : {yB, yB + lc}) {
            DrawHorizontalMark(ctx.out(), x, y);
            DrawBackslashMark(ctx.out(), x, y);
        }
        text(figure(lcCm), x, yB + lc / 2, 90, 14, drawing::AttrRow::FootingDimensions);
    }

    // The pile bar beside the cap.
    {
        const float x = xCR + 3.2f;
        FootingBar bar;
        bar.points = {{x, yK - c}, {x, yK - c}, {x, yB + lc}};
        bar.codes = {2, 3, 8};
        bar.values = {0, g.BarLengths[2], 0};
        bar.ends = {2, 3, 0};
        FootingBarLabel label;
        label.count = g.BarCounts[2];
        label.diameter = g.BarDiameters[2];
        label.length = g.BarLengths[2];
        label.mark = g.BarMarkNos[2];
        label.yield = g.Settings.SteelFy[0];
        DrawLabelledBar(ctx, bar, 2, label, false);
    }
}

void Pile::pileStirrups()
{
    const int type = [&] {
        const int q = platform::CIntClamped(g.Settings.pileCap(8));
        return q == 0 ? 1 : q;
    }();
    if (type != 1 && type != 2) return;
    const float c = Cs, gap = 20 / scale;
    // The count step is the sheet spacing rounded to whole cm (the marks of 1 cm along it); at scales of 40 and
    // above that would be 0, and a step of 1 keeps the counts finite.
    const int t = std::max(1, MarksAlong(gap, 1));
    const int upper = static_cast<int>(platform::RoundHalfEven(4.5)) / t + 1;
    const int lower = MarksAlong(9.0 - lc, 1) / t + 1;
    const float left = xPL + c, right = xPR - c;
    const float coverY = yB + lc;

    lineRow(drawing::AttrRow::FootingBars);
    if (type == 1) {
        float y = yC - c;
        for (int k = 1; k <= upper; ++k, y -= gap) line({{left, y}, {right, y}});
        y = yM - 0.1f;
        for (int k = 1; k <= lower; ++k) {
            line({{left, y}, {right, y}});
            y = k == lower - 1 ? coverY : y - gap;
        }
        return;
    }
    const float rise = std::fabs(right - left) * static_cast<float>(std::tan(15 * 3.14159265359 / 180));
    float y = yC - c;
    for (int k = 1; k <= upper; ++k) {
        if (!(y - rise > yU && y >= yU)) break;
        line({{left, y - rise}, {right, y}});
        y -= gap;
    }
    lineRow(drawing::AttrRow::FootingBars);
    y = yM - 0.1f;
    for (int k = 1; k <= lower; ++k) {
        if (k == lower) {
            line({{left, y}, {right, y}});
        } else {
            drawing::PointW p1{left, y - rise};
            if (k == lower - 1 && y - rise <= coverY && y >= coverY && rise > 0) {
                // Cut where it meets the lower cover line.
                const float x = right + (left - right) * (y - coverY) / rise;
                if (x >= left && x <= xPR + c) p1 = {x, coverY};
            }
            line({p1, {right, y}});
        }
        y = k == lower - 1 ? coverY : y - gap;
    }
}

} // namespace

FootingColumnStatus ReadNeckColumn(const std::string& projectFolder, const foundations::FootingGroupRecord& g,
                                   FootingColumn& out)
{
    return ReadFootingColumn(projectFolder, g, 1, out);
}

void DrawLabelledBar(DetailContext& ctx, const FootingBar& bar, int view, const FootingBarLabel& label, bool drawOnly)
{
    DrawFootingBar(ctx, bar, view == 1 ? 1 : 2, label, drawOnly);
}

void DrawPileCapSection(const DetailContext& ctx, const FootingFile& file, SectionArgs& args)
{
    Pile p(ctx, file, args);
    // A link that names no neck group draws nothing: it is not read as an empty group.
    if (ReadNeckColumn(ctx.draw.project.folder, p.g, p.col) == FootingColumnStatus::NotInFile) return;
    p.setUp();
    p.title();
    const int pileType = foundations::PileTypeOf(p.g);
    if (pileType == 2) {
        p.outlineWithoutCap();
        return;
    }
    if (pileType != 1) return;
    p.frame();
    p.plan();
    p.outline();
    p.chains();
    p.planAndStirrup();
    p.capBars();
    p.reinforcement();
}

bool StorePileCapStirrup(const FootingFile& file, SectionArgs& args)
{
    // The detail laid out as its drawing lays it out, on no surface: nothing is drawn.
    Pile p(DetailContext::On(drawing::DrawContext{}), file, args);
    if (ReadNeckColumn(p.ctx.draw.project.folder, p.g, p.col) == FootingColumnStatus::NotInFile) return true;
    p.setUp();
    if (foundations::PileTypeOf(p.g) != 1) return true;
    p.frame();
    p.plan();
    const DrawnTie stored = p.storedStirrup();
    if (stored.sheet.size() < 3 || stored.sheet.size() > 50) return true;
    std::vector<std::array<float, 2>> points;
    for (const drawing::PointW& q : stored.sheet) points.push_back({static_cast<float>(q.x), static_cast<float>(q.y)});
    std::vector<int16_t> codes(points.size(), 0);
    codes[0] = 3;
    codes[1] = 33;
    std::vector<std::array<float, 2>> pairs(std::min<std::size_t>(points.size(), 20), {0.0f, 0.0f});
    pairs[0] = {5.0f, 2.0f};
    pairs[1] = {p.d, 2.0f};
    pairs[2] = {p.pcx, 3.0f};
    // The tie's length is the design's, not the drawn polyline's: results, label and quantities agree.
    return SaveDrawnFootingBar(file.fileNo, args.index, static_cast<int16_t>(points.size()), points, codes, pairs, p.scale,
                               foundations::PileTieLength(p.d, p.cover));
}

} // namespace details
