// The design step of the beam engine: capacities, the capacity check with its dialog, the section steel of every
// span and support, and the design sheet merged into the beam's calculation sheet.
#include "beams/BeamEngine.h"

#include "beams/CalcSheets.h"
#include "beams/SheetFormat.h"
#include "platform/Numbers.h"

#include <cmath>
#include <filesystem>
#include <utility>

namespace beams {

using structure::BeamRecord;

namespace {
// Joints and spans count from 1, vectors from 0. With n spans, ix(n + 2) gives n + 1 entries, one
// for each joint: 3 spans give 4 entries, at 0 to 3. The span vectors have the same size and leave
// the last entry at its start value.
std::size_t ix(int oneBased) { return static_cast<std::size_t>(oneBased - 1); }
} // namespace

DesignOutcome BeamEngine::design(DesignMode mode)
{
    DesignOutcome out;
    // A design run by the analysis adds its answer to the analysis's; on its own it starts with none.
    const std::optional<bool> before = std::exchange(longDeflection_, std::nullopt);
    try {
        BeamRecord rec = readBeam();
        out = designStored(rec, mode);
    } catch (const std::exception& e) {
        message(e.what());
        out.status = DesignStatus::FileError;
    }
    out.longDeflectionDue = longDeflection_;
    // No answer from this run brings the earlier one back for the engine, while the outcome above
    // still reports that this run gave none.
    if (!longDeflection_) longDeflection_ = before;
    return out;
}

DesignOutcome BeamEngine::designStored(BeamRecord& rec, DesignMode mode)
{
    DesignOutcome out;
    if (rec.JointCount == 0) return out;
    if (rec.Analysed == 0) {
        message(prompt(63));
        out.status = DesignStatus::NotAnalysed;
        return out;
    }
    const int n = rec.spanCount();
    if (n < 1) return out;
    // Covers, factors and the reduced-moment choice come from the beam's own settings each time.
    const DesignBasis basis = MakeDesignBasis(rec, job_.calculationCode);
    auto isFree = [&](int j) { return rec.JointKind(j) == structure::JointFree; };
    auto isPinned = [&](int j) {
        // Any fixity other than fixed counts as hinged, as in the analysis.
        return rec.JointKind(j) != structure::JointFree && rec.SupportFixity(j) != structure::FixityFixed;
    };

    // Steel from an earlier run is cleared first, because sections that are skipped below write
    // nothing here.
    for (int j = 1; j <= n + 1; ++j) rec.JointSteelRequired(j, 1) = rec.JointSteelRequired(j, 2) = 0;
    for (int i = 1; i <= n; ++i) rec.SpanSteelRequired(i, 1) = rec.SpanSteelRequired(i, 2) = 0;

    std::vector<double> jointMoment(ix(n + 2), 0.0);
    const bool reduced = rec.Settings.ReduceMoment != 0;
    // With reduced moments an inner joint has a value on each side, columns 1 and 3, and the
    // larger counts: 4 and 6 give 6. End joints have a span on one side, so joint 1 takes column 3
    // and joint n + 1 column 1.
    for (int j = 1; j <= n + 1; ++j) {
        if (!reduced) jointMoment[ix(j)] = rec.JointMoments(j, 2);
        else if (j == 1) jointMoment[ix(j)] = rec.JointMoments(1, 3);
        else if (j == n + 1) jointMoment[ix(j)] = rec.JointMoments(n + 1, 1);
        else jointMoment[ix(j)] = std::max(rec.JointMoments(j, 1), rec.JointMoments(j, 3));
    }

    // Capacities.
    std::vector<double> spanCap(ix(n + 2), 0.0), jointCap(ix(n + 2), 0.0);
    std::vector<int> spanPass(ix(n + 2), 1), jointPass(ix(n + 2), 1), governing(ix(n + 2), 0);
    for (int i = 1; i <= n; ++i) rec.SpanDesignValue(i) = 0;
    for (int j = 1; j <= n + 1; ++j) rec.JointDesignValue(j) = 0;
    for (int i = 1; i <= n; ++i) {
        // A positive span moment is hogging, with the flange in tension; zero or negative is taken
        // as sagging.
        const int fc = rec.SpanMoments(i, 2) > 0 ? FlangeInTension : FlangeInCompression;
        const CapacityResult c = CalcMomentCapacity(rec, basis, i, fc);
        spanCap[ix(i)] = c.capacity;
        rec.SpanDesignValue(i) = static_cast<float>(c.capacity);
        // A depth of -100000 is not stored; the record then keeps its earlier entry. Column 2 is
        // indexed by span, while column 1, filled in setJoint, is indexed by joint.
        if (c.depth != -100000) rec.JointDesignData2(i, 2) = static_cast<float>(c.depth);
    }
    auto setJoint = [&](int j, int span) {
        const CapacityResult c = CalcMomentCapacity(rec, basis, span, FlangeInTension);
        jointCap[ix(j)] = c.capacity;
        // The span that gave the capacity is kept because designJoint must use the same section
        // when it works out the steel.
        governing[ix(j)] = span;
        rec.JointDesignValue(j) = static_cast<float>(c.capacity);
        if (c.depth != -100000) rec.JointDesignData2(j, 1) = static_cast<float>(c.depth);
    };
    setJoint(1, 1);
    setJoint(n + 1, n);
    for (int j = 2; j <= n; ++j) {
        const double left = CalcMomentCapacity(rec, basis, j - 1, FlangeInTension).capacity;
        const double right = CalcMomentCapacity(rec, basis, j, FlangeInTension).capacity;
        // The weaker neighbour decides: left 12 and right 10 take span j, on the right; equal
        // capacities take the left span.
        setJoint(j, left > right ? j : j - 1);
    }

    out.jointMoment = jointMoment;
    out.spanCapacity = spanCap;
    out.jointCapacity = jointCap;
    out.spanAs.assign(ix(n + 2), 0.0);
    out.spanAsComp.assign(ix(n + 2), 0.0);
    out.jointAs.assign(ix(n + 2), 0.0);
    out.jointAsComp.assign(ix(n + 2), 0.0);
    out.spanDesigned.assign(ix(n + 2), 0);
    out.jointDesigned.assign(ix(n + 2), 0);

    // The check.
    std::string spanText, jointText;
    for (int i = 1; i <= n; ++i) {
        if (i == n && isFree(n + 1)) continue;
        // Sagging moments are negative, so the sign is turned to compare with the capacity.
        // -1250000 becomes 12.5 after the division by 100000 and fails against a capacity of 12. A
        // span moment of 0 falls back on the moment at the left joint.
        const double m = rec.SpanMoments(i, 2) != 0 ? -rec.SpanMoments(i, 2) : jointMoment[ix(i)];
        spanPass[ix(i)] = m / 100000 > spanCap[ix(i)] ? 0 : 1;
        if (!(i == 1 && isFree(1)) && !spanPass[ix(i)]) {
            spanText += platform::Str(static_cast<float>(i)) + " ";
            out.failingSpans.push_back(i);
        }
    }
    for (int j = 1; j <= n + 1; ++j) {
        jointPass[ix(j)] = std::abs(jointMoment[ix(j)]) / 100000 > jointCap[ix(j)] ? 0 : 1;
        // Free and hinged outer joints are not named to the user; their entry in jointPass is set
        // all the same and goes out with the outcome.
        const bool endUnlabelled = (j == 1 || j == n + 1) && (isFree(j) || isPinned(j));
        if (!endUnlabelled && !jointPass[ix(j)] && j > 1) {
            jointText += platform::Str(static_cast<float>(j)) + " ";
            out.failingJoints.push_back(j);
        }
    }

    out.spanPass = spanPass;
    out.jointPass = jointPass;
    bool compression = false;
    if ((!spanText.empty() || !jointText.empty()) && mode == DesignMode::Interactive) {
        std::string text;
        if (!spanText.empty()) text = prompt(64) + spanText;
        if (!jointText.empty()) text += (text.empty() ? "" : "\r") + prompt(65) + jointText;
        message(text);
        // Choice 1 goes back to the editor and 2 goes on with compression steel; any other
        // cancels. Without a dialog hook, or with an answer of 0, choice 1 is taken.
        int option = job_.hooks.pickOption ? job_.hooks.pickOption(text, {prompt(66), prompt(67)}, 2) : 0;
        if (option == 0) option = 1;
        if (option == 1) {
            // Set to false, not emptied: design() then sees an answer and does not bring back the
            // earlier one, so a check that was due is withdrawn.
            longDeflection_ = false;
            writeBeam(rec);
            out.status = DesignStatus::BackToEditor;
            return out;
        }
        if (option != 2) {
            writeBeam(rec);
            out.status = DesignStatus::Cancelled;
            return out;
        }
        compression = true;
    }
    out.withCompressionSteel = compression;

    auto note = [&](const SectionResult& r, const std::string& what) {
        if (r.fails) out.sectionsThatFail.push_back(what);
    };
    // The pinned rule is passed as true just for joints 1 and n + 1, so an inner hinged support is
    // designed for its moment like any other.
    auto designJoint = [&](int j, bool pinnedRule) {
        const int span = governing[ix(j)];
        const double M = jointMoment[ix(j)];
        SectionResult r;
        if (pinnedRule && isPinned(j)) {
            r = DesignSectionSingly(rec, basis, j, span, M, FlangeInTension, AtSupport, true);
        } else if (compression && jointPass[ix(j)] != 1) {
            r = DesignSectionFlexure(rec, basis, j, span, M, jointCap[ix(j)], FlangeInTension, AtSupport);
            rec.JointSteelRequired(j, 2) = static_cast<float>(r.AsComp);
        } else {
            r = DesignSectionSingly(rec, basis, j, span, M, FlangeInTension, AtSupport, false);
        }
        StoreSectionResult(rec, r, j, span, AtSupport);
        if (r.designed) rec.JointSteelRequired(j, 1) = static_cast<float>(r.As);
        if (r.designed) {
            out.jointDesigned[ix(j)] = 1;
            out.jointAs[ix(j)] = r.As;
            out.jointAsComp[ix(j)] = r.AsComp;
        }
        note(r, "joint " + std::to_string(j));
    };

    for (int i = 1; i <= n; ++i) {
        const double M = rec.SpanMoments(i, 2);
        // A span with no moment, or whose column 1 equals the span length, gets no section design
        // and keeps the zeros set above.
        if (M != 0 && rec.SpanMoments(i, 1) != rec.SpanLength(i)) {
            const bool hogging = M > 0;
            SectionResult r;
            if (compression && spanPass[ix(i)] != 1)
                r = DesignSectionFlexure(rec, basis, 0, i, M, spanCap[ix(i)], FlangeInCompression, InSpan);
            else
                r = DesignSectionSingly(rec, basis, 0, i, M, hogging ? FlangeInTension : FlangeInCompression, InSpan,
                                        false);
            StoreSectionResult(rec, r, 0, i, InSpan);
            if (r.designed) {
                // The tension face takes As, the other face the compression steel (0 without it).
                rec.SpanSteelRequired(i, hogging ? 2 : 1) = static_cast<float>(r.As);
                rec.SpanSteelRequired(i, hogging ? 1 : 2) = static_cast<float>(r.AsComp);
                out.spanDesigned[ix(i)] = 1;
                out.spanAs[ix(i)] = r.As;
                out.spanAsComp[ix(i)] = r.AsComp;
            }
            note(r, "span " + std::to_string(i));
        }
        if (i == 1 && !isFree(1)) designJoint(1, true);
        // With two spans and no free ends the order is span 1, joint 1, joint 2, span 2, joint 3.
        // Each joint is designed once; a free last joint is left out.
        if (!(i == n && isFree(n + 1))) designJoint(i + 1, i == n);
    }

    writeBeam(rec);
    // The design sheet goes straight into the calculation sheet; a design sheet left by an interrupted older run
    // is removed as the merge did.
    const std::string analy = CalculationSheetPath(job_.projectPath, job_.slabName, rec.Name, ".Analy");
    const std::string analy1 = CalculationSheetPath(job_.projectPath, job_.slabName, rec.Name, ".Analy1");
    // The analysis sheet this engine wrote is still in memory; one written elsewhere is read.
    if (!sheetTextPath_.empty() && sheetTextPath_ == analy1)
        WriteCalculationSheetAfter(analy, sheetText_, DesignSheetText(rec, job_.prompts));
    else
        WriteCalculationSheet(analy, analy1, DesignSheetText(rec, job_.prompts));
    std::error_code ec;
    const std::string a2 = CalculationSheetPath(job_.projectPath, job_.slabName, rec.Name, ".Analy2");
    // The error-code forms do not throw, so a sheet that cannot be removed does not turn a
    // finished design into a file error.
    if (std::filesystem::is_regular_file(a2, ec)) std::filesystem::remove(a2, ec);
    out.status = DesignStatus::Designed;
    return out;
}

} // namespace beams
