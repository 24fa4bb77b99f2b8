/*
 * Works on a slab's files through the folder listing: SlabNumberOf decides from a name alone which
 * slab a file belongs to, and the listing, deleting and renumbering functions all rest on that
 * answer. Deleting and renumbering carry on after a failure and report it at the end. The record
 * functions at the end turn a whole file into a list of equal-length records and back.
 */
#include "structure/SlabFiles.h"

#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace structure {

namespace {


// The slab number a file of a slab carries, or 0 when the name is not one of a slab's files.
int SlabNumberOf(const std::string& fileName)
{
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= fileName.size()) return 0;
    const std::string ext = fileName.substr(dot + 1);
    // At most five digits keeps std::stoi within int, and refusing a leading zero gives each
    // number one spelling: BEAMS.3 is slab 3, BEAMS.03 is no slab file.
    if (ext.size() > 5 || ext[0] == '0') return 0;
    for (char c : ext)
        if (c < '0' || c > '9') return 0;
    const std::string base = platform::UCase(fileName.substr(0, dot));
    const bool slabFile = base == "BEAMS" || base == "COLUMNS" || base == "COLSGRP" || base == "IMRIP" ||
                          (base.size() > 2 && base.compare(0, 2, "I_") == 0);
    return slabFile ? std::stoi(ext) : 0;
}

} // namespace

// npos as the length limit switches the length check off.
bool IsSafeElementName(std::string_view typed) { return platform::IsUsableName(typed, std::string_view::npos); }

// Trimming comes before padding, so " b1 " becomes "B1" followed by 18 blanks.
std::string ElementNameField(std::string_view typed) { return platform::FixedWidth(platform::UCase(platform::Trim(typed)), 20); }

bool SameElementName(std::string_view a, std::string_view b) { return platform::EqualsNoCase(platform::Trim(a), platform::Trim(b)); }

std::string SlabFileName(std::string_view base, int slabNo) { return std::string(base) + "." + platform::IntText(slabNo); }

std::vector<std::string> SlabNumberedFiles(const std::string& folder, int slabNo)
{
    std::vector<std::string> out;
    // SlabNumberOf gives 0 for unrelated files, so without this test slab 0 would match them all,
    // and DeleteSlabNumberedFiles would remove them.
    if (slabNo < 1) return out;
    for (const std::string& name : platform::ListFiles(folder, "*"))
        if (SlabNumberOf(name) == slabNo) out.push_back(name);
    return out;
}

bool DeleteSlabNumberedFiles(const std::string& folder, int slabNo)
{
    bool ok = true;
    // The removal stands left of && so that it still runs once ok is false.
    for (const std::string& name : SlabNumberedFiles(folder, slabNo))
        ok = platform::RemoveFile(platform::JoinPath(folder, name)) && ok;
    return ok;
}

bool RenumberSlabFiles(const std::string& folder, int from, int to)
{
    bool ok = true;
    for (const std::string& name : SlabNumberedFiles(folder, from)) {
        // The base keeps its spelling on disk: I_b1.5 renumbered to 4 becomes I_b1.4. Files of the
        // target number with no counterpart here stay as they are.
        const std::string base = name.substr(0, name.rfind('.'));
        const std::string target = platform::JoinPath(folder, SlabFileName(base, to));
        ok = platform::RenameFile(platform::JoinPath(folder, name), target) && ok;
    }
    return ok;
}

bool DeleteStructureBarFile(const std::string& folder, int slabNo, const std::string& structureName)
{
    const std::string name = platform::Trim(structureName);
    if (!IsSafeElementName(name)) return true;
    const std::string bars = SlabFileName("I_" + name, slabNo);
    bool ok = true;
    // Compares against the listing instead of building one path, so a file spelled in another
    // letter case is found too.
    for (const std::string& file : platform::ListFiles(folder, "*"))
        if (platform::EqualsNoCase(file, bars)) ok = platform::RemoveFile(platform::JoinPath(folder, file)) && ok;
    return ok;
}

std::vector<platform::Record> ReadRecordFile(const std::string& path, int recordLength)
{
    std::vector<platform::Record> out;
    std::string bytes;
    if (recordLength < 1 || !platform::FileExists(path) || !platform::ReadWholeFile(path, bytes)) return out;
    // With a record length of 100, 260 bytes count as 3 records, the last filled up with 40 zero
    // bytes; 240 bytes count as 2 and the last 40 bytes are left out.
    const long count = platform::RecordCountOf(static_cast<long long>(bytes.size()), recordLength);
    const auto len = static_cast<std::size_t>(recordLength);
    for (long i = 0; i < count; ++i) {
        platform::Record rec(len);
        const std::size_t start = static_cast<std::size_t>(i) * len;
        for (std::size_t b = 0; b < len && start + b < bytes.size(); ++b)
            rec.bytes()[b] = static_cast<uint8_t>(bytes[start + b]);
        out.push_back(std::move(rec));
    }
    return out;
}

bool WriteRecordFile(const std::string& path, int recordLength, const std::vector<platform::Record>& records)
{
    std::string bytes;
    const auto len = static_cast<std::size_t>(recordLength);
    bytes.reserve(records.size() * len);
    for (const platform::Record& r : records) {
        std::string b(r.bytes().begin(), r.bytes().end());
        // Cuts or zero-fills each record to the exact length, so that record i starts at i * len,
        // where ReadRecordFile looks for it.
        b.resize(len, '\0');
        bytes += b;
    }
    return platform::WriteFileAtomic(path, bytes);
}

} // namespace structure
