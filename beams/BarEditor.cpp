/*
 * Does the work behind a bar editor window: it scales the picture, picks and changes bars, keeps
 * the bar file and draws the beam's elevation. A change is made on a BarRecord in memory or by
 * record number in the current beam's bar file, and the writing functions then have
 * CalcBeamIronAreas sum the provided steel again. DrawBeamIron draws from such a list of records
 * and from the beam's required and provided steel, so the beam must be read again after a write
 * before the areas in the picture agree. Record, point, span and joint numbers start at 1. Pointer
 * events wait in the one-place Mailbox until they are taken, and TrackEvent turns each into the
 * answer for the drawing loop.
 */
#include "beams/BarEditor.h"

#include "beams/BarDetailing.h"
#include "beams/BarUtils.h"
#include "drawing/AttributeRows.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/GraphicsServices.h"
#include "drawing/LabelPlacer.h"
#include "drawing/MeasuringSurface.h"
#include "platform/Files.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include "state/Project.h"
#include "shell/SmallCalcs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace beams::bareditor {

using structure::BeamRecord;

// ---- view -------------------------------------------------------------------------------------------------

float View::xToPicture(float x)
{
    // The scale is drawing units per picture unit, so going to the picture divides by it. A scale
    // of 0 is replaced by 1 and stored, else this would divide by zero. With x1 = 0, xmin = 2 and
    // scaleX = 0.01, x = 3 lands at 100.
    if (scaleX == 0) scaleX = 1;
    return x1 + (x - xmin) / scaleX;
}
// Exact reverse of xToPicture, with the same repair of a zero scale, so that a point taken to the
// picture and back stays where it was but for rounding.
float View::xFromPicture(float p)
{
    if (scaleX == 0) scaleX = 1;
    return xmin + (p - x1) * scaleX;
}
// Picture y grows downwards while drawing y grows upwards: ymin lies at the lower edge y2 and
// larger values are subtracted from it.
float View::yToPicture(float y)
{
    if (scaleY == 0) scaleY = 1;
    return y2 - (y - ymin) / scaleY;
}
float View::yFromPicture(float p)
{
    if (scaleY == 0) scaleY = 1;
    return ymin + (y2 - p) * scaleY;
}

// Takes the larger of the two ratios for both directions, so the whole extent fits and keeps its
// proportions. An extent of 20 x 4 in a picture of 800 x 400 gives 0.025 and 0.01; with 0.025 it
// fills the width and takes 160 of the height. A picture without width or height leaves the scales
// as they were.
void CalcFitScale(View& v)
{
    const float w = std::fabs(v.x2 - v.x1), h = std::fabs(v.y2 - v.y1);
    if (w == 0 || h == 0) return;
    const float sx = (v.xmax - v.xmin) / w;
    const float sy = (v.ymax - v.ymin) / h;
    const float s = sx > sy ? sx : sy;
    v.fitScale = v.scaleX = v.scaleY = s;
}

// The part is added on each side, so the window grows by twice the part: 0.5 doubles its width and
// height about the same centre. Both steps are worked out before a limit moves, since they depend
// on the old limits.
void ReduceFromZoom(float part, float& xmin, float& ymin, float& xmax, float& ymax)
{
    const float dx = (xmax - xmin) * part, dy = (ymax - ymin) * part;
    xmin -= dx;
    xmax += dx;
    ymin -= dy;
    ymax += dy;
}

// The two corners may come in either order. A box with no width or height, or with a diagonal
// under 0.5 drawing units, is refused and leaves the four limits untouched, so a click with hardly
// any drag does not zoom.
bool ZoomCorners(float ax, float ay, float bx, float by, float& xmin, float& ymin, float& xmax, float& ymax)
{
    if (ax > bx) std::swap(ax, bx);
    if (ay > by) std::swap(ay, by);
    if (ax == bx || ay == by) return false;
    if (std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay)) < 0.5f) return false;
    xmin = ax;
    ymin = ay;
    xmax = bx;
    ymax = by;
    return true;
}

// Limits the value to 0..32000. Both limits are tested before the rounding, so a huge size at a
// strong zoom is not converted to int.
int ScrollMaximum(float pictureSize)
{
    if (pictureSize > 32000.0f) return 32000;
    if (pictureSize < 0) return 0;
    return static_cast<int>(std::lround(pictureSize));
}

// ---- the one-bar dialog ---------------------------------------------------------------------------------

double Val(const std::string& text)
{
    // Reads the number at the start of the text and ignores what follows: "12.5cm" gives 12.5 and
    // "abc" gives 0. Exponents are not read, so "1e3" gives 1.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t j = i;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    bool digits = false, point = false;
    while (j < text.size()) {
        const char c = text[j];
        if (c >= '0' && c <= '9') digits = true;
        else if (c == '.' && !point) point = true;
        else break;
        ++j;
    }
    // A lone sign or point is no number; without this test "-." would go on to strtod.
    if (!digits) return 0;
    return std::strtod(text.substr(i, j - i).c_str(), nullptr);
}

// Seven significant digits hide the tail a float gets when widened to double, so 0.1f prints as
// "0.1". From 10000000 up the format changes to an exponent, "1e+07".
std::string ShortNumber(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    std::string s = buf;
    if (s == "-0") s = "0";
    return s;
}

// A number that is not negative gets a leading space in the place of the sign, and the zero before
// the point is dropped: 0.5 gives " .5" and -0.5 gives "-.5". Fn builds on this form, so its
// results carry the space too.
std::string Str(double v)
{
    std::string s = ShortNumber(v);
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return v >= 0 ? " " + s : s;
}

// The first character is the kind, the four from the third on hold width and decimals, and the
// limits follow "@1:" and "@2:". In "1,5.2@1:0@2:99" the width is 5 with 2 decimals, so maxChars
// is 5 + 2 + 1 = 8 and the limits are 0 and 99. An empty template keeps the kind of the field
// before it.
FieldTemplate ParseFieldTemplate(const std::string& tmpl, int previousKind)
{
    FieldTemplate t;
    t.kind = previousKind;
    if (tmpl.empty()) return t;
    t.kind = tmpl[0] - '0';
    if (tmpl.size() >= 3) {
        const std::string wd = tmpl.substr(2, 4);
        const auto dot = wd.find('.');
        if (dot != std::string::npos) {
            const int width = static_cast<int>(Val(wd.substr(0, dot)));
            const int dec = dot + 1 < wd.size() && std::isdigit(static_cast<unsigned char>(wd[dot + 1]))
                                ? wd[dot + 1] - '0'
                                : 0;
            t.decimals = dec;
            t.maxChars = width + dec + (dec > 0 ? 1 : 0);
        }
    }
    // Limits are taken when both marks are there; with one alone neither is set. Val stops at the
    // next "@", so the first limit needs no cutting out.
    const auto m1 = tmpl.find("@1:");
    const auto m2 = tmpl.find("@2:");
    if (m1 != std::string::npos && m2 != std::string::npos) {
        t.minimum = Val(tmpl.substr(m1 + 3));
        t.maximum = Val(tmpl.substr(m2 + 3));
    }
    return t;
}

// Pads on the left to exactly the given width. "12.5" with width 8 and 2 decimals becomes "
// 12.50". Surplus decimals are cut, not rounded, and a number wider than the field loses its
// leading characters: "12345" in width 3 gives "345".
std::string FixRightMargin(const std::string& text, int width, int decimals)
{
    std::string intPart, decPart;
    const auto dot = text.find('.');
    if (dot != std::string::npos) {
        intPart = text.substr(0, dot);
        decPart = text.substr(dot + 1, static_cast<std::size_t>(decimals));
    } else {
        intPart = text;
    }
    while (static_cast<int>(decPart.size()) < decimals) decPart += '0';
    std::string all = std::string(static_cast<std::size_t>(width), ' ') + intPart;
    if (decimals > 0) all += "." + decPart;
    return all.substr(all.size() - static_cast<std::size_t>(width));
}

