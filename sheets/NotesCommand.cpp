// General / Notes: note files (<name>.NOT in the project folder or the general folder) placed on the sheet as
// items of kind 5 at their upper-left corner, moved, deleted; in input mode Library a note file is written in the
// plain-text editor.
#include "sheets/GeneralCommands.h"

#include "drawing/AttributeRows.h"
#include "drawing/DrawingGlobals.h"
#include "sheets/redraw/Notes.h"
#include "drawing/fonts/VectorText.h"
#include "drawing/Primitives.h"
#include "sheets/redraw/SheetRedraw.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "shell/Prompts.h"
#include "sheets/CommandPattern.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/PointInput.h"
#include "state/Program.h"
#include "state/Prompts.h"
#include "state/Settings.h"

#include <algorithm>
#include <cmath>

namespace sheets {

namespace {

// Gives an empty text for an index past the loaded prompts.
std::string GraphicsPrompt(std::size_t k)
{
    return k < state::Prompts.Graphics.size() ? state::Prompts.Graphics[k] : std::string();
}

// Does nothing while the editor has no picture.
void Refresh()
{
    if (drawing::DrawSurface* s = sheets::Editor.picture) s->refresh();
}

// The order of the fields matters: takePicked() fills this by position, as pen, character width,
// character height, slant and line width.
struct NoteProps {
    int32_t pen = 1;
    float charWidth = 0.14f, charHeight = 0.14f, slant = 0, width = 0.1f;
};

// One run of the command on the open sheet file. choose() takes a note from a folder and pick()
// takes one from the sheet; both set the name and source, call measure() for the box and then go
// on to placing() or, for deletion, to drawNote() with the background pen.
class NotesRun {
public:
    explicit NotesRun(SheetCommand& cmd) : cmd_(cmd) {}

    void run(InputMode mode)
    {
        mode_ = mode;
        // A zero in the attribute row counts as not set and gives way to the fixed default. The
        // slant has no attribute here and starts at 0.
        props_.pen = drawing::Drawing.attributes[drawing::AttrRow::Notes][6] != 0 ? drawing::AttributePen(drawing::AttrRow::Notes, 6) : 1;
        props_.charWidth = drawing::Drawing.attributes[drawing::AttrRow::Notes][8] != 0 ? drawing::Drawing.attributes[drawing::AttrRow::Notes][8] : 0.14f;
        props_.charHeight = drawing::Drawing.attributes[drawing::AttrRow::Notes][9] != 0 ? drawing::Drawing.attributes[drawing::AttrRow::Notes][9] : 0.14f;
        props_.width = drawing::Drawing.attributes[drawing::AttrRow::Notes][7] != 0 ? drawing::Drawing.attributes[drawing::AttrRow::Notes][7] : 0.1f;
        slot_ = drawing::Fonts.defaultSlot;
        const drawing::WorldRect& v = drawing::SheetView.window.view;
        cursor_ = {(v.xmin + v.xmax) / 2.0, (v.ymin + v.ymax) / 2.0};
        if (mode == InputMode::Draw) choose();
        else if (mode == InputMode::Delete || mode == InputMode::Change) pick();
    }

private:
    bool stopped() const { return drawing::Redraw.stopRequest > 0; }
    int32_t drawingPen() const { return props_.pen; }

    // Measures the chosen note; false when it cannot be read.
    bool measure()
    {
        // Runs the note drawing with 1 where drawNote() passes 0, and takes the box size in w_ and
        // h_, which drawOutline() relies on. A slot outside 1 to 15 gives an empty font name
        // rather than an index out of range.
        int16_t result = 0;
        std::string name = name_;
        std::string font = slot_ >= 1 && slot_ <= 15 ? drawing::Fonts.slotNames[static_cast<std::size_t>(slot_)] : std::string();
        sheets::redraw::DrawNoteItem(sheets::Editor.pictureContext(), result, static_cast<float>(cursor_.x), static_cast<float>(cursor_.y), props_.charWidth,
                          props_.charHeight, source_, name, 1, font, w_, h_, drawingPen());
        return result == 1;
    }

