// The pen editor (Pens), the pen picker (PenClrW) and their palette picture.
#include "plot/forms/PlotForms.h"

#include "FORMSDLL/FORMSClS.h"
#include "drawing/Primitives.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "drawing/Pens.h"
#include "state/Program.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "shell/Prompts.h"
#include "shell/forms/DialogWrappers.h"
#include "shell/forms/FormServices.h"
#include "platform/ui/Dialogs.h"
#include "structure/forms/SettingsWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using drawing::PenColors;
using drawing::PenWidths;
using shell::LoadFormPrompts;

namespace plot::forms {

namespace {
// Size of a palette cell in pixels; painting and the conversion of a cell to its pen both start
// from it.
constexpr int CellW = 13, CellH = 11;
// setPreview's "keep the line's colour": no pen colour has all bits set.
constexpr platform::Color KeepColour = -1;

// Save compares typed widths with the minimum; both limits are passed on to the refusal message.
constexpr double MinimumPenWidth = 0.01, MaximumPenWidth = 99;   // mm
constexpr int PensCaptionLine = 230;     // GRPUTIL
constexpr int PickerCaptionLine = 1442;  // GNRL

// A prompt line as a window caption: no access-key marks, no blanks at the ends.
QString PromptCaption(const char* block, int line)
{
    // A single line is loaded and sits at element 1, so a missing line leaves the array too short
    // and gives an empty caption.
    const state::PromptArray p = LoadFormPrompts(block, line, 1);
    return platform::ToUnicode(p.size() > 1 ? p[1] : std::string()).remove(QLatin1Char('&')).trimmed();
}

QColor ToQColor(platform::Color c) { return QColor(platform::ColorRed(c), platform::ColorGreen(c), platform::ColorBlue(c)); }

// The preview line: a horizontal line in the pen's colour and the screen thickness of its width.
class PreviewLine : public QWidget {
public:
    using QWidget::QWidget;
    QColor colour = Qt::black;
    float thickness = 1;
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The thickness never falls below 1, so a very thin pen still shows a line: 0.4 is drawn
        // as 1.
        p.setPen(QPen(colour, std::max(1.0f, thickness)));
        p.drawLine(0, height() / 2, width(), height() / 2);
    }
};
} // namespace

PalettePicture::PalettePicture(QWidget* parent) : QWidget(parent)
{
    setObjectName("Frm1");
    // 24 columns of 13 pixels and 11 rows of 11 pixels plus one make 312 by 122.
    setFixedSize(24 * CellW, 11 * CellH + 1);
}

// Only moves the frame and asks for a repaint. It does not call penClicked, so marking a pen from
// penSelected cannot start another selection.
void PalettePicture::markPen(int16_t pen)
{
    marked_ = pen;
    update();
}

void PalettePicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    for (int row = 1; row <= 11; ++row) {
        for (int col = 1; col <= 24; ++col) {
            // The first row has 15 cells and the other ten have 24 each: 15 + 240 = 255, one per
            // pen. The rest of the first row keeps the button colour.
            if (row == 1 && col > 15) continue;
            // The point is taken one pixel inside the cell, so it does not fall on the border with
            // a neighbour. Row 1, column 2 asks for the pen at 14, 1.
            const int16_t pen = drawing::ColourIndexFromCell(CellW * (col - 1) + 1.0f, CellH * (row - 1) + 1.0f);
            p.fillRect(CellW * (col - 1), CellH * (row - 1), CellW, CellH, ToQColor(PenColors[static_cast<std::size_t>(pen)]));
        }
    }
    int16_t pen = marked_;
    float x = 0, y = 0;
    drawing::CellFromColourIndex(pen, x, y);
    // A black frame with a white one inside it stands out on dark and light cells alike. The
    // rectangles are one pixel smaller than the area they cover, because the outline adds a pixel.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(x, y, CellW - 1, CellH - 1));
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(QRectF(x + 1, y + 1, CellW - 3, CellH - 3));
}

