// The plot device layer and the plot command: print-style numbers and zones, the HP-GL and DXF polyline
// state machines, clipping and rotation, the page mapping, the framing of each output file, the attribute
// gates and per-item resets, the DXF structure and its mended faults, the simulation's .PRP file.
#include "plot_test_support.h"
#include "support/TestHost.h"

#include "details/LocatedDetailPlot.h"
#include "drawing/GraphicsServices.h"
#include "drawing/Primitives.h"
#include "drawing/fonts/ShapeInterpreter.h"
#include "plot/DetailPlotPrimitives.h"
#include "platform/PainterPrinter.h"
#include "plot/PortSettings.h"
#include "plot/PrinterPageSurface.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include "sheets/CurrentSheet.h"
#include "shell/Prompts.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Settings.h"
#include "sheets/EditorSettings.h"
#include "tests/engine/outside_tools.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <fstream>

#include <QFileInfo>
#include <map>
#include <optional>
#include <random>

using drawing::AttributeTable;

using namespace plot;

namespace {

int Count(const std::string& s, const std::string& what)
{
    int n = 0;
    for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + what.size())) ++n;
    return n;
}

// The DXF file as (group, value) pairs with blanks trimmed.
std::vector<std::pair<std::string, std::string>> DxfPairs(const std::string& text)
{
    std::vector<std::string> lines;
    std::string cur;
    for (char ch : text) {
        if (ch == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else if (ch != '\r') {
            cur += ch;
        }
    }
    auto trim = [](std::string s) {
        while (!s.empty() && s.front() == ' ') s.erase(s.begin());
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) out.emplace_back(trim(lines[i]), trim(lines[i + 1]));
    return out;
}

PlotContext IdentityContext(int kind)
{
    PlotContext c;
    c.PlotKind = kind;
    c.PlotScale = 1;
    c.DeviceUnitsPerCm = 1;
    c.PlotWindow = {0, 0, 10, 10};
    FillDxfLineTypeNames(c);
    std::array<std::string, 51> names;
    for (int r = 2; r <= 46; ++r) names[r] = "row " + std::to_string(r);
    FillDxfLayerNames(c, names);
    c.PlotAttributeRow = 9;
    return c;
}

} // namespace

TEST(PlotNumbers, PrintStyleNumbersAsTable)
{
    struct Case {
        double v;
        bool dbl;
        const char* text;
    };
    const Case cases[] = {
        {0.5, false, " .5 "},         {-0.5, false, "-.5 "},          {0, false, " 0 "},
        {400, false, " 400 "},        {6000.5, false, " 6000.5 "},    {-11480, false, "-11480 "},
        {1234567, false, " 1234567 "}, {12345678, false, " 1.234568E+07 "}, {0.0005, false, " 5E-04 "},
        {0.001, false, " .001 "},     {0.02, true, " .02 "},          {0.35 / 10, false, " .035 "},
        {1.0 / 3.0, false, " .3333333 "}, {1.0 / 3.0, true, " .333333333333333 "}, {1e7, false, " 1E+07 "},
    };
    for (const Case& c : cases) EXPECT_EQ(PrintNumber(c.v, c.dbl), c.text) << c.v;
}

// Every printed float, read back, has printf's seven correctly rounded digits: random values over twenty-four
// decades, and exact halves (rounded to even by printf).
TEST(PlotNumbers, PrintedFloatsCarryPrintfsSevenDigits)
{
    std::mt19937 rng(20261214);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> decade(-12, 12);
    std::vector<float> values;
    for (int i = 0; i < 200000; ++i)
        values.push_back(static_cast<float>(mantissa(rng) * std::pow(10.0, decade(rng))) * (i % 2 ? -1.0f : 1.0f));
    for (float half : {1234567.5f, 2345678.5f, 9999999.5f, 1000000.5f, 123456.75f, 0.5f * 1234567.5f / 1e3f})
        values.push_back(half);
    for (float v : values) {
        const std::string text = PrintNumber(v);
        char want[32], got[32];
        std::snprintf(want, sizeof want, "%.6e", static_cast<double>(v));
        std::snprintf(got, sizeof got, "%.6e", std::strtod(text.c_str(), nullptr));
        ASSERT_STREQ(got, want) << text;
    }
}

TEST(PlotNumbers, ZonesCountFromTheStartOfAFileWithoutLineEnds)
{
    struct Case {
        std::string before;
        std::size_t padTo;
    };
    // "LT" then the number " 2 " ends at column 5: the zone pads to 14; later in the file to 28 or 42.
    const Case cases[] = {{"", 14}, {"PU;PA 1  2 ", 28}, {std::string(23, 'x'), 42}, {"ab\r\n", 14}};
    for (const Case& c : cases) {
        ZoneText z;
        z.put(c.before);
        z.put("LT");
        z.number(2);
        z.zone();
        const std::size_t lineStart = c.before.rfind('\n') == std::string::npos ? 0 : c.before.rfind('\n') + 1;
        EXPECT_EQ(z.text().size() - lineStart, c.padTo) << c.before;
        EXPECT_EQ(z.column(), c.padTo);
    }
}

TEST(PlotDevices, HpglPolylineStartsWithAMoveAndContinuesWithoutOne)
{
    PlotContext c = IdentityContext(PlotHpgl);
    PlotDevice d(c);
    d.PlotPolyline(0, {{1, 1}, {2, 1}, {2, 2}}, 3, 0);
    d.PlotPolyline(0, {{2, 2}, {3, 3}}, 3, 0);   // shares the last end point: still starts with a move
    d.PlotPolyline(0, {{5, 5}}, 3, 0);           // one point: nothing
    d.PlotPolyline(0, {}, 3, 0);
    EXPECT_EQ(d.hpgl().text(), "PU;PA 1  1 PD;PA 2  1 PA 2  2 PU;PA 2  2 PD;PA 3  3 ");
}

namespace {

// The POLYLINE entities of a DXF entity text: closed flag, start width, and each vertex with its bulge.
struct DxfPolyline {
    bool closed = false;
    double width = 0;
    struct Vertex {
        double x = 0, y = 0, bulge = 0;
    };
    std::vector<Vertex> vertices;
};
std::vector<DxfPolyline> DxfPolylines(const std::string& text)
{
    std::vector<DxfPolyline> out;
    std::string entity;
    for (const auto& [group, value] : DxfPairs(text)) {
        if (group == "0") {
            entity = value;
            if (value == "POLYLINE") out.emplace_back();
            if (value == "VERTEX" && !out.empty()) out.back().vertices.emplace_back();
            continue;
        }
        if (out.empty() || (group != "10" && group != "20" && group != "40" && group != "42" && group != "70")) continue;
        DxfPolyline& p = out.back();
        const double v = std::stod(value);
        if (entity == "POLYLINE" && group == "70") p.closed = (static_cast<int>(v) & 1) != 0;
        if (entity == "POLYLINE" && group == "40") p.width = v;
        if (entity == "VERTEX" && group == "10") p.vertices.back().x = v;
        if (entity == "VERTEX" && group == "20") p.vertices.back().y = v;
        if (entity == "VERTEX" && group == "42") p.vertices.back().bulge = v;
    }
    return out;
}

} // namespace

// The SOLID entities of a DXF entity text: their four corners.
std::vector<std::array<std::pair<double, double>, 4>> DxfSolids(const std::string& text)
{
    std::vector<std::array<std::pair<double, double>, 4>> out;
    std::string entity;
    for (const auto& [group, value] : DxfPairs(text)) {
        if (group == "0") {
            entity = value;
            if (value == "SOLID") out.emplace_back();
            continue;
        }
        if (entity != "SOLID" || group.size() != 2 || (group[0] != '1' && group[0] != '2') || group[1] < '0' ||
            group[1] > '3')
            continue;
        auto& corner = out.back()[static_cast<std::size_t>(group[1] - '0')];
        (group[0] == '1' ? corner.first : corner.second) = std::stod(value);
    }
    return out;
}

