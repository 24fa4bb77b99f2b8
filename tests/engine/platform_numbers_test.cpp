/*
 * Checks how numbers turn into text, how text is read back as numbers, and how doubles are rounded
 * or cut to whole values. Tables pair an input with its exact expected result, while float text is
 * also compared with snprintf over a large generated set. The tests share no state, so each can
 * run alone and in any order.
 */
#include "platform/Errors.h"
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

using namespace platform;

TEST(NumberText, StrOfDoublesAndFloats)
{
    // v is stored as a double and narrowed to float when single is set, so one value can have two
    // texts: 1E+07 prints as 10000000 with a double's 15 digits but as 1E+07 with a float's seven.
    struct Case { double v; bool single; const char* str; const char* cstr; };
    // Negative zero must print without its sign, and the blank in str stands where a minus would
    // go.
    const Case cases[] = {
        {0.5, false, " .5", "0.5"},
        {-0.5, false, "-.5", "-0.5"},
        {12.5, false, " 12.5", "12.5"},
        {0, false, " 0", "0"},
        {-0.0, false, " 0", "0"},
        {1E+07, false, " 10000000", "10000000"},
        {1E+07, true, " 1E+07", "1E+07"},
        {123456.7, true, " 123456.7", "123456.7"},
        {1234567.0, true, " 1234567", "1234567"},
        {1.2345678e-05, true, " 1.234568E-05", "1.234568E-05"},
        {0.0001, false, " .0001", "0.0001"},
        {0.00001, false, " 1E-05", "1E-05"},
        {2.999, true, " 2.999", "2.999"},
        {0.1, true, " .1", "0.1"},
        {1.0 / 3.0, false, " .333333333333333", "0.333333333333333"},
        {1.0 / 3.0, true, " .3333333", "0.3333333"},
        {123456789012345.0, false, " 123456789012345", "123456789012345"},
        {1E+15, false, " 1E+15", "1E+15"},
        {-2.5E-10, false, "-2.5E-10", "-2.5E-10"},
        {100, true, " 100", "100"},
    };
    for (const Case& c : cases) {
        if (c.single) {
            EXPECT_EQ(Str(static_cast<float>(c.v)), c.str) << c.v;
            EXPECT_EQ(CStr(static_cast<float>(c.v)), c.cstr) << c.v;
        } else {
            EXPECT_EQ(Str(c.v), c.str) << c.v;
            EXPECT_EQ(CStr(c.v), c.cstr) << c.v;
        }
    }
}

// A float's text is printf's "%.7G" of its value (exponent letter and all): random values over forty decades,
// whole numbers, exact halves at the seventh digit (printf rounds them to even), values that round up into the
// next decade, and the edges of the exponent form.
TEST(NumberText, FloatTextIsPrintfsSevenDigitGeneralForm)
{
    // The fixed seed repeats the same values on every run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(20261214);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> decade(-20, 20);
    std::vector<float> values;
    // Odd i gives a negative value, so both signs are covered.
    for (int i = 0; i < 300000; ++i)
        values.push_back(static_cast<float>(mantissa(rng) * std::pow(10.0, decade(rng))) * (i % 2 ? -1.0f : 1.0f));
    // Runs from -5000 to 734963, at most six digits, so none of these reaches the exponent form.
    for (int i = 0; i < 20000; ++i) values.push_back(static_cast<float>(i * 37 - 5000));
    // 1234567.5 goes up to 1234568 but 2345678.5 down to 2345678. 9999999.5 is already 10000000 as
    // a float, since floats there are 1 apart.
    for (float v : {1234567.5f, 2345678.5f, 9999999.5f, 1000000.5f, 123456.75f, 617283.75f, 0.5f, 99999.995f,
                    9999999.0f, 10000000.0f, 0.0001f, 0.00009999999f, 0.000099999995f, 1e-5f, 1e7f, 3.4e38f,
                    1.2e-38f, 1e-45f, 0.1f, 0.3f, 2.675f, 1.005f})
        values.push_back(v);
    for (float v : values) {
        char want[40];
        std::snprintf(want, sizeof want, "%.7G", static_cast<double>(v));
        // ASSERT stops at the first mismatch instead of reporting up to 320,000 of them.
        ASSERT_EQ(CStr(v), want) << v;
        // Str drops the zero before the point and puts a blank before a value >= 0.
        std::string s = want;
        // rfind with position 0 is a prefix test, so 10.5 keeps its zero while 0.5 becomes .5.
        if (s.rfind("0.", 0) == 0) s.erase(0, 1);
        else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
        ASSERT_EQ(Str(v), (v < 0 ? "" : " ") + s) << v;
    }
}

