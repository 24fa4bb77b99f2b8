// The steel the bars provide, and the whole detailing run on a beam stored in a project: the refusal of a beam
// that is not analysed, the rewritten bar file, the frame and provided steel stored in the beam record, and the
// failures that keep the stored data.
#include "bars_fixture.h"
#include "support/TestHost.h"
#include "beams/BarEditor.h"
#include "beams/BarsCommand.h"

#include "platform/Messages.h"
#include "platform/Paths.h"
#include "shell/Prompts.h"
#include "state/Project.h"
#include "state/Settings.h"

#include <cmath>
#include <filesystem>

using namespace beams;
using bartest::Beam;
using bartest::Catalogue;

namespace {

float Bars(int n, float d) { return static_cast<float>(n * M_PI * (d / 10.0) * (d / 10.0) / 4.0); }

structure::BeamRecord CantileverBeam()
{
    structure::BeamRecord b = Beam({400, 150});
    b.JointKind(3) = structure::JointFree;
    b.SpanSteelRequired(1, 1) = 5.0f;
    b.JointSteelRequired(2, 1) = 6.0f;
    b.MomentSignPoints(1, 2) = 320;
    return b;
}

BarRecord Straight(int position, float x1, float x2, int count = 2, float d = 12)
{
    BarRecord b;
    b.Flag = '1';
    b.Origin = 1;
    b.Position = static_cast<int16_t>(position);
    b.BarCount = static_cast<int16_t>(count);
    b.BarDiameter = d;
    b.PointCount = 2;
    b.PointX(1) = x1 / 50.0f;
    b.PointX(2) = x2 / 50.0f;
    return b;
}

} // namespace

TEST(ProvidedSteel, TheBarsOfATwoSpanBeamWithACantileverAddUpPerSpanAndJoint)
{
    // The three bars of the layout test (joints at 50, 450, 600 cm in the frame): the support bar 316.7 .. 597.5
    // (3 Ø16) reaches over the cantilever limit 570, the negative zone of joint 2 (370 .. 570) and the free end;
    // the span-1 top bar 37.5 .. 400 (2 Ø12) only crosses joint 1; the bottom bar 37.5 .. 597.5 (5 Ø12) covers both
    // spans and crosses every joint.
    structure::BeamRecord b = CantileverBeam();
    DetailingResult r = DetailBeam(b, bartest::CantileverLayout(), 0);
    b.DetailFrame = r.frame;
    SumProvidedSteel(b, r.bars);
    const float top16 = Bars(3, 16), top12 = Bars(2, 12), bottom = Bars(5, 12);
    EXPECT_NEAR(b.SpanSteelProvided(1, 1), bottom, 1e-4);
    EXPECT_NEAR(b.SpanSteelProvided(1, 2), 0.0f, 1e-6);
    EXPECT_NEAR(b.SpanSteelProvided(2, 1), bottom, 1e-4);
    EXPECT_NEAR(b.SpanSteelProvided(2, 2), top16, 1e-4);
    EXPECT_NEAR(b.JointSteelProvided(1, 1), top12, 1e-4);
    EXPECT_NEAR(b.JointSteelProvided(1, 2), bottom, 1e-4);
    EXPECT_NEAR(b.JointSteelProvided(2, 1), top16, 1e-4);
    EXPECT_NEAR(b.JointSteelProvided(2, 2), bottom, 1e-4);
    EXPECT_NEAR(b.JointSteelProvided(3, 1), top16, 1e-4);
    EXPECT_NEAR(b.JointSteelProvided(3, 2), bottom, 1e-4);
}

