// The shipped English prompt files against the inventory of every prompt line the program reads
// (tests/prompts/<BLOCK>.tsv and tests/prompts/runs.tsv).
#include "BASEDLL/PromptFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kSource = VELQO_SOURCE_DIR;
// Initialised from kSource, as kInventory is: constants in one source file are built in the order
// they are written, so kSource has to stay first.
const std::string kData = kSource + "/data";
const std::string kInventory = kSource + "/tests/prompts";

// Binary mode keeps each CR, which the line end checks depend on. A file that cannot be opened
// gives an empty string and no error, so the callers' own expectations have to notice it.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives one part more than there are tabs, empty parts included: "12\tcaption\t" becomes "12",
// "caption" and "". Even an empty line gives one part, so row.at(0) is there for every row.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return parts;
}

// Data lines of an inventory file, split at tabs; comment lines (#) and blank lines are skipped.
std::vector<std::vector<std::string>> ReadInventoryRows(const std::string& path)
{
    std::vector<std::vector<std::string>> rows;
    // The bytes keep any CR, and getline cuts only at LF. Inventory files therefore need bare LF
    // line ends: "reserved\r" would match no check.
    std::istringstream in(ReadBytes(path));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        rows.push_back(SplitTabs(line));
    }
    return rows;
}

// One inventory row: the line number in the prompt file, counted from 1, what the line is used
// for, and the conditions its text must meet.
struct Entry {
    int line = 0;
    std::string role;
    std::vector<std::string> checks;
};

std::map<std::string, std::vector<Entry>> LoadInventory()
{
    std::map<std::string, std::vector<Entry>> blocks;
    for (const auto& item : std::filesystem::directory_iterator(kInventory)) {
        const auto name = item.path().filename().string();
        // runs.tsv has other columns, with a block name first, on which the stoi below would
        // throw.
        if (item.path().extension() != ".tsv" || name == "runs.tsv") continue;
        // The block is entered even when its file has no rows, so its shipped lines are still
        // compared and reported as not inventoried.
        auto& entries = blocks[item.path().stem().string()];
        for (const auto& row : ReadInventoryRows(item.path().string())) {
            Entry e;
            e.line = std::stoi(row.at(0));
            e.role = row.size() > 1 ? row[1] : "";
            if (row.size() > 2 && !row[2].empty()) {
                // "end-blank;max:20" gives two checks, while "=a;b" stays one check for the text
                // "a;b".
                if (row[2][0] == '=') {
                    e.checks.push_back(row[2]); // an exact text may hold ';'
                } else {
                    std::istringstream parts(row[2]);
                    std::string part;
                    while (std::getline(parts, part, ';')) e.checks.push_back(part);
                }
            }
            entries.push_back(e);
        }
    }
    return blocks;
}

// The lines of a shipped prompt file, numbered from 1 (element 0 unused). Fails the test on a line end
// other than CR LF.
std::vector<std::string> ShippedLines(const std::string& block)
{
    // A missing file reads as empty and leaves only element 0; the first inventoried line then
    // fails the range check in the test.
    const auto bytes = ReadBytes(kData + "/ENGLISH/E" + block + ".TXT");
    std::vector<std::string> lines{""};
    std::string::size_type start = 0;
    while (start < bytes.size()) {
        const auto lf = bytes.find('\n', start);
        EXPECT_NE(lf, std::string::npos) << "E" << block << ".TXT: the last line has no CR LF";
        if (lf == std::string::npos) break;
        // The test for lf > start comes first so that an LF opening the file does not read before
        // the string. In the messages lines.size() is the number of the line being read, since
        // element 0 is already there.
        EXPECT_TRUE(lf > start && bytes[lf - 1] == '\r') << "E" << block << ".TXT line " << lines.size()
                                                          << " ends in a bare LF";
        std::string text = bytes.substr(start, lf - start);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        EXPECT_EQ(text.find('\r'), std::string::npos) << "E" << block << ".TXT line " << lines.size() << ": stray CR";
        lines.push_back(text);
        start = lf + 1;
    }
    return lines;
}

