// Design-settings records: factory files as written on a fresh installation, byte positions, the copies that new
// elements take, and the readers' behaviour on missing, short or blank files.
#include "TestSupport.h"

#include "platform/Paths.h"
#include "platform/Record.h"
#include "structure/BeamRecord.h"
#include "structure/BeamSettings.h"
#include "structure/ColumnSettings.h"
#include "structure/DesignSettings.h"
#include "structure/FootingSettings.h"
#include "structure/SettingsFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace structure;
using testsupport::TempFolder;

namespace {

// Values read straight from the file bytes, so the table below checks the layout as well as the codec.
struct Raw {
    // The accessors below go through at(), so an offset past the end of a short file throws and
    // fails the test instead of comparing stray memory.
    std::string bytes;
    // Two bytes, low byte first. Each goes through uint8_t because char may be signed: 160 is
    // stored as A0 00, and a sign-extended A0 would turn the result into -96.
    int16_t i16(std::size_t off) const
    {
        return static_cast<int16_t>(static_cast<uint8_t>(bytes.at(off)) | (static_cast<uint8_t>(bytes.at(off + 1)) << 8));
    }
    float f32(std::size_t off) const
    {
        uint32_t u = 0;
        // Runs from the highest byte down, so the byte at the lowest offset ends up lowest in u.
        // Bytes 00 00 20 40 give 0x40200000, which is 2.5 as a float.
        for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<uint8_t>(bytes.at(off + static_cast<std::size_t>(i)));
        float f;
        // Copying the bits with memcpy keeps the pattern as it is; a cast from u to float would
        // convert the number instead.
        std::memcpy(&f, &u, 4);
        return f;
    }
};

// One row: a label for the failure message, a byte offset, the field's type (16-bit integer or
// 32-bit float) and the value wanted under each design code. Offsets inside arrays are written as
// start plus distance: 14 + 24 is the seventh float of an array starting at 14, 42 + 8 the fifth
// integer of one starting at 42.
struct Expect {
    const char* what;
    std::size_t offset;
    bool isInteger;
    double code1;
    double code2;
};

// Any code other than 2 is compared with the code1 column. The expectations are not fatal, so one
// run lists all wrong rows, unless an offset lies outside the file and at() throws.
void CheckTable(const std::string& fileBytes, const std::vector<Expect>& table, int code)
{
    Raw raw{fileBytes};
    for (const Expect& e : table) {
        const double want = code == 2 ? e.code2 : e.code1;
        const double got = e.isInteger ? raw.i16(e.offset) : raw.f32(e.offset);
        // Both sides are narrowed to float first. A wanted value such as 14.01 is a double literal
        // and would differ from the stored float in the later digits.
        EXPECT_FLOAT_EQ(static_cast<float>(got), static_cast<float>(want)) << e.what << " at " << e.offset << ", code " << code;
    }
}

} // namespace

// The parameter is the design code, 1 or 2, which selects both the defaults written and the
// expected column of the tables.
class FactoryFiles : public ::testing::TestWithParam<int> {};

