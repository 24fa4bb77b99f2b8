// General / Title outside input mode Library: title blocks of the library placed on the sheet as items of kind 8
// (the name and the frame outline at its place), moved with an optional snap to a corner of the view, deleted
// one by one or all together.
#include "sheets/GeneralCommands.h"

#include "drawing/AttributeRows.h"
#include "drawing/DisplayList.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/Primitives.h"
#include "sheets/redraw/SheetRedraw.h"
#include "sheets/redraw/TitleBlocks.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "shell/Prompts.h"
#include "sheets/CommandPattern.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/PointInput.h"
#include "sheets/ItemGeometry.h"

#include <algorithm>
#include <cmath>

using drawing::WorldRect;

namespace sheets {

namespace {

constexpr int NoTitleBlockLine = 1530;

// The drawing scale is 1 while a title command runs and what it was afterwards.
struct DrawingScaleKept {
    // The initializer runs before the constructor body, so the old scale is saved before 1
    // overwrites it.
    float scale = sheets::Editor.drawingScale;
    DrawingScaleKept() { sheets::Editor.drawingScale = 1; }
    ~DrawingScaleKept() { sheets::Editor.drawingScale = scale; }
};

// What store() writes into the item: pen, width and three sizes, which go to value[1] to value[3].
// It is kept apart from pen_ and width_, which serve for drawing on the screen.
struct Properties {
    int32_t pen = 0;
    float width = 0;
    float size1 = 0, size2 = 0, size3 = 0;
};

void Refresh()
{
    if (drawing::DrawSurface* s = sheets::Editor.picture) s->refresh();
}

// Runs one title command on the open sheet. Placing goes list, definition, cursor loop, store().
// Change goes pick, readPicked(), then the same cursor loop with moving set. The steps hand over
// through outline_, name_, props_ and picked_, and the record itself passes through the shared
// records::SheetItem, so a read of another record in between would change what the next step sees.
class TitleRun {
public:
    explicit TitleRun(SheetCommand& cmd) : cmd_(cmd) {}

    void run(InputMode mode)
    {
        mode_ = mode;
        pen_ = drawing::AttributePen(drawing::AttrRow::TitleBlocks, 2);
        // A zero width in the attribute row means not set, and 0.1 is used instead.
        width_ = drawing::Drawing.attributes[drawing::AttrRow::TitleBlocks][3] != 0 ? drawing::Drawing.attributes[drawing::AttrRow::TitleBlocks][3] : 0.1f;
        lineType_ = drawing::AttributeLineType(drawing::AttrRow::TitleBlocks);
        // These are starting values. readDefinition() replaces them from a live first record, and
        // pick() replaces them from the item being moved.
        props_ = {pen_, width_, static_cast<float>(lineType_), 0, drawing::Drawing.attributes[drawing::AttrRow::TitleBlocks][8]};
        fontSlot_ = drawing::Fonts.defaultSlot;
        if (mode == InputMode::Draw) placeFromLibrary();
        else if (mode == InputMode::Delete || mode == InputMode::Change) pick();
    }

private:
    bool stopped() const { return drawing::Redraw.stopRequest > 0; }

    void drawOutline(int16_t raster, int32_t pen, float width)
    {
        // An outline of fewer than two points draws nothing, so callers need not test for an empty
        // one.
        if (outline_.size() >= 2) drawing::DrawPolylineW(sheets::Editor.pictureContext(), outline_, raster, pen, lineType_, width);
    }

    // Shifts the whole outline so that its first point lands on p. With points (0,0) and (180,40)
    // and p at (10,5), the second becomes (190,45).
    void moveOutlineTo(drawing::PointW p)
    {
        if (outline_.empty()) return;
        // The shift is worked out before the loop, because the loop's first step already
        // overwrites outline_[0].
        const double dx = p.x - outline_[0].x, dy = p.y - outline_[0].y;
        for (drawing::PointW& q : outline_) q = {q.x + dx, q.y + dy};
    }

