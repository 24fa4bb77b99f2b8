/*
 * Keeps one beam's record in step with the clicks, typed distances and box values of the editor
 * window. An edit reads the record afresh, changes the copy in memory, stores it, reads it back
 * and redraws. A click passes through the snap in clickAt and is handed on by tab and then by
 * mode. Joints run from left to right, and span s lies between joints s and s + 1. Edits of
 * joints, spans and loads set Analysed to 0, while shifting the whole structure leaves it. Free
 * functions do the record arithmetic; members of the same name add reading and storing.
 */
#include "beams/BeamEditor.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "structure/ElementLists.h"
#include "state/Settings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace beams {

using structure::BeamRecord;
using structure::LoadDead;
using structure::LoadLive;
using structure::LoadTotal;

// --- sink -----------------------------------------------------------------------------------------------------

namespace {

const char* BoxName(EditorSink::Box b)
{
    switch (b) {
    case EditorSink::Box::JointName: return "JointName";
    case EditorSink::Box::SpanPanel: return "SpanPanel";
    case EditorSink::Box::SectionFirstBox: return "SectionFirstBox";
    case EditorSink::Box::LoadValue: return "LoadValue";
    }
    return "?";
}

// The count comes from a file record, so it is held between 0 and MaxBeamJoints before it bounds
// loops and indexes.
int Joints(const BeamRecord& r) { return std::clamp<int>(r.JointCount, 0, structure::MaxBeamJoints); }

float X(const BeamRecord& r, int j) { return r.JointCoords(j, 1); }

} // namespace

void RecordingEditorSink::message(int line, const std::string& detail)
{
    // message(5, "x") gives the line "message 5 x"; without detail it gives "message 5".
    log.push_back("message " + std::to_string(line) + (detail.empty() ? "" : " " + detail));
}

void RecordingEditorSink::pointerTo(Box box) { log.push_back(std::string("pointer ") + BoxName(box)); }

void RecordingEditorSink::focus(Box box) { log.push_back(std::string("focus ") + BoxName(box)); }

void EditorState::setJointName(std::string_view text)
{
    JointNameText = platform::Trim(text);
    // The name is held ten characters wide: "A" gets nine blanks, a longer text is cut at ten.
    JointNameText.resize(10, ' ');
}

// --- record operations ----------------------------------------------------------------------------------------

namespace {

// Every entry of joint `from` into joint `to` (the entries that follow a joint when joints are renumbered).
void CopyJoint(BeamRecord& r, int from, int to)
{
    // The list must hold each joint field of the record. One left out would stay at its old number
    // when joints are renumbered and so belong to the neighbouring joint.
    for (int k : {1, 2}) {
        r.JointCoords(to, k) = r.JointCoords(from, k);
        r.SupportShears(to, k) = r.SupportShears(from, k);
        r.CaseSupportShears(to, k) = r.CaseSupportShears(from, k);
        r.JointSteelRequired(to, k) = r.JointSteelRequired(from, k);
    }
    for (int k = 1; k <= 3; ++k) {
        r.JointMoments(to, k) = r.JointMoments(from, k);
        r.JointDeadMoments(to, k) = r.JointDeadMoments(from, k);
        r.JointLiveMoments(to, k) = r.JointLiveMoments(from, k);
    }
    r.JointKind(to) = r.JointKind(from);
    r.JointLoadKind(to) = r.JointLoadKind(from);
    r.JointLoad(to) = r.JointLoad(from);
    r.JointDesignValue(to) = r.JointDesignValue(from);
    r.SupportFixity(to) = r.SupportFixity(from);
    r.SupportWidth(to) = r.SupportWidth(from);
    r.JointName(to) = r.JointName(from);
}

// Every entry of span `from` into span `to`.
void CopySpan(BeamRecord& r, int from, int to)
{
    // Loads, stirrups and analysis results travel with the section, so that a span keeps its whole
    // state under its new number; a span field added to the record must be added here as well.
    r.SectionType(to) = r.SectionType(from);
    for (int k = 1; k <= 4; ++k) {
        r.SectionDims(to, k) = r.SectionDims(from, k);
        r.SpanLine(to, k) = r.SpanLine(from, k);
        r.SpanLoadKinds(to, k) = r.SpanLoadKinds(from, k);
        r.SpanLoadPositions(to, k) = r.SpanLoadPositions(from, k);
        for (int c = 1; c <= 3; ++c) r.SpanLoads(to, k, c) = r.SpanLoads(from, k, c);
    }
    r.SpanLength(to) = r.SpanLength(from);
    for (int k : {1, 2}) {
        r.MomentSignPoints(to, k) = r.MomentSignPoints(from, k);
        r.MomentSignPoints2(to, k) = r.MomentSignPoints2(from, k);
        r.StirrupLegs(to, k) = r.StirrupLegs(from, k);
        r.StirrupDiameter(to, k) = r.StirrupDiameter(from, k);
        r.StirrupSpacing(to, k) = r.StirrupSpacing(from, k);
        r.StirrupLength(to, k) = r.StirrupLength(from, k);
        r.StirrupGroups(to, k) = r.StirrupGroups(from, k);
        r.StirrupCount(to, k) = r.StirrupCount(from, k);
        r.SpanDeflections(to, k) = r.SpanDeflections(from, k);
        r.SpanSteelRequired(to, k) = r.SpanSteelRequired(from, k);
    }
    for (int k = 1; k <= 3; ++k) {
        r.SpanMoments(to, k) = r.SpanMoments(from, k);
        r.SpanDeadMoments(to, k) = r.SpanDeadMoments(from, k);
        r.SpanLiveMoments(to, k) = r.SpanLiveMoments(from, k);
        r.SpanShears(to, k) = r.SpanShears(from, k);
        r.SpanDeflections3(to, k) = r.SpanDeflections3(from, k);
        r.SpanDeadDeflections(to, k) = r.SpanDeadDeflections(from, k);
        r.SpanLiveDeflections(to, k) = r.SpanLiveDeflections(from, k);
    }
    r.ShearStress(to) = r.ShearStress(from);
    r.ConcreteShearStress(to) = r.ConcreteShearStress(from);
    r.BentBarShearStress(to) = r.BentBarShearStress(from);
    r.MaxStirrupStress(to) = r.MaxStirrupStress(from);
    r.BentBarCount(to) = r.BentBarCount(from);
    r.BentBarDiameter(to) = r.BentBarDiameter(from);
    r.SpanDesignValue(to) = r.SpanDesignValue(from);
    r.RectShape(to) = r.RectShape(from);
    r.RectOffset(to) = r.RectOffset(from);
}

// A span has four load slots: 1 and 2 for concentrated loads, 3 for the uniform load and 4 for the
// triangle. Kind 0 means that the slot is empty.
void ClearLoadSlot(BeamRecord& r, int s, int slot)
{
    r.SpanLoadKinds(s, slot) = 0;
    r.SpanLoadPositions(s, slot) = 0;
    for (int c = 1; c <= 3; ++c) r.SpanLoads(s, slot, c) = 0;
}

bool SpanHasLoads(const BeamRecord& r, int s)
{
    for (int m = 1; m <= 4; ++m)
        if (r.SpanLoadKinds(s, m) != 0) return true;
    return false;
}

// Slot 1 is filled before slot 2 and deleteLoad closes a gap, so a count of 1 means slot 1, and
// the next free slot is the count plus 1.
int PointLoadCount(const BeamRecord& r, int s)
{
    int c = 0;
    for (int m : {1, 2})
        if (r.SpanLoadKinds(s, m) == structure::LoadPoint) ++c;
    return c;
}

} // namespace

