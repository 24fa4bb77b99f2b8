#include "plot/PlotDevice.h"

#include "drawing/fonts/VectorText.h"
#include "drawing/Pens.h"
#include "platform/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

namespace plt {

std::string PrintNumber(double value, bool doublePrecision)
{
    const int digits = doublePrecision ? 15 : 7;
    if (!doublePrecision) value = static_cast<float>(value);
    if (!std::isfinite(value)) value = 0;
    const double a = std::fabs(value);
    if (a == 0) return " 0 ";
    char out[48];
    std::size_t n = 0;
    out[n++] = value < 0 ? '-' : ' ';
    // Whole numbers below 10^digits: their digits as they are.
    if (a < 1e7 && a == std::floor(a)) {
        char tmp[24];
        long long v = static_cast<long long>(a);
        int k = 0;
        while (v > 0) {
            tmp[k++] = static_cast<char>('0' + v % 10);
            v /= 10;
        }
        while (k > 0) out[n++] = tmp[--k];
        out[n++] = ' ';
        return std::string(out, n);
    }
    char ds[24];
    int nd = 0, exp = 0;
    if (!doublePrecision && rt::SevenDigits(a, ds, exp)) {
        nd = 7;
        // plotted coordinates: the common case, done without the general conversion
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
    if (exp >= -3 && exp < digits) {
        n += rt::WriteFixedDigits(out + n, ds, nd, exp, false);
    } else {
        out[n++] = ds[0];
        if (nd > 1) {
            out[n++] = '.';
            for (int i = 1; i < nd; ++i) out[n++] = ds[i];
        }
        n += static_cast<std::size_t>(std::snprintf(out + n, sizeof out - n, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp)));
    }
    out[n++] = ' ';
    return std::string(out, n);
}

void ZoneText::put(std::string_view s)
{
    text_ += s;
    const auto nl = s.rfind('\n');
    column_ = nl == std::string::npos ? column_ + s.size() : s.size() - nl - 1;
}

void ZoneText::zone()
{
    const std::size_t next = (column_ / 14 + 1) * 14;
    put(std::string(next - column_, ' '));
}

// --- .PRP blocks ---------------------------------------------------------------------------------------------

namespace {

template <typename T> void PutLE(std::string& s, std::size_t at, T v)
{
    std::memcpy(&s[at], &v, sizeof v);
}
template <typename T> T GetLE(const std::string& s, std::size_t at)
{
    T v{};
    if (at + sizeof v <= s.size()) std::memcpy(&v, &s[at], sizeof v);
    return v;
}

} // namespace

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
    auto hebrew = [](unsigned char c) { return c >= 224 && c <= 250; };
    auto closes = [](unsigned char c) {
        return c != ' ' && ((c >= 43 && c <= 62) || (c >= 65 && c <= 90) || (c >= 97 && c <= 122) || c == 181 || c == 182);
    };
    auto rewrite = [&](std::size_t a, std::size_t b) {
        std::string run = text.substr(a, b - a + 1);
        for (std::size_t k = 0; k < run.size(); ++k) {
            unsigned char c = static_cast<unsigned char>(run[k]);
            if (hebrew(c)) c = static_cast<unsigned char>(c - 96);
            text[b - k] = static_cast<char>(c);
        }
    };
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
    const auto slash = fontName.find_last_of('\\');
    std::string tail = slash == std::string::npos ? fontName : fontName.substr(slash + 1);
    for (char& ch : tail)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    if (tail == "QEZFONT.SHX" || tail == "QEZFONT") fontName = "QEZFONTW";
}

// --- names -----------------------------------------------------------------------------------------------------

void FillDxfLineTypeNames(PlotContext& c)
{
    const char* names[] = {"", "CONTINUOUS", "DOT", "DASHED", "DASHED", "CENTER", "HIDDEN", "PHANTOM", "", "", ""};
    for (int i = 0; i <= 10; ++i) c.DxfLineTypeNames[i] = names[i];
}

