#include "platform/Paths.h"
#include "platform/FileChanges.h"
#include "platform/Text.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

namespace {
std::string g_programOverride;

bool Matches(std::string_view pat, std::string_view name)
{
    // Case-insensitive wildcard match; "*.*" also matches names without a dot, so it means "every file".
    if (pat == "*.*" || pat == "*") return true;
    size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
    while (n < name.size()) {
        if (p < pat.size() && (pat[p] == '?' || up(pat[p]) == up(name[n]))) { ++p; ++n; }
        else if (p < pat.size() && pat[p] == '*') { star = p++; mark = n; }
        else if (star != std::string::npos) { p = star + 1; n = ++mark; }
        else return false;
    }
    while (p < pat.size() && pat[p] == '*') ++p;
    return p == pat.size();
}
} // namespace

std::string NativePath(std::string_view path)
{
    std::string r(path);
    for (char& c : r)
        if (c == '\\') c = '/';
    return r;
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string f = NativePath(folder);
    std::string n = NativePath(name);
    if (f.empty()) return n;
    if (f.back() != '/') f += '/';
    while (!n.empty() && n.front() == '/') n.erase(0, 1);
    return f + n;
}

namespace {

// "<file>.~tmp<digits>": a save's temporary file (the digits are the process id of the save).
bool IsTemporaryName(std::string_view name)
{
    const std::size_t at = name.rfind(".~tmp");
    return at != std::string_view::npos && at + 5 < name.size() &&
           name.find_first_not_of("0123456789", at + 5) == std::string_view::npos;
}

// The length of the part of name before its run of ".~tmp<digits>" endings (one, or more where a temporary was
// saved through a temporary of its own); npos when name does not end so.
std::size_t TemporaryStem(std::string_view name)
{
    std::size_t end = name.size();
    for (;;) {
        const std::size_t at = name.substr(0, end).rfind(".~tmp");
        if (at == std::string_view::npos || at + 5 >= end ||
            name.substr(at + 5, end - at - 5).find_first_not_of("0123456789") != std::string_view::npos)
            return end == name.size() ? std::string_view::npos : end;
        end = at;
    }
}

// File systems shared over a network (NFS, SMB/CIFS, FUSE mounts such as sshfs, Ceph, 9P, AFS, Coda, NCP):
// other machines change them without a notice here.
bool OnNetworkShare(const fs::path& folder)
{
    struct statfs st {};
    if (::statfs(folder.c_str(), &st) != 0) return true;
    switch (static_cast<unsigned long>(st.f_type)) {
    case 0x6969UL: case 0x517BUL: case 0xFF534D42UL: case 0xFE534D42UL: case 0x65735546UL: case 0x00C36400UL:
    case 0x01021997UL: case 0x5346414FUL: case 0x73757245UL: case 0x564CUL:
        return true;
    default:
        return false;
    }
}

// The names of every folder a new file is made in or saved into, listed once and then kept current from the
// kernel's change notices, so a new file or a save in a folder of thousands of files does not list the folder
// again each time (names are found without regard to letter case, and a save clears its stale temporaries). A
// folder that cannot be watched is listed each time, as are all folders when the notices are not available.
class FolderIndex {
public:
    ~FolderIndex()
    {
        if (fd_ >= 0) ::close(fd_);
    }

    // The temporaries of the folder whose names start with prefix; false when the folder is not watched.
    bool find(const fs::path& folder, const std::string& prefix, std::vector<std::string>& names)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        drain();
        auto it = folders_.find(folder.string());
        if (it == folders_.end() && !watch(folder)) return false;
        it = folders_.find(folder.string());
        if (it == folders_.end()) return false;
        const auto& set = it->second.names;
        for (auto n = set.lower_bound(prefix); n != set.end() && n->compare(0, prefix.size(), prefix) == 0; ++n)
            names.push_back(*n);
        return true;
    }

