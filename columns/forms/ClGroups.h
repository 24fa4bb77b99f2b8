#pragma once
// The column groups window: the groups of the current slab (ForFootsCols1 0) or of the column necks (1) in a
// list, with the regrouping, a new group, the main data, the group's settings, the design of one or all groups,
// the results (shown and corrected), the interaction diagram, the steel quantities and the deletes. Every
// command calls the column design engine and the group file; the panels lie over the main panel.
#include "columns/ColumnDesign.h"
#include "columns/ColumnGroupRecord.h"

#include <QDialog>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;

namespace drawing {
class PainterSurface;
}

namespace columns::forms {

class ClGroups : public QDialog {
public:
    explicit ClGroups(QWidget* parent = nullptr);
    ~ClGroups() override;

    // erri is 1 on every path: the window shows itself modally, or tells why it cannot and does not show.
    void START(int16_t& erri, int16_t ForFootsCols1);
    // Everything START does before showing the window; false (after its message) on a refusal.
    bool prepare(int16_t ForFootsCols1);

    // Main panel.
    void clickList(int row);                 // 0-based row of Grp_List
    void regroup();                          // PrepFromGroupsCmd
    void setNewGroup(bool on);               // optnew
    void enterNewGroupName();                // Enter in NewGrpName
    void mainData();                         // CmdMainData
    void settings();                         // CmdSetting
    void design();                           // CmdDsgn (all when DsgnAllChk is ticked)
    void results();                          // CmdResults
    void graph();                            // CmdGraph
    void saveQuantities();                   // CmdSaveQnt
    void deleteGroups();                     // CmdDel
    void exitm();
    // Main-data panel.
    void clickShapeTab(int shape);           // 1..4
    void enterMemberName();                  // Enter in Combo1
    void deleteMemberNames();                // CmdDelCol
    bool saveMainData();                     // SvMainData: false (after prompt 40) when refused
    void moveMainData(int direction);        // CmdMovGrpData: 1 previous, 2 next
    // Results panel.
    void saveResults();                      // SvResults
    void moveResults(int direction);         // CmdMovGrpRes: 1 previous, 2 next
    // Diagram panel.
    void enterEccentricity();                // Enter in TxtE
    void setCurves(bool nominal, bool design);
    void closePanel();                       // ExitMainData / ExitResults / ExitGraph

    QListWidget* groupList() const { return list_; }
    QStackedWidget* panels() const { return panels_; }
    int selectedRecord() const { return grpIdxInFile_; }
    bool noSelection() const { return noSelection_; }
    bool resultsShown() const { return resultsShown_; }
    const QImage& diagramImage() const;
    std::string groupsPath() const;
    columns::DesignRun& run() { return run_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override { exitm(); }

private:
    QString W(int k) const;                  // window prompt k (GNRL line 925 + k)
    static QString DesignPromptText(int k);  // the design's own prompt k
    void message(const QString& text);
    void setCaptions();
    void fillList();
    bool getSelectedGroup();
    void showGroupState();
    bool readSelected(columns::ColumnGroupRecord& g);
    void showMainData();
    void showResults();
    void drawDiagram();
    void moveSelection(int direction, bool& moved);
    void deleteAll();
    void showPanel(int index);

    std::vector<std::string> prompts_;
    int16_t forFootsCols_ = 0;
    int16_t slabNo_ = 0;
    float neckAnchorLength_ = 0;
    int grpIdxInFile_ = 0;
    std::string grpName_;
    bool noSelection_ = true;
    bool resultsShown_ = false;
    bool groupsListed_ = false;
    bool closing_ = false;
    bool showPn_ = true, showPd_ = true;
    std::array<float, 6> shapeDims_{};
    columns::DesignRun run_;

    QStackedWidget* panels_ = nullptr;
    // Main panel.
    QListWidget* list_ = nullptr;
    QCheckBox* optNew_ = nullptr;
    QWidget* nameFrame_ = nullptr;
    QLineEdit* newName_ = nullptr;
    QCheckBox* dsgnAll_ = nullptr;
    QCheckBox* delAll_ = nullptr;
    QCheckBox* qntAll_ = nullptr;
    QCheckBox* designedChk_ = nullptr;
    QCheckBox* locatedChk_ = nullptr;
    QLabel* sheetName_ = nullptr;
    // Main-data panel.
    QLabel* mainName_ = nullptr;
    std::array<QLineEdit*, 5> mainTxt_{};
    std::array<QLabel*, 5> mainLbl_{};
    QTabBar* tabs_ = nullptr;
    std::array<QLineEdit*, 6> shpTxt_{};
    std::array<QLabel*, 6> shpLbl_{};
    std::array<QRadioButton*, 3> curved_{};
    QWidget* curvedFrame_ = nullptr;
    QCheckBox* lateral_ = nullptr;
    QComboBox* members_ = nullptr;
    QCheckBox* delAllCols_ = nullptr;
    // Results panel.
    QLabel* resName_ = nullptr;
    QLabel* resPicture_ = nullptr;
    std::array<QLabel*, 6> resDimLetter_{};
    std::array<QLabel*, 6> resDim_{};
    std::array<QLabel*, 4> rLbl_{};
    std::array<QLineEdit*, 5> mstTxt_{};
    std::array<QLineEdit*, 3> stirSt_{};
    std::array<std::array<QLineEdit*, 4>, 4> stirRow_{};   // [kind 1..3][mark, count, diameter, length]
    // Diagram panel.
    QLabel* graphName_ = nullptr;
    QLabel* diagram_ = nullptr;
    QLineEdit* txtE_ = nullptr;
    QListWidget* pointList_ = nullptr;
    QCheckBox* graphPn_ = nullptr;
    QCheckBox* graphPd_ = nullptr;
    std::array<QLabel*, 5> graphLbl_{};
    std::array<QLabel*, 5> graphCaption_{};   // 3 and 4: what GraphLbl 3 and 4 show
    std::unique_ptr<drawing::PainterSurface> surface_;
};

} // namespace columns::forms
