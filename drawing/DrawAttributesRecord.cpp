/*
 * Finds one cell of the attribute table inside the raw record by row and column, and converts
 * between its stored type and float, leaving the other bytes alone.
 */
#include "drawing/DrawAttributesRecord.h"

#include "platform/Numbers.h"

namespace drawing {

namespace {

enum class Kind { Single, Long, Integer };
// The offset is that of row 1; entry 0 of the table is a filler, so columns index from 1, and
// Valid keeps it from being reached.
struct Column {
    std::size_t offset;
    Kind kind;
};
// Column 4 stores 2-byte integers; the 100 row names (8 characters each) lie between columns 4 and 5.
constexpr Column kColumns[10] = {{0, Kind::Single},     {27, Kind::Single},   {427, Kind::Long},
                                 {827, Kind::Single},   {1227, Kind::Integer}, {2227, Kind::Single},
                                 {2627, Kind::Long},    {3027, Kind::Single},  {3427, Kind::Single},
                                 {3827, Kind::Single}};

std::size_t OffsetOf(int row, const Column& c)
{
    const std::size_t size = c.kind == Kind::Integer ? 2 : 4;
    // Row 100 of column 9 starts at 3827 + 4 * 99 = 4223 and fills the record to its end at 4227.
    return c.offset + size * static_cast<std::size_t>(row - 1);
}

bool Valid(int row, int column) { return row >= 1 && row <= AttributeRows && column >= 1 && column <= AttributeColumns; }

} // namespace

float DrawAttributesRecord::value(int row, int column) const
{
    // Must come before kColumns is indexed; a cell outside the table reads as 0.
    if (!Valid(row, column)) return 0;
    const Column& c = kColumns[column];
    const std::size_t off = OffsetOf(row, c);
    switch (c.kind) {
    case Kind::Long: return static_cast<float>(rec_.i32(off));
    case Kind::Integer: return static_cast<float>(rec_.i16(off));
    default: return rec_.f32(off);
    }
}

void DrawAttributesRecord::setValue(int row, int column, float v)
{
    // A write outside the table is dropped silently, leaving the record unchanged.
    if (!Valid(row, column)) return;
    const Column& c = kColumns[column];
    const std::size_t off = OffsetOf(row, c);
    switch (c.kind) {
    case Kind::Long: rec_.setI32(off, platform::CLngClamped(v)); break;
    case Kind::Integer: rec_.setI16(off, platform::CIntClamped(v)); break;
    default: rec_.setF32(off, v); break;
    }
}

} // namespace drawing
