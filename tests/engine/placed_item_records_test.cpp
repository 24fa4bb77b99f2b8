// Freeing the placed items of an element (a beam structure, a slab's sections, a footing group) on every sheet of
// the project: exactly the live items of the element and kinds are freed, each by its flag byte alone, record 1
// and every other byte stay as they were, and a partial record an append left at the end is cut off.
#include "drawing_test_support.h"

#include "foundations/FootingGroupCommands.h"
#include "sheets/records/PlacedItemRecords.h"
#include "sheets/records/SheetRecords.h"
#include "structure/PlacedItems.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr std::size_t RecordLength = sheets::records::SheetItemRecordLength;

class PlacedItemRecordsTest : public DrawingTest {
protected:
    // One item record as a sheet file holds it: the kind at byte 1, the element name at 605, the slab at 685 (80
    // bytes each, as written: padding and zero bytes kept), a point and a value of its own so that any other
    // byte that moved would show.
    static std::string Record(char flag, int16_t kind, const std::string& element, const std::string& slab, float x6)
    {
        sheets::records::SheetItemRecord it = Item(kind, {{1, 2}, {3, 4}});
        it.flag = flag;
        it.x[6] = x6;
        platform::Record rec(RecordLength);
        sheets::records::EncodeSheetItem(it, rec);
        std::string bytes(rec.bytes().begin(), rec.bytes().end());
        bytes.replace(605, 80, std::string(80, '\0'));
        bytes.replace(605, element.size(), element);
        bytes.replace(685, 80, std::string(80, ' '));
        bytes.replace(685, slab.size(), slab);
        return bytes;
    }
    std::string path(const std::string& sheet) const { return state::Project.Path + "/" + sheet + ".Sht"; }
    void write(const std::string& sheet, const std::string& bytes) const
    {
        std::ofstream(path(sheet), std::ios::binary) << bytes;
    }
    std::string read(const std::string& sheet) const
    {
        std::ifstream in(path(sheet), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The bytes with the flag of the given records (1-based) set to "0" and the partial tail cut.
    static std::string Freed(std::string bytes, std::initializer_list<long> records)
    {
        for (long r : records) bytes[static_cast<std::size_t>(r - 1) * RecordLength] = '0';
        return bytes.substr(0, bytes.size() / RecordLength * RecordLength);
    }

    // Sheet A: record 1 (the windows) looks like a beam section of B1 and stays; then the items.
    std::string sheetA() const
    {
        return Record('1', 11, "B1", "S1", 0) +          // 1: the sheet's own record
               Record('1', 10, "B1", "S1", 50) +         // 2: the elevation of B1
               Record('1', 11, " b1", " s1", 2) +        // 3: a section of B1, names as typed
               Record('1', 11, "B2", "S1", 1) +          // 4: another beam
               Record('1', 16, "B1", "S1", 1) +          // 5: a column group named like the beam
               Record('1', 11, "B1", "S2", 1) +          // 6: the same name in another slab
               Record('0', 11, "B1", "S1", 3) +          // 7: freed before
               Record('1', 17, "F1", "", 1) +            // 8: footing F1
               Record('1', 17, "F2", "", 2) +            // 9: footing F2
               std::string(100, '1');                    // an append cut short
    }
    std::string sheetB() const { return Record('1', 11, "B1", "S1", 0) + Record('1', 11, "B1", "S1", 4); }
};

TEST_F(PlacedItemRecordsTest, FreeingABeamsItemsWritesTheirFlagsAloneOnEverySheet)
{
    write("A", sheetA());
    write("B", sheetB());
    EXPECT_EQ(structure::FreeStructureItems(state::Project.Path, "S1", "B1"), 3);
    EXPECT_EQ(read("A"), Freed(sheetA(), {2, 3}));
    EXPECT_EQ(read("B"), Freed(sheetB(), {2}));

    // A blank element name frees the slab's items of those kinds whatever they show; a blank slab frees nothing.
    write("A", sheetA());
    EXPECT_EQ(structure::FreePlacedItems(state::Project.Path, "", "", {11}), 0);
    EXPECT_EQ(read("A"), sheetA());
    EXPECT_EQ(structure::FreePlacedItems(state::Project.Path, "S1", "", {11}), 2);   // A: 3 and 4; B: freed above
    EXPECT_EQ(read("A"), Freed(sheetA(), {3, 4}));
}

TEST_F(PlacedItemRecordsTest, FindingAnElementsItemsReadsTheSameFieldsTheFreeingDoes)
{
    write("A", sheetA());
    const auto found = structure::FindPlacedItems(state::Project.Path, "S1", "B1", {10, 11});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].sheet, "A");
    EXPECT_EQ(found[0].record, 2);
    EXPECT_EQ(found[0].kind, 10);
    EXPECT_EQ(found[1].record, 3);
    EXPECT_FLOAT_EQ(found[1].index, 2);
    EXPECT_EQ(read("A"), sheetA()) << "finding writes nothing";
}

// The sheets that show an element are named to the engineer in the questions before its change: sheet by sheet in
// the order of their names, however the folder lists their files.
TEST_F(PlacedItemRecordsTest, AnElementsItemsComeSheetBySheetInTheOrderOfTheSheetsNames)
{
    for (const char* sheet : {"Sheet1", "d05", "SECOND", "D01", "A-9", "D02", "Z"}) write(sheet, sheetB());
    std::vector<std::string> sheets;
    for (const structure::PlacedItemRef& r : structure::FindPlacedItems(state::Project.Path, "S1", "B1", {11}))
        sheets.push_back(r.sheet);
    EXPECT_EQ(sheets, (std::vector<std::string>{"A-9", "D01", "D02", "SECOND", "Sheet1", "Z", "d05"}));
}

TEST_F(PlacedItemRecordsTest, FreeingAFootingGroupsSectionsWritesTheirFlagsAlone)
{
    write("A", sheetA());
    EXPECT_EQ(foundations::FreePlacedFootingSections(state::Project.Path, " f1 "), 1);
    EXPECT_EQ(read("A"), Freed(sheetA(), {8}));
    // Without a name: every footing section.
    write("A", sheetA());
    EXPECT_EQ(foundations::FreePlacedFootingSections(state::Project.Path, ""), 2);
    EXPECT_EQ(read("A"), Freed(sheetA(), {8, 9}));
}

TEST_F(PlacedItemRecordsTest, AnItemRecordsHeadIsItsKindAndTrimmedNames)
{
    const std::string bytes = Record('1', 14, "  RIB\0", " S1  ", 0);
    platform::Record rec(RecordLength);
    for (std::size_t i = 0; i < RecordLength; ++i) rec.setU8(i, static_cast<uint8_t>(bytes[i]));
    const sheets::records::ItemRecordHead head = sheets::records::ItemRecordHeadOf(rec);
    EXPECT_EQ(head.kind, 14);
    EXPECT_EQ(head.name1, "RIB");
    EXPECT_EQ(head.name2, "S1");
    sheets::records::FreeItemRecord(rec);
    std::string expected = bytes;
    expected[0] = '0';
    EXPECT_EQ(std::string(rec.bytes().begin(), rec.bytes().end()), expected);
}

} // namespace
