#pragma once
// The detail drawings as the Locate commands and the located redraws call them, with the calls of
// details/LocatedItems.h (one call per kind, one reading of a placed item). Here they can be stood in for, so a
// test sees what a command or a redraw hands a drawing. It sits with the redraw, below the Locate commands,
// because both the redraw and the commands draw placed details.
#include "details/LocatedItems.h"
#include "drawing/DrawSurface.h"

#include <functional>

namespace sheets::locate {

using details::ElevationCall;
using details::ItemWhole;
using details::ItemWholeNumber;
using details::MainRibCall;
using details::SectionCall;
using details::SectionCallOf;

// The detail drawings as the Locate commands and the redraws call them: the call's values in, and what the
// drawing writes back (trimmed names, a scale of 0 replaced, the measured size) out.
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

} // namespace sheets::locate
