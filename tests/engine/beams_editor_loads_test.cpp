// Load editing of the beam editor, the analysis flag after edits, and a beam entered through the editor.
#include "beams_editor_fixture.h"

#include <functional>
#include <string>
#include <vector>

using beamtest::EditorProject;
using structure::BeamRecord;
using structure::LoadDead;
using structure::LoadLive;
using structure::LoadTotal;

namespace {

// Supports of width 40 at 100, 500 and 900 (two spans of 400, clear spans 360), both spans defined.
BeamRecord TwoSpans(int loadMode = 1)
{
    BeamRecord b = beamtest::MakeBeam({400, 400});
    b.LoadMode = static_cast<int16_t>(loadMode);
    for (int j = 1; j <= 3; ++j) {
        b.SupportWidth(j) = 40;
        b.JointCoords(j, 2) = 150;
    }
    for (int s = 1; s <= 2; ++s) {
        b.SpanLine(s, 1) = b.JointCoords(s, 1) + 20;
        b.SpanLine(s, 3) = b.JointCoords(s + 1, 1) - 20;
    }
    return b;
}

} // namespace

class EditorLoads : public EditorProject {
protected:
    // The stored beam marked analysed again.
    void reanalysed()
    {
        BeamRecord r = stored();
        r.Analysed = -1;
        store(r);
    }
};

TEST_F(EditorLoads, AddingStoresValuesInRecordUnitsAtTheClickedPosition)
{
    open(TwoSpans());
    addLoad(630, beams::KindPoint, 2.5f);    // 130 cm right of joint 2's axis
    addLoad(800, beams::KindPoint, 1);
    addLoad(750, beams::KindPoint, 3);       // a third: refused
    addLoad(300, beams::KindUniform, 1.2f);
    addLoad(320, beams::KindUniform, 9);     // already there: unchanged, no message
    addLoad(260, beams::KindTriangle, 0.8f);
    BeamRecord r = stored();
    EXPECT_EQ(r.SpanLoadKinds(2, 1), structure::LoadPoint);
    EXPECT_FLOAT_EQ(r.SpanLoads(2, 1, LoadTotal), 2500);
    EXPECT_FLOAT_EQ(r.SpanLoadPositions(2, 1), 130);
    EXPECT_FLOAT_EQ(r.SpanLoads(2, 2, LoadTotal), 1000);
    EXPECT_FLOAT_EQ(r.SpanLoadPositions(2, 2), 300);
    EXPECT_EQ(r.SpanLoadKinds(1, 3), structure::LoadUniform);
    EXPECT_FLOAT_EQ(r.SpanLoads(1, 3, LoadTotal), 12);
    EXPECT_FLOAT_EQ(r.SpanLoadPositions(1, 3), 200);
    EXPECT_EQ(r.SpanLoadKinds(1, 4), structure::LoadTriangle);
    EXPECT_FLOAT_EQ(r.SpanLoads(1, 4, LoadTotal), 8);
    EXPECT_FLOAT_EQ(r.SpanLoadPositions(1, 4), 160);
    EXPECT_EQ(sink.log, std::vector<std::string>{"message 1184"});

    // Shown again in the change mode as typed.
    mode(beams::TabLoads, beams::ModeChange);
    ed->state.LoadKind = beams::KindPoint;
    ed->state.LoadValue[0] = 0;
    sink.log.clear();
    ed->clickAt(640);
    EXPECT_EQ(ed->state.SelectedSpan, 2);
    EXPECT_EQ(ed->state.SelectedLoadSlot, 1);
    EXPECT_FLOAT_EQ(ed->state.LoadValue[0], 2.5f);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"pointer LoadValue", "boxes", "focus LoadValue"}));
    ed->state.LoadKind = beams::KindTriangle;
    ed->clickAt(300);
    EXPECT_EQ(ed->state.SelectedLoadSlot, 4);
    EXPECT_FLOAT_EQ(ed->state.LoadValue[0], 0.8f);
    EXPECT_FLOAT_EQ(ed->state.LoadPositionInput, 140);   // apex from the left support face
    ed->state.LoadKind = beams::KindUniform;
    ed->clickAt(700);   // span 2 has no uniform load: the slot stays 3, nothing shown
    EXPECT_EQ(ed->state.SelectedSpan, 2);
    EXPECT_EQ(ed->state.SelectedLoadSlot, 3);
}

