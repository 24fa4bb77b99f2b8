#pragma once
// The beam editor window: one continuous beam or rib of the current slab entered graphically (joints, spans with
// their sections, loads, by mouse and by typed distances), analysed over its load cases, shown with its result
// diagrams and designed. A thin window over the editor model (BeamEditor), the engine (BeamEngine), the result
// diagrams and the design pictures: every picture is an image that keeps its drawing whether the window is
// shown or not, so the report can run START, Connect and cont_ast_Click off screen and take the images.
//
//   beams::forms::BmDesign w;                  // the caller's road: load, START, show modally
//   if (w.START()) w.exec();
//   beams::forms::OpenBeamEditor(parent);      // the same, then the way on to the bars when it was asked for
#include "beams/BeamEditor.h"
#include "beams/BeamEngine.h"
#include "beams/EditorPanels.h"
#include "beams/LabelledPicture.h"
#include "state/Prompts.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace drawing {
class PainterSurface;
}

namespace beams::forms {

class PictureBox;

class BmDesign : public QDialog {
    Q_OBJECT
public:
    explicit BmDesign(QWidget* parent = nullptr);
    ~BmDesign() override;

    // Opens the current slab's files and the current beam and brings the window into its editing state. False
    // after a message when there is no current slab or the slab file is empty; the window is then not shown.
    bool START();

    // What the user does, as the controls do it (a programmatic change runs the same handler as a click).
    void setTab(int tab);                 // SSTab1: 1 joints, 2 spans, 3 loads
    void setMode(int mode);               // MODECombo: 1 add, 2 delete, 3 change
    void chooseJointKind(int kind);       // jointk
    void chooseSupportOption(int option); // SUPK
    void chooseSpanShape(int shape);      // spank
    void chooseLoadKind(int kind);        // loadk
    void pressPicture(double X, double Y, int button = 1);  // a press on maingrp at pixels
    void movePointer(double X, double Y);                   // the pointer over maingrp
    void enterLength(bool ctrl);          // Enter (Ctrl+Enter) in lbllen
    void pageDown();                      // Page Down in lbllen
    void checkAll(bool on);               // the current tab's apply-to-all box
    void changeJoints();                  // cmdjchange
    void changeSpans();                   // cmdSchange
    void changeLoads();                   // CmdLchange
    void clickSectionPicture();           // ShpImg: shows or hides the ten section pictures
    void pickSectionPicture(int k);       // ShImg(k)
    void Command3D1_Click();              // full view
    void Connect();                       // Command3D3: the analysis
    void cont_ast_Click(beams::DesignMode mode = beams::DesignMode::Interactive); // the design
    void grfexit();
    void EXITAST();
    void gotostrucdsgn();
    void SSCommand1();                    // the way on to the bars (after this window has closed)

    // What the caller runs once the window has closed.
    enum class WayOn { None, Bars };
    WayOn wayOn() const { return wayOn_; }
    // True when the shear design at the end of the way on goes on to the long-time deflection check.
    bool longDeflectionDue() const { return longDeflectionDue_; }

    // The pictures as drawn (for the report and the tests).
    QImage structureImage() const;
    QImage diagramImage(int k) const;     // 0 moments, 1 shears, 2 reactions, 3 deflections
    QImage momentPictureImage() const;    // MOMMAXPIC
    QImage steelPictureImage() const;     // ASTPICBOX
    // The texts a picture shows, with the boxes they cover, as last drawn.
    enum class Picture { Structure, Moments, Shears, Reactions, Deflections, DesignMoments, DesignSteel };
    std::vector<beams::PictureText> pictureTexts(Picture p) const;
    bool diagramsShown() const;
    bool designPanelShown() const;
    const structure::BeamRecord& beam() const;
    beams::BeamEditor* editor() const { return editor_.get(); }
    const beams::AnalysisOutcome& lastAnalysis() const { return analysis_; }
    const beams::DesignOutcome& lastDesign() const { return design_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int r) override;

private:
    class Sink;
    QLineEdit* numberBox(const char* name, QWidget* parent, int maxLength, bool signedValue, QString text);
    void buildWindow();
    void layoutWindow(int W, int H);
    void applyCaptions();
    void applyPanels();
    void showBoxes();
    void readBoxes();
    void focusBox(beams::PanelFocus f);
    void afterEdit();
    void hideDiagrams();
    void drawDiagrams(bool afterRun);
    void drawCaseDiagrams(const structure::BeamRecord& caseBeam);
    void drawDesignPictures();
    void showStructurePanel();
    void message(int gnrlLine, const std::string& detail = std::string());
    void messageText(const std::string& text);
    int askCase(int caseNo);
    int pickOption(const std::string& text, const std::vector<std::string>& options, int dflt);
    void closeFiles();

