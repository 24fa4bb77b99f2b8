#include "sheets/redraw/DetailCalls.h"

namespace sheets::locate {

GeneratorStandIns& StandInGenerators()
{
    static GeneratorStandIns standIns;
    return standIns;
}

// The call's point already lies the elevation's drop below the item's first point.
void GenerateBeamElevation(drw::DrawSurface& surface, ElevationCall& c)
{
    if (const auto& s = StandInGenerators().beamElevation) return s(surface, c);
    details::DrawElevationCall(surface, c);
}

void GenerateBeamSection(drw::DrawSurface& surface, SectionCall& c)
{
    if (const auto& s = StandInGenerators().beamSection) return s(surface, c);
    details::DrawBeamSectionCall(surface, c);
}

void GenerateColumnSection(drw::DrawSurface& surface, SectionCall& c)
{
    if (const auto& s = StandInGenerators().columnSection) return s(surface, c);
    details::DrawColumnSectionCall(surface, c);
}

void GenerateFootingSection(drw::DrawSurface& surface, SectionCall& c)
{
    if (const auto& s = StandInGenerators().footingSection) return s(surface, c);
    details::DrawFootingSectionCall(surface, c);
}

void GenerateMainRibSection(drw::DrawSurface& surface, MainRibCall& c)
{
    if (const auto& s = StandInGenerators().mainRibSection) return s(surface, c);
    details::DrawMainRibCall(surface, c);
}

} // namespace sheets::locate
