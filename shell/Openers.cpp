#include "shell/Openers.h"
#include "shell/NameLookup.h"

#include "state/Program.h"
#include "state/Project.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/FileChanges.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <sys/stat.h>
#include <time.h>

namespace {

bool NoFolder(const std::string& folder) { return rt::Trim(folder).empty(); }

// Steps shared by every opener: a free number when asked for, close it, the record length.
void TakeNumber(int16_t& FileNo, int16_t recLen, int16_t& RecLen)
{
    if (FileNo < 1) FileNo = static_cast<int16_t>(rt::FreeFile());
    rt::Close(FileNo);
    RecLen = recLen;
}

// The refusal of an opener: the number is free, nothing was created, no records.
bool Refuse(int16_t& FileNo, int16_t recLen, int16_t& RecLen, int16_t& RecCount)
{
    TakeNumber(FileNo, recLen, RecLen);
    RecCount = 0;
    return false;
}

bool OpenOn(int16_t& FileNo, const std::string& path, int16_t recLen, int16_t& RecLen, int16_t& RecCount,
            bool createWhenMissing = true)
{
    TakeNumber(FileNo, recLen, RecLen);
    if (!createWhenMissing && !rt::FileExists(path)) {
        RecCount = 0;
        return false;
    }
    rt::OpenRandom(FileNo, path, recLen);
    RecCount = rt::CIntClamped(static_cast<double>(rt::RecordCount(FileNo)));
    return true;
}

bool OpenInFolder(int16_t& FileNo, const std::string& Folder, const std::string& name, int16_t recLen,
                  int16_t& RecLen, int16_t& RecCount, bool createWhenMissing = true)
{
    if (NoFolder(Folder)) return Refuse(FileNo, recLen, RecLen, RecCount);
    return OpenOn(FileNo, rt::JoinPath(Folder, name), recLen, RecLen, RecCount, createWhenMissing);
}

// A slab's own file ("<base>.<n>"): refused when the slab is not in the project, so no file of slab 0 appears.
bool OpenSlabFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, const char* base,
                  int16_t recLen, int16_t& RecLen, int16_t& RecCount)
{
    if (NoFolder(Folder)) return Refuse(FileNo, recLen, RecLen, RecCount);
    int16_t n = FindSlabNo(SlabName);
    if (n == 0) return Refuse(FileNo, recLen, RecLen, RecCount);
    return OpenInFolder(FileNo, Folder, std::string(base) + "." + std::to_string(n), recLen, RecLen, RecCount);
}

// The names of one record file, as read: what identified the file then, and the first live record of each name.
struct NameIndex {
    std::string resolved;   // the file read, for the count of the program's changes to it
    struct stat seen {};
    unsigned long long changes = 0;
    std::unordered_map<std::string, int> first;
};
using NameIndexKey = std::tuple<std::string, int, std::size_t, std::size_t>;   // path, record length, name place
std::map<NameIndexKey, NameIndex>& NameIndexes()
{
    static std::map<NameIndexKey, NameIndex> kept;
    return kept;
}

