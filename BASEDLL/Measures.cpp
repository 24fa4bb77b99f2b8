// Angles, distances and frame conversions; plot page and picture window arithmetic; curve fitting and extremes.
#include "BASEDLL/BaseClsImpl.h"

#include "BASEDLL/Arith.h"

#include <algorithm>
#include <cmath>

namespace basedll {

using namespace arith;

namespace {
constexpr double HalfPi = 1.570796326795;
constexpr double Pi = 3.14159265359;
}

// ---- Angles and distances ----

float BaseClsImpl::arcsin(const float& X)
{
    // At exactly 1 the root below would be 0, and beyond 1 it would have a negative argument, so a
    // ratio that rounding pushed past 1 is answered as a right angle.
    if (std::fabs(X) >= 1) return Sng(Sign(X) * HalfPi);
    return Sng(std::atan(X / std::sqrt(1.0 - static_cast<double>(X) * X)));
}

float BaseClsImpl::arccos(const float& X)
{
    // The right angle is taken as a real, so arccos(1) is exactly 0.
    return Sng(std::fabs(static_cast<double>(Sng(HalfPi)) - arcsin(X)));
}

// Gives the direction from the first point to the second in degrees, 0 to 360, converting with the
// caller's PI.
void BaseClsImpl::CalcAngleForHatchig(const float& X1, const float& y1, const float& X2, const float& Y2,
                                      const double& PI, float& DIRIC)
{
    float dx = Sng(static_cast<double>(X2) - X1);
    float dy = Sng(static_cast<double>(Y2) - y1);
    if (dx != 0) DIRIC = Sng(Div(static_cast<double>(Sng(std::atan(static_cast<double>(dy) / dx))) * 180.0, PI));
    else DIRIC = Sng(Sign(dy) * 90.0);
    // The arctangent knows only the right half plane, so a line running left is turned by 180:
    // (0,0)-(-1,-1) gives 45, then 225. One running right and down gets 360 instead: (0,0)-(1,-1)
    // gives -45, then 315.
    if (X2 < X1) DIRIC = Sng(DIRIC + 180.0);
    if (Y2 < y1 && !(X2 < X1)) DIRIC = Sng(DIRIC + 360.0);
}

// Returns two angles in degrees: degArr follows the line from first to second point, degText is
// turned where needed so that a text along the line is not upside down.
void BaseClsImpl::CalcDirLineWrt(const float& X1, const float& y1, const float& X2, const float& Y2,
                                 float& degArr, float& degText)
{
    double largest = std::max({std::fabs(X1), std::fabs(y1), std::fabs(X2), std::fabs(Y2)});
    // The constant term keeps the tolerance above 0 when all coordinates are 0, so coincident
    // points at the origin still take the early return.
    float t = Sng(0.00001 * largest + 0.000001);
    float dx = Sng(static_cast<double>(X2) - X1);
    float dy = Sng(static_cast<double>(Y2) - y1);
    if (std::fabs(dx) < t && std::fabs(dy) < t) {
        degArr = 0;
        degText = 0;
        return;
    }
    // A dx below the tolerance is treated as vertical, which avoids dividing by a value made
    // mostly of rounding.
    if (std::fabs(dx) >= t) {
        double a = std::atan(static_cast<double>(dy) / dx) * 57.2958;
        if (dx < 0) a += 180.0;
        degArr = Sng(a);
        // Copied before degArr is brought into 0 to 360, because the text angle gets its own half
        // turn first and is normalised separately.
        degText = degArr;
    } else {
        degArr = dy > 0 ? 90.0f : 270.0f;
        degText = 90.0f;
    }
    if (degArr < 0) degArr = Sng(degArr + 360.0);
    // 93, not 90: a line leaning up to 3 degrees past the vertical keeps its text reading upwards.
    if (dx < 0 && degText > 93) degText = Sng(degText - 180.0);
    // For (0,0)-(-1,1) the arrow stays at 135, while the text goes from 135 to -45 and here to
    // 315.
    if (degText < 0) degText = Sng(degText + 360.0);
}

// Evaluates WETA * INTRNL^WETB * PRES^WETC when IUU6 is 1; an IUU6 other than 1 or 2 leaves the
// radius 0.
void BaseClsImpl::CalcRadus(float& RADUS, const int16_t& IUU6, const int16_t& U6, const float& WETA,
                            const float& WETB, const float& WETC, const float& INTRNL, const float& PRES,
                            float& EDXS)
{
    RADUS = 0;
    if (IUU6 == 1) {
        // Without pressure the base value is used alone; the power of 0 would give 0, or have no
        // value for a negative WETC.
        if (PRES == 0) RADUS = WETA;
        else RADUS = Sng(WETA * Pow(INTRNL, WETB) * Pow(PRES, WETC));
    } else if (IUU6 == 2) {
        // The feet system: the base value in metres, whatever the pressure.
        RADUS = Sng(WETA * 0.3048);
    }
    // Only an EDXS of 0 is filled in, so a value already given by the caller is kept.
    if (RADUS > 0 && EDXS == 0) EDXS = RADUS;
}

void BaseClsImpl::CalcStrLocinTrangle(float& XT1, float& YT1, const float& ROTShp, const float& SWbox)
{
    // Moves the point by 11/15 of SWbox at right angles to the rotation. With SWbox 3 and ROTShp
    // 0, the point (0, 0) moves to (0, 2.2).
    float d = Sng((0.2 / 3.0 + 2.0 / 3.0) * SWbox);
    float a = Sng((ROTShp + 90.0) * Pi / 180.0);
    XT1 = Sng(XT1 + d * std::cos(a));
    YT1 = Sng(YT1 + d * std::sin(a));
}

// Gives the slope of the line in degrees, -90 to 90, without regard to its sense: (0,0)-(1,1) and
// (1,1)-(0,0) both give 45. Only a vertical line keeps its sense, as 90 or -90.
void BaseClsImpl::CalculateAngle(const float& X1, const float& y1, const float& X2, const float& Y2,
                                 float& DIRIC)
{
    if (Sng(static_cast<double>(X2) - X1) != 0) {
        bool secondIsEnd = X2 > X1;
        float dx = secondIsEnd ? Sng(static_cast<double>(X2) - X1) : Sng(static_cast<double>(X1) - X2);
        float dy = secondIsEnd ? Sng(static_cast<double>(Y2) - y1) : Sng(static_cast<double>(y1) - Y2);
        DIRIC = Sng(std::atan(static_cast<double>(dy) / dx));
        DIRIC = Sng(DIRIC * 180.0 / Pi);
    } else {
        DIRIC = Sng(Sign(static_cast<double>(Y2) - y1) * 90.0);
    }
}

// Finds the angle of a point on a circle, counted from the positive x axis in degrees, from its
// height over the centre alone; X is used only to choose the half.
void BaseClsImpl::CClcAngle(const float& X, const float& Y, const float& XC, const float& YC, const float& R,
                            float& A)
{
    float s = Sng(Div(static_cast<double>(Y) - YC, R));
    double a = arcsin(s) * 57.295780490442965;
    // arcsin covers the right half, so points left of the centre are mirrored. For (-0.6, -0.8) on
    // a unit circle around the origin, -53.13 becomes 233.13.
    if (X < XC) a = 180.0 - a;
    if (a < 0) a += 360.0;
    A = Sng(a);
}

namespace {
// Tdir chooses which pair is input: negative turns the local XX, YY into X, Y; zero or positive
// does the reverse. The two branches are inverse rotations. With the origin at (10, 5) and 90
// degrees, (10, 7) becomes (2, 0) and back.
void ConvertFrame(float XW, float YW, double s, double c, float& X, float& Y, float& XX, float& YY, int16_t Tdir)
{
    if (Tdir < 0) {
        X = Sng(c * XX - s * YY + XW);
        Y = Sng(s * XX + c * YY + YW);
    } else {
        float dx = Sng(static_cast<double>(X) - XW);
        float dy = Sng(static_cast<double>(Y) - YW);
        XX = Sng(c * dx + s * dy);
        YY = Sng(-s * dx + c * dy);
    }
}
} // namespace

void BaseClsImpl::CONVERT(const float& XW, const float& YW, const float& ROT, float& X, float& Y, float& XX,
                          float& YY, const int16_t& Tdir)
{
    float a = Sng(ROT * 3.1415926 / 180.0);
    ConvertFrame(XW, YW, Sng(std::sin(a)), Sng(std::cos(a)), X, Y, XX, YY, Tdir);
}

// Takes the sine and cosine ready made, so a caller that has a segment's dx, dy and length needs
// no angle; EQDSTPL works this way.
void BaseClsImpl::CONVXY(const float& XW, const float& YW, const float& sRot, const float& cRot, float& X,
                         float& Y, float& XX, float& YY, const int16_t& Tdir)
{
    ConvertFrame(XW, YW, sRot, cRot, X, Y, XX, YY, Tdir);
}

void BaseClsImpl::CopyPointForNew(const float& XSTART, const float& YSTART, const float& MOLDXS,
                                  const float& MOLDYS, const float& X, const float& Y, float& NX, float& NY)
{
    NX = Sng(static_cast<double>(XSTART) - MOLDXS + X);
    NY = Sng(static_cast<double>(YSTART) - MOLDYS + Y);
}

// Returns the square of the distance, which is enough for comparing distances; DISTANCE takes the
// root.
float BaseClsImpl::DIST2(const float& X1, const float& y1, const float& X2, const float& Y2)
{
    double dy = Sng(static_cast<double>(y1) - Y2);
    double dx = Sng(static_cast<double>(X1) - X2);
    return Sng(dy * dy + dx * dx);
}

void BaseClsImpl::DISTANCE(float& L, const float& X1, const float& y1, const float& X2, const float& Y2)
{
    L = Sng(std::sqrt(static_cast<double>(DIST2(X1, y1, X2, Y2))));
}

// ---- Plot page, picture window, text height ----

void BaseClsImpl::CalcPlotterP1P2(const int16_t& HPGL12, const float& U52, float& P1X, float& P2X, float& P1Y,
                                  float& P2Y, const float& PAPERXLENGTH, const float& PAPERYWIDTH, const float& A,
                                  const float& B, const float& C, const float& D, const float& XYPL)
{
    // Any other plotter code leaves the four limits as the caller set them.
    if (HPGL12 < 0 || HPGL12 > 3) return;
    // Here the origin is the middle of the plot area, otherwise the page corner. With paper 100
    // long, A 10, B 20 and XYPL 40, the x limits are -1400 and 1400 here, but 400 and 3200 in the
    // other branch.
    if (HPGL12 <= 2 && U52 == 1) {
        double w = static_cast<double>(PAPERXLENGTH) - A - B;
        double h = static_cast<double>(PAPERYWIDTH) - C - D;
        P1X = Sng(-w / 2 * XYPL);
        P2X = Sng(w / 2 * XYPL);
        P1Y = Sng(-h / 2 * XYPL);
        P2Y = Sng(h / 2 * XYPL);
    } else {
        P1X = Sng(static_cast<double>(A) * XYPL);
        P2X = Sng((static_cast<double>(PAPERXLENGTH) - B) * XYPL);
        P1Y = Sng(static_cast<double>(D) * XYPL);
        P2Y = Sng((static_cast<double>(PAPERYWIDTH) - C) * XYPL);
    }
}

void BaseClsImpl::CalcPx(const int16_t& HPGL12, const float& U52, float& P1X, float& P2X, float& P1Y, float& P2Y,
                         const float& PAPERXLENGTH, const float& PAPERYWIDTH, const float& A, const float& B,
                         const float& C, const float& XYPL)
{
    // C is passed twice, so the lower and upper margins are equal.
    CalcPlotterP1P2(HPGL12, U52, P1X, P2X, P1Y, P2Y, PAPERXLENGTH, PAPERYWIDTH, A, B, C, C, XYPL);
}

void BaseClsImpl::AnyPicBoxNormalWindow(const int16_t& CCLP1, const int16_t& CCLP2, const int16_t& CCLP3,
                                        const int16_t& CCLP4, const float& WT11, const float& WT22,
                                        const float& WT33, const float& WT44, float& TDXY, float& TDXYX,
                                        float& TDXYY)
{
    int a = std::abs(CCLP3 - CCLP1);
    int b = std::abs(CCLP4 - CCLP2);
    TDXYX = Sng(Div(static_cast<double>(WT33) - WT11, a));
    TDXYY = Sng(Div(static_cast<double>(WT44) - WT22, b));
    // The larger ratio fits both directions into the box with one scale. A width of 100 over 200
    // steps gives 0.5 and a height of 80 over 100 steps gives 0.8, so TDXY is 0.8.
    TDXY = TDXYX > TDXYY ? TDXYX : TDXYY;
}

void BaseClsImpl::CalcChrHeightForPrt(const float& W22, const float& W44, float& HEIG, float& WIDT)
{
    float d = Sng(std::fabs(static_cast<double>(W44) - W22) / 25.0);
    // A window without height would give characters of size 0; it gets 0.6 instead. A height of
    // 100 gives 2.4.
    if (d == 0) d = 1;
    HEIG = Sng(d * 0.6);
    WIDT = HEIG;
}

void BaseClsImpl::CalcCoefOfPoinT(const float& S3, const int16_t& NOCEOF, const float& WND1, const float& WND2,
                                  const double& COEF1, const double& COEF2, const double& COEF3,
                                  const double& COEF4, const float& X0, const float& Y0, float& X9, float& Y9)
{
    if (NOCEOF == 1) {
        X9 = X0;
        // Four zero coefficients count as not given, since applying them would put every point at
        // (0, 0); plain scaling by S3 is used.
        Y9 = Y0;
    } else if (COEF1 == 0 && COEF2 == 0 && COEF3 == 0 && COEF4 == 0) {
        X9 = Sng(static_cast<double>(X0) * S3);
        Y9 = Sng(static_cast<double>(Y0) * S3);
    } else {
        double x = X0, y = Y0;
        // Rotation and scale in COEF1 and COEF2, shift in COEF3 and COEF4. With COEF2 as 1 and the
        // others 0, (3, 2) turns to (-2, 3).
        X9 = Sng(x * COEF1 - y * COEF2 + COEF3);
        Y9 = Sng(y * COEF1 + x * COEF2 + COEF4);
    }
}

// ---- Curve fitting and extremes ----

void BaseClsImpl::FindMaxMin(const int16_t& NP, const PointList& T, float& XMIN, float& YMIN, float& XMAX,
                             float& YMAX)
{
    // The start values lie outside normal coordinates, so the first point replaces them. An empty
    // list leaves them, with each minimum above its maximum.
    XMIN = 1.701412E+20f;
    XMAX = -1.701412E+20f;
    YMIN = 1.701412E+20f;
    YMAX = -1.701E+20f;
    for (int i = 1; i <= NP; ++i) {
        float x = T(i, 1), y = T(i, 2);
        if (x < XMIN) XMIN = x;
        if (x > XMAX) XMAX = x;
        if (y < YMIN) YMIN = y;
        if (y > YMAX) YMAX = y;
    }
}

namespace {
// The fitting tables are read from index 1, so a vector needs N + 1 elements and its element 0 is
// not used.
float At(const std::vector<float>& v, int i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= v.size())
        throw platform::RuntimeError(platform::ErrSubscript, "Subscript out of range");
    return v[static_cast<std::size_t>(i)];
}
} // namespace

