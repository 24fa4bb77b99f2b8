// Span editing, the span geometry and the structure commands of the beam editor.
#include "beams_editor_fixture.h"

#include <string>
#include <vector>

using beamtest::EditorProject;
using structure::BeamRecord;

namespace {

// Joints as a stored record: x, kind and width each.
BeamRecord JointsOnly(const std::vector<float>& xs, const std::vector<int>& kinds, const std::vector<float>& widths)
{
    // No span gets a length, faces or section here, so every span counts as undefined until a test
    // defines it. kinds and widths are read with the index of xs and must be at least as long.
    BeamRecord r = beamtest::MakeBeam({});
    r.JointCount = static_cast<int16_t>(xs.size());
    for (int j = 1; j <= r.JointCount; ++j) {
        const auto k = static_cast<std::size_t>(j - 1);
        r.JointCoords(j, 1) = xs[k];
        r.JointCoords(j, 2) = 150;
        r.JointKind(j) = static_cast<int16_t>(kinds[k]);
        r.SupportWidth(j) = widths[k];
        // A free joint (kind 1) has fixity 0. The 2 given to supports is what the joint test later
        // expects to find unchanged as FixityHinged.
        r.SupportFixity(j) = kinds[k] == 1 ? 0 : 2;
    }
    return r;
}

} // namespace

// GoogleTest builds a new fixture object for each test, so editor state and the sink's log carry
// over only between steps and loop cases inside one test, which is why several tests clear the log
// by hand.
class EditorSpans : public EditorProject {};

// A span's length runs between joint axes, while SpanLine columns 1 and 3 hold the support faces:
// the axis plus or minus half the support width. Supports of width 30 at 100 and 600 give length
// 500 and faces 115 and 585.
TEST_F(EditorSpans, DefiningASpanFixesItsLengthAndSupportFaces)
{
    // click is a world x, not a pixel. length, left and right are the values expected for the span
    // numbered span.
    struct Case {
        const char* what;
        std::vector<float> xs;
        std::vector<int> kinds;
        std::vector<float> widths;
        float click;
        int span;
        float length, left, right;
    };
    // Free joints differ by place. A free first joint gives the axis itself, 0. A free last joint
    // gives its axis, 700, with three joints, but with only two joints its half width still
    // counts: 400 - 20 / 2 = 390.
    const Case cases[] = {
        {"two supports of width 30", {100, 600}, {2, 2}, {30, 30}, 350, 1, 500, 115, 585},
        {"a free first joint has no half width", {0, 300}, {1, 2}, {20, 40}, 150, 1, 300, 0, 280},
        {"two joints: a free second joint keeps its stored half width", {100, 400}, {2, 1}, {40, 20}, 200, 1, 300,
         120, 390},
        {"three joints: a free last joint has no half width", {100, 400, 700}, {2, 2, 1}, {40, 30, 20}, 600, 2,
         300, 415, 700},
        {"a free inner joint keeps its half width", {100, 400, 700}, {2, 1, 2}, {40, 30, 20}, 300, 1, 300, 120,
         385},
        {"a click exactly on an inner joint defines the span on its left", {100, 400, 700}, {2, 2, 2}, {40, 30, 20},
         400, 1, 300, 120, 385},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening a record for each case starts it with undefined spans again; otherwise the check
        // of the other spans' zero lengths would see earlier cases.
        open(JointsOnly(c.xs, c.kinds, c.widths));
        defineSpan(c.click, 25, 60);
        const BeamRecord r = stored();
        EXPECT_FLOAT_EQ(r.SpanLength(c.span), c.length);
        EXPECT_FLOAT_EQ(r.SpanLine(c.span, 1), c.left);
        EXPECT_FLOAT_EQ(r.SpanLine(c.span, 3), c.right);
        EXPECT_FLOAT_EQ(r.SpanLine(c.span, 2), 150);
        EXPECT_FLOAT_EQ(r.SpanLine(c.span, 4), 150);
        EXPECT_EQ(r.SectionType(c.span), 1);
        // A rectangle uses columns 2 (width) and 4 (depth) of SectionDims.
        EXPECT_FLOAT_EQ(r.SectionDims(c.span, 2), 25);
        EXPECT_FLOAT_EQ(r.SectionDims(c.span, 4), 60);
        // One click defines one span; the neighbours must stay at length 0, which is the mark of
        // an undefined span.
        for (int s = 1; s < r.JointCount; ++s)
            if (s != c.span) { EXPECT_FLOAT_EQ(r.SpanLength(s), 0) << s; }
        EXPECT_TRUE(sink.log.empty());
    }
}