// Start-up runs on an empty program folder and the three files are then read back as plain bytes.
// Going round the record decoders means that an encoder and decoder sharing the same wrong offset
// would still be caught.
TEST_P(FactoryFiles, FreshInstallationGetsTheFactorySettingsOfTheCode)
{
    const int code = GetParam();
    TempFolder program;
    const std::string general = program.path() + "/GENERAL";   // not there yet: made on the way
    DesignSettingsStartup start = EnsureDesignSettings(general, code);
    ASSERT_TRUE(start.ok()) << start.error;
    EXPECT_EQ(start.beams.state, SettingsFileState::Created);
    EXPECT_EQ(start.columns.state, SettingsFileState::Created);
    EXPECT_EQ(start.footings.state, SettingsFileState::Created);

    std::string beam, column, footing;
    // These reads are fatal on failure because the size checks and byte offsets below mean nothing
    // without the file.
    ASSERT_TRUE(platform::ReadWholeFile(general + "/BMSETING.DAT", beam));
    ASSERT_TRUE(platform::ReadWholeFile(general + "/COLSSET.DAT", column));
    ASSERT_TRUE(platform::ReadWholeFile(general + "/FOOTSSET.DAT", footing));
    // The sizes agree with the last fields checked below: the beam's last float starts at 688 and
    // ends at 692, the column's last text starts at 391 and ends at 406.
    EXPECT_EQ(beam.size(), 692u);
    EXPECT_EQ(column.size(), 406u);
    EXPECT_EQ(footing.size(), 407u);

    // Four rows depend on the code: minimum steel ratio factor, moment phi, shear phi and shear
    // control depth. Covers are stored side by side with three kinds to a side, so the top cover
    // of kind 2 is at 488 + 2 * 12 + 4 = 516.
    CheckTable(beam,
               {
                   {"top bars, type 1", 0, true, 4, 4},
                   {"top bars, type 5", 8, true, 0, 0},
                   {"top bar diameter, type 7", 14 + 24, false, 10, 10},
                   {"bottom bars, type 5", 42 + 8, true, 1, 1},
                   {"bar gap, type 6", 126 + 20, false, 3, 3},
                   {"end bend right, type 5", 280 + 16, false, 10, 10},
                   {"stirrup diameter, type 5", 364 + 16, false, 6, 6},
                   {"max stirrup spacing, type 6", 392 + 20, false, 25, 25},
                   {"cover kind 1 left", 488, false, 2.5, 2.5},
                   {"cover kind 2 top", 516, false, 3.5, 3.5},
                   {"cover kind 3 bottom", 532, false, 3.5, 3.5},
                   {"continuous steel kind 3", 540, true, 1, 1},
                   {"dead load factor 2", 546, false, 1.4, 1.4},
                   {"live load factor 1", 550, false, 0, 0},
                   {"live load factor 2", 554, false, 1.7, 1.7},
                   {"deflection limit cantilevers", 562, true, 360, 360},
                   {"max steel ratio factor", 564, false, 0.5, 0.5},
                   {"min steel ratio factor", 568, false, 14.01, 0.15},
                   {"end support moment factor", 572, false, 0.05, 0.05},
                   {"moment phi", 580, false, 0.9, 1.0},
                   {"shear phi", 584, false, 0.85, 0.87},
                   {"reduce moment", 592, true, 0, 0},
                   {"cantilever load factor", 596, false, 1.2, 1.2},
                   {"shear control depth", 600, false, 0, 1},
                   {"max structure length", 604, false, 2500, 2500},
                   {"bar cut-off divisor 6", 628, false, 10, 10},
                   {"check min thickness kind 3", 640, false, 1, 1},
                   {"ratio kind 1 simply supported", 656, false, 16, 16},
                   {"ratio kind 2 one end continuous", 672, false, 18.5, 18.5},
                   {"ratio kind 3 both ends continuous", 688, false, 28, 28},
               },
               code);

    // The first byte is a character flag, '1' for a filled record. The fields after it are packed
    // without padding, which is why floats sit at odd offsets such as 5 and 9.
    EXPECT_EQ(column[0], '1');
    CheckTable(column,
               {
                   {"steel cover", 5, false, 3.5, 3.5},
                   {"load increment", 9, false, 20, 20},
                   {"upper development length", 13, false, 100, 100},
                   {"braced", 21, true, 1, 1},
                   {"beta d", 27, false, 0.5, 0.5},
                   {"concrete", 43, true, 250, 160},
                   {"main steel", 45, true, 4300, 3500},
                   {"tie steel", 47, true, 2400, 3500},
                   {"min bars shape 2", 49 + 2, true, 8, 8},
                   {"min bars shape 3", 49 + 4, true, 10, 10},
                   {"phi shape 7", 91 + 24, false, 70, 70},
                   {"max spacing shape 1", 203, false, 20, 20},
                   {"min spacing shape 1 (not set)", 231, false, 0, 0},
                   {"min spacing shape 2", 235, false, 3.5, 3.5},
                   {"hoop type shape 2", 289, true, 1, 1},
               },
               code);
    // Bar lists are text fields of 15 characters filled up with spaces. The seventh field starts
    // at 301 + 6 * 15 = 391, and an unused one is all spaces rather than zero bytes.
    EXPECT_EQ(column.substr(301, 15), "4,4            ");
    EXPECT_EQ(column.substr(316, 15), std::string(15, ' '));
    EXPECT_EQ(column.substr(391, 15), "2,4,4          ");

    EXPECT_EQ(footing[0], '1');
    // As in the column file, a one-byte flag shifts the fields to odd offsets. The rows marked
    // unused pin zeros, so a value that slips into a neighbouring slot shows up.
    CheckTable(footing,
               {
                   {"steel cover", 1, false, 7, 7},
                   {"anchor length 2", 9, false, 20, 20},
                   {"upper development", 13, false, 150, 150},
                   {"depth of foundation", 17, false, 200, 200},
                   {"load factor", 29, false, 1.5, 1.5},
                   {"bearing capacity", 33, false, 2.5, 2.5},
                   {"concrete", 41, true, 250, 160},
                   {"main steel", 43, true, 4300, 3500},
                   {"stirrup steel", 45, true, 2400, 3500},
                   {"min bars on piles", 47 + 4, true, 8, 8},
                   {"min depth on piles", 77 + 8, false, 600, 600},
                   {"min steel strip", 97 + 12, false, 0.18, 0.18},
                   {"bar shape combined", 117 + 2, true, 1, 1},
                   {"bar shape piles (unused)", 117 + 4, true, 0, 0},
                   {"strap stirrup diameter", 127 + 16, false, 5, 5},
                   {"strap double stirrup width", 147 + 16, false, 60, 60},
                   {"pile top spacing", 167 + 8, false, 10, 10},
                   {"pile type", 215, false, 1, 1},
                   {"cap margin", 235, false, 20, 20},
                   {"cap bars", 275, false, 5, 5},
                   {"min pile diameter", 315, false, 60, 60},
                   {"lower cover", 335, false, 50, 50},
                   {"pile stirrup type", 355, false, 1, 1},
                   {"unused 9", 375, false, 0, 0},
               },
               code);
}

