#pragma once
// The placement flow every Locate command of the sheet editor follows: a mode loop over placing (Draw), deleting
// (Delete) and moving (Change) located details, any other input mode running as Draw and written back. Placing picks
// an element, measures its detail, drags its outline (a click that leaves part of it past the sheet's frame is
// refused with a message and the drag goes on), writes the sheet item (rewriting the element's earlier item where
// the kind's rule finds one), marks the element and draws the detail. Deleting and moving pick the nearest item by
// its insertion point (the lower record wins a tie); undo and Esc during a move put the picked item back; delete-all
// takes the command's kinds off the sheet and ends the command.
//
// A kind plugs in by deriving from PlacementFlow: which element (picker and outline), which record to rewrite,
// the item's own fields, the located mark, and the redraw of its own items.
//
// The sheet and the elements' marks and quantity rows are kept in step by the order of the writes: the sheet
// holds no item whose element is not marked. Placing (and putting an item back) writes the marks and rows first
// and the item last; deleting (one item or all) takes out the rows only the leaving items keep, then takes the
// items off the sheet by their flags, which needs no room, and then lets the marks follow: a full disk leaves
// the items and their rows, or neither. A step cut short (a kill, a full disk) can thus leave only marks and
// rows that no item needs, never an item without them; the next opening of the project clears those
// (RepairPlacedMarks), and a write that fails here is told, with the element's marks following the sheet as it
// stayed. What a placement stores before its point is given (a group's quantities saved on the engineer's word,
// a pile cap's stirrup, a slab's mesh row, all stored before the detail is measured, so that its frame holds the
// marks it shows) is held back (HeldBack) and goes again when the placement does not reach the sheet: Esc, the
// stop key, a detail that cannot be drawn, an item that could not be written leave the store and the records as
// they were.
#include "drawing/AttributeRows.h"
#include "drawing/DrawSurface.h"
#include "drawing/DrawingGlobals.h"
#include "platform/Files.h"
#include "quantities/SteelQuantities.h"
#include "sheets/records/SheetRecords.h"
#include "sheets/EditorState.h"
#include "sheets/CommandPattern.h"
#include "sheets/locate/LocateServices.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sheets::locate {

// A name field of a sheet item: cut to 80 characters and padded with blanks.
std::string Field80(const std::string& s);

// The outline of a detail of width w and height h from its insertion point (top-left): (0,h) (w,h) (w,0)
// (0,0) (0,h) moved so that point 1 is the origin.
std::vector<drawing::PointW> OutlineOfSize(float w, float h);

// What a placement stores before its item is written (a group's quantity rows and the marks in its record, a
// pile cap's stirrup, a slab's mesh row): held as it was before, so that a placement abandoned at any step (Esc,
// the stop key, a detail that cannot be drawn, an item that could not be written) leaves the store and the
// records as they were. Kept only once the item is on the sheet.
class HeldBack {
public:
    // The rows of one element (a key of quantities::ElementKey) as they are now; once per key until cleared. A
    // store that cannot be read holds nothing and makes readable() false until the next keep or putBack.
    void rows(const std::string& elementKey);
    bool readable() const { return !unreadable_; }
    // Record n of a file of records of length `length` as it is now (a file that was not there goes again, one
    // that was shorter is cut back); once per file and record until cleared.
    void record(const std::string& path, long n, int length);
    // Everything held goes back as it was (the rows of each element, each record), and nothing is held.
    void putBack();
    // The placement reached the sheet: what it stored stays.
    void keep();
    bool empty() const { return rows_.empty() && records_.empty(); }

private:
    struct Rows {
        std::string element;
        std::vector<quantities::SteelRow> before;
    };
    struct Bytes {
        std::string path;
        long n = 0;
        int length = 0;
        long records = -1;      // whole records the file held (-1: there was no file)
        platform::Record before;
    };
    std::vector<Rows> rows_;
    std::vector<Bytes> records_;
    bool unreadable_ = false;
};

class PlacementFlow {
public:
    virtual ~PlacementFlow() = default;
    // Runs the command in the editor's input mode (a mode other than Draw, Delete or Change becomes Draw, here and
    // in the caller).
    void run(InputMode& mode);

protected:
    PlacementFlow(sheets::records::ItemKind kind, int stateIndex, drawing::AttrRow::Row attributeRow, float defaultScale);

    enum class Choice { Chosen, Again, End };
    // The element lists the command needs; false ends the command at once, silently.
    virtual bool prepare() = 0;
    // True when a sheet without records ends the command before any mode runs.
    virtual bool needsSheetRecords() const { return true; }
    // Mode 2: the picker and the outline (outline_) of the chosen element.
    virtual Choice choose() = 0;
    // The live item this placement rewrites (0: a new item). The found item is read into the command where the
    // kind says so; its outline is drawn over by the flow.
    virtual long recordToWrite() = 0;
    // The kind's own fields of the item being written (the common ones are set).
    virtual void fillItem(sheets::records::SheetItemRecord& item) = 0;
    // The element's located mark (and whatever goes with it) before a placement, a move or an undo reaches the
    // sheet; false when the mark could not be written (the item is then not written). A kind that refuses having
    // written nothing and told the user why sets markTold_: the flow then neither unmarks nor tells again.
    virtual bool markPlaced() = 0;
    // The element's mark and rows follow the sheets as they are (after a placement that did not reach the sheet).
    virtual void followMarks() = 0;
    // The detail itself at its insertion point (the outline is drawn by the flow).
    virtual void drawDetail(float x, float y) = 0;
    // A picked, restored or found item's element into the command.
    virtual void takeItem(const sheets::records::SheetItemRecord& item) = 0;
    // After the picked item was flagged deleted.
    virtual void afterDelete(const sheets::records::SheetItemRecord& item) = 0;
    // The kinds delete-all removes, and what follows for the elements whose items were removed.
    virtual std::vector<int16_t> deleteAllKinds() const { return {kind_}; }
    virtual void afterDeleteAll(const std::vector<sheets::records::SheetItemRecord>& removed) = 0;
    // Draws the command's own items of the sheet again (the pen serves items without their own).
    virtual void redrawOwn(int32_t pen) = 0;

