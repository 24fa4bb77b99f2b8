// The shape-program interpreter on hand-made programs: vector bytes, oblique and rotation, scale changes that
// last, arcs that end where their chords take them, the position stack and the passed-over command.
#include "fonts_test_support.h"

#include "drawing/MeasuringSurface.h"

#include <cmath>

using namespace drawing::fonts;
using drawing::PointW;

namespace {

class InterpreterTest : public DrawingTest {
protected:
    void Program(int code, std::vector<uint8_t> bytes)
    {
        table.lengths[static_cast<std::size_t>(code)] = static_cast<int>(bytes.size());
        table.programs[static_cast<std::size_t>(code)] = std::string(bytes.begin(), bytes.end());
    }
    TextContext Context(float obliqueDeg = 0, float rotationDeg = 0)
    {
        TextContext c;
        c.programs = &table;
        c.surface = sheets::Editor.picture;
        c.listed = true;
        const double o = obliqueDeg * M_PI / 180, r = rotationDeg * M_PI / 180;
        c.sinOblique = static_cast<float>(std::sin(o));
        c.cosOblique = static_cast<float>(std::cos(o));
        c.sinRotation = static_cast<float>(std::sin(r));
        c.cosRotation = static_cast<float>(std::cos(r));
        return c;
    }
    std::size_t LineCount() const
    {
        std::size_t n = 0;
        for (const auto& c : recorder.calls()) n += c.op == drawing::RecordingSurface::Op::LineTo;
        return n;
    }
    // Where chords of c = 2 r 0.017453292 starting at direction phi0 and turning 2 degrees each end.
    static PointW ChordsEnd(double r, double phi0Deg, int count, int dir)
    {
        PointW p;
        const double c = 2 * r * 0.017453292;
        for (int i = 0; i < count; ++i) {
            const double a = (phi0Deg + 2.0 * i * dir) * M_PI / 180;
            p.x += c * std::cos(a);
            p.y += c * std::sin(a);
        }
        return p;
    }
    ShapeProgramTable table;
};

} // namespace

TEST_F(InterpreterTest, VectorBytesMoveInSixteenDirections)
{
    const struct {
        uint8_t byte;
        float dx, dy;
    } cases[] = {{0x14, 0, 1}, {0x8C, 0, -8}, {0x2F, 2, -1}, {0x10, 1, 0}, {0x23, 1, 2}, {0x29, -2, -1}, {0x46, -4, 4}};
    for (const auto& c : cases) {
        float dx = 0, dy = 0;
        VectorDirection(c.byte, dx, dy);
        EXPECT_FLOAT_EQ(dx, c.dx) << int(c.byte);
        EXPECT_FLOAT_EQ(dy, c.dy) << int(c.byte);
    }
    EXPECT_EQ(SignedByte(0xFF), -1);
    EXPECT_EQ(SignedByte(0x80), -128);
    EXPECT_EQ(SignedByte(0x7F), 127);
}

TEST_F(InterpreterTest, ObliqueTiltsUprightStrokesAndRotationTurnsThem)
{
    Program(65, {8, 0, 10, 0});   // one upright stroke of 10
    const struct {
        float oblique, rotation, x, y;
    } cases[] = {{0, 0, 0, 10},
                 {30, 0, 5, 8.660254f},
                 {0, 90, -10, 0},
                 {30, 90, -8.660254f, 5},
                 {0, 360, 0, 10}};
    for (const auto& c : cases) {
        TextContext ctx = Context(c.oblique, c.rotation);
        EXPECT_EQ(RunShapeProgram(ctx, 65), 4);
        EXPECT_NEAR(ctx.x, c.x, 1e-4) << c.oblique << " " << c.rotation;
        EXPECT_NEAR(ctx.y, c.y, 1e-4) << c.oblique << " " << c.rotation;
    }
    // A rotation of half a degree is too small to be applied.
    TextContext small = Context(0, 0.5f);
    RunShapeProgram(small, 65);
    EXPECT_FLOAT_EQ(small.x, 0);
}