TEST(ProvidedSteel, BentUpBarsCountInTheSpanOfTheirBendAndOverTheSupportsTheyCross)
{
    // The three-span layout with bent-up bars (joints at 50, 650, 1250, 1850 cm in the frame; zero points
    // (0, 480), (120, 480), (120, 0)). Each bent-up bar covers its own span from its bend-down point; the support
    // bars (450 .. 850, 1050 .. 1450), the bent-up bars of the neighbours and no bottom bar cross the negative zones
    // 530 .. 770 and 1130 .. 1370; only span 2's top bar (740 .. 1160) covers its positive zone 770 .. 1130.
    structure::BeamRecord b = bartest::ThreeSpanBentBeam();
    DetailingResult r = DetailBeam(b, bartest::ThreeSpanBentLayout(), 0);
    b.DetailFrame = r.frame;
    SumProvidedSteel(b, r.bars);
    const float three = Bars(3, 12), two = Bars(2, 12), support = Bars(2, 14);
    EXPECT_NEAR(b.SpanSteelProvided(1, 1), 2 * three, 1e-4);
    EXPECT_NEAR(b.SpanSteelProvided(2, 1), 2 * two, 1e-4);
    EXPECT_NEAR(b.SpanSteelProvided(3, 1), 2 * three, 1e-4);
    EXPECT_NEAR(b.SpanSteelProvided(1, 2), 0.0f, 1e-6);
    EXPECT_NEAR(b.SpanSteelProvided(2, 2), two, 1e-4);
    EXPECT_NEAR(b.SpanSteelProvided(3, 2), 0.0f, 1e-6);
    EXPECT_NEAR(b.JointSteelProvided(1, 1), two + three, 1e-4);
    EXPECT_NEAR(b.JointSteelProvided(1, 2), three, 1e-4);
    EXPECT_NEAR(b.JointSteelProvided(2, 1), support + three + two, 1e-4);
    EXPECT_NEAR(b.JointSteelProvided(2, 2), 0.0f, 1e-6);
    EXPECT_NEAR(b.JointSteelProvided(3, 1), support + three + two, 1e-4);
    EXPECT_NEAR(b.JointSteelProvided(4, 1), two + three, 1e-4);
    EXPECT_NEAR(b.JointSteelProvided(4, 2), three, 1e-4);
}

TEST(ProvidedSteel, ZoneAndEndLimitsDecideWhichBarsCount)
{
    // Three spans of 400 with joints at 50, 450, 850, 1250 cm in the frame; span 2's positive zone 530 .. 770.
    structure::BeamRecord b = Beam({400, 400, 400});
    b.DetailFrame = {0, 0, 50, 50, 1, 0};
    b.MomentSignPoints(2, 1) = 80;
    b.MomentSignPoints(2, 2) = 320;
    const float a = Bars(2, 12);
    struct Case {
        const char* what;
        BarRecord bar;
        float span2Top, span2Bottom, joint1Top;
    } cases[] = {
        {"top bar exactly over the zone counts", Straight(3, 530, 770), a, 0, 0},
        {"top bar starting inside the zone does not", Straight(3, 530.5f, 770), 0, 0, 0},
        {"bottom bar over the zone counts", Straight(6, 530, 770), 0, a, 0},
        {"flange top bars never count", Straight(7, 0, 1300), 0, 0, 0},
        {"a bar ending on joint 1 does not cross it", Straight(3, 50, 300), 0, 0, 0},
        {"a bar reaching past joint 1 crosses it", Straight(3, 49.5f, 300), 0, 0, a},
    };
    for (Case& c : cases) {
        SumProvidedSteel(b, {c.bar});
        EXPECT_NEAR(b.SpanSteelProvided(2, 2), c.span2Top, 1e-5) << c.what;
        EXPECT_NEAR(b.SpanSteelProvided(2, 1), c.span2Bottom, 1e-5) << c.what;
        EXPECT_NEAR(b.JointSteelProvided(1, 1), c.joint1Top, 1e-5) << c.what;
    }
    // Records that are free, drawn on a sheet, or without points add nothing, whatever they hold.
    BarRecord freed = Straight(6, 0, 1300), sheet = Straight(6, 0, 1300), empty = Straight(6, 0, 1300);
    freed.Flag = '0';
    sheet.Origin = 2;
    empty.PointCount = 0;
    SumProvidedSteel(b, {freed, sheet, empty});
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(b.SpanSteelProvided(s, 1), 0.0f);
    // At a free first end the span limit lies 30 cm inside: a cantilever bottom bar stopping 30 cm short counts.
    b.JointKind(1) = structure::JointFree;
    SumProvidedSteel(b, {Straight(6, 80, 450)});
    EXPECT_NEAR(b.SpanSteelProvided(1, 1), a, 1e-5);
    SumProvidedSteel(b, {Straight(6, 80.5f, 450)});
    EXPECT_EQ(b.SpanSteelProvided(1, 1), 0.0f);
}

