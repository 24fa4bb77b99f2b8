#include "sheets/locate/PlacedMarks.h"

#include "beams/BarRecord.h"
#include "beams/BeamChange.h"
#include "beams/SteelCollectors.h"
#include "columns/ColumnDesign.h"
#include "columns/ColumnFiles.h"
#include "sheets/records/SheetFiles.h"
#include "foundations/FootingGroupRecord.h"
#include "foundations/FootingGroups.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "quantities/SteelQuantities.h"
#include "sheets/locate/LocateBeamCommands.h"
#include "sheets/locate/LocateGroupCommands.h"
#include "sheets/locate/LocateServices.h"
#include "state/Project.h"
#include "structure/BeamStructures.h"
#include "structure/ElementLists.h"
#include "structure/PlacedItems.h"
#include "shell/Openers.h"
#include "structure/Slabs.h"
#include "structure/SlabFiles.h"
#include "shell/Prompts.h"
#include "shell/Host.h"

#include <map>
#include <set>
#include <tuple>

using shell::SetFilesAside;

namespace sheets::locate {

namespace {

std::string Key(const std::string& name) { return platform::UCase(platform::Trim(name)); }

// The live located items of every sheet of the project, by what they show.
struct PlacedIndex {
    std::map<std::pair<std::string, std::string>, std::string> elevations;   // (slab, element): a sheet showing it
    std::set<std::pair<std::string, std::string>> columns;                   // (slab, element)
    std::set<std::tuple<std::string, std::string, int>> sections;        // (slab, beam, span)
    std::set<std::string> ribs, footings;                                // slab; group

    void add(const sheets::records::SheetItemRecord& it, const std::string& sheet)
    {
        if (!it.isLive()) return;
        const std::string slab = Key(it.name2), element = Key(it.name1);
        switch (it.kind) {
        case sheets::records::KindBeamElevation: elevations.emplace(std::make_pair(slab, element), sheet); break;
        case sheets::records::KindBeamSection: sections.insert({slab, element, details::ItemWhole(sheets::records::SectionView(it).index())}); break;
        case sheets::records::KindMainRibSection: ribs.insert(slab); break;
        case sheets::records::KindColumnSection: columns.insert({slab, element}); break;
        case sheets::records::KindFootingSection: footings.insert(element); break;
        default: break;
        }
    }
};

PlacedIndex ReadPlacedIndex()
{
    PlacedIndex index;
    for (const std::string& file : platform::ListFiles(state::Project.Path, "*.Sht")) {
        const std::string sheet = file.size() > 4 ? file.substr(0, file.size() - 4) : file;
        if (!platform::IsUsableName(sheet, std::string::npos)) continue;
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(sheet)) index.add(it, sheet);
    }
    return index;
}

// The element keys of the quantity rows of a kind; none without a store (nothing is made to look).
std::set<std::string> RowKeys(int kind)
{
    std::set<std::string> keys;
    if (!platform::FileExists(platform::JoinPath(state::Project.Path, "Iron.MDB"))) return keys;
    quantities::IronStore store(state::Project.Path);
    for (const std::string& k : store.elementKeysOfKind(kind)) keys.insert(k);
    return keys;
}

int RepairSlab(const PlacedIndex& index, const std::set<std::string>& beamRows, const std::set<std::string>& ribRows,
               int slabNo, const std::string& slabName)
{
    int mended = 0;
    const std::string slab = Key(slabName);
    const std::string folder = state::Project.Path;
    const long long length = platform::FileLen(structure::BeamsFilePath(folder, slabNo));
    const int beams = length > 0 ? static_cast<int>(length / structure::BeamRecordLength) : 0;
    for (int r = 1; r <= beams; ++r) {
        structure::BeamRecord b;
        if (!structure::ReadStructure(folder, slabNo, r, b) || b.Flag != "1") continue;
        const std::string beam = Key(b.Name);
        const bool hasRows = beamRows.count(quantities::ElementKey(1, slabNo, r)) != 0;
        const auto placed = index.elevations.find({slab, beam});
        // A placed elevation whose bars have no rows gets them, as its placement stores them (a beam with
        // nothing to count stays as it is); one whose bars carry marks its rows do not (detailed again or
        // edited, and cut short before they followed) gets its bars numbered again. A row changed by hand stays.
        if (placed != index.elevations.end()) {
            if (!hasRows) {
                if (StorePlacedBeam(platform::Trim(slabName), platform::Trim(b.Name), placed->second)) ++mended;
            } else if (FollowBeamBars(platform::Trim(slabName), platform::Trim(b.Name), true) == BarsFollowed::Renumbered) {
                ++mended;
            }
        }
        bool stale = false;
        if (placed == index.elevations.end()) stale = b.Located != 0 || hasRows;
        for (int s = 1; s <= 31 && !stale; ++s)
            stale = b.SectionSheetNo(s) != 0 && !index.sections.count({slab, beam, s});
        if (!stale) continue;
        FollowBeamMarks(platform::Trim(slabName), platform::Trim(b.Name));
        ++mended;
    }
    if (ribRows.count(quantities::ElementKey(5, slabNo, 0)) && !index.ribs.count(slab)) {
        FollowMainRibRows(platform::Trim(slabName));
        ++mended;
    }
    const std::string groups = columns::GroupsFilePath(folder, columns::ColumnLevel{slabNo, false});
    const int count = platform::FileExists(groups) ? columns::GroupRecordCount(groups) : 0;
    for (int r = 1; r <= count; ++r) {
        columns::ColumnGroupRecord g;
        if (!columns::GetGroup(groups, r, g) || !g.isLive() || g.Located == 0) continue;
        if (index.columns.count({slab, Key(g.GroupName)})) continue;
        FollowColumnGroupMarks(platform::Trim(slabName), platform::Trim(g.GroupName), r);
        ++mended;
    }
    return mended;
}

// True when an item of the kind showing the element is placed on some sheet other than as one of the leaving items.
bool PlacedBesides(const std::string& slab, const std::string& element, int16_t kind, const std::vector<LeavingItem>& leaving)
{
    for (const structure::PlacedItemRef& ref : structure::FindPlacedItems(state::Project.Path, slab, element, {kind})) {
        bool leaves = false;
        for (const LeavingItem& l : leaving)
            leaves = leaves || (l.record == ref.record && platform::EqualsNoCase(platform::Trim(l.sheet), ref.sheet));
        if (!leaves) return true;
    }
    return false;
}

} // namespace

