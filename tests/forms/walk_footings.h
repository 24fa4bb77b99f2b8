#pragma once
// The engineer's road through the footing groups: from the main window's Foundation menu, "Foundation
// Groups/Design": a new isolated group F1 with its own 40 x 40 column, its settings opened (they take the
// defaults), its main data (Pu 150 t, DF 150 cm) saved, designed, its results shown, its steel quantities saved,
// and the window closed.
#include <QString>

namespace app::forms {
class MdiQEZ;
}

// Needs an open project whose current slab is set, and no footing group yet. Message boxes are answered by the
// caller's responder. Checks the group record and its quantity rows with gtest expectations.
void WalkFootings(app::forms::MdiQEZ& main, const QString& projectFolder);

#include <string>
// The walk's footing sections placed on a sheet (F1 on its own column, F2 and F3 on the necks), read from their
// plot as a fixer reads them, and with every other located item of the sheet for their marks.
void CheckPlacedFootings(const std::string& sheet);
// The same sections in the DXF and HP-GL files plotted from the sheet: each text once at its point.
void CheckFootingsPlotted(const std::string& sheet, const std::string& dxf, const std::string& hpgl);
// The bar lengths the footing sections print ("L=250" ...), each with how often the sheet's located items print
// it; and the closed outlines of the footing sections (in sheet cm), when asked for.
#include "drawing/DrawSurface.h"
#include <map>
#include <vector>
std::map<std::string, int> LengthLabelsOnSheet(const std::string& sheet, std::vector<std::vector<drawing::PointW>>* outlines);
