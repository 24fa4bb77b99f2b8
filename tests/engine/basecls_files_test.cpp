// Prompt blocks, folder making, file lists, the colour table and the small value members.
#include "TestSupport.h"
#include "BASEDLL/BaseCls.h"
#include "platform/Errors.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

using basedll::CreateBaseCls;

namespace {

TEST(BaseClsPrompts, ReadsABlockWithEnglishFallbackAndCaseInsensitiveFolder)
{
    testsupport::TempFolder dir;
    platform::MakeFolder(dir.file("English"));  // the folder as a user's file system may spell it
    dir.write("English/EGRPUTIL.TXT", "l1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\n");
    auto base = CreateBaseCls();
    std::vector<std::string> c1(4, "old");
    int16_t erri = -1;
    base->READPROMPTS(dir.path(), " english ", "GRPUTIL", 5, 3, c1, erri);
    EXPECT_EQ(erri, 2);
    EXPECT_EQ(c1[1], "l5");
    EXPECT_EQ(c1[2], "l6");
    EXPECT_EQ(c1[3], "old");
    // No Hebrew folder was made, so the line comes from the English file. Start 0 gives l1, the
    // line that start 1 also gives.
    base->READPROMPTS(dir.path(), "HEBREW", "GRPUTIL", 0, 1, c1, erri);
    EXPECT_EQ(erri, 1);
    EXPECT_EQ(c1[1], "l1");
    // The fallback does not cover every language name: French reads nothing and reports 0.
    base->READPROMPTS(dir.path(), "French", "GRPUTIL", 1, 1, c1, erri);
    EXPECT_EQ(erri, 0);
    // A caller's array too small for the lines wanted is grown instead of failing.
    std::vector<std::string> small;
    base->READPROMPTS(dir.path(), "ENGLISH", "GRPUTIL", 1, 3, small, erri);
    EXPECT_EQ(erri, 3);
    ASSERT_GE(small.size(), 4u);
    EXPECT_EQ(small[3], "l3");
}

TEST(BaseClsFolders, CreatePathMakesEveryLevelAndFlagsExistingOnes)
{
    testsupport::TempFolder dir;
    auto base = CreateBaseCls();
    int16_t erri = 0;
    std::string path = dir.path() + "/A/B";
    base->CreatePath(path, erri);
    EXPECT_TRUE(platform::FolderExists(dir.path() + "/A"));
    EXPECT_TRUE(platform::FolderExists(path));
    EXPECT_EQ(erri, 1);  // the levels above the temporary folder exist already
    // Backslash separators are walked the same way.
    base->CreatePath(dir.path() + "\\C\\D", erri);
    EXPECT_TRUE(platform::FolderExists(dir.path() + "/C/D"));
    // The flag stood at 1 after the first call; an empty path has no level to walk, so it must
    // come back as 0.
    base->CreatePath("", erri);
    EXPECT_EQ(erri, 0);
}

TEST(BaseClsFileLists, GetDirKeepsBaseNamesAndSortsByCharacterCode)
{
    testsupport::TempFolder dir;
    dir.write("b.Sht", "");
    dir.write("A.Sht", "");
    // A name that is only an extension matches the pattern but is left out of the list, which is
    // why both counts below are 2 and not 3.
    dir.write(".Sht", "");
    dir.write("C.txt", "");
    auto base = CreateBaseCls();
    int16_t n = -1;
    std::string menu;
    // The digits after the point are the extension length: "08.00" cuts ".Sht" off, while "08.04"
    // further down keeps its four characters.
    base->GetDir(dir.path() + "/*.Sht", "08.00", n, menu, 1);
    EXPECT_EQ(n, 2);
    // Character 1 ends each name, including the last. The literals are split because "\x01b" would
    // be read as one longer hex escape, b being a hex digit.
    EXPECT_EQ(menu, std::string("A\x01") + "b\x01");
    // With an extension length the extension stays; the list is appended to and sorted as a whole.
    std::string more = std::string("Z\x01");
    base->GetDir(dir.path() + "\\*.SHT", "08.04", n, more, 1);
    // The count covers only the names this call added, not the "Z" already in the list, though all
    // three are sorted together: A is 65, Z is 90, b is 98.
    EXPECT_EQ(n, 2);
    EXPECT_EQ(more, std::string("A.Sht\x01") + "Z\x01" + "b.Sht\x01");
    // A missing folder gives nothing and leaves the list alone.
    std::string none = "keep";
    base->GetDir(dir.path() + "/nofolder/*.Sht", "08.00", n, none, 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(none, "keep");
}

TEST(BaseClsFileLists, GetFilesMatchCriteriaFillsANewArray)
{
    testsupport::TempFolder dir;
    dir.write("one.Sym", "");
    dir.write("Two.SYM", "");
    dir.write("x.dat", "");
    auto base = CreateBaseCls();
    int16_t n = -1;
    std::vector<std::string> names{"untouched"};
    // Names are stored from slot 1, so two matches give an array of three, and what the caller
    // held before is dropped.
    base->GetFilesMatchCriteria(dir.path(), "*.sym", n, names);
    ASSERT_EQ(n, 2);
    ASSERT_EQ(names.size(), 3u);
    // The order here ignores case. By character code, as in GetDir, "Two" (T is 84) would come
    // before "one" (o is 111).
    EXPECT_EQ(names[1], "one.Sym");
    EXPECT_EQ(names[2], "Two.SYM");
    std::vector<std::string> keep{"untouched"};
    // Without a match the array is not replaced, so callers must go by n and not by the array's
    // size.
    base->GetFilesMatchCriteria(dir.path(), "*.none", n, keep);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(keep, std::vector<std::string>{"untouched"});
    base->GetFilesMatchCriteria(dir.path(), "", n, keep);
    EXPECT_EQ(n, 0);
}

TEST(BaseClsColours, ReadColoresNeedsAllFiftyValues)
{
    testsupport::TempFolder dir;
    platform::MakeFolder(dir.file("GENERAL"));
    auto base = CreateBaseCls();
    // Slots 1 to 50 hold the colours and slot 0 is spare; -5 marks the slots a call did not write.
    std::vector<int32_t> colr(51, -5);
    int16_t er = 9;
    base->ReadColores(dir.path(), "GENERAL", er, colr);  // no file
    EXPECT_EQ(er, 0);
    EXPECT_EQ(colr[1], -5);

    std::string text;
    // Five values to a line, so commas and line ends both have to work as separators. The text
    // ends in "49000,", which lets the 50th value be appended directly later on.
    for (int k = 1; k <= 49; ++k) text += std::to_string(k * 1000) + (k % 5 == 0 ? "\r\n" : ",");
    dir.write("GENERAL/colors.dat", text);
    base->ReadColores(dir.path(), "GENERAL", er, colr);
    // A short file is reported as 0 although the 49 values read are already stored: a failed read
    // can leave the table partly changed.
    EXPECT_EQ(er, 0);
    EXPECT_EQ(colr[1], 1000);
    EXPECT_EQ(colr[49], 49000);
    EXPECT_EQ(colr[50], -5);

    dir.write("GENERAL/colors.dat", text + "16711935\r\n");
    base->ReadColores(dir.path(), "GENERAL", er, colr);
    EXPECT_EQ(er, 1);
    EXPECT_EQ(colr[50], 16711935);
}

TEST(BaseClsColours, RgbAndHex)
{
    auto base = CreateBaseCls();
    int16_t r = 0, g = 0, b = 0;
    base->GetRGBvalues(16711935, r, g, b);  // FF00FF
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 255);
    base->GetRGBvalues(-1, r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 255);
    // Three different bytes show the order: red is the lowest byte (56), green the middle one and
    // blue the highest.
    base->GetRGBvalues(0x123456, r, g, b);
    EXPECT_EQ(r, 0x56);
    EXPECT_EQ(g, 0x34);
    EXPECT_EQ(b, 0x12);

    std::string v = " ff ";
    EXPECT_EQ(base->ConvHexToDec(v), 255);
    // The argument is trimmed in place, so the caller's string changes with the call.
    EXPECT_EQ(v, "ff");
    v = "7FFFFFFF";
    EXPECT_EQ(base->ConvHexToDec(v), 2147483647);
    v = "";
    EXPECT_EQ(base->ConvHexToDec(v), 0);
    v = "1G";  // an unknown character counts as the one before it
    // G repeats the digit 1, giving 1 * 16 + 1 = 17.
    EXPECT_EQ(base->ConvHexToDec(v), 17);
    // This is 2147483648, one more than a signed 32-bit number can hold.
    v = "80000000";
    try {
        base->ConvHexToDec(v);
        FAIL() << "expected an overflow";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.code(), platform::ErrOverflow);
    }
}

