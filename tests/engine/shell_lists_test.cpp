// Element lists, the slab getters, the cover tables and the new slab's record.
#include "shell_fixture.h"
#include "structure/ElementLists.h"
#include "app/NewSlab.h"
#include "shell/Openers.h"
#include "shell/NameLookup.h"
#include "platform/Paths.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <functional>

using app::AddNewSlabRecord;
using app::NewSlabResult;
using shell::ElementList;
using structure::FindBeamIndex;
using structure::ListColumnGroups;
using structure::SlabRecord;

namespace fs = std::filesystem;

namespace {

class Lists : public ShellFolders {};

// Turns rows into plain pairs of record number and name, which can be compared with a literal list
// in one assertion.
std::vector<std::pair<int16_t, std::string>> Rows(const ElementList& list)
{
    std::vector<std::pair<int16_t, std::string>> rows;
    for (const shell::ElementRow& r : list) rows.emplace_back(r.RecordNo, r.Name);
    return rows;
}

using Rowset = std::vector<std::pair<int16_t, std::string>>;

// A slab record with distinct values in every field the getters read.
SlabRecord SampleSlab(const std::string& name)
{
    // Starts from a decoded blank record, so a field that is not set below has the value a blank
    // record gives it.
    SlabRecord s = SlabRecord::decode(platform::Record(SlabRecord::Length));
    s.Flag = '1';
    s.Name = name;
    s.Description = "second floor";
    s.FloorHeight = 310.0f;
    s.Thickness = 22.0f;
    s.Repetitions = 3;
    s.LoadFactor = 1.4f;
    s.ConcreteStrength = 300;
    // Index 1 is the main steel and index 2 the stirrup steel, stored at offsets 71 and 73. Index
    // 0 gets the odd value 7 so that a getter reading one place too early shows.
    s.SteelStrengths = {7, 4300, 2400};
    s.FillingFlag = '1';
    s.FillingDescription = "BLOCK 40";
    s.FillingWeight = 11.5f;
    s.FillingW = 40.0f;
    s.FillingH = 25.0f;
    s.FillingL = 20.0f;
    s.RibB = 12.0f;
    s.CoverHc = 7.0f;
    s.RibTotalLength = 450.0f;
    s.RibWidth = 18.0f;
    s.RibStirrupType = 2;
    // This count, the bottom one and RibSpare are halves on purpose: the getter returns them as
    // whole numbers, and 2.5, 3.5 and 0.5 tell rounding to even (2, 4, 0) from rounding up (3, 4,
    // 1).
    s.TopBarCount = 2.5f;
    s.TopBarDiameter = 10.0f;
    s.BottomBarCount = 3.5f;
    s.BottomBarDiameter = 14.0f;
    s.MainBarLength = 610.0f;
    s.RibSpare = 0.5f;
    s.RibStirrupDiameter = 6.0f;
    s.RibStirrupSpacing = 25.0f;
    s.MeshCount = 4;
    s.MeshDiameter = 6.0f;
    s.MeshSpacingX = 15.0f;
    s.MeshSpacingY = 20.0f;
    s.MeshWidth = 2.4f;
    s.MeshLength = 6.0f;
    s.MeshWelded = 1.0f;
    s.SolidStirrupDiameter = 10.0f;
    s.SolidStirrupSpacing = 15.0f;
    s.SolidStirrupLength = 120.0f;
    return s;
}

} // namespace

TEST(SlabRecordCodec, FieldsSitAtTheirOffsets)
{
    platform::Record rec = SampleSlab("SECOND").toRecord();
    ASSERT_EQ(rec.size(), 241u);
    // Reads just the 12 letters of the text. The description field itself has room for 30, from
    // offset 1 up to the floor height at 31.
    EXPECT_EQ(rec.rawText(1, 12), "second floor");
    EXPECT_FLOAT_EQ(rec.f32(31), 310.0f);
    EXPECT_FLOAT_EQ(rec.f32(35), 22.0f);
    EXPECT_EQ(rec.i16(39), 3);
    EXPECT_FLOAT_EQ(rec.f32(41), 1.4f);
    EXPECT_EQ(rec.rawText(45, 20), "SECOND              ");
    EXPECT_EQ(rec.i16(67), 300);
    EXPECT_EQ(rec.i16(71), 4300);
    EXPECT_EQ(rec.i16(73), 2400);
    EXPECT_EQ(rec.u8(75), '1');
    EXPECT_EQ(rec.rawText(76, 8), "BLOCK 40");
    EXPECT_FLOAT_EQ(rec.f32(126), 7.0f);
    EXPECT_FLOAT_EQ(rec.f32(130), 450.0f);
    EXPECT_EQ(rec.i16(138), 2);
    EXPECT_FLOAT_EQ(rec.f32(168), 25.0f);
    EXPECT_EQ(rec.i16(202), 4);
    EXPECT_FLOAT_EQ(rec.f32(205), 6.0f);
    EXPECT_FLOAT_EQ(rec.f32(225), 1.0f);
    EXPECT_FLOAT_EQ(rec.f32(237), 120.0f);

    // Offset 65 belongs to nobody here: a read-modify-write keeps it.
    rec.setI16(65, 4321);
    SlabRecord s = SlabRecord::decode(rec);
    s.Thickness = 30.0f;
    // The copy matters: encode writes its fields over an existing record, so bytes that no field
    // covers come from rec.
    platform::Record out = rec;
    s.encode(out);
    EXPECT_EQ(out.i16(65), 4321);
    // Makes the same change by raw offset. Comparing all bytes then shows that decoding and
    // encoding changed nothing but the thickness, neither the gap at 65 nor another field.
    rec.setF32(35, 30.0f);
    EXPECT_EQ(out.bytes(), rec.bytes());
}

