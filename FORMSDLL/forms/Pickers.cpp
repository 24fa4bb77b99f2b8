// The option picker, the check-list picker and the list picker.
#include "FORMSDLL/DialogLibrary.h"
#include "FORMSDLL/PickerLayout.h"
#include "FORMSDLL/forms/Dialogs.h"
#include "FORMSDLL/forms/LegacyDialog.h"
#include "platform/Errors.h"
#include "state/Prompts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace formsdll::forms {

namespace {

// Asks the user to choose one option, tick several boxes or select a list row, and hands the
// answer back through the caller's reference parameters. Each Start function stores the caller's
// prompts and layout values in the shared state behind Lib() before it builds its dialog, because
// the constructors read them from there. A dialog puts 0 in Lib().DialogFlag while it is built and
// on Cancel, and 1 on OK; the Start function copies that flag out once runModal has returned. Item
// arrays count from 1 while box vectors and list rows count from 0, so the code shifts by one
// between them.
constexpr int MaxPickerItems = 20;

// Raises the same subscript error an out-of-range array access would, so a bad count or default
// stops the picker before any dialog exists.
void Fail() { throw platform::RuntimeError(platform::ErrSubscript, "Subscript out of range"); }

QFrame* MakeFrame(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    // Without its own filled background the frame would let the dialog's colour show through; in
    // the column picker that is dark blue behind a grey frame.
    f->setAutoFillBackground(true);
    f->setProperty("container", true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    f->setPalette(p);
    return f;
}

// The option picker and the check-list picker: one column of boxes laid out from their captions.
class ColumnPicker : public LegacyDialog {
public:
    // Builds the whole dialog in an order that matters: boxes first, then fonts, then measuring,
    // then placing. The caller must have checked that n is at least 1 and, for options, that
    // defaultOption lies in 1..n, since both are used as indexes here without another test.
    ColumnPicker(bool checkList, int n, const PromptArray& captions, int defaultOption, const IntArray& ticks)
        : LegacyDialog(checkList ? "OPCHKFRM" : "OPTFORM"), check_(checkList), n_(n), default_(defaultOption),
          chosen_(defaultOption)
    {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        setFont(LegacyFont("Courier New", 9.75, true));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0, 0, 128));
        setPalette(p);
        frame_ = MakeFrame(this, check_ ? "FRMCHK" : "FRMOPT");
        frame_->hide();
        // The buttons stand on the window, over the frame: their places are the window's.
        auto* ok = MakeButton(this, check_ ? "OKCHK" : "OKOPT", check_ ? QStringLiteral("OK") : Prompt(35));
        auto* cancel = MakeButton(this, check_ ? "EXCHK" : "EXOPT", check_ ? QStringLiteral("Cancel") : Prompt(36));
        setCancelButton(cancel);
        auto* group = new QButtonGroup(this);
        // Option buttons exclude each other through this group; check boxes share it only for
        // their ids and stay independent.
        group->setExclusive(!check_);
        int maxLen = 0;
        for (int i = 1; i <= n_; ++i) maxLen = std::max(maxLen, static_cast<int>(Uni(captions[i]).size()));
        // The check list gets one box more than it has captions. With 5 items, boxes 1 to 5 carry
        // captions and box 6 is " ALL", stored in boxes_[5].
        const int boxes = check_ ? n_ + 1 : n_;
        for (int i = 1; i <= boxes; ++i) {
            const QString caption = (check_ && i == n_ + 1) ? QStringLiteral(" ALL") : Uni(captions[i]);
            QAbstractButton* b = check_ ? static_cast<QAbstractButton*>(new QCheckBox(caption, frame_))
                                        : static_cast<QAbstractButton*>(new QRadioButton(caption, frame_));
            b->setObjectName(QStringLiteral("%1%2").arg(check_ ? "Chk" : "Opt").arg(i));
            // Exclusion is left to the group alone, not to Qt's automatic grouping of radio
            // buttons under one parent.
            b->setAutoExclusive(false);
            group->addButton(b, i);
            boxes_.push_back(b);
            // Lets eventFilter see Enter while an option button holds the focus.
            if (!check_) b->installEventFilter(this);
        }
        SetDialogFonts(this);
        // Cleared before the dialog is shown, so any way of closing other than OK leaves 0 for the
        // caller.
        Lib().DialogFlag = 0;
        // Measured only after SetDialogFonts, so that the layout is worked out from the font the
        // dialog ends up with. The pixel measures are turned into twips because the layout values
        // are handed to placeTwips and resizeTwips.
        const QFontMetrics fm(font());
        const ColumnLayout lay = LayOutColumn(n_, check_, maxLen, Tx(fm.horizontalAdvance("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ")),
                                              Tx(fm.horizontalAdvance("1234567890")), Ty(fm.height()),
                                              Lib().DialogTopReserve);
        moveTwips(lay.windowLeft, lay.windowTop);
        placeTwips(frame_, 100, 100, lay.frameWidth, lay.frameHeight);
        // The layout's box size is a minimum: a box whose size hint is larger takes the hint, so
        // its caption is not cut off.
        for (int i = 0; i < boxes; ++i)
            placeTwips(boxes_[i], 300, lay.boxTops[i], std::max(lay.boxWidth, Tx(boxes_[i]->sizeHint().width())),
                       std::max(lay.boxHeight, Ty(boxes_[i]->sizeHint().height())));
        placeTwips(ok, lay.okLeft, lay.buttonTop, 1000, 375);
        placeTwips(cancel, lay.cancelLeft, lay.buttonTop, 1000, 375);
        ok->raise();
        cancel->raise();
        resizeTwips(lay.windowWidth, lay.windowHeight);
        layout_ = lay;

        if (check_) {
            result_.assign(n_ + 1, 0);
            // Only the value 1 ticks a box. A default of 2 shows an empty box; OK then returns 0
            // for it, while Cancel returns the 2 unchanged.
            for (int i = 1; i <= n_; ++i) boxes_[i - 1]->setChecked(ticks[i] == 1);
            QAbstractButton* all = boxes_[n_];
            // Ticking ALL ticks the item boxes and locks them; unticking it clears and unlocks
            // them, so ticks made before ALL was used are not restored. The loop stops before
            // boxes_[n_], which is ALL itself. Since clicked comes from the user and not from
            // setChecked, the changes made here do not set off further handlers.
            connect(all, &QAbstractButton::clicked, this, [this, all] {
                const bool on = all->isChecked();
                for (int i = 0; i < n_; ++i) {
                    boxes_[i]->setChecked(on);
                    boxes_[i]->setEnabled(!on);
                }
            });
            defaults_ = ticks;
        } else {
            // Setting the default in code sends no idClicked, which is why chosen_ already starts
            // with the default.
            boxes_[default_ - 1]->setChecked(true);
            connect(group, &QButtonGroup::idClicked, this, [this](int id) {
                if (boxes_[id - 1]->isChecked()) chosen_ = id;
            });
        }
        frame_->show();
        connect(ok, &QPushButton::clicked, this, [this] { accept_(); });
        // Cancel undoes everything: the option goes back to the default and the check list to the
        // caller's original values, so the Start function can copy the results out without looking
        // at the flag.
        connect(cancel, &QPushButton::clicked, this, [this] {
            Lib().DialogFlag = 0;
            chosen_ = default_;
            if (check_)
                for (int i = 1; i <= n_; ++i) result_[i] = defaults_[i];
            done(0);
        });
    }

