#pragma once
// Numbers turned into text and back with the program's formats, and its rounding conversions.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// "00" .. "99": the two digits of each number below 100, for printing numbers two digits at a time.
inline constexpr auto DigitPairs = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return t;
}();


// Number-to-text as the program's Str writes it: a leading blank for a value >= 0 ("-" otherwise), the shortest
// form with at most 7 (float) or 15 (double) significant digits, no zero before the point (" .5"), and the
// exponent form ("1E+07", "1.234568E-05") when the decimal exponent is below -4 or reaches the digit count.
std::string Str(double v);
std::string Str(float v);
// The same digits without the leading blank and with a zero before the point ("0.5", "-0.5"), as CStr gives.
std::string CStr(double v);
std::string CStr(float v);
// Digits alone as Str gives them, without the leading blank: what Write # and "&" concatenation show.
std::string NumText(double v);
std::string NumText(float v);
std::string IntText(long long v);   // plain decimal digits of a whole number
// The seven correctly rounded significant digits of a > 0 (a float's value, as printf's "%.6e" gives them) and
// its decimal exponent, without the general conversion. False when it cannot tell (very large or small values, a
// scaled value within a hair of a half): the caller then converts the usual way.
bool SevenDigits(double a, char* digits7, int& exp);
// The same seven digits as one whole number in [10^6, 10^7).
bool SevenDigitValue(double a, uint32_t& digits, int& exp);
// Significant digits (nd of them, the last not zero) with their decimal exponent in fixed notation: the whole
// part completed with zeros, then the point and the rest when there is any; a value below 1 as "0.0ddd" (".0ddd"
// without zeroBeforePoint). Returns the length written.
std::size_t WriteFixedDigits(char* out, const char* digits, int nd, int exp, bool zeroBeforePoint);
// The same digits in exponent form as printf's "%G" writes it: "d.ddd", then "E", the exponent's sign and at least
// two of its digits. Returns the length written.
std::size_t WriteExponentDigits(char* out, const char* digits, int nd, int exp);

// The leading number of a text: blanks, tabs and line feeds are ignored anywhere, a sign, digits, a point, an
// exponent (E or D) and &H/&O prefixes are understood, and reading stops at the first other character.
// 0 when there is no number.
double Val(std::string_view s);
// True when the whole text, blanks around it aside, is one number (a strict conversion).
bool IsNumeric(std::string_view s);

// Conversions to whole numbers round to the nearest, an exact half to the even number; out of range raises
// RuntimeError(ErrOverflow).
int16_t CInt(double v);
int32_t CLng(double v);
// Conversions that clamp instead of raising, for values read from files that may hold anything.
int16_t CIntClamped(double v);
int32_t CLngClamped(double v);
double RoundHalfEven(double v);
// Round to n decimals, an exact half to the even digit.
double Round(double v, int decimals = 0);
double Int(double v);  // floor
double Fix(double v);  // truncate toward zero
inline int Sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

} // namespace platform