    // --- Draw --------------------------------------------------------------------------------------------------
    void placeFromLibrary()
    {
        for (;;) {
            // The folder is read again on each pass, so the list is up to date after every
            // placing.
            const std::vector<std::string> names = LibraryNames(TitleBlockFolder(), "TIT", true);
            if (names.empty()) {
                // Nothing to choose: say where title blocks come from rather than ending without a word.
                ShowMessage(shell::PromptLine("GNRL", NoTitleBlockLine));
                return;
            }
            // The blank first entry makes the list count from 1, in step with listPos_; the name
            // is then taken at listPos_ - 1.
            std::vector<std::string> options{""};
            options.insert(options.end(), names.begin(), names.end());
            // Preset to the Esc code, so a list that leaves it untouched counts as cancelled; 0
            // means a choice was made.
            int16_t result = 27;
            PickFromPopupList(result, listPos_, static_cast<int16_t>(names.size()), options, cmd_.prompt(208));
            if (result != 0 || stopped()) return;
            if (listPos_ < 1 || listPos_ > static_cast<int16_t>(names.size())) continue;
            name_ = names[static_cast<std::size_t>(listPos_ - 1)];
            if (!readDefinition()) continue;
            const WorldRect& v = drawing::SheetView.window.view;
            // False here covers Esc as well as a stop request, and both end the command. After a
            // placed block the list comes back for another one.
            if (!placing({(v.xmin + v.xmax) / 2.0, (v.ymin + v.ymax) / 2.0}, false)) return;
        }
    }

    // The outline and properties of the definition's first record; false for an empty or unreadable file.
    bool readDefinition()
    {
        TitleBlockFile f;
        if (!f.open(name_) || f.recordCount() == 0) return false;
        const sheets::records::TitleBlockElement e = f.read(1);
        outline_.clear();
        // A first record that is not live still counts as readable: the block goes on with an
        // empty outline and the properties it had before.
        if (!e.isLive()) return true;
        props_ = {e.pen, e.width, e.a2, e.a3, e.a4};
        if (e.type == 1) {
            // The count comes from the file, so it is held within the size of the coordinate
            // arrays, which are used from index 1.
            const int n = std::clamp<int>(e.pointCount, 0, sheets::records::MaxItemPoints);
            for (int i = 1; i <= n; ++i) outline_.push_back({e.x[i], e.y[i]});
        }
        return true;
    }

