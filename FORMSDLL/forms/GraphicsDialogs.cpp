// The quick dialogs of the drawing editor: an option picker, a message box and a list picker.
#include "FORMSDLL/DialogLibrary.h"
#include "FORMSDLL/forms/Dialogs.h"
#include "FORMSDLL/forms/LegacyDialog.h"
#include "platform/Errors.h"
#include "state/Prompts.h"

#include <QButtonGroup>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace formsdll::forms {

namespace {

// Up to this many choices are shown as radio buttons, more as a list. The tops table in
// GraphicsOptionDialog has one entry for each button, so both must grow together.
constexpr int MaxOptionButtons = 15;
constexpr int MaxGraphicsOptions = 50;
constexpr int16_t OptionCancelled = 27;

QFrame* MakePanel(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setObjectName("PNL4");
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    f->setProperty("container", true);
    return f;
}

// Lets the user pick one of count_ choices, numbered from 1. OK leaves DialogFlag at 0 and the
// cancel button sets it to OptionCancelled, so here zero means accepted, unlike in
// GraphicsListDialog. The constructor does the layout in twips after the fonts and texts are set,
// because the size hints depend on them.
class GraphicsOptionDialog : public LegacyDialog {
public:
    GraphicsOptionDialog(int count, int start, const QString& heading, const PromptArray& captions)
        : LegacyDialog("GRP_UT07"), count_(count), chosen_(start)
    {
        auto* panel = MakePanel(this);
        panel->hide();
        auto* label = new QLabel(panel);
        label->setObjectName("LBL");
        list_ = new QListWidget(panel);
        list_->setObjectName("List1");
        list_->hide();
        auto* ok = MakeButton(panel, "OK", Prompt(35));
        auto* cancel = MakeButton(panel, "CExit", Prompt(36));
        setCancelButton(cancel);
        auto* group = new QButtonGroup(this);
        static const int tops[] = {480, 690, 930, 1140, 1365, 1590, 1815, 2040, 2265, 2490, 2715, 2925, 3150, 3390, 3645};
        const bool buttons = count_ <= MaxOptionButtons;
        if (buttons) {
            for (int i = 1; i <= count_; ++i) {
                auto* b = new QRadioButton(Uni(captions[i]), panel);
                b->setObjectName(QStringLiteral("OPT%1").arg(i - 1));
                // The group id is the choice number itself, so idClicked can be stored in chosen_
                // unchanged.
                group->addButton(b, i);
                b->installEventFilter(this);
                opts_.push_back(b);
            }
        }
        SetDialogFonts(this);
        Lib().DialogFlag = 0;
        label->setText(heading.isEmpty() ? Uni(Lib().DialogGraphicsPrompts[3]) : heading);
        // The caption names what the list picks: its heading, without the colon that leads into the list.
        QString caption = heading.trimmed();
        while (caption.endsWith(QLatin1Char(':'))) caption = caption.chopped(1).trimmed();
        // The trim after each cut also handles spaced colons: "Pick one: :" gives "Pick one". An
        // empty heading leaves the window title alone, though the label then shows a prompt.
        if (!caption.isEmpty()) setWindowTitle(caption);
        double panelHeight = 4995;
        double formHeight = 5040;
        // Each choice shows its whole text: the buttons, and the form with them, widen to the longest.
        double optionWidth = 2500;
        for (QRadioButton* o : opts_) optionWidth = std::max(optionWidth, Tx(o->sizeHint().width()) + 60);
        // So does the heading.
        const double widen = std::max(optionWidth - 2500, Tx(label->sizeHint().width()) + 60 - 2280);
        placeTwips(label, 315, 60, 2280 + widen, 240);
        if (buttons) {
            double bottom = 0;
            for (int i = 0; i < count_; ++i) {
                const double h = std::max(180.0, Ty(opts_[i]->sizeHint().height()));
                placeTwips(opts_[i], 210, tops[i], optionWidth, h);
                bottom = tops[i] + h;
            }
            const double buttonTop = bottom + 375;
            placeTwips(ok, 375, buttonTop, 1000, 375);
            placeTwips(cancel, 1590, buttonTop, 1000, 375);
            // Three buttons 180 high end at 930 + 180 = 1110, so OK sits at 1485, the panel is
            // 2017.5 high and the form 2392.5.
            panelHeight = bottom + 2.5 * 375 - 30;
            formHeight = panelHeight + 375;
        } else {
            for (int i = 1; i <= count_; ++i) list_->addItem(Uni(captions[i]));
            placeTwips(list_, 225, 465, 2550 + widen, 3420);
            placeTwips(ok, 375, 4365, 1000, 375);
            placeTwips(cancel, 1590, 4350, 1000, 375);
            list_->show();
        }
        placeTwips(panel, 0, 30, 2985 + widen, panelHeight);
        // The panel starts at 30, so the form is kept at least 60 taller: the list layout has 5040
        // but needs 4995 + 60 = 5055.
        resizeTwips(3030 + widen, std::max(formHeight, panelHeight + 60));
        moveTwips(1500, 1500);
        panel->show();
        // A start value outside 1 to count_ marks nothing, yet stays in chosen_ until a click or
        // the list's OK replaces it.
        if (chosen_ > 0) {
            if (buttons && chosen_ <= count_) opts_[chosen_ - 1]->setChecked(true);
            if (!buttons && chosen_ <= count_) list_->setCurrentRow(chosen_ - 1);
        }
        connect(group, &QButtonGroup::idClicked, this, [this](int id) { chosen_ = id; });
        connect(list_, &QListWidget::itemClicked, this, [this] { chosen_ = list_->currentRow() + 1; });
        connect(ok, &QPushButton::clicked, this, [this] {
            // In list form the row is read again, since the arrow keys move it without
            // itemClicked; with nothing selected the first choice is taken. Button form keeps what
            // idClicked stored.
            if (list_->isVisible()) chosen_ = list_->currentItem() && list_->currentItem()->isSelected()
                                                  ? list_->currentRow() + 1 : 1;
            done(1);
        });
        connect(cancel, &QPushButton::clicked, this, [this] {
            Lib().DialogFlag = OptionCancelled;
            done(0);
        });
    }
    int chosen() const { return chosen_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Enter on a radio button counts as OK: DialogFlag stays 0 and chosen_ keeps its value.
        // The base filter, and with it previewKey, is not reached for that key.
        if (e->type() == QEvent::KeyPress && qobject_cast<QRadioButton*>(o)) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                done(1);
                return true;
            }
        }
        return LegacyDialog::eventFilter(o, e);
    }

