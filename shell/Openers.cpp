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

namespace shell {

namespace {

bool NoFolder(const std::string& folder) { return platform::Trim(folder).empty(); }

// Steps shared by every opener: a free number when asked for, close it, the record length.
void TakeNumber(int16_t& FileNo, int16_t recLen, int16_t& RecLen)
{
    if (FileNo < 1) FileNo = static_cast<int16_t>(platform::FreeFile());
    platform::Close(FileNo);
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
    if (!createWhenMissing && !platform::FileExists(path)) {
        RecCount = 0;
        return false;
    }
    platform::OpenRandom(FileNo, path, recLen);
    RecCount = platform::CIntClamped(static_cast<double>(platform::RecordCount(FileNo)));
    return true;
}

bool OpenInFolder(int16_t& FileNo, const std::string& Folder, const std::string& name, int16_t recLen,
                  int16_t& RecLen, int16_t& RecCount, bool createWhenMissing = true)
{
    if (NoFolder(Folder)) return Refuse(FileNo, recLen, RecLen, RecCount);
    return OpenOn(FileNo, platform::JoinPath(Folder, name), recLen, RecLen, RecCount, createWhenMissing);
}

// A slab's own file ("<base>.<n>"): refused when the slab is not in the project, so no file of slab 0 appears.
bool OpenSlabFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, const char* base,
                  int16_t recLen, int16_t& RecLen, int16_t& RecCount)
{
    if (NoFolder(Folder)) return Refuse(FileNo, recLen, RecLen, RecCount);
    int16_t n = FindSlabNo(SlabName);
    if (n == 0) return Refuse(FileNo, recLen, RecLen, RecCount);
    return OpenInFolder(FileNo, Folder, FileNameNow(std::string(base) + "." + std::to_string(n)), recLen, RecLen, RecCount);
}

// The names of one record file, as read: what identified the file then, and the first live record of each name.
struct NameIndex {
    std::string resolved;   // the file read, for the count of the program's changes to it
    struct stat seen {};
    unsigned long long changes = 0;
    std::unordered_map<std::string, int> first;
    // What the names were made from, to follow the program's own writes: the record length, where the name
    // lies, and each record's live mark and name bytes as they stand in the file.
    long recLen = 0;
    std::size_t offset = 0, width = 0;
    std::vector<std::string> heads;   // record r at r - 1: its first byte, then its name's bytes
    std::vector<std::string> names;   // the name each live record answers to ("" for a record that is not live)
    // Read while the file was freshly changed, or brought up to date by the program's own writes since: read again
    // once the file has settled, so a change by another program within the same tick of the file's clock shows then.
    bool followed = false;
};
using NameIndexKey = std::tuple<std::string, int, std::size_t, std::size_t>;   // path, record length, name place
std::map<NameIndexKey, NameIndex>& NameIndexes()
{
    static std::map<NameIndexKey, NameIndex> kept;
    return kept;
}

bool StatFile(const std::string& path, struct stat& st)
{
    if (::stat(platform::NativePath(path).c_str(), &st) == 0) return S_ISREG(st.st_mode);
    return ::stat(platform::ResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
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

// More than two seconds since the file's time, to the nanosecond: a change another program made within the
// file's tick shows no later than two seconds after it.
bool Settled(const struct stat& st)
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long ns = (static_cast<long long>(now.tv_sec) - st.st_mtim.tv_sec) * 1000000000LL +
                         (static_cast<long long>(now.tv_nsec) - st.st_mtim.tv_nsec);
    return ns > SettledSeconds * 1000000000LL;
}

// The resolved paths of the files whose names are kept, with how many indexes each has.
std::unordered_map<std::string, int>& Followed()
{
    static std::unordered_map<std::string, int> paths;
    return paths;
}

void Forget(std::map<NameIndexKey, NameIndex>::iterator it)
{
    const auto f = Followed().find(it->second.resolved);
    if (f != Followed().end() && --f->second <= 0) Followed().erase(f);
    NameIndexes().erase(it);
}

// The name a record answers to: its name bytes trimmed, in capitals, when its first byte marks it live.
std::string NameOf(const std::string& head)
{
    if (head.empty() || head[0] != '1') return {};
    std::string name = head.substr(1);
    for (char& c : name)
        if (c == '\0') c = ' ';
    return platform::UCase(platform::Trim(name));
}

// Record r (from 1) of the index now answers to name: the first live record of each name kept right.
void Rename(NameIndex& index, long r, std::string name)
{
    std::string& old = index.names[static_cast<std::size_t>(r - 1)];
    if (old == name) return;
    if (!old.empty()) {
        const auto it = index.first.find(old);
        if (it != index.first.end() && it->second == r) {
            long next = r + 1;
            while (next <= static_cast<long>(index.names.size()) && index.names[static_cast<std::size_t>(next - 1)] != old) ++next;
            if (next <= static_cast<long>(index.names.size())) it->second = static_cast<int>(next);
            else index.first.erase(it);
        }
    }
    if (!name.empty()) {
        const auto [it, added] = index.first.emplace(name, static_cast<int>(r));
        if (!added && it->second > r) it->second = static_cast<int>(r);
    }
    old = std::move(name);
}

// The program's own write of bytes at a position of a file: every index of the file that was still true of it
// just before follows the write; one that was not, or one a write failed under, is read again at its next use.
void FollowWrite(const std::string& resolved, int descriptor, long long at, std::string_view bytes, bool done, bool ok)
{
    if (Followed().find(resolved) == Followed().end()) return;
    auto& kept = NameIndexes();
    struct stat st {};
    const bool known = ::fstat(descriptor, &st) == 0;
    for (auto it = kept.begin(); it != kept.end();) {
        NameIndex& index = it->second;
        if (index.resolved != resolved) {
            ++it;
            continue;
        }
        const bool stillTrue = known && ok && index.changes == platform::FileChangeCount(resolved) &&
                               SameFile(st, index.seen);
        const auto next = std::next(it);
        if (!done) {
            if (!stillTrue) Forget(it);
            it = next;
            continue;
        }
        if (!known || !ok) {
            Forget(it);
            it = next;
            continue;
        }
        // Every record the write touches: its live mark and name bytes patched, its name found again.
        const long long end = at + static_cast<long long>(bytes.size());
        const long first = static_cast<long>(at / index.recLen) + 1;
        const long last = static_cast<long>((end - 1) / index.recLen) + 1;
        if (bytes.empty() || last > 32767) {
            if (!bytes.empty()) Forget(it);
            else {
                index.seen = st;
                index.changes = platform::FileChangeCount(resolved);
            }
            it = next;
            continue;
        }
        if (last > static_cast<long>(index.heads.size())) {
            index.heads.resize(static_cast<std::size_t>(last), std::string(index.width + 1, '\0'));
            index.names.resize(static_cast<std::size_t>(last));
        }
        for (long r = first; r <= last; ++r) {
            std::string& head = index.heads[static_cast<std::size_t>(r - 1)];
            const long long start = static_cast<long long>(r - 1) * index.recLen;
            const auto patch = [&](long long from, std::size_t into, std::size_t count) {
                for (std::size_t k = 0; k < count; ++k) {
                    const long long pos = from + static_cast<long long>(k);
                    if (pos >= at && pos < end) head[into + k] = bytes[static_cast<std::size_t>(pos - at)];
                }
            };
            patch(start, 0, 1);
            patch(start + static_cast<long long>(index.offset), 1, index.width);
            Rename(index, r, NameOf(head));
        }
        index.seen = st;
        index.changes = platform::FileChangeCount(resolved);
        index.followed = true;
        it = next;
    }
}

} // namespace

int KeptRecordByName(const std::string& Path, int16_t RecLen, std::size_t Offset, std::size_t Width,
                     const std::string& UpperName)
{
    auto& kept = NameIndexes();
    const auto it = kept.find(NameIndexKey{Path, RecLen, Offset, Width});
    if (it == kept.end()) return -1;
    struct stat now {};
    if (it->second.changes == platform::FileChangeCount(it->second.resolved) && StatFile(Path, now) &&
        SameFile(now, it->second.seen) && !(it->second.followed && Settled(now)))
        return Answer(it->second, UpperName);
    Forget(it);
    return -1;
}

int RecordByName(int16_t FileNo, long RecCount, const std::string& Path, std::size_t Offset, std::size_t Width,
                 const std::string& UpperName)
{
    NameIndex index;
    // Taken before the names are read: a change while they are read shows at the next lookup.
    index.resolved = platform::OpenPath(FileNo);
    index.changes = platform::FileChangeCount(index.resolved);
    const bool identified = StatFile(Path, index.seen);
    const int recLen = platform::RecordLength(FileNo);
    // The whole file is read, so the names serve a later caller that counts its records alike.
    const long count = std::min<long>(platform::RecordCount(FileNo), 32767);
    if (count > 0 && Offset + Width <= static_cast<std::size_t>(recLen)) {
        // Short records are read in blocks, long ones only up to the end of the name.
        const bool blocks = recLen <= 4096;
        const long step = blocks ? std::max<long>(1, 65536 / recLen) : 1;
        std::vector<uint8_t> buffer(static_cast<std::size_t>(blocks ? step * recLen : static_cast<long>(Offset + Width)));
        for (long r = 1; r <= count; r += step) {
            const long n = std::min(step, count - r + 1);
            if (blocks) platform::GetRecordBlock(FileNo, r, static_cast<std::size_t>(n), buffer.data());
            else platform::GetRecordPart(FileNo, r, 0, buffer.data(), buffer.size());
            for (long i = 0; i < n; ++i) {
                const uint8_t* rec = buffer.data() + (blocks ? i * recLen : 0);
                std::string head(1, static_cast<char>(rec[0]));
                head.append(reinterpret_cast<const char*>(rec + Offset), Width);
                std::string name = NameOf(head);
                if (!name.empty()) index.first.emplace(name, static_cast<int>(r + i));
                index.heads.push_back(std::move(head));
                index.names.push_back(std::move(name));
            }
        }
    }
    int answer = UpperName.empty() ? 0 : Answer(index, UpperName);
    if (answer > RecCount) answer = 0;
    // A file changed within the last seconds could change again, by another program, within the same tick of
    // its file system's clock and look the same: its names are kept, and read again once its time has settled.
    const bool settled = Settled(index.seen);
    if (identified && index.heads.size() == static_cast<std::size_t>(std::max<long>(count, 0))) {
        index.followed = !settled;
        index.recLen = recLen;
        index.offset = Offset;
        index.width = Width;
        static const bool watching = (platform::WatchFileWrites(FollowWrite), true);
        (void)watching;
        const NameIndexKey key{Path, static_cast<int>(recLen), Offset, Width};
        const auto old = NameIndexes().find(key);
        if (old != NameIndexes().end()) Forget(old);
        ++Followed()[index.resolved];
        NameIndexes()[key] = std::move(index);
    }
    return answer;
}

void FindSlabNo(std::string& SlabName, int16_t& SlabNo)
{
    SlabNo = 0;
    SlabName = platform::Trim(SlabName);
    if (SlabName.empty() || NoFolder(state::Project.Path)) return;
    const std::string wanted = platform::UCase(SlabName);
    const std::string path = platform::JoinPath(state::Project.Path, "CIELS.DAT");
    const int kept = KeptRecordByName(path, shell::RecordLengths::Slab, 45, 20, wanted);
    if (kept >= 0) {
        SlabNo = static_cast<int16_t>(kept);
        return;
    }
    int16_t fileNo = 0, recLen = 0, count = 0;
    if (!OpenSlabsFile(fileNo, state::Project.Path, recLen, count)) return;
    platform::ScopedFile file(fileNo);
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
    return OpenInFolder(FileNo, Folder, "CIELS.DAT", shell::RecordLengths::Slab, RecLen, RecCount);
}

bool OpenBeamsFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, int16_t& RecLen,
                   int16_t& RecCount)
{
    return OpenSlabFile(FileNo, Folder, SlabName, "BEAMS", shell::RecordLengths::Beam, RecLen, RecCount);
}

