/*
 * Runs the shear check of one beam in a dialog with two panels, of which one shows at a time: the
 * choice of shear option, and a table of stresses and stirrups per span. The stored beam record is
 * the link between the steps: a design or a typed stirrup is written to the record, and
 * showTable() then reads the record again, fills the boxes and rewrites the beam's calculation
 * sheet. The order is fixed: the record is read, the static system is drawn, the table is arranged
 * under it, and only then is it filled. From the results the user can go on to the long-time
 * deflection window for the same beam.
 */
#include "beams/forms/Sheardsn.h"

#include "beams/PictureSurface.h"
#include "beams/PromptText.h"
#include "beams/ShearDesign.h"
#include "beams/SheetFormat.h"
#include "beams/SheetSections.h"
#include "beams/StDraw.h"
#include "beams/forms/LDefCalc.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "drawing/Pens.h"
#include "structure/ElementLists.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "shell/Prompts.h"
#include "shell/forms/DialogWrappers.h"
#include "structure/BeamStructures.h"
#include "structure/forms/SettingsWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace beams::forms {

using structure::forms::NumberBox;
namespace sh = beams::shear;

namespace {
constexpr int PromptStart = 654;
constexpr int PromptCount = 22;
// At 15 twips to the pixel 7170 gives 478 and 1500 gives 100. The table is fixed to the same
// width, which lets its columns line up with the joints in the picture.
constexpr int SystemWidth = 478;    // 7170 twips
constexpr int SystemHeight = 100;   // 1500 twips
constexpr int GnrlSpacingMessage = 1221;
// Used for the rows of both grids, the labels on the left and the table on the right. They are
// separate layouts, so only this common height keeps a label level with its values; the widgets
// are 2 pixels lower than the row.
constexpr int RowHeight = 24;
constexpr int GnrlSheetFailed = 1223;
constexpr int GnrlRecordFailed = 1227;
constexpr int GnrlLongTimeRemoved = 1495;
constexpr int GnrlStirrupsTooLittle = 1536;
constexpr int GnrlSpacingOutOfRange = 1537;

QString U(const std::string& s) { return platform::ToUnicode(s); }

// An index outside the loaded prompts gives an empty text instead of reading past the end.
std::string Global(int k)
{
    return k >= 0 && static_cast<std::size_t>(k) < state::Prompts.Global.size() ? state::Prompts.Global[static_cast<std::size_t>(k)]
                                                                         : std::string();
}

// Takes pen colour 255 as the background only when at least one of the pens 1 to 255 has a colour
// other than zero. With a table that is still all zero, entry 255 would say nothing, so white is
// used.
platform::Color PictureBack()
{
    bool penTable = false;
    for (int n = 1; n <= 255; ++n) penTable = penTable || drawing::PenColors[static_cast<std::size_t>(n)] != 0;
    return penTable ? drawing::PenColors[255] : platform::RGB(255, 255, 255);
}

} // namespace

