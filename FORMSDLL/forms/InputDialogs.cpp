// The input box (one text or number) and the user response (a column of buttons).
#include "FORMSDLL/DialogLibrary.h"
#include "FORMSDLL/forms/Dialogs.h"
#include "FORMSDLL/forms/LegacyDialog.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "state/Prompts.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace formsdll::forms {

namespace {

// Asks for one value: text when mode_ is 0, a number when it is 1. The constructor takes the field
// length from the format string, fieldKey filters typing by that length, and ok or cancel stores
// the result and DialogFlag before closing, for StartInputBox to read after runModal.
class InputBoxDialog : public LegacyDialog {
public:
    InputBoxDialog(int mode, const std::string& fieldFormat, const std::string& title, const std::string& label,
                   float number, const std::string& text)
        : LegacyDialog("winput"), mode_(mode), number_(number), text_(text)
    {
        setFont(LegacyFont("Fixedsys", 9, false));
        lbl1_ = new QLabel(this);
        lbl1_->setObjectName("Lbl1");
        lbl2_ = new QLabel(this);
        lbl2_->setObjectName("Lbl2");
        field_ = new QLineEdit(this);
        field_->setObjectName("txtinp");
        field_->installEventFilter(this);
        ok_ = MakeButton(this, "okinp", Prompt(35));
        exit_ = MakeButton(this, "Exitinp", Prompt(36));
        setCancelButton(exit_);
        SetDialogFonts(this);

        // Average width of one character in twips, over the 36 characters measured; the field and
        // the labels are sized in this unit.
        const double c = Tx(QFontMetrics(font()).horizontalAdvance("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 36.0;
        Lib().DialogFlag = 0;
        const std::string s = platform::Trim(fieldFormat);
        if (mode_ == 0 || mode_ == 1) {
            // The format is a length followed by two more characters, the last being the decimals
            // in number mode. "8.2" gives 8 and 2, and the point takes a place too, so length_
            // becomes 8 + 2 + 1 = 11.
            length_ = static_cast<int>(platform::RoundHalfEven(platform::Val(platform::Left(s, static_cast<long>(s.size()) - 2))));
            decimals_ = mode_ == 1 ? static_cast<int>(platform::RoundHalfEven(platform::Val(platform::Right(s, 1)))) : 0;
            if (decimals_ > 0) length_ += decimals_ + 1;
        }
        // A text box takes no more than its stored length, pasted text too.
        if (mode_ == 0 && length_ > 0) field_->setMaxLength(length_);
        const double fieldWidth = std::min((length_ + 2) * c, 2730.0);
        placeTwips(field_, 105, 750, fieldWidth, 315);
        field_->setText(mode_ == 0 ? Uni(text_) : mode_ == 1 ? QString::fromStdString(platform::CStr(number_)) : QString());

        const QString caption = Uni(platform::RTrim(label));
        const int lf = caption.indexOf('\n');
        lbl1_->setText(lf >= 0 ? caption.left(lf) : caption);
        lbl2_->setText(lf >= 0 ? caption.mid(lf + 1) : QString());
        double labelWidth = 30 * c;
        double okLeft = labelWidth + 105 + 100;
        double width = okLeft + 1200;
        if (lbl1_->text().size() > 30 || lbl2_->text().size() > 30) {
            labelWidth += labelWidth / 3;
            // This is a third of the label already widened, so the buttons move further than the
            // label grows: with c = 100 the label goes from 3000 to 4000 and okLeft from 3205 to
            // about 4538.
            const double third = labelWidth / 3;
            okLeft += third;
            width += third;
        }
        placeTwips(lbl1_, 105, 120, labelWidth, 285);
        placeTwips(lbl2_, 105, 390, labelWidth, 270);
        placeTwips(ok_, okLeft, 150, 1000, 375);
        placeTwips(exit_, okLeft, 630, 1000, 375);
        resizeTwips(width, 1185);
        setWindowTitle(Uni(title));
        field_->selectAll();
        field_->setFocus();
        connect(ok_, &QPushButton::clicked, this, [this] { ok(); });
        connect(exit_, &QPushButton::clicked, this, [this] { cancel(); });
    }

    int fieldLength() const { return length_; }
    float number() const { return number_; }
    const std::string& text() const { return text_; }

protected:
    void showEvent(QShowEvent* e) override
    {
        LegacyDialog::showEvent(e);
        // The box is what the user answers next: in front, its field taking the keys, whichever window was
        // brought forward last (a window that comes back after an earlier box closed must not cover it).
        raise();
        activateWindow();
        field_->setFocus();
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == field_ && e->type() == QEvent::KeyPress) return fieldKey(static_cast<QKeyEvent*>(e));
        if (o == field_ && e->type() == QEvent::FocusIn && !field_->text().isEmpty()) field_->selectAll();
        return LegacyDialog::eventFilter(o, e);
    }

private:
    // True when the key is dropped or handled here.
    bool fieldKey(QKeyEvent* k)
    {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            ok();
            return true;
        }
        const QString t = k->text();
        if (t.size() != 1 || !t[0].isPrint()) return false;   // Backspace, Delete and the moving keys work
        // Despite its name, room counts the characters that stay once the key replaces the
        // selection. At length_ 5, a full field with two selected keeps 3 and takes the key; with
        // none selected the key is dropped.
        const int room = field_->text().size() - field_->selectedText().size();
        if (mode_ != 1) return length_ > 0 && room >= length_;
        const char ch = t[0].toLatin1();
        if (ch == 0 || std::string_view("+-.0123456789").find(ch) == std::string_view::npos) return true;
        // The first number key clears the starting value, even if the user has moved the cursor or
        // dropped the selection.
        if (!firstKey_) {
            firstKey_ = true;
            field_->clear();
        }
        // Looks at the text as it will be without the selection, so a point or sign about to be
        // overwritten does not block a new one.
        QString cur = field_->text();
        if (field_->hasSelectedText()) cur.remove(field_->selectionStart(), field_->selectedText().size());
        if (ch == '.' && (cur.contains('.') || decimals_ == 0)) return true;
        if (ch == '-' && cur.contains('-')) return true;
        if (ch == '+' && cur.contains('+')) return true;
        return length_ > 0 && field_->text().size() - field_->selectedText().size() >= length_;
    }