// The same shape is stored under a different section type depending on the structure's Kind: a
// wide rectangle is 1 for kind 1 but 7 for kinds 2 and 3, and a T is 2 or 5. The L is 3 for both
// kinds tried.
TEST_F(EditorSpans, ShapesGiveTheirSectionTypeByStructureKindAndRefuseMissingDimensions)
{
    // An empty log means the section is accepted. A refused case expects type 0, four zero
    // dimensions and exactly one message.
    struct Case {
        int kind, shape;
        beams::SectionBoxes boxes;
        int type;
        std::vector<float> dims;   // columns 1..4
        std::string log;
    };
    // Each shape reads its own boxes. UpD[0] belongs to the wide rectangle and UpD[1] to the
    // narrow one.
    beams::SectionBoxes wide;
    wide.hrctb = 30;
    wide.hrcth = 50;
    wide.UpD[0] = 5;
    // Only the vrct boxes are filled, so choosing the wide shape with this set must be refused
    // rather than fall back on the narrow values.
    beams::SectionBoxes narrow;
    narrow.vrctb = 12;
    narrow.vrcth = 25;
    beams::SectionBoxes tee;
    tee.TBBIG = 52;
    tee.TBSMAL = 12;
    tee.THBIG = 25;
    tee.THSMAL = 5;
    beams::SectionBoxes ell;
    ell.LBBIG = 60;
    ell.LBSMAL = 20;
    ell.LHBIG = 50;
    ell.LHSMAL = 10;
    // One zero dimension is enough for a refusal, and so is a negative one, as the two sets below
    // show.
    beams::SectionBoxes teeNoFlange = tee;
    teeNoFlange.THSMAL = 0;
    beams::SectionBoxes wideNegative = wide;
    wideNegative.hrcth = -50;
    beams::SectionBoxes ellNegative = ell;
    ellNegative.LBBIG = -1;
    // Rectangles leave columns 1 and 3 at 0. T and L fill all four in the order big width, small
    // width, big height, small height: the T gives 52, 12, 25, 5. Refused rectangles give message
    // 588, refused T and L shapes 589.
    const Case cases[] = {
        {1, beams::ShapeWideRect, wide, 1, {0, 30, 0, 50}, ""},
        {2, beams::ShapeWideRect, wide, 7, {0, 30, 0, 50}, ""},
        {3, beams::ShapeWideRect, wide, 7, {0, 30, 0, 50}, ""},
        {1, beams::ShapeTee, tee, 2, {52, 12, 25, 5}, ""},
        {2, beams::ShapeTee, tee, 5, {52, 12, 25, 5}, ""},
        {1, beams::ShapeL, ell, 3, {60, 20, 50, 10}, ""},
        {2, beams::ShapeL, ell, 3, {60, 20, 50, 10}, ""},
        {1, beams::ShapeNarrowRect, narrow, 4, {0, 12, 0, 25}, ""},
        {2, beams::ShapeNarrowRect, narrow, 6, {0, 12, 0, 25}, ""},
        {1, beams::ShapeWideRect, narrow, 0, {0, 0, 0, 0}, "message 588"},   // the wide boxes are empty
        {1, beams::ShapeWideRect, wideNegative, 0, {0, 0, 0, 0}, "message 588"},
        {1, beams::ShapeTee, teeNoFlange, 0, {0, 0, 0, 0}, "message 589"},
        {1, beams::ShapeL, ellNegative, 0, {0, 0, 0, 0}, "message 589"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.shape));
        BeamRecord b = JointsOnly({100, 500}, {2, 2}, {30, 30});
        b.Kind = static_cast<int16_t>(c.kind);
        // The 9s are markers that differ from every value a rectangle would write (4, 5 or 0), so
        // an untouched field can be told from a rewritten one.
        b.RectOffset(1) = 9;
        b.RectShape(1) = 9;
        open(b);
        // Taken after open and before the click, so the later comparison covers the whole stored
        // record and not just the section fields.
        const auto before = bytes();
        mode(beams::TabSpans, beams::ModeAdd);
        ed->state.SpanShape = c.shape;
        ed->state.boxes = c.boxes;
        ed->state.SectionImageIndex = 4;
        ed->clickAt(300);
        const BeamRecord r = stored();
        EXPECT_EQ(r.SectionType(1), c.type);
        for (int k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(r.SectionDims(1, k), c.dims[static_cast<std::size_t>(k - 1)]);
        if (c.log.empty()) {
            EXPECT_TRUE(sink.log.empty());
            const bool rect = c.shape == beams::ShapeWideRect || c.shape == beams::ShapeNarrowRect;
            // Rectangles store their picture number and up/down value; T and L leave both as they were.
            EXPECT_EQ(r.RectShape(1), rect ? 4 : 9);
            // The narrow set leaves UpD at 0, so the expected 0 shows that the old 9 is
            // overwritten even when the box holds nothing.
            EXPECT_FLOAT_EQ(r.RectOffset(1), rect ? (c.shape == beams::ShapeWideRect ? 5.0f : 0.0f) : 9.0f);
        } else {
            EXPECT_EQ(sink.log, std::vector<std::string>{c.log});
            EXPECT_EQ(bytes(), before);   // nothing stored
        }
    }
}