// Decides on a key before it enters the field. Copy, backspace, Enter and paste (control codes 3,
// 8, 22 and 13) pass in every kind, and kind 0 takes any key.
bool KeyAccepted(const std::string& text, char key, const FieldTemplate& t)
{
    if (key == 3 || key == 8 || key == 13 || key == 22) return true;
    if (t.kind == 0) return true;
    static const std::string allowed = "0123456789.-+";
    if (allowed.find(key) == std::string::npos) return false;
    const auto dot = text.find('.');
    if (key == '.' && (dot != std::string::npos || t.decimals == 0)) return false;
    if ((key == '-' || key == '+') && text.find(key) != std::string::npos) return false;
    if (text.empty() || dot == std::string::npos) return true;
    // Once the decimals are full every further character is refused, wherever the cursor stands,
    // because the text alone does not tell the place: with one decimal, "12.5" takes no more
    // digits.
    int after = 0;
    for (std::size_t i = dot + 1; i < text.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(text[i]))) ++after;
    return after < t.decimals;
}

int CountKeptToArea(float initialArea, float diameter)
{
    if (!(diameter > 0)) return 0;
    const float a1 = CalcBarsArea(1, diameter);
    if (!(a1 > 0)) return 0;
    const double ratio = static_cast<double>(initialArea) / a1;
    // Tested before the conversion to int, which a very large ratio would overflow.
    if (ratio >= 9999.0) return 9999;
    // No area (or a damaged one that is no number) keeps the least count the field takes.
    if (!(ratio > 0)) return 1;
    int n = static_cast<int>(std::floor(ratio));
    // Compares areas instead of rounding the ratio up, so an area that is a whole number of bars
    // does not gain one more through a rounding error in the division.
    if (static_cast<float>(n * static_cast<double>(a1)) < initialArea) ++n;
    return std::clamp(n, 1, 9999);
}

// The tests are written as negated comparisons so that a value that is no number fails them too.
// The spacing counts from four fields up; with fewer fields it is not asked for.
bool OneBarOkAllowed(double count, double diameter, double length, double spacing, int fieldCount)
{
    if (!(count >= 1) || !(diameter >= 2) || !(length > 0)) return false;
    if (fieldCount >= 4 && !(spacing > 0)) return false;
    return true;
}

// Cuts the area to hundredths and does not round it, so the dialog does not show more steel than
// the bars have: 4.529 shows as " 4.52". A count or diameter of 0 shows " 0".
std::string AreaText(int count, float diameter)
{
    const float a = (count != 0 && diameter != 0) ? CalcBarsArea(count, diameter) : 0.0f;
    return Str(std::floor(static_cast<double>(a) * 100.0) / 100.0);
}

// ---- picking ----------------------------------------------------------------------------------------------

namespace {
float Dist(float ax, float ay, float bx, float by)
{
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}
// Foot of the perpendicular from p on the section a-b; false when it lies off the section or the section has
// no length.
bool FootOnSection(float ax, float ay, float bx, float by, float px, float py, float& fx, float& fy)
{
    const double dx = double(bx) - ax, dy = double(by) - ay;
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0) return false;
    // t is the place of the foot along the section, 0 at a and 1 at b. For a (0,0), b (4,0) and p
    // (1,2) it is 0.25, so the foot is (1,0). The small tolerance keeps a foot that falls right on
    // an end point from being lost to rounding.
    const double t = ((double(px) - ax) * dx + (double(py) - ay) * dy) / len2;
    if (t < -1e-9 || t > 1 + 1e-9) return false;
    fx = static_cast<float>(ax + t * dx);
    fy = static_cast<float>(ay + t * dy);
    return true;
}
} // namespace

// Searches the live bars of the detailing. Modes 1 and 2 measure to the bar's points, any other
// mode to the foot of the perpendicular on its sections, so there a bar with no section square to
// the point is not found. The index is the point's number, or that of the section's first point.
// The record number stays at its starting value when nothing is found.
Pick GetNearestIron(const std::vector<BarRecord>& bars, int mode, float x, float y)
{
    Pick pick;
    float best = 1.1e30f;
    for (std::size_t r = 0; r < bars.size(); ++r) {
        const BarRecord& b = bars[r];
        if (!b.isLive() || b.Origin != OriginDetailing) continue;
        const int n = std::clamp<int>(b.PointCount, 0, MaxBarPoints);
        auto take = [&](float d, int index) {
            // Strictly smaller, so of two bars equally near, the one earlier in the file is
            // picked.
            if (d < best) {
                best = d;
                pick.record = static_cast<long>(r) + 1;
                pick.index = index;
                return true;
            }
            return false;
        };
        if (mode == 1 || mode == 2) {
            // Mode 1 leaves out the last point, since no section starts there; its index can then
            // stand for a section as well.
            const int last = mode == 1 ? n - 1 : n;
            for (int i = 1; i <= last; ++i) take(Dist(x, y, b.PointX(i), b.PointY(i)), i);
        } else {
            for (int i = 1; i < n; ++i) {
                float fx = 0, fy = 0;
                if (!FootOnSection(b.PointX(i), b.PointY(i), b.PointX(i + 1), b.PointY(i + 1), x, y, fx, fy))
                    continue;
                // The section's ends are stored when it is the nearest so far; in the point modes
                // they keep their starting values.
                if (take(Dist(x, y, fx, fy), i)) {
                    pick.x1 = b.PointX(i);
                    pick.y1 = b.PointY(i);
                    pick.x2 = b.PointX(i + 1);
                    pick.y2 = b.PointY(i + 1);
                }
            }
        }
    }
    // The pick carries a copy of the bar, so changing it does not touch the list. Record numbers
    // start at 1, vector places at 0.
    if (pick.record > 0) pick.bar = bars[static_cast<std::size_t>(pick.record - 1)];
    return pick;
}

// ---- edit operations on one record ------------------------------------------------------------------------

bool SectionKeepsLength(const BarRecord& bar, int j)
{
    // Section j runs from point j to j + 1. A section that does not exist also answers true, so
    // ChangeSectionLength refuses it with the same test. The range test must come first, because
    // the last line reads the code of point j + 1.
    const int n = bar.PointCount;
    if (j < 1 || j >= n || n > MaxBarPoints) return true;
    const int c = bar.PointCodes(j);
    return c == 5 || (c == 11 && bar.PointCodes(j + 1) == 12);
}