// A DXF circle inside the window is one closed polyline of two half-circle arcs (bulge 1 from the left end of
// its horizontal diameter to the right one and back); a filled one adds a few filled SOLID strips that cover the
// disc inside the ring, so that every reader shows it filled. Expected ends are worked from the centre, the
// radius, the rotation about the window's centre and the foot divisor.
TEST(PlotDevices, DxfCirclesAreArcPolylinesAndFilledOnesCoverTheirDisc)
{
    struct Case {
        float cx, cy, r, widthMm;
        bool filled;
        float rotation, divisor;
        double ex, ey;   // the centre in the file
    };
    const std::vector<Case> cases = {
        {5, 5, 2, 0.35f, false, 0, 1, 5, 5},
        {4, 6, 0.5f, 0.25f, true, 0, 1, 4, 6},
        {7, 5, 1, 0, true, 90, 1, 5, 7},        // (2, 0) from the window's centre turns to (0, 2)
        {3, 4, 1, 0.5f, false, 0, 2, 1.5, 2},   // coordinates, radius and width in the divisor's unit
        {3, 4, 1, 0.5f, true, 0, 2, 1.5, 2},
        {5, 5, 4, 0, true, 0, 1, 5, 5},         // a large disc in a hairline ring: its polygon close to the circle
    };
    for (const Case& k : cases) {
        PlotContext c = IdentityContext(PlotDxf);
        c.PlotRotation = k.rotation;
        c.DxfUnitDivisor = k.divisor;
        c.PlotPen = 4;
        c.PlotLineType = 1;
        PlotDevice d(c);
        std::vector<DeviceVertex> seen;
        d.recorder = [&](const DeviceVertex& v) { seen.push_back(v); };
        PlotCircle(d, k.cx, k.cy, k.r, k.widthMm, k.filled ? 1 : 0);
        const auto lines = DxfPolylines(d.dxfEntities());
        ASSERT_EQ(lines.size(), 1u) << k.cx;
        const double r = k.r / k.divisor;
        const DxfPolyline& p = lines[0];
        EXPECT_TRUE(p.closed);
        EXPECT_NEAR(p.width, k.widthMm / 10.0 / k.divisor, 1e-6);
        ASSERT_EQ(p.vertices.size(), 2u);
        EXPECT_NEAR(p.vertices[0].x, k.ex - r, 1e-5);
        EXPECT_NEAR(p.vertices[1].x, k.ex + r, 1e-5);
        for (const auto& v : p.vertices) {
            EXPECT_NEAR(v.y, k.ey, 1e-5);
            EXPECT_EQ(v.bulge, 1.0);
        }
        const auto solids = DxfSolids(d.dxfEntities());
        if (!k.filled) {
            EXPECT_TRUE(solids.empty());
        } else {
            // A handful of strips, none reaching out of the circle, that cover the disc but for a rim no thicker
            // than half the ring's width and 0.05 mm (a disc so large that 24 corners leave more: what they leave,
            // r (1 - cos 7.5 degrees)): points on rings at every 3 degrees, from the centre out to there, each lie
            // inside a strip. A SOLID's corners run 1, 2, 4, 3 round its edge.
            EXPECT_GE(solids.size(), 3u);
            EXPECT_LE(solids.size(), 11u);
            auto inside = [](const std::array<std::pair<double, double>, 4>& q, double x, double y) {
                const std::pair<double, double> ring[4] = {q[0], q[1], q[3], q[2]};
                int side = 0;
                for (int i = 0; i < 4; ++i) {
                    const auto& [ax, ay] = ring[i];
                    const auto& [bx, by] = ring[(i + 1) % 4];
                    const double cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
                    if (std::fabs(cross) < 1e-12) continue;
                    const int s = cross > 0 ? 1 : -1;
                    if (side != 0 && s != side) return false;
                    side = s;
                }
                return true;
            };
            for (const auto& q : solids)
                for (const auto& [x, y] : q) EXPECT_LE(std::hypot(x - k.ex, y - k.ey), r + 1e-5);
            const double gap = std::max((k.widthMm / 20.0 + 0.005) / k.divisor, r * (1 - std::cos(M_PI / 24)));
            for (double f : {0.0, 0.3, 0.7, 0.95, 0.999})
                for (int deg = 0; deg < 360; deg += 3) {
                    const double rr = f * (r - gap), a = deg * M_PI / 180;
                    const double x = k.ex + rr * std::cos(a), y = k.ey + rr * std::sin(a);
                    EXPECT_TRUE(std::any_of(solids.begin(), solids.end(), [&](const auto& q) { return inside(q, x, y); }))
                        << k.cx << ": " << rr << " at " << deg;
                }
        }
        // Each arc polyline reaches a recorder as a move and one stroke.
        ASSERT_EQ(seen.size(), lines.size() * 2);
        EXPECT_EQ(seen[0].penDown, 0);
        EXPECT_EQ(seen[1].penDown, 1);
        EXPECT_EQ(seen[0].pen, 4);
    }

    // A circle across the window's edge keeps its clipped polygon; so does every circle on HP-GL.
    PlotContext c = IdentityContext(PlotDxf);
    PlotDevice d(c);
    PlotCircle(d, 9.5f, 5, 1, 0, 0);
    const auto lines = DxfPolylines(d.dxfEntities());
    ASSERT_FALSE(lines.empty());
    for (const auto& p : lines) {
        EXPECT_FALSE(p.closed);
        for (const auto& v : p.vertices) {
            EXPECT_LE(v.x, 10 + 1e-6);
            EXPECT_EQ(v.bulge, 0);
        }
    }
    PlotContext h = IdentityContext(PlotHpgl);
    PlotDevice hp(h);
    long strokes = 0;
    hp.recorder = [&](const DeviceVertex& v) { strokes += v.penDown; };
    PlotCircle(hp, 5, 5, 1, 0, 1);
    EXPECT_EQ(strokes, 40 + 41);   // the ring's 40 segments and a spoke to each of its 41 points
}

TEST(PlotDevices, DxfPolylineStateMachine)
{
    PlotContext c = IdentityContext(PlotDxf);
    PlotDevice d(c);
    std::vector<DeviceVertex> seen;
    d.recorder = [&](const DeviceVertex& v) { seen.push_back(v); };
    d.PlotPolyline(0.35f, {{1, 1}, {2, 1}, {2, 2}}, 3, 2);
    const std::string one = d.dxfEntities();
    EXPECT_EQ(Count(one, "POLYLINE\r\n"), 1);
    // A move to the last vertex continues the polyline without writing that vertex again.
    EXPECT_EQ(Count(one, "VERTEX\r\n"), 3);
    EXPECT_NE(one.find(" 10\r\n 1 \r\n 20\r\n 1 \r\n  0\r\nVERTEX\r\n  8\r\nROW_9\r\n 62\r\n 3 \r\n 10\r\n 2 \r\n 20\r\n 1 "),
              std::string::npos);
    EXPECT_EQ(Count(one, "SEQEND\r\n"), 1);
    EXPECT_NE(one.find("  6\r\nDOT\r\n"), std::string::npos);
    // Width 0.35 mm in centimetres, the drawing unit.
    EXPECT_NE(one.find(" 40\r\n .035 \r\n 41\r\n .035 \r\n"), std::string::npos);
    EXPECT_NE(one.find("  8\r\nROW_9\r\n"), std::string::npos);

    // A polyline whose next segment starts elsewhere (same X, new Y) is cut into two POLYLINE entities.
    PlotContext c2 = IdentityContext(PlotDxf);
    PlotDevice d2(c2);
    d2.PlotPolyline(0, {{1, 1}, {1, 20}, {1, 5}}, 3, 1);   // the middle point lies outside: clipped
    EXPECT_EQ(Count(d2.dxfEntities(), "POLYLINE\r\n"), 1);
    PlotDevice d3(c2);
    d3.PlotPolyline(0, {{1, 1}, {1, 2}}, 3, 1);
    d3.ClipPolyline(0, 1, 4, 0, 1, 3);
    d3.ClipPolyline(0, 2, 4, 1, 1, 3);
    d3.DxfEndPolyline();
    EXPECT_EQ(Count(d3.dxfEntities(), "POLYLINE\r\n"), 2);
    EXPECT_EQ(Count(d3.dxfEntities(), "SEQEND\r\n"), 2);

    // Zero-length segments (a dot, a point given twice) add no vertex: every vertex differs from the one before.
    PlotDevice d5(c2);
    d5.PlotPolyline(0, {{4, 4}, {4, 4}}, 3, 1);
    d5.PlotPolyline(0, {{1, 1}, {2, 1}, {2, 1}, {2, 2}, {1, 1}}, 3, 1);
    std::vector<std::vector<std::pair<std::string, std::string>>> polylines;
    std::string x;
    bool inVertex = false;
    for (const auto& [group, value] : DxfPairs(d5.dxfEntities())) {
        if (group == "0") inVertex = value == "VERTEX";
        if (group == "0" && value == "POLYLINE") polylines.emplace_back();
        if (inVertex && group == "10") x = value;
        if (inVertex && group == "20") polylines.back().emplace_back(x, value);
    }
    using V = std::vector<std::pair<std::string, std::string>>;
    ASSERT_EQ(polylines.size(), 2u);
    EXPECT_EQ(polylines[0], (V{{"4", "4"}}));
    EXPECT_EQ(polylines[1], (V{{"1", "1"}, {"2", "1"}, {"2", "2"}, {"1", "1"}}));

    // A single point or nothing: not even a SEQEND.
    PlotDevice d4(c2);
    d4.PlotPolyline(0, {{1, 1}}, 3, 1);
    d4.PlotPolyline(0, {}, 3, 1);
    EXPECT_TRUE(d4.dxfEntities().empty());
}

TEST(PlotDevices, ClippingCases)
{
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        bool kept;
        float ex1, ey1, ex2, ey2;
    };
    const Case cases[] = {
        {"inside", 1, 1, 9, 9, true, 1, 1, 9, 9},
        {"on the edge", 0, 0, 10, 0, true, 0, 0, 10, 0},
        {"both left", -5, 1, -1, 9, false, 0, 0, 0, 0},
        {"both above", 1, 11, 9, 12, false, 0, 0, 0, 0},
        {"inside to outside", 5, 5, 15, 5, true, 5, 5, 10, 5},
        {"outside to inside", 5, -5, 5, 5, true, 5, 0, 5, 5},
        {"across", -5, 5, 15, 5, true, 0, 5, 10, 5},
        {"out through a corner", 5, 5, 15, 15, true, 5, 5, 10, 10},
        {"in through a corner", -5, -5, 5, 5, true, 0, 0, 5, 5},
        {"corner to corner across", -2, -2, 12, 12, true, 0, 0, 10, 10},
        {"misses the corner", 9, 12, 12, 9, false, 0, 0, 0, 0},
        {"touches the corner", 8, 12, 12, 8, true, 10, 10, 10, 10},
    };
    PlotContext c = IdentityContext(PlotSimulation);
    PlotDevice d(c);
    for (const Case& k : cases) {
        float x1 = k.x1, y1 = k.y1, x2 = k.x2, y2 = k.y2;
        const bool kept = d.ClipSegment(x1, y1, x2, y2);
        ASSERT_EQ(kept, k.kept) << k.what;
        if (!kept) continue;
        EXPECT_NEAR(x1, k.ex1, 1e-4) << k.what;
        EXPECT_NEAR(y1, k.ey1, 1e-4) << k.what;
        EXPECT_NEAR(x2, k.ex2, 1e-4) << k.what;
        EXPECT_NEAR(y2, k.ey2, 1e-4) << k.what;
    }
}

TEST(PlotDevices, ClippingComesBeforeRotationAboutTheWindowCentreAndTheFrameIsOnlyTurned)
{
    PlotContext c = IdentityContext(PlotSimulation);
    c.PlotWindow = {0, 0, 100, 50};
    c.PlotRotation = 90;
    PlotDevice d(c);
    std::vector<DeviceVertex> v;
    d.recorder = [&](const DeviceVertex& x) { v.push_back(x); };
    // From (50, 25) out to (150, 25): cut at x = 100, then (100, 25) turned by 90 degrees about (50, 25).
    d.PlotPolyline(0, {{50, 25}, {150, 25}}, 1, 0);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[0].x, 50, 1e-3);
    EXPECT_NEAR(v[0].y, 25, 1e-3);
    EXPECT_NEAR(v[1].x, 50, 1e-3);
    EXPECT_NEAR(v[1].y, 75, 1e-3);
    // The frame is not cut: (150, 25) turns to (50, 125).
    v.clear();
    c.PlotFrameMode = 1;
    d.PlotPolyline(0, {{50, 25}, {150, 25}}, 1, 0);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[1].x, 50, 1e-3);
    EXPECT_NEAR(v[1].y, 125, 1e-3);
}

