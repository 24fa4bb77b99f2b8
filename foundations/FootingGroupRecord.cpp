/*
 * Turns a footing group into its packed file bytes and back, and works out how its stored bar
 * counts split into layers. The settings block is decoded and encoded apart from the other fields,
 * because visit() does not list it. FootingBarLayers is the base of the layer functions: the bars
 * per layer and the count text are built on it, and DesignedBarLayers falls back on it when the
 * stored spacing settles nothing.
 */
#include "foundations/FootingGroupRecord.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "structure/SettingsFieldIo.h"

#include <algorithm>
#include <cmath>

namespace foundations {

std::string FootingGroupRecord::name() const { return platform::Trim(GroupName); }

FootingGroupRecord FootingGroupRecord::decode(const platform::Record& in)
{
    platform::Record rec = in;
    if (rec.size() < static_cast<std::size_t>(FootingGroupLength)) rec.resize(FootingGroupLength);
    FootingGroupRecord g = structure::settings_io::Decode<FootingGroupRecord>(rec, 0);
    g.Settings = structure::FootingSettingsRecord::decode(rec, FootingSettingsOffset);
    return g;
}

void FootingGroupRecord::encode(platform::Record& rec) const
{
    if (rec.size() < static_cast<std::size_t>(FootingGroupLength)) rec.resize(FootingGroupLength);
    structure::settings_io::Encode(*this, rec, 0);
    Settings.encode(rec, FootingSettingsOffset);
}

void FootingGroupRecord::encodeTieShape(platform::Record& rec, std::size_t points) const
{
    if (rec.size() < static_cast<std::size_t>(FootingGroupLength)) rec.resize(FootingGroupLength);
    // The offsets of visit(): the shape's arrays hold x before y (first index fastest), 50 points, 20 pairs.
    constexpr std::size_t LengthAt = 1401, CountAt = 1409, PointsAt = 1411, CodesAt = 1811, LabelsAt = 1911;
    // The caller's number is capped at the array sizes: 60 points give 50 points and 20 label
    // pairs, 12 points give 12 of each.
    const std::size_t n = std::min(points, TieShapePoints.size());
    const std::size_t pairs = std::min(n, TieShapeLabels.size());
    rec.setF32(LengthAt, TieLength);
    rec.setI16(CountAt, TieShapePointCount);
    for (std::size_t i = 0; i < n; ++i) {
        rec.setF32(PointsAt + 4 * i, TieShapePoints[i][0]);
        // All 50 x values come before the y values, so y starts 200 bytes further on: for i = 2, x
        // lies at 1419 and y at 1619.
        rec.setF32(PointsAt + 4 * TieShapePoints.size() + 4 * i, TieShapePoints[i][1]);
        rec.setI16(CodesAt + 2 * i, TieShapeCodes[i]);
    }
    for (std::size_t i = 0; i < pairs; ++i) {
        rec.setF32(LabelsAt + 4 * i, TieShapeLabels[i][0]);
        rec.setF32(LabelsAt + 4 * TieShapeLabels.size() + 4 * i, TieShapeLabels[i][1]);
    }
}

platform::Record FootingGroupRecord::toRecord() const
{
    platform::Record rec(FootingGroupLength);
    encode(rec);
    return rec;
}

void ClearFootingGroup(FootingGroupRecord& g)
{
    FootingGroupRecord fresh;
    // Whatever is not copied here is lost when fresh replaces g, so callers fill in the other
    // fields after this call.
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

int FootingBarLayers(const FootingGroupRecord& g, int set)
{
    return g.type() == CombinedFooting && (set == 1 || set == 2) && structure::UsedBarShape(g.Settings, 2) == 1 ? 2 : 1;
}

int FootingBarsPerLayer(const FootingGroupRecord& g, int set)
{
    if (set < 1 || set > 3) return 0;
    const int n = g.BarCounts[static_cast<std::size_t>(set - 1)];
    const int layers = FootingBarLayers(g, set);
    // In two layers, 30 stored bars give 15 but 29 give 14.5, rounded to 14, so layers times this
    // result need not equal the stored count.
    return layers == 1 ? n : static_cast<int>(platform::RoundHalfEven(n / static_cast<double>(layers)));
}

int DesignedBarLayers(const FootingGroupRecord& g, int set)
{
    const int now = FootingBarLayers(g, set);
    if (g.type() != CombinedFooting || (set != 1 && set != 2)) return now;
    const std::size_t k = static_cast<std::size_t>(set - 1);
    const float spacing = g.BarSpacings[k];
    const double width = static_cast<double>(set == 1 ? g.FootingA : g.FootingB) - 2.0 * g.Settings.SteelCover;
    const int n = g.BarCounts[k];
    // The negated comparisons also turn away NaN, which would pass a plain "less than" test.
    if (!(spacing >= 1) || !std::isfinite(spacing) || !(width > 0) || !std::isfinite(width)) return now;
    // The design's spacing: the width over the gaps of one layer, rounded down to a whole cm.
    auto spaces = [&](int perLayer) {
        // With a width of 290 and 30 bars, one layer gives floor(290 / 29) = 10 and two layers of
        // 15 give floor(290 / 14) = 20, so a stored spacing of 20 means two layers.
        return perLayer >= 2 && std::floor(static_cast<float>(width / (perLayer - 1))) == spacing;
    };
    const bool one = spaces(n), two = n % 2 == 0 && spaces(n / 2);
    if (one != two) return one ? 1 : 2;
    return now;
}

std::string FootingBarCountText(const FootingGroupRecord& g, int set, const std::string& times)
{
    const int layers = FootingBarLayers(g, set);
    const std::string n = std::to_string(FootingBarsPerLayer(g, set));
    return layers == 1 ? n : std::to_string(layers) + times + n;
}

} // namespace foundations
