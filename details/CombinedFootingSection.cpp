// The detail of a combined footing under two columns: title and scale, the section along the column line with
// both stubs, the blinding, three ground stretches and the dimension chains, the plan with the four column
// position dimensions, and both columns in the plan (a linked neck group through the column sections, an
// unlinked column as its outline).
#include "details/FootingSection.h"

#include "BASEDLL/Formatting.h"
#include "details/DetailText.h"
#include "details/DevicePrimitives.h"
#include "drawing/DrawingGlobals.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "plot/PlotSheet.h"
#include "state/Project.h"
#include "state/Settings.h"
#include "structure/FootingSettings.h"

#include <array>
#include <cmath>

namespace details {

namespace {

using Points = std::vector<drw::PointW>;

float Cell(int16_t row, int column)
{
    if (row < 1 || row > 50) return 0;
    return DrawAttributeTable[row][column];
}

struct Combined {
    Combined(const FootingFile& f, SectionArgs& args) : file(f), a(args), g(CurrentFootingGroup), ctx(DetailContext::Current())
    {}

    const FootingFile& file;
    SectionArgs& a;
    const foundations::FootingGroupRecord g;
    DetailContext ctx;
    std::array<FootingColumn, 2> col;

    float scale = 20;
    std::string mask;
    int16_t savedSlot = 1;
    bool rightToLeft = false;
    int barShapeKind = 1;
    float X0 = 0, Y0 = 0, udlP = 0;
    float DF = 0, H = 0, A = 0, B = 0, d = 0;
    std::array<float, 2> Cx{}, Cy{}, wx{}, wy{};   // cm
    float DFp = 0, Hp = 0, Ap = 0, Bp = 0, dp = 0;
    Points section, blinding, plan;
    float groundY = 0;

    float SX(int i) const { return static_cast<float>(section[static_cast<std::size_t>(i - 1)].x); }
    float SY(int i) const { return static_cast<float>(section[static_cast<std::size_t>(i - 1)].y); }
    float BX(int i) const { return static_cast<float>(blinding[static_cast<std::size_t>(i - 1)].x); }
    float BY(int i) const { return static_cast<float>(blinding[static_cast<std::size_t>(i - 1)].y); }

    void lineRow(int16_t row) { SelectLineAttributes(ctx, row); }
    void line(const Points& pts) { DrawPolylineOnDevice(pts, ctx.drawMode, ctx.pen, ctx.lineType, ctx.lineWidth); }
    void sendPen()
    {
        SyncPlotState(ctx);
        if (ctx.target == 2)
            if (plt::PlotDevice* dev = plt::ActivePlotDevice()) dev->SetPenAndLineType(ctx.lineType, ctx.pen, ctx.lineWidth);
    }
    void markPen()
    {
        SelectLineAttributes(ctx, 40);
        ctx.lineType = 0;
        sendPen();
    }
    void text(const std::string& s, float x, float y, float angle, int16_t code, int16_t row)
    {
        PlaceDetailText(ctx, s, x, y, angle, code, row);
    }
    std::string figure(float v) const
    {
        std::string out;
        qezbase::AppendNumberByMask(out, v, mask);
        return out;
    }