TEST(ProvidedSteel, AnInteriorJointCountsEveryBarAnchoredAcrossIt)
{
    // Three spans of 400 with joints at 50, 450, 850, 1250 cm in the frame; the development length 30 cm. Over
    // joint 2 (450) a bar counts when it lies on the top (or the bottom) from 420 to 480, wherever the moment
    // changes sign: span 2 hogs over its whole length here, so its zero-moment points are 0.
    structure::BeamRecord b = Beam({400, 400, 400});
    b.DetailFrame = {0, 0, 50, 50, 1, 0};
    b.MomentSignPoints(1, 2) = 320;
    const float a = Bars(2, 12);
    // A bent-up bar of span 1: top 60 .. 130, down to 160, bottom 160 .. 340, up to 370, top 370 .. 490.
    BarRecord bent = Straight(4, 0, 0);
    const float xs[] = {60, 130, 160, 340, 370, 490}, ys[] = {5, 5, 4, 4, 5, 5};
    const int16_t codes[] = {3, 4, 5, 6, 7, 8};
    bent.PointCount = 6;
    for (int k = 1; k <= 6; ++k) {
        bent.PointX(k) = xs[k - 1] / 50.0f;
        bent.PointY(k) = ys[k - 1];
        bent.PointCodes(k) = codes[k - 1];
    }
    BarRecord shortBent = bent;
    shortBent.PointX(6) = 479 / 50.0f;
    struct Case {
        const char* what;
        BarRecord bar;
        float top, bottom;
    } cases[] = {
        {"a top bar from a development length before to one past the axis counts", Straight(2, 420, 480), a, 0},
        {"one that begins a centimetre later does not", Straight(2, 421, 480), 0, 0},
        {"one that ends a centimetre sooner does not", Straight(1, 420, 479), 0, 0},
        {"a support bar reaching a third of each span counts", Straight(2, 317, 583), a, 0},
        {"a span's top bar running over the joint counts", Straight(3, 50, 580), a, 0},
        {"a bottom bar anchored across it counts at the bottom", Straight(6, 420, 480), 0, a},
        {"a bottom bar ending at the support's face does not", Straight(5, 50, 465), 0, 0},
        {"a flange's top bars never count", Straight(7, 0, 1300), 0, 0},
        {"a bent-up bar whose top part runs on 40 cm past the joint counts", bent, a, 0},
        {"one whose top part stops short of the development length does not", shortBent, 0, 0},
    };
    for (Case& c : cases) {
        SumProvidedSteel(b, {c.bar});
        EXPECT_NEAR(b.JointSteelProvided(2, 1), c.top, 1e-5) << c.what;
        EXPECT_NEAR(b.JointSteelProvided(2, 2), c.bottom, 1e-5) << c.what;
    }
}

TEST(ProvidedSteel, PolylineLengths)
{
    const float x3[] = {0, 1, 3}, y3[] = {0, 0, 0};
    EXPECT_EQ(CalcPolylineLength(0, x3, y3), 0.0f);
    EXPECT_EQ(CalcPolylineLength(1, x3, y3), 0.0f);
    EXPECT_EQ(CalcPolylineLength(3, x3, y3), 3.0f);
    const float x[] = {0, 3, 3}, y[] = {0, 4, 10};
    EXPECT_EQ(CalcPolylineLength(3, x, y), 11.0f);
}