// Fits Y = A * X^B by least squares on the logarithms. Returns 0 on success and -1 when too few
// points remain or one is not positive; A and B are then unchanged.
int16_t BaseClsImpl::REXPP(int16_t& N, const std::vector<float>& X, const std::vector<float>& Y, float& A,
                           float& B)
{
    // Leading points without positive coordinates lower the count (the walk stops at the last point).
    const int count = N;
    for (int i = 1; i <= count && (At(X, i) <= 0 || At(Y, i) <= 0); ++i) --N;
    if (N < 2) return -1;
    double su = 0, sv = 0, suu = 0, suv = 0;
    for (int i = 1; i <= N; ++i) {
        float x = At(X, i), y = At(Y, i);
        if (!(x > 0) || !(y > 0)) return -1;
        double u = std::log(static_cast<double>(x));
        double v = std::log(static_cast<double>(y));
        su += u;
        sv += v;
        suu += u * u;
        suv += u * v;
    }
    // d is 0 when all X are equal, as no slope exists then. For (1, 2) and (2, 4) the formulas
    // give A = 2 and B = 1.
    double d = N * suu - su * su;
    A = Sng(Exp(Div(sv * suu - suv * su, d)));
    B = Sng(Div(N * suv - sv * su, d));
    return 0;
}

