#pragma once
// One beam structure (continuous beam or rib) of a slab's file BEAMS.<n>: 16699 bytes, little-endian, no padding.
// The same layout is used by the analysis's scratch file LdCases.dat (one record per load case).
//
// Arrays keep the index ranges they are declared with and are stored with the first index running fastest,
// exactly as on disk: SpanLoads(i, k, c) of span i, slot k, part c sits at 1463 + 4·((i−1) + 30·(k−1) + 120·(c−1)).
// Every byte of the record belongs to a field (spares included); encode() writes each field at its offset onto the
// record it is given, so a read-modify-write keeps every byte it does not change.
//
// What the analysis and design store in the result fields (their writers fix the meaning):
//   SpanMoments(i,1) position of the span's extreme moment from joint i (cm), (i,2) that moment (kg.cm, hogging
//     positive, sagging negative), (i,3) the hogging envelope at that station; SpanDeadMoments the dead-load case,
//     SpanLiveMoments the full-load case (both copied by a multi-case analysis).
//   MomentSignPoints(i,1..2) zero points of the (sagging) moment curve left/right of the extreme; MomentSignPoints2
//     the zero points of the hogging envelope.
//   SpanShears(i,1) larger end shear, (i,2) larger shear at the critical sections, (i,3) 1 left / 2 right.
//   SpanDeflections(i,1) zero point of the deflection; SpanDeflections3(i,1) position and (i,2) value of the peak.
//   SpanDesignValue(i) / JointDesignValue(j): design moment capacity (t.m).
//   SpanSteelRequired(i,1) bottom, (i,2) top; JointSteelRequired(j,1) tension As, (j,2) compression As' (cm²).
//   JointDesignData(k,1) steel ratio of support k, (k,2) of span k; JointDesignData2 the stress-block depths (cm).
//   SupportShears(j,1) shear just left, (j,2) just right of joint j (kg); CaseSupportShears the same pair of the
//     dead-load case.
//   JointMoments(j,1) left of the joint, (j,2) at it, (j,3) right of it (kg.cm, hogging positive);
//     JointDeadMoments the dead-load case, JointLiveMoments the full-load case.
#include "platform/Record.h"
#include "structure/BeamSettings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace structure {

constexpr int BeamRecordLength = 16699;
constexpr int MaxBeamJoints = 31;
constexpr int MaxBeamSpans = 30;

// A one-index array with the index range it is declared with.
template <class T, int Lo, int Hi> struct Table1 {
    static constexpr int Count = Hi - Lo + 1;
    std::array<T, Count> v{};
    static std::size_t index(int i)
    {
        if (i < Lo || i > Hi) throw std::out_of_range("array index out of range");
        return static_cast<std::size_t>(i - Lo);
    }
    T& operator()(int i) { return v[index(i)]; }
    const T& operator()(int i) const { return v[index(i)]; }
    bool operator==(const Table1&) const = default;
};

// A two-index array stored first index fastest.
template <class T, int Lo1, int Hi1, int Lo2, int Hi2> struct Table2 {
    static constexpr int Count1 = Hi1 - Lo1 + 1;
    static constexpr int Count2 = Hi2 - Lo2 + 1;
    static constexpr int Count = Count1 * Count2;
    std::array<T, Count> v{};
    static std::size_t index(int i, int j)
    {
        if (i < Lo1 || i > Hi1 || j < Lo2 || j > Hi2) throw std::out_of_range("array index out of range");
        return static_cast<std::size_t>((i - Lo1) + Count1 * (j - Lo2));
    }
    T& operator()(int i, int j) { return v[index(i, j)]; }
    const T& operator()(int i, int j) const { return v[index(i, j)]; }
    bool operator==(const Table2&) const = default;
};

template <class T, int Lo1, int Hi1, int Lo2, int Hi2, int Lo3, int Hi3> struct Table3 {
    static constexpr int Count1 = Hi1 - Lo1 + 1;
    static constexpr int Count2 = Hi2 - Lo2 + 1;
    static constexpr int Count3 = Hi3 - Lo3 + 1;
    static constexpr int Count = Count1 * Count2 * Count3;
    std::array<T, Count> v{};
    static std::size_t index(int i, int j, int k)
    {
        if (i < Lo1 || i > Hi1 || j < Lo2 || j > Hi2 || k < Lo3 || k > Hi3)
            throw std::out_of_range("array index out of range");
        return static_cast<std::size_t>((i - Lo1) + Count1 * ((j - Lo2) + Count2 * (k - Lo3)));
    }
    T& operator()(int i, int j, int k) { return v[index(i, j, k)]; }
    const T& operator()(int i, int j, int k) const { return v[index(i, j, k)]; }
    bool operator==(const Table3&) const = default;
};