    int chosen() const { return chosen_; }
    const IntArray& result() const { return result_; }
    const ColumnLayout& layout() const { return layout_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Enter on an option button is OK.
        if (!check_ && e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if ((k == Qt::Key_Return || k == Qt::Key_Enter) && qobject_cast<QRadioButton*>(o)) {
                accept_();
                return true;
            }
        }
        return LegacyDialog::eventFilter(o, e);
    }

private:
    // Reads the boxes only now, so ticks need no tracking while the dialog is open. ALL has no
    // element in the result; its effect shows in the item boxes, which stay ticked while locked.
    void accept_()
    {
        if (check_)
            for (int i = 1; i <= n_; ++i) result_[i] = boxes_[i - 1]->isChecked() ? 1 : 0;
        Lib().DialogFlag = 1;
        done(1);
    }

    bool check_;
    int n_;
    int default_;
    // The chosen option as a button id, counted from 1.
    int chosen_;
    QFrame* frame_;
    std::vector<QAbstractButton*> boxes_;
    // Filled for the check list only; element 0 is unused and 1..n hold 0 or 1 after OK.
    IntArray result_;
    IntArray defaults_;
    ColumnLayout layout_;
};

class ListPicker : public LegacyDialog {
public:
    // Builds the list dialog from texts (counted from 0) and defaults (counted from 1, so it needs
    // n + 1 elements). Heading height and extra list width are worked out first and then added to
    // the frame, list, buttons and window, so the parts keep their distances.
    ListPicker(int n, const std::vector<QString>& texts, const IntArray& defaults, const QString& title)
        : LegacyDialog("LISTForm"), n_(n)
    {
        setFont(LegacyFont("Courier New", 9.75, true));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(192, 192, 192));
        setPalette(p);
        auto* frame = MakeFrame(this, "FrmLISTIN");
        frame->hide();
        list_ = new QListWidget(frame);
        list_->setObjectName("ListIN");
        list_->installEventFilter(this);
        auto* ok = MakeButton(this, "OKLISTIN", QString());
        auto* cancel = MakeButton(this, "EXLISTIN", QString());
        setCancelButton(cancel);
        SetDialogFonts(this);
        Lib().DialogFlag = 0;
        // Cancel leaves these zeros untouched, so unlike the check list a cancelled list reports
        // no row as selected rather than the defaults.
        result_.assign(n_ + 1, 0);
        setWindowTitle(title.trimmed());
        // The heading is used once: it is taken from the shared state and cleared at once, so that
        // the next list does not show it again.
        const QString heading = Uni(Lib().ListHeading);
        Lib().ListHeading.clear();
        int maxLen = 0;
        for (const QString& t : texts) maxLen = std::max(maxLen, static_cast<int>(t.size()));
        const QStringList headLines = heading.isEmpty() ? QStringList() : heading.split(QLatin1Char('\n'));
        // Heading lines count towards the width too, or a heading longer than every row would be
        // cut off.
        for (const QString& t : headLines) maxLen = std::max(maxLen, static_cast<int>(t.size()));
        const QFontMetrics fm(font());
        const ListLayout lay = LayOutList(n_, maxLen, Ty(fm.height()), Tx(fm.horizontalAdvance("123456789012345")),
                                          Lib().DialogTopReserve, Lib().DialogMainWidth);
        // The list shows its own fixed-pitch font: its width comes from that font's characters.
        const double listWidth = std::max(lay.listWidth, Tx(QFontMetrics(list_->font()).horizontalAdvance(
                                                             QString(std::max(maxLen, 15) + 5, 'W'))));
        // What the list's own font needs beyond the planned width. If the layout gives 3000 twips
        // and the text needs 3600, extra is 600, and both frame and window grow by 600.
        const double extra = listWidth - lay.listWidth;
        // Column heads stand over the rows in the rows' font, lined up with the rows' first character.
        double headHeight = 0;
        if (!headLines.isEmpty()) {
            head_ = new QLabel(headLines.join(QLatin1Char('\n')), frame);
            head_->setObjectName("ListHead");
            head_->setFont(list_->font());
            head_->setIndent(0);
            head_->setMargin(0);
            const QFontMetrics hm(list_->font());
            // One line spacing for each heading line plus 2 pixels: two lines at 16 pixels make 34
            // pixels, then converted to twips.
            headHeight = Ty(hm.lineSpacing() * static_cast<int>(headLines.size()) + 2);
            placeTwips(head_, 300 + Tx(list_->frameWidth() + RowTextIndent), 200, listWidth, headHeight);
        }
        moveTwips(lay.windowLeft, lay.windowTop);
        placeTwips(frame, 100, 100, lay.frameWidth + extra, lay.frameHeight + headHeight);
        // A list without rows still gets a height of at least 10 twips.
        placeTwips(list_, 300, 200 + headHeight, listWidth, std::max(lay.listHeight, 10.0));
        placeTwips(ok, lay.okLeft, lay.buttonTop + headHeight, 1000, 375);
        placeTwips(cancel, lay.cancelLeft, lay.buttonTop + headHeight, 1000, 375);
        ok->raise();
        cancel->raise();
        resizeTwips(lay.windowWidth + extra, lay.windowHeight + headHeight);
        for (const QString& t : texts) list_->addItem(t);
        list_->clearSelection();
        // Each setCurrentRow replaces the selection before it, so with several defaults marked the
        // last one wins.
        for (int i = 1; i <= n_; ++i)
            if (defaults[i] == 1) list_->setCurrentRow(i - 1);
        // A current row that is not a default must not look chosen, so its selection is removed.
        if (list_->currentRow() >= 0 && defaults[list_->currentRow() + 1] != 1) list_->clearSelection();
        ok->setText(Prompt(35));
        cancel->setText(Prompt(36));
        frame->show();
        connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept_(); });
        connect(ok, &QPushButton::clicked, this, [this] { accept_(); });
        connect(cancel, &QPushButton::clicked, this, [this] {
            Lib().DialogFlag = 0;
            done(0);
        });
    }
    const IntArray& result() const { return result_; }

