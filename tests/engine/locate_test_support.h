#pragma once
// The Locate commands under test: slab S1 with its BEAMS.1 (written through the codec), the sheet editor's
// scripted input, a picker that answers from a queue, recording detail generators (what they were given, whether
// they were to measure (target 0) or draw (target 1), and for which purpose) and recording stores of what a placement
// records (stores). The steel quantities are the project's own store: each beam has a bar file with one detailed
// bar, so placing it stores rows; a test sees what a command did in the store's rows (rowsOf) and makes the store
// refuse rows to see a failure.
#include "sheets_test_support.h"

#include "beams/BarRecord.h"
#include "platform/Files.h"
#include "quantities/SteelQuantities.h"

#include "sheets/records/SheetFiles.h"
#include "platform/Text.h"
#include "sheets/locate/LocateBeamCommands.h"
#include "sheets/locate/LocateServices.h"
#include "sheets/redraw/LocatedRedraw.h"
#include "structure/BeamRecord.h"
#include "structure/BeamStructures.h"
#include "structure/SlabRecord.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

struct GeneratorCall {
    std::string what;          // "elevation", "beam", "column", "footing", "mainrib"
    SurfaceKind target = SurfaceKind::Measure;
    drawing::DetailPurpose context = drawing::DetailPurpose::None;
    float x = 0, y = 0;
    std::string slab, element, label;
    int16_t index = 0;
    float cut = 0, height = 0, width = 0, scale = 0;
    int16_t fontSlot = 0;
    float p1 = 0, p2 = 0, p3 = 0, w1 = 0, w2 = 0, w3 = 0;
    int32_t w4 = 0;
    // A store: what a beam section's placement records.
    sheets::redraw::PlacedSectionRecords records = sheets::redraw::PlacedSectionRecords::MeshRow;
};

class LocateTest : public SheetsTest {
protected:
    void SetUp() override
    {
        SheetsTest::SetUp();
        quantities::CloseIronMdb();
        keepGenerators = sheets::redraw::StandInGenerators();
        keepGlobal = state::Prompts.Global;
        sheets::locate::LocateInputState = {};
        SlabRecord s;
        s.Flag = '1';
        s.Name = "S1";
        s.Thickness = 15;
        const platform::Record r = s.toRecord();
        project.write("CIELS.DAT", std::string(r.bytes().begin(), r.bytes().end()));
        state::Project.SlabName = "S1";
        state::Project.SheetNo = 3;
        SaveWindows(0, 0, 100, 50);
        for (int row : {12, 23, 26, 32, 33, 39, 40, 46}) {
            drawing::Drawing.attributes[row][1] = 1;
            drawing::Drawing.attributes[row][2] = static_cast<float>(row);
            drawing::Drawing.attributes[row][3] = 0.3f;
        }
        host.onPickBeam = [this](sheets::locate::BeamPick& p) {
            picks.push_back(p);
            if (answers.empty()) return false;
            auto a = answers.front();
            answers.pop_front();
            return a(p);
        };
        auto& g = sheets::redraw::StandInGenerators();
        g.beamElevation = [this](const drawing::DrawContext& s, sheets::redraw::ElevationCall& c) {
            GeneratorCall r{"elevation", TargetOf(s.out()), s.purpose, c.x, c.y, c.slab, c.beam, {}};
            r.scale = c.scale;
            r.fontSlot = c.fontSlot;
            calls.push_back(r);
        };
        auto section = [this](const char* what) {
            return [this, what](const drawing::DrawContext& s, sheets::redraw::SectionCall& c) {
                GeneratorCall r{what, TargetOf(s.out()), s.purpose, c.x, c.y, c.slab, c.element, c.label, c.index,
                                c.cut, c.height, c.width, c.scale, c.fontSlot};
                calls.push_back(r);
                if (r.target == SurfaceKind::Measure) {   // measuring: a fixed size, mid-span for location 0
                    c.height = 6;
                    c.width = 8;
                    if (c.cut == 0) c.cut = 300;
                }
            };
        };
        g.beamSection = section("beam");
        g.columnSection = section("column");
        g.footingSection = section("footing");
        g.mainRibSection = [this](const drawing::DrawContext& s, sheets::redraw::MainRibCall& c) {
            GeneratorCall r{"mainrib", TargetOf(s.out()), s.purpose, c.x, c.y, c.slab, "", c.label};
            r.p1 = c.p1, r.p2 = c.p2, r.p3 = c.p3, r.fontSlot = c.fontSlot, r.w1 = c.w1, r.w2 = c.w2, r.w3 = c.w3,
            r.w4 = c.w4;
            calls.push_back(r);
        };
        auto store = [this](const char* what) {
            return [this, what](const sheets::redraw::SectionCall& c) {
                stores.push_back(GeneratorCall{what, SurfaceKind::Measure, drawing::DetailPurpose::None, c.x, c.y,
                                               c.slab, c.element, c.label, c.index, c.cut, c.height, c.width, c.scale,
                                               c.fontSlot});
            };
        };
        g.storeBeamSection = [this, store](const sheets::redraw::SectionCall& c,
                                           sheets::redraw::PlacedSectionRecords what) {
            store("beam")(c);
            stores.back().records = what;
        };
        g.storeFootingSection = store("footing");
        g.storeMainRib = [this](const sheets::redraw::MainRibCall& c) {
            GeneratorCall r{"mainrib", SurfaceKind::Measure, drawing::DetailPurpose::None, c.x, c.y, c.slab, "", c.label};
            r.p3 = c.p3, r.w3 = c.w3;
            stores.push_back(r);
        };
        host.onShowMessage = [this](const std::string& t) { messages.push_back(t); };
        host.onConfirmYesNo = [this](int16_t& a) { a = yes; };
        host.onAskYesNo = [this](const std::string& t, int16_t& a) {
            questions.push_back(t);
            a = yes;
        };
    }
    void TearDown() override
    {
        quantities::SetWriteFailureForTest(nullptr);
        quantities::CloseIronMdb();
        sheets::redraw::StandInGenerators() = keepGenerators;
        state::Prompts.Global = keepGlobal;
        SheetsTest::TearDown();
    }