TEST(PlotDevices, PensAreClampedAndLineTypesMapToHpglPatterns)
{
    PlotContext c = IdentityContext(PlotHpgl);
    PlotDevice d(c);
    std::vector<int32_t> pens;
    d.recorder = [&](const DeviceVertex& v) { pens.push_back(v.pen); };
    d.PlotPolyline(0, {{1, 1}, {2, 2}}, 0, 0);
    d.PlotPolyline(0, {{1, 1}, {2, 2}}, 300, 0);
    EXPECT_EQ(pens, (std::vector<int32_t>{1, 1, 250, 250}));
    const std::map<int16_t, int16_t> map = {{1, 0}, {2, 2}, {3, 1}, {4, 5}, {5, 6}, {6, 0}, {0, 0}};
    for (auto [in, out] : map) EXPECT_EQ(PlotDevice::MapHpglLineType(in), out) << in;
    // Pattern length 2 * 5656 / diagonal of P1P2 (+1 each way); x 4.5 from type 4 on; the pen only when changed.
    c.PlotP1 = {400, 400};
    c.PlotP2 = {11480, 8000};
    c.HpglLevel = 2;
    c.HpglCurrentPen = 0;
    PlotDevice d2(c);
    d2.SetPenAndLineType(2, 7, 0.35f);
    d2.SetPenAndLineType(5, 7, 0);
    const double len = 2 * 5656 / std::sqrt(11081.0 * 11081.0 + 7601.0 * 7601.0);
    const std::string expected = "LT 2 " + std::string(9, ' ') + PrintNumber(len) + "SP 7 PW .35 " + "LT 5 ";
    ASSERT_GE(d2.hpgl().text().size(), expected.size());
    EXPECT_EQ(d2.hpgl().text().substr(0, expected.size()), expected);
    EXPECT_NE(d2.hpgl().text().find(PrintNumber(len * 4.5) + "PW;"), std::string::npos);
    EXPECT_EQ(Count(d2.hpgl().text(), "SP"), 1);
}

TEST(PlotDevices, PensAboveWhatALevelOnePlotterHoldsAreTakenInTurnOnItsPens)
{
    // The plotter's pens by its settings: the 7475 holds six, the other level-1 models eight; HP-GL/2 any.
    struct Model {
        int level;
        std::string model;
        int pens;
    };
    for (const Model& m : {Model{1, "7475", 6}, Model{1, "7550", 8}, Model{1, " draftpro dxl ", 8}, Model{1, "", 8},
                           Model{2, "HP DesignJet 750C", 0}}) {
        shell::PlotterConfig cfg;
        cfg.setDefaults();
        ChoosePlotterModel(cfg, m.level, m.model);
        EXPECT_EQ(PlotterPenCount(cfg), m.pens) << m.model;
    }
    struct Case {
        int penCount;
        std::vector<int32_t> pens;
        std::string selected;   // the SP commands written
        bool mapped;
    };
    const Case cases[] = {
        {8, {3, 8}, "SP 3 SP 8 ", false},
        {8, {9, 12, 16, 17, 300}, "SP 1 SP 4 SP 8 SP 1 SP 2 ", true},   // 300 is first clamped to 250
        {6, {7, 6}, "SP 1 SP 6 ", true},
        {0, {9, 255}, "SP 9 SP 255 ", false},
    };
    for (const Case& k : cases) {
        PlotContext c = IdentityContext(PlotHpgl);
        c.HpglLevel = k.penCount == 0 ? 2 : 1;
        c.HpglPenCount = k.penCount;
        PlotDevice d(c);
        for (int32_t pen : k.pens) d.SetPenAndLineType(0, pen, 0);
        std::string selected;
        const std::string& t = d.hpgl().text();
        for (std::size_t p = t.find("SP"); p != std::string::npos; p = t.find("SP", p + 2)) {
            const std::size_t end = t.find_first_not_of(" 0123456789", p + 2);
            selected += t.substr(p, end - p);
        }
        EXPECT_EQ(selected, k.selected) << k.penCount;
        EXPECT_EQ(d.hpglPensMapped(), k.mapped) << k.penCount;
    }
}

TEST(PlotDxfText, SignsAreWrittenAsDxfControlCodes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"3\xb5" "12", "3%%c12"},          // the bar sign of high-yield steel
        {"2\xb6" "8 @20", "2%%c8 @20"},    // the other bar sign
        {"45\xb0", "45%%d"},
        {"\xb1" "0.5", "%%p0.5"},
        {"50%", "50%"},                     // a lone percent sign reads as itself
        {"a%%c", "a%%%%%%c"},               // a text's own "%%" is not taken for a code
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        std::string t = in;
        WriteDxfSpecialSigns(t);
        EXPECT_EQ(t, out) << in;
    }
    // On the device: both text modes; the right-to-left font keeps its own glyph codes for the signs.
    for (auto& f : drawing::Fonts.slotNames) f.clear();
    drawing::Fonts.slotNames[1] = "QEZFONT";
    drawing::Fonts.slotNames[2] = "NASEK1";
    struct Text {
        int mode, slot;
        std::string written;
    };
    // (The right-to-left font draws its bar sign 181 as its glyph "@".)
    for (const Text& k : {Text{1, 1, "3%%c12"}, Text{2, 1, "3%%c12"}, Text{1, 2, ""}}) {
        PlotContext ctx = IdentityContext(PlotDxf);
        ctx.DxfTextMode = k.mode;
        PlotDevice d(ctx);
        PlotTextRequest t;
        t.text = "3\xb5" "12";
        t.x = t.y = 1;
        t.height = 0.3f;
        t.fontSlot = static_cast<int16_t>(k.slot);
        d.DxfText(t);
        const std::string& e = d.dxfEntities();
        if (k.written.empty()) {
            EXPECT_EQ(e.find("%%"), std::string::npos) << e;
            EXPECT_NE(e.find('@'), std::string::npos) << e;
        } else {
            EXPECT_NE(e.find("  1\r\n" + k.written + "\r\n"), std::string::npos) << k.mode << "\n" << e;
        }
    }
}

TEST(PlotDevices, SameCallsOnTheScreenAndOnTheDeviceGiveTheSameGeometry)
{
    // The kernel's primitives on a recording picture and on the plot device with an identity mapping.
    drawing::RecordingSurface screen;
    PlotContext c = IdentityContext(PlotSimulation);
    c.PlotWindow = {-1000, -1000, 1000, 1000};
    PlotDevice device(c);
    std::vector<DeviceVertex> v;
    device.recorder = [&](const DeviceVertex& x) { v.push_back(x); };
    PlotDeviceSurface plot(device);
    const std::vector<drawing::PointW> pts = {{1, 2}, {4, 2}, {4, 6}, {1, 2}};
    for (drawing::DrawSurface* s : {static_cast<drawing::DrawSurface*>(&screen), static_cast<drawing::DrawSurface*>(&plot)}) {
        int32_t pen = 4;
        drawing::DrawPolylineW(drawing::EditorPictureContext(s), pts, 0, pen, 1, 0.5f);
    }
    const auto calls = screen.drawCalls();
    ASSERT_EQ(calls.size(), 1u);
    const auto drawn = calls[0].points;
    // Each segment reaches the device as a move to its start and a draw to its end.
    ASSERT_EQ(v.size(), 2 * (pts.size() - 1));
    for (std::size_t i = 0; i + 1 < drawn.size(); ++i) {
        EXPECT_FLOAT_EQ(v[2 * i].x, drawn[i].x);
        EXPECT_FLOAT_EQ(v[2 * i].y, drawn[i].y);
        EXPECT_FLOAT_EQ(v[2 * i + 1].x, drawn[i + 1].x);
        EXPECT_FLOAT_EQ(v[2 * i + 1].y, drawn[i + 1].y);
        EXPECT_EQ(v[2 * i].pen, 4);
        EXPECT_FLOAT_EQ(v[2 * i].width, 0.5f);
    }
}

TEST(PlotDevices, LayerNamesAreValidAndUnique)
{
    PlotContext c;
    std::array<std::string, 51> p;
    p[2] = "Sheet frame";
    p[3] = "sheet frame";
    p[4] = "  Title  blocks\xe9 ";
    p[5] = "";
    FillDxfLayerNames(c, p);
    EXPECT_EQ(c.DxfLayerNames[2], "SHEET_FRAME");
    EXPECT_EQ(c.DxfLayerNames[3], "SHEET_FRAME_3");
    EXPECT_EQ(c.DxfLayerNames[4], "TITLE_BLOCKS");
    EXPECT_EQ(c.DxfLayerNames[5], "ROW5");
    std::set<std::string> all;
    for (int r = 2; r <= 46; ++r) {
        EXPECT_TRUE(all.insert(c.DxfLayerNames[r]).second) << r;
        for (char ch : c.DxfLayerNames[r]) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_') << r;
    }
}

TEST(PlotDevices, NoteTextInAFontOfAHighSlotFindsItsStyle)
{
    for (auto& f : drawing::Fonts.slotNames) f.clear();
    drawing::Fonts.slotNames[1] = "QEZFONT";
    drawing::Fonts.slotNames[9] = "ROMANS";
    PlotContext c = IdentityContext(PlotDxf);
    PlotDevice d(c);
    PlotTextRequest t;
    t.text = "NOTE";
    t.x = 1;
    t.y = 1;
    t.height = 0.4f;
    t.fontSlot = -1;
    t.fontName = "romans";
    d.DxfText(t);
    EXPECT_EQ(d.dxfStyles()[9], "ROMANS");
    EXPECT_NE(d.dxfEntities().find("  7\r\nROMANS\r\n"), std::string::npos);
    // Slots are clamped to 1..15.
    t.fontSlot = 17;
    t.fontName.clear();
    drawing::Fonts.slotNames[15] = "ISO";
    d.DxfText(t);
    EXPECT_EQ(d.dxfStyles()[15], "ISO");
}

