// General / Text: single-line texts of the vector fonts with a leader of up to four points and an optional
// circle, as items of kind 4.
#include "sheets/GeneralCommands.h"

#include "drawing/AttributeRows.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/Primitives.h"
#include "sheets/redraw/SheetRedraw.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "sheets/CommandPattern.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/PointInput.h"
#include "sheets/ItemGeometry.h"
#include "state/Program.h"
#include "state/Settings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sheets {

namespace {

// A text item keeps up to 80 characters of its wording (Name1 of its record).
constexpr int MaxTextLength = 80;

// Settings of the text in hand, used both for a new text and for a picked one, whose stored values
// replace them. The character sizes are kept unscaled and are multiplied by the editor's sheet
// text scale when drawn; circle is 1 for a text with a circle and 0 without.
struct TextSettings {
    std::string text;
    int32_t pen = 1;
    float width = 0.254f;
    int16_t lineType = 1;
    float charWidth = 0.14f, charHeight = 0.22f, angle = 0, slant = 0;
    int16_t slot = 1;
    int16_t circle = 0;
};

void Refresh()
{
    if (drawing::DrawSurface* s = sheets::Editor.picture) s->refresh();
}

// The wording of a text, asked until it fits its record: the box takes a longer text whole, and such a text is
// refused with the limit told and offered again as typed, to be shortened (never cut here). False when the box
// is cancelled or a stop request came.
bool AskWording(const std::string& caption, std::string& text)
{
    // With whole set the box hands back wording longer than the limit, so its real length can be
    // measured and reported below.
    InputFormat format = TextInput(MaxTextLength);
    format.whole = true;
    for (;;) {
        std::string typed = text;
        if (!InputText(state::Program.Title, caption, typed, format)) return false;
        if (drawing::Redraw.stopRequest > 0) return false;
        // Assigned before the length test so that the next round offers the long wording again: 85
        // characters typed fail the test against 80 and come back in the box as 85. After a
        // cancel, text may therefore hold refused wording, which is why both callers pass a copy
        // of their own text.
        text = typed;
        if (static_cast<int>(typed.size()) <= MaxTextLength) return true;
        ShowMessage(TooLongTextMessage(static_cast<int>(typed.size()), MaxTextLength));
        if (drawing::Redraw.stopRequest > 0) return false;
    }
}

// One run of the command. The settings, leader, cursor and picked record number live here because
// the adding and picking branches share the same placing loop, which tells them through a Next
// value how to go on.
class TextRun {
public:
    TextRun(SheetCommand& cmd, InputMode mode) : cmd_(cmd), mode_(mode) {}

    void start()
    {
        // Pen, width, line type and character sizes come from the attribute row for texts. A width
        // or size of 0 in that row counts as unset and gives way to the built-in value, so a text
        // is not drawn with zero size.
        s_.pen = drawing::AttributePen(drawing::AttrRow::Texts, 6);
        s_.width = drawing::Drawing.attributes[drawing::AttrRow::Texts][3] != 0 ? drawing::Drawing.attributes[drawing::AttrRow::Texts][3] : 0.254f;
        s_.lineType = drawing::AttributeLineType(drawing::AttrRow::Texts);
        s_.charWidth = drawing::Drawing.attributes[drawing::AttrRow::Texts][8] != 0 ? drawing::Drawing.attributes[drawing::AttrRow::Texts][8] : 0.14f;
        s_.charHeight = drawing::Drawing.attributes[drawing::AttrRow::Texts][9] != 0 ? drawing::Drawing.attributes[drawing::AttrRow::Texts][9] : 0.22f;
        s_.slot = drawing::Fonts.defaultSlot;
        const drawing::WorldRect& v = drawing::SheetView.window.view;
        // The cursor starts in the middle of the visible window: a view from 0 to 10 in x gives 5.
        cursor_ = {(v.xmin + v.xmax) / 2.0, (v.ymin + v.ymax) / 2.0};
    }

