/*
 * Shows the long-time deflection of one beam of the current slab: a list of beams, two input boxes
 * (load percentage and months), a sketch of the system and a picture of the results. The
 * constructor builds the controls without reading beam data; START then checks the project and
 * remembers slab and path, and must succeed before the window is shown. Choosing a beam runs
 * chooseStructure, which loads the record into the controls, calculates, and draws the sketch. The
 * OK button repeats just the calculation with the typed values. The chosen record number and the
 * two inputs are members that calculate reads, so callers set them first.
 */
#include "beams/forms/LDefCalc.h"

#include "beams/LabelledPicture.h"
#include "beams/PromptText.h"
#include "beams/StDraw.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "drawing/Pens.h"
#include "structure/ElementLists.h"
#include "shell/forms/WindowState.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "shell/Prompts.h"
#include "shell/forms/FormServices.h"
#include "structure/BeamStructures.h"
#include "structure/SlabFiles.h"
#include "structure/Slabs.h"
#include "structure/forms/SettingsWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using shell::LoadFormPrompts;
using shell::forms::SetStatusLabels;

namespace beams::forms {

using structure::forms::NumberBox;
namespace ld = beams::ldef;

namespace {
constexpr int PromptStart = 478;
constexpr int PromptCount = 25;
constexpr int SheetPromptStart = 504;
constexpr int SheetPromptCount = 140;
constexpr int CaptionLine = 660;   // "Long-time deflection"
constexpr int PictureWidth = 560;
constexpr int SystemHeight = 100;    // 1500 twips
// Pixel sizes at 15 twips per pixel: 3650 / 15 = 243.3, cut to 243.
constexpr int ResultsHeight = 243;   // 3650 twips
constexpr int GnrlUndefined = 1222;
constexpr int GnrlSheetFailed = 1223;
constexpr int GnrlPercent = 1224;
constexpr int GnrlMonths = 1225;
constexpr int GnrlInfo = 1226;
constexpr int GnrlRecordFailed = 1227;

QString U(const std::string& s) { return platform::ToUnicode(s); }

// An index outside the table gives an empty caption. The sign is tested before the cast, because a
// negative k would turn into a huge unsigned number.
std::string Global(int k)
{
    return k >= 0 && static_cast<std::size_t>(k) < state::Prompts.Global.size() ? state::Prompts.Global[static_cast<std::size_t>(k)]
                                                                         : std::string();
}

// A pen table whose entries 1 to 255 are all zero counts as not filled, and the background is then
// white. One entry that is not zero is enough for entry 255 to be used as it stands.
platform::Color PictureBack()
{
    bool penTable = false;
    for (int n = 1; n <= 255; ++n) penTable = penTable || drawing::PenColors[static_cast<std::size_t>(n)] != 0;
    return penTable ? drawing::PenColors[255] : platform::RGB(255, 255, 255);
}

// Gives the fixed 20-byte form of a beam name: "B1" gets 18 blanks, and a trimmed name longer than
// 20 bytes is cut.
std::string Padded20(const std::string& name)
{
    std::string t = platform::Trim(name);
    t.resize(20, ' ');
    return t;
}

} // namespace

// Builds the whole control tree with the main panel hidden. No slab or beam is known here, so
// captions and connections are set up but the boxes, list and pictures stay empty until START.
LDefCalc::LDefCalc(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LDefCalc"));
    setProperty("tag", QStringLiteral("LDefCalc"));
    setProperty("helpContext", 33);
    state::Project.FormPath = state::Project.Path;
    prompts_ = LoadFormPrompts("GNRL", PromptStart, PromptCount);
    sheetPrompts_ = LoadFormPrompts("GNRL", SheetPromptStart, SheetPromptCount);
    // Its own caption wherever it is opened from (the menu gives the same words).
    setWindowTitle((shell::forms::GlobalText(13) + U(LoadFormPrompts("GNRL", CaptionLine, 1)[1])).trimmed());
    // Bounds-checked access, so a prompt block shorter than expected leaves a caption empty
    // instead of reading past the vector.
    const auto P = [this](int k) {
        return U(k >= 1 && static_cast<std::size_t>(k) < prompts_.size() ? prompts_[static_cast<std::size_t>(k)] : std::string());
    };

    auto* root = new QVBoxLayout(this);
    mainPanel_ = new QWidget(this);
    mainPanel_->setObjectName(QStringLiteral("MAIN_Panel2"));
    // Stays hidden until START has passed its checks and filled the list.
    mainPanel_->setVisible(false);
    root->addWidget(mainPanel_);
    auto* grid = new QGridLayout(mainPanel_);

    auto* listPanel = new QWidget(mainPanel_);
    listPanel->setObjectName(QStringLiteral("LIST_Panel2"));
    auto* ll = new QVBoxLayout(listPanel);
    ll->setContentsMargins(0, 0, 0, 0);
    auto* listLabel = new QLabel(U(Global(83)), listPanel);
    listLabel->setObjectName(QStringLiteral("list2_Label"));
    ll->addWidget(listLabel);
    list_ = new QListWidget(listPanel);
    list_->setObjectName(QStringLiteral("struc_List"));
    list_->setFont(QFont(QStringLiteral("Courier New"), 9));
    list_->setFixedWidth(190);
    // Lets eventFilter catch Enter in the list, which chooses the highlighted beam.
    list_->installEventFilter(this);
    ll->addWidget(list_);
    // Bound to the click, not to the change of row: the arrow keys can move the highlight without
    // starting a calculation, and setCurrentRow inside chooseStructure does not call it again.
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { chooseStructure(list_->row(it)); });