    // Measure for a surface that measures, the sheet picture for one that draws.
    static SurfaceKind TargetOf(drawing::DrawSurface& s)
    {
        return s.measuredBox() ? SurfaceKind::Measure : SurfaceKind::SheetPicture;
    }

    // A beam of `spans` spans of 600 cm, its elevation frame 40 x 10.
    static structure::BeamRecord Beam(const std::string& name, int spans = 2, int16_t kind = 1)
    {
        structure::BeamRecord b;
        b.Flag = "1";
        b.Name = name;
        b.Kind = kind;
        b.JointCount = static_cast<int16_t>(spans + 1);
        for (int j = 1; j <= spans + 1; ++j) b.JointCoords(j, 1) = 600.0f * static_cast<float>(j - 1);
        for (int s = 1; s <= spans; ++s) b.SpanLength(s) = 600;
        b.DetailFrame = {40, 10, 50, 50, 1, 9};
        return b;
    }
    // BEAMS.1 with the beams, and each beam's bar file with one detailed bar (mark 0 until its rows are stored).
    void writeBeams(const std::vector<structure::BeamRecord>& beams)
    {
        std::string bytes;
        for (const auto& b : beams) {
            platform::Record r(structure::BeamRecordLength);
            b.encode(r);
            bytes.append(r.bytes().begin(), r.bytes().end());
            writeBars(platform::Trim(b.Name));
        }
        project.write("BEAMS.1", bytes);
    }
    void writeBars(const std::string& beam)
    {
        beams::BarRecord bar;
        bar.Flag = '1';
        bar.BarClass = 2;
        bar.BarSpan = 1;
        bar.BarCount = 2;
        bar.BarDiameter = 12;
        bar.BarLength = 300;
        bar.BarSets = 1;
        bar.Position = 1;
        bar.Origin = beams::OriginDetailing;
        bar.PointCount = 2;
        bar.PointX(1) = 1;
        bar.PointX(2) = 7;
        const platform::Record r = bar.toRecord();
        project.write("I_" + beam + ".1", std::string(r.bytes().begin(), r.bytes().end()));
    }
    // The rows of beam record `beam` of slab S1 in the steel quantities, in key order (none without a store).
    std::vector<quantities::SteelRow> rowsOf(int beam)
    {
        if (!platform::FileExists(state::Project.Path + "/Iron.MDB")) return {};
        quantities::IronStore store(state::Project.Path);
        return store.rowsOfElement(quantities::ElementKey(1, 1, beam));
    }
    // A store that refuses every row while set: what a full disk or a damaged store does to a save.
    static void RefuseRows(bool refuse)
    {
        if (refuse) quantities::SetWriteFailureForTest([](const std::string&) { return true; });
        else quantities::SetWriteFailureForTest(nullptr);
    }
    structure::BeamRecord beam(int recordNo)
    {
        structure::BeamRecord b;
        EXPECT_TRUE(structure::ReadStructure(state::Project.Path, 1, recordNo, b));
        return b;
    }
    std::vector<sheets::records::SheetItemRecord> items(const std::string& sheet = "Sheet1") { return sheets::records::ReadSheetItems(sheet); }

    // Picker answers.
    static std::function<bool(sheets::locate::BeamPick&)> Choose(int position, float scale = 50, int span = 1,
                                                                  const std::string& label = "")
    {
        return [=](sheets::locate::BeamPick& p) {
            p.position = static_cast<int16_t>(position);
            p.scale = scale;
            if (p.mode == 2) {
                p.span = static_cast<int16_t>(span);
                if (!label.empty()) p.label = label;
            }
            return true;
        };
    }

    std::deque<std::function<bool(sheets::locate::BeamPick&)>> answers;
    std::vector<sheets::locate::BeamPick> picks;
    std::vector<std::string> messages, questions;
    std::vector<GeneratorCall> calls, stores;
    int16_t yes = 1;
    sheets::redraw::GeneratorStandIns keepGenerators;
    PromptArray keepGlobal;
};
