#pragma once
// Loads down from slabs: the user ticks the slabs whose columns stand on the current slab's columns, and every
// named column of the current slab gets Nd = its own beam load + the beam loads of the same-named columns of the
// ticked slabs.
#include "columns/ColumnsTable.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace columns::forms {

class DlCiels : public QDialog {
public:
    explicit DlCiels(QWidget* parent = nullptr);

    // The checks, the list, then the dialog shown modally; on a refusal a message and no window.
    void START();
    bool prepare();

    void setAllSlabs(bool on);      // AllSlabsChk
    void ok();                      // OKCIEL: take the loads down
    QListWidget* list() const { return list_; }
    QCheckBox* allSlabs() const { return allSlabsChk_; }

protected:
    void changeEvent(QEvent* e) override;

private:
    std::vector<std::string> prompts_;
    std::vector<columns::SlabListItem> slabs_;
    QListWidget* list_ = nullptr;
    QCheckBox* allSlabsChk_ = nullptr;
    QLabel* currentSlab_ = nullptr;
};

} // namespace columns::forms
