/*
 * Draws the cross-section of a slab's rib from the slab's stored values, with dimensions, mesh,
 * stirrup and bars, and hands the stirrup over for storing as a bar record. Both entry points
 * build a MainRib and must get true from read() before using its figures, since the later steps
 * work from the layout it leaves. Drawing goes through the struct's DetailContext, whose current
 * pen, line type and font slot carry over from one step to the next. One nine-point stirrup figure
 * serves the section, the separate detail and the stored record.
 */
#include "details/MainRibSection.h"

#include "BASEDLL/Formatting.h"
#include "beams/BarUtils.h"
#include "details/BeamSection.h"
#include "details/DetailContext.h"
#include "details/DetailText.h"
#include "details/DevicePrimitives.h"
#include "details/SectionBarFiles.h"
#include "drawing/AttributeRows.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/FontSlots.h"
#include "drawing/GraphicsServices.h"
#include "drawing/fonts/VectorText.h"
#include "sheets/records/SheetRecords.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "structure/ElementLists.h"

#include <algorithm>
#include <cmath>

namespace details {

using drawing::PointW;
using Points = std::vector<PointW>;

namespace {

// Divided by the square root of 2 this gives the hook's run and its drop, about 3.54 cm each.
constexpr double HookLength = 5.0;     // cm, at 45 degrees
// Keeps the two hooks of type 1 from starting at the same corner point.
constexpr double HookOffset = 0.5;     // cm
constexpr double LegLength = 10.0;     // cm, the outward legs of type 2
constexpr int MaxRowBars = 150;

// Points are numbered from 1 here, as in the bar records; a number outside the list gives a
// default point instead of reading past the end.
PointW At(const Points& p, int i)
{
    return i >= 1 && i <= static_cast<int>(p.size()) ? p[static_cast<std::size_t>(i - 1)] : PointW{};
}
float Fx(const PointW& p) { return static_cast<float>(p.x); }
float Fy(const PointW& p) { return static_cast<float>(p.y); }

} // namespace

// Types 1 and 2 both give nine points, with corners repeated to fill the count, so points 3, 4, 5
// and 6 are the top left, bottom left, bottom right and top right corners in either. The labels,
// the bar rows and stirrupBar() pick points by these numbers; adding or dropping one here shifts
// them all. Another type gives no points.
std::vector<PointW> MainRibStirrup(int type, double x, double y, double b, double coverL, double coverR,
                                   double coverT, double d, double h, double e, double leg)
{
    // y grows upward, and coverT moves the whole figure up while its height stays d: with y 0,
    // coverT 2.5 and d 25 the top is at 2.5 and the bottom at -22.5.
    const double xl = x + coverL, xr = x + b - coverR, yt = y + coverT, yd = yt - d;
    switch (type) {
    case 1:
        // Type 1 is closed across the top. Both ends turn inward at the top left corner, one
        // starting e below it and the other e to its right.
        return {{xl + h, yt - e - h}, {xl, yt - e}, {xl, yt}, {xl, yd}, {xr, yd},
                {xr, yt},             {xr, yt},     {xl + e, yt}, {xl + e + h, yt - h}};
    case 2:
        // Type 2 is open at the top, and a straight leg runs outward from each upper corner.
        return {{xl - leg, yt}, {xl, yt}, {xl, yt}, {xl, yd}, {xr, yd}, {xr, yt}, {xr, yt}, {xr, yt}, {xr + leg, yt}};
    default: return {};
    }
}

// Works in centimetres. For an inside of 10 by 25, type 1 sums 10 + 50 + 20 = 80 and type 2 sums
// 20 + 50 + 10 = 80, the open top counting the width only once; the sum then goes through
// RoundedUpValue.
float MainRibStirrupLength(int type, float bi, float hi)
{
    switch (type) {
    case 1: return beams::RoundedUpValue(2 * static_cast<float>(HookLength) + 2 * hi + 2 * bi);
    case 2: return beams::RoundedUpValue(2 * static_cast<float>(LegLength) + 2 * hi + bi);
    default: return 0;
    }
}

namespace {

// The state of one section while it is drawn or stored: slab values in real centimetres, the
// layout in sheet units (centimetres divided by s), and the context they are drawn in. Mixing the
// two units is the easiest mistake to make here.
struct MainRib {
    explicit MainRib(const drawing::DrawContext& draw) : ctx(DetailContext::On(draw)) {}
    DetailContext ctx;
    float s = 20;
    float H = 0, Hc = 0, w = 0, L = 0, b = 0;
    int16_t stirrupType = 0, nt = 0, nb = 0;
    float dt = 0, db = 0, ds = 0, ss = 0;
    int16_t meshCount = 0;
    float dm = 0, sx = 0, sy = 0;
    // These starting covers last only until read() replaces them with row 2 of the default cover
    // table.
    float c1 = 2.5f, c2 = 2.5f, c3 = 2.5f, c4 = 2.5f;
    std::string mainSign, stirrupSign, mask, shortMask;
    int16_t fy = 0, fys = 0;
    // Sheet units: Y0 is the slab's top, Yh the underside of the topping, Yb the rib's bottom, and
    // X0 and X1 the left and right edges.
    float X0 = 0, Y0 = 0, X1 = 0, Yb = 0, Yh = 0, d = 0;
    // The underside from left to right: down the rib's left face from Q2 to Q3, along its bottom
    // to Q4, up to Q5, then out to Q6 at the right edge.
    PointW Q2, Q3, Q4, Q5, Q6;
    Points ribStirrup;

