/*
 * Builds what the footing picker displays for one group and writes the outcome to the caller's
 * pick. select reads the group, settles its name, fills the page of its type and then has
 * fillColumns add the column data. accept and cancel both hand back the last position that select
 * managed to read. Linked neck groups take precedence over the footing's own copies of column
 * shape and dimensions.
 */
#include "sheets/locate/FootingPickerLogic.h"

#include "BASEDLL/Formatting.h"
#include "columns/ColumnDesign.h"
#include "columns/ColumnFiles.h"
#include "columns/ColumnGroupRecord.h"
#include "foundations/FootingGroups.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "state/Project.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

using columns::CurrentColumnGroup;

namespace sheets::locate {

// Seven digits hide the noise of a float widened to double: 0.1f prints as 0.1. From 10000000
// upwards %g switches to exponent form.
std::string PlainValue(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}

namespace {

// The default title names the group itself: the prompt's words up to its group-name stem (after its last
// slash), then the group's name; a group without a name by its record number after the whole prompt.
std::string DefaultTitle(const std::string& prompt, const std::string& group, int record)
{
    // With a name, "Footing A/B" and group "F1" give "Footing A/F1"; a prompt without a slash is
    // kept whole before the name.
    if (group.empty()) return prompt + std::to_string(record);
    const std::size_t slash = prompt.find_last_of('/');
    return (slash == std::string::npos ? prompt : prompt.substr(0, slash + 1)) + group;
}

// How many of the dimensions a..e a column shape has; 0 for no known shape.
int DimensionCount(int shape)
{
    // Indexed by shape number, with element 0 as filler: shape 2 has one dimension, shape 3 has
    // five.
    static constexpr int counts[8] = {0, 2, 1, 5, 4, 4, 5, 4};
    return shape >= 1 && shape <= 7 ? counts[shape] : 0;
}

// The DF the footing's drawing and its necks' bars stand on: the first linked neck group's length, else the
// group's own DF (a copy taken when the neck was linked, stale once the necks change).
float UsedDF(const foundations::FootingGroupRecord& g)
{
    // Only type 2 looks at a second link. The first neck that can be read decides: if its length
    // is not positive, the group's own DF is used and the second link is not tried.
    const std::string necks = columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{0, true});
    for (int k = 0; k < (g.type() == 2 ? 2 : 1); ++k) {
        const int link = g.NeckGroupNos[static_cast<std::size_t>(k)];
        columns::ColumnGroupRecord neck;
        if (link >= 1 && columns::GetGroup(necks, link, neck)) return neck.Length > 0 ? neck.Length : g.FootingDF;
    }
    return g.FootingDF;
}

} // namespace

FootingPickerLogic::FootingPickerLogic(GroupPick& pick, std::string defaultName1, std::string defaultName2)
    : p_(pick), default1_(std::move(defaultName1)), default2_(std::move(defaultName2))
{
}

