#pragma once
// Design settings of beams, ribs and solid slabs: the program-wide record 1 of GENERAL/BMSETING.DAT and the
// copy that every beam record carries (at BeamRecordSettingsOffset), one layout for both.
//
// Indexing (all arrays 0-based here):
//   section type t = 1..7  -> element t-1 of the per-type arrays (types 1..4 beams, 5 and 6 ribs, 7 solid);
//   structure kind g = 1..3 -> element g-1 (1 beam, 2 rib, 3 solid);
//   Cover[g-1][s-1]: side s = 1 left, 2 right, 3 top, 4 bottom;
//   MinThicknessRatio[g-1][c-1]: case c = 1 cantilever, 2 simply supported, 3 one end continuous,
//   4 both ends continuous.
// The three on/off switches are stored three ways: CutNegativeBars and ContinuousSteel 1/0, ReduceMoment and
// ReduceShear -1/0, CheckMinThickness 1.0/0.0.
#include "platform/Record.h"
#include "structure/SettingsFiles.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace structure {

constexpr int BeamSettingsRecordLength = 692;
constexpr const char* BeamSettingsFileName = "BMSETING.DAT";
// Where the copy sits inside a beam record of BEAMS.<n> (16699 bytes).
constexpr std::size_t BeamRecordSettingsOffset = 15983;

enum BeamCover { CoverLeft = 1, CoverRight = 2, CoverTop = 3, CoverBottom = 4 };
enum SupportCase { CaseCantilever = 1, CaseSimplySupported = 2, CaseOneEndContinuous = 3, CaseBothEndsContinuous = 4 };

struct BeamSettingsRecord {
    std::array<int16_t, 7> MinTopBarCount{};
    std::array<float, 7> MinTopBarDiameter{};
    std::array<int16_t, 7> MinBottomBarCount{};
    std::array<float, 7> MinBottomBarDiameter{};
    std::array<int16_t, 7> MinCantileverBarCount{};
    std::array<float, 7> MinCantileverBarDiameter{};
    std::array<float, 7> MinBarGap{};
    std::array<float, 7> NegativeSteelPercent{};
    std::array<int16_t, 7> CutNegativeBars{};
    std::array<float, 7> MinNegativeLength{};
    std::array<float, 7> MinNegativeFillDiameter{};
    std::array<float, 7> EndBendLeft{};
    std::array<float, 7> EndBendRight{};
    std::array<float, 7> MinFillDiameter{};
    std::array<float, 7> MaxFillDiameter{};
    std::array<float, 7> StirrupBarDiameter{};
    std::array<float, 7> MaxStirrupSpacing{};
    std::array<float, 7> MinStirrupSpacing{};
    std::array<float, 7> DoubleStirrupWidth{};
    std::array<float, 3> BendAngleHeight{};
    std::array<std::array<float, 4>, 3> Cover{};
    std::array<int16_t, 3> ContinuousSteel{};
    std::array<float, 2> DeadLoadFactor{};   // combination 1 (minimum), 2 (maximum)
    std::array<float, 2> LiveLoadFactor{};
    std::array<int16_t, 3> DeflectionLimit{}; // span / n: beams, ribs, cantilevers (and solid)
    float MaxSteelRatioFactor = 0;
    float MinSteelRatioFactor = 0;
    float EndSupportMomentFactor = 0;
    float MinShearStress = 0;
    float MomentPhi = 0;
    float ShearPhi = 0;
    float MinDevelopmentLength = 0;
    int16_t ReduceMoment = 0;
    int16_t ReduceShear = 0;
    float CantileverSimpleLoadFactor = 0;
    float ShearControlDepth = 0;
    float MaxStructureLength = 0;
    std::array<float, 6> BarCutOffDivisor{};
    std::array<float, 3> CheckMinThickness{};
    std::array<std::array<float, 4>, 3> MinThicknessRatio{};

    // Reads or writes the 692 bytes that start at `base` of a record (0 for BMSETING.DAT, the settings offset
    // inside a beam record). The record must be long enough.
    static BeamSettingsRecord decode(const platform::Record& rec, std::size_t base = 0);
    void encode(platform::Record& rec, std::size_t base = 0) const;
    platform::Record toRecord() const;   // a 692-byte record

    float cover(int kind, int side) const { return Cover[kind - 1][side - 1]; }
    float minThicknessRatio(int kind, int supportCase) const { return MinThicknessRatio[kind - 1][supportCase - 1]; }
    bool isBlank() const;   // every field zero: a copy that was never filled