// Returns 0 when joints and spans moved, 1 when there is only a joint to move, and 2 when refused,
// with the record unchanged. Joint 1 must land between 50 and worldLength - 50: from 100 a shift
// of -60 gives 40 and is refused.
int MoveStructure(BeamRecord& rec, float dx, float worldLength)
{
    const int n = Joints(rec);
    if (n == 0) return 2;
    const float x1 = rec.JointCoords(1, 1) + dx;
    if (!(x1 >= 50 && x1 <= worldLength - 50)) return 2;
    for (int j = 1; j <= n; ++j) rec.JointCoords(j, 1) += dx;
    if (n == 1) return 1;
    for (int i = 1; i <= n - 1; ++i) {
        rec.SpanLine(i, 1) += dx;
        rec.SpanLine(i, 3) += dx;
    }
    return 0;
}

// Makes room for a new joint 1 by moving the joints and spans up one number. Returns 2 when
// refused, 1 when no span existed, otherwise 0. JointCount is not changed here: addJoint raises it
// and fills the empty joint.
int InsertJointAtStart(BeamRecord& rec)
{
    const int n = Joints(rec);
    if (n == 0 || n >= structure::MaxBeamJoints) return 2;
    // From the top down, so no joint is overwritten before it was copied: with two joints, 2 goes
    // to 3 and then 1 to 2.
    for (int d = n + 1; d >= 2; --d) CopyJoint(rec, d - 1, d);
    rec.clearJoint(1);
    if (n == 1) return 1;
    for (int e = n; e >= 2; --e) CopySpan(rec, e - 1, e);
    rec.clearSpan(1);
    return 0;
}

// The reverse of InsertJointAtStart, copying from the bottom up. It refuses with 2 while span 1
// has a length, since that span needs both its joints. JointCount is again left to the caller.
int RemoveFirstJoint(BeamRecord& rec)
{
    const int n = Joints(rec);
    if (n == 0 || rec.SpanLength(1) > 0) return 2;
    for (int i = 1; i <= n - 1; ++i) CopyJoint(rec, i + 1, i);
    rec.clearJoint(n);
    if (n <= 2) return 1;
    for (int e = 1; e <= n - 2; ++e) CopySpan(rec, e + 1, e);
    rec.clearSpan(n - 1);
    return 0;
}

// Gives the ends of the line of span t, from support face to support face. Axes at 100 and 500
// with widths of 40 give 120 and 480. A free left end has no support, so its axis is the end. t
// must lie between 1 and the joint count less 1.
void SpanFaces(const BeamRecord& rec, int t, float& xs, float& xe)
{
    const int n = Joints(rec);
    xs = X(rec, t) + rec.SupportWidth(t) / 2;
    xe = X(rec, t + 1) - rec.SupportWidth(t + 1) / 2;
    if (t == 1 && rec.JointKind(1) == structure::JointFree) xs = X(rec, 1);
    if (t == n - 1 && n >= 3 && rec.JointKind(n) == structure::JointFree) xe = X(rec, n);
}

void RecalcSpanGeometry(BeamRecord& rec)
{
    const int n = Joints(rec);
    for (int i = 1; i <= n - 1; ++i) {
        // Length 0 marks a span that is not defined yet; giving it a length here would define it
        // without a section.
        if (rec.SpanLength(i) == 0) continue;
        rec.SpanLength(i) = X(rec, i + 1) - X(rec, i);
        float xs = 0, xe = 0;
        SpanFaces(rec, i, xs, xe);
        rec.SpanLine(i, 1) = xs;
        rec.SpanLine(i, 3) = xe;
    }
}

// --- the editor -----------------------------------------------------------------------------------------------

BeamEditor::BeamEditor(int beamsFileNo, long beamNo, EditorSink& sink)
    : fileNo_(beamsFileNo), beamNo_(beamNo), sink_(sink)
{
    // A picture until the window gives its own: the beam axis at half height is world y 150.
    view.setPictureSize(800, 300);
    view.setFullWindow();
    view.setNormal();
}

void BeamEditor::read()
{
    beam_ = BeamRecord::decode(platform::GetRecord(fileNo_, beamNo_));
    structure::CurrentBeam = beam_;
}

// Reads back what was written, so that beam_ and the shared CurrentBeam hold exactly what the file
// holds, and later drawing does not use values the record format cannot keep.
void BeamEditor::store()
{
    platform::PutRecord(fileNo_, beamNo_, beam_.toRecord());
    read();
}

// A return inside f ends just f, not the member that called command. Callers that go on afterwards
// therefore set a flag as the last act inside f and test it, as start and typeDistance do.
template <class F> void BeamEditor::command(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        // A failed read or write ends the command; what was stored before stays stored.
        sink_.message(editor_text::BeamFileFailed, e.what());
    }
}

bool BeamEditor::start(const std::string& slabName)
{
    bool ok = false;
    command([&] {
        read();
        view.WorldLength = structure::UsedMaxStructureLength(beam_.Settings);
        view.setFullWindow();
        view.setNormal();
        state.StructureKindCopy = beam_.Kind;
        // A record without a load mode (0) is taken as mode 1, with one total value for a load;
        // the load commands test this copy, not the record.
        state.LoadModeCopy = beam_.LoadMode == 0 ? 1 : beam_.LoadMode;
        state.LoadModeThree = state.LoadModeCopy == 3 ? 1 : 0;
        // Written as a negation so that 0, a negative number and a NaN all give the spacing of 10.
        if (!(state::Settings.BeamSnapSpacing > 0)) state::Settings.BeamSnapSpacing = 10;
        state.EditMode = ModeAdd;
        state.EditTab = TabJoints;
        state.JointKind = structure::JointSupport;
        if (beam_.Kind == 1 || beam_.Kind == 3) state.SpanShape = ShapeWideRect;
        else if (beam_.Kind == 2) state.SpanShape = ShapeTee;
        state.LoadKind = KindUniform;
        state.SupportOption = structure::FixityHinged;
        state.JointNameText = std::string(10, ' ');
        state.SectionImageIndex = 1;
        state.SelectedJoint = state.SelectedSpan = state.SelectedLoadSlot = 0;
        SetSectionBoxDefaults(slabName);
        RedrawStructure(5);
        ok = true;
    });
    return ok;
}