TEST(PlotDevices, DxfTextsOfTheTitleBlockAreKeptOthersInItsBoxAreLeftOut)
{
    for (auto& f : drawing::Fonts.slotNames) f.clear();
    drawing::Fonts.slotNames[1] = "QEZFONT";
    PlotContext c = IdentityContext(PlotDxf);
    c.TitleBlockPresent = true;
    c.TitleBlockBox = {5, 0, 10, 3};
    PlotDevice d(c);
    PlotTextRequest t;
    t.text = "INSIDE";
    t.x = 6;
    t.y = 1;
    t.height = 0.3f;
    t.fontSlot = 1;
    d.DxfText(t);   // another item's text on the title block: left out
    EXPECT_EQ(Count(d.dxfEntities(), "TEXT\r\n"), 0);
    c.PlotTextPreAligned = 1;   // the title block's own text
    d.DxfText(t);
    c.PlotTextPreAligned = 0;
    t.x = 1;
    d.DxfText(t);
    EXPECT_EQ(Count(d.dxfEntities(), "TEXT\r\n"), 2);
}

// --- the command ----------------------------------------------------------------------------------------------

TEST_F(PlotTest, PageMappingOfAnA4SheetAndTheSimulationHeader)
{
    MakeSheet({Polyline({{2, 3}, {10, 3}})}, {9});
    ScriptedPlotUi ui;
    ui.picks = {1};
    int kind = PlotSimulation;
    std::vector<DeviceVertex> v;
    const PlotResult r = PlotSheet(sheets::InputMode::Draw, kind, ui);
    ASSERT_TRUE(r.plotted) << (ui.messages.empty() ? "" : ui.messages[0]);
    const std::string prp = ReadAll(state::Project.Path + "/Sheet1.PRP");
    ASSERT_EQ(prp.size() % PointBlockLength, 0u);
    ASSERT_EQ(prp.size() / PointBlockLength, 2u);
    const PointBlock head = DecodePointBlock(prp.substr(0, PointBlockLength));
    EXPECT_EQ(head.count, 3);
    EXPECT_FLOAT_EQ(head.x[1], 1);
    EXPECT_FLOAT_EQ(head.y[1], 400);
    EXPECT_FLOAT_EQ(head.x[2], 0);
    EXPECT_FLOAT_EQ(head.x[3], 11880);
    EXPECT_FLOAT_EQ(head.y[3], 8400);
    // The sheet point (2, 3) lands at (800, 1200), (10, 3) at (4000, 1200).
    const PointBlock b = DecodePointBlock(prp.substr(PointBlockLength));
    ASSERT_EQ(b.count, 2);
    EXPECT_FLOAT_EQ(b.x[1], 800);
    EXPECT_FLOAT_EQ(b.y[1], 1200);
    EXPECT_EQ(b.penDown[1], 0);
    EXPECT_FLOAT_EQ(b.x[2], 4000);
    EXPECT_EQ(b.penDown[2], 1);
    EXPECT_EQ(b.pen[2], 3);
    EXPECT_FLOAT_EQ(b.width[2], 0.35f);
}

TEST_F(PlotTest, SimulationReplayGivesThePlottedVerticesOverSeveralBlocks)
{
    std::vector<drawing::PointW> pts;
    for (int i = 0; i < 70; ++i) pts.push_back({2 + i * 0.3, static_cast<double>(2 + (i % 2))});
    MakeSheet({Polyline(pts), Polyline({{3, 3}, {4, 4}}, 6)}, {9});
    ScriptedPlotUi ui;
    ui.picks = {1};
    drawing::RecordingSurface picture;
    ui.picture = &picture;
    int kind = PlotSimulation;
    ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
    const std::string prp = ReadAll(state::Project.Path + "/Sheet1.PRP");
    std::vector<DeviceVertex> replay;
    for (std::size_t at = PointBlockLength; at < prp.size(); at += PointBlockLength) {
        const PointBlock b = DecodePointBlock(prp.substr(at, PointBlockLength));
        for (int i = 1; i <= b.count; ++i) replay.push_back({b.penDown[i], b.x[i], b.y[i], b.pen[i], b.lineType[i], b.width[i]});
    }
    // 69 + 1 segments, each a move and a draw: 140 vertices over two blocks (100 + 40).
    ASSERT_EQ(replay.size(), 140u);
    EXPECT_EQ(prp.size() / PointBlockLength, 3u);
    for (int i = 0; i < 69; ++i) {
        EXPECT_FLOAT_EQ(replay[2 * i].x, static_cast<float>(pts[i].x * 400)) << i;
        EXPECT_FLOAT_EQ(replay[2 * i + 1].x, static_cast<float>(pts[i + 1].x * 400)) << i;
    }
    EXPECT_EQ(replay.back().pen, 6);
    // The picture got the same strokes, in sheet centimetres.
    int lines = 0;
    for (const auto& call : picture.drawCalls())
        if (call.op == drawing::RecordingSurface::Op::LineTo) ++lines;
    EXPECT_EQ(lines, 70);
}

TEST_F(PlotTest, HpglFramingAtLevelsOneAndTwo)
{
    MakeSheet({Polyline({{2, 3}, {10, 3}})}, {2, 9});
    for (int level : {1, 2}) {
        shell::PlotterConfig cfg;
        cfg.setDefaults();
        int16_t ok = 0;
        shell::ReadPlotterConfig(state::Program.GeneralDirName, cfg, ok);
        ASSERT_EQ(ok, 1);
        cfg.PageTableA[12][1] = static_cast<float>(level);
        ASSERT_TRUE(WritePlotterConfig(state::Program.Path + "/GENERAL", cfg));
        ScriptedPlotUi ui;
        ui.picks = {1, 5};   // the sheet, then "file only"
        ui.texts = {"L" + std::to_string(level) + ".PLT"};
        int kind = 2;        // a request for device 2 plots HP-GL
        ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
        EXPECT_EQ(kind, PlotHpgl);
        EXPECT_TRUE(ui.sent.empty());
        const std::string f = ReadAll(state::Project.Path + "/L" + std::to_string(level) + ".PLT");
        if (level == 1) {
            EXPECT_EQ(f.rfind("IN;PU;LT;DI;SI;SM;LO;LO;LT;DI;PU;", 0), 0u);
            EXPECT_EQ(Count(f, "\r\n"), 0);
            const std::string end = "LO;LT;DI;PU;SP0;LO;LT;DI;PU;SP0;NR;";
            ASSERT_GE(f.size(), end.size());
            EXPECT_EQ(f.substr(f.size() - end.size()), end);
        } else {
            EXPECT_EQ(f.rfind("\x1b" "E\x1b%0BBP;IN;RO0;PU;LT;DI;SI;SM;LO;PW;NP 256 CR 0,255,0,255,0,255;\r\n"
                              "PC 0, 255, 255, 255;\r\nPC 1,",
                              0),
                      0u);
            EXPECT_EQ(Count(f, "\r\n"), 2);
            EXPECT_EQ(Count(f, "PC "), 256);
            const std::string end = "LO;LT;DI;PU;SP0;PW;LO;LT;DI;PU;SP0;PW;RO0;PG;\x1b" "E";
            ASSERT_GE(f.size(), end.size());
            EXPECT_EQ(f.substr(f.size() - end.size()), end);
        }
        // Frame (from (1,1) cm) and the item, both mapped at 400 units a centimetre.
        EXPECT_NE(f.find("PU;PA 400  400 PD;PA 11480  400 "), std::string::npos);
        EXPECT_NE(f.find("PU;PA 800  1200 PD;PA 4000  1200 "), std::string::npos);
    }
}

TEST_F(PlotTest, AttributeGatesPerItemKindAndResetsPerItem)
{
    // A text hook that strokes something and a symbol "N" of one line, so every kind leaves vertices on the
    // device. The texts come with the pass's surface to stroke on.
    drawing::Hooks().drawShxText = [](drawing::ShxTextRequest& t) {
        ASSERT_NE(t.surface, nullptr);
        drawing::DrawContext on;
        on.surface = t.surface;
        int32_t pen = t.pen;
        drawing::DrawPolylineW(on, {{t.x, t.y}, {t.x + 1, t.y}}, 0, pen, 0, t.strokeWidth);
    };
    WriteLineSymbol("N");
    auto Kind = [](sheets::records::SheetItemRecord it, int16_t kind) {
        it.kind = kind;
        return it;
    };
    sheets::records::SheetItemRecord base = Polyline({{5, 5}, {6, 6}});
    base.x[6] = 5;
    base.y[6] = 5;
    base.name1 = "N";
    base.x[7] = 1;
    base.value[1] = 0.3f;
    base.value[2] = 0.3f;
    const std::vector<sheets::records::SheetItemRecord> items = {Kind(base, 3),  Kind(base, 4),  Kind(base, 6),  Kind(base, 7),
                                               Kind(base, 16), Kind(base, 18), Kind(base, 17), Kind(base, 12)};
    // The located details (16 and 18 column, 17 footing) are gated by their kind's row and plot their outline in
    // their outline row (39 column, 46 footing), which alone plots nothing: one outline an item, a pen-up move to
    // its first point.
    struct Case {
        int row, outlineRow;
        std::set<int> rowsSeen;
        int outlines;
    };
    const Case cases[] = {{2, 0, {2}, 0},     {9, 0, {9}, 0},       {7, 0, {7}, 0},   {8, 0, {8}, 0},
                          {10, 0, {10}, 0},   {33, 39, {39}, 2},    {40, 46, {46}, 1}, {0, 39, {}, 0},
                          {0, 46, {}, 0}};
    for (const Case& k : cases) {
        MakeSheet(items, k.row ? std::vector<int>{k.row} : std::vector<int>{});
        PlotContext c;
        c.PlotKind = PlotSimulation;
        c.PlotScale = c.DeviceUnitsPerCm = 400;
        c.PlotWindow = {-1e6f, -1e6f, 1e6f, 1e6f};
        PlotDevice d(c);
        std::set<int> rows;
        int outlines = 0;
        d.recorder = [&](const DeviceVertex& v) {
            rows.insert(c.PlotAttributeRow);
            if (c.PlotAttributeRow == k.outlineRow && v.penDown == 0) ++outlines;
        };
        AttributeTable t{};
        if (k.row) t[k.row][1] = 1;
        if (k.outlineRow) t[k.outlineRow][1] = 1;
        PlotSheetItems(d, "Sheet1", t);
        EXPECT_EQ(rows, k.rowsSeen) << "row " << k.row;
        EXPECT_EQ(outlines, k.outlines) << "row " << k.row;
    }

    // HP-GL: every item selects its pen again and ends with the separator.
    MakeSheet({Polyline({{2, 2}, {3, 3}}, 4), Polyline({{4, 4}, {5, 5}}, 4)}, {9});
    PlotContext c;
    c.PlotKind = PlotHpgl;
    c.PlotScale = c.DeviceUnitsPerCm = 400;
    c.PlotWindow = {-1e6f, -1e6f, 1e6f, 1e6f};
    PlotDevice d(c);
    AttributeTable t{};
    t[9][1] = 1;
    PlotSheetItems(d, "Sheet1", t);
    EXPECT_EQ(Count(d.hpgl().text(), "SP 4 "), 2);
    EXPECT_EQ(Count(d.hpgl().text(), "LO;LT;DI;PU;"), 2);
}

