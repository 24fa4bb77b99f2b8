// Prntdata: the print styles of reports and the page set-up.
#include "plot/forms/PlotForms.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "state/Program.h"
#include "state/Project.h"
#include "shell/Printing.h"
#include "shell/Prompts.h"
#include "shell/forms/FormServices.h"
#include "structure/forms/SettingsWidgets.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace plot::forms {

namespace {
constexpr int FirstLine = 218;   // the form's prompt k is GNRL line 217 + k
// Lines from 1421 up live in a second, separately loaded block, because they lie far outside the
// 40 lines that start at 218.
constexpr int ExtraLine = 1421;

// Sets the range before any handler is connected, so the jump of a bar's start value into its
// range (0 to 4 for the size bar) reaches no box or item.
QScrollBar* Bar(QWidget* parent, const char* name, int lo, int hi)
{
    auto* b = new QScrollBar(Qt::Horizontal, parent);
    b->setObjectName(name);
    b->setRange(lo, hi);
    b->setMinimumWidth(90);
    return b;
}
} // namespace

QString Prntdata::prompt(int line) const
{
    const std::vector<std::string>& p = line >= ExtraLine ? extra_ : prompts_;
    const int k = line - (line >= ExtraLine ? ExtraLine - 1 : FirstLine - 1);
    return k >= 1 && k < static_cast<int>(p.size()) ? platform::ToUnicode(p[static_cast<std::size_t>(k)]) : QString();
}

