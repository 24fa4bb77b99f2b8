/*
 * Handles the slabs of a project as one list: each read loads every record, and each change
 * rewrites the file from the list in memory. A slab's number is its place in that list plus one,
 * and other files and quantity rows are keyed by it, so copying appends at the end and deleting
 * shifts whatever follows. Both stop if the record file cannot be written, and only after that
 * copy or move the dependent files. A failed copy or renumbering does not stop the rest but leaves
 * written false.
 */
#include "structure/Slabs.h"

#include "sheets/records/SheetRecords.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "structure/BeamStructures.h"
#include "structure/PlacedItems.h"
#include "structure/QuantityRows.h"
#include "structure/SlabFiles.h"

#include <algorithm>

namespace structure {

namespace {

std::string SlabsPath(const std::string& folder) { return platform::JoinPath(folder, SlabsFileName); }

// The name comes back as stored, padding included, so callers compare it with SameElementName or
// trim it first.
std::string SlabNameOf(const platform::Record& r) { return SlabRecord::decode(r).Name; }

// Calculation sheets and reports of a slab lie in TMPDIR as "<slab>_...". A file that begins with the name of
// another slab that itself begins with "<slab>_" belongs to that slab.
void DeleteWorkFiles(const std::string& projectFolder, const std::string& slabName,
                     const std::vector<std::string>& otherNames)
{
    const std::string prefix = platform::UCase(platform::Trim(slabName)) + "_";
    // A blank name leaves just "_", which would match files of no particular slab.
    if (prefix.size() < 2) return;
    const std::string work = platform::JoinPath(projectFolder, "TMPDIR");
    for (const std::string& file : platform::ListFiles(work, "*")) {
        const std::string upper = platform::UCase(file);
        if (upper.compare(0, prefix.size(), prefix) != 0) continue;
        // The longer prefix wins. Deleting slab A while A_1 exists keeps A_1_X, which begins with
        // both A_ and A_1_; deleting A_1 while A exists removes it, since A_ is the shorter
        // prefix.
        const bool other = std::any_of(otherNames.begin(), otherNames.end(), [&](const std::string& n) {
            const std::string p = platform::UCase(platform::Trim(n)) + "_";
            return p.size() > prefix.size() && upper.compare(0, p.size(), p) == 0;
        });
        if (!other) platform::RemoveFile(platform::JoinPath(work, file));
    }
}

std::string NumberIn(double v, std::size_t width) { return platform::FixedWidth(platform::Str(v), width); }

} // namespace

std::string SlabListLine(const SlabRecord& s)
{
    return platform::FixedWidth(s.Name, 20) + "  " + platform::FixedWidth(platform::Left(s.Description, 20), 20) + "  " +
           NumberIn(s.FloorHeight, 8) + "  " + NumberIn(s.Repetitions, 8);
}

std::string SlabPickLine(const SlabRecord& s)
{
    return platform::FixedWidth(s.Name, 20) + "   " + platform::FixedWidth(s.Description, 30) + "   " +
           platform::FixedWidth(platform::NumText(s.FloorHeight), 8);
}

std::vector<SlabRecord> ReadSlabs(const std::string& projectFolder)
{
    // Records that are not live stay in the list, so index + 1 is the record number that FindSlab
    // returns and WriteSlab takes.
    std::vector<SlabRecord> out;
    for (const platform::Record& r : ReadRecordFile(SlabsPath(projectFolder), SlabRecord::Length))
        out.push_back(SlabRecord::decode(r));
    return out;
}

bool WriteSlab(const std::string& projectFolder, int slabNo, const SlabRecord& slab)
{
    std::vector<platform::Record> recs = ReadRecordFile(SlabsPath(projectFolder), SlabRecord::Length);
    if (slabNo < 1 || slabNo > static_cast<int>(recs.size())) return false;
    slab.encode(recs[static_cast<std::size_t>(slabNo - 1)]);
    return WriteRecordFile(SlabsPath(projectFolder), SlabRecord::Length, recs);
}

int FindSlab(const std::vector<SlabRecord>& slabs, const std::string& name)
{
    if (platform::Trim(name).empty()) return 0;
    for (std::size_t i = 0; i < slabs.size(); ++i)
        if (slabs[i].isLive() && SameElementName(slabs[i].Name, name)) return static_cast<int>(i) + 1;
    return 0;
}

// The first failing test decides: a 25-character name with a wildcard gives Unsafe, not TooLong.
// Length is measured after trimming. The caller passes only names that should block the new one,
// as CopySlab does with the live slabs.
NameCheck CheckNewName(const std::string& typed, const std::vector<std::string>& existingNames, std::size_t maxLength)
{
    const std::string name = platform::Trim(typed);
    if (name.empty()) return NameCheck::Empty;
    if (!IsSafeElementName(name)) return NameCheck::Unsafe;
    if (name.size() > maxLength) return NameCheck::TooLong;
    for (const std::string& n : existingNames)
        if (SameElementName(n, name)) return NameCheck::Duplicate;
    return NameCheck::Ok;
}

SlabCopyResult CopySlab(const std::string& projectFolder, const std::string& sourceName, const std::string& typedName)
{
    // The name member starts as Ok, so a result with sourceFound false says nothing about the
    // typed name.
    SlabCopyResult result;
    if (platform::Trim(sourceName).empty()) return result;
    std::vector<platform::Record> slabs = ReadRecordFile(SlabsPath(projectFolder), SlabRecord::Length);
    int oldNo = 0;
    for (std::size_t i = 0; i < slabs.size() && oldNo == 0; ++i)
        if (SameElementName(SlabNameOf(slabs[i]), sourceName)) oldNo = static_cast<int>(i) + 1;
    if (oldNo == 0) return result;
    result.sourceFound = true;

    std::vector<std::string> names;
    for (const platform::Record& r : slabs)
        if (r.isLive()) names.push_back(SlabNameOf(r));
    result.name = CheckNewName(typedName, names, 20);
    if (result.name != NameCheck::Ok) return result;

    platform::Record copy = slabs[static_cast<std::size_t>(oldNo - 1)];
    SlabRecord fields = SlabRecord::decode(copy);
    fields.Name = ElementNameField(typedName);
    fields.Flag = '1';
    fields.encode(copy);
    const int newNo = static_cast<int>(slabs.size()) + 1;
    // Files that an earlier slab of this number left behind must not become the copy's.
    if (!DeleteSlabNumberedFiles(projectFolder, newNo)) return result;
    slabs.push_back(copy);
    if (!WriteRecordFile(SlabsPath(projectFolder), SlabRecord::Length, slabs)) return result;
    // Set once the record is in the file: a number here with written false means the slab exists
    // but some of its files were not copied.
    result.newSlabNo = newNo;

    const std::string columns = platform::JoinPath(projectFolder, SlabFileName("COLUMNS", oldNo));
    bool ok = CopyBeamsForNewSlab(projectFolder, oldNo, newNo);
    // A source without a column file is no failure. The copy stands left of && so that it runs
    // even when the beams failed.
    if (platform::FileExists(columns)) ok = platform::CopyFileTo(columns, platform::JoinPath(projectFolder, SlabFileName("COLUMNS", newNo))) && ok;
    result.written = ok;
    return result;
}

SlabDeleteResult DeleteSlab(const std::string& projectFolder, const std::string& slabName)
{
    SlabDeleteResult result;
    const int k = FindSlab(ReadSlabs(projectFolder), slabName);
    if (k == 0) return result;
    result.found = true;
    result.deletedNo = k;
    std::vector<platform::Record> slabs = ReadRecordFile(SlabsPath(projectFolder), SlabRecord::Length);
    const int count = static_cast<int>(slabs.size());
    const std::string deletedName = platform::Trim(SlabNameOf(slabs[static_cast<std::size_t>(k - 1)]));
    slabs.erase(slabs.begin() + (k - 1));

    // Deleting the last slab removes the file instead of writing an empty one. On failure, nothing
    // keyed by the number has been touched yet.
    const bool rewritten = slabs.empty() ? platform::RemoveFile(SlabsPath(projectFolder))
                                         : WriteRecordFile(SlabsPath(projectFolder), SlabRecord::Length, slabs);
    if (!rewritten) return result;
    result.remaining = static_cast<int>(slabs.size());

    std::vector<std::string> others;
    for (const platform::Record& r : slabs)
        if (r.isLive()) others.push_back(SlabNameOf(r));
    // Everything under number k has to go before the loop below gives that number to slab k + 1.
    bool ok = DeleteSlabNumberedFiles(projectFolder, k);
    DeleteWorkFiles(projectFolder, deletedName, others);
    DeleteSlabQuantityRows(projectFolder, k);
    // A sheet that cannot be written is named, not raised: the later slabs must still take their new numbers.
    FreePlacedItems(projectFolder, deletedName, std::string(),
                    {sheets::records::KindBeamElevation, sheets::records::KindBeamSection, sheets::records::KindMainRibSection, sheets::records::KindColumnSection},
                    &result.sheetsKept);

    // With 5 slabs and k = 2 the moves are 3 to 2, 4 to 3 and 5 to 4, each into a number vacated
    // just before. In descending order slab 5 would land on the files of slab 4.
    for (int n = k + 1; n <= count; ++n) {
        ok = RenumberSlabFiles(projectFolder, n, n - 1) && ok;
        RekeyQuantityRows(projectFolder, QuantityKeyChange{n, n - 1, 0, 0});
    }
    result.written = ok;
    return result;
}

} // namespace structure
