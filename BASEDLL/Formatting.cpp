#include "BASEDLL/Formatting.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace basedll {

namespace {

// The field's text (body, n characters) right-aligned in the run of "#", cut from the left when longer; the rest
// of the mask becomes blanks.
void AppendInField(std::string& out, const char* body, std::size_t n, const NumberField& field)
{
    const std::size_t width = field.last - field.first + 1;
    const std::size_t at = out.size();
    out.append(field.mask.size(), ' ');
    if (n >= width) std::memcpy(out.data() + at + field.first, body + n - width, width);
    else std::memcpy(out.data() + at + field.last + 1 - n, body, n);
}

// A number text in exponent form ("-1.45E-14", "1.234568E+07") written out in fixed form ("-.0000000000000145",
// "12345680") with the same digits, so that the field reads its real whole part and decimals: cutting the exponent
// form itself printed -1.45E-14 as "-1.45". A text that is not a plain exponent form is left as it is.
bool ExpandExponent(std::string_view q, std::string& fixed)
{
    const std::size_t e = q.find_first_of("Ee");
    if (e == std::string_view::npos || e == 0 || e + 1 >= q.size()) return false;
    std::string_view mantissa = q.substr(0, e);
    const bool negative = mantissa.front() == '-';
    if (negative || mantissa.front() == '+') mantissa.remove_prefix(1);
    std::string digits;
    int before = -1; // digits before the point
    for (char c : mantissa) {
        if (c == '.' && before < 0) before = static_cast<int>(digits.size());
        else if (c >= '0' && c <= '9') digits += c;
        else return false;
    }
    if (digits.empty()) return false;
    if (before < 0) before = static_cast<int>(digits.size());
    std::size_t i = e + 1;
    const bool down = q[i] == '-';
    if (q[i] == '-' || q[i] == '+') ++i;
    if (i >= q.size()) return false;
    int exponent = 0;
    for (; i < q.size(); ++i) {
        if (q[i] < '0' || q[i] > '9') return false;
        exponent = std::min(exponent * 10 + (q[i] - '0'), 400); // a double's exponents stay far below
    }
    // Leading zeros of the mantissa carry no place.
    const std::size_t lead = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    digits.erase(0, lead);
    before -= static_cast<int>(lead);
    const int point = before + (down ? -exponent : exponent);
    fixed.clear();
    if (negative) fixed += '-';
    if (point <= 0) {
        fixed += '.';
        fixed.append(static_cast<std::size_t>(-point), '0');
        fixed += digits;
    } else if (point >= static_cast<int>(digits.size())) {
        fixed += digits;
        fixed.append(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        fixed.append(digits, 0, static_cast<std::size_t>(point));
        fixed += '.';
        fixed.append(digits, static_cast<std::size_t>(point));
    }
    const std::size_t dot = fixed.find('.');
    if (dot != std::string::npos) { // no zeros after the last digit, no point without decimals
        fixed.erase(fixed.find_last_not_of('0') + 1);
        if (fixed.back() == '.') fixed.pop_back();
        if (fixed.empty() || fixed == "-") fixed = "0";
    }
    return true;
}

// The number's text q placed in the mask's field, appended to out.
void AppendMasked(std::string& out, std::string_view q, const NumberField& field)
{
    if (field.first == NumberField::None) {
        out.append(q);
        return;
    }
    std::string fixed;
    if (ExpandExponent(q, fixed)) q = fixed;
    const std::size_t decimals = field.decimals;

    // The sheets print thousands of numbers through here: the cut digits are built on the stack.
    std::string bodyText;
    char bodyBuf[96];
    char* body = bodyBuf;
    if (q.size() + decimals + 2 > sizeof bodyBuf) {
        bodyText.resize(q.size() + decimals + 2);
        body = bodyText.data();
    }
    std::size_t n = 0;
    auto put = [&](std::string_view t) {
        std::memcpy(body + n, t.data(), t.size());
        n += t.size();
    };
    const std::size_t dot = q.find('.');
    if (dot != std::string_view::npos) {
        if (dot == 0) put("0"); // a lone "-" stays as it is
        else put(q.substr(0, dot));
        if (decimals > 0) {
            body[n++] = '.';
            const std::size_t have = std::min(q.size() - dot - 1, decimals);
            put(q.substr(dot + 1, have));
            std::memset(body + n, '0', decimals - have);
            n += decimals - have;
        }
    } else {
        put(q);
        if (decimals > 0) {
            body[n++] = '.';
            std::memset(body + n, '0', decimals);
            n += decimals;
        }
    }
    AppendInField(out, body, n, field);
}

} // namespace

std::string FormatNumberByMask(const Variant& number, std::string_view mask)
{
    std::string out;
    if (const float* f = std::get_if<float>(&number.value())) {
        AppendNumberByMask(out, *f, mask);
        return out;
    }
    // A text value is read as a number; its digits are those of an 8-byte float.
    const std::string q =
        number.isEmpty() ? std::string("0") : number.isText() ? Variant(number.number()).text() : number.text();
    AppendMasked(out, q, NumberField::of(mask));
    return out;
}

void AppendNumberByMask(std::string& out, float number, std::string_view mask)
{
    AppendNumberInField(out, number, NumberField::of(mask));
}

void AppendNumberInField(std::string& out, float number, const NumberField& field)
{
    // The common case goes straight from the seven digits to the field, without the number's text: a float in
    // fixed notation (10^-4 <= |v| < 10^7) and a mask with a field. What comes out is what the text would give.
    const std::size_t decimals = field.decimals;
    const double v = static_cast<double>(number);
    uint32_t digits = 0;
    int exp = 0; // a zero, either sign, has the text "0": no digits at exponent 0
    if (field.first == NumberField::None || decimals > 12 ||
        (v != 0 && (!platform::SevenDigitValue(std::fabs(v), digits, exp) || exp < -4 || exp > 6))) {
        AppendMasked(out, platform::NumText(number), field);
        return;
    }
    static constexpr auto kTen = [] {
        std::array<uint64_t, 13> t{};
        uint64_t p = 1;
        for (auto& x : t) x = p, p *= 10;
        return t;
    }();
    // The shown digits as one whole number: the seven digits moved to the field's decimals, those past them cut
    // (|k| <= 12 keeps it below 10^19).
    const long k = exp - 6 + static_cast<long>(decimals);
    uint64_t q = k >= 0 ? uint64_t{digits} * kTen[static_cast<std::size_t>(k)]
                        : uint64_t{digits} / kTen[static_cast<std::size_t>(-k)];
    // The field's text built right to left, two digits at a time: decimals, point, whole part (a value below 1 has
    // none in its text, which the field shows as "0", or nothing before a minus), sign. At most 12 decimals, a
    // point, 7 whole digits and a sign.
    static constexpr auto kPairs = [] {
        std::array<char, 200> t{};
        for (int i = 0; i < 100; ++i) {
            t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
            t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
        }
        return t;
    }();
    char buf[24];
    char* const end = buf + sizeof buf;
    char* p = end;
    auto pair = [&] {
        p -= 2;
        std::memcpy(p, kPairs.data() + 2 * (q % 100), 2);
        q /= 100;
    };
    auto digit = [&] {
        *--p = static_cast<char>('0' + q % 10);
        q /= 10;
    };
    if (decimals > 0) {
        std::size_t left = decimals;
        for (; left >= 2; left -= 2) pair();
        if (left) digit();
        *--p = '.';
    }
    if (exp >= 0) {
        while (q >= 100) pair();
        if (q >= 10) pair();
        else digit();
    } else if (v > 0) {
        *--p = '0';
    }
    if (v < 0) *--p = '-';
    AppendInField(out, p, static_cast<std::size_t>(end - p), field);
}

std::string FormatTextInField(std::string_view text, std::string_view mask)
{
    std::string out;
    AppendTextInField(out, text, mask);
    return out;
}

void AppendTextInField(std::string& out, std::string_view text, std::string_view mask)
{
    const std::size_t b1 = mask.find('\\');
    const std::size_t b2 = b1 == std::string_view::npos ? b1 : mask.find('\\', b1 + 1);
    if (mask.empty() || b2 == std::string_view::npos) {
        out.append(text);
        return;
    }
    const std::size_t width = b2 - b1 + 1;
    out.append(b1, ' ');
    out.append(text.substr(0, width));
    if (text.size() < width) out.append(width - text.size(), ' ');
    out.append(mask.size() - b2 - 1, ' ');
}

std::string ClearSpaces(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

std::string JoinInReadingOrder(const std::string& v1, const std::string& v2, const std::string& v3,
                               const std::string& v4, const std::string& v5, const std::string& v6, int align,
                               int width, bool rightToLeft)
{
    if (!rightToLeft) {
        std::string r = v1 + v2 + v3 + v4 + v5 + v6;
        if (align == 1 && width > 0) r = platform::Left(r + platform::Space(80), width);
        return r;
    }
    std::string r = v6 + v5 + v4 + v3 + v2 + v1;
    if (align > 0 && width > 0) r = platform::Right(platform::Space(80) + r, width);
    return r;
}

} // namespace basedll
