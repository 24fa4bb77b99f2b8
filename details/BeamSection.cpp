#include "details/BeamSection.h"

#include "BASEDLL/Formatting.h"
#include "beams/SteelCollectors.h"
#include "details/DetailText.h"
#include "details/DevicePrimitives.h"
#include "details/SectionBarFiles.h"
#include "details/SpanBarTable.h"
#include "drawing/AttributeRows.h"
#include "drawing/FontSlots.h"
#include "drawing/GraphicsServices.h"
#include "drawing/fonts/VectorText.h"
#include "quantities/SteelQuantities.h"
#include "sheets/records/SheetRecords.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "shell/Openers.h"
#include "shell/SmallCalcs.h"
#include "structure/BeamRecord.h"
#include "structure/ElementLists.h"
#include "structure/SlabRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace details {

using drawing::PointW;
using Points = std::vector<PointW>;

namespace {

constexpr float BarLineInset = 0.05f;
// More bars than a row of any beam or rib section holds side by side: a stored count above it is cut to it, so a
// count read from a damaged bar file never makes a drawing longer than what can be drawn.
constexpr int MaxRowBars = 250;
// More mesh wires than any rib section's width shows.
constexpr double MaxMeshWires = 1000;
constexpr float StubLength = 0.3f;
constexpr std::size_t MaxWeighedDots = 120;
constexpr float HookLength = 5.0f;
constexpr float EndLength = 10.0f;

enum class StirrupShape { Standard, Rib5, Rib6 };

struct Slot {
    float x = 0, y = 0;
    int position = 0;
};

// One label's bars on a row of the section: the position and group they come from, their centres left to right.
struct RowGroup {
    int position = 0;
    std::size_t group = 0;
    std::vector<PointW> bars;
};

// A row of bars: its level and its groups left to right.
struct Row {
    float y = 0;
    std::vector<RowGroup> groups;
};

// Where a row's labels stand: above the section (its top row), below it (its bottom row), or beside it below or
// above a row that lies between them.
enum class RowSide { Above, Below, BetweenBelow, BetweenAbove };

// A label's meeting point and the origin code that places its text from there.
struct LabelPlace {
    float x = 0, y = 0;
    int16_t code = 12;
};

struct StirrupSet {
    int16_t count = 1;
    float diameter = 0, spacing = 0, length = 0;
    int16_t mark = 0;
    // The span has stirrups of this set (a rib's span may need none): only then does the set have a row and a
    // mark, and a label.
    bool counts = true;
};

// A stirrup as the section shows it in place: which of the kept two it is, its points on the sheet and in real
// cm (for its lengths, so where the drawing sits changes nothing), its shape and its mark.
struct PlacedStirrup {
    int which = 1;
    Points sheet, real;
    StirrupShape shape = StirrupShape::Standard;
    int16_t mark = 0;
};

// A label's bars as the test of their order reads them: when they stand on one level, that level and their ends
// along it, so whether a bar stands between them is known at once.
struct BarSpan {
    const std::vector<PointW>* bars = nullptr;
    double y = 0, lo = 0, hi = 0;
    bool level = false;
};

BarSpan SpanOf(const std::vector<PointW>& bars)
{
    BarSpan s{&bars, 0, 0, 0, !bars.empty()};
    if (!s.level) return s;
    s.y = bars.front().y;
    s.lo = s.hi = bars.front().x;
    for (const PointW& b : bars) {
        s.level = s.level && b.y == s.y;
        s.lo = std::min(s.lo, b.x);
        s.hi = std::max(s.hi, b.x);
    }
    return s;
}

// One call of the section drawing: its arguments, the loaded beam and slab, the frame and the current state.
struct Section {
    Section(const drawing::DrawContext& draw, SectionArgs& args) : a(args), ctx(DetailContext::On(draw)) {}

    SectionArgs& a;
    DetailContext ctx;
    structure::BeamRecord beam;
    int16_t kind = 1, type = 0, span = 0;
    float coverL = 0, coverR = 0, coverT = 0, coverB = 0;   // cm
    std::string mainSign, stirrupSign;
    std::array<StirrupSet, 3> sets{};
    float slabThickness = 0, slabDrop = 0;                 // cm
    int16_t junction = 0;
    std::string dimMask, dimMask2;
    float scale = 20;
    float L = 0, T = 0, R = 0, B = 0;
    float drawnWidth = 0, drawnHeight = 0, drawnOverallWidth = 0, drawnOverallHeight = 0, webDepth = 0;
    float widthDimOffset = 1, heightDimOffset = 1.5f;
    int16_t barPartCode = 1;
    bool rightToLeft = false;
    int stirrupCount = 1;                                   // types 1 and 4: stirrups side by side in the section
    std::array<float, 7> filling{};                         // 1..6: weight, width, height, length, rib width, topping
    std::string fillingDescription;
    struct Mesh {
        int16_t count = 0;
        float diameter = 0, spacingX = 0, spacingY = 0;
        int16_t welded = 0;
    } mesh;
    float blockA = 0;                                       // types 5 and 6: the block width, cm
    Points outline;                                         // types 5 and 6: the rib outline
    float ribRepeat = 0;
    SpanBarTable bars;

    float d(float cm) const { return cm / scale; }

    // --- drawing services -------------------------------------------------------------------------------------
    void lineRow(int16_t row) { SelectLineAttributes(ctx, row); }
    void lineType0()
    {
        ctx.lineType = 0;
        SyncPlotState(ctx);
    }
    void line(const Points& pts) { DrawPolylineOnDevice(ctx.out(), pts, ctx.drawMode, ctx.pen, ctx.lineType, ctx.lineWidth); }
    void text(const std::string& s, float x, float y, float angle, int16_t code, int16_t row)
    {
        PlaceDetailText(ctx, s, x, y, angle, code, row);
    }
    std::string dim(float value, bool small = false) const
    {
        std::string out;
        basedll::AppendNumberByMask(out, value, small ? dimMask2 : dimMask);
        return out;
    }

    // Width dimension below the section from x1 to x2 at y, figure at the middle.
    void widthDimension(float x1, float x2, float y, float value)
    {
        lineRow(drawing::AttrRow::SectionDimensions);
        line({{x1, y}, {x2, y}});
        lineRow(drawing::AttrRow::SectionConcrete);
        lineType0();
        for (float x : {x1, x2}) {
            DrawSlashMark(ctx.out(), x, y);
            DrawVerticalMark(ctx.out(), x, y);
        }
        text(dim(value), (x1 + x2) / 2, y, 0, 14, drawing::AttrRow::SectionDimensions);
    }
    // Height dimension at x from y1 (top) to y2, figure along it.
    void heightDimension(float x, float y1, float y2, float value)
    {
        lineRow(drawing::AttrRow::SectionDimensions);
        line({{x, y1}, {x, y2}});
        lineRow(drawing::AttrRow::SectionConcrete);
        lineType0();
        for (float y : {y1, y2}) {
            DrawHorizontalMark(ctx.out(), x, y);
            DrawBackslashMark(ctx.out(), x, y);
        }
        text(dim(value), x, (y1 + y2) / 2, 90, 14, drawing::AttrRow::SectionDimensions);
    }

    void drawStirrup(const Points& pts)
    {
        lineRow(drawing::AttrRow::SectionStirrups);
        line(pts);
    }
    // Keeps an in-place stirrup for the bars that sit inside it.
    void keepStirrup(const PlacedStirrup& st) { (st.which == 1 ? ctx.stirrup1 : ctx.stirrup2) = st.sheet; }

    // --- the layout the drawing and the placing share ------------------------------------------------------------
    // Reads the beam and the slab and lays out the frame; false when nothing can be drawn. a is written back as
    // the drawing writes it back (names trimmed, scale 0 20, cut position 0 half the span).
    bool read();
    // The stirrups in place, in the order the section draws them: types 1 and 4 one, or two side by side; types 2
    // and 3 the web's (set 2), then the flange's (set 1); types 5 and 6 the first rib's. None for type 7.
    std::vector<PlacedStirrup> placedStirrups() const;
    // Types 5 and 6: the topping's underside with the two ribs and the blocks between them.
    Points ribOutline() const;
    // Types 5 and 6: a rib's stirrup from the rib's top left (xf, yf) at scale sc, hooks ee, gg or legs nn.
    Points ribStirrup(double xf, double yf, double sc, double ee, double gg, double nn, double depth) const;
    // Type 7: the level of the bar line along the strip's bottom.
    float stripBarLevel() const { return B + d(coverB) + BarLineInset; }
    // Types 5 and 6: whether the slab's mesh has a quantity row (a mesh without spacing has none).
    bool meshSpaced() const { return mesh.spacingX != 0 && mesh.spacingY != 0; }

    float title();
    void caption(float x, float titleY);

    // Shapes.
    void drawRectangular();
    void drawFlanged();
    void drawRib();
    void drawStrip();
    // Bars.
    void drawSectionBars();
    void placeRow(int lastPosition, int n, std::vector<Slot>& barSlots) const;
    // The dots drawn and their radius, and the bars of every label: a row's labels are placed so that their
    // leaders keep off every dot but their own bar's and cross as few other leaders as the bars' order allows.
    struct Leader {
        PointW bar, meeting;
        std::size_t fan = 0;   // the label it leads to: an index into fans
    };
    std::vector<PointW> dots;   // sorted by x: a leader looks only at the dots within its own reach
    std::vector<double> levels;   // the rows' levels, upwards
    float dotRadius = BarLineInset;
    // How a leader from bar to meeting passes the dots but its own bar's: OverDot summed.
    int dotsUnder(PointW bar, PointW meeting) const;
    std::vector<std::vector<PointW>> fans;
    std::vector<BarSpan> fanSpans;   // of fans, one each
    float barDotRadius(const std::vector<std::pair<PointW, float>>& centres) const;
    // More dots than any section shows (a count read from a damaged bar file): their labels keep the row's own way
    // and are placed without weighing every leader against every dot.
    bool weighDots() const { return dots.size() <= MaxWeighedDots; }
    // The meeting points of a row's labels that make the fewest of its leaders cross the leaders of the other
    // rows' labels (as far as they are chosen) and pass over dots.
    // The best of each way the meeting points may stand go to alternatives when asked for.
    std::vector<LabelPlace> chooseLabels(const Row& row, RowSide side, float offset, const std::vector<Leader>& others,
                                         std::vector<std::vector<LabelPlace>>* alternatives = nullptr) const;
    // What a row's leaders pass over from each point of a way: the row's labels are chosen again as the other
    // rows' change, but the dots stay where they are, so each way's are weighed once a section.
    struct DotsOfWay {
        const Row* row = nullptr;
        RowSide side{};
        float offset = 0, lift = 0, inward = 0;
        std::vector<int> dots;   // of label g at point p: g * 2m + p
    };
    mutable std::vector<DotsOfWay> dotsOfWays;
    // How a row's labels placed so fare: its leaders crossing each other's and the others', and passing over
    // dots (counting stops once it is no less than enough).
    struct LabelCost;
    LabelCost rowCost(const Row& row, const std::vector<LabelPlace>& places, const std::vector<Leader>& others,
                      const LabelCost& enough, bool withDots = true) const;
    // The dots a row's leaders pass over with its labels placed so: rowCost's dotsCrossed, whatever the others.
    int rowDots(const Row& row, const std::vector<LabelPlace>& places) const;
    void labelRows(const std::vector<Row>& rows);
    struct LabelAt {
        std::string desc;
        int32_t mark = 0;
        float x0 = 0, y0 = 0, r = 0;
        PointW meeting;
    };
    LabelAt labelAt(const RowGroup& g, const LabelPlace& p);
    // Draws a group's leaders and its label where labelAt, asked last, put it.
    void labelGroup(const RowGroup& g, const LabelAt& l);
};

PointW At(const Points& p, int i)
{
    return i >= 1 && i <= static_cast<int>(p.size()) ? p[static_cast<std::size_t>(i - 1)] : PointW{};
}

Points Shifted(Points pts, double dx, double dy)
{
    for (PointW& p : pts) {
        p.x += dx;
        p.y += dy;
    }
    return pts;
}

} // namespace

// --- stirrups --------------------------------------------------------------------------------------------------------

