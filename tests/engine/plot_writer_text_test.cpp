// The plot files' text, byte for byte: the print-style numbers against the printf-based way they were always
// formed, and the DXF circle and polyline entities against the way they were always composed piece by piece,
// over many random and edge cases. The writers build this text without printf and without a string a number.
#include "plot/DetailPlotPrimitives.h"
#include "plot/PlotDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace plot;

namespace {

// The print-style number the printf way: "%.*E" gives the correctly rounded significant digits and the
// exponent; trailing zeros go, the digits are laid out fixed within 0.001 .. 10^digits and with "E+dd"
// outside, a blank or "-" before and one blank after.
std::string ReferencePrintNumber(double value, bool doublePrecision)
{
    const int digits = doublePrecision ? 15 : 7;
    if (!doublePrecision) value = static_cast<float>(value);
    if (!std::isfinite(value)) value = 0;
    if (value == 0) return " 0 ";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", digits - 1, std::fabs(value));
    std::string ds;
    const char* e = std::strchr(buf, 'E');
    for (const char* p = buf; p < e; ++p)
        if (*p != '.') ds += *p;
    const int exp = std::atoi(e + 1);
    while (ds.size() > 1 && ds.back() == '0') ds.pop_back();
    std::string body;
    if (exp >= -3 && exp < digits) {
        if (exp >= 0) {
            for (std::size_t i = 0; i <= static_cast<std::size_t>(exp); ++i) body += i < ds.size() ? ds[i] : '0';
            if (static_cast<int>(ds.size()) > exp + 1) body += "." + ds.substr(static_cast<std::size_t>(exp + 1));
        } else {
            body = "." + std::string(static_cast<std::size_t>(-exp - 1), '0') + ds;
        }
    } else {
        body = ds.substr(0, 1);
        if (ds.size() > 1) body += "." + ds.substr(1);
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
        body += ex;
    }
    return (value < 0 ? "-" : " ") + body + " ";
}

// The circle entity text as the writer composed it line by line: the closed polyline of two half-circle arcs
// and, filled, the level SOLID strips of the polygon inside it, every corner worked out and printed in turn.
std::string ReferenceCircleText(const PlotContext& c, float cx, float cy, float radius, float width, int32_t pen,
                                int16_t lineType, bool filled)
{
    if (pen < 1) pen = 1;
    if (pen > 255) pen = 250;
    if (lineType < 1) lineType = 1;
    const std::string layer = c.DxfLayerNames[static_cast<std::size_t>(c.PlotAttributeRow)];
    const std::string ltName = lineType <= 10 ? c.DxfLineTypeNames[static_cast<std::size_t>(lineType)] : "";
    const std::string penText = ReferencePrintNumber(pen, false);
    const float div = c.DxfUnitDivisor;
    std::string out;
    const std::string wText = ReferencePrintNumber(width / 10.0 / div, false);
    out += "  0\r\nPOLYLINE\r\n  8\r\n" + layer + "\r\n";
    if (!ltName.empty()) out += "  6\r\n" + ltName + "\r\n";
    out += " 62\r\n" + penText + "\r\n 66\r\n  1\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 70\r\n     1\r\n 40\r\n" + wText +
           "\r\n 41\r\n" + wText + "\r\n";
    for (int down = 0; down <= 1; ++down) {
        const float x = down ? cx + radius : cx - radius;
        out += "  0\r\nVERTEX\r\n  8\r\n" + layer + "\r\n 62\r\n" + penText + "\r\n 10\r\n" +
               ReferencePrintNumber(x / div, false) + "\r\n 20\r\n" + ReferencePrintNumber(cy / div, false) +
               "\r\n 42\r\n1.0\r\n";
    }
    out += "  0\r\nSEQEND\r\n  8\r\n" + layer + "\r\n";
    if (filled) {
        // The polygon of n corners at the angles (2j + 1) pi / n, the fewest of 8, 12, 16 and 24 whose sides come
        // within half the ring's width and 0.05 mm of the circle, in level strips from the top down; a strip's
        // corners in a SOLID's order (left and right of the upper chord, then of the lower one).
        const double pi = 3.14159265358979;
        int n = 24;
        for (int m : {16, 12, 8})
            if (radius * (1 - std::cos(pi / m)) <= width / 20.0 + 0.005) n = m;
        const double x0 = cx / div, y0 = cy / div, rho = radius / div;
        // Chord k from the top: the upper half's angles, the lower half their mirror images.
        auto chord = [&](int k) {
            const int upper = k < n / 4 ? k : n / 2 - 1 - k;
            const double a = pi / 2 - pi / n - 2 * pi * upper / n;
            const double h = k < n / 4 ? std::sin(a) : -std::sin(a);
            return std::array<double, 3>{x0 - rho * std::cos(a), x0 + rho * std::cos(a), y0 + rho * h};
        };
        auto corner = [&](const char* xCode, const char* yCode, const char* zCode, double x, double y) {
            out += std::string(xCode) + ReferencePrintNumber(static_cast<float>(x), false) + "\r\n" + yCode +
                   ReferencePrintNumber(static_cast<float>(y), false) + "\r\n" + zCode + "0.0\r\n";
        };
        for (int k = 0; k + 1 < n / 2; ++k) {
            const auto upper = chord(k), lower = chord(k + 1);
            out += "  0\r\nSOLID\r\n  8\r\n" + layer + "\r\n 62\r\n" + penText + "\r\n";
            corner(" 10\r\n", " 20\r\n", " 30\r\n", upper[0], upper[2]);
            corner(" 11\r\n", " 21\r\n", " 31\r\n", upper[1], upper[2]);
            corner(" 12\r\n", " 22\r\n", " 32\r\n", lower[0], lower[2]);
            corner(" 13\r\n", " 23\r\n", " 33\r\n", lower[1], lower[2]);
        }
    }
    return out;
}

// Equal texts, or where they first differ: a few lines of each from there (a whole file's diff takes long).
::testing::AssertionResult SameText(const std::string& got, const std::string& want)
{
    if (got == want) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    const std::size_t from = at > 40 ? at - 40 : 0;
    return ::testing::AssertionFailure() << "first difference at byte " << at << " of " << got.size() << " (wanted "
                                         << want.size() << ")\n got: [" << got.substr(from, 120) << "]\nwant: ["
                                         << want.substr(from, 120) << "]";
}

PlotContext DxfContext(float divisor, int row)
{
    PlotContext c;
    c.PlotKind = PlotDxf;
    c.PlotScale = 1;
    c.DeviceUnitsPerCm = 1;
    c.DxfUnitDivisor = divisor;
    c.PlotWindow = {-1e6f, -1e6f, 1e6f, 1e6f};
    FillDxfLineTypeNames(c);
    std::array<std::string, 51> names;
    for (int r = 2; r <= 46; ++r) names[static_cast<std::size_t>(r)] = "layer " + std::to_string(r);
    FillDxfLayerNames(c, names);
    c.PlotAttributeRow = row;
    return c;
}

} // namespace

