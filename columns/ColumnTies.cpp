/*
 * Computes the ties of a column section as point lists and stores them in the group record.
 * SectionTies picks the boxes or the circle from the section's shape and dimensions, NineDotTie
 * and HoopTie turn them into paths, and StoreSectionTies hands each result to SaveDrawnBars. Each
 * path exists twice, in sheet cm for drawing and in cm of the member for measuring, so lengths do
 * not depend on scale or position. On the sheet y grows upwards, so going down the section
 * subtracts.
 */
#include "columns/ColumnTies.h"

#include "BASEDLL/BaseCls.h"
#include "shell/SmallCalcs.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace columns {

namespace {

using Polyline = std::vector<drawing::PointW>;

// Both legs of the 45-degree offset are 5 / sqrt(2) = 3.54 cm, which makes the hook itself 5 cm
// long.
constexpr double HookCm = 5.0;       // a 135-degree hook: 5 cm of the member at 45 degrees
constexpr double StraightCm = 0.5;   // the straight before each hook

// One geometry object is created at the first call and shared by all later ones.
basedll::BaseCls& Geometry()
{
    static std::unique_ptr<basedll::BaseCls> base = basedll::CreateBaseCls();
    return *base;
}

// Lengths are rounded only here, after any summing, so a developed length is rounded once and not
// per segment.
float RoundUpCm(double length) { return shell::RoundUpToStep(1.0f, static_cast<float>(length)); }

double Distance(const drawing::PointW& p, const drawing::PointW& q) { return std::hypot(p.x - q.x, p.y - q.y); }

SectionTie Stored(int16_t slot, DrawnTie tie)
{
    SectionTie t;
    t.slot = slot;
    t.tie = std::move(tie);
    return t;
}

// Adds the leg codes and values to a stored tie. They refer to fixed point numbers of the 9-point
// path, so a hoop must go through Stored instead.
SectionTie StoredNineDot(int16_t slot, DrawnTie tie)
{
    SectionTie t = Stored(slot, std::move(tie));
    TieSegmentLengths(t.tie, t.codes, t.values);
    return t;
}

} // namespace

Polyline CirclePoints(float cx, float cy, float radius, float stepDeg)
{
    Polyline out;
    // Written as a negated test so that a radius that is not a number is refused as well.
    if (!(radius > 0)) return out;
    basedll::PointList txy(400);
    int16_t n = 0;
    float step = stepDeg;
    Geometry().SavCCIRCLEWDegree(cx, cy, radius, step, 0, basedll::Variant(0), 0, txy, n);
    // The point list counts from 1, the returned vector from 0.
    for (int i = 1; i <= n; ++i) out.push_back({txy.x(i), txy.y(i)});
    return out;
}

// The path runs hook, top, right, bottom, left, hook, passing the top-left corner twice (points 3
// and 7). A box of 30 x 50 with cover 3 has the corners (3, -3), (27, -3), (27, -47) and (3, -47).
// Its developed length is 2 x (24 + 44) + 2 x (5 + 0.5) = 147 cm. The scale divides, so it must
// not be 0; SectionTies checks that before calling.
DrawnTie NineDotTie(float x0, float y0, double widthCm, double depthCm, double coverCm, float scale)
{
    const double h = HookCm / std::sqrt(2.0), e = StraightCm, c = coverCm;
    const double W = widthCm, D = depthCm;
    DrawnTie t;
    t.member = {{c + h, -c - h - e}, {c, -c - e}, {c, -c},         {W - c, -c},         {W - c, -D + c},
                {c, -D + c},         {c, -c},     {c + e, -c},     {c + h + e, -c - h}};
    for (const drawing::PointW& p : t.member)
        t.sheet.push_back({static_cast<float>(x0 + static_cast<float>(p.x / scale)),
                           static_cast<float>(y0 + static_cast<float>(p.y / scale))});
    return t;
}

