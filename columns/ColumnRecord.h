#pragma once
// One column of a slab (COLUMNS.<n>) or one column neck of the foundation level (FCOLUMNS.DAT): 165 bytes,
// little-endian, no padding. Texts are kept as stored (blank-padded single-byte text). Every byte belongs to a
// field (the spares included), and encode() writes each field at its offset onto the record it is given, so a
// read-modify-write keeps whatever it does not change.
//
// Lengths in cm, forces in t, moments in t.m. Arrays are 0-based here: BeamLoads[k-1] is entry k.
#include "platform/Record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace columns {

constexpr int ColumnRecordLength = 165;
constexpr int MaxColumnBeams = 10;        // beam supports listed per column
constexpr std::size_t ColumnNameWidth = 10;

struct ColumnRecord {
    std::string Flag = " ";                  // 0, "1" live
    std::string ColumnName;                  // 1, 10 characters
    int16_t Spare1 = 0;                      // 11
    int16_t Shape = 0;                       // 13: section kind 1..7
    float Length = 0;                        // 15: column length (cm)
    std::array<float, 5> Spare2{};           // 19
    float DimA = 0;                          // 39
    float DimB = 0;                          // 43
    float DimC = 0;                          // 47
    float DimD = 0;                          // 51
    float DimE = 0;                          // 55
    std::array<float, 2> Spare3{};           // 59
    float BeamsLoad = 0;                     // 67: load from the beams of the column's own slab (t)
    float Moment = 0;                        // 71: design moment (t.m)
    std::array<float, 6> Spare4{};           // 75
    int16_t BeamCount = 0;                   // 99: 0..10
    std::array<float, 10> BeamLoads{};       // 101 (t)
    std::array<int16_t, 10> BeamNumbers{};   // 141: record numbers in BEAMS.<n>
    float Nd = 0;                            // 161: design axial load (t)

    bool isLive() const { return !Flag.empty() && Flag[0] == '1'; }
    // The name as the files compare it: trimmed, upper case.
    std::string key() const;
    // Dimension k (1..5: a..e); 0 for any other k.
    float dim(int k) const;
    void setDim(int k, float v);

    static ColumnRecord decode(const platform::Record& rec);
    // Writes every field onto rec (resized to 165 bytes when shorter).
    void encode(platform::Record& rec) const;
    platform::Record toRecord() const;   // onto an empty record

    template <class Self, class V> static void visit(Self& r, V& v)
    {
        v.text(0, 1, r.Flag);
        v.text(1, ColumnNameWidth, r.ColumnName);
        v(11, r.Spare1);
        v(13, r.Shape);
        v(15, r.Length);
        v(19, r.Spare2);
        v(39, r.DimA);
        v(43, r.DimB);
        v(47, r.DimC);
        v(51, r.DimD);
        v(55, r.DimE);
        v(59, r.Spare3);
        v(67, r.BeamsLoad);
        v(71, r.Moment);
        v(75, r.Spare4);
        v(99, r.BeamCount);
        v(101, r.BeamLoads);
        v(141, r.BeamNumbers);
        v(161, r.Nd);
    }
};

// Column names compare trimmed, in upper case; an empty name never matches.
std::string ColumnKey(const std::string& name);

} // namespace columns
