// What placing a detail records in the project's files, a step of its own: the stirrups of a beam section (and a
// strip's bar line) in the beam's bar file, a rib section's mesh row in the quantities, the main rib's stirrup in
// the slab's rib bar file, a pile cap's stirrup in its footing group (a column section stores nothing: its group's
// ties are the column design's). Each case runs on a fresh copy of one project and is compared with the files the
// detail drawings wrote when they were drawn for placing, before storing became a step of its own
// (tests/engine/expected/placement_records/<case>/, made then: every file the case changed or made, byte for byte;
// the quantities as their rows). And no drawing, for any purpose, writes a file.
#include "details_test_support.h"

#include "../../tools/bench/located_fixtures.h"
#include "columns/ColumnDesign.h"
#include "columns/ColumnFiles.h"
#include "details/BeamElevation.h"
#include "details/BeamSection.h"
#include "details/ColumnSection.h"
#include "details/FootingSection.h"
#include "details/MainRibSection.h"
#include "details/LocatedItems.h"
#include "support/TestHost.h"
#include "TestSupport.h"
#include "platform/Text.h"
#include "shell/Prompts.h"
#include "platform/Files.h"
#include "quantities/SteelQuantities.h"
#include "sheets/redraw/SheetRedraw.h"
#include "state/Project.h"
#include "state/Settings.h"

#include <QDir>
#include <QFile>

#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

namespace {

using Files = std::map<std::string, std::string>;

std::string ReadAll(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

// The quantities store as its rows, one a line, so that the store's own page layout does not count.
std::string IronRows(const std::string& folder)
{
    std::ostringstream out;
    quantities::IronStore store(folder);
    if (!store.ok()) return "not open\n";
    for (const quantities::SteelRow& r : store.allRows())
        out << r.MainKey << " " << r.BldClBeam << " " << r.SubBuildNo << " " << r.CielIndex << " " << r.BeamIndex
            << " " << r.IronIndex << " " << r.General << " " << r.Quantity << " " << r.IronType << " "
            << r.Diameter << " " << r.Length << " " << r.Shape << " " << r.ShtIndx << " [" << r.Description
            << "]\n";
    return out.str();
}

// Every file of the folder (Iron.MDB as its rows).
Files Snapshot(const std::string& folder)
{
    quantities::CloseIronMdb();
    Files files;
    const QDir dir(QString::fromStdString(folder));
    for (const QString& name : dir.entryList(QDir::Files)) {
        const std::string n = name.toStdString();
        if (n == "Iron.MDB") files["Iron.MDB.rows"] = IronRows(folder);
        else if (n.rfind("Iron.MDB", 0) != 0) files[n] = ReadAll(folder + "/" + n);
    }
    quantities::CloseIronMdb();
    return files;
}

// The files of after that are new or differ from before.
Files Changed(const Files& before, const Files& after)
{
    Files out;
    for (const auto& [name, bytes] : after) {
        const auto b = before.find(name);
        if (b == before.end() || b->second != bytes) out[name] = bytes;
    }
    return out;
}

const std::string kExpected = std::string(VELQO_SOURCE_DIR) + "/tests/engine/expected/placement_records/";

} // namespace

class PlacementRecordsTest : public DetailTest {
protected:
    void SetUp() override
    {
        DetailTest::SetUp();
        keep = state::Project;
        // The project's settings the records depend on, as a fresh program has them: sheet 0 (the quantities
        // rows' sheet), marks per sheet, metric units.
        state::Project.SheetNo = 0;
        state::Project.BarMarkNumbering = 2;
        state::Project.UnitSystem = 1;
        keepLanguage = state::Settings.NonEnglishLanguage;
        state::Settings.NonEnglishLanguage = 0;
        quantities::CloseIronMdb();
    }
    void TearDown() override
    {
        quantities::CloseIronMdb();
        state::Project = keep;
        state::Settings.NonEnglishLanguage = keepLanguage;
        DetailTest::TearDown();
    }

    // Slab S1 (ribbed, a spaced welded mesh, rib steel), beams B1..B7 of section types 1, 4 (two stirrups), 2, 3,
    // 5, 6 and 7 with their bar files, column groups G1..G4 of slab 1 and footing groups F1..F3.
    void writeProject(const std::string& folder)
    {
        platform::MakeFolder(folder);
        state::Project.Path = folder;
        structure::SlabRecord s = benchfix::RibbedSlab();
        s.MeshSpacingX = 20;
        s.MeshSpacingY = 25;
        std::string slab;
        benchfix::Append(slab, s.toRecord());
        benchfix::Write(folder + "/CIELS.DAT", slab);
        benchfix::WriteBeams({{1, 0}, {4, 1}, {2, 2}, {3, 2}, {5, 2}, {6, 2}, {7, 2}}, true);
        benchfix::WriteColumnGroups();
        benchfix::WriteFootingGroups();
    }