    // Returns when the command ends.
    void run()
    {
        // ViewOnly serves here as the copy mode: a text is picked and new items are then placed
        // with its wording and settings.
        if (mode_ == InputMode::ViewOnly || mode_ == InputMode::Delete || mode_ == InputMode::Change) pick();
        else add();
    }

private:
    // What follows a placing step: End leaves the command, Pick goes back to picking, NewText asks
    // for the next wording, and Place keeps the placing loop running.
    enum class Next { End, Pick, NewText, Place };

    bool stopped() const { return drawing::Redraw.stopRequest > 0; }
    std::string prompt(int line) const { return cmd_.prompt(line); }

    // --- adding ------------------------------------------------------------------------------------------------
    void add()
    {
        for (;;) {
            if (!askText()) return;
            const Next n = place();
            if (n == Next::End) return;
        }
    }

    bool askText()
    {
        // The circle is switched off for each new text, while the other settings carry over from
        // the text before and the last wording is offered as the start of the next.
        s_.circle = 0;
        std::string t = s_.text;
        if (!AskWording(prompt(149), t) || stopped()) return false;
        s_.text = t;
        return true;
    }

    std::array<drawing::PointW, 6> outlineAt(drawing::PointW p) const
    {
        // The outline depends on the number of characters, not on the letters themselves, so
        // changing the size, angle or slot gives a new outline without touching the wording.
        return TextOutline(p.x, p.y, static_cast<int>(s_.text.size()), s_.charWidth, s_.charHeight, s_.angle, s_.slot,
                           sheets::Editor.sheetTextScale);
    }

    void drawPreview(drawing::PointW at)
    {
        // place() calls this before and after each question with the same cursor, leader and
        // settings, so that both calls draw exactly the same lines. Code that changes any of these
        // must stay outside that pair.
        int32_t cursorPen = sheets::Editor.cursorPen;
        // Once a leader is begun, a line from its last point to the cursor shows the next segment.
        if (!leader_.empty())
            drawing::DrawPolylineW(sheets::Editor.pictureContext(), {leader_.back(), at}, 1, cursorPen, 1, 0);
        const auto o = outlineAt(at);
        drawing::DrawPolylineW(sheets::Editor.pictureContext(), {o[1], o[2], o[3], o[4], o[5]}, 1, cursorPen, s_.lineType, 0);
        if (s_.circle == 1) {
            const CircleW c = TextCircle(o, s_.charWidth, s_.charHeight, sheets::Editor.sheetTextScale);
            int32_t pen = s_.pen;
            drawing::DrawCircleW(sheets::Editor.pictureContext(), 1, pen, s_.lineType, static_cast<float>(c.x), static_cast<float>(c.y),
                             static_cast<float>(c.radius), s_.width, 0);
        }
    }

    void drawLeader(int32_t pen)
    {
        // A single point has no segment to draw. Passing the background pen erases a leader drawn
        // earlier, as long as leader_ still holds the same points.
        if (leader_.size() >= 2) drawing::DrawPolylineW(sheets::Editor.pictureContext(), leader_, 0, pen, s_.lineType, 0.1f);
    }

