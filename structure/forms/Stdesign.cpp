/*
 * Runs the beam list of the current slab: choosing a beam, making, copying, renaming into a new
 * record and deleting beams, and starting the editors that work on them. Open builds the form,
 * START loads the slab and fills the list, and exec keeps the form running across the times it
 * hides itself for another window. The current beam is shared state: selectStructure writes its
 * name and number into state::Project, and the methods that read or write a record go by that
 * number. Since the number is taken as list row plus one, the list has to stay in the order of the
 * records in the file. The record is read from the file again for each action, so the controls
 * show it but do not hold it.
 */
#include "structure/forms/Stdesign.h"

#include "beams/PictureSurface.h"
#include "beams/StDraw.h"
#include "platform/Numbers.h"
#include "drawing/Pens.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "structure/ElementLists.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Settings.h"
#include "shell/Prompts.h"
#include "shell/Slot.h"
#include "structure/BeamSettings.h"
#include "structure/CopyStructures.h"
#include "structure/PlacedItems.h"
#include "sheets/records/SheetRecords.h"
#include "structure/SlabFiles.h"
#include "structure/Slabs.h"
#include "structure/forms/Bmseting.h"
#include "structure/forms/SettingsWidgets.h"
#include "structure/forms/StructureFormSupport.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace structure::forms {

using structure::BeamRecord;
using structure::NameCheck;

namespace {
constexpr int PromptStart = 478;
// The highest prompt asked for is 25, the caption of the third load mode (22 + 3). A further
// caption needs a larger count.
constexpr int PromptCount = 25;
constexpr int PlacedOnSheetsLine = 1534;   // GNRL: the beam is placed on sheets
constexpr int PreviewWidth = 520;
constexpr int PreviewHeight = 100;   // 1500 twips

StdesignHooks& HookStore()
{
    // A static inside the function is created at its first use, so hooks can be set before the
    // statics of this file would have been ready.
    static StdesignHooks hooks;
    return hooks;
}

std::string NameOfRow(const QListWidget* list, int row)
{
    // Row -1, which a list without a current item reports, gives an empty name.
    if (row < 0 || row >= list->count()) return std::string();
    return platform::Trim(platform::FromUnicode(list->item(row)->text()));
}

// The static system of the structure as the drawing module draws it: the picture's scale width and height, the
// world from 50 cm left of the first joint to 50 cm right of the last, 0 to 300 cm high, the base line at half
// the height, on the background of pen 255.
void DrawStaticSystem(QPainter& p, const QRect& area, const BeamRecord& rec)
{
    // The count comes from a file record, so it is held to the number of joints the record has
    // room for before it serves as an index.
    const int joints = std::min<int>(rec.JointCount, structure::MaxBeamJoints);
    if (joints < 1) return;
    auto picture = beams::NewPictureSurface(area.size());
    bool penTable = false;
    // A table with nothing but zeros is taken as not filled, and the background is white. If some
    // other pen has a colour, pen 255 is used even when it is 0.
    for (int n = 1; n <= 255; ++n) penTable = penTable || drawing::PenColors[static_cast<std::size_t>(n)] != 0;
    picture->setBackColor(penTable ? drawing::PenColors[255] : platform::RGB(255, 255, 255));
    picture->clear();
    namespace sd = beams::stdraw;
    // With the first joint at 0 and the last at 600 the picture spans -50 to 650 across its width.
    sd::SetDrawWindow(0, 0, static_cast<float>(area.width()), static_cast<float>(area.height()),
                      rec.JointCoords(1, 1) - 50, 0, rec.JointCoords(joints, 1) + 50, 300);
    sd::DrawBeamSystem(5, area.height() / 2.0f, *picture, rec, {"Times New Roman", 8});
    picture->finish();
    p.drawImage(area.topLeft(), picture->imageRef());
}

} // namespace

void Stdesign::SetHooks(StdesignHooks hooks) { HookStore() = std::move(hooks); }
const StdesignHooks& Stdesign::Hooks() { return HookStore(); }

void Stdesign::Open(QWidget* parent, const QString& caption)
{
    Stdesign form(parent);
    form.setWindowTitle(caption);
    // START sets this to 0 only after the list is filled. On a failure it has shown its message
    // and the form does not run.
    int16_t erri = 1;
    form.START(erri);
    if (erri == 0) form.exec();
}

int Stdesign::exec()
{
    int result = 0;
    // QDialog::exec returns as soon as the dialog is hidden, also when ok() hides it for another
    // window. ok() sets comeBack_ in that case, and the dialog then runs again instead of ending.
    do {
        comeBack_ = false;
        result = QDialog::exec();
    } while (comeBack_);
    return result;
}

void Stdesign::done(int result)
{
    // Cleared before the base class hides the dialog, so that closing the form ends the loop in
    // exec() even if an earlier action had set the flag.
    comeBack_ = false;
    QDialog::done(result);
}

