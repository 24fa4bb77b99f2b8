// Slab list operations on a temporary project: deleting a slab keeps every other slab bound to its own files,
// copying a slab gives an unanalysed, unplaced copy, and names that could reach other files are refused.
#include "shell_fixture.h"
#include "structure_test_support.h"

#include "sheets/records/SheetRecords.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "structure/ElementLists.h"
#include "app/NewSlab.h"
#include "shell/Openers.h"
#include "structure/BeamSettings.h"
#include "structure/BeamStructures.h"
#include "structure/SlabFiles.h"
#include "structure/Slabs.h"
#include "state/Program.h"
#include "state/Project.h"

#include <filesystem>
#include <memory>

using namespace structure;

namespace {

// The same three grades go into each structure that addSlab creates, so structures of different
// slabs differ by name and number, not by material.
SlabMaterials Materials() { return SlabMaterials{250, 4100, 2400}; }

// Fixture whose slabs carry the names of their owners inside their files. Most per-slab files are
// named by slab number, which shifts when an earlier slab is deleted, so a test reads the content
// back to see whose file now sits under a number. The helpers look a slab up by name through the
// shell, as its number may have changed since addSlab ran.
class SlabFilesTest : public ShellFolders {
protected:
    // Slab n gets two structures "<slab>-1", "<slab>-2", and every per-slab file with its own content.
    void addSlab(const std::string& name)
    {
        // Must exist before the work file below is written. create_directories accepts a folder
        // that is already there, so addSlab can be called repeatedly.
        std::filesystem::create_directories(project("TMPDIR"));
        // ASSERT_EQ returns from the function it stands in, which is why addSlab returns void.
        ASSERT_EQ(app::AddNewSlabRecord(name), app::NewSlabResult::Added);
        // Valid only after the record was added: the new slab is then the current one, and its
        // number goes into the names of the files below. The third slab added gets 3.
        const int n = state::Project.SlabNo;
        for (const char* suffix : {"-1", "-2"}) {
            const std::string beam = name + suffix;
            auto made = CreateStructure(state::Project.Path, n, beam, Materials(), SettingsForNewBeam(state::Program.GeneralPath(), 1));
            ASSERT_TRUE(made.written);
            // For beam B-1 of slab 2 this is I_B-1.2, holding "bars of B-1".
            writeFile(project(SlabFileName("I_" + beam, n)), "bars of " + beam);
        }
        writeFile(project(SlabFileName("COLUMNS", n)), "columns of " + name);
        writeFile(project(SlabFileName("COLSGRP", n)), "groups of " + name);
        writeFile(project(SlabFileName("IMRip", n)), "rib bars of " + name);
        // This one is keyed by slab name, not number, so it keeps its path when the slab is
        // renumbered and has to go when the slab is deleted.
        writeFile(project("TMPDIR/" + name + "_calc.Analy"), "sheet of " + name);
    }
    // Opens the bar file the way the shell does, asks which path is behind the handle, and closes
    // it before reading the content by path. This proves which file the lookup leads to. A slab
    // that cannot be opened gives "<no slab>", which matches no content written by addSlab.
    std::string barsOf(const std::string& slab, const std::string& beam)
    {
        std::string slabName = slab;
        int16_t f = 0, len = 0, count = 0;
        if (!shell::OpenBeamIronFile(f, state::Project.Path, slabName, beam, len, count)) return "<no slab>";
        const std::string path = platform::OpenPath(f);
        platform::Close(f);
        return readFile(path);
    }
    // Names come back in list order, and the tests compare them in that order.
    std::vector<std::string> beamsOf(const std::string& slab)
    {
        std::string slabName = slab;
        int16_t count = 0;
        shell::ElementList list;
        structure::ListSlabBeams(slabName, count, list);
        std::vector<std::string> names;
        for (const auto& row : list) names.push_back(row.Name);
        return names;
    }
    // The number is looked up at the time of the call, so after a delete this reads the file under
    // the slab's new number.
    std::string slabFile(const std::string& slab, const char* base)
    {
        std::string name = slab;
        return readFile(project(SlabFileName(base, shell::FindSlabNo(name))));
    }
};

TEST_F(SlabFilesTest, DeletingTheMiddleSlabKeepsEveryOtherSlabOnItsOwnData)
{
    // "B" and "B_2": the second's work files begin with "B_" too and must survive B's delete.
    for (const char* name : {"A", "B", "B_2"}) addSlab(name);
    // Record 0 is a blank one, so the placed items are records 1 to 3. The last names its slab as
    // "b" to show that items are matched to the slab whatever the letter case.
    writeRecords(project("ONE.Sht"), sheets::records::SheetItemRecordLength,
                 {platform::Record(sheets::records::SheetItemRecordLength), PlacedItem(sheets::records::KindBeamElevation, "B-1", "B"),
                  PlacedItem(sheets::records::KindBeamSection, "A-1", "A"), PlacedItem(sheets::records::KindColumnSection, "G1", "b")});

    // The typed name differs in case from the stored "B" and still finds it.
    SlabDeleteResult r = DeleteSlab(state::Project.Path, "b");
    ASSERT_TRUE(r.found);
    EXPECT_TRUE(r.written);
    // This is the number the slab had before the delete.
    EXPECT_EQ(r.deletedNo, 2);
    EXPECT_EQ(r.remaining, 2);

    const std::vector<structure::SlabRecord> slabs = ReadSlabs(state::Project.Path);
    ASSERT_EQ(slabs.size(), 2u);
    // Index 1 is slab number 2: B_2 has moved up from 3.
    EXPECT_EQ(platform::Trim(slabs[1].Name), "B_2");
    for (const char* slab : {"A", "B_2"}) {
        const std::string s = slab;
        EXPECT_EQ(beamsOf(s), (std::vector<std::string>{s + "-1", s + "-2"}));
        // The content was written under number 3 and must now be reached under 2.
        EXPECT_EQ(barsOf(s, s + "-2"), "bars of " + s + "-2");
        EXPECT_EQ(slabFile(s, "COLUMNS"), "columns of " + s);
        EXPECT_EQ(slabFile(s, "COLSGRP"), "groups of " + s);
        EXPECT_EQ(slabFile(s, "IMRip"), "rib bars of " + s);
        EXPECT_EQ(readFile(project("TMPDIR/" + s + "_calc.Analy")), "sheet of " + s);
    }
    // Renumbering moves the files, so nothing may stay under the old last number for the next new
    // slab to pick up.
    EXPECT_TRUE(SlabNumberedFiles(state::Project.Path, 3).empty());
    EXPECT_FALSE(platform::FileExists(project("TMPDIR/B_calc.Analy")));
    EXPECT_FALSE(platform::FileExists(project("TMP")));

    // Items placed from the deleted slab are freed; the others stay.
    auto items = structure::ReadRecordFile(project("ONE.Sht"), sheets::records::SheetItemRecordLength);
    // Flag '0' marks a freed item and '1' one still in place.
    EXPECT_EQ(items[1].flag(), '0');
    EXPECT_EQ(items[2].flag(), '1');
    EXPECT_EQ(items[3].flag(), '0');

    // A slab made afterwards takes number 3 and finds nothing of any earlier slab.
    ASSERT_EQ(app::AddNewSlabRecord("C"), app::NewSlabResult::Added);
    EXPECT_EQ(state::Project.SlabNo, 3);
    EXPECT_TRUE(SlabNumberedFiles(state::Project.Path, 3).empty());
    EXPECT_TRUE(beamsOf("C").empty());
}

// How a sheet can refuse to have its items freed.
enum class SheetFault { ReadOnly, Unreadable, WriteFault };

// While one lives, the sheet file at path cannot be written (or read) in the given way.
struct FaultySheet {
    // The fault lasts as long as the object, so a test must let it go out of scope before reading
    // the sheet again.
    FaultySheet(SheetFault fault, const std::string& path)
    {
        switch (fault) {
        case SheetFault::ReadOnly: readOnly = std::make_unique<testsupport::ReadOnlyFile>(path); break;
        case SheetFault::Unreadable: unreadable = std::make_unique<testsupport::UnreadableFile>(path); break;
        case SheetFault::WriteFault:
            // Only the last part of the path is compared, so the fault applies however the caller
            // spells the folder.
            platform::SetWriteFaultForTests([name = std::filesystem::path(path).filename()](const std::string& p) {
                return std::filesystem::path(p).filename() == name;
            });
            break;
        }
    }
    // The write fault is not held by a member, so it has to be lifted here or it would carry on
    // into later code. The other two faults end with their unique_ptr.
    ~FaultySheet() { platform::SetWriteFaultForTests(nullptr); }
    // At most one of the two pointers is set; both stay null for WriteFault.
    std::unique_ptr<testsupport::ReadOnlyFile> readOnly;
    std::unique_ptr<testsupport::UnreadableFile> unreadable;
};

class SheetThatCannotBeFreed : public SlabFilesTest, public ::testing::WithParamInterface<SheetFault> {};

// A sheet that cannot be freed of the deleted slab's items is named, and the later slabs still take their new
// numbers: none is left without its structures, and a slab made afterwards inherits nothing.
TEST_P(SheetThatCannotBeFreed, DeletingASlabStillRenumbersTheLaterSlabs)
{
    for (const char* name : {"A", "B", "C"}) addSlab(name);
    const std::vector<platform::Record> items = {platform::Record(sheets::records::SheetItemRecordLength),
                                                 PlacedItem(sheets::records::KindBeamElevation, "B-1", "B"),
                                                 PlacedItem(sheets::records::KindBeamSection, "C-1", "C")};
    // Both sheets start with the same records, so any difference afterwards comes from the fault
    // on ONE.
    for (const char* sheet : {"ONE.Sht", "TWO.Sht"}) writeRecords(project(sheet), sheets::records::SheetItemRecordLength, items);
    // Taken before the fault begins, since the sheet may be unreadable while it lasts.
    const std::string one = readFile(project("ONE.Sht"));

    SlabDeleteResult r;
    {
        // The inner block ends the fault before the checks read the sheet; r is declared outside
        // to outlive it.
        FaultySheet fault(GetParam(), project("ONE.Sht"));
        r = DeleteSlab(state::Project.Path, "B");
    }
    ASSERT_TRUE(r.found);
    // A sheet that stays as it was does not make the delete count as unwritten. It is reported in
    // sheetsKept instead, by name without the extension.
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.remaining, 2);
    EXPECT_EQ(r.sheetsKept, std::vector<std::string>{"ONE"});

