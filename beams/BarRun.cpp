// The detailing run on the current beam of the current slab: refusal of a beam that is not analysed, the new bar
// file written whole, the drawing frame and the provided steel stored in the beam record.
#include "beams/BarDetailing.h"
#include "beams/PromptText.h"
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

#include <cmath>
#include <cstdio>

using shell::LoadFormPrompts;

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
    state::PromptArray p = LoadFormPrompts("GLBLPRM", line, 1);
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

namespace {

// A diameter as the drawings write it: 12, 12.5.
std::string Diameter(float d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(d));
    return buf;
}

std::string TrimmedJointName(const BeamRecord& beam, int j)
{
    std::string name = beam.JointName(j);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    return name;
}

} // namespace

std::vector<std::string> MisfitLines(const BeamRecord& beam, const std::vector<LayerMisfit>& misfits)
{
    const std::string words = GnrlLine(detailing_prompts::MisfitWords);
    std::vector<std::string> lines;
    for (const LayerMisfit& m : misfits) {
        const std::string name = TrimmedJointName(beam, m.joint);
        const std::string joint = (beam.JointKind(m.joint) == structure::JointFree ? Cell(words, 11) : Cell(words, 0)) + " " +
                                  std::to_string(m.joint) + (name.empty() ? "" : " (" + name + ")");
        char cm[32];
        std::snprintf(cm, sizeof cm, "%.0f", static_cast<double>(m.distance));
        const std::string where = m.atSupport ? joint : Cell(words, 1) + " " + std::to_string(m.span) + ", " + cm + Cell(words, 7) + " " + joint;
        std::string groups;
        for (const auto& [count, d] : m.groups) groups += (groups.empty() ? "" : " + ") + std::to_string(count) + " x " + Diameter(d);
        std::string row = where + ", " + Cell(words, m.top ? 2 : 3) + " " + std::to_string(m.layer) + ": " + groups +
                          Cell(words, 8) + " " + std::to_string(m.bars) + " " + Cell(words, 4) + " " + Cm(m.needed) +
                          Cell(words, 5) + " " + Cm(m.available) + Cell(words, 6) + " " + Cm(m.needed - m.available);
        if (m.gapThatFits > 0) row += Cell(words, 9) + " " + Cm(m.gapThatFits) + Cell(words, 10);
        lines.push_back(row);
    }
    return lines;
}

std::vector<std::string> DepthShortfallLines(const BeamRecord& beam, const std::vector<Arrangement::DepthShortfall>& shortfalls)
{
    std::vector<std::string> lines;
    // The compression steel at the bottom over a support is told apart: its bars are those anchored across it,
    // whatever the depth.
    const auto atSupportBottom = [](const Arrangement::DepthShortfall& d) { return d.joint && d.compression; };
    const auto rows = [&](bool supportBottom) {
        bool first = true;
        for (const Arrangement::DepthShortfall& d : shortfalls) {
            if (atSupportBottom(d) != supportBottom) continue;
            if (first)
                lines.push_back(GnrlLine(supportBottom ? detailing_prompts::SupportCompressionHeading : detailing_prompts::DepthHeading));
            first = false;
            lines.push_back(DepthShortfallRow(beam, d));
        }
    };
    rows(false);
    rows(true);
    return lines;
}

std::string DepthShortfallRow(const BeamRecord& beam, const Arrangement::DepthShortfall& d)
{
    const std::string words = GnrlLine(detailing_prompts::DepthWords);
    std::string where = Cell(words, d.joint ? 0 : 1) + " " + std::to_string(d.index);
    if (d.joint) {
        const std::string name = TrimmedJointName(beam, d.index);
        if (!name.empty()) where += " (" + name + ")";
    }
    char figures[96];
    std::snprintf(figures, sizeof figures, "%.1f", static_cast<double>(d.depth));
    std::string row = where + ": " + Cell(words, 2) + " " + figures +
                      (d.compression ? Cell(GnrlLine(detailing_prompts::DepthCompressionWords), 0) : Cell(words, 3)) + " ";
    std::snprintf(figures, sizeof figures, "%.2f", static_cast<double>(d.required));
    row += figures + Cell(words, 4) + " ";
    std::snprintf(figures, sizeof figures, "%.2f", static_cast<double>(d.provided));
    return row + figures;
}

