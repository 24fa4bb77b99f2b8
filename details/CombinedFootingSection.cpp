// The detail of a combined footing under two columns: title and scale, the section along the column line with
// both stubs, the blinding, three ground stretches and the dimension chains, the plan with the four column
// position dimensions, the bar sketches, section bars, cross-bar dots, starter bars and neck ties, and both columns in the plan (a linked neck group through the column sections, an
// unlinked column as its outline).
#include "details/FootingDrawer.h"

#include "BASEDLL/Formatting.h"
#include "details/DetailText.h"
#include "details/DevicePrimitives.h"
#include "drawing/AttributeRows.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/fonts/VectorText.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "shell/Prompts.h"
#include "structure/FootingSettings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace details {

namespace {

using Points = FootingDrawer::Points;

struct Combined : FootingDrawer {
    Combined(const DetailContext& c, const FootingFile& f, SectionArgs& args) : FootingDrawer(c, f, args) {}

    std::array<FootingColumn, 2> col;

    int barShapeKind = 1;
    float udlP = 0;
    float DF = 0, H = 0, A = 0, B = 0, d = 0;
    std::array<float, 2> Cx{}, Cy{}, wx{}, wy{};   // cm
    float DFp = 0, Hp = 0, Ap = 0, Bp = 0, dp = 0;
    Points section, blinding, plan;
    float groundY = 0;

    float SX(int i) const { return static_cast<float>(section[static_cast<std::size_t>(i - 1)].x); }
    float SY(int i) const { return static_cast<float>(section[static_cast<std::size_t>(i - 1)].y); }
    float BX(int i) const { return static_cast<float>(blinding[static_cast<std::size_t>(i - 1)].x); }
    float BY(int i) const { return static_cast<float>(blinding[static_cast<std::size_t>(i - 1)].y); }