std::vector<PointW> StandardStirrup(double x0, double xr, double yt, double yb, double e, double g)
{
    return {{x0 + e, yt - g - e}, {x0, yt - g}, {x0, yt}, {xr, yt}, {xr, yb},
            {x0, yb},         {x0, yt},     {x0 + g, yt}, {x0 + g + e, yt - e}};
}

float StirrupSegmentLength(double dx, double dy)
{
    const float l = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    return shell::RoundUpToStep(1.0f, l);
}

namespace {

// The sheet-drawn bar record of a stirrup in place: its sheet points, and at the legs their codes, real lengths
// and end points.
DrawnBar StirrupBar(const PlacedStirrup& st)
{
    const Points& pts = st.sheet;
    const Points& real = st.real;
    DrawnBar bar;
    const std::size_t n = pts.size();
    bar.codes.assign(n, 0);
    bar.value1.assign(n, 0);
    bar.value2.assign(n, 0);
    for (const PointW& p : pts) {
        bar.x.push_back(static_cast<float>(p.x));
        bar.y.push_back(static_cast<float>(p.y));
    }
    auto set = [&](int i, int16_t code, int j) {
        if (i < 1 || j < 1 || i > static_cast<int>(n) || j > static_cast<int>(n)) return;
        const PointW a = At(real, i), b = At(real, j);
        bar.codes[static_cast<std::size_t>(i - 1)] = code;
        bar.value1[static_cast<std::size_t>(i - 1)] = StirrupSegmentLength(a.x - b.x, a.y - b.y);
        bar.value2[static_cast<std::size_t>(i - 1)] = static_cast<float>(j);
    };
    switch (st.shape) {
    case StirrupShape::Standard:
        set(5, 8, 4);
        set(6, 5, 5);
        set(8, 4, 9);
        break;
    case StirrupShape::Rib5:
        set(1, 3, 2);
        set(4, 5, 5);
        set(5, 8, 6);
        set(8, 3, 9);
        break;
    case StirrupShape::Rib6:
        set(4, 5, 5);
        set(5, 8, 6);
        set(8, 4, 9);
        break;
    }
    return bar;
}

// --- title and caption -----------------------------------------------------------------------------------------------

float Section::title()
{
    const std::string t = platform::Trim(a.label);
    float x = 0, y = 0;
    switch (type) {
    case 1:
    case 4:
    case 7: y = a.originY - 0.6f; break;
    default: y = a.originY - 1.0f; break;
    }
    x = rightToLeft ? L + 1.0f : L - 1.0f;
    ctx.textAngle = 0;
    lineRow(drawing::AttrRow::SectionTitle);
    ctx.textWidth = ctx.cell(drawing::AttrRow::SectionTitle, 8);
    ctx.textHeight = ctx.cell(drawing::AttrRow::SectionTitle, 9);
    const float end = x + ctx.textWidth * static_cast<float>(t.size());
    line({{x, y - 0.2f}, {end, y - 0.2f}});
    ctx.fontSlot = a.fontSlot;
    text(t, x, y, 0, 1, drawing::AttrRow::SectionTitle);
    ctx.fontSlot = 1;
    const float captionX = rightToLeft ? (type == 1 || type == 4 || type == 7 ? L - 0.5f : L - 1.0f) : end + 0.5f;
    caption(captionX, y);
    return end;
}

void Section::caption(float x, float y) { text("1:" + PlainNumber(scale), x, y, 0, 1, drawing::AttrRow::SectionTitle); }

// --- types 1 and 4 ------------------------------------------------------------------------------------------------

void Section::drawRectangular()
{
    const float u = StubLength, ts = d(slabThickness), ds = d(slabDrop);
    const float b = beam.SectionDims(span, 2), h = beam.SectionDims(span, 4);
    // Outline and slab stubs by the slab-junction code.
    lineRow(drawing::AttrRow::SectionConcrete);
    std::vector<Points> lines;
    std::vector<std::array<float, 3>> breaks;   // x, upper y, lower y
    switch (junction) {
    case 0:
    case 1: lines = {{{L, T}, {R, T}, {R, B}, {L, B}, {L, T}}}; break;
    case 2:
        lines = {{{L, T}, {R, T}, {R + u, T}}, {{L, T}, {L, B}, {R, B}, {R, T - ts}, {R + u, T - ts}}};
        breaks = {{R + u, T, T - ts}};
        break;
    case 3:
        lines = {{{L - u, T}, {L, T}, {R, T}, {R, B}, {L, B}, {L, T - ts}, {L - u, T - ts}}};
        breaks = {{L - u, T, T - ts}};
        break;
    case 4:
        lines = {{{R + u, B}, {R, B}, {L, B}, {L, T}, {R, T}, {R, B + ts}, {R + u, B + ts}}};
        breaks = {{R + u, B + ts, B}};
        break;
    case 5:
        lines = {{{L - u, B + ts}, {L, B + ts}, {L, T}, {R, T}, {R, B}, {L, B}, {L - u, B}}};
        breaks = {{L - u, B + ts, B}};
        break;
    case 6:
        lines = {{{L - u, B + ts}, {L, B + ts}, {L, T}, {R, T}, {R, B + ts}, {R + u, B + ts}},
                 {{L - u, B}, {L, B}, {R, B}, {R + u, B}}};
        breaks = {{L - u, B + ts, B}, {R + u, B + ts, B}};
        break;
    case 7:
        lines = {{{L - u, T}, {L, T}, {R, T}, {R + u, T}},
                 {{L - u, T - ts}, {L, T - ts}, {L, B}, {R, B}, {R, T - ts}, {R + u, T - ts}}};
        breaks = {{L - u, T, T - ts}, {R + u, T, T - ts}};
        break;
    case 8:
        lines = {{{R + u, T - ds - ts}, {R, T - ds - ts}, {R, B}, {L, B}, {L, T}, {R, T}, {R, T - ds}, {R + u, T - ds}}};
        breaks = {{R + u, T - ds, T - ds - ts}};
        break;
    case 9:
        lines = {{{L - u, T - ds}, {L, T - ds}, {L, T}, {R, T}, {R, B}, {L, B}, {L, T - ds - ts}, {L - u, T - ds - ts}}};
        breaks = {{L - u, T - ds, T - ds - ts}};
        break;
    case 10:
        lines = {{{L - u, T - ds}, {L, T - ds}, {L, T}, {R, T}, {R, T - ds}, {R + u, T - ds}},
                 {{L - u, T - ds - ts}, {L, T - ds - ts}, {L, B}, {R, B}, {R, T - ds - ts}, {R + u, T - ds - ts}}};
        breaks = {{L - u, T - ds, T - ds - ts}, {R + u, T - ds, T - ds - ts}};
        break;
    default: break;
    }
    for (const Points& p : lines) line(p);
    for (const auto& m : breaks) DrawBreakMark(ctx.out(), m[0], m[1], m[2], ctx.pen);

    // Dimensions: the width below, the depth left of the web (clear of a left stub).
    widthDimension(L, R, B - widthDimOffset, b);
    float leftOffset = 0, detailGap = 0;
    switch (junction) {
    case 0:
    case 1: detailGap = 3.0f; break;
    case 2:
    case 4:
    case 8: detailGap = 3.2f; break;
    case 3:
    case 5:
    case 9: leftOffset = 0.3f; detailGap = 2.5f; break;
    case 6:
    case 7:
    case 10: leftOffset = 0.3f; detailGap = 3.2f; break;
    default: break;
    }
    heightDimension(L - heightDimOffset - leftOffset, T, B, h);

    // Stirrups in place: one, or two overlapping ones a third of the width apart.
    const std::vector<PlacedStirrup> placed = placedStirrups();
    for (const PlacedStirrup& st : placed) {
        keepStirrup(st);
        drawStirrup(st.sheet);
    }
    const Points first = placed.front().sheet, second = stirrupCount == 2 ? placed.back().sheet : Points{};

    // The stirrup detail beside the section, with its inner width and height.
    const float dx = std::fabs(R - L) / 2 + detailGap;
    Points last = Shifted(first, dx, 0);
    drawStirrup(last);
    if (stirrupCount == 2) {
        last = Shifted(second, dx, std::fabs(T - B) / 2);
        drawStirrup(last);
    }
    // The clear width of the stirrup drawn: with two, each spans two thirds of the width less the covers.
    const float innerWidth = stirrupCount == 2 ? b * 2 / 3 - coverL - coverR : b - coverL - coverR;
    const PointW p3 = At(last, 3), p5 = At(last, 5), p6 = At(last, 6);
    text(dim(innerWidth), static_cast<float>((p5.x + p6.x) / 2), static_cast<float>((p5.y + p6.y) / 2), 0, 16,
         drawing::AttrRow::SectionDimensions);
    text(dim(h - coverT - coverB), static_cast<float>(p6.x), static_cast<float>((p3.y + p6.y) / 2), 90, 14,
         drawing::AttrRow::SectionDimensions);

    // The label with the stirrups' mark.
    const StirrupSet& s = sets[1];
    const std::string label = PlainNumber(s.count) + stirrupSign + PlainNumber(s.diameter) + "@" +
                              StirrupSpacingText(s.spacing) + " L=" + PlainNumber(s.length);
    if (s.counts)
        DrawMarkedLabel(ctx, static_cast<float>(p6.x) + 0.5f, static_cast<float>(p6.y) - 1.2f, 1, label, s.mark,
                        drawing::AttrRow::SectionStirrupLabels);

    drawSectionBars();
}

// --- type 7 -----------------------------------------------------------------------------------------------------------

void Section::drawStrip()
{
    lineRow(drawing::AttrRow::SectionConcrete);
    line({{L, T}, {R, T}});
    line({{L, B}, {R, B}});
    lineRow(drawing::AttrRow::SectionConcrete);
    DrawBreakMark(ctx.out(), L, T, B, ctx.pen);
    DrawBreakMark(ctx.out(), R, T, B, ctx.pen);
    const float x = R + heightDimOffset;
    lineRow(drawing::AttrRow::SectionConcrete);
    line({{x, T}, {x, B}});
    lineType0();
    for (float y : {T, B}) {
        DrawHorizontalMark(ctx.out(), x, y);
        DrawBackslashMark(ctx.out(), x, y);
    }
    text(dim(beam.SectionDims(span, 4)), x, (T + B) / 2, 90, 14, drawing::AttrRow::SectionDimensions);

    // The cover frame the bars are laid on (points 3..6: upper left, lower left, lower right, upper right).
    const float cl = L + d(coverL), cr = R - d(coverR), ct = T - d(coverT), cb = B + d(coverB);
    ctx.stirrup1 = {{cl, ct}, {cl, ct}, {cl, ct}, {cl, cb}, {cr, cb}, {cr, ct}};

    const float yBottom = stripBarLevel();
    const Points barLine{{L, yBottom}, {R, yBottom}};
    lineRow(drawing::AttrRow::SectionStirrups);
    line(barLine);
    const PointW top{L - heightDimOffset, T};
    lineRow(drawing::AttrRow::SectionStirrups);
    line({{(R - L) / 4 + L, yBottom}, top});
    const StirrupSet& s = sets[1];
    const std::string label = stirrupSign + PlainNumber(s.diameter) + "@" + PlainNumber(s.spacing);
    if (s.counts)
        DrawMarkedLabel(ctx, static_cast<float>(top.x), static_cast<float>(top.y), 11, label, s.mark,
                        drawing::AttrRow::SectionStirrupLabels);

    drawSectionBars();

    bool topBars = false;
    for (int p = 1; p <= 3; ++p)
        if (bars.count(p) > 0 && bars.rows[static_cast<std::size_t>(p)][0].count != 0) topBars = true;
    if (topBars) {
        const float yTop = T - d(coverT) - BarLineInset;
        lineRow(drawing::AttrRow::SectionDimensions);
        line({{L, yTop}, {R, yTop}});
    }
}

// --- bars in the section -------------------------------------------------------------------------------------------

// Row ends and level of a pass whose last counted position is given, by the placement family of the type.
void Section::placeRow(int position, int n, std::vector<Slot>& barSlots) const
{
    const Points& s1 = ctx.stirrup1;
    const Points& s2 = ctx.stirrup2;
    float xL = 0, xR = 0, y = 0;
    auto from = [&](const Points& p, int left, int right, int level, float dy) {
        xL = static_cast<float>(At(p, left).x);
        xR = static_cast<float>(At(p, right).x);
        y = static_cast<float>(At(p, level).y) + dy;
    };
    switch (type) {
    case 1:
    case 4: {
        const int level = position <= 3 ? 3 : (position == 4 || position == 6 ? 5 : 6);
        from(s1, 3, 4, level, position <= 3 || position == 7 ? -BarLineInset : BarLineInset);
        if (stirrupCount == 2) xR = static_cast<float>(At(s2, 4).x);
        break;
    }
    case 2:
    case 3:
        if (position == 2 || position == 3) from(s1, 3, 4, 3, -BarLineInset);
        else if (position == 7) from(s1, 3, 4, 6, BarLineInset);
        else if (position == 1) from(s2, 3, 4, 3, -BarLineInset);
        else from(s2, 3, 4, 6, BarLineInset);
        break;
    case 5:
    case 6:
        // Position 7 has no row of its own in a rib: it shares the top row.
        if (position <= 3 || position == 7) from(s1, 3, 6, 3, -BarLineInset);
        else from(s1, 4, 5, 4, BarLineInset);
        break;
    default:
        // Type 7; position 5 as the second bottom row, raised from the bottom row by the layer shift.
        if (position <= 3) from(s1, 3, 6, 3, -BarLineInset);
        else if (position == 7) from(s1, 3, 6, 6, -BarLineInset);
        else from(s1, 3, 6, 5, BarLineInset);
        break;
    }
    const std::vector<float> xs = BarRowSlots(xL, xR, n);
    barSlots.assign(static_cast<std::size_t>(n) + 1, Slot{});
    bool leftMoved = false, rightMoved = false;
    const bool two = (type == 1 || type == 4) && stirrupCount == 2;
    for (int i = 1; i <= n; ++i) {
        Slot& s = barSlots[static_cast<std::size_t>(i)];
        s.x = xs[static_cast<std::size_t>(i - 1)];
        s.y = y;
        if (!two || i < 3) continue;
        if (i % 2 == 1 && !leftMoved) {
            const float leg = static_cast<float>(At(s2, 3).x);
            if (s.x >= leg) {
                s.x = leg - BarLineInset;
                leftMoved = true;
            }
        } else if (i % 2 == 0 && !rightMoved) {
            const float leg = static_cast<float>(At(s1, 4).x);
            if (s.x <= leg) {
                s.x = leg - BarLineInset;
                rightMoved = true;
            }
        }
    }
}

} // namespace

