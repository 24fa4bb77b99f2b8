// The record-file openers: names, record lengths, record counts, and what they refuse to create.
#include "shell_fixture.h"
#include "shell/Openers.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include "state/Program.h"
#include "state/Project.h"

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Each test starts from the same four slab records, with the deleted one in second place. A slab's
// number is its record position with deleted records included, so THIRD is slab 3, and its files
// end in .3 although it is the second live slab.
class Openers : public ShellFolders {
protected:
    void SetUp() override
    {
        // The base set-up runs first because writeSlabs belongs to the base fixture and works on
        // its folders.
        ShellFolders::SetUp();
        // Slab 1 live, 2 deleted, 3 and 4 live.
        writeSlabs({{'1', "FIRST"}, {'0', "GONE"}, {'1', "THIRD"}, {'1', "FOURTH"}});
    }
    // directory_iterator gives no fixed order, so the names are sorted to make two snapshots of
    // the folder comparable with ==. The folder has to exist, or the iterator throws.
    std::vector<std::string> projectFiles() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(state::Project.Path)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// One row of the opener table. The openers differ in their leading arguments, so each is wrapped
// in a lambda that exposes just the three results they share.
struct OpenerCase {
    const char* what;
    // The references are, in order, the file number, the record length and the record count. The
    // opener writes its results through them.
    std::function<bool(int16_t&, int16_t&, int16_t&)> open;
    std::string fileName; // as created, relative to its folder
    bool inGeneral;
    int16_t recLen;
};

// The rows also pin how names turn into files. " third " is trimmed and matched without regard to
// case to record 3, giving BEAMS.3, and "  B12 " becomes I_B12.4. A last argument of 0 selects the
// file of the named slab. With -1 or 1 the project-wide F file is opened, so even the unknown slab
// "nobody" succeeds there. The slab names are local variables because the openers trim them in
// place.
std::vector<OpenerCase> OpenerCases()
{
    return {
        {"slabs", [](int16_t& f, int16_t& l, int16_t& c) { return shell::OpenSlabsFile(f, state::Project.Path, l, c); }, "CIELS.DAT", false, 241},
        {"beams", [](int16_t& f, int16_t& l, int16_t& c) { std::string s = " third "; return shell::OpenBeamsFile(f, state::Project.Path, s, l, c); }, "BEAMS.3", false, 16699},
        {"columns", [](int16_t& f, int16_t& l, int16_t& c) { std::string s = "Fourth"; return shell::OpenColumnsFile(f, state::Project.Path, s, l, c, 0); }, "COLUMNS.4", false, 165},
        {"necks", [](int16_t& f, int16_t& l, int16_t& c) { std::string s = "nobody"; return shell::OpenColumnsFile(f, state::Project.Path, s, l, c, -1); }, "FCOLUMNS.DAT", false, 165},
        {"groups", [](int16_t& f, int16_t& l, int16_t& c) { std::string s = "first"; return shell::OpenColumnGroupsFile(f, state::Project.Path, s, l, c, 0); }, "COLSGRP.1", false, 2857},
        {"neck groups", [](int16_t& f, int16_t& l, int16_t& c) { std::string s; return shell::OpenColumnGroupsFile(f, state::Project.Path, s, l, c, 1); }, "FCOLSGRP.DAT", false, 2857},
        {"footing groups", [](int16_t& f, int16_t& l, int16_t& c) { return shell::OpenFootingGroupsFile(f, state::Project.Path, l, c); }, "FootsGRP.Dat", false, 2502},
        {"beam bars", [](int16_t& f, int16_t& l, int16_t& c) { std::string s = "FOURTH"; return shell::OpenBeamIronFile(f, state::Project.Path, s, "  B12 ", l, c); }, "I_B12.4", false, 335},
        {"rib bars", [](int16_t& f, int16_t& l, int16_t& c) { std::string s = "THIRD"; return shell::OpenRibIronFile(f, state::Project.Path, s, l, c); }, "IMRip.3", false, 335},
        {"parameters", [](int16_t& f, int16_t& l, int16_t& c) { return shell::OpenDefParamFile(f, state::Project.Path, l, c); }, "DEFPARAM.DAT", false, 241},
        {"beam settings", [](int16_t& f, int16_t& l, int16_t& c) { return shell::OpenBeamSettingsFile(f, state::Program.GeneralPath(), l, c); }, "BMSETING.DAT", true, 692},
        {"column settings", [](int16_t& f, int16_t& l, int16_t& c) { return shell::OpenColumnSettingsFile(f, state::Program.GeneralPath(), l, c); }, "COLSSET.DAT", true, 406},
        {"footing settings", [](int16_t& f, int16_t& l, int16_t& c) { std::string p; return shell::OpenFootingSettingsFile(f, p, l, c); }, "FOOTSSET.DAT", true, 407},
        {"bar diameters", [](int16_t& f, int16_t& l, int16_t& c) { return shell::OpenRoundBarFile(f, state::Program.GeneralPath(), l, c); }, "ROUNDBAR.DAT", true, 45},
        {"spacings", [](int16_t& f, int16_t& l, int16_t& c) { return shell::OpenSpacingFile(f, state::Program.GeneralPath(), l, c); }, "SPACING.DAT", true, 85},
    };
}

} // namespace