TEST_F(Lists, ListsSkipDeadRecords)
{
    // The dead middle record shows that row numbers are record numbers, not places in the list:
    // ROOF is the second row but keeps number 3, which is also the number that names its beams
    // file.
    writeSlabs({{'1', "GROUND"}, {'0', "OLD"}, {'1', "  ROOF  "}});
    int16_t count = 0;
    ElementList list;
    structure::ListSlabs(count, list);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Rows(list), (Rowset{{1, "GROUND"}, {3, "ROOF"}}));
    EXPECT_EQ(list[1].number(), "3");

    // Beams of slab 3: live records only, names trimmed.
    writeRecords(project("BEAMS.3"), 16699,
                 {named(16699, '1', 1, 20, "B1"), named(16699, '0', 1, 20, "B2"), named(16699, '1', 1, 20, " R1")});
    // The name is trimmed in place with its case kept, and matched without regard to case. " roof
    // " thus becomes "roof", finds record 3 and leads to BEAMS.3.
    std::string slab = " roof ";
    structure::ListSlabBeams(slab, count, list);
    EXPECT_EQ(slab, "roof");
    EXPECT_EQ(Rows(list), (Rowset{{1, "B1"}, {3, "R1"}}));

    // Column groups: live and designed (-1) only; 0 and 1 are not designed.
    auto group = [](char flag, const char* name, int16_t designed) {
        platform::Record r = named(2857, flag, 1, 20, name);
        // The designed mark is compared with -1 itself, not with "anything but zero"; C3, marked
        // 1, is there to show it.
        r.setI16(53, designed);
        return r;
    };
    writeRecords(project("COLSGRP.1"), 2857,
                 {group('1', "C1", -1), group('1', "C2", 0), group('1', "C3", 1), group('0', "C4", -1), group('1', "C5", -1)});
    slab = "GROUND";
    // The last argument chooses the file: 0 takes the slab's own COLSGRP file by its number, 1
    // takes FCOLSGRP.DAT for the project. COLSGRP.1 is still on disk at the second call, so N1
    // alone in the list proves the switch.
    ListColumnGroups(slab, count, list, 0);
    EXPECT_EQ(Rows(list), (Rowset{{1, "C1"}, {5, "C5"}}));
    writeRecords(project("FCOLSGRP.DAT"), 2857, {group('1', "N1", -1)});
    ListColumnGroups(slab, count, list, 1);
    EXPECT_EQ(Rows(list), (Rowset{{1, "N1"}}));

    // Footing groups keep their name at offset 7 and the designed mark at 59.
    auto footing = [](char flag, const char* name, int16_t designed) {
        platform::Record r = named(2502, flag, 7, 20, name);
        r.setI16(59, designed);
        return r;
    };
    writeRecords(project("FootsGRP.Dat"), 2502, {footing('1', "F1", 0), footing('1', "F2", -1)});
    structure::ListFootingGroups(count, list);
    EXPECT_EQ(Rows(list), (Rowset{{2, "F2"}}));
}

TEST_F(Lists, ListsOfAnUnknownSlabOrAnEmptyProjectAreEmpty)
{
    writeSlabs({{'1', "GROUND"}});
    // The count of 9 and the stale row make sure that the call itself clears them; a lookup that
    // returned early without touching its outputs would fail here.
    int16_t count = 9;
    ElementList list{{1, "stale"}};
    std::string slab = "ATTIC";
    structure::ListSlabBeams(slab, count, list);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(list.empty());
    ListColumnGroups(slab, count, list, 0);
    EXPECT_EQ(count, 0);
    // An unknown slab has number 0. The lists must stop at that, or they would leave behind files
    // named after a slab that does not exist.
    EXPECT_FALSE(fs::exists(project("BEAMS.0")));
    EXPECT_FALSE(fs::exists(project("COLSGRP.0")));
    structure::ListFootingGroups(count, list);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(fs::exists(project("FootsGRP.Dat"))); // the opener makes the project's own file
}

