// Number and text placement by masks, and the small text members.
#include "BASEDLL/BaseCls.h"
#include "BASEDLL/Formatting.h"

#include <gtest/gtest.h>

#include <ostream>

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
    EXPECT_EQ(qezbase::FormatNumberByMask(c.number, c.mask), c.expected);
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
                      // Characters outside the field become blanks, one each.
                      MaskCase{"ab###.##cd", 12, "   12.00  "}, MaskCase{"  #####.##", 1.5, "      1.50"}));

TEST(FormatNumber, UsesTheShortestTextOfTheValuesOwnKind)
{
    // A 4-byte float writes 7 significant digits: 2.999f is "2.999", not 2.99899983...
    EXPECT_EQ(qezbase::FormatNumberByMask(2.999f, "##.######"), " 2.999000");
    // An 8-byte float keeps 15 digits and is still cut, never rounded.
    EXPECT_EQ(qezbase::FormatNumberByMask(0.123456789, "#.####"), "0.1234");
    // A 4-byte float of 0.1 is written as .1, so no noise digits appear.
    EXPECT_EQ(qezbase::FormatNumberByMask(0.1f, "#.########"), "0.10000000");
    EXPECT_EQ(qezbase::FormatNumberByMask(int16_t{-7}, "###.#"), " -7.0");
}

TEST(FormatNumber, MaskWithoutFieldGivesTheNumberText)
{
    EXPECT_EQ(qezbase::FormatNumberByMask(12.5, ""), "12.5");
    EXPECT_EQ(qezbase::FormatNumberByMask(-0.5, "abc"), "-.5");
    // A point after the last "#" gives no decimals.
    EXPECT_EQ(qezbase::FormatNumberByMask(3.75, "###."), "  3 ");
}

TEST(FormatText, PlacesTheTextBetweenTheBackslashes)
{
    auto base = CreateBaseCls();
    EXPECT_EQ(base->FORMATST("ABC", "\\      \\"), "ABC     ");
    EXPECT_EQ(base->FORMATST("ABCDEFGHIJ", "  \\    \\  "), "  ABCDEF  ");
    EXPECT_EQ(qezbase::FormatTextInField(" A", "x\\  \\"), "  A  ");  // not trimmed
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