TEST_F(Openers, EachOpenerCreatesItsFileWithItsSpellingAndLength)
{
    for (const OpenerCase& c : OpenerCases()) {
        SCOPED_TRACE(c.what);
        // The slab file is written again for each row because the first row deletes CIELS.DAT and
        // then fills it with zero bytes. Without this the later rows could not resolve their slab
        // names.
        writeSlabs({{'1', "FIRST"}, {'0', "GONE"}, {'1', "THIRD"}, {'1', "FOURTH"}});
        std::string folder = c.inGeneral ? state::Program.GeneralPath() : state::Project.Path;
        std::string path = folder + "/" + c.fileName;
        fs::remove(path);
        // The count starts at -1 so that the expected 0 must have been written by the opener.
        int16_t fileNo = 0, recLen = 0, count = -1;
        ASSERT_TRUE(c.open(fileNo, recLen, count));
        EXPECT_GE(fileNo, 1);
        EXPECT_TRUE(platform::IsOpen(fileNo));
        EXPECT_EQ(recLen, c.recLen);
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(fs::exists(path));
        platform::Close(fileNo);

        // With records in it, the count follows the length; a partial last record counts from half of it.
        writeFile(path, std::string(static_cast<std::size_t>(c.recLen) * 2 + c.recLen / 2 + 1, '\0'));
        ASSERT_TRUE(c.open(fileNo, recLen, count));
        EXPECT_EQ(count, 3);
        platform::Close(fileNo);
    }
}

// The count is the file length divided by the record length, rounded to the nearest whole number,
// with ties going to the even one. The odd length 16699 has no tie in whole bytes, so 8349 and
// 8350 sit just on either side of the half. The even length 692 supplies the real ties.
TEST_F(Openers, RecordCountRoundsHalvesToEven)
{
    struct Case {
        std::size_t length;
        int16_t count;
    };
    // 16699 x 3 + 8349 is below half a record; 8350 is exactly half: 3.5 goes to 4.
    for (Case c : {Case{16699 * 3 + 8349, 3}, Case{16699 * 3 + 8350, 4}, Case{0, 0}}) {
        writeFile(project("BEAMS.1"), std::string(c.length, '\0'));
        std::string slab = "FIRST";
        int16_t fileNo = 0, recLen = 0, count = 0;
        ASSERT_TRUE(shell::OpenBeamsFile(fileNo, state::Project.Path, slab, recLen, count));
        EXPECT_EQ(count, c.count) << c.length;
        platform::Close(fileNo);
    }
    // 1.5 records go to 2, 2.5 records to 2.
    for (Case c : {Case{1038, 2}, Case{1730, 2}}) {
        // 1038 is 1.5 x 692 and 1730 is 2.5 x 692. Rounding halves upwards would give 3 for the
        // second, so this pair tells the two rules apart.
        writeFile(general("BMSETING.DAT"), std::string(c.length, '\0'));
        int16_t fileNo = 0, recLen = 0, count = 0;
        ASSERT_TRUE(shell::OpenBeamSettingsFile(fileNo, state::Program.GeneralPath(), recLen, count));
        EXPECT_EQ(count, c.count) << c.length;
        platform::Close(fileNo);
    }
}

