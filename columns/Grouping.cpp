/*
 * Sorts the columns of a level into groups of equal section and load band, and fills an empty
 * columns file first. RegroupColumns drives the run: it checks slab, folder and settings, has
 * PrepareColumnLoads supply missing columns, then hands the records to FormGroups, which works
 * purely in memory with LoadBand and GroupKey. The new group file must be in place before
 * DiscardLevelGroups drops what belonged to the old groups. The current slab comes from
 * state::Project at each step, so it must stay the same throughout a run. GroupingMessage turns
 * the outcome into text.
 */
#include "columns/Grouping.h"

#include "columns/ColumnTexts.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "quantities/SteelQuantities.h"
#include "columns/SectionDimensions.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "shell/Openers.h"
#include "shell/Prompts.h"
#include "structure/PlacedItems.h"
#include "structure/SlabRecord.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace columns {

// Relies on the default floating-point rounding mode, where nearbyint takes 2.5 to 2 and 3.5 to 4.
long RoundHalfEven(double x)
{
    // Stored values reach here: no number, or one beyond a long, must not be cast as it stands.
    const double r = std::nearbyint(x);
    if (std::isnan(r)) return 0;
    // The limit is 2^63, which a double holds exactly while 2^63 - 1 it cannot, hence >= here. The
    // lower limit -2^63 still fits, so the test below is a strict one.
    if (r >= 9223372036854775808.0) return std::numeric_limits<long>::max();
    if (r < -9223372036854775808.0) return std::numeric_limits<long>::min();
    return static_cast<long>(r);
}

// With loads from 100 to 165 and a step of 20 there are trunc(165 / 20) + 1 = 9 bands: 100 to 120,
// 120 to 140 and so on. A load of 130 lies in band 2, and 120 exactly still belongs to band 1. The
// rounded step only sets the number of bands; their bounds use the step as given.
int LoadBand(float nd, float minNd, float maxNd, float step)
{
    // Band 1 excludes its own lower bound, so the smallest load would otherwise find no band.
    if (nd == minNd) return 1;
    long roundedStep = RoundHalfEven(step);
    if (roundedStep == 0) {
        step = DefaultLoadStep;
        roundedStep = 20;
    }
    // The band count, in double so that no quotient overflows, and no more bands than an int numbers.
    const double count = std::trunc(static_cast<double>(RoundHalfEven(maxNd)) / static_cast<double>(roundedStep)) + 1;
    // A largest load far enough below zero makes the count zero or negative, and then there is no
    // band to search.
    if (!(count >= 1)) return 0;
    const long last = count > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<long>(count);
    auto lo = [&](long j) { return static_cast<float>(minNd + static_cast<float>(j - 1) * step); };
    auto hi = [&](long j) { return static_cast<float>(minNd + static_cast<float>(j) * step); };
    // The bands join end to end (the upper bound of j is the lower of j + 1) and rise with j when the step is
    // positive, so the first band whose upper bound reaches nd is the only one that can hold it: found by halving
    // rather than by counting through every band up to a stored maximum.
    if (!(step > 0)) return 0;   // bands that fall with j hold no load
    long a = 1, b = last;
    // Written as a negated comparison so that a load that is no number also leaves here.
    if (!(nd <= hi(b))) return 0;
    // Invariant: the band sought stays within a..b. For 130 in the example above, b goes 9, 5, 3,
    // 2, then a becomes 2 and the loop ends.
    while (a < b) {
        const long m = a + (b - a) / 2;
        if (nd <= hi(m)) b = m;
        else a = m + 1;
    }
    // The halving tested upper bounds only; a load below the smallest one would end in band 1 and
    // is turned away here.
    return lo(a) < nd ? static_cast<int>(a) : 0;
}

