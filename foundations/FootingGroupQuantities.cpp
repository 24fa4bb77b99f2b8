/*
 * Turns the stored bar sets of a footing group into steel rows and gives each row a bar number
 * that becomes the set's mark. A save replaces the group's old rows in one transaction, and the
 * marks go into the group record after the commit, so a failure before that point changes neither.
 * Result stays 1 until the record is written as well.
 */
#include "foundations/FootingGroupQuantities.h"

#include "beams/BarUtils.h"
#include "foundations/FootingGroups.h"
#include "quantities/SteelQuantities.h"
#include "state/Project.h"

#include <algorithm>
#include <vector>

namespace foundations {

namespace {

// These two values are part of each row's key, and deletion looks rows up by the same pair, so
// rows stored under other values would no longer be found.
constexpr int FootingKind = 3;
constexpr int FoundationSlab = -10;

quantities::SteelRow FootingRow(int groupNo, int32_t bar, double quantity, int16_t steelKind, float diameter, float length,
                    const std::string& name, int16_t sheet)
{
    quantities::SteelRow r;
    // The key can come back empty when a number is too wide for it; SaveFootsGrpIronQnt tests this
    // before storing the row.
    r.MainKey = quantities::IronMainKey(FootingKind, FoundationSlab, groupNo, bar, 0);
    r.SubBuildNo = FootingKind;
    r.CielIndex = FoundationSlab;
    r.BeamIndex = static_cast<int16_t>(groupNo);
    r.IronIndex = bar;
    r.General = 3;
    r.Quantity = static_cast<float>(quantity);
    r.IronType = steelKind;
    r.Diameter = diameter;
    // RoundUpValue works on its argument in place, so it gets a copy.
    float rounded = length;
    beams::RoundUpValue(rounded);
    r.Length = rounded;
    r.Shape = 1;
    r.ShtIndx = sheet;
    r.Description = name;
    return r;
}

} // namespace

void SaveFootsGrpIronQnt(const std::string& ProjectFolder, int16_t GroupNo, int16_t& Result)
{
    Result = 1;
    if (GroupNo < 1 || GroupNo > foundations::FootingGroupCount(ProjectFolder)) return;
    foundations::FootingGroupRecord g;
    if (!foundations::ReadFootingGroup(ProjectFolder, GroupNo, g) || !g.isLive()) return;

    quantities::IronStore store(ProjectFolder);
    if (!store.ok() || !store.begin()) return;
    const std::string element = quantities::ElementKey(FootingKind, FoundationSlab, GroupNo);
    // The old rows go inside the transaction, so a rollback on a later failure brings them back.
    if (element.empty() || !store.deleteElement(element)) {
        store.rollback();
        quantities::Tell(quantities::QuantityPrompt(quantities::MsgSaveFailed));
        return;
    }
    // A group with 0 repetitions is counted as one footing.
    const double repetitions = std::max<int>(1, g.Repetitions);
    const std::string name = g.name();
    // A group whose section is placed is numbered on that sheet, where its marks are drawn; else on the current one.
    const int16_t sheet = g.LocatedFlag != 0 && g.SheetNo > 0 ? g.SheetNo : state::Project.SheetNo;
    // Read after the delete so that the group's own old rows do not push the numbers up. If 12 is
    // the highest left on the sheet, the first set becomes 13.
    int32_t bar = store.maxIronIndex(sheet);
    std::vector<quantities::SteelRow> rows;
    std::array<int16_t, 3> marks = g.BarMarkNos;
    int16_t tieMark = g.TieMarkNo;
    for (int k = 0; k < 3; ++k) {
        if (g.BarLengths[k] == 0) continue;
        ++bar;
        // The limit just keeps the cast in range; a number beyond 32767 makes the whole save fail
        // below.
        marks[k] = static_cast<int16_t>(std::min<int32_t>(bar, 32767));
        // BarCounts already includes the layers, so 24 bars in a group of 3 footings give a
        // quantity of 72.
        rows.push_back(FootingRow(GroupNo, bar, g.BarCounts[k] * repetitions, g.BarSteelKind, g.BarDiameters[k],
                                  g.BarLengths[k], name, sheet));
    }
    if (g.type() == foundations::PileFooting && g.TieLength != 0) {
        ++bar;
        tieMark = static_cast<int16_t>(std::min<int32_t>(bar, 32767));
        // The ties are bars of every footing of the group, as the bar sets are.
        rows.push_back(FootingRow(GroupNo, bar, static_cast<double>(g.TieCount) * repetitions, g.TieSteelKind,
                                  g.TieDiameter, g.TieLength, name, sheet));
    }
    if (bar > 32767) {   // a bar number the group record cannot hold
        store.rollback();
        quantities::Tell(quantities::KeyTooWideMessage(FootingKind, FoundationSlab, GroupNo, bar, 0));
        return;
    }
    for (const quantities::SteelRow& r : rows) {
        if (r.MainKey.empty()) {
            store.rollback();
            quantities::Tell(quantities::KeyTooWideMessage(FootingKind, FoundationSlab, GroupNo, r.IronIndex, 0));
            return;
        }
        if (!store.upsert(r)) {
            store.rollback();
            quantities::Tell(quantities::QuantityPrompt(quantities::MsgSaveFailed));
            return;
        }
    }
    if (!store.commit()) {
        quantities::Tell(quantities::QuantityPrompt(quantities::MsgSaveFailed));
        return;
    }
    // If this write fails, the committed rows stay, Result remains 1 and CurrentFootingGroup keeps
    // its former content.
    g.BarMarkNos = marks;
    g.TieMarkNo = tieMark;
    if (!foundations::WriteFootingGroup(ProjectFolder, GroupNo, g)) return;
    CurrentFootingGroup = g;
    Result = 0;
}

void DelAllFootsIronQnt(const std::string& ProjectFolder)
{
    quantities::IronStore store(ProjectFolder);
    if (!store.ok() || !store.begin()) return;
    // No group number is given, so the rows of all footing groups go. A failed delete skips the
    // commit, and either failure ends in the rollback.
    if (!store.deleteWhere(FootingKind, FoundationSlab, std::nullopt) || !store.commit()) {
        store.rollback();
        quantities::Tell(quantities::QuantityPrompt(quantities::MsgChangeFailed));
    }
}

} // namespace foundations