// Every number the plot files print, as printf gave it: random floats of every bit pattern, random doubles over
// the whole range and across the decades the drawings use, exact halves at the last digit, the neighbours of
// each power of ten where the layout changes, whole numbers, signed zeros, the smallest and largest values,
// and what is not a number.
TEST(PlotNumbers, PrintedTextIsPrintfsForEveryKindOfValue)
{
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1,
                                  -1,
                                  9999999,
                                  -9999999,
                                  1e7,
                                  9999999.5,
                                  1234567.5,
                                  2345678.5,
                                  123456.75,
                                  0.5,
                                  0.05,
                                  0.0005,
                                  0.001,
                                  0.00099999,
                                  1e15,
                                  999999999999999.0,
                                  123456789012345.5,
                                  std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::min(),
                                  std::numeric_limits<float>::denorm_min(),
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  1e100,
                                  -1e-100,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    for (int e = -40; e <= 40; ++e) {
        const double p = std::pow(10.0, e);
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300),
                         static_cast<double>(std::nextafter(static_cast<float>(p), 0.0f)),
                         static_cast<double>(std::nextafter(static_cast<float>(p), 1e30f))})
            values.push_back(v);
    }
    std::mt19937_64 rng(20261215);
    for (int i = 0; i < 100000; ++i) {
        const float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        values.push_back(static_cast<double>(f));
        values.push_back(std::bit_cast<double>(rng()));
    }
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> decade(-8, 9);
    for (int i = 0; i < 100000; ++i) {
        const double v = mantissa(rng) * std::pow(10.0, decade(rng));
        values.push_back(i % 2 ? -v : v);
        // Halves at the seventh digit: a whole number of seven digits and a half, scaled by a power of two
        // so the value stays exact in a float.
        const double half = (static_cast<double>(1000000 + static_cast<int>(rng() % 9000000)) + 0.5) *
                            std::ldexp(1.0, static_cast<int>(rng() % 40) - 20);
        values.push_back(half);
        values.push_back(std::round(v));
    }
    for (double v : values)
        for (bool dbl : {false, true}) {
            char buf[PrintNumberRoom];
            const std::string want = ReferencePrintNumber(v, dbl);
            ASSERT_EQ(PrintNumber(v, dbl), want) << v << (dbl ? " double" : " single");
            ASSERT_EQ(std::string(buf, PrintNumberTo(buf, v, dbl)), want) << v;
        }
}

