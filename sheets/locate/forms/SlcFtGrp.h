#pragma once
// The footing group picker of Locate / Footing section: the designed footing groups in a list, the chosen
// group's data read-only on the page of its kind (values, load type, sketch, the columns' shapes and
// dimensions), whether and where its section is placed, the section name and the scale (shown, not editable).
// A thin window over sheets::locate::FootingPickerLogic.
#include "sheets/locate/FootingPickerLogic.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;

namespace sheets::locate::forms {

class SlcFtGrp : public QDialog {
public:
    explicit SlcFtGrp(sheets::locate::GroupPick& pick, QWidget* parent = nullptr);

    // True after OK; the pick holds the position, the trimmed name and the scale. An empty list shows nothing.
    static bool START(sheets::locate::GroupPick& pick, QWidget* parent = nullptr);

    void selectPosition(int position);   // a click on list line position (1-based)
    void okClicked();
    void cancelClicked();
    bool accepted() const { return accepted_; }
    const sheets::locate::FootingPickerLogic& logic() const { return logic_; }

    QListWidget* list() const { return list_; }
    QLineEdit* nameBox() const { return name_; }
    QLineEdit* scaleBox() const { return scale_; }
    QTabWidget* tabs() const { return tabs_; }
    QCheckBox* locatedBox() const { return located_; }
    QLabel* sheetLabel() const { return sheet_; }
    QLineEdit* valueBox(int type, int box) const;   // type 1..3, box 1..12
    QLabel* columnValue(int column, int k) const;  // column 1..2, k 1..5

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;   // Esc and the close box: as Cancel

private:
    void showGroup();

    sheets::locate::GroupPick& pick_;
    sheets::locate::FootingPickerLogic logic_;
    bool accepted_ = false;
    QListWidget* list_ = nullptr;
    QCheckBox* located_ = nullptr;
    QLabel* sheet_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* scale_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::array<QWidget*, 6> pages_{};
    std::array<std::array<QLineEdit*, 13>, 4> boxes_{};
    std::array<std::array<QLabel*, 13>, 4> labels_{};
    std::array<std::array<QLabel*, 13>, 4> units_{};   // a box's unit, shown and hidden with it
    QCheckBox* loadType_ = nullptr;
    std::array<QLabel*, 4> sketch_{};
    std::array<QLabel*, 4> icon1_{};
    QLabel* icon2_ = nullptr;
    QWidget* dims_ = nullptr;
    std::array<QLabel*, 6> headers_{};
    QLabel* row2_ = nullptr;
    std::array<std::array<QLabel*, 6>, 2> dimValues_{};
};

} // namespace sheets::locate::forms