Stdesign::Stdesign(QWidget* parent) : QDialog(parent)
{
    // Both panels are built hidden as children of one form and take turns: START shows the main
    // panel, and openCopyPanel and closeCopyPanel swap the two.
    setObjectName(QStringLiteral("STDESIGN"));
    setProperty("helpContext", 32);
    setWindowTitle(QStringLiteral("Beam Design"));
    setModal(true);
    state::Project.FormPath = state::Project.Path;
    prompts_ = shell::LoadFormPrompts("GNRL", PromptStart, PromptCount);
    const auto P = [this](int k) { return Prompt(prompts_, k); };

    auto* root = new QVBoxLayout(this);
    mainPanel_ = new QWidget(this);
    mainPanel_->setObjectName(QStringLiteral("MAIN_Panel2"));
    mainPanel_->setVisible(false);
    root->addWidget(mainPanel_);
    auto* mainLayout = new QGridLayout(mainPanel_);

    // The structures.
    auto* listPanel = new QWidget(mainPanel_);
    listPanel->setObjectName(QStringLiteral("LIST_Panel2"));
    auto* listLayout = new QVBoxLayout(listPanel);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(NamedLabel(listPanel, "list2_Label", GlobalText(83)));
    structures_ = new QListWidget(listPanel);
    structures_->setObjectName(QStringLiteral("struc_List"));
    structures_->setFont(FixedFont());
    structures_->setMinimumWidth(ListWidthFor(structures_, 20));
    // The filter catches Enter in the list, and below in the name and header boxes, where these
    // widgets have no signal of this form's own for it.
    structures_->installEventFilter(this);
    listLayout->addWidget(structures_);
    mainLayout->addWidget(listPanel, 0, 0, 3, 1);

    // The options.
    optionPanel_ = new QGroupBox(P(2), mainPanel_);
    optionPanel_->setObjectName(QStringLiteral("ipcd_Panel"));
    auto* optionLayout = new QVBoxLayout(optionPanel_);
    // The buttons are stored under their option number, from 1 to 7, so an option can index the
    // array directly. The kinds and load modes below follow the same rule.
    for (int i = 1; i <= 7; ++i) {
        auto* o = new QRadioButton(P(2 + i), optionPanel_);
        o->setObjectName(QStringLiteral("Opm_%1").arg(i));
        options_[static_cast<std::size_t>(i)] = o;
        optionLayout->addWidget(o);
        // A click runs chooseOption, which ticks the button through setChecked. That emits no
        // clicked signal, so the two do not call each other in a circle.
        connect(o, &QRadioButton::clicked, this, [this, i] { chooseOption(i); });
    }
    mainLayout->addWidget(optionPanel_, 0, 1);

    // New structure, kind, repetitions, header, load mode.
    auto* side = new QVBoxLayout;
    newMode_ = new QCheckBox(P(10), mainPanel_);
    newMode_->setObjectName(QStringLiteral("optnew"));
    side->addWidget(newMode_);
    nameFrame_ = new QGroupBox(P(13), mainPanel_);
    nameFrame_->setObjectName(QStringLiteral("stname_Frame"));
    auto* nameLayout = new QVBoxLayout(nameFrame_);
    newName_ = new QLineEdit(nameFrame_);
    newName_->setObjectName(QStringLiteral("nstname"));
    newName_->setMaxLength(structure::MaxStructureNameLength);
    newName_->installEventFilter(this);
    nameLayout->addWidget(newName_);
    side->addWidget(nameFrame_);
    kindFrame_ = new QGroupBox(GlobalText(92), mainPanel_);
    kindFrame_->setObjectName(QStringLiteral("frmtype"));
    auto* kindLayout = new QHBoxLayout(kindFrame_);
    // The leading 0 only shifts the captions so that kind 1 takes text 93, kind 2 text 94 and kind
    // 3 text 105.
    const int kindPrompts[] = {0, 93, 94, 105};
    for (int k = 1; k <= 3; ++k) {
        kinds_[static_cast<std::size_t>(k)] = new QRadioButton(GlobalText(kindPrompts[k]), kindFrame_);
        kinds_[static_cast<std::size_t>(k)]->setObjectName(QStringLiteral("OptType_%1").arg(k));
        kindLayout->addWidget(kinds_[static_cast<std::size_t>(k)]);
    }
    side->addWidget(kindFrame_);
    auto* values = new QGridLayout;
    values->addWidget(NamedLabel(mainPanel_, "Label32", P(14)), 0, 0);
    // Three digits at most agree with the limit of 999 in typedRepetitions.
    repetitions_ = new structure::forms::NumberBox(QStringLiteral("strgrpidx"), structure::forms::DigitsOnly, 3, mainPanel_);
    repetitions_->setMaximumWidth(60);
    values->addWidget(repetitions_, 0, 1, Qt::AlignLeft);
    values->addWidget(NamedLabel(mainPanel_, "StHeadLbl", P(15)), 1, 0);
    header_ = new QLineEdit(mainPanel_);
    header_->setObjectName(QStringLiteral("StHeadTxt"));
    header_->setMaxLength(40);
    header_->installEventFilter(this);
    values->addWidget(header_, 1, 1);
    side->addLayout(values);
    loadPanel_ = new QGroupBox(mainPanel_);
    loadPanel_->setObjectName(QStringLiteral("LoadByPnl"));
    auto* loadLayout = new QVBoxLayout(loadPanel_);
    for (int m = 1; m <= 3; ++m) {
        loadModes_[static_cast<std::size_t>(m)] = new QRadioButton(P(22 + m), loadPanel_);
        loadModes_[static_cast<std::size_t>(m)]->setObjectName(QStringLiteral("LoadByOpt_%1").arg(m));
        loadLayout->addWidget(loadModes_[static_cast<std::size_t>(m)]);
        // Connected to the click alone: showSelected ticks a load mode for display, and that must
        // not convert the loads of the record.
        connect(loadModes_[static_cast<std::size_t>(m)], &QRadioButton::clicked, this, [this, m] { chooseLoadMode(m); });
    }
    side->addWidget(loadPanel_);
    side->addStretch();
    mainLayout->addLayout(side, 0, 2, 2, 1);

    // State of the selected structure.
    auto* state = new QGridLayout;
    analysed_ = new QCheckBox(GlobalText(84), mainPanel_);
    analysed_->setObjectName(QStringLiteral("DSGNCheck1"));
    located_ = new QCheckBox(GlobalText(85), mainPanel_);
    located_->setObjectName(QStringLiteral("StLocChk"));
    sectionsPlaced_ = new QCheckBox(GlobalText(87), mainPanel_);
    sectionsPlaced_->setObjectName(QStringLiteral("CrossLocChk"));
    sheetName_ = NamedLabel(mainPanel_, "ShtLbl2", QString());
    // These boxes report what the record says, so mouse clicks are kept from changing them.
    for (QCheckBox* c : {analysed_, located_, sectionsPlaced_}) c->setAttribute(Qt::WA_TransparentForMouseEvents);
    state->addWidget(analysed_, 0, 0);
    state->addWidget(located_, 1, 0);
    state->addWidget(NamedLabel(mainPanel_, "ShtLbl1", GlobalText(86)), 1, 1);
    state->addWidget(sheetName_, 1, 2);
    state->addWidget(sectionsPlaced_, 2, 0);
    mainLayout->addLayout(state, 1, 1);

    preview_ = new QLabel(mainPanel_);
    preview_->setObjectName(QStringLiteral("maingrp"));
    preview_->setFixedSize(PreviewWidth, PreviewHeight);
    preview_->setFrameShape(QFrame::Box);
    mainLayout->addWidget(preview_, 3, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    okButton_ = new QPushButton(GlobalText(35), mainPanel_);
    okButton_->setObjectName(QStringLiteral("okm"));
    exitButton_ = new QPushButton(GlobalText(41), mainPanel_);
    exitButton_->setObjectName(QStringLiteral("exitm"));
    buttons->addWidget(okButton_);
    buttons->addWidget(exitButton_);
    mainLayout->addLayout(buttons, 4, 0, 1, 3);

    // The copy panel.
    copyPanel_ = new QWidget(this);
    copyPanel_->setObjectName(QStringLiteral("CopyPnl"));
    copyPanel_->setVisible(false);
    root->addWidget(copyPanel_);
    auto* copyLayout = new QGridLayout(copyPanel_);
    auto* slabPanel = new QWidget(copyPanel_);
    slabPanel->setObjectName(QStringLiteral("ciellist_panel"));
    auto* slabLayout = new QVBoxLayout(slabPanel);
    slabLayout->setContentsMargins(0, 0, 0, 0);
    slabLayout->addWidget(ColumnHeader(slabPanel, {{"Label2", P(18), 23}, {"Label1", P(19), 33}, {"Label5", P(20), 8}}));
    sourceSlabs_ = new QListWidget(slabPanel);
    sourceSlabs_->setObjectName(QStringLiteral("ciel_List"));
    sourceSlabs_->setFont(FixedFont());
    // The width of 64 characters is the sum of the three columns in the header above: 23 + 33 + 8.
    sourceSlabs_->setMinimumWidth(ListWidthFor(sourceSlabs_, 64));
    slabLayout->addWidget(sourceSlabs_);
    copyLayout->addWidget(slabPanel, 0, 0, 4, 1);
    copyLayout->addWidget(NamedLabel(copyPanel_, "Lblbm_1", GlobalText(83)), 0, 1);
    sourceStructures_ = new QListWidget(copyPanel_);
    sourceStructures_->setObjectName(QStringLiteral("BmsList"));
    sourceStructures_->setFont(FixedFont());
    copyLayout->addWidget(sourceStructures_, 1, 1);
    sourceCount_ = NamedLabel(copyPanel_, "LblNobms", QString());
    copyLayout->addWidget(sourceCount_, 2, 1);
    tickAll_ = new QCheckBox(P(21), copyPanel_);
    tickAll_->setObjectName(QStringLiteral("AllBmsChk"));
    replace_ = new QCheckBox(P(22), copyPanel_);
    replace_->setObjectName(QStringLiteral("RplcChk"));
    copyLayout->addWidget(tickAll_, 3, 1);
    copyLayout->addWidget(replace_, 4, 1);
    auto* copyButtons = new QHBoxLayout;
    copyButtons->addStretch();
    auto* okCopy = new QPushButton(GlobalText(35), copyPanel_);
    okCopy->setObjectName(QStringLiteral("OkCopy"));
    auto* cancelCopy = new QPushButton(GlobalText(36), copyPanel_);
    cancelCopy->setObjectName(QStringLiteral("CnclCopy"));
    copyButtons->addWidget(okCopy);
    copyButtons->addWidget(cancelCopy);
    copyLayout->addLayout(copyButtons, 5, 0, 1, 2);

    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the name or
    // header box could then press one of them.
    for (QPushButton* b : {okButton_, exitButton_, okCopy, cancelCopy}) b->setAutoDefault(false);
    connect(structures_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        selectStructure(structures_->row(item));
    });
    connect(newMode_, &QCheckBox::clicked, this, [this](bool on) { setNewStructureMode(on); });
    connect(repetitions_, &structure::forms::NumberBox::enterPressed, this, [this] { enterRepetitions(); });
    connect(okButton_, &QPushButton::clicked, this, [this] { ok(); });
    connect(exitButton_, &QPushButton::clicked, this, [this] { reject(); });
    connect(sourceSlabs_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        selectSourceSlab(sourceSlabs_->row(item));
    });
    connect(tickAll_, &QCheckBox::clicked, this, [this](bool on) { tickAll(on); });
    connect(okCopy, &QPushButton::clicked, this, [this] { copyTicked(); });
    connect(cancelCopy, &QPushButton::clicked, this, [this] { closeCopyPanel(); });

    options_[Edit]->setChecked(true);
    nameFrame_->setEnabled(false);
    // Sets the option and enables the controls that go with it. The list is still empty at this
    // point, so the preview drawn next is plain white.
    chooseOption(Edit);
    drawPreview();
}