    void setUp();
    void title();
    void sectionView();
    void planView();
    void placeColumns();
};

void Combined::setUp()
{
    scale = a.scale;
    a.cutPosition = 0;
    X0 = a.originX + 2;
    Y0 = a.originY - 2.5f;
    mask = state::Project.UnitSystem == 1 ? "####" : "###";
    savedSlot = a.fontSlot;
    ctx.fontSlot = 1;
    rightToLeft = state::Settings.NonEnglishLanguage == 1 || savedSlot == 2;
    barShapeKind = structure::UsedBarShape(g.Settings, file.kind);
    // One development length for the drawing: the last column read.
    udlP = col[1].upperDevLength / scale;
    DF = g.FootingDF;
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

void Combined::title()
{
    const std::string label = rt::Trim(a.label);
    const float x = rightToLeft ? X0 + 1 : X0 - 1, y = a.originY - 0.6f;
    lineRow(41);
    const float end = x + static_cast<float>(label.size()) * Cell(41, 8);
    line({{x, y - 0.2f}, {end, y - 0.2f}});
    ctx.fontSlot = savedSlot;
    text(label, x, y, 0, 1, 41);
    text("1:" + rt::NumText(scale), rightToLeft ? X0 - 1 : end + 1, y, 0, 1, 41);
    ctx.fontSlot = 1;
}

void Combined::sectionView()
{
    lineRow(40);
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
        lineRow(40);
        line({{st.from, groundY}, {st.to, groundY}});
        markPen();
        const int n = static_cast<int>(rt::RoundHalfEven((st.to - st.from) / 0.2));
        if (st.markAtStart)
            for (int k = 1; k <= n; ++k) DrawVeeMark(st.from + 0.2f * (k - 1), groundY);
        else
            for (int k = 1; k <= n - 1; ++k) DrawVeeMark(st.from + 0.2f * k, groundY);
    }

    if (d > 0) {
        lineRow(40);
        const int n = static_cast<int>(rt::RoundHalfEven(std::fabs(BX(2) - BX(1)) / 0.4));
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
        lineRow(44);
        line(ticks);
        markPen();
        for (float x : xs) {
            DrawSlashMark(x, y);
            DrawVerticalMark(x, y);
        }
        auto at = [&](int i) { return (xs[static_cast<std::size_t>(i - 1)] + xs[static_cast<std::size_t>(i)]) / 2; };
        if (d > 0) {
            text(figure(d), at(1), y, 0, 14, 44);
            text(figure(d), at(7), y, 0, 14, 44);
        }
        const float left = Cx[0] - wx[0] / 2, between = (Cx[1] - wx[1] / 2) - (wx[0] / 2 + Cx[0]),
                    right = B - (wx[1] / 2 + Cx[1]);
        if (left > 0) text(figure(left), at(2), y, 0, 14, 44);
        text(figure(wx[0]), at(3), y, 0, 14, 44);
        if (between > 0) text(figure(between), at(4), y, 0, 14, 44);
        text(figure(wx[1]), at(5), y, 0, 14, 44);
        if (right > 0) text(figure(right), at(6), y, 0, 14, 44);
    }
    {
        const float x = BX(4) - 0.8f;
        const std::array<float, 4> ys{BY(4), BY(1), SY(2), groundY};
        Points ticks;
        for (float y : ys) ticks.push_back({x, y});
        lineRow(44);
        line(ticks);
        markPen();
        for (float y : ys) {
            DrawHorizontalMark(x, y);
            DrawBackslashMark(x, y);
        }
        if (d > 0) text(figure(d), x, (ys[0] + ys[1]) / 2, 90, 14, 44);
        text(figure(H), x, (ys[1] + ys[2]) / 2, 90, 14, 44);
        text(figure(DF), x, (ys[2] + ys[3]) / 2, 90, 14, 44);
    }
}

void Combined::planView()
{
    const float PL = SX(1), PR = PL + Bp, PT = SY(1) - 2.5f, PB = PT - Ap;
    plan = {{PL, PT}, {PR, PT}, {PR, PB}, {PL, PB}, {PL, PT}};
    lineRow(44);
    line(plan);
    lineRow(44);
    line({{PL - dp, PT + dp}, {PR + dp, PT + dp}, {PR + dp, PB - dp}, {PL - dp, PB - dp}, {PL - dp, PT + dp}});

    const float ly = PB - 1.0f;
    line({{PL, ly}, {PR, ly}});
    markPen();
    for (float x : {PL, PR}) {
        DrawVerticalMark(x, ly);
        DrawSlashMark(x, ly);
    }
    text(figure(B), (PL + PR) / 2, ly, 0, 14, 44);

    // A left of the plan, in the pen the figure B left.
    const float lx = BX(4) - 0.8f;
    ctx.lineWidth = ctx.penWidth;
    sendPen();
    line({{lx, PB}, {lx, PT}});
    markPen();
    for (float y : {PB, PT}) {
        DrawHorizontalMark(lx, y);
        DrawSlashMark(lx, y);
    }
    text(figure(A), lx, (PB + PT) / 2, 90, 14, 44);

    auto dashed = [&](const Points& pts) {
        ctx.lineType = ctx.target == 2 ? plt::PlotDevice::MapHpglLineType(3) : int16_t{3};
        ctx.lineWidth = 0.1f;
        sendPen();
        line(pts);
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const float cx = PL + Cx[i] / scale, cy = PB + Cy[i] / scale;
        dashed({{PL, cy}, {cx, cy}});
        markPen();
        DrawVerticalMark(PL, cy);
        DrawSlashMark(PL, cy);
        DrawSlashMark(cx, cy);
        const float along = i == 0 ? 0.25f : 0.75f;
        text(figure(Cx[i]), PL + along * (cx - PL), cy, 0, 16, 44);
        dashed({{cx, PB}, {cx, cy}});
        markPen();
        for (float y : {PB, cy}) {
            DrawHorizontalMark(cx, y);
            DrawSlashMark(cx, y);
        }
        text(figure(Cy[i]), cx, PB + 0.25f * (cy - PB), 90, 14, 44);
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
        SectionArgs n;
        n.originX = left;
        n.originY = top;
        n.slabName = a.slabName;
        n.index = c.link;
        n.label = a.label;
        n.cutPosition = a.cutPosition;
        n.scale = a.scale;
        n.fontSlot = a.fontSlot;
        // The column measures itself; neither its box nor its switching extents off is the footing's.
        struct Keep {
            Extents box = DrawnExtents;
            int16_t recording = RecordExtents;
            ~Keep()
            {
                DrawnExtents = box;
                RecordExtents = recording;
            }
        } keep;
        if (const FootingColumnDrawerFn& draw = FootingColumnDrawer()) draw(n, 1, dx, dy);
    }
}

void DrawCombinedFootingSection(const FootingFile& file, SectionArgs& args)
{
    Combined c(file, args);
    // A link that names no neck group draws nothing: it is not read as an empty group.
    for (int i = 0; i < 2; ++i)
        if (ReadFootingColumn(state::Project.Path, c.g, i + 1, c.col[static_cast<std::size_t>(i)]) ==
            FootingColumnStatus::NotInFile)
            return;
    c.setUp();
    c.title();
    c.sectionView();
    c.planView();
    PlaceFootingColumns(c.ctx, args, c.g, c.col, c.barShapeKind, static_cast<float>(c.plan[3].x),
                        static_cast<float>(c.plan[3].y));
}

} // namespace details