    // The placing loop (adding, copying, and placing an edited text again).
    Next place()
    {
        // The leader starts empty, so a copied or edited text gets new points and does not keep
        // its stored ones.
        leader_.clear();
        for (;;) {
            auto q = PointRequest::at(cursor_).followMoves();
            drawPreview(cursor_);
            const bool go = cmd_.ask(q, "20,25,07,38,71,", prompt(146));
            drawPreview(cursor_);
            // Taken over after the second preview call, which still needs the old position.
            if (q.result >= 0) cursor_ = {q.pointX, q.pointY};
            if (!go) return Next::End;
            if (q.keyCode == 27) {
                int32_t back = drawing::SheetView.backPen;
                drawLeader(back);
                leader_.clear();
                if (mode_ == InputMode::Change) {
                    // The item was erased from the picture when it was picked, so Esc has to draw
                    // it again. edit() has already written the new wording by then, so the text
                    // comes back at its old place with the new wording.
                    restorePicked();
                    return Next::Pick;
                }
                if (mode_ == InputMode::ViewOnly) return Next::Pick;
                return Next::End;
            }
            if (q.keyCode == 13) {
                if (const Next n = finish(); n != Next::Place) return n;
                continue;
            }
            if (q.result == 0 && q.toolCode == 0) continue;   // a move
            if (q.toolCode == 0) {
                // A click adds a leader point. Four is the most a record takes, so the fourth
                // click finishes the text by itself; with fewer, Enter does it.
                leader_.push_back({q.pointX, q.pointY});
                drawLeader(s_.pen);
                if (leader_.size() < 4) continue;
                if (const Next n = finish(); n != Next::Place) return n;
                continue;
            }
            switch (q.toolCode) {
            case tool::Font:
                ChooseFontSlot(s_.slot);
                if (stopped()) return Next::End;
                eraseLeader();
                break;
            case tool::CircleRoundText: s_.circle = s_.circle == 1 ? 0 : 1; break;
            case tool::PenAndSizes:
                settings(true);
                if (stopped()) return Next::End;
                eraseLeader();
                break;
            case tool::Rotate:
                // The leader goes first, since the angle is asked with two points on the same
                // picture. The size fields follow, already showing the new angle, so it can be
                // corrected by number.
                eraseLeader();
                if (!angleByTwoPoints()) return Next::End;
                settings(false);
                if (stopped()) return Next::End;
                break;
            case tool::Undo:
                if (!leader_.empty()) {
                    int32_t back = drawing::SheetView.backPen;
                    // Erase with the old points, then drop the last one, then draw the rest. With
                    // A, B and C placed, A-B-C is erased, A-B is drawn and the cursor goes back to
                    // B. Dropping the point first would leave the segment B-C on the picture.
                    drawLeader(back);
                    leader_.pop_back();
                    drawLeader(s_.pen);
                    if (!leader_.empty()) cursor_ = leader_.back();
                }
                break;
            default:
                // The unfinished leader is not in the sheet file yet, so redrawing the stored
                // texts would not bring it back; the callback draws it after them.
                if (!cmd_.viewRequest([this] {
                        sheets::redraw::RedrawTextItems(sheets::Editor.picture);
                        drawLeader(s_.pen);
                    }))
                    return Next::End;
                break;
            }
        }
    }

    void eraseLeader()
    {
        int32_t back = drawing::SheetView.backPen;
        drawLeader(back);
        leader_.clear();
    }

    // Ends the placing: the leader's end is fitted to the outline, the item is saved and drawn,
    // and the return value depends on the mode. The leader must stay filled until both are done,
    // because save() stores its points and drawItem() draws them.
    Next finish()
    {
        int32_t back = drawing::SheetView.backPen;
        // The working leader runs to the insertion point, while the saved one may end elsewhere,
        // so the working lines are taken off first.
        drawLeader(back);
        // Enter with nothing placed: an edited text waits for its place; adding ends, as with Esc.
        if (leader_.empty()) {
            if (mode_ == InputMode::Change) return Next::Place;
            return mode_ == InputMode::ViewOnly ? Next::Pick : Next::End;
        }
        const drawing::PointW insertion = leader_.back();
        const auto o = outlineAt(insertion);
        // The last point clicked is the insertion point, and the leader's end is worked out from
        // the outline and the point before it. With clicks at (0,0), (5,5) and (9,5), the text is
        // inserted at (9,5), and the third leader point is replaced by the end found coming from
        // (5,5). A single click has no leader line and stays as it is.
        if (leader_.size() >= 2) leader_.back() = LeaderEnd(o, leader_[leader_.size() - 2]);
        save(insertion);
        drawItem(insertion, s_.pen);
        leader_.clear();
        if (mode_ == InputMode::Change) return Next::Pick;
        // A copy may be placed again; a typed text is placed once, and the box asks for the next.
        return mode_ == InputMode::ViewOnly ? Next::Place : Next::NewText;
    }

