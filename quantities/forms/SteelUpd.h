#pragma once
// The quantity row editor: the user chooses a level and an element on three tabs, gets the element's rows of the
// steel quantities as a fixed-column list, and updates a row, adds one, deletes one or deletes all. Three panels
// share the window, one shown at a time: the element panel, the list panel and the field panel. The work is done
// by the row editor engine (quantities/RowEditor.h); this window shows and collects.
#include "quantities/RowEditor.h"
#include "shell/CoveringHost.h"
#include "structure/ElementLists.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quantities::forms {

class SteelUpd : public QDialog {
    Q_OBJECT
public:
    explicit SteelUpd(QWidget* parent = nullptr);
    ~SteelUpd() override;

    // Opens the store and shows the window modally; when the store cannot be opened (already told) nothing shows.
    void START();
    // Everything START does before showing the window: false when the store did not open.
    bool prepare();

    // The buttons and choices, as the user's clicks.
    void chooseTab(int tab);                 // 0 extra items, 1 slab, 2 foundation
    void chooseOption(int option);           // option 1.. of the current tab
    void chooseSlab(int row);                // row of CielList
    void chooseListRow(QListWidget* list, int row);
    void mainOk();
    void update();                           // UPD
    void newRow();                           // TNEW
    void deleteRow();                        // delqnt
    void deleteAll();                        // QntDelall
    void backToElements();                   // QnCncl
    void save();                             // SV
    void leaveFields();                      // FRM1EXIT

    int editMode() const { return editMode_; }
    int listPosition() const { return listPos_; }
    const std::vector<std::string>& rowKeys() const { return list_.keys; }
    QListWidget* itemsList() const { return itemsList_; }

protected:
    void done(int r) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildElementPanel();
    void buildListPanel();
    void buildFieldPanel();
    void showPanel(QWidget* panel);
    void fillRowList();
    void fillSlabLists();
    void showFields(const quantities::RowFields& f);
    quantities::RowFields typedFields() const;
    void message(int prompt);
    QString P(int k) const;

    std::vector<std::string> prompts_;
    std::unique_ptr<quantities::IronStore> store_;
    int editMode_ = 1;
    int extraChoice_ = 1, slabChoice_ = 1, foundationChoice_ = 1;
    quantities::EditedElement element_;
    quantities::RowList list_;
    int listPos_ = 0;
    int editKind_ = 0;                       // 1 update, 2 new
    std::string rowKey_;
    quantities::RowFields shown_;
    int16_t rowSteelType_ = 2;
    shell::ElementList slabs_, structures_, columnGroups_, footingGroups_, neckGroups_;
    int chosenSlab_ = -1, chosenStructure_ = -1, chosenColumnGroup_ = -1, chosenFooting_ = -1, chosenNeck_ = -1;
    bool closed_ = false;
    std::unique_ptr<shell::ScopedMessages> messages_;

    QWidget* mainPnl_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QRadioButton* extraOpt_[5] = {};
    QRadioButton* cielOpt_[7] = {};
    QRadioButton* footOpt_[4] = {};
    QListWidget* cielList_ = nullptr;
    QListWidget* strucList_ = nullptr;
    QListWidget* lstCol_ = nullptr;
    QListWidget* lstFoot_ = nullptr;
    QListWidget* lstFCol_ = nullptr;
    QPushButton* mainOk_ = nullptr;
    QPushButton* mainExit_ = nullptr;

    QWidget* qntFrame_ = nullptr;
    QListWidget* itemsList_ = nullptr;
    QLabel* catDesc_ = nullptr;
    QPushButton* upd_ = nullptr;
    QPushButton* tnew_ = nullptr;
    QPushButton* delqnt_ = nullptr;
    QPushButton* delAll_ = nullptr;
    QPushButton* qnCncl_ = nullptr;

    QWidget* frm1_ = nullptr;
    QLineEdit* sheetTxt_ = nullptr;
    QLineEdit* quantityTxt_ = nullptr;
    QRadioButton* ironTypeOpt_[3] = {};
    QLineEdit* diamTxt_ = nullptr;
    QLineEdit* lengthTxt_ = nullptr;
    QLineEdit* shapeTxt_ = nullptr;
    QLineEdit* descTxt_ = nullptr;
    QPushButton* sv_ = nullptr;
    QPushButton* frm1Exit_ = nullptr;
};

} // namespace quantities::forms