namespace {

std::string DimText(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

int KindOf(const ColumnRecord& c) { return c.Shape; }

std::string NumberText(int n) { return std::to_string(n); }

} // namespace

// A kind 1 column of 30 by 60 in band 2 gives "1|30|60#2". The separators keep 3 and 06 apart from
// 30 and 6. Kind 0 is not read as 1 here, so the two never share a group.
std::string GroupKey(const ColumnRecord& c, int band)
{
    int kind = KindOf(c);
    std::string key = NumberText(kind);
    // A kind outside the table compares all five dimensions, since nothing tells which of them it
    // uses.
    int n = kind >= 1 && kind <= 7 ? SectionDimCounts[static_cast<std::size_t>(kind)] : 5;
    for (int k = 1; k <= n; ++k) key += "|" + DimText(c.dim(k));
    return key + "#" + NumberText(band);
}

// Groups are numbered in the order their first member appears in the file. The groups vector is
// cleared at the start, and after a stop on a full table it holds only part of the work, so
// callers must use it only on Done.
GroupingStatus FormGroups(const std::vector<ColumnRecord>& cols, float loadStep,
                          const structure::ColumnSettingsRecord& settings, std::vector<ColumnGroupRecord>& groups,
                          std::string& failedName)
{
    groups.clear();
    // The negated comparison also catches a load that is no number. Checking before the passes
    // below keeps such a value out of the minima, maxima and bands.
    for (const ColumnRecord& c : cols)
        if (c.isLive() && !(std::fabs(c.Nd) <= MaxColumnLoad)) {
            failedName = platform::Trim(c.ColumnName);
            return GroupingStatus::LoadOutOfRange;
        }
    // First pass: the smallest and largest load of each kind among the live columns.
    std::vector<float> minNd(9, 100000.0f), maxNd(9, -100000.0f);
    // Shapes 0 to 7 have a slot each; every other value shares slot 8, so a damaged shape cannot
    // index past the vectors.
    auto slot = [](int16_t shape) { return shape >= 0 && shape <= 7 ? static_cast<std::size_t>(shape) : std::size_t{8}; };
    for (const ColumnRecord& c : cols) {
        if (!c.isLive()) continue;
        std::size_t s = slot(c.Shape);
        if (c.Nd < minNd[s]) minNd[s] = c.Nd;
        if (c.Nd > maxNd[s]) maxNd[s] = c.Nd;
    }
    // Second pass: each live column into the group of its key.
    std::vector<std::string> keys, names;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const ColumnRecord& c = cols[i];
        if (!c.isLive()) continue;
        std::size_t s = slot(c.Shape);
        std::string key = GroupKey(c, LoadBand(c.Nd, minNd[s], maxNd[s], loadStep));
        std::string name = platform::Trim(c.ColumnName);
        // The position counts dead records too, so the number stays that of the record in the
        // columns file.
        int16_t recordNo = static_cast<int16_t>(i + 1);
        // keys, names and groups run in parallel: index g means the same group in all three.
        std::size_t g = 0;
        while (g < keys.size() && keys[g] != key) ++g;
        if (g < keys.size()) {
            ColumnGroupRecord& grp = groups[g];
            // Checked before the count rises, because MemberRecords is indexed by the new count
            // just below.
            if (grp.ColumnCount >= MaxGroupMembers) {
                failedName = platform::Trim(grp.GroupName);
                return GroupingStatus::TooManyMembers;
            }
            names[g] += "," + name;
            grp.ColumnCount = static_cast<int16_t>(grp.ColumnCount + 1);
            grp.MemberRecords[static_cast<std::size_t>(grp.ColumnCount - 1)] = recordNo;
            // The uncut list lives in names[g]; the record takes only what fits its width, so
            // later names may be missing there though their record numbers are kept.
            grp.MemberNames = names[g].substr(0, MemberNamesWidth);
            // Load and moment are raised independently, so the pair designed for may come from two
            // different members.
            if (c.Nd > grp.Pu) grp.Pu = c.Nd;
            if (c.Moment > grp.MuxMax) grp.MuxMax = c.Moment;
            continue;
        }
        if (static_cast<int>(groups.size()) >= MaxGroups) {
            failedName = name;
            return GroupingStatus::TooManyGroups;
        }
        keys.push_back(key);
        names.push_back(name);
        ColumnGroupRecord grp;
        grp.Flag = "1";
        grp.GroupName = "Gr-C" + std::to_string(groups.size() + 1);
        grp.GroupSettings = settings;
        ResetGroupRecord(grp);
        grp.ColumnCount = 1;
        grp.MemberRecords[0] = recordNo;
        // The length is the first member's; it is not part of the key, and later members do not
        // change it.
        grp.Length = c.Length;
        grp.MemberNames = name.substr(0, MemberNamesWidth);
        grp.Shape = c.Shape;
        grp.Pu = c.Nd;
        grp.MuxMax = c.Moment;
        for (int k = 1; k <= 5; ++k) grp.setDim(k, c.dim(k));
        grp.GroupSettings.Flag = "1";
        groups.push_back(std::move(grp));
    }
    return GroupingStatus::Done;
}

namespace {

// The slab is looked up by name, for the necks as well. Callers take number 0 as not found.
ColumnLevel CurrentLevel(int16_t ForFootsCols1)
{
    std::string name = state::Project.SlabName;
    return ColumnLevel{shell::FindSlabNo(name), ForFootsCols1 != 0};
}

struct SlabEntry {
    int recordNo = 0;
    std::string name;   // trimmed, upper case
};

// Records with a blank name are listed too, so readers of the list must skip them. The list is
// empty when the slabs file cannot be opened.
std::vector<SlabEntry> AllSlabs()
{
    std::vector<SlabEntry> out;
    int16_t f = 0, len = 0, count = 0;
    if (!shell::OpenSlabsFile(f, state::Project.Path, len, count)) return out;
    platform::ScopedFile file(f);
    for (int i = 1; i <= count; ++i)
        out.push_back({i, platform::UCase(platform::Trim(structure::SlabRecord::decode(platform::GetRecord(f, i)).Name))});
    file.close();
    return out;
}

} // namespace