std::vector<float> BarRowSlots(float xL, float xR, int n)
{
    std::vector<float> xs;
    if (n <= 0) return xs;
    const float w = std::fabs(xL - xR);
    const float s = n > 1 ? w / static_cast<float>(n - 1) : w;
    for (int i = 1; i <= n; ++i) {
        if (i == 1) xs.push_back(xL + BarLineInset);
        else if (i == 2) xs.push_back(xR - BarLineInset);
        else if (i % 2 == 1) xs.push_back(xL + static_cast<float>((i - 1) / 2) * s);
        else xs.push_back(xR - static_cast<float>((i - 2) / 2) * s);
    }
    return xs;
}

std::vector<std::vector<int>> AssignBarGroups(int n, const std::vector<int>& counts)
{
    std::vector<bool> taken(static_cast<std::size_t>(std::max(n, 0)) + 1, false);
    auto pick = [&](bool forward) {
        if (forward) {
            for (int i = 1; i <= n; ++i)
                if (!taken[static_cast<std::size_t>(i)]) return taken[static_cast<std::size_t>(i)] = true, i;
        } else {
            for (int i = n; i >= 1; --i)
                if (!taken[static_cast<std::size_t>(i)]) return taken[static_cast<std::size_t>(i)] = true, i;
        }
        return 0;
    };
    std::vector<std::vector<int>> out;
    for (int m : counts) {
        out.emplace_back();
        std::vector<int>& group = out.back();
        // Forward picks fill the row's ends first; once both ends are taken, every forward pick is followed by a
        // backward one, so the group's bars spread from the outer free places to the middle.
        while (static_cast<int>(group.size()) < m) {
            const int f = pick(true);
            if (f == 0) break;
            group.push_back(f);
            if (n >= 2 && taken[2] && static_cast<int>(group.size()) < m) {
                const int b = pick(false);
                if (b == 0) break;
                group.push_back(b);
            }
        }
    }
    return out;
}

namespace {

// Whether the segments a-b and c-d cross, each one's ends strictly on either side of the other.
bool SegmentsCross(PointW a, PointW b, PointW c, PointW d)
{
    // Segments whose boxes lie apart never cross: most pairs end here.
    if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
        std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y))
        return false;
    auto side = [](PointW p, PointW q, PointW r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    constexpr double eps = 1e-9;
    const double d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
    return ((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) && ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps));
}

// The box of a label's leaders, its bars and its meeting point: a segment that lies wholly beside it crosses none
// of them (SegmentsCross's own first test, made once for them all).
struct FanBox {
    double x0, x1, y0, y1;
    FanBox(const std::vector<PointW>& bars, PointW meeting) : x0(meeting.x), x1(meeting.x), y0(meeting.y), y1(meeting.y)
    {
        for (const PointW& b : bars) {
            x0 = std::min(x0, b.x); x1 = std::max(x1, b.x); y0 = std::min(y0, b.y); y1 = std::max(y1, b.y);
        }
    }
    bool apart(PointW c, PointW d) const
    {
        return std::max(c.x, d.x) < x0 || x1 < std::min(c.x, d.x) || std::max(c.y, d.y) < y0 || y1 < std::min(c.y, d.y);
    }
};

// Rows with more labels than this keep their labels in label order: trying every order would cost more than the
// few crossings it could save.
constexpr std::size_t MaxArrangedLabels = 6;

// How a row's labels stand: the sides and stacking in label order (the first found of the fewest faults kept), and
// how far the meeting points stand off the section (lift) and in from its sides (inward).
struct Section::LabelCost {
    int crossings = 0;     // leaders crossing another label's leaders where the bars' order does not force it
    int dotsCrossed = 0;   // leaders over a dot that is not their own bar's (8 each) or touching it (1)
    bool operator<(const LabelCost& o) const
    {
        return crossings != o.crossings ? crossings < o.crossings : dotsCrossed < o.dotsCrossed;
    }
    bool none() const { return dotsCrossed == 0 && crossings == 0; }
    LabelCost operator+(const LabelCost& o) const { return {crossings + o.crossings, dotsCrossed + o.dotsCrossed}; }
};
using LabelCost = Section::LabelCost;

// Whether a bar stands on its row between two bars of another label: its leader has to cross that label's leaders
// to leave the section, as the bars' order forces it.
bool Between(PointW bar, const std::vector<PointW>& others)
{
    bool left = false, right = false;
    for (const PointW& b : others) {
        if (std::fabs(b.y - bar.y) > 1e-4) continue;
        left = left || b.x < bar.x - 1e-4;
        right = right || b.x > bar.x + 1e-4;
        if (left && right) return true;
    }
    return false;
}

bool Between(PointW bar, const BarSpan& others)
{
    if (!others.level) return Between(bar, *others.bars);
    return std::fabs(others.y - bar.y) <= 1e-4 && others.lo < bar.x - 1e-4 && others.hi > bar.x + 1e-4;
}

// Whether the leaders from bar a (of a label whose bars are mine) and bar b (of one whose bars are theirs) have to
// cross: one of the two bars stands between the other label's bars.
bool FansForce(PointW a, const BarSpan& theirs, PointW b, const BarSpan& mine)
{
    return Between(a, theirs) || Between(b, mine);
}