    void lineRow(int16_t row) { SelectLineAttributes(ctx, row); }
    // Draws with whatever the context holds, so the row must have been selected by lineRow()
    // beforehand.
    void line(const Points& pts) { DrawPolylineOnDevice(ctx.out(), pts, ctx.drawMode, ctx.pen, ctx.lineType, ctx.lineWidth); }
    void text(const std::string& t, float x, float y, float angle, int16_t code, int16_t row)
    {
        PlaceDetailText(ctx, t, x, y, angle, code, row);
    }
    std::string dim(float v, bool small = false) const
    {
        std::string out;
        basedll::AppendNumberByMask(out, v, small ? shortMask : mask);
        return out;
    }
    // Leaves the context on the concrete row with line type 0, so the next dimension line has to
    // select its own row again. The type is set after the row so that the row's own type does not
    // replace it.
    void ticksRow26()
    {
        lineRow(drawing::AttrRow::SectionConcrete);
        ctx.lineType = 0;
        SyncPlotState(ctx);
    }
    Points stirrupAt(double x, double y) const
    {
        // The covers and hook sizes are scaled here, but d is passed as it is because read() has
        // already divided it by s.
        return MainRibStirrup(stirrupType, x, y, b / s, c1 / s, c2 / s, c3 / s, d,
                              HookLength / (std::sqrt(2.0) * s), HookOffset / s, LegLength / s);
    }