// Gives section j a new length by moving points as the code of its first point asks, then finds
// the figures and the bar length again. k is cm per drawing unit: 200 cm at k = 50 is d = 4. Each
// refusal comes before the first point is moved, so on false the bar is unchanged.
bool ChangeSectionLength(BarRecord& bar, int j, float lengthCm, float k, int spanCount, float roundStep)
{
    if (SectionKeepsLength(bar, j) || k == 0 || lengthCm == 0) return false;
    const int n = bar.PointCount;
    auto X = [&](int i) -> float& { return bar.PointX(i); };
    auto Y = [&](int i) -> float& { return bar.PointY(i); };
    auto in = [&](int i) { return i >= 1 && i <= n; };
    const float d = lengthCm / k;
    const int c = bar.PointCodes(j);
    BarRecord before = bar;
    switch (c) {
    // Upright legs: with code 1 the first point lies below the next one, with code 2 above it. The
    // point joined to the rest of the bar stays and the free end moves.
    case 1: Y(j) = Y(j + 1) - d; break;
    case 2: Y(j) = Y(j + 1) + d; break;
    case 3:
    case 23:
        // The right end stays. When a point comes before j, it takes the same x, so that an
        // upright leg there stays upright.
        X(j) = X(j + 1) - d;
        if (j > 1) X(j - 1) = X(j);
        break;
    case 4:
    case 6: {
        // Bent-up parts change as a pair: code 4 descends from j and its mirror climbs to j + 3,
        // code 6 is the climbing one with its mirror from j - 2. All four points must exist.
        if (c == 4 && !in(j + 3)) return false;
        if (c == 6 && !in(j - 2)) return false;
        const float dx = std::fabs(X(j + 1) - X(j)), dy = std::fabs(Y(j + 1) - Y(j));
        const float s = std::sqrt(dx * dx + dy * dy);
        if (s == 0) return false;
        // Keeps the slope and shares out the new length. With a run of 3 and a drop of 4 the old
        // length is 5; a new length of 10 gives 6 and 8. The upper ends stay and the lower ends
        // move, the same on both sides.
        const float ex = d * dx / s, ey = d * dy / s;
        if (c == 4) {
            X(j + 1) = X(j) + ex;
            Y(j + 1) = Y(j) - ey;
            X(j + 2) = X(j + 3) - ex;
            Y(j + 2) = Y(j + 3) - ey;
        } else {
            X(j) = X(j + 1) - ex;
            Y(j) = Y(j + 1) - ey;
            X(j - 1) = X(j - 2) + ex;
            Y(j - 1) = Y(j - 2) - ey;
        }
        break;
    }
    case 7: {
        if (j < 2) return false;
        // The horizontal run of the section before is kept by moving its first point along, so the
        // inclined part keeps its slope while this section grows to the left.
        const float r = std::fabs(X(j) - X(j - 1));
        X(j) = X(j + 1) - d;
        X(j - 1) = X(j) - r;
        break;
    }
    default: {
        // For the other codes the next point's code decides which way the section runs. Its first
        // point stays and its far end moves.
        const int c2 = bar.PointCodes(j + 1);
        if (c2 == 4) {
            if (!in(j + 2)) return false;
            // The run of the inclined part that follows must be read before point j + 1 moves; it
            // then shifts as a whole with its slope kept.
            const float r = std::fabs(X(j + 2) - X(j + 1));
            X(j + 1) = X(j) + d;
            X(j + 2) = X(j + 1) + r;
        } else if (c2 == 8 || c2 == 28) {
            X(j + 1) = X(j) + d;
            // An upright leg after the section moves with its corner.
            if (j + 1 < n) X(j + 2) = X(j + 1);
        } else if (c2 == 9) {
            // End legs: code 9 marks an end hanging below point j, code 10 one standing above it.
            Y(j + 1) = Y(j) - d;
        } else if (c2 == 10) {
            Y(j + 1) = Y(j) + d;
        } else {
            return false;
        }
    }
    }
    // Leg figures and the bar length from the new points.
    for (int i = 1; i <= n; ++i) {
        if (bar.PointValues(i, 1) == 0) continue;
        // The second value of a point is the number of the point its figure runs to, held as a
        // float. A figure of 0 is one that is not shown and stays 0. At k = 50 a part 3 units
        // across and 4 up gets 250.
        const int a = static_cast<int>(std::lround(bar.PointValues(i, 2)));
        if (!in(a)) continue;
        const double dy = double(Y(i)) - Y(a), dx = double(X(i)) - X(a);
        bar.PointValues(i, 1) = RoundedUpValue(static_cast<float>(std::sqrt(k * k * dy * dy + k * k * dx * dx)));
    }
    float length = RoundedUpValue(CalcPolylineLength(bar) * k);
    // Rounding up to the project's step is done for beams of more than one span; a step of 0 keeps
    // the length found above.
    if (spanCount > 1 && roundStep != 0) length = shell::RoundUpToStep(roundStep, length);
    bar.BarLength = length;
    // Must follow the setting of BarLength, since the figures are made to add up to it.
    FitSegmentFigures(bar);
    bar.Flag = '1';
    (void)before;
    return true;
}

// Moves the bar up or down as a whole, so its figures and length still hold and are not worked out
// again. The limit keeps a damaged point count within the record.
void ShiftBar(BarRecord& bar, float dy)
{
    for (int i = 1; i <= std::min<int>(bar.PointCount, MaxBarPoints); ++i) bar.PointY(i) += dy;
}

// Number of bars of the second diameter that replaces both groups with at least their joint area.
// With 2.26 and 4.62 cm² and 1.54 cm² a bar, n is 4.47 and 5 bars are taken; a whole n is kept as
// it is. A diameter without area returns the second count.
int UniteCount(int c1, float d1, int c2, float d2)
{
    const float a1 = CalcBarsArea(c1, d1), a2 = CalcBarsArea(c2, d2), a = CalcBarsArea(1, d2);
    if (!(a > 0)) return c2;
    const float n = (a1 + a2) / a;
    const float whole = std::floor(n);
    return static_cast<int>(n == whole ? whole : whole + 1);
}

// A full stack refuses the new record and keeps the older ones, so the caller learns that this
// step cannot be undone.
bool UndoStack::push(long record)
{
    if (depth() >= Capacity) return false;
    items_.push_back(record);
    return true;
}

// Returns 0 when there is nothing to undo, which no record can be mistaken for, as their numbers
// start at 1.
long UndoStack::pop()
{
    if (items_.empty()) return 0;
    const long r = items_.back();
    items_.pop_back();
    return r;
}

// ---- bar file --------------------------------------------------------------------------------------------

namespace {
// Opens the current beam's bar file, hands it with its record count to f and closes it again,
// after a runtime error too. fileNo is 0 until the file is open, so the error path closes only
// what was opened. False means not opened, refused by f, or failed.
template <class F> bool WithBarFile(F&& f)
{
    int fileNo = 0;
    long count = 0;
    try {
        if (!OpenBarFileOf(state::Project.SlabName, state::Project.BeamName, fileNo, count)) return false;
        const bool ok = f(fileNo, count);
        platform::Close(fileNo);
        return ok;
    } catch (const platform::RuntimeError&) {
        if (fileNo > 0) platform::Close(fileNo);
        return false;
    }
}
} // namespace

// The list is replaced once the whole file is read; when the file cannot be opened or read, the
// caller keeps its old list.
bool ReadBarFile(std::vector<BarRecord>& bars)
{
    return WithBarFile([&](int f, long) {
        bars = ReadBars(f);
        return true;
    });
}

// A record number one past the end is allowed and appends. With areas false a caller can write
// several records and have the steel summed once at the end.
bool WriteBarRecord(long recordNo, const BarRecord& bar, int beamRecordNo, bool areas)
{
    const bool ok = WithBarFile([&](int f, long count) {
        if (recordNo < 1 || recordNo > count + 1) return false;
        PutBar(f, recordNo, bar);
        return true;
    });
    // CalcBeamIronAreas opens the bar file itself, so it runs after WithBarFile has closed it. A
    // false from here means the record is written but the beam's steel figures are not.
    if (ok && areas) return CalcBeamIronAreas(beamRecordNo);
    return ok;
}

// The new number comes from the open file, not from a list in memory that may be out of date. It
// is handed back even when the summing of the areas fails, since the record is then in the file.
bool AppendBarRecord(const BarRecord& bar, long& recordNo, int beamRecordNo)
{
    const bool ok = WithBarFile([&](int f, long) {
        recordNo = platform::RecordCount(f) + 1;
        PutBar(f, recordNo, bar);
        return true;
    });
    return ok && CalcBeamIronAreas(beamRecordNo);
}

// Reads the record back and changes just its flag, so the bar's data stay in the file and its
// record number stays good for a later undo.
bool SetBarFlag(long recordNo, char flag, int beamRecordNo)
{
    const bool ok = WithBarFile([&](int f, long count) {
        if (recordNo < 1 || recordNo > count) return false;
        BarRecord b = GetBar(f, recordNo);
        b.Flag = flag;
        PutBar(f, recordNo, b);
        return true;
    });
    return ok && CalcBeamIronAreas(beamRecordNo);
}

// Changes the values of the bar but not its points or segment figures. The count is limited to
// what the record's 16-bit field holds, else a large one would wrap round.
bool ChangeBarValues(long recordNo, int count, float diameter, float length, float spacing, int beamRecordNo)
{
    const bool ok = WithBarFile([&](int f, long n) {
        if (recordNo < 1 || recordNo > n) return false;
        BarRecord b = GetBar(f, recordNo);
        b.BarCount = static_cast<int16_t>(std::clamp(count, 0, 32767));
        b.BarDiameter = diameter;
        b.BarLength = length;
        b.BarSpacing = spacing;
        PutBar(f, recordNo, b);
        return true;
    });
    return ok && CalcBeamIronAreas(beamRecordNo);
}

// The second record takes the joint values and keeps its own shape; the first is switched off by
// its flag. Both numbers are checked before anything is written, and they must differ, since the
// same record would be switched off right after it was updated.
bool UniteBars(long first, long second, int count, float diameter, float length, float spacing, int beamRecordNo)
{
    const bool ok = WithBarFile([&](int f, long n) {
        if (first < 1 || first > n || second < 1 || second > n || first == second) return false;
        BarRecord b = GetBar(f, second);
        b.BarCount = static_cast<int16_t>(std::clamp(count, 0, 32767));
        b.BarDiameter = diameter;
        b.BarLength = length;
        b.BarSpacing = spacing;
        // The united bar is written before the other is switched off: if this write fails, the
        // first bar is still in force and no steel is lost from the drawing.
        PutBar(f, second, b);
        BarRecord a = GetBar(f, first);
        a.Flag = '0';
        PutBar(f, first, a);
        return true;
    });
    return ok && CalcBeamIronAreas(beamRecordNo);
}

