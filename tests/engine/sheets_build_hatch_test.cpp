// Hatch generation: every segment lies inside its boundary and every inside stretch of a scanline is covered,
// checked with a point-in-polygon routine written here; the places of lines and dots worked by hand.
#include "TestSupport.h"

#include "BASEDLL/BaseCls.h"
#include "sheets/BuildHatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using sheets::HatchPoint;
using sheets::HatchRecord;
using Poly = std::vector<HatchPoint>;

Poly Closed(Poly p)
{
    p.push_back(p.front());
    return p;
}

// Distance from a point to the nearest boundary edge.
double EdgeDistance(const Poly& poly, double x, double y)
{
    double best = 1e300;
    for (std::size_t i = 0; i + 1 < poly.size(); ++i) {
        const double ax = poly[i].x, ay = poly[i].y, bx = poly[i + 1].x, by = poly[i + 1].y;
        const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
        double t = l2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / l2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(x - (ax + t * dx), y - (ay + t * dy)));
    }
    return best;
}

// Winding number of the closed polygon around a point not on it.
bool Inside(const Poly& poly, double x, double y)
{
    int wn = 0;
    for (std::size_t i = 0; i + 1 < poly.size(); ++i) {
        const double ax = poly[i].x, ay = poly[i].y, bx = poly[i + 1].x, by = poly[i + 1].y;
        const double side = (bx - ax) * (y - ay) - (x - ax) * (by - ay);
        if (ay <= y) {
            if (by > y && side > 0) ++wn;
        } else if (by <= y && side < 0) {
            --wn;
        }
    }
    return wn != 0;
}

// Every sampled point of every segment is inside or on the boundary.
void ExpectSegmentsInside(const Poly& poly, const std::vector<HatchRecord>& recs)
{
    for (const HatchRecord& r : recs)
        for (int k = 0; k <= 20; ++k) {
            const double x = r.x1 + (r.x2 - r.x1) * k / 20.0, y = r.y1 + (r.y2 - r.y1) * k / 20.0;
            EXPECT_TRUE(Inside(poly, x, y) || EdgeDistance(poly, x, y) < 1e-3)
                << "segment (" << r.x1 << "," << r.y1 << ")-(" << r.x2 << "," << r.y2 << ") leaves at " << x << ","
                << y;
        }
}

// For horizontal hatching: along each scanline the stretches clearly inside are covered by the segments.
void ExpectScanlinesCovered(const Poly& poly, const std::vector<HatchRecord>& recs)
{
    double xmin = 1e300, xmax = -1e300;
    for (const HatchPoint& p : poly) {
        xmin = std::min<double>(xmin, p.x);
        xmax = std::max<double>(xmax, p.x);
    }
    std::vector<double> ys;
    for (const HatchRecord& r : recs)
        if (std::find(ys.begin(), ys.end(), r.y1) == ys.end()) ys.push_back(r.y1);
    for (double y : ys)
        for (double x = xmin; x <= xmax; x += 0.25) {
            if (!Inside(poly, x, y) || EdgeDistance(poly, x, y) < 0.01) continue;
            bool covered = false;
            for (const HatchRecord& r : recs)
                if (r.y1 == y && x >= std::min<double>(r.x1, r.x2) && x <= std::max<double>(r.x1, r.x2)) covered = true;
            EXPECT_TRUE(covered) << "inside point " << x << "," << y << " has no hatch line";
        }
}

struct LineCase {
    const char* name;
    Poly boundary;
    float angle, spacing, scale;
    // Hand-worked segments (x1, y1, x2, y2) in file order; empty: only the inside checks.
    std::vector<std::array<double, 4>> expected;
    bool horizontal;
};

const Poly Rect{{0, 0}, {10, 0}, {10, 4}, {0, 4}};
// The notch of the U and the inner corner of the L lie on scanlines of spacing 5.
const Poly UShape{{0, 0}, {30, 0}, {30, 20}, {20, 20}, {22, 10}, {20, 5}, {10, 5}, {10, 20}, {0, 20}};
const Poly LShape{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};