TEST(SpreadBars, TheThirdKindSpreadsItsBarsAtTheSettingsSpacing)
{
    // A 100 cm wide strip of the third kind with 4 bars: Int(100 / 4) = 25 cm, cut to the largest spacing 20:
    // 5 bars at 20 cm.
    structure::BeamRecord b = Beam({400}, 100, 20);
    b.Kind = 3;
    b.Settings.MaxStirrupSpacing[6] = 20;
    b.Settings.MinStirrupSpacing[6] = 10;
    Arrangement a;
    a.bars.count(1, 6) = 4;
    a.bars.diameter(1, 6) = 10;
    DetailingResult r = DetailBeam(b, a, 0);
    ASSERT_EQ(r.bars.size(), 1u);
    EXPECT_EQ(r.bars[0].BarSpacing, 20.0f);
    EXPECT_EQ(r.bars[0].BarCount, 5);
    EXPECT_FALSE(r.spreadSpacingMissing);
    // No spacing in the settings: the bars stay a group instead of being divided by 0.
    b.Settings.MaxStirrupSpacing[6] = 0;
    b.Settings.MinStirrupSpacing[6] = 0;
    r = DetailBeam(b, a, 0);
    EXPECT_EQ(r.bars[0].BarSpacing, 0.0f);
    EXPECT_EQ(r.bars[0].BarCount, 4);
    EXPECT_TRUE(r.spreadSpacingMissing);
}

using GenerateBeamIronRun = bartest::BarProject;

TEST_F(GenerateBeamIronRun, ABeamThatIsNotAnalysedIsRefusedAndTheEditorOpensAgain)
{
    structure::BeamRecord b = CantileverBeam();
    b.Analysed = 0;
    storeBeam(b);
    project.write("I_B1.1", std::string(335, 'x'));
    EXPECT_EQ(GenerateBeamIron(hooks()), 1);
    EXPECT_EQ(messages, std::vector<std::string>{"G89"});
    EXPECT_EQ(editorReopened, 1);
    EXPECT_EQ(project.read("I_B1.1"), std::string(335, 'x'));
}

TEST_F(GenerateBeamIronRun, ADesignedBeamGetsANewBarFileItsFrameAndItsProvidedSteel)
{
    storeBeam(CantileverBeam());
    // An earlier file with a bar drawn on a sheet and three other records: all replaced.
    std::string old;
    for (int i = 0; i < 4; ++i) {
        BarRecord o = Straight(6, 0, 100);
        o.Origin = i == 0 ? 2 : 1;
        o.BarText = "OLD TEXT";
        platform::Record r = o.toRecord();
        old.append(r.bytes().begin(), r.bytes().end());
    }
    project.write("I_B1.1", old);
    state::Settings.RoundSteelLength = 5;

    ASSERT_EQ(GenerateBeamIron(hooks()), 0);
    EXPECT_TRUE(messages.empty());
    std::vector<BarRecord> bars = storedBars();
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].Position, 2);
    EXPECT_EQ(bars[0].BarLength, 285.0f);
    EXPECT_EQ(bars[1].Position, 3);
    EXPECT_EQ(bars[2].Position, 6);
    for (const BarRecord& b : bars) {
        EXPECT_EQ(b.BarText, std::string(30, '\0'));   // appended records start from zero bytes
        EXPECT_EQ(b.SectionVariant, 0);
        EXPECT_EQ(b.Origin, 1);
    }
    structure::BeamRecord stored = storedBeam();
    EXPECT_NEAR(stored.DetailFrame[0], 12.3f, 1e-5);
    EXPECT_NEAR(stored.DetailFrame[1], 12.7f, 1e-5);
    EXPECT_EQ(stored.DetailFrame[2], 50.0f);
    EXPECT_NEAR(stored.DetailFrame[5], 11.5f, 1e-5);
    // Support 2 needs 6 cm²; its bars reach a third of span 1 (133 cm), over span 1's 2 Ø12 top bars, which stop
    // 320 + 30 cm from joint 1, 50 cm short of the support. Beside them 6 Ø12 do not fit (8 bars need 9.6 +
    // 7 × 2.5 = 27.1 of 23.4 cm), 4 Ø14 (6.16 cm²) do: 2.4 + 5.6 + 5 × 2.5 = 20.5.
    EXPECT_NEAR(stored.SpanSteelProvided(2, 2), Bars(4, 14), 1e-4);
    EXPECT_NEAR(stored.JointSteelProvided(1, 1), Bars(2, 12), 1e-4);
    EXPECT_NEAR(stored.SpanSteelProvided(1, 1), Bars(5, 12), 1e-4);
    EXPECT_EQ(structure::CurrentBeam, stored);

    // A second run gives the same file.
    const std::string first = project.read("I_B1.1");
    ASSERT_EQ(GenerateBeamIron(hooks()), 0);
    EXPECT_EQ(project.read("I_B1.1"), first);
}

