#pragma once
// One slab (floor level) of the project file CIELS.DAT: 241 bytes, little-endian, no padding. The embedded
// filling block has the layout of a FILLING.DAT record and the mesh block that of a NETIRON.DAT record.
// Texts are kept as stored (blank-padded to their widths); encode() writes each field at its offset onto the
// record it is given, so bytes that no field names (offset 65) survive a read-modify-write.
#include "platform/Record.h"

#include <array>
#include <cstdint>
#include <string>

namespace structure {

struct SlabRecord {
    static constexpr int Length = 241;

    char Flag = '\0';                 // "1" live
    std::string Description;          // 30
    float FloorHeight = 0.0f;         // cm
    float Thickness = 0.0f;           // cm
    int16_t Repetitions = 0;
    float LoadFactor = 0.0f;
    std::string Name;                 // 20, upper case
    int16_t ConcreteStrength = 0;     // kg/cm2
    std::array<int16_t, 3> SteelStrengths{}; // 1 main steel, 2 stirrup steel (kg/cm2); 0 unused

    // Filling block (offset 75).
    char FillingFlag = '\0';
    std::string FillingDescription;   // 30
    float FillingWeight = 0.0f;
    float FillingW = 0.0f;            // block width w, cm
    float FillingH = 0.0f;            // block height h, cm
    float FillingL = 0.0f;            // block length L, cm
    float RibB = 0.0f;                // rib width b, cm
    float CoverHc = 0.0f;             // flange thickness Hc, cm

    // Cross-rib block (offset 130).
    float RibTotalLength = 0.0f;      // 0 = never entered
    float RibWidth = 0.0f;
    int16_t RibStirrupType = 0;       // 1 or 2
    float TopBarCount = 0.0f;
    float TopBarDiameter = 0.0f;
    float BottomBarCount = 0.0f;
    float BottomBarDiameter = 0.0f;
    float MainBarLength = 0.0f;
    float RibSpare = 0.0f;
    float RibStirrupDiameter = 0.0f;
    float RibStirrupSpacing = 0.0f;
    std::string RibText;              // 30

    int16_t MeshCount = 0;
    // Mesh block (offset 204).
    char MeshFlag = '\0';
    float MeshDiameter = 0.0f;        // mm
    float MeshSpacingX = 0.0f;        // cm
    float MeshSpacingY = 0.0f;        // cm
    float MeshWidth = 0.0f;           // m
    float MeshLength = 0.0f;          // m
    float MeshWelded = 0.0f;          // 1.0 welded

    float SolidStirrupDiameter = 0.0f;
    float SolidStirrupSpacing = 0.0f;
    float SolidStirrupLength = 0.0f;

    bool isLive() const { return Flag == '1'; }
    static SlabRecord decode(const platform::Record& rec);
    // Writes every field onto rec (resized to Length when shorter); other bytes stay.
    void encode(platform::Record& rec) const;
    platform::Record toRecord() const; // onto an empty record
};

// The slab record last read by the shell's slab services (the lists and getters) or built for a new slab.
inline SlabRecord CurrentSlab;

} // namespace structure