TEST(BuildHatchTest, LineModeTable)
{
    const std::vector<LineCase> cases = {
        {"rectangle spacing 1: lines at 0.01, 1, 2, 3 and the last pulled back to 3.99, reversed to run from x 0",
         Closed(Rect), 0, 1, 1,
         {{0, 0.01, 10, 0.01}, {0, 1, 10, 1}, {0, 2, 10, 2}, {0, 3, 10, 3}, {0, 3.99, 10, 3.99}}, true},
        {"rectangle spacing 3: the overshoot at 6 ends the scan", Closed(Rect), 0, 3, 1,
         {{0, 0.01, 10, 0.01}, {0, 3, 10, 3}}, true},
        {"drawing scale 2: the first line 0.05 above the edge", Closed(Rect), 0, 3, 2,
         {{0, 0.05, 10, 0.05}, {0, 3, 10, 3}}, true},
        {"angle 90 scans from x 0 (turned to 270), the last line at 9.99 kept", Closed(Rect), 90, 2, 1,
         {{0.01, 0, 0.01, 4}, {2, 0, 2, 4}, {4, 0, 4, 4}, {6, 0, 6, 4}, {8, 0, 8, 4}, {9.99, 0, 9.99, 4}}, false},
        {"angle 270 is angle 90", Closed(Rect), 270, 2, 1,
         {{0.01, 0, 0.01, 4}, {2, 0, 2, 4}, {4, 0, 4, 4}, {6, 0, 6, 4}, {8, 0, 8, 4}, {9.99, 0, 9.99, 4}}, false},
        {"angle -90 is angle 270", Closed(Rect), -90, 2, 1,
         {{0.01, 0, 0.01, 4}, {2, 0, 2, 4}, {4, 0, 4, 4}, {6, 0, 6, 4}, {8, 0, 8, 4}, {9.99, 0, 9.99, 4}}, false},
        {"doubled boundary points hatch as the clean outline",
         Poly{{0, 0}, {0, 0}, {10, 0}, {10, 4}, {10, 4}, {0, 4}, {0, 0}}, 0, 1, 1,
         {{0, 0.01, 10, 0.01}, {0, 1, 10, 1}, {0, 2, 10, 2}, {0, 3, 10, 3}, {0, 3.99, 10, 3.99}}, true},
        {"U shape: the line through the notch's vertex stops at the notch", Closed(UShape), 0, 5, 1,
         // Each scanline's segments come right one first (crossings are taken from the largest x down).
         {{0, 0.01, 30, 0.01},
          {20, 5, 30, 5},   // y 5 runs along the notch floor, a horizontal edge: no line across it
          {0, 5, 10, 5},
          {22, 10, 30, 10},
          {0, 10, 10, 10},
          {21, 15, 30, 15},
          {0, 15, 10, 15},
          {20.002, 19.99, 30, 19.99},
          {0, 19.99, 10, 19.99}},
         true},
        {"L shape: the line through the inner corner is kept", Closed(LShape), 0, 5, 1,
         {{0, 0.01, 20, 0.01}, {0, 5, 20, 5}, {0, 10, 10, 10}, {0, 15, 10, 15}, {0, 19.99, 10, 19.99}}, true},
        {"a slanted concave outline at 30 degrees", Closed(UShape), 30, 1.5f, 1, {}, false},
        {"a slanted concave outline at -45 degrees", Closed(LShape), -45, 0.7f, 1, {}, false},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const sheets::HatchResult r = sheets::BuildHatch(c.boundary, c.angle, c.angle + 90, 10, c.spacing, 1, c.scale);
        ASSERT_TRUE(r.built);
        ExpectSegmentsInside(c.boundary, r.records);
        if (c.horizontal) ExpectScanlinesCovered(c.boundary, r.records);
        if (c.expected.empty()) {
            EXPECT_FALSE(r.records.empty());
            continue;
        }
        ASSERT_EQ(r.records.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(i);
            const HatchRecord& h = r.records[i];
            EXPECT_NEAR(h.x1, c.expected[i][0], 1e-3);
            EXPECT_NEAR(h.y1, c.expected[i][1], 1e-3);
            EXPECT_NEAR(h.x2, c.expected[i][2], 1e-3);
            EXPECT_NEAR(h.y2, c.expected[i][3], 1e-3);
        }
    }
}

TEST(BuildHatchTest, AnglesThatNameTheSameDirectionGiveTheSameHatch)
{
    const Poly b = Closed(UShape);
    auto same = [&](float a1, float a2) {
        const auto r1 = sheets::BuildHatch(b, a1, a1 + 90, 10, 1.3f, 1, 1).records;
        const auto r2 = sheets::BuildHatch(b, a2, a2 + 90, 10, 1.3f, 1, 1).records;
        ASSERT_EQ(r1.size(), r2.size());
        for (std::size_t i = 0; i < r1.size(); ++i) {
            EXPECT_FLOAT_EQ(r1[i].x1, r2[i].x1);
            EXPECT_FLOAT_EQ(r1[i].y1, r2[i].y1);
        }
    };
    same(-45, 315);
    same(270, 90);
}