    const std::vector<structure::SlabRecord> slabs = ReadSlabs(state::Project.Path);
    ASSERT_EQ(slabs.size(), 2u);
    EXPECT_EQ(platform::Trim(slabs[1].Name), "C");
    EXPECT_EQ(beamsOf("C"), (std::vector<std::string>{"C-1", "C-2"}));
    EXPECT_EQ(barsOf("C", "C-1"), "bars of C-1");
    EXPECT_EQ(slabFile("C", "COLUMNS"), "columns of C");
    EXPECT_TRUE(SlabNumberedFiles(state::Project.Path, 3).empty());
    // The sheet that could be written is freed of B's items; the other is as it was.
    const auto two = structure::ReadRecordFile(project("TWO.Sht"), sheets::records::SheetItemRecordLength);
    EXPECT_EQ(two[1].flag(), '0');
    EXPECT_EQ(two[2].flag(), '1');
    EXPECT_EQ(readFile(project("ONE.Sht")), one);

    ASSERT_EQ(app::AddNewSlabRecord("D"), app::NewSlabResult::Added);
    // C had number 3 before the delete, so D would show C's structures if any had stayed there.
    EXPECT_EQ(state::Project.SlabNo, 3);
    EXPECT_TRUE(beamsOf("D").empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, SheetThatCannotBeFreed,
                         ::testing::Values(SheetFault::ReadOnly, SheetFault::Unreadable, SheetFault::WriteFault),
                         [](const ::testing::TestParamInfo<SheetFault>& info) {
                             // These become the test name suffixes. googletest needs them unique
                             // and not empty, so a new SheetFault value needs its own case here.
                             switch (info.param) {
                             case SheetFault::ReadOnly: return std::string("ReadOnly");
                             case SheetFault::Unreadable: return std::string("Unreadable");
                             case SheetFault::WriteFault: return std::string("WriteFault");
                             }
                             return std::string();
                         });

// Files an earlier slab left under the number a new slab takes are removed first; when they cannot be, no slab
// is made and they are named.
TEST_F(SlabFilesTest, ANewSlabStartsWithoutFilesLeftUnderItsNumber)
{
    addSlab("A");
    writeFile(project("BEAMS.2"), "beams of a slab that is gone");
    writeFile(project("I_X.2"), "bars of a slab that is gone");
    {
        // Here the whole resolved path is compared, so only I_X.2 resists removal; BEAMS.2 does
        // not and is not expected in the list.
        platform::SetWriteFaultForTests([this](const std::string& p) { return p == platform::ResolvePath(project("I_X.2")); });
        const std::string before = readFile(project("CIELS.DAT"));
        std::vector<std::string> left;
        EXPECT_EQ(app::AddNewSlabRecord("B", &left), app::NewSlabResult::FilesLeft);
        // Lifted before the second attempt below, which must succeed with the same name and
        // number.
        platform::SetWriteFaultForTests(nullptr);
        EXPECT_EQ(left, std::vector<std::string>{"I_X.2"});
        // A refused slab leaves the slab list byte for byte as it was, and A stays the current
        // slab.
        EXPECT_EQ(readFile(project("CIELS.DAT")), before);
        EXPECT_EQ(platform::Trim(state::Project.SlabName), "A");
    }
    ASSERT_EQ(app::AddNewSlabRecord("B"), app::NewSlabResult::Added);
    EXPECT_EQ(state::Project.SlabNo, 2);
    EXPECT_TRUE(SlabNumberedFiles(state::Project.Path, 2).empty());
    EXPECT_TRUE(beamsOf("B").empty());
}

// As many slabs as a slab number counts (32767): every one is listed, the last by its own number, and no slab
// is added after them.
TEST_F(SlabFilesTest, ASlabListAtTheLimitIsListedWholeAndTakesNoMore)
{
    // The largest int16_t, the type in which ListSlabs returns its count.
    constexpr int Count = 32767;
    std::string bytes(static_cast<std::size_t>(Count) * SlabRecord::Length, '\0');
    for (int n : {1, Count}) {
        // Slab numbers start at 1 and records at byte 0, so slab 32767 begins at 32766 record
        // lengths.
        const std::size_t at = static_cast<std::size_t>(n - 1) * SlabRecord::Length;
        // The first byte marks a record as in use. The records between the first and last keep a
        // zero byte there.
        bytes[at] = '1';
        const std::string name = platform::FixedWidth(n == 1 ? "FIRST" : "LAST", 20);
        // The name field starts 45 bytes into the record and is 20 wide.
        bytes.replace(at + 45, 20, name);
    }
    writeFile(project(SlabsFileName), bytes);

    int16_t count = 0;
    shell::ElementList list;
    ListSlabs(count, list);
    // Only the two marked records are listed. RecordNo gives the position in the file, not in the
    // list, so the second entry carries 32767.
    ASSERT_EQ(count, 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].RecordNo, Count);
    EXPECT_EQ(platform::Trim(list[1].Name), "LAST");

