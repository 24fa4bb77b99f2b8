// Continuous beam analysis against closed-form results worked by hand (kg, cm, kg.cm; hogging moments positive).
#include "beams_fixture.h"
#include "shipped_prompts.h"

#include "beams/CaseFiles.h"
#include "platform/Paths.h"
#include "state/Program.h"
#include "state/Settings.h"

#include <cmath>
#include <filesystem>
#include <utility>

using namespace beamtest;
using beams::AnalysisStatus;

namespace {

// Smallest (most sagging) value of f over the 5 cm stations of a span of length L.
template <class F> double MinOverStations(double L, F f)
{
    double m = 1e30;
    for (double x = 0; x <= L; x += 5) m = std::min(m, f(x));
    return m;
}

constexpr double E = 25000.0;

} // namespace

class BeamAnalysis : public BeamProject {};

TEST_F(BeamAnalysis, TwoEqualSpansUnderUniformLoad)
{
    // w = 20 kg/cm on two spans of 400 cm on three hinged supports.
    const double w = 20, L = 400;
    BeamRecord b = MakeBeam({400, 400});
    AddUniform(b, 1, 20);
    AddUniform(b, 2, 20);
    store(b);
    beams::BeamEngine engine(job());
    const auto out = engine.analyse();
    ASSERT_EQ(out.status, AnalysisStatus::Analysed);
    EXPECT_TRUE(messages.empty());

    const auto& m = engine.model();
    EXPECT_EQ(m.restrainedCount, 3);
    EXPECT_EQ(m.equationCount, 3);
    const auto& R = engine.lastSolution().reactions;
    EXPECT_NEAR(R[0], 3.0 / 8 * w * L, 0.5);
    EXPECT_NEAR(R[2], 10.0 / 8 * w * L, 0.5);
    EXPECT_NEAR(R[4], 3.0 / 8 * w * L, 0.5);
    EXPECT_NEAR(R[3], 0, 1e-6); // a hinged support takes no moment

    const BeamRecord r = stored();
    EXPECT_EQ(r.Analysed, -1);
    EXPECT_NEAR(r.JointMoments(2, 2), w * L * L / 8, 20);             // support moment, hogging
    EXPECT_NEAR(r.JointMoments(1, 2), 0, 20);
    // Largest sagging moment 9wL²/128 at 3L/8 = 150 cm (a station).
    EXPECT_NEAR(r.SpanMoments(1, 2), -9 * w * L * L / 128, 20);
    EXPECT_NEAR(r.SpanMoments(1, 1), 150, 1e-3);
    EXPECT_NEAR(r.SpanMoments(2, 1), 250, 1e-3);
    // Zero of the moment at 3L/4 = 300 in span 1 and at L/4 = 100 in span 2 (within one station).
    EXPECT_NEAR(r.MomentSignPoints(1, 2), 300, 5.01);
    EXPECT_NEAR(r.MomentSignPoints(2, 1), 100, 5.01);
    // Shears either side of the middle support, and the reactions taken from them.
    EXPECT_NEAR(r.SupportShears(2, 1), -5.0 / 8 * w * L, 0.5);
    EXPECT_NEAR(r.SupportShears(2, 2), 5.0 / 8 * w * L, 0.5);
    const auto fromShears = beams::ReactionsFromShears(engine.shearTable(), 2);
    EXPECT_NEAR(fromShears[0], 3000, 0.5);
    EXPECT_NEAR(fromShears[1], 10000, 0.5);
    EXPECT_NEAR(fromShears[2], 3000, 0.5);
    EXPECT_NEAR(r.SpanShears(1, 1), 5000, 0.5);
    EXPECT_EQ(engine.momentTable().count(), 162); // 81 stations a span, the middle joint twice
    EXPECT_TRUE(platform::FileExists(folder.file("TMPDIR/S1_B1.Analy1")));
}