void BeamEditor::SetSectionBoxDefaults(const std::string& slabName)
{
    SectionBoxes b;
    std::string name = slabName;
    int16_t fc = 0, fy = 0, fys = 0, reps = 0, err = 0;
    float thickness = 0, floorHeight = 0;
    structure::GetSlabMaterials(name, fc, fy, fys, thickness, floorHeight, reps, err);
    b.hrcth = thickness;
    if (state.StructureKindCopy != 1 && state.StructureKindCopy != 3) {
        std::string description;
        float weight = 0, v2 = 0, v3 = 0, v4 = 0, v5 = 0, v6 = 0;
        // Starts at 1, so the flanged boxes are filled only when the call leaves a 0 here. With v6
        // at 5 and v3 at 20, THBIG becomes 25.
        int16_t found = 1;
        name = slabName;
        structure::GetSlabFilling(name, description, weight, v2, v3, v4, v5, v6, found);
        if (found == 0) {
            b.THSMAL = v6;
            b.THBIG = v6 + v3;
            b.TBSMAL = v5;
            b.TBBIG = v2 + v5;
        }
        b.vrctb = v5;
        b.vrcth = v6 + v3;
    }
    // The two offsets are carried over because the whole set of boxes is replaced below, and the
    // slab gives no values for them.
    b.UpD[0] = state.boxes.UpD[0];
    b.UpD[1] = state.boxes.UpD[1];
    state.boxes = b;
}

void BeamEditor::reload()
{
    command([&] { read(); });
}

void BeamEditor::RedrawStructure(int mode)
{
    // Without a picture the record commands still work; only the drawing is left out.
    if (!picture_) return;
    StructurePicture(*picture_, view, beam_, state.LoadModeCopy, &labels_).RedrawStructure(mode);
}

void BeamEditor::drawSymbol(int kind, std::string text, float x, float y, platform::Color colour, int xorFlag,
                            int jointNo)
{
    if (!picture_) return;
    SymbolData D;
    D(1, 1) = static_cast<float>(jointNo);
    StructurePicture(*picture_, view, beam_, state.LoadModeCopy, &labels_)
        .DrawBeamSymbol(kind, text, x, y, colour, xorFlag, 0, D);
}

void BeamEditor::clickAt(float x, int button)
{
    // The edit functions take their x from the view, not from an argument, so the snapped position
    // has to be put there before one is called.
    view.MouseBeamX = view.pressSnap(x, state::Settings.BeamSnapSpacing, state::Settings.BeamSnapOn);
    switch (state.EditTab) {
    case TabJoints: EditJointAt(button); break;
    case TabSpans: EditSpanAt(button); break;
    case TabLoads: EditLoadAt(button); break;
    default: break;
    }
}

void BeamEditor::pressAtPixel(float X, float Y, int button)
{
    view.MouseBeamY = view.ScreenToBeamY(Y);
    clickAt(view.ScreenToBeamX(X), button);
}

void BeamEditor::placeAt(float x, int button)
{
    // A typed position must not be pulled to the snap grid. The flag is cleared after the click,
    // which is reached even when the file fails, because command catches the exception.
    view.SnapSuspended = 1;
    clickAt(x, button);
    view.SnapSuspended = 0;
}

// On the loads tab the distance counts from the left face of the selected span: a face at 120 and
// 80 typed give x = 200. On the joints tab it is the clear distance to the new joint from the end
// joint on the right, or with ctrl from the one on the left.
void BeamEditor::typeDistance(float d, bool ctrl)
{
    if (state.EditTab == TabLoads) {
        const int s = state.SelectedSpan;
        if (s < 1 || s > structure::MaxBeamSpans) return;
        float x = 0;
        bool read_ = false;
        command([&] {
            read();
            x = d + beam_.SpanLine(s, 1);
            read_ = true;
        });
        if (read_) placeAt(x);
        return;
    }
    if (state.EditTab != TabJoints) return;
    view.TypedPositionSide = ctrl ? 1 : 2;
    if (!(d > 0)) {
        sink_.message(editor_text::LengthNotPositive, {});
        return;
    }
    bool place = false;
    float x = 0;
    command([&] {
        read();
        int kind = 0, r = 0;
        FindEndJoint(beam_, view.TypedPositionSide, kind, r);
        if (r == 0) return;
        // Half of both support widths is added because d is measured between faces: an end joint
        // at 500 with width 40, a new support 30 wide and d = 300 put the new axis at 835.
        const float own = state.JointKind != structure::JointFree ? state.SupportWidthInput / 2 : 0;
        const float end = (kind == structure::JointSupport || kind == structure::JointSpring)
                              ? beam_.SupportWidth(r) / 2
                              : 0;
        if (!ctrl) {
            x = X(beam_, r) + d + own + end;
        } else {
            x = X(beam_, r) - d - own - end;
            // If x came out at 60, the structure moves right by 40 and is stored, so the typed
            // distance still holds when the new joint goes to 100.
            if (x < 100) {
                // Room on the left: the whole structure moves right so the new joint lands at 100.
                if (beams::MoveStructure(beam_, 100 - x, view.WorldLength) == 2) {
                    sink_.message(editor_text::NoRoomOnTheLeft, {});
                    return;
                }
                store();
                RedrawStructure(5);
                x = 100;
            }
        }
        place = true;
    });
    // Runs after command has ended, since the click opens a command of its own. It goes the way of
    // a mouse click, so EditMode decides what happens at x.
    if (place) placeAt(x);
}

int BeamEditor::nearestJoint(float x) const
{
    const int n = Joints(beam_);
    int best = 0;
    double bestD = 0;
    for (int i = 1; i <= n; ++i) {
        // Distances are compared in whole units: 10.4 and 9.8 both give 10, and of equal distances
        // the lower joint number wins. Without joints the result is 0.
        const double d = platform::RoundHalfEven(std::fabs(static_cast<double>(x) - X(beam_, i)));
        if (best == 0 || d < bestD) {
            best = i;
            bestD = d;
        }
    }
    return best;
}

// Of two concentrated loads of a span, the one nearer x: both measured from the axis of the span's left joint
// (the load positions are measured from there). A tie gives slot 1.
int BeamEditor::nearerPointLoad(int s, float x) const
{
    const double base = static_cast<double>(x) - X(beam_, s);
    const double d1 = platform::RoundHalfEven(std::fabs(base - beam_.SpanLoadPositions(s, 1)));
    const double d2 = platform::RoundHalfEven(std::fabs(base - beam_.SpanLoadPositions(s, 2)));
    return d2 < d1 ? 2 : 1;
}

