#include "sheets/locate/WholeSheets.h"

#include "sheets/records/SheetFiles.h"
#include "sheets/records/SheetRecords.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "sheets/DrawAttributes.h"
#include "sheets/records/SheetIndexRecord.h"
#include "sheets/locate/PlacedMarks.h"
#include "shell/Host.h"
#include "shell/Prompts.h"
#include "state/Project.h"

#include <utility>
#include <vector>

using sheets::records::SheetIndexRecord;

namespace sheets::locate {

namespace {

constexpr int MessageCopySharesAttributes = 1690;   // GNRL

// Another live sheet whose drawing-attribute set is the named sheet's: the stored record keeps only the first 10
// characters of a name. Empty when none.
std::string SheetSharingAttributes(const std::string& projectFolder, const std::string& sheetName)
{
    const std::string key = platform::UCase(StoredSetName(sheetName));
    for (const std::string& n : LiveSheetNames(projectFolder))
        if (!platform::EqualsNoCase(n, platform::Trim(sheetName)) && platform::UCase(StoredSetName(n)) == key) return n;
    return {};
}

// Files moved to their temporary names to make room for a change: put back should it fail, removed once it stands
// (one that will not go then stays a temporary, removed when a sheet of the name is next opened or copied to).
class FilesAside {
public:
    bool add(const std::string& file)
    {
        const std::string moved = platform::TemporaryPathFor(file);
        if (!RenameSheetFile(file, moved)) return false;
        aside_.emplace_back(file, moved);
        return true;
    }
    void putBack() const
    {
        for (const auto& [file, moved] : aside_) RenameSheetFile(moved, file);
    }
    void remove() const
    {
        for (const auto& a : aside_) platform::RemoveFile(a.second);
    }

private:
    std::vector<std::pair<std::string, std::string>> aside_;   // (file, its temporary name)
};

} // namespace

SheetOpResult DeleteSheet(const std::string& projectFolder, std::string& sheetName)
{
    sheetName = platform::Trim(sheetName);
    if (platform::FileLen(SheetIndexPath(projectFolder)) < SheetIndexRecord::Length) return SheetOpResult::NoIndex;
    if (!IsValidSheetName(sheetName)) return SheetOpResult::BadName;
    const long at = FindSheetEntry(projectFolder, sheetName);
    if (at == 0) return SheetOpResult::NotFound;
    // The located details on the sheet go with it: their elements keep their marks and quantity rows only while
    // they are placed on another sheet. The rows only they keep go first, then the files and the index entry
    // (which need no room), and the marks follow last: a full disk leaves the sheet and its rows, or neither.
    std::vector<LeavingItem> leaving;
    if (platform::EqualsNoCase(platform::Trim(projectFolder), platform::Trim(state::Project.Path)))
        leaving = LocatedItemsOf(sheetName);
    std::vector<quantities::SteelRow> taken;
    if (!TakeRowsOfLeavingItems(leaving, taken)) return SheetOpResult::Failed;
    // The files are set aside before the entry is flagged: a sheet file is found by the folder's listing, not by
    // the index, so one left behind would keep its details placed. A file that cannot go puts the others back.
    FilesAside aside;
    const auto fail = [&] {
        aside.putBack();
        PutRowsBack(taken);
        return SheetOpResult::Failed;
    };
    for (const char* ext : {".Sht", ".PRP"}) {
        const std::string p = SheetFilePath(projectFolder, sheetName, ext);
        if (platform::FileExists(p) && !aside.add(p)) return fail();
    }
    try {
        platform::ScopedFile f{platform::FreeFile()};
        platform::OpenRandom(f.no(), SheetIndexPath(projectFolder), SheetIndexRecord::Length);
        platform::Record rec = platform::GetRecord(f.no(), at);
        rec.setFlag('0');
        platform::PutRecord(f.no(), at, rec);
    } catch (const platform::RuntimeError&) {
        return fail();
    }
    aside.remove();
    std::vector<sheets::records::SheetItemRecord> placed;
    for (const LeavingItem& l : leaving) placed.push_back(l.item);
    // A set another sheet shares stays for that sheet.
    if (SheetSharingAttributes(projectFolder, sheetName).empty()) DeleteDrawAttributes(projectFolder, sheetName);
    FollowRemovedItems(placed);
    return SheetOpResult::Done;
}

SheetOpResult CopySheet(const std::string& projectFolder, std::string& sourceName, std::string& targetName,
                        const std::function<bool()>& confirmOverwrite)
{
    sourceName = platform::Trim(sourceName);
    targetName = platform::Trim(targetName);
    if (sourceName.empty() || targetName.empty() || platform::EqualsNoCase(sourceName, targetName))
        return SheetOpResult::Refused;
    if (!IsValidSheetName(sourceName) || !IsValidSheetName(targetName)) return SheetOpResult::BadName;
    if (platform::FileLen(SheetIndexPath(projectFolder)) < SheetIndexRecord::Length) return SheetOpResult::NoIndex;
    SheetIndexRecord source;
    if (FindSheetEntry(projectFolder, sourceName, &source) == 0) return SheetOpResult::NotFound;
    long target = FindSheetEntry(projectFolder, targetName);
    if (target != 0 && (!confirmOverwrite || !confirmOverwrite())) return SheetOpResult::Refused;
    // The located details of a sheet copied over go with it, as when it is deleted: the rows only they keep go
    // once the copy is written beside the sheet, before it replaces the sheet (a rename, which needs no room).
    std::vector<LeavingItem> leaving;
    if (target != 0 && platform::EqualsNoCase(platform::Trim(projectFolder), platform::Trim(state::Project.Path)) &&
        platform::FileExists(SheetFilePath(projectFolder, targetName, ".Sht")))
        leaving = LocatedItemsOf(targetName);
    // The files first: an index entry without its sheet file would name a sheet that is not there. Every file is
    // written whole beside its target before any target is replaced, so a failure or a full disk on the way
    // leaves the target sheet as it was; a kill between the renames leaves whole files. What a copy cut short
    // earlier left beside the target goes first.
    RemoveSheetTemporaries(projectFolder, targetName);
    std::vector<std::pair<std::string, std::string>> staged;   // (written, target)
    const auto discard = [&staged] {
        for (const auto& s : staged) platform::RemoveFile(s.first);
    };
    std::vector<std::string> lacking;   // the target's files of the extensions the source has none of
    for (const char* ext : {".Sht", ".PRP"}) {
        const std::string from = SheetFilePath(projectFolder, sourceName, ext);
        const std::string to = SheetFilePath(projectFolder, targetName, ext);
        if (!platform::FileExists(from)) {
            if (platform::FileExists(to)) lacking.push_back(to);
            continue;
        }
        std::string bytes, written;
        if (!platform::ReadWholeFile(from, bytes) || !platform::WriteTemporaryFile(to, bytes, written)) {
            discard();
            return SheetOpResult::Failed;
        }
        staged.emplace_back(written, to);
    }
    std::vector<quantities::SteelRow> taken;
    if (!TakeRowsOfLeavingItems(leaving, taken)) {
        discard();
        return SheetOpResult::Failed;
    }
    // The target's files the source lacks go too (the copy would otherwise keep the target's old simulation or
    // items): set aside before any target is replaced, and put back should the copy fail.
    FilesAside aside;
    const auto fail = [&] {
        aside.putBack();
        discard();
        PutRowsBack(taken);
        return SheetOpResult::Failed;
    };
    for (const std::string& file : lacking)
        if (!aside.add(file)) return fail();
    for (const auto& [written, to] : staged)
        if (!RenameSheetFile(written, to)) return fail();
    aside.remove();
    try {
        platform::ScopedFile f{platform::FreeFile()};
        platform::OpenRandom(f.no(), SheetIndexPath(projectFolder), SheetIndexRecord::Length);
        if (target == 0) target = platform::RecordCount(f.no()) + 1;
        platform::Record rec = platform::GetRecord(f.no(), target);
        SheetIndexRecord e = source;
        e.Name = targetName;
        e.encode(rec);
        platform::PutRecord(f.no(), target, rec);
    } catch (const platform::RuntimeError&) {
        return SheetOpResult::Failed;
    }
    // A set another sheet shares is that sheet's too: it is neither replaced nor deleted, and the copy is told
    // to share it.
    const std::string sharing = SheetSharingAttributes(projectFolder, targetName);
    if (!sharing.empty())
        shell::TellUser(shell::PromptLine("GNRL", MessageCopySharesAttributes) + " " + sharing);
    else if (!CopyDrawAttributes(projectFolder, sourceName, targetName))
        DeleteDrawAttributes(projectFolder, targetName);
    std::vector<sheets::records::SheetItemRecord> replaced;
    for (const LeavingItem& l : leaving) replaced.push_back(l.item);
    FollowRemovedItems(replaced);
    return SheetOpResult::Done;
}

} // namespace sheets::locate
