#pragma once
// The footing groups window: the list of the project's footing groups, a new group by name or one per column-neck
// group, delete one or all, the group's designed and placed state, and the panels of the selected group: main
// data with the fit checks, column data (own section or a linked neck group), results with the bar table to
// correct, settings, design and steel quantities. The work is done by foundations/FootingGroupCommands.h and the
// footing design driver; this window shows and collects.
#include "shell/Prompts.h"
#include "state/Prompts.h"

#include <QDialog>
#include <QRect>

#include <array>
#include <map>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QWidget;

namespace foundations {
struct FootingGroupRecord;
}

namespace foundations::forms {

// What a footing picture shows: picture k (0 none) and the shapes of the column icons (0 no icon).
struct FootingPictureState {
    int picture = 0;
    int shape1 = 0, shape2 = 0;
};

class FtGroups : public QDialog {
    Q_OBJECT
public:
    explicit FtGroups(QWidget* parent = nullptr);

    // Checks the current slab and the slabs file (messages state::Prompts.Global 78 and 70) and shows the window modally.
    void START();
    // START without showing: false when the window would not open.
    bool prepare();

    // The window's commands, as clicks.
    void selectGroup(int row);
    void setNewMode(bool on);
    void createGroup();                 // Enter in the name box
    void deleteGroups();                // CmdDel (DelAllChk for all)
    void prepareFromNecks();            // PrepFromGroupsCmd
    void openSettings();                // CmdSetting
    void design();                      // CmdDsgn (DsgnAllChk for all)
    void saveQuantities();              // CmdSaveQnt (SvQntAllChk for all)
    void showMainData();                // CmdMainData
    void saveMainData();                // SvMainData
    void moveMainData(int d);           // 1 previous, 2 next
    void showColumnData(int k);         // CmdColData(k)
    void saveColumnData();              // SvColsData
    void linkNeckGroup();               // CmdSlcClGrp
    void unlinkNeckGroup();             // CmdClrClGrp
    void showResults();                 // CmdResults
    void saveResults();                 // SvResults
    void moveResults(int d);            // 1 previous, 2 next

