// The field input page: up to ten labelled fields, each governed by its field template.
#include "FORMSDLL/DialogLibrary.h"
#include "FORMSDLL/FieldTemplate.h"
#include "FORMSDLL/forms/Dialogs.h"
#include "FORMSDLL/forms/LegacyDialog.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/ui/Dialogs.h"
#include "state/Prompts.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace formsdll::forms {

namespace {

constexpr int MaxFields = 10;

// The page's own copy of the caller's arrays: field i, counted from 1 outside, sits at i - 1 here.
struct PageRequest {
    int n = 0;
    PromptArray labels = PromptArray(MaxFields);
    SingleArray values = SingleArray(MaxFields, 0.0f);
    PromptArray texts = PromptArray(MaxFields);
    PromptArray templates = PromptArray(MaxFields);
};

// All ten label and box pairs are created hidden, and only the first n are shown. Keys and focus
// changes of the boxes arrive through eventFilter. The settings of just one template are held at a
// time, so each method that reads s_ calls fieldInformation for its own field first.
class FieldPageDialog : public LegacyDialog {
public:
    // r.n must be 1 to 10, since it indexes the position tables below; StartFieldPage tests this
    // before it creates the dialog.
    explicit FieldPageDialog(PageRequest& r) : LegacyDialog("GRP_UT02"), r_(r)
    {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        setObjectName("GRP_UT02");
        static const int labelTops[] = {105, 315, 540, 765, 990, 1215, 1440, 1665, 1890, 2115};
        static const int boxTops[] = {90, 315, 555, 780, 990, 1215, 1440, 1665, 1890, 2115};
        for (int i = 0; i < MaxFields; ++i) {
            auto* l = new QLabel(this);
            l->setObjectName(QStringLiteral("Label1_%1").arg(i));
            l->setStyleSheet(i == 0 ? "color: rgb(0, 0, 192); background: rgb(192, 192, 192);" : "color: rgb(0, 0, 192);");
            l->hide();
            placeTwips(l, 300, labelTops[i], 3255, 195);
            auto* t = new QLineEdit(this);
            t->setObjectName(QStringLiteral("Text1_%1").arg(i));
            t->setFrame(false);
            t->setStyleSheet("color: rgb(0, 0, 192); background: white;");
            t->hide();
            t->installEventFilter(this);
            placeTwips(t, (i == 2 || i == 3) ? 3660 : 3675, boxTops[i], 1815, 195);
            labels_.push_back(l);
            boxes_.push_back(t);
        }
        ok_ = MakeButton(this, "Ok", QString());
        cancel_ = MakeButton(this, "Cancel", QString());
        setCancelButton(cancel_);

        // StartFieldPage returns this flag as BACKFLAG1. Starting from 0, it becomes 1 only in
        // ok(), so closing the page in another way counts as a cancel.
        Lib().DialogFlag = 0;
        SetDialogFonts(this);
        for (QLineEdit* t : boxes_) {
            // The boxes are only 195 twips high as designed: a smaller face keeps their text whole.
            QFont f = t->font();
            f.setPointSizeF(std::min(f.pointSizeF(), 8.0));
            t->setFont(f);
        }
        moveTwips(600, 2400);
        ok_->setText(Prompt(35));
        cancel_->setText(Prompt(36));
        for (int i = 1; i <= r_.n; ++i) {
            labels_[i - 1]->setText(Uni(r_.labels[i - 1]));
            labels_[i - 1]->show();
        }
        // The buttons follow the last label in use. With 3 fields the top is 540 + 195 + 150 =
        // 885, and the window becomes 885 + 375 + 150 = 1410 twips high.
        const double buttonTop = labelTops[r_.n - 1] + 195 + 150;
        placeTwips(ok_, 1320, buttonTop, 1000, 375);
        placeTwips(cancel_, 3450, buttonTop, 1000, 375);
        resizeTwips(5850, buttonTop + 375 + 150);
        overwrite_ = false;
        current_ = 1;
        // This leaves s_ holding the template of the last field although current_ is 1; the first
        // FocusIn puts that right through entered.
        fillPageData();
        connect(ok_, &QPushButton::clicked, this, [this] { ok(); });
        connect(cancel_, &QPushButton::clicked, this, [this] {
            Lib().DialogFlag = 0;
            done(0);
        });
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        LegacyDialog::showEvent(e);
        boxes_[0]->setFocus();
    }