    // The box hangs down from its upper corner, and to the left for a right-to-left font. With w_
    // = 3, h_ = 1 and text scale 2 at (10, 20) it reaches to (16, 18), or to (4, 18) when running
    // left.
    void drawOutline(drawing::PointW at, int16_t raster, int32_t pen)
    {
        const double w = static_cast<double>(w_) * sheets::Editor.sheetTextScale, h = static_cast<double>(h_) * sheets::Editor.sheetTextScale;
        const double xe = drawing::fonts::SlotRunsRightToLeft(slot_) ? at.x - w : at.x + w;
        drawing::DrawPolylineW(sheets::Editor.pictureContext(), {{at.x, at.y}, {xe, at.y}, {xe, at.y - h}, {at.x, at.y - h}, {at.x, at.y}}, raster, pen, 1, 0);
    }

    // Given the background pen, this paints the note out; given another, it shows it. measure()
    // must have run before, because the outline uses w_ and h_.
    void drawNote(drawing::PointW at, int32_t pen)
    {
        int16_t result = 0;
        std::string name = name_;
        std::string font = slot_ >= 1 && slot_ <= 15 ? drawing::Fonts.slotNames[static_cast<std::size_t>(slot_)] : std::string();
        // The size handed back here goes into locals, so the measured w_ and h_ are kept.
        float bw = 0, bh = 0;
        sheets::redraw::DrawNoteItem(sheets::Editor.pictureContext(), result, static_cast<float>(at.x), static_cast<float>(at.y), props_.charWidth,
                          props_.charHeight, source_, name, 0, font, bw, bh, pen);
        drawOutline(at, 0, pen);
        Refresh();
    }

    // Handed to viewRequest as the command's own redraw: the same two kinds of item that
    // NotesCommand draws before the input starts.
    void redrawOwn()
    {
        sheets::redraw::RedrawNoteItems(sheets::Editor.picture);
        sheets::redraw::RedrawTextItems(sheets::Editor.picture);
    }

    // --- Draw --------------------------------------------------------------------------------------------------
    void choose()
    {
        // The outer loop asks for the folder and the inner one for a note in it. A folder without
        // notes leads back to the folder question, while Esc in either list ends the command.
        for (;;) {
            int16_t result = 27;
            PickFromPopupList(result, source_, 2, {"", cmd_.prompt(174), cmd_.prompt(175)}, cmd_.prompt(169));
            if (result != 0 || stopped()) return;
            if (source_ != 1 && source_ != 2) continue;
            for (;;) {
                const std::vector<std::string> names = LibraryNames(NoteFolder(source_), "NOT", true);
                if (names.empty()) {
                    ShowMessage(GraphicsPrompt(6));
                    break;
                }
                // The empty first element makes the list positions count from 1, hence the minus 1
                // when the name is taken.
                std::vector<std::string> options{""};
                options.insert(options.end(), names.begin(), names.end());
                result = 27;
                // The position may come from a longer list in the other folder.
                if (listPos_ > static_cast<int16_t>(names.size())) listPos_ = 1;
                PickFromPopupList(result, listPos_, static_cast<int16_t>(names.size()), options, cmd_.prompt(165));
                if (result != 0 || stopped()) return;
                if (listPos_ < 1 || listPos_ > static_cast<int16_t>(names.size())) continue;
                name_ = names[static_cast<std::size_t>(listPos_ - 1)];
                if (!measure()) {
                    ShowMessage(cmd_.prompt(173));
                    continue;
                }
                // Esc while placing returns true, and the list of notes opens again.
                if (!placing(false)) return;
            }
        }
    }

