#pragma once
// One footing group of the project's FootsGRP.Dat: 2502 bytes, little-endian, no padding, closed by the group's
// own copy of the foundation design settings. Every byte belongs to a field and encode() writes each field at
// its offset onto the record it is given, so a read-change-write keeps every byte it does not change.
//
// Arrays are 0-based here: element k-1 is column k or bar set k. Two-index sketch arrays [n, 2] are held as
// std::array<std::array<float, 2>, n> (P[i][0] is x, P[i][1] is y of point i+1) and stored first index fastest.
// The sketches of bar set 3 lie before those of set 2 in the file.
//
// Other parts of the suite name some fields differently:
//   UsedFlag = LiveFlag, NeckGroupNos = ColumnGroupRecNo, GroupName = FootingGroupName, DesignedFlag = Designed,
//   FootingDF/H/A/B/d = DimDF/DimH/DimA/DimB/DimD (Footingd also BlindingProjection), Cx1..Cy2 = DimCx..DimCy2,
//   Pu = LoadPu, MuxPu2 = LoadMux, Muy = LoadMuy, MomentX/Y/YBetween = DesignMuX/MuY/MuYBetween,
//   SoilStresses = SoilStress, AsRequired = BarAsCalc, BarCounts = BarQuantity, BarDiameters = BarDiameter,
//   BarLengths = BarLength, BarSpacings = BarSpacing, BarSteelKind = BarSteelType, BarMarkNos = BarIndex,
//   Tie* = SecondaryBar* (TieSteelKind = SecondarySteelType, TieMarkNo = SecondaryBarIndex).
#include "platform/Record.h"
#include "structure/FootingSettings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace foundations {

constexpr int FootingGroupLength = 2502;
constexpr std::size_t FootingSettingsOffset = 2095;

using Points20 = std::array<std::array<float, 2>, 20>;
using Points50 = std::array<std::array<float, 2>, 50>;

enum FootingType { IsolatedFooting = 1, CombinedFooting = 2, PileFooting = 3 };

struct FootingGroupRecord {
    std::string UsedFlag = " ";                     // 0: "1" live, "0" deleted
    std::array<int16_t, 2> NeckGroupNos{};          // 1: FCOLSGRP.DAT record of column 1, 2; 0 = own data
    int16_t FootingType = 0;                        // 5: 1 isolated, 2 combined, 3 pile
    std::string GroupName;                          // 7, 20
    int16_t Repetitions = 0;                        // 27
    std::string SectionLabel;                       // 29, 30
    int16_t DesignedFlag = 0;                       // 59: -1 designed
    std::array<int16_t, 2> Spare61{};               // 61
    int16_t Spare65 = 0;                            // 65
    int16_t LocatedFlag = 0;                        // 67
    std::string SheetName;                          // 69, 20
    int16_t SheetNo = 0;                            // 89
    float FootingDF = 0;                            // 91 (cm)
    float FootingH = 0;                             // 95; pile: cap depth
    float FootingA = 0;                             // 99; pile: length L
    float FootingB = 0;                             // 103; pile: cap width
    float Footingd = 0;                             // 107; pile: diameter
    float Cx1 = 0, Cy1 = 0, Cx2 = 0, Cy2 = 0;       // 111, 115, 119, 123
    int16_t LoadType = 0;                           // 127: 1 centred, other eccentric
    std::array<int16_t, 2> ColumnShapes{};          // 129
    std::array<float, 2> ColumnDimA{};              // 133
    std::array<float, 2> ColumnDimB{};              // 141
    std::array<float, 2> ColumnDimC{};              // 149
    std::array<float, 2> ColumnDimD{};              // 157
    std::array<float, 2> ColumnDimE{};              // 165
    std::array<float, 2> Spare173{};                // 173
    std::array<float, 2> Spare181{};                // 181
    float Pu = 0;                                   // 189 (t)
    float MomentX = 0;                              // 193 (t.m)
    float MomentY = 0;                              // 197
    float MomentYBetween = 0;                       // 201
    float MuxPu2 = 0;                               // 205: isolated Mux (t.m), combined Pu of column 2 (t)
    float Muy = 0;                                  // 209
    std::array<float, 4> SoilStresses{};            // 213
    std::array<float, 3> AsRequired{};              // 229
    std::array<float, 3> AsProvided{};              // 241
    std::array<int16_t, 3> BarCounts{};             // 253
    std::array<float, 3> BarDiameters{};            // 259
    std::array<float, 3> BarLengths{};              // 271
    std::array<float, 3> BarSpacings{};             // 283
    int16_t BarSteelKind = 0;                       // 295
    std::array<int16_t, 3> BarMarkNos{};            // 297
    std::array<int16_t, 3> BarShapePointCounts{};   // 303
    Points20 Bar1ShapePoints{};                     // 309
    std::array<int16_t, 20> Bar1ShapeCodes{};       // 469
    Points20 Bar3ShapePoints{};                     // 509
    std::array<int16_t, 20> Bar3ShapeCodes{};       // 669
    Points20 Bar2ShapePoints{};                     // 709
    std::array<int16_t, 20> Bar2ShapeCodes{};       // 869
    Points20 Bar1ShapeLabels{};                     // 909
    Points20 Bar3ShapeLabels{};                     // 1069
    Points20 Bar2ShapeLabels{};                     // 1229
    int16_t TieSteelKind = 0;                       // 1389
    int16_t TieMarkNo = 0;                          // 1391
    float TieCount = 0;                             // 1393
    float TieDiameter = 0;                          // 1397
    float TieLength = 0;                            // 1401
    float TieSpacing = 0;                           // 1405
    int16_t TieShapePointCount = 0;                 // 1409
    Points50 TieShapePoints{};                      // 1411
    std::array<int16_t, 50> TieShapeCodes{};        // 1811
    Points20 TieShapeLabels{};                      // 1911
    std::array<float, 6> Spare2071{};               // 2071
    structure::FootingSettingsRecord Settings;      // 2095, 407 bytes

