/*
 * Turns drawn shapes and texts into the output of a plot. Two drawing surfaces map world points to
 * device units and hand them to PlotDevice, which clips each segment to the plot window (unless
 * the frame mode turns this off), rotates it and passes it to its writer, which decides what
 * becomes of the vertices. Pen, line type and attribute row travel partly through the shared
 * PlotContext, so they have to be set before the call that reads them. The rest is support: number
 * formatting, text in 14-column zones, fixed-size point blocks, and the names and text codes of a
 * DXF file.
 */
#include "plot/PlotDevice.h"

#include "drawing/Pens.h"
#include "plot/DetailPlotPrimitives.h"
#include "plot/PlotWriters.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

using drawing::WorldRect;

namespace plot {

// Writes a sign place (a blank when the value is not negative), the digits and a closing blank,
// and returns the length; the text is not zero-terminated. The buffer needs PrintNumberRoom
// characters, because the eight-byte copies below can write beyond the returned length.
std::size_t PrintNumberTo(char* out, double value, bool doublePrecision)
{
    const int digits = doublePrecision ? 15 : 7;
    if (!doublePrecision) value = static_cast<float>(value);
    // Checked after the narrowing to float, so a value that becomes infinite there is also written
    // as 0, like a NaN.
    if (!std::isfinite(value)) value = 0;
    const double a = std::fabs(value);
    if (a == 0) {
        std::memcpy(out, " 0 ", 3);
        return 3;
    }
    std::size_t n = 0;
    out[n++] = value < 0 ? '-' : ' ';
    // A float's seven significant digits, without the general conversion (the plotted coordinates).
    char ds[24];
    int exp = 0;
    // When SevenDigits declines, or the value is in double precision, the slower ways further down
    // do the work.
    const bool seven = !doublePrecision && platform::SevenDigits(a, ds, exp);
    // Between 0.001 and 10^7: the digits laid out fixed with the point in place, then the zeros at the end of
    // the fraction (and a point left bare) cut.
    if (seven && exp >= -3 && exp < 7) {
        // Zeros after the seven digits, so that eight bytes can be copied from any of them.
        std::memcpy(ds + 7, "00000000", 8);
        // With exponent 6 the seven digits are the whole number, so there is nothing to trim:
        // 1234567 gives " 1234567 ". The eighth byte copied is overwritten by the blank.
        if (exp == 6) {
            std::memcpy(out + n, ds, 8);
            out[n + 7] = ' ';
            return n + 8;
        }
        if (exp >= 0) {
            // The whole part, the point, the fraction's digits: two copies of eight bytes.
            const auto whole = static_cast<std::size_t>(exp + 1);
            // For 12.5 the digits are 1250000 with exponent 1, so whole is 2: the first copy puts
            // down 12500000, the point replaces the third character and the second copy writes the
            // fraction again behind it. That makes 12.50000, trimmed below to " 12.5 ".
            std::memcpy(out + n, ds, 8);
            out[n + whole] = '.';
            std::memcpy(out + n + whole + 1, ds + whole, 8);
            n += 8;
        } else {
            // ".", up to two zeros, the seven digits.
            const auto zeros = static_cast<std::size_t>(-exp - 1);
            // For 0.0125 the exponent is -2 and zeros is 1: ".0" and then 1250000, trimmed to "
            // .0125 ". No zero is written before the point. The digits always cover what the
            // four-byte copy leaves too much.
            std::memcpy(out + n, ".00", 4);
            std::memcpy(out + n + 1 + zeros, ds, 8);
            n += 8 + zeros;
        }
        while (out[n - 1] == '0') --n;   // the first digit is not a zero: this stops at it or at the point
        // The point has protected the zeros of the whole part until now: 100 was laid out as
        // 100.0000, is cut to "100." and loses the point here.
        if (out[n - 1] == '.') --n;
        out[n++] = ' ';
        return n;
    }
    // Whole numbers below 10^7: their digits as they are.
    if (a < 1e7 && a == std::floor(a)) {
        // The digits come out lowest first and are turned round by the second loop. A value below
        // 10^7 has at most seven of them, so they fit.
        char tmp[8];
        auto v = static_cast<uint32_t>(a);
        int k = 0;
        while (v > 0) {
            tmp[k++] = static_cast<char>('0' + v % 10);
            v /= 10;
        }
        while (k > 0) out[n++] = tmp[--k];
        out[n++] = ' ';
        return n;
    }
    int nd = 0;
    if (seven) {
        nd = 7;
    } else {
        char buf[64];
        // The shortest way to printf's "%.*e" digits (to_chars gives the same correctly rounded text).
        const auto written = std::to_chars(buf, buf + sizeof buf - 1, a, std::chars_format::scientific, digits - 1);
        *written.ptr = '\0';
        // buf = d.dddddde+XX: the significant digits, and the exponent.
        const char* e = std::strchr(buf, 'e');
        exp = std::atoi(e + 1);
        for (const char* p = buf; p < e; ++p)
            if (*p != '.') ds[nd++] = *p;
    }
    while (nd > 1 && ds[nd - 1] == '0') --nd;
    // Fixed notation covers 0.001 up to 10^7 in single and up to 10^15 in double precision; beyond
    // that the exponent form is used.
    if (exp >= -3 && exp < digits) {
        n += platform::WriteFixedDigits(out + n, ds, nd, exp, false);
    } else {
        n += platform::WriteExponentDigits(out + n, ds, nd, exp);
    }
    out[n++] = ' ';
    return n;
}

std::string PrintNumber(double value, bool doublePrecision)
{
    char out[PrintNumberRoom];
    return std::string(out, PrintNumberTo(out, value, doublePrecision));
}

// Text collected before the sink was set is kept, so it goes to the new sink along with what
// follows.
void ZoneText::sendTo(std::function<bool(std::string_view)> sink)
{
    sink_ = std::move(sink);
    if (sink_) text_.reserve(Block + (64 << 10));
    handOn();
}

// Without a sink the text stays collected and the call succeeds. With one, the text is counted and
// dropped even if the sink refuses it. A failure is remembered: later calls do not ask the sink
// again and go on returning false.
bool ZoneText::flush()
{
    if (!failed_ && sink_ && !text_.empty() && !sink_(text_)) failed_ = true;
    if (sink_) {
        handed_ += text_.size();
        text_.clear();
    }
    return !failed_;
}

void ZoneText::put(std::string_view s)
{
    text_ += s;
    const auto nl = s.rfind('\n');
    // The column counts from the last line break: after "ab\ncd" it is 5 - 2 - 1 = 2. Text without
    // a break adds to the column reached so far.
    column_ = nl == std::string::npos ? column_ + s.size() : s.size() - nl - 1;
    handOn();
}

void ZoneText::zone()
{
    // Moves to the next multiple of 14 and puts at least one blank: from column 5 it writes 9, and
    // from column 14, already a zone start, a full 14.
    const std::size_t next = (column_ / 14 + 1) * 14;
    put(std::string(next - column_, ' '));
}

// --- .PRP blocks ---------------------------------------------------------------------------------------------

namespace {

// Copies the bytes as they lie in memory, so the result is little-endian on a little-endian
// machine. The range is not checked: the caller keeps at + sizeof v within the string.
template <typename T> void PutLE(std::string& s, std::size_t at, T v)
{
    std::memcpy(&s[at], &v, sizeof v);
}
// A value that would reach past the end of the string reads as zero.
template <typename T> T GetLE(const std::string& s, std::size_t at)
{
    T v{};
    if (at + sizeof v <= s.size()) std::memcpy(&v, &s[at], sizeof v);
    return v;
}

} // namespace

// Stores entries 1 to 100 of each array; entry 0 is left out. Each field is a run of 100 values,
// one run after another: y of entry 100 lies at 1602 + 4 * 99 = 1998 and ends at byte 2002. All
// entries are written, whatever count says.
std::string EncodePointBlock(const PointBlock& b)
{
    std::string s(PointBlockLength, '\0');
    PutLE<int16_t>(s, 0, b.count);
    for (int i = 1; i <= 100; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        PutLE<int16_t>(s, 2 + 2 * k, b.penDown[i]);
        PutLE<float>(s, 202 + 4 * k, b.width[i]);
        PutLE<int32_t>(s, 602 + 4 * k, b.pen[i]);
        PutLE<int16_t>(s, 1002 + 2 * k, b.lineType[i]);
        PutLE<float>(s, 1202 + 4 * k, b.x[i]);
        PutLE<float>(s, 1602 + 4 * k, b.y[i]);
    }
    return s;
}

// The offsets must stay the same as in EncodePointBlock. A block cut short still decodes, with
// zeros for what is missing.
PointBlock DecodePointBlock(const std::string& s)
{
    PointBlock b;
    b.count = GetLE<int16_t>(s, 0);
    for (int i = 1; i <= 100; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        b.penDown[i] = GetLE<int16_t>(s, 2 + 2 * k);
        b.width[i] = GetLE<float>(s, 202 + 4 * k);
        b.pen[i] = GetLE<int32_t>(s, 602 + 4 * k);
        b.lineType[i] = GetLE<int16_t>(s, 1002 + 2 * k);
        b.x[i] = GetLE<float>(s, 1202 + 4 * k);
        b.y[i] = GetLE<float>(s, 1602 + 4 * k);
    }
    return b;
}

// --- DXF text conversions ------------------------------------------------------------------------------------

void ReverseHebrewRunsDos(std::string& text)
{
    // The letters are the bytes 224 to 250; rewrite moves them down by 96 to 128 to 154. These no
    // longer count as letters here, so a second pass over the same text changes nothing.
    auto hebrew = [](unsigned char c) { return c >= 224 && c <= 250; };
    auto closes = [](unsigned char c) {
        return c != ' ' && ((c >= 43 && c <= 62) || (c >= 65 && c <= 90) || (c >= 97 && c <= 122) || c == 181 || c == 182);
    };
    auto rewrite = [&](std::size_t a, std::size_t b) {
        // The run is copied first because text is overwritten from its far end: the bytes 224, 32,
        // 225 become 129, 32, 128.
        std::string run = text.substr(a, b - a + 1);
        for (std::size_t k = 0; k < run.size(); ++k) {
            unsigned char c = static_cast<unsigned char>(run[k]);
            if (hebrew(c)) c = static_cast<unsigned char>(c - 96);
            text[b - k] = static_cast<char>(c);
        }
    };
    // A run goes from its first Hebrew letter to the last one seen before a closing character (a
    // digit, a Latin letter, some signs). Blanks between two Hebrew words are thus reversed with
    // them, while blanks after the last letter stay in place.
    bool open = false;
    std::size_t a = 0, b = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (hebrew(c)) {
            if (!open) {
                open = true;
                a = i;
            }
            b = i;
        } else if (open && closes(c)) {
            rewrite(a, b);
            open = false;
        }
    }
    if (open) rewrite(a, b);
}

