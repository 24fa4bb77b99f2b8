/*
 * Supplies the design settings of columns: factory values for each calculation code, substitutes
 * for fields stored as 0, and transfer between the program-wide file and the group records. The
 * codec takes a base offset, so one layout serves both the standalone record and the copy embedded
 * in a group record. Functions take shapes as 1 to 7 and index the arrays with shape − 1. The
 * substitutes are worked out on reading and never stored, so a field left at 0 stays 0 in the
 * record.
 */
#include "structure/ColumnSettings.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "structure/SettingsFieldIo.h"

namespace structure {

ColumnSettingsRecord ColumnSettingsRecord::decode(const platform::Record& rec, std::size_t base)
{
    return settings_io::Decode<ColumnSettingsRecord>(rec, base);
}

void ColumnSettingsRecord::encode(platform::Record& rec, std::size_t base) const { settings_io::Encode(*this, rec, base); }

platform::Record ColumnSettingsRecord::toRecord() const { return settings_io::WholeRecord(*this, ColumnSettingsRecordLength); }

void ApplyColumnFactoryDefaults(ColumnSettingsRecord& s, int calculationCode)
{
    // Any code other than 2 gets the values of code 1.
    const bool code2 = calculationCode == 2;
    s.Flag.assign(1, '1');
    s.AnchorLen = 0;
    s.StlCover = 3.5f;
    s.LoadIncr = 20;
    s.UpperDevLen = 100;
    s.MaxConcStress = 0.85f;
    s.Braced = 1;
    s.MinBarsDist = 10;
    s.Bd = 0.5f;
    s.Cm = 1;
    s.KFactor = 1;
    s.Emin = 0;
    s.Fc = code2 ? 160 : 250;
    s.Fy = {static_cast<int16_t>(code2 ? 3500 : 4300), static_cast<int16_t>(code2 ? 3500 : 2400)};
    for (int shape = 1; shape <= 7; ++shape) {
        const std::size_t i = static_cast<std::size_t>(shape - 1);
        s.MinbarsQnt[i] = shape <= 2 ? 8 : 10;
        s.MinbarsDiam[i] = 12;
        s.Phi[i] = 70;
        s.RedFactor[i] = 20;
        s.MinPercArea[i] = 1;
        s.SDiam[i] = 8;
        s.SSpacing[i][0] = 20;
        s.WidthLnk[i] = 60;
        // Shape 2 gets a minimum spacing and a hoop type in place of a bars text; for the other
        // shapes those two fields keep what the record held.
        if (shape == 2) {
            s.SSpacing[i][1] = 3.5f;
            s.StirupType[i] = 1;
        } else {
            s.Bars[i] = platform::FixedWidth(shape == 1 ? "4,4" : "2,4,4", ColumnBarsWidth);
        }
    }
}

ColumnSettingsRecord ColumnFactoryDefaults(int calculationCode)
{
    ColumnSettingsRecord s;
    // The defaults skip the bars text of shape 2, so all texts are first blanked to full stored
    // width; otherwise that one would stay an empty string.
    for (auto& bars : s.Bars) bars = platform::Space(ColumnBarsWidth);
    ApplyColumnFactoryDefaults(s, calculationCode);
    return s;
}

std::array<int16_t, 3> ConcreteGradeChoices(int calculationCode)
{
    if (calculationCode == 2) return {105, 160, 215};
    return {200, 250, 300};
}

std::array<int16_t, 3> SteelGradeChoices(int calculationCode)
{
    if (calculationCode == 2) return {1900, 3500, 4350};
    return {2400, 3600, 4300};
}

// With the choices 200, 250 and 300, a stored 250 gives 2 and a stored 160 gives 4.
int GradeOptionOf(int value, const std::array<int16_t, 3>& choices)
{
    for (int i = 0; i < 3; ++i)
        if (choices[static_cast<std::size_t>(i)] == value) return i + 1;
    return 4;
}

int UsedBraced(const ColumnSettingsRecord& s) { return s.Braced == 0 ? 1 : s.Braced; }
float UsedBd(const ColumnSettingsRecord& s) { return s.Bd == 0 ? 1.0f : s.Bd; }
float UsedPhi(const ColumnSettingsRecord& s, int shape)
{
    // An out-of-range shape gets the same 70 as an unset field instead of indexing past the array.
    if (shape < 1 || shape > 7) return 70.0f;
    const float phi = s.Phi[static_cast<std::size_t>(shape - 1)];
    return phi == 0 ? 70.0f : phi;
}
float UsedLoadIncr(const ColumnSettingsRecord& s) { return s.LoadIncr == 0 ? 20.0f : s.LoadIncr; }
int UsedStirupType(const ColumnSettingsRecord& s) { return s.StirupType[1] == 0 ? 1 : s.StirupType[1]; }

// For "2,4,4" the pieces start at 0, 2 and 4 and add up to 10; start then becomes 6, past the
// length of 5, and the loop ends.
int SumBarCounts(const std::string& bars)
{
    long total = 0;
    std::size_t start = 0;
    while (start <= bars.size()) {
        std::size_t comma = bars.find(',', start);
        if (comma == std::string::npos) comma = bars.size();
        const double count = platform::Val(std::string_view(bars).substr(start, comma - start));
        // The limits are tested before the cast, so negative, NaN and huge values are dropped and
        // cannot overflow the conversion. A fraction is cut off: 4.7 counts as 4.
        if (count > 0 && count < 1e6) total += static_cast<long>(count);
        start = comma + 1;
    }
    return static_cast<int>(total);
}

int StartingBarCount(const ColumnSettingsRecord& s, int shape)
{
    if (shape < 1 || shape > 7) return 0;
    const std::size_t i = static_cast<std::size_t>(shape - 1);
    // The forced 0 sends shape 2 to MinbarsQnt whatever its text holds. With the factory values,
    // shape 1 gets 8 from "4,4" and shape 3 gets 10 from "2,4,4".
    const int sum = shape == 2 ? 0 : SumBarCounts(s.Bars[i]);
    return sum > 0 ? sum : s.MinbarsQnt[i];
}

std::string ColumnSettingsPath(const std::string& generalFolder) { return generalFolder + "/" + ColumnSettingsFileName; }

// When there is no record to read, out keeps its previous contents.
bool ReadProgramColumnSettings(const std::string& generalFolder, ColumnSettingsRecord& out)
{
    platform::Record rec;
    if (!settings_files::ReadFirstRecord(ColumnSettingsPath(generalFolder), ColumnSettingsRecordLength, rec))
        return false;
    out = ColumnSettingsRecord::decode(rec);
    return true;
}

void WriteProgramColumnSettings(const std::string& generalFolder, const ColumnSettingsRecord& s)
{
    settings_files::WriteFirstRecord(ColumnSettingsPath(generalFolder), ColumnSettingsRecordLength, s.toRecord());
}

SettingsFileResult EnsureColumnSettingsFile(const std::string& generalFolder, int calculationCode)
{
    return settings_files::EnsureFirstRecord(ColumnSettingsPath(generalFolder), ColumnSettingsRecordLength,
                                             ColumnFactoryDefaults(calculationCode).toRecord());
}

float ReadColumnSettingValue(const std::string& generalFolder)
{
    ColumnSettingsRecord s;
    if (!ReadProgramColumnSettings(generalFolder, s) || s.isUnset()) return 0.0f;
    return s.UpperDevLen;
}

bool CopyColumnSettingsToGroup(const std::string& generalFolder, platform::Record& groupRecord, std::size_t base)
{
    ColumnSettingsRecord program;
    if (!ReadProgramColumnSettings(generalFolder, program)) return false;
    // The Flag is the first byte of the layout and encode overwrites it, so the group's own value
    // is saved here and put back afterwards.
    const uint8_t groupFlag = groupRecord.u8(base);
    program.encode(groupRecord, base);
    groupRecord.setU8(base, groupFlag);
    return true;
}

} // namespace structure