    state::CurrentProject keep;
    int16_t keepLanguage = 0;
};

// The main rib of slab S1 at (x, y) and a scale, its stirrup's mark 13.
details::MainRibCall RibCall(float x, float y, float scale)
{
    details::MainRibCall c;
    c.x = x;
    c.y = y;
    c.slab = "S1";
    c.scale = scale;
    c.stirrupMark = 13;
    return c;
}

// One storing kind and case: what it stores, run on the project.
struct PlacementCase {
    std::string name;
    std::function<void()> store;
};

TEST_F(PlacementRecordsTest, EveryPlacementStoresTheRecordsTheDrawingsStoredWhenPlacing)
{
    const auto beamArgs = [](const std::string& beam, int16_t span) {
        details::SectionArgs a;
        a.originX = 12.5f;
        a.originY = 41.25f;
        a.slabName = "S1";
        a.elementName = beam;
        a.index = span;
        a.label = "SEC " + beam;
        a.scale = 20;
        a.fontSlot = 1;
        return a;
    };
    std::vector<PlacementCase> cases;
    // A beam placed with its elevation: each span's section stores its stirrups (and a rib's mesh row).
    const std::vector<std::string> beams = {"B1", "B2", "B3", "B4", "B5", "B6", "B7"};
    for (const std::string& beam : beams)
        cases.push_back({"beam_place_" + beam, [&, beam] {
                             for (int16_t span : {int16_t{1}, int16_t{2}})
                                 details::StoreBeamSectionRecords(beamArgs(beam, span),
                                                                  details::PlacedSectionRecords::StirrupsAndMeshRow);
                         }});
    // A section placed on its own: the rib's mesh row only.
    for (const std::string& beam : {std::string("B1"), std::string("B5"), std::string("B6")})
        cases.push_back({"beam_section_" + beam, [&, beam] {
                             details::StoreBeamSectionRecords(beamArgs(beam, 2), details::PlacedSectionRecords::MeshRow);
                         }});
    cases.push_back({"main_rib", [&] { details::StoreMainRibSectionBars(RibCall(20.25f, 33.5f, 25)); }});
    for (int16_t record : {int16_t{1}, int16_t{2}, int16_t{3}})
        cases.push_back({"footing_F" + std::to_string(record), [&, record] {
                             details::SectionArgs a = beamArgs("F" + std::to_string(record), record);
                             a.originX = 40.5f;
                             a.originY = 60.25f;
                             details::StoreFootingSectionRecords(a);
                         }});

    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = project.path() + "/" + c.name;
        writeProject(folder);
        const Files before = Snapshot(folder);
        c.store();
        const Files changed = Changed(before, Snapshot(folder));
        const QDir dir(QString::fromStdString(kExpected + c.name));
        Files expected;
        for (const QString& name : dir.entryList(QDir::Files))
            expected[name.toStdString()] = ReadAll(kExpected + c.name + "/" + name.toStdString());
        ASSERT_EQ(changed.size(), expected.size());
        for (const auto& [name, bytes] : expected) {
            const auto got = changed.find(name);
            ASSERT_NE(got, changed.end()) << name;
            EXPECT_TRUE(got->second == bytes) << name << ": " << got->second.size() << " bytes, " << bytes.size()
                                              << " expected";
        }
    }
}

