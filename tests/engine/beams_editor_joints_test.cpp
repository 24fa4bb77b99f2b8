// Joint editing of the beam editor: clicks on a stored beam, the record and what the user is told.
#include "beams_editor_fixture.h"
#include "drawing/RecordingSurface.h"
#include "state/Settings.h"

#include <string>
#include <vector>

using beamtest::EditorProject;
using drawing::RecordingSurface;
using structure::BeamRecord;

namespace {

std::string Name(const std::string& s)
{
    std::string n = s;
    n.resize(10, ' ');
    return n;
}

} // namespace

class EditorJoints : public EditorProject {};

TEST_F(EditorJoints, AddingFollowsTheEndRules)
{
    struct Step {
        float x;
        int kind;
        float width;
        int fixity;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<float> xs;
        std::vector<int> kinds;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"support at 100, free end at 600: a support beyond it is refused, a free joint beyond it and a click on the "
         "beam beep, a support left of joint 1 becomes joint 1",
         {{100, 2, 30, 2}, {600, 1, 0, 2}, {700, 2, 30, 2}, {700, 1, 0, 2}, {300, 2, 30, 2}, {50, 2, 30, 2}},
         {50, 100, 600},
         {2, 2, 1},
         {"message 571", "beep", "beep"}},
        {"a hinged support without width is refused wherever; a fixed support and a column without width are not",
         {{100, 2, 0, 2}, {100, 2, 0, 1}, {300, 3, 0, 2}, {500, 2, 0, 2}, {20, 2, -5, 2}},
         {100, 300},
         {2, 3},
         {"message 1181", "message 1181", "message 1181"}},
        {"a free first joint: a second free joint beyond it beeps, a support beyond it is appended, nothing goes left "
         "of it",
         {{100, 1, 0, 2}, {300, 1, 0, 2}, {300, 2, 30, 2}, {50, 2, 30, 2}, {50, 1, 0, 2}},
         {100, 300},
         {1, 2},
         {"beep", "message 577", "message 577"}},
        {"clicks on the end joints themselves beep; clicks outside the world do nothing",
         {{100, 2, 30, 2}, {400, 2, 30, 2}, {400, 2, 30, 2}, {100, 3, 30, 2}, {-10, 2, 30, 2}, {2600, 2, 30, 2}},
         {100, 400},
         {2, 2},
         {"beep", "beep"}},
        {"a free joint beyond a support and then beyond its own free end",
         {{100, 2, 30, 2}, {400, 1, 0, 2}, {500, 1, 0, 2}},
         {100, 400},
         {2, 1},
         {"beep"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(Blank());
        for (const Step& s : c.steps) addJoint(s.x, s.kind, s.width, s.fixity);
        const BeamRecord r = stored();
        ASSERT_EQ(r.JointCount, static_cast<int>(c.xs.size()));
        for (int j = 1; j <= r.JointCount; ++j) {
            EXPECT_FLOAT_EQ(r.JointCoords(j, 1), c.xs[static_cast<std::size_t>(j - 1)]) << j;
            EXPECT_FLOAT_EQ(r.JointCoords(j, 2), 150.0f) << j;   // the beam axis
            EXPECT_EQ(r.JointKind(j), c.kinds[static_cast<std::size_t>(j - 1)]) << j;
        }
        EXPECT_EQ(sink.log, c.log);
    }
}

TEST_F(EditorJoints, SupportsKeepTheirWidthFixityAndNames)
{
    open(Blank());
    addJoint(100, 2, 30, 1);                 // fixed, blank name: C-1
    ed->state.setJointName("  A 7 ");
    addJoint(400, 3, 40, 2);                 // column named A 7
    addJoint(700, 2, 25.5f, 2);              // the entered name stays for the next support
    ed->state.setJointName("");
    addJoint(40, 2, 20, 2);                  // left of joint 1: named C-1 again
    addJoint(900, 1, 0, 2);                  // a free joint gets no name, width or fixity
    const BeamRecord r = stored();
    ASSERT_EQ(r.JointCount, 5);
    const std::vector<std::string> names = {Name("C-1"), Name("C-1"), Name("A 7"), Name("A 7"), Name("")};
    const std::vector<float> widths = {20, 30, 40, 25.5f, 0};
    const std::vector<int> fixities = {2, 1, 2, 2, 0};
    for (int j = 1; j <= 5; ++j) {
        EXPECT_EQ(r.JointName(j), names[static_cast<std::size_t>(j - 1)]) << j;
        EXPECT_FLOAT_EQ(r.SupportWidth(j), widths[static_cast<std::size_t>(j - 1)]) << j;
        EXPECT_EQ(r.SupportFixity(j), fixities[static_cast<std::size_t>(j - 1)]) << j;
    }
    EXPECT_TRUE(r.isLive());
    // The support appended as joint 4 was named by its number at the moment it was added.
    open(Blank());
    addJoint(100);
    addJoint(300);
    addJoint(500);
    EXPECT_EQ(stored().JointName(3), Name("C-3"));
}

TEST_F(EditorJoints, AThirtySecondJointIsRefusedSilently)
{
    open(Blank());
    for (int j = 0; j < 31; ++j) addJoint(60 + 50.0f * static_cast<float>(j));
    EXPECT_EQ(stored().JointCount, 31);
    const auto before = bytes();
    addJoint(2000);
    addJoint(10);
    EXPECT_EQ(bytes(), before);
    EXPECT_TRUE(sink.log.empty());
}

TEST_F(EditorJoints, AJointLeftOfTheFirstMovesEveryEntryUpAndDeletingItMovesThemBack)
{
    // Two supports with a defined, loaded and analysed span 1.
    BeamRecord b = beamtest::MakeBeam({400});
    b.SupportWidth(1) = b.SupportWidth(2) = 30;
    b.SpanLine(1, 1) = 115;
    b.SpanLine(1, 3) = 485;
    beamtest::AddUniform(b, 1, 20);
    beamtest::AddPoint(b, 1, 1, 3000, 150);
    b.SpanMoments(1, 2) = -123;
    b.JointMoments(2, 2) = 55;
    b.SupportShears(2, 1) = 7;
    b.JointSteelRequired(2, 2) = 1.5f;
    b.RectShape(1) = 3;
    b.RectOffset(1) = 4;
    b.StirrupSpacing(1, 2) = 15;
    b.Analysed = -1;
    b = BeamRecord::decode(b.toRecord());   // as stored: names padded
    open(b);

    addJoint(40, 2, 20, 2);
    BeamRecord r = stored();
    ASSERT_EQ(r.JointCount, 3);
    EXPECT_FLOAT_EQ(r.JointCoords(1, 1), 40);
    EXPECT_EQ(r.JointName(1), Name("C-1"));
    EXPECT_FLOAT_EQ(r.SupportWidth(1), 20);
    // Joints 2 and 3 are the old joints 1 and 2, span 2 the old span 1 with all it held; span 1 is empty.
    EXPECT_FLOAT_EQ(r.JointCoords(2, 1), 100);
    EXPECT_FLOAT_EQ(r.JointCoords(3, 1), 500);
    EXPECT_EQ(r.JointName(2), b.JointName(1));
    EXPECT_FLOAT_EQ(r.JointMoments(3, 2), 55);
    EXPECT_FLOAT_EQ(r.SupportShears(3, 1), 7);
    EXPECT_FLOAT_EQ(r.JointSteelRequired(3, 2), 1.5f);
    EXPECT_FLOAT_EQ(r.SpanLength(2), 400);
    EXPECT_EQ(r.SectionType(2), 1);
    EXPECT_FLOAT_EQ(r.SpanLine(2, 1), 115);
    EXPECT_FLOAT_EQ(r.SpanLoads(2, 3, structure::LoadTotal), 20);
    EXPECT_FLOAT_EQ(r.SpanLoadPositions(2, 1), 150);
    EXPECT_FLOAT_EQ(r.SpanMoments(2, 2), -123);
    EXPECT_EQ(r.RectShape(2), 3);
    EXPECT_FLOAT_EQ(r.RectOffset(2), 4);
    EXPECT_FLOAT_EQ(r.StirrupSpacing(2, 2), 15);
    EXPECT_FLOAT_EQ(r.SpanLength(1), 0);
    EXPECT_EQ(r.SectionType(1), 0);
    EXPECT_EQ(r.SpanLoadKinds(1, 3), 0);
    EXPECT_EQ(r.Analysed, 0);

    // Deleting the new first joint (its span has no length) gives back the beam as it was, not analysed.
    deleteJoint(45);
    r = stored();
    BeamRecord expected = b;
    expected.Analysed = 0;
    EXPECT_EQ(r, expected);
    EXPECT_TRUE(sink.log.empty());
}

TEST_F(EditorJoints, DeletingRemovesOnlyEndJointsWithoutADefinedSpan)
{
    open(Blank());
    addJoint(100);
    addJoint(500);
    addJoint(800);
    defineSpan(300);
    const auto defined = bytes();

    deleteJoint(600, 3);   // the nearest joint is a support, not a column: nothing
    deleteJoint(450);      // an inner joint: nothing
    deleteJoint(90);       // joint 1 beside the defined span 1: nothing
    EXPECT_EQ(bytes(), defined);

    deleteJoint(790);      // the last joint, its span undefined
    EXPECT_EQ(stored().JointCount, 2);
    deleteJoint(510);      // now the last joint is beside the defined span
    EXPECT_EQ(stored().JointCount, 2);
    mode(beams::TabSpans, beams::ModeDelete);
    ed->clickAt(300);      // delete the span ...
    EXPECT_FLOAT_EQ(stored().SpanLength(1), 0);
    deleteJoint(510);      // ... and the same click deletes the joint
    BeamRecord r = stored();
    EXPECT_EQ(r.JointCount, 1);
    EXPECT_FLOAT_EQ(r.JointCoords(2, 1), 0);
    EXPECT_EQ(r.JointKind(2), 0);
    EXPECT_EQ(r.JointName(2), Name(""));

    // The only joint: the count becomes 0, never less, and a further delete does nothing.
    deleteJoint(100);
    EXPECT_EQ(stored().JointCount, 0);
    deleteJoint(100);
    EXPECT_EQ(stored().JointCount, 0);
    EXPECT_TRUE(sink.log.empty());
}

TEST_F(EditorJoints, DeletingAllRemovesTheUndefinedTail)
{
    struct Case {
        std::vector<float> spansDefinedAt;   // clicks that define spans
        int left;
    };
    for (const Case& c : {Case{{250}, 2}, Case{{}, 0}, Case{{250, 550}, 3}}) {
        open(Blank());
        for (float x : {100.0f, 400.0f, 700.0f, 1000.0f}) addJoint(x);
        for (float x : c.spansDefinedAt) defineSpan(x);
        mode(beams::TabJoints, beams::ModeDelete);
        ed->state.JointKind = 3;   // whatever the chosen kind
        ed->checkAllJoints();
        EXPECT_EQ(stored().JointCount, c.left) << c.spansDefinedAt.size();
    }
}

TEST_F(EditorJoints, ChangeModePicksTheNearestSupportIntoTheBoxes)
{
    open(Blank());
    ed->state.setJointName("  A1");
    addJoint(100, 2, 30, 1);
    ed->state.setJointName("");
    addJoint(300, 3, 40, 2);
    addJoint(600, 1, 0, 2);
    ed->state.SupportWidthInput = 0;
    mode(beams::TabJoints, beams::ModeChange);

    ed->clickAt(200);   // equally far from joints 1 and 2: the lower number
    EXPECT_EQ(ed->state.SelectedJoint, 1);
    EXPECT_FLOAT_EQ(ed->state.SupportWidthInput, 30);
    EXPECT_EQ(ed->state.SupportOption, 1);
    EXPECT_EQ(ed->state.JointNameText, Name("A1"));
    EXPECT_EQ(sink.log, (std::vector<std::string>{"pointer JointName", "boxes"}));

    sink.log.clear();
    ed->clickAt(590);   // a free joint: no selection, boxes unchanged, the pointer still moves
    EXPECT_EQ(ed->state.SelectedJoint, 0);
    EXPECT_FLOAT_EQ(ed->state.SupportWidthInput, 30);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"pointer JointName"}));
    const auto before = bytes();
    ed->clickAt(310);
    EXPECT_EQ(ed->state.SelectedJoint, 2);
    EXPECT_EQ(ed->state.SupportOption, 2);
    EXPECT_EQ(bytes(), before);   // a pick stores nothing
}