TEST_F(InterpreterTest, ScaleChangesLastForTheRestOfTheText)
{
    Program(65, {3, 2, 8, 10, 0, 0});   // halve the scales, then move 10 across
    Program(66, {4, 2, 8, 10, 0, 0});   // double them, then move 10 across
    TextContext ctx = Context();
    RunShapeProgram(ctx, 65);
    EXPECT_FLOAT_EQ(ctx.x, 5);
    RunShapeProgram(ctx, 65);
    EXPECT_FLOAT_EQ(ctx.x, 7.5f);   // halved once more
    RunShapeProgram(ctx, 66);
    EXPECT_FLOAT_EQ(ctx.x, 12.5f);
    EXPECT_FLOAT_EQ(ctx.scaleX, 0.5f);
}

TEST_F(InterpreterTest, OctantArcsDrawTheirChordCounts)
{
    const struct {
        uint8_t octants;
        std::size_t chords;
    } cases[] = {{0x02, 45},    // counterclockwise quarter from octant 0
                 {0x01, 22},    // counterclockwise octant
                 {0x91, 23},    // clockwise octant from octant 1
                 {0x08, 179},   // counterclockwise full circle
                 {0x00, 181}};  // the octant byte 0: a clockwise full circle
    for (const auto& c : cases) {
        Program(65, {10, 10, c.octants, 0});
        recorder.reset();
        TextContext ctx = Context();
        RunShapeProgram(ctx, 65);
        EXPECT_EQ(LineCount(), c.chords) << int(c.octants);
    }
    // The quarter circle of radius 10 from its rightmost point ends at the top: (-10, 10) from the start.
    Program(65, {10, 10, 0x02, 0});
    TextContext ctx = Context();
    RunShapeProgram(ctx, 65);
    const PointW end = ChordsEnd(10, 360 + 91, 45, 1);
    EXPECT_NEAR(ctx.x, end.x, 1e-3);
    EXPECT_NEAR(ctx.y, end.y, 1e-3);
    EXPECT_NEAR(ctx.x, -10, 0.01);
    EXPECT_NEAR(ctx.y, 10, 0.01);
}

TEST_F(InterpreterTest, BulgeArcsTurnByTheirSign)
{
    // A bulge of 127 over a chord of 10 is a half circle: 89 chords from direction 271 degrees
    // (counterclockwise, passing below the chord) or 91 chords from 89 degrees (clockwise, above).
    for (int sign : {1, -1}) {
        Program(65, {12, 10, 0, static_cast<uint8_t>(sign > 0 ? 127 : 0x81), 0});
        recorder.reset();
        TextContext ctx = Context();
        RunShapeProgram(ctx, 65);
        const int count = sign > 0 ? 89 : 91;
        EXPECT_EQ(LineCount(), static_cast<std::size_t>(count));
        const PointW end = ChordsEnd(5, sign > 0 ? 271 : 89, count, sign);
        EXPECT_NEAR(ctx.x, end.x, 1e-3);
        EXPECT_NEAR(ctx.y, end.y, 1e-3);
        double extreme = 0;
        for (const auto& c : recorder.calls())
            if (c.op == drawing::RecordingSurface::Op::LineTo) extreme = sign > 0 ? std::min(extreme, c.points[0].y)
                                                                               : std::max(extreme, c.points[0].y);
        EXPECT_NEAR(extreme, -5.0 * sign, 0.01);
    }
    float radius = 0, start = 0, end = 0;
    int dir = 0;
    BulgeToArc(10, 0, 127, radius, dir, start, end);
    EXPECT_FLOAT_EQ(radius, 5);
    EXPECT_EQ(dir, 1);
    EXPECT_FLOAT_EQ(start, 180);
    EXPECT_FLOAT_EQ(end, 360);
}

TEST_F(InterpreterTest, StackReturnsWithoutDrawingAndSkippedCommandsDrawNothing)
{
    // Push, draw 5 across, pop (a move back), draw 3 up: two lines, the second from the pushed point.
    Program(65, {5, 8, 5, 0, 6, 8, 0, 3, 0});
    TextContext ctx = Context();
    RunShapeProgram(ctx, 65);
    ASSERT_EQ(LineCount(), 2u);
    EXPECT_FLOAT_EQ(ctx.x, 0);
    EXPECT_FLOAT_EQ(ctx.y, 3);

    // With horizontal text, 14 passes over the following 8 and its two operands.
    Program(66, {14, 8, 5, 5, 8, 1, 1, 0});
    recorder.reset();
    TextContext h = Context();
    RunShapeProgram(h, 66);
    EXPECT_EQ(LineCount(), 1u);
    EXPECT_FLOAT_EQ(h.x, 1);
    EXPECT_FLOAT_EQ(h.y, 1);
}

