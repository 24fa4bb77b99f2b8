/*
 * Reads and writes numbers and text at byte offsets inside one fixed-length buffer. Field
 * accessors pass their offset and width through check before touching bytes_, directly or through
 * the accessor they build on. Integers are put together and taken apart with shifts, so the stored
 * order does not depend on the host, and floats travel through an integer of the same size.
 */
#include "platform/Record.h"
#include "platform/Errors.h"

#include <algorithm>
#include <cstring>

namespace platform {

void Record::check(std::size_t off, std::size_t n) const
{
    // The second test catches wrap-around, where a huge off plus n comes out small. A field may
    // end exactly at the record length: with 10 bytes, off 6 and n 4 pass, off 7 throws.
    if (off + n > bytes_.size() || off + n < off)
        throw RuntimeError(ErrSubscript, "record field beyond the record length");
}

bool Record::isEmpty() const
{
    // A record of length zero also counts as empty, since all_of is true for an empty range.
    return std::all_of(bytes_.begin(), bytes_.end(), [](uint8_t b) { return b == 0; });
}

void Record::clear() { std::fill(bytes_.begin(), bytes_.end(), 0); }

uint8_t Record::u8(std::size_t off) const { check(off, 1); return bytes_[off]; }
void Record::setU8(std::size_t off, uint8_t v) { check(off, 1); bytes_[off] = v; }

int16_t Record::i16(std::size_t off) const
{
    check(off, 2);
    // The bytes FF FF give 65535 as an int, which the cast turns into -1.
    return static_cast<int16_t>(bytes_[off] | (bytes_[off + 1] << 8));
}

int32_t Record::i32(std::size_t off) const
{
    check(off, 4);
    // Each byte is widened to unsigned first, because shifting a promoted int left by 24 could run
    // into its sign bit.
    uint32_t v = static_cast<uint32_t>(bytes_[off]) | (static_cast<uint32_t>(bytes_[off + 1]) << 8) |
                 (static_cast<uint32_t>(bytes_[off + 2]) << 16) | (static_cast<uint32_t>(bytes_[off + 3]) << 24);
    return static_cast<int32_t>(v);
}

float Record::f32(std::size_t off) const
{
    uint32_t u = static_cast<uint32_t>(i32(off));
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

double Record::f64(std::size_t off) const
{
    check(off, 8);
    uint64_t u = 0;
    // Starts at the highest byte, so the one at off ends up lowest.
    for (int i = 7; i >= 0; --i) u = (u << 8) | bytes_[off + static_cast<std::size_t>(i)];
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}

void Record::setI16(std::size_t off, int16_t v)
{
    check(off, 2);
    uint16_t u = static_cast<uint16_t>(v);
    bytes_[off] = static_cast<uint8_t>(u & 0xFF);
    bytes_[off + 1] = static_cast<uint8_t>(u >> 8);
}

void Record::setI32(std::size_t off, int32_t v)
{
    check(off, 4);
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes_[off + static_cast<std::size_t>(i)] = static_cast<uint8_t>(u >> (8 * i));
}

void Record::setF32(std::size_t off, float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    setI32(off, static_cast<int32_t>(u));
}

void Record::setF64(std::size_t off, double v)
{
    check(off, 8);
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) bytes_[off + static_cast<std::size_t>(i)] = static_cast<uint8_t>(u >> (8 * i));
}

std::string Record::rawText(std::size_t off, std::size_t width) const
{
    check(off, width);
    std::string s(reinterpret_cast<const char*>(bytes_.data() + off), width);
    for (char& c : s)
        if (c == '\0') c = ' ';
    return s;
}

std::string Record::text(std::size_t off, std::size_t width) const
{
    std::string s = rawText(off, width);
    size_t a = s.find_first_not_of(' ');
    // An all-blank field has to leave here, before npos enters the length calculation below.
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

void Record::setText(std::size_t off, std::size_t width, std::string_view s)
{
    check(off, width);
    const std::size_t n = std::min(width, s.size());
    // The guard keeps memcpy away from an empty view, whose data pointer may be null.
    if (n > 0) std::memcpy(bytes_.data() + off, s.data(), n);
    if (width > n) std::memset(bytes_.data() + off + n, ' ', width - n);
}

} // namespace platform
