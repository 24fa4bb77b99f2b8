/*
 * Keeps a project's sheet index, Sheets.dat, in step with the files of each sheet. Saving,
 * deleting and copying find a sheet's record through FindSheetEntry and then rewrite that record
 * in place or add one at the end. Deleting marks the index entry before it removes files, while
 * copying puts the files in place before it writes the entry. PackSheetItems works on the sheet
 * file alone and leaves the index untouched.
 */
#include "plot/SheetOperations.h"

#include "drawing/DrawingFiles.h"
#include "drawing/SheetRecords.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "plot/DrawAttributes.h"
#include "sheets/locate/PlacedMarks.h"
#include "shell/Prompts.h"
#include "state/Project.h"

namespace plt {

namespace {

// A function-local static holds the replacement, so it exists from the first use on. It starts
// empty, which RenameOver takes to mean the normal rename.
std::function<bool(const std::string&, const std::string&)>& Renamer()
{
    static std::function<bool(const std::string&, const std::string&)> r;
    return r;
}

bool RenameOver(const std::string& from, const std::string& to)
{
    if (Renamer()) return Renamer()(from, to);
    return rt::RenameFile(from, to);
}

std::string IndexPath(const std::string& folder) { return rt::JoinPath(folder, "Sheets.dat"); }

// The existing file of that name in any letter case, else the name as given.
std::string SheetFilePath(const std::string& folder, const std::string& sheet, const char* ext)
{
    return rt::ResolvePath(rt::JoinPath(folder, sheet + ext));
}

} // namespace

// Stays in force for the whole process until it is set again; an empty function brings the normal
// rename back.
void SetSheetRenameForTests(std::function<bool(const std::string&, const std::string&)> rename)
{
    Renamer() = std::move(rename);
}

// The length limit is that of the index's name field. Saving, packing, deleting and copying all
// ask here before a name becomes part of a file path.
bool IsValidSheetName(const std::string& name)
{
    return rt::IsUsableName(name, static_cast<std::size_t>(SheetNameLength));
}

std::vector<std::string> LiveSheetNames(const std::string& projectFolder)
{
    std::vector<std::string> names;
    // A project without an index is simply one without sheets, so no message is shown.
    if (!rt::FileExists(IndexPath(projectFolder))) return names;
    try {
        rt::ScopedFile f{rt::FreeFile()};
        rt::OpenRandom(f.no(), IndexPath(projectFolder), SheetIndexRecord::Length);
        const long count = rt::RecordCount(f.no());
        // Record numbers start at 1. Deleted entries stay in the file and are skipped by the live
        // test.
        for (long i = 1; i <= count; ++i) {
            const SheetIndexRecord e = SheetIndexRecord::decode(rt::GetRecord(f.no(), i));
            const std::string n = rt::Trim(e.Name);
            if (e.isLive() && !n.empty()) names.push_back(n);
        }
    } catch (const rt::RuntimeError&) {
        // An index that cannot be read would pass for a project without sheets.
        rt::TellUser(PromptLine("GNRL", 1405) + " " + IndexPath(projectFolder));
    }
    return names;
}

// Returns the record number, counted from 1, or 0 when there is none. The entry is filled only on
// a match, so the caller's record is otherwise unchanged. Letter case and outer blanks do not
// count, so "Plan" and "PLAN" are one sheet.
long FindSheetEntry(const std::string& projectFolder, const std::string& name, SheetIndexRecord* entry)
{
    const std::string wanted = rt::UCase(rt::Trim(name));
    if (wanted.empty() || !rt::FileExists(IndexPath(projectFolder))) return 0;
    try {
        rt::ScopedFile f{rt::FreeFile()};
        rt::OpenRandom(f.no(), IndexPath(projectFolder), SheetIndexRecord::Length);
        const long count = rt::RecordCount(f.no());
        for (long i = 1; i <= count; ++i) {
            const SheetIndexRecord e = SheetIndexRecord::decode(rt::GetRecord(f.no(), i));
            if (e.isLive() && rt::UCase(rt::Trim(e.Name)) == wanted) {
                if (entry) *entry = e;
                return i;
            }
        }
    } catch (const rt::RuntimeError&) {
        // Not found would let a save add a second entry of the same name.
        rt::TellUser(PromptLine("GNRL", 1405) + " " + IndexPath(projectFolder));
    }
    return 0;
}

SheetFormValues FormValuesOfEntry(const SheetIndexRecord& e)
{
    SheetFormValues v;
    // An entry without a valid orientation is treated as 2, the one whose boxes take length and
    // width straight.
    v.orientation = e.Orientation < 1 ? 2 : e.Orientation;
    if (v.orientation == 2) {
        v.lengthBox = e.SheetLength;
        v.widthBox = e.SheetWidth;
    } else {
        // The other orientation swaps the sides: a stored 42 x 29.7 shows 29.7 in the length box
        // and 42 in the width box. EntryOfFormValues swaps them back, so the two must be changed
        // together.
        v.lengthBox = e.SheetWidth;
        v.widthBox = e.SheetLength;
    }
    v.a = e.MarginA;
    v.b = e.MarginB;
    v.c = e.MarginC;
    v.d = e.MarginD;
    for (std::size_t k = 1; k <= 7; ++k) v.titles[k] = rt::Trim(e.Titles[k]);
    return v;
}

SheetIndexRecord EntryOfFormValues(const std::string& name, const SheetFormValues& v)
{
    SheetIndexRecord e;
    e.Flag = '1';
    e.Name = rt::Trim(name);
    if (v.orientation == 2) {
        e.SheetLength = v.lengthBox;
        e.SheetWidth = v.widthBox;
    } else {
        e.SheetLength = v.widthBox;
        e.SheetWidth = v.lengthBox;
    }
    e.MarginA = v.a;
    e.MarginB = v.b;
    e.MarginC = v.c;
    e.MarginD = v.d;
    e.Orientation = v.orientation;
    for (std::size_t k = 1; k <= 7; ++k) e.Titles[k] = v.titles[k];
    return e;
}

long SaveSheetEntry(const std::string& projectFolder, const std::string& name, const SheetFormValues& v)
{
    const std::string trimmed = rt::Trim(name);
    // The name becomes the sheet's files: an entry is written only for a name a new sheet could take.
    if (!IsValidSheetName(trimmed)) return 0;
    // The lookup opens and closes the index itself, so it is done before this function opens it.
    long at = FindSheetEntry(projectFolder, trimmed);
    try {
        rt::ScopedFile f{rt::FreeFile()};
        rt::OpenRandom(f.no(), IndexPath(projectFolder), SheetIndexRecord::Length);
        // A new sheet goes after the last record; places of deleted entries are not used again.
        if (at == 0) at = rt::RecordCount(f.no()) + 1;
        // The record is read before it is encoded, so any byte that encode does not set keeps its
        // value.
        rt::Record rec = rt::GetRecord(f.no(), at);
        EntryOfFormValues(trimmed, v).encode(rec);
        rt::PutRecord(f.no(), at, rec);
        return at;
    } catch (const rt::RuntimeError&) {
        return 0;
    }
}

// Rewrites the sheet file without its deleted items and without the items of the given kind. True
// also covers having nothing to do, such as a missing file or an unusable name; false means that
// reading or replacing failed. The caller's name comes back trimmed.
bool PackSheetItems(const std::string& projectFolder, std::string& sheetName, int16_t kind)
{
    sheetName = rt::Trim(sheetName);
    if (sheetName.empty() || !IsValidSheetName(sheetName)) return true;
    const std::string sheet = SheetFilePath(projectFolder, sheetName, ".Sht");
    if (!rt::FileExists(sheet)) return true;
    std::string bytes;
    if (!rt::ReadWholeFile(sheet, bytes)) return false;
    const std::size_t len = static_cast<std::size_t>(drw::SheetItemRecordLength);
    // Whole records only: a partial record an append cut short left at the end is dropped.
    const std::size_t count = bytes.size() / len;
    if (count <= 1) return true;
    bytes.resize(count * len, '\0');
    // The first record is carried over without a test; the items start at the second.
    std::string packed = bytes.substr(0, len);
    for (std::size_t i = 1; i < count; ++i) {
        const std::string rec = bytes.substr(i * len, len);
        // The kind is stored low byte first in bytes 1 and 2: 5 and 1 give 5 + 256 = 261. The
        // unsigned casts keep a byte above 127 from being sign-extended.
        const int16_t itemKind = static_cast<int16_t>(static_cast<uint8_t>(rec[1]) | (static_cast<uint8_t>(rec[2]) << 8));
        if (rec[0] == '1' && itemKind != kind) packed += rec;
    }
    // Written in the same folder as the sheet, so the rename stays on one file system and the old
    // file remains until it is replaced.
    const std::string tmp = rt::JoinPath(projectFolder, "TMP.DAT");
    if (!rt::WriteFileAtomic(tmp, packed)) return false;
    if (!RenameOver(tmp, sheet)) {
        rt::RemoveFile(tmp);
        return false;
    }
    return true;
}

SheetOpResult DeleteSheet(const std::string& projectFolder, std::string& sheetName)
{
    sheetName = rt::Trim(sheetName);
    // An index shorter than one record holds no entry at all.
    if (rt::FileLen(IndexPath(projectFolder)) < SheetIndexRecord::Length) return SheetOpResult::NoIndex;
    if (!IsValidSheetName(sheetName)) return SheetOpResult::BadName;
    const long at = FindSheetEntry(projectFolder, sheetName);
    if (at == 0) return SheetOpResult::NotFound;
    try {
        rt::ScopedFile f{rt::FreeFile()};
        rt::OpenRandom(f.no(), IndexPath(projectFolder), SheetIndexRecord::Length);
        rt::Record rec = rt::GetRecord(f.no(), at);
        // Only the flag changes. The record stays where it is, so the numbers of the records after
        // it do not shift. If this fails, the function returns before any file is touched.
        rec.setFlag('0');
        rt::PutRecord(f.no(), at, rec);
    } catch (const rt::RuntimeError&) {
        return SheetOpResult::Failed;
    }
    // The located details on the sheet go with it: their elements keep their marks and quantity rows only
    // while they are placed on another sheet.
    std::vector<drw::SheetItem> placed;
    // The items must be read while the sheet file still exists. ReadSheetItems is given no folder,
    // so it is asked only when this folder is the open project; otherwise the list stays empty.
    if (rt::EqualsNoCase(rt::Trim(projectFolder), rt::Trim(state::Project.Path))) placed = drw::ReadSheetItems(sheetName);
    for (const char* ext : {".Sht", ".PRP"}) {
        const std::string p = SheetFilePath(projectFolder, sheetName, ext);
        if (rt::FileExists(p)) rt::RemoveFile(p);
    }
    DeleteDrawAttributes(projectFolder, sheetName);
    // Comes after the files are gone, so the deleted sheet no longer counts as a place where its
    // details stand.
    sheets::locate::FollowRemovedItems(placed);
    return SheetOpResult::Done;
}

SheetOpResult CopySheet(const std::string& projectFolder, std::string& sourceName, std::string& targetName,
                        const std::function<bool()>& confirmOverwrite)
{
    sourceName = rt::Trim(sourceName);
    targetName = rt::Trim(targetName);
    // Names differing only in case are the same sheet, and a copy onto itself is refused.
    if (sourceName.empty() || targetName.empty() || rt::EqualsNoCase(sourceName, targetName))
        return SheetOpResult::Refused;
    if (!IsValidSheetName(sourceName) || !IsValidSheetName(targetName)) return SheetOpResult::BadName;
    if (rt::FileLen(IndexPath(projectFolder)) < SheetIndexRecord::Length) return SheetOpResult::NoIndex;
    SheetIndexRecord source;
    if (FindSheetEntry(projectFolder, sourceName, &source) == 0) return SheetOpResult::NotFound;
    long target = FindSheetEntry(projectFolder, targetName);
    // Without a callback an existing target is never overwritten. The question comes before
    // anything is written, so a refusal changes nothing.
    if (target != 0 && (!confirmOverwrite || !confirmOverwrite())) return SheetOpResult::Refused;
    // The located details of a sheet copied over go with it, as when it is deleted.
    std::vector<drw::SheetItem> replaced;
    if (target != 0 && rt::EqualsNoCase(rt::Trim(projectFolder), rt::Trim(state::Project.Path)) &&
        rt::FileExists(SheetFilePath(projectFolder, targetName, ".Sht")))
        replaced = drw::ReadSheetItems(targetName);
    // The files first: an index entry without its sheet file would name a sheet that is not there. Every file is
    // written whole beside its target before any target is replaced, so a failure or a full disk on the way
    // leaves the target sheet as it was; a kill between the renames leaves whole files.
    std::vector<std::pair<std::string, std::string>> staged;   // (written, target)
    const auto discard = [&staged] {
        for (const auto& s : staged) rt::RemoveFile(s.first);
    };
    for (const char* ext : {".Sht", ".PRP"}) {
        const std::string from = SheetFilePath(projectFolder, sourceName, ext);
        if (!rt::FileExists(from)) continue;
        const std::string to = SheetFilePath(projectFolder, targetName, ext);
        const std::string written = rt::TemporaryPathFor(to);
        std::string bytes;
        if (!rt::ReadWholeFile(from, bytes) || !rt::WriteFileAtomic(written, bytes)) {
            // This file is not in the staged list yet, so discard would miss it.
            rt::RemoveFile(written);
            discard();
            return SheetOpResult::Failed;
        }
        staged.emplace_back(written, to);
    }
    for (const auto& [written, to] : staged)
        if (!RenameOver(written, to)) {
            discard();
            return SheetOpResult::Failed;
        }
    try {
        rt::ScopedFile f{rt::FreeFile()};
        rt::OpenRandom(f.no(), IndexPath(projectFolder), SheetIndexRecord::Length);
        // An overwritten sheet keeps its record number; a new one is added at the end.
        if (target == 0) target = rt::RecordCount(f.no()) + 1;
        rt::Record rec = rt::GetRecord(f.no(), target);
        // Everything but the name comes from the source: size, margins, orientation and titles.
        SheetIndexRecord e = source;
        e.Name = targetName;
        e.encode(rec);
        rt::PutRecord(f.no(), target, rec);
    } catch (const rt::RuntimeError&) {
        return SheetOpResult::Failed;
    }
    // When the attributes are not copied, those under the target's name are removed, so the copy
    // does not take on the replaced sheet's attributes.
    if (!CopyDrawAttributes(projectFolder, sourceName, targetName)) DeleteDrawAttributes(projectFolder, targetName);
    // Left until the new files and entry are in place, so the details are judged by what the
    // target now holds.
    sheets::locate::FollowRemovedItems(replaced);
    return SheetOpResult::Done;
}

} // namespace plt
