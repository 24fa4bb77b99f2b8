#pragma once
// The beam editor without its window: joints, spans and loads of one stored beam entered, changed and deleted
// by clicks on the structure picture. The window forwards its clicks and the values of its boxes; the editor
// reads the beam record, changes it in memory and writes it once per command, draws the change into the
// picture (when one is given) and tells the window through a sink what to show: beeps, messages (by the line of
// the GNRL prompt block) and where the pointer or the focus should go.
//
//   beams::RecordingEditorSink sink;            // or the window's own sink
//   beams::BeamEditor ed(beamsFileNo, state::Project.BeamNo, sink);
//   ed.setPicture(&surface);                    // optional: a surface with drawing::PixelMapping
//   ed.start(state::Project.SlabName);                  // editing state, section boxes from the slab, full view
//   ed.state.EditTab = beams::TabJoints; ed.state.JointKind = 2; ed.state.SupportWidthInput = 30;
//   ed.clickAt(100);                            // a press at x = 100 cm (snapped)
//   ed.placeAt(612.4f);                         // a typed position: snapped to whole cm
//
// Every change of joints, supports, widths, fixities, sections or loads marks the beam not analysed, so no later
// step uses results of a different beam.
#include "beams/EditorView.h"
#include "beams/StructurePicture.h"
#include "drawing/LabelPlacer.h"
#include "structure/BeamRecord.h"

#include <string>
#include <vector>

namespace beams {

// Lines of the GNRL prompt block the editor shows.
namespace editor_text {
constexpr int HingedSupportNeedsWidth = 1181;
constexpr int NoJointBeyondFreeEnd = 571;
constexpr int NoJointLeftOfFreeEnd = 577;
constexpr int SpanWithoutLength = 1182;
constexpr int LoadValueMissing = 1183;
constexpr int TwoPointLoadsAlready = 1184;
constexpr int NoPointLoad = 1185;
constexpr int NoUniformLoad = 1186;
constexpr int NoTriangularLoad = 1187;
constexpr int SpanCarriesLoads = 1188;
constexpr int RectangleDimensions = 588;
constexpr int FlangedDimensions = 589;
constexpr int PositionOutsideSpans = 1189;   // followed by the numbers of the spans left without the load
constexpr int BeamFileFailed = 1190;         // followed by the error
constexpr int NoRoomOnTheLeft = 1191;
constexpr int JointCannotBeFree = 593;
constexpr int ChooseJointFirst = 594;
constexpr int ChooseSpanAndLoad = 595;
constexpr int ChooseSpanFirst = 596;
constexpr int LengthNotPositive = 583;       // a typed joint distance of 0 or less
} // namespace editor_text

enum EditModeCode { ModeAdd = 1, ModeDelete = 2, ModeChange = 3 };
enum EditTabCode { TabJoints = 1, TabSpans = 2, TabLoads = 3 };
enum SpanShapeCode { ShapeWideRect = 1, ShapeTee = 2, ShapeL = 3, ShapeNarrowRect = 4 };
enum LoadKindCode { KindPoint = 1, KindUniform = 2, KindTriangle = 3 };

// What the window shows the user, and where it moves the pointer or the focus.
class EditorSink {
public:
    enum class Box { JointName, SpanPanel, SectionFirstBox, LoadValue };
    virtual ~EditorSink() = default;
    virtual void beep() {}
    // An OK-only message: the text of GNRL line `line`, with detail after it when not empty.
    virtual void message(int line, const std::string& detail) { (void)line; (void)detail; }
    virtual void pointerTo(Box box) { (void)box; }
    virtual void focus(Box box) { (void)box; }
    // The box values of the state changed (a pick in the change mode): the panels show them again.
    virtual void boxesChanged() {}
};

// A sink that keeps a log: "beep", "message 571", "message 1189 2, 3", "pointer JointName", "focus LoadValue",
// "boxes".
class RecordingEditorSink : public EditorSink {
public:
    void beep() override { log.push_back("beep"); }
    void message(int line, const std::string& detail) override;
    void pointerTo(Box box) override;
    void focus(Box box) override;
    void boxesChanged() override { log.push_back("boxes"); }
    std::vector<std::string> log;
};

// The dimension boxes of the four section panels (cm).
struct SectionBoxes {
    float hrctb = 0, hrcth = 0;                         // wide rectangle: b, h
    float vrctb = 0, vrcth = 0;                         // narrow rectangle: b, h
    float THSMAL = 0, THBIG = 0, TBSMAL = 0, TBBIG = 0; // T: flange h, total H, web b, flange B
    float LHSMAL = 0, LHBIG = 0, LBSMAL = 0, LBBIG = 0; // L: the same four
    float UpD[2] = {0, 0};                              // wide, narrow rectangle: the up/down value
};

// What the editing panels hold.
struct EditorState {
    int EditMode = ModeAdd;
    int EditTab = TabJoints;
    int JointKind = structure::JointSupport;      // 1 free joint, 2 support, 3 column
    int SupportOption = structure::FixityHinged;  // 1 fixed, 2 hinged
    float SupportWidthInput = 0;
    std::string JointNameText = std::string(10, ' ');
    int SpanShape = ShapeWideRect;
    int SectionImageIndex = 1;
    SectionBoxes boxes;
    float SpanClearInput = 0;        // the clear span box of the change button
    bool ChangeSpanLength = false;   // the change button also applies the clear span
    int LoadKind = KindUniform;
    float LoadValue[2] = {0, 0};     // t or t/m: one load case or the live part; the dead part
    float LoadPositionInput = 0;     // the position box (cm from the left support face)
    bool AllJoints = false, AllSpans = false, AllLoads = false;
    int SelectedJoint = 0, SelectedSpan = 0, SelectedLoadSlot = 0;
    int LoadModeCopy = 1, LoadModeThree = 0, StructureKindCopy = 1;