// A circle on the DXF file, ring and disc, comes out as it was always composed: random centres, radii, widths,
// pens, line types and layers, in centimetres and in a foot project's unit.
TEST(PlotDevices, DxfCircleTextIsTheComposedEntities)
{
    std::mt19937 rng(1512);
    std::uniform_real_distribution<float> at(-500, 500), radius(0.001f, 40), width(0, 1.4f);
    std::uniform_int_distribution<int> pen(-3, 300), lineType(-1, 12), row(2, 46);
    for (int i = 0; i < 600; ++i) {
        const float divisor = i % 3 == 0 ? 30.48f : 1.0f;
        PlotContext c = DxfContext(divisor, row(rng));
        PlotDevice d(c);
        const float cx = at(rng), cy = at(rng), r = i % 7 == 0 ? 0.5f * static_cast<float>(i % 5 + 1) : radius(rng);
        const float w = width(rng);
        const int32_t p = pen(rng);
        const auto lt = static_cast<int16_t>(lineType(rng));
        const bool filled = i % 2 == 0;
        ASSERT_TRUE(d.DxfCircle(cx, cy, r, w, p, lt, filled));
        ASSERT_TRUE(SameText(d.dxfEntities(), ReferenceCircleText(c, cx, cy, r, w, p, lt, filled)))
            << "circle " << i << " at " << cx << ", " << cy << " radius " << r;
    }
}

// Polylines on the DXF file: each one a POLYLINE in its layer, line type, pen and width whose VERTEX entities
// carry the layer, the pen and the coordinates in the file's unit, the shared point of two segments written
// once. Layer, line type, pen and width are drawn at random from two or three values each, so that from one
// polyline to the next sometimes one of them changes alone, sometimes several, sometimes none.
TEST(PlotDevices, DxfPolylineTextIsTheComposedEntities)
{
    std::mt19937 rng(77);
    std::uniform_real_distribution<float> at(-300, 300);
    const int rows[] = {9, 12};
    const int32_t pens[] = {1, 7, 300};
    const float widths[] = {0, 0.25f, 0.35f};
    const int16_t types[] = {0, 1, 3};
    for (float divisor : {1.0f, 30.48f}) {
        PlotContext c = DxfContext(divisor, 9);
        PlotDevice d(c);
        std::string want;
        for (int run = 0; run < 300; ++run) {
            const int row = rows[rng() % 2];
            const int32_t pen = pens[rng() % 3];
            const float w = widths[rng() % 3];
            const int16_t lt = types[rng() % 3];
            c.PlotAttributeRow = row;
            std::vector<PointD> pts;
            for (std::size_t k = 0; k < 2 + rng() % 5; ++k) pts.push_back({at(rng), at(rng)});
            d.PlotPolyline(w, pts, pen, lt);
            const std::string layer = c.DxfLayerNames[static_cast<std::size_t>(row)];
            const std::string penText = ReferencePrintNumber(pen > 255 ? 250 : pen, false);
            const std::string wText = ReferencePrintNumber(w / 10.0 / divisor, false);
            const std::string ltName = c.DxfLineTypeNames[static_cast<std::size_t>(lt < 1 ? 1 : lt)];
            want += "  0\r\nPOLYLINE\r\n  8\r\n" + layer + "\r\n";
            if (!ltName.empty()) want += "  6\r\n" + ltName + "\r\n";
            want += " 62\r\n" + penText + "\r\n 66\r\n  1\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 40\r\n" + wText +
                    "\r\n 41\r\n" + wText + "\r\n";
            for (const PointD& p : pts)
                want += "  0\r\nVERTEX\r\n  8\r\n" + layer + "\r\n 62\r\n" + penText + "\r\n 10\r\n" +
                        ReferencePrintNumber(p.x / divisor, false) + "\r\n 20\r\n" +
                        ReferencePrintNumber(p.y / divisor, false) + "\r\n";
            want += "  0\r\nSEQEND\r\n  8\r\n" + layer + "\r\n";
        }
        EXPECT_TRUE(SameText(d.dxfEntities(), want)) << "divisor " << divisor;
    }
}