    void ok()
    {
        if (mode_ == 0) text_ = Bytes(field_->text());
        else if (mode_ == 1) number_ = static_cast<float>(platform::Val(Bytes(field_->text())));
        Lib().DialogFlag = 1;
        done(1);
    }

    void cancel()
    {
        // The result is emptied, not kept, and StartInputBox copies it back either way, so after a
        // cancel the caller holds an empty text or 0.
        if (mode_ == 0) {
            text_.clear();
            field_->clear();
        } else if (mode_ == 1) {
            number_ = 0;
            field_->setText("0");
        }
        Lib().DialogFlag = 0;
        done(0);
    }

    int mode_;
    float number_;
    std::string text_;
    int length_ = 0;
    int decimals_ = 0;
    bool firstKey_ = false;
    QLabel* lbl1_;
    QLabel* lbl2_;
    QLineEdit* field_;
    QPushButton* ok_;
    QPushButton* exit_;
};

// A column of buttons, one for each caption, placed at x and y in twips; a click stores the
// button's number and closes the box. Its window flags replace those set by LegacyDialog, so there
// is no title bar to close it by.
class UserResponseDialog : public LegacyDialog {
public:
    UserResponseDialog(int count, const PromptArray& captions, float x, float y) : LegacyDialog("GetRespn")
    {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        setFont(LegacyFont("Courier New", 9.75, true));
        Lib().DialogFlag = 0;
        double top = 75, height = 375;
        for (int i = 1; i <= count; ++i) {
            auto* b = MakeButton(this, "Cmd", Uni(captions[i]));
            b->setObjectName(QStringLiteral("Cmd%1").arg(i));
            b->setFont(font());
            // Buttons after the first move down by 450, and top ends at the last one, from which
            // the form height comes: three buttons stand at 75, 525 and 975, giving 975 + 75 + 375
            // + 50 = 1475.
            if (i > 1) top += height + 75;
            placeTwips(b, 90, top, 1935, height);
            connect(b, &QPushButton::clicked, this, [this, i] {
                selected_ = i;
                Lib().DialogFlag = 1;
                done(1);
            });
        }
        moveTwips(x, y);
        resizeTwips(2115, top + 75 + height + 50);
    }
    int selected() const { return selected_; }

private:
    // Stands as the answer until a button is clicked, so 1 is returned if none is.
    int selected_ = 1;
};

} // namespace

void StartInputBox(int16_t& strnuminp, std::string& lenginp, std::string& titlep, std::string& lbcap, int16_t& BFLG,
                   float& C0inp1, std::string& Vinp1, PromptArray& PGNRL)
{
    // The constructor cuts two characters off the trimmed format, so a shorter one is refused
    // before it could give a negative count.
    if (platform::Trim(lenginp).size() < 2) throw platform::RuntimeError(5, "Invalid procedure call or argument");
    CopyPromptArray(PGNRL, Lib().DialogPrompts);
    InputBoxDialog dlg(strnuminp, lenginp, titlep, lbcap, C0inp1, Vinp1);
    dlg.runModal();
    if (strnuminp == 0) Vinp1 = dlg.text();
    if (strnuminp == 1) C0inp1 = dlg.number();
    BFLG = Lib().DialogFlag;
}

void StartUserResponse(int16_t& NoItems1, int16_t& Cmdslcted1, PromptArray& CmdCap1, float& LocX1, float& LocY1)
{
    PromptArray captions(11);
    CopyPromptArray(CmdCap1, captions);
    // Captions are read from index 1 to the count, which the 11 slots cover up to 10.
    if (NoItems1 < 1 || NoItems1 > 10) throw platform::RuntimeError(platform::ErrSubscript, "Subscript out of range");
    UserResponseDialog dlg(NoItems1, captions, LocX1, LocY1);
    dlg.runModal();
    Cmdslcted1 = static_cast<int16_t>(dlg.selected());
}

} // namespace formsdll::forms
