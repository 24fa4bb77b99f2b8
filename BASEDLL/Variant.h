#pragma once
// A generic value as the library's members receive it: empty, a 16- or 32-bit integer, a 4-byte or 8-byte
// float, or a text. A member reads it as a number or as a text; its kind matters where the number's own text
// is used (a 4-byte float writes 7 significant digits, an 8-byte one 15).
#include <cstdint>
#include <string>
#include <variant>

namespace basedll {

class Variant {
public:
    using Value = std::variant<std::monostate, int16_t, int32_t, float, double, std::string>;

    Variant() = default;
    Variant(int16_t v) : v_(v) {}
    // A whole number is held as a 16-bit integer when it fits, else as a 32-bit one.
    Variant(int v)
    {
        if (v >= INT16_MIN && v <= INT16_MAX) v_ = static_cast<int16_t>(v);
        else v_ = static_cast<int32_t>(v);
    }
    Variant(long v) : Variant(static_cast<long long>(v)) {}
    Variant(long long v)
    {
        if (v >= INT16_MIN && v <= INT16_MAX) v_ = static_cast<int16_t>(v);
        else if (v >= INT32_MIN && v <= INT32_MAX) v_ = static_cast<int32_t>(v);
        else v_ = static_cast<double>(v);
    }
    Variant(float v) : v_(v) {}
    Variant(double v) : v_(v) {}
    Variant(std::string v) : v_(std::move(v)) {}
    Variant(const char* v) : v_(std::string(v)) {}

    const Value& value() const { return v_; }
    bool isEmpty() const { return std::holds_alternative<std::monostate>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    // The value as a number: a text is read with Val; empty is 0.
    double number() const;
    // The number's own text (no leading blank; the digits of its kind), or the text itself.
    std::string text() const;

    friend bool operator==(const Variant& a, const Variant& b) { return a.v_ == b.v_; }

private:
    Value v_;
};

} // namespace basedll