// --- joints ---------------------------------------------------------------------------------------------------

void BeamEditor::EditJointAt(int button)
{
    (void)button;
    const float x = view.MouseBeamX;
    if (x < 0 || x > view.WorldLength) return;
    command([&] {
        switch (state.EditMode) {
        case ModeAdd: addJoint(x, axisWorldY()); break;
        case ModeDelete: deleteJoint(x); break;
        case ModeChange: pickJoint(x); break;
        default: break;
        }
    });
    if (picture_) picture_->refresh();
}

// A new joint goes before the first or after the last joint; a position from the first axis to the
// last, both included, gives a beep and no change. A free joint 1 bars adding to its left. A free
// last joint bars adding to its right, unless it is the only joint and the new one is not free.
void BeamEditor::addJoint(float x, float y0)
{
    read();
    int n = Joints(beam_);
    const int kind = state.JointKind;
    const bool support = kind == structure::JointSupport || kind == structure::JointSpring;
    if (kind == structure::JointSupport && state.SupportOption == structure::FixityHinged &&
        !(state.SupportWidthInput > 0)) {
        sink_.message(editor_text::HingedSupportNeedsWidth, {});
        return;
    }
    if (n >= structure::MaxBeamJoints) return;
    int at = 0;   // the new joint's number
    if (n == 0) {
        at = 1;
    } else if (x < X(beam_, 1)) {
        if (beam_.JointKind(1) == structure::JointFree) {
            sink_.message(editor_text::NoJointLeftOfFreeEnd, {});
            return;
        }
        // Called before the count is raised, because it reads the number of existing joints from
        // the record.
        if (beams::InsertJointAtStart(beam_) == 2) return;
        at = 1;
    } else if (x <= X(beam_, n)) {
        sink_.beep();
        return;
    } else {
        const int last = beam_.JointKind(n);
        if (last == structure::JointFree && kind == structure::JointFree) {
            sink_.beep();
            return;
        }
        if (last == structure::JointSupport || last == structure::JointSpring || n == 1) {
            at = n + 1;
        } else {
            sink_.message(editor_text::NoJointBeyondFreeEnd, {});
            return;
        }
    }
    n += 1;
    beam_.JointCount = static_cast<int16_t>(n);
    beam_.JointCoords(at, 1) = x;
    beam_.JointCoords(at, 2) = y0;
    beam_.JointKind(at) = static_cast<int16_t>(kind);
    if (support) {
        beam_.SupportWidth(at) = state.SupportWidthInput;
        beam_.SupportFixity(at) = static_cast<int16_t>(state.SupportOption);
        // A blank name becomes "C-" and the joint's number, padded to ten: joint 3 gets "C-3" and
        // seven blanks.
        if (platform::Trim(state.JointNameText).empty()) {
            std::string name = "C-" + std::to_string(at);
            name.resize(10, ' ');
            beam_.JointName(at) = name;
        } else {
            beam_.JointName(at) = state.JointNameText;
        }
    }
    beam_.Flag = "1";
    // A changed structure no longer fits its results; with 0 here the design step refuses the beam
    // until it is analysed again.
    beam_.Analysed = 0;
    store();
    drawSymbol(1, {}, x, y0, PaletteColor(9), 0, 0);
    if (support) {
        // A fixed support as joint 1 shows its hatch to the left, at any later end to the right.
        int symbol = 22;
        // The symbols are 22 for a spring, 2 for a hinged support, and 222 or 2222 for a fixed
        // one. deleteJoint uses the same numbers to erase, so the two places must agree.
        if (kind == structure::JointSupport)
            symbol = state.SupportOption == structure::FixityFixed ? (at == 1 ? 222 : 2222) : 2;
        drawSymbol(symbol, platform::NumText(state.SupportWidthInput), X(beam_, at), beam_.JointCoords(at, 2),
                   PaletteColor(0), 0, at);
    }
}

void BeamEditor::deleteJoint(float x)
{
    read();
    const int n = Joints(beam_);
    if (n == 0) return;
    if (state.AllJoints) {
        bool removed = false;
        // Goes from the last joint and stops at the first span that has a length, so that a
        // defined span keeps both its joints. Of five joints with only span 2 defined, 5 and 4 go
        // and 1 to 3 stay.
        for (int o = n; o >= 1; --o) {
            if (o > 1 && beam_.SpanLength(o - 1) > 0) break;
            beam_.clearJoint(o);
            beam_.JointCount = static_cast<int16_t>(beam_.JointCount - 1);
            removed = true;
        }
        if (removed) beam_.Analysed = 0;
        store();
        RedrawStructure(5);
        return;
    }
    if (n == 1) {
        if (state.JointKind != beam_.JointKind(1)) return;
        // Kept aside because store reads the record back without the joint, and the last erasing
        // call after it still needs the position.
        const float x1 = beam_.JointCoords(1, 1), y1 = beam_.JointCoords(1, 2);
        const int kind = beam_.JointKind(1);
        const int fixity = beam_.SupportFixity(1);
        const std::string width = platform::NumText(beam_.SupportWidth(1));
        // The symbols drawn once more in the erase colour.
        const platform::Color erase = PaletteColor(15);
        if (kind == structure::JointSupport && fixity == structure::FixityFixed) {
            drawSymbol(222, width, x1, y1, erase, 1, 1);
            drawSymbol(2222, width, x1, y1, erase, 1, 1);
        } else if (kind == structure::JointSupport) {
            drawSymbol(2, width, x1, y1, erase, 1, 1);
        } else if (kind == structure::JointSpring) {
            drawSymbol(22, width, x1, y1, erase, 1, 1);
        }
        beam_.clearJoint(1);
        beam_.JointCount = 0;   // the only joint gone: none left, never fewer
        beam_.Analysed = 0;
        store();
        drawSymbol(1, {}, x1, y1, erase, 1, 0);
        return;
    }
    const int j = nearestJoint(x);
    // Only a joint of the kind chosen in the window is deleted, and only at an end whose span has
    // no length; in other cases nothing happens and no message is given.
    if (state.JointKind != beam_.JointKind(j)) return;
    if (j == 1) {
        if (beam_.SpanLength(1) != 0) return;
        if (beams::RemoveFirstJoint(beam_) == 2) return;
    } else if (j == n) {
        if (beam_.SpanLength(n - 1) != 0) return;
        beam_.clearJoint(n);
    } else {
        return;
    }
    beam_.JointCount = static_cast<int16_t>(n - 1);
    beam_.Analysed = 0;
    store();
    RedrawStructure(5);
}

