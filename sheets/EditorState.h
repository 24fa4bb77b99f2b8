#pragma once
// Program-wide state of the drawing sheet editor (window Graphics): the recorded menu choice, the command and
// stop protocol, the editor settings, and the editor's own drawing scale. The view window, the stop request and
// the refresh request live with the drawing kernel (drawing/DrawingGlobals.h).
#include "drawing/FontSlots.h"
#include "platform/Files.h"

#include <array>
#include <cstdint>
#include <string>

namespace sheets {

// The recorded menu choice: MenuGroup -1 Select, 1 Sheet, 2 Util, 3 General, 4 Locate, 5 Draw, 6 plot.
inline int16_t MenuGroup = 0;
inline int16_t MenuItem = 0;
inline int16_t MenuSubItem = 0;
// 1 while a General or Locate command runs.
inline int16_t CommandActive = 0;
// 1 while the editor window is loaded.
inline int16_t GraphicsLoaded = 0;
// 1 while a full redraw of the sheet runs (the stop button and a close then stop it).
inline int16_t DrawingInProgress = 0;

// The files a running command keeps open; closed before every dispatch and when a command ends.
inline rt::OpenFileFlags GraphicsOpenFiles;

// Editor settings (PROJSET.DAT, Snap.DAT, the toolbar).
inline int16_t InputMode = 2;        // 1..8
inline int16_t SnapOn = 0;
inline int16_t ToggleS59 = 0;
inline int16_t PickKind = 1;         // 1 free point, 2 nearest point, 3 nearest point on a line
// The font slots and text sizes live with the drawing kernel, which the detail drawings read them from.
using drw::CurrentFontSlot;
using drw::DefaultFontSlot;
using drw::GeneralTextSizes;
inline std::array<float, 2> SnapSpacing{200, 200};
inline float SnapAngle = 0;
inline std::array<double, 5> DigitizerCoefficients{};   // 1..4

// The sheet editor's drawing scale, kept apart from the bar drawings' scale (at least 1), and its copy taken
// when the editor starts, which multiplies character sizes of texts, notes and symbol images on screen.
inline float EditorDrawingScale = 1.0f;
inline float SheetTextScale = 1.0f;

// Pens of the editor's screen: the back colour, the cursor and rubber band.
inline int32_t CursorPen = 7;

// Unit factors: world units to shown units (coordinates) and world area to shown area.
inline float CoordinateUnitFactor = 1.0f;
inline float AreaUnitFactor = 1.0f;
// The plot simulation's zoom divides shown values by its scale while it runs.
inline int16_t PlotSimulationActive = 0;
inline float PlotSimulationScale = 0.0f;

// The world point from which typed lengths and angles are measured, and the last length and angle shown.
inline float LastPointX = 0, LastPointY = 0;
inline double CurrentAngle = 0, CurrentLength = 0;

// Distance in twips by which an arrow key moves the pointer (100, or 1000 after Insert).
inline int KeyStep = 100;

// Sets CoordinateUnitFactor and AreaUnitFactor for the unit system (1 metric, 2 feet).
void SetUnitFactors(int16_t unitSystem, float lengthUnitFactor);

} // namespace sheets
