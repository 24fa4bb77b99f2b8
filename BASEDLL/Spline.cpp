// Curve smoothing: a parametric spline under small tension through the points of a polyline, in the
// chord-length parameter, sampled at evenly spaced lengths.
#include "BASEDLL/BaseClsImpl.h"

#include "BASEDLL/Arith.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace basedll {

using namespace arith;

namespace {
constexpr double Tension = 0.001;
constexpr double Shift = 0.003;     // separates equal coordinates of neighbouring points
constexpr double MinChord = 0.01;   // lower bound of the first chord and of the end-tangent chords
constexpr int FitRoom = 71;         // points the fit holds

double Len(double x, double y) { return std::sqrt(x * x + y * y); }
} // namespace

void BaseClsImpl::InterpolateLine(const int16_t& NP, PointList& T, const int16_t& D0)
{
    if (NP <= 2) return;
    const int d0 = D0;

    // Working points: repeats dropped, equal coordinates of neighbours shifted apart.
    std::vector<double> X(1), Y(1);
    for (int m = 1; m <= NP; ++m) {
        if (m < NP && T(m, 1) == T(m + 1, 1) && T(m, 2) == T(m + 1, 2)) continue;
        double x = T(m, 1), y = T(m, 2);
        if (X.size() > 1) {
            if (x == X.back()) x += Shift;
            if (y == Y.back()) y += Shift;
        }
        X.push_back(x);
        Y.push_back(y);
    }
    const int n = static_cast<int>(X.size()) - 1;
    if (n > d0 || n > FitRoom)
        throw platform::RuntimeError(platform::ErrSubscript, "Subscript out of range: too many points to smooth");

    std::vector<double> h(static_cast<std::size_t>(n) + 1, 0.0), g(static_cast<std::size_t>(n) + 1, 0.0);
    std::vector<double> mx(static_cast<std::size_t>(n) + 1, 0.0), my(static_cast<std::size_t>(n) + 1, 0.0);
    double S = 0;
    double sigmaP = 0;

    if (n >= 3) {
        // Chords, their directions and the total length.
        std::vector<double> ux(static_cast<std::size_t>(n), 0.0), uy(static_cast<std::size_t>(n), 0.0);
        for (int j = 1; j <= n - 1; ++j) {
            double dx = X[j + 1] - X[j], dy = Y[j + 1] - Y[j];
            double hj = Len(dx, dy);
            if (j == 1 && hj < MinChord) hj = MinChord;
            if (j > 1 && hj == 0) hj = Shift;
            h[j] = hj;
            ux[j] = dx / hj;
            uy[j] = dy / hj;
            S += hj;
        }
        // End tangents from the parabolas through the first and the last three points.
        double a = h[1], b = Len(X[3] - X[2], Y[3] - Y[2]);
        double c1 = -(2 * a + b) / (a * (a + b)), c2 = (a + b) / (a * b), c3 = -a / (b * (a + b));
        double tsx = c1 * X[1] + c2 * X[2] + c3 * X[3], tsy = c1 * Y[1] + c2 * Y[2] + c3 * Y[3];
        double ts = Len(tsx, tsy);
        tsx = Div(tsx, ts);
        tsy = Div(tsy, ts);
        a = std::max(Len(X[n - 1] - X[n - 2], Y[n - 1] - Y[n - 2]), MinChord);
        b = std::max(Len(X[n] - X[n - 1], Y[n] - Y[n - 1]), MinChord);
        double e1 = (a + 2 * b) / (b * (a + b)), e2 = -(a + b) / (a * b), e3 = b / (a * (a + b));
        double tex = e1 * X[n] + e2 * X[n - 1] + e3 * X[n - 2], tey = e1 * Y[n] + e2 * Y[n - 1] + e3 * Y[n - 2];
        double te = Len(tex, tey);
        tex = Div(tex, te);
        tey = Div(tey, te);

        // Right-hand sides.
        mx[1] = ux[1] - tsx;
        my[1] = uy[1] - tsy;
        for (int i = 2; i <= n - 1; ++i) {
            mx[i] = ux[i] - ux[i - 1];
            my[i] = uy[i] - uy[i - 1];
        }
        mx[n] = tex - ux[n - 1];
        my[n] = tey - uy[n - 1];

        sigmaP = std::fabs(Tension) * (n - 1) / S;
        auto coefficients = [&](int j, double& alpha, double& beta) {
            double d = sigmaP * h[j];
            double E = std::exp(d);
            double sh = (E - 1 / E) / 2, ch = (E + 1 / E) / 2;
            double k = Div(1.0, h[j] * sh);
            alpha = k * (d * ch - sh);
            beta = k * (sh - d);
        };
        // Tridiagonal solve without pivoting, then back substitution.
        double alphaPrev = 0, betaPrev = 0, alpha = 0, beta = 0;
        coefficients(1, alpha, beta);
        double w = Div(1.0, alpha);
        mx[1] *= w;
        my[1] *= w;
        g[1] = w * beta;
        for (int i = 2; i <= n - 1; ++i) {
            alphaPrev = alpha;
            betaPrev = beta;
            coefficients(i, alpha, beta);
            w = Div(1.0, alphaPrev + alpha - betaPrev * g[i - 1]);
            mx[i] = (mx[i] - betaPrev * mx[i - 1]) * w;
            my[i] = (my[i] - betaPrev * my[i - 1]) * w;
            g[i] = w * beta;
        }
        w = Div(1.0, alpha - beta * g[n - 1]);
        mx[n] = (mx[n] - beta * mx[n - 1]) * w;
        my[n] = (my[n] - beta * my[n - 1]) * w;
        for (int i = n - 1; i >= 1; --i) {
            mx[i] -= g[i] * mx[i + 1];
            my[i] -= g[i] * my[i + 1];
        }
    } else if (n == 2) {
        // Two points left after dropping repeats: the straight chord between them.
        S = Len(X[2] - X[1], Y[2] - Y[1]);
    }

    // Samples at evenly spaced lengths; the chord search never goes back.
    if (n >= 2) {
        int j = 1;
        double c = 0, q = 0;
        for (int l = 1; l <= d0; ++l) {
            q += 1.0 / d0;
            const double target = q * S;
            double delta = 0;
            while (j <= n - 1) {
                delta = Len(X[j + 1] - X[j], Y[j + 1] - Y[j]);
                if (c + delta >= target) break;
                c += delta;
                ++j;
            }
            double x, y;
            if (j > n - 1) {
                x = X[n];
                y = Y[n];
            } else {
                double d1 = target - c, d2 = delta - d1;
                if (sigmaP == 0) {
                    x = (X[j + 1] * d1 + X[j] * d2) / delta;
                    y = (Y[j + 1] * d1 + Y[j] * d2) / delta;
                } else {
                    double E1 = std::exp(sigmaP * d1), s1 = (E1 - 1 / E1) / 2;
                    double E2 = std::exp(sigmaP * d2), s2 = (E2 - 1 / E2) / 2;
                    double E = E1 * E2, s = (E - 1 / E) / 2;
                    x = (s1 * mx[j + 1] + s2 * mx[j]) / s + ((X[j + 1] - mx[j + 1]) * d1 + (X[j] - mx[j]) * d2) / delta;
                    y = (s1 * my[j + 1] + s2 * my[j]) / s + ((Y[j + 1] - my[j + 1]) * d1 + (Y[j] - my[j]) * d2) / delta;
                }
            }
            T(l, 1) = Sng(x);
            T(l, 2) = Sng(y);
        }
    } else {
        // All points equal: every row is that point.
        for (int l = 1; l <= d0; ++l) T.set(l, Sng(X[1]), Sng(Y[1]));
    }
    T(1, 1) = Sng(X[1]);
    T(1, 2) = Sng(Y[1]);
    T(d0, 1) = Sng(X[n]);
    T(d0, 2) = Sng(Y[n]);
}

} // namespace basedll