// The members change only after a successful read, so a failure keeps the former selection and its
// view.
bool FootingPickerLogic::select(int position)
{
    if (position < 1 || position > static_cast<int>(p_.groups.size())) return false;
    const int record = p_.groups[static_cast<std::size_t>(position - 1)].RecordNo;
    foundations::FootingGroupRecord g;
    if (!foundations::ReadFootingGroup(state::Project.Path, record, g)) return false;
    position_ = position;
    rec_ = g;
    name_ = platform::Trim(g.SectionLabel);
    // Only font slots 1 and 2 have a default; with another slot the name stays empty.
    if (name_.empty()) {
        if (p_.fontSlot == 1) name_ = DefaultTitle(default1_, g.name(), record);
        else if (p_.fontSlot == 2) name_ = DefaultTitle(default2_, g.name(), record);
    }
    // Starting from a fresh view keeps boxes of the former footing's page from staying visible.
    FootingPickerView v;
    v.type = g.type();
    v.located = g.LocatedFlag == 1;
    if (v.located) v.sheet = platform::Trim(g.SheetName);
    const int pileType = platform::CIntClamped(g.Settings.pileCap(1));
    v.pileType = pileType == 0 ? 1 : pileType;
    // Filling a box also shows it, so a rule that hides a filled box must come after its set call.
    auto set = [&v](int box, double value) {
        v.values[static_cast<std::size_t>(box)] = PlainValue(value);
        v.visible[static_cast<std::size_t>(box)] = true;
    };
    switch (v.type) {
    case 1:
        set(1, g.Repetitions);
        set(2, g.Pu);
        set(4, UsedDF(g));
        set(5, g.FootingH);
        set(6, g.FootingA);
        set(7, g.FootingB);
        set(8, g.Footingd);
        // A load type other than 1 ticks the box and reveals boxes 9 and 10; with type 1 they hold
        // their values but stay hidden.
        v.loadTypeTicked = g.LoadType != 1;
        set(9, g.Cx1);
        set(10, g.Cy1);
        v.visible[9] = v.visible[10] = v.loadTypeTicked;
        set(11, g.MuxPu2);
        set(12, g.Muy);
        v.sketch = 1;
        break;
    // The second load goes to box 3 here, not 11 as in type 1. Boxes 9 and 11 take the first
    // column's pair, 10 and 12 the second's.
    case 2:
        set(1, g.Repetitions);
        set(2, g.Pu);
        set(3, g.MuxPu2);
        set(4, UsedDF(g));
        set(5, g.FootingH);
        set(6, g.FootingA);
        set(7, g.FootingB);
        set(8, g.Footingd);
        set(9, g.Cx1);
        set(11, g.Cy1);
        set(10, g.Cx2);
        set(12, g.Cy2);
        v.sketch = 2;
        v.secondColumn = true;
        break;
    case 3: {
        set(1, g.Repetitions);
        set(2, g.Pu);
        set(4, UsedDF(g));
        set(5, g.Footingd);
        // Written directly, since this box needs its own number format; its visibility is set
        // below.
        v.values[6] = basedll::FormatNumberByMask(basedll::Variant(g.FootingA), "####.#");
        set(7, g.FootingH);
        set(8, g.FootingB);
        const bool designed = g.DesignedFlag == -1;
        v.visible[6] = designed;
        // Overrides the visibility set above: a designed group with pile type 2 shows box 6 but
        // not 7 and 8.
        v.visible[7] = v.visible[8] = designed && v.pileType == 1;
        v.sketch = v.pileType == 1 ? 3 : v.pileType == 2 ? 6 : 0;
        break;
    }
    default:
        break;   // kinds without a page of their own show none
    }
    // Must come before fillColumns, which reads secondColumn from view_ and writes the columns
    // into it.
    view_ = v;
    fillColumns();
    return true;
}

// Starts from the footing's own shape and dimensions and replaces both together when the linked
// neck can be read, so the two sources are never mixed.
void FootingPickerLogic::fillColumns()
{
    const int columnsShown = view_.secondColumn ? 2 : 1;
    const std::string necks = columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{0, true});
    int header = 0;
    for (int k = 1; k <= columnsShown; ++k) {
        FootingColumnView& c = view_.columns[static_cast<std::size_t>(k - 1)];
        const std::size_t i = static_cast<std::size_t>(k - 1);
        int shape = rec_.ColumnShapes[i];
        std::array<float, 5> dims{rec_.ColumnDimA[i], rec_.ColumnDimB[i], rec_.ColumnDimC[i], rec_.ColumnDimD[i],
                                  rec_.ColumnDimE[i]};
        const int neck = rec_.NeckGroupNos[i];
        // Reads into the shared CurrentColumnGroup, so whatever group it held before is replaced;
        // with two linked columns it ends up holding the second.
        if (neck >= 1 && columns::GetGroup(necks, neck, CurrentColumnGroup)) {
            shape = CurrentColumnGroup.Shape;
            dims = {CurrentColumnGroup.DimA, CurrentColumnGroup.DimB, CurrentColumnGroup.DimC, CurrentColumnGroup.DimD,
                    CurrentColumnGroup.DimE};
        }
        // Shape 0 counts as 1 and so shows two dimensions; an unknown shape such as 9 keeps a
        // count of 0.
        c.shape = shape == 0 ? 1 : shape;
        const int n = DimensionCount(c.shape);
        if (n > 0) {
            c.count = n;
            for (int j = 0; j < n; ++j) c.dims[static_cast<std::size_t>(j)] = PlainValue(dims[static_cast<std::size_t>(j)]);
        }
        // The header follows the wider row: columns of shapes 2 and 3 need one and five letters,
        // so five are shown.
        header = std::max(header, c.count);
    }
    view_.headerCount = header;
}

void FootingPickerLogic::accept(const std::string& nameBox)
{
    p_.position = static_cast<int16_t>(position_);
    p_.label = platform::Trim(nameBox);
}

// Cancel still hands back the position, but with the name select worked out instead of the box's
// text. Before a successful select the position is 0 and the label is left alone.
void FootingPickerLogic::cancel()
{
    p_.position = static_cast<int16_t>(position_);
    if (position_ >= 1) p_.label = name_;
}

} // namespace sheets::locate
