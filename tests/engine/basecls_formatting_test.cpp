// Number and text placement by masks, and the small text members.
#include "BASEDLL/BaseCls.h"
#include "BASEDLL/Formatting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using basedll::CreateBaseCls;

namespace {

struct MaskCase {
    const char* mask;
    double number;
    const char* expected;
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << '"' << c.mask << "\" " << c.number; }

class FormatNumber : public ::testing::TestWithParam<MaskCase> {};

TEST_P(FormatNumber, CutsRightAlignsAndKeepsTheMaskLength)
{
    const MaskCase& c = GetParam();
    auto base = CreateBaseCls();
    std::string mask = c.mask;
    EXPECT_EQ(base->FORMATNO(c.number, mask), c.expected) << c.mask << " " << c.number;
    // The main program's copy is the same routine.
    EXPECT_EQ(basedll::FormatNumberByMask(c.number, c.mask), c.expected);
    EXPECT_EQ(std::string(c.expected).size(), mask.size());
}

INSTANTIATE_TEST_SUITE_P(
    MaskTable, FormatNumber,
    ::testing::Values(MaskCase{"###.##", 12, " 12.00"}, MaskCase{"###.##", 7, "  7.00"},
                      MaskCase{"###.##", 0, "  0.00"}, MaskCase{"###.##", -3, " -3.00"},
                      MaskCase{"###.##", 3.14159, "  3.14"}, MaskCase{"###.##", 2.999, "  2.99"},
                      MaskCase{"###.##", 0.5, "  0.50"}, MaskCase{"###.##", -0.5, "  -.50"},
                      MaskCase{"###.##", -12.345, "-12.34"}, MaskCase{"###.##", 1234.5, "234.50"},
                      MaskCase{"####", 12.7, "  12"}, MaskCase{"####", 0.5, "   0"},
                      MaskCase{"####", -0.5, "   -"}, MaskCase{"####", 12345, "2345"},
                      MaskCase{"#.##", -12.345, "2.34"}, MaskCase{"##.####", 3.14159, " 3.1415"},
                      MaskCase{"##.####", 12, "12.0000"},
                      // Exponent forms ("-1.45E-14", "1.5E+16") are read in fixed form: 1e-14 has no digit to
                      // show in two decimals (as -0.001 shows "-.00"), and 1.5e16 is a 1, a 5 and 15 zeros.
                      MaskCase{"###.##", -1.45e-14, "  -.00"}, MaskCase{"###.##", 2.5e-9, "  0.00"},
                      MaskCase{"#.##########", 1.25e-8, "0.0000000125"},
                      MaskCase{"####################", 1.5e16, "   15000000000000000"},
                      // Characters outside the field become blanks, one each.
                      MaskCase{"ab###.##cd", 12, "   12.00  "}, MaskCase{"  #####.##", 1.5, "      1.50"}));

TEST(FormatNumber, UsesTheShortestTextOfTheValuesOwnKind)
{
    // A 4-byte float writes 7 significant digits: 2.999f is "2.999", not 2.99899983...
    EXPECT_EQ(basedll::FormatNumberByMask(2.999f, "##.######"), " 2.999000");
    // An 8-byte float keeps 15 digits and is still cut, never rounded.
    EXPECT_EQ(basedll::FormatNumberByMask(0.123456789, "#.####"), "0.1234");
    // A 4-byte float of 0.1 is written as .1, so no noise digits appear.
    EXPECT_EQ(basedll::FormatNumberByMask(0.1f, "#.########"), "0.10000000");
    EXPECT_EQ(basedll::FormatNumberByMask(int16_t{-7}, "###.#"), " -7.0");
}

// The mask rule spelled out on printf's seven-digit text of a float: no zero before the point, the field's
// decimals cut from it and completed with zeros ("0" for an empty whole part), right-aligned in the run of "#".
std::string MaskedBySteps(float v, const std::string& mask)
{
    char g[40];
    std::snprintf(g, sizeof g, "%.7G", static_cast<double>(v));
    std::string q = v == 0 ? "0" : g; // no sign on a zero
    if (const auto e = q.find('E'); e != std::string::npos && mask.find('#') != std::string::npos) {
        // The exponent form is read in fixed form: the point moved within a run of zeros padded on both sides,
        // then the zeros that carry no place dropped.
        const int exponent = std::stoi(q.substr(e + 1));
        std::string sign = q[0] == '-' ? "-" : "";
        std::string mantissa = q.substr(sign.size(), e - sign.size());
        if (mantissa.find('.') == std::string::npos) mantissa += '.';
        std::string padded = std::string(60, '0') + mantissa + std::string(60, '0');
        std::size_t at = padded.find('.');
        padded.erase(at, 1);
        at = static_cast<std::size_t>(static_cast<int>(at) + exponent);
        std::string whole = padded.substr(0, at), fraction = padded.substr(at);
        whole.erase(0, whole.find_first_not_of('0') == std::string::npos ? whole.size() : whole.find_first_not_of('0'));
        fraction.erase(fraction.find_last_not_of('0') + 1);
        q = sign + whole + (fraction.empty() ? "" : "." + fraction);
    }
    if (q.rfind("0.", 0) == 0) q.erase(0, 1);
    else if (q.rfind("-0.", 0) == 0) q.erase(1, 1);
    const auto first = mask.find('#'), last = mask.rfind('#'), point = mask.find('.');
    if (first == std::string::npos) return q;
    const std::size_t decimals = point != std::string::npos && point < last ? last - point : 0;
    std::string body;
    const auto dot = q.find('.');
    const std::string whole = dot == std::string::npos ? q : q.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : q.substr(dot + 1);
    body = dot == 0 ? "0" : whole;
    if (decimals > 0) body += "." + (fraction + std::string(decimals, '0')).substr(0, decimals);
    const std::size_t width = last - first + 1;
    if (body.size() > width) body = body.substr(body.size() - width);
    return std::string(first, ' ') + std::string(width - body.size(), ' ') + body +
           std::string(mask.size() - last - 1, ' ');
}

// Floats of every size through the sheets' masks, appended or returned, match the rule step by step: random
// values over sixteen decades (fixed and exponent forms), whole numbers, values that round up at the seventh
// digit, and small negatives.
TEST(FormatNumber, FloatsInTheSheetsMasksFollowTheRuleStepByStep)
{
    const char* const masks[] = {"##", "## ", "##  ", "####.#    ", "###.## ", "#####.##    ", "#####.#### ",
                                 "##.#### ", "##.#   ", " ####.##", "    ####.#", "#####", "#.########", "abc",
                                 // the most decimals worked out in whole numbers, and past them
                                 "#######.############", "##.##############"};
    std::mt19937 rng(1214);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> decade(-8, 8);
    std::vector<float> values = {0.0f, -0.0f, 0.5f, -0.5f, 9.9999996f, 0.99999997f, 99999.995f, 9999999.5f,
                                 0.0001f, -0.00012345f, 0.00009999f, 1e7f, 12345678.0f, 2.999f, 0.1f};
    for (int i = 0; i < 40000; ++i)
        values.push_back(static_cast<float>(mantissa(rng) * std::pow(10.0, decade(rng))) * (i % 3 ? 1.0f : -1.0f));
    for (int i = -300; i <= 300; ++i) values.push_back(static_cast<float>(i) * 7.0f);
    for (float v : values)
        for (const char* mask : masks) {
            const std::string want = MaskedBySteps(v, mask);
            ASSERT_EQ(basedll::FormatNumberByMask(v, mask), want) << v << " \"" << mask << '"';
            std::string out = "x";
            basedll::AppendNumberByMask(out, v, mask);
            ASSERT_EQ(out, "x" + want) << v;
        }
}

TEST(FormatNumber, MaskWithoutFieldGivesTheNumberText)
{
    EXPECT_EQ(basedll::FormatNumberByMask(12.5, ""), "12.5");
    EXPECT_EQ(basedll::FormatNumberByMask(-0.5, "abc"), "-.5");
    // A point after the last "#" gives no decimals.
    EXPECT_EQ(basedll::FormatNumberByMask(3.75, "###."), "  3 ");
}

TEST(FormatText, PlacesTheTextBetweenTheBackslashes)
{
    auto base = CreateBaseCls();
    EXPECT_EQ(base->FORMATST("ABC", "\\      \\"), "ABC     ");
    EXPECT_EQ(base->FORMATST("ABCDEFGHIJ", "  \\    \\  "), "  ABCDEF  ");
    EXPECT_EQ(basedll::FormatTextInField(" A", "x\\  \\"), "  A  ");  // not trimmed
    // Without two backslashes the text comes back unchanged.
    EXPECT_EQ(base->FORMATST("ABC", "\\   "), "ABC");
    EXPECT_EQ(base->FORMATST("ABC", ""), "ABC");
}

TEST(TextMembers, ClearSpacesAndReadingOrder)
{
    auto base = CreateBaseCls();
    std::string out = "x";
    base->ClearSpaceFrmStr("  ", out);
    EXPECT_EQ(out, "");
    base->ClearSpaceFrmStr(" a b\tc ", out);
    EXPECT_EQ(out, "ab\tc");  // tabs stay

    std::string r;
    base->UnitStringsEngOrHeb(r, "A", "B", "C", "", "", "", 0, 0, 0);
    EXPECT_EQ(r, "ABC");
    base->UnitStringsEngOrHeb(r, "A", "B", "C", "", "", "", 0, 0, 1);
    EXPECT_EQ(r, "CBA");
    base->UnitStringsEngOrHeb(r, "A", "B", "C", "", "", "", 2, 10, 0);
    EXPECT_EQ(r, "ABC");  // English aligns only when asked with 1
    base->UnitStringsEngOrHeb(r, "A", "B", "C", "", "", "", 2, 10, 1);
    EXPECT_EQ(r, "       CBA");
    base->UnitStringsEngOrHeb(r, "A", "B", "C", "", "", "", 1, 5, 0);
    EXPECT_EQ(r, "ABC  ");
    // The fill is 80 blanks at most.
    base->UnitStringsEngOrHeb(r, "A", "", "", "", "", "", 1, 100, 0);
    EXPECT_EQ(r.size(), 81u);
}

} // namespace
