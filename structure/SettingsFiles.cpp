/*
 * Reaches fixed-length records in two ways. Record 1 of a settings file is read and replaced
 * through the whole file's bytes, and EnsureFirstRecord builds on that pair to decide whether the
 * factory record must be written. Numbered element records go through WithElementFile, which opens
 * the file for one piece of work and changes a record in place. Reads report failure as false,
 * while writes raise platform::RuntimeError.
 */
#include "structure/SettingsFiles.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace structure::settings_files {

bool ReadFirstRecord(const std::string& path, int recordLength, platform::Record& rec)
{
    if (recordLength <= 0 || platform::FileLen(path) < recordLength) return false;
    std::string bytes;
    // The size is checked again on the bytes actually read, and rec is assigned only after both
    // checks, so a failed read leaves it unchanged.
    if (!platform::ReadWholeFile(path, bytes) || bytes.size() < static_cast<std::size_t>(recordLength)) return false;
    rec = platform::Record(std::vector<uint8_t>(bytes.begin(), bytes.begin() + recordLength));
    return true;
}

void WriteFirstRecord(const std::string& path, int recordLength, const platform::Record& rec)
{
    std::string bytes;
    // An existing file that cannot be read stops the write, because writing without its bytes
    // would lose everything after record 1.
    if (platform::FileExists(path) && !platform::ReadWholeFile(path, bytes))
        throw platform::RuntimeError(platform::ErrDeviceIO, "Cannot read " + path);
    // Only ever grows the buffer. With a record length of 100, a 250-byte file keeps its last 150
    // bytes and a 40-byte one becomes 100.
    if (bytes.size() < static_cast<std::size_t>(recordLength)) bytes.resize(static_cast<std::size_t>(recordLength), '\0');
    for (std::size_t i = 0; i < static_cast<std::size_t>(recordLength); ++i)
        bytes[i] = i < rec.size() ? static_cast<char>(rec.bytes()[i]) : '\0';
    if (!platform::WriteFileAtomic(path, bytes)) throw platform::RuntimeError(platform::ErrPathFileAccess, "Cannot write " + path);
}

SettingsFileResult EnsureFirstRecord(const std::string& path, int recordLength, const platform::Record& factory)
{
    SettingsFileResult result;
    const long long length = platform::FileLen(path);
    platform::Record current;
    if (length >= recordLength && ReadFirstRecord(path, recordLength, current) && !current.isEmpty()) return result;

    if (length <= 0) {
        result.state = SettingsFileState::Created;
    } else {
        result.state = SettingsFileState::Repaired;
        // Only a short file is copied; an all-zero record 1 is replaced without a backup.
        if (length < recordLength) {
            // Keep what was there: it may be all the user has of earlier settings.
            result.backupPath = path + ".BAK";
            if (!platform::CopyFileTo(path, result.backupPath))
                throw platform::RuntimeError(platform::ErrPathFileAccess, "Cannot keep a copy of " + path);
        }
    }
    // A path without '/' gives back the whole path as folder, which the next test excludes so no
    // folder is made under the file's own name.
    const std::string folder = path.substr(0, path.find_last_of('/'));
    if (!folder.empty() && folder != path && !platform::FolderExists(folder)) platform::MakeFolders(folder);
    WriteFirstRecord(path, recordLength, factory);
    return result;
}

namespace {
// Opens an existing element file, runs the work with its file number and closes it whatever happens.
template <class Work> auto WithElementFile(const std::string& path, int recordLength, long recordNo, Work work)
{
    if (!platform::FileExists(path)) throw platform::RuntimeError(platform::ErrFileNotFound, "File not found: " + path);
    const int fileNo = platform::FreeFile();
    platform::ScopedFile file(fileNo);
    platform::OpenRandom(fileNo, path, recordLength);
    // Limits work to records already there, so a write cannot extend the file.
    if (recordNo < 1 || recordNo > platform::RecordCount(fileNo))
        throw platform::RuntimeError(platform::ErrBadRecordNumber, "Bad record number");
    // The result is held until the file is closed, so work must return a value; that is why
    // WriteElementRecord's lambda returns true.
    auto result = work(fileNo);
    file.close();
    return result;
}
} // namespace

bool ReadElementRecord(const std::string& path, int recordLength, long recordNo, platform::Record& rec)
{
    try {
        rec = WithElementFile(path, recordLength, recordNo, [&](int fileNo) { return platform::GetRecord(fileNo, recordNo); });
        return true;
    } catch (const platform::RuntimeError&) {
        return false;
    }
}

void WriteElementRecord(const std::string& path, int recordLength, long recordNo, const platform::Record& rec)
{
    WithElementFile(path, recordLength, recordNo, [&](int fileNo) {
        platform::PutRecord(fileNo, recordNo, rec);
        return true;
    });
}

} // namespace structure::settings_files
