#include "details/BeamElevation.h"
#include "details/SectionMarks.h"

#include "BASEDLL/BaseCls.h"
#include "BASEDLL/Formatting.h"
#include "beams/BarEditor.h"
#include "beams/BarRecord.h"
#include "beams/BarUtils.h"
#include "beams/SteelCollectors.h"
#include "details/DetailContext.h"
#include "details/DetailText.h"
#include "details/DevicePrimitives.h"
#include "details/SectionBarFiles.h"
#include "drawing/AttributeRows.h"
#include "drawing/DefaultAttributes.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/FontSlots.h"
#include "drawing/GraphicsServices.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "quantities/SteelQuantities.h"
#include "shell/Openers.h"
#include "shell/Prompts.h"
#include "state/Program.h"
#include "state/Prompts.h"
#include "structure/PlacedItems.h"
#include "sheets/records/SheetRecords.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace details {

using drawing::PointW;
using Points = std::vector<PointW>;

// Where the plot and the screen elevation differ (everything else, the scales and the row switches included,
// is shared, so the screen shows the items the plot shows and where it shows them):
//
// | what                      | DrawBeamElevationPlot (a plot)            | DrawBeamElevation (the picture)         |
// |---------------------------|-------------------------------------------|-----------------------------------------|
// | attribute rows            | the sheet's set, rows 13..25              | the editor's set                        |
// | outline pen and width     | default set row 16 (pen 0 -> 7, w 0 -> .1) | row 16 (pen 0 -> 1, width 0 -> .1)     |
// | joint names               | row 24's text pen (column 6)              | row 24's line pen (column 2)            |
// | ticks                     | slash ticks in the plotter's marks' pen   | slash ticks in the chain's pen          |
// | stirrup line ticks        | the stirrup line's pen (row 19)           | the chain's pen (row 16)                |
// | mark circle width         | row 21 column 7                           | 0.1                                     |
// | every primitive           | the plotter's state is set first          | -                                       |
//
// Row switches: 14, 16, 17, 19 and 25 draw when column 1 is not 0, 13, 15, 18 and 24 when it is above 0; row 16
// off drops the chain and the section labels with it.

namespace {

enum class Side { Plot, Screen };

// The room kept clear round each text of an elevation, as a part of its height.
constexpr float ElevationTextClearance = 0.15f;
// "Bars at this position not drawn (more than the elevation's height shows):", followed by their number.
constexpr int BarsNotShownLine = 1572;

basedll::BaseCls& Base()
{
    static std::unique_ptr<basedll::BaseCls> base = basedll::CreateBaseCls();
    return *base;
}

// The coded right-to-left labels of font slot 2: the drawing label and the kind words of kinds 1, 2, 3.
constexpr int CodedLabelFirstLine = 1469;
std::string CodedLabel(int k, const std::string& language)
{
    static state::PromptArray texts;
    static std::string source;
    if (texts.empty() || source != state::Program.Path + "|" + language) {
        texts = shell::LoadFormPrompts("GNRL", CodedLabelFirstLine, 4);
        source = state::Program.Path + "|" + language;
    }
    return k >= 1 && static_cast<std::size_t>(k) < texts.size() ? platform::Trim(texts[static_cast<std::size_t>(k)])
                                                                 : std::string();
}

std::string GlobalPrompt(int k)
{
    const auto& g = state::Prompts.Global;
    return k >= 0 && static_cast<std::size_t>(k) < g.size() ? g[static_cast<std::size_t>(k)] : std::string();
}
std::string GraphicsPrompt(int k)
{
    const auto& g = state::Prompts.Graphics;
    return k >= 0 && static_cast<std::size_t>(k) < g.size() ? g[static_cast<std::size_t>(k)] : std::string();
}

bool FreeJoint(const structure::BeamRecord& b, int j) { return b.JointKind(j) == structure::JointFree; }

float SpanDepth(const structure::BeamRecord& b, int i)
{
    switch (b.SectionType(i)) {
    case 1:
    case 4:
    case 6:
    case 7: return b.SectionDims(i, 4);
    case 2:
    case 3:
    case 5: return b.SectionDims(i, 3);
    default: return -1;   // no depth, and no part in the deepest
    }
}

std::string Masked(float value, const char* mask)
{
    std::string out;
    basedll::AppendNumberByMask(out, value, mask);
    return out;
}


} // namespace

// --- shared pieces ---------------------------------------------------------------------------------------------

