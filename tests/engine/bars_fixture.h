#pragma once
// Beams set up as records with their required steel (no analysis), a bar catalogue, and a project with one slab
// for the runs that read and write the files.
#include "TestSupport.h"
#include "beams/BarDetailing.h"
#include "platform/Files.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "structure/BeamRecord.h"
#include "tables/ReferenceRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace bartest {

using structure::BeamRecord;

// One-bar areas of the factory catalogue (cm²), 8 to 20 mm.
inline beams::BarList Catalogue()
{
    beams::BarList l;
    for (auto [d, a] : std::vector<std::pair<float, float>>{{8, 0.5f}, {10, 0.79f}, {12, 1.13f}, {14, 1.54f}, {16, 2.01f}, {20, 3.14f}}) {
        l.diameters.push_back(d);
        l.areas.push_back(a);
    }
    return l;
}

// Settings of section type 1 (row 0) and type 2/3 rows alike, kind 1 covers; no bent-up bars, no end bends.
inline structure::BeamSettingsRecord Settings()
{
    structure::BeamSettingsRecord s;
    for (std::size_t t = 0; t < 7; ++t) {
        s.MinTopBarCount[t] = 2;
        s.MinTopBarDiameter[t] = 12;
        s.MinBottomBarCount[t] = 2;
        s.MinBottomBarDiameter[t] = 12;
        s.MinCantileverBarCount[t] = 2;
        s.MinCantileverBarDiameter[t] = 10;
        s.MinBarGap[t] = 2.5f;
        s.NegativeSteelPercent[t] = 0;
        s.MinNegativeLength[t] = 300;
        s.MinNegativeFillDiameter[t] = 12;
        s.MinFillDiameter[t] = 12;
        s.MaxFillDiameter[t] = 20;
        s.DoubleStirrupWidth[t] = 40;
    }
    for (auto& k : s.Cover) k = {2.5f, 2.5f, 3.5f, 3.5f};
    s.BendAngleHeight = {50, 50, 50};
    s.MinDevelopmentLength = 30;
    return s;
}

// Spans of a rectangular section b × h on joints from x = 100, supports 30 cm wide, kind 1, analysed.
inline BeamRecord Beam(const std::vector<float>& spans, float b = 30, float h = 50)
{
    BeamRecord r;
    r.Flag = "1";
    r.Name = "B1";
    r.Kind = 1;
    r.JointCount = static_cast<int16_t>(spans.size() + 1);
    r.Analysed = -1;
    r.Settings = Settings();
    float x = 100;
    for (int j = 1; j <= r.JointCount; ++j) {
        r.JointCoords(j, 1) = x;
        r.JointKind(j) = structure::JointSupport;
        r.SupportWidth(j) = 30;
        if (j <= static_cast<int>(spans.size())) {
            r.SpanLength(j) = spans[static_cast<std::size_t>(j - 1)];
            r.SectionType(j) = 1;
            r.SectionDims(j, 2) = b;
            r.SectionDims(j, 4) = h;
            x += spans[static_cast<std::size_t>(j - 1)];
        }
    }
    return r;
}

// Three spans of 600 cm, 30 × 60, half the bottom steel bent up: span areas 6, 4, 6 cm², 8 cm² over the inner
// supports, zero points (0, 480), (120, 480), (120, 0).
inline BeamRecord ThreeSpanBentBeam()
{
    BeamRecord b = Beam({600, 600, 600}, 30, 60);
    for (std::size_t t = 0; t < 7; ++t) b.Settings.NegativeSteelPercent[t] = 50;
    b.SpanSteelRequired(1, 1) = 6.0f;
    b.SpanSteelRequired(2, 1) = 4.0f;
    b.SpanSteelRequired(3, 1) = 6.0f;
    b.JointSteelRequired(2, 1) = 8.0f;
    b.JointSteelRequired(3, 1) = 8.0f;
    b.MomentSignPoints(1, 2) = 480;
    b.MomentSignPoints(2, 1) = 120;
    b.MomentSignPoints(2, 2) = 480;
    b.MomentSignPoints(3, 1) = 120;
    return b;
}

// A 25 cm web between covers of 3 cm with 2.5 cm between bars: the stirrups take 1.6 cm, which leaves
// 25 − 6 − 1.6 = 17.4 cm for the bars of a layer and the gaps between them.
inline BeamRecord WebBeam(const std::vector<float>& spans, bool continuousTop)
{
    BeamRecord b = Beam(spans, 25, 60);
    for (auto& k : b.Settings.Cover) k = {3.0f, 3.0f, 3.5f, 3.5f};
    for (std::size_t t = 0; t < 7; ++t) b.Settings.MinBarGap[t] = 2.5f;
    b.Settings.ContinuousSteel.fill(continuousTop ? 1 : 0);
    return b;
}