TEST_F(GenerateBeamIronRun, AnEmptyCatalogueKeepsTheStoredBarsAndSaysSo)
{
    storeBeam(CantileverBeam());
    platform::Record oldBar = Straight(6, 0, 100).toRecord();
    const std::string before(oldBar.bytes().begin(), oldBar.bytes().end());
    project.write("I_B1.1", before);
    program.write("GENERAL/ROUNDBAR.DAT", "");
    EXPECT_EQ(GenerateBeamIron(hooks()), 2);
    EXPECT_EQ(messages, std::vector<std::string>{"G4"});
    EXPECT_EQ(project.read("I_B1.1"), before);
    EXPECT_EQ(storedBeam().DetailFrame[2], 0.0f);
}

TEST_F(GenerateBeamIronRun, ABeamWithoutSpansIsToldAndKeepsItsBars)
{
    structure::BeamRecord b = Beam({400});
    b.JointCount = 1;
    storeBeam(b);
    project.write("I_B1.1", std::string(335, 'x'));
    EXPECT_EQ(GenerateBeamIron(hooks()), 2);
    EXPECT_EQ(messages, std::vector<std::string>{"G91"});
    EXPECT_EQ(project.read("I_B1.1"), std::string(335, 'x'));
}

TEST_F(GenerateBeamIronRun, ABeamNameThatWouldLeaveTheProjectFolderWritesNothing)
{
    storeBeam(CantileverBeam());
    state::Project.BeamName = "../B1";
    EXPECT_EQ(GenerateBeamIron(hooks()), 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The bar file of this beam could not be written; the bars stored before are kept.");
    EXPECT_FALSE(platform::FileExists(project.path() + "/../B1.1"));
    EXPECT_EQ(storedBeam().DetailFrame[2], 0.0f);
}

// In a project that cannot be written (a CD, a read-only share) the run says so and changes nothing; before,
// the beams file could not even be opened and the beam was said to be unreadable.
TEST_F(GenerateBeamIronRun, AReadOnlyProjectSaysItsFolderCannotBeWritten)
{
    std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT", program.file("ENGLISH/EGNRL.TXT"));
    storeBeam(CantileverBeam());
    platform::Record oldBar = Straight(6, 0, 100).toRecord();
    project.write("I_B1.1", std::string(oldBar.bytes().begin(), oldBar.bytes().end()));
    const std::string bars = project.read("I_B1.1"), beams = project.read("BEAMS.1");
    {
        testsupport::ReadOnlyFolder readOnly(project.path());
        EXPECT_EQ(GenerateBeamIron(hooks()), 2);
    }
    EXPECT_EQ(messages, std::vector<std::string>{"The project folder cannot be written (is it on a CD or a read-only share?): " +
                                                 project.path()});
    EXPECT_EQ(project.read("I_B1.1"), bars);
    EXPECT_EQ(project.read("BEAMS.1"), beams);
}

// The record that marks the beam as detailed is written last. A bar file that cannot be written (here a folder
// stands where its temporary file goes) leaves the old bars and puts the old record back; a run cut short after the new bar file but before the record leaves a
// record without its frame, and those bars are then no beam's: neither the bar editor nor the quantities take them.
TEST_F(GenerateBeamIronRun, ABarFileAndARecordThatDisagreeReadAsNotDetailed)
{
    storeBeam(CantileverBeam());
    state::Settings.RoundSteelLength = 5;
    ASSERT_EQ(GenerateBeamIron(hooks()), 0);
    const structure::BeamRecord detailed = storedBeam();
    const std::string bars = project.read("I_B1.1"), beams = project.read("BEAMS.1");
    ASSERT_NE(detailed.DetailFrame[2], 0.0f);
    const std::string blocker = project.path() + "/I_B1.1.~tmp" + std::to_string(::getpid());
    std::filesystem::create_directories(blocker + "/kept");
    EXPECT_EQ(GenerateBeamIron(hooks()), 2);
    std::filesystem::remove_all(blocker);
    EXPECT_EQ(project.read("I_B1.1"), bars);
    EXPECT_EQ(project.read("BEAMS.1"), beams);
    int fileNo = 0;
    long count = 0;
    ASSERT_TRUE(beams::OpenBarFileOf(state::Project.SlabName, state::Project.BeamName, fileNo, count));
    platform::Close(fileNo);
    EXPECT_EQ(count, 3);

    structure::BeamRecord cut = detailed;
    cut.DetailFrame = {};
    storeBeam(cut);
    EXPECT_FALSE(beams::OpenBarFileOf(state::Project.SlabName, state::Project.BeamName, fileNo, count));
    EXPECT_FALSE(platform::IsOpen(fileNo));
    EXPECT_FALSE(beams::CalcBeamIronAreas(state::Project.BeamNo));
    // Generating again makes the two agree.
    ASSERT_EQ(GenerateBeamIron(hooks()), 0);
    EXPECT_EQ(project.read("BEAMS.1"), beams);
    EXPECT_EQ(project.read("I_B1.1"), bars);
}

// The bar editor tells each support and span whose bars give less steel than the design asks, in a sentence with
// the figures as the drawing prints them; the top of a hinged end is not claimed.
TEST_F(GenerateBeamIronRun, TheAreaCheckNamesEachSupportAndSpanWithItsFigures)
{
    std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT", program.file("ENGLISH/EGNRL.TXT"));
    structure::BeamRecord b = bartest::TwentyBySixtyBeam();
    b.SupportFixity(6) = structure::FixityHinged;
    for (int j = 1; j <= 6; ++j) b.JointSteelProvided(j, 1) = b.JointSteelRequired(j, 1);
    for (int s = 1; s <= 5; ++s) b.SpanSteelProvided(s, 1) = b.SpanSteelRequired(s, 1);
    b.JointSteelProvided(4, 1) = 2.26f;    // C: 10.03 needed
    b.JointSteelProvided(5, 1) = 6.125f;   // D: 6.13 needed, 6.13 as printed: enough
    b.JointSteelProvided(6, 1) = 2.26f;    // E, a hinged end: 3.69 needed, not claimed
    b.SpanSteelProvided(3, 1) = 8.0f;      // span 3: 8.39 needed at the bottom
    EXPECT_EQ(bareditor::AreaWarning(b), "The bars give less steel than the design needs:\n"
                              "Span 3: 8.00 cm\xB2 of bottom steel lies along it, the design needs 8.39 cm\xB2.\n"
                              "Support 4 (C): 2.26 cm\xB2 of top steel is anchored across it, the design needs 10.03 cm\xB2.");
    // Nothing short: no message.
    b.JointSteelProvided(4, 1) = 10.03f;
    b.SpanSteelProvided(3, 1) = 8.39f;
    EXPECT_EQ(bareditor::AreaWarning(b), "");
}

TEST_F(GenerateBeamIronRun, MakeUpTopBarsThatCannotBeLaidAreReportedBySpan)
{
    structure::BeamRecord b = Beam({400, 400});
    b.SpanSteelRequired(1, 2) = 1.0f;   // 2 Ø12 at 1.13 fall just short of the minimum 2 × π 1.2² / 4
    storeBeam(b);
    ASSERT_EQ(GenerateBeamIron(hooks()), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The minimum top bars could not be laid in span 1");
}

TEST_F(GenerateBeamIronRun, TheWayOnToTheBarsGoesToTheBarEditorAndTheShearDesignOnlyForADetailedBeam)
{
    std::vector<std::string> steps;
    TestHost h;
    h.onTellUser = [&](const std::string& t) { steps.push_back("message " + t); };
    h.onReopenBeamEditor = [&] { steps.push_back("editor"); };
    bool leaveByShear = true;
    h.onOpenBarEditor = [&] {
        steps.push_back("bar editor");
        return leaveByShear;
    };
    h.onOpenShearDesign = [&](bool longDeflectionDue) {
        steps.push_back(longDeflectionDue ? "shear, then long-time deflection" : "shear");
    };

    structure::BeamRecord b = CantileverBeam();
    b.Analysed = 0;
    storeBeam(b);
    EXPECT_EQ(RunBarsCommand(), 1);
    EXPECT_EQ(steps, (std::vector<std::string>{"message G89", "editor"}));

    steps.clear();
    storeBeam(CantileverBeam());
    EXPECT_EQ(RunBarsCommand(), 0);
    EXPECT_EQ(steps, (std::vector<std::string>{"bar editor", "shear"}));
    EXPECT_EQ(storedBars().size(), 3u);

    // The editor's answer on the long-time deflection check reaches the shear design.
    steps.clear();
    EXPECT_EQ(RunBarsCommand(true), 0);
    EXPECT_EQ(steps, (std::vector<std::string>{"bar editor", "shear, then long-time deflection"}));

    steps.clear();
    leaveByShear = false;
    EXPECT_EQ(RunBarsCommand(), 0);
    EXPECT_EQ(steps, (std::vector<std::string>{"bar editor"}));
}

// With a window of the way on to the bars missing, the user is told which, and the run goes on as after a cancelled
// window: nothing stops without a word.
TEST_F(GenerateBeamIronRun, AMissingWindowOnTheWayToTheBarsIsToldToTheUser)
{
    // A host that fills the message channel alone: every window of the way is the reporting default.
    struct ToldUser : shell::Host {
        ToldUser() : previous(shell::InstallHost(this)) {}
        ~ToldUser() override { shell::InstallHost(previous); }
        void tellUser(const std::string& t) override { told.push_back(t); }
        std::vector<std::string> told;
        shell::Host* previous = nullptr;
    } host;
    std::vector<std::string>& told = host.told;
    auto toldOf = [&told](const std::string& slot) {
        for (const std::string& t : told)
            if (t.size() >= slot.size() && t.compare(t.size() - slot.size(), slot.size(), slot) == 0) return true;
        return false;
    };
    struct Case {
        const char* what;
        bool analysed;
        int result;
        std::vector<std::string> slotNames;
    };
    const std::vector<Case> cases = {
        {"a beam that is not analysed", false, 1, {"G89", "reopenBeamEditor"}},
        {"a detailed beam", true, 0, {"openBarEditor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        structure::BeamRecord b = CantileverBeam();
        if (!c.analysed) b.Analysed = 0;
        storeBeam(b);
        EXPECT_EQ(RunBarsCommand(), c.result);
        for (const std::string& slot : c.slotNames) EXPECT_TRUE(toldOf(slot)) << slot;
        // The shear design follows the bar editor only: an editor that did not open leaves it out.
        EXPECT_FALSE(toldOf("openShearDesign"));
    }
}

// Support B of the 25 cm web: span 1's 4 Ø12 top bars run on over it (span 2's lap with them past the bars over
// B), and the bent-up bars of both spans rise into it. The search takes the fewest bent-up bars that carry their
// share, 1 Ø20 each (span 1: 2.1 cm², span 2: 2.4), and the layer still holds 6 bars: 4.8 + 4.0 = 8.8 cm of bars
// and 5 gaps of 2.5 need 21.3 cm of the 17.4, (17.4 - 8.8) / 5 = 1.72 cm between them. Where the top bars lap in
// span 2, 650 / 3 + 5 = 221.7 cm past B, 4 + 4 Ø12 side by side would need 9.6 + 7 × 2.5 = 27.1 cm: span 2's four
// stand behind span 1's, 4.8 + 3 × 2.5 = 12.3 cm a row. At the beam's end span 2's 4 Ø12 and its bent-up bar fit
// (4.8 + 2 + 4 × 2.5 = 16.8). Without bent-up bars B builds: beside the four Ø12 one Ø20 (4.8 + 2 + 4 × 2.5 = 16.8
// cm), 7.66 cm², and two Ø18 behind (5.09 cm², 3.6 + 2.5 cm), 12.75 cm² at d = 60 - 5.26 = 54.7 cm, where the
// 12.0 cm² at 56.5 grow to about 12.4. The engineer is told on screen and on the calculation sheet, before its
// shear section, that the beam is refused, why, what the search tried and the setting that builds; a run whose bars
// fit takes the note off the sheet again.
TEST_F(GenerateBeamIronRun, ALayerThatCannotHoldItsBarsIsToldOnScreenAndOnTheSheet)
{
    std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT", program.file("ENGLISH/EGNRL.TXT"));
    const state::PromptArray head = shell::LoadFormPrompts("GNRL", 1538, 1);
    ASSERT_GT(head.size(), 1u);
    const std::string heading = head[1];
    ASSERT_FALSE(heading.empty());
    const std::vector<std::string> rowTexts = {
        "REFUSED: the bar detailing could not build this beam within its settings; the bars shown are its best attempt and "
        "cannot be built as they stand.",
        "support 2 (B), top layer 1: 4 x 12 + 1 x 20 + 1 x 20 mm: 6 bars need 21.3 cm, there are 17.4 cm, short by 3.9; they "
        "stand 1.7 cm apart",
        "Tried at every support and in every span: each bar diameter the settings allow, every count in the first layer with "
        "the rest in the second, one pair of the top bars that run on through each support, and the bent-up bars in each "
        "allowed diameter.",
        "With one of these changes to the settings of the beam every layer would hold its bars:",
        "- no bent-up bars: a bent-up share of 0 % of the bottom steel (now 30 %)"};
    std::string row = rowTexts[0], note;
    for (std::size_t i = 1; i < rowTexts.size(); ++i) row += "\n" + rowTexts[i];
    for (const std::string& r : rowTexts) note += "    " + r + "\r\n";
    std::filesystem::create_directories(project.file("TMPDIR"));
    project.write("TMPDIR/S1_B1.Analy", "design\r\n^\r\nshear\r\n");
    storeBeam(bartest::SupportBBeam());

    // The note stands before the shear section, once; beside it the sheet may hold the note of the depths the
    // bars give (B has bars in a second layer).
    const auto noteOnSheet = [&] {
        const std::string sheet = project.read("TMPDIR/S1_B1.Analy");
        const std::string block = heading + "\r\n" + note + "\r\n";
        const std::size_t at = sheet.find(block);
        return sheet.rfind("design\r\n", 0) == 0 && at != std::string::npos && sheet.find(block, at + 1) == std::string::npos &&
               sheet.substr(at + block.size()) == "^\r\nshear\r\n";
    };
    ASSERT_EQ(GenerateBeamIron(hooks()), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], heading + "\n" + row);
    EXPECT_TRUE(noteOnSheet()) << project.read("TMPDIR/S1_B1.Analy");
    // Run again: one note, not two.
    messages.clear();
    ASSERT_EQ(GenerateBeamIron(hooks()), 0);
    EXPECT_TRUE(noteOnSheet()) << project.read("TMPDIR/S1_B1.Analy");

    // With the spans' top bars stopping short of B and the bent-up bars cut straight instead of bent, B holds its
    // own bars and, as far as they reach into the spans, the spans' top bars: the remedies find room for all, no
    // message, and the note goes.
    structure::BeamRecord b = bartest::SupportBBeam();
    b.Settings.ContinuousSteel.fill(0);
    b.Settings.CutNegativeBars.fill(1);
    storeBeam(b);
    messages.clear();
    ASSERT_EQ(GenerateBeamIron(hooks()), 0);
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? std::string() : messages.front());
    EXPECT_EQ(project.read("TMPDIR/S1_B1.Analy").find(heading), std::string::npos);
    EXPECT_NE(project.read("TMPDIR/S1_B1.Analy").find("^\r\nshear\r\n"), std::string::npos);
}
