#include "platform/Numbers.h"
#include "platform/Errors.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace rt {

namespace {

// Shortest %G-style text with the given significant digits; the exponent form starts below 1E-5... as %G does
// (exponent < -4 gives 1E-05) and at exponent >= digits.
std::string General(double v, int digits)
{
    if (v == 0 || std::isnan(v)) return "0";
    if (std::isinf(v)) return v > 0 ? "1.#INF" : "-1.#INF";
    // to_chars with a precision gives exactly what printf's %.*g gives, several times faster (the beam sheets
    // print thousands of numbers a command); only the exponent letter differs.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    for (char* p = buf; p != r.ptr; ++p)
        if (*p == 'e') *p = 'E';
    return std::string(buf, r.ptr);
}

std::string DropLeadingZero(std::string s)
{
    if (s.rfind("0.", 0) == 0) return s.substr(1);
    if (s.rfind("-0.", 0) == 0) return "-" + s.substr(2);
    return s;
}

std::string WithBlank(const std::string& digits) { return digits[0] == '-' ? digits : " " + digits; }

} // namespace

std::string NumText(double v) { return DropLeadingZero(General(v, 15)); }
std::string NumText(float v) { return DropLeadingZero(General(static_cast<double>(v), 7)); }
std::string Str(double v) { return WithBlank(NumText(v)); }
std::string Str(float v) { return WithBlank(NumText(v)); }
std::string CStr(double v) { return General(v, 15); }
std::string CStr(float v) { return General(static_cast<double>(v), 7); }
std::string IntText(long long v) { return std::to_string(v); }

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Parses the leading number; returns the value and sets consumedAll when nothing but blanks follows it.
double ParseLeading(std::string_view s, bool& anyDigit, bool& consumedAll)
{
    std::string t;
    t.reserve(s.size());
    for (char c : s)
        if (!(c == ' ' || c == '\t' || c == '\n')) t += c;
    anyDigit = false;
    consumedAll = false;
    size_t i = 0;
    if (t.size() >= 2 && t[0] == '&') {
        int base = 0;
        char k = static_cast<char>(std::toupper(static_cast<unsigned char>(t[1])));
        if (k == 'H') base = 16;
        else if (k == 'O') base = 8;
        if (base) {
            long long acc = 0;
            i = 2;
            while (i < t.size()) {
                int d = std::isdigit(static_cast<unsigned char>(t[i])) ? t[i] - '0'
                        : (base == 16 && std::isxdigit(static_cast<unsigned char>(t[i])))
                            ? std::toupper(static_cast<unsigned char>(t[i])) - 'A' + 10 : -1;
                if (d < 0 || d >= base) break;
                acc = acc * base + d;
                anyDigit = true;
                if (acc > 0xFFFFFFFFLL) break;
                ++i;
            }
            consumedAll = anyDigit && i == t.size();
            // Hex and octal texts are 16- or 32-bit patterns: &HFFFF is -1.
            if (acc <= 0xFFFF) return static_cast<double>(static_cast<int16_t>(acc));
            return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(acc)));
        }
    }
    std::string num;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) num += t[i++];
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) { num += t[i++]; anyDigit = true; }
    if (i < t.size() && t[i] == '.') {
        num += t[i++];
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) { num += t[i++]; anyDigit = true; }
    }
    if (anyDigit && i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        size_t j = i + 1;
        std::string ex = "E";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ex += t[j++];
        size_t digitsFrom = j;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ex += t[j++];
        if (j > digitsFrom) { num += ex; i = j; }
        else i = j; // "1E" or "1E+" reads as 1
    }
    if (!anyDigit) return 0.0;
    size_t rest = i;
    while (rest < t.size() && IsBlank(t[rest])) ++rest;
    consumedAll = rest == t.size();
    double v = std::strtod(num.c_str(), nullptr);
    return v;
}

} // namespace

double Val(std::string_view s)
{
    bool any, all;
    double v = ParseLeading(s, any, all);
    return v == 0 ? 0.0 : v;
}

bool IsNumeric(std::string_view s)
{
    // Blanks inside a number make it not numeric, unlike Val.
    std::string t(s);
    size_t a = 0, b = t.size();
    while (a < b && IsBlank(t[a])) ++a;
    while (b > a && IsBlank(t[b - 1])) --b;
    std::string_view core(t.data() + a, b - a);
    if (core.empty()) return false;
    for (char c : core)
        if (c == ' ' || c == '\t') return false;
    bool any, all;
    ParseLeading(core, any, all);
    return any && all;
}

double RoundHalfEven(double v)
{
    double r = std::nearbyint(v); // default rounding mode is to nearest, ties to even
    return r == 0 ? 0.0 : r;
}

double Round(double v, int decimals)
{
    if (decimals <= 0) return RoundHalfEven(v);
    double f = std::pow(10.0, decimals);
    double scaled = v * f;
    double r = RoundHalfEven(scaled);
    // An exact half in decimal that is not exact in binary rounds by its decimal digits.
    double diff = std::fabs(scaled - std::trunc(scaled));
    if (std::fabs(diff - 0.5) < 1e-9) {
        double t = std::trunc(scaled);
        double even = std::fmod(t, 2.0) == 0 ? t : t + (scaled > 0 ? 1 : -1);
        r = even;
    }
    return r / f;
}

int16_t CInt(double v)
{
    double r = RoundHalfEven(v);
    if (std::isnan(r) || r < -32768.0 || r > 32767.0) throw RuntimeError(ErrOverflow, "Overflow");
    return static_cast<int16_t>(r);
}

int32_t CLng(double v)
{
    double r = RoundHalfEven(v);
    if (std::isnan(r) || r < -2147483648.0 || r > 2147483647.0) throw RuntimeError(ErrOverflow, "Overflow");
    return static_cast<int32_t>(r);
}

int16_t CIntClamped(double v)
{
    if (std::isnan(v)) return 0;
    double r = RoundHalfEven(v);
    if (r < -32768.0) return -32768;
    if (r > 32767.0) return 32767;
    return static_cast<int16_t>(r);
}

int32_t CLngClamped(double v)
{
    if (std::isnan(v)) return 0;
    double r = RoundHalfEven(v);
    if (r < -2147483648.0) return std::numeric_limits<int32_t>::min();
    if (r > 2147483647.0) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

double Int(double v) { return std::floor(v); }
double Fix(double v) { double r = std::trunc(v); return r == 0 ? 0.0 : r; }

} // namespace rt
