/*
 * Runs the dialog in which a beam is chosen from a list and its span, title, cut and scale, or
 * just its scale, are entered. The constructor builds the widgets for both modes, hides the frame
 * that pick.mode does not call for, fills the boxes from the caller's pick and then selects the
 * starting row. A row change goes to logic_ first, and showSelected then reads the new state back
 * and has the preview repainted. OK hands the box texts to logic_.accept, which can refuse them
 * and so keep the dialog open. The form works on the caller's pick by reference, so the pick must
 * outlive it.
 */
#include "sheets/locate/forms/SlctBmCr.h"

#include "beams/PictureSurface.h"
#include "beams/StDraw.h"
#include "drawing/Pens.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/Prompts.h"
#include "shell/forms/FormServices.h"
#include "structure/BeamStructures.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

using shell::forms::GlobalText;

namespace sheets::locate::forms {

namespace {

constexpr int SpanCaptionLine = 1197, CutCaptionLine = 1198;   // GNRL

constexpr int PreviewWidth = 420;
constexpr int PreviewHeight = 110;

// The static system as the structure manager previews it: 50 cm beyond the end joints, 0 to 300 cm high.
class Preview : public QWidget {
public:
    // Keeps a reference rather than a copy, so each repaint draws the beam that the form's logic_
    // holds at that moment.
    explicit Preview(const sheets::locate::BeamPickerLogic& logic, QWidget* parent) : QWidget(parent), logic_(logic)
    {
        setFixedSize(PreviewWidth, PreviewHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // With no spans the widget stays plain white, and the beam record is not touched.
        if (!logic_.hasSpans()) return;
        const structure::BeamRecord& rec = logic_.beam();
        // Clamped so that the lookup of the last joint below stays within the joint limit even if
        // the record's count is higher.
        const int joints = std::min<int>(rec.JointCount, structure::MaxBeamJoints);
        auto picture = beams::NewPictureSurface(size());
        bool penTable = false;
        // Looks for one nonzero pen among 1 to 255. If all are zero the table is not filled in,
        // and taking entry 255 as the background would give black, so white is used instead.
        for (int n = 1; n <= 255; ++n) penTable = penTable || drawing::PenColors[static_cast<std::size_t>(n)] != 0;
        picture->setBackColor(penTable ? drawing::PenColors[255] : platform::RGB(255, 255, 255));
        picture->clear();
        namespace sd = beams::stdraw;
        // Must come before the drawing call, since it sets the scale. A first joint at 0 and a
        // last one at 600 give a window from -50 to 650 across the full width of the widget.
        sd::SetDrawWindow(0, 0, static_cast<float>(width()), static_cast<float>(height()), rec.JointCoords(1, 1) - 50,
                          0, rec.JointCoords(joints, 1) + 50, 300);
        sd::DrawBeamSystem(5, height() / 2.0f, *picture, rec, {"Times New Roman", 8});
        picture->finish();
        p.drawImage(QPoint(0, 0), picture->imageRef());
    }

private:
    const sheets::locate::BeamPickerLogic& logic_;
};

QString Text(const std::string& s) { return platform::ToUnicode(s); }
std::string Bytes(const QString& s) { return platform::FromUnicode(s); }

} // namespace

SlctBmCr::SlctBmCr(sheets::locate::BeamPick& pick, QWidget* parent) : QDialog(parent), pick_(pick), logic_(pick)
{
    setObjectName("SlctBmCr");
    // CustomizeWindowHint with only the title hint drops the system menu and the close box,
    // leaving OK, Cancel and Esc as the ways out.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    // Titled by the Locate menu item that opened it, so the engineer sees which placement asks.
    const state::PromptArray menuItem = shell::LoadFormPrompts("GRPUTIL", pick.mode == 2 ? 147 : 146, 1);
    // The text sits in element 1, so a shorter array leaves the title unset. The "&" marks a
    // menu's shortcut letter and would show literally in a window title.
    if (menuItem.size() > 1) setWindowTitle(Text(menuItem[1]).remove('&').trimmed());
    auto* top = new QHBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName("List");
    list_->setMinimumWidth(150);
    top->addWidget(list_);
    auto* right = new QVBoxLayout;
    top->addLayout(right);
    preview_ = new Preview(logic_, this);
    preview_->setObjectName("maingrp");
    right->addWidget(preview_);

    // The index is the box's meaning throughout the form: 0 span, 1 title, 2 cut location, 3
    // scale. All four exist in both modes, because clickOk reads them all; in whole-beam mode the
    // first three stay empty in a hidden frame.
    for (int i = 0; i < 4; ++i) {
        txt_[i] = new QLineEdit(this);
        txt_[i]->setObjectName(QString("TXT%1").arg(i));
    }
    // Set before the boxes are filled, and QLineEdit cuts a text set from code to its limit too: a
    // title of 75 characters would show only its first 70.
    txt_[0]->setMaxLength(2);
    txt_[1]->setMaxLength(70);
    txt_[2]->setMaxLength(7);
    txt_[3]->setMaxLength(7);
    txt_[0]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), txt_[0]));
    // The pattern only limits the characters: an empty box or "1.2.3" gets through, and the text
    // goes to logic_.accept as typed.
    for (int i : {2, 3})
        txt_[i]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), txt_[i]));
    auto* scaleLabel = new QLabel(GlobalText(98), this);
    scaleLabel->setObjectName("LblScale");
    scaleLabel->setBuddy(txt_[3]);

    beamFrame_ = new QGroupBox(this);
    beamFrame_->setObjectName("BeamFrm");
    auto* bl = new QGridLayout(beamFrame_);
    auto* kinds = new QGroupBox(GlobalText(92), beamFrame_);
    auto* kl = new QHBoxLayout(kinds);
    // Entry 0 is a filler, so that the button index is the same 1 to 3 that kindOption is compared
    // with in showSelected.
    const int kindPrompts[4] = {0, 93, 94, 105};
    for (int k = 1; k <= 3; ++k) {
        kind_[k] = new QRadioButton(GlobalText(kindPrompts[k]), kinds);
        kind_[k]->setEnabled(false);
        kl->addWidget(kind_[k]);
    }
    bl->addWidget(kinds, 0, 0, 1, 2);
    designed_ = new QCheckBox(GlobalText(84), beamFrame_);
    placed_ = new QCheckBox(GlobalText(85), beamFrame_);
    sections_ = new QCheckBox(GlobalText(87), beamFrame_);
    // These boxes and the kind buttons only report the state of the beam; being disabled, they
    // change from showSelected alone.
    for (QCheckBox* c : {designed_, placed_, sections_}) c->setEnabled(false);
    bl->addWidget(designed_, 1, 0);
    bl->addWidget(placed_, 2, 0);
    auto* sheetCaption = new QLabel(GlobalText(86), beamFrame_);
    sheet_ = new QLabel(beamFrame_);
    sheet_->setObjectName("ShtLbl2");
    bl->addWidget(sheetCaption, 2, 1);
    bl->addWidget(sheet_, 2, 2);
    bl->addWidget(sections_, 3, 0);

    secFrame_ = new QGroupBox(this);
    secFrame_->setObjectName("SecFrm");
    auto* sl = new QGridLayout(secFrame_);
    // The section's span, title and cut: the span and cut captions have no line among the shared prompts.
    const QString captions[3] = {shell::forms::GnrlText(SpanCaptionLine), GlobalText(96), shell::forms::GnrlText(CutCaptionLine)};
    const char* labelNames[3] = {"LblSpan", "LblTitle", "LblCut"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(captions[i].trimmed(), secFrame_);
        label->setObjectName(labelNames[i]);
        label->setBuddy(txt_[i]);
        sl->addWidget(label, i, 0);
        sl->addWidget(txt_[i], i, 1);
    }

    // Mode 2 picks a section, any other value a whole beam. The one scale box and its label go
    // into whichever frame is shown, so the rest of the code can use txt_[3] without asking for
    // the mode.
    const bool section = pick_.mode == 2;
    if (section) {
        sl->addWidget(scaleLabel, 3, 0);
        sl->addWidget(txt_[3], 3, 1);
        txt_[0]->setText(QString::number(pick_.span));
        txt_[1]->setText(Text(pick_.label));
        txt_[2]->setText(Text(platform::CStr(pick_.location)));
    } else {
        bl->addWidget(scaleLabel, 4, 0);
        bl->addWidget(txt_[3], 4, 1);
    }
    txt_[3]->setText(Text(platform::CStr(pick_.scale)));
    beamFrame_->setVisible(!section);
    secFrame_->setVisible(section);
    right->addWidget(beamFrame_);
    right->addWidget(secFrame_);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(GlobalText(35, "OK"), this);
    ok->setObjectName("CMD_OK");
    auto* cancel = new QPushButton(GlobalText(36, "Cancel"), this);
    cancel->setObjectName("CMD_CNCL");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    right->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { clickOk(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    for (const shell::ElementRow& r : pick_.beams) list_->addItem(Text(r.Name));
    // The row is -1 when no line is current, and then nothing is selected in logic_. Otherwise
    // select has to run before showSelected, which displays what logic_ and the pick hold
    // afterwards.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) logic_.select(row);
        showSelected();
    });
    // Positions count from 1 and rows from 0, so position 3 selects row 2. This follows the
    // connect on purpose: the row change fires the handler, which fills the form for the first
    // time. A position outside the list leaves no line chosen.
    if (pick_.position >= 1 && pick_.position <= list_->count()) list_->setCurrentRow(pick_.position - 1);
    // Measured last, when the frame of the other mode is already hidden and takes no room in the
    // layout.
    setFixedSize(sizeHint());
}

