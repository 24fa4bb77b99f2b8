/*
 * Turns a template string into the settings of one input field and applies them while the field is
 * shown and edited. ParseFieldTemplate fills a FieldSettings; the other functions read that struct
 * or values taken from it, so parsing comes first. FieldDisplayText picks the text and
 * FixRightMargin aligns it, FieldAcceptsChar judges one typed character, and FieldLimitBreaches
 * compares a value with the limits.
 */
#include "FORMSDLL/FieldTemplate.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

#include <cmath>

namespace formsdll {

void ParseFieldTemplate(std::string_view t, FieldSettings& s)
{
    s.decimals = 0;
    s.inputLength = 10;
    s.minimum = 0;
    s.maximum = 1e36f;
    if (t.empty()) return;
    s.kind = static_cast<int>(platform::RoundHalfEven(platform::Val(platform::Mid(t, 1, 1))));
    // Characters 3 to 6 hold the width: in "1,05.2" they are "05.2", which gives 2 decimals and a
    // length of 2 + 5 + 1 = 8. A width without a point keeps length 10 and no decimals.
    std::string width = platform::Mid(t, 3, 4);
    if (!width.empty()) {
        long p = platform::InStr(width, ".");
        if (p > 0) {
            s.decimals = static_cast<int>(platform::RoundHalfEven(platform::Val(platform::Mid(width, p + 1, 1))));
            s.inputLength = s.decimals + static_cast<int>(platform::RoundHalfEven(platform::Val(platform::Left(width, p - 1))))
                            + (s.decimals > 0 ? 1 : 0);
        }
    }
    long p1 = platform::InStr(t, "@1:");
    long p2 = platform::InStr(t, "@2:");
    if (p1 == 0 || p2 == 0) return;
    auto piece = [&](long tagPos) {
        std::string rest = platform::Mid(t, tagPos + 3);
        long at = platform::InStr(rest, "@");
        return at > 0 ? platform::Left(rest, at - 1) : rest;
    };
    std::string mn = piece(p1), mx = piece(p2);
    // A blank limit keeps its default, since Val would otherwise turn it into 0.
    if (!platform::Trim(mn).empty()) s.minimum = static_cast<float>(platform::Val(mn));
    if (!platform::Trim(mx).empty()) s.maximum = static_cast<float>(platform::Val(mx));
}

std::string FixRightMargin(int kind, int inputLength, std::string_view text, int decimals)
{
    if (kind == 0 || kind == 2) return std::string(text);
    std::string fraction = decimals > 0 ? "." + platform::StringOf(decimals, '0') : std::string();
    std::string integer;
    long p = platform::InStr(text, ".");
    if (p > 0) {
        fraction = platform::Mid(text, p + 1);
        // Padding before cutting makes the digits exactly as many as the decimals, without
        // rounding: with 2 decimals "5" becomes "50" and "149" becomes "14".
        fraction = platform::Left(fraction + platform::StringOf(decimals, '0'), decimals);
        integer = platform::Left(text, p - 1);
        if (decimals > 0) integer += ".";
        else fraction.clear();
    } else {
        integer = std::string(text);
    }
    std::string body = integer + fraction;
    // A value wider than its field is shown whole: cutting it from the left would change the number.
    if (static_cast<long>(body.size()) > inputLength) return platform::LTrim(body);
    return platform::Right(platform::Space(inputLength) + body, inputLength);
}

std::string FieldDisplayText(const FieldSettings& s, float value, const std::string& text)
{
    std::string shown = s.kind == 1 ? platform::Str(value) : text;
    return FixRightMargin(s.kind, s.inputLength, shown, s.decimals);
}

bool FieldAcceptsChar(const FieldSettings& s, std::string_view cur, char c)
{
    if (s.kind == 0) return true;
    if (std::string_view("0123456789.-+").find(c) == std::string_view::npos) return false;
    const bool hasPoint = cur.find('.') != std::string_view::npos;
    if (c == '.' && (hasPoint || s.decimals == 0)) return false;
    if (c == '-' && cur.find('-') != std::string_view::npos) return false;
    if (c == '+' && cur.find('+') != std::string_view::npos) return false;
    if (cur.empty() || !hasPoint) return true;
    // Counts the characters behind the point: "3.14" has 4 - 1 - 1 = 2, so a field with 2 decimals
    // takes no more.
    return static_cast<long>(cur.size() - cur.find('.') - 1) < s.decimals;
}

int FieldLimitBreaches(const FieldSettings& s, float value)
{
    int r = 0;
    // Strict comparisons let a value equal to a limit pass.
    if (value < s.minimum) r |= 1;
    if (value > s.maximum) r |= 2;
    return r;
}

} // namespace formsdll