TEST(BuildHatchTest, NothingIsBuiltForADegenerateBoundaryOrASpacingThatCannotAdvance)
{
    EXPECT_FALSE(sheets::BuildHatch({{5, 5}, {5, 5}, {5, 5}, {5, 5}}, 0, 90, 1, 1, 1, 1).built);
    EXPECT_FALSE(sheets::BuildHatch({{0, 0}, {1, 1}}, 0, 90, 1, 1, 1, 1).built);
    // Spacing 0 or below once scanned forever; it now makes nothing, at once.
    EXPECT_FALSE(sheets::BuildHatch(Closed(Rect), 0, 90, 10, 0, 1, 1).built);
    EXPECT_FALSE(sheets::BuildHatch(Closed(Rect), 0, 90, 10, -2, 1, 1).built);
    EXPECT_FALSE(sheets::BuildHatch(Closed(Rect), 0, 90, 0, 1, 0, 1).built);
    // A two-point boundary closed back (A, B, A) is processed: zero-length segments between A and B.
    const auto r = sheets::BuildHatch({{0, 0}, {0, 10}, {0, 0}}, 0, 90, 1, 3, 1, 1);
    EXPECT_TRUE(r.built);
    for (const HatchRecord& h : r.records) EXPECT_NEAR(std::hypot(h.x2 - h.x1, h.y2 - h.y1), 0, 1e-9);
}

TEST(BuildHatchTest, MoreThan200BoundaryPointsAreBounded)
{
    Poly circle;
    for (int i = 0; i < 400; ++i)
        circle.push_back({static_cast<float>(50 + 40 * std::cos(i * 2 * M_PI / 400)),
                          static_cast<float>(50 + 40 * std::sin(i * 2 * M_PI / 400))});
    const auto r = sheets::BuildHatch(Closed(circle), 0, 90, 1, 2, 1, 1);
    ASSERT_TRUE(r.built);
    EXPECT_FALSE(r.records.empty());
}

TEST(BuildHatchTest, DotModeLatticeWorkedByHand)
{
    // Rectangle: every row starts on the lattice line x = 0; 11 positions 0.999 apart, all inside.
    {
        const auto r = sheets::BuildHatch(Closed(Rect), 0, 90, 1, 1, 0, 1);
        ASSERT_EQ(r.records.size(), 55u);
        const double rows[5] = {0.01, 1, 2, 3, 3.99};
        for (int row = 0; row < 5; ++row)
            for (int k = 0; k < 11; ++k) {
                const HatchRecord& h = r.records[static_cast<std::size_t>(row * 11 + k)];
                EXPECT_NEAR(h.x1, k * 0.999, 1e-4);
                EXPECT_NEAR(h.y1, rows[row], 1e-4);
                EXPECT_EQ(h.line, row + 1);
            }
    }
    // Parallelogram leaning right: the lattice line is x = 0.01 (the first row's start); the start of row y is
    // moved from x = y by the shift p - ((dS - k p) - 0.05 k) with dS = y - 0.01, k = floor(dS): rows 1, 2, 3
    // start at 1.01, 2.06, 3.11.
    {
        const Poly par = Closed({{0, 0}, {10, 0}, {15, 5}, {5, 5}});
        const auto r = sheets::BuildHatch(par, 0, 90, 1, 1, 0, 1);
        auto firstOfRow = [&](double y) {
            for (const HatchRecord& h : r.records)
                if (std::fabs(h.y1 - y) < 1e-4) return static_cast<double>(h.x1);
            return -1.0;
        };
        EXPECT_NEAR(firstOfRow(0.01), 0.01, 1e-4);
        EXPECT_NEAR(firstOfRow(1), 1.01, 1e-4);
        EXPECT_NEAR(firstOfRow(2), 2.06, 1e-4);
        EXPECT_NEAR(firstOfRow(3), 3.11, 1e-4);
        for (const HatchRecord& h : r.records) EXPECT_TRUE(Inside(par, h.x1, h.y1) || EdgeDistance(par, h.x1, h.y1) < 1e-3);
    }
    // Without a lattice direction (above 360) every row starts at its segment's start.
    {
        const Poly par = Closed({{0, 0}, {10, 0}, {15, 5}, {5, 5}});
        const auto r = sheets::BuildHatch(par, 0, 390, 1, 1, 0, 1);
        EXPECT_NEAR(r.records[11].x1, 1.0, 1e-4);
    }
}