// Compares the whole check, so it suits plain words such as "reserved", not those carrying a
// value.
bool HasCheck(const Entry& e, const std::string& check)
{
    for (const auto& c : e.checks)
        if (c == check) return true;
    return false;
}

} // namespace

TEST(PromptInventory, CoversTheSixBlocksOfTheSuite)
{
    const auto blocks = LoadInventory();
    for (const char* block : {"GNRL", "GLBLPRM", "GRPUTIL", "GRPGNRL", "GRPLOC", "GRPPLTR"}) {
        EXPECT_TRUE(blocks.count(block)) << "no inventory for block " << block;
        EXPECT_TRUE(std::filesystem::exists(kData + "/ENGLISH/E" + std::string(block) + ".TXT"))
            << "no English file for block " << block;
    }
}

// Compares both ways: each inventory row against its shipped line, then each shipped line that is
// not empty against the rows seen.
TEST(PromptInventory, EveryInventoriedLineIsShippedAndMeetsItsChecks)
{
    for (const auto& [block, entries] : LoadInventory()) {
        SCOPED_TRACE("block " + block);
        const auto lines = ShippedLines(block);
        std::set<int> seen;
        for (const auto& e : entries) {
            SCOPED_TRACE("line " + std::to_string(e.line) + " (" + e.role + ")");
            EXPECT_TRUE(seen.insert(e.line).second) << "inventoried twice";
            EXPECT_FALSE(e.role.empty()) << "no role";
            // Guards the index below. Being an ASSERT, it ends the whole test, so later rows and
            // blocks go unchecked until it is met.
            ASSERT_LT(e.line, static_cast<int>(lines.size())) << "the English file stops before this line";
            const std::string& text = lines[e.line];
            // A reserved line may be empty; one that holds text still has to meet its other
            // checks.
            if (!HasCheck(e, "reserved")) {
                EXPECT_FALSE(text.empty()) << "empty prompt";
            }
            for (const auto& c : e.checks) {
                if (c.rfind("=", 0) == 0) {
                    EXPECT_EQ(text, c.substr(1)) << "the text must be used as it stands";
                } else if (c.rfind("tags:", 0) == 0) {
                    // Cell tags @a: .. @b: present, in order: the viewers and printouts split heads at them.
                    const auto dash = c.find('-');
                    // For "tags:1-4" the dash is at 6: one character from 5 gives 1, and the rest
                    // from 7 gives 4.
                    const int first = std::stoi(c.substr(5, dash - 5));
                    const int last = std::stoi(c.substr(dash + 1));
                    std::string::size_type at = 0;
                    for (int k = first; k <= last; ++k) {
                        const auto pos = text.find("@" + std::to_string(k) + ":", at);
                        EXPECT_NE(pos, std::string::npos) << "cell tag @" << k << ": missing or out of order";
                        if (pos == std::string::npos) break;
                        // The next search starts here, so "@2:x@1:y" fails: @1: is found at 4 and
                        // no @2: follows it.
                        at = pos;
                    }
                } else if (c.rfind("max:", 0) == 0) {
                    // Counts bytes, trailing blanks included.
                    EXPECT_LE(text.size(), std::stoul(c.substr(4))) << "too long for its field: '" << text << "'";
                } else if (c == "end-blank") {
                    // A caption prefix: the dispatch appends the menu caption directly.
                    EXPECT_TRUE(!text.empty() && text.back() == ' ') << "a caption prefix must carry its separator";
                } else if (c == "both-blank") {
                    // More than two characters are required, so a text of blanks alone, such as "
                    // ", does not pass.
                    EXPECT_TRUE(text.size() > 2 && text.front() == ' ' && text.back() == ' ')
                        << "used both before and after another caption: needs a blank on each side";
                } else {
                    // A misspelt check in the inventory ends up here and fails instead of being
                    // passed over.
                    EXPECT_EQ(c, "reserved") << "unknown check";
                }
            }
        }
        // Nothing ships that nobody reads or that the inventory does not explain.
        for (int n = 1; n < static_cast<int>(lines.size()); ++n)
            if (!lines[n].empty()) {
                EXPECT_TRUE(seen.count(n)) << "line " << n << " is shipped but not inventoried";
            }
    }
}