bool TakeRowsOfLeavingItems(const std::vector<LeavingItem>& leaving, std::vector<quantities::SteelRow>& taken)
{
    taken.clear();
    if (!platform::FileExists(platform::JoinPath(state::Project.Path, "Iron.MDB"))) return true;
    // The elements whose rows only these items keep, as the marks that follow them will find them (FollowBeamMarks,
    // FollowMainRibRows).
    std::set<std::string> elements;
    for (const LeavingItem& l : leaving) {
        if (!l.item.isLive()) continue;
        std::string slab = platform::Trim(l.item.name2), element = platform::Trim(l.item.name1);
        if (l.item.kind == sheets::records::KindBeamElevation) {
            if (!platform::IsUsableName(element, 20) || PlacedBesides(slab, element, l.item.kind, leaving)) continue;
            int16_t beamNo = 0;
            structure::FindBeamIndex(slab, element, beamNo);
            const int16_t slabNo = shell::FindSlabNo(slab);
            if (slabNo > 0 && beamNo > 0) elements.insert(quantities::ElementKey(1, slabNo, beamNo));
        } else if (l.item.kind == sheets::records::KindMainRibSection) {
            if (slab.empty() || PlacedBesides(slab, MainRibName, l.item.kind, leaving)) continue;
            const int16_t slabNo = shell::FindSlabNo(slab);
            if (slabNo > 0) elements.insert(quantities::ElementKey(5, slabNo, 0));
        }
    }
    elements.erase(std::string());
    if (elements.empty()) return true;
    quantities::IronStore store(state::Project.Path);
    if (!store.ok()) return true;
    if (!store.begin()) return false;
    std::vector<quantities::SteelRow> rows;
    for (const std::string& key : elements) {
        for (quantities::SteelRow& r : store.rowsOfElement(key)) rows.push_back(std::move(r));
        if (!store.deleteElement(key)) {
            store.rollback();
            return false;
        }
    }
    if (!store.commit()) return false;
    taken = std::move(rows);
    return true;
}

void PutRowsBack(const std::vector<quantities::SteelRow>& rows)
{
    if (rows.empty()) return;
    quantities::IronStore store(state::Project.Path);
    if (!store.ok() || !store.begin()) return;
    for (const quantities::SteelRow& r : rows)
        if (!store.upsert(r)) {
            store.rollback();
            return;
        }
    store.commit();
}

std::vector<LeavingItem> LocatedItemsOf(const std::string& sheet)
{
    std::vector<LeavingItem> located;
    const std::vector<sheets::records::SheetItemRecord> items = sheets::records::ReadSheetItems(sheet);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int16_t kind = items[i].kind;
        if (!items[i].isLive()) continue;
        if (kind == sheets::records::KindBeamElevation || kind == sheets::records::KindBeamSection ||
            kind == sheets::records::KindMainRibSection || kind == sheets::records::KindColumnSection ||
            kind == sheets::records::KindFootingSection)
            located.push_back({sheet, static_cast<long>(i + 2), items[i]});
    }
    return located;
}

