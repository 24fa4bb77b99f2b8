/*
 * Shared parts of the settings forms: number boxes that filter their keys, a grade choice group,
 * strict reading of a box, and the sizing of forms whose pages scroll. A value travels from a
 * record through NumberText into a box, and back through ReadBox, which accepts or refuses the
 * whole text; RefuseBox then leads the user to the box at fault. The key filter acts while typing
 * only, so the check at reading time is what guarantees a value. For sizing, ScrollingBody wraps
 * the pages and watches them for layout requests, and FitToScreen turns a request into a new form
 * size within the work area.
 */
#include "structure/forms/SettingsWidgets.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/Host.h"
#include "shell/Prompts.h"
#include "shell/forms/FormServices.h"

#include <QDialog>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace structure::forms {

NumberBox::NumberBox(const QString& objectName, const QString& allowed, int maxLength, QWidget* parent)
    : QLineEdit(parent), allowed_(allowed), typingLimit_(maxLength)
{
    setObjectName(objectName);
}

void NumberBox::setNumber(double v, bool integer) { setText(NumberText(v, integer)); }

void NumberBox::keyPressEvent(QKeyEvent* e)
{
    // Enter is consumed here and turned into a signal, so it reaches neither the line edit nor the
    // dialog around it.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit enterPressed();
        e->accept();   // never the dialog's default button
        return;
    }
    if (e->key() == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString typed = e->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    if (printable && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QString trimmed = QString(typed).remove(QRegularExpression(QStringLiteral("^ +")));
        // The typed text has to occur in the filter as it stands, which for a single character
        // means being one of the allowed ones. An empty filter lets everything through.
        if (!allowed_.isEmpty() && !trimmed.isEmpty() && !allowed_.contains(trimmed)) {
            e->ignore();
            return;
        }
        // Selected text is about to be replaced and so does not count. With a limit of 3 and "120"
        // in the box a further digit is refused, but with "20" selected the length counts as 1 and
        // the digit goes in.
        if (typingLimit_ > 0 && text().length() - selectedText().length() >= typingLimit_) {
            e->ignore();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void NumberBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    emit doubleClicked();
}

void NumberBox::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // The selection waits for the next turn of the event loop, because the mouse press that gave
    // the focus would otherwise place the cursor afterwards and drop it.
    if (selectAllOnFocus_) QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

QString NumberText(double v, bool integer)
{
    if (integer) return QString::fromStdString(platform::IntText(static_cast<long long>(std::llround(v))));
    // Narrowing to float first keeps the digits a float gains in a double out of the box: a stored
    // 0.1f is 0.10000000149 as a double but shows as 0.1.
    return QString::fromStdString(platform::CStr(static_cast<float>(v)));
}

void PickDiameterInto(NumberBox* box)
{
    float picked = 0;
    // The box keeps its text when the picker returns false.
    if (shell::ThePickers().pickBarDiameter(static_cast<float>(platform::Val(platform::FromUnicode(box->text()))), picked))
        box->setNumber(picked, false);
}

void AttachDiameterPicker(NumberBox* box, bool alsoOnEnter)
{
    QObject::connect(box, &NumberBox::doubleClicked, box, [box] { PickDiameterInto(box); });
    if (alsoOnEnter) QObject::connect(box, &NumberBox::enterPressed, box, [box] { PickDiameterInto(box); });
}

GradeGroup::GradeGroup(const QString& optionPrefix, const QString& freeBoxName, QWidget* parent) : QGroupBox(parent)
{
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(this);
    layout->addWidget(heading_);
    for (int i = 1; i <= 4; ++i) {
        auto* option = new QRadioButton(this);
        option->setObjectName(optionPrefix + "_" + QString::number(i));
        options_[static_cast<std::size_t>(i - 1)] = option;
        // The clicked signal comes from the user and not from setChecked, so showValue can tick an
        // option without running selectOption, which would empty the free box.
        connect(option, &QRadioButton::clicked, this, [this, i] { selectOption(i); });
        if (i < 4) layout->addWidget(option);
    }
    auto* freeRow = new QHBoxLayout;
    free_ = new NumberBox(freeBoxName, SignedDigits, 0, this);
    free_->setSelectAllOnFocus(true);
    free_->setMinimumWidth(60);
    freeRow->addWidget(options_[3]);
    freeRow->addWidget(free_);
    layout->addLayout(freeRow);
    free_->setEnabled(false);
}

void GradeGroup::setChoices(const std::array<int16_t, 3>& values, const std::array<QString, 4>& captions)
{
    // The selection is left as it is, so value() returns the new number of an option already
    // selected. Call showValue afterwards to match the selection to a stored grade.
    values_ = values;
    for (std::size_t i = 0; i < 4; ++i) options_[i]->setText(captions[i]);
}

void GradeGroup::setHeading(const QString& text) { heading_->setText(text); }

void GradeGroup::selectOption(int option)
{
    if (option < 1 || option > 4) return;
    selected_ = option;
    options_[static_cast<std::size_t>(option - 1)]->setChecked(true);
    // Emptying the free box means that option 4 starts without a value, and value() returns false
    // until a number is typed.
    free_->clear();
    free_->setEnabled(option == 4);
    if (option == 4 && free_->isVisible()) free_->setFocus();
}

void GradeGroup::showValue(int v)
{
    // Option 4 stands unless a standard value matches. The loop runs to its end, so with the
    // values 250, 250, 400 a grade of 250 selects option 2, the last match.
    int option = 4;
    for (std::size_t i = 0; i < 3; ++i)
        if (values_[i] == v) option = static_cast<int>(i) + 1;
    selected_ = option;
    options_[static_cast<std::size_t>(option - 1)]->setChecked(true);
    free_->setEnabled(option == 4);
    if (option == 4)
        free_->setNumber(v, true);
    else
        free_->clear();
}

bool GradeGroup::value(int16_t& out) const
{
    if (selected_ >= 1 && selected_ <= 3) {
        out = values_[static_cast<std::size_t>(selected_ - 1)];
        return true;
    }
    double v = 0;
    // With nothing selected yet (0) there is no value either. The upper limit of 32767 keeps the
    // cast to int16_t below from overflowing.
    if (selected_ != 4 || !ReadBox(free_, true, 1, 32767, v)) return false;
    out = static_cast<int16_t>(v);
    return true;
}

bool ReadBox(const NumberBox* box, bool integer, double min, double max, double& out)
{
    const std::string text = platform::Trim(platform::FromUnicode(box->text()));
    if (text.empty() || !platform::IsNumeric(text)) return false;
    const double v = platform::Val(text);
    // The finite test is needed beside the limits, since a NaN compares false with both and would
    // pass them. The output is written only after the checks have passed, so a refusal leaves the
    // caller's variable alone.
    if (!std::isfinite(v) || v < min || v > max) return false;
    // A whole value written with decimals is accepted: 12.0 passes, 12.5 does not.
    if (integer && v != std::floor(v)) return false;
    out = v;
    return true;
}

void RefuseBox(NumberBox* box, bool integer, double min, double max, QWidget* parent)
{
    // Bring every page that holds the box to the front.
    for (QWidget* w = box; w && w != parent; w = w->parentWidget()) {
        // A tab widget keeps its pages in a stacked widget of its own. Climbing the parents up to
        // the form opens nested tabs too, and the tab widget is told as well so that its tab bar
        // agrees with the page.
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) {
            stack->setCurrentWidget(w);
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(w);
        }
    }
    const QString range = QStringLiteral("%1 - %2").arg(NumberText(min, integer), NumberText(max, integer));
    constexpr int WholeNumberLine = 1486, NumberLine = 1487; // GNRL
    platform::ui::MsgBox(platform::ToUnicode(platform::Trim(shell::PromptLine("GNRL", integer ? WholeNumberLine : NumberLine))).arg(range),
               platform::ui::OkOnly | platform::ui::Exclamation, QString(), parent);
    // The focus is set after the message is closed, since the message box takes it while it is
    // open.
    box->setFocus();
    box->selectAll();
}

SettingsButtons AddSettingsButtons(QDialog* form, QBoxLayout* row, const QString& saveName,
                                   std::function<void()> onDefault, std::function<bool()> onSave)
{
    SettingsButtons b;
    b.defaults = new QPushButton(form);
    b.defaults->setObjectName(QStringLiteral("DefCmd"));
    b.save = new QPushButton(form);
    b.save->setObjectName(saveName);
    b.exit = new QPushButton(form);
    b.exit->setObjectName(QStringLiteral("exitm"));
    for (QPushButton* button : {b.defaults, b.save, b.exit}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    QObject::connect(b.defaults, &QPushButton::clicked, form, std::move(onDefault));
    QObject::connect(b.save, &QPushButton::clicked, form, [form, onSave = std::move(onSave)] {
        // A false result leaves the form open with its boxes as typed, so the user can correct
        // them.
        if (onSave()) form->accept();
    });
    QObject::connect(b.exit, &QPushButton::clicked, form, &QDialog::reject);
    return b;
}

namespace {
// A scroll area that asks for the whole of its pages, so the form opens as large as they need when the screen
// allows, yet can be made smaller than them.
class PagesArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        if (!widget()) return QScrollArea::sizeHint();
        // Room for a vertical scroll bar is included in the width. Without it, a vertical bar
        // would cover part of the page and force a horizontal bar as well.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        return widget()->sizeHint() + QSize(bar + 2 * frameWidth(), 2 * frameWidth());
    }
};
} // namespace

