// The strings that describe an input table's columns: flags, kinds, widths, limits and head lines; and the
// text of number cells.
#include "tables/InputTable.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

#include <cmath>

namespace tables {

// Reads column descriptions packed into strings and turns cell values into numbers and display
// text. A row format holds one flag digit per column, then one kind digit per column, then a
// five-character width field per column; limits and head lines are instead split by tags such as
// "@3:". Columns and string positions count from 1, and absent entries fall back to defaults. A
// number is shown in two steps: CellNumberText makes its digits, then FormatCellNumber fits them
// to the width and decimals that WidthOfFormat gives.
double CellValue::toNumber() const
{
    switch (type) {
    case Type::Single:
    case Type::Double: return number;
    case Type::Text: return platform::Val(text);
    default: return 0;
    }
}

std::string CellValue::toText() const
{
    switch (type) {
    // Narrowed to float first, so that the text shows a single's digits and not the longer tail of
    // its double form.
    case Type::Single: return platform::CStr(static_cast<float>(number));
    case Type::Double: return platform::CStr(number);
    case Type::Text: return text;
    default: return {};
    }
}

namespace {

int DigitAt(const std::string& format, long position)
{
    if (position < 1 || position > static_cast<long>(format.size())) return 1; // missing reads as 1
    return platform::CIntClamped(platform::Val(platform::Mid(format, position, 1)));
}

} // namespace

// col must lie in 1..colCount; a larger one would read a kind digit as a flag.
int FlagOfFormat(const std::string& rowFormat, int colCount, int col) { return DigitAt(rowFormat, col); }

int KindOfFormat(const std::string& rowFormat, int colCount, int col)
{
    // With 3 columns and "110122", column 2 reads position 5, the kind 2.
    return DigitAt(rowFormat, colCount + col);
}

ColumnFormat WidthOfFormat(const std::string& rowFormat, int colCount, int col, int defaultLength)
{
    ColumnFormat f{defaultLength, 0};
    // With 3 columns, flags and kinds take positions 1 to 6, so the field of column 2 starts at 6
    // + 5 + 1 = 12.
    long start = 2L * colCount + 5L * (col - 1) + 1;
    if (col < 1 || start > static_cast<long>(rowFormat.size())) return f;
    std::string field = platform::Mid(rowFormat, start, 5);
    long point = platform::InStr(field, ".");
    if (point == 0) {
        // A field without a point: its digits are the width, with no decimals.
        double w = platform::Val(field);
        if (w > 0) f.width = platform::CIntClamped(w);
        return f;
    }
    int whole = platform::CIntClamped(platform::Val(platform::Left(field, point - 1)));
    int decimals = platform::CIntClamped(platform::Val(platform::Mid(field, point + 1, 1)));
    if (whole < 0) whole = 0;
    // FormatCellNumber uses the decimals as a repeat count, so they must not be negative.
    if (decimals < 0) decimals = 0;
    f.decimals = decimals;
    // The part before the point counts whole digits only. "06.20" gives 6 + 2 + 1 = 9 characters
    // with 2 decimals, as only one digit after the point is read.
    f.width = whole + decimals + (decimals > 0 ? 1 : 0);
    return f;
}

ColumnLimits LimitsOfString(const std::string& rowLimits, int col)
{
    ColumnLimits lim;
    // Column 3 has its minimum at "@5:" and its maximum at "@6:". The colon keeps "@1:" from
    // matching "@11:".
    std::string minTag = "@" + std::to_string(2 * col - 1) + ":";
    std::string maxTag = "@" + std::to_string(2 * col) + ":";
    long pMin = platform::InStr(rowLimits, minTag);
    long pMax = platform::InStr(rowLimits, maxTag);
    if (pMin == 0 || pMax == 0) return lim;
    auto valueAfter = [&](long tagPos, const std::string& tag, float fallback) {
        long from = tagPos + static_cast<long>(tag.size());
        long next = platform::InStr(from, rowLimits, "@");
        std::string piece = next == 0 ? platform::Mid(rowLimits, from) : platform::Mid(rowLimits, from, next - from);
        // A blank entry keeps the default limit: "@1:0@2:99.5@3:@4:" limits column 1 to 0..99.5
        // and leaves column 2 at its defaults.
        if (platform::Trim(piece).empty()) return fallback;
        return static_cast<float>(platform::Val(piece));
    };
    lim.minimum = valueAfter(pMin, minTag, lim.minimum);
    lim.maximum = valueAfter(pMax, maxTag, lim.maximum);
    return lim;
}

std::string HeadOfColumn(const std::string& headLine, int col)
{
    std::string tag = "@" + std::to_string(col) + ":";
    std::string nextTag = "@" + std::to_string(col + 1) + ":";
    long p = platform::InStr(headLine, tag);
    if (p == 0) return {};
    long from = p + static_cast<long>(tag.size());
    long q = platform::InStr(from, headLine, nextTag);
    // The next column's tag must close the text, for the last column too: "@1:Width@2:Height@3:"
    // gives "Height" for column 2, but nothing without "@3:".
    if (q == 0) return {};
    return platform::Mid(headLine, from, q - from);
}

std::string CellNumberText(const CellValue& v, int decimals)
{
    if (v.isEmpty()) return "0";
    if (decimals > 4) {
        // Cut, not rounded, after six decimals: 0.12345678 becomes 0.123456.
        double cut = std::trunc(v.toNumber() * 1e6) / 1e6;
        return platform::NumText(cut);
    }
    if (v.type == CellValue::Type::Single) return platform::NumText(static_cast<float>(v.number));
    return platform::NumText(v.toNumber());
}

std::string FormatCellNumber(const std::string& t, int width, int decimals)
{
    std::string body;
    long p = platform::InStr(t, ".");
    if (p > 0) {
        // Zeros are added before cutting, so with 2 decimals "12.5" gives "12.50" and "2.999"
        // gives "2.99".
        std::string fraction = platform::Left(platform::Mid(t, p + 1) + std::string(static_cast<std::size_t>(decimals), '0'),
                                        decimals);
        std::string whole = platform::Left(t, p - 1);
        body = decimals > 0 ? whole + "." + fraction : whole;
    } else {
        body = decimals > 0 ? t + "." + std::string(static_cast<std::size_t>(decimals), '0') : t;
    }
    if (width <= 0) return {};
    // Right-aligns by padding first: "12.50" in width 8 gets three blanks in front. The width must
    // hold the whole body, since only the last characters are kept.
    return platform::Right(platform::Space(width) + body, width);
}

} // namespace tables
