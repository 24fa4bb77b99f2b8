// Footing groups: the record layout, creation and preparation, and the three footing designs through the driver,
// checked against hand calculations.
#include "foundations_fixture.h"
#include "shell_fixture.h"

#include "columns/ColumnFiles.h"
#include "foundations/FootingDesign.h"
#include "foundations/FootingDriver.h"
#include "foundations/FootingGroups.h"
#include "foundations/FootingSteps.h"
#include "app/ProjectRecord.h"
#include "platform/Files.h"
#include "structure/BeamRecord.h"
#include "structure/FootingSettings.h"
#include "tables/ReferenceRecords.h"
#include "state/Project.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <limits>
#include <sstream>

using app::StoreProjectDataInGlobals;
using app::WriteProjectData;

using namespace foundations;

namespace {

using footingtest::Catalogue;
using footingtest::Settings;

FootingGroupRecord Group(const std::string& name, int type)
{
    FootingGroupRecord g = FootingGroupRecord::decode(platform::Record(FootingGroupLength));
    g.UsedFlag = "1";
    g.GroupName = name;
    g.FootingType = static_cast<int16_t>(type);
    g.Repetitions = 1;
    ClearFootingGroup(g);
    g.Settings = Settings();
    return g;
}

// A 40 x 40 rectangular column of the group's own data.
void OwnSquareColumn(FootingGroupRecord& g, int k, float side = 40)
{
    g.ColumnShapes[static_cast<std::size_t>(k - 1)] = 1;
    g.ColumnDimA[static_cast<std::size_t>(k - 1)] = side;
    g.ColumnDimB[static_cast<std::size_t>(k - 1)] = side;
}

// The combined footing worked by hand in these tests: a second 40 cm column, loads of 60 and 90 t at x = 50 and
// 450 cm, a bearing capacity of 2.
void CombinedOn50And450(FootingGroupRecord& g)
{
    OwnSquareColumn(g, 2);
    g.Pu = 60;
    g.MuxPu2 = 90;
    g.Cx1 = 50;
    g.Cx2 = 450;
    g.Settings.BearingCapacity = 2;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& l)
{
    for (const auto& x : lines)
        if (x == l) return true;
    return false;
}

} // namespace

class FootingGroups : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        std::filesystem::create_directories(project("TMPDIR"));
        state::Project.SoilBearingCapacity = 0;
    }
    void put(const std::vector<FootingGroupRecord>& groups)
    {
        std::vector<platform::Record> recs;
        for (const auto& g : groups) recs.push_back(g.toRecord());
        writeRecords(project("FootsGRP.Dat"), FootingGroupLength, recs);
    }
    FootingGroupRecord get(int n)
    {
        FootingGroupRecord g;
        EXPECT_TRUE(ReadFootingGroup(state::Project.Path, n, g));
        return g;
    }
    std::vector<std::string> sheet(const std::string& name)
    {
        std::vector<std::string> lines;
        std::string bytes = readFile(FootingSheetPath(state::Project.Path, name));
        std::size_t p = 0;
        while (p < bytes.size()) {
            std::size_t e = bytes.find("\r\n", p);
            if (e == std::string::npos) e = bytes.size();
            lines.push_back(bytes.substr(p, e - p));
            p = e + 2;
        }
        return lines;
    }
    FootingDriverResult design(int selected, int all = 0)
    {
        messages.clear();
        return DesignFootingGroups(state::Project.Path, all, selected, Catalogue(), 0,
                                   [this](const std::string& t) { messages.push_back(t); });
    }
    // The whole sheet against its reviewed copy in tests/engine/footing_sheets (VELQO_WRITE_GOLDEN=1 rewrites it).
    void expectGolden(const std::string& sheetName, const std::string& golden)
    {
        const std::string path = std::string(VELQO_SOURCE_DIR) + "/tests/engine/footing_sheets/" + golden;
        const std::string actual = readFile(FootingSheetPath(state::Project.Path, sheetName));
        if (std::getenv("VELQO_WRITE_GOLDEN")) writeFile(path, actual);
        EXPECT_EQ(actual, readFile(path)) << golden;
    }
    std::vector<std::string> messages;
};

// ---------------------------------------------------------------------------------------------------------------
// Record layout and lifecycle

TEST(FootingGroupRecordLayout, FieldsSitAtTheirBytesAndSetThreeSketchesComeBeforeSetTwo)
{
    FootingGroupRecord g;
    g.UsedFlag = "1";
    g.NeckGroupNos = {7, 9};
    g.FootingType = 2;
    g.GroupName = "GR-A";
    g.Pu = 150;
    g.MuxPu2 = 90;
    g.Bar1ShapePoints[2][1] = 11;   // point 3, y
    g.Bar3ShapePoints[0][0] = 33;
    g.Bar2ShapePoints[0][0] = 22;
    g.TieShapePoints[49][1] = 55;
    g.BarCounts = {1, 2, 3};
    g.TieSteelKind = 2;
    g.Settings.LoadFactor = 1.5f;
    const platform::Record r = g.toRecord();
    ASSERT_EQ(r.size(), 2502u);
    EXPECT_EQ(r.u8(0), '1');
    EXPECT_EQ(r.i16(1), 7);
    EXPECT_EQ(r.i16(3), 9);
    EXPECT_EQ(r.i16(5), 2);
    EXPECT_EQ(r.text(7, 20), "GR-A");
    EXPECT_FLOAT_EQ(r.f32(189), 150);
    EXPECT_FLOAT_EQ(r.f32(205), 90);
    EXPECT_FLOAT_EQ(r.f32(309 + 4 * ((3 - 1) + 20 * (2 - 1))), 11);
    EXPECT_FLOAT_EQ(r.f32(509), 33);
    EXPECT_FLOAT_EQ(r.f32(709), 22);
    EXPECT_FLOAT_EQ(r.f32(1411 + 4 * ((50 - 1) + 50 * (2 - 1))), 55);
    EXPECT_EQ(r.i16(253), 1);
    EXPECT_EQ(r.i16(257), 3);
    EXPECT_EQ(r.i16(1389), 2);
    EXPECT_FLOAT_EQ(r.f32(2095 + 29), 1.5f);
}

TEST(FootingGroupRecordLayout, EveryByteSurvivesAReadAndWrite)
{
    platform::Record r(FootingGroupLength);
    // Printable bytes: texts are kept blank-padded, every other field bit for bit.
    for (std::size_t i = 0; i < r.size(); ++i) r.setU8(i, static_cast<uint8_t>(32 + (i * 37 + 11) % 95));
    platform::Record out(FootingGroupLength);
    FootingGroupRecord::decode(r).encode(out);
    EXPECT_EQ(out.bytes(), r.bytes());
}

