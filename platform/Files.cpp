#include "platform/Files.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/FileChanges.h"
#include "platform/TextFields.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <filesystem>
#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

struct OpenFile {
    OpenMode mode = OpenMode::Random;
    std::string path;       // resolved path of the file
    std::string writePath;  // Output: the temporary file renamed over path on close
    std::FILE* fp = nullptr;
    int recordLength = 0;
    long long appendStart = 0;  // Append: the length the file had when it was opened
    long long position = 0;     // Random: where the last record read or written ends
    bool writeFailed = false;   // Output: a write failed, so the file must not replace its target
    bool readOnly = false;      // Random: the file or its folder cannot be written; reads only
    FieldReader reader;     // Input: the whole file, read at open
};

std::array<std::unique_ptr<OpenFile>, MaxFileNumber + 1> g_files;

void CheckNumber(int fileNo)
{
    if (fileNo < 1 || fileNo > MaxFileNumber) throw RuntimeError(ErrBadFileNumber, "Bad file name or number");
}

OpenFile& Get(int fileNo)
{
    CheckNumber(fileNo);
    if (!g_files[static_cast<std::size_t>(fileNo)]) throw RuntimeError(ErrBadFileNumber, "Bad file name or number");
    return *g_files[static_cast<std::size_t>(fileNo)];
}

OpenFile& GetMode(int fileNo, OpenMode a, OpenMode b)
{
    OpenFile& f = Get(fileNo);
    if (f.mode != a && f.mode != b) throw RuntimeError(ErrBadFileMode, "Bad file mode");
    return f;
}

// A record file of a project that cannot be written (a CD, a read-only share) is read, and refuses writes.
void RequireWritable(const OpenFile& f)
{
    if (f.readOnly) throw RuntimeError(ErrPermissionDenied, "Permission denied: " + f.path);
}

bool Refused(int e) { return e == EACCES || e == EPERM || e == EROFS; }

[[noreturn]] void RaiseOpenError(const std::string& path)
{
    int e = errno;
    std::string parent = std::filesystem::path(path).parent_path().string();
    std::error_code ec;
    if (e == EACCES || e == EPERM || e == EROFS) throw RuntimeError(ErrPermissionDenied, "Permission denied: " + path);
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
        throw RuntimeError(ErrPathNotFound, "Path not found: " + path);
    if (e == ENOENT) throw RuntimeError(ErrFileNotFound, "File not found: " + path);
    if (e == EISDIR) throw RuntimeError(ErrPathFileAccess, "Path/File access error: " + path);
    throw RuntimeError(ErrPathFileAccess, "Path/File access error: " + path);
}

void Install(int fileNo, std::unique_ptr<OpenFile> f)
{
    CheckNumber(fileNo);
    if (g_files[static_cast<std::size_t>(fileNo)]) {
        if (f->fp) std::fclose(f->fp);
        throw RuntimeError(ErrFileAlreadyOpen, "File already open");
    }
    g_files[static_cast<std::size_t>(fileNo)] = std::move(f);
}

long long LengthOf(std::FILE* fp)
{
    long cur = std::ftell(fp);
    std::fseek(fp, 0, SEEK_END);
    long len = std::ftell(fp);
    std::fseek(fp, cur, SEEK_SET);
    return len;
}

FileWriteWatcher g_fileWriteWatcher = nullptr;

