#pragma once
// The sheet editor's session (window Graphics): the recorded menu choice, the command and stop protocol, the
// editor settings, the editor's own drawing scale and its picture, in one struct with one instance,
// sheets::Editor. The view window, the stop request and the refresh request live with the drawing kernel
// (drawing/DrawingGlobals.h), and so do the font slots and general text sizes (drawing::Fonts, drawing/FontSlots.h),
// which the detail drawings read.
#include "drawing/DrawContext.h"
#include "drawing/FontSlots.h"
#include "platform/Files.h"

#include <array>
#include <cstdint>
#include <string>

namespace sheets {

// The editor's menus, numbered as the command table numbers them (sheets::EditorCommands()).
enum class EditorMenu : int16_t {
    None = 0, Select = -1, Sheet = 1, Util = 2, General = 3, Locate = 4, Draw = 5, Plot = 6
};

// How a requested point is taken: where the pointer is, the nearest point, or the nearest point on a line. Tool
// buttons S8, S9 and S10 choose them (the tool code is the value + 7).
enum class PointPick : int16_t { FreePoint = 1, NearestPoint = 2, NearestOnLine = 3 };

// The editor's input mode, as the mode box names it and PROJSET.DAT stores it (line 1, the number). The box maps
// three more entries to 6, 7 and 8, which have no name, and the file may hold any number; each command decides
// what an unnamed mode does, so any value of the underlying type is kept as it is.
enum class InputMode : int16_t { ViewOnly = 1, Draw = 2, Delete = 3, Change = 4, Library = 5 };

// The recorded menu choice; the item is the menu index + 1 (Draw: item 1 and the sub-item), General's sub-item is
// 1, Locate's and plot's the item.
struct MenuChoice {
    EditorMenu group = EditorMenu::None;
    int16_t item = 0;
    int16_t subItem = 0;
};

// The snap grid and the way a requested point is taken (PROJSET.DAT, Snap.DAT, the toolbar).
struct SnapSettings {
    int16_t on = 0;          // the snap toggle, as PROJSET.DAT stores it (1: on)
    int16_t toggleS59 = 0;   // the auxiliary switch, as PROJSET.DAT stores it (1: on)
    PointPick pick = PointPick::FreePoint;
    std::array<float, 2> spacing{200, 200};
    float angle = 0;
};

// World units to shown units (coordinates) and world area to shown area.
struct UnitFactors {
    float coordinate = 1.0f;
    float area = 1.0f;
};

// The plot simulation's zoom divides shown values by its scale while it runs.
struct PlotSimulationState {
    bool active = false;
    float scale = 0.0f;
};

// The world point from which typed lengths and angles are measured, and the last length and angle shown.
struct LastPoint {
    float x = 0, y = 0;
    double angle = 0, length = 0;
};

struct EditorSession {
    MenuChoice menu;
    bool commandActive = false;       // while a General or Locate command runs
    bool loaded = false;              // while the editor window is loaded
    bool drawingInProgress = false;   // while a full redraw of the sheet runs (the stop button and a close stop it)
    // The files a running command keeps open; closed before every dispatch and when a command ends.
    platform::OpenFileFlags openFiles;
    // The input mode; the command loop keeps its own copy, which every command takes.
    InputMode inputMode = InputMode::Draw;
    SnapSettings snap;
    std::array<double, 5> digitizerCoefficients{};   // 1..4, as PROJSET.DAT stores them
    // The editor's drawing scale, kept apart from the bar drawings' scale (at least 1), and its copy taken when
    // the editor starts, which multiplies character sizes of texts, notes and symbol images on screen.
    float drawingScale = 1.0f;
    float sheetTextScale = 1.0f;
    int32_t cursorPen = 7;   // the pen of the cursor and rubber band
    UnitFactors units;
    PlotSimulationState plotSimulation;
    LastPoint lastPoint;
    int keyStep = 100;   // twips by which an arrow key moves the pointer (100, or 1000 after Insert)
    // The editor's picture: set by the editor window when it makes its picture and emptied when the window goes
    // (none while no editor window shows one). The commands and the redraws draw on it through pictureContext().
    drawing::DrawSurface* picture = nullptr;
    // The editor's context on its picture as it stands: listed, recording extents and sized as the editor holds
    // them now (see drawing::EditorPictureContext).
    drawing::DrawContext pictureContext() const { return drawing::EditorPictureContext(picture); }
};
inline EditorSession Editor;

// Sets the unit factors for the unit system (1 metric, 2 feet).
void SetUnitFactors(UnitFactors& units, int16_t unitSystem, float lengthUnitFactor);

} // namespace sheets
