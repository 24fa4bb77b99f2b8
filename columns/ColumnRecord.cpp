/*
 * Converts a column between its fixed-length disk record and the struct, with the field list in
 * visit() setting the offsets for both directions. Dimension access goes through SectionDimension,
 * and name comparison through one shared key function.
 */
#include "columns/ColumnRecord.h"

#include "columns/SectionDimensions.h"
#include "platform/Text.h"
#include "structure/SettingsFieldIo.h"

namespace columns {

std::string ColumnKey(const std::string& name) { return platform::UCase(platform::Trim(name)); }

std::string ColumnRecord::key() const { return ColumnKey(ColumnName); }

float ColumnRecord::dim(int k) const
{
    const float* f = SectionDimension(*this, k);
    return f ? *f : 0;
}

void ColumnRecord::setDim(int k, float v)
{
    if (float* f = SectionDimension(*this, k)) *f = v;
}

ColumnRecord ColumnRecord::decode(const platform::Record& rec)
{
    // A full-length record is decoded directly; a shorter one is first lengthened in a copy, so
    // the fixed offsets stay inside it and the caller's record is unchanged.
    if (rec.size() >= static_cast<std::size_t>(ColumnRecordLength)) return structure::settings_io::Decode<ColumnRecord>(rec, 0);
    platform::Record full = rec;
    full.resize(ColumnRecordLength);
    return structure::settings_io::Decode<ColumnRecord>(full, 0);
}

void ColumnRecord::encode(platform::Record& rec) const
{
    if (rec.size() < static_cast<std::size_t>(ColumnRecordLength)) rec.resize(ColumnRecordLength);
    structure::settings_io::Encode(*this, rec, 0);
}

platform::Record ColumnRecord::toRecord() const { return structure::settings_io::WholeRecord(*this, ColumnRecordLength); }

} // namespace columns
