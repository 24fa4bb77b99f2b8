#pragma once
// The plan outlines that hatch boundaries snap to: polylines in IMG.lin (581-byte records), single points in
// IMG.PNT (29 bytes) and circles and arcs in IMG.CIR (77 bytes), all in the project folder. The program reads
// them and writes none of them; they are prepared outside it.
#include <string>

namespace sheets {

constexpr int PlanLineRecordLength = 581;
constexpr int PlanPointRecordLength = 29;
constexpr int PlanCircleRecordLength = 77;

// The nearest candidate of the plan outlines to a probe point. pickMode 2: the nearest plan point (a vertex, a
// plan point, a point of a circle's or an arc's outline, a circle centre); 3: the nearest foot of the
// perpendicular on a plan segment (or a circle centre), the segment's ends coming back in seg*. A candidate is
// taken only when strictly nearer than bestDistance, which is lowered to it; with none, the outputs stay as they
// were. Records claiming more than 70 points are read as 70.
void ReadPlanGeometry(const std::string& folder, float probeX, float probeY, float& bestDistance, int pickMode,
                      float& segX1, float& segY1, float& segX2, float& segY2, float& snapX, float& snapY);

} // namespace sheets