    // Reads the slab's values and lays the section out from (originX, originY); false for a slab that is not
    // there. Scale 0 becomes 20, written back.
    bool read(std::string& slab, float& scale, float originX, float originY);
    bool hasStirrup() const { return stirrupType == 1 || stirrupType == 2; }
    // The stirrup's inside width and height and its length, in cm.
    float insideWidth() const { return b - c1 - c2; }
    float insideHeight() const { return H - c4 - c3; }
    float stirrupLength() const { return MainRibStirrupLength(stirrupType, insideWidth(), insideHeight()); }
    // The stirrup in place, on the rib's left face.
    Points placedStirrup() const { return stirrupAt(Q2.x, Q2.y); }
    // Its sheet-drawn bar record: the points in place, and the legs' codes and lengths from the same figure in real
    // centimetres, so where the section sits on the sheet changes nothing.
    DrawnBar stirrupBar() const;
};

// On false the layout fields keep their initial values, so callers stop there. The scale is taken
// by reference: a drawing call thereby gets the 20 that replaces 0.
bool MainRib::read(std::string& slab, float& scale, float originX, float originY)
{
    structure::SlabRecord rec;
    if (!structure::ReadSlabRecord(slab, rec)) return false;
    {
        fy = rec.SteelStrengths[1];
        fys = rec.SteelStrengths[2];
        H = rec.Thickness;
        w = rec.FillingW;
        L = rec.FillingL;
        Hc = rec.CoverHc;
        b = rec.RibWidth;
        stirrupType = rec.RibStirrupType;
        nt = platform::CIntClamped(rec.TopBarCount);
        dt = rec.TopBarDiameter;
        nb = platform::CIntClamped(rec.BottomBarCount);
        db = rec.BottomBarDiameter;
        ds = rec.RibStirrupDiameter;
        ss = rec.RibStirrupSpacing;
        meshCount = rec.MeshCount;
        dm = rec.MeshDiameter;
        sx = rec.MeshSpacingX;
        sy = rec.MeshSpacingY;
        structure::CoverTable covers{};
        structure::ReadDefaultCovers(covers);
        c1 = covers[2][1];
        c2 = covers[2][2];
        c3 = covers[2][3];
        c4 = covers[2][4];
    }
    // Must come before the layout, which divides by the scale throughout.
    if (scale == 0) scale = 20;
    s = scale;
    // A slab without a w is laid out by its L instead.
    const float wb = w != 0 ? w : L;
    X0 = originX + 1.5f;
    Y0 = originY - 3.5f;
    // Two thirds of wb shows on each side of the rib. With wb 40, b 10 and scale 20 that is 1.333
    // + 0.5 + 1.333 = 3.167 across, which puts Q6 exactly on X1.
    X1 = X0 + (4.0f / 3.0f) * wb / s + b / s;
    Yb = Y0 - H / s;
    Yh = Y0 - Hc / s;
    // With H 30, Hc 5 and scale 20, d is 1.25, the height of the rib below the topping.
    d = (H - Hc) / s;
    Q2 = {X0 + (2.0f / 3.0f) * wb / s, Yh};
    Q3 = {Q2.x, Yb};
    Q4 = {Q3.x + b / s, Yb};
    Q5 = {Q4.x, Yh};
    Q6 = {Q5.x + (2.0f / 3.0f) * wb / s, Yh};
    return true;
}

// Only meaningful when hasStirrup() holds: the nine codes and values then match the nine points
// one for one.
DrawnBar MainRib::stirrupBar() const
{
    // Undivided centimetres from the origin: with b 10 and side covers of 2.5, points 4 and 5 lie
    // 5 apart, where the sheet figure at scale 20 has only 0.25.
    const Points real = MainRibStirrup(stirrupType, 0, 0, b, c1, c2, c3, H - Hc, HookLength / std::sqrt(2.0),
                                       HookOffset, LegLength);
    DrawnBar bar;
    bar.codes.assign(9, 0);
    bar.value1.assign(9, 0);
    bar.value2.assign(9, 0);
    for (const PointW& p : placedStirrup()) {
        bar.x.push_back(Fx(p));
        bar.y.push_back(Fy(p));
    }
    // Describes the segment from point i to point j in the entry of point i; value2 keeps the
    // number of the point where it ends. Entries not set stay 0.
    auto set = [&](int i, int16_t code, int j) {
        const PointW a = At(real, i), c = At(real, j);
        bar.codes[static_cast<std::size_t>(i - 1)] = code;
        bar.value1[static_cast<std::size_t>(i - 1)] = StirrupSegmentLength(a.x - c.x, a.y - c.y);
        bar.value2[static_cast<std::size_t>(i - 1)] = static_cast<float>(j);
    };
    if (stirrupType == 1) set(1, 3, 2);
    set(4, 5, 5);
    set(5, 8, 6);
    set(8, stirrupType == 1 ? 3 : 4, 9);
    return bar;
}

} // namespace

void DrawMainRipSection(const drawing::DrawContext& draw, MainRibCall& call)
{
    MainRib m(draw);
    // A reference, not a copy: what is set on ctx below is what m.line() and m.text() draw with.
    DetailContext& ctx = m.ctx;
    ctx.textPlaced = 0;
    MeasureScope measure(ctx);
    // When measuring, a section that cannot be drawn reports a size of 0 by 0; otherwise the
    // call's size is left alone.
    auto giveUp = [&] {
        if (ctx.measuring()) call.height = call.width = 0;
    };
    std::string slab = platform::Trim(call.slab);
    if (slab.empty()) return giveUp();

    // The slab's values; a slab that is not there draws nothing.
    if (!m.read(slab, call.scale, call.x, call.y)) return giveUp();
    m.mainSign = std::string(1, static_cast<char>(drawing::GetBarSymbolChar(m.fy)));
    m.stirrupSign = std::string(1, static_cast<char>(drawing::GetBarSymbolChar(m.fys)));
    ctx.scale = call.scale;
    // Written back into the call, like the scale, so the caller sees the slot that was used.
    if (call.fontSlot == 0) call.fontSlot = ctx.draw.fontSlot;
    // Everything but the title is written in slot 1; the title switches to the call's slot and
    // back.
    ctx.fontSlot = 1;
    const bool rightToLeft = ctx.draw.project.nonEnglishLanguage == 1 || drawing::fonts::SlotRunsRightToLeft(call.fontSlot);
    m.mask = ctx.draw.project.unitSystem == 1 ? "###" : "###.#";
    m.shortMask = ctx.draw.project.unitSystem == 1 ? "##" : "##.#";

    const float s = m.s;
    const float X0 = m.X0, Y0 = m.Y0, X1 = m.X1, Yb = m.Yb, Yh = m.Yh, d = m.d;
    const PointW Q1{X0, Yh};
    const PointW Q2 = m.Q2, Q3 = m.Q3, Q4 = m.Q4, Q5 = m.Q5, Q6 = m.Q6;

    // Title and scale.
    {
        const std::string t = platform::Trim(call.label);
        // Right-to-left text swaps the places of title and scale: the title starts right of X0 and
        // the scale goes to its left.
        const float x = rightToLeft ? X0 + 1 : X0 - 1, y = call.y - 1;
        ctx.textAngle = 0;
        m.lineRow(drawing::AttrRow::SectionTitle);
        // The underline's length is an estimate, the row's column 8 times the number of bytes in
        // the title, and the scale text is placed from the same end.
        const float end = x + ctx.cell(drawing::AttrRow::SectionTitle, 8) * static_cast<float>(t.size());
        m.line({{x, y - 0.2f}, {end, y - 0.2f}});
        ctx.fontSlot = call.fontSlot;
        m.text(t, x, y, 0, 1, 27);
        ctx.fontSlot = 1;
        m.text("1:" + PlainNumber(s), rightToLeft ? X0 - 1 : end + 1, y, 0, 1, 27);
    }

    // Outline.
    m.lineRow(drawing::AttrRow::SectionConcrete);
    m.line({{X0, Y0}, {X1, Y0}});
    m.line({Q1, Q2, Q3, Q4, Q5, Q6});
    m.line({{X0, Yb}, Q3});
    // On each side of the rib two slanted lines cross between the edge and the rib's corners,
    // starting a third of d from the top and from the bottom; the right side mirrors the left.
    m.line({{X0, Yh - d / 3}, Q3});
    m.line({{X0, Yb + d / 3}, Q2});
    m.line({Q5, {X1, Yb + d / 3}});
    m.line({Q4, {X1, Yh - d / 3}});
    m.line({Q4, {X1, Yb}});
    m.lineRow(drawing::AttrRow::SectionConcrete);
    DrawBreakMark(ctx.out(), X0, Y0, Yb, ctx.pen);
    DrawBreakMark(ctx.out(), X1, Y0, Yb, ctx.pen);

    // Dimensions.
    {
        const float yw = Yb - 2;
        m.lineRow(drawing::AttrRow::SectionDimensions);
        m.line({{Fx(Q3), yw}, {Fx(Q4), yw}});
        m.ticksRow26();
        for (float x : {Fx(Q3), Fx(Q4)}) {
            DrawSlashMark(ctx.out(), x, yw);
            DrawVerticalMark(ctx.out(), x, yw);
        }
        m.text(m.dim(m.b), (Fx(Q3) + Fx(Q4)) / 2, yw, 0, 14, 30);
        const float xc = X1 + 1;
        m.lineRow(drawing::AttrRow::SectionDimensions);
        m.line({{xc, Y0}, {xc, Yh}, {xc, Yb}});
        m.ticksRow26();
        for (float y : {Y0, Yh, Yb}) {
            DrawHorizontalMark(ctx.out(), xc, y);
            DrawBackslashMark(ctx.out(), xc, y);
        }
        m.text(m.dim(m.Hc), xc, (Y0 + Yh) / 2, 90, 14, 30);
        m.text(m.dim(m.H - m.Hc), xc, (Yh + Yb) / 2, 90, 14, 30);
        const float xo = X1 + 1.75f;
        m.lineRow(drawing::AttrRow::SectionDimensions);
        m.line({{xo, Y0}, {xo, Yb}});
        m.ticksRow26();
        for (float y : {Y0, Yb}) {
            DrawHorizontalMark(ctx.out(), xo, y);
            DrawBackslashMark(ctx.out(), xo, y);
        }
        m.text(m.dim(m.H), xo, (Y0 + Yb) / 2, 90, 14, 30);
    }

    // Mesh.
    {
        // The mesh lies c4 above the topping's underside, plus a fixed 0.05 on the sheet that does
        // not change with the scale.
        const float ym = Yh + m.c4 / s + 0.05f;
        m.lineRow(drawing::AttrRow::SectionStirrups);
        m.line({{X0, ym}, {X1, ym}});
        m.lineRow(drawing::AttrRow::SectionBarLabels);
        // Two wires are shown end-on, half a real centimetre outside each rib face, and both
        // leaders meet above the left face where the label starts.
        const float left = Fx(Q2) - 0.5f / s, right = Fx(Q5) + 0.5f / s;
        DrawCircleOnDevice(ctx, 0, 7, 0, right, ym + 0.05f, 0.0125f, 0.1f, 1);
        DrawCircleOnDevice(ctx, 0, 7, 0, left, ym + 0.05f, 0.0125f, 0.1f, 1);
        m.lineRow(drawing::AttrRow::SectionBarLabels);
        const PointW top{Fx(Q2), Y0 + 1};
        m.line({{left, ym + 0.0625f}, top});
        m.line({{right, ym + 0.0625f}, top});
        const std::string label = "#" + PlainNumber(m.dm) + "@" + PlainNumber(m.sx) + "/" + PlainNumber(m.sy);
        if (call.meshMark != 0) {
            DrawMarkedLabel(ctx, Fx(Q2), Y0 + 1, 11, label, call.meshMark, drawing::AttrRow::SectionBarLabels);
        } else {
            // No quantity row (a mesh that counts no steel has none), so no mark: the label alone.
            SelectTextAttributes(ctx, drawing::AttrRow::SectionBarLabels);
            m.text(label, Fx(Q2) + 0.3f, Y0 + 1, 0, 11, drawing::AttrRow::SectionBarLabels);
        }
    }

    // The stirrup: only for a slab with rib data of a known type.
    if (m.hasStirrup()) {
        const float bi = m.insideWidth(), hi = m.insideHeight();
        const float length = m.stirrupLength();
        // Kept in the struct because the bar rows further down take their corners from it.
        m.ribStirrup = m.placedStirrup();
        m.lineRow(drawing::AttrRow::SectionStirrups);
        m.line(m.ribStirrup);
        // The detail, right of and below the section.
        const Points detail = m.stirrupAt(X1, Yb - 3);
        m.lineRow(drawing::AttrRow::SectionStirrups);
        m.line(detail);
        const PointW p1 = At(detail, 1), p3 = At(detail, 3), p4 = At(detail, 4), p5 = At(detail, 5),
                     p8 = At(detail, 8);
        // Only the outward legs get a length of their own; the hooks of type 1 are drawn without
        // one.
        if (m.stirrupType == 2) {
            m.text(m.dim(static_cast<float>(LegLength), true), Fx(p1), Fy(p1), 0, 14, 30);
            m.text(m.dim(static_cast<float>(LegLength), true), Fx(p8), Fy(p8), 0, 11, 30);
        }
        m.text(m.dim(hi), Fx(p3), (Fy(p3) + Fy(p4)) / 2, 90, 14, 30);
        m.text(m.dim(bi), (Fx(p4) + Fx(p5)) / 2, Fy(p4), 0, 16, 30);
        const std::string label = m.stirrupSign + PlainNumber(m.ds) + "@" + SpacingText(m.ss) +
                                  " L=" + PlainNumber(length);
        DrawMarkedLabel(ctx, Fx(p5) + 0.5f, Fy(p5) + 0.2f, 1, label, call.stirrupMark, drawing::AttrRow::SectionStirrupLabels);

        // Top and bottom bars inside the stirrup.
        struct Row {
            int16_t count;
            float diameter;
            int32_t mark;
            int first, second;
            float dy;
            PointW anchor;
        };
        // The top row's label stands left of the rib, above the bottom row; the bottom row's below and right.
        // So the top row's leaders stay above the bottom bars and the bottom row's below them: none cross.
        const float topY = static_cast<float>(At(m.ribStirrup, 3).y) - 0.1f;
        // Each row sits 0.1 inside the stirrup, the top one below its upper corners and the bottom
        // one above its lower corners.
        const float bottomY = static_cast<float>(At(m.ribStirrup, 4).y) + 0.1f;
        // first and second are the stirrup corners a row spans: 3 and 6 along the top, 4 and 5
        // along the bottom.
        const Row rows[] = {{m.nt, m.dt, call.topBarMark, 3, 6, -0.1f, {Fx(Q3) - 1.2f, (topY + bottomY) / 2}},
                            {m.nb, m.db, call.bottomBarMark, 4, 5, 0.1f, {Fx(Q4) + 0.7f, Yb - 0.7f}}};
        for (const Row& r : rows) {
            // Limits only the circles and leaders: a count of 200 draws 150 bars, while the label
            // still says 200.
            const int n = std::min<int>(r.count, MaxRowBars);
            if (n <= 0) continue;
            const PointW e1 = At(m.ribStirrup, r.first), e2 = At(m.ribStirrup, r.second);
            const double span = std::fabs(e2.x - e1.x);
            // A single bar has no gap to divide by, so the division by n - 1 is avoided.
            const double step = n > 1 ? span / (n - 1) : span;
            Points pts;
            for (int i = 1; i <= n; ++i) {
                double x = e1.x + (i - 1) * step;
                // The end bars move in from the stirrup's legs and the others keep their even
                // places: three bars over a span of 1.0 stand at 0.1, 0.5 and 0.9.
                if (i == 1) x += 0.1;
                if (i == n) x -= 0.1;
                pts.push_back({x, e1.y + r.dy});
            }
            for (const PointW& p : pts) DrawCircleOnDevice(ctx, 0, 7, 0, Fx(p), Fy(p) + 0.05f, 0.05f, 0.1f, 1);
            m.lineRow(drawing::AttrRow::SectionBarLabels);
            for (const PointW& p : pts) m.line({p, r.anchor});
            DrawMarkedLabel(ctx, Fx(r.anchor), Fy(r.anchor), 13,
                            PlainNumber(r.count) + m.mainSign + PlainNumber(r.diameter), r.mark,
                            drawing::AttrRow::SectionBarLabels);
        }
    }
    // Outside a measuring pass the call's height and width are not touched.
    if (ctx.measuring()) measure.measuredSize(2.5f, call.height, call.width);
}

// True also when there is nothing to store, as for an empty name, a slab that cannot be read or a
// stirrup of another type; false comes only from the saving itself.
bool StoreMainRibSectionBars(const MainRibCall& call)
{
    // The section laid out as its drawing lays it out, on no surface: nothing is drawn.
    MainRib m{drawing::DrawContext{}};
    std::string slab = platform::Trim(call.slab);
    // A local copy, since read() may replace a 0 scale and the call is const here.
    float scale = call.scale;
    if (slab.empty() || !m.read(slab, scale, call.x, call.y) || !m.hasStirrup()) return true;
    int16_t record = 1;
    // The folder comes from the blank context's project. The points are laid out from the call's
    // own position, so the record matches the stirrup as drawn.
    return SaveMainRipSectionBars(m.ctx.draw.project.folder, slab, record, m.stirrupType, m.stirrupLength(),
                                  static_cast<int16_t>(platform::CIntClamped(call.stirrupMark)), m.stirrupBar());
}

} // namespace details