TEST(NumberText, ValReadsTheLeadingNumber)
{
    struct Case { const char* text; double v; };
    // Blanks, tabs and newlines are skipped even between digits, but a comma ends the number. D
    // works as an exponent letter, an exponent without digits is dropped, and &HFFFF is read as
    // signed 16-bit, giving -1.
    const Case cases[] = {
        {"12.5", 12.5},     {"  12 34", 1234},   {"-.5", -0.5},     {" .5 cm", 0.5},
        {"1E+07", 1E7},     {"1.5e3x", 1500},    {"1D2", 100},      {"abc", 0},
        {"", 0},            {"   ", 0},          {"1,000", 1},      {"&H10", 16},
        {"&HFFFF", -1},     {"&O17", 15},        {"+7", 7},         {"-", 0},
        {".", 0},           {"1E", 1},           {"3.", 3},         {"\t4\n5", 45},
        {"2.999", 2.999},   {"-0", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.v) << '"' << c.text << '"';
}

// Unlike Val, the whole text must form one number: outer blanks pass, an inner blank or trailing
// letter does not.
TEST(NumberText, StrictNumbers)
{
    EXPECT_TRUE(IsNumeric(" 12.5 "));
    EXPECT_TRUE(IsNumeric("-1E-3"));
    EXPECT_FALSE(IsNumeric("12 5"));
    EXPECT_FALSE(IsNumeric("12a"));
    EXPECT_FALSE(IsNumeric(""));
    EXPECT_FALSE(IsNumeric("."));
}

TEST(NumberConversion, RoundHalfToEvenAndTruncation)
{
    // The three results differ below zero: -2.5 gives cint -2 (tie to even), intPart -3 (floor)
    // and fix -2 (toward zero).
    struct Case { double v; int cint; double intPart; double fix; };
    const Case cases[] = {
        {0.5, 0, 0, 0},   {1.5, 2, 1, 1},     {2.5, 2, 2, 2},   {-0.5, 0, -1, 0},
        {-1.5, -2, -2, -1}, {-2.5, -2, -3, -2}, {2.4999, 2, 2, 2}, {2.51, 3, 2, 2},
        {-7.9, -8, -8, -7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CInt(c.v), c.cint) << c.v;
        EXPECT_EQ(CLng(c.v), c.cint) << c.v;
        EXPECT_DOUBLE_EQ(Int(c.v), c.intPart) << c.v;
        EXPECT_DOUBLE_EQ(Fix(c.v), c.fix) << c.v;
    }
    EXPECT_EQ(CInt(32767.4), 32767);
    // The tie goes to the even -32768, which still fits; 32767.5 below ties to 32768 and
    // overflows.
    EXPECT_EQ(CInt(-32768.5), -32768);
    try {
        CInt(32767.5);
        // FAIL returns from the test, so the checks after the catch are then skipped.
        FAIL() << "no overflow";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code(), ErrOverflow);
    }
    EXPECT_EQ(CIntClamped(1e9), 32767);
    EXPECT_EQ(CIntClamped(-1e9), -32768);
    // Ties go to the even last digit: 2.345 keeps the 4, 2.355 moves up to 6.
    EXPECT_DOUBLE_EQ(Round(2.345, 2), 2.34);
    EXPECT_DOUBLE_EQ(Round(2.355, 2), 2.36);
    EXPECT_DOUBLE_EQ(Round(1.25, 1), 1.2);
}
