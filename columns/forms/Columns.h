#pragma once
// The columns table: the columns of the current slab (ForFootsCols1 0) or the column necks (1) as a grid of
// one row per column, with its start panel (prepare from the beams, or edit a number of columns), its shape
// tabs under the grid, the copy panel (take the columns of another slab), and the File commands save, print,
// copy, delete and exit.
#include "columns/ColumnsTable.h"
#include "shell/forms/FormServices.h"
#include "tables/forms/InputTableWidget.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace columns::forms {

class Columns : public QDialog {
public:
    explicit Columns(QWidget* parent = nullptr);
    ~Columns() override;

    // The checks of the start, then the start panel shown modally; on a refusal a message and no window.
    void START(int16_t ForFootsCols1);
    // Everything START does before showing the window: false (after its message) on a refusal.
    bool prepare(int16_t ForFootsCols1);

    // Start panel.
    void chooseOption(int option);        // MOpt(1) prepare from the beams, MOpt(2) update the columns data
    void okm();
    void exitm();
    // File commands and the Selection menu.
    bool Save();
    void Print();
    void Copy();
    void Delete();
    void Exit();
    void Selection();
    // Copy panel.
    void chooseCopySlab(int line);        // 0-based line of the slab list
    void setAllColumns(bool on);          // AllColsChk
    void okCopy();
    void cancelCopy();
    // Shape tabs: a click on tab 1..4.
    void clickShapeTab(int shape);
    // The editor's key-down, for a caller that hands keys on.
    void txtbox_keydown(int key, int shift) { grid_->keyDown(key, shift); }

    tables::forms::InputTableWidget& grid() { return *grid_; }
    tables::InputTableState& state() { return state_; }
    QAction* action(const char* key) const;
    int columnsCount() const { return columnsCount_; }
    bool gridShown() const;
    QWidget* startPanel() const { return frmMain_; }
    QWidget* copyPanel() const { return copyPnl_; }
    QLineEdit* countBox() const { return noColsTxt_; }
    QListWidget* slabList() const { return cielList_; }
    QListWidget* columnList() const { return colsList_; }
    QTabBar* shapeTabs() const { return tabStrip_; }
    // The grid's rows as the save would write them.
    std::vector<columns::ColumnRow> rowsFromGrid() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override { Exit(); }

private:
    void openGrid();
    void hideGrid();
    void showStartPanel();
    void followShapeTab();
    void setCommands(bool save, bool print, bool copy, bool remove);
    // 0 leave, 1 stay, 2 save first.
    int querySave();
    std::string columnsPath() const;
    void showTransferMessage(const TransferResult& r);
    void message(const QString& text);

    std::vector<std::string> prompts_;
    int16_t forFootsCols_ = 0;
    int columnsCount_ = 0;
    int startOption_ = 2;
    int slabCountOfCopy_ = 0;
    bool closing_ = false;
    tables::InputTableState state_;
    shell::forms::TableFileCommands commands_;
    QAction* selection_ = nullptr;
    tables::forms::InputTableWidget* grid_ = nullptr;
    QWidget* pictdown_ = nullptr;
    QTabBar* tabStrip_ = nullptr;
    QLabel* shapePicture_ = nullptr;
    QWidget* frmMain_ = nullptr;
    QRadioButton* mOpt_[3] = {};
    QLineEdit* noColsTxt_ = nullptr;
    QLabel* lblNoClos_[2] = {};
    QPushButton* okm_ = nullptr;
    QPushButton* exitm_ = nullptr;
    QWidget* copyPnl_ = nullptr;
    QListWidget* cielList_ = nullptr;
    QListWidget* colsList_ = nullptr;
    QCheckBox* allColsChk_ = nullptr;
    QLabel* lblNoCols_ = nullptr;
    std::vector<columns::SlabListItem> copySlabs_;
    platform::OpenFileFlags openFiles_;
};

} // namespace columns::forms