bool MakeElevationGeometry(const structure::BeamRecord& beam, float scaleX, float scaleY, float left, float top,
                           float frameHeight, ElevationGeometry& g)
{
    g = ElevationGeometry{};
    const int joints = beam.JointCount > 31 ? 31 : beam.JointCount;
    if (joints < 2) return false;
    g.n = joints - 1;
    g.scaleX = scaleX;
    g.scaleY = scaleY;
    g.left = left;
    g.top = top;
    g.frameHeight = frameHeight;
    g.X.assign(static_cast<std::size_t>(g.n) + 2, 0.0f);
    g.D.assign(static_cast<std::size_t>(g.n) + 1, 0.0f);
    // Accumulated in cm and divided once per joint, so a long beam does not gather rounding.
    double acc = static_cast<double>(left) * scaleX;
    for (int j = 1; j <= g.n + 1; ++j) {
        g.X[static_cast<std::size_t>(j)] = static_cast<float>(acc / scaleX);
        if (j <= g.n) acc += beam.SpanLength(j);
    }
    float dmax = 0;
    bool any = false;
    for (int i = 1; i <= g.n; ++i) {
        const float d = SpanDepth(beam, i);
        if (d < 0) continue;
        g.D[static_cast<std::size_t>(i)] = d / scaleY;
        dmax = any ? std::max(dmax, d) : d;
        any = true;
    }
    g.dmax = any ? dmax / scaleY : 0.0f;
    float total = 0, hl = 0, hr = 0;
    beams::GetBeamLength(beam, total, hl, hr);
    g.leftHalf = hl / scaleX;
    g.rightHalf = hr / scaleX;
    const bool firstFree = FreeJoint(beam, 1), lastFree = FreeJoint(beam, g.n + 1);
    g.endCase = firstFree ? (lastFree ? 4 : 2) : (lastFree ? 3 : 1);
    return true;
}

std::vector<Points> ElevationOutline(const structure::BeamRecord& beam, const ElevationGeometry& g)
{
    const int n = g.n;
    const float T = g.top, B = g.stubLevel();
    auto X = [&](int j) { return g.X[static_cast<std::size_t>(j)]; };
    auto D = [&](int i) { return g.D[static_cast<std::size_t>(i)]; };
    auto w = [&](int j) { return beam.SupportWidth(j) / g.scaleX; };
    auto spanShape = [&](int i) -> Points {
        return {{X(i) + w(i) / 2, B}, {X(i) + w(i) / 2, T - D(i)}, {X(i + 1) - w(i + 1) / 2, T - D(i)},
                {X(i + 1) - w(i + 1) / 2, B}};
    };
    const float xl = X(1) - g.leftHalf, xr = X(n + 1) + g.rightHalf;
    std::vector<Points> out;
    out.push_back({{xl, T}, {xr, T}});
    for (int i = 1; i <= n; ++i) {
        if (i == 1) {
            if (g.endCase == 1 || g.endCase == 3) {
                out.push_back({{xl, T}, {xl, B}});
                out.push_back(spanShape(1));
                if (n == 1) out.push_back({{xr, T}, {xr, B}});
            } else {
                out.push_back({{X(1), T}, {X(1), T - D(1)}, {X(2) - w(2) / 2, T - D(1)}, {X(2) - w(2) / 2, B}});
            }
        } else if (i == n) {
            if (g.endCase == 1 || g.endCase == 2) {
                out.push_back({{xr, T}, {xr, B}});
                out.push_back(spanShape(n));
            } else {
                out.push_back(
                    {{X(n + 1), T}, {X(n + 1), T - D(n)}, {X(n) + w(n) / 2, T - D(n)}, {X(n) + w(n) / 2, B}});
            }
        } else {
            out.push_back(spanShape(i));
        }
    }
    return out;
}

std::string SpanSectionLabel(const structure::BeamRecord& beam, int i)
{
    auto d = [&](int k) { return PlainNumber(beam.SectionDims(i, k)); };
    switch (beam.SectionType(i)) {
    case 1:
    case 4:
    case 6:
    case 7: return platform::Trim(GraphicsPrompt(30)) + "(" + d(2) + "/" + d(4) + ")";
    case 2:
    case 5: return platform::Trim(GraphicsPrompt(31)) + "(" + d(1) + "/" + d(2) + ")+(" + d(3) + "/" + d(4) + ")";
    case 3: return platform::Trim(GraphicsPrompt(32)) + "(" + d(1) + "/" + d(2) + ")+(" + d(3) + "/" + d(4) + ")";
    default: return std::string();
    }
}

std::string StirrupSetText(const structure::BeamRecord& beam, int i, int k, char sign)
{
    const int16_t quantity = beam.StirrupLegs(i, k);
    if (quantity <= 0) return std::string();
    // A set that counts no steel has no row and so no mark, nor has a second set of a section that counts one
    // (only T and L sections count two): neither is labelled.
    if (!quantities::CountsSteel(quantity, beam.StirrupDiameter(i, k), beam.StirrupLength(i, k))) return std::string();
    if (k == 2 && beam.SectionType(i) != 2 && beam.SectionType(i) != 3) return std::string();
    const int16_t count = beam.StirrupGroups(i, k) < 1 ? 1 : beam.StirrupGroups(i, k);
    std::string t = "(" + platform::IntText(beam.StirrupCount(i, k)) + ") ";
    if (count > 1) t += platform::IntText(count) + "X";
    t += platform::IntText(quantity) + std::string(1, sign) + PlainNumber(beam.StirrupDiameter(i, k)) + "@" +
         StirrupSpacingText(beam.StirrupSpacing(i, k));
    return t;
}

std::string ElevationDrawingLabel(int16_t fontSlot, const std::string& language)
{
    return fontSlot == 2 ? CodedLabel(1, language) : platform::Trim(GlobalPrompt(98));
}