INSTANTIATE_TEST_SUITE_P(BothCodes, FactoryFiles, ::testing::Values(1, 2));

// The files are made under code 2, one cover is edited, and start-up then runs under code 1.
// Start-up must report the records as present and must not rewrite them with the other code's
// defaults.
TEST(DesignSettingsFiles, ExistingRecordsSurviveStartAndACodeChange)
{
    TempFolder program;
    ASSERT_TRUE(EnsureDesignSettings(program.path(), 2).ok());
    BeamSettingsRecord beam;
    ASSERT_TRUE(ReadProgramBeamSettings(program.path(), beam));
    // The array counts from zero and cover() from one: Cover[0][2] is what cover(1, CoverTop)
    // reads below. The value 4.0 differs from the factory covers, so a rewritten file cannot pass
    // by chance.
    beam.Cover[0][2] = 4.0f;
    WriteProgramBeamSettings(program.path(), beam);

    DesignSettingsStartup again = EnsureDesignSettings(program.path(), 1);
    EXPECT_EQ(again.beams.state, SettingsFileState::Present);
    EXPECT_EQ(again.columns.state, SettingsFileState::Present);
    BeamSettingsRecord back;
    ASSERT_TRUE(ReadProgramBeamSettings(program.path(), back));
    EXPECT_FLOAT_EQ(back.MinSteelRatioFactor, 0.15f);   // written under code 2, kept under code 1
    EXPECT_FLOAT_EQ(back.cover(1, CoverTop), 4.0f);
    ColumnSettingsRecord column;
    ASSERT_TRUE(ReadProgramColumnSettings(program.path(), column));
    // 160 is the code 2 default; a column file remade under code 1 would hold 250.
    EXPECT_EQ(column.Fc, 160);
}

// Three kinds of bad file, with different outcomes: too short for one record is repaired with a
// backup, full length but all zero is repaired without one, and empty counts as not there and is
// created.
TEST(DesignSettingsFiles, DamagedOrBlankFilesAreReplacedAndADamagedOneIsKept)
{
    TempFolder program;
    const std::string shortBytes(100, 'x');
    program.write("BMSETING.DAT", shortBytes);                       // cut short: no whole record
    program.write("COLSSET.DAT", std::string(406, '\0'));           // never written
    program.write("FOOTSSET.DAT", "");                               // empty
    DesignSettingsStartup start = EnsureDesignSettings(program.path(), 1);
    ASSERT_TRUE(start.ok()) << start.error;

    EXPECT_EQ(start.beams.state, SettingsFileState::Repaired);
    // The backup must hold the damaged bytes exactly as found, so it has to be taken before the
    // new record is written.
    EXPECT_EQ(program.read("BMSETING.DAT.BAK"), shortBytes);
    EXPECT_EQ(program.read("BMSETING.DAT").size(), 692u);
    BeamSettingsRecord beam;
    ASSERT_TRUE(ReadProgramBeamSettings(program.path(), beam));
    EXPECT_EQ(beam, BeamFactoryDefaults(1));

    EXPECT_EQ(start.columns.state, SettingsFileState::Repaired);
    // A blank record holds no settings to lose, so its replacement reports no backup path.
    EXPECT_TRUE(start.columns.backupPath.empty());
    EXPECT_EQ(program.read("COLSSET.DAT")[0], '1');
    EXPECT_EQ(start.footings.state, SettingsFileState::Created);
}