TEST_F(Lists, BeamsAreFoundByName)
{
    writeSlabs({{'1', "GROUND"}});
    // Three candidates for one name: record 1 is dead, and records 2 and 3 differ only in case.
    // The answer is the first live match, 2.
    writeRecords(project("BEAMS.1"), 16699,
                 {named(16699, '0', 1, 20, "B7"), named(16699, '1', 1, 20, "B7"), named(16699, '1', 1, 20, "b7")});
    std::string slab = " Ground ", beam = " b7 ";
    int16_t no = 0;
    FindBeamIndex(slab, beam, no);
    EXPECT_EQ(no, 2);
    EXPECT_EQ(beam, "b7");
    EXPECT_EQ(slab, "Ground");

    // With the file gone, a blank beam or slab name must be answered with 0 before the beams file
    // is opened, so that a lookup with nothing to find does not create it. The earlier answer, 2,
    // is still in no, so the first 0 has to be written by the call.
    fs::remove(project("BEAMS.1"));
    beam = "  ";
    FindBeamIndex(slab, beam, no);
    EXPECT_EQ(no, 0);
    beam = "B7";
    slab = " ";
    FindBeamIndex(slab, beam, no);
    EXPECT_EQ(no, 0);
    EXPECT_FALSE(fs::exists(project("BEAMS.1")));
}