void WriteDxfSpecialSigns(std::string& text)
{
    // Decided on the text as it came in, before the codes below add percent signs. If it holds
    // "%%" anywhere, each percent sign is written as the code "%%%", so that the reader does not
    // take the pair for a code; otherwise a single "%" stays.
    const bool ownPercents = text.find("%%") != std::string::npos;
    std::string out;
    out.reserve(text.size() + 8);
    for (const char ch : text) {
        switch (static_cast<unsigned char>(ch)) {
        case 181:
        case 182: out += "%%c"; break;
        case 176: out += "%%d"; break;
        case 177: out += "%%p"; break;
        case '%': out += ownPercents ? "%%%" : "%"; break;
        default: out += ch; break;
        }
    }
    text = std::move(out);
}

void SelectDxfFontName(std::string& fontName)
{
    // Only the part after the last backslash is compared, in capitals, so a path or lower case
    // does not matter. On a match the whole name, path included, is replaced; other names stay
    // untouched.
    const auto slash = fontName.find_last_of('\\');
    std::string tail = slash == std::string::npos ? fontName : fontName.substr(slash + 1);
    for (char& ch : tail)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    if (tail == "QEZFONT.SHX" || tail == "QEZFONT") fontName = "QEZFONTW";
}

// --- names -----------------------------------------------------------------------------------------------------

