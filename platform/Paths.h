#pragma once
// Paths of the program and project folders. Paths may be written with "\" as stored project data joins
// them; every open goes through ResolvePath, which turns "\" into "/" and finds each name without regard
// to letter case within its folder, so "SPACING.DAT" opens a file stored as "spacing.dat". A file that does not
// exist yet keeps the spelling it was given.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string NativePath(std::string_view path);          // "\" -> "/"
std::string ResolvePath(std::string_view path);         // case-insensitive lookup of every part
std::string JoinPath(std::string_view folder, std::string_view name);

bool FileExists(std::string_view path);     // an ordinary file
bool FolderExists(std::string_view path);   // a directory
bool PathExists(std::string_view path);
long long FileLen(std::string_view path);   // -1 when missing
bool MakeFolder(std::string_view path);     // false when it exists already or cannot be made
bool MakeFolders(std::string_view path);    // with missing parents
bool RemoveFile(std::string_view path);
// True when the process may write the file (an existing one) or make it in its folder (a missing one); false in a
// read-only folder or on a read-only medium.
bool CanWrite(std::string_view path);
bool RemoveFolderTree(std::string_view path);
bool RenameFile(std::string_view from, std::string_view to); // replaces the target
bool CopyFileTo(std::string_view from, std::string_view to); // replaces the target whole (WriteFileAtomic)

// Names of the entries of a folder (not "." or ".."), in directory order.
struct DirEntry {
    std::string name;
    bool isDir = false;
    long long size = 0;
    bool hidden = false;
};
std::vector<DirEntry> ListFolder(std::string_view folder);
// Names of ordinary files that match a pattern with "*" and "?" wildcards, case-insensitively.
std::vector<std::string> ListFiles(std::string_view folder, std::string_view pattern = "*");

// True when a name typed by a user is safe to use as one file or folder name inside a folder: not empty,
// no path separator, no "..", no control character.
bool IsPlainName(std::string_view name);

// The one rule for a name a user gives to something the program keeps in files (a slab, a beam or other
// structure, a sheet, a column or footing group, a report, a project): trimmed, it is not empty, has at most
// maxLength characters, and holds no control character or DEL, none of \ / : * ? " < > |, no ".." and no "." at
// either end. Every file name made from such a name ("I_<beam>.<slab>", "<sheet>.Sht", "<slab>_ClGrp_<group>.Analy",
// "<name>.prj") is then accepted by IsPlainName and by other systems, and none is hidden from the folder lists.
// A name is refused where it is made, never cut to fit.
bool IsUsableName(std::string_view typed, std::size_t maxLength);
// A stored name made into a part of a file name, for names kept from before the rule: trimmed, each character the
// rule refuses becomes "_", as does a "." at either end or the first of two in a row. A usable name is unchanged.
std::string FileNamePart(std::string_view name);

// Writes a whole file by way of a temporary file beside it and a rename, so a failure leaves the old file intact.
// A temporary file that an interrupted earlier save of the same file left behind is removed first. A cache that
// only saves work next time (durable = false) skips the wait for the disk; the rename still keeps it whole.
bool WriteFileAtomic(std::string_view path, const std::string& bytes, bool durable = true);
// The first half of WriteFileAtomic, for work that renames several files into place together: the bytes written
// whole (and to the disk) into the temporary file of path, whose name comes back in temporary for the caller's
// rename; stale temporaries of path go first. False, with nothing left behind, when it cannot be written.
bool WriteTemporaryFile(std::string_view path, const std::string& bytes, std::string& temporary);
// A whole file written as it is made, block by block: the blocks go to the temporary file of the path (as
// WriteFileAtomic's), and commit puts the finished file in place by a rename once every byte reached the disk.
// Until then the old file stays as it was; a write that failed (a full disk, a size limit), a commit that could not
// be made or no commit at all leaves the old file (or none) and removes the temporary. Holds no more of the file than
// the block in hand.
class FileBeingWritten {
public:
    explicit FileBeingWritten(std::string_view path);
    ~FileBeingWritten();
    FileBeingWritten(const FileBeingWritten&) = delete;
    FileBeingWritten& operator=(const FileBeingWritten&) = delete;
    // False once the temporary could not be made or a block could not be written; nothing more is written then.
    bool ok() const { return fd_ >= 0 && !failed_; }
    bool write(std::string_view bytes);
    // Puts bytes in front of everything written so far (a file's head known only after its body): the body moves
    // up within the file itself, from its end down, so the file never needs more room than it finally takes.
    bool insertAtStart(std::string_view bytes);
    // Puts bytes in place of the first `length` bytes written (a head written before its body and found to differ
    // once the body is done): the body moves by the difference within the file itself, as insertAtStart moves it,
    // and not at all when the lengths agree.
    bool replaceStart(std::size_t length, std::string_view bytes);
    bool commit();

private:
    std::string target_, temporary_;
    int fd_ = -1;
    bool failed_ = false;
};

// The temporary file a save of a resolved path writes before its rename ("<path>.~tmp<process id>"), and the
// removal of every such file of that path that an interrupted save left behind (also "<path>.~tmp<id>.~tmp<id>",
// which older builds made when handed a temporary name).
std::string TemporaryPathFor(const std::string& resolvedPath);
void RemoveStaleTemporaries(const std::string& resolvedPath);
// The name of the file a temporary file's name stands for ("A.Sht" for "A.Sht.~tmp12" or "A.Sht.~tmp12.~tmp12");
// empty when the name is no temporary's.
std::string TemporaryTarget(std::string_view name);
// The process id a temporary file's name ends with ("12" of "A.PLT.~tmp12"); 0 when the name is no temporary's
// or its number is no process id.
long TemporaryOwner(std::string_view name);
// True while a process of that id runs (also when it is another user's); false for an id no process has.
bool ProcessRunning(long pid);
// The bytes of a file; false (bytes empty) when it cannot be read: missing, a folder, a read error.
bool ReadWholeFile(std::string_view path, std::string& bytes);

// Tests of interrupted work: asked before every change the program makes to a file (a record written, a whole file
// written or renamed into place, a file copied over or removed) with the resolved path of the file changed. True
// fails that change as a full disk would; a test may also end the process there, as a kill would. Unset, nothing
// is asked.
void SetWriteFaultForTests(std::function<bool(const std::string& path)> fault);
bool WriteFaultAt(const std::string& path);

// The folder of the running executable: the program folder. Tests may point it elsewhere.
std::string ExecutableFolder();
void SetProgramFolderOverride(std::string_view folder);

} // namespace platform