TEST_F(BeamAnalysis, SingleSpanFixedAtBothEndsHasNoEquations)
{
    const double w = 10, L = 600;
    BeamRecord b = MakeBeam({600});
    b.SupportFixity(1) = b.SupportFixity(2) = structure::FixityFixed;
    AddUniform(b, 1, 10);
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, AnalysisStatus::Analysed);
    EXPECT_EQ(engine.model().equationCount, 0);
    const auto& f = engine.lastSolution().endForces[0];
    EXPECT_NEAR(f[1], w * L * L / 12, 1);
    EXPECT_NEAR(f[3], -w * L * L / 12, 1);
    const BeamRecord r = stored();
    EXPECT_NEAR(r.JointMoments(1, 2), w * L * L / 12, 1);
    EXPECT_NEAR(r.JointMoments(2, 2), w * L * L / 12, 1);
    EXPECT_NEAR(r.SpanMoments(1, 2), -w * L * L / 24, 1);
    EXPECT_NEAR(r.SpanMoments(1, 1), 300, 1e-3);
    // Mid-span deflection wL⁴/(384 EI), downwards.
    const double I = 25.0 * 60 * 60 * 60 / 12;
    EXPECT_NEAR(r.SpanDeflections3(1, 2), -w * std::pow(L, 4) / (384 * E * I), 1e-3);
    EXPECT_NEAR(r.SpanDeflections3(1, 1), 300, 1e-3);
}

TEST_F(BeamAnalysis, ProppedCantilever)
{
    const double w = 16, L = 500;
    BeamRecord b = MakeBeam({500});
    b.SupportFixity(1) = structure::FixityFixed;
    AddUniform(b, 1, 16);
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, AnalysisStatus::Analysed);
    const auto& R = engine.lastSolution().reactions;
    EXPECT_NEAR(R[0], 5.0 / 8 * w * L, 0.5);
    EXPECT_NEAR(R[1], w * L * L / 8, 20);     // the fixed end's moment reaction, counter-clockwise
    EXPECT_NEAR(R[2], 3.0 / 8 * w * L, 0.5);
    const BeamRecord r = stored();
    EXPECT_NEAR(r.JointMoments(1, 2), w * L * L / 8, 20);
    const double sag = MinOverStations(L, [&](double x) { return -(3 * w * L / 8 * x - w * x * x / 2); });
    EXPECT_NEAR(r.SpanMoments(1, 2), sag, 20);
    EXPECT_NEAR(sag, -9 * w * L * L / 128, 50); // 3L/8 = 187.5 is not a station; the nearest is close
}

TEST_F(BeamAnalysis, OverhangCarriesItsMomentToTheSupport)
{
    // Span 1 of 500 cm on hinged supports, then a cantilever of 150 cm to a free end; w on both.
    const double w = 10, L1 = 500, L2 = 150;
    BeamRecord b = MakeBeam({500, 150});
    b.JointKind(3) = structure::JointFree;
    AddUniform(b, 1, 10);
    AddUniform(b, 2, 10);
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, AnalysisStatus::Analysed);
    const double Mb = w * L2 * L2 / 2;
    const double R1 = w * L1 / 2 - Mb / L1, R2 = w * (L1 + L2) - R1;
    const auto& R = engine.lastSolution().reactions;
    EXPECT_NEAR(R[0], R1, 0.5);
    EXPECT_NEAR(R[2], R2, 0.5);
    const BeamRecord r = stored();
    EXPECT_NEAR(r.JointMoments(2, 2), Mb, 5);
    EXPECT_NEAR(r.JointMoments(3, 2), 0, 5);
    // Tip deflection: slope at the support times L2 less the cantilever's own w·L2⁴/(8EI).
    const double I = 25.0 * 60 * 60 * 60 / 12, EI = E * I;
    const double theta2 = w * L1 * L1 * L1 / (24 * EI) - Mb * L1 / (3 * EI);
    const double tip = theta2 * L2 - w * std::pow(L2, 4) / (8 * EI);
    EXPECT_NEAR(engine.lastSolution().displacements[4], tip, 1e-4);
    const auto& d = engine.deflectionTable();
    EXPECT_NEAR(d.at(d.count(), 2), tip, 1e-4); // the last station lies on the free end
    EXPECT_NEAR(d.at(d.count(), 7), 150, 1e-6);
}