// Records go between the file and memory by position, one call each: no seek, and no stdio buffer that could
// hold bytes the file does not (a random file's stream is never read or written through).
std::size_t ReadAt(const OpenFile& f, uint8_t* out, std::size_t count, long long at)
{
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::pread(fileno(f.fp), out + got, count - got, static_cast<off_t>(at + static_cast<long long>(got)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

bool WriteAt(const OpenFile& f, std::string_view bytes, long long at)
{
    const int fd = fileno(f.fp);
    if (g_fileWriteWatcher) g_fileWriteWatcher(f.path, fd, at, bytes, false, true);
    NoteFileChange(f.path);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(at + static_cast<long long>(done)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (g_fileWriteWatcher) g_fileWriteWatcher(f.path, fd, at, bytes, true, done == bytes.size());
    return done == bytes.size();
}

bool WriteOk(OpenFile& f, std::string_view text)
{
    NoteFileChange(f.path);
    return text.empty() || std::fwrite(text.data(), 1, text.size(), f.fp) == text.size();
}

// After a failed write: drops what is still buffered and cuts the file back to the length it had before, so
// a full disk never leaves a partial record or line behind.
void CutBack(OpenFile& f, long long length)
{
    NoteFileChange(f.path);
    __fpurge(f.fp);
    std::clearerr(f.fp);
    struct stat st {};
    if (::fstat(fileno(f.fp), &st) == 0 && st.st_size > length) {
        if (::ftruncate(fileno(f.fp), static_cast<off_t>(length)) != 0) {
            // Nothing more can be done here; the caller reports the failed write.
        }
    }
    std::fseek(f.fp, 0, SEEK_END);
}

[[noreturn]] void RaiseWriteError(OpenFile& f, long long length)
{
    f.writeFailed = true;
    CutBack(f, length);
    throw RuntimeError(ErrDeviceIO, "Device I/O error: " + f.path);
}

// Writes to a sequential output or append file; a failure cuts an appended file back to where it started.
void Write(OpenFile& f, std::string_view text)
{
    if (WriteOk(f, text)) return;
    if (f.mode == OpenMode::Append) RaiseWriteError(f, f.appendStart);
    f.writeFailed = true;
    std::clearerr(f.fp);
    throw RuntimeError(ErrDeviceIO, "Device I/O error: " + f.path);
}

} // namespace

int FreeFile()
{
    for (int i = 1; i <= MaxFileNumber; ++i)
        if (!g_files[static_cast<std::size_t>(i)]) return i;
    throw RuntimeError(ErrTooManyFiles, "Too many files");
}

bool IsOpen(int fileNo)
{
    return fileNo >= 1 && fileNo <= MaxFileNumber && g_files[static_cast<std::size_t>(fileNo)] != nullptr;
}

std::string OpenPath(int fileNo) { return IsOpen(fileNo) ? Get(fileNo).path : std::string(); }

void WatchFileWrites(FileWriteWatcher watcher) { g_fileWriteWatcher = watcher; }

void OpenRandom(int fileNo, std::string_view path, int recordLength)
{
    CheckNumber(fileNo);
    if (recordLength < 1) throw RuntimeError(ErrBadRecordNumber, "Bad record length");
    auto f = std::make_unique<OpenFile>();
    f->mode = OpenMode::Random;
    f->recordLength = recordLength;
    // A file there as named (the common case) is looked at once; another name is resolved first.
    struct stat st {};
    f->path = NativePath(path);
    bool folder = false;
    if (!f->path.empty() && ::stat(f->path.c_str(), &st) == 0) {
        folder = S_ISDIR(st.st_mode);
    } else {
        f->path = ResolvePath(path);
        std::error_code ec;
        folder = std::filesystem::is_directory(f->path, ec);
    }
    if (folder) throw RuntimeError(ErrPathFileAccess, "Path/File access error");
    f->fp = std::fopen(f->path.c_str(), "r+b");
    if (!f->fp && Refused(errno)) {
        // Not writable: opened to read, and writes are refused when they come.
        f->fp = std::fopen(f->path.c_str(), "rb");
        f->readOnly = f->fp != nullptr;
        if (!f->fp) errno = EACCES;
    } else if (!f->fp && errno == ENOENT) {
        NoteFileChange(f->path);
        f->fp = std::fopen(f->path.c_str(), "w+b");
        if (!f->fp && Refused(errno) && FolderExists(std::filesystem::path(f->path).parent_path().string())) {
            // A missing file in a folder that cannot be written reads as an empty file.
            f->fp = std::fopen("/dev/null", "rb");
            f->readOnly = f->fp != nullptr;
            if (!f->fp) errno = EACCES;
        }
    }
    if (!f->fp) RaiseOpenError(f->path);
    Install(fileNo, std::move(f));
}

void OpenBinary(int fileNo, std::string_view path)
{
    OpenRandom(fileNo, path, 1);
    Get(fileNo).mode = OpenMode::Binary;
}

void OpenInput(int fileNo, std::string_view path)
{
    CheckNumber(fileNo);
    auto f = std::make_unique<OpenFile>();
    f->mode = OpenMode::Input;
    f->path = ResolvePath(path);
    std::error_code ec;
    if (std::filesystem::is_directory(f->path, ec)) throw RuntimeError(ErrPathFileAccess, "Path/File access error");
    std::FILE* fp = std::fopen(f->path.c_str(), "rb");
    if (!fp) RaiseOpenError(f->path);
    std::string content;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) content.append(buf, n);
    std::fclose(fp);
    f->reader = FieldReader(std::move(content));
    Install(fileNo, std::move(f));
}

void OpenOutput(int fileNo, std::string_view path)
{
    CheckNumber(fileNo);
    if (IsOpen(fileNo)) throw RuntimeError(ErrFileAlreadyOpen, "File already open");
    auto f = std::make_unique<OpenFile>();
    f->mode = OpenMode::Output;
    f->path = ResolvePath(path);
    std::error_code ec;
    if (std::filesystem::is_directory(f->path, ec)) throw RuntimeError(ErrPathFileAccess, "Path/File access error");
    // A temporary file an interrupted earlier save left behind goes first.
    RemoveStaleTemporaries(f->path);
    f->writePath = TemporaryPathFor(f->path);
    f->fp = std::fopen(f->writePath.c_str(), "wb");
    if (!f->fp) RaiseOpenError(f->path);
    Install(fileNo, std::move(f));
}

void OpenAppend(int fileNo, std::string_view path)
{
    CheckNumber(fileNo);
    auto f = std::make_unique<OpenFile>();
    f->mode = OpenMode::Append;
    f->path = ResolvePath(path);
    NoteFileChange(f->path);
    f->fp = std::fopen(f->path.c_str(), "ab");
    if (!f->fp) RaiseOpenError(f->path);
    struct stat st {};
    if (::fstat(fileno(f->fp), &st) == 0) f->appendStart = static_cast<long long>(st.st_size);
    Install(fileNo, std::move(f));
}

bool CloseQuietly(int fileNo) noexcept
{
    if (!IsOpen(fileNo)) return true;
    std::unique_ptr<OpenFile> f = std::move(g_files[static_cast<std::size_t>(fileNo)]);
    bool ok = true;
    if (f->mode == OpenMode::Output || f->mode == OpenMode::Append) NoteFileChange(f->path);
    if (f->fp) {
        // What is still buffered goes out now: a full disk shows here, not after the file is gone.
        ok = std::fflush(f->fp) == 0;
        if (!ok && f->mode == OpenMode::Append) CutBack(*f, f->appendStart);
        ok = std::fclose(f->fp) == 0 && ok;
        if (!ok && f->mode == OpenMode::Append) {
            if (::truncate(f->path.c_str(), static_cast<off_t>(f->appendStart)) != 0) {
                // The failure is reported by the result.
            }
        }
    }
    if (f->mode == OpenMode::Output) {
        std::error_code ec;
        // A file that lost a line on the way is not complete: the target keeps what it held.
        ok = ok && !f->writeFailed;
        if (ok) std::filesystem::rename(f->writePath, f->path, ec);
        if (!ok || ec) {
            std::filesystem::remove(f->writePath, ec);
            return false;
        }
    }
    return ok;
}

void Close(int fileNo)
{
    if (!IsOpen(fileNo)) return;
    const std::string path = Get(fileNo).path;
    if (!CloseQuietly(fileNo)) throw RuntimeError(ErrDeviceIO, "Device I/O error: " + path);
}

void CloseAll()
{
    for (int i = 1; i <= MaxFileNumber; ++i) {
        try {
            Close(i);
        } catch (const RuntimeError&) {
            // Closing everything at shut-down goes on past one file that failed.
        }
    }
}

bool FileHoldsExactly(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) == bytes.size();
    // Compared a block at a time, stopping at the first difference.
    char block[16384];
    std::size_t at = 0;
    while (same && at < bytes.size()) {
        const ssize_t n = ::read(fd, block, std::min(sizeof block, bytes.size() - at));
        if (n < 0 && errno == EINTR) continue;
        same = n > 0 && std::memcmp(block, bytes.data() + at, static_cast<std::size_t>(n)) == 0;
        at += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    ::close(fd);
    return same;
}

long long Lof(int fileNo)
{
    OpenFile& f = Get(fileNo);
    if (f.mode == OpenMode::Input) {
        std::error_code ec;
        return static_cast<long long>(std::filesystem::file_size(f.path, ec));
    }
    std::fflush(f.fp);
    // Nothing is left in the stream's buffer now, so the file's own length is the stream's.
    struct stat st {};
    if (::fstat(fileno(f.fp), &st) == 0) return static_cast<long long>(st.st_size);
    return LengthOf(f.fp);
}

int RecordLength(int fileNo) { return Get(fileNo).recordLength; }

long RecordCountOf(long long length, int recordLength)
{
    if (recordLength <= 0 || length <= 0) return 0;
    long long q = length / recordLength;
    long long r = length % recordLength;
    if (2 * r > recordLength || (2 * r == recordLength && (q % 2) == 1)) ++q;
    return static_cast<long>(q);
}

long RecordCount(int fileNo)
{
    OpenFile& f = GetMode(fileNo, OpenMode::Random, OpenMode::Random);
    return RecordCountOf(Lof(fileNo), f.recordLength);
}

long WholeRecordCount(int fileNo)
{
    OpenFile& f = GetMode(fileNo, OpenMode::Random, OpenMode::Random);
    return static_cast<long>(Lof(fileNo) / f.recordLength);
}

void CutPartialRecord(int fileNo)
{
    OpenFile& f = GetMode(fileNo, OpenMode::Random, OpenMode::Random);
    const long long length = Lof(fileNo);
    const long long whole = length - length % f.recordLength;
    if (whole == length) return;
    RequireWritable(f);
    NoteFileChange(f.path);
    if (::ftruncate(fileno(f.fp), static_cast<off_t>(whole)) != 0) throw RuntimeError(ErrDeviceIO, "Device I/O error: " + f.path);
}

void GetRecord(int fileNo, long recordNo, Record& rec)
{
    OpenFile& f = GetMode(fileNo, OpenMode::Random, OpenMode::Random);
    if (recordNo < 1) throw RuntimeError(ErrBadRecordNumber, "Bad record number");
    auto& bytes = rec.bytes();
    bytes.resize(static_cast<std::size_t>(f.recordLength));
    const long long at = static_cast<long long>(recordNo - 1) * f.recordLength;
    const std::size_t got = ReadAt(f, bytes.data(), bytes.size(), at);
    // A short read leaves the rest zero: the empty record beyond the end.
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(got), bytes.end(), uint8_t{0});
    f.position = at + f.recordLength;
}

void GetRecordPart(int fileNo, long recordNo, std::size_t offset, uint8_t* out, std::size_t count)
{
    OpenFile& f = GetMode(fileNo, OpenMode::Random, OpenMode::Random);
    if (recordNo < 1) throw RuntimeError(ErrBadRecordNumber, "Bad record number");
    std::fill(out, out + count, uint8_t{0});
    const auto length = static_cast<std::size_t>(f.recordLength);
    const long long at = static_cast<long long>(recordNo - 1) * f.recordLength;
    if (offset < length) ReadAt(f, out, std::min(count, length - offset), at + static_cast<long long>(offset));
    f.position = at + f.recordLength;
}

void GetRecordBlock(int fileNo, long firstRecord, std::size_t count, uint8_t* out)
{
    OpenFile& f = GetMode(fileNo, OpenMode::Random, OpenMode::Random);
    if (firstRecord < 1) throw RuntimeError(ErrBadRecordNumber, "Bad record number");
    const std::size_t size = count * static_cast<std::size_t>(f.recordLength);
    std::fill(out, out + size, uint8_t{0});
    const long long at = static_cast<long long>(firstRecord - 1) * f.recordLength;
    ReadAt(f, out, size, at); // what lies beyond the end stays zero, as in GetRecord
    f.position = at + static_cast<long long>(size);
}

std::vector<Record> GetRecords(int fileNo, long firstRecord, long lastRecord)
{
    GetMode(fileNo, OpenMode::Random, OpenMode::Random);
    if (firstRecord < 1) throw RuntimeError(ErrBadRecordNumber, "Bad record number");
    std::vector<Record> out;
    if (lastRecord < firstRecord) return out;
    const std::size_t len = static_cast<std::size_t>(RecordLength(fileNo));
    const std::size_t n = static_cast<std::size_t>(lastRecord - firstRecord + 1);
    // One read for the lot rather than one a record.
    std::vector<uint8_t> block(n * len);
    GetRecordBlock(fileNo, firstRecord, n, block.data());
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        out.emplace_back(std::vector<uint8_t>(block.begin() + static_cast<std::ptrdiff_t>(i * len),
                                              block.begin() + static_cast<std::ptrdiff_t>((i + 1) * len)));
    return out;
}

Record GetRecord(int fileNo, long recordNo)
{
    Record r;
    GetRecord(fileNo, recordNo, r);
    return r;
}

namespace {

// Writes whole records' bytes at a record's position, straight to the system.
void PutRecordBytes(OpenFile& f, long recordNo, std::string_view bytes)
{
    RequireWritable(f);
    const long long at = static_cast<long long>(recordNo - 1) * f.recordLength;
    // The length before the write, to cut a failed write back to.
    struct stat st {};
    const long long len = ::fstat(fileno(f.fp), &st) == 0 ? static_cast<long long>(st.st_size) : LengthOf(f.fp);
    if (WriteFaultAt(f.path)) RaiseWriteError(f, len);
    if (at > len) {
        // Fill the gap with zero records so the file never holds stale bytes.
        std::string zeros(static_cast<std::size_t>(at - len), '\0');
        if (!WriteAt(f, zeros, len)) RaiseWriteError(f, len);
    }
    // The record reaches the system in this call; a record that grew the file and failed is cut off again, so no
    // half record or phantom record stays behind.
    if (!WriteAt(f, bytes, at)) RaiseWriteError(f, len);
    f.position = at + static_cast<long long>(bytes.size());
}

void AppendRecordBytes(std::string& out, const Record& rec, std::size_t length)
{
    const std::size_t at = out.size();
    out.resize(at + length, '\0');
    if (rec.size() > 0) std::memcpy(out.data() + at, rec.bytes().data(), std::min(length, rec.size()));
}

} // namespace

void PutRecord(int fileNo, long recordNo, const Record& rec)
{
    OpenFile& f = GetMode(fileNo, OpenMode::Random, OpenMode::Random);
    if (recordNo < 1) throw RuntimeError(ErrBadRecordNumber, "Bad record number");
    const auto length = static_cast<std::size_t>(f.recordLength);
    // A record of the file's length is written as it stands; another is cut or completed with zeros.
    if (rec.size() == length) {
        PutRecordBytes(f, recordNo, std::string_view(reinterpret_cast<const char*>(rec.bytes().data()), length));
        return;
    }
    std::string bytes;
    AppendRecordBytes(bytes, rec, length);
    PutRecordBytes(f, recordNo, bytes);
}

void PutRecords(int fileNo, long firstRecord, const std::vector<Record>& records)
{
    OpenFile& f = GetMode(fileNo, OpenMode::Random, OpenMode::Random);
    if (firstRecord < 1) throw RuntimeError(ErrBadRecordNumber, "Bad record number");
    if (records.empty()) return;
    const std::size_t length = static_cast<std::size_t>(f.recordLength);
    std::string bytes;
    bytes.reserve(records.size() * length);
    for (const Record& rec : records) AppendRecordBytes(bytes, rec, length);
    PutRecordBytes(f, firstRecord, bytes);
}

void PutRecordPart(int fileNo, long recordNo, std::size_t offset, std::string_view bytes)
{
    OpenFile& f = GetMode(fileNo, OpenMode::Random, OpenMode::Random);
    const auto length = static_cast<std::size_t>(f.recordLength);
    if (recordNo < 1 || offset > length || bytes.size() > length - offset)
        throw RuntimeError(ErrBadRecordNumber, "Bad record number");
    RequireWritable(f);
    const long long at = static_cast<long long>(recordNo - 1) * f.recordLength;
    struct stat st {};
    const long long len = ::fstat(fileno(f.fp), &st) == 0 ? static_cast<long long>(st.st_size) : LengthOf(f.fp);
    if (at + f.recordLength > len) throw RuntimeError(ErrBadRecordNumber, "Bad record number");
    if (WriteFaultAt(f.path)) RaiseWriteError(f, len);
    if (!bytes.empty() && !WriteAt(f, bytes, at + static_cast<long long>(offset))) RaiseWriteError(f, len);
    f.position = at + f.recordLength;
}

void PutRecordBlock(int fileNo, long firstRecord, std::string_view records)
{
    OpenFile& f = GetMode(fileNo, OpenMode::Random, OpenMode::Random);
    if (firstRecord < 1) throw RuntimeError(ErrBadRecordNumber, "Bad record number");
    if (records.empty()) return;
    if (records.size() % static_cast<std::size_t>(f.recordLength) != 0)
        throw RuntimeError(ErrBadRecordLength, "Bad record length");
    PutRecordBytes(f, firstRecord, records);
}

void TruncateRecords(int fileNo, long recordCount)
{
    OpenFile& f = GetMode(fileNo, OpenMode::Random, OpenMode::Random);
    RequireWritable(f);
    NoteFileChange(f.path);
    if (std::fflush(f.fp) != 0) throw RuntimeError(ErrDeviceIO, "Device I/O error");
    if (::ftruncate(fileno(f.fp), static_cast<off_t>(recordCount) * f.recordLength) != 0)
        throw RuntimeError(ErrDeviceIO, "Device I/O error");
}

std::string GetBytes(int fileNo, long long position, std::size_t count)
{
    OpenFile& f = GetMode(fileNo, OpenMode::Binary, OpenMode::Binary);
    std::string s(count, '\0');
    if (position < 1) throw RuntimeError(ErrBadRecordNumber, "Bad record number");
    std::fseek(f.fp, static_cast<long>(position - 1), SEEK_SET);
    std::size_t got = std::fread(s.data(), 1, count, f.fp);
    (void)got;
    std::clearerr(f.fp);
    return s;
}

void PutBytes(int fileNo, long long position, std::string_view bytes)
{
    OpenFile& f = GetMode(fileNo, OpenMode::Binary, OpenMode::Binary);
    if (position < 1) throw RuntimeError(ErrBadRecordNumber, "Bad record number");
    RequireWritable(f);
    long long len = LengthOf(f.fp);
    if (position - 1 > len) {
        std::fseek(f.fp, 0, SEEK_END);
        if (!WriteOk(f, std::string(static_cast<std::size_t>(position - 1 - len), '\0'))) RaiseWriteError(f, len);
    }
    std::fseek(f.fp, static_cast<long>(position - 1), SEEK_SET);
    if (!WriteOk(f, bytes) || std::fflush(f.fp) != 0) RaiseWriteError(f, len);
}

bool Eof(int fileNo)
{
    OpenFile& f = Get(fileNo);
    if (f.mode == OpenMode::Input) return f.reader.eof();
    if (f.mode == OpenMode::Output || f.mode == OpenMode::Append) return true;
    if (f.mode == OpenMode::Random) return f.position >= LengthOf(f.fp);
    return std::ftell(f.fp) >= LengthOf(f.fp);
}

std::string LineInput(int fileNo) { return GetMode(fileNo, OpenMode::Input, OpenMode::Input).reader.lineInput(); }
std::string InputText(int fileNo) { return GetMode(fileNo, OpenMode::Input, OpenMode::Input).reader.inputText(); }
double InputNumber(int fileNo) { return GetMode(fileNo, OpenMode::Input, OpenMode::Input).reader.inputNumber(); }

void PrintText(int fileNo, std::string_view text) { Write(GetMode(fileNo, OpenMode::Output, OpenMode::Append), text); }

void PrintLine(int fileNo, std::string_view text)
{
    OpenFile& f = GetMode(fileNo, OpenMode::Output, OpenMode::Append);
    Write(f, text);
    Write(f, "\r\n");
}

void WriteLine(int fileNo, std::string_view fieldsText) { PrintLine(fileNo, fieldsText); }

void OpenFileFlags::mark(int fileNo)
{
    if (fileNo >= 1 && fileNo <= MaxFileNumber) flags_[static_cast<std::size_t>(fileNo)] = '1';
}

void OpenFileFlags::unmark(int fileNo)
{
    if (fileNo >= 1 && fileNo <= MaxFileNumber) flags_[static_cast<std::size_t>(fileNo)] = '0';
}

bool OpenFileFlags::isMarked(int fileNo) const
{
    return fileNo >= 1 && fileNo <= MaxFileNumber && flags_[static_cast<std::size_t>(fileNo)] == '1';
}

void OpenFileFlags::closeMarked()
{
    for (int i = 1; i <= MaxFileNumber; ++i) {
        if (flags_[static_cast<std::size_t>(i)] == '1') {
            CloseQuietly(i);
            flags_[static_cast<std::size_t>(i)] = '0';
        }
    }
}

} // namespace platform
