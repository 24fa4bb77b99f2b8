// The analysis tells the window of every load case it has solved, before it asks about the case, and also when
// it asks nothing (dead and live loads with the dialog switched off).
#include "beams_fixture.h"
#include "state/Prompts.h"

namespace {

using structure::BeamRecord;

class CaseHook : public beamtest::BeamProject {};

BeamRecord Patterned(int loadMode)
{
    BeamRecord b = beamtest::MakeBeam({400, 400, 400});
    b.LoadMode = static_cast<int16_t>(loadMode);
    for (int s = 1; s <= 3; ++s) {
        beamtest::AddUniform(b, s, 10, structure::LoadLive);
        beamtest::AddUniform(b, s, 20, structure::LoadDead);
    }
    return b;
}

} // namespace

TEST_F(CaseHook, EveryCaseIsReportedBeforeItsQuestion)
{
    for (int loadMode : {2, 3}) {
        SCOPED_TRACE(loadMode);
        store(Patterned(loadMode));
        asked.clear();
        std::vector<std::string> log;
        beams::BeamJob j = job();
        beams::BeamEngine* enginePtr = nullptr;
        j.hooks.caseSolved = [&](int c, const BeamRecord& caseBeam) {
            log.push_back("solved " + std::to_string(c));
            EXPECT_EQ(caseBeam.JointCount, 4);
            ASSERT_NE(enginePtr, nullptr);
            EXPECT_GT(enginePtr->momentTable().count(), 0);
        };
        const auto ask = j.hooks.chooseCase;
        j.hooks.chooseCase = [&, ask](int c) {
            log.push_back("asked " + std::to_string(c));
            return ask(c);
        };
        beams::BeamEngine engine(j);
        enginePtr = &engine;
        const auto out = engine.analyse();
        ASSERT_EQ(out.status, beams::AnalysisStatus::Analysed);
        ASSERT_GE(out.lastCase, 3);
        std::vector<std::string> want;
        for (int c = 2; c <= out.lastCase; ++c) {
            want.push_back("solved " + std::to_string(c));
            if (loadMode == 2) want.push_back("asked " + std::to_string(c));
        }
        EXPECT_EQ(log, want);
        engine.close();
    }
}

// The case dialog's title names the spans whose live load the solved case carries: those loaded above the
// factored dead load of the first (dead-load) case.
TEST_F(CaseHook, TheCaseTitleNamesTheSpansThatCarryTheLiveLoad)
{
    state::PromptArray p(141);
    p[75] = "Load case";
    p[76] = "dead load only";
    p[77] = "live load on span";
    p[78] = "live load on spans";
    p[79] = "live load on every span";
    store(Patterned(3));
    std::vector<std::string> titles, want;
    float dead[4] = {};
    beams::BeamJob j = job();
    j.hooks.caseSolved = [&](int c, const BeamRecord& b) {
        std::vector<int> live;
        for (int s = 1; s <= 3; ++s) {
            const float w = b.SpanLoads(s, structure::SlotUniform, structure::LoadTotal);
            if (c == 2) dead[s] = w;
            else if (w > dead[s] * 1.0001f) live.push_back(s);
        }
        std::string what = live.empty() ? "dead load only"
                           : live.size() == 3 ? "live load on every span"
                           : live.size() == 1 ? "live load on span " + std::to_string(live[0])
                                              : "live load on spans " + std::to_string(live[0]) + ", " +
                                                    std::to_string(live[1]);
        want.push_back("Load case " + std::to_string(c) + ": " + what);
        titles.push_back(beams::LoadCaseTitle(c, 3, p));
    };
    beams::BeamEngine engine(j);
    ASSERT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
    EXPECT_EQ(titles.size(), 7u);   // dead, three single spans, two pairs, full
    EXPECT_EQ(titles, want);
    engine.close();
}