TEST(DesignSettingsFiles, ASettingsFolderThatCannotBeWrittenIsReportedNotThrown)
{
    TempFolder program;
    // A plain file takes the folder's name, so neither the folder nor any settings file inside it
    // can be made.
    program.write("GENERAL", "a file where the folder should be");
    // Declared outside the macro so that the result can still be checked after the no-throw test.
    DesignSettingsStartup start;
    EXPECT_NO_THROW(start = EnsureDesignSettings(program.file("GENERAL"), 1));
    EXPECT_FALSE(start.ok());
}

// The file is two records long, with markers on the first and last byte of the second. Writing
// record one must neither shorten the file nor run past byte 691.
TEST(DesignSettingsFiles, WritingRecordOneKeepsWhatFollowsIt)
{
    TempFolder program;
    std::string bytes(692 * 2, '\0');
    bytes[692] = 'T';
    bytes.back() = 'Z';
    program.write("BMSETING.DAT", bytes);
    WriteProgramBeamSettings(program.path(), BeamFactoryDefaults(1));
    const std::string after = program.read("BMSETING.DAT");
    ASSERT_EQ(after.size(), bytes.size());
    EXPECT_EQ(after[692], 'T');
    EXPECT_EQ(after.back(), 'Z');
}

TEST(SettingsRecords, CodecsWorkAtAnOffsetInsideALargerRecordAndLeaveTheRestAlone)
{
    platform::Record beamRecord(BeamRecordLength);
    // A varied pattern instead of zeros, so that bytes cleared or shifted outside the settings
    // area are noticed when compared with the untouched copy.
    for (std::size_t i = 0; i < beamRecord.size(); ++i) beamRecord.bytes()[i] = static_cast<uint8_t>(i * 7 + 3);
    const platform::Record before = beamRecord;
    BeamSettingsRecord beam = BeamFactoryDefaults(2);
    // A negative value checks that the sign survives the 16-bit field, read back below at settings
    // offset 594.
    beam.ReduceShear = -1;
    beam.encode(beamRecord, BeamRecordSettingsOffset);
    for (std::size_t i = 0; i < BeamRecordSettingsOffset; ++i) ASSERT_EQ(beamRecord.bytes()[i], before.bytes()[i]) << i;
    for (std::size_t i = BeamRecordSettingsOffset + 692; i < beamRecord.size(); ++i)
        ASSERT_EQ(beamRecord.bytes()[i], before.bytes()[i]) << i;
    EXPECT_EQ(beamRecord.i16(BeamRecordSettingsOffset + 594), -1);
    EXPECT_FLOAT_EQ(beamRecord.f32(16587), 2500.0f);   // the maximum length as others find it in a beam record
    EXPECT_EQ(BeamSettingsRecord::decode(beamRecord, BeamRecordSettingsOffset), beam);

    platform::Record group(ColumnGroupRecordLength);
    ColumnSettingsRecord column = ColumnFactoryDefaults(1);
    column.Bars[6] = "1,2,3,4,5,6,7,8,9";   // longer than the field: cut to 15
    // The text field holds 15 characters: eight digits and seven commas fit, so the ninth number
    // and its comma are lost. The counts left add up to 1 + 2 + ... + 8 = 36.
    column.encode(group, ColumnGroupSettingsOffset);
    // 2464 is the upper development length, 13 bytes into the settings copy. The absolute offset
    // is spelled out so that a change of the copy's start is caught too.
    EXPECT_FLOAT_EQ(group.f32(2464), 100.0f);
    EXPECT_EQ(group.rawText(2842, 15), "1,2,3,4,5,6,7,8");
    ColumnSettingsRecord back = ColumnSettingsRecord::decode(group, ColumnGroupSettingsOffset);
    EXPECT_EQ(back.Bars[6], "1,2,3,4,5,6,7,8");
    EXPECT_EQ(SumBarCounts(back.Bars[6]), 36);

    platform::Record footingGroup(FootingGroupRecordLength);
    FootingSettingsRecord footing = FootingFactoryDefaults(1, 1.8f);
    footing.encode(footingGroup, FootingGroupSettingsOffset);
    // A capacity handed to the defaults is stored as given; 1.8 differs from the usual 2.5, so the
    // argument must have arrived. 2128 and the pile diameter at 2410 lie 282 bytes apart, as do 33
    // and 315 in the footing file.
    EXPECT_FLOAT_EQ(footingGroup.f32(2128), 1.8f);
    EXPECT_FLOAT_EQ(footingGroup.f32(2302 + 8 + 20 * 5), 60.0f);   // minimum pile diameter
    // The two are compared by their encoded bytes, which covers all that the codec writes without
    // naming single fields.
    EXPECT_EQ(FootingSettingsRecord::decode(footingGroup, FootingGroupSettingsOffset).toRecord().bytes(),
              footing.toRecord().bytes());
}

