#pragma once
// The detail drawings as the Locate commands and the located redraws call them, with the calls of
// details/LocatedItems.h (one call per kind, one reading of a placed item). It sits with the redraw, below the
// Locate commands, because both the redraw and the commands draw placed details.
#include "details/LocatedItems.h"
#include "drawing/DrawContext.h"
#include "drawing/DrawSurface.h"

namespace sheets::redraw {

using details::ElevationCall;
using details::ItemWhole;
using details::ItemWholeNumber;
using details::MainRibCall;
using details::SectionCall;
using details::SectionCallOf;

// The detail drawings as the Locate commands and the redraws call them: the call's values in, and what the
// drawing writes back (trimmed names, a scale of 0 replaced, the measured size) out.
void GenerateBeamElevation(const drawing::DrawContext& draw, ElevationCall& call);
void GenerateBeamSection(const drawing::DrawContext& draw, SectionCall& call);
void GenerateColumnSection(const drawing::DrawContext& draw, SectionCall& call);
void GenerateFootingSection(const drawing::DrawContext& draw, SectionCall& call);
void GenerateMainRibSection(const drawing::DrawContext& draw, MainRibCall& call);
using SectionGenerator = void (*)(const drawing::DrawContext&, SectionCall&);

// What the Locate commands store for a placement, each a step of its own with the call the drawing takes
// (details/LocatedItems.h): a beam section's stirrups and mesh row, a footing section's pile stirrup, a main rib's
// stirrup. A beam section's is false when its mesh row could not be stored (the store told why).
using details::PlacedSectionRecords;
bool StoreBeamSectionRecords(const SectionCall& call, PlacedSectionRecords what);
void StoreFootingSectionRecords(const SectionCall& call);
void StoreMainRibRecords(const MainRibCall& call);

} // namespace sheets::redraw
