/*
 * Finds, reads and rewrites the fixed-length record files of columns and column groups. Reading
 * loads a whole file into memory and cuts it into records, which the record types then decode. One
 * column is rewritten in place, while a whole list is encoded, joined and sent through a scratch
 * file that is renamed over the old one. That rename goes through one replaceable function, shared
 * by columns and groups.
 */
#include "columns/ColumnFiles.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <fstream>

namespace columns {

std::string ColumnsFilePath(const std::string& projectFolder, const ColumnLevel& level)
{
    // The necks have one file per project, so slabNo counts only at slab level: slab 3 gives
    // COLUMNS.3.
    return platform::JoinPath(projectFolder, level.necks ? std::string("FCOLUMNS.DAT") : "COLUMNS." + std::to_string(level.slabNo));
}

std::string GroupsFilePath(const std::string& projectFolder, const ColumnLevel& level)
{
    return platform::JoinPath(projectFolder, level.necks ? std::string("FCOLSGRP.DAT") : "COLSGRP." + std::to_string(level.slabNo));
}

std::string ColumnsScratchPath(const std::string& projectFolder) { return platform::JoinPath(projectFolder, "TMPFIL"); }

namespace {

// A missing file and one that cannot be read both give an empty list, so a caller cannot tell them
// apart from the result.
std::vector<platform::Record> ReadRecords(const std::string& path, int length)
{
    std::vector<platform::Record> out;
    std::string bytes;
    if (!platform::FileExists(path) || !platform::ReadWholeFile(path, bytes)) return out;
    long count = platform::RecordCountOf(static_cast<long long>(bytes.size()), length);
    for (long i = 0; i < count; ++i) {
        platform::Record r(static_cast<std::size_t>(length));
        std::size_t from = static_cast<std::size_t>(i) * static_cast<std::size_t>(length);
        // The second bound stops at the end of the file when the last record is short: with length
        // 100 and 250 bytes, record i = 2 starts at 200 and takes 50 bytes.
        for (std::size_t k = 0; k < static_cast<std::size_t>(length) && from + k < bytes.size(); ++k)
            r.bytes()[k] = static_cast<uint8_t>(bytes[from + k]);
        out.push_back(std::move(r));
    }
    return out;
}

int CountOf(const std::string& path, int length)
{
    long long len = platform::FileExists(path) ? platform::FileLen(path) : 0;
    return len > 0 ? static_cast<int>(platform::RecordCountOf(len, length)) : 0;
}

} // namespace

std::vector<ColumnRecord> ReadColumns(const std::string& path)
{
    std::vector<ColumnRecord> out;
    for (const platform::Record& r : ReadRecords(path, ColumnRecordLength)) out.push_back(ColumnRecord::decode(r));
    return out;
}

int ColumnRecordCount(const std::string& path) { return CountOf(path, ColumnRecordLength); }
int GroupRecordCount(const std::string& path) { return CountOf(path, ColumnGroupRecordLength); }

void PutColumn(const std::string& path, int recordNo, const ColumnRecord& c)
{
    int f = platform::FreeFile();
    platform::OpenRandom(f, path, ColumnRecordLength);
    platform::ScopedFile file(f);
    // The stored record is read first and encoded over, so bytes that encode does not set keep
    // their stored values.
    platform::Record rec = platform::GetRecord(f, recordNo);
    c.encode(rec);
    platform::PutRecord(f, recordNo, rec);
    file.close();
}

std::vector<ColumnGroupRecord> ReadGroups(const std::string& path)
{
    std::vector<ColumnGroupRecord> out;
    for (const platform::Record& r : ReadRecords(path, ColumnGroupRecordLength)) out.push_back(ColumnGroupRecord::decode(r));
    return out;
}

// Returns a reference to one static function, so a renamer assigned here serves all later
// replacements until another is assigned.
RenameFunction& ColumnFileRenamer()
{
    static RenameFunction rename = [](const std::string& from, const std::string& to) { return platform::RenameFile(from, to); };
    return rename;
}

bool ReplaceRecordFile(const std::string& path, const std::string& scratchPath, const std::vector<platform::Record>& records)
{
    std::string bytes;
    // The order in the list becomes the record number, so reordering the list renumbers the
    // records.
    for (const platform::Record& r : records) bytes.append(r.bytes().begin(), r.bytes().end());
    // The inner block below closes the stream before the rename, because Windows may refuse to
    // rename a file that is still open.
    if (platform::FileExists(scratchPath)) platform::RemoveFile(scratchPath);
    {
        std::ofstream out(platform::ResolvePath(scratchPath), std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing before the test brings out errors of buffered writes, such as a full disk,
        // while the old file is still in place.
        out.flush();
        if (!out) {
            out.close();
            platform::RemoveFile(scratchPath);
            return false;
        }
    }
    if (!ColumnFileRenamer()(scratchPath, path)) {
        platform::RemoveFile(scratchPath);
        return false;
    }
    return true;
}

bool ReplaceColumnsFile(const std::string& path, const std::string& scratchPath, const std::vector<ColumnRecord>& cols)
{
    std::vector<platform::Record> recs;
    for (const ColumnRecord& c : cols) recs.push_back(c.toRecord());
    return ReplaceRecordFile(path, scratchPath, recs);
}

bool ReplaceGroupsFile(const std::string& path, const std::string& scratchPath, const std::vector<ColumnGroupRecord>& groups)
{
    std::vector<platform::Record> recs;
    for (const ColumnGroupRecord& g : groups) recs.push_back(g.toRecord());
    return ReplaceRecordFile(path, scratchPath, recs);
}

bool CopyWhenNotEmpty(const std::string& from, const std::string& to)
{
    // An empty source returns before the copy, so it cannot wipe out a filled target.
    if (!platform::FileExists(from) || platform::FileLen(from) <= 0) return false;
    return platform::CopyFileTo(from, to);
}

} // namespace columns