private:
    int count_;
    int chosen_;
    QListWidget* list_;
    std::vector<QRadioButton*> opts_;
};

// Shows a message with one button, which doubles as the cancel button so that Escape closes the
// box too. The size is fixed and long text wraps inside the label. DialogFlag is set to 0 before
// the box opens, and the button leaves it so.
class GraphicsMessageDialog : public LegacyDialog {
public:
    explicit GraphicsMessageDialog(const QString& message) : LegacyDialog("GRP_UT08")
    {
        auto* panel = MakePanel(this);
        panel->hide();
        auto* label = new QLabel(message, panel);
        label->setObjectName("LBL");
        label->setFrameShape(QFrame::Box);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto* button = MakeButton(panel, "CExit", QString(), true);
        setCancelButton(button);
        SetDialogFonts(this);
        Lib().DialogFlag = 0;
        button->setText(Prompt(35));
        placeTwips(panel, 15, 15, 5550, 1365);
        placeTwips(label, 90, 75, 5325, 705);
        placeTwips(button, 2160, 885, 1000, 375);
        resizeTwips(5595, 1485);
        moveTwips(1170, 1800);
        panel->show();
        connect(button, &QPushButton::clicked, this, [this] { done(0); });
    }
};

// Picks one line from a list by OK or a double click. DialogFlag is 1 for a choice and 0 for
// cancel; chosen_ and text_ are filled only by accept_, so they stay 0 and empty after a cancel.
class GraphicsListDialog : public LegacyDialog {
public:
    GraphicsListDialog(int n, const QString& heading, const PromptArray& items, int start)
        : LegacyDialog("GRP_UT09"), n_(n)
    {
        auto* panel = MakePanel(this);
        auto* label = new QLabel(heading, panel);
        label->setObjectName("Lbl");
        label->setWordWrap(true);
        label->setStyleSheet("color: rgb(0, 0, 192);");
        list_ = new QListWidget(panel);
        list_->setObjectName("List");
        list_->installEventFilter(this);
        auto* ok = MakeButton(panel, "CMD_OK", QString());
        auto* cancel = MakeButton(panel, "CMD_CNCL", QString());
        setCancelButton(cancel);
        SetDialogFonts(this);
        Lib().DialogFlag = 0;
        moveTwips(600, 1200);
        ok->setText(Prompt(35));
        cancel->setText(Prompt(36));
        for (int i = 1; i <= n_; ++i) list_->addItem(Uni(items[i]));
        // Clamps the start to a real row: with four items, 0 and 1 give row 0 and 9 gives row 3.
        // An empty list gets no current row.
        if (n_ > 0) list_->setCurrentRow(start < 2 ? 0 : std::min(start, n_) - 1);
        placeTwips(panel, 0, 0, 2715, 2445);
        placeTwips(label, 60, 45, 2550, 645);
        placeTwips(list_, 210, 735, 2295, 1020);
        placeTwips(ok, 285, 1935, 1000, 375);
        placeTwips(cancel, 1410, 1935, 1000, 375);
        resizeTwips(2715, 2445);
        connect(ok, &QPushButton::clicked, this, [this] { accept_(); });
        connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept_(); });
        connect(cancel, &QPushButton::clicked, this, [this] {
            Lib().DialogFlag = 0;
            done(0);
        });
    }
    int chosen() const { return chosen_; }
    const QString& chosenText() const { return text_; }

