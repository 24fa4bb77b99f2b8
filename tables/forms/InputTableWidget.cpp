// The input table's controls on screen and the translation of Qt events into the grid's events.
#include "tables/forms/InputTableWidget.h"

#include "platform/Text.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tables::forms {

namespace {

QColor ToQColor(platform::Color c) { return QColor(platform::ColorRed(c), platform::ColorGreen(c), platform::ColorBlue(c)); }

class GridCanvas : public QWidget {
public:
    GridCanvas(QImage& image, std::function<void(double, double)> onPress, QWidget* parent)
        : QWidget(parent), image_(image), onPress_(std::move(onPress))
    {
        setFixedSize(image.size());
    }
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, image_);
    }
    void mousePressEvent(QMouseEvent* e) override { onPress_(e->position().x(), e->position().y()); }
private:
    QImage& image_;
    std::function<void(double, double)> onPress_;
};

QFont TableFont()
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSize(9);
    f.setBold(false);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

} // namespace

// ---- surface ----

double ImageSurface::textWidth(const std::string& text) { return QFontMetricsF(font_).horizontalAdvance(platform::ToUnicode(text)); }
double ImageSurface::textHeight(const std::string&) { return QFontMetricsF(font_).height(); }

void ImageSurface::clear(platform::Color back) { image_.fill(ToQColor(back)); }

void ImageSurface::fillRect(double x, double y, double w, double h, platform::Color color)
{
    QPainter p(&image_);
    p.fillRect(QRectF(x, y, w, h), ToQColor(color));
}

void ImageSurface::drawText(double x, double y, const std::string& text, platform::Color color)
{
    QPainter p(&image_);
    p.setFont(font_);
    p.setPen(ToQColor(color));
    // Each character at its own cell, so a fixed grid holds whatever the font's advances are.
    QFontMetricsF fm(font_);
    double cw = fm.horizontalAdvance(QLatin1Char('W'));
    QString u = platform::ToUnicode(text);
    for (int i = 0; i < u.size(); ++i) p.drawText(QPointF(x + i * cw, y + fm.ascent()), QString(u[i]));
}

void ImageSurface::drawLine(double x1, double y1, double x2, double y2, platform::Color color)
{
    QPainter p(&image_);
    p.setPen(ToQColor(color));
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// ---- key codes ----

int TableKeyCode(int k)
{
    switch (k) {
    case Qt::Key_Tab: case Qt::Key_Backtab: return keys::Tab;
    case Qt::Key_Return: case Qt::Key_Enter: return keys::Enter;
    case Qt::Key_Escape: return keys::Esc;
    case Qt::Key_Backspace: return keys::Back;
    case Qt::Key_PageUp: return keys::PgUp;
    case Qt::Key_PageDown: return keys::PgDn;
    case Qt::Key_End: return keys::End;
    case Qt::Key_Home: return keys::Home;
    case Qt::Key_Left: return keys::Left;
    case Qt::Key_Up: return keys::Up;
    case Qt::Key_Right: return keys::Right;
    case Qt::Key_Down: return keys::Down;
    case Qt::Key_Delete: return keys::Delete;
    case Qt::Key_Space: return 32;
    default: break;
    }
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
    return 0;
}

int TableShiftState(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? keys::ShiftMask : 0) | (m & Qt::ControlModifier ? keys::CtrlMask : 0) |
           (m & Qt::AltModifier ? keys::AltMask : 0);
}

// ---- editor ----

CellEditor::CellEditor(InputTableWidget* owner) : QLineEdit(owner->canvas()), owner_(owner)
{
    setFrame(false);
    setFont(owner->font());
    setContextMenuPolicy(Qt::NoContextMenu);
}

bool CellEditor::event(QEvent* e)
{
    // Tab and Shift+Tab belong to the grid, not to the focus chain.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QLineEdit::event(e);
}

void CellEditor::keyPressEvent(QKeyEvent* e) { owner_->editorKeyPress(e); }

void CellEditor::inputMethodEvent(QInputMethodEvent* e)
{
    const QString typed = e->commitString();
    if (typed.isEmpty() || e->replacementLength() != 0) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    e->accept();
    QPointer<CellEditor> self(this);
    for (const QChar c : typed) {
        if (!self || !isVisible()) return;
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(this, &key);
    }
}

void CellEditor::keyReleaseEvent(QKeyEvent* e)
{
    if (!e->isAutoRepeat()) owner_->keyUp(TableKeyCode(e->key()), TableShiftState(e->modifiers()));
}

void CellEditor::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // A message box of the grid itself takes the focus for a moment: that is no leaving of the cell.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) owner_->lostFocus();
}

// ---- widget ----