    std::unique_ptr<Sink> sink_;
    std::unique_ptr<beams::BeamEditor> editor_;
    std::unique_ptr<beams::BeamEngine> engine_;
    state::PromptArray prompts_;
    int16_t slabsFileNo_ = 0, beamsFileNo_ = 0;
    bool started_ = false, closed_ = false, ranMultiCase_ = false;
    int presetCounter_ = 0;
    WayOn wayOn_ = WayOn::None;
    bool longDeflectionDue_ = false;
    beams::AnalysisOutcome analysis_;
    beams::DesignOutcome design_;
    bool updating_ = false;

    QWidget* container_ = nullptr;       // CONTAINER
    QWidget* util_ = nullptr;
    QLineEdit* snapBox_ = nullptr;       // SNPXTXT
    QToolButton* snap_ = nullptr;
    QPushButton* fullView_ = nullptr;    // Command3D1
    QPushButton* moveLeft_ = nullptr;    // CmdmoveLft
    QPushButton* moveRight_ = nullptr;   // CmdmoveRt
    QLineEdit* coord_ = nullptr;         // lblx
    QPushButton* analyse_ = nullptr;     // Command3D3
    QPushButton* designButton_ = nullptr;// cont_ast
    QPushButton* exit_ = nullptr;        // grfexit
    QLabel* modeLabel_ = nullptr;        // model
    QComboBox* mode_ = nullptr;          // MODECombo
    QTabWidget* tabs_ = nullptr;         // SSTab1
    QWidget* jointPanel_ = nullptr;
    QWidget* spanPanel_ = nullptr;
    QWidget* loadPanel_ = nullptr;
    std::array<QToolButton*, 4> jointk_{};
    QGroupBox* supPanel_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    std::array<QRadioButton*, 3> supk_{};
    QLabel* lengthLabel_ = nullptr;      // Lbllength
    QLineEdit* lbllen_ = nullptr;
    QCheckBox* chkJAll_ = nullptr;
    QPushButton* cmdJChange_ = nullptr;
    std::array<QToolButton*, 5> spank_{};
    std::array<QGroupBox*, 5> sectionPanels_{};
    std::array<std::array<QLineEdit*, 4>, 5> sectionBoxes_{};
    std::array<QLineEdit*, 2> updBoxes_{};
    QGroupBox* frmShapes_ = nullptr;     // FrmShapes
    std::array<QToolButton*, 11> shImg_{};
    std::array<QToolButton*, 2> shpImg_{};
    QCheckBox* chngL_ = nullptr;         // ChngLchk
    QLabel* spnlLabel_ = nullptr;
    QLineEdit* spnltxt_ = nullptr;
    QCheckBox* chkSAll_ = nullptr;
    QPushButton* cmdSChange_ = nullptr;
    std::array<QToolButton*, 4> loadk_{};
    QWidget* lvPanel_ = nullptr;
    std::array<QLabel*, 3> lvlbl_{};
    std::array<QLineEdit*, 3> lvtxt_{};
    QCheckBox* chkLAll_ = nullptr;
    QPushButton* cmdLChange_ = nullptr;
    PictureBox* maingrp_ = nullptr;
    std::array<PictureBox*, 4> diagrams_{};
    std::array<QLabel*, 4> diagramLabels_{};
    QWidget* astPanel_ = nullptr;        // AST_Panel
    QLabel* label6_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* label4_ = nullptr;
    PictureBox* momMax_ = nullptr;       // MOMMAXPIC
    PictureBox* astPic_ = nullptr;       // ASTPICBOX
    QPushButton* gotoStruc_ = nullptr;
    QPushButton* toBars_ = nullptr;      // SSCommand1
    QPushButton* exitAst_ = nullptr;
};

// The callers' road: loads the window, START, shows it modally; then, when the user went on to the bars, the
// bars command (detailing, bar editor, shear design) runs after the window has gone.
void OpenBeamEditor(QWidget* parent);

} // namespace beams::forms
