/*
 * Each conversion visits the stored alternative, and both visitors carry one overload for each
 * kind in Value, so a new kind must be handled in both.
 */
#include "BASEDLL/Variant.h"

#include "platform/Numbers.h"

namespace basedll {

double Variant::number() const
{
    struct Visitor {
        double operator()(std::monostate) const { return 0.0; }
        double operator()(int16_t v) const { return v; }
        double operator()(int32_t v) const { return v; }
        // Widening keeps the float's exact value: 0.1f comes out as about 0.100000001, not as the
        // double 0.1.
        double operator()(float v) const { return v; }
        double operator()(double v) const { return v; }
        double operator()(const std::string& s) const { return platform::Val(s); }
    };
    return std::visit(Visitor{}, v_);
}

std::string Variant::text() const
{
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int16_t v) const { return platform::IntText(v); }
        std::string operator()(int32_t v) const { return platform::IntText(v); }
        // Passed on unwidened, so the text keeps the digits of a 4-byte number.
        std::string operator()(float v) const { return platform::NumText(v); }
        std::string operator()(double v) const { return platform::NumText(v); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, v_);
}

} // namespace basedll