    auto* data = new QWidget(listPanel);
    data->setObjectName(QStringLiteral("DataPnl"));
    auto* dl = new QGridLayout(data);
    dl->setContentsMargins(0, 0, 0, 0);
    percentLabel_ = new QLabel(U(GnrlLine(GnrlPercent)), data);
    percentLabel_->setObjectName(QStringLiteral("DLbl_1"));
    monthsLabel_ = new QLabel(U(GnrlLine(GnrlMonths)), data);
    monthsLabel_->setObjectName(QStringLiteral("DLbl_2"));
    percent_ = new NumberBox(QStringLiteral("DTxt_1"), structure::forms::DigitsPoint, 3, data);
    months_ = new NumberBox(QStringLiteral("DTxt_2"), structure::forms::DigitsPoint, 3, data);
    for (NumberBox* b : {percent_, months_}) {
        b->setSelectAllOnFocus(true);
        b->setFixedWidth(48);
    }
    dl->addWidget(percentLabel_, 0, 0);
    dl->addWidget(percent_, 0, 1);
    dl->addWidget(monthsLabel_, 1, 0);
    dl->addWidget(months_, 1, 1);
    ll->addWidget(data);
    // Enter walks from the percentage to the months and on to OK. When OK is disabled the focus
    // stays in the months box.
    connect(percent_, &NumberBox::enterPressed, this, [this] { months_->setFocus(); });
    connect(months_, &NumberBox::enterPressed, this, [this] {
        if (ok_->isEnabled()) ok_->setFocus();
    });

    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(U(Global(35)), listPanel);
    ok_->setObjectName(QStringLiteral("okm"));
    // Push buttons in a QDialog are auto-default unless told otherwise; this is switched off here
    // and on the next two buttons so that Enter in a box does not press one.
    ok_->setAutoDefault(false);
    auto* exitButton = new QPushButton(U(Global(41)), listPanel);
    exitButton->setObjectName(QStringLiteral("exitm"));
    exitButton->setAutoDefault(false);
    auto* infoButton = new QPushButton(U(GnrlLine(GnrlInfo)), listPanel);
    infoButton->setObjectName(QStringLiteral("InfoCmd"));
    infoButton->setAutoDefault(false);
    buttons->addWidget(ok_);
    buttons->addWidget(exitButton);
    buttons->addWidget(infoButton);
    ll->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, [this] { ok(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { exitWindow(); });
    connect(infoButton, &QPushButton::clicked, this, [this] { toggleInfo(); });
    grid->addWidget(listPanel, 0, 0, 2, 1);

    system_ = new QLabel(mainPanel_);
    system_->setObjectName(QStringLiteral("maingrp"));
    system_->setFixedSize(PictureWidth, SystemHeight);
    system_->setFrameShape(QFrame::Box);
    grid->addWidget(system_, 0, 1);
    results_ = new QLabel(mainPanel_);
    results_->setObjectName(QStringLiteral("LDEFLPIC"));
    results_->setFixedSize(PictureWidth, ResultsHeight);
    results_->setFrameShape(QFrame::Box);
    grid->addWidget(results_, 1, 1);

    // Information about the chosen structure.
    info_ = new QWidget(mainPanel_);
    info_->setObjectName(QStringLiteral("InfoPnl"));
    info_->setVisible(false);
    auto* il = new QVBoxLayout(info_);
    kindFrame_ = new QGroupBox(U(Global(92)), info_);
    kindFrame_->setObjectName(QStringLiteral("frmtype"));
    auto* kl = new QHBoxLayout(kindFrame_);
    // Entry 0 is a filler, so that the button index equals the record's Kind, 1 to 3.
    const int kindPrompts[4] = {0, 93, 94, 105};
    for (int k = 1; k <= 3; ++k) {
        kinds_[static_cast<std::size_t>(k)] = new QRadioButton(U(Global(kindPrompts[k])), kindFrame_);
        kinds_[static_cast<std::size_t>(k)]->setObjectName(QStringLiteral("OptType_%1").arg(k));
        // Mouse clicks pass through: the button displays the record's kind and is not an input.
        // The load mode buttons and two of the check boxes below are treated the same way.
        kinds_[static_cast<std::size_t>(k)]->setAttribute(Qt::WA_TransparentForMouseEvents);
        kl->addWidget(kinds_[static_cast<std::size_t>(k)]);
    }
    il->addWidget(kindFrame_);
    analysed_ = new QCheckBox(U(Global(84)), info_);
    analysed_->setObjectName(QStringLiteral("DSGNCheck1"));
    located_ = new QCheckBox(U(Global(85)), info_);
    located_->setObjectName(QStringLiteral("StLocChk"));
    sections_ = new QCheckBox(U(Global(87)), info_);
    sections_->setObjectName(QStringLiteral("CrossLocChk"));
    for (QCheckBox* c : {located_, sections_}) c->setAttribute(Qt::WA_TransparentForMouseEvents);
    il->addWidget(analysed_);
    auto* sheetRow = new QHBoxLayout;
    sheetRow->addWidget(located_);
    auto* sheetLabel = new QLabel(U(Global(86)), info_);
    sheetLabel->setObjectName(QStringLiteral("ShtLbl1"));
    sheetRow->addWidget(sheetLabel);
    sheetName_ = new QLabel(info_);
    sheetName_->setObjectName(QStringLiteral("ShtLbl2"));
    sheetRow->addWidget(sheetName_);
    il->addLayout(sheetRow);
    il->addWidget(sections_);
    auto* rowRep = new QHBoxLayout;
    auto* repLabel = new QLabel(P(14), info_);
    repLabel->setObjectName(QStringLiteral("Label32"));
    repetitions_ = new QLineEdit(info_);
    repetitions_->setObjectName(QStringLiteral("strgrpidx"));
    repetitions_->setReadOnly(true);
    rowRep->addWidget(repLabel);
    rowRep->addWidget(repetitions_);
    il->addLayout(rowRep);
    auto* headLabel = new QLabel(P(15), info_);
    headLabel->setObjectName(QStringLiteral("StHeadLbl"));
    header_ = new QLineEdit(info_);
    header_->setObjectName(QStringLiteral("StHeadTxt"));
    header_->setReadOnly(true);
    il->addWidget(headLabel);
    il->addWidget(header_);
    auto* loadPanel = new QWidget(info_);
    loadPanel->setObjectName(QStringLiteral("LoadByPnl"));
    auto* lp = new QVBoxLayout(loadPanel);
    for (int m = 1; m <= 3; ++m) {
        // Prompts 23 to 25 caption load modes 1 to 3; 25 is also the last prompt of the block, so
        // PromptCount must not shrink.
        loadModes_[static_cast<std::size_t>(m)] = new QRadioButton(P(22 + m), loadPanel);
        loadModes_[static_cast<std::size_t>(m)]->setObjectName(QStringLiteral("LoadByOpt_%1").arg(m));
        loadModes_[static_cast<std::size_t>(m)]->setAttribute(Qt::WA_TransparentForMouseEvents);
        lp->addWidget(loadModes_[static_cast<std::size_t>(m)]);
    }
    il->addWidget(loadPanel);
    grid->addWidget(info_, 0, 2, 2, 1);
}

void LDefCalc::say(const std::string& text) { platform::ui::MsgBox(U(text), platform::ui::OkOnly, U(state::Program.Title), this); }

// Prepares the window for the current slab. erri starts at 1 and becomes 0 only at the end, so
// each early return, which shows its own message, reports failure. tStrucIdx is the 1-based record
// number of the beam to select; 0 matches no record and the first live beam is taken.
void LDefCalc::START(int tStrucIdx, int16_t& erri)
{
    preselect_ = tStrucIdx;
    erri = 1;
    if (platform::Trim(state::Project.SlabName).empty() || state::Project.SlabNo == 0) return say(Global(78));
    if (structure::ReadSlabs(state::Project.Path).empty()) return say(Global(70));
    std::string slab = state::Project.SlabName;
    int16_t fc = 0, fy = 0, fys = 0, reps = 0, err = 1;
    float thickness = 0, height = 0;
    // Serves as a check: err tells whether the slab's data could be obtained, and the materials
    // themselves are not used afterwards.
    structure::GetSlabMaterials(slab, fc, fy, fys, thickness, height, reps, err);
    if (err != 0) return say(Global(88));
    // Slab and path are copied because a modeless window can outlive a change of the current slab;
    // later reads use these copies and not the program state.
    slabName_ = platform::Trim(state::Project.SlabName);
    slabNo_ = state::Project.SlabNo;
    project_ = state::Project.Path;
    if (structure::ReadRecordFile(structure::BeamsFilePath(project_, slabNo_), structure::BeamRecordLength).empty())
        return say(Global(88));
    // Must follow the copies above, since filling the list reads the beams file through them and
    // at once chooses and calculates a beam.
    fillStructureList();
    mainPanel_->setVisible(true);
    erri = 0;
}

// Returns null when START fails, after its message. Otherwise the window deletes itself on
// closing, so the caller must neither delete the pointer nor use it after that.
LDefCalc* LDefCalc::OpenModeless(QWidget* parent)
{
    auto* form = new LDefCalc(parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    int16_t erri = 1;
    form->START(0, erri);
    if (erri != 0) {
        // The window was never shown, so no closing will delete it; it has to be freed here.
        delete form;
        return nullptr;
    }
    form->show();
    return form;
}

// The dialog lives on the stack and exec returns when it is left. beamNo is a 1-based record
// number; if START fails, its message is all the user sees.
void LDefCalc::OpenModal(QWidget* parent, int beamNo)
{
    LDefCalc form(parent);
    int16_t erri = 1;
    form.START(beamNo, erri);
    if (erri == 0) form.exec();
}

// Lists the live records and keeps records_ parallel to the rows, holding 1-based record numbers.
// With records 1 to 3 and the second not live, rows 0 and 1 map to records 1 and 3. Both
// containers must be changed together, or a row would lead to the wrong beam.
void LDefCalc::fillStructureList()
{
    list_->clear();
    records_.clear();
    const auto records = structure::ReadRecordFile(structure::BeamsFilePath(project_, slabNo_), structure::BeamRecordLength);
    int select = 0;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const structure::BeamRecord r = structure::BeamRecord::decode(records[k]);
        if (!r.isLive()) continue;
        // The count is read before the item is added, so it is the row this beam is about to get.
        // In the example above, preselecting record 3 gives row 1.
        if (static_cast<int>(k + 1) == preselect_) select = list_->count();
        list_->addItem(U(Padded20(r.Name)));
        records_.push_back(static_cast<int>(k + 1));
    }
    if (list_->count() > 0) {
        list_->setCurrentRow(select);
        // Called directly because setCurrentRow does not emit itemClicked. With no live beam
        // nothing is chosen and both pictures stay empty.
        chooseStructure(select);
    }
}

// Makes the beam of a list row the chosen one and refreshes everything that depends on it. Rows
// out of range, such as the -1 of a list without a current row, are ignored.
void LDefCalc::chooseStructure(int row)
{
    if (row < 0 || row >= list_->count()) return;
    if (list_->currentRow() != row) list_->setCurrentRow(row);
    chosen_ = records_[static_cast<std::size_t>(row)];
    // The program-wide current beam follows only while the window's slab is still the current one.
    if (state::Project.SlabNo == slabNo_) {
        state::Project.BeamName = Padded20(platform::FromUnicode(list_->item(row)->text()));
        state::Project.BeamNo = static_cast<int16_t>(chosen_);
    }
    showStructureData();
    // Reads the check box that showStructureData has just set from the record, so it must come
    // after that call. The kind is greyed for an analysed beam.
    kindFrame_->setEnabled(!analysed_->isChecked());
    drawStructure();
}

// Copies the chosen record into the controls, decides whether the inputs are open, and calculates.
// If the record cannot be read it returns before touching any control.
void LDefCalc::showStructureData()
{
    structure::BeamRecord r;
    if (!structure::ReadStructure(project_, slabNo_, chosen_, r)) return;
    // The record stores true as -1, so the flags are compared with -1.
    analysed_->setChecked(r.Analysed == -1);
    located_->setChecked(r.Located == -1);
    sheetName_->setText(r.Located == -1 ? U(platform::Trim(r.LocatedSheet)) : QString());
    bool placed = false;
    // One span with a section sheet number above 0 is enough. The span count is capped at
    // MaxBeamSpans so that a larger stored count does not index beyond the record's spans.
    for (int i = 1; i <= std::min<int>(r.spanCount(), structure::MaxBeamSpans); ++i) placed = placed || r.SectionSheetNo(i) > 0;
    sections_->setChecked(placed);
    // Brings the stored mode into 1 to 3, the valid button indexes: 0 counts as 1, and 5 would
    // become 3.
    const int mode = r.LoadMode == 0 ? 1 : std::clamp<int>(r.LoadMode, 1, 3);
    loadModes_[static_cast<std::size_t>(mode)]->setChecked(true);
    repetitions_->setText(QString::number(r.Repetitions));
    header_->setText(U(r.Header));
    if (r.Kind >= 1 && r.Kind <= 3) kinds_[static_cast<std::size_t>(r.Kind)]->setChecked(true);
    percent_->setText(U(platform::NumText(r.SustainedLoadPercent)));
    months_->setText(U(platform::NumText(r.DeflectionMonths)));
    // Taken back from the box text, as ok() does, so that the calculation uses the numbers the
    // user sees.
    percentInput_ = static_cast<float>(platform::Val(platform::FromUnicode(percent_->text())));
    monthsInput_ = static_cast<float>(platform::Val(platform::FromUnicode(months_->text())));
    // The inputs and OK are open only for an analysed beam in load mode 2 or 3.
    const bool open = mode != 1 && r.Analysed == -1;
    for (QWidget* w : std::initializer_list<QWidget*>{percentLabel_, percent_, monthsLabel_, months_, ok_}) w->setEnabled(open);
    // Runs even when the inputs are closed or the months are 0, so the results picture belongs to
    // the newly chosen beam.
    calculate();
}

// Redraws the sketch from the file. When the record cannot be read or has fewer than two joints, a
// blank picture replaces the former beam's.
void LDefCalc::drawStructure()
{
    auto picture = std::make_unique<beams::LabelledPicture>(QSize(PictureWidth, SystemHeight));
    picture->setBackColor(PictureBack());
    picture->clear();
    structure::BeamRecord r;
    if (structure::ReadStructure(project_, slabNo_, chosen_, r) && r.JointCount >= 2) {
        const int joints = std::min<int>(r.JointCount, structure::MaxBeamJoints);
        namespace sd = beams::stdraw;
        // The window reaches 150 units before the first joint and 50 beyond the last: joints at 0
        // and 600 give -150 to 650, 800 units across the 560 pixels.
        sd::SetDrawWindow(0, 0, PictureWidth, SystemHeight, r.JointCoords(1, 1) - 150, 0, r.JointCoords(joints, 1) + 50, 300);
        sd::DrawBeamSystem(5, SystemHeight / 2.0f, *picture, r, {"Times New Roman", 8});
    }
    picture->finish();
    systemTexts_ = picture->texts();
    // The pixmap is a copy of the image, so the picture can be destroyed on return.
    system_->setPixmap(QPixmap::fromImage(picture->imageRef()));
}

// Calculates with chosen_, percentInput_ and monthsInput_ as the caller left them and keeps the
// outcome in run_. Messages raised during the run go through say, so they appear over this window.
void LDefCalc::calculate()
{
    ld::DeflectionTexts texts;
    texts.undefined = GnrlLine(GnrlUndefined);
    run_ = ld::RunLongTimeDeflection(project_, slabNo_, slabName_, chosen_, percentInput_, monthsInput_,
                                     [this](const std::string& t) { say(t); }, texts, GnrlLine(GnrlSheetFailed),
                                     GnrlLine(GnrlRecordFailed));
    auto picture = std::make_unique<beams::LabelledPicture>(QSize(PictureWidth, ResultsHeight));
    picture->setBackColor(PictureBack());
    picture->clear();
    // Without a record there is nothing to draw; the cleared picture is still shown, so no old
    // results remain.
    if (run_.recordRead) ld::DrawDeflectionResults(*picture, PictureWidth, ResultsHeight, run_.record, run_.result);
    picture->finish();
    resultTexts_ = picture->texts();
    results_->setPixmap(QPixmap::fromImage(picture->imageRef()));
}

// Recalculates with the typed values, which are used for this run and not written to the record
// here.
void LDefCalc::ok()
{
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(records_.size())) return;
    if (platform::Trim(platform::FromUnicode(list_->item(row)->text())).empty()) return;
    // The arrow keys may have moved the highlight since the last choice, so the record number is
    // taken again from the highlighted row.
    chosen_ = records_[static_cast<std::size_t>(row)];
    if (state::Project.SlabNo == slabNo_) state::Project.BeamNo = static_cast<int16_t>(chosen_);
    percentInput_ = static_cast<float>(platform::Val(platform::FromUnicode(percent_->text())));
    monthsInput_ = static_cast<float>(platform::Val(platform::FromUnicode(months_->text())));
    // A months text that reads as 0 starts no calculation, and the results already shown stay.
    if (monthsInput_ != 0) calculate();
}