std::string ElevationTitle(const structure::BeamRecord& beam, const std::string& slabName, int16_t fontSlot,
                           bool withSlab, int16_t nonEnglish, const std::string& language)
{
    std::string kind;
    if (fontSlot == 1) {
        if (beam.Kind == 1) kind = GlobalPrompt(93);
        else if (beam.Kind == 2) kind = GlobalPrompt(94);
        else if (beam.Kind == 3) kind = GlobalPrompt(105);
    } else if (fontSlot == 2 && beam.Kind >= 1 && beam.Kind <= 3) {
        kind = CodedLabel(1 + beam.Kind, language);
    }
    kind = platform::Trim(kind);
    std::string marker, count;
    if (beam.Repetitions > 1) {
        marker = " X ";
        count = platform::IntText(beam.Repetitions);
    }
    std::string slab;
    if (withSlab) {
        const std::string s = platform::Trim(slabName);
        if (nonEnglish == 1) slab = s + "/";
        else if (fontSlot == 2) slab = " - " + s;
        else slab = "/" + s;
    }
    std::string out;
    Base().UnitStringsEngOrHeb(out, kind, "-", platform::Trim(beam.Name), marker, count, slab, 0, 0, nonEnglish);
    return out;
}

int16_t BarLabelKind(int16_t position)
{
    switch (position) {
    case 1:
    case 2:
    case 3: return 1;
    case 4: return 2;
    case 5:
    case 6: return 3;
    case 7: return 4;
    default: return 0;
    }
}

std::vector<SegmentFigure> BarSegmentFigures(const beams::BarRecord& bar)
{
    std::vector<SegmentFigure> out;
    const int n = bar.PointCount < 0 ? 0 : (bar.PointCount > beams::MaxBarPoints ? beams::MaxBarPoints : bar.PointCount);
    bool endLeg = false;
    for (int k = 1; k <= n; ++k) {
        const int16_t c = bar.PointCodes(k);
        if (c == 1 || c == 2 || c == 9 || c == 10) endLeg = true;
    }
    // The last point has no segment of its own: a value stored there has nowhere to stand.
    for (int k = 1; k < n; ++k) {
        const float value = bar.PointValues(k, 1);
        if (value == 0) continue;
        const int j = static_cast<int>(std::lround(bar.PointValues(k, 2)));
        if (j < 1 || j > n) continue;
        const PointW P{bar.PointX(k), bar.PointY(k)}, Q{bar.PointX(j), bar.PointY(j)};
        const PointW M{(P.x + Q.x) / 2, (P.y + Q.y) / 2};
        SegmentFigure f;
        f.text = PlainNumber(value);
        PointW at = M;
        switch (bar.PointCodes(k)) {
        case 1: at = P; f.angle = 90; f.originCode = 14; break;
        case 2: at = Q; f.angle = 90; f.originCode = 14; break;
        case 3:
        case 23:
            if (bar.PointCodes(j) == 8) {
                if (!endLeg) continue;
                f.originCode = 16;
            } else {
                f.originCode = 14;
            }
            break;
        case 4:
        case 6: {
            float dir = 0;
            Base().CalcAngleForHatchig(static_cast<float>(P.x), static_cast<float>(P.y), static_cast<float>(Q.x),
                                       static_cast<float>(Q.y), 3.14159265359, dir);
            f.angle = dir;
            f.originCode = 14;
            break;
        }
        case 5:
        case 13:
        case 111:
        case 112: f.originCode = 16; break;
        case 7: f.originCode = 14; break;
        case 8:
        case 28: f.angle = 90; f.originCode = 16; break;
        default: continue;
        }
        f.x = static_cast<float>(at.x);
        f.y = static_cast<float>(at.y);
        out.push_back(f);
    }
    return out;
}

bool LongestLabelSegment(const beams::BarRecord& bar, PointW& a, PointW& b)
{
    const int n = bar.PointCount > beams::MaxBarPoints ? beams::MaxBarPoints : bar.PointCount;
    double longest = -1e7;
    bool found = false;
    for (int s = 1; s < n; ++s) {
        const int16_t c = bar.PointCodes(s);
        if (c == 23 || c == 28) continue;
        const double dx = static_cast<double>(bar.PointX(s)) - bar.PointX(s + 1);
        const double dy = static_cast<double>(bar.PointY(s)) - bar.PointY(s + 1);
        const double l = std::sqrt(dx * dx + dy * dy);
        if (l > longest) {
            longest = l;
            a = {bar.PointX(s), bar.PointY(s)};
            b = {bar.PointX(s + 1), bar.PointY(s + 1)};
            found = true;
        }
    }
    return found;
}

// --- the drawing ------------------------------------------------------------------------------------------------

namespace {

struct Elevation {
    Side side;
    DetailContext ctx;
    structure::BeamRecord beam{};
    ElevationGeometry g{};
    std::string slabName{};
    int16_t fontSlot = 1;
    float originX = 0, originY = 0;
    bool anchored = false;
    double shiftX = 0, shiftY = 0;
    char stirrupSign = ' ';
    int32_t outlinePen = 1;
    float outlineWidth = 0.1f;
    std::vector<beams::BarRecord> bars{};

    bool plot() const { return side == Side::Plot; }
    drawing::DrawSurface& out() const { return ctx.out(); }
    // Plot switches: "on" rows count when column 1 is not 0, "positive" rows when it is above 0.
    bool on(int row) const { return ctx.cell(row, 1) != 0; }
    bool positive(int row) const { return ctx.cell(row, 1) > 0; }