TEST(PromptInventory, TextsAreSingleByteNotUtf8)
{
    for (const auto& [block, entries] : LoadInventory()) {
        const auto bytes = ReadBytes(kData + "/ENGLISH/E" + block + ".TXT");
        // A UTF-8 lead byte followed by a continuation byte betrays a file saved in the wrong code page.
        for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
            // Plain char may be signed, and a byte such as 0xC3 would then compare as negative;
            // the casts make the ranges work. The pair C3 A9 is reported, C3 followed by a blank
            // is not.
            const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
            EXPECT_FALSE(a >= 0xC2 && a <= 0xF4 && b >= 0x80 && b <= 0xBF)
                << "E" << block << ".TXT holds UTF-8 at byte " << i;
        }
    }
}

TEST(PromptInventory, EveryRunIsReadWholeAndEachOfItsLinesIsInventoried)
{
    const auto blocks = LoadInventory();
    const auto runs = ReadInventoryRows(kInventory + "/runs.tsv");
    ASSERT_FALSE(runs.empty());
    for (const auto& run : runs) {
        // Columns are block, first line, count and a label for the trace; all four are indexed
        // below.
        ASSERT_GE(run.size(), 4u);
        const std::string& block = run[0];
        const int first = std::stoi(run[1]);
        const int count = std::stoi(run[2]);
        SCOPED_TRACE(block + " " + run[1] + "+" + run[2] + " (" + run[3] + ")");
        // Through the program's own reader, as the forms read them.
        std::vector<std::string> got;
        // A smaller result means that the file ends inside the run.
        EXPECT_EQ(basedll::ReadPromptLines(kData, "English", block, first, count, got), count);
        const auto it = blocks.find(block);
        ASSERT_NE(it, blocks.end());
        std::set<int> inventoried;
        for (const auto& e : it->second) inventoried.insert(e.line);
        for (int line = first; line < first + count; ++line)
            EXPECT_TRUE(inventoried.count(line)) << "line " << line << " of the run is not inventoried";
    }
}

TEST(PromptInventory, OtherLanguagesFallBackToTheEnglishFiles)
{
    // Arabic and Hebrew files are not shipped yet: their readers must get the English texts.
    for (const char* language : {"ARABIC", "Hebrew "}) {
        // Separate vectors, new for each language, so that no English text left from an earlier
        // read can make the comparison pass.
        std::vector<std::string> english, other;
        ASSERT_EQ(basedll::ReadPromptLines(kData, "ENGLISH", "GLBLPRM", 83, 2, english), 2);
        // The texts are equal only while the language has no file of its own for this block;
        // shipping one means changing this test.
        ASSERT_EQ(basedll::ReadPromptLines(kData, language, "GLBLPRM", 83, 2, other), 2);
        EXPECT_EQ(other[1], english[1]);
        EXPECT_EQ(other[2], english[2]);
    }
}

TEST(PromptInventory, LanguageListNamesTheThreeLanguageFolders)
{
    const auto bytes = ReadBytes(kData + "/DRIVERS/LANGUAGE.DAT");
    // Compared byte for byte, so order, capitals and the final CR LF all count.
    EXPECT_EQ(bytes, "ENGLISH\r\nARABIC\r\nHEBREW\r\n");
    EXPECT_TRUE(std::filesystem::is_directory(kData + "/ENGLISH"));
}