private:
    void accept_()
    {
        Lib().DialogFlag = 1;
        // Rows count from 0 and choices from 1; with no current row, -1 + 1 gives 0 and the text
        // is empty.
        chosen_ = list_->currentRow() + 1;
        text_ = list_->currentItem() ? list_->currentItem()->text() : QString();
        done(1);
    }
    int n_;
    int chosen_ = 0;
    QString text_;
    QListWidget* list_;
};

} // namespace

void StartGraphicsOptionPicker(int16_t& BACKFLAG1, int16_t& GIPC91, int16_t& GWD81, std::string& GC1,
                               PromptArray& GLBGRP1, PromptArray& GWLN1, PromptArray& PGNRL)
{
    // The dialog's constructor reads its fallback heading from DialogGraphicsPrompts, so the
    // prompts are copied in before it runs.
    CopyPromptArray(PGNRL, Lib().DialogPrompts);
    CopyPromptArray(GLBGRP1, Lib().DialogGraphicsPrompts);
    PromptArray captions(MaxGraphicsOptions + 1);
    CopyPromptArray(GWLN1, captions);
    if (GWD81 < 1 || GWD81 > MaxGraphicsOptions) throw platform::RuntimeError(platform::ErrSubscript, "Subscript out of range");
    GraphicsOptionDialog dlg(GWD81, GIPC91, Uni(GC1), captions);
    dlg.runModal();
    BACKFLAG1 = Lib().DialogFlag;
    // Written back after a cancel as well, so the caller must look at BACKFLAG1 to tell the two
    // apart.
    GIPC91 = static_cast<int16_t>(dlg.chosen());
}

void StartGraphicsMessage(int16_t& BACKFLAG1, std::string& GMaseg1, PromptArray& PGNRL)
{
    CopyPromptArray(PGNRL, Lib().DialogPrompts);
    GraphicsMessageDialog dlg(Uni(GMaseg1));
    dlg.runModal();
    BACKFLAG1 = Lib().DialogFlag;
}

void StartGraphicsListPicker(int16_t& BACKFLAG1, int16_t& NoItems1, std::string& NMBOX1, PromptArray& WLN1,
                             int16_t& GIPC91, std::string& GC1, PromptArray& GLBGNRL1)
{
    const int n = NoItems1;
    CopyPromptArray(GLBGNRL1, Lib().DialogPrompts);
    // Zero is allowed and shows an empty list; only a negative count is refused, before the array
    // is sized from it.
    if (n < 0) throw platform::RuntimeError(platform::ErrSubscript, "Subscript out of range");
    PromptArray items(n + 2);
    CopyPromptArray(WLN1, items);
    GraphicsListDialog dlg(n, Uni(NMBOX1), items, GIPC91);
    dlg.runModal();
    BACKFLAG1 = Lib().DialogFlag;
    // After a cancel the caller's GIPC91 and GC1 keep their old values.
    if (BACKFLAG1 == 1) {
        GIPC91 = static_cast<int16_t>(dlg.chosen());
        GC1 = Bytes(dlg.chosenText());
    }
}

} // namespace formsdll::forms