    float X(int j) const { return g.X[static_cast<std::size_t>(j)]; }
    float w(int j) const { return beam.SupportWidth(j) / g.scaleX; }
    float mid(int i) const { return X(i) + beam.SpanLength(i) / 2 / g.scaleX; }

    // Placement: the first shape fixes the shift from its first point.
    Points place(Points pts)
    {
        if (!anchored && !pts.empty()) {
            shiftX = pts[0].x - originX - 0.5;
            shiftY = pts[0].y - originY + 1.0;
            anchored = true;
        }
        for (PointW& p : pts) {
            p.x -= shiftX;
            p.y -= shiftY;
        }
        return pts;
    }
    PointW place(float x, float y) const { return {x - shiftX, y - shiftY}; }

    // Line attributes of a row with the given line type; the plotter gets them at once.
    void selectLine(int16_t row, int16_t lineType)
    {
        ctx.row = row;
        ctx.pen = platform::CLngClamped(ctx.cell(row, 2));
        ctx.penWidth = ctx.cell(row, 3);
        ctx.lineWidth = ctx.penWidth;
        ctx.lineType = lineType;
        if (plot()) {
            out().setAttributeRow(row);
            out().commandPen(out().plotterLineType(lineType), ctx.pen, ctx.penWidth);
            SyncPlotState(ctx);
        }
    }
    int16_t rowLineType(int16_t row) const { return platform::CIntClamped(ctx.cell(row, 4)); }
    void linePen(int16_t row)
    {
        ctx.pen = platform::CLngClamped(ctx.cell(row, 2));
        ctx.penWidth = ctx.lineWidth = ctx.cell(row, 3);
        SyncPlotState(ctx);
    }

    void polyline(const Points& layout) { placedPolyline(place(layout)); }
    // An already placed polyline (the title's underline).
    void placedPolyline(const Points& pts)
    {
        if (plot()) SyncPlotState(ctx);
        DrawPolylineOnDevice(out(), pts, 0, ctx.pen, ctx.lineType, ctx.lineWidth);
    }
    // The plot strokes its slash in the plotter's marks' pen (the context's); the screen draws the marker in the
    // context's pen, line type and width.
    void tick(float x, float y)
    {
        const PointW p = place(x, y);
        if (plot()) {
            SyncPlotState(ctx);
            DrawSlashMark(out(), static_cast<float>(p.x), static_cast<float>(p.y));
        } else {
            out().setPen(DetailPen(ctx.pen, ctx.lineType, ctx.lineWidth, 0));
            out().tick(p, drawing::Tick::Slash);
        }
    }
    // One text at a layout point, in the text columns of a row.
    void text(const std::string& s, float x, float y, float angle, int16_t code, int16_t row, int16_t slot = 1)
    {
        const PointW p = place(x, y);
        placedText(s, static_cast<float>(p.x), static_cast<float>(p.y), angle, code, row, slot);
    }
    void placedText(const std::string& s, float x, float y, float angle, int16_t code, int16_t row, int16_t slot = 1)
    {
        ctx.fontSlot = slot;
        PlaceDetailText(ctx, s, x, y, angle, code, row);
        ctx.fontSlot = 1;
    }

    // The screen writes joint names in row 24's line pen (column 2), not its text pen. Their place is the text
    // step's, through the same labels: a name the plot moves off another text moves on the screen too, and every
    // label placed after it (the bar marks) keeps off it alike on both.
    void screenJointName(const std::string& name, const PointW& at)
    {
        const float w = ctx.cell(drawing::AttrRow::ElevationJointNames, 8), h = ctx.cell(drawing::AttrRow::ElevationJointNames, 9);
        if (h == 0) return;   // as the text step: a row whose texts have no height shows none
        float x = 0, y = 0;
        MoveByOriginCode(14, static_cast<float>(at.x), static_cast<float>(at.y), 0, name, w, h, int16_t{1}, x, y);
        if (ctx.labels) {
            const drawing::LabelOffset o = ctx.labels->place(name, x, y, h, w, 0, 1);
            x += static_cast<float>(o.dx);
            y += static_cast<float>(o.dy);
        }
        drawing::ShxTextRequest r;
        r.text = name;
        r.x = x;
        r.y = y;
        r.height = h;
        r.width = w;
        r.pen = platform::CLngClamped(ctx.cell(drawing::AttrRow::ElevationJointNames, 2));
        r.fontSlot = 1;
        r.strokeWidth = 0.1f;
        r.currentFont = ctx.draw.fontName.get();
        out().vectorText(r);
    }