    // Stores the text in the shared sheet item record and writes it: over the picked record in
    // Change, otherwise as an appended item.
    void save(drawing::PointW insertion)
    {
        if (leader_.empty()) return;
        long n = 0;
        if (mode_ == InputMode::Change) {
            if (picked_ < 2) return;
            n = picked_;
            // Reading the record first keeps the stored values of the fields not set below.
            cmd_.file().read(n);
        } else {
            records::NewSheetItem();
        }
        sheets::records::SheetItemRecord& it = records::SheetItem;
        it.flag = '1';
        it.kind = sheets::records::KindText;
        it.name1 = s_.text;
        // The wording is padded with blanks to its fixed length, and the real length goes into
        // x[7]. PUMP is stored as 4 characters and 76 blanks with x[7] = 4, so takePicked() can
        // cut the padding off again and still keep blanks typed at the end.
        it.name1.resize(MaxTextLength, ' ');
        it.x[7] = static_cast<float>(s_.text.size());
        it.pointCount = static_cast<int16_t>(leader_.size());
        // Leader points go to indexes 1 to 4. Index 6 holds the insertion point, because the last
        // leader point may have been moved to the outline.
        for (std::size_t i = 0; i < leader_.size(); ++i) {
            it.x[i + 1] = static_cast<float>(leader_[i].x);
            it.y[i + 1] = static_cast<float>(leader_[i].y);
        }
        it.x[6] = static_cast<float>(insertion.x);
        it.y[6] = static_cast<float>(insertion.y);
        it.x[8] = s_.slot;
        it.pen = s_.pen;
        it.width = s_.width;
        it.value[1] = s_.charWidth;
        it.value[2] = s_.charHeight;
        it.value[3] = s_.slant;
        it.value[4] = s_.angle;
        it.lastValue = s_.circle;
        if (mode_ == InputMode::Change) cmd_.file().write(n);
        else cmd_.file().append();
    }

    // Draws the whole text, with its leader and circle, in the pen given. Callers pass the
    // background pen to erase an item, so s_ and leader_ must then match what is on the picture.
    void drawItem(drawing::PointW insertion, int32_t pen)
    {
        drawLeader(pen);
        const auto o = outlineAt(insertion);
        if (s_.circle == 1) {
            const CircleW c = TextCircle(o, s_.charWidth, s_.charHeight, sheets::Editor.sheetTextScale);
            int32_t p = pen;
            drawing::DrawCircleW(sheets::Editor.pictureContext(), 0, p, s_.lineType, static_cast<float>(c.x), static_cast<float>(c.y),
                             static_cast<float>(c.radius), s_.width, 0);
        }
        drawing::ShxTextRequest t;
        t.text = s_.text;
        t.x = static_cast<float>(insertion.x);
        t.y = static_cast<float>(insertion.y);
        t.fontName = drawing::Fonts.currentName;
        // A character height of 0.22 at a sheet text scale of 2 is drawn 0.44 high, while the
        // record keeps 0.22.
        t.height = s_.charHeight * sheets::Editor.sheetTextScale;
        t.width = s_.charWidth * sheets::Editor.sheetTextScale;
        t.rotation = s_.angle;
        t.oblique = s_.slant;
        t.pen = pen;
        t.fontSlot = s_.slot;
        t.strokeWidth = s_.width;
        drawing::DrawKernelText(sheets::Editor.pictureContext(), t);
        Refresh();
    }

    void settings(bool withPen)
    {
        if (withPen) {
            // Copies are handed to the picker, so width and pen change together or, when nothing
            // is chosen, not at all.
            float w = s_.width;
            int32_t p = s_.pen;
            if (PickPenColor(3, w, p)) {
                s_.width = w;
                s_.pen = p;
            }
        }
        // The order of the values, the prompts, the formats and the reading back below must agree:
        // width, height, angle, slant.
        std::vector<float> v{s_.charWidth, s_.charHeight, s_.angle, s_.slant};
        if (AskSizeFields({prompt(155), prompt(156), prompt(157), prompt(158)},
                          {"1,03.3,@1:.001,@2:999.999", "1,03.3,@1:.001,@2:999.999", "1,03.3,@1:-999.999,@2:999.999",
                           "1,02.2,@1:0,@2:99.99"},
                          v)) {
            s_.charWidth = v[0];
            s_.charHeight = v[1];
            s_.angle = v[2];
            s_.slant = v[3];
        }
    }

