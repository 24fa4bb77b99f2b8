#pragma once
// The beam structure manager of the current slab: the list of its beams and ribs, a new structure (with its
// own copy of the beam settings), kind, load mode (converting the loads), repetitions and header, a preview,
// and the options: the structure's settings, the beam editor, the bar editor then shear design, the shear
// design, save as, copy from another slab and delete. Options whose windows are not installed stay disabled.
#include "structure/BeamRecord.h"
#include "structure/BeamStructures.h"
#include "shell/Slot.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QPainter;
class QRect;

namespace structure::forms {
class NumberBox;
}

namespace structure::forms {

// The windows the manager opens that live elsewhere. Each works on state::Project.SlabName/No and state::Project.BeamNo/Name.
struct StdesignHooks {
    std::function<void(QWidget* parent, int beamRecordNo)> beamSettings;  // option 1; default: the settings form
    // Option 2, after the choices are stored. Unset, choosing it tells the user the beam editor is missing (once
    // until the hooks are set again).
    shell::Slot<void(QWidget* parent)> beamEditor{"beamEditor"};
    std::function<bool(QWidget* parent)> barEditor;          // option 3; true: go on to the shear design
    std::function<void(QWidget* parent, int startMode)> shearDesign;  // options 3 (mode 1) and 4 (mode 2)
    // Draws the static system of a structure into the preview; without it the static-system drawing does.
    std::function<void(QPainter& painter, const QRect& area, const structure::BeamRecord& rec)> drawPreview;
};

class Stdesign : public QDialog {
    Q_OBJECT
public:
    enum Option { Settings = 1, Edit = 2, BarsThenShear = 3, Shear = 4, SaveAs = 5, CopyFromSlab = 6, Delete = 7 };

    explicit Stdesign(QWidget* parent = nullptr);
    // Runs the manager modally. A window it opens in its place (settings, bars, shear design) hides it; the
    // manager then comes back, modal again, until the user leaves it.
    int exec() override;
    // Leaving the manager (Exit, Esc, closing the window) ends it for good, also right after another window.
    void done(int result) override;

    static void SetHooks(StdesignHooks hooks);
    static const StdesignHooks& Hooks();
    // The whole Beam-menu command: loads the form, captions it, and shows it when START reports no error.
    static void Open(QWidget* parent, const QString& caption);

    // Prepares the form for the current slab. erri 0: ready to be shown; 1: a message was shown and the form
    // is not to be shown.
    void START(int16_t& erri);

    // What the user does, as the controls do it.
    void selectStructure(int row);
    void setNewStructureMode(bool on);    // optnew
    bool createStructure(const QString& typedName);  // Enter in the name box
    void chooseOption(int option);
    void chooseKind(int kind);
    void chooseLoadMode(int mode);        // a click on a load-mode option
    void enterRepetitions();              // Enter in strgrpidx
    void enterHeader();                   // Enter in StHeadTxt
    void ok();
    // The copy panel.
    void openCopyPanel();
    void selectSourceSlab(int row);
    void tickAll(bool on);
    void setReplace(bool on);
    void copyTicked();
    void closeCopyPanel();

    QListWidget* structureList() const { return structures_; }
    QListWidget* sourceSlabList() const { return sourceSlabs_; }
    QListWidget* sourceStructureList() const { return sourceStructures_; }
    QWidget* copyPanel() const { return copyPanel_; }
    QWidget* mainPanel() const { return mainPanel_; }
    QRadioButton* option(int i) const { return options_[static_cast<std::size_t>(i)]; }
    QRadioButton* loadModeOption(int m) const { return loadModes_[static_cast<std::size_t>(m)]; }
    QRadioButton* kindOption(int k) const { return kinds_[static_cast<std::size_t>(k)]; }
    QLineEdit* nameBox() const { return newName_; }
    structure::forms::NumberBox* repetitionsBox() const { return repetitions_; }
    QLineEdit* headerBox() const { return header_; }
    QLabel* preview() const { return preview_; }
    int selectedOption() const { return option_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillStructureList();
    void showSelected();
    void drawPreview();
    void updateOptionStates();
    int16_t typedRepetitions() const;   // the count the box holds, or 0 when it holds none within 1..999
    bool readCurrent(structure::BeamRecord& rec) const;
    bool writeCurrent(const structure::BeamRecord& rec);
    void storeEditorChoices();
    void saveAs();
    void deleteStructure();
    void message(const QString& text, int buttons = 0);

    std::vector<std::string> prompts_;
    int option_ = Edit;
    bool comeBack_ = false;   // hidden for another window: exec shows the manager again
    double loadFactor_ = 1.5;
    int16_t concrete_ = 0, mainSteel_ = 0, stirrupSteel_ = 0;
    bool listFilledOnce_ = false;
    int copiedLast_ = 0;

    QWidget* mainPanel_ = nullptr;          // MAIN_Panel2
    QListWidget* structures_ = nullptr;     // struc_List
    QWidget* optionPanel_ = nullptr;        // ipcd_Panel
    std::array<QRadioButton*, 8> options_{};   // Opm(1..7)
    QCheckBox* newMode_ = nullptr;          // optnew
    QGroupBox* nameFrame_ = nullptr;        // stname_Frame
    QLineEdit* newName_ = nullptr;          // nstname
    QGroupBox* kindFrame_ = nullptr;        // frmtype
    std::array<QRadioButton*, 4> kinds_{};  // OptType(1..3)
    structure::forms::NumberBox* repetitions_ = nullptr;  // strgrpidx
    QLineEdit* header_ = nullptr;           // StHeadTxt
    QWidget* loadPanel_ = nullptr;          // LoadByPnl
    std::array<QRadioButton*, 4> loadModes_{};   // LoadByOpt(1..3)
    QCheckBox* analysed_ = nullptr;         // DSGNCheck1
    QCheckBox* located_ = nullptr;          // StLocChk
    QLabel* sheetName_ = nullptr;           // ShtLbl2
    QCheckBox* sectionsPlaced_ = nullptr;   // CrossLocChk
    QLabel* preview_ = nullptr;             // maingrp
    QPushButton* okButton_ = nullptr;       // okm
    QPushButton* exitButton_ = nullptr;     // exitm

    QWidget* copyPanel_ = nullptr;          // CopyPnl
    QListWidget* sourceSlabs_ = nullptr;    // ciel_List
    QListWidget* sourceStructures_ = nullptr;  // BmsList
    QLabel* sourceCount_ = nullptr;         // LblNobms
    QCheckBox* tickAll_ = nullptr;          // AllBmsChk
    QCheckBox* replace_ = nullptr;          // RplcChk
};

} // namespace structure::forms