    // The name box: blanks around the text removed, padded with blanks and cut to 10 characters.
    void setJointName(std::string_view text);
};

// Record operations on a beam in memory (the editor wraps them in a read and a store).
// Shifts every joint by dx when the first joint stays within 50 .. worldLength - 50: 2 nothing done, 1 joints
// moved (one joint), 0 joints and support faces moved.
int MoveStructure(structure::BeamRecord& rec, float dx, float worldLength);
// Moves every per-joint and per-span entry up one number and clears joint 1 (and span 1): 2 nothing done (no
// joints), 1 joints moved, 0 joints and spans moved. JointCount is the caller's.
int InsertJointAtStart(structure::BeamRecord& rec);
// Moves every entry down one number and clears the last joint (and span): 2 nothing done (no joints, or span 1
// still has a length), 1 joints moved, 0 joints and spans moved. JointCount is the caller's.
int RemoveFirstJoint(structure::BeamRecord& rec);
// Span lengths and support faces of every defined span from the joints and the support widths.
void RecalcSpanGeometry(structure::BeamRecord& rec);
// Faces of span t by the face rule: a free first joint has no half width, nor a free last joint of a beam of three
// joints or more.
void SpanFaces(const structure::BeamRecord& rec, int t, float& xs, float& xe);

class BeamEditor {
public:
    BeamEditor(int beamsFileNo, long beamNo, EditorSink& sink);

    EditorState state;
    EditorView view;

    // The structure picture to draw into (pixel mapping); none: the editor draws nothing.
    void setPicture(drawing::DrawSurface* surface)
    {
        picture_ = surface;
        labels_.clear();
    }
    // The beam as last read or stored.
    const structure::BeamRecord& beam() const { return beam_; }
    // Reads the stored beam again (after the analysis or the design wrote it).
    void reload();

    // Opens the editing state on the stored beam: world length from its settings, the full window, the state's
    // start values, the section boxes from the slab; then the whole picture. False when the beam cannot be read.
    bool start(const std::string& slabName);

    // A press on the picture at world x (cm): snapped to the snap step (to whole cm while snap is off or the
    // editor places a point itself), then the editor of the active tab. button: 1 left, 2 right, 0 none.
    void clickAt(float x, int button = 1);
    // A press at picture pixels.
    void pressAtPixel(float X, float Y, int button = 1);
    // A position the editor places itself (a typed distance): snapped to whole centimetres.
    void placeAt(float x, int button = 1);

    // A distance typed into the length box and confirmed (ctrl: Ctrl+Enter). Joints tab: a joint at that clear
    // distance from the face of the last joint (ctrl: before the first joint; the structure first moves right
    // when the new joint would lie left of x = 100, and a move the world has no room for is refused with a
    // message). A distance of 0 or less places nothing and says so. Loads tab: a load at that distance from the
    // left support face of the selected span.
    void typeDistance(float d, bool ctrl);

    // The editors of the three tabs at view.MouseBeamX.
    void EditJointAt(int button);
    void EditSpanAt(int button);
    void EditLoadAt(int button);
    // The "all" check boxes as they become checked: act on every joint, span or load at once.
    void checkAllJoints();
    void checkAllSpans();
    void checkAllLoads();

    // Record commands (each reads the record, changes it and stores it once).
    int MoveStructure(float dx);
    void moveLeft() { moveBy(-50); }
    void moveRight() { moveBy(50); }
    int InsertJointAtStart();
    int RemoveFirstJoint();
    void RecalcSpanGeometry();
    void SetSectionBoxDefaults(const std::string& slabName);
    void RedrawStructure(int mode);

    // The change buttons of the three panels.
    void changeJoint();
    void changeSpan();
    void changeLoad();

private:
    void read();
    void store();
    template <class F> void command(F&& f);
    void moveBy(float dx);
    float axisWorldY() const { return view.ScreenToBeamY(view.BeamAxisScreenY); }
    int nearestJoint(float x) const;
    int nearerPointLoad(int span, float x) const;
    void setLoadValues(int span, int slot, float scale);
    void drawSymbol(int kind, std::string text, float x, float y, platform::Color colour, int xorFlag, int jointNo);
    void addJoint(float x, float y0);
    void deleteJoint(float x);
    void pickJoint(float x);
    void defineSpans(int s, float y0);
    void deleteSpans(int s);
    void pickSpan(int s);
    void addLoad(int s, float x);
    void deleteLoad(int s, float x);
    void pickLoad(int s, float x);

    int fileNo_;
    long beamNo_;
    EditorSink& sink_;
    drawing::DrawSurface* picture_ = nullptr;
    drawing::LabelPlacer labels_;   // the labels the picture shows, for the symbols drawn onto it one by one
    structure::BeamRecord beam_;
};

} // namespace beams