    // Every step in order, each behind its row's switch.
    void drawSteps();
    void outline();
    void joints();
    void titles();
    void chain();
    void sectionLabels();
    void cutMarks();
    void stirrupLine();
    void drawBars();
    void jointTicks(int j, float y);
};

void Elevation::outline()
{
    ctx.pen = outlinePen;
    ctx.penWidth = ctx.lineWidth = outlineWidth;
    ctx.lineType = 0;
    for (const Points& shape : ElevationOutline(beam, g)) polyline(shape);
}

void Elevation::joints()
{
    const float A = g.axisStart(), bottom = g.frameHeight - g.top, T = g.top;
    for (int j = 1; j <= g.n + 1; ++j) {
        if (positive(drawing::AttrRow::ElevationJoints)) {
            selectLine(drawing::AttrRow::ElevationJoints, 2);
            polyline({{X(j), A}, {X(j), bottom}});
        }
        if (FreeJoint(beam, j)) continue;
        if (positive(drawing::AttrRow::ElevationJointNames)) {
            const std::string name = "(" + platform::Trim(beam.JointName(j)) + ")";
            if (plot()) text(name, X(j), T, 0, 14, drawing::AttrRow::ElevationJointNames);
            else screenJointName(name, place(X(j), T));
        }
        for (float x : {X(j) - w(j) / 2, X(j) + w(j) / 2}) {
            if (!positive(drawing::AttrRow::ElevationJoints)) continue;
            selectLine(drawing::AttrRow::ElevationJoints, 5);
            polyline({{x, A}, {x, bottom}});
        }
    }
}

void Elevation::titles()
{
    const float T = g.top;
    const int16_t nonEnglish = ctx.draw.project.nonEnglishLanguage;
    if (on(drawing::AttrRow::ElevationLabel)) {
        ctx.textAngle = 0;
        const std::string label = platform::Trim(ElevationDrawingLabel(fontSlot, ctx.draw.project.languageName));
        text(label, X(1), T + 2.0f, 0, 1, drawing::AttrRow::ElevationLabel, fontSlot);
        // The scale follows the label on its line, a character after it: under it, it stood against the first
        // span's stirrup figures.
        const float charWidth = ctx.cell(drawing::AttrRow::ElevationLabel, 8);
        text("1:" + PlainNumber(g.scaleX), X(1) + static_cast<float>(label.size() + 1) * charWidth, T + 2.0f, 0, 1,
             drawing::AttrRow::ElevationLabel);
    }
    const std::string title = ElevationTitle(beam, slabName, fontSlot, positive(drawing::AttrRow::SlabNameInTitles),
                                             nonEnglish, ctx.draw.project.languageName);
    const PointW at = place((X(1) + X(g.n + 1)) / 2, T + 1.7f);
    if (!positive(drawing::AttrRow::ElevationTitle)) return;
    selectLine(drawing::AttrRow::ElevationTitle, rowLineType(drawing::AttrRow::ElevationTitle));
    const float half = ctx.cell(drawing::AttrRow::ElevationTitle, 8) * static_cast<float>(platform::Trim(title).size()) / 2;
    const float uy = static_cast<float>(at.y) - 0.2f / g.scaleY;
    placedPolyline({{at.x - half, uy}, {at.x + half, uy}});
    placedText(title, static_cast<float>(at.x), static_cast<float>(at.y), 0, 14, drawing::AttrRow::ElevationTitle, fontSlot);
}

void Elevation::jointTicks(int j, float y)
{
    if (FreeJoint(beam, j)) {
        tick(X(j), y);
    } else {
        tick(X(j) - w(j) / 2, y);
        tick(X(j) + w(j) / 2, y);
    }
}

void Elevation::chain()
{
    const float YD = g.dimensionLevel();
    const char* clearMask = ctx.draw.project.unitSystem == 1 ? "####" : "####.#";
    selectLine(drawing::AttrRow::ElevationChain, rowLineType(drawing::AttrRow::ElevationChain));
    polyline({{X(1) - g.leftHalf, YD}, {X(g.n + 1) + g.rightHalf, YD}});
    const int32_t pen = ctx.pen;
    const float width = ctx.lineWidth;
    const int16_t lineType = ctx.lineType;
    auto joint = [&](int j) {
        if (!FreeJoint(beam, j)) {
            const float W = beam.SupportWidth(j);
            text(Masked(W, W > 99 ? "###" : "##"), X(j), YD, 0, 14, drawing::AttrRow::ElevationChain);
        }
        ctx.pen = pen;
        ctx.penWidth = ctx.lineWidth = width;
        ctx.lineType = lineType;
        jointTicks(j, YD);
    };
    for (int i = 1; i <= g.n; ++i) {
        const float clear = beam.SpanLength(i) - beam.SupportWidth(i) / 2 - beam.SupportWidth(i + 1) / 2;
        text(Masked(clear, clearMask), mid(i), YD, 0, 14, drawing::AttrRow::ElevationChain);
        joint(i);
        if (i == g.n) joint(g.n + 1);
    }
}

void Elevation::sectionLabels()
{
    for (int i = 1; i <= g.n; ++i)
        text(SpanSectionLabel(beam, i), mid(i), g.dimensionLevel(), 0, 16, drawing::AttrRow::ElevationSectionLabels);
}

void Elevation::cutMarks()
{
    const float T = g.top;
    // Each mark stands where its section cuts the span: the cut of the span's section on the sheet the beam
    // names for it (of the last one found when none is there), the middle for a cut of 0 or one off the span.
    std::vector<structure::PlacedItemRef> sections;
    for (int i = 1; i <= g.n && sections.empty(); ++i)
        if (beam.SectionSheetNo(i) > 0)
            sections = structure::FindPlacedItems(ctx.draw.project.folder, slabName, beam.Name, {sheets::records::KindBeamSection});
    for (int i = 1; i <= g.n; ++i) {
        if (beam.SectionSheetNo(i) <= 0) continue;
        float cut = 0;
        bool named = false;
        for (const structure::PlacedItemRef& r : sections) {
            if (named || !std::isfinite(r.index) || platform::CIntClamped(r.index) != i) continue;
            cut = r.location;
            named = platform::EqualsNoCase(r.sheet, platform::Trim(beam.SectionSheetName(i)));
        }
        const float m = cut > 0 && cut < beam.SpanLength(i) ? X(i) + cut / g.scaleX : mid(i);
        selectLine(drawing::AttrRow::ElevationCutMarks, rowLineType(drawing::AttrRow::ElevationCutMarks));
        polyline({{m + 0.3f, T + 0.2f}, {m, T + 0.2f}, {m, T - g.dmax - 0.2f}, {m + 0.3f, T - g.dmax - 0.2f}});
        // The cut repeats the pair's mark its section's title begins with, and names the sheet the section stands
        // on when none of the span's sections stands on this one.
        std::string mark = CutMarkText(beam.SectionLabel(i));
        const std::string here = platform::Trim(ctx.draw.sheet.empty() ? ctx.draw.project.sheetName : ctx.draw.sheet);
        bool onThisSheet = false;
        for (const structure::PlacedItemRef& r : sections)
            onThisSheet = onThisSheet || (std::isfinite(r.index) && platform::CIntClamped(r.index) == i &&
                                          platform::EqualsNoCase(r.sheet, here));
        const std::string there = platform::Trim(beam.SectionSheetName(i));
        if (!onThisSheet && !there.empty() && !here.empty() && !platform::EqualsNoCase(there, here))
            mark += " (" + there + ")";
        text(mark, m, T + 0.2f, 0, 14, drawing::AttrRow::ElevationCutMarks, fontSlot);
    }
}

void Elevation::stirrupLine()
{
    const float YS = g.stirrupLevel();
    selectLine(drawing::AttrRow::ElevationStirrupLine, rowLineType(drawing::AttrRow::ElevationStirrupLine));
    polyline({{X(1) - g.leftHalf, YS}, {X(g.n + 1) + g.rightHalf, YS}});
    // The ticks: the stirrup line's own pen on the plot, the chain's on the screen.
    const int16_t tickRow = plot() ? drawing::AttrRow::ElevationStirrupLine : drawing::AttrRow::ElevationChain;
    for (int i = 1; i <= g.n; ++i) {
        for (int k = 1; k <= 2; ++k) {
            const std::string t = StirrupSetText(beam, i, k, stirrupSign);
            if (!t.empty()) text(t, mid(i), YS, 0, k == 1 ? 14 : 16, drawing::AttrRow::ElevationStirrupLine);
        }
        linePen(tickRow);
        ctx.lineType = rowLineType(tickRow);
        jointTicks(i, YS);
        if (i == g.n) jointTicks(g.n + 1, YS);
    }
}

// Bars of one position that lie over each other along the beam are told apart by their marks alone, which stack
// across the elevation: a position shows as many of them as their marks find room for in the elevation's height.
// The positions a beam's bars are detailed at stack their rows of marks side by side, so all positions together show
// at most seven times that over one stretch, and the whole drawing no more marks than its length holds rows of them.
// The rest (a bar file detailed many times over, or edited by hand, whatever its position numbers) are left out and
// told beside where they lie, as a footing's row of dots tells the bars it cannot show: a damaged file costs what
// the drawing can show.
class PositionRoom {
public:
    // Marks of the row's text sizes stacked in a frame of the given height, along a drawing of the given length.
    PositionRoom(const DetailContext& ctx, float frameHeight, float length)
    {
        const double ring =
            std::max(2.0 * EstimateTextWidth(ctx, drawing::AttrRow::ElevationBarLabels, 10) * (1 + ElevationTextClearance), 0.1);
        const double rows = frameHeight / ring;
        room_ = rows >= 1 ? static_cast<std::size_t>(std::min(rows, 1000.0)) : 1;
        abreast_ = room_ * PositionsAbreast;
        const double columns = length / ring;
        columns_ = columns >= 1 ? static_cast<std::size_t>(std::min(columns, 10000.0)) : 1;
        total_ = abreast_ * columns_;
    }
    // True when the bar is drawn: fewer bars of its position already drawn lie over its stretch than the room
    // holds, fewer of every position than the positions abreast hold, and the drawing has room left. A bar left out
    // is counted with those it lies over.
    bool take(int16_t position, float from, float to, const PointW& end)
    {
        if (drawn_ < total_) {
            auto over = [&](const std::vector<Stretch>& drawn) {
                std::size_t n = 0;
                for (const Stretch& d : drawn)
                    if (d.from <= to && from <= d.to) ++n;
                return n;
            };
            std::vector<Stretch>& same = byPosition_[position];
            if (over(same) < room_ && over(all_) < abreast_) {
                same.push_back({from, to, end, 0});
                all_.push_back({from, to, end, 0});
                ++drawn_;
                return true;
            }
        }
        auto it = std::find_if(leftOut_.begin(), leftOut_.end(),
                               [&](const Stretch& l) { return l.from <= to && from <= l.to; });
        // No more notes than the drawing's length holds: a bar apart from every note joins the last one.
        if (it == leftOut_.end() && leftOut_.size() < columns_) {
            leftOut_.push_back({from, to, end, 1});
            return false;
        }
        if (it == leftOut_.end()) it = std::prev(leftOut_.end());
        if (to > it->to) it->end = end;
        it->from = std::min(it->from, from);
        it->to = std::max(it->to, to);
        ++it->count;
        return false;
    }
    // Each stretch of bars left out: its count and the right end of its last reaching bar (layout frame).
    template <class Tell> void tell(Tell say) const
    {
        for (const Stretch& l : leftOut_) say(l.count, l.end);
    }

private:
    // The positions a beam's bars are detailed at (top, bottom and the extra bars over the supports and spans).
    static constexpr std::size_t PositionsAbreast = 7;
    struct Stretch {
        float from, to;
        PointW end;
        int count;
    };
    std::size_t room_ = 1, abreast_ = PositionsAbreast, columns_ = 1, total_ = PositionsAbreast, drawn_ = 0;
    std::map<int16_t, std::vector<Stretch>> byPosition_;
    std::vector<Stretch> all_, leftOut_;
};

void Elevation::drawBars()
{
    const int16_t mainYield = beam.SteelStrength(1);
    const float length = g.X.size() > static_cast<std::size_t>(g.n + 1)
                             ? X(g.n + 1) + g.rightHalf - (X(1) - g.leftHalf)
                             : 0;
    PositionRoom room(ctx, g.frameHeight, length);
    for (const beams::BarRecord& bar : bars) {
        // A bar that counts no steel (no count, diameter or length) has no row and no mark: no bar of the sheet.
        if (!bar.isLive() || bar.Origin != beams::OriginDetailing || !beams::BarCountsSteel(bar)) continue;
        const int n = bar.PointCount > beams::MaxBarPoints ? beams::MaxBarPoints : bar.PointCount;
        if (n < 1) continue;
        PointW right{bar.PointX(1), bar.PointY(1)};
        float from = bar.PointX(1);
        for (int p = 2; p <= n; ++p) {
            from = std::min(from, bar.PointX(p));
            if (bar.PointX(p) > right.x) right = {bar.PointX(p), bar.PointY(p)};
        }
        if (!room.take(bar.Position, from, static_cast<float>(right.x), right)) continue;
        Points pts;
        for (int p = 1; p <= n; ++p) pts.push_back({bar.PointX(p), bar.PointY(p)});
        selectLine(drawing::AttrRow::ElevationBars, rowLineType(drawing::AttrRow::ElevationBars));
        polyline(pts);
        for (const SegmentFigure& f : BarSegmentFigures(bar))
            text(f.text, f.x, f.y, f.angle, f.originCode, drawing::AttrRow::ElevationBarFigures);

        // A bar without a segment of its own to stand on gets no mark rather than another bar's.
        PointW a, b;
        if (!LongestLabelSegment(bar, a, b)) continue;
        const PointW A = place(static_cast<float>((a.x + b.x) / 2), static_cast<float>((a.y + b.y) / 2));
        std::string label;
        drawing::FormatBarLabel(bar.BarCount, bar.BarDiameter, 1, bar.BarLength, bar.Layer, std::string(), label,
                            BarLabelKind(bar.Position), mainYield, bar.BarSpacing);
        label = platform::Trim(label);
        SelectTextAttributes(ctx, drawing::AttrRow::ElevationBarLabels);
        const float cw = ctx.cell(drawing::AttrRow::ElevationBarLabels, 8), ch = ctx.cell(drawing::AttrRow::ElevationBarLabels, 9);
        float ox = 0, oy = 0;
        OriginCodeRoomStart(14, static_cast<float>(A.x), static_cast<float>(A.y), 0, label, cw, ch, ox, oy);
        const float r = EstimateTextWidth(ctx, drawing::AttrRow::ElevationBarLabels, bar.BarNumber);
        const int32_t pen = platform::CLngClamped(ctx.cell(drawing::AttrRow::ElevationBarLabels, 6));
        // Two bars of one layout height would put their marks on one spot.
        const drawing::LabelOffset moved = MarkOffset(ctx, ox, oy, r, label, drawing::AttrRow::ElevationBarLabels);
        ox += static_cast<float>(moved.dx);
        oy += static_cast<float>(moved.dy);
        DrawCircleOnDevice(ctx, 0, pen, 0, ox, oy + r, r, plot() ? ctx.cell(drawing::AttrRow::ElevationBarLabels, 7) : 0.1f,
                           0);
        placedText(platform::IntText(bar.BarNumber), ox, oy + r, 0, 5, drawing::AttrRow::ElevationBarLabels);
        placedText(label, ox + 0.3f, oy, 0, 11, drawing::AttrRow::ElevationBarLabels);
    }
    room.tell([&](int count, const PointW& end) {
        text(platform::Trim(shell::PromptLine("GNRL", BarsNotShownLine)) + " " + platform::IntText(count),
             static_cast<float>(end.x) + 0.3f, static_cast<float>(end.y), 0, 11, drawing::AttrRow::ElevationBarLabels);
    });
}

void Elevation::drawSteps()
{
    outline();
    joints();
    titles();
    if (on(drawing::AttrRow::ElevationChain)) {
        chain();
        if (on(drawing::AttrRow::ElevationSectionLabels)) sectionLabels();
    }
    if (on(drawing::AttrRow::ElevationCutMarks)) cutMarks();
    if (on(drawing::AttrRow::ElevationStirrupLine)) stirrupLine();
    drawBars();
}

// Opens, finds and reads what one elevation needs; false (files closed, nothing drawn) when any is missing.
bool LoadElevation(Elevation& e, std::string& slabName, std::string& beamName)
{
    slabName = platform::Trim(slabName);
    beamName = platform::Trim(beamName);
    if (slabName.empty() || beamName.empty()) return false;
    std::string slab = slabName;
    const int16_t slabNo = shell::FindSlabNo(slab);
    if (slabNo == 0) return false;
    // A beam that was never detailed has no bar file; drawing it must not create one.
    const std::string barFile = beams::BeamBarFileName(beamName, slabNo);
    const std::string& project = e.ctx.draw.project.folder;
    if (barFile.empty() || !platform::FileExists(platform::JoinPath(project, barFile))) return false;
    int16_t barNo = 0, len = 0, barCount = 0;
    if (!shell::OpenBeamIronFile(barNo, project, slab, beamName, len, barCount)) return false;
    platform::ScopedFile barGuard{barNo};
    int16_t beamsNo = 0, count = 0;
    if (!shell::OpenBeamsFile(beamsNo, project, slab, len, count)) return false;
    platform::ScopedFile beamsGuard{beamsNo};
    if (count <= 0) return false;
    int16_t recordNo = 0;
    FindBeamByName(beamsNo, count, slabName, beamName, recordNo);
    if (recordNo == 0) return false;
    e.beam = structure::BeamRecord::decode(platform::GetRecord(beamsNo, recordNo));
    // A bar file with no bar is drawn when the record marks the beam detailed (detailed with no longitudinal bar):
    // its stirrups are scheduled, so their labels stand on the elevation.
    if (barCount <= 0 && !beams::BeamRecordMarksBars(e.beam)) return false;
    e.bars = beams::ReadBars(barNo);
    return true;
}

// What the screen and the plot elevations start alike with: the beam and its bars, the place, the stirrup sign
// and the font slot (0 takes the editor's default, written back).
bool BeginElevation(Elevation& e, float x, float y, std::string& slabName, std::string& beamName, int16_t& fontSlot)
{
    e.ctx.textPlaced = 0;
    if (!LoadElevation(e, slabName, beamName)) return false;
    // Figures and bar labels stand close along the bars: none touches another or a ring.
    if (e.ctx.labels) e.ctx.labels->keepClear(ElevationTextClearance);
    e.slabName = slabName;
    e.originX = x;
    e.originY = y;
    e.stirrupSign = static_cast<char>(drawing::GetBarSymbolChar(e.beam.SteelStrength(2)));
    if (fontSlot == 0) fontSlot = e.ctx.draw.fontSlot;
    e.fontSlot = fontSlot;
    return true;
}

} // namespace

