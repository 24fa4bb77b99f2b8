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

// Why a typed span cannot be placed: 0 when it can (1..30 and within the beam's spans), else the GNRL line
// of the message.
int SpanRefusal(const structure::BeamRecord& beam, int span);
// The default label of a span section of the beam: the kind word (font slot 1 from the global prompts, font
// slot 2 from the coded words of the data) and the beam's name, right to left when the language is.
std::string DefaultSectionLabel(const structure::BeamRecord& beam, int16_t fontSlot);

} // namespace sheets::locate