// A text item plots what the screen shows of it: its outline (a leader here) and, with the circle flag, the
// circle round it: the box of n characters widened by a tenth of a character, the radius its whole diagonal.
TEST_F(PlotTest, ATextItemPlotsItsLeaderAndItsCircle)
{
    sheets::records::SheetItemRecord text = Text("AB", 4, 5, 1);   // cw 0.3, ch 0.4
    text.pointCount = 2;
    text.x[1] = 2;
    text.y[1] = 2;
    text.x[2] = 4;
    text.y[2] = 5;
    text.lastValue = 1;
    MakeSheet({text}, {7});
    ScriptedPlotUi ui;
    ui.picks = {1, 1};
    int kind = PlotDxf;
    ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
    // Each polyline's vertices, in the order written.
    std::vector<std::vector<std::pair<double, double>>> polylines;
    std::string entity;
    double x = 0;
    for (const auto& [g, v] : DxfPairs(ReadAll(state::Project.Path + "/Sheet1.DXF"))) {
        if (g == "0") {
            entity = v;
            if (v == "POLYLINE") polylines.emplace_back();
        } else if (entity == "VERTEX" && g == "10") {
            x = std::atof(v.c_str());
        } else if (entity == "VERTEX" && g == "20") {
            polylines.back().emplace_back(x, std::atof(v.c_str()));
        }
    }
    ASSERT_EQ(polylines.size(), 2u);   // the leader, then the circle's polygon (the text is a TEXT entity)
    EXPECT_EQ(polylines[0], (std::vector<std::pair<double, double>>{{2, 2}, {4, 5}}));
    // Box (4, 5) to (4.6, 5.4), widened by 0.03 and 0.04: (3.97, 4.96) to (4.63, 5.44); centre (4.3, 5.2), radius
    // the diagonal sqrt(0.66^2 + 0.48^2) = 0.81609.
    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
    for (const auto& [px, py] : polylines[1]) {
        xmin = std::min(xmin, px), xmax = std::max(xmax, px), ymin = std::min(ymin, py), ymax = std::max(ymax, py);
        EXPECT_NEAR(std::hypot(px - 4.3, py - 5.2), 0.81609, 2e-3);
    }
    EXPECT_GT(polylines[1].size(), 16u);
    EXPECT_NEAR((xmin + xmax) / 2, 4.3, 2e-3);
    EXPECT_NEAR((ymin + ymax) / 2, 5.2, 2e-3);
}

TEST_F(PlotTest, DxfFileIsOneValidStructureWithLayersStylesAndTexts)
{
    drawing::Hooks().drawShxText = [](drawing::ShxTextRequest&) { FAIL() << "DXF texts are not stroked"; };
    MakeSheet({Polyline({{2, 3}, {10, 3}}, 3, 0.35f, 3), Text("ABC", 4, 5, 1), Text("DEF", 6, 5, 9)}, {2, 7, 9}, "Sheet1",
              4);
    ScriptedPlotUi ui;
    ui.picks = {1, 1};   // the sheet, text mode 1
    int kind = PlotDxf;
    ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
    const std::string f = ReadAll(state::Project.Path + "/Sheet1.DXF");
    const auto pairs = DxfPairs(f);
    std::vector<std::string> sections;
    std::string current;
    std::map<std::string, std::map<std::string, int>> layerCounts;   // section -> entity kinds
    int tables = 0, styles = 0, layers = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& [g, v] = pairs[i];
        if (g == "0" && v == "SECTION") {
            ASSERT_TRUE(current.empty()) << "a section inside a section";
            current = pairs[i + 1].second;
            sections.push_back(current);
        } else if (g == "0" && v == "ENDSEC") {
            ASSERT_FALSE(current.empty()) << "ENDSEC without a section";
            current.clear();
        } else if (g == "0" && v == "TABLE") {
            ++tables;
            EXPECT_EQ(current, "TABLES");
        } else if (g == "0" && v == "STYLE") {
            ++styles;
            EXPECT_EQ(current, "TABLES");
        } else if (g == "0" && v == "LAYER") {
            ++layers;
        } else if (g == "0") {
            layerCounts[current][v]++;
        }
    }
    EXPECT_EQ(sections, (std::vector<std::string>{"HEADER", "TABLES", "ENTITIES"}));
    EXPECT_EQ(pairs.back(), std::make_pair(std::string("0"), std::string("EOF")));
    EXPECT_EQ(tables, 3);   // line types, layers, styles
    EXPECT_EQ(styles, 2);   // QEZFONT and ROMANS
    EXPECT_EQ(layers, 6);   // rows 2, 7, 9: a line layer and a text layer each
    EXPECT_EQ(layerCounts["ENTITIES"]["TEXT"], 2);
    EXPECT_EQ(layerCounts["ENTITIES"]["POLYLINE"], 2);   // frame and item
    EXPECT_NE(f.find("  6\r\nDASHED\r\n"), std::string::npos);   // line type 3
    EXPECT_NE(f.find(" 40\r\n .035 \r\n"), std::string::npos);
    // Layer colours: columns 2 and 6 (4), a 0 gives colour 1 (row 2 of this set has pen 4 too).
    EXPECT_EQ(Count(f, " 62\r\n 4 \r\n  6\r\nCONTINUOUS"), 6);
    // The text at sheet (4, 5) cm, with height 0.4 cm.
    EXPECT_NE(f.find(" 10\r\n 4 \r\n 20\r\n 5 \r\n 40\r\n .4 \r\n  1\r\nABC\r\n"), std::string::npos);
}

TEST_F(PlotTest, DxfInAFootProjectDividesByCentimetresOfAFoot)
{
    state::Project.UnitSystem = 2;
    MakeSheet({Polyline({{15.24f, 3}, {10, 3}}, 3, 0.35f)}, {9});
    ScriptedPlotUi ui;
    ui.picks = {1, 1};
    int kind = PlotDxf;
    ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
    const std::string f = ReadAll(state::Project.Path + "/Sheet1.DXF");
    const std::size_t at = f.find("VERTEX");
    ASSERT_NE(at, std::string::npos);
    const std::size_t x = f.find(" 10\r\n", at);
    ASSERT_NE(x, std::string::npos);
    EXPECT_NEAR(std::stod(f.substr(x + 5, 12)), 0.5, 1e-6) << "15.24 cm is half a foot";
    EXPECT_NE(f.find(PrintNumber(0.035 / 30.48)), std::string::npos);
    // $EXTMIN = P1 / 30.48 = (1, 1) cm / 30.48.
    EXPECT_NE(f.find("$EXTMIN\r\n 10\r\n" + PrintNumber(1 / 30.48)), std::string::npos);
    state::Project.UnitSystem = 1;
}

TEST_F(PlotTest, WithoutDxfDefTheFileStaysValid)
{
    platform::RemoveFile(state::Program.Path + "/DRIVERS/DXF.DEF");
    MakeSheet({Polyline({{2, 3}, {10, 3}})}, {9});
    ScriptedPlotUi ui;
    ui.picks = {1, 1};
    int kind = PlotDxf;
    ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
    const auto pairs = DxfPairs(ReadAll(state::Project.Path + "/Sheet1.DXF"));
    int open = 0;
    for (const auto& [g, v] : pairs) {
        if (g == "0" && v == "SECTION") ++open;
        if (g == "0" && v == "ENDSEC") {
            --open;
            ASSERT_GE(open, 0) << "ENDSEC without a section";
        }
    }
    EXPECT_EQ(open, 0);
}

TEST_F(PlotTest, RefusalsAndConfirmations)
{
    // Every kind switched off: a message and no file.
    MakeSheet({Polyline({{2, 3}, {10, 3}})}, {});
    ScriptedPlotUi off;
    off.picks = {1, 0};   // the sheet; after the message the list comes back: Escape
    int kind = PlotHpgl;
    EXPECT_FALSE(PlotSheet(sheets::InputMode::Draw, kind, off).plotted);
    ASSERT_FALSE(off.messages.empty());
    EXPECT_NE(off.messages[0].find("switched off"), std::string::npos);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(state::Project.Path + "/Sheet1.PLT")));

    // An existing file of the typed name is kept when the user does not agree to replace it.
    MakeSheet({Polyline({{2, 3}, {10, 3}})}, {9});
    {
        QFile f(QString::fromStdString(state::Project.Path + "/keep.PLT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("precious");
    }
    ScriptedPlotUi no;
    no.picks = {1, 5};
    no.texts = {"keep.PLT"};
    no.confirmAnswer = false;
    kind = PlotHpgl;
    EXPECT_FALSE(PlotSheet(sheets::InputMode::Draw, kind, no).plotted);
    EXPECT_EQ(no.confirms.size(), 1u);
    EXPECT_EQ(ReadAll(state::Project.Path + "/keep.PLT"), "precious");
    ScriptedPlotUi yes;
    yes.picks = {1, 3};   // LPT1:
    yes.texts = {"keep.PLT"};
    kind = PlotHpgl;
    EXPECT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, yes).plotted);
    EXPECT_NE(ReadAll(state::Project.Path + "/keep.PLT"), "precious");
    ASSERT_EQ(yes.sent.size(), 1u);
    EXPECT_EQ(yes.sent[0], state::Project.Path + "/keep.PLT|LPT1:");

    // A sheet without an attribute set: a message that says so, and the plot ends (the list does not come back).
    WriteSheet({Polyline({{2, 3}, {10, 3}})}, "NoSet");
    ScriptedPlotUi noSet;
    noSet.picks = {1, 1};   // NoSet sorts first; a list shown again would take it again
    kind = PlotSimulation;
    EXPECT_FALSE(PlotSheet(sheets::InputMode::Draw, kind, noSet).plotted);
    ASSERT_EQ(noSet.messages.size(), 1u);
    EXPECT_NE(noSet.messages[0].find("no drawing attributes"), std::string::npos) << noSet.messages[0];
    EXPECT_EQ(noSet.captions.size(), 1u);
}