void FillDxfLineTypeNames(PlotContext& c)
{
    // Indexed by the line type number; 3 and 4 share one name, and the numbers with an empty
    // string have none.
    const char* names[] = {"", "CONTINUOUS", "DOT", "DASHED", "DASHED", "CENTER", "HIDDEN", "PHANTOM", "", "", ""};
    for (int i = 0; i <= 10; ++i) c.DxfLineTypeNames[i] = names[i];
}

void FillDxfLayerNames(PlotContext& c, const std::array<std::string, 51>& prompts)
{
    // Rows 2 to 46 get a name that is unique among them. For example "wall (outer)" turns into
    // "WALL__OUTER_", loses the mark at the end and is squeezed to "WALL_OUTER". A prompt that
    // leaves nothing usable in row 7 gives "ROW7", and a name already taken gets the row number
    // added.
    std::set<std::string> used;
    for (int r = 0; r <= 50; ++r) {
        if (r < 2 || r > 46) {
            c.DxfLayerNames[r].clear();
            continue;
        }
        std::string name;
        for (unsigned char ch : prompts[r]) {
            if (ch >= 'a' && ch <= 'z') ch = static_cast<unsigned char>(ch - 32);
            const bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-' || ch == '$';
            name += ok ? static_cast<char>(ch) : '_';
        }
        // No blanks at the ends, no runs of replacement marks.
        while (!name.empty() && name.front() == '_') name.erase(name.begin());
        while (!name.empty() && name.back() == '_') name.pop_back();
        std::string squeezed;
        for (char ch : name)
            if (!(ch == '_' && !squeezed.empty() && squeezed.back() == '_')) squeezed += ch;
        name = squeezed.substr(0, 31);
        if (name.empty()) name = "ROW" + std::to_string(r);
        if (used.count(name)) name += "_" + std::to_string(r);
        used.insert(name);
        c.DxfLayerNames[r] = name;
    }
}