void FollowRemovedItems(const std::vector<sheets::records::SheetItemRecord>& removed)
{
    std::set<std::pair<std::string, std::string>> beams;
    std::set<std::string> ribs;
    std::set<std::tuple<std::string, std::string, int>> columns;
    std::set<std::pair<std::string, int>> footings;
    for (const auto& it : removed) {
        if (!it.isLive()) continue;
        const std::string slab = platform::Trim(it.name2), element = platform::Trim(it.name1);
        switch (it.kind) {
        case sheets::records::KindBeamElevation:
        case sheets::records::KindBeamSection: beams.insert({Key(slab), Key(element)}); break;
        case sheets::records::KindMainRibSection: ribs.insert(Key(slab)); break;
        case sheets::records::KindColumnSection:
            columns.insert({Key(slab), Key(element), details::ItemWhole(sheets::records::SectionView(it).index())});
            break;
        case sheets::records::KindFootingSection: footings.insert({Key(element), details::ItemWhole(sheets::records::SectionView(it).index())}); break;
        default: break;
        }
    }
    for (const auto& [slab, beam] : beams) FollowBeamMarks(slab, beam);
    for (const auto& slab : ribs) FollowMainRibRows(slab);
    for (const auto& [slab, group, record] : columns) FollowColumnGroupMarks(slab, group, record);
    for (const auto& [group, record] : footings) FollowFootingGroupMarks(group, record);
}

int RepairPlacedMarks()
{
    const std::string folder = state::Project.Path;
    if (platform::Trim(folder).empty() || !platform::FolderExists(folder) || !platform::CanWrite(folder)) return 0;
    int mended = 0;
    try {
        const PlacedIndex index = ReadPlacedIndex();
        const std::set<std::string> beamRows = RowKeys(1), ribRows = RowKeys(5);
        const std::vector<structure::SlabRecord> slabs = structure::ReadSlabs(folder);
        for (std::size_t i = 0; i < slabs.size(); ++i) {
            if (slabs[i].Flag != '1') continue;
            mended += RepairSlab(index, beamRows, ribRows, static_cast<int>(i + 1), slabs[i].Name);
        }
        const int footingGroups = foundations::FootingGroupCount(folder);
        for (int r = 1; r <= footingGroups; ++r) {
            foundations::FootingGroupRecord g;
            if (!foundations::ReadFootingGroup(folder, r, g) || !g.isLive() || g.LocatedFlag == 0) continue;
            if (index.footings.count(Key(g.name()))) continue;
            FollowFootingGroupMarks(g.name(), r);
            ++mended;
        }
    } catch (const platform::RuntimeError&) {
        // A file that cannot be read is mended at a later opening; the project opens as it is.
    }
    return mended;
}


// ---- the follow of a beam's bars made again, the twin of the opening's repair (RepairPlacedMarks) ---------------

namespace {

constexpr int MessageBarsNotRenumbered = 1570;   // GNRL
constexpr int MessageChangePutBack = 1626;       // GNRL

std::string Gnrl(int line)
{
    const state::PromptArray p = shell::LoadFormPrompts("GNRL", line, 1);
    return p.size() > 1 ? p[1] : std::string();
}

BarsFollowed FollowBars(const std::string& slabName, const std::string& beamName, bool marksOnly, bool tell)
{
    const std::string slab = platform::Trim(slabName), beam = platform::Trim(beamName);
    structure::BeamRecord rec;
    int16_t slabNo = 0;
    if (!ReadBeamRecord(slab, beam, rec, slabNo)) return BarsFollowed::NotPlaced;
    const std::string& folder = state::Project.Path;
    const auto elevations = structure::FindPlacedItems(folder, slab, beam, {sheets::records::KindBeamElevation});
    if (elevations.empty()) return BarsFollowed::NotPlaced;
    if (beams::BeamRowsInStep(folder, slab, beam, marksOnly, SheetNumbersShowing(slab, beam))) return BarsFollowed::InStep;
    // Numbered again on every sheet that shows the beam, its elevation mark naming the sheet it names (the last
    // one found when none is there). The rows, the bar file and the record change together or not at all: rows
    // the store cannot take leave all as it was, and the next opening of the project numbers the bars again
    // (RepairPlacedMarks).
    const structure::PlacedItemRef* on = &elevations.back();
    for (const auto& e : elevations)
        if (platform::EqualsNoCase(e.sheet, platform::Trim(rec.LocatedSheet))) on = &e;
    const std::string sheet = on->sheet;
    int result = StoreBeamRows(slab, beam, sheet);
    if (result == 1) {
        // Nothing of it counts steel any more: no rows (a change's files waiting aside go in with their removal).
        std::string s = slab, n = beam;
        if (!beams::DelBeamIronQntWithFiles(folder, s, n)) result = 2;
    }
    if (result != 0 && result != 1) {
        if (tell) shell::TellUser(Gnrl(MessageBarsNotRenumbered) + " " + platform::Trim(beam));
        return BarsFollowed::Failed;
    }
    // The sections' stirrups as drawn on a sheet, under their new marks, as the elevation's placement stores them.
    // A file that cannot take them is told; the marks and the rows are in step already.
    if (result == 0) StoreElevationStirrups(slab, beam, sheet);
    return BarsFollowed::Renumbered;
}

} // namespace

