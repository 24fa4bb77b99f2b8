#include "BASEDLL/Formatting.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qezbase {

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

// The number's text q placed in the mask's field, appended to out.
void AppendMasked(std::string& out, std::string_view q, const NumberField& field)
{
    if (field.first == NumberField::None) {
        out.append(q);
        return;
    }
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
        (v != 0 && (!rt::SevenDigitValue(std::fabs(v), digits, exp) || exp < -4 || exp > 6))) {
        AppendMasked(out, rt::NumText(number), field);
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
        if (align == 1 && width > 0) r = rt::Left(r + rt::Space(80), width);
        return r;
    }
    std::string r = v6 + v5 + v4 + v3 + v2 + v1;
    if (align > 0 && width > 0) r = rt::Right(rt::Space(80) + r, width);
    return r;
}

} // namespace qezbase