    // Only a key that keyPress has dealt with is held back. Focus and mouse events still reach the
    // box after the work here, so a click places the caret as usual.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* box = qobject_cast<QLineEdit*>(o);
        const int idx = box ? indexOf(box) : -1;
        if (idx >= 0) {
            if (e->type() == QEvent::KeyPress && keyPress(idx, static_cast<QKeyEvent*>(e))) return true;
            if (e->type() == QEvent::FocusIn) entered(idx);
            if (e->type() == QEvent::MouseButtonPress) entered(idx);
            if (e->type() == QEvent::FocusOut) {
                const auto reason = static_cast<QFocusEvent*>(e)->reason();
                // A message box taking the focus is no leaving of the field.
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) checkLimits(idx);
            }
        }
        return LegacyDialog::eventFilter(o, e);
    }

private:
    int indexOf(QLineEdit* b) const
    {
        for (int i = 0; i < r_.n; ++i)
            if (boxes_[i] == b) return i;
        return -1;
    }

    // Parses the template of field i (from 1) into the page's settings.
    void fieldInformation(int i) { ParseFieldTemplate(r_.templates[i - 1], s_); }

    void fillPageData()
    {
        for (int i = 1; i <= r_.n; ++i) {
            fieldInformation(i);
            boxes_[i - 1]->setText(Uni(FieldDisplayText(s_, r_.values[i - 1], r_.texts[i - 1])));
            boxes_[i - 1]->show();
        }
    }

    // idx counts from 0 and current_ from 1. A click inside the field being edited keeps
    // overwrite_, so typing goes on; coming from another field resets it, and the next character
    // replaces the content.
    void entered(int idx)
    {
        if (idx + 1 != current_) overwrite_ = false;
        current_ = idx + 1;
        fieldInformation(current_);
        if (!boxes_[idx]->text().isEmpty()) boxes_[idx]->selectAll();
    }

    void moveTo(int field)
    {
        if (field == current_) return;
        current_ = field;
        fieldInformation(current_);
        // setFocus sends the events at once: FocusOut runs checkLimits, which loads the old
        // field's template into s_, then FocusIn runs entered, which loads the new one. current_
        // is already set by then, so entered sees no change of field and overwrite_ has to be
        // cleared below.
        boxes_[field - 1]->setFocus(Qt::OtherFocusReason);
        overwrite_ = false;
    }

    // Returns true when the key is used up and must not reach the box.
    bool keyPress(int idx, QKeyEvent* k)
    {
        switch (k->key()) {
        case Qt::Key_Tab: case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Down:
            // idx + 2 is the next field counted from 1: with 3 fields, idx 0 leads to field 2,
            // while idx 2 gives min(4, 3) = 3 and stays. The key is used up even then, so Enter
            // does not go on to a button.
            moveTo(std::min(idx + 2, r_.n));
            return true;
        case Qt::Key_Backtab: case Qt::Key_Up:
            // idx itself, read as a number from 1, is the previous field: idx 2 leads to field 2,
            // and idx 0 is raised to 1.
            moveTo(std::max(idx, 1));
            return true;
        case Qt::Key_PageUp: case Qt::Key_Home:
            moveTo(1);
            return true;
        case Qt::Key_PageDown: case Qt::Key_End:
            moveTo(r_.n);
            return true;
        case Qt::Key_Escape:
            return false;
        default:
            break;
        }
        current_ = idx + 1;
        fieldInformation(current_);
        const QString t = k->text();
        if (t.size() != 1 || !t[0].isPrint()) return false;   // Backspace, Delete and the caret keys edit as usual
        QLineEdit* box = boxes_[idx];
        // The first printable key in a field replaces its old content. The box is cleared before
        // the tests below, so they see an empty text.
        if (!overwrite_) {
            box->clear();
            overwrite_ = true;
        }
        QString cur = box->text();
        // The typed character will replace the selection, so the selected part must not count in
        // the character and length tests.
        if (box->hasSelectedText()) cur.remove(box->selectionStart(), box->selectedText().size());
        if (!FieldAcceptsChar(s_, Bytes(cur), Bytes(t).front())) return true;
        // The field takes at most its input length by typing (what it showed at the start is never cut).
        return cur.size() >= s_.inputLength;
    }

    // This only reports: the typed value stays in the box and the focus is not brought back.
    void checkLimits(int idx)
    {
        fieldInformation(idx + 1);
        if (!s_.isNumber()) return;
        const float v = static_cast<float>(platform::Val(Bytes(boxes_[idx]->text())));
        // Bit 1 stands for the minimum and bit 2 for the maximum; they are tested separately, so
        // one value can bring up both messages.
        const int breach = FieldLimitBreaches(s_, v);
        if (breach & 1) platform::ui::MsgBox(Prompt(28) + QString::fromStdString(platform::Str(s_.minimum)), platform::ui::OkOnly, QString(), this);
        if (breach & 2) platform::ui::MsgBox(Prompt(29) + QString::fromStdString(platform::Str(s_.maximum)), platform::ui::OkOnly, QString(), this);
    }

    // The only place that writes to the request. Kind 1 changes the number and leaves the text as
    // given; other kinds change the text and leave the number.
    void ok()
    {
        for (int i = 1; i <= r_.n; ++i) {
            fieldInformation(i);
            const std::string text = Bytes(boxes_[i - 1]->text());
            if (s_.kind == 1) r_.values[i - 1] = static_cast<float>(platform::Val(text));
            else r_.texts[i - 1] = text;
        }
        Lib().DialogFlag = 1;
        done(1);
    }

    PageRequest& r_;
    FieldSettings s_;
    int current_ = 1;
    // False means that the next printable key clears the box first; true means that typing adds to
    // what is there.
    bool overwrite_ = false;
    std::vector<QLabel*> labels_;
    std::vector<QLineEdit*> boxes_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace

