/*
 * Draws or measures the cross-section of one column group read from a groups file, its centimetre
 * sizes divided by the scale to give sheet units. DrawColumnSection prepares the arguments, finds
 * and reads the record, and DrawGroup hands it to a SectionDrawing. There draw() fixes the frame,
 * places title and caption and calls the body for the shape; Finish then turns the measured box
 * into output sizes. Each body has to fill bars_ and mainCount_ before mainBars() reads them. All
 * steps share one DetailContext whose pen, line type and font slot change along the way, so the
 * order of calls matters. Sheet y grows upwards.
 */
#include "details/ColumnSection.h"

#include "BASEDLL/BaseCls.h"
#include "columns/ColumnDesign.h"
#include "columns/ColumnFiles.h"
#include "details/DetailText.h"
#include "details/DevicePrimitives.h"
#include "details/UnreadableDetail.h"
#include "drawing/AttributeRows.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/FontSlots.h"
#include "drawing/GraphicsServices.h"
#include "sheets/records/SheetRecords.h"
#include "platform/Numbers.h"
#include "drawing/MeasuringSurface.h"
#include "drawing/fonts/VectorText.h"
#include "platform/Text.h"
#include "shell/Openers.h"
#include "shell/SmallCalcs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using drawing::Extents;

namespace details {

namespace {

using columns::ColumnGroupRecord;
using Polyline = std::vector<drawing::PointW>;
using columns::CirclePoints;

// In sheet units, so the dots keep their size at any scale. A main bar's dot is drawn with 1.5 *
// 0.05 = 0.075, and circle() sets its bars in from the cover by the same amount.
constexpr float BarDotUnit = 0.05f;
constexpr int MaxBars = 50;

basedll::BaseCls& Geometry()
{
    // Created at the first call and kept until the program ends, so the returned reference stays
    // valid between calls.
    static std::unique_ptr<basedll::BaseCls> base = basedll::CreateBaseCls();
    return *base;
}

double Distance(const drawing::PointW& p, const drawing::PointW& q) { return std::hypot(p.x - q.x, p.y - q.y); }

// Where the section's body starts on the sheet (its top-left corner) for the arguments: a neck's at the origin,
// a Tee's or an L's below and right of it, a rectangle's or a circle's further right.
drawing::PointW SectionCorner(const ColumnSectionArgs& a, const ColumnGroupRecord& g)
{
    if (a.neckFlag != 0) return {a.originX, a.originY};
    // With the origin at (5, 5) a Tee's corner is (5.5, 1.5) and a rectangle's (7, 2.5). The raw
    // Shape is tested here, and a stored 0 still falls through to the rectangle's place.
    if (g.Shape >= 3) return {a.originX + 0.5f, a.originY - 3.5f};
    return {a.originX + 2.0f, a.originY - 2.5f};
}

// One call of the generator: the group, the arguments, the frame and the drawing state.
class SectionDrawing {
public:
    SectionDrawing(ColumnSectionArgs& args, DetailContext& ctx, const ColumnGroupRecord& g) : a_(args), ctx_(ctx), g_(g)
    {
    }

    // Shapes 1..4 draw (0 as 1); false for any other shape (nothing drawn).
    bool draw();

private:
    // --- shared steps ---
    void line(int16_t row, const Polyline& pts)
    {
        // The attributes must be selected first: the polyline call reads pen, line type and width
        // out of the context.
        SelectLineAttributes(ctx_, row);
        DrawPolylineOnDevice(ctx_.out(), pts, ctx_.drawMode, ctx_.pen, ctx_.lineType, ctx_.lineWidth);
    }
    void text(const std::string& t, float x, float y, float angle, int16_t code, int16_t row)
    {
        PlaceDetailText(ctx_, t, x, y, angle, code, row);
    }
    // Uses the mask that draw() picks from the unit system, so no figure may be formatted before
    // draw() has set it.
    std::string number(float v) const { return Geometry().FORMATNO(basedll::Variant(v), numberFormat_); }
    // A plotter strokes the marks in the context's pen (the line type stays the one it was told last).
    void marksPen() { ctx_.out().setPlotterPen(ctx_.pen); }
    void chain(const Polyline& ticks, bool horizontal, const std::vector<float>& values);
    void title(float x, float y);
    void caption(float x, float y);
    // A tie set's label: diameter, the spacing as the design gave it, length.
    std::string tieLabel(int set) const;
    void tieLabelAt(int set, float ax, float ay);
    void mainBars(float noteDy);

    // --- bodies ---
    void rectangle();
    // ox, oy shift the first tie and ox2, oy2 the second. On return drawn is 1 or 2; with 1, tie2
    // is left untouched and has no points to read.
    void drawTies(float ox, float oy, float ox2, float oy2, DrawnTie& tie1, DrawnTie& tie2, int& drawn);
    // The ties inside the section, as the group stores them.
    std::vector<columns::SectionTie> sectionTies() const { return columns::SectionTies(g_, left_, top_, scale_); }
    void circle();
    void teeOrL(bool tee);
    DrawnTie legTie(int leg, float x0, float y0);