void BeamEditor::pickJoint(float x)
{
    // Cleared first, so a click that picks nothing (no joints, or a free joint) leaves no old
    // choice for changeJoint to act on.
    state.SelectedJoint = 0;
    read();
    if (Joints(beam_) == 0) return;
    sink_.pointerTo(EditorSink::Box::JointName);
    const int j = nearestJoint(x);
    if (beam_.JointKind(j) == structure::JointFree) return;
    state.SelectedJoint = j;
    state.SupportWidthInput = beam_.SupportWidth(j);
    state.SupportOption = beam_.SupportFixity(j) == structure::FixityFixed ? structure::FixityFixed
                                                                          : structure::FixityHinged;
    state.setJointName(beam_.JointName(j));
    sink_.boxesChanged();
}

void BeamEditor::checkAllJoints()
{
    state.AllJoints = true;
    if (state.EditMode != ModeDelete) return;
    command([&] { read(); });
    if (Joints(beam_) >= 2) view.MouseBeamX = (X(beam_, 1) + X(beam_, 2)) / 2;
    else if (Joints(beam_) == 1) view.MouseBeamX = X(beam_, 1);
    // Ticking the box in delete mode acts as a click would. With AllJoints set, deleteJoint does
    // not use x, which here only has to pass the range test of EditJointAt.
    EditJointAt(0);
}

// --- spans ----------------------------------------------------------------------------------------------------

void BeamEditor::EditSpanAt(int button)
{
    (void)button;
    const float x = view.MouseBeamX;
    command([&] {
        const float y0 = axisWorldY();
        read();
        const int n = Joints(beam_);
        if (n < 2) return;
        if (!(X(beam_, 1) < x && x < X(beam_, n))) return;
        const int s = FindSpanAt(beam_, x);
        if (s == 0) return;
        state.SelectedSpan = 0;
        switch (state.EditMode) {
        case ModeAdd: defineSpans(s, y0); break;
        case ModeDelete: deleteSpans(s); break;
        case ModeChange: pickSpan(s); break;
        default: break;
        }
    });
    if (picture_) picture_->refresh();
}

namespace {

// The section the boxes of a shape describe: type and the four dimension columns. False (with the message's
// line) when a dimension that must be given is 0 or below.
bool SectionFromBoxes(const EditorState& st, int shape, int16_t& type, float dims[5], int& refusal)
{
    const SectionBoxes& b = st.boxes;
    const bool beam = st.StructureKindCopy == 1;
    // Index 0 is not used, so that 1 to 4 match the columns of SectionDims. Rectangles fill 2 and
    // 4, flanged shapes all four.
    dims[1] = dims[2] = dims[3] = dims[4] = 0;
    switch (shape) {
    case ShapeWideRect:
    case ShapeNarrowRect: {
        const float w = shape == ShapeWideRect ? b.hrctb : b.vrctb;
        const float h = shape == ShapeWideRect ? b.hrcth : b.vrcth;
        if (!(w > 0) || !(h > 0)) {
            refusal = editor_text::RectangleDimensions;
            return false;
        }
        // The type joins shape and structure kind: a wide rectangle is 1 in kind 1 and otherwise
        // 7, a narrow one 4 or 6. ShapeOfType is the way back, so a new number must be entered in
        // both.
        type = static_cast<int16_t>(shape == ShapeWideRect ? (beam ? 1 : 7) : (beam ? 4 : 6));
        dims[2] = w;
        dims[4] = h;
        return true;
    }
    case ShapeTee:
    case ShapeL: {
        const bool tee = shape == ShapeTee;
        const float B = tee ? b.TBBIG : b.LBBIG, w = tee ? b.TBSMAL : b.LBSMAL, H = tee ? b.THBIG : b.LHBIG,
                    h = tee ? b.THSMAL : b.LHSMAL;
        if (!(B > 0) || !(w > 0) || !(H > 0) || !(h > 0)) {
            refusal = editor_text::FlangedDimensions;
            return false;
        }
        type = static_cast<int16_t>(tee ? (beam ? 2 : 5) : 3);
        dims[1] = B;
        dims[2] = w;
        dims[3] = H;
        dims[4] = h;
        return true;
    }
    // Refusal 0 tells the callers to stop without a message.
    default: refusal = 0; return false;
    }
}

int ShapeOfType(int type)
{
    switch (type) {
    case 1:
    case 7: return ShapeWideRect;
    case 2:
    case 5: return ShapeTee;
    case 3: return ShapeL;
    case 4:
    case 6: return ShapeNarrowRect;
    default: return 0;
    }
}

} // namespace

void BeamEditor::defineSpans(int s, float y0)
{
    const int n = Joints(beam_);
    const int first = state.AllSpans ? 1 : s;
    const int last = state.AllSpans ? n - 1 : s;
    std::vector<int> defined;
    for (int t = first; t <= last; ++t) {
        // Spans with a length are passed over, so defining all spans leaves those already defined
        // as they are; changeSpan is the way to alter them.
        if (beam_.SpanLength(t) != 0) continue;
        int16_t type = 0;
        float dims[5];
        int refusal = 0;
        if (!SectionFromBoxes(state, state.SpanShape, type, dims, refusal)) {
            // The boxes are the same for every span of the click, so a refusal comes at the first
            // one, before beam_ was touched.
            if (refusal) sink_.message(refusal, {});
            return;   // nothing of this click is stored
        }
        float xs = 0, xe = 0;
        SpanFaces(beam_, t, xs, xe);
        beam_.SectionType(t) = type;
        for (int k = 1; k <= 4; ++k) beam_.SectionDims(t, k) = dims[k];
        if (state.SpanShape == ShapeWideRect || state.SpanShape == ShapeNarrowRect) {
            beam_.RectOffset(t) = state.boxes.UpD[state.SpanShape == ShapeWideRect ? 0 : 1];
            beam_.RectShape(t) = static_cast<int16_t>(state.SectionImageIndex);
        }
        beam_.SpanLength(t) = X(beam_, t + 1) - X(beam_, t);
        beam_.SpanLine(t, 1) = xs;
        beam_.SpanLine(t, 2) = y0;
        beam_.SpanLine(t, 3) = xe;
        beam_.SpanLine(t, 4) = y0;
        defined.push_back(t);
    }
    beam_.Flag = "1";
    if (!defined.empty()) beam_.Analysed = 0;
    store();
    if (!picture_) return;
    StructurePicture pic(*picture_, view, beam_, state.LoadModeCopy, &labels_);
    for (int t : defined) {
        const float xs = beam_.SpanLine(t, 1), xe = beam_.SpanLine(t, 3);
        std::string text = PictureValueText(xe - xs);
        SymbolData D;
        D(1, 1) = xs;
        D(1, 2) = y0;
        D(2, 1) = xe;
        D(2, 2) = y0;
        const float tx = view.BeamXToScreen(xs + (xe - xs) / 2) - pic.TextWidth(text) / 2;
        pic.DrawBeamSymbol(3, text, tx, y0, PaletteColor(1), 0, 0, D);
        float px = view.BeamXToScreen(xs + beam_.SpanLength(t) / 3);
        pic.DrawSectionLabel(1, t, state.SpanShape, px, 68);
    }
}

