// General / North arrow: one symbol of the library per sheet (kind 7), placed with its scales and rotation;
// placing again replaces the sheet's arrow, delete mode removes it.
#include "sheets/GeneralCommands.h"

#include "drawing/AttributeRows.h"
#include "drawing/DrawingGlobals.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/fonts/Symbols.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "sheets/CommandPattern.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/PointInput.h"
#include "sheets/ItemGeometry.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"

#include <algorithm>
#include <cmath>

namespace sheets {

namespace {

// An index past the loaded prompts gives an empty text instead of reading beyond the array.
std::string GraphicsPrompt(std::size_t k)
{
    return k < state::Prompts.Graphics.size() ? state::Prompts.Graphics[k] : std::string();
}

// One run of the command. choose() fills the name, scales and angle and has prepare() build the
// symbol image from them; place() shows that image at cursor_ and save() writes the same values to
// the sheet file.
class ArrowRun {
public:
    explicit ArrowRun(SheetCommand& cmd) : cmd_(cmd) {}
    // The image stays open for the previews of the whole run and is closed here, whichever way the
    // run ends.
    ~ArrowRun()
    {
        if (image_ > 0) platform::CloseQuietly(image_);
    }

    void run(InputMode mode)
    {
        pen_ = drawing::AttributePen(drawing::AttrRow::NorthArrow, 2);
        // A zero in the attribute row counts as not set, and scale 1 is taken, since a scale of 0
        // would shrink the symbol to nothing.
        sx_ = drawing::Drawing.attributes[drawing::AttrRow::NorthArrow][8] != 0 ? drawing::Drawing.attributes[drawing::AttrRow::NorthArrow][8] : 1.0f;
        sy_ = drawing::Drawing.attributes[drawing::AttrRow::NorthArrow][9] != 0 ? drawing::Drawing.attributes[drawing::AttrRow::NorthArrow][9] : 1.0f;
        sheets::redraw::RedrawNorthArrow(sheets::Editor.picture, pen_);
        if (drawing::Redraw.stopRequest == 2) return;
        if (mode == InputMode::Delete) {
            int16_t yes = 0;
            ConfirmYesNo(yes);
            if (drawing::Redraw.stopRequest > 0 || yes != 1) return;
            // The arrow is painted out in the background pen before its record goes, and the
            // command's file is closed before the sheet is packed.
            sheets::redraw::RedrawNorthArrow(sheets::Editor.picture, drawing::SheetView.backPen);
            cmd_.file().close();
            PackCurrentSheet(sheets::records::KindNorthArrow);
            return;
        }
        const drawing::WorldRect& v = drawing::SheetView.window.view;
        // Esc while placing comes back here, so the library is listed again and the picker
        // reopens.
        for (;;) {
            // Choosing.
            names_ = LibraryNames(state::Program.SymbolsPath, "Sym", false);
            if (names_.empty()) {
                ShowMessage(GraphicsPrompt(5));
                return;
            }
            // An arrow already on the sheet gives the starting scales and angle in place of the
            // attributes. This is repeated on each return to choosing, so values changed but not
            // placed give way to the stored ones.
            if (const long r = arrowRecord(); r > 0) {
                cmd_.file().read(r);
                sx_ = records::SheetItem.value[1];
                sy_ = records::SheetItem.value[2];
                angle_ = records::SheetItem.value[4];
            }
            if (!choose()) return;
            // Placing.
            cursor_ = {(v.xmin + v.xmax) / 2.0, (v.ymin + v.ymax) / 2.0};
            const int r = place();
            if (r == 0) return;    // placed, or the command ends
        }
    }

private:
    // The first live arrow of the sheet, 0 when none.
    long arrowRecord()
    {
        // Records are searched from 2, as record 1 is not an item.
        const long count = cmd_.file().recordCount();
        for (long r = 2; r <= count; ++r) {
            const sheets::records::SheetItemRecord it = sheets::records::DecodeSheetItem(platform::GetRecord(cmd_.file().fileNo(), r));
            if (it.isLive() && it.kind == sheets::records::KindNorthArrow) return r;
        }
        return 0;
    }

    // The picker until a symbol with a file is chosen; false on Esc (or a stop request).
    bool choose()
    {
        std::string list;
        for (const std::string& n : names_) list += n + '\x01';
        for (;;) {
            // Preset to the Esc code, so a picker that leaves it untouched counts as cancelled.
            int16_t result = 27;
            // The picker works on copies, so a cancelled one leaves the members as they were.
            std::string name = name_;
            float sx = sx_, sy = sy_, rot = angle_;
            drawing::fonts::PickSymbolFromList(position_, static_cast<int16_t>(names_.size()), list, name, result, sx, sy, rot);
            if (result != 0 || drawing::Redraw.stopRequest > 0) return false;
            name = platform::Trim(name);
            sx_ = sx;
            sy_ = sy;
            angle_ = rot;
            if (name.empty()) continue;
            name_ = name;
            if (prepare()) return true;
        }
    }