TEST(SettingsCopies, ElementsMadeOnAFreshProgramFolderGetUsableSettings)
{
    TempFolder program;
    // Before start-up has run, a new beam still never gets a blank copy.
    EXPECT_EQ(SettingsForNewBeam(program.path(), 2), BeamFactoryDefaults(2));

    ASSERT_TRUE(EnsureDesignSettings(program.path(), 1).ok());
    BeamSettingsRecord beam = SettingsForNewBeam(program.path(), 1);
    EXPECT_FALSE(beam.isBlank());
    EXPECT_GT(beam.DeadLoadFactor[1], 0.0f);
    EXPECT_GT(beam.minThicknessRatio(1, CaseSimplySupported), 0.0f);

    platform::Record columnGroup(ColumnGroupRecordLength);   // a new group is built from a blank record
    ASSERT_TRUE(CopyColumnSettingsToGroup(program.path(), columnGroup));
    // The program record starts with '1' and this group with a zero byte, so the zero shows that
    // the copy skips the flag.
    EXPECT_EQ(columnGroup.u8(ColumnGroupSettingsOffset), 0);   // the copy's flag keeps its value
    ColumnSettingsRecord column = ColumnSettingsRecord::decode(columnGroup, ColumnGroupSettingsOffset);
    EXPECT_EQ(column.Fc, 250);
    EXPECT_EQ(column.Fy[0], 4300);
    EXPECT_EQ(StartingBarCount(column, 3), 10);   // "2,4,4"
    EXPECT_EQ(StartingBarCount(column, 2), 8);    // circular: always the minimum count

    platform::Record pileGroup(FootingGroupRecordLength);
    // The type must be set before the copy, because the minimum depth and pile diameter placed in
    // the group depend on it.
    pileGroup.setI16(FootingGroupTypeOffset, FootingOnPiles);
    pileGroup.setF32(FootingGroupSettingsOffset + 13, 77.0f);   // the group's own upper development length
    ASSERT_TRUE(CopyFootSettingsToGroup(program.path(), pileGroup));
    EXPECT_FLOAT_EQ(pileGroup.f32(FootingGroupDepthOffset), 200.0f);
    EXPECT_FLOAT_EQ(pileGroup.f32(FootingGroupMinPileDiameterOffset), 60.0f);
    FootingSettingsRecord copy = FootingSettingsRecord::decode(pileGroup, FootingGroupSettingsOffset);
    // The program record holds 150 here; the group's own 77 must survive while the other settings,
    // such as the concrete grade, are taken over.
    EXPECT_FLOAT_EQ(copy.UpperDevLength, 77.0f);
    EXPECT_EQ(copy.ConcreteFc, 250);

    platform::Record stripGroup(FootingGroupRecordLength);   // type 0 counts as isolated
    ASSERT_TRUE(CopyFootSettingsToGroup(program.path(), stripGroup));
    EXPECT_FLOAT_EQ(stripGroup.f32(FootingGroupMinDepthOffset), 30.0f);
}

TEST(SettingsCopies, WithoutAProgramRecordGroupCopiesStayAsTheyWere)
{
    TempFolder program;
    platform::Record group(ColumnGroupRecordLength);
    // 275 is the default grade of neither code, so the check below also fails if factory settings
    // are put in when the program file is missing.
    group.setI16(ColumnGroupSettingsOffset + 43, 275);
    EXPECT_FALSE(CopyColumnSettingsToGroup(program.path(), group));
    EXPECT_EQ(group.i16(ColumnGroupSettingsOffset + 43), 275);
    platform::Record footing(FootingGroupRecordLength);
    EXPECT_FALSE(CopyFootSettingsToGroup(program.path(), footing));
    EXPECT_TRUE(footing.isEmpty());
}

