/*
 * Keeps the structures of one slab as fixed-length records in a single file and edits them there.
 * A structure is addressed by its 1-based place in that file, so new ones go at the end and a
 * deletion shifts the later numbers, which the quantity rows use as keys. Some functions change
 * only a BeamRecord in memory (clearing, load mode, kind) and leave saving it to the caller; the
 * others work on the file, either through one random-access record or by rewriting the whole list.
 * Name lookups and name checks consider live records only.
 */
#include "structure/BeamStructures.h"
#include "shell/Openers.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "structure/PlacedItems.h"
#include "structure/QuantityRows.h"
#include "structure/SlabFiles.h"

#include <algorithm>
#include <cmath>

namespace structure {

namespace {

// Returns records that are not live as well, so an index into the result plus 1 is the record
// number.
std::vector<platform::Record> ReadAll(const std::string& folder, int slabNo)
{
    return ReadRecordFile(BeamsFilePath(folder, slabNo), BeamRecordLength);
}

std::string NameOf(const platform::Record& r) { return r.text(beam_offsets::Name, 20); }

void SwapWidthAndDepth(BeamRecord& rec, int span)
{
    std::swap(rec.SectionDims(span, 2), rec.SectionDims(span, 4));
}

} // namespace

std::string BeamsFilePath(const std::string& projectFolder, int slabNo)
{
    return platform::JoinPath(projectFolder, shell::FileNameNow(SlabFileName("BEAMS", slabNo)));
}

std::vector<std::string> ListStructureNames(const std::string& projectFolder, int slabNo)
{
    std::vector<std::string> names;
    for (const platform::Record& r : ReadAll(projectFolder, slabNo))
        if (r.isLive()) names.push_back(NameOf(r));
    return names;
}

// Records that are not live are skipped but still counted: if record 1 is not live and record 2
// matches, the result is 2.
int FindStructure(const std::string& projectFolder, int slabNo, const std::string& name)
{
    // A blank name is refused before any comparison, so it cannot match a live record whose name
    // field is blank.
    if (platform::Trim(name).empty()) return 0;
    const std::vector<platform::Record> recs = ReadAll(projectFolder, slabNo);
    for (std::size_t i = 0; i < recs.size(); ++i)
        if (recs[i].isLive() && SameElementName(NameOf(recs[i]), name)) return static_cast<int>(i) + 1;
    return 0;
}

// Leaves out untouched when it returns false. Unlike the write functions it catches no
// RuntimeError, so a failure while opening or reading reaches the caller.
bool ReadStructure(const std::string& projectFolder, int slabNo, int recordNo, BeamRecord& out)
{
    const std::string path = BeamsFilePath(projectFolder, slabNo);
    if (recordNo < 1 || !platform::FileExists(path)) return false;
    platform::ScopedFile f{platform::FreeFile()};
    platform::OpenRandom(f.no(), path, BeamRecordLength);
    if (recordNo > platform::RecordCount(f.no())) return false;
    out = BeamRecord::decode(platform::GetRecord(f.no(), recordNo));
    return true;
}

bool WriteStructure(const std::string& projectFolder, int slabNo, int recordNo, const BeamRecord& rec)
{
    if (recordNo < 1) return false;
    try {
        platform::ScopedFile f{platform::FreeFile()};
        platform::OpenRandom(f.no(), BeamsFilePath(projectFolder, slabNo), BeamRecordLength);
        const long count = platform::RecordCount(f.no());
        // With 5 records, 6 is accepted as an append and 7 is refused, so a write cannot leave a
        // gap of undefined records.
        if (recordNo > count + 1) return false;
        // The codec lays its fields over raw, so an existing record has to be read first; an
        // append starts from a fresh record of full length.
        platform::Record raw = recordNo <= count ? platform::GetRecord(f.no(), recordNo) : platform::Record(BeamRecordLength);
        rec.encode(raw);
        platform::PutRecord(f.no(), recordNo, raw);
        return true;
    } catch (const platform::RuntimeError&) {
        return false;
    }
}

bool WriteStirrupBarNumbers(const std::string& projectFolder, int slabNo, int recordNo, const BeamRecord& rec)
{
    if (recordNo < 1) return false;
    try {
        // The whole record is encoded into a scratch buffer just to get the stored byte form of
        // the bar numbers. The pointer below looks into this buffer, so it has to live until the
        // write is done.
        platform::Record raw(BeamRecordLength);
        rec.encode(raw);
        const auto* bytes = reinterpret_cast<const char*>(raw.bytes().data()) + beam_offsets::StirrupCount;
        platform::ScopedFile f{platform::FreeFile()};
        platform::OpenRandom(f.no(), BeamsFilePath(projectFolder, slabNo), BeamRecordLength);
        // A record that is not in the file whole is refused by the write.
        platform::PutRecordPart(f.no(), recordNo, beam_offsets::StirrupCount,
                          std::string_view(bytes, beam_offsets::StirrupCountSize));
        return true;
    } catch (const platform::RuntimeError&) {
        return false;
    }
}

void ClearAnalysedAndPlaced(BeamRecord& rec)
{
    rec.Analysed = 0;
    rec.Located = 0;
    rec.LocatedSheet.clear();
    // Runs over every joint slot and not just up to JointCount, so no old sheet reference survives
    // in a slot that comes into use later.
    for (int i = 1; i <= MaxBeamJoints; ++i) {
        rec.SectionSheetNo(i) = 0;
        rec.SectionSheetName(i).clear();
        rec.SectionLabel(i).clear();
    }
}

bool CopyBeamsForNewSlab(const std::string& projectFolder, int oldNo, int newNo)
{
    const std::string target = BeamsFilePath(projectFolder, newNo);
    // A source without a file counts as a slab without structures, so a file already present under
    // the new number is removed; success then means that neither slab has one.
    if (!platform::FileExists(BeamsFilePath(projectFolder, oldNo))) return !platform::FileExists(target) || platform::RemoveFile(target);
    std::vector<platform::Record> recs = ReadAll(projectFolder, oldNo);
    // Records that are not live are carried over too, so each structure keeps its record number in
    // the new slab.
    for (platform::Record& raw : recs) {
        BeamRecord rec = BeamRecord::decode(raw);
        ClearAnalysedAndPlaced(rec);
        rec.encode(raw);
    }
    return WriteRecordFile(target, BeamRecordLength, recs);
}

BeamRecord NewStructureRecord(const std::string& typedName, const SlabMaterials& materials,
                              const BeamSettingsRecord& settings)
{
    // Decoding a fresh record gives the fields not set below the values the codec reads from such
    // a record.
    BeamRecord rec = BeamRecord::decode(platform::Record(BeamRecordLength));
    rec.Flag.assign(1, '1');
    rec.Name = ElementNameField(typedName);
    ClearAnalysedAndPlaced(rec);
    rec.LoadMode = 1;
    rec.CaseChosen = 0;
    rec.ChosenCase = 0;
    rec.DeflectionMonths = 24;
    rec.SustainedLoadPercent = 60;
    rec.Repetitions = 1;
    rec.SteelStrength(1) = materials.mainSteel;
    rec.SteelStrength(2) = materials.stirrupSteel;
    rec.ConcreteStrength = materials.concrete;
    rec.Settings = settings;
    return rec;
}

// A slabNo below 1 and a failed write both return with name still Ok, so success has to be read
// from written or from a recordNo above 0.
StructureChange CreateStructure(const std::string& projectFolder, int slabNo, const std::string& typedName,
                                const SlabMaterials& materials, const BeamSettingsRecord& settings, int16_t kind)
{
    StructureChange result;
    if (slabNo < 1) return result;
    const std::vector<platform::Record> recs = ReadAll(projectFolder, slabNo);
    std::vector<std::string> names;
    for (const platform::Record& r : recs)
        if (r.isLive()) names.push_back(NameOf(r));
    result.name = CheckNewName(typedName, names, MaxStructureNameLength);
    if (result.name != NameCheck::Ok) return result;
    // Counts all records, live or not, which makes this exactly the one number past the end that
    // WriteStructure takes as an append.
    const int recordNo = static_cast<int>(recs.size()) + 1;
    BeamRecord rec = NewStructureRecord(typedName, materials, settings);
    rec.Kind = kind >= 1 && kind <= 3 ? kind : int16_t(1);
    result.written = WriteStructure(projectFolder, slabNo, recordNo, rec);
    if (result.written) result.recordNo = recordNo;
    return result;
}

StructureChange SaveStructureAs(const std::string& projectFolder, int slabNo, const std::string& sourceName,
                                const std::string& typedName)
{
    StructureChange result;
    const int source = FindStructure(projectFolder, slabNo, sourceName);
    BeamRecord rec;
    if (source == 0 || !ReadStructure(projectFolder, slabNo, source, rec)) {
        result.sourceFound = false;
        return result;
    }
    const std::vector<platform::Record> recs = ReadAll(projectFolder, slabNo);
    // The source's own name is in this list, so the new name is checked against it as well.
    std::vector<std::string> names;
    for (const platform::Record& r : recs)
        if (r.isLive()) names.push_back(NameOf(r));
    result.name = CheckNewName(typedName, names, MaxStructureNameLength);
    if (result.name != NameCheck::Ok) return result;
    rec.Name = ElementNameField(typedName);
    rec.Header.clear();
    ClearAnalysedAndPlaced(rec);
    const int recordNo = static_cast<int>(recs.size()) + 1;
    // Start from the source's bytes so nothing the codec leaves alone is lost.
    platform::Record raw = recs[static_cast<std::size_t>(source - 1)];
    rec.encode(raw);
    std::vector<platform::Record> all = recs;
    all.push_back(raw);
    result.written = WriteRecordFile(BeamsFilePath(projectFolder, slabNo), BeamRecordLength, all);
    if (result.written) result.recordNo = recordNo;
    return result;
}

StructureDeleteResult DeleteStructure(const std::string& projectFolder, int slabNo, const std::string& slabName,
                                      const std::string& name)
{
    StructureDeleteResult result;
    std::vector<platform::Record> recs = ReadAll(projectFolder, slabNo);
    int k = 0;
    for (std::size_t i = 0; i < recs.size() && k == 0; ++i)
        if (recs[i].isLive() && SameElementName(NameOf(recs[i]), name)) k = static_cast<int>(i) + 1;
    if (k == 0 || platform::Trim(name).empty()) return result;
    result.found = true;
    result.deletedNo = k;
    const std::string structureName = platform::Trim(NameOf(recs[static_cast<std::size_t>(k - 1)]));

    // The rows are found through the structure's record, so they go while it is still in the file.
    DeleteStructureQuantityRows(projectFolder, slabName, structureName);
    // Taken before the erase, because the rekeying below runs over the old record numbers.
    const int count = static_cast<int>(recs.size());
    recs.erase(recs.begin() + (k - 1));
    // Past this point the stored numbers have shifted. On a failed write the keys, the bar file
    // and the placed items are therefore left alone.
    if (!WriteRecordFile(BeamsFilePath(projectFolder, slabNo), BeamRecordLength, recs)) return result;
    // Ascending order matters: after deleting 2 of 4, key 3 moves to 2 and then 4 to 3, each into
    // a number just vacated. The other way round, 4 would land on 3 while its rows were still
    // there.
    for (int n = k + 1; n <= count; ++n)
        RekeyQuantityRows(projectFolder, QuantityKeyChange{slabNo, slabNo, n, n - 1});

    // The result is held back so that the sheet items are freed even if the bar file cannot be
    // deleted. Sheets that fail do not affect written; they show up only in sheetsKept.
    const bool ok = DeleteStructureBarFile(projectFolder, slabNo, structureName);
    result.freedItems = FreeStructureItems(projectFolder, slabName, structureName, &result.sheetsKept);
    result.written = ok;
    return result;
}

bool LoadFactorsUsable(double dead, double live, double loadFactor, bool split)
{
    // Written as !(x > 0) so that NaN is refused too; infinity passes that test and needs
    // isfinite.
    if (!(dead > 0) || !(live > 0) || !std::isfinite(dead) || !std::isfinite(live)) return false;
    // Merging only multiplies and adds, so equal factors are fine there and loadFactor is not
    // looked at.
    if (!split) return true;
    if (dead == live || !(loadFactor > 0) || !std::isfinite(loadFactor)) return false;
    // Either factor may be the larger. With 1.4 and 1.6, a load factor of 1.5 passes and 1.7 is
    // refused.
    return loadFactor >= std::min(dead, live) && loadFactor <= std::max(dead, live);
}

// Every early return leaves the record as it was, LoadMode included; the mode is set only after
// all loads are converted.
LoadModeChange ConvertLoadMode(BeamRecord& rec, int newMode, double loadFactor)
{
    if (newMode < 1 || newMode > 3) return LoadModeChange::NothingToDo;
    if (rec.JointCount < 2) return LoadModeChange::TooFewJoints;
    const int current = rec.LoadMode < 1 ? 1 : rec.LoadMode;
    const bool split = newMode > 1;
    // Modes 2 and 3 are on the same side, so a request to go from 2 to 3 returns here and LoadMode
    // stays 2.
    if ((current > 1) == split) return LoadModeChange::NothingToDo;
    const double D = rec.Settings.DeadLoadFactor[1];
    const double L = rec.Settings.LiveLoadFactor[1];
    if (!LoadFactorsUsable(D, L, loadFactor, split)) return LoadModeChange::BadFactors;

    const int spans = std::min(rec.JointCount - 1, MaxBeamSpans);
    for (int i = 1; i <= spans; ++i) {
        for (int k = 1; k <= 4; ++k) {
            if (!split) {
                const double total = rec.SpanLoads(i, k, LoadDead) * D + rec.SpanLoads(i, k, LoadLive) * L;
                // A zero sum does not overwrite the stored total.
                if (total != 0) rec.SpanLoads(i, k, LoadTotal) = static_cast<float>(total);
            } else {
                const double total = rec.SpanLoads(i, k, LoadTotal);
                if (total == 0) continue;
                // Solves dead·D + live·L = total with dead + live = total/loadFactor. For total
                // 7.5, D 1.4, L 1.6 and load factor 1.5, live is 7.5·(1 − 1.4/1.5)/0.2 = 2.5 and
                // dead is (7.5 − 4)/1.4 = 2.5, together 5 = 7.5/1.5.
                const double livePart = total * (1 - D / loadFactor) / (L - D);
                const double deadPart = (total - livePart * L) / D;
                rec.SpanLoads(i, k, LoadLive) = static_cast<float>(livePart);
                rec.SpanLoads(i, k, LoadDead) = static_cast<float>(deadPart);
            }
        }
    }
    rec.LoadMode = static_cast<int16_t>(newMode);
    return LoadModeChange::Converted;
}

// The kind is stored even for an analysed structure; only the section types depend on Analysed.
// The type mappings do not undo each other: type 1 becomes 6 under kind 2, and going back to kind
// 1 makes it 4, with width and depth still exchanged.
void ConvertStructureKind(BeamRecord& rec, int16_t newKind)
{
    if (newKind < 1 || newKind > 3) return;
    const int16_t oldKind = rec.Kind;
    rec.Kind = newKind;
    if (rec.Analysed != 0 || oldKind == newKind) return;
    const int spans = std::min(rec.JointCount - 1, MaxBeamSpans);
    for (int i = 1; i <= spans; ++i) {
        int16_t& t = rec.SectionType(i);
        switch (newKind) {
        case 1:
            if (t == 5) t = 2;
            else if (t == 6) t = 4;
            else if (t == 7) t = 1;
            break;
        case 2:
            // Only these two types exchange dimensions; type 4 also becomes 6 below but keeps its
            // own.
            if (t == 1 || t == 7) {
                t = 6;
                SwapWidthAndDepth(rec, i);
            } else if (t == 2 || t == 3) {
                t = 5;
            } else if (t == 4) {
                t = 6;
            }
            break;
        default:
            // A solid structure is a wide rectangle, which the kinds other than beams store as type 7.
            t = 7;
            break;
        }
    }
}

} // namespace structure