TEST(FootingGroupRecordLayout, ClearStepKeepsIdentityStressesAndSettings)
{
    FootingGroupRecord g = Group("G", 3);
    g.Repetitions = 4;
    g.SoilStresses = {1, 2, 3, 4};
    g.Pu = 10;
    g.NeckGroupNos = {3, 4};
    g.BarCounts = {5, 5, 5};
    g.Bar2ShapeCodes[3] = 8;
    g.TieLength = 100;
    g.LocatedFlag = 1;
    ClearFootingGroup(g);
    EXPECT_EQ(g.Repetitions, 4);
    EXPECT_EQ(g.FootingType, 3);
    EXPECT_EQ(g.SoilStresses, (std::array<float, 4>{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(g.Settings.LoadFactor, 1.5f);
    EXPECT_EQ(g.Pu, 0);
    EXPECT_EQ(g.NeckGroupNos, (std::array<int16_t, 2>{0, 0}));
    EXPECT_EQ(g.BarCounts, (std::array<int16_t, 3>{0, 0, 0}));
    EXPECT_EQ(g.Bar2ShapeCodes[3], 0);
    EXPECT_EQ(g.TieLength, 0);
    EXPECT_EQ(g.LocatedFlag, 0);
    EXPECT_EQ(g.LoadType, 1);
    EXPECT_EQ(g.BarSteelKind, 1);
    EXPECT_EQ(g.TieSteelKind, 2);
}

TEST_F(FootingGroups, NewGroupsAreAppendedNeverReusedAndTakeTheSettings)
{
    structure::WriteProgramFootingSettings(general(""), Settings());
    ASSERT_EQ(CreateFootingGroup(state::Project.Path, general(""), "F1", 1).recordNo, 1);
    ASSERT_EQ(CreateFootingGroup(state::Project.Path, general(""), "F2", 3).recordNo, 2);
    ASSERT_EQ(CreateFootingGroup(state::Project.Path, general(""), "F3", 2).recordNo, 3);
    FootingGroupRecord g2 = get(2);
    g2.UsedFlag = "0";
    ASSERT_TRUE(WriteFootingGroup(state::Project.Path, 2, g2));
    EXPECT_EQ(CreateFootingGroup(state::Project.Path, general(""), "F4", 1).recordNo, 4);

    const FootingGroupRecord iso = get(1), pile = get(2), comb = get(3);
    EXPECT_EQ(iso.name(), "F1");
    EXPECT_EQ(iso.Repetitions, 1);
    EXPECT_FLOAT_EQ(iso.FootingH, 30);        // MinDepth(1)
    EXPECT_FLOAT_EQ(iso.FootingDF, 200);      // FoundationDepth
    EXPECT_FLOAT_EQ(pile.Footingd, 60);       // least pile diameter
    EXPECT_FLOAT_EQ(pile.FootingH, 0);
    EXPECT_FLOAT_EQ(comb.Settings.BearingCapacity, 2.5f);
    EXPECT_FALSE(get(2).isLive());
}

TEST_F(FootingGroups, NewGroupsAreDesignedForTheProjectsSoil)
{
    structure::WriteProgramFootingSettings(general(""), Settings());   // 2.5 kg/cm2
    std::vector<columns::ColumnGroupRecord> necks(1);
    necks[0].Flag = "1";
    necks[0].ColumnCount = 1;
    writeRecords(project("FCOLSGRP.DAT"), 2857, {necks[0].toRecord()});
    app::ProjectData d;
    d.SoilBearingCapacity = 2.0f;
    ASSERT_TRUE(WriteProjectData(state::Project.Path, d));
    StoreProjectDataInGlobals(d);   // as opening the project does
    EXPECT_FLOAT_EQ(ProjectSoilBearingCapacity(), 2.0f);
    ASSERT_TRUE(PrepareFootingGroupsFromNecks(state::Project.Path, general(""), 1).ok);
    ASSERT_EQ(CreateFootingGroup(state::Project.Path, general(""), "F2", 2).recordNo, 2);
    EXPECT_FLOAT_EQ(get(1).Settings.BearingCapacity, 2.0f);
    EXPECT_FLOAT_EQ(get(2).Settings.BearingCapacity, 2.0f);
    EXPECT_FLOAT_EQ(get(2).Settings.LoadFactor, Settings().LoadFactor);   // the rest from the settings
    // A project without a capacity leaves the settings' own.
    d.SoilBearingCapacity = 0;
    ASSERT_TRUE(WriteProjectData(state::Project.Path, d));
    StoreProjectDataInGlobals(d);   // as opening the project does
    ASSERT_EQ(CreateFootingGroup(state::Project.Path, general(""), "F3", 1).recordNo, 3);
    EXPECT_FLOAT_EQ(get(3).Settings.BearingCapacity, 2.5f);
    EXPECT_FLOAT_EQ(get(1).Settings.BearingCapacity, 2.0f);   // existing groups keep theirs
}

TEST_F(FootingGroups, NamesThatCouldLeaveTheFolderAreRefused)
{
    for (const std::string bad : {"../x", "a/b", "c:\\d", "  ", "a\\b"}) {
        const auto r = CreateFootingGroup(state::Project.Path, general(""), bad, 1);
        EXPECT_EQ(r.status, FootingCreateStatus::BadName) << bad;
    }
    EXPECT_EQ(FootingGroupCount(state::Project.Path), 0);
    // A stored name with separators still gives a sheet inside the work folder.
    const std::string p = FootingSheetPath(state::Project.Path, "../../etc/x");
    EXPECT_EQ(std::filesystem::path(p).parent_path(), std::filesystem::path(project("TMPDIR")));
}

TEST_F(FootingGroups, PreparedGroupsFollowTheLiveNeckGroups)
{
    std::vector<columns::ColumnGroupRecord> necks(3);
    necks[0].Flag = "1";
    necks[0].ColumnCount = 4;
    necks[0].Pu = 120;
    necks[0].Length = 150;
    necks[1].Flag = "0";
    necks[2].Flag = "1";
    necks[2].ColumnCount = 2;
    necks[2].Pu = 80;
    necks[2].Length = 170;
    std::vector<platform::Record> recs;
    for (auto& n : necks) recs.push_back(n.toRecord());
    writeRecords(project("FCOLSGRP.DAT"), 2857, recs);
    // Old groups go: numbering starts again at 1.
    put({Group("OLD1", 1), Group("OLD2", 1), Group("OLD3", 1)});

    auto r = PrepareFootingGroupsFromNecks(state::Project.Path, general(""), 0);   // no FOOTSSET.DAT yet
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(FootingGroupCount(state::Project.Path), 2);
    const FootingGroupRecord g1 = get(1), g2 = get(2);
    EXPECT_EQ(g1.name(), "Gr-Ft1");
    EXPECT_EQ(g2.name(), "Gr-Ft2");
    EXPECT_EQ(g1.FootingType, 1);
    EXPECT_EQ(g1.Repetitions, 4);
    EXPECT_FLOAT_EQ(g1.Pu, 120);
    EXPECT_FLOAT_EQ(g1.FootingDF, 150);
    EXPECT_EQ(g2.NeckGroupNos[0], 3);
    EXPECT_FLOAT_EQ(g2.Pu, 80);

    structure::WriteProgramFootingSettings(general(""), Settings());
    r = PrepareFootingGroupsFromNecks(state::Project.Path, general(""), 3);
    ASSERT_TRUE(r.ok);
    EXPECT_FLOAT_EQ(get(1).FootingDF, 200);   // the settings' depth of foundation
    EXPECT_FLOAT_EQ(get(2).Footingd, 60);
    EXPECT_EQ(CreateFootingGroup(state::Project.Path, general(""), "NEW", 1).recordNo, 3);
}

// A group is designed with its own bearing capacity; the project's value stays, so the project data saved after
// the run and the next new group still carry the project's soil.
TEST_F(FootingGroups, DesignUsesEachGroupsCapacityAndLeavesTheProjectsAlone)
{
    structure::WriteProgramFootingSettings(general(""), Settings());
    app::ProjectData d;
    d.SoilBearingCapacity = 2.0f;
    ASSERT_TRUE(WriteProjectData(state::Project.Path, d));
    StoreProjectDataInGlobals(d);   // as opening the project does
    FootingGroupRecord a = Group("SOIL25", 1), b = Group("SOIL40", 1);
    OwnSquareColumn(a, 1);
    OwnSquareColumn(b, 1);
    a.Pu = b.Pu = 150;   // 100 t in service
    a.Settings.BearingCapacity = 2.5f;
    b.Settings.BearingCapacity = 4.0f;
    put({a, b});
    ASSERT_EQ(design(0, 1).result, 0);
    // Square plans of area P / q: 100000 / 2.5 = 200^2 and 100000 / 4 = 158.1^2, rounded up to 5 cm.
    EXPECT_FLOAT_EQ(get(1).FootingA, 200);
    EXPECT_FLOAT_EQ(get(2).FootingA, 160);
    EXPECT_FLOAT_EQ(state::Project.SoilBearingCapacity, 2.0f);
    EXPECT_FLOAT_EQ(app::ProjectDataFromGlobals().SoilBearingCapacity, 2.0f);   // what saving the project writes
    ASSERT_EQ(CreateFootingGroup(state::Project.Path, general(""), "NEW", 1).recordNo, 3);
    EXPECT_FLOAT_EQ(get(3).Settings.BearingCapacity, 2.0f);
    EXPECT_FLOAT_EQ(get(1).Settings.BearingCapacity, 2.5f);
    EXPECT_FLOAT_EQ(get(2).Settings.BearingCapacity, 4.0f);
}

// ---------------------------------------------------------------------------------------------------------------
// Isolated footing

TEST_F(FootingGroups, WorkedIsolatedExampleIsSizedReinforcedAndWrittenAsHandCalculated)
{
    FootingGroupRecord g = Group("ISO1", 1);
    OwnSquareColumn(g, 1);
    g.Pu = 150;
    put({g});
    const FootingDriverResult r = design(1);
    ASSERT_EQ(r.result, 0) << r.message;
    const FootingGroupRecord d = get(1);
    EXPECT_EQ(d.DesignedFlag, -1);
    // P = 100 t, area 40000 cm2, x = 80: A = B = 200; all corners 2.5 kg/cm2.
    EXPECT_FLOAT_EQ(d.FootingA, 200);
    EXPECT_FLOAT_EQ(d.FootingB, 200);
    for (float q : d.SoilStresses) EXPECT_NEAR(q, 2.5, 1e-5);
    // Depth: punching D = 35.066 (cut to 35.06 on the sheet) rounds to 40, H = 47; Ps = 320 * 40 * 14.246 = 182.35 t
    // (cut to 182.34).
    EXPECT_FLOAT_EQ(d.FootingH, 47);
    // Mux = Muy = 3.75 * 80^2 / 2 * 200 = 24 t.m.
    EXPECT_NEAR(d.MomentX, 24, 1e-4);
    EXPECT_NEAR(d.MomentY, 24, 1e-4);
    // rho = (0.85*250/3600)(1 - sqrt(1 - 2.61*2.4e6/(250*200*40^2))), As = 47 * rho * 200.
    const double rho = (0.85 * 250 / 3600) * (1 - std::sqrt(1 - 2.61 * 2.4e6 / (250.0 * 200 * 1600)));
    EXPECT_NEAR(d.AsRequired[0], 47 * rho * 200, 1e-3);
    EXPECT_NEAR(d.AsRequired[0], 22.17, 0.01);
    EXPECT_NEAR(d.AsRequired[1], d.AsRequired[0], 1e-5);
    // 12 mm: 20 bars at 9.79 cm < 10, so 14 mm: 15 bars at 186/14 = 13.3 cm.
    EXPECT_EQ(d.BarCounts[0], 15);
    EXPECT_FLOAT_EQ(d.BarDiameters[0], 14);
    EXPECT_NEAR(d.AsProvided[0], 15 * 1.54, 1e-4);
    EXPECT_FLOAT_EQ(d.BarSpacings[0], 13);
    // Straight bars with legs min(20, 47 - 14): 200 - 14 + 40.
    EXPECT_FLOAT_EQ(d.BarLengths[0], 226);
    EXPECT_FLOAT_EQ(d.BarLengths[1], 226);
    EXPECT_EQ(d.BarSteelKind, 2);
    EXPECT_FLOAT_EQ(state::Project.SoilBearingCapacity, 0);   // the project's own value is left alone

    const auto s = sheet("ISO1");
    ASSERT_GE(s.size(), 6u);
    EXPECT_EQ(s[0], "         FOOTING DESIGN");
    EXPECT_EQ(s[1], "         ISOLATED FOOTING");
    EXPECT_EQ(s[2], "           ISO1                ");
    EXPECT_EQ(s[3], "");
    EXPECT_EQ(s[4], "INPUT DATA");
    EXPECT_TRUE(HasLine(s, "  Pu=  150.00 ton"));
    EXPECT_TRUE(HasLine(s, "  a =  40  cm"));
    EXPECT_TRUE(HasLine(s, "  Fc= 250  kg/cm2"));
    EXPECT_TRUE(HasLine(s, "  Min percentage Ast %  =   0.1800 %"));
    EXPECT_TRUE(HasLine(s, "  Area = P * 1000 / SoilBcapcity!=  40000.00 cm2"));
    EXPECT_TRUE(HasLine(s, "  Q(1)=P*1000/Area + MX * (a/2)/IX - My *(B/2)/IY=  2.50 kg/cm2"));
    EXPECT_TRUE(HasLine(s, "  Vc= 0.53 * 0.85* Sqr(Fc)=   7.12 kg/cm2"));
    EXPECT_TRUE(HasLine(s, "  Length from edge to critical section in X direction =  80.00 cm"));
    EXPECT_TRUE(HasLine(s, "  D = (Length at critical section) * Qu / (Vc + Qu )=  27.59 cm"));
    EXPECT_TRUE(HasLine(s, "  D  = (-B1 + Sqr(B1 ^ 2 + 4 * A1 * C1)) / (2 * A1)=  35.06 cm"));
    EXPECT_TRUE(HasLine(s, "  H= 47  cm"));
    EXPECT_TRUE(HasLine(s, "  Ps = ((b + d) * 2 + (a + d) * 2) * d * Vc= 182.34 ton"));
    EXPECT_TRUE(HasLine(s, "  Mux = (Qu * LF * L ^ 2 / 2) * B=  24.00 ton.m"));
    EXPECT_TRUE(HasLine(s, "  QUANTITY= 15  DIAMETER= 14 "));
    EXPECT_EQ(s.back(), "  QUANTITY= 15  DIAMETER= 14 ");
    // The final dimensions give the thickness built: D 35.06 rounded up to 40 cm, plus the 7 cm cover.
    const auto fin = std::find(s.begin(), s.end(), "Final footing dimension");
    ASSERT_LT(fin + 4, s.end());
    EXPECT_EQ(*(fin + 4), "  H= 47  cm");
    expectGolden("ISO1", "isolated.Analy");
}

TEST(IsolatedFootingDesign, PunchingRootAndBeamShearDepthSatisfyTheirEquations)
{
    // Punching at d/2 from the column faces: the depth D makes the section's resistance Vc * b0(D) * D equal the
    // factored load, b0(D) being the perimeter at D/2 outside the faces and Vc = 0.53 * 0.85 (1 + 2 / beta) sqrt(Fc),
    // at most 1.06 * 0.85 sqrt(Fc), beta the longer over the shorter side.
    struct PunchCase {
        const char* what;
        ColumnSection column;
        float pu, fc;
        double beta;
        double (*perimeter)(const std::array<float, 5>& c, double D);
    };
    const PunchCase punch[] = {
        {"square", {1, {40, 40, 0, 0, 0}}, 150, 250, 1,
         [](const std::array<float, 5>& c, double D) { return 2 * (c[0] + D) + 2 * (c[1] + D); }},
        {"long rectangle", {1, {30, 90, 0, 0, 0}}, 200, 250, 3,
         [](const std::array<float, 5>& c, double D) { return 2 * (c[0] + D) + 2 * (c[1] + D); }},
        {"circle", {2, {45, 0, 0, 0, 0}}, 120, 300, 1,
         [](const std::array<float, 5>& c, double D) { return 3.14159265359 * (c[0] + D); }},
        {"tee", {3, {50, 25, 20, 15, 20}}, 180, 250, 50.0 / 40,
         [](const std::array<float, 5>& c, double D) { return 2 * (c[0] + D) + 2 * (c[1] + c[3] + D); }},
        {"L", {4, {45, 35, 20, 15, 0}}, 90, 200, 45.0 / 35,
         [](const std::array<float, 5>& c, double D) { return 2 * (c[0] + D) + 2 * (c[1] + D); }},
    };
    for (const PunchCase& c : punch) {
        const IsolatedPunching p = IsolatedPunchingDepth(c.column, c.pu, c.fc);
        const double vc = std::min(0.53 * 0.85 * (1 + 2 / c.beta), 1.06 * 0.85) * std::sqrt(double(c.fc));
        EXPECT_NEAR(p.vc, vc, 1e-4 * vc) << c.what;
        EXPECT_NEAR(p.betac, c.beta, 1e-6) << c.what;
        ASSERT_GT(p.depth, 0) << c.what;
        EXPECT_NEAR(vc * c.perimeter(c.column.dims, p.depth) * p.depth, c.pu * 1000.0, 2e-5 * c.pu * 1000) << c.what;
        // The section at that depth just carries the load.
        EXPECT_NEAR(IsolatedPunchingResistance(c.column, p.depth, p.vc, c.pu).ps, c.pu * 1000.0, 2e-5 * c.pu * 1000)
            << c.what;
        EXPECT_TRUE(IsolatedPunchingResistance(c.column, p.depth + 0.5f, p.vc, c.pu).safe) << c.what;
        EXPECT_FALSE(IsolatedPunchingResistance(c.column, p.depth - 0.5f, p.vc, c.pu).safe) << c.what;
    }
    // The worked example: D = 35.066.
    EXPECT_NEAR(IsolatedPunchingDepth({1, {40, 40, 0, 0, 0}}, 150, 250).depth, 35.066, 0.001);

    // Beam shear at d from the face: the depth d1 balances the ultimate pressure beyond the section against the
    // concrete's shear, Qu (L - d1) = Vu d1, Vu = 0.53 * 0.85 sqrt(Fc); L is the cantilever with the larger
    // area L x (the footing's side across it).
    struct ShearCase {
        const char* what;
        IsolatedLayout layout;
        float qmax;
        double L;
        bool alongX;
    };
    const ShearCase shear[] = {
        // (300 - 40) / 2 = 130 along A over B 250 against (250 - 60) / 2 = 95 along B over A 300.
        {"rectangle", {{1, {40, 60, 0, 0, 0}}, true, 300, 250, 0, 0}, 2.0f, 130, false},
        // Equal cantilevers of 80: the one along B is taken.
        {"square", {{1, {40, 40, 0, 0, 0}}, true, 200, 200, 0, 0}, 2.5f, 80, true},
        // Column centre at 170, 150 on 300 x 300: max(170 - 20, 300 - 190) = 150 along B, 130 along A.
        {"eccentric", {{1, {40, 40, 0, 0, 0}}, false, 300, 300, 170, 150}, 1.8f, 150, true},
        // Circle of 45 on 300 x 200: 127.5 along A over 200 against 77.5 along B over 300.
        {"circle", {{2, {45, 0, 0, 0, 0}}, true, 300, 200, 0, 0}, 2.2f, 127.5, false},
    };
    const float lf = 1.5f, fc = 250;
    const double vu = 0.53 * 0.85 * std::sqrt(250.0);
    for (const ShearCase& c : shear) {
        const IsolatedBeamShear s = IsolatedBeamShearDepth(c.layout, c.qmax, lf, fc);
        const double qu = c.qmax * 1.5;
        EXPECT_NEAR(s.vc, vu, 1e-5) << c.what;
        EXPECT_EQ(s.alongX, c.alongX) << c.what;
        EXPECT_NEAR(s.length, c.L, 1e-4) << c.what;
        EXPECT_NEAR(qu * (c.L - s.depth), vu * s.depth, 1e-4 * vu * s.depth) << c.what;
    }
    EXPECT_NEAR(IsolatedBeamShearDepth(shear[1].layout, 2.5f, lf, fc).depth, 27.59, 0.01);
}

TEST_F(FootingGroups, IsolatedCornerPressuresAverageLoadOverAreaAndVaryLinearlyWithTheMoments)
{
    // Given 300 x 300 x 60, P = 100 t; Mux = 15 t.m and Muy = 7.5 t.m give MX = 1e6 and MY = 5e5 kg.cm:
    // Q = P/(AB) +- 6 MX / (B A^2) +- 6 MY / (A B^2).
    FootingGroupRecord g = Group("ECC", 1);
    OwnSquareColumn(g, 1);
    g.Pu = 150;
    g.MuxPu2 = 15;
    g.Muy = 7.5f;
    g.FootingA = 300;
    g.FootingB = 300;
    g.FootingH = 60;
    put({g});
    ASSERT_EQ(design(1).result, 0) << messages.front();
    const auto q = get(1).SoilStresses;
    const double mean = 100000.0 / 90000, x = 6e6 / (300.0 * 90000), y = 3e6 / (300.0 * 90000);
    EXPECT_NEAR(q[0], mean + x - y, 1e-5);
    EXPECT_NEAR(q[1], mean - x - y, 1e-5);
    EXPECT_NEAR(q[2], mean - x + y, 1e-5);
    EXPECT_NEAR(q[3], mean + x + y, 1e-5);
    EXPECT_NEAR((q[0] + q[1] + q[2] + q[3]) / 4, mean, 1e-5);
    // Given H: the plan stays as given and the thickness too.
    EXPECT_FLOAT_EQ(get(1).FootingA, 300);
    EXPECT_FLOAT_EQ(get(1).FootingH, 60);
}

TEST_F(FootingGroups, IsolatedChecksOfAGivenFootingStopWithTheirMessageAndKeepTheRecord)
{
    struct Case {
        const char* what;
        float A, B, H, pu, mux;
        std::string message;
    };
    const std::vector<Case> cases = {
        // corner in tension: MX = 6e6 kg.cm, 6 MX/(B A^2) = 1.333 > P/AB = 1.111 at corners 2 and 3
        {"tension", 300, 300, 60, 150, 90, "Tension stresses at corner(s): 2, 3\nChange footing dimension"},
        // 200 t on 200 x 200: 5 kg/cm2 everywhere
        {"pressure", 200, 200, 60, 300, 0,
         "Pressure exceeds safe bearing capacity at corner(s): 1, 2, 3, 4\n 5.00, 5.00, 5.00, 5.00 exceed  2.5 "
         "Kg/cm^2\nChange footing dimension"},
        // d = 27 below the beam-shear depth 27.59
        {"beam shear", 200, 200, 34, 150, 0, "Unsafe beam shear, increase footing depth"},
        // d = 28 passes beam shear; Ps = 272*28*14.245 = 108.5 t < 150 t; required H = 35.07 + 7
        {"punching", 200, 200, 35, 150, 0, "Unsafe punching shear, set footing depth(H) >=  42.0"},
        // column 40 + d 93 does not fit into 120
        {"fit", 120, 200, 100, 50, 0, "Check your data"},
    };
    for (const Case& c : cases) {
        FootingGroupRecord g = Group("CHK", 1);
        OwnSquareColumn(g, 1);
        g.Pu = c.pu;
        g.MuxPu2 = c.mux;
        g.FootingA = c.A;
        g.FootingB = c.B;
        g.FootingH = c.H;
        g.AsRequired = {9, 9, 9};
        g.DesignedFlag = -1;
        put({g});
        const auto r = design(1);
        EXPECT_EQ(r.result, 2) << c.what;
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_EQ(messages[0], c.message) << c.what;
        // Only what the driver cleared has changed.
        FootingGroupRecord expect = g;
        expect.AsRequired[0] = expect.AsRequired[1] = 0;
        expect.DesignedFlag = 0;
        EXPECT_EQ(get(1).toRecord().bytes(), expect.toRecord().bytes()) << c.what;
    }
}

TEST_F(FootingGroups, IsolatedMinimumDepthGovernsTheSteelAndTheStoredThickness)
{
    FootingGroupRecord g = Group("MIND", 1);
    OwnSquareColumn(g, 1);
    g.Pu = 150;
    g.Settings.MinDepth[0] = 60;
    put({g});
    ASSERT_EQ(design(1).result, 0);
    const FootingGroupRecord d = get(1);
    // The steel is worked at depth 60, so the footing is 60 + 7 thick (not 47).
    EXPECT_FLOAT_EQ(d.FootingH, 67);
    const double rho = (0.85 * 250 / 3600) * (1 - std::sqrt(1 - 2.61 * 2.4e6 / (250.0 * 200 * 3600)));
    ASSERT_LT(rho, 0.0018);   // the minimum ratio governs
    EXPECT_NEAR(d.AsRequired[0], 67 * 0.0018 * 200, 1e-3);
    const auto s = sheet("MIND");
    EXPECT_TRUE(HasLine(s, "  H= 47  cm"));   // the sheet's depth-step thickness
    EXPECT_TRUE(HasLine(s, "  H= 67  cm"));   // the final dimension: the thickness stored, 60 + 7
}

TEST_F(FootingGroups, IsolatedSizingNeverGivesAFootingNarrowerThanItsColumn)
{
    // 100 x 20 wall-like column, P = 2 t, area 800 cm2: (100 + 2x)(20 + 2x) = 800 gives x = -5.505, A' = 88.99,
    // B' = 8.99; rounded 90 and 10. B is raised to b = 20 and A to a = 100.
    FootingGroupRecord g = Group("SMALL", 1);
    g.ColumnShapes[0] = 1;
    g.ColumnDimA[0] = 100;
    g.ColumnDimB[0] = 20;
    g.Pu = 3;
    put({g});
    ASSERT_EQ(design(1).result, 0) << messages.front();
    const FootingGroupRecord d = get(1);
    EXPECT_FLOAT_EQ(d.FootingA, 100);
    EXPECT_FLOAT_EQ(d.FootingB, 20);
    EXPECT_TRUE(HasLine(sheet("SMALL"), "  A= 88.98 cm"));
}

// ---------------------------------------------------------------------------------------------------------------
// Combined footing

TEST_F(FootingGroups, CombinedFootingPutsTheResultantAtTheMiddleAndItsMomentsBalanceTheLoads)
{
    // Pu1 = 60 t at 50 cm, Pu2 = 90 t at 450 cm, LF 1.5, qa 2: Ex1 = 240, B = 580. With e = 0 the upward load
    // Qu A per cm is (Pu1 + Pu2) / B = 258.62 kg/cm whatever the width. Zero shear between the columns at
    // x0 = Pu1 / (Qu A) = 232 cm; Mmid = |Qu A x0^2 / 2 - (x0 - 50) Pu1| = 39.6 t.m; at the right face of
    // column 2 (x = 470): |Qu A 470^2 / 2 - 420 Pu1 - 20 Pu2| = 15.64 t.m, the largest face moment.
    FootingGroupRecord g = Group("COMB", 2);
    OwnSquareColumn(g, 1);
    CombinedOn50And450(g);
    put({g});
    const auto r = design(1);
    ASSERT_EQ(r.result, 0) << r.message;
    const FootingGroupRecord d = get(1);
    EXPECT_FLOAT_EQ(d.FootingB, 580);
    EXPECT_GE(d.FootingA, 90);   // Ad = 50000 / 580 = 86.2 rounds to 90
    EXPECT_EQ(std::fmod(d.FootingA, 5.0f), 0);
    const double w = 150000.0 / 580, x0 = 60000 / w;
    EXPECT_NEAR(d.MomentYBetween, std::fabs(w * x0 * x0 / 2 - (x0 - 50) * 60000) / 1e5, 1e-3);
    EXPECT_NEAR(d.MomentYBetween, 39.6, 0.01);
    EXPECT_NEAR(d.MomentY, std::fabs(w * 470 * 470 / 2 - 420 * 60000.0 - 20 * 90000.0) / 1e5, 1e-3);
    // The four pressures are equal to P / (A B) with the final plan... of the last pass before rounding A; all
    // equal.
    EXPECT_FLOAT_EQ(d.SoilStresses[0], d.SoilStresses[3]);
    EXPECT_FLOAT_EQ(d.Cy1, d.FootingA / 2);
    EXPECT_FLOAT_EQ(d.Cy2, d.FootingA / 2);
    EXPECT_EQ(d.DesignedFlag, -1);
    // Straight bars: the stored counts of sets 1 and 2 are twice the chosen ones.
    EXPECT_EQ(d.BarCounts[0] % 2, 0);
    EXPECT_EQ(d.BarCounts[1] % 2, 0);
    EXPECT_FLOAT_EQ(d.BarLengths[2], 580 - 14);
    EXPECT_FLOAT_EQ(d.Footingd, 10);
    const auto s = sheet("COMB");
    EXPECT_TRUE(HasLine(s, "         COMBINED FOOTING"));
    EXPECT_TRUE(HasLine(s, "  Area = P / SoilBcapcity!= 50000.00  cm2"));
    EXPECT_TRUE(HasLine(s, "  Ex1 = PU2 * (Cx2 - Cx1) / (PU1 + PU2)= 240.00 cm"));
    EXPECT_TRUE(HasLine(s, "  Location of Max B.M between columns from left=  232.0 cm"));
    EXPECT_TRUE(HasLine(s, "Ps1 > Pu1    O.K "));
    expectGolden("COMB", "combined.Analy");
}

// The standard footing (580 x 155, D = 43, cover 7, bars from 12 mm, at least 10 cm apart):
//   set 1 along B, over A: 0.0018 * 155 * 43 = 12.00 cm2 -> 11 x 12 mm (12.44), (155 - 14) / 10 = 14.1 cm apart;
//   set 2 across, over B: 0.0018 * 580 * 43 = 44.89 cm2 -> 40 x 12 mm (45.24), (580 - 14) / 39 = 14.5 cm apart.
// Straight bars (shape 1) lay both at the bottom and at the top: stored 22 and 80, shown 2 x 11 and 2 x 40. Twenty-two
// bars would need 21 x 14 = 294 cm of a 141 cm width. Closed bars (shape 2) are one layer: stored as chosen.
TEST(CombinedFootingBars, CountsArePerLayerAndFitTheirWidthAtTheirSpacing)
{
    struct Case {
        int shape;
        std::array<int, 3> layers;
    };
    // Shape 0 is read as 1, open bars with legs, laid in two layers.
    for (const Case& c : {Case{1, {2, 2, 1}}, Case{0, {2, 2, 1}}, Case{2, {1, 1, 1}}}) {
        SCOPED_TRACE(c.shape);
        FootingDesignInput in;
        in.group = Group("COMB", 2);
        in.group.Pu = 60;
        in.group.MuxPu2 = 90;
        in.group.Cx1 = 50;
        in.group.Cx2 = 450;
        in.group.Settings.BearingCapacity = 2;
        in.group.Settings.BarShape[1] = static_cast<int16_t>(c.shape);
        in.columns[0] = in.columns[1] = {1, {40, 40, 0, 0, 0}};
        in.bars = Catalogue();
        const FootingDesignOutcome o = DesignCombinedFooting(in);
        ASSERT_EQ(o.result, 0) << o.message;
        const FootingGroupRecord& g = o.writes.back();
        ASSERT_FLOAT_EQ(g.FootingA, 155);
        ASSERT_FLOAT_EQ(g.FootingB, 580);
        EXPECT_EQ(FootingBarsPerLayer(g, 1), 11);
        EXPECT_EQ(FootingBarsPerLayer(g, 2), 40);
        EXPECT_FLOAT_EQ(g.BarSpacings[0], 14);
        EXPECT_FLOAT_EQ(g.BarSpacings[1], 14);
        const float spread[3] = {g.FootingA - 14, g.FootingB - 14, g.FootingA - 14};
        for (int k = 1; k <= 3; ++k) {
            const std::size_t i = static_cast<std::size_t>(k - 1);
            const int n = FootingBarsPerLayer(g, k);
            EXPECT_EQ(FootingBarLayers(g, k), c.layers[i]) << k;
            EXPECT_EQ(g.BarCounts[i], c.layers[i] * n) << k;
            // The bars of one layer fit their width at the stored (floored) spacing, one more would not.
            ASSERT_GE(n, 2) << k;
            EXPECT_LE((n - 1) * g.BarSpacings[i], spread[i]) << k;
            EXPECT_GT((n - 1) * (g.BarSpacings[i] + 1), spread[i]) << k;
            // The sheet says the same.
            const std::string count = c.layers[i] == 2 ? "2 x " + std::to_string(n) : std::to_string(n);
            EXPECT_TRUE(std::any_of(o.sheet.begin(), o.sheet.end(), [&](const std::string& l) {
                return l.rfind("QUANTITY= " + count + "  DIAMETER=", 0) == 0;
            })) << k << ": " << count;
        }
    }
}

TEST_F(FootingGroups, AnUnsetBarShapeIsDesignedAsOpenBarsWithLegs)
{
    // Open bars run the side less both covers and carry a leg of min(anchor 20, depth - 2 covers) at each end.
    // Isolated, Pu 150 on a 40 x 40 column: A = B = 200, H = 47 (as worked above); legs min(20, 47 - 14) = 20:
    // 200 - 14 + 40 = 226 both ways.
    // Combined, Pu 60 and 90 t at 50 and 450 on qa 2: A = 155, B = 580; bars along 580 - 14 + 40 = 606, across
    // 155 - 14 + 40 = 181, the top bars between the columns straight, 580 - 14 = 566.
    struct Case {
        int type;
        int16_t shape;
        std::array<float, 3> lengths;
    };
    const Case cases[] = {
        {1, 0, {226, 226, 0}}, {1, 1, {226, 226, 0}}, {2, 0, {606, 181, 566}}, {2, 1, {606, 181, 566}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " shape " + std::to_string(c.shape));
        FootingGroupRecord g = Group("OPEN", c.type);
        OwnSquareColumn(g, 1);
        if (c.type == 1) {
            g.Pu = 150;
        } else {
            CombinedOn50And450(g);
        }
        g.Settings.BarShape[static_cast<std::size_t>(c.type - 1)] = c.shape;
        put({g});
        const auto r = design(1);
        ASSERT_EQ(r.result, 0) << r.message;
        const FootingGroupRecord d = get(1);
        ASSERT_EQ(d.DesignedFlag, -1);
        ASSERT_FLOAT_EQ(d.FootingA, c.type == 1 ? 200 : 155);
        ASSERT_FLOAT_EQ(d.FootingB, c.type == 1 ? 200 : 580);
        // Legs of the full anchor: the working depth is at least H less the cover.
        ASSERT_GE(d.FootingH - 3 * 7, 20);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(d.BarLengths[k], c.lengths[k]) << k;
    }
}

TEST_F(FootingGroups, CombinedGivenPlanKeepsItsLengthWhenTheWidthGrows)
{
    FootingGroupRecord g = Group("GIVEN", 2);
    OwnSquareColumn(g, 1);
    OwnSquareColumn(g, 2);
    g.Pu = 60;
    g.MuxPu2 = 90;
    g.Cx1 = 50;
    g.Cx2 = 450;
    g.FootingA = 95;   // the least width that fits a 40 cm column with d = 53
    g.FootingB = 600;
    g.FootingH = 60;
    g.Settings.BearingCapacity = 5;
    put({g});
    const auto r = design(1);
    ASSERT_EQ(r.result, 0) << r.message;
    const FootingGroupRecord d = get(1);
    EXPECT_FLOAT_EQ(d.FootingB, 600);
    EXPECT_GT(d.FootingA, 95);
    // e = Ex1 + Cx1 - B/2 = -10: corners 1 and 2 (column 1's end) carry more.
    EXPECT_GT(d.SoilStresses[0], d.SoilStresses[2]);
    EXPECT_FLOAT_EQ(d.FootingH, 60);
}

TEST_F(FootingGroups, CombinedFootingStopsWithTheExactTextsOfItsMessages)
{
    FootingGroupRecord g = Group("TENS", 2);
    OwnSquareColumn(g, 1);
    OwnSquareColumn(g, 2);
    g.Pu = 10;
    g.MuxPu2 = 140;
    g.Cx1 = 50;
    g.Cx2 = 150;
    g.FootingA = 200;
    g.FootingB = 600;   // the resultant far left of the middle
    g.FootingH = 60;
    put({g});
    EXPECT_EQ(design(1).result, 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Tension stresses at corner(s):3,4\nChange footing dimension  for TENS                ");
}

// The isolated sheet names what it computes with: the beam-shear stress 0.53 * 0.85 * sqrt(Fc) is Vc, and the
// punching resistance is taken at the effective depth d, not at the thickness H.
TEST(IsolatedFootingSheet, ShearLinesNameVcAndThePunchingDepthD)
{
    // 40 x 40 column, Pu 150 t, Fc 250: Vc(beam) = 0.53 * 0.85 * 15.811 = 7.123; Vc(punching) = 1.06 * 0.85 *
    // 15.811 = 14.246 (beta 1 gives 1.59, cut to 1.06). Ps = (2 (a + d) + 2 (b + d)) d Vc:
    //   sized, d = 40:            320 * 40 * 14.246 = 182.35 t;
    //   given H = 50 (d = 43):    332 * 43 * 14.246 = 203.38 t (with H = 50: 360 * 50 * 14.246 = 256.4 t).
    struct Case {
        const char* what;
        float A, B, H;
        double d;
    };
    const Case cases[] = {{"sized", 0, 0, 0, 40}, {"given", 200, 200, 50, 43}};
    const double vcBeam = 0.53 * 0.85 * std::sqrt(250.0), vcPunch = 1.06 * 0.85 * std::sqrt(250.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FootingDesignInput in;
        in.group = Group("ISO", 1);
        in.group.Pu = 150;
        in.group.FootingA = c.A;
        in.group.FootingB = c.B;
        in.group.FootingH = c.H;
        in.columns[0] = {1, {40, 40, 0, 0, 0}};
        in.bars = Catalogue();
        const FootingDesignOutcome o = DesignIsolatedFooting(in);
        ASSERT_EQ(o.result, 0) << o.message;
        auto after = [&](const std::string& head) {
            for (const std::string& l : o.sheet)
                if (l.rfind(head, 0) == 0) return std::stod(l.substr(head.size()));
            ADD_FAILURE() << "no line " << head;
            return 0.0;
        };
        EXPECT_NEAR(after("  Vc= 0.53 * 0.85* Sqr(Fc)= "), vcBeam, 0.01);
        const double ps = after("  Ps = ((b + d) * 2 + (a + d) * 2) * d * Vc= ");
        EXPECT_NEAR(ps, (2 * (40 + c.d) + 2 * (40 + c.d)) * c.d * vcPunch / 1000, 0.015);
        for (const std::string& l : o.sheet) EXPECT_EQ(l.find("Vu"), std::string::npos) << l;
    }
}

// A footing lengthened to reach the outer face of column 2 no longer has the resultant at its middle: its corner
// pressures are P / AB -/+ 6 P e / (A B^2) with e = Ex1 + Cx1 - B / 2, and the soil checks see them.
TEST(CombinedFootingPressures, ALengthenedFootingIsCheckedWithTheEccentricityOfItsResultant)
{
    struct Case {
        const char* what;
        float pu1, pu2, cx2;   // t, t, cm; Cx1 = 50, both columns 40 x 40, LF 1.5, qa 2
        float H;               // a given thickness (the sized plan's width is at least a + 2 H)
        float formula, B, e;   // (Ex1 + Cx1) * 2, the length used, the eccentricity
        const char* reason;    // why the length is longer than the formula
        const char* stop;      // the refusal's first line, or empty when the design goes on
    };
    // Case 1: P = (120 + 30) / 1.5 = 100 t; Ex1 = 330 * 30 / 150 = 66, so (Ex1 + Cx1) * 2 = 232 (235 rounded up),
    // but column 2's outer face is at 380 + 20 = 400: B = 400, e = 116 - 200 = -84 cm. Area 50000 cm2, A = 50000
    // / 232 = 215.5, rounded 220. P / AB = 100000 / 88000 = 1.136; 6 P e / (A B^2) = 6 * 100000 * 84 / (220 *
    // 400^2) = 1.432: corners 1, 2 (column 1's end) 2.568 > 2.0, corners 3, 4 -0.295. With e = 0 all four were
    // 1.136 and the footing passed.
    // Case 2: Ex1 = 250 * 60 / 150 = 100, (Ex1 + Cx1) * 2 = 300, column 2's face at 320: e = 150 - 160 = -10;
    // Q(1) / Q(3) = (1 + 6 * 10 / 320) / (1 - 6 * 10 / 320) = 1.1875 / 0.8125, whatever the width. With H 100
    // the width is 40 + 2 * 100 = 240: Q(1) = 100000 / (240 * 320) * 1.1875 = 1.55 (a width sized for the area
    // alone, 170, would give 2.18 and stop).
    // Case 3: Ex1 = 400 * 90 / 150 = 240, (Ex1 + Cx1) * 2 = 580 reaches past column 2 (470): e = 0.
    // Case 4: Ex1 = 400 * 91 / 150 = 242.67, (Ex1 + Cx1) * 2 = 585.33 rounded up to 590: e = 292.67 - 295 = -2.33.
    const Case cases[] = {
        {"reaching column 2, too eccentric", 120, 30, 380, 0, 232, 400, -84,
         "the footing reaches the outer face of column 2 (Cx2 + b2 / 2)",
         "Pressure exceeds safe bearing capacity at corner(s):1,2"},
        {"reaching column 2", 90, 60, 300, 100, 300, 320, -10,
         "the footing reaches the outer face of column 2 (Cx2 + b2 / 2)", ""},
        {"centred", 60, 90, 450, 0, 580, 580, 0, nullptr, ""},
        {"rounded up", 59, 91, 450, 0, 585.333f, 590, -2.3333f, "rounded up to a whole 5 cm", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FootingDesignInput in;
        in.group = Group("LONG", 2);
        in.group.Pu = c.pu1;
        in.group.MuxPu2 = c.pu2;
        in.group.Cx1 = 50;
        in.group.Cx2 = c.cx2;
        in.group.FootingH = c.H;
        in.group.Settings.BearingCapacity = 2;
        in.columns[0] = in.columns[1] = {1, {40, 40, 0, 0, 0}};
        in.bars = Catalogue();
        const FootingDesignOutcome o = DesignCombinedFooting(in);
        auto lineAfter = [&](const std::string& head) {
            for (const std::string& l : o.sheet)
                if (l.rfind(head, 0) == 0) return l.substr(head.size());
            return std::string("(none)");
        };
        EXPECT_NEAR(std::stod(lineAfter("  B=(Ex1 + Cx1) * 2 = ")), c.formula, 0.005);
        EXPECT_NEAR(std::stod(lineAfter("  e = Ex1 + Cx1 - B / 2 = ")), c.e, 0.005);
        if (c.reason) {
            std::ostringstream used;
            used << std::fixed << std::setprecision(2) << c.B << " cm: " << c.reason;
            EXPECT_EQ(lineAfter("  B= "), used.str());
        } else {
            EXPECT_EQ(lineAfter("  B= "), "(none)");
        }
        // The pressures of the first pass, from the sheet, against P / AB -/+ 6 P e / (A B^2) with that pass's A.
        const double A = std::stod(lineAfter("  AB = a * B = ")) / c.B;
        const double P = (c.pu1 + c.pu2) / 1.5 * 1000, B = c.B, q = P / (A * B), dq = 6 * P * c.e / (A * B * B);
        const double q1 = std::stod(lineAfter("  Q(1) = P / AB - 6 * P * e / (A * B ^ 2) =")),
                     q3 = std::stod(lineAfter("  Q(3) = P / AB + 6 * P * e / (A * B ^ 2) ="));
        EXPECT_NEAR(q1, q - dq, 0.011);   // printed cut to 2 decimals
        EXPECT_NEAR(q3, q + dq, 0.011);
        if (*c.stop) {
            EXPECT_EQ(o.result, 2);
            EXPECT_EQ(o.message.substr(0, o.message.find('\n')), c.stop);
            EXPECT_NEAR(A, 220, 1e-3);
            EXPECT_NEAR(q1, 2.56, 1e-6);
            EXPECT_TRUE(o.writes.empty());
            continue;
        }
        ASSERT_EQ(o.result, 0) << o.message;
        const FootingGroupRecord& d = o.writes.back();
        EXPECT_FLOAT_EQ(d.FootingB, c.B);
        EXPECT_FLOAT_EQ(d.SoilStresses[0], d.SoilStresses[1]);
        EXPECT_FLOAT_EQ(d.SoilStresses[2], d.SoilStresses[3]);
        EXPECT_NEAR(d.SoilStresses[0] / d.SoilStresses[2], (1 - 6 * c.e / B) / (1 + 6 * c.e / B), 1e-4);
        EXPECT_LE(d.SoilStresses[0], 2.0f);
    }
}

// The footing of column 1 lengthened to reach column 2's outer face, worked by hand. Pu1 = 45.42 t at Cx1 = 50,
// Pu2 = 22.86 t at Cx2 = 400, both columns 35 x 35, given H = 50 (d = 43, cover 7), LF 1.5, qa 1.8:
//   Pu = 68 280 kg; its resultant at (45 420 * 50 + 22 860 * 400) / 68 280 = 167.18 cm; (Ex1 + Cx1) * 2 = 334.36,
//   but column 2's outer face is at 400 + 17.5 = 417.5 = B, so e = 167.18 - 208.75 = -41.57 cm.
//   A = a + 2 (d + cover) = 35 + 2 * 50 = 135 (the area's 25 289 / 334.36 = 75.6 is smaller).
//   Service: P = 45 520 kg; P / AB = 45 520 / 56 362.5 = 0.8076; 6 P e / (A B^2) = 0.4825:
//   Q(1) = 1.290 at column 1's end, Q(3) = 0.325 at column 2's.
//   Factored, per cm of length: w(0) = 1.5 * 1.290 * 135 = 261.25 kg/cm (Qu1 = 1.935 kg/cm2),
//   w(B) = 1.5 * 0.3251 * 135 = 65.84 kg/cm (Qu2 = 0.488), k = (65.84 - 261.25) / 417.5 = -0.4681 kg/cm2;
//   upward (261.25 + 65.84) / 2 * 417.5 = 68 280 kg = Pu1 + Pu2.
//   Upward force F(x) = 261.25 x - 0.2340 x^2; shears at the faces:
//     x = 32.5:   8 243            =   8.24 t
//     x = 67.5:  16 568 - 45 420   = -28.85 t  (the largest; with Qu = 1.5 Qmax over the whole length: 54.5 t)
//     x = 382.5: 65 688 - 45 420   =  20.27 t
//     x = 417.5: 68 280 - 68 280   =   0       (the free end; 40.78 t with the uniform Qu)
//   Zero shear between the columns: 0.2340 x^2 - 261.25 x + 45 420 = 0, x0 = 215.4 cm;
//   M(x0) = 261.25 * 215.43^2 / 2 - 0.4681 * 215.43^3 / 6 - 45 420 * 165.43
//         = 6 062 300 - 779 950 - 7 513 830 = -2 231 500 kg.cm: hogging 22.31 t.m (16.77 with the uniform Qu).
//   Sagging at the faces: only column 1's outer face, 261.25 * 32.5^2 / 2 - 0.4681 * 32.5^3 / 6 = 1.35 t.m
//   (the inner faces hog: -2.24 and -3.56 t.m, under the 22.31 between them).
//   Beam-shear depth with the least pressure: D = 28 852 / (65.84 + 135 * 7.123) = 28.08 cm.
TEST(CombinedFootingBeam, ALengthenedFootingTakesTheTrapezoidalPressureAndIsFreeAtBothEnds)
{
    const ColumnSection col{1, {35, 35, 0, 0, 0}};
    const CombinedLinePressure w = CombinedFactoredPressure(45420, 22860, 50, 400, 135, 417.5f);
    EXPECT_NEAR(w.pressureAt(0), 1.935, 0.001);
    EXPECT_NEAR(w.pressureAt(417.5), 0.4877, 0.0005);
    EXPECT_NEAR(w.k, -0.4681, 0.0002);
    // Free ends: nothing carried at x = 0; at x = B the soil balances both columns in force and moment.
    EXPECT_DOUBLE_EQ(w.upTo(0), 0);
    EXPECT_NEAR(w.upTo(417.5) - 68280, 0, 1e-6);
    EXPECT_NEAR(w.momentUpTo(417.5) - 45420 * 367.5 - 22860 * 17.5, 0, 1e-3);

    const CombinedBeam b = CombinedBeamShear(col, col, 45420, 22860, 50, 400, 135, 417.5f, 1.290f, 1.5f, 250);
    EXPECT_NEAR(b.qu1, 1.935, 0.001);
    EXPECT_NEAR(b.qu2, 0.4877, 0.0005);
    EXPECT_FLOAT_EQ(b.quMin, b.qu2);
    EXPECT_NEAR(b.v1l, 8243, 2);
    EXPECT_NEAR(b.v1r, -28852, 2);
    EXPECT_NEAR(b.v2l, 20269, 2);
    EXPECT_NEAR(b.v2r, 0, 0.01);
    EXPECT_NEAR(b.vmax, 28852, 2);
    EXPECT_NEAR(b.x0, 215.43, 0.02);
    EXPECT_NEAR(b.mmid, 2231500, 100);
    EXPECT_NEAR(b.mcol, 135295, 10);
    EXPECT_NEAR(b.depth, 28.08, 0.01);
}

// With the resultant at the middle (e = 0) the pressure is uniform, w = (Pu1 + Pu2) / B, and the design gives what
// the uniform pressure gives: Pu1 = 60 t at 50, Pu2 = 90 t at 450, B = 580, columns 40 x 40 (faces 30, 70, 430,
// 470): w = 150 000 / 580 = 258.62 kg/cm;
//   V = 258.62 * 30 = 7.76 t; 258.62 * 70 - 60 000 = -41.90 t; 258.62 * 430 - 60 000 = 51.21 t;
//   258.62 * 470 - 150 000 = -28.45 t; x0 = 60 000 / 258.62 = 232.0 cm.
//   The shear and the moment at the free ends: 258.62 * 580 - 150 000 = 0; 258.62 * 580^2 / 2 - 60 000 * 530 -
//   90 000 * 130 = 43.5e6 - 31.8e6 - 11.7e6 = 0.
TEST(CombinedFootingBeam, ACentredFootingKeepsTheUniformPressure)
{
    const ColumnSection col{1, {40, 40, 0, 0, 0}};
    const CombinedLinePressure w = CombinedFactoredPressure(60000, 90000, 50, 450, 90, 580);
    EXPECT_NEAR(w.k, 0, 1e-9);
    EXPECT_NEAR(w.at(0), 258.62, 0.005);
    EXPECT_NEAR(w.momentUpTo(580) - 60000 * 530.0 - 90000 * 130.0, 0, 1e-3);
    // Qmax of the pass is P / AB = 100 000 / (90 * 580) = 1.9157; Qu = 1.5 Qmax = 2.874 = w / A.
    const CombinedBeam b = CombinedBeamShear(col, col, 60000, 90000, 50, 450, 90, 580, 100000.0f / 52200, 1.5f, 250);
    EXPECT_NEAR(b.qu1, 2.874, 0.001);
    EXPECT_FLOAT_EQ(b.qu1, b.qu2);
    EXPECT_NEAR(b.qu, b.qu1, 1e-5);
    EXPECT_NEAR(b.v1l, 7758.6, 0.5);
    EXPECT_NEAR(b.v1r, -41896.6, 0.5);
    EXPECT_NEAR(b.v2l, 51206.9, 0.5);
    EXPECT_NEAR(b.v2r, -28448.3, 0.5);
    EXPECT_NEAR(b.vmax, 51206.9, 0.5);
    EXPECT_NEAR(b.x0, 232.0, 0.01);
    // M(x0) = 258.62 * 232^2 / 2 - 60 000 * 182 = 6 960 000 - 10 920 000 = -3 960 000 kg.cm (39.60 t.m, hogging);
    // the largest sagging face moment, column 2's right face: 258.62 * 470^2 / 2 - 60 000 * 420 - 90 000 * 20 =
    // 28 564 700 - 25 200 000 - 1 800 000 = 1 564 700 kg.cm.
    EXPECT_NEAR(b.mmid, 3960000, 50);
    EXPECT_NEAR(b.mcol, 1564655, 50);
    // D = 51 206.9 / (2.874 * 90 + 7.123 * 90) = 51 206.9 / 899.7 = 56.92 cm.
    EXPECT_NEAR(b.depth, 56.92, 0.01);
}

// The lengthened footing through the whole design: the sheet prints the pressure at both ends and a width line
// that computes (A = a + 2 (d + cover) = 35 + 2 (43 + 7) = 135), and the steel is designed for the moments worked
// above.
TEST(CombinedFootingBeam, TheDesignOfTheLengthenedFootingUsesTheTrapezoid)
{
    FootingDesignInput in;
    in.group = Group("LONG", 2);
    in.group.Pu = 45.42f;
    in.group.MuxPu2 = 22.86f;
    in.group.Cx1 = 50;
    in.group.Cx2 = 400;
    in.group.FootingH = 50;
    in.group.Settings.BearingCapacity = 1.8f;
    in.columns[0] = in.columns[1] = {1, {35, 35, 0, 0, 0}};
    in.bars = Catalogue();
    const FootingDesignOutcome o = DesignCombinedFooting(in);
    ASSERT_EQ(o.result, 0) << o.message;
    const FootingGroupRecord& g = o.writes.back();
    EXPECT_FLOAT_EQ(g.FootingB, 417.5f);
    EXPECT_FLOAT_EQ(g.FootingA, 135);
    EXPECT_NEAR(g.SoilStresses[0], 1.290, 0.001);
    EXPECT_NEAR(g.SoilStresses[2], 0.325, 0.001);
    EXPECT_NEAR(g.MomentYBetween, 22.31, 0.01);
    EXPECT_NEAR(g.MomentY, 1.35, 0.01);
    for (const char* line : {"  A=Area / ((Ex1 + Cx1) * 2) = 25288.89 / 334.35 =  75.63 cm",
                             "  A = a + 2 * (d + cover) = 35 + 2 * (43 + 7) = 135.00 cm",
                             "  Qu1 = LF * Q(1) =  1.93 kg/cm2", "  Qu2 = LF * Q(3) =  0.48 kg/cm2",
                             "  V2RT =     0.00 ton", "  Max beam shear Vmax =     28.85 ton",
                             "  Location of Max B.M between columns from left=  215.4 cm",
                             "  Max B.M between columns =      22.31 ton.m",
                             "D = Vmax / (Qumin * A + Vc * A)=  28.08 cm"})
        EXPECT_TRUE(HasLine(o.sheet, line)) << line;
}

// ---------------------------------------------------------------------------------------------------------------
// Pile footing

TEST_F(FootingGroups, PileLengthSteelAndTiesFollowTheHandCalculation)
{
    struct Case {
        int pileType;
        float l3, l1;
    };
    for (const Case c : {Case{1, 1463, 234}, Case{2, 1450, 0}}) {
        FootingGroupRecord g = Group("PILE", 3);
        OwnSquareColumn(g, 1);
        g.Pu = 150;
        g.Settings.setPileCap(1, static_cast<float>(c.pileType));
        put({g});
        const auto r = design(1);
        ASSERT_EQ(r.result, 0) << r.message;
        const FootingGroupRecord d = get(1);
        // Defaults: d 60, H 40, B 100. Tip: (22/7) 60^2 / 4 * 1.5 * 2.5 = 10607.1 kg; the shaft carries the rest
        // over its perimeter (22/7) * 60 at 0.5 kg/cm2: 139392.9 / 94.286 = 1478.4, up to 1480 cm.
        EXPECT_FLOAT_EQ(d.Footingd, 60);
        EXPECT_FLOAT_EQ(d.FootingH, 40);
        EXPECT_FLOAT_EQ(d.FootingB, 100);
        EXPECT_FLOAT_EQ(d.FootingA, 1480);
        // As,min = 0.002 * (22/7) * 60^2 / 4 = 5.657; at least 8 bars of 12 mm.
        EXPECT_NEAR(d.AsRequired[2], 0.002 * 22.0 / 7 * 3600 / 4, 1e-4);
        EXPECT_EQ(d.BarCounts[2], 8);
        EXPECT_NEAR(d.AsProvided[2], 8 * 1.13, 1e-4);
        // Spacing around the bar circle (60 - 14) pi / 8 = 18.06.
        EXPECT_FLOAT_EQ(d.BarSpacings[2], 18);
        EXPECT_FLOAT_EQ(d.BarLengths[2], c.l3);
        EXPECT_FLOAT_EQ(d.BarLengths[0], c.l1);
        // Ties over 1480 - 50 = 1430 at 20: 71.5, so 72; hoop (60 - 14) pi + 10 = 154.5, up to 155.
        EXPECT_FLOAT_EQ(d.TieCount, 72);
        EXPECT_FLOAT_EQ(d.TieLength, 155);
        EXPECT_FLOAT_EQ(d.TieSpacing, 20);
        EXPECT_EQ(d.TieSteelKind, 1);
        EXPECT_EQ(d.BarCounts[0], 5);   // stored for both pile types
        if (c.pileType == 1) {
            EXPECT_NEAR(d.AsProvided[0], 5 * 1.13, 1e-4);
            EXPECT_FLOAT_EQ(d.BarSpacings[0], 21);   // (100 - 14) / 4 = 21.5
        } else {
            EXPECT_FLOAT_EQ(d.AsProvided[0], 0);
        }
        const auto s = sheet("PILE");
        EXPECT_TRUE(HasLine(s, "  Pile length L= 1480.0 cm"));
        EXPECT_EQ(HasLine(s, "  Cap width B= 100  cm"), c.pileType == 1);
        // (22/7) 60^2 / 4 * 250 + 9.04 * 3600 = 739686.9 kg.
        EXPECT_TRUE(HasLine(s, "Pile concrete capacity=(22 / 7) * d^2 / 4 * Fc + AST * FY =   739.68 ton"));
        expectGolden("PILE", c.pileType == 1 ? "pile-with-cap.Analy" : "pile-without-cap.Analy");
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Refusals and the driver

TEST_F(FootingGroups, UnusableInputIsRefusedWithAMessageAndTheRecordAsTheDriverLeftIt)
{
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    // The texts as the user reads them: from the program's prompt file.
    std::filesystem::create_directories(state::Program.Path + "/ENGLISH");
    std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT",
                               state::Program.Path + "/ENGLISH/EGNRL.TXT");
    struct Case {
        const char* what;
        int type;
        std::function<void(FootingGroupRecord&)> change;
        std::string start;
    };
    const std::vector<Case> cases = {
        {"load factor 0", 1, [](FootingGroupRecord& g) { g.Settings.LoadFactor = 0; }, "The settings of this footing"},
        {"bearing 0", 2, [](FootingGroupRecord& g) { g.Settings.BearingCapacity = 0; }, "The settings of this footing"},
        {"Fy 0", 3, [](FootingGroupRecord& g) { g.Settings.SteelFy[0] = 0; }, "The settings of this footing"},
        {"one bar", 1, [](FootingGroupRecord& g) { g.Settings.MinBarsQnt[0] = 1; }, "The least bar count"},
        {"shape 6", 1, [](FootingGroupRecord& g) { g.ColumnShapes[0] = 6; g.ColumnDimC[0] = g.ColumnDimD[0] = g.ColumnDimE[0] = 10; }, "A column of shape 5"},
        {"combined shape 5", 2, [](FootingGroupRecord& g) { g.ColumnShapes[1] = 5; g.ColumnDimC[1] = g.ColumnDimD[1] = 10; }, "A column of shape 5"},
        {"friction 0", 3, [](FootingGroupRecord& g) { g.Settings.SurfaceFriction = 0; }, "The pile needs"},
        {"tie spacing 0", 3, [](FootingGroupRecord& g) { g.Settings.StirrupMaxSpacing[2] = 0; }, "The pile needs"},
        {"pile diameter 0", 3, [](FootingGroupRecord& g) { g.Settings.setPileCap(6, 0); }, "The pile needs"},
        {"no loads", 2, [](FootingGroupRecord& g) { g.Pu = 1e-30f; g.MuxPu2 = -1e-30f; }, "The two column loads"},
        {"column b 0", 1, [](FootingGroupRecord& g) { g.ColumnDimB[0] = 0; },
         "Input column dimension: b of column 1 is 0; give the column's size in the column data of the group, or link "
         "a designed neck group. Group: BAD"},
        {"combined column 2 a 0", 2, [](FootingGroupRecord& g) { g.ColumnDimA[1] = 0; },
         "Input column dimension: a of column 2 is 0;"},
        {"pile column unset", 3, [](FootingGroupRecord& g) { g.ColumnShapes[0] = 0; g.ColumnDimA[0] = g.ColumnDimB[0] = 0; },
         "Input column dimension: a of column 1 is 0;"},
        // A damaged record: the isolated footing would be sized from a load or an offset that is no number.
        {"isolated Pu below 0", 1, [](FootingGroupRecord& g) { g.Pu = -10; }, "Check your data BAD"},
        {"isolated Pu no number", 1, [](FootingGroupRecord& g) { g.Pu = NaN; }, "Check your data BAD"},
        {"isolated Mux no number", 1, [](FootingGroupRecord& g) { g.MuxPu2 = NaN; }, "Check your data BAD"},
        {"isolated Muy no number", 1, [](FootingGroupRecord& g) { g.Muy = NaN; }, "Check your data BAD"},
        {"eccentric Cx1 no number", 1, [](FootingGroupRecord& g) { g.LoadType = 2; g.Cy1 = 100; g.Cx1 = NaN; },
         "Check your data BAD"},
        // The form refuses these when saving; a damaged record must be refused by the design too.
        {"combined Cx1 past Cx2", 2, [](FootingGroupRecord& g) { g.Cx1 = 300; g.Cx2 = 50; },
         "CX1 IS GREATER OR EQUAL CX2 BAD"},
        {"combined Cx1 at Cx2", 2, [](FootingGroupRecord& g) { g.Cx1 = g.Cx2 = 300; }, "CX1 IS GREATER OR EQUAL CX2 BAD"},
    };
    for (const Case& c : cases) {
        FootingGroupRecord g = Group("BAD", c.type);
        OwnSquareColumn(g, 1);
        OwnSquareColumn(g, 2);
        g.Pu = 100;
        g.MuxPu2 = 50;
        g.Cx1 = 50;
        g.Cx2 = 300;
        c.change(g);
        put({g});
        const auto r = design(1);
        EXPECT_EQ(r.result, 2) << c.what;
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_EQ(messages[0].rfind(c.start, 0), 0u) << c.what << ": " << messages[0];
        FootingGroupRecord expect = g;
        expect.AsRequired[0] = expect.AsRequired[1] = 0;
        expect.DesignedFlag = 0;
        EXPECT_EQ(get(1).toRecord().bytes(), expect.toRecord().bytes()) << c.what;
        // The sheet holds only its title lines; a missing column size is said there too.
        const auto lines = sheet("BAD");
        if (c.start.rfind("Input column dimension", 0) == 0) {
            ASSERT_EQ(lines.size(), 4u) << c.what;
            EXPECT_EQ(lines[3], messages[0]) << c.what;
        } else {
            EXPECT_LE(lines.size(), 3u) << c.what;
        }
    }
}

TEST_F(FootingGroups, AnEmptyCatalogueIsRefusedWithoutTouchingTheGroup)
{
    FootingGroupRecord g = Group("NOBARS", 1);
    OwnSquareColumn(g, 1);
    g.Pu = 150;
    put({g});
    messages.clear();
    const auto r = DesignFootingGroups(state::Project.Path, 0, 1, beams::BarList{}, 0,
                                       [this](const std::string& t) { messages.push_back(t); });
    EXPECT_EQ(r.result, 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("bar catalogue"), std::string::npos);
    EXPECT_EQ(get(1).DesignedFlag, 0);
    EXPECT_FLOAT_EQ(get(1).FootingA, 0);
}

TEST_F(FootingGroups, ARunOverEveryGroupPassesDeletedOnesAndStopsAtAGroupWithoutLoad)
{
    FootingGroupRecord a = Group("A", 1), del = Group("DEL", 1), none = Group("NOLOAD", 1), after = Group("AFTER", 1),
                       type0 = Group("T0", 0);
    for (FootingGroupRecord* g : {&a, &del, &none, &after, &type0}) {
        OwnSquareColumn(*g, 1);
        g->Pu = 150;
    }
    del.UsedFlag = "0";
    none.Pu = 0;
    type0.Pu = 10;
    put({a, type0, del, none, after});
    const auto r = design(1, 1);
    EXPECT_EQ(r.result, 2);
    EXPECT_EQ(r.stoppedGroup, 4);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("NOLOAD"), std::string::npos);
    EXPECT_EQ(get(1).DesignedFlag, -1);
    EXPECT_EQ(get(3).DesignedFlag, 0);      // deleted: untouched
    EXPECT_EQ(get(3).toRecord().bytes(), del.toRecord().bytes());
    EXPECT_EQ(get(5).DesignedFlag, 0);      // after the stop: not designed
    EXPECT_FLOAT_EQ(get(5).FootingA, 0);
    // A group of type 0 gets an empty sheet and is not designed; the run goes on.
    EXPECT_TRUE(std::filesystem::exists(FootingSheetPath(state::Project.Path, "T0")));
    EXPECT_TRUE(sheet("T0").empty());
    EXPECT_EQ(get(2).DesignedFlag, 0);
    EXPECT_FALSE(std::filesystem::exists(FootingSheetPath(state::Project.Path, "AFTER")));
}

TEST_F(FootingGroups, DesigningTwiceReplacesTheSheetAndTheDesignReadsALinkedNeckGroup)
{
    columns::ColumnGroupRecord neck;
    neck.Flag = "1";
    neck.Shape = 1;
    neck.DimA = 40;
    neck.DimB = 40;
    writeRecords(project("FCOLSGRP.DAT"), 2857, {neck.toRecord()});
    FootingGroupRecord g = Group("LINK", 1);
    g.NeckGroupNos[0] = 1;
    g.Pu = 150;
    put({g});
    ASSERT_EQ(design(1).result, 0);
    const auto first = sheet("LINK");
    ASSERT_EQ(design(1).result, 0);   // now checks the stored 200 x 200 x 47
    const auto second = sheet("LINK");
    EXPECT_NE(first, second);
    EXPECT_EQ(second[0], "         FOOTING DESIGN");
    EXPECT_FLOAT_EQ(columns::CurrentColumnGroup.DimA, 40);
    EXPECT_FLOAT_EQ(get(1).FootingA, 200);
}

TEST_F(FootingGroups, TheWindowsRunReadsTheCatalogueAndTheCurrentBeamsRatioFactor)
{
    std::string bytes;
    const beams::BarList list = Catalogue();
    for (int i = 1; i <= list.count(); ++i) {
        tables::RoundBarRecord r;
        r.Diameter = list.diameter(i);
        for (int n = 1; n <= 9; ++n) r.Area[static_cast<std::size_t>(n - 1)] = list.area(i) * n;
        platform::Record rec = r.Encode();
        bytes.append(reinterpret_cast<const char*>(rec.bytes().data()), rec.size());
    }
    writeFile(general("ROUNDBAR.DAT"), bytes);
    FootingGroupRecord g = Group("RATIO", 2);
    OwnSquareColumn(g, 1);
    CombinedOn50And450(g);
    put({g});
    const structure::BeamRecord saved = structure::CurrentBeam;
    structure::CurrentBeam.Settings.MaxSteelRatioFactor = 0.75f;
    const auto r = DesignFootingGroups(0, 1);
    structure::CurrentBeam = saved;
    ASSERT_EQ(r.result, 0) << r.message;
    // Rowb = (0.85 * 250 / 3600) * 0.85 * 6100 / 9700 = 0.03155; RowMax = 0.75 Rowb = 0.02366.
    const double rowb = (0.85 * 250 / 3600) * 0.85 * (6100.0 / 9700);
    ASSERT_NEAR(rowb, 0.03155, 1e-5);
    EXPECT_TRUE(HasLine(sheet("RATIO"), "  RowMax  = FacRowmax  * Rowb = .75 *     0.0315=     0.0236"));
    EXPECT_EQ(get(1).BarDiameters[0] > 0, true);
}

TEST_F(FootingGroups, PunchingUnderACircularFirstColumnTakesItsDimensionAsTheDiameter)
{
    // The standard combined footing with column 1 a circle of 40 cm: D = 40 after the beam shear, column 1's
    // face 30 cm from the end (closed section). b0 = pi (40 + 40), Ar = pi (40 + 40)^2 / 4:
    // Ps1 = Vc b0 D - Qu Ar with Vc = 1.06 * 0.85 * sqrt(250).
    FootingGroupRecord g = Group("CIRC", 2);
    g.ColumnShapes[0] = 2;
    g.ColumnDimA[0] = 40;
    CombinedOn50And450(g);
    put({g});
    ASSERT_EQ(design(1).result, 0);
    const auto s = sheet("CIRC");
    double qu = 0, ps1 = -1;
    const std::string quText = "  Ultimate Max stress  Qu=", psText = "Ps1=Vc * (PI * (A10 + D)) * D) + (Qu * (PI * (A10 + D) ^ 2 / 4)) =";
    for (const auto& l : s) {
        if (l.rfind(quText, 0) == 0) qu = std::stod(l.substr(quText.size()));
        if (l.rfind(psText, 0) == 0) ps1 = std::stod(l.substr(psText.size()));
    }
    ASSERT_GT(ps1, 0);
    const double pi = 3.14159265359, vc = 1.06 * 0.85 * std::sqrt(250.0);
    EXPECT_NEAR(ps1, (vc * pi * 80 * 40 - qu * pi * 80 * 80 / 4) / 1000, 0.05);
    EXPECT_NEAR(ps1, 134.77, 0.05);
}

TEST_F(FootingGroups, PileLengthOfTheMinimumShowsTheRequiredLengthToo)
{
    // 30 t: (30000 - 10607.1) / 94.286 = 205.7, up to 210; the least pile length 600 governs.
    FootingGroupRecord g = Group("SHORT", 3);
    OwnSquareColumn(g, 1);
    g.Pu = 30;
    put({g});
    ASSERT_EQ(design(1).result, 0);
    EXPECT_FLOAT_EQ(get(1).FootingA, 600);
    const auto s = sheet("SHORT");
    EXPECT_TRUE(HasLine(s, "  Required Pile length L=  210.0 cm"));
    EXPECT_TRUE(HasLine(s, "  Pile length L=  600.0 cm"));
    // Ties over 600 - 50 = 550 at 20: 27.5, so 28.
    EXPECT_FLOAT_EQ(get(1).TieCount, 28);
}

TEST_F(FootingGroups, AnEccentricColumnMovesTheCornerPressuresByItsOffset)
{
    // 300 x 300 x 60, centre of the 40 x 40 column at Cx = 170, Cy = 150: Ex = 20 cm, MY = P * 1000 * 20 = 2e6;
    // Q = P/(AB) -+ 6 MY / (A B^2) on the two sides of B.
    FootingGroupRecord g = Group("OFF", 1);
    OwnSquareColumn(g, 1);
    g.Pu = 150;
    g.FootingA = 300;
    g.FootingB = 300;
    g.FootingH = 60;
    g.LoadType = 2;
    g.Cx1 = 170;
    g.Cy1 = 150;
    put({g});
    ASSERT_EQ(design(1).result, 0) << messages.front();
    const auto q = get(1).SoilStresses;
    const double mean = 100000.0 / 90000, y = 6 * 2e6 / (300.0 * 90000);
    EXPECT_NEAR(q[0], mean - y, 1e-5);
    EXPECT_NEAR(q[1], mean - y, 1e-5);
    EXPECT_NEAR(q[2], mean + y, 1e-5);
    EXPECT_NEAR(q[3], mean + y, 1e-5);
    const auto s = sheet("OFF");
    EXPECT_TRUE(HasLine(s, "  Ex = (Cx + b  / 2) - a / 2 =     20.00 cm"));
    EXPECT_FALSE(HasLine(s, "  Ey = (Cy + a  / 2) - a / 2 =       0.00 cm"));
    // The cantilevers are the larger distances from the column's faces to the edges: 170 - 20 = 150 against
    // 300 - 190 = 110 along B, and 150 - 20 = 130 on both sides along A.
    EXPECT_TRUE(HasLine(s, "  w =  150  cm"));
    EXPECT_TRUE(HasLine(s, "  L =  130  cm"));
}

TEST(FootingDesignWrites, EachDesignWritesItsDimensionsFirstAndItsResultsLast)
{
    struct Case {
        const char* what;
        int type;
        float firstA;
    };
    for (const Case c : {Case{"isolated", 1, 200}, Case{"pile", 3, 1480}}) {
        FootingDesignInput in;
        in.group = Group("W", c.type);
        OwnSquareColumn(in.group, 1);
        in.group.Pu = 150;
        in.columns[0].shape = 1;
        in.columns[0].dims = {40, 40, 0, 0, 0};
        in.bars = Catalogue();
        const FootingDesignOutcome o = c.type == 1 ? DesignIsolatedFooting(in) : DesignPileFooting(in);
        ASSERT_EQ(o.result, 0) << c.what;
        ASSERT_EQ(o.writes.size(), 2u) << c.what;
        EXPECT_FLOAT_EQ(o.writes[0].FootingA, c.firstA) << c.what;
        EXPECT_EQ(o.writes[0].DesignedFlag, 0) << c.what;          // the dimensions alone
        EXPECT_EQ(o.writes[0].BarCounts[0], 0) << c.what;
        EXPECT_EQ(o.writes[1].DesignedFlag, -1) << c.what;         // then everything
        EXPECT_GT(o.writes[1].BarCounts[0], 0) << c.what;
        EXPECT_TRUE(o.setsBearingCapacity);
        EXPECT_FLOAT_EQ(o.bearingCapacity, 2.5f);
    }
    // Record number 0: the title lines only, nothing written, not finished.
    FootingDesignInput none;
    none.group = Group("W", 1);
    none.recordNo = 0;
    const FootingDesignOutcome o = DesignIsolatedFooting(none);
    EXPECT_EQ(o.result, 1);
    EXPECT_TRUE(o.writes.empty());
    EXPECT_EQ(o.sheet.size(), 3u);
}

TEST_F(FootingGroups, CombinedPunchingRaisesTheDepthInStepsOfTwoUntilTheColumnIsSafe)
{
    // Two 100 t loads on 25 x 25 columns at 100 and 400 cm, LF 1.5, qa 0.5: P = 133.3 t, B = 500, A = 535
    // (266667 / 500 = 533.3 up to 535); Qu = 1.5 P / (A B) = 0.7477 kg/cm2; Vmax = 55 t gives the beam-shear
    // depth 55000 / (400 + 535 * 7.1228) = 13.06, up to 15. Punching (closed section, b0 = 4 (25 + D)):
    // Ps(D) = Vc 4 (25 + D) D - Qu (25 + D)^2 stays below 100 t up to D = 31 and passes at 33 (15 + 9 * 2);
    // the thickness is 33 + 7 = 40.
    FootingGroupRecord g = Group("PUNCH", 2);
    OwnSquareColumn(g, 1, 25);
    OwnSquareColumn(g, 2, 25);
    g.Pu = 100;
    g.MuxPu2 = 100;
    g.Cx1 = 100;
    g.Cx2 = 400;
    g.Settings.BearingCapacity = 0.5f;
    put({g});
    const auto r = design(1);
    ASSERT_EQ(r.result, 0) << r.message;
    const FootingGroupRecord d = get(1);
    EXPECT_FLOAT_EQ(d.FootingA, 535);
    EXPECT_FLOAT_EQ(d.FootingB, 500);
    EXPECT_FLOAT_EQ(d.FootingH, 40);
    const double vc = 1.06 * 0.85 * std::sqrt(250.0), qu = 1.5 * (200000.0 / 1.5) / (535.0 * 500);
    auto ps = [&](double D) { return vc * 4 * (25 + D) * D - qu * (25 + D) * (25 + D); };
    EXPECT_LT(ps(31), 100000);
    EXPECT_GE(ps(33), 100000);
    const auto s = sheet("PUNCH");
    EXPECT_TRUE(HasLine(s, "  Max beam shear Vmax =     55.00 ton"));
    EXPECT_TRUE(HasLine(s, "D = Vmax / (Qumin * A + Vc * A)=  13.06 cm"));
}

TEST_F(FootingGroups, CombinedClosedBarsBetweenTheColumnsCarryWhatTheBottomBarsLeave)
{
    // The standard combined footing (A 155, B 580, depth 43) with closed bars: Mmid = 39.6 t.m needs
    // rho = (0.85 * 250 / 3600)(1 - sqrt(1 - 2.61 * 3.96e6 / (250 * 155 * 43^2))) over 155 x 43; bar shape 2 takes
    // the bottom bars' provided area off it. Closed bars run 2 (580 - 14) + 2 (43 - 14) + 10 = 1200; the top bars
    // run between the column axes, 400; counts are not doubled.
    FootingGroupRecord g = Group("CLOSED", 2);
    OwnSquareColumn(g, 1);
    CombinedOn50And450(g);
    g.Settings.BarShape[1] = 2;
    put({g});
    ASSERT_EQ(design(1).result, 0) << messages.front();
    const FootingGroupRecord d = get(1);
    ASSERT_FLOAT_EQ(d.FootingA, 155);
    ASSERT_FLOAT_EQ(d.FootingH, 50);
    const double rho = (0.85 * 250 / 3600) * (1 - std::sqrt(1 - 2.61 * 3.96e6 / (250.0 * 155 * 43 * 43)));
    EXPECT_NEAR(d.AsRequired[2], rho * 43 * 155 - d.AsProvided[0], 0.01);
    // Bottom bars: 0.0018 * 43 * 155 = 12.0 cm2, 11 bars of 12 mm at (155 - 14) / 10 = 14.1 cm.
    EXPECT_NEAR(d.AsRequired[0], 0.0018 * 43 * 155, 1e-3);
    EXPECT_EQ(d.BarCounts[0], 11);
    EXPECT_FLOAT_EQ(d.BarSpacings[0], 14);
    EXPECT_FLOAT_EQ(d.BarLengths[0], 1200);
    EXPECT_FLOAT_EQ(d.BarLengths[2], 400);
}

TEST_F(FootingGroups, ASectionThatCannotCarryItsMomentIsReportedInsteadOfDesigned)
{
    // Fc = 1 kg/cm2, 400 x 400 x 120 (d = 113) under 60 t: Q = 0.25, Qu = 0.375; beam shear needs
    // 180 * 0.375 / (0.375 + 0.45) = 81.8 and punching (40 + d) d >= 60000 / (4 * 0.901), d = 111, so 113 passes
    // both; but 2.61 Mu / (Fc B d^2) = 2.61 * 2.43e6 / (400 * 113^2) = 1.24 > 1: no ratio carries the moment.
    FootingGroupRecord g = Group("WEAK", 1);
    OwnSquareColumn(g, 1);
    g.Pu = 60;
    g.FootingA = 400;
    g.FootingB = 400;
    g.FootingH = 120;
    g.Settings.ConcreteFc = 1;
    put({g});
    const auto r = design(1);
    EXPECT_EQ(r.result, 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("The section fails", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find("WEAK"), std::string::npos);
    EXPECT_EQ(get(1).DesignedFlag, 0);
    EXPECT_EQ(get(1).BarCounts[0], 0);
}

// The steel lines "ROW= r" and "AST=ROW*W*D= r*W*D=As" show the ratio the area was computed with and the depth
// it was computed over (the isolated footing: the working depth D the ratio belongs to and the thickness D + c
// the area is taken over), so the printed product gives the printed area within the rounding of what is printed:
// the ratio to 6 decimals, the area to 2 (isolated) or 1 (combined).
TEST(FootingSheetSteelLines, TheRatioAndDepthPrintedGiveThePrintedArea)
{
    struct Steel {
        double ratio = 0, width = 0, depth = 0, cover = 0, area = 0;
        std::string rowLine;   // the ratio line before it
    };
    // The steel-area lines of a sheet that begin with the label, in order; with a cover the depth is printed as
    // "(D + c)".
    auto steelLines = [](const std::vector<std::string>& s, const std::string& label, bool withCover) {
        std::vector<Steel> found;
        for (std::size_t i = 1; i < s.size(); ++i) {
            const std::size_t at = s[i].find(label);
            if (at == std::string::npos) continue;
            std::string t = s[i].substr(at + label.size());
            for (char& ch : t)
                if (ch == '*' || ch == '=' || ch == '(' || ch == ')' || ch == '+') ch = ' ';
            Steel st;
            std::istringstream in(t);
            in >> st.ratio >> st.width >> st.depth;
            if (withCover) in >> st.cover;
            in >> st.area;
            EXPECT_FALSE(in.fail()) << s[i];
            st.rowLine = s[i - 1];
            found.push_back(st);
        }
        return found;
    };
    // The ratio of the flexure formula (k = 0.85, Fc 250, Fy 3600), at least the minimum 0.0018.
    auto ratio = [](double mu, double b, double d) {
        const double r = (0.85 * 250 / 3600) * (1 - std::sqrt(1 - 2.61 * mu / (250 * b * d * d)));
        return std::max(r, 0.0018);
    };
    auto check = [](const Steel& st, double ratioUsed, double width, double depth, double cover, int areaDecimals,
                    const char* what) {
        const double ratioHalf = 0.5e-6, areaHalf = 0.5 * std::pow(10.0, -areaDecimals), slack = 1e-9;
        const double thickness = depth + cover;
        EXPECT_NEAR(st.ratio, ratioUsed, ratioHalf + 2e-9) << what;   // the ratio in single precision
        EXPECT_FLOAT_EQ(st.width, width) << what;
        EXPECT_FLOAT_EQ(st.depth, depth) << what;
        EXPECT_FLOAT_EQ(st.cover, cover) << what;
        EXPECT_NEAR(st.area, ratioUsed * width * thickness, areaHalf + 1e-4) << what;
        // The line computes: printed ratio x printed width x printed depth gives the printed area.
        EXPECT_NEAR(st.ratio * st.width * (st.depth + st.cover), st.area, ratioHalf * width * thickness + areaHalf + slack)
            << what;
        std::ostringstream r;
        r << std::fixed << std::setprecision(6) << st.ratio;
        EXPECT_NE(st.rowLine.find("ROW="), std::string::npos) << what;
        EXPECT_NE(st.rowLine.find(r.str()), std::string::npos) << what << ": " << st.rowLine;
    };

    // Isolated, the worked example: 200 x 200, working depth 40, thickness 47; Mu = 24 t.m both ways needs 0.00236,
    // above the minimum; the area is taken over the thickness.
    FootingDesignInput iso;
    iso.group = Group("ISO", 1);
    iso.group.Pu = 150;
    iso.columns[0] = {1, {40, 40, 0, 0, 0}};
    iso.bars = Catalogue();
    FootingDesignOutcome o = DesignIsolatedFooting(iso);
    ASSERT_EQ(o.result, 0);
    const double rIso = ratio(2.4e6, 200, 40);
    ASSERT_GT(rIso, 0.0023);
    for (const char* label : {"AST=ROW*B*(D+c)=", "AST=ROW*A*(D+c)="}) {
        const auto st = steelLines(o.sheet, label, true);
        ASSERT_EQ(st.size(), 1u) << label;
        check(st[0], rIso, 200, 40, 7, 2, label);
        EXPECT_NEAR(st[0].area, o.writes.back().AsRequired[0], 0.005);
    }
    // A minimum depth of 60: the same moments need less than the minimum ratio over 60 (thickness 67).
    iso.group.Settings.MinDepth[0] = 60;
    o = DesignIsolatedFooting(iso);
    ASSERT_EQ(o.result, 0);
    ASSERT_LT(ratio(2.4e6, 200, 60), 0.0018 + 1e-12);
    for (const char* label : {"AST=ROW*B*(D+c)=", "AST=ROW*A*(D+c)="}) {
        const auto st = steelLines(o.sheet, label, true);
        ASSERT_EQ(st.size(), 1u) << label;
        check(st[0], 0.0018, 200, 60, 7, 2, label);
    }

    // Combined, the standard case: 155 x 580, depth 43. Across and at the column faces the minimum governs; between
    // the columns Mmid = 39.6 t.m needs more.
    FootingDesignInput comb;
    comb.group = Group("COMB", 2);
    comb.group.Pu = 60;
    comb.group.MuxPu2 = 90;
    comb.group.Cx1 = 50;
    comb.group.Cx2 = 450;
    comb.group.Settings.BearingCapacity = 2;
    comb.columns[0] = comb.columns[1] = {1, {40, 40, 0, 0, 0}};
    comb.bars = Catalogue();
    o = DesignCombinedFooting(comb);
    ASSERT_EQ(o.result, 0);
    const auto across = steelLines(o.sheet, "AST=ROW*B*D=", false);
    const auto along = steelLines(o.sheet, "AST=ROW*A*D=", false);
    ASSERT_EQ(across.size(), 1u);
    ASSERT_EQ(along.size(), 2u);
    check(across[0], 0.0018, 580, 43, 0, 1, "across");
    check(along[0], 0.0018, 155, 43, 0, 1, "at the faces");
    const double w = 150000.0 / 580, x0 = 60000 / w, mmid = std::fabs(w * x0 * x0 / 2 - (x0 - 50) * 60000);
    const double rTop = ratio(mmid, 155, 43);
    ASSERT_GT(rTop, 0.004);
    check(along[1], rTop, 155, 43, 0, 1, "between the columns");
}
