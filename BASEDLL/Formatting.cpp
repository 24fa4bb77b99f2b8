#include "BASEDLL/Formatting.h"

#include "platform/Text.h"

#include <algorithm>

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

    // Built in place: the sheets print thousands of numbers through here.
    const std::size_t dot = q.find('.');
    std::string body;
    body.reserve(q.size() + static_cast<std::size_t>(decimals) + 2);
    if (dot != std::string::npos) {
        if (dot == 0) body = "0";  // a lone "-" stays as it is
        else body.append(q, 0, dot);
        if (decimals > 0) {
            body += '.';
            const std::size_t have = std::min(q.size() - dot - 1, static_cast<std::size_t>(decimals));
            body.append(q, dot + 1, have);
            body.append(static_cast<std::size_t>(decimals) - have, '0');
        }
    } else {
        body = q;
        if (decimals > 0) {
            body += '.';
            body.append(static_cast<std::size_t>(decimals), '0');
        }
    }
    // Right-aligned in the run of "#", cut from the left when longer.
    const std::size_t w = static_cast<std::size_t>(width);
    std::string out;
    out.reserve(mask.size() + 1);
    out.append(first, ' ');
    if (body.size() >= w) out.append(body, body.size() - w, w);
    else out.append(w - body.size(), ' ').append(body);
    out.append(mask.size() - last - 1, ' ');
    return out;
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
