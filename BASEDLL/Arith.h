#pragma once
// Arithmetic of the library's members with the program's number rules: a value stored into a real is rounded
// to a 4-byte float (beyond its range is an overflow), and a division by zero, the square root or logarithm
// of a value out of range, fail the call with error 6 (overflow) or 11 (division by zero) of platform/Errors.h
// instead of going on with Inf or NaN.
#include "platform/Errors.h"

#include <cfloat>
#include <cmath>

namespace basedll::arith {

inline float Sng(double v)
{
    if (std::isfinite(v) && std::fabs(v) > static_cast<double>(FLT_MAX)) {
        // Values within half a unit of the largest float still round to it.
        if (std::fabs(v) >= 3.4028235677973366e38) throw platform::RuntimeError(platform::ErrOverflow, "Overflow");
        return v > 0 ? FLT_MAX : -FLT_MAX;
    }
    return static_cast<float>(v);
}

inline double Div(double a, double b)
{
    if (b == 0) {
        if (a == 0 || std::isnan(a)) throw platform::RuntimeError(platform::ErrOverflow, "Overflow");
        throw platform::RuntimeError(platform::ErrDivisionByZero, "Division by zero");
    }
    return a / b;
}

inline double Sqrt(double v)
{
    if (v < 0 || std::isnan(v)) throw platform::RuntimeError(platform::ErrInvalidCall, "Invalid procedure call");
    return std::sqrt(v);
}

inline double Log(double v)
{
    if (!(v > 0)) throw platform::RuntimeError(platform::ErrInvalidCall, "Invalid procedure call");
    return std::log(v);
}

inline double Exp(double v)
{
    double r = std::exp(v);
    if (std::isinf(r)) throw platform::RuntimeError(platform::ErrOverflow, "Overflow");
    return r;
}

inline double Pow(double base, double exponent)
{
    double r = std::pow(base, exponent);
    if (std::isnan(r)) throw platform::RuntimeError(platform::ErrInvalidCall, "Invalid procedure call");
    if (std::isinf(r)) throw platform::RuntimeError(platform::ErrOverflow, "Overflow");
    return r;
}

inline double Sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

} // namespace basedll::arith
