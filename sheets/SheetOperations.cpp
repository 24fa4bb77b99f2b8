#include "sheets/SheetOperations.h"

#include "sheets/records/SheetRecords.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Prompts.h"

using sheets::records::SheetIndexRecord;

namespace sheets {

bool RenameSheetFile(const std::string& from, const std::string& to) { return platform::RenameFile(from, to); }

std::string SheetIndexPath(const std::string& folder) { return platform::JoinPath(folder, "Sheets.dat"); }

std::string SheetFilePath(const std::string& folder, const std::string& sheet, const char* ext)
{
    return platform::ResolvePath(platform::JoinPath(folder, sheet + ext));
}

void RemoveSheetTemporaries(const std::string& projectFolder, const std::string& sheetName)
{
    const std::string wanted = platform::Trim(sheetName);
    const std::string folder = platform::ResolvePath(projectFolder);
    // From a listing of the folder as it is now: another process (a copy killed on its way) made them.
    for (const platform::DirEntry& e : platform::ListFolder(folder)) {
        if (e.isDir) continue;
        const std::string target = platform::TemporaryTarget(e.name);
        if (target.size() <= 4) continue;
        const std::string ext = platform::UCase(target.substr(target.size() - 4));
        if (ext != ".SHT" && ext != ".PRP") continue;
        if (!wanted.empty() && !platform::EqualsNoCase(target.substr(0, target.size() - 4), wanted)) continue;
        platform::RemoveFile(platform::JoinPath(folder, e.name));
    }
    // The file a sheet's pack went through before it took the sheet's own temporary.
    if (wanted.empty()) {
        const std::string oldPack = platform::ResolvePath(platform::JoinPath(folder, "TMP.DAT"));
        if (platform::FileExists(oldPack)) platform::RemoveFile(oldPack);
    }
}

bool IsValidSheetName(const std::string& name)
{
    return platform::IsUsableName(name, static_cast<std::size_t>(SheetNameLength));
}

std::vector<std::string> LiveSheetNames(const std::string& projectFolder)
{
    std::vector<std::string> names;
    if (!platform::FileExists(SheetIndexPath(projectFolder))) return names;
    try {
        platform::ScopedFile f{platform::FreeFile()};
        platform::OpenRandom(f.no(), SheetIndexPath(projectFolder), SheetIndexRecord::Length);
        const long count = platform::RecordCount(f.no());
        for (long i = 1; i <= count; ++i) {
            const SheetIndexRecord e = SheetIndexRecord::decode(platform::GetRecord(f.no(), i));
            const std::string n = platform::Trim(e.Name);
            if (e.isLive() && !n.empty()) names.push_back(n);
        }
    } catch (const platform::RuntimeError&) {
        // An index that cannot be read would pass for a project without sheets.
        platform::TellUser(shell::PromptLine("GNRL", 1405) + " " + SheetIndexPath(projectFolder));
    }
    return names;
}

long FindSheetEntry(const std::string& projectFolder, const std::string& name, SheetIndexRecord* entry)
{
    const std::string wanted = platform::UCase(platform::Trim(name));
    if (wanted.empty() || !platform::FileExists(SheetIndexPath(projectFolder))) return 0;
    try {
        platform::ScopedFile f{platform::FreeFile()};
        platform::OpenRandom(f.no(), SheetIndexPath(projectFolder), SheetIndexRecord::Length);
        const long count = platform::RecordCount(f.no());
        for (long i = 1; i <= count; ++i) {
            const SheetIndexRecord e = SheetIndexRecord::decode(platform::GetRecord(f.no(), i));
            if (e.isLive() && platform::UCase(platform::Trim(e.Name)) == wanted) {
                if (entry) *entry = e;
                return i;
            }
        }
    } catch (const platform::RuntimeError&) {
        // Not found would let a save add a second entry of the same name.
        platform::TellUser(shell::PromptLine("GNRL", 1405) + " " + SheetIndexPath(projectFolder));
    }
    return 0;
}

SheetFormValues FormValuesOfEntry(const SheetIndexRecord& e)
{
    SheetFormValues v;
    v.orientation = e.Orientation < 1 ? 2 : e.Orientation;
    if (v.orientation == 2) {
        v.lengthBox = e.SheetLength;
        v.widthBox = e.SheetWidth;
    } else {
        v.lengthBox = e.SheetWidth;
        v.widthBox = e.SheetLength;
    }
    v.a = e.MarginA;
    v.b = e.MarginB;
    v.c = e.MarginC;
    v.d = e.MarginD;
    for (std::size_t k = 1; k <= 7; ++k) v.titles[k] = platform::Trim(e.Titles[k]);
    return v;
}

SheetIndexRecord EntryOfFormValues(const std::string& name, const SheetFormValues& v)
{
    SheetIndexRecord e;
    e.Flag = '1';
    e.Name = platform::Trim(name);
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
    const std::string trimmed = platform::Trim(name);
    // The name becomes the sheet's files: an entry is written only for a name a new sheet could take.
    if (!IsValidSheetName(trimmed)) return 0;
    long at = FindSheetEntry(projectFolder, trimmed);
    try {
        platform::ScopedFile f{platform::FreeFile()};
        platform::OpenRandom(f.no(), SheetIndexPath(projectFolder), SheetIndexRecord::Length);
        if (at == 0) at = platform::RecordCount(f.no()) + 1;
        platform::Record rec = platform::GetRecord(f.no(), at);
        EntryOfFormValues(trimmed, v).encode(rec);
        platform::PutRecord(f.no(), at, rec);
        return at;
    } catch (const platform::RuntimeError&) {
        return 0;
    }
}

bool PackSheetItems(const std::string& projectFolder, std::string& sheetName, int16_t kind)
{
    sheetName = platform::Trim(sheetName);
    if (sheetName.empty() || !IsValidSheetName(sheetName)) return true;
    const std::string sheet = SheetFilePath(projectFolder, sheetName, ".Sht");
    if (!platform::FileExists(sheet)) return true;
    std::string bytes;
    if (!platform::ReadWholeFile(sheet, bytes)) return false;
    const std::size_t len = static_cast<std::size_t>(sheets::records::SheetItemRecordLength);
    // Whole records only: a partial record an append cut short left at the end is dropped.
    const std::size_t count = bytes.size() / len;
    if (count <= 1) return true;
    bytes.resize(count * len, '\0');
    std::string packed = bytes.substr(0, len);
    for (std::size_t i = 1; i < count; ++i) {
        const std::string rec = bytes.substr(i * len, len);
        const int16_t itemKind = static_cast<int16_t>(static_cast<uint8_t>(rec[1]) | (static_cast<uint8_t>(rec[2]) << 8));
        if (rec[0] == '1' && itemKind != kind) packed += rec;
    }
    // Through the sheet's own temporary, which the opening of the project removes should a kill cut the pack
    // short (a shared name beside the sheets would be left for good, and two packs would meet in it).
    return platform::WriteFileAtomic(sheet, packed);
}

} // namespace sheets