    // The folder's entry of that name in any letter case (empty when there is none); false when the folder is
    // not watched.
    bool lookup(const std::string& folder, const std::string& name, std::string& actual)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        drain();
        auto it = folders_.find(folder);
        if (it == folders_.end() && !watch(folder)) return false;
        it = folders_.find(folder);
        if (it == folders_.end()) return false;
        actual.clear();
        const auto n = it->second.byKey.find(UCase(name));
        if (n != it->second.byKey.end() && !n->second.empty()) actual = n->second.front();
        return true;
    }

    void forget(const fs::path& folder, const std::string& name)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = folders_.find(folder.string());
        if (it != folders_.end()) it->second.remove(name);
    }

private:
    struct Folder {
        int wd = -1;
        std::set<std::string> names; // the temporaries
        std::unordered_map<std::string, std::vector<std::string>> byKey; // every name, by its capitals
        void add(const std::string& name)
        {
            auto& v = byKey[UCase(name)];
            if (std::find(v.begin(), v.end(), name) == v.end()) v.push_back(name);
            if (IsTemporaryName(name)) names.insert(name);
        }
        void remove(const std::string& name)
        {
            auto k = byKey.find(UCase(name));
            if (k != byKey.end()) {
                std::erase(k->second, name);
                if (k->second.empty()) byKey.erase(k);
            }
            names.erase(name);
        }
    };

    bool watch(const fs::path& folder)
    {
        if (fd_ < 0 && !unavailable_) {
            fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            unavailable_ = fd_ < 0;
        }
        if (fd_ < 0) return false;
        // The notices tell only of this machine's changes: a folder on a network share is listed each time.
        if (OnNetworkShare(folder)) return false;
        // Watched first and listed after, so nothing made in between is missed.
        const int wd = ::inotify_add_watch(fd_, folder.c_str(),
                                           IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM | IN_DELETE_SELF |
                                               IN_MOVE_SELF | IN_ONLYDIR);
        if (wd < 0) return false;
        if (byWatch_.count(wd)) return false; // the same folder by another path: listed at each save
        Folder f;
        f.wd = wd;
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            f.add(it->path().filename().string());
        }
        if (ec) {
            ::inotify_rm_watch(fd_, wd);
            return false;
        }
        byWatch_[wd] = folder.string();
        folders_[folder.string()] = std::move(f);
        return true;
    }

    void drop(int wd)
    {
        auto w = byWatch_.find(wd);
        if (w == byWatch_.end()) return;
        folders_.erase(w->second);
        byWatch_.erase(w);
    }

    void drain()
    {
        if (fd_ < 0) return;
        alignas(inotify_event) char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0) return;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                if (e->mask & IN_Q_OVERFLOW) {
                    // Notices were lost: every folder is listed again at its next save.
                    for (const auto& [wd, folder] : byWatch_) ::inotify_rm_watch(fd_, wd);
                    byWatch_.clear();
                    folders_.clear();
                    continue;
                }
                if (e->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
                    if (!(e->mask & IN_IGNORED)) ::inotify_rm_watch(fd_, e->wd);
                    drop(e->wd);
                    continue;
                }
                if (e->len == 0) continue;
                const std::string name(e->name);
                auto w = byWatch_.find(e->wd);
                if (w == byWatch_.end()) continue;
                auto& f = folders_[w->second];
                if (e->mask & (IN_CREATE | IN_MOVED_TO)) f.add(name);
                else if (e->mask & (IN_DELETE | IN_MOVED_FROM)) f.remove(name);
            }
        }
    }

    std::mutex mutex_;
    int fd_ = -1;
    bool unavailable_ = false;
    std::map<std::string, Folder> folders_;
    std::map<int, std::string> byWatch_;
};

FolderIndex& Folders()
{
    static FolderIndex index;
    return index;
}

} // namespace