    // Follows the cursor with the outline and stores the block at the point given. False when the command ends.
    bool placing(drawing::PointW at, bool moving)
    {
        lineType_ = 1;
        drawing::PointW shown = at;
        for (;;) {
            auto q = PointRequest::at(shown).snaps(static_cast<int>(sheets::Editor.snap.pick), PointSnaps).followMoves();
            moveOutlineTo(shown);
            int32_t cp = sheets::Editor.cursorPen;
            // Drawn with raster 1 before the wait and again with the same place, pen and width
            // after it. The outline must not move between the two calls, or the second would not
            // fall on the first.
            drawOutline(1, cp, width_);
            const bool go = cmd_.ask(q, moving ? "20,25," : "30,31,32,69,", cmd_.prompt(238));
            drawOutline(1, cp, width_);
            const drawing::PointW before = shown;
            // A negative result brings no usable point, so the outline stays where it was.
            if (q.result >= 0) shown = {q.pointX, q.pointY};
            if (!go) return false;
            if (q.keyCode == 27) {
                // The item was blanked on the screen when it was picked, so it has to be written
                // and drawn again at its stored place.
                if (moving) restore(true);
                return moving;
            }
            // No tool and result 0 is just a cursor move: go round and draw the outline at the new
            // place.
            if (q.toolCode == 0 && q.result == 0) continue;
            if (q.toolCode == tool::PenAndSizes) {
                // The point that came with the tool choice is dropped, so the outline stays where
                // it was before the dialog.
                shown = before;
                penAndSizes();
                if (stopped()) return false;
                continue;
            }
            // Other tools are passed on as view requests, with a callback that redraws the title
            // items. Enter is let through and places the block.
            if (q.toolCode != 0 && q.keyCode != 13) {
                if (!cmd_.viewRequest([this] { sheets::redraw::RedrawTitleItems(sheets::Editor.picture, pen_); })) return false;
                continue;
            }
            drawing::PointW p{q.pointX, q.pointY};
            // The corner snap needs the block's size, taken from the first point to the third, the
            // opposite corner of a rectangle. For (0,0), (180,0), (180,40) that gives 180 by 40.
            // With fewer than three points the given point is used as it is.
            if (q.pickMode == 2 && outline_.size() >= 3) {
                const float w = static_cast<float>(outline_[2].x - outline_[0].x);
                const float h = static_cast<float>(outline_[2].y - outline_[0].y);
                p = CornerSnap(p, w, h, drawing::SheetView.window.view);
            }
            moveOutlineTo(p);
            // Stored before it is drawn, because the full redraw after a move has to find the item
            // at its new place.
            store();
            int32_t dp = pen_;
            drawOutline(0, dp, width_);
            showContent(moving);
            Refresh();
            if (moving) {
                const WorldRect& v = drawing::SheetView.window.view;
                // The next pick starts one hundredth of the view away from the block's first
                // point; in a view 200 wide that is 2 units to the right.
                cursor_ = {p.x + 0.01 * (v.xmax - v.xmin), p.y + 0.01 * (v.ymax - v.ymin)};
            }
            return true;
        }
    }

    // The block as it will print, with the project's texts, as soon as it is placed. A moved block's old texts
    // cannot be taken off one by one (they keep their own pens), so the picture is drawn again.
    void showContent(bool moving)
    {
        if (moving) {
            drawing::ClearDrawingArea(sheets::Editor.picture);
            sheets::redraw::RedrawAll(sheets::Editor.picture);
            return;
        }
        if (outline_.empty()) return;
        sheets::redraw::TitleFields fields;
        sheets::redraw::FillTitleFields(fields);
        sheets::redraw::DrawTitleBlock(sheets::Editor.pictureContext(), name_, static_cast<float>(outline_[0].x), static_cast<float>(outline_[0].y), fields,
                            &outline_);
    }

    // Keeps one item per title-block name: if a live item of that name exists, its record is
    // rewritten at the new place, otherwise a record is appended. A move relies on this too, since
    // it finds its own record by name. picked_ ends up on the record written.
    void store()
    {
        long r = 0;
        const long count = cmd_.file().recordCount();
        // The search starts at record 2 and stops at the first match. Names are compared trimmed
        // and in upper case, because the stored name is padded with blanks.
        for (long i = 2; i <= count && r == 0; ++i) {
            const sheets::records::SheetItemRecord it = sheets::records::DecodeSheetItem(platform::GetRecord(cmd_.file().fileNo(), i));
            if (it.isLive() && it.kind == sheets::records::KindTitleBlock && platform::UCase(platform::Trim(it.name1)) == platform::UCase(name_))
                r = i;
        }
        if (r > 0) {
            // The old outline leaves the screen; the item keeps its record.
            const std::vector<drawing::PointW> kept = outline_;
            // Besides giving the old outline, this read fills records::SheetItem, so fields not
            // set below, such as value[4], keep their stored contents.
            cmd_.file().read(r);
            outline_.clear();
            const int n = std::clamp<int>(records::SheetItem.pointCount, 0, sheets::records::MaxItemPoints);
            for (int i = 1; i <= n; ++i) outline_.push_back({records::SheetItem.x[i], records::SheetItem.y[i]});
            int32_t back = drawing::SheetView.backPen;
            drawOutline(0, back, records::SheetItem.width);
            Refresh();
            outline_ = kept;
        } else {
            records::NewSheetItem();
        }
        sheets::records::SheetItemRecord& it = records::SheetItem;
        it.flag = '1';
        it.kind = sheets::records::KindTitleBlock;
        it.subtype = 0;
        it.pointCount = static_cast<int16_t>(outline_.size());
        for (std::size_t i = 0; i < outline_.size() && i < sheets::records::MaxItemPoints; ++i) {
            it.x[i + 1] = static_cast<float>(outline_[i].x);
            it.y[i + 1] = static_cast<float>(outline_[i].y);
        }
        it.pen = props_.pen;
        it.width = props_.width;
        it.lineType = 1;
        it.value[1] = props_.size1;
        it.value[2] = props_.size2;
        it.value[3] = props_.size3;
        it.name1 = name_;
        it.name1.resize(80, ' ');
        it.fontSlot = fontSlot_;
        if (r > 0) cmd_.file().write(r);
        else r = cmd_.file().append(fontSlot_);
        picked_ = r;
    }