// How a leader from its bar to its meeting point passes the dot at q: 8 over it, 1 touching it (closer to its
// centre than the dot's radius with a tenth of it and the width of a stroke), 0 clear of it.
int OverDot(PointW bar, PointW meeting, PointW q, float radius)
{
    if (std::fabs(q.x - bar.x) < 1e-6 && std::fabs(q.y - bar.y) < 1e-6) return 0;
    const double dx = meeting.x - bar.x, dy = meeting.y - bar.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((q.x - bar.x) * dx + (q.y - bar.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = bar.x + t * dx - q.x, ey = bar.y + t * dy - q.y;
    const double d = std::sqrt(ex * ex + ey * ey);
    return d < radius ? 8 : d < radius * 1.1 + 0.02 ? 1 : 0;
}

int Section::dotsUnder(PointW bar, PointW meeting) const
{
    // A label beside the section, between its bars' row and the next row that way, has its leaders run along
    // their row past the row's bars between them and the label, as the bars' order forces it: those count nothing.
    bool beside = false;
    if (meeting.y > bar.y + 1e-4) {
        const auto next = std::upper_bound(levels.begin(), levels.end(), bar.y + 1e-4);
        beside = next != levels.end() && meeting.y < *next;
    } else if (meeting.y < bar.y - 1e-4) {
        const auto next = std::lower_bound(levels.begin(), levels.end(), bar.y - 1e-4);
        beside = next != levels.begin() && meeting.y > *(next - 1);
    }
    // Only a dot within OverDot's reach of the leader's box can count: the dots are sorted by x, so those of the
    // box's columns are found by halving and the rest never looked at.
    const double reach = static_cast<double>(dotRadius) * 1.1 + 0.02 + 1e-9;
    const double x0 = std::min(bar.x, meeting.x) - reach, x1 = std::max(bar.x, meeting.x) + reach;
    const double y0 = std::min(bar.y, meeting.y) - reach, y1 = std::max(bar.y, meeting.y) + reach;
    auto q = std::lower_bound(dots.begin(), dots.end(), x0, [](const PointW& p, double x) { return p.x < x; });
    int sum = 0;
    for (; q != dots.end() && q->x <= x1; ++q)
        if (q->y >= y0 && q->y <= y1 && !(beside && std::fabs(q->y - bar.y) < 1e-4)) sum += OverDot(bar, meeting, *q, dotRadius);
    return sum;
}

int Section::rowDots(const Row& row, const std::vector<LabelPlace>& places) const
{
    int sum = 0;
    for (std::size_t i = 0; i < row.groups.size() && i < places.size() && weighDots(); ++i)
        for (const PointW& a : row.groups[i].bars) sum += dotsUnder(a, {places[i].x, places[i].y});
    return sum;
}

LabelCost Section::rowCost(const Row& row, const std::vector<LabelPlace>& places, const std::vector<Leader>& others,
                           const LabelCost& enough, bool withDots) const
{
    LabelCost c;
    const std::size_t m = row.groups.size();
    for (std::size_t i = 0; i < m && i < places.size(); ++i) {
        const PointW pi{places[i].x, places[i].y};
        const std::vector<PointW>& mine = row.groups[i].bars;
        const BarSpan mineSpan = SpanOf(mine);
        if (withDots && weighDots())
            for (const PointW& a : mine) c.dotsCrossed += dotsUnder(a, pi);
        const FanBox box(mine, pi);
        for (const Leader& l : others) {
            if (box.apart(l.bar, l.meeting)) continue;
            for (const PointW& a : mine)
                if (SegmentsCross(a, pi, l.bar, l.meeting) && !FansForce(a, fanSpans[l.fan], l.bar, mineSpan)) ++c.crossings;
        }
        if (!(c < enough)) return c;
        for (std::size_t j = i + 1; j < m && j < places.size(); ++j) {
            const PointW pj{places[j].x, places[j].y};
            const std::vector<PointW>& theirs = row.groups[j].bars;
            const BarSpan theirSpan = SpanOf(theirs);
            for (const PointW& a : mine)
                for (const PointW& b : theirs)
                    if (SegmentsCross(a, pi, b, pj) && !FansForce(a, theirSpan, b, mineSpan)) ++c.crossings;
        }
        if (!(c < enough)) return c;
    }
    return c;
}

std::vector<LabelPlace> Section::chooseLabels(const Row& row, RowSide side, float offset, const std::vector<Leader>& others,
                                              std::vector<std::vector<LabelPlace>>* alternatives) const
{
    const bool rib = type == 5 || type == 6;
    const std::size_t m = row.groups.size();
    if (m == 0) return {};
    float first = row.groups.front().bars.front().x, last = first;
    for (const RowGroup& g : row.groups)
        for (const PointW& b : g.bars) {
            first = std::min(first, static_cast<float>(b.x));
            last = std::max(last, static_cast<float>(b.x));
        }
    // The k-th label from its own end of the row, on the left or the right. Labels on the left step up (or down)
    // and to the right, those on the right up (or down) and to the left, each meeting point outside the row's ends.
    const auto place = [&](RowSide where, float off, bool left, float k, float lift, float inward) {
        const float out = where == RowSide::Above || where == RowSide::BetweenAbove ? 1.0f : -1.0f;
        LabelPlace p{};
        // A rib's meeting points stand over and under the rib itself, between its faces and the row's end bars:
        // its leaders then cross neither the blocks beside it nor the mesh's.
        const float step = 0.25f * (1 + std::min(k, 2.0f));
        if (left) {
            const float face = static_cast<float>(At(outline, 2).x);
            p.x = rib ? face + (first - face) * step : L - 0.7f + 0.2f * std::min(k, 2.0f) + inward;
            p.code = where == RowSide::Below ? 19 : 18;
        } else {
            const float face = static_cast<float>(At(outline, 4).x);
            p.x = rib ? face - (face - last) * step : R + 0.7f - 0.2f * std::min(k, 2.0f) - inward;
            p.code = where == RowSide::Below ? 13 : 12;
        }
        switch (where) {
        case RowSide::Above: p.y = T + (rib ? 1.5f : 0.7f); break;
        case RowSide::Below: p.y = B - (left ? 0.7f : 0.5f); break;
        default: p.y = row.y + out * off; break;
        }
        p.y += out * (0.5f * k + lift);
        return p;
    };
    // Which labels stand left: the top row's above the section and the bottom row's below it, half of them from
    // either side to begin with; a row between them beside the section (a rib's inside the rib, left of its bars),
    // below its row on the right and above it on the left, so two such rows facing each other across a gap keep
    // their labels apart.
    const auto leftCountsOf = [&](RowSide where) {
        std::vector<std::size_t> counts;
        switch (where) {
        case RowSide::Above:
        case RowSide::Below:
            counts.push_back((m + 1) / 2);
            for (std::size_t c = 0; c <= m; ++c)
                if (c != (m + 1) / 2) counts.push_back(c);
            break;
        case RowSide::BetweenBelow:
            counts.push_back(rib ? m : 0);
            counts.push_back(rib ? 0 : m);
            break;
        case RowSide::BetweenAbove:
            counts.push_back(m);
            counts.push_back(0);
            break;
        }
        return counts;
    };
    // Where the meeting points may stand, the row's own way first: then farther off the section and nearer its
    // middle (steeper leaders pass between the dots of their row), and for a row between the others the other
    // side of its row too.
    struct Way {
        RowSide side;
        float offset, lift, inward;
    };
    std::vector<Way> ways;
    if (!weighDots()) {
        ways.push_back({side, offset, 0, 0});
    } else if (side == RowSide::Above || side == RowSide::Below) {
        for (const auto& [lift, inward] : std::vector<std::pair<float, float>>{{0, 0}, {0, 0.4f}, {0.4f, 0}, {0.4f, 0.4f}, {0.8f, 0.4f}})
            ways.push_back({side, 0, lift, inward});
    } else {
        const RowSide other = side == RowSide::BetweenBelow ? RowSide::BetweenAbove : RowSide::BetweenBelow;
        for (float lift : {0.0f, 0.4f, 0.8f})
            for (RowSide s2 : {side, other}) ways.push_back({s2, offset, lift, 0});
    }
    // The bars stand where the design puts them, so the labels take the sides and the stacking that make the
    // fewest leaders pass over a dot, then the fewest cross another label's.
    // Into one buffer, kept for every candidate: trying them allocates nothing.
    const auto arrangeInto = [&](std::vector<LabelPlace>& places, const Way& w, const std::vector<std::size_t>& order,
                                 std::size_t leftCount) {
        places.resize(m);
        for (std::size_t i = 0; i < m; ++i) {
            const bool left = i < leftCount;
            places[order[i]] = place(w.side, w.offset, left, static_cast<float>(left ? i : m - 1 - i), w.lift, w.inward);
        }
    };

    const auto cost = [&](const std::vector<LabelPlace>& places, const LabelCost& enough) {
        return rowCost(row, places, others, enough);
    };
    std::vector<std::size_t> order(m);
    for (std::size_t i = 0; i < m; ++i) order[i] = i;
    constexpr LabelCost Endless{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    std::vector<LabelPlace> best;
    arrangeInto(best, ways.front(), order, leftCountsOf(ways.front().side).front());
    LabelCost fewest = cost(best, Endless);
    std::vector<LabelPlace> places;
    places.reserve(m);
    // A way offers each label 2m meeting points (the k-th from the left or from the right end). Where the orders
    // to try outnumber the pairs of those points, each label's leaders are weighed once at each point, and each
    // two labels' leaders once at each two points: a candidate's cost is then the sum of its entries.
    const std::size_t P = 2 * m;
    const bool tabled = m >= 3 && m <= MaxArrangedLabels;
    std::vector<LabelPlace> spots(tabled ? P : 0);
    std::vector<LabelCost> single(tabled ? m * P : 0), paired(tabled ? m * m * P * P : 0);
    std::vector<std::size_t> at(m);
    std::vector<Leader> near;
    near.reserve(others.size());
    // Two labels' bars whose leaders the bars' order forces to cross never count, wherever the labels stand: the
    // pairs left to weigh are found once a row, not again at every two points of every way.
    std::vector<std::pair<PointW, PointW>> unforced;
    std::vector<std::size_t> unforcedFrom(tabled ? m * m + 1 : 0);
    if (tabled) {
        for (std::size_t g = 0; g < m; ++g) {
            const std::vector<PointW>& mine = row.groups[g].bars;
            const BarSpan mineSpan = SpanOf(mine);
            for (std::size_t h = 0; h < m; ++h) {
                unforcedFrom[g * m + h] = unforced.size();
                if (h <= g) continue;
                const std::vector<PointW>& theirs = row.groups[h].bars;
                const BarSpan theirSpan = SpanOf(theirs);
                for (const PointW& a : mine)
                    for (const PointW& b : theirs)
                        if (!FansForce(a, theirSpan, b, mineSpan)) unforced.push_back({a, b});
            }
        }
        unforcedFrom[m * m] = unforced.size();
    }
    const auto tabulate = [&](const Way& w) {
        for (std::size_t k = 0; k < m; ++k) {
            spots[k] = place(w.side, w.offset, true, static_cast<float>(k), w.lift, w.inward);
            spots[m + k] = place(w.side, w.offset, false, static_cast<float>(k), w.lift, w.inward);
        }
        // The other labels' leaders that reach the box of this row's bars and the way's points: no leader
        // outside it can cross one of this row's.
        double x0 = spots[0].x, x1 = x0, y0 = spots[0].y, y1 = y0;
        const auto widen = [&](double x, double y) {
            x0 = std::min(x0, x); x1 = std::max(x1, x); y0 = std::min(y0, y); y1 = std::max(y1, y);
        };
        for (const LabelPlace& q : spots) widen(q.x, q.y);
        for (const RowGroup& g : row.groups)
            for (const PointW& b : g.bars) widen(b.x, b.y);
        near.clear();
        for (const Leader& l : others)
            if (std::max(l.bar.x, l.meeting.x) >= x0 && std::min(l.bar.x, l.meeting.x) <= x1 &&
                std::max(l.bar.y, l.meeting.y) >= y0 && std::min(l.bar.y, l.meeting.y) <= y1)
                near.push_back(l);
        const DotsOfWay* known = nullptr;
        for (const DotsOfWay& d : dotsOfWays)
            if (d.row == &row && d.side == w.side && d.offset == w.offset && d.lift == w.lift && d.inward == w.inward) known = &d;
        if (!known && weighDots()) {
            dotsOfWays.push_back({&row, w.side, w.offset, w.lift, w.inward, std::vector<int>(m * P)});
            DotsOfWay& fresh = dotsOfWays.back();
            for (std::size_t g = 0; g < m; ++g)
                for (std::size_t p = 0; p < P; ++p)
                    for (const PointW& a : row.groups[g].bars) fresh.dots[g * P + p] += dotsUnder(a, {spots[p].x, spots[p].y});
            known = &fresh;
        }
        for (std::size_t g = 0; g < m; ++g) {
            const std::vector<PointW>& mine = row.groups[g].bars;
            const BarSpan mineSpan = SpanOf(mine);
            for (std::size_t p = 0; p < P; ++p) {
                const PointW pt{spots[p].x, spots[p].y};
                LabelCost c;
                if (known) c.dotsCrossed = known->dots[g * P + p];
                const FanBox box(mine, pt);
                for (const Leader& l : near) {
                    if (box.apart(l.bar, l.meeting)) continue;
                    for (const PointW& a : mine)
                        if (SegmentsCross(a, pt, l.bar, l.meeting) && !FansForce(a, fanSpans[l.fan], l.bar, mineSpan)) ++c.crossings;
                }
                single[g * P + p] = c;
            }
            for (std::size_t h = g + 1; h < m; ++h) {
                const auto from = unforced.begin() + static_cast<std::ptrdiff_t>(unforcedFrom[g * m + h]),
                           to = unforced.begin() + static_cast<std::ptrdiff_t>(unforcedFrom[g * m + h + 1]);
                for (std::size_t p = 0; p < P; ++p)
                    for (std::size_t q = 0; q < P; ++q) {
                        const PointW pg{spots[p].x, spots[p].y}, ph{spots[q].x, spots[q].y};
                        int crossings = 0;
                        for (auto ab = from; ab != to; ++ab)
                            if (SegmentsCross(ab->first, pg, ab->second, ph)) ++crossings;
                        paired[((g * m + h) * P + p) * P + q] = {crossings, 0};
                    }
            }
        }
    };
    const auto tabledCost = [&](std::size_t leftCount) {
        for (std::size_t i = 0; i < m; ++i) at[order[i]] = i < leftCount ? i : m + (m - 1 - i);
        LabelCost c;
        for (std::size_t g = 0; g < m; ++g) {
            c = c + single[g * P + at[g]];
            for (std::size_t h = g + 1; h < m; ++h) c = c + paired[((g * m + h) * P + at[g]) * P + at[h]];
        }
        return c;
    };
    for (const Way& w : ways) {
        if (fewest.none() && !alternatives) break;
        // The best of this way, for a caller that weighs two rows together.
        std::vector<LabelPlace> wayBest;
        LabelCost wayFewest = Endless;
        if (tabled) tabulate(w);
        for (std::size_t leftCount : leftCountsOf(w.side)) {
            for (std::size_t i = 0; i < m; ++i) order[i] = i;
            do {
                if (wayFewest.none()) break;
                LabelCost c;
                if (tabled) {
                    c = tabledCost(leftCount);
                    if (c < wayFewest) arrangeInto(places, w, order, leftCount);
                } else {
                    arrangeInto(places, w, order, leftCount);
                    c = cost(places, wayFewest);
                }
                if (c < wayFewest) {
                    wayFewest = c;
                    wayBest.assign(places.begin(), places.end());
                }
            } while (m <= MaxArrangedLabels && std::next_permutation(order.begin(), order.end()));
        }
        if (wayFewest < fewest) {
            fewest = wayFewest;
            best = wayBest;
        }
        if (alternatives && !wayBest.empty()) alternatives->push_back(std::move(wayBest));
    }
    return best;
}

// Where a group's label goes when asked for at p: its text's origin and mark's radius, moved off the texts and
// marks drawn before it; its leaders follow it to the moved meeting point.
Section::LabelAt Section::labelAt(const RowGroup& g, const LabelPlace& p)
{
    const SpanBar& bar = bars.rows[static_cast<std::size_t>(g.position)][g.group];
    LabelAt l;
    l.mark = platform::CLngClamped(bar.mark);
    l.desc = bar.spacing > 0 ? mainSign + PlainNumber(bar.diameter) + "@" + PlainNumber(bar.spacing)
                             : PlainNumber(bar.count) + mainSign + PlainNumber(bar.diameter);
    SelectTextAttributes(ctx, drawing::AttrRow::SectionBarLabels);
    l.x0 = p.x;
    l.y0 = p.y;
    OriginCodeRoomStart(p.code, p.x, p.y, 0, l.desc, ctx.textWidth, ctx.textHeight, l.x0, l.y0);
    l.r = EstimateTextWidth(ctx, drawing::AttrRow::SectionBarLabels, l.mark);
    // A label that would print on another text or a mark moves off it, and its leaders follow it.
    const drawing::LabelOffset moved = MarkOffset(ctx, l.x0, l.y0, l.r, l.desc, drawing::AttrRow::SectionBarLabels);
    l.x0 += static_cast<float>(moved.dx);
    l.y0 += static_cast<float>(moved.dy);
    l.meeting = {p.x + moved.dx, p.y + moved.dy};
    return l;
}

void Section::labelGroup(const RowGroup& g, const LabelAt& l)
{
    for (const PointW& s : g.bars) {
        lineRow(drawing::AttrRow::SectionBarLabels);
        line({s, l.meeting});
    }
    SelectTextAttributes(ctx, drawing::AttrRow::SectionBarLabels);
    DrawCircleOnDevice(ctx, 0, ctx.pen, 0, l.x0, l.y0 + l.r, l.r, 0.1f, 0);
    text(platform::IntText(l.mark), l.x0, l.y0 + l.r, 0, 5, drawing::AttrRow::SectionBarLabels);
    text(l.desc, l.x0 + 0.3f, l.y0, 0, 11, drawing::AttrRow::SectionBarLabels);
}

// One radius for the section's dots: at most the drawing's usual dot; between any two dots the clear distance of
// the settings at the section's scale is kept where the bars' own size leaves it, and never less than a fifth of
// the distance between their centres, so no two dots touch.
float Section::barDotRadius(const std::vector<std::pair<PointW, float>>& centres) const
{
    const std::size_t t = static_cast<std::size_t>(std::clamp<int>(type, 1, 7) - 1);
    const double gap = std::max(0.0f, beam.Settings.MinBarGap[t]) / static_cast<double>(scale);
    double r = BarLineInset;
    for (std::size_t i = 0; i < centres.size(); ++i)
        for (std::size_t j = i + 1; j < centres.size(); ++j) {
            const double D = std::hypot(centres[i].first.x - centres[j].first.x, centres[i].first.y - centres[j].first.y);
            if (!(D > 1e-6)) continue;
            const double own = std::max(centres[i].second, centres[j].second);
            r = std::min(r, std::min(std::max(own, (D - gap) / 2.0), 0.4 * D));
        }
    return static_cast<float>(r);
}

void Section::drawSectionBars()
{
    bars = LoadSpanBarsOf(ctx.draw.project.folder, beam, a.slabName, a.elementName, span, a.cutPosition);
    struct Pass {
        std::vector<int> counted;   // in label order
        int last;                   // selects the row
    };
    // Position 7 lies on the top row of a rib or a strip and on the bottom row of a rectangle: it shares that
    // row's slots, so its bars stand between the others rather than on them.
    std::vector<Pass> passes;
    switch (type) {
    case 1:
    case 4: passes = {Pass{{1}, 1}, Pass{{3, 2}, 3}, Pass{{6, 4, 7}, 6}, Pass{{5}, 5}}; break;
    case 2:
    case 3: passes = {Pass{{1}, 1}, Pass{{3, 2}, 3}, Pass{{6, 4}, 6}, Pass{{5}, 5}, Pass{{7}, 7}}; break;
    default: passes = {Pass{{1}, 1}, Pass{{3, 2, 7}, 3}, Pass{{6, 4}, 6}, Pass{{5}, 5}}; break;
    }
    std::vector<Slot> barSlots;
    std::vector<Row> rows;
    std::vector<std::pair<PointW, float>> centres;   // every dot, with its bar's own radius on the sheet
    std::vector<bool> crowdedDots;                     // the dot's row holds more than the clear distance allows
    // A group's stored count, as many bars as a row can hold at most (none for a count that is no number).
    const auto groupCount = [](const SpanBar& b) { return std::clamp<int>(platform::CIntClamped(b.count), 0, MaxRowBars); };
    for (const Pass& pass : passes) {
        int n = 0;
        for (int p : pass.counted)
            for (const SpanBar& b : bars.rows[static_cast<std::size_t>(p)]) n = std::min(n + groupCount(b), MaxRowBars);
        if (n <= 0) continue;
        placeRow(pass.last, n, barSlots);
        const bool twice = type == 5 || type == 6;
        ribRepeat = twice ? static_cast<float>(At(outline, 6).x - At(outline, 2).x) : 0;
        // The first group of the pass holds the row's ends (the stirrup's corners); the later groups spread from
        // the outer free slots to the middle.
        std::vector<int> counts;
        std::vector<std::pair<int, std::size_t>> owners;
        for (int p : pass.counted) {
            const auto& groups = bars.rows[static_cast<std::size_t>(p)];
            for (std::size_t g = 0; g < groups.size(); ++g) {
                counts.push_back(groupCount(groups[g]));
                owners.emplace_back(p, g);
            }
        }
        const auto picks = AssignBarGroups(n, counts);
        for (std::size_t g = 0; g < picks.size(); ++g)
            for (int slot : picks[g]) barSlots[static_cast<std::size_t>(slot)].position = owners[g].first;
        // The second layers lie one drawn cover inside the first.
        for (int i = 1; i <= n; ++i) {
            Slot& s = barSlots[static_cast<std::size_t>(i)];
            if (s.position == 1) s.y -= d(coverT);
            else if (s.position == 5) s.y += d(coverB);
        }
        // Two passes may lay their rows on one level (a strip's second layers a cover in from either face, a
        // flange's bottom bars and the web's second top layer of an L): a slot that would stand on a bar drawn
        // already moves along its row towards the middle, so every bar keeps a dot, and a leader, of its own.
        if (!centres.empty()) {
            const float middle = (barSlots[1].x + barSlots[static_cast<std::size_t>(std::min(n, 2))].x) / 2;
            constexpr float Apart = 2 * BarLineInset;
            const auto taken = [&](const Slot& s) {
                for (const auto& c : centres)
                    if (std::fabs(c.first.x - s.x) < Apart && std::fabs(c.first.y - s.y) < Apart) return true;
                return false;
            };
            for (int i = 1; i <= n; ++i) {
                Slot& s = barSlots[static_cast<std::size_t>(i)];
                const float toward = s.x < middle ? 1.0f : -1.0f;
                for (int step = 0; step < 8 && taken(s); ++step) {
                    // Half way to the row's next slot that way at most, so it never lands on one of its own row.
                    float room = Apart;
                    for (int k = 1; k <= n; ++k) {
                        const float ahead = (barSlots[static_cast<std::size_t>(k)].x - s.x) * toward;
                        if (k != i && ahead > 1e-5f) room = std::min(room, ahead / 2);
                    }
                    s.x += toward * room;
                }
            }
        }
        // The bars' own radius (a slot's bar is the one of the group that took it).
        std::vector<float> ownRadius(static_cast<std::size_t>(n) + 1, 0.0f);
        for (std::size_t g = 0; g < picks.size(); ++g)
            for (int slot : picks[g]) {
                const SpanBar& b = bars.rows[static_cast<std::size_t>(owners[g].first)][owners[g].second];
                ownRadius[static_cast<std::size_t>(slot)] = std::max(0.0f, b.diameter) / 20.0f / scale;
            }
        // A row whose bars need more than its width at the clear distance of the settings cannot be built (a beam
        // the detailing refused): its dots keep their bars' size.
        double barsCm = 0;
        for (std::size_t g = 0; g < owners.size(); ++g)
            barsCm += counts[g] * std::max(0.0f, bars.rows[static_cast<std::size_t>(owners[g].first)][owners[g].second].diameter) / 10.0;
        const bool flangeRow = pass.last == 7 && (type == 2 || type == 3);
        const double room = (flangeRow ? beam.SectionDims(span, 1) : beam.SectionDims(span, 2)) - coverL - coverR - 1.6;
        const double gapCm = std::max(0.0f, beam.Settings.MinBarGap[static_cast<std::size_t>(std::clamp<int>(type, 1, 7) - 1)]);
        const bool crowdedRow = barsCm + (n - 1) * gapCm > room + 1e-6;
        for (int i = 1; i <= n; ++i) {
            const Slot& s = barSlots[static_cast<std::size_t>(i)];
            centres.push_back({{s.x, s.y}, ownRadius[static_cast<std::size_t>(i)]});
            crowdedDots.push_back(crowdedRow);
            if (twice) {
                centres.push_back({{s.x + ribRepeat, s.y}, ownRadius[static_cast<std::size_t>(i)]});
                crowdedDots.push_back(crowdedRow);
            }
        }
        Row row;
        row.y = barSlots[1].y;
        for (std::size_t g = 0; g < picks.size(); ++g) {
            if (picks[g].empty()) continue;
            RowGroup rg{owners[g].first, owners[g].second, {}};
            for (int slot : picks[g]) {
                const Slot& s = barSlots[static_cast<std::size_t>(slot)];
                rg.bars.push_back({s.x, s.y});
            }
            row.groups.push_back(std::move(rg));
        }
        if (!row.groups.empty()) rows.push_back(std::move(row));
    }
    // The dots, all of one size: apart by the clear distance the design keeps between the bars wherever the bars
    // leave it, never touching.
    dotRadius = barDotRadius(centres);
    dots.clear();
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const auto& [c, own] = centres[i];
        // In a row that cannot be built (a beam the detailing refused) no dot is smaller than its bar: the dots
        // overlap on the drawing rather than look buildable.
        const float radius = crowdedDots[i] ? std::max(dotRadius, own) : dotRadius;
        ctx.pen = 7;
        SyncPlotState(ctx);
        DrawCircleOnDevice(ctx, 0, 7, 0, static_cast<float>(c.x), static_cast<float>(c.y), radius, 0.1f, 1);
        dots.push_back(c);
    }
    std::sort(dots.begin(), dots.end(), [](const PointW& p, const PointW& q) { return p.x < q.x; });
    levels.clear();
    for (const PointW& q : dots) levels.push_back(q.y);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end(), [](double u, double v) { return v - u < 1e-4; }), levels.end());
    labelRows(rows);
}

