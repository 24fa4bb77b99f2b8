#include "sheets/CommandLoop.h"

#include "sheets/EditorUi.h"
#include "sheets/PointInput.h"

#include "drawing/DrawingGlobals.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "sheets/EditorState.h"

namespace sheets {

void CommandRegistry::add(int group, int item, EditorCommand command)
{
    table_[{group, item}] = std::move(command);
    missing_.clear();
    empty_.rearm();
}

void CommandRegistry::remove(int group, int item)
{
    table_.erase({group, item});
    missing_.clear();
    empty_.rearm();
}

const EditorCommand* CommandRegistry::find(int group, int item) const
{
    const auto it = table_.find({group, item});
    return it == table_.end() || !it->second ? nullptr : &it->second;
}

const shell::MissingPart& CommandRegistry::missing(int group, int item) const
{
    const auto key = std::make_pair(group, item);
    auto it = missing_.find(key);
    if (it == missing_.end()) {
        const std::string name = "EditorCommands " + std::to_string(group) + "." + std::to_string(item);
        it = missing_.emplace(key, shell::MissingPart(name)).first;
    }
    return it->second;
}

bool CommandRegistry::run(int group, int item, CommandContext& context) const
{
    const EditorCommand* c = find(group, item);
    if (!c) {
        missing(group, item).tell();
        return false;
    }
    (*c)(context);
    return true;
}

bool CommandRegistry::ready() const
{
    for (const auto& [key, command] : table_)
        if (command) return true;
    empty_.tell();
    return false;
}

CommandRegistry& EditorCommands()
{
    static CommandRegistry registry;
    return registry;
}

namespace {

// Sheet / item 8 is the window's own close, recorded so that a waiting command ends as it does for any other
// choice; it has no command of its own.
constexpr int16_t CloseChoice = 8;

// An interrupt for a waiting command: queued while a command runs (it ends the command at its next point).
void PostInterrupt(int kind)
{
    if (!Input().running() && !sheets::Editor.commandActive) return;
    InputEvent e;
    e.kind = kind;
    Input().queue().post(e);
}

std::string GraphicsPrompt(int k)
{
    return k < static_cast<int>(state::Prompts.Graphics.size()) ? state::Prompts.Graphics[static_cast<std::size_t>(k)] : std::string();
}

} // namespace

void CommandLoop::setStarted(bool on)
{
    started_ = on;
    if (on) EditorCommands().ready();
}

void CommandLoop::menuClick(int group, int index)
{
    // A choice while an action that is not a command runs (a redraw, a dialog) is refused: the action is not
    // interrupted and the choice is not recorded.
    if (inRun_ && !sheets::Editor.commandActive) return;
    // Nor does one while a redraw runs outside the loop (two redraws never write the display list at once).
    if (sheets::Editor.drawingInProgress && !sheets::Editor.commandActive) return;
    const auto menu = static_cast<EditorMenu>(group);
    sheets::Editor.menu.group = menu;
    if (menu == EditorMenu::Draw) {
        sheets::Editor.menu.item = 1;
        sheets::Editor.menu.subItem = static_cast<int16_t>(index + 1);
    } else {
        sheets::Editor.menu.item = static_cast<int16_t>(index + 1);
        if (menu == EditorMenu::General) sheets::Editor.menu.subItem = 1;
        else if (menu == EditorMenu::Locate || menu == EditorMenu::Plot)
            sheets::Editor.menu.subItem = sheets::Editor.menu.item;
    }
    PostInterrupt(menu == EditorMenu::Select || menu == EditorMenu::Sheet ? EvSelectMenu : EvMenu);
    if (!sheets::Editor.commandActive) runFunction();
    else pending_ = true;
}

void CommandLoop::runFunction()
{
    if (inRun_ || !started_) return;
    inRun_ = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inRun_};
    while (started_) {
        pending_ = false;
        Input().queue().clear();
        host_.showMenuFunc();
        host_.closeMarkedFiles();
        host_.chkZoomOrFrame();
        host_.showStatusLines("", "");
        ++dispatchCount;
        bool leave = false;
        try {
            leave = perform();
        } catch (...) {
            // A command that fails ends as any other does: pointer, corner and status lines as between commands.
            // The failure goes on to the window, which tells the user.
            drawing::Redraw.stopRequest = 0;
            ResetGraphicInput();
            ShowToolButtons("");
            host_.arrowPointer();
            host_.printProj();
            host_.showStatusLines(GraphicsPrompt(21), "");
            throw;
        }
        if (leave) return;
        host_.arrowPointer();
        if (drawing::Redraw.stopRequest == 2) drawing::Redraw.stopRequest = 0;
        if (drawing::Redraw.stopRequest == 1) {
            drawing::Redraw.stopRequest = 0;
            continue;
        }
        host_.printProj();
        host_.showStatusLines(GraphicsPrompt(21), "");
        return;
    }
}

bool CommandLoop::perform()
{
    const EditorMenu menu = sheets::Editor.menu.group;
    const int group = static_cast<int>(menu), item = sheets::Editor.menu.item;
    CommandContext context{inputMode_};
    auto run = [&](int g, int i) { EditorCommands().run(g, i, context); };
    const auto endCommand = [&] {
        sheets::Editor.commandActive = false;
        host_.clearStatusLines();
    };
    // A command that fails still ends, then the failure goes on to the caller.
    const auto runEnding = [&](int g, int i) {
        try {
            run(g, i);
        } catch (...) {
            endCommand();
            throw;
        }
    };
    switch (menu) {
    case EditorMenu::Select:
        if (item == 4) {
            host_.exitEditor();
            drawing::Redraw.stopRequest = 0;
            sheets::Editor.commandActive = false;
            started_ = false;
            return true;
        }
        run(group, item);
        return context.leaveRunFunction;
    case EditorMenu::Sheet:
        if (item != CloseChoice) run(group, item);
        return context.leaveRunFunction;
    case EditorMenu::General:
        if (sheets::Editor.menu.subItem == 1 && item >= 2 && item <= 7) {
            runEnding(group, item);
            endCommand();
        }
        return false;
    case EditorMenu::Locate:
        if (item >= 2 && item <= 6) {
            runEnding(group, item);
        }
        endCommand();
        return false;
    case EditorMenu::Draw:
        endCommand();
        return false;
    case EditorMenu::Plot:
        run(group, item);
        sheets::Editor.commandActive = false;
        if (item != 1 && item != 2 && item != 4) host_.clearStatusLines();
        return false;
    default: return false;
    }
}

void CommandLoop::stopKey()
{
    PostInterrupt(EvStopKey);
    drawing::Redraw.stopRequest = 2;
}

bool CommandLoop::queryClose()
{
    PostInterrupt(EvSelectMenu);
    sheets::Editor.menu.group = EditorMenu::Sheet;
    sheets::Editor.menu.item = CloseChoice;
    if (sheets::Editor.drawingInProgress) {
        drawing::Redraw.stopRequest = 2;
        return false;
    }
    if (sheets::Editor.commandActive) return false;
    return !inRun_;
}

void CommandLoop::startSheet()
{
    if (!state::Project.SheetName.empty()) return;
    sheets::Editor.menu.group = EditorMenu::Sheet;
    sheets::Editor.menu.item = 3;
    runFunction();
}

} // namespace sheets
