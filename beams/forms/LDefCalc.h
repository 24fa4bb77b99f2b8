#pragma once
// The long-time deflection window: the structures of the slab it was opened on, their state, the sustained
// part of the live load (percent) and its duration (months), and the results picture of the check, which also
// writes its section of the beam's calculation sheet. Opened from the Beams menu (modeless) and from the shear
// design (modal, on the current beam). The window keeps its slab: a change of the current slab elsewhere never
// makes it read or write another slab's (or project's) structures.
#include "beams/LabelledPicture.h"
#include "beams/LongDeflection.h"
#include "structure/BeamRecord.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace structure::forms {
class NumberBox;
}

namespace beams::forms {

class LDefCalc : public QDialog {
    Q_OBJECT
public:
    explicit LDefCalc(QWidget* parent = nullptr);

    // Prepares the window for the current slab with structure tStrucIdx proposed (0: none). erri 0 when it may be
    // shown; 1 when a message was shown.
    void START(int tStrucIdx, int16_t& erri);
    // The menu command: shown without waiting; the window deletes itself when closed.
    static LDefCalc* OpenModeless(QWidget* parent);
    // From the shear design: the beam proposed, shown modally.
    static void OpenModal(QWidget* parent, int beamNo);

    void chooseStructure(int row);   // a click or Enter in the list
    void ok();                       // okm
    void exitWindow();               // exitm, Esc
    void toggleInfo();               // InfoCmd

    QListWidget* structureList() const { return list_; }
    structure::forms::NumberBox* percentBox() const { return percent_; }
    structure::forms::NumberBox* monthsBox() const { return months_; }
    QPushButton* okButton() const { return ok_; }
    QLabel* resultsPicture() const { return results_; }
    QLabel* systemPicture() const { return system_; }
    // The texts of the two pictures, with the boxes they cover, as last drawn.
    const std::vector<beams::PictureText>& resultTexts() const { return resultTexts_; }
    const std::vector<beams::PictureText>& systemTexts() const { return systemTexts_; }
    QWidget* infoPanel() const { return info_; }
    const beams::ldef::DeflectionRun& lastRun() const { return run_; }
    int chosenRecord() const { return chosen_; }
    const std::string& slabName() const { return slabName_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void fillStructureList();
    void showStructureData();
    void drawStructure();
    void calculate();
    void say(const std::string& text);

    std::vector<std::string> prompts_;   // GNRL 478..502 as 1..25
    std::vector<std::string> sheetPrompts_;   // GNRL 504..643 as 1..140 (read as the window always has)
    std::string project_;
    std::string slabName_;
    int slabNo_ = 0;
    int preselect_ = 0;
    int chosen_ = 0;
    std::vector<int> records_;
    float percentInput_ = 0, monthsInput_ = 0;
    beams::ldef::DeflectionRun run_;
    std::vector<beams::PictureText> resultTexts_, systemTexts_;

    QWidget* mainPanel_ = nullptr;        // MAIN_Panel2
    QListWidget* list_ = nullptr;         // struc_List
    structure::forms::NumberBox* percent_ = nullptr;   // DTxt(1)
    structure::forms::NumberBox* months_ = nullptr;    // DTxt(2)
    QLabel* percentLabel_ = nullptr;      // DLbl(1)
    QLabel* monthsLabel_ = nullptr;       // DLbl(2)
    QLabel* system_ = nullptr;            // maingrp
    QLabel* results_ = nullptr;           // LDEFLPIC
    QWidget* info_ = nullptr;             // InfoPnl
    QGroupBox* kindFrame_ = nullptr;      // frmtype
    std::array<QRadioButton*, 4> kinds_{};      // OptType(1..3)
    std::array<QRadioButton*, 4> loadModes_{};  // LoadByOpt(1..3)
    QCheckBox* analysed_ = nullptr;       // DSGNCheck1
    QCheckBox* located_ = nullptr;        // StLocChk
    QCheckBox* sections_ = nullptr;       // CrossLocChk
    QLabel* sheetName_ = nullptr;         // ShtLbl2
    QLineEdit* repetitions_ = nullptr;    // strgrpidx
    QLineEdit* header_ = nullptr;         // StHeadTxt
    QPushButton* ok_ = nullptr;           // okm
};

} // namespace beams::forms