// Builds the form in a fixed order: the prompts first, since each caption is read through
// prompt(), then the widgets with their handlers, and the stored values last, so that filling the
// boxes moves the connected bars as typing would.
Prntdata::Prntdata(QWidget* parent) : QDialog(parent)
{
    setObjectName("Prntdata");
    setProperty("tag", "Prntdata");
    setProperty("helpContext", 82);
    setWindowTitle("Prntdata");
    state::Project.FormPath = state::Project.Path;
    prompts_ = shell::LoadFormPrompts("GNRL", FirstLine, 40);
    extra_ = shell::LoadFormPrompts("GNRL", ExtraLine, 6);

    auto* outer = new QVBoxLayout(this);
    auto* frm = new QGroupBox(this);
    frm->setObjectName("Frm1");
    auto* frmLayout = new QVBoxLayout(frm);
    auto* head = new QLabel(prompt(218), frm);
    head->setObjectName("LBLH1");
    frmLayout->addWidget(head);

    tabs_ = new QTabWidget(frm);
    tabs_->setObjectName("SSTab1");
    auto* tab0 = new QWidget;
    auto* tab1 = new QWidget;
    auto* t0 = new QVBoxLayout(tab0);
    auto* t1 = new QVBoxLayout(tab1);
    for (int i = 1; i <= 4; ++i) {
        auto* o = new QRadioButton(prompt(222 + i), tab0);
        o->setObjectName(QStringLiteral("tit%1").arg(i));
        t0->addWidget(o);
        tit_[static_cast<std::size_t>(i)] = o;
        connect(o, &QRadioButton::clicked, this, [this, i](bool on) {
            if (on) FillItemData(i);
        });
    }
    for (int i = 1; i <= 3; ++i) {
        auto* o = new QRadioButton(prompt(229 + i), tab1);
        o->setObjectName(QStringLiteral("tbl%1").arg(i));
        t1->addWidget(o);
        tbl_[static_cast<std::size_t>(i)] = o;
        connect(o, &QRadioButton::clicked, this, [this, i](bool on) {
            if (on) FillItemData(i + 5);
        });
    }
    tabs_->addTab(tab0, prompt(222));
    tabs_->addTab(tab1, prompt(229));
    frmLayout->addWidget(tabs_);

    // The page set-up: the box of the lines per page is labelled with the lines-per-page prompt.
    auto* page = new QGroupBox(frm);
    page->setObjectName("SSPanel1");
    auto* pg = new QGridLayout(page);
    logo_ = new structure::forms::NumberBox("TXT0", structure::forms::DigitsOnly, 2, page);
    lines_ = new structure::forms::NumberBox("TXT1", structure::forms::DigitsOnly, 2, page);
    for (auto* b : {logo_, lines_}) {
        b->setSelectAllOnFocus(true);
        b->setMaximumWidth(50);
    }
    logoBar_ = Bar(page, "LogoScrl", 0, 10);
    linesBar_ = Bar(page, "PgLinesScl", 0, 70);
    auto* linesLabel = new QLabel(prompt(219), page);
    linesLabel->setObjectName("LBL2");
    auto* logoLabel = new QLabel(prompt(220), page);
    logoLabel->setObjectName("LBL1");
    pg->addWidget(linesLabel, 0, 0);
    pg->addWidget(lines_, 0, 1);
    pg->addWidget(linesBar_, 0, 2);
    pg->addWidget(logoLabel, 1, 0);
    pg->addWidget(logo_, 1, 1);
    pg->addWidget(logoBar_, 1, 2);
    frmLayout->addWidget(page);
    // Box and bar follow each other. Typing 7 moves the bar to 7, whose handler finds the same
    // text and stops there. A number outside 1 to 10 stays in the box and leaves the bar where it
    // is, since the bar would clamp it and write the clamped value back over the typing.
    connect(logo_, &QLineEdit::textChanged, this, [this](const QString& t) {
        const double n = platform::Val(platform::FromUnicode(t));
        if (n >= 1 && n <= 10) logoBar_->setValue(static_cast<int>(n));
    });
    connect(lines_, &QLineEdit::textChanged, this, [this](const QString& t) {
        const double n = platform::Val(platform::FromUnicode(t));
        if (n >= 1 && n <= 70) linesBar_->setValue(static_cast<int>(n));
    });
    connect(logoBar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (logo_->text() != QString::number(v)) logo_->setText(QString::number(v));
    });
    connect(linesBar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (lines_->text() != QString::number(v)) lines_->setText(QString::number(v));
    });

    auto* fontPnl = new QGroupBox(prompt(235), frm);
    fontPnl->setObjectName("FontPnl");
    auto* fp = new QGridLayout(fontPnl);
    fonts_ = new QListWidget(fontPnl);
    fonts_->setObjectName("List1");
    fonts_->setMinimumHeight(120);
    fp->addWidget(fonts_, 0, 0, 4, 1);
    for (int k = 1; k <= 3; ++k) {
        auto* c = new QCheckBox(prompt(235 + k), fontPnl);
        c->setObjectName(QStringLiteral("CHK1_%1").arg(k));
        fp->addWidget(c, k - 1, 1, 1, 2);
        chk_[static_cast<std::size_t>(k)] = c;
        // Uses clicked, not toggled: FillItemData sets the boxes with setChecked, which sends no
        // clicked, so showing an item never writes to it. The item is looked up through current_
        // at the time of the click.
        connect(c, &QCheckBox::clicked, this, [this, k](bool on) {
            shell::PrinterItemRecord& e = items_[static_cast<std::size_t>(current_)];
            int16_t& field = k == 1 ? e.Bold : (k == 2 ? e.Italic : e.Underline);
            field = on ? 1 : 0;
        });
    }
    auto* sizeLabel = new QLabel(prompt(240), fontPnl);
    sizeLabel->setObjectName("lblsize");
    size_ = new structure::forms::NumberBox("TxtSize", structure::forms::DigitsPoint, 2, fontPnl);
    size_->setSelectAllOnFocus(true);
    size_->setMaximumWidth(50);
    sizeBar_ = Bar(fontPnl, "VSIZE", 4, 50);
    fp->addWidget(sizeLabel, 3, 1);
    fp->addWidget(size_, 3, 2);
    fp->addWidget(sizeBar_, 4, 1, 1, 2);
    frmLayout->addWidget(fontPnl);
    // While FillItemData selects the row of the stored font, filling_ keeps this handler from
    // replacing the stored name with the list's spelling of it.
    connect(fonts_, &QListWidget::itemSelectionChanged, this, [this] {
        if (filling_ || !fonts_->currentItem()) return;
        items_[static_cast<std::size_t>(current_)].FontName = platform::FromUnicode(fonts_->currentItem()->text());
    });
    connect(size_, &QLineEdit::textChanged, this, [this] { sizeTyped(); });
    // A move by the user writes the size as text, and sizeTyped then stores it. When sizeTyped
    // itself moves the bar, filling_ is set and the text stays as typed.
    connect(sizeBar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (!filling_) size_->setText(QString::number(v));
    });

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(shell::forms::GlobalText(37, "Save"), this);
    save->setObjectName("csave");
    auto* exit = new QPushButton(shell::forms::GlobalText(41, "Exit"), this);
    exit->setObjectName("exitm");
    buttons->addWidget(save);
    buttons->addWidget(exit);
    connect(save, &QPushButton::clicked, this, [this] { csave(); });
    connect(exit, &QPushButton::clicked, this, [this] { exitm(); });
    outer->addWidget(frm);
    outer->addLayout(buttons);

    shell::forms::SetControlFonts(this);
    shell::forms::SetStatusLabels("Prntdata");
    // The font list must be filled before FillItemData searches it for the item's font.
    FillPrtFonts();
    items_ = shell::ReadPrinterItems(shell::PrinterFilePath());
    // Item 12 is no print style here: its Bold field carries the lines per page and its Italic
    // field the number of the logo box. csave writes them back the same way.
    lines_->setText(QString::number(items_[12].Bold));
    logo_->setText(QString::number(items_[12].Italic));
    // setChecked sends no clicked, so the first item has to be loaded by the explicit call that
    // follows.
    tit_[1]->setChecked(true);
    FillItemData(1);
}

