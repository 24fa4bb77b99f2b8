// The beam editor's captions point at prompt lines that hold a text and that the inventory lists as read.
#include "beams/EditorCaptions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& path)
{
    // Binary mode keeps the CR LF pairs on Windows, where text mode would reduce them to LF and
    // the search below would find none.
    std::ifstream in(path, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const auto end = all.find("\r\n", start);
        out.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return out;
}

// Lines the inventory marks reserved (read but unused: they may stay empty).
std::set<int> Reserved(const std::string& path)
{
    std::set<int> out;
    std::ifstream in(path);
    std::string row;
    while (std::getline(in, row)) {
        if (row.empty() || row[0] == '#') continue;
        std::istringstream cols(row);
        std::string number, role, check;
        std::getline(cols, number, '\t');
        std::getline(cols, role, '\t');
        std::getline(cols, check, '\t');
        // Only reserved rows reach std::stoi, which throws when the first column is not a number.
        if (check == "reserved") out.insert(std::stoi(number));
    }
    return out;
}

} // namespace

TEST(EditorCaptions, EveryCaptionHasAText)
{
    const std::string src = VELQO_SOURCE_DIR;
    const auto gnrl = Lines(src + "/data/ENGLISH/EGNRL.TXT");
    const auto general = Lines(src + "/data/ENGLISH/EGLBLPRM.TXT");
    const auto reserved = Reserved(src + "/tests/prompts/GNRL.tsv");
    std::set<std::string> controls;
    for (const beams::EditorCaption& c : beams::EditorCaptions()) {
        const auto& file = c.general ? general : gnrl;
        // Fatal, because the next check indexes the vector with this 1-based line.
        ASSERT_LE(static_cast<std::size_t>(c.line), file.size()) << c.control;
        EXPECT_FALSE(file[static_cast<std::size_t>(c.line - 1)].empty()) << c.control << " line " << c.line;
        if (!c.general) {
            EXPECT_GE(c.line, 504) << c.control;   // inside the window's prompt list
            EXPECT_LE(c.line, 643) << c.control;
            EXPECT_EQ(reserved.count(c.line), 0u) << c.control << " line " << c.line;
        }
        // The suffix lets one control have both a caption ("c") and a tool tip ("t"); the same
        // pair twice shrinks the set.
        controls.insert(std::string(c.control) + "/" + std::to_string(c.index) + (c.toolTip ? "t" : "c"));
    }
    EXPECT_EQ(controls.size(), beams::EditorCaptions().size());   // no control is given two texts
    EXPECT_EQ(gnrl[static_cast<std::size_t>(503 + 60 - 1)], "t");
}
