/*
 * Turns a chosen list row into a beam record and hands the confirmed choice back through the
 * caller's pick. select has to succeed first, because the indicators and the section-mode checks
 * of accept rely on the record it leaves behind and on have_.
 */
#include "sheets/locate/BeamPickerLogic.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "sheets/locate/LocateBeamCommands.h"
#include "shell/Openers.h"
#include "shell/Prompts.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "structure/BeamStructures.h"

#include <algorithm>
#include <cmath>

namespace sheets::locate {

namespace {
constexpr int PairTakenLine = 1571;   // GNRL
} // namespace

// The position is stored before the beam is read, so a failed read still moves p_.position while
// rec_ keeps the former beam.
bool BeamPickerLogic::select(int row)
{
    // Cleared first, so after a failure the queries answer as for no beam instead of describing
    // the former one.
    have_ = false;
    if (row < 0 || row >= static_cast<int>(p_.beams.size())) return false;
    p_.position = static_cast<int16_t>(row + 1);
    std::string slab = p_.slabName;
    const int16_t slabNo = shell::FindSlabNo(slab);
    structure::BeamRecord rec;
    if (slabNo <= 0 ||
        !structure::ReadStructure(state::Project.Path, slabNo, p_.beams[static_cast<std::size_t>(row)].RecordNo, rec))
        return false;
    rec_ = rec;
    have_ = true;
    // hasSpans keeps the clamp's upper bound at 1 or more. A pick left at span 5 on a 3-span beam
    // gets the label of span 3.
    if (sectionMode() && hasSpans())
        p_.label = OfferedSectionLabel(rec_, p_.fontSlot, p_.slabName, std::clamp<int>(p_.span, 1, rec_.spanCount()));
    return true;
}

std::string BeamPickerLogic::elevationSheet() const
{
    return elevationPlaced() ? platform::Trim(rec_.LocatedSheet) : std::string();
}

bool BeamPickerLogic::sectionsPlaced() const
{
    if (!have_) return false;
    for (int s = 1; s <= std::min(rec_.spanCount(), 31); ++s)
        if (rec_.SectionSheetNo(s) > 0) return true;
    return false;
}

int BeamPickerLogic::kindOption() const
{
    if (!have_) return 0;
    if (rec_.Kind == 0) return 1;
    return rec_.Kind >= 1 && rec_.Kind <= 3 ? rec_.Kind : 0;
}

bool BeamPickerLogic::accept(const std::string& spanText, const std::string& nameText, const std::string& locationText,
                             const std::string& scaleText, std::string& message)
{
    message.clear();
    if (sectionMode()) {
        const auto& g = state::Prompts.Global;
        if (!have_ || rec_.Located == 0) {
            message = g.size() > 107 ? g[107] : std::string();
            return false;
        }
        const int span = platform::CIntClamped(platform::Val(spanText));
        // Zero lets the span through; another value is the GNRL line whose text explains the
        // refusal.
        if (const int line = SpanRefusal(rec_, span)) {
            const state::PromptArray p = shell::LoadFormPrompts("GNRL", line, 1);
            message = p.size() > 1 ? p[1] : std::string();
            return false;
        }
        // A pair's mark another section of the sheet carries would name two cuts.
        if (const std::string taken = PairTakenOnSheet(p_.slabName, rec_.Name, span, nameText); !taken.empty()) {
            const state::PromptArray p = shell::LoadFormPrompts("GNRL", PairTakenLine, 1);
            message = (p.size() > 1 ? p[1] : std::string()) + " " + taken;
            return false;
        }
        // The pick is written only after the last check, so a refused OK leaves it as it was.
        p_.span = static_cast<int16_t>(span);
        p_.label = platform::Trim(nameText);
        p_.location = static_cast<float>(platform::Val(locationText));
    }
    p_.scale = static_cast<float>(platform::Val(scaleText));
    return true;
}

} // namespace sheets::locate