// The beam of 25 x 60 with spans of 5.0 and 6.5 m, support B between them: span 1's 4 Ø12 minimum top bars run
// on over B (span 2's lap with them past it), 30 % of the bottom steel is bent up (span 1: 7.0 cm² -> 2.1 -> 2 Ø12;
// span 2: 8.0 -> 2.4 -> 3 Ø12), so B holds 4 + 2 + 3 = 9 Ø12. They need 9 × 1.2 + 8 × 2.5 = 30.8 cm of the 17.4:
// one layer holds 5 (5 × 1.2 + 4 × 2.5 = 16). No bar of the arrangement can leave that layer (the top and
// bent-up bars run through it; the bent-ups can only grow to fewer, larger bars).
inline BeamRecord SupportBBeam()
{
    BeamRecord b = WebBeam({500, 650}, true);
    for (std::size_t t = 0; t < 7; ++t) {
        b.Settings.MinTopBarCount[t] = 4;
        b.Settings.NegativeSteelPercent[t] = 30;
    }
    b.JointName(2) = "B";
    b.SpanSteelRequired(1, 1) = 7.0f;
    b.SpanSteelRequired(2, 1) = 8.0f;
    b.JointSteelRequired(2, 1) = 12.0f;
    b.MomentSignPoints(1, 2) = 400;
    b.MomentSignPoints(2, 1) = 130;
    return b;
}

// The 20 x 60 beam of a new user's walk: a 165 cm cantilever at its left end (joint 1 free) and spans of 420, 680,
// 240 and 500 cm on supports 30 wide (joints A .. E = 2 .. 6), section type 4 (a narrow rectangle), under 2.8 t/m
// dead and 1.3 t/m live load, fc 300 and fy 4200, designed with the factory settings of code 1. The steel areas and
// zero-moment points are those its analysis and design give (cm², cm from a span's left joint): span 4 hogs over
// its whole length (no zero point), B needs 10.27 cm² on top. Clear width between the stirrups 20 - 2 x 2.5 - 1.6
// = 13.4 cm.
inline BeamRecord TwentyBySixtyBeam()
{
    BeamRecord b = Beam({165, 420, 680, 240, 500}, 20, 60);
    b.Settings = structure::BeamFactoryDefaults(1);
    b.ConcreteStrength = 300;
    b.SteelStrength(1) = 4200;
    const char* names[] = {"", "", "A", "B", "C", "D", "E"};
    for (int j = 1; j <= 6; ++j) b.JointName(j) = names[j];
    b.JointKind(1) = structure::JointFree;
    b.SupportWidth(1) = 0;
    for (int s = 1; s <= 5; ++s) b.SectionType(s) = 4;
    const float bottom[] = {0, 3.77f, 8.39f, 0, 6.85f};
    const float zeros[][2] = {{0, 0}, {35, 320}, {95, 590}, {0, 0}, {45, 0}};
    const float top[] = {0, 4.86f, 10.27f, 10.03f, 6.13f, 3.69f};
    for (int s = 1; s <= 5; ++s) {
        b.SpanSteelRequired(s, 1) = bottom[s - 1];
        b.MomentSignPoints(s, 1) = zeros[s - 1][0];
        b.MomentSignPoints(s, 2) = zeros[s - 1][1];
    }
    for (int j = 1; j <= 6; ++j) b.JointSteelRequired(j, 1) = top[j - 1];
    return b;
}

// The whole factory catalogue: 16 diameters of 5 to 32 mm with their rounded one-bar areas.
inline beams::BarList FullCatalogue()
{
    beams::BarList l;
    for (auto [d, a] : std::vector<std::pair<float, float>>{{5, 0.2f}, {6, 0.28f}, {7, 0.38f}, {8, 0.5f}, {10, 0.79f}, {12, 1.13f},
                                                            {14, 1.54f}, {16, 2.01f}, {18, 2.54f}, {20, 3.14f}, {22, 3.8f},
                                                            {24, 4.52f}, {26, 5.31f}, {28, 6.16f}, {30, 7.07f}, {32, 8.04f}}) {
        l.diameters.push_back(d);
        l.areas.push_back(a);
    }
    return l;
}

// An arrangement given as it stands, entries (index, position, count, diameter), for the tests of the layout and
// of the provided steel, which lay whatever arrangement they are given.
inline beams::Arrangement ArrangedAs(std::initializer_list<std::tuple<int, int, int, float>> entries)
{
    beams::Arrangement a;
    for (auto [i, p, c, d] : entries) {
        a.bars.count(i, p) = static_cast<int16_t>(c);
        a.bars.diameter(i, p) = d;
    }
    return a;
}

// The layouts of the two-span beam with a cantilever and of the three-span beam with bent-up bars that the layout
// tests work by hand.
inline beams::Arrangement CantileverLayout()
{
    return ArrangedAs({{1, 3, 2, 12}, {1, 6, 5, 12}, {2, 2, 3, 16}, {2, 3, 2, 12}, {2, 6, 2, 10}});
}
inline beams::Arrangement ThreeSpanBentLayout()
{
    return ArrangedAs({{1, 3, 2, 12}, {2, 3, 2, 12}, {3, 3, 2, 12}, {1, 4, 3, 12}, {2, 4, 2, 12}, {3, 4, 3, 12},
                       {1, 6, 3, 12}, {2, 6, 2, 12}, {3, 6, 3, 12}, {2, 2, 2, 14}, {3, 2, 2, 14}});
}

