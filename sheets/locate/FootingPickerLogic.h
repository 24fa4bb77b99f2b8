#pragma once
// What the footing group picker (SlcFtGrp) shows and decides, without its window: the group read for a list
// position by its own record number, the section name (the stored one, else the default name), the page of
// the group's kind with its read-only values and visible rows, the columns' shapes and dimensions (from the
// linked neck group or the group's own data), the sketch number, and what OK and Cancel hand back.
#include "foundations/FootingGroupRecord.h"
#include "sheets/locate/LocateServices.h"

#include <array>
#include <string>

namespace sheets::locate {

struct FootingColumnView {
    int shape = 1;                         // 1..7 (0 read as 1)
    int count = 0;                         // dimensions shown (a..)
    std::array<std::string, 5> dims;       // a..e as text, the first `count` shown
};

struct FootingPickerView {
    int type = 1;                          // page: footing type, 0 read as 1
    bool located = false;
    std::string sheet;
    // Value boxes of the page, 1-based (element 0 unused); a box with visible false is hidden with its label.
    std::array<std::string, 13> values;
    std::array<bool, 13> visible{};
    bool loadTypeTicked = false;           // isolated page: eccentric load
    int pileType = 1;
    int sketch = 0;                        // picture number: 1, 2, 3 or 6; 0 none
    bool secondColumn = false;             // combined footings show row (2)
    std::array<FootingColumnView, 2> columns;
    int headerCount = 0;                   // header letters a.. shown
};

class FootingPickerLogic {
public:
    // defaultName1 / defaultName2: the default-name prefixes of font slots 1 and 2.
    FootingPickerLogic(GroupPick& pick, std::string defaultName1, std::string defaultName2);

    // A list position (1-based) becomes the selection and its group is read; false when none can be read.
    bool select(int position);
    int position() const { return position_; }
    const FootingPickerView& view() const { return view_; }
    const foundations::FootingGroupRecord& group() const { return rec_; }
    // The name box's text for the group shown.
    const std::string& name() const { return name_; }

    void accept(const std::string& nameBox);
    void cancel();

private:
    void fillColumns();

    GroupPick& p_;
    std::string default1_, default2_;
    int position_ = 0;
    foundations::FootingGroupRecord rec_;
    std::string name_;
    FootingPickerView view_;
};

// Plain decimal text of up to 7 significant digits.
std::string PlainValue(double v);

} // namespace sheets::locate
