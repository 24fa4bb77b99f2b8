/*
 * Puts plain function calls in front of the dialogs that pick from a list, ask for a value, choose
 * a bar diameter and add a slab, and draws text with a painter. The list and input dialogs share
 * one library object, kept in the main window state, and the program-wide prompt array. Each
 * wrapper copies its arguments into local variables, runs the dialog and turns the accepted flag
 * into its answer. Adding a slab builds on the input dialog and reports each refusal in a message
 * box.
 */
#include "shell/forms/DialogWrappers.h"

#include "FORMSDLL/DialogLibrary.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/Units.h"
#include "platform/ui/Dialogs.h"
#include "shell/forms/WindowState.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "app/NewSlab.h"
#include "shell/Prompts.h"
#include "shell/forms/FormServices.h"
#include "shell/forms/Opndiams.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

using app::NewSlabResult;

namespace shell::forms {

namespace {

state::PromptArray& DialogPrompts()
{
    // Grows the shared array so that indexes 0 to 120 exist before the dialogs get it; texts
    // already loaded stay, and a longer array is left as it is.
    if (state::Prompts.Global.size() < 121) state::Prompts.Global.resize(121);
    return state::Prompts.Global;
}

} // namespace

formsdll::FORMSClS& FormsObject()
{
    // Made on first use and then kept, so later dialogs work with the same object.
    if (!MainWindowState.Forms) MainWindowState.Forms = formsdll::CreateFORMSClS();
    return *MainWindowState.Forms;
}

std::size_t ListPick::firstSelected() const
{
    // Entries count from 1, which leaves 0 free to mean that the dialog was cancelled or nothing
    // was marked.
    if (!accepted) return 0;
    for (std::size_t i = 1; i < selected.size(); ++i)
        if (selected[i] == 1) return i;
    return 0;
}

ListPick PickItemFromList(int16_t count, const formsdll::VariantTable& items, const formsdll::IntArray& defaults,
                          const std::string& title, const std::string& heading)
{
    // A negative count becomes 0 and a large one is cut to the list limit, so the arrays sized
    // from it below always have at least element 0.
    count = static_cast<int16_t>(std::clamp<int>(count, 0, MaxPickListItems));
    formsdll::IntArray shownDefaults(static_cast<std::size_t>(count) + 1, 0);
    // Every row gets columns 0 to 3, of which 1 to 3 are filled. Missing input leaves blanks: with
    // count 5 and an items table of size 4, rows 4 and 5 stay empty and unmarked by default.
    formsdll::VariantTable rows(static_cast<std::size_t>(count) + 1, std::vector<std::string>(4));
    for (std::size_t i = 1; i <= static_cast<std::size_t>(count); ++i) {
        if (i < defaults.size()) shownDefaults[i] = defaults[i];
        if (i < items.size())
            for (std::size_t j = 1; j <= 3 && j < items[i].size(); ++j) rows[i][j] = items[i][j];
    }
    ListPick answer;
    answer.selected.assign(static_cast<std::size_t>(count) + 1, 0);
    std::string caption = title;
    int16_t accepted = 0;
    int16_t reserve = MainWindowState.WorkAreaReserve;
    float width = static_cast<float>(MainWindowState.Width);
    // The heads are for this picker only, even when it is refused before it shows.
    formsdll::Lib().ListHeading = heading;
    // Clearing in a destructor also covers an exception thrown by the dialog, so the heading
    // cannot turn up in a later list.
    struct ClearHeading {
        ~ClearHeading() { formsdll::Lib().ListHeading.clear(); }
    } clearHeading;
    FormsObject().GETITEMFROMLIST(count, rows, shownDefaults, caption, accepted, answer.selected, DialogPrompts(),
                                  reserve, width);
    answer.accepted = accepted == 1;
    return answer;
}

std::optional<float> PickBarDiameter(float current)
{
    const shell::forms::BarDiameterChoice choice = shell::forms::PickBarDiameter(current, MainWindow());
    if (!choice.accepted) return std::nullopt;
    return choice.diameter;
}

InputAnswer AskInputValue(int16_t kind, const std::string& fieldTemplate, const std::string& title,
                          const std::string& label, const std::string& defaultText)
{
    InputAnswer answer;
    // Kind 0 edits text and any other kind edits a number, so just the matching field of the
    // answer is preset with the default.
    if (kind == 0) answer.text = defaultText;
    else answer.number = static_cast<float>(platform::Val(defaultText));
    std::string tmpl = fieldTemplate, caption = title, text = label;
    int16_t accepted = 0;
    FormsObject().inputboxW(kind, tmpl, caption, text, accepted, answer.number, answer.text, DialogPrompts());
    answer.accepted = accepted == 1;
    return answer;
}

bool AddNewSlab()
{
    // Only a blank or unsafe name comes round again; cancelling and all other outcomes leave the
    // loop. The continue statements inside the switch act on this loop.
    for (;;) {
        const InputAnswer name =
            AskInputValue(0, "20.0", state::Program.Title, state::Prompts.Global.size() > 17 ? state::Prompts.Global[17] : std::string(),
                          state::Prompts.Global.size() > 14 ? state::Prompts.Global[14] : std::string());
        if (!name.accepted) return false;
        // Taken before the record is added, so a duplicate name can put the current slab back.
        const std::string keep = state::Project.SlabName;
        std::vector<std::string> leftFiles;
        switch (app::AddNewSlabRecord(name.text, &leftFiles)) {
        case NewSlabResult::Added:
            if (MainWindowHost* main = MainWindow()) main->MenuClick(QStringLiteral("Menu2"), 2);
            return true;
        case NewSlabResult::Duplicate:
            state::Project.SlabName = keep;
            platform::ui::MsgBox(GlobalText(18) + "\n" + GlobalText(19), platform::ui::OkOnly | platform::ui::Exclamation, platform::ToUnicode(state::Program.Title));
            return false;
        case NewSlabResult::BlankName:
            // A slab with a blank name could never be found again: ask once more.
            platform::ui::MsgBox(GlobalText(112), platform::ui::OkOnly | platform::ui::Exclamation, platform::ToUnicode(state::Program.Title));
            continue;
        case NewSlabResult::UnsafeName:
            // The slab list's own message for such a name; then ask once more.
            platform::ui::MsgBox(platform::ToUnicode(platform::Trim(LoadFormPrompts("GNRL", 429, 1)[1])), platform::ui::OkOnly | platform::ui::Exclamation,
                       platform::ToUnicode(state::Program.Title));
            continue;
        case NewSlabResult::NoProject:
            platform::ui::MsgBox(GlobalText(109), platform::ui::OkOnly | platform::ui::Exclamation, platform::ToUnicode(state::Program.Title));
            return false;
        case NewSlabResult::Full:
            platform::ui::MsgBox(GnrlText(1667), platform::ui::OkOnly | platform::ui::Exclamation, platform::ToUnicode(state::Program.Title));
            return false;
        case NewSlabResult::FilesLeft: {
            QStringList files;
            for (const std::string& f : leftFiles) files << platform::ToUnicode(f);
            platform::ui::MsgBox(GnrlText(1666) + QStringLiteral("\n") + files.join(QStringLiteral(", ")),
                                 platform::ui::OkOnly | platform::ui::Critical, platform::ToUnicode(state::Program.Title));
            return false;
        }
        }
        // Reached only by a result that has no case above; it counts as not added.
        return false;
    }
}

void DrawTextWithFont(QPainter& device, const std::string& text, float x, float y, int16_t height, int32_t colour,
                      int16_t angle)
{
    // Paired with the restore at the end, so the caller's font, pen and transformation survive
    // this call.
    device.save();
    QFont font;   // the platform's default face
    // The sign of the height is ignored and the size is at least 1, because Qt needs a pixel size
    // above zero: -12 gives 12 pixels, 0 gives 1.
    font.setPixelSize(std::max<int>(1, std::abs(height)));
    font.setWeight(QFont::ExtraLight);   // weight 200
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    device.setFont(font);
    device.setPen(QColor(platform::ColorRed(colour), platform::ColorGreen(colour), platform::ColorBlue(colour)));
    // Moving the origin before turning makes the text rotate about its own reference point; in the
    // other order the point itself would swing around the old origin. The position is rounded to
    // whole units, so 10.6 becomes 11.
    device.translate(std::lround(x), std::lround(y));
    // The angle is in whole degrees, and Qt turns clockwise for positive values, hence the minus:
    // 90 makes the text run upwards.
    device.rotate(-static_cast<double>(angle));   // counter-clockwise on a screen whose y runs down
    // The reference point is the top left of the character cell: the base line lies one ascent below it.
    device.drawText(QPointF(0, QFontMetricsF(font).ascent()), platform::ToUnicode(text));
    device.restore();
}

} // namespace shell::forms
