#pragma once
// What the Locate commands share: their input state, the frames they measure and the pickers. The detail drawings
// (details/) sit below and are reached through the table of located kinds (details/LocatedItems.h), the same the
// sheet's redraw and the plot go through, each handed the surface it draws on: the sheet editor's picture (a
// drawing::SheetPictureSurface made with sheets::Editor.picture), or a measuring surface when the command wants the
// detail's size. The pickers are windows, reached through the host (shell::Pickers). The quantities are the
// steel-quantities store's own calls (beams/SteelCollectors.h, quantities/SteelQuantities.h) and the main rib's bars
// the detail drawings' bar file (details/SectionBarFiles.h), called directly.
#include "details/LocatedItems.h"
#include "drawing/DrawSurface.h"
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
// A file as it was: written back whole when it differs (removed when it was not there). False when that could not
// be done.
bool PutFileBack(const std::string& path, bool existed, const std::string& bytes);

// The frames Locate places details with, and that a detail on a sheet must stay inside. Each draws the detail
// on a measuring surface at the call's point (an elevation's placing point is details::ElevationOffsetY above it;
// a point at or below 0, which a drawing would move, is taken away from the origin instead) and gives the outline
// round all it drew (every line, tick and ring, and each text whole, as its strokes lie), relative to the placing
// point, which stays point 1 of at most five: from that point, or FrameMargin past the drawing where the drawing
// reaches left of or above it, to FrameMargin past the drawing's right and bottom. The caller says why the detail
// is drawn (the purpose of the measuring context; measuring stores nothing). A call comes back as its drawing
// leaves it (defaults applied), its point the caller's, and a section's or a main rib's height and width the
// frame's. Empty, the call's sizes as the drawing reported them, when the drawing draws nothing or measures
// nothing. A section is any of the section kinds (11, 16, 17); every detail, the elevation and the main rib too, is
// drawn by its kind's entry of the table (details/LocatedItems.h).
constexpr float FrameMargin = 0.5f;
std::vector<drawing::PointW> MeasuredElevationOutline(const details::ElevationCall& call,
                                                  drawing::DetailPurpose purpose = drawing::DetailPurpose::None);
std::vector<drawing::PointW> MeasuredSectionOutline(details::LocatedCall& call,
                                                drawing::DetailPurpose purpose = drawing::DetailPurpose::None);
std::vector<drawing::PointW> MeasuredMainRibOutline(details::MainRibCall& call,
                                                drawing::DetailPurpose purpose = drawing::DetailPurpose::None);
// Where a detail is measured: at its call's point, or, where a drawing would move a point at or below 0 (so that
// the box would not lie round it), away from the origin.
std::pair<float, float> MeasuringPoint(float x, float y);

// The pickers are windows, reached through the host (shell::Pickers::pickBeam, pickColumnGroup, pickFootingGroup).
using BeamPick = shell::BeamPick;
using GroupPick = shell::GroupPick;

} // namespace sheets::locate
