#include "structure/SlabData.h"

#include "structure/ColumnSettings.h"

namespace structure {

SlabRecord WithCrossRibDefaults(const SlabRecord& slab)
{
    SlabRecord s = slab;
    if (s.RibTotalLength != 0) return s;
    s.RibWidth = 20;
    s.TopBarCount = 2;
    s.TopBarDiameter = 12;
    s.BottomBarCount = 2;
    s.BottomBarDiameter = 12;
    s.MainBarLength = 600;
    s.RibStirrupDiameter = 8;
    s.RibStirrupSpacing = 30;
    return s;
}

SlabFieldRange SlabFloatFieldRange(float SlabRecord::*member)
{
    constexpr double Any = 99999;
    // Counts of bars and meshes are whole numbers of up to three digits.
    if (member == &SlabRecord::TopBarCount || member == &SlabRecord::BottomBarCount) return {0, 999, true};
    // A slab without a floor height or a thickness has no place in the building and no weight: refused, as the
    // load factor is.
    if (member == &SlabRecord::FloorHeight || member == &SlabRecord::Thickness) return {0.01, Any, false};
    return {0, Any, false};
}

std::array<int16_t, 3> SlabGrades(SlabMaterial material, int calculationCode)
{
    return material == SlabMaterial::Concrete ? ConcreteGradeChoices(calculationCode) : SteelGradeChoices(calculationCode);
}

int16_t SlabGradeOrDefault(SlabMaterial material, int16_t stored, int calculationCode)
{
    if (stored != 0) return stored;
    const std::array<int16_t, 3> grades = SlabGrades(material, calculationCode);
    return material == SlabMaterial::StirrupSteel ? grades[0] : grades[1];
}

double FlangeWidth(double blockWidth, double ribWidth) { return blockWidth + ribWidth; }

} // namespace structure
