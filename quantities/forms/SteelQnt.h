#pragma once
// The steel quantity report window: on three tabs the user chooses the extra items of the project, one slab or
// the foundation level, ticks the element families and, where a family has elements, the elements; chooses the
// detailed bar schedule or the summary by diameter and a round-up step for bar lengths; OK asks printer or file
// and runs the report of every level whose tab has a ticked family (quantities/report/SteelReport.h). Each
// element list is headed and starts with all its elements chosen, so that no element is left out unseen. The
// window shows and collects only.
#include "quantities/report/SteelReport.h"

#include <QDialog>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quantities::forms {

class SteelQnt : public QDialog {
    Q_OBJECT
public:
    explicit SteelQnt(QWidget* parent = nullptr);
    ~SteelQnt() override;

    // Opens the store, loads the bar catalogue and the lists, and shows the window modally; nothing shows when
    // the store or the catalogue is missing (already told).
    void START();
    // Everything START does before showing: false when the window cannot come up.
    bool prepare();

    // The user's choices.
    void chooseTab(int tab);           // 0 extra items, 1 slab, 2 foundation
    void chooseSlab(int row);
    void mainOk();

    int reportMode() const { return reportMode_; }
    int reportForm() const { return reportForm_; }
    // The request of the last level reported, and of every level of the last OK in tab order.
    const quantities::report::ReportRequest& lastRequest() const { return request_; }
    const std::vector<quantities::report::ReportRequest>& lastRequests() const { return requests_; }
    const quantities::report::ReportResult& lastResult() const { return result_; }

protected:
    void done(int r) override;

private:
    void build();
    void fillList(QListWidget* list, const shell::ElementList& rows);
    void allClicked(QCheckBox* all, QListWidget* list);
    void familyClicked(QCheckBox* box, QListWidget* list, QCheckBox* all, QLabel* head);
    void followFamilies();
    void collectTab(int tab);
    void allItemsClicked();
    void runReport();
    void tell(const QString& text);
    QString P(int k) const;
    quantities::report::ElementChoice choice(const shell::ElementList& rows, QListWidget* list, QCheckBox* all) const;

    std::vector<std::string> prompts_;
    std::unique_ptr<quantities::IronStore> store_;
    quantities::report::DiameterTable catalogue_;
    quantities::report::ReportRequest request_;
    std::vector<quantities::report::ReportRequest> requests_;
    quantities::report::ReportResult result_;
    int reportMode_ = 1;
    int reportForm_ = 1;
    bool fontsLoaded_ = false;
    bool closed_ = false;

    shell::ElementList slabs_, structures_, columnGroups_, footingGroups_, neckGroups_;
    int selectedSlab_ = -1;

    QWidget* mainPnl_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::array<QCheckBox*, 5> extraChk_{};
    std::array<QCheckBox*, 7> cielChk_{};
    std::array<QCheckBox*, 4> footChk_{};
    QListWidget* cielList_ = nullptr;
    QListWidget* strucList_ = nullptr;
    QListWidget* lstCol_ = nullptr;
    QListWidget* lstFoot_ = nullptr;
    QListWidget* lstFCol_ = nullptr;
    QLabel* strucHead_ = nullptr;
    QLabel* colHead_ = nullptr;
    QLabel* footHead_ = nullptr;
    QLabel* fcolHead_ = nullptr;
    QCheckBox* allStruc_ = nullptr;
    QCheckBox* allCols_ = nullptr;
    QCheckBox* allFoots_ = nullptr;
    QCheckBox* allFCols_ = nullptr;
    QCheckBox* allItems_ = nullptr;
    std::array<QRadioButton*, 3> frmOpt_{};
    QLineEdit* roundupTxt_ = nullptr;
    QPushButton* mainOkBtn_ = nullptr;
    QPushButton* mainExitBtn_ = nullptr;
};

} // namespace quantities::forms
