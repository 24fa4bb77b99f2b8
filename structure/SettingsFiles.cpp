#include "structure/SettingsFiles.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace structure::settings_files {

bool ReadFirstRecord(const std::string& path, int recordLength, rt::Record& rec)
{
    if (recordLength <= 0 || rt::FileLen(path) < recordLength) return false;
    std::string bytes;
    if (!rt::ReadWholeFile(path, bytes) || bytes.size() < static_cast<std::size_t>(recordLength)) return false;
    rec = rt::Record(std::vector<uint8_t>(bytes.begin(), bytes.begin() + recordLength));
    return true;
}

void WriteFirstRecord(const std::string& path, int recordLength, const rt::Record& rec)
{
    std::string bytes;
    if (rt::FileExists(path) && !rt::ReadWholeFile(path, bytes))
        throw rt::RuntimeError(rt::ErrDeviceIO, "Cannot read " + path);
    if (bytes.size() < static_cast<std::size_t>(recordLength)) bytes.resize(static_cast<std::size_t>(recordLength), '\0');
    for (std::size_t i = 0; i < static_cast<std::size_t>(recordLength); ++i)
        bytes[i] = i < rec.size() ? static_cast<char>(rec.bytes()[i]) : '\0';
    if (!rt::WriteFileAtomic(path, bytes)) throw rt::RuntimeError(rt::ErrPathFileAccess, "Cannot write " + path);
}

SettingsFileResult EnsureFirstRecord(const std::string& path, int recordLength, const rt::Record& factory)
{
    SettingsFileResult result;
    const long long length = rt::FileLen(path);
    rt::Record current;
    if (length >= recordLength && ReadFirstRecord(path, recordLength, current) && !current.isEmpty()) return result;

    if (length <= 0) {
        result.state = SettingsFileState::Created;
    } else {
        result.state = SettingsFileState::Repaired;
        if (length < recordLength) {
            // Keep what was there: it may be all the user has of earlier settings.
            result.backupPath = path + ".BAK";
            if (!rt::CopyFileTo(path, result.backupPath))
                throw rt::RuntimeError(rt::ErrPathFileAccess, "Cannot keep a copy of " + path);
        }
    }
    const std::string folder = path.substr(0, path.find_last_of('/'));
    if (!folder.empty() && folder != path && !rt::FolderExists(folder)) rt::MakeFolders(folder);
    WriteFirstRecord(path, recordLength, factory);
    return result;
}

namespace {
// Opens an existing element file, runs the work with its file number and closes it whatever happens.
template <class Work> auto WithElementFile(const std::string& path, int recordLength, long recordNo, Work work)
{
    if (!rt::FileExists(path)) throw rt::RuntimeError(rt::ErrFileNotFound, "File not found: " + path);
    const int fileNo = rt::FreeFile();
    rt::ScopedFile file(fileNo);
    rt::OpenRandom(fileNo, path, recordLength);
    if (recordNo < 1 || recordNo > rt::RecordCount(fileNo))
        throw rt::RuntimeError(rt::ErrBadRecordNumber, "Bad record number");
    auto result = work(fileNo);
    file.close();
    return result;
}
} // namespace

bool ReadElementRecord(const std::string& path, int recordLength, long recordNo, rt::Record& rec)
{
    try {
        rec = WithElementFile(path, recordLength, recordNo, [&](int fileNo) { return rt::GetRecord(fileNo, recordNo); });
        return true;
    } catch (const rt::RuntimeError&) {
        return false;
    }
}

void WriteElementRecord(const std::string& path, int recordLength, long recordNo, const rt::Record& rec)
{
    WithElementFile(path, recordLength, recordNo, [&](int fileNo) {
        rt::PutRecord(fileNo, recordNo, rec);
        return true;
    });
}

} // namespace structure::settings_files