TEST_F(Lists, SlabGettersReadTheNamedSlab)
{
    // The slab is second in the file and the first one has nothing but a flag and a name, so a
    // getter that read record 1 could not return the values below.
    writeRecords(project("CIELS.DAT"), 241,
                 {named(241, '1', 45, 20, "GROUND"), SampleSlab("SECOND").toRecord()});
    std::string slab = "  second ";
    // err starts at 9 so that success has to be written as 0. The call also leaves the trimmed
    // name in slab, which the later getters reuse.
    int16_t concrete = 0, main = 0, stirrup = 0, reps = 0, err = 9;
    float thickness = 0, height = 0;
    structure::GetSlabMaterials(slab, concrete, main, stirrup, thickness, height, reps, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(slab, "second");
    EXPECT_EQ(concrete, 300);
    EXPECT_EQ(main, 4300);
    EXPECT_EQ(stirrup, 2400);
    EXPECT_FLOAT_EQ(thickness, 22.0f);
    EXPECT_FLOAT_EQ(height, 310.0f);
    EXPECT_EQ(reps, 3);

    std::string description;
    float weight = 0, w = 0, h = 0, l = 0, b = 0, hc = 0;
    // The description comes back at its full stored width: 8 letters and 22 blanks. A caller that
    // shows or compares it has to trim it.
    structure::GetSlabFilling(slab, description, weight, w, h, l, b, hc, err);
    EXPECT_EQ(description, "BLOCK 40                      "); // all 30 characters
    EXPECT_FLOAT_EQ(weight, 11.5f);
    EXPECT_FLOAT_EQ(hc, 7.0f);

    float total = 0, width = 0, topDia = 0, barLength = 0, botDia = 0, stDia = 0, stSpacing = 0;
    // spare starts at 9, so the 0 expected below can only come from rounding 0.5 and not from an
    // output left alone.
    int16_t stType = 0, top = 0, bottom = 0, spare = 9;
    structure::GetSlabRibSteel(slab, total, width, stType, top, topDia, barLength, bottom, botDia, spare, stDia, stSpacing, err);
    EXPECT_EQ(top, 2);    // 2.5 to the even number
    EXPECT_EQ(bottom, 4); // 3.5 to the even number
    EXPECT_EQ(spare, 0);  // 0.5 to the even number
    EXPECT_EQ(stType, 2);
    EXPECT_FLOAT_EQ(barLength, 610.0f);
    EXPECT_FLOAT_EQ(stSpacing, 25.0f);

    int16_t meshCount = 0, welded = 0;
    float dia = 0, sx = 0, sy = 0, mw = 0, ml = 0;
    structure::GetSlabMesh(slab, meshCount, dia, sx, sy, mw, ml, welded, err);
    EXPECT_EQ(meshCount, 4);
    EXPECT_FLOAT_EQ(sy, 20.0f);
    EXPECT_FLOAT_EQ(mw, 2.4f);
    EXPECT_EQ(welded, 1);

    float sd = 0, ss = 0, sl = 0;
    structure::GetSlabStirrupDefaults(slab, sd, ss, sl, err);
    EXPECT_EQ(err, 0);
    EXPECT_FLOAT_EQ(sl, 120.0f);
    // The getters read into the shared CurrentSlab, which still holds the slab afterwards. Its
    // name is the stored "SECOND", not the caller's "second", and a getter call for another slab
    // may replace it.
    EXPECT_EQ(platform::Trim(structure::CurrentSlab.Name), "SECOND");
}

TEST_F(Lists, SlabGettersOfAnUnknownSlabChangeNothing)
{
    writeSlabs({{'1', "GROUND"}, {'0', "OLD"}});
    // A slab whose record is dead counts as unknown, although its name is still in the file.
    std::string slab = "OLD";
    int16_t concrete = 111, main = 222, stirrup = 333, reps = 4, err = 0;
    float thickness = 5, height = 6;
    structure::GetSlabMaterials(slab, concrete, main, stirrup, thickness, height, reps, err);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(concrete, 111);
    EXPECT_FLOAT_EQ(height, 6.0f);

    float sd = 1, ss = 1, sl = 1;
    // This getter differs from the one above: on error it does not keep the caller's values but
    // sets fallbacks of 6, 20 and 600. A caller that ignores err therefore still gets usable
    // numbers.
    structure::GetSlabStirrupDefaults(slab, sd, ss, sl, err);
    EXPECT_EQ(err, 1);
    EXPECT_FLOAT_EQ(sd, 6.0f);
    EXPECT_FLOAT_EQ(ss, 20.0f);
    EXPECT_FLOAT_EQ(sl, 600.0f);
}

TEST_F(Lists, DefaultCoversComeFromTheBeamSettings)
{
    structure::CoverTable covers{};
    // No settings file exists yet. The call creates one and returns 2.5 for four sides of kinds 1
    // and 2.
    structure::ReadDefaultCovers(covers);
    for (int k = 1; k <= 2; ++k)
        for (int s = 1; s <= 4; ++s) EXPECT_FLOAT_EQ(covers[k][s], 2.5f);
    EXPECT_TRUE(fs::exists(general("BMSETING.DAT")));

    // Kind varies fastest: kind k, side s at 488 + ((s - 1) * 3 + k - 1) * 4.
    platform::Record settings(692);
    settings.setFlag('1');
    // Ten times the kind plus the side makes each cover name its own place. Kind 2, side 3 is 23
    // and sits at 488 + ((3 - 1) * 3 + 2 - 1) * 4 = 516; with kind and side swapped it would read
    // 32.
    for (int s = 1; s <= 4; ++s)
        for (int k = 1; k <= 3; ++k) settings.setF32(488 + static_cast<std::size_t>(((s - 1) * 3 + k - 1) * 4), 10.0f * k + s);
    writeRecords(general("BMSETING.DAT"), 692, {settings});
    covers = {};
    structure::ReadDefaultCovers(covers);
    EXPECT_FLOAT_EQ(covers[1][1], 11.0f);
    EXPECT_FLOAT_EQ(covers[2][3], 23.0f);
    EXPECT_FLOAT_EQ(covers[1][4], 14.0f);
    EXPECT_FLOAT_EQ(covers[3][1], 0.0f); // the third kind is not copied

    // A beam's own copy of the settings starts at 15983.
    platform::Record beam(16699);
    // The copy fills bytes 15983 to 16674 of the 16699. Inside it the offsets are the same as in
    // the settings file, so its covers start at 15983 + 488 = 16471.
    for (std::size_t i = 0; i < 692; ++i) beam.setU8(15983 + i, settings.u8(i));
    structure::CoverTable table{};
    structure::GetBeamCoverTable(beam, table);
    // Kind 3 is filled here, unlike in the defaults, so the two readers cannot stand in for each
    // other.
    EXPECT_FLOAT_EQ(table[3][4], 34.0f);
    EXPECT_FLOAT_EQ(table[2][1], 21.0f);
}

// New slab records ---------------------------------------------------------------------------------------

TEST(NewSlabRecordValues, ByCalculationCode)
{
    struct Case {
        int16_t code;
        float thickness;
        int16_t concrete, main, stirrup;
        float hc;
    };
    // The code decides thickness, strengths and CoverHc. Code 3 stands for a code without values
    // of its own and gives 0 for all of them, while the values checked further down are the same
    // for each code.
    for (Case c : {Case{1, 25, 250, 4100, 2400, 8}, Case{2, 26, 160, 3500, 3500, 6}, Case{3, 0, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.code);
        // SlabNameField trims, raises to capitals and pads to 20: the 14 letters and blanks of
        // "GROUND FLOOR 1" get 6 more blanks. The two null arguments stand for reference records
        // that could not be supplied.
        SlabRecord s = app::NewSlabRecord(app::SlabNameField(" ground floor 1 "), "a new slab", c.code, nullptr, nullptr);
        EXPECT_FLOAT_EQ(s.Thickness, c.thickness);
        EXPECT_EQ(s.ConcreteStrength, c.concrete);
        EXPECT_EQ(s.SteelStrengths[1], c.main);
        EXPECT_EQ(s.SteelStrengths[2], c.stirrup);
        EXPECT_FLOAT_EQ(s.CoverHc, c.hc);
        EXPECT_EQ(s.SteelStrengths[0], 0);
        EXPECT_EQ(s.Name, "GROUND FLOOR 1      ");
        EXPECT_EQ(s.Flag, '1');
        EXPECT_EQ(platform::RTrim(s.Description), "a new slab");
        EXPECT_FLOAT_EQ(s.FloorHeight, 300);
        EXPECT_EQ(s.Repetitions, 1);
        EXPECT_FLOAT_EQ(s.LoadFactor, 1.5f);
        // Filling and mesh without reference tables: the built-in values, blocks not marked live.
        EXPECT_EQ(s.FillingFlag, '\0');
        EXPECT_FLOAT_EQ(s.FillingWeight, 0);
        EXPECT_FLOAT_EQ(s.FillingW, 40);
        EXPECT_FLOAT_EQ(s.FillingH, 20);
        EXPECT_FLOAT_EQ(s.FillingL, 20);
        EXPECT_FLOAT_EQ(s.RibB, 12);
        EXPECT_EQ(s.RibStirrupType, 1);
        EXPECT_FLOAT_EQ(s.RibWidth, 20);
        EXPECT_FLOAT_EQ(s.TopBarCount, 2);
        EXPECT_FLOAT_EQ(s.BottomBarDiameter, 12);
        EXPECT_FLOAT_EQ(s.MainBarLength, 600);
        EXPECT_FLOAT_EQ(s.RibStirrupDiameter, 8);
        EXPECT_FLOAT_EQ(s.RibStirrupSpacing, 30);
        EXPECT_FLOAT_EQ(s.RibTotalLength, 0);
        EXPECT_EQ(s.MeshCount, 0);
        EXPECT_EQ(s.MeshFlag, '\0');
        EXPECT_FLOAT_EQ(s.MeshDiameter, 8);
        EXPECT_FLOAT_EQ(s.MeshSpacingX, 50);
        EXPECT_FLOAT_EQ(s.MeshSpacingY, 50);
        EXPECT_FLOAT_EQ(s.MeshWidth, 6);
        EXPECT_FLOAT_EQ(s.MeshLength, 7);
        EXPECT_FLOAT_EQ(s.MeshWelded, 1);
        EXPECT_FLOAT_EQ(s.SolidStirrupDiameter, 12);
        EXPECT_FLOAT_EQ(s.SolidStirrupSpacing, 100);
        EXPECT_FLOAT_EQ(s.SolidStirrupLength, 0);
    }
}

TEST_F(Lists, NewSlabIsAppendedWithTheReferenceTables)
{
    // The name ROOF is free again because its slab is dead, but the dead record is not reused: the
    // new slab is added behind it as record 3, and the file grows to 3 * 241 = 723 bytes.
    writeSlabs({{'1', "GROUND"}, {'0', "ROOF"}});
    // FILLING.DAT: a live first record 55, 40, 25, 20, 10, 5; NETIRON.DAT: a first record that is not live.
    platform::Record filling(55);
    filling.setFlag('1');
    filling.setText(1, 30, "HOLLOW BLOCK");
    const float values[] = {55, 40, 25, 20, 10, 5};
    for (std::size_t i = 0; i < 6; ++i) filling.setF32(31 + 4 * i, values[i]);
    writeRecords(general("Filling.DAT"), 55, {filling});
    platform::Record mesh(25);
    // The 99 is bait. A reference record that is not live must be passed over, so the mesh
    // diameter stays at its built-in 8.
    mesh.setFlag('0');
    mesh.setF32(1, 99);
    writeRecords(general("NETIRON.DAT"), 25, {mesh});
    // Code 2 explains the thickness of 26 and the CoverHc of 6 checked at the end.
    state::Settings.CalculationCode = 2;
    // Prompt 20 supplies the description. The field holds 30 characters, so the text is cut in the
    // middle of "prompts".
    state::Prompts.Global[20] = "Slab description from the prompts, longer than thirty";

    ASSERT_EQ(AddNewSlabRecord(" roof "), NewSlabResult::Added); // only a deleted slab had this name
    EXPECT_EQ(state::Project.SlabName, "ROOF                ");
    EXPECT_EQ(state::Project.SlabNo, 3);
    EXPECT_EQ(state::Settings.BeamSnapOn, -1);
    EXPECT_EQ(fs::file_size(project("CIELS.DAT")), 3u * 241u);

    // Reads the slab back from disk through the normal opener, so the checks below cover what was
    // written and not just what is in memory.
    int16_t fileNo = 0, recLen = 0, count = 0;
    ASSERT_TRUE(shell::OpenSlabsFile(fileNo, state::Project.Path, recLen, count));
    SlabRecord s = SlabRecord::decode(platform::GetRecord(fileNo, 3));
    platform::Close(fileNo);
    EXPECT_EQ(s.Description, "Slab description from the prom");
    EXPECT_EQ(platform::RTrim(s.FillingDescription), "HOLLOW BLOCK");
    EXPECT_FLOAT_EQ(s.FillingWeight, 55);
    EXPECT_FLOAT_EQ(s.FillingW, 40);
    EXPECT_FLOAT_EQ(s.FillingH, 25);
    EXPECT_FLOAT_EQ(s.FillingL, 20);
    // Of the six filling numbers the first four are taken over. The last two, 10 and 5, do not
    // reach RibB or CoverHc, which keep 12 and the 6 that goes with code 2.
    EXPECT_FLOAT_EQ(s.RibB, 12);
    EXPECT_FLOAT_EQ(s.CoverHc, 6);
    EXPECT_FLOAT_EQ(s.MeshDiameter, 8);
    EXPECT_FLOAT_EQ(s.MeshWelded, 1);
    EXPECT_FLOAT_EQ(s.Thickness, 26);
}

TEST_F(Lists, NewSlabNamesThatAreRefused)
{
    writeSlabs({{'1', "GROUND"}});
    state::Project.SlabName = "GROUND";
    state::Project.SlabNo = 1;
    // A full image of the file: a refused name must leave its bytes, the current slab name and the
    // slab number as they were.
    std::string before = readFile(project("CIELS.DAT"));

    EXPECT_EQ(AddNewSlabRecord("Ground"), NewSlabResult::Duplicate);
    EXPECT_EQ(AddNewSlabRecord("    "), NewSlabResult::BlankName);
    // Names a slab saved under a new name may not take: each would name files outside the project or none.
    for (const char* unsafe : {"../GF", "a/b", "C:X", "GF*", "UP..", "a\\b", "what?"})
        EXPECT_EQ(AddNewSlabRecord(unsafe), NewSlabResult::UnsafeName) << unsafe;
    EXPECT_EQ(readFile(project("CIELS.DAT")), before);
    EXPECT_EQ(state::Project.SlabName, "GROUND");
    EXPECT_EQ(state::Project.SlabNo, 1);

    // A name longer than the record's 20 characters is refused, as Save as refuses it, rather than cut.
    EXPECT_EQ(AddNewSlabRecord("basement level minus one"), NewSlabResult::UnsafeName);
    EXPECT_EQ(AddNewSlabRecord(std::string(300, 'A')), NewSlabResult::UnsafeName);
    EXPECT_EQ(readFile(project("CIELS.DAT")), before);
    // Exactly 20 characters, the longest name that fits, so it fills the field without padding.
    ASSERT_EQ(AddNewSlabRecord("basement level minus"), NewSlabResult::Added);
    EXPECT_EQ(state::Project.SlabName, "BASEMENT LEVEL MINUS");
    // This one has 21 characters with its trailing blank, yet is called a duplicate and not
    // unsafe: blanks are trimmed before the length is measured and the names are compared.
    EXPECT_EQ(AddNewSlabRecord("BASEMENT level minus "), NewSlabResult::Duplicate);

    // With no project path, a file name could resolve against the working folder. Running in an
    // empty one shows that the call gives up before it creates anything there.
    InEmptyWorkingFolder cwd;
    state::Project.Path.clear();
    EXPECT_EQ(AddNewSlabRecord("ATTIC"), NewSlabResult::NoProject);
    EXPECT_TRUE(cwd.empty());
    EXPECT_EQ(state::Project.SlabName, "BASEMENT LEVEL MINUS");
}

// The names of the slab and beams files are read once and kept while the files stay as they are. Each file is
// made to look old (its time set ten seconds back, so its names are kept), looked up, then changed in one way
// and looked up again: every change shows at once, whoever makes it and however it keeps the file's size.
TEST_F(Lists, KeptNamesFollowEveryChangeOfTheirFile)
{
    const auto settle = [this](const std::string& name) {
        fs::last_write_time(project(name), fs::file_time_type::clock::now() - std::chrono::seconds(10));
    };
    // Writes through the program's own file layer, as opposed to the changes below that use a
    // plain stream or a rename and so go behind its back.
    const auto putName = [](const std::string& path, int recLen, long recordNo, std::size_t offset,
                            const std::string& name) {
        const int f = platform::FreeFile();
        platform::OpenRandom(f, path, recLen);
        platform::Record r = platform::GetRecord(f, recordNo);
        r.setText(offset, 20, name);
        platform::PutRecord(f, recordNo, r);
        platform::Close(f);
    };
    const auto slabNo = [](std::string name) { return shell::FindSlabNo(name); };
    // Takes copies because FindBeamIndex writes the trimmed names back into its arguments, and the
    // callers here pass literals.
    const auto beamNo = [](std::string slab, std::string beam) {
        int16_t no = 0;
        FindBeamIndex(slab, beam, no);
        return no;
    };
    struct Change {
        const char* what;
        std::function<void()> make;
        std::function<void()> check;
    };
    const std::string slabs = project("CIELS.DAT"), beams = project("BEAMS.2");
    // The order counts, since each change starts from what the one before left: record 2 of the
    // slab file goes from ATTIC to ROOF, CELLAR and TOP, and the beam changes then reach BEAMS.2
    // through the name TOP. Each check asks for the old name, the new one or both, because stale
    // names would still answer the old.
    const std::vector<Change> changes = {
        {"a slab renamed through the program's files",
         [&] { putName(slabs, 241, 2, 45, "ROOF"); },
         [&] {
             EXPECT_EQ(slabNo("Attic"), 0);
             EXPECT_EQ(slabNo("roof"), 2);
         }},
        {"a slab renamed in place by another program",
         [&] {
             std::fstream f(slabs, std::ios::in | std::ios::out | std::ios::binary);
             // Record 2 starts at byte 241 and its name lies 45 further on, at 286. Writing
             // exactly 20 bytes keeps the file size, so the size cannot give the change away.
             f.seekp(241 + 45);
             f.write("CELLAR              ", 20);
         },
         [&] {
             EXPECT_EQ(slabNo("ROOF"), 0);
             EXPECT_EQ(slabNo("Cellar"), 2);
         }},
        {"the slab file replaced whole by another program",
         [&] {
             // The new file is built beside the old one and renamed over it. It has the same two
             // records' length, 482 bytes, so the size is no help here either.
             writeRecords(slabs + ".new", 241, {named(241, '1', 45, 20, "GROUND"), named(241, '1', 45, 20, "TOP")});
             fs::rename(slabs + ".new", slabs);
         },
         [&] {
             EXPECT_EQ(slabNo("CELLAR"), 0);
             EXPECT_EQ(slabNo("top"), 2);
         }},
        {"a beam freed through the program's files, its name found further on",
         [&] {
             // BEAMS.2 holds B1, B2, B1. Once record 1 is freed, the search has to go on to the
             // second B1 in record 3; dropping the name altogether would be wrong.
             const int f = platform::FreeFile();
             platform::OpenRandom(f, beams, 16699);
             platform::Record r = platform::GetRecord(f, 1);
             r.setFlag('0');
             platform::PutRecord(f, 1, r);
             platform::Close(f);
         },
         [&] { EXPECT_EQ(beamNo("TOP", "b1"), 3); }},
        {"a beam added at the end of its file",
         [&] {
             const int f = platform::FreeFile();
             platform::OpenRandom(f, beams, 16699);
             // Record 4 directly follows the last one, so this change does alter the file size.
             platform::PutRecord(f, 4, named(16699, '1', 1, 20, "B9"));
             platform::Close(f);
         },
         [&] { EXPECT_EQ(beamNo("top", "B9"), 4); }},
        {"a beam renamed through the program's files",
         [&] { putName(beams, 16699, 3, 1, "B9"); },
         [&] {
             EXPECT_EQ(beamNo("top", "b9"), 3);
             EXPECT_EQ(beamNo("top", "B1"), 0);
         }},
    };
    writeSlabs({{'1', "GROUND"}, {'1', "ATTIC"}});
    writeRecords(beams, 16699, {named(16699, '1', 1, 20, "B1"), named(16699, '1', 1, 20, "B2"),
                                named(16699, '1', 1, 20, "B1")});
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        settle("CIELS.DAT");
        settle("BEAMS.2");
        // Looked up once, so the names are kept, then changed.
        EXPECT_GE(slabNo("GROUND"), 1);
        beamNo("GROUND", "B1");
        // KeptRecordByName answers from the kept names alone: the record number, 0 if the name is
        // not among them, or -1 if no current names are kept. At least 0 therefore proves that the
        // lookup above filled them and that the coming change meets kept names.
        EXPECT_GE(shell::KeptRecordByName(platform::JoinPath(state::Project.Path, "CIELS.DAT"), 241, 45, 20, "GROUND"), 0);
        // BEAMS.2 can be reached by name only after the third change has called slab 2 TOP, so its
        // names are kept from the fourth round on.
        if (slabNo("TOP") == 2) {
            beamNo("TOP", "B1");
            EXPECT_GE(shell::KeptRecordByName(platform::JoinPath(state::Project.Path, "BEAMS.2"), 16699, 1, 20, "B1"), 0);
        }
        c.make();
        c.check();
    }
}

// A slab file written a moment ago (a project being set up) has its names kept too, so a run of lookups reads it
// once: every change that shows in the file's size or times shows at once, and once the file's time has settled
// its names are read again, so a change another program made within the same tick of the file's clock (which
// looks the same) shows then, at most two seconds later.
TEST_F(Lists, NamesOfAFreshFileAreKeptAndReadAgainOnceItHasSettled)
{
    const std::string path = platform::JoinPath(state::Project.Path, "CIELS.DAT");
    // Asks without reading the file, unlike slabNo, which reads it again when needed. It has to be
    // asked first where both are used: after a slabNo call the names are fresh and a -1 can no
    // longer be seen.
    const auto kept = [&](const std::string& name) { return shell::KeptRecordByName(path, 241, 45, 20, name); };
    const auto slabNo = [](std::string name) { return shell::FindSlabNo(name); };
    writeSlabs({{'1', "GROUND"}, {'1', "ATTIC"}});
    ASSERT_EQ(slabNo("attic"), 2);
    EXPECT_EQ(kept("ATTIC"), 2);   // kept although the file is fresh
    EXPECT_EQ(kept("GROUND"), 1);

    // Another program renames a slab in place, a tick of the file's clock later: it shows at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    {
        std::fstream f(project("CIELS.DAT"), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(241 + 45);
        f.write("CELLAR              ", 20);
    }
    // The kept names no longer match the file's time, so they are not used. The slabNo call on the
    // next line reads the file, which is why the same question gives 2 afterwards.
    EXPECT_EQ(kept("CELLAR"), -1);
    EXPECT_EQ(slabNo("Cellar"), 2);
    EXPECT_EQ(slabNo("ATTIC"), 0);
    EXPECT_EQ(kept("CELLAR"), 2);

    // Once the file's time lies more than two seconds back, its names are read again once, then kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    // The file has not changed since the last reading. The names are given up purely because they
    // were read while the file was fresh; the next reading finds it settled.
    EXPECT_EQ(kept("CELLAR"), -1);
    EXPECT_EQ(slabNo("cellar"), 2);
    EXPECT_EQ(kept("CELLAR"), 2);
}

// A placement writes its beam's record and then looks the next beam up by name: the names kept of a file follow
// the program's own writes of it (still kept after each, no reading again) and answer as a fresh reading would;
// a change another program makes after one of ours (a tick of the file's clock later) still shows.
TEST_F(Lists, KeptNamesFollowTheProgramsOwnWritesOfTheirFile)
{
    const std::string beams = project("BEAMS.2");
    const std::string path = platform::JoinPath(state::Project.Path, "BEAMS.2");
    // The name is raised to capitals here because kept names are looked up in that form, while the
    // steps also ask for names such as "b2".
    const auto kept = [&](const std::string& name) { return shell::KeptRecordByName(path, 16699, 1, 20, platform::UCase(name)); };
    // ATTIC is the second slab, so its beams are in BEAMS.2, the file that put changes.
    const auto beamNo = [](std::string beam) {
        std::string slab = "ATTIC";
        int16_t no = 0;
        FindBeamIndex(slab, beam, no);
        return no;
    };
    const auto put = [&](long recordNo, const std::function<void(platform::Record&)>& change) {
        const int f = platform::FreeFile();
        platform::OpenRandom(f, beams, 16699);
        // A number past the end starts from a live record with a blank name, since there is
        // nothing to read there yet; the change then fills it in.
        platform::Record r = recordNo <= platform::RecordCount(f) ? platform::GetRecord(f, recordNo) : named(16699, '1', 1, 20, "");
        change(r);
        platform::PutRecord(f, recordNo, r);
        platform::Close(f);
    };
    struct Step {
        const char* what;
        std::function<void()> write;
        std::vector<std::pair<const char*, int>> answers;
    };
    // The steps build on each other, starting from B1, B2, B1. Renaming record 2 gives B1, B7, B1;
    // freeing record 1 moves the answer for B1 to 3, and reviving it moves it back to 1. Writing
    // record 5 behind record 3 leaves record 4 as a gap, which must not be found under a blank
    // name.
    const std::vector<Step> steps = {
        {"a beam's record written as it was, as a placement does", [&] { put(2, [](platform::Record&) {}); },
         {{"B1", 1}, {"b2", 2}, {"B3", 0}}},
        {"a beam renamed", [&] { put(2, [](platform::Record& r) { r.setText(1, 20, "B7"); }); },
         {{"B7", 2}, {"B2", 0}, {"B1", 1}}},
        {"the first of two beams of one name freed", [&] { put(1, [](platform::Record& r) { r.setFlag('0'); }); },
         {{"B1", 3}, {"B7", 2}}},
        {"a beam added past the end (a free record before it)",
         [&] { put(5, [](platform::Record& r) { r.setText(1, 20, "b5"); }); }, {{"B5", 5}, {"", 0}, {"B1", 3}}},
        {"the freed beam live again, before the other of its name",
         [&] { put(1, [](platform::Record& r) { r.setFlag('1'); }); }, {{"B1", 1}, {"B5", 5}}},
    };
    writeSlabs({{'1', "GROUND"}, {'1', "ATTIC"}});
    writeRecords(beams, 16699, {named(16699, '1', 1, 20, "B1"), named(16699, '1', 1, 20, "B2"),
                                named(16699, '1', 1, 20, "B1")});
    fs::last_write_time(beams, fs::file_time_type::clock::now() - std::chrono::seconds(10));
    ASSERT_EQ(beamNo("B2"), 2);
    ASSERT_EQ(kept("B2"), 2);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.write();
        for (const auto& [name, record] : step.answers) {
            // Must come before beamNo, which would quietly read the file again and hide that the
            // names had been dropped; that would show here as -1.
            EXPECT_EQ(kept(name), record) << name;   // kept, not read again
            // FindBeamIndex answers a blank name with 0 whatever the file holds, so the expected
            // record applies just to names with text.
            EXPECT_EQ(beamNo(name), name[0] ? record : 0) << name;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    {
        std::fstream f(beams, std::ios::in | std::ios::out | std::ios::binary);
        // Record 2 starts at byte 16699 and its name one byte later. The write bypasses the
        // program's file layer, so the kept names cannot follow it and have to be dropped.
        f.seekp(16699 + 1);
        f.write("B8                  ", 20);
    }
    EXPECT_EQ(kept("B8"), -1);
    EXPECT_EQ(beamNo("B8"), 2);
    EXPECT_EQ(beamNo("B7"), 0);
}