// ---- the elevation ---------------------------------------------------------------------------------------

namespace {
// Section types 2, 3 and 5 hold their total depth in dimension 3, the others in dimension 4. The
// section labels of DrawBeamIron print the dimensions by the same split of types.
float Depth(const BeamRecord& b, int i)
{
    const int t = b.SectionType(i);
    return (t == 2 || t == 3 || t == 5) ? b.SectionDims(i, 3) : b.SectionDims(i, 4);
}
bool Free(const BeamRecord& b, int j) { return b.JointKind(j) == structure::JointFree; }
} // namespace

// Works out the fixed lines of the picture in drawing units from the beam's frame, its spans and
// its depths. Missing scales become 50 and the origin is at least 1 in both directions. jointX is
// used from place 1 on, to match the joint numbers.
Elevation ElevationLayout(const BeamRecord& beam)
{
    Elevation e;
    e.width = beam.DetailFrame[0];
    e.height = beam.DetailFrame[1];
    e.hScale = beam.DetailFrame[2] != 0 ? beam.DetailFrame[2] : 50.0f;
    e.vScale = beam.DetailFrame[3] != 0 ? beam.DetailFrame[3] : 50.0f;
    e.left = beam.DetailFrame[4] < 1 ? 1.0f : beam.DetailFrame[4];
    e.top = beam.DetailFrame[5] < 1 ? 1.0f : beam.DetailFrame[5];
    const int n = std::clamp<int>(beam.JointCount, 0, 31);
    e.jointX.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    // The joints are added up in cm and in double, and each is then divided by the scale, so
    // rounding does not pile up along the beam. From 1.0 at scale 50, spans of 400 and 500 cm put
    // the joints at 1, 9 and 19.
    double acc = static_cast<double>(e.left) * e.hScale;
    for (int j = 1; j <= n; ++j) {
        e.jointX[j] = static_cast<float>(acc / e.hScale);
        if (j < n) acc += beam.SpanLength(j);
    }
    float dmax = 0;
    for (int i = 1; i < n; ++i) dmax = std::max(dmax, Depth(beam, i) / e.vScale);
    // The outline reaches half a support width past an end joint; a free end has no support and
    // stops at the joint.
    const float hl = (n >= 1 && !Free(beam, 1)) ? beam.SupportWidth(1) / 2 / e.hScale : 0.0f;
    const float hr = (n >= 1 && !Free(beam, n)) ? beam.SupportWidth(n) / 2 / e.hScale : 0.0f;
    e.xl = n >= 1 ? e.jointX[1] - hl : e.left;
    e.xr = n >= 1 ? e.jointX[static_cast<std::size_t>(n)] + hr : e.left;
    // The support stubs end one unit below the deepest soffit, with the dimension line a third of
    // a unit above their ends. With top 10, height 8 and a greatest depth of 1, ybot is 8, ydim
    // 8.33 and yaxis 2 + 2 = 4.
    e.ybot = e.top - (dmax + 1);
    e.ydim = e.top - (dmax + 2.0f / 3.0f);
    e.yaxis = (e.top - e.height) + (e.top - e.ybot);
    return e;
}

namespace {
// Rounds to the nearest hundredth: 4.526 shows as "4.53". AreaText in the dialog cuts instead, so
// the two can differ by 0.01.
std::string AreaValue(float v)
{
    return ShortNumber(std::fabs(std::floor((static_cast<double>(v) + 0.005) * 100.0) / 100.0));
}
// The same rounding as AreaValue, as a number: a section is called short when the figures shown
// say so. 4.524 needed and 4.52 given both read 4.52 and pass.
float Rounded2(float v) { return static_cast<float>(std::fabs(std::floor((static_cast<double>(v) + 0.005) * 100.0) / 100.0)); }

// The texts of the picture and the rings of the bar marks, kept apart as the window draws them: a text whose box
// would cover one already there, or a ring, moves off it by the smallest step, with 0.15 of its height clear round
// it and a character's width along its line (two figures never read as one number, nor touch). Bars, ticks and
// lines stay where they are.
//
// A text is measured once for its font, size and angle and its box moved to where it is asked; a redraw that asks
// what the last one asked, in the same sizes and fonts (the window painted again, scrolled or zoomed), takes the
// places the last one found without looking for them again.
class PictureLabels {
public:
    // asks: about as many labels as the picture will ask for, so that their room is made once.
    PictureLabels(const AttributeRows& at, int fontSlot, LabelMemory* memory, std::size_t asks)
        : at_(at), fontSlot_(fontSlot), memory_(memory ? memory : &own_)
    {
        // What was measured and placed holds for one set of attribute rows, font slot, text size
        // and font names. When any of them differs the whole memory is dropped, since the old
        // boxes would have the wrong size.
        LabelMemory::Setting now{at, fontSlot, drawing::Drawing.textSizeFactor, {}};
        for (std::size_t k = 0; k < now.fonts.size(); ++k) now.fonts[k] = drawing::Fonts.slotNames[k];
        if (!(now == memory_->setting)) {
            *memory_ = LabelMemory{};
            memory_->setting = std::move(now);
        }
        placer_.reserve(asks);
        memory_->asks.reserve(asks);
        memory_->answers.reserve(asks);
        memory_->outcomes.reserve(asks);
    }
    ~PictureLabels()
    {
        // A redraw that asked fewer labels than the last one: what it asked is what is kept.
        if (replaying_) {
            memory_->asks.resize(next_);
            memory_->answers.resize(next_);
            memory_->outcomes.resize(next_);
        }
    }
    // Not copied, because without a caller's memory memory_ points into the object itself, and a
    // copy would point into the other one.
    PictureLabels(const PictureLabels&) = delete;
    PictureLabels& operator=(const PictureLabels&) = delete;