// A new sheet with no items but its frame switched on plots the frame; with the frame off the message says there is
// nothing to plot (not that the attributes are missing).
TEST_F(PlotTest, ASheetWithoutItemsPlotsItsFrameOrSaysItHoldsNothing)
{
    MakeSheet({}, {2});
    ScriptedPlotUi framed;
    framed.picks = {1, 5};   // the sheet, then "file only"
    framed.texts = {"Frame.PLT"};
    int kind = PlotHpgl;
    ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, framed).plotted) << (framed.messages.empty() ? "" : framed.messages[0]);
    EXPECT_TRUE(framed.messages.empty());
    const std::string hpgl = ReadAll(state::Project.Path + "/Frame.PLT");
    EXPECT_NE(hpgl.find("PD"), std::string::npos) << hpgl;

    MakeSheet({}, {3, 9});   // items' rows on, the frame's off, and no item
    ScriptedPlotUi empty;
    empty.picks = {1, 0};
    kind = PlotHpgl;
    EXPECT_FALSE(PlotSheet(sheets::InputMode::Draw, kind, empty).plotted);
    ASSERT_EQ(empty.messages.size(), 1u);
    EXPECT_NE(empty.messages[0].find("nothing to plot"), std::string::npos) << empty.messages[0];
}

TEST_F(PlotTest, DeleteModeRemovesOneOrAllFilesOfTheDevice)
{
    for (const char* f : {"a.PLT", "b.PLT", "c.DXF"}) {
        QFile q(QString::fromStdString(state::Project.Path + "/" + f));
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    }
    ScriptedPlotUi ui;
    ui.picks = {3, 0};   // entry 3 = b (entry 1 is "all files")
    int kind = PlotHpgl;
    PlotSheet(sheets::InputMode::Delete, kind, ui);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(state::Project.Path + "/a.PLT")));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(state::Project.Path + "/b.PLT")));
    ScriptedPlotUi all;
    all.picks = {1};
    PlotSheet(sheets::InputMode::Delete, kind, all);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(state::Project.Path + "/a.PLT")));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(state::Project.Path + "/c.DXF")));
    // The printer has no files: nothing is asked.
    ScriptedPlotUi printer;
    kind = PlotPrinter;
    PlotSheet(sheets::InputMode::Delete, kind, printer);
    EXPECT_TRUE(printer.captions.empty());
}

// A project that cannot be written (a CD, a read-only share) plots to a file elsewhere and prints: the sheet, its
// index entry and its drawing attributes are only read. Before, opening them to read failed on "Permission denied".
TEST_F(PlotTest, AReadOnlyProjectPlotsToAFileElsewhereAndPrints)
{
    MakeSheet({Polyline({{2, 3}, {10, 3}})}, {2, 9});
    testsupport::ReadOnlyFolder readOnly(state::Project.Path);
    ScriptedPlotUi file;
    file.picks = {1, 5};   // the sheet, then "file only"
    file.texts = {state::Program.Path + "/RO.PLT"};
    int kind = PlotHpgl;
    ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, file).plotted) << (file.messages.empty() ? "" : file.messages[0]);
    EXPECT_NE(ReadAll(state::Program.Path + "/RO.PLT").find("PU;PA 800  1200 PD;PA 4000  1200 "), std::string::npos);
    platform::RecordingPrinter paper(200000, 200000);   // a page the sheet fits on
    ScriptedPlotUi printer;
    printer.printer = &paper;
    printer.picks = {1};
    kind = PlotPrinter;
    ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, printer).plotted) << (printer.messages.empty() ? "" : printer.messages[0]);
    EXPECT_EQ(paper.documentsEnded(), 1);
    EXPECT_TRUE(printer.messages.empty());
}

// The printer's writer holds the printout's framing: it starts the document with the page turned as the sheet lies,
// draws the page and ends the document; a printer that fails at the end is told, not reported as printed.
TEST_F(PlotTest, ThePrinterWriterStartsAndEndsItsDocumentAndTellsAFailedEnd)
{
    MakeSheet({Polyline({{2, 3}, {10, 3}})}, {9});
    struct FailingAtTheEnd : platform::RecordingPrinter {
        FailingAtTheEnd() : platform::RecordingPrinter(200000, 200000) {}
        void deviceEndDocument() override { throw platform::RuntimeError(platform::ErrPrinter, "printer"); }
    };
    // Pages the sheet fits on, so nothing is said of a reduced print.
    platform::RecordingPrinter good(200000, 200000);
    FailingAtTheEnd bad;
    struct Case {
        const char* what;
        platform::RecordingPrinter* printer;
        bool printed;
    };
    for (const Case& c : {Case{"a printer", &good, true}, Case{"a printer failing at the end", &bad, false}}) {
        SCOPED_TRACE(c.what);
        ScriptedPlotUi ui;
        ui.printer = c.printer;
        ui.picks = {1};
        int kind = PlotPrinter;
        const PlotResult r = PlotSheet(sheets::InputMode::Draw, kind, ui);
        EXPECT_EQ(r.plotted, c.printed);
        sheets::SheetEntry entry;
        ASSERT_TRUE(sheets::ReadSheetEntry("Sheet1", entry));
        EXPECT_EQ(c.printer->orientation(), entry.size.length > entry.size.width ? 2 : 1);
        bool lines = false;
        for (const platform::PrintedItem& i : c.printer->items()) lines = lines || i.kind == platform::PrintedItem::Kind::Line;
        EXPECT_TRUE(lines);
        if (c.printed) {
            EXPECT_EQ(good.documentsEnded(), 1);
            EXPECT_TRUE(ui.messages.empty());
        } else {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(platform::RTrim(ui.messages[0]), platform::RTrim(shell::PromptLine("GRPPLTR", 533)));
            EXPECT_FALSE(ui.messages[0].empty());
        }
    }
    // No printer chosen (none installed, or cancelled): nothing is printed and nothing is said.
    ScriptedPlotUi none;
    none.picks = {1};
    int kind = PlotPrinter;
    EXPECT_FALSE(PlotSheet(sheets::InputMode::Draw, kind, none).plotted);
    EXPECT_TRUE(none.messages.empty());
}

TEST_F(PlotTest, SimulationViewerReplaysTheFileInItsWindow)
{
    MakeSheet({Polyline({{2, 3}, {10, 3}, {10, 8}}, 5)}, {9});
    ScriptedPlotUi ui;
    ui.picks = {1};
    int kind = PlotSimulation;
    ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
    const std::string prp = ReadAll(state::Project.Path + "/Sheet1.PRP");
    drawing::WorldRect w;
    ASSERT_TRUE(SimulationWindow(prp, w));
    // The page 11880 x 8400 with 1 % on every side.
    EXPECT_FLOAT_EQ(w.xmin, -118.8f);
    EXPECT_FLOAT_EQ(w.ymin, -84);
    EXPECT_FLOAT_EQ(w.xmax, 11998.8f);
    EXPECT_FLOAT_EQ(w.ymax, 8484);
    drawing::RecordingSurface replay;
    EXPECT_EQ(ReplaySimulation(prp, replay), 4);
    std::vector<drawing::PointW> lineEnds;
    for (const auto& c : replay.drawCalls())
        if (c.op == drawing::RecordingSurface::Op::LineTo) {
            lineEnds.push_back(c.points[0]);
            EXPECT_EQ(c.pen.number, 5);
        }
    ASSERT_EQ(lineEnds.size(), 2u);
    EXPECT_FLOAT_EQ(lineEnds[0].x, 4000);
    EXPECT_FLOAT_EQ(lineEnds[1].y, 3200);
    // A header alone, or a short file, has nothing to show.
    EXPECT_FALSE(SimulationWindow(prp.substr(0, PointBlockLength), w));
    EXPECT_FALSE(SimulationWindow("", w));
    EXPECT_EQ(ReplaySimulation(prp.substr(0, PointBlockLength + 10), replay), 0);

    // The viewer: the file list, the replay on the picture, the zoom; Escape at the list puts the view back.
    const drawing::ViewWindows before = drawing::SheetView.window;
    struct ViewerUi : ScriptedPlotUi {
        int zooms = 0;
        bool zoomWindow(int16_t& key) override
        {
            ++zooms;
            key = 27;
            return true;
        }
    } viewer;
    drawing::RecordingSurface picture;
    viewer.picture = &picture;
    viewer.picks = {1, 0};
    ZoomPlotSimulation(sheets::InputMode::Draw, viewer);
    EXPECT_EQ(viewer.zooms, 1);
    EXPECT_FALSE(picture.drawCalls().empty());
    EXPECT_EQ(drawing::SheetView.window.view.xmax, before.view.xmax);
    // No simulation file: the message of line 105.
    platform::RemoveFile(state::Project.Path + "/Sheet1.PRP");
    ScriptedPlotUi none;
    ZoomPlotSimulation(sheets::InputMode::Draw, none);
    EXPECT_EQ(none.messages.size(), 1u);
}