struct PointRow {
    float x, y;
    int code;
    float length, to;
};

// Compares a bar's polyline with hand values (coordinates to 1e-4 units, lengths exactly).
inline void ExpectPoints(const beams::BarRecord& bar, const std::vector<PointRow>& rows, const std::string& what)
{
    ASSERT_EQ(bar.PointCount, static_cast<int>(rows.size())) << what;
    for (int k = 1; k <= bar.PointCount; ++k) {
        const PointRow& r = rows[static_cast<std::size_t>(k - 1)];
        EXPECT_NEAR(bar.PointX(k), r.x, 1e-4) << what << " point " << k;
        EXPECT_NEAR(bar.PointY(k), r.y, 1e-4) << what << " point " << k;
        EXPECT_EQ(bar.PointCodes(k), r.code) << what << " point " << k;
        EXPECT_EQ(bar.PointValues(k, 1), r.length) << what << " point " << k;
        EXPECT_EQ(bar.PointValues(k, 2), r.to) << what << " point " << k;
    }
}

// A project with slab S1 (record 1), its beams file BEAMS.1 and the program's settings folder with the catalogue.
class BarProject : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::CloseAll();
        state::Program.Path = program.path();
        state::Program.GeneralDirName = "GENERAL";
        state::Settings.LanguageName = "English";
        state::Project.Path = project.path();
        std::filesystem::create_directories(program.file("GENERAL"));
        std::filesystem::create_directories(program.file("ENGLISH"));
        std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGLBLPRM.TXT",
                                   program.file("ENGLISH/EGLBLPRM.TXT"));
        platform::Record slab(241);
        slab.setFlag('1');
        slab.setText(45, 20, "S1");
        project.write("CIELS.DAT", std::string(slab.bytes().begin(), slab.bytes().end()));
        writeCatalogue(Catalogue());
        state::Project.SlabName = "S1";
        state::Project.SlabNo = 1;
        state::Project.BeamNo = 1;
        state::Project.BeamName = "B1";
        state::Settings.RoundSteelLength = 0;
        state::Prompts.Global.assign(121, "");
        for (int k = 1; k <= 120; ++k) state::Prompts.Global[static_cast<std::size_t>(k)] = "G" + std::to_string(k);
    }
    void TearDown() override
    {
        platform::CloseAll();
        state::Prompts.Global.clear();
        state::Project.Path.clear();
    }

    void writeCatalogue(const beams::BarList& list)
    {
        std::string bytes;
        for (int i = 1; i <= list.count(); ++i) {
            tables::RoundBarRecord r;
            r.Diameter = list.diameter(i);
            for (int n = 1; n <= 9; ++n) r.Area[static_cast<std::size_t>(n - 1)] = list.area(i) * n;
            platform::Record rec = r.Encode();
            bytes.append(reinterpret_cast<const char*>(rec.bytes().data()), rec.size());
        }
        program.write("GENERAL/ROUNDBAR.DAT", bytes);
    }

    void storeBeam(const BeamRecord& b)
    {
        platform::Record r(structure::BeamRecordLength);
        b.encode(r);
        project.write("BEAMS.1", std::string(r.bytes().begin(), r.bytes().end()));
    }
    BeamRecord storedBeam() const
    {
        std::string bytes = project.read("BEAMS.1");
        return BeamRecord::decode(platform::Record(std::vector<uint8_t>(bytes.begin(), bytes.end())));
    }
    std::vector<beams::BarRecord> storedBars(const std::string& name = "I_B1.1") const
    {
        std::string bytes = project.read(name);
        std::vector<beams::BarRecord> out;
        for (std::size_t off = 0; off + 335 <= bytes.size(); off += 335)
            out.push_back(beams::BarRecord::decode(platform::Record(std::vector<uint8_t>(bytes.begin() + static_cast<long>(off),
                                                                                   bytes.begin() + static_cast<long>(off + 335)))));
        return out;
    }

    beams::DetailingHooks hooks()
    {
        beams::DetailingHooks h;
        h.message = [this](const std::string& t) { messages.push_back(t); };
        h.reopenEditor = [this] { ++editorReopened; };
        return h;
    }

    testsupport::TempFolder program;
    testsupport::TempFolder project;
    std::vector<std::string> messages;
    int editorReopened = 0;
};

// Arrangement entries set by hand, so that a layout test depends on the layout rules alone.
inline beams::Arrangement Arranged(std::initializer_list<std::tuple<int, int, int, float>> entries)
{
    beams::Arrangement a;
    for (auto [i, p, c, d] : entries) {
        a.bars.count(i, p) = static_cast<int16_t>(c);
        a.bars.diameter(i, p) = d;
    }
    return a;
}

} // namespace bartest