    // False when a stop request ends the command; Esc leaves the angle unchanged.
    bool angleByTwoPoints()
    {
        drawing::PointW p1, p2;
        const int r = cmd_.askTwoPoints(cursor_, prompt(147), [] { sheets::redraw::RedrawTextItems(sheets::Editor.picture); }, false, p1, p2);
        if (r < 0) return false;
        if (r == 1)
            s_.angle = TextItemAngleFromTwoPoints(static_cast<float>(p1.x), static_cast<float>(p1.y),
                                                  static_cast<float>(p2.x), static_cast<float>(p2.y));
        ShowStatusLines("", "");
        return true;
    }

    // --- picking -----------------------------------------------------------------------------------------------
    void pick()
    {
        // No text is picked yet, so Undo does nothing until one has been.
        picked_ = 0;
        const char* tools = mode_ == InputMode::Delete ? "07,45," : mode_ == InputMode::Change ? "20,25,07,71," : "45,";
        const int line = mode_ == InputMode::Delete ? 150 : mode_ == InputMode::Change ? 151 : 152;
        for (;;) {
            auto q = PointRequest::at(cursor_).pick(2);
            if (!cmd_.ask(q, tools, prompt(line))) return;
            if (q.keyCode == 27) return;
            if (q.toolCode == tool::Font) {
                ChooseFontSlot(s_.slot);
                continue;
            }
            if (q.toolCode == tool::Undo) {
                if (mode_ == InputMode::Delete) undoDelete();
                else if (mode_ == InputMode::Change) restorePicked();
                continue;
            }
            if (q.toolCode == tool::PenAndSizes) {
                settings(true);
                continue;
            }
            if (q.toolCode == tool::Rotate) {
                if (!angleByTwoPoints()) return;
                continue;
            }
            if (q.toolCode == tool::DeleteAll) {
                int16_t yes = 0;
                ConfirmYesNo(yes);
                if (stopped()) return;
                if (yes == 1) {
                    // The sheet file is closed before the packing step runs, and the command then
                    // ends, since the loop could not go on working with the closed file.
                    cmd_.file().close();
                    PackCurrentSheet(sheets::records::KindText);
                    return;
                }
                picked_ = 0;
                continue;
            }
            if (q.toolCode != 0 || q.result != 1) {
                if (!cmd_.viewRequest([] { sheets::redraw::RedrawTextItems(sheets::Editor.picture); })) return;
                continue;
            }
            const long n = nearest({q.pointX, q.pointY});
            // Numbers below 2 count as no text found, the same limit that the saving and restoring
            // methods test.
            if (n < 2) continue;
            picked_ = n;
            // Loads the stored settings, leader and insertion point, which the drawing below
            // needs. With the background pen it erases the text in Delete and Change; a text to
            // copy is drawn in its own pen and stays visible.
            takePicked();
            cursor_ = insertion_;
            drawItem(insertion_, mode_ == InputMode::ViewOnly ? s_.pen : drawing::SheetView.backPen);
            if (mode_ == InputMode::Delete) {
                // The record is marked as not live but keeps its place and contents, so Undo can
                // bring it back. Just one number is remembered, so Undo reaches the last text
                // picked.
                cmd_.file().setLive(n, false);
                const std::string text = s_.text;
                ShowStatusLines(NonEnglish() ? text + " " + prompt(149) : prompt(149) + " " + text, "");
                continue;
            }
            if (mode_ == InputMode::Change) {
                if (!edit()) return;
                continue;
            }
            // Copy: texts placed are new items.
            if (place() == Next::End) return;
        }
    }

    static bool NonEnglish() { return state::Settings.NonEnglishLanguage != 0; }

