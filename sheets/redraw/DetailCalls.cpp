/*
 * Passes each drawing or storing request straight on to its counterpart in details, with no checks
 * and no state of its own. The Generate functions hand the call on by non-const reference, so what
 * details writes into it reaches the caller. The Store functions take it const, and only the beam
 * section's reports a result.
 */
#include "sheets/redraw/DetailCalls.h"

namespace sheets::redraw {

// The call's point already lies the elevation's drop below the item's first point.
void GenerateBeamElevation(const drawing::DrawContext& draw, ElevationCall& c)
{
    details::DrawElevationCall(draw, c);
}

void GenerateBeamSection(const drawing::DrawContext& draw, SectionCall& c)
{
    details::DrawBeamSectionCall(draw, c);
}

void GenerateColumnSection(const drawing::DrawContext& draw, SectionCall& c)
{
    details::DrawColumnSectionCall(draw, c);
}

void GenerateFootingSection(const drawing::DrawContext& draw, SectionCall& c)
{
    details::DrawFootingSectionCall(draw, c);
}

void GenerateMainRibSection(const drawing::DrawContext& draw, MainRibCall& c)
{
    details::DrawMainRibCall(draw, c);
}

bool StoreBeamSectionRecords(const SectionCall& c, PlacedSectionRecords what)
{
    return details::StoreBeamSectionCall(c, what);
}

void StoreFootingSectionRecords(const SectionCall& c)
{
    details::StoreFootingSectionCall(c);
}

void StoreMainRibRecords(const MainRibCall& c)
{
    details::StoreMainRibCall(c);
}

} // namespace sheets::redraw