// Every detail kind drawn for every purpose, measured and drawn, leaves every file of the project as it was (names,
// sizes and bytes): on a project whose placements were stored (bar files, the quantities, the groups) and on one
// where nothing was placed yet.
TEST_F(PlacementRecordsTest, DrawingAnyDetailForAnyPurposeWritesNoFile)
{
    const std::vector<drawing::DetailPurpose> purposes = {
        drawing::DetailPurpose::None, drawing::DetailPurpose::Place, drawing::DetailPurpose::SheetRedraw,
        drawing::DetailPurpose::Plot, drawing::DetailPurpose::PlaceBeamSections, drawing::DetailPurpose::ColumnGroups};
    const std::vector<std::string> beams = {"B1", "B2", "B3", "B4", "B5", "B6", "B7"};
    const auto drawAll = [&](const drawing::DrawContext& draw) {
        for (const std::string& beam : beams) {
            details::ElevationCall elevation{10, 40, "S1", beam, 50, 1};
            details::DrawBeamElevation(draw, elevation);
            details::DrawBeamElevationPlot(draw, elevation);
            for (int16_t span : {int16_t{1}, int16_t{2}}) {
                details::SectionArgs a;
                a.originX = 12;
                a.originY = 41;
                a.slabName = "S1";
                a.elementName = beam;
                a.index = span;
                a.label = "A-A";
                details::DrawBeamSection(draw, a);
            }
        }
        details::MainRibCall rib = RibCall(20, 33, 0);
        rib.label = "MAIN RIB";
        rib.fontSlot = 1;
        rib.topBarMark = 11;
        rib.bottomBarMark = 12;
        rib.meshMark = 14;
        details::DrawMainRipSection(draw, rib);
        for (int16_t record : {int16_t{1}, int16_t{2}, int16_t{3}}) {
            details::SectionArgs a;
            a.originX = 40;
            a.originY = 60;
            a.slabName = "S1";
            a.elementName = "F" + std::to_string(record);
            a.index = record;
            details::DrawFootingSection(draw, a);
        }
        for (int16_t record : {int16_t{1}, int16_t{2}, int16_t{3}, int16_t{4}}) {
            details::ColumnSectionArgs a;
            a.originX = 30;
            a.originY = 27;
            a.slabName = "S1";
            a.elementName = "G" + std::to_string(record);
            a.index = record;
            details::DrawColumnSection(draw, a);
        }
    };
    // Every file as it lies, the quantities' store too.
    const auto raw = [](const std::string& folder) {
        quantities::CloseIronMdb();
        Files files;
        const QDir dir(QString::fromStdString(folder));
        for (const QString& name : dir.entryList(QDir::Files))
            files[name.toStdString()] = ReadAll(folder + "/" + name.toStdString());
        return files;
    };
    for (bool placed : {false, true}) {
        SCOPED_TRACE(placed ? "placed" : "not placed");
        const std::string folder = project.path() + (placed ? "/placed" : "/fresh");
        writeProject(folder);
        if (placed) {
            for (const std::string& beam : beams)
                for (int16_t span : {int16_t{1}, int16_t{2}}) {
                    details::SectionArgs a;
                    a.originX = 12;
                    a.originY = 41;
                    a.slabName = "S1";
                    a.elementName = beam;
                    a.index = span;
                    details::StoreBeamSectionRecords(a, details::PlacedSectionRecords::StirrupsAndMeshRow);
                }
            details::StoreMainRibSectionBars(RibCall(20, 33, 0));
        }
        const Files before = raw(folder);
        ASSERT_FALSE(before.empty());
        for (drawing::DetailPurpose purpose : purposes) {
            SCOPED_TRACE(static_cast<int>(purpose));
            drawing::Extents box;
            drawing::MeasuringSurface measuring(&box);
            drawing::RecordingSurface recording;
            for (drawing::DrawSurface* surface : {static_cast<drawing::DrawSurface*>(&measuring),
                                              static_cast<drawing::DrawSurface*>(&recording)}) {
                drawing::DrawContext draw = drawing::EditorValuesOn(*surface);
                draw.purpose = purpose;
                drawAll(draw);
            }
            const Files after = raw(folder);
            ASSERT_EQ(after.size(), before.size());
            for (const auto& [name, bytes] : before) {
                const auto got = after.find(name);
                ASSERT_NE(got, after.end()) << name;
                EXPECT_EQ(got->second.size(), bytes.size()) << name;
                EXPECT_TRUE(got->second == bytes) << name;
            }
        }
    }
}