TEST(BuildHatchTest, EveryDotTakenOrLeftAgreesWithTheInsideTest)
{
    // Dots near edges and far inside, on concave outlines at several angles: each position's answer is the one
    // the geometry library's inside test gives for it.
    Poly star;
    for (int i = 0; i < 40; ++i) {
        const double r = i % 2 == 0 ? 30 : 14, a = i * M_PI / 20 + 0.05;
        star.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))});
    }
    auto geo = basedll::CreateBaseCls();
    struct Case {
        Poly boundary;
        float angle, align, dot, line;
    };
    const std::vector<Case> cases = {{Closed(UShape), 0, 90, 0.7f, 1.1f},
                                     {Closed(UShape), 30, 120, 0.45f, 0.9f},
                                     {Closed(LShape), -45, 60, 0.5f, 0.5f},
                                     {Closed(star), 17, 107, 0.6f, 0.8f},
                                     {Closed(star), 90, 180, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        basedll::PointList poly(static_cast<int>(c.boundary.size()));
        for (std::size_t i = 0; i < c.boundary.size(); ++i) poly.set(static_cast<int>(i) + 1, c.boundary[i].x, c.boundary[i].y);
        long tested = 0, taken = 0, disagreements = 0;
        sheets::HatchSink sink;
        sink.dotTested = [&](float x, float y, bool inside) {
            ++tested;
            if (inside) ++taken;
            int16_t inout = 1;
            geo->InOrOutPolygon(static_cast<int16_t>(c.boundary.size()), x, y, poly, inout, 0, 0.01);
            if ((inout == 1) != inside) ++disagreements;
        };
        const auto r = sheets::BuildHatch(c.boundary, c.angle, c.align, c.dot, c.line, 0, 1, sink);
        EXPECT_EQ(disagreements, 0) << c.angle;
        EXPECT_EQ(static_cast<long>(r.records.size()), taken);
        EXPECT_GT(tested, 100);
        for (const HatchRecord& h : r.records)
            EXPECT_TRUE(Inside(c.boundary, h.x1, h.y1) || EdgeDistance(c.boundary, h.x1, h.y1) < 0.2);
    }
}

TEST(BuildHatchTest, DotGroupsHoldAtMost30Dots)
{
    const Poly longRect = Closed({{0, 0}, {40, 0}, {40, 2}, {0, 2}});
    const auto r = sheets::BuildHatch(longRect, 0, 90, 1, 5, 0, 1);
    // One row of 41 positions: the first 30 dots share a group, the 31st opens the next.
    ASSERT_GE(r.records.size(), 41u);
    for (int i = 1; i < 30; ++i) EXPECT_EQ(r.records[static_cast<std::size_t>(i)].group, r.records[0].group);
    EXPECT_EQ(r.records[30].group, r.records[0].group + 1);
    EXPECT_EQ(r.records[40].group, r.records[0].group + 1);
}

TEST(BuildHatchTest, AStopRequestEndsALongDotRunWithTheDotsSoFar)
{
    const Poly big = Closed({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    int polls = 0;
    sheets::HatchSink sink;
    int drawn = 0;
    sink.dot = [&](float, float) { ++drawn; };
    sink.stopRequested = [&] { return ++polls >= 250; };
    const auto r = sheets::BuildHatch(big, 0, 90, 1, 1, 0, 1, sink);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(static_cast<int>(r.records.size()), drawn);
    EXPECT_LT(r.records.size(), 260u);
    EXPECT_GT(r.records.size(), 200u);

    testsupport::TempFolder dir;
    const std::string path = sheets::TmpHatchPath(dir.path());
    sheets::WriteTmpHatch(path, r.records, 0);
    const auto back = sheets::ReadTmpHatch(path, 0);
    ASSERT_EQ(back.size(), r.records.size());
    EXPECT_EQ(back.back().x1, r.records.back().x1);
}

TEST(BuildHatchTest, TmpHatchLinesReadBackToTheSameValues)
{
    testsupport::TempFolder dir;
    const std::string path = sheets::TmpHatchPath(dir.path());
    std::vector<HatchRecord> recs = {{1, 2, 0.1f, -12345.678f, 1.0 / 3.0, -2e-7},
                                     {32767, 99999, 1e-6f, 3e7f, 123456.789012345, 0}};
    sheets::WriteTmpHatch(path, recs, 1);
    const std::string text = dir.read("TmpHatch");
    EXPECT_EQ(text.substr(0, 6), "1,2,1,");
    EXPECT_EQ(text.find('e'), std::string::npos);   // plain decimals
    EXPECT_EQ(text.find("\r\n"), text.find('\n') - 1);
    auto back = sheets::ReadTmpHatch(path, 1);
    ASSERT_EQ(back.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back[i].x1, recs[i].x1);
        EXPECT_EQ(back[i].y1, recs[i].y1);
        EXPECT_EQ(back[i].x2, recs[i].x2);
        EXPECT_EQ(back[i].y2, recs[i].y2);
    }
    // A line that is not a whole record is skipped.
    dir.write("TmpHatch", "1,1,1,2,3,0\r\nbroken\r\n1,1,1,4,5\r\n");
    back = sheets::ReadTmpHatch(path, 0);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].x1, 2.0f);
}

} // namespace