// Parts of a span load value (last index of SpanLoads).
enum SpanLoadPart { LoadTotal = 1, LoadLive = 2, LoadDead = 3 };
// Load slots of a span (second index of SpanLoads, SpanLoadKinds, SpanLoadPositions).
enum SpanLoadSlot { SlotPoint1 = 1, SlotPoint2 = 2, SlotUniform = 3, SlotTriangle = 4 };
// Kinds held in a load slot.
enum SpanLoadKind { LoadNone = 0, LoadPoint = 1, LoadUniform = 2, LoadTriangle = 3 };
// Joint kinds and support fixity.
enum JointKindCode { JointFree = 1, JointSupport = 2, JointSpring = 3 };
enum SupportFixityCode { FixityFixed = 1, FixityHinged = 2 };

struct BeamRecord {
    static constexpr int Length = BeamRecordLength;

    std::string Flag = " ";                                  // 0, S1: "1" live
    std::string Name;                                        // 1, S20
    std::string Header;                                      // 21, S40
    int16_t Kind = 0;                                        // 61: 1 beam, 2 rib, 3 solid
    int16_t JointCount = 0;                                  // 63
    int16_t Spare1 = 0;                                      // 65
    int16_t ConcreteStrength = 0;                            // 67, kg/cm²
    float MinSteelRatio = 0;                                 // 69
    float MaxSteelRatio = 0;                                 // 73
    Table1<int16_t, 1, 30> SectionType;                      // 77
    Table2<float, 1, 30, 0, 4> SectionDims;                  // 137
    Table2<float, 1, 30, 0, 4> SpanLine;                     // 737: (i,1) left face x, (i,3) right face x
    Table1<float, 1, 30> SpanLength;                         // 1337
    int16_t LoadMode = 0;                                    // 1457
    int16_t CaseChosen = 0;                                  // 1459
    int16_t ChosenCase = 0;                                  // 1461: family 1 dead, 2 full, 3 pattern
    Table3<float, 1, 30, 1, 4, 1, 3> SpanLoads;              // 1463
    Table2<int16_t, 1, 30, 0, 4> SpanLoadKinds;              // 2903
    Table2<float, 1, 30, 0, 4> SpanLoadPositions;            // 3203
    Table2<float, 1, 30, 1, 2> MomentSignPoints;             // 3803
    Table2<float, 1, 30, 1, 2> MomentSignPoints2;            // 4043
    Table2<float, 1, 30, 1, 3> SpanMoments;                  // 4283
    Table2<float, 1, 30, 1, 3> SpanDeadMoments;              // 4643
    Table2<float, 1, 30, 1, 3> SpanLiveMoments;              // 5003
    Table2<float, 1, 30, 1, 3> SpanShears;                   // 5363
    Table1<float, 1, 30> ShearStress;                        // 5723
    Table1<float, 1, 30> ConcreteShearStress;                // 5843
    Table1<float, 1, 30> BentBarShearStress;                 // 5963
    Table1<float, 1, 30> MaxStirrupStress;                   // 6083
    Table1<int16_t, 1, 30> BentBarCount;                     // 6203
    Table1<float, 1, 30> BentBarDiameter;                    // 6263
    Table2<int16_t, 1, 30, 1, 2> StirrupLegs;                // 6383
    Table2<float, 1, 30, 1, 2> StirrupDiameter;              // 6503
    Table2<float, 1, 30, 1, 2> StirrupSpacing;               // 6743
    Table2<float, 1, 30, 1, 2> StirrupLength;                // 6983
    Table2<int16_t, 1, 30, 1, 2> StirrupGroups;              // 7223
    Table2<int16_t, 1, 30, 1, 2> StirrupCount;               // 7343
    Table1<int16_t, 1, 2> SteelStrength;                     // 7463: 1 main bars, 2 stirrups
    Table2<float, 1, 30, 1, 2> SpanDeflections;              // 7467
    Table2<float, 1, 30, 1, 3> SpanDeflections3;             // 7707
    Table2<float, 1, 30, 1, 3> SpanDeadDeflections;          // 8067
    Table2<float, 1, 30, 1, 3> SpanLiveDeflections;          // 8427
    float SustainedLoadPercent = 0;                          // 8787
    float DeflectionMonths = 0;                              // 8791
    Table1<float, 1, 30> SpanDesignValue;                    // 8795
    Table2<float, 1, 30, 0, 2> SpanSteelRequired;            // 8915
    Table2<float, 1, 30, 0, 2> SpanSteelProvided;            // 9275
    Table2<float, 1, 31, 1, 2> JointDesignData;              // 9635
    Table2<float, 1, 31, 1, 2> JointDesignData2;             // 9883
    Table1<float, 1, 30> Spare2;                             // 10131
    Table2<float, 1, 31, 0, 2> JointCoords;                  // 10251
    Table1<int16_t, 1, 31> JointKind;                        // 10623
    Table1<int16_t, 1, 31> JointLoadKind;                    // 10685
    Table1<float, 1, 31> JointLoad;                          // 10747
    Table2<float, 1, 31, 0, 2> SupportShears;                // 10871
    Table2<float, 1, 31, 0, 2> CaseSupportShears;            // 11243
    Table2<float, 1, 31, 0, 3> JointMoments;                 // 11615
    Table2<float, 1, 31, 0, 3> JointDeadMoments;             // 12111
    Table2<float, 1, 31, 0, 3> JointLiveMoments;             // 12607
    Table1<float, 1, 31> JointDesignValue;                   // 13103
    Table1<int16_t, 1, 31> SupportFixity;                    // 13227
    Table1<float, 1, 31> SupportWidth;                       // 13289
    Table1<std::string, 1, 31> JointName;                    // 13413, S10 each
    Table2<float, 1, 31, 0, 2> JointSteelRequired;           // 13723
    Table2<float, 1, 31, 0, 2> JointSteelProvided;           // 14095
    int16_t Analysed = 0;                                    // 14467: -1 analysed
    int16_t Spare3 = 0;                                      // 14469
    int16_t Repetitions = 0;                                 // 14471
    Table1<int16_t, 1, 31> RectShape;                        // 14473
    Table1<float, 1, 31> RectOffset;                         // 14535
    int16_t Located = 0;                                     // 14659
    std::string LocatedSheet;                                // 14661, S20
    Table1<int16_t, 1, 31> SectionSheetNo;                   // 14681
    Table1<std::string, 1, 31> SectionSheetName;             // 14743, S20 each
    Table1<std::string, 1, 31> SectionLabel;                 // 15363, S20 each
    BeamSettingsRecord Settings;                             // 15983, 692 bytes
    std::array<float, 6> DetailFrame{};                      // 16675