// Lists at most the first 100 font families. An item whose font is not among them keeps its stored
// name until the user picks another.
void Prntdata::FillPrtFonts()
{
    fonts_->clear();
    const QStringList families = QFontDatabase::families();
    for (int i = 0; i < families.size() && i < 100; ++i) fonts_->addItem(families[i]);
}

// Shows one item in the font controls. The selection and the check boxes are set under filling_,
// but the size text is set after it is cleared; its handler then stores the size into the item
// just shown.
void Prntdata::FillItemData(int Tbind)
{
    if (Tbind < 1 || Tbind > 12) return;
    // Must change before the size text does: sizeTyped writes to items_[current_], so the new
    // item's size would otherwise land in the item shown before.
    current_ = Tbind;
    const shell::PrinterItemRecord& e = items_[static_cast<std::size_t>(Tbind)];
    filling_ = true;
    const std::string wanted = platform::Trim(e.FontName);
    for (int i = 0; i < fonts_->count(); ++i) {
        if (platform::EqualsNoCase(platform::Trim(platform::FromUnicode(fonts_->item(i)->text())), wanted)) {
            fonts_->setCurrentRow(i);
            break;
        }
    }
    chk_[1]->setChecked(e.Bold != 0);
    chk_[2]->setChecked(e.Italic != 0);
    chk_[3]->setChecked(e.Underline != 0);
    filling_ = false;
    size_->setText(platform::ToUnicode(platform::NumText(e.FontSize)));
}

// Stores the typed size unrounded and moves the bar to the nearest whole size. Typing 10.5 rounds
// half to even, so the bar goes to 10 while FontSize becomes 10.5; filling_ stops the bar from
// rewriting the text as 10. Outside 4 to 50 the bar stays, yet the value is still stored.
void Prntdata::sizeTyped()
{
    const double v = platform::Val(platform::FromUnicode(size_->text()));
    const double r = platform::RoundHalfEven(v);
    if (r >= 4 && r <= 50) {
        const bool keep = filling_;
        filling_ = true;
        sizeBar_->setValue(static_cast<int>(r));
        filling_ = keep;
    }
    items_[static_cast<std::size_t>(current_)].FontSize = static_cast<float>(v);
}

// Writes all items at once and, when that succeeds, has the program read its print styles again.
// On failure it tells the user and returns false, which makes csave leave the form open with the
// edits still in items_.
bool Prntdata::SavePrinterConfig()
{
    int16_t top = 12;
    shell::forms::SetProgressRange(0, top);
    shell::forms::SetProgressValue(12);
    const bool ok = shell::WritePrinterItems(shell::PrinterFilePath(), items_);
    shell::forms::SetProgressValue(0);
    if (!ok) {
        platform::ui::MsgBox(prompt(1422), platform::ui::OkOnly | platform::ui::Critical, platform::ToUnicode(state::Program.Title), this);
        return false;
    }
    shell::ReadPrinterStyles();
    return true;
}

// The page values are checked before items_ is touched, so a refused line count changes nothing
// and returns the focus to its box.
void Prntdata::csave()
{
    const double lines = platform::Val(platform::FromUnicode(lines_->text()));
    const double logo = platform::Val(platform::FromUnicode(logo_->text()));
    // A page of no lines would never end: the reports page by this count.
    if (lines < shell::MinLinesPerPage) {
        platform::ui::MsgBox(prompt(1421), platform::ui::OkOnly | platform::ui::Exclamation, platform::ToUnicode(state::Program.Title), this);
        lines_->setFocus();
        return;
    }
    // The cap also keeps the conversion to 16 bits in range: 120 would be stored as 99.
    items_[12].Bold = static_cast<int16_t>(std::min(99.0, lines));
    items_[12].Italic = static_cast<int16_t>(std::min(99.0, logo));
    if (!SavePrinterConfig()) return;
    shell::forms::UnloadChildForm(this);
}

// Writes nothing: changes live in items_ alone until csave saves them.
void Prntdata::exitm()
{
    shell::forms::UnloadChildForm(this);
}

// Runs the form modally; an empty caption keeps the title set by the constructor. The inner block
// destroys the form before the styles are read again, which happens after a save and after a plain
// exit alike.
void OpenPrinterSettings(QWidget* parent, const QString& caption)
{
    {
        Prntdata form(parent);
        if (!caption.isEmpty()) form.setWindowTitle(caption);
        form.exec();
    }
    shell::ReadPrinterStyles();
}

} // namespace plot::forms
