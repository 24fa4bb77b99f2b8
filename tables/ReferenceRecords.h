#pragma once
// The records of the four reference tables of the GENERAL folder and their readers, and the factory tables
// that a fresh installation starts from.
//   ROUNDBAR.DAT  45 bytes: flag, diameter mm, weight kg/m, areas of 1..9 bars cm2
//   spacing.dat   85 bytes: flag, spacing cm, areas per metre cm2/m of 20 diameter columns
//   Filling.DAT   55 bytes: flag, description (30), weight, w, h, L, rib width, topping (cm)
//   Netiron.DAT   25 bytes: flag, diameter mm, spacing x cm, spacing y cm, sheet width m, sheet length m, welded
// Numbers are little-endian single-precision floats; a live record has the flag "1".
#include "platform/Record.h"

#include <array>
#include <string>
#include <vector>

namespace tables {

inline constexpr const char* RoundBarFileName = "ROUNDBAR.DAT";
inline constexpr const char* SpacingFileName = "spacing.dat";
inline constexpr const char* FillingFileName = "Filling.DAT";
inline constexpr const char* NetIronFileName = "Netiron.DAT";

struct RoundBarRecord {
    static constexpr int Length = 45;
    char Flag = '1';
    float Diameter = 0;
    float Weight = 0;
    std::array<float, 9> Area{}; // Area[n - 1]: n bars

    bool isLive() const { return Flag == '1'; }
    static RoundBarRecord Decode(const platform::Record& r);
    platform::Record Encode() const;
    void EncodeInto(platform::Record& r) const; // keeps bytes no field names
};

struct SpacingRecord {
    static constexpr int Length = 85;
    char Flag = '1';
    float Spacing = 0;
    std::array<float, 20> Areas{};

    bool isLive() const { return Flag == '1'; }
    static SpacingRecord Decode(const platform::Record& r);
    platform::Record Encode() const;
    void EncodeInto(platform::Record& r) const;
};

struct FillingRecord {
    static constexpr int Length = 55;
    static constexpr int DescriptionWidth = 30;
    char Flag = '1';
    std::string Description; // as stored, 30 bytes, blanks kept
    float Weight = 0, BlockWidth = 0, BlockHeight = 0, BlockLength = 0, RibWidth = 0, ToppingThickness = 0;

    bool isLive() const { return Flag == '1'; }
    static FillingRecord Decode(const platform::Record& r);
    platform::Record Encode() const;
    void EncodeInto(platform::Record& r) const;
};

struct NetIronRecord {
    static constexpr int Length = 25;
    char Flag = '1';
    float Diameter = 0, SpacingX = 0, SpacingY = 0, SheetWidth = 0, SheetLength = 0, Welded = 0;

    bool isLive() const { return Flag == '1'; }
    static NetIronRecord Decode(const platform::Record& r);
    platform::Record Encode() const;
    void EncodeInto(platform::Record& r) const;
};

// Every record of a table file in record order (a missing or empty file gives none; a partial last record is
// completed with zeros). The file is found whatever the letter case of its name.
std::vector<platform::Record> ReadTableRecords(const std::string& generalFolder, const std::string& fileName, int recordLength);
std::vector<RoundBarRecord> ReadRoundBarFile(const std::string& generalFolder);
std::vector<SpacingRecord> ReadSpacingFile(const std::string& generalFolder);
std::vector<FillingRecord> ReadFillingFile(const std::string& generalFolder);
std::vector<NetIronRecord> ReadNetIronFile(const std::string& generalFolder);

// The bar diameters the picker offers: each live record's diameter above 0, in record order, at most 50.
struct BarDiameterList {
    bool catalogueEmpty = true; // the file has no record at all
    std::vector<float> diameters;
};
constexpr int MaxBarDiameters = 50;
BarDiameterList LoadBarDiameterList(const std::string& generalFolder);

// The factory tables. Bars: 16 diameters with weight and the area of one bar; the areas of 2..9 bars are n times
// the area of one. Spacings: 27 spacings from 7 to 20 cm with the areas per metre of 6..20 mm bars in
// columns 1..9.
std::vector<RoundBarRecord> FactoryRoundBars();
std::vector<SpacingRecord> FactorySpacings();
inline constexpr std::array<float, 9> FactorySpacingDiameters{6, 7, 8, 10, 12, 14, 16, 18, 20};

// Writes the factory bar catalogue and spacing table into the folder when their files are missing or hold no
// record, so that a fresh installation can design at once. Returns false when a file could not be written.
bool EnsureReferenceTables(const std::string& generalFolder);

} // namespace tables