    void setUp();
    void sectionView();
    void planView();
    void bars();
    FootingBarLabel setLabel(std::size_t k) const
    {
        // A sketch names the bars of one layer: the label gives their count with the spacing.
        FootingBarLabel l;
        l.count = static_cast<int16_t>(designedPerLayer(static_cast<int>(k) + 1));
        l.countShown = true;
        l.diameter = g.BarDiameters[k];
        l.length = g.BarLengths[k];
        l.spacing = g.BarSpacings[k];
        l.mark = g.BarMarkNos[k];
        l.yield = g.Settings.SteelFy[0];
        return l;
    }
    // The bars of one layer of set k as the design laid them (the shape in the settings may have changed since).
    int designedPerLayer(int set) const
    {
        const int n = g.BarCounts[static_cast<std::size_t>(set - 1)];
        const int layers = foundations::DesignedBarLayers(g, set);
        return layers == 1 ? n : static_cast<int>(platform::RoundHalfEven(n / static_cast<double>(layers)));
    }
    // A shape kind outside 1..3 builds no points: nothing is drawn for it.
    void drawBar(const FootingBar& bar, int view, const FootingBarLabel& label, bool noLabels)
    {
        if (bar.points.empty()) return;
        DrawFootingBar(ctx, bar, view, label, noLabels);
    }
};

void Combined::setUp()
{
    scale = a.scale;
    a.cutPosition = 0;
    X0 = a.originX + 2;
    Y0 = a.originY - 2.5f;
    mask = ctx.draw.project.unitSystem == 1 ? "####" : "###";
    savedSlot = a.fontSlot;
    ctx.fontSlot = 1;
    rightToLeft = ctx.draw.project.nonEnglishLanguage == 1 || drawing::fonts::SlotRunsRightToLeft(savedSlot);
    barShapeKind = structure::UsedBarShape(g.Settings, file.kind);
    // One development length for the drawing: the last column read.
    udlP = col[1].upperDevLength / scale;
    // The necks of both columns stand to one ground: the first linked neck's height, else the group's DF.
    DF = DrawnNeckHeight(col[0].link > 0 ? col[0] : col[1], g.FootingDF);
    H = g.FootingH;
    A = g.FootingA;
    B = g.FootingB;
    d = g.Footingd;
    Cx = {g.Cx1, g.Cx2};
    Cy = {g.Cy1, g.Cy2};
    for (std::size_t i = 0; i < 2; ++i) {
        wx[i] = col[i].widthX;
        wy[i] = col[i].widthY;
    }
    DFp = DF / scale;
    Hp = H / scale;
    Ap = A / scale;
    Bp = B / scale;
    dp = d / scale;

    section.assign(13, {});
    auto& s = section;
    s[0] = {X0, Y0 - DFp - udlP};
    s[1] = {s[0].x, s[0].y + Hp};
    s[2] = {s[1].x + Cx[0] / scale - 0.5f * wx[0] / scale, s[1].y};
    s[3] = {s[2].x, s[2].y + DFp};
    s[4] = {s[3].x + wx[0] / scale, s[3].y};
    s[5] = {s[4].x, s[2].y};
    s[6] = {s[1].x + Cx[1] / scale - 0.5f * wx[1] / scale, s[1].y};
    s[7] = {s[6].x, s[6].y + DFp};
    s[8] = {s[6].x + wx[1] / scale, s[7].y};
    s[9] = {s[8].x, s[6].y};
    s[10] = {X0 + Bp, s[9].y};
    s[11] = {s[10].x, s[0].y};
    s[12] = s[0];
    const float bx = X0 - dp, by = SY(1);
    blinding = {{bx, by}, {bx + Bp + 2 * dp, by}, {bx + Bp + 2 * dp, by - dp}, {bx, by - dp}, {bx, by}};
    groundY = SY(4) - 0.2f;
}

void Combined::sectionView()
{
    lineRow(drawing::AttrRow::FootingConcrete);
    line(section);
    line(blinding);

    // Ground: from the footing's left end to column 1 (a mark at the end), between the columns and from
    // column 2 to the right end (marks at neither end).
    struct Stretch {
        float from, to;
        bool markAtStart;
    };
    for (const Stretch& st : {Stretch{SX(1), SX(3), true}, Stretch{SX(6), SX(7), false},
                              Stretch{SX(10), SX(11), false}}) {
        if (!(st.to > st.from)) continue;
        lineRow(drawing::AttrRow::FootingConcrete);
        line({{st.from, groundY}, {st.to, groundY}});
        markPen();
        const int n = MarksAlong(st.to - st.from, 0.2);
        if (st.markAtStart)
            for (int k = 1; k <= n; ++k) DrawVeeMark(ctx.out(), st.from + 0.2f * (k - 1), groundY);
        else
            for (int k = 1; k <= n - 1; ++k) DrawVeeMark(ctx.out(), st.from + 0.2f * k, groundY);
    }

    if (d > 0) {
        lineRow(drawing::AttrRow::FootingConcrete);
        const int n = MarksAlong(std::fabs(BX(2) - BX(1)), 0.4);
        for (int k = 1; k <= n; ++k) {
            const float x = BX(1) + 0.4f * (k - 1);
            line({{x, BY(1)}, {x, BY(4)}});
        }
    }

    {
        const float y = BY(4) - 1.0f;
        const std::array<float, 8> xs{BX(4), SX(1), SX(3), SX(6), SX(7), SX(10), SX(11), BX(3)};
        Points ticks;
        for (float x : xs) ticks.push_back({x, y});
        lineRow(drawing::AttrRow::FootingDimensions);
        line(ticks);
        markPen();
        for (float x : xs) {
            DrawSlashMark(ctx.out(), x, y);
            DrawVerticalMark(ctx.out(), x, y);
        }
        auto at = [&](int i) { return (xs[static_cast<std::size_t>(i - 1)] + xs[static_cast<std::size_t>(i)]) / 2; };
        if (d > 0) {
            text(figure(d), at(1), y, 0, 14, drawing::AttrRow::FootingDimensions);
            text(figure(d), at(7), y, 0, 14, drawing::AttrRow::FootingDimensions);
        }
        const float left = Cx[0] - wx[0] / 2, between = (Cx[1] - wx[1] / 2) - (wx[0] / 2 + Cx[0]),
                    right = B - (wx[1] / 2 + Cx[1]);
        if (left > 0) text(figure(left), at(2), y, 0, 14, drawing::AttrRow::FootingDimensions);
        text(figure(wx[0]), at(3), y, 0, 14, drawing::AttrRow::FootingDimensions);
        if (between > 0) text(figure(between), at(4), y, 0, 14, drawing::AttrRow::FootingDimensions);
        text(figure(wx[1]), at(5), y, 0, 14, drawing::AttrRow::FootingDimensions);
        if (right > 0) text(figure(right), at(6), y, 0, 14, drawing::AttrRow::FootingDimensions);
    }
    {
        const float x = BX(4) - 0.8f;
        const std::array<float, 4> ys{BY(4), BY(1), SY(2), groundY};
        Points ticks;
        for (float y : ys) ticks.push_back({x, y});
        lineRow(drawing::AttrRow::FootingDimensions);
        line(ticks);
        markPen();
        for (float y : ys) {
            DrawHorizontalMark(ctx.out(), x, y);
            DrawBackslashMark(ctx.out(), x, y);
        }
        if (d > 0) text(figure(d), x, (ys[0] + ys[1]) / 2, 90, 14, drawing::AttrRow::FootingDimensions);
        text(figure(H), x, (ys[1] + ys[2]) / 2, 90, 14, drawing::AttrRow::FootingDimensions);
        text(figure(DF), x, (ys[2] + ys[3]) / 2, 90, 14, drawing::AttrRow::FootingDimensions);
    }
}

void Combined::planView()
{
    const float PL = SX(1), PR = PL + Bp, PT = SY(1) - 2.5f, PB = PT - Ap;
    plan = {{PL, PT}, {PR, PT}, {PR, PB}, {PL, PB}, {PL, PT}};
    lineRow(drawing::AttrRow::FootingDimensions);
    line(plan);
    lineRow(drawing::AttrRow::FootingDimensions);
    line({{PL - dp, PT + dp}, {PR + dp, PT + dp}, {PR + dp, PB - dp}, {PL - dp, PB - dp}, {PL - dp, PT + dp}});

    const float ly = PB - 1.0f;
    line({{PL, ly}, {PR, ly}});
    markPen();
    for (float x : {PL, PR}) {
        DrawVerticalMark(ctx.out(), x, ly);
        DrawSlashMark(ctx.out(), x, ly);
    }
    text(figure(B), (PL + PR) / 2, ly, 0, 14, drawing::AttrRow::FootingDimensions);

    // A left of the plan, in the pen the figure B left.
    const float lx = BX(4) - 0.8f;
    ctx.lineWidth = ctx.penWidth;
    sendPen();
    line({{lx, PB}, {lx, PT}});
    markPen();
    for (float y : {PB, PT}) {
        DrawHorizontalMark(ctx.out(), lx, y);
        DrawSlashMark(ctx.out(), lx, y);
    }
    text(figure(A), lx, (PB + PT) / 2, 90, 14, drawing::AttrRow::FootingDimensions);

    auto dashed = [&](const Points& pts) {
        ctx.lineType = ctx.out().plotterLineType(3);
        ctx.lineWidth = 0.1f;
        sendPen();
        line(pts);
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const float cx = PL + Cx[i] / scale, cy = PB + Cy[i] / scale;
        dashed({{PL, cy}, {cx, cy}});
        markPen();
        DrawVerticalMark(ctx.out(), PL, cy);
        DrawSlashMark(ctx.out(), PL, cy);
        DrawSlashMark(ctx.out(), cx, cy);
        const float along = i == 0 ? 0.25f : 0.75f;
        text(figure(Cx[i]), PL + along * (cx - PL), cy, 0, 16, drawing::AttrRow::FootingDimensions);
        dashed({{cx, PB}, {cx, cy}});
        markPen();
        for (float y : {PB, cy}) {
            DrawHorizontalMark(ctx.out(), cx, y);
            DrawSlashMark(ctx.out(), cx, y);
        }
        text(figure(Cy[i]), cx, PB + 0.25f * (cy - PB), 90, 14, drawing::AttrRow::FootingDimensions);
    }
}

void Combined::bars()
{
    const float PL = static_cast<float>(plan[3].x), PB = static_cast<float>(plan[3].y);
    const float PR = static_cast<float>(plan[2].x), PT = static_cast<float>(plan[1].y);
    const float cover = g.Settings.SteelCover, coverP = cover / scale;
    const float bend = FootingBendLength(g.Settings.AnchorLength[1], H, cover), bendP = bend / scale;
    const float foot = g.Settings.AnchorLength[0], footP = foot / scale;
    const float L1 = g.BarLengths[0], L2 = g.BarLengths[1];
    const float yb = PB + coverP, yt = PT - coverP;
    constexpr float HookLeg = 5, DotUnit = 0.05f;

    auto legged = [&](float x1, float y1, float dy, float length) {
        // A run with two legs: along X when dy is given (legs up or down), the points in drawing order.
        FootingBar b;
        b.points = {{x1, y1}, {x1, y1 + dy}, {x1 + (B - 2 * cover) / scale, y1 + dy}, {x1 + (B - 2 * cover) / scale, y1}};
        b.codes = {2, 3, 8, 10};
        b.values = {bend, length - 2 * bend, 0, 0};
        b.ends = {2, 3, 0, 0};
        return b;
    };
    auto upright = [&](float x1, float dx) {
        FootingBar b;
        b.points = {{x1, yb}, {x1 + dx, yb}, {x1 + dx, yt}, {x1, yt}};
        b.codes = {2, 3, 8, 10};
        b.values = {bend, L2 - 2 * bend, 0, 0};
        b.ends = {2, 3, 0, 0};
        return b;
    };
    auto sectionBar = [&](float startX, float levelY) {
        FootingBar b = BuildSectionBarShape(barShapeKind, startX, levelY, cover, bend, H, B, L1, scale);
        if (b.values.size() == 9) b.values[5] = L1 - 2 * HookLeg;   // the lower run carries the bar's length
        return b;
    };
    auto crossBar = [&]() {
        if (barShapeKind == 1) return upright(PR + bendP + 1.6f, bendP);
        FootingBar b;
        if (barShapeKind != 2 && barShapeKind != 3) return b;
        const float x3 = PR + 0.8f, x5 = x3 + (H - 2 * cover) / scale;
        const float f = HookLeg / scale, h = HookLeg / std::sqrt(2.0f) / scale;
        b.points = {{x3 + f + h, yb + h}, {x3 + f, yb}, {x3, yb}, {x3, yt}, {x5, yt}, {x5, yb}, {x3, yb}, {x3, yb + f},
                    {x3 + h, yb + f + h}};
        b.codes = {0, 0, 0, 0, 8, 5, 0, 4, 0};
        b.values = {0, 0, 0, 0, H - 2 * cover, L2 - 2 * HookLeg, 0, HookLeg, 0};
        b.ends = {0, 0, 0, 0, 4, 5, 0, 9, 0};
        return b;
    };

    // The sketches under and right of the plan, labelled; the bar between the columns only when there is one.
    if (g.BarCounts[2] > 0) {
        const float x = PL + Cx[0] / scale, y = PB - 2.0f - coverP;
        FootingBar b;
        b.points = {{x, y}, {x + (Cx[1] - Cx[0]) / scale, y}};
        b.codes = {3, 8};
        b.values = {g.BarLengths[2], 0};
        b.ends = {2, 0};
        drawBar(b, 1, setLabel(2), false);
    }
    if (barShapeKind == 1) {
        drawBar(legged(PL + coverP, PB - 3.0f - coverP - bendP, bendP, L1), 1, setLabel(0), false);
        drawBar(upright(PR + bendP + 1.28f, -bendP), 2, setLabel(1), false);
    }
    drawBar(sectionBar(PL, PB - 4.5f), 1, setLabel(0), false);
    drawBar(crossBar(), 2, setLabel(1), false);

    // The main bars in the section, without labels.
    if (barShapeKind == 1) drawBar(legged(SX(2) + coverP, SY(2) - coverP - bendP, bendP, L1), 1, setLabel(0), true);
    drawBar(sectionBar(SX(1), barShapeKind == 1 ? SY(1) + coverP + bendP : SY(2) - coverP), 1, setLabel(0), true);

    // The cross bars cut by the section, every one of them.
    {
        const float spacing = g.BarSpacings[1] != 0 ? g.BarSpacings[1] / scale : std::fabs(SX(11) - SX(1)) - 2 * coverP;
        auto row = [&](int n, float y) {
            ctx.pen = 7;
            ctx.lineType = 0;
            SyncPlotState(ctx);
            for (const drawing::PointW& p : FootingBarDotRow(SX(1), SX(11), coverP, spacing, n, y))
                DrawCircleOnDevice(ctx, 0, 7, 0, static_cast<float>(p.x), static_cast<float>(p.y), 1.5f * DotUnit, 0.1f, 1);
            TellDotsNotDrawn(ctx, n, FootingBarDotRoom(SX(1), SX(11), coverP), SX(11), y);
        };
        // A row holds the bars of one layer as the design stored them: legged bars lie in two layers, one a
        // row; a closed loop crosses the section twice. A count designed for the other shape is told under the
        // title, its layer drawn as designed.
        const float top = SY(2) - coverP - 2 * DotUnit, bottom = SY(1) + coverP + 2 * DotUnit;
        const int n = designedPerLayer(2);
        if (barShapeKind == 1 || barShapeKind == 2) {
            row(n, barShapeKind == 1 ? top : bottom);
            row(n, barShapeKind == 1 ? bottom : top);
            const int drawnLayers = barShapeKind == 1 ? 2 : 1;
            if (foundations::DesignedBarLayers(g, 2) != drawnLayers && g.BarCounts[1] > 0)
                PlaceDetailText(ctx, platform::Trim(shell::PromptLine("GNRL", 1541)) + " " + platform::IntText(n),
                                rightToLeft ? X0 + 1 : X0 - 1, a.originY - 1.3f, 0, 1, drawing::AttrRow::FootingDimensions);
        }
    }

    // Starter bars: the left ones as they stand, the right ones and the two sketches as bars.
    lineRow(drawing::AttrRow::FootingBars);
    for (float face : {SX(3), SX(7)}) {
        const float x = face + coverP, y = SY(1) + coverP + DotUnit;
        line({{x + footP, y}, {x, y}, {x, y + DFp + udlP}});
    }
    auto starter = [&](std::size_t i, float startX, bool noLabels) {
        const FootingColumn& c = col[i];
        // Each column's starters as its neck group designed them.
        const StarterFigures f = StarterBarFigures(c, DrawnNeckHeight(c, DF), foot);
        FootingBar b;
        const drawing::PointW corner{startX, SY(1) + coverP + DotUnit};
        b.points = {{corner.x - f.foot / scale, corner.y}, corner, {corner.x, corner.y + f.upright / scale}};
        b.codes = {2, 3, 8};
        b.values = {f.foot, f.upright, 0};
        b.ends = {2, 3, 0};
        FootingBarLabel l;
        l.count = platform::CIntClamped(platform::RoundHalfEven(c.neckBarCount));
        l.diameter = c.neckBarDiameter;
        l.length = c.neckBarLength;
        l.mark = c.neckBarMark;
        l.yield = g.Settings.SteelFy[0];
        drawBar(b, 2, l, noLabels || c.link == 0);
    };
    starter(0, SX(6) - coverP, true);
    starter(1, SX(10) - coverP, true);
    starter(0, SX(11) + 2.0f, false);
    starter(1, SX(11) + 4.0f, false);

    // Two ties in each stub, 20 and 40 cm above the footing's top plus the cover.
    for (auto faces : {std::array<float, 2>{SX(3), SX(6)}, std::array<float, 2>{SX(7), SX(10)}}) {
        lineRow(drawing::AttrRow::FootingBars);
        float y = SY(3) + coverP;
        for (int k = 0; k < 2; ++k) {
            y += 20 / scale;
            line({{faces[0] + coverP, y}, {faces[1] - coverP, y}});
        }
    }
}

} // namespace