// Add mode applied to all spans fills only the undefined ones. A box that fails the check ends the
// run before anything is stored.
TEST_F(EditorSpans, DefiningAllSpansSkipsDefinedOnesAndAZeroBoxStopsEverything)
{
    open(JointsOnly({100, 400, 700, 1000}, {2, 2, 2, 2}, {30, 30, 30, 30}));
    // 550 lies between the joints at 400 and 700. The 40 by 80 section differs from the later 25
    // by 60, so overwriting span 2 would show.
    defineSpan(550, 40, 80);   // span 2 first
    mode(beams::TabSpans, beams::ModeAdd);
    ed->state.boxes.hrctb = 25;
    ed->state.boxes.hrcth = 0;
    const auto before = bytes();
    ed->checkAllSpans();
    // One message, although spans 1, 2 and 3 are all covered and two of them are undefined: the
    // run ends at the first refusal instead of repeating it per span.
    EXPECT_EQ(sink.log, std::vector<std::string>{"message 588"});
    EXPECT_EQ(bytes(), before);

    // The width box still holds 25, so correcting the depth is enough for the second run.
    ed->state.boxes.hrcth = 60;
    ed->checkAllSpans();
    const BeamRecord r = stored();
    EXPECT_FLOAT_EQ(r.SectionDims(1, 4), 60);
    EXPECT_FLOAT_EQ(r.SectionDims(2, 4), 80);   // kept
    EXPECT_FLOAT_EQ(r.SectionDims(3, 4), 60);
    for (int s = 1; s <= 3; ++s) EXPECT_FLOAT_EQ(r.SpanLength(s), 300) << s;
}

// A span carrying loads cannot be deleted. A click on it gives a message, while deleting all spans
// works from the last span towards the first and stops silently at the loaded one.
TEST_F(EditorSpans, DeletingASpanWithLoadsIsRefusedAndDeletingAllStopsAtTheFirstLoadedSpan)
{
    BeamRecord b = beamtest::MakeBeam({300, 300, 300, 300, 300});
    beamtest::AddUniform(b, 3, 10);
    open(b);
    mode(beams::TabSpans, beams::ModeDelete);
    const auto before = bytes();
    ed->clickAt(750);   // span 3 carries a load
    EXPECT_EQ(sink.log, std::vector<std::string>{"message 1188"});
    EXPECT_EQ(bytes(), before);
    // Cleared so that the empty log checked below speaks for the delete-all run alone.
    sink.log.clear();
    // Spans 5 and 4 go, then span 3 with its load ends the run. Span 1 carries no load but stays,
    // because the run never gets that far.
    ed->checkAllSpans();
    BeamRecord r = stored();
    EXPECT_FLOAT_EQ(r.SpanLength(5), 0);
    EXPECT_FLOAT_EQ(r.SpanLength(4), 0);
    EXPECT_EQ(r.SectionType(4), 0);
    EXPECT_FLOAT_EQ(r.SpanLength(3), 300);
    EXPECT_FLOAT_EQ(r.SpanLength(1), 300);
    EXPECT_EQ(r.JointCount, 6);   // joints stay
    EXPECT_TRUE(sink.log.empty());
    // A single undefined span: nothing, no message.
    ed->state.AllSpans = false;
    // This click falls in span 5, which the delete-all run has just emptied.
    ed->clickAt(1350);
    EXPECT_TRUE(sink.log.empty());
}

TEST_F(EditorSpans, ChangeModeShowsTheSpansSectionAndClearSpan)
{
    BeamRecord b = JointsOnly({100, 500, 900}, {2, 2, 2}, {30, 40, 20});
    open(b);
    mode(beams::TabSpans, beams::ModeAdd);
    ed->state.SpanShape = beams::ShapeNarrowRect;
    ed->state.boxes.vrctb = 20;
    ed->state.boxes.vrcth = 70;
    ed->state.boxes.UpD[1] = 3;
    ed->state.SectionImageIndex = 6;
    ed->clickAt(300);
    // Wiping the editor state means that whatever the panel shows after the next click must have
    // been read from the stored record, not left over from defining the span.
    ed->state = beams::EditorState{};
    mode(beams::TabSpans, beams::ModeChange);
    sink.log.clear();
    ed->clickAt(300);
    EXPECT_EQ(ed->state.SelectedSpan, 1);
    EXPECT_EQ(ed->state.SpanShape, beams::ShapeNarrowRect);
    EXPECT_FLOAT_EQ(ed->state.boxes.vrctb, 20);
    EXPECT_FLOAT_EQ(ed->state.boxes.vrcth, 70);
    EXPECT_FLOAT_EQ(ed->state.boxes.UpD[1], 3);
    EXPECT_EQ(ed->state.SectionImageIndex, 6);
    // The panel works with the clear length between faces, not the stored axis length: the faces
    // are 100 + 15 = 115 and 500 - 20 = 480, which leaves 365.
    EXPECT_FLOAT_EQ(ed->state.SpanClearInput, 400 - 15 - 20);
    // The order matters here: the pointer panel is set first, then the boxes are filled, then the
    // focus moves to the first box.
    EXPECT_EQ(sink.log, (std::vector<std::string>{"pointer SpanPanel", "boxes", "focus SectionFirstBox"}));
    // An undefined span becomes the selected span, and nothing is shown.
    sink.log.clear();
    ed->clickAt(700);
    // Only the pointer entry is logged: the boxes are not refreshed and the focus stays put, yet
    // the selection does move on from span 1.
    EXPECT_EQ(ed->state.SelectedSpan, 2);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"pointer SpanPanel"}));
}