// The same construction runs twice, at sheet size around (cx, cy) and at full size around (0, 0).
// Both hooks are placed from the first circle point, the second with its two offsets exchanged so
// that the ends do not coincide.
DrawnTie HoopTie(float cx, float cy, double radiusCm, float stepDeg, float scale)
{
    DrawnTie t;
    if (!(radiusCm > 0) || !(scale > 0)) return t;
    auto build = [&](float x, float y, float r, double h, double e) {
        Polyline circle = CirclePoints(x, y, r, stepDeg);
        Polyline out;
        if (circle.empty()) return out;
        const drawing::PointW p1 = circle.front();
        out.push_back({p1.x - h, p1.y - h - e});
        out.insert(out.end(), circle.begin(), circle.end());
        out.push_back({p1.x - h - e, p1.y - h});
        return out;
    };
    const double h = HookCm / std::sqrt(2.0);
    t.sheet = build(cx, cy, static_cast<float>(radiusCm / scale), h / scale, StraightCm / scale);
    // The record holds floats, so the sheet points are brought to that precision here and the
    // drawn tie matches the stored one.
    for (drawing::PointW& p : t.sheet) p = {static_cast<float>(p.x), static_cast<float>(p.y)};
    t.member = build(0, 0, static_cast<float>(radiusCm), h, StraightCm);
    return t;
}

// Point numbers outside the path give 0, so a tie with too few points yields zero lengths instead
// of a read past its end.
float SegmentLengthCm(const DrawnTie& tie, int i, int j)
{
    const int n = static_cast<int>(tie.member.size());
    if (i < 1 || j < 1 || i > n || j > n) return 0;
    return RoundUpCm(Distance(tie.member[static_cast<std::size_t>(i - 1)], tie.member[static_cast<std::size_t>(j - 1)]));
}

// Array index k belongs to point k + 1, while the second number of each value is already a 1-based
// point. For the 30 x 50 box with cover 3 this gives {44, 4}, {24, 5} and {5, 9}. Only the first
// nine entries are cleared.
void TieSegmentLengths(const DrawnTie& tie, SketchCodes& codes, SketchValues& values)
{
    for (int i = 0; i < 9; ++i) {
        codes[static_cast<std::size_t>(i)] = 0;
        values[static_cast<std::size_t>(i)] = {0, 0};
    }
    codes[4] = 8;
    codes[5] = 5;
    codes[7] = 4;
    values[4] = {SegmentLengthCm(tie, 5, 4), 4};   // the right leg
    values[5] = {SegmentLengthCm(tie, 6, 5), 5};   // the bottom leg
    values[7] = {SegmentLengthCm(tie, 8, 9), 9};   // the second hook
}

float DevelopedLengthCm(const DrawnTie& tie)
{
    double sum = 0;
    for (std::size_t i = 1; i < tie.member.size(); ++i) sum += Distance(tie.member[i - 1], tie.member[i]);
    return RoundUpCm(sum);
}

void SaveDrawnBars(ColumnGroupRecord& g, int16_t& slot, const DrawnTie& tie, const SketchCodes& codes,
                   const SketchValues& values)
{
    // The corrected slot goes back through the reference, so a second call with the same variable
    // would store into slot 1.
    if (slot < 1) {
        slot = 1;
        return;
    }
    if (slot > 3) return;
    // The length is taken from the whole member path, even when the sheet points below are cut to
    // the slot's room.
    g.StirrupLength[static_cast<std::size_t>(slot - 1)] = DevelopedLengthCm(tie);
    auto fill = [&](int16_t& count, auto& points, auto& shapeCodes, auto& shapeValues) {
        // The count is the number of points really stored. Entries after it keep their former
        // contents, so readers must stop at the count.
        const std::size_t n = std::min(tie.sheet.size(), points.size());
        count = static_cast<int16_t>(n);
        for (std::size_t i = 0; i < n; ++i) {
            points[i] = {static_cast<float>(tie.sheet[i].x), static_cast<float>(tie.sheet[i].y)};
            shapeCodes[i] = codes[i];
            // The value array of a slot may be shorter than its point array, hence the separate
            // bound.
            if (i < shapeValues.size()) shapeValues[i] = values[i];
        }
    };
    if (slot == 1) fill(g.Stirrup1ShapeCount, g.Stirrup1ShapePoints, g.Stirrup1ShapeCodes, g.Stirrup1ShapeValues);
    else if (slot == 2) fill(g.Stirrup2ShapeCount, g.Stirrup2ShapePoints, g.Stirrup2ShapeCodes, g.Stirrup2ShapeValues);
    else fill(g.Stirrup3ShapeCount, g.Stirrup3ShapePoints, g.Stirrup3ShapeCodes, g.Stirrup3ShapeValues);
}

