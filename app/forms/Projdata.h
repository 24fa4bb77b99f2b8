#pragma once
// The project data form: the open project's general record (GEN.CST) as a table of 21 rows, with Save, Print,
// Copy (the record of another project), Delete (back to the template project or the defaults) and Exit.
//
// The dialogs it needs of other parts of the program come through Services, so that the shell can route them
// (and tests answer them): without a service installed, the shared dialogs library is asked, and printing to a
// printer reports that no printer is installed.
#include "app/ProjectDataTable.h"
#include "tables/forms/InputTableWidget.h"
#include "state/Prompts.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QToolBar;

namespace app::forms {

class Projdata : public QDialog {
public:
    struct Services {
        // Asks for the project to copy the record from, starting beside projectFolder; "" when cancelled.
        std::function<std::string(const std::string& projectFolder)> chooseSourceProject;
        // Asks printer or file; may change PrintTarget, PrintFileMode and PrintFileName. False when cancelled.
        std::function<bool()> chooseOutput;
        // The printer of the printing services, ready for a new document; null when none is installed.
        std::function<std::unique_ptr<app::ProjectDataPrinter>()> openPrinter;
        // Shows a tagged print file in the column report viewer.
        std::function<void(const std::string& path)> showReport;
        // The main window's progress bar while printing.
        std::function<void(int minimum, int maximum, int value)> progress;
    };
    static Services& services();

    // The Project menu's command: loads the form (which fills the table from the record), captions it and
    // shows it modally. Returns when the form has closed; without an open project nothing is shown.
    static int START(QWidget* parent = nullptr);

    explicit Projdata(QWidget* parent = nullptr);
    ~Projdata() override;

    // Fills the table again from the record: defaults, the template copy, the record's values.
    void FillTable();
    // Takes the data source in force from the record (the template project when it has none).
    void SetUnitsInForm();
    // The editor's key-down, for a caller that hands keys on.
    void txtbox_keydown(int key, int shift) { grid_->keyDown(key, shift); }

    // The File commands. Save answers whether the record was written.
    bool Save();
    void Print();
    void Copy();
    void Delete();
    void Exit();

    tables::forms::InputTableWidget& grid() { return *grid_; }
    tables::InputTableState& state() { return state_; }
    // The working copies of the record's fields (bar-mark numbering, report note and soil bearing capacity
    // are also kept program-wide).
    const ProjectData& working() const { return copy_; }
    QAction* action(const char* key) const;
    bool recordFound() const { return found_ != 0; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override { Exit(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads record 1 into the working copies; the currency goes to ProjectCurrency or to the form's copy.
    void readRecord(bool currencyToProgram);
    void publishShared();
    void enableFileCommands(bool on);
    // 0 leave, 1 stay, 2 save and leave.
    int querySave();
    bool leave();
    void setProgress(int value);
    void failure(const QString& text);

    state::PromptArray prompts_;
    tables::InputTableState state_;
    tables::forms::InputTableWidget* grid_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    ProjectData copy_;
    int16_t found_ = 0;
    std::string folder_;
    bool closing_ = false;
    int toldFullRow_ = 0;   // the row whose full field the note line tells (0: none)
    QLabel* fullNote_ = nullptr;
    // That row's field holds at most width characters: the text told.
    QString fieldFullText(int row, int width) const;
    // Tells it in a box (a save that meets a text longer than its field).
    void tellFieldFull(int row, int width);
    // Clears the note line once the table has left the row it tells.
    void clearFullNoteOffRow();
};

} // namespace app::forms