TEST_F(Openers, ExistingFilesAreFoundWhateverTheirLetterCase)
{
    writeFile(general("spacing.dat"), std::string(85, '\0'));
    // Two records of 55 bytes, stored in a spelling that differs from the opener's own
    // FILLING.DAT.
    writeFile(general("Filling.DAT"), std::string(55 * 2, '\0'));
    writeFile(general("Netiron.DAT"), std::string(25, '\0'));
    int16_t fileNo = 0, recLen = 0, count = 0;
    ASSERT_TRUE(shell::OpenSpacingFile(fileNo, state::Program.GeneralPath(), recLen, count));
    EXPECT_EQ(count, 1);
    // The number from the previous opener is passed on while its file is still open. The opener
    // reuses it, so the single Close at the end is enough.
    ASSERT_TRUE(shell::OpenFillingFile(fileNo, state::Program.GeneralPath(), recLen, count));
    EXPECT_EQ(count, 2);
    ASSERT_TRUE(shell::OpenNetIronFile(fileNo, state::Program.GeneralPath(), recLen, count));
    EXPECT_EQ(count, 1);
    platform::Close(fileNo);
    // On a file system that tells letter case apart, these checks show that no second file was
    // created beside the existing one.
    EXPECT_FALSE(fs::exists(general("SPACING.DAT")));
    EXPECT_FALSE(fs::exists(general("FILLING.DAT")));
}

TEST_F(Openers, FileNumbersAreTakenOrReused)
{
    // A number below 1 asks the opener to pick one, and it comes back through the same variable.
    int16_t fileNo = -3, recLen = 0, count = 0;
    ASSERT_TRUE(shell::OpenSlabsFile(fileNo, state::Project.Path, recLen, count));
    ASSERT_GE(fileNo, 1);
    // The deleted slab is counted too, since the count comes from the file length and not from the
    // live flags.
    EXPECT_EQ(count, 4);
    int16_t first = fileNo;
    // The same number again: the slab file is closed and the footing groups opened on it.
    ASSERT_TRUE(shell::OpenFootingGroupsFile(fileNo, state::Project.Path, recLen, count));
    EXPECT_EQ(fileNo, first);
    // The path behind the number proves that it now belongs to the footing file. An equal number
    // alone would not show that the slab file was let go.
    EXPECT_NE(platform::OpenPath(fileNo).find("FootsGRP.Dat"), std::string::npos);
    platform::Close(fileNo);
}