TEST_F(PlotTest, PrinterPageIsAPdfWithTheSheetOnIt)
{
    if (!QCoreApplication::instance()) {
        // Printing measures fonts: the offscreen platform serves.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "velqo_engine_tests";
        static char* argv[] = {name, nullptr};
        static QGuiApplication* app = new QGuiApplication(argc, argv);
        (void)app;
    }
    MakeSheet({Polyline({{2, 3}, {25, 3}, {25, 10}, {2, 10}, {2, 3}}, 1, 0.7f)}, {9});
    const std::string pdf = state::Project.Path + "/plot.pdf";
    platform::PdfPrinter printer(pdf, QPageSize(QPageSize::A4), QMarginsF(0, 0, 0, 0));
    printer.setOrientation(2);
    ScriptedPlotUi ui;
    ui.printer = &printer;
    ui.picks = {1};
    int kind = PlotPrinter;
    ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(pdf)));
    const QString prefix = QString::fromStdString(state::Project.Path + "/printed");
    const outside::ToolRun p =
        outside::RunProgram(QStringLiteral("pdftoppm"), {"-png", "-r", "30", "-singlefile", QString::fromStdString(pdf), prefix});
    ASSERT_EQ(p.code, 0) << p.out.toStdString();
    const QImage img(prefix + ".png");
    ASSERT_FALSE(img.isNull());
    // The item's rectangle from (2, 3) to (25, 10) cm with y turned over: its lower edge lies 3 cm above the
    // paper's lower edge (21 cm paper, so 18 cm from the top), at 30 dots per inch; nothing 3 cm from the top.
    const double dpcm = 30 / 2.54;
    const int yLow = static_cast<int>(std::lround((21 - 3) * dpcm)), xMid = static_cast<int>(std::lround(13 * dpcm));
    bool dark = false;
    for (int dy = -2; dy <= 2; ++dy)
        if (qGray(img.pixel(xMid, yLow + dy)) < 160) dark = true;
    EXPECT_TRUE(dark) << "no line at y " << yLow;
    const int yMirror = static_cast<int>(std::lround(3 * dpcm));
    for (int dy = -2; dy <= 2; ++dy) EXPECT_GT(qGray(img.pixel(xMid, yMirror + dy)), 200) << "mirrored";
}

TEST(PortSettings, SerialStringsAndDevicePaths)
{
    struct Case {
        const char* text;
        int baud;
        char parity;
        int data, stop;
        bool flow;
    };
    const Case cases[] = {
        {"9600,N,8,1,RS,CS65535,DS,CD", 9600, 'N', 8, 1, true},
        {"19200,e,7,2", 19200, 'E', 7, 2, true},
        {"4800,N,8,1,RS", 4800, 'N', 8, 1, false},
        {"", 9600, 'N', 8, 1, true},
        {"fast,X,12,3", 9600, 'N', 8, 1, true},
    };
    for (const Case& c : cases) {
        const SerialSettings s = ParseSerialSettings(c.text);
        EXPECT_EQ(s.baud, c.baud) << c.text;
        EXPECT_EQ(s.parity, c.parity) << c.text;
        EXPECT_EQ(s.dataBits, c.data) << c.text;
        EXPECT_EQ(s.stopBits, c.stop) << c.text;
        EXPECT_EQ(s.hardwareFlow, c.flow) << c.text;
    }
    const std::vector<std::string> setting = {"COM2:=/dev/ttyUSB0", "lpt1 = /dev/usb/lp0", "junk"};
    EXPECT_EQ(PortDevicePath("COM1:", setting), "/dev/ttyS0");
    EXPECT_EQ(PortDevicePath("COM2:", setting), "/dev/ttyUSB0");
    EXPECT_EQ(PortDevicePath("LPT1:", setting), "/dev/usb/lp0");
    EXPECT_EQ(PortDevicePath("LPT4:", setting), "/dev/lp3");
    EXPECT_EQ(PortDevicePath("x;rm -rf ~", setting), "");
    EXPECT_EQ(PortDevicePath("COM1:/../../etc", setting), "");
    EXPECT_TRUE(IsSerialPort("com2"));
    EXPECT_FALSE(IsSerialPort("LPT2:"));
}

TEST(PlotDxfText, HebrewRunsAndFontNamesOfTheTwoTextModes)
{
    struct Case {
        std::string in, out;
    };
    const std::string a = "\xe0", b = "\xe1", c = "\xe2";   // three Hebrew letters
    const std::string a2 = "\x80", b2 = "\x81", c2 = "\x82"; // the same letters 96 lower
    const Case cases[] = {
        {a + b + c, c2 + b2 + a2},                          // one word mirrored
        {a + b + " " + c, c2 + " " + b2 + a2},              // the space stays inside the run
        {a + b + "12" + c, b2 + a2 + "12" + c2},            // digits end a run
        {"AB " + a + b, "AB " + b2 + a2},                   // Latin letters are left alone
        {a + "\xb5" + b, a2 + "\xb5" + b2},                 // the bar sign 181 ends a run
        {"", ""},
    };
    for (const Case& k : cases) {
        std::string t = k.in;
        ReverseHebrewRunsDos(t);
        EXPECT_EQ(t, k.out) << k.in;
    }
    for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{
             {"QEZFONT", "QEZFONTW"}, {"qezfont.shx", "QEZFONTW"}, {"C:\\FONTS\\QEZFONT.SHX", "QEZFONTW"},
             {"ROMANS", "ROMANS"}, {"QEZFONT2", "QEZFONT2"}}) {
        std::string f = in;
        SelectDxfFontName(f);
        EXPECT_EQ(f, out) << in;
    }
    // Mode 2 keeps the style name; mode 1 names the program's font QEZFONTW.
    for (auto& f : drawing::Fonts.slotNames) f.clear();
    drawing::Fonts.slotNames[1] = "QEZFONT";
    for (int mode : {1, 2}) {
        PlotContext ctx = IdentityContext(PlotDxf);
        ctx.DxfTextMode = mode;
        PlotDevice d(ctx);
        PlotTextRequest t;
        t.text = a + b;
        t.x = t.y = 1;
        t.height = 0.3f;
        d.DxfText(t);
        EXPECT_EQ(d.dxfStyles()[1], mode == 1 ? "QEZFONTW" : "QEZFONT");
        EXPECT_NE(d.dxfEntities().find("  1\r\n" + (mode == 1 ? b + a : b2 + a2) + "\r\n"), std::string::npos) << mode;
    }
}

TEST(PlotDxfText, HebrewAndArabicFilesDeclareTheirCodePage)
{
    AttributeTable table{};
    for (auto [cp, name] : std::vector<std::pair<int, std::string>>{{1255, "ANSI_1255"}, {1256, "ANSI_1256"}, {0, ""}}) {
        PlotContext c = IdentityContext(PlotDxf);
        c.DxfCodePage = cp;
        const std::string f = DxfFileHead(c, table, {}, {}) + std::string(DxfFileEnd);
        if (cp == 0)
            EXPECT_EQ(f.find("$DWGCODEPAGE"), std::string::npos);
        else
            EXPECT_NE(f.find("$DWGCODEPAGE\r\n  3\r\n" + name + "\r\n"), std::string::npos) << cp;
    }
}

// A DXF file's head goes first, naming the styles its entities are expected to take, and the entities follow it
// once. Whatever was told (nothing, the styles they took, fewer, more, a longer or a shorter name than they took),
// the file is the head of the styles the entities took, then the entities, then the end, byte for byte as the
// whole text composed at once; the head stands as first written only when it was told right. The file never
// needs more room than it takes, or than the head first written and the entities take where that head was
// longer: with that room it is written, with a byte less it is not (the old file kept, nothing left beside it).
TEST(PlotDxfText, AFileHeadWrittenBeforeItsEntitiesIsPutRightWhenTheyTookOtherStyles)
{
    const auto keepSlots = drawing::Fonts.slotNames;
    for (auto& f : drawing::Fonts.slotNames) f.clear();
    drawing::Fonts.slotNames[1] = "QEZFONT";
    drawing::Fonts.slotNames[3] = "romans";
    AttributeTable table{};
    table[9][1] = 1;
    // Enough entities that the body goes to the file in several blocks before the head is put right.
    auto draw = [](PlotDevice& d) {
        for (int i = 0; i < 3000; ++i) {
            PlotTextRequest t;
            t.text = "T" + std::to_string(i);
            t.x = t.y = 1 + static_cast<float>(i % 7);
            t.height = 0.3f;
            t.fontSlot = i % 2 ? 3 : 1;
            d.DxfText(t);
            d.PlotPolyline(0.1f, {{1, 1}, {2, static_cast<float>(1 + i % 5)}, {3, 3}}, 3, 0);
        }
    };
    PlotContext whole = IdentityContext(PlotDxf);
    PlotDevice w(whole);
    draw(w);
    const std::string expected = DxfFileHead(whole, table, {}, w.dxfStyles()) + w.dxfEntities() + std::string(DxfFileEnd);
    using Styles = std::array<std::string, 16>;
    Styles taken{}, fewer{}, more{}, longer{}, shorter{};
    taken[1] = more[1] = longer[1] = shorter[1] = fewer[1] = "QEZFONTW";
    taken[3] = more[3] = "ROMANS";
    more[5] = "EXTRA";
    longer[3] = "ROMANS_AND_MORE";
    shorter[3] = "R";
    ASSERT_EQ(w.dxfStyles(), taken);
    struct Case {
        const char* name;
        std::optional<Styles> told;
    };
    testsupport::TempFolder dir;
    for (const Case& k : std::vector<Case>{{"none told", std::nullopt}, {"as taken", taken}, {"fewer", fewer},
                                           {"more", more}, {"a longer name", longer}, {"a shorter name", shorter}}) {
        SCOPED_TRACE(k.name);
        const std::size_t body = expected.size() - DxfFileHead(whole, table, {}, taken).size() - DxfFileEnd.size();
        const std::size_t first = k.told ? DxfFileHead(whole, table, {}, *k.told).size() : 0;
        const long long room = static_cast<long long>(std::max(expected.size(), first + body));
        for (long long over : {-1LL, 0LL}) {
            dir.write("P.DXF", "old");
            PlotContext c = IdentityContext(PlotDxf);
            PlotDevice d(c);
            bool written = false;
            {
                testsupport::FileSizeLimit limit(room + over);
                written = WritePlotFile(d, dir.file("P.DXF"), table, {}, [&] {
                    if (k.told) d.expectTextStyles([&] { return *k.told; });
                    draw(d);
                });
            }
            EXPECT_EQ(written, over == 0);
            EXPECT_TRUE(dir.read("P.DXF") == (over == 0 ? expected : std::string("old")));
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
            if (written) {
                EXPECT_EQ(d.fileStartKept(), k.told == taken);
            }
        }
    }
    drawing::Fonts.slotNames = keepSlots;
}