// The sheet's full redraw draws every located kind (elevations first, before the sections, as always) for the
// redraw and stores nothing: the project's files stay as they were, byte for byte, on a project whose placements
// were stored (the redraw's own picture files aside).
TEST_F(PlacementRecordsTest, TheSheetsRedrawDrawsEveryKindAndStoresNothing)
{
    const std::string folder = project.path() + "/redrawn";
    writeProject(folder);
    for (const std::string& beam : {std::string("B1"), std::string("B5")})
        for (int16_t span : {int16_t{1}, int16_t{2}}) {
            details::SectionArgs a;
            a.originX = 5;
            a.originY = 40;
            a.slabName = "S1";
            a.elementName = beam;
            a.index = span;
            details::StoreBeamSectionRecords(a, details::PlacedSectionRecords::StirrupsAndMeshRow);
        }
    details::StoreMainRibSectionBars(RibCall(50, 40, 0));
    details::StoreFootingSectionRecords([] {
        details::SectionArgs a;
        a.originX = 90;
        a.originY = 40;
        a.slabName = "S1";
        a.elementName = "F3";
        a.index = 3;
        return a;
    }());
    // Kind, point, X(6)..X(12), element: an elevation, two sections, the main rib, a column and a pile cap.
    struct Placed {
        int16_t kind;
        float x, y;
        std::array<float, 7> x6;
        std::string element;
    };
    std::vector<sheets::records::SheetItemRecord> items;
    for (const Placed& p : {Placed{10, 5, 90, {50, 0, 0, 0, 0, 0, 0}, "B1"}, Placed{11, 5, 40, {1, 0, 10, 10, 20, 0, 0}, "B1"},
                            Placed{11, 25, 40, {2, 0, 10, 10, 20, 0, 0}, "B5"},
                            Placed{14, 50, 40, {10, 10, 20, 11, 12, 13, 1}, "MAINRIP"},
                            Placed{16, 70, 40, {1, 0, 10, 10, 20, 0, 0}, "G1"},
                            Placed{17, 90, 40, {3, 0, 10, 10, 20, 0, 0}, "F3"}}) {
        sheets::records::SheetItemRecord it = Item(p.kind, {{p.x, p.y}, {p.x + 15, p.y}, {p.x + 15, p.y - 15}, {p.x, p.y - 15}, {p.x, p.y}});
        for (std::size_t i = 0; i < p.x6.size(); ++i) it.x[6 + i] = p.x6[i];
        it.name1 = p.element;
        it.name2 = "S1";
        it.name3 = "A-A";
        it.fontSlot = 1;
        items.push_back(it);
    }
    WriteSheet(items, "PLACED");
    state::Project.SheetName = "PLACED";
    for (int row : {23, 25, 32, 39, 46}) drawing::Drawing.attributes[row][1] = 1;
    const auto raw = [&] {
        quantities::CloseIronMdb();
        Files files;
        const QDir dir(QString::fromStdString(folder));
        for (const QString& name : dir.entryList(QDir::Files))
            if (!name.startsWith("DRAW.")) files[name.toStdString()] = ReadAll(folder + "/" + name.toStdString());
        return files;
    };
    const Files before = raw();
    recorder.reset();
    sheets::redraw::RedrawAll(sheets::Editor.picture);
    EXPECT_FALSE(recorder.calls().empty());
    const Files after = raw();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, bytes] : before) {
        const auto got = after.find(name);
        ASSERT_NE(got, after.end()) << name;
        EXPECT_TRUE(got->second == bytes) << name;
    }
}

// The store steps of a placement on a project whose files cannot be written (a read-only copy): each answers that
// it stored nothing and tells the user which file refused, by the table of located kinds as the Locate commands
// call it; on the same project where it can be written each stores and tells nothing.
TEST_F(PlacementRecordsTest, AStoreStepThatCannotWriteItsFileSaysSoAndNamesTheFile)
{
    details::SectionArgs pileCap;
    pileCap.originX = 90;
    pileCap.originY = 40;
    pileCap.slabName = "S1";
    pileCap.elementName = "F3";
    pileCap.index = 3;
    details::SectionArgs beam;
    beam.originX = 12;
    beam.originY = 41;
    beam.slabName = "S1";
    beam.elementName = "B2";
    beam.index = 1;
    struct Case {
        std::string name;
        std::function<bool()> store;
        std::string file;   // the file told
        int line;           // the GNRL line told
    };
    const std::vector<Case> cases = {
        {"main rib's stirrup",
         [] {
             details::LocatedCall c;
             c.kind = sheets::records::KindMainRibSection;
             c.mainRib = RibCall(20, 33, 0);
             return details::LocatedKindOf(c.kind)->store(c);
         },
         "IMRip.1", 1658},
        {"pile cap's stirrup",
         [&] {
             details::LocatedCall c;
             c.kind = sheets::records::KindFootingSection;
             c.section = pileCap;
             return details::LocatedKindOf(c.kind)->store(c);
         },
         "FootsGRP.Dat", 1659},
        {"elevation's span stirrups",
         [&] {
             details::LocatedCall c;
             c.kind = sheets::records::KindBeamElevation;
             c.elevation = {beam.originX, beam.originY - details::ElevationOffsetY, beam.slabName, beam.elementName, 50, 1};
             return details::LocatedKindOf(c.kind)->store(c);
         },
         "I_B2.1", 1658},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = project.path() + "/" + std::to_string(&c - cases.data());
        writeProject(folder);
        const std::string file = folder + "/" + c.file;
        // The file as it stands, or that there is none (the main rib's is made by its first store).
        const auto state = [&] { return QFile::exists(QString::fromStdString(file)) ? "file " + ReadAll(file) : "none"; };
        const std::string before = state();
        {
            TestHost host;
            bool stored = true;
            {
                testsupport::ReadOnlyFolder readOnly(folder);
                stored = c.store();
            }
            EXPECT_FALSE(stored);
            ASSERT_EQ(host.told.size(), 1u);
            EXPECT_EQ(host.told[0], platform::Trim(shell::PromptLine("GNRL", c.line)) + " " + file);
            EXPECT_TRUE(state() == before);
        }
        TestHost host;
        EXPECT_TRUE(c.store());
        EXPECT_TRUE(host.told.empty()) << host.told.front();
        EXPECT_FALSE(state() == before);
    }
}
