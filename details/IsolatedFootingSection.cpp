// The detail of an isolated footing: title and scale, the section along X with the neck, blinding, ground and
// dimension chains, the plan with the column's position, the bar shapes, the section's bars and dots, the
// starter bars, two neck ties and the column in the plan.
#include "details/FootingSection.h"
#include "details/FootingDrawer.h"

#include "BASEDLL/BaseCls.h"
#include "BASEDLL/Formatting.h"
#include "columns/ColumnDesign.h"
#include "columns/ColumnFiles.h"
#include "columns/ColumnGroupRecord.h"
#include "details/DetailText.h"
#include "details/DevicePrimitives.h"
#include "details/UnreadableDetail.h"
#include "drawing/AttributeRows.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/GraphicsServices.h"
#include "drawing/fonts/VectorText.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "shell/Prompts.h"
#include "state/Program.h"
#include "structure/ColumnSettings.h"
#include "structure/FootingSettings.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace details {

namespace {

using Points = std::vector<drawing::PointW>;
// The dot's measure on paper: a section bar's dot has a radius of 1.5 units (0.075) and so a width
// of 3 units (0.15). Dot rows, their room and the starter bars' offset are all reckoned in it, so
// a change here moves them together.
constexpr float BarDotUnit = 0.05f;

// One helper shared by the whole file, created on the first call and kept until the program ends.
basedll::BaseCls& Geometry()
{
    static std::unique_ptr<basedll::BaseCls> base = basedll::CreateBaseCls();
    return *base;
}

drawing::PointW Mid(const drawing::PointW& p, const drawing::PointW& q) { return {(p.x + q.x) / 2, (p.y + q.y) / 2}; }

// A plotter's pen, line type and row follow the context: marks and circles draw with them and the DXF layer is
// the row's. With sendLine the plotter is also commanded the pen with the line type as it stands.
void SyncPlot(const DetailContext& ctx, bool sendLine)
{
    ctx.out().setPlotterState(ctx.pen, ctx.lineType, ctx.row);
    if (sendLine) ctx.out().commandPen(ctx.lineType, ctx.pen, ctx.lineWidth);
}

// Takes everything but the points from the context, so the row's attributes must be selected, or
// pen, type and width set, before the call.
void Line(const DetailContext& ctx, const Points& pts)
{
    DrawPolylineOnDevice(ctx.out(), pts, ctx.drawMode, ctx.pen, ctx.lineType, ctx.lineWidth);
}

// Where the figure of a segment stands, by its label code: bar 1 lies along X, bar 2 upright. False: no figure.
bool SegmentFigure(int code, int view, bool endCodes, int farCode, const drawing::PointW& p, const drawing::PointW& q,
                   drawing::PointW& at, float& angle, int16_t& origin)
{
    // The two views swap the angles of most codes, because the same run lies along X in one bar
    // and upright in the other.
    const bool bar1 = view == 1;
    // The figure stands at the middle of the segment unless the code moves it; code 1 puts it on
    // the segment's first point.
    at = Mid(p, q);
    switch (code) {
    case 1:
        at = p;
        angle = bar1 ? 90 : 0;
        origin = 14;
        return true;
    case 2:
        angle = bar1 ? 90 : 0;
        origin = bar1 ? 14 : 16;
        return true;
    case 3:
    case 23:
        // A run that ends at a bend (code 8) is named only on a bar whose ends are marked.
        if (farCode == 8 && !endCodes) return false;
        angle = bar1 ? 0 : 90;
        origin = farCode == 8 ? 16 : 14;
        return true;
    case 4:
    case 6: {
        float a = 0;
        // A slanted run takes its angle from its two end points, so code 4 or 6 suits a hook tail
        // in either view.
        Geometry().CalcAngleForHatchig(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(q.x),
                                       static_cast<float>(q.y), 3.14159265358979, a);
        angle = a;
        origin = 14;
        return true;
    }
    case 5:
        angle = bar1 ? 0 : 90;
        origin = 16;
        return true;
    case 7:
        angle = 0;
        origin = 14;
        return true;
    case 8:
    case 28:
        angle = bar1 ? 90 : 0;
        origin = bar1 ? 16 : 14;
        return true;
    case 13:
    case 111:
    case 112:
        angle = 0;
        origin = 16;
        return true;
    // Codes 0 and 10 come here, which is how bar shapes keep corners and free ends without a
    // figure.
    default: return false;
    }
}

// One isolated footing drawn from the group its file was read for.
struct Iso {
    // The file and the arguments are held by reference and must outlive the drawing. The group and
    // the context are copied, so the pen, line type and font slot set here do not change the
    // caller's context.
    Iso(const DetailContext& c, const FootingFile& f, SectionArgs& args)
        : file(f), a(args), g(f.group), ctx(c)
    {}

    const FootingFile& file;
    SectionArgs& a;
    const foundations::FootingGroupRecord g;
    DetailContext ctx;
    FootingColumn col;

    // Lengths divided by the scale become paper units: at 1:20 a length of 200 is drawn 10 long.
    // The members ending in p or P hold such paper values, and their namesakes hold the real ones
    // that are printed as figures.
    float scale = 20;
    std::string lengthMask, barMask;
    int16_t mainYield = 0;
    int barShapeKind = 1;
    float cover = 0, coverP = 0, bend = 0, bendP = 0, udl = 0, udlP = 0, sfl = 0, sflP = 0;
    float DF = 0, H = 0, A = 0, B = 0, d = 0, Cx = 0, Cy = 0;
    float DFp = 0, Hp = 0, Ap = 0, Bp = 0, dp = 0, Cxp = 0, Cyp = 0, cwxP = 0, cwyP = 0;
    float footX = 0, footY = 0, titleX = 0, titleY = 0, titleEnd = 0;
    bool rightToLeft = false;
    int16_t savedSlot = 1;
    // Both stay empty until setUp fills them.
    Points section, blinding;   // 9 and 5 points
    float PL = 0, PR = 0, PT = 0, PB = 0;   // the plan's edges
    // Where the next bar starts and at what level. Each caller sets the pair just before building
    // a shape, so they hold the place of the last bar and not a fixed property of the footing.
    float barStartX = 0, barLevelY = 0;
    // Both flags steer drawFootingBar: the first suppresses figures and label, the second takes
    // the label from the neck's bars instead of the group's.
    bool noBarLabels = false, starterBarMode = false;
    FootingBar bar1, bar2;

