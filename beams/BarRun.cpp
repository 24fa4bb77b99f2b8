// The detailing run on the current beam of the current slab: refusal of a beam that is not analysed, the new bar
// file written whole, the drawing frame and the provided steel stored in the beam record.
#include "beams/BarDetailing.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "shell/Openers.h"
#include "shell/Prompts.h"

namespace beams {

namespace {

using structure::BeamRecord;

std::string GlobalPromptText(int k)
{
    return k >= 0 && static_cast<std::size_t>(k) < state::Prompts.Global.size() ? state::Prompts.Global[static_cast<std::size_t>(k)]
                                                                         : std::string();
}

std::string DetailingPrompt(int line)
{
    PromptArray p = LoadFormPrompts("GLBLPRM", line, 1);
    return p.size() > 1 ? p[1] : std::string();
}

std::string NumberList(const std::vector<int>& v)
{
    std::string s;
    for (int x : v) s += (s.empty() ? " " : ", ") + std::to_string(x);
    return s;
}

} // namespace

int GenerateBeamIron(const DetailingHooks& hooks)
{
    auto say = [&](const std::string& text) {
        if (hooks.message) hooks.message(text);
    };
    int16_t beamsFile = 0, len = 0, count = 0;
    std::string slab = state::Project.SlabName;
    try {
        if (!OpenBeamsFile(beamsFile, state::Project.Path, slab, len, count)) {
            say(DetailingPrompt(detailing_prompts::BeamNotReadable));
            return 2;
        }
    } catch (const rt::RuntimeError&) {
        say(DetailingPrompt(detailing_prompts::BeamNotReadable));
        return 2;
    }
    rt::Record stored;
    try {
        if (state::Project.BeamNo < 1 || state::Project.BeamNo > count) throw rt::RuntimeError(63, "record");
        stored = rt::GetRecord(beamsFile, state::Project.BeamNo);
    } catch (const rt::RuntimeError&) {
        rt::Close(beamsFile);
        say(DetailingPrompt(detailing_prompts::BeamNotReadable));
        return 2;
    }
    CurrentBeam = BeamRecord::decode(stored);
    if (CurrentBeam.Analysed == 0) {
        say(GlobalPromptText(89));
        rt::Close(beamsFile);
        if (hooks.reopenEditor) hooks.reopenEditor();
        return 1;
    }

    if (CurrentBeam.spanCount() < 1) {
        // No span to detail: the message of the beam length, and the stored bars stay.
        rt::Close(beamsFile);
        say(GlobalPromptText(91));
        return 2;
    }
    const std::string name = BeamBarFileName(state::Project.BeamName, FindSlabNo(slab));
    BarList catalogue;
    ReadRoundBars(catalogue);
    // The arrangement works with the first 20 diameters of the catalogue.
    if (catalogue.count() > 20) {
        catalogue.diameters.resize(20);
        catalogue.areas.resize(20);
    }
    Arrangement arrangement = ArrangeBeamIron(CurrentBeam, catalogue);
    if (arrangement.catalogueEmpty) {
        rt::Close(beamsFile);
        say(GlobalPromptText(4));
        return 2;
    }
    DetailingResult result = DetailBeam(CurrentBeam, arrangement, state::Settings.RoundSteelLength);

    // The whole bar file goes to a temporary file that then replaces the old one.
    std::string bytes;
    for (const BarRecord& b : result.bars) {
        rt::Record r = b.toRecord();
        bytes.append(reinterpret_cast<const char*>(r.bytes().data()), r.size());
    }
    if (name.empty() || !rt::WriteFileAtomic(rt::JoinPath(state::Project.Path, name), bytes)) {
        rt::Close(beamsFile);
        say(DetailingPrompt(detailing_prompts::BarFileNotWritten));
        return 2;
    }
    try {
        CurrentBeam.DetailFrame = result.frame;
        CurrentBeam.encode(stored);
        rt::PutRecord(beamsFile, state::Project.BeamNo, stored);
        rt::Close(beamsFile);
    } catch (const rt::RuntimeError&) {
        rt::Close(beamsFile);
        say(DetailingPrompt(detailing_prompts::BeamNotReadable));
        return 2;
    }
    CalcBeamIronAreas(state::Project.BeamNo);

    if (!result.arrangement.spansWithoutDiameter.empty())
        say(DetailingPrompt(detailing_prompts::NoDiameterFits) + NumberList(result.arrangement.spansWithoutDiameter));
    if (!result.arrangement.spansMissingTopMinimum.empty())
        say(DetailingPrompt(detailing_prompts::TopMinimumMissing) + NumberList(result.arrangement.spansMissingTopMinimum));
    if (result.spreadSpacingMissing) say(DetailingPrompt(detailing_prompts::SpreadSpacingMissing));
    return 0;
}

} // namespace beams