TEST_F(BeamAnalysis, PointLoadOnASimpleSpan)
{
    const double P = 5000, a = 150, L = 500, bb = L - a;
    BeamRecord b = MakeBeam({500});
    AddPoint(b, 1, 1, 5000, 150);
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, AnalysisStatus::Analysed);
    const BeamRecord r = stored();
    EXPECT_NEAR(r.SpanMoments(1, 2), -P * a * bb / L, 2);
    EXPECT_NEAR(r.SpanMoments(1, 1), 150, 1e-3);
    EXPECT_NEAR(r.SupportShears(1, 2), P * bb / L, 0.1);
    EXPECT_NEAR(r.SupportShears(2, 1), -P * a / L, 0.1);
    // The station at the load has the shear just left of it.
    const auto& s = engine.shearTable();
    EXPECT_NEAR(s.at(31, 2), P * bb / L, 0.1);   // x = 150
    EXPECT_NEAR(s.at(32, 2), -P * a / L, 0.1);   // x = 155
    // Deflection under the load: P a² b² / (3 E I L).
    const double I = 25.0 * 60 * 60 * 60 / 12;
    EXPECT_NEAR(engine.deflectionTable().at(31, 2), -P * a * a * bb * bb / (3 * E * I * L), 1e-4);
}

TEST_F(BeamAnalysis, UpliftIsSubtractedFromTheReaction)
{
    // Three equal spans, only span 1 loaded: the third support is pulled down by wL/10.
    const double w = 10, L = 400;
    BeamRecord b = MakeBeam({400, 400, 400});
    AddUniform(b, 1, 10);
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, AnalysisStatus::Analysed);
    const auto R = beams::ReactionsFromShears(engine.shearTable(), 3);
    EXPECT_NEAR(R[0], w * L * (0.5 - 1.0 / 15), 0.5);
    EXPECT_NEAR(R[1], w * L * 0.65, 0.5);
    EXPECT_NEAR(R[2], -w * L / 10, 0.5);
    EXPECT_NEAR(R[3], w * L / 60, 0.5);
    const auto& solved = engine.lastSolution().reactions;
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(R[static_cast<std::size_t>(j)], solved[static_cast<std::size_t>(2 * j)], 0.5);
}

TEST_F(BeamAnalysis, EveryPointLoadCountsWhateverItsSlot)
{
    // Load mode 3: loads held as dead and live parts, so nothing reorders the slots. Slot 1 holds a live load
    // at 350 cm, slot 2 a dead load at 100 cm: the dead-load case has P1 = 0 and only the second load.
    const double L = 500, P2 = 4000 * 1.4, a2 = 100;
    BeamRecord b = MakeBeam({500});
    b.LoadMode = 3;
    AddPoint(b, 1, 1, 3000, 350, structure::LoadLive);
    AddPoint(b, 1, 2, 4000, 100, structure::LoadDead);
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, AnalysisStatus::Analysed);
    const double I = 25.0 * 60 * 60 * 60 / 12, EI = E * I;
    // Case 2, the factored dead load alone: deflection at x of a simple span with P2 at a2 (x > a2).
    const auto dead = beams::ReadCaseCurve(folder.path(), beams::CaseFile::Deflections, 2).table();
    const double bb = L - a2;
    for (int row : {21, 51, 81}) { // x = 100, 250, 400
        const double x = dead.at(row, 7);
        const double y = x <= a2 ? -P2 * bb * x * (L * L - bb * bb - x * x) / (6 * EI * L)
                                 : -P2 * a2 * (L - x) * (L * L - a2 * a2 - (L - x) * (L - x)) / (6 * EI * L);
        EXPECT_NEAR(dead.at(row, 2), y, 1e-4) << "x = " << x;
    }
    // The full-load case: both loads between the second and the first load's positions.
    const auto full = beams::ReadCaseCurve(folder.path(), beams::CaseFile::Moments, 3).table();
    const double P1 = 3000 * 1.7;
    const double R1 = (P1 * (L - 350) + P2 * (L - a2)) / L;
    const double x = 250; // row 51
    EXPECT_NEAR(full.at(51, 2), -(R1 * x - P2 * (x - a2)), 5);
}