bool StatFile(const std::string& path, struct stat& st)
{
    if (::stat(rt::NativePath(path).c_str(), &st) == 0) return S_ISREG(st.st_mode);
    return ::stat(rt::ResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Longer than the coarsest file-time step of the file systems a project may sit on (two seconds).
constexpr long SettledSeconds = 2;

int Answer(const NameIndex& index, const std::string& upperName)
{
    const auto it = index.first.find(upperName);
    return it == index.first.end() ? 0 : it->second;
}

} // namespace

int KeptRecordByName(const std::string& Path, int16_t RecLen, std::size_t Offset, std::size_t Width,
                     const std::string& UpperName)
{
    auto& kept = NameIndexes();
    const auto it = kept.find(NameIndexKey{Path, RecLen, Offset, Width});
    if (it == kept.end()) return -1;
    struct stat now {};
    if (it->second.changes == rt::FileChangeCount(it->second.resolved) && StatFile(Path, now) && SameFile(now, it->second.seen))
        return Answer(it->second, UpperName);
    kept.erase(it);
    return -1;
}

int RecordByName(int16_t FileNo, long RecCount, const std::string& Path, std::size_t Offset, std::size_t Width,
                 const std::string& UpperName)
{
    NameIndex index;
    // Taken before the names are read: a change while they are read shows at the next lookup.
    index.resolved = rt::OpenPath(FileNo);
    index.changes = rt::FileChangeCount(index.resolved);
    const bool identified = StatFile(Path, index.seen);
    const int recLen = rt::RecordLength(FileNo);
    // The whole file is read, so the names serve a later caller that counts its records alike.
    const long count = std::min<long>(rt::RecordCount(FileNo), 32767);
    if (count > 0 && Offset + Width <= static_cast<std::size_t>(recLen)) {
        // Short records are read in blocks, long ones only up to the end of the name.
        const bool blocks = recLen <= 4096;
        const long step = blocks ? std::max<long>(1, 65536 / recLen) : 1;
        std::vector<uint8_t> buffer(static_cast<std::size_t>(blocks ? step * recLen : static_cast<long>(Offset + Width)));
        for (long r = 1; r <= count; r += step) {
            const long n = std::min(step, count - r + 1);
            if (blocks) rt::GetRecordBlock(FileNo, r, static_cast<std::size_t>(n), buffer.data());
            else rt::GetRecordPart(FileNo, r, 0, buffer.data(), buffer.size());
            for (long i = 0; i < n; ++i) {
                const uint8_t* rec = buffer.data() + (blocks ? i * recLen : 0);
                if (rec[0] != '1') continue;
                std::string name(reinterpret_cast<const char*>(rec + Offset), Width);
                for (char& c : name)
                    if (c == '\0') c = ' ';
                name = rt::UCase(rt::Trim(name));
                index.first.emplace(std::move(name), static_cast<int>(r + i));
            }
        }
    }
    int answer = UpperName.empty() ? 0 : Answer(index, UpperName);
    if (answer > RecCount) answer = 0;
    // A file changed within the last seconds could change again, by another program, within the same tick of
    // its file system's clock and look the same: its names are kept only once its time has settled.
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    const bool settled = now.tv_sec - index.seen.st_mtim.tv_sec > SettledSeconds;
    if (identified && settled) NameIndexes()[NameIndexKey{Path, static_cast<int>(recLen), Offset, Width}] = std::move(index);
    return answer;
}

void FindSlabNo(std::string& SlabName, int16_t& SlabNo)
{
    SlabNo = 0;
    SlabName = rt::Trim(SlabName);
    if (SlabName.empty() || NoFolder(state::Project.Path)) return;
    const std::string wanted = rt::UCase(SlabName);
    const std::string path = rt::JoinPath(state::Project.Path, "CIELS.DAT");
    const int kept = KeptRecordByName(path, RecordLengths::Slab, 45, 20, wanted);
    if (kept >= 0) {
        SlabNo = static_cast<int16_t>(kept);
        return;
    }
    int16_t fileNo = 0, recLen = 0, count = 0;
    if (!OpenSlabsFile(fileNo, state::Project.Path, recLen, count)) return;
    rt::ScopedFile file(fileNo);
    SlabNo = static_cast<int16_t>(RecordByName(fileNo, count, path, 45, 20, wanted));
    file.close();
}

int16_t FindSlabNo(std::string& SlabName)
{
    int16_t n = 0;
    FindSlabNo(SlabName, n);
    return n;
}

bool OpenSlabsFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    RecCount = 0;
    return OpenInFolder(FileNo, Folder, "CIELS.DAT", RecordLengths::Slab, RecLen, RecCount);
}

bool OpenBeamsFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, int16_t& RecLen,
                   int16_t& RecCount)
{
    return OpenSlabFile(FileNo, Folder, SlabName, "BEAMS", RecordLengths::Beam, RecLen, RecCount);
}

bool OpenColumnsFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, int16_t& RecLen,
                     int16_t& RecCount, int16_t NecksFlag)
{
    if (NecksFlag != 0)
        return OpenInFolder(FileNo, Folder, "FCOLUMNS.DAT", RecordLengths::Column, RecLen, RecCount);
    return OpenSlabFile(FileNo, Folder, SlabName, "COLUMNS", RecordLengths::Column, RecLen, RecCount);
}

bool OpenColumnGroupsFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, int16_t& RecLen,
                          int16_t& RecCount, int16_t NecksFlag)
{
    if (NecksFlag != 0)
        return OpenInFolder(FileNo, Folder, "FCOLSGRP.DAT", RecordLengths::ColumnGroup, RecLen, RecCount);
    return OpenSlabFile(FileNo, Folder, SlabName, "COLSGRP", RecordLengths::ColumnGroup, RecLen, RecCount);
}