    // Corners are counted from 1 here and from 0 in the vector, so X(3) reads section[2], the
    // neck's left face. The index is not checked, and setUp must have run.
    float X(int i) const { return static_cast<float>(section[static_cast<std::size_t>(i - 1)].x); }
    float Y(int i) const { return static_cast<float>(section[static_cast<std::size_t>(i - 1)].y); }

    void lineRow(int16_t row) { SelectLineAttributes(ctx, row); }
    void line(const Points& pts) { Line(ctx, pts); }
    // Marks take row 40's pen, solid.
    void markPen()
    {
        SelectLineAttributes(ctx, drawing::AttrRow::FootingConcrete);
        ctx.lineType = 0;
        SyncPlot(ctx, true);
    }
    void text(const std::string& s, float x, float y, float angle, int16_t code, int16_t row)
    {
        // Each placed text sets rightToLeft again from the project's language alone, dropping what
        // the font slot had added. That is why title() adds the slot's direction back before it
        // places the scale.
        PlaceDetailText(ctx, s, x, y, angle, code, row);
        rightToLeft = ctx.draw.project.nonEnglishLanguage == 1;
    }
    std::string figure(float v) const
    {
        std::string out;
        basedll::AppendNumberByMask(out, v, lengthMask);
        return out;
    }