std::string ResolvePath(std::string_view path)
{
    std::string p = NativePath(path);
    if (p.empty()) return p;
    std::error_code ec;
    if (fs::exists(p, ec)) return p;
    // The common case, a new file in a folder that is there as named: only the file's name is looked for.
    const std::size_t slash = p.rfind('/');
    if (slash != std::string::npos && slash > 0 && slash + 1 < p.size()) {
        const std::string folder = p.substr(0, slash);
        const std::string name = p.substr(slash + 1);
        std::string actual;
        if (name != "." && name != ".." && fs::is_directory(folder, ec) && Folders().lookup(folder, name, actual))
            return actual.empty() ? p : folder + "/" + actual;
    }
    // Walk the parts, replacing each one that is missing by an entry of another letter case.
    bool absolute = p.front() == '/';
    std::vector<std::string> parts;
    size_t start = absolute ? 1 : 0;
    while (start <= p.size()) {
        size_t slash = p.find('/', start);
        if (slash == std::string::npos) slash = p.size();
        parts.push_back(p.substr(start, slash - start));
        start = slash + 1;
    }
    std::string cur = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        std::string candidate = cur.empty() ? part : (cur.back() == '/' ? cur + part : cur + "/" + part);
        if (part.empty() || part == "." || part == ".." || fs::exists(candidate, ec)) {
            cur = candidate;
            continue;
        }
        std::string found;
        std::string dir = cur.empty() ? "." : cur;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (EqualsNoCase(name, part)) { found = name; break; }
        }
        if (found.empty()) {
            // Nothing of that name: keep the rest as given.
            for (size_t j = i; j < parts.size(); ++j)
                cur = cur.empty() ? parts[j] : (cur.back() == '/' ? cur + parts[j] : cur + "/" + parts[j]);
            return cur;
        }
        cur = cur.empty() ? found : (cur.back() == '/' ? cur + found : cur + "/" + found);
    }
    return cur;
}

namespace {
bool StatAsNamed(std::string_view path, struct stat& st)
{
    const std::string p = NativePath(path);
    return !p.empty() && ::stat(p.c_str(), &st) == 0;
}
} // namespace

// Each check looks once at a path that is there as named (the common case), and resolves the letter case of
// one that is not.
bool FileExists(std::string_view path)
{
    struct stat st {};
    if (StatAsNamed(path, st)) return S_ISREG(st.st_mode);
    std::error_code ec;
    return fs::is_regular_file(ResolvePath(path), ec);
}

bool FolderExists(std::string_view path)
{
    if (Trim(path).empty()) return false;
    struct stat st {};
    if (StatAsNamed(path, st)) return S_ISDIR(st.st_mode);
    std::error_code ec;
    return fs::is_directory(ResolvePath(path), ec);
}

bool PathExists(std::string_view path)
{
    struct stat st {};
    if (StatAsNamed(path, st)) return true;
    std::error_code ec;
    return fs::exists(ResolvePath(path), ec);
}

long long FileLen(std::string_view path)
{
    struct stat st {};
    if (StatAsNamed(path, st)) return S_ISREG(st.st_mode) ? static_cast<long long>(st.st_size) : -1;
    std::error_code ec;
    auto n = fs::file_size(ResolvePath(path), ec);
    return ec ? -1 : static_cast<long long>(n);
}

bool MakeFolder(std::string_view path)
{
    std::error_code ec;
    std::string p = ResolvePath(path);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return fs::create_directory(p, ec) && !ec;
}

bool MakeFolders(std::string_view path)
{
    std::error_code ec;
    fs::create_directories(ResolvePath(path), ec);
    return !ec && FolderExists(path);
}

namespace {
unsigned long long g_everyFileChanges = 0;
std::unordered_map<std::string, unsigned long long>& FileChanges()
{
    static std::unordered_map<std::string, unsigned long long> counts;
    return counts;
}
} // namespace

unsigned long long FileChangeCount(const std::string& resolvedPath)
{
    const auto it = FileChanges().find(resolvedPath);
    return g_everyFileChanges + (it == FileChanges().end() ? 0 : it->second);
}
void NoteFileChange(const std::string& resolvedPath) { ++FileChanges()[resolvedPath]; }

