#include "beams/SteelCollectors.h"

#include "beams/BarRecord.h"
#include "beams/BeamChange.h"
#include "beams/BarUtils.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "quantities/SteelQuantities.h"
#include "structure/ElementLists.h"
#include "state/Project.h"
#include "shell/Openers.h"
#include "structure/BeamStructures.h"
#include "structure/SlabFiles.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <optional>
#include <set>
#include <vector>

using structure::FindBeamIndex;

namespace beams {

namespace {

float RoundedLength(float length) { return beams::RoundedUpValue(length); }

// A row of the element (kind, slab, element) with the bar number, keyed on the current sheet.
quantities::SteelRow MakeRow(int kind, int slab, int element, int32_t bar, int16_t general, double quantity, int16_t steelKind,
                 float diameter, float length, int16_t shape, const std::string& description)
{
    quantities::SteelRow r;
    r.MainKey = quantities::IronMainKey(kind, slab, element, bar, state::Project.SheetNo);
    r.SubBuildNo = static_cast<int16_t>(kind);
    r.CielIndex = static_cast<int16_t>(slab);
    r.BeamIndex = static_cast<int16_t>(element);
    r.IronIndex = bar;
    r.General = general;
    r.Quantity = static_cast<float>(quantity);
    r.IronType = steelKind;
    r.Diameter = diameter;
    r.Length = RoundedLength(length);
    r.Shape = shape;
    r.ShtIndx = state::Project.SheetNo;
    r.Description = description;
    return r;
}

// Stores rows in one transaction: true when every row is committed. A refused key is told by the store, any
// other failure here.
bool StoreAll(quantities::IronStore& store, const std::vector<quantities::SteelRow>& rows)
{
    if (!store.begin()) return false;
    for (const quantities::SteelRow& r : rows) {
        if (r.MainKey.empty()) {
            store.rollback();
            quantities::Tell(quantities::KeyTooWideMessage(r.SubBuildNo, r.CielIndex, r.BeamIndex, r.IronIndex, state::Project.SheetNo));
            return false;
        }
        if (!store.upsert(r)) {
            store.rollback();
            quantities::Tell(quantities::QuantityPrompt(quantities::MsgSaveFailed));
            return false;
        }
    }
    if (store.commit()) return true;
    quantities::Tell(quantities::QuantityPrompt(quantities::MsgSaveFailed));
    return false;
}

// One stirrup kind of a beam: same section type, set, section values, diameter and length. Spans that differ in
// any of them are different stirrups with a mark and a row of their own.
struct StirrupKind {
    int16_t type = 0;
    int set = 0;
    std::array<float, 4> dims{};   // dimensions 1..4
    double total = 0;
    int32_t bar = 0;
    float length = 0;
    float diameter = 0;
    bool same(int16_t t, int s, const std::array<float, 4>& d, float dia, float len) const
    {
        return type == t && set == s && dims == d && diameter == dia && length == len;
    }
};

// What a beam's bars and stirrups give the quantities: its rows in order (bars in record order, then the stirrup
// kinds in the order they are first met along the spans), the bar records that carry the bars' rows, and the
// beam record with its stirrups' marks. Numbered afresh after `after`, or (no `after`) under the marks the bars
// and the record carry now: `agree` then says whether every bar and stirrup kind carries one mark above 0 of
// its own.
struct BeamSteel {
    std::vector<quantities::SteelRow> rows;
    std::vector<std::size_t> numbered;
    std::vector<std::size_t> uncounted;   // live bars that count no steel but carry a mark, which goes back to 0
    structure::BeamRecord beam;
    bool agree = true;
};

// Two rows count the same bar, marks aside: count, steel kind, diameter, length and shape.
bool SameSteel(const quantities::SteelRow& a, const quantities::SteelRow& b)
{
    return a.Quantity == b.Quantity && a.IronType == b.IronType && a.Diameter == b.Diameter && a.Length == b.Length &&
           a.Shape == b.Shape;
}

// Marks given to a beam's bars when they are numbered: a bar whose row is one the beam had before keeps that
// row's mark (so a mark keeps naming the bar it named), any other bar takes the next mark after every mark in use
// where the beam is shown and every mark the beam had (so a changed bar never takes a mark that named another).
// A bar that carries no mark of its own (made anew) may take an earlier row's mark of the same steel, but never
// one a bar still carrying it keeps: a first pass (claiming) notes those, whatever order the bars come in.
struct Renumbering {
    int32_t next = 0;
    std::vector<quantities::SteelRow> earlier;   // the beam's rows before, one a mark
    std::vector<bool> used;
    std::set<int32_t> taken;                     // marks other elements use where the beam is shown
    bool claiming = false;                       // the first pass: only notes the marks their bars keep
    std::set<int32_t> claimed;                   // earlier marks a bar carrying them keeps