void LDefCalc::exitWindow()
{
    mainPanel_->setVisible(false);
    reject();
}

void LDefCalc::toggleInfo() { info_->setVisible(!info_->isVisible()); }

void LDefCalc::keyPressEvent(QKeyEvent* e)
{
    // Escape takes the same way out as the exit button.
    if (e->key() == Qt::Key_Escape) {
        exitWindow();
        return;
    }
    // Swallowed so that QDialog does not look for a default button to press.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;   // Enter is handled by the boxes
    QDialog::keyPressEvent(e);
}

bool LDefCalc::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            chooseStructure(list_->currentRow());
            // Reports the key as handled, so neither the list nor the dialog sees this Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The status labels follow the active window: this window's prompt and slab while it is active,
// the main window's tag once it is not. The size test guards prompt 1, since index 0 is not used.
void LDefCalc::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) SetStatusLabels(prompts_.size() > 1 ? prompts_[1] : std::string(), slabName_);
        else SetStatusLabels(shell::forms::MainWindowState.Tag);
    }
    QDialog::changeEvent(e);
}

void LDefCalc::closeEvent(QCloseEvent* e)
{
    // Gives the labels back with the program's current slab, which may differ by now from the one
    // this window worked on.
    SetStatusLabels(shell::forms::MainWindowState.Tag, state::Project.SlabName);
    QDialog::closeEvent(e);
}

} // namespace beams::forms
