#pragma once
// The files of a project that belong to one slab by its record number in CIELS.DAT (BEAMS.<n>, COLUMNS.<n>,
// COLSGRP.<n>, the bar files I_<beam>.<n> and the rib bar file IMRip.<n>), the names users give to slabs and
// structures, and whole-file access to the record files that are rewritten when a record is removed.
#include "platform/Record.h"

#include <string>
#include <string_view>
#include <vector>

namespace structure {

// A slab or structure name as typed: the program's name rule (platform::IsUsableName), its length aside (CheckNewName
// checks it). These names become parts of file names (I_<beam>.<n>, calculation sheets "<slab>_...") and patterns.
bool IsSafeElementName(std::string_view typed);

// The name as records hold it: trimmed, upper case, blank-padded (or cut) to 20 characters.
std::string ElementNameField(std::string_view typed);
// Names compared as the program compares them: trimmed, letter case aside.
bool SameElementName(std::string_view a, std::string_view b);

// "BEAMS.3": a slab file name with the number written as plain digits.
std::string SlabFileName(std::string_view base, int slabNo);

// The names (as spelled on disk) of the files of slab number n in the project folder: BEAMS, COLUMNS, COLSGRP,
// IMRip and every I_<beam>, with the extension exactly n. Letter case is not significant.
std::vector<std::string> SlabNumberedFiles(const std::string& folder, int slabNo);
// Deletes every one of them; false when one could not be removed.
bool DeleteSlabNumberedFiles(const std::string& folder, int slabNo);
// Gives every file of slab `from` the number `to` (a file already carrying the new name is replaced); false
// when one could not be renamed.
bool RenumberSlabFiles(const std::string& folder, int from, int to);

// Deletes the bar file I_<structure>.<slabNo> (letter case aside); true when none is left. A name that is not a
// safe element name deletes nothing.
bool DeleteStructureBarFile(const std::string& folder, int slabNo, const std::string& structureName);

// All records of a record file; a missing file has none. The count is the file length over the record length
// rounded to the nearest whole number (a half to even, platform::RecordCountOf): a partial last record that the
// rounding counts is completed with zero bytes.
std::vector<platform::Record> ReadRecordFile(const std::string& path, int recordLength);
// Replaces the whole file with these records by way of a temporary file; false when it could not be written
// (the old file is then intact).
bool WriteRecordFile(const std::string& path, int recordLength, const std::vector<platform::Record>& records);

} // namespace structure