protected:
    // Enter in the list counts as OK and is swallowed here; other keys and events go on to the
    // base class.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == list_ && e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                accept_();
                return true;
            }
        }
        return LegacyDialog::eventFilter(o, e);
    }

private:
    void accept_()
    {
        // Selection, not the current row, decides the result. The list keeps Qt's single
        // selection, so at most one element becomes 1, and with nothing selected OK still closes
        // with all zeros.
        for (int j = 0; j < n_; ++j) result_[j + 1] = list_->item(j)->isSelected() ? 1 : 0;
        Lib().DialogFlag = 1;
        done(1);
    }

    // The pixels a list row's text stands in from the list's inner edge.
    static constexpr int RowTextIndent = 2;
    int n_;
    QListWidget* list_;
    QLabel* head_ = nullptr;
    IntArray result_;
};

} // namespace

void StartOptionPicker(int16_t& NoItems1, int16_t& DEFOPTINDEX1, int16_t& ITEMOPTINDEX1, PromptArray& CAPOPT1,
                       int16_t& BFLG, PromptArray& PGNRL, int16_t& KeepUpSpace1)
{
    CopyPromptArray(PGNRL, Lib().DialogPrompts);
    PromptArray captions(MaxPickerItems + 1);
    CopyPromptArray(CAPOPT1, captions);
    // The default is checked as well as the count because it is used directly as an index: with 5
    // items a default of 6 would reach past the last button.
    if (NoItems1 < 1 || NoItems1 > MaxPickerItems || DEFOPTINDEX1 < 1 || DEFOPTINDEX1 > NoItems1) Fail();
    Lib().DialogTopReserve = KeepUpSpace1;
    // DialogTopReserve has to be set before this line, since the layout is computed in the
    // constructor.
    ColumnPicker dlg(false, NoItems1, captions, DEFOPTINDEX1, IntArray());
    dlg.runModal();
    BFLG = Lib().DialogFlag;
    // On Cancel this is the default option, so ITEMOPTINDEX1 receives a valid index either way and
    // BFLG tells the two cases apart.
    ITEMOPTINDEX1 = static_cast<int16_t>(dlg.chosen());
}

