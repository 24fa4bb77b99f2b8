#include "BASEDLL/Formatting.h"

#include "platform/Text.h"

namespace qezbase {

std::string FormatNumberByMask(const Variant& number, std::string_view mask)
{
    // A text value is read as a number; its digits are those of an 8-byte float.
    std::string q = number.isText() ? Variant(number.number()).text() : number.text();
    if (number.isEmpty()) q = "0";
    std::size_t first = mask.find('#');
    if (mask.empty() || first == std::string_view::npos) return q;
    std::size_t last = mask.rfind('#');
    std::size_t point = mask.find('.');
    long width = static_cast<long>(last - first + 1);
    long decimals = (point != std::string_view::npos && point < last) ? static_cast<long>(last - point) : 0;

    std::string body;
    std::size_t dot = q.find('.');
    if (dot != std::string::npos) {
        std::string whole = q.substr(0, dot);
        std::string fraction = q.substr(dot + 1, static_cast<std::size_t>(decimals));
        fraction.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
        if (whole.empty()) whole = "0";  // a lone "-" stays as it is
        body = decimals > 0 ? whole + "." + fraction : whole;
    } else {
        body = q;
        if (decimals > 0) body += "." + std::string(static_cast<std::size_t>(decimals), '0');
    }
    std::string aligned = rt::Right(rt::Space(width) + body, width);
    return rt::Space(static_cast<long>(first)) + aligned + rt::Space(static_cast<long>(mask.size() - last - 1));
}

std::string FormatTextInField(std::string_view text, std::string_view mask)
{
    std::size_t b1 = mask.find('\\');
    if (mask.empty() || b1 == std::string_view::npos) return std::string(text);
    std::size_t b2 = mask.find('\\', b1 + 1);
    if (b2 == std::string_view::npos) return std::string(text);
    long width = static_cast<long>(b2 - b1 + 1);
    std::string field = rt::Left(std::string(text) + rt::Space(width), width);
    return rt::Space(static_cast<long>(b1)) + field + rt::Space(static_cast<long>(mask.size() - b2 - 1));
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
