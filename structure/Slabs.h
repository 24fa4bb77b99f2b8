#pragma once
// The slabs of a project (CIELS.DAT) as the slab list works on them: list lines, copying a slab under a new
// name, and deleting a slab. A slab's record number names its files, so a delete moves every later slab's
// files (and quantity rows) down one number with its record, and nothing of the deleted slab stays behind
// for the next slab that receives its number.
#include "structure/SlabRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace structure {

constexpr const char* SlabsFileName = "CIELS.DAT";

// A line of the slab list: name (20), two blanks, description (first 20), two blanks, floor height and
// repetitions as signed number text in 8 characters each, two blanks between them.
std::string SlabListLine(const SlabRecord& s);
// A line of the copy panel's slab list: name (20), three blanks, description (30), three blanks, floor height
// left-aligned in 8 characters.
std::string SlabPickLine(const SlabRecord& s);

// All records of the project's CIELS.DAT (none when it is missing).
std::vector<SlabRecord> ReadSlabs(const std::string& projectFolder);
// Writes slab slabNo back over its record (bytes no field names are kept); false when the record is not
// there or the file cannot be written.
bool WriteSlab(const std::string& projectFolder, int slabNo, const SlabRecord& slab);
// The record number of the first live slab with that name (trimmed, letter case aside); 0 when none.
int FindSlab(const std::vector<SlabRecord>& slabs, const std::string& name);

enum class NameCheck {
    Ok,
    Empty,      // nothing typed
    Unsafe,     // holds a path separator, "..", a wildcard or a character no file name may hold
    TooLong,    // longer than the field
    Duplicate,  // a live element of the list already has the name
};
// A typed name for a new element among existing names (trimmed, letter case aside).
NameCheck CheckNewName(const std::string& typed, const std::vector<std::string>& existingNames, std::size_t maxLength);

struct SlabCopyResult {
    NameCheck name = NameCheck::Ok;
    bool sourceFound = false;
    bool written = false;      // the new record and its files are in place
    int newSlabNo = 0;
};
// Appends a copy of the slab sourceName under typedName (stored trimmed, upper case) and gives it copies of
// the source's beam and column files. The copied beams are not analysed and not placed on any sheet (their
// bar files stay with the source). Files left under the new number by anything earlier are removed first.
SlabCopyResult CopySlab(const std::string& projectFolder, const std::string& sourceName, const std::string& typedName);

struct SlabDeleteResult {
    bool found = false;
    bool written = false;      // CIELS.DAT rewritten and every file moved
    int deletedNo = 0;
    int remaining = 0;         // slabs left in the file
    std::vector<std::string> sheetsKept;   // sheets that could not be written: they still hold items of the slab
};
// Deletes the first live slab of that name: its record, every file of its number, its calculation sheets and
// reports in TMPDIR (names "<slab>_..." of this slab only), its quantity rows and the sheet items placed from
// it; then each later slab's files and quantity rows take the number one lower, in ascending order. A sheet
// that cannot be written stops none of this: it is named in sheetsKept.
SlabDeleteResult DeleteSlab(const std::string& projectFolder, const std::string& slabName);

} // namespace structure