void StartCheckListPicker(int16_t& NoItems1, IntArray& DEFCHKINDX1, IntArray& OPTINDX1, PromptArray& CAPOPT1,
                          int16_t& BFLG, PromptArray& PGNRL, int16_t& KeepUpSpace1)
{
    CopyPromptArray(PGNRL, Lib().DialogPrompts);
    PromptArray captions(MaxPickerItems + 1);
    CopyPromptArray(CAPOPT1, captions);
    if (NoItems1 < 1 || NoItems1 > MaxPickerItems) Fail();
    IntArray ticks(MaxPickerItems + 1, 0);
    // Both arrays are checked up to the item count before the dialog opens, so an array that is
    // too short fails here and not after the user has made a choice.
    for (int i = 1; i <= NoItems1; ++i) {
        RequireElement(UBound(DEFCHKINDX1), i);
        RequireElement(UBound(OPTINDX1), i);
        ticks[i] = DEFCHKINDX1[i];
    }
    Lib().DialogTopReserve = KeepUpSpace1;
    // The 1 only fills the option index, which is not read back for a check list.
    ColumnPicker dlg(true, NoItems1, captions, 1, ticks);
    dlg.runModal();
    BFLG = Lib().DialogFlag;
    for (int i = 1; i <= NoItems1; ++i) OPTINDX1[i] = dlg.result()[i];
}

void StartListPicker(int16_t& NoItems1, VariantTable& LISTITEMS1, IntArray& DEFSELECT1, std::string& TITLELIST1,
                     int16_t& BFLG, IntArray& ITEMINDEX1, PromptArray& PGNRL, int16_t& KeepUpSpace1, float& WIDTHMDI1)
{
    CopyPromptArray(PGNRL, Lib().DialogPrompts);
    Lib().DialogMainWidth = WIDTHMDI1;
    std::vector<QString> texts;
    // A zero or negative count is allowed here, unlike in the other two pickers: the loops do not
    // run, and the dialog opens with an empty list.
    IntArray defaults(std::max<int>(NoItems1, 0) + 1, 0);
    for (int i = 1; i <= NoItems1; ++i) {
        RequireElement(UBound(DEFSELECT1), i);
        RequireElement(UBound(LISTITEMS1), i);
        // Each row is checked up to element 3, although the text shown comes from element 2.
        RequireElement(UBound(LISTITEMS1[i]), 3);
        defaults[i] = DEFSELECT1[i];
        texts.push_back(Uni(LISTITEMS1[i][2]));
    }
    // The results go back into elements 1..n: they must exist before anything is shown.
    for (int i = 1; i <= NoItems1; ++i) RequireElement(UBound(ITEMINDEX1), i);
    Lib().DialogTopReserve = KeepUpSpace1;
    ListPicker dlg(std::max<int>(NoItems1, 0), texts, defaults, Uni(TITLELIST1));
    dlg.runModal();
    BFLG = Lib().DialogFlag;
    for (int i = 1; i <= NoItems1; ++i) ITEMINDEX1[i] = dlg.result()[i];
}

} // namespace formsdll::forms
