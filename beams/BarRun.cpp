// The detailing run on the current beam of the current slab: refusal of a beam that is not analysed, the new bar
// file written whole, the drawing frame and the provided steel stored in the beam record.
#include "beams/BarDetailing.h"
#include "beams/SheetFormat.h"
#include "beams/SheetSections.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "shell/Openers.h"
#include "shell/Prompts.h"

#include <cstdio>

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

// Cell k of a prompt line of tagged cells "@0:...@1:...".
std::string Cell(const std::string& line, int k)
{
    const std::string tag = "@" + std::to_string(k) + ":";
    const std::size_t a = line.find(tag);
    if (a == std::string::npos) return {};
    const std::size_t from = a + tag.size();
    const std::size_t b = line.find('@', from);
    return line.substr(from, b == std::string::npos ? std::string::npos : b - from);
}

std::string Cm(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

} // namespace

std::vector<std::string> MisfitLines(const BeamRecord& beam, const std::vector<LayerMisfit>& misfits)
{
    const PromptArray p = LoadFormPrompts("GNRL", detailing_prompts::MisfitWords, 1);
    const std::string words = p.size() > 1 ? p[1] : std::string();
    std::vector<std::string> lines;
    for (const LayerMisfit& m : misfits) {
        std::string where;
        if (m.support) {
            std::string name = beam.JointName(m.index);
            while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
            where = Cell(words, 0) + " " + std::to_string(m.index) + (name.empty() ? "" : " (" + name + ")") + ", " +
                    Cell(words, 2);
        } else {
            where = Cell(words, 1) + " " + std::to_string(m.index) + ", " + Cell(words, 3);
        }
        lines.push_back(where + " " + std::to_string(m.layer) + ": " + std::to_string(m.bars) + " " + Cell(words, 4) +
                        " " + Cm(m.needed) + Cell(words, 5) + " " + Cm(m.available) + Cell(words, 6) + " " +
                        Cm(m.needed - m.available));
    }
    return lines;
}