void PalettePicture::mousePressEvent(QMouseEvent* e)
{
    // The position is passed on unchecked; selectPen drops a result outside 1..255.
    if (penClicked) penClicked(drawing::ColourIndexFromCell(static_cast<float>(e->position().x()), static_cast<float>(e->position().y())));
}

std::string FormatPenRow(int pen, float width)
{
    std::string n = std::to_string(pen);
    // The length is tested before subtracting, because size() is unsigned and 3 minus a larger
    // length would wrap to a huge count. Pen 7 gets two blanks in front, pen 42 one.
    n = std::string(n.size() < 3 ? 3 - n.size() : 0, ' ') + n;
    std::string w = platform::NumText(width);
    w = w.size() > 5 ? w.substr(w.size() - 5) : std::string(5 - w.size(), ' ') + w;
    // With a pen of up to three digits the row is 1 + 3 + 2 + 5 + 2 = 13 characters long, which
    // keeps the columns aligned in a monospaced font.
    return " " + n + "  " + w + "  ";
}

// Builds the controls both forms share and turns their signals into two calls, penSelected and
// widthTyped, which the derived form answers. The list stays empty until FillPenList runs.
PenFormBase::PenFormBase(const char* name, QWidget* parent) : QDialog(parent)
{
    setObjectName(name);
    setProperty("tag", name);
    setWindowTitle(platform::ToUnicode(state::Program.Title));
    prompts_ = LoadFormPrompts("GRPUTIL", 336, 10);
    auto* outer = new QHBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName("List1");
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    // If the named font is not installed, the hint asks for another monospaced one.
    mono.setStyleHint(QFont::Monospace);
    list_->setFont(mono);
    list_->setFixedWidth(QFontMetrics(mono).horizontalAdvance("1234567890") * 2);
    outer->addWidget(list_);
    auto* right = new QVBoxLayout;
    palette_ = new PalettePicture(this);
    right->addWidget(palette_);
    auto* grid = new QGridLayout;
    auto* penLabel = new QLabel(prompt(337), this);
    penLabel->setObjectName("LblPenNoc0");
    penNo_ = new QLabel(this);
    penNo_->setObjectName("LblPenNo");
    auto* colourLabel = new QLabel(prompt(338), this);
    colourLabel->setObjectName("Lblpenclr0");
    swatch_ = new QLabel(this);
    swatch_->setObjectName("PIC_DRAW");
    swatch_->setFixedSize(40, 18);
    swatch_->setAutoFillBackground(true);
    auto* widthLabel = new QLabel(prompt(339), this);
    widthLabel->setObjectName("LblPw0");
    width_ = new structure::forms::NumberBox("TxtPenpw", structure::forms::DigitsPoint, 6, this);
    width_->setMaximumWidth(70);
    previewLabel_ = new QLabel(prompt(340), this);
    previewLabel_->setObjectName("LblScrnPen");
    preview_ = new PreviewLine(this);
    preview_->setObjectName("Line1");
    preview_->setFixedHeight(16);
    grid->addWidget(penLabel, 0, 0);
    grid->addWidget(penNo_, 0, 1);
    grid->addWidget(colourLabel, 1, 0);
    grid->addWidget(swatch_, 1, 1);
    grid->addWidget(widthLabel, 2, 0);
    grid->addWidget(width_, 2, 1);
    grid->addWidget(previewLabel_, 3, 0);
    grid->addWidget(preview_, 3, 1);
    right->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(shell::forms::GlobalText(35, "OK"), this);
    // The derived constructors find both buttons by object name to connect them, so these names
    // must not change on one side alone.
    ok->setObjectName("Save");
    auto* cancel = new QPushButton(shell::forms::GlobalText(36, "Cancel"), this);
    cancel->setObjectName("cmdExit");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    right->addLayout(buttons);
    right->addStretch();
    outer->addLayout(right);

    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Rows also change while the list is cleared and filled, and an empty list reports row -1;
        // neither is a choice by the user. Row 0 is pen 1.
        if (filling_ || row < 0) return;
        pen_ = static_cast<int16_t>(row + 1);
        penSelected();
    });
    palette_->penClicked = [this](int16_t pen) {
        // Goes through the list, so a click in the palette and a click on a row end in the same
        // code. Before the list is filled there is no row to select.
        if (list_->count() > 0) selectPen(pen);
    };
    connect(width_, &QLineEdit::textChanged, this, [this](const QString& t) {
        // This signal also comes when the program sets the text itself. filling_ tells the two
        // apart, so showing a pen's width does not count as typing one.
        if (filling_ || list_->count() == 0 || list_->currentRow() < 0) return;
        widthTyped(static_cast<float>(platform::Val(platform::FromUnicode(t.trimmed()))));
    });
    move(platform::TwipsToPixelsX(1000), platform::TwipsToPixelsY(1500));
    shell::forms::SetControlFonts(this);
    // Set again because SetControlFonts has just been given the whole form, and the rows need
    // equal character widths.
    list_->setFont(mono);
}