TEST_F(BeamAnalysis, DeadLiveCasesWithEnvelope)
{
    // Two spans of 400 cm, D = 10, L = 5 kg/cm; factors 1.4 and 1.7; no dialog (mode 3).
    const double L = 400, D = 10, Lv = 5;
    BeamRecord b = MakeBeam({400, 400});
    b.LoadMode = 3;
    for (int s : {1, 2}) {
        AddUniform(b, s, 10, structure::LoadDead);
        b.SpanLoads(s, structure::SlotUniform, structure::LoadLive) = 5;
    }
    store(b);
    beams::BeamEngine engine(job());
    const auto out = engine.analyse();
    ASSERT_EQ(out.status, AnalysisStatus::Analysed);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(out.lastCase, 5); // dead, span 1, span 2, full
    EXPECT_EQ(out.chosenCase, 0);
    EXPECT_EQ(platform::FileLen(folder.file("LdCases.dat")), 5 * 16699);

    // Support moment of two equal spans: (w1 + w2) L² / 16.
    auto Mb = [&](double w1, double w2) { return (w1 + w2) * L * L / 16; };
    const double wD = 1.4 * D, wF = 1.4 * D + 1.7 * Lv;
    const BeamRecord r = stored();
    EXPECT_EQ(r.Analysed, -1);
    EXPECT_EQ(r.CaseChosen, 0);
    EXPECT_NEAR(r.JointMoments(2, 2), Mb(wF, wF), 20);        // the largest, with the hogging sign
    EXPECT_GT(r.JointMoments(2, 1), 0);
    EXPECT_NEAR(r.JointDeadMoments(2, 2), Mb(wD, wD), 20);
    EXPECT_NEAR(r.JointLiveMoments(2, 2), Mb(wF, wF), 20);
    // Largest sagging moment of span 1: span 1 fully loaded, span 2 carrying the unfactored dead load.
    auto sagging = [&](double w1, double w2) {
        const double R1 = w1 * L / 2 - Mb(w1, w2) / L;
        return MinOverStations(L, [&](double x) { return -(R1 * x - w1 * x * x / 2); });
    };
    const double expected = std::min({sagging(wD, wD), sagging(wF, D), sagging(wF, wF)});
    EXPECT_NEAR(r.SpanMoments(1, 2), expected, 20);
    EXPECT_GT(r.SpanMoments(1, 1), 0);

    // The envelope record: at the middle support the hogging side holds the largest support moment.
    const auto env = beams::ReadCaseCurve(folder.path(), beams::CaseFile::Moments, 1);
    EXPECT_EQ(env.Count, 162);
    EXPECT_NEAR(env.at(81, 8), Mb(wF, wF), 20);
    EXPECT_EQ(env.at(81, 2), 0);
    EXPECT_EQ(env.at(81, 1), 400);
    EXPECT_EQ(env.at(82, 6), 1);
    // Shears: the envelope's largest end shear of a span is that of the full load.
    EXPECT_NEAR(r.SpanShears(1, 1), wF * L / 2 + Mb(wF, wF) / L, 1);
}

TEST_F(BeamAnalysis, PickingACaseDesignsIt)
{
    BeamRecord b = MakeBeam({400, 400});
    b.LoadMode = 2;
    for (int s : {1, 2}) {
        AddUniform(b, s, 10, structure::LoadDead);
        b.SpanLoads(s, structure::SlotUniform, structure::LoadLive) = 5;
    }
    store(b);
    answers[3] = 2; // "&Design this case" at the span-1 case
    beams::BeamEngine engine(job());
    const auto out = engine.analyse();
    ASSERT_EQ(out.status, AnalysisStatus::Analysed);
    EXPECT_EQ(asked, (std::vector<int>{2, 3}));
    EXPECT_EQ(out.chosenCase, 3);
    EXPECT_TRUE(out.designed);
    EXPECT_EQ(out.design.status, beams::DesignStatus::Designed);
    EXPECT_EQ(platform::FileLen(folder.file("LdCases.dat")), 3 * 16699);
    const BeamRecord r = stored();
    EXPECT_EQ(r.CaseChosen, -1);
    EXPECT_EQ(r.ChosenCase, 3);
    const double L = 400, w1 = 14 + 8.5, w2 = 10;
    EXPECT_NEAR(r.JointMoments(2, 2), (w1 + w2) * L * L / 16, 20);
    // The picked case's extreme position is stored with it.
    const BeamRecord picked = beams::ReadCaseBeam(folder.path(), 3);
    EXPECT_EQ(r.SpanMoments(1, 1), picked.SpanMoments(1, 1));
    EXPECT_EQ(r.SpanMoments(1, 2), picked.SpanMoments(1, 2));
    EXPECT_GT(r.SpanSteelRequired(1, 1), 0);
    // Record 1 of the moment file is the picked case's.
    EXPECT_EQ(beams::ReadCaseCurve(folder.path(), beams::CaseFile::Moments, 1).encodeMoment().bytes(),
              beams::ReadCaseCurve(folder.path(), beams::CaseFile::Moments, 3).encodeMoment().bytes());
    engine.close();
    EXPECT_FALSE(platform::FileExists(folder.file("LdCases.dat")));
    EXPECT_FALSE(platform::FileExists(folder.file("CasesT1.dat")));
}