    long nearest(drawing::PointW p)
    {
        // The search goes by point 6, the insertion point, so a click near the far end of a long
        // leader may find a different text.
        return cmd_.file().nearestItem(sheets::records::KindText, 6, p.x, p.y, true);
    }

    void takePicked()
    {
        cmd_.file().read(picked_);
        const sheets::records::SheetItemRecord& it = records::SheetItem;
        // The stored length is held within 0 to 80 before it is used to cut the wording out of its
        // padding.
        const int len = std::clamp<int>(platform::CIntClamped(it.x[7]), 0, 80);
        s_.text = platform::Left(it.name1, len);
        s_.pen = it.pen;
        s_.width = it.width;
        s_.charWidth = it.value[1];
        s_.charHeight = it.value[2];
        s_.slant = it.value[3];
        s_.angle = it.value[4];
        s_.slot = platform::CIntClamped(it.x[8]);
        s_.circle = it.lastValue == 1 ? 1 : 0;
        leader_.clear();
        // The stored count is held to the four points a record has room for: a count of 7 would
        // read points 1 to 4 and leave the insertion point at index 6 out of the leader.
        const int n = std::clamp<int>(it.pointCount, 0, 4);
        for (int i = 1; i <= n; ++i) leader_.push_back({it.x[i], it.y[i]});
        insertion_ = {it.x[6], it.y[6]};
    }

    // Writes the picked text back live and draws it as stored.
    void restorePicked()
    {
        if (picked_ < 2) return;
        ShowStatusLines(prompt(151), "");
        cmd_.file().read(picked_);
        records::SheetItem.flag = '1';
        records::SheetItem.kind = sheets::records::KindText;
        cmd_.file().write(picked_);
        takePicked();
        drawItem(insertion_, s_.pen);
        leader_.clear();
    }

    void undoDelete()
    {
        if (picked_ < 2) return;
        ShowStatusLines(prompt(150), "");
        // Reading the record again keeps its wording, place and sizes; just the kind and the live
        // mark are set before it is written back.
        cmd_.file().read(picked_);
        records::SheetItem.kind = sheets::records::KindText;
        records::SheetItem.flag = '1';
        cmd_.file().write(picked_);
        takePicked();
        drawItem(insertion_, s_.pen);
        leader_.clear();
    }

    // Editing: the new wording, then the text is placed again over its record. False when the command ends.
    bool edit()
    {
        std::string t = s_.text;
        if (!AskWording(prompt(149), t)) {
            // Picking has already erased the text, so a cancelled box must put it back on the
            // picture before the next pick.
            restorePicked();
            return !stopped();
        }
        // Read afresh so that just the wording and its length change. They are written before the
        // new place is asked, and so stay in the file even when the placing is broken off.
        cmd_.file().read(picked_);
        s_.text = t;
        records::SheetItem.name1 = s_.text;
        records::SheetItem.name1.resize(MaxTextLength, ' ');
        records::SheetItem.x[7] = static_cast<float>(s_.text.size());
        cmd_.file().write(picked_);
        if (stopped()) return false;
        leader_.clear();
        return place() != Next::End;
    }

    SheetCommand& cmd_;
    InputMode mode_;
    TextSettings s_;
    // Points clicked so far while placing, or the stored leader after a text has been picked.
    std::vector<drawing::PointW> leader_;
    drawing::PointW cursor_{}, insertion_{};
    // Record number of the last text picked; below 2 means none.
    long picked_ = 0;
};

} // namespace

void TextCommand(InputMode& inputMode)
{
    SheetCommand cmd(143, 20);
    TextRun run(cmd, inputMode);
    // Must come before the run, since it gives the cursor and the settings their first values.
    run.start();
    sheets::redraw::RedrawTextItems(sheets::Editor.picture);
    if (drawing::Redraw.stopRequest == 2) return;
    // With an empty sheet file there is nothing to pick, so Delete and Change end here.
    if ((inputMode == InputMode::Delete || inputMode == InputMode::Change) && platform::Lof(cmd.file().fileNo()) == 0) return;
    run.run();
}

} // namespace sheets