void BeamEditor::deleteSpans(int s)
{
    const int n = Joints(beam_);
    if (state.AllSpans) {
        bool cleared = false;
        for (int t = n - 1; t >= 1; --t) {
            // Works from the right and stops at the first span that carries loads. Of four spans
            // with loads on span 2, spans 4 and 3 are cleared and 2 and 1 stay.
            if (SpanHasLoads(beam_, t)) break;
            // Clearing spans that were empty already does not count as a change, so Analysed then
            // keeps its value.
            if (beam_.SpanLength(t) != 0 || beam_.SectionType(t) != 0) cleared = true;
            beam_.clearSpan(t);
        }
        if (cleared) beam_.Analysed = 0;
        store();
        RedrawStructure(5);
        return;
    }
    if (beam_.SpanLength(s) == 0) return;
    if (SpanHasLoads(beam_, s)) {
        sink_.message(editor_text::SpanCarriesLoads, {});
        return;
    }
    beam_.clearSpan(s);
    beam_.Analysed = 0;
    store();
    RedrawStructure(5);
}

void BeamEditor::pickSpan(int s)
{
    sink_.pointerTo(EditorSink::Box::SpanPanel);
    // Chosen before the section is looked at: a span without a section can be selected too, but
    // the boxes then keep their values.
    state.SelectedSpan = s;
    const int type = beam_.SectionType(s);
    if (type == 0) return;
    const int shape = ShapeOfType(type);
    if (shape == 0) return;
    state.SpanShape = shape;
    // The clear span, without half of each support: 400 between axes and two widths of 40 show as
    // 360. changeSpan measures it the same way, so an untouched box means no change.
    state.SpanClearInput = beam_.SpanLength(s) - beam_.SupportWidth(s) / 2 - beam_.SupportWidth(s + 1) / 2;
    SectionBoxes& b = state.boxes;
    const float d1 = beam_.SectionDims(s, 1), d2 = beam_.SectionDims(s, 2), d3 = beam_.SectionDims(s, 3),
                d4 = beam_.SectionDims(s, 4);
    switch (shape) {
    case ShapeTee:
        b.TBBIG = d1;
        b.TBSMAL = d2;
        b.THBIG = d3;
        b.THSMAL = d4;
        break;
    case ShapeL:
        b.LBBIG = d1;
        b.LBSMAL = d2;
        b.LHBIG = d3;
        b.LHSMAL = d4;
        break;
    case ShapeNarrowRect:
        b.vrctb = d2;
        b.vrcth = d4;
        b.UpD[1] = beam_.RectOffset(s);
        state.SectionImageIndex = beam_.RectShape(s);
        break;
    default:
        b.hrctb = d2;
        b.hrcth = d4;
        b.UpD[0] = beam_.RectOffset(s);
        state.SectionImageIndex = beam_.RectShape(s);
        break;
    }
    sink_.boxesChanged();
    sink_.focus(EditorSink::Box::SectionFirstBox);
}

void BeamEditor::checkAllSpans()
{
    state.AllSpans = true;
    if (state.EditMode != ModeAdd && state.EditMode != ModeDelete) return;
    command([&] { read(); });
    if (Joints(beam_) < 2) return;
    view.MouseBeamX = (X(beam_, 1) + X(beam_, 2)) / 2;
    EditSpanAt(0);
}

// --- loads ----------------------------------------------------------------------------------------------------

void BeamEditor::EditLoadAt(int button)
{
    const float x = view.MouseBeamX;
    command([&] {
        read();
        const int n = Joints(beam_);
        if (n < 1) return;
        if (!(X(beam_, 1) <= x && x <= X(beam_, n))) return;
        // One span without a length stops the adding, deleting and picking of loads in all of
        // them.
        for (int s = 1; s <= n - 1; ++s) {
            if (beam_.SpanLength(s) == 0) {
                sink_.message(editor_text::SpanWithoutLength, {});
                return;
            }
        }
        int zone = 0, joint = 0, s = 0;
        LoadZoneAtX(beam_, x, zone, joint, s);
        if (s == 0) return;
        if (zone == 1 && state.LoadKind != KindTriangle) return;
        if (state.EditMode == ModeChange) {
            pickLoad(s, x);
            return;
        }
        // Button 2 just selects the span. A distance typed next is then measured from that span's
        // left face by typeDistance, which places the load.
        if (button == 2 && state.EditMode == ModeAdd &&
            (state.LoadKind == KindPoint || state.LoadKind == KindTriangle)) {
            state.SelectedSpan = s;
            return;
        }
        if (state.EditMode == ModeAdd) addLoad(s, x);
        else if (state.EditMode == ModeDelete) deleteLoad(s, x);
        else return;
        RedrawStructure(5);
    });
    if (picture_) picture_->refresh();
}

void BeamEditor::setLoadValues(int span, int slot, float scale)
{
    if (state.LoadModeCopy <= 1) {
        beam_.SpanLoads(span, slot, LoadTotal) = state.LoadValue[0] * scale;
    } else {
        beam_.SpanLoads(span, slot, LoadLive) = state.LoadValue[0] * scale;
        beam_.SpanLoads(span, slot, LoadDead) = state.LoadValue[1] * scale;
    }
}

void BeamEditor::addLoad(int s, float x)
{
    const int n = Joints(beam_);
    if (state.LoadModeCopy <= 1 && state.LoadValue[0] == 0) {
        sink_.message(editor_text::LoadValueMissing, {});
        return;
    }
    bool changed = false;
    std::string skipped;
    switch (state.LoadKind) {
    case KindPoint: {
        const int count = PointLoadCount(beam_, s);
        if (count >= 2) {
            sink_.message(editor_text::TwoPointLoadsAlready, {});
            return;
        }
        const int slot = count + 1;
        beam_.SpanLoadKinds(s, slot) = structure::LoadPoint;
        setLoadValues(s, slot, 1000);
        // Measured from the axis of the span's left joint, not from the support face that typed
        // distances start at.
        beam_.SpanLoadPositions(s, slot) = x - X(beam_, s);
        changed = true;
        break;
    }
    case KindUniform:
    case KindTriangle: {
        const bool uniform = state.LoadKind == KindUniform;
        const int slot = uniform ? 3 : 4;
        const int16_t code = uniform ? structure::LoadUniform : structure::LoadTriangle;
        const int first = state.AllLoads ? 1 : s;
        const int last = state.AllLoads ? n - 1 : s;
        float before = 0;   // span lengths left of span j
        for (int j = 1; j < first; ++j) before += beam_.SpanLength(j);
        for (int j = first; j <= last; ++j) {
            const float lengthsLeft = before;
            // Added before the checks below, so that a span passed over still counts in the
            // lengths to the left of the next.
            before += beam_.SpanLength(j);
            if (beam_.SpanLoadKinds(j, slot) == code) continue;
            float position = x - X(beam_, j);
            if (!uniform && state.AllLoads) {
                // Gives each span the apex at the same distance from its left axis. With axis 1 at
                // 100, a click at 250 lies 150 in; for span 2 at 500, after 400 of length, 250 +
                // 400 - 500 is 150 again.
                position = x + lengthsLeft - X(beam_, j);
                // An apex beyond a span's ends would make a load the analysis cannot take: not stored there.
                if (position < 0 || position > beam_.SpanLength(j)) {
                    skipped += (skipped.empty() ? "" : ", ") + std::to_string(j);
                    continue;
                }
            }
            beam_.SpanLoadKinds(j, slot) = code;
            setLoadValues(j, slot, 10);
            beam_.SpanLoadPositions(j, slot) = position;
            changed = true;
        }
        break;
    }
    default: return;
    }
    beam_.Flag = "1";
    if (changed) beam_.Analysed = 0;
    store();
    // Told after storing: the spans named keep what they had, the others have their load.
    if (!skipped.empty()) sink_.message(editor_text::PositionOutsideSpans, skipped);
}