InputTableWidget::InputTableWidget(InputTableState& state, QWidget* parent, int columns, int lines)
    : QWidget(parent), state_(state), font_(TableFont()),
      image_(static_cast<int>(QFontMetricsF(font_).horizontalAdvance(QLatin1Char('W')) * columns),
             static_cast<int>(QFontMetricsF(font_).height() * lines), QImage::Format_RGB32),
      surface_(image_, font_), engine_(state, *this)
{
    setFont(font_);
    image_.fill(Qt::white);
    canvas_ = new GridCanvas(image_, [this](double x, double y) { canvasMouseDown(x, y); }, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(canvas_);
    editor_ = new CellEditor(this);
    editor_->hide();
    frame_ = new QFrame(canvas_);
    frame_->setFrameShape(QFrame::Box);
    frame_->setStyleSheet("QFrame { border: 1px solid rgb(0,0,128); background: transparent; }");
    frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame_->hide();
    hbar_ = new QScrollBar(Qt::Horizontal, canvas_);
    vbar_ = new QScrollBar(Qt::Vertical, canvas_);
    hbar_->hide();
    vbar_->hide();
    connect(hbar_, &QScrollBar::valueChanged, this, [this] {
        engine_.ScrollTableColumns();
        if (state_.SettingScroll == 0 && hooks_.afterCommit) hooks_.afterCommit();
    });
    connect(vbar_, &QScrollBar::valueChanged, this, [this] { engine_.ScrollTableRows(); });
    canvas_->hide();
}

InputTableWidget::~InputTableWidget() = default;

QLineEdit* InputTableWidget::editor() { return editor_; }

void InputTableWidget::hideGrid()
{
    gridVisible_ = false;
    canvas_->hide();
}

bool InputTableWidget::isFormVisible() const { return window()->isVisible(); }

void InputTableWidget::showGrid()
{
    gridVisible_ = true;
    canvas_->show();
}

void InputTableWidget::placeEditor(double x, double y, double width, double height, platform::Color back)
{
    editor_->setGeometry(QRectF(x, y, width, height).toRect());
    editor_->setStyleSheet(QString("QLineEdit { background: %1; color: black; border: none; padding: 0; }")
                               .arg(ToQColor(back).name()));
}

void InputTableWidget::showEditor(bool visible)
{
    editor_->setVisible(visible);
    if (visible) editor_->raise();
}

bool InputTableWidget::editorVisible() const { return !editor_->isHidden(); }
std::string InputTableWidget::editorText() const { return platform::FromUnicode(editor_->text()); }

void InputTableWidget::setEditorText(const std::string& text)
{
    QSignalBlocker block(editor_);
    editor_->setText(platform::ToUnicode(text));
}

void InputTableWidget::focusEditor() { editor_->setFocus(Qt::OtherFocusReason); }
void InputTableWidget::selectEditorText(int start, int length) { editor_->setSelection(start, length); }
void InputTableWidget::setEditorCaret(int position) { editor_->setCursorPosition(position); }
int InputTableWidget::editorSelectionLength() const { return static_cast<int>(editor_->selectedText().size()); }
void InputTableWidget::deleteEditorSelection() { editor_->del(); }

void InputTableWidget::placeFrame(double x, double y, double width, double height)
{
    frame_->setGeometry(QRectF(x, y, width, height).toRect());
    frame_->show();
    frame_->raise();
    editor_->raise();
}

void InputTableWidget::hideFrame() { frame_->hide(); }

void InputTableWidget::hideScrollBars()
{
    hbar_->hide();
    vbar_->hide();
}

void InputTableWidget::setUpScrollBar(ScrollBarKind kind, double x, double y, double length, int minimum, int maximum)
{
    QScrollBar* bar = kind == ScrollBarKind::Horizontal ? hbar_ : vbar_;
    QSignalBlocker block(bar);
    int thick = bar->sizeHint().width() > 0 && kind == ScrollBarKind::Vertical ? bar->sizeHint().width()
                                                                               : bar->sizeHint().height();
    if (kind == ScrollBarKind::Horizontal) bar->setGeometry(QRectF(x, y, length, thick).toRect());
    else bar->setGeometry(QRectF(x, y, thick, length).toRect());
    bar->setRange(minimum, maximum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(minimum);
    bar->show();
}

void InputTableWidget::setScrollValue(ScrollBarKind kind, int value)
{
    (kind == ScrollBarKind::Horizontal ? hbar_ : vbar_)->setValue(value);
}

int InputTableWidget::scrollValue(ScrollBarKind kind) const
{
    return (kind == ScrollBarKind::Horizontal ? hbar_ : vbar_)->value();
}

bool InputTableWidget::scrollBarVisible(ScrollBarKind kind) const
{
    return !(kind == ScrollBarKind::Horizontal ? hbar_ : vbar_)->isHidden();
}

double InputTableWidget::scrollBarLeft(ScrollBarKind kind) const
{
    return (kind == ScrollBarKind::Horizontal ? hbar_ : vbar_)->geometry().left();
}

double InputTableWidget::scrollBarBottom(ScrollBarKind kind) const
{
    return (kind == ScrollBarKind::Horizontal ? hbar_ : vbar_)->geometry().bottom() + 1;
}

void InputTableWidget::message(const std::string& text)
{
    inMessage_ = true;
    platform::ui::MsgBox(platform::ToUnicode(text), platform::ui::OkOnly, QString(), this);
    inMessage_ = false;
}

bool InputTableWidget::confirm(const std::string& text)
{
    inMessage_ = true;
    const int answer = platform::ui::MsgBox(platform::ToUnicode(text), platform::ui::YesNo | platform::ui::Question | platform::ui::DefaultButton2, QString(), this);
    inMessage_ = false;
    return answer == platform::ui::AnsYes;
}

void InputTableWidget::refresh() { canvas_->update(); }

// ---- events ----

void InputTableWidget::keyDown(int key, int shift)
{
    int k = key;
    if (engine_.CheckEditorKey(k, shift)) {
        if (hooks_.afterCommit && k != 0) hooks_.afterCommit();
        int sh = shift;
        engine_.MoveInTable(k, sh);
        if (hooks_.afterMove && k != 0) hooks_.afterMove(key, shift);
    }
}

void InputTableWidget::keyPress(int ch)
{
    if (hooks_.typedCharacter) ch = hooks_.typedCharacter(ch);
    std::string before = editorText();
    ch = engine_.FilterTableKeyPress(ch);
    if (ch == keys::Back) {
        editor_->backspace();
    } else if (ch >= 32) {
        editor_->insert(platform::ToUnicode(std::string(1, static_cast<char>(ch))));
    }
    editorChanged(before);
}

void InputTableWidget::keyUp(int key, int shift) { engine_.HandleEditorKeyUp(key, shift); }

void InputTableWidget::editorKeyPress(QKeyEvent* e)
{
    int key = TableKeyCode(e->key());
    int shift = TableShiftState(e->modifiers());
    if (key == keys::Esc) {
        if (hooks_.escape) hooks_.escape();
        return;
    }
    // A table that only shows its values takes no Delete, as it takes no typed character.
    if (key == keys::Delete && hooks_.showOnly) return;
    // Clipboard keys have no place in the grid: values come in through the filter only.
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Undo)) return;

    if (key != 0 && key != keys::Back && key != 32) {
        std::string before = editorText();
        keyDown(key, shift);
        // Keys the editor itself moves or edits with: the caret keys and Delete.
        bool own = (key == keys::Left || key == keys::Right || key == keys::Home || key == keys::End) &&
                   (shift & keys::CtrlMask) == 0 && (shift & keys::AltMask) == 0;
        if (own || (key == keys::Delete && shift == 0)) {
            editor_->QLineEdit::keyPressEvent(e);
            if (key == keys::Delete) editorChanged(before);
        }
    }
    // The typed character that the key gives.
    int ch = 0;
    if (key == keys::Enter) ch = (shift & keys::CtrlMask) ? 10 : keys::Enter;
    else if (key == keys::Back) ch = keys::Back;
    else if ((shift & keys::CtrlMask) && key >= 'A' && key <= 'Z') ch = key - 'A' + 1;
    else if (!(shift & (keys::CtrlMask | keys::AltMask)) && !e->text().isEmpty() && e->text()[0].isPrint()) {
        std::string bytes = platform::FromUnicode(e->text().left(1));
        ch = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    }
    if (ch != 0) keyPress(ch);
}

// The editor's text goes into the current cell as it changes, when the cell can take it: a text, or a number
// within its limits; a value outside them waits for the commit, which refuses it with the limit message.
void InputTableWidget::editorChanged(const std::string& before)
{
    std::string text = editorText();
    if (text == before || !editorVisible() || state_.CurCellFlag != 1) return;
    CellValue value;
    if (engine_.EditorValueFits(text, value)) state_.cell(state_.CurRow, state_.CurCol) = value;
}

void InputTableWidget::canvasMouseDown(double x, double y)
{
    if (!gridVisible_) return;
    if (!engine_.StoreCellText()) return;
    if (hooks_.afterCommit) hooks_.afterCommit();
    engine_.SelectCellAtPoint(x, y);
}

void InputTableWidget::lostFocus()
{
    // An editor the table itself hid (a table filled again after Save, a cell set by a picker) is leaving no
    // cell: its text belongs to the cell it was on, not to the one the table has moved to.
    if (!gridVisible_ || inMessage_ || editor_->isHidden()) return;
    int key = keys::Enter;
    engine_.CheckEditorKey(key, 0);
}

} // namespace tables::forms