TEST_F(EditorSpans, SpanGeometryFollowsMovedJoints)
{
    // Supports of width 30 at 100, 400, 700, 1000 and a free end at 1200; every span defined.
    BeamRecord b = JointsOnly({100, 400, 700, 1000, 1200}, {2, 2, 2, 2, 1}, {30, 30, 30, 30, 10});
    open(b);
    mode(beams::TabSpans, beams::ModeAdd);
    ed->state.boxes.hrctb = 25;
    ed->state.boxes.hrcth = 60;
    ed->checkAllSpans();
    BeamRecord r = stored();
    EXPECT_FLOAT_EQ(r.SpanLine(4, 3), 1200);   // free last joint of a beam of five joints
    // Both clear lengths are 270 here, for span 2 from 415 to 685. They are kept to show that
    // widening a support pushes joints apart instead of eating into the spans.
    const float clear2 = r.SpanLine(2, 3) - r.SpanLine(2, 1);
    const float clear3 = r.SpanLine(3, 3) - r.SpanLine(3, 1);

    // Widening the support of joint 3 by 20 cm: joint 3 moves 10 cm, every later joint 20 cm.
    mode(beams::TabJoints, beams::ModeChange);
    ed->clickAt(700);
    // changeJoint works on the picked joint, so the numbers below mean nothing if the click picked
    // another one.
    ASSERT_EQ(ed->state.SelectedJoint, 3);
    ed->state.SupportWidthInput = 50;
    ed->changeJoint();
    r = stored();
    // With width 50, joint 3 at 710 has faces 685 and 735. The left face has not moved, and joint
    // 4 at 1020 has its left face at 1005, so span 3 still has 1005 - 735 = 270 clear.
    EXPECT_FLOAT_EQ(r.JointCoords(3, 1), 710);
    EXPECT_FLOAT_EQ(r.JointCoords(4, 1), 1020);
    EXPECT_FLOAT_EQ(r.JointCoords(5, 1), 1220);
    EXPECT_FLOAT_EQ(r.SpanLength(2), 310);
    EXPECT_FLOAT_EQ(r.SpanLength(3), 310);
    EXPECT_FLOAT_EQ(r.SpanLine(2, 3) - r.SpanLine(2, 1), clear2);
    EXPECT_FLOAT_EQ(r.SpanLine(3, 3) - r.SpanLine(3, 1), clear3);
    EXPECT_FLOAT_EQ(r.SpanLine(4, 3), 1220);
    // Applying a change drops the selection; another change needs a new click first.
    EXPECT_EQ(ed->state.SelectedJoint, 0);

    // A span of length 0 between defined spans keeps its length and faces.
    BeamRecord g = JointsOnly({100, 400, 700, 1000}, {1, 2, 2, 1}, {20, 30, 30, 20});
    // Any length other than 0 marks a span as defined. The real length is worked out again from
    // the joints, so this 1 becomes 300.
    for (int s : {1, 3}) g.SpanLength(s) = 1;   // defined (any length)
    // 11 and 22 match no face these joints could give, so they survive only if the undefined span
    // is skipped.
    g.SpanLine(2, 1) = 11;
    g.SpanLine(2, 3) = 22;
    beams::RecalcSpanGeometry(g);
    EXPECT_FLOAT_EQ(g.SpanLength(1), 300);
    EXPECT_FLOAT_EQ(g.SpanLine(1, 1), 100);   // free first joint
    EXPECT_FLOAT_EQ(g.SpanLine(1, 3), 385);
    EXPECT_FLOAT_EQ(g.SpanLength(2), 0);
    EXPECT_FLOAT_EQ(g.SpanLine(2, 1), 11);
    EXPECT_FLOAT_EQ(g.SpanLine(2, 3), 22);
    EXPECT_FLOAT_EQ(g.SpanLine(3, 1), 715);
    EXPECT_FLOAT_EQ(g.SpanLine(3, 3), 1000);   // free last joint, four joints
    // Two joints, the second free: its half width counts.
    BeamRecord two = JointsOnly({100, 400}, {2, 1}, {30, 20});
    // Again only a mark for a defined span. With two joints the right face is 400 - 20 / 2 = 390.
    two.SpanLength(1) = 5;
    beams::RecalcSpanGeometry(two);
    EXPECT_FLOAT_EQ(two.SpanLine(1, 3), 390);
}