// Builds both panels but no value labels or boxes: the number of spans is known only after START()
// has read the beam, and arrangeTable() makes them then.
Sheardsn::Sheardsn(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("sheardsn"));
    setModal(true);
    setProperty("tag", QStringLiteral("sheardsn"));
    state::Project.FormPath = state::Project.Path;
    prompts_ = shell::LoadFormPrompts("GNRL", PromptStart, PromptCount);
    // Prompts count from 1, so k is used as the index directly and an index beyond the list gives
    // an empty caption.
    const auto P = [this](int k) {
        return U(k >= 1 && static_cast<std::size_t>(k) < prompts_.size() ? prompts_[static_cast<std::size_t>(k)] : std::string());
    };

    auto* root = new QVBoxLayout(this);
    // Options.
    optionsPanel_ = new QGroupBox(P(2), this);
    optionsPanel_->setObjectName(QStringLiteral("FrmMain"));
    auto* ol = new QVBoxLayout(optionsPanel_);
    for (int k = 0; k < 3; ++k) {
        auto* o = new QRadioButton(P(3 + k), optionsPanel_);
        o->setObjectName(QStringLiteral("MOpt_%1").arg(k));
        options_[static_cast<std::size_t>(k)] = o;
        ol->addWidget(o);
        // The signal is clicked, not toggled: chooseOption() calls setChecked() itself, which
        // emits toggled but not clicked, so it does not call itself again.
        connect(o, &QRadioButton::clicked, this, [this, k] { chooseOption(k); });
    }
    // The third option is hidden but still made, so the array has no null entry and
    // chooseOption(2) stays valid.
    options_[2]->setVisible(false);
    auto* ob = new QHBoxLayout;
    auto* okButton = new QPushButton(U(Global(35)), optionsPanel_);
    okButton->setObjectName(QStringLiteral("CmdOk"));
    auto* exitButton = new QPushButton(U(Global(41)), optionsPanel_);
    exitButton->setObjectName(QStringLiteral("CmdExit"));
    ob->addWidget(okButton);
    ob->addWidget(exitButton);
    ol->addLayout(ob);
    connect(okButton, &QPushButton::clicked, this, [this] { ok(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { exitWindow(); });
    root->addWidget(optionsPanel_);

    // Results.
    resultsPanel_ = new QWidget(this);
    resultsPanel_->setObjectName(QStringLiteral("PNL4"));
    auto* rl = new QGridLayout(resultsPanel_);
    redLabel_ = new QLabel(resultsPanel_);
    redLabel_->setObjectName(QStringLiteral("RedLbl"));
    redLabel_->setWordWrap(true);
    redLabel_->setFixedWidth(105);
    rl->addWidget(redLabel_, 0, 0);
    system_ = new QLabel(resultsPanel_);
    system_->setObjectName(QStringLiteral("maingrp"));
    system_->setFixedSize(SystemWidth, SystemHeight);
    system_->setFrameShape(QFrame::Box);
    rl->addWidget(system_, 0, 1);
    auto* unit = new QLabel(P(8), resultsPanel_);
    unit->setObjectName(QStringLiteral("LblUnit"));
    rl->addWidget(unit, 1, 0, 1, 2);
    // The row labels beside the table, row by row at the same heights; the table under the static system, each
    // span's column starting under the span's left joint.
    auto* labels = new QWidget(resultsPanel_);
    auto* lg = new QGridLayout(labels);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->setVerticalSpacing(0);
    table_ = new QWidget(resultsPanel_);
    table_->setObjectName(QStringLiteral("PrtPict"));
    table_->setFixedWidth(SystemWidth);
    grid_ = new QGridLayout(table_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(0);
    grid_->setVerticalSpacing(0);
    // Entry 0 is a filler that keeps the names in step with the row numbers 1 to 8; row r sits in
    // grid row r - 1.
    static const char* names[9] = {"", "VnLbl", "VcLbl", "VbLbl", "VsLbl", "StirupLbl1", "StirupLbl2", "NgtvQntlbl", "NgtvDiamLbl"};
    for (int r = 1; r <= 8; ++r) {
        auto* l = new QLabel(labels);
        l->setObjectName(QString::fromLatin1(names[r]));
        l->setFixedHeight(RowHeight - 2);
        rowLabels_[static_cast<std::size_t>(r)] = l;
        lg->addWidget(l, r - 1, 0);
        lg->setRowMinimumHeight(r - 1, RowHeight);
        grid_->setRowMinimumHeight(r - 1, RowHeight);
    }
    rl->addWidget(labels, 2, 0, Qt::AlignTop);
    rl->addWidget(table_, 2, 1, Qt::AlignTop);
    auto* bb = new QHBoxLayout;
    auto* ext2 = new QPushButton(U(Global(35)), resultsPanel_);
    ext2->setObjectName(QStringLiteral("CmdExt2"));
    auto* backButton = new QPushButton(P(6), resultsPanel_);
    backButton->setObjectName(QStringLiteral("Cmdbackopt"));
    longTime_ = new QPushButton(P(7), resultsPanel_);
    longTime_->setObjectName(QStringLiteral("CmdLtDef"));
    bb->addWidget(ext2);
    bb->addWidget(backButton);
    bb->addWidget(longTime_);
    rl->addLayout(bb, 3, 0, 1, 2);
    connect(ext2, &QPushButton::clicked, this, [this] { exitThenDeflection(); });
    connect(backButton, &QPushButton::clicked, this, [this] { back(); });
    connect(longTime_, &QPushButton::clicked, this, [this] { openDeflection(); });
    root->addWidget(resultsPanel_);
    setWindowTitle(P(1));
}

// Spans count from 1 and the vectors from 0. The result is null for a span out of range and also
// before arrangeTable() has built the boxes, so callers test it.
NumberBox* Sheardsn::diameterBox(int span) const
{
    return span >= 1 && span <= static_cast<int>(diameters_.size()) ? diameters_[static_cast<std::size_t>(span - 1)] : nullptr;
}
NumberBox* Sheardsn::spacingBox(int span) const
{
    return span >= 1 && span <= static_cast<int>(spacings_.size()) ? spacings_[static_cast<std::size_t>(span - 1)] : nullptr;
}
NumberBox* Sheardsn::bentCountBox(int span) const
{
    return span >= 1 && span <= static_cast<int>(bentCounts_.size()) ? bentCounts_[static_cast<std::size_t>(span - 1)] : nullptr;
}
// Row 3 passes the range test but has no label, so it gives null like a span out of range. The
// caller must be ready for that.
QLabel* Sheardsn::valueLabel(int row, int span) const
{
    if (span < 1 || span > static_cast<int>(values_.size()) || row < 1 || row > 4) return nullptr;
    return values_[static_cast<std::size_t>(span - 1)][static_cast<std::size_t>(row)];
}

void Sheardsn::say(const std::string& text) { platform::ui::MsgBox(U(text), platform::ui::OkOnly, U(state::Program.Title), this); }

// Refreshes rec_ from the stored record. The design functions are given the slab and beam numbers,
// not rec_, so rec_ has to be read again before their results can be shown.
bool Sheardsn::readRecord()
{
    if (structure::ReadStructure(state::Project.Path, slabNo_, beamNo_, rec_)) return true;
    say(Global(88));
    return false;
}

// Must succeed before the window is shown. Slab and beam numbers are copied here and later reads
// and designs use the copies, while the project path and the calculation code are taken from the
// program state at each call.
bool Sheardsn::START(int startMode, bool longDeflectionDue)
{
    startMode_ = startMode;
    longDeflectionDue_ = longDeflectionDue;
    backPressed_ = false;
    slabName_ = state::Project.SlabName;
    slabNo_ = state::Project.SlabNo;
    beamNo_ = state::Project.BeamNo;
    // A copy is handed over, so the call cannot alter slabName_, which later names the calculation
    // sheet.
    std::string slab = slabName_;
    int16_t err = 0;
    structure::GetSlabStirrupDefaults(slab, solidDiameter_, solidSpacing_, solidLength_, err);
    if (!readRecord()) return false;
    spans_ = std::min<int>(rec_.spanCount(), structure::MaxBeamSpans);
    // A record without a load mode (0) counts as mode 1, for which setCaptions() disables the
    // deflection button.
    loadMode_ = rec_.LoadMode == 0 ? 1 : rec_.LoadMode;
    setCaptions();
    // Mode 2 shows the results at once, so the table is prepared here; in mode 1 ok() does it
    // after the option is chosen. The drawing comes first because arrangeTable() takes its column
    // positions from it.
    if (startMode_ == 2) {
        drawSystem();
        arrangeTable();
        showTable();
    }
    return true;
}

// The window lives on the stack until exec() returns, so nothing may keep a pointer to it. If
// START() fails, nothing is shown.
void Sheardsn::Open(QWidget* parent, int startMode, bool longDeflectionDue)
{
    Sheardsn form(parent);
    if (form.START(startMode, longDeflectionDue)) form.exec();
}

// Also resets the choice to option 2, so an option set before START() is lost.
void Sheardsn::setCaptions()
{
    const auto P = [this](int k) {
        return U(k >= 1 && static_cast<std::size_t>(k) < prompts_.size() ? prompts_[static_cast<std::size_t>(k)] : std::string());
    };
    option_ = 2;
    options_[1]->setChecked(true);
    optionsPanel_->setVisible(startMode_ == 1);
    resultsPanel_->setVisible(startMode_ != 1);
    const bool code2 = state::Settings.CalculationCode == 2;
    rowLabels_[1]->setText(P(code2 ? 18 : 9));
    rowLabels_[2]->setText(P(code2 ? 19 : 10));
    // Row 3 has neither caption nor values; it stays in the grid as an empty line so that the row
    // numbers hold.
    rowLabels_[3]->setText(QString());
    rowLabels_[4]->setText(P(code2 ? 21 : 12));
    // Rows 5 to 8 take prompts 13 to 16, whichever calculation code is set.
    for (int r = 5; r <= 8; ++r) rowLabels_[static_cast<std::size_t>(r)]->setText(P(8 + r));
    longTime_->setEnabled(loadMode_ != 1);
}

// Besides the picture this sets the drawing window that arrangeTable() uses to turn joint
// coordinates into pixels. A beam without joints has no first or last coordinate, so its picture
// stays blank.
void Sheardsn::drawSystem()
{
    const int joints = std::min<int>(rec_.JointCount, structure::MaxBeamJoints);
    auto picture = beams::NewPictureSurface(QSize(SystemWidth, SystemHeight));
    picture->setBackColor(PictureBack());
    picture->clear();
    if (joints >= 1) {
        namespace sd = beams::stdraw;
        // The horizontal range runs from 20 units before the first joint to 20 beyond the last,
        // which leaves room for the end joints inside the picture.
        sd::SetDrawWindow(0, 0, SystemWidth, SystemHeight, rec_.JointCoords(1, 1) - 20, 0,
                          rec_.JointCoords(joints, 1) + 20, 300);
        sd::DrawBeamSystem(5, SystemHeight / 2.0f, *picture, rec_, {"Times New Roman", 8});
    }
    picture->finish();
    system_->setPixmap(QPixmap::fromImage(picture->imageRef()));
}

// Makes the labels and boxes on the first call only; later calls just set the column widths and
// show or hide the bent-bar rows. Pressing OK again after going back therefore reuses the same
// widgets.
void Sheardsn::arrangeTable()
{
    if (!tableLoaded_) {
        tableLoaded_ = true;
        values_.assign(static_cast<std::size_t>(spans_), {});
        for (int i = 1; i <= spans_; ++i) {
            auto& v = values_[static_cast<std::size_t>(i - 1)];
            // Row 3 is left out, so its pointer and that of the unused index 0 stay null in each
            // span's array.
            for (int r : {1, 2, 4}) {
                auto* l = new QLabel(table_);
                l->setObjectName(QStringLiteral("Value_%1_%2").arg(r).arg(i));
                l->setFont(QFont(QStringLiteral("Courier New"), 8));
                l->setFixedHeight(RowHeight - 2);
                v[static_cast<std::size_t>(r)] = l;
                grid_->addWidget(l, r - 1, i, Qt::AlignLeft);
                l->show();   // made after the window may have been shown
            }
            auto box = [this, i](const char* name, const QString& allowed, int row) {
                auto* b = new NumberBox(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i), allowed, 6, table_);
                b->setSelectAllOnFocus(true);
                b->setFixedWidth(44);
                b->setFixedHeight(RowHeight - 2);
                grid_->addWidget(b, row - 1, i, Qt::AlignLeft);
                b->show();
                return b;
            };
            auto* d = box("StirupDTxt", structure::forms::DigitsPoint, 5);
            auto* s = box("StirupSpcTxt", structure::forms::DigitsPoint, 6);
            auto* q = box("NgtvQntTxt", structure::forms::DigitsOnly, 7);
            auto* qd = box("NgtvDTxt", structure::forms::DigitsPoint, 8);
            // The bent-up bars are shown for information and cannot be typed over here.
            q->setEnabled(false);
            qd->setEnabled(false);
            // The span is captured by value, so each box reports its own column. Only Enter acts
            // on typed text; what is typed without it waits in the box until takeTypedStirrups()
            // looks at it.
            connect(d, &NumberBox::enterPressed, this, [this, i] { diameterEntered(i); });
            connect(d, &NumberBox::doubleClicked, this, [this, i] { pickDiameter(i); });
            connect(s, &NumberBox::enterPressed, this, [this, i] { spacingEntered(i); });
            diameters_.push_back(d);
            spacings_.push_back(s);
            bentCounts_.push_back(q);
            bentDiameters_.push_back(qd);
        }
    }
    // Column i from the pixel of span i's left joint in the static system (as drawn last).
    namespace sd = beams::stdraw;
    const int joints = std::min<int>(rec_.JointCount, structure::MaxBeamJoints);
    if (joints >= 2) {
        // Clamped to the picture, so a joint that falls outside it cannot push a column out of the
        // table.
        auto px = [this](int j) {
            return std::clamp(static_cast<int>(sd::WorldToPictureX(rec_.JointCoords(j, 1))), 0, SystemWidth);
        };
        // Column 0 is an empty spacer up to the first joint. With joints at pixels 15 and 240 the
        // spacer gets 15 and the column of span 1 gets 225, so span 2 starts at 240.
        grid_->setColumnMinimumWidth(0, px(1));
        for (int i = 1; i <= spans_; ++i) grid_->setColumnMinimumWidth(i, std::max(0, px(i + 1) - px(i)));
    }
    // Option 2 is the one that leaves the bent-up bars out, so rows 7 and 8 are hidden for it.
    const bool bent = option_ == 1 || option_ == 3;
    rowLabels_[7]->setVisible(bent);
    rowLabels_[8]->setVisible(bent);
    for (std::size_t k = 0; k < bentCounts_.size(); ++k) {
        bentCounts_[k]->setVisible(bent);
        bentDiameters_[k]->setVisible(bent);
    }
}

// Fills the table from a fresh reading of the record, so text typed but not stored is overwritten.
// If the reading fails, both the table and the sheet stay as they were.
void Sheardsn::showTable()
{
    if (!readRecord()) return;
    // The boxes are made once, for the spans known at that time, so the loop is held to both
    // counts and cannot run past them.
    for (int i = 1; i <= spans_ && i <= static_cast<int>(values_.size()); ++i) {
        auto& v = values_[static_cast<std::size_t>(i - 1)];
        v[1]->setText(U(beams::FormatNo(rec_.ShearStress(i), "####.#")));
        v[2]->setText(U(beams::FormatNo(rec_.ConcreteShearStress(i), "####.#")));
        // A maximum stirrup stress of zero or less has no figure to show, and stars stand in its
        // place.
        v[4]->setText(rec_.MaxStirrupStress(i) > 0 ? U(beams::FormatNo(rec_.MaxStirrupStress(i), "####.#"))
                                                   : U(beams::FormatSt(" ***** ", "\\      \\")));
        // takeTypedStirrups() formats the record in the same way to find what the user typed.
        // Change the format of the diameter or the spacing in both places, or untouched boxes will
        // look edited.
        diameters_[static_cast<std::size_t>(i - 1)]->setText(U(platform::NumText(rec_.StirrupDiameter(i, 1))));
        spacings_[static_cast<std::size_t>(i - 1)]->setText(U(platform::Trim(beams::FormatNo(rec_.StirrupSpacing(i, 1), "###.#"))));
        bentCounts_[static_cast<std::size_t>(i - 1)]->setText(
            U(platform::Trim(beams::FormatNo(static_cast<float>(rec_.BentBarCount(i)), "###"))));
        bentDiameters_[static_cast<std::size_t>(i - 1)]->setText(U(platform::Trim(beams::FormatNo(rec_.BentBarDiameter(i), "##"))));
    }
    state::Project.BeamName = rec_.Name;
    // The new shear section drops the long-time deflection section that followed it: the user must know, or
    // the next beam report goes without it.
    const std::string sheet = beams::CalculationSheetPath(state::Project.Path, slabName_, rec_.Name, ".Analy");
    // Has to be asked before the sheet is written, since the writing is what may drop the section.
    // The message about the loss comes only if the section was there before, the writing succeeded
    // and the section is now gone.
    const bool hadLongTime = beams::SheetHasSection(sheet, beams::DeflectionSectionMarker);
    if (!sh::WriteShearSheetSection(state::Project.Path, slabName_, rec_, state::Settings.CalculationCode, prompts_))
        say(GnrlLine(GnrlSheetFailed) + " " + beams::CalculationSheetName(slabName_, rec_.Name, ".Analy"));
    else if (hadLongTime && !beams::SheetHasSection(sheet, beams::DeflectionSectionMarker))
        say(GnrlLine(GnrlLongTimeRemoved));
}

// Designs the whole beam with the chosen option and shows the result. The boxes must exist before
// showTable() fills them, so the table is arranged first, from the record START() read.
void Sheardsn::ok()
{
    optionsPanel_->setVisible(false);
    resultsPanel_->setVisible(true);
    drawSystem();
    arrangeTable();
    sh::ShearSettings set;
    set.calculationCode = state::Settings.CalculationCode;
    set.shearOption = option_;
    set.solidDiameter = solidDiameter_;
    set.solidSpacing = solidSpacing_;
    set.solidLength = solidLength_;
    sh::ShearRun run;
    // Span 0 and diameter 0 tie the design to no single span and no typed diameter;
    // diameterEntered() passes both.
    sh::DesignBeamStirrups(state::Project.Path, slabNo_, slabName_, beamNo_, 0, 0, set, [this](const std::string& t) { say(t); },
                           Global(90), GnrlLine(GnrlSpacingMessage), &run);
    if (run.stop == sh::ShearStop::NotStored) say(GnrlLine(GnrlRecordFailed));
    redLabel_->setText(run.criticalSection ? U(prompts_.size() > 17 ? prompts_[17] : std::string()) : QString());
    showTable();
}

// Leaves the stored design, the chosen option and the table's widgets as they are; only the panels
// change places.
void Sheardsn::back()
{
    backPressed_ = true;
    resultsPanel_->setVisible(false);
    optionsPanel_->setVisible(true);
}

// Maps the buttons 0 to 2 to the options 1 to 3, so the second button gives option 2. The other
// buttons are unchecked by Qt, as they share one parent.
void Sheardsn::chooseOption(int k)
{
    if (k < 0 || k > 2) return;
    options_[static_cast<std::size_t>(k)]->setChecked(true);
    option_ = k + 1;
}

// Leaving this way also cancels the deflection check that was to follow, and stirrups typed
// without Enter are not taken.
void Sheardsn::exitWindow()
{
    longDeflectionDue_ = false;
    reject();
}

// Built at each call, so a change of option or calculation code counts from the next design on.
// ok() and diameterEntered() fill the same five fields themselves; a new setting has to be added
// there too.
sh::ShearSettings Sheardsn::shearSettings() const
{
    sh::ShearSettings set;
    set.calculationCode = state::Settings.CalculationCode;
    set.shearOption = option_;
    set.solidDiameter = solidDiameter_;
    set.solidSpacing = solidSpacing_;
    set.solidLength = solidLength_;
    return set;
}

// Passes the typed pair on together with the message texts, and hands back whether it was
// accepted. The table is not refreshed here; callers do that with showTable().
bool Sheardsn::storeEngineerStirrups(int span, float diameter, float spacing)
{
    sh::StirrupChoiceTexts texts;
    texts.tooLittle = GnrlLine(GnrlStirrupsTooLittle);
    texts.outOfRange = GnrlLine(GnrlSpacingOutOfRange);
    texts.cannotDesign = GnrlLine(GnrlSpacingMessage);
    texts.limit = Global(90);
    texts.recordFailed = GnrlLine(GnrlRecordFailed);
    return sh::StoreEngineerStirrups(state::Project.Path, slabNo_, slabName_, beamNo_, span, diameter, spacing,
                                     shearSettings(), [this](const std::string& t) { say(t); }, texts);
}

// What the table shows and the record holds differ where the engineer typed without Enter: a new diameter alone
// is designed with, as Enter does; a new spacing is taken with the diameter beside it when it gives the steel
// the span needs.
bool Sheardsn::takeTypedStirrups()
{
    // Without a table there is nothing typed to take, so the caller may go on.
    if (!tableLoaded_ || !readRecord()) return true;
    bool changed = false;
    // rec_ is not read again inside the loop, so each box is compared with the record as it was
    // before the first store.
    for (int i = 1; i <= spans_ && i <= static_cast<int>(diameters_.size()); ++i) {
        const QString d = diameters_[static_cast<std::size_t>(i - 1)]->text().trimmed();
        const QString s = spacings_[static_cast<std::size_t>(i - 1)]->text().trimmed();
        // Compared as text, not as numbers: a stored spacing with more decimals than the table
        // shows would otherwise count as typed.
        const bool newDiameter = d != U(platform::NumText(rec_.StirrupDiameter(i, 1)));
        const bool newSpacing = s != U(platform::Trim(beams::FormatNo(rec_.StirrupSpacing(i, 1), "###.#")));
        if (!newDiameter && !newSpacing) continue;
        const float dv = static_cast<float>(platform::Val(platform::FromUnicode(d)));
        const float sv = static_cast<float>(platform::Val(platform::FromUnicode(s)));
        // With 8 and 15 in the boxes, typing 10 as the diameter alone designs the span with 10.
        // Typing 12 as the spacing, with or without a new diameter, goes to the other branch,
        // which stores that spacing with the diameter in the box.
        if (!newSpacing) {
            sh::ShearRun run;
            sh::DesignBeamStirrups(state::Project.Path, slabNo_, slabName_, beamNo_, i, dv, shearSettings(),
                                   [this](const std::string& t) { say(t); }, Global(90), GnrlLine(GnrlSpacingMessage), &run);
            if (run.stop != sh::ShearStop::None) return false;
        } else if (!storeEngineerStirrups(i, dv, sv)) {
            return false;
        }
        changed = true;
    }
    // Filling the table also rewrites the sheet, so it is done once after the last span and only
    // if something was stored.
    if (changed) showTable();
    return true;
}

// A refused entry keeps the window open so the user can correct it. Otherwise the window is hidden
// first and the deflection window, if due, opens from this same click, before exec() returns to
// Open().
void Sheardsn::exitThenDeflection()
{
    if (!takeTypedStirrups()) return;
    accept();
    if (longDeflectionDue_) {
        longDeflectionDue_ = false;
        deflectionWindow();
    }
}

void Sheardsn::openDeflection()
{
    // The flag is cleared first, so pressing OK afterwards does not open the same check a second
    // time.
    longDeflectionDue_ = false;
    deflectionWindow();
}

// The parent is preferred as owner because this window is already hidden when exitThenDeflection()
// calls here.
void Sheardsn::deflectionWindow()
{
    LDefCalc::OpenModal(parentWidget() ? parentWidget() : this, beamNo_);
}

// Designs one span with the diameter in its box, then refills the whole table, so the spacing
// shown is the stored one.
void Sheardsn::diameterEntered(int span)
{
    NumberBox* box = diameterBox(span);
    if (!box) return;
    sh::ShearSettings set;
    set.calculationCode = state::Settings.CalculationCode;
    set.shearOption = option_;
    set.solidDiameter = solidDiameter_;
    set.solidSpacing = solidSpacing_;
    set.solidLength = solidLength_;
    sh::ShearRun run;
    sh::DesignBeamStirrups(state::Project.Path, slabNo_, slabName_, beamNo_, span, static_cast<float>(platform::Val(platform::FromUnicode(box->text()))),
                           set, [this](const std::string& t) { say(t); }, Global(90), GnrlLine(GnrlSpacingMessage), &run);
    if (run.stop == sh::ShearStop::NotStored) say(GnrlLine(GnrlRecordFailed));
    redLabel_->setText(run.criticalSection ? U(prompts_.size() > 17 ? prompts_[17] : std::string()) : QString());
    showTable();
}

// The answer of the store is not needed here: after a refusal showTable() puts the stored figures
// back over the typed ones.
void Sheardsn::spacingEntered(int span)
{
    NumberBox* box = spacingBox(span);
    NumberBox* dbox = diameterBox(span);
    if (!box || !dbox) return;
    // Taken with the diameter beside it, or refused with the figures; either way the table, the record and the
    // sheet then agree.
    storeEngineerStirrups(span, static_cast<float>(platform::Val(platform::FromUnicode(dbox->text()))),
                          static_cast<float>(platform::Val(platform::FromUnicode(box->text()))));
    showTable();
}

// Cancelling the list leaves the box and the record alone. A chosen diameter takes the same path
// as one typed and confirmed with Enter.
void Sheardsn::pickDiameter(int span)
{
    NumberBox* box = diameterBox(span);
    if (!box) return;
    const std::optional<float> diameter = shell::forms::PickBarDiameter(8.0f);
    if (!diameter) return;
    box->setText(U(platform::NumText(*diameter)));
    diameterEntered(span);
}

} // namespace beams::forms
