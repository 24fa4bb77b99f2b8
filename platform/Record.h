#pragma once
// One fixed-length record as bytes, read and written field by field at the offsets of its layout
// (little-endian integers and IEEE floats, blank-padded single-byte text). Bytes that no field names are kept,
// so a read-modify-write never loses what a newer layout stored there.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Record {
public:
    Record() = default;
    explicit Record(std::size_t length) : bytes_(length, 0) {}
    explicit Record(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::size_t size() const { return bytes_.size(); }
    void resize(std::size_t n) { bytes_.resize(n, 0); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }
    // True when every byte is zero: a record read beyond the end of its file.
    bool isEmpty() const;
    void clear(); // all zeros

    int16_t i16(std::size_t off) const;
    int32_t i32(std::size_t off) const;
    float f32(std::size_t off) const;
    double f64(std::size_t off) const;
    uint8_t u8(std::size_t off) const;
    void setI16(std::size_t off, int16_t v);
    void setI32(std::size_t off, int32_t v);
    void setF32(std::size_t off, float v);
    void setF64(std::size_t off, double v);
    void setU8(std::size_t off, uint8_t v);

    // Text of a fixed-width field, blanks and zero bytes trimmed from both ends.
    std::string text(std::size_t off, std::size_t width) const;
    // Text exactly as stored, zero bytes shown as blanks (a never-written field reads as blanks).
    std::string rawText(std::size_t off, std::size_t width) const;
    // Stores text blank-padded (or cut) to the field width.
    void setText(std::size_t off, std::size_t width, std::string_view s);

    // The one-character live flag of the first byte: '1' live, '0' deleted.
    char flag() const { return bytes_.empty() ? '\0' : static_cast<char>(bytes_[0]); }
    bool isLive() const { return flag() == '1'; }
    void setFlag(char c) { setText(0, 1, std::string_view(&c, 1)); }

private:
    void check(std::size_t off, std::size_t n) const;
    std::vector<uint8_t> bytes_;
};

} // namespace platform
