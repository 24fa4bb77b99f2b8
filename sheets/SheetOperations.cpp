#include "sheets/SheetOperations.h"

#include "sheets/records/SheetRecords.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Prompts.h"

namespace sheets {

bool RenameSheetFile(const std::string& from, const std::string& to) { return rt::RenameFile(from, to); }

std::string SheetIndexPath(const std::string& folder) { return rt::JoinPath(folder, "Sheets.dat"); }

std::string SheetFilePath(const std::string& folder, const std::string& sheet, const char* ext)
{
    return rt::ResolvePath(rt::JoinPath(folder, sheet + ext));
}

void RemoveSheetTemporaries(const std::string& projectFolder, const std::string& sheetName)
{
    const std::string wanted = rt::Trim(sheetName);
    const std::string folder = rt::ResolvePath(projectFolder);
    // From a listing of the folder as it is now: another process (a copy killed on its way) made them.
    for (const rt::DirEntry& e : rt::ListFolder(folder)) {
        if (e.isDir) continue;
        const std::string target = rt::TemporaryTarget(e.name);
        if (target.size() <= 4) continue;
        const std::string ext = rt::UCase(target.substr(target.size() - 4));
        if (ext != ".SHT" && ext != ".PRP") continue;
        if (!wanted.empty() && !rt::EqualsNoCase(target.substr(0, target.size() - 4), wanted)) continue;
        rt::RemoveFile(rt::JoinPath(folder, e.name));
    }
}

bool IsValidSheetName(const std::string& name)
{
    return rt::IsUsableName(name, static_cast<std::size_t>(SheetNameLength));
}

std::vector<std::string> LiveSheetNames(const std::string& projectFolder)
{
    std::vector<std::string> names;
    if (!rt::FileExists(SheetIndexPath(projectFolder))) return names;
    try {
        rt::ScopedFile f{rt::FreeFile()};
        rt::OpenRandom(f.no(), SheetIndexPath(projectFolder), SheetIndexRecord::Length);
        const long count = rt::RecordCount(f.no());
        for (long i = 1; i <= count; ++i) {
            const SheetIndexRecord e = SheetIndexRecord::decode(rt::GetRecord(f.no(), i));
            const std::string n = rt::Trim(e.Name);
            if (e.isLive() && !n.empty()) names.push_back(n);
        }
    } catch (const rt::RuntimeError&) {
        // An index that cannot be read would pass for a project without sheets.
        rt::TellUser(PromptLine("GNRL", 1405) + " " + SheetIndexPath(projectFolder));
    }
    return names;
}

long FindSheetEntry(const std::string& projectFolder, const std::string& name, SheetIndexRecord* entry)
{
    const std::string wanted = rt::UCase(rt::Trim(name));
    if (wanted.empty() || !rt::FileExists(SheetIndexPath(projectFolder))) return 0;
    try {
        rt::ScopedFile f{rt::FreeFile()};
        rt::OpenRandom(f.no(), SheetIndexPath(projectFolder), SheetIndexRecord::Length);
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
        rt::TellUser(PromptLine("GNRL", 1405) + " " + SheetIndexPath(projectFolder));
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
    long at = FindSheetEntry(projectFolder, trimmed);
    try {
        rt::ScopedFile f{rt::FreeFile()};
        rt::OpenRandom(f.no(), SheetIndexPath(projectFolder), SheetIndexRecord::Length);
        if (at == 0) at = rt::RecordCount(f.no()) + 1;
        rt::Record rec = rt::GetRecord(f.no(), at);
        EntryOfFormValues(trimmed, v).encode(rec);
        rt::PutRecord(f.no(), at, rec);
        return at;
    } catch (const rt::RuntimeError&) {
        return 0;
    }
}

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
    std::string packed = bytes.substr(0, len);
    for (std::size_t i = 1; i < count; ++i) {
        const std::string rec = bytes.substr(i * len, len);
        const int16_t itemKind = static_cast<int16_t>(static_cast<uint8_t>(rec[1]) | (static_cast<uint8_t>(rec[2]) << 8));
        if (rec[0] == '1' && itemKind != kind) packed += rec;
    }
    const std::string tmp = rt::JoinPath(projectFolder, "TMP.DAT");
    if (!rt::WriteFileAtomic(tmp, packed)) return false;
    if (!RenameSheetFile(tmp, sheet)) {
        rt::RemoveFile(tmp);
        return false;
    }
    return true;
}

} // namespace sheets