    void setUp();
    void title();
    void sectionAndPlan();
    void bars();
    void drawFootingBar(int view);
    void buildStarterBarShape();
    void placeColumn();
    void unlinkedColumnOutline(float x0, float y0);
};

// Needs col already filled by ReadFootingColumn, since the neck height, the widths and the starter
// bar all come from it. The later steps read the paper values and corners worked out here.
void Iso::setUp()
{
    scale = a.scale;
    footX = a.originX + 2;
    footY = a.originY - 2.5f;
    if (ctx.draw.project.unitSystem == 1) {
        lengthMask = "####";
        barMask = "###";
    } else {
        lengthMask = "###";
        barMask = "###.#";
    }
    mainYield = g.Settings.SteelFy[0];
    cover = g.Settings.SteelCover;
    coverP = cover / scale;
    // Written through the reference into the caller's arguments, then handed on to
    // DrawFootingColumn by placeColumn.
    a.cutPosition = 0;
    // The caller's font slot is kept for the title's label alone; the other texts are placed with
    // slot 1.
    savedSlot = a.fontSlot;
    ctx.fontSlot = 1;
    rightToLeft = ctx.draw.project.nonEnglishLanguage == 1 || drawing::fonts::SlotRunsRightToLeft(savedSlot);
    // A width of 0 in the attribute row falls back to 0.1.
    ctx.lineWidth = AttributeCell(ctx, drawing::AttrRow::FootingConcrete, 3) != 0
                            ? AttributeCell(ctx, drawing::AttrRow::FootingConcrete, 3)
                            : 0.1f;
    barShapeKind = structure::UsedBarShape(g.Settings, file.kind);

    udl = col.upperDevLength;
    udlP = udl / scale;
    // DF must be settled before the foot is worked out, because the foot is what remains of the
    // starter bar after its upright, and the upright includes DF.
    DF = DrawnNeckHeight(col, g.FootingDF);
    sfl = StarterBarFigures(col, DF, g.Settings.AnchorLength[0]).foot;
    sflP = sfl / scale;
    H = g.FootingH;
    A = g.FootingA;
    B = g.FootingB;
    d = g.Footingd;
    Cx = g.Cx1;
    Cy = g.Cy1;
    // Load type 0 counts as type 1, and type 1 puts the column at the centre of the footing
    // whatever Cx1 and Cy1 hold: with B = 200 and A = 160, Cx is 100 and Cy is 80.
    const int loadType = g.LoadType == 0 ? 1 : g.LoadType;
    if (loadType == 1) {
        Cx = B / 2;
        Cy = A / 2;
    }
    DFp = DF / scale;
    Hp = H / scale;
    Ap = A / scale;
    Bp = B / scale;
    dp = d / scale;
    Cxp = Cx / scale;
    Cyp = Cy / scale;
    cwxP = col.widthX / scale;
    cwyP = col.widthY / scale;
    // Must follow H and cover, which limit how long the bent leg may be.
    bend = FootingBendLength(g.Settings.AnchorLength[1], H, cover);
    bendP = bend / scale;

    // The section: footing bottom left, up to the footing top, along to the neck, up the neck and down, along
    // to the footing's right end, down, back.
    section.assign(9, {});
    // The bottom is lowered by the neck height and the upper development length, the same sum as a
    // starter bar's upright. The starter bars therefore end just above footY, by the cover and one
    // dot unit.
    section[0] = {footX, footY - DFp - udlP};
    section[1] = {section[0].x, section[0].y + Hp};
    // Cx runs from the footing's left edge to the column's centre, so half the neck width is taken
    // off to reach its left face. With Bp = 10, Cxp = 5 and a neck 2 wide, the faces stand at 4
    // and 6 from the left edge.
    section[2] = {section[1].x + Cxp - cwxP / 2, section[1].y};
    section[3] = {section[2].x, section[2].y + DFp};
    section[4] = {section[3].x + cwxP, section[3].y};
    section[5] = {section[2].x + cwxP, section[2].y};
    // The neck's offsets cancel out, so the right end lies exactly Bp from the left one: 6 + 10 -
    // 5 - 1 = 10 in the same example.
    section[6] = {section[5].x + Bp - Cxp - cwxP / 2, section[2].y};
    section[7] = {section[6].x, section[0].y};
    section[8] = section[0];
    // The blinding projects by d on both sides and is d thick, hence a width of Bp + 2 * dp.
    const float bx = X(1) - dp, bw = 2 * dp + Bp;
    blinding = {{bx, Y(1)}, {bx + bw, Y(1)}, {bx + bw, Y(1) - dp}, {bx, Y(1) - dp}, {bx, Y(1)}};

    titleX = rightToLeft ? footX + 1 : footX - 1;
    titleY = a.originY - 0.6f;
}

void Iso::title()
{
    const std::string label = platform::Trim(a.label);
    lineRow(drawing::AttrRow::FootingTitle);
    const float w = AttributeCell(ctx, drawing::AttrRow::FootingTitle, 8);
    // The underline's length is an estimate: the label's bytes times the row's cell 8, not a
    // measured text width. The scale's place depends on it as well.
    titleEnd = titleX + static_cast<float>(label.size()) * w;
    line({{titleX, titleY - 0.2f}, {titleEnd, titleY - 0.2f}});
    // The label alone is written in the caller's slot; slot 1 is put back straight after it,
    // before any other text.
    ctx.fontSlot = savedSlot;
    text(label, titleX, titleY, 0, 1, drawing::AttrRow::FootingTitle);
    ctx.fontSlot = 1;
    if (drawing::fonts::SlotRunsRightToLeft(savedSlot)) rightToLeft = true;

    // In a right-to-left title the scale goes to the left of the footing; otherwise it follows one
    // unit after the underline's end.
    const float x = rightToLeft ? footX - 1 : titleEnd + 1;
    text("1:" + platform::NumText(scale), x, titleY, 0, 1, drawing::AttrRow::FootingTitle);
}

// Besides drawing, it sets the plan's edges and the bar's starting place, so bars() and
// placeColumn() have to come after it.
void Iso::sectionAndPlan()
{
    lineRow(drawing::AttrRow::FootingConcrete);
    line(section);
    line(blinding);

    // Ground marks on both sides of the neck, 0.2 below its top; none at the neck's right face.
    const float gy = Y(4) - 0.2f;
    // Each stretch is drawn with the concrete row first and the marks follow with markPen, because
    // marks take the plotter's state and not a pen of their own.
    line({{X(1), gy}, {X(3), gy}});
    markPen();
    const int nLeft = MarksAlong(std::fabs(X(3) - X(1)), 0.2);
    for (int k = 0; k < nLeft; ++k) DrawVeeMark(ctx.out(), X(1) + k * 0.2f, gy);
    line({{X(6), gy}, {X(7), gy}});
    const int nRight = MarksAlong(std::fabs(X(7) - X(6)), 0.2);
    for (int k = 1; k < nRight; ++k) DrawVeeMark(ctx.out(), X(6) + k * 0.2f, gy);

    // Blinding hatch: upright strokes every 0.4 from the blinding's left end.
    if (d > 0) {
        // Strokes start at the blinding's left end and cover its whole width, the projections
        // included.
        const int n = MarksAlong(Bp + 2 * dp, 0.4);
        for (int k = 0; k < n; ++k) {
            const float x = X(1) - dp + k * 0.4f;
            line({{x, Y(1)}, {x, Y(1) - dp}});
        }
    }

    // Length chain under the blinding: d, B, d.
    {
        lineRow(drawing::AttrRow::FootingDimensions);
        const float y = Y(1) - dp - 1.0f;
        // With no blinding the outer ticks fall on the inner ones; the figures for d are then left
        // out below, and B keeps its place between the middle pair.
        const Points ticks{{X(1) - dp, y}, {X(1), y}, {X(8), y}, {X(8) + dp, y}};
        line(ticks);
        markPen();
        for (const drawing::PointW& p : ticks) {
            DrawSlashMark(ctx.out(), static_cast<float>(p.x), y);
            DrawVerticalMark(ctx.out(), static_cast<float>(p.x), y);
        }
        // Gives the middle of the stretch between tick i and the next one, so i may be 0 to 2 for
        // the four ticks.
        auto at = [&](int i) { return static_cast<float>(Mid(ticks[i], ticks[i + 1]).x); };
        if (d > 0) {
            text(figure(d), at(0), y, 0, 14, drawing::AttrRow::FootingDimensions);
            text(figure(d), at(2), y, 0, 14, drawing::AttrRow::FootingDimensions);
        }
        text(figure(B), at(1), y, 0, 14, drawing::AttrRow::FootingDimensions);
    }
    // Height chain left of the blinding: d, H, DF.
    {
        lineRow(drawing::AttrRow::FootingDimensions);
        const float x = X(1) - dp - 0.8f;
        // The upper tick stands at the ground line, while the figure printed beside that stretch
        // is DF itself: figures come from the data and are not measured off the chain.
        const Points ticks{{x, Y(1) - dp}, {x, Y(1)}, {x, Y(2)}, {x, gy}};
        line(ticks);
        markPen();
        for (const drawing::PointW& p : ticks) {
            DrawHorizontalMark(ctx.out(), x, static_cast<float>(p.y));
            DrawBackslashMark(ctx.out(), x, static_cast<float>(p.y));
        }
        auto at = [&](int i) { return static_cast<float>(Mid(ticks[i], ticks[i + 1]).y); };
        if (d > 0) text(figure(d), x, at(0), 90, 14, drawing::AttrRow::FootingDimensions);
        text(figure(H), x, at(1), 90, 14, drawing::AttrRow::FootingDimensions);
        text(figure(DF), x, at(2), 90, 14, drawing::AttrRow::FootingDimensions);
    }

    // The plan 2.5 below the section, B along X and A downwards, in its blinding.
    PL = X(1);
    PR = X(1) + Bp;
    PT = Y(1) - 2.5f;
    PB = PT - Ap;
    lineRow(drawing::AttrRow::FootingDimensions);
    line({{PL, PT}, {PR, PT}, {PR, PB}, {PL, PB}, {PL, PT}});
    lineRow(drawing::AttrRow::FootingDimensions);
    // The same outline pushed out by dp on every side; with d = 0 it falls on the footing's own
    // outline.
    line({{PL - dp, PT + dp}, {PR + dp, PT + dp}, {PR + dp, PB - dp}, {PL - dp, PB - dp}, {PL - dp, PT + dp}});

    // B under the plan.
    const float ly = PB - 1.0f;
    line({{PL, ly}, {PR, ly}});
    markPen();
    for (float x : {PL, PR}) {
        DrawVerticalMark(ctx.out(), x, ly);
        DrawSlashMark(ctx.out(), x, ly);
    }
    text(figure(B), (PL + PR) / 2, ly, 0, 14, drawing::AttrRow::FootingDimensions);
    // A left of the plan, in the pen the figure B left.
    const float lx = PL - 0.8f;
    // Depends on the text placed just before it. Placing another text or selecting a row in
    // between would change the pen width used for this line.
    ctx.lineWidth = ctx.penWidth;
    SyncPlot(ctx, true);
    line({{lx, PB}, {lx, PT}});
    markPen();
    for (float y : {PB, PT}) {
        DrawHorizontalMark(ctx.out(), lx, y);
        DrawSlashMark(ctx.out(), lx, y);
    }
    text(figure(A), lx, (PB + PT) / 2, 90, 14, drawing::AttrRow::FootingDimensions);

    // Cx and Cy: dashed lines from the plan's left and bottom edges to the column's centre.
    const float cx = PL + Cxp, cy = PB + Cyp;
    auto dashed = [&](const Points& pts) {
        // The dash pattern is asked of the device by number, and the plotter is told before the
        // line is drawn. Each use is followed by markPen, which brings back a solid line for the
        // marks.
        ctx.lineType = ctx.out().plotterLineType(3);
        ctx.lineWidth = 0.1f;
        SyncPlot(ctx, true);
        line(pts);
    };
    dashed({{PL, cy}, {cx, cy}});
    markPen();
    DrawVerticalMark(ctx.out(), PL, cy);
    DrawSlashMark(ctx.out(), PL, cy);
    DrawSlashMark(ctx.out(), cx, cy);
    // Set a quarter of the way from the edge, so the figure keeps away from the column around the
    // line's far end: with Cxp = 5 it stands 1.25 from the left edge.
    text(figure(Cx), PL + Cxp / 4, cy, 0, 16, drawing::AttrRow::FootingDimensions);
    dashed({{cx, PB}, {cx, cy}});
    markPen();
    for (float y : {PB, cy}) {
        DrawHorizontalMark(ctx.out(), cx, y);
        DrawSlashMark(ctx.out(), cx, y);
    }
    text(figure(Cy), cx, PB + Cyp / 4, 90, 14, drawing::AttrRow::FootingDimensions);

    // Hands bars() its first starting place, the bar along X sketched 2 below the plan.
    barStartX = PL;
    barLevelY = PB - 2.0f;
}

void Iso::drawFootingBar(int view)
{
    // Only the label depends on the mode; the shape must already be in bar1 or bar2.
    FootingBarLabel label;
    if (starterBarMode) {
        // The neck's count may carry a fraction: it is rounded, with halves going to the even
        // number, and clamped to the integer range.
        label.count = platform::CIntClamped(platform::RoundHalfEven(col.neckBarCount));
        label.diameter = col.neckBarDiameter;
        label.length = col.neckBarLength;
        label.mark = col.neckBarMark;
        // Without a linked neck there are no bar data to print, so the starter bar is drawn bare.
        // The flag stays set after the call.
        if (g.NeckGroupNos[0] == 0) noBarLabels = true;
    } else {
        // Entry 0 holds the bars along X and entry 1 those along Y.
        const std::size_t k = view == 1 ? 0 : 1;
        // The sketch names every bar of its set: the label gives their count with the spacing.
        label.count = g.BarCounts[k];
        label.countShown = true;
        label.diameter = g.BarDiameters[k];
        label.length = g.BarLengths[k];
        label.spacing = g.BarSpacings[k];
        label.mark = g.BarMarkNos[k];
    }
    label.yield = mainYield;
    DrawFootingBar(ctx, view == 1 ? bar1 : bar2, view, label, noBarLabels);
}

void Iso::buildStarterBarShape()
{
    // The corner is raised by one dot unit above the given level, so callers pass the level
    // without it.
    const drawing::PointW corner{barStartX, barLevelY + BarDotUnit};
    // An L with its foot to the left of the upright. With a foot of 40, DF = 100, an upper
    // development length of 60 and scale 20, it is drawn 2 wide and 8 high and labelled 40 and
    // 160.
    bar2.points = {{corner.x - sflP, corner.y}, corner, {corner.x, corner.y + DFp + udlP}};
    bar2.codes = {2, 3, 8};
    bar2.values = {sfl, DF + udl, 0};
    bar2.ends = {2, 3, 0};
    drawFootingBar(2);
}

void Iso::bars()
{
    // The bar along X under the plan, with its figures and label.
    noBarLabels = false;
    // Drawn twice in this method: here as a labelled sketch under the plan, and later without
    // labels in its true place in the section.
    bar1 = BuildSectionBarShape(barShapeKind, barStartX, barLevelY, cover, bend, H, B, g.BarLengths[0], scale);
    drawFootingBar(1);

    // The bar along Y right of the plan, its legs towards the plan.
    bar2 = {};
    // For a kind outside 1 to 3 bar2 keeps no points, and DrawFootingBar stops before its labels.
    if (barShapeKind == 1) {
        const drawing::PointW p1{PR + bendP + 1.6f, PB + coverP};
        const drawing::PointW p2{p1.x + bendP, p1.y};
        const drawing::PointW p3{p2.x, PT - coverP};
        bar2.points = {p1, p2, p3, {p1.x, p3.y}};
        bar2.codes = {2, 3, 8, 10};
        // The middle figure is what the bar's length leaves after two legs, for instance 260 - 2 *
        // 40 = 180, while the drawn run is the plan's depth less two covers.
        bar2.values = {bend, g.BarLengths[1] - 2 * bend, 0, 0};
        bar2.ends = {2, 3, 0, 0};
    } else if (barShapeKind == 2 || barShapeKind == 3) {
        // The loop's tails are 5 long at 45 degrees, so each shifts 5/√2 in x and in y: at scale
        // 20 s is 0.25 and h about 0.177.
        const float h = 5 / std::sqrt(2.0f) / scale, s = 5 / scale;
        const drawing::PointW p3{PR + 0.8f, PB + coverP};
        const drawing::PointW p4{p3.x, PT - coverP};
        const drawing::PointW p5{p3.x + (H - 2 * cover) / scale, p4.y};
        const drawing::PointW p6{p5.x, p3.y};
        // The path starts at one tail's tip, goes round the four corners, returns to p3 and
        // finishes with the other tail, so a single polyline draws the closed loop and both hooks.
        bar2.points = {{p3.x + s + h, p3.y + h}, {p3.x + s, p3.y}, p3, p4, p5, p6, p3, {p3.x, p3.y + s},
                       {p3.x + h, p3.y + s + h}};
        bar2.codes = {0, 0, 0, 0, 8, 5, 0, 4, 0};
        bar2.values = {0, 0, 0, 0, H - 2 * cover, A - 2 * cover, 0, 5, 0};
        // Ends are point numbers counted from 1, with 0 for none, and may point backwards. The
        // fifth point, p5, names point 4 and carries H - 2 * cover; p6 names point 5 and carries A
        // - 2 * cover; the eighth names the last point and carries the tail's 5.
        bar2.ends = {0, 0, 0, 0, 4, 5, 0, 9, 0};
    }
    drawFootingBar(2);

    // The bottom bar in the section, without labels. A closed loop (shapes 2 and 3) hangs from the footing top
    // less the cover.
    noBarLabels = true;
    barStartX = X(1);
    // The level means a different thing by kind. For kind 1 it is the tips of the upturned legs,
    // so cover plus bend brings the straight run down to the cover line; for a loop it is the
    // upper run.
    barLevelY = barShapeKind == 1 ? Y(1) + coverP + bendP : Y(2) - coverP;
    bar1 = BuildSectionBarShape(barShapeKind, barStartX, barLevelY, cover, bend, H, B, g.BarLengths[0], scale);
    drawFootingBar(1);
    noBarLabels = false;

    // The bars along Y cut by the section: one row on the bottom bar, a second under the loop's top.
    const float spacing = g.BarSpacings[1] != 0 ? g.BarSpacings[1] / scale : std::fabs(X(8) - X(1)) - 2 * coverP;
    // Leaves pen 7 and a solid line in the context, so the bars' row has to be selected again
    // before the next line is drawn.
    auto dots = [&](float y) {
        ctx.pen = 7;
        ctx.lineType = 0;
        SyncPlot(ctx, false);
        for (const drawing::PointW& p : FootingBarDotRow(X(1), X(8), coverP, spacing, g.BarCounts[1], y))
            DrawCircleOnDevice(ctx, 0, 7, 0, static_cast<float>(p.x), static_cast<float>(p.y), 1.5f * BarDotUnit, 0.1f,
                               1);
        TellDotsNotDrawn(ctx, g.BarCounts[1], FootingBarDotRoom(X(1), X(8), coverP), X(8), y);
    };
    // The dot's centre is 2 units above the bar line and its radius is 1.5, which leaves a gap of
    // half a unit (0.025) between them.
    if (barShapeKind >= 1 && barShapeKind <= 3) dots(Y(1) + coverP + 2 * BarDotUnit);
    if (barShapeKind == 2 || barShapeKind == 3) dots(Y(2) - coverP - 2 * BarDotUnit);

    // Starter bars: the left one drawn as it stands, the right one and the shape beside the section as bars.
    lineRow(drawing::AttrRow::FootingBars);
    // The foot of this one runs right from the neck's left side, and that of its partner runs
    // left, so the two feet turn inwards.
    const drawing::PointW c{X(3) + coverP, Y(1) + coverP + BarDotUnit};
    line({{c.x + sflP, c.y}, c, {c.x, c.y + DFp + udlP}});
    starterBarMode = true;
    barStartX = X(6) - coverP;
    // One dot unit lower than c.y above, because buildStarterBarShape adds the unit itself; both
    // feet end up level.
    barLevelY = Y(1) + coverP;
    noBarLabels = true;
    buildStarterBarShape();
    barStartX = X(8) + cwxP + 0.8f;
    barLevelY = Y(1) + coverP;
    // The sketch beside the section is the labelled one, but drawFootingBar sets the flag again
    // when no neck is linked.
    noBarLabels = false;
    buildStarterBarShape();
    // The mode has to be cleared, or later bars would be labelled with the neck's figures.
    starterBarMode = false;

    // Two neck ties, 20 and 40 cm above the footing top plus the cover.
    lineRow(drawing::AttrRow::FootingBars);
    // Y(3) is the footing's top at the neck. At 1:20 each step is 1 on paper, and the ties end at
    // the cover inside both neck faces.
    float y = Y(3) + coverP;
    for (int k = 0; k < 2; ++k) {
        y += 20 / scale;
        line({{X(3) + coverP, y}, {X(6) - coverP, y}});
    }
}

void Iso::placeColumn()
{
    // The column is placed by its upper left corner. Cy is measured up from the plan's lower edge,
    // so half the depth is added to the centre, while half the width is taken off.
    const float left = PL + Cxp - cwxP / 2;
    const float top = PB + Cyp + cwyP / 2;
    // The distance from the column's right face to a point Hp + 3.6 beyond the plan's right edge:
    // with Bp = 10, Cxp = 5, a width of 2 and Hp = 2.5 it is 4 + 6.1 = 10.1.
    const float tieDX = Bp - (cwxP / 2 + Cxp) + Hp + 3.6f;
    // The gap between the plan's mid-height and the column's upper edge, without its sign.
    const float tieDY = std::fabs(Ap / 2 - (cwyP / 2 + Cyp));
    // With no linked neck the shape and sizes come from the footing group's own record.
    if (col.link == 0) {
        unlinkedColumnOutline(left, top);
        return;
    }
    DrawFootingColumn(ctx, a, col.link, left, top, a.cutPosition, tieDX, tieDY);
}

void Iso::unlinkedColumnOutline(float x0, float y0) { DrawUnlinkedColumnOutline(ctx, g, 1, x0, y0, scale, false); }

} // namespace

