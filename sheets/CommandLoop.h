#pragma once
// The sheet editor's command loop: a menu choice is recorded (sheets::Editor.menu: group, item, sub-item) and
// performed once by RunFunction. A choice made while a command waits for a point ends that command as Escape
// does, and RunFunction then performs the new choice. RunFunction is never entered while it runs.
//
// The commands of the menus register in one table (EditorCommands) when the program starts (the main window
// installs them); a menu item whose command is not registered is shown disabled. Nothing is passed over in
// silence: the loop started on an empty table, or a choice performed with no command, tells the user which
// command is missing (once until the table changes). Groups are the numbers of sheets::EditorMenu: -1 Select,
// 1 Sheet, 2 Util (colours), 3 General, 4 Locate, 6 plot; the item is the menu index + 1.
#include "sheets/EditorState.h"
#include "shell/Slot.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace sheets {

// What a command gets: the window's input mode, and a way to leave RunFunction without its finishing step
// (Sheet / new cancelled).
struct CommandContext {
    InputMode& inputMode;
    bool leaveRunFunction = false;
};
using EditorCommand = std::function<void(CommandContext&)>;

class CommandRegistry {
public:
    void add(int group, int item, EditorCommand command);
    void remove(int group, int item);
    const EditorCommand* find(int group, int item) const;
    bool has(int group, int item) const { return find(group, item) != nullptr; }
    // Runs the command of a choice and gives true. With none registered it tells the user which command is
    // missing ("EditorCommands <group>.<item>") and gives false.
    bool run(int group, int item, CommandContext& context) const;
    // True when some command is registered; an empty table tells the user ("EditorCommands") and gives false.
    bool ready() const;

private:
    const shell::MissingPart& missing(int group, int item) const;
    std::map<std::pair<int, int>, EditorCommand> table_;
    // The reports made since the table last changed.
    mutable std::map<std::pair<int, int>, shell::MissingPart> missing_;
    shell::MissingPart empty_{"EditorCommands"};
};

// The one table of the editor's menu commands.
CommandRegistry& EditorCommands();

// What the loop asks of its window.
class LoopHost {
public:
    virtual ~LoopHost() = default;
    virtual void showMenuFunc() {}
    virtual void closeMarkedFiles() {}
    virtual void chkZoomOrFrame() {}
    virtual void showStatusLines(const std::string& line1, const std::string& line2) { (void)line1; (void)line2; }
    virtual void clearStatusLines() {}
    virtual void printProj() {}
    virtual void arrowPointer() {}
    // Select / exit: save the screen and unload the window.
    virtual void exitEditor() {}
};

class CommandLoop {
public:
    explicit CommandLoop(LoopHost& host) : host_(host) {}
    InputMode& inputMode() { return inputMode_; }
    // Started, the loop takes choices; it tells the user when no command is registered.
    void setStarted(bool on);
    bool started() const { return started_; }
    bool running() const { return inRun_; }
    // A choice recorded while something active (a command, a zoom) waited, not yet performed.
    bool choicePending() const { return pending_; }

    // A click of a menu item: group as above, index the menu index.
    void menuClick(int group, int index);
    // Performs the recorded choice, and the choices made meanwhile.
    void runFunction();
    // F2: stops a redraw, ends a waiting command.
    void stopKey();
    // The window's own close: true when it may close now. A waiting command or a running redraw keeps it open
    // and is ended or stopped.
    bool queryClose();
    // Sheet / new when no sheet is current.
    void startSheet();
    int dispatchCount = 0;   // choices performed (tests)

private:
    bool perform();
    LoopHost& host_;
    InputMode inputMode_ = InputMode::Draw;
    bool started_ = false;
    bool inRun_ = false;
    bool pending_ = false;
};

} // namespace sheets
