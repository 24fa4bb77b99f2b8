#pragma once
// One column group of a slab (COLSGRP.<n>) or of the column necks (FCOLSGRP.DAT): 2857 bytes, little-endian,
// no padding, closed by the group's own copy of the column design settings. Texts are kept as stored
// (blank-padded single-byte text). Every byte belongs to a field, and encode() writes each field at its offset
// onto the record it is given, so a read-modify-write keeps whatever it does not change.
//
// Arrays are 0-based here: MemberRecords[k-1] is member k. Two-index arrays [n, 2] are held as
// std::array<std::array<float, 2>, n> (P[i][0] is x, P[i][1] is y of point i+1) and stored first index fastest
// (all x, then all y), as on disk. Loads in t and t.m; Pd in kg, Md in kg.cm.
#include "platform/Record.h"
#include "structure/ColumnSettings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace columns {

constexpr int ColumnGroupRecordLength = 2857;
constexpr int MaxGroupMembers = 50;
constexpr std::size_t MemberNamesWidth = 300;

using Points5 = std::array<std::array<float, 2>, 5>;
using Points20 = std::array<std::array<float, 2>, 20>;
using Points50 = std::array<std::array<float, 2>, 50>;

struct ColumnGroupRecord {
    std::string Flag = " ";                         // 0: "1" live, "0" deleted
    std::string GroupName;                          // 1, 20
    std::string SectionTitle;                       // 21, 30
    int16_t ColumnCount = 0;                        // 51
    int16_t Designed = 0;                           // 53: -1 designed
    float Length = 0;                               // 55 (cm)
    std::array<int16_t, 50> MemberRecords{};        // 59
    std::string MemberNames;                        // 159, 300
    int16_t Located = 0;                            // 459
    int16_t SheetNo = 0;                            // 461
    std::string SheetName;                          // 463, 20
    int16_t Shape = 0;                              // 483: 1..7, 0 read as 1
    float DimA = 0, DimB = 0, DimC = 0, DimD = 0, DimE = 0; // 485..501 (cm)
    float Spare1 = 0;                               // 505
    float Spare2 = 0;                               // 509
    float Pu = 0;                                   // 513 (t)
    float MuxMax = 0;                               // 517 (t.m)
    float MuxMin = 0;                               // 521 (t.m)
    float Pd = 0;                                   // 525 (kg)
    float Md = 0;                                   // 529 (kg.cm)
    int16_t CurvatureOption = 0;                    // 533: 1 or 2, 0 read as 1
    int16_t LateralLoad = 0;                        // 535
    int16_t DiagramCount = 0;                       // 537: at most 20
    std::array<float, 20> DiagramPn{};              // 539
    std::array<float, 20> DiagramMn{};              // 619
    std::array<float, 20> DiagramE{};               // 699
    std::array<float, 20> DiagramPhi{};             // 779
    float RequiredArea = 0;                         // 859 (cm2)
    float RequiredSteelArea = 0;                    // 863
    float Spare3 = 0;                               // 867
    float SteelArea = 0;                            // 871
    int16_t MainBarNo = 0;                          // 875
    float MainBarCount = 0;                         // 877
    int16_t MainSteelType = 0;                      // 881
    float MainBarDiameter = 0;                      // 883 (mm)
    float MainBarLength = 0;                        // 887 (cm)
    int16_t MainShapeCount = 0;                     // 891
    Points5 MainShapePoints{};                      // 893
    std::array<int16_t, 5> MainShapeCodes{};        // 933
    Points5 MainShapeValues{};                      // 943
    int16_t StirrupKinds = 0;                       // 983
    int16_t StirrupSteelType = 0;                   // 985
    std::array<int16_t, 3> StirrupBarNo{};          // 987
    std::array<float, 3> StirrupCount{};            // 993
    std::array<float, 3> StirrupDiameter{};         // 1005 (mm)
    std::array<float, 3> StirrupLength{};           // 1017 (cm)
    std::array<float, 3> StirrupSpacing{};          // 1029 (cm)
    int16_t Stirrup1ShapeCount = 0;                 // 1041
    Points50 Stirrup1ShapePoints{};                 // 1043
    std::array<int16_t, 50> Stirrup1ShapeCodes{};   // 1443
    Points20 Stirrup1ShapeValues{};                 // 1543
    int16_t Stirrup2ShapeCount = 0;                 // 1703
    Points20 Stirrup2ShapePoints{};                 // 1705
    std::array<int16_t, 20> Stirrup2ShapeCodes{};   // 1865
    Points20 Stirrup2ShapeValues{};                 // 1905
    int16_t Stirrup3ShapeCount = 0;                 // 2065
    Points20 Stirrup3ShapePoints{};                 // 2067
    std::array<int16_t, 20> Stirrup3ShapeCodes{};   // 2227
    Points20 Stirrup3ShapeValues{};                 // 2267
    std::array<float, 6> Spare4{};                  // 2427
    structure::ColumnSettingsRecord GroupSettings;  // 2451, 406 bytes

