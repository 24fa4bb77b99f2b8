#pragma once
// The detail generators as the Locate commands and the located redraws call them: the values a sheet item keeps
// handed to each generator's own arguments, and what the generator writes back handed out again. It sits with
// the redraw, below the Locate commands, because both the redraw and the commands draw placed details.
#include "drawing/DrawSurface.h"
#include "sheets/records/SheetRecords.h"

#include <cstdint>
#include <functional>
#include <string>

namespace sheets::locate {

// A whole number an item keeps in one of its X fields (a span, a group record, a quantity row's mark): rounded,
// an exact half to the even number. A stored value that is not a number or lies outside the range is 0, which
// names no span, group or row.
int16_t ItemWhole(float stored);
int32_t ItemWholeNumber(float stored);

// The arguments of a section generator (beam, column and footing sections), in and out as generators take
// them: names come back trimmed, a scale of 0 replaced, the size measured on a measuring surface.
struct SectionCall {
    float x = 0, y = 0;
    std::string slab, element;
    int16_t index = 0;      // beams: the span; columns and footings: the group index
    std::string label;
    float cut = 0;          // beams: the cut's place along the span (0 mid-span); others: a text size
    float height = 0, width = 0;
    float scale = 0;
    int16_t fontSlot = 0;
};

// The beam elevation generator's arguments.
struct ElevationCall {
    float x = 0, y = 0;
    std::string slab, beam;
    float scale = 0;
    int16_t fontSlot = 0;
};

// The main-rib section generator's arguments as the item keeps them (X(6)..X(12)).
struct MainRibCall {
    float x = 0, y = 0;
    std::string slab, label;
    float p1 = 0, p2 = 0, p3 = 0;   // X(6), X(7), X(8)
    int16_t fontSlot = 0;
    float w1 = 0, w2 = 0, w3 = 0;   // X(9), X(10), X(11)
    int32_t w4 = 0;                 // X(12), rounded
};

// The detail generators as the Locate commands and the redraws call them: the call's values in, and what the
// generator writes back (trimmed names, a scale of 0 replaced, the measured size) out.
void GenerateBeamElevation(drw::DrawSurface& surface, ElevationCall& call);
void GenerateBeamSection(drw::DrawSurface& surface, SectionCall& call);
void GenerateColumnSection(drw::DrawSurface& surface, SectionCall& call);
void GenerateFootingSection(drw::DrawSurface& surface, SectionCall& call);
void GenerateMainRibSection(drw::DrawSurface& surface, MainRibCall& call);
using SectionGenerator = void (*)(drw::DrawSurface&, SectionCall&);

// What a test puts in place of a generator to see what a command hands it, while it is set; an empty one leaves
// the generator's own call. The program sets none.
struct GeneratorStandIns {
    std::function<void(drw::DrawSurface&, ElevationCall&)> beamElevation;
    std::function<void(drw::DrawSurface&, SectionCall&)> beamSection, columnSection, footingSection;
    std::function<void(drw::DrawSurface&, MainRibCall&)> mainRibSection;
};
GeneratorStandIns& StandInGenerators();

// A located section item's generator call (kinds 11, 16, 17): its point, names, title, X(6) span or group
// record, X(7) cut or text size, X(8) height, X(9) width, X(10) scale and font slot. The one reading of those
// fields, for the redraw and for a command that takes an item back.
SectionCall SectionCallOf(const drw::SheetItem& item);

} // namespace sheets::locate