TEST_F(BeamAnalysis, FinishAllCasesStopsAskingAndEndsWithTheEnvelope)
{
    BeamRecord b = MakeBeam({300, 300, 300});
    b.LoadMode = 2;
    for (int s : {1, 2, 3}) AddUniform(b, s, 10, structure::LoadDead);
    store(b);
    answers[2] = 3;
    beams::BeamEngine engine(job());
    const auto out = engine.analyse();
    ASSERT_EQ(out.status, AnalysisStatus::Analysed);
    EXPECT_EQ(asked, std::vector<int>{2});
    EXPECT_EQ(out.lastCase, 8); // dead, three one-span, two two-span, full
    EXPECT_FALSE(out.designed);
}

TEST_F(BeamAnalysis, RefusalsLeaveTheRecordSound)
{
    // Too few restraints: nothing stored.
    BeamRecord b = MakeBeam({400});
    b.JointKind(2) = structure::JointFree;
    AddUniform(b, 1, 10);
    b.Analysed = -1;
    store(b);
    const platform::Record before = storedBytes();
    EXPECT_EQ(beams::BeamEngine(job()).analyse().status, AnalysisStatus::TooFewRestraints);
    EXPECT_EQ(storedBytes().bytes(), before.bytes());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "P94");

    // A span without a depth: not analysed.
    b = MakeBeam({400, 300});
    b.SectionDims(2, 4) = 0;
    AddUniform(b, 1, 10);
    b.Analysed = -1;
    store(b);
    EXPECT_EQ(beams::BeamEngine(job()).analyse().status, AnalysisStatus::BadSpanData);
    EXPECT_EQ(stored().Analysed, 0);
    EXPECT_EQ(messages.back(), "P95 2P96");

    // No load at all.
    b = MakeBeam({400});
    b.Analysed = -1;
    store(b);
    EXPECT_EQ(beams::BeamEngine(job()).analyse().status, AnalysisStatus::NoLoads);
    EXPECT_EQ(stored().Analysed, 0);
    EXPECT_EQ(messages.back(), "P97");

    // Thirty spans of 1 m need 630 result points: more than the case records hold.
    b = MakeBeam(std::vector<float>(30, 100.0f));
    AddUniform(b, 1, 10);
    store(b);
    EXPECT_EQ(beams::BeamEngine(job()).analyse().status, AnalysisStatus::TooManyStations);
    EXPECT_EQ(stored().Analysed, 0);

    // Twenty-nine such spans (609 points) are analysed.
    b = MakeBeam(std::vector<float>(29, 100.0f));
    AddUniform(b, 1, 10);
    store(b);
    EXPECT_EQ(beams::BeamEngine(job()).analyse().status, AnalysisStatus::Analysed);
}

// A program folder of its own holding the shipped general prompt file, so that the messages are the shipped texts.
class BeamAnalysisWithPrompts : public BeamAnalysis {
protected:
    void SetUp() override
    {
        BeamAnalysis::SetUp();
        keptProgram = state::Program.Path;
        keptLanguage = state::Settings.LanguageName;
        state::Program.Path = program.path();
        state::Settings.LanguageName = "English";
        std::filesystem::create_directories(program.file("ENGLISH"));
        std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT",
                                   program.file("ENGLISH/EGNRL.TXT"));
    }
    void TearDown() override
    {
        state::Program.Path = keptProgram;
        state::Settings.LanguageName = keptLanguage;
        BeamAnalysis::TearDown();
    }

    testsupport::TempFolder program;
    std::string keptProgram, keptLanguage;
};

