/*
 * Holds the byte layout of the scratch file Stm on both its sides: PutHatchScratchRecord packs a
 * hatch point or segment into a record, and ReadHatchScratch unpacks the whole file into a list.
 * Both use the same offsets, so a change on one side must be made on the other.
 */
#include "sheets/HatchCommand.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Record.h"

namespace sheets {

std::string HatchScratchPath(const std::string& projectPath) { return platform::JoinPath(projectPath, "Stm"); }

std::vector<HatchScratchRecord> ReadHatchScratch(const std::string& projectPath)
{
    std::vector<HatchScratchRecord> out;
    const std::string path = HatchScratchPath(projectPath);
    if (!platform::FileExists(path)) return out;
    platform::ScopedFile f(platform::FreeFile());
    platform::OpenRandom(f.no(), path, HatchScratchRecordLength);
    // A partial record at the end is not counted: 60 bytes give 2 records and the last 10 bytes
    // are ignored.
    const long n = platform::WholeRecordCount(f.no());
    out.reserve(static_cast<std::size_t>(n));
    for (long i = 1; i <= n; ++i) {
        const platform::Record rec = platform::GetRecord(f.no(), i);
        HatchScratchRecord r;
        // Records that are not live are returned too, so the caller must test the flag itself.
        r.live = rec.isLive();
        r.sourceCode = rec.i16(1);
        r.hatchMode = rec.i16(3);
        r.x1 = rec.f32(9);
        r.y1 = rec.f32(13);
        r.x2 = rec.f32(17);
        r.y2 = rec.f32(21);
        out.push_back(r);
    }
    return out;
}

void PutHatchScratchRecord(int fileNo, long n, const HatchScratchRecord& r)
{
    platform::Record rec(HatchScratchRecordLength);
    rec.setFlag(r.live ? '1' : '0');
    rec.setI16(1, r.sourceCode);
    rec.setI16(3, r.hatchMode);
    rec.setF32(9, r.x1);
    rec.setF32(13, r.y1);
    rec.setF32(17, r.x2);
    rec.setF32(21, r.y2);
    platform::PutRecord(fileNo, n, rec);
}

void DeleteHatchScratch(const std::string& projectPath)
{
    const std::string path = HatchScratchPath(projectPath);
    if (platform::FileExists(path)) platform::RemoveFile(path);
}

} // namespace sheets