    // The outline follows the cursor; a point places (Draw) or moves (Change) the note. False when the command
    // ends; true on Esc.
    bool placing(bool moving)
    {
        for (;;) {
            auto q = PointRequest::at(cursor_).followMoves().band(LineBand);
            // Place and pen are held so that the outline drawn after the question matches the one
            // drawn before it, whatever the user entered.
            const drawing::PointW at = cursor_;
            int32_t pen = drawingPen();
            drawOutline(at, 1, pen);
            const bool go = cmd_.ask(q, moving ? "07,20,71," : "20,71,", cmd_.prompt(166));
            drawOutline(at, 1, pen);
            if (q.result >= 0) cursor_ = {q.pointX, q.pointY};
            if (!go) return false;
            // While moving, Undo is the same as Esc: the record has not been written yet, so the
            // note stays where it was.
            if (q.keyCode == 27 || (moving && q.toolCode == tool::Undo)) return true;
            if (q.toolCode == 0 && q.result == 0) continue;
            if (q.toolCode == tool::Font) {
                ChooseFontSlot(slot_);
                continue;
            }
            if (q.toolCode == tool::PenAndSizes) {
                penAndSizes();
                continue;
            }
            // Enter goes on to the placing below even with a tool code set; other tools are view
            // requests.
            if (q.toolCode != 0 && q.keyCode != 13) {
                if (!cmd_.viewRequest([this] { redrawOwn(); })) return false;
                continue;
            }
            const drawing::PointW p{q.pointX, q.pointY};
            if (moving) {
                // The record is read again so that the fields writeFields() does not set keep
                // their stored values.
                cmd_.file().read(picked_);
                writeFields(p);
                cmd_.file().write(picked_);
                int32_t back = drawing::SheetView.backPen, dp = drawingPen();
                // pickedAt_ still holds the old corner, as only takePicked() sets it, so the old
                // outline is painted out there before the new one is drawn.
                drawOutline(pickedAt_, 0, back);
                drawOutline(p, 0, dp);
                Refresh();
                return true;
            }
            // Each point appends a new item and the loop goes on, so one chosen note can be placed
            // several times until Esc.
            records::NewSheetItem();
            writeFields(p);
            cmd_.file().append();
            drawNote(p, drawingPen());
            if (drawing::Redraw.stopRequest == 2) return false;
        }
    }

    // Fills the shared SheetItem, which the caller must first have reset or read. takePicked()
    // reads the same fields back, so the two must change together: corner in point 6, font slot in
    // x[8], folder in lastValue, sizes and slant in value 1 to 3.
    void writeFields(drawing::PointW p)
    {
        sheets::records::SheetItemRecord& it = records::SheetItem;
        it.flag = '1';
        it.kind = sheets::records::KindNote;
        it.x[6] = static_cast<float>(p.x);
        it.y[6] = static_cast<float>(p.y);
        it.x[8] = slot_;
        it.name1 = name_;
        // Blanks fill the 80 characters of the field; takePicked() trims them off again.
        it.name1.resize(80, ' ');
        it.lastValue = source_;
        it.pen = props_.pen;
        it.width = props_.width;
        it.value[1] = props_.charWidth;
        it.value[2] = props_.charHeight;
        it.value[3] = props_.slant;
    }

    void penAndSizes()
    {
        // Changes gather in a copy that is taken over at the end, so leaving the size fields drops
        // a newly chosen pen as well.
        NoteProps copy = props_;
        float w = copy.width;
        int32_t p = copy.pen;
        if (PickPenColor(3, w, p)) {
            copy.width = w;
            copy.pen = p;
        }
        std::vector<float> v{copy.charWidth, copy.charHeight, copy.slant};
        if (!AskSizeFields({cmd_.prompt(178), cmd_.prompt(179), cmd_.prompt(180)},
                           {"1,03.3,@1:.001,@2:999.999", "1,03.3,@1:.001,@2:999.999", "1,02.2,@1:0,@2:99.99"}, v))
            return;
        copy.charWidth = v[0];
        copy.charHeight = v[1];
        copy.slant = v[2];
        props_ = copy;
        // New character sizes change the note's box, so it is measured before the next outline is
        // drawn.
        measure();
    }

