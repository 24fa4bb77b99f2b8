#pragma once
// The sheet editor's engine under test: the drawing fixture's 100 x 50 cm view on a 1000 x 500 pixel picture
// (15 twips a pixel, so 1 cm is 150 twips), the editor's state put back after each test, a view that keeps
// what the point input drew, and a scripted waiter installed for the test.
#include "drawing_test_support.h"
#include "support/TestHost.h"

#include "sheets/records/SheetFiles.h"
#include "sheets/redraw/SheetRedraw.h"
#include "sheets/CommandLoop.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/PointInput.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"

#include <map>
#include <tuple>

// Keeps the rubber bands drawn (in exclusive-or: a band drawn twice is gone) and the read-outs shown.
struct FakePointView : sheets::PointInputView {
    std::map<std::tuple<int, int, int, int, int>, int> bands;   // band -> times drawn
    std::vector<std::tuple<int, float, float, float, float>> draws;
    std::vector<sheets::Readout> readouts;
    int cursorHidden = 0;
    int lastCursorType = -1;
    void drawBand(int mode, float ax, float ay, float x, float y) override
    {
        draws.emplace_back(mode, ax, ay, x, y);
        auto key = std::make_tuple(mode, int(ax), int(ay), int(x), int(y));
        bands[key] ^= 1;
    }
    void trackCursor(int type, float, float) override { lastCursorType = type; }
    void hideCursor() override { ++cursorHidden; }
    void showReadout(const sheets::Readout& r) override { readouts.push_back(r); }
    // True when every band drawn was drawn again (nothing left on the picture).
    bool bandsErased() const
    {
        for (const auto& [k, v] : bands)
            if (v) return false;
        return true;
    }
};

// Point input a script posts: a click (Enter by key 32) at a world point as the current view shows it, and Escape.
inline sheets::InputEvent ClickAtWorld(float x, float y)
{
    sheets::InputEvent e;
    e.kind = sheets::EvPoint;
    e.pointerX = drawing::WorldToScreenX(x);
    e.pointerY = drawing::WorldToScreenY(y);
    e.keyCode = 32;
    return e;
}
inline sheets::InputEvent EscapeKey()
{
    sheets::InputEvent e;
    e.kind = sheets::EvCancel;
    return e;
}

class SheetsTest : public DrawingTest {
public:
    // The windows of the host: status lines, tool buttons and print label kept by the tests that look at them.
    TestHost host;
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        state::Program.Geometry = basedll::CreateBaseCls();
        state::Project.UnitSystem = 1;
        state::Project.LengthUnitFactor = 1;
        sheets::Editor.snap.on = 0;
        sheets::Editor.snap.spacing = {200, 200};
        sheets::Editor.snap.angle = 0;
        sheets::Editor.snap.pick = sheets::PointPick::FreePoint;
        sheets::Editor.commandActive = 0;
        sheets::Editor.drawingInProgress = 0;
        sheets::Editor.plotSimulation.active = 0;
        sheets::Editor.plotSimulation.scale = 0;
        sheets::Editor.drawingScale = 1;
        sheets::Editor.digitizerCoefficients = {};
        sheets::SetUnitFactors(sheets::Editor.units, 1, 1);
        sheets::Input().queue().clear();
        sheets::Input().setView(&view);
        sheets::Input().setWaiter(&script);
        state::Prompts.Graphics.assign(41, std::string());
    }
    void TearDown() override
    {
        sheets::Input().setView(nullptr);
        sheets::Input().setWaiter(nullptr);
        sheets::Input().queue().clear();
        sheets::EditorCommands() = sheets::CommandRegistry{};
        state::Program.Geometry.reset();
        DrawingTest::TearDown();
    }

    // Screen place (twips) of a world point in the fixture's view.
    static float SX(float x) { return drawing::WorldToScreenX(x); }
    static float SY(float y) { return drawing::WorldToScreenY(y); }

    static sheets::InputEvent Ev(int kind)
    {
        sheets::InputEvent e;
        e.kind = kind;
        return e;
    }
    static sheets::InputEvent Click(float x, float y, int key = 32)
    {
        sheets::InputEvent e = Ev(sheets::EvPoint);
        e.pointerX = SX(x);
        e.pointerY = SY(y);
        e.keyCode = key;
        return e;
    }
    static sheets::InputEvent Move(float x, float y)
    {
        sheets::InputEvent e = Ev(sheets::EvMove);
        e.pointerX = SX(x);
        e.pointerY = SY(y);
        return e;
    }
    static sheets::InputEvent Typed(float x, float y)
    {
        sheets::InputEvent e = Ev(sheets::EvTyped);
        e.typedX = x;
        e.typedY = y;
        return e;
    }
    static sheets::InputEvent Tool(int code)
    {
        sheets::InputEvent e = Ev(sheets::EvTool);
        e.toolCode = code;
        return e;
    }

    // The sheet file of the fixture with its windows in record 1.
    void SaveWindows(float x1, float y1, float x2, float y2)
    {
        drawing::SheetView.window.sheet = {x1, y1, x2, y2};
        drawing::SheetView.window.view = drawing::SheetView.window.sheet;
        std::string path;
        sheets::records::SaveSheetWindow(state::Project.SheetName, path);
        drawing::CalcViewScale();
    }

    FakePointView view;
    sheets::ScriptedWaiter script;
};