// Defined here because the header only declares NumberBox; the conversion to QLineEdit needs the
// full type.
QLineEdit* PenFormBase::widthBox() const { return width_; }

QString PenFormBase::prompt(int line) const
{
    const int k = line - 335;
    return k >= 1 && k < static_cast<int>(prompts_.size()) ? platform::ToUnicode(prompts_[static_cast<std::size_t>(k)]) : QString();
}

void PenFormBase::FillPenList(const std::array<float, 256>& widths)
{
    // Clearing the list can change the current row; the flag keeps that from reaching penSelected
    // in the middle of the fill.
    filling_ = true;
    list_->clear();
    for (int n = 1; n <= 255; ++n) list_->addItem(platform::ToUnicode(FormatPenRow(n, widths[static_cast<std::size_t>(n)])));
    filling_ = false;
}

void PenFormBase::selectPen(int16_t pen)
{
    if (pen < 1 || pen > 255) return;
    // Setting the row that is already current sends no signal, so penSelected is called directly.
    // Otherwise the list's signal sets pen_ and calls it, which works only while filling_ is
    // false.
    if (list_->currentRow() == pen - 1) {
        pen_ = pen;
        penSelected();
    } else {
        list_->setCurrentRow(pen - 1);
    }
}

void PenFormBase::setPreview(platform::Color colour, float width, bool visible)
{
    // The constructor stores a PreviewLine in preview_; the header knows it only as a QWidget,
    // hence the cast.
    auto* line = static_cast<PreviewLine*>(preview_);
    if (colour != KeepColour) line->colour = ToQColor(colour);
    float w = 0;
    // A width of zero or less is previewed as 0.1, so the line remains visible while a number is
    // still being typed.
    drawing::PenWidthToDrawWidth(width > 0 ? width : 0.1f, w);
    line->thickness = w;
    line->setVisible(visible);
    previewLabel_->setVisible(visible);
    line->update();
}

// The pen editor.

Pens::Pens(QWidget* parent) : PenFormBase("Pens", parent)
{
    // The sheet editor's menu item that opens it ("Plotter &pens").
    setWindowTitle(PromptCaption("GRPUTIL", PensCaptionLine));
    connect(findChild<QPushButton*>("Save"), &QPushButton::clicked, this, [this] { Save(); });
    connect(findChild<QPushButton*>("cmdExit"), &QPushButton::clicked, this, [this] { cmdExit(); });
    // Typing right after entering the box then replaces the old width instead of adding digits to
    // it.
    width_->setSelectAllOnFocus(true);
}

void Pens::START()
{
    // The table is read before the list is filled from it. START only prepares the form; OpenPens
    // runs it.
    drawing::LoadPenTable();
    FillPenList(PenWidths);
    list_->setCurrentRow(0);
    pen_ = 1;
    // Called outright because the row change above may have sent no signal, and pen 1 must be
    // shown in either case.
    penSelected();
}

void Pens::penSelected()
{
    const std::size_t n = static_cast<std::size_t>(pen_);
    penNo_->setText(QString::number(pen_));
    QPalette pal = swatch_->palette();
    pal.setColor(QPalette::Window, ToQColor(PenColors[n]));
    swatch_->setPalette(pal);
    // Without the flag, setText would reach widthTyped and mark the pen as typed although it was
    // only looked at.
    filling_ = true;
    width_->setText(platform::ToUnicode(platform::CStr(PenWidths[n])));
    filling_ = false;
    setPreview(PenColors[n], PenWidths[n], true);
    palette_->markPen(pen_);
}