TEST_F(EditorJoints, TypedPositionsSnapToWholeCentimetresWhateverTheSnap)
{
    state::Settings.BeamSnapOn = -1;
    state::Settings.BeamSnapSpacing = 50;
    open(Blank());
    addJoint(112);            // a click snaps to the step
    ed->state.EditTab = beams::TabJoints;
    ed->placeAt(537.6f);      // a typed position to the centimetre
    addJoint(-24);            // -24 snaps to 0: still inside the world, but left of joint 1 at 100
    const BeamRecord r = stored();
    ASSERT_EQ(r.JointCount, 3);
    EXPECT_FLOAT_EQ(r.JointCoords(1, 1), 0);
    EXPECT_FLOAT_EQ(r.JointCoords(2, 1), 100);
    EXPECT_FLOAT_EQ(r.JointCoords(3, 1), 538);
    EXPECT_EQ(ed->view.SnapSuspended, 0);
}

TEST_F(EditorJoints, AFailedReadOrWriteIsReportedAndKeepsWhatWasStored)
{
    open(Blank());
    addJoint(100);
    platform::Close(fileNo);   // the beams file is gone from under the editor
    addJoint(400);
    ASSERT_EQ(sink.log.size(), 1u);
    EXPECT_EQ(sink.log[0].rfind("message 1190 ", 0), 0u) << sink.log[0];
    platform::OpenRandom(fileNo, folder.file("BEAMS.1"), structure::BeamRecordLength);
    EXPECT_EQ(stored().JointCount, 1);
}