TEST_F(InterpreterTest, SubshapesEndlessProgramsAndZeroMovesStaySafe)
{
    Program(65, {7, 65, 8, 1, 0, 0});         // calls itself
    TextContext ctx = Context();
    EXPECT_GT(RunShapeProgram(ctx, 65), 0);
    EXPECT_TRUE(std::isfinite(ctx.x));

    Program(66, {12, 0, 0, 0, 8, 3, 0, 0});   // a zero straight displacement, then 3 across, rotated 45 degrees
    TextContext r = Context(0, 45);
    RunShapeProgram(r, 66);
    EXPECT_NEAR(r.x, 3 / std::sqrt(2.0), 1e-4);
    EXPECT_NEAR(r.y, 3 / std::sqrt(2.0), 1e-4);

    Program(67, {12, 0, 0, 50, 0});           // a bulge over no chord
    TextContext b = Context(0, 30);
    RunShapeProgram(b, 67);
    EXPECT_TRUE(std::isfinite(b.x) && std::isfinite(b.y));

    Program(68, {8, 1, 0});                   // no end code: stops after its own length
    table.lengths[68] = 1;
    TextContext e = Context();
    EXPECT_EQ(RunShapeProgram(e, 68), 1);
    table.lengths[69] = 4001;
    EXPECT_EQ(RunShapeProgram(e, 69), 0);
    EXPECT_EQ(RunShapeProgram(e, 70), 0);
}

// A bad font whose character calls its subshape 2000 times at each of 16 depths would take 2000^16 steps;
// the work of one character is bounded as a whole, so text drawing ends.
TEST_F(InterpreterTest, ManySubshapeCallsPerLevelStillEnd)
{
    std::vector<uint8_t> fan;
    for (int i = 0; i < 1999; ++i) {
        fan.push_back(7);
        fan.push_back(65);
    }
    fan.push_back(0x11);   // one unit across after each round of calls
    fan.push_back(0);
    Program(65, fan);
    TextContext ctx = Context();
    EXPECT_GT(RunShapeProgram(ctx, 65), 0);
    // Each command of the character counts, so far fewer strokes are drawn than commands run.
    EXPECT_LT(LineCount(), 200000u);
    // The bound is per character: the next character draws in full.
    Program(66, {0x11, 0x11, 0});
    const std::size_t before = LineCount();
    TextContext next = Context();
    RunShapeProgram(next, 66);
    EXPECT_EQ(LineCount() - before, 2u);
    EXPECT_FLOAT_EQ(next.x, 2.0f);
}

TEST_F(InterpreterTest, StrokesGoToTheSurfaceTheyAreHanded)
{
    drawing::RecordingSurface printer;
    int32_t pen = 300;
    DrawFontStroke(0.3f, 1, 2, 0, 0, pen, 0, &printer);
    DrawFontStroke(0.3f, 3, 4, 1, 0, pen, 0, &printer);
    EXPECT_EQ(pen, 250);   // brought into the pen range
    ASSERT_EQ(printer.calls().size(), 2u);
    // Lifting the pen only moves the page's current point: nothing is put on paper.
    EXPECT_EQ(printer.calls()[0].op, drawing::RecordingSurface::Op::MoveTo);
    EXPECT_EQ(printer.calls()[1].op, drawing::RecordingSurface::Op::LineTo);
    EXPECT_TRUE(recorder.calls().empty());

    // Measuring widens the extents and puts nothing on the sheet picture.
    drawing::Drawing.drawnExtents.reset();
    drawing::MeasuringSurface measuring;
    DrawFontStroke(0.3f, 7, 8, 1, 0, pen, 0, &measuring);
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.xmax, 7);
    // No surface draws nothing, but a recording of extents still sees it.
    drawing::Drawing.recordExtents = 1;
    DrawFontStroke(0.3f, 20, 30, 1, 0, pen, 0, nullptr);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawnExtents.ymax, 30);
    EXPECT_TRUE(recorder.calls().empty());
}
