// The object's transform, angles, distances, frame conversions, plot page arithmetic and curve fitting.
#include "BASEDLL/BaseCls.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cmath>

using basedll::CreateBaseCls;

namespace {

// Tolerance for angles in degrees. Floats between 256 and 512 are about 0.00003 apart, so this
// allows only a few steps near a full turn.
constexpr float Near = 1e-4f;

// RotBefMPY stores the rotation in the object and MPY applies it to a point in place, so the angle
// has to be set before points are turned.
TEST(BaseClsTransform, RotationIsKeptPerObjectAndZeroKeepsIt)
{
    auto base = CreateBaseCls();
    float x = 3, y = 4;
    base->MPY(x, y);  // a new object's transform is zero
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    base->RotBefMPY(90);
    x = 1, y = 0;
    base->MPY(x, y);
    // The angle is held as a 4-byte float, so cos(90 degrees) is not exactly 0.
    EXPECT_NEAR(x, std::cos(static_cast<double>(static_cast<float>(3.14159265359 / 2))), 1e-12);
    // The float nearest to half of pi lies slightly above it, which makes the cosine a tiny
    // negative number, about -4.4e-8.
    EXPECT_LT(x, 0);
    EXPECT_GT(x, -1e-7);
    EXPECT_NEAR(y, 1, 1e-7);

    base->RotBefMPY(30);
    base->RotBefMPY(0);  // keeps the 30-degree rotation
    x = 2, y = 0;
    base->MPY(x, y);
    EXPECT_NEAR(x, 2 * std::sqrt(3.0) / 2, 1e-6);
    EXPECT_NEAR(y, 1, 1e-6);

    // A second object has its own rotation. Positive angles turn counter-clockwise, so -90 takes
    // (2, 0) to (0, -2).
    auto other = CreateBaseCls();
    other->RotBefMPY(-90);
    float ox = 2, oy = 0;
    other->MPY(ox, oy);
    EXPECT_NEAR(ox, 0, 1e-6);
    EXPECT_NEAR(oy, -2, 1e-6);
}

TEST(BaseClsAngles, InverseSineAndCosine)
{
    auto base = CreateBaseCls();
    // Arguments beyond 1 are treated as the limit instead of giving a NaN, which rounding in a
    // caller's quotient could otherwise cause.
    EXPECT_EQ(base->arcsin(2), static_cast<float>(1.570796326795));
    EXPECT_EQ(base->arcsin(-1), -static_cast<float>(1.570796326795));
    EXPECT_NEAR(base->arcsin(0.5f), std::asin(0.5), 1e-6);
    EXPECT_EQ(base->arccos(2), 0);
    EXPECT_EQ(base->arccos(1), 0);
    EXPECT_EQ(base->arccos(-1), static_cast<float>(3.14159265359));
    EXPECT_NEAR(base->arccos(0.5f), std::acos(0.5), 1e-6);
}

TEST(BaseClsAngles, HatchingDirectionCoversTheFullTurn)
{
    auto base = CreateBaseCls();
    struct Case { float x2, y2, expected; };
    // A plain arctangent of the slope cannot tell (1, 1) from (-1, -1); the signs of the
    // differences separate 45 from 225. Two equal points give 0.
    for (Case c : {Case{1, 1, 45}, Case{-1, 1, 135}, Case{-1, -1, 225}, Case{1, -1, 315}, Case{0, -1, 270},
                   Case{0, 1, 90}, Case{0, 0, 0}, Case{1, 0, 0}, Case{-1, 0, 180}}) {
        float dir = -1;
        base->CalcAngleForHatchig(0, 0, c.x2, c.y2, 3.14159265359, dir);
        EXPECT_NEAR(dir, c.expected, Near) << c.x2 << "," << c.y2;
    }
}

TEST(BaseClsAngles, ArrowAndUprightTextAngle)
{
    auto base = CreateBaseCls();
    struct Case { float x2, y2, arrow, text; };
    // 57.2958 is the member's degree factor, so 45 degrees comes out as 45 * 57.2958 / (180 / pi).
    const float k = static_cast<float>(57.2958 / (180.0 / 3.14159265358979));
    // The arrow keeps the true direction, while the text is turned by 180 degrees where it would
    // stand upside down: 135 becomes 315, 225 becomes 45 and 270 becomes 90.
    for (Case c : {Case{-1, 1, 180 - 45 * k, 360 - 45 * k}, Case{-1, -1, 180 + 45 * k, 45 * k},
                   Case{0, -1, 270, 90}, Case{0, 1, 90, 90}, Case{1, 1, 45 * k, 45 * k},
                   Case{1, -1, 360 - 45 * k, 360 - 45 * k}}) {
        float arrow = -1, text = -1;
        base->CalcDirLineWrt(0, 0, c.x2, c.y2, arrow, text);
        EXPECT_NEAR(arrow, c.arrow, Near) << c.x2 << "," << c.y2;
        EXPECT_NEAR(text, c.text, Near) << c.x2 << "," << c.y2;
    }
    // A line leaning 2 degrees past the vertical to the left keeps its text at 92 degrees.
    float arrow = 0, text = 0;
    double a = 92.0 * 3.14159265358979 / 180;
    base->CalcDirLineWrt(0, 0, static_cast<float>(100 * std::cos(a)), static_cast<float>(100 * std::sin(a)), arrow,
                         text);
    EXPECT_NEAR(text, 92, 0.01);
    // 5.0000001f rounds to exactly 5, so both points are the same and there is no direction to
    // work out.
    base->CalcDirLineWrt(5, 5, 5.0000001f, 5, arrow, text);
    EXPECT_EQ(arrow, 0);
    EXPECT_EQ(text, 0);
}

TEST(BaseClsAngles, InclinationPolarAngleAndFrames)
{
    auto base = CreateBaseCls();
    float d = 0;
    base->CalculateAngle(0, 0, 1, 1, d);
    EXPECT_NEAR(d, 45, Near);
    // This is the slope of the line, not a direction: swapping the ends gives the same 45, and
    // these results stay between -90 and 90.
    base->CalculateAngle(1, 1, 0, 0, d);
    EXPECT_NEAR(d, 45, Near);
    base->CalculateAngle(0, 0, 0, -1, d);
    EXPECT_EQ(d, -90);
    base->CalculateAngle(0, 0, -2, 1, d);
    EXPECT_NEAR(d, -std::atan(0.5) * 180 / 3.14159265358979, Near);

    float a = 0;
    base->CClcAngle(-1, 0, 0, 0, 1, a);
    EXPECT_NEAR(a, 180, Near);
    base->CClcAngle(0, -1, 0, 0, 1, a);
    EXPECT_NEAR(a, 270, Near);
    base->CClcAngle(0.5f, 0.5f * std::sqrt(3.0f), 0, 0, 1, a);
    EXPECT_NEAR(a, 60, Near);

    float x = 10, y = 1, xx = 0, yy = 0;
    // Mode 0 goes from world to local: with the origin at (10, 0) and the axes turned 90 degrees,
    // world (10, 1) lies one unit along the local x axis.
    base->CONVERT(10, 0, 90, x, y, xx, yy, 0);
    EXPECT_NEAR(xx, 1, 1e-6);
    EXPECT_NEAR(yy, 0, 1e-6);
    float wx = 0, wy = 0, lx = 1, ly = 0;
    // Mode -1 goes the other way: the local pair is the input and the world pair is overwritten.
    base->CONVERT(10, 0, 90, wx, wy, lx, ly, -1);
    EXPECT_NEAR(wx, 10, 1e-6);
    EXPECT_NEAR(wy, 1, 1e-6);
    // CONVXY with the sine and cosine of 30 degrees: world (3, 4) relative to (1, 1).
    float s = 0.5f, c = static_cast<float>(std::sqrt(3.0) / 2);
    x = 3, y = 4;
    // The sine comes before the cosine in the argument list. The offset (2, 3) becomes about
    // (3.232, 1.598).
    base->CONVXY(1, 1, s, c, x, y, xx, yy, 1);
    EXPECT_NEAR(xx, c * 2 + s * 3, 1e-5);
    EXPECT_NEAR(yy, -s * 2 + c * 3, 1e-5);

    float nx = 0, ny = 0;
    // The point moves by the difference of the first two pairs: (10 - 1, 20 - 2) = (9, 18), so (5,
    // 5) goes to (14, 23).
    base->CopyPointForNew(10, 20, 1, 2, 5, 5, nx, ny);
    EXPECT_EQ(nx, 14);
    EXPECT_EQ(ny, 23);
    // DIST2 returns the squared distance, 9 + 16 = 25; DISTANCE puts the root in its first
    // argument.
    EXPECT_EQ(base->DIST2(1, 1, 4, 5), 25);
    float l = 0;
    base->DISTANCE(l, 1, 1, 4, 5);
    EXPECT_EQ(l, 5);

    float xt = 0, yt = 0;
    base->CalcStrLocinTrangle(xt, yt, 0, 15);  // 11/15 of 15 at 90 degrees
    EXPECT_NEAR(xt, 0, 1e-5);
    EXPECT_NEAR(yt, 11, 1e-5);
}

TEST(BaseClsAngles, PowerLawRadius)
{
    auto base = CreateBaseCls();
    float r = -1, edxs = 0;
    // With 0 as the last factor the radius is the coefficient itself, and edxs, still 0, takes the
    // same value.
    base->CalcRadus(r, 1, 0, 2.5f, 0.5f, 2, 4, 0, edxs);
    EXPECT_EQ(r, 2.5f);
    EXPECT_EQ(edxs, 2.5f);
    edxs = 7;
    base->CalcRadus(r, 1, 0, 2, 0.5f, 2, 4, 3, edxs);
    EXPECT_NEAR(r, 2 * 2 * 9, 1e-4);  // 2 * 4^0.5 * 3^2
    EXPECT_EQ(edxs, 7);               // kept when already set
    // Kind 2 also converts feet to metres: 10 * 0.3048 = 3.048. The unknown kind 5 below gives 0.
    base->CalcRadus(r, 2, 0, 10, 1, 1, 1, 1, edxs);
    EXPECT_NEAR(r, 3.048, 1e-6);
    base->CalcRadus(r, 5, 0, 10, 1, 1, 1, 1, edxs);
    EXPECT_EQ(r, 0);
}

TEST(BaseClsPlotPage, ScalingPointsPictureWindowAndTextHeight)
{
    auto base = CreateBaseCls();
    float p1x = 1, p2x = 1, p1y = 1, p2y = 1;
    // The width without margins is 420 - 20 = 400, times 40 units is 16000, split evenly around a
    // centred origin. The height is 277 * 40 = 11080, or 5540 each way.
    base->CalcPlotterP1P2(1, 1, p1x, p2x, p1y, p2y, 420, 297, 10, 10, 10, 10, 40);
    EXPECT_EQ(p1x, -8000);
    EXPECT_EQ(p2x, 8000);
    EXPECT_EQ(p1y, -5540);
    EXPECT_EQ(p2y, 5540);
    // With 0 as the second argument the origin is the page corner: 10 * 40 = 400 up to 410 * 40 =
    // 16400 across and 287 * 40 = 11480 upwards.
    base->CalcPlotterP1P2(1, 0, p1x, p2x, p1y, p2y, 420, 297, 10, 10, 10, 10, 40);
    EXPECT_EQ(p1x, 400);
    EXPECT_EQ(p2x, 16400);
    EXPECT_EQ(p1y, 400);
    EXPECT_EQ(p2y, 11480);
    float q = 77;
    // An unhandled kind leaves the outputs alone, which is why one variable can stand in for all
    // four.
    base->CalcPlotterP1P2(4, 1, q, q, q, q, 420, 297, 10, 10, 10, 10, 40);
    EXPECT_EQ(q, 77);
    // Top 5 and bottom 15 margins: the corner form takes the bottom for P1 and the top for P2.
    base->CalcPlotterP1P2(3, 1, p1x, p2x, p1y, p2y, 420, 297, 10, 20, 5, 15, 1);
    EXPECT_EQ(p1y, 15);
    // 297 less the top margin of 5 is 292, and 420 less the right margin of 20 is 400. Kind 3 uses
    // the corner form even though the second argument is 1.
    EXPECT_EQ(p2y, 292);
    EXPECT_EQ(p2x, 400);

    base->CalcPx(1, 1, p1x, p2x, p1y, p2y, 420, 297, 10, 10, 10, 40);
    EXPECT_EQ(p1x, -8000);
    EXPECT_EQ(p2y, 5540);

    float tdxy = 0, tx = 0, ty = 0;
    // The ratios are 800 / 400 = 2 and 300 / 300 = 1, and tdxy takes the larger.
    base->AnyPicBoxNormalWindow(0, 0, 400, 300, 0, 0, 800, 300, tdxy, tx, ty);
    EXPECT_EQ(tx, 2);
    EXPECT_EQ(ty, 1);
    EXPECT_EQ(tdxy, 2);
    // Both x limits are 5, so the width to divide by is zero and the call throws.
    EXPECT_THROW(base->AnyPicBoxNormalWindow(5, 0, 5, 300, 0, 0, 800, 300, tdxy, tx, ty), platform::RuntimeError);

    float h = 0, w = 0;
    base->CalcChrHeightForPrt(0, 250, h, w);
    EXPECT_NEAR(h, 6, 1e-6);
    EXPECT_EQ(w, h);
    base->CalcChrHeightForPrt(10, 10, h, w);
    EXPECT_NEAR(h, 0.6, 1e-7);

    float x9 = 0, y9 = 0;
    base->CalcCoefOfPoinT(2, 2, 0, 0, 0, 0, 0, 0, 3, 4, x9, y9);
    EXPECT_EQ(x9, 6);
    EXPECT_EQ(y9, 8);
    base->CalcCoefOfPoinT(2, 2, 0, 0, 0, 1, 0, 0, 1, 0, x9, y9);
    EXPECT_EQ(x9, 0);
    EXPECT_EQ(y9, 1);
    base->CalcCoefOfPoinT(2, 1, 0, 0, 5, 5, 5, 5, 3, 4, x9, y9);
    EXPECT_EQ(x9, 3);
    EXPECT_EQ(y9, 4);
}

TEST(BaseClsFitting, BoundingBoxPowerFitAndChebyshev)
{
    auto base = CreateBaseCls();
    basedll::PointList t(3);
    t.set(1, 1, 5);
    t.set(2, 3, -2);
    t.set(3, 2, 7);
    float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    base->FindMaxMin(3, t, xmin, ymin, xmax, ymax);
    EXPECT_EQ(xmin, 1);
    EXPECT_EQ(ymin, -2);
    EXPECT_EQ(xmax, 3);
    EXPECT_EQ(ymax, 7);
    base->FindMaxMin(1, t, xmin, ymin, xmax, ymax);
    EXPECT_EQ(xmin, 1);
    EXPECT_EQ(xmax, 1);
    base->FindMaxMin(0, t, xmin, ymin, xmax, ymax);
    // Without points the starting limits stay as they are, with the minimum above the maximum; a
    // caller can recognise an empty box by that.
    EXPECT_EQ(xmin, 1.701412E+20f);
    EXPECT_EQ(ymax, -1.701E+20f);
    EXPECT_THROW(base->FindMaxMin(4, t, xmin, ymin, xmax, ymax), platform::RuntimeError);

    // The points start at slot 1 and follow y = 2 * x^2, so the factor a and the exponent b both
    // come out as 2.
    std::vector<float> x{0, 1, 2, 3}, y{0, 2, 8, 18};
    int16_t n = 3;
    float a = 0, b = 0;
    EXPECT_EQ(base->REXPP(n, x, y, a, b), 0);
    EXPECT_NEAR(a, 2, 1e-5);
    EXPECT_NEAR(b, 2, 1e-5);
    std::vector<float> x2{0, 1, 2}, y2{0, 2, 0};
    n = 2;
    // A power law is fitted through logarithms, and a y of 0 has none.
    EXPECT_EQ(base->REXPP(n, x2, y2, a, b), -1);
    n = 1;
    EXPECT_EQ(base->REXPP(n, x, y, a, b), -1);
    // A leading point without positive values lowers the count, and the fit is refused.
    std::vector<float> x3{0, -1, 1, 2, 3}, y3{0, 1, 2, 8, 18};
    n = 4;
    EXPECT_EQ(base->REXPP(n, x3, y3, a, b), -1);
    // n is changed through the reference, from 4 to 3 here, so a caller should not reuse it as its
    // original count.
    EXPECT_EQ(n, 3);

    std::vector<double> bc(12, 5.0);
    base->tcheb(3, 0, 10, 0, x, y, bc);
    // Although the first argument is 3, slots 1 to 11 are all set to zero, so the array needs
    // twelve elements whatever is asked for.
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(bc[static_cast<std::size_t>(k)], 0.0);
    EXPECT_THROW(base->tcheb(11, 0, 10, 0, x, y, bc), platform::RuntimeError);
}

} // namespace