// The typed clear length is turned into a shift of every joint to the right of the span: 420 - 370
// = 50. Joints 2 and 3 both move by 50, so span 1 grows to 450 while span 2 keeps its 400.
TEST_F(EditorSpans, ChangingASpansClearSpanMovesTheLaterJoints)
{
    open(JointsOnly({100, 500, 900}, {2, 2, 2}, {30, 30, 30}));
    mode(beams::TabSpans, beams::ModeAdd);
    ed->state.boxes.hrctb = 25;
    ed->state.boxes.hrcth = 60;
    ed->checkAllSpans();
    mode(beams::TabSpans, beams::ModeChange);
    // With AllSpans off, the new section goes to the picked span only; span 2 must keep its depth
    // of 60.
    ed->state.AllSpans = false;
    ed->clickAt(300);
    ASSERT_EQ(ed->state.SelectedSpan, 1);
    ed->state.ChangeSpanLength = true;
    ed->state.SpanClearInput = 420;   // was 370
    ed->state.boxes.hrcth = 70;
    ed->changeSpan();
    const BeamRecord r = stored();
    EXPECT_FLOAT_EQ(r.JointCoords(2, 1), 550);
    EXPECT_FLOAT_EQ(r.JointCoords(3, 1), 950);
    EXPECT_FLOAT_EQ(r.SpanLength(1), 450);
    EXPECT_FLOAT_EQ(r.SpanLine(1, 3) - r.SpanLine(1, 1), 420);
    EXPECT_FLOAT_EQ(r.SpanLength(2), 400);
    EXPECT_FLOAT_EQ(r.SectionDims(1, 4), 70);
    EXPECT_FLOAT_EQ(r.SectionDims(2, 4), 60);
}

// The first joint must stay between 50 and 2450 after the move. A refused move returns 2 and
// leaves joints and faces as they were.
TEST_F(EditorSpans, MovingTheStructureStaysWithinTheWorld)
{
    struct Case {
        std::vector<float> xs;
        float dx;
        int status;
        float first;
    };
    // Status 0 and 1 both come with a completed move; the case that returns 1 has a single joint.
    // An empty beam has nothing to move and returns 2.
    const Case cases[] = {
        {{60, 400}, -50, 2, 60},      // 10 < 50: refused
        {{60, 400}, 50, 0, 110},
        {{2400}, 50, 1, 2450},        // the limit itself is allowed
        {{2450}, 50, 2, 2450},
        {{2000, 2600}, 50, 0, 2050},  // the last joint beyond the limit: only the first one counts
        {{}, 50, 2, 0},
    };
    for (const Case& c : cases) {
        BeamRecord b = JointsOnly(c.xs, std::vector<int>(c.xs.size(), 2), std::vector<float>(c.xs.size(), 30));
        // The span is filled in by hand so the test can see the stored faces travel with the
        // joints: 75 and 385 become 125 and 435 for a move of 50.
        if (c.xs.size() == 2) {
            b.SpanLength(1) = c.xs[1] - c.xs[0];
            b.SpanLine(1, 1) = c.xs[0] + 15;
            b.SpanLine(1, 3) = c.xs[1] - 15;
            // Load positions count from the joint, so shifting them along with the structure would
            // move the load twice.
            b.SpanLoadPositions(1, 1) = 77;
        }
        open(b);
        EXPECT_EQ(ed->MoveStructure(c.dx), c.status) << c.xs.size();
        const BeamRecord r = stored();
        if (!c.xs.empty()) { EXPECT_FLOAT_EQ(r.JointCoords(1, 1), c.first); }
        if (c.xs.size() == 2) {
            const float moved = c.status == 2 ? 0 : c.dx;
            EXPECT_FLOAT_EQ(r.JointCoords(2, 1), c.xs[1] + moved);
            EXPECT_FLOAT_EQ(r.SpanLine(1, 1), c.xs[0] + 15 + moved);
            EXPECT_FLOAT_EQ(r.SpanLine(1, 3), c.xs[1] - 15 + moved);
            EXPECT_FLOAT_EQ(r.SpanLoadPositions(1, 1), 77);   // relative to the joints
        }
    }
    // The arrow buttons beep whether the structure moved or not.
    open(JointsOnly({60}, {2}, {30}));
    // The step is 50. Going left from 60 would end at 10 and is refused, so the move right ends at
    // 110; had both moves worked, the joint would be back at 60.
    ed->moveLeft();
    ed->moveRight();
    EXPECT_EQ(sink.log, (std::vector<std::string>{"beep", "beep"}));
    EXPECT_FLOAT_EQ(stored().JointCoords(1, 1), 110);
}