void StartFieldPage(int16_t& BACKFLAG1, int16_t& GINPlines1, PromptArray& GINPlin1, SingleArray& GINPno1,
                    PromptArray& GINPstr1, PromptArray& GINPSN1, PromptArray& GINPLABEL1, PromptArray& PGNRL)
{
    CopyPromptArray(PGNRL, Lib().DialogPrompts);
    PageRequest r;
    r.n = GINPlines1;
    if (r.n < 1 || r.n > MaxFields) throw platform::RuntimeError(platform::ErrSubscript, "Subscript out of range");
    // Every element the page will use is checked before the dialog opens, and the results are
    // written back under the same indexes.
    for (int i = 1; i <= r.n; ++i) {
        RequireElement(UBound(GINPlin1), i);
        RequireElement(UBound(GINPno1), i);
        RequireElement(UBound(GINPstr1), i);
        RequireElement(UBound(GINPSN1), i);
        RequireElement(UBound(GINPLABEL1), i);
        r.labels[i - 1] = GINPlin1[i];
        r.values[i - 1] = GINPno1[i];
        r.texts[i - 1] = GINPstr1[i];
        r.templates[i - 1] = GINPSN1[i];
    }
    FieldPageDialog dlg(r);
    dlg.runModal();
    // On Cancel these are the values given.
    for (int i = 1; i <= r.n; ++i) {
        GINPno1[i] = r.values[i - 1];
        GINPstr1[i] = r.texts[i - 1];
    }
    BACKFLAG1 = Lib().DialogFlag;
}

} // namespace formsdll::forms