    // Where a text asked for at (x, y) with a justification code goes, as an offset; none for a text of no size.
    drawing::LabelOffset place(const std::string& t, float x, float y, float rot, int just, int row)
    {
        return answer({t, x, y, rot, just, row, 0, 0, 0, false});
    }
    // A bar mark: its ring (centre cx, cy, radius r) and its label, moved as one.
    drawing::LabelOffset mark(float cx, float cy, float r, const std::string& t, float x, float y, int just, int row)
    {
        return answer({t, x, y, 0, just, row, cx, cy, r, true});
    }

private:
    using Ask = LabelMemory::Ask;
    using Outcome = drawing::LabelPlacer::Outcome;
    // The answer the last redraw gave to the same ask at this place in the order, else the placer's. Once an ask
    // differs the labels asked before it are kept where they went, without looking for their places again (the
    // placer then stands as it did after them), and the memory follows this redraw from there.
    drawing::LabelOffset answer(const Ask& ask)
    {
        if (replaying_) {
            // While the asks repeat, the placer is left empty and the stored offsets are handed
            // out. If the 12th ask differs, the first 11 are put into the placer where they were,
            // and from the 12th on places are searched for. An ask must match in text, position,
            // angle and row, and come in the same order.
            if (next_ < memory_->asks.size() && memory_->asks[next_] == ask && next_ < memory_->outcomes.size())
                return memory_->answers[next_++];
            replaying_ = false;
            memory_->asks.resize(next_);
            memory_->answers.resize(next_);
            memory_->outcomes.resize(next_);
            for (std::size_t i = 0; i < next_; ++i) placeAsk(memory_->asks[i], &memory_->outcomes[i]);
        }
        const drawing::LabelOffset o = placeAsk(ask, nullptr);
        memory_->asks.push_back(ask);
        memory_->answers.push_back(o);
        // Must be read right after placing, as it tells of the last label placed. It is stored
        // beside the offset so that a later redraw can put the label back without a search.
        memory_->outcomes.push_back(placer_.lastOutcome());
        return o;
    }
    // The placer's answer to an ask; with the outcome it came to before, kept there without a search.
    drawing::LabelOffset placeAsk(const Ask& a, const Outcome* before)
    {
        drawing::LabelBox b;
        float w = 0;
        std::vector<drawing::LabelBox>& boxes = boxes_;
        boxes.clear();
        // A mark brings two boxes, the ring's and the label's, and one offset is found for both.
        // If the label has no size the ring is still placed.
        if (a.mark) {
            const float c = Clearance * a.r;
            boxes.push_back({a.cx - a.r - c, a.cy - a.r - c, a.cx + a.r + c, a.cy + a.r + c});
            if (box(a.text, a.x, a.y, 0, a.just, a.row, b, w)) boxes.push_back(b);
        } else if (box(a.text, a.x, a.y, a.rotation, a.just, a.row, b, w)) {
            boxes.push_back(b);
        } else {
            // A blank text takes no room and does not reach the placer. The outcome stored with it
            // is then one that does not belong to it, which does no harm: the same ask ends here
            // again in a replay.
            return {};
        }
        const drawing::LabelRule r = rule(a.mark ? 0 : a.rotation, w);
        return before ? placer_.placeAsBefore(boxes, r, *before) : placer_.place(boxes, r);
    }
    static drawing::LabelRule rule(float rot, float w)
    {
        drawing::LabelRule r;
        // Half turns are taken off first, so 90, 270 and -90 all count as upright. The label rule
        // keeps its wider gap along the line of the text, so it has to know which way that line
        // runs.
        const double a = std::fmod(std::fabs(static_cast<double>(rot)), 180.0);
        r.turned = std::fabs(a - 90) < 1;
        r.gap = w;
        return r;
    }
    // The box of a text's strokes as the window draws it (DrawLabel); the box of its characters without the fonts.
    bool box(const std::string& t, float x, float y, float rot, int just, int row, drawing::LabelBox& out, float& w)
    {
        if (row < 0 || row >= static_cast<int>(at_.size()) || platform::Trim(t).empty()) return false;
        // Columns 8 and 9 of an attribute row are the character width and height, here brought to
        // the size in the drawing.
        w = at_[static_cast<std::size_t>(row)][8] * drawing::Drawing.textSizeFactor;
        const float h = at_[static_cast<std::size_t>(row)][9] * drawing::Drawing.textSizeFactor;
        if (!(w > 0) || !(h > 0)) return false;
        const QPointF o = LabelOrigin(just, x, y, rot, t, w, h);
        // The title alone uses the chosen font; every other text is drawn, and so measured, with
        // slot 1.
        const int16_t slot = static_cast<int16_t>(row == drawing::AttrRow::ElevationTitle ? std::max(1, fontSlot_) : 1);
        // The strokes' box about the text's insertion point, for its font, size and angle.
        LabelMemory::Measured& m = memory_->measured[{t, w, h, rot, slot}];
        if (!m.known) {
            drawing::Extents ink;
            drawing::MeasuringSurface surface(&ink);
            drawing::ShxTextRequest r;
            r.text = t;
            r.x = static_cast<float>(o.x());
            r.y = static_cast<float>(o.y());
            r.height = h;
            r.width = w;
            r.rotation = rot;
            r.fontSlot = slot;
            r.strokeWidth = 0.1f;
            r.recordExtents = false;   // measured, not drawn: the editor's drawn extents stay as they are
            surface.vectorText(r);
            m.known = true;
            m.empty = ink.isEmpty();
            m.box = {ink.xmin - o.x(), ink.ymin - o.y(), ink.xmax - o.x(), ink.ymax - o.y()};
        }
        if (m.empty) return false;
        const float c = Clearance * h;
        out = {m.box.left + o.x() - c, m.box.top + o.y() - c, m.box.right + o.x() + c, m.box.bottom + o.y() + c};
        return true;
    }
    static constexpr float Clearance = 0.15f;
    const AttributeRows& at_;
    int fontSlot_ = 1;
    LabelMemory own_;
    LabelMemory* memory_;
    bool replaying_ = true;
    std::size_t next_ = 0;
    drawing::LabelPlacer placer_;
    std::vector<drawing::LabelBox> boxes_;   // of the ask in hand
};
} // namespace

// Turns a justification code into the point where the text starts. Codes 1 to 9 start, centre or
// end the text on the point, each at three heights; 11 to 19 do the same but stand clear by half a
// character. Code 14 with 4 characters of 0.2 x 0.3 moves it by -0.4 and +0.15. An unknown code or
// an empty text stays on the point.
QPointF LabelOrigin(int code, float x, float y, float rotation, const std::string& text, float w, float h)
{
    const double n = static_cast<double>(text.size());
    if (n <= 0) return {x, y};
    const double d = -n * w / 2, e = -n * w, g = w / 2.0;
    const double ya = -h / 2.0, yb = -h, yc = h / 2.0, yd = yb - yc;
    double dx = 0, dy = 0;
    switch (code) {
    case 1: dx = 0; dy = 0; break;
    case 2: dx = 0; dy = ya; break;
    case 3: dx = 0; dy = yb; break;
    case 4: dx = d; dy = 0; break;
    case 5: dx = d; dy = ya; break;
    case 6: dx = d; dy = yb; break;
    case 7: dx = e; dy = 0; break;
    case 8: dx = e; dy = ya; break;
    case 9: dx = e; dy = yb; break;
    case 11: dx = g; dy = yc; break;
    case 12: dx = g; dy = ya; break;
    case 13: dx = g; dy = yd; break;
    case 14: dx = d; dy = yc; break;
    case 15: dx = d; dy = ya; break;
    case 16: dx = d; dy = yd; break;
    case 17: dx = e - g; dy = yc; break;
    case 18: dx = e - g; dy = ya; break;
    case 19: dx = e - g; dy = yd; break;
    default: break;
    }
    // The offset turns with the text. At 90 degrees the -0.4 and +0.15 of code 14 become -0.15
    // across and -0.4 up, so the text is centred along the upright line and stands to its left.
    const double a = rotation * 3.14159265359 / 180.0;
    return {x + dx * std::cos(a) - dy * std::sin(a), y + dx * std::sin(a) + dy * std::cos(a)};
}

