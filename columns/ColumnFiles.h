#pragma once
// The columns files (COLUMNS.<n> of a slab, FCOLUMNS.DAT of the column necks) and the column-group files
// (COLSGRP.<n>, FCOLSGRP.DAT) as whole lists: where they are, reading every record, writing them back, and the
// whole-file replacements, which go to a scratch file first and are renamed over the old file, so a failure
// leaves the old file whole.
#include "columns/ColumnGroupRecord.h"
#include "columns/ColumnRecord.h"

#include <functional>
#include <string>
#include <vector>

namespace columns {

// The level a columns or groups file belongs to: a slab (by its record number in CIELS.DAT) or the necks.
struct ColumnLevel {
    int slabNo = 0;        // the slab's record number (slab level), or the current slab's (neck level)
    bool necks = false;
};

std::string ColumnsFilePath(const std::string& projectFolder, const ColumnLevel& level);
std::string GroupsFilePath(const std::string& projectFolder, const ColumnLevel& level);
// The scratch file of the columns table's save.
std::string ColumnsScratchPath(const std::string& projectFolder);

// Every record of a columns file in record order (a missing file gives none; a short last record is completed
// with zeros).
std::vector<ColumnRecord> ReadColumns(const std::string& path);
// Record count of a columns or groups file (0 when missing).
int ColumnRecordCount(const std::string& path);
int GroupRecordCount(const std::string& path);
// Rewrites one record in place (the file is made when missing).
void PutColumn(const std::string& path, int recordNo, const ColumnRecord& c);

std::vector<ColumnGroupRecord> ReadGroups(const std::string& path);

// How a whole file is renamed into place; tests put a failing one here.
using RenameFunction = std::function<bool(const std::string& from, const std::string& to)>;
RenameFunction& ColumnFileRenamer();

// Writes the records as the whole file through the scratch file scratchPath, renamed over path. False, with
// the old file untouched, when the scratch file cannot be written or renamed. Raw bytes: records are written
// exactly as given.
bool ReplaceRecordFile(const std::string& path, const std::string& scratchPath, const std::vector<platform::Record>& records);
bool ReplaceColumnsFile(const std::string& path, const std::string& scratchPath, const std::vector<ColumnRecord>& cols);
bool ReplaceGroupsFile(const std::string& path, const std::string& scratchPath, const std::vector<ColumnGroupRecord>& groups);

// Copies a file byte for byte over another when the source exists and is longer than 0 bytes; true when copied.
bool CopyWhenNotEmpty(const std::string& from, const std::string& to);

} // namespace columns
