// The analysis tells the window of every load case it has solved, before it asks about the case, and also when
// it asks nothing (dead and live loads with the dialog switched off).
#include "beams_fixture.h"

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
