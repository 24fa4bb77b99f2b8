// The hatch scratch file Stm: its 25-byte records as the symbols and images commands read them.
#include "sheets_test_support.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "sheets/HatchCommand.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

class HatchScratchTest : public SheetsTest {};

TEST_F(HatchScratchTest, RecordsKeepTheirFieldsAtTheStoredOffsets)
{
    const std::string path = sheets::HatchScratchPath(state::Project.Path);
    {
        // The inner block ends the life of this ScopedFile before the same path is opened again
        // for the raw read.
        platform::ScopedFile f(platform::FreeFile());
        platform::OpenRandom(f.no(), path, sheets::HatchScratchRecordLength);
        sheets::PutHatchScratchRecord(f.no(), 1, {true, 1, 0, 12.5f, -3.0f, 0, 0});
        // The four coordinates all differ, so a swapped pair would show up in the checks below.
        sheets::PutHatchScratchRecord(f.no(), 2, {false, 1, 1, 1, 2, 3, 4});
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An ASSERT, because the fixed offsets below need both 25-byte records to be present.
    ASSERT_EQ(bytes.size(), 50u);
    EXPECT_EQ(bytes[0], '1');
    EXPECT_EQ(bytes[25], '0');
    EXPECT_EQ(bytes[1], 1);   // source code, little-endian
    EXPECT_EQ(bytes[28], 1);  // hatch mode of record 2
    float x = 0;
    // Copied rather than cast, since offset 9 is not aligned for a float.
    std::memcpy(&x, bytes.data() + 9, 4);
    EXPECT_FLOAT_EQ(x, 12.5f);
    // Record 2 starts at byte 25 and its last float at 21 within it, so bytes 46 to 49 close the
    // file.
    std::memcpy(&x, bytes.data() + 25 + 21, 4);
    EXPECT_FLOAT_EQ(x, 4.0f);

    const auto records = sheets::ReadHatchScratch(state::Project.Path);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].live);
    EXPECT_FLOAT_EQ(records[0].y1, -3.0f);
    // Dead records are returned too, so callers must check live.
    EXPECT_FALSE(records[1].live);
    EXPECT_EQ(records[1].hatchMode, 1);
    EXPECT_FLOAT_EQ(records[1].x2, 3.0f);

    sheets::DeleteHatchScratch(state::Project.Path);
    EXPECT_FALSE(platform::FileExists(path));
    // A missing file reads as an empty list.
    EXPECT_TRUE(sheets::ReadHatchScratch(state::Project.Path).empty());
}

TEST_F(HatchScratchTest, APartialLastRecordIsNotRead)
{
    const std::string path = sheets::HatchScratchPath(state::Project.Path);
    // 35 bytes hold one whole record; the 10 left over are dropped.
    std::ofstream(path, std::ios::binary) << std::string(25 + 10, '1');
    EXPECT_EQ(sheets::ReadHatchScratch(state::Project.Path).size(), 1u);
}

} // namespace
