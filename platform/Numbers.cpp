#include "platform/Numbers.h"
#include "platform/Errors.h"

#include <cfenv>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace platform {

namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// %G of a float's value with 7 digits from SevenDigits; false when it cannot say (the general conversion then).
// n receives the length written to out (room for 16 characters).
bool FloatGeneral(double v, char* out, std::size_t& n)
{
    const double a = std::fabs(v);
    char ds[7];
    int exp = 0;
    if (!SevenDigits(a, ds, exp)) return false;
    int nd = 7;
    while (nd > 1 && ds[nd - 1] == '0') --nd;
    n = 0;
    if (v < 0) out[n++] = '-';
    if (exp >= -4 && exp < 7) {
        n += WriteFixedDigits(out + n, ds, nd, exp, true);
        return true;
    }
    n += WriteExponentDigits(out + n, ds, nd, exp);
    return true;
}

// Shortest %G-style text with the given significant digits; the exponent form starts below 1E-5... as %G does
// (exponent < -4 gives 1E-05) and at exponent >= digits.
std::string General(double v, int digits)
{
    if (v == 0 || std::isnan(v)) return "0";
    if (std::isinf(v)) return v > 0 ? "1.#INF" : "-1.#INF";
    char buf[64];
    std::size_t n = 0;
    // The sheets print thousands of floats a command: their seven digits come without the general conversion.
    if (digits == 7 && FloatGeneral(v, buf, n)) return std::string(buf, n);
    // to_chars with a precision gives exactly what printf's %.*g gives, several times faster than printf; only
    // the exponent letter differs.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    for (char* p = buf; p != r.ptr; ++p)
        if (*p == 'e') *p = 'E';
    return std::string(buf, r.ptr);
}

std::string DropLeadingZero(std::string s)
{
    if (s.size() >= 2 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
    else if (s.size() >= 3 && s[0] == '-' && s[1] == '0' && s[2] == '.') s.erase(1, 1);
    return s;
}

std::string WithBlank(const std::string& digits) { return digits[0] == '-' ? digits : " " + digits; }

} // namespace

std::size_t WriteFixedDigits(char* out, const char* ds, int nd, int exp, bool zeroBeforePoint)
{
    std::size_t n = 0;
    if (exp >= 0) {
        for (int i = 0; i <= exp; ++i) out[n++] = i < nd ? ds[i] : '0';
        if (nd > exp + 1) {
            out[n++] = '.';
            for (int i = exp + 1; i < nd; ++i) out[n++] = ds[i];
        }
    } else {
        if (zeroBeforePoint) out[n++] = '0';
        out[n++] = '.';
        for (int i = 0; i < -exp - 1; ++i) out[n++] = '0';
        for (int i = 0; i < nd; ++i) out[n++] = ds[i];
    }
    return n;
}

std::size_t WriteExponentDigits(char* out, const char* ds, int nd, int exp)
{
    std::size_t n = 0;
    out[n++] = ds[0];
    if (nd > 1) {
        out[n++] = '.';
        for (int i = 1; i < nd; ++i) out[n++] = ds[i];
    }
    out[n++] = 'E';
    out[n++] = exp < 0 ? '-' : '+';
    const int e = exp < 0 ? -exp : exp;
    if (e >= 100) out[n++] = static_cast<char>('0' + e / 100);
    out[n++] = static_cast<char>('0' + e / 10 % 10);
    out[n++] = static_cast<char>('0' + e % 10);
    return n;
}

bool SevenDigits(double a, char* ds, int& exp)
{
    uint32_t n = 0;
    if (!SevenDigitValue(a, n, exp)) return false;
    // n in [1e6, 1e7): the first digit, then three pairs.
    const uint32_t hi = n / 10000, lo = n % 10000;
    ds[0] = static_cast<char>('0' + hi / 100);
    std::memcpy(ds + 1, platform::DigitPairs.data() + 2 * (hi % 100), 2);
    std::memcpy(ds + 3, platform::DigitPairs.data() + 2 * (lo / 100), 2);
    std::memcpy(ds + 5, platform::DigitPairs.data() + 2 * (lo % 100), 2);
    return true;
}

bool SevenDigitValue(double a, uint32_t& digits, int& exp)
{
    if (!(a >= 1e-300) || !std::isfinite(a)) return false;
    auto scaled = [a](int e) {
        const int m = 6 - e;
        if (m > 22 || m < -22) return -1.0;
        return m >= 0 ? a * kPow10[m] : a / kPow10[-m];
    };
    // The decimal exponent from the binary one (a = f 2^e2, f in [0.5, 1); 78913 / 2^18 = log10 2 to 6 digits):
    // right or one too small.
    const int e2 = static_cast<int>((std::bit_cast<uint64_t>(a) >> 52) & 0x7ff) - 1022;
    int e = ((e2 - 1) * 78913) >> 18;
    double s = scaled(e);
    if (s >= 1e7) s = scaled(++e);
    if (!(s >= 1e6 && s < 1e7)) return false;
    long long n = static_cast<long long>(s); // s > 0: the cut is the floor
    const double frac = s - static_cast<double>(n);
    if (std::fabs(frac - 0.5) < 1e-6) return false;
    n += frac > 0.5 ? 1 : 0;
    if (n == 10000000) {
        n = 1000000;
        ++e;
    }
    digits = static_cast<uint32_t>(n);
    exp = e;
    return true;
}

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

} // namespace platform
