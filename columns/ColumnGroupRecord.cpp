/*
 * Moves a column group between its fixed-length disk record and the struct. The field list in
 * visit() drives both directions for the bytes before the settings block, while
 * ColumnSettingsRecord handles that block at its own offset, so decode and encode each take two
 * steps. The reset and the settings copy work on a group already in memory.
 */
#include "columns/ColumnGroupRecord.h"

#include "columns/SectionDimensions.h"
#include "structure/SettingsFieldIo.h"

namespace columns {

float ColumnGroupRecord::dim(int k) const
{
    const float* f = SectionDimension(*this, k);
    return f ? *f : 0;
}

void ColumnGroupRecord::setDim(int k, float v)
{
    if (float* f = SectionDimension(*this, k)) *f = v;
}

ColumnGroupRecord ColumnGroupRecord::decode(const platform::Record& in)
{
    // Works on a copy, since a short record must be lengthened before fixed offsets are read.
    platform::Record rec = in;
    if (rec.size() < static_cast<std::size_t>(ColumnGroupRecordLength)) rec.resize(ColumnGroupRecordLength);
    ColumnGroupRecord g = structure::settings_io::Decode<ColumnGroupRecord>(rec, 0);
    g.GroupSettings = structure::ColumnSettingsRecord::decode(rec, structure::ColumnGroupSettingsOffset);
    return g;
}

void ColumnGroupRecord::encode(platform::Record& rec) const
{
    if (rec.size() < static_cast<std::size_t>(ColumnGroupRecordLength)) rec.resize(ColumnGroupRecordLength);
    structure::settings_io::Encode(*this, rec, 0);
    GroupSettings.encode(rec, structure::ColumnGroupSettingsOffset);
}

platform::Record ColumnGroupRecord::toRecord() const
{
    platform::Record rec(ColumnGroupRecordLength);
    encode(rec);
    return rec;
}

void ResetGroupRecord(ColumnGroupRecord& g)
{
    // Starting from a default record clears every field that is not carried over below.
    ColumnGroupRecord fresh;
    fresh.Flag = g.Flag;
    fresh.GroupName = g.GroupName;
    fresh.GroupSettings = g.GroupSettings;
    fresh.SectionTitle = std::string(30, ' ');
    fresh.MemberNames = std::string(MemberNamesWidth, ' ');
    fresh.SheetName = std::string(20, ' ');
    fresh.ColumnCount = 1;
    fresh.Shape = 1;
    fresh.CurvatureOption = 1;
    g = std::move(fresh);
}

bool CopyColumnSettingsToGroup(const std::string& generalFolder, ColumnGroupRecord& g)
{
    // The settings are copied between raw records, so the group is encoded first and only its
    // settings block is decoded back.
    platform::Record rec = g.toRecord();
    if (!structure::CopyColumnSettingsToGroup(generalFolder, rec)) return false;
    g.GroupSettings = structure::ColumnSettingsRecord::decode(rec, structure::ColumnGroupSettingsOffset);
    return true;
}

} // namespace columns
