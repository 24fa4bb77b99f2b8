#pragma once
// Number and text placement by masks, as every report line of the suite is built. These are the one
// implementation behind the library members FORMATNO / FORMATST and the main program's FormatNumberByMask /
// FormatTextInField.
#include "BASEDLL/Variant.h"

#include <string>
#include <string_view>

namespace qezbase {

// Places a number in the field of a mask: the field runs from the first "#" to the last "#"; a "." inside it
// gives the decimals. The number's own shortest text is cut (never rounded) to the decimals and right-aligned
// in the field, losing its left end when too long; every character of the mask outside the field becomes a
// blank, so the result is exactly as long as the mask. A mask without "#" returns the number's text.
std::string FormatNumberByMask(const Variant& number, std::string_view mask);
// The same for a 4-byte float, appended to out (a sheet built in one string).
void AppendNumberByMask(std::string& out, float number, std::string_view mask);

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

} // namespace qezbase