TEST_F(EditorLoads, RefusalsAndSilentClicks)
{
    struct Case {
        const char* what;
        int loadMode;
        bool undefinedSpan;
        float x;
        int kind;
        float value;
        std::string log;
        int slot;   // the slot of span 1 or 2 that holds a load afterwards, 0 none
    };
    const Case cases[] = {
        {"one load case and the value 0", 1, false, 300, beams::KindUniform, 0, "message 1183", 0},
        {"dead and live apart: 0 is accepted", 2, false, 300, beams::KindUniform, 0, "", 3},
        {"a span without length blocks every load", 1, true, 300, beams::KindUniform, 1, "message 1182", 0},
        {"on the width of a support: no concentrated load", 1, false, 510, beams::KindPoint, 1, "", 0},
        {"on the width of a support: no uniform load", 1, false, 490, beams::KindUniform, 1, "", 0},
        {"on the width of a support: a triangle apex is placed", 1, false, 490, beams::KindTriangle, 1, "", 4},
        {"outside the beam", 1, false, 950, beams::KindUniform, 1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BeamRecord b = TwoSpans(c.loadMode);
        if (c.undefinedSpan) b.SpanLength(2) = 0;
        open(b);
        const auto before = bytes();
        addLoad(c.x, c.kind, c.value);
        EXPECT_EQ(sink.log, c.log.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.log});
        const BeamRecord r = stored();
        for (int s = 1; s <= 2; ++s)
            for (int m = 1; m <= 4; ++m) EXPECT_EQ(r.SpanLoadKinds(s, m) != 0, c.slot == m && s == 1) << s << m;
        if (c.slot == 0) { EXPECT_EQ(bytes(), before); }
    }
}

TEST_F(EditorLoads, DeadAndLiveLoadsAreStoredApart)
{
    open(TwoSpans(2));
    addLoad(300, beams::KindPoint, 2, 3);
    addLoad(700, beams::KindUniform, 1.5f, 0.5f);
    const BeamRecord r = stored();
    EXPECT_FLOAT_EQ(r.SpanLoads(1, 1, LoadLive), 2000);
    EXPECT_FLOAT_EQ(r.SpanLoads(1, 1, LoadDead), 3000);
    EXPECT_FLOAT_EQ(r.SpanLoads(1, 1, LoadTotal), 0);
    EXPECT_FLOAT_EQ(r.SpanLoads(2, 3, LoadLive), 15);
    EXPECT_FLOAT_EQ(r.SpanLoads(2, 3, LoadDead), 5);
    mode(beams::TabLoads, beams::ModeChange);
    ed->state.LoadKind = beams::KindUniform;
    ed->clickAt(650);
    EXPECT_FLOAT_EQ(ed->state.LoadValue[0], 1.5f);
    EXPECT_FLOAT_EQ(ed->state.LoadValue[1], 0.5f);
}

TEST_F(EditorLoads, DeletingAConcentratedLoadTakesTheNearerOneFromTheJointAxis)
{
    // Wide supports (width 100, faces 50 cm from the axes) show the difference: loads at 150 and 250 from the
    // axis of joint 1. A click at 100 + 190 is 40 from the first and 60 from the second.
    struct Case {
        float click;
        float kept;   // position of the load left in slot 1
        int count;
    };
    for (const Case& c : {Case{290, 250, 1}, Case{320, 150, 1}, Case{300, 250, 1} /* a tie: slot 1 goes */}) {
        BeamRecord b = TwoSpans();
        b.SupportWidth(1) = 100;
        b.SpanLine(1, 1) = 150;
        open(b);
        addLoad(250, beams::KindPoint, 1);
        addLoad(350, beams::KindPoint, 2);
        mode(beams::TabLoads, beams::ModeDelete);
        ed->clickAt(c.click);
        const BeamRecord r = stored();
        EXPECT_EQ(r.SpanLoadKinds(1, 1), structure::LoadPoint) << c.click;
        EXPECT_EQ(r.SpanLoadKinds(1, 2), 0) << c.click;
        EXPECT_FLOAT_EQ(r.SpanLoadPositions(1, 1), c.kept) << c.click;
        EXPECT_FLOAT_EQ(r.SpanLoads(1, 1, LoadTotal), c.kept == 150 ? 1000 : 2000) << c.click;
        EXPECT_FLOAT_EQ(r.SpanLoads(1, 2, LoadTotal), 0);
        // The change mode picks the same way.
        addLoad(400, beams::KindPoint, 2);
        mode(beams::TabLoads, beams::ModeChange);
        ed->clickAt(395);
        EXPECT_EQ(ed->state.SelectedLoadSlot, 2);
    }
}

