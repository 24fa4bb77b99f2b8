/*
 * Copies ticked beam records between two slabs' beams files by editing the target's whole record
 * list in memory and writing it once. Slab names are first turned into record numbers, which
 * select the files, and each refusal raised before the write leaves the disk untouched. Names of
 * overwritten structures are gathered on the way, and their bars, quantities and sheet items are
 * cleared only after the write has succeeded.
 */
#include "structure/CopyStructures.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "structure/BeamStructures.h"
#include "structure/PlacedItems.h"
#include "structure/QuantityRows.h"
#include "structure/SlabFiles.h"
#include "structure/Slabs.h"

#include <algorithm>
#include <set>

namespace structure {

StructureCopyResult CopyStructures(const std::string& projectFolder, const std::string& targetSlabName,
                                   const std::string& sourceSlabName, const std::vector<int>& sourceRecordNos,
                                   bool replace)
{
    StructureCopyResult result;
    if (SameElementName(targetSlabName, sourceSlabName)) {
        result.refusal = CopyRefusal::SameSlab;
        return result;
    }
    const std::vector<SlabRecord> slabs = ReadSlabs(projectFolder);
    const int target = FindSlab(slabs, targetSlabName);
    const int source = FindSlab(slabs, sourceSlabName);
    if (target == 0 || source == 0) {
        result.refusal = CopyRefusal::NoSource;
        return result;
    }
    const std::set<int> ticked(sourceRecordNos.begin(), sourceRecordNos.end());
    if (ticked.empty()) {
        result.refusal = CopyRefusal::NothingTicked;
        return result;
    }

    const std::vector<platform::Record> sourceRecs = ReadRecordFile(BeamsFilePath(projectFolder, source), BeamRecordLength);
    std::vector<platform::Record> targetRecs = ReadRecordFile(BeamsFilePath(projectFolder, target), BeamRecordLength);
    std::vector<std::string> replacedNames;
    // The set has already dropped repeats and sorted the numbers, so a request of 5, 2, 5 copies
    // record 2 and then record 5.
    for (int l : ticked) {
        // A number outside the source file is passed over without a refusal; record l sits at
        // index l - 1.
        if (l < 1 || l > static_cast<int>(sourceRecs.size())) continue;
        const platform::Record& raw = sourceRecs[static_cast<std::size_t>(l - 1)];
        BeamRecord rec = BeamRecord::decode(raw);
        const std::string name = platform::UCase(platform::Trim(rec.Name));
        if (name.empty()) continue;
        // The list size stands for "not found". The search also covers records appended earlier in
        // this loop, so without replace a second source record of the same name is skipped.
        std::size_t at = targetRecs.size();
        for (std::size_t i = 0; i < targetRecs.size(); ++i) {
            if (SameElementName(BeamRecord::decode(targetRecs[i]).Name, name)) {
                at = i;
                break;
            }
        }
        const bool existing = at < targetRecs.size();
        if (existing && !replace) continue;
        rec.Name = ElementNameField(name);
        rec.Header.clear();
        ClearAnalysedAndPlaced(rec);
        // Encoding over a copy of the source bytes carries along whatever the encoder does not
        // write.
        platform::Record out = raw;
        rec.encode(out);
        if (existing) {
            targetRecs[at] = out;
            replacedNames.push_back(name);
        } else {
            targetRecs.push_back(out);
        }
        ++result.copied;
    }
    // When every ticked record was skipped, the refusal stays None with zero copied, and the
    // target file is not rewritten.
    if (result.copied == 0) return result;
    // The write comes before the cleanup: if it fails, the old structures are still the ones in
    // use and need their bars and items.
    if (!WriteRecordFile(BeamsFilePath(projectFolder, target), BeamRecordLength, targetRecs)) {
        result.refusal = CopyRefusal::WriteFailed;
        result.copied = 0;
        return result;
    }
    // What belonged to a replaced structure describes the old one: its bars, quantities and placed items go.
    const std::string targetName = platform::Trim(slabs[static_cast<std::size_t>(target - 1)].Name);
    // A file that cannot be changed must not leave the later replaced structures' old bars and rows on their copies.
    for (const std::string& name : replacedNames) {
        ++result.replaced;
        if (!DeleteStructureBarFile(projectFolder, target, name)) result.barFilesKept.push_back(name);
        DeleteStructureQuantityRows(projectFolder, targetName, name);
        std::vector<std::string> kept;
        result.freedItems += FreeStructureItems(projectFolder, targetName, name, &kept);
        // Several replaced structures may be held by one sheet, which is reported once.
        for (const std::string& sheet : kept)
            if (std::find(result.sheetsKept.begin(), result.sheetsKept.end(), sheet) == result.sheetsKept.end())
                result.sheetsKept.push_back(sheet);
    }
    return result;
}

} // namespace structure