// Both functions shift the joint and span slots by one and leave JointCount alone. Status 2 means
// the step could not be done: there are no joints, or, for removal, span 1 is defined and would be
// lost.
TEST_F(EditorSpans, InsertingAndRemovingTheFirstJointReportWhatMoved)
{
    struct Case {
        int joints;
        bool span1Defined;
        int insertStatus, removeStatus;
    };
    for (const Case& c : {Case{0, false, 2, 2}, Case{1, false, 1, 1}, Case{2, false, 0, 1}, Case{3, false, 0, 0},
                          Case{3, true, 0, 2}}) {
        std::vector<float> xs;
        for (int j = 0; j < c.joints; ++j) xs.push_back(100 + 300.0f * static_cast<float>(j));
        BeamRecord b = JointsOnly(xs, std::vector<int>(xs.size(), 2), std::vector<float>(xs.size(), 30));
        if (c.span1Defined) b.SpanLength(1) = 300;
        // Span 2 exists only with three joints; its length 300 lets the test follow it to slot 3
        // on insertion and slot 1 on removal.
        b.SpanLength(2) = c.joints == 3 ? 300 : 0;
        // Insertion and removal each get their own copy, so both start from the same record.
        BeamRecord in = b;
        EXPECT_EQ(beams::InsertJointAtStart(in), c.insertStatus) << c.joints;
        if (c.joints >= 1) {
            // The old first joint now sits in slot 2. Slot 1 has kind 0 and waits for the caller
            // to fill it and raise the count.
            EXPECT_FLOAT_EQ(in.JointCoords(2, 1), 100);
            EXPECT_EQ(in.JointKind(1), 0);
            EXPECT_EQ(in.JointCount, c.joints);   // the caller's to change
        }
        if (c.joints == 3) { EXPECT_FLOAT_EQ(in.SpanLength(3), 300); }
        BeamRecord out = b;
        EXPECT_EQ(beams::RemoveFirstJoint(out), c.removeStatus) << c.joints;
        if (c.removeStatus != 2 && c.joints >= 2) { EXPECT_FLOAT_EQ(out.JointCoords(1, 1), 400); }
        // The slot freed at the end is cleared, so no stale position stays behind the last joint.
        if (c.joints == 2 && c.removeStatus == 1) { EXPECT_FLOAT_EQ(out.JointCoords(2, 1), 0); }
        if (c.joints == 3 && c.removeStatus == 0) {
            EXPECT_FLOAT_EQ(out.SpanLength(1), 300);   // span 2 moved down
            EXPECT_FLOAT_EQ(out.SpanLength(2), 0);
        }
    }
    // Through the editor, each is one stored command.
    open(JointsOnly({100, 400}, {2, 2}, {30, 30}));
    // Afterwards slot 2 holds 100 and slot 3 holds 400, while the count is still 2.
    EXPECT_EQ(ed->InsertJointAtStart(), 0);
    EXPECT_FLOAT_EQ(stored().JointCoords(3, 1), 400);
    EXPECT_EQ(ed->RemoveFirstJoint(), 1);   // the joint count is still 2: two joints move down
    EXPECT_FLOAT_EQ(stored().JointCoords(1, 1), 100);
    // The 400 in slot 3 does not come down, because it lies beyond the count of 2; slot 2 is
    // cleared instead. Removal therefore does not undo an insertion while the count is unchanged.
    EXPECT_FLOAT_EQ(stored().JointCoords(2, 1), 0);
}