// Draws the outline to the right of and down from the corner x0, y0, then its dimension chains.
// The context is the caller's own and is left with the attributes last used. Column 2 takes the
// second entry of the group's sizes and any other number the first.
void DrawUnlinkedColumnOutline(DetailContext& ctx, const foundations::FootingGroupRecord& g, int column, float x0,
                               float y0, float scale, bool sideChainRight)
{
    const std::size_t k = column == 2 ? 1 : 0;
    const std::string lengthMask = ctx.draw.project.unitSystem == 1 ? "####" : "###";
    const std::string barMask = ctx.draw.project.unitSystem == 1 ? "###" : "###.#";
    auto lineRow = [&](int16_t row) { SelectLineAttributes(ctx, row); };
    auto line = [&](const Points& pts) { Line(ctx, pts); };
    auto text = [&](const std::string& s, float x, float y, float angle, int16_t code, int16_t row) {
        PlaceDetailText(ctx, s, x, y, angle, code, row);
    };
    lineRow(drawing::AttrRow::ColumnConcrete);
    const int shape = g.ColumnShapes[k];
    // A shape outside 1 to 4 has no outline and no chains, but the concrete row has already been
    // selected in the context.
    if (shape < 1 || shape > 4) return;
    const float ca = g.ColumnDimA[k], cb = g.ColumnDimB[k], cc = g.ColumnDimC[k], cd = g.ColumnDimD[k],
                ce = g.ColumnDimE[k];
    const float pa = ca / scale, pb = cb / scale, pc = cc / scale, pd = cd / scale, pe = ce / scale;

    switch (shape) {
    // B lies across and A downwards here, matching the swapped widths that ReadFootingColumn gives
    // for shape 1.
    case 1: line({{x0, y0}, {x0 + pb, y0}, {x0 + pb, y0 - pa}, {x0, y0 - pa}, {x0, y0}}); break;
    case 2:
        if (pa > 0) {
            basedll::PointList pts(41);
            int16_t n = 0;
            Geometry().SavCCIRCLE(x0 + pa / 2, y0 - pa / 2, pa / 2, ctx.lineType, basedll::Variant(ctx.pen), 0, pts, n);
            Points circle;
            // The helper fills its list from index 1 and reports the number of points in n.
            for (int i = 1; i <= n; ++i) circle.push_back({pts.x(i), pts.y(i)});
            line(circle);
        }
        break;
    case 3: {
        // The stem is centred under the flange: with A = 60 and E = 20 it runs from 20 to 40. B is
        // the flange's depth and D the stem's length below it, so the whole depth is B + D.
        const float l = x0 + (pa - pe) / 2, r = x0 + (pa + pe) / 2;
        line({{x0, y0}, {x0, y0 - pb}, {l, y0 - pb}, {l, y0 - pb - pd}, {r, y0 - pb - pd}, {r, y0 - pb},
              {x0 + pa, y0 - pb}, {x0 + pa, y0}, {x0, y0}});
        break;
    }
    default:
        // B is the full depth at the left, and D is the part of it below the arm: with B = 60 and
        // D = 40 the arm is 20 deep.
        line({{x0, y0}, {x0, y0 - pb}, {x0 + pc, y0 - pb}, {x0 + pc, y0 - (pb - pd)}, {x0 + pa, y0 - (pb - pd)},
              {x0 + pa, y0}, {x0, y0}});
        break;
    }

    // There is one value fewer than ticks. The mask points at one of the two strings local to this
    // function, so a chain must not outlive the call.
    struct Chain {
        bool horizontal;
        std::vector<float> ticks;   // x on a horizontal chain, y on an upright one
        float at;                   // the chain's y, or x
        std::vector<float> values;  // between consecutive ticks
        const std::string* mask;
    };
    std::vector<Chain> chains;
    switch (shape) {
    case 1:
        chains.push_back({true, {x0, x0 + pb}, y0 + 1.0f, {cb}, &barMask});
        chains.push_back({false, {y0, y0 - pa}, sideChainRight ? x0 + pb + 1.5f : x0 - 1.5f, {ca}, &barMask});
        break;
    case 2: chains.push_back({true, {x0, x0 + pa}, y0 + 1.0f, {ca}, &lengthMask}); break;
    case 3:
        // The side parts are worked out and not read: A = 60 and E = 20 print as 20, 20, 20.
        chains.push_back({true, {x0, x0 + (pa - pe) / 2, x0 + (pa + pe) / 2, x0 + pa}, y0 + 2.0f,
                          {(ca - ce) / 2, ce, (ca - ce) / 2}, &lengthMask});
        chains.push_back({false, {y0, y0 - pb, y0 - pb - pd}, x0 + pa + 1.0f, {cb, cd}, &lengthMask});
        chains.push_back({false, {y0, y0 - pb - pd}, x0 + pa + 1.5f, {cb + cd}, &lengthMask});
        break;
    default:
        chains.push_back({true, {x0, x0 + pc, x0 + pa}, y0 + 2.0f, {cc, std::fabs(ca - cc)}, &lengthMask});
        chains.push_back({false, {y0, y0 - (pb - pd), y0 - pb}, x0 + pa + 1.0f, {cb - cd, cd}, &lengthMask});
        chains.push_back({false, {y0, y0 - pb}, x0 + pa + 1.5f, {cb}, &lengthMask});
        break;
    }
    // A chain's line, marks and figures each need different attributes, so the rows are selected
    // afresh for every chain.
    for (const Chain& ch : chains) {
        Points pts;
        for (float t : ch.ticks) pts.push_back(ch.horizontal ? drawing::PointW{t, ch.at} : drawing::PointW{ch.at, t});
        lineRow(drawing::AttrRow::ColumnDimensions);
        line(pts);
        lineRow(drawing::AttrRow::ColumnConcrete);
        ctx.lineType = 0;
        SyncPlot(ctx, true);
        for (const drawing::PointW& p : pts) {
            const float px = static_cast<float>(p.x), py = static_cast<float>(p.y);
            if (ch.horizontal) {
                DrawSlashMark(ctx.out(), px, py);
                DrawVerticalMark(ctx.out(), px, py);
            } else {
                DrawHorizontalMark(ctx.out(), px, py);
                DrawBackslashMark(ctx.out(), px, py);
            }
        }
        // Stops at the shorter of the values and the stretches, so a chain with too few ticks is
        // not read past its end.
        for (std::size_t i = 0; i < ch.values.size() && i + 1 < pts.size(); ++i) {
            std::string s;
            basedll::AppendNumberByMask(s, ch.values[i], *ch.mask);
            const drawing::PointW m = Mid(pts[i], pts[i + 1]);
            text(s, static_cast<float>(m.x), static_cast<float>(m.y), ch.horizontal ? 0 : 90, 14,
                 drawing::AttrRow::ColumnDimensions);
        }
    }
}

