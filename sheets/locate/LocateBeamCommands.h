#pragma once
// Locate / Beam elevation (kind 10) and Locate / Beam or rib section (kind 11) of the sheet editor: the
// placement flow over a beam's elevation and over one span's cross-section.
#include "sheets/records/SheetRecords.h"
#include "sheets/EditorState.h"
#include "structure/BeamRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sheets::locate {

void LocateBeamCommand(InputMode& inputMode);
void LocateBeamSectionCommand(InputMode& inputMode);

// The marks of a beam (its elevation mark, its quantity rows, its span entries) follow the items still placed on
// any sheet.
void FollowBeamMarks(const std::string& slab, const std::string& beam);
// A beam whose elevation is placed on the sheet but whose bars have no rows (a store that lost its last commits,
// an older project): its rows stored and its mark written as a placement on that sheet does. True when done.
bool StorePlacedBeam(const std::string& slab, const std::string& beam, const std::string& sheet);

// The steps of the follow of a beam's bars (FollowBeamBars, sheets/locate/PlacedMarks.h). The beam's rows stored
// and numbered on every sheet that shows it and on `home`, the sheet its elevation mark names, its bars' marks with
// them (beams::SaveBeamIronQntOn): 0 stored; 1 nothing to count; 2 the store did not take them (told, all as it
// was); -1 when the beam or the sheet is not found.
int StoreBeamRows(const std::string& slab, const std::string& beam, const std::string& home);
// The numbers of the sheets that show the beam, when every one's is known in the sheet index (none otherwise).
std::vector<int16_t> SheetNumbersShowing(const std::string& slab, const std::string& beam);
// The beam's record and its slab's number, the beam found by slab and name; false when it is not found.
bool ReadBeamRecord(const std::string& slab, const std::string& beam, structure::BeamRecord& rec, int16_t& slabNo);
// The stirrups of the beam's elevation on the sheet stored under the marks the beam holds, as its placement stores
// them; a file that cannot take them is told.
void StoreElevationStirrups(const std::string& slab, const std::string& beam, const std::string& sheet);

// Why a typed span cannot be placed: 0 when it can (1..30 and within the beam's spans), else the GNRL line
// of the message.
int SpanRefusal(const structure::BeamRecord& beam, int span);
// The default label of a span section of the beam: the kind word (font slot 1 from the global prompts, font
// slot 2 from the coded words of the data) and the beam's name, right to left when the language is.
std::string DefaultSectionLabel(const structure::BeamRecord& beam, int16_t fontSlot);
// The pair's mark ("n-n") a section of the beam's span takes on the current sheet, which its cut on the
// elevation repeats: the one its section already placed there carries (the placement replaces that section),
// else the lowest one no other section of the sheet carries.
std::string SectionPairOnSheet(const std::string& slab, const std::string& beam, int span);
// The label the section picker offers for a span: its pair's mark on the current sheet and the default label
// ("1-1 Beam B3").
std::string OfferedSectionLabel(const structure::BeamRecord& beam, int16_t fontSlot, const std::string& slab, int span);
// The pair's mark of the label when another section of the current sheet (not the span's own, which a placement
// replaces) already carries it, else empty: each mark names one cut on a sheet.
std::string PairTakenOnSheet(const std::string& slab, const std::string& beam, int span, const std::string& label);

} // namespace sheets::locate