std::vector<std::string> TensionDepthLines(const BeamRecord& beam, const TensionDepths& depths)
{
    std::vector<std::string> lines;
    const std::string words = GnrlLine(detailing_prompts::DepthsWords);
    const int n = std::clamp<int>(beam.JointCount - 1, 0, structure::MaxBeamSpans);
    const auto row = [&](bool joint, int i, float d) {
        if (!(d > 0)) return;
        std::string where = Cell(words, joint ? 0 : 1) + " " + std::to_string(i);
        if (joint) {
            const std::string name = TrimmedJointName(beam, i);
            if (!name.empty()) where += " (" + name + ")";
        }
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.1f", static_cast<double>(d));
        lines.push_back(where + ": " + Cell(words, 2) + " " + figure);
    };
    // Spans in order, each followed by its right joint (span 1 by both of its joints).
    for (int s = 1; s <= n; ++s) {
        if (s == 1) row(true, 1, depths.joint[1]);
        row(false, s, depths.span[static_cast<std::size_t>(s)]);
        row(true, s + 1, depths.joint[static_cast<std::size_t>(s + 1)]);
    }
    return lines;
}

std::string RefusedNotice(const BeamRecord& beam, const std::vector<BarRecord>& bars)
{
    return BarsRefused(beam, bars) ? GnrlLine(detailing_prompts::RefusedBeam) : std::string();
}

std::vector<std::string> SettingsThatFitLines(const SettingsThatFit& fit)
{
    std::vector<std::string> lines;
    if (!fit.any()) {
        lines.push_back(Replaced(GnrlLine(detailing_prompts::NoSettingFits), {Cm(SettingsThatFit::SmallestGap)}));
        return lines;
    }
    lines.push_back(GnrlLine(detailing_prompts::SettingsHeading));
    if (fit.minGap > 0) lines.push_back(Replaced(GnrlLine(detailing_prompts::GapSetting), {Cm(fit.minGap), Cm(fit.nowMinGap)}));
    if (fit.maxDiameter > 0)
        lines.push_back(Replaced(GnrlLine(detailing_prompts::DiameterSetting), {Diameter(fit.maxDiameter), Diameter(fit.nowMaxDiameter)}));
    if (fit.noBentBars) lines.push_back(Replaced(GnrlLine(detailing_prompts::BentSetting), {Diameter(fit.nowBentShare)}));
    if (fit.gapWithoutBentBars > 0)
        lines.push_back(Replaced(GnrlLine(detailing_prompts::BentAndGapSetting),
                                 {Diameter(fit.nowBentShare), Cm(fit.gapWithoutBentBars), Cm(fit.nowMinGap)}));
    return lines;
}