// Draws the outline, joints, title, dimension line, bars and areas, in that order. The order
// matters for the texts: each gives way to those before it, so a change of order moves labels and
// spoils the match with the label memory. Lines are drawn even when no text function is given. The
// layout comes back with the spans and joints short of steel filled in.
Elevation DrawBeamIron(drawing::DrawSurface& s, const BeamRecord& beam, const std::vector<BarRecord>& bars,
                       const AttributeRows& at, const std::function<platform::Color(int)>& penColor,
                       const std::function<void(const Label&)>& text,
                       const std::function<QPointF(float, float)>& toScreen, int fontSlot,
                       const std::function<std::string(int)>& global, LabelMemory* memory)
{
    Elevation e = ElevationLayout(beam);
    const int n = std::clamp<int>(beam.JointCount, 0, 31);
    if (n < 2) return e;
    auto pen = [&](int number, int lineType) {
        drawing::Pen p;
        p.number = std::clamp(number, 1, 255);
        p.color = penColor ? penColor(p.number) : 0;
        p.lineType = lineType;
        s.setPen(p);
    };
    auto line = [&](std::initializer_list<drawing::PointW> pts) { s.polyline(std::vector<drawing::PointW>(pts)); };
    // The labels a picture asks for: a name, a span's texts and areas at each joint, figures and a label of each bar.
    std::size_t asks = 8 * static_cast<std::size_t>(n);
    for (const BarRecord& b : bars)
        if (b.isLive() && b.Origin == OriginDetailing) asks += static_cast<std::size_t>(std::clamp<int>(b.PointCount, 0, MaxBarPoints)) + 1;
    PictureLabels placed(at, fontSlot, memory, text ? asks : 0);
    // A text where it is asked for (a mark's number in its ring), or moved off the texts and rings before it.
    auto sayAt = [&](const std::string& t, float x, float y, float rot, int just, int penNo, int row) {
        if (text) text(Label{t, x, y, rot, just, penNo, row});
    };
    auto say = [&](const std::string& t, float x, float y, float rot, int just, int penNo, int row) {
        if (!text) return;
        const drawing::LabelOffset o = placed.place(t, x, y, rot, just, row);
        sayAt(t, static_cast<float>(x + o.dx), static_cast<float>(y + o.dy), rot, just, penNo, row);
    };
    const auto& X = e.jointX;
    auto W = [&](int j) { return beam.SupportWidth(j) / e.hScale; };
    auto D = [&](int i) { return Depth(beam, i) / e.vScale; };
    const float T = e.top;
    // Outline.
    pen(at[drawing::AttrRow::ElevationChain][2] != 0 ? static_cast<int>(at[drawing::AttrRow::ElevationChain][2]) : 1, 1);
    line({{e.xl, T}, {e.xr, T}});
    // Draws one span's underside from the face of its left support up to the soffit, along it and
    // down the face of the right support, so a support shows as the gap between two spans.
    auto soffit = [&](int i) {
        line({{X[i] + W(i) / 2, e.ybot}, {X[i] + W(i) / 2, T - D(i)}, {X[i + 1] - W(i + 1) / 2, T - D(i)},
              {X[i + 1] - W(i + 1) / 2, e.ybot}});
    };
    // A free first end is closed by an upright line at the joint, from the top to the soffit, and
    // has no support face.
    if (Free(beam, 1)) {
        line({{X[1], T}, {X[1], T - D(1)}, {X[2] - W(2) / 2, T - D(1)}, {X[2] - W(2) / 2, e.ybot}});
    } else {
        line({{e.xl, T}, {e.xl, e.ybot}});
        soffit(1);
        // With two joints the single span is drawn here in full, because the block for the last
        // span below is skipped.
        if (n == 2) line({{e.xr, T}, {e.xr, e.ybot}});
    }
    // Spans with a neighbour on both sides; the first and the last are drawn apart because of
    // their ends. With 5 joints these are spans 2 and 3.
    for (int i = 2; i <= n - 2; ++i) soffit(i);
    if (n > 2) {
        const int i = n - 1;
        if (Free(beam, n)) {
            line({{X[n], T}, {X[n], T - D(i)}, {X[n - 1] + W(n - 1) / 2, T - D(i)}, {X[n - 1] + W(n - 1) / 2, e.ybot}});
        } else {
            line({{e.xr, T}, {e.xr, e.ybot}});
            soffit(i);
        }
    }
    // Joints: column axes and faces, names.
    for (int j = 1; j <= n; ++j) {
        // Column 1 of the row switches the column lines on and column 2 is their pen; the joint
        // names are written either way.
        if (at[drawing::AttrRow::ElevationJoints][1] > 0) {
            pen(static_cast<int>(at[drawing::AttrRow::ElevationJoints][2]), 2);
            line({{X[j], e.ybot}, {X[j], e.yaxis}});
        }
        if (!Free(beam, j)) {
            say("(" + platform::Trim(beam.JointName(j)) + ")", X[j], T, 0, 14,
                static_cast<int>(at[drawing::AttrRow::ElevationChain][2]), drawing::AttrRow::ElevationChain);
            if (at[drawing::AttrRow::ElevationJoints][1] > 0) {
                pen(static_cast<int>(at[drawing::AttrRow::ElevationJoints][2]), 5);
                line({{X[j] - W(j) / 2, e.ybot}, {X[j] - W(j) / 2, e.yaxis}});
                line({{X[j] + W(j) / 2, e.ybot}, {X[j] + W(j) / 2, e.yaxis}});
            }
        }
    }
    // Title.
    {
        const std::string title = TitleText(beam, fontSlot, global);
        say(title, (X[1] + X[n]) / 2, T + 0.5f, 0, 14, static_cast<int>(at[drawing::AttrRow::ElevationTitle][6]),
            drawing::AttrRow::ElevationTitle);
    }
    // Ticks: marker kind 18 at a point of the dimension line, in picture units about its picture point.
    auto tick = [&](float x) {
        if (!toScreen) return;
        const QPointF c = toScreen(x, e.ydim);
        for (const auto& l : FixSymbol(18, 0).lines) {
            std::vector<QPointF> pts;
            for (const QPointF& p : l) pts.push_back(c + p);
            s.polylineScreen(pts);
        }
    };
    // Dimension line, span labels, support widths.
    pen(static_cast<int>(at[drawing::AttrRow::ElevationChain][2]), static_cast<int>(at[drawing::AttrRow::ElevationChain][4]));
    line({{e.xl, e.ydim}, {e.xr, e.ydim}});
    for (int i = 1; i < n; ++i) {
        // Clear span between the support faces: 500 cm between axes with supports of 30 and 40
        // gives 465.
        const float clear = beam.SpanLength(i) - beam.SupportWidth(i) / 2 - beam.SupportWidth(i + 1) / 2;
        const int t = beam.SectionType(i);
        auto dim = [&](int k) { return ShortNumber(beam.SectionDims(i, k)); };
        std::string sec;
        if (t == 2 || t == 5 || t == 3)
            sec = std::string(t == 3 ? "L(" : "T(") + dim(1) + "/" + dim(2) + ")+(" + dim(3) + "/" + dim(4) + ")";
        else
            sec = "R(" + dim(2) + "/" + dim(4) + ")";
        char buf[32];
        // Cut to a tenth, not rounded, so 465.37 is shown as 465.3.
        std::snprintf(buf, sizeof buf, "%.1f", std::floor(clear * 10.0) / 10.0);
        say(std::string(buf) + " " + sec, X[i] + beam.SpanLength(i) / (2 * e.hScale), e.ydim, 0, 16,
            static_cast<int>(at[drawing::AttrRow::ElevationSectionLabels][6]), drawing::AttrRow::ElevationSectionLabels);
        for (int j : {i, i + 1}) {
            // Every span handles its left joint and the last span its right one too, so each joint
            // gets its width and ticks once. With 4 joints, span 3 handles 3 and 4.
            if (j == i + 1 && i != n - 1) break;
            if (!Free(beam, j)) {
                say(ShortNumber(std::round(beam.SupportWidth(j))), X[j], e.ydim, 0, 16,
                    static_cast<int>(at[drawing::AttrRow::ElevationChain][6]), drawing::AttrRow::ElevationChain);
                pen(static_cast<int>(at[drawing::AttrRow::ElevationChain][j == i ? 2 : 6]),
                    static_cast<int>(at[drawing::AttrRow::ElevationChain][4]));
                tick(X[j] - W(j) / 2);
                tick(X[j] + W(j) / 2);
            } else {
                pen(static_cast<int>(at[drawing::AttrRow::ElevationChain][2]), static_cast<int>(at[drawing::AttrRow::ElevationChain][4]));
                tick(X[j]);
            }
        }
    }
    // Bars.
    for (const BarRecord& b : bars) {
        if (!b.isLive() || b.Origin != OriginDetailing) continue;
        const int m = std::clamp<int>(b.PointCount, 0, MaxBarPoints);
        if (m < 2) continue;
        std::vector<drawing::PointW> pts;
        for (int k = 1; k <= m; ++k) pts.push_back({b.PointX(k), b.PointY(k)});
        pen(static_cast<int>(at[drawing::AttrRow::ElevationBars][2]), static_cast<int>(at[drawing::AttrRow::ElevationBars][4]));
        s.polyline(pts);
        bool S = false;
        for (int k = 1; k <= m; ++k) {
            const int c = b.PointCodes(k);
            // S tells that the bar has an upright end leg. Without one, the figure of a run that
            // ends at a point of code 8 is left out below.
            if (c == 1 || c == 2 || c == 9 || c == 10) S = true;
        }
        for (int k = 1; k < m; ++k) {
            const float v = b.PointValues(k, 1);
            if (v == 0) continue;
            const int q = static_cast<int>(std::lround(b.PointValues(k, 2)));
            // A figure that points to no point of this bar is skipped, so damaged values do not
            // read past the record.
            if (q < 1 || q > m) continue;
            const float ax = b.PointX(k), ay = b.PointY(k), bx = b.PointX(q), by = b.PointY(q);
            const float mx = (ax + bx) / 2, my = (ay + by) / 2;
            const int rowPen = static_cast<int>(at[drawing::AttrRow::ElevationBarFigures][6]);
            const std::string t = ShortNumber(v);
            switch (b.PointCodes(k)) {
            // Both cases set the figure at the lower end of the leg: a leg of code 1 starts there,
            // one of code 2 ends there.
            case 1: say(t, ax, ay, 90, 14, rowPen, drawing::AttrRow::ElevationBarFigures); break;
            case 2: say(t, bx, by, 90, 14, rowPen, drawing::AttrRow::ElevationBarFigures); break;
            case 3:
            case 23:
                if (b.PointCodes(q) == 8) {
                    if (S) say(t, mx, my, 0, 16, 6, drawing::AttrRow::ElevationBarFigures);
                } else {
                    say(t, mx, my, 0, 14, rowPen, drawing::AttrRow::ElevationBarFigures);
                }
                break;
            case 4:
            case 6: {
                // The figure follows the slope of its part, as an angle from 0 to 360: a part
                // falling 1 over a run of 1 gives -45, which becomes 315.
                double a = std::atan2(double(by) - ay, double(bx) - ax) * 180.0 / 3.14159265359;
                if (a < 0) a += 360;
                say(t, ax, ay, static_cast<float>(a), 11, rowPen, drawing::AttrRow::ElevationBarFigures);
                break;
            }
            case 5:
            case 13:
            case 111:
            case 112: say(t, mx, my, 0, 16, 6, drawing::AttrRow::ElevationBarFigures); break;
            case 7: say(t, mx, my, 0, 14, rowPen, drawing::AttrRow::ElevationBarFigures); break;
            case 8:
            case 28: say(t, mx, my, 90, 16, rowPen, drawing::AttrRow::ElevationBarFigures); break;
            default: break;
            }
        }
        // Label on the longest segment.
        int carrier = 0;
        // Starts below zero so that a bar whose points all coincide still has a section to carry
        // its label. Of equal sections the first one wins.
        float longest = -1;
        for (int k = 1; k < m; ++k) {
            const int c = b.PointCodes(k);
            // Sections starting with code 23 or 28 do not carry the label, however long they are.
            if (c == 23 || c == 28) continue;
            const float l = Dist(b.PointX(k), b.PointY(k), b.PointX(k + 1), b.PointY(k + 1));
            if (l > longest) {
                longest = l;
                carrier = k;
            }
        }
        if (carrier > 0) {
            const int pos = b.Position;
            const int16_t kind = pos == 4 ? 2 : (pos == 5 || pos == 6) ? 3 : pos == 7 ? 4 : 1;
            std::string label;
            drawing::FormatBarLabel(b.BarCount, b.BarDiameter, 1, b.BarLength, b.Layer, "", label, kind,
                                beam.SteelStrength(1), b.BarSpacing);
            // Centred above the carrier's midpoint by the label's own size (row 21).
            const QPointF R = LabelOrigin(14, (b.PointX(carrier) + b.PointX(carrier + 1)) / 2,
                                          (b.PointY(carrier) + b.PointY(carrier + 1)) / 2, 0, label,
                                          at[drawing::AttrRow::ElevationBarLabels][8] * drawing::Drawing.textSizeFactor,
                                          at[drawing::AttrRow::ElevationBarLabels][9] * drawing::Drawing.textSizeFactor);
            float mx = static_cast<float>(R.x()), my = static_cast<float>(R.y());
            const int labelPen = static_cast<int>(at[drawing::AttrRow::ElevationBarLabels][6]);
            // Bar numbers are shown when Located is -1; otherwise the bar gets its label without a
            // ring.
            if (beam.Located == -1) {
                const std::string mark = std::to_string(b.BarNumber);
                const float sz = std::max(at[drawing::AttrRow::ElevationBarLabels][8], at[drawing::AttrRow::ElevationBarLabels][9]);
                // The ring grows with the number: one digit takes the character size as radius,
                // and "12" at size 0.2 takes 0.2 + 0.04 = 0.24.
                const float r = mark.size() == 1 ? sz : sz * mark.size() / 2 + 0.2f * sz;
                // The ring and the label move as one off the figures and labels before them.
                if (text) {
                    const drawing::LabelOffset o =
                        placed.mark(mx, my + r, r, label, mx + 0.3f, my, 11, drawing::AttrRow::ElevationBarLabels);
                    mx = static_cast<float>(mx + o.dx);
                    my = static_cast<float>(my + o.dy);
                }
                pen(labelPen, 1);
                s.circle({mx, my + r}, r, false);
                // Written without asking for a place again: the ring and label were placed as one
                // above, and a new search would push the texts off their own boxes.
                sayAt(mark, mx, my + r, 0, 5, labelPen, drawing::AttrRow::ElevationBarLabels);
                sayAt(label, mx + 0.3f, my, 0, 11, labelPen, drawing::AttrRow::ElevationBarLabels);
            } else {
                say(label, mx + 0.3f, my, 0, 11, labelPen, drawing::AttrRow::ElevationBarLabels);
            }
        }
    }
    // Areas.
    const int apen = static_cast<int>(at[drawing::AttrRow::ElevationBars][6]);
    auto pair = [&](float req, float prov, const char* open) {
        return AreaValue(req) + open + AreaValue(prov) + ")";
    };
    auto addJoint = [&](int j) {
        // A joint can be short at its top and its bottom; it is listed once.
        if (std::find(e.deficientJoints.begin(), e.deficientJoints.end(), j) == e.deficientJoints.end())
            e.deficientJoints.push_back(j);
    };
    for (int i = 1; i < n; ++i) {
        const float mid = X[i] + beam.SpanLength(i) / (2 * e.hScale);
        bool deficient = false;
        // The second index runs opposite ways: in a span 1 is the bottom and 2 the top steel, over
        // a joint 1 is the top and 2 the bottom. The heights at which the figures are written
        // follow from this.
        const float rb = beam.SpanSteelRequired(i, 1), pb = beam.SpanSteelProvided(i, 1);
        say(pair(rb, pb, " ("), mid, e.ydim, 0, 14, apen, drawing::AttrRow::ElevationBars);
        deficient |= Rounded2(rb) > Rounded2(pb);
        const float rt_ = beam.SpanSteelRequired(i, 2), pt = beam.SpanSteelProvided(i, 2);
        // Top steel in a span is shown where the design asks for some, while the bottom figures
        // are shown for every span.
        if (rt_ != 0) {
            say(pair(rt_, pt, " ("), mid, T, 0, 14, apen, drawing::AttrRow::ElevationBars);
            deficient |= Rounded2(rt_) > Rounded2(pt);
        }
        if (deficient) e.deficientSpans.push_back(i);
        auto joint = [&](int j, bool endJoint) {
            const float r1 = beam.JointSteelRequired(j, 1), p1 = beam.JointSteelProvided(j, 1);
            const float r2 = beam.JointSteelRequired(j, 2), p2 = beam.JointSteelProvided(j, 2);
            if (r1 != 0) {
                say(pair(r1, p1, "("), X[j], T + 1.2f, 0, 14, apen, drawing::AttrRow::ElevationBars);
                // At a hinged end the top figures are still written, but too little steel there
                // does not mark the joint as short.
                if (Rounded2(r1) > Rounded2(p1) && !(endJoint && beam.SupportFixity(j) == structure::FixityHinged))
                    addJoint(j);
            }
            if (r2 != 0) {
                say(pair(r2, p2, "("), X[j], e.ydim, 0, 14, apen, drawing::AttrRow::ElevationBars);
                if (Rounded2(r2) > Rounded2(p2)) addJoint(j);
            }
        };
        // Joint 1 goes with the first span and after that each span brings its right joint, so
        // each is written once: with 4 joints, 1 and 2, then 3, then 4.
        if (i == 1) joint(1, true);
        joint(i + 1, i == n - 1);
    }
    s.refresh();
    return e;
}

