#pragma once
// Field-by-field reading and writing of the design-settings records. Each record lists its fields once
// (offset and member) in a visit function; these two visitors turn that list into the decoder and the encoder,
// so the layout is written down in one place. Offsets are relative to a base, because the same settings
// record also sits inside larger element records.
#include "platform/Record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace structure::settings_io {

class FieldReader {
public:
    FieldReader(const platform::Record& rec, std::size_t base) : rec_(rec), base_(base) {}
    void operator()(std::size_t off, int16_t& v) const { v = rec_.i16(base_ + off); }
    void operator()(std::size_t off, float& v) const { v = rec_.f32(base_ + off); }
    template <std::size_t N> void operator()(std::size_t off, std::array<int16_t, N>& a) const
    {
        for (std::size_t i = 0; i < N; ++i) a[i] = rec_.i16(base_ + off + 2 * i);
    }
    template <std::size_t N> void operator()(std::size_t off, std::array<float, N>& a) const
    {
        for (std::size_t i = 0; i < N; ++i) a[i] = rec_.f32(base_ + off + 4 * i);
    }
    // Two-index arrays are stored with the first index running fastest.
    template <std::size_t A, std::size_t B>
    void operator()(std::size_t off, std::array<std::array<float, B>, A>& m) const
    {
        for (std::size_t j = 0; j < B; ++j)
            for (std::size_t i = 0; i < A; ++i) m[i][j] = rec_.f32(base_ + off + 4 * (i + A * j));
    }
    // Texts are kept as stored (blank-padded to the width; a never-written field reads as blanks).
    void text(std::size_t off, std::size_t width, std::string& s) const { s = rec_.rawText(base_ + off, width); }
    template <std::size_t N> void texts(std::size_t off, std::size_t width, std::array<std::string, N>& a) const
    {
        for (std::size_t i = 0; i < N; ++i) text(off + width * i, width, a[i]);
    }

private:
    const platform::Record& rec_;
    std::size_t base_;
};

class FieldWriter {
public:
    FieldWriter(platform::Record& rec, std::size_t base) : rec_(rec), base_(base) {}
    void operator()(std::size_t off, const int16_t& v) const { rec_.setI16(base_ + off, v); }
    void operator()(std::size_t off, const float& v) const { rec_.setF32(base_ + off, v); }
    template <std::size_t N> void operator()(std::size_t off, const std::array<int16_t, N>& a) const
    {
        for (std::size_t i = 0; i < N; ++i) rec_.setI16(base_ + off + 2 * i, a[i]);
    }
    template <std::size_t N> void operator()(std::size_t off, const std::array<float, N>& a) const
    {
        for (std::size_t i = 0; i < N; ++i) rec_.setF32(base_ + off + 4 * i, a[i]);
    }
    template <std::size_t A, std::size_t B>
    void operator()(std::size_t off, const std::array<std::array<float, B>, A>& m) const
    {
        for (std::size_t j = 0; j < B; ++j)
            for (std::size_t i = 0; i < A; ++i) rec_.setF32(base_ + off + 4 * (i + A * j), m[i][j]);
    }
    void text(std::size_t off, std::size_t width, const std::string& s) const { rec_.setText(base_ + off, width, s); }
    template <std::size_t N>
    void texts(std::size_t off, std::size_t width, const std::array<std::string, N>& a) const
    {
        for (std::size_t i = 0; i < N; ++i) text(off + width * i, width, a[i]);
    }

private:
    platform::Record& rec_;
    std::size_t base_;
};

// The decoder, encoder and whole-record builder of a record type with a static visit(record, visitor).
template <class Rec> Rec Decode(const platform::Record& rec, std::size_t base)
{
    Rec r;
    FieldReader reader(rec, base);
    Rec::visit(r, reader);
    return r;
}

template <class Rec> void Encode(const Rec& r, platform::Record& rec, std::size_t base)
{
    FieldWriter writer(rec, base);
    Rec::visit(r, writer);
}

template <class Rec> platform::Record WholeRecord(const Rec& r, int length)
{
    platform::Record rec(static_cast<std::size_t>(length));
    Encode(r, rec, 0);
    return rec;
}

} // namespace structure::settings_io