TEST(SettingsReaders, DesignValuesFollowFromTheWrittenRecord)
{
    TempFolder program;
    ASSERT_TRUE(EnsureDesignSettings(program.path(), 1).ok());
    BeamSettingsRecord s;
    ASSERT_TRUE(ReadProgramBeamSettings(program.path(), s));
    // ACI 318 minimum thickness: beams l/16 simply supported, l/8 cantilever; solid one-way slabs l/28 both ends.
    EXPECT_DOUBLE_EQ(MinimumDepth(s, 1, CaseSimplySupported, 600.0), 37.5);
    // The kind and the support case pick the divisor of the span: 300 / 8 = 37.5 here, 560 / 28 =
    // 20 on the next line and 740 / 18.5 = 40 after it.
    EXPECT_DOUBLE_EQ(MinimumDepth(s, 2, CaseCantilever, 300.0), 37.5);
    EXPECT_DOUBLE_EQ(MinimumDepth(s, 3, CaseBothEndsContinuous, 560.0), 20.0);
    EXPECT_NEAR(MinimumDepth(s, 1, CaseOneEndContinuous, 740.0), 40.0, 1e-5);
    // Code 1: rho_min = 14.01 / fy; with fy = 4200 kg/cm2 that is 0.0033357.
    EXPECT_NEAR(MinimumSteelRatio(s, 1, 4200.0), 14.01 / 4200.0, 1e-7);

    // With all fields zero, the readers supply fallbacks of their own, which are not always the
    // factory values: 14.06 instead of 14.01 for the steel ratio under code 1, and 1.0 instead of
    // 1.2 for the cantilever load factor. The tolerance of 1e-7 is fine enough to tell 14.06 /
    // 4200 from 14.01 / 4200.
    BeamSettingsRecord blank;
    EXPECT_NEAR(MinimumSteelRatio(blank, 1, 4200.0), 14.06 / 4200.0, 1e-7);
    EXPECT_NEAR(MinimumSteelRatio(blank, 2, 4200.0), 0.0015, 1e-9);
    EXPECT_DOUBLE_EQ(MinimumDepth(blank, 1, CaseSimplySupported, 600.0), 0.0);   // no ratio: no division by zero
    EXPECT_FLOAT_EQ(UsedMomentPhi(blank), 0.9f);
    EXPECT_FLOAT_EQ(UsedShearPhi(blank), 0.85f);
    EXPECT_FLOAT_EQ(UsedCantileverSimpleLoadFactor(blank), 1.0f);
    EXPECT_FLOAT_EQ(UsedMaxStructureLength(blank), 2500.0f);
}

TEST(SettingsReaders, CoversAndUpperDevelopmentLengthWithAndWithoutFiles)
{
    TempFolder program;
    auto covers = structure::ReadDefaultCovers(program.path());
    for (const auto& side : covers)
        for (float c : side) EXPECT_FLOAT_EQ(c, 2.5f);
    EXPECT_FLOAT_EQ(ReadColumnSettingValue(program.path()), 0.0f);
    EXPECT_FALSE(platform::FileExists(program.file("COLSSET.DAT")));   // reading leaves no empty file behind

    ASSERT_TRUE(EnsureDesignSettings(program.path(), 1).ok());
    covers = structure::ReadDefaultCovers(program.path());
    // This array is indexed by side first and kind second, the reverse of the record's Cover: the
    // element read here is the top cover of kind 2.
    EXPECT_FLOAT_EQ(covers[CoverTop - 1][1], 3.5f);
    EXPECT_FLOAT_EQ(covers[CoverLeft - 1][0], 2.5f);
    EXPECT_FLOAT_EQ(ReadColumnSettingValue(program.path()), 100.0f);

    ColumnSettingsRecord column;
    ASSERT_TRUE(ReadProgramColumnSettings(program.path(), column));
    // Clearing the flag alone must make the reader return 0, although the length of 100 is still
    // stored in the file.
    column.Flag = "0";
    WriteProgramColumnSettings(program.path(), column);
    EXPECT_FLOAT_EQ(ReadColumnSettingValue(program.path()), 0.0f);
}

