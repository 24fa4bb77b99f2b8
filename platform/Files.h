#pragma once
// The program's table of open files, by file number (1..511), as every routine of the suite uses them:
// take a free number, open, work, close. Random-access files hold fixed-length records numbered from 1;
// sequential files are read line by line or field by field and written print-style or write-style.
// Every failure raises RuntimeError with its number of platform/Errors.h (53 file not found, 76 path not found ...).
#include "platform/Record.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

constexpr int MaxFileNumber = 511;

enum class OpenMode { Random, Input, Output, Append, Binary };

int FreeFile();                 // the lowest number with nothing open; raises ErrTooManyFiles
bool IsOpen(int fileNo);
std::string OpenPath(int fileNo); // the resolved path a number has open, empty when none

// Random access with a record length; a missing file is created empty; the folder must exist. A file that cannot
// be written (or, when missing, made) in an existing folder is opened to read only, a missing one as empty:
// reads work, and every write raises ErrPermissionDenied.
void OpenRandom(int fileNo, std::string_view path, int recordLength);
// Sequential input: the file must exist (ErrFileNotFound).
void OpenInput(int fileNo, std::string_view path);
// Sequential output: replaces the file when it is closed (written to a temporary file first, so a failure
// leaves the old file whole). Append adds to the end of the file, creating it when missing.
void OpenOutput(int fileNo, std::string_view path);
void OpenAppend(int fileNo, std::string_view path);
// Whole-file byte access (Get/Put by byte position from 1).
void OpenBinary(int fileNo, std::string_view path);

// Closes a number; a number with nothing open is ignored. What is still buffered is written first: when that,
// the close or (for Output) the rename fails, Close raises ErrDeviceIO, and a file opened for Append is cut
// back to the length it had when it was opened.
void Close(int fileNo);
// The same for destructors and clean-up paths: false instead of an error.
bool CloseQuietly(int fileNo) noexcept;
void CloseAll();

// A file number closed when the scope that holds it ends, on every way out. The destructor closes quietly: an
// error already on its way is the one to report, and a number with nothing open is passed over. Work whose
// close can still fail (a sequential file written, a close the caller reports) ends with close(), which
// raises as Close does.
class ScopedFile {
public:
    ScopedFile() noexcept = default;
    explicit ScopedFile(int fileNo) noexcept : no_(fileNo) {}
    ~ScopedFile() { if (no_ > 0) CloseQuietly(no_); }
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;

    int no() const noexcept { return no_; }
    // Takes a number an opener chose; one held before is closed quietly.
    void reset(int fileNo) noexcept
    {
        if (no_ > 0 && no_ != fileNo) CloseQuietly(no_);
        no_ = fileNo;
    }
    // Closes now; the guard then holds nothing.
    void close()
    {
        const int n = std::exchange(no_, 0);
        if (n > 0) Close(n);
    }
    // Hands the number on open: the guard no longer closes it.
    int release() noexcept { return std::exchange(no_, 0); }

private:
    int no_ = 0;
};

// True when the file at path (the name as given) holds exactly these bytes; false when it differs, is missing
// or cannot be read. A caller leaves a file it would rewrite unchanged as it is.
bool FileHoldsExactly(const std::string& path, std::string_view bytes);

long long Lof(int fileNo);            // length in bytes
int RecordLength(int fileNo);
// Record count: the length divided by the record length, rounded to the nearest whole number, an exact
// half to the even number.
long RecordCount(int fileNo);
long RecordCountOf(long long length, int recordLength);
// Whole records only: a tail shorter than a record (an append cut short by a kill) is not counted.
long WholeRecordCount(int fileNo);
// Cuts a tail shorter than a record off the end, so the next write leaves only whole records.
void CutPartialRecord(int fileNo);

// Record n (from 1). Beyond the end the record comes back empty (all zero bytes); a partial last record
// is completed with zeros.
Record GetRecord(int fileNo, long recordNo);
void GetRecord(int fileNo, long recordNo, Record& rec);
// count bytes of record n from offset inside it, as GetRecord would give them (zero beyond the record's or the
// file's end): one field read without the whole record.
void GetRecordPart(int fileNo, long recordNo, std::size_t offset, uint8_t* out, std::size_t count);
// Records first..last in one read, each as GetRecord gives it (no records when last is below first).
std::vector<Record> GetRecords(int fileNo, long firstRecord, long lastRecord);
// The bytes of count whole records from firstRecord on, in one read into out (count times the record length),
// as GetRecords gives them: zero beyond the file's end.
void GetRecordBlock(int fileNo, long firstRecord, std::size_t count, uint8_t* out);
// Writes record n; writing beyond the end fills the gap with zero bytes. The record is flushed before the call
// returns; when that fails (a full disk, a size limit) the file is cut back to its length before the call and
// ErrDeviceIO is raised, so no partial or phantom record remains.
void PutRecord(int fileNo, long recordNo, const Record& rec);
// Whole records' bytes (a multiple of the record length) from firstRecord on in one write, as PutRecords.
void PutRecordBlock(int fileNo, long firstRecord, std::string_view records);
// Records from firstRecord on in one write, as PutRecord writes each; a failure leaves none of them.
void PutRecords(int fileNo, long firstRecord, const std::vector<Record>& records);
// Bytes inside record n from offset on, in one write, the rest of the record left as it is: a change of a few
// fields without reading the record. The record must be in the file whole, and the bytes within it
// (ErrBadRecordNumber otherwise); a failed write raises ErrDeviceIO as PutRecord does.
void PutRecordPart(int fileNo, long recordNo, std::size_t offset, std::string_view bytes);
// Cuts the file to a number of records (used when a table is rewritten shorter).
void TruncateRecords(int fileNo, long recordCount);

// Binary access by byte position (from 1).
std::string GetBytes(int fileNo, long long position, std::size_t count);
void PutBytes(int fileNo, long long position, std::string_view bytes);

// Sequential input.
bool Eof(int fileNo);
std::string LineInput(int fileNo);      // one line without its end (CR LF, LF or CR)
std::string InputText(int fileNo);      // one delimited text field
double InputNumber(int fileNo);         // one numeric field

// Sequential output.
void PrintText(int fileNo, std::string_view text);  // raw, no line end
void PrintLine(int fileNo, std::string_view text);  // text and CR LF
void WriteLine(int fileNo, std::string_view fieldsText); // already formatted write-style fields and CR LF

// The string of 512 open-file flags a form keeps: position n is "1" while the form has file n open.
class OpenFileFlags {
public:
    OpenFileFlags() : flags_(MaxFileNumber + 1, '0') {}
    void mark(int fileNo);
    void unmark(int fileNo);
    bool isMarked(int fileNo) const;
    void closeMarked();   // closes every marked number and clears the flags
    const std::string& text() const { return flags_; }
private:
    std::string flags_;
};

} // namespace platform
