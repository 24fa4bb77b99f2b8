#include "platform/Text.h"
#include "platform/Units.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(SingleByteText, CodePagesConvertOnlyAtTheEdge)
{
    EXPECT_EQ(CodePageForLanguage("English"), 1252);
    EXPECT_EQ(CodePageForLanguage(" hebrew "), 1255);
    EXPECT_EQ(CodePageForLanguage("ARABIC"), 1256);
    // Hebrew alef is 0xE0 in 1255; the same byte is a-grave in 1252.
    EXPECT_EQ(ToUnicode("\xE0", 1255), QString(QChar(0x05D0)));
    EXPECT_EQ(ToUnicode("\xE0", 1252), QString(QChar(0x00E0)));
    EXPECT_EQ(FromUnicode(QString(QChar(0x05D0)) + "1", 1255), "\xE0" "1");
    EXPECT_EQ(FromUnicode(QString(QChar(0x05D0)), 1252), "?");
    EXPECT_EQ(ToUnicode("\x80", 1252), QString(QChar(0x20AC)));
}

// Every ASCII byte, the NUL too, is the same character in each code page a text may come in, and a text with
// one byte above ASCII still goes through the code page (the letter at the end of a run of ASCII).
TEST(SingleByteText, AsciiReadsTheSameInEveryCodePage)
{
    std::string ascii;
    for (int c = 0; c < 0x80; ++c) ascii += static_cast<char>(c);
    QString expected;
    for (int c = 0; c < 0x80; ++c) expected += QChar(c);
    for (int codePage : {1250, 1252, 1255, 1256, 1258, 437}) {
        SCOPED_TRACE(codePage);
        EXPECT_EQ(ToUnicode(ascii, codePage), expected);
        EXPECT_EQ(ToUnicode("Beam 12 " "\xE0", codePage).left(8), QString("Beam 12 "));
    }
    EXPECT_EQ(ToUnicode("T12 \xE0", 1255), QString("T12 ") + QChar(0x05D0));
}

TEST(SingleByteText, UpperCaseIsAsciiOnly)
{
    EXPECT_EQ(UCase("tower.prj \xE0"), "TOWER.PRJ \xE0");
    EXPECT_EQ(LCase("ABC\xC0"), "abc\xC0");
    EXPECT_TRUE(EqualsNoCase("Slab1", "SLAB1"));
}

TEST(SingleByteText, StringFunctions)
{
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t"); // only blanks are trimmed
    EXPECT_EQ(Mid("ABCDEF", 2, 3), "BCD");
    EXPECT_EQ(Mid("ABC", 5), "");
    EXPECT_EQ(Left("ABC", 5), "ABC");
    EXPECT_EQ(Right("ABC", 2), "BC");
    EXPECT_EQ(InStr("A,B,C", ","), 2);
    EXPECT_EQ(InStr(3, "A,B,C", ","), 4);
    EXPECT_EQ(InStr("ABC", "X"), 0);
    EXPECT_EQ(FixedWidth("AB", 4), "AB  ");
    EXPECT_EQ(FixedWidth("ABCDE", 3), "ABC");
}

TEST(ScreenUnits, TwipsAndColours)
{
    SetTwipsPerPixel(15, 15);
    EXPECT_EQ(TwipsToPixelsX(1440), 96);
    EXPECT_DOUBLE_EQ(PixelsToTwipsY(10), 150);
    EXPECT_EQ(RGB(0, 0, 128), 128 << 16);
    EXPECT_EQ(ColorBlue(QBColor(1)), 128);
    EXPECT_EQ(ColorRed(RGB(255, 1, 2)), 255);
}