std::vector<std::string> SteelShortfallLines(const BeamRecord& beam)
{
    const std::vector<SteelShortfall> found = SteelShortfalls(beam);
    std::vector<std::string> lines;
    if (found.empty()) return lines;
    const std::string words = GnrlLine(detailing_prompts::ShortfallWords);
    lines.push_back(GnrlLine(detailing_prompts::ShortfallHeading));
    const auto area = [](float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", std::fabs(std::floor((static_cast<double>(v) + 0.005) * 100.0) / 100.0));
        return std::string(buf);
    };
    for (const SteelShortfall& f : found) {
        std::string who;
        int cell = 0;
        if (f.joint) {
            const std::string name = TrimmedJointName(beam, f.index);
            who = Cell(words, beam.JointKind(f.index) == structure::JointFree ? 2 : 0) + " " + std::to_string(f.index) +
                  (name.empty() ? "" : " (" + name + ")");
            cell = f.top ? 3 : 4;
        } else {
            who = Cell(words, 1) + " " + std::to_string(f.index);
            cell = f.top ? 6 : 5;
        }
        lines.push_back(who + ": " + area(f.provided) + Cell(words, cell) + " " + area(f.required) + Cell(words, 7));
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
                                                                    : shell::ProjectWriteRefusal(state::Project.Path);
    };
    int16_t beamsFile = 0, len = 0, count = 0;
    std::string slab = state::Project.SlabName;
    try {
        if (!shell::OpenBeamsFile(beamsFile, state::Project.Path, slab, len, count)) {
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
    structure::CurrentBeam = BeamRecord::decode(stored);
    if (structure::CurrentBeam.Analysed == 0) {
        say(GlobalPromptText(89));
        platform::Close(beamsFile);
        if (hooks.reopenEditor) hooks.reopenEditor();
        return 1;
    }

    if (structure::CurrentBeam.spanCount() < 1) {
        // No span to detail: the message of the beam length, and the stored bars stay.
        platform::Close(beamsFile);
        say(GlobalPromptText(91));
        return 2;
    }
    const std::string name = BeamBarFileName(state::Project.BeamName, shell::FindSlabNo(slab));
    BarList catalogue;
    ReadRoundBars(catalogue);
    // The arrangement works with the first 20 diameters of the catalogue.
    if (catalogue.count() > 20) {
        catalogue.diameters.resize(20);
        catalogue.areas.resize(20);
    }
    DetailingResult result = DetailBeamFitted(structure::CurrentBeam, catalogue, state::Settings.RoundSteelLength, state::Settings.CalculationCode);
    if (result.arrangement.catalogueEmpty) {
        platform::Close(beamsFile);
        say(GlobalPromptText(4));
        return 2;
    }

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
        BeamRecord unmarked = structure::CurrentBeam;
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
        structure::CurrentBeam.DetailFrame = result.frame;
        SumProvidedSteel(structure::CurrentBeam, result.bars);
        structure::CurrentBeam.encode(stored);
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
    const state::PromptArray head = LoadFormPrompts("GNRL", detailing_prompts::MisfitHeading, 1);
    const std::string heading = head.size() > 1 ? head[1] : std::string();
    std::vector<std::string> rows = MisfitLines(structure::CurrentBeam, result.misfits);
    if (!rows.empty()) rows.push_back(GnrlLine(detailing_prompts::WhatWasTried));
    const std::vector<std::string> depthRows = DepthShortfallLines(structure::CurrentBeam, result.arrangement.depthShortfalls);
    rows.insert(rows.end(), depthRows.begin(), depthRows.end());
    if (!rows.empty()) {
        for (const std::string& r : SettingsThatFitLines(result.settingsThatFit)) rows.push_back(r);
        // The bars stay as the best attempt: the sheet and the message say first that the beam is refused.
        rows.insert(rows.begin(), GnrlLine(detailing_prompts::RefusedBeam));
    }
    std::vector<std::string> sheetRows;
    // Refused for its depth alone, the message does not speak of crowded layers.
    std::string text = result.misfits.empty() ? std::string() : heading;
    for (const std::string& r : rows) {
        text += (text.empty() ? "" : "\n") + r;
        sheetRows.push_back("    " + r);
    }
    if (!rows.empty()) say(text);
    // The depths the bars give, where they are not the section's depth less the cover, on the sheet too.
    const std::string sheetPath = CalculationSheetPath(state::Project.Path, state::Project.SlabName, structure::CurrentBeam.Name, ".Analy");
    std::vector<std::string> depthSheetRows;
    for (const std::string& r : TensionDepthLines(structure::CurrentBeam, ReadTensionDepths(structure::CurrentBeam, result.bars)))
        depthSheetRows.push_back("    " + r);
    const std::string depthsHeading = GnrlLine(detailing_prompts::DepthsHeading);
    if (!depthsHeading.empty() && platform::FileLen(sheetPath) > 0) PutSheetNote(sheetPath, depthsHeading, depthSheetRows);
    const std::string sheet = CalculationSheetPath(state::Project.Path, state::Project.SlabName, structure::CurrentBeam.Name, ".Analy");
    if (!PutSheetNote(sheet, heading, sheetRows) && !rows.empty()) {
        const state::PromptArray failed = LoadFormPrompts("GNRL", detailing_prompts::SheetNotReplaced, 1);
        say((failed.size() > 1 ? failed[1] : std::string()) + " " +
            CalculationSheetName(state::Project.SlabName, structure::CurrentBeam.Name, ".Analy"));
    }
    return 0;
}

} // namespace beams