void Pens::widthTyped(float w)
{
    const std::size_t n = static_cast<std::size_t>(pen_);
    // The edit goes straight into the shared width table, which is also what penSelected and Save
    // read. It stays there until done loads the table again.
    PenWidths[n] = w;
    typed_[n] = true;
    filling_ = true;
    list_->item(pen_ - 1)->setText(platform::ToUnicode(FormatPenRow(pen_, w)));
    filling_ = false;
    setPreview(PenColors[n], w, true);
}

void Pens::Save()
{
    // A width typed here must draw something: the first pen typed to 0 (or no number) is pointed out.
    for (int n = 1; n <= drawing::PenCount; ++n) {
        // Only pens typed in this session are tested, so an untouched pen with a small stored
        // width does not block saving. The negated comparison also catches a value that is not a
        // number.
        if (typed_[static_cast<std::size_t>(n)] && !(PenWidths[static_cast<std::size_t>(n)] >= MinimumPenWidth)) {
            // The pen is made current first, so the width box named in the refusal shows the
            // offending value.
            selectPen(static_cast<int16_t>(n));
            structure::forms::RefuseBox(width_, false, MinimumPenWidth, MaximumPenWidth, this);
            return;
        }
    }
    int fileNo = 0, len = 0;
    try {
        drawing::OpenPenFile(fileNo, state::Program.GeneralDirName, len);
        for (int n = 1; n <= drawing::PenCount; ++n) {
            // Each record is read, changed and written back, so its fields other than width and
            // flag keep their values.
            drawing::PenRecord p = drawing::DecodePenRecord(platform::GetRecord(fileNo, n));
            p.width = PenWidths[static_cast<std::size_t>(n)];
            p.flag = '1';
            platform::PutRecord(fileNo, n, drawing::EncodePenRecord(p));
        }
    } catch (const std::exception&) {
        platform::Close(fileNo);
        const state::PromptArray text = LoadFormPrompts("GNRL", 1422, 1);
        platform::ui::MsgBox(platform::ToUnicode(text.size() > 1 ? text[1] : std::string()), platform::ui::OkOnly | platform::ui::Critical,
                   platform::ToUnicode(state::Program.Title), this);
        // The form stays open with the edits still in PenWidths, so saving can be tried again.
        return;
    }
    // Closed before accept, because accept leads to done, which reads the pen table again.
    platform::Close(fileNo);
    accept();
}

// reject also ends in done, and the reload there replaces the edited widths.
void Pens::cmdExit() { reject(); }

void Pens::done(int r)
{
    // Width edits that were not saved are dropped.
    try {
        drawing::LoadPenTable();
    } catch (const std::exception&) {
        // The file keeps what was saved; the widths drawn with stay as edited until the table is read again.
    }
    QDialog::done(r);
}

// The pen picker.

PenClrW::PenClrW(QWidget* parent) : PenFormBase("PenClrW", parent)
{
    setWindowTitle(PromptCaption("GNRL", PickerCaptionLine));
    connect(findChild<QPushButton*>("Save"), &QPushButton::clicked, this, [this] { Save(); });
    connect(findChild<QPushButton*>("cmdExit"), &QPushButton::clicked, this, [this] { cmdExit(); });
}