TEST_F(BeamAnalysisWithPrompts, TooLongABeamIsToldWithThePointsItNeedsAndTheMostKept)
{
    // Thirty spans of 100 cm: 21 points of 5 cm a span (0, 5, ..., 100), 630 in all; a case record keeps 610.
    BeamRecord b = MakeBeam(std::vector<float>(30, 100.0f));
    AddUniform(b, 1, 10);
    store(b);
    EXPECT_EQ(beams::BeamEngine(job()).analyse().status, AnalysisStatus::TooManyStations);
    ASSERT_EQ(messages.size(), 1u);

    std::string expected = testsupport::ShippedPromptLine("EGNRL.TXT", 1634);
    ASSERT_NE(expected.find("%1"), std::string::npos);
    ASSERT_NE(expected.find("%2"), std::string::npos);
    expected.replace(expected.find("%1"), 2, "630");
    expected.replace(expected.find("%2"), 2, "610");
    EXPECT_EQ(messages[0], expected);
    EXPECT_NE(messages[0].find("630"), std::string::npos);
    EXPECT_NE(messages[0].find("610"), std::string::npos);
    EXPECT_EQ(messages[0].find('%'), std::string::npos);
}

TEST_F(BeamAnalysis, FailingSheetLeavesTheRecordUntouched)
{
    BeamRecord b = MakeBeam({400, 400});
    AddUniform(b, 1, 20);
    store(b);
    std::filesystem::remove_all(folder.file("TMPDIR"));
    const platform::Record before = storedBytes();
    EXPECT_EQ(beams::BeamEngine(job()).analyse().status, AnalysisStatus::FileError);
    EXPECT_EQ(storedBytes().bytes(), before.bytes());
    EXPECT_FALSE(messages.empty());
}

TEST_F(BeamAnalysis, HingedEndSupportTakesTheMinimumEndMomentAsHogging)
{
    const double w = 10, L = 400, k = 0.05;
    BeamRecord b = MakeBeam({400});
    b.Settings.EndSupportMomentFactor = 0.05f;
    b.SupportFixity(2) = 0; // an old record without a fixity: a hinged support
    AddUniform(b, 1, 10);
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, AnalysisStatus::Analysed);
    EXPECT_EQ(engine.model().restrainedCount, 2);
    EXPECT_EQ(engine.model().equationCount, 2);
    const BeamRecord r = stored();
    for (int c = 1; c <= 3; ++c) {
        EXPECT_NEAR(r.JointMoments(1, c), k * w * L * L, 1e-3);
        EXPECT_NEAR(r.JointMoments(2, c), k * w * L * L, 1e-3);
    }
}

TEST_F(BeamAnalysis, ShallowSpansAreReported)
{
    // 500 cm single simply supported span with ratio 16 needs 31.25 cm; 30 cm is too shallow.
    BeamRecord b = MakeBeam({500}, 25, 30);
    AddUniform(b, 1, 1);
    store(b);
    // The message's texts are the shipped prompt lines.
    const std::string keptProgram = state::Program.Path, keptLanguage = state::Settings.LanguageName;
    state::Program.Path = std::string(VELQO_SOURCE_DIR) + "/data";
    state::Settings.LanguageName = "ENGLISH";
    const auto out = beams::BeamEngine(job()).analyse();
    state::Program.Path = keptProgram;
    state::Settings.LanguageName = keptLanguage;
    ASSERT_EQ(out.status, AnalysisStatus::Analysed);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Depth less than code requirement in span(s)\n\r 1  ( 30.00 <  31.25)\nCheck long time deflection !");
    // One load case never asks for the long-time deflection check.
    EXPECT_EQ(out.longDeflectionDue, std::optional<bool>(false));
}

TEST_F(BeamAnalysis, ShallowSpansOfAMultiCaseRunAskForTheLongTimeDeflection)
{
    // The same 500 cm span, 30 cm deep (31.25 cm needed), under dead and live loads (mode 3, no dialog).
    BeamRecord b = MakeBeam({500}, 25, 30);
    b.LoadMode = 3;
    AddUniform(b, 1, 1, structure::LoadDead);
    b.SpanLoads(1, structure::SlotUniform, structure::LoadLive) = 1;
    store(b);
    auto out = beams::BeamEngine(job()).analyse();
    ASSERT_EQ(out.status, AnalysisStatus::Analysed);
    EXPECT_EQ(out.longDeflectionDue, std::optional<bool>(true));

    // Deep enough: no check is due, and the earlier answer does not linger.
    b.SectionDims(1, 4) = 40;
    store(b);
    out = beams::BeamEngine(job()).analyse();
    ASSERT_EQ(out.status, AnalysisStatus::Analysed);
    EXPECT_EQ(out.longDeflectionDue, std::optional<bool>(false));
}