// --- mapping -------------------------------------------------------------------------------------------------

float PlotDevice::WorldToDeviceX(float x) const { return c_.PlotP1.x + x * c_.PlotScale - c_.PlotFrameOffset.x; }
// Scales first, then shifts: with PlotP1.y 100, scale 2 and frame offset 30, y = 50 gives 100 +
// 100 - 30 = 170.
float PlotDevice::WorldToDeviceY(float y) const { return c_.PlotP1.y + y * c_.PlotScale - c_.PlotFrameOffset.y; }

// Turns a point about the centre of the plot window, counter-clockwise for a positive angle. In a
// window from 0 to 10 both ways, 90 degrees take (10, 5) to (5, 10). x and y are taken by value,
// so a caller may pass the same variables for input and result.
void PlotDevice::RotatePlotPoint(float x, float y, float& rx, float& ry) const
{
    if (c_.PlotRotation == 0) {
        rx = x;
        ry = y;
        return;
    }
    const WorldRect& w = c_.PlotWindow;
    const double cx = w.xmin + std::fabs(w.xmax - w.xmin) / 2.0, cy = w.ymin + std::fabs(w.ymax - w.ymin) / 2.0;
    const double a = c_.PlotRotation * 3.14159265359 / 180.0;
    const double dx = x - cx, dy = y - cy;
    rx = static_cast<float>(cx + dx * std::cos(a) - dy * std::sin(a));
    ry = static_cast<float>(cy + dx * std::sin(a) + dy * std::cos(a));
}

bool PlotDevice::ClipSegment(float& x1, float& y1, float& x2, float& y2) const
{
    // Parametric clipping: the part of the segment inside the window, also when it leaves through a corner.
    const WorldRect& w = c_.PlotWindow;
    // The segment is start + t * (dx, dy), and t0 to t1 is the part still visible. For a window
    // from 0 to 10 and a segment from (-5, 5) to (15, 5), the left edge raises t0 to 0.25 and the
    // right edge lowers t1 to 0.75, which leaves (0, 5) to (10, 5).
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - w.xmin, w.xmax - x1, y1 - w.ymin, w.ymax - y1};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge, so there is no crossing to compute: it is either
        // outside altogether or not limited by this edge. This also covers a segment of length
        // zero.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
    }
    const float ax = static_cast<float>(x1 + t0 * dx), ay = static_cast<float>(y1 + t0 * dy);
    const float bx = static_cast<float>(x1 + t1 * dx), by = static_cast<float>(y1 + t1 * dy);
    // An end that was not cut keeps its exact value, so neighbouring segments still meet in the
    // same point. Both cut points are computed before either end is changed.
    if (t0 > 0) {
        x1 = ax;
        y1 = ay;
    }
    if (t1 < 1) {
        x2 = bx;
        y2 = by;
    }
    return true;
}

// --- the device ------------------------------------------------------------------------------------------------

PlotDevice::PlotDevice(PlotContext& context) : c_(context), writer_(MakePlotWriter(*this)) {}
PlotDevice::~PlotDevice() = default;

void PlotDevice::setSimulationPicture(drawing::DrawSurface* s) { writer_->setSimulationPicture(s); }

