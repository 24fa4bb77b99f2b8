/*
 * Converts footing settings between their record layout and a struct, supplies factory values, and
 * keeps the program-wide file and the copies inside footing groups in step with that layout. One
 * field visitor drives both decoding and encoding, and a base offset lets the same code work on a
 * whole settings record or on the part embedded in a group. New groups are filled from the program
 * file, so that file has to hold a record first.
 */
#include "structure/FootingSettings.h"

#include "structure/SettingsFieldIo.h"

namespace structure {

FootingSettingsRecord FootingSettingsRecord::decode(const platform::Record& rec, std::size_t base)
{
    return settings_io::Decode<FootingSettingsRecord>(rec, base);
}

void FootingSettingsRecord::encode(platform::Record& rec, std::size_t base) const { settings_io::Encode(*this, rec, base); }

platform::Record FootingSettingsRecord::toRecord() const { return settings_io::WholeRecord(*this, FootingSettingsRecordLength); }

// Zero, negative and not-a-number inputs all fail the comparison and take the default.
float DefaultBearingCapacity(float projectBearingCapacity)
{
    return projectBearingCapacity > 0 ? projectBearingCapacity : DefaultSoilBearingCapacity;
}

// This overlays values and does not reset the record: whatever is not assigned below survives.
// FootingFactoryDefaults starts from a fresh struct, so there the same fields are zero.
void ApplyFootingFactoryDefaults(FootingSettingsRecord& s, int calculationCode, float projectBearingCapacity)
{
    const bool code2 = calculationCode == 2;
    s.SettingsFlag.assign(1, '1');
    s.SteelCover = 7;
    s.AnchorLength = {30, 20};
    s.UpperDevLength = 150;
    s.FoundationDepth = 200;
    s.MaxConcStress = 0.85f;
    s.MinBarsDistance = 10;
    s.LoadFactor = 1.5f;
    s.BearingCapacity = DefaultBearingCapacity(projectBearingCapacity);
    s.SurfaceFriction = 0.5f;
    // Code 2 gives concrete 160 with 3500 for both steels; any other code gives 250 with 4300 for
    // main bars and 2400 for stirrups.
    s.ConcreteFc = code2 ? 160 : 250;
    s.SteelFy = {static_cast<int16_t>(code2 ? 3500 : 4300), static_cast<int16_t>(code2 ? 3500 : 2400)};
    s.MinBarsQnt = {5, 5, 8, 5, 5};
    s.MinBarsDiam.fill(12);
    // The third element belongs to footings on piles, hence 600 beside 30 for the other kinds.
    s.MinDepth = {30, 30, 600, 30, 30};
    s.MinPercArea = {0.18f, 0.18f, 0.2f, 0.18f, 0.18f};
    // Kind 3 is left out, so its bar shape keeps its earlier value.
    for (int k : {1, 2, 4, 5}) s.BarShape[static_cast<std::size_t>(k - 1)] = 1;
    // Indexes 2 and 4 are kinds 3 and 5, the ones given stirrup defaults; the other kinds' stirrup
    // fields are not touched.
    s.StirrupDiam[2] = 8;
    s.StirrupDiam[4] = 5;
    s.DoubleStirrupWidth[2] = 0;
    s.DoubleStirrupWidth[4] = 60;
    s.StirrupMinSpacing[2] = 10;
    s.StirrupMinSpacing[4] = 20;
    s.StirrupMaxSpacing[2] = 20;
    s.StirrupMaxSpacing[4] = 20;
    const float pile[10] = {1, 20, 40, 5, 12, 60, 50, 1, 0, 0};
    // The local array counts from 0 and the accessor from 1, so pile[5], which is 60, becomes item
    // 6, the minimum pile diameter.
    for (int j = 1; j <= 10; ++j) s.setPileCap(j, pile[j - 1]);
}

FootingSettingsRecord FootingFactoryDefaults(int calculationCode, float projectBearingCapacity)
{
    FootingSettingsRecord s;
    ApplyFootingFactoryDefaults(s, calculationCode, projectBearingCapacity);
    return s;
}

// A kind outside 1 to 5 answers 1 before the array is indexed.
int UsedBarShape(const FootingSettingsRecord& s, int kind)
{
    if (kind < 1 || kind > 5) return 1;
    const int v = s.BarShape[static_cast<std::size_t>(kind - 1)];
    return v == 0 ? 1 : v;
}
// The type is stored as a real, so adding 0.5 before the cut rounds it: 1.9999 gives 2, not 1.
int UsedPileType(const FootingSettingsRecord& s) { return s.pileCap(1) == 0 ? 1 : static_cast<int>(s.pileCap(1) + 0.5f); }
int UsedPileStirrupType(const FootingSettingsRecord& s)
{
    return s.pileCap(8) == 0 ? 1 : static_cast<int>(s.pileCap(8) + 0.5f);
}
float UsedNeckLength(const FootingSettingsRecord& s) { return s.FoundationDepth == 0 ? 200.0f : s.FoundationDepth; }

std::string FootingSettingsPath(const std::string& generalFolder) { return generalFolder + "/" + FootingSettingsFileName; }

bool ReadProgramFootingSettings(const std::string& generalFolder, FootingSettingsRecord& out)
{
    platform::Record rec;
    if (!settings_files::ReadFirstRecord(FootingSettingsPath(generalFolder), FootingSettingsRecordLength, rec))
        return false;
    // The output is assigned only after a successful read, so on false the caller's settings are
    // unchanged.
    out = FootingSettingsRecord::decode(rec);
    return true;
}

void WriteProgramFootingSettings(const std::string& generalFolder, const FootingSettingsRecord& s)
{
    settings_files::WriteFirstRecord(FootingSettingsPath(generalFolder), FootingSettingsRecordLength, s.toRecord());
}

SettingsFileResult EnsureFootingSettingsFile(const std::string& generalFolder, int calculationCode,
                                             float projectBearingCapacity)
{
    // The factory record is built on every call and handed over for the case where the file needs
    // one.
    return settings_files::EnsureFirstRecord(FootingSettingsPath(generalFolder), FootingSettingsRecordLength,
                                             FootingFactoryDefaults(calculationCode, projectBearingCapacity).toRecord());
}

bool CopyFootSettingsToGroup(const std::string& generalFolder, platform::Record& groupRecord)
{
    FootingSettingsRecord program;
    if (!ReadProgramFootingSettings(generalFolder, program)) return false;
    FootingSettingsRecord copy = FootingSettingsRecord::decode(groupRecord, FootingGroupSettingsOffset);
    // The group's own two values are put into the program settings before encoding, so the full
    // overwrite writes them back.
    program.SettingsFlag = copy.SettingsFlag;
    program.UpperDevLength = copy.UpperDevLength;
    // The flag is also saved as a raw byte and restored after encoding, so it stays exact whatever
    // the text conversion does.
    const uint8_t flagByte = groupRecord.u8(FootingGroupSettingsOffset);
    program.encode(groupRecord, FootingGroupSettingsOffset);
    groupRecord.setU8(FootingGroupSettingsOffset, flagByte);

    // The copy fills bytes 2095 to 2501, and these working fields lie ahead of it, so they have to
    // be set separately.
    groupRecord.setF32(FootingGroupDepthOffset, program.FoundationDepth);
    int type = groupRecord.i16(FootingGroupTypeOffset);
    // An unknown type counts as 1: a stored 7 takes the minimum depth of isolated footings and
    // also keeps the index below within range. The stored type itself is not corrected.
    if (type < 1 || type > 5) type = 1;
    if (type == FootingOnPiles)
        groupRecord.setF32(FootingGroupMinPileDiameterOffset, program.pileCap(6));
    else
        groupRecord.setF32(FootingGroupMinDepthOffset, program.MinDepth[static_cast<std::size_t>(type - 1)]);
    return true;
}

} // namespace structure