// Gives a marker's shape about the origin, in picture units: lines, a circle or a single pixel.
// Drawn by its caller round a picture point, it keeps its size at every zoom. An unknown kind
// gives an empty marker.
Marker FixSymbol(int kind, int po)
{
    Marker m;
    using P = std::vector<QPointF>;
    const P hourglass{{-30, -30}, {30, -30}, {-30, 30}, {30, 30}, {-30, -30}};
    // Half size of kinds 13 to 15, which grows with the square of po: 1 gives 2 and 3 gives 18.
    // The other kinds ignore po.
    const double h = po <= 0 ? 2 : 2.0 * po * po;
    switch (kind) {
    case 1: m.lines = {{{-30, 0}, {30, 0}}, {{0, -30}, {0, 30}}}; break;
    case 2:
    case 16: m.lines = {hourglass}; break;
    case 3: m.lines = {{{-30, -30}, {30, -30}, {30, 30}, {-30, -30}, {-30, 30}, {30, 30}}}; break;
    case 4: m.lines = {{{-30, -30}, {-30, 30}}, {{-30, 0}, {30, 30}, {30, -30}, {-30, 0}}}; break;
    case 5: m.lines = {hourglass, {{-30, 60}, {30, 60}}}; break;
    case 6: m.lines = {{{-45, -30}, {30, 30}}, {{-15, -30}, {45, 30}}}; break;
    case 7: m.circleRadius = 60; break;
    case 8: m.lines = {hourglass, {{-7.5, 60}, {7.5, 60}}}; break;
    case 9: m.lines = {{{-18, -18}, {18, -18}, {0, 18}, {-18, -18}}}; break;
    case 10: m.circleRadius = 45; m.filled = true; break;
    case 11: m.circleRadius = 45; break;
    case 12: m.lines = {{{-1, 0}, {0, 1}, {1, 0}}}; break;
    case 13: m.lines = {{{-h, 0}, {h, 0}}, {{0, -h}, {0, h}}}; break;
    case 14: m.lines = {{{-h, -h}, {-h, h}, {h, h}, {h, -h}, {-h, -h}}}; break;
    case 15: m.lines = {{{-h, -h}, {h, h}}, {{h, -h}, {-h, h}}, {{-h, 0}, {h, 0}}}; break;
    case 17: m.pixel = true; break;
    case 18: m.lines = {{{-30, 30}, {30, -30}}}; break;
    case 19: m.lines = {{{-60, 0}, {60, 0}}}; break;
    case 20: m.lines = {{{0, -60}, {0, 60}}}; break;
    case 21: m.lines = {{{-30, -30}, {30, 30}}}; break;
    default: break;
    }
    return m;
}