void Section::labelRows(const std::vector<Row>& rows)
{
    dotsOfWays.clear();
    // The highest row is labelled above the section and the lowest below it; the rows between beside it, each
    // in a gap next to its row, so that no row's fans reach another row's.
    if (rows.empty()) return;
    std::size_t top = 0, bottom = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].y > rows[top].y) top = i;
        if (rows[i].y < rows[bottom].y) bottom = i;
    }
    std::vector<std::pair<RowSide, float>> sides(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == top) {
            sides[i] = {RowSide::Above, 0};
            continue;
        }
        if (i == bottom) {
            sides[i] = {RowSide::Below, 0};
            continue;
        }
        // A row between: its labels stand in the wider of the gaps to the rows above and below it, within the
        // near half of that gap, so the fans of two rows facing each other across one gap keep apart.
        // Of two rows on one level the earlier one counts as the upper: they then take opposite gaps.
        float above = rows[top].y - rows[i].y, below = rows[i].y - rows[bottom].y;
        for (std::size_t j = 0; j < rows.size(); ++j) {
            if (j == i) continue;
            if (rows[j].y > rows[i].y || (rows[j].y == rows[i].y && j < i)) above = std::min(above, rows[j].y - rows[i].y);
            else below = std::min(below, rows[i].y - rows[j].y);
        }
        if (below >= above) sides[i] = {RowSide::BetweenBelow, std::min(0.3f, below * 0.45f)};
        else sides[i] = {RowSide::BetweenAbove, std::min(0.3f, above * 0.45f)};
    }
    // Each row's labels chosen seeing the rows chosen before it, then once more seeing all the others: a row
    // labelled early then gives way to one labelled after it.
    std::vector<std::vector<LabelPlace>> chosen(rows.size());
    fans.clear();
    std::vector<std::size_t> fanOf(rows.size(), 0);   // the first fan of each row
    for (std::size_t i = 0; i < rows.size(); ++i) {
        fanOf[i] = fans.size();
        for (const RowGroup& g : rows[i].groups) fans.push_back(g.bars);
    }
    fanSpans.clear();
    for (const std::vector<PointW>& f : fans) fanSpans.push_back(SpanOf(f));
    // Into one buffer, read before it is filled again.
    std::vector<Leader> but;
    const auto leadersBut = [&](std::size_t skip) -> const std::vector<Leader>& {
        std::vector<Leader>& out = but;
        out.clear();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (i == skip || chosen[i].empty()) continue;
            for (std::size_t g = 0; g < rows[i].groups.size(); ++g)
                for (const PointW& b : rows[i].groups[g].bars) out.push_back({b, {chosen[i][g].x, chosen[i][g].y}, fanOf[i] + g});
        }
        return out;
    };
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < rows.size(); ++i) chosen[i] = chooseLabels(rows[i], sides[i].first, sides[i].second, leadersBut(i));
    std::vector<int> chosenDots(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) chosenDots[i] = rowDots(rows[i], chosen[i]);
    // Two rows whose labels still get in each other's way (a flange's bars and a web's second layer a bar's width
    // apart) are weighed together: every way of the one against every way of the other.
    constexpr LabelCost Endless{std::numeric_limits<int>::max() / 4, std::numeric_limits<int>::max() / 4};
    const auto leadersOf = [&](std::size_t i, const std::vector<LabelPlace>& places) {
        std::vector<Leader> out;
        for (std::size_t g = 0; g < rows[i].groups.size() && g < places.size(); ++g)
            for (const PointW& b : rows[i].groups[g].bars) out.push_back({b, {places[g].x, places[g].y}, fanOf[i] + g});
        return out;
    };
    const auto leadersBut2 = [&](std::size_t a, std::size_t b) {
        std::vector<Leader> out;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (i != a && i != b)
                for (const Leader& l : leadersOf(i, chosen[i])) out.push_back(l);
        return out;
    };
    // A row's leaders crossing all the others' as they are chosen: the same in every pair the row is in, so
    // weighed once until a pair's labels change.
    std::vector<LabelCost> crossingAll(rows.size());
    std::vector<char> crossingKnown(rows.size(), 0);
    const auto crossingOf = [&](std::size_t r) {
        if (!crossingKnown[r]) {
            crossingAll[r] = rowCost(rows[r], chosen[r], leadersBut(r), Endless, false);
            crossingKnown[r] = 1;
        }
        return crossingAll[r];
    };
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t k = i + 1; k < rows.size(); ++k) {
            LabelCost now = crossingOf(i) + crossingOf(k) + LabelCost{0, chosenDots[i] + chosenDots[k]};
            if (now.none() || !weighDots()) continue;
            std::vector<Leader> rest = leadersBut2(i, k);
            // The rest's leaders, then the other row's: two buffers kept for every pair of ways tried.
            std::vector<Leader> withK, withI;
            const auto withRow = [&](std::vector<Leader>& out, std::size_t row, const std::vector<LabelPlace>& places) {
                out.assign(rest.begin(), rest.end());
                for (std::size_t g = 0; g < rows[row].groups.size() && g < places.size(); ++g)
                    for (const PointW& b : rows[row].groups[g].bars) out.push_back({b, {places[g].x, places[g].y}, fanOf[row] + g});
            };
            // The two rows' leaders crossing, with the dots they pass over weighed once for each way of a row.
            const auto both = [&](const std::vector<LabelPlace>& pi, const std::vector<LabelPlace>& pk, int dots) {
                withRow(withK, k, pk);
                withRow(withI, i, pi);
                return rowCost(rows[i], pi, withK, Endless, false) + rowCost(rows[k], pk, withI, Endless, false) +
                       LabelCost{0, dots};
            };
            std::vector<std::vector<LabelPlace>> altI, altK;
            chooseLabels(rows[i], sides[i].first, sides[i].second, rest, &altI);
            chooseLabels(rows[k], sides[k].first, sides[k].second, rest, &altK);
            // Only the rest's leaders that reach the box of the two rows' bars and every place tried can cross
            // one of theirs: the others are left out of the weighing.
            constexpr double Far = std::numeric_limits<double>::infinity();
            double x0 = Far, x1 = -Far, y0 = Far, y1 = -Far;
            const auto widen = [&](double x, double y) {
                x0 = std::min(x0, x); x1 = std::max(x1, x); y0 = std::min(y0, y); y1 = std::max(y1, y);
            };
            for (std::size_t r : {i, k})
                for (const RowGroup& g : rows[r].groups)
                    for (const PointW& b : g.bars) widen(b.x, b.y);
            for (const auto* alts : {&altI, &altK})
                for (const auto& places : *alts)
                    for (const LabelPlace& q : places) widen(q.x, q.y);
            const std::vector<Leader> all = rest;
            rest.clear();
            for (const Leader& l : all)
                if (std::max(l.bar.x, l.meeting.x) >= x0 && std::min(l.bar.x, l.meeting.x) <= x1 &&
                    std::max(l.bar.y, l.meeting.y) >= y0 && std::min(l.bar.y, l.meeting.y) <= y1)
                    rest.push_back(l);
            std::vector<int> dotsI, dotsK;
            for (const auto& pi : altI) dotsI.push_back(rowDots(rows[i], pi));
            for (const auto& pk : altK) dotsK.push_back(rowDots(rows[k], pk));
            for (std::size_t ai = 0; ai < altI.size(); ++ai)
                for (std::size_t ak = 0; ak < altK.size(); ++ak) {
                    const LabelCost c = both(altI[ai], altK[ak], dotsI[ai] + dotsK[ak]);
                    if (c < now) {
                        now = c;
                        chosen[i] = altI[ai];
                        chosen[k] = altK[ak];
                        chosenDots[i] = dotsI[ai];
                        chosenDots[k] = dotsK[ak];
                        crossingKnown.assign(rows.size(), 0);
                    }
                }
        }
    // Drawn in turn: a label that moves off the texts drawn before it takes its leaders along, so where that
    // would make them cross more leaders (those drawn and those still to come where they are planned) or pass over
    // more dots, it is asked for a little higher or lower.
    std::vector<Leader> drawn, others;   // others: one buffer for every label's
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t g = 0; g < rows[i].groups.size(); ++g) {
            const RowGroup& group = rows[i].groups[g];
            const std::size_t fan = fanOf[i] + g;
            others.assign(drawn.begin(), drawn.end());
            for (std::size_t k = i; k < rows.size(); ++k)
                for (std::size_t h = k == i ? g + 1 : 0; h < rows[k].groups.size(); ++h)
                    for (const PointW& b : rows[k].groups[h].bars) others.push_back({b, {chosen[k][h].x, chosen[k][h].y}, fanOf[k] + h});
            const auto faults = [&](PointW meeting) {
                LabelCost c;
                if (weighDots())
                    for (const PointW& a : group.bars) c.dotsCrossed += dotsUnder(a, meeting);
                const FanBox box(group.bars, meeting);
                for (const Leader& l : others) {
                    if (box.apart(l.bar, l.meeting)) continue;
                    for (const PointW& a : group.bars)
                        c.crossings += SegmentsCross(a, meeting, l.bar, l.meeting) && !FansForce(a, fanSpans[l.fan], l.bar, fanSpans[fan]);
                }
                return c;
            };
            // The label where it is asked for, and the place asked for last (the one the text is drawn at).
            LabelAt at = labelAt(group, chosen[i][g]);
            bool lastIsBest = true;
            LabelPlace best = chosen[i][g];
            LabelCost fewest = faults(at.meeting);
            // Farther out from the section's middle, up or down.
            const float outward = best.x < (L + R) / 2 ? -1.0f : 1.0f;
            for (const auto& [dx, dy] : std::vector<std::pair<float, float>>{
                     {0, 0.4f}, {0, -0.4f}, {0, 0.8f}, {0, -0.8f}, {0.6f, 0}, {0.6f, 0.4f}, {0.6f, -0.4f}, {1.2f, 0}}) {
                if (fewest.none()) break;
                LabelPlace p = chosen[i][g];
                p.x += outward * dx;
                p.y += dy;
                LabelAt tried = labelAt(group, p);
                const LabelCost c = faults(tried.meeting);
                lastIsBest = c < fewest;
                if (lastIsBest) {
                    fewest = c;
                    best = p;
                    at = std::move(tried);
                }
            }
            if (!lastIsBest) at = labelAt(group, best);
            labelGroup(group, at);
            for (const PointW& a : group.bars) drawn.push_back({a, at.meeting, fan});
        }
}

