#pragma once
// The program-wide settings files of the GENERAL folder hold one record each (record 1). These helpers read
// it, write it back without touching what follows it, and make sure a usable record exists.
#include "platform/Record.h"

#include <string>

namespace structure {

enum class SettingsFileState {
    Present,   // a whole record was there and was left alone
    Created,   // the file was missing or empty: the factory record was written
    Repaired,  // the file was damaged (shorter than a record) or never written (all zero): replaced by the
               // factory record; a damaged file was kept beside it first
};

struct SettingsFileResult {
    SettingsFileState state = SettingsFileState::Present;
    std::string backupPath;   // where a damaged file was kept; empty when none
};

namespace settings_files {

// Record 1 of the file; false (and rec left as it was) when the file is missing or shorter than one record.
bool ReadFirstRecord(const std::string& path, int recordLength, rt::Record& rec);
// Replaces record 1 (by way of a temporary file), keeping any bytes after it; creates the file when missing.
// Raises rt::RuntimeError when the file cannot be written.
void WriteFirstRecord(const std::string& path, int recordLength, const rt::Record& rec);
// Writes the factory record when the file has no usable record 1 (see SettingsFileState). A damaged file is
// first copied to the same name with ".BAK" appended.
SettingsFileResult EnsureFirstRecord(const std::string& path, int recordLength, const rt::Record& factory);

// Record recordNo of an element file (beams, column groups, footing groups); false when the file is missing or
// the record does not exist.
bool ReadElementRecord(const std::string& path, int recordLength, long recordNo, rt::Record& rec);
// Writes an existing record back; raises rt::RuntimeError when the record is not there or cannot be written.
void WriteElementRecord(const std::string& path, int recordLength, long recordNo, const rt::Record& rec);

} // namespace settings_files
} // namespace structure
