#pragma once
// Design settings of columns: the program-wide record 1 of GENERAL/COLSSET.DAT and the copy that closes every
// column group record (COLSGRP.<n>, FCOLSGRP.DAT), one layout for both.
//
// Shape-indexed arrays are 0-based here: element s-1 is column shape s (1..7; shape 2 is the circular section,
// which alone has a minimum tie spacing and a hoop type). SSpacing[s-1][0] is the maximum tie spacing,
// SSpacing[s-1][1] the minimum. Texts are held as stored (blank-padded single-byte text).
#include "platform/Record.h"
#include "structure/SettingsFiles.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace structure {

constexpr int ColumnSettingsRecordLength = 406;
constexpr const char* ColumnSettingsFileName = "COLSSET.DAT";
// The column group record and where its copy sits.
constexpr int ColumnGroupRecordLength = 2857;
constexpr std::size_t ColumnGroupSettingsOffset = 2451;
constexpr std::size_t ColumnGroupShapeOffset = 483;
constexpr std::size_t ColumnBarsWidth = 15;

struct ColumnSettingsRecord {
    std::string Flag = " ";   // "1" written by the settings form; "0" not set; anything else counts as written
    float AnchorLen = 0;
    float StlCover = 0;
    float LoadIncr = 0;
    float UpperDevLen = 0;
    float MaxConcStress = 0;
    int16_t Braced = 0;       // 1 braced, 2 unbraced (0 read as 1)
    float MinBarsDist = 0;
    float Bd = 0;
    float Cm = 0;
    float KFactor = 0;
    float Emin = 0;
    int16_t Fc = 0;
    std::array<int16_t, 2> Fy{};   // main bars, ties
    std::array<int16_t, 7> MinbarsQnt{};
    std::array<float, 7> MinbarsDiam{};
    std::array<float, 7> Phi{};          // percent
    std::array<float, 7> RedFactor{};    // percent
    std::array<float, 7> MinPercArea{};  // percent
    std::array<float, 7> SDiam{};
    std::array<std::array<float, 2>, 7> SSpacing{};
    std::array<float, 7> WidthLnk{};
    std::array<int16_t, 7> StirupType{};
    std::array<std::string, 7> Bars{};   // bar counts of the shape's bar groups, "4,4"

    static ColumnSettingsRecord decode(const platform::Record& rec, std::size_t base = 0);
    void encode(platform::Record& rec, std::size_t base = 0) const;
    platform::Record toRecord() const;   // a 406-byte record
    bool isUnset() const { return Flag == "0"; }

    template <class Self, class V> static void visit(Self& r, V& v);
};

// Factory settings of a calculation code (1 or 2). Fields the defaults leave unset (the minimum spacing and
// hoop type of shapes other than 2, the bars text of shape 2) are 0 or blank; Flag is "1".
ColumnSettingsRecord ColumnFactoryDefaults(int calculationCode);
// The same values put over an existing record, leaving its unset fields as they are.
void ApplyColumnFactoryDefaults(ColumnSettingsRecord& s, int calculationCode);

// The three standard choices of concrete strength and of steel yield stress (kg/cm2) of a calculation code.
std::array<int16_t, 3> ConcreteGradeChoices(int calculationCode);
std::array<int16_t, 3> SteelGradeChoices(int calculationCode);
// Option 1..3 whose value equals the stored value, else 4 (a free value; 0 included).
int GradeOptionOf(int value, const std::array<int16_t, 3>& choices);

// Values the calculations use for fields left at 0.
int UsedBraced(const ColumnSettingsRecord& s);                   // 1
float UsedBd(const ColumnSettingsRecord& s);                     // 1.0
float UsedPhi(const ColumnSettingsRecord& s, int shape);         // 70 (percent)
float UsedLoadIncr(const ColumnSettingsRecord& s);               // 20 t
int UsedStirupType(const ColumnSettingsRecord& s);               // shape 2's hoop type, 1
// The sum of the comma-separated bar counts of a bars text ("2,4,4" -> 10); text that is no count adds 0.
int SumBarCounts(const std::string& bars);
// The number of main bars a shape starts with: the sum of its bars text, or MinbarsQnt when that text is empty
// or sums to 0, and always for shape 2.
int StartingBarCount(const ColumnSettingsRecord& s, int shape);

std::string ColumnSettingsPath(const std::string& generalFolder);
bool ReadProgramColumnSettings(const std::string& generalFolder, ColumnSettingsRecord& out);
void WriteProgramColumnSettings(const std::string& generalFolder, const ColumnSettingsRecord& s);
SettingsFileResult EnsureColumnSettingsFile(const std::string& generalFolder, int calculationCode);
// The program-wide UpperDevLen, or 0 when the file has no record or its Flag is "0".
float ReadColumnSettingValue(const std::string& generalFolder);
// Copies every field but the Flag of the program-wide record into the copy at `base` of a group record (the
// copy's Flag keeps its value). False, and the copy unchanged, when the file holds no record.
bool CopyColumnSettingsToGroup(const std::string& generalFolder, platform::Record& groupRecord,
                               std::size_t base = ColumnGroupSettingsOffset);

template <class Self, class V> void ColumnSettingsRecord::visit(Self& r, V& v)
{
    v.text(0, 1, r.Flag);
    v(1, r.AnchorLen);
    v(5, r.StlCover);
    v(9, r.LoadIncr);
    v(13, r.UpperDevLen);
    v(17, r.MaxConcStress);
    v(21, r.Braced);
    v(23, r.MinBarsDist);
    v(27, r.Bd);
    v(31, r.Cm);
    v(35, r.KFactor);
    v(39, r.Emin);
    v(43, r.Fc);
    v(45, r.Fy);
    v(49, r.MinbarsQnt);
    v(63, r.MinbarsDiam);
    v(91, r.Phi);
    v(119, r.RedFactor);
    v(147, r.MinPercArea);
    v(175, r.SDiam);
    v(203, r.SSpacing);
    v(259, r.WidthLnk);
    v(287, r.StirupType);
    v.texts(301, ColumnBarsWidth, r.Bars);
}

} // namespace structure