    // The unused records in between are not filled: a new slab goes after the last record, and
    // there is no number left for it.
    EXPECT_EQ(app::AddNewSlabRecord("MORE"), app::NewSlabResult::Full);
    EXPECT_EQ(platform::FileLen(project(SlabsFileName)), static_cast<long long>(bytes.size()));
}

TEST_F(SlabFilesTest, DeletingTheFirstAndTheOnlySlab)
{
    for (const char* name : {"A", "B"}) addSlab(name);
    ASSERT_TRUE(DeleteSlab(state::Project.Path, "A").written);
    EXPECT_EQ(beamsOf("B"), (std::vector<std::string>{"B-1", "B-2"}));
    EXPECT_EQ(barsOf("B", "B-1"), "bars of B-1");
    EXPECT_TRUE(SlabNumberedFiles(state::Project.Path, 2).empty());

    // Blanks around the name are ignored as well as its case.
    SlabDeleteResult last = DeleteSlab(state::Project.Path, " b ");
    EXPECT_TRUE(last.written);
    EXPECT_EQ(last.remaining, 0);
    // Deleting the last slab removes the slab list itself, and a later delete then reports the
    // slab as not found.
    EXPECT_FALSE(platform::FileExists(project("CIELS.DAT")));
    EXPECT_FALSE(platform::FileExists(project("TMP")));
    EXPECT_TRUE(SlabNumberedFiles(state::Project.Path, 1).empty());

    EXPECT_FALSE(DeleteSlab(state::Project.Path, "B").found);
}