    // followMarks, a failure of which the next opening of the project mends.
    void unmark();
    // What the placement being chosen stored: put back when it does not reach the sheet.
    HeldBack held_;
    // False, told, with what was held put back, when the store could not be read as the rows were held: the
    // placement stores nothing then (its rows could not be put back as they were).
    bool storeReadable();
    // Takes the items of recordNos (on the current sheet) off it with the quantity rows only they keep, both or
    // neither (TakeRowsOfLeavingItems): the rows first, then the items' flags. False, told, when nothing changed.
    bool takeOff(const std::vector<long>& recordNos);
    // The first live item of the command's kind from record 2 on that matches, 0 when none.
    long findItem(const std::function<bool(const sheets::records::SheetItemRecord&)>& match);
    // Reads a found earlier item's outline into the command and draws it over with the background pen.
    void takeOutlineAndErase(const sheets::records::SheetItemRecord& item);
    void drawOutline(float x, float y, int32_t pen, int16_t rasterMode, int16_t lineType, float width);

    SheetCommand cmd_;
    sheets::records::ItemKind kind_;
    int state_;
    InputMode mode_ = InputMode::Draw;
    std::string slab_, element_;
    float scale_;
    int16_t fontSlot_ = 1;
    int32_t pen_ = 1;
    float width_ = 0.1f;
    int16_t lineType_ = 1;
    std::array<float, 7> values_{};        // 1 pen, 2..4 the field dialog, 6 line width
    std::vector<drawing::PointW> outline_;     // relative to point 1
    float curX_ = 0, curY_ = 0, lastX_ = 0, lastY_ = 0;
    long picked_ = 0;
    float pickedX_ = 0, pickedY_ = 0;
    bool moved_ = false;
    bool markTold_ = false;
    long movedCopy_ = 0;                   // the item a completed move wrote, until the next pick
    long moving_ = 0;                      // the picked item of a move: live on the sheet until its copy is
                                           // written, so a move cut short leaves it where it was

private:
    enum class Drag { Placed, Esc, End };
    bool placeOne();
    bool pickLoop(bool move);
    Drag drag(const std::string& tools);
    // A drag whose placing click is refused, with a message, while the outline reaches past the sheet's frame
    // (what a plot would cut off); the detail stays in hand.
    Drag dragInside(const std::string& tools);
    bool pastSheetEdge(float x, float y) const;
    void place();
    // Writes SheetItem over record n (0: appends it); true when done. A failure is told and the element's marks
    // follow the sheet.
    bool writeItem(long& n);
    // markPlaced before an item is written; false (told) when the mark could not be written. Whatever fails, the
    // element's marks follow the sheet again (unmark).
    bool markFirst();
    // Puts the picked item back (a move's pen and values with it); false when that could not be written.
    bool restore();
    void undo();
    bool deleteAll(bool& ended);
    void dialogs();
    long nearest(float x, float y);
    void centre();
};

// The placement flow over a section (a beam's span, a column or footing group): the steps the kinds share to
// measure, draw, write and take back the item's section fields. The kind's entry of the table of located kinds
// (details/LocatedItems.h) draws the section and stores what its placing records; the kind gives its purpose.
class SectionFlow : public PlacementFlow {
protected:
    SectionFlow(sheets::records::ItemKind kind, int stateIndex, drawing::AttrRow::Row attributeRow, drawing::DetailPurpose purpose)
        : PlacementFlow(kind, stateIndex, attributeRow, 20), purpose_(purpose)
    {
    }

    // The command's section at (x, y) as the kind's drawing takes it.
    details::LocatedCall call(float x, float y) const;
    // What placing the section stores besides its item, for the call: the kind's store step (nothing for a kind
    // without one). A kind that stores at steps of its own says so by overriding it.
    virtual void storePlacement(const details::LocatedCall& c) const;
    // Stores the placement at the measuring point and measures the section on a measuring surface: the
    // drawing's answers are in c. The outline round it (relative to its point; empty when it measures nothing).
    std::vector<drawing::PointW> measure(details::LocatedCall& c) const;
    // Stores the placement at (x, y) and draws the section there on the sheet editor's picture.
    void drawSection(float x, float y) const;

    // The earlier item r of this section, which the placement rewrites: its outline drawn over, and its fields
    // taken into the command when takeFields; the new outline stays.
    void takeEarlierItem(long r, bool takeFields);

    void fillItem(sheets::records::SheetItemRecord& item) override;
    void takeItem(const sheets::records::SheetItemRecord& item) override;
    void drawDetail(float x, float y) override { drawSection(x, y); }

    const drawing::DetailPurpose purpose_;
    std::string label_;
    int16_t index_ = 0;       // the span, or the group's record
    float cut_ = 0;           // the cut's place along the span (0 mid-span), or a group's text size
    float sizeH_ = 10, sizeW_ = 10;
};

} // namespace sheets::locate