void FillDxfLayerNames(PlotContext& c, const std::array<std::string, 51>& prompts)
{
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
float PlotDevice::WorldToDeviceY(float y) const { return c_.PlotP1.y + y * c_.PlotScale - c_.PlotFrameOffset.y; }
float PlotDevice::WorldToDeviceLength(float length) const { return length * c_.PlotScale; }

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
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - w.xmin, w.xmax - x1, y1 - w.ymin, w.ymax - y1};
    for (int i = 0; i < 4; ++i) {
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

// --- primitives ----------------------------------------------------------------------------------------------

void PlotDevice::PlotPolyline(float width, const std::vector<PointD>& points, int32_t pen, int16_t lineType)
{
    if (points.empty()) return;
    polylineOpen_ = false;
    // Every segment writes two vertices: about 80 bytes each in DXF, 20 in HP-GL.
    if (points.size() > 1000) {
        if (c_.PlotKind == PlotDxf) dxf_.reserveMore(points.size() * 160);
        else if (c_.PlotKind == PlotHpgl || c_.PlotKind == 2) hpgl_.reserveMore(points.size() * 40);
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        ClipPolyline(width, points[i].x, points[i].y, i == 0 ? 0 : 1, lineType, pen);
    if (c_.PlotKind == PlotDxf && polylineOpen_) DxfEndPolyline();
}

void PlotDevice::ClipPolyline(float width, float x, float y, int penState, int16_t lineType, int32_t pen)
{
    if (penState == 0) {
        start_ = {x, y};
        return;
    }
    float x1 = start_.x, y1 = start_.y, x2 = x, y2 = y;
    start_ = {x, y};
    if (c_.PlotFrameMode != 1 && !ClipSegment(x1, y1, x2, y2)) return;
    RotatePlotPoint(x1, y1, x1, y1);
    RotatePlotPoint(x2, y2, x2, y2);
    int32_t p = pen;
    int16_t lt = lineType;
    DevicePolyline(width, 0, p, lt, x1, y1);
    DevicePolyline(width, 1, p, lt, x2, y2);
}

void PlotDevice::recordPrp(const DeviceVertex& v)
{
    PointBlock* b = &prp_.back();
    if (b->count + 1 > 100) {
        prp_.push_back(PointBlock{});
        b = &prp_.back();
    }
    const int i = ++b->count;
    b->penDown[i] = v.penDown;
    b->width[i] = v.width;
    b->pen[i] = v.pen;
    b->lineType[i] = v.lineType;
    b->x[i] = v.x;
    b->y[i] = v.y;
}

std::vector<PointBlock> PlotDevice::prpBlocks() const { return prp_; }

void PlotDevice::DevicePolyline(float width, int penState, int32_t& pen, int16_t& lineType, float x, float y)
{
    if (pen < 1) pen = 1;
    if (pen > 255) pen = 250;
    ++vertices_;
    const DeviceVertex v{static_cast<int16_t>(penState == 0 ? 0 : 1), x, y, pen, lineType, width};
    if (recorder) recorder(v);
    switch (c_.PlotKind) {
    case PlotSimulation: {
        recordPrp(v);
        if (picture_) {
            const float s = c_.PlotScale != 0 ? c_.PlotScale : 1;
            drw::Pen p;
            p.number = pen;
            p.color = PenColors[pen];
            p.widthMm = width;
            p.lineType = lineType;
            picture_->setPen(p);
            if (penState == 0)
                picture_->moveTo({x / s, y / s});
            else
                picture_->lineTo({x / s, y / s});
        }
        break;
    }
    case 2:
    case PlotHpgl: {
        const bool same = x == last_.x && y == last_.y;
        if (penState == 0) {
            if (!polylineOpen_ || !same) {
                polylineOpen_ = true;
                hpgl_.put("PU;PA");
                hpgl_.number(x);
                hpgl_.number(y);
                hpgl_.put("PD;");
            }
        } else {
            hpgl_.put("PA");
            hpgl_.number(x);
            hpgl_.number(y);
        }
        last_ = {x, y};
        break;
    }
    case PlotDxf: {
        static const std::string none;
        const std::string& layer = c_.PlotAttributeRow >= 0 && c_.PlotAttributeRow <= 50
                                       ? c_.DxfLayerNames[static_cast<std::size_t>(c_.PlotAttributeRow)]
                                       : none;
        if (lineType < 1) lineType = 1;
        const std::string& ltName = lineType <= 10 ? c_.DxfLineTypeNames[static_cast<std::size_t>(lineType)] : none;
        const bool same = x == last_.x && y == last_.y;
        if (polylineOpen_ && penState == 0 && !same) DxfEndPolyline();
        // The open polyline already ends at this point: a second vertex there would be a zero-length segment.
        if (polylineOpen_ && same) break;
        if (!polylineOpen_) {
            // Widths in drawing units: mm to cm, then the foot divisor.
            const double w = width / 10.0 / c_.DxfUnitDivisor;
            const std::string wText = PrintNumber(w);
            dxf_.lines({"  0\r\nPOLYLINE\r\n  8\r\n", layer, "\r\n"});
            if (!ltName.empty()) dxf_.lines({"  6\r\n", ltName, "\r\n"});
            dxf_.lines({" 62\r\n", PrintNumber(pen), "\r\n 66\r\n  1\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 40\r\n", wText,
                        "\r\n 41\r\n", wText, "\r\n"});
            polylineOpen_ = true;
            openLayer_ = layer;
        }
        // The vertex is the bulk of a DXF file: its lines up to the X value are the same for the layer and pen,
        // and are composed once.
        if (pen != vertexHeadPen_ || layer != vertexHeadLayer_) {
            vertexHead_ = "  0\r\nVERTEX\r\n  8\r\n" + layer + "\r\n 62\r\n" + PrintNumber(pen) + "\r\n 10\r\n";
            vertexHeadPen_ = pen;
            vertexHeadLayer_ = layer;
        }
        dxf_.lines({vertexHead_, PrintNumber(x / c_.DxfUnitDivisor), "\r\n 20\r\n", PrintNumber(y / c_.DxfUnitDivisor),
                    "\r\n"});
        last_ = {x, y};
        break;
    }
    case PlotPrinter: {
        if (printer_) {
            const float u = c_.DeviceUnitsPerCm != 0 ? c_.DeviceUnitsPerCm : 1;
            drw::Pen p;
            p.number = pen;
            p.color = PenColors[pen];
            p.widthMm = width;
            p.lineType = lineType;
            printer_->setPen(p);
            if (penState == 0)
                printer_->moveTo({x / u, y / u});
            else
                printer_->lineTo({x / u, y / u});
        }
        break;
    }
    default: break;
    }
}

bool PlotDevice::DxfCircle(float cx, float cy, float radius, float width, int32_t pen, int16_t lineType, bool filled)
{
    if (c_.PlotKind != PlotDxf || !(radius > 0)) return false;
    if (c_.PlotFrameMode != 1) {
        const WorldRect& w = c_.PlotWindow;
        if (cx - radius < w.xmin || cx + radius > w.xmax || cy - radius < w.ymin || cy + radius > w.ymax) return false;
    }
    if (polylineOpen_) DxfEndPolyline();
    RotatePlotPoint(cx, cy, cx, cy);
    if (pen < 1) pen = 1;
    if (pen > 255) pen = 250;
    if (lineType < 1) lineType = 1;
    static const std::string none;
    const std::string& layer = c_.PlotAttributeRow >= 0 && c_.PlotAttributeRow <= 50
                                   ? c_.DxfLayerNames[static_cast<std::size_t>(c_.PlotAttributeRow)]
                                   : none;
    const std::string& ltName = lineType <= 10 ? c_.DxfLineTypeNames[static_cast<std::size_t>(lineType)] : none;
    const std::string penText = PrintNumber(pen);
    const float div = c_.DxfUnitDivisor;
    // The ring at the radius in the line's width (mm to cm, then the foot divisor); the disc inside it.
    auto ring = [&](float rho, double w) {
        const std::string wText = PrintNumber(w);
        dxf_.lines({"  0\r\nPOLYLINE\r\n  8\r\n", layer, "\r\n"});
        if (!ltName.empty()) dxf_.lines({"  6\r\n", ltName, "\r\n"});
        dxf_.lines({" 62\r\n", penText, "\r\n 66\r\n  1\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 70\r\n     1\r\n 40\r\n",
                    wText, "\r\n 41\r\n", wText, "\r\n"});
        for (int16_t down = 0; down <= 1; ++down) {
            const float x = down ? cx + rho : cx - rho;
            ++vertices_;
            if (recorder) recorder(DeviceVertex{down, x, cy, pen, lineType, width});
            dxf_.lines({"  0\r\nVERTEX\r\n  8\r\n", layer, "\r\n 62\r\n", penText, "\r\n 10\r\n", PrintNumber(x / div),
                        "\r\n 20\r\n", PrintNumber(cy / div), "\r\n 42\r\n1.0\r\n"});
        }
        dxf_.lines({"  0\r\nSEQEND\r\n  8\r\n", layer, "\r\n"});
    };
    ring(radius, width / 10.0 / div);
    if (filled) ring(radius / 2, radius / div);
    last_ = {-1.7e30f, -1.7e30f};
    return true;
}

void PlotDevice::DxfEndPolyline()
{
    dxf_.lines({"  0\r\nSEQEND\r\n  8\r\n", openLayer_, "\r\n"});
    polylineOpen_ = false;
}

int16_t PlotDevice::MapHpglLineType(int16_t lineType)
{
    switch (lineType) {
    case 2: return 2;
    case 3: return 1;
    case 4: return 5;
    case 5: return 6;
    default: return 0;
    }
}

void PlotDevice::SetPenAndLineType(int16_t lineType, int32_t pen, float width)
{
    if (c_.PlotKind != 2 && c_.PlotKind != PlotHpgl) return;
    const double dx = c_.PlotP2.x - c_.PlotP1.x + 1, dy = c_.PlotP2.y - c_.PlotP1.y + 1;
    double length = 2.0 * 5656.0 / std::sqrt(dx * dx + dy * dy);
    if (lineType >= 4) length *= 4.5;
    if (lineType == 0) {
        hpgl_.put("LT;");
    } else {
        hpgl_.put("LT");
        hpgl_.number(lineType);
        hpgl_.zone();
        hpgl_.number(length);
    }
    if (pen < 1) pen = 1;
    if (pen > 255) pen = 250;
    // A plotter with fewer pens takes the higher numbers in turn on the pens it holds.
    if (c_.HpglPenCount > 0 && pen > c_.HpglPenCount) {
        pen = (pen - 1) % c_.HpglPenCount + 1;
        pensMapped_ = true;
    }
    if (pen != c_.HpglCurrentPen) {
        hpgl_.put("SP");
        hpgl_.number(pen);
    }
    c_.HpglCurrentPen = pen;
    if (c_.HpglLevel >= 2) {
        if (width != 0) {
            hpgl_.put("PW");
            hpgl_.number(width);
        } else {
            hpgl_.put("PW;");
        }
    }
}

void PlotDevice::WriteHpgl(const std::string& s)
{
    if (c_.PlotKind == 2 || c_.PlotKind == PlotHpgl) hpgl_.put(s);
}

void PlotDevice::ItemSeparator(bool endOfPass)
{
    WriteHpgl(endOfPass ? "LO;LT;DI;PU;SP0;" : "LO;LT;DI;PU;");
    if (c_.HpglLevel >= 2) WriteHpgl("PW;");
}

void PlotDevice::DxfText(const PlotTextRequest& t)
{
    if (c_.PlotKind != PlotDxf || t.text.empty()) return;
    std::string style;
    int slot = t.fontSlot;
    if (slot != -1) {
        if (slot < 1) slot = 1;
        if (slot > 15) slot = 15;
    }
    auto upper = [](std::string s) {
        while (!s.empty() && s.front() == ' ') s.erase(s.begin());
        while (!s.empty() && s.back() == ' ') s.pop_back();
        for (char& ch : s)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
        return s;
    };
    style = upper(slot == -1 ? t.fontName : (FontSlots[slot].empty() ? t.fontName : FontSlots[slot]));
    if (style.empty()) return;
    std::string text = t.text;
    if (c_.DxfTextMode == 2) {
        ReverseHebrewRunsDos(text);
    } else if (style != "NASEK1") {
        SelectDxfFontName(style);
        vfont::ReverseHebrewRuns(text);
    } else {
        vfont::ReverseDigitRuns(text);
    }
    // The right-to-left font's texts now hold its own glyph codes (its bar signs among them); the others hold
    // code-page signs that a CAD reader only knows by DXF's codes.
    if (c_.DxfTextMode == 2 || style != "NASEK1") WriteDxfSpecialSigns(text);
    if (slot == -1) {
        // A font named by the text itself: the slot that holds it, among all 15.
        for (int s = 1; s <= 15; ++s) {
            const std::string f = upper(FontSlots[s]);
            if (!f.empty() && (f == style || f == style.substr(0, style.size() - 1))) {
                slot = s;
                break;
            }
        }
        if (slot == -1) {
            for (int s = 15; s >= 1; --s)
                if (styles_[s].empty() || styles_[s] == style) slot = s;
            if (slot == -1) slot = 15;
        }
    }
    if (styles_[slot].empty()) styles_[slot] = style;
    style = styles_[slot];

    float x = t.x, y = t.y;
    if (c_.PlotFrameMode != 1) {
        const WorldRect& w = c_.PlotWindow;
        if (x < w.xmin || x > w.xmax || y < w.ymin || y > w.ymax) return;
    }
    RotatePlotPoint(x, y, x, y);
    if (c_.TitleBlockPresent && c_.PlotTextPreAligned == 0) {
        const WorldRect& b = c_.TitleBlockBox;
        if (x >= b.xmin && x <= b.xmax && y >= b.ymin && y <= b.ymax) return;
    }
    if (polylineOpen_) DxfEndPolyline();
    int32_t pen = c_.PlotPen < 1 ? 1 : (c_.PlotPen > 255 ? 250 : c_.PlotPen);
    const float hD = t.height * c_.PlotScale;
    const float r = t.angle + (c_.PlotFrameMode == 1 ? 0.0f : c_.PlotRotation);
    const std::string layer = (c_.PlotAttributeRow >= 0 && c_.PlotAttributeRow <= 50
                                   ? c_.DxfLayerNames[c_.PlotAttributeRow]
                                   : std::string()) + "_T";
    dxf_.line("  0");
    dxf_.line("TEXT");
    dxf_.line("  8");
    dxf_.line(layer);
    dxf_.line(" 10");
    dxf_.line(PrintNumber(x / c_.DxfUnitDivisor));
    dxf_.line(" 20");
    dxf_.line(PrintNumber(y / c_.DxfUnitDivisor));
    dxf_.line(" 40");
    dxf_.line(PrintNumber(hD / c_.DxfUnitDivisor));
    dxf_.line("  1");
    for (char& ch : text)
        if (ch == '\r' || ch == '\n') ch = ' ';
    dxf_.line(text);
    dxf_.line(" 41");
    dxf_.line(".7");
    if (t.slant != 0) {
        dxf_.line(" 51");
        dxf_.line(PrintNumber(t.slant));
    }
    if (r != 0) {
        dxf_.line(" 50");
        dxf_.line(PrintNumber(r));
    }
    dxf_.line("  7");
    dxf_.line(style);
    dxf_.line(" 62");
    dxf_.line(PrintNumber(pen));
    if (recorder) recorder(DeviceVertex{2, x, y, pen, 0, 0});
}

// --- the kernel's surface on the device ------------------------------------------------------------------------

void PlotDeviceSurface::lineTo(drw::PointW p)
{
    polyline({cur_, p});
    cur_ = p;
}

void PlotDeviceSurface::polyline(const std::vector<drw::PointW>& points)
{
    if (points.size() < 2) return;
    std::vector<PointD> dev;
    dev.reserve(points.size());
    for (const drw::PointW& p : points)
        dev.push_back({d_.WorldToDeviceX(static_cast<float>(p.x)), d_.WorldToDeviceY(static_cast<float>(p.y))});
    const drw::Pen& p = pen();
    PlotContext& c = d_.context();
    c.PlotPen = p.number;
    const int16_t lt = static_cast<int16_t>(p.lineType);
    // The style is written when it changes, and again after each item (the plot resets the pen then).
    const int16_t hpglType = PlotDevice::MapHpglLineType(lt);
    if (c.HpglCurrentPen == 0 || p.number != lastPen_ || hpglType != lastType_ || p.widthMm != lastWidth_) {
        d_.SetPenAndLineType(hpglType, p.number, p.widthMm);
        lastPen_ = p.number;
        lastType_ = hpglType;
        lastWidth_ = p.widthMm;
    }
    d_.PlotPolyline(p.widthMm, dev, p.number, lt);
    cur_ = points.back();
}

void PlotDeviceSurface::circle(drw::PointW centre, double radius, bool filled)
{
    (void)filled;
    std::vector<drw::PointW> pts;
    for (int a = 0; a <= 360; a += 5) {
        const double t = a * 3.14159265358979 / 180.0;
        pts.push_back({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
    }
    polyline(pts);
}

void PlotDeviceSurface::fillPolygon(const std::vector<drw::PointW>& points)
{
    if (points.size() < 2) return;
    std::vector<drw::PointW> closed = points;
    closed.push_back(points.front());
    polyline(closed);
}

void PlotDeviceSurface::pixel(drw::PointW p) { polyline({p, p}); }

} // namespace plt