namespace {
// A page that asks for another size (another page shown, texts filled in) has the form grow to show it whole, as
// far as the screen allows, once the events of the change are through.
class PagesWatcher : public QObject {
public:
    PagesWatcher(QWidget* form, QObject* parent) : QObject(parent), form_(form) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // One change can send many layout requests. The flag folds those that arrive before the
        // timer fires into a single resize, and a hidden form is left to the sizing done when it
        // is shown.
        if (e->type() == QEvent::LayoutRequest && form_->isVisible() && !pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                if (form_->isVisible()) FitToScreen(form_);
            });
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QWidget* form_;
    bool pending_ = false;
};
} // namespace

QWidget* ScrollingBody(QWidget* pages, QWidget* form)
{
    auto* area = new PagesArea(form);
    area->setObjectName(QStringLiteral("PagesArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(pages);
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The scroll area owns the watcher, and the watcher is the context of its own timer, so a
    // pending resize is dropped when the form is destroyed.
    pages->installEventFilter(new PagesWatcher(form, area));
    return area;
}

void FitToScreen(QWidget* form, bool wholeSize)
{
    QScreen* screen = form->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect work = screen->availableGeometry();
    // The frame of a top-level window adds its title bar and borders to the client area (before the window is
    // framed, as the style draws them).
    const QMargins frame = shell::forms::WindowFrameMargins(form);
    const int extraW = std::max(0, frame.left() + frame.right());
    const int extraH = std::max(0, frame.top() + frame.bottom());
    // The cap is set before the size is worked out, because the new size is cut to maximumSize()
    // further down.
    form->setMaximumSize(std::max(1, work.width() - extraW), std::max(1, work.height() - extraH));
    // The form asks for the whole of its pages while it takes its size, then lets them scroll: as it shows it takes
    // that size; later it only grows to it (a larger page shown whole, a smaller one leaving the form as it was).
    const auto areas = form->findChildren<QScrollArea*>(QStringLiteral("PagesArea"));
    // A temporary minimum size makes the form's layout count the whole pages. The layout has to be
    // activated while it is in force, and it is lifted right after sizeHint() is read, or the form
    // could not be made smaller again.
    for (QScrollArea* area : areas)
        if (area->widget()) area->setMinimumSize(area->sizeHint().boundedTo(work.size()));
    if (form->layout()) form->layout()->activate();
    const QSize whole = form->sizeHint().expandedTo(form->minimumSizeHint());
    for (QScrollArea* area : areas) area->setMinimumSize(0, 0);
    // For a form 600 high, pages asking for 800 give 800 and pages asking for 500 leave 600. With
    // wholeSize the second case gives 500.
    QSize size = wholeSize ? whole : form->size().expandedTo(whole);
    size = size.boundedTo(form->maximumSize());
    if (size != form->size()) form->resize(size);
    shell::forms::KeepWindowOnScreen(form);
}

QString PromptText(const std::vector<std::string>& prompts, int k)
{
    // Element 0 is not used, so an array of 26 elements serves prompts 1 to 25.
    if (k < 1 || static_cast<std::size_t>(k) >= prompts.size()) return {};
    return platform::ToUnicode(prompts[static_cast<std::size_t>(k)]);
}

} // namespace structure::forms