void BeamEditor::deleteLoad(int s, float x)
{
    const int n = Joints(beam_);
    // With all loads ticked the chosen load kind does not count: every slot of every span is
    // emptied.
    if (state.AllLoads) {
        bool changed = false;
        for (int j = 1; j <= n - 1; ++j)
            for (int m = 1; m <= 4; ++m) {
                if (beam_.SpanLoadKinds(j, m) != 0) changed = true;
                ClearLoadSlot(beam_, j, m);
            }
        beam_.Flag = "1";
        if (changed) beam_.Analysed = 0;
        store();
        return;
    }
    switch (state.LoadKind) {
    case KindPoint: {
        const int count = PointLoadCount(beam_, s);
        if (count == 0) {
            sink_.message(editor_text::NoPointLoad, {});
            return;
        }
        const int slot = count == 1 ? 1 : nearerPointLoad(s, x);
        ClearLoadSlot(beam_, s, slot);
        // Slot 2 moves down into the gap. Left in slot 2, the load would count as one, be looked
        // for in slot 1, and be overwritten by the next one added.
        if (slot == 1 && count == 2) {
            beam_.SpanLoadKinds(s, 1) = beam_.SpanLoadKinds(s, 2);
            beam_.SpanLoadPositions(s, 1) = beam_.SpanLoadPositions(s, 2);
            for (int c = 1; c <= 3; ++c) beam_.SpanLoads(s, 1, c) = beam_.SpanLoads(s, 2, c);
            ClearLoadSlot(beam_, s, 2);
        }
        break;
    }
    case KindUniform:
        if (beam_.SpanLoadKinds(s, 3) == 0) {
            sink_.message(editor_text::NoUniformLoad, {});
            return;
        }
        ClearLoadSlot(beam_, s, 3);
        break;
    case KindTriangle:
        if (beam_.SpanLoadKinds(s, 4) == 0) {
            sink_.message(editor_text::NoTriangularLoad, {});
            return;
        }
        ClearLoadSlot(beam_, s, 4);
        break;
    default: return;
    }
    beam_.Flag = "1";
    beam_.Analysed = 0;
    store();
}

void BeamEditor::pickLoad(int s, float x)
{
    sink_.pointerTo(EditorSink::Box::LoadValue);
    state.SelectedSpan = s;
    state.SelectedLoadSlot = 0;
    int slot = 0;
    switch (state.LoadKind) {
    case KindPoint: {
        const int count = PointLoadCount(beam_, s);
        if (count == 0) return;
        slot = count == 1 ? 1 : nearerPointLoad(s, x);
        break;
    }
    case KindUniform:
        // Set even when the span has no such load; changeLoad tests the slot's kind itself and
        // then writes nothing.
        state.SelectedLoadSlot = 3;
        if (beam_.SpanLoadKinds(s, 3) == 0) return;
        slot = 3;
        break;
    case KindTriangle:
        state.SelectedLoadSlot = 4;
        if (beam_.SpanLoadKinds(s, 4) == 0) return;
        slot = 4;
        break;
    default: return;
    }
    state.SelectedLoadSlot = slot;
    // Undoes the scale used by setLoadValues; the two must stay the same, otherwise picking and
    // changing a load would alter its value.
    const float scale = slot <= 2 ? 1000.0f : 10.0f;
    if (state.LoadModeCopy <= 1) {
        state.LoadValue[0] = beam_.SpanLoads(s, slot, LoadTotal) / scale;
    } else {
        state.LoadValue[0] = beam_.SpanLoads(s, slot, LoadLive) / scale;
        state.LoadValue[1] = beam_.SpanLoads(s, slot, LoadDead) / scale;
    }
    // Stored from the joint axis, shown from the support face: 150 with a support of 40 shows as
    // 130. changeLoad adds the half width again.
    if (slot == 4) state.LoadPositionInput = beam_.SpanLoadPositions(s, 4) - beam_.SupportWidth(s) / 2;
    sink_.boxesChanged();
    sink_.focus(EditorSink::Box::LoadValue);
}

void BeamEditor::checkAllLoads()
{
    state.AllLoads = true;
    // Adding to all spans exists for uniform and triangular loads; a concentrated load needs its
    // own click. Deletion acts at once for every kind.
    const bool act = (state.EditMode == ModeAdd &&
                      (state.LoadKind == KindUniform || state.LoadKind == KindTriangle)) ||
                     state.EditMode == ModeDelete;
    if (!act) return;
    command([&] { read(); });
    if (Joints(beam_) < 2) return;
    view.MouseBeamX = (X(beam_, 1) + X(beam_, 2)) / 2;
    EditLoadAt(0);
}

// --- structure commands ---------------------------------------------------------------------------------------

int BeamEditor::MoveStructure(float dx)
{
    // 2 is the start value, so a read that fails is reported to the caller as a refusal.
    int status = 2;
    command([&] {
        read();
        status = beams::MoveStructure(beam_, dx, view.WorldLength);
        if (status != 2) store();
    });
    return status;
}

void BeamEditor::moveBy(float dx)
{
    MoveStructure(dx);
    sink_.beep();
    RedrawStructure(5);
}

int BeamEditor::InsertJointAtStart()
{
    int status = 2;
    command([&] {
        read();
        status = beams::InsertJointAtStart(beam_);
        if (status != 2) store();
    });
    return status;
}

int BeamEditor::RemoveFirstJoint()
{
    int status = 2;
    command([&] {
        read();
        status = beams::RemoveFirstJoint(beam_);
        if (status != 2) store();
    });
    return status;
}

