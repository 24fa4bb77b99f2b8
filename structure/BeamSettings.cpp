/*
 * Supplies the design settings of beams, ribs and solid slabs: converts them to and from their
 * 692-byte record, builds a factory set for each calculation code, and reads and writes the
 * program-wide file. A new beam takes the stored record, or the factory set when that record is
 * absent or blank. The Used functions stand between stored settings and calculations and replace
 * unset values with working ones. Two further functions derive the minimum steel ratio and the
 * minimum depth of a span.
 */
#include "structure/BeamSettings.h"

#include "structure/SettingsFieldIo.h"

namespace structure {

BeamSettingsRecord BeamSettingsRecord::decode(const platform::Record& rec, std::size_t base)
{
    return settings_io::Decode<BeamSettingsRecord>(rec, base);
}

void BeamSettingsRecord::encode(platform::Record& rec, std::size_t base) const { settings_io::Encode(*this, rec, base); }

platform::Record BeamSettingsRecord::toRecord() const { return settings_io::WholeRecord(*this, BeamSettingsRecordLength); }

// Tests the encoded record as a whole instead of comparing the fields one by one.
bool BeamSettingsRecord::isBlank() const { return toRecord().isEmpty(); }

BeamSettingsRecord BeamFactoryDefaults(int calculationCode)
{
    const bool code2 = calculationCode == 2;
    BeamSettingsRecord s;
    // The lists of seven run by section type: four beam types, two rib types, then solid.
    s.MinTopBarCount = {4, 4, 4, 2, 0, 2, 5};
    s.MinTopBarDiameter = {12, 12, 12, 12, 12, 12, 10};
    s.MinBottomBarCount = {4, 2, 2, 2, 1, 2, 5};
    s.MinBottomBarDiameter = {12, 12, 12, 12, 12, 12, 10};
    s.MinCantileverBarCount = {4, 2, 2, 2, 2, 2, 5};
    s.MinCantileverBarDiameter = {12, 12, 12, 12, 12, 12, 10};
    s.MinBarGap = {5, 5, 5, 5, 3, 3, 3};
    s.NegativeSteelPercent.fill(30);
    s.CutNegativeBars.fill(0);
    s.MinNegativeLength.fill(300);
    s.MinNegativeFillDiameter.fill(12);
    s.EndBendLeft = {0, 0, 0, 0, 10, 10, 10};
    s.EndBendRight = s.EndBendLeft;
    s.MinFillDiameter.fill(12);
    s.MaxFillDiameter.fill(18);
    s.StirrupBarDiameter = {8, 8, 8, 8, 6, 6, 8};
    s.MaxStirrupSpacing = {20, 20, 20, 20, 25, 25, 20};
    s.MinStirrupSpacing.fill(8);
    s.DoubleStirrupWidth.fill(60);

    s.BendAngleHeight.fill(50);
    // The same covers go to all three kinds, in the order left, right, top, bottom.
    for (auto& kindCovers : s.Cover) kindCovers = {2.5f, 2.5f, 3.5f, 3.5f};
    s.ContinuousSteel.fill(1);
    s.CheckMinThickness.fill(1.0f);
    s.MinThicknessRatio[0] = {8, 16, 18.5f, 21};
    s.MinThicknessRatio[1] = {8, 16, 18.5f, 21};
    s.MinThicknessRatio[2] = {10, 20, 24, 28};

    // The two factor lists pair up by position: combination 1 is 0.9 dead with no live load,
    // combination 2 is 1.4 dead plus 1.7 live.
    s.DeadLoadFactor = {0.9f, 1.4f};
    s.LiveLoadFactor = {0.0f, 1.7f};
    s.DeflectionLimit = {360, 360, 360};
    s.MaxSteelRatioFactor = 0.5f;
    s.EndSupportMomentFactor = 0.05f;
    s.MinShearStress = 3.5f;
    s.MinDevelopmentLength = 30;
    s.ReduceMoment = 0;
    s.ReduceShear = 0;
    s.MaxStructureLength = 2500;
    s.BarCutOffDivisor = {4, 4, 4, 4, 4, 10};

    s.CantileverSimpleLoadFactor = 1.2f;
    s.ShearControlDepth = code2 ? 1.0f : 0.0f;
    s.MomentPhi = code2 ? 1.0f : 0.9f;
    s.ShearPhi = code2 ? 0.87f : 0.85f;
    // The unit depends on the code: a percentage for code 2, a number to be divided by fy
    // otherwise. Settings built for one code must not be used with the other: 14.01 read as a
    // percentage would mean a ratio of 0.1401.
    s.MinSteelRatioFactor = code2 ? 0.15f : 14.01f;
    return s;
}

namespace {
// Zero, negative and NaN values all fail the comparison and give the fallback.
float PositiveOr(float v, float fallback) { return v > 0 ? v : fallback; }
} // namespace

float UsedCantileverSimpleLoadFactor(const BeamSettingsRecord& s) { return PositiveOr(s.CantileverSimpleLoadFactor, 1.0f); }
float UsedMinSteelRatioFactor(const BeamSettingsRecord& s, int calculationCode)
{
    // Zero alone counts as unset here, whereas PositiveOr also replaces negative values.
    if (s.MinSteelRatioFactor != 0) return s.MinSteelRatioFactor;
    return calculationCode == 2 ? 0.15f : 14.06f;
}
float UsedMaxSteelRatioFactor(const BeamSettingsRecord& s) { return s.MaxSteelRatioFactor != 0 ? s.MaxSteelRatioFactor : 0.5f; }
float UsedMomentPhi(const BeamSettingsRecord& s) { return PositiveOr(s.MomentPhi, 0.9f); }
float UsedShearPhi(const BeamSettingsRecord& s) { return PositiveOr(s.ShearPhi, 0.85f); }
float UsedMinShearStress(const BeamSettingsRecord& s) { return PositiveOr(s.MinShearStress, 3.5f); }
float UsedMaxStructureLength(const BeamSettingsRecord& s) { return PositiveOr(s.MaxStructureLength, 2500.0f); }

double MinimumSteelRatio(const BeamSettingsRecord& s, int calculationCode, double fy)
{
    const double factor = UsedMinSteelRatioFactor(s, calculationCode);
    // For code 2 fy plays no part: 0.15 gives 0.0015. For code 1, 14.01 with fy 4000 gives about
    // 0.0035, and an fy not above 0 gives 0 instead of a division by zero.
    if (calculationCode == 2) return factor / 100.0;
    return fy > 0 ? factor / fy : 0.0;
}

double MinimumDepth(const BeamSettingsRecord& s, int kind, int supportCase, double spanLength)
{
    // The ratio lookup below indexes its arrays unchecked, so the numbers must be limited first.
    if (kind < 1 || kind > 3 || supportCase < 1 || supportCase > 4) return 0.0;
    const double ratio = s.minThicknessRatio(kind, supportCase);
    // A 500 cm beam span with one end continuous and the factory ratio 18.5 needs about 27 cm.
    return ratio > 0 ? spanLength / ratio : 0.0;
}

std::string BeamSettingsPath(const std::string& generalFolder) { return generalFolder + "/" + BeamSettingsFileName; }

bool ReadProgramBeamSettings(const std::string& generalFolder, BeamSettingsRecord& out)
{
    platform::Record rec;
    // On failure out keeps what the caller had in it.
    if (!settings_files::ReadFirstRecord(BeamSettingsPath(generalFolder), BeamSettingsRecordLength, rec)) return false;
    out = BeamSettingsRecord::decode(rec);
    return true;
}

void WriteProgramBeamSettings(const std::string& generalFolder, const BeamSettingsRecord& s)
{
    settings_files::WriteFirstRecord(BeamSettingsPath(generalFolder), BeamSettingsRecordLength, s.toRecord());
}

SettingsFileResult EnsureBeamSettingsFile(const std::string& generalFolder, int calculationCode)
{
    return settings_files::EnsureFirstRecord(BeamSettingsPath(generalFolder), BeamSettingsRecordLength,
                                             BeamFactoryDefaults(calculationCode).toRecord());
}

std::array<std::array<float, 2>, 4> ReadDefaultCovers(const std::string& generalFolder)
{
    std::array<std::array<float, 2>, 4> covers{};
    for (auto& side : covers) side = {2.5f, 2.5f};
    BeamSettingsRecord s;
    // The 2.5 cm table stands only when no record can be read; a stored record is taken as it is,
    // zeros included.
    if (!ReadProgramBeamSettings(generalFolder, s)) return covers;
    // Swaps the index order: the settings hold covers by kind then side, this table by side then
    // kind. With factory settings covers[2][0], the top of a beam, is 3.5.
    for (int side = 1; side <= 4; ++side)
        for (int kind = 1; kind <= 2; ++kind) covers[side - 1][kind - 1] = s.cover(kind, side);
    return covers;
}

BeamSettingsRecord SettingsForNewBeam(const std::string& generalFolder, int calculationCode)
{
    BeamSettingsRecord s;
    // A record that reads correctly but is blank is treated like a missing one.
    if (ReadProgramBeamSettings(generalFolder, s) && !s.isBlank()) return s;
    return BeamFactoryDefaults(calculationCode);
}

} // namespace structure
