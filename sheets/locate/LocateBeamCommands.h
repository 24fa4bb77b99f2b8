#pragma once
// Locate / Beam elevation (kind 10) and Locate / Beam or rib section (kind 11) of the sheet editor: the
// placement flow over a beam's elevation and over one span's cross-section.
#include "sheets/records/SheetRecords.h"
#include "sheets/EditorState.h"
#include "structure/BeamRecord.h"

#include <cstdint>
#include <functional>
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

// After a beam's bars were made again (detailed again, edited in the bar editor, its stirrups designed again): a
// beam whose elevation is placed on a sheet and whose rows are no longer those of its bars gets its bars numbered
// again on that sheet, as placing the elevation there numbers them, its rows replaced by theirs and its sections'
// drawn stirrups stored under the new marks; so every sheet that shows the beam shows the marks of its rows. A
// failure (told) keeps the earlier rows; the next opening of the project numbers the bars again. marksOnly: only
// bars whose marks are not their rows' are numbered again (the opening of a project: a row changed by hand stays).
enum class BarsFollowed { NotPlaced, InStep, Renumbered, Failed };
BarsFollowed FollowBeamBars(const std::string& slab, const std::string& beam, bool marksOnly = false);

// A change of a beam's bars (detailed again, edited in the bar editor, its stirrups designed again) made whole
// for a beam placed on sheets: its bar file and its slab's beam records are kept as they are while `change` runs,
// and then its bars follow on every sheet that shows it (FollowBeamBars: a bar that did not change keeps its
// mark, a changed one takes a mark no bar had). When they cannot follow (a file or the store refused them), or
// `change` returns false or fails, the two files go back as they were (told when the change is lost), so the
// sheets and the rows keep naming the bars they named. A beam on no sheet is only changed (NotPlaced).
BarsFollowed ChangePlacedBeam(const std::string& slab, const std::string& beam, const std::function<bool()>& change);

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