bool OpenColumnsFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, int16_t& RecLen,
                     int16_t& RecCount, int16_t NecksFlag)
{
    if (NecksFlag != 0)
        return OpenInFolder(FileNo, Folder, "FCOLUMNS.DAT", shell::RecordLengths::Column, RecLen, RecCount);
    return OpenSlabFile(FileNo, Folder, SlabName, "COLUMNS", shell::RecordLengths::Column, RecLen, RecCount);
}

bool OpenColumnGroupsFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, int16_t& RecLen,
                          int16_t& RecCount, int16_t NecksFlag)
{
    if (NecksFlag != 0)
        return OpenInFolder(FileNo, Folder, "FCOLSGRP.DAT", shell::RecordLengths::ColumnGroup, RecLen, RecCount);
    return OpenSlabFile(FileNo, Folder, SlabName, "COLSGRP", shell::RecordLengths::ColumnGroup, RecLen, RecCount);
}

bool OpenFootingGroupsFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "FootsGRP.Dat", shell::RecordLengths::FootingGroup, RecLen, RecCount);
}

bool OpenBeamSettingsFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "BMSETING.DAT", shell::RecordLengths::BeamSettings, RecLen, RecCount);
}

bool OpenColumnSettingsFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "COLSSET.DAT", shell::RecordLengths::ColumnSettings, RecLen, RecCount);
}