// When the editor starts, the slab named by the caller fills the section boxes. Kinds 1 and 3 take
// only a wide rectangle's depth from it; kind 2 gets a full T and a narrow rectangle from the rib
// sizes.
TEST_F(EditorSpans, SectionBoxesStartFromTheSlab)
{
    structure::SlabRecord s;
    s.Flag = '1';
    s.Name = "S1";
    s.Thickness = 25;
    s.FillingW = 40;   // value 2: width between ribs
    s.FillingH = 20;   // value 3: depth below the flange
    s.RibB = 12;       // value 5: rib width
    s.CoverHc = 5;     // value 6: flange thickness
    writeSlab(s);
    struct Case {
        int kind;
        std::string slab;
        beams::SectionBoxes expected;
    };
    beams::SectionBoxes beamBoxes;
    beamBoxes.hrcth = 25;
    // The T's big width is the gap plus the rib, 40 + 12 = 52, and its flange is 5. The depth 25
    // equals both the slab thickness and 20 + 5.
    beams::SectionBoxes ribBoxes;
    ribBoxes.hrcth = 25;
    ribBoxes.THSMAL = 5;
    ribBoxes.THBIG = 25;
    ribBoxes.TBSMAL = 12;
    ribBoxes.TBBIG = 52;
    ribBoxes.vrctb = 12;
    ribBoxes.vrcth = 25;
    // An unknown slab name is no error: start still succeeds and the boxes stay at 0.
    const Case cases[] = {{1, "S1", beamBoxes}, {3, "S1", beamBoxes}, {2, "S1", ribBoxes},
                          {2, "NOSLAB", beams::SectionBoxes{}}, {1, "NOSLAB", beams::SectionBoxes{}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.slab);
        store(Blank(c.kind));
        beams::BeamEditor e(fileNo, 1, sink);
        ASSERT_TRUE(e.start(c.slab));
        const beams::SectionBoxes& b = e.state.boxes;
        const beams::SectionBoxes& x = c.expected;
        EXPECT_FLOAT_EQ(b.hrctb, x.hrctb);
        EXPECT_FLOAT_EQ(b.hrcth, x.hrcth);
        EXPECT_FLOAT_EQ(b.vrctb, x.vrctb);
        EXPECT_FLOAT_EQ(b.vrcth, x.vrcth);
        EXPECT_FLOAT_EQ(b.THSMAL, x.THSMAL);
        EXPECT_FLOAT_EQ(b.THBIG, x.THBIG);
        EXPECT_FLOAT_EQ(b.TBSMAL, x.TBSMAL);
        EXPECT_FLOAT_EQ(b.TBBIG, x.TBBIG);
        // The slab gives no values for the L shape, whatever the kind.
        EXPECT_FLOAT_EQ(b.LHSMAL + b.LHBIG + b.LBSMAL + b.LBBIG, 0);
        // The starting shape follows from the kind alone, so it is set even when the slab is not
        // found.
        EXPECT_EQ(e.state.SpanShape, c.kind == 2 ? beams::ShapeTee : beams::ShapeWideRect);
    }
}

TEST_F(EditorSpans, ChangeButtonsApplyThePanelsToThePickedOrEveryElement)
{
    // Supports of width 30 at 100, 630 and 1000; span 1 (centre 530, clear 500) and span 2 defined, span 3 to a
    // free end at 1300 not.
    BeamRecord b = JointsOnly({100, 630, 1000, 1300}, {2, 2, 2, 1}, {30, 30, 30, 0});
    // Length, faces and section are written directly, so the spans start out defined without going
    // through add mode. Span 1 gets faces 115 and 615, hence the clear length of 500.
    for (int s = 1; s <= 2; ++s) {
        b.SpanLength(s) = b.JointCoords(s + 1, 1) - b.JointCoords(s, 1);
        beams::SpanFaces(b, s, b.SpanLine(s, 1), b.SpanLine(s, 3));
        b.SectionType(s) = 1;
    }
    open(b);

    // No span picked.
    mode(beams::TabSpans, beams::ModeChange);
    ed->changeSpan();
    EXPECT_EQ(sink.log, std::vector<std::string>{"message 596"});

    // Clear length 500 as it is: no joint moves; 550: the later joints move 50 and the span is 580 long.
    for (float clear : {500.0f, 550.0f}) {
        // Each pass has to pick the span again because changeSpan clears the selection. The second
        // pass still reads 500, which shows that the first one moved nothing.
        ed->clickAt(300);
        ASSERT_EQ(ed->state.SelectedSpan, 1);
        EXPECT_FLOAT_EQ(ed->state.SpanClearInput, 500);
        ed->state.ChangeSpanLength = true;
        ed->state.SpanClearInput = clear;
        ed->state.SpanShape = beams::ShapeTee;
        ed->state.boxes.TBBIG = 120;
        ed->state.boxes.TBSMAL = 25;
        ed->state.boxes.THBIG = 60;
        ed->state.boxes.THSMAL = 12;
        ed->changeSpan();
        EXPECT_EQ(ed->state.SelectedSpan, 0);
    }
    BeamRecord r = stored();
    EXPECT_FLOAT_EQ(r.JointCoords(2, 1), 680);
    EXPECT_FLOAT_EQ(r.JointCoords(4, 1), 1350);
    // The clear length of 550 plus two half widths of 15.
    EXPECT_FLOAT_EQ(r.SpanLength(1), 580);
    EXPECT_EQ(r.SectionType(1), 2);
    EXPECT_FLOAT_EQ(r.SectionDims(1, 1), 120);
    EXPECT_FLOAT_EQ(r.SectionDims(1, 4), 12);

    // All spans: the undefined span 3 gets the section too, its length stays 0.
    ed->state.ChangeSpanLength = false;
    ed->state.AllSpans = true;
    ed->changeSpan();
    r = stored();
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(r.SectionType(s), 2) << s;
    // Changing a section does not define a span; only the length does, and that is left at 0.
    EXPECT_FLOAT_EQ(r.SpanLength(3), 0);
    EXPECT_FLOAT_EQ(r.SpanLength(2), 370);

    // Joints: all joints with the fixed option change the widths of the two end joints only; the names and
    // fixities stay.
    mode(beams::TabJoints, beams::ModeChange);
    ed->state.AllJoints = true;
    ed->state.SupportOption = structure::FixityFixed;
    ed->state.SupportWidthInput = 50;
    ed->state.setJointName("X");
    ed->changeJoint();
    r = stored();
    // Only joints 1 and 4 take the new width. The inner joints keep 30 although AllJoints is on.
    EXPECT_FLOAT_EQ(r.SupportWidth(1), 50);
    EXPECT_FLOAT_EQ(r.SupportWidth(2), 30);
    EXPECT_FLOAT_EQ(r.SupportWidth(3), 30);
    EXPECT_FLOAT_EQ(r.SupportWidth(4), 50);
    EXPECT_EQ(r.SupportFixity(1), structure::FixityHinged);
    EXPECT_NE(r.JointName(1).substr(0, 1), "X");
    // Before this step the joints are at 100, 680, 1050 and 1350. Joint 1 grows by 20, so it moves
    // 10 itself and pushes the others by 20.
    EXPECT_FLOAT_EQ(r.JointCoords(1, 1), 110);   // half the change
    EXPECT_FLOAT_EQ(r.JointCoords(2, 1), 700);   // the whole change
    EXPECT_FLOAT_EQ(r.JointCoords(4, 1), 1395);  // 20 from joint 1, then half of 50 from its own change
    // A free joint chosen: refused.
    sink.log.clear();
    ed->state.JointKind = structure::JointFree;
    ed->changeJoint();
    EXPECT_EQ(sink.log, std::vector<std::string>{"message 593"});
    // Set back to a support so that the next refusal can only come from having no joint picked.
    ed->state.JointKind = structure::JointSupport;
    ed->state.AllJoints = false;
    ed->state.SelectedJoint = 0;
    sink.log.clear();
    ed->changeJoint();
    EXPECT_EQ(sink.log, std::vector<std::string>{"message 594"});
}