void PlotDevice::setPrinterPage(drawing::DrawSurface* s) { writer_->setPrinterPage(s); }
bool PlotDevice::startPrinter(platform::Printer& printer, float lengthCm, float widthCm)
{
    return writer_->startPrinter(printer, lengthCm, widthCm);
}
double PlotDevice::printScale() const { return writer_->printScale(); }
bool PlotDevice::endPrinter() { return writer_->endPrinter(); }

void PlotDevice::startFile(const drawing::AttributeTable& table, const std::vector<std::string>& dxfDef)
{
    writer_->startFile(table, dxfDef);
}

void PlotDevice::expectTextStyles(const std::function<std::array<std::string, 16>()>& styles)
{
    writer_->expectTextStyles(styles);
}

bool PlotDevice::endFile(platform::FileBeingWritten& file) { return writer_->endFile(file); }

bool PlotDevice::fileStartKept() const { return writer_->fileStartKept(); }

std::size_t PlotDevice::fileTextRoom(std::size_t locatedItems, std::size_t otherItems) const
{
    const PlotWriter::TextRoom r = writer_->textRoom();
    return r.start + locatedItems * r.located + otherItems * r.other;
}

float PlotDevice::markUnitDivisor() const { return writer_->markUnitDivisor(); }

bool PlotDevice::kernelText(const drawing::ShxTextRequest& t) { return writer_->kernelText(t); }

void PlotDevice::RefreshPlotSimulation() { writer_->refresh(); }

void PlotDevice::reserveOutput(std::size_t bytes) { writer_->reserveText(bytes); }

void PlotDevice::sendOutputTo(std::function<bool(std::string_view)> sink)
{
    // A writer without file text has nothing to send; the sink is then dropped, and flushOutput
    // reports success.
    if (ZoneText* t = writer_->fileText()) t->sendTo(std::move(sink));
}

bool PlotDevice::flushOutput()
{
    ZoneText* t = writer_->fileText();
    return !t || t->flush();
}

ZoneText& PlotDevice::hpgl()
{
    // Other writers get a scratch text instead, emptied at each call, so what is put there goes
    // nowhere. It is kept per thread, so two plots in different threads do not share it.
    static thread_local ZoneText unused;
    if (auto* w = dynamic_cast<HpglWriter*>(writer_.get())) return w->out();
    unused = ZoneText{};
    return unused;
}

const std::string& PlotDevice::dxfEntities() const
{
    // Static, because the caller receives a reference that must outlive this call.
    static const std::string none;
    if (const auto* w = dynamic_cast<const DxfWriter*>(writer_.get())) return w->entities();
    return none;
}

const std::array<std::string, 16>& PlotDevice::dxfStyles() const
{
    static const std::array<std::string, 16> none{};
    if (const auto* w = dynamic_cast<const DxfWriter*>(writer_.get())) return w->styles();
    return none;
}

std::vector<PointBlock> PlotDevice::prpBlocks() const
{
    if (const auto* w = dynamic_cast<const SimulationWriter*>(writer_.get())) return w->blocks();
    // Other outputs give one default block, not an empty list.
    return {PointBlock{}};
}

bool PlotDevice::hpglPensMapped() const
{
    const auto* w = dynamic_cast<const HpglWriter*>(writer_.get());
    return w && w->pensMapped();
}

// --- primitives ----------------------------------------------------------------------------------------------