TEST_F(EditorLoads, DeletingUniformTriangleAndEverything)
{
    open(TwoSpans());
    addLoad(300, beams::KindUniform, 1);
    addLoad(300, beams::KindTriangle, 1);
    addLoad(700, beams::KindPoint, 1);
    mode(beams::TabLoads, beams::ModeDelete);
    ed->state.LoadKind = beams::KindUniform;
    ed->clickAt(700);   // span 2 has none
    ed->clickAt(300);
    ed->state.LoadKind = beams::KindTriangle;
    ed->clickAt(700);
    ed->state.LoadKind = beams::KindPoint;
    ed->clickAt(300);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"message 1186", "message 1187", "message 1185"}));
    BeamRecord r = stored();
    EXPECT_EQ(r.SpanLoadKinds(1, 3), 0);
    EXPECT_EQ(r.SpanLoadKinds(1, 4), structure::LoadTriangle);
    // The "all" box in the delete mode clears every load of every span, whatever the kind.
    ed->checkAllLoads();
    r = stored();
    for (int s = 1; s <= 2; ++s)
        for (int m = 1; m <= 4; ++m) {
            EXPECT_EQ(r.SpanLoadKinds(s, m), 0);
            EXPECT_FLOAT_EQ(r.SpanLoadPositions(s, m), 0);
            EXPECT_FLOAT_EQ(r.SpanLoads(s, m, LoadTotal), 0);
        }
}

TEST_F(EditorLoads, LoadsOnAllSpansKeepTheirPositionOnlyWhereItFits)
{
    // Spans of 400, 150 and 400: a triangle apex 200 cm from joint 1 fits spans 1 and 3 only.
    BeamRecord b = beamtest::MakeBeam({400, 150, 400});
    for (int s = 1; s <= 3; ++s) {
        b.SpanLine(s, 1) = b.JointCoords(s, 1);
        b.SpanLine(s, 3) = b.JointCoords(s + 1, 1);
    }
    b.SpanLoadKinds(1, 4) = structure::LoadTriangle;   // span 1 already has a triangle
    b.SpanLoads(1, 4, LoadTotal) = 30;
    b.SpanLoadPositions(1, 4) = 50;
    open(b);
    mode(beams::TabLoads, beams::ModeAdd);
    ed->state.LoadKind = beams::KindTriangle;
    ed->state.LoadValue[0] = 2;
    ed->state.AllLoads = true;
    ed->clickAt(300);
    BeamRecord r = stored();
    EXPECT_FLOAT_EQ(r.SpanLoadPositions(1, 4), 50);   // kept
    EXPECT_FLOAT_EQ(r.SpanLoads(1, 4, LoadTotal), 30);
    EXPECT_EQ(r.SpanLoadKinds(2, 4), 0);              // 200 > 150: not stored
    EXPECT_EQ(r.SpanLoadKinds(3, 4), structure::LoadTriangle);
    EXPECT_FLOAT_EQ(r.SpanLoadPositions(3, 4), 200);
    EXPECT_FLOAT_EQ(r.SpanLoads(3, 4, LoadTotal), 20);
    EXPECT_EQ(sink.log, std::vector<std::string>{"message 1189 2"});

    // A uniform load to every span, each position measured from its own joint (right of the click: negative).
    sink.log.clear();
    ed->state.LoadKind = beams::KindUniform;
    ed->state.LoadValue[0] = 1;
    ed->state.AllLoads = false;
    ed->checkAllLoads();   // clicks the middle of span 1: x = 300
    r = stored();
    for (int s = 1; s <= 3; ++s) {
        EXPECT_FLOAT_EQ(r.SpanLoads(s, 3, LoadTotal), 10) << s;
        EXPECT_FLOAT_EQ(r.SpanLoadPositions(s, 3), 300 - r.JointCoords(s, 1)) << s;
    }
    EXPECT_TRUE(sink.log.empty());

    // The change button with "all": the typed apex goes to every triangle that can take it.
    mode(beams::TabLoads, beams::ModeChange);
    ed->state.LoadKind = beams::KindTriangle;
    ed->state.LoadValue[0] = 3;
    ed->state.LoadPositionInput = 380;
    ed->state.AllLoads = true;
    ed->changeLoad();
    r = stored();
    EXPECT_FLOAT_EQ(r.SpanLoadPositions(1, 4), 380);
    EXPECT_FLOAT_EQ(r.SpanLoads(1, 4, LoadTotal), 30);
    EXPECT_FLOAT_EQ(r.SpanLoadPositions(3, 4), 380);
    EXPECT_EQ(r.SpanLoadKinds(2, 4), 0);
}

TEST_F(EditorLoads, ChangeButtonWritesTheSelectedSlot)
{
    open(TwoSpans());
    addLoad(300, beams::KindPoint, 1);
    mode(beams::TabLoads, beams::ModeChange);
    ed->changeLoad();   // nothing selected yet
    EXPECT_EQ(sink.log, std::vector<std::string>{"message 595"});
    ed->state.LoadKind = beams::KindPoint;
    ed->clickAt(300);
    ed->state.LoadValue[0] = 4.5f;
    ed->changeLoad();
    EXPECT_FLOAT_EQ(stored().SpanLoads(1, 1, LoadTotal), 4500);
    ed->state.LoadValue[0] = 0;   // one load case and 0: nothing
    const auto before = bytes();
    ed->changeLoad();
    EXPECT_EQ(bytes(), before);
}