FootingColumnStatus ReadFootingColumn(const std::string& projectFolder, const foundations::FootingGroupRecord& g,
                                      int column, FootingColumn& out)
{
    // Cleared first, so on NotInFile the caller finds only the link filled in, and an unlinked
    // column keeps the default neck bar figures and neck height.
    out = FootingColumn{};
    const std::size_t k = column == 2 ? 1 : 0;
    out.link = g.NeckGroupNos[k];
    float da = 0, db = 0, dd = 0;
    FootingColumnStatus status = FootingColumnStatus::Own;
    if (out.link != 0) {
        const std::string path = columns::GroupsFilePath(projectFolder, columns::ColumnLevel{0, true});
        // The link is a group number counted from 1 and is checked against the file's count before
        // the record is read.
        if (out.link < 1 || out.link > columns::GroupRecordCount(path)) return FootingColumnStatus::NotInFile;
        columns::ColumnGroupRecord neck;
        const columns::GroupRead read = columns::ReadGroup(path, out.link, neck);
        // A file that cannot be read is raised as an exception, while a group that is merely
        // absent is returned as a status, so callers can tell the two apart.
        if (read == columns::GroupRead::Unreadable) throw UnreadableDetailFile(path);
        if (read != columns::GroupRead::Read) return FootingColumnStatus::NotInFile;
        const columns::ColumnGroupRecord& n = neck;
        out.shape = n.shape();   // 0 read as 1, as the footing design reads the neck
        out.neckBarMark = n.MainBarNo;
        out.neckBarCount = n.MainBarCount;
        out.neckBarDiameter = n.MainBarDiameter;
        out.neckBarLength = n.MainBarLength;
        out.upperDevLength = n.GroupSettings.UpperDevLen;
        out.neckHeight = n.Length;
        da = n.DimA;
        db = n.DimB;
        dd = n.DimD;
        status = FootingColumnStatus::Linked;
    } else {
        // Without a neck group the upper development length comes from the column settings in the
        // program's general path, not from the project folder passed in.
        out.upperDevLength = structure::ReadColumnSettingValue(state::Program.GeneralPath());
        out.shape = g.ColumnShapes[k];
        da = g.ColumnDimA[k];
        db = g.ColumnDimB[k];
        dd = g.ColumnDimD[k];
    }
    // Turns the shape's own sizes into its extent along X and Y. Shape 1 has A along Y, so its two
    // sizes change places; shape 3 adds flange and stem. Any other shape number keeps the widths
    // as they were cleared.
    switch (out.shape) {
    case 1:
        out.widthX = db;
        out.widthY = da;
        break;
    case 2:
        out.widthX = da;
        out.widthY = da;
        break;
    case 3:
        out.widthX = da;
        out.widthY = db + dd;
        break;
    case 4:
        out.widthX = da;
        out.widthY = db;
        break;
    default: break;
    }
    return status;
}