    // Has to follow every change of name, scale or angle, because preview() draws the built image
    // and not these values. False sends choose() back to the picker.
    bool prepare()
    {
        float bx = 0, by = 0;
        std::string name = name_;
        if (!drawing::fonts::CheckSymbolHeader(state::Program.SymbolsPath, name, bx, by)) return false;
        const drawing::WorldRect& v = drawing::SheetView.window.view;
        int16_t result = 0;
        drawing::fonts::BuildSymbolImage(image_, (v.xmin + v.xmax) / 2, (v.ymin + v.ymax) / 2, sx_, sy_, angle_, sheets::Editor.sheetTextScale,
                              state::Project.Path, name, result);
        return result == 1;
    }

    // place() calls this in pairs round each question, with cursor_ unchanged in between, so that
    // both strokes fall on the same spot.
    void preview()
    {
        if (image_ > 0)
            drawing::fonts::DrawSymbolImage(sheets::Editor.picture, image_, static_cast<float>(cursor_.x), static_cast<float>(cursor_.y), 1, sheets::Editor.cursorPen, 1);
    }

    // 0: the command ends (placed or stopped); 1: back to choosing.
    int place()
    {
        for (;;) {
            auto q = PointRequest::at(cursor_).followMoves();
            preview();
            const bool go = cmd_.ask(q, "25,69,", cmd_.prompt(111));
            preview();
            // Only after the second preview, which still needs the old position. A negative result
            // leaves the cursor where it was.
            if (q.result >= 0) cursor_ = {q.pointX, q.pointY};
            if (!go) return 0;
            if (q.keyCode == 27) return 1;
            if (q.keyCode == 13 || (q.toolCode == 0 && q.result == 1)) {
                // The old arrow has to be painted out while its record still holds the old place
                // and symbol; after save() only the new one could be drawn.
                sheets::redraw::RedrawNorthArrow(sheets::Editor.picture, drawing::SheetView.backPen);
                save();
                sheets::redraw::RedrawNorthArrow(sheets::Editor.picture, pen_);
                return 0;
            }
            if (q.toolCode == 0 && q.result == 0) continue;
            if (q.toolCode == tool::Rotate) {
                // After two points the picker opens with the new angle and rebuilds the image. Esc
                // in the picker asks for the points again, and Esc at the points ends the turning.
                for (;;) {
                    float a = 0;
                    const int r = angleByTwoPoints(a);
                    if (r < 0) return 0;
                    if (r == 0) break;
                    angle_ = static_cast<float>(std::floor(static_cast<double>(a) * 1000.0 + 1e-6) / 1000.0);
                    if (choose()) break;
                    if (drawing::Redraw.stopRequest > 0) return 0;
                }
                continue;
            }
            if (q.toolCode == tool::OtherSymbol) {
                // choose() may already have taken over a name whose image could not be built
                // before the user presses Esc, so the former values are put back and their image
                // is built again.
                const std::string keep = name_;
                const float kx = sx_, ky = sy_, ka = angle_;
                if (!choose()) {
                    if (drawing::Redraw.stopRequest > 0) return 0;
                    name_ = keep;
                    sx_ = kx;
                    sy_ = ky;
                    angle_ = ka;
                    prepare();
                }
                continue;
            }
            if (!cmd_.viewRequest([this] { sheets::redraw::RedrawNorthArrow(sheets::Editor.picture, pen_); })) return 0;
        }
    }

    // 1 with an angle, 0 after Esc, -1 when the command ends.
    int angleByTwoPoints(float& angle)
    {
        drawing::PointW p1, p2;
        // The angle is set only when both points were given; for any other result the caller must
        // not use it.
        const int r = cmd_.askTwoPoints(cursor_, cmd_.prompt(110), [this] { sheets::redraw::RedrawNorthArrow(sheets::Editor.picture, pen_); }, true, p1, p2);
        if (r == 1)
            angle = DirectionFromTwoPoints(static_cast<float>(p1.x), static_cast<float>(p1.y), static_cast<float>(p2.x),
                                           static_cast<float>(p2.y));
        return r;
    }

    // Writing over the live arrow's record keeps one arrow per sheet; a record is appended only
    // when there is none. The shared SheetItem is read or reset first, so fields not set below
    // hold stored or fresh values.
    void save()
    {
        const long r = arrowRecord();
        if (r > 0) cmd_.file().read(r);
        else records::NewSheetItem();
        sheets::records::SheetItemRecord& it = records::SheetItem;
        it.flag = '1';
        it.kind = sheets::records::KindNorthArrow;
        it.name1 = name_;
        // The name field is 80 characters, filled up with blanks.
        it.name1.resize(80, ' ');
        it.value[1] = sx_;
        it.value[2] = sy_;
        it.value[4] = angle_;
        it.x[1] = it.x[2] = static_cast<float>(cursor_.x);
        it.y[1] = it.y[2] = static_cast<float>(cursor_.y);
        if (r > 0) cmd_.file().write(r);
        else cmd_.file().append();
    }

    SheetCommand& cmd_;
    int32_t pen_ = 1;
    float sx_ = 1, sy_ = 1, angle_ = 0;
    std::vector<std::string> names_;
    std::string name_;
    int16_t position_ = 1;
    int image_ = 0;
    drawing::PointW cursor_{};
};

} // namespace

// cmd is declared before run because run holds a reference to it and must be destroyed first.
void NorthArrowCommand(InputMode& inputMode)
{
    SheetCommand cmd(110, 4);
    ArrowRun run(cmd);
    run.run(inputMode);
}

} // namespace sheets