    template <class Self, class V> static void visit(Self& r, V& v);
    bool operator==(const BeamSettingsRecord&) const = default;
};

// The factory settings of a calculation code (1 or 2; any other value is taken as 1).
BeamSettingsRecord BeamFactoryDefaults(int calculationCode);

// Values the calculations use for fields left at 0 (or not above 0).
float UsedCantileverSimpleLoadFactor(const BeamSettingsRecord& s);   // 1.0
float UsedMinSteelRatioFactor(const BeamSettingsRecord& s, int calculationCode); // 14.06 (code 1) / 0.15 (code 2)
float UsedMaxSteelRatioFactor(const BeamSettingsRecord& s);         // 0.5
float UsedMomentPhi(const BeamSettingsRecord& s);                   // 0.9
float UsedShearPhi(const BeamSettingsRecord& s);                    // 0.85
float UsedMinShearStress(const BeamSettingsRecord& s);              // 3.5
float UsedMaxStructureLength(const BeamSettingsRecord& s);          // 2500

// The minimum steel ratio of the flexural design (a plain fraction): code 1 factor / fy (fy in kg/cm2),
// code 2 factor / 100.
double MinimumSteelRatio(const BeamSettingsRecord& s, int calculationCode, double fy);
// The least depth (cm) that the minimum-depth check asks of a span: span / ratio of the kind and support case;
// 0 when the ratio is not above 0 (no requirement can be derived).
double MinimumDepth(const BeamSettingsRecord& s, int kind, int supportCase, double spanLength);

// Program-wide file, in the given settings folder (normally GeneralPath()).
std::string BeamSettingsPath(const std::string& generalFolder);
// Record 1; false when the file is missing or holds no whole record.
bool ReadProgramBeamSettings(const std::string& generalFolder, BeamSettingsRecord& out);
void WriteProgramBeamSettings(const std::string& generalFolder, const BeamSettingsRecord& s);
// Writes the factory settings of the code when the file has no usable record.
SettingsFileResult EnsureBeamSettingsFile(const std::string& generalFolder, int calculationCode);
// The covers of beams and ribs as a table [side-1][kind-1] (kinds 1 and 2), 2.5 cm each when the file has no
// record.
std::array<std::array<float, 2>, 4> ReadDefaultCovers(const std::string& generalFolder);
// What a new beam structure takes into its copy: record 1 of the program-wide file, or, when there is none,
// the factory settings of the code, so that no beam starts with a blank copy.
BeamSettingsRecord SettingsForNewBeam(const std::string& generalFolder, int calculationCode);

template <class Self, class V> void BeamSettingsRecord::visit(Self& r, V& v)
{
    v(0, r.MinTopBarCount);
    v(14, r.MinTopBarDiameter);
    v(42, r.MinBottomBarCount);
    v(56, r.MinBottomBarDiameter);
    v(84, r.MinCantileverBarCount);
    v(98, r.MinCantileverBarDiameter);
    v(126, r.MinBarGap);
    v(154, r.NegativeSteelPercent);
    v(182, r.CutNegativeBars);
    v(196, r.MinNegativeLength);
    v(224, r.MinNegativeFillDiameter);
    v(252, r.EndBendLeft);
    v(280, r.EndBendRight);
    v(308, r.MinFillDiameter);
    v(336, r.MaxFillDiameter);
    v(364, r.StirrupBarDiameter);
    v(392, r.MaxStirrupSpacing);
    v(420, r.MinStirrupSpacing);
    v(448, r.DoubleStirrupWidth);
    v(476, r.BendAngleHeight);
    v(488, r.Cover);
    v(536, r.ContinuousSteel);
    v(542, r.DeadLoadFactor);
    v(550, r.LiveLoadFactor);
    v(558, r.DeflectionLimit);
    v(564, r.MaxSteelRatioFactor);
    v(568, r.MinSteelRatioFactor);
    v(572, r.EndSupportMomentFactor);
    v(576, r.MinShearStress);
    v(580, r.MomentPhi);
    v(584, r.ShearPhi);
    v(588, r.MinDevelopmentLength);
    v(592, r.ReduceMoment);
    v(594, r.ReduceShear);
    v(596, r.CantileverSimpleLoadFactor);
    v(600, r.ShearControlDepth);
    v(604, r.MaxStructureLength);
    v(608, r.BarCutOffDivisor);
    v(632, r.CheckMinThickness);
    v(644, r.MinThicknessRatio);
}

} // namespace structure