// The word for the beam's kind is added for font slot 1 alone; with another slot the title starts
// with the dash. A beam named B12 with 3 repetitions then reads "-B12 X 3". One repetition is not
// mentioned.
std::string TitleText(const BeamRecord& beam, int fontSlot, const std::function<std::string(int)>& global)
{
    std::string kind;
    if (fontSlot == 1 && global) {
        if (beam.Kind == 1) kind = global(93);
        else if (beam.Kind == 2) kind = global(94);
        else if (beam.Kind == 3) kind = global(105);
    }
    std::string t = platform::Trim(kind) + "-" + platform::Trim(beam.Name);
    if (beam.Repetitions >= 2) t += " X " + std::to_string(beam.Repetitions);
    return t;
}

// Joins the lines with a line break between them and none at the end; an empty text means that
// nothing is short.
std::string AreaWarning(const BeamRecord& beam)
{
    std::string text;
    for (const std::string& line : SteelShortfallLines(beam)) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// Gives a number exactly n decimals by cutting or adding zeros, without rounding: 12.3456 with 3
// gives " 12.345", and 7 gives " 7.000". The leading space comes from Str.
std::string Fn(double v, int n)
{
    std::string s = Str(v);
    const auto dot = s.find('.');
    if (dot == std::string::npos) return s + "." + std::string(static_cast<std::size_t>(n), '0');
    std::string dec = s.substr(dot + 1, static_cast<std::size_t>(n));
    while (static_cast<int>(dec.size()) < n) dec += '0';
    return s.substr(0, dot + 1) + dec;
}

// Gives the point in the units set by factor and, while a line is being drawn from a base point,
// its angle and length. Without the band those two texts stay empty.
Readout PointReadout(float x, float y, bool band, float baseX, float baseY, float factor)
{
    Readout r;
    r.x = Fn(static_cast<double>(factor) * x, 3);
    r.y = Fn(static_cast<double>(factor) * y, 3);
    if (band) {
        const double dx = double(x) - baseX, dy = double(y) - baseY;
        double a = dx != 0 ? std::atan(dy / dx) * 180.0 / 3.14159265359 : 90.0 * (dy > 0 ? 1 : dy < 0 ? -1 : 0);
        // Brings the angle to 0..360. For dx and dy of -1 the arctangent is 45 and 180 is added:
        // 225. For dx = 1 and dy = -1 it is -45, which becomes 315. With dx = 0 the angle is 90,
        // 270, or 0 when the points coincide.
        if (dx < 0) a += 180;
        else if (dy < 0) a += 360;
        r.angle = Fn(std::floor(a * 100) / 100, 1);
        const double l = std::sqrt(dx * dx + dy * dy) * factor;
        // The 0.001 keeps a length that is just under a hundredth through rounding from dropping
        // by a whole one: 2.9999999 gives 3.00 instead of 2.99.
        r.length = Fn(std::floor((l + 0.001) * 100) / 100, 2);
    }
    return r;
}

// Finds the point at a typed length and angle from the last one, with angles running as in
// PointReadout. The length is in drawing units, so a caller showing scaled lengths must divide by
// the factor first. Length 2 at 90 degrees from (1, 1) gives (1, 3).
void PointFromLengthAngle(float lastX, float lastY, float length, float angleDegrees, float& x, float& y)
{
    const double a = angleDegrees * 3.14159265359 / 180.0;
    x = static_cast<float>(lastX + length * std::cos(a));
    y = static_cast<float>(lastY + length * std::sin(a));
}

// ---- pointer input -------------------------------------------------------------------------------------------

void Mailbox::postMove(float px, float py)
{
    // A move is dropped while anything is waiting, so it does not wipe out a click or a command
    // that has not been taken yet.
    if (pending) return;
    x = px;
    y = py;
    kind = EvMove;
    pending = true;
}

// Unlike a move, a click replaces what is waiting. Key 17 makes it a Ctrl click, which TrackEvent
// answers differently from a plain point.
void Mailbox::postPoint(float px, float py, int k)
{
    x = px;
    y = py;
    key = k;
    kind = k == 17 ? EvCtrlPoint : EvPoint;
    pending = true;
}

// Leaves the position and key as the last pointer event set them, so they do not belong to this
// event.
void Mailbox::post(int k)
{
    kind = k;
    pending = true;
}

// Hands over the waiting event as a copy and empties the place, so each event is answered once.
// With nothing waiting the copy's kind is EvNone, though its position and key still hold old
// values.
Mailbox Mailbox::take()
{
    Mailbox out = *this;
    if (!pending) out.kind = EvNone;
    pending = false;
    kind = EvNone;
    return out;
}

// Translates one event into the result for the drawing loop. A move, a change of pick mode or an
// unknown kind gives the default result. The position is not copied, so the caller reads it from
// the event.
TrackResult TrackEvent(const Mailbox& ev, int& stopRequest, int& pickMode, const std::string& allowed, int snapMode)
{
    TrackResult r;
    switch (ev.kind) {
    case EvMove: break;
    case EvPoint:
        r = {1, ev.key, 0, true};
        break;
    case EvTool:
        r = {1, 0, 7, true};
        break;
    case EvZoom:
        r = {-1, 0, -1, true};
        break;
    case EvTyped:
        r = {1, 0, 0, true};
        break;
    case EvPickMode: {
        static const char* codes[] = {"", "08,", "09,", "10,"};
        // The mode changes when its code stands in the allowed list: snap mode 2 needs "09,". The
        // range is tested first because the mode is the index into the codes; a mode that is not
        // allowed leaves the old one in force.
        if (snapMode >= 1 && snapMode <= 3 && allowed.find(codes[snapMode]) != std::string::npos) pickMode = snapMode;
        break;
    }
    case EvLeave:
        r = {-1, 27, 0, true};
        break;
    case EvModeStarted:
    case EvModeChosen:
        // Ends tracking as EvLeave does, but also tells the caller why: 1 when another mode takes
        // over, 2 for a stop. EvLeave leaves stopRequest as it is.
        stopRequest = 1;
        r = {-1, 27, 0, true};
        break;
    case EvStop:
        stopRequest = 2;
        r = {-1, 27, 0, true};
        break;
    case EvCtrlPoint:
        r = {0, 0, 0, true};
        break;
    default: break;
    }
    return r;
}

} // namespace beams::bareditor