    bool isLive() const { return !Flag.empty() && Flag[0] == '1'; }
    int spanCount() const { return JointCount > 1 ? JointCount - 1 : 0; }

    // Empties every entry of one joint (1..31) or one span (1..30) so that the number can be given up or reused;
    // the index-0 columns, the joint count and the flags are not touched.
    void clearJoint(int j);
    void clearSpan(int s);

    static BeamRecord decode(const platform::Record& rec);
    // The load mode of record recordNo of an open beams file as decode reads it, reading its two bytes alone.
    static int16_t storedLoadMode(int fileNo, long recordNo);
    // Writes every field onto rec (resized to Length when shorter).
    void encode(platform::Record& rec) const;
    platform::Record toRecord() const;

    bool operator==(const BeamRecord&) const = default;
};

// Disk offsets of the fields the other subsystems address directly.
namespace beam_offsets {
constexpr std::size_t Name = 1;
constexpr std::size_t JointCount = 63;
constexpr std::size_t SpanLoads = 1463;
constexpr std::size_t SpanLoadKinds = 2903;
constexpr std::size_t JointName = 13413;
constexpr std::size_t Analysed = 14467;
constexpr std::size_t Settings = 15983;
constexpr std::size_t DetailFrame = 16675;
constexpr std::size_t StirrupCount = 7343;        // 30 spans by 2 sets of 16-bit bar numbers
constexpr std::size_t StirrupCountSize = 120;
} // namespace beam_offsets

// The beam structure being worked on, shared by the editor, the analysis, the design and the reports.
inline BeamRecord CurrentBeam;

} // namespace structure