// --- types 2 and 3 --------------------------------------------------------------------------------------------------

void Section::drawFlanged()
{
    const bool tee = type == 2;
    const float Bw = beam.SectionDims(span, 1), bw = beam.SectionDims(span, 2), h = beam.SectionDims(span, 3),
                t = beam.SectionDims(span, 4);
    const float o = (drawnOverallWidth - drawnWidth) / 2;
    const float yf = T - drawnHeight;
    lineRow(drawing::AttrRow::SectionConcrete);
    if (tee)
        line({{L, T}, {L, yf}, {L + o, yf}, {L + o, yf - webDepth}, {L + o + drawnWidth, yf - webDepth},
              {L + o + drawnWidth, yf}, {R, yf}, {R, T}, {L, T}});
    else
        line({{L, T}, {L, B}, {L + drawnWidth, B}, {L + drawnWidth, yf}, {R, yf}, {R, T}, {L, T}});

    // Width chain below the web.
    const float yd = (tee ? yf - webDepth : B) - widthDimOffset;
    lineRow(drawing::AttrRow::SectionDimensions);
    line({{L, yd}, {R, yd}});
    lineRow(drawing::AttrRow::SectionConcrete);
    lineType0();
    const std::vector<float> ticks =
        tee ? std::vector<float>{L, L + o, L + o + drawnWidth, R} : std::vector<float>{L, L + drawnWidth, R};
    for (float x : ticks) {
        DrawSlashMark(ctx.out(), x, yd);
        DrawVerticalMark(ctx.out(), x, yd);
    }
    const std::vector<float> figures = tee ? std::vector<float>{(Bw - bw) / 2, bw, (Bw - bw) / 2}
                                           : std::vector<float>{bw, std::fabs(bw - Bw)};
    for (std::size_t i = 0; i + 1 < ticks.size(); ++i)
        text(dim(figures[i]), (ticks[i] + ticks[i + 1]) / 2, yd, 0, 14, drawing::AttrRow::SectionDimensions);

    // Heights right of the section: flange and web, then the whole height.
    const float xa = R + heightDimOffset;
    lineRow(drawing::AttrRow::SectionDimensions);
    line({{xa, T}, {xa, T - drawnHeight}, {xa, B}});
    lineRow(drawing::AttrRow::SectionConcrete);
    lineType0();
    for (float y : {T, T - drawnHeight, B}) {
        DrawHorizontalMark(ctx.out(), xa, y);
        DrawBackslashMark(ctx.out(), xa, y);
    }
    text(dim(t), xa, (T + T - drawnHeight) / 2, 90, 14, drawing::AttrRow::SectionDimensions);
    text(dim(h - t), xa, (T - drawnHeight + B) / 2, 90, 14, drawing::AttrRow::SectionDimensions);
    const float xb = xa + 0.5f;
    lineRow(drawing::AttrRow::SectionDimensions);
    line({{xb, T}, {xb, B}});
    lineRow(drawing::AttrRow::SectionConcrete);
    lineType0();
    for (float y : {T, B}) {
        DrawHorizontalMark(ctx.out(), xb, y);
        DrawBackslashMark(ctx.out(), xb, y);
    }
    text(dim(h), xb, (T + B) / 2, 90, 14, drawing::AttrRow::SectionDimensions);

    const double e = HookLength / (std::sqrt(2.0) * scale), g = 0.5 / scale;
    auto figure = [&](float W, float H, float ox, float oy) {
        return StandardStirrup(ox + d(coverL), ox + d(W) - d(coverR), oy - d(coverT), oy - d(H) + d(coverB), e, g);
    };
    auto label = [&](const StirrupSet& set, float lx, float ly) {
        if (!set.counts) return;
        const std::string s = stirrupSign + PlainNumber(set.diameter) + "@" +
                              StirrupSpacingText(set.spacing) +
                              " L=" + PlainNumber(set.length);
        SelectTextAttributes(ctx, drawing::AttrRow::SectionStirrupLabels);
        const float r = EstimateTextWidth(ctx, drawing::AttrRow::SectionStirrupLabels, set.mark);
        DrawCircleOnDevice(ctx, 0, ctx.pen, 0, lx, ly + r, r, 0.1f, 0);
        text(platform::IntText(set.mark), lx, ly + r, 0, 5, drawing::AttrRow::SectionStirrupLabels);
        text(s, lx + 0.3f, ly, 0, 11, drawing::AttrRow::SectionStirrupLabels);
    };

    // The web stirrup (set 2) in place and as a detail.
    const std::vector<PlacedStirrup> placed = placedStirrups();
    keepStirrup(placed[0]);
    drawStirrup(placed[0].sheet);
    Points detail = figure(bw, h, xa + 1.2f, T - 1.5f);
    drawStirrup(detail);
    PointW p3 = At(detail, 3), p5 = At(detail, 5), p6 = At(detail, 6);
    text(dim(h - coverT - coverB), static_cast<float>(p6.x), static_cast<float>((p6.y + p3.y) / 2), 90, 14,
         drawing::AttrRow::SectionDimensions);
    text(dim(bw - coverL - coverR), static_cast<float>(p6.x + std::fabs(p6.x - p5.x) / 2), static_cast<float>(p6.y), 0,
         16, drawing::AttrRow::SectionDimensions);
    label(sets[2], static_cast<float>(p5.x) + 0.5f, static_cast<float>(p5.y) + 0.2f);

    // The flange stirrup (set 1).
    keepStirrup(placed[1]);
    drawStirrup(placed[1].sheet);
    detail = figure(Bw, t, xa + 1.2f, T);
    drawStirrup(detail);
    p3 = At(detail, 3);
    p5 = At(detail, 5);
    p6 = At(detail, 6);
    text(dim(Bw - coverL - coverR), static_cast<float>((p6.x + p5.x) / 2), static_cast<float>(p6.y), 0, 16,
         drawing::AttrRow::SectionDimensions);
    text(dim(t - coverT - coverB), static_cast<float>(p6.x), static_cast<float>((p6.y + p3.y) / 2), 90, 14,
         drawing::AttrRow::SectionDimensions);
    label(sets[1], static_cast<float>(p3.x) + 0.5f, static_cast<float>(p3.y) + 0.2f);

    drawSectionBars();
}

