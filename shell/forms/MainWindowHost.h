#pragma once
// What the forms may ask of the main window: the parent for their dialogs, the progress bar, the status panel,
// a menu item's caption and a menu command. The main window registers itself while it exists, so a form shown
// on its own (as in tests) finds none and the services that need it do nothing.
#include <QMainWindow>

class QAction;
class QLabel;
class QProgressBar;

namespace shell::forms {

class MainWindowHost : public QMainWindow {
public:
    using QMainWindow::QMainWindow;
    virtual QProgressBar* progressBar() const = 0;
    // "Project", "CLbl", "SLbl", "workingfrm", "PrjUnt"
    virtual QLabel* statusLabel(const char* name) const = 0;
    virtual QAction* menuItem(const QString& menuName, int index) const = 0;
    // A click on item index of a menu: "menu0", "Menu1" .. "Menu9", "menu72".
    virtual void MenuClick(const QString& menuName, int index) = 0;
};

// The main window while it exists, else null.
MainWindowHost* MainWindow();
// Called by the main window as it starts (itself) and as it goes (null).
void SetMainWindow(MainWindowHost* window);

} // namespace shell::forms