void PlotDevice::PlotPolyline(float width, const std::vector<PointD>& points, int32_t pen, int16_t lineType)
{
    if (points.empty()) return;
    // The writer is told the number of points beforehand and is always told the end, even if
    // clipping removes every segment. A single point only sets the start and sends no vertex.
    writer_->startPolyline(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        ClipPolyline(width, points[i].x, points[i].y, i == 0 ? 0 : 1, lineType, pen);
    writer_->endPolyline();
}

void PlotDevice::ClipPolyline(float width, float x, float y, int penState, int16_t lineType, int32_t pen)
{
    // Pen state 0 only remembers the point. Nothing goes out until a second point makes a segment,
    // because a lone point cannot be clipped.
    if (penState == 0) {
        start_ = {x, y};
        return;
    }
    float x1 = start_.x, y1 = start_.y, x2 = x, y2 = y;
    // The unclipped end becomes the next start, before clipping moves x2 and y2; otherwise the
    // following segment would begin at the window's edge.
    start_ = {x, y};
    if (c_.PlotFrameMode != 1 && !ClipSegment(x1, y1, x2, y2)) return;
    // Rotation comes after clipping, since the window is given in unrotated device coordinates.
    RotatePlotPoint(x1, y1, x1, y1);
    RotatePlotPoint(x2, y2, x2, y2);
    // DevicePolyline takes pen and line type by reference and may change them, so it gets copies;
    // the second vertex then sees what the first one left.
    int32_t p = pen;
    int16_t lt = lineType;
    DevicePolyline(width, 0, p, lt, x1, y1);
    DevicePolyline(width, 1, p, lt, x2, y2);
}

void PlotDevice::DevicePolyline(float width, int penState, int32_t& pen, int16_t& lineType, float x, float y)
{
    // The pen number is brought into range for the caller too: 0 or less becomes 1, and anything
    // above 255 becomes 250, not 255. The vertex is noted with the corrected number.
    if (pen < 1) pen = 1;
    if (pen > 255) pen = 250;
    const int16_t down = static_cast<int16_t>(penState == 0 ? 0 : 1);
    note(DeviceVertex{down, x, y, pen, lineType, width});
    writer_->vertex(down, pen, lineType, width, x, y);
}

bool PlotDevice::DxfCircle(float cx, float cy, float radius, float width, int32_t pen, int16_t lineType, bool filled)
{
    // False means that the writer has not taken the circle; PlotCircle then draws it as a
    // polyline.
    return writer_->circle(cx, cy, radius, width, pen, lineType, filled);
}

void PlotDevice::DxfEndPolyline() { writer_->endOpenPolyline(); }

int16_t PlotDevice::MapHpglLineType(int16_t lineType)
{
    // Several line types share the result 0, so two different types can need the same plotter
    // command.
    switch (lineType) {
    case 2: return 2;
    case 3: return 1;
    case 4: return 5;
    case 5: return 6;
    default: return 0;
    }
}

void PlotDevice::SetPenAndLineType(int16_t lineType, int32_t pen, float width) { writer_->commandPen(lineType, pen, width); }

void PlotDevice::WriteHpgl(const std::string& s) { writer_->write(s); }

void PlotDevice::ItemSeparator(bool endOfPass)
{
    // Resets label origin, line type and text direction and lifts the pen, so that nothing carries
    // over to the next item; at the end of a pass the pen is put away as well. PW belongs to
    // HP-GL/2, hence the test of the level.
    WriteHpgl(endOfPass ? "LO;LT;DI;PU;SP0;" : "LO;LT;DI;PU;");
    if (c_.HpglLevel >= 2) WriteHpgl("PW;");
}

void PlotDevice::DxfText(const PlotTextRequest& t) { writer_->text(t); }

void PlotDevice::PrinterText(float x, float y, std::string_view text, float height, float angleDeg)
{
    writer_->placedText(x, y, text, height, angleDeg);
}

// --- the kernel's surface on the device ------------------------------------------------------------------------

void PlotDeviceSurface::lineTo(drawing::PointW p)
{
    polyline({cur_, p});
    cur_ = p;
}

void PlotDeviceSurface::polyline(const std::vector<drawing::PointW>& points)
{
    // Fewer than two points draw nothing and also leave the current position where it was.
    if (points.size() < 2) return;
    std::vector<PointD> dev;
    dev.reserve(points.size());
    for (const drawing::PointW& p : points)
        dev.push_back({d_.WorldToDeviceX(static_cast<float>(p.x)), d_.WorldToDeviceY(static_cast<float>(p.y))});
    const drawing::Pen& p = pen();
    PlotContext& c = d_.context();
    c.PlotPen = p.number;
    const int16_t lt = static_cast<int16_t>(p.lineType);
    // The style is written when it changes, and again after each item (the plot resets the pen then).
    const int16_t hpglType = PlotDevice::MapHpglLineType(lt);
    // The mapped type is compared, not the drawing's own, so a change between two types with the
    // same plotter number writes no command. A current pen of 0 forces the command even if the
    // remembered style is the same.
    if (c.HpglCurrentPen == 0 || p.number != lastPen_ || hpglType != lastType_ || p.widthMm != lastWidth_) {
        d_.SetPenAndLineType(hpglType, p.number, p.widthMm);
        lastPen_ = p.number;
        lastType_ = hpglType;
        lastWidth_ = p.widthMm;
    }
    d_.PlotPolyline(p.widthMm, dev, p.number, lt);
    cur_ = points.back();
}

void PlotDeviceSurface::circle(drawing::PointW centre, double radius, bool filled)
{
    (void)filled;
    std::vector<drawing::PointW> pts;
    // Steps of 5 degrees give 73 points, and the one at 360 degrees closes the circle. The
    // segments go through polyline and so get its pen handling and clipping.
    for (int a = 0; a <= 360; a += 5) {
        const double t = a * 3.14159265358979 / 180.0;
        pts.push_back({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
    }
    polyline(pts);
}

void PlotDeviceSurface::fillPolygon(const std::vector<drawing::PointW>& points)
{
    if (points.size() < 2) return;
    // The first point is added again at the end to close the outline: three corners give four
    // points and three segments. The caller's list is not touched.
    std::vector<drawing::PointW> closed = points;
    closed.push_back(points.front());
    polyline(closed);
}

// A segment of length zero: clipping keeps it when the point is inside the window, and the output
// gets a move and a draw to the same place.
void PlotDeviceSurface::pixel(drawing::PointW p) { polyline({p, p}); }

void PlotDeviceSurface::vectorText(drawing::ShxTextRequest& request)
{
    // A plot's texts widen none of the editor's drawn extents and carry the pass's font.
    if (!request.recordExtents) request.recordExtents = false;
    // The request is changed in place, but a font that the caller has set is kept.
    if (!request.currentFont) request.currentFont = font_;
    // What the output makes of the text: a DXF text entity in place of the strokes, the printer's searchable
    // text under them.
    if (d_.kernelText(request)) drawing::DrawSurface::vectorText(request);
}

void PlotDxfKernelText(PlotDevice& device, const drawing::ShxTextRequest& t)
{
    PlotTextRequest r;
    r.text = t.text;
    // Only the position is converted to device units. Height and width are handed on as they are,
    // unlike in PlotPrinterKernelText, which scales the height itself.
    r.x = device.WorldToDeviceX(t.x);
    r.y = device.WorldToDeviceY(t.y);
    r.height = t.height;
    r.width = t.width;
    r.slant = t.oblique;
    r.angle = t.rotation;
    r.fontSlot = t.fontSlot;
    // The request's own font name comes first, then the pass's font, and the global current font
    // last.
    r.fontName = !t.fontName.empty() ? t.fontName : t.currentFont ? *t.currentFont : drawing::Fonts.currentName;
    // The pen is passed through the context, so it has to be set before DxfText is called.
    device.context().PlotPen = t.pen;
    device.DxfText(r);
}

void PlotPrinterKernelText(PlotDevice& device, const drawing::ShxTextRequest& t)
{
    // The negated comparison also turns away a NaN height.
    if (t.text.empty() || !(t.height > 0)) return;
    const PlotContext& c = device.context();
    float x = 0, y = 0;
    device.RotatePlotPoint(device.WorldToDeviceX(t.x), device.WorldToDeviceY(t.y), x, y);
    // What the plot window clips away is not on the page: its text is left out with it.
    const WorldRect& w = c.PlotWindow;
    if (x < std::min(w.xmin, w.xmax) || x > std::max(w.xmin, w.xmax) || y < std::min(w.ymin, w.ymax) ||
        y > std::max(w.ymin, w.ymax))
        return;
    // The height is scaled to device units and the plot's rotation is added to the text's own: 30
    // degrees on a plot turned by 90 gives 120.
    device.PrinterText(x, y, t.text, t.height * c.PlotScale, t.rotation + c.PlotRotation);
}

// --- the detail drawings' surface on the device -------------------------------------------------------------------

std::vector<PointD> PlotDetailSurface::toDevice(const std::vector<drawing::PointW>& points) const
{
    std::vector<PointD> out;
    out.reserve(points.size());
    for (const drawing::PointW& p : points)
        out.push_back({d_.WorldToDeviceX(static_cast<float>(p.x)), d_.WorldToDeviceY(static_cast<float>(p.y))});
    return out;
}

void PlotDetailSurface::lineTo(drawing::PointW p)
{
    polyline({cur_, p});
    cur_ = p;
}

void PlotDetailSurface::polyline(const std::vector<drawing::PointW>& points)
{
    // A single point is accepted here: it draws nothing but moves the current position. Unlike
    // PlotDeviceSurface, this surface sends no pen command with a line; that is left to
    // commandPen.
    if (points.empty()) return;
    const drawing::Pen& p = pen();
    d_.PlotPolyline(p.widthMm, toDevice(points), p.number, static_cast<int16_t>(p.lineType));
    cur_ = points.back();
}

void PlotDetailSurface::fillPolygon(const std::vector<drawing::PointW>& points)
{
    if (points.size() < 2) return;
    std::vector<drawing::PointW> closed = points;
    closed.push_back(points.front());
    polyline(closed);
}

void PlotDetailSurface::tick(drawing::PointW at, drawing::Tick kind)
{
    // Offsets in units of u (device units), as the plotter's marks have always been drawn.
    std::vector<std::pair<float, float>> offsets;
    // Horizontal and vertical ticks use the smaller base 1.7. The offsets are added after the
    // mapping to device units, so the plot scale does not change the size of a tick.
    float base = 2.1f;
    switch (kind) {
    case drawing::Tick::Slash: offsets = {{7, 10}, {-7, -10}}; break;
    case drawing::Tick::Vee: offsets = {{-8, -8}, {0, 0}, {8, -8}}; break;
    case drawing::Tick::Backslash: offsets = {{-7, 10}, {7, -10}}; break;
    case drawing::Tick::Vertical:
        base = 1.7f;
        offsets = {{0, 7}, {0, -7}};
        break;
    case drawing::Tick::Horizontal:
        base = 1.7f;
        offsets = {{20, 0}, {-20, 0}};
        break;
    }
    // With base 2.1, size factor 1 and no divisor, u is 2.1, and a slash runs from (X + 14.7, Y +
    // 21) to (X - 14.7, Y - 21).
    const float u = MarkUnit(d_, base, tickSizeFactor());
    const float X = d_.WorldToDeviceX(static_cast<float>(at.x)), Y = d_.WorldToDeviceY(static_cast<float>(at.y));
    std::vector<PointD> pts;
    for (auto [dx, dy] : offsets) pts.push_back({X + dx * u, Y + dy * u});
    // The mark takes pen and line type from the context, as setPlotterState or setPlotterPen left
    // them, and not from the surface's pen.
    PlotMarkPolyline(d_, pts, 0.254f);
}

void PlotDetailSurface::markCircle(drawing::PointW centre, double radius, bool filled)
{
    const drawing::Pen& p = pen();
    PlotContext& c = d_.context();
    // PlotCircle reads the pen from the context, so it is set there first. The line type is not
    // set here: the circle takes the one already in the context.
    c.PlotPen = p.number;
    PlotCircle(d_, d_.WorldToDeviceX(static_cast<float>(centre.x)), d_.WorldToDeviceY(static_cast<float>(centre.y)),
               static_cast<float>(radius) * c.PlotScale, p.widthMm, filled ? 1 : 0);
}

void PlotDetailSurface::breakLine(const std::vector<drawing::PointW>& points)
{
    // Solid in the plotter's plain line type.
    const drawing::Pen& p = pen();
    // The current position stays as it was, unlike after polyline.
    d_.PlotPolyline(p.widthMm, toDevice(points), p.number, 0);
}

void PlotDetailSurface::vectorText(drawing::ShxTextRequest& request)
{
    PlotContext& c = d_.context();
    // The flag is 1 only while the kernel draws this text and then gets its former value back, so
    // later texts are not affected. The pen in the context, however, stays that of this text.
    const int keep = c.PlotTextPreAligned;
    c.PlotTextPreAligned = 1;
    c.PlotPen = request.pen;
    kernel_.vectorText(request);
    c.PlotTextPreAligned = keep;
}

void PlotDetailSurface::setAttributeRow(int16_t row) { d_.context().PlotAttributeRow = row; }

void PlotDetailSurface::setPlotterState(int32_t pen, int16_t lineType, int16_t row)
{
    PlotContext& c = d_.context();
    c.PlotPen = pen;
    c.PlotLineType = lineType;
    // A row of 0 or less means that the current row is kept; setAttributeRow, in contrast, takes
    // any value.
    if (row > 0) c.PlotAttributeRow = row;
}

void PlotDetailSurface::setPlotterPen(int32_t pen) { d_.context().PlotPen = pen; }

void PlotDetailSurface::commandPen(int16_t plotterLineType, int32_t pen, float width)
{
    d_.SetPenAndLineType(plotterLineType, pen, width);
}

} // namespace plot