// The necks level first gets its records, from the slab's columns or else its beams, and then has
// the loads of the other floors added in place.
TransferResult PrepareColumnLoads(int16_t ForFootsCols1)
{
    TransferResult result;
    if (ForFootsCols1 == 0) return TransferBeamReactionsToColumns(0);
    ColumnLevel slab = CurrentLevel(0);
    if (slab.slabNo == 0) {
        result.status = platform::Trim(state::Project.SlabName).empty() || state::Project.SlabNo == 0 ? TransferStatus::NoCurrentSlab
                                                                                 : TransferStatus::SlabNotFound;
        return result;
    }
    const std::string slabColumns = ColumnsFilePath(state::Project.Path, slab);
    const std::string necks = ColumnsFilePath(state::Project.Path, ColumnLevel{slab.slabNo, true});
    if (ColumnRecordCount(slabColumns) == 0) {
        result = TransferBeamReactionsToColumns(1);
    } else {
        if (platform::FileExists(necks)) platform::RemoveFile(necks);
        CopyWhenNotEmpty(slabColumns, necks);
    }
    std::vector<SlabEntry> slabs = AllSlabs();
    if (slabs.size() > 1) {
        std::vector<ColumnRecord> neckCols = ReadColumns(necks);
        const std::string current = platform::UCase(platform::Trim(state::Project.SlabName));
        // The other slabs' columns, read once each.
        std::vector<std::vector<ColumnRecord>> others;
        for (const SlabEntry& s : slabs) {
            // The current slab is left out because its share is already in the neck's own
            // BeamsLoad.
            if (s.name.empty() || s.name == current) continue;
            others.push_back(ReadColumns(ColumnsFilePath(state::Project.Path, ColumnLevel{s.recordNo, false})));
        }
        for (std::size_t i = 0; i < neckCols.size(); ++i) {
            ColumnRecord& n = neckCols[i];
            if (!n.isLive() || n.key().empty()) continue;
            // A neck with 30 of its own and same-named columns of 25 and 20 on two other slabs
            // gets Nd = 20 + 25 + 30 = 75. The break lets a name repeated on one slab count once.
            float total = 0;
            for (const auto& cols : others)
                for (const ColumnRecord& c : cols)
                    if (c.isLive() && c.key() == n.key()) {
                        total += c.BeamsLoad;
                        break;
                    }
            // Nd is set anew, not added to, so the value copied from the slab does not enter the
            // sum.
            n.Nd = total + n.BeamsLoad;
            PutColumn(necks, static_cast<int>(i + 1), n);
        }
    }
    // A current slab without beams is no failure for the necks; other transfer statuses pass
    // through.
    if (result.status == TransferStatus::NoBeams) result.status = TransferStatus::Done;
    return result;
}

void CopySlabColumnsToNecks()
{
    ColumnLevel slab = CurrentLevel(0);
    if (slab.slabNo == 0) return;
    CopyWhenNotEmpty(ColumnsFilePath(state::Project.Path, slab), ColumnsFilePath(state::Project.Path, ColumnLevel{slab.slabNo, true}));
    CopyWhenNotEmpty(GroupsFilePath(state::Project.Path, slab), GroupsFilePath(state::Project.Path, ColumnLevel{slab.slabNo, true}));
}

void DiscardLevelGroups(int16_t ForFootsCols1, bool deleteGroupFile)
{
    ColumnLevel level = CurrentLevel(ForFootsCols1);
    // A slab level without a number has no group file to name, while the necks do not need one.
    if (deleteGroupFile && (level.necks || level.slabNo != 0)) {
        std::string path = GroupsFilePath(state::Project.Path, level);
        if (platform::FileExists(path)) platform::RemoveFile(path);
    }
    std::string slabName = state::Project.SlabName;
    // Rows and placed sections are found by slab name, so they are cleared even when no group file
    // is deleted.
    quantities::DelCielColsIronQnt(state::Project.Path, slabName, ForFootsCols1 != 0 ? 1 : 0);
    structure::FreePlacedItems(state::Project.Path, state::Project.SlabName, "",
                               {ForFootsCols1 != 0 ? SheetKindNeckSection : SheetKindColumnSection});
}