// The linked neck's height wins when it is positive and finite. A NaN already fails the comparison
// with 0, and isfinite turns away infinity as well.
float DrawnNeckHeight(const FootingColumn& c, float groupDF)
{
    return c.link > 0 && c.neckHeight > 0 && std::isfinite(c.neckHeight) ? c.neckHeight : groupDF;
}

StarterFigures StarterBarFigures(const FootingColumn& c, float neckHeight, float settingsFoot)
{
    StarterFigures f;
    f.upright = neckHeight + c.upperDevLength;
    f.foot = settingsFoot;
    // Only a neck whose own length is known says what the bar was designed for.
    if (c.link > 0 && c.neckHeight > 0 && std::isfinite(c.neckBarLength) && c.neckBarLength > f.upright)
        f.foot = c.neckBarLength - f.upright;
    return f;
}

// The leg may not exceed the footing's depth less both covers: with H = 50 and cover 5 a leg of 60
// is cut to 40, and one of 30 stays.
float FootingBendLength(float legLength, float H, float cover)
{
    const float room = H - 2 * cover;
    return room < legLength ? room : legLength;
}

// Levels are given on paper, the other sizes in real units with the scale. For shape 1 levelY is
// the tips of the legs, for shapes 2 and 3 the top of the loop; any other kind returns a bar with
// no points.
FootingBar BuildSectionBarShape(int shapeKind, float startX, float levelY, float cover, float bendLength, float H,
                                float B, float barLength, float scale)
{
    FootingBar bar;
    const float x1 = startX + cover / scale, y1 = levelY, L = bendLength / scale;
    // Cover is taken off at both ends: B = 200, cover 5 and scale 20 give a run of 9.5 that starts
    // 0.25 in.
    const float x2 = x1 + (B - 2 * cover) / scale;
    if (shapeKind == 1) {
        bar.points = {{x1, y1}, {x1, y1 - L}, {x2, y1 - L}, {x2, y1}};
        bar.codes = {2, 3, 8, 10};
        bar.values = {bendLength, barLength - 2 * bendLength, 0, 0};
        bar.ends = {2, 3, 0, 0};
    } else if (shapeKind == 2 || shapeKind == 3) {
        const float y2 = y1 - (H - 2 * cover) / scale;
        const float f = 5 / scale, h = 5 / std::sqrt(2.0f) / scale;
        bar.points = {{x1 + h, y1 - f - h}, {x1, y1 - f}, {x1, y1}, {x2, y1}, {x2, y2},
                      {x1, y2},            {x1, y1},     {x1 + f, y1}, {x1 + f + h, y1 - h}};
        bar.codes = {0, 0, 0, 0, 8, 5, 0, 4, 0};
        bar.values = {0, 0, 0, 0, H - 2 * cover, B - 2 * cover, 0, 5, 0};
        // Here the fifth point's figure belongs to the loop's right side and the sixth's to its
        // lower run.
        bar.ends = {0, 0, 0, 0, 4, 5, 0, 9, 0};
    }
    return bar;
}

