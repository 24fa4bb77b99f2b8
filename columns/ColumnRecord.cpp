#include "columns/ColumnRecord.h"

#include "platform/Text.h"
#include "structure/SettingsFieldIo.h"

namespace columns {

std::string ColumnKey(const std::string& name) { return rt::UCase(rt::Trim(name)); }

std::string ColumnRecord::key() const { return ColumnKey(ColumnName); }

float ColumnRecord::dim(int k) const
{
    switch (k) {
    case 1: return DimA;
    case 2: return DimB;
    case 3: return DimC;
    case 4: return DimD;
    case 5: return DimE;
    default: return 0;
    }
}

void ColumnRecord::setDim(int k, float v)
{
    switch (k) {
    case 1: DimA = v; break;
    case 2: DimB = v; break;
    case 3: DimC = v; break;
    case 4: DimD = v; break;
    case 5: DimE = v; break;
    default: break;
    }
}

ColumnRecord ColumnRecord::decode(const rt::Record& rec)
{
    if (rec.size() >= static_cast<std::size_t>(ColumnRecordLength)) return structure::settings_io::Decode<ColumnRecord>(rec, 0);
    rt::Record full = rec;
    full.resize(ColumnRecordLength);
    return structure::settings_io::Decode<ColumnRecord>(full, 0);
}

void ColumnRecord::encode(rt::Record& rec) const
{
    if (rec.size() < static_cast<std::size_t>(ColumnRecordLength)) rec.resize(ColumnRecordLength);
    structure::settings_io::Encode(*this, rec, 0);
}

rt::Record ColumnRecord::toRecord() const { return structure::settings_io::WholeRecord(*this, ColumnRecordLength); }

} // namespace columns
