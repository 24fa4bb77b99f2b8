#pragma once
// The detail drawings as the Locate commands and the located redraws call them, with the calls of
// details/LocatedItems.h (one call per kind, one reading of a placed item). Here they can be stood in for, so a
// test sees what a command or a redraw hands a drawing. It sits with the redraw, below the Locate commands,
// because both the redraw and the commands draw placed details.
#include "details/LocatedItems.h"
#include "drawing/DrawContext.h"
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
void GenerateBeamElevation(const drw::DrawContext& draw, ElevationCall& call);
void GenerateBeamSection(const drw::DrawContext& draw, SectionCall& call);
void GenerateColumnSection(const drw::DrawContext& draw, SectionCall& call);
void GenerateFootingSection(const drw::DrawContext& draw, SectionCall& call);
void GenerateMainRibSection(const drw::DrawContext& draw, MainRibCall& call);
using SectionGenerator = void (*)(const drw::DrawContext&, SectionCall&);

// What a test puts in place of a generator to see what a command hands it, while it is set; an empty one leaves
// the generator's own call. The program sets none.
struct GeneratorStandIns {
    std::function<void(const drw::DrawContext&, ElevationCall&)> beamElevation;
    std::function<void(const drw::DrawContext&, SectionCall&)> beamSection, columnSection, footingSection;
    std::function<void(const drw::DrawContext&, MainRibCall&)> mainRibSection;
};
GeneratorStandIns& StandInGenerators();

} // namespace sheets::locate