int GenerateBeamIron(const DetailingHooks& hooks)
{
    auto say = [&](const std::string& text) {
        if (hooks.message) hooks.message(text);
    };
    // A write refused because the project cannot be written says so; another failure (a full disk) is the bar
    // file's.
    std::string beamsPath;
    auto writeFailure = [&] {
        return platform::CanWrite(state::Project.Path) && platform::CanWrite(beamsPath) ? DetailingPrompt(detailing_prompts::BarFileNotWritten)
                                                                    : ProjectWriteRefusal(state::Project.Path);
    };
    int16_t beamsFile = 0, len = 0, count = 0;
    std::string slab = state::Project.SlabName;
    try {
        if (!OpenBeamsFile(beamsFile, state::Project.Path, slab, len, count)) {
            say(DetailingPrompt(detailing_prompts::BeamNotReadable));
            return 2;
        }
    } catch (const platform::RuntimeError&) {
        say(DetailingPrompt(detailing_prompts::BeamNotReadable));
        return 2;
    }
    beamsPath = platform::OpenPath(beamsFile);
    platform::Record stored;
    try {
        if (state::Project.BeamNo < 1 || state::Project.BeamNo > count) throw platform::RuntimeError(63, "record");
        stored = platform::GetRecord(beamsFile, state::Project.BeamNo);
    } catch (const platform::RuntimeError&) {
        platform::Close(beamsFile);
        say(DetailingPrompt(detailing_prompts::BeamNotReadable));
        return 2;
    }
    CurrentBeam = BeamRecord::decode(stored);
    if (CurrentBeam.Analysed == 0) {
        say(GlobalPromptText(89));
        platform::Close(beamsFile);
        if (hooks.reopenEditor) hooks.reopenEditor();
        return 1;
    }

    if (CurrentBeam.spanCount() < 1) {
        // No span to detail: the message of the beam length, and the stored bars stay.
        platform::Close(beamsFile);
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
        platform::Close(beamsFile);
        say(GlobalPromptText(4));
        return 2;
    }
    DetailingResult result = DetailBeam(CurrentBeam, arrangement, state::Settings.RoundSteelLength);

    // Three writes, the one that marks the beam as detailed last, so that a kill between any two leaves a beam that
    // reads as not detailed (BeamRecordMarksBars) rather than a new bar file under an old record:
    // 1. the record without its detail frame; 2. the whole bar file, through a temporary file renamed over the old
    // one; 3. the record with the frame and the steel the new bars provide.
    if (name.empty()) {
        platform::Close(beamsFile);
        say(DetailingPrompt(detailing_prompts::BarFileNotWritten));
        return 2;
    }
    const platform::Record before = stored;
    try {
        BeamRecord unmarked = CurrentBeam;
        unmarked.DetailFrame = {};
        unmarked.encode(stored);
        platform::PutRecord(beamsFile, state::Project.BeamNo, stored);
    } catch (const platform::RuntimeError&) {
        platform::Close(beamsFile);
        say(writeFailure());
        return 2;
    }
    std::string bytes;
    for (const BarRecord& b : result.bars) {
        platform::Record r = b.toRecord();
        bytes.append(reinterpret_cast<const char*>(r.bytes().data()), r.size());
    }
    if (!platform::WriteFileAtomic(platform::JoinPath(state::Project.Path, name), bytes)) {
        // The old bars are still whole: the record that goes with them goes back.
        try {
            platform::PutRecord(beamsFile, state::Project.BeamNo, before);
        } catch (const platform::RuntimeError&) {
            // Left unmarked: the beam reads as not detailed, which is true of no bar file it could be matched with.
        }
        platform::Close(beamsFile);
        say(writeFailure());
        return 2;
    }
    try {
        CurrentBeam.DetailFrame = result.frame;
        SumProvidedSteel(CurrentBeam, result.bars);
        CurrentBeam.encode(stored);
        platform::PutRecord(beamsFile, state::Project.BeamNo, stored);
        platform::Close(beamsFile);
    } catch (const platform::RuntimeError&) {
        platform::Close(beamsFile);
        say(writeFailure());
        return 2;
    }

    if (!result.arrangement.spansWithoutDiameter.empty())
        say(DetailingPrompt(detailing_prompts::NoDiameterFits) + NumberList(result.arrangement.spansWithoutDiameter));
    if (!result.arrangement.spansMissingTopMinimum.empty())
        say(DetailingPrompt(detailing_prompts::TopMinimumMissing) + NumberList(result.arrangement.spansMissingTopMinimum));
    if (result.spreadSpacingMissing) say(DetailingPrompt(detailing_prompts::SpreadSpacingMissing));
    // Layers that cannot hold their bars: on screen and on the calculation sheet, whose earlier note goes.
    const PromptArray head = LoadFormPrompts("GNRL", detailing_prompts::MisfitHeading, 1);
    const std::string heading = head.size() > 1 ? head[1] : std::string();
    std::vector<std::string> rows = MisfitLines(CurrentBeam, result.arrangement.misfits);
    std::vector<std::string> sheetRows;
    std::string text = heading;
    for (const std::string& r : rows) {
        text += "\n" + r;
        sheetRows.push_back("    " + r);
    }
    if (!rows.empty()) say(text);
    const std::string sheet = CalculationSheetPath(state::Project.Path, state::Project.SlabName, CurrentBeam.Name, ".Analy");
    if (!PutSheetNote(sheet, heading, sheetRows) && !rows.empty()) {
        const PromptArray failed = LoadFormPrompts("GNRL", detailing_prompts::SheetNotReplaced, 1);
        say((failed.size() > 1 ? failed[1] : std::string()) + " " +
            CalculationSheetName(state::Project.SlabName, CurrentBeam.Name, ".Analy"));
    }
    return 0;
}

} // namespace beams
