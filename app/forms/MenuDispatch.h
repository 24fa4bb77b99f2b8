#pragma once
// What each menu item of the main window does. The table lives in MenuDispatch.cpp, one line an item: an item
// without a line (or with no handler) is disabled, so a new form enables its item by adding its line there.
#include <QString>

#include <functional>

namespace app::forms {

class MdiQEZ;

enum Needs {
    Anything = 0,
    OpenProject = 1,   // refused with "no project is open" while no project is current
};

// What a handler gets: the main window, the item clicked and its caption as shown.
struct MenuContext {
    MdiQEZ& main;
    QString menu;
    int index = 0;
    QString caption;
};

struct MenuCommand {
    const char* menu;    // "menu0", "Menu1" .. "Menu9", "menu72"
    int index;
    Needs needs;
    std::function<void(MenuContext&)> run;
};

// The command of an item, or null when the item has none (a separator, a sub-menu, a form not built yet).
const MenuCommand* FindMenuCommand(const QString& menu, int index);

// Connects the services that forms of one part of the program take from another (the bar-diameter picker of
// the settings forms, the project's soil capacity, the print seams of the reference tables).
void InstallServiceHooks();

} // namespace app::forms