TEST_F(SlabFilesTest, SlabFilesAreFoundWhateverTheirLetterCase)
{
    // The first three belong to slab 2. In i_x.y.2 the number follows the last dot, as a beam name
    // may hold dots itself. The other three must be left out: 12 is another number, 02 has a
    // leading zero, and NOTES is no slab file name.
    writeFile(project("beams.2"), "b");
    writeFile(project("i_x.y.2"), "bars");
    writeFile(project("ImRip.2"), "r");
    writeFile(project("BEAMS.12"), "other slab");
    writeFile(project("BEAMS.02"), "not a slab number");
    writeFile(project("NOTES.2"), "not a slab file");
    auto files = SlabNumberedFiles(state::Project.Path, 2);
    // Sorted by byte value, capitals come before small letters, so ImRip.2 is first.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"ImRip.2", "beams.2", "i_x.y.2"}));
    ASSERT_TRUE(RenumberSlabFiles(state::Project.Path, 2, 1));
    // Only the number changes; the rest of the name keeps its spelling.
    EXPECT_EQ(readFile(project("i_x.y.1")), "bars");
    EXPECT_EQ(readFile(project("beams.1")), "b");
}

TEST_F(SlabFilesTest, CopyingASlabGivesAnUnanalysedUnplacedCopy)
{
    addSlab("A");
    BeamRecord rec;
    ASSERT_TRUE(ReadStructure(state::Project.Path, 1, 1, rec));
    // The values down to the section label describe analysis and placement and must be cleared in
    // the copy. Header and span length are the structure's own data and must survive.
    rec.Analysed = -1;
    rec.Located = -1;
    rec.LocatedSheet = "SHEET1";
    rec.SectionSheetNo(2) = 4;
    rec.SectionSheetName(2) = "SHEET1";
    rec.SectionLabel(2) = "1-1";
    rec.Header = "kept";
    rec.SpanLength(1) = 450;
    ASSERT_TRUE(WriteStructure(state::Project.Path, 1, 1, rec));
    // Lies under the number the copy will take. Groups are not copied, so if it remained the copy
    // would seem to own it.
    writeFile(project("COLSGRP.2"), "left by an old slab");

    SlabCopyResult copy = CopySlab(state::Project.Path, "a", "  upper ");
    ASSERT_TRUE(copy.written);
    EXPECT_EQ(copy.newSlabNo, 2);
    const auto slabs = ReadSlabs(state::Project.Path);
    ASSERT_EQ(slabs.size(), 2u);
    // The typed name is trimmed, put in capitals and padded to the 20 characters of the field.
    EXPECT_EQ(slabs[1].Name, "UPPER               ");
    EXPECT_EQ(slabs[1].ConcreteStrength, slabs[0].ConcreteStrength);

    BeamRecord copied;
    ASSERT_TRUE(ReadStructure(state::Project.Path, 2, 1, copied));
    EXPECT_EQ(copied.Analysed, 0);
    EXPECT_EQ(copied.Located, 0);
    EXPECT_EQ(platform::Trim(copied.LocatedSheet), "");
    EXPECT_EQ(copied.SectionSheetNo(2), 0);
    EXPECT_EQ(platform::Trim(copied.SectionSheetName(2)), "");
    EXPECT_EQ(platform::Trim(copied.SectionLabel(2)), "");
    EXPECT_EQ(platform::Trim(copied.Header), "kept");
    EXPECT_EQ(copied.SpanLength(1), 450.0f);
    EXPECT_EQ(readFile(project("COLUMNS.2")), "columns of A");
    EXPECT_FALSE(platform::FileExists(project("COLSGRP.2")));
    // Bar files are not copied either, which fits a copy that is not analysed.
    EXPECT_FALSE(platform::FileExists(project("I_A-1.2")));
    // The source keeps its state.
    ASSERT_TRUE(ReadStructure(state::Project.Path, 1, 1, rec));
    EXPECT_EQ(rec.Analysed, -1);
}