// --- types 5 and 6 ------------------------------------------------------------------------------------------------

void Section::drawRib()
{
    const bool t5 = type == 5;
    const float b = beam.SectionDims(span, 2);
    const float t = t5 ? beam.SectionDims(span, 4) : filling[6];
    const float H = t5 ? beam.SectionDims(span, 3) : beam.SectionDims(span, 4);
    const float dd = webDepth, F = T - drawnHeight;
    outline = ribOutline();
    const float x4 = static_cast<float>(outline[3].x);
    lineRow(drawing::AttrRow::SectionConcrete);
    line({{L, T}, {R, T}});
    lineType0();
    line(outline);
    lineRow(drawing::AttrRow::SectionConcrete);
    const PointW q2 = outline[1], q3 = outline[2], q4 = outline[3], q5 = outline[4], q6 = outline[5], q7 = outline[6],
                 q8 = outline[7], q9 = outline[8];
    // The blocks' bottoms and crosses, each block's as one line where its strokes join, so that no stroke of a
    // block is taken for a label's leader.
    for (const Points& p : std::vector<Points>{{{L, F - dd / 3}, q3, {L, B}},
                                               {{L, B + dd / 3}, q2},
                                               {q5, q7, q4, q6},
                                               {q9, {R, B + dd / 3}},
                                               {{R, F - dd / 3}, q8, {R, B}}})
        line(p);
    lineRow(drawing::AttrRow::SectionConcrete);
    DrawBreakMark(ctx.out(), L, T, B, ctx.pen);
    DrawBreakMark(ctx.out(), R, T, B, ctx.pen);

    // Width chain under the ribs; depth chain and overall height right of the section.
    const float yd = B - widthDimOffset;
    lineRow(drawing::AttrRow::SectionDimensions);
    line({{static_cast<float>(q3.x), yd}, {static_cast<float>(q8.x), yd}});
    lineRow(drawing::AttrRow::SectionConcrete);
    lineType0();
    for (const PointW& q : {q3, q4, q7, q8}) {
        DrawSlashMark(ctx.out(), static_cast<float>(q.x), yd);
        DrawVerticalMark(ctx.out(), static_cast<float>(q.x), yd);
    }
    text(dim(b), static_cast<float>((q3.x + q4.x) / 2), yd, 0, 14, drawing::AttrRow::SectionDimensions);
    text(dim(b), static_cast<float>((q7.x + q8.x) / 2), yd, 0, 14, drawing::AttrRow::SectionDimensions);
    text(dim(blockA), static_cast<float>((q4.x + q7.x) / 2), yd, 0, 14, drawing::AttrRow::SectionDimensions);
    const float x1 = R + heightDimOffset;
    lineRow(drawing::AttrRow::SectionDimensions);
    line({{x1, T}, {x1, F}, {x1, B}});
    lineRow(drawing::AttrRow::SectionConcrete);
    lineType0();
    for (float y : {T, F, B}) {
        DrawHorizontalMark(ctx.out(), x1, y);
        DrawBackslashMark(ctx.out(), x1, y);
    }
    text(dim(t), x1, (T + F) / 2, 90, 14, drawing::AttrRow::SectionDimensions);
    text(dim(H - t), x1, (F + B) / 2, 90, 14, drawing::AttrRow::SectionDimensions);
    const float xo = x1 + 0.75f;
    lineRow(drawing::AttrRow::SectionDimensions);
    line({{xo, T}, {xo, B}});
    lineRow(drawing::AttrRow::SectionConcrete);
    lineType0();
    for (float y : {T, B}) {
        DrawHorizontalMark(ctx.out(), xo, y);
        DrawBackslashMark(ctx.out(), xo, y);
    }
    text(dim(H), xo, (T + B) / 2, 90, 14, drawing::AttrRow::SectionDimensions);

    // The slab's welded mesh: its line, wires and label with the mark of its quantity row (never for a mesh
    // without spacing, nor for one that counts no steel and so has no row). Placing stores the row
    // (StoreBeamSectionRecords); the drawing only reads its mark.
    const float meshDia = mesh.diameter, s1 = mesh.spacingX, s2 = mesh.spacingY;
    const bool spaced = meshSpaced();
    int32_t meshMark = 0;
    if (spaced) {
        int16_t result = 1;
        beams::FindCielBarQnt(ctx.draw.project.folder, a.slabName, meshMark, result);
        if (result != 0) meshMark = 0;
    }
    const float ym = F + d(coverB) + BarLineInset;
    lineRow(drawing::AttrRow::SectionConcrete);
    line({{L, ym}, {R, ym}});
    const float step = 20 / scale;
    // A scale near zero makes the drawn width and the step endless, and their ratio no number: no wires then.
    const double k = platform::RoundHalfEven(std::fabs(R - L) / step);
    const int wires = std::isfinite(k) ? static_cast<int>(std::clamp(k, 0.0, MaxMeshWires)) : 0;
    ctx.pen = 7;
    SyncPlotState(ctx);
    for (int i = 1; i <= wires - 1; ++i)
        DrawCircleOnDevice(ctx, 0, 7, 0, L + 1.0f + static_cast<float>(i - 1) * step, ym + 0.05f, BarLineInset / 4, 0.1f, 1);
    // The mesh's leaders go to the first two wires over the block between the ribs, clear of the first rib's bars
    // and their leaders.
    float wire = L + 1.0f;
    const double over = std::ceil((x4 + 0.2 - wire) / step);
    if (std::isfinite(over) && over > 0 && over < MaxMeshWires) wire += static_cast<float>(over) * step;
    const PointW meshAnchor{wire + step / 2, T + 1.0};
    lineRow(drawing::AttrRow::SectionBarLabels);
    line({{wire, ym + 0.0625f}, meshAnchor});
    line({{wire + step, ym + 0.0625f}, meshAnchor});
    const std::string meshLabel = "#" + PlainNumber(meshDia) + "@" + PlainNumber(s1) + "/" + PlainNumber(s2);
    if (spaced && meshMark != 0) {
        DrawMarkedLabel(ctx, static_cast<float>(meshAnchor.x), static_cast<float>(meshAnchor.y), 11, meshLabel,
                        meshMark, drawing::AttrRow::SectionStirrupLabels);
    } else {
        // No quantity row (no spacing, or a mesh that counts no steel), so no mark: the label alone.
        SelectTextAttributes(ctx, drawing::AttrRow::SectionStirrupLabels);
        text(meshLabel, static_cast<float>(meshAnchor.x) + 0.3f, static_cast<float>(meshAnchor.y), 0, 11,
             drawing::AttrRow::SectionStirrupLabels);
    }

    // The filling block's label.
    const float xm = static_cast<float>(q4.x + std::fabs(q4.x - q7.x) / 2);
    lineRow(drawing::AttrRow::SectionBarLabels);
    line({{xm, (B + F) / 2}, {xm + 0.5f, B - 0.5f}});
    const std::string blockLabel =
        platform::Trim(fillingDescription) + " " + platform::Str(blockA) + "/" + platform::Str(filling[3]) + "/" + platform::Str(filling[4]);
    text(blockLabel, xm + 0.5f, B - 0.4f, 0, 12, drawing::AttrRow::SectionDimensions);

    // Stirrups: the first rib's (kept), the second rib's, and the detail below right.
    const double e = HookLength / (std::sqrt(2.0) * scale), g = 0.5 / scale, n = EndLength / scale;
    const PlacedStirrup first = placedStirrups().front();
    keepStirrup(first);
    drawStirrup(first.sheet);
    drawStirrup(ribStirrup(q6.x, F, scale, e, g, n, dd));
    const Points detail = ribStirrup(R, B - 1.5f, scale, e, g, n, dd);
    drawStirrup(detail);
    const PointW p1 = At(detail, 1), p2 = At(detail, 2), p3 = At(detail, 3), p4 = At(detail, 4), p5 = At(detail, 5),
                 p8 = At(detail, 8);
    if (t5) {
        text(dim(EndLength, true), static_cast<float>((p1.x + p2.x) / 2), static_cast<float>(p1.y), 0, 14,
             drawing::AttrRow::SectionStirrups);
        text(dim(EndLength, true), static_cast<float>(p8.x), static_cast<float>(p8.y), 0, 11, drawing::AttrRow::SectionStirrups);
    }
    text(dim(H - t - coverB), static_cast<float>(p3.x), static_cast<float>((p3.y + p4.y) / 2), 90, 14,
         drawing::AttrRow::SectionStirrups);
    text(dim(b - coverL - coverR), static_cast<float>((p4.x + p5.x) / 2), static_cast<float>(p4.y), 0, 16,
         drawing::AttrRow::SectionStirrups);
    const StirrupSet& st = sets[1];
    const std::string label = stirrupSign + PlainNumber(st.diameter) + "@" +
                              StirrupSpacingText(st.spacing) + " L=" + PlainNumber(st.length);
    if (st.counts)
        DrawMarkedLabel(ctx, static_cast<float>(p5.x) + 0.5f, static_cast<float>(p5.y) + 0.2f, 1, label, st.mark,
                        drawing::AttrRow::SectionStirrupLabels);

    drawSectionBars();
}

// --- the layout ---------------------------------------------------------------------------------------------------

