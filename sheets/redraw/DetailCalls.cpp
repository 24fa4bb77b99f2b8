#include "sheets/redraw/DetailCalls.h"

namespace sheets::redraw {

GeneratorStandIns& StandInGenerators()
{
    static GeneratorStandIns standIns;
    return standIns;
}

// The call's point already lies the elevation's drop below the item's first point.
void GenerateBeamElevation(const drawing::DrawContext& draw, ElevationCall& c)
{
    if (const auto& s = StandInGenerators().beamElevation) return s(draw, c);
    details::DrawElevationCall(draw, c);
}

void GenerateBeamSection(const drawing::DrawContext& draw, SectionCall& c)
{
    if (const auto& s = StandInGenerators().beamSection) return s(draw, c);
    details::DrawBeamSectionCall(draw, c);
}

void GenerateColumnSection(const drawing::DrawContext& draw, SectionCall& c)
{
    if (const auto& s = StandInGenerators().columnSection) return s(draw, c);
    details::DrawColumnSectionCall(draw, c);
}

void GenerateFootingSection(const drawing::DrawContext& draw, SectionCall& c)
{
    if (const auto& s = StandInGenerators().footingSection) return s(draw, c);
    details::DrawFootingSectionCall(draw, c);
}

void GenerateMainRibSection(const drawing::DrawContext& draw, MainRibCall& c)
{
    if (const auto& s = StandInGenerators().mainRibSection) return s(draw, c);
    details::DrawMainRibCall(draw, c);
}

bool StoreBeamSectionRecords(const SectionCall& c, PlacedSectionRecords what)
{
    if (const auto& s = StandInGenerators().storeBeamSection) {
        s(c, what);
        return true;
    }
    return details::StoreBeamSectionCall(c, what);
}

void StoreFootingSectionRecords(const SectionCall& c)
{
    if (const auto& s = StandInGenerators().storeFootingSection) return s(c);
    details::StoreFootingSectionCall(c);
}

void StoreMainRibRecords(const MainRibCall& c)
{
    if (const auto& s = StandInGenerators().storeMainRib) return s(c);
    details::StoreMainRibCall(c);
}

} // namespace sheets::redraw
