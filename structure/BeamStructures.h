#pragma once
// The beam structures of one slab (BEAMS.<n>, one BeamRecord each, live records only, so a structure's position
// in the list is its record number) and what the structure manager does to them: create, rename by copy,
// delete, repetitions and header, the load-mode and kind conversions.
#include "structure/BeamRecord.h"
#include "structure/Slabs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace structure {

constexpr int MaxStructureNameLength = 20;

std::string BeamsFilePath(const std::string& projectFolder, int slabNo);
// The names (trimmed) of the live structures of slab slabNo, in record order.
std::vector<std::string> ListStructureNames(const std::string& projectFolder, int slabNo);
// Record number of the first live structure of that name (trimmed, letter case aside); 0 when none.
int FindStructure(const std::string& projectFolder, int slabNo, const std::string& name);
bool ReadStructure(const std::string& projectFolder, int slabNo, int recordNo, BeamRecord& out);
// Writes an existing record back, or appends when recordNo is the record count + 1; every byte the codec
// does not change is kept. False when the record number is out of range or the file cannot be written.
bool WriteStructure(const std::string& projectFolder, int slabNo, int recordNo, const BeamRecord& rec);
// Writes only the stirrups' bar numbers (StirrupCount) of an existing record, what a placement numbers, and
// leaves every other byte of the record as the file holds it. False when the record is not in the file or the
// file cannot be written.
bool WriteStirrupBarNumbers(const std::string& projectFolder, int slabNo, int recordNo, const BeamRecord& rec);

// A copy is neither analysed nor placed on a sheet: its results may stay, but no bars or sheet items go with it.
void ClearAnalysedAndPlaced(BeamRecord& rec);
// Gives slab newNo a copy of slab oldNo's BEAMS file with every structure cleared as above (no file when the
// source has none). False when it could not be written.
bool CopyBeamsForNewSlab(const std::string& projectFolder, int oldNo, int newNo);

// Materials of the slab that a structure takes over.
struct SlabMaterials {
    int16_t concrete = 0;
    int16_t mainSteel = 0;
    int16_t stirrupSteel = 0;
};
// A new structure's record: live, named, load mode 1, sustained load 60 % for 24 months, one repetition,
// the slab's materials and the given settings copy.
BeamRecord NewStructureRecord(const std::string& typedName, const SlabMaterials& materials,
                              const BeamSettingsRecord& settings);

struct StructureChange {
    bool sourceFound = true;   // save as: the structure to copy was there
    NameCheck name = NameCheck::Ok;
    bool written = false;
    int recordNo = 0;
};
// Appends a new structure of kind 1 beam, 2 rib or 3 solid (the name is checked against the slab's
// structures), in one write: a failed write leaves no record behind.
StructureChange CreateStructure(const std::string& projectFolder, int slabNo, const std::string& typedName,
                                const SlabMaterials& materials, const BeamSettingsRecord& settings, int16_t kind = 1);
// Appends a copy of structure sourceName under a new name: no header, not analysed, not placed.
StructureChange SaveStructureAs(const std::string& projectFolder, int slabNo, const std::string& sourceName,
                                const std::string& typedName);

struct StructureDeleteResult {
    bool found = false;
    bool written = false;
    int deletedNo = 0;
    int freedItems = 0;
    std::vector<std::string> sheetsKept;   // sheets that could not be written: they still hold items of the structure
};
// Deletes the first structure of that name from slab slabNo (named slabName on the sheets): its quantity rows,
// its record (later structures move up one record, their quantity keys with them), its bar file and every item
// placed from it on any sheet. The bar files of the other structures are named by structure name and stay.
// A sheet that cannot be written is named in sheetsKept.
StructureDeleteResult DeleteStructure(const std::string& projectFolder, int slabNo, const std::string& slabName,
                                      const std::string& name);

// Load-mode conversion between total loads (mode 1) and dead and live parts (modes 2 and 3), with the dead and
// live factors D and L of the structure's settings copy (combination 2) and the slab's load factor.
enum class LoadModeChange {
    Converted,
    NothingToDo,   // the mode is already on that side (1, or 2/3): nothing converted
    TooFewJoints,  // a structure without spans converts nothing
    BadFactors,    // a factor is not above 0, D equals L, or the split would make a dead or live part negative
};
// True when D and L are above 0 and differ and, for a split, λ lies between them (inclusive), so that
// live = T·(1 − D/λ)/(L − D) and dead = (T − live·L)/D are never negative for a positive total.
bool LoadFactorsUsable(double dead, double live, double loadFactor, bool split);
LoadModeChange ConvertLoadMode(BeamRecord& rec, int newMode, double loadFactor);

// Sets the structure's kind (1 beam, 2 rib, 3 solid; any other value changes nothing). An unanalysed structure's
// span section types follow the new kind's codes (width and depth exchanged where a wide rectangle becomes a
// deep one); an analysed structure keeps its sections.
void ConvertStructureKind(BeamRecord& rec, int16_t newKind);

} // namespace structure