// The bar itself is drawn in every case. Figures and label follow unless noLabels is set, the
// figures first, so that the label can be moved clear of them.
void DrawFootingBar(DetailContext& ctx, const FootingBar& bar, int view, const FootingBarLabel& label, bool noLabels)
{
    const std::size_t n = bar.points.size();
    // A missing code reads as 0, which has no figure, so a shape may list fewer codes than points.
    auto code = [&](std::size_t i) { return i < bar.codes.size() ? bar.codes[i] : int16_t{0}; };
    SelectLineAttributes(ctx, drawing::AttrRow::FootingBars);
    Line(ctx, bar.points);
    if (noLabels || n == 0) return;

    // The figure of every labelled segment.
    SelectLineAttributes(ctx, drawing::AttrRow::FootingDimensions);
    // Looks over the whole bar beforehand, because whether a run ending at a bend gets its figure
    // depends on codes that may come later.
    bool endCodes = false;
    for (std::size_t i = 0; i < n; ++i) {
        const int c = code(i);
        if (c == 1 || c == 2 || c == 9 || c == 10) endCodes = true;
    }
    for (std::size_t i = 0; i < n && i < bar.values.size() && i < bar.ends.size(); ++i) {
        const float v = bar.values[i];
        const int j = bar.ends[i];
        // A zero value or an end of 0 marks a point that starts no labelled segment, and an end
        // beyond the last point is passed over too.
        if (v == 0 || j < 1 || static_cast<std::size_t>(j) > n) continue;
        drawing::PointW at;
        float angle = 0;
        int16_t origin = 14;
        if (!SegmentFigure(code(i), view, endCodes, code(static_cast<std::size_t>(j - 1)), bar.points[i],
                           bar.points[static_cast<std::size_t>(j - 1)], at, angle, origin))
            continue;
        PlaceDetailText(ctx, PlainNumber(v), static_cast<float>(at.x), static_cast<float>(at.y), angle, origin,
                        drawing::AttrRow::FootingDimensions);
    }

    // The label on the middle of the longest segment (bends and hooks coded 23 and 28 are passed over; of equal
    // lengths the first). A bar with no such segment gets no label.
    double best = -1e7;
    // One past the last point stands for "none found", which the check after the loop relies on.
    std::size_t longest = n;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const int c = code(i);
        if (c == 23 || c == 28) continue;
        const double len = std::hypot(bar.points[i + 1].x - bar.points[i].x, bar.points[i + 1].y - bar.points[i].y);
        // The strict comparison keeps the first of equal lengths, and the very low starting value
        // lets even a segment of zero length be chosen.
        if (len > best) {
            best = len;
            longest = i;
        }
    }
    if (longest >= n) return;
    const drawing::PointW m = Mid(bar.points[longest], bar.points[longest + 1]);
    std::string text;
    drawing::FormatBarLabel(label.count, label.diameter, 1, label.length, 0, "", text, 0, label.yield, label.spacing,
                        label.countShown);
    const float angle = view == 1 ? 0.0f : 90.0f;
    SelectTextAttributes(ctx, drawing::AttrRow::FootingBarLabels);
    ctx.textAngle = angle;
    float ox = 0, oy = 0;
    OriginCodeRoomStart(14, static_cast<float>(m.x), static_cast<float>(m.y), angle, text, ctx.textWidth,
                        ctx.textHeight, ox, oy);
    // The mark's estimated text width serves as the circle's radius, so longer numbers get a
    // larger circle.
    const float r = EstimateTextWidth(ctx, drawing::AttrRow::FootingBarLabels, label.mark);
    // Off the figures and marks drawn before it (rows of many bars bring them close).
    const drawing::LabelOffset moved = MarkOffsetAt(ctx, view == 1 ? ox : ox - r, view == 1 ? oy + r : oy, r, text,
                                                view == 1 ? ox + 0.3f : ox, view == 1 ? oy : oy + 0.3f, angle, 11, 42);
    // The shift goes into the common start point, so circle, mark and text move together. The
    // positions tested above must stay the same expressions as those drawn below.
    ox += static_cast<float>(moved.dx);
    oy += static_cast<float>(moved.dy);
    // The circle's centre lies one radius off the label's line: above it for the bar along X, and
    // to its left for the upright bar, whose text is turned by 90 degrees.
    const float cx = view == 1 ? ox : ox - r, cy = view == 1 ? oy + r : oy;
    ctx.lineType = 0;
    SyncPlot(ctx, false);
    DrawCircleOnDevice(ctx, 0, ctx.pen, 0, cx, cy, r, 0.1f, 0);
    PlaceDetailText(ctx, platform::IntText(label.mark), cx, cy, angle, 15, drawing::AttrRow::FootingBarLabels);
    PlaceDetailText(ctx, text, view == 1 ? ox + 0.3f : ox, view == 1 ? oy : oy + 0.3f, angle, 11,
                    drawing::AttrRow::FootingBarLabels);
}