TEST(BaseClsValues, SwapExchangesValuesOfAnyKind)
{
    auto base = CreateBaseCls();
    basedll::Variant a = 1.5f, b = std::string("text");
    base->SWAP(a, b);
    EXPECT_EQ(a, basedll::Variant(std::string("text")));
    EXPECT_EQ(b, basedll::Variant(1.5f));
    float x = 1, y = 2;
    base->SwapSngle(x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
}

} // namespace

namespace {

TEST(BaseClsValues, VariantKeepsTheKindOfItsNumber)
{
    using basedll::Variant;
    EXPECT_EQ(Variant(12).text(), "12");
    EXPECT_TRUE(std::holds_alternative<int16_t>(Variant(12).value()));
    // The kind follows the size of the value: 40000 is above 32767, so it needs 32 bits, and five
    // thousand million is above 2147483647, so it becomes a double.
    EXPECT_TRUE(std::holds_alternative<int32_t>(Variant(40000).value()));
    EXPECT_TRUE(std::holds_alternative<int32_t>(Variant(40000L).value()));
    EXPECT_TRUE(std::holds_alternative<double>(Variant(5000000000LL).value()));
    EXPECT_EQ(Variant(0.1f).text(), ".1");
    EXPECT_EQ(Variant(-0.5).text(), "-.5");
    // Leading blanks are skipped and reading stops at the first character that cannot belong to
    // the number.
    EXPECT_EQ(Variant(std::string(" 2.5x")).number(), 2.5);
    EXPECT_EQ(Variant().number(), 0);
}

} // namespace
