#pragma once
// Copying beam structures from another slab of the project into a slab: as new structures only, or also
// replacing structures of the same name. A copy is a new, unanalysed structure of the target slab, placed on
// no sheet; its bars and quantities stay with the source.
#include <string>
#include <vector>

namespace structure {

enum class CopyRefusal {
    None,
    SameSlab,        // the source is the target slab
    NoSource,        // a slab is not in the project
    NothingTicked,
    WriteFailed,
};

struct StructureCopyResult {
    CopyRefusal refusal = CopyRefusal::None;
    int copied = 0;        // structures written (appended or replaced)
    int replaced = 0;
    int freedItems = 0;    // sheet items freed for replaced structures
    std::vector<std::string> barFilesKept;   // replaced structures whose old bar file could not be removed
    std::vector<std::string> sheetsKept;     // sheets that could not be written: they still hold replaced items
};

// Copies the source slab's records sourceRecordNos (record numbers from 1, in any order; each copied once, in
// record order) into the target slab. A name already in the target is skipped unless replace is on; a replaced
// structure keeps its record number, and its bar file, quantity rows and sheet items go; a bar file or a sheet
// that cannot be changed stops none of the others and is named in the result.
StructureCopyResult CopyStructures(const std::string& projectFolder, const std::string& targetSlabName,
                                   const std::string& sourceSlabName, const std::vector<int>& sourceRecordNos,
                                   bool replace);

} // namespace structure
