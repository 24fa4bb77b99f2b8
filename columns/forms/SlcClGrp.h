#pragma once
// The column group picker: one group out of a list of groups the caller offers, with its members, section
// shape and dimensions and its place on a sheet; in mode 2 also the title of the cross-section to place.
// Called by the footing groups window (mode 1) and the placing of column sections on a sheet (mode 2); the
// caller opens the group file and, when START answers true (OK), takes element TLstGroupIdx of the offered
// record numbers.
#include "columns/ColumnGroupRecord.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace columns::forms {

class SlcClGrp : public QDialog {
public:
    // GroupsIdxes1 is 1-based (element 0 unused), as the callers hold it. True after OK. With NoItems1 0 nothing
    // is shown, no argument changes and false comes back.
    static bool START(int16_t& TFromNonGrp_Grp, int16_t& TOpn2, int16_t& TLstGroupIdx, std::string& TcrosName,
                      float& Tscle, int16_t& TWFONT, int16_t& NoItems1, const std::vector<int16_t>& GroupsIdxes1,
                      QWidget* parent = nullptr);

    SlcClGrp(int mode, int fileNo, const std::vector<int16_t>& records, int position, float scale, int language,
             QWidget* parent = nullptr);

    void selectPosition(int position);   // a click on list line position (1-based)
    void okClicked();                    // CMD_OK
    void cancelClicked();                // CMD_CNCL
    int position() const { return position_; }
    const std::string& title() const { return title_; }
    float scale() const { return scale_; }
    bool accepted() const { return accepted_; }

    QListWidget* list() const { return list_; }
    QLabel* memberLine(int k) const { return lblCols_[k]; }
    QLineEdit* titleBox() const { return txt_[1]; }
    QLineEdit* scaleBox() const { return txt_[2]; }
    QCheckBox* locatedBox() const { return locatedChk_; }
    QLabel* sheetLabel() const { return shtLbl2_; }
    QLabel* picture() const { return image1_; }
    QLabel* letterLabel(int k) const { return shpLbl1_[k]; }   // 1..5
    QLabel* valueLabel(int k) const { return shpLbl2_[k]; }    // 1..5
    QWidget* nameFrame() const { return frmName_; }
    int shownKind() const { return shownKind_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showGroup();

    int mode_ = 1;
    int fileNo_ = 0;
    std::vector<int16_t> records_;   // 0-based copy of the offered record numbers
    int position_ = 0;
    int language_ = 1;
    std::string title_;
    float scale_ = 0;
    bool accepted_ = false;
    int shownKind_ = 0;
    columns::ColumnGroupRecord group_;
    QListWidget* list_ = nullptr;
    QLabel* lblCols_[3] = {};
    QWidget* frmName_ = nullptr;
    QWidget* frmShp_ = nullptr;
    QLineEdit* txt_[3] = {};
    QCheckBox* locatedChk_ = nullptr;
    QLabel* shtLbl2_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* shpLbl1_[6] = {};
    QLabel* shpLbl2_[6] = {};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace columns::forms