std::vector<SectionTie> SectionTies(const ColumnGroupRecord& g, float left, float top, float scale)
{
    std::vector<SectionTie> out;
    if (!(scale > 0)) return out;
    const float a = g.DimA, b = g.DimB, c = g.DimC, d = g.DimD, e = g.DimE;
    const double cover = g.GroupSettings.StlCover;
    // Shape 0 is read as 1, as the design reads it: its ties are a rectangle's.
    const int shape = g.shape();
    switch (shape) {
    case 1: {
        // A side equal to the limit still gets a single tie. With limit 60, a depth of 90 and a
        // width of 30, two ties of 60 depth are made; the second starts 30 lower, so they overlap
        // over the middle 30.
        const float limit = g.GroupSettings.WidthLnk[0];
        const float width = b / scale, height = a / scale;
        if (!(a > limit) && !(b > limit)) {
            out.push_back(StoredNineDot(1, NineDotTie(left, top, b, a, cover, scale)));
        } else if (!(b > limit)) {
            // Too deep: two ties over two thirds of the depth each, the second a third lower.
            out.push_back(StoredNineDot(1, NineDotTie(left, top, b, 2 * a / 3.0, cover, scale)));
            out.push_back(Stored(2, NineDotTie(left, top - height / 3, b, 2 * a / 3.0, cover, scale)));
        } else {
            // Too wide (or both): the ties are split across the width only.
            out.push_back(StoredNineDot(1, NineDotTie(left, top, 2 * b / 3.0, a, cover, scale)));
            out.push_back(Stored(2, NineDotTie(left + width / 3, top, 2 * b / 3.0, a, cover, scale)));
        }
        // Both ties have the same legs: the second keeps the first one's values.
        if (out.size() == 2) {
            out[1].codes = out[0].codes;
            out[1].values = out[0].values;
        }
        break;
    }
    case 2: {
        const float side = a / scale, right = left + side, bottom = top - side;
        const float cx = left + (right - left) / 2, cy = top + (bottom - top) / 2;
        // Dimension a is the diameter: a = 40 with cover 3 gives a hoop of radius 17. The centre
        // is the middle of the square that encloses the circle.
        SectionTie t = Stored(1, HoopTie(cx, cy, a / 2.0 - cover, 30, scale));
        if (t.tie.sheet.empty()) break;   // a cover that leaves no hoop
        t.codes[0] = 3;
        t.values[0] = {5.0f, 2.0f};
        t.codes[1] = 33;
        t.values[1] = {a, 2.0f};
        t.values[2] = {cx, 3.0f};
        out.push_back(std::move(t));
        break;
    }
    case 3:
    case 4: {
        const bool tee = shape == 3;
        // The Tee's web is centred under the flange: a = 80 and e = 30 move it 25 cm to the right,
        // 1.25 on the sheet at scale 20. The L's web starts at the left edge. In both shapes the
        // web's tie runs through the full height and crosses the flange's tie.
        const float o = tee ? (a - e) / 2 / scale : 0.0f;
        out.push_back(StoredNineDot(1, NineDotTie(left + o, top, tee ? e : c, tee ? b + d : b, cover, scale)));
        out.push_back(StoredNineDot(2, NineDotTie(left, top, a, tee ? b : b - d, cover, scale)));
        break;
    }
    default: break;
    }
    return out;
}

// A neck starts at (5, 5), a Tee or an L at (5.5, 1.5), and the remaining shapes, 0 included, at
// (7, 2.5).
drawing::PointW StoredSectionCorner(const ColumnGroupRecord& g, bool necks)
{
    constexpr float origin = 5;
    if (necks) return {origin, origin};
    if (g.Shape == 3 || g.Shape == 4) return {origin + 0.5f, origin - 3.5f};
    return {origin + 2.0f, origin - 2.5f};
}

void StoreSectionTies(ColumnGroupRecord& g, bool necks)
{
    const drawing::PointW corner = StoredSectionCorner(g, necks);
    for (const SectionTie& t : SectionTies(g, static_cast<float>(corner.x), static_cast<float>(corner.y), StoredTieScale)) {
        // SaveDrawnBars may change its slot argument, so it gets a copy. Only the slots of the
        // returned ties are written; the others stay as they are.
        int16_t slot = t.slot;
        SaveDrawnBars(g, slot, t.tie, t.codes, t.values);
    }
}

} // namespace columns
