#pragma once
// Design settings of foundations: the program-wide record 1 of GENERAL/FOOTSSET.DAT and the copy that closes
// every footing group record of the project's FootsGRP.Dat, one layout for both.
//
// Per-kind arrays are 0-based here: element k-1 is footing kind k (1 isolated, 2 combined, 3 on piles, 4 strip,
// 5 strap). PileCapData[k-1][j-1] is stored kind fastest; only kind 3 is used:
//   j = 1 pile type (1 with cap, 2 without), 2 cap margin over the pile diameter, 3 cap depth, 4 number of cap
//   bars, 5 cap bar diameter, 6 minimum pile diameter, 7 lower steel cover, 8 pile stirrup type (1 tied,
//   2 spiral), 9 and 10 unused (written 0).
#include "platform/Record.h"
#include "structure/SettingsFiles.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace structure {

constexpr int FootingSettingsRecordLength = 407;
constexpr const char* FootingSettingsFileName = "FOOTSSET.DAT";
// The footing group record and the fields of it that the settings touch.
constexpr int FootingGroupRecordLength = 2502;
constexpr std::size_t FootingGroupSettingsOffset = 2095;
constexpr std::size_t FootingGroupTypeOffset = 5;
constexpr std::size_t FootingGroupDepthOffset = 91;
constexpr std::size_t FootingGroupMinDepthOffset = 95;
constexpr std::size_t FootingGroupMinPileDiameterOffset = 107;
constexpr float DefaultSoilBearingCapacity = 2.5f;   // kg/cm2, when the project gives none

enum FootingKind { FootingIsolated = 1, FootingCombined = 2, FootingOnPiles = 3, FootingStrip = 4, FootingStrap = 5 };

struct FootingSettingsRecord {
    std::string SettingsFlag = " ";   // "1" saved; "0" not set; anything else counts as set
    float SteelCover = 0;
    std::array<float, 2> AnchorLength{};   // column bars in the footing, footing bars
    float UpperDevLength = 0;
    float FoundationDepth = 0;
    float MaxConcStress = 0;
    float MinBarsDistance = 0;
    float LoadFactor = 0;
    float BearingCapacity = 0;
    float SurfaceFriction = 0;
    int16_t ConcreteFc = 0;
    std::array<int16_t, 2> SteelFy{};   // main bars, stirrups
    std::array<int16_t, 5> MinBarsQnt{};
    std::array<float, 5> MinBarsDiam{};
    std::array<float, 5> MinDepth{};
    std::array<float, 5> MinPercArea{};
    std::array<int16_t, 5> BarShape{};   // 1 open, 2 closed, 3 mixed (0 read as 1)
    std::array<float, 5> StirrupDiam{};
    std::array<float, 5> DoubleStirrupWidth{};
    std::array<float, 5> StirrupMinSpacing{};
    std::array<float, 5> StirrupMaxSpacing{};
    std::array<std::array<float, 10>, 5> PileCapData{};

    static FootingSettingsRecord decode(const platform::Record& rec, std::size_t base = 0);
    void encode(platform::Record& rec, std::size_t base = 0) const;
    platform::Record toRecord() const;   // a 407-byte record
    bool isUnset() const { return SettingsFlag == "0"; }
    float pileCap(int j) const { return PileCapData[2][static_cast<std::size_t>(j - 1)]; }
    void setPileCap(int j, float v) { PileCapData[2][static_cast<std::size_t>(j - 1)] = v; }

    template <class Self, class V> static void visit(Self& r, V& v);
};

// The bearing capacity the defaults take: the project's, or 2.5 kg/cm2 when that is not above 0.
float DefaultBearingCapacity(float projectBearingCapacity);
// Factory settings of a calculation code, with the bearing capacity of the project (2.5 when 0). Fields the
// settings form never edits are 0; the flag is "1".
FootingSettingsRecord FootingFactoryDefaults(int calculationCode, float projectBearingCapacity);
// The values the settings form edits put over an existing record; the other fields keep their values.
void ApplyFootingFactoryDefaults(FootingSettingsRecord& s, int calculationCode, float projectBearingCapacity);

// Values read for fields left at 0.
int UsedBarShape(const FootingSettingsRecord& s, int kind);   // 1
int UsedPileType(const FootingSettingsRecord& s);              // 1
int UsedPileStirrupType(const FootingSettingsRecord& s);       // 1
float UsedNeckLength(const FootingSettingsRecord& s);          // FoundationDepth, 200 cm when 0

std::string FootingSettingsPath(const std::string& generalFolder);
bool ReadProgramFootingSettings(const std::string& generalFolder, FootingSettingsRecord& out);
void WriteProgramFootingSettings(const std::string& generalFolder, const FootingSettingsRecord& s);
SettingsFileResult EnsureFootingSettingsFile(const std::string& generalFolder, int calculationCode,
                                             float projectBearingCapacity = 0.0f);
// Fills a new footing group from the program-wide record: every field but the flag and UpperDevLength into the
// copy, the group's depth of foundation, and by its type the minimum pile diameter (type 3) or the minimum
// depth of that kind. False, and the group unchanged, when the file holds no record.
bool CopyFootSettingsToGroup(const std::string& generalFolder, platform::Record& groupRecord);

template <class Self, class V> void FootingSettingsRecord::visit(Self& r, V& v)
{
    v.text(0, 1, r.SettingsFlag);
    v(1, r.SteelCover);
    v(5, r.AnchorLength);
    v(13, r.UpperDevLength);
    v(17, r.FoundationDepth);
    v(21, r.MaxConcStress);
    v(25, r.MinBarsDistance);
    v(29, r.LoadFactor);
    v(33, r.BearingCapacity);
    v(37, r.SurfaceFriction);
    v(41, r.ConcreteFc);
    v(43, r.SteelFy);
    v(47, r.MinBarsQnt);
    v(57, r.MinBarsDiam);
    v(77, r.MinDepth);
    v(97, r.MinPercArea);
    v(117, r.BarShape);
    v(127, r.StirrupDiam);
    v(147, r.DoubleStirrupWidth);
    v(167, r.StirrupMinSpacing);
    v(187, r.StirrupMaxSpacing);
    v(207, r.PileCapData);
}

} // namespace structure