// Unlike the openers in the table, these two fail when their file is missing. They still report
// the record length, set the count to 0 and hand out a file number, but nothing is open on that
// number.
TEST_F(Openers, ReferenceTablesAreNeverCreated)
{
    int16_t fileNo = 0, recLen = 0, count = 7;
    EXPECT_FALSE(shell::OpenFillingFile(fileNo, state::Program.GeneralPath(), recLen, count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(recLen, 55);
    EXPECT_GE(fileNo, 1);
    EXPECT_FALSE(platform::IsOpen(fileNo));
    // Set again because the first call has already cleared it, and a leftover 0 would prove
    // nothing about the second opener.
    count = 7;
    EXPECT_FALSE(shell::OpenNetIronFile(fileNo, state::Program.GeneralPath(), recLen, count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(recLen, 25);
    EXPECT_FALSE(fs::exists(general("FILLING.DAT")));
    EXPECT_FALSE(fs::exists(general("NETIRON.DAT")));
}

// The lookup gives 0 for a name without a live record. Used unchecked, that number would lead to
// files such as BEAMS.0, so the folder listing is compared before and after.
TEST_F(Openers, AnUnknownSlabOpensNoFileOfSlabZero)
{
    auto before = projectFiles();
    for (int kind = 0; kind < 3; ++kind) {
        std::string slab = "  GONE "; // only a deleted record has this name
        int16_t fileNo = 0, recLen = 0, count = 9;
        bool opened = kind == 0   ? shell::OpenBeamsFile(fileNo, state::Project.Path, slab, recLen, count)
                      : kind == 1 ? shell::OpenColumnsFile(fileNo, state::Project.Path, slab, recLen, count, 0)
                                  : shell::OpenColumnGroupsFile(fileNo, state::Project.Path, slab, recLen, count, 0);
        EXPECT_FALSE(opened);
        EXPECT_EQ(count, 0);
        // The caller's name is trimmed even though the opener fails.
        EXPECT_EQ(slab, "GONE");
        EXPECT_FALSE(platform::IsOpen(fileNo));
    }
    EXPECT_EQ(projectFiles(), before);
}

// These two openers resolve the slab before they touch any output, so all three receivers keep
// their values. The beam and column openers set the count to 0 in the same situation.
TEST_F(Openers, BarFileOpenersLeaveEverythingAsItWasForAnUnknownSlab)
{
    std::string slab = "NOWHERE";
    int16_t fileNo = 42, recLen = 5, count = 6;
    EXPECT_FALSE(shell::OpenBeamIronFile(fileNo, state::Project.Path, slab, "B1", recLen, count));
    EXPECT_FALSE(shell::OpenRibIronFile(fileNo, state::Project.Path, slab, recLen, count));
    EXPECT_EQ(fileNo, 42);
    EXPECT_EQ(recLen, 5);
    EXPECT_EQ(count, 6);

    // A beam name that would leave the project folder is refused the same way.
    slab = "FIRST";
    // Joined to the project folder, I_x/../../evil.1 steps back out of I_x, then out of the
    // project folder, and ends as evil.1 in its parent. That is the path checked below.
    EXPECT_FALSE(shell::OpenBeamIronFile(fileNo, state::Project.Path, slab, "x/../../evil", recLen, count));
    EXPECT_EQ(fileNo, 42);
    EXPECT_FALSE(fs::exists(fs::path(state::Project.Path).parent_path() / "evil.1"));
}

TEST_F(Openers, WithoutAProjectNothingIsCreatedAnywhere)
{
    // With a blank project path, a file could land in the working folder or, after a joining
    // slash, in the root. The last checks of the test look in both places.
    InEmptyWorkingFolder cwd;
    state::Project.Path.clear();
    std::string slab = "FIRST";
    int16_t fileNo = 0, recLen = 0, count = 5;
    EXPECT_FALSE(shell::OpenSlabsFile(fileNo, state::Project.Path, recLen, count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(shell::OpenBeamsFile(fileNo, state::Project.Path, slab, recLen, count));
    // The last argument 1 selects the project-wide file, which needs no slab, so here the missing
    // project itself must stop the opener.
    EXPECT_FALSE(shell::OpenColumnsFile(fileNo, state::Project.Path, slab, recLen, count, 1));
    EXPECT_FALSE(shell::OpenColumnGroupsFile(fileNo, state::Project.Path, slab, recLen, count, 0));
    EXPECT_FALSE(shell::OpenFootingGroupsFile(fileNo, state::Project.Path, recLen, count));
    EXPECT_FALSE(shell::OpenRibIronFile(fileNo, state::Project.Path, slab, recLen, count));
    EXPECT_FALSE(shell::OpenDefParamFile(fileNo, state::Project.Path, recLen, count));
    EXPECT_EQ(shell::FindSlabNo(slab), 0);
    EXPECT_FALSE(platform::IsOpen(fileNo));
    EXPECT_TRUE(cwd.empty());
    EXPECT_FALSE(fs::exists("/CIELS.DAT"));
}

TEST_F(Openers, AMissingProjectFolderRaisesExceptForTheParameterFile)
{
    std::string gone = projects.file("gone.prj");
    int16_t fileNo = 0, recLen = 0, count = 0;
    EXPECT_THROW(shell::OpenSlabsFile(fileNo, gone, recLen, count), platform::RuntimeError);
    // The record length is set before the open is attempted, so it is valid even when the call
    // throws.
    EXPECT_EQ(recLen, 241);
    count = 3;
    // The inner check is nested so that one call is tested both for not throwing and for returning
    // false.
    EXPECT_NO_THROW(EXPECT_FALSE(shell::OpenDefParamFile(fileNo, gone, recLen, count)));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(fs::exists(gone));
}

TEST_F(Openers, SlabNumbersByName)
{
    // Record 1 is deleted and two live records share the name GROUND, so the lookup has to skip
    // the first and stop at record 2 rather than 4.
    writeSlabs({{'0', "GROUND"}, {'1', "GROUND"}, {'1', "ROOF"}, {'1', "GROUND"}});
    struct Case {
        const char* name;
        int16_t no;
        const char* trimmed;
    };
    for (Case c : {Case{"  ground  ", 2, "ground"}, Case{"Roof", 3, "Roof"}, Case{"ATTIC", 0, "ATTIC"},
                   Case{"   ", 0, ""}}) {
        std::string name = c.name;
        EXPECT_EQ(shell::FindSlabNo(name), c.no) << c.name;
        // Trimming happens in the caller's string, but its letter case is kept although the match
        // ignores case.
        EXPECT_EQ(name, c.trimmed);
    }
    // A blank name does not even open the slab file, so it does not create one.
    fs::remove(project("CIELS.DAT"));
    std::string blank = " ";
    EXPECT_EQ(shell::FindSlabNo(blank), 0);
    EXPECT_FALSE(fs::exists(project("CIELS.DAT")));
}

// The 241 bytes are a flag, ten 4-byte values from offset 1 and ten texts of 20 characters from
// offset 41: 1 + 40 + 200. The decoded arrays are counted from 1, so Values[10] sits at 1 + 4 x 9
// = 37 and Texts[10] at 41 + 20 x 9 = 221.
TEST(DefParamRecordCodec, FieldsAtTheirOffsetsAndOtherBytesKept)
{
    platform::Record rec(241);
    // The texts are blank-padded first, so that encoding unchanged texts can give back the same
    // bytes.
    for (std::size_t k = 0; k < 10; ++k) rec.setText(41 + 20 * k, 20, "");
    rec.setFlag('1');
    rec.setF32(1, 7.0f);   // Values(1): the steel editor's list position
    rec.setF32(37, -2.5f); // Values(10)
    rec.setText(41, 20, "first text");
    rec.setText(221, 20, "tenth");
    shell::DefParamRecord d = shell::DefParamRecord::decode(rec);
    EXPECT_TRUE(d.isLive());
    EXPECT_FLOAT_EQ(d.Values[1], 7.0f);
    EXPECT_FLOAT_EQ(d.Values[10], -2.5f);
    EXPECT_EQ(platform::Trim(d.Texts[1]), "first text");
    EXPECT_EQ(platform::Trim(d.Texts[10]), "tenth");
    d.Values[1] = 3.0f;
    // Encoding goes into a copy of the original record. The same single change is then made to the
    // original by hand, and comparing all bytes shows that encode altered nothing else.
    platform::Record out = rec;
    d.encode(out);
    EXPECT_FLOAT_EQ(out.f32(1), 3.0f);
    rec.setF32(1, 3.0f);
    EXPECT_EQ(out.bytes(), rec.bytes());
}