void BeamEditor::RecalcSpanGeometry()
{
    command([&] {
        read();
        beams::RecalcSpanGeometry(beam_);
        store();
    });
}

// --- change buttons -------------------------------------------------------------------------------------------

void BeamEditor::changeJoint()
{
    if (state.JointKind == structure::JointFree) {
        sink_.message(editor_text::JointCannotBeFree, {});
        return;
    }
    command([&] {
        read();
        const int n = Joints(beam_);
        std::vector<int> joints;
        if (state.AllJoints) {
            for (int j = 1; j <= n; ++j) joints.push_back(j);
        } else {
            // Tested against the record as just read, because joints may have been deleted since
            // the pick.
            if (state.SelectedJoint < 1 || state.SelectedJoint > n) {
                sink_.message(editor_text::ChooseJointFirst, {});
                return;
            }
            joints.push_back(state.SelectedJoint);
        }
        const BeamRecord before = beam_;
        for (int k : joints) {
            // A fixed support is accepted only at the two ends.
            if (state.SupportOption != structure::FixityHinged && k != 1 && k != n) continue;
            // A wider support pushes its own axis by half the change and every later joint by the whole, so its
            // left face stays and every clear span keeps its length.
            const float change = state.SupportWidthInput - beam_.SupportWidth(k);
            beam_.SupportWidth(k) = state.SupportWidthInput;
            // Over all joints only the width is taken from the boxes; names and fixities belong to
            // single joints and would otherwise all become alike.
            if (!state.AllJoints) {
                beam_.JointName(k) = state.JointNameText;
                beam_.SupportFixity(k) = static_cast<int16_t>(state.SupportOption);
            }
            // With joints at 100 and 500 and widths of 40, widening joint 1 to 60 puts the axes at
            // 110 and 520. The left face stays at 80 and the clear span stays 500 - 140 = 360.
            if (change != 0) {
                beam_.JointCoords(k, 1) += change / 2;
                for (int m = k + 1; m <= n; ++m) beam_.JointCoords(m, 1) += change;
            }
        }
        beams::RecalcSpanGeometry(beam_);
        if (!(beam_ == before)) beam_.Analysed = 0;
        store();
        RedrawStructure(5);
        state.SelectedJoint = 0;
    });
}

void BeamEditor::changeSpan()
{
    command([&] {
        read();
        const int n = Joints(beam_);
        std::vector<int> spans;
        if (state.AllSpans) {
            for (int k = 1; k <= n - 1; ++k) spans.push_back(k);
        } else {
            if (state.SelectedSpan < 1 || state.SelectedSpan > n - 1) {
                sink_.message(editor_text::ChooseSpanFirst, {});
                return;
            }
            spans.push_back(state.SelectedSpan);
        }
        const BeamRecord before = beam_;
        for (int k : spans) {
            // Covers the joint shift of this span too, which is made before its section is known
            // to be accepted.
            const BeamRecord untilNow = beam_;
            if (state.ChangeSpanLength && state.SpanClearInput > 0) {
                // SpanLength is still the old one here, because lengths are renewed by
                // RecalcSpanGeometry after the loop. A clear 360 changed to 400 moves the later
                // joints by 40; the spans behind keep their lengths.
                const float clear = beam_.SpanLength(k) - beam_.SupportWidth(k) / 2 - beam_.SupportWidth(k + 1) / 2;
                const float change = state.SpanClearInput - clear;
                if (change != 0)
                    for (int m = k + 1; m <= n; ++m) beam_.JointCoords(m, 1) += change;
            }
            int16_t type = 0;
            float dims[5];
            int refusal = 0;
            if (!SectionFromBoxes(state, state.SpanShape, type, dims, refusal)) {
                // Nothing of this span is written; the spans before it stay changed.
                beam_ = untilNow;
                if (!(beam_ == before)) {
                    beams::RecalcSpanGeometry(beam_);
                    beam_.Analysed = 0;
                    store();
                }
                if (refusal) sink_.message(refusal, {});
                return;
            }
            beam_.SectionType(k) = type;
            for (int c = 1; c <= 4; ++c) beam_.SectionDims(k, c) = dims[c];
            if (state.SpanShape == ShapeWideRect || state.SpanShape == ShapeNarrowRect) {
                beam_.RectOffset(k) = state.boxes.UpD[state.SpanShape == ShapeWideRect ? 0 : 1];
                beam_.RectShape(k) = static_cast<int16_t>(state.SectionImageIndex);
            }
        }
        beams::RecalcSpanGeometry(beam_);
        if (!(beam_ == before)) beam_.Analysed = 0;
        store();
        RedrawStructure(5);
        state.SelectedSpan = 0;
    });
}

void BeamEditor::changeLoad()
{
    if (state.LoadModeCopy <= 1 && state.LoadValue[0] == 0) return;   // a one-case load cannot become 0
    command([&] {
        read();
        const int n = Joints(beam_);
        std::string skipped;
        // Writes the typed values into a slot of span s; a triangle also takes the typed apex, unless the apex
        // lies beyond the span's ends (that span is left as it was).
        auto put = [&](int s, int slot) {
            if (slot == 4) {
                const float apex = state.LoadPositionInput + beam_.SupportWidth(s) / 2;
                if (apex < 0 || apex > beam_.SpanLength(s)) {
                    skipped += (skipped.empty() ? "" : ", ") + std::to_string(s);
                    return;
                }
                beam_.SpanLoadPositions(s, 4) = apex;
            }
            setLoadValues(s, slot, slot <= 2 ? 1000.0f : 10.0f);
        };
        const BeamRecord before = beam_;
        if (!state.AllLoads) {
            const int s = state.SelectedSpan, slot = state.SelectedLoadSlot;
            if (s < 1 || s > n - 1 || slot < 1 || slot > 4) {
                sink_.message(editor_text::ChooseSpanAndLoad, {});
                return;
            }
            if (slot <= 2 || beam_.SpanLoadKinds(s, slot) != 0) put(s, slot);
        } else {
            for (int s = 1; s <= n - 1; ++s) {
                if (state.LoadKind == KindPoint) {
                    for (int slot : {1, 2})
                        if (beam_.SpanLoadKinds(s, slot) != 0) put(s, slot);
                } else {
                    // Any kind other than a point or uniform load is taken as the triangle, slot
                    // 4.
                    const int slot = state.LoadKind == KindUniform ? 3 : 4;
                    if (beam_.SpanLoadKinds(s, slot) != 0) put(s, slot);
                }
            }
        }
        // Spans that were skipped and values typed unchanged leave the record equal, and then
        // Analysed keeps its value.
        if (!(beam_ == before)) {
            beam_.Flag = "1";
            beam_.Analysed = 0;
        }
        store();
        RedrawStructure(5);
        if (!skipped.empty()) sink_.message(editor_text::PositionOutsideSpans, skipped);
    });
}

} // namespace beams