bool OpenFootingGroupsFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "FootsGRP.Dat", RecordLengths::FootingGroup, RecLen, RecCount);
}

bool OpenBeamSettingsFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "BMSETING.DAT", RecordLengths::BeamSettings, RecLen, RecCount);
}

bool OpenColumnSettingsFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "COLSSET.DAT", RecordLengths::ColumnSettings, RecLen, RecCount);
}

bool OpenFootingSettingsFile(int16_t& FileNo, std::string& PathOut, int16_t& RecLen, int16_t& RecCount)
{
    PathOut = rt::JoinPath(state::Program.GeneralPath(), "FOOTSSET.DAT");
    if (NoFolder(state::Program.Path)) return Refuse(FileNo, RecordLengths::FootingSettings, RecLen, RecCount);
    return OpenOn(FileNo, PathOut, RecordLengths::FootingSettings, RecLen, RecCount);
}

bool OpenBeamIronFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, const std::string& BeamName,
                      int16_t& RecLen, int16_t& RecCount)
{
    if (NoFolder(Folder)) return false;
    int16_t n = FindSlabNo(SlabName);
    if (n == 0) return false;
    std::string name = "I_" + rt::Trim(BeamName) + "." + std::to_string(n);
    if (!rt::IsPlainName(name)) return false;
    return OpenInFolder(FileNo, Folder, name, RecordLengths::Bar, RecLen, RecCount);
}

bool OpenRibIronFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, int16_t& RecLen,
                     int16_t& RecCount)
{
    if (NoFolder(Folder)) return false;
    int16_t n = FindSlabNo(SlabName);
    if (n == 0) return false;
    return OpenInFolder(FileNo, Folder, "IMRip." + std::to_string(n), RecordLengths::Bar, RecLen, RecCount);
}

bool OpenRoundBarFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "ROUNDBAR.DAT", RecordLengths::RoundBar, RecLen, RecCount);
}

bool OpenSpacingFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "SPACING.DAT", RecordLengths::Spacing, RecLen, RecCount);
}

bool OpenFillingFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "FILLING.DAT", RecordLengths::Filling, RecLen, RecCount, false);
}

bool OpenNetIronFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "NETIRON.DAT", RecordLengths::NetIron, RecLen, RecCount, false);
}

bool OpenDefParamFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    // Each step that fails is passed over; the caller never sees an error.
    RecLen = RecordLengths::DefParam;
    try {
        if (FileNo < 1) FileNo = static_cast<int16_t>(rt::FreeFile());
    } catch (const rt::RuntimeError&) {
        // No free number: the false result below tells the caller the file is not open.
    }
    if (FileNo >= 1) {
        try {
            rt::Close(FileNo);
        } catch (const rt::RuntimeError&) {
            // Whatever was open on the number before is let go; the file is opened afresh below.
        }
    }
    if (NoFolder(Folder) || FileNo < 1) {
        RecCount = 0;
        return false;
    }
    try {
        rt::OpenRandom(FileNo, rt::JoinPath(Folder, "DEFPARAM.DAT"), RecLen);
    } catch (const rt::RuntimeError&) {
        RecCount = 0;
        return false;
    }
    RecCount = rt::CIntClamped(static_cast<double>(rt::RecordCount(FileNo)));
    return true;
}

DefParamRecord DefParamRecord::decode(const rt::Record& in)
{
    rt::Record rec = in;
    if (rec.size() < static_cast<std::size_t>(Length)) rec.resize(Length);
    DefParamRecord d;
    d.Flag = static_cast<char>(rec.u8(0));
    for (std::size_t i = 1; i <= 10; ++i) {
        d.Values[i] = rec.f32(1 + 4 * (i - 1));
        d.Texts[i] = rec.rawText(41 + 20 * (i - 1), 20);
    }
    return d;
}

void DefParamRecord::encode(rt::Record& rec) const
{
    if (rec.size() < static_cast<std::size_t>(Length)) rec.resize(Length);
    rec.setU8(0, static_cast<uint8_t>(Flag));
    for (std::size_t i = 1; i <= 10; ++i) {
        rec.setF32(1 + 4 * (i - 1), Values[i]);
        rec.setText(41 + 20 * (i - 1), 20, Texts[i]);
    }
}