bool Section::read()
{
    a.slabName = platform::Trim(a.slabName);
    a.elementName = platform::Trim(a.elementName);
    if (a.slabName.empty() || a.elementName.empty()) return false;

    {
        // The slab's record read once for its thickness, filling and mesh.
        structure::SlabRecord slab;
        if (structure::ReadSlabRecord(a.slabName, slab)) {
            slabThickness = slab.Thickness;
            fillingDescription = slab.FillingDescription;
            filling = {0, slab.FillingWeight, slab.FillingW, slab.FillingH, slab.FillingL, slab.RibB, slab.CoverHc};
            mesh = {slab.MeshCount, slab.MeshDiameter, slab.MeshSpacingX, slab.MeshSpacingY,
                    static_cast<int16_t>(platform::CIntClamped(slab.MeshWelded))};
        }
    }
    if (a.scale == 0) a.scale = 20;
    scale = a.scale;
    ctx.scale = a.scale;
    if (ctx.draw.project.unitSystem == 1) {
        dimMask = "###";
        dimMask2 = "##";
    } else {
        dimMask = "###.#";
        dimMask2 = "##.#";
    }

    if (shell::FindSlabNo(a.slabName) == 0) return false;
    struct BeamsFile {
        int16_t no = 0;
        ~BeamsFile()
        {
            if (no > 0) platform::Close(no);
        }
    } file;
    int16_t len = 0, count = 0;
    if (!shell::OpenBeamsFile(file.no, ctx.draw.project.folder, a.slabName, len, count) || count <= 0) return false;
    int16_t recordNo = 0;
    FindBeamByName(file.no, count, a.slabName, a.elementName, recordNo);
    if (recordNo == 0) return false;
    const platform::Record raw = platform::GetRecord(file.no, recordNo);
    platform::Close(file.no);
    file.no = 0;
    beam = structure::BeamRecord::decode(raw);
    if (a.index < 1 || a.index > structure::MaxBeamSpans) return false;
    span = a.index;

    mainSign = std::string(1, static_cast<char>(drawing::GetBarSymbolChar(beam.SteelStrength(1))));
    stirrupSign = std::string(1, static_cast<char>(drawing::GetBarSymbolChar(beam.SteelStrength(2))));
    kind = beam.Kind;
    type = beam.SectionType(span);
    if (kind < 1 || kind > 3) return false;
    structure::CoverTable covers{};
    structure::GetBeamCoverTable(raw, covers);
    coverL = covers[static_cast<std::size_t>(kind)][1];
    coverR = covers[static_cast<std::size_t>(kind)][2];
    coverT = covers[static_cast<std::size_t>(kind)][3];
    coverB = covers[static_cast<std::size_t>(kind)][4];
    for (int k = 1; k <= 2; ++k) {
        StirrupSet& set = sets[static_cast<std::size_t>(k)];
        set.count = beam.StirrupGroups(span, k) == 0 ? 1 : beam.StirrupGroups(span, k);
        set.diameter = beam.StirrupDiameter(span, k);
        set.spacing = beam.StirrupSpacing(span, k);
        set.length = beam.StirrupLength(span, k);
        set.mark = beam.StirrupCount(span, k);
        // Only T and L sections count a second set: a set the quantities do not count has no row, so no label.
        set.counts = quantities::CountsSteel(beam.StirrupLegs(span, k), set.diameter, set.length) &&
                     (k == 1 || type == 2 || type == 3);
    }
    stirrupCount = sets[1].count > 1 ? 2 : 1;
    if (a.cutPosition == 0) a.cutPosition = beam.SpanLength(span) / 2;
    junction = beam.RectShape(span);
    slabDrop = beam.RectOffset(span);

    auto dim = [&](int i) { return beam.SectionDims(span, i); };
    switch (type) {
    case 1:
    case 4:
    case 7:
        drawnWidth = dim(2) / scale;
        drawnHeight = dim(4) / scale;
        L = a.originX + 2.0f;
        T = a.originY - 2.5f;
        R = L + drawnWidth;
        B = T - drawnHeight;
        widthDimOffset = 1.0f;
        heightDimOffset = 1.5f;
        break;
    case 2:
    case 3:
        drawnOverallWidth = dim(1) / scale;
        drawnOverallHeight = dim(3) / scale;
        drawnWidth = dim(2) / scale;
        drawnHeight = dim(4) / scale;
        webDepth = (dim(3) - dim(4)) / scale;
        L = a.originX + 2.0f;
        T = a.originY - 3.5f;
        R = L + drawnOverallWidth;
        B = T - drawnOverallHeight;
        widthDimOffset = 2.0f;
        heightDimOffset = 2.0f;
        break;
    case 5:
    case 6: {
        if (type == 5) {
            drawnOverallWidth = dim(1) / scale;
            drawnOverallHeight = dim(3) / scale;
            drawnWidth = dim(2) / scale;
            drawnHeight = dim(4) / scale;
            webDepth = (dim(3) - dim(4)) / scale;
            blockA = filling[2] != 0 ? filling[2] : dim(1) - dim(2);
            barPartCode = 2;
        } else {
            drawnWidth = dim(2) / scale;
            drawnOverallWidth = (filling[4] + dim(2)) / scale;
            drawnOverallHeight = dim(4) / scale;
            drawnHeight = filling[6] / scale;
            webDepth = (dim(4) - filling[6]) / scale;
            blockA = filling[2] != 0 ? filling[2] : filling[4];
        }
        L = a.originX + 1.5f;
        T = a.originY - 3.5f;
        R = L + 7.0f / 3.0f * blockA / scale + 2 * dim(2) / scale;
        B = T - drawnOverallHeight;
        widthDimOffset = 2.0f;
        heightDimOffset = 1.5f;
        break;
    }
    default: return false;
    }
    return true;
}

Points Section::ribOutline() const
{
    const float A = d(blockA), w = drawnWidth, F = T - drawnHeight;
    // The topping, two ribs with a whole block between them and two thirds of a block outside each.
    const float x2 = L + A * 2 / 3, x4 = x2 + w, x6 = x4 + A, x8 = x6 + w, x10 = x8 + A * 2 / 3;
    return {{L, F}, {x2, F}, {x2, B}, {x4, B}, {x4, F}, {x6, F}, {x6, B}, {x8, B}, {x8, F}, {x10, F}};
}

Points Section::ribStirrup(double xf, double yf, double sc, double ee, double gg, double nn, double depth) const
{
    const float b = beam.SectionDims(span, 2);
    const double x0 = xf + coverL / sc, xr = xf + b / sc - coverR / sc, yt = yf + coverT / sc, yb = yt - depth;
    if (type == 5)
        return Points{{x0 - nn, yt}, {x0, yt}, {x0, yt}, {x0, yb}, {xr, yb}, {xr, yt}, {xr, yt}, {xr, yt}, {xr + nn, yt}};
    return Points{{x0 + ee, yt - gg - ee}, {x0, yt - gg}, {x0, yt}, {x0, yb}, {xr, yb},
                  {xr, yt},            {xr, yt},       {x0 + gg, yt}, {x0 + gg + ee, yt - ee}};
}

std::vector<PlacedStirrup> Section::placedStirrups() const
{
    const double e = HookLength / (std::sqrt(2.0) * scale), g = 0.5 / scale;
    const double eR = HookLength / std::sqrt(2.0), gR = 0.5;
    std::vector<PlacedStirrup> out;
    switch (type) {
    case 1:
    case 4: {
        const float b = beam.SectionDims(span, 2), h = beam.SectionDims(span, 4);
        const float yt = T - d(coverT), yb = B + d(coverB);
        const double hR = h - coverT - coverB;
        if (stirrupCount == 1) {
            out.push_back({1, StandardStirrup(L + d(coverL), R - d(coverR), yt, yb, e, g),
                           StandardStirrup(0, b - coverL - coverR, hR, 0, eR, gR), StirrupShape::Standard, sets[1].mark});
        } else {
            const Points real = StandardStirrup(0, b - b / 3 - coverL - coverR, hR, 0, eR, gR);
            out.push_back({1, StandardStirrup(L + d(coverL), R - drawnWidth / 3 - d(coverR), yt, yb, e, g), real,
                           StirrupShape::Standard, sets[1].mark});
            out.push_back({2, StandardStirrup(L + drawnWidth / 3 + d(coverL), R - d(coverR), yt, yb, e, g), real,
                           StirrupShape::Standard, sets[1].mark});
        }
        break;
    }
    case 2:
    case 3: {
        const float Bw = beam.SectionDims(span, 1), bw = beam.SectionDims(span, 2), h = beam.SectionDims(span, 3),
                    t = beam.SectionDims(span, 4);
        const float o = (drawnOverallWidth - drawnWidth) / 2;
        auto figure = [&](float W, float H, float ox, float oy) {
            return StandardStirrup(ox + d(coverL), ox + d(W) - d(coverR), oy - d(coverT), oy - d(H) + d(coverB), e, g);
        };
        auto real = [&](float W, float H) {
            return StandardStirrup(0, W - coverL - coverR, H - coverT - coverB, 0, eR, gR);
        };
        out.push_back({2, figure(bw, h, type == 2 ? L + o : L, T), real(bw, h), StirrupShape::Standard, sets[2].mark});
        out.push_back({1, figure(Bw, t, L, T), real(Bw, t), StirrupShape::Standard, sets[1].mark});
        break;
    }
    case 5:
    case 6: {
        const bool t5 = type == 5;
        const float t = t5 ? beam.SectionDims(span, 4) : filling[6];
        const float H = t5 ? beam.SectionDims(span, 3) : beam.SectionDims(span, 4);
        const PointW q2 = ribOutline()[1];
        out.push_back({1, ribStirrup(q2.x, T - drawnHeight, scale, e, g, EndLength / scale, webDepth),
                       ribStirrup(0, 0, 1, eR, gR, EndLength, H - t), t5 ? StirrupShape::Rib5 : StirrupShape::Rib6,
                       sets[1].mark});
        break;
    }
    default: break;
    }
    return out;
}

} // namespace

// --- the driver ---------------------------------------------------------------------------------------------------

void DrawBeamSection(const drawing::DrawContext& draw, SectionArgs& a)
{
    Section s(draw, a);
    DetailContext& ctx = s.ctx;
    ctx.textPlaced = 0;
    MeasureScope measure(ctx);
    if (!s.read()) {
        if (ctx.measuring()) {
            a.outHeight = 0;
            a.outWidth = 0;
        }
        return;
    }
    if (a.fontSlot == 0) a.fontSlot = ctx.draw.fontSlot;
    ctx.fontSlot = 1;
    s.rightToLeft = ctx.draw.project.nonEnglishLanguage == 1 || drawing::fonts::SlotRunsRightToLeft(a.fontSlot);
    ctx.lineWidth = ctx.cell(drawing::AttrRow::SectionConcrete, 3) != 0 ? ctx.cell(drawing::AttrRow::SectionConcrete, 3) : 0.1f;

    s.title();
    switch (s.type) {
    case 1:
    case 4: s.drawRectangular(); break;
    case 2:
    case 3: s.drawFlanged(); break;
    case 5:
    case 6: s.drawRib(); break;
    case 7: s.drawStrip(); break;
    default: break;
    }
    if (ctx.measuring()) measure.measuredSize(3.5f, a.outHeight, a.outWidth);
}

bool StoreBeamSectionRecords(SectionArgs a, PlacedSectionRecords what)
{
    // The section laid out as its drawing lays it out, on no surface: nothing is drawn.
    Section s(drawing::DrawContext{}, a);
    if (!s.read()) return true;
    const std::string& project = s.ctx.draw.project.folder;
    bool stored = true;
    if ((s.type == 5 || s.type == 6) && s.meshSpaced()) {
        int32_t meshMark = 0;
        float qty = 0, dia = 0, len = 0;
        int16_t sheet = 0, result = 1;
        std::string description;
        beams::SaveCielBarQnt(project, a.slabName, meshMark, qty, dia, len, sheet, description,
                                   result);
        stored = result != 2;
    }
    if (what == PlacedSectionRecords::MeshRow) return stored;
    if (s.type == 7) {
        const float y = s.stripBarLevel();
        DrawnBar bar;
        bar.x = {s.L, s.R};
        bar.y = {y, y};
        bar.codes = {3, 8};
        bar.value1 = {0, 0};
        bar.value2 = {2, 0};
        return SaveBeamSectionBars(project, a.slabName, a.elementName, s.span, s.barPartCode, s.sets[1].mark, bar) &&
               stored;
    }
    for (const PlacedStirrup& st : s.placedStirrups())
        if (!SaveBeamSectionBars(project, a.slabName, a.elementName, s.span, s.barPartCode, st.mark, StirrupBar(st)))
            return false;
    return stored;
}

} // namespace details
