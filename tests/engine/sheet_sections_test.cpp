// Replacing the shear and long-time deflection sections of a beam's calculation sheet.
#include "TestSupport.h"

#include "beams/SheetSections.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using beams::ReplaceSheetSection;

TEST(SheetSections, ReplacementKeepsWhatComesBeforeItsMarker)
{
    struct Case {
        const char* what;
        const char* before;   // nullptr: no sheet
        const char* marker;
        std::vector<std::string> section;
        const char* after;
    };
    // A marker matches a whole line with outer blanks ignored, so "^" does not match "^ ^". From
    // the match to the end everything is replaced, later sections included. Text without a final
    // line break gets one before the section is added: "a\r\nb" becomes "a\r\nb\r\n^\r\nn\r\n".
    const Case cases[] = {
        {"shear drops the deflection section", "a\r\nb\r\n^\r\nold\r\n^ ^\r\nlt\r\n", "^", {"^", "new"}, "a\r\nb\r\n^\r\nnew\r\n"},
        {"deflection keeps the shear section", "a\r\n^\r\ns\r\n^ ^\r\nlt\r\n", "^ ^", {"^ ^", "x"}, "a\r\n^\r\ns\r\n^ ^\r\nx\r\n"},
        {"a marker with blanks around it", "a\r\n ^ \r\nold\r\n", "^", {"^", "n"}, "a\r\n^\r\nn\r\n"},
        {"no marker: added at the end", "a\r\nb", "^", {"^", "n"}, "a\r\nb\r\n^\r\nn\r\n"},
        {"a deflection section but no shear section", "a\r\n^ ^\r\nlt\r\n", "^", {"^", "n"}, "a\r\n^ ^\r\nlt\r\n^\r\nn\r\n"},
        {"lines kept byte for byte", "x  \r\n\r\n\ty\n^\r\n", "^", {"^"}, "x  \r\n\r\n\ty\n^\r\n"},
        {"no sheet", nullptr, "^ ^", {"^ ^", "lt"}, "^ ^\r\nlt\r\n"},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder dir;
        const std::string sheet = dir.file("S1_B1.Analy");
        // With nullptr no file is written, so the call has to create the sheet.
        if (c.before) dir.write("S1_B1.Analy", c.before);
        ASSERT_TRUE(ReplaceSheetSection(sheet, c.marker, c.section)) << c.what;
        EXPECT_EQ(dir.read("S1_B1.Analy"), c.after) << c.what;
        // The scratch copy is named after the sheet with a 0 added, and none may remain after
        // success.
        EXPECT_FALSE(std::filesystem::exists(dir.file("S1_B1.Analy0"))) << c.what;
    }
}

TEST(SheetSections, AFailedReplacementLeavesTheOldSheet)
{
    testsupport::TempFolder dir;
    const std::string sheet = dir.file("S1_B1.Analy");
    dir.write("S1_B1.Analy", "a\r\n^\r\nold\r\n");
    // The rename fails.
    beams::SheetFileServices().rename = [](const std::string&, const std::string&) { return false; };
    // EXPECT rather than ASSERT, so that a failure still reaches the line that resets the hook.
    EXPECT_FALSE(ReplaceSheetSection(sheet, "^", {"^", "new"}));
    // The hook outlives this call; left in place, it would make the second failure below happen
    // for the wrong reason.
    beams::SheetFileServices().rename = nullptr;
    EXPECT_EQ(dir.read("S1_B1.Analy"), "a\r\n^\r\nold\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("S1_B1.Analy0")));
    // The scratch copy cannot be made (a folder holds its name).
    std::filesystem::create_directories(dir.file("S1_B1.Analy0/x"));
    EXPECT_FALSE(ReplaceSheetSection(sheet, "^", {"^", "new"}));
    EXPECT_EQ(dir.read("S1_B1.Analy"), "a\r\n^\r\nold\r\n");
}

} // namespace