TEST_F(EditorLoads, EveryChangeOfTheBeamClearsTheAnalysisAndRefusalsKeepIt)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        int analysed;
    };
    const std::vector<Case> cases = {
        {"add a support", [this] { addJoint(1000); }, 0},
        {"delete the undefined last joint",
         [this] {
             addJoint(1000);
             reanalysed();
             deleteJoint(990);
         },
         0},
        {"define a span",
         [this] {
             addJoint(1000);
             reanalysed();
             defineSpan(950);
         },
         0},
        {"delete a span", [this] { mode(beams::TabSpans, beams::ModeDelete); ed->clickAt(300); }, 0},
        {"add a load", [this] { addLoad(300, beams::KindUniform, 1); }, 0},
        {"delete a load",
         [this] {
             mode(beams::TabLoads, beams::ModeDelete);
             ed->state.LoadKind = beams::KindUniform;
             ed->clickAt(700);
         },
         0},
        {"change a support's width",
         [this] {
             mode(beams::TabJoints, beams::ModeChange);
             ed->clickAt(500);
             ed->state.SupportWidthInput = 50;
             ed->changeJoint();
         },
         0},
        {"change a section",
         [this] {
             mode(beams::TabSpans, beams::ModeChange);
             ed->clickAt(300);
             ed->state.boxes.hrcth = 80;
             ed->changeSpan();
         },
         0},
        {"a refused load", [this] { addLoad(300, beams::KindUniform, 0); }, -1},
        {"a refused joint", [this] { addJoint(300); }, -1},
        {"a pick in the change mode", [this] { mode(beams::TabSpans, beams::ModeChange); ed->clickAt(300); }, -1},
        {"moving the whole structure", [this] { ed->moveRight(); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BeamRecord b = TwoSpans();
        beamtest::AddUniform(b, 2, 10);
        b.Analysed = -1;
        open(b);
        c.act();
        EXPECT_EQ(stored().Analysed, c.analysed);
    }
}

TEST_F(EditorLoads, ABeamEnteredThroughTheEditorIsTheBuiltBeamAndAnalyses)
{
    // Entered: three hinged supports of width 30 at 100, 500 and 900 (named C-1..C-3 by the editor), a 25 x 60
    // section to all spans, 2 t/m on all spans.
    open(Blank());
    for (float x : {100.0f, 500.0f, 900.0f}) addJoint(x, 2, 30, 2);
    mode(beams::TabSpans, beams::ModeAdd);
    ed->state.SpanShape = beams::ShapeWideRect;
    ed->state.boxes.hrctb = 25;
    ed->state.boxes.hrcth = 60;
    ed->checkAllSpans();
    mode(beams::TabLoads, beams::ModeAdd);
    ed->state.LoadKind = beams::KindUniform;
    ed->state.LoadValue[0] = 2;
    ed->checkAllLoads();
    EXPECT_TRUE(sink.log.empty());

    // Built field by field.
    BeamRecord b = beamtest::MakeBeam({400, 400});
    for (int j = 1; j <= 3; ++j) {
        b.JointCoords(j, 2) = 150;          // the beam axis of the picture
        b.SupportWidth(j) = 30;
    }
    for (int s = 1; s <= 2; ++s) {
        b.SpanLine(s, 1) = b.JointCoords(s, 1) + 15;
        b.SpanLine(s, 2) = 150;
        b.SpanLine(s, 3) = b.JointCoords(s + 1, 1) - 15;
        b.SpanLine(s, 4) = 150;
        b.RectShape(s) = 1;                 // the first section picture
        beamtest::AddUniform(b, s, 20);     // 2 t/m = 20 kg/cm
        b.SpanLoadPositions(s, 3) = 300 - b.JointCoords(s, 1);
    }
    EXPECT_EQ(bytes(), b.toRecord().bytes());

    // The analysis of two equal spans of 400 under 20 kg/cm: end reactions 3wL/8, middle 10wL/8.
    beams::BeamEngine engine(job());
    const auto out = engine.analyse();
    ASSERT_EQ(out.status, beams::AnalysisStatus::Analysed);
    const auto& R = engine.lastSolution().reactions;
    EXPECT_NEAR(R[0], 3.0 / 8 * 20 * 400, 0.5);
    EXPECT_NEAR(R[2], 10.0 / 8 * 20 * 400, 0.5);
    EXPECT_NEAR(R[4], 3.0 / 8 * 20 * 400, 0.5);
    EXPECT_EQ(stored().Analysed, -1);

    // An edit after the analysis: the beam is no longer analysed.
    addLoad(300, beams::KindPoint, 1);
    EXPECT_EQ(stored().Analysed, 0);
}
