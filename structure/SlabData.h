#pragma once
// The values the slab data form shows and stores besides the record itself: what an empty or never-entered
// field stands for, the range each numeric field accepts, the grade lists of the materials and the flange
// width of a ribbed slab. The form only shows them; a check of a slab record outside the form gives the same
// answers.
#include "structure/SlabRecord.h"

#include <array>
#include <cstdint>
#include <vector>

namespace structure {

// What an empty box of the repetitions and of the load factor stands for.
constexpr int16_t DefaultSlabRepetitions = 1;
constexpr float DefaultSlabLoadFactor = 1.5f;

// The cross-rib values of a slab whose rib was never entered (total length 0); other slabs keep theirs.
SlabRecord WithCrossRibDefaults(const SlabRecord& slab);

// The range of a numeric field of the slab data; integer fields take whole numbers only.
struct SlabFieldRange {
    double minimum = 0;
    double maximum = 0;
    bool integer = false;
};
// For the float fields the form edits (an unknown field gets the widest range).
SlabFieldRange SlabFloatFieldRange(float SlabRecord::*member);
constexpr SlabFieldRange SlabRepetitionsRange{1, 99, true};
constexpr SlabFieldRange SlabLoadFactorRange{0.01, 99, false};
constexpr SlabFieldRange SlabGradeRange{1, 32767, true};
constexpr SlabFieldRange SlabMeshCountRange{0, 999, true};

// The materials of a slab: concrete, main steel, stirrup steel.
enum class SlabMaterial { Concrete, MainSteel, StirrupSteel };
// The three fixed grades offered for a material under the calculation code (kg/cm2).
std::array<int16_t, 3> SlabGrades(SlabMaterial material, int calculationCode);
// The grade a slab shows and stores for a material: the stored one, or for a stored 0 the usual grade
// (the second of concrete and main steel, the first of stirrup steel).
int16_t SlabGradeOrDefault(SlabMaterial material, int16_t stored, int calculationCode);

// The flange width of a rib, Bf = w + b (cm).
double FlangeWidth(double blockWidth, double ribWidth);

} // namespace structure
