#pragma once
// The beam and section picker of the Locate commands: the slab's beams in a list, the chosen beam's static
// system, and either what is known about the beam (whole-beam mode) or the span, label and location of the
// section (section mode), with the scale. A thin window over sheets::locate::BeamPickerLogic.
#include "sheets/locate/BeamPickerLogic.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace sheets::locate::forms {

class SlctBmCr : public QDialog {
public:
    SlctBmCr(sheets::locate::BeamPick& pick, QWidget* parent = nullptr);
    // Runs the picker modally: true after OK. Nothing is shown for an empty list.
    static bool START(sheets::locate::BeamPick& pick, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    QLineEdit* box(int i) const { return txt_[i]; }
    QCheckBox* analysedCheck() const { return designed_; }
    QCheckBox* elevationCheck() const { return placed_; }
    QCheckBox* sectionsCheck() const { return sections_; }
    QLabel* sheetLabel() const { return sheet_; }
    void clickOk();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void showSelected();

    sheets::locate::BeamPick& pick_;
    sheets::locate::BeamPickerLogic logic_;
    QListWidget* list_ = nullptr;
    QWidget* preview_ = nullptr;
    QGroupBox* beamFrame_ = nullptr;
    QGroupBox* secFrame_ = nullptr;
    QCheckBox *designed_ = nullptr, *placed_ = nullptr, *sections_ = nullptr;
    QLabel* sheet_ = nullptr;
    QRadioButton* kind_[4] = {};
    QLineEdit* txt_[4] = {};
};

} // namespace sheets::locate::forms