bool OpenFootingSettingsFile(int16_t& FileNo, std::string& PathOut, int16_t& RecLen, int16_t& RecCount)
{
    PathOut = platform::JoinPath(state::Program.GeneralPath(), "FOOTSSET.DAT");
    if (NoFolder(state::Program.Path)) return Refuse(FileNo, shell::RecordLengths::FootingSettings, RecLen, RecCount);
    return OpenOn(FileNo, PathOut, shell::RecordLengths::FootingSettings, RecLen, RecCount);
}

namespace {
std::vector<std::pair<std::string, std::string>>& Aside()
{
    static std::vector<std::pair<std::string, std::string>> aside;
    return aside;
}
} // namespace

void SetFilesAside(const std::vector<std::pair<std::string, std::string>>& names) { Aside() = names; }

std::string FileNameNow(const std::string& name)
{
    for (const auto& [from, to] : Aside())
        if (platform::EqualsNoCase(name, from)) return to;
    return name;
}

std::string FileInPlace(const std::string& name)
{
    for (const auto& [from, to] : Aside())
        if (name == to) return from;
    return name;
}

bool OpenBeamIronFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, const std::string& BeamName,
                      int16_t& RecLen, int16_t& RecCount)
{
    if (NoFolder(Folder)) return false;
    int16_t n = FindSlabNo(SlabName);
    if (n == 0) return false;
    std::string name = "I_" + platform::Trim(BeamName) + "." + std::to_string(n);
    if (!platform::IsPlainName(name)) return false;
    return OpenInFolder(FileNo, Folder, FileNameNow(name), shell::RecordLengths::Bar, RecLen, RecCount);
}

