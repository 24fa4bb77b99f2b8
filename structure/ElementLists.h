#pragma once
// Lists of the project's elements by name and the getters of one slab's data, for the pickers and design
// forms of every subsystem. Each routine opens its file through the openers, reads and closes it.
#include "platform/Record.h"
#include "shell/ElementRows.h"
#include "structure/SlabRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace structure {

// The live slabs of CIELS.DAT (CurrentSlab holds the last record read).
void ListSlabs(int16_t& Count, shell::ElementList& List);
// The live beams and ribs of the slab's BEAMS.<n>; none for a slab that is not in the project.
void ListSlabBeams(std::string& SlabName, int16_t& Count, shell::ElementList& List);
// The live, designed column groups of the slab (NecksFlag 0) or of the column necks (NecksFlag not 0).
void ListColumnGroups(std::string& SlabName, int16_t& Count, shell::ElementList& List, int16_t NecksFlag);
// The live, designed footing groups of FootsGRP.Dat.
void ListFootingGroups(int16_t& Count, shell::ElementList& List);

// The record number of the first live beam of that name in the slab's BEAMS.<n>; 0 when none. Both names
// come back trimmed.
void FindBeamIndex(std::string& SlabName, std::string& BeamName, int16_t& BeamNo);

// The record of a slab by name into out, every buffer left as it was; false (out unchanged) when the slab is not
// in the project or CIELS.DAT is empty.
bool ReadSlabRecord(std::string& SlabName, SlabRecord& out);

// Getters of one slab's record. Err 0 when the slab was read; 1 (outputs unchanged) when the slab is not in
// the project or CIELS.DAT is empty. Counts stored as reals come back rounded, an exact half to even.
void GetSlabMaterials(std::string& SlabName, int16_t& ConcreteStrength, int16_t& MainSteel, int16_t& StirrupSteel,
                      float& Thickness, float& FloorHeight, int16_t& Repetitions, int16_t& Err);
// Starts from the defaults 6, 20, 600.
void GetSlabStirrupDefaults(std::string& SlabName, float& Diameter, float& Spacing, float& Length, int16_t& Err);
// Description: all 30 characters as stored.
void GetSlabFilling(std::string& SlabName, std::string& Description, float& Weight, float& W, float& H, float& L,
                    float& B, float& Hc, int16_t& Err);
void GetSlabRibSteel(std::string& SlabName, float& TotalLength, float& RibWidth, int16_t& StirrupType,
                     int16_t& TopBarCount, float& TopBarDiameter, float& MainBarLength, int16_t& BottomBarCount,
                     float& BottomBarDiameter, int16_t& Spare, float& StirrupDiameter, float& StirrupSpacing,
                     int16_t& Err);
void GetSlabMesh(std::string& SlabName, int16_t& MeshCount, float& Diameter, float& SpacingX, float& SpacingY,
                 float& Width, float& Length, int16_t& Welded, int16_t& Err);

// Concrete covers in cm indexed [kind][side]: kind 1 beam, 2 rib, 3 the third structure kind; side 1 left,
// 2 right, 3 top, 4 bottom. Index 0 is unused.
using CoverTable = std::array<std::array<float, 5>, 4>;
// Covers of beams and ribs (kinds 1 and 2) from record 1 of the program's BMSETING.DAT; 2.5 when it has none.
void ReadDefaultCovers(CoverTable& Covers);
// The covers of all three kinds from a beam record's own settings copy. Reads no file.
void GetBeamCoverTable(const platform::Record& Beam, CoverTable& Table);
// Where a beam-settings record keeps the cover of kind k, side s.
constexpr std::size_t CoverOffset(int kind, int side) { return 488 + static_cast<std::size_t>(((side - 1) * 3 + (kind - 1)) * 4); }

} // namespace structure
