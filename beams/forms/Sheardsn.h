#pragma once
// The shear design window of the current beam or rib: the options panel (whether the bent-up bars of the
// detailing count), the static system, and a table with one column per span of the shear values and the
// designed stirrups, whose diameter and spacing boxes can be edited. Each time the table is filled the shear
// section of the beam's calculation sheet is rewritten. Start mode 1 shows the options first and designs on
// OK; start mode 2 shows the stored results at once.
#include "beams/ShearDesign.h"
#include "structure/BeamRecord.h"

#include <QDialog>
#include <QGroupBox>

#include <array>
#include <string>
#include <vector>

class QGroupBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace structure::forms {
class NumberBox;
}

namespace beams::forms {

class Sheardsn : public QDialog {
    Q_OBJECT
public:
    explicit Sheardsn(QWidget* parent = nullptr);

    // Loads the window for the current slab and beam (state::Project.SlabName/No, state::Project.BeamNo) in the given start mode.
    // longDeflectionDue: OK of the results goes on to the long-time deflection check (the beam editor's analysis
    // asked for it). False when the beam could not be read (a message was shown).
    bool START(int startMode, bool longDeflectionDue = false);
    // The whole command: loads, starts and shows the window modally.
    static void Open(QWidget* parent, int startMode, bool longDeflectionDue = false);

    // What the controls do.
    void ok();                      // CmdOk: design and show the table
    void back();                    // Cmdbackopt
    void chooseOption(int k);       // MOpt(k), k = 0..2
    void exitWindow();              // CmdExit
    void exitThenDeflection();      // CmdExt2: takes the stirrups typed in the table first
    void openDeflection();          // CmdLtDef
    void diameterEntered(int span); // Enter in StirupDTxt(span)
    void spacingEntered(int span);  // Enter in StirupSpcTxt(span)
    void pickDiameter(int span);    // double click in StirupDTxt(span)

    const structure::BeamRecord& record() const { return rec_; }
    int shearOption() const { return option_; }
    bool longDeflectionDue() const { return longDeflectionDue_; }
    QWidget* optionsPanel() const { return optionsPanel_; }
    QWidget* resultsPanel() const { return resultsPanel_; }
    QLabel* systemPicture() const { return system_; }
    structure::forms::NumberBox* diameterBox(int span) const;
    structure::forms::NumberBox* spacingBox(int span) const;
    structure::forms::NumberBox* bentCountBox(int span) const;
    QLabel* valueLabel(int row, int span) const;   // rows 1, 2, 4
    QPushButton* deflectionButton() const { return longTime_; }
    QRadioButton* option(int k) const { return options_[static_cast<std::size_t>(k)]; }

private:
    void setCaptions();
    void drawSystem();
    void arrangeTable();
    void showTable();
    bool readRecord();
    void say(const std::string& text);
    void deflectionWindow();
    bool takeTypedStirrups();   // false: a typed choice was refused (the window stays)
    bool storeEngineerStirrups(int span, float diameter, float spacing);
    beams::shear::ShearSettings shearSettings() const;

    std::vector<std::string> prompts_;   // GNRL 654..675 as 1..22
    structure::BeamRecord rec_;
    std::string slabName_;
    int slabNo_ = 0;
    int beamNo_ = 0;
    int spans_ = 0;
    int loadMode_ = 1;
    int startMode_ = 2;
    bool longDeflectionDue_ = false;
    int option_ = 2;
    bool backPressed_ = false;
    bool tableLoaded_ = false;
    float solidDiameter_ = 6, solidSpacing_ = 20, solidLength_ = 600;

    QGroupBox* optionsPanel_ = nullptr;      // FrmMain
    std::array<QRadioButton*, 3> options_{}; // MOpt(0..2)
    QWidget* resultsPanel_ = nullptr;        // PNL4
    QLabel* system_ = nullptr;               // maingrp
    QWidget* table_ = nullptr;               // PrtPict
    QGridLayout* grid_ = nullptr;
    QLabel* redLabel_ = nullptr;             // RedLbl
    std::array<QLabel*, 9> rowLabels_{};     // rows 1..8
    std::vector<std::array<QLabel*, 5>> values_;   // per span, rows 1, 2, 4
    std::vector<structure::forms::NumberBox*> diameters_, spacings_, bentCounts_, bentDiameters_;
    QPushButton* longTime_ = nullptr;        // CmdLtDef
};

} // namespace beams::forms