    int32_t mark(int32_t carried, const quantities::SteelRow& steel)
    {
        if (claiming) {
            for (const quantities::SteelRow& e : earlier)
                if (carried > 0 && e.IronIndex == carried && SameSteel(e, steel) && !taken.count(carried)) claimed.insert(carried);
            return carried;
        }
        const auto keep = [&](bool sameMark) -> int32_t {
            for (std::size_t i = 0; i < earlier.size(); ++i) {
                const quantities::SteelRow& e = earlier[i];
                if (used[i] || (sameMark && e.IronIndex != carried) || !SameSteel(e, steel) || taken.count(e.IronIndex)) continue;
                if (!sameMark && claimed.count(e.IronIndex)) continue;
                used[i] = true;
                return e.IronIndex;
            }
            return 0;
        };
        if (const int32_t m = carried > 0 ? keep(true) : 0) return m;
        if (const int32_t m = keep(false)) return m;
        return ++next;
    }
};

BeamSteel CountBeamSteel(const structure::BeamRecord& record, const std::vector<beams::BarRecord>& bars, int slabNo,
                         int beamNo, const std::string& description, Renumbering* after)
{
    BeamSteel out;
    out.beam = record;
    structure::BeamRecord& beam = out.beam;
    const int16_t mainKind = quantities::GetSteelKind(beam.SteelStrength(1));
    const int16_t stirrupKind = quantities::GetSteelKind(beam.SteelStrength(2));
    const int repetitions = beam.Repetitions < 1 ? 1 : beam.Repetitions;
    std::set<int32_t> marks;
    auto mark = [&](int32_t given, const quantities::SteelRow& steel) {
        const int32_t m = after ? after->mark(given, steel) : given;
        if (!after && (m <= 0 || !marks.insert(m).second)) out.agree = false;
        return m;
    };

    for (std::size_t i = 0; i < bars.size(); ++i) {
        const beams::BarRecord& b = bars[i];
        if (!b.isLive() || b.Origin != beams::OriginDetailing || b.PointCount == 0) continue;
        const double quantity = static_cast<double>(b.BarCount) * repetitions;
        // A bar that counts no steel gets no row and keeps no mark.
        if (!beams::BarCountsSteel(b)) {
            if (b.BarNumber != 0) {
                out.uncounted.push_back(i);
                if (!after) out.agree = false;
            }
            continue;
        }
        out.numbered.push_back(i);
        quantities::SteelRow row = MakeRow(1, slabNo, beamNo, 0, 2, quantity, mainKind, b.BarDiameter, b.BarLength,
                                           b.BarShape < 1 ? int16_t(1) : b.BarShape, description);
        row.IronIndex = mark(b.BarNumber, row);
        row.MainKey = quantities::IronMainKey(1, slabNo, beamNo, row.IronIndex, row.ShtIndx);
        out.rows.push_back(std::move(row));
    }

    // Stirrup kinds in the order they are first met along the spans. A beam has at most 30 spans of two sets,
    // so every kind it can have fits.
    std::vector<StirrupKind> kinds;
    struct SetOf {
        int span, set;
        std::size_t kind;
    };
    std::vector<SetOf> counted;   // each counted set and its kind: marked once every kind's count is known
    std::array<float, 4> previous{};
    const int spans = std::min<int>(beam.spanCount(), structure::MaxBeamSpans);
    for (int span = 1; span <= spans; ++span) {
        const int16_t type = beam.SectionType(span);
        std::array<float, 4> dims{};
        if (type == 2 || type == 3 || type == 5)
            dims = {beam.SectionDims(span, 1), beam.SectionDims(span, 2), beam.SectionDims(span, 3),
                    beam.SectionDims(span, 4)};
        else if (type == 1 || type == 4 || type == 6 || type == 7)
            dims = {0.0f, beam.SectionDims(span, 2), 0.0f, beam.SectionDims(span, 4)};
        else
            dims = previous;   // a type the editor does not make: the values of the span before
        previous = dims;
        const int sets = (type == 2 || type == 3) ? 2 : 1;
        // A second set of a section that counts one is no steel of the quantities: it keeps no mark.
        if (sets == 1) beam.StirrupCount(span, 2) = 0;
        for (int set = 1; set <= sets; ++set) {
            // Offset 6383 holds the stirrup count of the span and set, 7343 its bar number.
            const int16_t stirrups = beam.StirrupLegs(span, set);
            const float diameter = beam.StirrupDiameter(span, set);
            const float length = RoundedLength(beam.StirrupLength(span, set));
            // A set without stirrups (a rib's span that needs none) counts no steel: no mark and no row.
            if (!quantities::CountsSteel(stirrups, diameter, length)) {
                beam.StirrupCount(span, set) = 0;
                continue;
            }
            std::size_t kind = kinds.size();
            for (std::size_t k = 0; k < kinds.size(); ++k)
                if (kinds[k].same(type, set, dims, diameter, length)) kind = k;
            if (kind < kinds.size()) {
                kinds[kind].total += stirrups;
                // Under the present marks one kind has one mark.
                if (!after && beam.StirrupCount(span, set) != kinds[kind].bar) out.agree = false;
            } else {
                StirrupKind k;
                k.type = type;
                k.set = set;
                k.dims = dims;
                k.total = stirrups;
                k.bar = beam.StirrupCount(span, set);   // the mark it carries, until it is marked below
                k.length = length;
                k.diameter = diameter;
                kinds.push_back(k);
            }
            counted.push_back({span, set, kind});
        }
    }
    const int stirrupRepetitions = beam.Kind == 3 ? 1 : repetitions;
    for (StirrupKind& k : kinds) {
        quantities::SteelRow row = MakeRow(1, slabNo, beamNo, 0, 2, k.total * stirrupRepetitions, stirrupKind, k.diameter,
                                           k.length, 3, description);
        k.bar = row.IronIndex = mark(k.bar, row);
        row.MainKey = quantities::IronMainKey(1, slabNo, beamNo, row.IronIndex, row.ShtIndx);
        out.rows.push_back(std::move(row));
    }
    for (const SetOf& s : counted) beam.StirrupCount(s.span, s.set) = static_cast<int16_t>(kinds[s.kind].bar);
    return out;
}

// The beam's bar file, its record and its numbers; false when the beam has nothing to count (an unknown slab or
// beam, a beam its record does not mark as detailed). A detailed beam whose bar file holds no bar (detailed with no
// longitudinal bar) still has the stirrups of its record to count.
struct BeamBars {
    int16_t slabNo = 0, beamNo = 0;
    std::string barName;
    std::vector<beams::BarRecord> bars;
    structure::BeamRecord beam;
};

bool ReadBeamBars(const std::string& ProjectFolder, std::string& SlabName, std::string& BeamName, BeamBars& out)
{
    SlabName = platform::Trim(SlabName);
    BeamName = platform::Trim(BeamName);
    // The beam's bar file, I_<beam>.<slab>, as its opener makes it (a missing one is made empty).
    out.slabNo = shell::FindSlabNo(SlabName);
    out.barName = beams::BeamBarFileName(BeamName, out.slabNo);
    if (platform::Trim(ProjectFolder).empty() || out.slabNo == 0 || out.barName.empty()) return false;
    {
        platform::ScopedFile barFile{platform::FreeFile()};
        platform::OpenRandom(barFile.no(), platform::JoinPath(ProjectFolder, out.barName), shell::RecordLengths::Bar);
        out.bars = beams::ReadBars(barFile.no());
    }
    FindBeamIndex(SlabName, BeamName, out.beamNo);
    if (out.beamNo == 0 || !structure::ReadStructure(ProjectFolder, out.slabNo, out.beamNo, out.beam)) return false;
    // Bars that a cut-short generation left under a record that does not mark them are no beam's steel.
    return beams::BeamRecordMarksBars(out.beam);
}

// Two rows name the same bar the same way: mark, count, steel kind, diameter, length and shape.
bool SameBar(const quantities::SteelRow& a, const quantities::SteelRow& b)
{
    return a.IronIndex == b.IronIndex && a.Quantity == b.Quantity && a.IronType == b.IronType &&
           a.Diameter == b.Diameter && a.Length == b.Length && a.Shape == b.Shape;
}

// The files of a placed beam being changed that wait aside (its slab's beam records, then its bar file, barNow
// the bar file's name now), each with the file it replaces.
std::vector<FileAside> BeamFilesAside(const std::string& folder, int16_t slabNo, const std::string& barNow)
{
    std::vector<FileAside> files;
    const std::string beamsName = structure::SlabFileName("BEAMS", slabNo);
    if (shell::FileNameNow(beamsName) != beamsName)
        files.push_back({platform::JoinPath(folder, shell::FileNameNow(beamsName)), platform::JoinPath(folder, beamsName)});
    if (!barNow.empty() && shell::FileInPlace(barNow) != barNow)
        files.push_back({platform::JoinPath(folder, barNow), platform::JoinPath(folder, shell::FileInPlace(barNow))});
    return files;
}

} // namespace

bool BarCountsSteel(const BarRecord& bar)
{
    return quantities::CountsSteel(bar.BarCount, bar.BarDiameter, RoundedLength(bar.BarLength));
}

void SaveBeamIronQnt(const std::string& ProjectFolder, std::string& SlabName, std::string& BeamName, int16_t& Result)
{
    SaveBeamIronQntOn(ProjectFolder, SlabName, BeamName, {state::Project.SheetNo}, Result);
}

void SaveBeamIronQntOn(const std::string& ProjectFolder, std::string& SlabName, std::string& BeamName,
                       const std::vector<int16_t>& sheetList, int16_t& Result)
{
    Result = 1;
    BeamBars read;
    if (!ReadBeamBars(ProjectFolder, SlabName, BeamName, read)) return;
    std::vector<int16_t> sheets;
    for (int16_t n : sheetList)
        if (std::find(sheets.begin(), sheets.end(), n) == sheets.end()) sheets.push_back(n);
    if (sheets.empty()) sheets.push_back(state::Project.SheetNo);

    // From here on the beam has bars to count: what keeps them out of the store is a failure.
    Result = 2;
    quantities::IronStore store(ProjectFolder);
    if (!store.ok()) return;
    const std::string element = quantities::ElementKey(1, read.slabNo, read.beamNo);
    // The marks in use where the beam is shown (all of the project's when marks are numbered over it), the beam's
    // own apart, and the beam's rows before: one a mark.
    Renumbering numbering;
    const bool perSheet = state::Project.BarMarkNumbering != 1;
    const std::vector<quantities::SteelRow> own = store.rowsOfElement(element);
    if (own.empty()) {
        // Numbered for the first time: after the highest mark in use where it is shown.
        for (int16_t sheet : sheets) numbering.next = std::max(numbering.next, store.maxIronIndex(sheet));
    }
    for (const quantities::SteelRow& r : own.empty() ? own : store.allRows()) {
        if (r.BldClBeam == element) {
            numbering.next = std::max(numbering.next, r.IronIndex);
            const bool seen = std::any_of(numbering.earlier.begin(), numbering.earlier.end(),
                                          [&r](const quantities::SteelRow& e) { return e.IronIndex == r.IronIndex; });
            if (!seen) numbering.earlier.push_back(r);
        } else if (!perSheet || std::find(sheets.begin(), sheets.end(), r.ShtIndx) != sheets.end()) {
            numbering.taken.insert(r.IronIndex);
            numbering.next = std::max(numbering.next, r.IronIndex);
        }
    }
    numbering.used.assign(numbering.earlier.size(), false);
    numbering.claiming = true;
    CountBeamSteel(read.beam, read.bars, read.slabNo, read.beamNo, BeamName, &numbering);
    numbering.claiming = false;
    BeamSteel steel = CountBeamSteel(read.beam, read.bars, read.slabNo, read.beamNo, BeamName, &numbering);
    std::vector<beams::BarRecord>& bars = read.bars;
    const std::vector<std::size_t>& numbered = steel.numbered;
    if (steel.rows.empty()) {
        Result = 1;   // nothing of it counts steel
        return;
    }
    // One row a bar on each sheet that shows the beam: each sheet's schedule lists the bars it shows; the reports
    // count a bar once.
    std::vector<quantities::SteelRow> rows;
    for (int16_t sheet : sheets)
        for (quantities::SteelRow r : steel.rows) {
            r.ShtIndx = sheet;
            r.MainKey = quantities::IronMainKey(1, read.slabNo, read.beamNo, r.IronIndex, sheet);
            rows.push_back(std::move(r));
        }

    // The bar file as it will be: the bars' marks in their records, written aside and put in place whole. A placed
    // beam being changed has its new bars aside already: they reach the bar file's place only here.
    const std::string asidePath = platform::JoinPath(ProjectFolder, read.barName);
    const std::string barPath = platform::JoinPath(ProjectFolder, shell::FileInPlace(read.barName));
    std::string before, after;
    platform::ReadWholeFile(barPath, before);
    if (asidePath == barPath) after = before;
    else platform::ReadWholeFile(asidePath, after);
    const auto put = [&after](std::size_t i, const beams::BarRecord& bar) {
        const platform::Record r = bar.toRecord();
        const std::size_t at = i * static_cast<std::size_t>(beams::BarRecordLength);
        if (after.size() < at + r.size()) after.resize(at + r.size(), ' ');
        after.replace(at, r.size(), reinterpret_cast<const char*>(r.bytes().data()), r.size());
    };
    for (std::size_t n = 0; n < numbered.size(); ++n) {
        bars[numbered[n]].BarNumber = static_cast<int16_t>(steel.rows[n].IronIndex);
        put(numbered[n], bars[numbered[n]]);
    }
    // A bar that counts no steel keeps no number of an earlier placement: no row carries it.
    for (std::size_t i : steel.uncounted) {
        bars[i].BarNumber = 0;
        put(i, bars[i]);
    }

    // The rows, the bar file and the beam record change together: the rows go in uncommitted, the two files
    // follow, and the rows commit last. A step that fails puts back what went before it, so the store, the bar
    // file and the record stay as they were (told).
    const auto fail = [] { quantities::Tell(quantities::QuantityPrompt(quantities::MsgSaveFailed)); };
    if (!store.begin()) return fail();
    bool stored = store.deleteElement(element);
    for (const quantities::SteelRow& r : rows) {
        if (!stored) break;
        if (r.MainKey.empty()) {
            store.rollback();
            quantities::Tell(quantities::KeyTooWideMessage(r.SubBuildNo, r.CielIndex, r.BeamIndex, r.IronIndex, r.ShtIndx));
            return;
        }
        stored = store.upsert(r);
    }
    if (!stored) {
        store.rollback();
        return fail();
    }
    if (asidePath != barPath) {
        // A placed beam being changed: its bars and its record are made whole aside and go in place with the
        // rows' commit under a journal (beams/BeamChange.h); what fails is put back as it was.
        const bool written = platform::WriteFileAtomic(asidePath, after) &&
                             structure::WriteStirrupBarNumbers(ProjectFolder, read.slabNo, read.beamNo, steel.beam);
        const std::vector<FileAside> files = BeamFilesAside(ProjectFolder, read.slabNo, read.barName);
        const std::string journal = ChangeJournalPath(ProjectFolder, shell::FileInPlace(read.barName));
        shell::SetFilesAside({});
        if (!written) store.rollback();
        if (!written || !PutFilesInPlace(journal, files, &store, element, rows)) return fail();
        structure::CurrentBeam = steel.beam;
        Result = 0;
        return;
    }
    if (after != before && !platform::WriteFileAtomic(barPath, after)) {
        store.rollback();
        return fail();
    }
    const auto putFileBack = [&] {
        if (after != before && !platform::WriteFileAtomic(barPath, before))
            std::fprintf(stderr, "Beam bar file %s could not be put back\n", barPath.c_str());
    };
    if (!structure::WriteStirrupBarNumbers(ProjectFolder, read.slabNo, read.beamNo, steel.beam)) {
        store.rollback();
        putFileBack();
        return fail();
    }
    if (!store.commit()) {
        store.rollback();
        putFileBack();
        structure::WriteStirrupBarNumbers(ProjectFolder, read.slabNo, read.beamNo, read.beam);
        return fail();
    }
    structure::CurrentBeam = steel.beam;
    Result = 0;
}

bool BeamRowsInStep(const std::string& ProjectFolder, const std::string& SlabName, const std::string& BeamName,
                    bool marksOnly, const std::vector<int16_t>& sheets)
{
    std::string slab = SlabName, name = BeamName;
    BeamBars read;
    const bool counted = ReadBeamBars(ProjectFolder, slab, name, read);
    std::vector<quantities::SteelRow> stored;
    if (read.slabNo != 0 && platform::FileExists(platform::JoinPath(ProjectFolder, "Iron.MDB"))) {
        int16_t beamNo = read.beamNo;
        if (beamNo == 0) FindBeamIndex(slab, name, beamNo);
        if (beamNo != 0) {
            quantities::IronStore store(ProjectFolder);
            if (!store.ok()) return true;   // told by the store; nothing here can be compared
            stored = store.rowsOfElement(quantities::ElementKey(1, read.slabNo, beamNo));
        }
    }
    if (!counted) return stored.empty();
    const BeamSteel steel = CountBeamSteel(read.beam, read.bars, read.slabNo, read.beamNo, name, nullptr);
    if (!steel.agree) return false;
    // The rows of each sheet that holds any are the bars' rows; given the sheets that show the beam, those are
    // the sheets that hold them.
    std::set<int16_t> held;
    for (const quantities::SteelRow& s : stored) held.insert(s.ShtIndx);
    if (!sheets.empty() && held != std::set<int16_t>(sheets.begin(), sheets.end())) return false;
    if (held.empty()) held.insert(0);
    for (int16_t sheet : held) {
        std::vector<quantities::SteelRow> onSheet;
        for (const quantities::SteelRow& s : stored)
            if (s.ShtIndx == sheet) onSheet.push_back(s);
        if (steel.rows.size() != onSheet.size()) return false;
        for (const quantities::SteelRow& r : steel.rows) {
            const auto at = std::find_if(onSheet.begin(), onSheet.end(), [&](const quantities::SteelRow& s) {
                return marksOnly ? s.IronIndex == r.IronIndex : SameBar(r, s);
            });
            if (at == onSheet.end()) return false;
        }
    }
    return true;
}

void SaveRipIronQnt(const std::string& ProjectFolder, std::string& SlabName, int32_t& TopBarNo, int32_t& BottomBarNo,
                    int32_t& StirrupBarNo, int16_t& Result)
{
    Result = 1;
    SlabName = platform::Trim(SlabName);
    if (SlabName.empty()) return;
    float total = 0, ribWidth = 0, topDiameter = 0, mainLength = 0, bottomDiameter = 0, stirrupDiameter = 0,
          stirrupSpacing = 0, thickness = 0, floorHeight = 0;
    int16_t stirrupType = 0, topCount = 0, bottomCount = 0, spare = 0, err = 0, concrete = 0, mainSteel = 0,
            stirrupSteel = 0, repetitions = 0;
    structure::GetSlabRibSteel(SlabName, total, ribWidth, stirrupType, topCount, topDiameter, mainLength, bottomCount,
                    bottomDiameter, spare, stirrupDiameter, stirrupSpacing, err);
    structure::GetSlabMaterials(SlabName, concrete, mainSteel, stirrupSteel, thickness, floorHeight, repetitions, err);
    const int16_t slabNo = shell::FindSlabNo(SlabName);
    if (slabNo == 0) return;   // rows of no slab would never be reported or deleted
    // From here on the slab has rows to store: what keeps them out of the store is a failure.
    Result = 2;

    // The stirrup length: record 1 of the slab's rib bar file when it is live.
    float stirrupLength = 0;
    {
        int16_t ribNo = 0;
        platform::ScopedFile ribFile;
        int16_t recLen = 0, count = 0;
        const bool opened = shell::OpenRibIronFile(ribNo, ProjectFolder, SlabName, recLen, count);
        ribFile.reset(ribNo);
        if (opened && count >= 1) {
            beams::BarRecord first = beams::GetBar(ribNo, 1);
            if (first.isLive()) stirrupLength = first.BarLength;
        }
    }

    quantities::IronStore store(ProjectFolder);
    if (!store.ok()) return;
    const int16_t mainKind = quantities::GetSteelKind(mainSteel);
    const int16_t stirrupKind = quantities::GetSteelKind(stirrupSteel);
    int32_t bar = store.maxIronIndex();

    const double barFactor = mainLength > 0 ? static_cast<double>(total) / mainLength + 1.0 : 1.0;
    const int top = topCount < 1 ? 1 : topCount;
    const int bottom = bottomCount < 1 ? 1 : bottomCount;
    // The stirrups run along the ribs' total length; a slab that gives none has one rib of the main bars' length
    // (as the bars' factor counts it), and its section's "@" spacing runs along that.
    const double stirrupRun = total > 0 ? total : mainLength;
    const double stirrupFactor = stirrupSpacing > 0 && stirrupRun > 0 ? stirrupRun / stirrupSpacing + 1.0 : 1.0;
    // Each of the three that counts steel is numbered and stored; one that counts none (no diameter, no bar
    // length, no stirrup drawn yet) keeps number 0 and has no row.
    std::vector<quantities::SteelRow> rows;
    const auto add = [&](double quantity, int16_t kind, float diameter, float length) -> int32_t {
        if (!quantities::CountsSteel(quantity, diameter, RoundedLength(length))) return 0;
        rows.push_back(MakeRow(5, slabNo, 0, ++bar, 2, quantity, kind, diameter, length, 1, SlabName));
        return bar;
    };
    const int32_t topBar = add(barFactor * top, mainKind, topDiameter, mainLength);
    const int32_t bottomBar = add(barFactor * bottom, mainKind, bottomDiameter, mainLength);
    const int32_t stirrupBar = add(stirrupFactor, stirrupKind, stirrupDiameter, stirrupLength);
    if (rows.empty()) {
        Result = 1;
        return;
    }
    if (!StoreAll(store, rows)) return;
    TopBarNo = topBar;
    BottomBarNo = bottomBar;
    StirrupBarNo = stirrupBar;
    Result = 0;
}

void SaveCielBarQnt(const std::string& ProjectFolder, std::string& SlabName, int32_t& BarNo, float& Quantity,
                    float& Diameter, float& Length, int16_t& Sheet, std::string& Description, int16_t& Result)
{
    Result = 1;
    BarNo = 0;
    Quantity = 0;
    Diameter = 0;
    Length = 0;
    Sheet = 0;
    Description.clear();
    if (platform::Trim(SlabName).empty()) {
        SlabName = platform::Trim(SlabName);
        return;
    }
    const int16_t slabNo = shell::FindSlabNo(SlabName);
    if (slabNo == 0) {
        quantities::Tell(quantities::QuantityPrompt(quantities::MsgNoMesh));
        return;
    }

    // From here on a store that cannot answer or take the slab's row is a failure.
    Result = 2;
    quantities::IronStore store(ProjectFolder);
    if (!store.ok()) return;
    const std::string prefix = quantities::ElementKey(4, slabNo, 0);
    const std::vector<quantities::SteelRow> found = store.rowsOfElement(prefix, 1);
    if (!found.empty()) {
        const quantities::SteelRow& r = found.front();
        BarNo = r.IronIndex;
        Quantity = r.Quantity;
        Diameter = r.Diameter;
        Length = r.Length;
        Sheet = r.ShtIndx;
        Description = r.Description;
        Result = 0;
        return;
    }

    int16_t sheets = 0, welded = 0, err = 0;
    float diameter = 0, spacingX = 0, spacingY = 0, width = 0, length = 0;
    structure::GetSlabMesh(SlabName, sheets, diameter, spacingX, spacingY, width, length, welded, err);
    double count = 0;
    float barLength = 0;
    if (welded == 1) {
        count = sheets;
        barLength = length;
    } else {
        if (!(spacingX > 0) || !(spacingY > 0)) {
            quantities::Tell(quantities::QuantityPrompt(quantities::MsgNoMesh));
            Result = 1;
            return;
        }
        count = platform::RoundHalfEven(static_cast<double>(length) / spacingY + 1.0) +
                platform::RoundHalfEven(static_cast<double>(width) / spacingX + 1.0);
        barLength = length > width ? length : width;
    }
    // A mesh that counts no steel (a welded mesh of no sheets, as a new slab has until its sheets are typed, or no
    // diameter or length) is only a label: nothing to count, no row.
    if (!quantities::CountsSteel(count, diameter, RoundedLength(barLength))) {
        Result = 1;
        return;
    }
    const int32_t bar = store.maxIronIndex() + 1;
    quantities::SteelRow row = MakeRow(4, slabNo, 0, bar, 2, count, 1, diameter, barLength, 1,
                           "# " + platform::Str(diameter) + platform::Str(spacingX) + "\\" + platform::Str(spacingY));
    if (!StoreAll(store, {row})) return;
    const std::optional<quantities::SteelRow> stored = store.rowByKey(row.MainKey);
    if (!stored) return;
    BarNo = stored->IronIndex;
    Quantity = stored->Quantity;
    Diameter = stored->Diameter;
    Length = stored->Length;
    Sheet = stored->ShtIndx;
    Description = stored->Description;
    Result = 0;
}

void FindCielBarQnt(const std::string& ProjectFolder, std::string& SlabName, int32_t& BarNo, int16_t& Result)
{
    Result = 1;
    BarNo = 0;
    SlabName = platform::Trim(SlabName);
    if (SlabName.empty() || !platform::FileExists(platform::JoinPath(ProjectFolder, "Iron.MDB"))) return;
    const int16_t slabNo = shell::FindSlabNo(SlabName);
    if (slabNo == 0) return;
    quantities::IronStore store(ProjectFolder);
    if (!store.ok()) return;
    const std::vector<quantities::SteelRow> found = store.rowsOfElement(quantities::ElementKey(4, slabNo, 0), 1);
    if (found.empty()) return;
    BarNo = found.front().IronIndex;
    Result = 0;
}

bool DelBeamIronQntWithFiles(const std::string& ProjectFolder, std::string& SlabName, std::string& BeamName)
{
    const int16_t slabNo = shell::FindSlabNo(SlabName);
    int16_t beamNo = 0;
    FindBeamIndex(SlabName, BeamName, beamNo);
    const std::string barNow = slabNo > 0 ? BeamBarFileName(BeamName, slabNo) : std::string();
    const std::vector<FileAside> files = slabNo > 0 ? BeamFilesAside(ProjectFolder, slabNo, barNow) : std::vector<FileAside>{};
    if (files.empty()) {
        quantities::DelBeamNoIronQnt(ProjectFolder, slabNo, beamNo);
        return true;
    }
    // The rows go uncommitted, the files follow, and the rows' removal commits last, as a numbering's rows do.
    const std::string journal = ChangeJournalPath(ProjectFolder, shell::FileInPlace(barNow));
    const std::string element = beamNo > 0 ? quantities::ElementKey(1, slabNo, beamNo) : std::string();
    shell::SetFilesAside({});
    bool done = false;
    if (element.empty() || !platform::FileExists(platform::JoinPath(ProjectFolder, "Iron.MDB"))) {
        done = PutFilesInPlace(journal, files, nullptr, {}, {});
    } else {
        quantities::IronStore store(ProjectFolder);
        done = store.ok() && store.begin();
        if (done && !store.deleteElement(element)) {
            store.rollback();
            done = false;
        }
        done = done && PutFilesInPlace(journal, files, &store, element, {});
    }
    if (!done) quantities::Tell(quantities::QuantityPrompt(quantities::MsgSaveFailed));
    return done;
}

void DelBeamIronQnt(const std::string& ProjectFolder, std::string& SlabName, std::string& BeamName)
{
    const int16_t slabNo = shell::FindSlabNo(SlabName);
    int16_t beamNo = 0;
    FindBeamIndex(SlabName, BeamName, beamNo);
    quantities::DelBeamNoIronQnt(ProjectFolder, slabNo, beamNo);
}

} // namespace beams