bool OpenRibIronFile(int16_t& FileNo, const std::string& Folder, std::string& SlabName, int16_t& RecLen,
                     int16_t& RecCount)
{
    if (NoFolder(Folder)) return false;
    int16_t n = FindSlabNo(SlabName);
    if (n == 0) return false;
    return OpenInFolder(FileNo, Folder, "IMRip." + std::to_string(n), shell::RecordLengths::Bar, RecLen, RecCount);
}

bool OpenRoundBarFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "ROUNDBAR.DAT", shell::RecordLengths::RoundBar, RecLen, RecCount);
}

bool OpenSpacingFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "SPACING.DAT", shell::RecordLengths::Spacing, RecLen, RecCount);
}

bool OpenFillingFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "FILLING.DAT", shell::RecordLengths::Filling, RecLen, RecCount, false);
}

bool OpenNetIronFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    return OpenInFolder(FileNo, Folder, "NETIRON.DAT", shell::RecordLengths::NetIron, RecLen, RecCount, false);
}

bool OpenDefParamFile(int16_t& FileNo, const std::string& Folder, int16_t& RecLen, int16_t& RecCount)
{
    // Each step that fails is passed over; the caller never sees an error.
    RecLen = shell::RecordLengths::DefParam;
    try {
        if (FileNo < 1) FileNo = static_cast<int16_t>(platform::FreeFile());
    } catch (const platform::RuntimeError&) {
        // No free number: the false result below tells the caller the file is not open.
    }
    if (FileNo >= 1) {
        try {
            platform::Close(FileNo);
        } catch (const platform::RuntimeError&) {
            // Whatever was open on the number before is let go; the file is opened afresh below.
        }
    }
    if (NoFolder(Folder) || FileNo < 1) {
        RecCount = 0;
        return false;
    }
    try {
        platform::OpenRandom(FileNo, platform::JoinPath(Folder, "DEFPARAM.DAT"), RecLen);
    } catch (const platform::RuntimeError&) {
        RecCount = 0;
        return false;
    }
    RecCount = platform::CIntClamped(static_cast<double>(platform::RecordCount(FileNo)));
    return true;
}

DefParamRecord DefParamRecord::decode(const platform::Record& in)
{
    platform::Record rec = in;
    if (rec.size() < static_cast<std::size_t>(Length)) rec.resize(Length);
    DefParamRecord d;
    d.Flag = static_cast<char>(rec.u8(0));
    for (std::size_t i = 1; i <= 10; ++i) {
        d.Values[i] = rec.f32(1 + 4 * (i - 1));
        d.Texts[i] = rec.rawText(41 + 20 * (i - 1), 20);
    }
    return d;
}

void DefParamRecord::encode(platform::Record& rec) const
{
    if (rec.size() < static_cast<std::size_t>(Length)) rec.resize(Length);
    rec.setU8(0, static_cast<uint8_t>(Flag));
    for (std::size_t i = 1; i <= 10; ++i) {
        rec.setF32(1 + 4 * (i - 1), Values[i]);
        rec.setText(41 + 20 * (i - 1), 20, Texts[i]);
    }
}

} // namespace shell
