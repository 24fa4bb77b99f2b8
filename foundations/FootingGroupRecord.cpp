#include "foundations/FootingGroupRecord.h"

#include "platform/Text.h"
#include "structure/SettingsFieldIo.h"

namespace foundations {

std::string FootingGroupRecord::name() const { return rt::Trim(GroupName); }

FootingGroupRecord FootingGroupRecord::decode(const rt::Record& in)
{
    rt::Record rec = in;
    if (rec.size() < static_cast<std::size_t>(FootingGroupLength)) rec.resize(FootingGroupLength);
    FootingGroupRecord g = structure::settings_io::Decode<FootingGroupRecord>(rec, 0);
    g.Settings = structure::FootingSettingsRecord::decode(rec, FootingSettingsOffset);
    return g;
}

void FootingGroupRecord::encode(rt::Record& rec) const
{
    if (rec.size() < static_cast<std::size_t>(FootingGroupLength)) rec.resize(FootingGroupLength);
    structure::settings_io::Encode(*this, rec, 0);
    Settings.encode(rec, FootingSettingsOffset);
}

rt::Record FootingGroupRecord::toRecord() const
{
    rt::Record rec(FootingGroupLength);
    encode(rec);
    return rec;
}

void ClearFootingGroup(FootingGroupRecord& g)
{
    FootingGroupRecord fresh;
    fresh.UsedFlag = g.UsedFlag;
    fresh.GroupName = g.GroupName;
    fresh.Repetitions = g.Repetitions;
    fresh.FootingType = g.FootingType;
    fresh.SoilStresses = g.SoilStresses;
    fresh.Settings = g.Settings;
    fresh.LoadType = 1;
    fresh.SectionLabel = std::string(30, ' ');
    fresh.SheetName = std::string(20, ' ');
    fresh.BarSteelKind = 1;
    fresh.TieSteelKind = 2;
    g = std::move(fresh);
}

} // namespace foundations
