#pragma once
// The program-wide settings files of the GENERAL folder hold one record each (record 1). These helpers read
// it, write it back without touching what follows it, and make sure a usable record exists.
#include "platform/Errors.h"
#include "platform/Record.h"

#include <functional>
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
bool ReadFirstRecord(const std::string& path, int recordLength, platform::Record& rec);
// Replaces record 1 (by way of a temporary file), keeping any bytes after it; creates the file when missing.
// Raises platform::RuntimeError when the file cannot be written.
void WriteFirstRecord(const std::string& path, int recordLength, const platform::Record& rec);
// Writes the factory record when the file has no usable record 1 (see SettingsFileState). A damaged file is
// first copied to the same name with ".BAK" appended.
SettingsFileResult EnsureFirstRecord(const std::string& path, int recordLength, const platform::Record& factory);

// Record recordNo of an element file (beams, column groups, footing groups); false when the file is missing or
// the record does not exist.
bool ReadElementRecord(const std::string& path, int recordLength, long recordNo, platform::Record& rec);
// Writes an existing record back; raises platform::RuntimeError when the record is not there or cannot be written.
void WriteElementRecord(const std::string& path, int recordLength, long recordNo, const platform::Record& rec);

} // namespace settings_files

// Where an element keeps its own copy of the settings: record recordNo of its element file (a beam, a column
// group, a footing group), the copy starting at byte offset of that record.
struct SettingsCopyPlace {
    std::string path;
    int recordLength = 0;
    long recordNo = 0;
    std::size_t offset = 0;
};

template <class Rec> struct SettingsCopy {
    bool found = false;            // the element record was read
    bool defaultsWritten = false;  // the copy had no settings: the factory settings were written into it at once
    bool writeFailed = false;      // ... and that write failed (the form shows them; the file is as it was)
    Rec settings{};                // what the form shows
    platform::Record element;            // the element record as read
};

// The one way every settings form loads an element's copy: read the element; when unset(element, copy) says the
// copy holds no settings, the copy becomes defaults(copy) and is written into the element at once, so the
// element is designed with what the form showed even if the user leaves without saving.
template <class Rec>
SettingsCopy<Rec> LoadSettingsCopy(const SettingsCopyPlace& at, const std::function<bool(const platform::Record&, const Rec&)>& unset,
                                   const std::function<Rec(const Rec&)>& defaults)
{
    SettingsCopy<Rec> r;
    if (!settings_files::ReadElementRecord(at.path, at.recordLength, at.recordNo, r.element)) return r;
    r.found = true;
    r.settings = Rec::decode(r.element, at.offset);
    if (!unset(r.element, r.settings)) return r;
    r.settings = defaults(r.settings);
    r.defaultsWritten = true;
    platform::Record element = r.element;
    r.settings.encode(element, at.offset);
    try {
        settings_files::WriteElementRecord(at.path, at.recordLength, at.recordNo, element);
        r.element = element;
    } catch (const platform::RuntimeError&) {
        r.writeFailed = true;
    }
    return r;
}

enum class SaveCopyResult { Written, Refused, Failed };

// The one way every settings form saves an element's copy: the element is read again, edit() changes the copy
// as the file holds it now (so fields the form does not edit keep their values; false refuses the save and
// nothing is written), and the whole element record is written back as it is on disk with the new copy.
template <class Rec> SaveCopyResult SaveSettingsCopy(const SettingsCopyPlace& at, const std::function<bool(Rec&)>& edit)
{
    platform::Record element;
    if (!settings_files::ReadElementRecord(at.path, at.recordLength, at.recordNo, element)) return SaveCopyResult::Failed;
    Rec copy = Rec::decode(element, at.offset);
    if (!edit(copy)) return SaveCopyResult::Refused;
    copy.encode(element, at.offset);
    try {
        settings_files::WriteElementRecord(at.path, at.recordLength, at.recordNo, element);
    } catch (const platform::RuntimeError&) {
        return SaveCopyResult::Failed;
    }
    return SaveCopyResult::Written;
}

} // namespace structure