void BaseClsImpl::tcheb(const int16_t& M, const float& XMIN, const float& XMAX, const int16_t& N,
                        const std::vector<float>& X, const std::vector<float>& Y, std::vector<double>& BC)
{
    const int n = M + 1;
    // The work arrays are used from index 1 to 11, which limits M to 10.
    if (n > 11) throw platform::RuntimeError(platform::ErrSubscript, "Subscript out of range");
    // Chebyshev coefficients from the node values; the node values are never set, so they stay 0.
    double c[12] = {};
    double f[12] = {};
    for (int j = 1; j <= n; ++j)
        for (int k = 1; k <= n; ++k) {
            double t = (2.0 * k + 1) * 0.5 * 3.1415926 / n;
            c[j] += 2.0 * f[k] * std::cos(j * t) / n;
        }
    // Power coefficients in the reduced variable: d(m+1) is the coefficient of y^m of
    // c(1)/2 + c(2) T1(y) + ... + c(11) T10(y).
    double tPrev[12] = {}, tCur[12] = {}, d[12] = {};
    tPrev[1] = 1.0;  // T0
    tCur[2] = 1.0;   // T1
    d[1] = c[1] / 2;
    for (int m = 1; m <= 10; ++m) {
        for (int p = 1; p <= 11; ++p) d[p] += c[m + 1] * tCur[p];
        double tNext[12] = {};
        for (int p = 1; p <= 11; ++p) {
            // Multiplying by 2y moves each coefficient up one place, following T(m+1) = 2y T(m) -
            // T(m-1).
            if (p >= 2) tNext[p] += 2.0 * tCur[p - 1];
            tNext[p] -= tPrev[p];
        }
        std::copy(std::begin(tCur), std::end(tCur), std::begin(tPrev));
        std::copy(std::begin(tNext), std::end(tNext), std::begin(tCur));
    }
    // Scale to the interval.
    double bma = static_cast<double>(XMAX) - XMIN;
    double j = 1.0;
    for (int i = 1; i <= n; ++i) {
        d[i] *= j;
        // After i steps the factor is (2 / length)^i, so each power of the reduced variable gets
        // its own scale; for the interval 2 to 6 it halves each time.
        j *= Div(2.0, bma);
    }
    // Shift by minus the middle of the interval.
    double k = -(static_cast<double>(XMIN) + XMAX) / 2.0;
    if (BC.size() < 12) BC.resize(12, 0.0);
    for (int jj = 1; jj <= 11; ++jj) {
        double sum = 0;
        double binom = 1.0;  // C(k-1, jj-1) for k = jj
        for (int kk = jj; kk <= 11; ++kk) {
            // Expands (x + k)^(kk-1) by the binomial theorem and collects the terms in x^(jj-1).
            // When the middle is 0, pow(0, 0) is 1, so the coefficient itself survives.
            sum += binom * d[kk] * std::pow(k, kk - jj);
            binom = binom * kk / (kk - jj + 1);
        }
        BC[static_cast<std::size_t>(jj)] = sum;
    }
}

} // namespace basedll