TEST(SettingsReaders, GradeChoicesAndZeroRules)
{
    EXPECT_EQ(GradeOptionOf(160, ConcreteGradeChoices(2)), 2);
    EXPECT_EQ(GradeOptionOf(180, ConcreteGradeChoices(2)), 4);
    EXPECT_EQ(GradeOptionOf(0, SteelGradeChoices(1)), 4);
    EXPECT_EQ(GradeOptionOf(4300, SteelGradeChoices(1)), 3);

    // A record straight from its constructor: zero fields are replaced when read. The fallback for
    // Bd is 1.0, not the 0.5 that the factory file holds.
    ColumnSettingsRecord column;
    EXPECT_EQ(UsedBraced(column), 1);
    EXPECT_FLOAT_EQ(UsedBd(column), 1.0f);
    EXPECT_FLOAT_EQ(UsedPhi(column, 4), 70.0f);
    EXPECT_FLOAT_EQ(UsedLoadIncr(column), 20.0f);
    EXPECT_EQ(SumBarCounts(""), 0);
    // An empty entry and a trailing space add nothing: 4 + 0 + 4 = 8.
    EXPECT_EQ(SumBarCounts("4,,4 "), 8);

    FootingSettingsRecord footing;
    EXPECT_EQ(UsedBarShape(footing, 1), 1);
    EXPECT_EQ(UsedPileType(footing), 1);
    EXPECT_FLOAT_EQ(UsedNeckLength(footing), 200.0f);
    // A capacity of 0 means none was given and becomes 2.5, unlike the 1.8 kept in the codec test
    // above.
    EXPECT_FLOAT_EQ(FootingFactoryDefaults(1, 0.0f).BearingCapacity, 2.5f);
}

namespace {

// An element file of two records filled with a byte pattern; record 2's copy is marked unset.
template <class Rec>
void CheckSettingsCopyRoutine(int recordLength, std::size_t offset, std::size_t copyLength,
                              const std::function<void(platform::Record&)>& markUnset,
                              const std::function<bool(const platform::Record&, const Rec&)>& unset,
                              const std::function<Rec(const Rec&)>& defaults, const std::function<void(Rec&)>& edit,
                              const std::function<bool(const Rec&, const Rec&)>& sameEdit)
{
    TempFolder dir;
    std::string bytes;
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < recordLength; ++i) bytes += static_cast<char>('A' + (i * 7 + r) % 26);
    platform::Record second(std::vector<uint8_t>(bytes.begin() + recordLength, bytes.end()));
    markUnset(second);
    // The marked record goes back over the same number of bytes, which keeps bytes equal to the
    // file and usable as the reference for all later comparisons.
    bytes.replace(static_cast<std::size_t>(recordLength), static_cast<std::size_t>(recordLength),
                  std::string(second.bytes().begin(), second.bytes().end()));
    dir.write("ELEMENTS.DAT", bytes);
    // Records are numbered from 1, so record 2 starts at recordLength and the settings copy lies
    // offset bytes further on.
    const SettingsCopyPlace place{dir.file("ELEMENTS.DAT"), recordLength, 2, offset};

    // Unset: the factory settings are shown and written into the copy at once, and nothing else changes.
    const SettingsCopy<Rec> loaded = LoadSettingsCopy<Rec>(place, unset, defaults);
    ASSERT_TRUE(loaded.found);
    EXPECT_TRUE(loaded.defaultsWritten);
    EXPECT_FALSE(loaded.writeFailed);
    const std::string afterLoad = dir.read("ELEMENTS.DAT");
    ASSERT_EQ(afterLoad.size(), bytes.size());
    const std::size_t copyStart = static_cast<std::size_t>(recordLength) + offset;
    EXPECT_EQ(afterLoad.substr(0, copyStart), bytes.substr(0, copyStart));
    EXPECT_EQ(afterLoad.substr(copyStart + copyLength), bytes.substr(copyStart + copyLength));
    platform::Record stored(std::vector<uint8_t>(afterLoad.begin() + recordLength, afterLoad.end()));
    const Rec written = Rec::decode(stored, offset);
    // The written defaults must no longer count as unset; otherwise each load would write them
    // again and the unchanged-file check below would fail.
    EXPECT_FALSE(unset(stored, written));
    EXPECT_TRUE(LoadSettingsCopy<Rec>(place, unset, defaults).found);
    EXPECT_EQ(dir.read("ELEMENTS.DAT"), afterLoad);   // a set copy is read, not written