// Panel values pass through two conversions before they are stored: load values are multiplied by
// ten, and a triangle's apex, typed from the support face, is stored from the joint axis.
TEST_F(EditorSpans, LoadChangeButtonWritesValuesAndTheTriangleApexFromTheFace)
{
    BeamRecord b = beamtest::MakeBeam({400, 400});
    b.LoadMode = 2;
    // The faces depend on these widths, so they are worked out again in the loop below, after the
    // widths are set.
    for (int j = 1; j <= 3; ++j) b.SupportWidth(j) = 30;
    for (int s = 1; s <= 2; ++s) {
        beams::SpanFaces(b, s, b.SpanLine(s, 1), b.SpanLine(s, 3));
        beamtest::AddUniform(b, s, 5, structure::LoadLive);
    }
    b.SpanLoadKinds(2, 4) = structure::LoadTriangle;
    b.SpanLoads(2, 4, structure::LoadLive) = 10;
    b.SpanLoadPositions(2, 4) = 100;
    open(b);
    // Dead and live apart, uniform 1.2 and 0.8 t/m to all spans.
    mode(beams::TabLoads, beams::ModeChange);
    ed->state.LoadKind = beams::KindUniform;
    ed->state.AllLoads = true;
    ed->state.LoadValue[0] = 1.2f;
    ed->state.LoadValue[1] = 0.8f;
    ed->changeLoad();
    BeamRecord r = stored();
    for (int s = 1; s <= 2; ++s) {
        // LoadValue[0] goes to the live column and LoadValue[1] to the dead one: 1.2 is stored as
        // 12 and 0.8 as 8. The old live value of 5 is replaced, not added to.
        EXPECT_FLOAT_EQ(r.SpanLoads(s, 3, structure::LoadLive), 12) << s;
        EXPECT_FLOAT_EQ(r.SpanLoads(s, 3, structure::LoadDead), 8) << s;
    }
    // The triangle of span 2 picked; 150 from the face of a 30 cm support is 165 from the joint axis.
    ed->state.AllLoads = false;
    ed->state.LoadKind = beams::KindTriangle;
    ed->clickAt(700);
    // Slot 4 is the triangle; the uniform load in slot 3 lies under the same click but is of
    // another kind.
    ASSERT_EQ(ed->state.SelectedLoadSlot, 4);
    ed->state.LoadPositionInput = 150;
    ed->changeLoad();
    EXPECT_FLOAT_EQ(stored().SpanLoadPositions(2, 4), 165);
    // An apex typed beyond the span's end is not stored; the user is told which span.
    sink.log.clear();
    ed->state.LoadPositionInput = 450;
    // No new click is needed: unlike spans and joints, the picked load stays selected after a
    // change. 450 + 15 = 465 exceeds the span length of 400, so the stored 165 remains.
    ed->changeLoad();
    EXPECT_FLOAT_EQ(stored().SpanLoadPositions(2, 4), 165);
    EXPECT_EQ(sink.log, std::vector<std::string>{"message 1189 2"});
}