    bool isLive() const { return !Flag.empty() && Flag[0] == '1'; }
    int shape() const { return Shape == 0 ? 1 : Shape; }           // 0 read as 1
    int curvatureOption() const { return CurvatureOption == 0 ? 1 : CurvatureOption; }
    float dim(int k) const;                                       // 1..5: a..e
    void setDim(int k, float v);

    static ColumnGroupRecord decode(const platform::Record& rec);
    // Writes every field onto rec (resized to 2857 bytes when shorter).
    void encode(platform::Record& rec) const;
    platform::Record toRecord() const;

    template <class Self, class V> static void visit(Self& r, V& v)
    {
        v.text(0, 1, r.Flag);
        v.text(1, 20, r.GroupName);
        v.text(21, 30, r.SectionTitle);
        v(51, r.ColumnCount);
        v(53, r.Designed);
        v(55, r.Length);
        v(59, r.MemberRecords);
        v.text(159, MemberNamesWidth, r.MemberNames);
        v(459, r.Located);
        v(461, r.SheetNo);
        v.text(463, 20, r.SheetName);
        v(483, r.Shape);
        v(485, r.DimA);
        v(489, r.DimB);
        v(493, r.DimC);
        v(497, r.DimD);
        v(501, r.DimE);
        v(505, r.Spare1);
        v(509, r.Spare2);
        v(513, r.Pu);
        v(517, r.MuxMax);
        v(521, r.MuxMin);
        v(525, r.Pd);
        v(529, r.Md);
        v(533, r.CurvatureOption);
        v(535, r.LateralLoad);
        v(537, r.DiagramCount);
        v(539, r.DiagramPn);
        v(619, r.DiagramMn);
        v(699, r.DiagramE);
        v(779, r.DiagramPhi);
        v(859, r.RequiredArea);
        v(863, r.RequiredSteelArea);
        v(867, r.Spare3);
        v(871, r.SteelArea);
        v(875, r.MainBarNo);
        v(877, r.MainBarCount);
        v(881, r.MainSteelType);
        v(883, r.MainBarDiameter);
        v(887, r.MainBarLength);
        v(891, r.MainShapeCount);
        v(893, r.MainShapePoints);
        v(933, r.MainShapeCodes);
        v(943, r.MainShapeValues);
        v(983, r.StirrupKinds);
        v(985, r.StirrupSteelType);
        v(987, r.StirrupBarNo);
        v(993, r.StirrupCount);
        v(1005, r.StirrupDiameter);
        v(1017, r.StirrupLength);
        v(1029, r.StirrupSpacing);
        v(1041, r.Stirrup1ShapeCount);
        v(1043, r.Stirrup1ShapePoints);
        v(1443, r.Stirrup1ShapeCodes);
        v(1543, r.Stirrup1ShapeValues);
        v(1703, r.Stirrup2ShapeCount);
        v(1705, r.Stirrup2ShapePoints);
        v(1865, r.Stirrup2ShapeCodes);
        v(1905, r.Stirrup2ShapeValues);
        v(2065, r.Stirrup3ShapeCount);
        v(2067, r.Stirrup3ShapePoints);
        v(2227, r.Stirrup3ShapeCodes);
        v(2267, r.Stirrup3ShapeValues);
        v(2427, r.Spare4);
    }
};

// Empties the group's data: every field but Flag, GroupName and GroupSettings; ColumnCount, Shape and
// CurvatureOption become 1.
void ResetGroupRecord(ColumnGroupRecord& g);

// Fills GroupSettings from record 1 of COLSSET.DAT in the settings folder, all but its first character. False,
// and the copy unchanged, when the file holds no record.
bool CopyColumnSettingsToGroup(const std::string& generalFolder, ColumnGroupRecord& g);

// The one program-wide column-group record that the group readers and writers fill and store.
inline ColumnGroupRecord CurrentColumnGroup;

} // namespace columns
