#pragma once
// Beams set up as records in a temporary project (BEAMS file, work folder), and the engine run on them with
// recorded answers.
#include "TestSupport.h"
#include "beams/BeamEngine.h"
#include "platform/Files.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "structure/BeamRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace beamtest {

using structure::BeamRecord;

// Spans with a rectangular section b x h on joints placed from x = 100; every joint a hinged support unless
// changed. Factory settings of code 1 with the minimum end moment switched off.
inline BeamRecord MakeBeam(const std::vector<float>& spans, float b = 25, float h = 60)
{
    BeamRecord r;
    r.Flag = "1";
    r.Name = "B1";
    r.Kind = 1;
    r.JointCount = static_cast<int16_t>(spans.size() + 1);
    r.ConcreteStrength = 250;
    r.SteelStrength(1) = 3600;
    r.SteelStrength(2) = 2400;
    r.LoadMode = 1;
    r.Settings = structure::BeamFactoryDefaults(1);
    r.Settings.EndSupportMomentFactor = 0;
    float x = 100;
    for (int j = 1; j <= r.JointCount; ++j) {
        r.JointCoords(j, 1) = x;
        r.JointKind(j) = structure::JointSupport;
        r.SupportFixity(j) = structure::FixityHinged;
        r.JointName(j) = "C-" + std::to_string(j);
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

// Loads in part `part` (1 total, 2 live, 3 dead): w in kg/cm, P in kg.
inline void AddUniform(BeamRecord& r, int span, float w, int part = structure::LoadTotal)
{
    r.SpanLoadKinds(span, structure::SlotUniform) = structure::LoadUniform;
    r.SpanLoads(span, structure::SlotUniform, part) = w;
}
inline void AddPoint(BeamRecord& r, int span, int slot, float P, float a, int part = structure::LoadTotal)
{
    r.SpanLoadKinds(span, slot) = structure::LoadPoint;
    r.SpanLoads(span, slot, part) = P;
    r.SpanLoadPositions(span, slot) = a;
}

inline state::PromptArray StubPrompts()
{
    state::PromptArray p(141);
    for (int k = 1; k <= 140; ++k) p[static_cast<std::size_t>(k)] = "P" + std::to_string(k);
    return p;
}

class BeamProject : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::CloseAll();
        state::Project.Path = folder.path();
        state::Program.TmpDirName = "TMPDIR";
        std::filesystem::create_directories(folder.file("TMPDIR"));
        fileNo = platform::FreeFile();
        platform::OpenRandom(fileNo, folder.file("BEAMS.1"), structure::BeamRecordLength);
    }
    void TearDown() override { platform::CloseAll(); }

    void store(const BeamRecord& r) { platform::PutRecord(fileNo, 1, r.toRecord()); }
    BeamRecord stored() const { return BeamRecord::decode(platform::GetRecord(fileNo, 1)); }
    platform::Record storedBytes() const { return platform::GetRecord(fileNo, 1); }

    beams::BeamJob job(int code = 1)
    {
        beams::BeamJob j;
        j.beamsFileNo = fileNo;
        j.beamNo = 1;
        j.projectPath = folder.path();
        j.slabName = "S1";
        j.calculationCode = code;
        j.prompts = StubPrompts();
        j.hooks.message = [this](const std::string& t) { messages.push_back(t); };
        j.hooks.chooseCase = [this](int c) {
            asked.push_back(c);
            return answers.count(c) ? answers[c] : 1;
        };
        j.hooks.pickOption = [this](const std::string&, const std::vector<std::string>& options, int def) {
            offered = options;
            offeredDefault = def;
            return option;
        };
        return j;
    }

    testsupport::TempFolder folder;
    int fileNo = 0;
    std::vector<std::string> messages;
    std::vector<int> asked;
    std::map<int, int> answers;   // case number -> answer of the case dialog
    std::vector<std::string> offered;
    int offeredDefault = 0;
    int option = 2;
};

} // namespace beamtest