    // The two dialogs stand alone: cancelling one leaves its values as they were and does not undo
    // the other. Pen and width go to the drawing members and to props_, so the screen and the
    // stored item agree.
    void penAndSizes()
    {
        float w = width_;
        int32_t p = pen_;
        if (PickPenColor(3, w, p)) {
            width_ = w;
            pen_ = p;
            props_.pen = p;
            props_.width = w;
        }
        std::vector<float> v{props_.size1, props_.size2, props_.size3};
        if (AskSizeFields({cmd_.prompt(233), cmd_.prompt(234), cmd_.prompt(236)},
                          {"1,03.3,@1:.001,@2:999.999", "1,03.3,@1:.001,@2:999.999", "1,02.2,@1:0,@2:99.99"}, v)) {
            props_.size1 = v[0];
            props_.size2 = v[1];
            props_.size3 = v[2];
        }
    }

    // --- Delete and Change -------------------------------------------------------------------------------------
    void pick()
    {
        if (platform::Lof(cmd_.file().fileNo()) == 0) return;
        picked_ = 0;
        const WorldRect& v = drawing::SheetView.window.view;
        cursor_ = {(v.xmin + v.xmax) / 2.0, (v.ymin + v.ymax) / 2.0};
        for (;;) {
            auto q = PointRequest::at(cursor_).snaps(2, PointSnaps).band(RectangleBand);
            if (!cmd_.ask(q, mode_ == InputMode::Delete ? "07,45," : "07,69,", cmd_.prompt(mode_ == InputMode::Delete ? 239 : 240))) return;
            if (q.keyCode == 27) return;
            if (q.toolCode == tool::Undo) {
                restore(false);
                continue;
            }
            if (q.toolCode == tool::DeleteAll) {
                int16_t yes = 0;
                ConfirmYesNo(yes);
                if (stopped()) return;
                if (yes == 1) {
                    cmd_.file().close();
                    // The items are drawn in the background pen while their records still exist;
                    // packing comes after that. The file is closed by then, so the command ends
                    // here.
                    sheets::redraw::RedrawTitleItems(sheets::Editor.picture, drawing::SheetView.backPen);
                    PackCurrentSheet(sheets::records::KindTitleBlock);
                    return;
                }
                picked_ = 0;
                continue;
            }
            if (q.toolCode != 0 || q.result != 1) {
                if (!cmd_.viewRequest([this] { sheets::redraw::RedrawTitleItems(sheets::Editor.picture, pen_); })) return;
                continue;
            }
            cursor_ = {q.pointX, q.pointY};
            const long r = nearest(cursor_);
            // Item records start at 2, so a smaller number means no block was found near the
            // point.
            if (r < 2) continue;
            picked_ = r;
            readPicked();
            int32_t back = drawing::SheetView.backPen;
            drawOutline(0, back, width_);
            if (mode_ == InputMode::Delete) {
                // The record stays in the file and just loses its live mark, which is what lets
                // restore() bring it back by number.
                cmd_.file().setLive(r, false);
                continue;
            }
            // Takes over the item's own pen and sizes, so that store() writes these back and not
            // the attribute defaults.
            props_ = {records::SheetItem.pen, records::SheetItem.width, records::SheetItem.value[1], records::SheetItem.value[2], records::SheetItem.value[3]};
            showNameLabel();
            const bool go = placing({records::SheetItem.x[1], records::SheetItem.y[1]}, true);
            ShowPrintLabel("");
            if (!go) return;
        }
    }

