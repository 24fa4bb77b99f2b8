#pragma once
// The beam and rib report window: the slab and the beam from two lists, the sections ticked (1..7 and "all"),
// the output (an RTF file in the work folder, opened in the rich-text editor, or the printer / a PDF file) and
// OK. Buttons open the beam's calculation sheet and the project's notes file Report.txt in the text editor.
// The report itself is beams/report (RunBeamReport); the pictures come from the beam editor run unshown for
// the chosen beam, with the chosen slab made current for the run; the project's beam files are put back as
// they were after the run.
#include "beams/report/BeamReport.h"
#include "structure/ElementLists.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace beams::forms {

// The beam editor of the current slab and beam (state::Project.SlabName, state::Project.SlabNo, state::Project.BeamNo) run unshown as
// the report's picture source.
std::unique_ptr<beams::report::PictureSource> NewEditorPictureSource();

class BmRipRpt : public QDialog {
    Q_OBJECT
public:
    explicit BmRipRpt(QWidget* parent = nullptr);

    // The menu command: needs a current slab (else the global prompt 78) and a slab file with records; fills
    // the lists and shows the window modally.
    static void START(QWidget* parent);
    // Loads the lists; false (after its message, if any) when the window must not show.
    bool prepare();

    // What the controls do.
    void chooseSlab(int index);     // CielCombo
    void chooseBeam(int index);     // BeamCombo
    void tick(int box, bool on);    // Chk(1..8)
    void viewSheet();               // CmdAnaly
    void editNotes();               // CmdNotes
    void viewRtfFile();             // CmdViewRtfFile
    void ok();                      // CmdOK
    void setToFile(bool file);      // OptPrint(1) / OptPrint(2)

    // State, for the callers and tests.
    const beams::report::SectionFlags& sections() const { return sections_; }
    std::string rtfFilePath() const;
    std::string sheetFilePath() const;
    QComboBox* slabCombo() const { return slabs_; }
    QComboBox* beamCombo() const { return beams_; }
    QCheckBox* sectionBox(int k) const { return checks_.at(static_cast<std::size_t>(k)); }
    QPushButton* okButton() const { return ok_; }
    QRadioButton* fileOption() const { return toFile_; }
    QRadioButton* printerOption() const { return toPrinter_; }

private:
    beams::report::ReportJob makeJob(bool& ok) const;
    void run(bool toFile);
    void message(const QString& text);

    beams::report::ReportTexts texts_;
    shell::ElementList slabList_, beamList_;
    std::string chosenSlab_, chosenBeam_;
    int chosenSlabNo_ = 0, chosenBeamNo_ = 0;
    beams::report::SectionFlags sections_{};
    std::string fontName_ = "Courier New";

    QComboBox* slabs_ = nullptr;
    QComboBox* beams_ = nullptr;
    std::array<QCheckBox*, 9> checks_{};
    QLabel* notesLabel_ = nullptr;
    QRadioButton* toFile_ = nullptr;
    QRadioButton* toPrinter_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace beams::forms