// Texts on the DXF file: each one a TEXT entity on its row's "_T" layer with its insertion point and height in
// the file's unit, the text with its line breaks made blanks, the slant and angle only when there are any, its
// style and its pen (clamped to the pens a file has), as the entity was always composed line by line.
TEST(PlotDevices, DxfTextEntityIsTheComposedLines)
{
    struct Case {
        std::string text;
        float x, y, height, slant, angle;
        int32_t pen;
        float divisor;
        int row;
    };
    const Case cases[] = {
        {"A", 10, 20, 0.25f, 0, 0, 3, 1, 9},
        {"SECTION 1-1", 123.456f, 7.5f, 0.4f, 15, 90, 0, 1, 2},
        {"two\r\nlines", 0.001f, 399.9f, 1.0f / 3.0f, -10, 270.5f, 300, 30.48f, 46},
        {"8 % 12", 55.125f, 0.5f, 2, 0, -45, 255, 30.48f, 17},
    };
    for (const Case& k : cases) {
        PlotContext c = DxfContext(k.divisor, k.row);
        c.PlotScale = 1;
        c.PlotPen = k.pen;
        PlotDevice d(c);
        PlotTextRequest t;
        t.text = k.text;
        t.x = k.x;
        t.y = k.y;
        t.height = k.height;
        t.slant = k.slant;
        t.angle = k.angle;
        t.fontSlot = -1;
        t.fontName = "romans";
        d.DxfText(t);
        std::string text = k.text;
        for (char& ch : text)
            if (ch == '\r' || ch == '\n') ch = ' ';
        const int32_t pen = k.pen < 1 ? 1 : (k.pen > 255 ? 250 : k.pen);
        std::string want = "  0\r\nTEXT\r\n  8\r\n" + c.DxfLayerNames[static_cast<std::size_t>(k.row)] + "_T\r\n" +
                           " 10\r\n" + ReferencePrintNumber(k.x / k.divisor, false) + "\r\n" + " 20\r\n" +
                           ReferencePrintNumber(k.y / k.divisor, false) + "\r\n" + " 40\r\n" +
                           ReferencePrintNumber(k.height * c.PlotScale / k.divisor, false) + "\r\n" + "  1\r\n" +
                           text + "\r\n 41\r\n.7\r\n";
        if (k.slant != 0) want += " 51\r\n" + ReferencePrintNumber(k.slant, false) + "\r\n";
        if (k.angle != 0) want += " 50\r\n" + ReferencePrintNumber(k.angle, false) + "\r\n";
        want += "  7\r\nROMANS\r\n 62\r\n" + ReferencePrintNumber(pen, false) + "\r\n";
        EXPECT_TRUE(SameText(d.dxfEntities(), want)) << k.text;
    }
}
