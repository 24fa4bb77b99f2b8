#pragma once
// The forms of the four reference tables (bar diameters, bar spacings, filling blocks, welded meshes), opened from
// the Settings menu, and the seams through which they print: the output chooser, the printer and the report
// viewer belong to other parts of the program, which install them here.
#include "tables/ReferenceTables.h"
#include "tables/forms/InputTableWidget.h"
#include "shell/Slot.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QToolBar;

namespace tables::forms {

// Where a printout goes: 1 printer, 2 file; file mode 0 or 1 append, 2 replace; the file's name in the project
// folder. Kept for the run (the last-projects file stores them).
struct PrintChoice {
    int target = 1;
    int fileMode = 2;
    std::string fileName = "USER";
};
// Installed by the main window. A print button whose service is missing tells the user which one (once until it
// is set again) and prints nothing, except where a form has a way of its own (the reference tables ask a file
// name with an input box, and say when no printer is installed).
struct TablePrintServices {
    // Asks where to print; false when the user cancels.
    shell::Slot<bool(PrintChoice&)> chooseOutput{"chooseOutput"};
    // The printer of the printing services, ready for a new document; null when the user cancels it.
    shell::Slot<std::unique_ptr<TablePrinter>()> openPrinter{"openPrinter"};
    // The print file written is shown by the host's text viewer (shell::Messages::showPrintFile).
};
TablePrintServices& PrintServices();
PrintChoice& CurrentPrintChoice();

class ReferenceTableForm : public QDialog {
public:
    ReferenceTableForm(ReferenceTableKind kind, QWidget* parent = nullptr);
    ~ReferenceTableForm() override;

    // Shows the form modally.
    int START();
    // The editor's key-down, for a caller that hands keys on.
    void txtbox_keydown(int key, int shift) { grid_->keyDown(key, shift); }

    // The File commands.
    bool Save();
    void Print();
    void Delete();
    void Exit();

    InputTableWidget& grid() { return *grid_; }
    InputTableState& state() { return state_; }
    QAction* action(const char* key) const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override { Exit(); }

private:
    void SetUpTable();
    void enableCommands();
    void drawBlockSketch();
    // 0 leave, 1 stay, 2 save and leave.
    int querySave();

    ReferenceTableKind kind_;
    const ReferenceTableInfo& info_;
    std::vector<std::string> prompts_;
    InputTableState state_;
    InputTableWidget* grid_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    RoundBarAreas areas_;
    bool closing_ = false;
};

// Opens a reference table's form from the Settings menu: its caption is the table's global prompt followed by
// the menu item's caption.
int OpenReferenceTable(ReferenceTableKind kind, const QString& menuCaption, QWidget* parent = nullptr);

} // namespace tables::forms
