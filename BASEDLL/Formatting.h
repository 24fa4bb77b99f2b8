#pragma once
// Number and text placement by masks, as every report line of the suite is built. These are the one
// implementation behind the library members FORMATNO / FORMATST and the main program's FormatNumberByMask /
// FormatTextInField.
#include "BASEDLL/Variant.h"

#include <string>
#include <string_view>

namespace basedll {

// Places a number in the field of a mask: the field runs from the first "#" to the last "#"; a "." inside it
// gives the decimals. The number's own shortest text is cut (never rounded) to the decimals and right-aligned
// in the field, losing its left end when too long; every character of the mask outside the field becomes a
// blank, so the result is exactly as long as the mask. A mask without "#" returns the number's text.
std::string FormatNumberByMask(const Variant& number, std::string_view mask);
// The same for a 4-byte float, appended to out (a sheet built in one string).
void AppendNumberByMask(std::string& out, float number, std::string_view mask);

// A mask with its field already found. A sheet names its masks as literals and prints thousands of numbers
// through them, so a literal is read once, when the program is compiled.
class NumberField {
public:
    static constexpr std::size_t None = std::string_view::npos;
    static constexpr NumberField of(std::string_view mask)
    {
        NumberField f;
        f.mask = mask;
        std::size_t point = None;
        for (std::size_t i = 0; i < mask.size(); ++i) {
            if (mask[i] == '#') {
                if (f.first == None) f.first = i;
                f.last = i;
            } else if (mask[i] == '.' && point == None) {
                point = i;
            }
        }
        f.decimals = (point != None && point < f.last) ? f.last - point : 0;
        return f;
    }
    consteval NumberField(const char* literal) : NumberField(of(literal)) {}

    std::string_view mask;
    std::size_t first = None; // the first "#", None without a field
    std::size_t last = 0;     // the last "#"
    std::size_t decimals = 0; // "#" after a "." inside the field

private:
    constexpr NumberField() = default;
};
// AppendNumberByMask for a mask read beforehand.
void AppendNumberInField(std::string& out, float number, const NumberField& field);

// Places a text left-aligned in the field between the first "\" of the mask and the next one (both counted),
// cutting its right end when too long; characters outside the field become blanks. A mask without two
// backslashes returns the text unchanged.
std::string FormatTextInField(std::string_view text, std::string_view mask);
void AppendTextInField(std::string& out, std::string_view text, std::string_view mask);

// The text with every blank (code 32) removed.
std::string ClearSpaces(std::string_view text);

// Joins six pieces in reading order: as given for left-to-right text, reversed (piece by piece) for
// right-to-left text, and optionally aligned in a width (left for left-to-right when align is 1, right for
// right-to-left when align > 0), filling with at most 80 blanks.
std::string JoinInReadingOrder(const std::string& v1, const std::string& v2, const std::string& v3,
                               const std::string& v4, const std::string& v5, const std::string& v6, int align,
                               int width, bool rightToLeft);

} // namespace basedll