void DrawBeamElevationPlot(const drawing::DrawContext& draw, ElevationCall& c)
{
    Elevation e{Side::Plot, DetailContext::On(draw)};
    if (!BeginElevation(e, c.x, c.y, c.slab, c.beam, c.fontSlot)) return;

    drawing::AttributeTable defaults{};
    drawing::LoadDefaultDrawAttributes(defaults);
    e.outlinePen = platform::CLngClamped(defaults[drawing::AttrRow::ElevationChain][2]);
    if (e.outlinePen == 0) e.outlinePen = 7;
    e.outlineWidth = defaults[drawing::AttrRow::ElevationChain][3] != 0 ? defaults[drawing::AttrRow::ElevationChain][3] : 0.1f;

    const beams::bareditor::Elevation layout = beams::bareditor::ElevationLayout(e.beam);
    if (!MakeElevationGeometry(e.beam, layout.hScale, layout.vScale, layout.left, layout.top, layout.height, e.g))
        return;
    e.drawSteps();
}

void DrawBeamElevation(const drawing::DrawContext& draw, ElevationCall& c)
{
    Elevation e{Side::Screen, DetailContext::On(draw)};
    if (!BeginElevation(e, c.x, c.y, c.slab, c.beam, c.fontSlot)) return;
    e.outlinePen = platform::CLngClamped(e.ctx.cell(drawing::AttrRow::ElevationChain, 2));
    if (e.outlinePen == 0) e.outlinePen = 1;
    e.outlineWidth = e.ctx.cell(drawing::AttrRow::ElevationChain, 3) != 0 ? e.ctx.cell(drawing::AttrRow::ElevationChain, 3) : 0.1f;

    // The bars are stored at the beam's layout scales: drawn at another scale they would leave the beam, and the
    // plot draws at the layout scales. The item's scale is kept but draws nothing of its own.
    const beams::bareditor::Elevation layout = beams::bareditor::ElevationLayout(e.beam);
    if (!MakeElevationGeometry(e.beam, layout.hScale, layout.vScale, layout.left, layout.top, layout.height, e.g))
        return;
    e.drawSteps();
}

} // namespace details
