#pragma once
// Building and storing a new slab's record with its starting values. The name dialog and the messages belong
// to the caller (the slab menu); this is what happens between them.
#include "platform/Record.h"
#include "structure/SlabRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The typed name as a slab record holds it: trimmed, upper case, blank-padded or cut to 20 characters.
std::string SlabNameField(const std::string& typed);

// A complete new record: the general, rib and solid-slab values, the code-dependent thickness, materials and
// flange thickness (calculation code 1 or 2; any other leaves them 0), and the filling and mesh blocks from the
// first records of the reference tables when those are live (null or not live: the built-in values).
structure::SlabRecord NewSlabRecord(const std::string& nameField, const std::string& description, int16_t calculationCode,
                         const platform::Record* fillingRecord1, const platform::Record* netIronRecord1);

enum class NewSlabResult {
    Added,      // appended; state::Project.SlabName, state::Project.SlabNo, structure::CurrentSlab and BeamSnapOn set
    Duplicate,  // a live slab has that name; nothing written, the current slab unchanged
    BlankName,  // an empty or all-blank name is refused: no slab could ever find such a record again
    NoProject,  // no project is open; nothing written
    UnsafeName, // holds a path separator, "..", a wildcard or a character no file name may hold (as Save as)
    Full,       // the slab list holds as many slabs as a slab number can count; nothing written
    FilesLeft,  // files an earlier slab left under the new number could not be removed; nothing written
};

// Appends a new slab named typedName to the project's CIELS.DAT, its description state::Prompts.Global[20], with the
// reference tables of the program's settings folder and the current CalculationCode. Files left under the new
// slab's number by anything earlier are removed first, so the slab starts with none; those that could not be
// removed are named in leftFiles (FilesLeft).
NewSlabResult AddNewSlabRecord(const std::string& typedName, std::vector<std::string>* leftFiles = nullptr);

} // namespace app