// The case files of a run hold each record where PutRecord puts it, whatever order the records come in (a run
// of cases, record 1 after them, a gap that reads as zeros), also when the run stops without closing them.
TEST_F(BeamAnalysis, CaseFilesHoldTheirRecordsInPlaceAlsoWhenARunStopsPartWay)
{
    constexpr auto Len = static_cast<std::size_t>(beams::CaseMomentRecordLength);
    auto marked = [](char c) {
        platform::Record r(Len);
        r.setText(0, 1, std::string(1, c));
        r.setText(Len - 1, 1, std::string(1, c));
        return r;
    };
    const std::string path = beams::CaseFilePath(folder.path(), beams::CaseFile::Moments);
    for (bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "left part way");
        {
            beams::CaseFileSet files(folder.path());
            for (auto [no, c] : {std::pair{2, 'b'}, {3, 'c'}, {5, 'e'}, {1, 'a'}, {3, 'C'}})
                files.write(beams::CaseFile::Moments, no, marked(c));
            if (closed) files.close();
        }
        std::string want;
        for (char c : {'a', 'b', 'C', '\0', 'e'}) {
            std::string rec(Len, '\0');
            rec.front() = rec.back() = c;
            want += rec;
        }
        std::string got;
        ASSERT_TRUE(platform::ReadWholeFile(path, got));
        EXPECT_TRUE(got == want) << got.size() << " bytes";
    }
}

// The deflection line multiplies out the powers of whole station distances; that must give pow's very digits, or
// the stored deflections would move. Every whole value in the multiplied ranges, both signs, and the values just
// outside them and between whole numbers, which stay with pow.
TEST(BeamDeflectionPowers, WholeDistancesMultipliedOutGivePowsDigits)
{
    const std::pair<int, int> ranges[] = {{3, 200000}, {4, 9000}, {5, 1500}};
    for (const auto& [n, upTo] : ranges)
        for (int i = -upTo; i <= upTo; ++i) {
            const double x = i;
            ASSERT_EQ(beams::PowerOf(x, n), std::pow(x, n)) << x << "^" << n;
        }
    for (const double x : {200001.0, 9001.0, 1501.0, 123.4, -0.5, 1e-3, 2.5e6})
        for (int n = 3; n <= 5; ++n) EXPECT_EQ(beams::PowerOf(x, n), std::pow(x, n)) << x << "^" << n;
}

TEST_F(BeamAnalysisWithPrompts, ALengthTooLargeToCountInPointsIsToldAsTooManyPoints)
{
    // A damaged length of 1e30 cm, and thirty spans of 1e9 cm whose points (6e9) pass what a whole number holds: the
    // points are counted as they are and the beam is refused like any beam too long, its record kept.
    struct Case {
        const char* what;
        std::vector<float> spans;
    };
    for (const Case& c : {Case{"one span of 1e30 cm", {400.0f, 1e30f}}, Case{"thirty spans of 1e9 cm", std::vector<float>(30, 1e9f)}}) {
        SCOPED_TRACE(c.what);
        messages.clear();
        BeamRecord b = MakeBeam(c.spans);
        AddUniform(b, 1, 10);
        store(b);
        EXPECT_EQ(beams::BeamEngine(job()).analyse().status, AnalysisStatus::TooManyStations);
        EXPECT_EQ(stored().Analysed, 0);
        EXPECT_EQ(stored().SpanLength(2), c.spans[1]);
        ASSERT_EQ(messages.size(), 1u);
        const std::string line = testsupport::ShippedPromptLine("EGNRL.TXT", 1634);
        const std::string before = line.substr(0, line.find("%1"));
        EXPECT_EQ(messages[0].substr(0, before.size()), before);
        EXPECT_NE(messages[0].find("610"), std::string::npos);
        EXPECT_EQ(messages[0].find('%'), std::string::npos);
        EXPECT_EQ(messages[0].find('-'), std::string::npos);   // no count wrapped round below zero
    }
}