    bool isLive() const { return !UsedFlag.empty() && UsedFlag[0] == '1'; }
    int type() const { return FootingType == 0 ? 1 : FootingType; }   // as the window shows it
    std::string name() const;                                          // GroupName trimmed

    static FootingGroupRecord decode(const platform::Record& rec);
    // Writes every field onto rec (resized to 2502 bytes when shorter).
    void encode(platform::Record& rec) const;
    // Writes only a drawn tie's shape onto rec (resized likewise): TieLength, TieShapePointCount, the first
    // `points` points and codes (at most 50) and the first min(points, 20) label pairs; every other byte stays.
    void encodeTieShape(platform::Record& rec, std::size_t points) const;
    platform::Record toRecord() const;

    template <class Self, class V> static void visit(Self& r, V& v)
    {
        v.text(0, 1, r.UsedFlag);
        v(1, r.NeckGroupNos);
        v(5, r.FootingType);
        v.text(7, 20, r.GroupName);
        v(27, r.Repetitions);
        v.text(29, 30, r.SectionLabel);
        v(59, r.DesignedFlag);
        v(61, r.Spare61);
        v(65, r.Spare65);
        v(67, r.LocatedFlag);
        v.text(69, 20, r.SheetName);
        v(89, r.SheetNo);
        v(91, r.FootingDF);
        v(95, r.FootingH);
        v(99, r.FootingA);
        v(103, r.FootingB);
        v(107, r.Footingd);
        v(111, r.Cx1);
        v(115, r.Cy1);
        v(119, r.Cx2);
        v(123, r.Cy2);
        v(127, r.LoadType);
        v(129, r.ColumnShapes);
        v(133, r.ColumnDimA);
        v(141, r.ColumnDimB);
        v(149, r.ColumnDimC);
        v(157, r.ColumnDimD);
        v(165, r.ColumnDimE);
        v(173, r.Spare173);
        v(181, r.Spare181);
        v(189, r.Pu);
        v(193, r.MomentX);
        v(197, r.MomentY);
        v(201, r.MomentYBetween);
        v(205, r.MuxPu2);
        v(209, r.Muy);
        v(213, r.SoilStresses);
        v(229, r.AsRequired);
        v(241, r.AsProvided);
        v(253, r.BarCounts);
        v(259, r.BarDiameters);
        v(271, r.BarLengths);
        v(283, r.BarSpacings);
        v(295, r.BarSteelKind);
        v(297, r.BarMarkNos);
        v(303, r.BarShapePointCounts);
        v(309, r.Bar1ShapePoints);
        v(469, r.Bar1ShapeCodes);
        v(509, r.Bar3ShapePoints);
        v(669, r.Bar3ShapeCodes);
        v(709, r.Bar2ShapePoints);
        v(869, r.Bar2ShapeCodes);
        v(909, r.Bar1ShapeLabels);
        v(1069, r.Bar3ShapeLabels);
        v(1229, r.Bar2ShapeLabels);
        v(1389, r.TieSteelKind);
        v(1391, r.TieMarkNo);
        v(1393, r.TieCount);
        v(1397, r.TieDiameter);
        v(1401, r.TieLength);
        v(1405, r.TieSpacing);
        v(1409, r.TieShapePointCount);
        v(1411, r.TieShapePoints);
        v(1811, r.TieShapeCodes);
        v(1911, r.TieShapeLabels);
        v(2071, r.Spare2071);
    }
};

// The clear step of a new group: every field but UsedFlag, GroupName, Repetitions, FootingType, SoilStresses and
// Settings to 0 (texts to blanks); LoadType 1, BarSteelKind 1, TieSteelKind 2.
void ClearFootingGroup(FootingGroupRecord& g);

// The layers of bar set k (1..3): a combined footing with straight bars (bar shape 1 of its own settings) lays its
// bars along and across (sets 1 and 2) at the bottom and again at the top, and stores the count of both layers;
// every other set is one layer.
int FootingBarLayers(const FootingGroupRecord& g, int set);
// The bars of one layer of set k: the stored count over the layers (halves to even).
int FootingBarsPerLayer(const FootingGroupRecord& g, int set);
// The layers bar set k was designed in, read from what the design stored rather than from the shape the settings
// hold now (they may have changed since): a combined footing's design spreads the bars of one layer over the
// width less both covers (A for set 1, B for set 2) and stores that spacing rounded down to a whole cm, so the
// count whose layer gives back the stored spacing, the whole count (one layer) or its half (two), tells. When
// neither or both do (no spacing, a typed one), it is FootingBarLayers.
int DesignedBarLayers(const FootingGroupRecord& g, int set);
// The count of set k as the results, the sheets and the report show it: "2 x 15" for two layers of 15 (with the
// given text between the two numbers), else the count itself.
std::string FootingBarCountText(const FootingGroupRecord& g, int set, const std::string& times = " x ");

// The one program-wide footing-group buffer.
inline FootingGroupRecord CurrentFootingGroup;

} // namespace foundations