TEST_F(EditorJoints, ACorruptJointCountNeitherCrashesNorGrowsBeyondTheArrays)
{
    for (int16_t count : {int16_t(-1), int16_t(40)}) {
        BeamRecord b = Blank();
        b.JointCount = count;
        open(b);
        RecordingSurface s;
        ed->setPicture(&s);
        ed->RedrawStructure(5);
        addJoint(2400);
        mode(beams::TabSpans, beams::ModeAdd);
        ed->clickAt(300);
        addLoad(300, beams::KindUniform, 1);
        ed->MoveStructure(50);
        ed->view.FitWorldToStructure(ed->beam());
        const BeamRecord r = stored();
        // A negative count counts as no joint (the new joint is joint 1); a count beyond the arrays counts as
        // full: nothing is added and the stored count stays as it was.
        EXPECT_EQ(r.JointCount, count < 0 ? 1 : 40) << count;
    }
}

TEST_F(EditorJoints, TypedDistancesRunFromFaceToFace)
{
    struct Case {
        const char* what;
        float worldLength;
        std::vector<float> xs;   // supports of width 30
        float d;
        bool ctrl;
        int kind;                // of the new joint
        std::vector<float> expected;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"Enter: beyond the last support", 2500, {100, 500}, 400, false, 2, {100, 500, 930}, {}},
        {"Enter with a free joint: no width of its own", 2500, {100, 500}, 400, false, 1, {100, 500, 915}, {}},
        {"Ctrl+Enter: before the first support, the structure moves right to make room", 2500, {100}, 150, true, 2,
         {100, 280}, {}},
        {"Ctrl+Enter with room enough", 2500, {400, 800}, 150, true, 2, {220, 400, 800}, {}},
        {"a move the world has no room for is refused", 1000, {100}, 900, true, 2, {100}, {"message 1191"}},
        {"a distance of 0 places nothing and says so", 2500, {100}, 0, false, 2, {100}, {"message 583"}},
        {"nor does a negative one", 2500, {100}, -40, true, 2, {100}, {"message 583"}},
        {"beyond the world's end nothing is added", 1000, {100, 500}, 600, false, 2, {100, 500}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BeamRecord b = Blank();
        b.Settings.MaxStructureLength = c.worldLength;
        open(b);
        for (float x : c.xs) addJoint(x);
        ed->state.JointKind = c.kind;
        ed->state.SupportWidthInput = c.kind == 1 ? 0 : 30;
        ed->typeDistance(c.d, c.ctrl);
        const BeamRecord r = stored();
        ASSERT_EQ(r.JointCount, static_cast<int>(c.expected.size()));
        for (int j = 1; j <= r.JointCount; ++j)
            EXPECT_FLOAT_EQ(r.JointCoords(j, 1), c.expected[static_cast<std::size_t>(j - 1)]) << j;
        EXPECT_EQ(sink.log, c.log);
        EXPECT_EQ(ed->view.TypedPositionSide, c.ctrl ? 1 : 2);
    }
}

TEST_F(EditorJoints, ATypedLoadPositionCountsFromTheSelectedSpansLeftFace)
{
    BeamRecord b = beamtest::MakeBeam({400, 400});
    for (int j = 1; j <= 3; ++j) b.SupportWidth(j) = 30;
    for (int s = 1; s <= 2; ++s) beams::SpanFaces(b, s, b.SpanLine(s, 1), b.SpanLine(s, 3));
    open(b);
    // A right click selects the span for the typed position; the distance 120.4 from the face at 515.
    addLoad(700, beams::KindPoint, 2, 0, 2);
    EXPECT_EQ(ed->state.SelectedSpan, 2);
    EXPECT_EQ(stored().SpanLoadKinds(2, 1), 0);
    ed->typeDistance(120.4f, false);
    const BeamRecord r = stored();
    EXPECT_EQ(r.SpanLoadKinds(2, 1), structure::LoadPoint);
    EXPECT_FLOAT_EQ(r.SpanLoadPositions(2, 1), 135);   // 515 + 120 = 635, 135 from the axis of joint 2
}