void PlaceFootingColumns(DetailContext& ctx, SectionArgs& a, const foundations::FootingGroupRecord& g,
                         const std::array<FootingColumn, 2>& columns, int barShapeKind, float planLeft,
                         float planBottom)
{
    const float s = a.scale;
    for (int i = 0; i < 2; ++i) {
        const FootingColumn& c = columns[static_cast<std::size_t>(i)];
        const float cx = i == 0 ? g.Cx1 : g.Cx2, cy = i == 0 ? g.Cy1 : g.Cy2;
        const float left = planLeft + cx / s - 0.5f * c.widthX / s;
        const float top = planBottom + cy / s + 0.5f * c.widthY / s;
        float dx = 0;
        if (barShapeKind == 1) dx = g.FootingB / s - cx / s + g.FootingH / s + 2.4f;
        if (barShapeKind == 2) dx = g.FootingB / s - cx / s + g.FootingH / s + 1.8f;
        float dy = 0;
        if (i == 1) dy = g.FootingA / s * 0.5f + (c.shape == 2 ? 0.5f * c.widthY / s : 0.0f);
        if (c.link == 0) {
            DrawUnlinkedColumnOutline(ctx, g, i + 1, left, top, s, i == 1);
            continue;
        }
        DrawFootingColumn(ctx, a, c.link, left, top, a.cutPosition, dx, dy);
    }
}

void DrawCombinedFootingSection(const DetailContext& ctx, const FootingFile& file, SectionArgs& args)
{
    Combined c(ctx, file, args);
    // A link that names no neck group draws nothing: it is not read as an empty group.
    for (int i = 0; i < 2; ++i)
        if (ReadFootingColumn(ctx.draw.project.folder, c.g, i + 1, c.col[static_cast<std::size_t>(i)]) ==
            FootingColumnStatus::NotInFile)
            return;
    c.setUp();
    c.title();
    c.sectionView();
    c.planView();
    c.bars();
    PlaceFootingColumns(c.ctx, args, c.g, c.col, c.barShapeKind, static_cast<float>(c.plan[3].x),
                        static_cast<float>(c.plan[3].y));
}

} // namespace details