    // --- Delete and Change -------------------------------------------------------------------------------------
    void pick()
    {
        if (platform::Lof(cmd_.file().fileNo()) == 0) return;
        // Zero means nothing has been picked yet, and restore() then does nothing.
        picked_ = 0;
        for (;;) {
            auto q = PointRequest::at(cursor_).pick(2).band(LineBand);
            if (!cmd_.ask(q, mode_ == InputMode::Delete ? "07,45," : "", cmd_.prompt(mode_ == InputMode::Delete ? 170 : 171))) return;
            if (q.keyCode == 27) return;
            if (q.toolCode == tool::Undo && mode_ == InputMode::Delete) {
                restore();
                continue;
            }
            if (q.toolCode == tool::DeleteAll && mode_ == InputMode::Delete) {
                int16_t yes = 0;
                ConfirmYesNo(yes);
                if (stopped()) return;
                if (yes == 1) {
                    // The file has to be closed before the sheet is packed, and the run ends here
                    // because it has no open file any more.
                    cmd_.file().close();
                    PackCurrentSheet(sheets::records::KindNote);
                    return;
                }
                continue;
            }
            if (q.toolCode != 0 || q.result != 1) {
                if (!cmd_.viewRequest([this] { redrawOwn(); })) return;
                continue;
            }
            const long r = nearest({q.pointX, q.pointY});
            // Item records start at 2, so a smaller number means no note was found.
            if (r < 2) continue;
            picked_ = r;
            // Must come before measure(), which needs the name, folder, font slot and sizes of the
            // picked note. The cursor then starts a move from the note's own corner.
            takePicked();
            cursor_ = pickedAt_;
            // A note that cannot be measured is neither moved nor deleted; picking goes on.
            if (!measure()) {
                ShowMessage(cmd_.prompt(173));
                continue;
            }
            if (mode_ == InputMode::Change) {
                if (!placing(true)) return;
                continue;
            }
            int32_t back = drawing::SheetView.backPen;
            // Painted out first, then marked as not live. The record keeps its contents, which is
            // what lets restore() bring the note back.
            drawNote(pickedAt_, back);
            cmd_.file().setLive(r, false);
            const std::string head = cmd_.prompt(172);
            // With a non-English language the name stands before the message, otherwise after it.
            ShowStatusLines(state::Settings.NonEnglishLanguage != 0 ? name_ + " " + head : head + name_, "");
        }
    }

    long nearest(drawing::PointW p)
    {
        // Point 6 is where writeFields() stores the note's corner, so the search measures from
        // there.
        return cmd_.file().nearestItem(sheets::records::KindNote, 6, p.x, p.y);
    }

    void takePicked()
    {
        cmd_.file().read(picked_);
        const sheets::records::SheetItemRecord& it = records::SheetItem;
        name_ = platform::Trim(it.name1);
        pickedAt_ = {it.x[6], it.y[6]};
        // A stored folder number other than 1 is read as 2.
        source_ = it.lastValue == 1 ? 1 : 2;
        props_ = {it.pen, it.value[1], it.value[2], it.value[3], it.width};
        slot_ = platform::CIntClamped(it.x[8]);
    }

    // Brings back the note picked last, one step and no further, since picked_ holds a single
    // record number. Position, name and sizes are still in the record, so only kind and flag are
    // set again.
    void restore()
    {
        if (picked_ < 2) return;
        ShowStatusLines(cmd_.prompt(170), "");
        cmd_.file().read(picked_);
        records::SheetItem.kind = sheets::records::KindNote;
        records::SheetItem.flag = '1';
        cmd_.file().write(picked_);
        takePicked();
        // The outline in drawNote() needs the box of this note, not of one handled before.
        if (measure()) drawNote(pickedAt_, drawing::AttributePen(drawing::AttrRow::Notes, 6));
    }

