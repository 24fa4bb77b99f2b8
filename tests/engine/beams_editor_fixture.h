/*
 * Turns short test calls into editor state plus a click, then lets the test compare the stored
 * record and the sink's log. A test calls open first, since it stores the record and creates the
 * editor that the other click helpers dereference. Those helpers leave their tab, mode and inputs
 * set, so a later direct click acts under the last ones chosen.
 */
#pragma once
// The beam editor on a beam stored in a temporary project, driven by clicks, with a recording sink.
#include "beams/BeamEditor.h"
#include "beams_fixture.h"
#include "platform/Files.h"
#include "state/Settings.h"
#include "structure/SlabRecord.h"

#include <memory>

namespace beamtest {

class EditorProject : public BeamProject {
protected:
    void SetUp() override
    {
        BeamProject::SetUp();
        state::Settings.BeamSnapOn = 0;   // clicks land on whole centimetres
        // Matters once a test sets BeamSnapOn to -1: a click at 112 then lands on 100.
        state::Settings.BeamSnapSpacing = 50;
    }

    // An empty beam record as the structure manager creates it.
    static BeamRecord Blank(int kind = 1, int loadMode = 1)
    {
        BeamRecord r;
        r.Flag = "1";
        r.Name = "B1";
        r.Kind = static_cast<int16_t>(kind);
        r.LoadMode = static_cast<int16_t>(loadMode);
        r.ConcreteStrength = 250;
        r.SteelStrength(1) = 3600;
        r.SteelStrength(2) = 2400;
        r.Settings = structure::BeamFactoryDefaults(1);
        // Must follow the line above, which replaces the whole Settings block.
        r.Settings.EndSupportMomentFactor = 0;
        return r;
    }

    void open(const BeamRecord& r)
    {
        store(r);
        ed = std::make_unique<beams::BeamEditor>(fileNo, 1, sink);
        ASSERT_TRUE(ed->start("S1"));
        // The sink outlives each editor, so this drops entries from an earlier open as well as
        // from start.
        sink.log.clear();
    }

    std::vector<uint8_t> bytes() const { return storedBytes().bytes(); }

    void mode(int tab, int editMode)
    {
        ed->state.EditTab = tab;
        ed->state.EditMode = editMode;
    }
    void addJoint(float x, int kind = 2, float width = 30, int fixity = 2)
    {
        mode(beams::TabJoints, beams::ModeAdd);
        ed->state.JointKind = kind;
        ed->state.SupportWidthInput = width;
        ed->state.SupportOption = fixity;
        ed->clickAt(x);
    }
    void deleteJoint(float x, int kind = 2)
    {
        mode(beams::TabJoints, beams::ModeDelete);
        ed->state.JointKind = kind;
        ed->clickAt(x);
    }
    // A wide rectangle b x h on the span under x.
    void defineSpan(float x, float b = 25, float h = 60)
    {
        mode(beams::TabSpans, beams::ModeAdd);
        ed->state.SpanShape = beams::ShapeWideRect;
        ed->state.boxes.hrctb = b;
        ed->state.boxes.hrcth = h;
        ed->clickAt(x);
    }
    // Button 2 selects the span for a typed position and stores no load.
    void addLoad(float x, int kind, float value, float dead = 0, int button = 1)
    {
        mode(beams::TabLoads, beams::ModeAdd);
        ed->state.LoadKind = kind;
        ed->state.LoadValue[0] = value;
        ed->state.LoadValue[1] = dead;
        ed->clickAt(x, button);
    }

    // Writes CIELS.DAT with one slab.
    void writeSlab(const structure::SlabRecord& s)
    {
        const int n = platform::FreeFile();
        platform::OpenRandom(n, folder.file("CIELS.DAT"), structure::SlabRecord::Length);
        platform::PutRecord(n, 1, s.toRecord());
        platform::Close(n);
    }

    // Declared before ed, so it is destroyed after the editor that reports to it.
    beams::RecordingEditorSink sink;
    std::unique_ptr<beams::BeamEditor> ed;
};

} // namespace beamtest