TEST_F(PlotTest, FrameCaptionAboveTheFrameWhenItsRowAllowsIt)
{
    std::vector<drawing::ShxTextRequest> texts;
    drawing::Hooks().drawShxText = [&](drawing::ShxTextRequest& t) { texts.push_back(t); };
    MakeSheet({Polyline({{2, 3}, {10, 3}})}, {2});
    state::Settings.CompanyName = "ACME";
    state::Project.FolderName = "P.prj";
    for (bool on : {false, true}) {
        texts.clear();
        PlotContext c;
        c.PlotKind = PlotSimulation;
        c.PlotScale = c.DeviceUnitsPerCm = 400;
        c.PlotWindow = {-1e6f, -1e6f, 1e6f, 1e6f};
        PlotDevice d(c);
        AttributeTable t{};
        t[2][1] = 1;
        t[4][1] = 1;
        t[4][5] = on ? 1 : 0;
        t[4][6] = 6;
        t[4][8] = 0.5f;   // height
        t[4][9] = 0.4f;   // width
        PlotSheetItems(d, "Sheet1", t);
        if (!on) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, " (" + state::Program.Title + ") ACME P.prj");
        EXPECT_FLOAT_EQ(texts[0].x, drawing::SheetView.frame.left);
        EXPECT_FLOAT_EQ(texts[0].y, drawing::SheetView.frame.top);
        EXPECT_FLOAT_EQ(texts[0].height, 0.5f);
        EXPECT_FLOAT_EQ(texts[0].width, 0.4f);
        EXPECT_EQ(texts[0].pen, 6);
    }
    state::Settings.CompanyName.clear();
    state::Project.FolderName.clear();
}

// The default font slot of PROJSET.DAT as a damaged file holds it: kept to the 15 slots when read, so the
// frame's company caption (drawn in that slot unless it is 1) never indexes past the slot table.
TEST_F(PlotTest, AStoredDefaultFontSlotIsKeptToTheFifteenSlots)
{
    std::vector<drawing::ShxTextRequest> texts;
    drawing::Hooks().drawShxText = [&](drawing::ShxTextRequest& t) { texts.push_back(t); };
    MakeSheet({Polyline({{2, 3}, {10, 3}})}, {2});
    state::Settings.CompanyName = "ACME";
    state::Project.FolderName = "P.prj";
    drawing::Fonts.slotNames[15] = "SIMPLEX";
    struct Case {
        const char* stored;
        int slot;
    };
    const std::vector<Case> cases = {{"400", 15}, {"32000", 15}, {"1E+30", 15}, {"-7", 1}, {"0", 1}, {"9", 9}, {"x", 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored);
        std::ofstream(state::Project.Path + "/PROJSET.DAT", std::ios::binary)
            << "2\r\n0.12\r\n0.15\r\n0.2\r\n0.15\r\n0\r\n0\r\n" << k.stored << "\r\n";
        drawing::ReadProjSet();
        sheets::TakeProjSet();
        EXPECT_EQ(drawing::Fonts.defaultSlot, k.slot);
        texts.clear();
        PlotContext c;
        c.PlotKind = PlotSimulation;
        c.PlotScale = c.DeviceUnitsPerCm = 400;
        c.PlotWindow = {-1e6f, -1e6f, 1e6f, 1e6f};
        PlotDevice d(c);
        AttributeTable t{};
        t[2][1] = 1;
        t[4][1] = 1;
        t[4][5] = 1;
        t[4][6] = 6;
        t[4][8] = 0.5f;
        t[4][9] = 0.4f;
        PlotSheetItems(d, "Sheet1", t);
        ASSERT_EQ(texts.size(), k.slot == 1 ? 1u : 2u);
        EXPECT_EQ(texts.back().fontSlot, k.slot);
        EXPECT_EQ(texts.back().fontName, drawing::Fonts.slotNames[std::size_t(k.slot)]);
    }
    drawing::Fonts.defaultSlot = 1;
    state::Settings.CompanyName.clear();
    state::Project.FolderName.clear();
}

TEST_F(PlotTest, AStoppedPlotEndsWhatWasWrittenAsAWholeFileAndSendsNothing)
{
    std::vector<sheets::records::SheetItemRecord> items;
    for (int i = 0; i < 400; ++i) items.push_back(Polyline({{2, 2 + i * 0.04}, {10, 2 + i * 0.04}}));
    MakeSheet(items, {9});
    int asked = 0;
    TestHost host;
    host.onProcessEvents = [&] {
        ++asked;
        drawing::Redraw.stopRequest = 2;   // the stop key
    };
    ScriptedPlotUi ui;
    ui.picks = {1, 1};   // COM1:
    int kind = PlotHpgl;
    PlotSheet(sheets::InputMode::Draw, kind, ui);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(ui.sent.empty());
    const std::string f = ReadAll(state::Project.Path + "/Sheet1.PLT");
    EXPECT_EQ(f.rfind("IN;", 0), 0u);
    EXPECT_EQ(Count(f, "PD;"), 199);   // the items before the stop
    // The pen put away and the page ended, as after a whole plot (level 1).
    const std::string end = "LO;LT;DI;PU;SP0;LO;LT;DI;PU;SP0;NR;";
    ASSERT_GT(f.size(), end.size());
    EXPECT_EQ(f.substr(f.size() - end.size()), end);

    // A stopped DXF plot holds the head, the entities before the stop and the ends of the section and the file.
    asked = 0;
    drawing::Redraw.stopRequest = 0;
    ScriptedPlotUi dxfUi;
    dxfUi.picks = {1, 1};   // the sheet, text mode 1
    kind = PlotDxf;
    PlotSheet(sheets::InputMode::Draw, kind, dxfUi);
    EXPECT_EQ(asked, 1);
    const std::string x = ReadAll(state::Project.Path + "/Sheet1.DXF");
    EXPECT_EQ(x.rfind("  0\r\nSECTION\r\n  2\r\nHEADER\r\n", 0), 0u);
    EXPECT_NE(x.find("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"), std::string::npos);
    EXPECT_EQ(Count(x, "POLYLINE\r\n"), 199);   // the items before the stop, as on HP-GL
    ASSERT_GT(x.size(), DxfFileEnd.size());
    EXPECT_EQ(x.substr(x.size() - DxfFileEnd.size()), DxfFileEnd);
    // The last entity is a whole polyline.
    EXPECT_EQ(x.compare(x.rfind("  0\r\n", x.size() - DxfFileEnd.size() - 1), 13, "  0\r\nSEQEND\r\n"), 0);
    drawing::Redraw.stopRequest = 0;
}

TEST_F(PlotTest, AFileWrittenInPartsHoldsThemInTurnOrIsNotWrittenAtAll)
{
    const std::string path = state::Project.Path + "/parts.DXF";
    ASSERT_TRUE(WriteWholeFile(path, {"head\r\n", std::string(100000, 'e'), "", DxfFileEnd}));
    EXPECT_EQ(ReadAll(path), "head\r\n" + std::string(100000, 'e') + std::string(DxfFileEnd));
    // A folder in the file's place, or a folder that is not there: nothing written, and the folder stays.
    const std::string folder = state::Project.Path + "/taken.DXF";
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(WriteWholeFile(folder, {"head", "entities"}));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(WriteWholeFile(state::Project.Path + "/no such folder/a.DXF", {"head", "entities"}));
    EXPECT_FALSE(std::filesystem::exists(state::Project.Path + "/no such folder"));
}

TEST_F(PlotTest, VectorTextStrokesOnThePlotSurfaceReachTheDevice)
{
    // The vector font strokes a text on the surface the pass hands it, as one path in the text's pen, as the font
    // module does.
    drawing::Hooks().drawShxText = [](drawing::ShxTextRequest& t) {
        ASSERT_NE(t.surface, nullptr);
        drawing::ApplyPen(*t.surface, t.pen, 0, 1, t.strokeWidth);
        t.surface->path({{{t.x, t.y}, false}, {{t.x + t.width, t.y + t.height}, true}, {{t.x + 2 * t.width, t.y}, true}});
    };
    MakeSheet({Text("A", 4, 5)}, {7});
    ScriptedPlotUi ui;
    ui.picks = {1, 5};
    int kind = PlotHpgl;
    ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
    const std::string f = ReadAll(state::Project.Path + "/Sheet1.PLT");
    // (4, 5) cm -> (1600, 2000); up to (4.3, 5.4) cm -> (1720, 2160); down to (4.6, 5) -> (1840, 2000).
    EXPECT_NE(f.find("PU;PA 1600  2000 PD;PA 1720  2160 "), std::string::npos) << f.substr(0, 400);
    EXPECT_NE(f.find("PA 1840  2000 "), std::string::npos);
    EXPECT_EQ(Count(f, "SP 5 "), 1) << "one pen selection for the strokes of one text";
}

TEST_F(PlotTest, SendModeSendsChosenPlotFilesToThePortAndOtherDevicesStillPlot)
{
    for (const char* f : {"a.PLT", "b.PLT"}) {
        QFile q(QString::fromStdString(state::Project.Path + "/" + f));
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    }
    ScriptedPlotUi ui;
    ui.picks = {2, 2, 1, 0};   // COM2:, then b, then a, then Escape
    int kind = PlotHpgl;
    EXPECT_FALSE(PlotSheet(sheets::InputMode::ViewOnly, kind, ui).plotted);
    EXPECT_EQ(ui.sent, (std::vector<std::string>{state::Project.Path + "/b.PLT|COM2:", state::Project.Path + "/a.PLT|COM2:"}));
    // Input mode 1 with DXF plots as usual.
    MakeSheet({Polyline({{2, 3}, {10, 3}})}, {9});
    ScriptedPlotUi dxf;
    dxf.picks = {1, 1};
    kind = PlotDxf;
    EXPECT_TRUE(PlotSheet(sheets::InputMode::ViewOnly, kind, dxf).plotted);
    EXPECT_TRUE(dxf.sent.empty());
}
