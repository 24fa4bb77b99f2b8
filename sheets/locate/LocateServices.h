#pragma once
// What the Locate commands share: their input state, the frames they measure and the pickers. The detail generators
// (details/) sit below and are called directly (sheets/redraw/DetailCalls.h), each handed the surface it draws on:
// the sheet editor's picture (a drawing::SheetPictureSurface made with sheets::Editor.picture), or a measuring surface
// when the command wants the detail's size. The pickers are windows, reached through the host (shell::Pickers). The
// quantities are the steel-quantities store's own calls (beams/SteelCollectors.h, quantities/SteelQuantities.h) and
// the main rib's bars the detail generators' bar file (details/SectionBarFiles.h), called directly.
#include "drawing/DrawSurface.h"
#include "sheets/redraw/DetailCalls.h"
#include "shell/Host.h"
#include "structure/ElementLists.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sheets::locate {

// The Locate commands' own input state (element 1 beam elevation, 2 beam section, 3 column section, 4 footing
// section, 5 main-rib section): 1 while an outline is dragged, 2 while an item is picked. Kept for the run of
// the program and carried to the point input.
inline std::array<int16_t, 6> LocateInputState{};

// Tells that the marks of elements whose items left a sheet could not be written: they are mended when the
// project is opened next (RepairPlacedMarks).
void TellMarksNotFollowed();

// The frames Locate places details with, and that a detail on a sheet must stay inside. Each draws the detail
// on a measuring surface at the call's point (an elevation's placing point is ElevationDrop above it; a point
// at or below 0, which a drawing would move, is taken away from the origin instead) and gives the outline round
// all it drew (every line, tick and ring, and each text whole, as its strokes lie), relative to the placing
// point, which stays point 1 of at most five: from that point, or FrameMargin past the drawing where the drawing
// reaches left of or above it, to FrameMargin past the drawing's right and bottom. The caller says why the detail is
// drawn (the purpose of the measuring context; measuring stores nothing). A call comes back as its generator leaves
// it (defaults applied), its point the caller's, and a section's height and width (a main rib's p1 and p2) the
// frame's. Empty, the call's sizes as the generator reported them, when the generator is missing, draws nothing or
// measures nothing.
constexpr float FrameMargin = 0.5f;
std::vector<drawing::PointW> MeasuredElevationOutline(const redraw::ElevationCall& call,
                                                  drawing::DetailPurpose purpose = drawing::DetailPurpose::None);
std::vector<drawing::PointW> MeasuredSectionOutline(redraw::SectionGenerator generator, redraw::SectionCall& call,
                                                drawing::DetailPurpose purpose = drawing::DetailPurpose::None);
std::vector<drawing::PointW> MeasuredMainRibOutline(redraw::MainRibCall& call,
                                                drawing::DetailPurpose purpose = drawing::DetailPurpose::None);
// Where a detail is measured: at its call's point, or, where a drawing would move a point at or below 0 (so that
// the box would not lie round it), away from the origin.
std::pair<float, float> MeasuringPoint(float x, float y);

// The pickers are windows, reached through the host (shell::Pickers::pickBeam, pickColumnGroup, pickFootingGroup).
using BeamPick = shell::BeamPick;
using GroupPick = shell::GroupPick;

} // namespace sheets::locate
