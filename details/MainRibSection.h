#pragma once
// The cross-section of the main rib of a ribbed slab (sheet item kind 14), drawn from the slab's own data: the
// topping and one rib with two thirds of a filling block on each side and break lines, the rib width and the
// depth dimensions, the welded mesh with its label, the rib's stirrup in place and as a dimensioned detail with
// its label, the top and bottom bars with their labels, the title and the scale. The same call draws on the
// surface it is given or measures on a measuring one, and writes no file. Placing it stores the stirrup as drawn
// in place as record 1 of the slab's main-rib bar file, a step of its own (StoreMainRibSectionBars).
#include "drawing/DrawContext.h"
#include "drawing/DrawSurface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace details {

// One main-rib section as its sheet item keeps it (X(6)..X(12)), in and out: scale 0 becomes 20 and font slot 0
// the editor's default slot, both written back; when measuring, height and width are the measured size plus 2.5
// (0 x 0 for a slab that is not found).
struct MainRibCall {
    float x = 0, y = 0;              // the reference point
    std::string slab, label;
    float height = 0, width = 0;     // X(6), X(7): the detail's size
    float scale = 0;                 // X(8)
    int16_t fontSlot = 0;
    int32_t topBarMark = 0, bottomBarMark = 0, stirrupMark = 0;   // X(9), X(10), X(11): the rib bars' marks
    int32_t meshMark = 0;            // X(12): the welded mesh's mark
};

// Draws one main-rib section with its reference point at the call's point.
void DrawMainRipSection(const drawing::DrawContext& draw, MainRibCall& call);

// What placing the section records: the stirrup in place of the section laid out at the call's point as the
// drawing lays it out (scale 0 is 20), with the call's stirrup mark and its length, as record 1 of the slab's
// main-rib bar file. Nothing for a slab that is not found or has no stirrup of a known type. False when the bar
// file cannot be opened or written (told, naming the file).
bool StoreMainRibSectionBars(const MainRibCall& call);

// --- pieces exposed for the tests --------------------------------------------------------------------------------

// The nine points of a main-rib stirrup (type 1 closed with two hooks, type 2 open with outward legs) for the
// top of the rib's left face at (x, y), in the units of the other lengths: rib width b, covers left, right and
// top, drawn depth d, hook projection h, hook offset e, leg length leg. Empty for another type.
std::vector<drawing::PointW> MainRibStirrup(int type, double x, double y, double b, double coverL, double coverR,
                                        double coverT, double d, double h, double e, double leg);
// The stirrup's length in cm from its inside width and height, rounded as bar lengths are; 0 for another type.
float MainRibStirrupLength(int type, float insideWidth, float insideHeight);

} // namespace details