TEST_F(SlabFilesTest, CopyRefusesNamesThatAreTakenEmptyOrUnsafe)
{
    addSlab("A");
    const std::string before = readFile(project("CIELS.DAT"));
    // "a" collides with the existing "A" because case is ignored. The last name has 21 letters,
    // one more than the field holds.
    const std::pair<const char*, NameCheck> cases[] = {
        {"a", NameCheck::Duplicate}, {"   ", NameCheck::Empty},   {"..", NameCheck::Unsafe},
        {"X/Y", NameCheck::Unsafe},  {"X\\Y", NameCheck::Unsafe}, {"*", NameCheck::Unsafe},
        {"A?", NameCheck::Unsafe},   {"C:", NameCheck::Unsafe},   {"ABCDEFGHIJKLMNOPQRSTU", NameCheck::TooLong},
    };
    for (const auto& [typed, expected] : cases) {
        SlabCopyResult r = CopySlab(state::Project.Path, "A", typed);
        EXPECT_EQ(r.name, expected) << typed;
        EXPECT_FALSE(r.written) << typed;
    }
    EXPECT_EQ(readFile(project("CIELS.DAT")), before);
    // An unknown source is reported separately from a bad new name.
    EXPECT_FALSE(CopySlab(state::Project.Path, "NONE", "B").sourceFound);
}

TEST(ElementNames, ListLinesHaveTheirFixedColumns)
{
    structure::SlabRecord s;
    s.Name = "S1";
    s.Description = "ground floor";
    s.FloorHeight = 300;
    s.Repetitions = 2;
    const std::string line = SlabListLine(s);
    // The columns are 20, 20, 8 and 8 wide with two blanks between them: 20+2+20+2+8+2+8 = 62. A
    // positive number starts with a blank where a minus sign would stand.
    EXPECT_EQ(line, "S1" + std::string(18, ' ') + "  " + "ground floor" + std::string(8, ' ') + "  " + " 300    " +
                        "  " + " 2      ");
    EXPECT_EQ(line.size(), 62u);
    s.FloorHeight = -12.5f;
    // The height column starts at 20+2+20+2 = 44, and the minus sign takes the place of the
    // leading blank.
    EXPECT_EQ(SlabListLine(s).substr(44, 8), "-12.5   ");
    EXPECT_EQ(SlabPickLine(s).substr(0, 20), "S1                  ");
    // The pick line has its height at 56 and ends with it.
    EXPECT_EQ(SlabPickLine(s).substr(56), "-12.5   ");
}

} // namespace