bool RemoveFile(std::string_view path)
{
    std::error_code ec;
    std::string p = ResolvePath(path);
    NoteFileChange(p);
    if (!fs::is_regular_file(p, ec)) return false;
    if (WriteFaultAt(p)) return false;
    return fs::remove(p, ec) && !ec;
}

bool RemoveFolderTree(std::string_view path)
{
    ++g_everyFileChanges;
    std::error_code ec;
    std::string p = ResolvePath(path);
    if (!fs::is_directory(p, ec)) return false;
    fs::remove_all(p, ec);
    return !ec;
}

bool CanWrite(std::string_view path)
{
    const std::string resolved = ResolvePath(path);
    std::error_code ec;
    const std::string target = fs::exists(resolved, ec) ? resolved : fs::path(resolved).parent_path().string();
    // The effective rights, as an open would meet them.
    return ::faccessat(AT_FDCWD, target.empty() ? "." : target.c_str(), W_OK, AT_EACCESS) == 0;
}

namespace {
std::function<bool(const std::string&)>& WriteFault()
{
    static std::function<bool(const std::string&)> f;
    return f;
}
} // namespace

void SetWriteFaultForTests(std::function<bool(const std::string& path)> fault) { WriteFault() = std::move(fault); }

bool WriteFaultAt(const std::string& path) { return WriteFault() && WriteFault()(path); }

bool RenameFile(std::string_view from, std::string_view to)
{
    std::error_code ec;
    std::string target = ResolvePath(to), source = ResolvePath(from);
    NoteFileChange(target);
    NoteFileChange(source);
    if (WriteFaultAt(target)) return false;
    fs::rename(source, target, ec);
    return !ec;
}

bool CopyFileTo(std::string_view from, std::string_view to)
{
    // Through a temporary file and a rename, as every whole-file rewrite: a copy cut short by a full disk or a
    // kill leaves the old target whole.
    std::string bytes;
    if (!ReadWholeFile(from, bytes)) return false;
    return WriteFileAtomic(to, bytes);
}

std::vector<DirEntry> ListFolder(std::string_view folder)
{
    std::vector<DirEntry> out;
    std::error_code ec;
    for (fs::directory_iterator it(ResolvePath(folder), ec), end; !ec && it != end; it.increment(ec)) {
        DirEntry e;
        e.name = it->path().filename().string();
        std::error_code ec2;
        e.isDir = it->is_directory(ec2);
        e.size = e.isDir ? 0 : static_cast<long long>(it->file_size(ec2));
        e.hidden = !e.name.empty() && e.name[0] == '.';
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<std::string> ListFiles(std::string_view folder, std::string_view pattern)
{
    std::vector<std::string> out;
    for (const DirEntry& e : ListFolder(folder))
        if (!e.isDir && !e.hidden && Matches(pattern, e.name)) out.push_back(e.name);
    return out;
}

bool IsPlainName(std::string_view name)
{
    if (Trim(name).empty()) return false;
    if (name == "." || name == "..") return false;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 32) return false;
    }
    return name.find("..") == std::string_view::npos;
}

namespace {
bool RefusedInNames(unsigned char u)
{
    return u < 32 || u == 127 || std::string_view("\\/:*?\"<>|").find(static_cast<char>(u)) != std::string_view::npos;
}
} // namespace

