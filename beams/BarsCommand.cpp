#include "beams/BarsCommand.h"

#include "platform/Text.h"
#include "sheets/records/SheetRecords.h"
#include "shell/Host.h"
#include "shell/Prompts.h"
#include "state/Project.h"
#include "structure/PlacedItems.h"

#include <algorithm>

namespace beams {

namespace {

constexpr int QuestionPlacedBeam = 1567;   // GNRL

} // namespace

bool BarsCommandAvailable() { return true; }

std::vector<std::string> SheetsShowingBeam(const std::string& slabName, const std::string& beamName)
{
    std::vector<std::string> sheets;
    if (platform::Trim(beamName).empty()) return sheets;
    for (const structure::PlacedItemRef& r :
         structure::FindPlacedItems(state::Project.Path, slabName, beamName,
                                    {sheets::records::KindBeamElevation, sheets::records::KindBeamSection}))
        if (std::none_of(sheets.begin(), sheets.end(), [&r](const std::string& s) { return platform::EqualsNoCase(s, r.sheet); }))
            sheets.push_back(r.sheet);
    return sheets;
}

bool AgreedToChangePlacedBeam(int question)
{
    const std::vector<std::string> sheets = SheetsShowingBeam(state::Project.SlabName, state::Project.BeamName);
    if (sheets.empty()) return true;
    const state::PromptArray p = shell::LoadFormPrompts("GNRL", question, 1);
    std::string text = p.size() > 1 ? p[1] : std::string();
    for (std::size_t i = 0; i < sheets.size(); ++i) text += (i == 0 ? " " : ", ") + sheets[i];
    int16_t answer = 0;
    shell::TheMessages().askYesNo(text, answer);
    return answer == 1;
}

int RunBarsCommand(bool longDeflectionDue, const WholeChange& whole)
{
    // A beam shown on sheets gets new bars only when the engineer goes on: their marks there and the beam's rows
    // in the quantities follow each change (the caller's `whole`).
    if (!AgreedToChangePlacedBeam(QuestionPlacedBeam)) return BarsStopped;
    DetailingHooks detailing;
    detailing.message = [](const std::string& text) { shell::TellUser(text); };
    detailing.reopenEditor = [] { shell::TheDesignWindows().reopenBeamEditor(); };
    // Each change reaches the sheets before the next window opens: the bar editor shows the marks the sheets show.
    const auto run = [&whole](const std::function<bool()>& change) {
        if (whole) whole(change);
        else change();
    };
    int result = 2;
    run([&] {
        result = GenerateBeamIron(detailing);
        return result == 0;
    });
    if (result != 0) return result;
    bool toShear = false;
    run([&] {
        toShear = shell::TheDesignWindows().openBarEditor();
        return true;
    });
    if (toShear)
        run([&] {
            shell::TheDesignWindows().openShearDesign(longDeflectionDue);
            return true;
        });
    return result;
}

} // namespace beams