    // The block being moved, by name, beside the drawing.
    void showNameLabel() { ShowPrintLabel(cmd_.prompt(208) + name_); }

    long nearest(drawing::PointW p)
    {
        return cmd_.file().nearestItem(sheets::records::KindTitleBlock, 1, p.x, p.y);
    }

    // Loads record picked_ into records::SheetItem and copies its outline, name, angle and line
    // type. picked_ must already hold a valid record number.
    void readPicked()
    {
        cmd_.file().read(picked_);
        const sheets::records::SheetItemRecord& it = records::SheetItem;
        outline_.clear();
        const int n = std::clamp<int>(it.pointCount, 0, sheets::records::MaxItemPoints);
        for (int i = 1; i <= n; ++i) outline_.push_back({it.x[i], it.y[i]});
        name_ = platform::Trim(it.name1);
        pickedAngle_ = it.value[4];
        pickedLineType_ = it.lineType;
    }

    // Brings the last picked block back (tool 7), or puts a block being moved back where it was (Esc).
    void restore(bool moving)
    {
        if (picked_ < 2) return;
        // Read again from the file, because the shared record may have changed since the pick. The
        // file still holds the old coordinates, as a move writes nothing before its point is
        // given.
        cmd_.file().read(picked_);
        records::SheetItem.kind = sheets::records::KindTitleBlock;
        records::SheetItem.subtype = 0;
        records::SheetItem.flag = '1';
        if (moving) {
            // Pen, width and sizes chosen during the move are kept; Esc takes back just the place.
            records::SheetItem.pen = props_.pen;
            records::SheetItem.lineType = lineType_;
            records::SheetItem.width = props_.width;
            records::SheetItem.value[1] = props_.size1;
            records::SheetItem.value[2] = props_.size2;
            records::SheetItem.value[3] = props_.size3;
            records::SheetItem.value[4] = pickedAngle_;
        }
        cmd_.file().write(picked_);
        // Brings outline_ back to the stored coordinates, since it followed the cursor during a
        // move.
        readPicked();
        if (!moving) {
            lineType_ = pickedLineType_;
            width_ = records::SheetItem.width;
        }
        int32_t dp = pen_;
        drawOutline(0, dp, width_);
        Refresh();
    }

    SheetCommand& cmd_;
    InputMode mode_ = InputMode::Draw;
    int32_t pen_ = 1;
    float width_ = 0.1f;
    int16_t lineType_ = 1, pickedLineType_ = 1;
    int16_t fontSlot_ = 1;
    float pickedAngle_ = 0;
    Properties props_;
    std::vector<drawing::PointW> outline_;
    std::string name_;
    int16_t listPos_ = 1;
    // Record number of the last picked or stored item. Values below 2 mean none, and restore()
    // then does nothing.
    long picked_ = 0;
    drawing::PointW cursor_{};
};

} // namespace

void TitleCommand(InputMode& inputMode)
{
    // Declared first and so destroyed last: the scale stays 1 until the run and the sheet command
    // are gone.
    DrawingScaleKept keep;
    SheetCommand cmd(187, 55);
    sheets::redraw::RedrawTitleItems(sheets::Editor.picture, drawing::AttributePen(drawing::AttrRow::TitleBlocks, 2));
    TitleRun run(cmd);
    run.run(inputMode);
}

} // namespace sheets