void SlctBmCr::showSelected()
{
    // Asked for before the test below, so that choosing a beam without spans also clears the
    // previous beam's picture.
    preview_->update();
    if (!logic_.hasSpans()) return;
    // For a section only the title follows the chosen beam; span, cut and scale keep what was
    // typed.
    if (pick_.mode == 2) {
        txt_[1]->setText(Text(pick_.label));
        return;
    }
    designed_->setChecked(logic_.analysed());
    placed_->setChecked(logic_.elevationPlaced());
    sheet_->setText(Text(logic_.elevationSheet()));
    sections_->setChecked(logic_.sectionsPlaced());
    const int k = logic_.kindOption();
    for (int i = 1; i <= 3; ++i) kind_[i]->setChecked(i == k);
}

void SlctBmCr::clickOk()
{
    // On a refusal the message is shown and the dialog stays open with the entries intact; only an
    // accepted set of texts reaches QDialog's accept and ends exec.
    std::string message;
    if (!logic_.accept(Bytes(txt_[0]->text()), Bytes(txt_[1]->text()), Bytes(txt_[2]->text()), Bytes(txt_[3]->text()),
                       message)) {
        platform::ui::MsgBox(Text(message), platform::ui::OkOnly, QString(), this);
        return;
    }
    accept();
}

void SlctBmCr::paintEvent(QPaintEvent* e) { QDialog::paintEvent(e); }

bool SlctBmCr::START(sheets::locate::BeamPick& pick, QWidget* parent)
{
    // An empty list gives the same false as Cancel, so a caller that must tell the two apart has
    // to check the list itself.
    if (pick.beams.empty()) return false;
    SlctBmCr form(pick, parent);
    return form.exec() == QDialog::Accepted;
}
} // namespace sheets::locate::forms