bool IsUsableName(std::string_view typed, std::size_t maxLength)
{
    const std::string name = Trim(typed);
    if (name.empty() || name.size() > maxLength) return false;
    if (name.front() == '.' || name.back() == '.' || name.find("..") != std::string::npos) return false;
    for (char c : name)
        if (RefusedInNames(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string FileNamePart(std::string_view name)
{
    std::string part = Trim(name);
    for (char& c : part)
        if (RefusedInNames(static_cast<unsigned char>(c))) c = '_';
    for (std::size_t p = part.find(".."); p != std::string::npos; p = part.find("..")) part[p] = '_';
    if (!part.empty() && part.front() == '.') part.front() = '_';
    if (!part.empty() && part.back() == '.') part.back() = '_';
    return part;
}

std::string TemporaryPathFor(const std::string& resolvedPath)
{
    return resolvedPath + ".~tmp" + std::to_string(::getpid());
}


std::string TemporaryTarget(std::string_view name)
{
    const std::size_t stem = TemporaryStem(name);
    return stem == std::string_view::npos ? std::string() : std::string(name.substr(0, stem));
}

long TemporaryOwner(std::string_view name)
{
    if (TemporaryStem(name) == std::string_view::npos) return 0;
    const std::string_view digits = name.substr(name.rfind(".~tmp") + 5);
    // Ids stay far below this; a longer run of digits names no process.
    if (digits.size() > 9) return 0;
    long pid = 0;
    for (char c : digits) pid = pid * 10 + (c - '0');
    return pid;
}

bool ProcessRunning(long pid)
{
    // 0 and negative ids name process groups, not a process.
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

void RemoveStaleTemporaries(const std::string& resolvedPath)
{
    const fs::path target(resolvedPath);
    const std::string file = target.filename().string();
    const std::string prefix = file + ".~tmp";
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    auto removeIfStale = [&](const std::string& name) {
        // Only "<name>" followed by ".~tmp<digits>" endings: the process ids of the saves that left it.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return;
        if (TemporaryStem(name) != file.size()) return;
        std::error_code rm;
        const fs::path p = folder / name;
        if (fs::is_regular_file(p, rm)) fs::remove(p, rm);
    };
    std::vector<std::string> names;
    if (Folders().find(folder, prefix, names)) {
        for (const auto& name : names) {
            removeIfStale(name);
            std::error_code ec;
            if (!fs::exists(folder / name, ec)) Folders().forget(folder, name);
        }
        return;
    }
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        removeIfStale(it->path().filename().string());
}

namespace {

// The bytes into the temporary file of a resolved target, whole; false (the temporary removed) when not.
bool WriteTemporary(const std::string& target, const std::string& bytes, bool durable, std::string& temporary)
{
    RemoveStaleTemporaries(target);
    temporary = TemporaryPathFor(target);
    std::FILE* fp = std::fopen(temporary.c_str(), "wb");
    if (!fp) return false;
    // A short write (a full disk, a size limit) can pass unnoticed until the flush: check it before the rename.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
    ok = std::fflush(fp) == 0 && ok;
    if (durable) ok = ::fsync(fileno(fp)) == 0 && ok;
    ok = std::fclose(fp) == 0 && ok;
    if (!ok) {
        std::error_code ec;
        fs::remove(temporary, ec);
    }
    return ok;
}

} // namespace

bool WriteTemporaryFile(std::string_view path, const std::string& bytes, std::string& temporary)
{
    const std::string target = ResolvePath(path);
    temporary = TemporaryPathFor(target);
    if (WriteFaultAt(temporary)) return false;
    return WriteTemporary(target, bytes, true, temporary);
}

bool WriteFileAtomic(std::string_view path, const std::string& bytes, bool durable)
{
    const std::string target = ResolvePath(path);
    NoteFileChange(target);
    if (WriteFaultAt(target)) return false;
    std::string temporary;
    if (!WriteTemporary(target, bytes, durable, temporary)) return false;
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

namespace {

// Every byte to a descriptor, through short writes and interruptions; false when the system refused one.
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

FileBeingWritten::FileBeingWritten(std::string_view path) : target_(ResolvePath(path))
{
    RemoveStaleTemporaries(target_);
    temporary_ = TemporaryPathFor(target_);
    fd_ = ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

FileBeingWritten::~FileBeingWritten()
{
    if (fd_ < 0) return;
    ::close(fd_);
    std::error_code ec;
    fs::remove(temporary_, ec);
}

bool FileBeingWritten::write(std::string_view bytes)
{
    if (!ok()) return false;
    if (!WriteAll(fd_, bytes)) failed_ = true;
    return !failed_;
}

bool FileBeingWritten::insertAtStart(std::string_view bytes) { return replaceStart(0, bytes); }

bool FileBeingWritten::replaceStart(std::size_t length, std::string_view bytes)
{
    if (!ok()) return false;
    if (length == 0 && bytes.empty()) return true;
    const off_t size = ::lseek(fd_, 0, SEEK_END);
    if (size < 0 || static_cast<off_t>(length) > size) return failed_ = true, false;
    const off_t from = static_cast<off_t>(length);
    const off_t shift = static_cast<off_t>(bytes.size()) - from;
    auto readAt = [&](char* to, std::size_t n, off_t at) {
        for (std::size_t got = 0; got < n;) {
            const ssize_t r = ::pread(fd_, to + got, n - got, at + static_cast<off_t>(got));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return false;
            got += static_cast<std::size_t>(r);
        }
        return true;
    };
    auto writeAt = [&](const char* from, std::size_t n, off_t at) {
        for (std::size_t put = 0; put < n;) {
            const ssize_t w = ::pwrite(fd_, from + put, n - put, at + static_cast<off_t>(put));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            put += static_cast<std::size_t>(w);
        }
        return true;
    };
    if (shift != 0) {
        // The body after the old start moves by the difference within the file itself: up from its end down, or
        // down from its start up, so nothing is overwritten before it was read. Moving up, the first write makes
        // the file its final size, so a disk without that room fails before anything moved.
        std::vector<char> block(static_cast<std::size_t>(std::min<off_t>(std::max<off_t>(size - from, 1), off_t{1} << 20)));
        const off_t step = static_cast<off_t>(block.size());
        if (shift > 0) {
            for (off_t end = size; end > from;) {
                const off_t start = std::max(from, end - step);
                const std::size_t n = static_cast<std::size_t>(end - start);
                if (!readAt(block.data(), n, start) || !writeAt(block.data(), n, start + shift)) return failed_ = true, false;
                end = start;
            }
        } else {
            for (off_t start = from; start < size;) {
                const std::size_t n = static_cast<std::size_t>(std::min(step, size - start));
                if (!readAt(block.data(), n, start) || !writeAt(block.data(), n, start + shift)) return failed_ = true, false;
                start += static_cast<off_t>(n);
            }
            if (::ftruncate(fd_, size + shift) != 0) return failed_ = true, false;
        }
    }
    if (!writeAt(bytes.data(), bytes.size(), 0)) return failed_ = true, false;
    // What is written next follows the body.
    if (::lseek(fd_, 0, SEEK_END) < 0) return failed_ = true, false;
    return true;
}

bool FileBeingWritten::commit()
{
    NoteFileChange(target_);
    bool done = ok() && !WriteFaultAt(target_) && ::fsync(fd_) == 0;
    done = ::close(fd_) == 0 && done;
    fd_ = -1;
    std::error_code ec;
    if (done) fs::rename(temporary_, target_, ec);
    if (!done || ec) {
        fs::remove(temporary_, ec);
        return false;
    }
    return true;
}

bool ReadWholeFile(std::string_view path, std::string& bytes)
{
    bytes.clear();
    const std::string resolved = ResolvePath(path);
    // A folder opens as a stream here but fails on its first read, which the stream buffer throws.
    std::error_code ec;
    if (fs::is_directory(resolved, ec)) return false;
    std::ifstream in(resolved, std::ios::binary);
    if (!in) return false;
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        bytes.clear();
        return false;
    }
    return !in.bad();
}

std::string ExecutableFolder()
{
    if (!g_programOverride.empty()) return g_programOverride;
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : self.parent_path().string();
}

void SetProgramFolderOverride(std::string_view folder) { g_programOverride = std::string(folder); }

} // namespace platform