    // The arguments, the context and the record are held by reference and must outlive this
    // object.
    ColumnSectionArgs& a_;
    DetailContext& ctx_;
    const ColumnGroupRecord& g_;

    // cover_ is coverCm_ on the sheet: a cover of 4 cm at scale 20 gives 0.2.
    float scale_ = 20, cover_ = 0, coverCm_ = 0;
    std::string numberFormat_;
    bool neck_ = false, rightToLeft_ = false;
    // The caller's font slot, used for the title alone; the other texts are written in slot 1.
    int16_t savedSlot_ = 1;
    // Right end of the title, from which a left-to-right caption is placed.
    float titleEnd_ = 0;
    float left_ = 0, top_ = 0, right_ = 0, bottom_ = 0, width_ = 0, height_ = 0;
    int tieSets_ = 1;
    // Starts as the record's count. A rectangle, Tee or L replaces it with the number of bars
    // placed from the row list, a circle with the count held to MaxBars.
    int mainCount_ = 0;
    Polyline bars_;
    columns::BarCounts rows_;
};

// Draws one dimension chain: the line through the ticks, two marks at each tick, then values[i]
// midway between ticks[i] and ticks[i + 1]. A chain of n values therefore needs n + 1 ticks.
// Vertical chains turn their figures by 90 degrees.
void SectionDrawing::chain(const Polyline& ticks, bool horizontal, const std::vector<float>& values)
{
    line(drawing::AttrRow::ColumnDimensions, ticks);
    // The marks take the concrete row's attributes with line type 0, so this has to follow the
    // chain line, which selected its own row.
    SelectLineAttributes(ctx_, drawing::AttrRow::ColumnConcrete);
    ctx_.lineType = 0;
    marksPen();
    for (const drawing::PointW& p : ticks) {
        const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
        if (horizontal) {
            DrawSlashMark(ctx_.out(), x, y);
            DrawVerticalMark(ctx_.out(), x, y);
        } else {
            DrawHorizontalMark(ctx_.out(), x, y);
            DrawBackslashMark(ctx_.out(), x, y);
        }
    }
    // Both bounds are checked, so a surplus value or tick is passed over. Ticks at x = 7 and x = 9
    // put their figure at x = 8.
    for (std::size_t i = 0; i < values.size() && i + 1 < ticks.size(); ++i) {
        const float mx = static_cast<float>((ticks[i].x + ticks[i + 1].x) / 2);
        const float my = static_cast<float>((ticks[i].y + ticks[i + 1].y) / 2);
        text(number(values[i]), mx, my, horizontal ? 0.0f : 90.0f, 14, drawing::AttrRow::ColumnDimensions);
    }
}

void SectionDrawing::title(float x, float y)
{
    const std::string t = platform::Trim(a_.label);
    // Set before the early return, so that the caption has a place to start from when the label is
    // blank.
    titleEnd_ = x;
    if (neck_ || t.empty()) return;
    SelectLineAttributes(ctx_, drawing::AttrRow::ColumnTitle);
    const float charWidth = ctx_.cell(drawing::AttrRow::ColumnTitle, 8);
    // The width is estimated as character cell times length: 10 characters of 0.25 end 2.5 right
    // of x. The underline and the caption's place both rest on it.
    titleEnd_ = x + charWidth * static_cast<float>(t.size());
    DrawPolylineOnDevice(ctx_.out(), {{x, y - 0.2f}, {titleEnd_, y - 0.2f}}, ctx_.drawMode, ctx_.pen, ctx_.lineType,
                         ctx_.lineWidth);
    // The title switches to the caller's slot and back to 1 afterwards; without the switch back,
    // later texts would take the title's font.
    ctx_.fontSlot = savedSlot_;
    text(t, x, y, 0, 1, drawing::AttrRow::ColumnTitle);
    ctx_.fontSlot = 1;
}

void SectionDrawing::caption(float x, float y)
{
    // It takes no room in the measured frame: the caption stands beside the title inside the block.
    if (neck_) return;
    ctx_.fontSlot = 1;
    PlaceDetailText(ctx_, "1:" + PlainNumber(scale_), x, y, 0, 1, drawing::AttrRow::ColumnTitle, false);
}

std::string SectionDrawing::tieLabel(int set) const
{
    // Sets are numbered from 1 and the record's arrays from 0, so set must be at least 1.
    const std::size_t k = static_cast<std::size_t>(set - 1);
    // Ties take their bar sign from Fy[1]; the main bars' label is built with Fy[0].
    const char sign = static_cast<char>(drawing::GetBarSymbolChar(g_.GroupSettings.Fy[1]));
    return std::string(1, sign) + PlainNumber(g_.StirrupDiameter[k]) + "@" +
           SpacingText(g_.StirrupSpacing[k]) + " L=" + PlainNumber(g_.StirrupLength[k]);
}

void SectionDrawing::tieLabelAt(int set, float ax, float ay)
{
    ctx_.fontSlot = 1;
    DrawMarkedLabel(ctx_, ax, ay, 1, tieLabel(set), g_.StirrupBarNo[static_cast<std::size_t>(set - 1)],
                    drawing::AttrRow::ColumnTieLabels);
}

void SectionDrawing::mainBars(float noteDy)
{
    // The smaller of the two counts, so the loops below cannot run past the end of bars_.
    const int shown = std::min<int>(mainCount_, static_cast<int>(bars_.size()));
    for (int k = 0; k < shown; ++k)
        DrawCircleOnDevice(ctx_, 0, 7, 0, static_cast<float>(bars_[k].x), static_cast<float>(bars_[k].y),
                           1.5f * BarDotUnit, 0.1f, 1);
    // A neck gets its dots but neither leader nor label.
    if (neck_) return;
    const float nx = right_ + 0.7f, ny = top_ + noteDy;
    // The leader goes to the nearest bar (the first of equally near ones); no bar, no leader.
    if (shown > 0) {
        int best = 0;
        // Larger than any distance on a sheet, so the first bar is taken at once; the strict
        // comparison below then keeps it against later ones equally near.
        double bestD = 1.1e37;
        for (int k = 0; k < shown; ++k) {
            const double d = Distance(bars_[k], {nx, ny});
            if (d < bestD) {
                bestD = d;
                best = k;
            }
        }
        line(drawing::AttrRow::ColumnBarLabels, {bars_[best], {nx, ny}});
    }
    std::string label;
    drawing::FormatBarLabel(static_cast<int16_t>(mainCount_), g_.MainBarDiameter, 0, g_.MainBarLength, 0, "", label, 0,
                        g_.GroupSettings.Fy[0], 0);
    ctx_.fontSlot = 1;
    DrawMarkedLabel(ctx_, nx, ny, 12, label, g_.MainBarNo, drawing::AttrRow::ColumnBarLabels);
}

// --- rectangle ------------------------------------------------------------------------------------------------------

// The rectangle's tie detail beside the section: the ties of the section, spread apart by the offsets.
void SectionDrawing::drawTies(float ox, float oy, float ox2, float oy2, DrawnTie& tie1, DrawnTie& tie2, int& drawn)
{
    const float a = g_.DimA, b = g_.DimB, limit = g_.GroupSettings.WidthLnk[0];
    // A side exactly at the limit still counts as fitting. The last test must come after the two
    // single ones, since with both sides too long they have already set mode to 1 and then 2.
    int mode = 0;
    if (a > limit) mode = 1;
    if (b > limit) mode = 2;
    if (a > limit && b > limit) mode = 3;
    if (mode == 0) {
        tie1 = NineDotTie(left_ + ox, top_ + oy, b, a, coverCm_, scale_);
        drawn = 1;
    } else if (mode == 1) {
        // Two ties of two thirds of the depth, the second starting a third lower, so they overlap
        // in the middle third. With a = 90 each is 60 deep: one covers 0 to 60, the other 30 to
        // 90.
        tie1 = NineDotTie(left_ + ox, top_ + oy, b, 2 * a / 3.0, coverCm_, scale_);
        tie2 = NineDotTie(left_ + ox2, top_ - height_ / 3 + oy2, b, 2 * a / 3.0, coverCm_, scale_);
        drawn = 2;
    } else {
        // Both sides too long: the ties are split across the width only.
        tie1 = NineDotTie(left_ + ox, top_ + oy, 2 * b / 3.0, a, coverCm_, scale_);
        // The same split across the width: with b = 90 the ties cover 0 to 60 and 30 to 90.
        tie2 = NineDotTie(left_ + width_ / 3 + ox2, top_ + oy2, 2 * b / 3.0, a, coverCm_, scale_);
        drawn = 2;
    }
    line(drawing::AttrRow::ColumnTies, tie1.sheet);
    if (drawn == 2) line(drawing::AttrRow::ColumnTies, tie2.sheet);
}

void SectionDrawing::rectangle()
{
    const float a = g_.DimA, b = g_.DimB;
    // Point 4 has to be the bottom-left corner: PlaceBarsByRows measures its rows from there.
    const Polyline outline{{left_, top_}, {right_, top_}, {right_, bottom_}, {left_, bottom_}, {left_, top_}};
    line(drawing::AttrRow::ColumnConcrete, outline);
    bars_ = PlaceBarsByRows(g_, scale_, outline, rows_);
    mainCount_ = static_cast<int>(bars_.size());
    // DimB is the size across the sheet and DimA the size down it, matching width_ and height_ in
    // draw().
    chain({{left_, bottom_ - 1.0f}, {right_, bottom_ - 1.0f}}, true, {b});
    chain({{left_ - 1.5f, top_}, {left_ - 1.5f, bottom_}}, false, {a});

    for (const columns::SectionTie& t : sectionTies()) line(drawing::AttrRow::ColumnTies, t.tie.sheet);

    const float limit = g_.GroupSettings.WidthLnk[0];
    // The offset counts from the left edge. A section 40 cm wide at scale 20 is 2 wide, so the
    // detail starts at 2 / 2 + 3 = 4, which is 2 beyond the right edge. A neck takes the caller's
    // offsets instead.
    float ox = std::fabs(right_ - left_) / 2 + 3.0f, oy = 0;
    if (neck_) {
        ox = a_.tieDetailDX;
        oy = a_.tieDetailDY;
    }
    // When only the depth is too long, the sideways step of a third of the width comes from here;
    // in the other two-tie case drawTies adds it itself, so adding it here too would shift the tie
    // twice.
    const float ox2 = ox + ((a > limit && !(b > limit)) ? width_ / 3 : 0.0f);
    // Lifts the second tie by half the height so that the pair can be told apart. In the depth
    // split its top ends up height_ / 6 above the first one's: half up, a third down.
    const float oy2 = oy + height_ / 2;
    DrawnTie tie1, tie2;
    int drawn = 0;
    drawTies(ox, oy, ox2, oy2, tie1, tie2, drawn);

    // The clear sizes of the tie drawn last, inside its cover.
    const DrawnTie& last = drawn == 2 ? tie2 : tie1;
    const drawing::PointW p3 = last.sheet[2], p5 = last.sheet[4], p6 = last.sheet[5];
    // The sizes are measured between the tie's member points, while its sheet points only tell
    // where the figures stand. Points 5 and 6 bound the width, points 3 and 6 the depth.
    const double clearW = Distance(last.member[5], last.member[4]);
    const double clearD = Distance(last.member[5], last.member[2]);
    text(number(static_cast<float>(clearW)), static_cast<float>((p6.x + p5.x) / 2), static_cast<float>(p6.y), 0, 16,
         drawing::AttrRow::ColumnDimensions);
    text(number(static_cast<float>(clearD)), static_cast<float>(p6.x), static_cast<float>((p6.y + p3.y) / 2), 90, 14,
         drawing::AttrRow::ColumnDimensions);

    // A set whose tie is not drawn (set 3, or set 2 of a single tie) has no tie to stand by and is not labelled.
    for (int k = 1; k <= std::min(tieSets_, drawn); ++k) {
        const DrawnTie& t = k == 1 ? tie1 : tie2;
        tieLabelAt(k, static_cast<float>(t.sheet[5].x) + 0.5f, static_cast<float>(t.sheet[5].y) - 1.2f);
    }
    mainBars(0.3f);
}

// --- circle ---------------------------------------------------------------------------------------------------------

void SectionDrawing::circle()
{
    const float a = g_.DimA;
    // bottom_ - top_ is negative, which puts the centre half a height below the top.
    const float cx = left_ + (right_ - left_) / 2, cy = top_ + (bottom_ - top_) / 2;
    const float radius = width_ / 2;
    line(drawing::AttrRow::ColumnConcrete, CirclePoints(cx, cy, radius, 9));
    chain({{left_, bottom_ - 1.0f}, {right_, bottom_ - 1.0f}}, true, {a});

    // In centimetres, unlike radius: a = 50 with a cover of 4 gives 21.
    const double tieRadiusCm = a / 2.0 - coverCm_;
    DrawnTie last;
    // The hoop is drawn on finer chords than the one the group stores.
    auto hoop = [&](float dx, float dy) {
        line(drawing::AttrRow::ColumnTies, HoopTie(cx + dx, cy + dy, tieRadiusCm, 9, scale_).sheet);
        // This second hoop is not drawn; it is kept for the point where the label goes.
        last = HoopTie(cx + dx, cy + dy, tieRadiusCm, 30, scale_);
    };
    sectionTies();
    hoop(0, 0);
    float dx = std::fabs(right_ - left_) + 0.5f, dy = 0;
    if (neck_) {
        dx = a_.tieDetailDX;
        dy = a_.tieDetailDY;
    }
    // Must be the later of the two calls, because last has to hold the detail's hoop when the
    // label is placed.
    hoop(dx, dy);
    // The note stands under the detail's hoop at its point of 120 degrees; a cover that leaves no hoop leaves no note.
    if (last.sheet.size() >= 6) tieLabelAt(1, static_cast<float>(last.sheet[5].x), dy + bottom_ - 1.0f);

    bars_.clear();
    const int n = std::clamp(mainCount_, 0, MaxBars);
    if (n > 0) {
        basedll::PointList pts(n);
        // With a = 50, cover 4 and scale 20 the bars lie at 1.25 - 0.2 - 0.075 = 0.975 from the
        // centre. The points that come back are numbered from 1.
        Geometry().GetCirclePointsAround(static_cast<int16_t>(n), cx, cy, radius - cover_ - 1.5f * BarDotUnit, pts);
        for (int i = 1; i <= n; ++i) bars_.push_back({pts.x(i), pts.y(i)});
    }
    // Stored back so that the label names as many bars as there are dots.
    mainCount_ = n;
    mainBars(0.5f);
}

// --- Tee and L ------------------------------------------------------------------------------------------------------

DrawnTie SectionDrawing::legTie(int leg, float x0, float y0)
{
    const bool tee = g_.Shape == 3;
    const double a = g_.DimA, b = g_.DimB, c = g_.DimC, d = g_.DimD, e = g_.DimE;
    // Leg 1 is the flange over the full width a; leg 2 is the web, whose width is e for a Tee and
    // c for an L.
    const double widthCm = leg == 1 ? a : (tee ? e : c);
    // DimB means different things: in a Tee it is the flange's thickness and d the web below it,
    // in an L it is the whole depth. A Tee with b = 20, d = 40 has a flange of 20 and a web tie of
    // 60; an L with b = 60, d = 40 has the same two.
    const double depthCm = leg == 1 ? (tee ? b : b - d) : (tee ? b + d : b);
    DrawnTie tie = NineDotTie(x0, y0, widthCm, depthCm, coverCm_, scale_);
    line(drawing::AttrRow::ColumnTies, tie.sheet);
    return tie;
}

void SectionDrawing::teeOrL(bool tee)
{
    const float a = g_.DimA, b = g_.DimB, c = g_.DimC, d = g_.DimD, e = g_.DimE;
    const float L = left_, T = top_, R = right_, B = bottom_;
    const float F = (tee ? b : b - d) / scale_;
    const float w = (tee ? e : c) / scale_;
    // The flange's overhang on each side of a Tee's web: a = 80 and e = 30 at scale 20 give 1.25.
    // An L's web stands flush left and has none.
    const float o = tee ? (a - e) / 2 / scale_ : 0.0f;
    Polyline outline;
    // The order of the points is a contract with PlaceBarsByRows, which looks them up by number:
    // in a Tee point 2 is the flange's lower left and point 4 the web's bottom left; in an L point
    // 2 is the bottom left and point 4 the inner corner.
    if (tee)
        outline = {{L, T}, {L, T - F}, {L + o, T - F}, {L + o, B}, {L + o + w, B},
                   {L + o + w, T - F}, {R, T - F}, {R, T}, {L, T}};
    else
        outline = {{L, T}, {L, B}, {L + w, B}, {L + w, T - F}, {R, T - F}, {R, T}, {L, T}};
    line(drawing::AttrRow::ColumnConcrete, outline);
    bars_ = PlaceBarsByRows(g_, scale_, outline, rows_);
    mainCount_ = static_cast<int>(bars_.size());

    // The figures add up to the full width: a Tee with a = 80, e = 30 reads 25, 30, 25.
    if (tee)
        chain({{L, B - 2.0f}, {L + o, B - 2.0f}, {L + o + w, B - 2.0f}, {R, B - 2.0f}}, true,
              {(a - e) / 2, e, (a - e) / 2});
    else
        chain({{L, B - 2.0f}, {L + w, B - 2.0f}, {R, B - 2.0f}}, true, {c, std::fabs(c - a)});
    chain({{R + 2.0f, T}, {R + 2.0f, T - F}, {R + 2.0f, B}}, false, {tee ? b : b - d, d});
    // The overall depth, half a unit outside the chain of the two parts.
    chain({{R + 2.5f, T}, {R + 2.5f, B}}, false, {tee ? b + d : b});

    // depthFirst changes only the order in which the two figures are placed, not where they stand.
    auto clearSizes = [&](const DrawnTie& t, bool depthFirst) {
        const drawing::PointW p3 = t.sheet[2], p5 = t.sheet[4], p6 = t.sheet[5];
        const float clearW = static_cast<float>(Distance(t.member[5], t.member[4]));
        const float clearD = static_cast<float>(Distance(t.member[5], t.member[2]));
        auto depth = [&] {
            text(number(clearD), static_cast<float>(p6.x), static_cast<float>((p3.y + p6.y) / 2), 90, 14,
                 drawing::AttrRow::ColumnDimensions);
        };
        auto across = [&] {
            text(number(clearW), static_cast<float>((p5.x + p6.x) / 2), static_cast<float>(p6.y), 0, 16,
                 drawing::AttrRow::ColumnDimensions);
        };
        if (depthFirst) {
            depth();
            across();
        } else {
            across();
            depth();
        }
    };

    // The section's own ties: the web's (slot 1), then the flange's (slot 2), each before its detail.
    const std::vector<columns::SectionTie> inSection = sectionTies();
    line(drawing::AttrRow::ColumnTies, inSection[0].tie.sheet);
    const float dx = neck_ ? a_.tieDetailDX : 3.2f, dy = neck_ ? a_.tieDetailDY : 0.0f;
    // The web's detail hangs 1.5 lower than the flange's and starts at the same x, so the two can
    // be read apart.
    const DrawnTie web = legTie(2, R + dx, T - 1.5f + dy);
    clearSizes(web, true);
    tieLabelAt(1, static_cast<float>(web.sheet[4].x) + 0.5f, static_cast<float>(web.sheet[4].y) + 0.2f);

    line(drawing::AttrRow::ColumnTies, inSection[1].tie.sheet);
    const DrawnTie flange = legTie(1, R + dx, T + dy);
    clearSizes(flange, false);
    // Set 2 is labelled from the record also when the group names fewer sets: the flange tie is drawn all the same.
    tieLabelAt(2, static_cast<float>(flange.sheet[2].x) + 0.5f, static_cast<float>(flange.sheet[2].y) + 0.2f);
    mainBars(0.5f);
}

bool SectionDrawing::draw()
{
    const int shape = g_.shape();   // 0 read as 1, as the design reads it
    // Leaves before any argument or context field is changed, and keeps the index shape - 1 into
    // the bar lists below within 0 to 3.
    if (shape < 1 || shape > 4) return false;
    neck_ = a_.neckFlag != 0;
    scale_ = a_.scale;
    savedSlot_ = a_.fontSlot;
    rightToLeft_ = ctx_.draw.project.nonEnglishLanguage != 0 || drawing::fonts::SlotRunsRightToLeft(savedSlot_);
    // Unit system 1 gets a mask without a decimal place, any other a mask with one.
    numberFormat_ = ctx_.draw.project.unitSystem == 1 ? "###" : "###.#";
    coverCm_ = g_.GroupSettings.StlCover;
    cover_ = coverCm_ / scale_;
    // A stored count that is no number or below zero draws no bars; the drawing shows at most MaxBars.
    mainCount_ = std::max<int>(0, platform::CIntClamped(g_.MainBarCount));
    // No stored kinds count as one set; the rest is held to 1 to 3, so 7 becomes 3 and a negative
    // number 1.
    tieSets_ = std::clamp<int>(g_.StirrupKinds == 0 ? 1 : g_.StirrupKinds, 1, 3);
    std::string list = g_.GroupSettings.Bars[static_cast<std::size_t>(shape - 1)];
    rows_ = columns::SplitBarCounts(list);
    a_.cutPosition = 0;
    ctx_.fontSlot = 1;
    ctx_.textPlaced = 0;

    const float a = g_.DimA, b = g_.DimB, d = g_.DimD;
    const bool teeOrLShape = shape >= 3;
    // The corner and the sizes must be known before title() and the bodies run, since they place
    // everything from left_, top_, right_ and bottom_.
    const drawing::PointW corner = SectionCorner(a_, g_);
    left_ = static_cast<float>(corner.x);
    top_ = static_cast<float>(corner.y);
    switch (shape) {
    case 1:
        width_ = b / scale_;
        height_ = a / scale_;
        break;
    case 2: width_ = height_ = a / scale_; break;
    case 3:
        width_ = a / scale_;
        // A Tee's depth is flange plus web; for an L, below, b already holds both.
        height_ = (b + d) / scale_;
        break;
    default:
        width_ = a / scale_;
        height_ = b / scale_;
        break;
    }
    right_ = left_ + width_;
    bottom_ = top_ - height_;

    if (teeOrLShape) {
        const float ty = a_.originY - 1.0f;
        title(left_ + (rightToLeft_ ? 2.5f : 0.7f), ty);
        // Left to right, the caption follows the title by 1, so title() has to run first to set
        // titleEnd_. Right to left, the caption takes a fixed place at the left and the title
        // starts further right.
        caption(rightToLeft_ ? left_ + 0.5f : titleEnd_ + 1.0f, ty);
        teeOrL(shape == 3);
    } else {
        const float ty = a_.originY - 0.6f;
        title(left_ + (rightToLeft_ ? 1.0f : -1.0f), ty);
        caption(rightToLeft_ ? left_ - 1.0f : titleEnd_ + 1.0f, ty);
        if (shape == 1) rectangle();
        else circle();
    }
    return true;
}

// The set-up every call shares; false when the call ends before anything is read.
bool Prepare(ColumnSectionArgs& args, DetailContext& ctx)
{
    if (args.fontSlot == 0) args.fontSlot = ctx.draw.fontSlot;
    // A box exists only when measuring. It is reset here so that the sizes belong to this section
    // alone and not to what was measured before.
    if (Extents* box = ctx.out().measuredBox()) {
        if (args.originX <= 0) args.originX = 5;
        if (args.originY <= 0) args.originY = 5;
        box->reset();
    }
    // A neck passes with blank names. For a column the call ends here, with outWidth and outHeight
    // as the caller left them.
    if (args.neckFlag == 0 && (platform::Trim(args.slabName).empty() || platform::Trim(args.elementName).empty()))
        return false;
    // A stored scale that is no number above zero (a damaged sheet) draws at the default, as a scale never set
    // does: the section's sizes are divided by it.
    if (!(args.scale > 0) || !std::isfinite(args.scale)) args.scale = 20;
    ctx.scale = args.scale;
    return true;
}

void Finish(ColumnSectionArgs& args, const DetailContext& ctx)
{
    const Extents* box = ctx.out().measuredBox();
    if (!box) return;
    // Without this case an empty group would be given the margins below as its size.
    if (box->isEmpty()) {
        args.outHeight = 0;
        args.outWidth = 0;
        return;
    }
    // The margins are added to the measured spread: 12 by 8 is reported as 17 wide and 11.5 high.
    args.outWidth = std::fabs(box->xmax - box->xmin) + 5;
    args.outHeight = std::fabs(box->ymax - box->ymin) + 3.5f;
}

void DrawGroup(ColumnSectionArgs& args, DetailContext& ctx, const ColumnGroupRecord& g)
{
    SectionDrawing drawing(args, ctx, g);
    if (!drawing.draw()) {
        // No drawable shape (5 to 7, or any other): a measured size of nothing, never the empty box's huge spread.
        if (Extents* box = ctx.out().measuredBox()) box->reset();
    }
    Finish(args, ctx);
}

} // namespace

// --- the pieces -------------------------------------------------------------------------------------------------------

std::vector<drawing::PointW> PlaceBarsByRows(const ColumnGroupRecord& g, float scale, const Polyline& outline,
                                         const columns::BarCounts& rows)
{
    Polyline bars;
    // Also turns away a NaN scale, before anything is divided by it.
    if (!(scale > 0)) return bars;
    const int shape = g.shape();
    const double a = g.DimA / scale, b = g.DimB / scale, cLeg = g.DimC / scale, d = g.DimD / scale,
                 e = g.DimE / scale;
    // Distance from a concrete face to a bar's centre, in sheet units: cover 4 at scale 20 gives
    // 0.2 + 0.1 = 0.3.
    const double off = g.GroupSettings.StlCover / scale + 0.1;
    const int count = rows.count();
    // Once the limit is reached further bars are dropped without notice. Rows are added from the
    // bottom up, so the upper ones go first.
    auto add = [&](double x, double y) {
        if (static_cast<int>(bars.size()) < MaxBars) bars.push_back({static_cast<float>(x), static_cast<float>(y)});
    };
    // X and Y take the outline's point numbers, which start at 1; the size checks in each branch
    // keep them in range.
    auto X = [&](int k) { return outline[static_cast<std::size_t>(k - 1)].x; };
    auto Y = [&](int k) { return outline[static_cast<std::size_t>(k - 1)].y; };
    // A row of n bars from x0 over span: a single bar stands in the middle of the part the row crosses.
    auto spread = [&](int n, int j, double x0, double span) {
        // One bar is handled apart because n - 1 would be zero. Three bars over a span of 2 with
        // off = 0.3 stand at 0.3, 1.0 and 1.7.
        return n == 1 ? x0 + span / 2 : x0 + off + (j - 1) * (span - 2 * off) / (n - 1);
    };
    if (shape == 1) {
        if (outline.size() < 4 || count < 1) return bars;
        const double x4 = X(4), y4 = Y(4);
        for (int i = 1; i <= count; ++i) {
            const int n = rows.counts[static_cast<std::size_t>(i - 1)];
            // Row 1 is the lowest. Three rows in a depth of 3 with off = 0.3 lie 0.3, 1.5 and 2.7
            // above the bottom; a single row would divide by zero and goes to mid-depth.
            const double y = count == 1 ? y4 + a / 2 : y4 + off + (i - 1) * (a - 2 * off) / (count - 1);
            for (int j = 1; j <= n; ++j) add(spread(n, j, x4, b), y);
        }
    } else if (shape == 3) {
        if (outline.size() < 7 || count < 2) return bars;
        const double x2 = X(2), y2 = Y(2), x3 = X(3), x4 = X(4), y4 = Y(4), x6 = X(6), x7 = X(7);
        // The last two rows of the list belong to the flange, those before them to the web. With
        // exactly two rows the web gets none.
        const int m = count - 2;
        // Divided by m, not m - 1, so the top web row stops one pitch short of the flange. With d
        // = 2, off = 0.3 and two rows the pitch is 0.7: rows at 0.3 and 1.0, with 1.7 left free. A
        // single row never uses the pitch.
        const double pitch = m > 1 ? (d - 2 * off) / m : d - 2 * off;
        for (int i = 1; i <= m; ++i) {
            const int n = rows.counts[static_cast<std::size_t>(i - 1)];
            for (int j = 1; j <= n; ++j) add(spread(n, j, x4, e), y4 + off + (i - 1) * pitch);
        }
        for (int r = 0; r <= 1; ++r) {
            const int n = rows.counts[static_cast<std::size_t>(count - 2 + r)];
            // y2 is the underside of the flange: r = 0 is the row near it, r = 1 the row near the
            // top.
            const double y = y2 + off + r * (b - 2 * off);
            for (int j = 1; j <= n; ++j) {
                double x = spread(n, j, x2, a);
                // The first and last bars keep the flange's ends. Bars 2 and 3 go just inside the
                // web's two faces, 4 to its middle, 5 and 6 into the right and left overhangs;
                // from 7 on the even spread stands. A row of four thus has two bars at the ends
                // and two at the web's faces.
                if (j > 1 && j < n) {
                    switch (j) {
                    case 2: x = x3 + off + 0.05; break;
                    case 3: x = x6 - off - 0.05; break;
                    case 4: x = x3 + (x6 - x3) / 2; break;
                    case 5: x = x6 + (x7 - x6) / 2 - off; break;
                    case 6: x = x2 + (x3 - x2) / 2 + off; break;
                    default: break;
                    }
                }
                add(x, y);
            }
        }
    } else if (shape == 4) {
        if (outline.size() < 5 || count < 2) return bars;
        // x4 is the web's right face at the inner corner, y4 the underside of the flange and x5
        // the flange's right end.
        const double x1 = X(1), x2 = X(2), y2 = Y(2), x4 = X(4), y4 = Y(4), x5 = X(5);
        const int m = count - 2;
        const double pitch = m > 1 ? (d - 2 * off) / m : d - 2 * off;
        for (int i = 1; i <= m; ++i) {
            const int n = rows.counts[static_cast<std::size_t>(i - 1)];
            for (int j = 1; j <= n; ++j) add(spread(n, j, x2, cLeg), y2 + off + (i - 1) * pitch);
        }
        for (int r = 0; r <= 1; ++r) {
            const int n = rows.counts[static_cast<std::size_t>(count - 2 + r)];
            // In an L the flange's thickness is b - d, because b is the whole depth.
            const double y = y4 + off + r * ((b - d) - 2 * off);
            for (int j = 1; j <= n; ++j) {
                double x = spread(n, j, x2, a);
                if (j > 1 && j < n) {
                    if (j == 2) x = x4 - off - 0.05;
                    else if (j == 3) x = x1 + (x4 - x1) / 2;
                    else x = x4 - off + (j - 3) * (x5 - x4) / (n - 3);
                }
                add(x, y);
            }
        }
    }
    return bars;
}

// --- entries ----------------------------------------------------------------------------------------------------------

namespace {

// The groups file the arguments name (a neck group's, or the slab's column groups'); empty for an unknown slab.
std::string GroupsFileOf(const std::string& projectFolder, ColumnSectionArgs& args)
{
    const bool neck = args.neckFlag != 0;
    int16_t slabNo = 0;
    shell::FindSlabNo(args.slabName, slabNo);
    // slabNo is still 0 when the name is not found. A neck may go on with 0, as its file does not
    // hang on a known slab; a column gets an empty path, which ends the drawing.
    if (!neck && slabNo == 0) return {};
    return columns::GroupsFilePath(projectFolder, {slabNo, neck});
}

} // namespace

void DrawColumnSection(const drawing::DrawContext& draw, ColumnSectionArgs& args)
{
    DrawColumnSection(DetailContext::On(draw), args);
}

void DrawColumnSection(DetailContext ctx, ColumnSectionArgs& args)
{
    // Comes before the file is looked up, as it also repairs the scale, origin and font slot that
    // the later steps read.
    if (!Prepare(args, ctx)) return;
    const std::string path = GroupsFileOf(ctx.draw.project.folder, args);
    if (path.empty()) return;
    ColumnGroupRecord g;
    const columns::GroupRead read = columns::ReadGroup(path, args.index, g);
    // An unreadable file is an error for the caller. Other results short of a read group, handled
    // next, draw nothing, and when measuring the freshly reset box yields a size of 0 by 0.
    if (read == columns::GroupRead::Unreadable) throw UnreadableDetailFile(path);
    if (read != columns::GroupRead::Read) {
        Finish(args, ctx);
        return;
    }
    DrawGroup(args, ctx, g);
}

} // namespace details