    SheetCommand& cmd_;
    InputMode mode_ = InputMode::Draw;
    NoteProps props_;
    int16_t slot_ = 1, source_ = 1, listPos_ = 1;
    std::string name_;
    float w_ = 0, h_ = 0;
    long picked_ = 0;
    drawing::PointW cursor_{}, pickedAt_{};
};

// Input mode Library: the note file to write, by folder and name, in the plain-text editor.
void EditNoteFile(const state::PromptArray& p)
{
    // Takes the same line numbers as the command's prompts and turns them into places in the
    // array: 165 is element 1 and 174 is element 10. A number outside the array gives an empty
    // text.
    auto prompt = [&p](int line) {
        const int k = line - 164;
        return k >= 1 && k < static_cast<int>(p.size()) ? p[static_cast<std::size_t>(k)] : std::string();
    };
    // Static, so the folder chosen last is offered again the next time.
    static int16_t source = 1;
    int16_t result = 27;
    PickFromPopupList(result, source, 2, {"", prompt(174), prompt(175)}, prompt(169));
    if (result != 0 || drawing::Redraw.stopRequest > 0 || (source != 1 && source != 2)) return;
    // Repeats until a usable name is given; an empty name is asked for again without a message,
    // and a cancelled input leaves without opening the editor.
    for (;;) {
        std::string name;
        if (!InputText(state::Program.Title, shell::PromptLine("GNRL", 1465), name, TextInput(8)) || drawing::Redraw.stopRequest > 0) return;
        name = platform::Trim(name);
        if (name.empty()) continue;
        if (!LibraryNameUsable(name)) {
            ShowMessage(shell::PromptLine("GNRL", 1463));
            continue;
        }
        EditTextFile(NoteFolder(source) + "/" + name + ".NOT");
        return;
    }
}

} // namespace

void NotesCommand(InputMode& inputMode)
{
    // Writing a note file needs no item of the sheet, so this branch makes no SheetCommand. It
    // closes the marked files, clears the stop request and marks the command active by itself, and
    // resets the graphic input at the end.
    if (inputMode == InputMode::Library) {
        sheets::Editor.openFiles.closeMarked();
        drawing::Redraw.stopRequest = 0;
        sheets::Editor.commandActive = true;
        EditNoteFile(shell::LoadFormPrompts("GRPGNRL", 165, 17));
        ResetGraphicInput();
        return;
    }
    SheetCommand cmd(165, 17);
    const drawing::WorldRect& s = drawing::SheetView.window.sheet;
    int32_t pen = drawing::AttributePen(drawing::AttrRow::Notes, 6);
    // Five points, the last repeating the first, so that the sheet's frame is closed.
    drawing::DrawPolylineW(sheets::Editor.pictureContext(), {{s.xmin, s.ymin}, {s.xmax, s.ymin}, {s.xmax, s.ymax}, {s.xmin, s.ymax}, {s.xmin, s.ymin}}, 0,
                       pen, 1, 0.1f);
    Refresh();
    // An empty sheet file has no note to delete or change.
    if ((inputMode == InputMode::Delete || inputMode == InputMode::Change) && platform::Lof(cmd.file().fileNo()) == 0) return;
    // Texts and notes are drawn before the input starts, so the user sees what can be picked; stop
    // request 2 during either ends the command before any question is asked.
    sheets::redraw::RedrawTextItems(sheets::Editor.picture);
    if (drawing::Redraw.stopRequest == 2) return;
    sheets::redraw::RedrawNoteItems(sheets::Editor.picture);
    if (drawing::Redraw.stopRequest == 2) return;
    NotesRun run(cmd);
    run.run(inputMode);
}

} // namespace sheets