// Each check returns before the old groups are touched. Preparation is the exception to a run
// without traces: columns it wrote remain even if grouping then stops.
GroupingResult RegroupColumns(int16_t ForFootsCols1)
{
    GroupingResult r;
    if (platform::Trim(state::Project.SlabName).empty() || state::Project.SlabNo == 0) {
        r.status = GroupingStatus::NoCurrentSlab;
        return r;
    }
    ColumnLevel level = CurrentLevel(ForFootsCols1);
    if (level.slabNo == 0) {
        r.status = GroupingStatus::SlabNotFound;
        return r;
    }
    // A project that cannot be written (a CD, a read-only share) is told so before anything is prepared.
    if (!platform::CanWrite(state::Project.Path)) {
        r.status = GroupingStatus::WriteFailed;
        r.folderReadOnly = true;
        return r;
    }
    // The settings, as every new group takes them.
    ColumnGroupRecord settingsCopy;
    if (!CopyColumnSettingsToGroup(state::Program.GeneralPath(), settingsCopy)) {
        r.status = GroupingStatus::NoSettings;
        return r;
    }
    const structure::ColumnSettingsRecord& settings = settingsCopy.GroupSettings;
    // A stored increment of 0 means the default of 20.
    float step = settings.LoadIncr == 0 ? DefaultLoadStep : settings.LoadIncr;
    // The columns, prepared when there are none.
    const std::string path = ColumnsFilePath(state::Project.Path, level);
    if (ColumnRecordCount(path) == 0) {
        r.transfer = PrepareColumnLoads(ForFootsCols1);
        r.prepared = true;
    }
    std::vector<ColumnRecord> cols = ReadColumns(path);
    // The transfer status is not tested here; what counts is whether the file now has records.
    if (cols.empty()) {
        r.status = GroupingStatus::NoColumns;
        return r;
    }
    // The groups, all in memory.
    std::vector<ColumnGroupRecord> groups;
    GroupingStatus formed = FormGroups(cols, step, settings, groups, r.failedName);
    if (formed != GroupingStatus::Done) {
        r.status = formed;
        return r;
    }
    const std::string groupsPath = GroupsFilePath(state::Project.Path, level);
    if (!ReplaceGroupsFile(groupsPath, groupsPath + ".TMP", groups)) {
        r.status = GroupingStatus::WriteFailed;
        return r;
    }
    // Only once the new groups are in place are the old groups' rows and placed sections dropped: a group
    // file that could not be written leaves the old groups with everything they had.
    DiscardLevelGroups(ForFootsCols1, false);
    r.groupCount = static_cast<int>(groups.size());
    // Only columns prepared in this run are carried over to the necks, and only now, so that the
    // new groups go with them. Columns that already existed leave the necks as they are.
    if (ForFootsCols1 == 0 && r.prepared) CopySlabColumnsToNecks();
    r.status = GroupingStatus::Done;
    return r;
}

std::string GroupingMessage(const GroupingResult& r)
{
    std::string transfer = r.prepared ? TransferMessage(r.transfer) : std::string();
    auto global = [](int k, const char* fallback) {
        // A prompt number beyond the loaded list reads as blank and so gets the fallback text.
        std::string t = static_cast<std::size_t>(k) < state::Prompts.Global.size() ? state::Prompts.Global[static_cast<std::size_t>(k)] : "";
        return platform::Trim(t).empty() ? std::string(fallback) : t;
    };
    std::string own;
    switch (r.status) {
    case GroupingStatus::Done: break;
    case GroupingStatus::NoCurrentSlab: own = global(78, "No slab is chosen. Choose a slab first."); break;
    case GroupingStatus::SlabNotFound: own = ColumnText(TxtSlabNotInProject); break;
    case GroupingStatus::NoSettings: own = ColumnText(TxtNoSettings); break;
    case GroupingStatus::NoColumns: {
        state::PromptArray p = shell::LoadFormPrompts("GNRL", 963, 1);
        own = p.size() > 1 && !platform::Trim(p[1]).empty() ? p[1] : "There are no columns to group. Enter the columns data first.";
        break;
    }
    case GroupingStatus::TooManyGroups: own = ColumnText(TxtTooManyGroups); break;
    case GroupingStatus::TooManyMembers: own = ColumnText(TxtTooManyMembers) + " " + r.failedName; break;
    case GroupingStatus::WriteFailed: own = r.folderReadOnly ? shell::ProjectWriteRefusal(state::Project.Path) : ColumnText(TxtFileError); break;
    case GroupingStatus::LoadOutOfRange: {
        state::PromptArray p = shell::LoadFormPrompts("GNRL", LoadOutOfRangeLine, 1);
        own = (p.size() > 1 ? platform::RTrim(p[1]) : std::string()) + " " + r.failedName;
        break;
    }
    }
    // When both exist, the transfer's message comes first, as that step ran first; on Done only it
    // can remain.
    if (transfer.empty()) return own;
    if (own.empty()) return transfer;
    return transfer + "\n" + own;
}

} // namespace columns