// Shows the picker modally. On OK, mode 1 or 3 hands back the width and mode 2 or 3 the pen; the
// other argument is not given a picked value.
bool PenClrW::START(int16_t& Whitem1, float& Lwidth1, int32_t& clr1)
{
    // Mode and width are stored before selectPen below, since penSelected uses both.
    mode_ = Whitem1;
    pickedWidth_ = Lwidth1;
    // Brings the pen into the list's range before it is used as a row: 0 becomes 1, 300 becomes
    // 250.
    if (clr1 < 1) clr1 = 1;
    if (clr1 > 255) clr1 = 250;
    FillPenList(PenWidths);
    filling_ = true;
    width_->setText(platform::ToUnicode(platform::CStr(Lwidth1)));
    filling_ = false;
    width_->setEnabled(mode_ != 2);
    selectPen(static_cast<int16_t>(clr1));
    // In mode 2 penSelected leaves the preview alone, so this call is what hides it. In the other
    // modes the colour just set by penSelected is kept.
    setPreview(KeepColour, pickedWidth_, mode_ != 2);
    // Reset before the dialog runs, so closing it by any way other than Save counts as a cancel.
    accepted_ = false;
    exec();
    if (!accepted_) return false;
    int32_t pen = pen_;
    drawing::ChkColorIndex(pen);
    if (mode_ == 1 || mode_ == 3) Lwidth1 = pickedWidth_;
    if (mode_ == 2 || mode_ == 3) clr1 = pen;
    return true;
}

void PenClrW::penSelected()
{
    const std::size_t n = static_cast<std::size_t>(pen_);
    penNo_->setText(QString::number(pen_));
    QPalette pal = swatch_->palette();
    pal.setColor(QPalette::Window, ToQColor(PenColors[n]));
    swatch_->setPalette(pal);
    // The preview combines the chosen pen's colour with the width being picked, not with the pen's
    // own width. Changing the pen therefore leaves the width box as it is.
    if (mode_ != 2) setPreview(PenColors[n], pickedWidth_, true);
    palette_->markPen(pen_);
}

void PenClrW::widthTyped(float w)
{
    // The width is kept in the form only; unlike the editor, the picker does not touch the
    // program's pen widths.
    pickedWidth_ = w;
    if (mode_ != 2) setPreview(KeepColour, w, true);
}

void PenClrW::Save()
{
    accepted_ = true;
    accept();
}

void PenClrW::cmdExit()
{
    accepted_ = false;
    reject();
}

bool PickPenColor(int16_t mode, float& width, int32_t& pen, QWidget* parent)
{
    // Shared by all callers. While a picker is open its event loop still runs, and a second call
    // made from there is turned away.
    static bool open = false;
    if (open) return false;
    open = true;
    // The destructor clears the flag on every way out, an exception included; otherwise no picker
    // could open again.
    struct Reset {
        ~Reset() { open = false; }
    } reset;
    PenClrW picker(parent ? parent : static_cast<QWidget*>(shell::forms::MainWindow()));
    return picker.START(mode, width, pen);
}

std::optional<QColor> ChooseColourAmongPens(std::optional<QColor> start, QWidget* parent)
{
    int32_t pen = 1;
    if (start) {
        // Element 0 is not a pen, so the search starts at 1. If several pens share the colour, the
        // lowest number is taken.
        for (std::size_t n = 1; n < PenColors.size(); ++n) {
            // QColor also compares the colour model, so the start colour is converted to RGB
            // first; an equal colour held as HSV would not match.
            if (ToQColor(PenColors[n]) == start->toRgb()) {
                pen = static_cast<int32_t>(n);
                break;
            }
        }
    }
    // Mode 2 picks only a pen, so this width merely fills the argument.
    float width = 0;
    if (!PickPenColor(2, width, pen, parent)) return std::nullopt;
    return ToQColor(PenColors[static_cast<std::size_t>(pen)]);
}

void PickLineType(int16_t& lineType)
{
    // Line type 3 is style 2 in the picker. A style of -1 afterwards means no choice, and any
    // other value is shifted back by one.
    int16_t style = static_cast<int16_t>(lineType - 1);
    std::string folder = state::Program.Path, language = state::Settings.LanguageName;
    state::PromptArray prompts = state::Prompts.Global;
    prompts.resize(121);
    shell::forms::FormsObject().CLS_GRP_UT01(style, prompts, folder, language);
    if (style != -1) lineType = static_cast<int16_t>(style + 1);
}

void OpenPens(QWidget* parent)
{
    Pens form(parent);
    // Fills the list and shows pen 1 before exec; unlike the picker's START, this one does not
    // open the window itself.
    form.START();
    form.exec();
}

} // namespace plot::forms
