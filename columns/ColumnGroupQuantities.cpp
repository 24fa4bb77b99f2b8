/*
 * Turns the bars of column groups into rows of the steel quantities store and writes the bar
 * numbers given there back into the group file. A run over a range first checks that its live
 * groups are designed, then for each one stores the main bar's shape and saves its quantities.
 * Saving a group replaces its rows inside one transaction: old rows out, new rows numbered and put
 * in, commit. The group record follows after the commit, so the two stores are written in that
 * order.
 */
#include "columns/ColumnGroupQuantities.h"

#include "beams/BarUtils.h"
#include "columns/ColumnDesign.h"
#include "columns/ColumnFiles.h"
#include "platform/Text.h"
#include "quantities/SteelQuantities.h"
#include "state/Project.h"

#include <array>
#include <vector>

namespace columns {

namespace {

quantities::SteelRow GroupRow(int slab, int element, int32_t bar, double quantity, int16_t steelKind, float diameter,
                  float length, int16_t shape, const std::string& description, int16_t sheet)
{
    quantities::SteelRow r;
    r.MainKey = quantities::IronMainKey(2, slab, element, bar, 0);
    r.SubBuildNo = 2;
    r.CielIndex = static_cast<int16_t>(slab);
    r.BeamIndex = static_cast<int16_t>(element);
    r.IronIndex = bar;
    r.General = 4;
    r.Quantity = static_cast<float>(quantity);
    r.IronType = steelKind;
    r.Diameter = diameter;
    // The length is rounded up here in the same way as in the test that decides whether a row is
    // made, so both see the same value.
    r.Length = beams::RoundedUpValue(length);
    r.Shape = shape;
    r.ShtIndx = sheet;
    r.Description = description;
    return r;
}

} // namespace

void SaveColsGrpIronQnt(const std::string& ProjectFolder, int16_t SlabNo, int16_t GroupNo, int16_t& Result,
                        int16_t NecksFlag)
{
    // Result starts as failure and turns 0 only at the very end, so the early returns need not set
    // it.
    Result = 1;
    const bool necks = NecksFlag != 0;
    // All necks share the slab index -10 in the keys, which keeps their rows apart from those of
    // the slabs.
    const int slab = necks ? -10 : SlabNo;
    const std::string path = columns::GroupsFilePath(ProjectFolder, columns::ColumnLevel{SlabNo, necks});
    const std::string element = quantities::ElementKey(2, slab, GroupNo);
    if (element.empty()) {
        quantities::Tell(quantities::KeyTooWideMessage(2, slab, GroupNo, 0, 0));
        return;
    }
    columns::ColumnGroupRecord g;
    // The count is checked first, so a number past the end of the file is not asked for. A group
    // that is not live still goes on, to have its old rows deleted.
    const bool live = columns::GroupRecordCount(path) >= GroupNo && columns::GetGroup(path, GroupNo, g) && g.isLive();

    quantities::IronStore store(ProjectFolder);
    if (!store.ok()) return;
    if (!store.begin()) return;
    // Old rows go first because the new design may have fewer: a group that had three tie kinds
    // and now has one would otherwise keep two stale rows.
    if (!store.deleteElement(element)) {
        store.rollback();
        quantities::Tell(quantities::QuantityPrompt(quantities::MsgSaveFailed));
        return;
    }
    if (!live) {
        if (!store.commit()) quantities::Tell(quantities::QuantityPrompt(quantities::MsgSaveFailed));
        return;
    }
    // A group whose section is placed is numbered on that sheet, where its marks are drawn; else on the current one.
    const int16_t sheet = g.Located != 0 && g.SheetNo > 0 ? g.SheetNo : state::Project.SheetNo;
    // Numbering continues from the highest number on the sheet: after 12, the main bars get 13 and
    // the first counted tie kind 14.
    int32_t bar = store.maxIronIndex(sheet);
    const int columns = g.ColumnCount < 1 ? 1 : g.ColumnCount;
    const std::string description = platform::Trim(g.GroupName);
    // Held to 0..3, the size of tieNos, so a damaged count cannot index past it.
    const int kinds = g.StirrupKinds < 0 ? 0 : (g.StirrupKinds > 3 ? 3 : g.StirrupKinds);
    // The main bars and each tie kind that counts steel get a number and a row; one that counts none (no bars,
    // no diameter or no length) has neither, its number 0.
    std::vector<quantities::SteelRow> rows;
    // The number goes up only when a row is made, so skipped kinds leave no gaps. The cast to 16
    // bits can be cut short, but the check of the rows below rejects numbers above 32767 before
    // any is stored in the group.
    const auto add = [&](double quantity, int16_t steel, float diameter, float length, int16_t shape) -> int16_t {
        if (!quantities::CountsSteel(quantity, diameter, beams::RoundedUpValue(length))) return 0;
        rows.push_back(GroupRow(slab, GroupNo, ++bar, quantity, steel, diameter, length, shape, description, sheet));
        return static_cast<int16_t>(bar);
    };
    // Quantities are for the whole group: 4 columns with 8 main bars each give 32.
    const int16_t mainNo = add(double(columns) * g.MainBarCount, g.MainSteelType, g.MainBarDiameter, g.MainBarLength, 1);
    std::array<int16_t, 3> tieNos{};
    for (int k = 0; k < kinds; ++k)
        tieNos[std::size_t(k)] = add(double(columns) * g.StirrupCount[std::size_t(k)], g.StirrupSteelType,
                                     g.StirrupDiameter[std::size_t(k)], g.StirrupLength[std::size_t(k)], 3);
    for (const quantities::SteelRow& r : rows) {
        if (r.MainKey.empty() || r.IronIndex > 32767) {
            // The rollback also brings back the rows deleted above, so a refused group keeps its
            // earlier quantities.
            store.rollback();
            quantities::Tell(quantities::KeyTooWideMessage(2, slab, GroupNo, r.IronIndex, 0));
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
    // The numbers enter the record only after the commit, so a rolled-back save leaves the group
    // file's numbers as they were.
    g.MainBarNo = mainNo;
    for (int k = 0; k < kinds; ++k) g.StirrupBarNo[std::size_t(k)] = tieNos[std::size_t(k)];
    if (!columns::PutGroup(path, GroupNo, g)) {
        quantities::Tell(quantities::QuantityPrompt(quantities::MsgSaveFailed));
        return;
    }
    CurrentColumnGroup = g;
    Result = 0;
}

// Describes the main bar as an L of total length MainBarLength with a leg X, in memory only. With
// length 400 and X = 40 the points are (0,40), (0,0) and (360,0), and the two lengths 40 and 360
// add up to 400. The arrays are cleared first so that no points of an earlier shape remain.
void SetMainBarShape(columns::ColumnGroupRecord& g, float X)
{
    g.MainShapePoints = {};
    g.MainShapeCodes = {};
    g.MainShapeValues = {};
    const float L = g.MainBarLength;
    g.MainShapeCount = 3;
    g.MainShapePoints[0] = {0, X};
    g.MainShapePoints[1] = {0, 0};
    g.MainShapePoints[2] = {L - X, 0};
    g.MainShapeCodes[0] = 2;
    g.MainShapeCodes[1] = 3;
    g.MainShapeCodes[2] = 8;
    g.MainShapeValues[0] = {X, 2.0f};
    g.MainShapeValues[1] = {L - X, 3.0f};
}

GroupQuantitiesOutcome SaveColumnGroupsQuantities(const std::string& ProjectFolder, int16_t SlabNo, bool necks,
                                                  float neckAnchorLength, int first, int last)
{
    GroupQuantitiesOutcome out;
    const std::string path = columns::GroupsFilePath(ProjectFolder, columns::ColumnLevel{SlabNo, necks});
    const int count = columns::GroupRecordCount(path);
    if (count == 0 || first < 1) return out;
    if (last > count) last = count;
    // This pass writes nothing: the first live group whose Designed is not -1 ends the run with
    // its record number, before any quantity has changed.
    for (int i = first; i <= last; ++i) {
        columns::ColumnGroupRecord g;
        if (!columns::GetGroup(path, i, g)) continue;
        if (g.isLive() && g.Designed != -1) {
            out.undesignedRecord = i;
            return out;
        }
    }
    for (int i = first; i <= last; ++i) {
        columns::ColumnGroupRecord g;
        if (!columns::GetGroup(path, i, g) || !g.isLive()) continue;
        SetMainBarShape(g, necks ? neckAnchorLength : g.GroupSettings.AnchorLen);
        // The shape must be in the file before the quantities are saved, because
        // SaveColsGrpIronQnt reads the group again from there and writes that copy back.
        if (!columns::PutGroup(path, i, g)) {
            // Only the first failure is kept, 0 meaning none, and the run goes on with the
            // remaining groups.
            if (!out.failedRecord) out.failedRecord = i;
            continue;
        }
        int16_t result = 1;
        SaveColsGrpIronQnt(ProjectFolder, SlabNo, static_cast<int16_t>(i), result, necks ? 1 : 0);
        if (result == 0) ++out.saved;
        else if (!out.failedRecord) out.failedRecord = i;
    }
    return out;
}

} // namespace columns