    int selectedGroupNo() const { return selectedGroupNo_; }
    bool resultsShown() const { return resultsShown_; }
    QListWidget* groupList() const { return list_; }
    // The screen area the window keeps within; by default the work area of its screen.
    void setWorkArea(const QRect& area) { workArea_ = area; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool getSelectedGroup();
    void fillGroupList();
    void hidePanels();
    void fitToWorkArea();   // grows to show the open panel whole, within the screen's work area
    void showGroupState();
    QString prompt(int i) const;
    void tell(const QString& text);
    QLineEdit* box(QWidget* parent, const char* name, const char* keys, int maxLength);
    void buildMainPanel();
    void buildColumnPanel();
    void buildResultsPanel();
    void setShown(QLineEdit* b, bool on);
    int mainBoxIndex(QObject* w) const;
    QLineEdit* nextMainBox(QLineEdit* from) const;
    QLineEdit* nextResultBox(QLineEdit* from) const;
    void pickDiameter(QLineEdit* b);
    QLabel* picture(QWidget* parent, const char* name, const char* col1, const char* col2, QLabel*& icon1,
                    QLabel*& icon2);
    void showPicture(QLabel* picture, QLabel* icon1, QLabel* icon2, const FootingPictureState& s);
    void buildColumnDescription();
    void showSecondColumnControls(int type);
    int showColumnShapeLabels(int type, int k, int shape, const std::array<float, 5>& dims);
    int describeColumn(const foundations::FootingGroupRecord& g, int type, int k);
    void placeColumnDescription(QTabWidget* tabs);
    void showColumnOnMainPage(const foundations::FootingGroupRecord& g, int k);

    state::PromptArray prompts_;
    int selectedGroupNo_ = 0;
    int newGroupType_ = 1;
    int columnIndex_ = 1;
    bool groupsListed_ = false;
    bool resultsShown_ = false;
    int resultsGroup_ = 0;

    QListWidget* list_ = nullptr;
    QCheckBox* optNew_ = nullptr;
    QLineEdit* newName_ = nullptr;
    QWidget* nameFrame_ = nullptr;
    std::array<QRadioButton*, 5> typeOpt_{};
    QCheckBox* designAll_ = nullptr;
    QCheckBox* deleteAll_ = nullptr;
    QCheckBox* quantitiesAll_ = nullptr;
    QCheckBox* designed_ = nullptr;
    QCheckBox* located_ = nullptr;
    QLabel* sheetName_ = nullptr;

    // Main data: one page per type; the boxes of the isolated (i), combined (c) and pile (p) pages by index.
    QRect workArea_;
    QScrollArea* panelsArea_ = nullptr;
    QWidget* panelsHost_ = nullptr;
    int panelsGroupNo_ = 0;   // the group the open panel shows
    QWidget* mainPanel_ = nullptr;
    QLabel* mainName_ = nullptr;
    QTabWidget* mainTabs_ = nullptr;
    QLabel* mainPicture_ = nullptr;
    QLabel* mainIcon1_ = nullptr;
    QLabel* mainIcon2_ = nullptr;
    QLabel* resultsPicture_ = nullptr;
    QLabel* resultsIcon1_ = nullptr;
    QLabel* resultsIcon2_ = nullptr;
    std::array<QLineEdit*, 13> iso_{}, comb_{}, pile_{};
    std::map<const QLineEdit*, QString> shownMain_;   // what the main page's boxes showed of the record
    void noteMainShown();                             // the boxes as they stand show the record
    // The labels of the main page's boxes typed into since they showed the record.
    QStringList typedMainFields() const;
    // True when the main page may show the record again: nothing typed there, or the user lets it go.
    bool mayDiscardTypedMain();
    QCheckBox* loadTypeChk_ = nullptr;
    QLineEdit* bearing_ = nullptr;
    QLineEdit* friction_ = nullptr;
    QPushButton* colData2_ = nullptr;

    // The column description (FtClDescripPnl): letters a..e over a row per column, lent to the page shown.
    QWidget* description_ = nullptr;
    std::array<QLabel*, 8> clShpLbl_{};       // 1..5 letters, 6 "(1)", 7 "(2)"
    std::array<QLabel*, 11> clShpTxtLbl_{};   // 1..5 column 1, 6..10 column 2
    std::array<int, 2> shownDimCounts_{};

    // Column data.
    QWidget* columnPanel_ = nullptr;
    QLabel* columnTitle_ = nullptr;
    QComboBox* shapeBox_ = nullptr;
    std::array<QLineEdit*, 5> dims_{};
    QPushButton* saveColumn_ = nullptr;

    // Results: per type page the value labels and the bar table (boxes 1.. row by row: index, quantity,
    // diameter, length, steel type, spacing; one column per bar set, the ties last on the pile page).
    QWidget* resultsPanel_ = nullptr;
    QLabel* resultsName_ = nullptr;
    QTabWidget* resultsTabs_ = nullptr;
    std::array<std::vector<QLineEdit*>, 3> rtxt_{};   // [type-1][k], k from 1
    std::array<QLabel*, 16> rLblIso_{};
    std::array<QLabel*, 16> rLblComb_{};
    std::array<QLabel*, 9> rLblPile_{};
    std::array<QLabel*, 28> rmLblComb_{};             // 24..27 the soil stresses
    std::array<QLabel*, 4> combLayers_{};             // 1..3 the layers of each combined bar set
    QCheckBox* lTypeChkIso_ = nullptr;
    std::array<QLabel*, 2> cxCyHeadings_{};
    std::array<QLabel*, 2> pileCapHeadings_{};        // "H", "B"
};

} // namespace foundations::forms