bool PutFileBack(const std::string& path, bool existed, const std::string& bytes)
{
    std::string now;
    const bool exists = platform::ReadWholeFile(path, now);
    if (exists == existed && now == bytes) return true;
    if (!existed) return platform::RemoveFile(path);
    return platform::WriteFileAtomic(path, bytes);
}

BarsFollowed FollowBeamBars(const std::string& slabName, const std::string& beamName, bool marksOnly)
{
    return FollowBars(slabName, beamName, marksOnly, true);
}

BarsFollowed ChangePlacedBeam(const std::string& slabName, const std::string& beamName, const std::function<bool()>& change)
{
    const std::string slab = platform::Trim(slabName), beam = platform::Trim(beamName);
    structure::BeamRecord rec;
    int16_t slabNo = 0;
    if (!ReadBeamRecord(slab, beam, rec, slabNo) ||
        structure::FindPlacedItems(state::Project.Path, slab, beam, {sheets::records::KindBeamElevation}).empty()) {
        change();
        return BarsFollowed::NotPlaced;
    }
    // The beam's bar file and its slab's beam records as they are: what the sheets and the rows name now.
    const std::string barPath = platform::JoinPath(state::Project.Path, beams::BeamBarFileName(beam, slabNo));
    const std::string recordsPath = structure::BeamsFilePath(state::Project.Path, slabNo);
    std::string bars, records;
    const bool hadBars = platform::ReadWholeFile(barPath, bars);
    const bool hadRecords = platform::ReadWholeFile(recordsPath, records);
    // The change writes the beam's bars and its slab's beam records aside, under temporaries of this process: the
    // files in place keep naming what the rows name until the follow puts the new ones in place with their rows.
    // A kill meanwhile leaves the old files and the old rows (the temporaries are swept at the next opening).
    const std::string barName = beams::BeamBarFileName(beam, slabNo);
    const std::string recordsName = structure::SlabFileName("BEAMS", slabNo);
    const std::string asidePath = platform::JoinPath(state::Project.Path, platform::TemporaryPathFor(barName));
    const std::string recordsAside = platform::JoinPath(state::Project.Path, platform::TemporaryPathFor(recordsName));
    if ((hadBars && !platform::WriteFileAtomic(asidePath, bars)) ||
        (hadRecords && !platform::WriteFileAtomic(recordsAside, records))) {
        platform::RemoveFile(asidePath);
        shell::TellUser(Gnrl(MessageBarsNotRenumbered) + " " + beam);
        return BarsFollowed::Failed;
    }
    struct Aside {
        Aside(const std::vector<std::pair<std::string, std::string>>& names) { SetFilesAside(names); }
        ~Aside() { SetFilesAside({}); }
    } aside({{barName, platform::TemporaryPathFor(barName)}, {recordsName, platform::TemporaryPathFor(recordsName)}});
    bool keep = false;
    try {
        keep = change();
    } catch (const platform::RuntimeError&) {
        keep = false;
    }
    BarsFollowed followed = BarsFollowed::Failed;
    if (keep) {
        try {
            followed = FollowBars(slab, beam, false, false);
            // Bars the rows agree with already were not put in place by the rows' store: they go in together.
            SetFilesAside({});
            if (followed != BarsFollowed::Failed &&
                !beams::PutFilesInPlace(beams::ChangeJournalPath(state::Project.Path, barName),
                                        {{recordsAside, recordsPath}, {asidePath, barPath}}, nullptr, {}, {}))
                followed = BarsFollowed::Failed;
        } catch (const platform::RuntimeError&) {
            followed = BarsFollowed::Failed;
        }
        if (followed != BarsFollowed::Failed) return followed;
    }
    // Not followed (or given up): the bars and the record go back to what the sheets and the rows name.
    SetFilesAside({});
    bool back = true;
    try {
        platform::RemoveFile(asidePath);
        platform::RemoveFile(recordsAside);
        back = PutFileBack(barPath, hadBars, bars) && PutFileBack(recordsPath, hadRecords, records);
    } catch (const platform::RuntimeError&) {
        back = false;
    }
    if (!back) shell::TellUser(Gnrl(MessageBarsNotRenumbered) + " " + beam);
    else if (keep) shell::TellUser(Gnrl(MessageChangePutBack) + " " + beam);
    return keep ? BarsFollowed::Failed : BarsFollowed::InStep;
}

} // namespace sheets::locate