// How many dots fit between the outermost two at a pitch of one dot width. From 0 to 8 with a
// cover of 0.25 the centres span 7.3, and 7.3 / 0.15 gives 48 whole steps, hence 49 dots.
int FootingBarDotRoom(float xLeft, float xRight, float coverOnPaper)
{
    // Dots nearer than a dot's width would print as one.
    const double span = (xRight - coverOnPaper - 2.0 * BarDotUnit) - (xLeft + coverOnPaper + 2.0 * BarDotUnit);
    // An endless or undefined width has room for no dot; one too narrow for two still gets a
    // single dot.
    if (!std::isfinite(span)) return 0;
    if (span <= 0) return 1;
    // Capping the span keeps the conversion to int in range, and the small addend stops a whole
    // quotient from being cut down by rounding error.
    return static_cast<int>(std::min(span, LongestPaper) / (3.0 * BarDotUnit) + 1e-6) + 1;
}

void TellDotsNotDrawn(DetailContext& ctx, int count, int room, float x, float y)
{
    // Silent when everything fits. Otherwise it writes the number left out, for example 11 for 60
    // bars and a room of 49, just right of x at the row's level.
    if (count <= room) return;
    PlaceDetailText(ctx, platform::Trim(shell::PromptLine("GNRL", 1519)) + " " + platform::IntText(count - room), x + 0.3f, y, 0, 11,
                    drawing::AttrRow::FootingDimensions);
}

std::vector<drawing::PointW> FootingBarDotRow(float xLeft, float xRight, float coverOnPaper, float spacingOnPaper,
                                          int count, float y)
{
    std::vector<drawing::PointW> dots;
    // Uses the same room as TellDotsNotDrawn is given, so the dots drawn and the number reported
    // as missing add up to the count.
    count = std::min(count, FootingBarDotRoom(xLeft, xRight, coverOnPaper));
    if (count < 1) return dots;
    dots.reserve(static_cast<std::size_t>(count));
    for (int k = 1; k < count; ++k)
        dots.push_back({xLeft + coverOnPaper + 2 * BarDotUnit + (k - 1) * spacingOnPaper, y});
    // The last dot is pinned to the right end whatever the spacing. From 0 to 5 with cover 0.25,
    // spacing 1 and 4 bars, the dots stand at 0.35, 1.35, 2.35 and 4.65; a single bar gets just
    // the right one.
    dots.push_back({xRight - coverOnPaper - 2 * BarDotUnit, y});
    return dots;
}

void DrawIsolatedFootingSection(const DetailContext& ctx, const FootingFile& file, SectionArgs& args)
{
    Iso iso(ctx, file, args);
    // A link that names no neck group draws nothing: it is not read as an empty group.
    if (ReadFootingColumn(ctx.draw.project.folder, iso.g, 1, iso.col) == FootingColumnStatus::NotInFile) return;
    // The order matters: setUp needs the column read above, sectionAndPlan needs the corners from
    // setUp, and bars and placeColumn need the plan's edges. An unreadable neck file throws before
    // anything is drawn.
    iso.setUp();
    iso.title();
    iso.sectionAndPlan();
    iso.bars();
    iso.placeColumn();
}

} // namespace details