bool Stdesign::eventFilter(QObject* watched, QEvent* event)
{
    const bool enter = event->type() == QEvent::KeyPress &&
                       (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    if (watched == newName_ && (enter || event->type() == QEvent::MouseButtonDblClick)) {
        // Enter and a double click both create the beam. Returning true ends the event here, so
        // the line edit does not handle it too.
        createStructure(newName_->text());
        return true;
    }
    if (watched == header_ && enter) {
        enterHeader();
        return true;
    }
    if (watched == structures_ && enter) {
        // currentRow() may be -1 in an empty list; selectStructure ignores that.
        selectStructure(structures_->currentRow());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Stdesign::message(const QString& text, int buttons) { platform::ui::MsgBox(text, buttons, ProgramTitle(), this); }

void Stdesign::START(int16_t& erri)
{
    // The error state holds from the start, so each early return below reports failure without
    // setting it again.
    erri = 1;
    const auto fail = [this](int k) { message(GlobalText(k)); };
    if (platform::Trim(state::Project.SlabName).empty() || state::Project.SlabNo == 0) return fail(78);
    const std::vector<SlabRecord> slabs = structure::ReadSlabs(state::Project.Path);
    if (slabs.empty()) return fail(70);
    // The slab is looked up by name and its number is set from the place found, so a number that
    // no longer fits the file is corrected here. FindSlab counts from 1, with 0 for a name not
    // found.
    const int no = structure::FindSlab(slabs, state::Project.SlabName);
    if (no == 0) return fail(88);
    const SlabRecord& slab = slabs[static_cast<std::size_t>(no - 1)];
    CurrentSlab = slab;
    state::Project.SlabNo = static_cast<int16_t>(no);
    // These slab values are kept for later: the strengths go into new beams and into the record
    // before editing, the load factor into the conversion of load modes.
    concrete_ = slab.ConcreteStrength;
    mainSteel_ = slab.SteelStrengths[1];
    stirrupSteel_ = slab.SteelStrengths[2];
    loadFactor_ = slab.LoadFactor;
    fillStructureList();
    mainPanel_->setVisible(true);
    erri = 0;
}

void Stdesign::fillStructureList()
{
    structures_->clear();
    const std::vector<std::string> names = structure::ListStructureNames(state::Project.Path, state::Project.SlabNo);
    if (names.empty()) {
        // A slab without beams leaves a blank name and number 0, which readCurrent takes as no
        // current beam, and the form turns to naming the first one.
        state::Project.BeamName = std::string(20, ' ');
        state::Project.BeamNo = 0;
        setNewStructureMode(true);
        drawPreview();
        return;
    }
    setNewStructureMode(false);
    // From now on, switching to a new structure also moves the focus into the name box. The flag
    // stays off while the form opens on an empty slab.
    listFilledOnce_ = true;
    for (const std::string& n : names) structures_->addItem(platform::ToUnicode(n));
    // The first beam becomes the current one, whichever was current before the list was filled.
    selectStructure(0);
}

void Stdesign::selectStructure(int row)
{
    if (row < 0 || row >= structures_->count()) return;
    structures_->setCurrentRow(row);
    // Picking an existing beam leaves the new-structure mode. It has to happen before
    // showSelected, which decides last whether the kind can be changed and draws no preview while
    // the mode is on.
    if (newMode_->isChecked()) setNewStructureMode(false);
    state::Project.BeamName = platform::FixedWidth(NameOfRow(structures_, row), 20);
    // Row 0 is record 1, row 4 is record 5. Sorting the list would make this point to the wrong
    // beam.
    state::Project.BeamNo = static_cast<int16_t>(row + 1);
    showSelected();
}

bool Stdesign::readCurrent(BeamRecord& rec) const
{
    // Number 0 means that no beam is current, so the file is not asked.
    return state::Project.BeamNo > 0 && structure::ReadStructure(state::Project.Path, state::Project.SlabNo, state::Project.BeamNo, rec);
}

bool Stdesign::writeCurrent(const BeamRecord& rec)
{
    if (structure::WriteStructure(state::Project.Path, state::Project.SlabNo, state::Project.BeamNo, rec)) {
        // The shared copy follows the file: it changes only when the record has been written, and
        // a failed write leaves it as it was.
        CurrentBeam = rec;
        return true;
    }
    message(MessageLine(1147), platform::ui::OkOnly | platform::ui::Critical);
    return false;
}

void Stdesign::showSelected()
{
    BeamRecord rec;
    // If the record cannot be read, a blank one takes its place, so the controls do not go on
    // showing the beam selected before.
    if (!readCurrent(rec)) rec = BeamRecord::decode(platform::Record(structure::BeamRecordLength));
    CurrentBeam = rec;
    // The flags of the record count as set when they are exactly -1; other numbers show as not
    // set.
    analysed_->setChecked(rec.Analysed == -1);
    located_->setChecked(rec.Located == -1);
    sheetName_->setText(rec.Located == -1 ? platform::ToUnicode(platform::Trim(rec.LocatedSheet)) : QString());
    bool placed = false;
    // The sections belong to the stretches between joints, one fewer than the joints: 4 joints
    // give 1 to 3. The limit keeps the index within the record when the stored count is too large.
    // One placed section is enough to tick the box.
    for (int i = 1; i < std::min<int>(rec.JointCount, structure::MaxBeamJoints + 1); ++i)
        placed = placed || rec.SectionSheetNo(i) > 0;
    sectionsPlaced_->setChecked(placed);
    // A stored mode outside 1 to 3 is shown as mode 1.
    const int mode = rec.LoadMode >= 1 && rec.LoadMode <= 3 ? rec.LoadMode : 1;
    loadModes_[static_cast<std::size_t>(mode)]->setChecked(true);
    repetitions_->setText(QString::number(rec.Repetitions));
    header_->setText(platform::ToUnicode(platform::RTrim(rec.Header)));
    if (rec.Kind >= 1 && rec.Kind <= 3) kinds_[static_cast<std::size_t>(rec.Kind)]->setChecked(true);
    // The kind stays open to change until the beam is analysed. This comes after
    // setNewStructureMode(false) has disabled the frame, so it has the last word for a selected
    // beam.
    kindFrame_->setEnabled(!analysed_->isChecked());
    drawPreview();
}

void Stdesign::drawPreview()
{
    QPixmap pix(PreviewWidth, PreviewHeight);
    pix.fill(Qt::white);
    BeamRecord rec;
    // The record is read from the file and not taken from the controls. Without a selected beam,
    // in new-structure mode or with fewer than two joints the picture stays white.
    if (structures_->count() > 0 && !newMode_->isChecked() && readCurrent(rec) && rec.JointCount >= 2) {
        QPainter p(&pix);
        const QRect area(0, 0, PreviewWidth, PreviewHeight);
        // A preview hook, when one is set, draws in place of the built-in picture.
        if (Hooks().drawPreview) Hooks().drawPreview(p, area, rec);
        else DrawStaticSystem(p, area, rec);
    }
    preview_->setPixmap(pix);
}

void Stdesign::updateOptionStates()
{
    const bool newMode = newMode_->isChecked();
    optionPanel_->setEnabled(!newMode);
    // Indexed by option number, with element 0 unused. Options 3 and 4 depend on a hook and stay
    // disabled while it is not set.
    const bool present[] = {false, true, true, bool(Hooks().barEditor), bool(Hooks().shearDesign), true, true, true};
    for (int i = 1; i <= 7; ++i) options_[static_cast<std::size_t>(i)]->setEnabled(!newMode && present[i]);
    // The values of the beam can be changed only under the Edit option, and not while a new beam
    // is being named.
    const bool edit = option_ == Edit && !newMode;
    repetitions_->setEnabled(edit);
    header_->setEnabled(edit);
    // The load mode changes only where its loads are converted with it.
    loadPanel_->setEnabled(edit);
}

void Stdesign::setNewStructureMode(bool on)
{
    // setChecked emits no clicked signal, so calling this from code does not run it a second time.
    newMode_->setChecked(on);
    newName_->clear();
    nameFrame_->setEnabled(on);
    if (on) {
        kindFrame_->setEnabled(true);
        // createStructure takes the kind from these buttons, so one of them is ticked when none
        // is. A kind already ticked is kept.
        if (!kinds_[1]->isChecked() && !kinds_[2]->isChecked() && !kinds_[3]->isChecked()) kinds_[1]->setChecked(true);
        if (listFilledOnce_) newName_->setFocus();
    } else {
        kindFrame_->setEnabled(false);
    }
    // Comes last because the states depend on the check box set at the top.
    updateOptionStates();
}

bool Stdesign::createStructure(const QString& typedName)
{
    const std::string typed = platform::Trim(platform::FromUnicode(typedName));
    if (typed.empty()) return false;
    structure::SlabMaterials materials{concrete_, mainSteel_, stirrupSteel_};
    // The kind shown while the structure was named is the kind it starts with, written with it at once.
    int16_t kind = 1;
    for (int k = 1; k <= 3; ++k)
        if (kinds_[static_cast<std::size_t>(k)]->isChecked()) kind = static_cast<int16_t>(k);
    // The name is checked and the record written in this one call. The results are tested in order
    // below: a duplicate has its own message, other bad names share one, and a failed write comes
    // last. The typed name stays in its box after a refusal.
    const structure::StructureChange r = structure::CreateStructure(
        state::Project.Path, state::Project.SlabNo, typed, materials, structure::SettingsForNewBeam(state::Program.GeneralPath(), state::Settings.CalculationCode), kind);
    if (r.name == NameCheck::Duplicate) {
        message(Prompt(prompts_, 16));
        return false;
    }
    if (r.name != NameCheck::Ok) {
        message(Prompt(prompts_, 12), platform::ui::OkOnly | platform::ui::Exclamation);
        return false;
    }
    if (!r.written) {
        message(MessageLine(1147), platform::ui::OkOnly | platform::ui::Critical);
        return false;
    }
    state::Project.BeamNo = static_cast<int16_t>(r.recordNo);
    listFilledOnce_ = true;
    // The new name goes to the end of the list, and selectStructure sets the beam number from that
    // row again. This fits as long as a new record is the last one in the file.
    structures_->addItem(platform::ToUnicode(platform::UCase(typed)));
    setNewStructureMode(false);
    selectStructure(structures_->count() - 1);
    return true;
}

void Stdesign::chooseOption(int option)
{
    if (option < 1 || option > 7) return;
    option_ = option;
    options_[static_cast<std::size_t>(option)]->setChecked(true);
    updateOptionStates();
}

void Stdesign::chooseKind(int kind)
{
    // A disabled frame refuses the change here as it does for the mouse, so the kind of an
    // analysed beam is not changed this way.
    if (kind >= 1 && kind <= 3 && kindFrame_->isEnabled()) kinds_[static_cast<std::size_t>(kind)]->setChecked(true);
}

void Stdesign::chooseLoadMode(int mode)
{
    BeamRecord rec;
    // Nothing is converted without a selected beam whose record can be read, nor while the load
    // panel is disabled.
    if (mode < 1 || mode > 3 || !loadPanel_->isEnabled() || structures_->currentRow() < 0 || !readCurrent(rec)) return;
    // Kept so that the buttons can go back if the conversion is refused, since the click has
    // already ticked the new mode.
    const int stored = rec.LoadMode >= 1 && rec.LoadMode <= 3 ? rec.LoadMode : 1;
    // The conversion works on the record in memory, and the file gets it only in the Converted
    // case. Bad factors put the earlier button back and end the method before anything is written.
    switch (structure::ConvertLoadMode(rec, mode, loadFactor_)) {
    case structure::LoadModeChange::Converted:
        writeCurrent(rec);
        break;
    case structure::LoadModeChange::BadFactors:
        loadModes_[static_cast<std::size_t>(stored)]->setChecked(true);
        message(Prompt(prompts_, 17), platform::ui::OkOnly | platform::ui::Exclamation);
        return;
    default:
        break;
    }
    loadModes_[static_cast<std::size_t>(mode)]->setChecked(true);
    drawPreview();
}

int16_t Stdesign::typedRepetitions() const
{
    // The one rule: a whole number from 1 to 999 (a half rounds to even); anything else is no count.
    const double r = platform::RoundHalfEven(platform::Val(platform::FromUnicode(repetitions_->text())));
    // The callers treat 0 in their own way: enterRepetitions leaves the record alone,
    // storeEditorChoices stores 1, and ok() writes 1 into the box.
    return r >= 1 && r <= 999 ? static_cast<int16_t>(r) : int16_t(0);
}

void Stdesign::enterRepetitions()
{
    BeamRecord rec;
    if (structures_->currentRow() < 0 || platform::Trim(state::Project.BeamName).empty()) return;
    // The number is taken from the selected row again before reading, so the value goes to the
    // beam the user sees marked.
    state::Project.BeamNo = static_cast<int16_t>(structures_->currentRow() + 1);
    if (!readCurrent(rec)) return;
    // The record just read is written back with this one field changed. An entry that gives no
    // count is dropped without a message.
    if (const int16_t r = typedRepetitions(); r > 0) {
        rec.Repetitions = r;
        writeCurrent(rec);
    }
}

void Stdesign::enterHeader()
{
    BeamRecord rec;
    if (structures_->currentRow() < 0 || platform::Trim(state::Project.BeamName).empty()) return;
    state::Project.BeamNo = static_cast<int16_t>(structures_->currentRow() + 1);
    if (!readCurrent(rec)) return;
    // Unlike the count, the header is stored as typed, so an empty box clears it.
    rec.Header = platform::FromUnicode(header_->text());
    writeCurrent(rec);
}

void Stdesign::storeEditorChoices()
{
    BeamRecord rec;
    if (!readCurrent(rec)) return;
    // The strengths of the slab replace those in the beam record each time the beam is opened for
    // editing.
    rec.SteelStrength(1) = mainSteel_;
    rec.SteelStrength(2) = stirrupSteel_;
    rec.ConcreteStrength = concrete_;
    rec.Repetitions = std::max<int16_t>(1, typedRepetitions());
    rec.Header = platform::FromUnicode(header_->text());
    // The ticked button decides the mode. A record whose stored mode was out of range, shown as
    // mode 1, gets 1 written here.
    rec.LoadMode = 0;
    for (int m = 1; m <= 3; ++m)
        if (loadModes_[static_cast<std::size_t>(m)]->isChecked()) rec.LoadMode = static_cast<int16_t>(m);
    // The kind goes through ConvertStructureKind and is not simply assigned, as the record is
    // changed along with it.
    for (int k = 1; k <= 3; ++k)
        if (kinds_[static_cast<std::size_t>(k)]->isChecked()) structure::ConvertStructureKind(rec, static_cast<int16_t>(k));
    writeCurrent(rec);
}

void Stdesign::ok()
{
    // With "New beam" ticked OK makes the beam of the name typed, as Enter in the name box does; without a name
    // the name box waits for one.
    if (newMode_->isChecked()) {
        // createStructure would return without a word on an empty name, so the focus shows the
        // user where to go on.
        if (platform::Trim(platform::FromUnicode(newName_->text())).empty()) newName_->setFocus();
        else createStructure(newName_->text());
        return;
    }
    // Copying needs no selected beam, so it is handled before the row is checked and also works
    // with an empty list.
    if (option_ == CopyFromSlab) {
        openCopyPanel();
        return;
    }
    const int row = structures_->currentRow();
    if (row < 0) return;
    if (platform::Trim(state::Project.BeamName).empty()) {
        if (nameFrame_->isEnabled()) newName_->setFocus();
        return;
    }
    state::Project.BeamNo = static_cast<int16_t>(row + 1);
    // The box is put right before the switch, so the Edit branch stores the same count the user
    // sees.
    if (typedRepetitions() == 0) repetitions_->setText(QStringLiteral("1"));
    BeamRecord rec;
    // The bar and shear options go on only for an analysed beam; a record that cannot be read
    // counts as not analysed.
    const bool analysed = readCurrent(rec) && rec.Analysed == -1;

    switch (option_) {
    case Settings:
        // Hiding a modal window ends its modal run: it is run again once the settings form is closed.
        comeBack_ = true;
        hide();
        if (Hooks().beamSettings) {
            Hooks().beamSettings(this, state::Project.BeamNo);
        } else {
            // The settings form gets this form's parent as its own, since this form is hidden
            // while the other is open.
            structure::forms::Bmseting form(parentWidget());
            form.setWindowTitle(QStringLiteral("BMSETING"));
            form.START(structure::forms::EditBeamCopy, state::Project.BeamNo);
        }
        show();
        break;
    case Edit:
        // The choices are written before the editor opens. Selecting the row again afterwards
        // reads the record anew, so changes made in the editor show in the controls and the
        // preview.
        storeEditorChoices();
        Hooks().beamEditor(this);
        if (structures_->count() > 0) selectStructure(structures_->currentRow());
        break;
    case BarsThenShear:
        // The test comes before comeBack_ and hide(), so a beam that is not analysed leaves the
        // form on screen as it was.
        if (!analysed || !Hooks().barEditor) return;
        comeBack_ = true;
        hide();
        // Shear design follows only when the bar editor returns true. It gets 1 here and 2 when it
        // is started by its own option.
        if (Hooks().barEditor(this) && Hooks().shearDesign) Hooks().shearDesign(this, 1);
        show();
        break;
    case Shear:
        if (!analysed || !Hooks().shearDesign) return;
        comeBack_ = true;
        hide();
        Hooks().shearDesign(this, 2);
        show();
        break;
    case SaveAs:
        saveAs();
        break;
    case Delete:
        deleteStructure();
        break;
    default:
        break;
    }
}

void Stdesign::saveAs()
{
    // A refused name brings the question back, and the loop ends when the copy is made, the write
    // fails, the source is not found or the user gives up.
    for (;;) {
        bool accepted = false;
        const QString typed = platform::ui::InputBox(Prompt(prompts_, 11), ProgramTitle(), QString(), &accepted, this);
        // An empty answer counts as giving up, the same as Cancel.
        if (!accepted || platform::Trim(platform::FromUnicode(typed)).empty()) return;
        const structure::StructureChange r =
            structure::SaveStructureAs(state::Project.Path, state::Project.SlabNo, state::Project.BeamName, platform::FromUnicode(typed));
        if (!r.sourceFound) return;
        if (r.name == NameCheck::Duplicate) {
            message(Prompt(prompts_, 16));
            continue;
        }
        if (r.name != NameCheck::Ok) {
            message(Prompt(prompts_, 12), platform::ui::OkOnly | platform::ui::Exclamation);
            continue;
        }
        if (!r.written) {
            message(MessageLine(1147), platform::ui::OkOnly | platform::ui::Critical);
            return;
        }
        sheetName_->clear();
        structures_->addItem(platform::ToUnicode(platform::UCase(platform::Trim(platform::FromUnicode(typed)))));
        // The copy becomes the current beam, so what the user does next applies to it and not to
        // the source.
        selectStructure(structures_->count() - 1);
        return;
    }
}

void Stdesign::deleteStructure()
{
    // The question names the beam it deletes, and the sheets its drawings are taken off.
    QString question = GlobalText(31) + QStringLiteral("\n") + platform::ToUnicode(platform::Trim(state::Project.BeamName));
    QStringList sheets;
    for (const structure::PlacedItemRef& p :
         structure::FindPlacedItems(state::Project.Path, state::Project.SlabName, state::Project.BeamName,
                                    {sheets::records::KindBeamElevation, sheets::records::KindBeamSection})) {
        const QString sheet = platform::ToUnicode(p.sheet);
        // Several drawings of the beam may lie on one sheet. Names that differ only in case count
        // as the same, so A1 and a1 are listed once.
        if (!sheets.contains(sheet, Qt::CaseInsensitive)) sheets.push_back(sheet);
    }
    if (!sheets.isEmpty())
        question += QStringLiteral("\n\n") + MessageLine(PlacedOnSheetsLine) + QStringLiteral(" ") + sheets.join(QStringLiteral(", "));
    if (platform::ui::MsgBox(question, platform::ui::OkCancel | platform::ui::Exclamation, ProgramTitle(), this) != platform::ui::AnsOk) return;
    // The row is remembered now because it is needed after the file has changed, both to remove
    // the line and to choose the next one.
    const int row = structures_->currentRow();
    const structure::StructureDeleteResult r =
        structure::DeleteStructure(state::Project.Path, state::Project.SlabNo, state::Project.SlabName, state::Project.BeamName);
    if (!r.found) return;
    if (!r.written) {
        // Either the beam file kept the structure, or only its bar file stayed behind.
        const bool kept = structure::FindStructure(state::Project.Path, state::Project.SlabNo, state::Project.BeamName) != 0;
        message(MessageLine(kept ? 1153 : 1154), platform::ui::OkOnly | platform::ui::Critical);
        if (kept) return;
    }
    if (!r.sheetsKept.empty()) message(MessageWithNames(1662, r.sheetsKept), platform::ui::OkOnly | platform::ui::Exclamation);
    // takeItem hands the item over to the caller, so it has to be deleted here. The rows below
    // move up by one, in step with the row-plus-one numbering.
    delete structures_->takeItem(row);
    if (structures_->count() > 0) {
        // The beam above the deleted one is selected: after row 3 it is row 2, and after row 0 it
        // is the new row 0.
        selectStructure(std::max(0, row - 1));
    } else {
        // After the last beam is gone the form is in the same state as when a slab opens without
        // beams.
        state::Project.BeamName = std::string(20, ' ');
        state::Project.BeamNo = 0;
        setNewStructureMode(true);
        drawPreview();
    }
}

void Stdesign::openCopyPanel()
{
    const std::vector<SlabRecord> slabs = structure::ReadSlabs(state::Project.Path);
    // A copy needs a second slab to take beams from.
    if (slabs.size() < 2) {
        message(GlobalText(70));
        return;
    }
    mainPanel_->setVisible(false);
    copyPanel_->setVisible(true);
    // Counts the beams copied while the panel is open, so closing it can tell whether the list has
    // to be filled again.
    copiedLast_ = 0;
    sourceSlabs_->clear();
    for (const SlabRecord& s : slabs)
        if (s.isLive()) {
            // The line shows the slab; the slab's own name goes with it, so nothing is read back from the line.
            auto* item = new QListWidgetItem(platform::ToUnicode(structure::SlabPickLine(s)), sourceSlabs_);
            item->setData(Qt::UserRole, platform::ToUnicode(platform::UCase(platform::Trim(s.Name))));
        }
    // Starts at the first slab, which may be the current one. Its beams are listed all the same,
    // and copyTicked refuses them.
    selectSourceSlab(0);
}

void Stdesign::selectSourceSlab(int row)
{
    // The old list is cleared before the row is checked, so an invalid row leaves an empty panel
    // and no beams of another slab.
    tickAll_->setChecked(false);
    sourceStructures_->clear();
    sourceCount_->clear();
    if (row < 0 || row >= sourceSlabs_->count()) return;
    sourceSlabs_->setCurrentRow(row);
    std::string slab = platform::FromUnicode(sourceSlabs_->item(row)->data(Qt::UserRole).toString());
    if (slab.empty()) return;
    int16_t count = 0;
    shell::ElementList list;
    ListSlabBeams(slab, count, list);
    for (const shell::ElementRow& e : list) {
        auto* item = new QListWidgetItem(platform::ToUnicode(e.Name), sourceStructures_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows its check box only once it has a check state, so the state is set here as
        // well as the flag.
        item->setCheckState(Qt::Unchecked);
        // The record number travels with the item, so copying does not depend on the row or the
        // shown name.
        item->setData(Qt::UserRole, e.RecordNo);
    }
    if (!list.empty()) {
        sourceStructures_->setCurrentRow(0);
        sourceCount_->setText(QString::number(list.size()));
    }
}

void Stdesign::tickAll(bool on)
{
    // Sets the box as well, so that a call from code leaves it agreeing with the items.
    tickAll_->setChecked(on);
    for (int i = 0; i < sourceStructures_->count(); ++i)
        sourceStructures_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    if (sourceStructures_->count() > 0) sourceStructures_->setCurrentRow(0);
}

void Stdesign::setReplace(bool on) { replace_->setChecked(on); }

void Stdesign::copyTicked()
{
    const int row = sourceSlabs_->currentRow();
    if (row < 0) return;
    const std::string source = platform::FromUnicode(sourceSlabs_->item(row)->data(Qt::UserRole).toString());
    if (source.empty()) return;
    // Copying a slab onto itself is refused before the ticks are looked at.
    if (structure::SameElementName(source, state::Project.SlabName)) {
        message(MessageLine(1155));
        return;
    }
    std::vector<int> ticked;
    for (int i = 0; i < sourceStructures_->count(); ++i)
        if (sourceStructures_->item(i)->checkState() == Qt::Checked)
            ticked.push_back(sourceStructures_->item(i)->data(Qt::UserRole).toInt());
    // With nothing ticked the method ends silently, and no message reports a copy of 0.
    if (ticked.empty()) return;
    const structure::StructureCopyResult r =
        structure::CopyStructures(state::Project.Path, state::Project.SlabName, source, ticked, replace_->isChecked());
    // After a failed write nothing is added to the count and no success is reported.
    if (r.refusal == structure::CopyRefusal::WriteFailed) {
        message(MessageLine(1147), platform::ui::OkOnly | platform::ui::Critical);
        return;
    }
    // Added up and not replaced: copying 3 beams and then 0 leaves 3, and the list is still filled
    // again on closing.
    copiedLast_ += r.copied;
    // Bar files and sheets that were kept are reported as warnings with their names, ahead of the
    // closing message with the number copied.
    if (!r.barFilesKept.empty()) message(MessageWithNames(1663, r.barFilesKept), platform::ui::OkOnly | platform::ui::Exclamation);
    if (!r.sheetsKept.empty()) message(MessageWithNames(1664, r.sheetsKept), platform::ui::OkOnly | platform::ui::Exclamation);
    message(MessageLine(1156, false) + QString::number(r.copied));
}

void Stdesign::closeCopyPanel()
{
    copyPanel_->setVisible(false);
    mainPanel_->setVisible(true);
    // Filling the list again selects its first beam. When nothing was copied the selection stays
    // where it was.
    if (copiedLast_ > 0) fillStructureList();
}

} // namespace structure::forms
