#include "TestSupport.h"
#include "BASEDLL/PromptFiles.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

using basedll::ReadPromptLines;

TEST(PromptFiles, ReadsARunOfLinesWithEnglishFallback)
{
    testsupport::TempFolder dir;
    platform::MakeFolder(dir.file("ENGLISH"));
    platform::MakeFolder(dir.file("ARABIC"));
    dir.write("ENGLISH/EGNRL.TXT", "one\r\ntwo\r\nthree\r\nfour\r\nfive \r\nsix\r\n");
    std::vector<std::string> c(4, "keep");
    EXPECT_EQ(ReadPromptLines(dir.path(), " english ", "GNRL", 5, 3, c), 2);
    EXPECT_EQ(c[1], "five ");   // as read, not trimmed
    EXPECT_EQ(c[2], "six");
    EXPECT_EQ(c[3], "keep");    // not reached
    // Arabic has no file for this block: the English one is read.
    EXPECT_EQ(ReadPromptLines(dir.path(), "ARABIC", "GNRL", 0, 1, c), 1);
    EXPECT_EQ(c[1], "one");
    // An unknown language reads nothing and does not try English.
    EXPECT_EQ(ReadPromptLines(dir.path(), "French", "GNRL", 1, 1, c), 0);
    EXPECT_EQ(ReadPromptLines(dir.path(), "ENGLISH", "NOBLOCK", 1, 1, c), 0);
    EXPECT_EQ(ReadPromptLines(dir.path(), "ENGLISH", "GNRL", 1, 0, c), 0);
}