    // Save: the copy as stored takes the edit; a refused edit writes nothing.
    EXPECT_EQ(SaveSettingsCopy<Rec>(place, [](Rec&) { return false; }), SaveCopyResult::Refused);
    EXPECT_EQ(dir.read("ELEMENTS.DAT"), afterLoad);
    EXPECT_EQ(SaveSettingsCopy<Rec>(place, [&edit](Rec& r) { edit(r); return true; }), SaveCopyResult::Written);
    const std::string afterSave = dir.read("ELEMENTS.DAT");
    EXPECT_EQ(afterSave.substr(0, copyStart), bytes.substr(0, copyStart));
    EXPECT_EQ(afterSave.substr(copyStart + copyLength), bytes.substr(copyStart + copyLength));
    platform::Record saved(std::vector<uint8_t>(afterSave.begin() + recordLength, afterSave.end()));
    // The expected copy is the stored defaults plus the same edit. sameEdit compares just the
    // edited field, while the substr checks above cover the bytes around the copy.
    Rec expected = written;
    edit(expected);
    EXPECT_TRUE(sameEdit(Rec::decode(saved, offset), expected));

    // A record the file does not hold.
    EXPECT_FALSE(LoadSettingsCopy<Rec>({place.path, recordLength, 3, offset}, unset, defaults).found);
    EXPECT_EQ(SaveSettingsCopy<Rec>({place.path, recordLength, 3, offset}, [](Rec&) { return true; }),
              SaveCopyResult::Failed);
}

} // namespace

// One routine loads, defaults and saves the settings copy of a beam, a column group and a footing group.
TEST(SettingsCopies, OneRoutineLoadsDefaultsAndSavesEachElementsCopy)
{
    {
        // The shared routine's failures all point to the same lines; the trace adds which element
        // was being checked.
        SCOPED_TRACE("beam");
        CheckSettingsCopyRoutine<BeamSettingsRecord>(
            BeamRecordLength, BeamRecordSettingsOffset, BeamSettingsRecordLength,
            [](platform::Record& r) {   // a copy that was never filled: every byte zero
                // The whole copy is cleared but the element keeps its letters, so here it is
                // isBlank() and not the flag test that finds the copy unset.
                for (std::size_t i = 0; i < BeamSettingsRecordLength; ++i) r.bytes()[BeamRecordSettingsOffset + i] = 0;
            },
            [](const platform::Record& e, const BeamSettingsRecord& s) { return e.flag() == '0' || s.isBlank(); },
            [](const BeamSettingsRecord&) { return BeamFactoryDefaults(1); },
            [](BeamSettingsRecord& s) { s.MaxStructureLength = 1234; },
            [](const BeamSettingsRecord& a, const BeamSettingsRecord& b) { return a.MaxStructureLength == b.MaxStructureLength; });
    }
    {
        SCOPED_TRACE("column group");
        CheckSettingsCopyRoutine<ColumnSettingsRecord>(
            ColumnGroupRecordLength, ColumnGroupSettingsOffset, ColumnSettingsRecordLength,
            [](platform::Record& r) { r.bytes()[ColumnGroupSettingsOffset] = '0'; },
            [](const platform::Record&, const ColumnSettingsRecord& c) { return c.isUnset(); },
            [](const ColumnSettingsRecord& c) {
                // Starts from the stored copy, so whatever the factory routine does not set is
                // kept. The flag is set to "1" by hand at the end, as it is what isUnset() must
                // stop reporting after the load.
                ColumnSettingsRecord f = c;
                ApplyColumnFactoryDefaults(f, 1);
                f.Flag = "1";
                return f;
            },
            [](ColumnSettingsRecord& s) { s.KFactor = 1.5f; },
            [](const ColumnSettingsRecord& a, const ColumnSettingsRecord& b) { return a.KFactor == b.KFactor; });
    }
    {
        SCOPED_TRACE("footing group");
        CheckSettingsCopyRoutine<FootingSettingsRecord>(
            FootingGroupRecordLength, FootingGroupSettingsOffset, FootingSettingsRecordLength,
            [](platform::Record& r) { r.bytes()[FootingGroupSettingsOffset] = '0'; },
            [](const platform::Record&, const FootingSettingsRecord& c) { return c.isUnset(); },
            [](const FootingSettingsRecord& c) {
                // The same steps as for the column group, with the bearing capacity passed in as
                // 2.5. Without the flag the copy would still be found unset after the defaults
                // were written.
                FootingSettingsRecord f = c;
                ApplyFootingFactoryDefaults(f, 1, 2.5f);
                f.SettingsFlag = "1";
                return f;
            },
            [](FootingSettingsRecord& s) { s.LoadFactor = 1.6f; },
            [](const FootingSettingsRecord& a, const FootingSettingsRecord& b) { return a.LoadFactor == b.LoadFactor; });
    }
}
